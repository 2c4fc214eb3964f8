/*
 * Answers the storage library's progress events, and checks, erases, opens and describes devices,
 * writing each step to the burn log. General events go to the calling thread's hook first and are
 * then logged; erase events are logged in detail under a mutex that also guards the device
 * descriptions and the speed measurement. In both callbacks AS_Ok lets the operation go on and
 * AS_UserCancelled asks it to stop. ASEraseDisc ties the parts together: it checks the disc,
 * stores the description for the callback, then erases.
 */
#include "burning/StorageCallbacks.h"

#include "burning/StorageAccess.h"
#include "burning/StorageText.h"
#include "foundation/UnicodeConversion.h"

#include <atomic>
#include <chrono>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace {

struct HookSlot {
    BurnProgressHook hook = nullptr;
    CBurnThread *target = nullptr;
};
// One slot per thread: a hook receives only the events that the library delivers on the thread
// that installed it, so operations on different threads don't mix.
thread_local HookSlot currentHook;

// All bits set means that no cancel point is set, as cancelAsked demands a zero upper half.
std::atomic<uint64_t> cancelAtPercent{~0ull};

std::mutex deviceCallbackMutex;  // serialises the erase progress output
struct Description {
    uint32_t id;
    std::u16string text;
};
std::vector<Description> descriptions;  // under deviceCallbackMutex
// True between the event that starts a speed sample and the one that ends it; this and the two
// start values are used under deviceCallbackMutex.
bool measuring = false;
uint64_t measureStartMs = 0;
uint64_t measureStartBlock = 0;

// True once percent is past the cancel point: with 50 set, 50 goes on and 51 cancels. A negative
// percent never cancels, since the cast to unsigned would make it huge.
bool cancelAsked(int32_t percent)
{
    const uint64_t at = cancelAtPercent.load();
    return (at >> 32) == 0 && percent >= 0 && uint64_t(percent) > (at & 0xffffffffu);
}

std::atomic<std::istream *> promptInput{nullptr};

}  // namespace

// The stream is only pointed to, so it must live until it is replaced or set to null. With null, a
// prompt for media cancels the operation.
void setMediaPromptInput(std::istream *in) { promptInput = in; }

// Has to be called on the thread that will run the operation, and removeProgressHook on that same
// thread, because the slot is thread-local.
void installProgressHook(BurnProgressHook hook, CBurnThread *target) { currentHook = {hook, target}; }

void removeProgressHook() { currentHook = {}; }

void setCancelAtPercent(uint64_t percent) { cancelAtPercent = percent; }

