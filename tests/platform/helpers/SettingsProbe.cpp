// Reads and writes the settings tree from a process of its own, for the tests.
//
//   tavo_settings_probe set   user|machine <key path> <name> <text>
//   tavo_settings_probe get   user|machine <key path> <name>        prints the text
//   tavo_settings_probe many  user|machine <key path> <prefix> <count>
//   tavo_settings_probe churn user|machine <key path> <bytes>        rewrites one value until killed
//
// Key paths use "/" for "\". Exit codes: 0 done, 1 not found, 2 damaged, 3 other failure.

#include "platform/settings/SettingsTree.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::u16string widen(const std::string &ascii)
{
    std::u16string out;
    for (char c : ascii)
        out += static_cast<char16_t>(c == '/' ? '\\' : c);
    return out;
}

int exitCode(tvreg::Status s)
{
    switch (s) {
    case tvreg::Status::Ok: return 0;
    case tvreg::Status::NotFound: return 1;
    case tvreg::Status::Damaged: return 2;
    default: return 3;
    }
}

std::vector<uint8_t> utf16Bytes(const std::string &ascii)
{
    std::vector<uint8_t> data;
    for (char c : ascii) {
        data.push_back(static_cast<uint8_t>(c));
        data.push_back(0);
    }
    data.push_back(0);
    data.push_back(0);
    return data;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 4)
        return 3;
    const std::string command = argv[1];
    const tvreg::Hive hive = std::strcmp(argv[2], "machine") == 0 ? tvreg::Hive::Machine : tvreg::Hive::User;
    const std::u16string path = widen(argv[3]);
    std::unique_ptr<tvreg::Key> key;

    if (command == "get" && argc == 5) {
        if (const tvreg::Status s = tvreg::Key::open(hive, path, tvreg::Access::Read, key); s != tvreg::Status::Ok)
            return exitCode(s);
        uint32_t type = 0;
        std::vector<uint8_t> data;
        if (const tvreg::Status s = key->queryValue(widen(argv[4]), &type, nullptr, &data); s != tvreg::Status::Ok)
            return exitCode(s);
        for (size_t i = 0; i + 1 < data.size() && data[i] != 0; i += 2)
            std::putchar(data[i]);
        return 0;
    }
    if (const tvreg::Status s = tvreg::Key::create(hive, path, key); s != tvreg::Status::Ok)
        return exitCode(s);
    if (command == "set" && argc == 6) {
        const std::vector<uint8_t> data = utf16Bytes(argv[5]);
        return exitCode(key->setValue(widen(argv[4]), tvreg::TypeString, data.data(), data.size()));
    }
    if (command == "many" && argc == 6) {
        const int count = std::atoi(argv[5]);
        for (int i = 0; i < count; ++i) {
            const std::string name = std::string(argv[4]) + std::to_string(i);
            const std::vector<uint8_t> data = utf16Bytes(name);
            if (const tvreg::Status s = key->setValue(widen(name), tvreg::TypeString, data.data(), data.size());
                s != tvreg::Status::Ok)
                return exitCode(s);
        }
        return 0;
    }
    if (command == "churn" && argc == 5) {
        // Every generation fills the whole value with one byte, so a torn write shows.
        std::vector<uint8_t> data(static_cast<size_t>(std::atol(argv[4])));
        std::puts("ready");
        std::fflush(stdout);
        for (unsigned generation = 1;; ++generation) {
            std::memset(data.data(), static_cast<int>(generation & 0xFF), data.size());
            if (const tvreg::Status s = key->setValue(u"Blob", tvreg::TypeBinary, data.data(), data.size());
                s != tvreg::Status::Ok)
                return exitCode(s);
        }
    }
    return 3;
}
