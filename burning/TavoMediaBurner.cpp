/*
 * Keeps the chosen drive, the list of files and the progress callback of a burn, and passes the
 * device work to api_. A drive is selected first, files are added, WriteToDisc starts the burn on
 * its thread, and Run then blocks, forwarding progress until that thread ends. The space and media
 * checks combine the drive's answers with the sizes of the listed files.
 */
#include "burning/TavoMediaBurner.h"

#include "burning/BurnThread.h"
#include "foundation/UnicodeConversion.h"

#include <algorithm>
#include <sys/stat.h>

namespace {
// Longest wait between two progress reports, in milliseconds.
constexpr int kPollMs = 1000;
}

TavoMediaBurner::TavoMediaBurner() = default;

// The callback goes first, before the remaining members are destroyed.
TavoMediaBurner::~TavoMediaBurner() { callback_.reset(); }

// Replaces the callback held so far; with null, Run works without reporting.
void TavoMediaBurner::SetCallback(ITavoMediaBurnerCallback *callback) { callback_.reset(callback); }

int TavoMediaBurner::SelectFirstDrive(int mediaFilter)
{
    std::vector<Drive> drives;
    if (api_.EnumerateDrives(drives, mediaFilter) != BurnerOk || drives.empty())
        return BurnerNoDrive;
    // A drive with id 0 is refused here as in SetDrive, and the drive selected before stays in
    // place on any failure.
    if (drives.front().id() == 0)
        return BurnerDriveIdZero;
    currentDrive_ = drives.front();
    return BurnerOk;
}

int TavoMediaBurner::EnumerateDrives(int mediaFilter, std::vector<Drive> &drives)
{
    return api_.EnumerateDrives(drives, mediaFilter);
}

int TavoMediaBurner::SetDrive(const Drive &drive)
{
    if (drive.id() == 0)
        return BurnerDriveIdZero;
    currentDrive_ = drive;
    return BurnerOk;
}

int TavoMediaBurner::GetDiscInfo(DiscInfo &info) { return api_.GetDiscInfo(info, currentDrive_); }

int TavoMediaBurner::GetFreeSpace(uint64_t &bytes) { return api_.GetFreeSpace(bytes, currentDrive_); }

int TavoMediaBurner::GetMaxWriteSpeed(int &speed) { return api_.GetMaxWriteSpeed(currentDrive_, speed); }

// Duplicates are kept: a path added twice counts twice in GetFilesSize, and RemoveFile takes out
// one of them.
int TavoMediaBurner::AddFile(const std::u16string &path)
{
    struct stat st { };
    (void)::stat(tvds::toUtf8(path).c_str(), &st);  // asked, not required: the burn reports a missing file
    files_.push_back(path);
    return BurnerOk;
}

int TavoMediaBurner::WriteToDisc(const std::u16string &label)
{
    // Cleared before the start, or the high-water mark of an earlier burn would hold back the
    // first reports of this one.
    maxReported_ = 0;
    reportedTotal_ = 0;
    return api_.StartBurn(currentDrive_, files_, label, eraseAllowed_);
}

void TavoMediaBurner::report(uint64_t done, uint64_t total)
{
    // Counts are those of the operation in progress: an erase before the write has its own.
    if (total != reportedTotal_) {
        reportedTotal_ = total;
        maxReported_ = 0;
    }
    // Progress only moves forward: after 50 of 100, a 40 of 100 is dropped, while 10 of 4000
    // starts a new count and passes. A count of 0 is never reported.
    if (done <= maxReported_)
        return;
    maxReported_ = done;
    if (callback_)
        callback_->OnProgress(done, total);
}

