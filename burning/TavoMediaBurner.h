#pragma once
// The one object through which the controller burns discs: writer drives, the current drive and
// its disc, the files to burn, and the burn itself with progress through the callback.

#include "burning/BurnerCodes.h"
#include "burning/Drive.h"
#include "burning/ITavoMediaBurnerCallback.h"
#include "burning/VaziziDuvodiAPI.h"
#include "foundation/RefCounted.h"

#include <string>
#include <vector>

class TavoMediaBurner {
public:
    TavoMediaBurner();
    virtual ~TavoMediaBurner();
    TavoMediaBurner(const TavoMediaBurner &) = delete;
    TavoMediaBurner &operator=(const TavoMediaBurner &) = delete;

    void SetCallback(ITavoMediaBurnerCallback *callback);
    int SelectFirstDrive(int mediaFilter);
    int EnumerateDrives(int mediaFilter, std::vector<Drive> &drives);
    int SetDrive(const Drive &drive);
    const Drive &currentDrive() const { return currentDrive_; }
    int GetDiscInfo(DiscInfo &info);
    int GetFreeSpace(uint64_t &bytes);
    int GetMaxWriteSpeed(int &speed);
    int GetVolumeInfo(std::u16string &name, uint32_t &fileSystems)
    {
        return api_.GetVolumeInfo(currentDrive_, name, fileSystems);
    }
    int AddFile(const std::u16string &path);
    int GetFileCount() const { return static_cast<int>(files_.size()); }
    int WriteToDisc(const std::u16string &label);
    // The first queued path the disc's volume can't hold (4 GiB or more on a CD); empty when all fit.
    std::u16string FileTooLarge() { return api_.FileTooLarge(currentDrive_, files_); }
    // Whether the next burns may erase a rewritable disc that holds data; they never do unless
    // the user agreed.
    void AllowErase(bool allowed) { eraseAllowed_ = allowed; }
    // Waits for the burn and reports its progress: BurnerFinished when every file was written,
    // BurnerCancelled when it was cancelled, else the failure's code (never BurnerOk).
    int Run();
    int Cancel();
    int CancelBurn() { return Cancel(); }

    int RemoveFile(const std::u16string &path);
    int ClearFiles();
    int GetFilesSize(uint64_t &bytes) const;
    int GetFreeSpaceAfterFiles(uint64_t &bytes);
    bool IsDiscBlank();
    bool CheckMedia(int &code);
    int Erase();
    int GetBurnStatus();
    int OpenTray();
    int CloseTray();
    int QueryText(std::u16string &text);

    static uint64_t fileSize(const std::u16string &path);

private:
    void report(uint64_t done, uint64_t total);

    Drive currentDrive_;
    std::vector<std::u16string> files_;
    uint64_t maxReported_ = 0;
    uint64_t reportedTotal_ = 0;  // the operation whose counts maxReported_ belongs to
    bool eraseAllowed_ = false;
    VaziziDuvodiAPI api_;
    tvtl::RefCountedPtr<ITavoMediaBurnerCallback> callback_;
};
