/*
 * Carries out the console's commands: each asks its questions through ConsoleInput, turns the
 * answers into library property ids, flag bits or paths, and passes them to the AS_ library or to
 * the volume helpers. The library's result code comes back to the caller, while an unusable answer
 * typically gives kInvalid before the library is called. Drives set up for a volume collect in the
 * shared ASOpenedDevices table, and the whole table is handed to the volume once they are all
 * ready. Device-change notifications keep one flag between calls, so the same command switches
 * them on and off, and the stop function ends them if they are still on.
 */
#include "burning/console/StorageConsoleCommands.h"

#include "burning/StorageAccess.h"
#include "burning/StorageCallbacks.h"
#include "burning/console/StorageConsoleInput.h"
#include "burning/console/StorageConsoleVolumeOps.h"
#include "burning/console/StorageHDFiles.h"
#include "burning/console/StorageMediaText.h"
#include "burning/console/StoragePropertyDumps.h"
#include "burning/StorageText.h"
#include "burning/StorageVolumeOps.h"
#include "foundation/UnicodeConversion.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace {

// Returned when the input yields no usable answer and when a menu number has no action, so the
// caller sees both as a failed command.
constexpr int32_t kInvalid = AS_InvalidParameter;

// Taking, releasing and querying exclusive access all pass this one name, so the library sees the
// same client each time.
const std::u16string kClient = u"AS_Storage";

// Prints the heading and the choices, then reads a number; an answer that is no number gives
// the fallback when there is one.
bool menu(ConsoleInput &input, const std::string &heading, std::initializer_list<const char *> choices,
          uint64_t &answer, const uint64_t *fallback = nullptr)
{
    if (!heading.empty())
        burnLog(heading);
    for (const char *choice : choices)
        burnLog(choice);
    // The prompt is left empty because the heading and choices printed above already ask the
    // question. A null fallback makes a number compulsory.
    return fallback ? input.numberOr({}, *fallback, answer) : input.number({}, answer);
}

// Choices printed before the prompt that reads the answer.
bool ask(ConsoleInput &input, std::initializer_list<const char *> choices, const std::string &prompt, uint64_t &answer,
         const uint64_t *fallback = nullptr)
{
    for (const char *choice : choices)
        burnLog(choice);
    return fallback ? input.numberOr(prompt, *fallback, answer) : input.number(prompt, answer);
}

// Reduces a media name to a form in which spelling variants compare equal: hyphens, spaces and
// tabs go, letters become capitals and '+' becomes 'P'. So "dvd-r" and "DVD R" both give "DVDR",
// while "dvd+r" gives "DVDPR" and stays distinct. Both sides of a comparison must pass through
// here.
std::string normalisedKind(const std::string &name)
{
    std::string out;
    for (char c : name) {
        if (c == '-' || c == ' ' || c == '\t')
            continue;
        // The cast to unsigned char is required: std::toupper is undefined for a negative value
        // other than EOF, which a plain char above 127 may be.
        out.push_back(c == '+' ? 'P' : static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    }
    return out;
}

// A failed property query counts as "not an image", so callers that need an image device refuse or
// skip the operation instead of guessing.
bool isImageDevice(const AS_StorageDevice &device)
{
    uint32_t kind = 0, size = 0;
    return AS_StorageDevice_GetDeviceProperty(&device, AS_DeviceKind, 4, &kind, &size, 0, nullptr, 0) == AS_Ok &&
           kind == 1;
}

// Sets a media property that is exactly four bytes wide. Wider values, such as the 64-bit media
// kind or the pair of layer sizes, call the library directly with their own size.
int32_t setMedia32(const AS_StorageDevice &device, int32_t id, uint32_t value)
{
    return AS_StorageDevice_SetMediaProperty(&device, id, sizeof value, &value, 0, nullptr, 0);
}

// Takes exclusive access under kClient. A refusal is printed here along with the device, and the
// caller gets whatever ASPrintError returns, so callers need only test for AS_Ok.
int32_t takeAccess(const AS_StorageDevice &device)
{
    // The length counts the closing zero: "AS_Storage" has 10 characters, so 11 is passed. The
    // descriptor only points at the text, which must outlive the call.
    const AS_String client{AS_StringUtf16, static_cast<int32_t>(kClient.size() + 1), kClient.c_str()};
    char16_t owner[128] = {};
    const int32_t result = AS_StorageDevice_ExclusiveAccess(&device, AS_AccessTake, &client, owner, 128);
    if (result != AS_Ok)
        return ASPrintError(&device, result);
    burnLog("Done setting exclusive access");
    burnLog("");
    return AS_Ok;
}

// Turns a file system menu number into library flag bits, and returns 0 for a number outside 1 to
// 13. The order of the table must match the menu in ASAskFileSystem. Choice 12 gives 0x402, which
// is choice 1 (0x2) combined with choice 6 (0x400), as its menu text says.
uint32_t fileSystemOfChoice(uint64_t choice)
{
    static const uint32_t sets[] = {0x2,    0x4,    0x8,      0x10,   0x20,  0x400, 0x800,
                                    0x1000, 0x8000, 0x200000, 0x2000, 0x402, 0x4000};
    return choice >= 1 && choice <= 13 ? sets[choice - 1] : 0;
}

// The inverse of fileSystemOfChoice, used to show a default as a menu number: 0x402 gives 12. The
// whole value must equal one table entry, so a combination without a row of its own, such as 0x6,
// gives 0.
uint64_t choiceOfFileSystem(uint32_t fileSystems)
{
    for (uint64_t choice = 1; choice <= 13; ++choice)
        if (fileSystemOfChoice(choice) == fileSystems)
            return choice;
    return 0;
}

// A file on the volume opened for reading, closed when it goes.
struct VolumeFile {
    // Covers the early returns between opening and the final close. Code that closes the file
    // itself must clear the open flag first, or the handle would be closed twice.
    ~VolumeFile()
    {
        if (open)
            AS_File_Close(file);
    }
    AS_File file = 0;
    bool open = false;
};

// Reads up to the first zero unit, not to the vector's size, so the buffer must hold a terminator.
std::string wideProperty(const std::vector<char16_t> &text) { return tvds::toUtf8(std::u16string(text.data())); }

}  // namespace

