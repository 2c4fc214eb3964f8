/*
 * Queries the storage library property by property and turns the answers into log lines. Small
 * helpers do the reading: one for plain values, one that prints or reports a 4-byte value, and
 * others for rate lists, CD-Text and text of unknown length. The media, track and volume dumps are
 * built on these helpers and on direct library calls. The entry and file dumps share one routine
 * and differ in the reader callback they pass to it, which asks either by path or through an
 * opened file. Nothing is cached between calls, so each dump shows what the library reports at
 * that moment.
 */
#include "burning/console/StoragePropertyDumps.h"

#include "burning/console/StorageHDFiles.h"
#include "burning/console/StorageMediaText.h"
#include "burning/StorageText.h"
#include "foundation/UnicodeConversion.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <tuple>

namespace {

// Prefixes for failure lines. A property's short name is appended, so kMedia + "Kind" reads
// AS_StorageDevice::MedProp_Kind.
const std::string kMedia = "AS_StorageDevice::MedProp_";
const std::string kTrack = "AS_StorageDevice::TrackProp_";
const std::string kVolume = "AS_Volume::Prop_";

// The byte count told to the library is sizeof(T), so the type of the caller's variable has to
// match the property's width: uint64_t for the media kind, uint8_t for the region mask, uint32_t
// for most others. The returned size is dropped, and nothing is printed on failure; that is left
// to the caller.
template <typename T> int32_t media(const AS_StorageDevice &device, int32_t id, T &value, int32_t index = 0)
{
    uint32_t size = 0;
    return AS_StorageDevice_GetMediaProperty(&device, id, sizeof(T), &value, &size, index, nullptr, 0);
}

// A media property of 4 bytes printed with its label, or its failure line.
bool media32(const AS_StorageDevice &device, int32_t id, const std::string &name, const std::string &label,
             uint32_t &value, const std::function<std::string(uint32_t)> &text = {})
{
    // Callers reuse one variable for many properties, so it is cleared first and an earlier answer
    // can't show up under this label.
    value = 0;
    const int32_t result = media(device, id, value);
    if (result != AS_Ok) {
        ASPrintGetFailure(&device, kMedia + name, result);
        return false;
    }
    // With no text function given, the value is printed in decimal.
    burnLog(label + (text ? text(value) : std::to_string(value)));
    return true;
}

// Prints one line per rate. The array starts zeroed and a zero ends the list, so a library answer
// of two rates gives two lines; with all 128 entries filled, the loop ends at the array's end
// instead.
void rateList(const AS_StorageDevice &device, int32_t id, const std::string &name, const std::string &label)
{
    uint32_t rates[128] = {};
    uint32_t size = 0;
    const int32_t result = AS_StorageDevice_GetMediaProperty(&device, id, sizeof rates, rates, &size, 0, nullptr, 0);
    if (result != AS_Ok) {
        ASPrintGetFailure(&device, kMedia + name, result);
        return;
    }
    for (uint32_t rate : rates) {
        if (rate == 0)
            break;
        burnLog(label + std::to_string(rate));
    }
}

// Stops at the first NUL or at the capacity, whichever comes first, so a buffer that was filled
// completely without a terminator is not read past its end.
std::u16string wideText(const char16_t *text, size_t capacity)
{
    return std::u16string(text, std::find(text, text + capacity, u'\0'));
}

// The eight CD-Text texts of one language, as media or as track properties.
void cdTexts(const std::function<int32_t(int32_t id, char16_t *text, uint32_t bytes)> &read,
             const AS_StorageDevice &device, const std::pair<int32_t, const char *> (&ids)[8],
             const char *const (&labels)[8], const std::string &namePrefix)
{
    // ids and labels are matched by position, so both tables must keep the same order. One failing
    // text prints its failure line and the remaining ones are still read. The buffer is given as
    // 512 bytes, which is 256 UTF-16 units, the same capacity that wideText gets.
    for (size_t i = 0; i < 8; ++i) {
        char16_t text[256] = {};
        const int32_t result = read(ids[i].first, text, sizeof text);
        if (result != AS_Ok)
            ASPrintGetFailure(&device, namePrefix + ids[i].second, result);
        else
            burnLog(tvds::toWide(std::string(labels[i])) + wideText(text, 256));
    }
}

// Compares whole values, so a kind with more than one bit set does not count as CD here.
bool isCd(uint64_t kind) { return kind == AS_KindCdRom || kind == AS_KindCdR || kind == AS_KindCdRw; }

// A text property read into a buffer that grows to what the library says it needs.
int32_t readText(const std::function<int32_t(uint32_t bytes, void *buffer, uint32_t *size)> &read, uint32_t first,
                 std::vector<char> &out)
{
    // Makes at most two calls. If the first reports an overflow and a needed size above the first
    // one, say 1500 bytes against 1024, the buffer is regrown to 1500 and read again; the result
    // of that second call is final, even if it is another overflow.
    out.assign(first, 0);
    uint32_t size = 0;
    int32_t result = read(first, out.data(), &size);
    if (result == AS_BufferOverflow && size > first) {
        out.assign(size, 0);
        result = read(size, out.data(), &size);
    }
    // Two zero bytes are added, not one, because callers view the buffer either as char or as
    // char16_t text. They are added on failure too, so the buffer can be scanned as a string
    // whatever the result.
    out.push_back(0);
    out.push_back(0);
    return result;
}

// The value is widened to unsigned short to match the %hX format; 10 gives 0x0A.
std::string hexByte(uint8_t value)
{
    char text[8];
    std::snprintf(text, sizeof text, "0x%02hX", static_cast<unsigned short>(value));
    return text;
}

// What the entry and file dumps read: by path on the volume or from the opened file.
using PropertyReader = std::function<int32_t(int32_t id, uint32_t bytes, void *buffer, uint32_t *size)>;

// Gathers the values first and prints the block at the end. The name, size, dates, start block and
// hidden flag are required: the first that fails prints its failure line and returns its code,
// with no block at all. The permission mask, copy generation bytes, seamless breaks and symbolic
// link are optional: a failure there prints a line, leaves that item out and the result is still
// AS_Ok.
int32_t dumpEntryProperties(AS_Volume *volume, const PropertyReader &read, const std::string &prefix)
{
    auto fail = [&](const char *name, int32_t result) { return ASPrintGetFailure(nullptr, prefix + name, result); };
    std::vector<char> nameBuffer;
    // Property 1 is the name. It is read through readText because its length isn't known
    // beforehand, and the two zero bytes added there end the UTF-16 string built below.
    int32_t result = readText(
        [&](uint32_t bytes, void *buffer, uint32_t *size) { return read(1, bytes, buffer, size); }, 1024, nameBuffer);
    if (result != AS_Ok)
        return fail("Name", result);
    const std::u16string name(reinterpret_cast<const char16_t *>(nameBuffer.data()));
    uint64_t size = 0;
    AS_Date created{}, modified{};
    uint32_t block = 0, hidden = 0, got = 0;
    if ((result = read(AS_EntrySize, sizeof size, &size, &got)) != AS_Ok)
        return fail("Size", result);
    if ((result = read(AS_EntryCreated, sizeof created, &created, &got)) != AS_Ok)
        return fail("DateCreated", result);
    if ((result = read(AS_EntryModified, sizeof modified, &modified, &got)) != AS_Ok)
        return fail("DateModified", result);
    if ((result = read(AS_EntryStartBlock, sizeof block, &block, &got)) != AS_Ok)
        return fail("StartingBlock", result);
    if ((result = read(AS_EntryHidden, sizeof hidden, &hidden, &got)) != AS_Ok)
        return fail("Hidden", result);

    // Permissions are asked for only when the volume's file system value equals one of the listed
    // values. The match is exact: 0x402 is listed and passes, while 0xC00, which combines 0x400
    // and 0x800, does not.
    bool hasMask = false;
    uint32_t mask = 0, fileSystems = 0, type = 0;
    if ((result = AS_Volume_GetProperty(*volume, AS_VolumeFileSystems, 4, &fileSystems, &got)) != AS_Ok)
        ASPrintGetFailure(nullptr, kVolume + "FS_Type", result);
    static const uint32_t udf[] = {0x400, 0x402, 0x800, 0x1000, 0x2000, 0x4000, 0x8000};
    // The result is tested again because a failed file system query has only been logged, and
    // fileSystems then holds nothing to decide on.
    if (result == AS_Ok && std::find(std::begin(udf), std::end(udf), fileSystems) != std::end(udf)) {
        if ((result = read(AS_EntryPermissions, sizeof mask, &mask, &got)) != AS_Ok)
            fail("UDFPermissions", result);
        else
            hasMask = true;
    }
    bool hasCgms = false;
    uint8_t cgms[6] = {};
    // Volume types 5 to 7 lead to two more reads, which are independent of each other: the breaks
    // are read even if the copy generation bytes failed.
    if ((result = AS_Volume_GetProperty(*volume, AS_VolumeType, 4, &type, &got)) != AS_Ok)
        ASPrintGetFailure(nullptr, kVolume + "Format_Type", result);
    else if (type >= 5 && type <= 7) {
        if ((result = read(AS_EntryCopyGeneration, sizeof cgms, cgms, &got)) != AS_Ok)
            fail("CGMS", result);
        else
            hasCgms = true;
        uint32_t breaks[99] = {};
        if ((result = read(AS_EntrySeamlessBreaks, sizeof breaks, breaks, &got)) != AS_Ok) {
            fail("SeamlessBreaks", result);
        } else {
            // The count comes from the bytes returned, 4 per offset, so 12 bytes mean 3 breaks. It
            // is capped at the array's 99 entries. This line goes to the log ahead of the entry's
            // block, since the block is printed last.
            const uint32_t count = std::min<uint32_t>(got / 4, 99);
            std::u16string line = u"Found " + tvds::toWide(std::to_string(count)) +
                                  u" seamy breaks identified in IFO file " + name + u" at offsets: ";
            for (uint32_t i = 0; i < count; ++i)
                line += tvds::toWide(std::to_string(breaks[i]) + " ");
            burnLog(line);
        }
    }
    uint32_t symlink = 0;
    if ((result = read(AS_EntrySymbolicLink, sizeof symlink, &symlink, &got)) != AS_Ok) {
        fail("SymbolicLink", result);
        // Cleared again so that a value left by a failed read can't produce the symbolic link line
        // below.
        symlink = 0;
    }

    const std::string rule(50, '-');
    burnLog("");
    burnLog(rule);
    burnLog(u"    Name: " + name);
    burnLog("    Size: " + std::to_string(size));
    ASPrintDate(created, " Created:");
    ASPrintDate(modified, "Modified:");
    burnLog("     LBA: " + std::to_string(block));
    burnLog("  Hidden: " + std::to_string(hidden));
    if (hasMask) {
        char text[32];
        std::snprintf(text, sizeof text, "UDF Mask: 0x%04X", mask);
        burnLog(text);
    }
    if (hasCgms)
        burnLog("DVD CGMS: [" + hexByte(cgms[0]) + ", " + hexByte(cgms[1]) + ", (" + hexByte(cgms[2]) + ", " +
                hexByte(cgms[3]) + ", " + hexByte(cgms[4]) + ", " + hexByte(cgms[5]) + ")]");
    if (symlink)
        burnLog("    Type: Symbolic Link");
    burnLog(rule);
    return AS_Ok;
}

}  // namespace

