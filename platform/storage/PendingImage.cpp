/*
 * Writes a new version of an image under a hidden name in the same folder and puts it in place
 * with one rename. open locks and empties that file, copying the old image into it on request; the
 * caller then writes through path, and commit flushes and renames. The descriptor holds the lock
 * until the destructor, which also removes a file that was never committed.
 */
#include "platform/storage/PendingImage.h"

#include "platform/fs/FolderSync.h"
#include "platform/fs/WriteAll.h"
#include "platform/storage/AS_Storage.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace asstorage {
namespace {

// "/data/disc.iso" gives "/data/.disc.iso.part" and a bare "disc.iso" gives ".disc.iso.part".
// Staying in the folder keeps both names on one file system, which rename needs.
std::string pendingPath(const std::string &image)
{
    const size_t slash = image.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : image.substr(0, slash + 1);
    return folder + "." + image.substr(slash == std::string::npos ? 0 : slash + 1) + ".part";
}

bool sameFile(int fd, const std::string &path)
{
    struct stat opened {}, named {};
    return ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

}  // namespace

PendingImage::PendingImage(std::string image) : image_(std::move(image)), path_(pendingPath(image_)) {}

PendingImage::~PendingImage()
{
    if (fd_ < 0)
        return;
    // The name must go before the descriptor is closed: once the lock is released, another process
    // could own the file. After a commit the name is no longer ours to remove.
    if (!committed_)
        ::unlink(path_.c_str());  // still ours: the lock is held
    ::close(fd_);
}

int32_t PendingImage::writeFailure(int error)
{
    return error == ENOSPC || error == EDQUOT ? AS_NotEnoughStorage : AS_WriteError;
}

int32_t PendingImage::open(bool keepSessions)
{
    if (fd_ >= 0)
        return AS_InvalidOperation;
    // The file may be renamed over the image or removed between the open and the lock, by the
    // write that held it: it is opened again until the locked file is the one of that name.
    for (int attempt = 0; attempt < 8 && fd_ < 0; ++attempt) {
        // There is no O_TRUNC here, because until the lock is held the content may belong to
        // another process's write; ftruncate below empties it afterwards.
        const int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0)
            return writeFailure(errno);
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            return AS_DeviceInUse;
        }
        if (sameFile(fd, path_))
            fd_ = fd;
        else
            ::close(fd);
    }
    if (fd_ < 0)
        return AS_DeviceInUse;
    if (::ftruncate(fd_, 0) != 0)
        return AS_WriteError;
    return keepSessions ? copyImage() : AS_Ok;
}

int32_t PendingImage::copyImage()
{
    const int from = ::open(image_.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (from < 0)
        return AS_ReadError;
    struct stat st {};
    int32_t result = ::fstat(from, &st) == 0 ? AS_Ok : AS_ReadError;
    if (result == AS_Ok)
        ::fchmod(fd_, st.st_mode & 07777);
    // The kernel copies within the file system, sharing the blocks where it can.
    off_t done = 0;
    bool plain = false;
    while (result == AS_Ok && done < st.st_size && !plain) {
        // With null offsets the call moves both files' own positions, while done counts along. If
        // the kernel refuses, the loop below carries on from done with explicit positions. An
        // interrupted call changes nothing and is repeated.
        const ssize_t n = ::copy_file_range(from, nullptr, fd_, nullptr, size_t(st.st_size - done), 0);
        if (n > 0)
            done += n;
        else if (n < 0 && (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP))
            plain = true;
        else if (n < 0 && errno != EINTR)
            result = writeFailure(errno);
        else if (n == 0)
            result = AS_ReadError;  // the image got shorter
    }
    std::vector<unsigned char> buffer(plain ? 1 << 20 : 0);
    while (result == AS_Ok && done < st.st_size) {
        const ssize_t n = ::pread(from, buffer.data(), buffer.size(), done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            result = AS_ReadError;
        else if (!tavofs::writeAll(fd_, buffer.data(), size_t(n), done))
            result = writeFailure(errno);
        else
            done += n;
    }
    ::close(from);
    return result;
}

int32_t PendingImage::commit()
{
    if (fd_ < 0 || committed_)
        return AS_InvalidOperation;
    // The data must reach the disk before the rename, or a crash could leave the image's name on
    // incomplete content.
    if (::fsync(fd_) != 0)
        return writeFailure(errno);
    if (::rename(path_.c_str(), image_.c_str()) != 0)
        return AS_WriteError;
    committed_ = true;
    tavofs::syncFolderOf(image_);
    return AS_Ok;
}

}  // namespace asstorage
