// Entries and files of volumes: those being mastered (held by the library until the flush) and
// those of a file system read back from the disc; and the format found on a disc.

#include "platform/fs/WriteAll.h"
#include "platform/storage/VolumeInternal.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace asstorage {
namespace {

// The permissions below are not stored per entry. entryProperty reports them for a UDF volume
// while it is being mastered; once an entry is read from the disc, the value recorded there is
// used instead.
constexpr uint32_t kUdfFolderPermissions = 0x14a5;  // what the UDF writer records
constexpr uint32_t kUdfFilePermissions = 0x1084;
constexpr uint32_t kStreamChunk = 256 * 1024;

// State behind an AS_File id. A reader uses either entry, for data on the disc, or fd with
// segments, for a file being mastered. A writer uses fd and spool, and its file joins
// volume->entries when AS_File_Close hands the spool to addMasterFile. The shared pointer keeps
// the Volume object alive even after its id has been closed, so findFile can still compare the
// two.
struct OpenFile {
    uint32_t volumeId = 0;
    std::shared_ptr<Volume> volume;
    int32_t mode = AS_FileRead;
    std::vector<std::string> path;
    const DiscEntry *entry = nullptr;  // reading from the disc
    int fd = -1;                       // reading a file being mastered, or the spool being written
    std::string spool;
    std::vector<UdfExtent> segments;  // a mirror being mastered: where its bytes are in the source
    uint64_t size = 0;
    uint64_t position = 0;
    // Guards position, size, path and fd. Where both are needed, this mutex is taken before the
    // volume's mutex; taking them the other way round in one place could deadlock two threads.
    std::mutex mutex;

