#pragma once
// What a file's name and size become on a disc's volume: names cut to what the file system
// stores, characters it can't hold replaced, and the size an ISO 9660 level 2 volume takes.

#include <cstdint>
#include <string>

namespace discnames {

// ISO 9660 level 2 keeps a file in one extent with a 32-bit size.
constexpr uint64_t kIsoFileLimit = uint64_t(1) << 32;

// The name of the n-th try (n from 1) for a file called name on a volume of fileSystem (the
// storage library's file-system bit): "stem (n).ext" from the second on. On UDF, characters
// beyond the 16-bit form of its names become "_"; on either file system the stem is cut (the
// extension kept) until the name fits: 254 characters in UDF's 8-bit form, 127 in its 16-bit one
// (needed once a character is above U+00FF), 255 bytes of UTF-8 on ISO.
std::u16string entryName(const std::u16string &name, int n, int32_t fileSystem);

// The same rule for a folder on a local disk or a stick, whose names take 255 bytes, as ISO's do.
std::u16string folderEntryName(const std::u16string &name, int n);

// Whether the name fits the file system as it is.
bool fits(const std::u16string &name, int32_t fileSystem);

}  // namespace discnames
