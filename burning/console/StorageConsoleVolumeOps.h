#pragma once
// The volume operations that only the storage console uses: preparing, adding folders and files
// in other ways than a burn does, writing file lists, mirrors, deleting, listing and counting
// entries, free space, the boot type and the disc's format. Each returns the library's result.

#include "burning/console/StorageHDFiles.h"
#include "platform/storage/AS_Storage.h"

#include <cstdint>
#include <string>

// Devices opened by the console's drive set-up, closed again after a successful flush.
struct ASOpenedDeviceTable {
    static constexpr uint32_t kMax = 64;
    AS_StorageDevice devices[kMax] = {};
    uint32_t count = 0;
};
ASOpenedDeviceTable &ASOpenedDevices();

// Percentage after which the stream reader refuses more data (all bits set: never).
void ASSetStreamCancelPercent(uint64_t percent);
// The data-stream callback for files created from a stream (context: the stream list's entry).
int32_t ASStreamDataCallback(void *context, uint64_t position, uint32_t size, void *buffer, uint32_t *read);

int32_t ASPrepareVolume(AS_Volume *volume, int32_t border, int32_t verify);
// Flushes, and after a successful flush lets go of the streams and the set-up's devices.
int32_t ASConsoleFlushVolume(int32_t border, int32_t verify, AS_Volume *volume);
int32_t ASAddFolderToVolume(AS_Volume *volume, const std::string &discPath, const std::string &sourcePath);
// Adds a file whose data the library reads from sourcePath as a stream; what is no regular file
// (a folder, a device, a pipe) gives AS_InvalidFile.
int32_t ASAddFileFromStream(uint64_t position, uint32_t flags, AS_Volume *volume, const std::string &sourcePath,
                            const std::string &discPath);
int32_t ASWriteFileToVolume(AS_Volume *volume, const std::string &sourcePath, const std::string &discPath,
                            bool realtime);
// Writes the list's items from index on, removing each one written; index is where it stopped.
int32_t ASWriteFileList(ASPathList &list, const std::string &sourceRoot, const std::string &destinationRoot,
                        AS_Volume *volume, size_t &index, bool realtime, uint32_t options);
int32_t ASAddFolderFiles(AS_Volume *volume, const std::string &sourceFolder, const std::string &destinationFolder,
                         uint32_t options);
int32_t ASWriteFolder(AS_Volume *volume, const std::string &sourceFolder, const std::string &destinationFolder,
                      bool realtime, uint32_t options);
bool ASHasRoom(AS_Volume *volume, uint64_t bytes);
bool ASFileFits(AS_Volume *volume, const std::string &sourcePath);
int32_t ASCreateMirrorFile(AS_Volume *volume, const std::string &source, const std::string &mirror, uint64_t offset,
                           uint32_t count, uint64_t extentSize);
int32_t ASDeleteEntry(AS_Volume *volume, const std::string &path);
int32_t ASPrintBootType(AS_Volume *volume);
int32_t ASGetFreeBytes(AS_Volume *volume, uint64_t &bytes);
int32_t ASCountEntries(AS_Volume *volume, const std::string &folder, uint64_t &folders, uint64_t &files,
                       uint64_t &bytes);
int32_t ASListEntries(AS_Volume *volume, const std::string &folder, bool readBack);
int32_t ASOpenFormat(const AS_StorageDevice &device, AS_Format &format, uint32_t &fileSystems, uint32_t &volumeType);
int32_t ASShowFormat(const AS_StorageDevice &device, AS_Format &format);

// Where a hard-disk path goes on the volume: the destination folder, then the source's path below
// the base folder (a source equal to the base gives its last component).
std::string ASVolumePath(const std::string &destinationFolder, const std::string &sourcePath,
                         const std::string &baseFolder);
// The child paths of a folder on the volume, in the volume's order.
int32_t ASEntryChildren(AS_Volume *volume, const std::string &folder, std::vector<std::string> &children);
