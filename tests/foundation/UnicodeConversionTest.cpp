/*
 * Fixes the behaviour of the conversions between UTF-8, UTF-16 and UTF-32 at two levels. The
 * whole-text functions convert everything or refuse everything, and they refuse an embedded NUL as
 * well as ill-formed text. The cursor functions move the caller's input and output pointers and
 * return a status that tells a full output, a cut-off input and an illegal input apart. Their
 * strict and lenient modes differ in how they treat lone surrogates.
 */
#include "foundation/UnicodeConversion.h"

#include <gtest/gtest.h>

namespace {
// Takes ints because a list of char would reject values such as 0xC3 as narrowing where char is
// signed.
std::string bytes(std::initializer_list<int> list)
{
    std::string s;
    for (int b : list)
        s += static_cast<char>(b);
    return s;
}
}  // namespace

struct WideCase {
    std::string utf8;
    std::u16string wide;  // empty: refused
};

class ToWide : public ::testing::TestWithParam<WideCase> {};

TEST_P(ToWide, ConvertsOrRefusesTheWholeText)
{
    const WideCase &c = GetParam();
    EXPECT_EQ(tvds::toWide(c.utf8), c.wide);
    std::u16string out = u"kept";
    // Empty text is the one case where an empty result is a success, so it is told apart from a
    // refusal.
    EXPECT_EQ(tvds::tryToWide(c.utf8, out), !c.wide.empty() || c.utf8.empty());
    // An embedded NUL is valid UTF-8 although toWide refuses it, so "a\0b" is valid here with an
    // empty wide text.
    EXPECT_EQ(tvds::isValidUtf8(c.utf8), !c.wide.empty() || c.utf8.empty() || c.utf8.find('\0') != std::string::npos);
}

// The four-byte row gives a surrogate pair: U+1F600 less 0x10000 is 0xF600, whose upper ten bits
// 0x3D make D83D and whose lower ten bits 0x200 make DE00.
INSTANTIATE_TEST_SUITE_P(Table, ToWide,
                         ::testing::Values(WideCase{"", u""}, WideCase{"abc", u"abc"},
                                           WideCase{bytes({0xC3, 0xA9}), u"\u00e9"},
                                           WideCase{bytes({0xF0, 0x9F, 0x98, 0x80}), u"\xD83D\xDE00"},
                                           WideCase{bytes({0xEF, 0xBF, 0xBF}), u"\uFFFF"},
                                           WideCase{"a" + bytes({0xC0, 0x80}), u""},              // overlong
                                           WideCase{bytes({0xE0, 0x80, 0xAF}), u""},              // overlong
                                           WideCase{bytes({0xED, 0xA0, 0x80}), u""},              // surrogate
                                           WideCase{bytes({0xF4, 0x90, 0x80, 0x80}), u""},        // > U+10FFFF
                                           WideCase{bytes({0xFF}), u""}, WideCase{bytes({0x80}), u""},
                                           WideCase{"ok" + bytes({0xE2, 0x82}), u""},             // truncated
                                           WideCase{std::string("a\0b", 3), u""}));               // embedded NUL

TEST(ToUtf8, ConvertsPairsAndRefusesLoneSurrogatesAndNul)
{
    EXPECT_EQ(tvds::toUtf8(std::u16string(u"\xD83D\xDE00")), bytes({0xF0, 0x9F, 0x98, 0x80}));
    EXPECT_EQ(tvds::toUtf8(std::u16string(u"a\u00e9\u20ac")), "a" + bytes({0xC3, 0xA9, 0xE2, 0x82, 0xAC}));
    // In turn: a low surrogate alone, a high one followed by a letter, a high one at the end, and
    // an embedded NUL.
    for (const std::u16string &bad : {std::u16string(1, char16_t(0xDC00)), std::u16string(u"\xD800" u"a"),
                                      std::u16string(u"a\xD800"), std::u16string(u"a\0b", 3)}) {
        std::string out = "kept";
        EXPECT_FALSE(tvds::tryToUtf8(bad, out));
        // A refusal must leave the caller's string as it was, while toUtf8 reports the same
        // refusal as an empty string.
        EXPECT_EQ(out, "kept");
        EXPECT_EQ(tvds::toUtf8(bad), "");
    }
    EXPECT_EQ(tvds::toUtf8(nullptr, 4), "");
}

