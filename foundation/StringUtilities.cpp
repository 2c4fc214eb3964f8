#include "foundation/StringUtilities.h"

#include "foundation/UnicodeConversion.h"

#include <algorithm>
#include <atomic>
#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwctype>
#include <limits>
#include <string>

namespace tvsu {

namespace {

template <class Char>
size_t boundedLength(const Char *text)
{
    if (!text)
        return 0;
    size_t n = 0;
    while (n < kMaxLength && text[n])
        ++n;
    return n < kMaxLength ? n : 0;
}

template <class Char>
void clear(Char *dst, size_t dstSize)
{
    if (dst && dstSize)
        dst[0] = 0;
}

// Copies src's n characters through map into dst, which must hold them and the NUL.
template <class Out, class In, class Map>
int32_t copyMapped(Out *dst, size_t dstSize, const In *src, Map map)
{
    if (!dst || !dstSize)
        return NullPointer;
    const size_t n = boundedLength(src);
    if (n == 0 || n >= dstSize) {
        dst[0] = 0;
        return Invalid;
    }
    size_t written = 0;
    for (size_t i = 0; i < n; ++i)
        if (map(src[i], dst[written]))
            ++written;
    dst[written] = 0;
    return Ok;
}

template <class Char>
Char *newString(size_t count)
{
    return static_cast<Char *>(allocate((count + 1) * sizeof(Char)));
}

template <class Int>
int32_t readInteger(const char *text, Int &value)
{
    if (!text)
        return NullPointer;
    if constexpr (std::numeric_limits<Int>::is_signed) {
        const long long v = std::strtoll(text, nullptr, 10);
        value = static_cast<Int>(std::clamp<long long>(v, std::numeric_limits<Int>::min(), std::numeric_limits<Int>::max()));
    } else {
        const unsigned long long v = std::strtoull(text, nullptr, 10);
        value = static_cast<Int>(std::min<unsigned long long>(v, std::numeric_limits<Int>::max()));
    }
    return Ok;
}

// A narrow text written into a wide destination, ASCII only (numbers).
size_t widenInto(char16_t *dst, size_t dstSize, const char *text, size_t n)
{
    if (!dst || n + 1 > dstSize) {
        clear(dst, dstSize);
        return 0;
    }
    for (size_t i = 0; i < n; ++i)
        dst[i] = static_cast<unsigned char>(text[i]);
    dst[n] = 0;
    return n;
}

}  // namespace

// ---- lengths, copies and edits ----

size_t length(const char16_t *text) { return boundedLength(text); }
size_t length(const char *text) { return boundedLength(text); }

int32_t copyNarrowToWide(char16_t *dst, size_t dstSize, const char *src)
{
    // Each byte as its unsigned value: 0xE9 is U+00E9, never U+FFE9.
    return copyMapped(dst, dstSize, src, [](char c, char16_t &out) {
        out = static_cast<char16_t>(static_cast<unsigned char>(c));
        return true;
    });
}

int32_t copyNarrowToWide7Bit(char16_t *dst, size_t dstSize, const char *src)
{
    return copyMapped(dst, dstSize, src, [](char c, char16_t &out) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
        out = static_cast<char16_t>(c);
        return true;
    });
}

int32_t copyWideToNarrow(char *dst, size_t dstSize, const char16_t *src)
{
    return copyMapped(dst, dstSize, src, [](char16_t c, char &out) {
        out = static_cast<char>(c & 0xFF);
        return true;
    });
}

int32_t copyWide(char16_t *dst, size_t dstSize, const char16_t *src)
{
    return copyMapped(dst, dstSize, src, [](char16_t c, char16_t &out) {
        out = c;
        return true;
    });
}

int32_t appendWide(char16_t *dst, size_t dstSize, const char16_t *src)
{
    if (!dst || !dstSize)
        return NullPointer;
    size_t used = 0;
    while (used < dstSize && dst[used])
        ++used;
    if (used == dstSize)
        return Invalid;  // the destination holds no string
    const size_t n = boundedLength(src);
    if (n == 0 || used + n >= dstSize)
        return Invalid;  // left as it was
    std::memcpy(dst + used, src, n * sizeof(char16_t));
    dst[used + n] = 0;
    return Ok;
}

