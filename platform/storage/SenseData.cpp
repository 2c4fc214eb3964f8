// The sense codes of each drive's last failed command. libburn tells of a failed SCSI command only
// in its message queue, which names no drive: the queue is drained after each job on a drive, and
// what it held is put down to that drive (with two optical drives at work at once, a failure may
// be put down to the other one).

#include "platform/storage/SenseText.h"
#include "platform/storage/StorageInternal.h"

#include <libburn/libburn.h>

#include <map>

using namespace burn;

namespace asstorage {
namespace {

std::mutex senseMutex;                    // also keeps two drains from splitting one drive's messages
std::map<uint32_t, SenseCode> lastSense;  // by device id

}  // namespace

bool noteDriveMessages(const Device &device, int *osError)
{
    std::lock_guard lock(senseMutex);
    char text[BURN_MSGS_MESSAGE_LEN];
    char severity[80];
    int code = 0, osErrno = 0;
    SenseCode found;
    bool any = false;
    while (burn_msgs_obtain(const_cast<char *>("ALL"), &code, text, &osErrno, severity) == 1) {
        if (osError && osErrno != 0)
            *osError = osErrno;
        SenseCode sense;
        if (parseSenseText(text, sense)) {
            found = sense;
            any = true;
        }
    }
    // An image drive sends no SCSI commands: what it finds belongs to an optical drive at work
    // meanwhile, which can't be told; it's dropped.
    if (!any || device.image)
        return false;
    lastSense[device.id] = found;
    return true;
}

bool lastDriveSense(uint32_t id, SenseCode &sense)
{
    std::lock_guard lock(senseMutex);
    const auto it = lastSense.find(id);
    if (it == lastSense.end())
        return false;
    sense = it->second;
    return true;
}

}  // namespace asstorage
