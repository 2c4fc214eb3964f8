// One whole run through the service interface, as the dialog makes it: the analysis decides which
// clip is copied and which converted, the transcoder converts, and at the end of its queue the
// transfer writes the results to a folder or a USB drive.

#include "engine/CommandLineArguments.h"
#include "engine/FerrioController.h"
#include "foundation/FerrioFolders.h"
#include "foundation/FileNames.h"
#include "tests/engine/DescribedStick.h"
#include "tests/engine/VideoFileTranscoderTestSupport.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QSignalSpy>
#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace transcodertest;

namespace {

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

class ControllerEndToEnd : public ::testing::TestWithParam<int> {};

}  // namespace

TEST_P(ControllerEndToEnd, AnalysesConvertsAndCopiesTheRun)
{
    const int method = GetParam();
    testsupport::Sandbox sandbox;
    const QString played = sandbox.file(QStringLiteral("videos/holiday.avi"));
    const QString converted = sandbox.file(QStringLiteral("videos/phone.mp4"));
    QDir().mkpath(sandbox.file(QStringLiteral("videos")));
    QDir().mkpath(sandbox.file(QStringLiteral("target")));
    ASSERT_TRUE(makeClip(played, kAspAvi));
    ASSERT_TRUE(makeClip(converted, kH264Mp4));
    const QByteArray playedBytes = contentOf(played);
    const QByteArray convertedBytes = contentOf(converted);
    const QString target = sandbox.file(QStringLiteral("target"));

    FerrioController controller;
    ASSERT_TRUE(controller.transcoder().engineReady());
    USBDriveData destination = DestinationDrives().folderDestination(target);
    if (method == CopyToUsb) {
        controller.setDestinationDrives(sticktest::describedStick(sandbox, target));
        QList<USBDriveData> drives;
        ASSERT_TRUE(controller.GetUSBDrives(drives));
        destination = drives.first();
    }
    controller.showWizard({}, 10002);
    waitUntil([] { return false; }, 50);  // lets the start-up file load run

    // Analysis: the AVI plays on the home theatre family as it is, the MP4 needs converting.
    const QStringList sources{played, converted};
    ASSERT_TRUE(controller.analyzeFiles(sources, ProfileHomeTheater));
    ASSERT_TRUE(waitUntil([&] { return controller.waitForWork(0); }));
    QList<TransferEstimate> estimates;
    QStringList outputNames, copiedFiles;
    QList<SourceMediaList> sourceLists;
    QList<int> resultCodes, downloadResults;
    ASSERT_TRUE(
        controller.getAnalysisResults(estimates, outputNames, sourceLists, copiedFiles, resultCodes, downloadResults));
    EXPECT_EQ(resultCodes, QList<int>({0, 0}));
    EXPECT_EQ(copiedFiles, QStringList{played});
    const QString output = QDir(FerrioFolders::workDir()).absoluteFilePath(QStringLiteral("phone.tavo"));
    ASSERT_EQ(outputNames.value(1), output);

    // At the end of the queue the dialog writes the copied source and the converted output.
    const QList<QFileInfo> toWrite{QFileInfo(played), QFileInfo(output)};
    bool started = false;
    // The work event may read idle only once both files are in place: a small copy can finish
    // before the check, so idle alone is no fault.
    const auto written = [&] {
        return QFileInfo::exists(target + QStringLiteral("/holiday.avi")) &&
               QFileInfo::exists(target + QStringLiteral("/phone.tavo"));
    };
    bool busyWhileWriting = false;
    QObject::connect(&controller.transcoder(), &VideoFileTranscoder::transcoderAllFinished, &controller, [&] {
        started = controller.transferFiles(toWrite, destination, method);
        busyWhileWriting = !controller.waitForWork(0) || written();
    });
    QSignalSpy done(&controller, &FerrioController::fileSaveDone);
    QSignalSpy finished(&controller, &FerrioController::fileSaveFinished);
    ASSERT_EQ(controller.startTranscode(sources, ProfileHomeTheater), 1);
    EXPECT_EQ(controller.state(), StateTranscoding);
    EXPECT_FALSE(controller.waitForWork(0));
    ASSERT_TRUE(waitUntil([&] { return started && controller.waitForWork(0) && done.count() == 1; }));

    EXPECT_TRUE(busyWhileWriting);
    EXPECT_EQ(controller.state(), StateFinished);
    EXPECT_EQ(finished.count(), 2);
    EXPECT_EQ(controller.device().lastUsedDriveName, destination.path.toUtf8());
    EXPECT_EQ(contentOf(target + QStringLiteral("/holiday.avi")), playedBytes);
    ASSERT_GT(QFileInfo(output).size(), 0);
    EXPECT_EQ(contentOf(target + QStringLiteral("/phone.tavo")), contentOf(output));
    EXPECT_EQ(QDir(target).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot).size(), 2);
    EXPECT_EQ(contentOf(played), playedBytes);
    EXPECT_EQ(contentOf(converted), convertedBytes);
}

INSTANTIATE_TEST_SUITE_P(Methods, ControllerEndToEnd, ::testing::Values(int(CopyToUsb), int(SaveToFolder)),
                         [](const auto &info) { return info.param == SaveToFolder ? "Folder" : "UsbDrive"; });

