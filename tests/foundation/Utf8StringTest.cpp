/*
 * Tests a string that stores UTF-8 bytes but counts lengths and positions in code points. Bytes
 * are accepted unchecked when the string is built, and reading ill-formed ones raises one of the
 * utf8 exceptions; searching is the exception and gives npos instead. UTF-16 input and single code
 * points are checked at once. The tests go from counting, slicing and iterating through conversion
 * and searching to changes and copies, mostly on characters of one to four bytes, where mixing up
 * bytes and code points would show.
 */
#include "foundation/Utf8String.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Split in two because the hex escape would otherwise take the letter a as another digit.
const char kEAcuteA[] = "\xC3\xA9"
                        "a";                         // é a
// The characters take 1, 2, 3, 4 and 1 bytes, so 11 bytes hold 5 code points.
const char kMixed[] = "x\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80y";  // x é € 😀 y

TEST(Utf8String, CountsCodePointsNotBytes)
{
    EXPECT_EQ(Utf8String(kEAcuteA).length(), 2u);
    EXPECT_EQ(Utf8String(kMixed).length(), 5u);
    EXPECT_EQ(Utf8String::codePointCount(kMixed), 5u);
    EXPECT_EQ(Utf8String().length(), 0u);
}

TEST(Utf8String, IndexesAndSubstringsNeverSplitACharacter)
{
    const Utf8String text(kMixed);
    EXPECT_EQ(text.substr(1, 1).str(), "\xC3\xA9");
    // Skips 1 + 2 bytes to reach index 2, then takes 3 + 4 bytes for two characters.
    EXPECT_EQ(text.substr(2, 2).str(), "\xE2\x82\xAC\xF0\x9F\x98\x80");
    EXPECT_EQ(text.substr(3).str(), "\xF0\x9F\x98\x80y");
    EXPECT_EQ(text.at(3), U'\U0001F600');
    EXPECT_EQ(text.at(4), U'y');
    EXPECT_THROW(text.at(5), utf8::not_enough_room);
    // Three code points are left from index 2, so asking for four throws; the count is not cut
    // down as std::string would do.
    EXPECT_THROW(text.substr(2, 4), utf8::not_enough_room);
}

TEST(Utf8String, IteratesBothWaysOverCodePoints)
{
    const Utf8String text(kMixed);
    std::u32string forward;
    for (char32_t c : text)
        forward += c;
    EXPECT_EQ(forward, U"x\u00E9\u20AC\U0001F600y");

    std::u32string backward;
    Utf8String::iterator it = text.end();
    // The end iterator points at no character, so each step moves back before it reads.
    while (it != text.begin())
        backward += *--it;
    EXPECT_EQ(backward, U"y\U0001F600\u20AC\u00E9x");
    // The loop has left the iterator at the beginning, and a step before it must throw rather than
    // read outside the text.
    EXPECT_THROW(--it, utf8::not_enough_room);

    // A range copied out keeps the characters above 127.
    Utf8String::iterator first = text.begin();
    Utf8String::iterator last = first;
    ++first;
    // Four steps from the start put the end at index 4, so the range holds indexes 1 to 3.
    for (int i = 0; i < 4; ++i)
        ++last;
    EXPECT_EQ(Utf8String(first, last).str(), "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
}

TEST(Utf8String, ConvertsToAndFromUtf16)
{
    const std::u16string wide = u"x\u00E9\u20AC\U0001F600y";
    EXPECT_EQ(Utf8String(wide).str(), kMixed);
    EXPECT_EQ(Utf8String(wide.c_str()).str(), kMixed);
    EXPECT_EQ(Utf8String(kMixed).toUtf16(), wide);

    Utf8String text("ab");
    EXPECT_EQ(std::u16string(text.wideBuffer()), u"ab");
    text.append("\xC3\xA9");
    EXPECT_EQ(std::u16string(text.wideBuffer()), u"ab\u00E9");  // refilled after the change

    // The high surrogate is followed by the terminator and not by a low one; in the next array a
    // low surrogate comes first. Both are refused on construction, while ill-formed UTF-8 is
    // refused only when read.
    const char16_t loneHigh[] = {u'a', 0xD800, 0};
    const char16_t loneLow[] = {0xDC00, u'a', 0};
    EXPECT_THROW(Utf8String{loneHigh}, utf8::invalid_utf16);
    EXPECT_THROW(Utf8String{loneLow}, utf8::invalid_utf16);
}

// Each ill-formed input and the exception that reports it, with the Part's texts.
struct BadBytes {
    const char *name;
    std::string bytes;
    const char *what;
};

class Utf8StringIllFormed : public ::testing::TestWithParam<BadBytes> {};

TEST_P(Utf8StringIllFormed, IsReportedByTheFirstRead)
{
    const BadBytes &c = GetParam();
    const Utf8String text(c.bytes);  // taken as it is
    // A try block instead of EXPECT_THROW, because the message of the exception is compared too.
    try {
        text.length();
        FAIL() << "no exception";
    } catch (const utf8::exception &e) {
        EXPECT_STREQ(e.what(), c.what);
    }
    EXPECT_THROW(text.toUtf16(), utf8::exception);
    // A failed read must neither repair nor drop the bytes.
    EXPECT_EQ(text.str(), c.bytes);
}

// The last two cases have the right pattern of lead and continuation bytes but decode to values
// that are not characters: ED A0 80 gives D800, a surrogate, and F4 90 80 80 gives 110000, one
// past the maximum. That is why they report a code point and not the encoding.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8StringIllFormed,
    ::testing::Values(BadBytes{"CutOffLead", "\xC3", "Not enough space"},
                      BadBytes{"CutOffThreeByte", "a\xE2\x82", "Not enough space"},
                      BadBytes{"LoneContinuation", "a\x80", "Invalid UTF-8"},
                      BadBytes{"BrokenSequence", "\xC3"
                                                 "a",
                               "Invalid UTF-8"},
                      BadBytes{"OverlongSlash", "\xC0\xAF", "Invalid UTF-8"},
                      BadBytes{"OverlongThreeByte", "\xE0\x80\xAF", "Invalid UTF-8"},
                      BadBytes{"FiveByteLead", "\xF8\x88\x80\x80\x80", "Invalid UTF-8"},
                      BadBytes{"EncodedSurrogate", "\xED\xA0\x80", "Invalid code point"},
                      BadBytes{"AboveMaximum", "\xF4\x90\x80\x80", "Invalid code point"}),
    [](const auto &info) { return info.param.name; });

