#include "foundation/UCNVLibrary.h"

#include "foundation/UnicodeConversion.h"

#include <dirent.h>
#include <dlfcn.h>
#include <link.h>

#include <climits>
#include <cstdlib>
#include <mutex>
#include <new>

namespace tvds {

namespace {

constexpr char kLibraryPrefix[] = "libicuuc.so.";

std::mutex instanceLock;
std::shared_ptr<UCNVLibrary> currentInstance;

// The folder the C library was loaded from: the system library folder, whatever the
// architecture's name for it.
std::string systemLibraryFolder()
{
    void *libc = dlopen("libc.so.6", RTLD_LAZY | RTLD_NOLOAD);  // finds the loaded one, loads nothing
    if (!libc)
        return {};
    std::string folder;
    link_map *map = nullptr;
    if (dlinfo(libc, RTLD_DI_LINKMAP, &map) == 0 && map && map->l_name && map->l_name[0] == '/') {
        char resolved[PATH_MAX];
        if (realpath(map->l_name, resolved)) {
            folder = resolved;
            folder.erase(folder.rfind('/'));
        }
    }
    dlclose(libc);
    return folder;
}

bool utf8ToUnits(const std::string &utf8, std::u16string &out)
{
    out.assign(utf8.size(), u'\0');
    const auto *in = reinterpret_cast<const uint8_t *>(utf8.data());
    char16_t *o = out.data();
    if (utf8ToUtf16(in, in + utf8.size(), o, o + out.size()) != Ok)
        return false;
    out.resize(static_cast<size_t>(o - out.data()));
    return true;
}

bool unitsToUtf8(const char16_t *units, size_t count, std::string &out)
{
    out.assign(3 * count, '\0');
    const char16_t *in = units;
    auto *o = reinterpret_cast<uint8_t *>(out.data());
    if (utf16ToUtf8(in, units + count, o, o + out.size()) != Ok)
        return false;
    out.resize(static_cast<size_t>(o - reinterpret_cast<uint8_t *>(out.data())));
    return true;
}

// One code-page conversion into a new NUL-terminated array. The output starts at four times
// the input and grows when ICU reports that it overflowed (escape-switching code pages can
// need more); any other ICU error fails the conversion.
template <class In, class Out, class Step>
bool convert(const In *input, size_t count, const char *codePage, std::unique_ptr<Out[]> &out, size_t &outCount,
             Step step)
{
    out.reset();
    outCount = 0;
    if (!input || count == 0 || !codePage)
        return false;
    const std::shared_ptr<UCNVLibrary> library = UCNVLibrary::instance();
    if (!library || !library->isLoaded() || count > (size_t(INT32_MAX) / 64))
        return false;
    for (size_t capacity = 4 * count; capacity <= 64 * count; capacity *= 4) {
        UCNVLibrary::ErrorCode error = 0;
        IcuConverter *converter = library->open(codePage, error);
        if (!converter || error > 0) {
            if (converter)
                library->close(converter);
            return false;
        }
        std::unique_ptr<Out[]> buffer(new (std::nothrow) Out[capacity + 1]());
        if (!buffer) {
            library->close(converter);
            return false;
        }
        Out *target = buffer.get();
        const In *source = input;
        step(*library, converter, &target, buffer.get() + capacity, &source, input + count, error);
        library->close(converter);
        if (error == UCNVLibrary::BufferOverflowError)
            continue;
        if (error > 0)
            return false;
        *target = Out(0);
        outCount = static_cast<size_t>(target - buffer.get());
        out = std::move(buffer);
        return true;
    }
    return false;
}

// One call of a conversion function: no offsets wanted, and the source ends here (flush).
template <typename Fn, typename... Args>
void convertWith(bool loaded, Fn fn, UCNVLibrary::ErrorCode &error, Args... args)
{
    if (!loaded) {
        error = UCNVLibrary::InternalProgramError;
        return;
    }
    fn(args..., nullptr, 1, &error);
}

}  // namespace

UCNVLibrary::UCNVLibrary()
{
    std::string suffix;
    const std::string path = systemLibraryPath(suffix);
    if (!path.empty())
        load(path, suffix);
}

UCNVLibrary::UCNVLibrary(const std::string &libraryPath, const std::string &symbolSuffix)
{
    load(libraryPath, symbolSuffix);
}

void UCNVLibrary::load(const std::string &libraryPath, const std::string &symbolSuffix)
{
    if (module_.Load(Uri::fromLocalPath(libraryPath)) != tvtl::IModule::Loaded)
        return;
    openFn_ = reinterpret_cast<OpenFunction>(module_.GetSymbol("ucnv_open" + symbolSuffix));
    closeFn_ = reinterpret_cast<CloseFunction>(module_.GetSymbol("ucnv_close" + symbolSuffix));
    toUnicodeFn_ = reinterpret_cast<ToUnicodeFunction>(module_.GetSymbol("ucnv_toUnicode" + symbolSuffix));
    fromUnicodeFn_ = reinterpret_cast<FromUnicodeFunction>(module_.GetSymbol("ucnv_fromUnicode" + symbolSuffix));
}

bool UCNVLibrary::isLoaded() const { return openFn_ && closeFn_ && toUnicodeFn_ && fromUnicodeFn_; }

IcuConverter *UCNVLibrary::open(const char *codePage, ErrorCode &error)
{
    if (!isLoaded() || !codePage) {
        error = InternalProgramError;
        return nullptr;
    }
    return openFn_(codePage, &error);
}

void UCNVLibrary::close(IcuConverter *converter)
{
    if (isLoaded() && converter)
        closeFn_(converter);
}

void UCNVLibrary::toUnicode(IcuConverter *converter, char16_t **target, const char16_t *targetLimit,
                            const char **source, const char *sourceLimit, ErrorCode &error)
{
    convertWith(isLoaded(), toUnicodeFn_, error, converter, target, targetLimit, source, sourceLimit);
}

void UCNVLibrary::fromUnicode(IcuConverter *converter, char **target, const char *targetLimit,
                              const char16_t **source, const char16_t *sourceLimit, ErrorCode &error)
{
    convertWith(isLoaded(), fromUnicodeFn_, error, converter, target, targetLimit, source, sourceLimit);
}

std::shared_ptr<UCNVLibrary> UCNVLibrary::instance()
{
    std::lock_guard<std::mutex> locker(instanceLock);
    if (!currentInstance)
        currentInstance = std::shared_ptr<UCNVLibrary>(new (std::nothrow) UCNVLibrary);
    return currentInstance;
}

void UCNVLibrary::releaseInstance()
{
    std::shared_ptr<UCNVLibrary> going;
    std::lock_guard<std::mutex> locker(instanceLock);
    going.swap(currentInstance);
}

std::string UCNVLibrary::systemLibraryPath(std::string &symbolSuffix)
{
    const std::string folder = systemLibraryFolder();
    DIR *dir = folder.empty() ? nullptr : opendir(folder.c_str());
    if (!dir)
        return {};
    long newest = -1;
    std::string newestName;
    while (const dirent *entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.compare(0, sizeof kLibraryPrefix - 1, kLibraryPrefix) != 0)
            continue;
        const std::string major = name.substr(sizeof kLibraryPrefix - 1);
        if (major.empty() || major.size() > 4 || major.find_first_not_of("0123456789") != std::string::npos)
            continue;
        if (const long value = std::strtol(major.c_str(), nullptr, 10); value > newest) {
            newest = value;
            newestName = name;
        }
    }
    closedir(dir);
    if (newest < 0)
        return {};
    symbolSuffix = "_" + std::to_string(newest);
    return folder + "/" + newestName;
}

