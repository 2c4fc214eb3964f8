#pragma once
// The ISO 9660 level 1 side of a bridge volume: its primary descriptor and terminator, the two path
// tables and the directories. Its records point at the file data the UDF writer lays out, so both
// file systems describe the same extents.

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace asstorage {

// Level 1 holds folders to eight levels, the root being the first, and each file in one extent.
constexpr size_t kIsoLevel1FolderDepth = 7;  // components of a folder's path
constexpr uint64_t kIsoLevel1FileBytes = 0xffffffffu;
// Path table records name their parent by a 16-bit number.
constexpr size_t kIsoLevel1Folders = 0xffff;

// Whether level 1 holds an entry whose path from the root has this many components.
inline bool isoLevel1Holds(size_t components, bool folder, uint64_t size)
{
    return folder ? components <= kIsoLevel1FolderDepth
                  : components <= kIsoLevel1FolderDepth + 1 && size <= kIsoLevel1FileBytes;
}

struct BridgeFolder {
    std::string name;  // the last component as given; empty for the root
    size_t parent = 0;
    std::vector<size_t> folders;  // child folders
    std::vector<size_t> files;    // indexes into the file names
};

// Where a file's data is: absolute block and length in bytes.
struct BridgeExtent {
    uint32_t block = 0;
    uint32_t bytes = 0;
};

class IsoBridge {
public:
    // folders: the root first, each parent before its children; fileNames: each file's last
    // component. Every name gets a unique level 1 identifier within its folder.
    IsoBridge(const std::vector<BridgeFolder> &folders, const std::vector<std::string> &fileNames);

    // Blocks of the path tables and directories.
    uint64_t blocks() const { return blocks_; }

    // The identifier a file is recorded with: "NAME.EXT;1".
    std::string fileIdentifier(size_t file) const;

    // Writes the descriptors at blocks 16 and 17 and the tables and directories from block first;
    // block(n) gives block n zeroed, to fill in.
    void write(const std::function<uint8_t *(uint64_t)> &block, uint64_t first, uint64_t volumeBlocks,
               const std::string &volumeId, std::time_t when, const std::vector<BridgeExtent> &files) const;

private:
    struct Identifier {
        std::string name, extension;  // d-characters
    };
    struct Record {
        Identifier id;
        bool folder = false;
        size_t index = 0;  // of the folder or file
    };

    std::vector<BridgeFolder> folders_;
    std::vector<Identifier> ids_;               // of each folder
    std::vector<Identifier> fileIds_;           // of each file
    std::vector<std::vector<Record>> records_;  // each folder's children in recorded order
    std::vector<size_t> order_;                 // folders in path table order
    std::vector<size_t> number_;                // each folder's path table number, from 1
    std::vector<uint64_t> extentBlocks_;        // of each folder's directory
    uint64_t tableBytes_ = 0;
    uint64_t blocks_ = 0;
};

}  // namespace asstorage
