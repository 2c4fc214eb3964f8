// Audio discs: the tracks of the entries, libburn's audio tracks on a CD, and the raw image with
// its cue sheet on an image drive.

#include "platform/storage/AudioDisc.h"

#include "platform/fs/WriteAll.h"
#include "platform/storage/BurnSource.h"
#include "platform/storage/UdfImage.h"

#include <libburn/libburn.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace burn;

namespace asstorage {
namespace {

uint32_t le32(const unsigned char *p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
uint16_t le16(const unsigned char *p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// All or nothing: a short read counts as failure, so callers never look at a half-filled buffer.
// pread leaves the descriptor's own offset alone.
bool readAt(int fd, void *buffer, size_t size, uint64_t position)
{
    return ::pread(fd, buffer, size, static_cast<off_t>(position)) == static_cast<ssize_t>(size);
}

// A raw file that begins as another format would play as noise.
bool knownOtherFormat(const unsigned char *head, size_t size)
{
    static const char *const magics[] = {"RIFF", "RIFX", "RF64", "FORM", "ID3",
                                         "fLaC", "OggS", ".snd", "MThd", "\x1a\x45\xdf\xa3"};
    // The size check comes before memcmp because a tiny file may have given fewer bytes than the
    // longest magic needs.
    for (const char *magic : magics)
        if (size >= std::strlen(magic) && std::memcmp(head, magic, std::strlen(magic)) == 0)
            return true;
    return size >= 8 && std::memcmp(head + 4, "ftyp", 4) == 0;
}

// The samples of a RIFF/WAVE file: its "fmt " chunk must describe CD audio, and its "data" chunk
// must lie within the file.
int32_t inspectWave(int fd, uint64_t fileSize, AudioTrack &track)
{
    // Walks the RIFF chunks from byte 12 and stops at the first "data" chunk. On success
    // track.offset and track.bytes bound the samples; on failure track is left as it was.
    unsigned char riff[12];
    if (!readAt(fd, riff, sizeof riff, 0) || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0)
        return AS_AudioDecoderError;
    bool format = false;
    // Goes on only while a whole 8-byte chunk header fits in the file, so body never passes
    // fileSize and the subtractions from it below can't wrap.
    for (uint64_t position = 12; position + 8 <= fileSize;) {
        unsigned char chunk[8];
        if (!readAt(fd, chunk, sizeof chunk, position))
            return AS_ReadError;
        // Kept in 64 bits so that a chunk size near 4 GiB can't wrap the next position back to an
        // earlier one and loop forever.
        const uint64_t size = le32(chunk + 4);
        const uint64_t body = position + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            unsigned char fmt[40] = {};
            if (size < 16 || !readAt(fd, fmt, std::min<uint64_t>(size, sizeof fmt), body))
                return AS_AudioDecoderError;
            uint16_t tag = le16(fmt);
            // The extensible form names its sample format in a GUID whose first word is the tag.
            if (tag == 0xfffe && size >= 40)
                tag = le16(fmt + 24);
            // The fields must agree with each other: 2 channels of 16 bits make a 4-byte frame,
            // and 44100 frames a second make 176400 bytes. Nothing here converts samples, so any
            // other rate, width or channel count is refused.
            if (tag != 1 || le16(fmt + 2) != 2 || le32(fmt + 4) != 44100 || le32(fmt + 8) != 176400 ||
                le16(fmt + 12) != 4 || le16(fmt + 14) != 16)
                return AS_AudioDecoderError;
            format = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!format)
                return AS_AudioDecoderError;
            // With a header that ends at byte 44 and a placeholder size in a 1044-byte file, the
            // samples are the remaining 1000 bytes.
            uint64_t bytes = size;
            // A WAV written to a pipe can't go back to fill in its size.
            if (size == 0xffffffffu || size == 0)
                bytes = fileSize - body;
            if (bytes > fileSize - body || bytes == 0 || bytes % 4 != 0)
                return AS_AudioDecoderError;  // cut short, empty or not whole frames
            track.offset = body;
            track.bytes = bytes;
            return AS_Ok;
        }
        // RIFF pads odd chunks to an even length without counting the pad byte: a 5-byte chunk at
        // 12 has its body at 20, and the next chunk starts at 26, not 25.
        position = body + size + (size & 1);
    }
    return AS_AudioDecoderError;
}

uint32_t sectorsOf(uint64_t bytes)
{
    // Rounds up, so one byte over a sector boundary costs a whole further sector. Short tracks are
    // then raised to the shortest length allowed, and trackRead fills the difference with silence;
    // the upper bound keeps the cast from wrapping.
    const uint64_t sectors = (bytes + kAudioSectorBytes - 1) / kAudioSectorBytes;
    return static_cast<uint32_t>(std::clamp<uint64_t>(sectors, kAudioShortestTrack, UINT32_MAX));
}

// State behind one burn_source: the samples at offset in the file, then zeros up to total. It owns
// fd, which trackFree closes.
struct TrackSource {
    int fd = -1;
    uint64_t offset = 0;
    uint64_t bytes = 0;  // of samples
    uint64_t total = 0;  // with the silence after them
    uint64_t position = 0;
};

// Fills the buffer completely unless the track ends first, and returns 0 at the end or -1 on
// error. With 3000 bytes of samples, a total of 4704 and a 4096-byte buffer, the first call gives
// 3000 bytes from the file and 1096 zeros, the second 608 zeros, the third 0.
int trackRead(burn_source *source, unsigned char *buffer, int size)
{
    auto *track = static_cast<TrackSource *>(source->data);
    int done = 0;
    while (done < size && track->position < track->total) {
        const uint64_t want = std::min<uint64_t>(size - done, track->total - track->position);
        if (track->position < track->bytes) {
            // Stops at the last sample, so chunks that follow "data" in a WAV file are never
            // played.
            const uint64_t part = std::min(want, track->bytes - track->position);
            const ssize_t n =
                ::pread(track->fd, buffer + done, part, static_cast<off_t>(track->offset + track->position));
            if (n <= 0)
                return -1;  // the file got shorter since it was looked at
            // pread may return less than asked; the loop then carries on from the new position
            // instead of handing out a short buffer.
            done += static_cast<int>(n);
            track->position += static_cast<uint64_t>(n);
        } else {
            std::memset(buffer + done, 0, want);
            done += static_cast<int>(want);
            track->position += want;
        }
    }
    return done;
}

// Reports the length with the silence included, which is what makes libburn's sector count match
// AudioTrack::sectors.
off_t trackSize(burn_source *source) { return static_cast<off_t>(static_cast<TrackSource *>(source->data)->total); }

int trackSetSize(burn_source *source, off_t size)
{
    static_cast<TrackSource *>(source->data)->total = static_cast<uint64_t>(std::max<off_t>(size, 0));
    return 1;
}

// Runs when the last reference to the source is dropped, so neither the descriptor nor the state
// may be used after that.
void trackFree(burn_source *source)
{
    auto *track = static_cast<TrackSource *>(source->data);
    if (track->fd >= 0)
        ::close(track->fd);
    delete track;
}

int trackCancel(burn_source *) { return 1; }

// Minutes, seconds and frames at 75 sectors a second: sector 10000 gives 02:13:25, since 2 * 4500
// + 13 * 75 + 25 = 10000.
std::string msf(uint64_t sectors)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02u:%02u:%02u", unsigned(sectors / (75 * 60)), unsigned(sectors / 75 % 60),
                  unsigned(sectors % 75));
    return text;
}

