#include "foundation/TavoSettings.h"

#include "foundation/UnicodeConversion.h"

#include <cstring>

using tvreg::Access;
using tvreg::Hive;
using tvreg::Key;
using tvreg::Status;

namespace {

const std::u16string kRoot = u"SOFTWARE\\Tavo\\";
// Names longer than this end a value listing, as the listing's name buffer would.
constexpr size_t kListedNameLimit = 1024;

// Splits at the first "/" or "\"; false for an empty component, leading, trailing or doubled
// separators.
bool splitFirst(const std::u16string &path, std::u16string &first, std::u16string &rest, bool &more)
{
    const size_t sep = path.find_first_of(u"/\\");
    more = sep != std::u16string::npos;
    first = path.substr(0, sep);
    rest = more ? path.substr(sep + 1) : std::u16string();
    return !first.empty() && (!more || !rest.empty());
}

bool utf8Name(const std::string &utf8, std::u16string &wide) { return tvds::tryToWide(utf8, wide) && !wide.empty(); }

template <class T>
void putLittleEndian(T bits, uint8_t (&out)[sizeof(T)])
{
    for (size_t i = 0; i < sizeof(T); ++i)
        out[i] = static_cast<uint8_t>(bits >> (8 * i));
}

uint64_t getLittleEndian(const std::vector<uint8_t> &data)
{
    uint64_t bits = 0;
    for (size_t i = data.size(); i-- > 0;)
        bits = (bits << 8) | data[i];
    return bits;
}

bool readValue(Key *key, const std::u16string &name, uint32_t &type, std::vector<uint8_t> &data)
{
    return key && !name.empty() && key->queryValue(name, &type, nullptr, &data) == Status::Ok;
}

// A 64-bit integer from an 8- or 4-byte QWORD or DWORD; a 4-byte value is extended as asked.
bool readInt64Value(Key *key, const std::u16string &name, uint64_t &bits, bool signExtend)
{
    uint32_t type = 0;
    std::vector<uint8_t> data;
    if (!readValue(key, name, type, data) || (type != tvreg::TypeQWord && type != tvreg::TypeDWord) ||
        (data.size() != 8 && data.size() != 4))
        return false;
    bits = getLittleEndian(data);
    if (data.size() == 4 && signExtend)
        bits = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(static_cast<uint32_t>(bits))));
    return true;
}

bool readFixedValue(Key *key, const std::u16string &name, uint32_t wantedType, size_t wantedSize, uint64_t &bits)
{
    uint32_t type = 0;
    std::vector<uint8_t> data;
    if (!readValue(key, name, type, data) || type != wantedType || data.size() != wantedSize)
        return false;
    bits = getLittleEndian(data);
    return true;
}

// REG_SZ only, not empty; the text ends at the first zero unit or with the data (an odd last
// byte is the low half of a unit).
bool readStringValue(Key *key, const std::u16string &name, std::u16string &value)
{
    uint32_t type = 0;
    std::vector<uint8_t> data;
    if (!readValue(key, name, type, data) || type != tvreg::TypeString || data.empty())
        return false;
    std::u16string text;
    for (size_t i = 0; i < data.size(); i += 2) {
        const char16_t unit = static_cast<char16_t>(data[i] | (i + 1 < data.size() ? data[i + 1] << 8 : 0));
        if (unit == 0)
            break;
        text += unit;
    }
    value = std::move(text);
    return true;
}

bool readBinaryValue(Key *key, const std::u16string &name, tvtl::ByteBuffer &value)
{
    uint32_t type = 0;
    std::vector<uint8_t> data;
    if (!readValue(key, name, type, data) || type != tvreg::TypeBinary || data.empty() || data.size() > UINT32_MAX)
        return false;
    value.resize(static_cast<uint32_t>(data.size()));
    if (!value.data())
        return false;
    std::memcpy(value.data(), data.data(), data.size());
    return true;
}

bool deleteMachineTree64(const std::u16string &path)
{
    ScopedLMKey key(path);
    Key::Info info;
    if (!key.key() || key.key()->queryInfo(info) != Status::Ok)
        return false;
    // From the last to the first, so a deletion doesn't shift the indexes still to visit.
    for (uint32_t i = info.subkeys; i-- > 0;) {
        std::u16string name;
        if (key.key()->enumSubkey(i, name) == Status::Ok && !deleteMachineTree64(path + u"\\" + name))
            return false;
    }
    return tvreg::deleteKey(Hive::Machine, path) == Status::Ok;
}

