// Blocks of a drive's disc (the image file, or libburn's reads from an optical drive), and the
// data of an entry read back through its extents.

#include "platform/storage/DiscReader.h"

#include "platform/storage/StorageInternal.h"

#include <libburn/libburn.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace burn;

namespace asstorage {
namespace {

// Owns the descriptor from construction on. The block count is fixed at opening, so later growth
// of the file isn't seen.
class ImageBlocks : public BlockReader {
public:
    explicit ImageBlocks(int fd, uint64_t blocks) : fd_(fd), blocks_(blocks) {}
    ~ImageBlocks() override { ::close(fd_); }

    bool read(uint64_t block, uint32_t count, uint8_t *out) override
    {
        if (block + count > blocks_)
            return false;
        const size_t want = size_t(count) * kBlockSize;
        size_t got = 0;
        // pread may return less than asked, so the loop goes on until the whole range is in.
        // Reaching the end early, as when the file has shrunk since opening, fails the read.
        while (got < want) {
            const ssize_t n = ::pread(fd_, out + got, want - got, static_cast<off_t>(block * kBlockSize + got));
            if (n <= 0)
                return false;
            got += static_cast<size_t>(n);
        }
        return true;
    }
    uint64_t blocks() const override { return blocks_; }

private:
    int fd_;
    uint64_t blocks_;
};

// Shares ownership of the device, which therefore outlives the reader. The device's lock is held
// for one read at a time, not for the reader's life.
class OpticalBlocks : public BlockReader {
public:
    OpticalBlocks(std::shared_ptr<Device> device, uint64_t blocks) : device_(std::move(device)), blocks_(blocks) {}

    bool read(uint64_t block, uint32_t count, uint8_t *out) override
    {
        if (block + count > blocks_)
            return false;
        std::lock_guard lock(device_->mutex);
        // The drive is looked up for every read: a write grabs it afresh.
        burn_drive *drive = device_->grabbed ? device_->grabbed->drive : nullptr;
        // A short read counts as a failure, so true means that out is filled completely.
        off_t got = 0;
        return drive &&
               burn_read_data(drive, static_cast<off_t>(block * kBlockSize), reinterpret_cast<char *>(out),
                              static_cast<off_t>(count) * kBlockSize, &got, 2) > 0 &&
               got == static_cast<off_t>(count) * kBlockSize;
    }
    uint64_t blocks() const override { return blocks_; }

private:
    std::shared_ptr<Device> device_;
    uint64_t blocks_;
};

}  // namespace

std::unique_ptr<BlockReader> openImageReader(const std::string &path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat st {};
    // A folder can be opened read-only too, hence the check for a regular file. Until a reader
    // takes the descriptor over, each failure has to close it here.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    // A partial block at the end is left out: 5000 bytes give 2 blocks.
    return std::make_unique<ImageBlocks>(fd, uint64_t(st.st_size) / kBlockSize);
}

std::unique_ptr<BlockReader> openBlockReader(const std::shared_ptr<Device> &device)
{
    if (device->image)
        return openImageReader(device->path);
    int capacity = 0;
    {
        std::lock_guard lock(device->mutex);
        burn_drive *drive = device->grabbed ? device->grabbed->drive : nullptr;
        if (!drive || burn_get_read_capacity(drive, &capacity, 0) <= 0 || capacity <= 0)
            return nullptr;
    }
    return std::make_unique<OpticalBlocks>(device, uint64_t(capacity));
}

// Names must match exactly, and the first of equal names wins. The result points into volume, so
// it is valid only while that tree stays unchanged.
const DiscEntry *findDiscEntry(const DiscVolume &volume, const std::vector<std::string> &components)
{
    const DiscEntry *entry = &volume.root;
    for (const std::string &name : components) {
        // A path that goes on below a file leads nowhere.
        if (!entry->folder)
            return nullptr;
        const auto it = std::find_if(entry->children.begin(), entry->children.end(),
                                     [&](const DiscEntry &child) { return child.name == name; });
        if (it == entry->children.end())
            return nullptr;
        entry = &*it;
    }
    return entry;
}

// Clips the request to the entry's size, then copies from the embedded bytes or walks the extents
// in file order. The count returned includes zeros filled in for missing data; at or past the end
// it is 0.
int64_t readDiscEntry(BlockReader &reader, const DiscEntry &entry, uint64_t offset, uint8_t *out, uint32_t length)
{
    if (offset >= entry.size)
        return 0;
    const uint64_t want = std::min<uint64_t>(length, entry.size - offset);
    if (entry.isEmbedded) {
        // Embedded data may be shorter than the size claims. With size 100, 60 bytes embedded and
        // 100 wanted from offset 50, want is 50, take is 10 and 40 zeros follow.
        const uint64_t have = entry.embedded.size() > offset ? entry.embedded.size() - offset : 0;
        const uint64_t take = std::min(want, have);
        std::memcpy(out, entry.embedded.data() + offset, take);
        std::memset(out + take, 0, want - take);
        return static_cast<int64_t>(want);
    }
    uint64_t done = 0;
    uint64_t extentStart = 0;  // file offset of the extent
    uint8_t block[kBlockSize];
    for (const DiscExtent &extent : entry.extents) {
        // Extents that end at or before the offset fail this test at once and only move
        // extentStart on.
        while (done < want && offset + done < extentStart + extent.bytes) {
            const uint64_t at = offset + done - extentStart;  // within the extent
            const uint64_t within = at % kBlockSize;
            // Each step stops at the request's end, the extent's end or the block's end, whichever
            // is nearest. For 3000 bytes from offset 5000 of a 10000-byte extent, the first step
            // takes 1144 bytes from byte 904 of its third block, the second 1856 from the start of
            // the next.
            const uint64_t take = std::min({want - done, extent.bytes - at, uint64_t(kBlockSize) - within});
            if (!extent.recorded) {
                std::memset(out + done, 0, take);
            } else {
                // Goes through a block-sized buffer because out may have room for only part of a
                // block.
                if (!reader.read(extent.block + at / kBlockSize, 1, block))
                    return -1;
                std::memcpy(out + done, block + within, take);
            }
            done += take;
        }
        extentStart += extent.bytes;
        if (done == want)
            break;
    }
    // Data the extents don't cover reads as zeros.
    std::memset(out + done, 0, want - done);
    return static_cast<int64_t>(want);
}

// Gives the date in UTC. tm counts years from 1900 and months from 0, hence the additions.
AS_Date dateFromTime(int64_t seconds)
{
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm utc{};
    gmtime_r(&t, &utc);
    AS_Date date{};
    date.year = static_cast<uint16_t>(utc.tm_year + 1900);
    date.month = static_cast<uint8_t>(utc.tm_mon + 1);
    date.day = static_cast<uint8_t>(utc.tm_mday);
    date.hour = static_cast<uint8_t>(utc.tm_hour);
    date.minute = static_cast<uint8_t>(utc.tm_min);
    date.second = static_cast<uint8_t>(utc.tm_sec);
    return date;
}

}  // namespace asstorage
