#include "engine/ControllerRecords.h"

// The usage pings name the engine's profiles by the wizard's tags.
static_assert(int(ProfileHD1080) == int(tvt::DP_HD1080) && int(ProfileHomeTheater) == int(tvt::DP_HomeTheater) &&
              int(ProfilePrimeHD) == int(tvt::DP_TavoPrimeHD));

int storedProfileToWizard(int stored)
{
    switch (stored) {
    case 1: return ProfileHomeTheater;
    case 2: return ProfileHD1080;
    case 3: return ProfilePrimeHD;
    default: return ProfileNone;
    }
}

int wizardProfileToStored(int wizard)
{
    switch (wizard) {
    case ProfileHD1080: return 2;
    case ProfileHomeTheater: return 1;
    case ProfilePrimeHD: return 3;
    default: return 0;
    }
}

const char *profileTag(int profile)
{
    switch (profile) {
    case ProfileHD1080: return "HD1080";
    case ProfileHomeTheater: return "HomeTheater576";
    case ProfilePrimeHD: return "TavoPrimeHD1080";
    default: return nullptr;
    }
}

int storedMethodToTransfer(int stored)
{
    switch (stored) {
    case StoredDiscBurner: return BurnDisc;
    case StoredUsbOrFolder: return CopyToUsb;
    default: return NoTransferMethod;
    }
}