// The count of the names a listing found; false when it failed.
bool countNames(bool listed, const std::set<std::u16string> &names, uint32_t &count)
{
    if (!listed)
        return false;
    count = static_cast<uint32_t>(names.size());
    return true;
}

// Adds the names a listing found as UTF-8, whether or not it finished.
bool utf8Names(bool listed, const std::set<std::u16string> &wide, std::set<std::string> &names)
{
    for (const std::u16string &name : wide)
        names.insert(tvds::toUtf8(name));
    return listed;
}

}  // namespace

ScopedLMKey::ScopedLMKey(const std::u16string &path) { Key::open(Hive::Machine, path, Access::Full, key_); }

ScopedLMKey::~ScopedLMKey() = default;

TavoSettings::TavoSettings(int32_t openMode, const std::u16string &name, TavoSettings *parent)
    : keyPath_(parent ? parent->keyPath_ + u"\\" + name : kRoot + name), name_(name), openMode_(openMode)
{
    if (parent)
        parent->children_[name_] = this;
}

TavoSettings::~TavoSettings() = default;

bool TavoSettings::walk(TavoSettings *parent, const std::u16string &path, int32_t openMode,
                        tvds::ITavoSettings **key)
{
    std::u16string first, rest;
    bool more = false;
    if (!splitFirst(path, first, rest, more))
        return false;
    tvtl::RefCountedPtr<TavoSettings> node(new TavoSettings(openMode, first, parent));
    if (more)
        return walk(node, rest, openMode, key);
    if (!node->open())
        return false;
    if (key) {
        node->AddRef();
        *key = node.get();
    }
    return true;
}

bool TavoSettings::openKey(const std::u16string &path, int32_t openMode, tvds::ITavoSettings **key)
{
    return !path.empty() && walk(nullptr, path, openMode, key);
}

bool TavoSettings::openKey(const std::string &path, int32_t openMode, tvds::ITavoSettings **key)
{
    std::u16string wide;
    return utf8Name(path, wide) && openKey(wide, openMode, key);
}

bool TavoSettings::close()
{
    userKey_.reset();
    machineKey_.reset();
    return true;
}

bool TavoSettings::open()
{
    if (name_.empty() || keyPath_.empty() || openMode_ < OpenUser || openMode_ > CreateMachine)
        return false;
    switch (openMode_) {
    case OpenUser:
    case ReadUser:
    case CreateUser:
    case CreateUserThenMachine:
        if (userKey_)
            return true;
        break;
    case OpenMachine:
    case ReadMachine:
    case CreateMachine:
        if (machineKey_)
            return true;
        break;
    default:
        break;
    }
    // The machine key of the two-hive modes only serves reads, so a user who may not write the
    // machine hive still gets its defaults.
    auto openMachineForReads = [this] {
        if (Key::open(Hive::Machine, keyPath_, Access::Full, machineKey_) == Status::AccessDenied)
            Key::open(Hive::Machine, keyPath_, Access::Read, machineKey_);
    };
    Root root = Root::User;
    bool opened = false;
    switch (openMode_) {
    case OpenUser:
    case ReadUser:
        Key::open(Hive::User, keyPath_, openMode_ == OpenUser ? Access::Full : Access::Read, userKey_);
        opened = userKey_ != nullptr;
        break;
    case OpenUserOrMachine:
    case ReadUserOrMachine: {
        const Access access = openMode_ == OpenUserOrMachine ? Access::Full : Access::Read;
        if (!userKey_)
            Key::open(Hive::User, keyPath_, access, userKey_);
        if (!machineKey_) {
            if (access == Access::Full)
                openMachineForReads();
            else
                Key::open(Hive::Machine, keyPath_, Access::Read, machineKey_);
        }
        opened = userKey_ || machineKey_;
        break;
    }
    case OpenMachine:
    case ReadMachine:
        Key::open(Hive::Machine, keyPath_, openMode_ == OpenMachine ? Access::Full : Access::Read, machineKey_);
        opened = machineKey_ != nullptr;
        root = Root::Machine;
        break;
    case CreateUser:
    case CreateUserThenMachine:
        Key::create(Hive::User, keyPath_, userKey_);
        opened = userKey_ != nullptr;
        if (opened && openMode_ == CreateUserThenMachine && !machineKey_)
            openMachineForReads();
        break;
    case CreateMachine:
        Key::create(Hive::Machine, keyPath_, machineKey_);
        opened = machineKey_ != nullptr;
        root = Root::Machine;
        break;
    }
    if (opened)
        deletionRoot_ = root;
    return opened;
}

