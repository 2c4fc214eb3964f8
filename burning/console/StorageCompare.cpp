/*
 * Checks that a scanned source and its counterpart hold the same items, optionally with the same
 * contents and permissions. ASCompareCommand gathers the options, and ASCompare scans the source,
 * works out each item's destination path and passes the pair to compareFolders or compareFiles.
 * Either side can be read through the storage library or the native system, chosen by its method
 * number, and the volume serves the library side. A mismatch or failure is counted and the run
 * goes on, so one bad item doesn't hide the rest.
 */
#include "burning/console/StorageCompare.h"

#include "burning/console/StorageConsoleInput.h"
#include "burning/console/StorageHDFiles.h"
#include "burning/console/StoragePropertyDumps.h"
#include "burning/StorageText.h"
#include "foundation/UnicodeConversion.h"

#include <cstring>
#include <vector>

namespace {

// Files are compared in pieces of this size, so memory use stays at two such buffers however large
// the file is.
constexpr uint32_t kPiece = 32768;

// Only the library method can report an error through result; the native check leaves it at AS_Ok.
// Callers must look at result before the answer, because false also comes back when the lookup
// failed.
bool isFolderBy(int method, AS_Volume *volume, const std::string &path, int32_t &result)
{
    result = AS_Ok;
    if (method != ASReadStorage)
        return ASIsHDFolder(path);
    const ASWidePath entry(path);
    int32_t type = 0;
    result = AS_Volume_GetEntryInfo(*volume, &entry.descriptor, &type, nullptr);
    return result == AS_Ok && type == AS_EntryFolder;
}

// Compares the two entries themselves, not what is in them: the scan lists the items below and
// they are compared one by one. A folder matched with something else is a miscompare, not a
// failure.
int32_t compareFolders(AS_Volume *volume, const ASCompareOptions &options, const std::string &source,
                       const std::string &destination)
{
    int32_t result = AS_Ok;
    const bool sourceFolder = isFolderBy(options.sourceMethod, volume, source, result);
    if (result != AS_Ok)
        return result;
    const bool destinationFolder = isFolderBy(options.destinationMethod, volume, destination, result);
    if (result != AS_Ok)
        return result;
    if (!sourceFolder || !destinationFolder)
        return AS_DataMiscompare;
    return options.matchPermissions
               ? ASMatchPermissions(source, destination, options.sourceMethod, options.destinationMethod, volume)
               : AS_Ok;
}

int32_t compareFiles(AS_Volume *volume, const ASCompareOptions &options, const std::string &source,
                     const std::string &destination)
{
    uint64_t sourceSize = 0, destinationSize = 0;
    size_t sourceIndex = 0, destinationIndex = 0;
    int32_t result = ASOpenByMethod(options.sourceMethod, volume, source, sourceSize, sourceIndex);
    if (result != AS_Ok)
        return result;
    result = ASOpenByMethod(options.destinationMethod, volume, destination, destinationSize, destinationIndex);
    if (result != AS_Ok) {
        // The source is already open at this point and the closing code at the end is skipped, so
        // it has to be closed here.
        ASCloseByMethod(options.sourceMethod, sourceIndex);
        return result;
    }
    // Runs before any reading because the loop below takes its length from the source alone; with
    // equal sizes it can't run past the end of the destination.
    if (sourceSize != destinationSize) {
        burnLog("Matching file sizes failed: Src Size = " + std::to_string(sourceSize) +
                " Dest Size is = " + std::to_string(destinationSize));
        result = AS_DataMiscompare;
    }
    if (result == AS_Ok && options.matchPermissions)
        result = ASMatchPermissions(source, destination, options.sourceMethod, options.destinationMethod, volume);
    if (result == AS_Ok && options.readContents) {
        std::vector<char> left(kPiece), right(kPiece);
        // A file of 70000 bytes is read as 32768, 32768 and 4464 bytes. An empty file never enters
        // the loop and matches by size alone. A difference in one piece ends the loop without
        // reading the rest.
        for (uint64_t done = 0; result == AS_Ok && done < sourceSize;) {
            const auto piece = static_cast<uint32_t>(std::min<uint64_t>(kPiece, sourceSize - done));
            result = ASReadByMethod(options.sourceMethod, sourceIndex, left.data(), piece, sourceSize);
            if (result == AS_Ok)
                result =
                    ASReadByMethod(options.destinationMethod, destinationIndex, right.data(), piece, destinationSize);
            if (result != AS_Ok) {
                burnLog("Failed to read from this file");
                break;
            }
            if (std::memcmp(left.data(), right.data(), piece) != 0)
                result = AS_DataMiscompare;
            done += piece;
        }
    }
    // Both sides are closed whatever happened above. A close error counts only if the comparison
    // itself went well, so it can't replace a miscompare or a read error, and the source's error
    // comes before the destination's.
    const int32_t closedSource = ASCloseByMethod(options.sourceMethod, sourceIndex);
    const int32_t closedDestination = ASCloseByMethod(options.destinationMethod, destinationIndex);
    if (result == AS_Ok)
        result = closedSource != AS_Ok ? closedSource : closedDestination;
    return result;
}

// Makes the length of the root predictable for cutting item paths: "/data//" becomes "/data",
// while "/" alone is kept because removing it would leave an empty path.
std::string withoutTrailingSlash(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// False means no usable answer, including a number above 3, and the method is then left as it was.
bool askMethod(ConsoleInput &input, const std::string &prompt, int &method)
{
    burnLog(prompt);
    burnLog("0 - AS_Storage to read (media only)");
    burnLog("1 - Native OS to read (std c++)");
    burnLog("2 - Native OS to read (WIN32 / C API)");
    uint64_t answer = 0;
    if (!input.number("3 - Use external app to compare", answer) || answer > 3)
        return false;
    method = static_cast<int>(answer);
    if (method == ASReadExternal) {
        burnLog("Please select external app to use to compare:");
        burnLog("1 - PbComp");
        burnLog("2 - xcomp32");
        uint64_t app = 0;
        if (!input.numberOr("3 - Other", 3, app))  // named only: no program is started
            return false;
    }
    return true;
}

}  // namespace

int32_t ASCompare(AS_Volume *volume, const ASCompareOptions &options, ASCompareCounts &counts)
{
    counts = ASCompareCounts{};
    ASPathList items;
    // If the scan fails nothing has been compared: the counts stay at zero and no summary is
    // printed.
    const int32_t scanned = ASScanFolder(items, options.source);
    if (scanned != AS_Ok)
        return ASPrintError(scanned);
    const std::string sourceRoot = withoutTrailingSlash(options.source);
    const std::string destinationRoot = withoutTrailingSlash(options.destination);
    // A folder's items keep their place below it; a single file is the destination itself.
    const bool fromFolder = ASIsHDFolder(sourceRoot);
    int32_t firstFailure = AS_Ok;
    for (const std::string &item : items) {
        std::string destination = destinationRoot;
        if (fromFolder) {
            // Cuts off the root and the slash after it: with root "/data", "/data/a/b" is cut at 6
            // and gives "a/b". The root "/" is itself the slash, so nothing extra is skipped.
            // Items must lie below the root, as substr throws when the start is past the end.
            const std::string below = item.substr(sourceRoot.size() + (sourceRoot == "/" ? 0 : 1));
            // The root "/" already ends in a slash, so it is handled apart to avoid a double one:
            // "a/b" becomes "/a/b" there and "/disc/a/b" below "/disc".
            destination = destinationRoot == "/" ? "/" + below : destinationRoot + "/" + below;
        }
        burnLog(u"Comparing: [" + tvds::toWide(item) + u"]");
        burnLog(u"       to: [" + tvds::toWide(destination) + u"]");
        int32_t sourceResult = AS_Ok;
        const bool folder = options.sourceMethod == ASReadStorage
                                ? isFolderBy(ASReadStorage, volume, item, sourceResult)
                                : ASIsHDFolder(item);
        // If the source's type couldn't be looked up, folder is false without meaning a file, so
        // the error is taken as the item's result before folder is consulted.
        const int32_t result = sourceResult != AS_Ok ? sourceResult
                               : folder              ? compareFolders(volume, options, item, destination)
                                                     : compareFiles(volume, options, item, destination);
        // Each item adds to compared and to exactly one of the other three counts, so those three
        // always sum to compared.
        ++counts.compared;
        if (result == AS_Ok) {
            ++counts.matched;
        } else if (result == AS_DataMiscompare) {
            ++counts.mismatched;
        } else {
            ++counts.failed;
            // Later failures are only counted; the first code is kept for the return value.
            if (firstFailure == AS_Ok)
                firstFailure = result;
        }
    }
    burnLog("");
    burnLog("        Total number compared: " + std::to_string(counts.compared));
    burnLog("          Number that matched: " + std::to_string(counts.matched));
    burnLog("    Number that did not match: " + std::to_string(counts.mismatched));
    burnLog("Number that failed to process: " + std::to_string(counts.failed));
    burnLog("");
    if (firstFailure != AS_Ok)
        return firstFailure;
    return counts.mismatched ? int32_t(AS_DataMiscompare) : int32_t(AS_Ok);
}

int32_t ASCompareCommand(AS_Volume *volume, ConsoleInput &input)
{
    ASCompareOptions options;
    uint64_t contents = 1, permissions = 0;
    // The questions are asked in this order and the first one without a usable answer ends the
    // command, before anything is scanned or compared.
    if (!input.path("Please enter source folder path to compare:", options.source) ||
        !input.path("Please enter destination media path to verify:", options.destination) ||
        !askMethod(input, "Please enter method to use to read source:", options.sourceMethod) ||
        !askMethod(input, "Please enter method to use to read destination:", options.destinationMethod) ||
        !input.numberOr("Please enter '0' to only read file entries (skip reading contents):", 1, contents) ||
        !input.numberOr("Please enter '0' to skip matching permissions:", 0, permissions))
        return AS_InvalidParameter;
    options.readContents = contents != 0;
    options.matchPermissions = permissions != 0;
    ASCompareCounts counts;
    // The counts are dropped here; the console user sees them in the summary that ASCompare
    // prints.
    return ASCompare(volume, options, counts);
}
