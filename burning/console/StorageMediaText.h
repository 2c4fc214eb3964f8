#pragma once
// Words for the storage library's media, track and volume values that only the property dumps
// and the console use, and the printer of a storage date.

#include "platform/storage/AS_Storage.h"

#include <cstdint>
#include <string>

std::string ASMediaFeaturesText(uint32_t bits);
std::string ASTrackStateText(uint32_t bits);
std::string ASBookTypeText(uint32_t type);
std::string ASDataModeText(uint32_t mode);
std::string ASRecordModeText(uint32_t mode);
std::string ASFileFormatText(uint32_t format);
std::string ASProtectionTypeText(uint32_t type);
// " MM/DD/YYYY on HH:MM:SS Z", month first.
std::string ASDateText(const AS_Date &date);
// One line: label and the date.
void ASPrintDate(const AS_Date &date, const std::string &label = {});
