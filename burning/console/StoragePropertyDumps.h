#pragma once
// Diagnostic dumps of what the storage library reports about a disc, its tracks, a volume, an
// entry or file on it and a disc's format: one labelled line per property on the log; a
// property that can't be read prints its failure line and the dump goes on unless said.

#include "platform/storage/AS_Storage.h"

#include <cstdint>
#include <string>
#include <vector>

struct ASMediaKindRow {
    const char *name;
    uint64_t kind;
};
// The 20 media kinds that the dumps name and the console's menu offers.
const std::vector<ASMediaKindRow> &ASMediaKinds();
std::string ASMediaKindName(uint64_t kind);
std::string ASMediaPropertyText(uint64_t value, int32_t property);

int32_t ASDumpMediaWhenReady(const AS_StorageDevice &device);
int32_t ASDumpMedia(const AS_StorageDevice &device);
int32_t ASDumpTracks(const AS_StorageDevice &device, bool notCd);
int32_t ASDumpVolumeProperty(AS_Volume *volume, int32_t id);
int32_t ASDumpVolume(AS_Volume *volume);
// Paths on the volume are UTF-8, "/"-separated.
int32_t ASDumpEntry(AS_Volume *volume, const std::string &path);
int32_t ASDumpFile(AS_Volume *volume, const std::string &path, bool readBack);
int32_t ASDumpFormatProperty(AS_Format format, int32_t id);
// The disc maker's text (media property 22): carriage returns become blanks, at most 257 characters.
int32_t ASGetMediaVendor(const AS_StorageDevice &device, std::u16string &vendor, uint32_t &returnedBytes);
int32_t ASPrintMediaFreeBytes(const AS_StorageDevice &device, uint64_t &bytes);

// A UTF-16 descriptor of a UTF-8 path, owning its text.
struct ASWidePath {
    explicit ASWidePath(const std::string &utf8);
    ASWidePath(const ASWidePath &) = delete;
    ASWidePath &operator=(const ASWidePath &) = delete;
    std::u16string text;
    AS_String descriptor;
};