// A file made next to path under a temporary name, renamed over it only once complete.
struct PendingFile {
    std::string path;
    int fd = -1;
    bool open(const std::string &target)
    {
        // The temporary name is in the target's directory, so the later rename stays on one file
        // system and replaces the target in a single step.
        path = target + ".XXXXXX";
        fd = ::mkostemp(path.data(), O_CLOEXEC);
        // mkostemp creates the file readable by its owner alone; the finished image should have
        // ordinary permissions.
        if (fd >= 0)
            ::fchmod(fd, 0644);
        return fd >= 0;
    }
    bool finish()
    {
        // Flushed before the caller renames it, so that the final name doesn't come to stand for
        // data that never reached the disk.
        const bool ok = ::fsync(fd) == 0;
        ::close(fd);
        // Tells the destructor that the descriptor is already closed. The path stays set, so the
        // file is still removed unless the caller renames it and clears path.
        fd = -1;
        return ok;
    }
    ~PendingFile()
    {
        if (fd >= 0)
            ::close(fd);
        if (!path.empty())
            ::unlink(path.c_str());
    }
};

// libburn's session of the tracks, one audio track an entry.
struct AudioSession {
    burn_disc *disc = burn_disc_create();
    burn_session *session = burn_session_create();
    // One reference per track, kept apart from the reference the session takes in
    // burn_session_add_track; the destructor drops these first, then the session and the disc.
    std::vector<burn_track *> tracks;

