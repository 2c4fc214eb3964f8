/*
 * Turns a source name into one that the disc's volume can store. entryName first replaces what UDF
 * names can't hold, splits stem from extension, adds the number of the try, then shortens the stem
 * until fits accepts the result. Nothing is remembered between calls and no name is checked for
 * being taken, so a caller that needs a free name raises n itself.
 */
#include "burning/DiscNames.h"

#include "foundation/UnicodeConversion.h"
#include "platform/storage/AS_Storage.h"

#include <algorithm>

namespace discnames {
namespace {

bool isSurrogate(char16_t c) { return c >= 0xd800 && c <= 0xdfff; }

// UDF 1.50 names are 8-bit or UCS-2: a pair (or a lone half) of surrogates holds no character.
std::u16string udfCharacters(const std::u16string &name)
{
    std::u16string out;
    for (size_t i = 0; i < name.size(); ++i) {
        if (!isSurrogate(name[i])) {
            out.push_back(name[i]);
            continue;
        }
        // A whole pair becomes one "_", so the low half is skipped here; a lone half becomes one
        // "_" too.
        if (name[i] < 0xdc00 && i + 1 < name.size() && name[i + 1] >= 0xdc00 && name[i + 1] <= 0xdfff)
            ++i;
        out.push_back(u'_');
    }
    return out;
}

// Cuts text to at most count code units without splitting a surrogate pair.
std::u16string cut(const std::u16string &text, size_t count)
{
    if (count >= text.size())
        return text;
    // When the last unit kept would be the first half of a pair, it goes as well, so the result
    // can be one unit shorter than count.
    if (count > 0 && text[count - 1] >= 0xd800 && text[count - 1] < 0xdc00)
        --count;
    return text.substr(0, count);
}

}  // namespace

bool fits(const std::u16string &name, int32_t fileSystem)
{
    if (fileSystem == AS_FileSystemUdf15) {
        const bool narrow = std::all_of(name.begin(), name.end(), [](char16_t c) { return c < 0x100; });
        return name.size() <= (narrow ? 254u : 127u);
    }
    return tvds::toUtf8(name).size() <= 255;
}

std::u16string entryName(const std::u16string &name, int n, int32_t fileSystem)
{
    const std::u16string held = fileSystem == AS_FileSystemUdf15 ? udfCharacters(name) : name;
    const size_t dot = held.find_last_of(u'.');
    // A dot in first place starts no extension: ".profile" is all stem, and its second try is
    // ".profile (2)".
    const bool hasExtension = dot != std::u16string::npos && dot > 0;
    std::u16string stem = hasExtension ? held.substr(0, dot) : held;
    const std::u16string extension = hasExtension ? held.substr(dot) : std::u16string();
    std::u16string suffix;
    if (n > 1) {
        const std::string number = " (" + std::to_string(n) + ")";
        suffix.assign(number.begin(), number.end());
    }
    std::u16string candidate = stem + suffix + extension;
    // Only the stem shrinks here. On UDF, 260 letters "a" plus ".txt" at n = 2 keep 246 letters,
    // since " (2)" and ".txt" take 8 of the 254.
    while (!fits(candidate, fileSystem) && !stem.empty()) {
        stem = cut(stem, stem.size() - 1);
        candidate = stem + suffix + extension;
    }
    // An extension too long by itself goes too.
    while (!fits(candidate, fileSystem) && !candidate.empty())
        candidate = cut(candidate, candidate.size() - 1);
    return candidate;
}

std::u16string folderEntryName(const std::u16string &name, int n)
{
    return entryName(name, n, AS_FileSystemIsoLevel2Long);
}

}  // namespace discnames
