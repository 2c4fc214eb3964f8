// The wizard started in each interface language: the six pages show that language's texts from
// the built catalogues, in fonts that have the glyphs, and nothing is cut off at the window's size.

#include "engine/FerrioController.h"
#include "engine/InterfaceTranslators.h"
#include "foundation/TavoSettings.h"
#include "tests/i18n/Catalogue.h"
#include "tests/i18n/TextFit.h"
#include "tests/wizard/WizardTestSupport.h"
#include "widgets/HelpChooseDeviceDlg.h"
#include "widgets/UnSupportedFileTypeDlg.h"

#include <QAbstractButton>
#include <QRadioButton>
#include <QTreeView>

using i18ntest::Catalogue;
using i18ntest::textFitFaults;
using wizardtest::ModalWatcher;
using wizardtest::WizardFixture;

namespace {

constexpr quint64 GB = 1ULL << 30;

// The wizard window built after the translators of a stored locale were installed, as at start-up.
class LanguageFixture : public WizardFixture {
protected:
    // The order matters. install() is given only the folder, so the locale has to be in the
    // settings before it, and the window comes last so that the texts set while it is built are
    // already translated. Returns how many translators were installed.
    int startIn(const char *locale)
    {
        EXPECT_TRUE(TavoSettings::setInstallStringA("Ferrio", "Locale", locale));
        const int installed = translators.install(testsupport::binDir() + QStringLiteral("/i18n"));
        dialog = std::make_unique<FerrioDlg>(&controller);
        return installed;
    }

    // A member rather than a local, because texts are still looked up while the test walks through
    // the pages.
    InterfaceTranslators translators;
};

// The test fills `catalogue` before its first expectText, which uses it without a check.
class WizardLanguage : public LanguageFixture, public ::testing::WithParamInterface<const char *> {
protected:
    void checkPage(int expected)
    {
        // Measuring makes sense only on the right page. A failed assertion leaves this function
        // alone, so the test still goes on to the later pages.
        ASSERT_EQ(dialog->page(), expected);
        const QStringList found = textFitFaults(dialog.get());
        EXPECT_TRUE(found.isEmpty()) << "page " << expected << ":\n" << found.join(QLatin1Char('\n')).toStdString();
    }
    void expectText(const char *name, const char *context, const char *source)
    {
        // Asked first because text() gives an empty string for an unknown message. For a source
        // text that was changed in the program but not here, this names the text instead of
        // showing a puzzling difference.
        ASSERT_TRUE(catalogue->has(context, source)) << source;
        const QString translated = catalogue->text(context, source);
        EXPECT_EQ(text(name), translated) << name;
        // A translation that equals its source would pass the comparison above. So a text checked
        // here must differ from English in the other seven languages.
        if (QLatin1String(GetParam()) != QLatin1String("en")) {
            EXPECT_NE(text(name), QString::fromUtf8(source)) << name << " is still English";
        }
    }

    std::unique_ptr<Catalogue> catalogue;
};

}  // namespace

