#pragma once
// Conversions between UTF-32, UTF-16 (char16_t) and UTF-8, with the well-formedness checks of
// the Unicode Standard, and the two string conversions the rest of the program uses.

#include <cstddef>
#include <cstdint>
#include <string>

namespace tvds {

enum ConversionResult : int32_t {
    Ok = 0,
    InputIncomplete = 1,  // the input ends inside a character
    OutputFull = 2,       // the next character does not fit
    InputIllegal = 3,
};

enum ConversionMode : int32_t { Strict = 0, Lenient = 1 };

// Each converts character by character and leaves both cursors just behind the last character
// converted; when a character does not fit or is refused, both point at it.
// A lone surrogate and an ill-formed UTF-8 sequence are refused (InputIllegal).
ConversionResult utf16ToUtf8(const char16_t *&in, const char16_t *inEnd, uint8_t *&out, uint8_t *outEnd);
ConversionResult utf8ToUtf16(const uint8_t *&in, const uint8_t *inEnd, char16_t *&out, char16_t *outEnd);
ConversionResult utf32ToUtf16(const char32_t *&in, const char32_t *inEnd, char16_t *&out, char16_t *outEnd,
                              ConversionMode mode);
ConversionResult utf16ToUtf32(const char16_t *&in, const char16_t *inEnd, char32_t *&out, char32_t *outEnd,
                              ConversionMode mode);
ConversionResult utf32ToUtf8(const char32_t *&in, const char32_t *inEnd, uint8_t *&out, uint8_t *outEnd,
                             ConversionMode mode);
ConversionResult utf8ToUtf32(const uint8_t *&in, const uint8_t *inEnd, char32_t *&out, char32_t *outEnd,
                             ConversionMode mode);

// Whether the length (1 to 4) bytes at lead form one well-formed UTF-8 character.
bool isLegalUtf8Char(const uint8_t *lead, int length);
// False when the character at lead runs past end, else isLegalUtf8Char.
bool isLegalUtf8Sequence(const uint8_t *lead, const uint8_t *end);
int32_t utf8TrailingByteCount(uint8_t lead);
bool isValidUtf8(const std::string &text);

// False for ill-formed input, a lone surrogate or an embedded NUL; out is set only on success.
bool tryToWide(const std::string &utf8, std::u16string &out);
bool tryToUtf8(const char16_t *units, size_t count, std::string &out);
bool tryToUtf8(const std::u16string &wide, std::string &out);

// An empty result stands for empty input and for failure alike; callers that must tell them
// apart use the try forms.
std::u16string toWide(const std::string &utf8);
std::u16string toWide(const std::u16string &wide);
std::string toUtf8(const std::u16string &wide);
std::string toUtf8(const char16_t *units, size_t count);

}  // namespace tvds