TEST(Utf8String, RefusesCodePointsThatAreNotCharacters)
{
    EXPECT_THROW(Utf8String(1, char32_t(0xD800)), utf8::invalid_code_point);
    EXPECT_THROW(Utf8String(1, char32_t(0x110000)), utf8::invalid_code_point);
    EXPECT_EQ(Utf8String(3, U'\u00E9').str(), "\xC3\xA9\xC3\xA9\xC3\xA9");
    // A plain char picks its own overload, apart from the char32_t one above.
    EXPECT_EQ(Utf8String(2, 'z').str(), "zz");
}

TEST(Utf8String, FindsCodePointsAndNeedlesByCodePointIndex)
{
    // The indexes are é 0, t 1, é 2, space 3, é 4, t 5, é 6, which makes a length of 7.
    const Utf8String text("\xC3\xA9t\xC3\xA9 \xC3\xA9t\xC3\xA9");  // été été
    EXPECT_EQ(text.find(U'\u00E9'), 0u);
    EXPECT_EQ(text.find(U'\u00E9', 1), 2u);
    EXPECT_EQ(text.find(U't', 2), 5u);
    EXPECT_EQ(text.find(U'x'), Utf8String::npos);
    EXPECT_EQ(text.find(U'\u00E9', text.length()), Utf8String::npos);
    EXPECT_EQ(text.find(Utf8String("t\xC3\xA9")), 1u);
    EXPECT_EQ(text.find("t\xC3\xA9", 2), 5u);
    EXPECT_EQ(text.find("\xC3\xA9t\xC3\xA9 x"), Utf8String::npos);
    // An empty needle is found where the search starts, but not at the end of the text, where
    // std::string would find it.
    EXPECT_EQ(text.find(Utf8String(), 3), 3u);
    EXPECT_EQ(text.find(Utf8String(), text.length()), Utf8String::npos);
    // A narrow character is widened with its sign, so a lone byte above 127 is no code point.
    EXPECT_EQ(text.find('\xC3'), Utf8String::npos);
    EXPECT_EQ(text.find(' '), 3u);
}

// A search reads no further than it must and never throws: a match before ill-formed bytes is
// found, one that would lie past them is not, and an ill-formed needle matches nothing.
struct SearchCase {
    const char *name;
    std::string text;
    std::string needle;  // one code point searched by value when it is a single character
    Utf8String::size_type found;
};

// GoogleTest finds this function by the argument's type and prints the case's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const SearchCase &c, std::ostream *os) { *os << c.name; }

class Utf8StringSearchIllFormed : public ::testing::TestWithParam<SearchCase> {};

TEST_P(Utf8StringSearchIllFormed, NeverThrows)
{
    const SearchCase &c = GetParam();
    const Utf8String text(c.text);
    Utf8String::size_type at = 0;
    // Each case runs through the overloads for a string and for a C string, and below for a code
    // point, which must all agree.
    ASSERT_NO_THROW(at = text.find(Utf8String(c.needle)));
    EXPECT_EQ(at, c.found);
    ASSERT_NO_THROW(at = text.find(c.needle.c_str()));
    EXPECT_EQ(at, c.found);
    // The one-byte needles in the table are ASCII, so the byte is also the code point.
    if (c.needle.size() == 1) {
        ASSERT_NO_THROW(at = text.find(char32_t(c.needle[0])));
        EXPECT_EQ(at, c.found);
    }
}

