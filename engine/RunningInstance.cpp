#include "engine/RunningInstance.h"

#include "engine/FerrioController.h"

#include <QMetaObject>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

enum class Phase { NotStarted, Starting, Running, Ended };

// The launcher listens just before it calls tavomain, so a forward may arrive first.
constexpr auto kStartWait = std::chrono::seconds(60);

std::mutex instanceLock;
std::condition_variable phaseChanged;
Phase phase = Phase::NotStarted;
FerrioController *instance = nullptr;

void enter(Phase next, FerrioController *controller)
{
    {
        std::lock_guard guard(instanceLock);
        phase = next;
        instance = controller;
    }
    phaseChanged.notify_all();
}

}  // namespace

namespace RunningInstance {

void starting() { enter(Phase::Starting, nullptr); }

void set(FerrioController *controller) { enter(controller ? Phase::Running : Phase::Ended, controller); }

void clear() { enter(Phase::Ended, nullptr); }

bool forward(const QStringList &files, uint32_t deviceId)
{
    std::unique_lock guard(instanceLock);
    phaseChanged.wait_for(guard, kStartWait, [] { return phase == Phase::Running || phase == Phase::Ended; });
    if (!instance)
        return false;
    // Queued to the controller's thread, so it runs after the wizard has been shown; held
    // under the lock, so clear() can't return while the hand-off is made.
    FerrioController *controller = instance;
    QMetaObject::invokeMethod(
        controller, [controller, files, deviceId] { controller->appendTransferFiles(files, deviceId); },
        Qt::QueuedConnection);
    return true;
}

}  // namespace RunningInstance