TEST(UnicodeCore, CursorsStopAtTheCharacterThatDoesNotFit)
{
    const std::string input = bytes({0xF0, 0x9F, 0x98, 0x80});
    const auto *in = reinterpret_cast<const uint8_t *>(input.data());
    const uint8_t *cursor = in;
    char16_t out[1];
    char16_t *o = out;
    // The character needs two units and there is room for one. Both cursors must stay in front of
    // it, so a caller can go on from there with a larger buffer.
    EXPECT_EQ(tvds::utf8ToUtf16(cursor, in + 4, o, out + 1), tvds::OutputFull);
    EXPECT_EQ(cursor, in);
    EXPECT_EQ(o, out);

    const char16_t pair[] = {0xD83D, 0xDE00};
    const char16_t *p = pair;
    // Three bytes, one fewer than the pair needs in UTF-8.
    uint8_t small[3];
    uint8_t *s = small;
    EXPECT_EQ(tvds::utf16ToUtf8(p, pair + 2, s, small + 3), tvds::OutputFull);
    EXPECT_EQ(p, pair);
    p = pair;
    // With the low half outside the range the input is incomplete, not illegal: more input could
    // still complete it.
    EXPECT_EQ(tvds::utf16ToUtf8(p, pair + 1, s, small + 3), tvds::InputIncomplete);  // high surrogate last
}

TEST(UnicodeCore, StrictAndLenientModes)
{
    const char32_t input[] = {0x110000, 0x41};
    const char32_t *in = input;
    char16_t out[4];
    char16_t *o = out;
    // The illegal value is skipped and the letter after it is still converted, so the status
    // reports the error although output was written.
    EXPECT_EQ(tvds::utf32ToUtf16(in, input + 2, o, out + 4, tvds::Strict), tvds::InputIllegal);
    ASSERT_EQ(o - out, 1);
    EXPECT_EQ(out[0], u'A');

    const char16_t lone[] = {0xDC00, 0x42};
    const char16_t *l = lone;
    char32_t wide[2];
    char32_t *w = wide;
    EXPECT_EQ(tvds::utf16ToUtf32(l, lone + 2, w, wide + 2, tvds::Strict), tvds::InputIllegal);
    // The strict call may have moved both cursors, so they go back to the start.
    l = lone, w = wide;
    EXPECT_EQ(tvds::utf16ToUtf32(l, lone + 2, w, wide + 2, tvds::Lenient), tvds::Ok);
    // Lenient mode passes the lone surrogate through with its value unchanged.
    EXPECT_EQ(wide[0], 0xDC00u);

    const char32_t surrogate[] = {0xD800};
    const char32_t *c = surrogate;
    uint8_t u8[4];
    uint8_t *u = u8;
    EXPECT_EQ(tvds::utf32ToUtf8(c, surrogate + 1, u, u8 + 4, tvds::Strict), tvds::InputIllegal);
    c = surrogate;
    EXPECT_EQ(tvds::utf32ToUtf8(c, surrogate + 1, u, u8 + 4, tvds::Lenient), tvds::Ok);
    // The output cursor was not reset after the strict call, so a total of 3 also shows that the
    // strict call wrote nothing.
    EXPECT_EQ(u - u8, 3);
}

TEST(UnicodeCore, LegalityChecks)
{
    const uint8_t ok3[] = {0xE2, 0x82, 0xAC};
    EXPECT_TRUE(tvds::isLegalUtf8Char(ok3, 3));
    // The lead byte E2 calls for three bytes and the range ends after two.
    EXPECT_FALSE(tvds::isLegalUtf8Sequence(ok3, ok3 + 2));
    const uint8_t five[] = {0xF8, 0x88, 0x80, 0x80, 0x80};
    EXPECT_FALSE(tvds::isLegalUtf8Char(five, 5));
    // The count comes from the lead byte alone: FC announces five more bytes although no legal
    // character is that long, and a continuation byte announces none.
    EXPECT_EQ(tvds::utf8TrailingByteCount(0xFC), 5);
    EXPECT_EQ(tvds::utf8TrailingByteCount(0xBF), 0);
}