    AudioSession() { burn_disc_add_session(disc, session, BURN_POS_END); }
    ~AudioSession()
    {
        for (burn_track *track : tracks)
            burn_track_free(track);
        burn_session_free(session);
        burn_disc_free(disc);
    }
    AudioSession(const AudioSession &) = delete;
    AudioSession &operator=(const AudioSession &) = delete;

    int32_t build(const std::vector<AudioTrack> &list)
    {
        for (const AudioTrack &track : list) {
            burn_track *t = burn_track_create();
            // Stored before anything can fail, so the destructor also frees a track that never
            // reached the session.
            tracks.push_back(t);
            burn_track_define_data(t, 0, 0, 1, BURN_AUDIO);
            burn_track_set_byte_swap(t, 0);  // WAV and CD audio are both little-endian
            if (tracks.size() == 1)
                burn_track_set_pregap_size(t, kAudioFirstPregap, 0);
            burn_source *source = audioSource(track);
            const bool set = source && burn_track_set_source(t, source) == BURN_SOURCE_OK;
            if (source)
                burn_source_free(source);  // the track holds it now
            if (!set)
                return AS_FileOpenFailed;
            burn_session_add_track(session, t, BURN_POS_END);
        }
        return AS_Ok;
    }
};

// libburn writes no audio to an image drive, but lays the tracks out: the image follows the layout
// of the session a CD would get.
int32_t writeImage(Device &device, const std::vector<AudioTrack> &tracks, const AudioProgress &progress)
{
    {
        // Lives only in this block: libburn's objects and the files its sources hold open are gone
        // before the image is written.
        AudioSession layout;
        const int32_t built = layout.build(tracks);
        if (built != AS_Ok)
            return built;
        int count = 0;
        burn_track **laid = burn_session_get_tracks(layout.session, &count);
        if (count != int(tracks.size()))
            return AS_Fatal;
        // Each track must be audio and exactly as long as inspectAudio worked out, because the cue
        // sheet and the progress total are both computed from those lengths.
        for (int i = 0; i < count; ++i)
            if (!(burn_track_get_mode(laid[i]) & BURN_AUDIO) ||
                burn_track_get_sectors(laid[i]) != int64_t(tracks[size_t(i)].sectors))
                return AS_Fatal;
    }
    const uint64_t total = audioTrackSectors(tracks);
    const uint64_t sectorsPerSecond = uint64_t(device.speed) * 75;  // 0 keeps no pace
    // Every return before the renames lets the destructors delete both temporaries, so a failed or
    // cancelled write leaves an existing image untouched.
    PendingFile bin, cue;
    if (!bin.open(device.path) || !cue.open(device.path + ".cue"))
        return AS_WriteError;
    constexpr uint32_t kChunkSectors = 32;
    // A whole number of sectors. As trackRead fills the buffer and a track's total is whole
    // sectors too, every n below divides evenly.
    std::vector<unsigned char> chunk(kChunkSectors * kAudioSectorBytes);
    const auto start = std::chrono::steady_clock::now();
    uint64_t done = 0;
    for (const AudioTrack &track : tracks) {
        burn_source *source = audioSource(track);
        if (!source)
            return AS_FileOpenFailed;
        int32_t result = AS_Ok;
        for (;;) {
            const int n = source->read_xt(source, chunk.data(), static_cast<int>(chunk.size()));
            if (n < 0)
                result = AS_ReadError;
            if (n <= 0)
                break;
            if (!tavofs::writeAll(bin.fd, chunk.data(), static_cast<size_t>(n))) {
                result = errno == ENOSPC ? AS_NotEnoughStorage : AS_WriteError;
                break;
            }
            const uint64_t before = done;
            done += static_cast<uint64_t>(n) / kAudioSectorBytes;
            // Reports only when the whole percentage changes. With 10000 sectors in steps of 32,
            // the first call comes at 128, where the figure goes from 0 to 1.
            if (done * 100 / total != before * 100 / total &&
                !progress(static_cast<uint32_t>(done), static_cast<uint32_t>(total))) {
                result = AS_UserCancelled;
                break;
            }
            // Measured from the common start, so time spent on writing is absorbed rather than
            // added. At speed 1 the first 32 sectors are due after 32 / 75 s, about 427 ms.
            if (sectorsPerSecond)
                std::this_thread::sleep_until(start + std::chrono::microseconds(done * 1000000 / sectorsPerSecond));
        }
        burn_source_free(source);
        if (result != AS_Ok)
            return result;
    }
    const size_t slash = device.path.rfind('/');
    // The sheet names the image by its last path component only, as both files are in the same
    // directory and may be moved together.
    const std::string sheet =
        audioCueSheet(slash == std::string::npos ? device.path : device.path.substr(slash + 1), tracks);
    if (!tavofs::writeAll(cue.fd, sheet.data(), sheet.size()) || !bin.finish() ||
        !cue.finish())
        return AS_WriteError;
    // The sheet first: the image makes the disc no longer blank.
    if (::rename(cue.path.c_str(), (device.path + ".cue").c_str()) != 0)
        return AS_WriteError;
    // The temporary name is gone after the rename; an empty path keeps the destructor from
    // unlinking it.
    cue.path.clear();
    // If the image can't take its place, the sheet just put there is removed so that it doesn't
    // describe an image that was never written.
    if (::rename(bin.path.c_str(), device.path.c_str()) != 0) {
        ::unlink((device.path + ".cue").c_str());
        return AS_WriteError;
    }
    bin.path.clear();
    return AS_Ok;
}

