/*
 * Turns requests about a Drive into storage library calls and maps the library's results to burner
 * codes. Enumeration hands each accepted writer device to a DrivePrivateData holder, and later
 * queries reach the device through that holder; a Drive without one gives BurnerNoDrive or false.
 * Disc queries made of several calls hold the drive with a QueryScope. Burns run on the one
 * CBurnThread owned here: StartBurn installs a job and may return while it is still running, after
 * which BurnStatus and Cancel work on that same thread.
 */
#include "burning/VaziziDuvodiAPI.h"

#include "burning/BurnThread.h"
#include "burning/DiscNames.h"
#include "burning/StorageAccess.h"
#include "burning/StorageCallbacks.h"
#include "burning/StorageText.h"
#include "foundation/TavoSettings.h"
#include "foundation/UnicodeConversion.h"

#include <algorithm>
#include <filesystem>

namespace {

// Gives null for a Drive without private data, so callers test the pointer before they go to the
// library. The device stays with the Drive's holder; nothing here closes it.
const AS_StorageDevice *deviceOf(const Drive &drive)
{
    return drive.privateData() ? &drive.privateData()->device() : nullptr;
}

// The image-file drives of the setting go to the library before every listing; a setting it
// can't read leaves the library's table as it was.
void loadImageDrives()
{
    std::string spec;
    if (!TavoSettings::getStringA("Storage", "ImageDrives", spec))
        spec.clear();
    // The length counts the terminating zero, so a setting of 10 bytes is passed as 11. A setting
    // that isn't there is still passed on, as empty text, rather than skipping the call.
    const AS_String text{AS_StringUtf8, static_cast<int32_t>(spec.size() + 1), spec.c_str()};
    const int32_t result = AS_SetImageDrives(&text);
    if (result != AS_Ok)
        burnLog("Error: the setting ImageDrives is not valid: " + ASErrorText(result));
}

// Keeps a drive held over a run of queries: one grab of an optical drive instead of one per
// query, released (and its tray unlocked) at the end of the scope.
class QueryScope {
public:
    // A refused lock is not an error: the queries go on without it, and held_ stays false so that
    // the destructor doesn't release a lock this scope never got. Callers check the device for
    // null first.
    explicit QueryScope(const AS_StorageDevice *device)
        : device_(device), held_(AS_StorageDevice_TrayControl(device, AS_TrayLock) == AS_Ok)
    {
    }
    ~QueryScope()
    {
        if (held_)
            AS_StorageDevice_TrayControl(device_, AS_TrayUnlock);
    }
    // A copy would unlock the tray a second time, possibly while the other scope still relies on
    // the lock.
    QueryScope(const QueryScope &) = delete;
    QueryScope &operator=(const QueryScope &) = delete;

private:
    const AS_StorageDevice *device_;
    bool held_;
};

// Converts bytes to 2048-byte blocks: 4097 bytes are 3 blocks rounded up and 2 rounded down.
// Counts beyond 32 bits are held at UINT32_MAX instead of wrapping round to a small number.
uint32_t blocksOf(uint64_t bytes, bool roundUp)
{
    const uint64_t blocks = roundUp ? (bytes + 2047) / 2048 : bytes / 2048;
    return static_cast<uint32_t>(std::min<uint64_t>(blocks, UINT32_MAX));
}

}  // namespace

VaziziDuvodiAPI::VaziziDuvodiAPI() : burnThread_(std::make_unique<CBurnThread>(this)) {}

VaziziDuvodiAPI::~VaziziDuvodiAPI() = default;

// Tests bits, since one drive can handle several kinds. A drive with both the CD and the DVD bit
// passes DvdWriters and CdAndDvdWriters but not CdWriters, which wants drives without DVD. An
// unknown filter value lets no drive through.
bool VaziziDuvodiAPI::passesFilter(uint64_t kinds, int mediaFilter)
{
    const auto low = static_cast<uint32_t>(kinds);
    const bool cd = low & AS_KindCdRom, dvd = low & AS_KindDvdRom;
    switch (mediaFilter) {
    case CdAndDvdWriters: return cd || dvd;
    case CdWriters: return cd && !dvd;
    case DvdWriters: return dvd;
    default: return false;
    }
}

