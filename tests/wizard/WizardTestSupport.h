#pragma once
// A controller double for the wizard window, and a watcher that answers the window's modal boxes.

#include "engine/FerrioServericeInterface.h"
#include "tests/support/TestSupport.h"
#include "tests/widgets/FakeSourceMedia.h"
#include "tests/widgets/QtPrinters.h"
#include "widgets/DriveComboBox.h"
#include "wizard/FerrioDlg.h"
#include "wizard/WizardResources.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMap>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace wizardtest {

// Handles events until done() holds or ms have passed; whether it holds.
inline bool waitFor(const std::function<bool()> &done, int ms = 20000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms)
        QTest::qWait(20);
    return done();
}

// Serves the dialog like the controller, records what it was asked and answers as told.
class FakeController : public FerrioServericeInterface {
public:
    struct Analysis {
        int code = 0;  // the engine's result for the file
        int conversionSeconds = 0;
        bool convert = false;  // gets an output name in the work folder
        int downloadResult = 0;
    };

    // What the system offers.
    QList<USBDriveData> burners;
    QList<USBDriveData> usbDrives;
    QString lastBrowsed = QStringLiteral("/");
    QString workFolder = QStringLiteral("/tmp");
    QMap<QString, Analysis> analysis;  // by file name; files not named analyse as copies with code 0
    QStringList queued;                // files that already have a conversion job
    bool analysisStarts = true;
    int transcodeJobs = 0;  // startTranscode's answer
    bool transferStarts = true;
    int busyWaits = 0;            // waitForWork answers false this often before true
    int resultsAfterCancel = -1;  // from 0: no results until a cancel, then this many files

    // What the dialog asked.
    QStringList log;
    QStringList analysed;
    int analysedProfile = -1;
    QStringList transcoded;
    QList<QFileInfo> transferred;
    USBDriveData transferDestination;
    int transferMethod = -1;
    QList<bool> transcodeStops;
    QStringList removed;

    bool GetBurnerDrives(QList<USBDriveData> &drives) override
    {
        log << QStringLiteral("GetBurnerDrives");
        drives = burners;
        return !drives.isEmpty();
    }
    bool GetUSBDrives(QList<USBDriveData> &drives) override
    {
        drives = usbDrives;
        return !drives.isEmpty();
    }
    bool setLastBrowsedDir(const QDir &dir) override
    {
        lastBrowsed = dir.absolutePath();
        return true;
    }
    bool getLastBrowsedDir(QString &dir) override
    {
        dir = lastBrowsed;
        return true;
    }
    void transcodeStopped(bool continueTranscoding) override { transcodeStops << continueTranscoding; }
    int startTranscode(const QStringList &files, int) override
    {
        transcoded = files;
        return transcodeJobs;
    }
    bool analyzeFiles(const QStringList &files, int profile) override
    {
        analysed = files;
        analysedProfile = profile;
        log << QStringLiteral("analyzeFiles");
        return analysisStarts && !files.isEmpty();
    }
    bool getAnalysisResults(QList<TransferEstimate> &estimates, QStringList &outputNames,
                            QList<SourceMediaList> &sources, QStringList &copiedFiles, QList<int> &resultCodes,
                            QList<int> &downloadResults) override
    {
        estimates.clear();
        outputNames.clear();
        sources.clear();
        copiedFiles.clear();
        resultCodes.clear();
        downloadResults.clear();
        if (resultsAfterCancel >= 0 && !canceled)
            return false;
        const QStringList done = resultsAfterCancel >= 0 ? analysed.mid(0, resultsAfterCancel) : analysed;
        for (const QString &path : done) {
            const QFileInfo file(path);
            const Analysis a = analysis.value(file.fileName());
            estimates << TransferEstimate{a.conversionSeconds, 0};
            outputNames << (a.convert ? workFolder + QLatin1Char('/') + file.completeBaseName() + ".tavo" : QString());
            SourceMediaList list;
            list << tvtl::RefCountedPtr_STLSafe<tvt::ISourceMedia>(
                new testmedia::FakeSource(file.absoluteFilePath(), static_cast<uint64_t>(file.size())));
            sources << list;
            if (!a.convert)
                copiedFiles << path;
            resultCodes << a.code;
            downloadResults << a.downloadResult;
        }
        return true;
    }
    void cancelAnalysis() override
    {
        canceled = true;
        log << QStringLiteral("cancelAnalysis");
    }
    bool canceled = false;
    bool transferFiles(const QList<QFileInfo> &files, const USBDriveData &destination, int method) override
    {
        log << QStringLiteral("transferFiles");
        transferred = files;
        transferDestination = destination;
        transferMethod = method;
        return transferStarts;
    }
    void cancelTransfer() override { log << QStringLiteral("cancelTransfer"); }
    bool waitForWork(int) override
    {
        const bool idle = busyWaits <= 0;
        --busyWaits;
        log << (idle ? QStringLiteral("idle") : QStringLiteral("busy"));
        return idle;
    }
    int removeJobs(const QStringList &files, int) override
    {
        removed << files;
        return static_cast<int>(files.size());
    }
    bool getJobSources(const QString &file, SourceMediaList &sources) override
    {
        if (!queued.contains(file))
            return false;
        sources.clear();
        sources << tvtl::RefCountedPtr_STLSafe<tvt::ISourceMedia>(new testmedia::FakeSource(file, 1));
        return true;
    }
};