int32_t burnTracks(Device &device, const std::vector<AudioTrack> &tracks, int32_t closeBorder,
                   const AudioProgress &progress)
{
    burn_drive_info *grabbed = nullptr;
    burn_drive *drive = acquireDrive(device, &grabbed);
    if (!drive)
        return AS_DeviceError;
    burn_write_opts *opts = burn_write_opts_new(drive);
    burn_write_opts_set_underrun_proof(opts, 1);
    burn_write_opts_set_multi(opts, closeBorder == AS_BorderOpen ? 1 : 0);
    AudioSession session;
    int32_t result = session.build(tracks);
    char reasons[BURN_REASONS_LEN] = {};
    // Lets libburn choose a write type that suits both the medium and this session; if there is
    // none, the disc in the drive can't take these tracks.
    if (result == AS_Ok && burn_write_opts_auto_write_type(opts, session.disc, reasons, 0) == BURN_WRITE_NONE)
        result = AS_MediaError;
    if (result == AS_Ok) {
        const auto total = static_cast<uint32_t>(audioTrackSectors(tracks));
        bool cancelled = false;
        // Returns while the burn goes on in libburn's own thread, so opts, session and drive must
        // all outlive the polling loop below.
        burn_disc_write(opts, session.disc);
        burn_progress state{};
        while (burn_drive_get_status(drive, &state) != BURN_DRIVE_IDLE) {
            // Clamped at both ends, so the callback never sees a negative count or one above
            // total.
            const auto done = static_cast<uint32_t>(
                std::min<uint64_t>(uint64_t(std::max<off_t>(state.buffered_bytes, 0)) / kAudioSectorBytes, total));
            // progress is still called after a cancel, but the drive is told only once. The loop
            // then waits for the drive to become idle, since it can't be released in the middle of
            // an operation.
            if (!progress(done, total) && !cancelled) {
                cancelled = true;
                burn_drive_cancel(drive);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        // Asked only once the drive is idle. A cancel takes precedence, because an interrupted
        // burn wouldn't count as written well either.
        result = cancelled ? AS_UserCancelled : burn_drive_wrote_well(drive) ? AS_Ok : AS_WriteError;
    }
    burn_write_opts_free(opts);
    releaseDrive(device, grabbed);
    return result;
}

}  // namespace

int32_t inspectAudio(const std::string &source, AudioTrack &track)
{
    const int fd = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? AS_FileNotFound : AS_FileOpenFailed;
    struct stat st {};
    unsigned char head[12] = {};
    int32_t result = AS_Ok;
    // Pipes, devices and directories are refused: the length of a raw track comes from st_size,
    // which means something only for a regular file.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        result = AS_FileOpenFailed;
    } else {
        const auto fileSize = static_cast<uint64_t>(st.st_size);
        const ssize_t n = ::pread(fd, head, sizeof head, 0);
        if (n < 0) {
            result = AS_ReadError;
        } else if (n >= 4 && std::memcmp(head, "RIFF", 4) == 0) {
            result = inspectWave(fd, fileSize, track);
        } else if (fileSize == 0 || fileSize % 4 != 0 || knownOtherFormat(head, static_cast<size_t>(n))) {
            result = AS_AudioDecoderError;
        } else {
            track.offset = 0;
            track.bytes = fileSize;
        }
    }
    ::close(fd);
    // source and sectors are filled in only on success; audioSource depends on both.
    if (result == AS_Ok) {
        track.source = source;
        track.sectors = sectorsOf(track.bytes);
    }
    return result;
}