// The descriptor points into the text member, so text has to be declared, and thus initialised,
// before it. The length counts the terminator: a path of 2 units gives 3. The pointer is valid as
// long as this object lives and text is left unchanged, which is also why copying is deleted.
ASWidePath::ASWidePath(const std::string &utf8)
    : text(tvds::toWide(utf8)),
      descriptor{AS_StringUtf16, static_cast<int32_t>(text.size() + 1), text.c_str()}
{}

// The table is built on the first call and lives until the program ends, so the returned reference
// and the name pointers stay valid. The last two kinds need more than 32 bits, hence the 64-bit
// field.
const std::vector<ASMediaKindRow> &ASMediaKinds()
{
    static const std::vector<ASMediaKindRow> rows = {
        {"CD-ROM", 0x1},
        {"CD-R", 0x2},
        {"CD-RW", 0x4},
        {"DVD-ROM", 0x40},
        {"DVD-R", 0x80},
        {"DVD-RW", 0x100},
        {"DVD+R", 0x200},
        {"DVD+RW", 0x400},
        {"DVD-RAM", 0x800},
        {"DVD+R9", 0x1000},
        {"DVD-R9", 0x2000},
        {"BD-R", 0x4000},
        {"BD-RE", 0x8000},
        {"HD-DVD-ROM", 0x10000},
        {"HD-DVD-R", 0x20000},
        {"HD-DVD-RW", 0x40000},
        {"BD-ROM", 0x80000},
        {"SeqTape", 0x80000000},
        {"QFlix", 0x100000000ull},
        {"QFlixPro", 0x200000000ull},
    };
    return rows;
}