int32_t concatenate(const char16_t *a, const char16_t *b, char16_t **out)
{
    if (!a || !b || !out)
        return NullPointer;
    const size_t na = boundedLength(a), nb = boundedLength(b);
    char16_t *joined = static_cast<char16_t *>(allocate((na + nb + 2) * sizeof(char16_t)));
    if (!joined)
        return NullPointer;
    std::memcpy(joined, a, na * sizeof(char16_t));
    std::memcpy(joined + na, b, nb * sizeof(char16_t));
    *out = joined;
    return Ok;
}

int32_t copyZeroFill(char16_t *dst, size_t dstSize, const char16_t *src)
{
    if (!dst || !dstSize)
        return NullPointer;
    std::fill(dst, dst + dstSize, char16_t(0));
    if (!src)
        return Invalid;
    for (size_t i = 0; i + 1 < dstSize && src[i]; ++i)
        dst[i] = src[i];
    return Ok;
}

int32_t copyReplacing(char16_t *dst, size_t dstSize, const char16_t *src, char16_t c, char16_t replacement)
{
    if (!dst || !dstSize || !src)
        return NullPointer;
    const size_t limit = std::min<size_t>(1024, dstSize - 1);
    size_t i = 0;
    for (; i < limit && src[i]; ++i)
        dst[i] = src[i] == c ? replacement : src[i];
    dst[i] = 0;
    return src[i] ? Invalid : Ok;  // Invalid when the source was cut short
}

void trimTrailingBlanks(char16_t *text)
{
    for (size_t n = boundedLength(text); n > 0 && text[n - 1] == u' '; --n)
        text[n - 1] = 0;
}

void reverse(char *text)
{
    const size_t n = boundedLength(text);
    if (n)
        std::reverse(text, text + n);
}

char16_t *duplicate(const char16_t *text)
{
    const size_t n = boundedLength(text);
    char16_t *copy = n ? newString<char16_t>(n) : nullptr;
    if (copy)
        std::memcpy(copy, text, n * sizeof(char16_t));
    return copy;
}

namespace {

template <typename To, typename From>
To *duplicateConverted(const From *text, int32_t (*convert)(To *, size_t, const From *))
{
    const size_t n = boundedLength(text);
    To *copy = n ? newString<To>(n) : nullptr;
    if (copy && convert(copy, n + 1, text) != Ok) {
        freeMemory(copy);
        return nullptr;
    }
    return copy;
}

}  // namespace

char16_t *duplicateToWide(const char *text) { return duplicateConverted(text, copyNarrowToWide); }

char *duplicateToNarrow(const char16_t *text) { return duplicateConverted(text, copyWideToNarrow); }

char16_t *substring(const char16_t *text, size_t start, size_t count)
{
    const size_t n = boundedLength(text);
    if (n == 0 || start > n || count > n - start)
        return nullptr;
    char16_t *part = newString<char16_t>(count);
    if (part)
        std::memcpy(part, text + start, count * sizeof(char16_t));
    return part;
}

int32_t pathCopy(char *dst, size_t dstSize, const char *src)
{
    if (!dst || !dstSize)
        return NullPointer;
    const size_t n = boundedLength(src);
    if (n == 0 || n >= dstSize) {
        dst[0] = 0;
        return Invalid;
    }
    for (size_t i = 2; i < n; ++i) {  // a pair at the start names a network path
        if (src[i] == '/' && src[i - 1] == '/') {
            dst[0] = 0;
            return Invalid;
        }
    }
    std::memcpy(dst, src, n);
    dst[n] = 0;
    return Ok;
}

int32_t pathCopy(char16_t *dst, size_t dstSize, const char16_t *src)
{
    if (!dst || !dstSize)
        return NullPointer;
    std::string narrow;
    const size_t n = boundedLength(src);
    if (n == 0 || !tvds::tryToUtf8(src, n, narrow)) {
        dst[0] = 0;
        return Invalid;
    }
    std::string copied(narrow.size() + 1, '\0');
    if (const int32_t r = pathCopy(copied.data(), copied.size(), narrow.c_str()); r != Ok) {
        dst[0] = 0;
        return r;
    }
    std::u16string wide;
    if (!tvds::tryToWide(narrow, wide) || wide.size() >= dstSize) {
        dst[0] = 0;
        return Invalid;
    }
    std::copy(wide.begin(), wide.end(), dst);
    dst[wide.size()] = 0;
    return Ok;
}

