/*
 * Checks the tvsu functions: bounded string copies and edits, searching, number texts, code point
 * conversion and the memory pool. Functions that write to a buffer take its size in characters
 * including the NUL, and the tests call them with just enough room and with one too few. New
 * strings come from the heap or from the current pool and go back through freeMemory. The pool
 * tests fill a region, punch holes into it and check that blocks stay aligned, apart and reusable.
 */
#include "foundation/StringUtilities.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using tvsu::Invalid;
using tvsu::NullPointer;
using tvsu::Ok;

// Accepts null because several functions return it, so that a failed call shows up as a mismatch
// and not as a crash.
std::u16string wide(const char16_t *s) { return s ? std::u16string(s) : std::u16string(); }

TEST(StringLengths, StopAtTheLimit)
{
    std::u16string text(tvsu::kMaxLength - 1, u'a');
    EXPECT_EQ(tvsu::length(text.c_str()), tvsu::kMaxLength - 1);
    text += u'a';
    // A text that reaches kMaxLength counts as having no valid end, and its length is given as 0,
    // like that of an empty one.
    EXPECT_EQ(tvsu::length(text.c_str()), 0u);
    // There is room for the whole text and its NUL, so the refusal comes from the length limit
    // alone.
    std::vector<char16_t> dst(tvsu::kMaxLength + 1, u'#');
    EXPECT_EQ(tvsu::copyWide(dst.data(), dst.size(), text.c_str()), Invalid);
    EXPECT_EQ(dst[0], u'\0');
    EXPECT_EQ(tvsu::length(static_cast<const char *>(nullptr)), 0u);
}

// Every copy refuses what does not fit and leaves the destination terminated.
TEST(StringCopies, TakeTheDestinationSize)
{
    char16_t small[4];
    // Three characters and the NUL fill the four places exactly.
    EXPECT_EQ(tvsu::copyWide(small, 4, u"abc"), Ok);
    EXPECT_EQ(wide(small), u"abc");
    EXPECT_EQ(tvsu::copyWide(small, 4, u"abcd"), Invalid);
    EXPECT_EQ(wide(small), u"");
    // An empty source counts as an error, not as a copy of nothing.
    EXPECT_EQ(tvsu::copyWide(small, 4, u""), Invalid);
    EXPECT_EQ(tvsu::copyWide(nullptr, 4, u"a"), NullPointer);

    EXPECT_EQ(tvsu::copyWide(small, 4, u"ab"), Ok);
    EXPECT_EQ(tvsu::appendWide(small, 4, u"cd"), Invalid);
    EXPECT_EQ(wide(small), u"ab");  // left as it was
    EXPECT_EQ(tvsu::appendWide(small, 4, u"c"), Ok);
    EXPECT_EQ(wide(small), u"abc");

    // Widening 0xE9 as a signed char would give U+FFE9 instead of U+00E9.
    EXPECT_EQ(tvsu::copyNarrowToWide(small, 4, "a\xE9\xFF"), Ok);
    EXPECT_EQ(wide(small), u"a\u00E9\u00FF");  // each byte as its unsigned value
    // The 7-bit form leaves out bytes above 0x7F and closes the gap.
    EXPECT_EQ(tvsu::copyNarrowToWide7Bit(small, 4, "a\xE9z"), Ok);
    EXPECT_EQ(wide(small), u"az");
    char narrow[4];
    // Only the low byte of each unit is kept: U+0141 becomes 0x41, which is "A".
    EXPECT_EQ(tvsu::copyWideToNarrow(narrow, 4, u"\u0141x"), Ok);
    EXPECT_EQ(std::string(narrow), "Ax");

    char16_t zeroed[4] = {u'#', u'#', u'#', u'#'};
    // Unlike copyWide, this one cuts the text to the room and still reports Ok.
    EXPECT_EQ(tvsu::copyZeroFill(zeroed, 4, u"abcdef"), Ok);
    EXPECT_EQ(wide(zeroed), u"abc");
    EXPECT_EQ(tvsu::copyZeroFill(zeroed, 4, u"a"), Ok);
    EXPECT_EQ(zeroed[1], 0);
    EXPECT_EQ(zeroed[3], 0);

    char16_t replaced[8];
    EXPECT_EQ(tvsu::copyReplacing(replaced, 8, u"a/b/c", u'/', u'_'), Ok);
    EXPECT_EQ(wide(replaced), u"a_b_c");
    // Reports the overflow but keeps what fitted, where copyWide would leave an empty text.
    EXPECT_EQ(tvsu::copyReplacing(replaced, 3, u"a/b/c", u'/', u'_'), Invalid);
    EXPECT_EQ(wide(replaced), u"a_");

    char n3[3] = {'#', '#', '#'};
    // The count allows five characters but the room only two and the NUL; the smaller limit wins
    // without an error.
    EXPECT_EQ(tvsu::copyNarrowN(n3, 3, "abcdef", 5), Ok);
    EXPECT_EQ(std::string(n3), "ab");
    EXPECT_EQ(tvsu::copyNarrowN(n3, 3, nullptr, 5), NullPointer);
}

