// The entries of a volume being mastered (paths, folders, the spool of data the library keeps
// itself) and reading a volume's file system back from its disc.

#include "platform/storage/VolumeInternal.h"

#include "platform/FolderNames.h"
#include "platform/storage/IsoBridge.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace asstorage {
namespace {

// The empty path is the root. It isn't kept in volume.folders, so it has to be let through before
// the search. Other paths must match in full, in the "a/b" form joinEntryPath makes, without a
// leading slash.
bool isFolder(const Volume &volume, const std::string &path)
{
    return path.empty() || std::find(volume.folders.begin(), volume.folders.end(), path) != volume.folders.end();
}

// A name as the ISO 9660 tree of our volumes records it (d-characters, case kept, the last dot);
// empty for a name long enough to be cut, whose recorded form isn't known beforehand.
std::string recordedIsoName(const std::string &path)
{
    const size_t slash = path.rfind('/');
    const std::string leaf = slash == std::string::npos ? path : path.substr(slash + 1);
    // The length is counted in bytes: sixteen two-byte letters make 32 and already give an empty
    // result. isTaken then skips its comparison of recorded names for that path.
    if (leaf.size() > 30)
        return {};
    const size_t dot = leaf.rfind('.');
    // The folder part is copied as it stands and just the leaf is rewritten, so two names can be
    // found alike only under the same folder path.
    std::string recorded = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    for (size_t i = 0; i < leaf.size(); ++i) {
        // std::isalnum is undefined for negative values, which a plain char can hold for bytes
        // beyond ASCII.
        const auto c = static_cast<unsigned char>(leaf[i]);
        if ((c & 0xc0) == 0x80)
            continue;  // one mark for a whole character beyond ASCII
        // i == dot holds for the last dot alone, so "a b.c.txt" becomes "a_b_c.txt". Without a
        // dot, npos equals no index.
        recorded += std::isalnum(c) || c == '_' || i == dot ? char(c) : '_';
    }
    return recorded;
}

// A path is taken when it is a folder, a file still being written, a new entry or a file kept from
// the disc. Kept files are compared a second time by their recorded form.
bool isTaken(const Volume &volume, const std::string &path)
{
    if (isFolder(volume, path) || volume.writing.count(path))
        return true;
    const auto named = [&](const UdfFile &entry) { return entry.name == path; };
    if (std::any_of(volume.entries.begin(), volume.entries.end(), named) ||
        std::any_of(volume.kept.begin(), volume.kept.end(), named))
        return true;
    // libisofs gives names that are recorded alike numbers of their own: a file the disc holds
    // keeps its name, so a new one that would be recorded as it takes another.
    const std::string recorded = recordedIsoName(path);
    // With "a-b.txt" kept on the disc, a new "a+b.txt" is taken as well, since both are recorded
    // as "a_b.txt".
    return !recorded.empty() && std::any_of(volume.kept.begin(), volume.kept.end(), [&](const UdfFile &entry) {
        return recordedIsoName(entry.name) == recorded;
    });
}

// Where spool folders go: the user's cache folder, so that large data doesn't fill a shared /tmp.
std::string spoolBase()
{
    std::string base;
    if (const char *cache = std::getenv("XDG_CACHE_HOME"); cache && cache[0] == '/')
        base = cache;
    else if (const char *home = std::getenv("HOME"); home && home[0] == '/')
        base = std::string(home) + "/.cache";
    // The results of both mkdir calls are ignored because the folders usually exist already; the
    // stat and access below decide. If a folder can't be made or written, the temporary folder is
    // used instead.
    if (!base.empty()) {
        ::mkdir(base.c_str(), 0700);
        base += "/Tavo";
        ::mkdir(base.c_str(), 0700);
        struct stat st {};
        if (::stat(base.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && ::access(base.c_str(), W_OK) == 0)
            return base;
    }
    const char *tmp = std::getenv("TMPDIR");
    return tmp && tmp[0] == '/' ? tmp : "/tmp";
}

// Names a folder by what it is and not by the path that led there, which is what finds a loop of
// links. Inode numbers repeat between devices, so both fields are compared.
struct FolderId {
    dev_t device;
    ino_t inode;
    bool operator<(const FolderId &other) const
    {
        return device != other.device ? device < other.device : inode < other.inode;
    }
};

// Walks source depth first. path is the place on the volume and is pushed and popped around each
// name, so it returns as it came. open holds the folders of the current branch. The first failure
// ends the walk, and what was added before it stays in the volume.
int32_t addTree(Volume &volume, std::vector<std::string> &path, const std::string &source, std::set<FolderId> &open)
{
    std::vector<std::string> names;
    if (!tavo::folderNames(source, names))
        return errno == ENOENT ? AS_FolderNotFound : AS_FileOpenFailed;
    for (const std::string &name : names) {
        const std::string child = source + "/" + name;
        struct stat st {};
        // stat follows links, so a linked folder is walked like a real one; that is why the loop
        // check below is needed. A dangling link ends the walk here.
        if (::stat(child.c_str(), &st) != 0)
            return AS_FileNotFound;
        path.push_back(name);
        int32_t result = AS_Ok;
        if (S_ISDIR(st.st_mode)) {
            const FolderId id{st.st_dev, st.st_ino};
            if (open.count(id)) {
                result = AS_InvalidFolder;  // a link back into its own tree
            } else {
                open.insert(id);
                // The folder has to be in volume.folders before its contents are added, because
                // canAddFile refuses a path whose parent isn't there.
                result = addMasterFolder(volume, path);
                if (result == AS_Ok)
                    result = addTree(volume, path, child, open);
                // Leaving the branch forgets the folder, so two sibling links to one folder are
                // both added and just a link to a folder still being walked is refused.
                open.erase(id);
            }
        } else if (S_ISREG(st.st_mode)) {
            result = ::access(child.c_str(), R_OK) == 0
                         ? addMasterFile(volume, path, child, static_cast<uint64_t>(st.st_size))
                         : AS_FileOpenFailed;
        } else {
            result = AS_InvalidFile;  // a device or a pipe holds no file to put on a disc
        }
        path.pop_back();
        if (result != AS_Ok)
            return result;
    }
    return AS_Ok;
}

}  // namespace

// rmdir removes an empty folder only, so the spool files go first. One level is enough:
// createSpoolFile puts its files directly into the folder.
Volume::~Volume()
{
    if (spoolFolder.empty())
        return;
    std::vector<std::string> names;
    if (tavo::folderNames(spoolFolder, names))
        for (const std::string &name : names)
            ::unlink((spoolFolder + "/" + name).c_str());
    ::rmdir(spoolFolder.c_str());
}

// Empty parts are dropped: "/a//b/" gives "a" and "b", and an empty path gives no components,
// which means the root. On false, components still holds the parts found before the bad one.
bool splitEntryPath(const std::string &path, std::vector<std::string> &components)
{
    components.clear();
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string part = path.substr(start, end - start);
        if (part == "." || part == ".." || part.size() > 255)
            return false;
        if (!part.empty())
            components.push_back(part);
        start = end + 1;
    }
    return true;
}

