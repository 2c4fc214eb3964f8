/*
 * Checks that file names of any bytes survive the trip to text and back, and that display() shows
 * one U+FFFD for each byte that is no text.
 */
#include "foundation/FileNames.h"

#include <gtest/gtest.h>

namespace {

// The two counts differ only where the name really holds U+FFFD: that row has 0 escapes but 1
// shown.
struct NameCase {
    const char *name;
    QByteArray bytes;
    int escapes;  // bytes that are no text
    int shown;    // U+FFFD on the screen
};

// Lets GoogleTest print a case by its name; it is found because it shares the type's namespace.
void PrintTo(const NameCase &c, std::ostream *os) { *os << c.name; }

class FileNameBytes : public ::testing::TestWithParam<NameCase> {};

}  // namespace

TEST_P(FileNameBytes, KeepTheirBytesAndShowWhatIsNoText)
{
    const NameCase &c = GetParam();
    const QString text = FileNames::decode(c.bytes);
    EXPECT_EQ(FileNames::encode(text), c.bytes);
    EXPECT_EQ(FileNames::display(text).count(QChar(QChar::ReplacementCharacter)), c.shown);
    if (c.escapes == 0) {
        EXPECT_EQ(text, QString::fromUtf8(c.bytes));  // well-formed UTF-8 reads as Qt reads it
    } else {
        // fromUtf8() puts U+FFFD for a bad byte, so "caf\xE9" would come back with EF BF BD in
        // place of E9.
        EXPECT_NE(FileNames::encode(QString::fromUtf8(c.bytes)), c.bytes);  // what Qt's reading loses
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, FileNameBytes,
    ::testing::Values(NameCase{"Ascii", "/tmp/holiday 1.avi", 0, 0},
                      NameCase{"Utf8", "/tmp/\xC3\xA9t\xC3\xA9 \xE6\x97\xA5\xF0\x9F\x8E\xAC.mkv", 0, 0},
                      NameCase{"RealReplacementCharacter", "/tmp/a\xEF\xBF\xBD.avi", 0, 1},
                      NameCase{"Latin1", "/tmp/caf\xE9.mp4", 1, 1},
                      NameCase{"Latin1BeforeAscii", "/tmp/\xE9\xE8t\xE9.avi", 3, 3},
                      NameCase{"Overlong", "/tmp/\xC0\xAF.avi", 2, 2},
                      NameCase{"EncodedSurrogate", "/tmp/\xED\xA0\x80.avi", 3, 3},
                      NameCase{"Truncated", "/tmp/\xE2\x82", 2, 2},
                      NameCase{"AboveUnicode", "/tmp/\xF5\x80\x80\x80", 4, 4},
                      NameCase{"LoneContinuation", "\x80x\xBF", 2, 2}),
    [](const auto &info) { return std::string(info.param.name); });

// Text that came from elsewhere: a lone surrogate that is no escape can't be a name's byte.
TEST(FileNames, ALoneSurrogateThatIsNoEscapeEncodesAsTheReplacementCharacter)
{
    const QString text = QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b") + QChar(0xDC41);
    // Each lone surrogate becomes three bytes, eight in all. The literal is split because "b" is a
    // hex digit and would otherwise join the escape before it.
    EXPECT_EQ(FileNames::encode(text), QByteArray("a\xEF\xBF\xBD" "b\xEF\xBF\xBD"));
}
