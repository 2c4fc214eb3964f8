#pragma once
// Checking a written volume: digests of the data handed to the drive, compared with what the
// disc gives back; and the read-error list a flush leaves for its caller.

#include "platform/storage/AS_Storage.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace asstorage {

class BlockReader;
struct DiscVolume;
struct UdfFile;

struct ReadError {
    int32_t code = 0;
    std::string path;  // on the volume; empty for the file system's own blocks
    std::string text;
};

// One digest per run of blocks of the stream a write hands to libburn.
class WriteDigest {
public:
    static constexpr uint32_t kChunkBlocks = 32;

    void add(const unsigned char *data, size_t size);
    uint64_t bytes() const { return bytes_; }
    // Runs of disc blocks [first, last] that differ from what was written, or can't be read.
    // progress(doneBlocks, totalBlocks) returns false to stop; stopped is then set.
    std::vector<std::pair<uint64_t, uint64_t>> compare(BlockReader &reader,
                                                       const std::function<bool(uint64_t, uint64_t)> &progress,
                                                       bool &stopped) const;

private:
    void close();
    std::vector<uint64_t> sums_;
    uint64_t current_ = 0;
    uint64_t filled_ = 0;  // bytes in the current chunk
    uint64_t bytes_ = 0;
};

// Every file that can't be read as it was added, before anything is written.
std::vector<ReadError> unreadableSources(const std::vector<UdfFile> &files);

// The read errors of blocks that differ: one for each file whose data lies there, or one for the
// file system's own blocks.
std::vector<ReadError> miscompares(const DiscVolume *disc, const std::vector<std::pair<uint64_t, uint64_t>> &runs);

// Copies entry index of the list into the caller's entry (count is the list's size).
void fillReadError(const std::vector<ReadError> &errors, uint32_t index, AS_ReadErrorEntry &entry);

}  // namespace asstorage
