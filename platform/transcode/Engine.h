#pragma once
// The engine's process-wide state: readiness, the codecs found, the measured encoder speed, the log, and
// the sources it made.

#include "platform/transcode/TavoTranscode.h"

#include <array>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace tvt::engine {

class Engine {
public:
    static Engine &instance();

    int32_t init(const char16_t *enginePath, const LoggerSettings *logger, IVaverozevAzividInfo **info,
                 const char16_t *quickInitFile);
    bool ready() const;

    PluginInfo plugin(int32_t type) const;
    // Pixels a second a job with the encoder handles (its source pictures decoded and its output pictures
    // encoded, see jobWork): the last job's, else the calibration's.
    double pixelRate(const std::string &encoder) const;
    // Keeps a job's measured speed, in the quick-initialisation file as well.
    void recordPixelRate(const std::string &encoder, double pixelsPerSecond);

    void log(int32_t level, const std::string &message);

    void registerSource(const ISourceMedia *source);
    void unregisterSource(const ISourceMedia *source);
    bool isEngineSource(const ISourceMedia *source) const;

    // Takes a job thread whose session was destroyed on it; joined at the next hand-over or when the
    // engine goes, so that no thread outlives the state it touches.
    void adoptThread(std::thread thread);

private:
    Engine();
    ~Engine();
    bool loadQuickInit(const std::string &path);
    void saveQuickInit(const std::string &path) const;
    void probePlugins();
    void calibrate();

    mutable std::mutex lock_;
    bool ready_ = false;
    std::array<PluginInfo, 10> plugins_{};
    std::map<std::string, double> pixelRates_;
    std::u16string folder_;
    std::string quickInitPath_;  // empty without a quick-initialisation file

    std::mutex logLock_;
    LoggerSettings logger_;

    mutable std::mutex sourcesLock_;
    std::set<const ISourceMedia *> sources_;

    std::mutex threadsLock_;
    std::vector<std::thread> adopted_;
};

// The engine's version, as written in its marker and quick-initialisation files.
extern const char kEngineVersion[];

}  // namespace tvt::engine