// Looks for an exact match, so zero or a combination such as 0x3 (CD-ROM and CD-R) comes out as
// unknown.
std::string ASMediaKindName(uint64_t kind)
{
    for (const ASMediaKindRow &row : ASMediaKinds())
        if (row.kind == kind)
            return row.name;
    return "Unknown media type";
}

// The state and file format are cut to 32 bits for their text functions. The kind is passed whole,
// as 0x100000000 would otherwise become 0 and lose its name.
std::string ASMediaPropertyText(uint64_t value, int32_t property)
{
    switch (property) {
    case AS_MediaState: return ASMediaStateText(static_cast<uint32_t>(value));
    case AS_MediaKind: return ASMediaKindName(value);
    case AS_MediaFileFormat: return ASFileFormatText(static_cast<uint32_t>(value));
    default: return "Invalid property type";
    }
}

// A drive that isn't ready gets its tray opened and one that is still becoming ready gets a
// message; both return AS_Ok without a dump, so a caller can't tell from the code alone that
// nothing was dumped. The result of opening the tray is not looked at.
int32_t ASDumpMediaWhenReady(const AS_StorageDevice &device)
{
    int32_t state = 0;
    const int32_t result = AS_StorageDevice_GetState(&device, &state);
    if (result != AS_Ok)
        return ASPrintError(&device, result);
    if (state == AS_StateNotReady) {
        burnLog("Please insert a media.");
        AS_StorageDevice_TrayControl(&device, AS_TrayOpen);
        return AS_Ok;
    }
    if (state == AS_StateBecomingReady) {
        burnLog("Media becoming ready... Please check back again soon for properties");
        return result;
    }
    return ASDumpMedia(device);
}

