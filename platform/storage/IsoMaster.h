#pragma once
// An ISO 9660 file system mastered by libisofs: level 1, level 2, level 2 with long names or
// without version numbers, with or without a Joliet tree. Kept apart because libisofs and libburn
// declare their shared types in different namespaces under C++.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace burn {
struct burn_source;
}
struct Iso_Image;

namespace asstorage {

class BlockReader;
struct UdfFile;

void initIsoLibrary();

class IsoMaster {
public:
    // fileSystems: the storage library's ISO bits (0x2 level 1, 0x4 level 2, 0x8 level 2 long,
    // 0x10 versionless, 0x20 Joliet), one or more.
    IsoMaster(const std::string &volumeId, uint32_t fileSystems);
    // Whether the bits name only ISO file systems this master produces.
    static bool produces(uint32_t fileSystems);
    ~IsoMaster();
    IsoMaster(const IsoMaster &) = delete;
    IsoMaster &operator=(const IsoMaster &) = delete;

    bool valid() const { return image_ != nullptr; }
    // A file at the root: AS_Ok, AS_FileExists for a name taken, another result otherwise.
    int32_t addFile(const std::string &name, const std::string &source);
    // Entries below the root, by their path from it ("a/b"); the parent folder must be there.
    int32_t addFileAt(const std::string &path, const std::string &source);
    int32_t addFolder(const std::string &path);
    int32_t remove(const std::string &path);
    int32_t move(const std::string &from, const std::string &to);
    void setVolumeId(const std::string &volumeId);
    // An El Torito boot image from a hard-disk file, kept out of every directory tree: type as
    // the volume's boot type (1-3 floppy, 4 hard disk, 5 no emulation, 6 with a boot info
    // table), 0 to take it away. AS_Ok, or AS_InvalidParameter for a file that can't be of the type.
    int32_t setBoot(const std::string &source, int32_t type, uint64_t size);
    // Takes the tree of the session whose volume descriptors start 16 blocks after start as the
    // volume's own; reader stays with the image. Lists the files (without source) and folders it
    // holds, and the lowest block any file's data takes (UINT32_MAX when none).
    int32_t importSession(std::unique_ptr<BlockReader> reader, uint32_t start, std::vector<UdfFile> &files,
                          std::vector<std::string> &folders, uint32_t &lowestData);
    std::string volumeId() const;
    // The image as a libburn source; null on failure. A session written at start other than 0
    // refers to that block; header, when given, gets the 64 KiB that then go to block 0 of an
    // image (filled once the source was read to its end).
    burn::burn_source *createSource(uint32_t start = 0, unsigned char *header = nullptr);
    // Whether bytes of a source from createSource wait in its buffer, or its input has ended.
    static bool buffered(burn::burn_source *source, size_t bytes);

private:
    Iso_Image *image_ = nullptr;
    uint32_t fileSystems_ = 0;
    bool imported_ = false;
};

}  // namespace asstorage