TEST_P(WizardLanguage, EveryPageShowsTheLanguageAndFits)
{
    const QString language = QString::fromLatin1(GetParam());
    catalogue = std::make_unique<Catalogue>(language);
    EXPECT_EQ(startIn(GetParam()), 2);  // Qt's texts and ours
    // Qt's own texts, such as the message box buttons, follow the language.
    const QString yes = QCoreApplication::translate("QPlatformTheme", "&Yes");
    // English keeps Qt's own wording. For the others the test asks only that it changed and isn't
    // empty, as the exact words belong to Qt's catalogue.
    if (language == QLatin1String("en")) {
        EXPECT_EQ(yes, QStringLiteral("&Yes"));
    } else {
        EXPECT_NE(yes, QStringLiteral("&Yes"));
        EXPECT_FALSE(yes.isEmpty());
    }
    // Both drives are in place before the window is shown and started. In the destination list the
    // burner comes first and the stick second, whatever the order here.
    controller.usbDrives << USBDriveData(QStringLiteral("/media/stick"), 8 * GB, 1048576, 3, 16 * GB,
                                         QStringLiteral("STICK"), 2);
    controller.burners << USBDriveData(QStringLiteral("/dev/sr0"), 4 * GB, 1385000, 3, 4 * GB, QStringLiteral("DVD RW"),
                                       8);
    dialog->setFileFilters(QString(), {QStringLiteral("Video"), QStringLiteral("*.avi *.mkv")});
    dialog->show();

    // The longest device name in the profile suggestions.
    WizardStartSettings settings = defaultSettings();
    // Translated in the test, so it must come after startIn has installed the translators.
    settings.deviceKind = QCoreApplication::translate("FerrioController", "Mobile Phone");
    start(settings);
    checkPage(FerrioDlg::WelcomePage);
    expectText("welcomeTitle", "FerrioDlg", "Welcome to Tavo Roam™");
    expectText("label", "FerrioDlg", "Click 'Next' to get started.");
    expectText("nextButton", "FerrioDlg", "Next");
    expectText("Device", "FerrioDlg", "DEVICE");

    dialog->nextPage();
    checkPage(FerrioDlg::DeviceTypePage);
    expectText("deviceTypeTitle", "FerrioDlg", "Choose your device type");
    expectText("deviceTypeDescLabel", "FerrioDlg", "Which type of Tavo Certified device do you have?");
    expectText("recommendedDeviceTypeLabel", "FerrioDlg", "Recommended");
    expectText("backButton", "FerrioDlg", "Back");
    // Hovering changes texts without leaving the page, so the same page is measured again for each
    // device. tavoButtonExit ends the hover before the wizard moves on.
    dialog->tavoHDButtonHover();
    checkPage(FerrioDlg::DeviceTypePage);
    dialog->tavoPrimeHDButtonHover();
    checkPage(FerrioDlg::DeviceTypePage);
    dialog->tavoButtonExit();

    dialog->nextPage();
    checkPage(FerrioDlg::MethodPage);
    expectText("transferMethodTitle", "FerrioDlg", "Choose a transfer method");
    expectText("burnDiskRadioButton", "FerrioDlg", "Burn a CD/DVD");
    expectText("CopyToUSBRadioButton", "FerrioDlg", "USB Drive");

    dialog->nextPage();
    checkPage(FerrioDlg::FileListPage);
    expectText("filesTitle", "FerrioDlg", "Add or remove videos");
    expectText("startButton", "FerrioDlg", "Start");
    // The column titles come from the model and are looked up under its own context, not the
    // window's.
    EXPECT_EQ(dialog->fileModel().headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
              catalogue->text("FileInfoModel", "Name"));
    // Item 1 is the stick, which the text of the finish page below depends on.
    chooseItem(1);
    const QFileInfo clip = makeFile(QStringLiteral("a.avi"));
    // The result and the number of jobs are given to the controller before the file is added. The
    // result is keyed by the bare file name, "a.avi".
    controller.analysis[clip.fileName()] = {0, 60, true, 0};
    controller.transcodeJobs = 1;
    {
        // Lives only for this one call, so a message box on a later page isn't dealt with here.
        ModalWatcher watcher;
        dialog->appendFiles({clip});
    }
    ASSERT_EQ(dialog->fileModel().rowCount(), 1);
    checkPage(FerrioDlg::FileListPage);

    // From here on the test itself calls what the controller would report: progress, the end of
    // the conversion, then the start and end of the save. The page texts follow these calls, so
    // their order has to be that of a real run.
    dialog->startButtonClicked();
    dialog->updateProgress(5, 100, 100, clip.filePath());
    checkPage(FerrioDlg::TransferPage);
    // The numbers go in after the lookup, so a language may put the two placeholders in its own
    // order. With one job the text says 1 of 1.
    EXPECT_EQ(text("transcode_writeLabel"), catalogue->text("FerrioDlg", "Converting video %1 of %2").arg(1).arg(1));
    dialog->progressFinised(clip.filePath());
    // An empty file takes the place of the converted "a.avi". It has to exist under its new name
    // before saveVideoFiles.
    QFile(controller.workFolder + QStringLiteral("/a.tavo")).open(QIODevice::WriteOnly);
    expectText("transferringVideoTitle", "FerrioDlg", "Transferring videos");
    expectText("cancelButton", "FerrioDlg", "Cancel");
    dialog->saveVideoFiles();
    dialog->fileSaveStarted(0);
    EXPECT_EQ(text("transcode_writeLabel"), catalogue->text("FerrioDlg", "Transferring videos %1 of %2").arg(1).arg(1));
    dialog->fileSaveFinished(0);
    dialog->fileSaveDone();
    // The same button reads "Done" while the transfer page is still up and "Finish" on the last
    // page.
    expectText("nextButton", "FerrioDlg", "Done");
    checkPage(FerrioDlg::TransferPage);

    // Stays until the end of the test and so covers the step to the last page.
    ModalWatcher watcher;
    dialog->nextPage();
    checkPage(FerrioDlg::FinishPage);
    expectText("finishTitle", "FerrioDlg", "Transfer Complete");
    expectText("nextButton", "FerrioDlg", "Finish");
    // The pieces are joined by the compiler and must match the source in the program to the
    // letter, or the message isn't found in the catalogue.
    expectText("successLabel", "FerrioDlg",
               "Tavo Roam has successfully transferred your videos to your USB Drive. Your choices will be stored "
               "to make transferring videos to this device quicker next time.");
    expectText("watchLabel", "FerrioDlg",
               "To watch your video, insert the USB drive into your Tavo Certified device and enjoy!");
}

