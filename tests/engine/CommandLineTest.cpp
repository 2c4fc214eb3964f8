/*
 * Runs command line parsing over a table of argument lists and checks the verdict, the device id
 * and the file list together. One test body serves every row, and the row's name becomes part of
 * the test's name. Rejected rows expect id 0 and no files, so a failed parse must clear its
 * outputs as well as return false.
 */
#include "engine/CommandLineArguments.h"
#include "foundation/FileNames.h"

#include <gtest/gtest.h>

namespace {

struct ParseCase {
    // Must be unique in the table and made of letters and digits, since googletest builds the test
    // name from it.
    const char *name;
    QStringList arguments;
    bool accepted;
    uint32_t id;
    QStringList files;
};

// googletest finds this overload by argument type and prints the row's name where it would
// otherwise dump the struct's bytes.
void PrintTo(const ParseCase &c, std::ostream *os) { *os << c.name; }

class CommandLine : public ::testing::TestWithParam<ParseCase> {};

}  // namespace

TEST_P(CommandLine, Parses)
{
    const ParseCase &c = GetParam();
    // No row expects "stale" or 99, so a parse that leaves either output untouched fails the test.
    QStringList files{QStringLiteral("stale")};
    uint32_t id = 99;
    EXPECT_EQ(CommandLineArguments(c.arguments).parse(files, id), c.accepted);
    EXPECT_EQ(id, c.id);
    EXPECT_EQ(files, c.files);
}

// An option takes the next argument whatever it looks like: in {"-id", "-xfer"} the "-xfer" is
// used up as the id's value, so the transfer option is never seen. A bad id is only fatal if no
// good one follows: "abc" then 7 gives 7. A -file value that names no local file still adds an
// empty entry, while a trailing -file without a value adds none. Only URLs are unescaped, so the
// plain path keeps its "%20". QString() equals any empty string, so those rows don't tell null
// from empty.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLine,
    ::testing::Values(
        ParseCase{"Empty", {}, false, 0, {}},
        ParseCase{"CaseInsensitive", {"-XFER", "-Id", "42"}, true, 42, {}},
        ParseCase{"BadId", {"-xfer", "-id", "abc"}, false, 0, {}},
        ParseCase{"LaterIdWins", {"-xfer", "-id", "abc", "-id", "7"}, true, 7, {}},
        ParseCase{"ValidIdReplaced", {"-xfer", "-id", "3", "-id", "8"}, true, 8, {}},
        ParseCase{"IdWithoutValue", {"-xfer", "-id"}, false, 0, {}},
        ParseCase{"OptionConsumedAsValue", {"-id", "-xfer"}, false, 0, {}},
        ParseCase{"NoXfer", {"-id", "5", "-file", "file:///tmp/a.avi"}, false, 0, {}},
        ParseCase{"NegativeId", {"-xfer", "-id", "-5"}, false, 0, {}},
        ParseCase{"FileLastAddsNothing", {"-xfer", "-id", "5", "-file"}, true, 5, {}},
        ParseCase{"FilesInOrder",
                  {"-xfer", "-id", "5", "-file", "file:///C:/a%20b.avi", "-file", "file:///C:/c.mkv"},
                  true,
                  5,
                  {"/C:/a b.avi", "/C:/c.mkv"}},
        ParseCase{"Utf8Path", {"-xfer", "-id", "5", "-file", "file:///tmp/%C3%A9t%C3%A9.avi"}, true, 5,
                  {QString::fromUtf8("/tmp/\xC3\xA9t\xC3\xA9.avi")}},
        ParseCase{"NonLocalUrlAddsEmptyPath", {"-xfer", "-id", "5", "-file", "http://example.invalid/a.avi"},
                  true, 5, {QString()}},
        // A name that isn't UTF-8 keeps its bytes, whether the URL escapes them or the path holds them.
        ParseCase{"Latin1Url", {"-xfer", "-id", "5", "-file", "file:///tmp/caf%E9.mp4"}, true, 5,
                  {FileNames::decode(QByteArray("/tmp/caf\xE9.mp4"))}},
        ParseCase{"Latin1Path", {"-xfer", "-id", "5", "-file", FileNames::decode(QByteArray("/tmp/caf\xE9.mp4"))},
                  true, 5, {FileNames::decode(QByteArray("/tmp/caf\xE9.mp4"))}},
        ParseCase{"PlainAbsolutePath", {"-xfer", "-id", "5", "-file", "/tmp/a b%20c.avi"}, true, 5,
                  {"/tmp/a b%20c.avi"}},
        ParseCase{"LocalHost", {"-xfer", "-id", "5", "-file", "FILE://LocalHost/tmp/x.avi"}, true, 5, {"/tmp/x.avi"}},
        ParseCase{"NoAuthority", {"-xfer", "-id", "5", "-file", "file:/tmp/x.avi"}, true, 5, {"/tmp/x.avi"}},
        ParseCase{"QueryAndFragmentDropped", {"-xfer", "-id", "5", "-file", "file:///tmp/x.avi?a=1#b"}, true, 5,
                  {"/tmp/x.avi"}},
        ParseCase{"EscapedSlashIsNoHost", {"-xfer", "-id", "5", "-file", "file://%2Ftmp/x"}, true, 5, {QString()}},
        ParseCase{"OtherHostRefused", {"-xfer", "-id", "5", "-file", "file://server/share/x.avi"}, true, 5,
                  {QString()}},
        ParseCase{"EscapedNulRefused", {"-xfer", "-id", "5", "-file", "file:///tmp/x.avi%00.txt"}, true, 5,
                  {QString()}},
        ParseCase{"RelativeNamesNoFile", {"-xfer", "-id", "5", "-file", "x.avi"}, true, 5, {QString()}},
        ParseCase{"UnknownIgnored", {"-verbose", "-xfer", "x", "-id", "10001"}, true, 10001, {}}),
    [](const ::testing::TestParamInfo<ParseCase> &info) { return std::string(info.param.name); });
