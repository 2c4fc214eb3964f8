// A UDF file system (revisions 1.02 to 2.01 on type 1 partitions) read back into a tree of
// entries: anchor, volume descriptors, file set, then every file entry with its dates,
// permissions and extents. Layouts with virtual, sparable or metadata partitions are refused.

#include "platform/storage/DiscReader.h"

#include "platform/Utf8Encode.h"
#include "platform/storage/StorageInternal.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <set>

namespace asstorage {
namespace {

// Parses raw 2048-byte blocks by fixed byte offsets, filling a DiscVolume as it goes. The anchor
// leads to a descriptor sequence, which must be read first because it yields the partitions and
// the map table that later block references are translated through. The file set then gives the
// root, from which entry() and directory() call each other down the tree, depth first. File data
// stays on the disc as lists of extents, except data embedded in a file entry. One bad entry ends
// the whole read with its error code.
constexpr uint64_t kMaxDirectoryBytes = 64ull << 20;
// Each level adds a nested pair of entry() and directory() calls, so this bounds the stack as well
// as the tree.
constexpr int kMaxDepth = 64;

uint16_t get16(const uint8_t *p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t get32(const uint8_t *p) { return get16(p) | (uint32_t(get16(p + 2)) << 16); }
uint64_t get64(const uint8_t *p) { return get32(p) | (uint64_t(get32(p + 4)) << 32); }

// The checksum is the sum, modulo 256, of the tag's 16 bytes without byte 4, which stores it. A
// block of another kind fails at the id before anything is summed.
bool tagIs(const uint8_t *p, uint16_t id)
{
    if (get16(p) != id)
        return false;
    uint8_t sum = 0;
    for (int i = 0; i < 16; ++i)
        if (i != 4)
            sum = static_cast<uint8_t>(sum + p[i]);
    return sum == p[4];
}

struct LongAd {
    uint32_t length;
    uint32_t block;
    uint16_t partition;
};

// The top two bits of the length hold the extent's type, so they are masked off to leave a byte
// count.
LongAd longAd(const uint8_t *p) { return {get32(p) & 0x3fffffff, get32(p + 4), get16(p + 8)}; }

using tavo::appendUtf8;

// OSTA compressed Unicode to UTF-8.
std::string compressedText(const uint8_t *p, size_t length)
{
    std::string out;
    // The first byte is the compression id, so a name needs at least two bytes to hold a
    // character.
    if (length < 2)
        return out;
    if (p[0] == 16) {
        for (size_t i = 1; i + 1 < length; i += 2) {
            uint32_t unit = (uint32_t(p[i]) << 8) | p[i + 1];
            // Characters beyond 16 bits come as a surrogate pair: d83d de00 gives 0x10000 + (0x3d
            // << 10) + 0x200 = 0x1f600. The bound on i + 3 keeps the second unit inside the name.
            if (unit >= 0xd800 && unit < 0xdc00 && i + 3 < length) {
                const uint32_t low = (uint32_t(p[i + 2]) << 8) | p[i + 3];
                if (low >= 0xdc00 && low < 0xe000) {
                    unit = 0x10000 + ((unit - 0xd800) << 10) + (low - 0xdc00);
                    i += 2;
                }
            }
            // A surrogate left without its partner becomes the replacement character, as it has no
            // valid UTF-8 form.
            appendUtf8(out, unit >= 0xd800 && unit < 0xe000 ? 0xfffd : unit);
        }
    } else {
        for (size_t i = 1; i < length; ++i)
            appendUtf8(out, p[i]);
    }
    return out;
}

// The field's last byte counts the bytes in use, compression id included. A zero count, or one
// reaching past the field, gives an empty string.
std::string dstringText(const uint8_t *p, size_t size)
{
    const size_t used = p[size - 1];
    return used == 0 || used > size - 1 ? std::string() : compressedText(p, used);
}

AS_Date udfDate(const uint8_t *p)
{
    // The low 12 bits are a signed offset in minutes and the top four are the timestamp's type.
    // For example, 0xfc4 is 4036, less 4096 gives -60, stored below as -4 quarter hours.
    int zone = get16(p) & 0xfff;
    if (zone & 0x800)
        zone -= 0x1000;
    if (zone == -2047)
        zone = 0;  // no zone recorded
    AS_Date date{};
    date.year = get16(p + 2);
    date.month = p[4];
    date.day = p[5];
    date.hour = p[6];
    date.minute = p[7];
    date.second = p[8];
    // Twelve bits can hold up to 2047 minutes, or 136 quarter hours, which wouldn't fit the int8_t
    // without the clamp.
    date.zone = static_cast<int8_t>(std::clamp(zone / 15, -128, 127));
    return date;
}

class UdfTree {
public:
    explicit UdfTree(BlockReader &reader) : reader_(reader) {}

    int32_t read(DiscVolume &volume)
    {
        uint8_t block[kBlockSize];
        const uint64_t last = reader_.blocks();
        bool anchored = false;
        // Candidate anchor places, tried in order. The subtractions can't wrap because
        // readUdfVolume() refuses anything under 258 blocks.
        for (uint64_t where : {uint64_t(256), last - 1, last - 257}) {
            if (where >= last || !reader_.read(where, 1, block) || !tagIs(block, 2))
                continue;
            anchored = true;
            int32_t result = sequence(get32(block + 20), get32(block + 16), volume);
            // An unsupported layout is final, so the reserve copy is tried only for other errors.
            // sequence() reads into its own buffer, so block still holds the anchor here.
            if (result != AS_Ok && result != AS_NotSupported)
                result = sequence(get32(block + 28), get32(block + 24), volume);  // the reserve copy
            if (result != AS_Ok)
                return result;
            break;
        }
        if (!anchored)
            return AS_MediaError;
        // The integrity descriptor's address counts from the start of the disc, so it bypasses
        // absolute(). Without a readable one, the creation date stands in.
        if (lvid_.length >= kBlockSize && reader_.read(lvid_.block, 1, block) && tagIs(block, 9))
            volume.modified = udfDate(block + 16);
        else
            volume.modified = volume.created;

        uint64_t at = 0;
        // The file set's address is relative to its partition, so this works only after sequence()
        // has filled the partitions and maps.
        if (!absolute(fileSet_.partition, fileSet_.block, at) || !reader_.read(at, 1, block) || !tagIs(block, 256))
            return AS_MediaError;
        const LongAd root = longAd(block + 400);
        volume.root = DiscEntry{};
        const int32_t result = entry(root, {}, false, volume.root, volume, 0);
        if (result == AS_Ok && !volume.root.folder)
            return AS_MediaError;
        return result;
    }

private:
    // start and length are in blocks; start counts from the beginning of the disc.
    struct Partition {
        uint16_t number;
        uint32_t start;
        uint32_t length;
    };

    int32_t sequence(uint32_t location, uint32_t length, DiscVolume &volume)
    {
        // A failed main sequence may have left some of its partitions and maps behind; they must
        // not mix with those of the reserve copy.
        partitions_.clear();
        mapNumbers_.clear();
        bool logical = false;
        uint8_t block[kBlockSize];
        // Bounds the chain of extents, so one that leads back to itself still ends.
        for (int hops = 0; hops < 8; ++hops) {
            bool moved = false;
            for (uint32_t i = 0; i < std::min<uint32_t>(length / kBlockSize, 256); ++i) {
                if (!reader_.read(uint64_t(location) + i, 1, block))
                    return AS_ReadError;
                const uint16_t id = get16(block);
                // The id comes from the block itself, so this tests just the checksum. A bad tag
                // or the terminating descriptor (8) ends the extent; ids without a branch below
                // are passed over.
                if (!tagIs(block, id) || id == 8)
                    break;
                if (id == 1) {
                    volume.name = dstringText(block + 24, 32);
                    volume.applicationId.assign(reinterpret_cast<const char *>(block + 345),
                                                strnlen(reinterpret_cast<const char *>(block + 345), 23));
                    volume.created = udfDate(block + 376);
                } else if (id == 5) {
                    partitions_.push_back({get16(block + 22), get32(block + 188), get32(block + 192)});
                } else if (id == 6) {
                    if (get32(block + 212) != kBlockSize)
                        return AS_NotSupported;
                    logical = true;
                    const std::string name = dstringText(block + 84, 128);
                    if (!name.empty())
                        logicalName_ = name;
                    fileSet_ = longAd(block + 248);
                    lvid_ = {get32(block + 432), get32(block + 436), 0};
                    const uint32_t tableLength = get32(block + 264), maps = get32(block + 268);
                    // The table starts at byte 440 and must end within this block. The sum is
                    // 64-bit so that a huge length can't wrap past the test.
                    if (440 + uint64_t(tableLength) > kBlockSize)
                        return AS_MediaError;
                    const uint8_t *map = block + 440;
                    for (uint32_t m = 0; m < maps; ++m) {
                        // A map is at least two bytes, its type and its own length. Refusing
                        // shorter ones keeps the walk moving forward and the reads inside the
                        // table.
                        if (map + 2 > block + 440 + tableLength || map[1] < 2 ||
                            map + map[1] > block + 440 + tableLength)
                            return AS_MediaError;
                        // Type 2 maps (virtual, sparable, metadata) are not read here.
                        mapNumbers_.push_back(map[0] == 1 && map[1] == 6 ? int(get16(map + 4)) : -1);
                        map += map[1];
                    }
                } else if (id == 3) {
                    length = get32(block + 16);
                    location = get32(block + 20);
                    moved = true;
                    break;
                }
            }
            if (!moved)
                break;
        }
        if (!logical || partitions_.empty())
            return AS_MediaError;
        // Settled after the loop, so the logical volume's name wins over the primary descriptor's
        // whichever comes first.
        if (!logicalName_.empty())
            volume.name = logicalName_;
        if (fileSet_.partition >= mapNumbers_.size() || mapNumbers_[fileSet_.partition] < 0)
            return AS_NotSupported;
        return AS_Ok;
    }

    // Turns a partition reference and a block within it into a block of the disc. The reference is
    // an index into the map table, not a partition number: with mapNumbers_ {5}, reference 0 means
    // partition 5. It returns false for an unread map, an unknown partition or a block past the
    // partition's end.
    bool absolute(uint16_t reference, uint32_t block, uint64_t &at) const
    {
        if (reference >= mapNumbers_.size() || mapNumbers_[reference] < 0)
            return false;
        for (const Partition &partition : partitions_)
            if (partition.number == mapNumbers_[reference] && block < partition.length) {
                at = uint64_t(partition.start) + block;
                return true;
            }
        return false;
    }

    // Appends a file's allocation descriptors to out.extents in file order. Short ones (type 0, 8
    // bytes) name no partition and take that of the file entry; long ones (16 bytes) carry their
    // own. hops is shared through the recursion, so a looping chain of continuation blocks ends in
    // AS_MediaError.
    int32_t descriptors(const uint8_t *p, uint32_t length, int type, uint16_t partition, DiscEntry &out, int &hops)
    {
        const uint32_t size = type == 0 ? 8 : 16;
        for (uint32_t offset = 0; offset + size <= length; offset += size) {
            const uint32_t raw = get32(p + offset);
            const uint32_t bytes = raw & 0x3fffffff, kind = raw >> 30;
            const uint32_t block = get32(p + offset + 4);
            const uint16_t reference = type == 0 ? partition : get16(p + offset + 8);
            // A zero length marks the end of the list, even if bytes remain.
            if (bytes == 0)
                break;
            uint64_t at = 0;
            if (kind == 3) {  // the list goes on in another block
                uint8_t next[kBlockSize];
                if (++hops > 1000 || !absolute(reference, block, at) || !reader_.read(at, 1, next) ||
                    !tagIs(next, 258) || 24 + uint64_t(get32(next + 20)) > kBlockSize)
                    return AS_MediaError;
                return descriptors(next + 24, get32(next + 20), type, partition, out, hops);
            }
            if (kind == 0) {
                if (!absolute(reference, block, at))
                    return AS_MediaError;
                out.extents.push_back({at, bytes, true});
            } else {
                // Space with nothing recorded keeps its length in the list, so the extents after
                // it stay at their right offsets in the file.
                out.extents.push_back({0, bytes, false});
            }
        }
        return AS_Ok;
    }

    // Reads one file entry into out and, for a folder, everything below it. icb is relative to its
    // partition, and its partition number also serves the entry's short descriptors.
    int32_t entry(const LongAd &icb, const std::string &name, bool hidden, DiscEntry &out, DiscVolume &volume,
                  int depth)
    {
        uint64_t at = 0;
        // absolute() must come first, as it sets the block that seen_ records. A block met a
        // second time is refused, so a folder that contains itself can't recurse forever.
        if (depth > kMaxDepth || !absolute(icb.partition, icb.block, at) || !seen_.insert(at).second)
            return AS_MediaError;
        uint8_t fe[kBlockSize];
        if (!reader_.read(at, 1, fe))
            return AS_ReadError;
        const bool extended = tagIs(fe, 266);
        if (!extended && !tagIs(fe, 261))
            return AS_MediaError;
        const uint8_t fileType = fe[16 + 11];
        // The low three bits say where the data is: 0 short descriptors, 1 long descriptors, 3
        // embedded in the entry itself.
        const int type = get16(fe + 16 + 18) & 7;
        const uint32_t eaLength = get32(fe + (extended ? 208 : 168));
        const uint32_t adLength = get32(fe + (extended ? 212 : 172));
        const uint32_t base = extended ? 216 : 176;
        if (uint64_t(base) + eaLength + adLength > kBlockSize)
            return AS_MediaError;
        out.name = name;
        out.hidden = hidden;
        out.folder = fileType == 4;
        out.symlink = fileType == 12;
        out.hasPermissions = true;
        out.permissions = get32(fe + 44);
        out.size = get64(fe + 56);
        out.modified = udfDate(fe + (extended ? 92 : 84));
        out.created = extended ? udfDate(fe + 104) : out.modified;  // a plain file entry keeps no creation date
        // Extended attributes sit between the fixed fields and the descriptors, so their length
        // has to be skipped.
        const uint8_t *ads = fe + base + eaLength;
        if (type == 3) {
            out.isEmbedded = true;
            // Limited to the file's size, as the area may be longer than the data in it.
            out.embedded.assign(ads, ads + std::min<uint64_t>(adLength, out.size));
        } else if (type == 0 || type == 1) {
            int hops = 0;
            const int32_t result = descriptors(ads, adLength, type, icb.partition, out, hops);
            if (result != AS_Ok)
                return result;
        } else {
            return AS_NotSupported;
        }
        return out.folder ? directory(out, volume, depth) : AS_Ok;
    }

    int32_t directory(DiscEntry &folder, DiscVolume &volume, int depth)
    {
        // Checked before the buffer is allocated, because the size comes from the disc and could
        // be anything.
        if (folder.size > kMaxDirectoryBytes)
            return AS_MediaError;
        std::vector<uint8_t> data(folder.size);
        if (readDiscEntry(reader_, folder, 0, data.data(), static_cast<uint32_t>(data.size())) !=
            static_cast<int64_t>(data.size()))
            return AS_ReadError;
        // Records follow one another with no count; a tail shorter than the 38 fixed bytes is
        // ignored.
        for (size_t offset = 0; offset + 38 <= data.size();) {
            const uint8_t *fid = data.data() + offset;
            if (!tagIs(fid, 257))
                return AS_MediaError;
            const uint8_t characteristics = fid[18], nameLength = fid[19];
            const uint16_t useLength = get16(fid + 36);
            // Both variable lengths are tested before the name is read, so a damaged record can't
            // lead past the buffer.
            if (offset + 38 + useLength + nameLength > data.size())
                return AS_MediaError;
            if (!(characteristics & 0x0c)) {  // neither deleted nor the parent
                DiscEntry child;
                const int32_t result = entry(longAd(fid + 20), compressedText(fid + 38 + useLength, nameLength),
                                             characteristics & 0x1, child, volume, depth + 1);
                if (result != AS_Ok)
                    return result;
                // Counted once the child's whole subtree has been read. The root has no parent
                // record and so isn't counted.
                ++(child.folder ? volume.folders : volume.files);
                folder.children.push_back(std::move(child));
            }
            // Records are padded to four bytes: with no implementation use and a 9-byte name, 47
            // becomes 48.
            offset += (38 + useLength + nameLength + 3) & ~size_t(3);
        }
        return AS_Ok;
    }

    BlockReader &reader_;
    std::vector<Partition> partitions_;
    std::vector<int> mapNumbers_;  // partition reference -> partition number, -1 for a map not read here
    LongAd fileSet_{};
    LongAd lvid_{};
    std::string logicalName_;
    // Disc blocks of the file entries visited so far, across the whole tree.
    std::set<uint64_t> seen_;
};

}  // namespace

int32_t readUdfVolume(BlockReader &reader, DiscVolume &volume)
{
    // The farthest anchor candidate is 257 blocks before the end; with 258 blocks that is block 1.
    if (reader.blocks() < 258)
        return AS_MediaError;
    return UdfTree(reader).read(volume);
}

}  // namespace asstorage