// ---- comparisons and searches ----

int32_t compare(const char16_t *a, const char16_t *b)
{
    if (!a || !b)
        return a == b ? 0 : (a ? 1 : -1);
    for (;; ++a, ++b) {
        if (*a != *b)
            return *a < *b ? -1 : 1;
        if (!*a)
            return 0;
    }
}

int32_t compareBytes(const void *a, const void *b, size_t count)
{
    if (!a || !b)
        return -1;
    const int r = std::memcmp(a, b, count);
    return r < 0 ? -1 : r > 0 ? 1 : 0;
}

int32_t compareN(const char16_t *a, const char16_t *b, size_t count)
{
    if (!a || !b)
        return a == b ? 0 : (a ? 1 : -1);
    for (size_t i = 0; i < count; ++i) {
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
        if (!a[i])
            return 0;
    }
    return 0;
}

int32_t compareIgnoringCase(const char16_t *a, const char16_t *b)
{
    if (!a || !b)
        return a == b ? 0 : (a ? 1 : -1);
    for (;; ++a, ++b) {
        const wint_t x = std::towlower(*a), y = std::towlower(*b);
        if (x != y)
            return x < y ? -1 : 1;
        if (!x)
            return 0;
    }
}

int32_t equalMemory(const void *a, const void *b, size_t count)
{
    return a && b && std::memcmp(a, b, count) == 0 ? 1 : 0;
}

int32_t copyNarrowN(char *dst, size_t dstSize, const char *src, size_t count)
{
    if (!dst || !dstSize || !src)
        return NullPointer;
    const size_t n = std::min(count, dstSize - 1);
    size_t i = 0;
    for (; i < n && src[i]; ++i)
        dst[i] = src[i];
    std::fill(dst + i, dst + n + 1, '\0');
    return Ok;
}

int32_t find(const char16_t *text, const char16_t *needle, size_t start)
{
    const size_t n = boundedLength(text), m = boundedLength(needle);
    if (n == 0 || m == 0 || start >= n || m > n - start)
        return Invalid;
    const std::u16string_view view(text, n);
    const size_t at = view.find(std::u16string_view(needle, m), start);
    return at == std::u16string_view::npos ? Invalid : static_cast<int32_t>(at);
}

int32_t findLast(const char16_t *text, const char16_t *needle)
{
    const size_t n = boundedLength(text), m = boundedLength(needle);
    if (n == 0 || m == 0)
        return Invalid;
    const size_t at = std::u16string_view(text, n).rfind(std::u16string_view(needle, m));
    return at == std::u16string_view::npos ? Invalid : static_cast<int32_t>(at);
}

size_t span(const char16_t *text, const char16_t *stopSet)
{
    const size_t n = boundedLength(text);
    if (!stopSet)
        return n;
    const std::u16string_view stops(stopSet, boundedLength(stopSet));
    size_t i = 0;
    while (i < n && stops.find(text[i]) == std::u16string_view::npos)
        ++i;
    return i;
}

// ---- numbers ----

namespace {

// The value printed with format into dst; nothing (and an emptied dst) when it doesn't fit.
template <typename T> size_t printInto(char *dst, size_t dstSize, const char *format, T value)
{
    char buffer[64];
    const int n = std::snprintf(buffer, sizeof buffer, format, value);
    if (!dst || n < 0 || static_cast<size_t>(n) + 1 > dstSize) {
        clear(dst, dstSize);
        return 0;
    }
    std::memcpy(dst, buffer, static_cast<size_t>(n) + 1);
    return static_cast<size_t>(n);
}

template <typename T> size_t printInto(char16_t *dst, size_t dstSize, const char *format, T value)
{
    char buffer[64];
    const int n = std::snprintf(buffer, sizeof buffer, format, value);
    return n < 0 ? 0 : widenInto(dst, dstSize, buffer, static_cast<size_t>(n));
}

}  // namespace

