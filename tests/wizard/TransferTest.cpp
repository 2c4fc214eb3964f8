// The transfer page: the two phases, progress and remaining time, cancelling, errors, closing
// during a run and the finish page.

#include "foundation/TavoSettings.h"
#include "tests/wizard/WizardTestSupport.h"

#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>

using wizardtest::ModalWatcher;

namespace {

// Unsigned 64-bit on purpose: sizes such as 8 * GB and 16 * GB don't fit in 32 bits.
constexpr quint64 GB = 1ULL << 30;

// The tests here play the engine. They set the controller's fields (analysis, transcodeJobs,
// busyWaits) before Start, call the dialog's report slots by hand in the order a run would, and
// then read what the dialog asked of the controller (transcoded, transferred, log) and what the
// page shows. The order of the calls in a test body is therefore the order of the run.
class TransferPage : public wizardtest::WizardFixture {
protected:
    // The file list with a stick and the given files, the stick chosen.
    void queue(const QList<QFileInfo> &files)
    {
        // Filled only when empty, so a test can put in a drive of its own first, as EraseQuestion
        // does with a disc that holds data, and a second queue() adds no duplicate. The drives
        // come before the file list is opened.
        if (controller.usbDrives.isEmpty())
            controller.usbDrives << USBDriveData(QStringLiteral("/media/stick"), 8 * GB, 1048576, 3, 16 * GB,
                                                 QStringLiteral("STICK"), 2);
        if (controller.burners.isEmpty())
            controller.burners << USBDriveData(QStringLiteral("/dev/sr0"), 4 * GB, 1385000, 3, 4 * GB,
                                               QStringLiteral("DVD RW"), 8);
        dialog->setFileFilters(QString(), {QStringLiteral("Video"), QStringLiteral("*.avi *.mkv")});
        goToFileList();
        // With one burner and one stick the box reads burner 0, stick 1, folder 2. Tests that want
        // another destination call chooseItem() again after queue().
        chooseItem(1);
        ASSERT_EQ(dialog->method(), FerrioDlg::CopyToUsb);
        ModalWatcher watcher;
        dialog->appendFiles(files);
        // The count is of the whole list, so files left from an earlier queue() would fail it;
        // tests that queue twice call resetForNewRun() in between. A failed ASSERT in here ends
        // queue(), not the test that called it.
        ASSERT_EQ(dialog->fileModel().rowCount(), files.size());
    }
    // The row's state code, the third value fileTimes() fills in; the two times are dropped. As
    // the tests meet the codes: 3 after a conversion report, 5 after progressFinised(), 4 after a
    // conversion or download error, 6 after fileSaveStarted(), 8 after fileSaveFinished(), 9 after
    // fileSaveFailed() and 7 after a cancel.
    int state(int row) const
    {
        int c = 0, t = 0, s = 0;
        dialog->fileModel().fileTimes(row, c, t, s);
        return s;
    }
    // Read apart from the percent label because the two can differ: a report of 5 out of 100 shows
    // 5 in the label and 12 in the bar.
    int bar() const { return widget<QProgressBar>("fileTransferProgressBar")->value(); }
};

}  // namespace