// ---- conversions ----

bool codePageToUtf16(const char *bytes, size_t count, const char *codePage, std::unique_ptr<char16_t[]> &out,
                     size_t &outCount)
{
    return convert(bytes, count, codePage, out, outCount,
                   [](UCNVLibrary &library, IcuConverter *converter, char16_t **target, const char16_t *limit,
                      const char **source, const char *sourceLimit, UCNVLibrary::ErrorCode &error) {
                       library.toUnicode(converter, target, limit, source, sourceLimit, error);
                   });
}

bool utf16ToCodePage(const char16_t *units, size_t count, const char *codePage, std::unique_ptr<char[]> &out,
                     size_t &outCount)
{
    return convert(units, count, codePage, out, outCount,
                   [](UCNVLibrary &library, IcuConverter *converter, char **target, const char *limit,
                      const char16_t **source, const char16_t *sourceLimit, UCNVLibrary::ErrorCode &error) {
                       library.fromUnicode(converter, target, limit, source, sourceLimit, error);
                   });
}

std::string codePageToUtf8(const char *bytes, size_t count, const char *codePage)
{
    std::unique_ptr<char16_t[]> units;
    size_t unitCount = 0;
    std::string utf8;
    if (!codePageToUtf16(bytes, count, codePage, units, unitCount) || !unitsToUtf8(units.get(), unitCount, utf8))
        return {};
    return utf8;
}

std::u16string codePageToWide(const char *bytes, size_t count, const char *codePage)
{
    std::unique_ptr<char16_t[]> units;
    size_t unitCount = 0;
    if (!codePageToUtf16(bytes, count, codePage, units, unitCount))
        return {};
    return std::u16string(units.get(), unitCount);
}

void utf8ToCodePage(const std::string &utf8, std::unique_ptr<char[]> &out, size_t &outCount, const char *codePage)
{
    std::u16string units;
    if (!codePage || utf8.empty() || out || !utf8ToUnits(utf8, units))
        return;
    utf16ToCodePage(units.data(), units.size(), codePage, out, outCount);
}

void wideToCodePage(const std::u16string &wide, std::unique_ptr<char[]> &out, size_t &outCount, const char *codePage)
{
    if (!codePage || wide.empty() || out)
        return;
    utf16ToCodePage(wide.data(), wide.size(), codePage, out, outCount);
}

bool isCodePageSupported(const char *codePage)
{
    const std::shared_ptr<UCNVLibrary> library = UCNVLibrary::instance();
    if (!codePage)
        return library != nullptr;
    if (!library || !library->isLoaded())
        return false;
    UCNVLibrary::ErrorCode error = 0;
    IcuConverter *converter = library->open(codePage, error);
    library->close(converter);
    return converter && error <= 0;
}

}  // namespace tvds
