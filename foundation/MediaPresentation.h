#pragma once
// Turns sizes, durations, source-media facts and folder locations into the values and texts the
// wizard shows or needs.

#include "platform/transcode/TavoTranscode.h"

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

// Free bytes the calling user may use and total bytes of the volume holding the path. On failure
// (no such path or volume) returns false and leaves both values as they were.
bool getDiskFreeSpace(std::u16string path, uint64_t &freeBytes, uint64_t &totalBytes);

// "%1 GB" from 1000 MiB, "%1 MB" from 1000 KiB (two decimals, "." whatever the locale), else
// whole "%1 KB", at least 1.
QString fileSizeText(uint64_t bytes);

// A duration as hh:mm:ss; from 24 hours on the hours keep counting (25:01:01). Negative is 00:00:00.
QString secondsToTimeText(int64_t seconds);
QString millisecondsToTimeText(uint64_t milliseconds);

// The per-user data folder; unless plain, its Tavo/Shaper folder, created when missing.
QString appDataFolder(bool plain);

// Frame size of the source's only video track; false (and 0 x 0) for a null source, another
// track count, or a zero size.
bool videoResolution(tvt::ISourceMedia *source, uint32_t &width, uint32_t &height);

// The source's duration in milliseconds (the engine's 64-bit value of the source); false for 0.
bool sourceValue64(tvt::ISourceMedia *source, uint64_t &value);
// Sums of sourceValue64 over a file's sources, and over several files; false when one fails.
bool fileValue64(const tvt::SourceMediaList &sources, uint64_t &value);
bool filesValue64(const std::vector<tvt::SourceMediaList> &files, uint64_t &value);
// The first video track's duration in whole seconds.
bool videoTrackValue(tvt::ISourceMedia *source, uint64_t &value);
bool videoFrameRate(tvt::ISourceMedia *source, double &framesPerSecond);

// Path, summed size, resolution and frame rate of a file; empty when any of them is unknown.
QString fileToolTip(const tvt::SourceMediaList &sources);

// Version texts from parts 1 (major), 2 (minor), 4 (patch), 8 (build) and 16 (internal name).
QString builtInVersionText(int32_t parts);
QString applicationVersionText(int32_t parts);

// The audio codec's name without "AC_" (MP3 for 1); a name without that prefix is returned whole.
QString audioCodecShortName(int32_t codec);
