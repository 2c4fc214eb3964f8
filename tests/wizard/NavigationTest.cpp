// Page order, the buttons of each page, the step bar, closing and the look of every page.

#include "tests/wizard/WizardTestSupport.h"

#include <cstdlib>

#include <QFrame>
#include <QImage>
#include <QSignalSpy>
#include <QStackedWidget>

using wizardtest::ModalWatcher;
using wizardtest::WizardFixture;

namespace {

// One row of the table: the settings to start with, the page they open, and the steps to take from
// there. pages needs one entry for each letter in steps, since the test reads it by the same
// index.
struct NavigationCase {
    const char *name;
    int skipDeviceTypePage;
    int burnOnly;
    const char *driveLetter;
    int firstPage;
    const char *steps;  // N next, B back
    QList<int> pages;   // the page after each step
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of NavigationCase.
// Without it a failure would print the bytes of the struct instead of the case's name.
void PrintTo(const NavigationCase &c, std::ostream *os) { *os << c.name; }

// WizardFixture brings the dialog and the fake controller, WithParamInterface brings GetParam;
// TEST_P needs both.
class Navigation : public WizardFixture, public ::testing::WithParamInterface<NavigationCase> {};

// Skipping the device type works in both directions: 0, 2, 3 going forward, then 2 and 0 going
// back. A start on the file list still allows going back through the earlier pages, except when
// only burning.
const NavigationCase kNavigationCases[] = {
    {"ForwardAndBack", 0, 0, "", 0, "NNNBBB", {1, 2, 3, 2, 1, 0}},
    {"DeviceTypeSkipped", 1, 0, "", 0, "NNBB", {2, 3, 2, 0}},
    {"DriveLetterOpensTheFileList", 0, 0, "/media/stick", 3, "BB", {2, 1}},
    {"BurnOnlyOpensTheFileList", 0, 1, "", 3, "", {}},
};

}  // namespace

TEST_P(Navigation, FollowsThePageOrder)
{
    const NavigationCase &c = GetParam();
    // The stick is present in each case, but only the row that names its path as the drive letter
    // opens the file list because of it.
    controller.usbDrives << USBDriveData(QStringLiteral("/media/stick"), 1 << 30, 1048576, 3, 1 << 30,
                                         QStringLiteral("STICK"), 2);
    WizardStartSettings settings = defaultSettings();
    settings.skipDeviceTypePage = c.skipDeviceTypePage;
    settings.burnOnly = c.burnOnly;
    settings.driveLetter = QString::fromLatin1(c.driveLetter);
    start(settings);
    EXPECT_EQ(dialog->page(), c.firstPage);
    // The page number and the visible page are kept separately, so both are compared after the
    // start and after each step.
    EXPECT_EQ(widget<QStackedWidget>("Stack")->currentIndex(), c.firstPage);
    // The string's closing zero ends the loop, so the case without steps checks just the first
    // page.
    for (int i = 0; c.steps[i]; ++i) {
        if (c.steps[i] == 'N')
            dialog->nextPage();
        else
            dialog->prevPage();
        EXPECT_EQ(dialog->page(), c.pages.at(i)) << "step " << i;
        EXPECT_EQ(widget<QStackedWidget>("Stack")->currentIndex(), c.pages.at(i)) << "step " << i;
    }
    if (c.burnOnly) {
        EXPECT_FALSE(shown("backButton"));  // no way back from the file list
    }
}

// The names become part of the test names, so they have to be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Table, Navigation, ::testing::ValuesIn(kNavigationCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(WizardFixture, ButtonsStepsAndNamesFollowThePage)
{
    struct Expected {
        bool cancel, back, next, start;
        const char *step;  // the highlighted label; none on welcome and finish
        const char *name;
    };
    // The position in this array is the page number, from welcome to the file list.
    const Expected expected[] = {
        {false, false, true, false, nullptr, "WELCOMEPAGE"},
        {false, true, true, false, "Device", "DEVICETYPEPAGE"},
        {false, true, true, false, "Method", "TRANSFERMETHODPAGE"},
        {false, true, false, true, "Files", "FILELISTPAGE"},
    };
    start();
    for (int page = 0; page < 4; ++page) {
        if (page > 0)
            dialog->nextPage();
        const Expected &e = expected[page];
        ASSERT_EQ(dialog->page(), page);
        EXPECT_EQ(shown("cancelButton"), e.cancel) << page;
        EXPECT_EQ(shown("backButton"), e.back) << page;
        EXPECT_EQ(shown("nextButton"), e.next) << page;
        EXPECT_EQ(shown("startButton"), e.start) << page;
        EXPECT_EQ(dialog->currentPageName(), QString::fromLatin1(e.name));
        for (const char *step : {"Device", "Method", "Files", "Transfer"}) {
            // On the welcome page there is no current step: all four labels are hidden and none
            // may carry the highlight colour. Elsewhere all four are visible and exactly one is
            // white.
            const bool current = e.step && qstrcmp(step, e.step) == 0;
            EXPECT_EQ(shown(step), e.step != nullptr) << page << step;
            EXPECT_EQ(widget(step)->styleSheet().contains(QStringLiteral("255, 255, 255")), current) << page << step;
        }
        // Files can be dropped on the file list only, so the setting has to be switched off again
        // when that page is left.
        EXPECT_EQ(dialog->acceptDrops(), page == FerrioDlg::FileListPage);
    }
    // An empty list can't be started.
    EXPECT_FALSE(widget("startButton")->isEnabled());
    EXPECT_EQ(text("nextButton"), QStringLiteral("Next"));
}

TEST_F(WizardFixture, BackOnTheWelcomePageClosesWithoutAsking)
{
    ModalWatcher watcher;
    QSignalSpy rejected(dialog.get(), &QDialog::rejected);
    start();
    dialog->prevPage();
    EXPECT_EQ(rejected.count(), 1);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_TRUE(watcher.shown().isEmpty());
}

TEST_F(WizardFixture, StartSettingsChooseProfileMethodAndSuggestion)
{
    controller.usbDrives << USBDriveData(QStringLiteral("/media/stick"), 1 << 30, 1048576, 3, 1 << 30,
                                         QStringLiteral("STICK"), 2);
    WizardStartSettings settings = defaultSettings();
    settings.profile = ProfilePrimeHD;
    // Drive type 1 selects the USB method, which shows up both in method() and in the radio button
    // on the method page.
    settings.driveType = 1;
    settings.deviceKind = QStringLiteral("TV");
    start(settings);
    EXPECT_EQ(dialog->profile(), ProfilePrimeHD);
    EXPECT_EQ(dialog->method(), FerrioDlg::CopyToUsb);
    dialog->nextPage();
    EXPECT_TRUE(widget<QAbstractButton>("TavoPrimeHDRadioButton")->isChecked());
    // The end of the sentence comes from the device kind in the settings, the rest from the chosen
    // profile.
    EXPECT_EQ(text("suggestionLabel"), QStringLiteral("Only choose this if you have a Tavo 10 HD Certified TV"));
    // Hovering another logo changes only the suggestion; leaving it brings back the chosen one.
    dialog->tavoHDButtonHover();
    EXPECT_EQ(text("suggestionLabel"), QStringLiteral("Only choose this if you have a Tavo HD Certified TV"));
    EXPECT_EQ(dialog->profile(), ProfilePrimeHD);
    dialog->tavoButtonExit();
    EXPECT_EQ(text("suggestionLabel"), QStringLiteral("Only choose this if you have a Tavo 10 HD Certified TV"));
    dialog->nextPage();
    EXPECT_TRUE(widget<QAbstractButton>("CopyToUSBRadioButton")->isChecked());

    // Unknown codes keep what was chosen; a reset brings the defaults back.
    settings.profile = 7;
    settings.driveType = 9;
    start(settings);
    EXPECT_EQ(dialog->profile(), ProfilePrimeHD);
    EXPECT_EQ(dialog->method(), FerrioDlg::CopyToUsb);
    // A reset also discards the start settings, which is why the device kind goes from TV back to
    // DVD Player.
    dialog->resetForNewRun();
    EXPECT_EQ(dialog->page(), FerrioDlg::WelcomePage);
    EXPECT_EQ(dialog->profile(), ProfileHomeTheater);
    EXPECT_EQ(dialog->method(), FerrioDlg::BurnDisc);
    EXPECT_EQ(dialog->startSettings().deviceKind, QStringLiteral("DVD Player"));
}

TEST_F(WizardFixture, TheDevicesDriveIsChosenAndKeptAcrossRefreshes)
{
    for (const char *name : {"/media/a", "/media/b"})
        controller.usbDrives << USBDriveData(QString::fromLatin1(name), 1 << 30, 1048576, 3, 1 << 30,
                                             QString::fromLatin1(name), 2);
    WizardStartSettings settings = defaultSettings();
    settings.driveType = 1;
    settings.driveLetter = QStringLiteral("/media/b");
    start(settings);
    ASSERT_EQ(dialog->page(), FerrioDlg::FileListPage);
    ASSERT_NE(dialog->currentDestination(), nullptr);
    EXPECT_EQ(dialog->currentDestination()->path, QStringLiteral("/media/b"));
    // Index 0 is the burner placeholder, 1 is /media/a and 2 is /media/b.
    EXPECT_EQ(widget<DriveComboBox>("driveComboBox")->currentIndex(), 2);  // after the burner placeholder

    // A stick plugged in ahead of it leaves the choice where it was.
    controller.usbDrives.prepend(
        USBDriveData(QStringLiteral("/media/0"), 1 << 30, 1048576, 3, 1 << 30, QStringLiteral("NEW"), 2));
    // The choice follows the drive's path and not its position. The new stick takes index 1 and
    // moves /media/b from 2 to 3; keeping index 2 would silently switch the destination to
    // /media/a.
    dialog->volumesChanged();
    EXPECT_EQ(dialog->currentDestination()->path, QStringLiteral("/media/b"));
    EXPECT_EQ(widget<DriveComboBox>("driveComboBox")->currentIndex(), 3);
    EXPECT_EQ(widget<DriveComboBox>("driveComboBox")->currentSubText(), QStringLiteral("/media/b"));
    // Leaving the page and coming back fills in the destination again, and that must not fall back
    // to the first drive either.
    dialog->prevPage();
    dialog->nextPage();
    EXPECT_EQ(dialog->currentDestination()->path, QStringLiteral("/media/b"));
}

TEST_F(WizardFixture, HelpLinkOpensTheDeviceTypeHelp)
{
    start();
    dialog->nextPage();
    ModalWatcher watcher;
    // Emitting the label's signal stands for a click on the link. The help opens as a dialog over
    // the page, which stays where it is.
    emit widget<QLabel>("helpChooseLabel")->linkActivated(QStringLiteral("PLACEHOLDER"));
    ASSERT_EQ(watcher.shown().size(), 1);
    EXPECT_EQ(watcher.shown().at(0).kind, QStringLiteral("HelpChooseDeviceDlg"));
    EXPECT_EQ(dialog->page(), FerrioDlg::DeviceTypePage);
}

TEST_F(WizardFixture, WithoutAControllerNothingStarts)
{
    FerrioDlg orphan(nullptr);
    orphan.applyStartSettings(defaultSettings());
    EXPECT_EQ(orphan.page(), FerrioDlg::WelcomePage);
    // The stack still shows the file list while page() says welcome: without a controller the
    // settings do not move the stack. With one, a start with the default settings brings it to the
    // welcome page.
    EXPECT_EQ(orphan.findChild<QStackedWidget *>(QStringLiteral("Stack"))->currentIndex(), FerrioDlg::FileListPage);
}

TEST_F(WizardFixture, WindowHasFixedWidthAndRoundedCorners)
{
    start();
    dialog->show();
    dialog->resize(570, 500);
    // Pending resize events are handled first, so that size and mask are read after the window has
    // settled.
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog->width(), 570);
    EXPECT_TRUE(dialog->windowFlags() & Qt::FramelessWindowHint);
    const QRegion mask = dialog->mask();
    const int h = dialog->height();
    // Pixels count from 0, so the right edge of a 570 pixel wide window is at x 569 and the bottom
    // edge at h - 1.
    for (const QPoint corner : {QPoint(0, 0), QPoint(569, 0), QPoint(569, h - 1), QPoint(0, h - 1)})
        EXPECT_FALSE(mask.contains(corner)) << corner.x() << "," << corner.y();
    // The rounding is small: a point 5 pixels in from both edges and the middle of the top edge
    // still belong to the window.
    EXPECT_TRUE(mask.contains(QPoint(5, 5)));
    EXPECT_TRUE(mask.contains(QPoint(285, 0)));
    dialog->hide();
}