TEST_F(TransferPage, ConvertsThenWritesThenFinishes)
{
    const QFileInfo convert = makeFile(QStringLiteral("videos/a.avi"), 4000);
    const QFileInfo copy = makeFile(QStringLiteral("videos/b.mkv"), 2000);
    // Keyed by the bare file name, without the folder. The second value is the estimated
    // conversion time in seconds, which the remaining time is built from. b.mkv gets no entry and
    // is written as it is.
    controller.analysis[QStringLiteral("a.avi")] = {0, 120, true, 0};
    queue({convert, copy});
    // With a job pending, Start stops in the converting phase and the writing waits for
    // saveVideoFiles(). Tests that leave this field alone see the transfer requested within
    // startButtonClicked() itself.
    controller.transcodeJobs = 1;

    dialog->startButtonClicked();
    ASSERT_EQ(dialog->page(), FerrioDlg::TransferPage);
    // The whole list is handed over in row order, including the file that needs no conversion.
    EXPECT_EQ(controller.transcoded, QStringList({convert.filePath(), copy.filePath()}));
    EXPECT_FALSE(dialog->isIdle());
    EXPECT_TRUE(shown("cancelButton"));
    EXPECT_FALSE(shown("nextButton"));
    EXPECT_TRUE(dialog->fileModel().transferMode());

    dialog->updateProgress(5, 100, 100, convert.filePath());
    // The total counts the files to convert, not the rows: two files are queued, one is converted,
    // hence 1 of 1. The writing phase further down counts both.
    EXPECT_EQ(text("transcode_writeLabel"), QStringLiteral("Converting video 1 of 1"));
    EXPECT_EQ(state(0), 3);
    EXPECT_EQ(bar(), 12);  // a start is always visible
    EXPECT_EQ(text("progressPercentText"), QStringLiteral("5"));
    dialog->updateProgress(60, 100, 100, convert.filePath());
    EXPECT_EQ(bar(), 60);
    dialog->updateProgress(0, 100, 100, convert.filePath());
    EXPECT_EQ(bar(), 60);  // a report of 0 leaves the bar
    dialog->progressFinised(convert.filePath());
    EXPECT_EQ(state(0), 5);

    // The converted output waits in the work folder; both files are written, one entry per row.
    const QString output = controller.workFolder + QStringLiteral("/a.tavo");
    // Nothing is really converted here, so the test puts the output where the dialog looks for it:
    // in the work folder, under the source's base name, a.avi giving a.tavo. The temporary QFile
    // closes at the end of the statement and leaves an empty file. It has to be there before
    // saveVideoFiles(), which picks the files to write.
    QFile(output).open(QIODevice::WriteOnly);
    // Stands for the end of the conversion queue. The dialog answers by asking the controller for
    // the transfer, and the files, method and destination it passes are what the next checks read.
    dialog->saveVideoFiles();
    ASSERT_EQ(controller.transferred.size(), 2);
    EXPECT_EQ(controller.transferred.at(0).filePath(), output);
    EXPECT_EQ(controller.transferred.at(1).filePath(), copy.filePath());
    EXPECT_EQ(controller.transferMethod, FerrioDlg::CopyToUsb);
    EXPECT_EQ(controller.transferDestination.path, QStringLiteral("/media/stick"));
    EXPECT_EQ(text("transcode_writeLabel"), QStringLiteral("Transferring to USB drive"));

    // The argument is the row, counted from 0, while the label counts from 1: row 0 shows as 1 of
    // 2.
    dialog->fileSaveStarted(0);
    EXPECT_EQ(text("transcode_writeLabel"), QStringLiteral("Transferring videos 1 of 2"));
    EXPECT_EQ(state(0), 6);
    dialog->updateProgress(100, 100, 0, QString());
    EXPECT_EQ(bar(), 100);  // copies may reach 100, only burns wait for the end
    dialog->fileSaveFinished(0);
    dialog->fileSaveStarted(1);
    // The bar follows the current file, not the whole run: after 100 for the first file it falls
    // back to 20 for the second.
    dialog->updateProgress(20, 100, 0, QString());
    EXPECT_EQ(bar(), 20);
    dialog->fileSaveFinished(1);
    EXPECT_EQ(state(1), 8);
    // Both files are finished already, but it is this call that ends the run: it makes the dialog
    // idle and swaps the Cancel button for Done.
    dialog->fileSaveDone();
    EXPECT_EQ(text("transcode_writeLabel"), QStringLiteral("Transfer completed."));
    EXPECT_EQ(text("nextButton"), QStringLiteral("Done"));
    EXPECT_TRUE(shown("nextButton"));
    EXPECT_FALSE(shown("cancelButton"));
    EXPECT_TRUE(dialog->isIdle());
    EXPECT_EQ(bar(), 100);

    QSignalSpy accepted(dialog.get(), &QDialog::accepted);
    ModalWatcher watcher;
    // A completed run stays on the transfer page until this step, and the next one accepts the
    // dialog. A cancelled or failed run is on the finish page already, so there a single
    // nextPage() closes the wizard.
    dialog->nextPage();
    EXPECT_EQ(dialog->page(), FerrioDlg::FinishPage);
    EXPECT_EQ(text("nextButton"), QStringLiteral("Finish"));
    EXPECT_EQ(text("successLabel"),
              QStringLiteral("Tavo Roam has successfully transferred your videos to your USB Drive. Your choices will "
                             "be stored to make transferring videos to this device quicker next time."));
    dialog->nextPage();
    EXPECT_EQ(accepted.count(), 1);
    EXPECT_TRUE(watcher.shown().isEmpty());
}

// A burn's report of 100 is held at 99 in the bar and in the label alike until fileSaveDone(),
// whereas a copy's 100 is shown as it comes.
TEST_F(TransferPage, BurnShowsNinetyNineUntilTheDiscIsDone)
{
    queue({makeFile(QStringLiteral("a.avi"))});
    // queue() leaves the stick chosen, so the burner is picked afterwards, with the files already
    // in the list.
    chooseItem(0);
    ASSERT_EQ(dialog->method(), FerrioDlg::BurnDisc);
    dialog->startButtonClicked();
    EXPECT_EQ(controller.transferMethod, FerrioDlg::BurnDisc);
    EXPECT_EQ(text("transcode_writeLabel"), QStringLiteral("Burning disc"));
    dialog->updateProgress(100, 100, 0, QString());
    EXPECT_EQ(bar(), 99);
    EXPECT_EQ(text("progressPercentText"), QStringLiteral("99"));
    dialog->fileSaveDone();
    EXPECT_EQ(bar(), 100);
    EXPECT_EQ(text("progressPercentText"), QStringLiteral("100"));
}