// Answers every modal box shown while it lives: message boxes with the next queued answer (else
// their default button), other dialogs are closed. What was shown is kept in order.
class ModalWatcher {
public:
    struct Shown {
        QString kind;  // the class, "QMessageBox", "ErrorDialog", ...
        QString title;
        QString text;
        QString informativeText;
        QStringList buttons;
    };

    explicit ModalWatcher(QList<QMessageBox::StandardButton> answers = {}) : answers_(std::move(answers))
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start();
    }

    const QList<Shown> &shown() const { return shown_; }
    QStringList texts() const
    {
        QStringList list;
        for (const Shown &s : shown_)
            list << s.text;
        return list;
    }
    // Runs for each dialog that is not a message box; unless it answers true (it closed the dialog
    // itself) the dialog is rejected afterwards.
    std::function<bool(QDialog *)> onDialog;

private:
    void poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        auto *dialog = qobject_cast<QDialog *>(modal);
        if (!dialog || !dialog->isVisible() || dialog == handled_)
            return;
        if (QString::fromLatin1(dialog->metaObject()->className()) == QLatin1String("tvqs::ProgressDialog"))
            return;
        handled_ = dialog;
        Shown s;
        s.kind = QString::fromLatin1(dialog->metaObject()->className());
        s.title = dialog->windowTitle();
        if (auto *box = qobject_cast<QMessageBox *>(dialog)) {
            s.text = box->text();
            s.informativeText = box->informativeText();
            for (QAbstractButton *button : box->buttons())
                s.buttons << button->text().remove(QLatin1Char('&'));
            shown_ << s;
            QAbstractButton *answer = box->defaultButton();
            if (!answers_.isEmpty())
                answer = box->button(answers_.takeFirst());
            if (answer)
                answer->click();
            else
                box->reject();
            return;
        }
        shown_ << s;
        if (onDialog && onDialog(dialog))
            return;
        dialog->reject();
    }

    QList<QMessageBox::StandardButton> answers_;
    QList<Shown> shown_;
    QTimer timer_;
    QPointer<QDialog> handled_;
};

// A wizard window on a fake controller, with files made in a scratch folder.
class WizardFixture : public ::testing::Test {
protected:
    WizardFixture()
    {
        initWizardResources();
        controller.workFolder = sandbox.file(QStringLiteral("work"));
        QDir().mkpath(controller.workFolder);
        dialog = std::make_unique<FerrioDlg>(&controller);
    }

    template <class T = QWidget> T *widget(const char *name) const
    {
        T *w = dialog->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QString text(const char *name) const
    {
        if (auto *label = dialog->findChild<QLabel *>(QString::fromLatin1(name)))
            return label->text();
        return widget<QAbstractButton>(name)->text();
    }
    bool shown(const char *name) const { return !widget(name)->isHidden(); }

    QFileInfo makeFile(const QString &name, qint64 size = 1000) const
    {
        const QString path = sandbox.file(name);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.resize(size);
        return QFileInfo(path);
    }

    void start(const WizardStartSettings &settings = defaultSettings()) { dialog->applyStartSettings(settings); }
    static WizardStartSettings defaultSettings()
    {
        WizardStartSettings s;
        s.profile = ProfileHomeTheater;
        s.driveType = -1;
        s.deviceKind = QStringLiteral("DVD Player");
        return s;
    }
    // Welcome, device type, method, file list.
    void goToFileList(const WizardStartSettings &settings = defaultSettings())
    {
        start(settings);
        while (dialog->page() < FerrioDlg::FileListPage)
            dialog->nextPage();
    }
    // Picks the destination box's item as the user would.
    void chooseItem(int index) { widget<DriveComboBox>("driveComboBox")->collapse(index); }

    testsupport::Sandbox sandbox;
    FakeController controller;
    std::unique_ptr<FerrioDlg> dialog;
};

}  // namespace wizardtest
