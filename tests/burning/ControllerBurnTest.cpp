// The controller's burner drives and its burn of files, over real image-file drives.

#include "engine/FerrioController.h"
#include "foundation/FileNames.h"
#include "foundation/TavoSettings.h"
#include "tests/burning/BurnTestSupport.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QProcess>
#include <QSignalSpy>
#include <algorithm>
#include <cstdio>

#include <climits>

#include <gtest/gtest.h>

using namespace burntest;

namespace {

TEST(ControllerBurn, ListsBurnerDrivesAndBurnsToTheChosenOne)
{
    testsupport::Sandbox sandbox;
    writeFile(sandbox.file("used.img"), 20 * 2048, 1);
    ASSERT_TRUE(TavoSettings::setStringA("Storage", "ImageDrives",
                                         imageDrivesSpec({{"CD-R", 3000, 8, sandbox.file("cd.iso")},
                                                          {"DVD+RW", 3000, 4, sandbox.file("used.img")},
                                                          {"DVD-R", 3000, 0, sandbox.file("gone/x.img")},
                                                          {"DVD-R", 400000, 2000, sandbox.file("dvd.iso")}})
                                             .toStdString()));
    {
        FerrioController controller;
        QList<USBDriveData> drives;
        ASSERT_TRUE(controller.GetBurnerDrives(drives));
        ASSERT_EQ(drives.size(), 4);
        EXPECT_EQ(drives[0].path, sandbox.file("cd.iso"));
        EXPECT_EQ(drives[0].state, int(USBDriveData::Usable));
        EXPECT_EQ(drives[0].freeBytes, 3000u * 2048);
        EXPECT_EQ(drives[0].dataRate, 153600 * 8);
        // Named by the drive's own description: neither disc holds a named volume.
        EXPECT_EQ(drives[0].displayName, "Image file drive " + sandbox.file("cd.iso"));
        EXPECT_EQ(drives[1].displayName, "Image file drive " + sandbox.file("used.img"));
        // A rewritable disc holding data is offered with the room an erase gives; a drive without
        // a disc isn't ready.
        EXPECT_EQ(drives[1].state, int(USBDriveData::Usable));
        EXPECT_TRUE(drives[1].holdsData);
        EXPECT_EQ(drives[1].freeBytes, 3000u * 2048);
        EXPECT_EQ(drives[2].state, int(USBDriveData::NotReady));
        // Every listed rate is the estimate's rate for the disc and the drive's speed; beyond what
        // fits it is held at the largest rate, never wrapped.
        for (int i = 0; i < 4; ++i) {
            const auto &drive = drives[i];
            const int speed = i == 0 ? 8 : i == 1 ? 4 : i == 3 ? 2000 : 0;
            EXPECT_EQ(drive.dataRate,
                      DestinationDrives::burnerDataRate(drive.state == USBDriveData::Usable, drive.freeBytes, speed))
                << i;
        }
        EXPECT_EQ(drives[3].dataRate, INT_MAX);

        const QString a = writeFile(sandbox.file("in/a.avi"), 50000, 2);
        const QString b = writeFile(sandbox.file("in/b.avi"), 7000, 3);
        QSignalSpy finished(&controller, &FerrioController::fileSaveFinished);
        QSignalSpy cancelled(&controller, &FerrioController::fileSaveCanceled);
        bool written = false;
        controller.writeVideoFileToBurner({a, sandbox.file("in/missing.avi"), b}, drives[0].path, written);
        EXPECT_TRUE(written);
        EXPECT_EQ(finished.count(), 2);
        EXPECT_EQ(cancelled.count(), 0);
        EXPECT_EQ(isoFileNames(sandbox.file("cd.iso")), (QStringList{"a.avi", "b.avi"}));
        EXPECT_EQ(isoFileContent(sandbox.file("cd.iso"), "a.avi", sandbox.path()), fileContent(50000, 2));
        EXPECT_EQ(isoFileContent(sandbox.file("cd.iso"), "b.avi", sandbox.path()), fileContent(7000, 3));

        // The same disc again takes a second session beside the first.
        const QString c = writeFile(sandbox.file("in/c.avi"), 9000, 4);
        controller.writeVideoFileToBurner({c}, drives[0].path, written);
        EXPECT_TRUE(written);
        EXPECT_EQ(isoFileNames(sandbox.file("cd.iso")), (QStringList{"a.avi", "b.avi", "c.avi"}));
        EXPECT_EQ(isoFileContent(sandbox.file("cd.iso"), "c.avi", sandbox.path()), fileContent(9000, 4));

        // A used UDF disc takes none: nothing is written, the user is told why and the files fail.
        controller.writeVideoFileToBurner({a}, drives[3].path, written);
        ASSERT_TRUE(written);
        const QByteArray dvd = readWholeFile(sandbox.file("dvd.iso"));
        QSignalSpy failed(&controller, &FerrioController::fileSaveFailed);
        QSignalSpy told(&controller, &FerrioController::transferFailed);
        controller.writeVideoFileToBurner({b}, drives[3].path, written);
        EXPECT_FALSE(written);
        EXPECT_EQ(cancelled.count(), 0);
        ASSERT_EQ(failed.count(), 1);
        EXPECT_EQ(failed[0].at(0).toInt(), 0);
        ASSERT_EQ(told.count(), 1);
        EXPECT_EQ(told[0].at(0).toString(), QStringLiteral("Files can't be added to the disc in the drive: only a "
                                                           "disc written as ISO 9660 takes more files. Insert a "
                                                           "blank disc."));
        EXPECT_EQ(readWholeFile(sandbox.file("dvd.iso")), dvd);
        controller.writeVideoFileToBurner({a}, QStringLiteral("/no/such/drive"), written);
        EXPECT_FALSE(written);
    }
    setImageDrives({});
}

}  // namespace