Key *TavoSettings::primary() const
{
    switch (openMode_) {
    case OpenMachine:
    case ReadMachine:
    case CreateMachine: return machineKey_.get();
    default: return userKey_.get();
    }
}

Key *TavoSettings::fallback() const
{
    switch (openMode_) {
    case OpenUserOrMachine:
    case ReadUserOrMachine:
    case CreateUserThenMachine: return machineKey_.get();
    default: return nullptr;
    }
}

template <class Reader>
bool TavoSettings::read(const std::u16string &name, Reader &&reader)
{
    if (name.empty() || !open())
        return false;
    return reader(primary()) || reader(fallback());
}

bool TavoSettings::write(const std::u16string &name, uint32_t type, const void *data, size_t size)
{
    if (name.empty() || !open())
        return false;
    Key *key = primary();
    return key && key->setValue(name, type, data, size) == Status::Ok;
}

bool TavoSettings::getName(std::u16string &name)
{
    name = name_;
    return true;
}

bool TavoSettings::getName(std::string &name)
{
    name = tvds::toUtf8(name_);
    return true;
}

bool TavoSettings::listSubkeys(std::set<std::u16string> &names)
{
    names.clear();
    if (!open())
        return false;
    // Names differing only in case are one key: the first spelling met is kept.
    std::set<std::u16string> folded;
    auto listOne = [&](Key *key) {
        Key::Info info;
        if (!key || key->queryInfo(info) != Status::Ok)
            return false;
        for (uint32_t i = 0; i < info.subkeys; ++i) {
            std::u16string name;
            if (key->enumSubkey(i, name) == Status::Ok && folded.insert(tvreg::foldName(name)).second)
                names.insert(name);
        }
        return true;
    };
    if (!listOne(primary()))
        return false;
    return !fallback() || listOne(fallback());
}

bool TavoSettings::listValues(std::set<std::u16string> &names)
{
    names.clear();
    if (!open())
        return false;
    std::set<std::u16string> folded;
    auto listOne = [&](Key *key) {
        if (!key)
            return;
        std::u16string name;
        for (uint32_t i = 0; key->enumValue(i, name) == Status::Ok && name.size() < kListedNameLimit; ++i) {
            if (!name.empty() && folded.insert(tvreg::foldName(name)).second)
                names.insert(name);
        }
    };
    listOne(primary());
    listOne(fallback());
    return true;
}

bool TavoSettings::subkeyCount(uint32_t &count)
{
    std::set<std::u16string> names;
    return countNames(listSubkeys(names), names, count);
}

bool TavoSettings::subkeyNames(std::set<std::u16string> &names) { return listSubkeys(names); }

bool TavoSettings::subkeyNames(std::set<std::string> &names)
{
    std::set<std::u16string> wide;
    return utf8Names(listSubkeys(wide), wide, names);
}

bool TavoSettings::valueCount(uint32_t &count)
{
    std::set<std::u16string> names;
    return countNames(listValues(names), names, count);
}

bool TavoSettings::valueNames(std::set<std::u16string> &names) { return listValues(names); }

bool TavoSettings::valueNames(std::set<std::string> &names)
{
    std::set<std::u16string> wide;
    return utf8Names(listValues(wide), wide, names);
}

