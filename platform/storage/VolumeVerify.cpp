/*
 * Digests the data of a write in fixed chunks and reads the disc back to find the chunks that
 * changed. WriteDigest::add collects the sums while data goes out, compare turns them into runs of
 * differing blocks, and miscompares maps those runs to the files whose extents they touch. Stream
 * and disc are both counted from block 0, so the stream must start at the start of the disc.
 * unreadableSources belongs before the write, where it opens the sources and checks their sizes.
 */
#include "platform/storage/VolumeVerify.h"

#include "platform/storage/DiscReader.h"
#include "platform/storage/UdfImage.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace asstorage {
namespace {

constexpr uint64_t kBlockBytes = 2048;
constexpr uint64_t kChunkBytes = WriteDigest::kChunkBlocks * kBlockBytes;

// A 64-bit running digest, eight bytes a step; not for secrets, only to see changed data.
uint64_t mix(uint64_t h, uint64_t word)
{
    h ^= word + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    h *= 0xff51afd7ed558ccdull;
    return h ^ (h >> 33);
}

// The sum depends on where the data is cut: feeding it in pieces equals one pass only if the cuts
// lie at multiples of eight bytes.
uint64_t digest(uint64_t h, const unsigned char *data, size_t size)
{
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t word;
        std::memcpy(&word, data + i, 8);
        h = mix(h, word);
    }
    // The last one to seven bytes are padded with zeros. Mixing in their number keeps a tail of
    // one byte apart from the same byte followed by a zero.
    if (i < size) {
        uint64_t word = 0;
        std::memcpy(&word, data + i, size - i);
        h = mix(h, word ^ (uint64_t(size - i) << 56));
    }
    return h;
}

void copyText(char *out, size_t size, const std::string &text)
{
    // Longer text is cut to leave room for the closing zero. size must be at least 1, or size - 1
    // would wrap.
    const size_t n = std::min(size - 1, text.size());
    std::memcpy(out, text.data(), n);
    out[n] = 0;
}

// Walks the tree and adds each file with a recorded extent that touches blocks first to last, both
// included.
void collect(const DiscEntry &entry, const std::string &path, uint64_t first, uint64_t last,
             std::vector<ReadError> &out, bool &found)
{
    for (const DiscEntry &child : entry.children) {
        const std::string childPath = path + "/" + child.name;
        if (child.folder) {
            collect(child, childPath, first, last, out, found);
            continue;
        }
        for (const DiscExtent &extent : child.extents) {
            const uint64_t blocks = (extent.bytes + kBlockBytes - 1) / kBlockBytes;
            // An extent at block 100 with 2049 bytes takes two blocks, 100 and 101, and is hit by
            // a run that ends at 100 or starts at 101. Zero blocks are ruled out first because the
            // subtraction could wrap.
            if (!extent.recorded || blocks == 0 || extent.block > last || extent.block + blocks - 1 < first)
                continue;
            // Set even if an earlier run has listed the file already; otherwise miscompares would
            // report this run as the file system's own blocks.
            found = true;
            if (std::none_of(out.begin(), out.end(), [&](const ReadError &e) { return e.path == childPath; }))
                out.push_back({AS_DataMiscompare, childPath, "Data read back from the disc differs from the source"});
            break;
        }
    }
}

}  // namespace

// Pieces may cross chunk borders: 100000 bytes close one chunk of 65536 and leave 34464 in the
// next. Their sizes should be multiples of eight until the last piece, since compare digests each
// chunk in one pass.
void WriteDigest::add(const unsigned char *data, size_t size)
{
    bytes_ += size;
    while (size > 0) {
        const size_t take = static_cast<size_t>(std::min<uint64_t>(size, kChunkBytes - filled_));
        current_ = digest(current_, data, take);
        filled_ += take;
        data += take;
        size -= take;
        if (filled_ == kChunkBytes)
            close();
    }
}

// The next chunk starts from 0 again, the same start value compare uses, so each chunk can be
// checked alone.
void WriteDigest::close()
{
    sums_.push_back(current_);
    current_ = 0;
    filled_ = 0;
}

