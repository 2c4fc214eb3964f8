/*
 * Turns a tree of settings keys into text and back. serialize writes a header line, the key and
 * value lines from a depth-first walk, and an end line. parse goes through the text line by line,
 * splits lines with LineReader and collects keys in a ParsedTree, which becomes sorted Nodes only
 * after the end line has been seen. The Node methods search children by folded name, so that order
 * must hold at all times; foldName makes the names for both sides. What appendValue emits as text,
 * num or hex, parseData turns back into the same bytes.
 */
#include "platform/settings/SettingsFile.h"

#include "platform/Utf8Encode.h"
#include "platform/settings/SettingsTree.h"

#include <QChar>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace tvreg::detail {

namespace {

constexpr char kHeader[] = "TavoSettings 1";
constexpr char kTrailer[] = "end";

// Types missing from this table are written as decimal numbers, and parseType reads both ways of
// writing.
struct TypeName {
    uint32_t type;
    const char *name;
};
constexpr TypeName kTypeNames[] = {{0, "none"},  {1, "sz"},       {2, "expand_sz"}, {3, "binary"},
                                   {4, "dword"}, {7, "multi_sz"}, {11, "qword"}};

bool isSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

using tavo::appendUtf8;

void appendEscapedUnit(std::string &out, char16_t unit)
{
    static const char digits[] = "0123456789abcdef";
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4)
        out += digits[(unit >> shift) & 0xF];
}

// Works on UTF-16 units, so malformed text survives too: surrogates without a partner are escaped
// instead of being encoded, which the reader would refuse as UTF-8.
void appendQuoted(std::string &out, const char16_t *text, size_t length)
{
    out += '"';
    for (size_t i = 0; i < length; ++i) {
        const char16_t u = text[i];
        // A valid pair becomes one code point: 0xD83D 0xDE00 gives 0xF400 + 0x200 + 0x10000 =
        // 0x1F600.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < length && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            appendUtf8(out, ((char32_t(u) - 0xD800) << 10) + (text[i + 1] - 0xDC00) + 0x10000);
            ++i;
        } else if (isSurrogate(u) || u < 0x20 || u == 0x7F) {
            // A raw line feed would split the line, since parse cuts the text at each one.
            appendEscapedUnit(out, u);
        } else if (u == '"' || u == '\\') {
            out += '\\';
            out += static_cast<char>(u);
        } else {
            appendUtf8(out, u);
        }
    }
    out += '"';
}

void appendQuoted(std::string &out, const std::u16string &text) { appendQuoted(out, text.data(), text.size()); }

// A string value shown as text: whole UTF-16 units ending in exactly one terminating zero.
bool isPlainText(const Value &v)
{
    // Anything that fails here goes out as a number or hex, so odd sizes, a missing terminator or
    // a zero in the middle are kept byte for byte.
    if ((v.type != 1 && v.type != 2) || v.data.size() < 2 || v.data.size() % 2 != 0)
        return false;
    const size_t units = v.data.size() / 2;
    for (size_t i = 0; i < units; ++i) {
        // A zero unit must stand at the last place and nowhere else; two zero bytes alone pass as
        // an empty text.
        const bool zero = v.data[2 * i] == 0 && v.data[2 * i + 1] == 0;
        if (zero != (i == units - 1))
            return false;
    }
    return true;
}

void appendValue(std::string &out, const Value &v)
{
    out += "value ";
    appendQuoted(out, v.name);
    out += ' ';
    const auto named = std::find_if(std::begin(kTypeNames), std::end(kTypeNames),
                                    [&](const TypeName &t) { return t.type == v.type; });
    out += named != std::end(kTypeNames) ? std::string(named->name) : std::to_string(v.type);
    out += ' ';
    if (isPlainText(v)) {
        std::u16string text;
        // The bound leaves out the terminating unit, which parseData adds again: for 6 bytes i
        // takes 0 and 2.
        for (size_t i = 0; i + 2 < v.data.size(); i += 2)
            text += static_cast<char16_t>(v.data[i] | (v.data[i + 1] << 8));
        out += "text:";
        appendQuoted(out, text);
    } else if ((v.type == 4 && v.data.size() == 4) || (v.type == 11 && v.data.size() == 8)) {
        // Number types go out as numbers only at their exact size; a type 4 value of 3 bytes falls
        // to hex.
        uint64_t number = 0;
        // Starts at the highest byte because the data is little-endian: 01 02 00 00 gives 513.
        for (size_t i = v.data.size(); i-- > 0;)
            number = (number << 8) | v.data[i];
        out += "num:" + std::to_string(number);
    } else {
        static const char digits[] = "0123456789abcdef";
        out += "hex:";
        for (uint8_t b : v.data) {
            out += digits[b >> 4];
            out += digits[b & 0xF];
        }
    }
    out += '\n';
}

