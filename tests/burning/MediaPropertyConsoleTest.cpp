// The console's media property command driven through the program's standard input on an
// image-file drive: what each choice sets is read back by the media dump, what the drive has no
// counterpart for fails with its error, and a test write leaves the disc blank.

#include "foundation/TavoSettings.h"
#include "tests/burning/BurnTestSupport.h"
#include "tests/burning/ConsoleTestSupport.h"
#include "tests/support/TestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

#include <ostream>

using namespace burntest;

namespace {

class MediaPropertyConsole : public ::testing::Test {
protected:
    void TearDown() override { setImageDrives({}); }

    void useDrive(const QString &kind, const QString &image)
    {
        ASSERT_TRUE(TavoSettings::setStringA("Storage", "ImageDrives",
                                             imageDrivesSpec({{kind, 20000, 0, image}}).toStdString()));
    }

    ConsoleRun run(const QStringList &answers) { return runConsole(answers); }

    testsupport::Sandbox sandbox;
};

struct PropertyCase {
    const char *name;
    QStringList answers;  // after choosing the command
    QStringList lines;    // printed by the command or by the media dump after it
    QStringList absent;
    int exitCode;
};

void PrintTo(const PropertyCase &c, std::ostream *os) { *os << c.name; }

class MediaPropertyChoice : public MediaPropertyConsole, public ::testing::WithParamInterface<PropertyCase> { };

TEST_P(MediaPropertyChoice, SetsWhatTheDriveHasAndFailsTheRest)
{
    const QString image = sandbox.file("cd.iso");
    useDrive("CD-R", image);
    QStringList answers = {"3", image, "9"};
    answers << GetParam().answers << "7"
            << "99";
    const ConsoleRun console = run(answers);
    EXPECT_EQ(console.exitCode, GetParam().exitCode) << console.output.toStdString();
    for (const QString &line : GetParam().lines)
        EXPECT_TRUE(console.has(line)) << line.toStdString() << "\n" << console.output.toStdString();
    for (const QString &line : GetParam().absent)
        EXPECT_FALSE(console.has(line)) << line.toStdString();
    EXPECT_FALSE(QFile::exists(image));
}

const QString kNotSupported = "Error: NotSupported";

INSTANTIATE_TEST_SUITE_P(
    Choices, MediaPropertyChoice,
    ::testing::Values(
        PropertyCase{
            "WriteSpeed", {"1", "600"}, {"Write rates list(kBps): 600", "Write rate list 100th's: 400"}, {}, 0},
        PropertyCase{"WriteSpeedInHundredths",
                     {"2", "1200"},
                     {"Write rates list(kBps): 1800", "Write rate list 100th's: 1200"},
                     {},
                     0},
        PropertyCase{
            "WriteSpeedBelowOneX", {"2", "50"}, {"Error: InvalidParameter", "Write rate list 100th's: 4800"}, {}, 1},
        PropertyCase{"ReadSpeed", {"3", "1000"}, {kNotSupported}, {}, 1},
        PropertyCase{"ReadSpeedInHundredths", {"4", "400"}, {kNotSupported}, {}, 1},
        PropertyCase{"TestWritesOn", {"5", "1"}, {"Test Writes Enabled: 1"}, {"Error: NotSupported"}, 0},
        PropertyCase{"TestWritesOff", {"5", "0"}, {"Test Writes Enabled: 0"}, {}, 0},
        PropertyCase{"LockTray", {"6"}, {"Media State: Writable Blank "}, {"Error: DeviceInUse"}, 0},
        PropertyCase{"UnlockTray", {"7"}, {"Media State: Writable Blank "}, {}, 0},
        PropertyCase{"MediaType", {"8", "cd-rw"}, {"Media Kind: CD-RW", "Media State: Writable Rewrite Blank "}, {}, 0},
        PropertyCase{"DataMode", {"9", "7"}, {"Defaulting to '1'.", kNotSupported}, {}, 1},
        PropertyCase{"RecordModeTao", {"10", "1"}, {"RecordMode: TAO"}, {}, 0},
        PropertyCase{"RecordModeSao", {"10", "2"}, {"RecordMode: SAO"}, {}, 0},
        PropertyCase{"RecordModeOther", {"10", "3"}, {kNotSupported, "RecordMode: None"}, {}, 1},
        PropertyCase{"BookType", {"11", "5"}, {"Defaulting to '0'.", kNotSupported}, {}, 1},
        PropertyCase{"Layers", {"12", "2"}, {kNotSupported, "Layers: 1"}, {}, 1},
        PropertyCase{"SparingSize", {"13", "100"}, {kNotSupported}, {}, 1},
        PropertyCase{"DualLayerIso", {"14"}, {"Error setting layers = 2", kNotSupported}, {}, 1},
        PropertyCase{"WriteProtection",
                     {"15"},
                     {"Media does not support software settable write protection"},
                     {"Select following action:"},
                     0},
        PropertyCase{"Cancel", {"99"}, {"Test Writes Enabled: 0"}, {}, 0}),
    [](const auto &info) { return std::string(info.param.name); });

// With test writes on, a burn runs to its end and says it is done, but the disc stays blank and
// the volume unwritten: with them off again the same volume is written for real.
TEST_F(MediaPropertyConsole, ATestWriteLeavesTheDiscBlank)
{
    const QString image = sandbox.file("dvd.img");
    useDrive("DVD-R", image);
    const QString clip = writeFile(sandbox.file("in/clip.avi"), 200 * 1024 + 9, 5);
    const ConsoleRun console = run({
        "3",  image, "5",         "1",                  // the drive, exclusive access
        "9",  "5",   "1",                               // test writes on
        "11", "12",  "1",         "7",  "1",            // a UDF 1.50 volume
        "17", clip,  "/clip.avi", "0",                  // one file
        "33", "n",   "0",                               // flush
        "7",                                            // the disc after it
        "9",  "5",   "0",         "33", "n", "0", "99"  // test writes off, flush again
    });
    ASSERT_EQ(console.exitCode, 0) << console.output.toStdString();
    EXPECT_EQ(console.output.count("Done Flush volume"), 2) << console.output.toStdString();
    EXPECT_TRUE(console.has("Media State: Writable Blank "));
    EXPECT_TRUE(console.has("Media Bytes used: 0"));
    EXPECT_EQ(udfFileNames(image), QStringList{"clip.avi"});
    EXPECT_EQ(udfFileContent(image, "clip.avi"), fileContent(200 * 1024 + 9, 5));
}

}  // namespace