// All or nothing: on failure tracks is empty and errorEntry names the entry at fault. With too
// many entries that is the first one past the limit, and no file is opened.
int32_t audioTracks(const std::vector<UdfFile> &entries, std::vector<AudioTrack> &tracks, std::string &errorEntry)
{
    tracks.clear();
    if (entries.size() > kAudioMaxTracks) {
        errorEntry = entries[kAudioMaxTracks].name;
        return AS_TrackCountOverflow;
    }
    for (const UdfFile &entry : entries) {
        AudioTrack track;
        const int32_t result = inspectAudio(entry.source, track);
        if (result != AS_Ok) {
            errorEntry = entry.name;
            tracks.clear();
            return result;
        }
        track.name = entry.name;
        tracks.push_back(track);
    }
    return AS_Ok;
}

uint64_t audioTrackSectors(const std::vector<AudioTrack> &tracks)
{
    uint64_t sectors = 0;
    for (const AudioTrack &track : tracks)
        sectors += track.sectors;
    return sectors;
}

// Adds the gaps between tracks to the samples: three tracks have two gaps. The first track's
// pregap isn't counted, and an empty list gives 0 instead of wrapping at size() - 1.
uint64_t audioDiscSectors(const std::vector<AudioTrack> &tracks)
{
    return audioTrackSectors(tracks) + (tracks.empty() ? 0 : uint64_t(tracks.size() - 1) * kAudioFirstPregap);
}

// Works from the entries' sizes without opening a file. WAV headers are counted as samples, so the
// result can differ from audioDiscSectors.
uint64_t audioEstimatedSectors(const std::vector<UdfFile> &entries)
{
    uint64_t sectors = 0;
    for (const UdfFile &entry : entries)
        sectors += sectorsOf(entry.size);
    return sectors + (entries.empty() ? 0 : uint64_t(entries.size() - 1) * kAudioFirstPregap);
}

