#include "platform/settings/SettingsTree.h"

#include "platform/fs/FolderSync.h"
#include "platform/fs/WriteAll.h"
#include "platform/settings/SettingsFile.h"

#include <QtGlobal>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tvreg {

using detail::Node;
using detail::Value;

namespace {

std::string envOr(const char *name, const std::string &fallback)
{
    const char *value = std::getenv(name);
    return value && *value ? std::string(value) : fallback;
}

std::string parentFolder(const std::string &path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool isUserHive(Hive hive) { return hive == Hive::User; }

// Creates every missing folder above the file; the user's settings stay private.
bool makeFolders(const std::string &folder, mode_t mode)
{
    struct stat st {};
    if (::stat(folder.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode);
    if (folder != "/" && folder != "." && !makeFolders(parentFolder(folder), mode))
        return false;
    return ::mkdir(folder.c_str(), mode) == 0 || errno == EEXIST;
}

bool readAll(int fd, std::string &text)
{
    text.clear();
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        text.append(chunk, static_cast<size_t>(n));
    }
}

struct Stamp {
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    timespec mtime{};
    timespec ctime{};

    static Stamp of(const struct stat &st) { return {st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim}; }
    bool operator==(const Stamp &o) const
    {
        return dev == o.dev && ino == o.ino && size == o.size && mtime.tv_sec == o.mtime.tv_sec &&
               mtime.tv_nsec == o.mtime.tv_nsec && ctime.tv_sec == o.ctime.tv_sec && ctime.tv_nsec == o.ctime.tv_nsec;
    }
};

// Splits a "\"-separated path; the empty path is the hive root.
Status splitPath(const std::u16string &path, std::vector<std::u16string> &components)
{
    components.clear();
    if (path.empty())
        return Status::Ok;
    size_t start = 0;
    for (;;) {
        const size_t sep = path.find(u'\\', start);
        const std::u16string part = path.substr(start, sep == std::u16string::npos ? std::u16string::npos : sep - start);
        if (part.empty() || part.size() > kMaxKeyNameLength || components.size() >= kMaxKeyDepth)
            return Status::InvalidArgument;
        components.push_back(detail::foldName(part));
        if (sep == std::u16string::npos)
            return Status::Ok;
        start = sep + 1;
    }
}

template <class N>
N *walk(N &root, const std::vector<std::u16string> &folded)
{
    N *node = &root;
    for (const std::u16string &f : folded) {
        node = node->child(f);
        if (!node)
            return nullptr;
    }
    return node;
}

// The name of the index-th child or value.
template <class List> Status nameAt(const List &list, uint32_t index, std::u16string &name)
{
    if (index >= list.size())
        return Status::NoMoreItems;
    name = list[index].name;
    return Status::Ok;
}

}  // namespace

// The parsed tree of one hive file, re-read whenever the file changed, and the only writer
// of that file in this process.
class HiveStore {
public:
    HiveStore(Hive hive, std::string path) : hive_(hive), path_(std::move(path)) {}
    ~HiveStore()
    {
        if (heldFd_ >= 0)
            ::close(heldFd_);
    }

    const std::string &path() const { return path_; }

    template <class Fn>
    Status read(Fn &&fn)
    {
        std::lock_guard<std::mutex> guard(mutex_);
        const Status s = refreshLocked();
        return s == Status::Ok ? fn(static_cast<const Node &>(root_)) : s;
    }

    // fn(Node &copy, bool &changed) changes a copy of the tree; a change replaces the file.
    template <class Fn>
    Status write(Fn &&fn)
    {
        std::lock_guard<std::mutex> guard(mutex_);
        if (!makeFolders(parentFolder(path_), isUserHive(hive_) ? 0700 : 0755))
            return errno == EACCES || errno == EPERM || errno == EROFS ? Status::AccessDenied : Status::IoError;
        const std::string lockPath = path_ + ".lock";
        const int lockFd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, fileMode());
        if (lockFd < 0)
            return errno == EACCES || errno == EPERM || errno == EROFS ? Status::AccessDenied : Status::IoError;
        int locked;
        while ((locked = ::flock(lockFd, LOCK_EX)) != 0 && errno == EINTR) {
        }
        Status s = locked == 0 ? refreshLocked() : Status::IoError;
        if (s == Status::Ok) {
            Node copy = root_;
            bool changed = false;
            s = fn(copy, changed);
            if (s == Status::Ok && changed)
                s = replaceFileLocked(copy);
        }
        ::close(lockFd);  // releases the lock
        return s;
    }

private:
    mode_t fileMode() const { return isUserHive(hive_) ? 0600 : 0644; }

