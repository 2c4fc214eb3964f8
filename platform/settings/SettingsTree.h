#pragma once
// The settings tree that stands in for the registry: two hives, each one text file, holding
// keys with case-insensitive, case-keeping names and typed values kept as exact bytes.
//
// Paths are relative to the hive root, components separated by "\". Every call looks at the
// hive file as it is now, so a change made by another process is seen at the next call.
// Writes re-read the file under a lock, apply the change and replace the file atomically, so
// two processes writing the same hive lose nothing.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tvreg {

// Type codes of values, the same numbers the registry uses.
enum ValueType : uint32_t {
    TypeNone = 0,
    TypeString = 1,
    TypeExpandString = 2,
    TypeBinary = 3,
    TypeDWord = 4,
    TypeMultiString = 7,
    TypeQWord = 11,
};

enum class Hive { User, Machine };
enum class Access { Read, Full };

enum class Status {
    Ok,
    NotFound,         // no such key or value, or the key was deleted meanwhile
    AccessDenied,     // read-only key, or a hive this process may not write
    Damaged,          // the hive file can't be parsed; it is left as it is
    IoError,          // reading or replacing the file failed
    InvalidArgument,  // bad path or name
    NoMoreItems,      // enumeration index past the end
    HasSubkeys,       // deleteKey of a key that still has subkeys
};

const char *statusText(Status status);

// The file of a hive: $TAVO_USER_SETTINGS or $XDG_CONFIG_HOME/Tavo/settings.reg (~/.config when
// unset); $TAVO_MACHINE_SETTINGS or /etc/xdg/Tavo/settings.reg.
std::string hiveFilePath(Hive hive);
// Whether this process may replace the hive's file (and create its folder).
bool mayWriteHive(Hive hive);

class HiveStore;

// An open key; the stand-in for a registry key handle.
class Key {
public:
    // Opens an existing key. Full access needs a hive this process may write.
    static Status open(Hive hive, const std::u16string &path, Access access, std::unique_ptr<Key> &key);
    // Creates the key and every missing key above it, or opens it; always full access.
    static Status create(Hive hive, const std::u16string &path, std::unique_ptr<Key> &key);

    ~Key();
    Key(const Key &) = delete;
    Key &operator=(const Key &) = delete;

    Hive hive() const { return hive_; }
    Access access() const { return access_; }
    const std::u16string &path() const { return path_; }

    struct Info {
        uint32_t subkeys = 0;
        uint32_t longestSubkeyName = 0;  // in code units
        uint32_t values = 0;
        uint32_t longestValueName = 0;
    };
    Status queryInfo(Info &info) const;
    // Subkeys in case-insensitive name order, values in the order they were first written.
    Status enumSubkey(uint32_t index, std::u16string &name) const;
    Status enumValue(uint32_t index, std::u16string &name) const;

    // Type and size without the data when data is null. The empty name is the default value.
    Status queryValue(const std::u16string &name, uint32_t *type, uint32_t *size,
                      std::vector<uint8_t> *data = nullptr) const;
    Status setValue(const std::u16string &name, uint32_t type, const void *data, size_t size);
    Status deleteValue(const std::u16string &name);

private:
    Key(Hive hive, Access access, std::u16string path, std::vector<std::u16string> components,
        std::shared_ptr<HiveStore> store);

    Hive hive_;
    Access access_;
    std::u16string path_;
    std::vector<std::u16string> components_;
    std::shared_ptr<HiveStore> store_;
};

// Deletes a key that has no subkeys (HasSubkeys otherwise).
Status deleteKey(Hive hive, const std::u16string &path);
// Deletes a key with its whole subtree.
Status deleteTree(Hive hive, const std::u16string &path);

// The form in which names are compared: case-insensitive, keeping the case they were given in.
std::u16string foldName(const std::u16string &name);

// Longest key name and value name, in UTF-16 code units.
constexpr size_t kMaxKeyNameLength = 255;
constexpr size_t kMaxValueNameLength = 16383;
// Deepest key below the hive root, in components; every walk over the tree stays within it.
constexpr size_t kMaxKeyDepth = 512;

}  // namespace tvreg