// Each call opens the file anew with its own position, so layout, writing and verifying can each
// read a track from the start. The caller owns the returned source and lets go of it with
// burn_source_free.
burn_source *audioSource(const AudioTrack &track)
{
    const int fd = ::open(track.source.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    auto *data = new TrackSource;
    data->fd = fd;
    data->offset = track.offset;
    data->bytes = track.bytes;
    data->total = uint64_t(track.sectors) * kAudioSectorBytes;
    burn_source *source = newSource({trackRead, trackSize, trackSetSize, trackFree, trackCancel}, data);
    // No source exists to run trackFree, so the descriptor and the state are released by hand.
    if (!source) {
        ::close(fd);
        delete data;
    }
    return source;
}

std::string audioCueSheet(const std::string &binName, const std::vector<AudioTrack> &tracks)
{
    // The first track's pregap lies before sector 0 of the disc, so the image begins with its
    // samples.
    std::string sheet = "FILE \"" + binName + "\" BINARY\n";
    uint64_t start = 0;
    char number[8];
    for (size_t i = 0; i < tracks.size(); ++i) {
        std::snprintf(number, sizeof number, "%02u", unsigned(i + 1));
        sheet += std::string("  TRACK ") + number + " AUDIO\n    INDEX 01 " + msf(start) + "\n";
        // Tracks follow each other in the image without gaps, so each begins where the sectors
        // before it end, silence included.
        start += tracks[i].sectors;
    }
    return sheet;
}

int32_t writeAudioDisc(Device &device, const std::vector<AudioTrack> &tracks, int32_t closeBorder,
                       const AudioProgress &progress)
{
    if (tracks.empty())
        return AS_InvalidOperation;  // a disc without a track is no audio disc
    // closeBorder matters only on a real disc; an image is always written whole.
    return device.image ? writeImage(device, tracks, progress) : burnTracks(device, tracks, closeBorder, progress);
}

// Builds the expected bytes again from the source files with the same reader that wrote them, so
// the silence after each track is compared as well.
int32_t verifyAudioImage(Device &device, const std::vector<AudioTrack> &tracks, const AudioProgress &progress,
                         std::string &mismatch)
{
    const int fd = ::open(device.path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return AS_ReadError;
    const uint64_t total = audioTrackSectors(tracks);
    std::vector<unsigned char> expected(32 * kAudioSectorBytes), written(expected.size());
    uint64_t position = 0;
    int32_t result = AS_Ok;
    for (const AudioTrack &track : tracks) {
        burn_source *source = audioSource(track);
        if (!source) {
            result = AS_FileOpenFailed;
            break;
        }
        for (;;) {
            const int n = source->read_xt(source, expected.data(), static_cast<int>(expected.size()));
            if (n < 0)
                result = AS_ReadError;
            if (n <= 0)
                break;
            // An image that ends too early fails the read and counts as a mismatch in the current
            // track, not as a read error.
            if (!readAt(fd, written.data(), static_cast<size_t>(n), position) ||
                std::memcmp(written.data(), expected.data(), static_cast<size_t>(n)) != 0) {
                mismatch = track.name;
                result = AS_DataMiscompare;
                break;
            }
            const uint64_t before = position / kAudioSectorBytes;
            position += static_cast<uint64_t>(n);
            const uint64_t done = position / kAudioSectorBytes;
            if (done * 100 / total != before * 100 / total &&
                !progress(static_cast<uint32_t>(done), static_cast<uint32_t>(total))) {
                result = AS_UserCancelled;
                break;
            }
        }
        // Reached on every way out of the inner loop, so the source is freed before a failure ends
        // the outer one.
        burn_source_free(source);
        if (result != AS_Ok)
            break;
    }
    ::close(fd);
    return result;
}

}  // namespace asstorage
