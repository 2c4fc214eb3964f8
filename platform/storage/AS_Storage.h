#pragma once
// The storage library: optical writers, their media and disc volumes. Every call returns 0 or a
// negative result code.
//
// Handles (devices, volumes, formats, files) are tokens into the library's own tables: any thread
// may use them, and the library serialises the calls on one volume or file. A handle closed is
// gone; a call with it answers AS_InvalidHandle. Texts in (AS_String) are read during the call
// only; buffers out belong to the caller, and a buffer too small answers AS_BufferOverflow with
// the size needed in *size. Progress callbacks run on the thread that made the call, before it
// returns; only the device-change handler runs on a thread of the library.

#include <cstdint>

extern "C" {

#define AS_API __attribute__((visibility("default")))

enum AS_Result : int32_t {
    AS_Ok = 0,
    AS_BufferOverflow = -97010,
    AS_Fatal = -97011,
    AS_NotFound = -97012,
    AS_NotImplemented = -97013,
    AS_NotSupported = -97015,
    AS_InvalidAccess = -97017,
    AS_InvalidFile = -97030,
    AS_InvalidFolder = -97031,
    AS_InvalidIndex = -97032,
    AS_InvalidMediaType = -97034,
    AS_InvalidOperation = -97037,
    AS_InvalidParameter = -97038,
    AS_InvalidHandle = -97044,
    AS_DeviceError = -97060,
    AS_NoMedia = -97061,
    AS_MediaFull = -97063,
    AS_NotEnoughStorage = -97064,
    AS_DeviceInUse = -97065,
    AS_TrackCountOverflow = -97070,
    AS_DeviceSenseError = -97071,  // the drive refused a command: AS_StorageDevice_GetError tells why
    AS_MediaError = -97074,
    AS_FileExists = -97080,
    AS_FileNotFound = -97081,
    AS_FolderExists = -97082,
    AS_FolderNotFound = -97083,
    AS_FileOpenFailed = -97084,
    AS_UserCancelled = -97120,
    AS_StreamCallbackError = -97121,
    AS_DataMiscompare = -97140,
    AS_WriteError = -97141,
    AS_ReadError = -97142,
    AS_AudioDecoderError = -97160,
};

// A device: an opaque 36-byte handle; a first word of 0 means none.
struct AS_StorageDevice {
    uint32_t words[9];
};

using AS_Volume = uint32_t;
using AS_File = uint32_t;    // a file opened on a volume
using AS_Format = uint32_t;  // the format found on a disc

// A date: zone in quarter hours east of UTC.
struct AS_Date {
    uint16_t year;
    uint8_t month;
    uint8_t day;
    uint8_t hour;
    uint8_t minute;
    uint8_t second;
    int8_t zone;
};

enum AS_StringType : int32_t { AS_StringAnsi = 1, AS_StringUtf8 = 2, AS_StringUtf16 = 3 };

// A text passed to the library: its kind, its length in characters with the terminator, and the data.
struct AS_String {
    int32_t type;
    int32_t size;
    const void *data;
};

// The devices an operation concerns.
struct AS_DeviceList {
    uint32_t count;
    AS_StorageDevice *devices;
};

enum AS_DeviceClass : int32_t { AS_ClassWriters = 1, AS_ClassAll = 3 };
enum AS_DeviceState : int32_t { AS_StateReady = 17, AS_StateNotReady = 70, AS_StateBecomingReady = 71 };
enum AS_AccessMode : int32_t { AS_AccessTake = 1, AS_AccessRelease = 3, AS_AccessQuery = 4 };
enum AS_TrayCommand : int32_t { AS_TrayLock = 0, AS_TrayUnlock = 1, AS_TrayOpen = 2, AS_TrayClose = 3,
                                AS_TrayCloseForce = 5 };
enum AS_ProgressEvent : int32_t { AS_EventProgress = 1, AS_EventInsertMedia = 2, AS_EventError = 3 };
enum AS_FileSystem : int32_t {
    AS_FileSystemIsoLevel2Long = 0x8,
    AS_FileSystemUdf15 = 0x800,
    AS_FileSystemAudio = 0x200000
};

// Device properties.
enum AS_DeviceProperty : int32_t {
    AS_DeviceDescription = 0,   // UTF-16, up to 1024 bytes
    AS_DeviceDrivePath = 6,     // UTF-16, up to 512 bytes
    AS_DeviceFeatures = 10,     // 4 bytes: 0x01 writer, 0x40 DAP
    AS_DeviceMediaKinds = 11,   // 8 bytes of media kind bits
    AS_DeviceTrayStatus = 12,   // 4 bytes: 2 open, 3 closed, 1 unknown
    AS_DeviceBusInfo = 17,      // 136 bytes: bus type (4), address flag, adapter, target, unit (1 each)
    AS_DeviceMaxTransfer = 18,  // 4 bytes
    AS_DeviceLayers = 20,       // 4 bytes: layers written on the media kind given as an 8-byte qualifier
    AS_DeviceBufferSize = 21,   // 4 bytes
    AS_DeviceEjectPresses = 23, // 4 bytes: presses of the eject button while the tray is locked
    AS_DeviceSerialNumber = 0x30005,  // the drive's own bytes
    AS_DeviceKind = 99,         // 4 bytes: 0 device, 1 file, 4 folder
};

// Media properties.
enum AS_MediaProperty : int32_t {
    AS_MediaSessionCount = 3,
    AS_MediaTrackCount = 4,
    AS_MediaLayerCount = 5,
    AS_MediaLayerType = 6,      // 0 one layer
    AS_MediaWriteSpeed = 24,    // settable: kB per second; 0 an image drive's no pace, an optical drive's fastest
    AS_MediaWriteRates = 26,    // write speeds in kB per second, as AS_MediaWriteSpeeds
    AS_MediaLayerCapacity = 8,  // blocks per layer, index -1 for all
    AS_MediaLayerStart = 9,
    AS_MediaState = 12,         // media state bits
    AS_MediaFeatures = 13,      // 0x200 destroyable
    AS_MediaBytesUsed = 18,
    AS_MediaBytesFree = 19,
    AS_MediaKind = 30,          // 8 bytes of media kind bits; settable on image drives
    AS_MediaFileFormat = 31,
    AS_MediaWriteProtectionTypes = 51,  // 4 bytes: software write protection kinds supported
    AS_MediaReadSpeed = 23,     // kB per second (optical drives); settable on optical drives
    AS_MediaTestWrite = 99,     // 4 bytes: non-zero makes the next writes a test that writes nothing
    AS_MediaRecordMode = 100,   // 4 bytes: AS_RecordMode of the next writes
    AS_MediaReadSpeedHundredths = 0x10000,   // hundredths of 1x (optical drives); settable on optical drives
    AS_MediaWriteSpeedHundredths = 0x10001,  // settable: hundredths of 1x
    AS_MediaWriteSpeeds = 0x10003,
    AS_MediaAuthentication = 0x30004,
    AS_MediaCopyProtection = 0x30006,
};

// Track properties, 4 bytes each, of tracks numbered from 1.
enum AS_TrackProperty : int32_t {
    AS_TrackBlockSize = 1,
    AS_TrackType = 4,           // 1 data
    AS_TrackSession = 6,
    AS_TrackStart = 7,
    AS_TrackLength = 8,
    AS_TrackRecordedLength = 9,
    AS_TrackState = 11,         // track state bits (0: recorded and closed)
    AS_TrackCopyrighted = 14,
    AS_TrackExtents = 23,
    AS_TrackLastRecorded = 27,
};

enum AS_MediaKindBits : uint32_t {
    AS_KindCdRom = 0x1, AS_KindCdR = 0x2, AS_KindCdRw = 0x4,
    AS_KindDvdRom = 0x40, AS_KindDvdR = 0x80, AS_KindDvdRw = 0x100, AS_KindDvdPlusR = 0x200,
    AS_KindDvdPlusRw = 0x400, AS_KindDvdRam = 0x800, AS_KindDvdPlusR9 = 0x1000, AS_KindDvdR9 = 0x2000,
    AS_KindBdR = 0x4000, AS_KindBdRe = 0x8000, AS_KindHdDvdRom = 0x10000, AS_KindHdDvdR = 0x20000,
    AS_KindHdDvdRw = 0x40000, AS_KindBdRom = 0x80000,
};

enum AS_RecordMode : int32_t { AS_RecordNone = 0, AS_RecordTao = 1, AS_RecordSao = 2 };

enum AS_MediaStateBits : uint32_t {
    AS_MediaReadable = 0x1, AS_MediaWritable = 0x2, AS_MediaAppendable = 0x8, AS_MediaRewrite = 0x20,
    AS_MediaErasable = 0x80, AS_MediaWriteProtected = 0x400, AS_MediaBlank = 0x1000,
};

// The progress record handed to a callback, in 32-bit words. Volume operations fill phase, status
// and device id (size 24); device operations fill device id, status, operation and the error
// counts (size 36).
struct AS_ProgressRecord {
    uint32_t size;
    uint32_t doneBlocks;
    uint32_t totalBlocks;
    int32_t first;   // volume: phase; device: device id
    int32_t second;  // status
    int32_t third;   // volume: device id; device: operation
    uint32_t sourceReadErrors;
    uint32_t realtimeReadErrors;
    uint32_t miscompares;
};

// Phases of volume operations and operations of device operations, as reported in progress.
enum AS_VolumePhase : int32_t { AS_PhaseProgress = 0, AS_PhaseFormat = 1, AS_PhaseMount = 2, AS_PhasePlan = 3,
                                AS_PhaseWrite = 4, AS_PhaseClose = 5, AS_PhaseVerify = 6 };
enum AS_DeviceOperation : int32_t { AS_OperationWriting = 3, AS_OperationErasing = 7, AS_OperationIdle = 0x10000 };

// Volume properties.
enum AS_VolumeProperty : int32_t {
    AS_VolumeFileSystems = 1,     // 4 bytes of file-system bits
    AS_VolumeType = 2,            // 4 bytes: 1 data
    AS_VolumeState = 3,           // 4 bytes: 0x1 mounted, 0x2 dirty, 0x4 appendable
    AS_VolumeName = 4,            // narrow text; settable while mastering
    AS_VolumeBlockSize = 5,       // 4 bytes
    AS_VolumeFreeBlocks = 6,      // 4 bytes
    AS_VolumeModified = 7,        // AS_Date, of a volume read from the disc
    AS_VolumeCreated = 8,         // AS_Date, of a volume read from the disc
    AS_VolumeDelimiter = 9,       // 1 byte: '/'
    AS_VolumeApplicationId = 10,  // narrow text
    AS_VolumeFiles = 12,          // 4 bytes
    AS_VolumeFolders = 13,        // 4 bytes
    AS_VolumeProtection = 14,     // 4 bytes: 0 none
    AS_VolumeEstimatedFree = 15,  // 4 bytes: free blocks less what the entries added so far need
    AS_VolumeEstimatedUsed = 16,  // 4 bytes: blocks the volume needs
    AS_VolumeReadFailuresAllowed = 19,  // 4 bytes: only 0 (a source that can't be read fails the flush)
    AS_VolumeBootType = 21,       // 4 bytes: 0 none, 1-3 floppy, 4 hard disk, 5 no emulation
    AS_VolumeReadErrors = 22,     // AS_ReadErrorEntry: the caller puts the index in count
};

// Entry types, as created and as reported.
enum AS_EntryType : int32_t { AS_EntryFile = 1, AS_EntryFolder = 2, AS_EntryRealtimeFile = 8 };
enum AS_FileMode : int32_t { AS_FileRead = 1, AS_FileWrite = 2 };

// Entry and file properties.
enum AS_EntryProperty : int32_t {
    AS_EntryPath = 1,             // UTF-16 full path on the volume; settable while mastering (moves the entry)
    AS_EntrySize = 2,             // 8 bytes
    AS_EntryModified = 3,         // AS_Date
    AS_EntryCreated = 4,          // AS_Date (a UDF file entry without one gives its modification date)
    AS_EntryStartBlock = 20,      // 4 bytes: disc block of the data, 0 for none
    AS_EntryCopyGeneration = 21,  // 6 bytes
    AS_EntryPermissions = 23,     // 4 bytes, UDF: owner 0x1000 read, 0x800 write, 0x400 execute,
                                  // 0x2000 change attributes, 0x4000 delete; group >> 5, others >> 10
    AS_EntryRealtime = 26,        // 4 bytes
    AS_EntryHidden = 27,          // 4 bytes
    AS_EntrySeamlessBreaks = 28,  // 4 bytes an offset
    AS_EntrySymbolicLink = 29,    // 4 bytes
    AS_FileRealtimeWrite = 30,    // 4 bytes
};

// A piece of a mirror file: its first block, and its length in bytes.
struct AS_Extent {
    uint32_t startBlock;
    uint32_t reserved;
    uint64_t bytes;
};

// One entry of a volume's read-error list, left by the last flush: asked for with the entry's
// index in count, it comes back with count set to the number of entries in the list.
struct AS_ReadErrorEntry {
    uint32_t count;
    int32_t code;
    char path[256];
    char text[1024];
};

enum AS_AccessType : int32_t { AS_AccessReadOnly = 1, AS_AccessMastering = 2 };
enum AS_Border : int32_t { AS_BorderOpen = 1, AS_BorderClose = 2, AS_BorderFinal = 3 };

// Called during the operation on the caller's thread with the operation's record; returns 0 to go
// on, AS_UserCancelled to cancel. devices and context are those given to the call.
using AS_ProgressCallback = int32_t (*)(int32_t event, int32_t percent, const AS_ProgressRecord *record,
                                        const AS_DeviceList *devices, void *context);
// Device notifications, called on a thread of the library: change is one of AS_DeviceChange;
// device is the drive concerned, held open for the call (null for AS_ChangeDevices).
enum AS_DeviceChange : int32_t { AS_ChangeMediaRemoved = 1, AS_ChangeMediaArrived = 2, AS_ChangeDevices = 6 };
using AS_DeviceChangeCallback = int32_t (*)(int32_t change, const AS_StorageDevice *device, void *context);
// Gives size bytes of a stream from position into buffer (the library's, valid for the call);
// 0 and the count read in *read, or a failure. Called on the thread of AS_Volume_CreateFileFromStream.
using AS_StreamCallback = int32_t (*)(void *context, uint64_t position, uint32_t size, void *buffer, uint32_t *read);

// The image-file drives to offer beside the optical ones: one drive a line, "key=value" fields
// separated by ";" with the path last, e.g. "kind=DVD-R;blocks=2295104;speed=4;path=/srv/disc.img".
// kind names a media kind (CD-R, CD-RW, DVD-R, DVD+R, DVD-RW, DVD+RW, DVD-RAM, BD-R, BD-RE, ...),
// blocks the emulated capacity in 2048-byte blocks, speed (optional) the emulated write speed as a
// multiple of the kind's base speed, which the drive then keeps to. A drive stays in the table as
// long as it is listed or open; listed again it keeps its id.
AS_API int32_t AS_SetImageDrives(const AS_String *spec);

// Lists the drives there now: optical drives are scanned again whenever none is held, and a
// drive seen before keeps its id.
AS_API int32_t AS_GetStorageDeviceCount(int32_t deviceClass, uint32_t *count);
// How many drives are held now. A drive is held (an optical one grabbed, its tray locked) only
// while an operation on it runs: a query, an open volume, an erase, a write, or a tray lock.
AS_API int32_t AS_GetHeldDriveCount(uint32_t *count);
// Index 0 opens an image file as a drive: name is its path (relative to the working folder or
// absolute); the file need not exist yet. Such a drive is in no listing; its media kind is DVD-R
// until set (AS_MediaKind), with the usual capacity of the kind. A listed image drive with that
// path is opened as itself.
// Index 1 to the count of AS_GetStorageDeviceCount opens the listed drive of that place (name is
// not read). The handle is the caller's until AS_StorageDevice_Close; it holds no drive by itself.
AS_API int32_t AS_OpenStorageDevice(uint32_t index, AS_StorageDevice *device, const AS_String *name);
// Ends the handle and clears it. With the device's last handle go its exclusive access, its tray
// locks and the settings made for the next writes (AS_MediaTestWrite, AS_MediaRecordMode, speeds).
AS_API int32_t AS_StorageDevice_Close(AS_StorageDevice *device);
// The drive's state (AS_DeviceState): AS_StateReady when it holds a disc, AS_StateNotReady when
// not (an image drive with its tray open, or whose folder is missing).
AS_API int32_t AS_StorageDevice_GetState(const AS_StorageDevice *device, int32_t *state);
// A property of the drive (AS_DeviceProperty) into the caller's buffer; index is not read, and
// qualifier only by AS_DeviceLayers. AS_NotSupported for a property the drive doesn't have.
AS_API int32_t AS_StorageDevice_GetDeviceProperty(const AS_StorageDevice *device, int32_t id, uint32_t bufferSize,
                                                  void *buffer, uint32_t *size, int32_t index,
                                                  const void *qualifier, uint32_t reserved);
// A property of the disc in the drive (AS_MediaProperty), measured from the disc as it is now;
// AS_NoMedia without a disc. index and qualifier are not read.
AS_API int32_t AS_StorageDevice_GetMediaProperty(const AS_StorageDevice *device, int32_t id, uint32_t bufferSize,
                                                 void *buffer, uint32_t *size, int32_t index,
                                                 const void *qualifier, uint32_t reserved);
// Sets what the property list marks settable; AS_DeviceInUse while a write or an erase runs on
// the device. The settings of the next writes (test write, record mode, speeds) last until the
// device's last handle closes.
AS_API int32_t AS_StorageDevice_SetMediaProperty(const AS_StorageDevice *device, int32_t id, uint32_t size,
                                                 const void *value, int32_t index, const void *qualifier,
                                                 uint32_t reserved);
// A property (AS_TrackProperty) of a track of the disc; a written disc shows one closed data track
// over what it holds, a blank one none (AS_InvalidIndex).
AS_API int32_t AS_StorageDevice_GetTrackProperty(const AS_StorageDevice *device, uint32_t track, int32_t id,
                                                 uint32_t bufferSize, void *buffer, uint32_t *size, int32_t index,
                                                 const void *qualifier, uint32_t reserved);
// Exclusive access within this process, which a write needs (AS_AccessMode). Take names the
// client (clientName); while another holds it, Take answers AS_DeviceInUse and, like Query, copies
// the holder's name into owner (ownerCharacters with the terminator). The last handle's close
// gives it back.
AS_API int32_t AS_StorageDevice_ExclusiveAccess(const AS_StorageDevice *device, int32_t mode,
                                                const AS_String *clientName, char16_t *owner,
                                                uint32_t ownerCharacters);
// Erases a rewritable disc (an image drive's image becomes empty), reporting progress with the
// device's record; returns when done. flags is not read. AS_MediaError for a disc that can't be
// erased, AS_DeviceInUse while another write or erase runs.
AS_API int32_t AS_StorageDevice_EraseMedia(const AS_StorageDevice *device, int32_t flags,
                                           AS_ProgressCallback callback, void *context,
                                           const AS_DeviceList *devices);
// A tray command (AS_TrayCommand). Each lock holds the drive until its unlock or the last
// handle's close; open is refused (AS_DeviceInUse) while an operation holds the drive, and ends
// the caller's locks.
AS_API int32_t AS_StorageDevice_TrayControl(const AS_StorageDevice *device, int32_t command);
// The sense data of the drive's last failed command, in at least 21 bytes: byte 0 is 1 when there
// is one (0 and the rest zeros when the drive has failed no command), bytes 2, 3 and 4 are its
// sense key, additional sense code and qualifier.
AS_API int32_t AS_StorageDevice_GetError(const AS_StorageDevice *device, uint8_t *sense, uint32_t size);
// Opens the disc's volume, to be created (a blank disc), mounted or read: fileSystems gets the
// file systems found on the disc (0 when blank). The volume holds the drive until
// AS_Volume_Close; the callback is not called. AS_NoMedia without a disc.
AS_API int32_t AS_StorageDevice_OpenVolume(const AS_StorageDevice *device, uint32_t *fileSystems,
                                           AS_ProgressCallback callback, void *context,
                                           const AS_DeviceList *devices, AS_Volume *volume);

// The format on the disc: its file systems (0 on a blank disc) and, through AS_Format_GetProperty,
// the volume properties AS_VolumeFileSystems and AS_VolumeType.
AS_API int32_t AS_StorageDevice_OpenFormat(const AS_StorageDevice *device, uint32_t *fileSystems,
                                           AS_ProgressCallback callback, void *context,
                                           const AS_DeviceList *devices, AS_Format *format);
AS_API int32_t AS_Format_GetProperty(AS_Format format, int32_t id, uint32_t bufferSize, void *buffer,
                                     uint32_t *size);
// Ends the format handle; it holds nothing of the drive.
AS_API int32_t AS_Format_Close(AS_Format format);

// Starts mastering a new file system on a blank disc (access AS_AccessMastering; name the volume
// label, "TavoFerrio" when empty): ISO 9660 kinds through libisofs, UDF through our writer.
// AS_InvalidOperation on a disc that holds data (mount it to add to it). Nothing is written before
// AS_Volume_Flush; the callback is not called.
// AS_FileSystemAudio makes an audio disc, on a blank CD only: each file at its root is a track of
// 16-bit stereo PCM at 44.1 kHz (a WAV file or raw samples), other audio being refused with
// AS_AudioDecoderError. An image drive gets a raw image of 2352-byte sectors and "<image>.cue".
AS_API int32_t AS_Volume_Create(AS_Volume volume, int32_t fileSystem, const AS_String *name, int32_t access,
                                AS_ProgressCallback callback, void *context, const AS_DeviceList *devices);
// Read-only access opens the file system on the disc (ISO 9660 or UDF) for its entries and files.
// Mastering access opens an appendable disc's ISO 9660 file system to add a session to it: its
// entries stay, new ones join them, and the flush writes the new session after the old ones
// (AS_MediaFull on a closed disc, AS_NotSupported for UDF, which takes no second session). The
// callback is not called.
AS_API int32_t AS_Volume_Mount(AS_Volume volume, int32_t access, AS_ProgressCallback callback, void *context,
                               const AS_DeviceList *devices);
// One device per volume: a volume not yet created moves to the one device given.
AS_API int32_t AS_Volume_SetDevices(AS_Volume volume, uint32_t reserved, uint32_t count,
                                    const AS_StorageDevice *devices, uint32_t reserved2, uint32_t reserved3);
// Entry paths are "/"-separated from the volume's root. A UDF volume keeps every file at its root;
// ISO 9660 volumes take folders. A folder as source adds its whole tree into the entry's folder.
AS_API int32_t AS_Volume_CreateEntryFromHD(AS_Volume volume, const AS_String *entryName,
                                           const AS_String *sourcePath, uint32_t options);
// A new empty folder or file (AS_EntryType) while mastering; a file's data then comes through
// AS_Volume_OpenFile in write mode. flags is not read. AS_FileExists or AS_FolderExists for a
// name taken, AS_FolderNotFound without the parent folder.
AS_API int32_t AS_Volume_CreateEntry(AS_Volume volume, const AS_String *path, int32_t type, uint32_t flags);
// The stream is read at once, through the callback on the calling thread: the library keeps the
// data (in its spool folder, AS_NotEnoughStorage when that is full) until the volume is written.
AS_API int32_t AS_Volume_CreateFileFromStream(AS_Volume volume, const AS_String *path, uint64_t size,
                                              AS_StreamCallback callback, void *context, uint32_t flags);
// A UDF file whose data are runs of a file being mastered (sourcePath), count extents of it in
// order, no data of its own; every extent but the last is whole blocks. AS_NotSupported on ISO 9660.
AS_API int32_t AS_Volume_CreateMirrorFile(AS_Volume volume, const AS_String *mirrorPath,
                                          const AS_String *sourcePath, uint32_t count, const AS_Extent *extents,
                                          uint32_t flags);
// Removes an entry being mastered, or one of the disc from the session being added; a folder only
// once empty, a file only when no mirror points at it. flags is not read.
AS_API int32_t AS_Volume_DeleteEntry(AS_Volume volume, const AS_String *path, uint32_t flags);
// The entry's type (AS_EntryType) and its number of children; either pointer may be null.
AS_API int32_t AS_Volume_GetEntryInfo(AS_Volume volume, const AS_String *path, int32_t *type, uint64_t *children);
// The full path of a folder's child; length gets the characters needed with the terminator.
AS_API int32_t AS_Volume_GetEntry(AS_Volume volume, const AS_String *folder, uint64_t index, char16_t *path,
                                  uint32_t characters, uint32_t *length);
// A property of an entry (AS_EntryProperty), of the disc or being mastered.
AS_API int32_t AS_Volume_GetEntryProperty(AS_Volume volume, const AS_String *path, int32_t id, uint32_t bufferSize,
                                          void *buffer, uint32_t *size);
// Only AS_EntryPath, while mastering: value is an AS_String with the new path, which moves the entry.
AS_API int32_t AS_Volume_SetEntryProperty(AS_Volume volume, const AS_String *path, int32_t id, uint32_t size,
                                          const void *value);
// An El Torito boot image (a hard-disk file, read at the flush) of an ISO 9660 volume being
// mastered: type as AS_VolumeBootType, 0 to remove it; size 0 takes the file's size.
AS_API int32_t AS_Volume_SetBootable(AS_Volume volume, const AS_String *bootFile, int32_t type, uint64_t size);
// Opens an entry's data (AS_FileMode): for reading, of a file on the disc or being mastered; for
// writing, a new file of a volume being mastered. The handle is the caller's until AS_File_Close.
AS_API int32_t AS_Volume_OpenFile(AS_Volume volume, const AS_String *path, int32_t mode, AS_File *file);
// Plans the volume as a flush would and checks that it fits, writing nothing.
AS_API int32_t AS_Volume_Prepare(AS_Volume volume, AS_ProgressCallback callback, void *context,
                                 const AS_DeviceList *devices, int32_t closeBorder, int32_t verify);
// Writes the volume to the disc and returns when the write (and with verify, its read-back) has
// ended, reporting each phase (AS_VolumePhase) on the calling thread. The caller must hold the
// device's exclusive access. Every source that can't be read is named in AS_VolumeReadErrors
// before anything is written. closeBorder (AS_Border) other than open leaves a disc that takes no
// more. An image drive's write goes to a file beside the image that replaces it only when complete:
// a write that fails, is cancelled or never ends leaves the image as it was.
AS_API int32_t AS_Volume_Flush(AS_Volume volume, AS_ProgressCallback callback, void *context,
                               const AS_DeviceList *devices, int32_t closeBorder, int32_t verify);
// A property of the volume (AS_VolumeProperty): of the file system being mastered, else of the disc.
AS_API int32_t AS_Volume_GetProperty(AS_Volume volume, int32_t id, uint32_t bufferSize, void *buffer,
                                     uint32_t *size);
// What the property list marks settable, while mastering.
AS_API int32_t AS_Volume_SetProperty(AS_Volume volume, int32_t id, uint32_t size, const void *value);
// Ends the volume once an operation under way on it has returned: what was mastered and not
// flushed is dropped. A file opened on it for writing and closed afterwards joins nothing
// (AS_InvalidHandle).
AS_API int32_t AS_Volume_Close(AS_Volume volume);

// Files: read from a volume on the disc or being mastered, written (mode 2) into one being
// mastered, where a file joins the volume when it is closed. A read or write goes from the file's
// position and moves it; a short read means the end of the data.
AS_API int32_t AS_File_Read(AS_File file, uint32_t length, void *buffer, uint32_t *read);
AS_API int32_t AS_File_Write(AS_File file, uint32_t length, const void *buffer, uint32_t *written);
AS_API int32_t AS_File_Seek(AS_File file, uint64_t position);
AS_API int32_t AS_File_GetProperty(AS_File file, int32_t id, uint32_t bufferSize, void *buffer, uint32_t *size);
AS_API int32_t AS_File_SetProperty(AS_File file, int32_t id, uint32_t size, const void *value);
AS_API int32_t AS_File_Close(AS_File file);

// mode 1 registers the handler (replacing one registered before), 2 unregisters it; once mode 2
// returns, the handler is no longer called (unless mode 2 is given from inside the handler).
AS_API int32_t AS_SetStorageDeviceCallback(int32_t mode, uint32_t reserved, AS_DeviceChangeCallback handler,
                                           void *context, uint32_t reserved2);

#undef AS_API
}
