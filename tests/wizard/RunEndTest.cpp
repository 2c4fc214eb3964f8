// How a run of the wizard on the real controller ends: a disc that takes no more files is stopped
// at Start, a write that fails says why, a run that has ended stays as it ended, and files that
// can't be read are named the way the system writes paths. Image-file drives stand in for burners.

#include "engine/FerrioController.h"
#include "foundation/TavoSettings.h"
#include "platform/storage/AS_Storage.h"
#include "tests/engine/DescribedStick.h"
#include "tests/wizard/WizardTestSupport.h"
#include "widgets/EllipsisLabel.h"

using wizardtest::contents;
using wizardtest::ModalWatcher;
using wizardtest::waitFor;

namespace {

constexpr uint32_t kImageBlocks = 40000;

// The destination box's items: the burners, the USB drives (or their placeholder), the folder.
enum Destination { Burner, Stick, Folder };

class WizardRunEnd : public ::testing::Test {
protected:
    WizardRunEnd()
    {
        QDir().mkpath(sandbox.file(QStringLiteral("videos")));
        clip = sandbox.file(QStringLiteral("videos/clip.avi"));
        testsupport::makeClip(clip, QStringLiteral("libmp3lame"));  // written as it is, not converted
        clipBytes = contents(clip);
    }
    ~WizardRunEnd() override
    {
        controller.reset();
        const AS_String none{AS_StringUtf8, 1, ""};
        AS_SetImageDrives(&none);
    }

    // Image drives with blank discs of a kind ("DVD-R") at these paths, as the user's setting names them.
    void useImageDrives(const QList<std::pair<QString, QString>> &drives)
    {
        QStringList lines;
        for (const auto &[kind, path] : drives)
            lines << QStringLiteral("kind=%1;blocks=%2;path=%3").arg(kind).arg(kImageBlocks).arg(path);
        ASSERT_TRUE(TavoSettings::setStringA("Storage", "ImageDrives", lines.join(QLatin1Char('\n')).toStdString()));
    }
    void useDvdImages(const QStringList &paths)
    {
        QList<std::pair<QString, QString>> drives;
        for (const QString &path : paths)
            drives.append({QStringLiteral("DVD-R"), path});
        useImageDrives(drives);
    }
    void startController()
    {
        controller = std::make_unique<FerrioController>();
        dialog = controller->dialog();
    }
    // A disc that holds files in a session of its own file system, written by the controller.
    void burnOnce(const QString &image)
    {
        QList<USBDriveData> drives;
        ASSERT_TRUE(controller->GetBurnerDrives(drives));
        bool written = false;
        controller->writeVideoFileToBurner({clip}, image, written);
        ASSERT_TRUE(written);
    }
    // The wizard opened on the clip, on the file list with the destination item chosen.
    void openFileList(int item)
    {
        controller->showWizard({clip}, 10002);
        ASSERT_TRUE(waitFor([&] { return dialog->fileModel().rowCount() == 1; }));
        while (dialog->page() < FerrioDlg::FileListPage)
            dialog->nextPage();
        auto *box = dialog->findChild<DriveComboBox *>(QStringLiteral("driveComboBox"));
        box->collapse(item < 0 ? box->count() - 1 : item);
    }
    QString label(const char *name) const { return dialog->findChild<QLabel *>(QString::fromLatin1(name))->text(); }
    QString button(const char *name) const
    {
        return dialog->findChild<QAbstractButton *>(QString::fromLatin1(name))->text();
    }
    QString rowText(int row) const
    {
        const QAbstractItemModel &model = dialog->fileModel();
        return model.data(model.index(row, FileInfoModel::TimeColumn)).toString();
    }

    testsupport::Sandbox sandbox;
    QString clip;
    QByteArray clipBytes;
    std::unique_ptr<FerrioController> controller;
    FerrioDlg *dialog = nullptr;
};

}  // namespace

