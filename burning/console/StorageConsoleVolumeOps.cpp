/*
 * Puts hard disk files and folders on a volume and walks what the volume holds. Files go in by two
 * ways: ASWriteFileToVolume copies the bytes at once, while ASAddFileFromStream opens the source
 * and registers a callback for the library to fetch them. Sources of the second kind wait in a
 * shared list, which ASConsoleFlushVolume empties together with the table of opened devices, and
 * only after a successful flush. Folder operations scan the hard disk into a list and map each
 * path with ASVolumePath. Listing and counting both descend through ASEntryChildren and stop at
 * the first failing result.
 */
#include "burning/console/StorageConsoleVolumeOps.h"

#include "burning/StorageCallbacks.h"
#include "burning/console/StoragePropertyDumps.h"
#include "burning/StorageText.h"
#include "burning/StorageVolumeOps.h"
#include "foundation/UnicodeConversion.h"
#include "platform/fs/RegularFile.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr uint32_t kChunk = 65536;
constexpr uint32_t kRealtimeChunk = 229376;

// A source file handed to the library as a stream; the list owns it until a successful flush.
struct StreamSource {
    // Takes over the descriptor. Copying is barred because two destructors would close the same
    // number, which may belong to another file by then.
    explicit StreamSource(int fd) : fd(fd) {}
    ~StreamSource() { ::close(fd); }
    StreamSource(const StreamSource &) = delete;
    StreamSource &operator=(const StreamSource &) = delete;
    const int fd;
    uint64_t size = 0;
};
// Guards the list only. The callback takes no lock, as it works on the one source its context
// points to.
std::mutex streamsMutex;
std::vector<std::unique_ptr<StreamSource>> streams;
// A value that fits in 32 bits is the percentage at which streams are cancelled; anything larger,
// like this initial one, turns cancelling off. It is atomic so that it can change while a callback
// reads it on another thread.
std::atomic<uint64_t> streamCancelPercent{~0ull};

// Follows symbolic links. A path that can't be examined counts as no folder, so ASWriteFileList
// treats it as a file and reports the error from there.
bool isHDFolder(const std::string &path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// "/a/b/" gives "b" and a bare name gives itself; "/" gives an empty string, since nothing follows
// its slash.
std::string lastComponent(const std::string &path)
{
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/')
        trimmed.pop_back();
    const size_t slash = trimmed.rfind('/');
    return slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
}

int32_t entryInfo(AS_Volume *volume, const std::string &path, int32_t &type, uint64_t &children)
{
    const ASWidePath entry(path);
    return AS_Volume_GetEntryInfo(*volume, &entry.descriptor, &type, &children);
}

// Gives the path of the child at this index, ready to be passed back to the library as it is. The
// path argument is set only on success.
int32_t childPath(AS_Volume *volume, const std::string &folder, uint64_t index, std::string &path)
{
    const ASWidePath entry(folder);
    std::vector<char16_t> text(512, 0);
    uint32_t length = 0;
    int32_t result = AS_Volume_GetEntry(*volume, &entry.descriptor, index, text.data(), 512, &length);
    if (result == AS_BufferOverflow && length > 512) {  // a long path: asked again with room for it
        text.assign(length, 0);
        result = AS_Volume_GetEntry(*volume, &entry.descriptor, index, text.data(), length, &length);
    }
    // The buffer is zero-filled and may be longer than the text, so the string is built up to the
    // first zero unit rather than from the whole vector.
    if (result == AS_Ok)
        path = tvds::toUtf8(std::u16string(text.data()));
    return result;
}

// Walks depth first: a folder's contents are logged directly after its own line, before its next
// sibling. The first error ends the whole walk, through all levels.
int32_t listTree(AS_Volume *volume, const std::string &folder, bool readBack)
{
    std::vector<std::string> children;
    int32_t result = ASEntryChildren(volume, folder, children);
    for (size_t i = 0; result == AS_Ok && i < children.size(); ++i) {
        int32_t type = 0;
        uint64_t count = 0;
        result = entryInfo(volume, children[i], type, count);
        if (result != AS_Ok)
            break;
        if (type == AS_EntryFolder) {
            burnLog(u"Folder [" + tvds::toWide(children[i]) + u"]");
            result = listTree(volume, children[i], readBack);
        } else {
            result = ASDumpFile(volume, children[i], readBack);
            burnLog("");
        }
    }
    return result;
}

}  // namespace

