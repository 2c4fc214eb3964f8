/*
 * Tests the table model behind the file list, with real files in a sandbox and fake sources that
 * supply the sizes. Files enter through addFiles with four parallel lists (files, estimates,
 * sources, outputs), and later calls find their row by path or by index. The tests read the result
 * back through the model's data and headers and count its signals, since views depend on both.
 * Column 2 gets the most attention, as its text and style depend on the file's state and on the
 * transfer and burn modes.
 */
#include "tests/support/TestSupport.h"
#include "tests/widgets/FakeSourceMedia.h"
#include "widgets/FileInfoModel.h"

#include <QAbstractItemModelTester>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QSignalSpy>

#include "tests/widgets/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// A model over real files in a scratch folder; each file's source reports the given size.
class FileModel : public ::testing::Test {
protected:
    QString makeFile(const QString &name, const QByteArray &content = "video")
    {
        // The name may contain folders, such as "work/a.tavo". QFile doesn't create them, so they
        // are made before the file is opened.
        const QString path = sandbox.file(name);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }

    static SourceMediaList sourcesOf(const QString &path, uint64_t size = 1000)
    {
        SourceMediaList list;
        // The list's smart pointer holds the only lasting reference, so the source goes away with
        // the last copy of the list.
        list.append(tvtl::RefCountedPtr_STLSafe<tvt::ISourceMedia>(new testmedia::FakeSource(path, size)));
        return list;
    }

    // Queues the files with conversion estimates (seconds, size) and outputs.
    void add(const QStringList &paths, bool atTop = false, const QList<TransferEstimate> &estimates = {},
             const QStringList &outputs = {})
    {
        QFileInfoList files;
        QList<SourceMediaList> sources;
        for (const QString &path : paths) {
            files.append(QFileInfo(path));
            sources.append(sourcesOf(path));
        }
        // Short lists are filled up with zero estimates and empty outputs, because addFiles
        // ignores a call whose lists differ in length. Tests can then name just the values they
        // care about.
        QList<TransferEstimate> e = estimates;
        while (e.size() < paths.size())
            e.append(TransferEstimate{0, 0});
        QStringList o = outputs;
        while (o.size() < paths.size())
            o.append(QString());
        model.addFiles(files, e, sources, o, atTop);
    }

    QStringList names() const
    {
        QStringList list;
        for (int row = 0; row < model.rowCount(); ++row)
            list.append(model.data(model.index(row, 0)).toString());
        return list;
    }

    // Column 2 is the one that switches between transfer time and progress.
    QVariant time(int row, int role = Qt::DisplayRole) const { return model.data(model.index(row, 2), role); }

    testsupport::Sandbox sandbox;
    FileInfoModel model;
    // Checks the model's signals and indexes on every change and aborts the run on a broken rule.
    // It must be declared after the model, so that it is built later and destroyed earlier than
    // the object it watches.
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

}  // namespace

TEST_F(FileModel, AtTopAddsAboveInReverseOrderElseBelow)
{
    const QString x = makeFile("X.avi"), a = makeFile("A.avi"), b = makeFile("B.avi"), c = makeFile("C.avi");
    add({x});
    // Created after the first add, so it counts only the batch of three.
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    add({a, b, c});
    EXPECT_EQ(names(), (QStringList{"X.avi", "A.avi", "B.avi", "C.avi"}));
    ASSERT_EQ(inserted.count(), 1);
    // The signal's arguments are parent, first row and last row. Three files below the one in row
    // 0 take rows 1 to 3, reported as a single insertion.
    EXPECT_EQ(inserted.at(0).at(1).toInt(), 1);
    EXPECT_EQ(inserted.at(0).at(2).toInt(), 3);

    model.clear();
    add({x});
    inserted.clear();
    add({a, b, c}, true);
    // The order is what you get by putting each file in row 0 in turn: A, then B above it, then C
    // above both.
    EXPECT_EQ(names(), (QStringList{"C.avi", "B.avi", "A.avi", "X.avi"}));
    EXPECT_EQ(inserted.at(0).at(1).toInt(), 0);
    EXPECT_EQ(inserted.at(0).at(2).toInt(), 2);
}

