#pragma once
// Where a data write to an image drive goes until it is complete: a hidden file beside the image,
// renamed over it once written and flushed, so that a write cut short, even by the end of the
// process, leaves the image as it was. An image has one such file, which the next write takes
// over from a process that died; a lock on it keeps two processes from writing one image at once.

#include <cstdint>
#include <string>

namespace asstorage {

class PendingImage {
public:
    explicit PendingImage(std::string image);
    ~PendingImage();  // removes the file unless it was committed
    PendingImage(const PendingImage &) = delete;
    PendingImage &operator=(const PendingImage &) = delete;

    // Makes the file: empty, or with keepSessions a copy of the image as it is, which a session
    // is added to. AS_DeviceInUse while another process writes the image, AS_NotEnoughStorage
    // when the image's volume has no room.
    int32_t open(bool keepSessions);
    const std::string &path() const { return path_; }
    // Flushes the file and renames it over the image.
    int32_t commit();

    // AS_NotEnoughStorage for a failure of a full volume (errno), else AS_WriteError.
    static int32_t writeFailure(int error);

private:
    int32_t copyImage();

    const std::string image_;
    std::string path_;
    int fd_ = -1;  // open and locked from open until the file is committed or removed
    bool committed_ = false;
};

}  // namespace asstorage
