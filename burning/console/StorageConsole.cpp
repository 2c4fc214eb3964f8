/*
 * Runs a numbered text menu over the storage library, one command per round, until 99 or the end
 * of the input. The commands share the console's current device, volume and format: those that
 * choose a device or open a volume set the handles that later ones work on, so a device is
 * normally chosen before the media and volume commands. A failed command is printed and remembered
 * for the exit code but doesn't end the session. The destructor closes whatever is still open.
 */
#include "burning/console/StorageConsole.h"

#include "burning/StorageCallbacks.h"
#include "burning/console/StorageCompare.h"
#include "burning/console/StorageConsoleCommands.h"
#include "burning/console/StorageConsoleRoutines.h"
#include "burning/console/StorageConsoleVolumeOps.h"
#include "burning/console/StoragePropertyDumps.h"
#include "burning/StorageText.h"
#include "burning/StorageVolumeOps.h"

namespace {

// Text only: the numbers are matched by the switch in round, so a command that is added or
// renumbered must be changed in both places.
const char *const kMenu[] = {
    "Storage console commands:",
    " 1 - List devices",
    " 2 - Choose device by index",
    " 3 - Choose device by path",
    " 4 - Set up drives",
    " 5 - Exclusive access",
    " 6 - Toggle tray",
    " 7 - Dump media",
    " 8 - Dump tracks",
    " 9 - Set media property",
    "10 - Erase media",
    "11 - Open volume",
    "12 - Create volume",
    "13 - Mount volume",
    "14 - Show format",
    "15 - Set volume property",
    "16 - Volume info",
    "17 - Archive file",
    "18 - Archive folder",
    "19 - Write folder in real time",
    "20 - Create entry",
    "21 - Delete entry",
    "22 - Mirror file",
    "23 - Entry info",
    "24 - File info",
    "25 - Set entry property",
    "26 - Change file property",
    "27 - List entries",
    "28 - Read range",
    "29 - Copy file to hard disc",
    "30 - Compare",
    "31 - Boot image",
    "32 - Prepare volume",
    "33 - Flush volume",
    "34 - Close volume",
    "35 - Cancel percentage",
    "36 - Device notifications",
    "37 - Eject button test",
    "99 - Exit",
};

}  // namespace

// The media prompts read from the same stream as the menu, so scripted input reaches both in
// order. The stream is the caller's and must outlive the console.
StorageConsole::StorageConsole(std::istream &in) : input_(in) { setMediaPromptInput(&in); }

StorageConsole::~StorageConsole()
{
    ASStopDeviceNotifications();
    // The prompts hold a pointer to the caller's stream, so it is withdrawn before the console
    // goes away.
    setMediaPromptInput(nullptr);
    // The volume is closed first, while the device it was opened on is still open; the format and
    // the device follow. A zero handle means there is nothing to close.
    if (volume_ != 0)
        closeVolume();
    if (format_ != 0)
        AS_Format_Close(format_);
    if (device_.words[0] != 0)
        AS_StorageDevice_Close(&device_);
    ASOpenedDeviceTable &table = ASOpenedDevices();
    // Takes devices from the end and lowers the count before each close, so the table never counts
    // a device that has already been handed to the library for closing.
    while (table.count > 0)
        AS_StorageDevice_Close(&table.devices[--table.count]);
}

// The exit code is 1 if any command failed, even when later ones succeeded.
int StorageConsole::run()
{
    bool failed = false;
    for (;;) {
        int32_t result = AS_Ok;
        const bool more = round(result);
        // The result is looked at before the decision to stop, so an error from the last command
        // is still printed and counted.
        if (result != AS_Ok) {
            failed = true;
            ASPrintError(&device_, result);
        }
        if (!more)
            break;
    }
    return failed ? 1 : 0;
}

