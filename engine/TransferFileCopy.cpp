#include "engine/TransferFileCopy.h"

#include "engine/EngineLog.h"
#include "engine/LockedLeftovers.h"
#include "foundation/FileNames.h"
#include "platform/fs/RegularFile.h"
#include "platform/fs/WriteAll.h"

#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/fs.h>
#include <memory>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Result = TransferFileCopy::Result;
using Outcome = TransferFileCopy::Outcome;

// The copy failures are reported by the transfer thread, under its catalogue context.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(TransferFileThread)
};

QString systemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    ~FileDescriptor() { close(); }
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
    int get() const { return fd_; }
    void reset(int fd)
    {
        close();
        fd_ = fd;
    }
    // The result of close matters for the destination: some file systems report write errors only here.
    int close()
    {
        if (fd_ < 0)
            return 0;
        const int rc = ::close(std::exchange(fd_, -1));
        return rc == 0 || errno == EINTR ? 0 : errno;
    }

private:
    int fd_;
};

constexpr char kTemporaryPrefix[] = ".tavo-";
constexpr char kTemporarySuffix[] = ".part";

// ".tavo-", the random part in base 36 and ".part": the names TemporaryTarget makes.
bool isTemporaryName(const char *name)
{
    const size_t length = std::strlen(name);
    const size_t prefix = sizeof kTemporaryPrefix - 1;
    const size_t suffix = sizeof kTemporarySuffix - 1;
    if (length <= prefix + suffix || std::strncmp(name, kTemporaryPrefix, prefix) != 0 ||
        std::strcmp(name + length - suffix, kTemporarySuffix) != 0)
        return false;
    for (size_t i = prefix; i < length - suffix; ++i) {
        const char c = name[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z')))
            return false;
    }
    return true;
}

// An open destination folder; the temporary files in it keep it open while they live.
struct FolderHandle {
    explicit FolderHandle(int fd) : fd(fd) {}
    ~FolderHandle() { ::close(fd); }
    FolderHandle(const FolderHandle &) = delete;
    FolderHandle &operator=(const FolderHandle &) = delete;
    const int fd;
};

// The hidden file in the destination folder that receives the data; removed unless it was renamed.
// It is locked while it lives, so that another copy to the folder knows it is not a leftover.
class TemporaryTarget {
public:
    explicit TemporaryTarget(std::shared_ptr<const FolderHandle> folder) : folder_(std::move(folder)) {}
    ~TemporaryTarget()
    {
        fd_.close();
        if (!name_.isEmpty())
            ::unlinkat(folder_->fd, name_.constData(), 0);
    }
    TemporaryTarget(const TemporaryTarget &) = delete;
    TemporaryTarget &operator=(const TemporaryTarget &) = delete;
    int create()
    {
        for (int attempt = 0; attempt < 64; ++attempt) {
            const QByteArray name = kTemporaryPrefix +
                                    QByteArray::number(QRandomGenerator::global()->generate64(), 36) +
                                    kTemporarySuffix;
            const int fd =
                ::openat(folder_->fd, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
            if (fd >= 0) {
                fd_.reset(fd);
                name_ = name;
                // A file system without locks still copies; its leftovers then stay.
                while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
                }
                return 0;
            }
            if (errno != EEXIST)
                return errno;
        }
        return EEXIST;
    }
    int fd() const { return fd_.get(); }
    int folder() const { return folder_->fd; }
    int close() { return fd_.close(); }
    int renameTo(const QByteArray &target)
    {
        if (::renameat(folder_->fd, name_.constData(), folder_->fd, target.constData()) != 0)
            return errno;
        name_.clear();
        return 0;
    }

private:
    std::shared_ptr<const FolderHandle> folder_;
    FileDescriptor fd_;
    QByteArray name_;
};

// What a source that is no regular file is, for the user.
QString notAFileText(mode_t mode, const QString &source)
{
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return Texts::tr("%1 is a device, not a file.").arg(source);
    if (S_ISFIFO(mode))
        return Texts::tr("%1 is a pipe, not a file.").arg(source);
    return Texts::tr("%1 is not a regular file.").arg(source);
}

// mode: what the source is, for SourceNotAFile.
Outcome failure(Result result, int error, const QString &sourcePath, const QString &targetPath, mode_t mode = 0)
{
    Outcome outcome;
    outcome.result = result;
    outcome.error = error;
    // For the screen; the trace keeps the paths as they are.
    const QString source = FileNames::display(sourcePath);
    const QString target = FileNames::display(targetPath);
    const QString folder = QFileInfo(target).absolutePath();
    switch (result) {
    case Result::SourceMissing: outcome.message = Texts::tr("The file %1 no longer exists.").arg(source); break;
    case Result::SourceUnreadable:
        outcome.message = Texts::tr("The file %1 cannot be read: %2.").arg(source, systemError(error));
        break;
    case Result::SourceIsFolder: outcome.message = Texts::tr("%1 is a folder, not a file.").arg(source); break;
    case Result::SourceNotAFile: outcome.message = notAFileText(mode, source); break;
    case Result::DestinationMissing:
        outcome.message = Texts::tr("The destination folder %1 does not exist.").arg(folder);
        break;
    case Result::DestinationNotWritable:
        outcome.message = Texts::tr("The destination %1 cannot be written to.").arg(folder);
        break;
    case Result::DestinationFull:
        outcome.message = Texts::tr("There is not enough free space on the destination to copy %1.").arg(source);
        break;
    case Result::FileTooLarge:
        outcome.message = Texts::tr("The file %1 is too large for the file system of the destination.").arg(source);
        break;
    case Result::DestinationFailed:
        outcome.message = Texts::tr("Copying %1 to %2 failed: %3.").arg(source, target, systemError(error));
        break;
    case Result::SourceChanged:
        outcome.message = Texts::tr("The file %1 changed while it was being transferred.").arg(source);
        break;
    case Result::Copied:
    case Result::Canceled: break;
    }
    return outcome;
}

// A source that is no regular file: mode tells what it is.
Outcome notAFile(mode_t mode, const QString &source)
{
    return failure(S_ISDIR(mode) ? Result::SourceIsFolder : Result::SourceNotAFile, 0, source, QString(), mode);
}

// What an error while creating or writing the destination means for the user.
Result destinationResult(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT: return Result::DestinationFull;
    case EROFS:
    case EACCES:
    case EPERM: return Result::DestinationNotWritable;
    case EFBIG: return Result::FileTooLarge;
    case ENOENT:
    case ENOTDIR: return Result::DestinationMissing;
    default: return Result::DestinationFailed;
    }
}

