#pragma once
// A UDF 1.50 file system with every file at its root, produced as a stream of 2048-byte blocks
// that libburn reads while it writes; file data is read from the hard disk as the stream passes it.

#include <cstdint>
#include <string>
#include <vector>

namespace burn {
struct burn_source;
}

namespace asstorage {

struct UdfFile {
    std::string name;    // UTF-8, unique within the root
    std::string source;  // file on the hard disk
    uint64_t size = 0;
};

// Whether a name fits a directory record (at most 255 bytes once compressed).
bool udfNameFits(const std::string &name);

// The image's size in blocks for these files.
uint64_t udfImageBlocks(const std::vector<UdfFile> &files);

// A libburn source producing the image; null when it can't be built (a file name too long for a
// directory record).
burn::burn_source *createUdfSource(const std::string &volumeId, const std::vector<UdfFile> &files);

}  // namespace asstorage
