#pragma once
// Words for the storage library's result codes and property values, and the diagnostic log of
// the disc-burning side (one line per report).

#include "platform/storage/AS_Storage.h"

#include <cstdint>
#include <string>
#include <utility>

// One line of the log. It goes to the sink when one is set, else to the "tavo.burning" category,
// which the wizard's trace log keeps; the console sets printBurnLogLine.
void burnLog(const std::string &line);
void burnLog(const std::u16string &line);

using BurnLogSink = void (*)(const std::string &line);
// Null gives the category back; returns the sink it replaces.
BurnLogSink setBurnLogSink(BurnLogSink sink);
// One line on the standard output, flushed; lines of different threads never mix.
void printBurnLogLine(const std::string &line);

std::string ASErrorText(int32_t code, const AS_StorageDevice *device = nullptr);
int32_t ASPrintError(const AS_StorageDevice *device, int32_t code);
int32_t ASPrintError(int32_t code);
int32_t ASPrintGetFailure(const AS_StorageDevice *device, const std::string &what, int32_t code);
std::string ASOperationName(int32_t operation);
std::string ASDeviceOperationName(int32_t operation);
std::string ASDevicePropertyText(int32_t property, uint32_t value);
std::string ASDeviceTypeText(uint32_t bits);
std::string ASDeviceKindText(uint32_t kind);
std::string ASDeviceStateText(int32_t state);
std::string ASTrayStatusText(uint32_t status);
// With a device, a layered kind the device writes on more than one layer shows its count ("(2L) ").
std::string ASMediaTypesText(uint64_t kinds, const AS_StorageDevice *device = nullptr);
std::string ASAuthenticationTypesText(uint32_t bits);
// The write support lines of a copy-protection value, each starting with subject ("Media" ...).
void ASPrintCopyProtection(const char *subject, uint32_t bits);

// Bus information as device property 17 delivers it.
struct ASBusInfo {
    int32_t busType;
    uint8_t addressPresent;
    uint8_t adapter;
    uint8_t target;
    uint8_t lun;
};
std::string ASBusInfoText(const ASBusInfo &info);
std::string ASMediaStateText(uint32_t bits);
// The names of the bits that are set, in the table's order.
template <size_t N> std::string ASBitNames(uint32_t bits, const std::pair<uint32_t, const char *> (&names)[N])
{
    std::string text;
    for (const auto &[bit, name] : names)
        if (bits & bit)
            text += name;
    return text;
}
std::string ASFileSystemText(uint32_t bits);
std::string ASVolumeTypeText(uint32_t type);
std::string ASVolumeStateText(uint32_t bits);
// Prints "Progress = N%" at each new step of ten of a long copy (totals above 64 KiB).
void ASPrintProgress(uint64_t done, uint64_t total);
