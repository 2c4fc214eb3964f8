#pragma once
// A UDF file system (revision 1.02, 1.50, 2.00 or 2.01) with folders, alone or bridged with ISO
// 9660 level 1, produced as a stream of 2048-byte blocks that libburn reads while it writes; file
// data is read from the hard disk as the stream passes it.

#include <cstdint>
#include <string>
#include <vector>

namespace burn {
struct burn_source;
}

namespace asstorage {

// A run of a file's data, by its byte offset in the file (a multiple of 2048).
struct UdfExtent {
    uint64_t offset = 0;
    uint64_t bytes = 0;
};

struct UdfFile {
    std::string name;    // UTF-8 path from the root ("a/b"), unique
    std::string source;  // file on the hard disk
    uint64_t size = 0;
    // A mirror records no data of its own: its entry points at these runs of another file's data.
    std::string mirrorOf;  // that file's name; empty for a file with its own data
    std::vector<UdfExtent> extents;
};

// At most this many runs in a mirror: their descriptors fit the file entry's block.
constexpr uint32_t kUdfMirrorExtents = 200;

// Whether the last component of a path fits a directory record (at most 255 bytes once compressed).
bool udfNameFits(const std::string &path);

// ISO 9660 level 1 and UDF 1.02 in one image, describing the same file data.
constexpr int32_t kUdfIsoBridge = 0x402;

// The UDF revision (0x0102 ...) of a file-system set of the storage library; 0 for one that isn't
// a UDF revision this writer produces.
uint16_t udfRevisionOf(int32_t fileSystem);

// The image's size in blocks for these files and folders (paths from the root; a file's or a
// folder's missing parents are made).
uint64_t udfImageBlocks(const std::vector<UdfFile> &files, const std::vector<std::string> &folders,
                        bool isoBridge = false);

// A libburn source producing the image, with an ISO 9660 level 1 tree over the same data for a
// bridge; null when it can't be built (a name too long for a directory record, a mirror of a
// file that isn't there, on a bridge a file or a mirror ISO 9660 can't hold in one extent).
burn::burn_source *createUdfSource(const std::string &volumeId, const std::vector<UdfFile> &files,
                                   const std::vector<std::string> &folders, uint16_t revision, bool isoBridge = false);

}  // namespace asstorage