TEST(StringEdits, NewStringsAndEditsInPlace)
{
    char16_t *joined = nullptr;
    // The new string belongs to the caller and has to go back through freeMemory.
    ASSERT_EQ(tvsu::concatenate(u"ab", u"cd", &joined), Ok);
    EXPECT_EQ(wide(joined), u"abcd");
    EXPECT_EQ(tvsu::freeMemory(joined), Ok);
    EXPECT_EQ(tvsu::concatenate(nullptr, u"cd", &joined), NullPointer);

    char16_t *copy = tvsu::duplicate(u"xyz");
    EXPECT_EQ(wide(copy), u"xyz");
    tvsu::freeMemory(copy);
    // Empty text gives null, so a null result doesn't have to mean that memory ran out.
    EXPECT_EQ(tvsu::duplicate(u""), nullptr);
    char *narrow = tvsu::duplicateToNarrow(u"hi");
    EXPECT_STREQ(narrow, "hi");
    tvsu::freeMemory(narrow);
    char16_t *widened = tvsu::duplicateToWide("hi");
    EXPECT_EQ(wide(widened), u"hi");
    tvsu::freeMemory(widened);

    char16_t *part = tvsu::substring(u"abcdef", 2, 3);
    EXPECT_EQ(wide(part), u"cde");
    tvsu::freeMemory(part);
    // The range must lie wholly within the text: 2 + 2 is beyond its 3 characters, and it isn't
    // shortened to fit.
    EXPECT_EQ(tvsu::substring(u"abc", 2, 2), nullptr);
    EXPECT_EQ(tvsu::substring(u"abc", 4, 0), nullptr);

    // An array and not a pointer to a literal, because the edit writes into it.
    char16_t blanks[] = u"ab  ";
    tvsu::trimTrailingBlanks(blanks);
    EXPECT_EQ(wide(blanks), u"ab");
    char word[] = "abc";
    tvsu::reverse(word);
    EXPECT_STREQ(word, "cba");
    EXPECT_EQ(tvsu::freeMemory(nullptr), Invalid);
}

struct PathCase {
    const char *name;
    const char *path;
    int32_t result;
};

class PathCopy : public ::testing::TestWithParam<PathCase> {};

TEST_P(PathCopy, RefusesDoubledSeparators)
{
    const PathCase &c = GetParam();
    // The "#" must be gone after a refused copy too: the result is then the empty text.
    char out[32] = "#";
    EXPECT_EQ(tvsu::pathCopy(out, sizeof out, c.path), c.result);
    EXPECT_EQ(std::string(out), c.result == Ok ? c.path : "");
    char16_t wideOut[32] = u"#";
    // Widens byte by byte, which is right as long as the paths in the table are ASCII.
    std::u16string widePath(c.path, c.path + std::char_traits<char>::length(c.path));
    EXPECT_EQ(tvsu::pathCopy(wideOut, 32, widePath.c_str()), c.result);
    EXPECT_EQ(wide(wideOut), c.result == Ok ? widePath : u"");
}

// A pair of slashes is allowed only at the very start, and three there are refused. "TooLong" has
// 33 characters and no doubled slash, so it fails on the room of 32 alone.
INSTANTIATE_TEST_SUITE_P(Cases, PathCopy,
                         ::testing::Values(PathCase{"Plain", "/home/a/b", Ok}, PathCase{"Doubled", "a//b", Invalid},
                                           PathCase{"NetworkPair", "//server/share", Ok},
                                           PathCase{"TripleLead", "///x", Invalid},
                                           PathCase{"TooLong", "/a/very/long/path/beyond/the/room", Invalid},
                                           PathCase{"Empty", "", Invalid}),
                         [](const auto &info) { return info.param.name; });

