#pragma once
// Comparing a disc with the folder it was made from, item by item, through the read methods of
// the hard-disk file operations.

#include "platform/storage/AS_Storage.h"

#include <cstdint>
#include <string>

class ConsoleInput;

struct ASCompareOptions {
    std::string source;       // a folder or a file
    std::string destination;  // where the source's items are on the other side
    int sourceMethod = 2;
    int destinationMethod = 0;
    bool readContents = true;
    bool matchPermissions = false;
};

struct ASCompareCounts {
    uint32_t compared = 0;
    uint32_t matched = 0;
    uint32_t mismatched = 0;
    uint32_t failed = 0;
};

// Compares every item of the scanned source and prints the four counts. The result is 0 only when
// every item matched: the first failure's code when an item failed, else -97140 when one differed.
int32_t ASCompare(AS_Volume *volume, const ASCompareOptions &options, ASCompareCounts &counts);
// Asks for the options, then compares.
int32_t ASCompareCommand(AS_Volume *volume, ConsoleInput &input);