TEST_F(FileModel, SameFileUnderAnotherSpellingIsNotAddedTwice)
{
    const QString a = makeFile("clips/a.avi");
    add({a});
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    const QString dotted = sandbox.file("clips/./../clips/a.avi");
    ASSERT_TRUE(QFile::link(a, sandbox.file("link.avi")));
    // A path with dots, a symbolic link and the plain path all lead to the file that is already
    // listed, so no row is added and no signal is sent.
    add({dotted, sandbox.file("link.avi"), a});
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(inserted.count(), 0);
    EXPECT_TRUE(model.containsFile(QFileInfo(dotted)));

    // On Linux a name differing in letter case is another file.
    const QString upper = makeFile("clips/A.avi");
    // The duplicate check also works within one call: the same new file given twice raises the
    // count from 1 to 2, not to 3.
    add({upper, upper});
    EXPECT_EQ(model.rowCount(), 2);
}

TEST_F(FileModel, StateLookupsUseTheDuplicateCheckComparison)
{
    const QString a = makeFile("clips/a.avi");
    add({a}, false, {{30, 0}}, {sandbox.file("work/a.tavo")});
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // The return value is the row that was found, here 0, or -1 when no row matches.
    EXPECT_EQ(model.setFileStateByPath(sandbox.file("clips/../clips/a.avi"), FileInfoModel::Converting), 0);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(model.setFileStateByPath(sandbox.file("clips/A.avi"), FileInfoModel::Converting), -1);

    // With false as the last argument the conversion time is replaced, 30 by 45, and the state set
    // above stays.
    model.setFileTime(sandbox.file("clips/./a.avi"), 45, false);
    int conversion = 0, transfer = 0, state = 0;
    ASSERT_TRUE(model.fileTimes(0, conversion, transfer, state));
    EXPECT_EQ(conversion, 45);
    EXPECT_EQ(state, FileInfoModel::Converting);
    // One signal came from the state change and one from the new time; the failed lookup sent
    // none.
    EXPECT_EQ(changed.count(), 2);
    EXPECT_FALSE(model.fileTimes(1, conversion, transfer, state));
}

TEST_F(FileModel, FileWithoutSourcesGetsNoRowAndSizeFallsBackToSources)
{
    const QString a = makeFile("a.avi"), b = makeFile("b.avi");
    SourceMediaList twoParts = sourcesOf(b, 700);
    twoParts.append(tvtl::RefCountedPtr_STLSafe<tvt::ISourceMedia>(new testmedia::FakeSource(b, 300)));
    // The first file has an empty source list and is left out. The second has an estimated size of
    // 0, so its size is the sum of its two parts, 700 + 300 = 1000.
    model.addFiles({QFileInfo(a), QFileInfo(b)}, {{0, 0}, {0, 0}}, {SourceMediaList(), twoParts}, {"", ""}, false);
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(names(), QStringList{"b.avi"});
    EXPECT_EQ(model.totalSize(), 1000u);
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), "1 KB");

    // Lists of different lengths change nothing.
    model.addFiles({QFileInfo(a)}, {}, {sourcesOf(a)}, {""}, false);
    EXPECT_EQ(model.rowCount(), 1);
}

// One call of setFileState, with whether the model must accept it.
struct StateCase {
    int row;
    int state;
    bool stored;
};

class FileStates : public ::testing::TestWithParam<StateCase> {};