INSTANTIATE_TEST_SUITE_P(Languages, WizardLanguage, ::testing::Values("en", "fr", "de", "ja", "es", "it", "ko", "ru"),
                         [](const auto &info) { return std::string(info.param); });

namespace {

struct FallbackCase {
    const char *locale;
    int installed;         // translators found in bin/i18n
    const char *language;  // whose texts the welcome page shows
};

void PrintTo(const FallbackCase &c, std::ostream *os) { *os << '"' << c.locale << '"'; }

class LocaleFallback : public LanguageFixture, public ::testing::WithParamInterface<FallbackCase> { };

// The count tells a real fallback from a lucky text. "pt_BR" finds no catalogue, so nothing is
// installed and the page stays English. "de_AT" has no catalogue of its own but gets both German
// translators.
const FallbackCase kFallbackCases[] = {
    {"xx_YY", 0, "en"},  // unknown: English
    {"pt_BR", 0, "en"},  // no Portuguese catalogue
    {"de_AT", 2, "de"},  // a country of a translated language
    {"ru", 2, "ru"},
};

}  // namespace

TEST_P(LocaleFallback, UnknownLocalesShowEnglish)
{
    const FallbackCase &c = GetParam();
    EXPECT_EQ(startIn(c.locale), c.installed);
    start();
    // For "en" the catalogue returns the source text, so the same comparison serves the rows
    // without a translator.
    const Catalogue catalogue(QString::fromLatin1(c.language));
    EXPECT_EQ(text("welcomeTitle"), catalogue.text("FerrioDlg", "Welcome to Tavo Roam™"));
    EXPECT_EQ(text("nextButton"), catalogue.text("FerrioDlg", "Next"));
}

INSTANTIATE_TEST_SUITE_P(Table, LocaleFallback, ::testing::ValuesIn(kFallbackCases));

namespace {

class LongTexts : public LanguageFixture, public ::testing::WithParamInterface<const char *> {
protected:
    // Compared with an empty string, so a failing test prints the faults themselves, one to a
    // line.
    QString fitFaults(QWidget *window) { return textFitFaults(window).join(QLatin1Char('\n')); }
};

}  // namespace

// The longest destination warnings, on the file list in a bold font.
TEST_P(LongTexts, DestinationWarningsFit)
{
    startIn(GetParam());
    const Catalogue catalogue(QString::fromLatin1(GetParam()));
    // A burner without a disc, with both sizes zero, brings up the first warning as soon as the
    // file list appears.
    controller.burners << USBDriveData(QStringLiteral("/dev/sr0"), 0, 1385000, USBDriveData::NotReady, 0,
                                       QStringLiteral("DVD RW"), 8);
    // Only 100 are left of the 16 GB, and the file added below is made with 1000, so it can't fit
    // and the second warning appears.
    controller.usbDrives << USBDriveData(QStringLiteral("/media/stick"), 100, 1048576, 3, 16 * GB,
                                         QStringLiteral("STICK"), 2);
    dialog->setFileFilters(QString(), {QStringLiteral("Video"), QStringLiteral("*.avi *.mkv")});
    dialog->show();
    goToFileList();
    EXPECT_EQ(text("warningDeviceIsfull"),
              catalogue.text("FerrioDlg", "There is no disc detected.  Please insert a disc or select another drive to "
                                          "continue."));
    EXPECT_EQ(fitFaults(dialog.get()).toStdString(), "");

    // The stick is chosen before the file is added, so the warning is about the USB drive and no
    // longer about the disc.
    chooseItem(1);
    {
        ModalWatcher watcher;
        dialog->appendFiles({makeFile(QStringLiteral("a.avi"), 1000)});
    }
    EXPECT_EQ(text("warningDeviceIsfull"),
              catalogue.text("FerrioDlg", "Your USB drive does not have enough free space available for this "
                                          "transfer.  Please remove one or more videos or make room on your USB "
                                          "drive to continue."));
    EXPECT_EQ(fitFaults(dialog.get()).toStdString(), "");
}

