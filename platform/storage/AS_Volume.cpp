// Volumes of the storage library: a new file system mastered in memory (ISO 9660 through libisofs
// on CDs, our UDF writer elsewhere) and written to the disc by libburn on flush.

#include "platform/storage/BurnSource.h"
#include "platform/storage/PendingImage.h"
#include "platform/storage/ReadAhead.h"
#include "platform/storage/VolumeInternal.h"

#include <libburn/libburn.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace burn;

namespace asstorage {
namespace {

// Guards both the map and the id counter. It is held just for the map access and released before a
// volume's own mutex is taken, so a long operation on one volume doesn't block lookups of others.
std::mutex volumesMutex;
// The map shares ownership: a call that has looked up its volume keeps it alive even if
// AS_Volume_Close erases the entry meanwhile.
std::map<uint32_t, std::shared_ptr<Volume>> volumes;
// Ids count up from 1 and aren't reused after a close, short of the 32-bit counter wrapping round.
uint32_t nextVolume = 1;

// Callers hold the volume's mutex here, so the lock order is volume first, then device. The answer
// can be out of date as soon as the device's mutex is released.
bool deviceOpen(Device &device)
{
    std::lock_guard lock(device.mutex);
    return device.openCount > 0;
}

}  // namespace

// Copies the shared pointer while the map is locked, and gives null for an unknown or closed id.
// The volume comes back unlocked: the caller takes its mutex before touching its state.
std::shared_ptr<Volume> findVolume(AS_Volume id)
{
    std::lock_guard lock(volumesMutex);
    auto it = volumes.find(id);
    return it == volumes.end() ? nullptr : it->second;
}

// The first blocks of the disc, enough for the volume recognition area; empty on a blank disc.
std::vector<unsigned char> readHead(Device &device)
{
    // 32 blocks cover the 16 that detectFileSystems skips and the 16 it can examine.
    constexpr size_t kHead = 32 * kBlockSize;
    std::vector<unsigned char> head(kHead);
    if (device.image) {
        const int fd = ::open(device.path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return {};
        // An image shorter than 32 blocks gives a short read, so head is cut to the bytes that
        // arrived; a failed read leaves it empty.
        const ssize_t n = ::pread(fd, head.data(), kHead, 0);
        ::close(fd);
        head.resize(n > 0 ? static_cast<size_t>(n) : 0);
        return head;
    }
    burn_drive *drive = device.grabbed ? device.grabbed->drive : nullptr;
    off_t count = 0;
    // A blank disc is ruled out before the read, since it has nothing to read. Flag 2 asks libburn
    // not to report a failed read as an error message.
    if (!drive || burn_disc_get_status(drive) == BURN_DISC_BLANK ||
        burn_read_data(drive, 0, reinterpret_cast<char *>(head.data()), kHead, &count, 2) <= 0)
        return {};
    // Fewer bytes than asked for may have arrived; without the cut the zeros behind them would
    // pass for disc content.
    head.resize(static_cast<size_t>(count));
    return head;
}

// Walks the recognition sequence and gathers a bit for each file system named in it, so a disc
// with both ISO 9660 and UDF descriptors reports both. An empty or short head gives 0, which
// callers take as nothing detected.
uint32_t detectFileSystems(const std::vector<unsigned char> &head)
{
    uint32_t found = 0;
    // Block 16 is the first after the system area. The condition asks for a whole block: a head of
    // 32 blocks is walked up to block 31, one of 16 blocks not at all.
    for (size_t block = 16; (block + 1) * kBlockSize <= head.size(); ++block) {
        // Byte 0 of a descriptor is its type, and the five-character identifier follows in bytes 1
        // to 5.
        const unsigned char *descriptor = &head[block * kBlockSize];
        const char *id = reinterpret_cast<const char *>(descriptor + 1);
        // A supplementary descriptor with a UCS-2 escape sequence holds a Joliet tree.
        const bool joliet = descriptor[0] == 2 && descriptor[88] == '%' && descriptor[89] == '/' &&
                            (descriptor[90] == '@' || descriptor[90] == 'C' || descriptor[90] == 'E');
        // Every CD001 descriptor that isn't Joliet sets the same bit, the set terminator included.
        // The walk doesn't stop at that terminator, because UDF's descriptors come after it on a
        // disc with both. BEA01 and TEA01 merely frame the UDF part and are passed over; the first
        // unknown identifier ends the walk.
        if (std::memcmp(id, "CD001", 5) == 0)
            found |= joliet ? 0x20u : uint32_t(AS_FileSystemIsoLevel2Long);
        else if (std::memcmp(id, "NSR02", 5) == 0)
            found |= AS_FileSystemUdf15;
        else if (std::memcmp(id, "NSR03", 5) == 0)
            found |= 0x1000;
        else if (std::memcmp(id, "BEA01", 5) != 0 && std::memcmp(id, "TEA01", 5) != 0)
            break;
    }
    return found;
}

// Estimates from the recorded sizes alone, without laying out the image, so it can be asked for
// while entries are still being added. AS_Volume_Prepare and AS_Volume_Flush work out the real
// size for themselves.
uint64_t estimatedBlocks(const Volume &volume)
{
    uint64_t blocks = 0;
    // Each file starts on a block of its own, so sizes are rounded up one by one: with 2048-byte
    // blocks, a file of 2049 bytes takes 2 and an empty one takes 0.
    for (const UdfFile &file : volume.entries)
        blocks += (file.size + kBlockSize - 1) / kBlockSize;
    if (masteringUdf(volume))
        return udfImageBlocks(volume.entries, volume.folders, masteringBridge(volume));
    // Below this, the sum of the files gets the ISO overhead added. With 20 files and 3 folders
    // that is 32 + 23 / 16 + 1 + 3 = 37 blocks, the division rounding down to 1.
    if (masteringAudio(volume))
        return audioEstimatedSectors(volume.entries);
    // ISO: descriptors, path tables, the root and each folder
    return blocks + 32 + (volume.entries.size() + volume.folders.size()) / 16 + 1 + volume.folders.size();
}

namespace {

// Keeps a write to an image drive at the drive's emulated speed.
struct PacedSource {
    // Owned by the wrapper: pacedFree releases it along with this struct.
    burn_source *inner = nullptr;
    WriteDigest *digest = nullptr;  // when the write is verified
    // 0 switches the pacing off; counting and digest go on as before.
    uint64_t bytesPerSecond = 0;
    // Counts bytes for the pacing alone and is touched only by the reading side, so it needs no
    // atomic.
    uint64_t done = 0;
    // Atomic because libburn's writer adds to it while the polling loop in writeSource reads it.
    std::atomic<uint64_t> read{0};  // bytes handed to libburn
    // Set at the first read, not when the wrapper is made, so the time the drive takes to get
    // ready doesn't count as writing time.
    std::chrono::steady_clock::time_point start{};
    bool started = false;
};

// Runs on libburn's writing side. It passes the read on, records what came, then sleeps until
// those bytes would have been due at the set rate. End of data and errors go back unchanged,
// without any delay.
int pacedRead(burn_source *source, unsigned char *buffer, int size)
{
    auto *paced = static_cast<PacedSource *>(source->data);
    if (!paced->started) {
        paced->started = true;
        paced->start = std::chrono::steady_clock::now();
    }
    burn_source *inner = paced->inner;
    // A source may leave read unset and offer read_xt in its place, so the one that is there gets
    // called.
    const int n = inner->read ? inner->read(inner, buffer, size) : inner->read_xt(inner, buffer, size);
    if (n > 0)
        paced->read += static_cast<uint64_t>(n);
    // Takes just the n bytes delivered, in the order libburn gets them, which is what
    // verifyWritten later compares with the disc.
    if (n > 0 && paced->digest)
        paced->digest->add(buffer, static_cast<size_t>(n));
    if (n > 0 && paced->bytesPerSecond) {
        paced->done += static_cast<uint64_t>(n);
        // The due time is counted from the start, not from the last read, so a slow read is caught
        // up with and rounding doesn't add up. At 1,500,000 bytes per second, 3,000,000 bytes are
        // due 2 seconds after the start. The product fits 64 bits up to about 18 TB.
        const auto due = paced->start + std::chrono::microseconds(paced->done * 1000000 / paced->bytesPerSecond);
        std::this_thread::sleep_until(due);
    }
    return n;
}

off_t pacedSize(burn_source *source)
{
    auto *paced = static_cast<PacedSource *>(source->data);
    return paced->inner->get_size(paced->inner);
}

// set_size is optional in a source; without it the wrapper answers 0.
int pacedSetSize(burn_source *source, off_t size)
{
    auto *paced = static_cast<PacedSource *>(source->data);
    return paced->inner->set_size ? paced->inner->set_size(paced->inner, size) : 0;
}

int pacedCancel(burn_source *source)
{
    auto *paced = static_cast<PacedSource *>(source->data);
    // The cancel member exists only from version 1 of the structure, so the version has to be
    // tested before the pointer is looked at.
    if (paced->inner->version > 0 && paced->inner->cancel)
        return paced->inner->cancel(paced->inner);
    return 1;
}

// libburn calls this when the last reference to the wrapper goes. The inner source goes first, as
// its pointer is stored in the struct deleted after it.
void pacedFree(burn_source *source)
{
    auto *paced = static_cast<PacedSource *>(source->data);
    burn_source_free(paced->inner);
    delete paced;
}

// Wraps the source to count what libburn read and, with a rate, to pace the reads.
burn_source *pace(burn_source *inner, uint64_t bytesPerSecond, WriteDigest *digest)
{
    auto *paced = new PacedSource;
    paced->inner = inner;
    paced->bytesPerSecond = bytesPerSecond;
    paced->digest = digest;
    // If no source can be made, only the wrapper's own struct is deleted and null returned: inner
    // still belongs to the caller, who has to cancel and free it.
    burn_source *source = newSource({pacedRead, pacedSize, pacedSetSize, pacedFree, pacedCancel}, paced);
    if (!source)
        delete paced;
    return source;
}

// The kernel holds an image's written pages back until they are many or old, so the final
// flush would write the whole image while the burn waits. Starting the write-out of what libburn
// has written as it goes keeps the disk busy during the burn instead. Only the kernel's writing
// out is started here: the data still go through libburn alone. A thread of its own starts it,
// since a slow disk can hold the start up, and the polling loop must stay free to cancel.
class WriteBehind {
public:
    // start is the byte in the file where this write begins, above 0 for an added session, so
    // nothing before it is asked for. The constructor throws std::system_error if the thread can't
    // be started.
    WriteBehind(const std::string &path, uint64_t start) :
        path_(path), start_(start), started_(start), target_(start), thread_(&WriteBehind::run, this)
    {
    }
    // The thread is joined before the descriptor is closed, since it may still be using it. A
    // range that was announced but not yet started is dropped and left to the final flush.
    ~WriteBehind()
    {
        {
            std::lock_guard lock(mutex_);
            stopped_ = true;
        }
        wake_.notify_one();
        thread_.join();
        if (fd_ >= 0)
            ::close(fd_);
    }
    WriteBehind(const WriteBehind &) = delete;
    WriteBehind &operator=(const WriteBehind &) = delete;

    // written: bytes libburn took from the source; the last step of them may still be in its buffer.
    void advance(uint64_t written)
    {
        // Rounds the position in the file, not the count, down to a multiple of 8 MiB: start 0
        // with 20 MiB written gives 16 MiB.
        const uint64_t end = (start_ + written) / kStep * kStep;
        {
            std::lock_guard lock(mutex_);
            // Only a move of at least one full step wakes the thread. From a start of 5 MiB, an
            // end of 8 MiB is below 13 and is passed over, and 16 MiB is taken. The test also
            // catches an end that was rounded down to before the start.
            if (end < target_ + kStep)
                return;
            target_ = end;
        }
        wake_.notify_one();
    }

private:
    void run()
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            // The condition is checked before sleeping, so a target set while the thread was busy
            // isn't missed. Stopping goes before any range still open.
            wake_.wait(lock, [&] { return stopped_ || target_ > started_; });
            if (stopped_)
                return;
            // Both ends are copied so that the lock can be dropped during the slow calls. If
            // target_ moves on several times meanwhile, the next round covers it all as one range.
            const uint64_t from = started_, to = target_;
            lock.unlock();
            // Opened when the first range is due; if that fails, the next range tries again.
            // Reading access is enough to start a write-out.
            if (fd_ < 0)
                fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
            // This flag alone starts the write-out of dirty pages without waiting for them to
            // reach the disk. The result isn't used: this is a help to the final flush, not a
            // replacement for it.
            if (fd_ >= 0)
                ::sync_file_range(fd_, off_t(from), off_t(to - from), SYNC_FILE_RANGE_WRITE);
            lock.lock();
            started_ = to;  // what could not be started waits for the final flush
        }
    }

    static constexpr uint64_t kStep = 8 << 20;
    const std::string path_;
    const uint64_t start_;
    // Both are guarded by mutex_, and started_ never passes target_. advance moves target_ and the
    // thread moves started_ up to it.
    uint64_t started_, target_;
    int fd_ = -1;  // the thread's only
    bool stopped_ = false;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::thread thread_;  // last: it starts on the members above
};

// Called before burn_source_free wherever a source is given up without being written. A libisofs
// source has a thread that produces the image, and cancelling tells it that nobody will read on.
void cancelSource(burn_source *source)
{
    if (source->version > 0 && source->cancel)
        source->cancel(source);
}

// Fills a progress record and returns the callback's answer. Without a callback the answer is
// AS_Ok, so such an operation can't be cancelled. Callers that have already settled their result
// ignore the answer.
int32_t notify(AS_ProgressCallback callback, void *context, const AS_DeviceList *devices, const Device &device,
               int32_t phase, uint32_t done, uint32_t total, int32_t status)
{
    if (!callback)
        return AS_Ok;
    AS_ProgressRecord record{};
    record.size = 24;
    record.doneBlocks = done;
    record.totalBlocks = total;
    record.first = phase;
    record.second = status;
    record.third = static_cast<int32_t>(device.id);
    // The product is formed in 64 bits, because done * 100 would overflow 32 bits from 42,949,673
    // blocks on. 50 of 200 blocks gives 25; a total of 0 gives 0 instead of a division by zero.
    const int32_t percent = total ? static_cast<int32_t>(uint64_t(done) * 100 / total) : 0;
    return callback(AS_EventProgress, percent, &record, devices, context);
}

// An audio image that isn't what was meant to be written is no disc: the drive is blank again.
void undoAudioImage(Device &device)
{
    ::unlink(device.path.c_str());
    ::unlink((device.path + ".cue").c_str());  // a sheet of tracks no longer there
}

// An unformatted BD-RE, DVD+RW or DVD-RAM takes no data: it is formatted first, to the default
// size and without the lengthy certification, as libburn does for such media.
int32_t formatIfNeeded(burn_drive *drive)
{
    int status = 0, formats = 0, profile = 0;
    off_t size = 0;
    unsigned blockSize = 0;
    char profileName[80] = {};
    burn_disc_get_profile(drive, &profile, profileName);
    // A format query that fails also returns AS_Ok: the write is then tried as it is and reports
    // its own error.
    if ((profile != 0x43 && profile != 0x1a && profile != 0x12) ||
        burn_disc_get_formats(drive, &status, &size, &blockSize, &formats) <= 0 ||
        status != BURN_FORMAT_IS_UNFORMATTED)
        return AS_Ok;
    // Bits 1 and 2 of the flags hold the size mode and bit 6 the wish to skip certification; the
    // mode picks the size, so the size argument can be 0.
    burn_disc_format(drive, 0, (3 << 1) | (1 << 6));
    burn_progress progress{};
    // burn_disc_format only starts the job, so its success can be asked for once the drive is idle
    // again. The progress callback isn't called here, so formatting can't be cancelled.
    while (burn_drive_get_status(drive, &progress) != BURN_DRIVE_IDLE)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return burn_drive_wrote_well(drive) ? AS_Ok : AS_WriteError;
}

// A simulated write (test writes) goes through libburn's simulation: nothing reaches the disc. A
// record mode set asks libburn for that write type instead of the one it finds best. An image
// drive's write goes to file, the image's pending file.
int32_t writeSource(Volume &volume, const std::string &file, burn_source *source, uint32_t blocks, int32_t closeBorder,
                    bool simulate, int32_t recordMode, AS_ProgressCallback callback, void *context,
                    const AS_DeviceList *devices, WriteDigest *digest)
{
    // This function takes over source whatever the outcome, so the caller must not use or free it
    // afterwards. A drive that was acquired is released on every path as well.
    Device &device = *volume.device;
    burn_drive_info *grabbed = nullptr;
    burn_drive *drive = acquireDrive(device, &grabbed, file);
    if (!drive) {
        cancelSource(source);
        burn_source_free(source);
        return AS_DeviceError;
    }
    // Formatting comes before the write options and the choice of write type, which depend on the
    // state of the medium.
    if (!device.image && formatIfNeeded(drive) != AS_Ok) {
        cancelSource(source);
        burn_source_free(source);
        releaseDrive(device, grabbed);
        return AS_WriteError;
    }
    // The read-ahead goes under the pacing wrapper, so the wrapper's count and digest cover what
    // libburn takes, not what has been buffered. After a null result only the drive is left to
    // release here.
    source = readAhead(source, volume.iso ? &IsoMaster::buffered : nullptr);
    if (!source) {
        releaseDrive(device, grabbed);
        return AS_Fatal;
    }
    // A speed of 8 with a base of 150 gives 8 * 150 * 1000 = 1,200,000 bytes per second. A real
    // drive sets its own pace and gets 0, as does an image drive whose speed is 0.
    burn_source *wrapped =
        pace(source, device.image ? uint64_t(device.speed) * baseSpeed(device.kind) * 1000 : 0, digest);
    if (!wrapped) {
        cancelSource(source);
        burn_source_free(source);
        releaseDrive(device, grabbed);
        return AS_Fatal;
    }
    source = wrapped;

    burn_write_opts *opts = burn_write_opts_new(drive);
    burn_write_opts_set_perform_opc(opts, 0);
    burn_write_opts_set_underrun_proof(opts, 1);
    // An image is flushed once, when it is complete, as a disc is finalised once; flushing as it
    // goes stalls the writer behind the disk every few megabytes.
    burn_write_opts_set_stdio_fsync(opts, 1);
    // Keeps a real disc appendable when the border is to stay open. For an image the flag stays 0;
    // closeBorder reaches images through finishImageSession in AS_Volume_Flush.
    burn_write_opts_set_multi(opts, !device.image && closeBorder == AS_BorderOpen ? 1 : 0);
    burn_write_opts_set_simulate(opts, simulate ? 1 : 0);
    // Moves the write behind the sessions already in the image file: start block 1000 means byte
    // 2,048,000. On a real disc no address is set, and the session follows the disc's own next
    // writable one.
    if (device.image && volume.startBlock)
        burn_write_opts_set_start_byte(opts, off_t(volume.startBlock) * kBlockSize);
    burn_disc *disc = burn_disc_create();
    burn_session *session = burn_session_create();
    burn_disc_add_session(disc, session, BURN_POS_END);
    burn_track *track = burn_track_create();
    burn_track_define_data(track, 0, 0, 1, BURN_MODE1);
    int32_t result = AS_Ok;
    // A failure doesn't return here. It is kept in result, which skips the write and lets the
    // common clean-up at the end release everything.
    if (burn_track_set_source(track, source) != BURN_SOURCE_OK)
        result = AS_Fatal;
    // Drops this function's own reference.
    burn_source_free(source);  // the track holds it now
    burn_session_add_track(session, track, BURN_POS_END);
    char reasons[BURN_REASONS_LEN] = {};
    // A mode that was asked for is set as it is and then only checked, so it fails with
    // AS_NotSupported instead of being swapped for another. With no such mode libburn chooses, and
    // finding none that fits is reported as AS_MediaError.
    if (recordMode == AS_RecordTao || recordMode == AS_RecordSao) {
        if (recordMode == AS_RecordTao)
            burn_write_opts_set_write_type(opts, BURN_WRITE_TAO, BURN_BLOCK_MODE1);
        else
            burn_write_opts_set_write_type(opts, BURN_WRITE_SAO, BURN_BLOCK_SAO);
        if (result == AS_Ok && burn_precheck_write(opts, disc, reasons, 1) <= 0)
            result = AS_NotSupported;  // not on this disc in this drive
    } else if (result == AS_Ok && burn_write_opts_auto_write_type(opts, disc, reasons, 0) == BURN_WRITE_NONE) {
        result = AS_MediaError;
    }

    bool cancelled = false;
    const auto *paced = static_cast<PacedSource *>(source->data);
    // libburn reports a drive idle a moment before the writer of its last job has gone, and
    // refuses a new write meanwhile without reading anything: such a start is tried again.
    for (int attempt = 0; result == AS_Ok; ++attempt) {
        // Made anew for each attempt and destroyed at the end of it, which joins the thread before
        // the image's size is checked below.
        std::optional<WriteBehind> behind;
        // A simulated write puts no data in the file, so there is nothing to write out.
        if (device.image && !simulate) {
            try {
                behind.emplace(file, uint64_t(volume.startBlock) * kBlockSize);
            } catch (const std::system_error &) {
                // without its thread the final flush writes the whole image
            }
        }
        // Returns at once and leaves the writing to a thread of libburn's, which is why the loop
        // below polls the drive.
        burn_disc_write(opts, disc);
        burn_progress progress{};
        while (burn_drive_get_status(drive, &progress) != BURN_DRIVE_IDLE) {
            // paced->read runs ahead of what is in the file by whatever libburn still buffers;
            // advance rounds down to whole steps.
            if (behind)
                behind->advance(paced->read);
            // A negative sector or one beyond the volume would give the callback a percentage
            // outside 0 to 100.
            const auto done = static_cast<uint32_t>(std::clamp(progress.sector, 0, int(blocks)));
            // The callback goes on being called after a cancel, but burn_drive_cancel is sent only
            // once. The loop then runs on until the drive is idle, as options, track and disc
            // can't be freed while libburn still works with them.
            if (notify(callback, context, devices, device, AS_PhaseWrite, done, blocks, AS_Ok) == AS_UserCancelled &&
                !cancelled) {
                cancelled = true;
                burn_drive_cancel(drive);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // Cancelling is tested first, because a cancelled burn hasn't written well either and
        // would be reported as a write error. Bytes taken from the source show that the write
        // really began, so the drive's verdict counts. Otherwise the start was refused: up to 50
        // pauses of 40 ms, about 2 seconds in all, are allowed before giving up.
        if (cancelled)
            result = AS_UserCancelled;
        else if (paced->read > 0 || blocks == 0)
            result = burn_drive_wrote_well(drive) ? AS_Ok : AS_WriteError;
        else if (attempt >= 50)
            result = AS_WriteError;
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
        // Once bytes have been taken, the source can't be rewound, so a write that began is never
        // repeated. A volume of 0 blocks takes no bytes and would otherwise look refused each
        // time.
        if (result != AS_Ok || paced->read > 0 || blocks == 0)
            break;
    }
    int osError = 0;
    // noteDriveMessages stands first so that it runs after every write, successful ones too; only
    // a plain write error is replaced by the more exact code.
    if (noteDriveMessages(device, &osError) && result == AS_WriteError)
        result = AS_DeviceSenseError;  // the drive said why
    if (result == AS_WriteError && device.image)
        result = PendingImage::writeFailure(osError);  // the image's volume may be full
    struct stat written {};
    // With start block 1000 and 500 blocks written, the file has to hold at least 1500 * 2048 =
    // 3,072,000 bytes. Simulated writes are left out because they don't fill the file.
    if (result == AS_Ok && device.image && !simulate &&
        (::stat(file.c_str(), &written) != 0 ||
         uint64_t(written.st_size) < (uint64_t(volume.startBlock) + blocks) * kBlockSize))
        result = AS_WriteError;  // an image shorter than its volume is no disc
    burn_write_opts_free(opts);
    // This may drop the last reference to the source and with it the PacedSource, so paced must
    // not be read from here on.
    burn_track_free(track);
    burn_session_free(session);
    burn_disc_free(disc);
    releaseDrive(device, grabbed);
    // Sent after the drive is released, as the closing report: all blocks on success, 0 on
    // failure, with the result as status. The answer is ignored because nothing is left to cancel.
    notify(callback, context, devices, device, AS_PhaseWrite, result == AS_Ok ? blocks : 0, blocks, result);
    return result;
}

// The blocks of a session, counted from its start.
class SessionReader : public BlockReader {
public:
    // Keeps only a reference, so the disc's reader has to outlive this one.
    SessionReader(BlockReader &disc, uint64_t start) : disc_(disc), start_(start) {}
    // With a session at block 1000, block 5 is read from block 1005 of the disc.
    bool read(uint64_t block, uint32_t count, uint8_t *out) override { return disc_.read(start_ + block, count, out); }
    // Tested first because the subtraction is unsigned: a disc that ends before the session has 0
    // blocks, not a huge number.
    uint64_t blocks() const override { return disc_.blocks() > start_ ? disc_.blocks() - start_ : 0; }

private:
    BlockReader &disc_;
    uint64_t start_;
};

// An image as it will be once a session's header is at block 0: its tree as readers see it.
class HeaderView : public BlockReader {
public:
    HeaderView(BlockReader &disc, uint64_t start) : disc_(disc), start_(start) {}
    bool read(uint64_t block, uint32_t count, uint8_t *out) override
    {
        // Goes block by block because one request can straddle block 32, where the source changes.
        // With a session at 1000, block 16 comes from 1016, while block 40 comes from 40.
        for (uint32_t i = 0; i < count; ++i, out += kBlockSize)
            if (!disc_.read(block + i < 32 ? start_ + block + i : block + i, 1, out))
                return false;
        return true;
    }
    uint64_t blocks() const override { return disc_.blocks(); }

private:
    BlockReader &disc_;
    uint64_t start_;
};

// Reads the written blocks back and compares them with what was handed to the drive. A
// mismatch fails the flush; each file hit is named in the read-error list.
int32_t verifyWritten(Volume &volume, const std::string &file, const WriteDigest &digest, AS_ProgressCallback callback,
                      void *context, const AS_DeviceList *devices)
{
    Device &device = *volume.device;
    // A last block that is only partly filled counts as a whole one. The total is capped because
    // progress records count in 32 bits.
    const auto total = static_cast<uint32_t>(std::min<uint64_t>((digest.bytes() + kBlockSize - 1) / kBlockSize,
                                                                UINT32_MAX));
    // For an image the file just written is opened, which at this point is the pending one and not
    // yet the device's own path.
    std::unique_ptr<BlockReader> disc = device.image ? openImageReader(file) : openBlockReader(volume.device);
    // An added session starts where it was written; the digest counts from there.
    const uint64_t start = volume.appending ? volume.startBlock : 0;
    std::unique_ptr<BlockReader> reader;
    if (disc)
        reader = std::make_unique<SessionReader>(*disc, start);
    if (!reader) {
        // The path stays empty, as the failure concerns the whole disc and no single file.
        volume.readErrors.push_back({AS_ReadError, "", "The written disc can't be read back"});
        notify(callback, context, devices, device, AS_PhaseVerify, 0, total, AS_ReadError);
        return AS_ReadError;
    }
    bool stopped = false;
    // compare reports the differing blocks as runs counted from the session's start. The callback
    // returns false to stop it, and stopped then tells an interrupted comparison from a finished
    // one.
    const auto runs = digest.compare(
        *reader,
        [&](uint64_t done, uint64_t) {
            return notify(callback, context, devices, device, AS_PhaseVerify, static_cast<uint32_t>(done), total,
                          AS_Ok) != AS_UserCancelled;
        },
        stopped);
    // Has to come before the test for empty runs: a comparison cut short may have found nothing so
    // far, which doesn't mean the disc matches.
    if (stopped) {
        notify(callback, context, devices, device, AS_PhaseVerify, 0, total, AS_UserCancelled);
        return AS_UserCancelled;
    }
    if (runs.empty()) {
        notify(callback, context, devices, device, AS_PhaseVerify, total, total, AS_Ok);
        return AS_Ok;
    }
    // The tree on the disc tells which files the differing blocks belong to.
    DiscVolume read;
    HeaderView view(*disc, start);
    // An added session's header isn't at the front of the image yet, because finishImageSession
    // runs after verification. The view shows it there, so the new tree is read instead of the old
    // one.
    BlockReader &whole = device.image && start ? static_cast<BlockReader &>(view) : *disc;
    // If the tree can't be read, miscompares gets null instead of a partly filled volume; the
    // flush still fails with AS_DataMiscompare.
    const bool known = (volume.iso ? readIsoVolume(whole, read) : readUdfVolume(whole, read)) == AS_Ok;
    // The runs count from the session's start, the tree's addresses from the start of the disc. In
    // a session at 1000, a run with bounds 5 and 8 becomes 1005 and 1008.
    auto onDisc = runs;
    for (auto &run : onDisc) {
        run.first += start;
        run.second += start;
    }
    volume.readErrors = miscompares(known ? &read : nullptr, onDisc);
    notify(callback, context, devices, device, AS_PhaseVerify, total, total, AS_DataMiscompare);
    return AS_DataMiscompare;
}

// The tracks of an audio volume, each entry checked again as it is now; a failure names the entry.
int32_t planAudio(Volume &volume, std::vector<AudioTrack> &tracks)
{
    // audioTracks sets this to the entry it failed on. The error is appended to the list, so
    // callers reset readErrors before planning.
    std::string entry;
    const int32_t result = audioTracks(volume.entries, tracks, entry);
    if (result == AS_AudioDecoderError)
        volume.readErrors.push_back(
            {result, "/" + entry, "Not CD audio: 16-bit stereo PCM at 44.1 kHz, as WAV or raw"});
    else if (result == AS_TrackCountOverflow)
        volume.readErrors.push_back({result, "/" + entry, "An audio disc holds at most 99 tracks"});
    else if (result != AS_Ok)
        volume.readErrors.push_back({result, "/" + entry, "The audio file can't be read"});
    return result;
}

int32_t flushAudio(Volume &volume, const MediaState &media, AS_ProgressCallback callback, void *context,
                   const AS_DeviceList *devices, int32_t closeBorder, int32_t verify)
{
    Device &device = *volume.device;
    if (verify && !device.image)
        return AS_NotSupported;  // the tracks of a CD aren't read back
    std::vector<AudioTrack> tracks;
    int32_t result = planAudio(volume, tracks);
    if (result != AS_Ok)
        return result;
    if (tracks.empty())
        return AS_InvalidOperation;
    // Taking the smaller value keeps the unsigned subtraction from wrapping if more is reported
    // used than the disc holds; free space is then 0.
    const uint64_t freeBlocks = (media.capacityBytes - std::min(media.capacityBytes, media.usedBytes)) / kBlockSize;
    const auto total = static_cast<uint32_t>(std::min<uint64_t>(audioTrackSectors(tracks), UINT32_MAX));
    // Two different counts are in use: audioDiscSectors for the room needed on the disc,
    // audioTrackSectors for the total shown as progress.
    if (audioDiscSectors(tracks) > freeBlocks) {
        notify(callback, context, devices, device, AS_PhasePlan, 0, total, AS_MediaFull);
        return AS_MediaFull;
    }
    // The last question to the callback before the write; a cancel here leaves the disc untouched.
    if (notify(callback, context, devices, device, AS_PhasePlan, 0, total, AS_Ok) == AS_UserCancelled) {
        notify(callback, context, devices, device, AS_PhasePlan, 0, total, AS_UserCancelled);
        return AS_UserCancelled;
    }
    // Builds a callback for one phase. The phase is captured by value because the returned
    // function outlives the call that made it; everything else is a local of flushAudio, which
    // outlives both uses.
    auto progress = [&](int32_t phase) {
        return [&, phase](uint32_t done, uint32_t all) {
            return notify(callback, context, devices, device, phase, done, all, AS_Ok) != AS_UserCancelled;
        };
    };
    result = writeAudioDisc(device, tracks, closeBorder, progress(AS_PhaseWrite));
    notify(callback, context, devices, device, AS_PhaseWrite, result == AS_Ok ? total : 0, total, result);
    if (result != AS_Ok || !verify)
        return result;
    std::string mismatch;
    result = verifyAudioImage(device, tracks, progress(AS_PhaseVerify), mismatch);
    // Only a mismatch removes the image. A cancelled or otherwise failed verification leaves the
    // written files where they are.
    if (result == AS_DataMiscompare) {
        volume.readErrors.push_back({result, "/" + mismatch, "The track on the disc differs from its file"});
        undoAudioImage(device);
    }
    notify(callback, context, devices, device, AS_PhaseVerify, result == AS_Ok ? total : 0, total, result);
    return result;
}

}  // namespace
}  // namespace asstorage

using namespace asstorage;

extern "C" {

int32_t AS_StorageDevice_OpenVolume(const AS_StorageDevice *handle, uint32_t *fileSystems, AS_ProgressCallback,
                                    void *, const AS_DeviceList *, AS_Volume *volume)
{
    auto device = findDevice(handle);
    if (!device)
        return AS_InvalidHandle;
    if (!fileSystems || !volume)
        return AS_InvalidParameter;
    auto opened = std::make_shared<Volume>();
    opened->device = device;
    // Made before the medium is read and stored in the volume, so it lasts as long as the volume
    // does. An early return below drops it together with the unfinished volume.
    opened->hold = std::make_unique<DriveHold>(*device);
    if (!opened->hold->ok())
        return AS_DeviceError;
    {
        // readMedia is called with the device's mutex held, here and in the other functions of
        // this interface.
        std::lock_guard lock(device->mutex);
        if (readMedia(*device).deviceState != AS_StateReady)
            return AS_NoMedia;
    }
    opened->detected = detectFileSystems(readHead(*device));
    // The volume enters the map last, so no other thread can find one that is half set up. That is
    // also why its own mutex isn't needed before this point.
    std::lock_guard lock(volumesMutex);
    opened->id = nextVolume++;
    volumes[opened->id] = opened;
    *fileSystems = opened->detected;
    *volume = opened->id;
    return AS_Ok;
}

int32_t AS_Volume_Create(AS_Volume id, int32_t fileSystem, const AS_String *name, int32_t access,
                         AS_ProgressCallback, void *, const AS_DeviceList *)
{
    auto volume = findVolume(id);
    if (!volume)
        return AS_InvalidHandle;
    // Held to the end, so the check that no file system is set and the setting of it below can't
    // be split by another call.
    std::lock_guard lock(volume->mutex);
    if (!deviceOpen(*volume->device))
        return AS_InvalidHandle;
    // Three families can be mastered: what IsoMaster produces, the UDF types with a known
    // revision, and audio. Any access other than mastering is refused.
    if (access != AS_AccessMastering || (!IsoMaster::produces(static_cast<uint32_t>(fileSystem)) &&
                                         udfRevisionOf(fileSystem) == 0 && fileSystem != AS_FileSystemAudio))
        return AS_NotSupported;
    // 0 means that no file system has been chosen yet, so a volume can be created only once.
    if (volume->fileSystem != 0)
        return AS_InvalidOperation;
    {
        std::lock_guard deviceLock(volume->device->mutex);
        const MediaState media = readMedia(*volume->device);
        if (media.deviceState != AS_StateReady)
            return AS_NoMedia;
        if (!media.blank)
            return AS_InvalidOperation;  // a new file system goes only on a blank disc
        if (fileSystem == AS_FileSystemAudio && !isCdKind(media.kind))
            return AS_InvalidMediaType;  // audio tracks exist only on CDs
    }
    volume->name = toUtf8(name);
    if (volume->name.empty())
        volume->name = "TavoFerrio";
    if (IsoMaster::produces(static_cast<uint32_t>(fileSystem))) {
        // Built before fileSystem is set. If it isn't valid it is dropped again, and the volume
        // stays without a file system, so the call can be repeated.
        volume->iso = std::make_unique<IsoMaster>(volume->name, static_cast<uint32_t>(fileSystem));
        if (!volume->iso->valid()) {
            volume->iso.reset();
            return AS_Fatal;
        }
    }
    volume->fileSystem = fileSystem;
    return AS_Ok;
}

int32_t AS_Volume_Mount(AS_Volume id, int32_t access, AS_ProgressCallback, void *, const AS_DeviceList *)
{
    auto volume = findVolume(id);
    if (!volume)
        return AS_InvalidHandle;
    if (access == AS_AccessReadOnly && volume->detected) {
        std::lock_guard lock(volume->mutex);
        if (volume->fileSystem != 0)
            return AS_InvalidOperation;
        // Set before the disc is loaded and taken back if that fails, so a failed mount leaves the
        // volume unmounted.
        volume->mounted = true;
        const int32_t result = loadDisc(*volume);
        if (result != AS_Ok)
            volume->mounted = false;
        return result;
    }
    if (access == AS_AccessMastering && volume->detected) {
        std::lock_guard lock(volume->mutex);
        if (!deviceOpen(*volume->device))
            return AS_InvalidHandle;
        return mountForAppend(*volume);
    }
    // With a file system on the disc, only the access mode was wrong; without one there is nothing
    // to mount.
    return volume->detected ? AS_NotSupported : AS_InvalidOperation;
}

int32_t AS_Volume_SetDevices(AS_Volume id, uint32_t, uint32_t count, const AS_StorageDevice *devices, uint32_t,
                             uint32_t)
{
    auto volume = findVolume(id);
    if (!volume)
        return AS_InvalidHandle;
    if (count == 0 || !devices)
        return AS_InvalidParameter;
    if (count > 1)
        return AS_NotSupported;  // a volume lives on one disc
    auto device = findDevice(&devices[0]);
    if (!device)
        return AS_InvalidHandle;
    std::lock_guard lock(volume->mutex);
    // Naming the volume's present device succeeds at any time, even after a file system was
    // created; only a real change has to pass the test below.
    if (device == volume->device)
        return AS_Ok;
    // Entries, session plan and mounted tree all belong to the present disc, so the device can't
    // be changed once mastering or mounting has begun.
    if (volume->fileSystem != 0 || volume->mounted)
        return AS_InvalidOperation;
    {
        std::lock_guard deviceLock(device->mutex);
        if (readMedia(*device).deviceState != AS_StateReady)
            return AS_NoMedia;
    }
    volume->device = device;
    // What was learnt from the former disc goes: detection runs again, and dropping the cached
    // reader and tree keeps the old disc from answering for the new one.
    volume->detected = detectFileSystems(readHead(*device));
    volume->reader.reset();
    volume->disc.reset();
    return AS_Ok;
}

int32_t AS_Volume_CreateEntryFromHD(AS_Volume id, const AS_String *entryName, const AS_String *sourcePath,
                                    uint32_t)
{
    auto volume = findVolume(id);
    if (!volume)
        return AS_InvalidHandle;
    std::lock_guard lock(volume->mutex);
    // Entries can be added only between the choice of a file system and a successful flush.
    if (volume->fileSystem == 0 || volume->flushed)
        return AS_InvalidOperation;
    std::vector<std::string> path;
    if (!splitEntryPath(toUtf8(entryName), path))
        return AS_InvalidParameter;
    const std::string source = toNativePath(sourcePath);
    // stat follows symbolic links, so a link is taken as the file or folder it points to.
    struct stat st {};
    if (source.empty() || ::stat(source.c_str(), &st) != 0)
        return AS_FileNotFound;
    // Folders are handled before the test for an empty path, so a folder may be given without an
    // entry name while a single file may not.
    if (S_ISDIR(st.st_mode))
        return addMasterTree(*volume, path, source);
    if (path.empty())
        return AS_InvalidParameter;
    // Pipes, sockets and device nodes are refused, as they have no fixed size to plan with.
    if (!S_ISREG(st.st_mode))
        return AS_FileNotFound;
    // An early answer only: the file may change before the write, so AS_Volume_Flush checks all
    // the sources again.
    if (::access(source.c_str(), R_OK) != 0)
        return AS_FileOpenFailed;
    return addMasterFile(*volume, path, source, static_cast<uint64_t>(st.st_size));
}

int32_t AS_Volume_Prepare(AS_Volume id, AS_ProgressCallback callback, void *context, const AS_DeviceList *devices,
                          int32_t, int32_t)
{
    auto volume = findVolume(id);
    if (!volume)
        return AS_InvalidHandle;
    std::lock_guard lock(volume->mutex);
    if (volume->fileSystem == 0 || volume->flushed)
        return AS_InvalidOperation;
    Device &device = *volume->device;
    MediaState media;
    {
        std::lock_guard deviceLock(device.mutex);
        if (device.openCount == 0)
            return AS_InvalidHandle;
        media = readMedia(device);
    }
    if (media.deviceState != AS_StateReady)
        return AS_NoMedia;
    // The medium has to be blank, unless this volume adds a session and the disc still accepts
    // one.
    if (!media.blank && !(volume->appending && media.appendable))
        return AS_InvalidOperation;
    uint64_t blocks = 0;
    // Goes before the size is worked out, because startBlock and header are read from the volume
    // just below.
    planSession(*volume);
    if (masteringAudio(*volume)) {
        std::vector<AudioTrack> tracks;
        // Cleared first so that repeated calls don't pile up the same errors.
        volume->readErrors.clear();
        const int32_t planned = planAudio(*volume, tracks);
        if (planned != AS_Ok)
            return planned;
        blocks = audioDiscSectors(tracks);
    } else if (volume->iso) {
        // A real source is made only to ask for its exact size, and is cancelled and freed unread.
        // AS_Volume_Flush makes its own.
        burn_source *source =
            volume->iso->createSource(volume->startBlock, volume->header.empty() ? nullptr : volume->header.data());
        if (!source)
            return AS_Fatal;
        // A negative size counts as 0 before the cast, which would otherwise turn it into a huge
        // number; a part of a block counts as a whole one.
        blocks = (uint64_t(std::max<off_t>(source->get_size(source), 0)) + kBlockSize - 1) / kBlockSize;
        cancelSource(source);
        burn_source_free(source);
    } else {
        if (!bridgeRefusals(*volume).empty())
            return AS_NotSupported;  // the flush names them
        blocks = udfImageBlocks(volume->entries, volume->folders, masteringBridge(*volume));
    }
    // The larger of the session's start and the used space rounded up to blocks. With a capacity
    // of 1000 blocks, a start at 300 and 250 used, 300 count as taken and 700 are free.
    const uint64_t taken = std::max<uint64_t>(volume->startBlock, (media.usedBytes + kBlockSize - 1) / kBlockSize);
    const uint64_t freeBlocks = media.capacityBytes / kBlockSize - std::min(media.capacityBytes / kBlockSize, taken);
    const auto total = static_cast<uint32_t>(std::min<uint64_t>(blocks, UINT32_MAX));
    // The second test holds even on a disc with room enough, because block counts are handed on as
    // 32-bit numbers.
    if (blocks > freeBlocks || blocks > UINT32_MAX) {
        notify(callback, context, devices, device, AS_PhasePlan, 0, total, AS_MediaFull);
        return AS_MediaFull;
    }
    if (notify(callback, context, devices, device, AS_PhasePlan, total, total, AS_Ok) == AS_UserCancelled)
        return AS_UserCancelled;
    return AS_Ok;
}

int32_t AS_Volume_Flush(AS_Volume id, AS_ProgressCallback callback, void *context, const AS_DeviceList *devices,
                        int32_t closeBorder, int32_t verify)
{
    auto volume = findVolume(id);
    if (!volume)
        return AS_InvalidHandle;
    std::lock_guard lock(volume->mutex);
    if (volume->fileSystem == 0 || volume->flushed)
        return AS_InvalidOperation;
    Device &device = *volume->device;
    MediaState media;
    bool simulate = false;
    int32_t recordMode = 0;
    {
        std::lock_guard deviceLock(device.mutex);
        if (device.openCount == 0)
            return AS_InvalidHandle;
        if (!device.exclusive)
            return AS_InvalidAccess;  // nobody writes a disc without holding it
        // Tested and set under one hold of the device's mutex, so two volumes on the same device
        // can't both start writing.
        if (device.busy)
            return AS_DeviceInUse;
        media = readMedia(device);
        if (media.deviceState != AS_StateReady)
            return AS_NoMedia;
        if (!media.blank && !(volume->appending && media.appendable))
            return AS_InvalidOperation;
        device.busy = true;
        // Copied while the lock is held, so a change of the settings during the write doesn't
        // affect it.
        simulate = device.testWrite;
        recordMode = device.recordMode;
    }
    // Clears busy on every way out, early returns and exceptions included. Its destructor locks
    // the device's mutex, so nothing below may return while holding that mutex.
    struct Idle {
        Device &device;
        ~Idle()
        {
            std::lock_guard deviceLock(device.mutex);
            device.busy = false;
        }
    } idle{device};

    // Every source that can't be read is named before anything is written.
    volume->readErrors = bridgeRefusals(*volume);
    if (!volume->readErrors.empty())
        return AS_NotSupported;
    volume->readErrors = unreadableSources(volume->entries);
    if (!volume->readErrors.empty())
        return AS_ReadError;
    // Audio takes a path of its own, with its own planning, writing and verification, and uses
    // neither a session plan nor a pending image.
    if (masteringAudio(*volume)) {
        const int32_t result = flushAudio(*volume, media, callback, context, devices, closeBorder, verify);
        if (result == AS_Ok)
            volume->flushed = true;
        return result;
    }
    planSession(*volume);
    burn_source *source = volume->iso ? volume->iso->createSource(volume->startBlock, volume->header.empty()
                                                                                         ? nullptr
                                                                                         : volume->header.data())
                                      : createUdfSource(volume->name, volume->entries, volume->folders,
                                                        udfRevisionOf(volume->fileSystem), masteringBridge(*volume));
    if (!source)
        return AS_Fatal;
    const off_t bytes = source->get_size(source);
    const uint64_t blocks = (uint64_t(std::max<off_t>(bytes, 0)) + kBlockSize - 1) / kBlockSize;
    // An added session starts at the disc's next writable address.
    const uint64_t taken = std::max<uint64_t>(volume->startBlock, (media.usedBytes + kBlockSize - 1) / kBlockSize);
    const uint64_t freeBlocks = media.capacityBytes / kBlockSize - std::min(media.capacityBytes / kBlockSize, taken);
    // From here until writeSource takes the source over, each early return has to cancel and free
    // it.
    if (blocks > freeBlocks || blocks > UINT32_MAX) {
        cancelSource(source);
        burn_source_free(source);
        notify(callback, context, devices, device, AS_PhasePlan, 0, static_cast<uint32_t>(std::min<uint64_t>(blocks, UINT32_MAX)),
               AS_MediaFull);
        return AS_MediaFull;
    }
    if (notify(callback, context, devices, device, AS_PhasePlan, 0, static_cast<uint32_t>(blocks), AS_Ok) ==
        AS_UserCancelled) {
        cancelSource(source);
        burn_source_free(source);
        notify(callback, context, devices, device, AS_PhasePlan, 0, static_cast<uint32_t>(blocks), AS_UserCancelled);
        return AS_UserCancelled;
    }
    // The image stays as it is until the new one is complete; a test write copies no sessions.
    std::optional<PendingImage> pending;
    // Writing goes to the pending file, and only commit puts it in the image's place. Every return
    // before that, a cancel or a failed verification among them, leaves the image as it was.
    if (device.image) {
        pending.emplace(device.path);
        const int32_t opened = pending->open(volume->appending && !simulate);
        if (opened != AS_Ok) {
            cancelSource(source);
            burn_source_free(source);
            notify(callback, context, devices, device, AS_PhaseWrite, 0, static_cast<uint32_t>(blocks), opened);
            return opened;
        }
    }
    const std::string file = pending ? pending->path() : std::string();
    WriteDigest digest;
    // The digest is collected only if it will be compared; a simulated write leaves nothing to
    // read back.
    int32_t result = writeSource(*volume, file, source, static_cast<uint32_t>(blocks), closeBorder, simulate,
                                 recordMode, callback, context, devices, verify && !simulate ? &digest : nullptr);
    // A test leaves the disc blank and the volume as it was, to be written for real.
    if (simulate)
        return result;
    // The order matters: verification expects an added session's header still at the session's own
    // start, then finishImageSession completes the image, and commit comes last. Each step runs
    // only if the one before succeeded.
    if (result == AS_Ok && verify)
        result = verifyWritten(*volume, file, digest, callback, context, devices);
    if (result == AS_Ok)
        result = finishImageSession(*volume, file, closeBorder != AS_BorderOpen);
    if (result == AS_Ok && pending)
        result = pending->commit();
    // Set on full success only. After that the volume takes no more entries and can't be flushed
    // again, while a failed flush leaves its contents in place.
    if (result == AS_Ok)
        volume->flushed = true;
    return result;
}

int32_t AS_Volume_GetProperty(AS_Volume id, int32_t property, uint32_t bufferSize, void *buffer, uint32_t *size)
{
    auto volume = findVolume(id);
    if (!volume)
        return AS_InvalidHandle;
    std::lock_guard lock(volume->mutex);
    // The size needed is reported before the buffer is checked, so a caller can pass no buffer,
    // get AS_BufferOverflow and learn how much to allocate.
    auto put = [&](const void *data, uint32_t n) {
        if (size)
            *size = n;
        if (!buffer || bufferSize < n)
            return int32_t(AS_BufferOverflow);
        std::memcpy(buffer, data, n);
        return int32_t(AS_Ok);
    };
    // Counts the closing zero byte as well: the text "abc" needs a buffer of 4.
    auto putText = [&](const std::string &text) {
        if (size)
            *size = static_cast<uint32_t>(text.size() + 1);
        if (!buffer || bufferSize < text.size() + 1)
            return int32_t(AS_BufferOverflow);
        std::memcpy(buffer, text.c_str(), text.size() + 1);
        return int32_t(AS_Ok);
    };
    MediaState media;
    {
        std::lock_guard deviceLock(volume->device->mutex);
        media = readMedia(*volume->device);
    }
    // Splits the answers below: while mastering they come from the volume in memory, afterwards
    // from the disc.
    const bool mastering = volume->fileSystem != 0 && !volume->flushed;
    // What the disc itself says, read once.
    auto disc = [&]() -> const DiscVolume * {
        if (mastering || (!volume->flushed && !volume->mounted && !volume->detected))
            return nullptr;
        return loadDisc(*volume) == AS_Ok ? volume->disc.get() : nullptr;
    };
    const uint64_t freeBlocks = (media.capacityBytes - std::min(media.capacityBytes, media.usedBytes)) / kBlockSize;
    uint32_t value = 0;
    switch (property) {
    case AS_VolumeFileSystems: value = volume->fileSystem ? uint32_t(volume->fileSystem) : volume->detected; break;
    case AS_VolumeType: value = masteringAudio(*volume) ? 2 : 1; break;
    case AS_VolumeState:
        // 0x2 while mastering, 0x1 once a file system is on the disc, 0 when there is none.
        value = mastering ? 0x2u : (volume->flushed || volume->detected) ? 0x1u : 0u;
        break;
    case AS_VolumeName:
    case AS_VolumeApplicationId: {
        if (mastering)
            return property == AS_VolumeName ? putText(volume->name) : int32_t(AS_NotSupported);
        const DiscVolume *read = disc();
        // A disc known to hold a file system that can't be read is a media error; without one, the
        // question itself doesn't apply.
        if (!read)
            return volume->detected || volume->flushed ? int32_t(AS_MediaError) : int32_t(AS_InvalidOperation);
        return putText(property == AS_VolumeName ? read->name : read->applicationId);
    }
    case AS_VolumeModified:
    case AS_VolumeCreated: {
        if (mastering)
            return AS_NotSupported;  // the disc gets its dates when it is written
        const DiscVolume *read = disc();
        if (!read)
            return volume->detected || volume->flushed ? int32_t(AS_MediaError) : int32_t(AS_InvalidOperation);
        const AS_Date date = property == AS_VolumeCreated ? read->created : read->modified;
        return put(&date, sizeof date);
    }
    case AS_VolumeDelimiter: {
        const char delimiter = '/';
        return put(&delimiter, 1);
    }
    case AS_VolumeFiles:
    case AS_VolumeFolders: {
        if (mastering) {
            // Kept files count along with the new entries.
            value = static_cast<uint32_t>(property == AS_VolumeFiles ? volume->entries.size() + volume->kept.size()
                                                                     : volume->folders.size());
            break;
        }
        const DiscVolume *read = disc();
        if (!read)
            return volume->detected || volume->flushed ? int32_t(AS_MediaError) : int32_t(AS_InvalidOperation);
        value = property == AS_VolumeFiles ? read->files : read->folders;
        break;
    }
    case AS_VolumeProtection: value = 0; break;
    case AS_VolumeReadFailuresAllowed: value = 0; break;
    case AS_VolumeBootType: {
        if (mastering) {
            value = volume->bootType;
            break;
        }
        // Without a file system on the disc the value stays 0 and the call succeeds, unlike the
        // name and the dates, which return an error.
        if (!volume->flushed && !volume->detected)
            break;
        const DiscVolume *read = disc();
        if (!read)
            return AS_MediaError;
        value = read->bootType;
        break;
    }
    case AS_VolumeEstimatedUsed: {
        const uint64_t used = mastering ? estimatedBlocks(*volume) : media.usedBytes / kBlockSize;
        value = static_cast<uint32_t>(std::min<uint64_t>(used, UINT32_MAX));
        break;
    }
    case AS_VolumeBlockSize: value = kBlockSize; break;
    case AS_VolumeFreeBlocks: value = static_cast<uint32_t>(std::min<uint64_t>(freeBlocks, UINT32_MAX)); break;
    case AS_VolumeEstimatedFree: {
        const uint64_t need = volume->fileSystem ? estimatedBlocks(*volume) : 0;
        // Stops at 0 instead of wrapping: with 1000 blocks free and 1200 needed the answer is 0.
        value = static_cast<uint32_t>(std::min<uint64_t>(freeBlocks > need ? freeBlocks - need : 0, UINT32_MAX));
        break;
    }
    case AS_VolumeReadErrors: {
        // The buffer is also input here, so one that is missing or too small is turned away before
        // it is read.
        if (!buffer || bufferSize < sizeof(AS_ReadErrorEntry)) {
            if (size)
                *size = sizeof(AS_ReadErrorEntry);
            return AS_BufferOverflow;
        }
        AS_ReadErrorEntry entry{};
        // The caller's count is read from the buffer first, and the answer is built in a separate
        // entry that overwrites the buffer only in put.
        fillReadError(volume->readErrors, static_cast<const AS_ReadErrorEntry *>(buffer)->count, entry);
        return put(&entry, sizeof entry);
    }
    default: return AS_NotSupported;
    }
    return put(&value, sizeof value);
}

int32_t AS_Volume_SetProperty(AS_Volume id, int32_t property, uint32_t size, const void *value)
{
    auto volume = findVolume(id);
    if (!volume)
        return AS_InvalidHandle;
    if (!value)
        return AS_InvalidParameter;
    std::lock_guard lock(volume->mutex);
    const bool mastering = volume->fileSystem != 0 && !volume->flushed;
    switch (property) {
    case AS_VolumeName: {
        if (size < sizeof(AS_String))
            return AS_InvalidParameter;
        if (!mastering)
            return AS_InvalidOperation;
        const std::string name = toUtf8(static_cast<const AS_String *>(value));
        if (name.empty())
            return AS_InvalidParameter;
        // IsoMaster was given the name when it was made, so it has to be told of the new one too,
        // or image and volume would disagree.
        if (volume->iso)
            volume->iso->setVolumeId(name);
        volume->name = name;
        return AS_Ok;
    }
    case AS_VolumeDelimiter:
        if (size < 1)
            return AS_InvalidParameter;
        // Only the delimiter already in use is accepted; setting it changes nothing.
        return *static_cast<const char *>(value) == '/' ? int32_t(AS_Ok) : int32_t(AS_NotSupported);
    case AS_VolumeReadFailuresAllowed: {
        uint32_t allowed = 0;
        // The size has to match exactly, and the value is copied out because the caller's pointer
        // may not be aligned for a 32-bit read.
        if (size != sizeof allowed)
            return AS_InvalidParameter;
        std::memcpy(&allowed, value, sizeof allowed);
        // A source that can't be read always fails the write.
        return allowed == 0 ? int32_t(AS_Ok) : int32_t(AS_NotSupported);
    }
    case AS_VolumeFileSystems: {
        uint32_t fileSystems = 0;
        if (size != sizeof fileSystems)
            return AS_InvalidParameter;
        std::memcpy(&fileSystems, value, sizeof fileSystems);
        // The file system can't be changed this way: the call only confirms the one being
        // mastered.
        return mastering && fileSystems == uint32_t(volume->fileSystem) ? int32_t(AS_Ok) : int32_t(AS_NotSupported);
    }
    default: return AS_NotSupported;
    }
}

int32_t AS_Volume_Close(AS_Volume id)
{
    // Declared before the lock at the end, so the lock is released before the last reference can
    // destroy the volume and the mutex in it.
    std::shared_ptr<Volume> volume;
    {
        std::lock_guard lock(volumesMutex);
        auto it = volumes.find(id);
        if (it == volumes.end())
            return AS_InvalidHandle;
        volume = it->second;
        // Erased first, so new calls get AS_InvalidHandle at once while one already under way
        // finishes on its own reference.
        volumes.erase(it);
    }
    std::lock_guard lock(volume->mutex);  // waits for an operation under way
    return AS_Ok;
}
}
