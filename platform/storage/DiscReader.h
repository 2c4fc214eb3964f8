#pragma once
// Reading a file system back from a disc: the blocks of a drive's disc, and the tree of entries
// that an ISO 9660 or UDF file system on it holds.

#include "platform/storage/AS_Storage.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace asstorage {

struct Device;

// 2048-byte blocks of a disc.
class BlockReader {
public:
    virtual ~BlockReader() = default;
    // count blocks from block; false when they can't all be read.
    virtual bool read(uint64_t block, uint32_t count, uint8_t *out) = 0;
    virtual uint64_t blocks() const = 0;
};

// The disc in the device as it is now; null when it can't be read.
std::unique_ptr<BlockReader> openBlockReader(const std::shared_ptr<Device> &device);
// The blocks of an image file; null when it can't be read.
std::unique_ptr<BlockReader> openImageReader(const std::string &path);

struct DiscExtent {
    uint64_t block = 0;  // disc block
    uint64_t bytes = 0;
    bool recorded = true;  // an extent not recorded reads as zeros
};

struct DiscEntry {
    std::string name;  // UTF-8
    bool folder = false;
    bool symlink = false;
    bool hidden = false;
    bool hasPermissions = false;
    uint32_t permissions = 0;  // UDF permission bits
    uint64_t size = 0;
    AS_Date created{};
    AS_Date modified{};
    std::vector<DiscExtent> extents;
    std::vector<uint8_t> embedded;  // data kept inside the entry itself
    bool isEmbedded = false;
    std::vector<DiscEntry> children;
};

struct DiscVolume {
    uint32_t fileSystems = 0;
    std::string name;
    std::string applicationId;
    AS_Date created{};
    AS_Date modified{};
    uint32_t bootType = 0;
    uint32_t files = 0;
    uint32_t folders = 0;
    DiscEntry root;
};

// AS_Ok, or AS_NotSupported for a layout these readers don't know, AS_MediaError for one that
// doesn't hold together, AS_ReadError when the disc can't be read.
int32_t readIsoVolume(BlockReader &reader, DiscVolume &volume);
int32_t readUdfVolume(BlockReader &reader, DiscVolume &volume);

// The entry at these path components (none: the root); null when there is none.
const DiscEntry *findDiscEntry(const DiscVolume &volume, const std::vector<std::string> &components);

// Up to length bytes of the entry's data from offset; the count read, or -1 when the disc fails.
int64_t readDiscEntry(BlockReader &reader, const DiscEntry &entry, uint64_t offset, uint8_t *out, uint32_t length);

AS_Date dateFromTime(int64_t seconds);

}  // namespace asstorage
