#pragma once
// The client of the suite's component manager, a library loaded at run time from the folder
// that the install setting "InstallDir" of "TavoComponentManager" names, else from the folder of
// the wizard's library, as the transcode engine is found. A whole installation
// (register the wanted components, find those to install, update them) runs on a thread of its
// own and ends with exactly one result for its callback.

#include "foundation/Module.h"
#include "foundation/Utf8String.h"
#include "platform/components/TavoComponentManager.h"

#include <list>
#include <memory>
#include <vector>

namespace tcm {

struct ComponentSpec {
    Utf8String name;  // for example "video_encoder.avc"
    Utf8String product;
    Utf8String version;
};
using ComponentSpecList = std::vector<ComponentSpec>;
using NameList = std::list<Utf8String>;

// Results an installation reports beside the manager's own codes.
enum InstallResult : int {
    Installed = 0,
    ManagerUnavailable = 1,  // the library can't be loaded, lacks an export, or failed to start
    NothingToInstall = 3,
    EmptyRequest = 13,
};

class IAsyncInstallCallback {
public:
    virtual ~IAsyncInstallCallback() = default;
    // On the installation's thread; reserved is always 0.
    virtual void OnComplete(int result, int reserved) = 0;
};

class ITavoComponentManager {
public:
    virtual ~ITavoComponentManager() = default;
    virtual int Initialize(std::shared_ptr<tvtl::IModule> module) = 0;
    // The names the manager reports are appended to names.
    virtual int CheckForUpdates(NameList &names, int argument) = 0;
    // The names of the components to install go into names.
    virtual int FindComponents(const ComponentSpecList &specs, NameList &names) = 0;
    virtual int UpdateComponents(const NameList &names) = 0;
};

// One export and the module it lives in: the module stays loaded while any holder of a found
// export lives.
template <class Function>
class ModuleFunction {
public:
    bool resolve(const std::shared_ptr<tvtl::IModule> &module, const char *name)
    {
        void *address = module ? module->GetSymbol(name) : nullptr;
        if (!address)
            return false;
        function_ = reinterpret_cast<Function>(address);
        module_ = module;
        return true;
    }
    Function get() const { return function_; }
    explicit operator bool() const { return function_ != nullptr; }
    void reset()
    {
        function_ = nullptr;
        module_.reset();
    }

private:
    Function function_ = nullptr;
    std::shared_ptr<tvtl::IModule> module_;
};

class Wrapper : public ITavoComponentManager {
public:
    Wrapper() = default;
    // Shuts the manager down; the last export released unloads the library.
    ~Wrapper() override;
    Wrapper(const Wrapper &) = delete;
    Wrapper &operator=(const Wrapper &) = delete;

    // 2 when the library can't be loaded into module, 1 when an export is missing, else the
    // manager's own start-up code. A wrapper starts once; a second call gives 2.
    int Initialize(std::shared_ptr<tvtl::IModule> module) override;
    int CheckForUpdates(NameList &names, int argument) override;
    // 13 for an empty request.
    int FindComponents(const ComponentSpecList &specs, NameList &names) override;
    int UpdateComponents(const NameList &names) override;

    static int loadManagerModule(tvtl::IModule &module);

private:
    bool started() const { return handle_ != nullptr; }

    ModuleFunction<TCM_InitializeFunc> initialize_;
    ModuleFunction<TCM_ShutdownFunc> shutdown_;
    ModuleFunction<TCM_CheckForUpdatesFunc> checkForUpdates_;
    ModuleFunction<TCM_FindComponentsFunc> findComponents_;
    ModuleFunction<TCM_UpdateComponentsFunc> updateComponents_;
    ModuleFunction<TCM_AddSpecFunc> addSpec_;
    void *handle_ = nullptr;
    bool initializeCalled_ = false;
};

// The manager library's local-file URI: in the absolute folder of the install setting, else
// beside the wizard's library; empty when neither is known.
Uri managerModulePath();

// Appends name to the NameList at context.
extern "C" void collectComponentName(const char *name, void *context);

// Runs the installation of a copy of specs on a detached thread, with manager or, when it is
// null, a fresh Wrapper. The thread shares ownership of the callback, so the callback can't be
// gone when it reports.
void InstallComponentsAsync(const ComponentSpecList &specs, std::shared_ptr<IAsyncInstallCallback> callback,
                            std::shared_ptr<ITavoComponentManager> manager = nullptr);
void InstallComponentAsync(const Utf8String &name, const Utf8String &product, const Utf8String &version,
                           std::shared_ptr<IAsyncInstallCallback> callback);
// The body of the installation thread; reports exactly once.
void installComponentsWorker(ComponentSpecList specs, std::shared_ptr<IAsyncInstallCallback> callback,
                             std::shared_ptr<ITavoComponentManager> manager);

// The items with ";" between them; an empty list leaves out as it was.
void Join(const NameList &items, Utf8String &out);
// The pieces between ";" characters, empty ones kept; null or empty text gives none.
NameList Split(const char *text);
std::vector<Utf8String> SplitVector(const char *text);

}  // namespace tcm