TEST_P(FileStates, OnlyStatesTwoToNineOnRealRows)
{
    testsupport::Sandbox sandbox;
    FileInfoModel model;
    const QString path = sandbox.file("a.avi");
    // The temporary QFile creates an empty file and closes it again at the end of the statement.
    QFile(path).open(QIODevice::WriteOnly);
    SourceMediaList sources;
    sources.append(tvtl::RefCountedPtr_STLSafe<tvt::ISourceMedia>(new testmedia::FakeSource(path, 1)));
    model.addFiles({QFileInfo(path)}, {{0, 0}}, {sources}, {""}, false);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    EXPECT_EQ(model.setFileState(GetParam().row, GetParam().state), GetParam().stored);
    int conversion = 0, transfer = 0, state = 0;
    model.fileTimes(0, conversion, transfer, state);
    // A refused call must leave the row in its first state, Ready, and send no signal.
    EXPECT_EQ(state, GetParam().stored ? GetParam().state : int(FileInfoModel::Ready));
    EXPECT_EQ(changed.count(), GetParam().stored ? 1 : 0);
}

// 2 and 9 are the ends of the accepted range, with 1 and 10 just outside. Rows -1 and 1 lie on
// either side of the only row, 0, and use a valid state so that only the row can be the cause.
INSTANTIATE_TEST_SUITE_P(States, FileStates,
                         ::testing::Values(StateCase{0, 1, false}, StateCase{0, 10, false}, StateCase{0, 2, true},
                                           StateCase{0, 9, true}, StateCase{-1, 5, false}, StateCase{1, 5, false}));

TEST_F(FileModel, EstimateViewMarksConvertedFiles)
{
    const QString a = makeFile("a.avi"), b = makeFile("b.avi"), c = makeFile("c.avi");
    // The three rows are a file without an estimate (-1), one whose estimate follows below, and
    // one with an output path, which makes it count as converted here.
    add({a, b, c}, false, {{-1, 0}, {0, 0}, {90061, 0}}, {"", "", sandbox.file("c.tavo")});
    // With true the values are transfer estimates, and the output list may be empty. 125 seconds
    // show as 00:02:05.
    model.updateFiles({QFileInfo(b)}, {{125, 0}}, {}, true);

    EXPECT_EQ(time(0).toString(), "---");
    EXPECT_FALSE(time(0, Qt::ForegroundRole).isValid());
    EXPECT_FALSE(time(0, Qt::FontRole).isValid());
    EXPECT_EQ(time(1).toString(), "00:02:05");
    EXPECT_FALSE(time(1, Qt::ForegroundRole).isValid());
    // 25 hours, 1 minute and 1 second stay 25 hours.
    EXPECT_EQ(time(2).toString(), "25:01:01");
    // Only the row with an output gets the colour and the underline; the other two leave both to
    // the view.
    EXPECT_EQ(time(2, Qt::ForegroundRole).value<QColor>(), QColor("#2BB0DC"));
    EXPECT_TRUE(time(2, Qt::FontRole).value<QFont>().underline());
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), "Transfer Time");
    // The row without an estimate adds nothing to the total.
    EXPECT_EQ(model.totalTimeText(), "25:03:06");
}

