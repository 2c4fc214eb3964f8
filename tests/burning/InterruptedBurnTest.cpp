// A burn to an image-file drive killed half-way (the console program, killed with SIGKILL while it
// writes): the image reads as it was before the burn, blank or with its earlier sessions, and
// the next burn writes a good disc.

#include "tests/burning/ImageDriveTest.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace burntest;

namespace {

class InterruptedBurn : public ImageDriveTest {
protected:
    // The largest file in the image's folder, hidden ones included.
    qint64 largestFile() const
    {
        qint64 largest = 0;
        for (const QFileInfo &file : QDir(folder()).entryInfoList(QDir::Files | QDir::Hidden))
            largest = std::max(largest, file.size());
        return largest;
    }
    QString folder() const { return sandbox.file("discs"); }

    // Runs the console on the answers and kills it once a file of the folder holds written bytes
    // beyond size; false when the burn never got that far.
    bool killDuringBurn(const QStringList &answers, qint64 size)
    {
        QProcess console;
        console.setProcessChannelMode(QProcess::MergedChannels);
        console.start(testsupport::binDir() + "/tavo-storage-console", {});
        if (!console.waitForStarted(10000))
            return false;
        console.write((answers.join('\n') + '\n').toUtf8());
        console.waitForBytesWritten(10000);
        QElapsedTimer clock;
        clock.start();
        bool writing = false;
        while (!writing && console.state() == QProcess::Running && clock.elapsed() < 20000) {
            writing = largestFile() > size;
            if (!writing)
                QThread::msleep(10);
        }
        console.kill();  // SIGKILL: nothing of the console runs after it
        console.waitForFinished(10000);
        if (!writing)
            ADD_FAILURE() << console.readAll().toStdString();
        return writing;
    }
};

TEST_F(InterruptedBurn, AKilledBurnLeavesTheImageAsItWasAndTheNextBurnIsGood)
{
    ASSERT_TRUE(QDir().mkpath(folder()));
    const struct {
        const char *name;
        QString kind;
        QStringList volume;  // the answers that make or mount the volume
        bool earlierSession;
        qint64 clipSize;
    } cases[] = {
        {"UDF on a blank DVD-R", "DVD-R", {"12", "1", "7", "1"}, false, 12 << 20},
        {"ISO 9660 on a blank CD-R", "CD-R", {"12", "1", "3", "1"}, false, 2 << 20},
        {"a session added to a CD-R", "CD-R", {"13", "1", "0"}, true, 2 << 20},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString disc = folder() + QStringLiteral("/disc%1.img").arg(++n);
        const QString first = input(QStringLiteral("first%1.avi").arg(n), 30000, 1);
        TavoMediaBurner burner;
        if (c.earlierSession) {
            useDrives({{c.kind, 20000, 0, disc}});
            ASSERT_EQ(burner.SelectFirstDrive(3), 0);
            ASSERT_EQ(burn(burner, {first}), 11);
        }
        const QByteArray before = readWholeFile(disc);
        // At the kind's 1x the write takes seconds: the kill comes while it runs.
        useDrives({{c.kind, 20000, 1, disc}});
        const QString clip = input(QStringLiteral("clip%1.avi").arg(n), c.clipSize, 2);
        QStringList answers{"3", disc, "5", "1", "11"};
        answers << c.volume << QStringList{"17", clip, "/clip.avi", "0", "33", "n", "0", "34", "99"};
        ASSERT_TRUE(killDuringBurn(answers, before.size() + (256 << 10)));

        // The disc is what it was: blank, or the earlier session alone.
        useDrives({{c.kind, 20000, 0, disc}});
        ASSERT_EQ(burner.SelectFirstDrive(3), 0);
        EXPECT_EQ(burner.IsDiscBlank(), !c.earlierSession);
        EXPECT_EQ(readWholeFile(disc), before);

        // The next burn writes a good disc, and nothing else is left in the folder.
        const QString next = input(QStringLiteral("next%1.avi").arg(n), 40000, 3);
        ASSERT_EQ(burn(burner, {next}), 11);
        const QString name = QFileInfo(next).fileName();
        if (c.kind == "CD-R") {
            const QStringList names =
                c.earlierSession ? QStringList{QFileInfo(first).fileName(), name} : QStringList{name};
            EXPECT_EQ(isoFileNames(disc), names);
            EXPECT_EQ(isoFileContent(disc, name, sandbox.path()), fileContent(40000, 3));
        } else {
            EXPECT_EQ(udfFileNames(disc), QStringList{name});
            EXPECT_EQ(udfFileContent(disc, name), fileContent(40000, 3));
        }
        EXPECT_EQ(QDir(folder()).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(disc).fileName()});
        QDir(folder()).remove(QFileInfo(disc).fileName());
    }
}

// While another process writes the image (it holds the lock of the image's pending file), a
// write is refused and both files stay as they are.
TEST_F(InterruptedBurn, AnImageAnotherProcessWritesIsRefused)
{
    ASSERT_TRUE(QDir().mkpath(folder()));
    const QString disc = folder() + "/disc.img";
    const QByteArray other = fileContent(5000, 7);
    writeFile(pendingImage(disc), other.size(), 7);
    const int held = ::open(pendingImage(disc).toUtf8().constData(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    useDrives({{"DVD-R", 20000, 0, disc}});
    TavoMediaBurner burner;
    ASSERT_EQ(burner.SelectFirstDrive(3), 0);
    EXPECT_NE(burn(burner, {input("clip.avi", 40000, 3)}), 11);
    EXPECT_FALSE(QFileInfo::exists(disc));
    EXPECT_EQ(readWholeFile(pendingImage(disc)), other);
    ::close(held);
    EXPECT_EQ(burn(burner, {input("clip.avi", 40000, 3)}), 11);
    EXPECT_EQ(udfFileContent(disc, "clip.avi"), fileContent(40000, 3));
    EXPECT_FALSE(QFileInfo::exists(pendingImage(disc)));
}

}  // namespace