// Puts the parts back together with single slashes and none in front. An empty list gives the
// empty string, the root for isFolder.
std::string joinEntryPath(const std::vector<std::string> &components)
{
    std::string path;
    for (const std::string &part : components)
        path += (path.empty() ? "" : "/") + part;
    return path;
}

bool masterFolder(const Volume &volume, const std::string &path) { return isFolder(volume, path); }

bool masterTaken(const Volume &volume, const std::string &path) { return isTaken(volume, path); }

// Changes nothing, so it can be asked ahead of a write. The order of the checks decides the code a
// caller sees: a taken name is reported before a missing parent folder.
int32_t canAddFile(const Volume &volume, const std::vector<std::string> &path)
{
    if (path.empty())
        return AS_InvalidParameter;
    if (masteringAudio(volume) && path.size() > 1)
        return AS_NotSupported;  // an audio disc has tracks, no folders
    const std::string name = joinEntryPath(path);
    if (isTaken(volume, name))
        return AS_FileExists;
    // For a single component the parent is an empty list, joined to the root, so the check passes.
    if (!isFolder(volume, joinEntryPath({path.begin(), path.end() - 1})))
        return AS_FolderNotFound;
    if (masteringUdf(volume) && !udfNameFits(name))
        return AS_InvalidParameter;
    // Size 0 leaves the depth as the question here; real sizes are judged in bridgeRefusals.
    if (masteringBridge(volume) && !isoLevel1Holds(path.size(), false, 0))
        return AS_NotSupported;
    return AS_Ok;
}

