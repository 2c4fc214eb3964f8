#include "engine/RunningInstance.h"

#include "engine/FerrioController.h"

#include <mutex>

namespace {
std::mutex instanceLock;
FerrioController *instance = nullptr;
}  // namespace

namespace RunningInstance {

void set(FerrioController *controller)
{
    std::lock_guard guard(instanceLock);
    instance = controller;
}

void clear() { set(nullptr); }

bool forward(const QStringList &files, uint32_t deviceId)
{
    // Held during the hand-off: appendTransferFiles only reads the state and queues signals,
    // and clear() cannot return while it runs.
    std::lock_guard guard(instanceLock);
    if (!instance)
        return false;
    instance->appendTransferFiles(files, deviceId);
    return true;
}

}  // namespace RunningInstance
