/*
 * Turns numeric media, track and file properties into the words the console shows, and dates into
 * a line for the log. The functions keep no state, and the lookups for single values answer
 * unknown numbers with a fallback text instead of failing.
 */
#include "burning/console/StorageMediaText.h"

#include "burning/StorageText.h"

#include <cstdio>
#include <utility>

// Only bit 0x200 is looked at; other bits still give "None".
std::string ASMediaFeaturesText(uint32_t bits) { return bits & 0x200 ? "Destroyable, " : "None"; }

std::string ASTrackStateText(uint32_t bits)
{
    static const std::pair<uint32_t, const char *> names[] = {
        {0x2, "Writable "},  {0x8, "Appendable "}, {0x20, "Rewrite "},  {0x80, "Erasable "},     {0x1000, "Blank "},
        {0x4, "Invisible "}, {0x10, "Open "},      {0x40, "AutoJump "}, {0x100, "Formattable "}, {0x800, "Expandable "},
    };
    return ASBitNames(bits, names);
}

std::string ASBookTypeText(uint32_t type)
{
    switch (type) {
    case 0: return "DVD-ROM";
    case 1: return "DVD-RAM";
    case 2: return "DVD-R";
    case 3: return "DVD-RW";
    case 9: return "DVD+RW";
    case 10: return "DVD+R";
    case 14: return "DVD+R9";
    default: return "Book Type is invalid";
    }
}

std::string ASDataModeText(uint32_t mode)
{
    // Numbers from 3 up all read as "Blank".
    switch (mode) {
    case 0: return "Audio";
    case 1: return "Data";
    case 2: return "Data Mode2";
    default: return "Blank";
    }
}

std::string ASRecordModeText(uint32_t mode)
{
    static const char *const names[] = {
        "TAO",      "SAO",          "Fixed Packet", "Variable packet",  "Incremental",           "Restricted Overwrite",
        "Standard", "SAO Finalize", "LayerJump",    "Pseudo Overwrite", "Incremental Borderless"};
    // Modes count from 1 and the table from 0: 1 gives "TAO", 11 gives "Incremental Borderless",
    // while 0 and 12 give "None".
    return mode >= 1 && mode <= 11 ? names[mode - 1] : "None";
}

std::string ASFileFormatText(uint32_t format)
{
    static const char *const names[] = {"Raw", "Optical Detect", "Raw2048", "Raw2336", "Raw2352", "GI"};
    return format >= 1 && format <= 6 ? names[format - 1] : "Unknown format type";
}

std::string ASProtectionTypeText(uint32_t type)
{
    static const char *const names[] = {"Unprotected", "CSS", "AACS", "CPRM"};
    // Here 0 is a valid type, so the number is the index itself; a new name needs the limit raised
    // too.
    return type <= 3 ? names[type] : "Error: Unrecognized protection type identifier";
}


std::string ASDateText(const AS_Date &date)
{
    // Even with five digits in each field and a zone of -32768 the text takes 46 characters, so it
    // fits. The leading space separates it from the label in ASPrintDate.
    char text[64];
    std::snprintf(text, sizeof text, " %02hu/%02hu/%hu on %02hu:%02hu:%02hu %hd",
                  static_cast<unsigned short>(date.month), static_cast<unsigned short>(date.day),
                  static_cast<unsigned short>(date.year), static_cast<unsigned short>(date.hour),
                  static_cast<unsigned short>(date.minute), static_cast<unsigned short>(date.second),
                  static_cast<short>(date.zone));
    return text;
}

void ASPrintDate(const AS_Date &date, const std::string &label) { burnLog(label + ASDateText(date)); }