// Tries indexes from 1 upwards and stops at the first one that will not open, so that failure is
// the normal end of the list and not an error. If 1 and 2 open and 3 does not, found is 2. Finding
// no device also returns AS_Ok; the caller must look at found to tell.
int32_t ASListDevices(uint32_t &found)
{
    found = 0;
    for (uint32_t index = 1;; ++index) {
        AS_StorageDevice device{};
        if (AS_OpenStorageDevice(index, &device, nullptr) != AS_Ok)
            break;
        burnLog("Device #: " + std::to_string(index));
        ASDumpDeviceProperties(device);
        // Closed before the next index is tried, so listing holds one device open at a time and
        // leaves none open behind it.
        AS_StorageDevice_Close(&device);
        ++found;
    }
    if (found == 0)
        burnLog("We didn't find any optical recording devices");
    return AS_Ok;
}

int32_t ASChooseDeviceByIndex(ConsoleInput &input, AS_StorageDevice &device)
{
    uint32_t index = 0;
    if (!input.number("Please enter drive index to use:", index))
        return kInvalid;
    return ASOpenDeviceByIndex(device, index);
}

// Opens a device by path in place of the current one. The path is asked for first, so running out
// of input leaves the current device open. After that the old device is closed whether or not the
// new one can be opened.
int32_t ASChooseDeviceByPath(ConsoleInput &input, AS_StorageDevice &device)
{
    std::string path;
    if (!input.path("Please enter drive path to use (0 for null file):", path))
        return kInvalid;
    // "0" stands for the null file, which the library is given as an empty name. Its descriptor
    // then has length 1, for the terminator alone.
    if (path == "0")
        path.clear();
    // A non-zero first word marks a device that is open. The structure is cleared after closing so
    // that a failed open below does not leave the closed handle looking usable.
    if (device.words[0] != 0) {
        AS_StorageDevice_Close(&device);
        device = AS_StorageDevice{};
    }
    const std::u16string wide = tvds::toWide(path);
    const AS_String name{AS_StringUtf16, static_cast<int32_t>(wide.size() + 1), wide.c_str()};
    // Index 0 selects opening by name; the numbered drives start at 1 and are opened with no name.
    int32_t result = AS_OpenStorageDevice(0, &device, &name);
    if (result != AS_Ok)
        return result;
    bool erasable = false, destroyable = false;
    // Both flags are required outputs and are not used here; only the result matters, and a failed
    // check ends the command before the properties are printed.
    result = ASMediaCheck(device, erasable, destroyable);
    if (result != AS_Ok)
        return result;
    return ASDumpDeviceProperties(device);
}

// Offers three of the library's access actions. The numbers shown are menu numbers, mapped to the
// AS_Access constants below. Release and query print their message only on success and leave a
// failure for the caller to report.
int32_t ASExclusiveAccessCommand(ConsoleInput &input, const AS_StorageDevice &device)
{
    uint64_t choice = 0;
    if (!menu(input, "Please select exclusive access action:",
              {" 1 - Take exclusive access", " 3 - Release exclusive access", " 4 - Ask who holds exclusive access",
               "99 - Cancel"},
              choice))
        return kInvalid;
    const AS_String client{AS_StringUtf16, static_cast<int32_t>(kClient.size() + 1), kClient.c_str()};
    // Starts zeroed so that it reads as an empty string if the library writes no owner. The 128
    // passed with it counts 16-bit units, not bytes.
    char16_t owner[128] = {};
    switch (choice) {
    case 1: return takeAccess(device);
    case 3: {
        const int32_t result = AS_StorageDevice_ExclusiveAccess(&device, AS_AccessRelease, &client, owner, 128);
        if (result == AS_Ok)
            burnLog("Done releasing exclusive access");
        return result;
    }
    case 4: {
        const int32_t result = AS_StorageDevice_ExclusiveAccess(&device, AS_AccessQuery, &client, owner, 128);
        if (result == AS_Ok)
            burnLog(u"Exclusive access owner is: " + std::u16string(owner));
        return result;
    }
    case 99: return AS_Ok;
    default: return kInvalid;
    }
}

// Reads the tray status first and then asks for the opposite: an open tray is closed, and any
// other status leads to an open request. Both the query and the movement must succeed before the
// device state is read.
int32_t ASToggleTray(const AS_StorageDevice &device)
{
    uint32_t status = 0, size = 0;
    int32_t result = AS_StorageDevice_GetDeviceProperty(&device, AS_DeviceTrayStatus, 4, &status, &size, 0, nullptr, 0);
    if (result != AS_Ok)
        return result;
    result = AS_StorageDevice_TrayControl(&device, status == TrayStatusOpen ? AS_TrayCloseForce : AS_TrayOpen);
    if (result != AS_Ok)
        return result;
    int32_t state = 0;
    result = AS_StorageDevice_GetState(&device, &state);
    // A device that is not ready after the tray moved is only mentioned. The command still returns
    // AS_Ok because the movement itself succeeded.
    if (result == AS_Ok && state == AS_StateNotReady)
        burnLog("Device not ready");
    return result;
}

// The percentage is kept in two places, one set by each call below. Both must receive the same
// value, or the operations that consult them would cancel at different points.
int32_t ASCancelPercentCommand(ConsoleInput &input)
{
    uint64_t percent = 0;
    if (!input.number("Please enter percentage of progress to set cancel at [-1, 0-100]:", percent))
        return kInvalid;
    setCancelAtPercent(percent);
    ASSetStreamCancelPercent(percent);
    return AS_Ok;
}

namespace {

// True while the library holds deviceChangeHandler. It decides whether the next command registers
// or unregisters, and whether there is anything to undo at the end.
bool notificationsRegistered = false;

// Called by the library when a device or its media changes. It only logs, and it accepts a null
// device, which is shown as handle 0 with an empty description.
int32_t deviceChangeHandler(int32_t change, const AS_StorageDevice *device, void *)
{
    const std::string handle = std::to_string(device ? device->words[0] : 0);
    switch (change) {
    case AS_ChangeMediaRemoved: burnLog("Media Removed from device handle: " + handle); break;
    case AS_ChangeMediaArrived: burnLog("Media Arrived from device handle: " + handle); break;
    case AS_ChangeDevices: {
        // Starts at 0 because the result of the count call is not tested; the message is then
        // still well defined if the call writes nothing.
        uint32_t count = 0;
        AS_GetStorageDeviceCount(AS_ClassAll, &count);
        burnLog("Device change detected. Please refresh the device count. [" + std::to_string(count) + "]");
        break;
    }
    default:
        burnLog("Unrecognized or unsupported Event_Type [" + std::to_string(change) + "] for handle: " + handle);
        break;
    }
    const std::u16string description = device ? readDeviceText(*device, AS_DeviceDescription, 1024) : u"";
    burnLog(u"Device description is: " + description);
    return AS_Ok;
}

}  // namespace

