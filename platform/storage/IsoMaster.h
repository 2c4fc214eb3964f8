#pragma once
// An ISO 9660 level 2 file system with long names, mastered by libisofs. Kept apart because
// libisofs and libburn declare their shared types in different namespaces under C++.

#include <cstdint>
#include <string>

namespace burn {
struct burn_source;
}
struct Iso_Image;

namespace asstorage {

void initIsoLibrary();

class IsoMaster {
public:
    explicit IsoMaster(const std::string &volumeId);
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
    // The image as a libburn source; null on failure.
    burn::burn_source *createSource();

private:
    Iso_Image *image_ = nullptr;
};

}  // namespace asstorage