size_t intToText(char *dst, size_t dstSize, int64_t value) { return printInto(dst, dstSize, "%" PRId64, value); }

size_t intToWideText(char16_t *dst, size_t dstSize, int64_t value)
{
    return printInto(dst, dstSize, "%" PRId64, value);
}

size_t realToText(char *dst, size_t dstSize, double value) { return printInto(dst, dstSize, "%g", value); }

size_t realToWideText(char16_t *dst, size_t dstSize, double value) { return printInto(dst, dstSize, "%g", value); }

int32_t textToInt32(const char *text, int32_t &value) { return readInteger(text, value); }
int32_t textToUint32(const char *text, uint32_t &value) { return readInteger(text, value); }
int32_t textToInt64(const char *text, int64_t &value) { return readInteger(text, value); }
int32_t textToUint64(const char *text, uint64_t &value) { return readInteger(text, value); }

int32_t textToInt64(const char16_t *text, int64_t &value)
{
    if (!text)
        return NullPointer;
    std::string narrow;
    if (!tvds::tryToUtf8(text, boundedLength(text), narrow))
        return NullPointer;
    return readInteger(narrow.c_str(), value);
}

int32_t textToReal(const char *text, double &value)
{
    if (!text)
        return NullPointer;
    value = std::strtod(text, nullptr);
    return Ok;
}

int32_t hexToUint64(const char *text, uint64_t &value)
{
    const size_t n = boundedLength(text);
    if (n == 0)
        return Invalid;
    uint64_t result = 0;
    int digits = 0;
    for (size_t i = n; i-- > 0;) {
        const char c = text[i];
        int d = -1;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else if (c == 'x' || c == 'X')
            break;
        if (d < 0 || digits == 16)
            return Invalid;
        result |= static_cast<uint64_t>(d) << (4 * digits++);
    }
    if (digits == 0)
        return Invalid;
    value = result;
    return Ok;
}

int32_t formatWide(char16_t *dst, size_t dstSize, const char *pattern, ...)
{
    if (!dst || !dstSize || !pattern)
        return NullPointer;
    va_list args;
    va_start(args, pattern);
    va_list again;
    va_copy(again, args);
    const int n = std::vsnprintf(nullptr, 0, pattern, args);
    va_end(args);
    std::string narrow(n > 0 ? static_cast<size_t>(n) + 1 : 1, '\0');
    if (n > 0)
        std::vsnprintf(narrow.data(), narrow.size(), pattern, again);
    va_end(again);
    narrow.resize(n > 0 ? static_cast<size_t>(n) : 0);
    std::u16string wide;
    if (n < 0 || !tvds::tryToWide(narrow, wide) || wide.size() >= dstSize) {
        dst[0] = 0;
        return Invalid;
    }
    std::copy(wide.begin(), wide.end(), dst);
    dst[wide.size()] = 0;
    return Ok;
}

// ---- code points ----

int32_t decodeUtf8Char(const char *text, size_t available, int32_t &codePoint)
{
    if (!text || available == 0)
        return 0;
    const auto *u = reinterpret_cast<const uint8_t *>(text);
    const int32_t length = tvds::utf8TrailingByteCount(u[0]) + 1;
    if (length > 4 || static_cast<size_t>(length) > available || !tvds::isLegalUtf8Char(u, length))
        return 0;
    const uint8_t *in = u;
    char32_t c = 0;
    char32_t *out = &c;
    tvds::utf8ToUtf32(in, u + length, out, out + 1, tvds::Strict);
    codePoint = static_cast<int32_t>(c);
    return length;
}

int32_t decodeUtf16Char(const char16_t *text, size_t available, int32_t &codePoint)
{
    if (!text || available == 0)
        return -1;
    const char16_t u = text[0];
    if (u < 0xD800 || u > 0xDFFF) {
        codePoint = u;
        return 1;
    }
    if (u >= 0xDC00 || available < 2 || text[1] < 0xDC00 || text[1] > 0xDFFF)
        return -1;
    codePoint = 0x10000 + ((u - 0xD800) << 10) + (text[1] - 0xDC00);
    return 2;
}

