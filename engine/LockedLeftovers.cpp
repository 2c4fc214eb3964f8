#include "engine/LockedLeftovers.h"

#include "foundation/FileNames.h"

#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool sameFile(const struct stat &a, const struct stat &b) { return a.st_ino == b.st_ino && a.st_dev == b.st_dev; }

// Whether the named file is an unlocked leftover; when it is, it stays locked here through fd.
bool lockLeftover(int dirFd, const char *name, int &fd)
{
    // A file this young and still empty may be one that its writer has just created and not yet locked.
    constexpr time_t kNewbornSeconds = 10;
    struct stat named {};
    if (::fstatat(dirFd, name, &named, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(named.st_mode))
        return false;
    fd = ::openat(dirFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0)
        return false;  // a running writer owns it (or it can't be judged)
    struct stat locked {};
    if (::fstat(fd, &locked) != 0 || !sameFile(locked, named))
        return false;
    if (locked.st_size == 0 && ::time(nullptr) - locked.st_ctime < kNewbornSeconds)
        return false;
    // Still the file that is locked here, so no writer can have taken the name meanwhile.
    struct stat again {};
    return ::fstatat(dirFd, name, &again, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(again, locked);
}

}  // namespace

QStringList removeUnlockedLeftovers(const QString &folder, const std::function<bool(const char *name)> &isLeftover)
{
    QStringList removed;
    DIR *dir = ::opendir(FileNames::encode(folder).constData());
    if (!dir)
        return removed;
    const int dirFd = ::dirfd(dir);
    while (const dirent *entry = ::readdir(dir)) {
        if (!isLeftover(entry->d_name))
            continue;
        int fd = -1;
        if (lockLeftover(dirFd, entry->d_name, fd) && ::unlinkat(dirFd, entry->d_name, 0) == 0)
            removed << FileNames::decode(entry->d_name);
        if (fd >= 0)
            ::close(fd);
    }
    ::closedir(dir);
    return removed;
}