namespace {

// Collects the trace lines while it lives.
class TraceCatcher {
public:
    TraceCatcher() { previous_ = qInstallMessageHandler(&TraceCatcher::handle); }
    ~TraceCatcher() { qInstallMessageHandler(previous_); }
    static QStringList lines()
    {
        QMutexLocker locker(&mutex_);
        return lines_;
    }

private:
    static void handle(QtMsgType, const QMessageLogContext &, const QString &text)
    {
        QMutexLocker locker(&mutex_);
        lines_ << text;
    }
    testsupport::TracesOn traces_;
    QtMessageHandler previous_ = nullptr;
    static inline QMutex mutex_;
    static inline QStringList lines_;
};

struct ShrinkCase {
    const char *name;
    const char *kind;  // a CD gets ISO 9660, a DVD UDF
};

void PrintTo(const ShrinkCase &c, std::ostream *os) { *os << c.name; }

class ControllerBurnShrink : public ::testing::TestWithParam<ShrinkCase> {};

}  // namespace

// A source cut short once the burn has planned its files must not end as a finished disc.
TEST_P(ControllerBurnShrink, ASourceTruncatedDuringTheBurnFailsIt)
{
    testsupport::Sandbox sandbox;
    const QString image = sandbox.file(QStringLiteral("disc.img"));
    ASSERT_TRUE(TavoSettings::setStringA("Storage", "ImageDrives",
                                         imageDrivesSpec({{GetParam().kind, 8000, 8, image}}).toStdString()));
    {
        FerrioController controller;
        QList<USBDriveData> drives;
        ASSERT_TRUE(controller.GetBurnerDrives(drives));
        ASSERT_EQ(drives.size(), 1);
        const QString kept = writeFile(sandbox.file("in/kept.avi"), 30000, 4);
        const QString shrunk = writeFile(sandbox.file("in/shrunk.avi"), 6 * 1000 * 1000, 5);
        bool truncated = false;
        QObject::connect(
            &controller, &FerrioController::writeFileProgress, &controller,
            [&](quint64, quint64, quint32, const QString &) {
                if (!std::exchange(truncated, true)) {
                    EXPECT_TRUE(QFile::resize(shrunk, 1000));
                }
            },
            Qt::DirectConnection);
        QSignalSpy finished(&controller, &FerrioController::fileSaveFinished);
        TraceCatcher trace;
        bool written = true;
        controller.writeVideoFileToBurner({kept, shrunk}, drives[0].path, written);
        EXPECT_TRUE(truncated);
        EXPECT_FALSE(written);
        EXPECT_EQ(finished.count(), 0);
        const QStringList lines = TraceCatcher::lines();
        EXPECT_TRUE(std::any_of(lines.cbegin(), lines.cend(), [&](const QString &line) {
            return line.contains(QStringLiteral("changed")) && line.contains(shrunk);
        })) << lines.join('\n').toStdString();
        EXPECT_EQ(QFileInfo(shrunk).size(), 1000);  // the user's file is left as it is
    }
    setImageDrives({});
}

INSTANTIATE_TEST_SUITE_P(Table, ControllerBurnShrink,
                         ::testing::Values(ShrinkCase{"Iso", "CD-R"}, ShrinkCase{"Udf", "DVD+R"}),
                         [](const auto &info) { return std::string(info.param.name); });