TEST_F(TransferPage, RemainingTimeWithoutTotalsAndBeyondADay)
{
    const QFileInfo file = makeFile(QStringLiteral("long.avi"));
    controller.analysis[QStringLiteral("long.avi")] = {0, 100000, true, 0};
    queue({file});
    controller.transcodeJobs = 1;
    dialog->startButtonClicked();
    // No total: no percent and no division; nothing is done yet, so the estimate is the plain sum
    // (100000 s + 0 s transfer), beyond a day.
    dialog->updateProgress(0, 0, 0, QString());
    EXPECT_EQ(text("progressPercentText"), QStringLiteral("0"));
    // The hours run on past 24 instead of turning into days: 100000 s is 27 h (97200 s), 46 min
    // (2760 s) and 40 s.
    EXPECT_EQ(text("transferTimeLeftLabel"), QStringLiteral("27:46:40"));
    EXPECT_EQ(bar(), 0);
}

// What happens after a conversion error depends on what is left. With b.avi still pending the user
// may go on; when b.avi fails too there is nothing to go on with, so the box has just OK and the
// run ends as failed.
TEST_F(TransferPage, ConversionErrorAsksWhetherToGoOn)
{
    const QFileInfo a = makeFile(QStringLiteral("a.avi"));
    const QFileInfo b = makeFile(QStringLiteral("b.avi"));
    controller.analysis[QStringLiteral("a.avi")] = {0, 10, true, 0};
    controller.analysis[QStringLiteral("b.avi")] = {0, 10, true, 0};
    queue({a, b});
    controller.transcodeJobs = 2;
    dialog->startButtonClicked();
    {
        // One watcher per block, so shown() counts from zero for each error and the answers meant
        // for one box can't reach the next.
        ModalWatcher watcher({QMessageBox::Yes});
        dialog->transcodeError(44, a.filePath());
        ASSERT_EQ(watcher.shown().size(), 1);
        EXPECT_EQ(watcher.shown().at(0).text,
                  QStringLiteral("Error: 44. There was an error with the file %1 and the file cannot be converted. "
                                 "\n\nWould you like to continue with transferring the remaing files? ")
                      .arg(a.filePath()));
        EXPECT_EQ(watcher.shown().at(0).buttons.size(), 2);
    }
    // The recorded value tells whether the queue goes on: true after Yes with a file pending,
    // false once the last one has failed.
    EXPECT_EQ(controller.transcodeStops, QList<bool>({true}));
    EXPECT_EQ(state(0), 4);
    EXPECT_FALSE(dialog->isIdle());
    {
        // The last pending file fails: only OK, and the run fails.
        ModalWatcher watcher;
        dialog->transcodeError(45, b.filePath());
        ASSERT_EQ(watcher.shown().size(), 1);
        EXPECT_EQ(watcher.shown().at(0).buttons, QStringList({QStringLiteral("OK")}));
    }
    EXPECT_EQ(controller.transcodeStops, QList<bool>({true, false}));
    EXPECT_EQ(text("transcode_writeLabel"), QStringLiteral("Transfer failed"));
    EXPECT_EQ(text("nextButton"), QStringLiteral("Close"));
    EXPECT_EQ(dialog->page(), FerrioDlg::FinishPage);
}

TEST_F(TransferPage, CancelMarksEveryFileAndCloseLeavesAtOnce)
{
    queue({makeFile(QStringLiteral("a.avi")), makeFile(QStringLiteral("b.avi"))});
    controller.transcodeJobs = 2;
    dialog->startButtonClicked();
    {
        ModalWatcher watcher({QMessageBox::No});
        dialog->cancelProcessWarning();
    }
    // No has to leave the run untouched, so the controller must not have heard of it. This check
    // comes before the second question, whose Yes does log the cancel.
    EXPECT_FALSE(controller.log.contains(QStringLiteral("cancelTransfer")));
    {
        ModalWatcher watcher({QMessageBox::Yes});
        dialog->cancelProcessWarning();
        EXPECT_EQ(watcher.shown().at(0).informativeText,
                  QStringLiteral("Are you sure you want to cancel this transfer?"));
    }
    EXPECT_TRUE(controller.log.contains(QStringLiteral("cancelTransfer")));
    // Neither file has had a single report yet; cancelling marks waiting rows as well as started
    // ones.
    EXPECT_EQ(state(0), 7);
    EXPECT_EQ(state(1), 7);
    EXPECT_EQ(text("transcode_writeLabel"), QStringLiteral("Transfer canceled."));
    EXPECT_EQ(text("nextButton"), QStringLiteral("Close"));
    QSignalSpy accepted(dialog.get(), &QDialog::accepted);
    dialog->nextPage();
    EXPECT_EQ(accepted.count(), 1);
}