// Goes through the media properties in a fixed print order. Most failures print a line and the
// dump goes on, but a failed layer list or a failed read of the active write protection returns
// its code at once. value and size are scratch variables shared by many calls; kind is kept
// because the vendor step needs it.
int32_t ASDumpMedia(const AS_StorageDevice &device)
{
    uint32_t value = 0, size = 0;
    media32(device, 100, "RecordMode", "RecordMode: ", value, ASRecordModeText);
    media32(device, 101, "DataMode", "DataMode: ", value, ASDataModeText);

    uint32_t layers = 0;
    // A failed layer count or a count of 0 skips the layer section without a line.
    if (media(device, AS_MediaLayerCount, layers) == AS_Ok && layers > 0) {
        burnLog("Layers: " + std::to_string(layers));
        std::vector<uint32_t> values(layers);
        const std::pair<int32_t, const char *> lists[] = {{AS_MediaLayerCapacity, "MaxLayerJumpAddr"},
                                                          {AS_MediaLayerStart, "LayerStart"}};
        for (const auto &[id, name] : lists) {
            std::fill(values.begin(), values.end(), 0);
            // One call fetches the list for all layers, 4 bytes each, so 2 layers need 8 bytes.
            // Unlike the other media reads it passes index -1. The vector is refilled with zeros
            // before each list so that capacities can't appear as start addresses.
            const int32_t result =
                AS_StorageDevice_GetMediaProperty(&device, id, 4 * layers, values.data(), &size, -1, nullptr, 0);
            if (result != AS_Ok)
                return ASPrintGetFailure(&device, kMedia + name, result);
            for (uint32_t i = 0; i < layers; ++i)
                burnLog("Layer #" + std::to_string(i) + (id == AS_MediaLayerCapacity ? " Capacity: " : " Start: ") +
                        std::to_string(values[i]));
        }
    }
    media32(device, AS_MediaLayerType, "LayerType", "Layer Type: ", value, [](uint32_t v) -> std::string {
        return v == 0 ? "None" : v == 1 ? "OTP" : v == 2 ? "PTP" : "Unrecognized";
    });
    media32(device, 7, "LayerProperties", "Layer Properties: ", value, [](uint32_t v) -> std::string {
        return v == 1 ? "Symmetrical" : v == 2 ? "Contiguous" : "Unrecognized";
    });
    // Starts at 0, which is not a CD kind. It has to be read before the vendor step, which picks
    // its message by it.
    uint64_t kind = 0;
    int32_t result = media(device, AS_MediaKind, kind);
    if (result != AS_Ok)
        ASPrintGetFailure(&device, kMedia + "Kind", result);
    else
        burnLog("Media Kind: " + ASMediaKindName(kind));
    // The file format is asked for only when the device kind is 1. For other kinds, or when the
    // device kind can't be read, the line is left out without a message.
    uint32_t deviceKind = 0;
    if (AS_StorageDevice_GetDeviceProperty(&device, AS_DeviceKind, 4, &deviceKind, &size, 0, nullptr, 0) == AS_Ok &&
        deviceKind == 1)
        media32(device, AS_MediaFileFormat, "FileFormat", "Media File Format: ", value, ASFileFormatText);
    media32(device, AS_MediaState, "State", "Media State: ", value, ASMediaStateText);
    for (const auto &[id, name, label] : {std::tuple{AS_MediaBytesUsed, "Bytes_Used", "Media Bytes used: "},
                                          std::tuple{AS_MediaBytesFree, "Bytes_Free", "Media Bytes free: "}}) {
        uint64_t bytes = 0;
        result = media(device, id, bytes);
        if (result != AS_Ok)
            ASPrintGetFailure(&device, kMedia + name, result);
        else
            burnLog(label + std::to_string(bytes));
    }
    uint32_t spare = 0, used = 0;
    // The && order matters: spare is filled by the first call before it is tested, and the zero
    // test guards the division. With 50 of 200 blocks used the line ends in 25%. The product is
    // computed in 64 bits, since 100 times a count above 42949672 would overflow 32.
    if (media32(device, 46, "SparingAreaSize", "Spare Area size allocated (blocks): ", spare) &&
        media(device, 50, used) == AS_Ok && spare != 0)
        burnLog("     Spare Area size used (blocks): " + std::to_string(used) + " <- " +
                std::to_string(uint64_t(used) * 100 / spare) + "% used");
    media32(device, 23, "CurRead_DataRates", "Read speed (kBps): ", value);
    media32(device, 0x10000, "CurRead_Hundredth_X", "Read Speed (100th's X): ", value);
    rateList(device, AS_MediaWriteRates, "WriteList_DataRates", "Write rates list(kBps): ");
    rateList(device, AS_MediaWriteSpeeds, "WriteList_Hundredth_X", "Write rate list 100th's: ");
    media32(device, AS_MediaTestWrite, "TestWrite", "Test Writes Enabled: ", value);

    uint32_t protection = 0;
    // The details are printed only when the library reports a nonzero value; the line with the
    // number itself appears either way.
    if (media32(device, AS_MediaCopyProtection, "CopyProtection", "Supports Copy Protection: ", protection) &&
        protection != 0) {
        ASPrintCopyProtection("Media", protection);
    }
    media32(device, AS_MediaAuthentication, "CurAuthenType", "Current media authentication support is: ", value,
            ASAuthenticationTypesText);
    // This property is one byte wide, and media() takes its byte count from this type. The mask is
    // printed in hex as it was read.
    uint8_t regions = 0;
    result = media(device, 0x30005, regions);
    if (result != AS_Ok) {
        ASPrintGetFailure(&device, kMedia + "ExcludedDVDPlaybackRegions", result);
    } else {
        char text[64];
        std::snprintf(text, sizeof text, "Current media is excluded in regions: 0x%x", regions);
        burnLog(text);
    }

    uint32_t languages = 0;
    result = media(device, 0x20009, languages);
    if (result != AS_Ok) {
        ASPrintGetFailure(&device, kMedia + "CDText_NumLanguages", result);
    } else {
        burnLog("Found " + std::to_string(languages) + " Languages with CDText");
        // Holds one code byte per language plus one spare byte, so the vector has an element even
        // when there are no languages. In that case the call is skipped and result counts as
        // AS_Ok.
        std::vector<uint8_t> codes(languages + 1, 0);
        result = languages ? AS_StorageDevice_GetMediaProperty(&device, 0x2000a, languages + 1, codes.data(), &size, 0,
                                                               nullptr, 0)
                           : AS_Ok;
        if (result != AS_Ok)
            ASPrintGetFailure(&device, kMedia + "CDText_Languages", result);
        static const std::pair<int32_t, const char *> ids[8] = {
            {0x20005, "CDText_Arranger"},        {0x20004, "CDText_Composer"}, {0x20007, "CDText_Genre"},
            {0x20000, "CDText_MediaCatalogNum"}, {0x20006, "CDText_Message"},  {0x20002, "CDText_Performer"},
            {0x20003, "CDText_Songwriter"},      {0x20001, "CDText_Title"}};
        static const char *const labels[8] = {
            "Arranger:", "Composer:", "Genre:", "MCN:", "Message:", "Performer:", "Songwriter:", "Title:"};
        // A failed read of the codes leaves result set, and this condition then skips the texts
        // without ending the media dump. The language's code, not its position, is passed to the
        // library as the index.
        for (uint32_t i = 0; result == AS_Ok && i < languages; ++i)
            cdTexts(
                [&](int32_t id, char16_t *text, uint32_t bytes) {
                    uint32_t got = 0;
                    return AS_StorageDevice_GetMediaProperty(&device, id, bytes, text, &got, codes[i], nullptr, 0);
                },
                device, ids, labels, kMedia);
    }

    std::u16string vendor;
    uint32_t vendorBytes = 0;
    // Blank vendor text can come with a nonzero byte count, for example when the disc returned
    // just a terminator, so both are tested below. On failure, CD media get a plain message in
    // place of the failure line.
    result = ASGetMediaVendor(device, vendor, vendorBytes);
    if (result != AS_Ok) {
        if (isCd(kind))
            burnLog("Media Vendor ID is not implemented for CD media.");
        else
            ASPrintGetFailure(&device, kMedia + "Manufacturer", result);
    } else {
        burnLog(u"Media Vendor ID: " + (vendorBytes == 0 || vendor.empty() ? u"Not Present on Disc" : vendor));
    }
    media32(device, 49, "Book_Type", "Media BookType: ", value, ASBookTypeText);
    media32(device, AS_MediaFeatures, "Features", "Media Features: ", value, ASMediaFeaturesText);

    uint32_t features = 0;
    // Quality is asked for only if the device's feature bits contain 0x20. A device query that
    // fails is treated like a missing bit.
    if (AS_StorageDevice_GetDeviceProperty(&device, AS_DeviceFeatures, 4, &features, &size, 0, nullptr, 0) == AS_Ok &&
        (features & 0x20)) {
        // The value is an index into the texts below. A failed read is mapped to 5, the device
        // error text, and a value above 5 prints an empty one.
        uint32_t quality = 1;
        if (media(device, 39, quality) != AS_Ok)
            quality = 5;
        static const char *const texts[] = {
            "Unsupported with this media.",          "Unknown.", "Good.", "Normal.", "Poor.",
            "Device error retrieving media quality."};
        burnLog(std::string("Media Quality: ") + (quality <= 5 ? texts[quality] : ""));
    } else {
        burnLog("Device does not report media quality.");
    }

    uint32_t supported = 0;
    result = media(device, AS_MediaWriteProtectionTypes, supported);
    if (result != AS_Ok) {
        ASPrintGetFailure(&device, kMedia + "WriteProtectionTypesSupported", result);
    } else if (supported == 0) {
        burnLog("Media does not support software settable write protection");
    } else {
        // Bit 0 decides first: 1 and 3 both print PWP, while 2 prints Unknown. The active types
        // below are sorted in the same way.
        burnLog(std::string("Media supports software settable write protection: ") + (supported & 0x1 ? "PWP, "
                                                                                      : supported > 1 ? "Unknown"
                                                                                                      : ""));
        uint32_t active = 0;
        result = media(device, 52, active);
        if (result != AS_Ok)
            return ASPrintGetFailure(&device, kMedia + "WriteProtectionTypesActive", result);
        if (active == 0)
            burnLog("Not write protected.");
        else if (active & 0x1)
            burnLog("Write protected using PWP");
        else if (active > 1)
            burnLog("Write protected using Unknown type");
    }
    return AS_Ok;
}

