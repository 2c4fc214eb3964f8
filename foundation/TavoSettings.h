#pragma once
// The suite's settings tree below "SOFTWARE\Tavo\": a key as a reference-counted node that opens
// lazily in one of nine modes choosing the per-user hive, the machine hive or both, with reads
// falling back from the first to the second. Plus one-call access functions by scope
// ("Install/" machine-wide, "Settings/" per user with machine-wide defaults) and component.

#include "foundation/ITavoSettings.h"
#include "foundation/TavoSettingsAccess.h"
#include "platform/settings/SettingsTree.h"

#include <map>
#include <memory>

class TavoSettings : public tvtl::RefCountedObject<tvds::ITavoSettings> {
public:
    // Which hives a node uses and how; see open().
    enum OpenMode : int32_t {
        OpenUser = 1,               // per-user key, full access
        OpenUserOrMachine = 2,      // both with full access, either suffices; machine only read
        OpenMachine = 3,            // machine key, full access
        ReadUser = 4,               // per-user key, read
        ReadUserOrMachine = 5,      // both read, either suffices
        ReadMachine = 6,            // machine key, read
        CreateUser = 7,             // per-user key created
        CreateUserThenMachine = 8,  // per-user key created; machine key opened for reads
        CreateMachine = 9,          // machine key created
    };

    // Opens nothing. With a parent the node's path continues the parent's and the parent caches
    // it (replacing a child of the same name).
    TavoSettings(int32_t openMode, const std::u16string &name, TavoSettings *parent = nullptr);

    // The key at path below "SOFTWARE\Tavo\" ("/" or "\" separated) in openMode; the handed-out
    // node carries one reference. key may be null.
    static bool openKey(const std::string &path, int32_t openMode, tvds::ITavoSettings **key);
    static bool openKey(const std::u16string &path, int32_t openMode, tvds::ITavoSettings **key);
    bool close();

    bool getName(std::u16string &name) override;
    bool getName(std::string &name) override;
    bool subkeyCount(uint32_t &count) override;
    bool subkeyNames(std::set<std::u16string> &names) override;
    bool subkeyNames(std::set<std::string> &names) override;
    bool openChild(const std::u16string &path, tvds::ITavoSettings **child) override;
    bool openChild(const std::string &path, tvds::ITavoSettings **child) override;
    bool valueCount(uint32_t &count) override;
    bool valueNames(std::set<std::u16string> &names) override;
    bool valueNames(std::set<std::string> &names) override;

    bool setInt64(const std::u16string &name, int64_t value) override;
    bool setInt64(const std::string &name, int64_t value) override;
    bool setInt32(const std::u16string &name, int32_t value) override;
    bool setInt32(const std::string &name, int32_t value) override;
    bool setUInt32(const std::u16string &name, uint32_t value) override;
    bool setUInt32(const std::string &name, uint32_t value) override;
    bool setInt64(const std::u16string &name, uint64_t value) override;
    bool setInt64(const std::string &name, uint64_t value) override;
    bool setInt64(const std::u16string &name, long long value) override;
    bool setInt64(const std::string &name, long long value) override;
    bool setFloat(const std::u16string &name, float value) override;
    bool setFloat(const std::string &name, float value) override;
    bool setDouble(const std::u16string &name, double value) override;
    bool setDouble(const std::string &name, double value) override;
    bool setBool(const std::u16string &name, bool value) override;
    bool setBool(const std::string &name, bool value) override;
    bool setString(const std::u16string &name, const std::string &value) override;
    bool setString(const std::string &name, const std::string &value) override;
    bool setString(const std::u16string &name, const std::u16string &value) override;
    bool setString(const std::string &name, const std::u16string &value) override;
    bool setBinary(const std::u16string &name, const uint8_t *data, uint32_t size) override;
    bool setBinary(const std::string &name, const uint8_t *data, uint32_t size) override;