    void forget()
    {
        if (heldFd_ >= 0)
            ::close(heldFd_);
        heldFd_ = -1;
        root_ = Node();
    }

    // Looks at the file; re-reads it when it is not the one read last. The file read last is
    // kept open, so its inode can't be reused by a later file that would look the same.
    Status refreshLocked()
    {
        struct stat st {};
        if (::stat(path_.c_str(), &st) != 0) {
            if (errno != ENOENT)
                return Status::IoError;
            if (present_ || !loaded_)
                forget();
            present_ = false;
            loaded_ = true;
            state_ = Status::Ok;
            return state_;
        }
        if (loaded_ && present_ && Stamp::of(st) == stamp_)
            return state_;
        // Only a regular file is read: a FIFO or a device there would block or never end.
        if (!S_ISREG(st.st_mode))
            return notARegularFile();
        const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0)
            return errno == EACCES ? Status::AccessDenied : Status::IoError;
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            return notARegularFile();
        }
        std::string text;
        if (!readAll(fd, text)) {
            ::close(fd);
            return Status::IoError;
        }
        forget();
        heldFd_ = fd;
        stamp_ = Stamp::of(st);
        present_ = true;
        loaded_ = true;
        int line = 0;
        std::string reason;
        if (detail::parse(text, root_, line, reason)) {
            state_ = Status::Ok;
        } else {
            root_ = Node();
            state_ = Status::Damaged;
            qWarning("Settings file %s is damaged (line %d: %s); it is left unchanged and not used.", path_.c_str(),
                     line, reason.c_str());
        }
        return state_;
    }

    Status notARegularFile() const
    {
        qWarning("Settings file %s is not a regular file; it is left unchanged and not used.", path_.c_str());
        return Status::IoError;
    }

    Status replaceFileLocked(Node &tree)
    {
        const std::string text = detail::serialize(tree);
        const std::string tempPath = path_ + ".tmp";
        mode_t mode = fileMode();
        struct stat st {};
        if (::stat(path_.c_str(), &st) == 0)
            mode = st.st_mode & 07777;
        // Only the holder of the lock writes the temporary file; a crashed writer's leftover
        // is simply overwritten.
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, mode);
        if (fd < 0)
            return errno == EACCES || errno == EPERM || errno == EROFS ? Status::AccessDenied : Status::IoError;
        bool ok = ::fchmod(fd, mode) == 0 && tavofs::writeAll(fd, text.data(), text.size()) && ::fsync(fd) == 0;
        ok = ok && ::rename(tempPath.c_str(), path_.c_str()) == 0;
        if (!ok) {
            ::close(fd);
            ::unlink(tempPath.c_str());
            return Status::IoError;
        }
        tavofs::syncFolderOf(path_);
        forget();
        root_ = std::move(tree);
        ::fstat(fd, &st);
        heldFd_ = fd;
        stamp_ = Stamp::of(st);
        present_ = true;
        loaded_ = true;
        state_ = Status::Ok;
        return Status::Ok;
    }

    const Hive hive_;
    const std::string path_;
    std::mutex mutex_;
    Node root_;
    bool loaded_ = false;
    bool present_ = false;
    Status state_ = Status::Ok;
    Stamp stamp_;
    int heldFd_ = -1;
};

