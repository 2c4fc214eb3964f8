#pragma once
// Reading a drive's sense codes out of libburn's message texts.

#include <cstdint>
#include <string_view>

namespace asstorage {

struct SenseCode {
    uint8_t key = 0;
    uint8_t asc = 0;
    uint8_t ascq = 0;
};

// True when the text reports a failed SCSI command with its sense key, ASC and ASCQ, as libburn
// writes them: "[5 24 00]", "key=5h asc=24h ascq=00h" or "Sense Key 5 ..., ASC 24 ASCQ 00".
bool parseSenseText(std::string_view text, SenseCode &sense);

}  // namespace asstorage
