// The wizard window on the real controller and engine: generated clips converted where the profile
// needs it and written to the folder destination, the way a user goes through the pages.

#include "engine/FerrioController.h"
#include "tests/wizard/WizardTestSupport.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QThread>

using wizardtest::waitFor;

namespace {

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

TEST(WizardOnTheController, ConvertsAndCopiesClipsToTheFolder)
{
    testsupport::Sandbox sandbox;
    // The plain profile plays MPEG-4 with MP3 in AVI as it is; the same video with AAC in Matroska
    // is converted.
    const QString playable = sandbox.file(QStringLiteral("videos/my clip.avi"));
    const QString converted = sandbox.file(QStringLiteral("videos/party.mkv"));
    QDir().mkpath(sandbox.file(QStringLiteral("videos")));
    testsupport::makeClip(playable, QStringLiteral("libmp3lame"));
    testsupport::makeClip(converted, QStringLiteral("aac"));
    const QByteArray playableBytes = contents(playable);
    const QByteArray convertedBytes = contents(converted);

    wizardtest::ModalWatcher watcher;
    FerrioController controller;
    FerrioDlg *dialog = controller.dialog();
    QSignalSpy accepted(dialog, &QDialog::accepted);

    // The first start: the wizard opens, and the command line's clips are analysed a moment later.
    controller.showWizard({playable, converted}, 10002);
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->page(), FerrioDlg::WelcomePage);
    EXPECT_EQ(dialog->startSettings().deviceKind, QStringLiteral("TV"));
    ASSERT_TRUE(waitFor([&] { return dialog->fileModel().rowCount() == 2; }))
        << watcher.texts().join(QLatin1Char('|')).toStdString();

    dialog->nextPage();
    dialog->nextPage();
    dialog->nextPage();
    ASSERT_EQ(dialog->page(), FerrioDlg::FileListPage);
    auto *box = dialog->findChild<DriveComboBox *>(QStringLiteral("driveComboBox"));
    box->collapse(box->count() - 1);  // the folder
    ASSERT_EQ(dialog->method(), FerrioDlg::SaveToFolder);
    const QString folder = dialog->currentDestination()->displayName;
    EXPECT_EQ(folder,
              QStandardPaths::writableLocation(QStandardPaths::MoviesLocation) + QStringLiteral("/Tavo Movies"));

    dialog->startButtonClicked();
    ASSERT_EQ(dialog->page(), FerrioDlg::TransferPage);
    ASSERT_TRUE(waitFor([&] { return dialog->isIdle(); }, 60000));
    EXPECT_EQ(dialog->findChild<QLabel *>(QStringLiteral("transcode_writeLabel"))->text(),
              QStringLiteral("Transfer completed."));
    for (int row = 0; row < 2; ++row) {
        int c = 0, t = 0, state = 0;
        ASSERT_TRUE(dialog->fileModel().fileTimes(row, c, t, state));
        EXPECT_EQ(state, 8) << row;
    }
    EXPECT_EQ(contents(folder + QStringLiteral("/my clip.avi")), playableBytes);
    EXPECT_FALSE(contents(folder + QStringLiteral("/party.tavo")).isEmpty());
    EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name),
              QStringList({QStringLiteral("my clip.avi"), QStringLiteral("party.tavo")}));
    EXPECT_EQ(contents(playable), playableBytes);
    EXPECT_EQ(contents(converted), convertedBytes);
    EXPECT_EQ(controller.state(), StateFinished);

    dialog->nextPage();
    EXPECT_EQ(dialog->page(), FerrioDlg::FinishPage);
    dialog->nextPage();
    EXPECT_EQ(accepted.count(), 1);
    EXPECT_TRUE(watcher.shown().isEmpty()) << watcher.texts().join(QLatin1Char('|')).toStdString();
}

TEST(WizardOnTheController, ClosingDuringACopyWaitsForAWorkerThatTakesSecondsToStop)
{
    testsupport::Sandbox sandbox;
    const QString clip = sandbox.file(QStringLiteral("videos/slow.avi"));
    QDir().mkpath(sandbox.file(QStringLiteral("videos")));
    testsupport::makeClip(clip, QStringLiteral("libmp3lame"));
    const QByteArray clipBytes = contents(clip);

    wizardtest::ModalWatcher watcher({QMessageBox::Yes});
    FerrioController controller;
    FerrioDlg *dialog = controller.dialog();
    // The copy's first progress report holds the worker for a few seconds, as a slow drive would.
    std::atomic<bool> held{false}, released{false};
    QObject::connect(
        &controller, &FerrioController::writeFileProgress, &controller,
        [&](quint64, quint64, quint32, const QString &) {
            if (QThread::currentThread() == controller.thread() || held.exchange(true))
                return;
            QThread::sleep(3);
            released = true;
        },
        Qt::DirectConnection);
    controller.showWizard({clip}, 10002);
    ASSERT_TRUE(waitFor([&] { return dialog->fileModel().rowCount() == 1; }));
    while (dialog->page() < FerrioDlg::FileListPage)
        dialog->nextPage();
    auto *box = dialog->findChild<DriveComboBox *>(QStringLiteral("driveComboBox"));
    box->collapse(box->count() - 1);  // the folder
    const QString folder = dialog->currentDestination()->displayName;
    dialog->startButtonClicked();
    ASSERT_TRUE(waitFor([&] { return held.load(); }));

    QSignalSpy rejected(dialog, &QDialog::rejected);
    dialog->reject();  // asks, the watcher answers Yes
    EXPECT_TRUE(released);  // the window waited for the worker
    EXPECT_TRUE(controller.waitForWork(0));
    EXPECT_EQ(rejected.count(), 1);
    ASSERT_EQ(watcher.shown().size(), 1);
    EXPECT_EQ(watcher.shown().at(0).informativeText,
              QStringLiteral("Are you sure you want to cancel this transfer and close window?"));
    // A cancelled copy leaves nothing behind in the folder, and the source as it was.
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_EQ(contents(clip), clipBytes);
}
