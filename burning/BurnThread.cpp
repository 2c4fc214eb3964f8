/*
 * Burns a list of files to the disc in a drive, on a thread of its own. installJob sets the job
 * and clears what the last one left; it has to come before the run, since burn reads the job's
 * fields without a lock. Run calls burn, which checks the files and the disc, erases where agreed,
 * adds the entries and flushes, and returns at the first step that fails. Two callbacks copy the
 * storage library's progress into progress_, guarded by a named mutex that progress() takes too. A
 * cancel is noticed between steps and in the progress hook.
 */
#include "burning/BurnThread.h"

#include "burning/DiscNames.h"
#include "burning/StorageAccess.h"
#include "burning/StorageCallbacks.h"
#include "burning/StorageText.h"
#include "burning/StorageVolumeOps.h"
#include "burning/VaziziDuvodiAPI.h"

namespace {
// Highest number tried for the name of one file, so a disc that keeps answering AS_FileExists
// can't hold the loop in burn forever.
constexpr int kMaxAlternatives = 999;
}

CBurnThread::CBurnThread(VaziziDuvodiAPI *owner) : owner_(owner) {}

// The running job uses this object's fields and the progress hook has its address, so the members
// may go only once the thread has ended.
CBurnThread::~CBurnThread() { Wait(); }

void CBurnThread::installJob(const Drive &drive, const std::vector<std::u16string> &files,
                             const std::u16string &label, bool eraseAllowed)
{
    drive_ = drive;
    files_ = files;
    label_ = label;
    eraseAllowed_ = eraseAllowed;
    // A cancel left from the last job would stop the new one at its first check.
    cancel_ = false;
    result_ = kResultPending;
    NamedMutexLock lock(kMutexName);
    progress_ = BurnProgress{};
}

BurnProgress CBurnThread::progress() const
{
    NamedMutexLock lock(kMutexName);
    return progress_;
}

// The hook gets this object as its target, so it is removed again when the thread exits.
void CBurnThread::OnStart() { installProgressHook(&CBurnThread::progressHook, this); }

void CBurnThread::OnExit() { removeProgressHook(); }

int CBurnThread::Run()
{
    const int code = burn();
    result_ = code;
    return code;
}

int32_t CBurnThread::progressHook(int32_t event, int32_t, const AS_ProgressRecord *record, CBurnThread *target)
{
    if (event == AS_EventProgress && record) {
        NamedMutexLock lock(kMutexName);
        target->progress_ = {record->size,  record->doneBlocks, record->totalBlocks,
                             record->first, record->second,     record->third};
    }
    // The cancel reaches the library as the hook's return value; when that makes the flush fail,
    // burn reports BurnerCancelled.
    if (target->cancel_) {
        burnLog("Sending cancel message");
        return AS_UserCancelled;
    }
    return AS_Ok;
}

// Returns AS_Ok even when cancel_ is set, so an erase isn't broken off from here; burn looks at
// the cancel once the erase is over.
int32_t CBurnThread::eraseProgress(int32_t event, int32_t percent, const AS_ProgressRecord *record,
                                   const AS_DeviceList *devices, void *target)
{
    eraseProgressCallback(event, percent, record, devices, nullptr);
    // The erase is part of the burn: its progress reaches the record like that of the write.
    if (event == AS_EventProgress && record) {
        NamedMutexLock lock(kMutexName);
        static_cast<CBurnThread *>(target)->progress_ = {record->size,   record->doneBlocks, record->totalBlocks,
                                                         record->third,  record->second,     record->first};
    }
    return AS_Ok;
}

int CBurnThread::eraseDisc(const AS_StorageDevice &device, DiscInfo &disc)
{
    const int32_t erased = ASEraseDisc(device, &CBurnThread::eraseProgress, this);
    if (erased != AS_Ok) {
        burnLog("Error: the disc could not be erased");
        ASPrintError(&device, erased);
        return mapStorageResult(erased);
    }
    // Reads the disc again into the caller's record, since the erase counts as done only when no
    // used blocks are left.
    const int result = owner_ ? owner_->GetDiscInfo(disc, drive_) : BurnerOk;
    if (result != BurnerOk)
        return result;
    if (disc.usedBlocks() != 0) {
        burnLog("Error: the disc still holds data after the erase");
        return BurnerStorageFailed;
    }
    return BurnerOk;
}

std::u16string CBurnThread::entryName(const std::u16string &path)
{
    const size_t slash = path.find_last_of(u'/');
    return slash == std::u16string::npos ? path : path.substr(slash + 1);
}