// Built at the first call and shared by the whole process; ASConsoleFlushVolume closes and removes
// its entries.
ASOpenedDeviceTable &ASOpenedDevices()
{
    static ASOpenedDeviceTable table;
    return table;
}

// The callback loads the value on each call, so a change also affects streams already registered.
void ASSetStreamCancelPercent(uint64_t percent) { streamCancelPercent = percent; }

// Called by the library with a StreamSource as context. It may deliver fewer bytes than asked for
// at the end of the file, which is still a success, with the count in the last argument.
int32_t ASStreamDataCallback(void *context, uint64_t position, uint32_t size, void *buffer, uint32_t *read)
{
    auto *source = static_cast<StreamSource *>(context);
    *read = 0;
    const uint64_t cancelAt = streamCancelPercent.load();
    // Whole percentages are compared and the limit itself passes: with a size of 1000 and a limit
    // of 50, position 509 gives 50 and goes on, while 510 gives 51 and cancels. The size test
    // keeps an empty source from dividing by zero.
    if ((cancelAt >> 32) == 0 && source->size && position * 100 / source->size > (cancelAt & 0xffffffffu)) {
        burnLog("Canceling data stream");
        return AS_UserCancelled;
    }
    burnLog("streaming data from pos: " + std::to_string(position));
    uint32_t got = 0;
    while (got < size) {
        // pread takes an absolute offset and leaves the descriptor's own position alone, so
        // requests need not come in order. It may return less than asked, hence the loop.
        const ssize_t n =
            ::pread(source->fd, static_cast<char *>(buffer) + got, size - got, static_cast<off_t>(position + got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return AS_ReadError;
        if (n == 0)
            break;
        got += static_cast<uint32_t>(n);
    }
    // Nothing at all read means the position lies at or past the end of the file, for example
    // because the source has shrunk since it was opened. It is reported as an error so that the
    // library doesn't take it for data.
    if (got == 0 && size != 0)
        return AS_ReadError;
    *read = got;
    return AS_Ok;
}

// Works on the devices in the shared ASDeviceList(). The duration is printed for a failure too.
int32_t ASPrepareVolume(AS_Volume *volume, int32_t border, int32_t verify)
{
    const uint64_t start = ASTickMs();
    const int32_t result = AS_Volume_Prepare(*volume, generalProgressCallback, nullptr, ASDeviceList(), border, verify);
    ASPrintDuration(start, ASTickMs());
    if (result == AS_Ok)
        burnLog("Done Prepare volume");
    return result;
}

int32_t ASConsoleFlushVolume(int32_t border, int32_t verify, AS_Volume *volume)
{
    // On failure the sources and devices stay open, since the volume's stream files still hold
    // pointers to the sources.
    const int32_t result = ASFlushVolume(border, verify, volume);
    if (result != AS_Ok)
        return result;
    {
        std::lock_guard lock(streamsMutex);
        streams.clear();
    }
    // The count drops before each close, so the table is emptied from its end and never counts a
    // handle that was already closed.
    ASOpenedDeviceTable &table = ASOpenedDevices();
    while (table.count > 0)
        AS_StorageDevice_Close(&table.devices[--table.count]);
    return result;
}

// The disc path comes before the source here, the reverse of ASAddFileFromStream and of the
// ASAddEntryFromHD call below. The closing log line appears whatever the outcome; only the
// returned code tells success.
int32_t ASAddFolderToVolume(AS_Volume *volume, const std::string &discPath, const std::string &sourcePath)
{
    burnLog("Add a folder to volume");
    const uint64_t start = ASTickMs();
    const int32_t result = ASAddEntryFromHD(volume, tvds::toWide(sourcePath), tvds::toWide(discPath), 3);
    ASPrintDuration(start, ASTickMs());
    burnLog("Done adding a folder to volume");
    return result;
}

int32_t ASAddFileFromStream(uint64_t position, uint32_t flags, AS_Volume *volume, const std::string &sourcePath,
                            const std::string &discPath)
{
    // Only a regular file: opening a pipe would wait for a writer, and a device holds no file to put
    // on a disc.
    struct stat opened {};
    const int fd = tavofs::openRegularFile(sourcePath.c_str(), opened);
    // errno of 0 along with a negative descriptor is how the opener reports something that exists
    // but is no regular file; any other failure is given as a file not found.
    if (fd < 0 && errno == 0) {
        burnLog("Not a regular file: " + sourcePath);
        return AS_InvalidFile;
    }
    if (fd < 0)
        return AS_FileNotFound;
    auto source = std::make_unique<StreamSource>(fd);
    source->size = static_cast<uint64_t>(opened.st_size);
    // The pointer is taken before the move into the list. It stays valid when the vector grows,
    // because only the unique_ptr moves and not the object it owns.
    StreamSource *context = source.get();
    {
        std::lock_guard lock(streamsMutex);
        streams.push_back(std::move(source));
    }
    const ASWidePath disc(discPath);
    int32_t result = AS_Ok;
    // An empty source at position 0 becomes a plain file entry, so the callback is never asked for
    // bytes that don't exist.
    if (position != 0 || context->size != 0)
        result = AS_Volume_CreateFileFromStream(*volume, &disc.descriptor, context->size, ASStreamDataCallback, context,
                                                flags);
    else
        result = AS_Volume_CreateEntry(*volume, &disc.descriptor, AS_EntryFile, flags);
    const std::u16string head = result == AS_Ok ? u"Created file [" : u"Failed to create file [";
    if (position != 0)
        burnLog(head + disc.text + u"] at: " + tvds::toWide(std::to_string(position)));
    else
        burnLog(head + disc.text + u"] from stream.");
    return result;
}

int32_t ASWriteFileToVolume(AS_Volume *volume, const std::string &sourcePath, const std::string &discPath,
                            bool realtime)
{
    // A source that can't be read is an error, never an empty file on the disc.
    if (!ASHDFileExists(sourcePath))
        return AS_FileNotFound;
    const uint64_t size = ASHDFileSize(sourcePath);
    uint64_t free = 0;
    const uint64_t start = ASTickMs();
    const int32_t estimated = ASGetEstimatedFreeBytes(volume, free);
    ASPrintDuration(start, ASTickMs());
    if (estimated == AS_Ok) {
        burnLog("Volume estimates " + std::to_string(free) + " bytes free.");
    } else {
        burnLog("Failed to retrieve estimated free space.");
        // With no estimate the free space counts as 0: an empty file still passes the test below,
        // and anything larger is refused.
        free = 0;
    }
    if (size > free) {
        burnLog(" failing to write further files - sizeOfFile = " + std::to_string(size) +
                " FreeSpace = " + std::to_string(free));
        return AS_NotEnoughStorage;
    }
    const ASWidePath disc(discPath);
    AS_File file = 0;
    int32_t result = AS_Volume_OpenFile(*volume, &disc.descriptor, AS_FileWrite, &file);
    if (result == AS_InvalidOperation)
        burnLog("must be adding same named file more than once - skipping file appends");
    // Leaves before the cleanup at the end, so an entry that already stood under this name is not
    // deleted.
    if (result != AS_Ok)
        return result;
    uint32_t chunk = kChunk;
    if (realtime) {
        const uint32_t on = 1;
        // Set before the first write, so that all of the data is written in this mode. If it
        // fails, the copy is skipped and the file is closed and removed below.
        result = AS_File_SetProperty(file, AS_FileRealtimeWrite, sizeof on, &on);
        chunk = kRealtimeChunk;
    }
    if (result == AS_Ok && size != 0) {
        int handle = -1;
        if (ASOpenHDFile(sourcePath, handle) != AS_Ok) {
            result = AS_ReadError;
        } else {
            std::vector<char> buffer(chunk);
            const uint64_t begin = ASTickMs();
            for (uint64_t done = 0; done < size;) {
                // The last piece is the remainder: 200000 bytes in steps of 65536 give three full
                // pieces and one of 3392.
                const auto piece = static_cast<uint32_t>(std::min<uint64_t>(chunk, size - done));
                if (ASReadHDFile(buffer.data(), handle, piece, false) != AS_Ok) {
                    burnLog("Read error encountered.");
                    result = AS_ReadError;
                    break;
                }
                uint32_t written = 0;
                result = AS_File_Write(file, piece, buffer.data(), &written);
                if (result != AS_Ok) {
                    burnLog("Write error encountered.");
                    break;
                }
                done += piece;
                ASPrintProgress(done, size);
            }
            ASPrintDuration(begin, ASTickMs());
            ASCloseHDFile(handle);
        }
    }
    // Closed on every path once opened. The first error is the one returned, and a failing close
    // counts only when all before it went well.
    const int32_t closed = AS_File_Close(file);
    if (result != AS_Ok && closed == AS_Ok)
        AS_Volume_DeleteEntry(*volume, &disc.descriptor, 1);  // no half-written file stays on the volume
    return result != AS_Ok ? result : closed;
}

// Writes the items from index on and erases each one that is done, so the list always holds what
// remains. On failure index points at the failed item, still in the list, and a second call with
// the same arguments resumes there. Items before the starting index are not touched.
int32_t ASWriteFileList(ASPathList &list, const std::string &sourceRoot, const std::string &destinationRoot,
                        AS_Volume *volume, size_t &index, bool realtime, uint32_t)
{
    burnLog("Current list size is: " + std::to_string(list.size()));
    size_t i = index;
    uint64_t processed = 0;
    auto removeItem = [&] {
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        burnLog("Removing item [" + std::to_string(i) + "]. Current size of list is: " + std::to_string(list.size()));
    };
    // i never advances, because erasing moves the next item into its place: starting at 1 with A,
    // B, C, writing B leaves A, C, and C is now at 1.
    while (i < list.size()) {
        const std::string item = list[i];
        if (item.empty()) {
            burnLog("Found corrupted item in list. Removing item [" + std::to_string(i) + "]...");
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        const std::string disc = ASVolumePath(destinationRoot, item, sourceRoot);
        if (isHDFolder(item)) {
            const ASWidePath entry(disc);
            // Only existence matters, so two characters are enough room: a longer path answers
            // AS_BufferOverflow, which proves the entry is there just as AS_Ok does.
            char16_t name[2] = {};
            uint32_t size = 0;
            const int32_t exists =
                AS_Volume_GetEntryProperty(*volume, &entry.descriptor, AS_EntryPath, sizeof name, name, &size);
            if (exists == AS_FileNotFound) {
                burnLog(u"Processing folder [" + entry.text + u"]");
                const int32_t made = AS_Volume_CreateEntry(*volume, &entry.descriptor, AS_EntryFolder, 1);
                // An entry that exists after all is accepted, so writing into a folder that is
                // already there goes on.
                if (made == AS_FileExists) {
                    burnLog(u"Ignoring existing folder [" + entry.text + u"]");
                } else if (made != AS_Ok) {
                    index = i;
                    return made;
                }
            } else if (exists == AS_Ok || exists == AS_BufferOverflow) {
                burnLog(u"Ignoring existing folder [" + entry.text + u"]");
            } else {
                index = i;
                return exists;
            }
            removeItem();
        } else {
            const bool append = realtime && disc == "/DVD_RTAV/MOVIE.VRO";
            burnLog((append ? "Append file [" : "Writing file [") + item + "] to [" + disc + "]...");
            const int32_t result = ASWriteFileToVolume(volume, item, disc, realtime);
            if (result != AS_Ok) {
                index = i;
                return result;
            }
            removeItem();
        }
        ++processed;
        burnLog("Processed " + std::to_string(processed) + " items, Remaining items: " + std::to_string(list.size()));
    }
    index = i;
    return AS_Ok;
}

// Registers the files as streams, so their contents are fetched later through
// ASStreamDataCallback. Folders found by the scan are skipped, which means that an empty one gets
// no entry of its own.
int32_t ASAddFolderFiles(AS_Volume *volume, const std::string &sourceFolder, const std::string &destinationFolder,
                         uint32_t options)
{
    ASPathList list;
    int32_t result = ASScanFolder(list, sourceFolder);
    for (size_t i = 0; result == AS_Ok && i < list.size(); ++i)
        if (!isHDFolder(list[i]))
            result = ASAddFileFromStream(0, options, volume, list[i],
                                         ASVolumePath(destinationFolder, list[i], sourceFolder));
    return result;
}

// Unlike ASAddFolderFiles, this copies the data now and creates folders, empty ones included. The
// list is local, so the items left after a failure are lost with it.
int32_t ASWriteFolder(AS_Volume *volume, const std::string &sourceFolder, const std::string &destinationFolder,
                      bool realtime, uint32_t options)
{
    ASPathList list;
    const int32_t result = ASScanFolder(list, sourceFolder);
    if (result != AS_Ok)
        return result;
    size_t index = 0;
    return ASWriteFileList(list, sourceFolder, destinationFolder, volume, index, realtime, options);
}

// A failed estimate counts as no room, so false doesn't prove that the volume is full.
bool ASHasRoom(AS_Volume *volume, uint64_t bytes)
{
    uint64_t free = 0;
    return ASGetEstimatedFreeBytes(volume, free) == AS_Ok && free >= bytes;
}

bool ASFileFits(AS_Volume *volume, const std::string &sourcePath)
{
    return ASHasRoom(volume, ASHDFileSize(sourcePath));
}

// Describes the mirror as count extents of the source, with a gap of one extent between
// neighbours. Offset and extent size are in bytes and must be multiples of 2048. An offset of 4096
// with extents of 8192 bytes starts at blocks 2, 10 and 18.
int32_t ASCreateMirrorFile(AS_Volume *volume, const std::string &source, const std::string &mirror, uint64_t offset,
                           uint32_t count, uint64_t extentSize)
{
    if (offset % 2048 != 0 || extentSize % 2048 != 0 || count == 0 || offset / 2048 > UINT32_MAX)
        return AS_InvalidParameter;
    std::vector<AS_Extent> extents(count);
    uint64_t block = offset / 2048;
    for (AS_Extent &extent : extents) {
        // The block number is kept in 64 bits and checked before each narrowing. One step adds
        // less than 2^54, so the sum can't wrap round before this test sees it.
        if (block > UINT32_MAX)
            return AS_InvalidParameter;
        extent = {static_cast<uint32_t>(block), 0, extentSize};
        block += 2 * (extentSize / 2048);
    }
    const ASWidePath mirrorPath(mirror), sourcePath(source);
    return AS_Volume_CreateMirrorFile(*volume, &mirrorPath.descriptor, &sourcePath.descriptor, count, extents.data(),
                                      1);
}

int32_t ASDeleteEntry(AS_Volume *volume, const std::string &path)
{
    const ASWidePath entry(path);
    return AS_Volume_DeleteEntry(*volume, &entry.descriptor, 1);
}

int32_t ASPrintBootType(AS_Volume *volume)
{
    uint32_t type = 0, size = 0;
    const int32_t result = AS_Volume_GetProperty(*volume, AS_VolumeBootType, 4, &type, &size);
    if (result != AS_Ok)
        return result;
    static const char *const names[] = {"No boot image detected (Boot_None)",
                                        "Boot_Floppy12",
                                        "Boot_Floppy144",
                                        "Boot_Floppy288",
                                        "Boot_HD",
                                        "Boot_NoEmulation",
                                        "Boot_NoEmulationWithBootInfoTable",
                                        "Boot_LoadLast"};
    // The value is the index into the names. One beyond the table prints nothing, and the call
    // still succeeds.
    if (type < 8)
        burnLog(names[type]);
    return AS_Ok;
}

int32_t ASGetFreeBytes(AS_Volume *volume, uint64_t &bytes)
{
    uint32_t blockSize = 0, blocks = 0, size = 0;
    int32_t result = AS_Volume_GetProperty(*volume, AS_VolumeBlockSize, 4, &blockSize, &size);
    if (result == AS_Ok)
        result = AS_Volume_GetProperty(*volume, AS_VolumeFreeBlocks, 4, &blocks, &size);
    if (result != AS_Ok)
        return result;
    // Widened before multiplying: 2048 times 2300000 blocks is 4710400000, which doesn't fit in 32
    // bits.
    bytes = uint64_t(blockSize) * blocks;
    burnLog("Currently " + std::to_string(bytes) + " bytes free on media");
    return AS_Ok;
}

// Collects the paths of the direct children only. After an error the vector holds those read up to
// then, so check the result before using it.
int32_t ASEntryChildren(AS_Volume *volume, const std::string &folder, std::vector<std::string> &children)
{
    children.clear();
    int32_t type = 0;
    uint64_t count = 0;
    int32_t result = entryInfo(volume, folder, type, count);
    for (uint64_t i = 0; result == AS_Ok && i < count; ++i) {
        std::string child;
        result = childPath(volume, folder, i, child);
        if (result == AS_Ok)
            children.push_back(child);
    }
    return result;
}

// Adds to the three counters without clearing them, which lets the recursion share them; the first
// caller must set them to 0. The starting folder itself isn't counted, but the AS_EntrySize of
// each folder below it goes into bytes like that of a file.
int32_t ASCountEntries(AS_Volume *volume, const std::string &folder, uint64_t &folders, uint64_t &files,
                       uint64_t &bytes)
{
    std::vector<std::string> children;
    int32_t result = ASEntryChildren(volume, folder, children);
    for (size_t i = 0; result == AS_Ok && i < children.size(); ++i) {
        int32_t type = 0;
        uint64_t count = 0, size = 0;
        uint32_t got = 0;
        result = entryInfo(volume, children[i], type, count);
        const ASWidePath entry(children[i]);
        if (result == AS_Ok)
            result = AS_Volume_GetEntryProperty(*volume, &entry.descriptor, AS_EntrySize, 8, &size, &got);
        if (result != AS_Ok)
            break;
        bytes += size;
        if (type == AS_EntryFolder) {
            ++folders;
            result = ASCountEntries(volume, children[i], folders, files, bytes);
        } else {
            ++files;
        }
    }
    return result;
}

int32_t ASListEntries(AS_Volume *volume, const std::string &folder, bool readBack)
{
    int32_t type = 0;
    uint64_t count = 0;
    int32_t result = entryInfo(volume, folder, type, count);
    if (result != AS_Ok)
        return result;
    burnLog(u"Found " + tvds::toWide(std::to_string(count)) + u" children at [" + tvds::toWide(folder) + u"]");
    // A path that names a file is no error: the line above is all that is reported for it.
    if (type != AS_EntryFolder)
        return AS_Ok;
    burnLog("Open and read file from volume");
    result = listTree(volume, folder, readBack);
    if (result == AS_Ok)
        burnLog("Done Open and read file from volume");
    return result;
}

int32_t ASOpenFormat(const AS_StorageDevice &device, AS_Format &format, uint32_t &fileSystems, uint32_t &volumeType)
{
    // The shared list is cut down to this one device, as it is what OpenFormat receives below.
    // Devices that an earlier command put there are gone afterwards.
    ASClearDeviceList();
    ASAppendToDeviceList(device);
    format = 0;
    fileSystems = 0;
    volumeType = 0;
    bool erasable = false, destroyable = false;
    int32_t result = ASMediaCheck(device, erasable, destroyable);
    if (result != AS_Ok)
        return result;
    result =
        AS_StorageDevice_OpenFormat(&device, &fileSystems, generalProgressCallback, nullptr, ASDeviceList(), &format);
    // No file system found is a success with a volume type of 0. When a format was opened and its
    // type read, the caller owns the handle and must close it.
    if (result != AS_Ok || fileSystems == 0)
        return result;
    uint32_t size = 0;
    result = AS_Format_GetProperty(format, AS_VolumeType, 4, &volumeType, &size);
    if (result != AS_Ok) {
        AS_Format_Close(format);
        format = 0;
    }
    return result;
}

int32_t ASShowFormat(const AS_StorageDevice &device, AS_Format &format)
{
    uint32_t fileSystems = 0, volumeType = 0;
    const int32_t result = ASOpenFormat(device, format, fileSystems, volumeType);
    if (result != AS_Ok)
        return result;
    burnLog("OpenFormat found FS_Type: " + ASFileSystemText(fileSystems) +
            ", Format_Type: " + ASVolumeTypeText(volumeType));
    if (format != 0)
        AS_Format_Close(format);
    // The handle is closed by now, so the caller gets 0 instead of a value it might close again.
    format = 0;
    return AS_Ok;
}

// Gives an absolute volume path: source "/data/src/x/y.bin" with base "/data/src/" and destination
// "backup/" becomes "/backup/x/y.bin". A source that isn't below the base keeps only its last
// component.
std::string ASVolumePath(const std::string &destinationFolder, const std::string &sourcePath,
                         const std::string &baseFolder)
{
    std::string destination = destinationFolder;
    while (!destination.empty() && destination.front() == '/')
        destination.erase(0, 1);
    while (!destination.empty() && destination.back() == '/')
        destination.pop_back();
    destination = "/" + destination;
    std::string base = baseFolder;
    while (base.size() > 1 && base.back() == '/')
        base.pop_back();
    std::string below;
    // The character after the prefix must be a slash, or "/data/src2/f" would pass as lying below
    // "/data/src". The base "/" is the exception, as its slash is already part of the prefix; that
    // is also why nothing more is skipped for it below.
    if (!base.empty() && sourcePath.size() > base.size() && sourcePath.compare(0, base.size(), base) == 0 &&
        (sourcePath[base.size()] == '/' || base == "/"))
        below = sourcePath.substr(base.size() + (base == "/" ? 0 : 1));
    else
        below = lastComponent(sourcePath);
    return destination == "/" ? "/" + below : destination + "/" + below;
}