// Moves up to chunk bytes from the source's position to the destination's. Returns the bytes moved,
// 0 at the end of the source, -1 with error set. The kernel copies directly where it can.
class ChunkMover {
public:
    ChunkMover(int source, int destination) : source_(source), destination_(destination) {}

    ssize_t move(size_t chunk, int &error, bool &readFault)
    {
        readFault = false;
        if (kernelCopy_) {
            for (;;) {
                const ssize_t n = ::copy_file_range(source_, nullptr, destination_, nullptr, chunk, 0);
                if (n >= 0)
                    return n;
                if (errno == EINTR)
                    continue;
                if (errno == EXDEV || errno == ENOSYS || errno == EOPNOTSUPP || errno == EINVAL || errno == EBADF) {
                    kernelCopy_ = false;  // not between these files: copy through a buffer from here on
                    break;
                }
                error = errno;
                return -1;
            }
        }
        if (!buffer_)
            buffer_ = std::make_unique<char[]>(kBufferSize);
        size_t moved = 0;
        while (moved < chunk) {
            const ssize_t n = ::read(source_, buffer_.get(), std::min(kBufferSize, chunk - moved));
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                error = errno;
                readFault = true;
                return -1;
            }
            if (n == 0)
                break;
            if (!tavofs::writeAll(destination_, buffer_.get(), static_cast<size_t>(n))) {
                error = errno;
                return -1;
            }
            moved += static_cast<size_t>(n);
        }
        return static_cast<ssize_t>(moved);
    }

private:
    static constexpr size_t kBufferSize = 1u << 20;
    int source_;
    int destination_;
    bool kernelCopy_ = true;
    std::unique_ptr<char[]> buffer_;
};