// Acts as a switch: the request is the opposite of the current flag, with 1 to register and 2 to
// unregister.
int32_t ASDeviceNotificationsCommand()
{
    const bool registering = !notificationsRegistered;
    burnLog(registering ? "Registering device notifications" : "Unregistering device notifications");
    const int32_t result = AS_SetStorageDeviceCallback(registering ? 1 : 2, 0, deviceChangeHandler, nullptr, 0);
    // The flag moves only when the library accepted the request. After a refused registration the
    // next command therefore tries to register again, instead of unregistering a handler that was
    // never installed.
    if (result == AS_Ok)
        notificationsRegistered = registering;
    return result;
}

// Does nothing when no handler is registered, so it can be called more than once. The flag is
// cleared whatever the library answers.
void ASStopDeviceNotifications()
{
    if (notificationsRegistered)
        AS_SetStorageDeviceCallback(2, 0, nullptr, nullptr, 0);
    notificationsRegistered = false;
}

// Accepts either a name from the printed table or a number. False means that no kind was chosen,
// through end of input, 0, or text that is neither a known name nor a number; kind is then left as
// it was.
bool ASAskMediaKind(ConsoleInput &input, uint64_t &kind)
{
    burnLog("");
    for (const ASMediaKindRow &row : ASMediaKinds()) {
        char line[64];
        std::snprintf(line, sizeof line, "%-10s - %llu", row.name, static_cast<unsigned long long>(row.kind));
        burnLog(line);
    }
    std::string answer;
    if (!input.line("Please enter media type (0 to exit):", answer))
        return false;
    // Names are tried before numbers, so a table name made only of digits would win over the same
    // digits read as a kind.
    const std::string typed = normalisedKind(answer);
    for (const ASMediaKindRow &row : ASMediaKinds())
        if (!typed.empty() && normalisedKind(row.name) == typed) {
            kind = row.kind;
            return true;
        }
    uint64_t number = 0;
    // The number need not appear in the table. A kind that is not listed is passed on, and the
    // library decides whether to take it.
    if (!ConsoleInput::parseNumber(answer, number) || number == 0)
        return false;
    kind = number;
    return true;
}

// Separates three outcomes: false when no answer could be read, true with 0 when the user
// cancelled, and true with flag bits otherwise. Callers must test for 0 before using the value.
bool ASAskFileSystem(ConsoleInput &input, uint32_t fallback, uint32_t &fileSystems)
{
    const uint64_t fallbackChoice = choiceOfFileSystem(fallback);
    uint64_t choice = 0;
    if (!menu(input, "Please select format type (Default is '" + std::to_string(fallbackChoice) + "'):",
              {"1  - ISO 9660 Level1", "2  - ISO 9660 Level2", "3  - ISO 9660 Level2 Long", "4  - ISO Versionless",
               "5  - Joliet", "6  - UDF 1.02", "7  - UDF 1.50", "8  - UDF 2.00", "9  - UDF 2.01", "10 - Audio",
               "11 - UDF 2.5", "12 - DVD-V (ISO 9660 Level1 with UDF 1.02)", "13 - UDF 2.6", "99 - Cancel"},
              choice, &fallbackChoice))
        return false;
    // With a fallback of 0x402, answering 5 gives 0x20, 99 gives 0, and an unlisted number such as
    // 50 gives 0x402.
    fileSystems = choice == 99 ? 0 : (fileSystemOfChoice(choice) ? fileSystemOfChoice(choice) : fallback);
    return true;
}

// Reads a date and a time and writes date only when both are valid, so a failure leaves the
// caller's value untouched. The day may be 1 to 31 in whatever month; month lengths are not
// considered.
int32_t ASDateEntry(ConsoleInput &input, AS_Date &date)
{
    std::string day, time;
    if (!input.line("Please enter MM/DD/YYYY:", day) || !input.line("Please enter HH:MM:SS (24 Hour GMT):", time))
        return kInvalid;
    // Cuts the text at the first two separators. "12/31/2024" gives 12, 31 and 2024. The third
    // part is all that follows the second separator, so in "1/2/3/4" the parser is handed "3/4".
    // Fewer than two separators fail at once.
    auto split = [](const std::string &text, char separator, uint64_t(&parts)[3]) {
        const size_t first = text.find(separator);
        const size_t second = first == std::string::npos ? first : text.find(separator, first + 1);
        if (second == std::string::npos)
            return false;
        return ConsoleInput::parseNumber(text.substr(0, first), parts[0]) &&
               ConsoleInput::parseNumber(text.substr(first + 1, second - first - 1), parts[1]) &&
               ConsoleInput::parseNumber(text.substr(second + 1), parts[2]);
    };
    uint64_t d[3] = {}, t[3] = {};
    // The ranges are checked on the 64-bit values, before the casts below. A month of 257 would
    // otherwise become 1 when narrowed to eight bits.
    if (!split(day, '/', d) || !split(time, ':', t) || d[0] < 1 || d[0] > 12 || d[1] < 1 || d[1] > 31 || d[2] > 9999 ||
        t[0] > 23 || t[1] > 59 || t[2] > 59)
        return kInvalid;
    // The year comes first in AS_Date although it is typed last, hence the order d[2], d[0], d[1].
    date = AS_Date{static_cast<uint16_t>(d[2]),
                   static_cast<uint8_t>(d[0]),
                   static_cast<uint8_t>(d[1]),
                   static_cast<uint8_t>(t[0]),
                   static_cast<uint8_t>(t[1]),
                   static_cast<uint8_t>(t[2]),
                   0};
    return AS_Ok;
}

