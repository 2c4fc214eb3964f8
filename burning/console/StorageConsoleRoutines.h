#pragma once
// Small routines of the console: finding a device of a list by its id, comparing and converting
// the storage library's text descriptors (narrow text is UTF-8 here), and the eject button test.

#include "platform/storage/AS_Storage.h"

#include <cstdint>
#include <string>

// The handle of the list whose first word is id; all zeros for none, an id of 0 or all bits set.
AS_StorageDevice ASFindDeviceById(const AS_DeviceList *devices, uint32_t id);

// Same kinds compare byte for byte over their stated lengths; mixed kinds as UTF-8, then UTF-16.
bool ASCompareStrings(const AS_String &a, const AS_String &b);

std::string ASDescriptorToNarrow(const AS_String &text);
std::u16string ASDescriptorToWide(const AS_String &text);

// Locks the tray and counts the presses of its eject button for 30 seconds.
int32_t ASEjectButtonTest(const AS_StorageDevice &device);
