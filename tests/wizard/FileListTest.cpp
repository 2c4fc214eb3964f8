// The file list page: the destination box and its space panel, the checks at Start, adding files
// (dialog, drops, duplicates, rejected and unsupported files), removing, and the estimates.

#include "foundation/FileNames.h"
#include "tests/wizard/WizardTestSupport.h"
#include "widgets/ErrorDialog.h"

#include <QElapsedTimer>
#include <QFileDialog>
#include <QListWidget>
#include <QMimeData>
#include <QProgressBar>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTreeView>
#include <QUrl>

#include <cstdio>
#include <unistd.h>

using wizardtest::ModalWatcher;

namespace {

constexpr quint64 MB = 1ULL << 20;
constexpr quint64 GB = 1ULL << 30;

// The tests here fill the controller's drives and analysis results first, then open the page and
// pick a destination by its index in the drive box. Those indexes shift with the number of drives:
// burners or their placeholder come first, then sticks or their placeholder, then the folder.
class FileList : public wizardtest::WizardFixture {
protected:
    // Both patterns sit in one string under one type name, so code that takes just the first
    // pattern would refuse .mkv files, which the drag test checks.
    FileList() { dialog->setFileFilters(QString(), {QStringLiteral("Video"), QStringLiteral("*.avi *.mkv")}); }

    // The result of fileTimes is not looked at. A row it does not fill reads as 0 seconds, which
    // fails the comparisons made with this helper, as they expect 10, 68 or 2.
    int transferSeconds(int row) const
    {
        int c = 0, t = 0, s = 0;
        dialog->fileModel().fileTimes(row, c, t, s);
        return t;
    }
    // The anchors of the Link box: target and text.
    QList<QPair<QString, QString>> links() const
    {
        QList<QPair<QString, QString>> found;
        // A fragment is a run of text with one format, so a link whose text changes format yields
        // several entries. A drive label taken as HTML would therefore show up as a wrong count as
        // well as a wrong text.
        for (QTextBlock block = widget<QTextEdit>("Link")->document()->begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                if (it.fragment().charFormat().isAnchor())
                    found << qMakePair(it.fragment().charFormat().anchorHref(), it.fragment().text());
            }
        }
        return found;
    }
    // Reads the second line of each entry in box order, so a position in the returned list is the
    // index that chooseItem takes.
    QStringList boxItems() const
    {
        QStringList items;
        auto *box = widget<DriveComboBox>("driveComboBox");
        for (int i = 0; i < box->count(); ++i)
            items << box->item(i)->subText;
        return items;
    }
};

}  // namespace

TEST_F(FileList, WithoutDrivesTheBoxOffersPlaceholdersAndTheFolder)
{
    goToFileList();
    EXPECT_EQ(boxItems(), QStringList({QStringLiteral("No CD/DVD burner drive found."),
                                       QStringLiteral("Insert USB drive"), QStringLiteral("Save to selected folder")}));
    EXPECT_EQ(text("warningDeviceIsfull"), QStringLiteral("No CD/DVD burner drive found."));
    // A placeholder can be chosen like a drive. It switches the method to USB although no stick is
    // there, and the destination is then null, so code that uses currentDestination must check it.
    chooseItem(1);
    EXPECT_EQ(dialog->method(), FerrioDlg::CopyToUsb);
    EXPECT_EQ(dialog->currentDestination(), nullptr);
    EXPECT_EQ(text("warningDeviceIsfull"), QStringLiteral("No USB drive found. Please insert USB drive."));
    EXPECT_FALSE(shown("remainSpaceText"));
    // The box and the method page share one choice: picking an entry here also checks the matching
    // radio button on the earlier page.
    EXPECT_TRUE(widget<QAbstractButton>("CopyToUSBRadioButton")->isChecked());
    chooseItem(2);
    EXPECT_EQ(dialog->method(), FerrioDlg::SaveToFolder);
    EXPECT_TRUE(shown("outputFolderButton"));
}

