#include "foundation/UnicodeConversion.h"

#include "foundation/MemoryBuffer.h"

#include <limits>

namespace tvds {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kMaxCodePoint = 0x10FFFF;
constexpr char32_t kHighFirst = 0xD800, kHighLast = 0xDBFF, kLowFirst = 0xDC00, kLowLast = 0xDFFF;

constexpr uint8_t kLeadMarker[7] = {0x00, 0x00, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC};

constexpr uint32_t offsetFor(int trailing)
{
    uint32_t sum = static_cast<uint32_t>(kLeadMarker[trailing + 1]) << (6 * trailing);
    for (int i = 1; i <= trailing; ++i)
        sum += 0x80u << (6 * (trailing - i));
    return sum;
}
constexpr uint32_t kOffsets[6] = {offsetFor(0), offsetFor(1), offsetFor(2), offsetFor(3), offsetFor(4), offsetFor(5)};

bool isSurrogate(char32_t c) { return c >= kHighFirst && c <= kLowLast; }

int utf8Length(char32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

void writeUtf8(char32_t c, int length, uint8_t *out)
{
    for (int i = length - 1; i > 0; --i) {
        out[i] = static_cast<uint8_t>(0x80 | (c & 0x3F));
        c >>= 6;
    }
    out[0] = static_cast<uint8_t>(c | kLeadMarker[length]);
}

// One UTF-8 character at in; Ok with the code point, or the reason it can't be read.
ConversionResult readUtf8(const uint8_t *in, const uint8_t *inEnd, char32_t &c, int &length)
{
    const int trailing = utf8TrailingByteCount(*in);
    if (inEnd - in < trailing + 1)
        return InputIncomplete;
    if (!isLegalUtf8Char(in, trailing + 1))
        return InputIllegal;
    uint32_t sum = 0;
    for (int i = 0; i <= trailing; ++i)
        sum = (sum << 6) + in[i];
    c = sum - kOffsets[trailing];
    length = trailing + 1;
    return Ok;
}

// One UTF-16 character at in. A pair is joined; a lone surrogate is returned as it is, flagged.
ConversionResult readUtf16(const char16_t *in, const char16_t *inEnd, char32_t &c, int &units, bool &lone)
{
    c = in[0];
    units = 1;
    lone = false;
    if (c >= kHighFirst && c <= kHighLast) {
        if (in + 1 == inEnd)
            return InputIncomplete;
        const char32_t low = in[1];
        if (low >= kLowFirst && low <= kLowLast) {
            c = ((c - kHighFirst) << 10) + (low - kLowFirst) + 0x10000;
            units = 2;
            return Ok;
        }
        lone = true;
    } else if (c >= kLowFirst && c <= kLowLast) {
        lone = true;
    }
    return Ok;
}

// Writes c as UTF-16; needs room for the whole character.
bool writeUtf16(char32_t c, char16_t *&out, char16_t *outEnd)
{
    if (c > 0xFFFF) {
        if (outEnd - out < 2)
            return false;
        c -= 0x10000;
        *out++ = static_cast<char16_t>((c >> 10) + kHighFirst);
        *out++ = static_cast<char16_t>((c & 0x3FF) + kLowFirst);
        return true;
    }
    if (out == outEnd)
        return false;
    *out++ = static_cast<char16_t>(c);
    return true;
}

}  // namespace

int32_t utf8TrailingByteCount(uint8_t lead)
{
    return lead < 0xC0 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : lead < 0xF8 ? 3 : lead < 0xFC ? 4 : 5;
}

bool isLegalUtf8Char(const uint8_t *lead, int length)
{
    if (length < 1 || length > 4)
        return false;
    const uint8_t b0 = lead[0];
    if (length == 4 && (lead[3] < 0x80 || lead[3] > 0xBF))
        return false;
    if (length >= 3 && (lead[2] < 0x80 || lead[2] > 0xBF))
        return false;
    if (length >= 2) {
        const uint8_t b1 = lead[1];
        if (b1 > 0xBF)
            return false;
        switch (b0) {
        case 0xE0: if (b1 < 0xA0) return false; break;
        case 0xED: if (b1 > 0x9F) return false; break;
        case 0xF0: if (b1 < 0x90) return false; break;
        case 0xF4: if (b1 > 0x8F) return false; break;
        default: if (b1 < 0x80) return false;
        }
    }
    if (b0 >= 0x80 && b0 < 0xC2)
        return false;
    return b0 <= 0xF4;
}

bool isLegalUtf8Sequence(const uint8_t *lead, const uint8_t *end)
{
    const int length = utf8TrailingByteCount(*lead) + 1;
    if (end - lead < length)
        return false;
    return isLegalUtf8Char(lead, length);
}

bool isValidUtf8(const std::string &text)
{
    const auto *p = reinterpret_cast<const uint8_t *>(text.data());
    const uint8_t *end = p + text.size();
    while (p < end) {
        if (!isLegalUtf8Sequence(p, end))
            return false;
        p += utf8TrailingByteCount(*p) + 1;
    }
    return true;
}

ConversionResult utf8ToUtf16(const uint8_t *&in, const uint8_t *inEnd, char16_t *&out, char16_t *outEnd)
{
    while (in < inEnd) {
        char32_t c = 0;
        int length = 0;
        if (const ConversionResult r = readUtf8(in, inEnd, c, length); r != Ok)
            return r;
        if (isSurrogate(c) || c > kMaxCodePoint)
            c = kReplacement;  // can't happen after the legality check
        if (!writeUtf16(c, out, outEnd))
            return OutputFull;
        in += length;
    }
    return Ok;
}

ConversionResult utf16ToUtf8(const char16_t *&in, const char16_t *inEnd, uint8_t *&out, uint8_t *outEnd)
{
    while (in < inEnd) {
        char32_t c = 0;
        int units = 0;
        bool lone = false;
        if (const ConversionResult r = readUtf16(in, inEnd, c, units, lone); r != Ok)
            return r;
        // Encoding a lone surrogate would give ill-formed UTF-8 that nothing reads back.
        if (lone)
            return InputIllegal;
        const int length = utf8Length(c);
        if (outEnd - out < length)
            return OutputFull;
        writeUtf8(c, length, out);
        out += length;
        in += units;
    }
    return Ok;
}

ConversionResult utf32ToUtf16(const char32_t *&in, const char32_t *inEnd, char16_t *&out, char16_t *outEnd,
                              ConversionMode mode)
{
    ConversionResult result = Ok;
    while (in < inEnd) {
        char32_t c = *in;
        if (isSurrogate(c)) {
            if (mode == Strict)
                return InputIllegal;
            c = kReplacement;
        } else if (c > kMaxCodePoint) {
            if (mode == Strict) {
                result = InputIllegal;
                ++in;
                continue;
            }
            c = kReplacement;
        }
        if (!writeUtf16(c, out, outEnd))
            return OutputFull;
        ++in;
    }
    return result;
}

ConversionResult utf16ToUtf32(const char16_t *&in, const char16_t *inEnd, char32_t *&out, char32_t *outEnd,
                              ConversionMode mode)
{
    while (in < inEnd) {
        char32_t c = 0;
        int units = 0;
        bool lone = false;
        if (const ConversionResult r = readUtf16(in, inEnd, c, units, lone); r != Ok)
            return r;
        if (lone && mode == Strict)
            return InputIllegal;
        if (out == outEnd)
            return OutputFull;
        *out++ = c;
        in += units;
    }
    return Ok;
}

ConversionResult utf32ToUtf8(const char32_t *&in, const char32_t *inEnd, uint8_t *&out, uint8_t *outEnd,
                             ConversionMode mode)
{
    ConversionResult result = Ok;
    while (in < inEnd) {
        char32_t c = *in;
        if (isSurrogate(c) && mode == Strict)
            return InputIllegal;
        if (c > kMaxCodePoint) {
            c = kReplacement;
            result = InputIllegal;
        }
        const int length = utf8Length(c);
        if (outEnd - out < length)
            return OutputFull;
        writeUtf8(c, length, out);
        out += length;
        ++in;
    }
    return result;
}

ConversionResult utf8ToUtf32(const uint8_t *&in, const uint8_t *inEnd, char32_t *&out, char32_t *outEnd,
                             ConversionMode)
{
    while (in < inEnd) {
        char32_t c = 0;
        int length = 0;
        if (const ConversionResult r = readUtf8(in, inEnd, c, length); r != Ok)
            return r;
        if (out == outEnd)
            return OutputFull;
        *out++ = c;
        in += length;
    }
    return Ok;
}

bool tryToWide(const std::string &utf8, std::u16string &out)
{
    const size_t n = utf8.size();
    if (n == 0) {
        out.clear();
        return true;
    }
    // An embedded NUL would silently cut the text short.
    if (utf8.find('\0') != std::string::npos || n >= std::numeric_limits<uint32_t>::max())
        return false;
    tvtl::WideBuffer buffer(static_cast<uint32_t>(n + 1));
    if (!buffer.data())
        return false;
    const auto *in = reinterpret_cast<const uint8_t *>(utf8.data());
    char16_t *o = buffer.data();
    if (utf8ToUtf16(in, in + n, o, buffer.data() + n) != Ok)
        return false;
    out.assign(buffer.data(), o);
    return true;
}

bool tryToUtf8(const char16_t *units, size_t count, std::string &out)
{
    if (!units || count == 0) {
        out.clear();
        return true;
    }
    if (std::char_traits<char16_t>::find(units, count, u'\0') || count >= std::numeric_limits<uint32_t>::max() / 4)
        return false;
    tvtl::ByteBuffer buffer(static_cast<uint32_t>(4 * count + 1));
    if (!buffer.data())
        return false;
    const char16_t *in = units;
    uint8_t *o = buffer.data();
    if (utf16ToUtf8(in, units + count, o, buffer.data() + 4 * count) != Ok)
        return false;
    out.assign(reinterpret_cast<const char *>(buffer.data()), reinterpret_cast<const char *>(o));
    return true;
}

bool tryToUtf8(const std::u16string &wide, std::string &out) { return tryToUtf8(wide.data(), wide.size(), out); }

std::u16string toWide(const std::string &utf8)
{
    std::u16string out;
    return tryToWide(utf8, out) ? out : std::u16string();
}

std::u16string toWide(const std::u16string &wide) { return wide; }

std::string toUtf8(const std::u16string &wide) { return toUtf8(wide.data(), wide.size()); }

std::string toUtf8(const char16_t *units, size_t count)
{
    std::string out;
    return tryToUtf8(units, count, out) ? out : std::string();
}

}  // namespace tvds
