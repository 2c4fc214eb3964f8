/*
 * Runs the steps of a burn on a volume handle: open a device, format or mount, add entries, flush
 * and close. Opening starts the shared device list over with one device, and later steps pass that
 * list to the library together with the general progress callback. A successful flush or any close
 * empties it again. The mutex protects changes to the list, not the library's use of it, so the
 * list must stay unchanged while an operation runs.
 */
#include "burning/StorageVolumeOps.h"

#include "burning/StorageCallbacks.h"
#include "burning/StorageText.h"

#include <mutex>
#include <vector>

namespace {

// The devices the current volume spans; one volume at a time per process.
std::mutex deviceListMutex;
std::vector<AS_StorageDevice> deviceRecords;
// A view of deviceRecords in the form the library takes; it owns nothing.
AS_DeviceList deviceList{0, nullptr};

// Rebuilds the view on each call, because adding a record can move the vector's storage. The
// returned pointer is to the shared view, and its records hold only until the list next changes.
const AS_DeviceList *devices()
{
    std::lock_guard lock(deviceListMutex);
    deviceList = {static_cast<uint32_t>(deviceRecords.size()), deviceRecords.data()};
    return &deviceList;
}

void clearDevices()
{
    std::lock_guard lock(deviceListMutex);
    deviceRecords.clear();
}

// The first query, with a zero count, delivers the first entry along with the number of entries;
// later ones are asked for by index.
void printReadErrors(AS_Volume volume)
{
    AS_ReadErrorEntry entry{};
    uint32_t size = 0;
    if (AS_Volume_GetProperty(volume, AS_VolumeReadErrors, sizeof entry, &entry, &size) != AS_Ok || entry.count == 0)
        return;
    burnLog("Read file error list:");
    // Kept aside because entry.count is overwritten below with the index of the entry wanted.
    const uint32_t count = entry.count;
    for (uint32_t index = 0; index < count; ++index) {
        if (index > 0) {
            entry = {};
            entry.count = index;  // asks for this entry
            if (AS_Volume_GetProperty(volume, AS_VolumeReadErrors, sizeof entry, &entry, &size) != AS_Ok)
                break;
        }
        // Ends both texts by force, so that building the line can't run past the buffers if the
        // library filled them completely.
        entry.path[sizeof entry.path - 1] = 0;
        entry.text[sizeof entry.text - 1] = 0;
        burnLog(std::to_string(entry.code) + " [" + entry.path + "]  " + entry.text);
    }
}

}  // namespace

const AS_DeviceList *ASDeviceList() { return devices(); }

void ASClearDeviceList() { clearDevices(); }

// Stores a copy at the end. ASOpenVolume replaces the whole list, so further devices have to be
// appended after it.
void ASAppendToDeviceList(const AS_StorageDevice &device)
{
    std::lock_guard lock(deviceListMutex);
    deviceRecords.push_back(device);
}

int32_t ASOpenVolume(const AS_StorageDevice &device, AS_Volume *volume)
{
    {
        // Released at the end of this block, before devices() takes the same mutex; holding it
        // longer would lock the thread against itself.
        std::lock_guard lock(deviceListMutex);
        deviceRecords.assign(1, device);
    }
    burnLog("Opening volume...");
    uint32_t fileSystems = 0;
    const uint64_t start = ASTickMs();
    const int32_t result =
        AS_StorageDevice_OpenVolume(&device, &fileSystems, generalProgressCallback, nullptr, devices(), volume);
    ASPrintDuration(start, ASTickMs());
    if (result != AS_Ok)
        return result;
    // Opening succeeds on a disc without a file system too; the mask tells whether the next step
    // is to create or to mount.
    if (fileSystems == 0)
        burnLog("No file system detected. Use AS_Volume_Create.");
    else
        burnLog("Detected [" + ASFileSystemText(fileSystems) + " ]. Use AS_Volume_Mount.");
    return AS_Ok;
}

int32_t ASFormatVolume(int32_t fileSystems, int32_t access, const std::string &name, AS_Volume *volume)
{
    burnLog("Format volume");
    // The length includes the terminating zero. The text points into name, which outlives the
    // call.
    const AS_String text{AS_StringAnsi, static_cast<int32_t>(name.size() + 1), name.c_str()};
    const uint64_t start = ASTickMs();
    const int32_t result =
        AS_Volume_Create(*volume, fileSystems, &text, access, generalProgressCallback, nullptr, devices());
    ASPrintDuration(start, ASTickMs());
    if (result == AS_Ok)
        burnLog("Done Format volume");
    return result;
}

int32_t ASMountVolume(AS_Volume *volume, int32_t access)
{
    burnLog("Mount volume");
    const uint64_t start = ASTickMs();
    const int32_t result = AS_Volume_Mount(*volume, access, generalProgressCallback, nullptr, devices());
    ASPrintDuration(start, ASTickMs());
    if (result == AS_Ok)
        burnLog("Done Mount volume");
    return result;
}

// On failure the device list is kept, so it is still there until the volume is closed. Read errors
// are listed after either outcome, since a flush can succeed with some recorded.
int32_t ASFlushVolume(int32_t border, int32_t verify, AS_Volume *volume)
{
    const uint64_t start = ASTickMs();
    const int32_t result = AS_Volume_Flush(*volume, generalProgressCallback, nullptr, devices(), border, verify);
    ASPrintDuration(start, ASTickMs());
    if (result == AS_Ok) {
        burnLog("Done Flush volume");
        clearDevices();
    }
    printReadErrors(*volume);
    return result;
}

int32_t ASCloseVolume(AS_Volume *volume)
{
    burnLog("Closing volume");
    const uint64_t start = ASTickMs();
    const int32_t result = AS_Volume_Close(*volume);
    ASPrintDuration(start, ASTickMs());
    if (result == AS_Ok)
        burnLog("Done closing volume");
    // Done even when closing failed, so no device of this volume is carried into the next one.
    clearDevices();
    return result;
}

int32_t ASAddEntryFromHD(AS_Volume *volume, const std::u16string &sourcePath, const std::u16string &discPath,
                         uint32_t options)
{
    // Lengths count UTF-16 units plus the terminator, not bytes: "a.txt" gives 6.
    const AS_String disc{AS_StringUtf16, static_cast<int32_t>(discPath.size() + 1), discPath.c_str()};
    const AS_String source{AS_StringUtf16, static_cast<int32_t>(sourcePath.size() + 1), sourcePath.c_str()};
    return AS_Volume_CreateEntryFromHD(*volume, &disc, &source, options);
}

int32_t ASGetEstimatedFreeBytes(AS_Volume *volume, uint64_t &bytes)
{
    uint32_t blockSize = 0, blocks = 0, size = 0;
    int32_t result = AS_Volume_GetProperty(*volume, AS_VolumeBlockSize, 4, &blockSize, &size);
    if (result == AS_Ok)
        result = AS_Volume_GetProperty(*volume, AS_VolumeEstimatedFree, 4, &blocks, &size);
    // bytes is written only when both queries succeeded. Widening comes before multiplying,
    // because 2048 times 4000000 blocks is 8192000000, too large for 32 bits.
    if (result == AS_Ok)
        bytes = uint64_t(blockSize) * blocks;
    return result;
}