// vendor is cleared first, so on failure or with under 2 bytes returned it is empty. returnedBytes
// keeps the library's own count, which may be nonzero even then.
int32_t ASGetMediaVendor(const AS_StorageDevice &device, std::u16string &vendor, uint32_t &returnedBytes)
{
    char16_t text[258] = {};
    returnedBytes = 0;
    vendor.clear();
    const int32_t result =
        AS_StorageDevice_GetMediaProperty(&device, 22, sizeof text, text, &returnedBytes, 0, nullptr, 0);
    if (result != AS_Ok)
        return result;
    // Bytes become UTF-16 units, capped at the buffer's 258. Nothing may be touched at 0
    // characters, because the terminator below goes to index characters - 1.
    const uint32_t characters = std::min<uint32_t>(returnedBytes / 2, 258);
    if (characters == 0)
        return AS_Ok;
    std::replace(text, text + characters, u'\r', u' ');
    // The last returned unit is overwritten with the terminator, so 10 returned bytes are 5 units
    // and leave at most 4 characters of text.
    text[characters - 1] = 0;
    vendor = wideText(text, characters);
    return AS_Ok;
}

// Prints every track's values, then, unless notCd is set, its ISRC and CD-Text. A property that
// fails is skipped, a failed language count moves on to the next track, and a failed read of the
// language codes ends the whole dump with that code.
int32_t ASDumpTracks(const AS_StorageDevice &device, bool notCd)
{
    burnLog("");
    burnLog("Media Track Information: ");
    uint32_t tracks = 0, sessions = 0, state = 0, size = 0;
    // A failed count is taken as 0, so the loop below can't run on a leftover number.
    if (!media32(device, AS_MediaTrackCount, "Num_Tracks", "Tracks: ", tracks))
        tracks = 0;
    media32(device, AS_MediaSessionCount, "Num_Sessions", "Sessions: ", sessions);
    // Bit 0x4 in the media state adds one track to the reported count: 3 tracks are dumped as 4,
    // and a count of 0 still gives one. If the state can't be read, the count stays as it is.
    if (media(device, AS_MediaState, state) == AS_Ok && (state & 0x4))
        ++tracks;
    // Rows are in print order, not in id order, and the labels are padded so that the values line
    // up. Each row is read as a 4-byte value, so a property of another width doesn't belong here.
    static const struct {
        int32_t id;
        const char *name;
        const char *label;
        bool cdOnly;
    } properties[] = {
        {1, "BlockSize", "            BlockSize: ", false},
        {2, "WriteFrameSize", "       WriteFrameSize: ", false},
        {3, "OptimalFrameSize", "     OptimalFrameSize: ", false},
        {4, "TrkType", "            TrackType: ", false},
        {5, "RecordMode", "          Record Mode: ", false},
        {6, "SessionNum", "            Session #: ", false},
        {7, "StartAddr", "        Start Address: ", false},
        {8, "Length", "               Length: ", false},
        {9, "RecLength", "      Recorded Length: ", false},
        {27, "LastRecAddr", "Last Recorded Address: ", false},
        {10, "AppendAddr", "       Append Address: ", false},
        {11, "State", "              IOState: ", false},
        {12, "CurFormatType", "        CurFormatType: ", false},
        {13, "FormatTypes", "          FormatTypes: ", false},
        {14, "Copyrighted", "          Copyrighted: ", false},
        {15, "Pregap", "               Pregap: ", true},
        {23, "NumExtents", "           NumExtents: ", false},
    };
    for (uint32_t track = 1; track <= tracks; ++track) {
        burnLog("");
        burnLog("Track # " + std::to_string(track));
        for (const auto &property : properties) {
            if (property.cdOnly && notCd)
                continue;
            uint32_t value = 0;
            const int32_t result =
                AS_StorageDevice_GetTrackProperty(&device, track, property.id, 4, &value, &size, 0, nullptr, 0);
            if (result != AS_Ok) {
                ASPrintGetFailure(&device, kTrack + property.name, result);
                continue;
            }
            burnLog(property.label + std::to_string(value));
            // The state gets a second line in words, after the raw number.
            if (property.id == AS_TrackState)
                burnLog("             IOStates: " + ASTrackStateText(value));
        }
        if (notCd)
            continue;
        // The library is offered 13 of the 14 zeroed bytes, so the last one stays 0 and ends the
        // string.
        char isrc[14] = {};
        int32_t result = AS_StorageDevice_GetTrackProperty(&device, track, 16, 13, isrc, &size, 0, nullptr, 0);
        if (result != AS_Ok)
            ASPrintGetFailure(&device, kTrack + "ISRC", result);
        else
            burnLog(std::string("                 ISRC: ") + isrc);
        uint32_t languages = 0;
        // The language count and codes are properties of the disc and not of the track, yet they
        // are read anew for each track. The texts themselves come from the track.
        result = media(device, 0x20009, languages);
        if (result != AS_Ok) {
            ASPrintGetFailure(&device, kMedia + "CDText_NumLanguages", result);
            continue;
        }
        burnLog("   # CDText Languages: " + std::to_string(languages));
        std::vector<uint8_t> codes(languages + 1, 0);
        if (languages) {
            result =
                AS_StorageDevice_GetMediaProperty(&device, 0x2000a, languages + 1, codes.data(), &size, 0, nullptr, 0);
            if (result != AS_Ok)
                return ASPrintGetFailure(&device, kMedia + "CDText_Languages", result);
        }
        static const std::pair<int32_t, const char *> ids[8] = {
            {17, "CDText_Title"},    {18, "CDText_Performer"}, {19, "CDText_Songwriter"}, {20, "CDText_Composer"},
            {21, "CDText_Arranger"}, {22, "CDText_Message"},   {25, "CDText_Genre"},      {26, "CDText_GenreCode"}};
        static const char *const labels[8] = {
            "         CDText_Title: ", "     CDText_Performer: ", "    CDText_Songwriter: ", "      CDText_Composer: ",
            "      CDText_Arranger: ", "       CDText_Message: ", "         CDText_Genre: ", "     CDText_GenreCode: "};
        // With no languages the codes were not read and this loop does nothing.
        for (uint32_t i = 0; i < languages; ++i)
            cdTexts(
                [&](int32_t id, char16_t *text, uint32_t bytes) {
                    uint32_t got = 0;
                    return AS_StorageDevice_GetTrackProperty(&device, track, id, bytes, text, &got, codes[i], nullptr,
                                                             0);
                },
                device, ids, labels, kTrack);
    }
    return AS_Ok;
}

