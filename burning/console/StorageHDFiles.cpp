/*
 * Moves file data between the hard disk and a storage volume piece by piece and reports most
 * outcomes as result codes. A comparison opens an item by method, which stores it in a shared
 * table and gives back an index; reading and closing then need that same method and index. Copying
 * and range reading open the volume file themselves and close it before they return, while
 * ASReadToEnd works on a file its caller holds. The hard-disk helpers underneath pass plain
 * descriptors, which belong to the caller until ASCloseHDFile.
 */
#include "burning/console/StorageHDFiles.h"

#include "burning/console/StoragePropertyDumps.h"
#include "burning/StorageText.h"
#include "platform/FolderNames.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <deque>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Upper limit in bytes of one read in the comparison, copy and range loops, and so also the step
// in which they report progress.
constexpr uint32_t kPiece = 32768;

// The open items of each read method. A closed item leaves its slot empty, so that the index of
// every other item stays valid.
struct Opened {
    AS_File file = 0;
    // Marks a slot of method 0 as taken; the value of the file handle itself is not consulted for
    // that.
    bool storageOpen = false;
    std::unique_ptr<std::ifstream> stream;
    int handle = -1;
    // Bytes read so far over all calls for this item, kept only for the progress display.
    uint64_t position = 0;
};
// Held while a slot is looked up, filled or emptied, but not during the reads and closes on an
// item.
std::mutex openedMutex;
// One list per read method, so an index means something only together with its method: index 0 of
// method 1 and index 0 of method 2 are different items.
std::deque<Opened> opened[3];  // items never move

// Takes the first empty slot, or appends when there is none. With slots 0 to 2 in use and 1
// closed, the next item gets index 1 and the one after it index 3.
size_t addOpened(int method, Opened item)
{
    std::lock_guard lock(openedMutex);
    auto &list = opened[method];
    for (size_t i = 0; i < list.size(); ++i)
        if (!list[i].storageOpen && !list[i].stream && list[i].handle < 0) {
            list[i] = std::move(item);
            return i;
        }
    list.push_back(std::move(item));
    return list.size() - 1;
}

// Gives null for a method outside 0 to 2 or an index past the list. A slot that was closed is
// still returned, so callers check for themselves that the item is open. The pointer outlives the
// lock because a deque keeps its elements in place when it grows at the end.
Opened *findOpened(int method, size_t index)
{
    if (method < 0 || method > 2)
        return nullptr;
    std::lock_guard lock(openedMutex);
    auto &list = opened[method];
    return index < list.size() ? &list[index] : nullptr;
}

// Adds a slash only where one is missing: "/a" and "b" give "/a/b", "/" and "b" give "/b". An
// empty folder gives "/b" too.
std::string joinPath(const std::string &folder, const std::string &name)
{
    return folder.empty() || folder.back() != '/' ? folder + "/" + name : folder + name;
}

int32_t fileSize(AS_File file, uint64_t &size)
{
    uint32_t got = 0;
    size = 0;
    return AS_File_GetProperty(file, AS_EntrySize, sizeof size, &size, &got);
}

int32_t openVolumeFile(AS_Volume *volume, const std::string &path, AS_File &file)
{
    const ASWidePath entry(path);
    return AS_Volume_OpenFile(*volume, &entry.descriptor, AS_FileRead, &file);
}

}  // namespace

// Appends to the list without clearing it. A folder contributes its contents but not its own path:
// for /a holding b/c the list gains /a/b and /a/b/c. A path that is no folder contributes itself,
// if it can be opened for reading. On failure the entries found so far stay in the list.
int32_t ASScanFolder(ASPathList &list, const std::string &path)
{
    // The starting path is followed if it is a link, unlike the links met further down.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return AS_FileNotFound;
    if (!S_ISDIR(st.st_mode)) {
        if (!ASHDFileExists(path))
            return AS_FileNotFound;
        list.push_back(path);
        return AS_Ok;
    }
    std::vector<std::string> names;
    if (!tavo::folderNames(path, names))
        return AS_FileOpenFailed;
    burnLog("Found " + std::to_string(names.size()) + " items in directory " + path);
    for (const std::string &name : names) {
        const std::string child = joinPath(path, name);
        // The folder's path goes in before its contents, so whoever works through the list in
        // order meets a parent before its children.
        list.push_back(child);
        struct stat childStat {};
        // Only real folders are entered: a link to a folder could lead back into the tree.
        if (::lstat(child.c_str(), &childStat) == 0 && S_ISDIR(childStat.st_mode)) {
            const int32_t result = ASScanFolder(list, child);
            if (result != AS_Ok)
                return result;
        }
    }
    return AS_Ok;
}

