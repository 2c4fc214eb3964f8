#pragma once
// Audio discs: each entry of the volume is one track of 16-bit stereo PCM at 44.1 kHz, from a
// WAV file or a raw PCM file. A CD in an optical drive gets libburn's audio tracks; an image
// drive, which libburn writes only as a data medium, gets the same tracks as a raw CD image of
// 2352-byte sectors with a cue sheet beside it ("<image>.cue").

#include "platform/storage/StorageInternal.h"

#include <functional>

namespace burn {
struct burn_source;
}

namespace asstorage {

struct UdfFile;

constexpr uint32_t kAudioSectorBytes = 2352;   // 1/75 s of 16-bit stereo at 44.1 kHz
constexpr uint32_t kAudioFirstPregap = 150;    // sectors of silence before the first track
constexpr uint32_t kAudioShortestTrack = 300;  // 4 s: a shorter track is padded with silence
constexpr uint32_t kAudioMaxTracks = 99;

struct AudioTrack {
    std::string name;      // the entry
    std::string source;    // file on the hard disk
    uint64_t offset = 0;   // where its samples begin
    uint64_t bytes = 0;    // of samples
    uint32_t sectors = 0;  // on the disc, the last one padded
};

// Where the samples of a file are: after the header of a RIFF/WAVE file of 16-bit stereo PCM at
// 44.1 kHz, or the whole of a raw PCM file (little-endian, whole stereo frames). Any other
// audio, an empty file or a file of another known format gives AS_AudioDecoderError.
int32_t inspectAudio(const std::string &source, AudioTrack &track);

// The tracks of the volume's entries in their order; a failure names its entry in errorEntry.
int32_t audioTracks(const std::vector<UdfFile> &entries, std::vector<AudioTrack> &tracks, std::string &errorEntry);
// Sectors of the tracks' data, as progress counts them.
uint64_t audioTrackSectors(const std::vector<AudioTrack> &tracks);
// Sectors the tracks take after the first pregap, with the gaps a track-at-once write may add.
uint64_t audioDiscSectors(const std::vector<AudioTrack> &tracks);
// The estimate for entries not yet inspected, from their sizes.
uint64_t audioEstimatedSectors(const std::vector<UdfFile> &entries);

// A source of the track's sectors: its samples, then silence to the end of its last sector.
burn::burn_source *audioSource(const AudioTrack &track);

// The cue sheet of an image of the tracks, its file named binName.
std::string audioCueSheet(const std::string &binName, const std::vector<AudioTrack> &tracks);

// Called with sectors done of all; false cancels.
using AudioProgress = std::function<bool(uint32_t done, uint32_t total)>;

// Writes the tracks to the device's disc. A write that doesn't complete leaves an image drive
// as it was.
int32_t writeAudioDisc(Device &device, const std::vector<AudioTrack> &tracks, int32_t closeBorder,
                       const AudioProgress &progress);
// Reads an image drive's tracks back and compares them with their sources; AS_DataMiscompare
// names the first track that differs in mismatch.
int32_t verifyAudioImage(Device &device, const std::vector<AudioTrack> &tracks, const AudioProgress &progress,
                         std::string &mismatch);

}  // namespace asstorage
