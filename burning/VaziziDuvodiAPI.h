#pragma once
// The burner's way into the storage library: writer drives, the state of their discs, write
// speeds, tray commands, erase, and the burn thread.

#include "burning/BurnerCodes.h"
#include "burning/Drive.h"

#include <memory>
#include <string>
#include <vector>

class CBurnThread;

class VaziziDuvodiAPI {
public:
    VaziziDuvodiAPI();
    virtual ~VaziziDuvodiAPI();
    VaziziDuvodiAPI(const VaziziDuvodiAPI &) = delete;
    VaziziDuvodiAPI &operator=(const VaziziDuvodiAPI &) = delete;

    // mediaFilter: 1 CD writers only, 2 DVD writers, 3 both.
    int EnumerateDrives(std::vector<Drive> &drives, int mediaFilter);
    int GetDiscInfo(DiscInfo &info, const Drive &drive);
    int GetFreeSpace(uint64_t &bytes, const Drive &drive);
    int GetCapacity(uint64_t &bytes, const Drive &drive);
    int GetMaxWriteSpeed(const Drive &drive, int &speed);
    // The name of the volume on the disc and its file systems; an empty name and 0 for a disc
    // without a file system the library reads.
    int GetVolumeInfo(const Drive &drive, std::u16string &name, uint32_t &fileSystems);
    // Whether the disc is a CD, which gets an ISO 9660 level 2 volume.
    bool IsCdMedia(const Drive &drive);
    // The first of the paths that a volume on this disc can't hold (a file of 4 GiB or more on a
    // CD); empty when all fit.
    std::u16string FileTooLarge(const Drive &drive, const std::vector<std::u16string> &paths);
    int StartBurn(const Drive &drive, const std::vector<std::u16string> &files, const std::u16string &label,
                  bool eraseAllowed = false);
    int TrayCommand(const Drive &drive, int command);
    int Erase(const Drive &drive);
    bool IsDeviceReady(const Drive &drive, int &result);
    bool IsMediaWritable(const Drive &drive, int &result);
    int Query(std::u16string &text);
    int Cancel();
    // 14 cancelled, 11 finished with the files written, 0 still going; a failed burn gives its code.
    int BurnStatus(uint64_t *done = nullptr, uint64_t *total = nullptr);

    CBurnThread *burnThread() const { return burnThread_.get(); }

    // Whether a drive that handles these media kinds passes the filter.
    static bool passesFilter(uint64_t kinds, int mediaFilter);

private:
    std::unique_ptr<CBurnThread> burnThread_;
};
