/*
 * Finds files by extension, converts text between encodings, cases and numbers, and opens shared
 * libraries. Most text functions come in a byte and a UTF-16 form, which share a template or pass
 * through widen and narrow, so a change to the common part reaches both. The UTF conversions at
 * the end build on decodeUtf8 and encodeUtf8, which return the written length or -1. Parsing
 * functions report no errors, so a caller cannot tell a bad text from a real 0 or false.
 */
#include "foundation/PlatformConversions.h"

#include "foundation/Module.h"
#include "foundation/PlatformHelpers.h"
#include "foundation/UnicodeConversion.h"

#include <QByteArray>
#include <QDebug>
#include <QString>

#include <dirent.h>
#include <dlfcn.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cwctype>
#include <limits>
#include <utility>

namespace tvpm {

namespace {

using FolderId = std::pair<dev_t, ino_t>;

// Appends matching files depth first, in the order readdir gives them, without sorting. entered is
// shared by the whole recursion and holds the device and inode of each folder visited. A link back
// to a parent therefore ends there, and a folder reachable by two paths is listed under the first
// one alone.
void collect(std::vector<std::u16string> &found, std::u16string folder, const ExtensionSet &extensions,
             bool recursive, std::set<FolderId> &entered)
{
    if (folder.empty() || folder.back() != u'/')
        folder += u'/';
    const std::string narrowFolder = narrow(folder);
    struct stat folderStat {};
    // The folder is recorded before it is read, so a loop met further down already finds it. A
    // folder whose name has no narrow form is skipped.
    if (narrowFolder.empty() || stat(narrowFolder.c_str(), &folderStat) != 0 ||
        !entered.insert({folderStat.st_dev, folderStat.st_ino}).second)
        return;
    DIR *dir = opendir(narrowFolder.c_str());
    if (!dir)
        return;
    while (const dirent *entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.empty() || name.back() == '.')
            continue;  // ".", ".." and names ending with a dot
        const std::u16string wideName = widen(name);
        if (wideName.empty()) {
            // No wide form would name this entry; its folder must not stand for it.
            qWarning().noquote() << "File search: a name that is not UTF-8 is skipped in" << QString::fromUtf8(narrowFolder)
                                 << QString::fromLatin1(QByteArray(name.data(), qsizetype(name.size())).toPercentEncoding());
            continue;
        }
        const std::u16string path = folder + wideName;
        struct stat st {};
        // stat follows links, so a link to a folder counts as a folder. The name's original bytes
        // are used, not a round trip through UTF-16. When stat fails, as for a dangling link, the
        // entry goes on to the extension test.
        const bool isFolder = stat((narrowFolder + name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
        if (isFolder && recursive) {
            // The current folder stays open during the call, so each level of nesting holds one
            // more descriptor.
            collect(found, path, extensions, recursive, entered);
            continue;
        }
        // The text after the last dot counts: "a.tar.gz" has the extension "gz". It is not empty
        // here, since names ending with a dot were skipped above.
        const size_t dot = name.rfind('.');
        if (dot != std::string::npos && extensions.count(widen(name.substr(dot + 1))))
            found.push_back(path);
    }
    closedir(dir);
}

template <class Text>
Text trim(const Text &text, typename Text::value_type c)
{
    const size_t first = text.find_first_not_of(c);
    if (first == Text::npos)
        return Text();
    // For "xxabxx" and 'x', first is 2 and the last kept index is 3, so 3 - 2 + 1 = 2 characters
    // remain. The check above ensures that the second search finds something.
    return text.substr(first, text.find_last_not_of(c) - first + 1);
}

template <class Text>
Text replaceEvery(const Text &text, const Text &needle, const Text &replacement)
{
    // An empty needle would match at the same place again and again without moving from forward,
    // and the loop would not end.
    if (needle.empty())
        return text;
    Text out;
    size_t from = 0;
    for (size_t at = text.find(needle); at != Text::npos; at = text.find(needle, from)) {
        out.append(text, from, at - from).append(replacement);
        // Continues behind the match in the source text, so inserted text is not searched:
        // replacing "a" by "aa" in "aba" gives "aabaa".
        from = at + needle.size();
    }
    return out.append(text, from, Text::npos);
}

template <class Text>
void split(const Text &text, typename Text::value_type separator, std::vector<Text> &pieces)
{
    size_t from = 0;
    for (size_t at = text.find(separator); at != Text::npos; at = text.find(separator, from)) {
        // Empty pieces before a separator are dropped, but the rest behind the last separator is
        // added even when empty: "a,,b," gives "a", "b" and "". An empty text thus gives one empty
        // piece. Pieces are appended to what the vector already holds.
        if (at > from)
            pieces.push_back(text.substr(from, at - from));
        from = at + 1;
    }
    pieces.push_back(text.substr(from));
}

template <class... Args>
std::string format(const char *pattern, Args... args)
{
    // The first pass writes nothing and returns the length. The second needs one byte more for the
    // terminator, which the final resize cuts off again.
    const int size = std::snprintf(nullptr, 0, pattern, args...);
    if (size <= 0)
        return {};
    std::string out(static_cast<size_t>(size) + 1, '\0');
    std::snprintf(out.data(), out.size(), pattern, args...);
    out.resize(static_cast<size_t>(size));
    return out;
}

template <class Int>
Int clamped(long long value)
{
    // The limits are compared as long long, so Int has to be narrower than that; the maximum of
    // uint64_t would turn into -1 here.
    if (value > static_cast<long long>(std::numeric_limits<Int>::max()))
        return std::numeric_limits<Int>::max();
    if (value < static_cast<long long>(std::numeric_limits<Int>::min()))
        return std::numeric_limits<Int>::min();
    return static_cast<Int>(value);
}

}  // namespace

bool LessIgnoringCase::operator()(const std::u16string &a, const std::u16string &b) const
{
    return lessIgnoringCase(a, b);
}

std::vector<std::u16string> findFiles(const std::u16string &folder, const std::u16string &extensions, bool recursive)
{
    std::vector<std::u16string> pieces;
    // The list is comma-separated, without dots or blanks around the entries, as in "mp4,mkv". An
    // empty list becomes a set holding the empty extension, which matches no file.
    splitText(extensions, u',', pieces);
    const ExtensionSet set(pieces.begin(), pieces.end());
    std::vector<std::u16string> found;
    collectFiles(found, folder, set, recursive);
    return found;
}

void collectFiles(std::vector<std::u16string> &found, const std::u16string &folder, const ExtensionSet &extensions,
                  bool recursive)
{
    // The record of visited folders lives for one call, so two calls that fill the same vector can
    // list a file twice.
    std::set<FolderId> entered;
    collect(found, folder, extensions, recursive, entered);
}

std::u16string widen(const std::string &text) { return tvds::toWide(text); }
std::string narrow(const std::u16string &text) { return tvds::toUtf8(text); }

namespace {

template <typename Map> std::string mapBytes(const std::string &text, Map map)
{
    std::string out(text);
    for (char &c : out)
        c = static_cast<char>(map(static_cast<unsigned char>(c)));
    return out;
}

// A surrogate half is no character of its own and stays as it is.
template <typename Map> std::u16string mapUnits(const std::u16string &text, Map map)
{
    std::u16string out(text);
    for (char16_t &c : out)
        if (c < 0xD800 || c > 0xDFFF)
            c = static_cast<char16_t>(map(c));
    return out;
}

}  // namespace

std::string toLowerText(const std::string &text)
{
    return mapBytes(text, [](unsigned char c) { return std::tolower(c); });
}

std::u16string toLowerText(const std::u16string &text)
{
    return mapUnits(text, [](char16_t c) { return std::towlower(c); });
}

std::string toUpperText(const std::string &text)
{
    return mapBytes(text, [](unsigned char c) { return std::toupper(c); });
}

std::u16string toUpperText(const std::u16string &text)
{
    return mapUnits(text, [](char16_t c) { return std::towupper(c); });
}

size_t findText(const std::string &text, const std::string &needle) { return text.find(needle); }
size_t findText(const std::u16string &text, const std::u16string &needle) { return text.find(needle); }

std::u16string replaceChar(const std::u16string &text, char16_t c, char16_t replacement)
{
    std::u16string out(text);
    for (char16_t &u : out)
        if (u == c)
            u = replacement;
    return out;
}

std::string trimChar(const std::string &text, char c) { return trim(text, c); }
std::u16string trimChar(const std::u16string &text, char16_t c) { return trim(text, c); }

std::string replaceAll(const std::string &text, const std::string &needle, const std::string &replacement)
{
    return replaceEvery(text, needle, replacement);
}

std::u16string replaceAll(const std::u16string &text, const std::u16string &needle, const std::u16string &replacement)
{
    return replaceEvery(text, needle, replacement);
}

void splitText(const std::string &text, char separator, std::vector<std::string> &pieces)
{
    split(text, separator, pieces);
}

void splitText(const std::u16string &text, char16_t separator, std::vector<std::u16string> &pieces)
{
    split(text, separator, pieces);
}

std::string boolToText(bool value) { return value ? "true" : "false"; }
std::u16string boolToWideText(bool value) { return widen(boolToText(value)); }
// Ignores case but accepts no other spelling: "TRUE" is true, while "1", "yes" and " true" are
// false.
bool textToBool(const std::string &text) { return toLowerText(text) == "true"; }
bool textToBool(const std::u16string &text) { return textToBool(narrow(text)); }

std::string unsignedToText(uint32_t value) { return format("%u", value); }
std::u16string unsignedToWideText(uint32_t value) { return widen(unsignedToText(value)); }
std::string intToText(int32_t value) { return format("%d", value); }
std::u16string intToWideText(int32_t value) { return widen(intToText(value)); }

// As atoi reads them: a negative text wraps as an unsigned value would.
uint32_t textToUnsigned(const std::string &text)
{
    // Negative values are first limited to the int32_t range and then wrapped: "-1" gives
    // 4294967295 and "-3000000000" gives 2147483648. Above the range, "5000000000" gives
    // 4294967295.
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (value < 0)
        return static_cast<uint32_t>(clamped<int32_t>(value));
    return clamped<uint32_t>(value);
}
uint32_t textToUnsigned(const std::u16string &text) { return textToUnsigned(narrow(text)); }
// Reads as far as the digits go: "12abc" gives 12 and "abc" gives 0. Values outside the range stop
// at its ends.
int32_t textToInt(const std::string &text) { return clamped<int32_t>(std::strtoll(text.c_str(), nullptr, 10)); }
int32_t textToInt(const std::u16string &text) { return textToInt(narrow(text)); }

// "%f" writes six decimals, so 0.0000001 becomes "0.000000" and does not survive a round trip. The
// decimal sign follows the C locale, here as in textToDouble.
std::string doubleToText(double value) { return format("%f", value); }
std::u16string doubleToWideText(double value) { return widen(doubleToText(value)); }
std::string floatToText(float value) { return format("%f", static_cast<double>(value)); }
std::u16string floatToWideText(float value) { return widen(floatToText(value)); }
double textToDouble(const std::string &text) { return std::strtod(text.c_str(), nullptr); }
double textToDouble(const std::u16string &text) { return textToDouble(narrow(text)); }
float textToFloat(const std::string &text) { return std::strtof(text.c_str(), nullptr); }
float textToFloat(const std::u16string &text) { return textToFloat(narrow(text)); }

std::string uint64ToText(uint64_t value) { return format("%" PRIu64, value); }
std::u16string uint64ToWideText(uint64_t value) { return widen(uint64ToText(value)); }
std::string int64ToText(int64_t value) { return format("%" PRId64, value); }
std::u16string int64ToWideText(int64_t value) { return widen(int64ToText(value)); }
// strtoull accepts a minus sign and wraps the value, so "-1" gives 18446744073709551615; a number
// that is too large gives the same maximum.
uint64_t textToUint64(const std::string &text) { return std::strtoull(text.c_str(), nullptr, 10); }
uint64_t textToUint64(const std::u16string &text) { return textToUint64(narrow(text)); }
int64_t textToInt64(const std::string &text) { return std::strtoll(text.c_str(), nullptr, 10); }
int64_t textToInt64(const std::u16string &text) { return textToInt64(narrow(text)); }

// The locale's encoding is taken to be UTF-8, whatever the environment says.
std::string wideToLocale(const std::u16string &text) { return narrow(text); }
std::u16string localeToWide(const std::string &text) { return widen(text); }

// Returns the number of UTF-16 units written, without a terminator, or -1 for malformed input or
// too little room. A leading byte order mark is reported and not written, so an input of just the
// mark gives 0.
int32_t decodeUtf8(const uint8_t *bytes, size_t count, char16_t *out, size_t capacity, bool &hadByteOrderMark)
{
    hadByteOrderMark = count > 2 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF;
    if (hadByteOrderMark) {
        bytes += 3;
        count -= 3;
    }
    // The result is an int32_t, and UTF-8 yields at most one unit per byte, so limiting the byte
    // count also limits the result.
    if (count > static_cast<size_t>(std::numeric_limits<int32_t>::max()) || (count && (!bytes || !out)))
        return -1;
    const uint8_t *in = bytes;
    char16_t *o = out;
    if (tvds::utf8ToUtf16(in, bytes + count, o, out + capacity) != tvds::Ok)
        return -1;
    return static_cast<int32_t>(o - out);
}

int32_t encodeUtf8(const char16_t *units, size_t count, uint8_t *out, size_t capacity, bool writeByteOrderMark)
{
    // One UTF-16 unit needs at most 3 bytes (a surrogate pair takes 4 for two units), so a third
    // of the int32_t range bounds the input. A null out is allowed only when nothing is to be
    // written.
    if (count > static_cast<size_t>(std::numeric_limits<int32_t>::max() / 3) || (count && !units) ||
        (!out && (count || writeByteOrderMark)))
        return -1;
    uint8_t *o = out;
    if (writeByteOrderMark) {
        if (capacity < 3)
            return -1;
        *o++ = 0xEF;
        *o++ = 0xBB;
        *o++ = 0xBF;
    }
    const char16_t *in = units;
    if (tvds::utf16ToUtf8(in, units + count, o, out + capacity) != tvds::Ok)
        return -1;
    // Measured from the start of out, so the count includes the three bytes of a written mark.
    return static_cast<int32_t>(o - out);
}

int32_t utf8ToUtf16(const uint8_t *bytes, size_t count, char16_t *out, size_t capacity, bool &hadByteOrderMark)
{
    // Decoding goes to a scratch buffer first, so a failure halfway leaves the caller's out
    // untouched, which decodeUtf8 itself does not promise. The scratch has the full capacity, so a
    // generous capacity costs memory.
    std::u16string scratch(capacity, u'\0');
    const int32_t written = decodeUtf8(bytes, count, scratch.data(), capacity, hadByteOrderMark);
    if (written > 0)
        std::copy(scratch.begin(), scratch.begin() + written, out);
    return written;
}

int32_t utf16ToUtf8(const char16_t *units, size_t count, uint8_t *out, size_t capacity, bool writeByteOrderMark)
{
    // As in utf8ToUtf16, out is filled only after the whole text has been encoded.
    std::basic_string<uint8_t> scratch(capacity, 0);
    const int32_t written = encodeUtf8(units, count, scratch.data(), capacity, writeByteOrderMark);
    if (written > 0)
        std::copy(scratch.begin(), scratch.begin() + written, out);
    return written;
}

size_t latin1ToUtf8(const uint8_t *bytes, size_t count, std::unique_ptr<char[]> &out)
{
    // Bytes from 0x80 up take two bytes in UTF-8, so counting them first gives the exact size,
    // plus one for the terminator.
    size_t high = 0;
    for (size_t i = 0; bytes && i < count; ++i)
        high += bytes[i] >= 0x80;
    out.reset(new char[count + high + 1]);
    size_t n = 0;
    for (size_t i = 0; bytes && i < count; ++i) {
        const uint8_t b = bytes[i];
        if (b < 0x80) {
            out[n++] = static_cast<char>(b);
        } else {
            // Splits the byte into its top two and low six bits: 0xE9 becomes 0xC3 0xA9.
            out[n++] = static_cast<char>(0xC0 | (b >> 6));
            out[n++] = static_cast<char>(0x80 | (b & 0x3F));
        }
    }
    // The returned length leaves out this terminator. Null input also gets a buffer, holding an
    // empty string.
    out[n] = '\0';
    return n;
}

std::u16string utf8ToWide(const std::string &text)
{
    std::u16string out(text.size() + 1, u'\0');
    bool mark = false;
    // As many units as there are bytes is always enough room, since even a 4-byte sequence makes
    // only two units. A leading byte order mark is dropped, and malformed text gives an empty
    // result, just like empty input.
    const int32_t written =
        decodeUtf8(reinterpret_cast<const uint8_t *>(text.data()), text.size(), out.data(), text.size(), mark);
    if (written < 0)
        return {};
    out.resize(static_cast<size_t>(written));
    return out;
}

std::string wideToUtf8(const std::u16string &text)
{
    // Three bytes per unit is the worst case, so a failure here comes from the text or its length
    // and not from lack of room.
    std::string out(3 * text.size() + 1, '\0');
    const int32_t written =
        encodeUtf8(text.data(), text.size(), reinterpret_cast<uint8_t *>(out.data()), 3 * text.size(), false);
    if (written < 0)
        return {};
    out.resize(static_cast<size_t>(written));
    return out;
}

int32_t osVersionCode() { return 0; }

void *loadLibrary(const std::string &path)
{
    // dlopen gets the resolved path that passed the check, not the caller's. RTLD_NOW makes an
    // unresolved symbol fail here and not at a later call.
    const std::string file = tvtl::trustedLibraryFile(path);
    return file.empty() ? nullptr : dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
}

// dlclose drops one reference, so a library opened twice stays loaded until its second release.
bool freeLibrary(void *handle) { return handle && dlclose(handle) == 0; }

// The null test matters: glibc takes a null handle as RTLD_DEFAULT and would search the libraries
// already loaded into the program.
void *procAddress(void *handle, const std::string &name) { return handle ? dlsym(handle, name.c_str()) : nullptr; }

}  // namespace tvpm
