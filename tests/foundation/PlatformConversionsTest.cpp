/*
 * Checks the file search, the text edits, the number texts, the UTF-8 conversions and the library
 * loading of the tvpm functions against literal expected values. The search tests share a fixture
 * that builds a new folder tree for each test, while the conversion tests run from tables whose
 * rows hold the input and the expected outcome. Many helpers exist for both std::string and
 * std::u16string, so several tests send the same case through both forms.
 */
#include "foundation/PlatformConversions.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Opening for writing is enough to create the empty file, and the QFile destructor closes it. A
// failed ASSERT here returns from touch alone, so the calling test goes on with the failure
// recorded.
void touch(const QString &path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

// The order in which a folder lists its entries isn't fixed, so found and expected lists both pass
// through here before they are compared.
std::vector<std::u16string> sorted(std::vector<std::u16string> v)
{
    std::sort(v.begin(), v.end());
    return v;
}

class FindFiles : public ::testing::Test {
protected:
    // The folders must come first, since opening a file for writing doesn't create its parent
    // folder. The names cover mixed case, a second extension after the wanted one, a trailing dot
    // and no extension.
    void SetUp() override
    {
        root_ = dir_.path().toStdU16String();
        QDir d(dir_.path());
        ASSERT_TRUE(d.mkpath("sub/deeper"));
        for (const char *name : {"movie.avi", "MOVIE.Avi", "movie.avi.txt", "clip.mkv", "odd.avi.", "noext",
                                 "sub/inner.AVI", "sub/deeper/last.mkv", "sub/skip.txt"})
            touch(d.filePath(name));
        // A folder with a matching name: the flat search lists it, the recursive search doesn't.
        ASSERT_TRUE(d.mkpath("folder.avi"));
    }
    // Joins with exactly one slash, so the expected paths also show that a root given with a
    // trailing slash doesn't lead to a doubled one.
    std::u16string path(const char *relative) const { return root_ + u"/" + tvpm::widen(relative); }

    // Owns the tree on disk and removes it when the fixture is destroyed, so each test starts with
    // its own.
    QTemporaryDir dir_;
    std::u16string root_;
};

TEST_F(FindFiles, MatchesExtensionsIgnoringCase)
{
    // Only the end of the name counts: "movie.avi.txt" and "odd.avi." stay out.
    EXPECT_EQ(sorted(tvpm::findFiles(root_, u"avi", false)),
              sorted({path("MOVIE.Avi"), path("folder.avi"), path("movie.avi")}));
    // The extension list is split at commas and its own case is ignored too: "AVI" finds both
    // "movie.avi" and "sub/inner.AVI".
    EXPECT_EQ(sorted(tvpm::findFiles(root_ + u"/", u"AVI,mkv", true)),
              sorted({path("MOVIE.Avi"), path("clip.mkv"), path("movie.avi"), path("sub/deeper/last.mkv"),
                      path("sub/inner.AVI")}));
    EXPECT_TRUE(tvpm::findFiles(root_ + u"/missing", u"avi", true).empty());
}

TEST_F(FindFiles, FollowsLinksOnceWithoutLooping)
{
    QDir d(dir_.path());
    ASSERT_TRUE(QFile::link(dir_.path(), d.filePath("sub/deeper/up")));  // a loop back to the top
    ASSERT_TRUE(QFile::link(d.filePath("sub"), d.filePath("again")));    // the same folder twice
    // Without a record of visited folders, last.mkv would turn up under both "sub" and "again",
    // and "up" would lead round without end. Which of the two routes gets reported is left open,
    // so only the number of results is checked.
    const auto found = tvpm::findFiles(root_, u"mkv", true);
    EXPECT_EQ(found.size(), 2u);  // clip.mkv and last.mkv, each once
}

// A name that isn't UTF-8 has no wide form: it is left out (and traced), never given as its folder.
TEST_F(FindFiles, SkipsNamesThatAreNotUtf8)
{
    // The names are built as raw bytes, because a QString could not carry the malformed ones to
    // the file system unchanged.
    const QByteArray root = QFile::encodeName(dir_.path());
    // 0xE9 announces a three-byte sequence but a dot follows, and 0xFF never occurs in UTF-8. Both
    // names end in ".mkv", so they would match if their encoding were not looked at.
    const QByteArray badFile = root + "/bad\xE9.mkv", badFolder = root + "/sub\xFF.mkv";
    ASSERT_EQ(::mkdir(badFolder.constData(), 0700), 0);
    for (const QByteArray &file : {badFile, badFolder + "/inside.mkv"}) {
        const int fd = ::open(file.constData(), O_WRONLY | O_CREAT, 0600);
        ASSERT_GE(fd, 0);
        ::close(fd);
    }
    // Static, because a lambda converts to the plain function pointer that Qt wants only if it
    // captures nothing. The list therefore outlives the test and has to be cleared for a repeated
    // run.
    static QStringList traced;
    traced.clear();
    const QtMessageHandler before =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &text) { traced << text; });
    for (bool recursive : {false, true}) {
        // The checks in this loop are EXPECTs, which don't return, so the previous message handler
        // is put back even after a mismatch.
        const auto found = sorted(tvpm::findFiles(root_, u"mkv", recursive));
        EXPECT_EQ(found, recursive ? sorted({path("clip.mkv"), path("sub/deeper/last.mkv")})
                                   : std::vector<std::u16string>{path("clip.mkv")});
    }
    qInstallMessageHandler(before);
    // Two names times two searches give 4. The file "inside.mkv" adds nothing to the results,
    // although its own name is well formed, because its folder's name is not.
    EXPECT_EQ(traced.filter(QStringLiteral("not UTF-8")).size(), 4);  // both names, in each search
}

