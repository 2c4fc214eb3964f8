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
    switch (instance.forward(arguments)) {
    case SingleInstance::Forward::Delivered:
        return 0;
    case SingleInstance::Forward::Refused:
        std::fprintf(stderr, "deviceferrio: the running wizard did not take these arguments (a transfer needs -xfer "
                             "and -id with a device number); nothing was started\n");
        return 2;
    case SingleInstance::Forward::NoAnswer:
        std::fprintf(stderr, "deviceferrio: the running wizard did not answer; nothing was started\n");
        return 1;
    case SingleInstance::Forward::NoWizard:
        break;
    }

    const std::string library = ownFolder() + "/libDeviceFerrio.so";
    void *handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        std::fprintf(stderr, "deviceferrio: %s\n", dlerror());
        return 1;
    }
    using MainEntry = int (*)(int, char **);
    // 1 handed to the wizard, 0 not a transfer request, -1 no wizard (any more) in this process.
    using CommandLineEntry = int (*)(int, char **);
    auto tavomain = reinterpret_cast<MainEntry>(dlsym(handle, "tavomain"));
    auto commandline = reinterpret_cast<CommandLineEntry>(dlsym(handle, "commandline"));
    if (!tavomain || !commandline) {
        std::fprintf(stderr, "deviceferrio: %s lacks its entries\n", library.c_str());
        return 1;
    }

    const SingleInstance::Listen listening = instance.listen([commandline](const std::vector<std::string> &later) {
        std::vector<char *> pointers;
        for (const std::string &argument : later)
            pointers.push_back(const_cast<char *>(argument.c_str()));
        pointers.push_back(nullptr);
        const int handed = commandline(static_cast<int>(later.size()), pointers.data());
        return handed > 0    ? SingleInstance::Answer::Delivered
               : handed == 0 ? SingleInstance::Answer::Refused
                             : SingleInstance::Answer::NotServed;
    });
    if (listening == SingleInstance::Listen::OwnedElsewhere) {
        // Another wizard still owns the socket; a second one would cut later launches off from it.
        std::fprintf(stderr, "deviceferrio: another wizard is still running or ending; nothing was started\n");
        return 1;
    }
    if (listening == SingleInstance::Listen::Failed) {
        // No wizard owns the socket; this one runs, but later launches can't reach it.
        std::fprintf(stderr, "deviceferrio: later launches can't hand their files to this wizard: %s\n",
                     instance.failure().c_str());
    }
    const int result = tavomain(argc, argv);
    instance.stop();
    return result;
}
