/*
 * Turns the storage library's numeric results, enumerations and bit masks into words, and carries
 * log lines to wherever they are kept. The text functions are lookups in constant tables or
 * switches. Bit masks go mostly through ASBitNames, where the table order sets the word order,
 * while enumerations give an empty or fallback text for a value they don't list. The print
 * functions build on these texts and hand the line to burnLog, which picks the sink or the logging
 * category. The shared state is the sink pointer, the output mutex and the last progress step
 * printed, so these can be used from several threads.
 */
#include "burning/StorageText.h"

#include "burning/BurnerCodes.h"
#include "foundation/UnicodeConversion.h"

#include <QLoggingCategory>

#include <atomic>
#include <cstdio>
#include <iostream>
#include <mutex>

namespace {

// The default threshold is warning, so the debug lines burnLog writes here stay off until a
// logging rule enables them.
Q_LOGGING_CATEGORY(lcBurning, "tavo.burning", QtWarningMsg)

std::mutex logMutex;
// Atomic because a sink may be exchanged while other threads are logging.
std::atomic<BurnLogSink> logSink{nullptr};

// A run of consecutive codes counting downwards: first is the code nearest zero, and names[n]
// belongs to first - n.
struct CodeRange {
    int32_t first;
    std::initializer_list<const char *> names;
};

// The position of a name is its code, so a new name may only go at the end of its run; inserting
// one earlier would shift the texts after it. The runs must not overlap, because the first match
// wins.
const CodeRange kRanges[] = {
    {-97010, {"BufferOverflow", "Fatal", "NotFound", "NotImplemented", "NotInitialized", "NotSupported",
              "UnsupportedVersion", "InvalidAccess", "ReentrantCall", "DllFailedToLoad"}},
    {-97030, {"InvalidFile", "InvalidFolder", "InvalidIndex", "InvalidLanguageCode", "InvalidMediaType",
              "InvalidMetadata", "InvalidMetadataName", "InvalidOperation", "InvalidParameter", "InvalidProjectType",
              "InvalidStringType", "InvalidTime", "InvalidTimeUnit", "InvalidTrackType", "InvalidHandle",
              "InvalidSequence", "InvalidLayerBreak"}},
    {-97060, {"DeviceError", "DeviceNotReady", "DeviceSelected", "MediaFull", "NotEnoughStorage", "DeviceInUse",
              "DeviceInQuickUse"}},
    {-97070, {"TrackCountOverflow", "DeviceSenseError", "FullEraseNeeded", "DeviceAuthenticationError", "MediaError"}},
    {-97080, {"FileExists", "FileNotFound", "FolderExists", "FolderNotFound", "FileOpenFailed"}},
    {-97100, {"MetadataNotFound", "MetadataTypeMismatch"}},
    {-97120, {"UserCancelled", "StreamCallbackError"}},
    {-97140, {"DataMiscompare", "WriteError", "ReadError"}},
    {-97160, {"AudioDecoderError", "AudioEncoderError"}},
};

}  // namespace

void printBurnLogLine(const std::string &line)
{
    // Held over both the text and the line end, so a second thread can't write between them.
    std::lock_guard lock(logMutex);
    std::cout << line << std::endl;
}

// Swapping in one atomic step returns exactly the sink that was replaced, so a caller can put it
// back later.
BurnLogSink setBurnLogSink(BurnLogSink sink) { return logSink.exchange(sink); }

void burnLog(const std::string &line)
{
    // The pointer is loaded once, so the test and the call use the same sink even if another
    // thread swaps it in between. A call already under way can therefore still reach the old sink.
    if (const BurnLogSink sink = logSink.load())
        sink(line);
    else
        qCDebug(lcBurning).noquote() << QString::fromStdString(line);
}

void burnLog(const std::u16string &line) { burnLog(tvds::toUtf8(line)); }