TEST(SplitText, DropsEmptyPiecesButTheLast)
{
    std::vector<std::string> pieces;
    tvpm::splitText("a,,b,", ',', pieces);
    // The gap between the two commas is dropped, but the piece after the last comma is kept even
    // though it is empty.
    EXPECT_EQ(pieces, std::vector<std::string>({"a", "b", ""}));
    std::vector<std::u16string> wide;
    tvpm::splitText(u"", u',', wide);
    // Text without a separator is one last piece, so empty input gives one empty string and not an
    // empty list.
    EXPECT_EQ(wide, std::vector<std::u16string>({u""}));
    wide.clear();
    tvpm::splitText(u",x", u',', wide);
    EXPECT_EQ(wide, std::vector<std::u16string>({u"x"}));
}

// The name becomes part of the test's name, so it must be unique in the table and made of letters
// and digits.
struct ReplaceCase {
    const char *name;
    const char *text, *needle, *replacement, *result;
};

class ReplaceAll : public ::testing::TestWithParam<ReplaceCase> {};

// Every case ends, also those that would rewrite for ever if searched again from the start.
TEST_P(ReplaceAll, ReplacesEachOccurrenceOnce)
{
    const ReplaceCase &c = GetParam();
    EXPECT_EQ(tvpm::replaceAll(std::string(c.text), c.needle, c.replacement), c.result);
    EXPECT_EQ(tvpm::replaceAll(tvpm::widen(c.text), tvpm::widen(c.needle), tvpm::widen(c.replacement)),
              tvpm::widen(c.result));
}

// An empty needle leaves the text alone. In "aXa" each "a" becomes "aa" and the search goes on
// behind the replacement, which gives "aaXaa"; searching the replacement again would never end.
INSTANTIATE_TEST_SUITE_P(Cases, ReplaceAll,
                         ::testing::Values(ReplaceCase{"Plain", "a-b-c", "-", "+", "a+b+c"},
                                           ReplaceCase{"EmptyNeedle", "abc", "", "x", "abc"},
                                           ReplaceCase{"ReplacementHoldsNeedle", "aXa", "a", "aa", "aaXaa"},
                                           ReplaceCase{"Longer", "%%x%%", "%%", "%", "%x%"},
                                           ReplaceCase{"Absent", "abc", "z", "y", "abc"},
                                           ReplaceCase{"Removal", "abab", "ab", "", ""}),
                         [](const auto &info) { return info.param.name; });

