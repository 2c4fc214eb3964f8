#pragma once
// A dynamic library loaded at run time, named by a local-file URI, and the lookup of its
// exports. Only an absolute path is loaded, never through the library search path, and only a
// file that no other user could have replaced.

#include "foundation/Uri.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tvtl {

class IModule {
public:
    enum LoadResult : int32_t { Loaded = 0, EmptyUri = 1, LoadFailed = 2 };

    virtual int32_t Load(Uri uri) = 0;
    // Null while nothing is loaded or when there is no such export.
    virtual void *GetSymbol(std::string name) = 0;

protected:
    // Destroyed only as the object it is (see createModule).
    ~IModule() = default;
};

class Module : public IModule {
public:
    Module() = default;
    virtual ~Module();
    Module(const Module &) = delete;
    Module &operator=(const Module &) = delete;

    // LoadFailed for a URI that is not a local file, a relative path, a file that is not a
    // regular one, is writable by others or belongs to another user, or that fails to load.
    // A loaded module that loads again lets go of its first library.
    int32_t Load(Uri uri) override;
    void *GetSymbol(std::string name) override;

private:
    void *handle_ = nullptr;
};

// The library stays loaded until the last shared owner lets go.
std::shared_ptr<IModule> createModule();

// The canonical file behind an absolute path when it may be loaded: a regular file owned by
// root or by us that nobody else can write. Empty otherwise.
std::string trustedLibraryFile(const std::string &path);
// The canonical folder behind an absolute path when what it holds may be loaded: the folder and
// every folder above it are owned by root or by us and nobody else can write them (a parent
// shared by all, such as /tmp, counts only with its sticky bit, which keeps others from
// replacing what is ours). Empty otherwise.
std::string trustedFolder(const std::string &path);

// File suffixes of dynamic libraries here, without the dot.
std::vector<std::string> moduleSuffixes();

}  // namespace tvtl
