// The component manager on Linux: codecs come with the system's FFmpeg, so a component is
// available exactly when the installed FFmpeg has its codecs. Nothing is downloaded or run;
// an update only checks again.

#include "platform/components/TavoComponentManager.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <algorithm>
#include <new>
#include <string>
#include <vector>

namespace {

struct Component {
    const char *name;
    const char *encoder;  // FFmpeg codec names; null when the component has none of that kind
    const char *decoder;
};

constexpr Component kComponents[] = {
    {"video_encoder.avc", "libx264", "h264"},
    {"video_encoder.hevc", "libx265", "hevc"},
    {"video_encoder.mpeg4", "mpeg4", nullptr},
    {"video_decoder.mpeg4", nullptr, "mpeg4"},
};

struct Manager {
    std::vector<std::string> wanted;
};

bool isAvailable(const std::string &name)
{
    for (const Component &c : kComponents) {
        if (name != c.name)
            continue;
        return (!c.encoder || avcodec_find_encoder_by_name(c.encoder)) &&
               (!c.decoder || avcodec_find_decoder_by_name(c.decoder));
    }
    return false;
}

std::vector<std::string> split(const std::string &text)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(';', start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string::npos)
            return parts;
        start = end + 1;
    }
}

template <class Work>
int guarded(Work &&work)
{
    try {
        return work();
    } catch (const std::bad_alloc &) {
        return TCM_E_FAILED;
    }
}

}  // namespace

extern "C" {

TCM_EXPORT int TCM_Initialize(void **handle)
{
    if (!handle)
        return TCM_E_INVALID_ARGUMENT;
    *handle = new (std::nothrow) Manager;
    return *handle ? TCM_OK : TCM_E_FAILED;
}

TCM_EXPORT int TCM_Shutdown(void *handle)
{
    delete static_cast<Manager *>(handle);
    return TCM_OK;
}

// Only a change of the installed FFmpeg brings new codecs, so there is never an update to offer.
TCM_EXPORT int TCM_CheckForUpdates(void *handle, const char *names, int, TCM_NameCollector, void *)
{
    return handle && names ? TCM_OK : TCM_E_INVALID_ARGUMENT;
}

// spec: product ";" name ";" version.
TCM_EXPORT int TCM_AddSpec(void *handle, const char *spec)
{
    if (!handle || !spec)
        return TCM_E_INVALID_ARGUMENT;
    return guarded([&] {
        const std::vector<std::string> parts = split(spec);
        if (parts.size() != 3 || std::any_of(parts.begin(), parts.end(), [](auto &p) { return p.empty(); }))
            return TCM_E_INVALID_ARGUMENT;
        auto &wanted = static_cast<Manager *>(handle)->wanted;
        if (std::find(wanted.begin(), wanted.end(), parts[1]) == wanted.end())
            wanted.push_back(parts[1]);
        return TCM_OK;
    });
}

// Reports every wanted component that this system can provide.
TCM_EXPORT int TCM_FindComponents(void *handle, TCM_NameCollector collector, void *context)
{
    if (!handle || !collector)
        return TCM_E_INVALID_ARGUMENT;
    for (const std::string &name : static_cast<Manager *>(handle)->wanted)
        if (isAvailable(name))
            collector(name.c_str(), context);
    return TCM_OK;
}

TCM_EXPORT int TCM_UpdateComponents(void *handle, const char *names)
{
    if (!handle || !names || !*names)
        return TCM_E_INVALID_ARGUMENT;
    return guarded([&] {
        for (const std::string &name : split(names))
            if (!isAvailable(name))
                return TCM_E_NOT_AVAILABLE;
        return TCM_OK;
    });
}

}  // extern "C"
