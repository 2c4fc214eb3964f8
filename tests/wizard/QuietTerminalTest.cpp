// What a wizard process prints on its terminal: a start and a burn to an image-file drive, run
// in a process of their own as the launcher starts them, with the standard error counted. The
// traces go to the trace file when tracing is on, or to the terminal when the logging rules ask.

#include "engine/FerrioController.h"
#include "engine/InterfaceTranslators.h"
#include "engine/QtPluginFolder.h"
#include "foundation/TavoSettings.h"
#include "tests/wizard/WizardTestSupport.h"

#include <QProcess>

using wizardtest::waitFor;

namespace {

constexpr char kChildTest[] = "QuietTerminalChild.DISABLED_StartAndBurn";

// The lines a process wrote, without the offscreen platform's own notes (a display has neither).
QStringList terminalLines(const QByteArray &output)
{
    QStringList lines;
    for (const QString &line : QString::fromUtf8(output).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (!line.startsWith(QLatin1String("This plugin does not support")))
            lines << line;
    }
    return lines;
}

struct TerminalCase {
    const char *name;
    bool tracing;       // bit 1 of "WizardTracing"
    const char *rules;  // QT_LOGGING_RULES, or none
    bool tracesOnTerminal;
};

void PrintTo(const TerminalCase &c, std::ostream *os) { *os << c.name; }

const TerminalCase kTerminalCases[] = {
    {"Default", false, nullptr, false},
    {"Tracing", true, nullptr, false},
    {"RulesAsk", false, "tavo.*.debug=true", true},
};

class QuietTerminal : public ::testing::TestWithParam<TerminalCase> { };

}  // namespace

// Run only as the child of QuietTerminal: the wizard's start-up, then the user's way through the
// pages to a finished burn.
TEST(QuietTerminalChild, DISABLED_StartAndBurn)
{
    const QString clip = qEnvironmentVariable("TAVO_TEST_CLIP");
    ASSERT_FALSE(clip.isEmpty());
    qtPluginFolder(QCoreApplication::applicationDirPath());
    InterfaceTranslators translators;
    translators.install(testsupport::binDir() + QStringLiteral("/i18n"));

    wizardtest::ModalWatcher watcher;
    FerrioController controller;
    FerrioDlg *dialog = controller.dialog();
    controller.showWizard({clip}, 10000);
    ASSERT_TRUE(waitFor([&] { return dialog->fileModel().rowCount() == 1; }));
    while (dialog->page() < FerrioDlg::FileListPage)
        dialog->nextPage();
    dialog->findChild<DriveComboBox *>(QStringLiteral("driveComboBox"))->collapse(0);  // the image drive
    ASSERT_EQ(dialog->method(), FerrioDlg::BurnDisc);
    dialog->startButtonClicked();
    ASSERT_TRUE(waitFor([&] { return controller.state() == StateFinished && dialog->isIdle(); }));
    dialog->nextPage();
    dialog->nextPage();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(watcher.shown().isEmpty()) << watcher.texts().join(QLatin1Char('|')).toStdString();
}

TEST_P(QuietTerminal, AStartAndABurnPrintOnlyWhatIsAskedFor)
{
    const TerminalCase &c = GetParam();
    testsupport::Sandbox sandbox;
    const QString clip = sandbox.file(QStringLiteral("videos/clip.avi"));
    QDir().mkpath(sandbox.file(QStringLiteral("videos")));
    testsupport::makeClip(clip, QStringLiteral("libmp3lame"));
    const QString image = sandbox.file(QStringLiteral("disc.img"));
    ASSERT_TRUE(
        TavoSettings::setStringA("Storage", "ImageDrives", ("kind=DVD-R;blocks=100000;path=" + image).toStdString()));
    ASSERT_TRUE(TavoSettings::setUInt32A("Ferrio", "WizardTracing", c.tracing ? 2 : 0));
    // The work folder the child takes, below the sandbox's cache folder.
    const QString traceFile = sandbox.file(QStringLiteral("cache/Tavo/Ferrio/Work/FRDebug.txt"));

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TAVO_TEST_CLIP"), clip);
    environment.remove(QStringLiteral("QT_LOGGING_RULES"));
    if (c.rules)
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), QString::fromLatin1(c.rules));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=") + QLatin1String(kChildTest)});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QByteArray out = child.readAllStandardOutput();
    const QStringList errors = terminalLines(child.readAllStandardError());
    ASSERT_EQ(child.exitCode(), 0) << out.toStdString() << errors.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.toStdString();
    EXPECT_TRUE(QFile::exists(image));

    // The burn's traces: the controller's, the burning log's and the progress of each per cent.
    const auto traces = [](const QStringList &lines) {
        return lines.filter(QStringLiteral("writeVideoFileToBurner")).size() +
               lines.filter(QStringLiteral("Device Description")).size() +
               lines.filter(QStringLiteral("OnProgress")).size();
    };
    if (c.tracesOnTerminal)
        EXPECT_GT(traces(errors), 3) << errors.join(QLatin1Char('\n')).toStdString();
    else
        EXPECT_EQ(errors.size(), 0) << errors.size() << " lines:\n" << errors.join(QLatin1Char('\n')).toStdString();
    QFile file(traceFile);
    if (c.tracing) {
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_GT(traces(QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))), 3);
    } else {
        EXPECT_FALSE(file.exists());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, QuietTerminal, ::testing::ValuesIn(kTerminalCases),
                         [](const auto &info) { return std::string(info.param.name); });