// To be called after WriteToDisc. The callback runs on the thread that calls this, not on the burn
// thread.
int TavoMediaBurner::Run()
{
    CBurnThread *thread = api_.burnThread();
    for (;;) {
        // Wakes at once when the burn ends, so a quick burn or an early failure never waits.
        const bool ended = thread->WaitFor(kPollMs);
        // Read after the wait and before leaving the loop, so the last counts of a finished burn
        // are still reported.
        const BurnProgress progress = thread->progress();
        report(progress.done, progress.total);
        if (ended)
            break;
    }
    // Done for success and failure alike; its own result doesn't affect the burn's.
    api_.TrayCommand(currentDrive_, AS_TrayUnlock);
    const int result = thread->result();
    if (result == BurnerOk) {
        const BurnProgress progress = thread->progress();
        // Brings the display to the full total if the last count fell short; report drops it when
        // that total was already shown.
        report(progress.total, progress.total);
        return BurnerFinished;
    }
    // A thread that ended without setting a result counts as a storage failure, so the pending
    // marker never reaches the caller.
    return result == CBurnThread::kResultPending ? BurnerStorageFailed : result;
}

int TavoMediaBurner::Cancel() { return api_.Cancel(); }

// Takes out the first match only; a path that isn't listed is no error.
int TavoMediaBurner::RemoveFile(const std::u16string &path)
{
    auto it = std::find(files_.begin(), files_.end(), path);
    if (it != files_.end())
        files_.erase(it);
    return BurnerOk;
}

int TavoMediaBurner::ClearFiles()
{
    files_.clear();
    return BurnerOk;
}

uint64_t TavoMediaBurner::fileSize(const std::u16string &path)
{
    struct stat st { };
    if (::stat(tvds::toUtf8(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return BurnerOk;
    return static_cast<uint64_t>(st.st_size);
}

// Sizes are read from the disk on each call, so the sum follows files that change after being
// added.
int TavoMediaBurner::GetFilesSize(uint64_t &bytes) const
{
    bytes = 0;
    for (const auto &path : files_)
        bytes += fileSize(path);
    return BurnerOk;
}

// With 700 bytes free, files of 200 leave 500 and files of 900 leave 0. An exact fit gives 0 as
// well, so 0 alone doesn't show that the files are too large.
int TavoMediaBurner::GetFreeSpaceAfterFiles(uint64_t &bytes)
{
    uint64_t free = 0;
    const int result = GetFreeSpace(free);
    bytes = 0;
    if (result != BurnerOk)
        return result;
    uint64_t needed = 0;
    GetFilesSize(needed);
    bytes = free > needed ? free - needed : 0;  // never wraps round to a huge free space
    return BurnerOk;
}

// A failed query also gives false, so false doesn't prove that the disc holds data.
bool TavoMediaBurner::IsDiscBlank()
{
    DiscInfo info;
    return GetDiscInfo(info) == BurnerOk && info.usedBlocks() == 0;
}

// Goes from the general to the particular, and the first obstacle decides the code: drive not
// ready, disc full, another space error, disc not writable or not empty.
bool TavoMediaBurner::CheckMedia(int &code)
{
    int result = BurnerOk;
    if (!api_.IsDeviceReady(currentDrive_, result)) {
        code = BurnerDeviceNotReady;
        return false;
    }
    uint64_t free = 0;
    const int freeResult = GetFreeSpace(free);
    // Tested before the general failure below, which would otherwise pass BurnerNoFreeBlock on
    // instead of reporting a full disc.
    if (freeResult == BurnerNoFreeBlock || (freeResult == BurnerOk && free == 0)) {
        code = BurnerDiscFull;
        return false;
    }
    if (freeResult != BurnerOk) {
        code = freeResult;
        return false;
    }
    DiscInfo info;
    // A writable disc that already has used blocks is refused too, even with room left.
    if (GetDiscInfo(info) != BurnerOk || !info.isWritable() || info.usedBlocks() != 0) {
        code = BurnerDiscNotWritable;
        return false;
    }
    uint64_t after = 0;
    code = GetFreeSpaceAfterFiles(after);
    return true;
}

int TavoMediaBurner::Erase() { return api_.Erase(currentDrive_); }

int TavoMediaBurner::GetBurnStatus() { return api_.BurnStatus(); }

int TavoMediaBurner::OpenTray() { return api_.TrayCommand(currentDrive_, AS_TrayOpen); }

int TavoMediaBurner::CloseTray() { return api_.TrayCommand(currentDrive_, AS_TrayClose); }

int TavoMediaBurner::QueryText(std::u16string &text) { return api_.Query(text); }