int VaziziDuvodiAPI::EnumerateDrives(std::vector<Drive> &drives, int mediaFilter)
{
    drives.clear();
    loadImageDrives();
    uint32_t count = 0;
    // A failed count is treated as zero devices, so the caller gets BurnerNoDrive rather than a
    // library code.
    if (AS_GetStorageDeviceCount(AS_ClassWriters, &count) != AS_Ok)
        count = 0;
    // The library's device indexes start at 1, so the last valid one equals count.
    for (uint32_t index = 1; index <= count; ++index) {
        ASDevice device(index);
        if (!device.ok() || !device.isWriter())
            continue;
        uint64_t kinds = 0;
        uint32_t size = 0;
        // The result goes back into the device object so that the ok() test below covers this
        // query as well as the opening.
        device.setLastResult(AS_StorageDevice_GetDeviceProperty(&device.device(), AS_DeviceMediaKinds, 8, &kinds,
                                                                &size, 0, nullptr, 0));
        if (!device.ok() || !passesFilter(kinds, mediaFilter))
            continue;
        const std::u16string description = readDeviceText(device.device(), AS_DeviceDescription, 1024);
        const std::u16string path = readDeviceText(device.device(), AS_DeviceDrivePath, 512);
        burnLog(u"Device Description: " + description);
        burnLog(u"Device DrivePath: " + path);
        // A drive without a path is left out of the list, though its description has been logged
        // by then.
        if (path.empty())
            continue;
        // The id is the library's own id of the device, not a letter taken from the path.
        const int id = static_cast<int>(device.device().words[0]);
        uint32_t deviceKind = 0;
        const bool imageFile = AS_StorageDevice_GetDeviceProperty(&device.device(), AS_DeviceKind, 4, &deviceKind,
                                                                  &size, 0, nullptr, 0) == AS_Ok &&
                               deviceKind == 1;
        // The device is detached only once the drive has passed every test. The skips above leave
        // it with the local ASDevice; from here on the holder carries it into the list.
        auto *holder = new DrivePrivateData(device.detach());
        drives.emplace_back(id, path, description, holder);
        drives.back().setImageFile(imageFile);
    }
    return drives.empty() ? BurnerNoDrive : BurnerOk;
}

int VaziziDuvodiAPI::GetDiscInfo(DiscInfo &info, const Drive &drive)
{
    // Reset first, so every early return leaves a default DiscInfo and never the values of an
    // earlier disc.
    info = DiscInfo();
    const AS_StorageDevice *device = deviceOf(drive);
    if (!device)
        return BurnerNoDrive;
    // Taken before the first query, so the state and the media properties below are read under one
    // hold on the drive.
    const QueryScope scope(device);
    int32_t state = 0;
    if (AS_StorageDevice_GetState(device, &state) != AS_Ok)
        return BurnerNoDrive;
    // A disc that is still spinning up counts as no disc, so a caller may get BurnerNoDisc now and
    // succeed a little later.
    if (state == AS_StateNotReady || state == AS_StateBecomingReady)
        return BurnerNoDisc;
    uint32_t size = 0, bits = 0, protection = 0, tracks = 0, layers = 0;
    // When the state bits can't be read they become 0, and the disc is reported as neither
    // erasable nor writable.
    if (AS_StorageDevice_GetMediaProperty(device, AS_MediaState, 4, &bits, &size, 0, nullptr, 0) != AS_Ok)
        bits = 0;
    AS_StorageDevice_GetMediaProperty(device, AS_MediaCopyProtection, 4, &protection, &size, 0, nullptr, 0);
    if (AS_StorageDevice_GetMediaProperty(device, AS_MediaTrackCount, 4, &tracks, &size, 0, nullptr, 0) != AS_Ok)
        tracks = 0;
    if (AS_StorageDevice_GetMediaProperty(device, AS_MediaLayerCount, 4, &layers, &size, 0, nullptr, 0) == AS_Ok &&
        layers != 0) {
        burnLog("Layers: " + std::to_string(layers));
        // One 32-bit value per layer: a disc with 2 layers needs 8 bytes in each array, which is
        // the size passed as 4 * layers. The layer count was checked for zero above, so data()
        // points to real storage.
        std::vector<uint32_t> capacity(layers), start(layers);
        int32_t result = AS_StorageDevice_GetMediaProperty(device, AS_MediaLayerCapacity, 4 * layers,
                                                           capacity.data(), &size, -1, nullptr, 0);
        if (result == AS_Ok)
            result = AS_StorageDevice_GetMediaProperty(device, AS_MediaLayerStart, 4 * layers, start.data(), &size,
                                                       -1, nullptr, 0);
        // Once a layer count is known, failing to read the layer details fails the whole call, and
        // info keeps its defaults.
        if (result != AS_Ok)
            return mapStorageResult(ASPrintError(device, result));
        for (uint32_t layer = 0; layer < layers; ++layer) {
            burnLog("Layer #" + std::to_string(layer) + " Capacity: " + std::to_string(capacity[layer]));
            burnLog("Layer #" + std::to_string(layer) + " Start: " + std::to_string(start[layer]));
        }
    }
    // Used and free space come from what the disc holds, for every kind of disc: a rewritable
    // disc with data on it must never look blank.
    uint64_t used = 0, free = 0;
    if (AS_StorageDevice_GetMediaProperty(device, AS_MediaBytesUsed, 8, &used, &size, 0, nullptr, 0) != AS_Ok)
        used = 0;
    if (AS_StorageDevice_GetMediaProperty(device, AS_MediaBytesFree, 8, &free, &size, 0, nullptr, 0) != AS_Ok)
        free = 0;
    // Used space is rounded up and free space down, so neither errs in the disc's favour: 1 used
    // byte takes a whole block, and 2047 free bytes give none.
    info = DiscInfo((bits & AS_MediaErasable) != 0, static_cast<int>(tracks), blocksOf(used, true),
                    blocksOf(free, false), (bits & AS_MediaWritable) != 0);
    return BurnerOk;
}

