#pragma once
// Shared by the component manager and download tests: a sandbox whose install settings point at
// one of the manager libraries, the stand-in's steering variables and its call log.

#include "foundation/TavoSettings.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace tcmtest {

// Where InstallDir points: a stand-in built with every export, one that lacks an export, the
// real manager, a folder without a library, a relative folder, an empty text, or no setting.
enum class Manager { Fake, FakeWithoutAddSpec, Real, NoLibrary, Relative, EmptySetting, NoSetting };

class ManagerSandbox {
public:
    ManagerSandbox() { qputenv("TAVO_FAKE_TCM_LOG", sandbox_.file("tcm.log").toLocal8Bit()); }
    ~ManagerSandbox()
    {
        qunsetenv("TAVO_FAKE_TCM_LOG");
        qunsetenv("TAVO_FAKE_TCM");
    }

    void use(Manager manager, const char *fakeSettings = "")
    {
        qputenv("TAVO_FAKE_TCM", fakeSettings);
        const QString bin = testsupport::binDir();
        QString folder;
        switch (manager) {
        case Manager::Fake: folder = bin + "/fake-tcm/full"; break;
        case Manager::FakeWithoutAddSpec: folder = bin + "/fake-tcm/noaddspec"; break;
        case Manager::Real: folder = bin; break;
        case Manager::NoLibrary: folder = sandbox_.path(); break;
        case Manager::Relative: folder = "fake-tcm/full"; break;
        case Manager::EmptySetting: break;
        case Manager::NoSetting: return;
        }
        ASSERT_TRUE(TavoSettings::setInstallStringA("TavoComponentManager", "InstallDir", folder.toStdString()));
    }

    // The stand-in's calls so far, one a line.
    QStringList log() const
    {
        QFile f(sandbox_.file("tcm.log"));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }

private:
    testsupport::Sandbox sandbox_;
};

// Results as they arrive from another thread, with the thread and the stand-in's log at that time.
class Results {
public:
    void add(int result, const QStringList &logThen = {})
    {
        std::lock_guard<std::mutex> locker(lock_);
        results_.push_back(result);
        threads_.push_back(std::this_thread::get_id());
        logs_.push_back(logThen);
        changed_.notify_all();
    }
    // The first result, waiting for it a while.
    std::optional<int> wait(size_t count = 1, std::chrono::milliseconds limit = std::chrono::seconds(10))
    {
        std::unique_lock<std::mutex> locker(lock_);
        if (!changed_.wait_for(locker, limit, [&] { return results_.size() >= count; }))
            return std::nullopt;
        return results_.front();
    }
    size_t count()
    {
        std::lock_guard<std::mutex> locker(lock_);
        return results_.size();
    }
    std::vector<int> all()
    {
        std::lock_guard<std::mutex> locker(lock_);
        return results_;
    }
    std::thread::id thread(size_t i)
    {
        std::lock_guard<std::mutex> locker(lock_);
        return threads_.at(i);
    }
    QStringList logAt(size_t i)
    {
        std::lock_guard<std::mutex> locker(lock_);
        return logs_.at(i);
    }

private:
    std::mutex lock_;
    std::condition_variable changed_;
    std::vector<int> results_;
    std::vector<std::thread::id> threads_;
    std::vector<QStringList> logs_;
};

}  // namespace tcmtest