TEST(StringSearch, ComparesAndFinds)
{
    EXPECT_EQ(tvsu::compare(u"a", u"b"), -1);
    EXPECT_EQ(tvsu::compare(u"\uFFFF", u"a"), 1);  // unsigned units
    EXPECT_EQ(tvsu::compare(u"ab", u"ab"), 0);
    // Bytes compare as unsigned: 0x80 is 128 and not -128.
    EXPECT_EQ(tvsu::compareBytes("\x80", "\x01", 1), 1);
    // Null sorts before any text.
    EXPECT_EQ(tvsu::compareBytes(nullptr, "a", 1), -1);
    EXPECT_EQ(tvsu::compareN(u"abcX", u"abcY", 3), 0);
    EXPECT_EQ(tvsu::compareIgnoringCase(u"HeLLo", u"hello"), 0);
    // Gives 1 for equal memory, the reverse of memcmp, where 0 means equal.
    EXPECT_EQ(tvsu::equalMemory("abc", "abd", 2), 1);
    EXPECT_EQ(tvsu::equalMemory("abc", nullptr, 2), 0);
    EXPECT_EQ(tvsu::find(u"abcabc", u"bc", 0), 1);
    // The search starts at index 2, but the result counts from the beginning of the text.
    EXPECT_EQ(tvsu::find(u"abcabc", u"bc", 2), 4);
    EXPECT_EQ(tvsu::find(u"abc", u"x", 0), -1);
    EXPECT_EQ(tvsu::find(u"abc", u"c", 5), -1);
    EXPECT_EQ(tvsu::findLast(u"abcabc", u"ab"), 3);
    // Counts the characters before the first one that is in the set, as strcspn does.
    EXPECT_EQ(tvsu::span(u"abc,def", u",;"), 3u);
}

TEST(NumberText, IntegersAndReals)
{
    char text[8];
    // The count leaves out the NUL, so "-120" gives 4 but needs five places.
    EXPECT_EQ(tvsu::intToText(text, sizeof text, -120), 4u);
    EXPECT_STREQ(text, "-120");
    EXPECT_EQ(tvsu::intToText(text, 4, -120), 0u);  // no room for the NUL
    EXPECT_STREQ(text, "");
    char16_t wideText[24];
    // The smallest value has no positive counterpart in 64 bits, so it can't be formatted by
    // simply negating it. A sign and 19 digits make 20.
    EXPECT_EQ(tvsu::intToWideText(wideText, 24, INT64_MIN), 20u);
    EXPECT_EQ(wide(wideText), u"-9223372036854775808");
    EXPECT_EQ(tvsu::intToWideText(wideText, 3, 123), 0u);
    EXPECT_EQ(tvsu::realToText(text, sizeof text, 0.5), 3u);
    EXPECT_STREQ(text, "0.5");
    EXPECT_EQ(tvsu::realToWideText(wideText, 24, 1e20), 5u);
    EXPECT_EQ(wide(wideText), u"1e+20");

    int32_t i32 = 7;
    // A number that is too large is held at the limit and still reported as Ok, so the result code
    // doesn't reveal the overflow.
    EXPECT_EQ(tvsu::textToInt32("99999999999", i32), Ok);
    EXPECT_EQ(i32, INT32_MAX);
    uint32_t u32 = 0;
    EXPECT_EQ(tvsu::textToUint32("42x", u32), Ok);
    EXPECT_EQ(u32, 42u);
    int64_t i64 = 0;
    EXPECT_EQ(tvsu::textToInt64(u"-77", i64), Ok);
    EXPECT_EQ(i64, -77);
    // The cast picks the narrow overload; a bare nullptr would fit the wide one as well.
    EXPECT_EQ(tvsu::textToInt64(static_cast<const char *>(nullptr), i64), NullPointer);
    uint64_t u64 = 0;
    EXPECT_EQ(tvsu::textToUint64("18446744073709551615", u64), Ok);
    EXPECT_EQ(u64, UINT64_MAX);
    double real = 0;
    EXPECT_EQ(tvsu::textToReal("2.5", real), Ok);
    EXPECT_DOUBLE_EQ(real, 2.5);

    char16_t formatted[16];
    // The narrow argument is read as UTF-8: its two bytes become one unit.
    EXPECT_EQ(tvsu::formatWide(formatted, 16, "%s-%d", "\xC3\xA9", 5), Ok);
    EXPECT_EQ(wide(formatted), u"\u00E9-5");
    EXPECT_EQ(tvsu::formatWide(formatted, 3, "%d", 12345), Invalid);
    EXPECT_EQ(wide(formatted), u"");
}

struct HexCase {
    const char *text;
    int32_t result;
    uint64_t value;
};

