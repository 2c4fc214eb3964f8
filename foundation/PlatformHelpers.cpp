/*
 * Answers questions about files, disk space, standard folders, stored settings and time through
 * POSIX calls, Qt and the settings tree. Wide paths bound for POSIX calls first go through native,
 * and an empty or unconvertible path makes those functions report failure, 0 or empty text.
 * Copies, and moves between volumes, share one routine that swaps in a finished file. The
 * application-data and movies folder getters can create folders, and moviesFolder can also rewrite
 * its setting, so calling them may change stored state.
 */
#include "foundation/PlatformHelpers.h"

#include "foundation/UnicodeConversion.h"
#include "platform/settings/SettingsTree.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <thread>
#include <time.h>
#include <unistd.h>

namespace tvpm {

namespace {

constexpr char16_t kBrandKey[] = u"SOFTWARE\\TavoNetworks\\Tavo";
constexpr char16_t kCalderKey[] = u"SOFTWARE\\TavoNetworks\\Tavo Calder";

// The bytes Linux takes as the file name; false when the wide text has no UTF-8 form.
bool native(const std::u16string &path, std::string &out) { return tvds::tryToUtf8(path, out) && !out.empty(); }

std::u16string wide(const std::string &utf8) { return tvds::toWide(utf8); }
std::u16string wide(const QString &text) { return text.toStdU16String(); }
QString qt(const std::u16string &text) { return QString::fromStdU16String(text); }

// stat follows symbolic links, so callers get the size, kind and time of the file linked to.
bool statPath(const std::string &path, struct stat &st) { return !path.empty() && ::stat(path.c_str(), &st) == 0; }

bool isDir(const QString &path) { return !path.isEmpty() && QFileInfo(path).isDir(); }

// Copies source into a new file beside target and renames it over target once it is whole.
bool replaceWithCopy(const std::string &source, const std::string &target)
{
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return false;
    struct stat st {};
    // The temporary file sits beside the target because rename works only within one file system.
    // mkostemp writes the chosen letters into this string, so the later rename and unlink use the
    // real name.
    std::string temp = target + ".XXXXXX";
    // Anything but a regular file stops here, before a temporary file exists that would need
    // removing.
    const int out = ::fstat(in, &st) == 0 && S_ISREG(st.st_mode) ? ::mkostemp(temp.data(), O_CLOEXEC) : -1;
    if (out < 0) {
        ::close(in);
        return false;
    }
    bool ok = true;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        // write may take fewer bytes than offered: if 65536 were read and 40000 written, the next
        // call offers the remaining 25536.
        for (ssize_t done = 0; ok && done < n;) {
            const ssize_t w = ::write(out, buffer + done, static_cast<size_t>(n - done));
            if (w < 0 && errno == EINTR)
                continue;
            ok = w > 0;
            done += w > 0 ? w : 0;
        }
        if (!ok)
            break;
    }
    // mkostemp gives access to the owner only, so the source's permission bits are copied
    // explicitly. The data is flushed before the rename, so the target's name does not move to
    // contents still waiting to reach the disk.
    ok = ok && ::fchmod(out, st.st_mode & 07777) == 0 && ::fsync(out) == 0;
    // close stands first so that the descriptor is released even after a failure; an error it
    // reports still prevents the rename.
    ok = ::close(out) == 0 && ok;
    ::close(in);
    // rename swaps the name in one step, so anyone opening target finds either the old file or the
    // complete new one.
    ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok)
        ::unlink(temp.c_str());
    return ok;
}

// Reads a text setting and leaves value untouched unless it returns true; a value of a non-text
// type counts as absent.
bool readBrandString(tvreg::Hive hive, const std::u16string &key, const std::u16string &name, std::u16string &value)
{
    std::unique_ptr<tvreg::Key> handle;
    uint32_t type = 0;
    std::vector<uint8_t> data;
    if (tvreg::Key::open(hive, key, tvreg::Access::Read, handle) != tvreg::Status::Ok ||
        handle->queryValue(name, &type, nullptr, &data) != tvreg::Status::Ok ||
        (type != tvreg::TypeString && type != tvreg::TypeExpandString))
        return false;
    std::u16string text;
    for (size_t i = 0; i + 1 < data.size(); i += 2) {
        // Each unit is stored low byte first, so the bytes 41 00 42 00 00 00 give "AB". An odd
        // byte at the end is ignored.
        const char16_t unit = static_cast<char16_t>(data[i] | (data[i + 1] << 8));
        if (unit == 0)
            break;
        text += unit;
    }
    value = std::move(text);
    return true;
}