// On a removable drive the data are sent to the device chunk by chunk, so that the progress and the
// measured rate are the drive's own, a cancel is not held up by gigabytes of cached writes, and the
// final flush is short. Each chunk is started at once and waited for one chunk later.
class WriteBehind {
public:
    WriteBehind(int fd, bool enabled) : fd_(fd), enabled_(enabled) {}

    // Returns 0 or the error of the device.
    int wrote(quint64 offset, quint64 length)
    {
        if (!enabled_)
            return 0;
        if (::sync_file_range(fd_, static_cast<off_t>(offset), static_cast<off_t>(length), SYNC_FILE_RANGE_WRITE) != 0)
            return unsupported(errno) ? 0 : errno;
        if (pendingLength_ > 0 &&
            ::sync_file_range(fd_, static_cast<off_t>(pendingOffset_), static_cast<off_t>(pendingLength_),
                              SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER) != 0)
            return unsupported(errno) ? 0 : errno;
        pendingOffset_ = offset;
        pendingLength_ = length;
        return 0;
    }

private:
    // A file system without it is left to the final flush.
    bool unsupported(int error)
    {
        if (error == EINVAL || error == ENOSYS || error == ESPIPE || error == EOPNOTSUPP) {
            enabled_ = false;
            return true;
        }
        return false;
    }

    int fd_;
    bool enabled_;
    quint64 pendingOffset_ = 0;
    quint64 pendingLength_ = 0;
};

}  // namespace

QStringList TransferFileCopy::removeLeftovers(const QString &folder)
{
    return removeUnlockedLeftovers(folder, isTemporaryName);
}

Outcome TransferFileCopy::examineSource(const QString &source)
{
    struct stat info {};
    if (::stat(FileNames::encode(source).constData(), &info) != 0)
        return failure(errno == ENOENT ? Result::SourceMissing : Result::SourceUnreadable, errno, source, QString());
    return S_ISREG(info.st_mode) ? Outcome() : notAFile(info.st_mode, source);
}

