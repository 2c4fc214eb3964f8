/*
 * Tests conversion between code pages and Unicode on top of an ICU library that is loaded at run
 * time. The first tests look up the system library and then build unusable ones, which must report
 * an error instead of crashing. A table of texts is then converted to UTF-8 and UTF-16 and back,
 * followed by failing input and output arrays that are already set. The last test has threads
 * share one instance and releases it while it is still held.
 */
#include "foundation/UCNVLibrary.h"

#include "foundation/Utf8String.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include <algorithm>
#include <thread>
#include <vector>

namespace {

TEST(UCNVLibrary, LoadsTheSystemIcuByAbsolutePath)
{
    std::string suffix;
    const std::string path = tvds::UCNVLibrary::systemLibraryPath(suffix);
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.front(), '/');
    EXPECT_TRUE(QFileInfo(QString::fromStdString(path)).isFile());
    EXPECT_EQ(suffix.front(), '_');
    // The suffix is an underscore and the version: with "_70" the path must contain
    // "libicuuc.so.70".
    EXPECT_NE(path.find("libicuuc.so." + suffix.substr(1)), std::string::npos);
    EXPECT_TRUE(tvds::UCNVLibrary().isLoaded());
    // A null name counts as supported here, although codePageToUtf8 gives an empty string for one.
    EXPECT_TRUE(tvds::isCodePageSupported(nullptr));
}

// A missing library, or one without the entry points, is unusable and says so on every call.
class UCNVLibraryUnusable : public ::testing::TestWithParam<const char *> {};

TEST_P(UCNVLibraryUnusable, ReportsAnInternalError)
{
    std::string suffix;
    // Called only to fill the suffix; the path it returns is not used here.
    tvds::UCNVLibrary::systemLibraryPath(suffix);
    const std::string which = GetParam();
    // "missing" names no file, and "foreign" is a real library without the ICU functions. For
    // "wrong-version" this stays empty and is not used.
    const std::string path = which == "missing" ? "/no/such/libicuuc.so.1"
                             : which == "foreign"
                                 ? (testsupport::binDir() + "/libtavo_module_probe_1.so").toStdString()
                                 : std::string();
    const std::string wrongSuffix = "_0";
    // The wrong-version case pairs the real library with the suffix "_0", so the file is there but
    // its functions are not found under the names asked for.
    tvds::UCNVLibrary library(which == "wrong-version" ? tvds::UCNVLibrary::systemLibraryPath(suffix) : path,
                              which == "wrong-version" ? wrongSuffix : suffix);
    EXPECT_FALSE(library.isLoaded());
    tvds::UCNVLibrary::ErrorCode error = 0;
    EXPECT_EQ(library.open("UTF-8", error), nullptr);
    EXPECT_EQ(error, tvds::UCNVLibrary::InternalProgramError);
    // Cleared so that toUnicode has to set the error itself and can't pass on the one left by
    // open.
    error = 0;
    char16_t out[4];
    char16_t *target = out;
    const char *source = "ab";
    library.toUnicode(nullptr, &target, out + 4, &source, source + 2, error);
    EXPECT_EQ(error, tvds::UCNVLibrary::InternalProgramError);
    // An unmoved target shows that nothing was written.
    EXPECT_EQ(target, out);
}

INSTANTIATE_TEST_SUITE_P(Libraries, UCNVLibraryUnusable, ::testing::Values("missing", "foreign", "wrong-version"),
                         [](const auto &info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "wrong-version" becomes "wrongversion".
                             std::string name = info.param;
                             name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                             return name;
                         });

struct CodePageCase {
    const char *name;
    const char *codePage;
    // A std::string rather than a pointer, so that a case can hold a NUL inside: "a\0b" is built
    // with its length of 3.
    std::string bytes;
    std::string utf8;
};

class CodePageConversion : public ::testing::TestWithParam<CodePageCase> {};

// Takes the bytes to UTF-8 and back, then to UTF-16 and back, so an error in either direction of
// either route shows.
TEST_P(CodePageConversion, ConvertsBothWays)
{
    const CodePageCase &c = GetParam();
    EXPECT_TRUE(tvds::isCodePageSupported(c.codePage));
    EXPECT_EQ(tvds::codePageToUtf8(c.bytes.data(), c.bytes.size(), c.codePage), c.utf8);

    std::unique_ptr<char[]> back;
    size_t count = 0;
    tvds::utf8ToCodePage(c.utf8, back, count, c.codePage);
    ASSERT_TRUE(back);
    EXPECT_EQ(std::string(back.get(), count), c.bytes);
    // The terminator sits just after the counted bytes and is not part of the count.
    EXPECT_EQ(back[count], '\0');

    const std::u16string wide = tvds::codePageToWide(c.bytes.data(), c.bytes.size(), c.codePage);
    EXPECT_EQ(Utf8String(wide).str(), c.utf8);
    // Needs its own empty pointer, because a conversion leaves an array that is already set alone.
    std::unique_ptr<char[]> fromWide;
    tvds::wideToCodePage(wide, fromWide, count, c.codePage);
    ASSERT_TRUE(fromWide);
    EXPECT_EQ(std::string(fromWide.get(), count), c.bytes);
}

