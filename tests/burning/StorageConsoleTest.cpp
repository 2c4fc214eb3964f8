// The storage console: the program driven through its standard input (listing the drives of the
// settings, a burn to an image-file drive, cancelling menus with 99, failures in its exit
// status), and its commands' menus driven directly.

#include "burning/console/StorageConsoleCommands.h"
#include "burning/console/StorageConsoleInput.h"
#include "burning/console/StorageConsoleRoutines.h"
#include "burning/console/StorageConsoleVolumeOps.h"
#include "burning/StorageCallbacks.h"
#include "burning/StorageVolumeOps.h"
#include "foundation/TavoSettings.h"
#include "tests/burning/BurnTestSupport.h"
#include "tests/burning/ConsoleTestSupport.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace burntest;

namespace {

// Tests the storage console at two levels. The tests on this fixture put image-file drives in the
// settings, feed the program a list of answers and judge it by its output and exit status, and
// after a burn also by what can be read from the image. The later tests call the command functions
// directly, with a string stream as the console's input and a CapturedLog for what they print. In
// both, answers are taken strictly in order, so a prompt added to or dropped from a menu shifts
// the meaning of the answers after it.
class StorageConsoleProgram : public ::testing::Test {
protected:
    void TearDown() override { setImageDrives({}); }

    // Hands the drives to the program through the settings, whereas setImageDrives sets them for
    // the test's own process. The function returns void because ASSERT_TRUE leaves it with a plain
    // return; that ends this helper, not the test that called it.
    void useDrives(const std::vector<ImageDrive> &drives)
    {
        ASSERT_TRUE(TavoSettings::setStringA("Storage", "ImageDrives", imageDrivesSpec(drives).toStdString()));
    }

    ConsoleRun run(const QStringList &answers) { return runConsole(answers); }