// The table decides which ids are accepted and supplies the names and labels; id 11 has no row. An
// unknown id prints a message and returns AS_Ok. For the others the id selects how many bytes are
// read and how they become text, and one shared check at the end prints either the line or the
// failure.
int32_t ASDumpVolumeProperty(AS_Volume *volume, int32_t id)
{
    static const struct {
        int32_t id;
        const char *name;
        const char *label;
    } properties[] = {
        {1, "FS_Type", "Volume FS: "},
        {2, "Format_Type", "Volume format: "},
        {3, "State", "Volume State: "},
        {4, "Name", "Volume Name: "},
        {5, "BlockSize", "Block size: "},
        {6, "FreeBlocks", "Free Blocks: "},
        {7, "DateModified", "Date Modified: "},
        {8, "DateCreated", "Date Created: "},
        {9, "Delimiter", "Volume delimiter: "},
        {10, "ApplicationID", "ApplicationID: "},
        {12, "NumFiles", "Number of files: "},
        {13, "NumFolders", "Number of folders: "},
        {14, "Protection", "Content Protection: "},
        {15, "EstimatedFreeBlocks", "Estimated Free Blocks: "},
        {16, "EstimatedUsedBlocks", "Estimated Used Blocks: "},
    };
    const auto *property =
        std::find_if(std::begin(properties), std::end(properties), [&](const auto &p) { return p.id == id; });
    if (property == std::end(properties)) {
        burnLog("Invalid property: " + std::to_string(id));
        return AS_Ok;
    }
    uint32_t size = 0;
    int32_t result = AS_Ok;
    std::string text;
    if (id == AS_VolumeName || id == AS_VolumeApplicationId) {
        std::vector<char> buffer;
        result = readText([&](uint32_t bytes, void *out,
                              uint32_t *got) { return AS_Volume_GetProperty(*volume, id, bytes, out, got); },
                          1024, buffer);
        // The text is taken as bytes up to the first zero. That holds after a failed read as well,
        // thanks to the zeros that readText appends, and the text is then thrown away by the check
        // below.
        text = buffer.data();
    } else if (id == AS_VolumeModified || id == AS_VolumeCreated) {
        // The date starts zeroed because it is turned into text before the result is checked.
        AS_Date date{};
        result = AS_Volume_GetProperty(*volume, id, sizeof date, &date, &size);
        text = ASDateText(date);
    } else if (id == AS_VolumeDelimiter) {
        char delimiter = 0;
        result = AS_Volume_GetProperty(*volume, id, 1, &delimiter, &size);
        text = std::string(1, delimiter);
    } else {
        uint32_t value = 0;
        result = AS_Volume_GetProperty(*volume, id, 4, &value, &size);
        switch (id) {
        case AS_VolumeFileSystems: text = ASFileSystemText(value); break;
        case AS_VolumeType: text = ASVolumeTypeText(value); break;
        case AS_VolumeState: text = ASVolumeStateText(value); break;
        case AS_VolumeProtection: text = ASProtectionTypeText(value); break;
        default: text = std::to_string(value); break;
        }
    }
    if (result != AS_Ok)
        return ASPrintGetFailure(nullptr, kVolume + property->name, result);
    burnLog(property->label + text);
    return AS_Ok;
}