TEST_F(TransferPage, ClosingDuringARunAsksThenCancelsAndWaitsForTheWork)
{
    queue({makeFile(QStringLiteral("a.avi"))});
    controller.transcodeJobs = 1;
    dialog->startButtonClicked();
    // Shown for real, so that isVisible() further down can tell a refused close from one that went
    // through.
    dialog->show();
    QSignalSpy rejected(dialog.get(), &QDialog::rejected);
    {
        ModalWatcher watcher({QMessageBox::No});
        dialog->close();
        ASSERT_EQ(watcher.shown().size(), 1);
        EXPECT_EQ(watcher.shown().at(0).text,
                  QStringLiteral("If you choose to close window, your progress will be lost."));
    }
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(rejected.count(), 0);
    EXPECT_FALSE(controller.log.contains(QStringLiteral("cancelTransfer")));

    // The log is compared as a whole below, so whatever the start of the run logged has to go
    // first.
    controller.log.clear();
    // The controller reports its work as still running three times and then as done, which gives
    // three busy entries and one idle.
    controller.busyWaits = 3;
    {
        ModalWatcher watcher({QMessageBox::Yes});
        dialog->close();
    }
    // Cancel first, then wait as long as the work runs, then close.
    EXPECT_EQ(controller.log, QStringList({"cancelTransfer", "busy", "busy", "busy", "idle"}));
    EXPECT_EQ(rejected.count(), 1);
    EXPECT_FALSE(dialog->isVisible());
}

// fileSaveDone() has ended the run, so reject() goes through at once. While a run is on, the same
// call asks first, as the next test shows.
TEST_F(TransferPage, AfterTheRunClosingAsksNothing)
{
    queue({makeFile(QStringLiteral("a.avi"))});
    dialog->startButtonClicked();
    dialog->fileSaveStarted(0);
    dialog->fileSaveFinished(0);
    dialog->fileSaveDone();
    ModalWatcher watcher;
    QSignalSpy rejected(dialog.get(), &QDialog::rejected);
    dialog->reject();
    EXPECT_EQ(rejected.count(), 1);
    EXPECT_TRUE(watcher.shown().isEmpty());
}

TEST_F(TransferPage, BurnOnlyRunAsksBeforeClosing)
{
    // queue() isn't used here because it opens the wizard in the ordinary way. The burner is added
    // before start() so that the burn-only wizard finds it, and no destination is chosen by hand.
    controller.burners << USBDriveData(QStringLiteral("/dev/sr0"), 4 * GB, 1385000, 3, 4 * GB, QStringLiteral("DVD RW"),
                                       8);
    WizardStartSettings settings = defaultSettings();
    settings.burnOnly = 1;
    settings.driveType = 0;
    start(settings);
    {
        ModalWatcher watcher;
        dialog->appendFiles({makeFile(QStringLiteral("a.avi"))});
    }
    dialog->startButtonClicked();
    ASSERT_EQ(dialog->page(), FerrioDlg::TransferPage);
    EXPECT_TRUE(controller.transcoded.isEmpty());  // straight to the burn
    EXPECT_EQ(controller.transferMethod, FerrioDlg::BurnDisc);
    ModalWatcher watcher({QMessageBox::No});
    dialog->reject();
    ASSERT_EQ(watcher.shown().size(), 1);
    // This ending tells the question from the one cancelProcessWarning() asks, which speaks of the
    // transfer alone.
    EXPECT_EQ(watcher.shown().at(0).informativeText,
              QStringLiteral("Are you sure you want to cancel this transfer and close window?"));
}

TEST_F(TransferPage, NothingWrittenIsAFailureNotACompletion)
{
    const QFileInfo file = makeFile(QStringLiteral("gone.avi"));
    queue({file});
    // The controller declines to start the writing, so no report will ever follow. The dialog has
    // to end the run by itself instead of waiting for one.
    controller.transferStarts = false;
    dialog->startButtonClicked();
    EXPECT_EQ(text("transcode_writeLabel"), QStringLiteral("Transfer failed"));
    EXPECT_EQ(text("nextButton"), QStringLiteral("Close"));

    // The only source vanished before the writing began.
    controller.transferStarts = true;
    // Emptied so that the check after the second Start sees that run alone.
    controller.transferred.clear();
    dialog->resetForNewRun();
    queue({makeFile(QStringLiteral("gone2.avi"))});
    // Removed after it was listed but before Start. With no conversion pending, Start goes
    // straight to choosing the files to write, finds none, and must fail without asking for a
    // transfer.
    QFile::remove(sandbox.file(QStringLiteral("gone2.avi")));
    dialog->startButtonClicked();
    EXPECT_TRUE(controller.transferred.isEmpty());
    EXPECT_EQ(text("transcode_writeLabel"), QStringLiteral("Transfer failed"));
    EXPECT_TRUE(dialog->isIdle());
}