std::vector<std::pair<uint64_t, uint64_t>> WriteDigest::compare(
    BlockReader &reader, const std::function<bool(uint64_t, uint64_t)> &progress, bool &stopped) const
{
    stopped = false;
    // The unfinished last chunk is added to a copy, so the digest itself stays unchanged and can
    // be compared again.
    std::vector<uint64_t> sums = sums_;
    if (filled_ > 0)
        sums.push_back(current_);
    const uint64_t totalBlocks = (bytes_ + kBlockBytes - 1) / kBlockBytes;
    std::vector<std::pair<uint64_t, uint64_t>> bad;
    std::vector<unsigned char> buffer(kChunkBytes);
    for (size_t chunk = 0; chunk < sums.size(); ++chunk) {
        const uint64_t first = chunk * WriteDigest::kChunkBlocks;
        // After 70000 bytes the second chunk holds 4464. Three whole blocks are read for it, but
        // just those 4464 bytes are digested, as the rest of the last block was never part of the
        // sum.
        const uint64_t inChunk = std::min<uint64_t>(kChunkBytes, bytes_ - chunk * kChunkBytes);
        const auto blocks = static_cast<uint32_t>((inChunk + kBlockBytes - 1) / kBlockBytes);
        // Blocks beyond the end of the disc and failed reads count as differences. The buffer is
        // looked at only after a read that worked.
        const bool same = first + blocks <= reader.blocks() && reader.read(first, blocks, buffer.data()) &&
                          digest(0, buffer.data(), static_cast<size_t>(inChunk)) == sums[chunk];
        if (!same) {
            const uint64_t last = first + blocks - 1;
            // Neighbouring bad chunks become one run: chunks 0 and 1 give blocks 0 to 63. A single
            // changed byte still marks its whole chunk.
            if (!bad.empty() && bad.back().second + 1 == first)
                bad.back().second = last;
            else
                bad.push_back({first, last});
        }
        if (progress && !progress(first + blocks, totalBlocks)) {
            stopped = true;
            break;
        }
    }
    return bad;
}

std::vector<ReadError> unreadableSources(const std::vector<UdfFile> &files)
{
    std::vector<ReadError> errors;
    for (const UdfFile &file : files) {
        if (!file.mirrorOf.empty())
            continue;  // its data is another file's
        const int fd = ::open(file.source.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            errors.push_back({AS_FileOpenFailed, "/" + file.name, std::strerror(errno)});
            continue;
        }
        // fstat asks the descriptor just opened, so the size belongs to the file that was opened
        // even if the path changes meanwhile.
        struct stat st {};
        if (::fstat(fd, &st) != 0)
            errors.push_back({AS_ReadError, "/" + file.name, std::strerror(errno)});
        else if (uint64_t(st.st_size) != file.size)
            errors.push_back({AS_ReadError, "/" + file.name,
                              "Size changed from " + std::to_string(file.size) + " to " +
                                  std::to_string(st.st_size) + " bytes since the file was added"});
        ::close(fd);
    }
    return errors;
}

std::vector<ReadError> miscompares(const DiscVolume *disc, const std::vector<std::pair<uint64_t, uint64_t>> &runs)
{
    std::vector<ReadError> errors;
    for (const auto &[first, last] : runs) {
        bool found = false;
        // Without a disc tree, or for blocks no file owns, the run gets an error with an empty
        // path.
        if (disc)
            collect(disc->root, "", first, last, errors, found);
        if (!found)
            errors.push_back({AS_DataMiscompare, "",
                              "Blocks " + std::to_string(first) + " to " + std::to_string(last) +
                                  " read back differ from what was written"});
    }
    return errors;
}

void fillReadError(const std::vector<ReadError> &errors, uint32_t index, AS_ReadErrorEntry &entry)
{
    // Clearing the entry and setting count come before the range check, so a caller can learn the
    // list's length with an index past its end.
    entry = {};
    entry.count = static_cast<uint32_t>(errors.size());
    if (index >= errors.size())
        return;
    entry.code = errors[index].code;
    copyText(entry.path, sizeof entry.path, errors[index].path);
    copyText(entry.text, sizeof entry.text, errors[index].text);
}

}  // namespace asstorage
