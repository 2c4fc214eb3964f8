/*
 * Estimates how long a job takes, first from its amount of work and a known speed, then from its
 * own progress. The functions keep no state, and jobSeconds takes the planned seconds as its
 * fallback and counterweight.
 */
#include "platform/transcode/JobEstimate.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tvt::engine {
namespace {

int32_t wholeSeconds(double seconds)
{
    // Written as a negation so that NaN gives 0 as well.
    if (!(seconds > 0))
        return 0;
    return static_cast<int32_t>(std::min(std::round(seconds), double(std::numeric_limits<int32_t>::max())));
}

}  // namespace

double jobWork(double seconds, double sourcePixels, double sourceFps, double outputPixels, double outputFps)
{
    if (!(seconds > 0))
        return 0;
    return seconds * (std::max(sourcePixels, 0.0) * std::max(sourceFps, 0.0) +
                      std::max(outputPixels, 0.0) * std::max(outputFps, 0.0));
}

int32_t plannedSeconds(double work, double pixelsPerSecond)
{
    if (!(work > 0) || !(pixelsPerSecond > 0))
        return 0;
    return std::max(1, wholeSeconds(work / pixelsPerSecond));
}

int32_t jobSeconds(int32_t planned, double elapsedSeconds, double percent, double startupSeconds)
{
    if (!(percent >= kMeasuredFromPercent) || !(elapsedSeconds > 0))
        return planned;
    if (percent >= 100.0)
        return std::max(1, wholeSeconds(elapsedSeconds));
    const double startup = std::clamp(startupSeconds, 0.0, elapsedSeconds);
    const double pace = elapsedSeconds - startup;
    // With 21 s planned, 2 s elapsed, 1 s of start-up and 10 per cent done, measured is 1 + 10 =
    // 11; trust is 0.5, so the answer is 16.
    const double measured = startup + pace * 100.0 / percent;
    // A pace measured over a moment says less than the plan from the last job's speed.
    const double trust = std::min(1.0, pace / kTrustedPaceSeconds);
    return std::max(1, wholeSeconds(std::max(elapsedSeconds, trust * measured + (1.0 - trust) * planned)));
}

}  // namespace tvt::engine