    testsupport::Sandbox sandbox;
};

TEST_F(StorageConsoleProgram, ListsTheImageDrivesOfTheSettings)
{
    useDrives({{"CD-R", 1000, 0, sandbox.file("cd.iso")}, {"DVD+RW", 5000, 0, sandbox.file("dvd disc.img")}});
    const ConsoleRun console = run({"1", "99"});
    ASSERT_EQ(console.exitCode, 0) << console.output.toStdString();
    EXPECT_TRUE(console.has("Device #: 1")) << console.output.toStdString();
    EXPECT_TRUE(console.has("Device #: 2"));
    EXPECT_TRUE(console.has("Device drive letter is: " + sandbox.file("dvd disc.img")));
    // A DVD+RW drive lists the two read-only kinds before its own. The blank at the end belongs to
    // the printed line.
    EXPECT_TRUE(console.has("Device media types capable are: CD-ROM DVD-ROM DVD+RW "));
    EXPECT_TRUE(console.has("Please select command:"));
}

// The facts after a drive's state: what an image drive has, and a "Failed to get" line or the
// region refusal for what it hasn't; a double-layer kind shows its layers.
TEST_F(StorageConsoleProgram, ListsTheFactsOfEachDrive)
{
    useDrives({{"DVD+R9", 5000, 0, sandbox.file("dl.img")}});
    const ConsoleRun console = run({"1", "99"});
    ASSERT_EQ(console.exitCode, 0) << console.output.toStdString();
    const QStringList lines = {
        "Device media types capable are: CD-ROM DVD-ROM DVD+R9(2L) ",
        "Device Bus Info is: Unknown",
        "Device max transfer size is: 65536",
        "Failed to get AS_StorageDevice::DevProp_ReadAuthenticationSupport: NotSupported",
        "Failed to get AS_StorageDevice::DevProp_CopyProtection: NotSupported",
        "Failed to get AS_StorageDevice::DevProp_SerialNumber: NotSupported",
        "Failed to get AS_StorageDevice::DevProp_BufferSize: NotSupported",
        "Not able to get region info ",
    };
    // Uses EXPECT, so one run reports each line that is missing, along with the whole output.
    for (const QString &line : lines)
        EXPECT_TRUE(console.has(line)) << line.toStdString() << "\n" << console.output.toStdString();
}

TEST_F(StorageConsoleProgram, BurnsAFileToAnImageDrive)
{
    const QString image = sandbox.file("my discs/dvd.img");
    ASSERT_TRUE(QDir().mkpath(sandbox.file("my discs")));
    useDrives({{"DVD-R", 20000, 0, image}});
    // 300 * 1024 + 7 is 307207 bytes: 150 full sectors of 2048 bytes and 7 bytes in one more, so
    // the file doesn't end on a sector boundary. The folder and the file name hold blanks to show
    // that an answer is a whole line.
    const QString clip = writeFile(sandbox.file("in put/holiday clip.avi"), 300 * 1024 + 7, 3);
    const ConsoleRun console = run({
        "3",
        image,  // choose the drive by its path
        "5",
        "1",   // take exclusive access
        "11",  // open the volume
        "12",
        "1",
        "7",
        "1",  // one file system, UDF 1.50, mastering
        "17",
        clip,
        "/holiday clip.avi",
        "0",  // archive the file
        "33",
        "n",
        "0",  // flush, no verify, no read failures allowed
        "34",
        "99",
    });
    ASSERT_EQ(console.exitCode, 0) << console.output.toStdString();
    EXPECT_TRUE(console.has("Done Format volume"));
    EXPECT_TRUE(console.has("Created file [/holiday clip.avi] from stream."));
    EXPECT_TRUE(console.has("Done Flush volume"));
    EXPECT_TRUE(console.has("Done closing volume"));
    // The printed lines only tell what the program believes it did; the image itself must hold
    // this one name and the same bytes.
    EXPECT_EQ(udfFileNames(image), QStringList{"holiday clip.avi"});
    EXPECT_EQ(udfFileContent(image, "holiday clip.avi"), fileContent(300 * 1024 + 7, 3));
}

// A disc written once takes a second session through the mount command's mastering access.
TEST_F(StorageConsoleProgram, MountsAnAppendableDiscToAddAFile)
{
    const QString image = sandbox.file("cd.iso");
    useDrives({{"CD-R", 3000, 0, image}});
    // The first session is burnt by the test's own process, which needs its own drive list besides
    // the one in the settings.
    ASSERT_EQ(setImageDrives({{"CD-R", 3000, 0, image}}), AS_Ok);
    const QString first = writeFile(sandbox.file("first.avi"), 20000, 1);
    {
        // The block closes this disc before the console opens the same image.
        BurntDisc disc;
        burn(disc, image, AS_FileSystemIsoLevel2Long, {{"first.avi", first}});
        ASSERT_EQ(disc.result, AS_Ok);
    }
    setImageDrives({});
    const QString clip = writeFile(sandbox.file("second.avi"), 30000, 2);
    const ConsoleRun console = run({
        "3", image, "5", "1",  // the drive, exclusive access
        "11",                  // open the volume
        "13", "1", "0",        // mount it for mastering, its last session
        "17", clip, "/second.avi", "0",  // archive the file
        "33", "n", "0",                  // flush
        "34", "99",
    });
    ASSERT_EQ(console.exitCode, 0) << console.output.toStdString();
    EXPECT_TRUE(console.has("Done Mount volume")) << console.output.toStdString();
    EXPECT_TRUE(console.has("Done Flush volume"));
    // Both names must show. A second session that didn't take over the first one's entries would
    // list second.avi alone.
    EXPECT_EQ(isoFileNames(image), (QStringList{"first.avi", "second.avi"}));
    // The first session's data must still be reachable byte for byte through the new session's
    // directory.
    EXPECT_EQ(isoFileContent(image, "first.avi", sandbox.path()), fileContent(20000, 1));
    EXPECT_EQ(isoFileContent(image, "second.avi", sandbox.path()), fileContent(30000, 2));
}

// The console's volume commands for what the library now writes, each disc read back by another
// program's reader.
TEST_F(StorageConsoleProgram, WritesEachNewKindOfVolume)
{
    const QString tree = sandbox.file("tree");
    writeFile(tree + "/clip one.avi", 5000, 1);
    writeFile(tree + "/more/clip two.avi", 70000, 2);
    const QString boot = writeFile(sandbox.file("boot.img"), 2048, 3);
    // One row for each kind of volume. The answers go between an opening and an ending that all
    // rows share, the lines must appear in the output, and check reads the finished image.
    const struct {
        const char *name;
        // Starts with the create command: 12, how many file systems, the kind of each, then the
        // access, where 1 is mastering. The archive commands follow, then 33 to flush, with y or n
        // for verifying and the read failures allowed.
        QStringList answers;  // after the drive is chosen and held and the volume opened
        QStringList lines;
        std::function<void(const QString &image)> check;
    } cases[] = {
        {"UDF 2.01 with folders, verified",
         {"12", "1", "9", "1", "20", "/docs", "2", "18", tree, "/docs/tree", "0", "33", "y", "0"},
         {"Done Format volume", "Done adding a folder to volume", "Done Flush volume"},
         [](const QString &image) {
             EXPECT_TRUE(runTool("udfinfo", {image}).contains("udfrev=2.01"));
             // The tree was archived to /docs/tree, inside a folder made by command 20 just
             // before, so the path joins the made folder, the target name and the tree's own
             // subfolder.
             EXPECT_EQ(udfFileContent(image, "docs/tree/more/clip two.avi"), fileContent(70000, 2));
         }},
        {"UDF 1.02",
         {"12", "1", "6", "1", "18", tree, "/", "0", "33", "n", "0"},
         {"Done Format volume", "Done Flush volume"},
         [](const QString &image) {
             EXPECT_TRUE(runTool("udfinfo", {image}).contains("udfrev=1.02"));
             EXPECT_EQ(udfFileContent(image, "clip one.avi"), fileContent(5000, 1));
         }},
        {"DVD-Video: ISO 9660 level 1 with UDF 1.02, verified",
         {"12", "1", "12", "1", "18", tree, "/", "0", "33", "y", "0"},
         {"Done Format volume", "Done Flush volume"},
         [](const QString &image) {
             EXPECT_TRUE(runTool("udfinfo", {image}).contains("udfrev=1.02"));
             // Level 1 names are upper case, eight characters and a three-character extension, so
             // "clip one.avi" becomes CLIP_ONE.AVI with the blank replaced.
             EXPECT_EQ(isoFileNames(image), (QStringList{"CLIP_ONE.AVI", "MORE/CLIP_TWO.AVI"}));
             EXPECT_EQ(isoFileContent(image, "MORE/CLIP_TWO.AVI", QFileInfo(image).path()), fileContent(70000, 2));
             // The same clip is reached through the second file system under its original name:
             // both directories describe one disc.
             EXPECT_EQ(udfFileContent(image, "more/clip two.avi"), fileContent(70000, 2));
         }},
        {"Joliet with a boot image, verified",
         {"12", "1", "5", "1", "18", tree, "/", "0", "31", boot, "4", "33", "y", "0"},
         {"Done Format volume", "Done Flush volume"},
         [](const QString &image) {
             // Looks for the boot image in the disc's boot catalog, which a listing of the files
             // wouldn't prove.
             EXPECT_TRUE(runTool("xorriso", {"-indev", image, "-report_el_torito", "plain"})
                             .contains("El Torito boot img"));
             EXPECT_EQ(isoFileContent(image, "more/clip two.avi", QFileInfo(image).path()), fileContent(70000, 2));
         }},
        {"UDF 1.50 with a mirror of two runs",
         {"12", "1", "7", "1", "17", tree + "/more/clip two.avi", "/clip.avi", "0", "22", "/clip.avi", "/mirror.avi",
          "4096", "2", "2048", "33", "y", "0"},
         {"Done Format volume", "Done Flush volume"},
         [](const QString &image) {
             const QByteArray clip = fileContent(70000, 2);
             // The mirror is made of two runs of 2048 bytes from the 70000-byte clip, at offsets
             // 4096 and 8192. It is 4096 bytes long and leaves out the bytes from 6144 to 8191.
             EXPECT_EQ(udfFileContent(image, "mirror.avi"), clip.mid(4096, 2048) + clip.mid(8192, 2048));
         }},
        {"ISO level 1 and level 2 together",
         {"12", "2", "1", "2", "1", "17", boot, "/boot.img", "0", "33", "n", "0"},
         {"Done Format volume", "Created file [/boot.img] from stream.", "Done Flush volume"},
         [](const QString &image) { EXPECT_EQ(isoFileNames(image), QStringList{"BOOT.IMG"}); }},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets an image of its own (disc1.img, disc2.img and so on), so no row finds a
        // disc that an earlier one wrote.
        const QString image = sandbox.file(QStringLiteral("disc%1.img").arg(++n));
        useDrives({{"DVD-R", 20000, 0, image}});
        // The shared opening: choose the drive by its path, take exclusive access, open the
        // volume. The ending on the next line closes the volume and leaves the console.
        QStringList answers{"3", image, "5", "1", "11"};
        answers << c.answers << "34" << "99";
        const ConsoleRun console = run(answers);
        // A failure here ends the whole test, with the remaining rows not run; the trace above
        // names the row.
        ASSERT_EQ(console.exitCode, 0) << console.output.toStdString();
        for (const QString &line : c.lines)
            EXPECT_TRUE(console.has(line)) << line.toStdString() << "\n" << console.output.toStdString();
        // Catches an error printed by one command even where the expected lines are all there.
        EXPECT_FALSE(console.output.contains("Error: ")) << console.output.toStdString();
        c.check(image);
    }
}

// Device notifications registered from the console print as the drive's disc goes and comes
// back, until they are unregistered.
TEST_F(StorageConsoleProgram, PrintsDeviceNotificationsWhileRegistered)
{
    const QString folder = sandbox.file("discs");
    ASSERT_TRUE(QDir().mkpath(folder));
    // The image gets a folder of its own, so that removing and remaking the folder can stand for
    // the disc leaving and coming back without touching the rest of the sandbox.
    const QString image = folder + "/dvd.img";
    useDrives({{"DVD-R", 20000, 0, image}});
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    // Started by hand, not through run(), because the test has to act on the folder while the
    // program waits between two answers.
    process.start(testsupport::binDir() + "/tavo-storage-console", {});
    ASSERT_TRUE(process.waitForStarted(10000));
    QString output;
    // Waits until a whole line has appeared the given number of times since the program started.
    // Output piles up across calls, so a line seen earlier counts too. It looks up to 600 times
    // for at most 100 ms each, about a minute, and returns as soon as the count is reached.
    auto waitFor = [&](const QString &line, int times = 1) {
        for (int i = 0; i < 600 && output.split('\n').count(line) < times; ++i) {
            process.waitForReadyRead(100);
            output += QString::fromUtf8(process.readAll());
        }
        return output.split('\n').count(line) >= times;
    };
    process.write("36\n");
    ASSERT_TRUE(waitFor("Registering device notifications")) << output.toStdString();
    // Registered once the console asks for its next command.
    ASSERT_TRUE(waitFor("Please select command:", 2)) << output.toStdString();
    ASSERT_TRUE(QDir(folder).removeRecursively());
    ASSERT_TRUE(waitFor("Media Removed from device handle: 1")) << output.toStdString();
    // An empty folder is enough for the arrival: the image file itself isn't made again.
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(waitFor("Media Arrived from device handle: 1")) << output.toStdString();
    EXPECT_TRUE(output.split('\n').contains("Device description is: Image file drive " + image))
        << output.toStdString();
    // The same command 36 now unregisters, since it switches the notifications over each time.
    process.write("36\n99\n");
    process.closeWriteChannel();
    ASSERT_TRUE(waitFor("Unregistering device notifications")) << output.toStdString();
    ASSERT_TRUE(process.waitForFinished(60000));
    // Collects what came after the last wait, so a failure message shows the full output.
    output += QString::fromUtf8(process.readAll());
    EXPECT_EQ(process.exitCode(), 0) << output.toStdString();
}

TEST_F(StorageConsoleProgram, NinetyNineCancelsAMenuAndEndsTheConsole)
{
    const QString image = sandbox.file("dvd.img");
    useDrives({{"DVD-R", 20000, 0, image}});
    // Each 99 leaves only the menu that is asking. The first ends the mount menu and the second
    // the create menu, and only the third, given at the command prompt, ends the program. The last
    // "1" would list the drives if anything still read it.
    const ConsoleRun console = run({
        "3",
        image,
        "11",
        "13",
        "99",  // mount: cancelled
        "12",
        "1",
        "99",  // create: the file-system menu cancelled
        "99",  // the console ends here
        "1",
    });
    ASSERT_EQ(console.exitCode, 0) << console.output.toStdString();
    EXPECT_FALSE(console.has("Mount volume"));
    EXPECT_FALSE(console.has("Format volume"));
    EXPECT_FALSE(console.output.contains("Error: "));
    EXPECT_FALSE(console.has("Device #: 1"));  // nothing after the console's own 99
    // Choosing the drive and opening its volume must not create the image; only a write does.
    EXPECT_FALSE(QFile::exists(image));
}

TEST_F(StorageConsoleProgram, AFailedCommandShowsItsErrorAndFailsTheExitStatus)
{
    const QString image = sandbox.file("dvd.img");
    useDrives({{"DVD-R", 20000, 0, image}});
    // The input ends without 99: the console ends there too.
    const ConsoleRun console =
        run({"3", image, "11", "12", "1", "7", "1", "17", sandbox.file("no such clip.avi"), "/clip.avi", "0"});
    EXPECT_EQ(console.exitCode, 1) << console.output.toStdString();
    EXPECT_TRUE(console.has("Error: FileNotFound")) << console.output.toStdString();
}

// One kind of thing that may lie at the source path. The name serves as the test's name too, so it
// must be made of letters, digits or underscores.
struct ArchiveSourceCase {
    const char *name;
    enum Kind { Pipe, Device, Folder } kind;
};

// GoogleTest finds this by its argument's type, so it must stay in the namespace of
// ArchiveSourceCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ArchiveSourceCase &c, std::ostream *os) { *os << c.name; }

// Uses WithParamInterface because the fixture already derives from ::testing::Test; TestWithParam
// would bring in that base a second time.
class ArchiveSource : public StorageConsoleProgram, public ::testing::WithParamInterface<ArchiveSourceCase> {};

}  // namespace