    bool getInt64(const std::u16string &name, int64_t &value) override;
    bool getInt64(const std::string &name, int64_t &value) override;
    bool getInt32(const std::u16string &name, int32_t &value) override;
    bool getInt32(const std::string &name, int32_t &value) override;
    bool getUInt32(const std::u16string &name, uint32_t &value) override;
    bool getUInt32(const std::string &name, uint32_t &value) override;
    bool getInt64(const std::u16string &name, uint64_t &value) override;
    bool getInt64(const std::string &name, uint64_t &value) override;
    bool getInt64(const std::u16string &name, long long &value) override;
    bool getInt64(const std::string &name, long long &value) override;
    bool getFloat(const std::u16string &name, float &value) override;
    bool getFloat(const std::string &name, float &value) override;
    bool getDouble(const std::u16string &name, double &value) override;
    bool getDouble(const std::string &name, double &value) override;
    bool getBool(const std::u16string &name, bool &value) override;
    bool getBool(const std::string &name, bool &value) override;
    bool getString(const std::u16string &name, std::string &value) override;
    bool getString(const std::string &name, std::string &value) override;
    bool getString(const std::u16string &name, std::u16string &value) override;
    bool getString(const std::string &name, std::u16string &value) override;
    bool getBinary(const std::u16string &name, tvtl::ByteBuffer &value) override;
    bool getBinary(const std::string &name, tvtl::ByteBuffer &value) override;

    bool deleteKey() override;
    bool deleteValue(const std::u16string &name) override;
    bool deleteValue(const std::string &name) override;

    // Access by scope: "Install/" + path when install is set, else "Settings/" + path.
    static std::string scopedPath(const std::string &path, bool install);
    static std::u16string scopedPath(const std::u16string &path, bool install);
    // path is the component and any subkeys. Modes: install 9/6/3, settings 8/5/2 for
    // create / read-only / neither.
    static bool openSettingsKey(bool install, bool create, const std::string &path, bool readOnly,
                                tvds::ITavoSettings **key);
    static bool openSettingsKey(bool install, bool create, const std::u16string &path, bool readOnly,
                                tvds::ITavoSettings **key);

    // setInt64A, getUInt32, setInstallStringA, getStringAW, subkeyCount, keyExists, deleteKeyA, ...
    // (see TavoSettingsAccess.h for the full table).
    TAVO_SETTINGS_ACCESS_FUNCTIONS(TAVO_SETTINGS_DECLARE_ACCESS)

protected:
    ~TavoSettings() override;

private:
    enum class Root { None, User, Machine };

    static bool walk(TavoSettings *parent, const std::u16string &path, int32_t openMode, tvds::ITavoSettings **key);
    bool open();
    tvreg::Key *primary() const;
    tvreg::Key *fallback() const;
    template <class Reader>
    bool read(const std::u16string &name, Reader &&reader);
    bool write(const std::u16string &name, uint32_t type, const void *data, size_t size);
    bool listSubkeys(std::set<std::u16string> &names);
    bool listValues(std::set<std::u16string> &names);

    std::u16string keyPath_;
    std::u16string name_;
    int32_t openMode_;
    Root deletionRoot_ = Root::None;
    std::unique_ptr<tvreg::Key> userKey_;
    std::unique_ptr<tvreg::Key> machineKey_;
    std::map<std::u16string, tvtl::RefCountedPtr_STLSafe<tvds::ITavoSettings>> children_;
};

// A machine-hive key held open with full access for the length of a scope; null when it
// could not be opened.
class ScopedLMKey {
public:
    explicit ScopedLMKey(const std::u16string &path);
    virtual ~ScopedLMKey();
    ScopedLMKey(const ScopedLMKey &) = delete;
    ScopedLMKey &operator=(const ScopedLMKey &) = delete;

    tvreg::Key *key() const { return key_.get(); }

private:
    std::unique_ptr<tvreg::Key> key_;
};