// Searches the runs for the code and falls back to a text with the bare number. The device matters
// only for a sense error, where its sense bytes are added to the name.
std::string ASErrorText(int32_t code, const AS_StorageDevice *device)
{
    if (code == 0)
        return "None";
    for (const CodeRange &range : kRanges) {
        // Codes fall as the index rises: for -97032 the run starting at -97030 gives offset 2,
        // "InvalidIndex". A code above the run gives a negative offset, one below it an offset
        // past the last name, and both move on to the next run.
        const int32_t offset = range.first - code;
        if (offset >= 0 && offset < static_cast<int32_t>(range.names.size())) {
            std::string text = range.names.begin()[offset];
            // This is DeviceSenseError, whose name alone says little, so the device is asked for
            // details. Without a device an empty record is passed instead of a null pointer.
            if (code == -97071) {
                const AS_StorageDevice none{};
                uint8_t sense[21] = {};
                if (AS_StorageDevice_GetError(device ? device : &none, sense, sizeof sense) != AS_Ok) {
                    text += " (could not retrieve sense error)";
                } else if (sense[0] != 0) {
                    char extra[80];
                    // Shows three sense bytes as two-digit hex: 3, 17 and 0 become " (03/11/00)".
                    // When the first byte is zero this is skipped and the name stands alone.
                    std::snprintf(extra, sizeof extra, " (%02x/%02x/%02x)", sense[2], sense[3], sense[4]);
                    text += extra;
                }
            }
            return text;
        }
    }
    char text[64];
    std::snprintf(text, sizeof text, "Missing error text in app: [%d]", code);
    return text;
}

// Hands the code back unchanged, so a caller can log and return in one statement. Zero logs
// nothing.
int32_t ASPrintError(const AS_StorageDevice *device, int32_t code)
{
    if (code != 0)
        burnLog("Error: " + ASErrorText(code, device));
    return code;
}

int32_t ASPrintError(int32_t code) { return ASPrintError(nullptr, code); }

// Unlike ASPrintError this doesn't test the code: 0 would be logged as a failure with the text
// "None", so call it only after a failure.
int32_t ASPrintGetFailure(const AS_StorageDevice *device, const std::string &what, int32_t code)
{
    burnLog("Failed to get " + what + ": " + ASErrorText(code, device));
    return code;
}

std::string ASOperationName(int32_t operation)
{
    // The operation number is the index, so the order is fixed and the bound of 7 below must
    // follow the length of the table.
    static const char *const names[] = {"Progress", "Format", "Mount", "Plan", "Write", "Close", "Verify"};
    return operation >= 0 && operation < 7 ? names[operation] : "Undefined";
}

std::string ASDeviceOperationName(int32_t operation)
{
    switch (operation) {
    case 3: return "Writing";
    case 4: return "Reading";
    case 5: return "Comparing";
    case 6: return "Formatting";
    case 7: return "Erasing";
    case 8: return "Initializing";
    case 9: return "Finalizing";
    case 10: return "Aborting";
    case 11: return "Writing Filemark";
    case 12: return "Seeking";
    case 0x10000: return "Idle";
    // An unlisted operation stays recognisable by its number, for example "[2]".
    default: return "[" + std::to_string(operation) + "]";
    }
}

// Chooses the text function that fits the property, since the same value means different things: 1
// is "File " as a type bit under property 7, and "File" as a device kind.
std::string ASDevicePropertyText(int32_t property, uint32_t value)
{
    switch (property) {
    case 7: return ASDeviceTypeText(value);
    case AS_DeviceTrayStatus: return ASTrayStatusText(value);
    case AS_DeviceKind: return ASDeviceKindText(value);
    default: return "Property not found";
    }
}

std::string ASDeviceTypeText(uint32_t bits)
{
    // Words come out in this order, not by bit value: 0x3 gives "Optical File ".
    static const std::pair<uint32_t, const char *> names[] = {{0x2, "Optical "}, {0x4, "Tape "}, {0x1, "File "}};
    return ASBitNames(bits, names);
}

std::string ASDeviceKindText(uint32_t kind)
{
    switch (kind) {
    case 0: return "Device";
    case 1: return "File";
    case 4: return "Folder";
    default: return {};
    }
}