// What is no regular file is refused at once: opening a pipe would wait for a writer for ever,
// and a device would go on the disc as an empty file.
TEST_P(ArchiveSource, WhatIsNoFileIsRefused)
{
    const QString image = sandbox.file("dvd.img");
    useDrives({{"DVD-R", 20000, 0, image}});
    const QString source = sandbox.file("clip.avi");
    // Holds the pipe for the whole test, and stays empty for the other two kinds.
    std::optional<testsupport::SwappedPipe> pipe;
    switch (GetParam().kind) {
    case ArchiveSourceCase::Pipe:
        pipe.emplace(source);
        ASSERT_TRUE(pipe->made());
        break;
    // A link to the device, so the check has to judge what the path leads to and not the link
    // itself.
    case ArchiveSourceCase::Device: ASSERT_TRUE(QFile::link("/dev/zero", source)); break;
    case ArchiveSourceCase::Folder: ASSERT_TRUE(QDir().mkpath(source)); break;
    }
    const ConsoleRun console =
        runConsole({"3", image, "11", "12", "1", "7", "1", "17", source, "/clip.avi", "0"}, 10000);
    EXPECT_EQ(console.exitCode, 1) << console.output.toStdString();
    EXPECT_TRUE(console.has("Not a regular file: " + source)) << console.output.toStdString();
    EXPECT_TRUE(console.has("Error: InvalidFile"));
    // The refusal must come before the entry is made, so no creation is reported.
    EXPECT_FALSE(console.output.contains("Created file"));
}

