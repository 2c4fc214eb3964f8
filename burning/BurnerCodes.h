#pragma once
// The burner's codes: the results of TavoMediaBurner's operations, the media filter of its drive
// listings and the tray status the storage library reports.

#include <cstdint>

enum BurnerResult : int {
    BurnerOk = 0,
    BurnerDeviceNotReady = 1,
    BurnerNoDrive = 2,          // no writer drive found, or the device state can't be read
    BurnerDiscNotWritable = 3,  // not writable or not blank
    BurnerDiscFull = 4,
    BurnerNoFreeBlock = 5,
    BurnerNoDisc = 7,
    BurnerDriveIdZero = 9,  // the drive is none
    BurnerFinished = 11,    // the burn wrote every file
    BurnerCancelled = 14,
    BurnerFileNotFound = 32,  // the storage library answered AS_FileNotFound
    BurnerQueryUnavailable = 38,
    BurnerStorageFailed = 39,  // any other failure of the storage library
    BurnerFileTooLarge = 40,   // a file the disc's volume can't hold
    BurnerNotAppendable = 41,  // the disc's file system takes no new session
    BurnerImageVolumeFull = 42,  // no room for an image drive's image on its volume
};

// Which writer drives a listing keeps.
enum MediaFilter : int { CdWriters = 1, DvdWriters = 2, CdAndDvdWriters = 3 };

// The storage library's tray status property (AS_DeviceTrayStatus).
enum TrayStatus : uint32_t { TrayStatusUnknown = 1, TrayStatusOpen = 2, TrayStatusClosed = 3 };