bool ASIsHDFolder(const std::string &path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        burnLog("Failed to find file " + path);
        return false;
    }
    return S_ISDIR(st.st_mode);
}

// Gives 0 for a file that cannot be opened as well as for an empty one; callers that must tell
// them apart need a check of their own.
uint64_t ASHDFileSize(const std::string &path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    const off_t end = ::lseek(fd, 0, SEEK_END);
    ::close(fd);
    return end > 0 ? static_cast<uint64_t>(end) : 0;
}

// True means that this process can open the path for reading, so an existing file without read
// permission counts as absent, and a folder counts as present.
bool ASHDFileExists(const std::string &path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

int32_t ASOpenHDFile(const std::string &path, int &handle)
{
    handle = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (handle < 0) {
        burnLog("Failed to open file: " + path);
        return AS_FileNotFound;
    }
    return AS_Ok;
}

int32_t ASCreateHDFile(const std::string &path, int &handle)
{
    // Without O_TRUNC or O_EXCL an existing file is opened with its contents kept, and writing
    // starts over them from the first byte.
    handle = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (handle < 0) {
        burnLog("Failed to create file: " + path);
        return AS_Fatal;
    }
    return AS_Ok;
}

// Makes a single level, so the parent must exist already.
int32_t ASCreateHDFolder(const std::string &path)
{
    struct stat st {};
    // lstat also sees a link whose target is gone, which occupies the name just as a folder would.
    if (::lstat(path.c_str(), &st) == 0)
        return AS_FileExists;
    if (::mkdir(path.c_str(), 0755) != 0) {
        burnLog("Failed to create dir: " + path);
        return AS_Fatal;
    }
    burnLog("Succeeded to create dir: " + path);
    return AS_Ok;
}

// Delivers exactly count bytes or an error: short reads are continued, and reaching the end of the
// file early gives AS_ReadError. A count of 0 succeeds at once.
int32_t ASReadHDFile(void *buffer, int handle, uint32_t count, bool progress)
{
    uint32_t done = 0;
    while (done < count) {
        const ssize_t n = ::read(handle, static_cast<char *>(buffer) + done, count - done);
        // A signal that arrives before any data was transferred is no failure; the same piece is
        // asked for again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return AS_ReadError;
        done += static_cast<uint32_t>(n);
    }
    if (progress) {
        struct stat st {};
        // The progress comes from the descriptor's own offset, so it covers what earlier calls
        // read as well.
        const off_t at = ::lseek(handle, 0, SEEK_CUR);
        if (::fstat(handle, &st) == 0 && at >= 0)
            ASPrintProgress(static_cast<uint64_t>(at), static_cast<uint64_t>(st.st_size));
    }
    return AS_Ok;
}

// The kernel may accept fewer bytes than asked, so the loop goes on from where the last write
// stopped until all are taken.
int32_t ASWriteHDFile(uint32_t count, const void *buffer, int handle)
{
    uint32_t done = 0;
    while (done < count) {
        const ssize_t n = ::write(handle, static_cast<const char *>(buffer) + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return AS_Fatal;
        done += static_cast<uint32_t>(n);
    }
    return AS_Ok;
}

int32_t ASCloseHDFile(int &handle)
{
    const int fd = handle;
    // Cleared before the close and whatever its outcome, so that a second call reports AS_Fatal
    // instead of closing a descriptor number that has since been given to another file.
    handle = -1;
    return fd >= 0 && ::close(fd) == 0 ? int32_t(AS_Ok) : int32_t(AS_Fatal);
}

// Mode 0644 gives 0x1000 | 0x6800 = 0x7800, and 0755 gives 0x7c00. The result 0 stands both for an
// owner without rights and for a path that could not be examined.
uint32_t ASHDPermissions(const std::string &path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        burnLog("Problem getting path info for: " + path);
        return 0;
    }
    uint32_t mask = 0;
    if (st.st_mode & S_IRUSR)
        mask |= 0x1000;
    if (st.st_mode & S_IXUSR)
        mask |= 0x400;
    if (st.st_mode & S_IWUSR)
        mask |= 0x6800;
    return mask;
}

// On success the item stays open until ASCloseByMethod gets the same method and index. On failure
// nothing is stored, index is left untouched, and whatever was opened on the way is closed again.
int32_t ASOpenByMethod(int method, AS_Volume *volume, const std::string &path, uint64_t &size, size_t &index)
{
    Opened item;
    size = 0;
    switch (method) {
    case ASReadStorage: {
        int32_t result = openVolumeFile(volume, path, item.file);
        if (result != AS_Ok)
            return result;
        result = fileSize(item.file, size);
        if (result != AS_Ok) {
            // The item does not close a storage file when it is destroyed, so this has to be done
            // by hand before leaving.
            AS_File_Close(item.file);
            return result;
        }
        item.storageOpen = true;
        break;
    }
    case ASReadStream: {
        item.stream = std::make_unique<std::ifstream>(path, std::ios::binary);
        if (!*item.stream)
            return AS_FileNotFound;
        // The size is found by going to the end; the way back to the start matters because the
        // first read begins at the stream's position.
        item.stream->seekg(0, std::ios::end);
        const std::streamoff end = item.stream->tellg();
        item.stream->seekg(0, std::ios::beg);
        if (end < 0 || !*item.stream)
            return AS_FileOpenFailed;
        size = static_cast<uint64_t>(end);
        break;
    }
    case ASReadHandle: {
        const int32_t result = ASOpenHDFile(path, item.handle);
        if (result != AS_Ok)
            return result;
        // Measured through a second descriptor, so the offset of the one just opened stays at 0.
        size = ASHDFileSize(path);
        break;
    }
    default: return AS_InvalidParameter;  // an external program is never started
    }
    index = addOpened(method, std::move(item));
    return AS_Ok;
}

// Fills the buffer completely or fails, continuing where the previous call on this item ended. A
// count of 70000 is read as 32768, 32768 and 4464 bytes. endSize limits nothing and serves only as
// the total for the progress. After an error the item is still open and must be closed.
int32_t ASReadByMethod(int method, size_t index, void *buffer, uint32_t count, uint64_t endSize)
{
    Opened *item = findOpened(method, index);
    if (!item)
        return AS_InvalidParameter;
    uint32_t done = 0;
    while (done < count) {
        const uint32_t piece = std::min(kPiece, count - done);
        char *at = static_cast<char *>(buffer) + done;
        if (method == ASReadStorage) {
            if (!item->storageOpen)
                return AS_InvalidParameter;
            uint32_t got = 0;
            const int32_t result = AS_File_Read(item->file, piece, at, &got);
            if (result != AS_Ok)
                return result;
            // A short read counts as an error here, because a comparison needs the full piece.
            if (got < piece)
                return AS_ReadError;
        } else if (method == ASReadStream) {
            if (!item->stream || !item->stream->is_open())
                return AS_FileNotFound;
            item->stream->read(at, piece);
            if (item->stream->gcount() != static_cast<std::streamsize>(piece))
                return AS_ReadError;
        } else {
            const int32_t result = ASReadHDFile(at, item->handle, piece, false);
            if (result != AS_Ok)
                return result;
        }
        done += piece;
        item->position += piece;
        ASPrintProgress(item->position, endSize);
    }
    return AS_Ok;
}

// The slot is emptied even when the close itself reports an error, so the index must not be used
// again: the next open with this method may hand it out for another file.
int32_t ASCloseByMethod(int method, size_t index)
{
    Opened *item = findOpened(method, index);
    if (!item)
        return AS_InvalidParameter;
    int32_t result = AS_Ok;
    if (method == ASReadStorage) {
        if (!item->storageOpen)
            return AS_InvalidParameter;
        result = AS_File_Close(item->file);
    } else if (method == ASReadStream) {
        if (!item->stream || !item->stream->is_open())
            return AS_FileNotFound;
        item->stream->close();
    } else {
        if (item->handle < 0)
            return AS_InvalidParameter;
        result = ASCloseHDFile(item->handle);
    }
    std::lock_guard lock(openedMutex);
    *item = Opened{};
    return result;
}

int32_t ASCopyFileToHD(const std::string &destination, AS_Volume *volume, const std::string &pathOnVolume)
{
    // The copy goes to a new name beside the destination, which takes its place once complete.
    std::string partial = destination + ".partXXXXXX";
    int out = ::mkostemp(partial.data(), O_CLOEXEC);
    if (out < 0) {
        burnLog("Failed to create file: " + destination);
        return AS_Fatal;
    }
    AS_File file = 0;
    int32_t result = openVolumeFile(volume, pathOnVolume, file);
    uint64_t size = 0;
    if (result == AS_Ok) {
        result = fileSize(file, size);
        std::vector<char> buffer(kPiece);
        // A file of size 0 skips the loop and still yields an empty file at the destination.
        for (uint64_t done = 0; result == AS_Ok && done < size;) {
            const auto piece = static_cast<uint32_t>(std::min<uint64_t>(kPiece, size - done));
            uint32_t got = 0;
            result = AS_File_Read(file, piece, buffer.data(), &got);
            if (result == AS_Ok && got != piece)
                result = AS_ReadError;
            if (result != AS_Ok) {
                burnLog("Failed to read from this file");
                break;
            }
            result = ASWriteHDFile(piece, buffer.data(), out);
            if (result != AS_Ok) {
                burnLog("Failed to write this file to HD");
                break;
            }
            done += piece;
            ASPrintProgress(done, size);
        }
        // Closed after a failed read or write too; the close result counts only if nothing failed
        // earlier, so that the first error is the one returned.
        const int32_t closed = AS_File_Close(file);
        if (result == AS_Ok)
            result = closed;
    }
    // mkostemp creates the file for its owner alone, hence the wider mode. The sync comes before
    // the rename so that the final name does not appear ahead of the data on disk.
    if (result == AS_Ok && (::fchmod(out, 0644) != 0 || ::fsync(out) != 0))
        result = AS_Fatal;
    if (ASCloseHDFile(out) != AS_Ok && result == AS_Ok)
        result = AS_Fatal;
    // Replaces an existing destination in one step; until then the old file stays as it was.
    if (result == AS_Ok && ::rename(partial.c_str(), destination.c_str()) != 0) {
        burnLog("Failed to write this file to HD");
        result = AS_Fatal;
    }
    // Each failure after the creation ends up here, a failed rename included, so no partial file
    // is left under the temporary name.
    if (result != AS_Ok)
        ::unlink(partial.c_str());
    return result;
}

// A folder is only created, without its contents, and gives AS_FileExists if the name is taken.
int32_t ASCopyEntryToHD(int32_t entryType, const std::string &destination, AS_Volume *volume,
                        const std::string &pathOnVolume)
{
    return entryType == AS_EntryFolder ? ASCreateHDFolder(destination)
                                       : ASCopyFileToHD(destination, volume, pathOnVolume);
}

// Takes the end before the start. Reads are cut at the file's size, and an end that differs from
// the size is only logged. For size 100000, start 60000 and end 200000 it reads 32768 and then
// 7232 bytes.
int32_t ASReadRange(AS_Volume *volume, const std::string &path, uint64_t end, uint64_t start)
{
    AS_File file = 0;
    int32_t result = openVolumeFile(volume, path, file);
    if (result != AS_Ok)
        return result;
    uint64_t size = 0;
    result = fileSize(file, size);
    if (result == AS_Ok && end != size)
        burnLog(
            std::string(end < size ? "Reading less than end of file: size = " : "Reading past End of file: size = ") +
            std::to_string(size) + ", endpos = " + std::to_string(end));
    if (result == AS_Ok)
        result = AS_File_Seek(file, start);
    const uint64_t last = std::min(end, size);
    std::vector<char> buffer(kPiece);
    for (uint64_t position = start; result == AS_Ok && position < last;) {
        const auto piece = static_cast<uint32_t>(std::min<uint64_t>(kPiece, last - position));
        uint32_t got = 0;
        result = AS_File_Read(file, piece, buffer.data(), &got);
        if (result == AS_Ok && got == 0)
            result = AS_ReadError;  // the file ends before its size
        if (result != AS_Ok)
            break;
        burnLog("Read " + std::to_string(got) + " bytes from " + std::to_string(position));
        // Moves on by what really arrived, so a short read is simply followed by another one.
        position += got;
        ASPrintProgress(position - start, last - start);
    }
    const int32_t closed = AS_File_Close(file);
    return result == AS_Ok ? closed : result;
}

// The file stays open for the caller, with its position moved. Each round counts as a full buffer
// whatever arrived: a size of 5000 from position 0 gives reads at 0, 2048 and 4096. A size of 4096
// gives the same three, the last one starting right at the end.
int32_t ASReadToEnd(AS_File file, uint64_t position)
{
    uint64_t size = 0;
    int32_t result = fileSize(file, size);
    if (result == AS_Ok)
        result = AS_File_Seek(file, position);
    char buffer[2048];
    while (result == AS_Ok && position <= size) {
        uint32_t got = 0;
        result = AS_File_Read(file, sizeof buffer, buffer, &got);
        if (result != AS_Ok)
            break;
        burnLog("Read " + std::to_string(got) + " bytes from " + std::to_string(position));
        position += sizeof buffer;
    }
    return result;
}

int32_t ASMatchPermissions(const std::string &source, const std::string &destination, int sourceMethod,
                           int destinationMethod, AS_Volume *volume)
{
    // Index 0 is the source and 1 the destination; each is filled from the hard disk or the volume
    // according to its method.
    uint32_t masks[2] = {};
    const std::pair<const std::string *, int> sides[2] = {{&source, sourceMethod}, {&destination, destinationMethod}};
    for (int i = 0; i < 2; ++i) {
        const auto &[path, method] = sides[i];
        if (method == ASReadStream || method == ASReadHandle) {
            masks[i] = ASHDPermissions(*path);
            continue;
        }
        if (method != ASReadStorage)
            return AS_InvalidParameter;
        uint32_t fileSystems = 0, size = 0;
        int32_t result = AS_Volume_GetProperty(*volume, AS_VolumeFileSystems, 4, &fileSystems, &size);
        if (result != AS_Ok)
            return result;
        // No UDF revision among the sets (ISO sets together can pass 32): no permissions to match.
        constexpr uint32_t kUdfRevisions = 0x400 | 0x800 | 0x1000 | 0x2000 | 0x4000 | 0x8000;
        if ((fileSystems & kUdfRevisions) == 0)
            return AS_Ok;
        const ASWidePath entry(*path);
        result = AS_Volume_GetEntryProperty(*volume, &entry.descriptor, AS_EntryPermissions, 4, &masks[i], &size);
        if (result != AS_Ok)
            return result;
    }
    // The hard disk tells only the owner's rights; those are what both sides must agree on.
    constexpr uint32_t kOwner = 0x7c00;
    // Rights of group and others on the volume are masked out. A hard-disk file with mode 0644 has
    // 0x7800 and so matches a volume entry whose owner can read and write but not execute.
    if ((masks[0] & kOwner) != (masks[1] & kOwner)) {
        char line[96];
        std::snprintf(line, sizeof line, "Failed to match permissions: [0x%x] -> [0x%x]", masks[0], masks[1]);
        burnLog(line);
        return AS_DataMiscompare;
    }
    return AS_Ok;
}
