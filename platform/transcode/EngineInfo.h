#pragma once
// The engine information handed out by InitVaverozevAzivid: a snapshot of what the engine offers.

#include "platform/transcode/TavoTranscode.h"

namespace tvt::engine {

class EngineInfo : public tvtl::RefCountedObject<IVaverozevAzividInfo> {
public:
    EngineInfo(std::u16string folder, std::vector<PluginInfo> plugins);

    int32_t GetTitleTag(std::string *tag) override;
    int32_t GetVersion(std::string *version) override;
    int32_t GetSupportedFileTypes(std::vector<std::string> *types) override;
    int32_t GetEngineFolder(std::u16string *folder) override;
    int32_t GetPluginCount(int32_t *count) override;
    int32_t GetPlugins(std::vector<PluginInfo> *plugins) override;

private:
    std::string title_;
    std::vector<std::string> types_;
    std::u16string folder_;
    std::vector<PluginInfo> plugins_;
};

}  // namespace tvt::engine