// Adds the requested drives to the shared table, then gives the volume every device in it,
// including those left from earlier calls. With one device already there and two requested, the
// volume gets three. An early return skips that last step, but devices opened so far stay in the
// table.
int32_t ASSetUpDrives(ConsoleInput &input, AS_Volume *volume)
{
    ASOpenedDeviceTable &table = ASOpenedDevices();
    uint32_t wanted = 0;
    if (!input.number("Please enter number of drives:", wanted))
        return kInvalid;
    // Capping bounds the number of questions; the check inside the loop is still needed because
    // the table may already be partly filled.
    wanted = std::min(wanted, ASOpenedDeviceTable::kMax);
    for (uint32_t i = 0; i < wanted; ++i) {
        if (table.count >= ASOpenedDeviceTable::kMax)
            return AS_InvalidIndex;  // the table is full of devices not yet flushed
        uint32_t index = 0;
        if (!input.number("Please enter drive index to use (0 for optical file):", index))
            return kInvalid;
        // The device is opened directly in its final slot. The slot belongs to the table only once
        // count has been raised.
        AS_StorageDevice &device = table.devices[table.count];
        int32_t result = AS_Ok;
        if (index > 0) {
            result = AS_OpenStorageDevice(index, &device, nullptr);
            if (result != AS_Ok)
                return result;
            // Raised as soon as the device is open and before access is taken. A failure after
            // this point then leaves an open device that the table still knows about, not one that
            // nobody can close.
            ++table.count;
            if ((result = takeAccess(device)) != AS_Ok)
                return result;
        } else {
            std::string path;
            if (!input.path("Please enter file path to use (0 for null file):", path))
                return kInvalid;
            if (path == "0")
                path.clear();
            const std::u16string wide = tvds::toWide(path);
            const AS_String name{AS_StringUtf16, static_cast<int32_t>(wide.size() + 1), wide.c_str()};
            result = AS_OpenStorageDevice(0, &device, &name);
            if (result != AS_Ok)
                return result;
            ++table.count;
            uint64_t kind = 0;
            if (!ASAskMediaKind(input, kind))
                return AS_Ok;
            // A file has no physical disc to report its type, so the kind chosen by the user is
            // set. This happens before access is taken and before the media check below.
            result = AS_StorageDevice_SetMediaProperty(&device, AS_MediaKind, sizeof kind, &kind, 0, nullptr, 0);
            if (result != AS_Ok)
                return result;
            // The library writes a disc only for the holder of its exclusive access.
            if ((result = takeAccess(device)) != AS_Ok)
                return result;
        }
        bool erasable = false, destroyable = false;
        // Unlike in ASChooseDeviceByPath, a failed media check is not fatal here: it only leaves
        // out the property listing, and the drive remains part of the set.
        if (ASMediaCheck(device, erasable, destroyable) == AS_Ok)
            ASDumpDeviceProperties(device);
    }
    // The device list is rebuilt from the whole table instead of being added to, so devices from
    // earlier calls do not appear in it twice.
    ASClearDeviceList();
    for (uint32_t i = 0; i < table.count; ++i)
        ASAppendToDeviceList(table.devices[i]);
    return AS_Volume_SetDevices(*volume, 0, table.count, table.devices, 0, 0);
}

// Sets one property of the media. Choices that need nothing but a number are handled by a table
// first; the switch after it holds those that need further questions, a check of the device or a
// tray command. testWrites is changed only by choice 5.
int32_t ASMediaPropertyCommand(ConsoleInput &input, const AS_StorageDevice &device, bool &testWrites)
{
    uint64_t choice = 0;
    if (!ask(input,
             {" 1 - Current write speed", " 2 - Current write speed (in 100th's X)", " 3 - Current read speed ",
              " 4 - Current read speed (in 100th's X)", " 5 - Enable/Disable test writes", " 6 - Lock Tray",
              " 7 - Unlock Tray", " 8 - Set media type for image file", " 9 - Set data mode for media",
              "10 - Set record mode for media", "11 - Set DVD+R, +RW or +R9 media booktype",
              "12 - Set number of layers (only for file devices)",
              "13 - Set preferred sparing size for write to blank media",
              "14 - Set ISO file to QFlix DL layer properties", "15 - Enable/Disable write protection", "99 - Cancel"},
             "Please select property to set:", choice))
        return kInvalid;
    // Pairs a menu number with the property id it sets: choice 3 sets property 23, choice 12 sets
    // property 5. A 99 in the second place is a property id and has nothing to do with the menu's
    // 99 for Cancel.
    static const std::pair<uint64_t, int32_t> valued[] = {{1, 24}, {2, 0x10001}, {3, 23}, {4, 0x10000},
                                                          {5, 99}, {12, 5},      {13, 46}};
    for (const auto &[number, id] : valued) {
        if (choice != number)
            continue;
        uint32_t value = 0;
        if (!input.number("Please enter value to set:", value))
            return kInvalid;
        const int32_t result = setMedia32(device, id, value);
        // The caller's flag follows what the library accepted: it is true only when the set
        // succeeded with a non-zero value. A refusal or a value of 0 makes it false.
        if (id == 99)
            testWrites = result == AS_Ok && value != 0;
        return result;
    }
    switch (choice) {
    case 6: return AS_StorageDevice_TrayControl(&device, AS_TrayLock);
    case 7: return AS_StorageDevice_TrayControl(&device, AS_TrayUnlock);
    case 8: {
        if (!isImageDevice(device))
            return AS_Ok;  // a real disc is what it is: nothing to set
        uint64_t kind = 0;
        if (!ASAskMediaKind(input, kind))
            return AS_Ok;
        return AS_StorageDevice_SetMediaProperty(&device, AS_MediaKind, sizeof kind, &kind, 0, nullptr, 0);
    }
    case 9: {
        uint64_t mode = 0;
        if (!menu(input, "Please select DataMode:", {"0 - Audio", "1 - Data (Mode 1)", "2 - Data (Mode 2)"}, mode))
            return kInvalid;
        if (mode > 2) {
            burnLog("Defaulting to '1'.");
            mode = 1;
        }
        return setMedia32(device, 101, static_cast<uint32_t>(mode));
    }
    case 10: {
        uint64_t mode = 0;
        // The upper bound protects the cast below: 4294967297 would otherwise be cut down to 1 and
        // select TAO. Other unlisted numbers are passed on for the library to judge.
        if (!menu(input, "Please select RecordMode:", {"0 - None", "1 - TAO", "2 - SAO"}, mode) || mode > UINT32_MAX)
            return kInvalid;
        return setMedia32(device, 100, static_cast<uint32_t>(mode));
    }
    case 11: {
        uint64_t book = 0;
        if (!menu(input, "Please select Book Type:",
                  {"0 - to DVD-ROM", "1 - to DVD+R", "2 - to DVD+R9", "3 - to DVD+RW"}, book))
            return kInvalid;
        if (book > 3) {
            burnLog("Defaulting to '0'.");
            book = 0;
        }
        // Indexed by the menu number, so choice 2 sends 14. The replacement of larger answers by 0
        // above keeps the index inside the four entries.
        static const uint32_t types[] = {0, 10, 14, 9};
        return setMedia32(device, 49, types[book]);
    }
    case 14: return ASSetQFlixLayers(device);
    case 15: {
        uint32_t supported = 0, active = 0, size = 0;
        int32_t result = AS_StorageDevice_GetMediaProperty(&device, AS_MediaWriteProtectionTypes, 4, &supported, &size,
                                                           0, nullptr, 0);
        if (result != AS_Ok)
            return ASPrintGetFailure(&device, "AS_StorageDevice::MedProp_WriteProtectionTypesSupported", result);
        if (supported == 0) {
            burnLog("Media does not support software settable write protection");
            return AS_Ok;
        }
        // Active protections are read only once some type is known to be supported. The value is
        // needed both for the wording of the choice and for the toggle below.
        result = AS_StorageDevice_GetMediaProperty(&device, 52, 4, &active, &size, 0, nullptr, 0);
        if (result != AS_Ok)
            return ASPrintGetFailure(&device, "AS_StorageDevice::MedProp_WriteProtectionTypesActive", result);
        burnLog("Select following action:");
        if (supported & 0x1)
            burnLog(active & 0x1 ? "1 - Unprotect media with PWP protection"
                                 : "1 - Write protect media using PWP protection");
        uint64_t answer = 0;
        if (!input.number("99 - Don't change write protection", answer))
            return kInvalid;
        // The supported bit is tested again because the user can type 1 even when that choice was
        // not printed.
        if (answer == 1 && (supported & 0x1)) {
            burnLog("Changing PWP protection");
            // Flips bit 0 and writes the other bits back as they were read: an active value of 0x5
            // becomes 0x4, and 0x4 becomes 0x5.
            return setMedia32(device, 52, active ^ 0x1);
        }
        burnLog("Not changing write protection");
        return AS_Ok;
    }
    case 99: return AS_Ok;
    default: return kInvalid;
    }
}