std::u16string CBurnThread::alternativeName(const std::u16string &name, int n)
{
    const size_t dot = name.find_last_of(u'.');
    // A dot in first place starts a name, not an extension: "a.b.avi" with 2 becomes "a.b
    // (2).avi", ".hidden" becomes ".hidden (2)".
    const bool hasExtension = dot != std::u16string::npos && dot > 0;
    const std::u16string stem = hasExtension ? name.substr(0, dot) : name;
    const std::u16string extension = hasExtension ? name.substr(dot) : std::u16string();
    const std::string number = " (" + std::to_string(n) + ")";
    return stem + std::u16string(number.begin(), number.end()) + extension;
}

int CBurnThread::burn()
{
    DrivePrivateData *holder = drive_.privateData();
    if (!holder) {
        burnLog("Error: the drive has no open device");
        return BurnerStorageFailed;
    }
    const AS_StorageDevice device = holder->device();

    // Held until burn returns, on whichever path, so it covers the checks, the erase and the
    // write.
    ExclusiveAccess access(&device);
    if (!access.held()) {
        ASPrintError(&device, access.lastResult());
        return mapStorageResult(access.lastResult());
    }

    // A file the disc's volume can't hold stops the burn before anything is erased or written.
    if (owner_) {
        const std::u16string tooLarge = owner_->FileTooLarge(drive_, files_);
        if (!tooLarge.empty()) {
            burnLog(u"Error: too large for a CD: " + tooLarge);
            return BurnerFileTooLarge;
        }
    }

    // A disc that holds data is never erased behind the user's back.
    DiscInfo disc;
    const int discResult = owner_ ? owner_->GetDiscInfo(disc, drive_) : BurnerOk;
    if (discResult != BurnerOk)
        return discResult;
    // A disc holding data that still takes a session gets one added, unless it is erased.
    const bool appending = disc.usedBlocks() != 0 && disc.isWritable() && !(eraseAllowed_ && disc.isErasable());
    // A writable, erasable disc with 500 used blocks is added to when eraseAllowed_ is false and
    // comes in here to be erased when it is true.
    if (!appending && (disc.usedBlocks() != 0 || disc.isErasable())) {
        // Only a rewritable disc whose erase the user agreed to is erased.
        if (!eraseAllowed_ || !disc.isErasable()) {
            burnLog("Error: the disc holds data; erase it before burning");
            return BurnerDiscNotWritable;
        }
        // The last point at which a cancel leaves the disc's old data in place.
        if (cancel_)
            return BurnerCancelled;
        const int erased = eraseDisc(device, disc);
        if (erased != BurnerOk)
            return erased;
    }
    if (cancel_)
        return BurnerCancelled;

    // Declared after access, so the volume is destroyed before the exclusive access ends.
    ASVolume volume(device);
    if (volume.lastResult() != AS_Ok) {
        ASPrintError(&device, volume.lastResult());
        if (appending && volume.lastResult() == AS_NotSupported) {
            burnLog("Error: the disc's file system can't be added to");
            return BurnerNotAppendable;
        }
        return mapStorageResult(volume.lastResult());
    }
    for (const std::u16string &path : files_) {
        if (cancel_)
            return BurnerCancelled;
        // A name is cut to what the file system stores; two files of one name both go on the
        // disc, the later one under a name of its own.
        const std::u16string name = entryName(path);
        // Starting from AS_FileExists makes the loop run at least once. It goes on only while the
        // name is taken; another error, or 999 taken names, ends up in the failure branch below.
        int32_t result = AS_FileExists;
        for (int n = 1; result == AS_FileExists && n <= kMaxAlternatives; ++n)
            result = ASAddEntryFromHD(volume.volume(), path, discnames::entryName(name, n, volume.fileSystem()), 3);
        if (result != AS_Ok) {
            burnLog(u"Error: cannot add " + path);
            ASPrintError(&device, result);
            return mapStorageResult(result);
        }
    }
    const int32_t flushed = ASFlushVolume(AS_BorderOpen, 0, volume.volume());
    // A flush that fails with some other code after a cancel was asked for still counts as
    // cancelled, so the user isn't shown a storage error for it.
    if (flushed == AS_UserCancelled || (flushed != AS_Ok && cancel_))
        return BurnerCancelled;
    if (flushed != AS_Ok) {
        ASPrintError(&device, flushed);
        // Only an image drive's write finds its storage full: the volume that holds the image.
        return flushed == AS_NotEnoughStorage ? BurnerImageVolumeFull : mapStorageResult(flushed);
    }
    return BurnerOk;
}