namespace {

// One store per hive file in the process; stores of files no longer in use are dropped.
std::shared_ptr<HiveStore> storeFor(Hive hive)
{
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<HiveStore>> stores;
    const std::string path = hiveFilePath(hive);
    const std::string user = hiveFilePath(Hive::User), machine = hiveFilePath(Hive::Machine);
    std::lock_guard<std::mutex> guard(mutex);
    for (auto it = stores.begin(); it != stores.end();) {
        if (it->first != user && it->first != machine && it->second.use_count() == 1)
            it = stores.erase(it);
        else
            ++it;
    }
    auto &store = stores[path];
    if (!store)
        store = std::make_shared<HiveStore>(hive, path);
    return store;
}

Status checkValueName(const std::u16string &name)
{
    return name.size() > kMaxValueNameLength ? Status::InvalidArgument : Status::Ok;
}

Status removeKey(Hive hive, const std::u16string &path, bool subtree)
{
    std::vector<std::u16string> folded;
    if (splitPath(path, folded) != Status::Ok || folded.empty())
        return Status::InvalidArgument;
    if (!mayWriteHive(hive))
        return Status::AccessDenied;
    const std::u16string last = folded.back();
    folded.pop_back();
    return storeFor(hive)->write([&](Node &root, bool &changed) {
        Node *parent = walk(root, folded);
        Node *node = parent ? parent->child(last) : nullptr;
        if (!node)
            return Status::NotFound;
        if (!subtree && !node->children.empty())
            return Status::HasSubkeys;
        parent->removeChild(last);
        changed = true;
        return Status::Ok;
    });
}

}  // namespace

const char *statusText(Status status)
{
    switch (status) {
    case Status::Ok: return "ok";
    case Status::NotFound: return "not found";
    case Status::AccessDenied: return "access denied";
    case Status::Damaged: return "settings file damaged";
    case Status::IoError: return "input/output error";
    case Status::InvalidArgument: return "invalid argument";
    case Status::NoMoreItems: return "no more items";
    case Status::HasSubkeys: return "key has subkeys";
    }
    return "unknown";
}

std::u16string foldName(const std::u16string &name) { return detail::foldName(name); }

std::string hiveFilePath(Hive hive)
{
    if (hive == Hive::Machine)
        return envOr("TAVO_MACHINE_SETTINGS", "/etc/xdg/Tavo/settings.reg");
    const std::string home = envOr("HOME", "/");
    return envOr("TAVO_USER_SETTINGS", envOr("XDG_CONFIG_HOME", home + "/.config") + "/Tavo/settings.reg");
}

bool mayWriteHive(Hive hive)
{
    const std::string path = hiveFilePath(hive);
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)
        return false;
    // The file is replaced through its folder, so the nearest existing folder decides.
    std::string folder = parentFolder(path);
    while (::stat(folder.c_str(), &st) != 0) {
        if (errno != ENOENT || folder == "/" || folder == ".")
            return false;
        folder = parentFolder(folder);
    }
    return S_ISDIR(st.st_mode) && ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

Key::Key(Hive hive, Access access, std::u16string path, std::vector<std::u16string> components,
         std::shared_ptr<HiveStore> store)
    : hive_(hive), access_(access), path_(std::move(path)), components_(std::move(components)), store_(std::move(store))
{
}

Key::~Key() = default;

Status Key::open(Hive hive, const std::u16string &path, Access access, std::unique_ptr<Key> &key)
{
    std::vector<std::u16string> folded;
    if (const Status s = splitPath(path, folded); s != Status::Ok)
        return s;
    auto store = storeFor(hive);
    const Status s = store->read([&](const Node &root) { return walk(root, folded) ? Status::Ok : Status::NotFound; });
    if (s != Status::Ok)
        return s;
    if (access == Access::Full && !mayWriteHive(hive))
        return Status::AccessDenied;
    key.reset(new Key(hive, access, path, std::move(folded), std::move(store)));
    return Status::Ok;
}

Status Key::create(Hive hive, const std::u16string &path, std::unique_ptr<Key> &key)
{
    std::vector<std::u16string> folded;
    if (const Status s = splitPath(path, folded); s != Status::Ok)
        return s;
    if (!mayWriteHive(hive))
        return Status::AccessDenied;
    auto store = storeFor(hive);
    Status s = store->read([&](const Node &root) { return walk(root, folded) ? Status::Ok : Status::NotFound; });
    if (s == Status::NotFound) {
        s = store->write([&](Node &root, bool &changed) {
            Node *node = &root;
            size_t start = 0;
            for (size_t i = 0; i < folded.size(); ++i) {
                const size_t sep = path.find(u'\\', start);
                const std::u16string name = path.substr(start, sep == std::u16string::npos ? sep : sep - start);
                start = sep + 1;
                if (Node *existing = node->child(folded[i])) {
                    node = existing;
                } else {
                    node = &node->addChild(name);
                    changed = true;
                }
            }
            return Status::Ok;
        });
    }
    if (s != Status::Ok)
        return s;
    key.reset(new Key(hive, Access::Full, path, std::move(folded), std::move(store)));
    return Status::Ok;
}

