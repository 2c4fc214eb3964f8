/*
 * Looks up devices, compares text descriptors and watches the eject button for the console's
 * commands. Text is first cut at its terminator or stated length, then converted with the tvds
 * functions when the wanted width differs from the stored one. The comparison uses these
 * conversions only for descriptors of different types.
 */
#include "burning/console/StorageConsoleRoutines.h"

#include "burning/StorageText.h"
#include "foundation/UnicodeConversion.h"

#include <chrono>
#include <cstring>
#include <thread>

namespace {

size_t unitSize(int32_t type) { return type == AS_StringUtf16 ? 2 : 1; }

// The characters before the terminator, within the stated length.
std::string narrowOf(const AS_String &text)
{
    // Sizes are signed in use: a negative one cast to size_t would become a huge limit for
    // strnlen.
    if (!text.data || text.size <= 0)
        return {};
    const auto *chars = static_cast<const char *>(text.data);
    return std::string(chars, strnlen(chars, static_cast<size_t>(text.size)));
}

std::u16string wideOf(const AS_String &text)
{
    if (!text.data || text.size <= 0)
        return {};
    const auto *units = static_cast<const char16_t *>(text.data);
    size_t n = 0;
    while (n < static_cast<size_t>(text.size) && units[n] != 0)
        ++n;
    return std::u16string(units, n);
}

}  // namespace

AS_StorageDevice ASFindDeviceById(const AS_DeviceList *devices, uint32_t id)
{
    // An empty handle also starts with 0, so searching for 0 could return an unused entry as if it
    // were a hit.
    if (id == 0 || id == UINT32_MAX || !devices || !devices->devices)
        return {};
    for (uint32_t i = 0; i < devices->count; ++i)
        if (devices->devices[i].words[0] == id)
            return devices->devices[i];
    return {};
}

std::string ASDescriptorToNarrow(const AS_String &text)
{
    return text.type == AS_StringUtf16 ? tvds::toUtf8(wideOf(text)) : narrowOf(text);
}

std::u16string ASDescriptorToWide(const AS_String &text)
{
    return text.type == AS_StringUtf16 ? wideOf(text) : tvds::toWide(narrowOf(text));
}

bool ASCompareStrings(const AS_String &a, const AS_String &b)
{
    if (a.type == b.type) {
        // The size counts characters, so 5 UTF-16 units compare 10 bytes. Everything within the
        // size counts, even what follows a terminator, whereas the mixed comparison below stops at
        // the terminator. Two sizes of 0 are equal whatever the data pointers are.
        const bool same = a.size == b.size && (a.size <= 0 || (a.data && b.data && std::memcmp(a.data, b.data,
                                                                   size_t(a.size) * unitSize(a.type)) == 0));
        if (!same)
            burnLog("Failed compare of matched types");
        return same;
    }
    if (ASDescriptorToNarrow(a) == ASDescriptorToNarrow(b))
        return true;
    burnLog("Failed to compare mismatched as UTF8 - trying Wide");
    if (ASDescriptorToWide(a) == ASDescriptorToWide(b))
        return true;
    burnLog("Failed to compare mismatched types");
    return false;
}

int32_t ASEjectButtonTest(const AS_StorageDevice &device)
{
    // From here on the tray is locked, so later failures must run on to the unlock at the end
    // instead of returning early.
    int32_t result = AS_StorageDevice_TrayControl(&device, AS_TrayLock);
    if (result != AS_Ok) {
        burnLog("Could not lock tray");
        return result;
    }
    uint32_t presses = 0, size = 0;
    auto read = [&](uint32_t &value) {
        return AS_StorageDevice_GetDeviceProperty(&device, AS_DeviceEjectPresses, sizeof value, &value, &size, 0,
                                                  nullptr, 0);
    };
    result = read(presses);
    if (result == AS_Ok) {
        burnLog("Locked tray, waiting 30 seconds for eject button presses...");
        for (int i = 0; i < 300 && result == AS_Ok; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            uint32_t now = presses;
            result = read(now);
            // The device's count is compared with the previous reading: going from 3 to 5 within
            // one 100 ms step logs a single line. A count that falls just becomes the new base.
            if (result == AS_Ok && now > presses)
                burnLog("Detected button press");
            presses = now;
        }
        burnLog("Done with eject button test, unlocking tray");
    }
    if (result != AS_Ok)
        burnLog("Could not get eject button property");
    if (AS_StorageDevice_TrayControl(&device, AS_TrayUnlock) != AS_Ok)
        burnLog("Could not unlock tray");
    // A failed unlock is only logged; the code returned is that of the last property read.
    return result;
}