TEST_F(FileList, StartChecksTheDestinationAndThePanelFollowsTheStick)
{
    // The second value is the free space in bytes and the third the write rate in bytes per
    // second. The free space equals the size of the file added below, which puts the test right on
    // the limit.
    controller.usbDrives << USBDriveData(QStringLiteral("/media/stick"), 1000, 1048576, 3, 2000,
                                         QStringLiteral("STICK"), 2);
    goToFileList();
    chooseItem(1);
    {
        // The block ends this watcher before the next one is made, so the count of one dialog
        // further down covers what Start opens and not what adding the file may show.
        ModalWatcher watcher;
        dialog->appendFiles({makeFile(QStringLiteral("a.avi"), 1000)});
    }
    // Exactly as large as the free space: too large, a full red bar and nothing left.
    const QString tooLarge = QStringLiteral(
        "Your USB drive does not have enough free space available for this transfer.  Please remove one or more "
        "videos or make room on your USB drive to continue.");
    EXPECT_EQ(text("warningDeviceIsfull"), tooLarge);
    EXPECT_TRUE(shown("warningIcon"));
    EXPECT_TRUE(widget("remainSpaceText")->styleSheet().contains(QStringLiteral("red")));
    EXPECT_EQ(widget<QProgressBar>("remainDiskspaceProgressBar")->value(), 100);
    // The remaining space is what would be left after the transfer: 1000 bytes free less a 1000
    // byte file.
    EXPECT_EQ(text("remainSpaceText"), QStringLiteral("0.0"));
    EXPECT_EQ(text("unitsLabel"), QStringLiteral("MB"));
    {
        ModalWatcher watcher;
        dialog->startButtonClicked();
        ASSERT_EQ(watcher.shown().size(), 1);
        EXPECT_EQ(watcher.shown().at(0).title, QStringLiteral("Warning"));
        // Start repeats the panel's text in a message box and stays on the page, so the two
        // messages have to be kept the same.
        EXPECT_EQ(watcher.shown().at(0).text, tooLarge);
    }
    EXPECT_EQ(dialog->page(), FerrioDlg::FileListPage);

    // Room made on the stick, as the space monitor reports it.
    dialog->fileChangedInUSBDrive(QStringLiteral("/media/stick"), 1500 * MB);
    EXPECT_FALSE(shown("warningDeviceIsfull"));
    EXPECT_TRUE(widget("remainSpaceText")->styleSheet().contains(QStringLiteral("black")));
    // 1500 MB less the 1000 byte file is about 1.46 GB when 1 GB is 1024 MB. Rounded to one
    // decimal that is 1.5, and the unit moves from MB to GB.
    EXPECT_EQ(text("remainSpaceText"), QStringLiteral("1.5"));
    EXPECT_EQ(text("unitsLabel"), QStringLiteral("GB"));
    dialog->startButtonClicked();
    EXPECT_EQ(dialog->page(), FerrioDlg::TransferPage);
}

