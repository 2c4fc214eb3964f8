#include "online/ComponentManager.h"

#include "foundation/TavoSettings.h"

#include <QLoggingCategory>

#include <climits>
#include <dlfcn.h>
#include <unistd.h>

#include <system_error>
#include <thread>

namespace tcm {

namespace {

Q_LOGGING_CATEGORY(lcOnline, "tavo.online", QtWarningMsg)

constexpr char kComponent[] = "TavoComponentManager";

Utf8String specText(const ComponentSpec &spec)
{
    Utf8String text(spec.product);
    return text.append(';').append(spec.name).append(';').append(spec.version);
}

// Releases the manager before the result is reported, so that a finished installation holds
// no library while its callback runs, whatever the outcome.
int runInstallation(const ComponentSpecList &specs, std::shared_ptr<ITavoComponentManager> &manager)
{
    if (!manager)
        manager = std::make_shared<Wrapper>();
    if (manager->Initialize(tvtl::createModule()) != 0)
        return ManagerUnavailable;
    NameList names;
    if (const int code = manager->FindComponents(specs, names); code != 0)
        return code;
    if (names.empty())
        return NothingToInstall;
    return manager->UpdateComponents(names);
}

}  // namespace

// ---- Wrapper ----

Wrapper::~Wrapper()
{
    if (shutdown_ && handle_)
        shutdown_.get()(handle_);
    addSpec_.reset();
    updateComponents_.reset();
    findComponents_.reset();
    checkForUpdates_.reset();
    shutdown_.reset();
    initialize_.reset();
}

int Wrapper::loadManagerModule(tvtl::IModule &module)
{
    const Uri location = managerModulePath();
    if (location.isEmpty())
        return 2;
    return module.Load(location) == tvtl::IModule::Loaded ? 0 : 2;
}

int Wrapper::Initialize(std::shared_ptr<tvtl::IModule> module)
{
    if (initializeCalled_ || !module)
        return 2;
    initializeCalled_ = true;
    if (loadManagerModule(*module) != 0)
        return 2;
    if (!initialize_.resolve(module, "TCM_Initialize") || !shutdown_.resolve(module, "TCM_Shutdown") ||
        !checkForUpdates_.resolve(module, "TCM_CheckForUpdates") ||
        !findComponents_.resolve(module, "TCM_FindComponents") ||
        !updateComponents_.resolve(module, "TCM_UpdateComponents") || !addSpec_.resolve(module, "TCM_AddSpec"))
        return 1;
    return initialize_.get()(&handle_);
}

int Wrapper::CheckForUpdates(NameList &names, int argument)
{
    if (!started())
        return ManagerUnavailable;
    Utf8String joined;
    Join(names, joined);
    return checkForUpdates_.get()(handle_, joined.c_str(), argument, collectComponentName, &names);
}

int Wrapper::FindComponents(const ComponentSpecList &specs, NameList &names)
{
    if (specs.empty())
        return EmptyRequest;
    if (!started())
        return ManagerUnavailable;
    for (const ComponentSpec &spec : specs)
        addSpec_.get()(handle_, specText(spec).c_str());
    return findComponents_.get()(handle_, collectComponentName, &names);
}

int Wrapper::UpdateComponents(const NameList &names)
{
    if (!started())
        return ManagerUnavailable;
    Utf8String joined;
    Join(names, joined);
    return updateComponents_.get()(handle_, joined.c_str());
}

// ---- entries ----

// The folder of the module holding this code (the wizard's library), as the engine is found
// beside it; empty when the system can't tell.
static std::string wizardLibraryFolder()
{
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void *>(&wizardLibraryFolder), &info) || !info.dli_fname)
        return {};
    std::string file = info.dli_fname;
    if (file.empty() || file.front() != '/') {
        // Only the program itself is named as it was started; the system knows its real path.
        char self[PATH_MAX];
        const ssize_t n = readlink("/proc/self/exe", self, sizeof(self) - 1);
        if (n <= 0)
            return {};
        file.assign(self, static_cast<size_t>(n));
    }
    const size_t slash = file.rfind('/');
    if (file.front() != '/' || slash == std::string::npos)
        return {};
    return slash == 0 ? std::string("/") : file.substr(0, slash);
}

Uri managerModulePath()
{
    // The setting when it names an absolute folder, else the folder of the wizard's library.
    std::string folder;
    if (!TavoSettings::installKeyExists(kComponent) || !TavoSettings::getInstallStringA(kComponent, "InstallDir", folder) ||
        folder.empty() || folder.front() != '/')
        folder = wizardLibraryFolder();
    if (folder.empty())
        return Uri();
    // Libraries here carry the "lib" prefix.
    return Uri::fromLocalPath(folder + "/lib" + kComponent + "." + tvtl::moduleSuffixes().front());
}

extern "C" void collectComponentName(const char *name, void *context)
{
    if (!name || !context)
        return;
    try {
        static_cast<NameList *>(context)->push_back(Utf8String(name));
    } catch (...) {
        // Nothing may unwind through the manager's C frames; the name is lost, the update then
        // covers the others.
    }
}

void installComponentsWorker(ComponentSpecList specs, std::shared_ptr<IAsyncInstallCallback> callback,
                             std::shared_ptr<ITavoComponentManager> manager)
{
    int result = ManagerUnavailable;
    try {
        result = runInstallation(specs, manager);
    } catch (const std::exception &e) {
        qCDebug(lcOnline) << "the component installation failed:" << e.what();
    }
    manager.reset();
    if (callback)
        callback->OnComplete(result, 0);
}

void InstallComponentsAsync(const ComponentSpecList &specs, std::shared_ptr<IAsyncInstallCallback> callback,
                            std::shared_ptr<ITavoComponentManager> manager)
{
    try {
        std::thread(installComponentsWorker, specs, callback, std::move(manager)).detach();
    } catch (const std::system_error &e) {
        qCDebug(lcOnline) << "no thread for the component installation:" << e.what();
        if (callback)
            callback->OnComplete(ManagerUnavailable, 0);
    }
}

void InstallComponentAsync(const Utf8String &name, const Utf8String &product, const Utf8String &version,
                           std::shared_ptr<IAsyncInstallCallback> callback)
{
    InstallComponentsAsync({ComponentSpec{name, product, version}}, std::move(callback));
}

void Join(const NameList &items, Utf8String &out)
{
    bool first = true;
    for (const Utf8String &item : items) {
        if (!first)
            out.append(';');
        out.append(item);
        first = false;
    }
}

std::vector<Utf8String> SplitVector(const char *text)
{
    std::vector<Utf8String> pieces;
    if (!text || !*text)
        return pieces;
    const char *start = text;
    for (const char *p = text;; ++p) {
        if (*p == ';' || *p == '\0') {
            pieces.emplace_back(start, p);
            if (*p == '\0')
                return pieces;
            start = p + 1;
        }
    }
}

NameList Split(const char *text)
{
    std::vector<Utf8String> pieces = SplitVector(text);
    return NameList(std::make_move_iterator(pieces.begin()), std::make_move_iterator(pieces.end()));
}

}  // namespace tcm
