#pragma once

#include "burning/ITavoMediaBurnerCallback.h"
#include "burning/TavoMediaBurner.h"
#include "engine/ControllerRecords.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <atomic>
#include <map>
#include <mutex>

class FerrioController;

// The controller's disc side: lists the burner drives for the dialog and burns files to one of
// them on the worker, telling each file's fate through the controller's signals.
class DiscBurn {
public:
    DiscBurn(FerrioController &controller, const std::atomic<bool> &transferCanceled);

    // Picks the first CD or DVD writer; the burner reports its progress to callback and holds one
    // reference on it while it lives.
    void setUp(ITavoMediaBurnerCallback *callback);

    // The writer drives with their discs, as the dialog offers them; the rate last measured on
    // lastUsedDrive stands for it when its disc gives none.
    bool GetBurnerDrives(QList<USBDriveData> &drives, const QString &lastUsedDrive, int lastUsedRate);
    // Burns the files to the burner drive listed under driveKey, on the worker; the measured rate
    // in bytes per second, and written set only when every file the burn took reached the disc.
    // A source that is gone or no file fails alone; failure gets the first one's message.
    int writeVideoFileToBurner(const QStringList &files, const QString &driveKey, bool &written,
                               QString *failure = nullptr);
    // Whether the next burn may erase the rewritable disc it burns.
    void allowErase(bool agreed) { eraseAgreed_ = agreed; }
    void cancel() { burner_.Cancel(); }

private:
    FerrioController &controller_;
    const std::atomic<bool> &transferCanceled_;
    TavoMediaBurner burner_;
    TavoMediaBurner driveLister_;  // listings never touch the drive of a burn under way
    std::mutex lock_;
    std::map<QString, Drive> burnerDrives_;  // under lock_
    QString burningDrive_;                   // under lock_
    std::atomic<bool> eraseAgreed_{false};  // the run may erase the rewritable disc it burns
};