TEST_P(LongTexts, SmallDialogsFit)
{
    // Both dialogs are built after this call, so their texts are set with the translators in
    // place. Neither needs the wizard window.
    startIn(GetParam());
    const Catalogue catalogue(QString::fromLatin1(GetParam()));
    HelpChooseDeviceDlg help;
    help.show();
    EXPECT_EQ(help.windowTitle(), catalogue.text("HelpChooseDialog", "Help choose your device type"));
    EXPECT_EQ(fitFaults(&help).toStdString(), "");

    UnSupportedFileTypeDlg unsupported;
    // Added before the dialog is shown, so that it is measured with a file in it.
    unsupported.addFiles({QStringLiteral("holiday.xyz")});
    unsupported.show();
    EXPECT_EQ(unsupported.windowTitle(), catalogue.text("UnsupportedVideoDialog", "Unsupported Video"));
    EXPECT_EQ(fitFaults(&unsupported).toStdString(), "");
}

INSTANTIATE_TEST_SUITE_P(Languages, LongTexts, ::testing::Values("en", "fr", "de", "ja", "es", "it", "ko", "ru"),
                         [](const auto &info) { return std::string(info.param); });

namespace {

// The states of the window whose texts differ, in the order a run reaches them.
enum class Stop {
    // walkTo returns as soon as it reaches the state asked for. The three hover states are
    // alternatives on the device type page, not steps that follow each other.
    Welcome,
    DeviceType,
    HomeTheaterHover,
    HdHover,
    PrimeHdHover,
    Method,
    FileList,
    Converting,
    Writing,
    Written,
    Finish,
    // These two leave the run while the video is converting, so they never pass through Writing or
    // Finish.
    Canceled,
    Failed
};

struct PageCase {
    const char *name;
    Stop stop;
    // Has no effect on the states up to the hovers, which come before a method is chosen. Those
    // rows carry BurnDisc just to fill the field.
    int method;  // FerrioDlg::Method, the destination chosen on the file list
};

void PrintTo(const PageCase &c, std::ostream *os) { *os << c.name; }

// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores. The texts depend on the destination on the method, file list, writing and finish
// pages, which therefore appear once for each of the three.
const PageCase kPages[] = {
    {"Welcome", Stop::Welcome, FerrioDlg::BurnDisc},
    {"DeviceType", Stop::DeviceType, FerrioDlg::BurnDisc},
    {"DeviceTypeHomeTheater", Stop::HomeTheaterHover, FerrioDlg::BurnDisc},
    {"DeviceTypeHd", Stop::HdHover, FerrioDlg::BurnDisc},
    {"DeviceTypePrimeHd", Stop::PrimeHdHover, FerrioDlg::BurnDisc},
    {"MethodBurn", Stop::Method, FerrioDlg::BurnDisc},
    {"MethodUsb", Stop::Method, FerrioDlg::CopyToUsb},
    {"MethodFolder", Stop::Method, FerrioDlg::SaveToFolder},
    {"FilesDisc", Stop::FileList, FerrioDlg::BurnDisc},
    {"FilesUsb", Stop::FileList, FerrioDlg::CopyToUsb},
    {"FilesFolder", Stop::FileList, FerrioDlg::SaveToFolder},
    {"Converting", Stop::Converting, FerrioDlg::SaveToFolder},
    {"BurningDisc", Stop::Writing, FerrioDlg::BurnDisc},
    {"WritingUsb", Stop::Writing, FerrioDlg::CopyToUsb},
    {"WritingFolder", Stop::Writing, FerrioDlg::SaveToFolder},
    {"Written", Stop::Written, FerrioDlg::SaveToFolder},
    {"FinishDisc", Stop::Finish, FerrioDlg::BurnDisc},
    {"FinishUsb", Stop::Finish, FerrioDlg::CopyToUsb},
    {"FinishFolder", Stop::Finish, FerrioDlg::SaveToFolder},
    {"Canceled", Stop::Canceled, FerrioDlg::CopyToUsb},
    {"Failed", Stop::Failed, FerrioDlg::BurnDisc},
};

constexpr int kNameColumn = 120;   // about 15 characters of a file name
// In pixels, measured back from the right edge of the radio button.
constexpr int kSelectionTip = 20;  // the right end of the checked method's border image

const char *const kLanguages[] = {"en", "fr", "de", "ja", "es", "it", "ko", "ru"};

class PageFit : public LanguageFixture, public ::testing::WithParamInterface<std::tuple<const char *, PageCase>> {
protected:
    // Goes through the pages as a user would, up to the case's state.
    void walkTo(const PageCase &c)
    {
        // With one burner and one stick the destination list is burner, stick, folder. That makes
        // a method's value also its position in the list, which chooseItem relies on further down.
        controller.burners << USBDriveData(QStringLiteral("/dev/sr0"), 4 * GB, 1385000, 3, 4 * GB,
                                           QStringLiteral("DVD RW"), 8);
        controller.usbDrives << USBDriveData(QStringLiteral("/media/stick"), 8 * GB, 1048576, 3, 16 * GB,
                                             QStringLiteral("STICK"), 2);
        dialog->setFileFilters(QString(), {QStringLiteral("Video"), QStringLiteral("*.avi *.mkv")});
        dialog->show();
        WizardStartSettings settings = defaultSettings();
        settings.deviceKind = QCoreApplication::translate("FerrioController", "Mobile Phone");
        start(settings);
        if (c.stop == Stop::Welcome)
            return;
        dialog->nextPage();
        // The hover cases replace the texts on this page and stop there. Later states fall through
        // to the next page without a hover.
        switch (c.stop) {
        case Stop::DeviceType: return;
        case Stop::HomeTheaterHover: dialog->tavoButtonHover(); return;
        case Stop::HdHover: dialog->tavoHDButtonHover(); return;
        case Stop::PrimeHdHover: dialog->tavoPrimeHDButtonHover(); return;
        default: break;
        }
        dialog->nextPage();
        // The method is the index, so the order has to be that of the values of FerrioDlg::Method.
        const char *radios[] = {"burnDiskRadioButton", "CopyToUSBRadioButton", "SaveToPCRadioButton"};
        widget<QRadioButton>(radios[c.method])->click();
        // A failed assertion in here ends walkTo but not the test, which is why the test wraps the
        // call.
        ASSERT_EQ(dialog->method(), c.method);
        if (c.stop == Stop::Method)
            return;
        dialog->nextPage();
        const QFileInfo clip = makeFile(QStringLiteral("a.avi"));
        controller.analysis[clip.fileName()] = {0, 60, true, 0};
        controller.transcodeJobs = 1;
        {
            ModalWatcher watcher;
            dialog->appendFiles({clip});
        }
        // The destination is chosen again on the file list, and the check after it makes sure that
        // the list agrees with the radio button.
        chooseItem(c.method);  // the burner, the stick, the folder
        ASSERT_EQ(dialog->method(), c.method);
        if (c.stop == Stop::FileList)
            return;
        dialog->startButtonClicked();
        dialog->updateProgress(5, 100, 100, clip.filePath());
        // Converting stops with the progress on the page. Cancel and failure are set off from the
        // same point, with a conversion under way.
        switch (c.stop) {
        case Stop::Converting: return;
        case Stop::Canceled: dialog->cancelTransferProcess(); return;
        // The braces are required: without them the jump to `default` would pass over the
        // initialisation of `watcher`, which C++ doesn't allow.
        case Stop::Failed: {
            ModalWatcher watcher;
            dialog->transferFailed(QStringLiteral("The disc can't be written."));
            return;
        }
        default: break;
        }
        dialog->progressFinised(clip.filePath());
        // An empty file stands for the converted video and has to be there before the save begins.
        QFile(controller.workFolder + QStringLiteral("/a.tavo")).open(QIODevice::WriteOnly);
        dialog->saveVideoFiles();
        dialog->fileSaveStarted(0);
        // The save has been announced but not finished, so the page still shows the text for
        // writing to this destination.
        if (c.stop == Stop::Writing)
            return;
        dialog->fileSaveFinished(0);
        dialog->fileSaveDone();
        if (c.stop == Stop::Written)
            return;
        // Declared before the last step, so it is there for a message box on the way to the finish
        // page.
        ModalWatcher watcher;
        dialog->nextPage();
        ASSERT_EQ(dialog->page(), FerrioDlg::FinishPage);
    }
};

}  // namespace