TEST(TextEdits, TrimCaseAndCharacters)
{
    // Only the ends are trimmed; the dash between "a" and "b" stays.
    EXPECT_EQ(tvpm::trimChar(std::string("--a-b--"), '-'), "a-b");
    EXPECT_EQ(tvpm::trimChar(std::u16string(u"----"), u'-'), u"");
    EXPECT_EQ(tvpm::replaceChar(u"a/b/c", u'/', u'\\'), u"a\\b\\c");
    EXPECT_EQ(tvpm::toLowerText(std::string("MiXeD 1")), "mixed 1");
    // The emoji takes two UTF-16 units, and both must come through the case change untouched.
    EXPECT_EQ(tvpm::toUpperText(std::u16string(u"MiXeD \U0001F600")), u"MIXED \U0001F600");
    EXPECT_EQ(tvpm::findText(std::string("abcabc"), "ca"), 2u);
    EXPECT_EQ(tvpm::findText(std::u16string(u"abc"), u"x"), std::u16string::npos);
    EXPECT_EQ(tvpm::widen("\xC3\xA9t\xC3\xA9"), u"\u00E9t\u00E9");
    EXPECT_EQ(tvpm::narrow(u"\u00E9"), "\xC3\xA9");
    // Only the round trip is checked, so the bytes of the locale form in between are left open.
    EXPECT_EQ(tvpm::localeToWide(tvpm::wideToLocale(u"\u65E5\u672C")), u"\u65E5\u672C");
}

TEST(NumberTexts, FormatAndRead)
{
    // "true" counts in any case of its letters; "yes" is not a truth value here.
    EXPECT_TRUE(tvpm::textToBool(std::string("TRUE")));
    EXPECT_FALSE(tvpm::textToBool(std::string("yes")));
    EXPECT_FALSE(tvpm::textToBool(u"false"));
    EXPECT_EQ(tvpm::boolToWideText(true), u"true");
    EXPECT_EQ(tvpm::unsignedToText(4294967295u), "4294967295");
    EXPECT_EQ(tvpm::intToWideText(-12), u"-12");
    // Leading blanks are skipped and reading stops at the first character that isn't a digit. Text
    // without a number gives 0, which a caller can't tell from a real "0".
    EXPECT_EQ(tvpm::textToInt(std::string("  42abc")), 42);
    EXPECT_EQ(tvpm::textToInt(std::string("abc")), 0);
    EXPECT_EQ(tvpm::textToInt(std::string("99999999999")), 2147483647);  // held, not undefined
    // A minus sign is accepted and wraps round: -1 becomes 2^32 - 1.
    EXPECT_EQ(tvpm::textToUnsigned(u"-1"), 4294967295u);
    EXPECT_EQ(tvpm::doubleToText(1.5), "1.500000");
    // 1e30 has 31 digits before the point, then come the point and six decimals: 31 + 1 + 6 = 38.
    EXPECT_EQ(tvpm::doubleToText(1e30).size(), 38u);  // the whole text
    EXPECT_EQ(tvpm::floatToWideText(0.25f), u"0.250000");
    EXPECT_DOUBLE_EQ(tvpm::textToDouble(u"2.5e3"), 2500.0);
    EXPECT_FLOAT_EQ(tvpm::textToFloat(std::string("x")), 0.0f);
    EXPECT_EQ(tvpm::uint64ToText(18446744073709551615ull), "18446744073709551615");
    EXPECT_EQ(tvpm::int64ToWideText(-9000000000ll), u"-9000000000");
    EXPECT_EQ(tvpm::textToUint64(u"12345678901"), 12345678901ull);
    EXPECT_EQ(tvpm::textToInt64(std::string("-5x")), -5);
    EXPECT_EQ(tvpm::textToInt64(std::string("")), 0);
    EXPECT_EQ(tvpm::osVersionCode(), 0);
}

struct DecodeCase {
    const char *name;
    std::string bytes;
    int32_t result;  // units written or -1
    bool mark;
};

class DecodeUtf8 : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeUtf8, WritesUnitsOrFails)
{
    const DecodeCase &c = GetParam();
    char16_t out[8] = {u'#', u'#', u'#', u'#', u'#', u'#', u'#', u'#'};
    // Starts as the opposite of what is expected, so the check passes only if decodeUtf8 sets the
    // flag itself, on failure as well.
    bool mark = !c.mark;
    EXPECT_EQ(tvpm::decodeUtf8(reinterpret_cast<const uint8_t *>(c.bytes.data()), c.bytes.size(), out, 2, mark),
              c.result);
    EXPECT_EQ(mark, c.mark);
    char16_t copied[2] = {u'#', u'#'};
    if (tvpm::utf8ToUtf16(reinterpret_cast<const uint8_t *>(c.bytes.data()), c.bytes.size(), copied, 2, mark) < 0) {
        EXPECT_EQ(copied[0], u'#');  // nothing copied on failure
    }
}