bool writeBrandString(tvreg::Hive hive, const std::u16string &name, const std::u16string &value)
{
    std::unique_ptr<tvreg::Key> handle;
    if (tvreg::Key::create(hive, kBrandKey, handle) != tvreg::Status::Ok)
        return false;
    std::vector<uint8_t> data;
    for (char16_t unit : value) {
        data.push_back(static_cast<uint8_t>(unit & 0xFF));
        data.push_back(static_cast<uint8_t>(unit >> 8));
    }
    // The terminating zero unit is stored as well, so "A" takes four bytes: 41 00 00 00.
    data.insert(data.end(), {0, 0});
    return handle->setValue(name, tvreg::TypeString, data.data(), data.size()) == tvreg::Status::Ok;
}

}  // namespace

void sleepMilliseconds(uint32_t milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

uint64_t freeDiskSpace(const std::u16string &folder)
{
    std::string path;
    struct statvfs vfs {};
    if (!native(folder, path) || ::statvfs(path.c_str(), &vfs) != 0)
        return 0;
    // f_bavail counts the blocks open to unprivileged users, in units of f_frsize: 1000 blocks of
    // 4096 bytes give 4096000. The cast makes the product 64 bits wide.
    return static_cast<uint64_t>(vfs.f_bavail) * vfs.f_frsize;
}

uint64_t freeDiskSpace(const QString &folder) { return freeDiskSpace(wide(folder)); }

// Nanoseconds on a clock that setting the system time does not move; 2 s and 5 ns give 2000000005.
// Only differences between two readings mean anything, and dividing one by highResolutionFrequency
// gives seconds.
uint64_t highResolutionCounter()
{
    timespec ts {};
    if (::clock_gettime(CLOCK_MONOTONIC, &ts) != 0)
        return 0;
    return static_cast<uint64_t>(ts.tv_sec) * 1000000000u + static_cast<uint64_t>(ts.tv_nsec);
}

uint64_t highResolutionFrequency() { return 1000000000u; }

std::string pathSeparator() { return "/"; }
std::u16string widePathSeparator() { return u"/"; }

// 0 means either an empty file or one that could not be examined.
uint64_t fileSize(const std::string &path)
{
    struct stat st {};
    return statPath(path, st) ? static_cast<uint64_t>(st.st_size) : 0;
}

uint64_t fileSize(const std::u16string &path)
{
    std::string p;
    return native(path, p) ? fileSize(p) : 0;
}

// The empty file is left in place to keep its name reserved, so the caller must remove it when
// done.
std::string createTempFile(const std::string &folder)
{
    if (folder.empty())
        return std::string();
    std::string name = folder + (folder.back() == '/' ? "" : "/") + "modXXXXXX";
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0)
        return std::string();
    ::close(fd);
    return name;
}

std::u16string createTempFile(const std::u16string &folder)
{
    std::string f;
    return native(folder, f) ? wide(createTempFile(f)) : std::u16string();
}

std::string tempPathNarrow() { return QFile::encodeName(QDir::tempPath()).toStdString() + "/"; }
std::u16string tempPath() { return wide(tempPathNarrow()); }

bool removeFile(const std::string &path) { return !path.empty() && ::unlink(path.c_str()) == 0; }

bool removeFile(const std::u16string &path)
{
    std::string p;
    return native(path, p) && removeFile(p);
}

bool isDirectory(const std::string &path)
{
    struct stat st {};
    return statPath(path, st) && S_ISDIR(st.st_mode);
}

bool isDirectory(const std::u16string &path)
{
    std::string p;
    return native(path, p) && isDirectory(p);
}

