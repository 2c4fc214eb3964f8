#pragma once
// Plain records the controller shares with the dialog.

#include "foundation/MediaRecords.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QtGlobal>

enum ControllerState : int {
    StateFresh = 0,
    StateStopped = 1,
    StateTranscoding = 2,
    StateCopying = 3,
    StateBurning = 4,
    StateFinished = 128,
};

// Profiles as the wizard and the engine know them; the device library stores its own codes.
enum WizardProfile : int { ProfileNone = 0, ProfileHD1080 = 1, ProfileHomeTheater = 3, ProfilePrimeHD = 4 };

int storedProfileToWizard(int stored);
int wizardProfileToStored(int wizard);
// The profile's tag in the usage pings; null for none.
const char *profileTag(int profile);

// How the files reach the device: the dialog's choice, the worker's job and the start settings'
// drive type (which may also be none).
enum TransferMethod : int { NoTransferMethod = -1, BurnDisc = 0, CopyToUsb = 1, SaveToFolder = 2 };

// The last method as the device library stores it.
enum StoredMethod : int { StoredNoMethod = 0, StoredDiscBurner = 1, StoredUsbOrFolder = 2 };

// The method a stored one starts the dialog with: a disc burner, else the USB drive, else none.
int storedMethodToTransfer(int stored);

// Special device ids: ids from 10000 are looked up in the device library, 1000 burns only.
constexpr uint32_t kBurnOnlyDeviceId = 1000;
constexpr uint32_t kFirstLibraryDeviceId = 10000;

struct CurrentDevice {
    int deviceId = 0;
    int profile = 0;
    int lastUsedMethod = StoredNoMethod;  // a StoredMethod
    int deviceType = 0;                   // 0 DVD, 1 Blu-ray, 2 TV, 3 PlayStation 3, else mobile phone
    QByteArray lastUsedDriveName;
    QByteArray name;
    int dataRate = 0;
};

struct AnalysisResults {
    QList<TransferEstimate> estimates;
    QStringList outputNames;
    QStringList copiedFiles;
    QList<int> resultCodes;
    QList<int> downloadResults;
    QList<SourceMediaList> sources;
};

// One destination: a burner drive, a USB drive or the folder.
struct USBDriveData {
    enum State { Usable = 3, Unusable = 4, NotReady = 5 };
    enum FileSystem { FAT = 1, FAT32 = 2, NTFS = 4, CDFS = 8 };

    USBDriveData() = default;
    USBDriveData(const QString &path, quint64 freeBytes, int dataRate, int state, quint64 totalBytes,
                 const QString &displayName, int fileSystems)
        : path(path), freeBytes(freeBytes), dataRate(dataRate), state(state), fileSystems(fileSystems),
          totalBytes(totalBytes), displayName(displayName)
    {
    }

    QString path;
    quint64 freeBytes = 0;
    int dataRate = 0;
    int state = NotReady;
    int fileSystems = 0;
    quint64 totalBytes = 0;
    QString displayName;
    // A rewritable disc that holds data: usable once erased, which the user must agree to first.
    bool holdsData = false;
    bool eraseAgreed = false;
};

struct WizardStartSettings {
    int profile = 0;
    int skipDeviceTypePage = 0;
    int driveType = NoTransferMethod;  // a TransferMethod
    int burnOnly = 0;
    QString driveLetter;
    int requiredFileSystems = 63;
    QString deviceKind;
};

Q_DECLARE_METATYPE(USBDriveData)
