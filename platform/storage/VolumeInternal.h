#pragma once
// A volume of the storage library: what is being mastered for a disc, or the file system read
// back from one. Shared by the volume, entry and file calls.

#include "platform/storage/AudioDisc.h"
#include "platform/storage/DiscReader.h"
#include "platform/storage/IsoMaster.h"
#include "platform/storage/StorageInternal.h"
#include "platform/storage/UdfImage.h"
#include "platform/storage/VolumeVerify.h"

#include <set>

namespace asstorage {

struct Volume {
    uint32_t id = 0;
    std::shared_ptr<Device> device;
    uint32_t detected = 0;   // file systems found on the disc when opened
    int32_t fileSystem = 0;  // the one being mastered; 0 before AS_Volume_Create
    std::string name;
    std::unique_ptr<IsoMaster> iso;
    std::vector<UdfFile> entries;      // files being mastered; names are paths from the root (ISO)
    std::vector<std::string> folders;  // folders being mastered (ISO), paths from the root
    std::set<std::string> writing;     // files open for writing, not yet entries
    std::string spoolFolder;           // data written through the library waits here
    bool flushed = false;
    bool mounted = false;  // the disc's file system opened for reading
    std::unique_ptr<BlockReader> reader;
    std::unique_ptr<DiscVolume> disc;  // read from the disc once mounted or flushed
    std::vector<ReadError> readErrors;  // of the last flush
    uint32_t bootType = 0;              // of the boot image being mastered
    std::mutex mutex;                  // one operation at a time
    std::unique_ptr<DriveHold> hold;   // the drive is held while its volume is open
    // A new session added to the disc's file system: its first block, the files it keeps from
    // the disc (their source empty), and on an image the 64 KiB that then go to block 0.
    bool appending = false;
    uint32_t startBlock = 0;
    std::vector<UdfFile> kept;
    std::vector<unsigned char> header;

    ~Volume();
};

std::shared_ptr<Volume> findVolume(AS_Volume id);
// Whether the volume masters one of the UDF writer's revisions.
inline bool masteringUdf(const Volume &volume) { return udfRevisionOf(volume.fileSystem) != 0; }
// Whether the volume masters ISO 9660 level 1 and UDF over the same data.
inline bool masteringBridge(const Volume &volume) { return volume.fileSystem == kUdfIsoBridge; }
// Whether each file must fit one ISO 9660 extent.
inline bool singleExtentFiles(const Volume &volume) { return volume.iso || masteringBridge(volume); }
// An audio disc: its entries are tracks, at the root, in the order they were added.
inline bool masteringAudio(const Volume &volume) { return volume.fileSystem == AS_FileSystemAudio; }
uint64_t estimatedBlocks(const Volume &volume);
uint32_t detectFileSystems(const std::vector<unsigned char> &head);
std::vector<unsigned char> readHead(Device &device);

// Reads the disc's file system into the volume if that wasn't done yet; call with its mutex held.
int32_t loadDisc(Volume &volume);

// An entry path as its components; false for "." or "..", an empty or an overlong component.
bool splitEntryPath(const std::string &path, std::vector<std::string> &components);
std::string joinEntryPath(const std::vector<std::string> &components);

// Entries of a volume being mastered; call with its mutex held.
bool masterFolder(const Volume &volume, const std::string &path);  // "" is the root
bool masterTaken(const Volume &volume, const std::string &path);   // a file, a folder or one being written
// AS_Ok when a file can go at path: AS_FileExists, AS_FolderNotFound, AS_NotSupported otherwise.
int32_t canAddFile(const Volume &volume, const std::vector<std::string> &path);
int32_t addMasterFile(Volume &volume, const std::vector<std::string> &path, const std::string &source, uint64_t size);
int32_t addMasterFolder(Volume &volume, const std::vector<std::string> &path);
// Every entry of a bridge that ISO 9660 level 1 can't hold, named before anything is written.
std::vector<ReadError> bridgeRefusals(const Volume &volume);
// The tree of a hard-disk folder into the folder at path (made when missing).
int32_t addMasterTree(Volume &volume, const std::vector<std::string> &path, const std::string &source);
// Mounting the ISO 9660 file system of an appendable disc to add a session to it; call with
// the volume's mutex held.
int32_t mountForAppend(Volume &volume);
// The header an image needs at block 0 once a session was added to it (IsoAppend.cpp).
void planSession(Volume &volume);
// What an image drive's disc needs after its session was written into the image file at path:
// the header at block 0, and when the disc was closed, the mark that it takes no more.
int32_t finishImageSession(Volume &volume, const std::string &path, bool close);

// A new empty file in the volume's spool folder for data that the library itself keeps.
int32_t createSpoolFile(Volume &volume, std::string &path, int &fd);

}  // namespace asstorage