struct FailedWriteCase {
    const char *name;
    // Used twice, as the item to choose and as the transfer method expected afterwards. That works
    // because the method values match the item positions when the box holds one burner, one stick
    // and the folder, as queue() sets it up.
    int destination;  // item of the drive box: the burner, the stick, the folder
    bool firstWritten;
};

// googletest finds this by the argument's type and prints the case's name in failure messages
// instead of the bytes of the struct.
void PrintTo(const FailedWriteCase &c, std::ostream *os) { *os << c.name; }

// TransferPage is a test fixture already, so the parameter comes in through WithParamInterface
// rather than TestWithParam, which would bring a second Test base.
class FailedWrite : public TransferPage, public ::testing::WithParamInterface<FailedWriteCase> {};

TEST_P(FailedWrite, MarksTheFailedRowsAndFailsTheRun)
{
    const FailedWriteCase &c = GetParam();
    queue({makeFile(QStringLiteral("a.avi")), makeFile(QStringLiteral("b.avi"))});
    chooseItem(c.destination);
    dialog->startButtonClicked();
    ASSERT_EQ(controller.transferMethod, c.destination);
    // As the controller reports it: a burn starts every file at once, a copy one after another.
    dialog->fileSaveStarted(0);
    // For the copies, row 0 is written before row 1 starts and fails, so the states end as 8 and
    // 9. For the burn both rows have started before either fails, and both end as 9.
    if (c.firstWritten)
        dialog->fileSaveFinished(0);
    dialog->fileSaveStarted(1);
    if (!c.firstWritten)
        dialog->fileSaveFailed(0, QStringLiteral("The files could not be written to the disc."));
    dialog->fileSaveFailed(1, QStringLiteral("No space left on device"));
    // Created after the per-file failures, so the one box counted below belongs to
    // transferFailed().
    ModalWatcher watcher;
    dialog->transferFailed(QStringLiteral("No space left on device"));
    ASSERT_EQ(watcher.shown().size(), 1);
    EXPECT_EQ(watcher.shown().at(0).text, QStringLiteral("No space left on device"));
    EXPECT_EQ(watcher.shown().at(0).buttons, QStringList({QStringLiteral("OK")}));
    // Written files stay finished; the others failed to be written, not to be converted.
    EXPECT_EQ(state(0), c.firstWritten ? 8 : 9);
    EXPECT_EQ(state(1), 9);
    const QAbstractItemModel &model = dialog->fileModel();
    EXPECT_EQ(model.data(model.index(1, 2)).toString(), QStringLiteral("Failed"));
    EXPECT_EQ(text("transcode_writeLabel"), QStringLiteral("Transfer failed\nNo space left on device"));
    EXPECT_EQ(text("nextButton"), QStringLiteral("Close"));
    EXPECT_EQ(dialog->page(), FerrioDlg::FinishPage);
    EXPECT_TRUE(dialog->isIdle());
    // The end of the worker's run repeats the failure: nothing more is said.
    dialog->transferFailed(QStringLiteral("The files could not be written to the disc."));
    EXPECT_EQ(watcher.shown().size(), 1);
    // The second call brought another text, so the unchanged label shows that the first reason is
    // the one kept.
    EXPECT_EQ(text("transcode_writeLabel"), QStringLiteral("Transfer failed\nNo space left on device"));
}

