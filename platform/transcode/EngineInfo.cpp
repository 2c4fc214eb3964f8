/*
 * Presents a snapshot of the engine to callers. The constructor builds the title and the file-type
 * list once, asking FFmpeg which demuxers it has, and the getters then copy from those members
 * without changing them. Getters of a single value go through answer(), and the two that return
 * lists make the same null check themselves.
 */
#include "platform/transcode/EngineInfo.h"

#include "platform/transcode/Engine.h"
#include "platform/transcode/EngineUtil.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/avutil.h>
}

namespace tvt::engine {
namespace {

struct FileFamily {
    const char *name;
    const char *demuxer;
    const char *patterns;
};

// The families the file dialog offers, each listed only when FFmpeg has its demuxer.
const FileFamily kFamilies[] = {
    {"AVI", "avi", "*.avi *.divx *.tavo"},
    {"MPEG-4", "mov", "*.mp4 *.m4v *.mov *.3gp *.3g2"},
    {"Matroska", "matroska", "*.mkv *.webm"},
    {"MPEG", "mpeg", "*.mpg *.mpeg *.vob"},
    {"MPEG transport stream", "mpegts", "*.ts *.m2ts *.mts"},
    {"Windows Media", "asf", "*.wmv *.asf"},
    {"Flash Video", "flv", "*.flv"},
};

}  // namespace

EngineInfo::EngineInfo(std::u16string folder, std::vector<PluginInfo> plugins)
    : folder_(std::move(folder)), plugins_(std::move(plugins))
{
    std::string version = av_version_info();
    // Drops the build suffix from the first dash on. Without a dash, cut is npos and append takes
    // the whole string.
    const size_t cut = version.find('-');
    title_ = "FFmpeg ";
    title_.append(version, 0, cut);

    std::string all;
    std::vector<std::string> families;
    for (const FileFamily &f : kFamilies) {
        if (!av_find_input_format(f.demuxer))
            continue;
        if (!all.empty())
            all += ' ';
        all.append(f.patterns);
        families.push_back(f.name);
        families.push_back(f.patterns);
    }
    // The list is flat, in pairs of a name and its patterns, with the combined "Video" pair first.
    // The families wait in their own vector because that pair is complete only after the loop.
    types_.push_back("Video");
    types_.push_back(all);
    types_.insert(types_.end(), families.begin(), families.end());
}

int32_t EngineInfo::GetTitleTag(std::string *tag) { return answer(tag, title_); }

int32_t EngineInfo::GetVersion(std::string *version) { return answer(version, kEngineVersion); }

int32_t EngineInfo::GetSupportedFileTypes(std::vector<std::string> *types)
{
    if (!types)
        return InvalidArgument;
    *types = types_;
    return SUCCESS;
}

int32_t EngineInfo::GetEngineFolder(std::u16string *folder) { return answer(folder, folder_); }

int32_t EngineInfo::GetPluginCount(int32_t *count) { return answer(count, static_cast<int32_t>(plugins_.size())); }

int32_t EngineInfo::GetPlugins(std::vector<PluginInfo> *plugins)
{
    if (!plugins)
        return InvalidArgument;
    *plugins = plugins_;
    return SUCCESS;
}

}  // namespace tvt::engine