    // Closes the descriptor of readers, and of an open that fails halfway, when the last shared
    // pointer goes. AS_File_Close sets fd to -1 after closing a writer's descriptor itself, so a
    // number the system may have reused by then is not closed a second time.
    ~OpenFile()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// What AS_StorageDevice_OpenFormat found, kept as a snapshot: AS_Format_GetProperty answers from
// fileSystems without reading the disc again, so a disc changed later does not show in an open
// format.
struct Format {
    std::shared_ptr<Device> device;
    uint32_t fileSystems = 0;
};

// Guards both handle tables and both counters. It is held for the table work and not while file
// data is read or written, so a slow transfer on one file does not block the lookup of another.
std::mutex handlesMutex;
std::map<uint32_t, std::shared_ptr<OpenFile>> files;
std::map<uint32_t, Format> formats;
// Ids count up from 1 and are not handed back on close, so a stale id fails the table lookup
// rather than reaching a newer file.
uint32_t nextFile = 1;
uint32_t nextFormat = 1;

int32_t pathOf(const AS_String *text, std::vector<std::string> &components)
{
    if (!text)
        return AS_InvalidParameter;
    return splitEntryPath(toUtf8(text), components) ? int32_t(AS_Ok) : int32_t(AS_InvalidParameter);
}

// A volume is mastering once a file system is chosen and until it is flushed. The calls that
// change entries require this state; when it is missing, most of them answer AS_InvalidAccess for
// a readable volume and AS_InvalidOperation for one that is neither.
bool mastering(const Volume &volume) { return volume.fileSystem != 0 && !volume.flushed; }

bool readable(const Volume &volume) { return volume.mounted || volume.flushed; }

// Parent folder of a path from the root ("" for the root's children).
std::string parentPath(const std::string &path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// What a path names on a volume: a file or folder being mastered, or an entry of the disc.
struct Lookup {
    // The result starts as not found, so the mastering branch of lookup needs to set it just where
    // a name matches.
    int32_t result = AS_FileNotFound;
    bool folder = false;
    uint64_t size = 0;
    // This pointer and disc refer to data owned by the volume. They hold while its mutex is held
    // and its lists are unchanged, which is why AS_Volume_OpenFile copies the extents and opens
    // the source before it lets go of the lock.
    const UdfFile *master = nullptr;
    const DiscEntry *disc = nullptr;
    std::vector<std::string> children;  // full paths from the root
};

// Call with the volume's mutex held; it may load the disc's tree into the volume. Mastering is
// tested before readable, so a volume to which a session is being added shows the planned content,
// kept files included, rather than the bare disc.
Lookup lookup(Volume &volume, const std::vector<std::string> &path)
{
    Lookup found;
    const std::string name = joinEntryPath(path);
    if (mastering(volume)) {
        if (masterFolder(volume, name)) {
            found.result = AS_Ok;
            found.folder = true;
            // Direct children are found by comparing parent paths, so for "a" the entry "a/b"
            // counts and "a/b/c" does not. The order is folders, then kept files, then new files,
            // and AS_Volume_GetEntry's index counts in that order.
            for (const std::string &folder : volume.folders)
                if (parentPath(folder) == name)
                    found.children.push_back(folder);
            for (const auto *files : {&volume.kept, &volume.entries})
                for (const UdfFile &file : *files)
                    if (parentPath(file.name) == name)
                        found.children.push_back(file.name);
            return found;
        }
        for (const UdfFile &file : volume.entries)
            if (file.name == name) {
                found.result = AS_Ok;
                found.size = file.size;
                found.master = &file;
            }
        // A file the disc already holds, kept by the session being added: read from the disc.
        for (const UdfFile &file : volume.kept)
            if (file.name == name) {
                found.result = AS_Ok;
                found.size = file.size;
                // A failure to load the disc is not reported here: the name and size are known
                // from the kept list, so the result stays AS_Ok with disc null. AS_Volume_OpenFile
                // then answers AS_ReadError, and entryProperty falls back to the values for
                // mastered entries.
                if (loadDisc(volume) == AS_Ok)
                    found.disc = findDiscEntry(*volume.disc, path);
            }
        return found;
    }
    if (!readable(volume)) {
        found.result = AS_InvalidOperation;  // neither created nor mounted
        return found;
    }
    found.result = loadDisc(volume);
    if (found.result != AS_Ok)
        return found;
    found.disc = findDiscEntry(*volume.disc, path);
    if (!found.disc) {
        found.result = AS_FileNotFound;
        return found;
    }
    found.folder = found.disc->folder;
    found.size = found.disc->size;
    // The root's name is empty, so its children are named without a leading slash, as they are in
    // the mastering branch. Callers put the "/" in front themselves.
    for (const DiscEntry &child : found.disc->children)
        found.children.push_back(name.empty() ? child.name : name + "/" + child.name);
    return found;
}

// Hands out UTF-16 text with its terminating zero counted in the size, in bytes: "/a" takes three
// code units, so 6 bytes.
int32_t putWide(const std::string &utf8, uint32_t bufferSize, void *buffer, uint32_t *outSize)
{
    const std::u16string text = fromUtf8(utf8);
    return putBytes(text.c_str(), static_cast<uint32_t>((text.size() + 1) * sizeof(char16_t)), bufferSize, buffer,
                    outSize);
}

// Answers in three steps: properties every entry has, then those read from a disc entry, then what
// can be said of an entry still being mastered. The disc step returns in every case, so its
// entries never get the mastering defaults.
int32_t entryProperty(const Volume &volume, const std::vector<std::string> &path, const Lookup &found, int32_t id,
                      uint32_t bufferSize, void *buffer, uint32_t *size)
{
    switch (id) {
    case AS_EntryPath: return putWide("/" + joinEntryPath(path), bufferSize, buffer, size);
    case AS_EntrySize: return putValue<uint64_t>(found.size, bufferSize, buffer, size);
    case AS_EntryRealtime: return putValue<uint32_t>(0, bufferSize, buffer, size);
    default: break;
    }
    if (found.disc) {
        const DiscEntry &entry = *found.disc;
        switch (id) {
        case AS_EntryModified: return putValue(entry.modified, bufferSize, buffer, size);
        case AS_EntryCreated: return putValue(entry.created, bufferSize, buffer, size);
        case AS_EntryStartBlock: {
            uint64_t block = 0;
            // The start is the first extent that has recorded data; unrecorded ones before it are
            // passed over. With no recorded extent the answer is 0, and a block number too large
            // for 32 bits is cut to UINT32_MAX.
            for (const DiscExtent &extent : entry.extents)
                if (extent.recorded) {
                    block = extent.block;
                    break;
                }
            return putValue<uint32_t>(static_cast<uint32_t>(std::min<uint64_t>(block, UINT32_MAX)), bufferSize, buffer,
                                      size);
        }
        case AS_EntryPermissions:
            if (!entry.hasPermissions)
                return AS_NotSupported;
            return putValue<uint32_t>(entry.permissions, bufferSize, buffer, size);
        case AS_EntryHidden: return putValue<uint32_t>(entry.hidden ? 1 : 0, bufferSize, buffer, size);
        case AS_EntrySymbolicLink: return putValue<uint32_t>(entry.symlink ? 1 : 0, bufferSize, buffer, size);
        default: return AS_NotSupported;
        }
    }
    switch (id) {
    case AS_EntryPermissions:
        if (!masteringUdf(volume))
            return AS_NotSupported;
        return putValue<uint32_t>(found.folder ? kUdfFolderPermissions : kUdfFilePermissions, bufferSize, buffer, size);
    case AS_EntryHidden:
    case AS_EntrySymbolicLink: return putValue<uint32_t>(0, bufferSize, buffer, size);
    default: return AS_NotSupported;  // dates and places come when the disc is written
    }
}

// Moves an entry being mastered (a folder with everything below it).
int32_t moveMaster(Volume &volume, const std::vector<std::string> &from, const std::vector<std::string> &to)
{
    // All checks come before the first change, and the volume's mutex must be held. From here on,
    // a match at position 0 with rfind means "starts with", and the added slash keeps source "a"
    // from matching "ab/x".
    const std::string source = joinEntryPath(from), target = joinEntryPath(to);
    if (from.empty() || to.empty())
        return AS_InvalidParameter;
    if (source == target)
        return AS_Ok;
    const bool folder = masterFolder(volume, source);
    const auto named = [&](const UdfFile &file) { return file.name == source; };
    if (!folder && std::none_of(volume.entries.begin(), volume.entries.end(), named))
        return std::any_of(volume.kept.begin(), volume.kept.end(), named) ? AS_NotSupported : AS_FileNotFound;
    // A folder of the disc keeps its name: the files below it are the disc's.
    if (folder && std::any_of(volume.kept.begin(), volume.kept.end(),
                              [&](const UdfFile &file) { return file.name.rfind(source + "/", 0) == 0; }))
        return AS_NotSupported;
    // Moving "a" to "a/b" compares "a/b/" with "a/" and is refused, since the folder would end up
    // below itself.
    if (folder && (target + "/").rfind(source + "/", 0) == 0)
        return AS_InvalidParameter;  // into itself
    if (masterTaken(volume, target))
        return AS_FileExists;
    if (!masterFolder(volume, parentPath(target)))
        return AS_FolderNotFound;
    if (masteringUdf(volume) && !udfNameFits(target))
        return AS_InvalidParameter;
    // The ISO tree is moved before the lists because it can fail. On failure the names in folders
    // and entries are still the old ones and both views agree.
    if (volume.iso) {
        const int32_t result = volume.iso->move(source, target);
        if (result != AS_Ok)
            return result;
    }
    // Renames the entry itself and whatever lies below it. Moving "a" to "b/c" turns "a/x" into
    // "b/c/x", because substr keeps the slash after the source name.
    auto rename = [&](std::string &name) {
        if (name == source)
            name = target;
        else if (name.rfind(source + "/", 0) == 0)
            name = target + name.substr(source.size());
    };
    for (std::string &name : volume.folders)
        rename(name);
    // A mirror names its source in mirrorOf, so that name has to follow the move too. Otherwise
    // AS_Volume_DeleteEntry would no longer see that the moved file still has mirrors.
    for (UdfFile &file : volume.entries) {
        rename(file.name);
        if (!file.mirrorOf.empty())
            rename(file.mirrorOf);
    }
    return AS_Ok;
}

// Returns a shared pointer, so a file closed by another thread stays alive until the caller is
// done with it. Comparing the volume pointer, not just the id, also catches an id that now stands
// for a different volume.
std::shared_ptr<OpenFile> findFile(AS_File id)
{
    std::lock_guard lock(handlesMutex);
    auto it = files.find(id);
    if (it == files.end() || findVolume(it->second->volumeId) != it->second->volume)
        return nullptr;  // the volume was closed under it
    return it->second;
}

// Looks the entry up under the volume's lock and hands it to use, still under the lock.
template <typename Use> int32_t withEntry(AS_Volume id, const AS_String *pathText, Use use)
{
    auto volume = findVolume(id);
    if (!volume)
        return AS_InvalidHandle;
    std::vector<std::string> path;
    if (pathOf(pathText, path) != AS_Ok)
        return AS_InvalidParameter;
    std::lock_guard lock(volume->mutex);
    const Lookup found = lookup(*volume, path);
    if (found.result != AS_Ok)
        return found.result;
    // The callback gets references into the volume and a Lookup that is valid for this call alone;
    // nothing from them may be kept after it returns, as the lock ends with it.
    return use(*volume, path, found);
}

}  // namespace
}  // namespace asstorage

using namespace asstorage;

extern "C" {

int32_t AS_Volume_CreateEntry(AS_Volume id, const AS_String *pathText, int32_t type, uint32_t)
{
    auto volume = findVolume(id);
    if (!volume)
        return AS_InvalidHandle;
    std::vector<std::string> path;
    if (pathOf(pathText, path) != AS_Ok)
        return AS_InvalidParameter;
    std::lock_guard lock(volume->mutex);
    if (!mastering(*volume))
        return AS_InvalidOperation;
    switch (type) {
    case AS_EntryFolder: return addMasterFolder(*volume, path);
    case AS_EntryFile: {
        const int32_t allowed = canAddFile(*volume, path);
        if (allowed != AS_Ok)
            return allowed;
        std::string spool;
        int fd = -1;
        // An empty file still gets a spool file as its source. The descriptor is not needed, as no
        // data follows, and the entry is added at once with size 0.
        const int32_t made = createSpoolFile(*volume, spool, fd);
        if (made != AS_Ok)
            return made;
        ::close(fd);
        return addMasterFile(*volume, path, spool, 0);
    }
    case AS_EntryRealtimeFile: return AS_NotSupported;
    default: return AS_InvalidParameter;
    }
}

int32_t AS_Volume_CreateFileFromStream(AS_Volume id, const AS_String *pathText, uint64_t size,
                                       AS_StreamCallback callback, void *context, uint32_t)
{
    auto volume = findVolume(id);
    if (!volume)
        return AS_InvalidHandle;
    std::vector<std::string> path;
    if (!callback || pathOf(pathText, path) != AS_Ok)
        return AS_InvalidParameter;
    std::lock_guard lock(volume->mutex);
    if (!mastering(*volume))
        return AS_InvalidOperation;
    const int32_t allowed = canAddFile(*volume, path);
    if (allowed != AS_Ok)
        return allowed;
    // Where a file must fit one extent, 4294967295 bytes is the largest size accepted. The size is
    // known up front, so this is refused before a spool is made or the callback is called.
    if (singleExtentFiles(*volume) && size >= (uint64_t(1) << 32))
        return AS_NotSupported;
    std::string spool;
    int fd = -1;
    int32_t result = createSpoolFile(*volume, spool, fd);
    if (result != AS_Ok)
        return result;
    std::vector<uint8_t> chunk(kStreamChunk);
    // Pulls the stream in pieces of at most kStreamChunk: a size of 600000 asks for 262144, 262144
    // and then 75712 bytes. A size of 0 never calls the callback and adds an empty file. The
    // volume's lock is held throughout, so other calls on this volume wait until the stream has
    // ended.
    for (uint64_t done = 0; result == AS_Ok && done < size;) {
        const auto want = static_cast<uint32_t>(std::min<uint64_t>(kStreamChunk, size - done));
        uint32_t got = 0;
        const int32_t answer = callback(context, done, want, chunk.data(), &got);
        if (answer != AS_Ok) {
            // A negative answer is taken as an error code and passed on as it is; a positive one
            // becomes AS_StreamCallbackError, so the caller does not mistake it for a success
            // code.
            result = answer < 0 ? answer : int32_t(AS_StreamCallbackError);
            break;
        }
        // Fewer bytes than asked for are fine, and the next call asks for the rest. Zero would
        // loop forever, and more than want would mean the callback claims bytes beyond the chunk.
        if (got == 0 || got > want) {
            result = AS_StreamCallbackError;  // the stream ended before its size
            break;
        }
        // write may take part of the data, so it is repeated from where it stopped. The break
        // leaves this inner loop alone; the outer one ends because result is no longer AS_Ok.
        for (uint32_t written = 0; written < got;) {
            const ssize_t n = ::write(fd, chunk.data() + written, got - written);
            if (n <= 0) {
                result = errno == ENOSPC ? AS_NotEnoughStorage : AS_WriteError;
                break;
            }
            written += static_cast<uint32_t>(n);
        }
        done += got;
    }
    ::close(fd);
    if (result == AS_Ok)
        result = addMasterFile(*volume, path, spool, size);
    // Until addMasterFile succeeds no entry refers to the spool, so it is removed here after a
    // failed callback, write or add.
    if (result != AS_Ok)
        ::unlink(spool.c_str());
    return result;
}

int32_t AS_Volume_CreateMirrorFile(AS_Volume id, const AS_String *mirrorText, const AS_String *sourceText,
                                   uint32_t count, const AS_Extent *extents, uint32_t)
{
    auto volume = findVolume(id);
    if (!volume)
        return AS_InvalidHandle;
    std::vector<std::string> mirror, source;
    if (pathOf(mirrorText, mirror) != AS_Ok || pathOf(sourceText, source) != AS_Ok || mirror.empty() ||
        source.empty() || count == 0 || count > kUdfMirrorExtents || !extents)
        return AS_InvalidParameter;
    std::lock_guard lock(volume->mutex);
    if (!mastering(*volume))
        return readable(*volume) ? AS_InvalidAccess : AS_InvalidOperation;
    if (!masteringUdf(*volume))
        return AS_NotSupported;  // libisofs gives every file data of its own
    if (masteringBridge(*volume) && count > 1)
        return AS_NotSupported;  // an ISO 9660 level 1 record points at one run
    const std::string sourceName = joinEntryPath(source);
    auto origin = std::find_if(volume->entries.begin(), volume->entries.end(),
                               [&](const UdfFile &file) { return file.name == sourceName; });
    if (origin == volume->entries.end())
        return AS_FileNotFound;
    if (!origin->mirrorOf.empty())
        return AS_InvalidOperation;  // a mirror of a mirror: name the file that holds the data
    // Whole blocks of the source's data; only the last run may end inside a block.
    const uint64_t recorded = (origin->size + kBlockSize - 1) / kBlockSize * kBlockSize;
    // The mirror gets no data of its own: it takes the source's file path, and its extents are
    // byte offsets into that file. Its size starts at 0 and grows by each run, so runs of 2048 and
    // 100 bytes make a file of 2148.
    UdfFile file{joinEntryPath(mirror), origin->source, 0, sourceName, {}};
    for (uint32_t i = 0; i < count; ++i) {
        // The block number is widened before the multiplication, so a high start block does not
        // wrap in 32 bits and slip under the recorded limit. The entry is built in a local, so a
        // bad run further on leaves the volume unchanged.
        const uint64_t offset = uint64_t(extents[i].startBlock) * kBlockSize, bytes = extents[i].bytes;
        if (bytes == 0 || bytes > 0x3ffff800 || offset + bytes > recorded ||
            (i + 1 < count && bytes % kBlockSize != 0))
            return AS_InvalidParameter;
        file.extents.push_back({offset, bytes});
        file.size += bytes;
    }
    const int32_t allowed = canAddFile(*volume, mirror);
    if (allowed != AS_Ok)
        return allowed;
    volume->entries.push_back(std::move(file));
    return AS_Ok;
}

int32_t AS_Volume_SetBootable(AS_Volume id, const AS_String *bootFile, int32_t type, uint64_t size)
{
    auto volume = findVolume(id);
    if (!volume)
        return AS_InvalidHandle;
    std::lock_guard lock(volume->mutex);
    if (!mastering(*volume))
        return readable(*volume) ? AS_InvalidAccess : AS_InvalidOperation;
    if (!volume->iso)
        return AS_NotSupported;  // El Torito boots from an ISO 9660 volume only
    std::string source;
    // bootFile is a path on the host, not an entry of the volume. Type 0 skips the file checks and
    // passes an empty source to setBoot; for other types a size of 0 means the whole file.
    if (type != 0) {
        if (!bootFile)
            return AS_InvalidParameter;
        source = toUtf8(bootFile);
        struct stat st {};
        if (source.empty() || ::stat(source.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            return AS_FileNotFound;
        if (::access(source.c_str(), R_OK) != 0)
            return AS_FileOpenFailed;
        if (size == 0)
            size = static_cast<uint64_t>(st.st_size);
    }
    const int32_t result = volume->iso->setBoot(source, type, size);
    // bootType follows the ISO tree, so it changes after setBoot has accepted the new setting and
    // keeps the old value on failure.
    if (result == AS_Ok)
        volume->bootType = static_cast<uint32_t>(type);
    return result;
}

int32_t AS_Volume_DeleteEntry(AS_Volume id, const AS_String *pathText, uint32_t)
{
    auto volume = findVolume(id);
    if (!volume)
        return AS_InvalidHandle;
    std::vector<std::string> path;
    if (pathOf(pathText, path) != AS_Ok || path.empty())
        return AS_InvalidParameter;
    std::lock_guard lock(volume->mutex);
    if (!mastering(*volume))
        return readable(*volume) ? AS_InvalidAccess : AS_InvalidOperation;
    const Lookup found = lookup(*volume, path);
    if (found.result != AS_Ok)
        return found.result;
    if (found.folder && !found.children.empty())
        return AS_InvalidOperation;  // a folder goes once it is empty
    const std::string name = joinEntryPath(path);
    if (std::any_of(volume->entries.begin(), volume->entries.end(),
                    [&](const UdfFile &file) { return file.mirrorOf == name; }))
        return AS_InvalidOperation;  // its mirrors point at its data
    // As in moveMaster, the ISO tree goes first: if it refuses, the lists have not been touched.
    if (volume->iso) {
        const int32_t result = volume->iso->remove(name);
        if (result != AS_Ok)
            return result;
    }
    if (found.folder) {
        volume->folders.erase(std::find(volume->folders.begin(), volume->folders.end(), name));
    } else {
        const auto named = [&](const UdfFile &file) { return file.name == name; };
        auto it = std::find_if(volume->entries.begin(), volume->entries.end(), named);
        if (it == volume->entries.end()) {
            // A file of the disc: the new session leaves it out.
            volume->kept.erase(std::find_if(volume->kept.begin(), volume->kept.end(), named));
            return AS_Ok;
        }
        if (!volume->spoolFolder.empty() && it->source.rfind(volume->spoolFolder + "/", 0) == 0)
            ::unlink(it->source.c_str());
        volume->entries.erase(it);
    }
    return AS_Ok;
}

int32_t AS_Volume_GetEntryInfo(AS_Volume id, const AS_String *pathText, int32_t *type, uint64_t *children)
{
    // Both outputs are optional. The children count is the bound for the index of
    // AS_Volume_GetEntry, and it is 0 for a file.
    return withEntry(id, pathText, [&](Volume &, const std::vector<std::string> &, const Lookup &found) -> int32_t {
        if (type)
            *type = found.folder ? AS_EntryFolder : AS_EntryFile;
        if (children)
            *children = found.children.size();
        return AS_Ok;
    });
}

int32_t AS_Volume_GetEntry(AS_Volume id, const AS_String *folderText, uint64_t index, char16_t *out,
                           uint32_t characters, uint32_t *length)
{
    return withEntry(id, folderText, [&](Volume &, const std::vector<std::string> &, const Lookup &found) -> int32_t {
        if (!found.folder)
            return AS_InvalidFolder;
        // Each call lists the folder anew, so adding or deleting entries between calls can shift
        // the indexes.
        if (index >= found.children.size())
            return AS_InvalidIndex;
        const std::u16string child = fromUtf8("/" + found.children[index]);
        // The length is set before the buffer is checked, so a caller can pass no buffer, get
        // AS_BufferOverflow and learn what to allocate. It counts characters with the terminator:
        // "/a/b.txt" gives 9.
        if (length)
            *length = static_cast<uint32_t>(child.size() + 1);
        if (!out || characters < child.size() + 1)
            return AS_BufferOverflow;
        std::copy(child.begin(), child.end(), out);
        out[child.size()] = 0;
        return AS_Ok;
    });
}

int32_t AS_Volume_GetEntryProperty(AS_Volume id, const AS_String *pathText, int32_t property, uint32_t bufferSize,
                                   void *buffer, uint32_t *size)
{
    return withEntry(id, pathText, [&](Volume &volume, const std::vector<std::string> &path, const Lookup &found) {
        return entryProperty(volume, path, found, property, bufferSize, buffer, size);
    });
}

int32_t AS_Volume_SetEntryProperty(AS_Volume id, const AS_String *pathText, int32_t property, uint32_t size,
                                   const void *value)
{
    auto volume = findVolume(id);
    if (!volume)
        return AS_InvalidHandle;
    std::vector<std::string> path;
    if (pathOf(pathText, path) != AS_Ok || !value)
        return AS_InvalidParameter;
    std::lock_guard lock(volume->mutex);
    if (!mastering(*volume))
        return readable(*volume) ? AS_InvalidAccess : AS_InvalidOperation;
    if (property != AS_EntryPath)
        return AS_NotSupported;  // dates, sizes and flags are the writers' own
    std::vector<std::string> target;
    // The new path arrives as an AS_String structure, not as raw text, so size must be that of the
    // structure.
    if (size != sizeof(AS_String) || pathOf(static_cast<const AS_String *>(value), target) != AS_Ok)
        return AS_InvalidParameter;
    return moveMaster(*volume, path, target);
}

int32_t AS_Volume_OpenFile(AS_Volume id, const AS_String *pathText, int32_t mode, AS_File *file)
{
    auto volume = findVolume(id);
    if (!volume)
        return AS_InvalidHandle;
    std::vector<std::string> path;
    if (!file || pathOf(pathText, path) != AS_Ok)
        return AS_InvalidParameter;
    // The handle is filled in before it enters the table, so no other thread can find it half
    // open. On an early return its destructor closes a descriptor that was already opened.
    auto opened = std::make_shared<OpenFile>();
    opened->volumeId = id;
    opened->volume = volume;
    opened->mode = mode;
    opened->path = path;
    {
        std::lock_guard lock(volume->mutex);
        if (mode == AS_FileRead) {
            const Lookup found = lookup(*volume, path);
            if (found.result != AS_Ok)
                return found.result;
            if (found.folder)
                return AS_InvalidOperation;
            opened->size = found.size;
            if (!found.master && !found.disc)
                return AS_ReadError;  // kept on the disc under a name its reader doesn't see
            if (found.master) {
                // Extents are copied and the source is opened now, so reading does not depend on
                // the UdfFile staying where it is in the list. A later rename changes entry names,
                // not the source file, and leaves this descriptor usable.
                opened->segments = found.master->extents;
                opened->fd = ::open(found.master->source.c_str(), O_RDONLY | O_CLOEXEC);
                if (opened->fd < 0)
                    return AS_FileOpenFailed;
            } else {
                opened->entry = found.disc;
            }
        } else if (mode == AS_FileWrite) {
            if (!mastering(*volume))
                return readable(*volume) ? AS_InvalidAccess : AS_InvalidOperation;
            const int32_t allowed = canAddFile(*volume, path);
            if (allowed == AS_FileExists)
                return AS_InvalidOperation;  // the same name added twice
            if (allowed != AS_Ok)
                return allowed;
            const int32_t made = createSpoolFile(*volume, opened->spool, opened->fd);
            if (made != AS_Ok)
                return made;
            // Records the name as being written until AS_File_Close takes it out again. The file
            // is not in volume->entries during that time, so lookup does not find it.
            volume->writing.insert(joinEntryPath(path));
        } else {
            return AS_InvalidParameter;
        }
    }
    // The volume's lock was released at the end of the block above, so handlesMutex is not taken
    // while it is held.
    std::lock_guard lock(handlesMutex);
    *file = nextFile++;
    files[*file] = opened;
    return AS_Ok;
}

int32_t AS_File_Read(AS_File id, uint32_t length, void *buffer, uint32_t *read)
{
    auto file = findFile(id);
    if (!file)
        return AS_InvalidHandle;
    if (!buffer && length)
        return AS_InvalidParameter;
    std::lock_guard fileLock(file->mutex);
    if (file->mode != AS_FileRead)
        return AS_InvalidAccess;
    if (read)
        *read = 0;
    // A position at or past the end leaves nothing to read, and the call succeeds with 0 bytes.
    // The comparison comes first because the unsigned subtraction would otherwise wrap to a huge
    // count.
    const uint64_t left = file->position < file->size ? file->size - file->position : 0;
    const auto want = static_cast<uint32_t>(std::min<uint64_t>(length, left));
    int64_t got = 0;
    if (file->entry) {
        // The disc reader belongs to the volume and is shared by its open files, so reading from
        // the disc takes the volume's lock. Reading a mastered file below uses its own descriptor
        // and does not.
        std::lock_guard lock(file->volume->mutex);
        if (!file->volume->reader)
            return AS_ReadError;
        got = readDiscEntry(*file->volume->reader, *file->entry, file->position, static_cast<uint8_t *>(buffer), want);
    } else {
        while (got < want) {
            uint64_t at = file->position + uint64_t(got), chunk = want - uint64_t(got);
            if (!file->segments.empty()) {
                // A mirror: its bytes are runs of the source file, one after the other.
                uint64_t start = 0;
                // Finds the run that holds the position and cuts the chunk at its end; the loop
                // then goes on in the next run. With runs of 2048 bytes at offsets 4096 and 0,
                // reading 1000 bytes at position 1500 takes 548 bytes from offset 5596, then 452
                // from offset 0.
                for (const UdfExtent &segment : file->segments) {
                    if (at < start + segment.bytes) {
                        chunk = std::min(chunk, start + segment.bytes - at);
                        at = segment.offset + (at - start);
                        break;
                    }
                    start += segment.bytes;
                }
            }
            const ssize_t n = ::pread(file->fd, static_cast<uint8_t *>(buffer) + got, static_cast<size_t>(chunk),
                                      static_cast<off_t>(at));
            if (n < 0)
                return AS_ReadError;
            if (n == 0)
                break;  // the hard-disk file got shorter
            got += n;
        }
    }
    if (got < 0)
        return AS_ReadError;
    file->position += static_cast<uint64_t>(got);
    if (read)
        *read = static_cast<uint32_t>(got);
    return AS_Ok;
}

int32_t AS_File_Write(AS_File id, uint32_t length, const void *buffer, uint32_t *written)
{
    auto file = findFile(id);
    if (!file)
        return AS_InvalidHandle;
    if (!buffer && length)
        return AS_InvalidParameter;
    std::lock_guard fileLock(file->mutex);
    if (written)
        *written = 0;
    if (file->mode != AS_FileWrite)
        return AS_InvalidAccess;
    // The end of the write must stay below 4 GiB: at position 4294967000, 295 bytes are accepted
    // and 296 are refused. The sum is 64 bits wide, and AS_File_Seek's limit on position keeps it
    // from wrapping.
    if (singleExtentFiles(*file->volume) && file->position + length >= (uint64_t(1) << 32))
        return AS_NotSupported;  // ISO 9660 keeps a file in one extent
    if (!tavofs::writeAll(file->fd, buffer, length, static_cast<off_t>(file->position)))
        return errno == ENOSPC ? AS_NotEnoughStorage : AS_WriteError;
    const uint32_t done = length;
    file->position += done;
    // Writing inside existing data must not shrink the file: with size 100, writing 10 bytes at
    // position 20 moves the position to 30 and leaves the size at 100.
    file->size = std::max(file->size, file->position);
    if (written)
        *written = done;
    return AS_Ok;
}

int32_t AS_File_Seek(AS_File id, uint64_t position)
{
    auto file = findFile(id);
    if (!file)
        return AS_InvalidHandle;
    std::lock_guard fileLock(file->mutex);
    // Reads and writes pass the position on as a signed off_t, so values that would turn negative
    // there are refused. A position past the current end is accepted.
    if (position > uint64_t(INT64_MAX))
        return AS_InvalidParameter;
    file->position = position;
    return AS_Ok;
}

int32_t AS_File_GetProperty(AS_File id, int32_t property, uint32_t bufferSize, void *buffer, uint32_t *size)
{
    auto file = findFile(id);
    if (!file)
        return AS_InvalidHandle;
    std::lock_guard fileLock(file->mutex);
    // A file being written is not among the volume's entries yet, so its properties come from the
    // handle. A reader's path is looked up again on each call, so an entry deleted since it was
    // opened gives an error here.
    if (file->mode == AS_FileWrite) {
        switch (property) {
        case AS_EntryPath: return putWide("/" + joinEntryPath(file->path), bufferSize, buffer, size);
        case AS_EntrySize: return putValue<uint64_t>(file->size, bufferSize, buffer, size);
        case AS_FileRealtimeWrite: return putValue<uint32_t>(0, bufferSize, buffer, size);
        default: return AS_NotSupported;
        }
    }
    std::lock_guard lock(file->volume->mutex);
    const Lookup found = lookup(*file->volume, file->path);
    if (found.result != AS_Ok)
        return found.result;
    return entryProperty(*file->volume, file->path, found, property, bufferSize, buffer, size);
}

int32_t AS_File_SetProperty(AS_File id, int32_t property, uint32_t size, const void *value)
{
    auto file = findFile(id);
    if (!file)
        return AS_InvalidHandle;
    if (!value)
        return AS_InvalidParameter;
    std::lock_guard fileLock(file->mutex);
    if (property == AS_FileRealtimeWrite) {
        uint32_t flag = 0;
        if (size != sizeof flag)
            return AS_InvalidParameter;
        // Copied out with memcpy because the caller's pointer need not be aligned for a uint32_t.
        std::memcpy(&flag, value, sizeof flag);
        return flag == 0 ? int32_t(AS_Ok) : int32_t(AS_NotSupported);  // every write goes the same way
    }
    if (property != AS_EntryPath)
        return AS_NotSupported;
    std::vector<std::string> target;
    if (size != sizeof(AS_String) || pathOf(static_cast<const AS_String *>(value), target) != AS_Ok)
        return AS_InvalidParameter;
    Volume &volume = *file->volume;
    std::lock_guard lock(volume.mutex);
    if (!mastering(volume))
        return readable(volume) ? AS_InvalidAccess : AS_InvalidOperation;
    // For a file being written there is no entry to move: the new name is checked like that of a
    // new file and swapped in the writing set, and AS_File_Close adds the file under it. Both
    // steps happen under one lock, so no other call sees the file with neither name.
    if (file->mode == AS_FileWrite) {
        const int32_t allowed = canAddFile(volume, target);
        if (allowed != AS_Ok)
            return allowed;
        volume.writing.erase(joinEntryPath(file->path));
        volume.writing.insert(joinEntryPath(target));
        file->path = target;
        return AS_Ok;
    }
    const int32_t result = moveMaster(volume, file->path, target);
    if (result == AS_Ok)
        file->path = target;
    return result;
}

int32_t AS_File_Close(AS_File id)
{
    std::shared_ptr<OpenFile> file;
    {
        // The id leaves the table first, so a second close gets AS_InvalidHandle. The table is
        // searched directly instead of through findFile, which would hide a file whose volume is
        // gone and leave its entry behind.
        std::lock_guard lock(handlesMutex);
        auto it = files.find(id);
        if (it == files.end())
            return AS_InvalidHandle;
        file = it->second;
        files.erase(it);
    }
    std::lock_guard fileLock(file->mutex);
    if (file->mode != AS_FileWrite)
        return AS_Ok;
    ::close(file->fd);
    file->fd = -1;
    if (findVolume(file->volumeId) != file->volume)
        return AS_InvalidHandle;  // the volume went first; its spool went with it
    Volume &volume = *file->volume;
    // Taking the name out of the writing set and adding the finished file happen under one lock,
    // so no other call can claim the name in between. If adding fails, the handle is closed all
    // the same and the written data is dropped with the spool.
    std::lock_guard lock(volume.mutex);
    volume.writing.erase(joinEntryPath(file->path));
    const int32_t result = addMasterFile(volume, file->path, file->spool, file->size);
    if (result != AS_Ok)
        ::unlink(file->spool.c_str());
    return result;
}

int32_t AS_StorageDevice_OpenFormat(const AS_StorageDevice *handle, uint32_t *fileSystems, AS_ProgressCallback, void *,
                                    const AS_DeviceList *, AS_Format *format)
{
    auto device = findDevice(handle);
    if (!device)
        return AS_InvalidHandle;
    if (!fileSystems || !format)
        return AS_InvalidParameter;
    {
        std::lock_guard lock(device->mutex);
        // A device that is not ready is turned away before anything is read from the disc. The
        // lock covers just this check and is released before readHead is called.
        if (readMedia(*device).deviceState != AS_StateReady)
            return AS_NoMedia;
    }
    Format found{device, detectFileSystems(readHead(*device))};
    std::lock_guard lock(handlesMutex);
    *format = nextFormat++;
    *fileSystems = found.fileSystems;
    formats[*format] = found;
    return AS_Ok;
}

int32_t AS_Format_GetProperty(AS_Format id, int32_t property, uint32_t bufferSize, void *buffer, uint32_t *size)
{
    std::lock_guard lock(handlesMutex);
    auto it = formats.find(id);
    if (it == formats.end())
        return AS_InvalidHandle;
    switch (property) {
    case AS_VolumeFileSystems: return putValue<uint32_t>(it->second.fileSystems, bufferSize, buffer, size);
    case AS_VolumeType: return putValue<uint32_t>(it->second.fileSystems ? 1 : 0, bufferSize, buffer, size);
    default: return AS_NotSupported;  // video formats aren't read
    }
}

int32_t AS_Format_Close(AS_Format id)
{
    std::lock_guard lock(handlesMutex);
    return formats.erase(id) ? int32_t(AS_Ok) : int32_t(AS_InvalidHandle);
}
}
