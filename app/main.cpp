// Launcher: loads the wizard library from its own folder and runs it, or hands the arguments
// to the wizard that already runs for this user.

#include "app/SingleInstance.h"

#include <climits>
#include <cstdio>
#include <dlfcn.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::string ownFolder()
{
    char buffer[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (n <= 0)
        return ".";
    std::string path(buffer, static_cast<size_t>(n));
    return path.substr(0, path.find_last_of('/'));
}

}  // namespace

int main(int argc, char **argv)
{
    std::vector<std::string> arguments(argv, argv + argc);
    SingleInstance instance;
    if (instance.forward(arguments))
        return 0;

    const std::string library = ownFolder() + "/libDeviceFerrio.so";
    void *handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        std::fprintf(stderr, "deviceferrio: %s\n", dlerror());
        return 1;
    }
    using MainEntry = int (*)(int, char **);
    using CommandLineEntry = void (*)(int, char **);
    auto tavomain = reinterpret_cast<MainEntry>(dlsym(handle, "tavomain"));
    auto commandline = reinterpret_cast<CommandLineEntry>(dlsym(handle, "commandline"));
    if (!tavomain || !commandline) {
        std::fprintf(stderr, "deviceferrio: %s lacks its entries\n", library.c_str());
        return 1;
    }

    instance.listen([commandline](const std::vector<std::string> &later) {
        std::vector<char *> pointers;
        for (const std::string &argument : later)
            pointers.push_back(const_cast<char *>(argument.c_str()));
        pointers.push_back(nullptr);
        commandline(static_cast<int>(later.size()), pointers.data());
    });
    const int result = tavomain(argc, argv);
    instance.stop();
    return result;
}