// The last argument names the tests by their case, such as WhatIsNoFileIsRefused/Pipe, in place of
// a number.
INSTANTIATE_TEST_SUITE_P(Table, ArchiveSource,
                         ::testing::Values(ArchiveSourceCase{"Pipe", ArchiveSourceCase::Pipe},
                                           ArchiveSourceCase{"Device", ArchiveSourceCase::Device},
                                           ArchiveSourceCase{"Folder", ArchiveSourceCase::Folder}),
                         [](const auto &info) { return std::string(info.param.name); });

namespace {

// For tests that call the commands in their own process. A test that needs a drive lists it
// itself; the list is emptied afterwards, as it outlives the fixture.
class StorageConsoleCommands : public ::testing::Test {
protected:
    void TearDown() override { setImageDrives({}); }
    testsupport::Sandbox sandbox;
};

// An answer to the media-kind menu and its outcome. The kind is compared only where chosen is
// true; the 0 in the other rows is a filler.
struct KindAnswer {
    const char *answer;
    bool chosen;
    uint64_t kind;
};

class MediaKindMenu : public ::testing::TestWithParam<KindAnswer> {};

TEST_P(MediaKindMenu, TakesANameInAnySpellingOrANumber)
{
    std::istringstream answers(std::string(GetParam().answer) + "\n");
    ConsoleInput input(answers);
    CapturedLog log;
    uint64_t kind = 0;
    EXPECT_EQ(ASAskMediaKind(input, kind), GetParam().chosen);
    if (GetParam().chosen) {
        EXPECT_EQ(kind, GetParam().kind);
    }
    // The menu shows each kind's number in decimal: 1024 is the 0x400 expected of the DVD+RW
    // answers below.
    EXPECT_TRUE(log.has("DVD+RW     - 1024")) << log.text();
}

// Case, hyphens and a P for the plus sign make no difference, and the number works as well as the
// name. Zero, an unknown name and an empty line all choose nothing.
INSTANTIATE_TEST_SUITE_P(Answers, MediaKindMenu,
                         ::testing::Values(KindAnswer{"dvd+rw", true, 0x400}, KindAnswer{"DVDPRW", true, 0x400},
                                           KindAnswer{"1024", true, 0x400}, KindAnswer{"hd-dvd-r", true, 0x20000},
                                           KindAnswer{"0", false, 0}, KindAnswer{"floppy", false, 0},
                                           KindAnswer{"", false, 0}));

TEST_F(StorageConsoleCommands, SetUpAsksForAtMostSixtyFourDrives)
{
    std::string answers = "100\n";
    // Gives answers for all 100 drives: 0 for an optical file, its path and its kind. With input
    // left over, stopping at 64 can only come from the limit and not from the end of the input.
    for (int i = 0; i < 100; ++i)
        answers += "0\n" + sandbox.file(QStringLiteral("drive %1.img").arg(i)).toStdString() + "\nDVD-R\n";
    std::istringstream in(answers);
    ConsoleInput input(in);
    CapturedLog log;
    AS_Volume volume = 0;
    // The volume was never opened: the drives can't join it.
    EXPECT_EQ(ASSetUpDrives(input, &volume), AS_InvalidHandle);
    EXPECT_EQ(log.count("Please enter drive index to use (0 for optical file):"), 64);
    EXPECT_EQ(log.count("Done setting exclusive access"), 64);
    // The drives stay open in the table although the command failed, so the caller has to close
    // them.
    EXPECT_EQ(ASOpenedDevices().count, 64u);
    // The table is shared by the whole process. Counting down closes the last drive first and
    // leaves count at 0 for the next test.
    ASOpenedDeviceTable &table = ASOpenedDevices();
    while (table.count > 0)
        AS_StorageDevice_Close(&table.devices[--table.count]);
    ASClearDeviceList();
}

// An insert-media prompt waits for <enter> on the console's input; without one it stops the
// operation at once, as inside the wizard.
TEST_F(StorageConsoleCommands, AnInsertMediaPromptReadsTheConsoleOrStops)
{
    CapturedLog log;
    // No input has been set yet, so the prompt is printed and the operation is cancelled without
    // waiting.
    EXPECT_EQ(generalProgressCallback(AS_EventInsertMedia, 0, nullptr, nullptr, nullptr), AS_UserCancelled);
    std::istringstream answers("\n");
    setMediaPromptInput(&answers);
    // This event asks for the next media. It reads the single line there is, which lets the
    // operation go on and leaves nothing for the call after it.
    EXPECT_EQ(generalProgressCallback(AS_EventError, 0, nullptr, nullptr, nullptr), AS_Ok);
    EXPECT_EQ(generalProgressCallback(AS_EventInsertMedia, 0, nullptr, nullptr, nullptr), AS_UserCancelled);  // ended
    // Must happen before answers goes out of scope, since the callback was given a pointer to it.
    setMediaPromptInput(nullptr);
    // The two insert events print this text, once without an input and once at its end; the event
    // between them prints the other one.
    EXPECT_EQ(log.count("Insert media into the device, then press <enter>"), 2);
    EXPECT_EQ(log.count("Insert next media into the device, then press <enter>"), 1);
}

TEST_F(StorageConsoleCommands, FindsDevicesByIdAndComparesAndConvertsTexts)
{
    // The first word of a record is the id that is searched for; the second tells the two records
    // apart.
    AS_StorageDevice records[2] = {{{7, 1}}, {{9, 2}}};
    const AS_DeviceList list{2, records};
    EXPECT_EQ(ASFindDeviceById(&list, 9).words[1], 2u);
    // An id that isn't in the list yields a device whose first word is 0, and so does a null list
    // below.
    for (uint32_t id : {0u, UINT32_MAX, 8u})
        EXPECT_EQ(ASFindDeviceById(&list, id).words[0], 0u) << id;
    EXPECT_EQ(ASFindDeviceById(nullptr, 7).words[0], 0u);

    const std::u16string wide = u"Ol\u00e9 disc";
    const std::string utf8 = "Ol\xc3\xa9 disc";
    // The lengths count the terminator. The text has 8 UTF-16 units, so 9 is passed; in UTF-8 the
    // accented letter takes two bytes, so the same text has 9 bytes and 10 is passed.
    const AS_String wideText{AS_StringUtf16, int32_t(wide.size() + 1), wide.c_str()};
    const AS_String utf8Text{AS_StringUtf8, int32_t(utf8.size() + 1), utf8.c_str()};
    // The same bytes as utf8Text under another type, to reach the comparison of two texts of one
    // type.
    const AS_String narrowText{AS_StringAnsi, int32_t(utf8.size() + 1), utf8.c_str()};
    const AS_String other{AS_StringAnsi, 6, "Other"};
    EXPECT_EQ(ASDescriptorToNarrow(wideText), utf8);
    EXPECT_EQ(ASDescriptorToWide(utf8Text), wide);
    EXPECT_EQ(ASDescriptorToWide(wideText), wide);
    CapturedLog log;
    const struct {
        const AS_String *a, *b;
        bool equal;
        const char *line;  // the last line printed, if any
    } cases[] = {
        {&narrowText, &narrowText, true, nullptr},
        {&narrowText, &other, false, "Failed compare of matched types"},
        {&wideText, &utf8Text, true, nullptr},
        {&wideText, &other, false, "Failed to compare mismatched types"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ASCompareStrings(*c.a, *c.b), c.equal);
        if (c.line) {
            EXPECT_TRUE(log.has(c.line)) << c.line;
        }
    }
    // Texts of different types are first compared as UTF-8 and then as wide text; they count as
    // different only when both attempts fail.
    EXPECT_TRUE(log.has("Failed to compare mismatched as UTF8 - trying Wide"));
}

// A drive that can't count its eject button's presses says so and unlocks its tray again.
TEST_F(StorageConsoleCommands, TheEjectButtonTestNeedsACountingDrive)
{
    ASSERT_EQ(setImageDrives({{"DVD-R", 20000, 0, sandbox.file("dvd.img")}}), AS_Ok);
    AS_StorageDevice device{};
    ASSERT_TRUE(openDriveByPath(sandbox.file("dvd.img"), device));
    CapturedLog log;
    EXPECT_EQ(ASEjectButtonTest(device), AS_NotSupported);
    EXPECT_TRUE(log.has("Could not get eject button property"));
    // The refusal must come before the wait begins, or the test would sit through the 30 seconds.
    EXPECT_FALSE(log.has("Locked tray, waiting 30 seconds for eject button presses..."));
    AS_StorageDevice_Close(&device);
}

// A failed flush still prints its read-error list, every entry of it.
TEST_F(StorageConsoleCommands, AFailedFlushPrintsEveryReadError)
{
    ASSERT_EQ(setImageDrives({{"DVD-R", 20000, 0, sandbox.file("dvd.img")}}), AS_Ok);
    AS_StorageDevice device{};
    ASSERT_TRUE(openDriveByPath(sandbox.file("dvd.img"), device));
    AS_Volume volume = 0;
    ASSERT_EQ(ASOpenVolume(device, &volume), AS_Ok);
    ASSERT_EQ(ASFormatVolume(AS_FileSystemUdf15, AS_AccessMastering, "", &volume), AS_Ok);
    // Written into the volume right away, so these two can't fail at the flush.
    for (const char *name : {"a.bin", "b.bin"})
        ASSERT_EQ(ASWriteFileToVolume(&volume, writeFile(sandbox.file(name), 10, 1).toStdString(),
                                      std::string("/") + name, false),
                  AS_Ok);
    // Only entered by their path here: the contents are read during the flush, which is why
    // removing the files below makes it fail.
    for (const char *name : {"c.bin", "d.bin"})
        ASSERT_EQ(ASAddEntryFromHD(&volume, utf16(writeFile(sandbox.file(name), 10, 1)),
                                   utf16(QStringLiteral("/") + name), 3),
                  AS_Ok);
    QFile::remove(sandbox.file("c.bin"));
    QFile::remove(sandbox.file("d.bin"));
    // AS_String carries a pointer to its text, so the text stays in a variable that outlives the
    // call.
    const std::u16string client = u"AS_Storage";
    const AS_String name = asText(client);
    char16_t owner[128] = {};
    ASSERT_EQ(AS_StorageDevice_ExclusiveAccess(&device, AS_AccessTake, &name, owner, 128), AS_Ok);
    CapturedLog log;
    EXPECT_EQ(ASFlushVolume(AS_BorderOpen, 0, &volume), AS_ReadError);
    EXPECT_TRUE(log.has("Read file error list:")) << log.text();
    // One entry each for c.bin and d.bin. A list cut off after the first error would give 1.
    EXPECT_EQ(log.count(std::to_string(AS_FileOpenFailed) + " [/"), 2) << log.text();
    // The volume is closed before the device it was opened on.
    ASCloseVolume(&volume);
    AS_StorageDevice_Close(&device);
}

TEST_F(StorageConsoleCommands, CreatingAndMountingFollowTheirMenus)
{
    ASSERT_EQ(setImageDrives({{"DVD-R", 20000, 0, sandbox.file("dvd.img")}}), AS_Ok);
    AS_StorageDevice device{};
    ASSERT_TRUE(openDriveByPath(sandbox.file("dvd.img"), device));
    AS_Volume volume = 0;
    ASSERT_EQ(ASOpenVolume(device, &volume), AS_Ok);
    // One log serves the whole test, so a check that something was not printed has to come before
    // the step that prints it.
    CapturedLog log;
    {
        std::istringstream answers("1\n99\n");
        ConsoleInput input(answers);
        // Cancelling at the file-system menu is no error: the command returns AS_Ok and starts no
        // format.
        EXPECT_EQ(ASCreateCommand(input, &volume), AS_Ok);
        EXPECT_EQ(log.count("Format volume"), 0);
    }
    {
        std::istringstream answers("1\n11\n1\n");  // UDF 2.5: a file-system set this library doesn't write
        ConsoleInput input(answers);
        // The refused format leaves the volume usable, as the next block formats the same one.
        EXPECT_EQ(ASCreateCommand(input, &volume), AS_NotSupported);
    }
    {
        std::istringstream answers("\n\n\n");  // the defaults: one UDF 1.50 file system, mastering
        ConsoleInput input(answers);
        EXPECT_EQ(ASCreateCommand(input, &volume), AS_Ok);
        EXPECT_TRUE(log.has("Done Format volume")) << log.text();
    }
    // A second write of one name is refused, not passed over as done.
    const std::string clip = writeFile(sandbox.file("clip.avi"), 5000, 1).toStdString();
    EXPECT_EQ(ASWriteFileToVolume(&volume, clip, "/clip.avi", false), AS_Ok);
    EXPECT_EQ(ASWriteFileToVolume(&volume, clip, "/clip.avi", false), AS_InvalidOperation);
    EXPECT_TRUE(log.has("must be adding same named file more than once - skipping file appends"));
    // A source that can't be read is an error, and leaves nothing on the volume.
    EXPECT_EQ(ASWriteFileToVolume(&volume, sandbox.file("gone.avi").toStdString(), "/gone.avi", false),
              AS_FileNotFound);
    std::vector<std::string> children;
    ASSERT_EQ(ASEntryChildren(&volume, "/", children), AS_Ok);
    // One entry proves both refusals: the second write added nothing, and the unreadable source
    // left no empty file behind.
    EXPECT_EQ(children, std::vector<std::string>{"/clip.avi"});
    {
        // The entry's path, then 0 to change its name, then the new name.
        std::istringstream answers("/clip.avi\n0\n/renamed clip.avi\n");
        ConsoleInput input(answers);
        EXPECT_EQ(ASChangeFilePropertyCommand(input, &volume), AS_Ok);
        EXPECT_TRUE(log.has("Filename was: /clip.avi")) << log.text();
        EXPECT_TRUE(log.has("Filename is now: /renamed clip.avi"));
    }
    {
        const std::u16string client = u"AS_Storage";
        const AS_String name = asText(client);
        char16_t owner[128] = {};
        // Exclusive access is taken before the flush, in the place where the program's own run has
        // its command 5.
        ASSERT_EQ(AS_StorageDevice_ExclusiveAccess(&device, AS_AccessTake, &name, owner, 128), AS_Ok);
        std::istringstream flush("n\n0\n");
        ConsoleInput flushInput(flush);
        ASSERT_EQ(ASFlushCommand(flushInput, &volume, AS_BorderOpen), AS_Ok);
    }
    ASSERT_EQ(ASCloseVolume(&volume), AS_Ok);

    // Mounting the written disc: read-only, with and without a session.
    ASSERT_EQ(ASOpenVolume(device, &volume), AS_Ok);
    {
        // 3 asks for a read-only mount and 1 for choosing a session. The refusal comes before any
        // mounting starts, so the log holds no mount line yet.
        std::istringstream answers("3\n1\n");
        ConsoleInput input(answers);
        EXPECT_EQ(ASMountCommand(input, &volume), AS_NotSupported);  // sessions can't be chosen
        EXPECT_EQ(log.count("Mount volume"), 0);
    }
    {
        std::istringstream answers("3\n0\n");
        ConsoleInput input(answers);
        EXPECT_EQ(ASMountCommand(input, &volume), AS_Ok);
        EXPECT_TRUE(log.has("Done Mount volume"));
    }
    ASSERT_EQ(ASEntryChildren(&volume, "/", children), AS_Ok);
    // The new name was given before the flush and is the one on the disc; the old name is gone.
    EXPECT_EQ(children, std::vector<std::string>{"/renamed clip.avi"});
    ASCloseVolume(&volume);
    AS_StorageDevice_Close(&device);
}

}  // namespace