// The function at the end turns the case's name into part of the test's name, so names must be
// unique within the table and hold no spaces or punctuation other than underscores.
INSTANTIATE_TEST_SUITE_P(Table, FailedWrite,
                         ::testing::Values(FailedWriteCase{"Burn", FerrioDlg::BurnDisc, false},
                                           FailedWriteCase{"Stick", FerrioDlg::CopyToUsb, true},
                                           FailedWriteCase{"Folder", FerrioDlg::SaveToFolder, true}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(TransferPage, LostStickCancelsButAFolderRunIgnoresNewVolumes)
{
    queue({makeFile(QStringLiteral("a.avi"))});
    chooseItem(2);  // the folder, after the burner and the stick
    ASSERT_EQ(dialog->method(), FerrioDlg::SaveToFolder);
    controller.transcodeJobs = 1;
    dialog->startButtonClicked();
    ASSERT_FALSE(dialog->isIdle());
    controller.usbDrives << USBDriveData(QStringLiteral("/media/other"), GB, 1048576, 3, GB, QStringLiteral("OTHER"),
                                         2);
    // Changing the controller's list tells the dialog nothing; this call is what makes it look at
    // the drives again.
    dialog->volumesChanged();
    EXPECT_FALSE(controller.log.contains(QStringLiteral("cancelTransfer")));
    EXPECT_FALSE(dialog->isIdle());

    // A copy to the stick goes on while other volumes come and go, and ends when the stick goes.
    dialog->resetForNewRun();
    // Drops /media/other as well, so that queue() finds an empty list and puts back the usual
    // stick alone.
    controller.usbDrives.clear();
    queue({makeFile(QStringLiteral("b.avi"))});
    dialog->startButtonClicked();
    ASSERT_EQ(controller.transferMethod, -1);  // still converting
    // Put in front on purpose: the stick moves from position 0 to 1, so a dialog that remembered
    // the position would now point at the wrong drive. The path check below shows that the
    // destination is followed by what it is.
    controller.usbDrives.prepend(
        USBDriveData(QStringLiteral("/media/first"), GB, 1048576, 3, GB, QStringLiteral("FIRST"), 2));
    dialog->volumesChanged();
    // The log covers the whole test, so this also shows that resetForNewRun(), called while the
    // folder run was still on, cancelled nothing through the controller.
    EXPECT_EQ(controller.log.count(QStringLiteral("cancelTransfer")), 0);
    EXPECT_EQ(dialog->currentDestination()->path, QStringLiteral("/media/stick"));
    // The stick is last since the other drive was put in front of it, so this takes away the
    // destination itself.
    controller.usbDrives.removeLast();
    dialog->volumesChanged();
    EXPECT_EQ(controller.log.count(QStringLiteral("cancelTransfer")), 1);
    EXPECT_EQ(text("transcode_writeLabel"), QStringLiteral("Transfer canceled."));
}

// Unlike transcodeError(), which concerns one file, a codec that can't be had stops the whole
// queue: both rows fail on one report, and the queue is stopped once, with false for not going on.
TEST_F(TransferPage, DownloadErrorFailsEveryFile)
{
    queue({makeFile(QStringLiteral("a.avi")), makeFile(QStringLiteral("b.avi"))});
    controller.transcodeJobs = 2;
    dialog->startButtonClicked();
    dialog->onCodecDownload();
    EXPECT_EQ(text("transcode_writeLabel"), QStringLiteral("Downloading Tavo codecs"));
    ModalWatcher watcher;
    dialog->onDownloadError(14);  // no setup program is installed: only the error
    ASSERT_EQ(watcher.shown().size(), 1);
    EXPECT_EQ(watcher.shown().at(0).text,
              QStringLiteral("Error 14: Tavo Software must be updated to convert this video."));
    EXPECT_EQ(state(0), 4);
    EXPECT_EQ(state(1), 4);
    EXPECT_EQ(controller.transcodeStops, QList<bool>({false}));
    EXPECT_EQ(text("transcode_writeLabel"), QStringLiteral("Transfer failed"));
}

TEST_F(TransferPage, UpdateStartsTheSetupProgramWithItsOneArgument)
{
    // A folder whose name a shell would take apart.
    const QString folder = sandbox.file(QStringLiteral("Setup dir; touch pwned"));
    QDir().mkpath(folder);
    const QString program = folder + QStringLiteral("/setup $(id).sh");
    const QString out = sandbox.file(QStringLiteral("arguments.txt"));
    {
        QFile script(program);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The script writes the number of its arguments and then one argument per line. It writes
        // to a .tmp file and renames it, so the waiting loop below can't see a result that is only
        // half written.
        script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '%1.tmp' && mv '%1.tmp' '%1'\n")
                         .arg(out)
                         .toUtf8());
        // Without the execute permission the script couldn't be started as a program.
        script.setPermissions(script.permissions() | QFile::ExeOwner);
    }
    ASSERT_TRUE(
        TavoSettings::setInstallStringA(std::string("Setup"), std::string("InstallPath"), program.toStdString()));
    {
        ModalWatcher watcher({QMessageBox::Cancel});
        dialog->onUpdateAvailable();
        EXPECT_EQ(watcher.shown().size(), 1);
    }
    // That nothing started can only be shown by waiting: a script launched in spite of Cancel gets
    // 100 ms to leave its file.
    QTest::qWait(100);
    EXPECT_FALSE(QFile::exists(out));
    {
        ModalWatcher watcher({QMessageBox::Ok});
        dialog->onUpdateAvailable();
    }
    QFile result(out);
    // The program runs on its own, so its result is polled for, up to 100 times 50 ms or five
    // seconds, with events handled meanwhile.
    for (int i = 0; i < 100 && !result.exists(); ++i)
        QTest::qWait(50);
    ASSERT_TRUE(result.open(QIODevice::ReadOnly));
    // One argument, /update, after the count of 1. A path split at its spaces would have failed to
    // start or given another count.
    EXPECT_EQ(result.readAll(), QByteArray("1\n/update\n"));
    // Had the path gone through a shell, the part after the semicolon would have run as a command
    // and left this file in the current folder.
    EXPECT_FALSE(QFile::exists(QDir::current().filePath(QStringLiteral("pwned"))));
}

TEST_F(TransferPage, AcceptedUpdateClosesTheWindowThenQuits)
{
    const QString program = sandbox.file(QStringLiteral("setup.sh"));
    {
        QFile script(program);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nexit 0\n");
        script.setPermissions(script.permissions() | QFile::ExeOwner);
    }
    // This setting turns the download error into a question. In DownloadErrorFailsEveryFile, where
    // no setup program is installed, the same error 14 is just reported.
    ASSERT_TRUE(
        TavoSettings::setInstallStringA(std::string("Setup"), std::string("InstallPath"), program.toStdString()));
    queue({makeFile(QStringLiteral("a.avi"))});
    controller.transcodeJobs = 1;
    dialog->startButtonClicked();
    ASSERT_FALSE(dialog->isIdle());
    controller.busyWaits = 3;  // the conversion takes a while to stop

    // The order of the window's close and the program's quit, as the application's loop sees them.
    QStringList events;
    QObject::connect(dialog.get(), &QDialog::finished, [&] { events << QStringLiteral("closed"); });
    // Installed on the application object, this sees the quit event when it is delivered, and so
    // records it in order with the dialog's finished signal.
    struct QuitSpy : QObject {
        QStringList *events;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Quit)
                *events << QStringLiteral("quit");
            // False passes the event on; swallowing it would keep the loop from ending.
            return false;
        }
    } quitSpy;
    quitSpy.events = &events;
    qApp->installEventFilter(&quitSpy);
    // Only the dialog's own quit counts, not the one of the last window closing.
    const bool quitOnClose = QApplication::quitOnLastWindowClosed();
    QApplication::setQuitOnLastWindowClosed(false);
    ModalWatcher watcher({QMessageBox::Ok});
    // Queued so that it runs inside exec(): a quit asked for before the loop starts would have no
    // effect.
    QTimer::singleShot(0, dialog.get(), [this] { dialog->onDownloadError(14); });
    QTimer::singleShot(30000, [] { QCoreApplication::exit(1); });  // only when it never quits
    const int exitCode = QApplication::exec();
    qApp->removeEventFilter(&quitSpy);
    // The flag belongs to the whole process, so the later tests get back the value they would have
    // had.
    QApplication::setQuitOnLastWindowClosed(quitOnClose);

    // The dialog's own quit gives 0, while the 30-second timer ends the loop with 1, so a dialog
    // that doesn't quit fails here instead of hanging.
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(events, QStringList({QStringLiteral("closed"), QStringLiteral("quit")}));
    // The work was cancelled and waited for before the window closed; no box after the question.
    EXPECT_EQ(controller.log.count(QStringLiteral("cancelTransfer")) + controller.transcodeStops.size(), 1);
    // Every one of the three busy answers was used up, so the window did not close while the
    // conversion was still stopping.
    EXPECT_EQ(controller.log.count(QStringLiteral("busy")), 3);
    EXPECT_EQ(watcher.shown().size(), 1);
}

