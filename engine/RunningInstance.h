#pragma once

#include <QStringList>
#include <cstdint>

class FerrioController;

// The one controller tavomain runs, as seen from commandline. Set and cleared by tavomain;
// a forward that races with the tear-down either reaches a live controller or nothing.
namespace RunningInstance {
void set(FerrioController *controller);
void clear();
// Hands the files to the running controller; false when none runs.
bool forward(const QStringList &files, uint32_t deviceId);
}  // namespace RunningInstance