// Every label, button, radio button and header section on each page, and the steps of the
// footer, have their room in each language at the window's fixed size.
TEST_P(PageFit, EveryTextHasItsRoom)
{
    const auto &[language, page] = GetParam();
    startIn(language);
    // Without this the test would go on to measure whatever page a broken walk stopped at.
    ASSERT_NO_FATAL_FAILURE(walkTo(page));
    // A window that had grown to suit its texts would hide the very faults looked for, so the
    // width is pinned first.
    ASSERT_EQ(dialog->width(), 570);
    QStringList found = textFitFaults(dialog.get());
    // Given in the order they stand in the footer, since each label is compared with the one
    // before it.
    found << i18ntest::crowdedLabels(dialog.get(), {QStringLiteral("Device"), QStringLiteral("Method"),
                                                    QStringLiteral("Files"), QStringLiteral("Transfer")});
    // The file names keep a column of their own beside the translated headers.
    for (auto *view : dialog->findChildren<QTreeView *>()) {
        // Guards against headers that fit only because the name column gave up its width: at 119
        // pixels it is reported, at 120 it isn't.
        if (view->isVisibleTo(dialog.get()) && view->columnWidth(0) < kNameColumn)
            found << view->objectName() + QStringLiteral(": the name column is %1 px").arg(view->columnWidth(0));
    }
    // The checked method ends in the selection's tip, which no text runs into.
    for (auto *radio : dialog->findChildren<QRadioButton *>()) {
        // With a button 200 wide the limit is 200 - 20 = 180, so text whose last pixel is 179
        // passes and 180 is reported.
        if (radio->isChecked() && radio->isVisibleTo(dialog.get()) && dialog->page() == FerrioDlg::MethodPage &&
            i18ntest::drawnText(radio).right() >= radio->width() - kSelectionTip)
            found << radio->objectName() + QStringLiteral(" \"") + radio->text() +
                         QStringLiteral("\" runs into the selection's tip");
    }
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
}