// A full disc is an error code here, not success with 0 bytes, so callers can't take BurnerOk to
// mean merely that a disc was found.
int VaziziDuvodiAPI::GetFreeSpace(uint64_t &bytes, const Drive &drive)
{
    bytes = 0;
    DiscInfo info;
    const int result = GetDiscInfo(info, drive);
    if (result != BurnerOk)
        return result;
    bytes = info.freeBytes();
    return info.freeBlocks() == 0 ? BurnerNoFreeBlock : BurnerOk;
}

int VaziziDuvodiAPI::GetCapacity(uint64_t &bytes, const Drive &drive)
{
    bytes = 0;
    DiscInfo info;
    const int result = GetDiscInfo(info, drive);
    if (result != BurnerOk)
        return result;
    bytes = info.capacityBytes();
    return bytes == 0 ? BurnerNoFreeBlock : BurnerOk;
}

int VaziziDuvodiAPI::GetMaxWriteSpeed(const Drive &drive, int &speed)
{
    speed = 1;
    const AS_StorageDevice *device = deviceOf(drive);
    if (!device)
        return BurnerNoDrive;
    const QueryScope scope(device);
    uint32_t speeds[128] = {};
    uint32_t size = 0;
    const int32_t result =
        AS_StorageDevice_GetMediaProperty(device, AS_MediaWriteSpeeds, sizeof speeds, speeds, &size, 0, nullptr, 0);
    if (result != AS_Ok)
        return mapStorageResult(ASPrintError(device, result));
    std::string line = "Write rate list 100th's: ";
    for (uint32_t entry : speeds) {
        if (entry == 0)
            break;
        line += std::to_string(entry) + " ";
    }
    burnLog(line);
    // The list is in hundredths and its first entry decides: 1600 gives 16, and the integer
    // division drops a fraction, so 240 gives 2.
    speed = static_cast<int>(speeds[0] / 100);
    return BurnerOk;
}

int VaziziDuvodiAPI::GetVolumeInfo(const Drive &drive, std::u16string &name, uint32_t &fileSystems)
{
    name.clear();
    fileSystems = 0;
    const AS_StorageDevice *device = deviceOf(drive);
    if (!device)
        return BurnerNoDrive;
    const QueryScope scope(device);
    // Straight to the library: the burn's shared device list is left alone.
    AS_Volume volume = 0;
    int32_t result = AS_StorageDevice_OpenVolume(device, &fileSystems, nullptr, nullptr, nullptr, &volume);
    if (result != AS_Ok)
        return mapStorageResult(result);
    // Mounting is needed only to read the name. With no file system, or when the mount fails, the
    // name stays empty and the call still succeeds, with fileSystems as the library reported it.
    if (fileSystems != 0 && AS_Volume_Mount(volume, AS_AccessReadOnly, nullptr, nullptr, nullptr) == AS_Ok) {
        char text[256] = {};
        uint32_t size = 0;
        // The library is offered one byte less than the buffer holds, so the zeroed last byte
        // always ends the text.
        if (AS_Volume_GetProperty(volume, AS_VolumeName, sizeof text - 1, text, &size) == AS_Ok)
            name = tvds::toWide(std::string(text));
    }
    // Reached after every successful open, mounted or not; a return placed between the open and
    // this line would leak the volume.
    AS_Volume_Close(volume);
    return BurnerOk;
}

