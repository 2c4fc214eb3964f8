// UDF writer (revisions 1.02 to 2.01). Layout in 2048-byte blocks: the volume recognition
// sequence at 16-18 (18-20 on a bridge, after the ISO 9660 descriptors), the main and reserve
// descriptor sequences at 32 and 48, the integrity sequence at 64, the first anchor at 256, then
// the partition (file set, its terminator, each directory's entry and data with the root first,
// one file entry per file, a bridge's ISO tables and directories, the files' data), and the last
// anchor in the volume's last block. Metadata is built up front; file data is read from
// the hard disk as libburn asks.

#include "platform/storage/UdfImage.h"

#include "platform/storage/BurnSource.h"
#include "platform/storage/IsoBridge.h"

#include <libburn/libburn.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <map>
#include <optional>
#include <unistd.h>

using namespace burn;

namespace asstorage {
namespace {

constexpr uint32_t kBlock = 2048;
constexpr uint32_t kMainVds = 32, kReserveVds = 48, kIntegrity = 64, kAnchor = 256, kPartitionStart = 257;
constexpr uint32_t kMaxExtent = 0x3ffff800;  // largest extent a 30-bit length holds, in whole blocks

using Block = std::array<uint8_t, kBlock>;

void put16(uint8_t *p, uint16_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
void put32(uint8_t *p, uint32_t v)
{
    put16(p, static_cast<uint16_t>(v));
    put16(p + 2, static_cast<uint16_t>(v >> 16));
}
void put64(uint8_t *p, uint64_t v)
{
    put32(p, static_cast<uint32_t>(v));
    put32(p + 4, static_cast<uint32_t>(v >> 32));
}

uint16_t crc16(const uint8_t *data, size_t size)
{
    uint16_t crc = 0;
    for (size_t i = 0; i < size; ++i) {
        crc ^= static_cast<uint16_t>(data[i]) << 8;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? static_cast<uint16_t>((crc << 1) ^ 0x1021) : static_cast<uint16_t>(crc << 1);
    }
    return crc;
}

// Fills in the 16-byte tag of a descriptor of size bytes at p.
// Revisions before 2.00 record NSR02 and descriptor version 2; later ones NSR03 and version 3.
thread_local uint16_t udfRevision = 0x0150;

uint16_t descriptorVersion() { return udfRevision >= 0x0200 ? 3 : 2; }

const char *nsrId() { return udfRevision >= 0x0200 ? "NSR03" : "NSR02"; }

void tag(uint8_t *p, uint16_t id, uint32_t location, size_t size)
{
    put16(p, id);
    put16(p + 2, descriptorVersion());
    put16(p + 6, 1);  // serial number
    put16(p + 8, crc16(p + 16, size - 16));
    put16(p + 10, static_cast<uint16_t>(size - 16));
    put32(p + 12, location);
    uint8_t sum = 0;
    for (int i = 0; i < 16; ++i)
        if (i != 4)
            sum = static_cast<uint8_t>(sum + p[i]);
    p[4] = sum;
}

// Decodes UTF-8 to code points (ill-formed bytes become U+FFFD).
std::u32string codePoints(const std::string &text)
{
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const int n = c < 0x80 ? 1 : (c & 0xe0) == 0xc0 ? 2 : (c & 0xf0) == 0xe0 ? 3 : (c & 0xf8) == 0xf0 ? 4 : 0;
        if (n == 0 || i + n > text.size()) {
            out.push_back(0xfffd);
            ++i;
            continue;
        }
        char32_t cp = n == 1 ? c : c & (0xff >> (n + 1));
        for (int k = 1; k < n; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3f);
        out.push_back(cp);
        i += n;
    }
    return out;
}

// OSTA compressed Unicode: 8 bits a character when every one fits, else 16 (UTF-16, big end).
std::vector<uint8_t> compressed(const std::string &text)
{
    const std::u32string cps = codePoints(text);
    const bool narrow = std::all_of(cps.begin(), cps.end(), [](char32_t c) { return c < 0x100; });
    std::vector<uint8_t> out{static_cast<uint8_t>(narrow ? 8 : 16)};
    for (char32_t c : cps) {
        if (narrow) {
            out.push_back(static_cast<uint8_t>(c));
            continue;
        }
        auto unit = [&](uint16_t u) {
            out.push_back(static_cast<uint8_t>(u >> 8));
            out.push_back(static_cast<uint8_t>(u));
        };
        if (c >= 0x10000) {
            unit(static_cast<uint16_t>(0xd800 + ((c - 0x10000) >> 10)));
            unit(static_cast<uint16_t>(0xdc00 + ((c - 0x10000) & 0x3ff)));
        } else {
            unit(static_cast<uint16_t>(c));
        }
    }
    return out;
}

// A fixed-size dstring: compressed text, cut to fit, its used length in the last byte.
void dstring(uint8_t *p, size_t size, const std::string &text)
{
    const std::vector<uint8_t> bytes = compressed(text);
    const size_t unit = bytes[0] == 16 ? 2 : 1;
    size_t used = bytes.size();
    if (used > size - 1)
        used = 1 + (size - 2) / unit * unit;
    if (used <= 1)
        return;  // an empty dstring is all zeros
    std::memcpy(p, bytes.data(), used);
    p[size - 1] = static_cast<uint8_t>(used);
}

void charspec(uint8_t *p)
{
    p[0] = 0;
    std::memcpy(p + 1, "OSTA Compressed Unicode", 23);
}

void regid(uint8_t *p, const char *id, bool udfSuffix)
{
    std::memcpy(p + 1, id, std::min<size_t>(std::strlen(id), 23));
    if (udfSuffix)
        put16(p + 24, udfRevision);
}

struct Timestamp {
    uint8_t bytes[12] = {};
};

Timestamp stamp(std::time_t t)
{
    Timestamp ts;
    std::tm utc{};
    gmtime_r(&t, &utc);
    put16(ts.bytes, 0x1000);  // local time with offset 0: UTC
    put16(ts.bytes + 2, static_cast<uint16_t>(utc.tm_year + 1900));
    ts.bytes[4] = static_cast<uint8_t>(utc.tm_mon + 1);
    ts.bytes[5] = static_cast<uint8_t>(utc.tm_mday);
    ts.bytes[6] = static_cast<uint8_t>(utc.tm_hour);
    ts.bytes[7] = static_cast<uint8_t>(utc.tm_min);
    ts.bytes[8] = static_cast<uint8_t>(utc.tm_sec);
    return ts;
}

uint64_t blocksFor(uint64_t bytes) { return (bytes + kBlock - 1) / kBlock; }

uint32_t fidSize(size_t nameBytes) { return static_cast<uint32_t>((38 + nameBytes + 3) / 4 * 4); }

std::string lastComponent(const std::string &path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string parentOf(const std::string &path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

struct Directory {
    std::string name;  // last component; empty for the root
    size_t parent = 0;
    std::vector<size_t> folders;  // child directories
    std::vector<size_t> files;    // indexes into the files
    uint64_t bytes = 0;           // its identifiers
    uint64_t entry = 0;           // partition block of its file entry; its data follows
};

struct Layout {
    std::vector<Directory> directories;  // the root first, each parent before its children
    std::vector<uint64_t> fileEntry;     // partition block of each file's entry
    std::vector<uint64_t> dataStart;     // partition block of each file's data
    std::optional<IsoBridge> iso;        // the ISO 9660 side of a bridge volume
    uint64_t isoStart = 0;               // partition block of its tables and directories
    uint64_t partitionBlocks = 0;
    uint64_t totalBlocks = 0;
};

// The directory tree of the folders and of the files' paths; missing parents are made. A bridge
// keeps its ISO tables and directories in the partition, after the file entries, so that the
// file data follows all metadata.
Layout layout(const std::vector<UdfFile> &files, const std::vector<std::string> &folders, bool bridge)
{
    Layout l;
    l.directories.push_back({});
    std::map<std::string, size_t> byPath{{std::string(), 0}};
    auto directory = [&](auto &self, const std::string &path) -> size_t {
        auto found = byPath.find(path);
        if (found != byPath.end())
            return found->second;
        const size_t parent = self(self, parentOf(path));
        l.directories.push_back({lastComponent(path), parent, {}, {}, 0, 0});
        const size_t index = l.directories.size() - 1;
        l.directories[parent].folders.push_back(index);
        byPath[path] = index;
        return index;
    };
    for (const std::string &folder : folders)
        directory(directory, folder);
    for (size_t i = 0; i < files.size(); ++i)
        l.directories[directory(directory, parentOf(files[i].name))].files.push_back(i);

    uint64_t next = 2;  // after the file set and its terminator
    for (Directory &dir : l.directories) {
        dir.bytes = fidSize(0);
        for (size_t child : dir.folders)
            dir.bytes += fidSize(compressed(l.directories[child].name).size());
        for (size_t file : dir.files)
            dir.bytes += fidSize(compressed(lastComponent(files[file].name)).size());
        dir.entry = next;
        next += 1 + blocksFor(dir.bytes);
    }
    for (size_t i = 0; i < files.size(); ++i)
        l.fileEntry.push_back(next++);
    if (bridge) {
        std::vector<BridgeFolder> tree;
        for (const Directory &dir : l.directories)
            tree.push_back({dir.name, dir.parent, dir.folders, dir.files});
        std::vector<std::string> names;
        for (const UdfFile &file : files)
            names.push_back(lastComponent(file.name));
        l.iso.emplace(tree, names);
        l.isoStart = next;
        next += l.iso->blocks();
    }
    for (const UdfFile &file : files) {
        l.dataStart.push_back(next);
        if (file.mirrorOf.empty())
            next += blocksFor(file.size);
    }
    l.partitionBlocks = next;
    l.totalBlocks = kPartitionStart + l.partitionBlocks + 1;
    return l;
}

struct DataRegion {
    uint64_t first;  // absolute block
    uint64_t blocks;
    uint64_t size;
    std::string source;
};

struct UdfSource {
    std::map<uint64_t, Block> metadata;  // absolute block -> contents
    std::vector<DataRegion> regions;     // in block order
    uint64_t totalBlocks = 0;
    uint64_t position = 0;  // bytes handed out
    int fd = -1;
    size_t openRegion = SIZE_MAX;
    size_t cursor = 0;  // the region reads are in; reads run front to back
    bool failed = false;

    ~UdfSource()
    {
        if (fd >= 0)
            ::close(fd);
    }

    // The region holding this block, or null for metadata and gaps.
    const DataRegion *regionOf(uint64_t block)
    {
        if (cursor >= regions.size() || block < regions[cursor].first) {
            auto it = std::upper_bound(regions.begin(), regions.end(), block,
                                       [](uint64_t b, const DataRegion &r) { return b < r.first; });
            cursor = it == regions.begin() ? regions.size() : size_t(it - regions.begin()) - 1;
        }
        while (cursor < regions.size() && block >= regions[cursor].first + regions[cursor].blocks)
            ++cursor;
        if (cursor < regions.size() && block >= regions[cursor].first)
            return &regions[cursor];
        return nullptr;
    }

    // File data straight into the caller's buffer, up to the region's end: whole reads, not one
    // block at a time. False when the file can no longer be read as it was.
    bool readData(const DataRegion &region, uint64_t at, uint8_t *out, size_t length)
    {
        if (openRegion != cursor) {
            if (fd >= 0)
                ::close(fd);
            fd = ::open(region.source.c_str(), O_RDONLY | O_CLOEXEC);
            openRegion = cursor;
            if (fd >= 0)
                ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
        }
        if (fd < 0)
            return false;
        const size_t want = at < region.size ? static_cast<size_t>(std::min<uint64_t>(length, region.size - at)) : 0;
        size_t got = 0;
        while (got < want) {
            const ssize_t n = ::pread(fd, out + got, want - got, static_cast<off_t>(at + got));
            if (n <= 0)
                return false;
            got += static_cast<size_t>(n);
        }
        std::memset(out + want, 0, length - want);  // the last block's padding
        return true;
    }

    // Up to length bytes at the current position, never across a region's or a block's edge
    // outside the regions; the number of bytes, or -1.
    int64_t produce(uint8_t *out, size_t length)
    {
        const uint64_t block = position / kBlock;
        const uint64_t within = position % kBlock;
        if (const DataRegion *region = regionOf(block)) {
            const uint64_t regionEnd = (region->first + region->blocks) * kBlock;
            const size_t take = static_cast<size_t>(std::min<uint64_t>(length, regionEnd - position));
            return readData(*region, position - region->first * kBlock, out, take) ? int64_t(take) : -1;
        }
        const size_t take = static_cast<size_t>(std::min<uint64_t>(length, kBlock - within));
        auto meta = metadata.find(block);
        if (meta != metadata.end())
            std::memcpy(out, meta->second.data() + within, take);
        else
            std::memset(out, 0, take);
        return int64_t(take);
    }
};

int udfRead(burn_source *source, unsigned char *buffer, int size)
{
    auto *udf = static_cast<UdfSource *>(source->data);
    if (udf->failed)
        return -1;
    const uint64_t end = udf->totalBlocks * kBlock;
    int done = 0;
    while (done < size && udf->position < end) {
        const size_t length = static_cast<size_t>(std::min<uint64_t>(size_t(size - done), end - udf->position));
        const int64_t n = udf->produce(buffer + done, length);
        if (n < 0) {
            udf->failed = true;
            return -1;
        }
        done += static_cast<int>(n);
        udf->position += static_cast<uint64_t>(n);
    }
    return done;
}

off_t udfSize(burn_source *source)
{
    return static_cast<off_t>(static_cast<UdfSource *>(source->data)->totalBlocks * kBlock);
}

int udfSetSize(burn_source *, off_t) { return 1; }

void udfFree(burn_source *source) { delete static_cast<UdfSource *>(source->data); }

int udfCancel(burn_source *) { return 1; }

void volumeDescriptors(UdfSource &udf, uint32_t start, const std::string &volumeId, const Timestamp &ts,
                       uint32_t partitionBlocks, const std::string &setId)
{
    uint32_t sequence = 0;
    auto next = [&](uint32_t offset) -> uint8_t * { return udf.metadata[start + offset].data(); };

    uint8_t *pvd = next(0);
    put32(pvd + 16, sequence++);
    dstring(pvd + 24, 32, volumeId);
    put16(pvd + 56, 1);
    put16(pvd + 58, 1);
    put16(pvd + 60, 2);
    put16(pvd + 62, 2);
    put32(pvd + 64, 1);
    put32(pvd + 68, 1);
    dstring(pvd + 72, 128, setId);
    charspec(pvd + 200);
    charspec(pvd + 264);
    regid(pvd + 344, "*TavoFerrio", false);
    std::memcpy(pvd + 376, ts.bytes, 12);
    regid(pvd + 388, "*TavoFerrio", false);
    tag(pvd, 1, start + 0, 512);

    uint8_t *iuvd = next(1);
    put32(iuvd + 16, sequence++);
    regid(iuvd + 20, "*UDF LV Info", true);
    charspec(iuvd + 52);
    dstring(iuvd + 116, 128, volumeId);
    regid(iuvd + 352, "*TavoFerrio", false);
    tag(iuvd, 4, start + 1, 512);

    uint8_t *pd = next(2);
    put32(pd + 16, sequence++);
    put16(pd + 20, 1);  // allocated
    put16(pd + 22, 0);  // partition number
    regid(pd + 24, udfRevision >= 0x0200 ? "+NSR03" : "+NSR02", false);
    put32(pd + 184, 1);  // read only
    put32(pd + 188, kPartitionStart);
    put32(pd + 192, partitionBlocks);
    regid(pd + 196, "*TavoFerrio", false);
    tag(pd, 5, start + 2, 512);

    uint8_t *lvd = next(3);
    put32(lvd + 16, sequence++);
    charspec(lvd + 20);
    dstring(lvd + 84, 128, volumeId);
    put32(lvd + 212, kBlock);
    regid(lvd + 216, "*OSTA UDF Compliant", true);
    put32(lvd + 248, kBlock);  // the file set: one block at partition block 0
    put32(lvd + 264, 6);
    put32(lvd + 268, 1);
    regid(lvd + 272, "*TavoFerrio", false);
    put32(lvd + 432, 2 * kBlock);
    put32(lvd + 436, kIntegrity);
    lvd[440] = 1;  // type 1 partition map
    lvd[441] = 6;
    put16(lvd + 442, 1);
    put16(lvd + 444, 0);
    tag(lvd, 6, start + 3, 446);

    uint8_t *usd = next(4);
    put32(usd + 16, sequence++);
    tag(usd, 7, start + 4, 24);

    tag(next(5), 8, start + 5, 512);
}

}  // namespace

bool udfNameFits(const std::string &name) { return compressed(lastComponent(name)).size() <= 255; }

uint16_t udfRevisionOf(int32_t fileSystem)
{
    switch (fileSystem) {
    case 0x400:
    case kUdfIsoBridge: return 0x0102;
    case 0x800: return 0x0150;
    case 0x1000: return 0x0200;
    case 0x8000: return 0x0201;
    default: return 0;
    }
}

uint64_t udfImageBlocks(const std::vector<UdfFile> &files, const std::vector<std::string> &folders, bool isoBridge)
{
    return layout(files, folders, isoBridge).totalBlocks;
}

burn_source *createUdfSource(const std::string &volumeId, const std::vector<UdfFile> &files,
                             const std::vector<std::string> &folders, uint16_t revision, bool isoBridge)
{
    for (const UdfFile &file : files)
        if (!udfNameFits(file.name))
            return nullptr;
    for (const std::string &folder : folders)
        if (!udfNameFits(folder))
            return nullptr;
    udfRevision = revision;
    const Layout l = layout(files, folders, isoBridge);
    if (l.partitionBlocks > UINT32_MAX - kPartitionStart - 1)
        return nullptr;
    auto udf = std::make_unique<UdfSource>();
    udf->totalBlocks = l.totalBlocks;
    const std::time_t when = std::time(nullptr);
    const Timestamp ts = stamp(when);
    char setId[32];
    std::snprintf(setId, sizeof setId, "%08lX%08X", static_cast<unsigned long>(when),
                  static_cast<unsigned>(l.totalBlocks));
    const auto partitionBlocks = static_cast<uint32_t>(l.partitionBlocks);

    // Volume recognition sequence, after the ISO 9660 descriptor set on a bridge.
    const char *vrs[] = {"BEA01", nsrId(), "TEA01"};
    const uint64_t vrsStart = l.iso ? 18 : 16;
    for (int i = 0; i < 3; ++i) {
        uint8_t *p = udf->metadata[vrsStart + i].data();
        std::memcpy(p + 1, vrs[i], 5);
        p[6] = 1;
    }
    volumeDescriptors(*udf, kMainVds, volumeId, ts, partitionBlocks, setId);
    volumeDescriptors(*udf, kReserveVds, volumeId, ts, partitionBlocks, setId);

    // Integrity sequence: closed.
    uint8_t *lvid = udf->metadata[kIntegrity].data();
    std::memcpy(lvid + 16, ts.bytes, 12);
    put32(lvid + 28, 1);
    put64(lvid + 40, 16 + files.size() + l.directories.size());  // next unique id
    put32(lvid + 72, 1);
    put32(lvid + 76, 46);
    put32(lvid + 80, 0);
    put32(lvid + 84, partitionBlocks);
    regid(lvid + 88, "*TavoFerrio", false);
    put32(lvid + 120, static_cast<uint32_t>(files.size()));
    put32(lvid + 124, static_cast<uint32_t>(l.directories.size()));
    put16(lvid + 128, revision);
    put16(lvid + 130, revision);
    put16(lvid + 132, revision);
    tag(lvid, 9, kIntegrity, 134);
    tag(udf->metadata[kIntegrity + 1].data(), 8, kIntegrity + 1, 512);

    // Anchors at 256 and in the last block.
    for (uint64_t where : {uint64_t(kAnchor), l.totalBlocks - 1}) {
        uint8_t *avdp = udf->metadata[where].data();
        put32(avdp + 16, 16 * kBlock);
        put32(avdp + 20, kMainVds);
        put32(avdp + 24, 16 * kBlock);
        put32(avdp + 28, kReserveVds);
        tag(avdp, 2, static_cast<uint32_t>(where), 512);
    }

    // File set and its terminator (locations inside the partition).
    uint8_t *fsd = udf->metadata[kPartitionStart].data();
    std::memcpy(fsd + 16, ts.bytes, 12);
    put16(fsd + 28, 3);
    put16(fsd + 30, 3);
    put32(fsd + 32, 1);
    put32(fsd + 36, 1);
    charspec(fsd + 48);
    dstring(fsd + 112, 128, volumeId);
    charspec(fsd + 240);
    dstring(fsd + 304, 32, volumeId);
    put32(fsd + 400, kBlock);
    put32(fsd + 404, static_cast<uint32_t>(l.directories[0].entry));
    regid(fsd + 416, "*OSTA UDF Compliant", true);
    tag(fsd, 256, 0, 512);
    tag(udf->metadata[kPartitionStart + 1].data(), 8, 1, 512);

    // A file entry: directory or file, with its data as short allocation descriptors.
    using Runs = std::vector<std::pair<uint64_t, uint64_t>>;  // bytes, partition block
    auto contiguous = [](uint64_t size, uint64_t at) {
        Runs runs;
        for (uint64_t left = size; left > 0;) {
            const uint64_t length = std::min<uint64_t>(left, kMaxExtent);
            runs.push_back({length, at});
            at += blocksFor(length);
            left -= length;
        }
        return runs;
    };
    auto fileEntry = [&](uint32_t block, bool directory, uint64_t size, const Runs &runs, uint64_t uniqueId,
                         uint16_t links) {
        uint8_t *fe = udf->metadata[kPartitionStart + block].data();
        put16(fe + 16 + 4, 4);  // strategy 4
        put16(fe + 16 + 8, 1);
        fe[16 + 11] = directory ? 4 : 5;
        put16(fe + 16 + 18, 0);  // short allocation descriptors
        put32(fe + 36, 0xffffffff);
        put32(fe + 40, 0xffffffff);
        put32(fe + 44, directory ? 0x14a5 : 0x1084);
        put16(fe + 48, links);
        put64(fe + 56, size);
        put64(fe + 64, blocksFor(size));
        for (int t = 0; t < 3; ++t)
            std::memcpy(fe + 72 + 12 * t, ts.bytes, 12);
        put32(fe + 108, 1);
        regid(fe + 128, "*TavoFerrio", false);
        put64(fe + 160, uniqueId);
        uint32_t ads = 0;
        for (const auto &[length, at] : runs) {
            put32(fe + 176 + ads, static_cast<uint32_t>(length));
            put32(fe + 180 + ads, static_cast<uint32_t>(at));
            ads += 8;
        }
        put32(fe + 172, ads);
        tag(fe, 261, block, 176 + ads);
    };

    // Directories: each entry followed by its identifiers (the parent first; the root's parent
    // is the root itself). Unique ids: 0 for the root, 16 on for the rest.
    auto uniqueOfDirectory = [&](size_t d) -> uint64_t { return d == 0 ? 0 : 16 + files.size() + d - 1; };
    for (size_t d = 0; d < l.directories.size(); ++d) {
        const Directory &dir = l.directories[d];
        const uint64_t data = dir.entry + 1;
        fileEntry(static_cast<uint32_t>(dir.entry), true, dir.bytes, contiguous(dir.bytes, data), uniqueOfDirectory(d),
                  static_cast<uint16_t>(std::min<size_t>(1 + dir.folders.size(), 0xffff)));
        std::vector<uint8_t> bytes(blocksFor(dir.bytes) * kBlock, 0);
        size_t offset = 0;
        auto identifier = [&](uint8_t characteristics, const std::vector<uint8_t> &name, uint64_t icbBlock,
                              uint64_t uniqueId) {
            const uint32_t size = fidSize(name.size());
            uint8_t *fid = bytes.data() + offset;
            put16(fid + 16, 1);
            fid[18] = characteristics;
            fid[19] = static_cast<uint8_t>(name.size());
            put32(fid + 20, kBlock);
            put32(fid + 24, static_cast<uint32_t>(icbBlock));
            put32(fid + 32, static_cast<uint32_t>(uniqueId));  // the UDF unique id of the entry
            if (!name.empty())
                std::memcpy(fid + 38, name.data(), name.size());
            tag(fid, 257, static_cast<uint32_t>(data + offset / kBlock), size);
            offset += size;
        };
        identifier(0x0a, {}, l.directories[dir.parent].entry, uniqueOfDirectory(dir.parent));
        for (size_t child : dir.folders)
            identifier(0x02, compressed(l.directories[child].name), l.directories[child].entry,
                       uniqueOfDirectory(child));
        for (size_t file : dir.files)
            identifier(0, compressed(lastComponent(files[file].name)), l.fileEntry[file], 16 + file);
        for (uint64_t b = 0; b < blocksFor(dir.bytes); ++b)
            std::memcpy(udf->metadata[kPartitionStart + data + b].data(), bytes.data() + b * kBlock, kBlock);
    }

    for (size_t i = 0; i < files.size(); ++i) {
        if (!files[i].mirrorOf.empty()) {
            const auto origin = std::find_if(files.begin(), files.end(), [&](const UdfFile &file) {
                return file.name == files[i].mirrorOf && file.mirrorOf.empty();
            });
            if (origin == files.end() || files[i].extents.size() > kUdfMirrorExtents)
                return nullptr;
            const uint64_t start = l.dataStart[size_t(origin - files.begin())];
            Runs runs;
            for (const UdfExtent &extent : files[i].extents)
                runs.push_back({extent.bytes, start + extent.offset / kBlock});
            fileEntry(static_cast<uint32_t>(l.fileEntry[i]), false, files[i].size, runs, 16 + i, 1);
            continue;
        }
        fileEntry(static_cast<uint32_t>(l.fileEntry[i]), false, files[i].size,
                  contiguous(files[i].size, l.dataStart[i]), 16 + i, 1);
        udf->regions.push_back(
            {kPartitionStart + l.dataStart[i], blocksFor(files[i].size), files[i].size, files[i].source});
    }
    std::sort(udf->regions.begin(), udf->regions.end(),
              [](const DataRegion &a, const DataRegion &b) { return a.first < b.first; });

    if (l.iso) {
        // Each ISO record points at the data of the UDF entry of the same file: one extent.
        std::vector<BridgeExtent> extents;
        for (size_t i = 0; i < files.size(); ++i) {
            uint64_t start = l.dataStart[i];
            if (!files[i].mirrorOf.empty()) {
                if (files[i].extents.size() != 1)
                    return nullptr;
                const auto origin = std::find_if(files.begin(), files.end(), [&](const UdfFile &file) {
                    return file.name == files[i].mirrorOf && file.mirrorOf.empty();
                });
                start = l.dataStart[size_t(origin - files.begin())] + files[i].extents[0].offset / kBlock;
            }
            if (files[i].size > kIsoLevel1FileBytes)
                return nullptr;
            extents.push_back({static_cast<uint32_t>(kPartitionStart + start), static_cast<uint32_t>(files[i].size)});
        }
        l.iso->write([&](uint64_t block) { return udf->metadata[block].data(); }, kPartitionStart + l.isoStart,
                     l.totalBlocks, volumeId, when, extents);
    }

    burn_source *source = newSource({udfRead, udfSize, udfSetSize, udfFree, udfCancel}, udf.get());
    if (source)
        udf.release();  // the source's now
    return source;
}

}  // namespace asstorage
