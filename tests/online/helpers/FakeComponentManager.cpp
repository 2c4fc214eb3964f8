// A component manager for the download tests, steered by the environment:
// TAVO_FAKE_TCM holds "key=value" pairs split by "," (init=N, find=N, update=N: the codes
// returned; found=none: report no component; delay=MS: the update takes that long), and every
// call is appended as one line to the file TAVO_FAKE_TCM_LOG.
// Built without FAKE_TCM_WITHOUT_ADDSPEC it has every export, else it lacks the last one.

#include "platform/components/TavoComponentManager.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Fake {
    std::vector<std::string> names;
};

std::string setting(const char *key)
{
    const char *env = std::getenv("TAVO_FAKE_TCM");
    const std::string all = env ? env : "";
    const std::string prefix = std::string(key) + "=";
    size_t start = 0;
    while (start <= all.size()) {
        const size_t end = std::min(all.find(',', start), all.size());
        const std::string pair = all.substr(start, end - start);
        if (pair.compare(0, prefix.size(), prefix) == 0)
            return pair.substr(prefix.size());
        start = end + 1;
    }
    return {};
}

int code(const char *key)
{
    const std::string value = setting(key);
    return value.empty() ? 0 : std::atoi(value.c_str());
}

void log(const std::string &line)
{
    const char *path = std::getenv("TAVO_FAKE_TCM_LOG");
    if (!path)
        return;
    if (FILE *f = std::fopen(path, "a")) {
        std::fprintf(f, "%s\n", line.c_str());
        std::fclose(f);
    }
}

}  // namespace

extern "C" {

TCM_EXPORT int TCM_Initialize(void **handle)
{
    log("Initialize");
    *handle = new Fake;
    return code("init");
}

TCM_EXPORT int TCM_Shutdown(void *handle)
{
    log("Shutdown");
    delete static_cast<Fake *>(handle);
    return 0;
}

TCM_EXPORT int TCM_CheckForUpdates(void *, const char *names, int argument, TCM_NameCollector collector, void *context)
{
    log(std::string("CheckForUpdates ") + names + " " + std::to_string(argument));
    collector("update.one", context);
    return code("check");
}

TCM_EXPORT int TCM_FindComponents(void *handle, TCM_NameCollector collector, void *context)
{
    log("FindComponents");
    if (setting("found") != "none")
        for (const std::string &name : static_cast<Fake *>(handle)->names)
            collector(name.c_str(), context);
    return code("find");
}

TCM_EXPORT int TCM_UpdateComponents(void *, const char *names)
{
    log(std::string("UpdateComponents ") + names);
    if (const int delay = code("delay"))
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
    return code("update");
}

#ifndef FAKE_TCM_WITHOUT_ADDSPEC
TCM_EXPORT int TCM_AddSpec(void *handle, const char *spec)
{
    log(std::string("AddSpec ") + spec);
    const char *name = std::strchr(spec, ';');
    const char *end = name ? std::strchr(name + 1, ';') : nullptr;
    if (end)
        static_cast<Fake *>(handle)->names.emplace_back(name + 1, end);
    return 0;
}
#endif

}  // extern "C"