// In the last case each of three rounds takes 9 bytes: 3 to switch, 2 for the character, 3 to
// switch back and 1 for the letter. That makes 27 bytes for 6 UTF-16 units, more than the 24 that
// four bytes a unit would give.
INSTANTIATE_TEST_SUITE_P(
    Cases, CodePageConversion,
    ::testing::Values(CodePageCase{"Latin1", "ISO-8859-1", "\xE9t\xE9", "\xC3\xA9t\xC3\xA9"},
                      CodePageCase{"Windows1252Euro", "windows-1252", "\x80 5", "\xE2\x82\xAC 5"},
                      CodePageCase{"ShiftJis", "Shift_JIS", "\x93\xFA\x96\x7B", "\xE6\x97\xA5\xE6\x9C\xAC"},
                      CodePageCase{"EmbeddedNul", "ISO-8859-1", std::string("a\0b", 3), std::string("a\0b", 3)},
                      // Escape sequences around every switch need more than four bytes a unit: the
                      // output grows instead of ending cut short.
                      CodePageCase{"Iso2022Growth", "ISO-2022-JP",
                                   "\x1B$BF|\x1B(Ba\x1B$BF|\x1B(Ba\x1B$BF|\x1B(Ba",
                                   "\xE6\x97\xA5"
                                   "a\xE6\x97\xA5"
                                   "a\xE6\x97\xA5"
                                   "a"}),
    [](const auto &info) { return info.param.name; });

TEST(CodePageConversion, ReportsTheCountWrittenAndATerminator)
{
    std::unique_ptr<char16_t[]> units;
    size_t count = 99;
    // The literal is split because the hex escape would otherwise take the letter a as another
    // digit. Two bytes make the first character and one the second, so 3 bytes give 2 units.
    ASSERT_TRUE(tvds::codePageToUtf16("\x93\xFA" "a", 3, "Shift_JIS", units, count));
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(units[0], u'\u65E5');
    EXPECT_EQ(units[1], u'a');
    EXPECT_EQ(units[2], u'\0');
}

TEST(CodePageConversion, FailuresGiveNothing)
{
    std::unique_ptr<char16_t[]> units;
    size_t count = 7;
    EXPECT_FALSE(tvds::isCodePageSupported("no-such-code-page"));
    EXPECT_FALSE(tvds::codePageToUtf16("ab", 2, "no-such-code-page", units, count));
    EXPECT_FALSE(units);
    // The count is reset on failure, so the 7 from before can't be taken for a length.
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(tvds::codePageToUtf8("ab", 2, "no-such-code-page"), "");
    EXPECT_EQ(tvds::codePageToUtf8(nullptr, 2, "UTF-8"), "");
    EXPECT_EQ(tvds::codePageToUtf8("ab", 0, "UTF-8"), "");
    EXPECT_EQ(tvds::codePageToUtf8("ab", 2, nullptr), "");
    // Ill-formed UTF-8 is refused before the code page sees it.
    std::unique_ptr<char[]> bytes;
    tvds::utf8ToCodePage("a\xC3", bytes, count, "ISO-8859-1");
    EXPECT_FALSE(bytes);
}

TEST(CodePageConversion, AnOutArrayAlreadySetIsLeftAlone)
{
    std::unique_ptr<char[]> out(new char[2]{'x', '\0'});
    char *before = out.get();
    size_t count = 1;
    tvds::utf8ToCodePage("abc", out, count, "ISO-8859-1");
    tvds::wideToCodePage(u"abc", out, count, "ISO-8859-1");
    EXPECT_EQ(out.get(), before);
    EXPECT_EQ(count, 1u);
}

TEST(UCNVLibrary, OneInstanceForEveryThread)
{
    // Drops an instance made by an earlier test, so the threads below compete to create the first
    // one.
    tvds::UCNVLibrary::releaseInstance();
    std::vector<std::shared_ptr<tvds::UCNVLibrary>> seen(8);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&, i] {
            // Each thread writes only its own element of a vector that is not resized, so no lock
            // is needed.
            seen[i] = tvds::UCNVLibrary::instance();
            EXPECT_TRUE(tvds::isCodePageSupported("ISO-8859-1"));
        });
    for (auto &t : threads)
        t.join();
    for (auto &s : seen)
        EXPECT_EQ(s, seen.front());
    // A holder keeps its instance usable after the release; the next use makes a new one.
    tvds::UCNVLibrary::releaseInstance();
    EXPECT_TRUE(seen.front()->isLoaded());
    // The old instance is still held, so its address can't be reused and different pointers do
    // mean different instances.
    EXPECT_NE(tvds::UCNVLibrary::instance(), seen.front());
}

}  // namespace