std::string ASDeviceStateText(int32_t state)
{
    switch (state) {
    case AS_StateReady: return "Ready";
    case AS_StateNotReady: return "Not Ready";
    case AS_StateBecomingReady: return "Becoming Ready";
    default: return {};
    }
}

std::string ASTrayStatusText(uint32_t status)
{
    switch (status) {
    case TrayStatusUnknown: return "TrayStatus_Unknown";
    case TrayStatusOpen: return "TrayOpened";
    case TrayStatusClosed: return "TrayClosed";
    default: return {};
    }
}

// Walks its own table instead of using ASBitNames, because the mask has bits above the 32nd and
// some kinds need a layer query.
std::string ASMediaTypesText(uint64_t kinds, const AS_StorageDevice *device)
{
    // layered marks the kinds for which the device is asked for a layer count; the others are
    // printed by name only.
    struct Kind {
        uint64_t bit;
        const char *name;
        bool layered;
    };
    static const Kind names[] = {
        {0x1, "CD-ROM", false},       {0x2, "CD-R", false},          {0x4, "CD-RW", false},
        {0x8, "DD CD-ROM", false},    {0x10, "DD CD-R", false},      {0x20, "DD CD-RW", false},
        {0x40, "DVD-ROM", false},     {0x80, "DVD-R", false},        {0x80000, "BD-ROM", false},
        {0x80000000, "Sequential Tape", false}, {0x200, "DVD+R", false}, {0x800, "DVD-RAM", false},
        {0x10000, "HD DVD-ROM", false}, {0x100, "DVD-RW", true},     {0x400, "DVD+RW", true},
        {0x1000, "DVD+R9", true},     {0x2000, "DVD-R9", true},      {0x4000, "BD-R", true},
        {0x8000, "BD-RE", true},      {0x20000, "HDDVD-R", true},    {0x40000, "HDDVD-RW", true},
        {0x100000000ull, "QFlix", true}, {0x200000000ull, "QFlixPro", true},
    };
    std::string text;
    for (const Kind &kind : names) {
        if (!(kinds & kind.bit))
            continue;
        uint32_t layers = 1, size = 0;
        // The media bit is passed as the key, so the count is for this kind alone. With no device,
        // a failed query or a single layer, the plain name is used.
        if (kind.layered && device &&
            AS_StorageDevice_GetDeviceProperty(device, AS_DeviceLayers, sizeof layers, &layers, &size, 0, &kind.bit,
                                               sizeof kind.bit) == AS_Ok &&
            layers != 1) {
            char count[16];
            std::snprintf(count, sizeof count, "(%dL) ", static_cast<int>(layers));
            // The count follows the name without a space: bit 0x2000 with two layers gives
            // "DVD-R9(2L) ". The cut at ten characters bounds the suffix if the device reports an
            // absurd count.
            text += kind.name + std::string(count).substr(0, 10);
        } else {
            text += kind.name + std::string(" ");
        }
    }
    return text;
}

// Each bit is tested independently, so one value can log several lines, or none.
void ASPrintCopyProtection(const char *subject, uint32_t bits)
{
    const std::string who = subject;
    if (bits & 0x20000)
        burnLog(who + " supports CPRM write");
    if (bits & 0x40000)
        burnLog(who + " supports AACS write");
    if (bits & 0x1)
        burnLog(who + " supports QFlixPro write");
    if (bits & 0x8)
        burnLog(who + " supports QFlix consumer write");
    // Three bits share one line, listed by size and not by bit: 0x50 gives "2048 2054 ".
    if (bits & 0x70)
        burnLog(who + " supports DU1 sizes of: " + (bits & 0x40 ? "2048 " : "") + (bits & 0x10 ? "2054 " : "") +
                (bits & 0x20 ? "2064" : ""));
}

std::string ASAuthenticationTypesText(uint32_t bits)
{
    // Zero has its own text, ending in the same separator as the names, so that whatever is
    // appended next lines up.
    if (bits == 0)
        return "None / ";
    static const std::pair<uint32_t, const char *> names[] = {{0x1, "CSS/CPPM / "}, {0x2, "CPRM / "}, {0x4, "AACS / "}};
    return ASBitNames(bits, names);
}

