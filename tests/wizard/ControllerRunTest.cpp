// The wizard window on the real controller: a generated clip copied to the folder destination, the
// way a user goes through the pages.

#include "engine/FerrioController.h"
#include "engine/TransferAnalysis.h"
#include "tests/wizard/WizardTestSupport.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

namespace {

// Takes every file as playable unchanged, standing for the transcoder's judgement.
class CopyAnalyzer : public FileAnalyzer {
public:
    int analyzeFile(const QString &, const QString &, int, SourceMediaList &, int &seconds, quint64 &size,
                    bool &needsTranscode, int &) override
    {
        seconds = 0;
        size = 0;
        needsTranscode = false;
        return 0;
    }
    void removeJob(const QString &) override {}
    void cancelAnalysis() override {}
    tvtl::RefCountedPtr_STLSafe<tvt::ISourceMedia> passThroughSource(const QString &file) override
    {
        return new testmedia::FakeSource(file, static_cast<uint64_t>(QFileInfo(file).size()));
    }
};

bool waitFor(const std::function<bool()> &done, int ms = 20000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms)
        QTest::qWait(20);
    return done();
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

TEST(WizardOnTheController, CopiesAClipToTheFolder)
{
    testsupport::Sandbox sandbox;
    const QString clip = sandbox.file(QStringLiteral("my clip.avi"));
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), {"-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                                            "testsrc=size=160x120:rate=15", "-t", "1", "-c:v", "mpeg4", clip});
    ASSERT_TRUE(ffmpeg.waitForFinished(30000));
    ASSERT_EQ(ffmpeg.exitCode(), 0) << ffmpeg.readAllStandardError().toStdString();

    wizardtest::ModalWatcher watcher;
    FerrioController controller;
    controller.setFileAnalyzer(std::make_unique<CopyAnalyzer>());
    FerrioDlg *dialog = controller.dialog();
    dialog->setFileFilters(QString(), {QStringLiteral("AVI"), QStringLiteral("*.avi")});
    QSignalSpy accepted(dialog, &QDialog::accepted);

    // The first start: the wizard opens, and the command line's clip is analysed a moment later.
    controller.showWizard({clip}, 10002);
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->page(), FerrioDlg::WelcomePage);
    EXPECT_EQ(dialog->startSettings().deviceKind, QStringLiteral("TV"));
    ASSERT_TRUE(waitFor([&] { return dialog->fileModel().rowCount() == 1; }));

    dialog->nextPage();
    dialog->nextPage();
    dialog->nextPage();
    ASSERT_EQ(dialog->page(), FerrioDlg::FileListPage);
    auto *box = dialog->findChild<DriveComboBox *>(QStringLiteral("driveComboBox"));
    box->collapse(box->count() - 1);  // the folder
    ASSERT_EQ(dialog->method(), FerrioDlg::SaveToFolder);
    const QString folder = dialog->currentDestination()->displayName;
    EXPECT_EQ(folder, QStandardPaths::writableLocation(QStandardPaths::MoviesLocation) + QStringLiteral("/Tavo Movies"));

    dialog->startButtonClicked();
    ASSERT_EQ(dialog->page(), FerrioDlg::TransferPage);
    ASSERT_TRUE(waitFor([&] { return dialog->isIdle(); }));
    EXPECT_EQ(dialog->findChild<QLabel *>(QStringLiteral("transcode_writeLabel"))->text(),
              QStringLiteral("Transfer completed."));
    int c = 0, t = 0, state = 0;
    ASSERT_TRUE(dialog->fileModel().fileTimes(0, c, t, state));
    EXPECT_EQ(state, 8);
    EXPECT_EQ(contents(folder + QStringLiteral("/my clip.avi")), contents(clip));
    EXPECT_EQ(controller.state(), StateFinished);

    dialog->nextPage();
    EXPECT_EQ(dialog->page(), FerrioDlg::FinishPage);
    dialog->nextPage();
    EXPECT_EQ(accepted.count(), 1);
    EXPECT_TRUE(watcher.shown().isEmpty()) << watcher.texts().join(QLatin1Char('|')).toStdString();
}