namespace {

QByteArray contentOfBytes(const QByteArray &path)
{
    QFile file;
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return QByteArray("<missing>");
    return file.readAll();
}

// The names in a folder as bytes: Qt's listing can't stat a name that isn't UTF-8.
QList<QByteArray> namesIn(const QByteArray &folder)
{
    QList<QByteArray> names;
    if (DIR *dir = ::opendir(folder.constData())) {
        while (const dirent *entry = ::readdir(dir)) {
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                names << QByteArray(entry->d_name);
        }
        ::closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

// Names from an old Latin-1 disk: one given as the percent-encoded URL the start script writes, one
// as the raw path. Both are analysed, the one converted and the other copied, and reach the folder
// under their own bytes.
TEST(ControllerEndToEndNames, Latin1NamesGoThroughTheWholeRunUnchanged)
{
    testsupport::Sandbox sandbox;
    QDir().mkpath(sandbox.file(QStringLiteral("videos")));
    QDir().mkpath(sandbox.file(QStringLiteral("target")));
    const QByteArray videos = QFile::encodeName(sandbox.file(QStringLiteral("videos")));
    const QByteArray target = QFile::encodeName(sandbox.file(QStringLiteral("target")));
    const QByteArray playedBytes = videos + "/caf\xE9.avi";
    const QByteArray convertedBytes = videos + "/f\xEAte.mp4";
    ASSERT_TRUE(makeClip(sandbox.file(QStringLiteral("videos/a.avi")), kAspAvi));
    ASSERT_TRUE(makeClip(sandbox.file(QStringLiteral("videos/b.mp4")), kH264Mp4));
    ASSERT_EQ(::rename(videos + "/a.avi", playedBytes.constData()), 0);
    ASSERT_EQ(::rename(videos + "/b.mp4", convertedBytes.constData()), 0);
    const QByteArray played = contentOfBytes(playedBytes);
    const QByteArray converted = contentOfBytes(convertedBytes);

    // As tavomain reads its arguments.
    const QByteArray url = "file://" + playedBytes.toPercentEncoding("/");
    std::vector<QByteArray> argv{"deviceferrio", "-xfer", "-id", "10002", "-file", url, "-file", convertedBytes};
    QStringList arguments;
    for (size_t i = 1; i < argv.size(); ++i)
        arguments << FileNames::decode(argv[i]);
    QStringList files;
    uint32_t id = 0;
    ASSERT_TRUE(CommandLineArguments(arguments).parse(files, id));
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(FileNames::encode(files[0]), playedBytes);
    EXPECT_EQ(FileNames::encode(files[1]), convertedBytes);
    EXPECT_TRUE(FileNames::display(files[0]).endsWith(QStringLiteral("caf\uFFFD.avi")));

    FerrioController controller;
    ASSERT_TRUE(controller.transcoder().engineReady());
    controller.showWizard({}, id);
    waitUntil([] { return false; }, 50);
    ASSERT_TRUE(controller.analyzeFiles(files, ProfileHomeTheater));
    ASSERT_TRUE(waitUntil([&] { return controller.waitForWork(0); }));
    QList<TransferEstimate> estimates;
    QStringList outputNames, copiedFiles;
    QList<SourceMediaList> sourceLists;
    QList<int> resultCodes, downloadResults;
    ASSERT_TRUE(
        controller.getAnalysisResults(estimates, outputNames, sourceLists, copiedFiles, resultCodes, downloadResults));
    EXPECT_EQ(resultCodes, QList<int>({0, 0}));
    EXPECT_EQ(copiedFiles, QStringList{files[0]});
    const QByteArray outputBytes = QFile::encodeName(FerrioFolders::workDir()) + "/f\xEAte.tavo";
    ASSERT_EQ(FileNames::encode(outputNames.value(1)), outputBytes);

    const USBDriveData destination = DestinationDrives().folderDestination(sandbox.file(QStringLiteral("target")));
    const QList<QFileInfo> toWrite{QFileInfo(files[0]), QFileInfo(outputNames[1])};
    bool started = false;
    QObject::connect(&controller.transcoder(), &VideoFileTranscoder::transcoderAllFinished, &controller,
                     [&] { started = controller.transferFiles(toWrite, destination, SaveToFolder); });
    QSignalSpy done(&controller, &FerrioController::fileSaveDone);
    ASSERT_EQ(controller.startTranscode(files, ProfileHomeTheater), 1);
    ASSERT_TRUE(waitUntil([&] { return started && controller.waitForWork(0) && done.count() == 1; }));

    EXPECT_EQ(controller.state(), StateFinished);
    EXPECT_EQ(contentOfBytes(target + "/caf\xE9.avi"), played);
    const QByteArray output = contentOfBytes(outputBytes);
    ASSERT_GT(output.size(), 1000);
    EXPECT_EQ(contentOfBytes(target + "/f\xEAte.tavo"), output);
    EXPECT_EQ(namesIn(target), QList<QByteArray>({"caf\xE9.avi", "f\xEAte.tavo"}));
    EXPECT_EQ(contentOfBytes(playedBytes), played);
    EXPECT_EQ(contentOfBytes(convertedBytes), converted);
    // The sandbox's own clean-up goes through Qt, which can't name these files.
    for (const QByteArray &folder : {videos, target})
        for (const QByteArray &name : namesIn(folder))
            ::unlink(folder + '/' + name);
    ::unlink(outputBytes.constData());
}