// Gives an image file a fixed two-layer layout. The device must be an image and its file format
// one of the four accepted numbers; both are checked before anything is written.
int32_t ASSetQFlixLayers(const AS_StorageDevice &device)
{
    if (!isImageDevice(device)) {
        burnLog("This operation is only valid for RAW(ISO) files");
        return AS_InvalidOperation;
    }
    uint32_t format = 0, size = 0;
    int32_t result = AS_StorageDevice_GetMediaProperty(&device, AS_MediaFileFormat, 4, &format, &size, 0, nullptr, 0);
    if (result != AS_Ok) {
        burnLog("Couldn't get file format type");
        return result;
    }
    if (format != 1 && format != 3 && format != 4 && format != 5) {
        burnLog("This operation is only valid for RAW(ISO) files");
        return AS_InvalidOperation;
    }
    // The layer count is set before the sizes, which describe two layers. If setting the sizes
    // fails, the count is not put back.
    if ((result = setMedia32(device, AS_MediaLayerCount, 2)) != AS_Ok) {
        burnLog("Error setting layers = 2");
        return result;
    }
    // One entry for each layer, 2092896 and 2078816 in decimal, sent together as a single
    // eight-byte value. The log text below repeats these numbers and must be changed with them.
    const uint32_t sizes[2] = {0x1fef60, 0x1fb860};
    result = AS_StorageDevice_SetMediaProperty(&device, AS_MediaLayerCapacity, sizeof sizes, sizes, -1, nullptr, 0);
    if (result != AS_Ok) {
        burnLog("Error setting layer sizes");
        return result;
    }
    burnLog("Set ISO to 2 layer, layer sizes = [0x1fef60, 0x1fb860]");
    return AS_Ok;
}

// Collects one or more file systems into a single set of flags and then formats the volume.
// Nothing is created until all the questions have been answered.
int32_t ASCreateCommand(ConsoleInput &input, AS_Volume *volume)
{
    uint64_t count = 1;
    if (!input.numberOr("Please enter # of filesystems:", 1, count))
        return kInvalid;
    uint32_t all = 0;
    for (uint64_t i = 0; i < count; ++i) {
        uint32_t fileSystems = 0;
        if (!ASAskFileSystem(input, AS_FileSystemUdf15, fileSystems))
            return kInvalid;
        if (fileSystems == 0)
            return AS_Ok;  // cancelled: nothing is created
        // Choices add up: picking 1 and then 6 gives 0x2 | 0x400 = 0x402, the same as picking 12
        // once. Picking one twice changes nothing.
        all |= fileSystems;
    }
    // Reached with no flags when the user asked for 0 file systems, since the loop then never
    // runs.
    if (all == 0)
        all = AS_FileSystemUdf15;
    const uint64_t mastering = 1;
    uint64_t access = 1;
    if (!menu(input, "Please select volume access type (Default is Mastering):",
              {"1 - Mastering", "2 - RTTD", "3 - RTTD Reserved Track"}, access, &mastering))
        return kInvalid;
    // 2 becomes 4 and 3 becomes 8. Any other number, listed or not, means mastering.
    const int32_t type = access == 2 ? 4 : access == 3 ? 8 : AS_AccessMastering;
    return ASFormatVolume(static_cast<int32_t>(all), type, "", volume);
}

int32_t ASMountCommand(ConsoleInput &input, AS_Volume *volume)
{
    const uint64_t mastering = 1;
    uint64_t access = 1;
    if (!menu(input, "Please select volume access type (Default is Mastering):",
              {" 1 - Mastering", " 2 - RTTD", " 3 - Read-Only", " 4 - RTTD Reserved Track", "99 - Cancel"}, access,
              &mastering))
        return kInvalid;
    if (access == 99)
        return AS_Ok;
    // This menu is numbered differently from the one in ASCreateCommand: here 3 is read-only, and
    // the reserved track, sent as 8 in both, is choice 4.
    const int32_t type = access == 2 ? 4 : access == 3 ? AS_AccessReadOnly : access == 4 ? 8 : AS_AccessMastering;
    uint64_t session = 0;
    if (!input.numberOr("Please select session to mount (0 = load last recorded session): ", 0, session))
        return kInvalid;
    // The session has to be chosen before mounting. For 0 the property is not written at all,
    // which leaves the volume's own setting in force.
    if (session != 0) {
        const auto value = static_cast<uint32_t>(session);
        const int32_t result = AS_Volume_SetProperty(*volume, 17, sizeof value, &value);
        if (result != AS_Ok)
            return result;
    }
    return ASMountVolume(volume, type);
}

int32_t ASArchiveFile(ConsoleInput &input, AS_Volume *volume)
{
    std::string source, destination;
    uint64_t location = 0;
    if (!input.path("Please enter full path of file to archive on media:", source) ||
        !input.path("Please enter destination full path of file to archive on media:", destination) ||
        !input.numberOr("Please enter location to write to (0 to write last loc):", 0, location))
        return kInvalid;
    return ASAddFileFromStream(location, 1, volume, source, destination);
}