class HexParse : public ::testing::TestWithParam<HexCase> {};

// An error is told apart from every value, all 64 bits of which are possible.
TEST_P(HexParse, ReportsErrorsApartFromValues)
{
    // A value no row expects, so it can be seen that an error leaves the output untouched.
    uint64_t value = 12345;
    EXPECT_EQ(tvsu::hexToUint64(GetParam().text, value), GetParam().result);
    EXPECT_EQ(value, GetParam().result == Ok ? GetParam().value : 12345u);
}

// Sixteen digits of F fill all 64 bits. A one followed by sixteen zeros is 2^64, one more than
// fits. A bare "0x" has no digits and is refused.
INSTANTIATE_TEST_SUITE_P(Cases, HexParse,
                         ::testing::Values(HexCase{"ff", Ok, 255}, HexCase{"0x10", Ok, 16}, HexCase{"0X1F", Ok, 31},
                                           HexCase{"FFFFFFFFFFFFFFFF", Ok, UINT64_MAX}, HexCase{"1g", Invalid, 0},
                                           HexCase{"10000000000000000", Invalid, 0}, HexCase{"0x", Invalid, 0},
                                           HexCase{"", Invalid, 0}, HexCase{nullptr, Invalid, 0}));

TEST(CodePointSteps, NeverReadPastTheEnd)
{
    // Exact-size buffers without a NUL: a read past the end would be caught by the sanitizer.
    auto lead = std::make_unique<char[]>(1);
    lead[0] = '\xC3';
    int32_t c = -7;
    // 0xC3 announces two bytes but the length says one. Failure is 0 for UTF-8 input, where
    // decodeUtf16Char below returns -1.
    EXPECT_EQ(tvsu::decodeUtf8Char(lead.get(), 1, c), 0);
    auto euro = std::make_unique<char[]>(3);
    std::memcpy(euro.get(), "\xE2\x82\xAC", 3);
    EXPECT_EQ(tvsu::decodeUtf8Char(euro.get(), 3, c), 3);
    // 0xE2, 0x82 and 0xAC carry the bits 0x2, 0x02 and 0x2C: 0x2000 + 0x80 + 0x2C = 0x20AC.
    EXPECT_EQ(c, 0x20AC);
    EXPECT_EQ(tvsu::decodeUtf8Char("\xC0\xAF", 2, c), 0);  // overlong

    auto high = std::make_unique<char16_t[]>(1);
    high[0] = 0xD83D;
    EXPECT_EQ(tvsu::decodeUtf16Char(high.get(), 1, c), -1);
    const char16_t pair[] = {0xD83D, 0xDE00};
    EXPECT_EQ(tvsu::decodeUtf16Char(pair, 2, c), 2);
    EXPECT_EQ(c, 0x1F600);
    // A low surrogate without the high one before it is refused as well.
    EXPECT_EQ(tvsu::decodeUtf16Char(pair + 1, 1, c), -1);

    char16_t units[2];
    EXPECT_EQ(tvsu::encodeUtf16(0x1F600, units), 2);
    // One past the last code point, U+10FFFF.
    EXPECT_EQ(tvsu::encodeUtf16(0x110000, units), -1);
    char bytes[4];
    EXPECT_EQ(tvsu::encodeUtf8(0x20AC, bytes), 3);
    EXPECT_EQ(tvsu::encodeUtf8(0xD800, bytes), -1);
    EXPECT_EQ(tvsu::utf8CodePointCount("a\xE2\x82\xAC\xF0\x9F\x98\x80"), 3);
    EXPECT_EQ(tvsu::utf8CodePointCount("a\xC3"), -1);
    EXPECT_EQ(tvsu::utf16CodePointCount(u"a\U0001F600"), 2);

    char out[5];
    // The 5 includes the NUL: one byte for "a", three for the euro sign and the terminator.
    EXPECT_EQ(tvsu::utf16ToUtf8(out, sizeof out, u"a\u20AC"), 5);
    EXPECT_STREQ(out, "a\xE2\x82\xAC");
    EXPECT_EQ(tvsu::utf16ToUtf8(out, 4, u"a\u20AC"), -1);
    char16_t back[3];
    // This direction doesn't count the NUL: two units are reported, though three places are
    // needed.
    EXPECT_EQ(tvsu::utf8ToUtf16(back, 3, "a\xE2\x82\xAC"), 2);
    EXPECT_EQ(tvsu::utf8ToUtf16(back, 2, "a\xE2\x82\xAC"), -1);
}