// Returns whether to go on, while the command's own outcome goes into result. Input that ends at
// the prompt returns false and leaves result alone, so it isn't a failure.
bool StorageConsole::round(int32_t &result)
{
    for (const char *line : kMenu)
        burnLog(line);
    uint64_t command = 0;
    std::string answer;
    if (!input_.line("Please select command:", answer))
        return false;
    // An answer that isn't a number is an error of this round only; the menu comes up again.
    if (!ConsoleInput::parseNumber(answer, command)) {
        result = AS_InvalidParameter;
        return true;
    }
    uint32_t found = 0;
    switch (command) {
    case 1: result = ASListDevices(found); break;
    case 2: result = ASChooseDeviceByIndex(input_, device_); break;
    case 3: result = ASChooseDeviceByPath(input_, device_); break;
    case 4: result = ASSetUpDrives(input_, &volume_); break;
    case 5: result = ASExclusiveAccessCommand(input_, device_); break;
    case 6: result = ASToggleTray(device_); break;
    case 7: result = ASDumpMediaWhenReady(device_); break;
    case 8: result = dumpTracks(); break;
    case 9: result = ASMediaPropertyCommand(input_, device_, testWrites_); break;
    case 10: result = ASEraseDisc(device_); break;
    case 11: result = openVolume(); break;
    case 12: result = ASCreateCommand(input_, &volume_); break;
    case 13: result = ASMountCommand(input_, &volume_); break;
    case 14: result = ASShowFormat(device_, format_); break;
    case 15: result = ASSetVolumePropertyCommand(input_, &volume_); break;
    case 16: result = ASVolumeInfoCommand(input_, &volume_, device_); break;
    case 17: result = ASArchiveFile(input_, &volume_); break;
    case 18: result = ASArchiveFolder(input_, &volume_); break;
    case 19: result = ASWriteFolderRealTime(input_, &volume_); break;
    case 20: result = ASCreateEntryCommand(input_, &volume_); break;
    case 21: result = ASDeleteCommand(input_, &volume_); break;
    case 22: result = ASMirrorCommand(input_, &volume_); break;
    case 23: result = ASEntryInfoCommand(input_, &volume_); break;
    case 24: result = ASFileInfoCommand(input_, &volume_); break;
    case 25: result = ASSetEntryPropertyCommand(input_, &volume_); break;
    case 26: result = ASChangeFilePropertyCommand(input_, &volume_); break;
    case 27: result = ASListEntries(&volume_, "/", false); break;
    case 28: result = ASReadRangeCommand(input_, &volume_); break;
    case 29: result = ASCopyToHDCommand(input_, &volume_); break;
    case 30: result = ASCompareCommand(&volume_, input_); break;
    case 31: result = ASBootImageCommand(input_, &volume_); break;
    case 32: result = ASPrepareCommand(input_, &volume_); break;
    case 33: result = ASFlushCommand(input_, &volume_, AS_BorderOpen); break;
    case 34: result = closeVolume(); break;
    case 35: result = ASCancelPercentCommand(input_); break;
    case 36: result = ASDeviceNotificationsCommand(); break;
    case 37: result = ASEjectButtonTest(device_); break;
    // Leaves without touching result, so a normal exit adds no failure.
    case 99: return false;
    default: result = AS_InvalidParameter; break;
    }
    // An answer cut off by the end of the input ends the console after its command.
    return !input_.ended();
}

int32_t StorageConsole::dumpTracks()
{
    uint64_t kind = 0;
    uint32_t size = 0;
    // A failed query counts as not a CD, so ASDumpTracks is then called with true, as it is for a
    // DVD.
    const bool cd =
        AS_StorageDevice_GetMediaProperty(&device_, AS_MediaKind, 8, &kind, &size, 0, nullptr, 0) == AS_Ok &&
        (kind == AS_KindCdRom || kind == AS_KindCdR || kind == AS_KindCdRw);
    return ASDumpTracks(device_, !cd);
}

int32_t StorageConsole::openVolume()
{
    // The open below writes its handle into volume_, so the old volume is closed first; otherwise
    // its handle would be lost.
    if (volume_ != 0)
        closeVolume();
    return ASOpenVolume(device_, &volume_);
}

int32_t StorageConsole::closeVolume()
{
    const int32_t result = ASCloseVolume(&volume_);
    // Cleared even when the close reports an error, because a nonzero handle means open here, and
    // openVolume or the destructor would otherwise close the same volume again.
    volume_ = 0;
    return result;
}