// Sends a folder to the volume either in one call or entry by entry. Going entry by entry gives a
// separate library call for each item, and the first failure ends the loop and is returned.
int32_t ASArchiveFolder(ConsoleInput &input, AS_Volume *volume)
{
    std::string source, destination;
    uint64_t separately = 0;
    if (!input.path("Please enter full path of source directory to archive on media:", source) ||
        !input.path("Please enter full path of destination directory to archive on media:", destination))
        return kInvalid;
    burnLog("Please enter '1' to send each entry in directory separately:");
    if (!input.numberOr("(default '0' sends whole directory in one call)", 0, separately))
        return kInvalid;
    if (separately != 1)
        return ASAddFolderToVolume(volume, destination, source);
    ASPathList items;
    int32_t result = ASScanFolder(items, source);
    std::string sent;  // the last folder sent: its tree went with it
    for (size_t i = 0; result == AS_Ok && i < items.size(); ++i) {
        // Skips what a folder already sent has brought along. After "/src/a", the item "/src/a/x"
        // is skipped, but "/src/ab" is not, thanks to the added slash. This relies on a folder
        // being listed before its contents. rfind with position 0 can match only at the start of
        // the string.
        if (!sent.empty() && items[i].rfind(sent + "/", 0) == 0)
            continue;
        result = ASAddFolderToVolume(volume, ASVolumePath(destination, items[i], source), items[i]);
        if (ASIsHDFolder(items[i]))
            sent = items[i];
    }
    return result;
}

// Scans the source folder and hands the whole list to ASWriteFileList, then compares what was
// listed with what was written.
int32_t ASWriteFolderRealTime(ConsoleInput &input, AS_Volume *volume)
{
    std::string source, destination;
    if (!input.path("Please enter full path of source folder to write to media in real-time:", source) ||
        !input.path("Please enter full path of destination to write to media:", destination))
        return kInvalid;
    ASPathList items;
    int32_t result = ASScanFolder(items, source);
    if (result != AS_Ok)
        return result;
    // Must be taken before the call, because the list passed by reference is shorter afterwards by
    // the entries that were dealt with.
    const size_t listed = items.size();
    size_t index = 0;
    result = ASWriteFileList(items, source, destination, volume, index, false, 0);
    // What is left in the list counts as unwritten: 10 listed and 3 remaining means 7 written. The
    // shortfall is logged even when the result is AS_Ok.
    const size_t written = listed - items.size();
    if (written != listed)
        burnLog("We wrote " + std::to_string(written) + " files, expected to write: " + std::to_string(listed));
    return result;
}

int32_t ASCreateEntryCommand(ConsoleInput &input, AS_Volume *volume)
{
    std::string path;
    uint64_t type = 1;
    const uint64_t file = 1;
    if (!input.path("Please enter path of entry:", path) ||
        !menu(input, "Please enter type of entry:", {"1 - File", "2 - Directory", "8 - Realtime File"}, type, &file))
        return kInvalid;
    // A number other than 2 or 8 makes an ordinary file, the same as the default answer.
    const int32_t kind = type == 2 ? AS_EntryFolder : type == 8 ? AS_EntryRealtimeFile : AS_EntryFile;
    const ASWidePath entry(path);
    return AS_Volume_CreateEntry(*volume, &entry.descriptor, kind, 1);
}

// All five answers are read before the mirror is created, so input that ends halfway leaves the
// volume unchanged. The offset and sizes are 64-bit, while the number of extents must fit in 32
// bits.
int32_t ASMirrorCommand(ConsoleInput &input, AS_Volume *volume)
{
    std::string source, mirror;
    uint64_t offset = 0, size = 0;
    uint32_t count = 0;
    if (!input.path("Please enter source file on volume to mirror:", source) ||
        !input.path("Please enter path of mirror file:", mirror) ||
        !input.number("Please enter the byte offset of the extents:", offset) ||
        !input.number("Please enter the number of extents:", count) ||
        !input.number("Please enter the size of each extent:", size))
        return kInvalid;
    return ASCreateMirrorFile(volume, source, mirror, offset, count, size);
}

int32_t ASDeleteCommand(ConsoleInput &input, AS_Volume *volume)
{
    std::string path;
    if (!input.path("Please enter file / directory name to delete:", path))
        return kInvalid;
    return ASDeleteEntry(volume, path);
}

int32_t ASPrepareCommand(ConsoleInput &input, AS_Volume *volume)
{
    uint64_t border = 0;
    bool verify = false;
    if (!menu(input, "Prepare volume.. enter border option:",
              {" 1 - border open", " 2 - border close", " 3 - border final"}, border) ||
        border > 3 || !input.yes("Prepare volume... Do you want to verify media? (Y/N):", verify))
        return kInvalid;
    return ASPrepareVolume(volume, static_cast<int32_t>(border), verify ? 1 : 0);
}

// The border option comes from the caller, so this command asks only about verification and read
// failures. The allowance must be stored in the volume before the flush that is to use it.
int32_t ASFlushCommand(ConsoleInput &input, AS_Volume *volume, int32_t border)
{
    bool verify = false;
    uint64_t failures = 1;
    if (!input.yes("Flush volume... Do you want to verify media? (Y/N):", verify) ||
        !input.numberOr("Enter # of src read failures allowed: 0=fail on any, 1=never fail", 1, failures))
        return kInvalid;
    const auto allowed = static_cast<uint32_t>(failures);
    // The flush goes ahead whatever this answers; a refusal is still shown.
    ASPrintError(AS_Volume_SetProperty(*volume, AS_VolumeReadFailuresAllowed, sizeof allowed, &allowed));
    return ASConsoleFlushVolume(border, verify ? 1 : 0, volume);
}

