#pragma once

#include <QStringList>
#include <cstdint>

class FerrioController;

// The one controller tavomain runs, as seen from commandline. Set and cleared by tavomain;
// a forward that races with the tear-down either reaches a live controller or nothing.
namespace RunningInstance {
// tavomain has begun: a forward now waits until a controller is set or the start gave up.
void starting();
void set(FerrioController *controller);
// The controller is gone, or none will come (the arguments were not a transfer request).
void clear();
// Hands the files to the running controller on its own thread, waiting for one that is still
// being built; false when none runs or comes.
bool forward(const QStringList &files, uint32_t deviceId);
}  // namespace RunningInstance