// The room is two units: "Pair" fills it exactly, while "PairDoesNotFit" needs 1 + 2 = 3. The
// first literal is split because "A" is a hex digit and would otherwise join the \xBF escape.
// "Overlong" spells a slash in two bytes and "EncodedSurrogate" spells U+D800; both are malformed
// UTF-8.
INSTANTIATE_TEST_SUITE_P(Cases, DecodeUtf8,
                         ::testing::Values(DecodeCase{"MarkThenA", "\xEF\xBB\xBF"
                                                                   "A",
                                                      1, true},
                                           DecodeCase{"MarkAlone", "\xEF\xBB\xBF", 0, true},
                                           DecodeCase{"ShortIsNoMark", "\xEF\xBB", -1, false},
                                           DecodeCase{"LoneLead", "\xC3", -1, false},
                                           DecodeCase{"Pair", "\xF0\x9F\x98\x80", 2, false},
                                           DecodeCase{"PairDoesNotFit", "a\xF0\x9F\x98\x80", -1, false},
                                           DecodeCase{"TooMany", "abc", -1, false},
                                           DecodeCase{"Overlong", "\xC0\xAF", -1, false},
                                           DecodeCase{"EncodedSurrogate", "\xED\xA0\x80", -1, false}),
                         [](const auto &info) { return info.param.name; });

TEST(EncodeUtf8, WritesShortestFormsAndRefusesLoneSurrogates)
{
    uint8_t out[8] = {};
    // The surrogate pair of U+1F600: 0x10000 + (0x3D << 10) + 0x200.
    const char16_t pair[] = {0xD83D, 0xDE00};
    ASSERT_EQ(tvpm::encodeUtf8(pair, 2, out, sizeof out, false), 4);
    EXPECT_EQ(std::string(reinterpret_cast<char *>(out), 4), "\xF0\x9F\x98\x80");
    EXPECT_EQ(tvpm::encodeUtf8(pair, 1, out, sizeof out, false), -1);
    // Three bytes for the mark and two for the letter make 5.
    ASSERT_EQ(tvpm::encodeUtf8(u"\u00E9", 1, out, sizeof out, true), 5);
    EXPECT_EQ(std::string(reinterpret_cast<char *>(out), 5), "\xEF\xBB\xBF\xC3\xA9");
    EXPECT_EQ(tvpm::encodeUtf8(u"\u00E9", 1, out, 4, true), -1);  // the mark counts against the room
    EXPECT_EQ(tvpm::wideToUtf8(u"a\u20AC"), "a\xE2\x82\xAC");
    EXPECT_EQ(tvpm::utf8ToWide("\xEF\xBB\xBF\xE2\x82\xAC"), u"\u20AC");
    // Malformed input gives an empty text, the same result as for empty input.
    EXPECT_EQ(tvpm::utf8ToWide("\xFF"), u"");
}

TEST(Latin1ToUtf8, WidensHighBytes)
{
    std::unique_ptr<char[]> out;
    const uint8_t bytes[] = {'a', 0xE9, 0xFF};
    // 'a' stays one byte and the two high bytes take two each, so 1 + 2 + 2 = 5. The NUL that
    // EXPECT_STREQ relies on isn't counted.
    ASSERT_EQ(tvpm::latin1ToUtf8(bytes, 3, out), 5u);
    EXPECT_STREQ(out.get(), "a\xC3\xA9\xC3\xBF");
}

TEST(LibraryWrappers, LoadOnlyByAbsolutePath)
{
    const std::string probe = (testsupport::binDir() + "/libtavo_module_probe_2.so").toStdString();
    void *handle = tvpm::loadLibrary(probe);
    ASSERT_NE(handle, nullptr);
    auto value = reinterpret_cast<int (*)()>(tvpm::procAddress(handle, "tavo_probe_value"));
    ASSERT_NE(value, nullptr);
    // The function lives in the loaded library, so it has to be called before freeLibrary.
    EXPECT_EQ(value(), 2);
    EXPECT_EQ(tvpm::procAddress(handle, "nothing"), nullptr);
    EXPECT_TRUE(tvpm::freeLibrary(handle));
    // The library that was just loaded by its full path is refused when given as a bare name.
    EXPECT_EQ(tvpm::loadLibrary("libtavo_module_probe_2.so"), nullptr);
    EXPECT_EQ(tvpm::loadLibrary("libz.so.1"), nullptr);
    EXPECT_FALSE(tvpm::freeLibrary(nullptr));
}

}  // namespace
