#pragma once
// The second half of the platform helpers: a search for files by extension, text conversions
// and edits, numbers and truth values as text, UTF-8 and UTF-16 codecs over caller buffers, and
// thin wrappers over library loading. Narrow text is UTF-8 (the form Linux file names and the
// system's code page take); wide text is UTF-16.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace tvpm {

struct LessIgnoringCase {
    bool operator()(const std::u16string &a, const std::u16string &b) const;
};
using ExtensionSet = std::set<std::u16string, LessIgnoringCase>;

// Files below folder whose extension is in the "," separated list (compared ignoring case), in
// the order the file system lists them, subfolders depth first when recursive. Each folder is
// entered once, so a link back up the tree ends the walk instead of looping.
std::vector<std::u16string> findFiles(const std::u16string &folder, const std::u16string &extensions,
                                      bool recursive);
void collectFiles(std::vector<std::u16string> &found, const std::u16string &folder, const ExtensionSet &extensions,
                  bool recursive);

// UTF-8 to UTF-16 and back; empty for text that has no such form.
std::u16string widen(const std::string &text);
std::string narrow(const std::u16string &text);

std::string toLowerText(const std::string &text);
std::u16string toLowerText(const std::u16string &text);
std::string toUpperText(const std::string &text);
std::u16string toUpperText(const std::u16string &text);
size_t findText(const std::string &text, const std::string &needle);
size_t findText(const std::u16string &text, const std::u16string &needle);
std::u16string replaceChar(const std::u16string &text, char16_t c, char16_t replacement);
std::string trimChar(const std::string &text, char c);
std::u16string trimChar(const std::u16string &text, char16_t c);
// Every occurrence, left to right, replaced once: the replacement is never searched again, and
// an empty needle changes nothing.
std::string replaceAll(const std::string &text, const std::string &needle, const std::string &replacement);
std::u16string replaceAll(const std::u16string &text, const std::u16string &needle,
                          const std::u16string &replacement);
// Pieces between separators, empty ones dropped except the last ("a,,b," gives a, b and "").
void splitText(const std::string &text, char separator, std::vector<std::string> &pieces);
void splitText(const std::u16string &text, char16_t separator, std::vector<std::u16string> &pieces);

std::string boolToText(bool value);
std::u16string boolToWideText(bool value);
// True only for "true" in any case.
bool textToBool(const std::string &text);
bool textToBool(const std::u16string &text);
std::string unsignedToText(uint32_t value);
std::u16string unsignedToWideText(uint32_t value);
std::string intToText(int32_t value);
std::u16string intToWideText(int32_t value);
// Leading digits as the C library reads them, 0 when there are none; a value out of range is
// held at the nearest limit.
uint32_t textToUnsigned(const std::string &text);
uint32_t textToUnsigned(const std::u16string &text);
int32_t textToInt(const std::string &text);
int32_t textToInt(const std::u16string &text);
// Six decimals, however long the text.
std::string doubleToText(double value);
std::u16string doubleToWideText(double value);
std::string floatToText(float value);
std::u16string floatToWideText(float value);
double textToDouble(const std::string &text);
double textToDouble(const std::u16string &text);
float textToFloat(const std::string &text);
float textToFloat(const std::u16string &text);
std::string uint64ToText(uint64_t value);
std::u16string uint64ToWideText(uint64_t value);
std::string int64ToText(int64_t value);
std::u16string int64ToWideText(int64_t value);
uint64_t textToUint64(const std::string &text);
uint64_t textToUint64(const std::u16string &text);
int64_t textToInt64(const std::string &text);
int64_t textToInt64(const std::u16string &text);

// The system's code page is UTF-8 here.
std::string wideToLocale(const std::u16string &text);
std::u16string localeToWide(const std::string &text);

// The units written, or -1 for ill-formed input (overlong forms and surrogates included) or an
// output too small. A leading byte-order mark is skipped and reported.
int32_t decodeUtf8(const uint8_t *bytes, size_t count, char16_t *out, size_t capacity, bool &hadByteOrderMark);
// The bytes written (the mark included), or -1 for a lone surrogate or an output too small.
int32_t encodeUtf8(const char16_t *units, size_t count, uint8_t *out, size_t capacity, bool writeByteOrderMark);
// As decodeUtf8 and encodeUtf8; on -1 the output is left untouched.
int32_t utf8ToUtf16(const uint8_t *bytes, size_t count, char16_t *out, size_t capacity, bool &hadByteOrderMark);
int32_t utf16ToUtf8(const char16_t *units, size_t count, uint8_t *out, size_t capacity, bool writeByteOrderMark);
// Each byte as the character of that value, NUL-terminated; the length without the NUL.
size_t latin1ToUtf8(const uint8_t *bytes, size_t count, std::unique_ptr<char[]> &out);
// A leading byte-order mark is dropped; empty for ill-formed input.
std::u16string utf8ToWide(const std::string &text);
std::string wideToUtf8(const std::u16string &text);

// Not a Windows system: 0.
int32_t osVersionCode();
// Only an absolute path to a file that nobody else could have replaced is loaded; null otherwise.
void *loadLibrary(const std::string &path);
bool freeLibrary(void *handle);
void *procAddress(void *handle, const std::string &name);

}  // namespace tvpm