TEST_F(TransferPage, ReportsOutsideARunAreIgnored)
{
    const QFileInfo file = makeFile(QStringLiteral("a.avi"));
    queue({file});
    ModalWatcher watcher;
    // On the file list nothing runs: a stray error or end of queue asks nothing and starts nothing.
    dialog->transcodeError(7, file.filePath());
    dialog->onDownloadError(3);
    dialog->saveVideoFiles();
    dialog->fileSaveDone();
    EXPECT_TRUE(watcher.shown().isEmpty());
    EXPECT_TRUE(controller.transcodeStops.isEmpty());
    // -1 is the value the field holds until a transfer is asked for, so the stray end of the queue
    // started none.
    EXPECT_EQ(controller.transferMethod, -1);
    EXPECT_EQ(dialog->page(), FerrioDlg::FileListPage);

    // A conversion cancelled just as its queue ended: the late end starts no writing.
    controller.transcodeJobs = 1;
    dialog->startButtonClicked();
    dialog->cancelTransferProcess();
    dialog->saveVideoFiles();
    EXPECT_EQ(controller.transferMethod, -1);
    EXPECT_EQ(text("transcode_writeLabel"), QStringLiteral("Transfer canceled."));
}

// A rewritable disc that holds data: Start asks once, before anything is converted or written.
struct EraseCase {
    const char *name;
    // The button that reads Erase answers as QMessageBox::Yes; only its caption differs.
    QMessageBox::StandardButton answer;
    bool transferred;
};

class EraseQuestion : public TransferPage, public ::testing::WithParamInterface<EraseCase> {};