TEST(MemoryPool, SetUpNeedsRoomForTheHeader)
{
    alignas(8) uint8_t region[64];
    EXPECT_EQ(tvsu::setUpPool(region, 35, 4), nullptr);
    // 36 bytes are the least that works with alignment 4.
    EXPECT_NE(tvsu::setUpPool(region, 36, 4), nullptr);
    EXPECT_EQ(tvsu::setUpPool(region, 64, 0), nullptr);
    // Alignments from 1 to 4 are accepted; 0 and 5 are refused.
    EXPECT_EQ(tvsu::setUpPool(region, 64, 5), nullptr);
    EXPECT_EQ(tvsu::setUpPool(nullptr, 64, 4), nullptr);
}

class MemoryPoolBlocks : public ::testing::TestWithParam<uint8_t> {
protected:
    void SetUp() override
    {
        // The spare bytes make room for the shifted start: the pool covers bytes 1 to 4096 of the
        // 4099.
        region_.assign(4096 + 3, 0);
        // An odd start, so every alignment has to be worked out from the address.
        pool_ = tvsu::setUpPool(region_.data() + 1, 4096, GetParam());
        ASSERT_NE(pool_, nullptr);
    }
    std::vector<uint8_t> region_;
    // Lies inside region_, so it needs no release of its own and is valid only while the vector
    // keeps its storage.
    tvsu::Pool *pool_ = nullptr;
};

TEST_P(MemoryPoolBlocks, AlignedZeroFilledBlocksThatNeverOverlap)
{
    const uint8_t alignment = GetParam();
    const uint32_t initial = tvsu::poolFreeSpace(pool_);
    std::vector<std::pair<uint8_t *, size_t>> blocks;
    for (uint32_t size : {1u, 7u, 16u, 33u, 5u, 64u}) {
        auto *b = static_cast<uint8_t *>(tvsu::poolAllocate(pool_, size));
        ASSERT_NE(b, nullptr);
        // Holds for alignment 3 too, where the address must be a multiple of 3 and masking bits
        // would not do.
        EXPECT_EQ(reinterpret_cast<uintptr_t>(b) % alignment, 0u);
        for (uint32_t i = 0; i < size; ++i)
            EXPECT_EQ(b[i], 0);
        // Dirties the block, so that the zero check after its reuse means something.
        std::memset(b, 0x5C, size);
        blocks.emplace_back(b, size);
    }
    // Compares every pair: one block must end before the other begins, whichever lies lower.
    for (size_t i = 0; i < blocks.size(); ++i)
        for (size_t k = i + 1; k < blocks.size(); ++k)
            EXPECT_TRUE(blocks[i].first + blocks[i].second <= blocks[k].first ||
                        blocks[k].first + blocks[k].second <= blocks[i].first);
    EXPECT_LT(tvsu::poolFreeSpace(pool_), initial);

    // A freed block's space is used again, zero-filled; a second free is refused.
    EXPECT_EQ(tvsu::poolFree(pool_, blocks[2].first), Ok);
    EXPECT_EQ(tvsu::poolFree(pool_, blocks[2].first), Invalid);
    auto *again = static_cast<uint8_t *>(tvsu::poolAllocate(pool_, 16));
    // The request matches the size of the hole left by blocks[2], so the same address comes back.
    EXPECT_EQ(again, blocks[2].first);
    EXPECT_EQ(again[0], 0);
    EXPECT_EQ(tvsu::poolFree(pool_, blocks[0].first + 1), Invalid);  // not a block start

    for (auto &b : blocks) {
        // blocks[2] is the same address as again, which is freed separately below; freeing it here
        // too would make that call fail.
        if (b.first != blocks[2].first) {
            EXPECT_EQ(tvsu::poolFree(pool_, b.first), Ok);
        }
    }
    EXPECT_EQ(tvsu::poolFree(pool_, again), Ok);
    // Once every block is back, the free space is the same as at the start, so nothing is lost to
    // bookkeeping or splitting.
    EXPECT_EQ(tvsu::poolFreeSpace(pool_), initial);
}

INSTANTIATE_TEST_SUITE_P(Alignments, MemoryPoolBlocks, ::testing::Values(1, 2, 3, 4));