int32_t addMasterFile(Volume &volume, const std::vector<std::string> &path, const std::string &source, uint64_t size)
{
    const int32_t allowed = canAddFile(volume, path);
    if (allowed != AS_Ok)
        return allowed;
    const std::string name = joinEntryPath(path);
    // The limit is 4294967296 bytes: a file of exactly that size is refused, one byte less passes.
    if (singleExtentFiles(volume) && size >= (uint64_t(1) << 32))
        return AS_NotSupported;  // ISO levels 1 and 2 keep a file in one extent
    if (masteringAudio(volume)) {
        if (volume.entries.size() >= kAudioMaxTracks)
            return AS_TrackCountOverflow;
        AudioTrack track;
        const int32_t result = inspectAudio(source, track);  // a file that isn't CD audio never becomes a track
        if (result != AS_Ok)
            return result;
    }
    // The library's tree is changed before volume.entries, so a file it refuses leaves no entry
    // behind.
    if (volume.iso) {
        const int32_t result =
            path.size() == 1 ? volume.iso->addFile(name, source) : volume.iso->addFileAt(name, source);
        if (result != AS_Ok)
            return result;
    }
    volume.entries.push_back({name, source, size, {}, {}});
    return AS_Ok;
}

int32_t addMasterFolder(Volume &volume, const std::vector<std::string> &path)
{
    if (path.empty())
        return AS_FileExists;  // the root is always there
    if (masteringAudio(volume))
        return AS_NotSupported;
    const int32_t allowed = canAddFile(volume, path);  // a folder takes a name as a file does
    if (allowed != AS_Ok)
        return allowed;
    // canAddFile asked about the depth as for a file; a folder at that depth is a question of its
    // own.
    if (masteringBridge(volume) && !isoLevel1Holds(path.size(), true, 0))
        return AS_NotSupported;
    const std::string name = joinEntryPath(path);
    // Without a library tree the folder is recorded in volume.folders alone.
    const int32_t result = volume.iso ? volume.iso->addFolder(name) : int32_t(AS_Ok);
    if (result == AS_Ok)
        volume.folders.push_back(name);
    return result;
}

// A target folder that exists already is filled further, not refused, so several sources can be
// merged into one.
int32_t addMasterTree(Volume &volume, const std::vector<std::string> &path, const std::string &source)
{
    const std::string name = joinEntryPath(path);
    if (!isFolder(volume, name)) {
        const int32_t made = addMasterFolder(volume, path);
        if (made != AS_Ok)
            return made;
    }
    struct stat st {};
    if (::stat(source.c_str(), &st) != 0)
        return AS_FolderNotFound;
    // The source itself is open from the start, so a link inside it that leads back to the top is
    // caught too.
    std::set<FolderId> open{{st.st_dev, st.st_ino}};
    std::vector<std::string> walk = path;
    return addTree(volume, walk, source, open);
}