// Depth first, without recursion. A key gets its own line only when it holds values or is a
// leaf: the keys above it are implied by its path, so a deep chain costs one line, not one per level.
void appendTree(std::string &out, const Node &root)
{
    // next is the index of the child to visit once the current one is finished, taking the place
    // of a recursive call's local state.
    struct Frame {
        const Node *node;
        size_t next;
    };
    std::vector<Frame> stack{{&root, 0}};
    // Names from below the root down to the current node, so it holds one entry less than stack;
    // the pointers stay valid because the tree isn't changed during the walk.
    std::vector<const std::u16string *> path;
    auto appendKey = [&](const Node &node) {
        out += "key";
        for (const std::u16string *component : path) {
            out += ' ';
            appendQuoted(out, *component);
        }
        out += '\n';
        for (const Value &v : node.values)
            appendValue(out, v);
    };
    // The root's path is empty, so its line is the bare word key; a root without values gets no
    // line.
    if (!root.values.empty())
        appendKey(root);
    while (!stack.empty()) {
        Frame &frame = stack.back();
        if (frame.next == frame.node->children.size()) {
            stack.pop_back();
            if (!path.empty())
                path.pop_back();
            continue;
        }
        // next advances before the push below, which may move the stack's entries and leave frame
        // dangling.
        const Node &child = frame.node->children[frame.next++];
        path.push_back(&child.name);
        if (!child.values.empty() || child.children.empty())
            appendKey(child);
        stack.push_back({&child, 0});
    }
}

// Reads the tokens of one line.
class LineReader {
public:
    // Keeps pointers into the caller's text, which must outlive the reader; the character at end
    // is not read.
    LineReader(const char *begin, const char *end) : p_(begin), end_(end) {}