// Crosses 8 languages with 21 states, which makes 168 tests, each with a wizard of its own.
INSTANTIATE_TEST_SUITE_P(LanguagesByPage, PageFit,
                         ::testing::Combine(::testing::ValuesIn(kLanguages), ::testing::ValuesIn(kPages)),
                         [](const auto &info) {
                             // Gives names such as "de_FilesUsb", so a failure tells the language
                             // and the page.
                             return std::string(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
                         });

namespace {

class BuiltTexts : public LanguageFixture, public ::testing::WithParamInterface<const char *> {};

}  // namespace

// The texts the program builds itself are the language's too: an image-file drive in the
// destination list is named in the user's words, not the storage library's.
TEST_P(BuiltTexts, AnImageFileDriveIsNamedInTheLanguage)
{
    // The path lies in the test's sandbox and shows up again in the expected name.
    const QString image = sandbox.file(QStringLiteral("disc.img"));
    // Stored before the controller is made and asked for its drives, so the image is already
    // configured by then.
    ASSERT_TRUE(
        TavoSettings::setStringA("Storage", "ImageDrives", ("kind=DVD-R;blocks=100000;path=" + image).toStdString()));
    startIn(GetParam());
    const Catalogue catalogue(QString::fromLatin1(GetParam()));
    ASSERT_TRUE(catalogue.has("FerrioController", "Image file drive %1"));
    // The program's own controller, as the fixture's one would only hand back the drives a test
    // put into it.
    FerrioController real;
    QList<USBDriveData> drives;
    ASSERT_TRUE(real.GetBurnerDrives(drives));
    // Must hold before drives[0] is read below.
    ASSERT_EQ(drives.size(), 1);
    // The sentence is looked up with its placeholder still in it and filled with the path
    // afterwards, so the path never takes part in the lookup.
    EXPECT_EQ(drives[0].displayName, catalogue.text("FerrioController", "Image file drive %1").arg(image));
}

INSTANTIATE_TEST_SUITE_P(Languages, BuiltTexts, ::testing::ValuesIn(kLanguages),
                         [](const auto &info) { return std::string(info.param); });