TEST_P(EraseQuestion, AskedOnceAtStart)
{
    const EraseCase &c = GetParam();
    USBDriveData disc(QStringLiteral("/dev/sr0"), 4 * GB, 1385000, 3, 4 * GB, QStringLiteral("DVD RW"), 0);
    disc.holdsData = true;
    // Added before queue(), which then leaves the burner list as it is, so item 0 is this disc.
    controller.burners << disc;
    queue({makeFile(QStringLiteral("a.avi"))});
    controller.transcodeJobs = 1;
    chooseItem(0);
    ASSERT_EQ(dialog->method(), FerrioDlg::BurnDisc);
    ModalWatcher watcher({c.answer});
    dialog->startButtonClicked();
    ASSERT_EQ(watcher.shown().size(), 1);
    EXPECT_EQ(watcher.shown().at(0).text,
              QStringLiteral("The disc in the drive holds data. Writing your videos erases everything on it. Erase "
                             "the disc and continue?"));
    QStringList buttons = watcher.shown().at(0).buttons;  // in the platform's order
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{"Cancel", "Erase"}));
    if (!c.transferred) {
        // Refusing is treated like cancelling a run: neither a conversion nor a transfer is asked
        // for, and the row gets the cancelled state 7.
        EXPECT_TRUE(controller.transcoded.isEmpty());
        EXPECT_FALSE(controller.log.contains(QStringLiteral("transferFiles")));
        EXPECT_EQ(text("transcode_writeLabel"), QStringLiteral("Transfer canceled."));
        EXPECT_EQ(state(0), 7);
        return;
    }
    dialog->saveVideoFiles();
    EXPECT_EQ(controller.transferMethod, FerrioDlg::BurnDisc);
    // The answer given at Start travels to the controller with the destination. The count below
    // stays at 1, so the user isn't asked again when the writing begins.
    EXPECT_TRUE(controller.transferDestination.eraseAgreed);
    EXPECT_EQ(watcher.shown().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Answers, EraseQuestion,
                         ::testing::Values(EraseCase{"Erase", QMessageBox::Yes, true},
                                           EraseCase{"Cancel", QMessageBox::Cancel, false}),
                         [](const auto &info) { return std::string(info.param.name); });

// A run that ends unfinished (cancelled, a conversion or a write failing, a codec that can't be had) leaves
// no remaining time on the page.
struct UnfinishedEnd {
    // One way for a run to stop early: end triggers it on the dialog, given the queued file's path
    // for the reports that name a file, and answers holds the buttons to press in the boxes it
    // brings up. An empty list is for messages that leave no choice.
    const char *name;
    std::function<void(FerrioDlg &, const QString &)> end;
    QList<QMessageBox::StandardButton> answers;
};

// A single file is queued, so the conversion error hits the last pending one and shows a message
// with just OK, not the question whether to go on.
const UnfinishedEnd kUnfinishedEnds[] = {
    {"cancel", [](FerrioDlg &d, const QString &) { d.cancelProcessWarning(); }, {QMessageBox::Yes}},
    {"conversion_error", [](FerrioDlg &d, const QString &file) { d.transcodeError(44, file); }, {}},
    {"write_failure", [](FerrioDlg &d, const QString &) { d.transferFailed(QStringLiteral("disk full")); }, {}},
    {"download_error", [](FerrioDlg &d, const QString &) { d.onDownloadError(5); }, {}},
};

class UnfinishedRun : public TransferPage, public testing::WithParamInterface<UnfinishedEnd> {};

TEST_P(UnfinishedRun, ClearsTheRemainingTime)
{
    const QFileInfo file = makeFile(QStringLiteral("a.avi"));
    controller.analysis[QStringLiteral("a.avi")] = {0, 120, true, 0};
    queue({file});
    controller.transcodeJobs = 1;
    dialog->startButtonClicked();
    ASSERT_EQ(dialog->page(), FerrioDlg::TransferPage);
    dialog->updateProgress(0, 100, 120, file.filePath());  // nothing done: the estimates' sum
    // A time has to be on the page first, and not a zero one; otherwise the check for an empty
    // label at the end would pass without anything having been cleared.
    ASSERT_FALSE(text("transferTimeLeftLabel").isEmpty());
    ASSERT_NE(text("transferTimeLeftLabel"), QStringLiteral("00:00:00"));
    {
        ModalWatcher watcher(GetParam().answers);
        GetParam().end(*dialog, file.filePath());
    }
    EXPECT_EQ(dialog->page(), FerrioDlg::FinishPage);
    EXPECT_EQ(text("transferTimeLeftLabel"), QString());
}

INSTANTIATE_TEST_SUITE_P(Endings, UnfinishedRun, testing::ValuesIn(kUnfinishedEnds),
                         [](const testing::TestParamInfo<UnfinishedEnd> &info) { return std::string(info.param.name); });