// The converted videos wait in the work folder until they are written: Start also checks that
// folder's room for the conversions, and says which folder is full. Copied files need none there.
TEST_F(FileList, StartChecksTheWorkFolderHasRoomForTheConversions)
{
    constexpr quint64 TB = 1ULL << 40;
    // With 8 TB free on the stick, a 1 TB file passes the destination check, so a refusal can come
    // only from the work folder.
    controller.usbDrives << USBDriveData(QStringLiteral("/media/stick"), 8 * TB, 1048576, 3, 8 * TB,
                                         QStringLiteral("STICK"), 2);
    // Analysis results are looked up by the bare file name. Setting the one field leaves the
    // others at their defaults, so the file counts as good but in need of conversion.
    controller.analysis[QStringLiteral("big.avi")].convert = true;
    goToFileList();
    chooseItem(1);
    {
        ModalWatcher watcher;
        // Sparse: a terabyte to convert, more than the work folder's volume holds.
        dialog->appendFiles({makeFile(QStringLiteral("big.avi"), static_cast<qint64>(TB))});
    }
    EXPECT_FALSE(shown("warningDeviceIsfull"));  // the stick has room
    {
        ModalWatcher watcher;
        dialog->startButtonClicked();
        // Exactly one dialog: the check of the stick passes without a word and the work folder's
        // check stops the start.
        ASSERT_EQ(watcher.shown().size(), 1);
        EXPECT_EQ(watcher.shown().at(0).title, QStringLiteral("Warning"));
        EXPECT_EQ(watcher.shown().at(0).text,
                  QStringLiteral("The work folder %1 does not have enough free space to convert these videos.  "
                                 "Please remove one or more videos or make room in the work folder to continue.")
                      .arg(controller.workFolder));
    }
    EXPECT_EQ(dialog->page(), FerrioDlg::FileListPage);

    // removeFiles works on the selected rows, so the file is selected as a whole row first.
    widget<QTreeView>("fileListTableView")
        ->selectionModel()
        ->select(dialog->fileModel().index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    dialog->removeFiles();
    ASSERT_EQ(dialog->fileModel().rowCount(), 0);
    {
        ModalWatcher watcher;
        // This name has no entry among the analysis results, so the file is copied unchanged. It
        // is as large as the one refused above, which leaves the conversion as the only difference
        // between the two starts.
        dialog->appendFiles({makeFile(QStringLiteral("copied.avi"), static_cast<qint64>(TB))});
    }
    ModalWatcher watcher;
    dialog->startButtonClicked();
    EXPECT_TRUE(watcher.shown().isEmpty()) << watcher.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(dialog->page(), FerrioDlg::TransferPage);
}

TEST_F(FileList, DiscStatesAndUnknownSizes)
{
    // Both drives report 0 bytes free and 0 in total. They differ in the fourth value, the disc's
    // state, and that selects the message, not the lack of space.
    controller.burners << USBDriveData(QStringLiteral("/dev/sr0"), 0, 153600, 5, 0, QStringLiteral("EMPTY"), 0)
                       << USBDriveData(QStringLiteral("/dev/sr1"), 0, 153600, 4, 0, QStringLiteral("USED"), 8);
    goToFileList();
    // No entry has been chosen yet: the page opens with the first one, here the first burner.
    EXPECT_EQ(text("warningDeviceIsfull"),
              QStringLiteral("There is no disc detected.  Please insert a disc or select another drive to continue."));
    EXPECT_FALSE(shown("remainSpaceText"));
    EXPECT_FALSE(shown("remainSpaceLabel"));
    EXPECT_EQ(widget<QProgressBar>("remainDiskspaceProgressBar")->value(), 0);
    chooseItem(1);
    EXPECT_EQ(text("warningDeviceIsfull"),
              QStringLiteral("Unable to write to the disc that is inserted. Please insert another disc to continue."));
    // A total of 0 gives an empty bar rather than a division by zero.
    EXPECT_EQ(widget<QProgressBar>("remainDiskspaceProgressBar")->value(), 0);
    EXPECT_FALSE(shown("Link"));
}

TEST_F(FileList, LinksAreFileUrlsAndNamesStayText)
{
    // A # in an address starts the fragment and would cut the path off if it were not escaped. The
    // tags would turn into bold text if the name were put into the box as HTML.
    const QString mount = sandbox.file(QStringLiteral("media/my #1 <b>stick</b>"));
    QDir().mkpath(mount);
    controller.usbDrives << USBDriveData(mount, GB, 1048576, 3, 2 * GB, QStringLiteral("<b>KING</b> & co"), 2);
    goToFileList();
    chooseItem(1);
    ASSERT_EQ(links().size(), 1);
    EXPECT_EQ(links().at(0).first, QUrl::fromLocalFile(mount).toString(QUrl::FullyEncoded));
    // The way back matters too: whoever opens the link must arrive at the same folder, including
    // the space, the # and the angle brackets.
    EXPECT_EQ(QUrl(links().at(0).first).toLocalFile(), mount);
    EXPECT_EQ(links().at(0).second, QStringLiteral("<b>KING</b> & co"));

    // The folder: its own path, chosen in the folder dialog.
    const QString folder = sandbox.file(QStringLiteral("out?put #2"));
    QDir().mkpath(folder);
    ModalWatcher watcher;
    // The handler has to be in place before the button is clicked, because the results are read
    // straight after click() returns. It returns true for the file dialog it has dealt with and
    // false for other dialogs.
    watcher.onDialog = [&](QDialog *d) {
        auto *files = qobject_cast<QFileDialog *>(d);
        if (!files)
            return false;
        EXPECT_EQ(files->windowTitle(), QStringLiteral("Select the output folder"));
        files->selectFile(folder);
        // accept is protected in QFileDialog, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(files, "accept");
        return true;
    };
    chooseItem(2);
    dialog->findChild<QPushButton *>(QStringLiteral("outputFolderButton"))->click();
    ASSERT_EQ(watcher.shown().size(), 1);
    ASSERT_EQ(links().size(), 1);
    EXPECT_EQ(QUrl(links().at(0).first).toLocalFile(), folder);
    EXPECT_EQ(links().at(0).second, folder);
    EXPECT_EQ(dialog->currentDestination()->displayName, folder);
    EXPECT_GT(dialog->currentDestination()->totalBytes, 0U);  // the folder's volume was read
}

TEST_F(FileList, TransferEstimatesUseTheMethodsRateWhenTheDestinationHasNone)
{
    goToFileList();
    {
        ModalWatcher watcher;
        dialog->appendFiles({makeFile(QStringLiteral("ten.avi"), 10 * 1048576)});
    }
    struct Case {
        int item;
        int seconds;
    };
    // No burner: 153600 bytes/s; no stick and the folder: 1048576 bytes/s.
    for (const Case c : {Case{1, 10}, Case{0, 68}, Case{2, 10}}) {
        chooseItem(c.item);
        EXPECT_EQ(transferSeconds(0), c.seconds) << c.item;
    }
    // The last case left the folder chosen, so the total for the one file is its 10 seconds.
    EXPECT_EQ(text("timeLeftLabel"), QStringLiteral("00:00:10"));
    // A measured rate wins.
    controller.usbDrives << USBDriveData(QStringLiteral("/media/fast"), GB, 5 * 1048576, 3, GB, QStringLiteral("FAST"),
                                         2);
    // Adding to the controller's list does not reach the box by itself; this call makes the dialog
    // read the drives again. The stick then takes the placeholder's place at index 1.
    dialog->volumesChanged();
    chooseItem(1);
    // 10 MB at the stick's own 5 MB/s, where the method's default rate would give 10.
    EXPECT_EQ(transferSeconds(0), 2);
}

TEST_F(FileList, AddingReportsQueuedRejectedAndUnsupportedFiles)
{
    controller.usbDrives << USBDriveData(QStringLiteral("/media/stick"), GB, 1048576, 3, 2 * GB,
                                         QStringLiteral("STICK"), 2);
    goToFileList();
    const QFileInfo good = makeFile(QStringLiteral("in/good.avi"));
    const QFileInfo bad = makeFile(QStringLiteral("in/bad.mkv"));
    const QFileInfo text = makeFile(QStringLiteral("in/notes.txt"));
    const QFileInfo queued = makeFile(QStringLiteral("in/queued.avi"));
    // Only the first value, the result code, differs between these two entries. Code 5 sends a
    // file to the error dialog and code 2 to the one for unsupported types; good.avi has no entry
    // and is accepted.
    controller.analysis[QStringLiteral("bad.mkv")] = {5, 0, false, 0};
    controller.analysis[QStringLiteral("notes.txt")] = {2, 0, false, 0};
    controller.queued << queued.filePath();

    // Starting at -1 tells an error dialog that never opened from one that opened with no rows.
    int errorRows = -1;
    QStringList unsupportedNames;
    ModalWatcher watcher;
    // The contents are read while each dialog is open, as they can't be relied on afterwards.
    // Returning false leaves closing the dialog to the watcher.
    watcher.onDialog = [&](QDialog *d) {
        if (auto *errors = qobject_cast<ErrorDialog *>(d))
            errorRows = errors->resultCount();
        if (auto *list = d->findChild<QListWidget *>(QStringLiteral("fileNameList"))) {
            for (int i = 0; i < list->count(); ++i)
                unsupportedNames << list->item(i)->text();
        }
        return false;
    };
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(queued.filePath()), QUrl::fromLocalFile(good.filePath()),
                  QUrl::fromLocalFile(bad.filePath()), QUrl::fromLocalFile(text.filePath())});
    // The event keeps just a pointer to the data, so the data has to outlive the delivery.
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Straight to the window: the application delivers drops only within a drag it runs itself.
    static_cast<QObject *>(dialog.get())->event(&drop);

    QStringList kinds;
    for (const auto &s : watcher.shown())
        kinds << s.kind + QLatin1Char(':') + s.title;
    // The order is part of the check: files already queued are reported first, then the invalid
    // ones, then the unsupported ones.
    ASSERT_EQ(kinds, QStringList({"QMessageBox:Input files already in queue", "ErrorDialog:Invalid Files",
                                  "UnSupportedFileTypeDlg:Unsupported Video"}));
    EXPECT_TRUE(watcher.shown().at(0).text.endsWith(queued.filePath()));
    // The queued file is missing here because it is sorted out before the analysis, while the two
    // bad files are found out by it.
    EXPECT_EQ(controller.analysed, QStringList({good.filePath(), bad.filePath(), text.filePath()}));
    EXPECT_EQ(errorRows, 1);  // the unsupported file is named in its own dialog only
    EXPECT_EQ(unsupportedNames, QStringList({QStringLiteral("notes.txt")}));
    ASSERT_EQ(dialog->fileModel().rowCount(), 1);
    EXPECT_EQ(dialog->fileModel().data(dialog->fileModel().index(0, 0)).toString(), QStringLiteral("good.avi"));
    EXPECT_EQ(controller.lastBrowsed, good.absolutePath());
    EXPECT_TRUE(widget("startButton")->isEnabled());
}