bool TavoSettings::openChild(const std::u16string &path, tvds::ITavoSettings **child)
{
    if (path.empty() || !open())
        return false;
    std::u16string first, rest;
    bool more = false;
    if (!splitFirst(path, first, rest, more))
        return false;
    tvtl::RefCountedPtr<tvds::ITavoSettings> node;
    if (auto cached = children_.find(first); cached != children_.end()) {
        node.reset(cached->second);
    } else {
        auto *created = new TavoSettings(openMode_, first, this);  // the cache holds it
        node.reset(created);
        if (!created->open())
            return false;
    }
    if (more)
        return node->openChild(rest, child);
    if (child) {
        node->AddRef();
        *child = node.get();
    }
    return true;
}

bool TavoSettings::openChild(const std::string &path, tvds::ITavoSettings **child)
{
    std::u16string wide;
    return utf8Name(path, wide) && openChild(wide, child);
}

bool TavoSettings::deleteKey()
{
    userKey_.reset();
    machineKey_.reset();
    children_.clear();
    // Only ever below the suite's own root.
    if (keyPath_.size() <= kRoot.size() || keyPath_.compare(0, kRoot.size(), kRoot) != 0)
        return false;
    switch (deletionRoot_) {
    case Root::User: return tvreg::deleteTree(Hive::User, keyPath_) == Status::Ok;
    case Root::Machine: return deleteMachineTree64(keyPath_);
    case Root::None: break;
    }
    return false;
}

bool TavoSettings::deleteValue(const std::u16string &name)
{
    if (name.empty() || !open())
        return false;
    Key *key = primary();
    return key && key->deleteValue(name) == Status::Ok;
}

bool TavoSettings::deleteValue(const std::string &name)
{
    std::u16string wide;
    return utf8Name(name, wide) && deleteValue(wide);
}

// Setters.

namespace {
template <class T>
struct Bytes {
    explicit Bytes(T bits) { putLittleEndian(bits, data); }
    uint8_t data[sizeof(T)];
};
}  // namespace

bool TavoSettings::setInt64(const std::u16string &name, int64_t value)
{
    return write(name, tvreg::TypeQWord, Bytes<uint64_t>(static_cast<uint64_t>(value)).data, 8);
}
bool TavoSettings::setInt64(const std::u16string &name, uint64_t value)
{
    return write(name, tvreg::TypeQWord, Bytes<uint64_t>(value).data, 8);
}
bool TavoSettings::setInt64(const std::u16string &name, long long value)
{
    return setInt64(name, static_cast<int64_t>(value));
}
bool TavoSettings::setInt32(const std::u16string &name, int32_t value)
{
    return setInt64(name, static_cast<int64_t>(value));  // 8 bytes, sign-extended
}
bool TavoSettings::setUInt32(const std::u16string &name, uint32_t value)
{
    return setInt64(name, static_cast<uint64_t>(value));  // 8 bytes, zero-extended
}
bool TavoSettings::setFloat(const std::u16string &name, float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, 4);
    return write(name, tvreg::TypeDWord, Bytes<uint32_t>(bits).data, 4);
}
bool TavoSettings::setDouble(const std::u16string &name, double value)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &value, 8);
    return write(name, tvreg::TypeQWord, Bytes<uint64_t>(bits).data, 8);
}
bool TavoSettings::setBool(const std::u16string &name, bool value)
{
    return write(name, tvreg::TypeDWord, Bytes<uint32_t>(value ? 1 : 0).data, 4);
}
bool TavoSettings::setString(const std::u16string &name, const std::u16string &value)
{
    // A NUL inside would end the text when it is read back.
    if (value.find(u'\0') != std::u16string::npos)
        return false;
    std::vector<uint8_t> data;
    data.reserve(2 * value.size() + 2);
    for (char16_t unit : value) {
        data.push_back(static_cast<uint8_t>(unit & 0xFF));
        data.push_back(static_cast<uint8_t>(unit >> 8));
    }
    data.push_back(0);
    data.push_back(0);
    return write(name, tvreg::TypeString, data.data(), data.size());
}
bool TavoSettings::setString(const std::u16string &name, const std::string &value)
{
    std::u16string wide;
    return tvds::tryToWide(value, wide) && setString(name, wide);
}
bool TavoSettings::setBinary(const std::u16string &name, const uint8_t *data, uint32_t size)
{
    if (size != 0 && !data)
        return false;
    return write(name, tvreg::TypeBinary, data, size);
}

// Getters.