int32_t ASSetVolumePropertyCommand(ConsoleInput &input, AS_Volume *volume)
{
    uint64_t choice = 0;
    if (!menu(input, "Please select property to set:",
              {" 0 - Set Volume Name", " 1 - Set Volume Delimiter", " 2 - Set Volume Creation Date",
               " 3 - Set Volume Modification Date", " 4 - Set Volume FastWrites (Streaming) ON",
               " 5 - Set Volume FastWrites (Streaming) OFF", " 6 - Set Volume Verify Not Required (VNR) Mode ON",
               " 7 - Set Volume Verify Not Required (VNR) Mode OFF", " 8 - Set Volume Flush Date",
               " 9 - Set Volume File System", "99 - Cancel"},
              choice))
        return kInvalid;
    // The value parameter is a local copy, which gives the library an address to read from for the
    // length of the call.
    auto set32 = [&](int32_t id, uint32_t value) { return AS_Volume_SetProperty(*volume, id, sizeof value, &value); };
    switch (choice) {
    case 0: {
        std::string name;
        if (!input.path("Please enter new volume name:", name))
            return kInvalid;
        const ASWidePath text(name);
        // The property's value is the descriptor itself, so its own size is passed and not the
        // length of the name. The text object must live until the call returns.
        return AS_Volume_SetProperty(*volume, AS_VolumeName, sizeof text.descriptor, &text.descriptor);
    }
    case 1: {
        std::string delimiter;
        if (!input.path("Please enter new delimiter for volume:", delimiter))
            return kInvalid;
        // Just one byte is sent, so typing "ab" sets 'a'. An empty string sends a zero byte, since
        // data() then points at the terminator.
        return AS_Volume_SetProperty(*volume, AS_VolumeDelimiter, 1, delimiter.data());
    }
    case 2:
    case 3:
    case 8: {
        AS_Date date{};
        const int32_t result = ASDateEntry(input, date);
        if (result != AS_Ok)
            return result;
        // The three dates share their questions and format and differ only in the property id:
        // choice 8 uses 20.
        const int32_t id = choice == 2 ? AS_VolumeCreated : choice == 3 ? AS_VolumeModified : 20;
        return AS_Volume_SetProperty(*volume, id, sizeof date, &date);
    }
    case 4:
    case 5: return set32(11, choice == 4 ? 1 : 0);
    case 6:
    case 7: return set32(18, choice == 6 ? 1 : 0);
    case 9: {
        uint32_t fileSystems = 0;
        if (!ASAskFileSystem(input, 0x402, fileSystems))
            return kInvalid;
        // A cancelled choice returns success without touching the volume; writing the 0 would
        // store an empty set of file systems.
        return fileSystems == 0 ? int32_t(AS_Ok) : set32(AS_VolumeFileSystems, fileSystems);
    }
    case 99: return AS_Ok;
    default: return kInvalid;
    }
}

int32_t ASVolumeInfoCommand(ConsoleInput &input, AS_Volume *volume, const AS_StorageDevice &device)
{
    uint64_t choice = 0;
    if (!menu(input, "Please select property to set:",
              {" 0 - Get Volume Info", " 1 - Get Media Freespace", " 2 - Get Volume Freespace", " 3 - Get BootType",
               "99 - Cancel"},
              choice))
        return kInvalid;
    uint64_t bytes = 0;
    switch (choice) {
    case 0: return ASDumpVolume(volume);
    // bytes receives the figure for callers that need it; here it is discarded, and only the
    // result code goes back.
    case 1: return ASPrintMediaFreeBytes(device, bytes);
    case 2: return ASGetFreeBytes(volume, bytes);
    case 3: return ASPrintBootType(volume);
    case 99: return AS_Ok;
    default: return kInvalid;
    }
}

int32_t ASEntryInfoCommand(ConsoleInput &input, AS_Volume *volume)
{
    std::string path;
    if (!input.path("Please enter full path of file on media to get properties of:", path))
        return kInvalid;
    return ASDumpEntry(volume, path);
}

int32_t ASFileInfoCommand(ConsoleInput &input, AS_Volume *volume)
{
    std::string path;
    if (!input.path("Please enter full path of file on media to get properties of:", path))
        return kInvalid;
    return ASDumpFile(volume, path, false);
}

int32_t ASBootImageCommand(ConsoleInput &input, AS_Volume *volume)
{
    std::string path;
    uint64_t choice = 0;
    if (!input.path("Please enter path of boot file on hard disc:", path) ||
        !menu(input, "Please enter type of boot image:",
              {"0 - 1.2 floppy image", "1 - 1.44 floppy image", "2 - 2.88 floppy image", "3 - Hard Drive image",
               "4 - No emulation boot image", "5 - No emulation boot image with Boot Info table"},
              choice))
        return kInvalid;
    // The library's types start one above the menu: choice 0 becomes 1 and choice 5 becomes 6.
    // Numbers past 5 become 0.
    const int32_t type = choice <= 5 ? static_cast<int32_t>(choice) + 1 : 0;
    const ASWidePath file(path);
    // The size is measured on the hard disc file named by the user, the same path that the
    // descriptor carries.
    return AS_Volume_SetBootable(*volume, &file.descriptor, type, ASHDFileSize(path));
}

// Sets a property of an entry by its path, without opening it. ASChangeFilePropertyCommand instead
// works through an open file and shows the value before and after.
int32_t ASSetEntryPropertyCommand(ConsoleInput &input, AS_Volume *volume)
{
    std::string path;
    uint64_t choice = 0;
    if (!input.path("Please enter full path of file on media to set properties of:", path) ||
        !menu(input, "Please select property to set:",
              {" 0 - Set File Name", " 1 - Set File Size", " 2 - Set File Creation Date",
               " 3 - Set File Modification Date", " 4 - Set File Realtime Flag", "99 - Cancel"},
              choice))
        return kInvalid;
    const ASWidePath entry(path);
    auto set = [&](int32_t id, uint32_t size, const void *value) {
        return AS_Volume_SetEntryProperty(*volume, &entry.descriptor, id, size, value);
    };
    switch (choice) {
    case 0: {
        std::string target;
        if (!input.path("Please enter new path of file on media:", target))
            return kInvalid;
        const ASWidePath text(target);
        // As with the volume name, the value sent is the string descriptor, which is why its size
        // is used.
        return set(AS_EntryPath, sizeof text.descriptor, &text.descriptor);
    }
    case 1: {
        uint64_t size = 0;
        if (!input.number("Please enter new size of file on media:", size))
            return kInvalid;
        return set(AS_EntrySize, sizeof size, &size);
    }
    case 2:
    case 3: {
        AS_Date date{};
        const int32_t result = ASDateEntry(input, date);
        if (result != AS_Ok)
            return result;
        return set(choice == 2 ? AS_EntryCreated : AS_EntryModified, sizeof date, &date);
    }
    case 4: {
        uint64_t flag = 0;
        if (!input.number("Please enter 1 for realtime (fast reads/writes), 0 for normal:", flag))
            return kInvalid;
        // Reduces the answer to 0 or 1, so a reply of 7 is stored as 1.
        const uint32_t value = flag ? 1 : 0;
        return set(AS_EntryRealtime, sizeof value, &value);
    }
    case 99: return AS_Ok;
    default: return kInvalid;
    }
}