// In the first case é is at index 2 and the match ends before FF, so the bad byte does not matter.
// In the fourth the only b lies behind FF and counts as not found.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8StringSearchIllFormed,
    ::testing::Values(SearchCase{"NeedleBeforeBadBytes", "ab\xC3\xA9x\xFF", "\xC3\xA9x", 2},
                      SearchCase{"CodePointBeforeBadBytes", "abc\x80", "b", 1},
                      SearchCase{"CutOffAfterMatch", "xy\xE2\x82", "y", 1},
                      SearchCase{"MatchOnlyPastBadBytes", "a\xFF" "b", "b", Utf8String::npos},
                      SearchCase{"IllFormedNeedle", "abc", "b\xC3", Utf8String::npos}),
    [](const auto &info) { return info.param.name; });

TEST(Utf8String, ChangesWorkOnCodePointPositions)
{
    Utf8String text("\xC3\xA9" "b\xE2\x82\xAC");  // é b €
    text.insert(1, "X");
    EXPECT_EQ(text.str(), "\xC3\xA9Xb\xE2\x82\xAC");
    // The text has four code points here, so position 4 is its end, which is still a valid place
    // to insert.
    text.insert(4, 2, U'\u00FC');
    EXPECT_EQ(text.str(), "\xC3\xA9Xb\xE2\x82\xAC\xC3\xBC\xC3\xBC");
    text.erase(1, 2);
    EXPECT_EQ(text.str(), "\xC3\xA9\xE2\x82\xAC\xC3\xBC\xC3\xBC");
    // Replaces one character of three bytes with two of one byte each.
    text.replace(1, 1, Utf8String("--"));
    EXPECT_EQ(text.str(), "\xC3\xA9--\xC3\xBC\xC3\xBC");
    text.popBack();
    EXPECT_EQ(text.str(), "\xC3\xA9--\xC3\xBC");
    // The last two numbers choose the part of the argument to insert: one code point from index 1,
    // which is "b".
    text.insert(0, Utf8String("abc"), 1, 1);
    EXPECT_EQ(text.str(), "b\xC3\xA9--\xC3\xBC");
    // With a C string the number is a length from its start, so "xy" goes in.
    text.insert(1, "xyz", 2);
    EXPECT_EQ(text.str(), "bxy\xC3\xA9--\xC3\xBC");

    Utf8String::iterator it = text.begin();
    ++it;
    // The result replaces the iterator, because the insertion can move the bytes the old one
    // pointed into.
    it = text.insert(it, U'\u20AC');
    EXPECT_EQ(*it, U'\u20AC');
    Utf8String::iterator last = it;
    ++last;
    ++last;
    // The range covers the new € and the x behind it, so the returned iterator stands on y.
    it = text.erase(it, last);
    EXPECT_EQ(*it, U'y');
    EXPECT_EQ(text.str(), "by\xC3\xA9--\xC3\xBC");

    // A position past the end changes nothing.
    EXPECT_THROW(text.insert(8, "q"), utf8::not_enough_room);
    // The text has six code points, so only four follow index 2 and nine can't be replaced;
    // position 8 above lies past the end.
    EXPECT_THROW(text.replace(2, 9, Utf8String("q")), utf8::not_enough_room);
    EXPECT_EQ(text.str(), "by\xC3\xA9--\xC3\xBC");

    Utf8String single("\xE2\x82\xAC");
    // Must remove all three bytes of the character, or the string would not be empty.
    single.popBack();
    EXPECT_TRUE(single.empty());
    EXPECT_THROW(single.popBack(), utf8::not_enough_room);
}

TEST(Utf8String, CopiesCarryTheBytesAndReadWords)
{
    Utf8String a("\xC3\xA9t\xC3\xA9");
    // Fills the wide buffer before the copy, so a copy that carried it along and did not refill it
    // after the append would fail below.
    a.wideBuffer();
    Utf8String b(a);
    EXPECT_EQ(b, a);
    b.append('!');
    EXPECT_NE(b, a);
    EXPECT_EQ(std::u16string(b.wideBuffer()), u"\u00E9t\u00E9!");
    a = b;
    EXPECT_EQ(a.str(), b.str());

    std::istringstream in("  first second");
    // Starts with text, to show that reading a word replaces it. Leading spaces are skipped and
    // the word ends at the next one.
    Utf8String word("old");
    in >> word;
    EXPECT_EQ(word.str(), "first");
}

}  // namespace
