/*
 * Adds up finished and open work from each file's estimated seconds, then corrects the sum by the
 * time really spent; text() formats the result.
 */
#include "wizard/RemainingTime.h"

#include "foundation/MediaPresentation.h"

#include <limits>

namespace remainingtime {

namespace {

// File states of the file list.
enum { Waiting = 2, Converting = 3, Converted = 5, Transferring = 6, Finished = 8 };

}  // namespace

// The percentage applies to each file that is converting or transferring. One converting file with
// 100 s and 20 s at 25 percent gives done 25 and left 95.
double secondsLeft(const QList<FileTimes> &files, double percent, qint64 elapsedMs)
{
    const float f = static_cast<float>(percent);
    float done = 0;
    float left = 0;
    for (const FileTimes &file : files) {
        const float c = static_cast<float>(file.conversionSeconds);
        const float t = static_cast<float>(file.transferSeconds);
        switch (file.state) {
        case Converting:
            done += f / 100 * c;
            left += (100 - f) / 100 * c + t;
            break;
        case Converted:
            done += c;
            left += t;
            break;
        case Transferring:
            done += c + f / 100 * t;
            left += (100 - f) / 100 * t;
            break;
        case Finished: done += c + t; break;
        default:  // waiting, failed, cancelled
            left += c + t;
            break;
        }
    }
    // Scales by real speed: if those 25 s took 50 s, 190 s remain. With nothing done, the plain
    // estimate stands.
    if (done > 0)
        left = static_cast<float>(elapsedMs) / 1000 * left / done;
    return left;
}

QString text(double seconds)
{
    // Negative values become 0, larger ones stop at the int maximum.
    constexpr double largest = static_cast<double>(std::numeric_limits<int>::max());
    return secondsToTimeText(static_cast<int64_t>(qBound(0.0, seconds, largest)));
}

}  // namespace remainingtime