// Changes one property through an open file: it asks for the new value, opens the file, shows the
// old value, sets the new one and reads it back. Each step must succeed for the next to run. Later
// switches can use default for the flags because numbers above 5 are turned away here.
int32_t ASChangeFilePropertyCommand(ConsoleInput &input, AS_Volume *volume)
{
    std::string path;
    uint64_t choice = 0;
    if (!input.path("Please enter full path of file on media to set properties of:", path) ||
        !menu(input, "Please select file property to set:",
              {" 0 - Set File name", " 1 - Set File size", " 2 - Set File Creation Date",
               " 3 - Set File Modification Date", " 4 - Set File Realtime flag", " 5 - Set File Hidden flag",
               "99 - Cancel"},
              choice) ||
        choice > 5)
        return kInvalid;
    // What each choice asks for, before anything is opened.
    std::string newName;
    uint64_t number = 0;
    AS_Date date{};
    switch (choice) {
    case 0:
        if (!input.path("Please enter new full path for file on media:", newName))
            return kInvalid;
        break;
    case 1:
        if (!input.number("Please enter new file size of file on media:", number))
            return kInvalid;
        break;
    case 2:
    case 3: {
        const int32_t result = ASDateEntry(input, date);
        if (result != AS_Ok)
            return result;
        break;
    }
    case 4:
        if (!input.number("Please enter 1 for realtime (fast reads/writes), 0 for normal:", number))
            return kInvalid;
        break;
    default:
        if (!input.number("Please enter 1 for hidden, 0 for normal:", number))
            return kInvalid;
        break;
    }
    const ASWidePath entry(path);
    // Declared before the open so that the returns below close the file through its destructor,
    // once the open flag is set.
    VolumeFile file;
    int32_t result = AS_Volume_OpenFile(*volume, &entry.descriptor, AS_FileRead, &file.file);
    if (result != AS_Ok)
        return result;
    file.open = true;
    uint32_t size = 0;
    // Reads the chosen property from the open file and prints it, with wording for before or after
    // the change. It hands back the library's result, and prints nothing if the read failed.
    auto show = [&](bool after) -> int32_t {
        switch (choice) {
        case 0: {
            // The library is offered 4095 of the 4096 zeroed units, given in bytes. The last unit
            // therefore stays zero and ends the text that wideProperty reads.
            std::vector<char16_t> text(4096, 0);
            const int32_t r = AS_File_GetProperty(file.file, AS_EntryPath, 2 * 4095, text.data(), &size);
            if (r == AS_Ok)
                burnLog((after ? "Filename is now: " : "Filename was: ") + wideProperty(text));
            return r;
        }
        case 1: {
            uint64_t bytes = 0;
            const int32_t r = AS_File_GetProperty(file.file, AS_EntrySize, sizeof bytes, &bytes, &size);
            if (r == AS_Ok)
                burnLog((after ? "File size is now: " : "File size was: ") + std::to_string(bytes));
            return r;
        }
        case 2:
        case 3: {
            AS_Date value{};
            const int32_t r = AS_File_GetProperty(file.file, choice == 2 ? AS_EntryCreated : AS_EntryModified,
                                                  sizeof value, &value, &size);
            if (r == AS_Ok)
                ASPrintDate(value, !after ? "Date was: " : choice == 3 ? "Date is: " : "Date is now: ");
            return r;
        }
        default: {
            uint32_t flag = 0;
            const int32_t r = AS_File_GetProperty(file.file, choice == 4 ? AS_EntryRealtime : AS_EntryHidden,
                                                  sizeof flag, &flag, &size);
            const char *label = choice == 4 ? (after ? "Realtime is now: " : "Realtime bit was: ")
                                            : (after ? "Hidden is now: " : "Hidden bit was: ");
            if (r == AS_Ok)
                burnLog(label + std::to_string(flag));
            return r;
        }
        }
    };
    // Reading the old value first also guards the change: if the property cannot be read, nothing
    // is written.
    if ((result = show(false)) != AS_Ok)
        return result;
    switch (choice) {
    case 0: {
        const ASWidePath text(newName);
        result = AS_File_SetProperty(file.file, AS_EntryPath, sizeof text.descriptor, &text.descriptor);
        break;
    }
    case 1: result = AS_File_SetProperty(file.file, AS_EntrySize, sizeof number, &number); break;
    case 2:
    case 3:
        result = AS_File_SetProperty(file.file, choice == 2 ? AS_EntryCreated : AS_EntryModified, sizeof date, &date);
        break;
    default: {
        const uint32_t flag = number ? 1 : 0;
        result = AS_File_SetProperty(file.file, choice == 4 ? AS_EntryRealtime : AS_EntryHidden, sizeof flag, &flag);
        break;
    }
    }
    // The value is read back from the same handle, so after a rename the new name is shown without
    // looking up the old path again.
    if (result != AS_Ok || (result = show(true)) != AS_Ok)
        return result;
    // Ownership is taken back from the destructor, because a failed close must be reported and a
    // destructor could not return its result. The flag is cleared first so that the handle is
    // closed only once.
    file.open = false;
    return AS_File_Close(file.file);
}

int32_t ASReadRangeCommand(ConsoleInput &input, AS_Volume *volume)
{
    std::string path;
    uint64_t start = 0, end = 0;
    if (!input.path("Please enter file to read:", path) || !input.number("Please enter start position:", start) ||
        !input.number("Please enter end position:", end))
        return kInvalid;
    // ASReadRange takes the end before the start, the reverse of the questions above. Both are
    // 64-bit numbers, so the compiler would not notice a swap.
    return ASReadRange(volume, path, end, start);
}

// Copies an entry from the volume to the hard disc. The entry's type is looked up first because
// ASCopyEntryToHD needs it, and a failed lookup ends the command before anything is copied.
int32_t ASCopyToHDCommand(ConsoleInput &input, AS_Volume *volume)
{
    std::string path, destination;
    if (!input.path("Please enter full path of file on media to copy:", path) ||
        !input.path("Please enter destination path on hard disc:", destination))
        return kInvalid;
    const ASWidePath entry(path);
    int32_t type = 0;
    const int32_t result = AS_Volume_GetEntryInfo(*volume, &entry.descriptor, &type, nullptr);
    if (result != AS_Ok)
        return result;
    return ASCopyEntryToHD(type, destination, volume, path);
}
