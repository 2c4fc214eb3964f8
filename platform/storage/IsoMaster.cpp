#include "platform/storage/IsoMaster.h"

#include "platform/storage/AS_Storage.h"

#include <libisofs/libisofs.h>

#include <cstdlib>

namespace asstorage {

void initIsoLibrary()
{
    iso_init();
    iso_set_msgs_severities(const_cast<char *>("NEVER"), const_cast<char *>("FAILURE"),
                            const_cast<char *>("AS_Storage (libisofs): "));
}

IsoMaster::IsoMaster(const std::string &volumeId)
{
    if (iso_image_new(volumeId.c_str(), &image_) < 0)
        image_ = nullptr;
    else
        iso_tree_set_follow_symlinks(image_, 1);
}

IsoMaster::~IsoMaster()
{
    if (image_)
        iso_image_unref(image_);
}

int32_t IsoMaster::addFile(const std::string &name, const std::string &source)
{
    char *real = ::realpath(source.c_str(), nullptr);
    if (!real)
        return AS_FileNotFound;
    IsoNode *node = nullptr;
    const int result = iso_tree_add_new_node(image_, iso_image_get_root(image_), name.c_str(), real, &node);
    std::free(real);
    if (result == static_cast<int>(ISO_NODE_NAME_NOT_UNIQUE))
        return AS_FileExists;
    return result < 0 ? AS_InvalidFile : AS_Ok;
}

burn::burn_source *IsoMaster::createSource()
{
    IsoWriteOpts *opts = nullptr;
    if (iso_write_opts_new(&opts, 0) < 0)
        return nullptr;
    iso_write_opts_set_iso_level(opts, 2);
    iso_write_opts_set_max_37_char_filenames(opts, 1);
    iso_write_opts_set_omit_version_numbers(opts, 1);
    iso_write_opts_set_allow_lowercase(opts, 1);
    iso_write_opts_set_relaxed_vol_atts(opts, 1);  // keeps the volume id's case
    ::burn_source *source = nullptr;
    const int result = iso_image_create_burn_source(image_, opts, &source);
    iso_write_opts_free(opts);
    // The same structure as libburn's; only the namespace of its declaration differs.
    return result < 0 ? nullptr : reinterpret_cast<burn::burn_source *>(source);
}

}  // namespace asstorage