// The block table grows upwards towards the blocks: small blocks in a gap high up must not let it
// run into the lowest block.
TEST(MemoryPool, TableNeverGrowsIntoALiveBlock)
{
    alignas(8) uint8_t region[256];
    tvsu::Pool *pool = tvsu::setUpPool(region, sizeof(region), 4);
    ASSERT_NE(pool, nullptr);
    std::vector<std::pair<uint8_t *, uint32_t>> live;
    while (auto *b = static_cast<uint8_t *>(tvsu::poolAllocate(pool, 16)))
        live.emplace_back(b, 16);
    // Makes sure that the block freed next has live neighbours on both sides.
    ASSERT_GE(live.size(), 5u);
    const auto middle = live.begin() + static_cast<std::ptrdiff_t>(live.size() / 2);
    EXPECT_EQ(tvsu::poolFree(pool, middle->first), Ok);
    live.erase(middle);
    // Every live block gets a known pattern, so a table entry written over one of them shows up
    // later.
    for (auto &[block, size] : live)
        std::memset(block, 0x5A, size);

    int small = 0;
    // The freed 16 bytes are handed out in small pieces. Each new block needs its own table entry,
    // so the table grows although the blocks all lie in the gap.
    while (auto *b = static_cast<uint8_t *>(tvsu::poolAllocate(pool, 4))) {
        std::memset(b, 0x3C, 4);
        live.emplace_back(b, 4);
        ++small;
    }
    EXPECT_GE(small, 1);
    EXPECT_EQ(tvsu::poolAllocate(pool, 16), nullptr);  // full: refused, nothing overwritten
    // The size tells which pattern a block must still hold: 0x5A for the 16-byte blocks and 0x3C
    // for the small ones.
    for (const auto &[block, size] : live)
        for (uint32_t i = 0; i < size; ++i)
            ASSERT_EQ(block[i], size == 16 ? 0x5A : 0x3C) << "block at offset " << (block - region) << ", byte " << i;
    for (const auto &[block, size] : live)
        EXPECT_EQ(tvsu::poolFree(pool, block), Ok);
}

TEST(MemoryPool, RunsFullThenServesAgainAfterFrees)
{
    tvsu::Pool *pool = tvsu::createPool(1 << 16);
    ASSERT_NE(pool, nullptr);
    std::vector<void *> blocks;
    while (void *b = tvsu::poolAllocate(pool, 24))
        blocks.push_back(b);
    EXPECT_GT(blocks.size(), 1000u);
    // What is left is less than one more 24-byte block and 8 bytes beside it.
    EXPECT_LT(tvsu::poolFreeSpace(pool), 24u + 8u);
    // Free every other block: the holes take new blocks of their size.
    for (size_t i = 0; i < blocks.size(); i += 2)
        EXPECT_EQ(tvsu::poolFree(pool, blocks[i]), Ok);
    std::set<void *> holes;
    for (size_t i = 0; i < blocks.size(); i += 2)
        holes.insert(blocks[i]);
    size_t reused = 0;
    while (void *b = tvsu::poolAllocate(pool, 24)) {
        // The pool was full before the frees, so any new block has to lie in one of the holes.
        EXPECT_TRUE(holes.count(b)) << "a block outside the freed space";
        ++reused;
    }
    // Nearly all holes must be used again; the bound leaves a little slack below half of the
    // blocks.
    EXPECT_GE(reused, blocks.size() / 2 - 1);
    tvsu::poolReset(pool);
    // Half of the pool in one piece is available only if the reset dropped all the small blocks.
    // The pointers kept in blocks are no longer valid from here on.
    EXPECT_NE(tvsu::poolAllocate(pool, 1 << 15), nullptr);
    tvsu::destroyPool(pool);
}

TEST(MemoryPool, CurrentPoolServesTheNewStrings)
{
    tvsu::Pool *pool = tvsu::createPool(4096);
    ASSERT_NE(pool, nullptr);
    char16_t *before = tvsu::duplicate(u"heap");  // from the heap
    // The current pool is shared state that duplicate and freeMemory consult, so it has to be
    // unset before the pool is destroyed.
    tvsu::setCurrentPool(pool);
    const uint32_t free = tvsu::poolFreeSpace(pool);
    char16_t *inPool = tvsu::duplicate(u"pooled");
    EXPECT_EQ(wide(inPool), u"pooled");
    EXPECT_LT(tvsu::poolFreeSpace(pool), free);
    EXPECT_EQ(tvsu::freeMemory(inPool), Ok);
    // freeMemory found that the string lies in the pool and gave its space back there.
    EXPECT_EQ(tvsu::poolFreeSpace(pool), free);
    EXPECT_EQ(tvsu::freeMemory(before), Ok);  // outside the pool: back to the heap
    tvsu::setCurrentPool(nullptr);
    tvsu::destroyPool(pool);
}

}  // namespace