// F_OK asks only whether something exists at the path: a folder counts, and read permission is not
// tested.
bool canOpenFile(const std::u16string &path)
{
    std::string p;
    return native(path, p) && ::access(p.c_str(), F_OK) == 0;
}

// Creates one level only: it fails when the parent is missing or the path already exists.
bool makeFolder(const std::u16string &path)
{
    std::string p;
    return native(path, p) && ::mkdir(p.c_str(), 0777) == 0;
}

bool moveFileOver(const std::u16string &source, const std::u16string &target)
{
    std::string from, to;
    if (!native(source, from) || !native(target, to))
        return false;
    if (::rename(from.c_str(), to.c_str()) == 0)
        return true;
    // Only a move across file systems can be completed by copying; other rename errors are final.
    if (errno != EXDEV)
        return false;
    // Another volume: copy whole first, then let the source go.
    return replaceWithCopy(from, to) && ::unlink(from.c_str()) == 0;
}

bool copyFileOver(const std::u16string &source, const std::u16string &target)
{
    std::string from, to;
    return native(source, from) && native(target, to) && replaceWithCopy(from, to);
}

// Keeps the last segment and as many leading folders as fit. With maximum 16,
// "/home/ann/docs/a.txt" has a budget of 16 - 5 - 4 = 7; the root slash takes 1 and "home/" 5,
// "ann" no longer fits, and the result is "/home/.../a.txt", 15 units long.
std::u16string shortenPath(const std::u16string &path, size_t maximum)
{
    if (path.size() <= maximum)
        return path;
    const size_t slash = path.rfind(u'/');
    const std::u16string last = slash == std::u16string::npos ? path : path.substr(slash + 1);
    const size_t n = last.size();
    // A path without a slash always ends here, since last is then the whole path and already too
    // long; the loop below can therefore rely on slash being a real position.
    if (n > maximum)
        return maximum > 3 ? last.substr(0, maximum - 3) + u"..." : std::u16string(u"...").substr(0, maximum);
    // The ".../" marker must fit too, else the last segment alone is shown.
    if (n + 4 > maximum)
        return last;
    size_t budget = maximum - n - 4;
    std::u16string head;
    size_t start = 0;
    while (start < slash) {
        const size_t end = path.find(u'/', start);
        const size_t length = end - start;
        // Stopping at equality leaves room for the slash, so the subtraction below cannot wrap
        // around.
        if (length >= budget)
            break;
        head += path.substr(start, length) + u"/";
        budget -= length + 1;
        start = end + 1;
    }
    return head + u".../" + last;
}

std::u16string desktopFolder() { return wide(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)); }

std::u16string appDataFolder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        return std::u16string();
    const QString folder = base + QStringLiteral("/Tavo");
    if (!isDir(folder))
        QDir().mkpath(folder);
    return wide(folder);
}

// Tries the system's movies folder, then documents, then home. The path is returned even if the
// folder could not be made.
std::u16string defaultMoviesFolder()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    if (!isDir(base))
        base = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!isDir(base))
        base = QDir::homePath();
    const QString folder = base + QStringLiteral("/Tavo Movies");
    if (!isDir(folder))
        QDir().mkdir(folder);
    return wide(folder);
}

std::u16string moviesFolder()
{
    std::u16string result;
    std::u16string stored;
    if (readBrandString(tvreg::Hive::User, kBrandKey, u"MoviesDirectory", stored) && !stored.empty()) {
        const QString folder = qt(stored);
        // A stored folder that has vanished is recreated if possible before it is given up.
        if (isDir(folder) || QDir().mkpath(folder))
            result = stored;
    }
    const QFileInfo info(qt(result));
    if (result.empty() || !info.isDir() || !info.isReadable() || !info.isWritable()) {
        result = defaultMoviesFolder();
        // The fallback is stored, so it replaces an unusable choice for later calls too.
        setMoviesDirectorySetting(result);
    }
    return result;
}