// Compares whole values, unlike passesFilter, because this is the kind of the disc and not the set
// of kinds a drive handles. A missing drive or a failed query also gives false, and FileTooLarge
// then sets no limit.
bool VaziziDuvodiAPI::IsCdMedia(const Drive &drive)
{
    const AS_StorageDevice *device = deviceOf(drive);
    uint64_t kind = 0;
    uint32_t size = 0;
    return device && AS_StorageDevice_GetMediaProperty(device, AS_MediaKind, 8, &kind, &size, 0, nullptr, 0) == AS_Ok &&
           (kind == AS_KindCdRom || kind == AS_KindCdR || kind == AS_KindCdRw);
}

std::u16string VaziziDuvodiAPI::FileTooLarge(const Drive &drive, const std::vector<std::u16string> &paths)
{
    if (!IsCdMedia(drive))
        return {};
    for (const std::u16string &path : paths) {
        std::error_code error;
        const uint64_t size = std::filesystem::file_size(std::filesystem::path(tvds::toUtf8(path)), error);
        // A file whose size can't be read is passed over here, so an empty answer doesn't prove
        // that every path exists. A file of exactly the limit is already too large.
        if (!error && size >= discnames::kIsoFileLimit)
            return path;
    }
    return {};
}

int VaziziDuvodiAPI::StartBurn(const Drive &drive, const std::vector<std::u16string> &files,
                               const std::u16string &label, bool eraseAllowed)
{
    CBurnThread *thread = burnThread_.get();
    // The thread object is reused, so an earlier burn must have ended before its job is replaced.
    // A call made during a burn therefore blocks until that burn is over.
    thread->Wait();
    thread->installJob(drive, files, label, eraseAllowed);
    if (!thread->Start()) {
        // The failure is recorded on the thread and BurnerOk is returned all the same; callers
        // learn how a burn went from BurnStatus, not from this return value.
        thread->failToStart();
        return BurnerOk;
    }
    // Returns once the burn reports its size, or once it has ended without doing so; the lock
    // is never held while sleeping.
    while (thread->progress().total == 0 && !thread->WaitFor(20)) { }
    return BurnerOk;
}

int VaziziDuvodiAPI::TrayCommand(const Drive &drive, int command)
{
    const AS_StorageDevice *device = deviceOf(drive);
    if (!device)
        return BurnerNoDrive;
    return mapStorageResult(ASPrintError(device, AS_StorageDevice_TrayControl(device, command)));
}

int VaziziDuvodiAPI::Erase(const Drive &drive)
{
    const AS_StorageDevice *device = deviceOf(drive);
    if (!device)
        return BurnerNoDrive;
    return mapStorageResult(ASPrintError(device, ASEraseDisc(*device)));
}

// The answer and the result are separate: a drive that replies but isn't ready gives false with
// BurnerOk, while a failed query gives false with its mapped code.
bool VaziziDuvodiAPI::IsDeviceReady(const Drive &drive, int &result)
{
    const AS_StorageDevice *device = deviceOf(drive);
    if (!device) {
        result = 2;
        return false;
    }
    int32_t state = 0;
    result = mapStorageResult(AS_StorageDevice_GetState(device, &state));
    return result == BurnerOk && state == AS_StateReady;
}

bool VaziziDuvodiAPI::IsMediaWritable(const Drive &drive, int &result)
{
    const AS_StorageDevice *device = deviceOf(drive);
    if (!device) {
        result = 2;
        return false;
    }
    uint32_t bits = 0, size = 0;
    result = mapStorageResult(AS_StorageDevice_GetMediaProperty(device, AS_MediaState, 4, &bits, &size, 0, nullptr, 0));
    return result == BurnerOk && (bits & AS_MediaWritable);
}

int VaziziDuvodiAPI::Query(std::u16string &text)
{
    text.clear();
    return BurnerQueryUnavailable;
}

int VaziziDuvodiAPI::Cancel()
{
    burnThread_->cancel();
    return BurnerOk;
}

int VaziziDuvodiAPI::BurnStatus(uint64_t *done, uint64_t *total)
{
    // One snapshot supplies done, total and status, so the two counts belong to the same moment.
    const BurnProgress progress = burnThread_->progress();
    if (done)
        *done = progress.done;
    if (total)
        *total = progress.total;
    // Tested before the thread's end, so a cancelled burn is reported as such even while the
    // thread is still winding up.
    if (progress.status == AS_UserCancelled)
        return BurnerCancelled;
    const int result = burnThread_->hasEnded() ? burnThread_->result() : CBurnThread::kResultPending;
    if (result == CBurnThread::kResultPending)
        return BurnerOk;
    // BurnerOk already means still going, so a burn that ended well has to be turned into
    // BurnerFinished.
    return result == BurnerOk ? BurnerFinished : result;
}
