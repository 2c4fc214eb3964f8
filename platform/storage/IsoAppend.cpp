// Adding a session to the ISO 9660 file system of an appendable disc. A write-once disc takes it
// at its next writable address, its table of contents tells readers where the newest session
// is. An image file has no table of contents: as on overwritable media, the new session's volume
// descriptors are copied over the first 64 KiB, which libisofs keeps free of file data.

#include "platform/fs/WriteAll.h"
#include "platform/storage/VolumeInternal.h"

#include <libburn/libburn.h>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <unistd.h>

using namespace burn;

namespace asstorage {
namespace {

constexpr uint32_t kHeaderBlocks = 32;  // what the descriptor copy at block 0 takes
constexpr uint32_t kIsoBits = 0x3e;
// A closed image says so in its system area, which no reader of ISO 9660 or UDF looks at.
constexpr uint32_t kClosedBlock = 15;
constexpr char kClosedMark[] = "AS_Storage:closed";

bool writableKind(uint32_t kind)
{
    return kind != AS_KindCdRom && kind != AS_KindDvdRom && kind != AS_KindBdRom && kind != AS_KindHdDvdRom;
}

}  // namespace

bool imageAppendable(Device &device, const MediaState &media)
{
    if (!writableKind(media.kind) || media.usedBytes + kHeaderBlocks * kBlockSize > media.capacityBytes)
        return false;
    const std::vector<unsigned char> head = readHead(device);
    if (head.size() >= (kClosedBlock + 1) * kBlockSize &&
        std::memcmp(&head[kClosedBlock * kBlockSize], kClosedMark, sizeof kClosedMark) == 0)
        return false;
    return detectFileSystems(head) != 0;
}

int32_t mountForAppend(Volume &volume)
{
    if (volume.fileSystem != 0 || volume.mounted)
        return AS_InvalidOperation;
    if (volume.detected == 0)
        return AS_InvalidOperation;  // a blank disc is created, not mounted
    Device &device = *volume.device;
    MediaState media;
    {
        std::lock_guard lock(device.mutex);
        media = readMedia(device);
    }
    if (media.deviceState != AS_StateReady)
        return AS_NoMedia;
    if (!media.appendable)
        return AS_MediaFull;  // closed, or no room for another session
    // Our UDF writer makes whole file systems only, and a session added beside a UDF tree
    // would leave that tree without the new files.
    if ((volume.detected & kIsoBits) == 0 || (volume.detected & ~kIsoBits) != 0)
        return AS_NotSupported;

    uint32_t lastSession = 0, next = 0;
    if (device.image) {
        const uint64_t used = (media.usedBytes + kBlockSize - 1) / kBlockSize;
        next = static_cast<uint32_t>((used + kHeaderBlocks - 1) / kHeaderBlocks * kHeaderBlocks);
    } else {
        burn_drive *drive = device.grabbed ? device.grabbed->drive : nullptr;
        int start = 0, lba = 0, nwa = 0;
        if (!drive || burn_disc_get_msc1(drive, &start) <= 0 ||
            burn_disc_track_lba_nwa(drive, nullptr, 0, &lba, &nwa) <= 0 || start < 0 || nwa <= 0)
            return AS_MediaError;
        lastSession = static_cast<uint32_t>(start);
        next = static_cast<uint32_t>(nwa);
    }
    if (uint64_t(next) * kBlockSize >= media.capacityBytes)
        return AS_MediaFull;

    auto reader = openBlockReader(volume.device);
    if (!reader)
        return AS_ReadError;
    auto iso = std::make_unique<IsoMaster>("", volume.detected & kIsoBits);
    if (!iso->valid())
        return AS_Fatal;
    std::vector<UdfFile> kept;
    std::vector<std::string> folders;
    uint32_t lowestData = UINT32_MAX;
    const int32_t imported = iso->importSession(std::move(reader), lastSession, kept, folders, lowestData);
    if (imported != AS_Ok)
        return imported;
    // The descriptor copy would overwrite file data of a session that starts at block 0.
    if (device.image && lowestData < kHeaderBlocks)
        return AS_NotSupported;
    volume.iso = std::move(iso);
    volume.name = volume.iso->volumeId();
    volume.kept = std::move(kept);
    volume.folders = std::move(folders);
    volume.fileSystem = static_cast<int32_t>(volume.detected & kIsoBits);
    volume.appending = true;
    volume.startBlock = next;
    return AS_Ok;
}

void planSession(Volume &volume)
{
    if (volume.iso && volume.device->image && volume.appending)
        volume.header.assign(kHeaderBlocks * kBlockSize, 0);
}

int32_t finishImageSession(Volume &volume, const std::string &path, bool close)
{
    if (!volume.device->image || (volume.header.empty() && !close))
        return AS_Ok;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return AS_WriteError;
    bool ok = volume.header.empty() || tavofs::writeAll(fd, volume.header.data(), volume.header.size(), 0);
    if (ok && close)
        ok = tavofs::writeAll(fd, kClosedMark, sizeof kClosedMark, off_t(kClosedBlock) * kBlockSize);
    ::close(fd);  // flushed with the whole file when it is committed
    return ok ? AS_Ok : AS_WriteError;
}

}  // namespace asstorage
