#pragma once
// File names on Linux are bytes, not always UTF-8 (an old disk or archive may hold Latin-1 names).
// As text, a name keeps its well-formed UTF-8 decoded and every other byte b as the lone low
// surrogate U+DC00 + b, which no decoded UTF-8 can hold; encoding gives the very bytes back.
// Header-only, so that the engine and storage libraries, which link no part of the wizard, read
// the same names.

#include "platform/Utf8Encode.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tvfn {

constexpr char16_t kEscapeBase = 0xDC00;

// Length of the well-formed UTF-8 sequence at p (1 to 4), or 0 when the bytes there are none:
// overlong forms, surrogates and values above U+10FFFF are not well-formed.
inline size_t utf8SequenceLength(const unsigned char *p, const unsigned char *end, char32_t &value)
{
    const unsigned char lead = *p;
    size_t length;
    char32_t minimum;
    if (lead < 0x80) {
        value = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, minimum = 0x80, value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, minimum = 0x800, value = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, minimum = 0x10000, value = lead & 0x07;
    } else {
        return 0;
    }
    if (static_cast<size_t>(end - p) < length)
        return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
        value = (value << 6) | (p[i] & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    return length;
}

inline std::u16string decodeName(std::string_view bytes)
{
    std::u16string out;
    out.reserve(bytes.size());
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const unsigned char *end = p + bytes.size();
    while (p < end) {
        char32_t c = 0;
        const size_t length = utf8SequenceLength(p, end, c);
        if (length == 0) {
            out += static_cast<char16_t>(kEscapeBase + *p++);
            continue;
        }
        p += length;
        if (c >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

// A lone surrogate that is no escape (no decoded name holds one) becomes U+FFFD.
inline std::string encodeName(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            tavo::appendUtf8(out, 0x10000 + ((char32_t(c) - 0xD800) << 10) + (text[++i] - 0xDC00));
        } else if (c >= kEscapeBase + 0x80 && c <= kEscapeBase + 0xFF) {
            out += static_cast<char>(c - kEscapeBase);
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            tavo::appendUtf8(out, 0xFFFD);
        } else {
            tavo::appendUtf8(out, c);
        }
    }
    return out;
}

}  // namespace tvfn
