/*
 * Turns code-point positions into byte offsets and does the work on the bytes. Characters are read
 * through step, which validates one of them and tells what is wrong; decode turns that answer into
 * an exception, while the searches just stop there. Index-based changes walk from the front with
 * byteOffset, iterator-based ones take the offset from the pointer, and insert, erase and replace
 * all end in replaceBytes. Text from UTF-16 or from code points is validated before it is stored,
 * whereas plain bytes are stored unchecked.
 */
#include "foundation/Utf8String.h"

#include "foundation/UnicodeConversion.h"

#include <cstring>
#include <istream>
#include <vector>

namespace {

constexpr char32_t kMaxCodePoint = 0x10FFFF;

bool isContinuation(uint8_t b) { return (b & 0xC0) == 0x80; }

// The value a lead and its continuation bytes would spell, for the error report only.
uint32_t rawValue(const uint8_t *u, int length)
{
    // Indexed by the sequence length, 1 to 4; each mask keeps the value bits of the lead byte. ED
    // A0 80 gives 0xD, then 0x360, then 0xD800.
    static constexpr uint8_t kLeadMask[5] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    uint32_t value = u[0] & kLeadMask[length];
    for (int i = 1; i < length; ++i)
        value = (value << 6) | (u[i] & 0x3F);
    return value;
}

enum class Step { Ok, NoRoom, BadByte, BadCodePoint };

// One validated step without throwing: on Ok the code point at p and the position after it; else
// what is wrong, with the offending byte or value in detail.
Step step(const char *p, const char *end, char32_t &codePoint, const char *&next, uint32_t &detail)
{
    // Also catches a default-constructed iterator, whose pointers are all null.
    if (p >= end)
        return Step::NoRoom;
    const auto *u = reinterpret_cast<const uint8_t *>(p);
    const uint8_t lead = u[0];
    // The lead byte is the answer unless a later check finds a more precise byte or value.
    detail = lead;
    if (lead < 0x80) {
        codePoint = lead;
        next = p + 1;
        return Step::Ok;
    }
    const int trailing = tvds::utf8TrailingByteCount(lead);
    // A continuation byte cannot start a character, and no well-formed character has more than
    // four bytes.
    if (isContinuation(lead) || trailing > 3)
        return Step::BadByte;
    // Proves that all bytes of the character are there before isLegalUtf8Char reads them. A text
    // ending in E2 82 gives NoRoom; E2 41 gives BadByte with 0x41 as the detail.
    for (int i = 1; i <= trailing; ++i) {
        if (p + i == end)
            return Step::NoRoom;
        if (!isContinuation(u[i])) {
            detail = u[i];
            return Step::BadByte;
        }
    }
    const int length = trailing + 1;
    if (!tvds::isLegalUtf8Char(u, length)) {
        // The shape is right, so it is either a value no code point may have or an overlong form.
        const bool surrogate = lead == 0xED && u[1] >= 0xA0;
        // F4 90 starts the first value above U+10FFFF, just as ED A0 starts the first surrogate.
        // An overlong form such as C0 80 meets neither test and is reported by its lead byte.
        const bool tooLarge = lead > 0xF4 || (lead == 0xF4 && u[1] >= 0x90);
        if (surrogate || tooLarge) {
            detail = rawValue(u, length);
            return Step::BadCodePoint;
        }
        return Step::BadByte;
    }
    const uint8_t *in = u;
    char32_t out[1] = {0};
    char32_t *o = out;
    // The result needs no check: the bytes are one legal character and out has room for one code
    // point.
    tvds::utf8ToUtf32(in, u + length, o, out + 1, tvds::Strict);
    codePoint = out[0];
    next = p + length;
    return Step::Ok;
}

// One validated step: the code point at p and the position after it; ill-formed bytes throw.
const char *decode(const char *p, const char *end, char32_t &codePoint)
{
    const char *next = p;
    uint32_t detail = 0;
    // step sets next and codePoint only on Ok, so a caller's code point is unchanged when this
    // throws.
    switch (step(p, end, codePoint, next, detail)) {
    case Step::Ok: return next;
    case Step::NoRoom: throw utf8::not_enough_room();
    case Step::BadByte: throw utf8::invalid_utf8(static_cast<uint8_t>(detail));
    case Step::BadCodePoint: throw utf8::invalid_code_point(detail);
    }
    // The cases above cover each value of Step; this throw keeps the function from ending without
    // a return value.
    throw utf8::invalid_utf8(static_cast<uint8_t>(detail));
}

// The code points up to the first ill-formed byte; whole tells whether the range was well-formed.
std::vector<char32_t> leadingCodePoints(const char *first, const char *last, bool &whole)
{
    std::vector<char32_t> out;
    whole = true;
    for (const char *p = first; p < last;) {
        char32_t c = 0;
        uint32_t detail = 0;
        // p goes in by value and also serves as next, so it moves on only when the step succeeds.
        if (step(p, last, c, p, detail) != Step::Ok) {
            whole = false;
            break;
        }
        out.push_back(c);
    }
    return out;
}

void encode(char32_t codePoint, std::string &out)
{
    // Refused before the conversion, so that the exception can carry the value. Whatever passes
    // fits into four bytes.
    if (codePoint > kMaxCodePoint || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        throw utf8::invalid_code_point(codePoint);
    const char32_t *in = &codePoint;
    uint8_t buffer[4];
    uint8_t *o = buffer;
    tvds::utf32ToUtf8(in, in + 1, o, buffer + 4, tvds::Strict);
    out.append(reinterpret_cast<const char *>(buffer), static_cast<size_t>(o - buffer));
}

std::string encodeRepeated(Utf8String::size_type count, char32_t codePoint)
{
    std::string one;
    // Encoded before the count matters, so an invalid code point throws even when count is 0.
    encode(codePoint, one);
    std::string out;
    out.reserve(one.size() * count);
    for (Utf8String::size_type i = 0; i < count; ++i)
        out += one;
    return out;
}

std::string fromUtf16(const char16_t *units, size_t count)
{
    std::string out(count * 3, '\0');  // a pair of units never needs more than four bytes
    const char16_t *in = units;
    auto *o = reinterpret_cast<uint8_t *>(out.data());
    // With the buffer sized as above, room cannot run out. A failure therefore means a surrogate
    // without its partner, and the cursor still points at that unit.
    if (tvds::utf16ToUtf8(in, units + count, o, o + out.size()) != tvds::Ok)
        throw utf8::invalid_utf16(static_cast<uint16_t>(*in));
    out.resize(static_cast<size_t>(o - reinterpret_cast<uint8_t *>(out.data())));
    return out;
}

}  // namespace

// ---- iterator ----

char32_t Utf8String::iterator::operator*() const
{
    char32_t c = 0;
    decode(position_, end_, c);
    return c;
}

Utf8String::iterator &Utf8String::iterator::operator++()
{
    char32_t c = 0;
    // Assigned only after decode has returned, so an iterator whose step throws stays where it
    // was.
    position_ = decode(position_, end_, c);
    return *this;
}

Utf8String::iterator Utf8String::iterator::operator++(int)
{
    iterator before = *this;
    ++*this;
    return before;
}

Utf8String::iterator &Utf8String::iterator::operator--()
{
    if (position_ <= start_)
        throw utf8::not_enough_room();
    const char *lead = position_ - 1;
    // Walks back over continuation bytes, at most four bytes in all. Behind C3 A9 it passes A9 and
    // stops at C3.
    while (lead > start_ && position_ - lead < 4 && isContinuation(static_cast<uint8_t>(*lead)))
        --lead;
    char32_t c = 0;
    // Decoding forward must end exactly where the step back began. With "a" followed by a stray 80
    // the walk stops at "a", whose decoding ends one byte too early, so this throws.
    if (decode(lead, end_, c) != position_)
        throw utf8::invalid_utf8(static_cast<uint8_t>(*lead));
    position_ = lead;
    return *this;
}

Utf8String::iterator Utf8String::iterator::operator--(int)
{
    iterator before = *this;
    --*this;
    return before;
}

// ---- construction ----

Utf8String::Utf8String(const char *text) : bytes_(text ? text : "") {}

Utf8String::Utf8String(const std::string &text) : bytes_(text) {}

// The offset counts bytes and may fall inside a character, which shows only when the text is read.
// An offset at or past the end gives an empty text, where std::string::substr would throw for one
// past the end.
Utf8String::Utf8String(const std::string &text, size_type byteOffset)
    : bytes_(byteOffset < text.size() ? text.substr(byteOffset) : std::string())
{
}

Utf8String::Utf8String(size_type count, char c) : bytes_(count, c) {}

Utf8String::Utf8String(const char16_t *text)
    : bytes_(text ? fromUtf16(text, std::char_traits<char16_t>::length(text)) : std::string())
{
}

Utf8String::Utf8String(const std::u16string &text) : bytes_(fromUtf16(text.data(), text.size())) {}

Utf8String::Utf8String(size_type count, char32_t codePoint) : bytes_(encodeRepeated(count, codePoint)) {}

// A null first or a reversed range gives an empty text; the insert with a byte count relies on
// this for a null text.
Utf8String::Utf8String(const char *first, const char *last)
    : bytes_(first && last > first ? std::string(first, last) : std::string())
{
}

Utf8String::Utf8String(iterator first, iterator last)
{
    // Every character is decoded and encoded again, so ill-formed input throws here. If first lies
    // behind last, the loop runs to the end of the range and throws not_enough_room.
    for (iterator it = first; it != last; ++it)
        encode(*it, bytes_);
}

Utf8String &Utf8String::operator=(const Utf8String &other)
{
    if (this != &other) {
        bytes_ = other.bytes_;
        wideCache_.clear();
    }
    return *this;
}

Utf8String &Utf8String::operator=(Utf8String &&other) noexcept
{
    bytes_ = std::move(other.bytes_);
    wideCache_.clear();
    return *this;
}

// ---- reading ----

Utf8String::size_type Utf8String::length() const
{
    size_type count = 0;
    const char *end = bytes_.data() + bytes_.size();
    for (const char *p = bytes_.data(); p < end; ++count) {
        char32_t c = 0;
        // Each call walks the whole text, so keep the result rather than asking again in a loop.
        p = decode(p, end, c);
    }
    return count;
}

Utf8String::size_type Utf8String::codePointCount(const char *text) { return text ? Utf8String(text).length() : 0; }

char32_t Utf8String::at(size_type index) const
{
    char32_t c = 0;
    const char *end = bytes_.data() + bytes_.size();
    // An index equal to the length gets through byteOffset and throws not_enough_room here; a
    // larger one already throws there.
    decode(bytes_.data() + byteOffset(index), end, c);
    return c;
}

const char16_t *Utf8String::wideBuffer()
{
    // Emptied first, so that a throwing conversion does not leave the units of an earlier text
    // behind.
    wideCache_.clear();
    wideCache_ = toUtf16();
    return wideCache_.c_str();
}

std::u16string Utf8String::toUtf16() const
{
    length();  // throws the exact reason for ill-formed bytes before converting
    // One unit per byte is enough: characters of one to three bytes need one unit, those of four
    // bytes need two.
    std::u16string out(bytes_.size(), u'\0');
    const auto *in = reinterpret_cast<const uint8_t *>(bytes_.data());
    char16_t *o = out.data();
    tvds::utf8ToUtf16(in, in + bytes_.size(), o, o + out.size());
    out.resize(static_cast<size_t>(o - out.data()));
    return out;
}

// Searches read only as far as the text is well-formed: they never throw.
Utf8String::size_type Utf8String::find(char32_t codePoint, size_type start) const
{
    const char *end = bytes_.data() + bytes_.size();
    size_type index = 0;
    for (const char *p = bytes_.data(); p < end; ++index) {
        char32_t c = 0;
        uint32_t detail = 0;
        // A match in front of the first ill-formed byte is still found; nothing behind it is.
        if (step(p, end, c, p, detail) != Step::Ok)
            return npos;
        if (index >= start && c == codePoint)
            return index;
    }
    return npos;
}

Utf8String::size_type Utf8String::find(char c, size_type start) const
{
    // Where char is signed, a byte from 0x80 up turns into a value above kMaxCodePoint and matches
    // nothing.
    return find(static_cast<char32_t>(static_cast<int32_t>(c)), start);
}

Utf8String::size_type Utf8String::find(const Utf8String &needle, size_type start) const
{
    return find(needle.bytes_.data(), needle.bytes_.data() + needle.bytes_.size(), start);
}

Utf8String::size_type Utf8String::find(const char *needle, size_type start) const
{
    return needle ? find(needle, needle + std::strlen(needle), start) : npos;
}

Utf8String::size_type Utf8String::find(const char *first, const char *last, size_type start) const
{
    bool wellFormed = true;
    const std::vector<char32_t> wanted = leadingCodePoints(first, last, wellFormed);
    if (!wellFormed)
        return npos;  // no text holds an ill-formed needle
    // The flag is set again but not asked: the well-formed front part of the text is searched,
    // whatever follows it.
    const std::vector<char32_t> text = leadingCodePoints(bytes_.data(), bytes_.data() + bytes_.size(), wellFormed);
    // An empty needle is found at start, but only while start lies before the end of the text;
    // std::string also accepts the end itself.
    if (start >= text.size() || wanted.size() > text.size())
        return npos;
    // Compares code points, so the result is an index and not a byte offset: "ab" in "ééab" is
    // found at 2, although it starts at byte 4.
    for (size_type i = start; i + wanted.size() <= text.size(); ++i) {
        size_type k = 0;
        while (k < wanted.size() && text[i + k] == wanted[k])
            ++k;
        if (k == wanted.size())
            return i;
    }
    return npos;
}

Utf8String Utf8String::substr(size_type index, size_type count) const
{
    const size_type first = byteOffset(index);
    // Unlike std::string, a count beyond the end is not shortened: substr(1, 5) of "abc" throws
    // not_enough_room. Only npos stands for the rest.
    const size_type last = byteEnd(first, count);
    return Utf8String(bytes_.substr(first, last - first));
}

// ---- changes ----

Utf8String &Utf8String::append(const Utf8String &text)
{
    bytes_ += text.bytes_;
    return *this;
}

Utf8String &Utf8String::append(const std::string &text, size_type byteOffset, size_type byteCount)
{
    // Offset and count are bytes. An offset past the end adds nothing, and std::string shortens a
    // count that is too large.
    if (byteOffset < text.size())
        bytes_.append(text, byteOffset, byteCount);
    return *this;
}

Utf8String &Utf8String::append(const char *text)
{
    if (text)
        bytes_ += text;
    return *this;
}

Utf8String &Utf8String::append(char c)
{
    // Adds one byte, so a longer character can be built up piece by piece; until its last byte is
    // in, reading the text throws.
    bytes_ += c;
    return *this;
}

Utf8String &Utf8String::append(size_type count, char c)
{
    bytes_.append(count, c);
    return *this;
}

Utf8String &Utf8String::assign(const char *text)
{
    bytes_ = text ? text : "";
    return *this;
}

Utf8String &Utf8String::insert(size_type index, const Utf8String &text)
{
    // An index equal to the length is allowed and inserts at the end.
    const size_type at = byteOffset(index);
    return replaceBytes(at, at, text.bytes_);
}

Utf8String &Utf8String::insert(size_type index, const Utf8String &text, size_type subIndex, size_type subCount)
{
    return insert(index, text.substr(subIndex, subCount));
}

Utf8String &Utf8String::insert(size_type index, const char *text)
{
    return insert(index, Utf8String(text));
}

Utf8String &Utf8String::insert(size_type index, const char *text, size_type byteCount)
{
    // Counts bytes and stops at a NUL, without reading beyond byteCount.
    const size_type n = text ? strnlen(text, byteCount) : 0;
    return insert(index, Utf8String(text, text + n));
}

Utf8String &Utf8String::insert(size_type index, size_type count, char c)
{
    return insert(index, Utf8String(count, c));
}

Utf8String &Utf8String::insert(size_type index, size_type count, char32_t codePoint)
{
    return insert(index, Utf8String(count, codePoint));
}

Utf8String::iterator Utf8String::insert(iterator position, char32_t codePoint)
{
    return insert(position, 1, codePoint);
}

Utf8String::iterator Utf8String::insert(iterator position, size_type count, char32_t codePoint)
{
    // Taken as an offset before the change, because replaceBytes swaps the storage and the old
    // iterator no longer points into the text.
    const size_type at = byteOffsetOf(position);
    replaceBytes(at, at, encodeRepeated(count, codePoint));
    return makeIterator(at);
}

Utf8String &Utf8String::erase(size_type index, size_type count)
{
    const size_type first = byteOffset(index);
    return replaceBytes(first, byteEnd(first, count), std::string());
}

Utf8String::iterator Utf8String::erase(iterator first, iterator last)
{
    const size_type at = byteOffsetOf(first);
    // byteOffsetOf(last) is worked out before the call changes the bytes; the result stands at the
    // character that followed the erased range.
    replaceBytes(at, byteOffsetOf(last), std::string());
    return makeIterator(at);
}

void Utf8String::popBack()
{
    iterator last = end();
    --last;  // throws on an empty text
    // For "aé" the offset is 1, so both bytes of the last character go.
    bytes_.erase(byteOffsetOf(last));
}

Utf8String &Utf8String::replace(size_type index, size_type count, const Utf8String &text)
{
    const size_type first = byteOffset(index);
    // byteEnd goes on from first, so the front of the text is not walked twice.
    return replaceBytes(first, byteEnd(first, count), text.bytes_);
}

Utf8String &Utf8String::replace(size_type index, size_type count, const Utf8String &text, size_type subIndex,
                                size_type subCount)
{
    return replace(index, count, text.substr(subIndex, subCount));
}

Utf8String &Utf8String::replace(size_type index, size_type count, const char *first, const char *last)
{
    return replace(index, count, Utf8String(first, last));
}

Utf8String &Utf8String::replace(size_type index, size_type count, size_type repeat, char c)
{
    return replace(index, count, Utf8String(repeat, c));
}

Utf8String &Utf8String::replace(size_type index, size_type count, size_type repeat, char32_t codePoint)
{
    return replace(index, count, Utf8String(repeat, codePoint));
}

Utf8String &Utf8String::replace(iterator first, iterator last, const Utf8String &text)
{
    // Both iterators must point into this text, with first not behind last; neither is checked.
    return replaceBytes(byteOffsetOf(first), byteOffsetOf(last), text.bytes_);
}

Utf8String &Utf8String::replace(iterator first, iterator last, const char *textFirst, const char *textLast)
{
    return replace(first, last, Utf8String(textFirst, textLast));
}

Utf8String &Utf8String::replace(iterator first, iterator last, size_type repeat, char c)
{
    return replace(first, last, Utf8String(repeat, c));
}

Utf8String &Utf8String::replace(iterator first, iterator last, size_type repeat, char32_t codePoint)
{
    return replace(first, last, Utf8String(repeat, codePoint));
}

std::istream &operator>>(std::istream &in, Utf8String &text)
{
    std::string word;
    // When no word can be read, the text keeps its old content.
    if (in >> word)
        text.bytes_ = std::move(word);
    return in;
}

// ---- positions ----

Utf8String::size_type Utf8String::byteOffset(size_type index, size_type byteStart) const
{
    const char *end = bytes_.data() + bytes_.size();
    const char *p = bytes_.data() + byteStart;
    // Index 0 returns byteStart without reading anything. byteStart must lie on a character
    // boundary, or the first step throws.
    for (size_type i = 0; i < index; ++i) {
        char32_t c = 0;
        p = decode(p, end, c);
    }
    return static_cast<size_type>(p - bytes_.data());
}

Utf8String::size_type Utf8String::byteEnd(size_type byteStart, size_type count) const
{
    // npos must not reach byteOffset, which would step past the end and throw. The rest of the
    // text is not validated in this case.
    return count == npos ? bytes_.size() : byteOffset(count, byteStart);
}

Utf8String &Utf8String::replaceBytes(size_type byteFirst, size_type byteLast, const std::string &with)
{
    std::string next;
    next.reserve(bytes_.size() - (byteLast - byteFirst) + with.size());
    // The result is built beside the old bytes, so with may be bytes_ itself, as when a text is
    // inserted into itself, and a failed allocation leaves the text as it was.
    next.append(bytes_, 0, byteFirst).append(with).append(bytes_, byteLast, npos);
    bytes_.swap(next);
    return *this;
}
