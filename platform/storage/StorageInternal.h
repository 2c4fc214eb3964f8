#pragma once
// What the device and volume halves of the storage library share: the device table and the
// libburn drive of a device.

#include "platform/storage/AS_Storage.h"
#include "platform/storage/SenseText.h"

#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace burn {
struct burn_drive;
struct burn_drive_info;
}  // namespace burn

namespace asstorage {

constexpr uint32_t kHandleMagic = 0x41535444;  // marks a handle this library filled
constexpr uint32_t kBlockSize = 2048;

// One drive of the table: an optical drive found by libburn, or an image file that stands in
// for one with an emulated media kind and capacity.
struct Device {
    uint32_t id = 0;
    bool image = false;
    std::string address;  // libburn address: "stdio:<file>" or the device file
    std::string path;     // drive path reported to callers
    std::u16string description;
    uint32_t writerKinds = 0;  // media kinds the drive handles
    // image drives
    uint32_t kind = 0;
    uint32_t capacityBlocks = 0;
    uint32_t speed = 0;  // multiple of the kind's base speed; 0 keeps no pace
    bool listed = true;

    std::mutex mutex;  // guards what follows
    int openCount = 0;
    bool exclusive = false;
    std::u16string owner;
    bool busy = false;                  // a write or an erase runs
    // libburn locks a grabbed drive's tray, so a drive is held only while an operation on it
    // runs (and while the caller locked its tray); optical drives are grabbed while held.
    int holds = 0;
    int trayLocks = 0;
    bool trayOpen = false;  // image drives: an open tray holds no disc
    // Set for the next jobs until the last handle closes: test writes (libburn's simulation), the
    // record mode (AS_RecordMode, 0 libburn's choice) and an optical drive's speeds in kB per
    // second (0 the drive's fastest).
    bool testWrite = false;
    int32_t recordMode = 0;
    uint32_t readKbps = 0;
    uint32_t writeKbps = 0;
    burn::burn_drive_info *grabbed = nullptr;
};

// What a disc holds, measured from the disc itself.
struct MediaState {
    int32_t deviceState = AS_StateNotReady;
    uint32_t kind = 0;
    uint64_t usedBytes = 0;
    uint64_t capacityBytes = 0;
    bool blank = false;
    bool rewritable = false;
    bool appendable = false;  // holds a session and takes another
};

std::shared_ptr<Device> findDevice(const AS_StorageDevice *handle);
// The facts of DeviceFacts.cpp; AS_NotFound for a property that isn't one of them.
int32_t deviceFact(Device &device, int32_t id, uint32_t bufferSize, void *buffer, uint32_t *size,
                   const void *qualifier, uint32_t qualifierSize);
// An optical drive's write speeds for the disc of this kind, in hundredths of the kind's 1x, and
// its current read speed in kB per second.
int32_t driveWriteSpeeds(Device &device, uint32_t kind, uint32_t *speeds, size_t count);
int32_t driveReadSpeed(Device &device, uint32_t &kbps);
// The drives the library lists now, as AS_GetStorageDeviceCount and AS_OpenStorageDevice see them.
std::vector<std::shared_ptr<Device>> currentDevices();
MediaState readMedia(Device &device);
// Whether an image drive's disc, which holds data, takes another session (IsoAppend.cpp).
bool imageAppendable(Device &device, const MediaState &media);
bool isRewritable(uint32_t kind);
bool isCdKind(uint32_t kind);
// Base speed of the kind in 1000 bytes per second (1x).
uint32_t baseSpeed(uint32_t kind);

// The libburn drive for a job on the device: the held drive of an optical drive, a fresh grab of
// an image file (so libburn sees the file as it is now), or of file instead of the image when
// given. Release with releaseDrive.
burn::burn_drive *acquireDrive(Device &device, burn::burn_drive_info **grabbed, const std::string &file = {});
void releaseDrive(Device &device, burn::burn_drive_info *grabbed);

// Held drives: call with the device's mutex held. holdDrive grabs an optical drive on the first
// hold (load closes its tray), false when it can't; dropDrive releases it on the last (eject
// opens the tray).
bool holdDrive(Device &device, bool load = false);
void dropDrive(Device &device, bool eject = false);
// How many drives are held now, image drives included.
uint32_t heldDriveCount();
std::mutex &grabLock();  // libburn's scan and grab are not meant to run concurrently

// A hold for one scope; locks the device's mutex only to take and to drop.
class DriveHold {
public:
    explicit DriveHold(Device &device);
    ~DriveHold();
    DriveHold(const DriveHold &) = delete;
    DriveHold &operator=(const DriveHold &) = delete;
    bool ok() const { return ok_; }

private:
    Device &device_;
    bool ok_;
};

// Drains libburn's messages after a job on the device and keeps the sense codes of the last
// failed command among them as the device's (SenseData.cpp); true when there was one. osError
// gets the system's error number of the last message that had one (an image file's write).
bool noteDriveMessages(const Device &device, int *osError = nullptr);
bool lastDriveSense(uint32_t id, SenseCode &sense);

// Media settings of MediaSettings.cpp, with the device's mutex held (mediaSetting takes it).
// setMediaSetting and mediaSetting answer AS_NotFound for a property that isn't one of theirs.
int32_t setMediaSetting(Device &device, int32_t id, uint32_t size, const void *value);
int32_t mediaSetting(Device &device, uint32_t kind, int32_t id, uint32_t &value);
void applySpeeds(Device &device, burn::burn_drive *drive);  // on a drive just grabbed
void resetSettings(Device &device);
// The write speed an image drive keeps to, as a multiple of the kind's 1x.
uint32_t imageWriteMultiple(const Device &device, uint32_t kind);

// Tray commands of AS_StorageDevice_TrayControl.
int32_t trayControl(Device &device, int32_t command);

void ensureLibraries();
std::string toUtf8(const AS_String *text);
// A path's own bytes: a name that isn't UTF-8 comes escaped in UTF-16 text (platform/FileNameBytes.h).
std::string toNativePath(const AS_String *text);
std::u16string fromUtf8(const std::string &text);

// Copies a property value into the caller's buffer; the size needed is always reported.
inline int32_t putBytes(const void *data, uint32_t size, uint32_t bufferSize, void *buffer, uint32_t *outSize)
{
    if (outSize)
        *outSize = size;
    if (!buffer || bufferSize < size)
        return AS_BufferOverflow;
    std::memcpy(buffer, data, size);
    return AS_Ok;
}

template <typename T> int32_t putValue(T value, uint32_t bufferSize, void *buffer, uint32_t *outSize)
{
    return putBytes(&value, sizeof(T), bufferSize, buffer, outSize);
}

}  // namespace asstorage
