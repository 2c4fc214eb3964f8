#pragma once
// Scope classes over the storage library: an opened device, an opened or created volume, and
// exclusive access to a device; each gives back what it took when it goes.

#include "burning/BurnerCodes.h"
#include "platform/storage/AS_Storage.h"

#include <cstdint>
#include <string>

// Maps a storage result to the burner's code: 0 stays 0, -97081 gives 32, anything else 39.
int mapStorageResult(int32_t result);

// A UTF-16 device property of at most the given bytes; empty when it can't be read.
std::u16string readDeviceText(const AS_StorageDevice &device, int32_t property, uint32_t bytes);

class ASDevice {
public:
    explicit ASDevice(uint32_t index);
    explicit ASDevice(const AS_StorageDevice &device);
    virtual ~ASDevice();
    ASDevice(const ASDevice &) = delete;
    ASDevice &operator=(const ASDevice &) = delete;

    void assign(const AS_StorageDevice &device);
    // Hands the handle over; this wrapper closes nothing afterwards.
    AS_StorageDevice detach();
    const AS_StorageDevice &device() const { return device_; }
    bool isWriter();
    bool isTrayOpen();
    bool closeTrayIfOpen();
    bool ok() const { return lastResult_ == AS_Ok; }
    int32_t lastResult() const { return lastResult_; }
    void setLastResult(int32_t result) { lastResult_ = result; }

private:
    void close();

    AS_StorageDevice device_{};
    int32_t lastResult_ = AS_Ok;
    bool ownsDevice_ = true;
};

// The disc's volume for a burn: opened, then created with the file system of the media kind
// (ISO level 2 long names on CDs, UDF 1.5 otherwise) or, failing that, mounted.
class ASVolume {
public:
    explicit ASVolume(const AS_StorageDevice &device);
    virtual ~ASVolume();
    ASVolume(const ASVolume &) = delete;
    ASVolume &operator=(const ASVolume &) = delete;

    AS_Volume *volume() { return &volume_; }
    int32_t lastResult() const { return lastResult_; }
    int32_t fileSystem() const { return fileSystem_; }

private:
    AS_Volume volume_ = 0;
    int32_t lastResult_ = AS_Ok;
    int32_t fileSystem_ = 0;
    bool opened_ = false;
};

class ExclusiveAccess {
public:
    explicit ExclusiveAccess(const AS_StorageDevice *device);
    virtual ~ExclusiveAccess();
    ExclusiveAccess(const ExclusiveAccess &) = delete;
    ExclusiveAccess &operator=(const ExclusiveAccess &) = delete;

    bool held() const { return held_; }
    int32_t lastResult() const { return lastResult_; }

private:
    int32_t lastResult_ = AS_Ok;
    const AS_StorageDevice *device_;
    bool held_ = false;
};
