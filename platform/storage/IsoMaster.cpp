/*
 * Builds and edits an ISO 9660 tree in memory through libisofs and turns it into a source that
 * libburn can write. Files, folders and boot images are added to the tree by path, and their
 * contents are read when the source is consumed. For a further session, importSession() first
 * loads the old tree into the same image; it also sets the flag that makes createSource() write an
 * appended session instead of a whole file system. Paths have no leading slash, and results from
 * libisofs are turned into AS_ codes.
 */
#include "platform/storage/IsoMaster.h"

#include "platform/storage/AS_Storage.h"

#include "platform/storage/DiscReader.h"
#include "platform/storage/IsoBlockSource.h"
#include "platform/storage/IsoFileStream.h"
#include "platform/storage/UdfImage.h"

#include <libisofs/libisofs.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <sys/stat.h>

namespace asstorage {

// iso_init() must run before other libisofs calls. "NEVER" queues no messages, while those of
// severity FAILURE and above are printed with the given prefix.
void initIsoLibrary()
{
    iso_init();
    iso_set_msgs_severities(const_cast<char *>("NEVER"), const_cast<char *>("FAILURE"),
                            const_cast<char *>("AS_Storage (libisofs): "));
}

namespace {

constexpr uint32_t kLevel1 = 0x2, kLevel2 = 0x4, kLevel2Long = 0x8, kVersionless = 0x10, kJoliet = 0x20;

}  // namespace

// One unknown bit rejects the whole request: 0x22 (level 1 with Joliet) is accepted, 0x23 is not,
// and neither is 0.
bool IsoMaster::produces(uint32_t fileSystems)
{
    return fileSystems != 0 && (fileSystems & ~(kLevel1 | kLevel2 | kLevel2Long | kVersionless | kJoliet)) == 0;
}

IsoMaster::IsoMaster(const std::string &volumeId, uint32_t fileSystems) : fileSystems_(fileSystems)
{
    // On failure image_ is null, and the destructor then has nothing to release.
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

namespace {

// A regular file gets our own stream, which reads in large pieces; anything else is left to
// libisofs's own node from the hard disk.
int addNode(Iso_Image *image, IsoDir *parent, const std::string &name, const char *real)
{
    struct stat st {};
    if (::stat(real, &st) != 0 || !S_ISREG(st.st_mode)) {
        IsoNode *node = nullptr;
        return iso_tree_add_new_node(image, parent, name.c_str(), real, &node);
    }
    IsoStream *stream = tavo_iso_file_stream(real, &st);
    if (!stream)
        return ISO_OUT_OF_MEM;
    IsoFile *file = nullptr;
    const int result = iso_image_add_new_file(image, parent, name.c_str(), stream, &file);
    if (result < 0) {
        // After a failure the stream's reference is still ours to drop; after success the image
        // owns it.
        iso_stream_unref(stream);
        return result;
    }
    auto *node = reinterpret_cast<IsoNode *>(file);
    // A node made from a stream knows nothing of the file on the hard disk, so its attributes are
    // copied over from the stat result.
    iso_node_set_permissions(node, st.st_mode & 07777);
    iso_node_set_uid(node, st.st_uid);
    iso_node_set_gid(node, st.st_gid);
    iso_node_set_mtime(node, st.st_mtime);
    iso_node_set_atime(node, st.st_atime);
    iso_node_set_ctime(node, st.st_ctime);
    return result;
}

int32_t addFileTo(Iso_Image *image, IsoDir *parent, const std::string &name, const std::string &source)
{
    // Resolves symbolic links and fails when the source doesn't exist, which gives the caller a
    // clear error before the tree is touched.
    char *real = ::realpath(source.c_str(), nullptr);
    if (!real)
        return AS_FileNotFound;
    const int result = addNode(image, parent, name, real);
    // The path can go now: a stream made by addNode() holds its own copy.
    std::free(real);
    if (result == static_cast<int>(ISO_NODE_NAME_NOT_UNIQUE))
        return AS_FileExists;
    return result < 0 ? AS_InvalidFile : AS_Ok;
}

// The folder that holds path, and the path's last component.
IsoDir *parentOf(Iso_Image *image, const std::string &path, std::string &leaf)
{
    // "a/b/c" gives the folder "/a/b" and the leaf "c"; a path without a slash belongs in the
    // root. Missing parents aren't created: the result is null, also when the parent is a file.
    const size_t slash = path.rfind('/');
    leaf = slash == std::string::npos ? path : path.substr(slash + 1);
    if (slash == std::string::npos)
        return iso_image_get_root(image);
    IsoNode *node = nullptr;
    const std::string parent = "/" + path.substr(0, slash);
    if (iso_tree_path_to_node(image, parent.c_str(), &node) != 1 || iso_node_get_type(node) != LIBISO_DIR)
        return nullptr;
    return reinterpret_cast<IsoDir *>(node);
}

}  // namespace

int32_t IsoMaster::addFile(const std::string &name, const std::string &source)
{
    return addFileTo(image_, iso_image_get_root(image_), name, source);
}

int32_t IsoMaster::addFileAt(const std::string &path, const std::string &source)
{
    std::string leaf;
    IsoDir *parent = parentOf(image_, path, leaf);
    if (!parent)
        return AS_FolderNotFound;
    return addFileTo(image_, parent, leaf, source);
}

int32_t IsoMaster::addFolder(const std::string &path)
{
    std::string leaf;
    IsoDir *parent = parentOf(image_, path, leaf);
    if (!parent)
        return AS_FolderNotFound;
    IsoDir *dir = nullptr;
    // libisofs refuses a name already in the folder, so adding an existing folder reports
    // AS_FileExists and leaves the old one alone.
    const int result = iso_tree_add_new_dir(parent, leaf.c_str(), &dir);
    if (result == static_cast<int>(ISO_NODE_NAME_NOT_UNIQUE))
        return AS_FileExists;
    return result < 0 ? AS_InvalidFolder : AS_Ok;
}

int32_t IsoMaster::remove(const std::string &path)
{
    IsoNode *node = nullptr;
    const std::string absolute = "/" + path;
    if (iso_tree_path_to_node(image_, absolute.c_str(), &node) != 1)
        return AS_FileNotFound;
    return iso_node_remove(node) < 0 ? AS_Fatal : AS_Ok;
}

// Everything that can be checked is checked before the node leaves its folder. A target that
// exists is never replaced, and moving a node onto its own path also answers AS_FileExists.
int32_t IsoMaster::move(const std::string &from, const std::string &to)
{
    IsoNode *node = nullptr;
    const std::string absolute = "/" + from;
    if (iso_tree_path_to_node(image_, absolute.c_str(), &node) != 1)
        return AS_FileNotFound;
    std::string leaf;
    IsoDir *parent = parentOf(image_, to, leaf);
    if (!parent)
        return AS_FolderNotFound;
    IsoNode *existing = nullptr;
    if (iso_dir_get_node(parent, leaf.c_str(), &existing) == 1)
        return AS_FileExists;
    iso_node_ref(node);  // kept alive between leaving its folder and joining the new one
    int result = iso_node_take(node);
    // Renamed while it is in no folder, so the new name can't clash with a neighbour in the old
    // one.
    if (result >= 0)
        result = iso_node_set_name(node, leaf.c_str());
    if (result >= 0)
        result = iso_dir_add_node(parent, node, ISO_REPLACE_NEVER);
    iso_node_unref(node);
    return result < 0 ? AS_Fatal : AS_Ok;
}

namespace {

constexpr const char *kBootImage = ".boot-image";  // hidden: only the catalog points at it
constexpr const char *kBootCatalog = ".boot-catalog";
constexpr int kHiddenEverywhere =
    LIBISO_HIDE_ON_RR | LIBISO_HIDE_ON_JOLIET | LIBISO_HIDE_ON_1999 | LIBISO_HIDE_ON_HFSPLUS | LIBISO_HIDE_ON_FAT;

}  // namespace

// The old boot image goes first, whatever follows: type 0 does only that, and a later error leaves
// the disc without a boot image. Types 1 to 3 emulate a floppy, 4 a hard disk, 5 and 6 nothing.
int32_t IsoMaster::setBoot(const std::string &source, int32_t type, uint64_t size)
{
    IsoDir *root = iso_image_get_root(image_);
    IsoNode *old = nullptr;
    // Removes the boot record only; the node that holds the image's data is a normal tree entry
    // and has to be removed by name.
    iso_image_remove_boot_image(image_);
    if (iso_dir_get_node(root, kBootImage, &old) == 1)
        iso_node_remove(old);
    if (type == 0)
        return AS_Ok;
    // 1200, 1440 and 2880 KiB for types 1, 2 and 3. An emulated floppy must match its size
    // exactly; the other types take any size here.
    static constexpr uint64_t floppyBytes[] = {1228800, 1474560, 2949120};
    if (type < 1 || type > 6 || (type <= 3 && size != floppyBytes[type - 1]))
        return AS_InvalidParameter;
    char *real = ::realpath(source.c_str(), nullptr);
    if (!real)
        return AS_FileNotFound;
    IsoNode *node = nullptr;
    int result = iso_tree_add_new_node(image_, root, kBootImage, real, &node);
    std::free(real);
    if (result == static_cast<int>(ISO_NODE_NAME_NOT_UNIQUE))
        return AS_FileExists;
    if (result < 0)
        return AS_InvalidFile;
    // Hidden from every tree, yet its data must still be written, as the boot catalog points at
    // it.
    iso_node_set_hidden(node, kHiddenEverywhere | LIBISO_HIDE_BUT_WRITE);
    const eltorito_boot_media_type media = type <= 3   ? ELTORITO_FLOPPY_EMUL
                                           : type == 4 ? ELTORITO_HARD_DISC_EMUL
                                                       : ELTORITO_NO_EMUL;
    ElToritoBootImage *boot = nullptr;
    result = iso_image_set_boot_image(image_, (std::string("/") + kBootImage).c_str(), media,
                                      (std::string("/") + kBootCatalog).c_str(), &boot);
    if (result < 0) {
        // Without a catalog entry the hidden node would only take up space on the disc.
        iso_node_remove(node);
        return AS_InvalidParameter;  // e.g. a hard-disk image without a master boot record
    }
    iso_image_set_boot_catalog_hidden(image_, kHiddenEverywhere);
    // The size is rounded up to sectors: 2048 bytes give 4, 2049 give 5.
    if (media == ELTORITO_NO_EMUL) {
        // The load size counts 512-byte sectors; the whole file, as far as the field reaches.
        el_torito_set_load_size(boot, static_cast<short>(std::min<uint64_t>((size + 511) / 512, 0xffff)));
        // This is the one place where types 5 and 6 differ.
        if (type == 6)
            el_torito_set_isolinux_options(boot, 1, 0);  // patch the boot info table
    }
    return AS_Ok;
}

void IsoMaster::setVolumeId(const std::string &volumeId) { iso_image_set_volume_id(image_, volumeId.c_str()); }

namespace {

// Appends the tree below dir, each folder before its contents, as paths like "a/b". lowestData is
// only ever lowered, so the caller must start it at the highest value.
void listTree(IsoDir *dir, const std::string &prefix, std::vector<UdfFile> &files, std::vector<std::string> &folders,
              uint32_t &lowestData)
{
    IsoDirIter *iter = nullptr;
    if (iso_dir_get_children(dir, &iter) != 1)
        return;
    IsoNode *node = nullptr;
    while (iso_dir_iter_next(iter, &node) == 1) {
        const std::string path = prefix + iso_node_get_name(node);
        if (iso_node_get_type(node) == LIBISO_DIR) {
            folders.push_back(path);
            listTree(reinterpret_cast<IsoDir *>(node), path + "/", files, folders, lowestData);
            continue;
        }
        // Symbolic links and special files aren't listed.
        if (iso_node_get_type(node) != LIBISO_FILE)
            continue;
        auto *file = reinterpret_cast<IsoFile *>(node);
        // Only path and size are known; the contents are on the old session, so no source is
        // given.
        files.push_back({path, {}, static_cast<uint64_t>(iso_file_get_size(file)), {}, {}});
        int count = 0;
        iso_file_section *sections = nullptr;
        // Tells where the old session holds the file's data. Sections of size 0 are passed over
        // because their block number stands for no data and could lower the result wrongly.
        if (iso_file_get_old_image_sections(file, &count, &sections, 0) == 1) {
            for (int i = 0; i < count; ++i)
                if (sections[i].size > 0)
                    lowestData = std::min(lowestData, sections[i].block);
            // libisofs allocates the array and leaves it to the caller to free.
            std::free(sections);
        }
    }
    iso_dir_iter_free(iter);
}

}  // namespace

int32_t IsoMaster::importSession(std::unique_ptr<BlockReader> reader, uint32_t start, std::vector<UdfFile> &files,
                                 std::vector<std::string> &folders, uint32_t &lowestData)
{
    // An old session that can't be read in full must not be appended to.
    IsoDataSource *source = isoBlockSource(std::move(reader), ISO_DATA_SOURCE_FAILURE);
    // The source owns the reader by now, so dropping the source's reference is all the cleanup the
    // paths below need.
    if (!source)
        return AS_Fatal;
    IsoReadOpts *opts = nullptr;
    if (iso_read_opts_new(&opts, 0) < 0) {
        iso_data_source_unref(source);
        return AS_Fatal;
    }
    // The block where the session to import begins: its volume descriptors are looked for relative
    // to it.
    iso_read_opts_set_start_block(opts, start);
    iso_read_opts_set_preferjoliet(opts, 1);  // the names as they were given, where the disc has them
    iso_read_opts_set_ecma119_map(opts, 1);
    IsoReadImageFeatures *features = nullptr;
    const int result = iso_image_import(image_, source, opts, &features);
    iso_read_opts_free(opts);
    iso_data_source_unref(source);  // the image keeps its own reference
    if (features)
        iso_read_image_features_destroy(features);
    // A block that couldn't be read is told apart from a session that was read but made no sense.
    if (result < 0)
        return result == int(ISO_DATA_SOURCE_FAILURE) || result == int(ISO_DATA_SOURCE_SORRY) ? AS_ReadError
                                                                                               : AS_MediaError;
    // Set only after a complete import, because it makes createSource() rely on the old files'
    // positions.
    imported_ = true;
    // Stays at this value when no file has any data, which a caller can compare like any other
    // block number.
    lowestData = UINT32_MAX;
    listTree(iso_image_get_root(image_), "", files, folders, lowestData);
    return AS_Ok;
}

std::string IsoMaster::volumeId() const
{
    // libisofs may have no volume id to give, and a std::string can't be built from null.
    const char *id = iso_image_get_volume_id(image_);
    return id ? id : "";
}

// start is the block where the session will be written, as the addresses inside it are absolute.
// header is the buffer that receives the descriptors meant for the start of the medium, or null;
// since libisofs fills it while the session is produced, it has to outlive the source. Returns
// null on failure.
burn::burn_source *IsoMaster::createSource(uint32_t start, unsigned char *header)
{
    IsoWriteOpts *opts = nullptr;
    if (iso_write_opts_new(&opts, 0) < 0)
        return nullptr;
    // An added session keeps the old files where they are; only the new ones are written.
    iso_write_opts_set_appendable(opts, imported_ ? 1 : 0);
    // Must be the block the data really lands on; with another one, each address in the new tree
    // would be off by the difference.
    iso_write_opts_set_ms_block(opts, start);
    iso_write_opts_set_overwrite_buf(opts, header);
    // The longest names asked for set the primary tree's level; Joliet comes beside it.
    if (fileSystems_ & kLevel2Long) {
        iso_write_opts_set_iso_level(opts, 2);
        iso_write_opts_set_max_37_char_filenames(opts, 1);
        iso_write_opts_set_omit_version_numbers(opts, 1);
        iso_write_opts_set_allow_lowercase(opts, 1);
        iso_write_opts_set_relaxed_vol_atts(opts, 1);  // keeps the volume id's case
    } else {
        // Level 2 allows longer names than 8.3, so either of its two variants selects it; level 1
        // is left for the rest.
        iso_write_opts_set_iso_level(opts, (fileSystems_ & (kLevel2 | kVersionless)) ? 2 : 1);
        if (fileSystems_ & kVersionless)
            iso_write_opts_set_omit_version_numbers(opts, 1);
    }
    iso_write_opts_set_fifo_size(opts, 8192);  // 16 MB between libisofs's writer and ours
    if (fileSystems_ & kJoliet)
        iso_write_opts_set_joliet(opts, 1);
    ::burn_source *source = nullptr;
    const int result = iso_image_create_burn_source(image_, opts, &source);
    // The source doesn't need the options once it is created, so they are freed on success and
    // failure alike.
    iso_write_opts_free(opts);
    // The same structure as libburn's; only the namespace of its declaration differs.
    return result < 0 ? nullptr : reinterpret_cast<burn::burn_source *>(source);
}

// Whether a read of bytes can go ahead without draining the buffer. The demand is capped at half
// the buffer, or a large request could never be met: with the 16 MB set above, asking for 64 MB
// waits for 8 MB.
bool IsoMaster::buffered(burn::burn_source *source, size_t bytes)
{
    size_t size = 0, free = 0;
    // State 1 means that data is still being produced and consumed.
    const int state = iso_ring_buffer_get_status(reinterpret_cast<::burn_source *>(source), &size, &free);
    // Only a running input is waited for; an ended or failed one is read to hear its end.
    return state != 1 || size - std::min(free, size) >= std::min(bytes, size / 2);
}

}  // namespace asstorage