Status Key::queryInfo(Info &info) const
{
    return store_->read([&](const Node &root) {
        const Node *node = walk(root, components_);
        if (!node)
            return Status::NotFound;
        info = Info();
        info.subkeys = static_cast<uint32_t>(node->children.size());
        info.values = static_cast<uint32_t>(node->values.size());
        for (const Node &child : node->children)
            info.longestSubkeyName = std::max(info.longestSubkeyName, static_cast<uint32_t>(child.name.size()));
        for (const Value &v : node->values)
            info.longestValueName = std::max(info.longestValueName, static_cast<uint32_t>(v.name.size()));
        return Status::Ok;
    });
}

Status Key::enumSubkey(uint32_t index, std::u16string &name) const
{
    return store_->read([&](const Node &root) {
        const Node *node = walk(root, components_);
        return node ? nameAt(node->children, index, name) : Status::NotFound;
    });
}

Status Key::enumValue(uint32_t index, std::u16string &name) const
{
    return store_->read([&](const Node &root) {
        const Node *node = walk(root, components_);
        return node ? nameAt(node->values, index, name) : Status::NotFound;
    });
}

Status Key::queryValue(const std::u16string &name, uint32_t *type, uint32_t *size, std::vector<uint8_t> *data) const
{
    if (const Status s = checkValueName(name); s != Status::Ok)
        return s;
    const std::u16string folded = foldName(name);
    return store_->read([&](const Node &root) {
        const Node *node = walk(root, components_);
        if (!node)
            return Status::NotFound;
        const Value *v = node->value(folded);
        if (!v)
            return Status::NotFound;
        if (type)
            *type = v->type;
        if (size)
            *size = static_cast<uint32_t>(v->data.size());
        if (data)
            *data = v->data;
        return Status::Ok;
    });
}

Status Key::setValue(const std::u16string &name, uint32_t type, const void *data, size_t size)
{
    if (const Status s = checkValueName(name); s != Status::Ok)
        return s;
    if ((size > 0 && !data) || size > UINT32_MAX)
        return Status::InvalidArgument;
    if (access_ != Access::Full)
        return Status::AccessDenied;
    const auto *bytes = static_cast<const uint8_t *>(data);
    const std::u16string folded = foldName(name);
    return store_->write([&](Node &root, bool &changed) {
        Node *node = walk(root, components_);
        if (!node)
            return Status::NotFound;
        Value *v = node->value(folded);
        if (!v) {
            node->values.emplace_back();
            v = &node->values.back();
            v->name = name;
            v->folded = folded;
        } else if (v->type == type && v->data.size() == size && std::equal(v->data.begin(), v->data.end(), bytes)) {
            return Status::Ok;  // unchanged: the file is left alone
        }
        v->type = type;
        v->data.assign(bytes, bytes + size);
        changed = true;
        return Status::Ok;
    });
}

Status Key::deleteValue(const std::u16string &name)
{
    if (const Status s = checkValueName(name); s != Status::Ok)
        return s;
    if (access_ != Access::Full)
        return Status::AccessDenied;
    const std::u16string folded = foldName(name);
    return store_->write([&](Node &root, bool &changed) {
        Node *node = walk(root, components_);
        if (!node)
            return Status::NotFound;
        for (auto it = node->values.begin(); it != node->values.end(); ++it) {
            if (it->folded == folded) {
                node->values.erase(it);
                changed = true;
                return Status::Ok;
            }
        }
        return Status::NotFound;
    });
}

Status deleteKey(Hive hive, const std::u16string &path) { return removeKey(hive, path, false); }

Status deleteTree(Hive hive, const std::u16string &path) { return removeKey(hive, path, true); }

}  // namespace tvreg
