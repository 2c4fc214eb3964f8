#pragma once
// The console's menu loop: one command a round on the chosen device and the open volume, until
// "99" or the end of the input.

#include "burning/console/StorageConsoleInput.h"
#include "platform/storage/AS_Storage.h"

#include <istream>

class StorageConsole {
public:
    // The input also answers the insert-media prompts of the library's operations.
    explicit StorageConsole(std::istream &in);
    ~StorageConsole();
    StorageConsole(const StorageConsole &) = delete;
    StorageConsole &operator=(const StorageConsole &) = delete;

    // 0 when every command succeeded, 1 when one failed.
    int run();

private:
    // The command's result; false once the console is to end.
    bool round(int32_t &result);
    int32_t dumpTracks();
    int32_t openVolume();
    int32_t closeVolume();

    ConsoleInput input_;
    AS_StorageDevice device_{};
    AS_Volume volume_ = 0;
    AS_Format format_ = 0;
    bool testWrites_ = false;
};
