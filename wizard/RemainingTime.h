#pragma once
// The remaining time of a run from the files' estimates, their states and the time spent so far.

#include <QList>
#include <QString>
#include <QtGlobal>

namespace remainingtime {

// One queued file: estimated conversion and transfer seconds and its state in the file list.
struct FileTimes {
    int conversionSeconds = 0;
    int transferSeconds = 0;
    int state = 0;
};

// Seconds left. percent is the current file's progress (0 to 100); elapsedMs the time since Start.
// While nothing is done yet the answer is the sum of the estimates; afterwards the time spent,
// scaled by the estimated work left over the estimated work done.
double secondsLeft(const QList<FileTimes> &files, double percent, qint64 elapsedMs);

// hh:mm:ss; a day and more keeps counting hours (25:01:01).
QString text(double seconds);

}  // namespace remainingtime
