#pragma once
// The end of a successful run: what is remembered for the device and the texts of the medium
// and profile pings.

#include "engine/ControllerRecords.h"

#include <QString>

struct FinishedRunPings {
    QString medium;   // "DeviceTypeAndMedium-" ...
    QString profile;  // "TranscodeProfile-" ...
};

// replacedState is the controller state the run ended in; wizardProfile the profile chosen in
// the dialog. A device of the library whose run wrote files stores the profile, the method, the
// drive, the data rate (when measured) and its configured mark.
// When another program holds the device database, nothing waits for it: deferred (when given)
// is set and the caller stores the run again later.
FinishedRunPings recordFinishedRun(const CurrentDevice &device, int replacedState, int wizardProfile,
                                   bool *deferred = nullptr);