    bool atEnd()
    {
        skipSpaces();
        return p_ == end_;
    }
    // Stops at a quote as well as a space, so text:"a" yields text: and leaves the quote for
    // quoted.
    std::string word()
    {
        skipSpaces();
        const char *start = p_;
        while (p_ != end_ && *p_ != ' ' && *p_ != '"')
            ++p_;
        return std::string(start, p_);
    }
    bool peekQuote()
    {
        skipSpaces();
        return p_ != end_ && *p_ == '"';
    }
    // Decodes up to the closing quote and leaves the position just after it; on failure out holds
    // what was read so far and error the reason.
    bool quoted(std::u16string &out, std::string &error)
    {
        out.clear();
        skipSpaces();
        if (p_ == end_ || *p_ != '"')
            return fail(error, "a quoted name was expected");
        ++p_;
        while (p_ != end_) {
            const auto c = static_cast<uint8_t>(*p_);
            if (c == '"') {
                ++p_;
                return true;
            }
            if (c == '\\') {
                if (++p_ == end_)
                    break;
                if (*p_ == '"' || *p_ == '\\') {
                    out += static_cast<char16_t>(*p_++);
                } else if (*p_ == 'u') {
                    ++p_;
                    if (end_ - p_ < 4)
                        return fail(error, "short \\u escape");
                    char16_t unit = 0;
                    for (int i = 0; i < 4; ++i) {
                        const int digit = hexDigit(*p_++);
                        if (digit < 0)
                            return fail(error, "bad \\u escape");
                        unit = static_cast<char16_t>((unit << 4) | digit);
                    }
                    // Taken as a bare unit, so a lone surrogate written by appendEscapedUnit comes
                    // back unchanged.
                    out += unit;
                } else {
                    return fail(error, "unknown escape");
                }
                continue;
            }
            if (c < 0x20 || c == 0x7F)
                return fail(error, "control character in a quoted text");
            char32_t cp = 0;
            if (!decodeUtf8(cp))
                return fail(error, "ill-formed UTF-8");
            if (cp >= 0x10000) {
                out += static_cast<char16_t>(((cp - 0x10000) >> 10) + 0xD800);
                out += static_cast<char16_t>(((cp - 0x10000) & 0x3FF) + 0xDC00);
            } else {
                out += static_cast<char16_t>(cp);
            }
        }
        return fail(error, "unterminated quoted text");
    }
    const char *position() const { return p_; }
    void skipTo(const char *p) { p_ = p; }
    static int hexDigit(char c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

private:
    static bool fail(std::string &error, const char *reason)
    {
        error = reason;
        return false;
    }
    void skipSpaces()
    {
        while (p_ != end_ && *p_ == ' ')
            ++p_;
    }
    // Strict: no overlong forms, no surrogates, nothing above U+10FFFF.
    bool decodeUtf8(char32_t &cp)
    {
        // The lead byte fixes the length and the smallest value that length may hold. C0, C1 and
        // F5 to FF match no branch.
        const auto b0 = static_cast<uint8_t>(*p_);
        int extra = 0;
        char32_t min = 0;
        if (b0 < 0x80) {
            cp = b0;
        } else if (b0 >= 0xC2 && b0 <= 0xDF) {
            extra = 1, cp = b0 & 0x1F, min = 0x80;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            extra = 2, cp = b0 & 0x0F, min = 0x800;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            extra = 3, cp = b0 & 0x07, min = 0x10000;
        } else {
            return false;
        }
        if (end_ - p_ < extra + 1)
            return false;
        for (int i = 1; i <= extra; ++i) {
            const auto b = static_cast<uint8_t>(p_[i]);
            if ((b & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (b & 0x3F);
        }
        // E0 80 80 decodes to 0, below the minimum of 0x800, and is refused as overlong.
        if (cp < min || cp > 0x10FFFF || isSurrogate(cp))
            return false;
        p_ += extra + 1;
        return true;
    }

    const char *p_;
    const char *end_;
};

bool parseType(const std::string &word, uint32_t &type)
{
    for (const TypeName &t : kTypeNames) {
        if (word == t.name) {
            type = t.type;
            return true;
        }
    }
    // At most 10 digits reach stoull, so it can't throw; 4294967296 has 10 digits and is caught by
    // the comparison after it.
    if (word.empty() || word.size() > 10 || !std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    const uint64_t number = std::stoull(word);
    if (number > UINT32_MAX)
        return false;
    type = static_cast<uint32_t>(number);
    return true;
}

// Appends to data, which the caller passes empty, the bytes for one of three forms; the type
// matters only for num.
bool parseData(LineReader &line, uint32_t type, std::vector<uint8_t> &data, std::string &error)
{
    const std::string form = line.word();
    if (form == "text:") {
        std::u16string text;
        if (!line.quoted(text, error))
            return false;
        // Low byte first, then a zero unit as terminator: "A" becomes 41 00 00 00.
        for (char16_t u : text) {
            data.push_back(static_cast<uint8_t>(u & 0xFF));
            data.push_back(static_cast<uint8_t>(u >> 8));
        }
        data.push_back(0);
        data.push_back(0);
        return true;
    }
    if (form.rfind("num:", 0) == 0) {
        const std::string digits = form.substr(4);
        // 20 digits are as many as the largest 64-bit number has, and longer runs are refused even
        // with leading zeros.
        if (digits.empty() || digits.size() > 20 || (type != 4 && type != 11) ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            error = "bad number";
            return false;
        }
        // errno is cleared first because strtoull sets it on overflow but leaves it alone on
        // success.
        errno = 0;
        const unsigned long long number = std::strtoull(digits.c_str(), nullptr, 10);
        if (errno == ERANGE || (type == 4 && number > UINT32_MAX)) {
            error = "number out of range";
            return false;
        }
        // Type 4 takes four bytes and type 11 eight, lowest first: 513 as type 4 gives 01 02 00
        // 00.
        for (int i = 0; i < (type == 4 ? 4 : 8); ++i)
            data.push_back(static_cast<uint8_t>(number >> (8 * i)));
        return true;
    }
    if (form.rfind("hex:", 0) == 0) {
        const std::string digits = form.substr(4);
        if (digits.size() % 2 != 0) {
            error = "odd number of hex digits";
            return false;
        }
        data.reserve(digits.size() / 2);
        for (size_t i = 0; i < digits.size(); i += 2) {
            const int hi = LineReader::hexDigit(digits[i]), lo = LineReader::hexDigit(digits[i + 1]);
            if (hi < 0 || lo < 0) {
                error = "bad hex digit";
                return false;
            }
            data.push_back(static_cast<uint8_t>((hi << 4) | lo));
        }
        return true;
    }
    error = "unknown data form";
    return false;
}

}  // namespace

// Folds unit by unit, so the length never changes. Surrogates stay as they are, so characters
// above U+FFFF keep their case and are told apart by it.
std::u16string foldName(const std::u16string &name)
{
    std::u16string folded(name);
    for (char16_t &u : folded) {
        if (u < 0x80) {
            if (u >= 'A' && u <= 'Z')
                u = static_cast<char16_t>(u + ('a' - 'A'));
        } else if (!isSurrogate(u)) {
            const char32_t f = QChar::toCaseFolded(char32_t(u));
            if (f <= 0xFFFF)
                u = static_cast<char16_t>(f);
        }
    }
    return folded;
}

namespace {
// Binary search, valid only while children are sorted by folded; as a template it serves the const
// and the plain overload. Null when nothing matches.
template <class Children>
auto findChild(Children &children, const std::u16string &folded)
{
    auto it = std::lower_bound(children.begin(), children.end(), folded,
                               [](const Node &n, const std::u16string &f) { return n.folded < f; });
    return it != children.end() && it->folded == folded ? &*it : nullptr;
}
template <class Values>
auto findValue(Values &values, const std::u16string &folded)
{
    auto it = std::find_if(values.begin(), values.end(), [&](const Value &v) { return v.folded == folded; });
    return it != values.end() ? &*it : nullptr;
}
}  // namespace

Node *Node::child(const std::u16string &f) { return findChild(children, f); }
const Node *Node::child(const std::u16string &f) const { return findChild(children, f); }
Value *Node::value(const std::u16string &f) { return findValue(values, f); }
const Value *Node::value(const std::u16string &f) const { return findValue(values, f); }

// Returns the existing child when the folded names match, keeping its first spelling; otherwise
// inserts at the sorted place. Inserting may move the siblings, so references and pointers to them
// taken earlier are no longer valid.
Node &Node::addChild(const std::u16string &childName)
{
    const std::u16string f = foldName(childName);
    auto it = std::lower_bound(children.begin(), children.end(), f,
                               [](const Node &n, const std::u16string &key) { return n.folded < key; });
    if (it != children.end() && it->folded == f)
        return *it;
    Node node;
    node.name = childName;
    node.folded = f;
    return *children.insert(it, std::move(node));
}

// f must be folded already, unlike the name given to addChild. The whole subtree goes with the
// child.
bool Node::removeChild(const std::u16string &f)
{
    auto it = std::lower_bound(children.begin(), children.end(), f,
                               [](const Node &n, const std::u16string &key) { return n.folded < key; });
    if (it == children.end() || it->folded != f)
        return false;
    children.erase(it);
    return true;
}

std::string serialize(const Node &root)
{
    std::string out = std::string(kHeader) + '\n';
    appendTree(out, root);
    out += std::string(kTrailer) + '\n';
    return out;
}

namespace {

// A key as the file names it. Keys refer to their subkeys by index, so that one look-up by parent
// and name finds a key however many siblings it has; the subkeys are put in order once, at the end.
struct ParsedKey {
    std::u16string name;
    std::u16string folded;
    std::vector<Value> values;
    std::unordered_set<std::u16string> valueNames;  // folded
    std::vector<size_t> children;
};

struct ChildId {
    size_t parent;
    std::u16string folded;
    bool operator==(const ChildId &other) const { return parent == other.parent && folded == other.folded; }
};

struct ChildIdHash {
    size_t operator()(const ChildId &id) const
    {
        return std::hash<std::u16string>()(id.folded) ^ (id.parent * 0x9E3779B97F4A7C15ull);
    }
};

class ParsedTree {
public:
    ParsedTree() : keys_(1) {}

    size_t root() const { return 0; }
    // The subkey of parent with that name, added when the file names it for the first time.
    size_t child(size_t parent, const std::u16string &name)
    {
        ChildId id{parent, foldName(name)};
        const auto found = index_.find(id);
        if (found != index_.end())
            return found->second;
        // The index a new key gets is the size before the push, so it is greater than its
        // parent's; take relies on that.
        const size_t added = keys_.size();
        keys_.push_back(ParsedKey{name, id.folded, {}, {}, {}});
        // Looked up after the push, since growing keys_ may move its entries.
        keys_[parent].children.push_back(added);
        index_.emplace(std::move(id), added);
        return added;
    }
    // False when the key has a value of that name already.
    bool addValue(size_t key, Value value)
    {
        ParsedKey &k = keys_[key];
        if (!k.valueNames.insert(value.folded).second)
            return false;
        k.values.push_back(std::move(value));
        return true;
    }

    // Subkeys come after their parent, so walking backwards finds every subkey complete.
    Node take()
    {
        std::vector<Node> nodes(keys_.size());
        for (size_t i = keys_.size(); i-- > 0;) {
            ParsedKey &key = keys_[i];
            Node &node = nodes[i];
            node.name = std::move(key.name);
            node.folded = std::move(key.folded);
            node.values = std::move(key.values);
            // Must come before the moves below, which would empty the folded names it compares. It
            // sets the order that the look-ups in Node need.
            std::sort(key.children.begin(), key.children.end(),
                      [&](size_t a, size_t b) { return nodes[a].folded < nodes[b].folded; });
            node.children.reserve(key.children.size());
            for (size_t c : key.children)
                node.children.push_back(std::move(nodes[c]));
            // Frees this key's index data at once, so both trees aren't held in full together.
            key = ParsedKey();
        }
        return std::move(nodes[0]);
    }

private:
    std::vector<ParsedKey> keys_;
    std::unordered_map<ChildId, size_t, ChildIdHash> index_;
};

constexpr size_t kNoKey = SIZE_MAX;

}  // namespace

bool parse(const std::string &text, Node &root, int &errorLine, std::string &error)
{
    // root is emptied first and filled only at the end, so a failed parse leaves it empty, never
    // half read.
    root = Node();
    errorLine = 0;
    ParsedTree tree;
    size_t current = kNoKey;
    bool ended = false;
    size_t start = 0;
    int lineNumber = 0;
    while (start < text.size()) {
        size_t stop = text.find('\n', start);
        // Each line must end in a line feed, the last one too, so a file cut within a line is
        // noticed.
        if (stop == std::string::npos) {
            errorLine = lineNumber + 1;
            error = "the last line is cut short";
            return false;
        }
        ++lineNumber;
        const char *begin = text.data() + start;
        const char *end = text.data() + stop;
        start = stop + 1;
        const std::string_view line(begin, end - begin);
        auto failAt = [&](const std::string &reason) {
            errorLine = lineNumber;
            error = reason;
            return false;
        };
        if (lineNumber == 1) {
            if (line != kHeader)
                return failAt("not a settings file");
            continue;
        }
        // Tested before blank and comment lines are skipped, so after the end line even those are
        // refused.
        if (ended)
            return failAt("text after the end line");
        if (line.empty() || line[0] == '#')
            continue;
        if (line == kTrailer) {
            ended = true;
            continue;
        }
        LineReader reader(begin, end);
        const std::string keyword = reader.word();
        if (keyword == "key") {
            // Each key line gives a full path from the root; a bare key names the root itself.
            current = tree.root();
            std::u16string component;
            size_t depth = 0;
            while (!reader.atEnd()) {
                if (!reader.quoted(component, error))
                    return failAt(error);
                if (component.empty() || component.find(u'\\') != std::u16string::npos)
                    return failAt("bad key name");
                if (component.size() > kMaxKeyNameLength)
                    return failAt("key name longer than " + std::to_string(kMaxKeyNameLength) + " units");
                // Counted before the key is added, so a path of exactly kMaxKeyDepth names is
                // accepted.
                if (++depth > kMaxKeyDepth)
                    return failAt("key nested deeper than " + std::to_string(kMaxKeyDepth) + " levels");
                current = tree.child(current, component);
            }
        } else if (keyword == "value") {
            if (current == kNoKey)
                return failAt("a value before any key");
            Value v;
            uint32_t type = 0;
            if (!reader.quoted(v.name, error))
                return failAt(error);
            if (!parseType(reader.word(), type))
                return failAt("bad value type");
            v.type = type;
            if (!parseData(reader, type, v.data, error))
                return failAt(error);
            if (!reader.atEnd())
                return failAt("text after the value");
            if (v.name.size() > kMaxValueNameLength)
                return failAt("value name longer than " + std::to_string(kMaxValueNameLength) + " units");
            // Two names that differ only in case fold to the same text and so count as a repeat.
            v.folded = foldName(v.name);
            if (!tree.addValue(current, std::move(v)))
                return failAt("value listed twice");
        } else {
            return failAt("unknown line");
        }
    }
    if (lineNumber == 0) {
        errorLine = 1;
        error = "empty file";
        return false;
    }
    // An intact last line isn't enough: without the end line, whole lines may have been lost.
    if (!ended) {
        errorLine = lineNumber;
        error = "the file ends before its end line";
        return false;
    }
    root = tree.take();
    return true;
}

}  // namespace tvreg::detail