std::string ASBusInfoText(const ASBusInfo &info)
{
    std::string text;
    switch (info.busType) {
    case 25: text = "ATAPI"; break;
    case 26: text = "SCSI"; break;
    case 28: text = "USB"; break;
    case 31: text = "USB2"; break;
    case 32: text = "1394"; break;
    case 0: text = "Unknown"; break;
    default: break;
    }
    // The address is added even when the bus type is unlisted and the text is still empty. Type 28
    // at adapter 1, target 0, lun 2 gives "USB - Adapter/Target/Lun:1/0/2".
    if (info.addressPresent)
        text += " - Adapter/Target/Lun:" + std::to_string(info.adapter) + "/" + std::to_string(info.target) + "/" +
                std::to_string(info.lun);
    return text;
}

std::string ASMediaStateText(uint32_t bits)
{
    // The order is that of the words, not of the bits: 0x1400 gives "Blank WriteProtected ".
    static const std::pair<uint32_t, const char *> names[] = {
        {0x1, "Readable "},  {0x2, "Writable "}, {0x8, "Appendable "},       {0x20, "Rewrite "},
        {0x80, "Erasable "}, {0x1000, "Blank "}, {0x400, "WriteProtected "},
    };
    return ASBitNames(bits, names);
}

std::string ASFileSystemText(uint32_t bits)
{
    if (bits == 0)
        return "None";
    // These names carry a leading space instead of a trailing one: 0x420 gives " Joliet UDF 1.02".
    // A mask with only unlisted bits gives an empty text, not "None".
    static const std::pair<uint32_t, const char *> names[] = {
        {0x2, " ISO Level 1"},  {0x4, " ISO Level 2"},  {0x8, " ISO Level 2 Long"}, {0x10, " ISO Versionless"},
        {0x20, " Joliet"},      {0x400, " UDF 1.02"},   {0x800, " UDF 1.5"},        {0x1000, " UDF 2.0"},
        {0x8000, " UDF 2.01"},  {0x2000, " UDF 2.5"},   {0x4000, " UDF 2.6"},       {0x200000, " Audio"},
        {0x2000000, " TDF"},    {0x4000000, " VRT"},    {0x8000000, " RSAT"},
    };
    return ASBitNames(bits, names);
}

std::string ASVolumeTypeText(uint32_t type)
{
    // Indexed by the type number. Type 16 has no name; its null entry keeps 17 and 18 in place and
    // leads to the error text.
    static const char *const names[] = {"Unknown", "Data", "AudioCD", "VCD",   "SVCD",  "DVD",  "DVDPlusVR",
                                        "DVDDashVR", "VRT", "BDAV",   "BDMV",  "HDDVD", "DDP20", "DDP21",
                                        "DDP30", "CMF",     nullptr,  "AVCHD", "AVCREC"};
    if (type < sizeof names / sizeof names[0] && names[type])
        return names[type];
    return "Error: Unrecognized volume type identifier";
}

std::string ASVolumeStateText(uint32_t bits)
{
    static const std::pair<uint32_t, const char *> names[] = {{0x1, "Mounted "}, {0x2, "Dirty "}, {0x4, "Appendable "}};
    return ASBitNames(bits, names);
}

void ASPrintProgress(uint64_t done, uint64_t total)
{
    // One value for the whole process, so copies running at the same time share it.
    static std::atomic<uint64_t> lastPrinted{0};
    // Short copies aren't worth a line, and a total of zero never reaches the division.
    if (total <= 65536)
        return;
    const uint64_t percent = done * 100 / total;
    // Only exact multiples of ten count: 300000 of 1000000 prints 30%, further calls within 30%
    // print nothing, and a jump from 29 to 31 skips that step. The exchange lets one thread alone
    // print a step.
    if (percent % 10 == 0 && lastPrinted.exchange(percent) != percent)
        burnLog("Progress = " + std::to_string(percent) + "%");
}