// Ids are listed in print order, with protection (14) right after the format. Results are ignored,
// as each failure has already printed its own line, so this returns AS_Ok even if every property
// failed.
int32_t ASDumpVolume(AS_Volume *volume)
{
    for (int32_t id : {1, 2, 14, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 15, 16})
        ASDumpVolumeProperty(volume, id);
    return AS_Ok;
}

// The reader captures entry by reference, which works because dumpEntryProperties calls it before
// returning and doesn't keep it.
int32_t ASDumpEntry(AS_Volume *volume, const std::string &path)
{
    const ASWidePath entry(path);
    return dumpEntryProperties(
        volume,
        [&](int32_t id, uint32_t bytes, void *buffer, uint32_t *size) {
            return AS_Volume_GetEntryProperty(*volume, &entry.descriptor, id, bytes, buffer, size);
        },
        "AS_Volume::EntryProp_");
}

// Opens the file, dumps it through the handle and closes it, whatever the dump returned. The first
// error wins: a close error is returned only if the earlier steps succeeded. A failed open or a
// failed first size read returns its code without a line from here.
int32_t ASDumpFile(AS_Volume *volume, const std::string &path, bool readBack)
{
    const ASWidePath entry(path);
    AS_File file = 0;
    int32_t result = AS_Volume_OpenFile(*volume, &entry.descriptor, AS_FileRead, &file);
    if (result != AS_Ok)
        return result;
    uint64_t size = 0;
    uint32_t got = 0;
    // Read separately from the dump, which keeps its own size to itself, because the read-back
    // needs the length after the file is closed.
    result = AS_File_GetProperty(file, AS_EntrySize, sizeof size, &size, &got);
    if (result == AS_Ok)
        result = dumpEntryProperties(
            volume,
            [&](int32_t id, uint32_t bytes, void *buffer, uint32_t *out) {
                return AS_File_GetProperty(file, id, bytes, buffer, out);
            },
            "AS_File::Prop_");
    const int32_t closed = AS_File_Close(file);
    if (result == AS_Ok)
        result = closed;
    // Runs after the close and goes by path, so it doesn't use the handle. Any earlier error,
    // including one from closing, prevents it.
    if (result == AS_Ok && readBack)
        result = ASReadRange(volume, path, size, 0);
    return result;
}

// Id 4 is the one property handled; another id prints a message and returns AS_Ok without asking
// the library.
int32_t ASDumpFormatProperty(AS_Format format, int32_t id)
{
    if (id != 4) {
        burnLog("Invalid property");
        return AS_Ok;
    }
    uint32_t value = 0, size = 0;
    const int32_t result = AS_Format_GetProperty(format, id, 4, &value, &size);
    if (result != AS_Ok)
        return ASPrintGetFailure(nullptr, "AS_Format::Prop_FreeVideoBlocks", result);
    burnLog("Free Video Blocks: " + std::to_string(value));
    return AS_Ok;
}

// Prints only on success. On failure the caller gets the code and has to report it, since no
// failure line is written here.
int32_t ASPrintMediaFreeBytes(const AS_StorageDevice &device, uint64_t &bytes)
{
    bytes = 0;
    const int32_t result = media(device, AS_MediaBytesFree, bytes);
    if (result == AS_Ok)
        burnLog("Currently " + std::to_string(bytes) + " bytes free on media");
    return result;
}