// Gathers everything that stands against the bridge format instead of ending at the first case, so
// the caller can show the whole list. An empty list means no objection.
std::vector<ReadError> bridgeRefusals(const Volume &volume)
{
    std::vector<ReadError> refusals;
    if (!masteringBridge(volume))
        return refusals;
    // Depth counts components: "a/b/c" has two slashes and is at depth 3.
    auto depth = [](const std::string &path) { return size_t(std::count(path.begin(), path.end(), '/')) + 1; };
    for (const std::string &folder : volume.folders)
        if (!isoLevel1Holds(depth(folder), true, 0))
            refusals.push_back({AS_NotSupported, "/" + folder, "ISO 9660 level 1 holds folders to eight levels"});
    for (const UdfFile &file : volume.entries) {
        // Asking with size 0 first tells a depth problem from a size problem. The chain gives a
        // file one refusal at most.
        if (!isoLevel1Holds(depth(file.name), false, 0))
            refusals.push_back({AS_NotSupported, "/" + file.name, "ISO 9660 level 1 holds folders to eight levels"});
        else if (!isoLevel1Holds(depth(file.name), false, file.size))
            refusals.push_back({AS_NotSupported, "/" + file.name, "ISO 9660 level 1 holds files below 4 GiB"});
        else if (!file.mirrorOf.empty() && file.extents.size() != 1)
            refusals.push_back({AS_NotSupported, "/" + file.name, "ISO 9660 level 1 holds a mirror of one run"});
    }
    // volume.folders leaves out the root, so the list is refused as soon as its length reaches the
    // constant.
    if (volume.folders.size() >= kIsoLevel1Folders)
        refusals.push_back({AS_NotSupported, "", "ISO 9660 level 1 holds at most 65535 folders"});
    return refusals;
}

// The spool folder is made at the first call and shared by later ones. The caller gets the open
// descriptor and has to close it; the file itself goes with the Volume.
int32_t createSpoolFile(Volume &volume, std::string &path, int &fd)
{
    if (volume.spoolFolder.empty()) {
        std::string folder = spoolBase() + "/AS_Storage-XXXXXX";
        // mkdtemp replaces the X letters in place, so it needs a writable string, and the name is
        // stored after the call.
        if (!::mkdtemp(folder.data()))
            return AS_NotEnoughStorage;
        volume.spoolFolder = folder;
    }
    path = volume.spoolFolder + "/fileXXXXXX";
    fd = ::mkostemp(path.data(), O_CLOEXEC);
    return fd < 0 ? int32_t(AS_NotEnoughStorage) : int32_t(AS_Ok);
}

// Reads the disc's tree once and keeps it. volume.reader and volume.disc are set after everything
// has worked, so a failed call leaves them as they were and can be repeated.
int32_t loadDisc(Volume &volume)
{
    if (volume.disc)
        return AS_Ok;
    const uint32_t fileSystems = volume.flushed ? uint32_t(volume.fileSystem) : volume.detected;
    if (fileSystems == 0)
        return AS_InvalidOperation;
    auto reader = openBlockReader(volume.device);
    if (!reader)
        return AS_ReadError;
    auto disc = std::make_unique<DiscVolume>();
    int32_t result = AS_NotSupported;
    if (fileSystems & 0xfc00u)  // a UDF revision: its tree is the fuller one
        result = readUdfVolume(*reader, *disc);
    // The ISO tree is the fallback when UDF wasn't there or couldn't be read. disc is reset first
    // so that nothing of a half-read UDF tree stays in it. Without an ISO bit, the UDF error is
    // what the caller gets.
    if (result != AS_Ok && (fileSystems & 0x3eu)) {
        *disc = DiscVolume{};
        result = readIsoVolume(*reader, *disc);
    }
    if (result != AS_Ok)
        return result;
    // The whole mask is kept, even though one tree was read.
    disc->fileSystems = fileSystems;
    volume.reader = std::move(reader);
    volume.disc = std::move(disc);
    return AS_Ok;
}

}  // namespace asstorage