// A file from a Latin-1 disk dropped from a file manager, whose URL escapes the name's bytes: it is
// analysed under those bytes and listed with U+FFFD for the byte that is no text.
TEST_F(FileList, ADroppedFileWhoseNameIsNotUtf8KeepsItsBytes)
{
    goToFileList();
    const QFileInfo plain = makeFile(QStringLiteral("in/plain.avi"));
    const QByteArray raw = QFile::encodeName(plain.absolutePath()) + "/caf\xE9.avi";
    // The byte E9 followed by a dot is not valid UTF-8, so the name is given as raw bytes to the C
    // function instead of passing through a QString.
    ASSERT_EQ(::rename(QFile::encodeName(plain.filePath()).constData(), raw.constData()), 0);
    QMimeData data;
    // The list is written by hand because QUrl::fromLocalFile starts from a QString, which has no
    // plain form for this byte. Slashes stay as they are and E9 becomes %E9.
    data.setData(QStringLiteral("text/uri-list"), "file://" + raw.toPercentEncoding("/") + "\r\n");
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    {
        ModalWatcher watcher;
        // event is public in QObject and protected in QWidget, so the call goes through the base
        // class; being virtual, it still reaches the window's own handler.
        static_cast<QObject *>(dialog.get())->event(&drop);
    }
    EXPECT_EQ(controller.analysed, QStringList{FileNames::decode(raw)});
    ASSERT_EQ(dialog->fileModel().rowCount(), 1);
    EXPECT_EQ(dialog->fileModel().data(dialog->fileModel().index(0, 0)).toString(), QStringLiteral("caf\uFFFD.avi"));
    ::unlink(raw.constData());
}

