/*
 * Checks how Uri splits a text into scheme, host, port, path, extension and query, and how it
 * prints the parts again. A table covers the parsing, including odd input. Local paths are then
 * turned into file URIs and back, which has to be exact even for delimiters and ill-formed bytes.
 * The rest covers the setters, comparison, emptiness and the exceptions for ill-formed text.
 */
#include "foundation/Uri.h"

#include <gtest/gtest.h>

namespace {

struct ParseCase {
    const char *name;
    const char *text;
    const char *scheme, *host, *path, *extension, *query;
    // -1 stands for no port, which is not the same as port text that is no number and gives 0.
    int32_t portValue;
    const char *printed = nullptr;  // toString, when it isn't the text
};

class UriParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(UriParse, SplitsTheText)
{
    const ParseCase &c = GetParam();
    const Uri uri{Utf8String(c.text)};
    EXPECT_EQ(uri.scheme().str(), c.scheme);
    EXPECT_EQ(uri.host().str(), c.host);
    EXPECT_EQ(uri.path().str(), c.path);
    EXPECT_EQ(uri.extension().str(), c.extension);
    EXPECT_EQ(uri.query().str(), c.query);
    EXPECT_EQ(uri.port(), c.portValue);
    EXPECT_EQ(uri.toString().str(), c.printed ? c.printed : c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UriParse,
    ::testing::Values(
        ParseCase{"Full", "res://example:8080/dir/file.txt?x=1", "res", "example", "/dir/file.txt", "txt",
                  "x=1", 8080},
        ParseCase{"WindowsFile", "file://C:\\Tools\\lib.dll", "file", "", "C:\\Tools\\lib.dll", "dll", "", -1},
        ParseCase{"UpperCaseFileIsNoFile", "FILE://C:/x", "FILE", "C", "/x", "", "", -1, "FILE://C/x"},
        ParseCase{"NoScheme", "example/dir", "", "example", "/dir", "", "", -1},
        ParseCase{"ColonWithoutSlashes", "a:b", "", "a", "", "", "", 0},
        ParseCase{"QueryHoldsSlash", "res://host?a=/b", "res", "host", "", "", "a=/b", -1},
        ParseCase{"SchemeAfterQuestionMark", "x?y://z", "", "x", "", "", "y://z", -1},
        ParseCase{"DoubleExtension", "http://h/archive.tar.gz", "http", "h", "/archive.tar.gz", "gz", "", -1},
        ParseCase{"DotOnlyInFolder", "http://h/v1.2/readme", "http", "h", "/v1.2/readme", "", "", -1},
        ParseCase{"HugePort", "http://h:99999999999/", "http", "h", "/", "", "", 2147483647},
        ParseCase{"NonAscii", "http://\xC3\xA9t\xC3\xA9/\xE2\x82\xAC.txt", "http", "\xC3\xA9t\xC3\xA9",
                  "/\xE2\x82\xAC.txt", "txt", "", -1}),
    [](const auto &info) { return info.param.name; });

TEST(Uri, LocalPathOnlyForTheFileScheme)
{
    EXPECT_EQ(Uri(Utf8String("file://C:\\Tools\\lib.dll")).localPath().str(), "C:\\Tools\\lib.dll");
    EXPECT_EQ(Uri(Utf8String("FILE://C:/x")).localPath().str(), "");
    EXPECT_EQ(Uri(Utf8String("http://h/x")).localPath().str(), "");
}

// Any path comes back from its file URI exactly, also with the parser's own delimiters in it.
class UriLocalPath : public ::testing::TestWithParam<const char *> {};

TEST_P(UriLocalPath, RoundTrips)
{
    const std::string path = GetParam();
    const Uri uri = Uri::fromLocalPath(path);
    EXPECT_EQ(uri.scheme().str(), "file");
    EXPECT_EQ(uri.localPath().str(), path);
    // A question mark in the path must not start a query.
    EXPECT_TRUE(uri.query().empty());
    // Parsing the printed form again shows that the escapes survive a trip through text, not just
    // inside one object.
    const Uri again{uri.toString()};
    EXPECT_EQ(again.localPath().str(), path);
}

// "/tmp/%41%3F" must not come back as "/tmp/A?", so a percent sign in a path has to be escaped
// itself. The path with FF and C3 must also pass the second parse, although the parser throws on
// such bytes when they come raw.
INSTANTIATE_TEST_SUITE_P(Paths, UriLocalPath,
                         ::testing::Values("/usr/lib/libx.so", "/tmp/what?.so", "/tmp/a#b/c.so", "/tmp/100%/x",
                                           "/tmp/%41%3F", "/tmp/\xC3\xA9t\xC3\xA9 video.mkv", "/tmp/bad\xFF\xC3name",
                                           "relative/x:y"));

TEST(Uri, FromLocalPathKeepsCharactersThatNeedNoEscape)
{
    EXPECT_EQ(Uri::fromLocalPath("/a b/\xC3\xA9.so").toString().str(), "file:///a b/\xC3\xA9.so");
    // Only the question mark, the hash and the percent sign become escapes here; the space and the
    // é above stay as they are.
    EXPECT_EQ(Uri::fromLocalPath("/q?#%").toString().str(), "file:///q%3F%23%25");
    EXPECT_EQ(Uri::fromLocalPath("/lib.so").extension().str(), "so");
}

TEST(Uri, EmptinessComparisonAndSetters)
{
    Uri uri;
    EXPECT_TRUE(uri.isEmpty());
    EXPECT_EQ(uri.port(), -1);
    uri.parse(Utf8String(""));
    EXPECT_TRUE(uri.isEmpty());

    uri.parse(Utf8String("res://h:1/p.x?q"));
    uri.parse(Utf8String(""));  // empty text leaves the parts
    EXPECT_EQ(uri.toString().str(), "res://h:1/p.x?q");

    Uri other;
    other.setScheme(Utf8String("res"));
    other.setHost(Utf8String("h"));
    other.setPort(1);
    other.setPath(Utf8String("/p.x"));
    // Setting the path also works out the extension again.
    EXPECT_EQ(other.extension().str(), "x");
    EXPECT_NE(other, uri);  // the query differs
    // With the other parts equal, the URI without a query sorts first.
    EXPECT_LT(other, uri);
    other.parse(Utf8String("res://h:1/p.x?q"));
    EXPECT_EQ(other, uri);
    other.setPort(-1);
    // A port of -1 is left out of the text together with its colon.
    EXPECT_EQ(other.toString().str(), "res://h/p.x?q");
    other.setPort(-8);
    // Other negative values are kept as given, not turned into -1.
    EXPECT_EQ(other.port(), -8);
    other.setPath(Utf8String());
    EXPECT_TRUE(other.extension().empty());

    Uri query{Utf8String("?only")};
    EXPECT_TRUE(query.isEmpty());  // the query is not considered
}

TEST(Uri, IllFormedTextRaisesTheStringsExceptions)
{
    // C3 announces a second byte that is not there, so the text ends too early; FF below can't
    // start a character at all.
    EXPECT_THROW(Uri{Utf8String("http://h/\xC3")}, utf8::not_enough_room);
    EXPECT_THROW(Uri{Utf8String("http://h/\xFF")}, utf8::invalid_utf8);
}

}  // namespace
