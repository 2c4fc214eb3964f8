#pragma once
// The arithmetic of a job's time: the work a job is, the seconds planned for it at a measured speed, and
// the seconds it takes as measured while it runs.

#include <cstdint>

namespace tvt::engine {

// The pixels a job handles: every source picture decoded and every output picture encoded.
double jobWork(double seconds, double sourcePixels, double sourceFps, double outputPixels, double outputFps);

// Seconds for the work at the speed in pixels per second (see jobWork), to the nearest second; at least 1
// for any work, 0 without.
int32_t plannedSeconds(double work, double pixelsPerSecond);

// Per cent done from which the job's own pace tells its time, and the seconds of pace from which it is
// trusted alone (before, it is weighed against the plan).
inline constexpr double kMeasuredFromPercent = 3.0;
inline constexpr double kTrustedPaceSeconds = 2.0;

// Seconds the whole job takes: the planned seconds until a few per cent are done, then the time spent so
// far scaled up to the whole, never less than the time spent. The job's start-up (opening the files and
// codecs, until the first picture; negative while unknown) is counted once, not scaled with the pictures.
int32_t jobSeconds(int32_t planned, double elapsedSeconds, double percent, double startupSeconds);

}  // namespace tvt::engine
