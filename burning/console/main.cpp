// The storage console program: the image-file drives of the settings, then the menu loop over
// standard input.

#include "burning/StorageText.h"
#include "burning/console/StorageConsole.h"
#include "foundation/TavoSettings.h"

#include <iostream>
#include <string>

int main()
{
    // The console's log is what it prints.
    setBurnLogSink(printBurnLogLine);
    std::string spec;
    if (TavoSettings::getStringA("Storage", "ImageDrives", spec)) {
        const AS_String text{AS_StringUtf8, static_cast<int32_t>(spec.size() + 1), spec.c_str()};
        const int32_t result = AS_SetImageDrives(&text);
        if (result != AS_Ok)
            burnLog("Error: the setting ImageDrives is not valid: " + ASErrorText(result));
    }
    StorageConsole console(std::cin);
    return console.run();
}
