/*
 * Provides the text class, its read-only iterator and the exceptions for malformed text and for
 * positions out of range. The byte string is the whole state; the UTF-16 member only backs the
 * pointer that wideBuffer hands out. An index is turned into a byte offset by a walk from the
 * front, so going through a long text is much cheaper with iterators than with at. Iterators point
 * straight into the byte string, and a change to the text can leave them dangling.
 */
#pragma once
// Text held as UTF-8 bytes whose positions and lengths count code points, so callers never
// split a character. A UTF-16 form is made on request. Bytes are taken as they come; ill-formed
// UTF-8 is reported by the first operation that reads code points, with the exceptions below;
// searches never throw: they read only as far as the text is well-formed.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <iosfwd>
#include <string>

namespace utf8 {

// Common base, so that a caller can catch every text error below with one handler.
class exception : public std::exception {};

// Thrown for a surrogate or a value above U+10FFFF, whether it was spelled in the bytes or passed
// in to be encoded.
class invalid_code_point : public exception {
public:
    explicit invalid_code_point(uint32_t codePoint) : codePoint_(codePoint) {}
    const char *what() const noexcept override { return "Invalid code point"; }
    uint32_t code_point() const { return codePoint_; }

private:
    uint32_t codePoint_;
};

// Carries one byte: the lead when that is wrong or starts an overlong form, or the byte found
// where a continuation byte was due.
class invalid_utf8 : public exception {
public:
    explicit invalid_utf8(uint8_t octet) : octet_(octet) {}
    const char *what() const noexcept override { return "Invalid UTF-8"; }
    uint8_t utf8_octet() const { return octet_; }

private:
    uint8_t octet_;
};

// Carries the unit at which the conversion from UTF-16 stopped.
class invalid_utf16 : public exception {
public:
    explicit invalid_utf16(uint16_t word) : word_(word) {}
    const char *what() const noexcept override { return "Invalid UTF-16"; }
    uint16_t utf16_word() const { return word_; }

private:
    uint16_t word_;
};

// Thrown when the text ends inside a character, and also when an index or iterator would leave the
// text at either end.
class not_enough_room : public exception {
public:
    const char *what() const noexcept override { return "Not enough space"; }
};

}  // namespace utf8

class Utf8String {
public:
    using size_type = std::string::size_type;
    // Returned by the searches for "not found" and, as a count, taken to mean "up to the end".
    static constexpr size_type npos = std::string::npos;

    // Steps code point by code point over a byte range, validating each step; reading a code
    // point or stepping before the start or past the end throws.
    class iterator {
    public:
        // Has an empty range, so reading or stepping throws; it can be compared and assigned.
        iterator() = default;
        iterator(const char *position, const char *rangeStart, const char *rangeEnd)
            : position_(position), start_(rangeStart), end_(rangeEnd)
        {
        }
        char32_t operator*() const;
        iterator &operator++();
        iterator operator++(int);
        iterator &operator--();
        iterator operator--(int);
        // Only the position counts, not the range, so compare iterators of the same text.
        bool operator==(const iterator &other) const { return position_ == other.position_; }
        bool operator!=(const iterator &other) const { return position_ != other.position_; }
        const char *base() const { return position_; }

    private:
        // The pointers do not own the bytes. start_ stops a step back, and end_ keeps decoding
        // from reading past the text.
        const char *position_ = nullptr;
        const char *start_ = nullptr;
        const char *end_ = nullptr;
    };
    using const_iterator = iterator;

    Utf8String() = default;
    // A null pointer gives an empty text.
    Utf8String(const char *text);
    Utf8String(const std::string &text);
    Utf8String(const std::string &text, size_type byteOffset);
    // Repeats a byte, not a character; the overload for char32_t encodes its value first.
    Utf8String(size_type count, char c);
    Utf8String(const char16_t *text);
    Utf8String(const std::u16string &text);
    Utf8String(size_type count, char32_t codePoint);
    Utf8String(const char *first, const char *last);
    Utf8String(iterator first, iterator last);
    // The UTF-16 buffer is not copied, because wideBuffer builds it anew on each call.
    Utf8String(const Utf8String &other) : bytes_(other.bytes_) {}
    Utf8String(Utf8String &&other) noexcept : bytes_(std::move(other.bytes_)) {}
    Utf8String &operator=(const Utf8String &other);
    Utf8String &operator=(Utf8String &&other) noexcept;

    // The pointer is good until the text changes. A NUL inside the text ends it early for C
    // functions, while str() gives all bytes.
    const char *c_str() const { return bytes_.c_str(); }
    const std::string &str() const { return bytes_; }
    bool empty() const { return bytes_.empty(); }
    // Counts code points by decoding them all, so it throws for ill-formed bytes; empty() looks at
    // no character and does not.
    size_type length() const;
    static size_type codePointCount(const char *text);

