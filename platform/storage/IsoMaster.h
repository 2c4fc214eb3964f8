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
    // The image as a libburn source; null on failure.
    burn::burn_source *createSource();

private:
    Iso_Image *image_ = nullptr;
};

}  // namespace asstorage