TEST_F(FileList, DragAcceptsFoldersAndEveryListedTypeOnly)
{
    goToFileList();
    const auto accepted = [&](const QStringList &paths) {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString &path : paths)
            urls << QUrl::fromLocalFile(path);
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // The event starts out refused, so isAccepted is true afterwards only if the dialog
        // accepted it.
        enter.setDropAction(Qt::IgnoreAction);
        enter.ignore();
        QCoreApplication::sendEvent(dialog.get(), &enter);
        return enter.isAccepted();
    };
    EXPECT_TRUE(accepted({makeFile(QStringLiteral("clip.MKV")).filePath()}));  // the second pattern, any case
    EXPECT_FALSE(accepted({makeFile(QStringLiteral("notes.txt")).filePath()}));
    // One file of a listed type is enough for the whole drag; the others are left to the analysis
    // after the drop.
    EXPECT_TRUE(accepted({makeFile(QStringLiteral("n.txt")).filePath(), makeFile(QStringLiteral("x.avi")).filePath()}));
    EXPECT_TRUE(accepted({sandbox.path()}));
    EXPECT_FALSE(accepted({}));
}

TEST_F(FileList, RemovingRowsRemovesTheirJobs)
{
    goToFileList();
    QList<QFileInfo> files;
    for (int i = 0; i < 5; ++i)
        files << makeFile(QStringLiteral("f%1.avi").arg(i));
    {
        ModalWatcher watcher;
        dialog->appendFiles(files);
    }
    ASSERT_EQ(dialog->fileModel().rowCount(), 5);
    auto *view = widget<QTreeView>("fileListTableView");
    // Rows with a gap between them, added one by one to the selection, show that removal copes
    // with rows that are not adjacent.
    for (int row : {1, 2, 4})
        view->selectionModel()->select(dialog->fileModel().index(row, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    dialog->removeFiles();
    ASSERT_EQ(dialog->fileModel().rowCount(), 2);
    EXPECT_EQ(dialog->fileModel().data(dialog->fileModel().index(0, 0)).toString(), QStringLiteral("f0.avi"));
    EXPECT_EQ(dialog->fileModel().data(dialog->fileModel().index(1, 0)).toString(), QStringLiteral("f3.avi"));
    // Rows go from the bottom up. Removing row 1 first would move f2.avi to row 1 and f4.avi to
    // row 3, and the remaining row numbers 2 and 4 would then point at the wrong files or past the
    // end.
    EXPECT_EQ(controller.removed,
              QStringList({files[4].absoluteFilePath(), files[2].absoluteFilePath(), files[1].absoluteFilePath()}));
    view->selectAll();
    dialog->removeFiles();
    EXPECT_FALSE(widget("startButton")->isEnabled());
}

TEST_F(FileList, AnotherProfileAnalysesTheFilesAgainOnce)
{
    goToFileList();
    {
        ModalWatcher watcher;
        dialog->appendFiles({makeFile(QStringLiteral("a.avi"))});
    }
    EXPECT_EQ(controller.analysedProfile, ProfileHomeTheater);
    EXPECT_EQ(controller.log.count(QStringLiteral("analyzeFiles")), 1);
    dialog->prevPage();
    dialog->prevPage();
    ASSERT_EQ(dialog->page(), FerrioDlg::DeviceTypePage);
    widget<QAbstractButton>("TavoHDRadioButton")->click();
    EXPECT_EQ(dialog->profile(), ProfileHD1080);
    // Two pages forward lead back to the file list. The files were analysed for another profile,
    // so they are analysed again: once for adding and once for the change makes two.
    dialog->nextPage();
    dialog->nextPage();
    EXPECT_EQ(controller.log.count(QStringLiteral("analyzeFiles")), 2);
    EXPECT_EQ(controller.analysedProfile, ProfileHD1080);
    // Leaving and returning with the same profile must not start a third analysis.
    dialog->prevPage();
    dialog->nextPage();
    EXPECT_EQ(controller.log.count(QStringLiteral("analyzeFiles")), 2);
}

TEST_F(FileList, AnalysisThatCannotStartAddsNothing)
{
    goToFileList();
    controller.analysisStarts = false;
    ModalWatcher watcher;
    dialog->appendFiles({makeFile(QStringLiteral("a.avi"))});
    EXPECT_EQ(dialog->fileModel().rowCount(), 0);
    EXPECT_TRUE(watcher.shown().isEmpty());
    EXPECT_FALSE(widget("startButton")->isEnabled());
}

TEST_F(FileList, SpaceOfTheStickIsWatchedUntilTheTransferStarts)
{
    const QString mount = sandbox.file(QStringLiteral("stick"));
    QDir().mkpath(mount);
    // The mount point is a real folder, so its volume can be read, while 12345 MB is an invented
    // figure that the first real reading replaces.
    controller.usbDrives << USBDriveData(mount, 12345 * MB, 1048576, 3, 20000 * MB, QStringLiteral("STICK"), 2);
    goToFileList();
    chooseItem(1);
    ASSERT_TRUE(dialog->isWatchingSpace());
    // Files written to the stick meanwhile: the panel learns the volume's real free space.
    QFile big(mount + QStringLiteral("/other.bin"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    big.write(QByteArray(8 << 20, 'x'));
    big.flush();
    ::fsync(big.handle());
    QElapsedTimer timer;
    timer.start();
    // qWait keeps the event loop running so that the monitor's report can arrive. The loop ends at
    // the first change, or after five seconds, when the check below fails.
    while (dialog->currentDestination()->freeBytes == 12345 * MB && timer.elapsed() < 5000)
        QTest::qWait(50);
    EXPECT_NE(dialog->currentDestination()->freeBytes, 12345 * MB);
    {
        ModalWatcher watcher;
        dialog->appendFiles({makeFile(QStringLiteral("a.avi"))});
    }
    dialog->startButtonClicked();
    ASSERT_EQ(dialog->page(), FerrioDlg::TransferPage);
    EXPECT_FALSE(dialog->isWatchingSpace());
}

TEST_F(FileList, CancelledAnalysisAddsTheFilesAnalysedBefore)
{
    goToFileList();
    // One result still arrives after the cancel, as when the first of the two files was already
    // finished.
    controller.resultsAfterCancel = 1;
    QString progressText;
    QTimer canceller;
    canceller.setInterval(10);
    // appendFiles does not return until the analysis is over, so the timer acts from inside it.
    // Ticks before the dialog is visible do nothing, and once the text has been read the later
    // ticks do nothing either.
    QObject::connect(&canceller, &QTimer::timeout, [&] {
        auto *progress = dialog->findChild<QDialog *>(QStringLiteral("ProgressDialog"));
        if (!progress || !progress->isVisible() || !progressText.isEmpty())
            return;
        // The index counts from 0 and the label from 1, so item 1 of 2 reads 2/2.
        dialog->analyzeItem(1, 2);  // as the worker reports the second file
        progressText = progress->findChild<QLabel *>(QStringLiteral("label"))->text();
        progress->reject();  // Escape: the dialog's cancel
    });
    canceller.start();
    dialog->appendFiles({makeFile(QStringLiteral("first.avi")), makeFile(QStringLiteral("second.avi"))});
    EXPECT_EQ(progressText, QStringLiteral("Analyzing... 2/2"));
    EXPECT_TRUE(controller.log.contains(QStringLiteral("cancelAnalysis")));
    ASSERT_EQ(dialog->fileModel().rowCount(), 1);
    EXPECT_EQ(dialog->fileModel().data(dialog->fileModel().index(0, 0)).toString(), QStringLiteral("first.avi"));
    EXPECT_EQ(dialog->findChild<QDialog *>(QStringLiteral("ProgressDialog")), nullptr);  // gone after the analysis
}

TEST_F(FileList, FilesToConvertExplainTheirTime)
{
    goToFileList();
    // The third value marks the file for conversion. quick.avi has no entry and is copied.
    controller.analysis[QStringLiteral("slow.avi")] = {0, 90, true, 0};
    {
        ModalWatcher watcher;
        dialog->appendFiles({makeFile(QStringLiteral("slow.avi")), makeFile(QStringLiteral("quick.avi"))});
    }
    ModalWatcher watcher;
    dialog->fileClicked(dialog->fileModel().index(0, 0));  // not the time column
    dialog->fileClicked(dialog->fileModel().index(1, 2));  // copied unchanged
    EXPECT_TRUE(watcher.shown().isEmpty());
    // Both conditions hold here: the row is a file to convert and the column is the time. Each
    // click above misses one of them.
    dialog->fileClicked(dialog->fileModel().index(0, 2));
    ASSERT_EQ(watcher.shown().size(), 1);
    EXPECT_EQ(watcher.shown().at(0).title, QStringLiteral("File Information"));
    EXPECT_EQ(watcher.shown().at(0).text,
              QStringLiteral("Why do some file types take longer to transfer than others?"));
}