// Renders every page; with TAVO_WIZARD_SHOTS set to a folder the pictures are kept there.
TEST_F(WizardFixture, EveryPageRendersItsArtwork)
{
    controller.usbDrives << USBDriveData(QStringLiteral("/media/stick"), 3ULL << 30, 1048576, 3, 4ULL << 30,
                                         QStringLiteral("KINGSTON"), 2);
    dialog->setFileFilters(QString(), {QStringLiteral("AVI"), QStringLiteral("*.avi")});
    start();
    dialog->show();
    const QString shots = qEnvironmentVariable("TAVO_WIZARD_SHOTS");
    // The page's frame shows its artwork wherever no widget covers it: there the grabbed frame has
    // the pixels of the image the page loads (every fourth pixel each way is compared).
    const auto expectArtwork = [&](const char *name, const char *frameName, const QString &artwork) {
        auto *frame = dialog->findChild<QFrame *>(QString::fromLatin1(frameName));
        ASSERT_NE(frame, nullptr) << name;
        ASSERT_TRUE(frame->isVisible()) << name;
        const QImage shown = frame->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage loaded = QImage(artwork).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(loaded.isNull()) << artwork.toStdString();
        ASSERT_EQ(loaded.size(), shown.size()) << name;
        int compared = 0, same = 0;
        for (int y = 0; y < shown.height(); y += 4) {
            for (int x = 0; x < shown.width(); x += 4) {
                // Left out are points covered by a child widget and points where the image is not
                // fully opaque, since there the grabbed colour also depends on something else.
                if (frame->childAt(x, y) || qAlpha(loaded.pixel(x, y)) != 255)
                    continue;
                const QRgb want = loaded.pixel(x, y), got = shown.pixel(x, y);
                ++compared;
                // The differences of the three channels are added up and may reach 6, which allows
                // for small rounding in drawing and converting.
                if (std::abs(qRed(want) - qRed(got)) + std::abs(qGreen(want) - qGreen(got)) +
                        std::abs(qBlue(want) - qBlue(got)) <= 6)
                    ++same;
            }
        }
        // Without a minimum the next check would pass with nothing compared, as 0 of 0 meets the
        // 99 percent. With 1000 points compared, 990 have to match.
        EXPECT_GT(compared, 500) << name;
        EXPECT_GE(same, compared * 99 / 100) << name << ": " << same << " of " << compared;
    };
    const auto grab = [&](const char *name) {
        // Pages are grabbed before their artwork is compared, so events from the page change have
        // been handled by then.
        QCoreApplication::processEvents();
        const QImage image = dialog->grab().toImage();
        EXPECT_EQ(image.width(), 570) << name;
        // The page's frame draws its own image, so the middle of the page is not the dialog's grey.
        const QColor middle = image.pixelColor(100, 200);
        EXPECT_NE(middle, QColor(Qt::gray)) << name;
        if (!shots.isEmpty())
            image.save(shots + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
    };
    grab("0-welcome");
    expectArtwork("0-welcome", "welcomeFrame", QStringLiteral(":/DeviceFerrio/screen-welcome.png"));
    dialog->nextPage();
    grab("1-devicetype");
    expectArtwork("1-devicetype", "deviceTypeFrame", QStringLiteral(":/DeviceFerrio/screen_logo.png"));
    dialog->nextPage();
    grab("2-method");
    expectArtwork("2-method", "transferMethodFrame", QStringLiteral(":/DeviceFerrio/screen-method.png"));
    dialog->nextPage();
    chooseItem(1);  // the USB drive, after the burner placeholder
    {
        ModalWatcher watcher;
        // Together 790 MB, which fits the stick's 3 GB, so Start goes on to the transfer page.
        dialog->appendFiles({makeFile(QStringLiteral("Holiday in the mountains.avi"), 700 << 20),
                             makeFile(QStringLiteral("birthday.avi"), 90 << 20)});
    }
    grab("3-files");
    expectArtwork("3-files", "fileFrame", QStringLiteral(":/DeviceFerrio/screen_generic.png"));
    dialog->startButtonClicked();
    // The controller's reports are made by hand here, so the transfer page is drawn in the middle
    // of the first file.
    dialog->updateProgress(30, 100, 0, QString());
    dialog->fileSaveStarted(0);
    grab("4-transfer");
    expectArtwork("4-transfer", "convertingFrame", QStringLiteral(":/DeviceFerrio/screen_generic.png"));
    dialog->fileSaveFinished(0);
    dialog->fileSaveStarted(1);
    dialog->fileSaveFinished(1);
    // Both files have to be started and finished before the whole transfer is reported as done;
    // after that nextPage leads on to the finish page.
    dialog->fileSaveDone();
    dialog->nextPage();
    grab("5-finish");
    expectArtwork("5-finish", "finishFrame", QStringLiteral(":/DeviceFerrio/screen-finished.png"));
    dialog->hide();
}