// A DVD written once holds a UDF file system, to which no session is added: it is offered as a
// disc that can't be written, with no room, and Start says so before anything runs. A CD written
// once holds ISO 9660 and still takes files.
TEST_F(WizardRunEnd, AWrittenDvdIsOfferedWithoutRoomAndStartSaysWhy)
{
    const QString dvd = sandbox.file(QStringLiteral("dvd.iso"));
    const QString cd = sandbox.file(QStringLiteral("cd.iso"));
    useImageDrives({{QStringLiteral("DVD-R"), dvd}, {QStringLiteral("CD-R"), cd}});
    startController();
    burnOnce(dvd);
    burnOnce(cd);
    const QByteArray disc = contents(dvd);

    openFileList(0);
    ASSERT_EQ(dialog->method(), FerrioDlg::BurnDisc);
    const USBDriveData *drive = dialog->currentDestination();
    ASSERT_NE(drive, nullptr);
    EXPECT_EQ(drive->path, dvd);
    EXPECT_EQ(drive->state, int(USBDriveData::Unusable));
    EXPECT_EQ(drive->freeBytes, 0u);
    const QString unusable =
        QStringLiteral("Unable to write to the disc that is inserted. Please insert another disc to continue.");
    EXPECT_EQ(label("warningDeviceIsfull"), unusable);

    ModalWatcher boxes;
    dialog->startButtonClicked();
    EXPECT_EQ(boxes.texts(), QStringList{unusable});
    EXPECT_EQ(dialog->page(), FerrioDlg::FileListPage);
    EXPECT_EQ(contents(dvd), disc);

    QList<USBDriveData> drives;
    ASSERT_TRUE(controller->GetBurnerDrives(drives));
    ASSERT_EQ(drives.size(), 2);
    EXPECT_EQ(drives[1].state, int(USBDriveData::Usable));
    EXPECT_GT(drives[1].freeBytes, 0u);
    EXPECT_LT(drives[1].freeBytes, quint64(kImageBlocks) * 2048);
}

namespace {

struct DestinationCase {
    const char *name;
    Destination destination;
};

void PrintTo(const DestinationCase &c, std::ostream *os) { *os << c.name; }

class WizardFailedWrite : public WizardRunEnd, public ::testing::WithParamInterface<DestinationCase> { };
class WizardLateCancel : public WizardRunEnd, public ::testing::WithParamInterface<DestinationCase> { };

}  // namespace