// Taken from the steady clock, so changes of the system time don't disturb durations; only
// differences between two values mean anything.
uint64_t ASTickMs()
{
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// Logs the time and returns it in whole seconds: 125450 ms is logged as 00:02:05.45 and returns
// 125. An end before the start counts as 0 instead of wrapping round.
uint64_t ASPrintDuration(uint64_t startMs, uint64_t endMs)
{
    const uint64_t ms = endMs > startMs ? endMs - startMs : 0;
    char line[80];
    std::snprintf(line, sizeof line, "Duration (HH:MM:SS.ss): 00:%02lu:%02lu.%02lu",
                  static_cast<unsigned long>(ms / 60000), static_cast<unsigned long>(ms / 1000 % 60),
                  static_cast<unsigned long>(ms % 1000 / 10));
    burnLog(line);
    return ms / 1000;
}

int32_t generalProgressCallback(int32_t event, int32_t percent, const AS_ProgressRecord *record,
                                const AS_DeviceList *, void *)
{
    const HookSlot hook = currentHook;
    if (hook.hook) {
        const int32_t answer = hook.hook(event, percent, record, hook.target);
        // Any answer but 0 goes straight back to the library, before the event is logged or a
        // prompt is read; 0 lets the default handling below run as well.
        if (answer != 0)
            return answer;
    }
    if (event == AS_EventProgress) {
        std::string line;
        if (record) {
            line = "Device: " + std::to_string(record->third) + " - ";
            // A shorter record is logged without its operation name.
            if (record->size >= 24)
                line += ASOperationName(record->first) + ": ";
            line += std::to_string(percent) + "% complete";
            // A total of 0 means there is no sector count worth showing, so the line keeps just
            // the percentage.
            if (record->totalBlocks != 0)
                line += " (" + std::to_string(record->doneBlocks) + " of " + std::to_string(record->totalBlocks) +
                        " sectors)";
            if (record->second != 0)
                line += " " + ASErrorText(record->second);
        } else {
            line = "<NULL> - " + std::to_string(percent) + "% complete";
        }
        burnLog(line);
    } else if (event == AS_EventInsertMedia || event == AS_EventError) {
        burnLog(event == AS_EventInsertMedia ? "Insert media into the device, then press <enter>"
                                             : "Insert next media into the device, then press <enter>");
        // Nobody can answer inside the wizard: the operation is told to stop.
        std::istream *in = promptInput.load();
        std::string answer;
        // No stream, or one at its end, counts as no answer. Any line that can be read, even an
        // empty one, lets the operation go on.
        if (!in || !std::getline(*in, answer))
            return AS_UserCancelled;
    }
    // Reached by every kind of event that has not returned already, so an answered prompt can
    // still end in a cancel.
    if (cancelAsked(percent)) {
        burnLog("Sending cancel message at: " + std::to_string(percent) +
                "%, Client set pct = " + std::to_string(cancelAtPercent.load()));
        return AS_UserCancelled;
    }
    return AS_Ok;
}

int32_t eraseProgressCallback(int32_t event, int32_t percent, const AS_ProgressRecord *record,
                              const AS_DeviceList *, void *)
{
    // Held for the whole event, so the lines of one status block stay together and the sample
    // values stay consistent. Code that already holds this mutex must not start an erase that
    // calls back on the same thread.
    std::lock_guard lock(deviceCallbackMutex);
    const uint64_t now = ASTickMs();
    if (event == AS_EventProgress) {
        // A missing record, or one with a size outside 1 to 36, gets only the plain percentage
        // line below, and the cancel point is not tested for it.
        if (record && record->size >= 1 && record->size <= 36) {
            const std::string rule(56, '-');
            burnLog("Detailed Status Info:");
            burnLog(rule);
            burnLog("Device ID is: " + std::to_string(record->first));
            burnLog("Status of this media is: " + ASErrorText(record->second));
            burnLog("Current operation is: " + ASDeviceOperationName(record->third));
            // The id in the record is matched with the first word of the device handle, which
            // ASEraseDisc stored along with the text.
            for (const Description &d : descriptions)
                if (d.id == uint32_t(record->first))
                    burnLog(u"Device Path/Description is: " + d.text);
            burnLog(" CurrentBlock = " + std::to_string(record->doneBlocks) +
                    " out of Total = " + std::to_string(record->totalBlocks));
            // With the upper limit above, only a record of exactly 36 bytes gets here; the error
            // counters of a shorter one are not read.
            if (record->size > 35) {
                if (record->sourceReadErrors)
                    burnLog("SourceReadErrors: " + std::to_string(record->sourceReadErrors));
                if (record->realtimeReadErrors)
                    burnLog("SourceRealtimeReadErrors: " + std::to_string(record->realtimeReadErrors));
                if (record->miscompares)
                    burnLog("Miscompares: " + std::to_string(record->miscompares));
            }
            burnLog(rule);
            if (measuring) {
                const uint64_t seconds = (now - measureStartMs) / 1000;
                // A block number behind the start, as when a new pass begins again at 0, counts as
                // no progress instead of wrapping to a huge value.
                const uint64_t blocks = record->doneBlocks > measureStartBlock ? record->doneBlocks - measureStartBlock : 0;
                // Samples under a second give 0 seconds and are skipped, which also avoids a
                // division by zero. Each block counts as 2 KB: 6750 blocks in 10 seconds give
                // 1350.
                if (seconds && blocks)
                    burnLog("Current Speed: " + std::to_string(2 * blocks / seconds) + " kbps");
                // The next event starts a new sample, so a speed appears at most on every second
                // detailed event.
                measuring = false;
            } else {
                measuring = true;
                measureStartMs = now;
                measureStartBlock = record->doneBlocks;
            }
            // Tested after the status block is written, so the log still shows where the erase
            // stood when it was cancelled.
            if (cancelAsked(percent))
                return AS_UserCancelled;
        }
        burnLog("Progress: " + std::to_string(percent) + "% complete");
    } else if (event == AS_EventInsertMedia) {
        // Unlike the general callback, this one reads no answer: it logs the prompt and returns
        // AS_Ok.
        burnLog("Prompt For Media In Device");
    }
    return AS_Ok;
}

// Finds out whether the disc can be erased. Both flags start as false and mean something only when
// AS_Ok comes back. The order matters: the tray is closed before the state is read, and the media
// properties are read only after the device has not reported itself as not ready.
int32_t ASMediaCheck(const AS_StorageDevice &device, bool &erasable, bool &destroyable)
{
    erasable = false;
    destroyable = false;
    uint32_t kind = 0, size = 0;
    // This kind of device counts as erasable at once, without a look at its tray, state or media.
    // A failed read just leads on to the normal check.
    if (AS_StorageDevice_GetDeviceProperty(&device, AS_DeviceKind, 4, &kind, &size, 0, nullptr, 0) == AS_Ok &&
        kind == 4) {
        erasable = true;
        return AS_Ok;
    }
    uint32_t tray = 0;
    int32_t result = AS_StorageDevice_GetDeviceProperty(&device, AS_DeviceTrayStatus, 4, &tray, &size, 0, nullptr, 0);
    if (result != AS_Ok)
        return ASPrintError(&device, result);
    // An unknown status leads to a close too, not only an open tray. The answer is ignored because
    // the state read next decides whether a disc is usable.
    if (tray != TrayStatusClosed)
        AS_StorageDevice_TrayControl(&device, AS_TrayCloseForce);
    int32_t state = 0;
    result = AS_StorageDevice_GetState(&device, &state);
    if (result != AS_Ok)
        return ASPrintError(&device, result);
    if (state == AS_StateNotReady) {
        burnLog("Please insert a media.");
        // Opened again so that the user can put a disc in.
        AS_StorageDevice_TrayControl(&device, AS_TrayOpen);
        return AS_NoMedia;
    }
    uint32_t features = 0, bits = 0;
    // Features that can't be read only mean "not destroyable"; the media state below is required,
    // and its failure ends the check.
    if (AS_StorageDevice_GetMediaProperty(&device, AS_MediaFeatures, 4, &features, &size, 0, nullptr, 0) != AS_Ok)
        features = 0;
    result = AS_StorageDevice_GetMediaProperty(&device, AS_MediaState, 4, &bits, &size, 0, nullptr, 0);
    if (result != AS_Ok)
        return result;
    // The two flags come from different properties: erasable from the media state, destroyable
    // from the media features. ASEraseDisc is content with either.
    erasable = (bits & AS_MediaErasable) != 0;
    destroyable = (features & 0x200) != 0;
    std::string line = "ASTest: Media States: ";
    if (bits & AS_MediaReadable)
        line += "Readable ";
    if (bits & AS_MediaWritable)
        line += "Writable ";
    if (bits & AS_MediaAppendable)
        line += "Appendable ";
    if (bits & AS_MediaRewrite)
        line += "Rewrite ";
    if (erasable)
        line += "Erasable ";
    if (destroyable)
        line += "Destroyable ";
    if (bits & AS_MediaWriteProtected)
        line += "Protected ";
    if (bits & AS_MediaBlank)
        line += "Blank ";
    burnLog(line);
    return AS_Ok;
}

// Erases the disc and blocks until the library is done. When the check passes but the disc is
// neither erasable nor destroyable, AS_Ok comes back with nothing erased, so a caller that must
// know has to look at the disc again.
int32_t ASEraseDisc(const AS_StorageDevice &device, AS_ProgressCallback callback, void *context)
{
    bool erasable = false, destroyable = false;
    const int32_t check = ASMediaCheck(device, erasable, destroyable);
    if (check != AS_Ok || (!erasable && !destroyable))
        return check;
    const std::u16string description = readDeviceText(device, AS_DeviceDescription, 512);
    {
        // The lock ends with this block, before the erase starts: eraseProgressCallback takes the
        // same mutex, which can't be locked twice by one thread.
        std::lock_guard lock(deviceCallbackMutex);
        descriptions.clear();
        if (!description.empty()) {
            burnLog(u"Device is: " + description);
            descriptions.push_back({device.words[0], description});
        }
        // Drops a sample left half done by an earlier erase, whose start time would spoil the
        // first speed.
        measuring = false;
    }
    AS_StorageDevice list[1] = {device};
    // Points into the local array, so both have to live until the erase call returns.
    const AS_DeviceList devices{1, list};
    const uint64_t start = ASTickMs();
    const int32_t result = AS_StorageDevice_EraseMedia(&device, 0, callback, context, &devices);
    ASPrintDuration(start, ASTickMs());
    std::lock_guard lock(deviceCallbackMutex);
    // Descriptions are valid for one erase only; a later one must not match its ids against old
    // texts.
    descriptions.clear();
    return result;
}

// Puts a newly opened device in place of the one held. A first word of 0 or of all ones means that
// there is nothing to close, and a close that fails is logged but doesn't stop the new open.
int32_t ASOpenDeviceByIndex(AS_StorageDevice &device, uint32_t index)
{
    if (device.words[0] != 0 && device.words[0] != ~0u) {
        const int32_t closed = AS_StorageDevice_Close(&device);
        if (closed != AS_Ok)
            burnLog("Failed to close old device with code: [" + std::to_string(closed) +
                    " ]. Continuing to open new device ...");
    }
    uint32_t count = 0;
    // The count serves the log only; whether index is valid is left to the open call.
    AS_GetStorageDeviceCount(AS_ClassAll, &count);
    burnLog("We found " + std::to_string(count) + " optical and/or tape drive(s)");
    const int32_t result = AS_OpenStorageDevice(index, &device, nullptr);
    if (result != AS_Ok)
        return result;
    return ASPrintError(&device, ASDumpDeviceProperties(device));
}

namespace {

// The lines after the state: bus, transfer size, protection, serial number, buffer and region.
void dumpDeviceFacts(const AS_StorageDevice &device)
{
    uint32_t size = 0;
    // Reads one property and logs a failure under its name; the answer tells the caller whether
    // value was filled. size is shared by all the reads, so it belongs to the latest one.
    auto get = [&](int32_t id, void *value, uint32_t bytes, const char *name) {
        const int32_t result = AS_StorageDevice_GetDeviceProperty(&device, id, bytes, value, &size, 0, nullptr, 0);
        if (result != AS_Ok)
            ASPrintGetFailure(&device, name, result);
        return result == AS_Ok;
    };
    uint8_t bus[136] = {};
    if (get(AS_DeviceBusInfo, bus, sizeof bus, "AS_StorageDevice::DevProp_BusInfo")) {
        ASBusInfo info{};
        // The bus type takes the first four bytes of the raw buffer and the address parts one byte
        // each after it. Copying avoids reading an integer through a byte pointer.
        std::memcpy(&info.busType, bus, 4);
        info.addressPresent = bus[4];
        info.adapter = bus[5];
        info.target = bus[6];
        info.lun = bus[7];
        burnLog("Device Bus Info is: " + ASBusInfoText(info));
    }
    uint32_t value = 0;
    if (get(AS_DeviceMaxTransfer, &value, 4, "AS_StorageDevice::DevProp_MaxTransferSize"))
        burnLog("Device max transfer size is: " + std::to_string(value));
    if (get(0x30004, &value, 4, "AS_StorageDevice::DevProp_ReadAuthenticationSupport"))
        burnLog("Device read authentication support is: " + ASAuthenticationTypesText(value));
    if (get(0x30006, &value, 4, "AS_StorageDevice::DevProp_CopyProtection")) {
        burnLog("Supports Copy Protection: " + std::to_string(value));
        ASPrintCopyProtection("Device", value);
    }
    char serial[256] = {};
    // The length comes from size, cut to the 255 bytes asked for: a reported size of 300 copies
    // 255 characters, while the text still says 300 bytes total.
    if (get(AS_DeviceSerialNumber, serial, sizeof serial - 1, "AS_StorageDevice::DevProp_SerialNumber"))
        burnLog("Device serial number is: " + std::string(serial, std::min<uint32_t>(size, sizeof serial - 1)) +
                " (" + std::to_string(size) + " bytes total)");
    if (get(AS_DeviceBufferSize, &value, 4, "AS_StorageDevice::DevProp_BufferSize"))
        burnLog("Device buffer size is: " + std::to_string(value) + " bytes");
    struct {
        uint32_t state;
        uint32_t code;
        uint32_t vendorResets;
        uint32_t userChanges;
    } region{};
    // Read without the helper, so that a device with no region data gets the short line below
    // instead of a named property failure.
    if (AS_StorageDevice_GetDeviceProperty(&device, 22, sizeof region, &region, &size, 0, nullptr, 0) == AS_Ok) {
        char code[8];
        // The mask keeps the code to two hex digits, which fit the small buffer: 1 is shown as 01.
        std::snprintf(code, sizeof code, "%02X", region.code & 0xff);
        burnLog("Region Info:");
        burnLog("                   State: " + std::to_string(region.state));
        burnLog(std::string("             Region Code: 0x") + code);
        burnLog(" Number of Vendor Resets: " + std::to_string(region.vendorResets));
        burnLog("  Number of User Changes: " + std::to_string(region.userChanges));
    } else {
        burnLog("Not able to get region info ");
    }
}

}  // namespace

// Writes what the device tells about itself to the log. Each property stands alone: one that can't
// be read doesn't stop the rest, and the result is AS_Ok even if all of them fail.
int32_t ASDumpDeviceProperties(const AS_StorageDevice &device)
{
    uint32_t size = 0;
    const std::u16string description = readDeviceText(device, AS_DeviceDescription, 1024);
    // The cut counts bytes of UTF-8, not characters.
    burnLog("Device description is: " + tvds::toUtf8(description).substr(0, 255));
    const std::u16string path = readDeviceText(device, AS_DeviceDrivePath, 512);
    burnLog(u"Device drive letter is: " + path);
    // Reads a 32-bit property and logs the label with the value put into words by text, which may
    // be a function or a lambda.
    auto dump32 = [&](int32_t id, const char *label, const char *name, auto text) {
        uint32_t value = 0;
        const int32_t result = AS_StorageDevice_GetDeviceProperty(&device, id, 4, &value, &size, 0, nullptr, 0);
        if (result != AS_Ok)
            ASPrintGetFailure(&device, name, result);
        else
            burnLog(label + text(value));
    };
    dump32(7, "Device type is: ", "AS_StorageDevice::DevProp_DevType", ASDeviceTypeText);
    dump32(AS_DeviceFeatures, "Device features:", "AS_StorageDevice::DevProp_Features", [](uint32_t v) {
        return std::string(v & 0x1 ? " Writer" : "") + (v & 0x40 ? " DAP" : "");
    });
    dump32(AS_DeviceKind, "Device kind is: ", "AS_StorageDevice::DevProp_DevKind", ASDeviceKindText);
    // This set of media kinds is 64 bits wide, so it can't go through dump32, which reads 4 bytes.
    uint64_t kinds = 0;
    const int32_t result = AS_StorageDevice_GetDeviceProperty(&device, AS_DeviceMediaKinds, 8, &kinds, &size, 0,
                                                              nullptr, 0);
    if (result != AS_Ok)
        ASPrintGetFailure(&device, "AS_StorageDevice::DevProp_MediaTypesCapable", result);
    else
        burnLog("Device media types capable are: " + ASMediaTypesText(kinds, &device));
    dump32(AS_DeviceTrayStatus, "Device tray status is: ", "AS_StorageDevice::DevProp_TrayStatus", ASTrayStatusText);
    int32_t state = 0;
    // A state that can't be read leaves its line out without a failure message.
    if (AS_StorageDevice_GetState(&device, &state) == AS_Ok)
        burnLog("Device state is: " + ASDeviceStateText(state));
    dumpDeviceFacts(device);
    return AS_Ok;
}
