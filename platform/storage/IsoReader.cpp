// An ISO 9660 file system read back through libisofs's import, over the disc's blocks.

#include "platform/storage/DiscReader.h"
#include "platform/storage/IsoBlockSource.h"

#include "platform/storage/StorageInternal.h"

#include <libisofs/libisofs.h>

#include <cstdlib>
#include <cstring>

namespace asstorage {
namespace {

// "YYYYMMDDHHMMSScc" and a zone in quarter hours, as the primary volume descriptor keeps dates.
AS_Date decimalDate(const uint8_t *p)
{
    // Digits are taken from left to right, so "2024" grows as 2, 20, 202, 2024. A byte that is no
    // digit counts as 0, so a date left blank gives zeros.
    auto number = [&](int at, int digits) {
        int value = 0;
        for (int i = 0; i < digits; ++i)
            value = value * 10 + (p[at + i] >= '0' && p[at + i] <= '9' ? p[at + i] - '0' : 0);
        return value;
    };
    AS_Date date{};
    date.year = static_cast<uint16_t>(number(0, 4));
    date.month = static_cast<uint8_t>(number(4, 2));
    date.day = static_cast<uint8_t>(number(6, 2));
    date.hour = static_cast<uint8_t>(number(8, 2));
    date.minute = static_cast<uint8_t>(number(10, 2));
    date.second = static_cast<uint8_t>(number(12, 2));
    // This byte is binary and signed, unlike the digits before it: 0xFC becomes -4, one hour
    // behind GMT. The hundredths in bytes 14 and 15 are dropped.
    date.zone = static_cast<int8_t>(p[16]);
    return date;
}

// Adds the children of dir to into and counts them in volume, calling itself for each folder. The
// root comes in at depth 0 and 64 is the last depth taken, which bounds the recursion on a damaged
// or hostile tree. An error ends the loop at every level on the way up, and each level still frees
// its iterator.
int32_t readTree(IsoDir *dir, DiscEntry &into, DiscVolume &volume, int depth)
{
    if (depth > 64)
        return AS_MediaError;
    IsoDirIter *iter = nullptr;
    if (iso_dir_get_children(dir, &iter) < 0)
        return AS_Fatal;
    IsoNode *node = nullptr;
    int32_t result = AS_Ok;
    while (result == AS_Ok && iso_dir_iter_next(iter, &node) == 1) {
        const IsoNodeType type = iso_node_get_type(node);
        if (type == LIBISO_BOOT || type == LIBISO_SPECIAL)
            continue;  // the boot catalog and device nodes are no files
        DiscEntry entry;
        entry.name = iso_node_get_name(node);
        entry.modified = dateFromTime(iso_node_get_mtime(node));
        entry.created = dateFromTime(iso_node_get_ctime(node));
        entry.hidden = iso_node_get_hidden(node) != 0;
        if (type == LIBISO_DIR) {
            entry.folder = true;
            ++volume.folders;
            result = readTree(reinterpret_cast<IsoDir *>(node), entry, volume, depth + 1);
        } else if (type == LIBISO_SYMLINK) {
            entry.symlink = true;
            ++volume.files;
        } else {
            auto *file = reinterpret_cast<IsoFile *>(node);
            entry.size = static_cast<uint64_t>(iso_file_get_size(file));
            int count = 0;
            iso_file_section *sections = nullptr;
            // The section array is allocated for the caller, hence the free. A file may lie in
            // several sections, each becoming one extent in file order; an empty file without any
            // is accepted.
            if (iso_file_get_old_image_sections(file, &count, &sections, 0) == 1) {
                for (int i = 0; i < count; ++i)
                    entry.extents.push_back({sections[i].block, sections[i].size, true});
                std::free(sections);
            } else if (entry.size > 0) {
                result = AS_MediaError;  // data without a place on the disc
            }
            ++volume.files;
        }
        // The entry is moved only after its own subtree is complete, so the reference the
        // recursive call held never pointed into a growing vector.
        into.children.push_back(std::move(entry));
    }
    iso_dir_iter_free(iter);
    return result;
}

// The default entry's media type in the disc's El Torito catalog: 1-3 floppy, 4 hard disk, 5 no
// emulation; 0 when the disc has no catalog. libisofs folds the floppy kinds into one.
uint32_t catalogBootType(BlockReader &reader)
{
    uint8_t block[2048];
    // Further volume descriptors follow the primary one at block 16. The search ends at the
    // terminator (type 255), at a block without the signature, or after block 31.
    for (uint64_t at = 17; at < 32 && reader.read(at, 1, block); ++at) {
        if (block[0] == 255 || std::memcmp(block + 1, "CD001", 5) != 0)
            break;
        if (block[0] != 0 || std::memcmp(block + 7, "EL TORITO SPECIFICATION", 23) != 0)
            continue;
        // The catalog's block number is little-endian: bytes 13 01 00 00 (hex) give 0x113, block
        // 275. It is taken out before the next read reuses the buffer.
        const uint32_t catalog = block[0x47] | block[0x48] << 8 | block[0x49] << 16 | uint32_t(block[0x4a]) << 24;
        // The catalog must begin with a validation entry (1), and the default entry at byte 32
        // must be marked bootable (0x88).
        if (!reader.read(catalog, 1, block) || block[0] != 1 || block[32] != 0x88)
            return 0;
        const uint8_t media = block[33] & 0x0f;
        // The low four bits hold the medium: 0 becomes 5, 1 to 4 stay as they are, and anything
        // above gives 0.
        return media == 0 ? 5 : media <= 4 ? media : 0;
    }
    return 0;
}

uint32_t bootType(IsoImage *image)
{
    ElToritoBootImage *boot = nullptr;
    IsoFile *file = nullptr;
    if (iso_image_get_boot_image(image, &boot, &file, nullptr) != 1 || !boot)
        return 0;
    eltorito_boot_media_type type = ELTORITO_NO_EMUL;
    if (el_torito_get_boot_media_type(boot, &type) != 1)
        return 0;
    if (type == ELTORITO_HARD_DISC_EMUL)
        return 4;
    if (type == ELTORITO_NO_EMUL)
        return 5;
    const off_t size = file ? iso_file_get_size(file) : 0;  // the floppy's size tells its kind
    // A size of 1474560 bytes gives 2 and one of 2949120 gives 3; without a file the size counts
    // as 0 and gives 1.
    return size <= 1228800 ? 1 : size <= 1474560 ? 2 : 3;
}

}  // namespace

int32_t readIsoVolume(BlockReader &reader, DiscVolume &volume)
{
    ensureLibraries();
    uint8_t pvd[2048];
    if (!reader.read(16, 1, pvd))
        return AS_ReadError;
    // The signature is checked on the raw block first, so a disc without ISO 9660 is turned down
    // before libisofs is set to work.
    if (pvd[0] != 1 || std::memcmp(pvd + 1, "CD001", 5) != 0)
        return AS_MediaError;
    IsoDataSource *source = isoBlockSource(reader, ISO_DATA_SOURCE_MISHAP);
    if (!source)
        return AS_Fatal;
    IsoImage *image = nullptr;
    IsoReadOpts *opts = nullptr;
    int result = iso_image_new("", &image);
    // Each step runs only if the one before succeeded, since libisofs reports errors as negative
    // numbers; the clean-up below copes with whatever was not made.
    if (result >= 0)
        result = iso_read_opts_new(&opts, 0);
    if (result >= 0)
        result = iso_image_import(image, source, opts, nullptr);
    if (opts)
        iso_read_opts_free(opts);
    int32_t status = result < 0 ? int32_t(AS_MediaError) : int32_t(AS_Ok);
    if (status == AS_Ok) {
        const char *name = iso_image_get_volume_id(image);
        const char *application = iso_image_get_application_id(image);
        volume.name = name ? name : "";
        volume.applicationId = application ? application : "";
        // The dates are taken from the raw descriptor. Each fills 17 bytes, so the second starts
        // at 813 + 17 = 830.
        volume.created = decimalDate(pvd + 813);
        volume.modified = decimalDate(pvd + 830);
        volume.bootType = bootType(image);
        // The image only tells whether there is a boot entry; the number itself comes from the
        // catalog on the disc, which keeps the floppy kinds apart.
        if (volume.bootType)
            volume.bootType = catalogBootType(reader);
        volume.root.folder = true;
        status = readTree(iso_image_get_root(image), volume.root, volume, 0);
    }
    if (image)
        iso_image_unref(image);  // after this the source is no longer used
    iso_data_source_unref(source);
    return status;
}

}  // namespace asstorage