    // Both forms give the same read-only iterator: it returns code points by value, and changes go
    // through the methods of the text.
    iterator begin() { return makeIterator(0); }
    iterator end() { return makeIterator(bytes_.size()); }
    const_iterator begin() const { return makeIterator(0); }
    const_iterator end() const { return makeIterator(bytes_.size()); }
    char32_t at(size_type index) const;

    // Valid until the next request or change.
    const char16_t *wideBuffer();
    std::u16string toUtf16() const;

    // start and the result are code-point indexes.
    size_type find(char32_t codePoint, size_type start = 0) const;
    size_type find(char c, size_type start = 0) const;
    size_type find(const Utf8String &needle, size_type start = 0) const;
    size_type find(const char *needle, size_type start = 0) const;
    size_type find(const char *first, const char *last, size_type start) const;
    // count npos takes the rest of the text.
    Utf8String substr(size_type index, size_type count = npos) const;

    Utf8String &append(const Utf8String &text);
    // This overload counts in bytes, unlike the index and count parameters of insert, erase and
    // replace.
    Utf8String &append(const std::string &text, size_type byteOffset, size_type byteCount);
    Utf8String &append(const char *text);
    Utf8String &append(char c);
    Utf8String &append(size_type count, char c);
    Utf8String &assign(const char *text);

    // Index and count are code points and throw when they reach beyond the text, apart from a
    // count of npos.
    Utf8String &insert(size_type index, const Utf8String &text);
    Utf8String &insert(size_type index, const Utf8String &text, size_type subIndex, size_type subCount);
    Utf8String &insert(size_type index, const char *text);
    Utf8String &insert(size_type index, const char *text, size_type byteCount);
    Utf8String &insert(size_type index, size_type count, char c);
    Utf8String &insert(size_type index, size_type count, char32_t codePoint);
    // Returns an iterator to the first inserted character; iterators taken earlier must not be
    // used again.
    iterator insert(iterator position, char32_t codePoint);
    iterator insert(iterator position, size_type count, char32_t codePoint);

    Utf8String &erase(size_type index, size_type count = npos);
    // Returns an iterator to the character behind the erased range, ready to go on with.
    iterator erase(iterator first, iterator last);
    void popBack();

    Utf8String &replace(size_type index, size_type count, const Utf8String &text);
    Utf8String &replace(size_type index, size_type count, const Utf8String &text, size_type subIndex,
                        size_type subCount);
    Utf8String &replace(size_type index, size_type count, const char *first, const char *last);
    Utf8String &replace(size_type index, size_type count, size_type repeat, char c);
    Utf8String &replace(size_type index, size_type count, size_type repeat, char32_t codePoint);
    // The iterators must come from this text in its present state, since they are turned into
    // offsets by subtracting the start of its bytes.
    Utf8String &replace(iterator first, iterator last, const Utf8String &text);
    Utf8String &replace(iterator first, iterator last, const char *textFirst, const char *textLast);
    Utf8String &replace(iterator first, iterator last, size_type repeat, char c);
    Utf8String &replace(iterator first, iterator last, size_type repeat, char32_t codePoint);

    // Compares bytes without normalisation, so "é" as one code point differs from "e" with a
    // combining accent.
    bool operator==(const Utf8String &other) const { return bytes_ == other.bytes_; }
    bool operator!=(const Utf8String &other) const { return bytes_ != other.bytes_; }
    // For well-formed UTF-8, byte order is the same as code-point order.
    bool operator<(const Utf8String &other) const { return bytes_ < other.bytes_; }

    friend std::istream &operator>>(std::istream &in, Utf8String &text);

private:
    iterator makeIterator(size_type byteOffset) const
    {
        return iterator(bytes_.data() + byteOffset, bytes_.data(), bytes_.data() + bytes_.size());
    }
    // Byte offset of the code point at index (the end counts), stepping from byteStart.
    size_type byteOffset(size_type index, size_type byteStart = 0) const;
    // Byte offset after count code points from byteStart; npos means the end.
    size_type byteEnd(size_type byteStart, size_type count) const;
    size_type byteOffsetOf(iterator position) const { return static_cast<size_type>(position.base() - bytes_.data()); }
    // Replaces the bytes from byteFirst up to byteLast; both must lie on character boundaries, in
    // this order. Equal offsets make it a plain insertion.
    Utf8String &replaceBytes(size_type byteFirst, size_type byteLast, const std::string &with);

    std::string bytes_;
    // Filled by wideBuffer on each request and not read elsewhere, so the methods that change
    // bytes_ need not keep it up to date.
    std::u16string wideCache_;
};
