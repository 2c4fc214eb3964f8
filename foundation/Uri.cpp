/*
 * Splits text into scheme, host, port, path and query with byte searches, and joins the parts
 * again with their delimiters. parse replaces the parts together, and it and setPath both derive
 * the extension anew whenever the path changes. A local path makes a round trip: fromLocalPath
 * escapes it, the constructor parses the result, and localPath undoes the escapes. The parser
 * itself neither escapes nor decodes.
 */
#include "foundation/Uri.h"

#include "foundation/UnicodeConversion.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The high half of the byte comes first: 0x3F is written as "%3F".
void appendEscaped(std::string &out, uint8_t byte)
{
    out += '%';
    out += kHex[byte >> 4];
    out += kHex[byte & 0x0F];
}

std::string encodeLocalPath(const std::string &path)
{
    std::string out;
    out.reserve(path.size());
    const auto *p = reinterpret_cast<const uint8_t *>(path.data());
    const uint8_t *end = p + path.size();
    while (p < end) {
        // A "%" left alone would make localPath decode names that merely look escaped: "a%20b" is
        // stored as "a%2520b" and so comes back as "a%20b". A bare "?" would start the query in
        // parse.
        if (*p == '%' || *p == '?' || *p == '#') {
            appendEscaped(out, *p++);
        } else if (*p < 0x80) {
            out += static_cast<char>(*p++);
        } else if (tvds::isLegalUtf8Sequence(p, end)) {
            // The check has made sure that the whole character lies before end, so it can be
            // copied in one go.
            const int length = tvds::utf8TrailingByteCount(*p) + 1;
            out.append(reinterpret_cast<const char *>(p), static_cast<size_t>(length));
            p += length;
        } else {
            appendEscaped(out, *p++);  // a file name on Linux may hold any bytes
        }
    }
    return out;
}

// Only well-formed escapes are decoded; a lone "%" stays as it is.
std::string decodePercent(const std::string &text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // A decoded character is not looked at again, so "%2541" gives "%41" and not "A".
        if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

Uri::Uri(const Utf8String &text) { parse(text); }

Uri Uri::fromLocalPath(const std::string &path) { return Uri(Utf8String("file://" + encodeLocalPath(path))); }

Utf8String Uri::localPath() const
{
    if (scheme_.str() != "file")
        return Utf8String();
    // The decoded bytes may be ill-formed UTF-8, since a file name may be. They are stored
    // unchecked, so str() returns them while length() may throw.
    return Utf8String(decodePercent(path_.str()));
}

bool Uri::isEmpty() const { return scheme_.empty() && host_.empty() && path_.empty(); }

int32_t Uri::port() const
{
    if (port_.empty())
        return -1;
    // The leading digits as the C library reads them, without atoi's undefined overflow.
    const long long value = std::strtoll(port_.c_str(), nullptr, 10);
    // strtoll itself stops at the limits of long long, so a digit string of any length is caught
    // here: "99999999999" gives 2147483647.
    if (value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

void Uri::setPort(int32_t port) { port_ = port == -1 ? Utf8String() : Utf8String(std::to_string(port)); }

void Uri::setPath(const Utf8String &path)
{
    path_ = path;
    extension_ = extensionOf(path_.str());
}

bool Uri::operator==(const Uri &other) const
{
    return scheme_ == other.scheme_ && host_ == other.host_ && port_ == other.port_ && path_ == other.path_ &&
           query_ == other.query_;
}

// Builds both full texts for each comparison.
bool Uri::operator<(const Uri &other) const { return toString().str() < other.toString().str(); }

Utf8String Uri::toString() const
{
    Utf8String out;
    if (!scheme_.empty())
        out.append(scheme_).append("://");
    out.append(host_);
    if (!port_.empty())
        out.append(':').append(port_);
    out.append(path_);
    if (!query_.empty())
        out.append('?').append(query_);
    return out;
}

void Uri::parse(const Utf8String &text)
{
    // Every delimiter is ASCII, so once the text is known to be well-formed UTF-8 a byte search
    // finds exactly the code points a code-point search would.
    if (text.length() == 0)
        return;
    const std::string &t = text.str();
    // Without a "?" find returns npos, the largest size_t, and the minimum turns it into the end
    // of the text.
    const size_t q = std::min(t.find('?'), t.size());

    Utf8String scheme, host, port, path, query;
    size_t authority = 0;
    const size_t colon = t.find(':');
    if (colon < q && t.compare(colon, 3, "://") == 0) {
        scheme = Utf8String(t.substr(0, colon));
        authority = colon + 3;
    }
    const bool isFile = scheme.str() == "file";
    size_t pathStart = authority;
    // For a file URI all text up to the query is path, so a colon in a file name is not taken for
    // the start of a port.
    if (!isFile) {
        const size_t slash = std::min(t.find('/', authority), q);
        const size_t portColon = t.find(':', authority);
        if (portColon < slash) {
            host = Utf8String(t.substr(authority, portColon - authority));
            port = Utf8String(t.substr(portColon + 1, slash - portColon - 1));
        } else {
            host = Utf8String(t.substr(authority, slash - authority));
        }
        pathStart = slash;
    }
    if (pathStart < q)
        path = Utf8String(t.substr(pathStart, q - pathStart));
    if (q < t.size())
        query = Utf8String(t.substr(q + 1));

    // Stored only after the whole text is split. Parts the text does not have become empty instead
    // of keeping their old value.
    scheme_ = scheme;
    host_ = host;
    port_ = port;
    path_ = path;
    query_ = query;
    extension_ = extensionOf(path_.str());
}

// The text after the last "." of the last path segment: a dot in a folder name is no extension.
Utf8String Uri::extensionOf(const std::string &path)
{
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos)
        return Utf8String();
    const size_t separator = path.find_last_of("/\\");
    // In "/a.b/c" the dot is at 2 and the last separator at 4, so there is no extension.
    if (separator != std::string::npos && separator > dot)
        return Utf8String();
    return Utf8String(path.substr(dot + 1));
}