// A name from a Latin-1 disk is read through its own bytes; on the disc, whose names are Unicode,
// the byte that is no text becomes "_", as a character the disc can't hold does.
TEST(ControllerBurn, BurnsAFileWhoseNameIsNotUtf8)
{
    testsupport::Sandbox sandbox;
    const QString image = sandbox.file(QStringLiteral("dvd.img"));
    ASSERT_TRUE(TavoSettings::setStringA("Storage", "ImageDrives",
                                         imageDrivesSpec({{"DVD+R", 8000, 8, image}}).toStdString()));
    const QString plain = writeFile(sandbox.file("in/plain.avi"), 40000, 6);
    const QByteArray raw = QFile::encodeName(sandbox.file("in")) + "/caf\xE9.avi";
    ASSERT_EQ(::rename(QFile::encodeName(plain).constData(), raw.constData()), 0);
    {
        FerrioController controller;
        QList<USBDriveData> drives;
        ASSERT_TRUE(controller.GetBurnerDrives(drives));
        bool written = false;
        controller.writeVideoFileToBurner({FileNames::decode(raw)}, drives.value(0).path, written);
        EXPECT_TRUE(written);
        EXPECT_EQ(udfFileNames(image), QStringList{QStringLiteral("caf_.avi")});
        EXPECT_EQ(udfFileContent(image, QStringLiteral("caf_.avi")), fileContent(40000, 6));
    }
    ::unlink(raw.constData());
    setImageDrives({});
}

namespace {

// A small volume of its own for the image; mounting needs the right to do so, and where the test
// runs without it, it is skipped.
class SmallVolume {
public:
    explicit SmallVolume(const QString &point, const char *size) : point_(point)
    {
        QDir().mkpath(point);
        mounted_ = QProcess::execute(QStringLiteral("mount"),
                                     {"-t", "tmpfs", "-o", QStringLiteral("size=%1").arg(size), "none", point}) == 0;
    }
    ~SmallVolume()
    {
        if (mounted_)
            QProcess::execute(QStringLiteral("umount"), {point_});
    }
    bool mounted() const { return mounted_; }

private:
    QString point_;
    bool mounted_ = false;
};

}  // namespace

// The volume that holds an image running full fails the burn with its cause and its folder, and
// leaves the image as it was: a new disc's write, and the copy that an added session is written to.
TEST(ControllerBurn, AFullVolumeUnderAnImageDriveIsNamed)
{
    testsupport::Sandbox sandbox;
    const QString folder = sandbox.file("small volume");
    SmallVolume volume(folder, "2m");
    if (!volume.mounted())
        GTEST_SKIP() << "no right to mount here";
    const struct {
        const char *name;
        const char *kind;
        qint64 earlierSession;  // bytes of a first session written before; 0 a blank disc
        qint64 clip;
    } cases[] = {
        {"a new disc larger than the room", "DVD-R", 0, 3 << 20},
        {"a session added to a disc whose copy needs more room", "CD-R", 1200 << 10, 100 << 10},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString image = folder + QStringLiteral("/disc%1.img").arg(++n);
        ASSERT_TRUE(TavoSettings::setStringA("Storage", "ImageDrives",
                                             imageDrivesSpec({{c.kind, 20000, 0, image}}).toStdString()));
        FerrioController controller;
        QList<USBDriveData> drives;
        ASSERT_TRUE(controller.GetBurnerDrives(drives));
        bool written = false;
        if (c.earlierSession) {
            controller.writeVideoFileToBurner({writeFile(sandbox.file("in/first.avi"), c.earlierSession, 1)},
                                              drives.value(0).path, written);
            ASSERT_TRUE(written);
        }
        const QByteArray before = readWholeFile(image);
        QSignalSpy failed(&controller, &FerrioController::fileSaveFailed);
        QSignalSpy told(&controller, &FerrioController::transferFailed);
        controller.writeVideoFileToBurner({writeFile(sandbox.file("in/clip.avi"), c.clip, 2)}, drives.value(0).path,
                                          written);
        EXPECT_FALSE(written);
        const QString cause = QStringLiteral("There is no room left for the disc image in the folder %1.").arg(folder);
        ASSERT_EQ(told.count(), 1);
        EXPECT_EQ(told[0].at(0).toString(), cause);
        ASSERT_EQ(failed.count(), 1);
        EXPECT_EQ(failed[0].at(1).toString(), cause);
        EXPECT_EQ(readWholeFile(image), before);
        EXPECT_FALSE(QFileInfo::exists(pendingImage(image)));
        QFile::remove(image);
    }
    setImageDrives({});
}