TEST_F(FileModel, ProgressViewShowsStates)
{
    const QString a = makeFile("a.avi"), b = makeFile("b.avi");
    add({a, b}, false, {{10, 0}, {0, 0}}, {sandbox.file("a.tavo"), ""});
    QSignalSpy header(&model, &QAbstractItemModel::headerDataChanged);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.setTransferMode(true);
    EXPECT_EQ(header.count(), 1);
    // The mode affects both rows, yet the model reports them in one signal.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), "Progress");
    // Outside of a running conversion, the file with an output path waits for it, while the one
    // without is ready as it is.
    EXPECT_EQ(time(0).toString(), "Waiting");
    EXPECT_EQ(time(1).toString(), "Ready");

    model.setFileConverting(a);
    EXPECT_EQ(time(0).toString(), "In progress");
    EXPECT_TRUE(time(0, Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(time(0, Qt::ForegroundRole).isValid());
    model.setFileState(1, FileInfoModel::Transferring);
    EXPECT_EQ(time(1).toString(), "Transferring");
    // Burn mode changes only the word shown for the Transferring state; the state itself stays the
    // same.
    model.setBurnMode(true);
    EXPECT_EQ(time(1).toString(), "Burning");
    model.setFileFailed(a);
    EXPECT_EQ(time(0).toString(), "Conversion error");
    // The failed file no longer counts as pending, which leaves the one being transferred.
    EXPECT_EQ(model.pendingFileCount(), 1);
    // A file whose write failed is done with, and isn't shown as a failed conversion.
    model.setFileState(1, FileInfoModel::TransferFailed);
    EXPECT_EQ(time(1).toString(), "Failed");
    EXPECT_EQ(model.pendingFileCount(), 0);

    changed.clear();
    // Canceling replaces every state, even the two failures, and sends one signal for all rows.
    model.cancelAll();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(time(0).toString(), "Canceled");
    EXPECT_EQ(time(1).toString(), "Canceled");
    EXPECT_EQ(model.pendingFileCount(), 0);
    EXPECT_FALSE(model.data(model.index(0, 0), Qt::FontRole).isValid());
    EXPECT_FALSE(model.headerData(0, Qt::Vertical).isValid());
}

TEST_F(FileModel, RemovalNeedsAWholeRangeOfRows)
{
    const QString a = makeFile("a.avi"), b = makeFile("b.avi"), c = makeFile("c.avi"), d = makeFile("d.avi");
    add({a, b, c, d}, false, {}, {"", sandbox.file("b.tavo"), "", ""});
    QFile(sandbox.file("b.tavo")).open(QIODevice::WriteOnly);
    // Rows 2 to 4 are asked for, but the last row is 3. Such a range is refused as a whole, not
    // cut down to the rows that exist, and so are a negative start and a count of 0.
    EXPECT_TRUE(model.removeFiles(2, 3).isEmpty());
    EXPECT_TRUE(model.removeFiles(-1, 2).isEmpty());
    EXPECT_TRUE(model.removeFiles(0, 0).isEmpty());
    EXPECT_EQ(model.rowCount(), 4);

    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    // The removed source paths come back from the bottom row up, so c stands before b, while the
    // views get one signal for rows 1 to 2.
    EXPECT_EQ(model.removeFiles(1, 2), (QStringList{c, b}));
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.at(0).at(1).toInt(), 1);
    EXPECT_EQ(removed.at(0).at(2).toInt(), 2);
    EXPECT_EQ(names(), (QStringList{"a.avi", "d.avi"}));
    // Removing a row leaves its output on disk, unlike clear, which deletes outputs.
    EXPECT_TRUE(QFile::exists(sandbox.file("b.tavo")));
}

TEST_F(FileModel, CollectOutputFilesCountsWhatExists)
{
    const QString a = makeFile("a.avi"), b = makeFile("b.avi"), c = makeFile("c.avi"), d = makeFile("d.avi");
    const QString bOut = sandbox.file("b.tavo"), cOut = sandbox.file("c.tavo"), dOut = sandbox.file("d.tavo");
    add({a, b, c, d}, false, {}, {"", bOut, cOut, dOut});
    makeFile("c.tavo");
    makeFile("d.tavo");  // a failed conversion leaves d.tavo.temp, and that is missing
    model.setFileConverted(c);
    model.setFileFailed(d);

    QFileInfoList files;
    // All four files are listed, but only those on disk are counted: the sources a and b and the
    // output c.tavo make 3, and d.tavo.temp is missing.
    EXPECT_EQ(model.collectOutputFiles(files), 3);
    ASSERT_EQ(files.size(), 4);
    // Without an output path the source itself is the file to transfer.
    EXPECT_EQ(files[0].filePath(), a);
    EXPECT_EQ(files[1].filePath(), b);  // still waiting: the source
    EXPECT_EQ(files[2].filePath(), cOut);
    EXPECT_EQ(files[3].filePath(), dOut + ".temp");
}

TEST_F(FileModel, ClearDeletesOutputsButNeverSources)
{
    const QString a = makeFile("a.avi"), b = makeFile("b.avi");
    const QString aOut = makeFile("work/a.tavo");
    // An output that names its own source must not take the source with it.
    add({a, b}, false, {{5, 0}, {5, 0}}, {aOut, b});
    model.setTransferMode(true);
    model.setBurnMode(true);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.clear();
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_FALSE(QFile::exists(aOut));
    EXPECT_TRUE(QFile::exists(a));
    EXPECT_TRUE(QFile::exists(b));
    // clear also returns both modes to off, so the next list starts in the estimate view.
    EXPECT_FALSE(model.transferMode());
    EXPECT_FALSE(model.burnMode());
}

TEST_F(FileModel, UpdateFilesStoresConversionEstimates)
{
    const QString a = makeFile("a.avi");
    add({a});
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // The second file isn't in the model. It must be passed over without an effect on the first
    // one, and without adding a row.
    model.updateFiles({QFileInfo(a), QFileInfo(sandbox.file("unknown.avi"))}, {{40, 5000000}, {1, 1}},
                      {sandbox.file("a.tavo"), ""}, false);
    int conversion = 0, transfer = 0, state = 0;
    model.fileTimes(0, conversion, transfer, state);
    EXPECT_EQ(conversion, 40);
    // An estimated size above 0 takes the place of the 1000 bytes the source reports.
    EXPECT_EQ(model.totalSize(), 5000000u);
    EXPECT_GE(changed.count(), 1);
    // Without output paths only a transfer update is taken.
    model.updateFiles({QFileInfo(a)}, {{7, 0}}, {}, false);
    model.fileTimes(0, conversion, transfer, state);
    // The call had no output paths and wasn't a transfer update, so the 40 stays and the 7 is
    // dropped.
    EXPECT_EQ(conversion, 40);
    model.updateFiles({QFileInfo(a)}, {{0, 0}}, {sandbox.file("a.tavo")}, false);
    // An estimated size of 0 means there is none, and the total goes back to the source's 1000
    // bytes.
    EXPECT_EQ(model.totalSize(), 1000u);
}

// One size in both forms formatSize can give: a single text, or number and unit apart.
struct FormatCase {
    int64_t bytes;
    const char *withUnit;
    const char *number;
    const char *unit;
};

class FormatSize : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatSize, SwitchesUnitAbove1024)
{
    // With true the text holds number and unit, and no place for the number is needed.
    EXPECT_EQ(FileInfoModel::formatSize(GetParam().bytes, true, nullptr), GetParam().withUnit);
    // With false the unit is returned and the number goes through the pointer. The starting text
    // makes a call that writes nothing show up.
    QString number = "untouched";
    EXPECT_EQ(FileInfoModel::formatSize(GetParam().bytes, false, &number), GetParam().unit);
    EXPECT_EQ(number, GetParam().number);
}

constexpr int64_t kMB = 1048576;
// The unit changes only above 1024: 1024 MB stays as it is, while 1025 MB is 1025 / 1024 = 1.0 GB.
// TB is the last unit, so 5000 TB isn't turned into anything larger. Sizes below 1 MB don't get a
// smaller unit, as 0 shows.
INSTANTIATE_TEST_SUITE_P(Bounds, FormatSize,
                         ::testing::Values(FormatCase{0, "0.0 MB", "0.0", "MB"},
                                           FormatCase{1024 * kMB, "1024.0 MB", "1024.0", "MB"},
                                           FormatCase{1025 * kMB, "1.0 GB", "1.0", "GB"},
                                           FormatCase{700 * kMB, "700.0 MB", "700.0", "MB"},
                                           FormatCase{1024LL * 1024 * 1024 * kMB, "1024.0 TB", "1024.0", "TB"},
                                           FormatCase{5000LL * 1024 * 1024 * kMB, "5000.0 TB", "5000.0", "TB"}));