int32_t encodeUtf16(int32_t codePoint, char16_t out[2])
{
    const char32_t c = static_cast<char32_t>(codePoint);
    const char32_t *in = &c;
    char16_t *o = out;
    if (codePoint < 0 || tvds::utf32ToUtf16(in, in + 1, o, out + 2, tvds::Strict) != tvds::Ok)
        return -1;
    return static_cast<int32_t>(o - out);
}

int32_t encodeUtf8(int32_t codePoint, char out[4])
{
    const char32_t c = static_cast<char32_t>(codePoint);
    const char32_t *in = &c;
    auto *start = reinterpret_cast<uint8_t *>(out);
    uint8_t *o = start;
    if (codePoint < 0 || codePoint > 0x10FFFF || tvds::utf32ToUtf8(in, in + 1, o, start + 4, tvds::Strict) != tvds::Ok)
        return -1;
    return static_cast<int32_t>(o - start);
}

int32_t utf8CodePointCount(const char *text)
{
    const size_t n = boundedLength(text);
    int32_t count = 0;
    for (size_t i = 0; i < n; ++count) {
        int32_t c = 0;
        const int32_t step = decodeUtf8Char(text + i, n - i, c);
        if (step == 0)
            return -1;
        i += static_cast<size_t>(step);
    }
    return count;
}

int32_t utf16CodePointCount(const char16_t *text)
{
    const size_t n = boundedLength(text);
    int32_t count = 0;
    for (size_t i = 0; i < n; ++count) {
        int32_t c = 0;
        const int32_t step = decodeUtf16Char(text + i, n - i, c);
        if (step < 0)
            return -1;
        i += static_cast<size_t>(step);
    }
    return count;
}

int32_t utf16ToUtf8(char *dst, size_t dstSize, const char16_t *src)
{
    if (!dst || !dstSize || !src)
        return -1;
    const size_t n = boundedLength(src);
    const char16_t *in = src;
    auto *start = reinterpret_cast<uint8_t *>(dst);
    uint8_t *o = start;
    if (tvds::utf16ToUtf8(in, src + n, o, start + dstSize - 1) != tvds::Ok) {
        dst[0] = 0;
        return -1;
    }
    *o = 0;
    return static_cast<int32_t>(o - start) + 1;
}

int32_t utf8ToUtf16(char16_t *dst, size_t dstSize, const char *src)
{
    if (!dst || !dstSize || !src)
        return -1;
    const size_t n = boundedLength(src);
    const auto *in = reinterpret_cast<const uint8_t *>(src);
    char16_t *o = dst;
    if (tvds::utf8ToUtf16(in, in + n, o, dst + dstSize - 1) != tvds::Ok) {
        dst[0] = 0;
        return -1;
    }
    *o = 0;
    return static_cast<int32_t>(o - dst);
}

// ---- memory ----

// Lives inside the region it manages; the region's start is found from the header.
struct Pool {
    uint32_t headerOffset;  // from the region's start
    uint32_t regionSize;
    uint8_t alignment;
    uint8_t gap;  // bytes kept between blocks
    uint16_t reserved;
    uint32_t tableOffset;  // from the region's start
    uint32_t entryCount;
    uint32_t freeBytes;
    uint32_t freedCount;
};
static_assert(sizeof(Pool) == 28, "the pool header takes 28 bytes");