bool TavoSettings::getInt64(const std::u16string &name, int64_t &value)
{
    uint64_t bits = 0;
    if (!read(name, [&](Key *key) { return readInt64Value(key, name, bits, true); }))
        return false;
    value = static_cast<int64_t>(bits);
    return true;
}
bool TavoSettings::getInt64(const std::u16string &name, uint64_t &value)
{
    uint64_t bits = 0;
    if (!read(name, [&](Key *key) { return readInt64Value(key, name, bits, false); }))
        return false;
    value = bits;
    return true;
}
bool TavoSettings::getInt64(const std::u16string &name, long long &value)
{
    int64_t bits = 0;
    if (!getInt64(name, bits))
        return false;
    value = bits;
    return true;
}
bool TavoSettings::getInt32(const std::u16string &name, int32_t &value)
{
    int64_t bits = 0;
    if (!getInt64(name, bits))
        return false;
    value = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(bits)));
    return true;
}
bool TavoSettings::getUInt32(const std::u16string &name, uint32_t &value)
{
    uint64_t bits = 0;
    if (!getInt64(name, bits))
        return false;
    value = static_cast<uint32_t>(bits);
    return true;
}
bool TavoSettings::getFloat(const std::u16string &name, float &value)
{
    uint64_t bits = 0;
    if (!read(name, [&](Key *key) { return readFixedValue(key, name, tvreg::TypeDWord, 4, bits); }))
        return false;
    const uint32_t word = static_cast<uint32_t>(bits);
    std::memcpy(&value, &word, 4);
    return true;
}
bool TavoSettings::getDouble(const std::u16string &name, double &value)
{
    uint64_t bits = 0;
    if (!read(name, [&](Key *key) { return readFixedValue(key, name, tvreg::TypeQWord, 8, bits); }))
        return false;
    std::memcpy(&value, &bits, 8);
    return true;
}
bool TavoSettings::getBool(const std::u16string &name, bool &value)
{
    uint64_t bits = 0;
    if (!read(name, [&](Key *key) { return readFixedValue(key, name, tvreg::TypeDWord, 4, bits); }))
        return false;
    value = bits != 0;
    return true;
}
bool TavoSettings::getString(const std::u16string &name, std::u16string &value)
{
    return read(name, [&](Key *key) { return readStringValue(key, name, value); });
}
bool TavoSettings::getString(const std::u16string &name, std::string &value)
{
    std::u16string wide;
    std::string utf8;
    if (!getString(name, wide) || !tvds::tryToUtf8(wide, utf8))
        return false;
    value = std::move(utf8);
    return true;
}
bool TavoSettings::getBinary(const std::u16string &name, tvtl::ByteBuffer &value)
{
    return read(name, [&](Key *key) { return readBinaryValue(key, name, value); });
}

// The UTF-8 forms convert the name (and a UTF-8 value where they take one) and do the same.
#define TAVO_SETTINGS_UTF8_FORM(op, ValueParam)                                                                   \
    bool TavoSettings::op(const std::string &name, ValueParam value)                                              \
    {                                                                                                              \
        std::u16string wide;                                                                                       \
        return utf8Name(name, wide) && op(wide, value);                                                            \
    }
TAVO_SETTINGS_UTF8_FORM(setInt64, int64_t)
TAVO_SETTINGS_UTF8_FORM(setInt64, uint64_t)
TAVO_SETTINGS_UTF8_FORM(setInt64, long long)
TAVO_SETTINGS_UTF8_FORM(setInt32, int32_t)
TAVO_SETTINGS_UTF8_FORM(setUInt32, uint32_t)
TAVO_SETTINGS_UTF8_FORM(setFloat, float)
TAVO_SETTINGS_UTF8_FORM(setDouble, double)
TAVO_SETTINGS_UTF8_FORM(setBool, bool)
TAVO_SETTINGS_UTF8_FORM(setString, const std::string &)
TAVO_SETTINGS_UTF8_FORM(setString, const std::u16string &)
TAVO_SETTINGS_UTF8_FORM(getInt64, int64_t &)
TAVO_SETTINGS_UTF8_FORM(getInt64, uint64_t &)
TAVO_SETTINGS_UTF8_FORM(getInt64, long long &)
TAVO_SETTINGS_UTF8_FORM(getInt32, int32_t &)
TAVO_SETTINGS_UTF8_FORM(getUInt32, uint32_t &)
TAVO_SETTINGS_UTF8_FORM(getFloat, float &)
TAVO_SETTINGS_UTF8_FORM(getDouble, double &)
TAVO_SETTINGS_UTF8_FORM(getBool, bool &)
TAVO_SETTINGS_UTF8_FORM(getString, std::string &)
TAVO_SETTINGS_UTF8_FORM(getString, std::u16string &)
TAVO_SETTINGS_UTF8_FORM(getBinary, tvtl::ByteBuffer &)
#undef TAVO_SETTINGS_UTF8_FORM

