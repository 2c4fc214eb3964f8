#pragma once
// Copying one file to its destination. The data go to a hidden temporary file beside the target,
// which takes the target's name only when it is complete: a cancelled or failed copy leaves no
// partial file, and a target that existed stays as it was.

#include "engine/DestinationDrives.h"

#include <QString>
#include <functional>
#include <memory>

// A source as the run found it when it started; a file that differs later was changed under it.
struct TransferSourceState {
    bool known = false;
    quint64 size = 0;
    qint64 modifiedNs = 0;

    static TransferSourceState of(const QString &path);
    bool operator==(const TransferSourceState &other) const = default;
};

class TransferFileCopy {
public:
    enum class Result {
        Copied,
        Canceled,
        SourceMissing,
        SourceUnreadable,
        SourceIsFolder,
        SourceNotAFile,  // a device, a pipe or a socket
        SourceChanged,   // its size or time differs from the one the run planned with
        DestinationMissing,
        DestinationNotWritable,
        DestinationFull,
        FileTooLarge,
        DestinationFailed,
    };

    struct Outcome {
        Result result = Result::Copied;
        int error = 0;      // errno of the failing call
        QString message;    // for the user; empty when copied or cancelled
        quint64 bytes = 0;  // bytes written to the destination
        qint64 elapsedMs = 0;

        bool ok() const { return result == Result::Copied; }
        // The source is at fault, so the next file may still be copied.
        bool sourceFault() const
        {
            return result == Result::SourceMissing || result == Result::SourceUnreadable ||
                   result == Result::SourceIsFolder || result == Result::SourceNotAFile ||
                   result == Result::SourceChanged;
        }
    };

    // Called before the first and after every chunk; returning false cancels the copy.
    using Progress = std::function<bool(quint64 done, quint64 total)>;

    struct Options {
        // Write the data through to the device before the file takes its name (removable drives).
        bool flushToDevice = false;
        VolumeSizeProbe probe = readVolumeSize;
        // Progress comes after each chunk. Chunks start at chunkSize and grow up to maxChunkSize while
        // they take less than a tenth of a second, so a fast disk is copied in few calls and a slow
        // stick still reports (and notices a cancel) several times a second.
        quint64 chunkSize = 4u << 20;
        quint64 maxChunkSize = 256u << 20;
    };

    using SourceState = TransferSourceState;

    // A copy whose data are all in a hidden file beside the target, waiting for the target's name.
    // Dropping it removes the data; a target that existed stays as it was.
    class Staged {
    public:
        Staged();
        ~Staged();
        Staged(Staged &&) noexcept;
        Staged &operator=(Staged &&) noexcept;

        Outcome outcome;  // Copied: the data wait for commit; else nothing was left behind

    private:
        friend class TransferFileCopy;
        struct Temporary;
        std::unique_ptr<Temporary> temporary_;
    };

    TransferFileCopy() = default;
    explicit TransferFileCopy(Options options) : options_(std::move(options)) {}
    ~TransferFileCopy();
    TransferFileCopy(const TransferFileCopy &) = delete;
    TransferFileCopy &operator=(const TransferFileCopy &) = delete;

    // Copies source to target (a full file path), replacing a target that exists. The source is only read.
    // The free space of the destination's volume is asked once and then counted down, until the
    // destination folder changes.
    // A known planned state that the source no longer has, before or after its data were read, fails
    // the copy as SourceChanged.
    Outcome copy(const QString &source, const QString &target, const Progress &progress,
                 const SourceState &planned = {});
    // copy in two steps: the data, then the name. Staged copies of one copier may be committed from
    // another thread, in any order, also after the copier is gone.
    Staged stage(const QString &source, const QString &target, const Progress &progress,
                 const SourceState &planned = {});
    static Outcome commit(Staged staged);
    // A copy staged a while ago whose source no longer has the state it was planned with becomes a
    // SourceChanged failure, and its data go.
    static void recheck(Staged &staged);

    // What stands at a source's path, asked without opening it: Copied for a regular file, else the
    // failure a copy of it gives (SourceMissing, SourceUnreadable, SourceIsFolder, SourceNotAFile).
    static Outcome examineSource(const QString &source);

    // Removes the temporary files that copies killed midway left in the folder: only our own names,
    // only regular files, and only those that no running copy holds locked. The names removed.
    static QStringList removeLeftovers(const QString &folder);

    // The room a file of this size is counted to take on the destination's volume.
    static quint64 allocatedBytes(quint64 size) { return (size + 4095) / 4096 * 4096; }

private:
    struct Folder;
    bool openFolder(const QByteArray &folder, int &error);
    Outcome stageInto(Staged &staged, const QString &source, const QString &target, const Progress &progress,
                      const SourceState &planned);

    Options options_;
    // The destination folder, opened once for all its files; its volume's space counted down.
    std::shared_ptr<const Folder> folder_;
    VolumeSize spaceLeft_;
    bool tryClone_ = true;  // until the volume shows that it can't share data
};