TransferSourceState TransferSourceState::of(const QString &path)
{
    TransferSourceState state;
    struct stat info {};
    if (::stat(FileNames::encode(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return state;
    state.known = true;
    state.size = static_cast<quint64>(info.st_size);
    state.modifiedNs = static_cast<qint64>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    return state;
}

namespace {

TransferFileCopy::SourceState stateOf(const struct stat &info)
{
    TransferFileCopy::SourceState state;
    state.known = true;
    state.size = static_cast<quint64>(info.st_size);
    state.modifiedNs = static_cast<qint64>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    return state;
}

}  // namespace

struct TransferFileCopy::Folder : FolderHandle {
    Folder(int fd, QByteArray path) : FolderHandle(fd), path(std::move(path)) {}
    const QByteArray path;
};

// What waits for its name: the complete temporary file and the name it takes.
struct TransferFileCopy::Staged::Temporary {
    explicit Temporary(std::shared_ptr<const FolderHandle> folder) : file(std::move(folder)) {}
    TemporaryTarget file;
    QByteArray targetName;
    QString source, target;  // for the message of a name that can't be given
    SourceState planned;
    bool flushName = false;
};

TransferFileCopy::Staged::Staged() = default;
TransferFileCopy::Staged::~Staged() = default;
TransferFileCopy::Staged::Staged(Staged &&) noexcept = default;
TransferFileCopy::Staged &TransferFileCopy::Staged::operator=(Staged &&) noexcept = default;

TransferFileCopy::~TransferFileCopy() = default;

bool TransferFileCopy::openFolder(const QByteArray &folder, int &error)
{
    if (folder_ && folder == folder_->path)
        return true;
    folder_.reset();
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return false;
    }
    folder_ = std::make_shared<const Folder>(fd, folder);
    tryClone_ = true;
    spaceLeft_ = options_.probe ? options_.probe(FileNames::decode(folder)) : VolumeSize();
    return true;
}

Outcome TransferFileCopy::copy(const QString &source, const QString &target, const Progress &progress,
                               const SourceState &planned)
{
    return commit(stage(source, target, progress, planned));
}

TransferFileCopy::Staged TransferFileCopy::stage(const QString &source, const QString &target, const Progress &progress,
                                                 const SourceState &planned)
{
    Staged staged;
    staged.outcome = stageInto(staged, source, target, progress, planned);
    if (!staged.outcome.ok())
        staged.temporary_.reset();
    return staged;
}

Outcome TransferFileCopy::commit(Staged staged)
{
    if (!staged.outcome.ok() || !staged.temporary_)
        return staged.outcome;  // failed, or nothing to name (the target is the source)
    QElapsedTimer timer;
    timer.start();
    Staged::Temporary &temporary = *staged.temporary_;
    if (const int error = temporary.file.renameTo(temporary.targetName)) {
        Outcome failed = failure(error == EISDIR ? Result::DestinationFailed : destinationResult(error), error,
                                 temporary.source, temporary.target);
        failed.bytes = staged.outcome.bytes;
        failed.elapsedMs = staged.outcome.elapsedMs + timer.elapsed();
        return failed;
    }
    if (temporary.flushName)
        ::fsync(temporary.file.folder());
    staged.outcome.elapsedMs += timer.elapsed();
    return staged.outcome;
}

void TransferFileCopy::recheck(Staged &staged)
{
    if (!staged.outcome.ok() || !staged.temporary_ || !staged.temporary_->planned.known)
        return;
    const Staged::Temporary &temporary = *staged.temporary_;
    if (TransferSourceState::of(temporary.source) == temporary.planned)
        return;
    qCDebug(lcEngine) << "copying: the file changed since the transfer started " << temporary.source;
    Outcome changed = failure(Result::SourceChanged, 0, temporary.source, temporary.target);
    changed.elapsedMs = staged.outcome.elapsedMs;
    staged.outcome = changed;
    staged.temporary_.reset();
}

Outcome TransferFileCopy::stageInto(Staged &staged, const QString &source, const QString &target,
                                    const Progress &progress, const SourceState &planned)
{
    QElapsedTimer timer;
    timer.start();
    // The names' own bytes, also where they aren't UTF-8.
    const QByteArray sourcePath = FileNames::encode(source);
    const QByteArray targetPath = FileNames::encode(target);
    const qsizetype slash = targetPath.lastIndexOf('/');
    const QByteArray folder = slash > 0 ? targetPath.left(slash) : QByteArray(slash == 0 ? "/" : ".");
    const QByteArray targetName = targetPath.mid(slash + 1);

    // Opening a pipe would wait for a writer, and opening a device may act on it.
    struct stat sourceInfo {};
    FileDescriptor in(tavofs::openRegularFile(sourcePath.constData(), sourceInfo));
    if (in.get() < 0) {
        const int error = errno;
        if (error == 0)
            return notAFile(sourceInfo.st_mode, source);
        return failure(error == ENOENT ? Result::SourceMissing : Result::SourceUnreadable, error, source, target);
    }
    if (planned.known && stateOf(sourceInfo) != planned) {
        qCDebug(lcEngine) << "copying: the file changed since the transfer started " << source;
        return failure(Result::SourceChanged, 0, source, target);
    }
    const auto size = static_cast<quint64>(sourceInfo.st_size);

    int folderError = 0;
    if (targetName.isEmpty() || !openFolder(folder, folderError))
        return failure(targetName.isEmpty() ? Result::DestinationMissing : destinationResult(folderError),
                       folderError, source, target);

    // The destination already holds this very file (the folder of the source was chosen).
    struct stat targetInfo {};
    const bool replacing = ::fstatat(folder_->fd, targetName.constData(), &targetInfo, 0) == 0;
    if (replacing && targetInfo.st_dev == sourceInfo.st_dev && targetInfo.st_ino == sourceInfo.st_ino) {
        Outcome done;
        done.elapsedMs = timer.elapsed();
        if (progress)
            progress(size, size);
        return done;
    }

    // The whole file must fit beside a target it replaces; a volume that tells no size is tried.
    const bool counted = spaceLeft_.known && spaceLeft_.totalBytes > 0;
    if (counted && spaceLeft_.freeBytes < size)
        return failure(Result::DestinationFull, ENOSPC, source, target);

    staged.temporary_ = std::make_unique<Staged::Temporary>(folder_);
    TemporaryTarget &out = staged.temporary_->file;
    if (const int error = out.create())
        return failure(destinationResult(error), error, source, target);
    ::posix_fadvise(in.get(), 0, 0, POSIX_FADV_SEQUENTIAL);

    Outcome outcome;
    const auto stopped = [&outcome, &timer](Result result) {
        outcome.result = result;
        outcome.elapsedMs = timer.elapsed();
        return outcome;
    };
    const auto failed = [&outcome, &timer, &source, &target](Result result, int error) {
        Outcome failure_ = failure(result, error, source, target);
        failure_.bytes = outcome.bytes;
        failure_.elapsedMs = timer.elapsed();
        return failure_;
    };
    if (progress && !progress(0, size))
        return stopped(Result::Canceled);

    // Where the file system can share the data (copy on write), the copy is done at once.
    bool cloned = false;
    if (size > 0 && tryClone_) {
        cloned = ::ioctl(out.fd(), FICLONE, in.get()) == 0;
        if (!cloned && (errno == EOPNOTSUPP || errno == ENOTTY || errno == EXDEV || errno == EINVAL))
            tryClone_ = false;  // the same for every file of this folder
    }
    if (cloned) {
        outcome.bytes = size;
        if (progress && !progress(size, size))
            return stopped(Result::Canceled);
    }
    ChunkMover mover(in.get(), out.fd());
    WriteBehind writeBehind(out.fd(), options_.flushToDevice);
    const quint64 smallest = std::max<quint64>(options_.chunkSize, 4096);
    const quint64 largest = std::max(smallest, options_.maxChunkSize);
    quint64 chunk = smallest;
    QElapsedTimer chunkTimer;
    while (!cloned) {
        int error = 0;
        bool readFault = false;
        chunkTimer.start();
        const ssize_t n = mover.move(static_cast<size_t>(chunk), error, readFault);
        if (n < 0)
            return failed(readFault ? Result::SourceUnreadable : destinationResult(error), error);
        if (n == 0)
            break;
        if (const int syncError = writeBehind.wrote(outcome.bytes, static_cast<quint64>(n)))
            return failed(destinationResult(syncError), syncError);
        outcome.bytes += static_cast<quint64>(n);
        const qint64 chunkMs = chunkTimer.elapsed();
        if (chunkMs < 100 && chunk < largest)
            chunk = std::min(chunk * 2, largest);
        else if (chunkMs > 400 && chunk > smallest)
            chunk = std::max(chunk / 2, smallest);
        if (progress && !progress(outcome.bytes, std::max(size, outcome.bytes)))
            return stopped(Result::Canceled);
        // The planned size is in: a source that grew meanwhile is caught by the check below, so the
        // call that would only find the end is saved.
        if (outcome.bytes == size)
            break;
    }

    // A source written to or truncated while it was read gives a copy that is neither the old file nor
    // the new one.
    struct stat after {};
    if (::fstat(in.get(), &after) != 0)
        return failed(Result::SourceUnreadable, errno);
    if (outcome.bytes != size || stateOf(after) != stateOf(sourceInfo)) {
        qCDebug(lcEngine) << "copying: the file changed while it was copied " << source;
        return failed(Result::SourceChanged, 0);
    }

    int error = 0;
    if (options_.flushToDevice && ::fdatasync(out.fd()) != 0)
        error = errno;
    if (const int closeError = out.close(); error == 0)
        error = closeError;
    if (error != 0)
        return failed(destinationResult(error), error);
    Staged::Temporary &temporary = *staged.temporary_;
    temporary.targetName = targetName;
    temporary.source = source;
    temporary.target = target;
    temporary.planned = planned;
    // The new name must reach the device too before the user pulls the drive.
    temporary.flushName = options_.flushToDevice;
    // Counted as it is staged: a name that then can't be given only leaves the count short.
    if (counted) {
        const quint64 freed = replacing && S_ISREG(targetInfo.st_mode) && targetInfo.st_nlink == 1
                                  ? allocatedBytes(static_cast<quint64>(targetInfo.st_size))
                                  : 0;
        spaceLeft_.freeBytes =
            spaceLeft_.freeBytes + freed - std::min(spaceLeft_.freeBytes + freed, allocatedBytes(size));
    }
    outcome.elapsedMs = timer.elapsed();
    return outcome;
}
