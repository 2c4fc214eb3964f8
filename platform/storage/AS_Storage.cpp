// Device table of the storage library: the optical drives libburn finds, plus the image files
// named by the caller, each under a small id that handles carry.

#include "platform/storage/StorageInternal.h"

#include "platform/FileNameBytes.h"

#include "platform/Utf8Encode.h"
#include "platform/storage/IsoMaster.h"

#include <libburn/libburn.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace burn;

namespace asstorage {
namespace {

// Guards table, order, nextId and opticalScanned below. Lock order is this mutex first, then a
// Device's own mutex, then grabLock(). Code that holds a device mutex must release it before
// coming here, as AS_StorageDevice_Close does, or two threads can wait on each other.
std::mutex tableMutex;
std::map<uint32_t, std::shared_ptr<Device>> table;  // by id
// Holds ids, not devices, and may name drives that are unlisted at the moment. listedDevices skips
// those, and pruneTable removes an id together with its table entry.
std::vector<uint32_t> order;                        // listing order: optical drives, then images
// Starts at 1 so that 0 is never handed out first: findDevice rejects a handle whose id word is 0,
// which is what a cleared AS_StorageDevice holds. Optical and image drives draw from the same
// counter.
uint32_t nextId = 1;
bool opticalScanned = false;

struct KindName {
    const char *name;
    uint32_t kind;
};
// Serves two purposes: kindFromName reads the names out of an AS_SetImageDrives line, and
// knownKind uses the values as the list of kinds AS_MediaKind may be set to. A kind without a row
// here can be chosen in neither way.
constexpr KindName kKindNames[] = {
    {"CD-ROM", AS_KindCdRom},   {"CD-R", AS_KindCdR},         {"CD-RW", AS_KindCdRw},
    {"DVD-ROM", AS_KindDvdRom}, {"DVD-R", AS_KindDvdR},       {"DVD-RW", AS_KindDvdRw},
    {"DVD+R", AS_KindDvdPlusR}, {"DVD+RW", AS_KindDvdPlusRw}, {"DVD-RAM", AS_KindDvdRam},
    {"DVD+R9", AS_KindDvdPlusR9}, {"DVD-R9", AS_KindDvdR9},   {"BD-R", AS_KindBdR},
    {"BD-RE", AS_KindBdRe},     {"BD-ROM", AS_KindBdRom},     {"HDDVD-R", AS_KindHdDvdR},
    {"HDDVD-RW", AS_KindHdDvdRw},
};

using tavo::appendUtf8;

// The match is exact, case included. An unknown name gives 0, which AS_SetImageDrives then refuses
// just like a line with no kind at all.
uint32_t kindFromName(const std::string &name)
{
    for (const auto &k : kKindNames)
        if (name == k.name)
            return k.kind;
    return 0;
}

// Maps the MMC profile number that burn_disc_get_profile reports. Profiles that differ only in how
// the disc is recorded share a kind, so 0x13 and 0x14 both come out as DVD-RW. An unlisted profile
// gives 0, which isRewritable takes as not rewritable and baseSpeed treats like a DVD.
uint32_t kindFromProfile(int profile)
{
    switch (profile) {
    case 0x08: return AS_KindCdRom;
    case 0x09: return AS_KindCdR;
    case 0x0a: return AS_KindCdRw;
    case 0x10: return AS_KindDvdRom;
    case 0x11: return AS_KindDvdR;
    case 0x12: return AS_KindDvdRam;
    case 0x13:
    case 0x14: return AS_KindDvdRw;
    case 0x15:
    case 0x16: return AS_KindDvdR9;
    case 0x1a: return AS_KindDvdPlusRw;
    case 0x1b: return AS_KindDvdPlusR;
    case 0x2b: return AS_KindDvdPlusR9;
    case 0x40: return AS_KindBdRom;
    case 0x41:
    case 0x42: return AS_KindBdR;
    case 0x43: return AS_KindBdRe;
    default: return 0;
    }
}

// The usual capacity of a disc of the kind, in blocks.
uint32_t defaultBlocks(uint32_t kind)
{
    // CD kinds are compared by equality while the groups below are tested as bit masks. At 75
    // blocks a second 359844 blocks last about 4798 seconds, just short of the 80 minutes.
    if (isCdKind(kind))
        return 359844;  // 80 minutes
    if (kind & (AS_KindDvdPlusR9 | AS_KindDvdR9))
        return 4173824;
    if (kind & (AS_KindBdR | AS_KindBdRe | AS_KindBdRom))
        return 12219392;
    if (kind & (AS_KindHdDvdR | AS_KindHdDvdRw | AS_KindHdDvdRom))
        return 7340032;
    // Whatever matched no group above ends here: the single-layer DVD kinds and also a kind of 0.
    return 2295104;
}

// Takes the full 64 bits the caller passed, so a value with high bits set fails here instead of
// being cut down to a valid kind. Two kinds combined in one value match no row either.
bool knownKind(uint64_t kind)
{
    for (const auto &k : kKindNames)
        if (kind == k.kind)
            return true;
    return false;
}

// Kinds a drive handles: an emulated CD drive reads CDs, any other one also DVDs.
uint32_t imageWriterKinds(uint32_t kind)
{
    // For example, CD-R gives CD-ROM and CD-R, while DVD-R gives CD-ROM, DVD-ROM and DVD-R. The
    // kind itself is always part of the result, and that is what makes AS_DeviceFeatures report a
    // writer for a recordable kind.
    return isCdKind(kind) ? (AS_KindCdRom | kind) : (AS_KindCdRom | AS_KindDvdRom | kind);
}

// Lists the optical drives there now. A drive seen before keeps its id; one that is gone leaves
// the listing (and the table once nobody holds it open). Call with tableMutex held.
void scanOpticalDrives()
{
    burn_drive_info *infos = nullptr;
    unsigned int count = 0;
    {
        std::lock_guard grab(grabLock());
        int done = 0;
        // burn_drive_scan returns 0 while the scan is still running, so it is polled every 10 ms
        // until it reports success or failure. The grab lock is held throughout, so no drive is
        // grabbed through this library's lock in the middle of a scan.
        while ((done = burn_drive_scan(&infos, &count)) == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // A failed scan leaves before anything is unlisted, so the previous listing stays as it
        // was.
        if (done < 0)
            return;
    }
    // First mark all optical drives as gone, then relist the ones the scan found. Image drives are
    // left alone because AS_SetImageDrives alone decides about their listing.
    for (auto &[id, device] : table)
        if (!device->image)
            device->listed = false;
    for (unsigned int i = 0; i < count; ++i) {
        char adr[BURN_DRIVE_ADR_LEN] = {};
        if (burn_drive_d_get_adr(infos[i].drive, adr) <= 0)
            continue;
        std::shared_ptr<Device> device;
        // Drives are recognised by address, since their position in the scan result may change.
        // Unlisted entries are searched too, so a drive that went away and came back gets its old
        // id again as long as pruneTable has not removed it.
        for (auto &[id, existing] : table)
            if (!existing->image && existing->address == adr)
                device = existing;
        if (!device) {
            device = std::make_shared<Device>();
            device->id = nextId++;
            device->address = adr;
            device->path = adr;
            table[device->id] = device;
            // Optical drives come before the image drives in the listing.
            const auto firstImage = std::find_if(order.begin(), order.end(), [](uint32_t id) {
                const auto it = table.find(id);
                return it != table.end() && it->second->image;
            });
            // Without an image drive in the list firstImage is the end, so the drive is simply
            // appended. With the order {optical 1, image 2}, a new optical drive 3 gives {1, 3,
            // 2}: the indexes of the images move up, but their ids and open handles do not change.
            order.insert(firstImage, device->id);
        }
        // Known drives are refreshed as well as new ones, and other threads may be using those
        // through open handles, hence the device mutex.
        std::lock_guard deviceLock(device->mutex);
        device->listed = true;
        std::string description = std::string(infos[i].vendor) + " " + infos[i].product;
        device->description = fromUtf8(description);
        // Reading CDs is assumed of each optical drive; the rest follows libburn's capability
        // flags. There is one flag for writing DVDs, so it stands for the plus and minus,
        // write-once and rewritable kinds together.
        device->writerKinds = AS_KindCdRom;
        if (infos[i].read_dvdrom)
            device->writerKinds |= AS_KindDvdRom;
        if (infos[i].write_cdr)
            device->writerKinds |= AS_KindCdR;
        if (infos[i].write_cdrw)
            device->writerKinds |= AS_KindCdRw;
        if (infos[i].write_dvdr)
            device->writerKinds |= AS_KindDvdR | AS_KindDvdPlusR | AS_KindDvdRw | AS_KindDvdPlusRw;
        if (infos[i].write_dvdram)
            device->writerKinds |= AS_KindDvdRam;
    }
    // The text taken from infos was copied into the devices above, so the array can go now. A
    // Device keeps just the address, and acquireDrive later grabs the drive anew by it. Each drive
    // has to be forgotten before the array that points to it is freed.
    std::lock_guard grab(grabLock());
    for (unsigned int i = 0; i < count; ++i)
        burn_drive_info_forget(&infos[i], 1);
    burn_drive_info_free(infos);
}

// Call with tableMutex held. libburn scans only while it holds no drive, so a rescan waits for
// a listing that finds every drive free; a burn under way keeps the table as it is.
void ensureScanned(bool rescan = false)
{
    // The flag is set before the scan runs, so later calls without rescan reuse whatever the first
    // scan left in the table, even if it failed. AS_GetStorageDeviceCount asks for a rescan and
    // thereby picks up drives that were plugged in or removed.
    ensureLibraries();
    if (!opticalScanned || (rescan && heldDriveCount() == 0)) {
        opticalScanned = true;
        scanOpticalDrives();
    }
}

// Call with tableMutex held. The position in the result, counted from 1, is the index
// AS_OpenStorageDevice takes, so the count and the open must both go through this function to
// agree.
std::vector<std::shared_ptr<Device>> listedDevices()
{
    std::vector<std::shared_ptr<Device>> devices;
    for (uint32_t id : order) {
        auto it = table.find(id);
        if (it != table.end() && it->second->listed)
            devices.push_back(it->second);
    }
    return devices;
}

// Drops unlisted image drives nobody holds open. Call with tableMutex held.
void pruneTable()
{
    // An optical drive that the last scan did not find is dropped here in the same way as an
    // unlisted image drive. An id in order that has no table entry goes too.
    for (auto it = order.begin(); it != order.end();) {
        auto found = table.find(*it);
        bool drop = found == table.end();
        if (!drop && !found->second->listed) {
            // The lock lives only in this block. Erasing the entry below may destroy the Device
            // and its mutex with it, so the mutex must be free by then.
            std::lock_guard lock(found->second->mutex);
            drop = found->second->openCount == 0;
        }
        if (drop) {
            if (found != table.end())
                table.erase(found);
            it = order.erase(it);
        } else {
            ++it;
        }
    }
}

// An image file opened by its path: the listed drive of that path, else a drive of its own that
// no listing shows and that goes once closed.
std::shared_ptr<Device> imageDeviceFor(const AS_String *name, int32_t &result)
{
    std::string path = toUtf8(name);
    if (path.empty()) {
        result = AS_NotSupported;  // a drive that writes nowhere is not offered
        return nullptr;
    }
    // Drives are matched by the text of their path, so a relative name is made absolute first. The
    // path is not normalised beyond that: "/a/../b.iso" and "/b.iso" count as two drives.
    if (path[0] != '/') {
        char *cwd = ::getcwd(nullptr, 0);
        if (!cwd) {
            result = AS_InvalidParameter;
            return nullptr;
        }
        path = std::string(cwd) + "/" + path;
        std::free(cwd);
    }
    struct stat st {};
    // A path where nothing exists yet is accepted, because readMedia shows it as a blank disc. A
    // folder or a device node at the path is refused. These checks run before tableMutex is taken,
    // so a slow file system does not hold up the table.
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        result = AS_InvalidFile;
        return nullptr;
    }
    std::lock_guard lock(tableMutex);
    ensureScanned();
    // Unlisted drives match as well, so opening the same path twice gives one shared Device with
    // one set of settings, not two that write to the same file independently.
    for (auto &[id, existing] : table)
        if (existing->image && existing->path == path)
            return existing;
    // A new drive starts as a DVD-R with that kind's usual capacity until the caller sets
    // AS_MediaKind. Because it is unlisted, pruneTable removes it after the last handle is closed.
    auto device = std::make_shared<Device>();
    device->id = nextId++;
    device->image = true;
    device->listed = false;
    device->path = path;
    device->address = "stdio:" + path;
    device->kind = AS_KindDvdR;
    device->capacityBlocks = defaultBlocks(device->kind);
    device->writerKinds = imageWriterKinds(device->kind);
    device->description = fromUtf8("Image file drive " + path);
    table[device->id] = device;
    order.push_back(device->id);
    return device;
}

int32_t putText(const std::u16string &text, uint32_t bufferSize, void *buffer, uint32_t *outSize)
{
    // Cut to what fits, always terminated.
    if (!buffer || bufferSize < sizeof(char16_t))
        return AS_BufferOverflow;
    // bufferSize is in bytes, and one character is kept for the terminator. With 8 bytes, "ABCDE"
    // becomes "ABC" plus the zero and outSize is 8. outSize tells what was written, not what the
    // full text would need.
    const size_t fit = std::min<size_t>(text.size(), bufferSize / sizeof(char16_t) - 1);
    std::memcpy(buffer, text.data(), fit * sizeof(char16_t));
    static_cast<char16_t *>(buffer)[fit] = 0;
    if (outSize)
        *outSize = static_cast<uint32_t>((fit + 1) * sizeof(char16_t));
    return AS_Ok;
}

void report(AS_ProgressCallback callback, void *context, const AS_DeviceList *devices, const Device &device,
            uint32_t done, uint32_t total, int32_t status)
{
    if (!callback)
        return;
    AS_ProgressRecord record{};
    record.size = sizeof(AS_ProgressRecord);
    record.doneBlocks = done;
    record.totalBlocks = total;
    record.first = static_cast<int32_t>(device.id);
    record.second = status;
    record.third = AS_OperationErasing;
    // The product is formed in 64 bits: 50,000,000 blocks times 100 would not fit in 32. A total
    // of 0, as when libburn has no figure yet, counts as 0 percent.
    const int32_t percent = total ? static_cast<int32_t>(uint64_t(done) * 100 / total) : 0;
    callback(AS_EventProgress, percent, &record, devices, context);
}

// Erasing cuts the file to length 0 instead of deleting it; readMedia takes an empty file for a
// blank disc. The order of checks matters to callers: no disc gives AS_NoMedia before a write-once
// kind gives AS_MediaError.
int32_t eraseImage(Device &device, AS_ProgressCallback callback, void *context, const AS_DeviceList *devices)
{
    const MediaState media = readMedia(device);
    if (media.deviceState != AS_StateReady)
        return AS_NoMedia;
    if (!media.rewritable)
        return AS_MediaError;
    const auto blocks = static_cast<uint32_t>((media.usedBytes + kBlockSize - 1) / kBlockSize);
    report(callback, context, devices, device, 0, blocks, AS_Ok);
    // O_NOFOLLOW makes the open fail when the last part of the path is a symbolic link, so such a
    // path ends in AS_WriteError and the file it points to is not emptied.
    const int fd = ::open(device.path.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
    // A file that does not exist is already a blank disc, so there is nothing to do and the erase
    // counts as done, without a closing progress report.
    if (fd < 0)
        return errno == ENOENT ? AS_Ok : AS_WriteError;
    // fsync is part of the result: success is reported only after the shortened file has reached
    // the disk.
    const bool ok = ::ftruncate(fd, 0) == 0 && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok)
        return AS_WriteError;
    report(callback, context, devices, device, blocks, blocks, AS_Ok);
    return AS_Ok;
}

int32_t eraseOptical(Device &device, AS_ProgressCallback callback, void *context, const AS_DeviceList *devices)
{
    // Relies on the caller's hold: device.grabbed is set only while the drive is held, which
    // AS_StorageDevice_EraseMedia ensures with its DriveHold.
    burn_drive *drive = device.grabbed ? device.grabbed->drive : nullptr;
    if (!drive)
        return AS_InvalidHandle;
    if (!burn_disc_erasable(drive))
        return AS_MediaError;
    // The 1 asks for a fast blank, which does not overwrite the whole disc. The call only starts
    // the work, so the loop below polls ten times a second until the drive is idle, and only then
    // can burn_drive_wrote_well tell how it went.
    burn_disc_erase(drive, 1);
    burn_progress progress{};
    while (burn_drive_get_status(drive, &progress) != BURN_DRIVE_IDLE) {
        report(callback, context, devices, device, static_cast<uint32_t>(progress.sector),
               static_cast<uint32_t>(progress.sectors), AS_Ok);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (!burn_drive_wrote_well(drive))
        return noteDriveMessages(device) ? AS_DeviceSenseError : AS_DeviceError;
    // The last poll may have stopped short of the end, so one block of one is reported to bring
    // the callback to 100 percent.
    report(callback, context, devices, device, 1, 1, AS_Ok);
    return AS_Ok;
}

}  // namespace

std::u16string fromUtf8(const std::string &text)
{
    std::u16string out;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        uint32_t cp = 0;
        size_t n = 0;
        // The lead byte tells the length, and its low bits begin the code point. For E2 82 AC the
        // lead gives 2, then each following byte adds six bits: 0x82, then 0x20AC. A byte that
        // can't lead a sequence becomes one U+FFFD and the loop moves on by one.
        if (c < 0x80) {
            cp = c;
            n = 1;
        } else if ((c & 0xe0) == 0xc0) {
            cp = c & 0x1f;
            n = 2;
        } else if ((c & 0xf0) == 0xe0) {
            cp = c & 0x0f;
            n = 3;
        } else if ((c & 0xf8) == 0xf0) {
            cp = c & 0x07;
            n = 4;
        } else {
            cp = 0xfffd;
            n = 1;
        }
        if (n > 1) {
            // A sequence cut off by the end of the text becomes a single U+FFFD for all the bytes
            // left, which also keeps the inner loop from reading past the end.
            if (i + n > text.size()) {
                cp = 0xfffd;
                n = text.size() - i;
            } else {
                for (size_t k = 1; k < n; ++k)
                    cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3f);
            }
        }
        i += n;
        // Code points above the 16-bit range need a surrogate pair. For U+1F600 the remainder is
        // 0xF600, whose upper bits give 0xD83D and whose lower ten give 0xDE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xd800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xdc00 + (cp & 0x3ff)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

void ensureLibraries()
{
    // Threads that arrive while the first call is still running wait for it, so none of them can
    // start a scan before libburn is initialised and its messages are set up. ensureScanned calls
    // this before it touches libburn.
    static std::once_flag once;
    std::call_once(once, [] {
        initIsoLibrary();
        burn_initialize();
        // A failed SCSI command is told as a debug message: the queue keeps them for the sense
        // data (SenseData.cpp), which drains it after every job on a drive.
        burn_msgs_set_severities(const_cast<char *>("DEBUG"), const_cast<char *>("FAILURE"),
                                 const_cast<char *>("AS_Storage (libburn): "));
        // The process keeps its own signal handling.
        burn_set_signal_handling(nullptr, nullptr, 1);
    });
}

// Reading ends at size or at the first zero, whichever comes first, so both counted and terminated
// strings work. A null pointer, null data or a size of 0 or less gives an empty string, which
// imageDeviceFor refuses and AS_SetImageDrives takes as an empty list.
std::string toUtf8(const AS_String *text)
{
    std::string out;
    if (!text || !text->data || text->size <= 0)
        return out;
    if (text->type == AS_StringUtf16) {
        const auto *p = static_cast<const char16_t *>(text->data);
        for (int32_t i = 0; i < text->size && p[i]; ++i) {
            uint32_t cp = p[i];
            // A high surrogate is joined with the low one after it: 0xD83D 0xDE00 gives 0x10000 +
            // 0xF400 + 0x200, that is U+1F600. The test of i + 1 against size comes before p[i +
            // 1] is read. A surrogate without its partner becomes U+FFFD.
            if (cp >= 0xd800 && cp < 0xdc00 && i + 1 < text->size && p[i + 1] >= 0xdc00 && p[i + 1] < 0xe000) {
                cp = 0x10000 + ((cp - 0xd800) << 10) + (p[i + 1] - 0xdc00);
                ++i;
            } else if (cp >= 0xd800 && cp < 0xe000) {
                cp = 0xfffd;
            }
            appendUtf8(out, cp);
        }
    } else {
        const auto *p = static_cast<const char *>(text->data);
        for (int32_t i = 0; i < text->size && p[i]; ++i)
            out.push_back(p[i]);
    }
    return out;
}

// For UTF-16 names the units go to encodeName as they came, without the U+FFFD replacement that
// toUtf8 makes for unpaired surrogates. Other strings are bytes already and pass through toUtf8
// unchanged.
std::string toNativePath(const AS_String *text)
{
    if (!text || !text->data || text->size <= 0 || text->type != AS_StringUtf16)
        return toUtf8(text);
    const auto *p = static_cast<const char16_t *>(text->data);
    int32_t length = 0;
    while (length < text->size && p[length])
        ++length;
    return tvfn::encodeName(std::u16string_view(p, static_cast<size_t>(length)));
}

bool isRewritable(uint32_t kind)
{
    return (kind & (AS_KindCdRw | AS_KindDvdRw | AS_KindDvdPlusRw | AS_KindDvdRam | AS_KindBdRe | AS_KindHdDvdRw)) !=
           0;
}

// Compares whole values, so a combined mask such as CD-ROM with CD-R is not a CD kind. Pass a
// single kind, not a drive's writerKinds.
bool isCdKind(uint32_t kind) { return kind == AS_KindCdRom || kind == AS_KindCdR || kind == AS_KindCdRw; }

// The 1x rate of the kind, by which speeds are turned into rates and back. It is never 0, so
// callers can divide by it even for an unknown kind, which falls to the DVD figure along with HD
// DVD.
uint32_t baseSpeed(uint32_t kind)
{
    if (isCdKind(kind))
        return 150;
    if (kind & (AS_KindBdR | AS_KindBdRe | AS_KindBdRom))
        return 4495;
    return 1385;
}

// The shared pointers keep the devices alive after tableMutex is released, even if one is pruned
// meanwhile. Their fields still need the device mutex.
std::vector<std::shared_ptr<Device>> currentDevices()
{
    std::lock_guard lock(tableMutex);
    ensureScanned();
    return listedDevices();
}

// Turns a handle into its Device, or null when the handle is cleared, lacks the magic word, names
// an id no longer in the table, or the device has no open handle left. Both locks are released on
// return, so callers lock the device again for what they do next; the shared pointer keeps it
// alive until then.
std::shared_ptr<Device> findDevice(const AS_StorageDevice *handle)
{
    if (!handle || handle->words[0] == 0 || handle->words[1] != kHandleMagic)
        return nullptr;
    std::lock_guard lock(tableMutex);
    auto it = table.find(handle->words[0]);
    if (it == table.end())
        return nullptr;
    std::lock_guard deviceLock(it->second->mutex);
    return it->second->openCount > 0 ? it->second : nullptr;
}

MediaState readMedia(Device &device)
{
    MediaState media;
    // An image drive is answered from its settings and the file system without libburn. Kind and
    // capacity are filled in even with the tray open or the path unusable, but deviceState then
    // stays at its default, and callers must look at that first.
    if (device.image) {
        media.kind = device.kind;
        media.rewritable = isRewritable(device.kind);
        media.capacityBytes = uint64_t(device.capacityBlocks) * kBlockSize;
        if (device.trayOpen)
            return media;
        struct stat st {};
        if (::stat(device.path.c_str(), &st) == 0) {
            if (!S_ISREG(st.st_mode))
                return media;  // not a disc
            // Rounded up to whole blocks: a file that ends one byte into a block counts that block
            // in full. AS_StorageDevice_GetTrackProperty divides this by the block size again
            // without a remainder.
            media.usedBytes = (uint64_t(st.st_size) + kBlockSize - 1) / kBlockSize * kBlockSize;
        } else {
            // No file yet: a blank disc, as long as the folder is there to hold it.
            const auto slash = device.path.rfind('/');
            // The slash stays on the folder name so that a file in the root works: "/a.iso" gives
            // "/" and not an empty string.
            const std::string folder = slash == std::string::npos ? "." : device.path.substr(0, slash + 1);
            struct stat dir {};
            if (::stat(folder.c_str(), &dir) != 0 || !S_ISDIR(dir.st_mode))
                return media;
        }
        media.deviceState = AS_StateReady;
        media.blank = media.usedBytes == 0;
        media.appendable = !media.blank && imageAppendable(device, media);
        return media;
    }
    // A query grabs a drive nobody holds just for itself.
    const bool query = device.holds == 0;
    if (query && !holdDrive(device))
        return media;
    // Cleans up on each of the returns below. Messages are collected while the drive is still
    // grabbed, and only then is the hold dropped, and only if this query took it; a hold that was
    // there before stays with its owner.
    struct Drop {
        Device &device;
        bool query;
        ~Drop()
        {
            noteDriveMessages(device);
            if (query)
                dropDrive(device);
        }
    } drop{device, query};
    burn_drive *drive = device.grabbed ? device.grabbed->drive : nullptr;
    if (!drive)
        return media;
    const burn_disc_status status = burn_disc_get_status(drive);
    if (status == BURN_DISC_EMPTY)
        return media;
    // A drive still spinning up is not the same as an empty one here. Callers that want disc
    // properties treat both as AS_NoMedia, while AS_StorageDevice_GetState passes the difference
    // on.
    if (status == BURN_DISC_UNREADY) {
        media.deviceState = AS_StateBecomingReady;
        return media;
    }
    media.deviceState = AS_StateReady;
    int profile = 0;
    char profileName[80] = {};
    burn_disc_get_profile(drive, &profile, profileName);
    media.kind = kindFromProfile(profile);
    media.rewritable = isRewritable(media.kind);
    media.blank = status == BURN_DISC_BLANK;
    media.appendable = status == BURN_DISC_APPENDABLE;
    if (!media.blank) {
        int lba = 0, nwa = 0, capacity = 0;
        // On an appendable disc the next writable address equals the number of blocks in use,
        // counted from 0. When it can't be had, or the disc is closed, the readable capacity
        // stands in for it.
        if (status == BURN_DISC_APPENDABLE && burn_disc_track_lba_nwa(drive, nullptr, 0, &lba, &nwa) > 0)
            media.usedBytes = uint64_t(nwa) * kBlockSize;
        else if (burn_get_read_capacity(drive, &capacity, 0) > 0)
            media.usedBytes = uint64_t(capacity) * kBlockSize;
        else
            media.usedBytes = kBlockSize;  // something is there even if its end can't be read
    }
    // Capacity is built as used plus available, so the free bytes that
    // AS_StorageDevice_GetMediaProperty works out by subtraction are again what libburn reported.
    // A closed disc has nothing free.
    const off_t available = status == BURN_DISC_FULL ? 0 : burn_disc_available_space(drive, nullptr);
    media.capacityBytes = media.usedBytes + uint64_t(std::max<off_t>(available, 0));
    return media;
}

burn_drive *acquireDrive(Device &device, burn_drive_info **grabbed, const std::string &file)
{
    // A fresh grab for every job: libburn keeps a drive's cancel state until the drive is
    // forgotten, so a drive used for a cancelled write would end the next one at once.
    *grabbed = nullptr;
    // The two kinds of drive own their grab differently. An optical drive's grab stays in
    // device.grabbed, counted by holds, and *grabbed remains null. An image drive gets a grab of
    // its own through *grabbed, which the caller must hand back. In both cases a successful call
    // is paired with releaseDrive.
    if (!device.image) {
        std::lock_guard lock(device.mutex);
        if (!holdDrive(device))
            return nullptr;
        bool grabbedAgain = false;
        {
            std::lock_guard grab(grabLock());
            // The old grab has to go before the same address can be grabbed again. A burn_drive
            // pointer read from device.grabbed earlier is stale after this, so fetch it anew.
            if (device.grabbed) {
                burn_drive_info_forget(&device.grabbed[0], 1);
                burn_drive_info_free(device.grabbed);
                device.grabbed = nullptr;
            }
            std::string address = device.address;
            grabbedAgain = burn_drive_scan_and_grab(&device.grabbed, address.data(), 0) == 1;
            if (!grabbedAgain)
                device.grabbed = nullptr;
        }
        // Gives back the hold taken above, since the caller gets null and will not call
        // releaseDrive.
        if (!grabbedAgain) {
            dropDrive(device);
            return nullptr;
        }
        // The drive is newly grabbed, so the speeds chosen for the device have to be applied to it
        // again.
        applySpeeds(device, device.grabbed[0].drive);
        return device.grabbed[0].drive;
    }
    std::lock_guard grab(grabLock());
    // A file name given by the caller replaces the drive's own image for this job. The copy is
    // needed because libburn takes the address as a writable char pointer.
    std::string address = file.empty() ? device.address : "stdio:" + file;
    burn_drive_info *infos = nullptr;
    if (burn_drive_scan_and_grab(&infos, address.data(), 0) != 1)
        return nullptr;
    *grabbed = infos;
    return infos[0].drive;
}

// Undoes acquireDrive. For an optical drive only the hold is dropped and the grabbed argument is
// ignored; for an image drive the separate grab is forgotten and freed, and null is accepted.
void releaseDrive(Device &device, burn_drive_info *grabbed)
{
    if (!device.image) {
        std::lock_guard lock(device.mutex);
        dropDrive(device);
        return;
    }
    if (!grabbed)
        return;
    std::lock_guard grab(grabLock());
    burn_drive_info_forget(&grabbed[0], 1);
    burn_drive_info_free(grabbed);
    noteDriveMessages(device);
}

}  // namespace asstorage

using namespace asstorage;

extern "C" {

// Replaces the whole list of image drives. Each line names one, for example
// "kind=DVD-R;blocks=2295104;speed=8;path=/tmp/a;b.iso", whose path is "/tmp/a;b.iso". All lines
// are parsed before the table is touched, so a malformed one changes nothing. An empty text
// unlists all image drives.
int32_t AS_SetImageDrives(const AS_String *spec)
{
    const std::string text = toUtf8(spec);
    struct Listed {
        std::string path;
        uint32_t kind, blocks, speed;
    };
    std::vector<Listed> listed;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        // For the last line end equals the text's size, so start passes it and the loop stops. The
        // same step with pos below ends a line without a closing semicolon and also allows one
        // that has it.
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        Listed drive{{}, 0, 0, 0};
        size_t pos = 0;
        bool bad = false;
        while (pos < line.size()) {
            const size_t eq = line.find('=', pos);
            if (eq == std::string::npos) {
                bad = true;
                break;
            }
            const std::string key = line.substr(pos, eq - pos);
            // Because the path runs to the end of the line it must be the last key; anything after
            // it, "blocks=" included, would become part of the file name.
            if (key == "path") {  // the path takes the rest of the line, ";" and all
                drive.path = line.substr(eq + 1);
                break;
            }
            size_t semi = line.find(';', eq);
            if (semi == std::string::npos)
                semi = line.size();
            const std::string value = line.substr(eq + 1, semi - eq - 1);
            pos = semi + 1;
            char *rest = nullptr;
            if (key == "kind") {
                drive.kind = kindFromName(value);
            } else if (key == "blocks" || key == "speed") {
                const unsigned long number = std::strtoul(value.c_str(), &rest, 10);
                // Rejects an empty value, trailing characters as in "12x", and numbers that don't
                // fit in 32 bits. strtoul reports an overflow as its largest value, which the last
                // test catches where unsigned long is wider than 32 bits.
                if (value.empty() || *rest || number > UINT32_MAX)
                    bad = true;
                (key == "blocks" ? drive.blocks : drive.speed) = static_cast<uint32_t>(number);
            } else {
                bad = true;
            }
        }
        // Kind, blocks and an absolute path are required; speed may be left out and stays 0. The
        // path must be absolute because drives are later matched by its text.
        if (bad || drive.kind == 0 || drive.blocks == 0 || drive.path.empty() || drive.path[0] != '/')
            return AS_InvalidParameter;
        listed.push_back(drive);
    }

    std::lock_guard lock(tableMutex);
    ensureScanned();
    for (auto &[id, device] : table)
        if (device->image)
            device->listed = false;
    for (const Listed &drive : listed) {
        std::shared_ptr<Device> device;
        // A drive already known by its path is kept, with its id and its place in the order, so
        // open handles go on working. This also finds a drive that was opened by path alone, which
        // becomes a listed one.
        for (auto &[id, existing] : table)
            if (existing->image && existing->path == drive.path)
                device = existing;
        if (!device) {
            device = std::make_shared<Device>();
            device->id = nextId++;
            device->image = true;
            device->path = drive.path;
            device->address = "stdio:" + drive.path;
            table[device->id] = device;
            order.push_back(device->id);
        } else if (device->listed) {
            return AS_InvalidParameter;  // the same file twice
        }
        std::lock_guard deviceLock(device->mutex);
        device->listed = true;
        // While someone has the drive open, its kind, capacity and speed stay as they are, so a
        // disc does not change under a running job. Only the listing is updated then.
        if (device->openCount == 0) {
            device->kind = drive.kind;
            device->capacityBlocks = drive.blocks;
            device->speed = drive.speed;
            device->writerKinds = imageWriterKinds(drive.kind);
            device->description = fromUtf8("Image file drive " + drive.path);
        }
    }
    // Runs after the relisting, so only drives missing from the new list are candidates, and those
    // still open stay in the table until their last handle is closed.
    pruneTable();
    return AS_Ok;
}

// This is the call that looks for drives again, provided none is held. Indexes from an earlier
// count may name other drives afterwards, so count first and then open.
int32_t AS_GetStorageDeviceCount(int32_t deviceClass, uint32_t *count)
{
    if (!count || (deviceClass != AS_ClassWriters && deviceClass != AS_ClassAll))
        return AS_InvalidParameter;
    std::lock_guard lock(tableMutex);
    ensureScanned(true);
    // One index space for both classes: a drive that can't write says so in its features.
    *count = static_cast<uint32_t>(listedDevices().size());
    return AS_Ok;
}

int32_t AS_GetHeldDriveCount(uint32_t *count)
{
    if (!count)
        return AS_InvalidParameter;
    *count = heldDriveCount();
    return AS_Ok;
}

// Index 0 opens an image file by name; 1 up to the count picks from the listing and ignores the
// name. The handle is cleared before anything can fail, so after an error it is one that
// findDevice refuses.
int32_t AS_OpenStorageDevice(uint32_t index, AS_StorageDevice *handle, const AS_String *name)
{
    if (!handle)
        return AS_InvalidParameter;
    *handle = AS_StorageDevice{};
    std::shared_ptr<Device> device;
    if (index == 0) {
        int32_t result = AS_Ok;
        device = imageDeviceFor(name, result);
        if (!device)
            return result;
    } else {
        std::lock_guard lock(tableMutex);
        ensureScanned();
        const auto devices = listedDevices();
        if (index > devices.size())
            return AS_InvalidIndex;
        device = devices[index - 1];
    }
    // An open handle holds nothing: the drive is grabbed only while an operation on it runs.
    std::lock_guard deviceLock(device->mutex);
    ++device->openCount;
    handle->words[0] = device->id;
    handle->words[1] = kHandleMagic;
    return AS_Ok;
}

int32_t AS_StorageDevice_Close(AS_StorageDevice *handle)
{
    if (!handle)
        return AS_InvalidParameter;
    auto device = findDevice(handle);
    if (!device)
        return AS_InvalidHandle;
    {
        std::lock_guard deviceLock(device->mutex);
        // Settings, the exclusive claim and tray locks belong to the device, not to one handle, so
        // they are undone only when the last handle goes. Each tray lock has kept one hold on the
        // drive, hence one dropDrive per lock.
        if (--device->openCount == 0) {
            resetSettings(*device);
            device->exclusive = false;
            device->owner.clear();
            for (; device->trayLocks > 0; --device->trayLocks)
                dropDrive(*device);
        }
    }
    *handle = AS_StorageDevice{};
    // Taken only after the device mutex was released in the block above, to keep the order table
    // first, device second. pruneTable locks the device mutex itself.
    std::lock_guard lock(tableMutex);
    pruneTable();
    return AS_Ok;
}

int32_t AS_StorageDevice_GetState(const AS_StorageDevice *handle, int32_t *state)
{
    auto device = findDevice(handle);
    if (!device)
        return AS_InvalidHandle;
    if (!state)
        return AS_InvalidParameter;
    std::lock_guard deviceLock(device->mutex);
    *state = readMedia(*device).deviceState;
    return AS_Ok;
}

int32_t AS_StorageDevice_GetDeviceProperty(const AS_StorageDevice *handle, int32_t id, uint32_t bufferSize,
                                           void *buffer, uint32_t *size, int32_t, const void *qualifier,
                                           uint32_t qualifierSize)
{
    auto device = findDevice(handle);
    if (!device)
        return AS_InvalidHandle;
    switch (id) {
    case AS_DeviceDescription: return putText(device->description, bufferSize, buffer, size);
    case AS_DeviceDrivePath: return putText(fromUtf8(device->path), bufferSize, buffer, size);
    case 7: return putValue<uint32_t>(device->image ? 0x1 : 0x2, bufferSize, buffer, size);
    case AS_DeviceFeatures:
        // The drive counts as a writer if it handles any kind besides the two read-only ones:
        // CD-ROM with DVD-ROM gives 0, and adding CD-R gives 1.
        return putValue<uint32_t>((device->writerKinds & ~uint32_t(AS_KindCdRom | AS_KindDvdRom)) ? 0x01 : 0,
                                  bufferSize, buffer, size);
    case AS_DeviceMediaKinds: return putValue<uint64_t>(device->writerKinds, bufferSize, buffer, size);
    case AS_DeviceTrayStatus: {
        // libburn can't tell whether a tray is open; an image drive knows.
        std::lock_guard deviceLock(device->mutex);
        return putValue<uint32_t>(device->image ? (device->trayOpen ? 2 : 3) : 1, bufferSize, buffer, size);
    }
    case AS_DeviceKind: return putValue<uint32_t>(device->image ? 1 : 0, bufferSize, buffer, size);
    default: {
        // The remaining ids are left to deviceFact. Its AS_NotFound means the id is not one it
        // answers, which callers see as AS_NotSupported.
        const int32_t result = deviceFact(*device, id, bufferSize, buffer, size, qualifier, qualifierSize);
        return result == AS_NotFound ? int32_t(AS_NotSupported) : result;
    }
    }
}

int32_t AS_StorageDevice_GetMediaProperty(const AS_StorageDevice *handle, int32_t id, uint32_t bufferSize,
                                          void *buffer, uint32_t *size, int32_t, const void *, uint32_t)
{
    auto device = findDevice(handle);
    if (!device)
        return AS_InvalidHandle;
    // Keeps the drive held across readMedia and the speed queries below, so that they work on the
    // same grab.
    const DriveHold hold(*device);
    MediaState media;
    {
        // The device mutex is released before the switch. The AS_MediaWriteRates case calls this
        // function again, and findDevice and this block then lock that same mutex.
        std::lock_guard deviceLock(device->mutex);
        media = readMedia(*device);
    }
    if (media.deviceState != AS_StateReady)
        return AS_NoMedia;
    // An image file may be larger than the capacity set for its drive; the test keeps the unsigned
    // subtraction from wrapping round to a huge free space.
    const uint64_t freeBytes = media.capacityBytes > media.usedBytes ? media.capacityBytes - media.usedBytes : 0;
    switch (id) {
    case AS_MediaSessionCount:
    case AS_MediaTrackCount: return putValue<uint32_t>(media.blank ? 0 : 1, bufferSize, buffer, size);
    case AS_MediaLayerType: return putValue<uint32_t>(0, bufferSize, buffer, size);
    case AS_MediaWriteRates: {
        uint32_t speeds[128] = {};
        uint32_t got = 0;
        // Rates are the write speeds in another unit. The speeds come in hundredths of 1x, so 400
        // on a DVD gives 400 * 1385 / 100 = 5540. Unused entries are 0 and stay 0.
        const int32_t result = AS_StorageDevice_GetMediaProperty(handle, AS_MediaWriteSpeeds, sizeof speeds, speeds,
                                                                 &got, 0, nullptr, 0);
        if (result != AS_Ok)
            return result;
        for (uint32_t &speed : speeds)
            speed = static_cast<uint32_t>(uint64_t(speed) * baseSpeed(media.kind) / 100);
        return putBytes(speeds, std::min<uint32_t>(bufferSize, sizeof speeds), bufferSize, buffer, size);
    }
    case AS_MediaTestWrite:
    case AS_MediaRecordMode:
    case AS_MediaWriteSpeed:
    case AS_MediaWriteSpeedHundredths: {
        uint32_t value = 0;
        const int32_t result = mediaSetting(*device, media.kind, id, value);
        return result == AS_Ok ? putValue<uint32_t>(value, bufferSize, buffer, size) : result;
    }
    case AS_MediaAuthentication: return putValue<uint32_t>(0, bufferSize, buffer, size);
    case AS_MediaWriteProtectionTypes: return putValue<uint32_t>(0, bufferSize, buffer, size);
    case AS_MediaLayerCount: return putValue<uint32_t>(1, bufferSize, buffer, size);
    case AS_MediaLayerCapacity:
        return putValue<uint32_t>(static_cast<uint32_t>(media.capacityBytes / kBlockSize), bufferSize, buffer, size);
    case AS_MediaLayerStart: return putValue<uint32_t>(0, bufferSize, buffer, size);
    case AS_MediaState: {
        // A blank DVD-RW gives writable, blank and rewrite but not erasable; once written it gives
        // readable, rewrite and erasable, plus writable and appendable if more can be added.
        uint32_t bits = 0;
        if (!media.blank)
            bits |= AS_MediaReadable;
        if (media.blank)
            bits |= AS_MediaWritable | AS_MediaBlank;
        if (media.appendable)
            bits |= AS_MediaWritable | AS_MediaAppendable;
        if (media.rewritable)
            bits |= AS_MediaRewrite;
        // Erasable means there is something to erase.
        if (media.rewritable && !media.blank)
            bits |= AS_MediaErasable;
        return putValue<uint32_t>(bits, bufferSize, buffer, size);
    }
    case AS_MediaFeatures: return putValue<uint32_t>(0, bufferSize, buffer, size);
    case AS_MediaBytesUsed: return putValue<uint64_t>(media.usedBytes, bufferSize, buffer, size);
    case AS_MediaBytesFree: return putValue<uint64_t>(freeBytes, bufferSize, buffer, size);
    case AS_MediaKind: return putValue<uint64_t>(media.kind, bufferSize, buffer, size);
    case AS_MediaFileFormat: return putValue<uint32_t>(device->image ? 3 : 0, bufferSize, buffer, size);
    case AS_MediaWriteSpeeds: {
        uint32_t speeds[128] = {};
        if (device->image) {
            speeds[0] = imageWriteMultiple(*device, media.kind) * 100;
        } else {
            driveWriteSpeeds(*device, media.kind, speeds, 128);
        }
        // The length is cut to the caller's buffer, so a smaller one receives the first entries of
        // the list instead of an error about the full array.
        return putBytes(speeds, std::min<uint32_t>(bufferSize, sizeof speeds), bufferSize, buffer, size);
    }
    case AS_MediaCopyProtection: return putValue<uint32_t>(0, bufferSize, buffer, size);
    case AS_MediaReadSpeed:
    case AS_MediaReadSpeedHundredths: {
        uint32_t set = 0;
        // A speed set by the caller comes first, and only without one is the drive asked. The
        // drive answers as a rate, so the hundredths are worked out from it: 5540 on a DVD gives
        // 5540 * 100 / 1385 = 400.
        if (mediaSetting(*device, media.kind, id, set) == AS_Ok)
            return putValue<uint32_t>(set, bufferSize, buffer, size);
        uint32_t kbps = 0;
        const int32_t result = driveReadSpeed(*device, kbps);
        if (result != AS_Ok)
            return result;
        return putValue<uint32_t>(id == AS_MediaReadSpeed ? kbps : static_cast<uint32_t>(uint64_t(kbps) * 100 /
                                                                                             baseSpeed(media.kind)),
                                  bufferSize, buffer, size);
    }
    default: return AS_NotSupported;
    }
}

int32_t AS_StorageDevice_SetMediaProperty(const AS_StorageDevice *handle, int32_t id, uint32_t size,
                                          const void *value, int32_t, const void *, uint32_t)
{
    auto device = findDevice(handle);
    if (!device)
        return AS_InvalidHandle;
    if (!value)
        return AS_InvalidParameter;
    std::lock_guard deviceLock(device->mutex);
    // EraseMedia sets busy and then works without the device mutex, so this flag, not the lock,
    // keeps settings from changing during the erase.
    if (device->busy)
        return AS_DeviceInUse;
    // AS_NotFound means that setMediaSetting does not handle the id and the search goes on below.
    // Any other result, errors included, is final.
    const int32_t setting = setMediaSetting(*device, id, size, value);
    if (setting != AS_NotFound)
        return setting;
    // Beyond those only what an image drive emulates can be changed; an optical drive's disc is
    // what it is.
    if (!device->image)
        return AS_NotSupported;
    switch (id) {
    case AS_MediaKind: {
        uint64_t kind = 0;
        // The kind is passed as 64 bits, as AS_StorageDevice_GetMediaProperty returns it; a 32-bit
        // value is refused by its size. memcpy is used because the caller's pointer need not be
        // aligned.
        if (size != sizeof kind)
            return AS_InvalidParameter;
        std::memcpy(&kind, value, sizeof kind);
        if (!knownKind(kind))
            return AS_InvalidMediaType;
        device->kind = static_cast<uint32_t>(kind);
        device->writerKinds = imageWriterKinds(device->kind);
        if (!device->listed)
            device->capacityBlocks = defaultBlocks(device->kind);  // a listed drive keeps its capacity
        return AS_Ok;
    }
    case AS_MediaWriteSpeed:
    case AS_MediaWriteSpeedHundredths: {
        uint32_t speed = 0;
        if (size != sizeof speed)
            return AS_InvalidParameter;
        std::memcpy(&speed, value, sizeof speed);
        // The division drops fractions: 11080 on a DVD is 11080 / 1385 = 8, and 850 hundredths is
        // also 8. Anything under 1x gives 0 and is refused, while a speed of 0 itself is accepted
        // and stored.
        const uint32_t multiple = id == AS_MediaWriteSpeed ? speed / baseSpeed(device->kind) : speed / 100;
        if (speed != 0 && multiple == 0)
            return AS_InvalidParameter;  // slower than 1x
        device->speed = multiple;
        return AS_Ok;
    }
    default: return AS_NotSupported;
    }
}

int32_t AS_StorageDevice_GetTrackProperty(const AS_StorageDevice *handle, uint32_t track, int32_t id,
                                          uint32_t bufferSize, void *buffer, uint32_t *size, int32_t, const void *,
                                          uint32_t)
{
    auto device = findDevice(handle);
    if (!device)
        return AS_InvalidHandle;
    MediaState media;
    {
        std::lock_guard deviceLock(device->mutex);
        media = readMedia(*device);
    }
    if (media.deviceState != AS_StateReady)
        return AS_NoMedia;
    // A disc holds one data track over what was written, closed.
    if (media.blank || track != 1)
        return AS_InvalidIndex;
    // Clamped because track lengths are reported in 32 bits. A track of 100 blocks starts at 0, so
    // its last recorded block is 99.
    const auto blocks = static_cast<uint32_t>(std::min<uint64_t>(media.usedBytes / kBlockSize, UINT32_MAX));
    switch (id) {
    case AS_TrackBlockSize: return putValue<uint32_t>(kBlockSize, bufferSize, buffer, size);
    case AS_TrackType: return putValue<uint32_t>(1, bufferSize, buffer, size);
    case AS_TrackSession: return putValue<uint32_t>(1, bufferSize, buffer, size);
    case AS_TrackStart: return putValue<uint32_t>(0, bufferSize, buffer, size);
    case AS_TrackLength:
    case AS_TrackRecordedLength: return putValue<uint32_t>(blocks, bufferSize, buffer, size);
    case AS_TrackLastRecorded: return putValue<uint32_t>(blocks ? blocks - 1 : 0, bufferSize, buffer, size);
    case AS_TrackState: return putValue<uint32_t>(0, bufferSize, buffer, size);
    case AS_TrackCopyrighted: return putValue<uint32_t>(0, bufferSize, buffer, size);
    case AS_TrackExtents: return putValue<uint32_t>(1, bufferSize, buffer, size);
    default: return AS_NotSupported;
    }
}

int32_t AS_StorageDevice_ExclusiveAccess(const AS_StorageDevice *handle, int32_t mode, const AS_String *clientName,
                                         char16_t *owner, uint32_t ownerCharacters)
{
    auto device = findDevice(handle);
    if (!device)
        return AS_InvalidHandle;
    // The claim is stored with the device, so all handles on it see the same state. Taking a
    // claimed drive fails even for the client that has it, and hands back the present owner's
    // name.
    std::lock_guard deviceLock(device->mutex);
    auto giveOwner = [&] {
        if (owner && ownerCharacters > 0) {
            // ownerCharacters counts characters, not bytes, and one is kept for the terminator:
            // with 4, "Writer" comes back as "Wri". With no buffer or a length of 0 nothing is
            // written.
            const size_t n = std::min<size_t>(device->owner.size(), ownerCharacters - 1);
            std::copy_n(device->owner.begin(), n, owner);
            owner[n] = 0;
        }
    };
    switch (mode) {
    case AS_AccessTake:
        if (device->exclusive) {
            giveOwner();
            return AS_DeviceInUse;
        }
        device->exclusive = true;
        device->owner = fromUtf8(toUtf8(clientName));
        return AS_Ok;
    case AS_AccessRelease:
        if (!device->exclusive)
            return AS_InvalidOperation;
        device->exclusive = false;
        device->owner.clear();
        return AS_Ok;
    // Succeeds whether or not the drive is claimed. The owner is cleared on release, so an
    // unclaimed drive gives an empty name.
    case AS_AccessQuery: giveOwner(); return AS_Ok;
    default: return AS_InvalidParameter;
    }
}

int32_t AS_StorageDevice_EraseMedia(const AS_StorageDevice *handle, int32_t, AS_ProgressCallback callback,
                                    void *context, const AS_DeviceList *devices)
{
    auto device = findDevice(handle);
    if (!device)
        return AS_InvalidHandle;
    {
        std::lock_guard deviceLock(device->mutex);
        // Testing and setting busy under one lock lets a single erase through when two start
        // together. The mutex is then released, so state queries and the progress callback are not
        // blocked by it for the whole erase.
        if (device->busy)
            return AS_DeviceInUse;
        device->busy = true;
    }
    const DriveHold hold(*device);
    int32_t result = AS_DeviceError;
    if (hold.ok())
        result = device->image ? eraseImage(*device, callback, context, devices)
                               : eraseOptical(*device, callback, context, devices);
    // Reached on success and on failure alike; a return added between setting busy and here would
    // leave the drive refusing work. This lock is destroyed before hold, so the hold is given up
    // with the device mutex free.
    std::lock_guard deviceLock(device->mutex);
    device->busy = false;
    return result;
}

int32_t AS_StorageDevice_TrayControl(const AS_StorageDevice *handle, int32_t command)
{
    auto device = findDevice(handle);
    if (!device)
        return AS_InvalidHandle;
    // The commands form a range in which 4 is refused as well. trayControl is called without the
    // device mutex held.
    if (command < AS_TrayLock || command > AS_TrayCloseForce || command == 4)
        return AS_InvalidParameter;
    return trayControl(*device, command);
}

int32_t AS_StorageDevice_GetError(const AS_StorageDevice *handle, uint8_t *sense, uint32_t size)
{
    // The Device itself is not needed: the sense data is looked up by the id in the handle, and
    // the call only checks that the handle is open.
    if (!findDevice(handle))
        return AS_InvalidHandle;
    if (!sense || size < 21)
        return AS_InvalidParameter;
    // The whole buffer is cleared first, so a caller never reads leftovers. A first byte of 1 says
    // that sense data was recorded, with the key and the two code bytes at 2 to 4; a first byte of
    // 0 with AS_Ok means there was none.
    std::memset(sense, 0, size);
    SenseCode last;
    if (lastDriveSense(handle->words[0], last)) {
        sense[0] = 1;
        sense[2] = last.key;
        sense[3] = last.asc;
        sense[4] = last.ascq;
    }
    return AS_Ok;
}

}