// The destination changes between the listing and Start in a way no check before the run can
// see: the user learns why the write failed, in a message and on the page, and the file is shown
// as not written rather than as a conversion that failed.
TEST_P(WizardFailedWrite, TellsWhyAndMarksTheFileNotWritten)
{
    const DestinationCase &c = GetParam();
    const QString blank = sandbox.file(QStringLiteral("blank.iso"));
    const QString used = sandbox.file(QStringLiteral("used.iso"));
    const QString stick = sandbox.file(QStringLiteral("stick"));
    QDir().mkpath(stick);
    useDvdImages({blank, used});
    startController();
    controller->setDestinationDrives(sticktest::describedStick(sandbox, stick));
    if (c.destination == Burner)
        burnOnce(used);

    openFileList(c.destination == Burner ? 0 : c.destination == Stick ? 2 : -1);
    ASSERT_EQ(dialog->method(), int(c.destination));
    QString expected;
    if (c.destination == Burner) {
        // Another disc goes in: the one written before.
        ASSERT_TRUE(QFile::copy(used, blank));
        expected = QStringLiteral("Files can't be added to the disc in the drive: only a disc written as ISO 9660 "
                                  "takes more files. Insert a blank disc.");
    } else {
        // The folder written to is no folder any more.
        const QString folder = c.destination == Stick ? stick : dialog->currentDestination()->displayName;
        ASSERT_TRUE(QDir(folder).removeRecursively());
        QFile file(folder);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QStringList told;
    QObject::connect(controller.get(), &FerrioController::transferFailed, dialog,
                     [&](const QString &message) { told << message; });

    ModalWatcher boxes;
    dialog->startButtonClicked();
    ASSERT_EQ(dialog->page(), FerrioDlg::TransferPage);
    ASSERT_TRUE(waitFor([&] { return dialog->isIdle() && controller->waitForWork(0); }));
    QTest::qWait(50);  // the run's last reports

    ASSERT_FALSE(told.isEmpty());
    if (!expected.isEmpty()) {
        EXPECT_EQ(told.first(), expected);
    }
    ASSERT_FALSE(told.first().isEmpty());
    ASSERT_EQ(boxes.shown().size(), 1) << boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(boxes.shown().first().text, told.first());
    EXPECT_EQ(boxes.shown().first().buttons, QStringList{QStringLiteral("OK")});
    EXPECT_EQ(label("transcode_writeLabel"), QStringLiteral("Transfer failed\n") + told.first());
    EXPECT_EQ(button("nextButton"), QStringLiteral("Close"));
    EXPECT_EQ(rowText(0), QStringLiteral("Failed"));
    EXPECT_EQ(contents(clip), clipBytes);
}

INSTANTIATE_TEST_SUITE_P(Table, WizardFailedWrite,
                         ::testing::Values(DestinationCase{"Burn", Burner}, DestinationCase{"Stick", Stick},
                                           DestinationCase{"Folder", Folder}),
                         [](const auto &info) { return std::string(info.param.name); });

// The Cancel question stays open until the run has ended behind it: Yes then changes nothing.
TEST_P(WizardLateCancel, YesAfterTheEndKeepsTheFinishedRun)
{
    const DestinationCase &c = GetParam();
    const QString image = sandbox.file(QStringLiteral("dvd.iso"));
    useDvdImages({image});
    startController();
    openFileList(c.destination == Burner ? 0 : -1);
    ASSERT_EQ(dialog->method(), int(c.destination));
    const QString folder = dialog->currentDestination()->displayName;

    // Yes once the run is over; a run that never ends gets its Yes after a while all the same.
    QElapsedTimer asked;
    asked.start();
    ModalWatcher boxes({QMessageBox::Yes});
    boxes.ready = [&] { return dialog->isIdle() || asked.hasExpired(30000); };
    dialog->startButtonClicked();
    ASSERT_EQ(dialog->page(), FerrioDlg::TransferPage);
    ASSERT_FALSE(dialog->isIdle());
    dialog->cancelProcessWarning();  // answered once the run is over
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_TRUE(controller->waitForWork(0));

    EXPECT_EQ(label("transcode_writeLabel"), QStringLiteral("Transfer completed."));
    EXPECT_EQ(label("progressPercentText"), QStringLiteral("100"));
    EXPECT_EQ(button("nextButton"), QStringLiteral("Done"));
    EXPECT_EQ(rowText(0), QStringLiteral("Finished"));
    EXPECT_EQ(dialog->page(), FerrioDlg::TransferPage);
    EXPECT_EQ(controller->state(), StateFinished);
    if (c.destination == Folder) {
        EXPECT_EQ(contents(folder + QStringLiteral("/clip.avi")), clipBytes);
    } else {
        EXPECT_GT(QFileInfo(image).size(), clipBytes.size());
    }
    dialog->nextPage();
    EXPECT_EQ(dialog->page(), FerrioDlg::FinishPage);
}

INSTANTIATE_TEST_SUITE_P(Table, WizardLateCancel,
                         ::testing::Values(DestinationCase{"Burn", Burner}, DestinationCase{"Folder", Folder}),
                         [](const auto &info) { return std::string(info.param.name); });

// A file the engine can't read is listed with its path as the system writes it.
TEST_F(WizardRunEnd, UnreadableFilesAreListedWithTheSystemsSeparators)
{
    const QString bogus = sandbox.file(QStringLiteral("videos/bogus.mp4"));
    {
        QFile file(bogus);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
    }
    startController();
    ModalWatcher watcher;
    QStringList paths;
    watcher.onDialog = [&](QDialog *shown) {
        for (auto *label : shown->findChildren<tvqs::EllipsisLabel *>())
            paths << label->text() << label->toolTip();
        return false;
    };
    controller->showWizard({bogus}, 10002);
    ASSERT_TRUE(waitFor([&] { return !watcher.shown().isEmpty(); }));
    ASSERT_EQ(watcher.shown().first().kind, QStringLiteral("ErrorDialog"));
    EXPECT_EQ(paths, QStringList({QDir::toNativeSeparators(bogus), QDir::toNativeSeparators(bogus)}));
    EXPECT_FALSE(paths.join(QString()).contains(QLatin1Char('\\')));
    EXPECT_EQ(dialog->fileModel().rowCount(), 0);
}
