#pragma once
// A writer drive and the disc in it, as the burner sees them.

#include "foundation/RefCounted.h"
#include "platform/storage/AS_Storage.h"

#include <cstdint>
#include <string>

// The storage library's open handle of one drive, shared by every copy of its Drive; the last
// release closes the device.
class DrivePrivateData : public tvtl::RefCountedObject<tvtl::IRefCounted> {
public:
    explicit DrivePrivateData(const AS_StorageDevice &device) : device_(device) {}
    ~DrivePrivateData() override;
    const AS_StorageDevice &device() const { return device_; }

private:
    AS_StorageDevice device_;
};

class Drive {
public:
    Drive() = default;
    Drive(int id, const std::u16string &path);
    Drive(int id, const std::u16string &path, const std::u16string &description, DrivePrivateData *holder);
    Drive(const Drive &other);
    Drive &operator=(const Drive &other);
    virtual ~Drive();

    void reset();

    // The id is the storage library's own id of the device; 0 means no drive.
    int id() const { return id_; }
    char idChar() const { return static_cast<char>(id_); }
    int flags() const { return flags_; }
    const std::u16string &path() const { return path_; }
    const std::u16string &description() const { return description_; }
    // An image file of the storage library standing for a drive, not an optical drive.
    bool isImageFile() const { return imageFile_; }
    DrivePrivateData *privateData() const { return holder_.get(); }

    void setId(int id)
    {
        if (id != 0)
            id_ = id;
    }
    void setFlags(int flags) { flags_ = flags; }
    void setPath(const std::u16string &path) { path_ = path; }
    void setDescription(const std::u16string &description) { description_ = description; }
    void setImageFile(bool imageFile) { imageFile_ = imageFile; }

private:
    int id_ = 0;
    int flags_ = 0;
    bool imageFile_ = false;
    std::u16string path_;
    std::u16string description_;
    tvtl::RefCountedPtr<DrivePrivateData> holder_;
};

class DiscInfo {
public:
    DiscInfo() = default;
    DiscInfo(bool erasable, int trackCount, uint32_t usedBlocks, uint32_t freeBlocks, bool writable)
        : trackCount_(trackCount), usedBlocks_(usedBlocks), freeBlocks_(freeBlocks), erasable_(erasable),
          writable_(writable)
    {
    }
    virtual ~DiscInfo() = default;
    DiscInfo(const DiscInfo &) = default;
    DiscInfo &operator=(const DiscInfo &) = default;

    int reserved1() const { return reserved1_; }
    int reserved2() const { return reserved2_; }
    int trackCount() const { return trackCount_; }
    uint32_t usedBlocks() const { return usedBlocks_; }
    uint32_t freeBlocks() const { return freeBlocks_; }
    bool isErasable() const { return erasable_; }
    bool isWritable() const { return writable_; }

    uint64_t freeBytes() const { return uint64_t(freeBlocks_) * 2048; }
    uint64_t capacityBytes() const { return (uint64_t(usedBlocks_) + freeBlocks_) * 2048; }

private:
    int reserved1_ = 0;
    int reserved2_ = 0;
    int trackCount_ = 0;
    uint32_t usedBlocks_ = 0;
    uint32_t freeBlocks_ = 0;
    bool erasable_ = false;
    bool writable_ = false;
};
