/*
 * Loads shared libraries and looks up their exports, after checking the file or folder they come
 * from. Paths are resolved before the checks, so owner and mode are read from a link's target, and
 * the resolved path is the one opened. Module holds at most one dlopen handle, which Load replaces
 * and the destructor closes.
 */
#include "foundation/Module.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcFoundation, "tavo.foundation", QtWarningMsg)

// The path without links, "." or ".."; empty for a relative path or one that doesn't resolve.
std::string resolvedAbsolutePath(const std::string &path)
{
    // realpath takes a C string, so a text with a NUL inside would be cut there and name another
    // path.
    if (path.empty() || path.front() != '/' || path.find('\0') != std::string::npos)
        return {};
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) ? std::string(resolved) : std::string();
}

}  // namespace

namespace tvtl {

std::string trustedLibraryFile(const std::string &path)
{
    const std::string resolved = resolvedAbsolutePath(path);
    if (resolved.empty())
        return {};
    struct stat st {};
    if (stat(resolved.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    if (st.st_uid != 0 && st.st_uid != geteuid())
        return {};
    if (st.st_mode & S_IWOTH)
        return {};
    return resolved;
}

std::string trustedFolder(const std::string &path)
{
    const std::string folder = resolvedAbsolutePath(path);
    if (folder.empty())
        return {};
    // Climbs one folder at a time: /opt/x/lib, /opt/x, /opt, then /. A parent that others can
    // write passes only with the sticky bit and root as its owner; the target itself gets no such
    // exception.
    for (std::string at = folder;;) {
        struct stat st {};
        if (stat(at.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
            return {};
        if (st.st_uid != 0 && st.st_uid != geteuid())
            return {};
        const bool isTarget = at == folder;
        if ((st.st_mode & S_IWOTH) && (isTarget || !(st.st_mode & S_ISVTX) || st.st_uid != 0))
            return {};
        if (at == "/")
            return folder;
        const size_t slash = at.rfind('/');
        at = slash == 0 ? std::string("/") : at.substr(0, slash);
    }
}

Module::~Module()
{
    if (handle_)
        dlclose(handle_);
}

int32_t Module::Load(Uri uri)
{
    if (uri.isEmpty())
        return EmptyUri;
    const std::string file = trustedLibraryFile(uri.localPath().str());
    void *handle = nullptr;
    if (!file.empty()) {
        // An absolute name: dlopen does not search the library path for it.
        handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            qCDebug(lcFoundation) << "loading a module failed:" << dlerror();
    }
    // The new library is opened before the old one is closed, so reloading the same file does not
    // unload it in between. A failed load closes the old one as well, and pointers from its
    // GetSymbol calls must no longer be used.
    if (handle_)
        dlclose(handle_);
    handle_ = handle;
    return handle_ ? Loaded : LoadFailed;
}

void *Module::GetSymbol(std::string name)
{
    if (!handle_)
        return nullptr;
    return dlsym(handle_, name.c_str());
}

std::shared_ptr<IModule> createModule() { return std::make_shared<Module>(); }

std::vector<std::string> moduleSuffixes() { return {"so"}; }

}  // namespace tvtl
