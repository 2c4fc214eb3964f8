#pragma once
// Conversion between named legacy code pages and UTF-16, UTF-8 or wide text through the
// character-conversion functions of the system's ICU common library, loaded at run time by its
// absolute path in the system library folder (nothing of ICU is linked).

#include "foundation/Module.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace tvds {

// ICU's conversion object, opaque here.
struct IcuConverter;

class UCNVLibrary {
public:
    using ErrorCode = int32_t;  // ICU's: 0 fine, below 0 a warning, above 0 an error
    static constexpr ErrorCode InternalProgramError = 5;
    static constexpr ErrorCode BufferOverflowError = 15;

    // The system's ICU.
    UCNVLibrary();
    // The library at an absolute path whose entry points carry the suffix (as "_72").
    UCNVLibrary(const std::string &libraryPath, const std::string &symbolSuffix);
    virtual ~UCNVLibrary() = default;
    UCNVLibrary(const UCNVLibrary &) = delete;
    UCNVLibrary &operator=(const UCNVLibrary &) = delete;

    bool isLoaded() const;
    // Each reports InternalProgramError instead of calling when the library is not usable.
    IcuConverter *open(const char *codePage, ErrorCode &error);
    void close(IcuConverter *converter);
    // No offsets, flush on.
    void toUnicode(IcuConverter *converter, char16_t **target, const char16_t *targetLimit, const char **source,
                   const char *sourceLimit, ErrorCode &error);
    void fromUnicode(IcuConverter *converter, char **target, const char *targetLimit, const char16_t **source,
                     const char16_t *sourceLimit, ErrorCode &error);

    // The process-wide instance, made on first use (from any thread); a holder keeps it alive
    // past releaseInstance.
    static std::shared_ptr<UCNVLibrary> instance();
    static void releaseInstance();

    // The newest libicuuc.so.<major> in the folder holding the C library, and the suffix of its
    // entry points; empty when there is none.
    static std::string systemLibraryPath(std::string &symbolSuffix);

private:
    using OpenFunction = IcuConverter *(*)(const char *, ErrorCode *);
    using CloseFunction = void (*)(IcuConverter *);
    using ToUnicodeFunction = void (*)(IcuConverter *, char16_t **, const char16_t *, const char **, const char *,
                                       int32_t *, int8_t, ErrorCode *);
    using FromUnicodeFunction = void (*)(IcuConverter *, char **, const char *, const char16_t **, const char16_t *,
                                         int32_t *, int8_t, ErrorCode *);

    void load(const std::string &libraryPath, const std::string &symbolSuffix);

    tvtl::Module module_;
    OpenFunction openFn_ = nullptr;
    CloseFunction closeFn_ = nullptr;
    ToUnicodeFunction toUnicodeFn_ = nullptr;
    FromUnicodeFunction fromUnicodeFn_ = nullptr;
};

// Results are new arrays, NUL-terminated, the count without the NUL. False (out empty, count 0)
// for empty input, an unknown code page or a conversion error.
bool codePageToUtf16(const char *bytes, size_t count, const char *codePage, std::unique_ptr<char16_t[]> &out,
                     size_t &outCount);
bool utf16ToCodePage(const char16_t *units, size_t count, const char *codePage, std::unique_ptr<char[]> &out,
                     size_t &outCount);
// Empty on failure.
std::string codePageToUtf8(const char *bytes, size_t count, const char *codePage);
std::u16string codePageToWide(const char *bytes, size_t count, const char *codePage);
// Leave an out array that is already set as it is.
void utf8ToCodePage(const std::string &utf8, std::unique_ptr<char[]> &out, size_t &outCount, const char *codePage);
void wideToCodePage(const std::u16string &wide, std::unique_ptr<char[]> &out, size_t &outCount,
                    const char *codePage);
// True when the code page opens. A null name only makes sure the instance exists.
bool isCodePageSupported(const char *codePage);

}  // namespace tvds
