#pragma once
// Bounded helpers for NUL-terminated narrow (8-bit) and wide (UTF-16) strings: lengths, copies,
// comparisons, searches, numbers as text, code-point steps, and a pool allocator that the new
// strings can come from. Every write takes the destination's size in characters and always
// leaves it NUL-terminated; a string of kMaxLength characters or more is refused.
// A pool is used by one thread at a time.

#include <cstddef>
#include <cstdint>

namespace tvsu {

constexpr size_t kMaxLength = 102400;

enum Result : int32_t {
    Ok = 0,
    Invalid = -1,      // null or empty source, too long (also for the destination), not found, ill-formed
    NullPointer = -2,  // a required pointer is null, or an intermediate conversion failed
};

// ---- lengths, copies and edits ----

// 0 for null and for strings of kMaxLength characters or more.
size_t length(const char16_t *text);
size_t length(const char *text);

// On failure the destination (when there is one) holds the empty string.
int32_t copyNarrowToWide(char16_t *dst, size_t dstSize, const char *src);
int32_t copyNarrowToWide7Bit(char16_t *dst, size_t dstSize, const char *src);  // drops bytes of 0x80 and above
int32_t copyWideToNarrow(char *dst, size_t dstSize, const char16_t *src);      // the low byte of each unit
int32_t copyWide(char16_t *dst, size_t dstSize, const char16_t *src);
int32_t appendWide(char16_t *dst, size_t dstSize, const char16_t *src);
// A new string a + b; free it with freeMemory.
int32_t concatenate(const char16_t *a, const char16_t *b, char16_t **out);
// At most dstSize - 1 characters, the rest of dstSize filled with NULs.
int32_t copyZeroFill(char16_t *dst, size_t dstSize, const char16_t *src);
// At most 1024 characters, replacement written wherever c occurs.
int32_t copyReplacing(char16_t *dst, size_t dstSize, const char16_t *src, char16_t c, char16_t replacement);
void trimTrailingBlanks(char16_t *text);
void reverse(char *text);
// New strings, null for an invalid source; free them with freeMemory.
char16_t *duplicate(const char16_t *text);
char16_t *duplicateToWide(const char *text);
char *duplicateToNarrow(const char16_t *text);
char16_t *substring(const char16_t *text, size_t start, size_t count);
// A path copy that refuses two "/" in a row other than a leading pair.
int32_t pathCopy(char *dst, size_t dstSize, const char *src);
int32_t pathCopy(char16_t *dst, size_t dstSize, const char16_t *src);

// ---- comparisons and searches ----

int32_t compare(const char16_t *a, const char16_t *b);             // -1, 0, 1 by unsigned units
int32_t compareBytes(const void *a, const void *b, size_t count);  // -1 also when either is null
int32_t compareN(const char16_t *a, const char16_t *b, size_t count);
int32_t compareIgnoringCase(const char16_t *a, const char16_t *b);
int32_t equalMemory(const void *a, const void *b, size_t count);  // 1 when equal
int32_t copyNarrowN(char *dst, size_t dstSize, const char *src, size_t count);
int32_t find(const char16_t *text, const char16_t *needle, size_t start);  // index or -1
int32_t findLast(const char16_t *text, const char16_t *needle);
size_t span(const char16_t *text, const char16_t *stopSet);  // units before the first of stopSet

// ---- numbers ----

// The characters written, 0 when the text does not fit.
size_t intToText(char *dst, size_t dstSize, int64_t value);
size_t intToWideText(char16_t *dst, size_t dstSize, int64_t value);
size_t realToText(char *dst, size_t dstSize, double value);  // "%g"
size_t realToWideText(char16_t *dst, size_t dstSize, double value);
// Base 10, the C library's reading (leading digits; out of range held at the limit).
int32_t textToInt32(const char *text, int32_t &value);
int32_t textToUint32(const char *text, uint32_t &value);
int32_t textToInt64(const char *text, int64_t &value);
int32_t textToUint64(const char *text, uint64_t &value);
int32_t textToInt64(const char16_t *text, int64_t &value);
int32_t textToReal(const char *text, double &value);
// Hexadecimal digits, read from the end; an "x" ends the number ("0x1F" is 31). Invalid for
// any other character, no digit at all, or more than 16 digits; value is set only on success.
int32_t hexToUint64(const char *text, uint64_t &value);
// printf-style with a UTF-8 pattern, the result as UTF-16; Invalid when it does not fit.
int32_t formatWide(char16_t *dst, size_t dstSize, const char *pattern, ...) __attribute__((format(printf, 3, 4)));

// ---- code points ----

// Length of the character at text (1 to 4), 0 when ill-formed or cut off by the end.
int32_t decodeUtf8Char(const char *text, size_t available, int32_t &codePoint);
// 1 or 2, -1 for a lone surrogate or a pair cut off by the end.
int32_t decodeUtf16Char(const char16_t *text, size_t available, int32_t &codePoint);
// Units or bytes written, -1 for a surrogate or a value above U+10FFFF.
int32_t encodeUtf16(int32_t codePoint, char16_t out[2]);
int32_t encodeUtf8(int32_t codePoint, char out[4]);
int32_t utf8CodePointCount(const char *text);  // -1 when ill-formed
int32_t utf16CodePointCount(const char16_t *text);
// The bytes written plus 1 for the NUL, or -1.
int32_t utf16ToUtf8(char *dst, size_t dstSize, const char16_t *src);
// The units written, or -1.
int32_t utf8ToUtf16(char16_t *dst, size_t dstSize, const char *src);

// ---- memory ----

struct Pool;

// Allocations come from the current pool when one is set, else from the heap, always zero-filled.
int32_t setCurrentPool(Pool *pool);
void *allocate(size_t size);
int32_t freeMemory(void *block);  // Invalid for null
void *allocate(Pool *pool, size_t size);
int32_t freeMemory(Pool *pool, void *block);

// A zero-filled heap region with a pool of alignment 4 in it; null on failure.
Pool *createPool(uint32_t size);
void destroyPool(Pool *pool);
// A pool inside the caller's region; null for a null region, an alignment outside 1 to 4 or a
// size below twice the alignment plus the 28-byte header.
Pool *setUpPool(void *region, uint32_t size, uint8_t alignment);
void *poolAllocate(Pool *pool, uint32_t size);
int32_t poolFree(Pool *pool, void *block);
void poolReset(Pool *pool);
uint32_t poolFreeSpace(const Pool *pool);

void fill(void *dst, int value, size_t count);
void copyMemory(void *dst, const void *src, size_t count);

}  // namespace tvsu