bool TavoSettings::setBinary(const std::string &name, const uint8_t *data, uint32_t size)
{
    std::u16string wide;
    return utf8Name(name, wide) && setBinary(wide, data, size);
}

// Access by scope.

std::string TavoSettings::scopedPath(const std::string &path, bool install)
{
    return (install ? "Install/" : "Settings/") + path;
}

std::u16string TavoSettings::scopedPath(const std::u16string &path, bool install)
{
    return (install ? u"Install/" : u"Settings/") + path;
}

namespace {
int32_t settingsMode(bool install, bool create, bool readOnly)
{
    if (install)
        return create ? TavoSettings::CreateMachine : readOnly ? TavoSettings::ReadMachine : TavoSettings::OpenMachine;
    return create ? TavoSettings::CreateUserThenMachine
                  : readOnly ? TavoSettings::ReadUserOrMachine : TavoSettings::OpenUserOrMachine;
}

template <class Path>
bool openScoped(bool install, bool create, const Path &path, bool readOnly, tvds::ITavoSettings **key)
{
    if (path.empty())
        return false;
    tvtl::RefCountedPtr<tvds::ITavoSettings> node;
    if (!TavoSettings::openKey(TavoSettings::scopedPath(path, install), settingsMode(install, create, readOnly),
                               &node) ||
        !node)
        return false;
    if (key) {
        node->AddRef();
        *key = node.get();
    }
    return true;
}

enum class Need { Write, Read, Remove };

// Opens the key the way the operation needs, runs it once and lets the node go.
template <class Path, class Operation>
bool accessKey(bool install, Need need, const Path &path, bool checked, Operation &&operation)
{
    if (!checked)
        return false;
    tvtl::RefCountedPtr<tvds::ITavoSettings> node;
    if (!TavoSettings::openSettingsKey(install, need == Need::Write, path, need == Need::Read, &node))
        return false;
    return operation(*node);
}
}  // namespace

bool TavoSettings::openSettingsKey(bool install, bool create, const std::string &path, bool readOnly,
                                   tvds::ITavoSettings **key)
{
    return openScoped(install, create, path, readOnly, key);
}

bool TavoSettings::openSettingsKey(bool install, bool create, const std::u16string &path, bool readOnly,
                                   tvds::ITavoSettings **key)
{
    return openScoped(install, create, path, readOnly, key);
}

#define TAVO_SETTINGS_DEFINE_ONE(function, install, Path, params, kind, check, call)                              \
    bool TavoSettings::function(const Path &path TAVO_SETTINGS_PARAMS params)                                      \
    {                                                                                                              \
        return accessKey(install, Need::kind, path, check,                                                         \
                         [&]([[maybe_unused]] tvds::ITavoSettings &node) { return call; });                        \
    }
#define TAVO_SETTINGS_DEFINE_ACCESS(sA, sW, iA, iW, paramsA, paramsW, kind, check, call)                         \
    TAVO_SETTINGS_DEFINE_ONE(sA, false, std::string, paramsA, kind, check, call)                                   \
    TAVO_SETTINGS_DEFINE_ONE(sW, false, std::u16string, paramsW, kind, check, call)                                \
    TAVO_SETTINGS_DEFINE_ONE(iA, true, std::string, paramsA, kind, check, call)                                    \
    TAVO_SETTINGS_DEFINE_ONE(iW, true, std::u16string, paramsW, kind, check, call)

TAVO_SETTINGS_ACCESS_FUNCTIONS(TAVO_SETTINGS_DEFINE_ACCESS)