bool openWithShell(const std::u16string &fileOrUrl)
{
    const QString text = qt(fileOrUrl).trimmed();
    if (text.isEmpty())
        return false;
    QUrl url;
    // Absolute paths are handled before URL parsing, so characters such as "#" or "%" in a file
    // name stay part of the name.
    if (QDir::isAbsolutePath(text)) {
        if (!QFileInfo::exists(text))
            return false;
        url = QUrl::fromLocalFile(text);
    } else {
        url = QUrl(text, QUrl::StrictMode);
        static const QStringList schemes = {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("mailto"),
                                            QStringLiteral("file")};
        // A relative path has no scheme and is refused here, as is any scheme outside the list.
        if (!url.isValid() || !schemes.contains(url.scheme().toLower()))
            return false;
        if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile()))
            return false;
    }
    return QDesktopServices::openUrl(url);
}

// Names that differ only in case are not less in either direction, so a sorted container using
// this treats them as equal.
bool lessIgnoringCase(const std::u16string &a, const std::u16string &b)
{
    return QString::compare(qt(a), qt(b), Qt::CaseInsensitive) < 0;
}

std::u16string fileNameWithExtension(const std::u16string &path)
{
    const size_t slash = path.rfind(u'/');
    return slash == std::u16string::npos ? path : path.substr(slash + 1);
}

// The dot is included and only the last one counts: "a.tar.gz" gives ".gz", and ".profile" is all
// extension. Dots in folder names are ignored because the folder is cut off first.
std::u16string fileExtension(const std::u16string &path)
{
    const std::u16string name = fileNameWithExtension(path);
    const size_t dot = name.rfind(u'.');
    return dot == std::u16string::npos ? std::u16string() : name.substr(dot);
}

std::u16string fileBaseName(const std::u16string &path)
{
    const std::u16string name = fileNameWithExtension(path);
    // The extension is always a tail of name, so the subtraction cannot go below zero.
    return name.substr(0, name.size() - fileExtension(path).size());
}

// The trailing slash is kept, so this result followed by fileNameWithExtension gives the path
// back.
std::u16string fileFolder(const std::u16string &path)
{
    const size_t slash = path.rfind(u'/');
    return slash == std::u16string::npos ? std::u16string() : path.substr(0, slash + 1);
}

std::u16string fullPath(const std::u16string &path)
{
    if (path.empty())
        return path;
    // Works on the text alone: "/a/b/../c" becomes "/a/c" without resolving links, and the file
    // need not exist. Relative paths depend on the current directory.
    const QString absolute = QDir::cleanPath(QDir::current().absoluteFilePath(qt(path)));
    return QDir::isAbsolutePath(absolute) ? wide(absolute) : path;
}

uint64_t fileModificationTime(const std::u16string &path)
{
    std::string p;
    struct stat st {};
    if (!native(path, p) || !statPath(p, st))
        return 0;
    // Whole seconds since 1970, reduced to the low 32 bits; 0 also stands for a file that could
    // not be examined.
    return static_cast<uint64_t>(st.st_mtim.tv_sec) & 0xFFFFFFFFu;
}

// A stored folder that no longer exists is reported as empty, the same as no setting.
std::u16string tempDirectorySetting()
{
    std::u16string value;
    if (readBrandString(tvreg::Hive::Machine, kBrandKey, u"TempDirectory", value) && !value.empty() &&
        isDirectory(value))
        return value;
    return std::u16string();
}

bool setTempDirectorySetting(const std::u16string &path)
{
    // An empty path removes the setting instead of storing empty text; that branch opens the key
    // and does not create it.
    if (!path.empty())
        return writeBrandString(tvreg::Hive::Machine, u"TempDirectory", path);
    std::unique_ptr<tvreg::Key> handle;
    return tvreg::Key::open(tvreg::Hive::Machine, kBrandKey, tvreg::Access::Full, handle) == tvreg::Status::Ok &&
           handle->deleteValue(u"TempDirectory") == tvreg::Status::Ok;
}

// Without a stored value this is the process's current directory, so the answer can change while
// the program runs.
std::u16string applicationDirectory()
{
    std::u16string value;
    if (readBrandString(tvreg::Hive::Machine, kCalderKey, u"applicationdir", value) && !value.empty())
        return value;
    return wide(QDir::currentPath());
}

bool setMoviesDirectorySetting(const std::u16string &path) { return writeBrandString(tvreg::Hive::User, u"MoviesDirectory", path); }

}  // namespace tvpm