namespace {

struct Entry {
    uint32_t offset;
    uint32_t size;  // the top bit marks a freed block
};
constexpr uint32_t kFreed = 0x80000000u;
constexpr uint32_t kCompactAfter = 2048;

std::atomic<Pool *> currentPool{nullptr};

uint8_t *regionOf(const Pool *pool) { return reinterpret_cast<uint8_t *>(const_cast<Pool *>(pool)) - pool->headerOffset; }
Entry *tableOf(const Pool *pool) { return reinterpret_cast<Entry *>(regionOf(pool) + pool->tableOffset); }
bool isFreed(const Entry &e) { return (e.size & kFreed) != 0; }
uint32_t sizeOf(const Entry &e) { return e.size & ~kFreed; }

uintptr_t roundUp(uintptr_t value, uintptr_t alignment) { return (value + alignment - 1) / alignment * alignment; }
uintptr_t roundDown(uintptr_t value, uintptr_t alignment) { return value / alignment * alignment; }

void removeEntry(Pool *pool, uint32_t index)
{
    Entry *table = tableOf(pool);
    std::memmove(table + index, table + index + 1, (pool->entryCount - index - 1) * sizeof(Entry));
    --pool->entryCount;
    pool->freeBytes += sizeof(Entry);
}

void compact(Pool *pool)
{
    Entry *table = tableOf(pool);
    uint32_t kept = 0;
    for (uint32_t i = 0; i < pool->entryCount; ++i)
        if (!isFreed(table[i]))
            table[kept++] = table[i];
    pool->freeBytes += (pool->entryCount - kept) * static_cast<uint32_t>(sizeof(Entry));
    pool->entryCount = kept;
    pool->freedCount = 0;
}

// The highest aligned offset for size bytes in the gaps between live blocks, or -1. The table,
// grown by the new entry, must stay below every live block and below the new one.
int64_t findRoom(const Pool *pool, uint32_t size)
{
    const uint8_t *region = regionOf(pool);
    const auto base = reinterpret_cast<uintptr_t>(region);
    const Entry *table = tableOf(pool);
    const uint64_t tableEnd = uint64_t(pool->tableOffset) + (uint64_t(pool->entryCount) + 1) * sizeof(Entry);
    for (uint32_t i = pool->entryCount; i-- > 0;) {
        if (isFreed(table[i]))
            continue;
        if (table[i].offset < tableEnd)  // the lowest live block
            return -1;
        break;
    }
    auto place = [&](uint64_t lower, uint64_t upper) -> int64_t {
        if (upper < lower + size)
            return -1;
        const uint64_t offset = roundDown(base + upper - size, pool->alignment) - base;
        return offset >= lower && offset + size <= upper ? static_cast<int64_t>(offset) : -1;
    };
    uint64_t upper = pool->regionSize;
    for (uint32_t i = 0; i < pool->entryCount; ++i) {
        if (isFreed(table[i]))
            continue;
        const uint64_t lower = uint64_t(table[i].offset) + sizeOf(table[i]) + pool->gap;
        if (const int64_t at = place(lower, upper); at >= 0)
            return at;
        upper = table[i].offset >= pool->gap ? table[i].offset - pool->gap : 0;
    }
    // Below the lowest block, above the table grown by the new entry.
    return place(tableEnd, upper);
}

bool contains(const Pool *pool, const void *block)
{
    const uint8_t *region = regionOf(pool);
    const auto *p = static_cast<const uint8_t *>(block);
    return p >= region && p < region + pool->regionSize;
}

}  // namespace

int32_t setCurrentPool(Pool *pool)
{
    currentPool = pool;
    return Ok;
}

void *allocate(size_t size) { return allocate(currentPool.load(), size); }

int32_t freeMemory(void *block) { return freeMemory(currentPool.load(), block); }

void *allocate(Pool *pool, size_t size)
{
    if (pool)
        return size <= std::numeric_limits<uint32_t>::max() ? poolAllocate(pool, static_cast<uint32_t>(size)) : nullptr;
    return std::calloc(1, size ? size : 1);
}

int32_t freeMemory(Pool *pool, void *block)
{
    if (!block)
        return Invalid;
    if (pool && contains(pool, block))
        return poolFree(pool, block);
    std::free(block);
    return Ok;
}

Pool *createPool(uint32_t size)
{
    void *region = std::calloc(1, size ? size : 1);
    if (!region)
        return nullptr;
    Pool *pool = setUpPool(region, size, 4);
    if (!pool)
        std::free(region);
    return pool;
}

void destroyPool(Pool *pool)
{
    if (!pool)
        return;
    Pool *expected = pool;
    currentPool.compare_exchange_strong(expected, nullptr);
    std::free(regionOf(pool));
}

