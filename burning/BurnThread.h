#pragma once
// The burn of one job on its own thread: exclusive access, the disc's volume, every file from the
// hard disk, the flush, and the clean-up; progress events land in a record under the mutex
// "VaziziDuvodiAPI".

#include "burning/Drive.h"
#include "burning/OSThread.h"

#include <atomic>
#include <string>
#include <vector>

class VaziziDuvodiAPI;

struct BurnProgress {
    uint32_t size = 0;
    uint32_t done = 0;
    uint32_t total = 0;
    int32_t phase = 0;
    int32_t status = 0;
    int32_t device = 0;
};

class CBurnThread : public OSThread {
public:
    static constexpr const char *kMutexName = "VaziziDuvodiAPI";
    static constexpr int kResultPending = -1;
    static constexpr int kResultTooLarge = 40;     // a file the disc's volume can't hold
    static constexpr int kResultNotAppendable = 41;  // the disc's file system takes no new session
    static constexpr int kResultImageVolumeFull = 42;  // no room for an image drive's image on its volume

    explicit CBurnThread(VaziziDuvodiAPI *owner);
    ~CBurnThread() override;

    // Sets up the next burn: the record, the cancel flag and the result start afresh, so a new
    // burn never reads the values of the last one.
    // eraseAllowed lets the burn erase a rewritable disc that holds data (the user agreed to it).
    void installJob(const Drive &drive, const std::vector<std::u16string> &files, const std::u16string &label,
                    bool eraseAllowed = false);
    void cancel() { cancel_ = true; }
    bool cancelRequested() const { return cancel_.load(); }
    BurnProgress progress() const;
    // The burner code of the burn once it has ended (0, 3, 14, 32, 39, ...), else kResultPending.
    int result() const { return result_.load(); }
    void failToStart() { result_ = 39; }

    // The name an entry gets on the disc: the path's last component.
    static std::u16string entryName(const std::u16string &path);
    // The n-th alternative of a name taken already: "name (n).ext".
    static std::u16string alternativeName(const std::u16string &name, int n);

protected:
    void OnStart() override;
    void OnExit() override;
    int Run() override;

private:
    static int32_t progressHook(int32_t event, int32_t percent, const AS_ProgressRecord *record, CBurnThread *target);
    static int32_t eraseProgress(int32_t event, int32_t percent, const AS_ProgressRecord *record,
                                 const AS_DeviceList *devices, void *target);
    int burn();
    int eraseDisc(const AS_StorageDevice &device, DiscInfo &disc);

    VaziziDuvodiAPI *owner_;
    std::atomic<bool> cancel_{false};
    Drive drive_;
    std::vector<std::u16string> files_;
    std::u16string label_;
    bool eraseAllowed_ = false;
    BurnProgress progress_;  // under the named mutex
    std::atomic<int> result_{kResultPending};
};
