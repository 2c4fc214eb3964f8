#pragma once
// Hard-disk side of the console's file work: scanning a source folder, opening, reading, writing
// and creating files and folders, the three read methods of a comparison, and reading a file on a
// volume back in ranges or copying it to the hard disk. Results are storage result codes.

#include "platform/storage/AS_Storage.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Paths of a folder's tree, UTF-8, in pre-order.
using ASPathList = std::vector<std::string>;

// Read methods of a comparison.
enum ASReadMethod : int { ASReadStorage = 0, ASReadStream = 1, ASReadHandle = 2, ASReadExternal = 3 };

int32_t ASScanFolder(ASPathList &list, const std::string &path);
bool ASIsHDFolder(const std::string &path);
uint64_t ASHDFileSize(const std::string &path);
bool ASHDFileExists(const std::string &path);
int32_t ASOpenHDFile(const std::string &path, int &handle);
int32_t ASCreateHDFile(const std::string &path, int &handle);
int32_t ASCreateHDFolder(const std::string &path);
int32_t ASReadHDFile(void *buffer, int handle, uint32_t count, bool progress);
int32_t ASWriteHDFile(uint32_t count, const void *buffer, int handle);
int32_t ASCloseHDFile(int &handle);
// The owner's rights as UDF permission bits: 0x1000 read, 0x400 execute, 0x6800 write.
uint32_t ASHDPermissions(const std::string &path);

// Method 0 reads the path on the volume; 1 and 2 on the hard disk.
int32_t ASOpenByMethod(int method, AS_Volume *volume, const std::string &path, uint64_t &size, size_t &index);
int32_t ASReadByMethod(int method, size_t index, void *buffer, uint32_t count, uint64_t endSize);
int32_t ASCloseByMethod(int method, size_t index);

// The file on the volume into a new file on the hard disk, which appears only once complete.
int32_t ASCopyFileToHD(const std::string &destination, AS_Volume *volume, const std::string &pathOnVolume);
int32_t ASCopyEntryToHD(int32_t entryType, const std::string &destination, AS_Volume *volume,
                        const std::string &pathOnVolume);
int32_t ASReadRange(AS_Volume *volume, const std::string &path, uint64_t end, uint64_t start);
int32_t ASReadToEnd(AS_File file, uint64_t position);
int32_t ASMatchPermissions(const std::string &source, const std::string &destination, int sourceMethod,
                           int destinationMethod, AS_Volume *volume);