Pool *setUpPool(void *region, uint32_t size, uint8_t alignment)
{
    if (!region || size == 0 || alignment < 1 || alignment > 4 || size < 2u * alignment + sizeof(Pool))
        return nullptr;
    const auto base = reinterpret_cast<uintptr_t>(region);
    // The header's fields are 32-bit, so it sits on a 4-byte boundary whatever the blocks need.
    const uintptr_t header = roundUp(roundUp(base, alignment), alignof(Pool));
    const uintptr_t table = roundUp(header + sizeof(Pool), alignof(Entry));
    if (table > base + size)
        return nullptr;
    auto *pool = reinterpret_cast<Pool *>(header);
    *pool = Pool{static_cast<uint32_t>(header - base),
                 size,
                 alignment,
                 0,
                 0,
                 static_cast<uint32_t>(table - base),
                 0,
                 static_cast<uint32_t>(base + size - table),
                 0};
    return pool;
}

void *poolAllocate(Pool *pool, uint32_t size)
{
    if (!pool || size == 0 || size >= kFreed)
        return nullptr;
    const uint32_t rounded = static_cast<uint32_t>(roundUp(size, pool->alignment));
    int64_t offset = findRoom(pool, rounded);
    if (offset < 0 && pool->freedCount) {
        compact(pool);
        offset = findRoom(pool, rounded);
    }
    if (offset < 0)
        return nullptr;
    const auto at = static_cast<uint32_t>(offset);
    Entry *table = tableOf(pool);
    // Freed entries whose space the block takes are dropped, so offsets stay unique.
    for (uint32_t i = pool->entryCount; i-- > 0;) {
        const Entry &e = table[i];
        if (isFreed(e) && e.offset < at + rounded && at < e.offset + sizeOf(e)) {
            removeEntry(pool, i);
            --pool->freedCount;
        }
    }
    uint32_t index = 0;
    while (index < pool->entryCount && table[index].offset > at)
        ++index;
    std::memmove(table + index + 1, table + index, (pool->entryCount - index) * sizeof(Entry));
    table[index] = Entry{at, rounded};
    ++pool->entryCount;
    pool->freeBytes -= rounded + static_cast<uint32_t>(sizeof(Entry));
    uint8_t *block = regionOf(pool) + at;
    std::memset(block, 0, rounded);
    return block;
}

int32_t poolFree(Pool *pool, void *block)
{
    if (!pool || !block || !contains(pool, block))
        return Invalid;
    const auto offset = static_cast<uint32_t>(static_cast<uint8_t *>(block) - regionOf(pool));
    Entry *table = tableOf(pool);
    // Ordered by offset, highest first.
    uint32_t low = 0, high = pool->entryCount;
    while (low < high) {
        const uint32_t mid = low + (high - low) / 2;
        if (table[mid].offset > offset)
            low = mid + 1;
        else
            high = mid;
    }
    if (low == pool->entryCount || table[low].offset != offset || isFreed(table[low]))
        return Invalid;  // not a block of this pool, or freed already
    pool->freeBytes += sizeOf(table[low]);
    table[low].size |= kFreed;
    ++pool->freedCount;
    while (pool->entryCount && isFreed(table[pool->entryCount - 1])) {
        removeEntry(pool, pool->entryCount - 1);
        --pool->freedCount;
    }
    if (pool->freedCount > kCompactAfter)
        compact(pool);
    return Ok;
}

void poolReset(Pool *pool)
{
    if (!pool)
        return;
    uint8_t *region = regionOf(pool);
    pool->entryCount = 0;
    pool->freedCount = 0;
    pool->freeBytes = pool->regionSize - pool->tableOffset;
    std::memset(region + pool->tableOffset, 0xAA, pool->regionSize - pool->tableOffset);
}

uint32_t poolFreeSpace(const Pool *pool) { return pool ? pool->freeBytes : 0; }

void fill(void *dst, int value, size_t count)
{
    if (dst)
        std::memset(dst, value, count);
}

void copyMemory(void *dst, const void *src, size_t count)
{
    if (dst && src)
        std::memmove(dst, src, count);
}

}  // namespace tvsu
