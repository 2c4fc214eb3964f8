#include "engine/FinishedRun.h"

#include "devices/TransferDevices.h"

namespace {

const char *deviceTypeTag(int deviceType)
{
    switch (deviceType) {
    case 0: return "DVDPlayer";
    case 1: return "BlueRayPlayer";
    case 2: return "TV";
    case 3: return "PlayStation3";
    default: return "MobilePhone";
    }
}

const char *profileTag(int wizardProfile)
{
    switch (wizardProfile) {
    case ProfileHD1080: return "HD1080";
    case ProfileHomeTheater: return "HomeTheater576";
    case ProfilePrimeHD: return "TavoPrimeHD1080";
    default: return nullptr;
    }
}

}  // namespace

FinishedRunPings recordFinishedRun(const CurrentDevice &device, int replacedState, int wizardProfile)
{
    FinishedRunPings pings{QStringLiteral("DeviceTypeAndMedium-"), QStringLiteral("TranscodeProfile-")};
    const auto id = static_cast<uint32_t>(device.deviceId);
    if (id == kBurnOnlyDeviceId) {
        pings.medium += QLatin1String("FileBurningOnly");
    } else if (replacedState > StateTranscoding && id >= kFirstLibraryDeviceId) {
        auto *devices = TransferDevicesLibrary::TransferDevices::getInstance("Ferrio");
        if (auto stored = devices->getDevice(id)) {
            if (const char *tag = profileTag(wizardProfile)) {
                stored->setProfile(wizardProfileToStored(wizardProfile));
                pings.profile += QLatin1String(tag);
            }
            stored->setLastUsedMethod(replacedState == StateBurning ? 1 : 2);
            stored->setLastUsedDriveName(device.lastUsedDriveName);
            if (device.dataRate > 0)
                stored->setDataRateOfLastUsedDrive(static_cast<uint32_t>(device.dataRate));
            stored->setHasBeenConfigured();
            pings.medium += QLatin1String(deviceTypeTag(stored->type()));
        }
    }
    pings.medium += replacedState == StateBurning ? QLatin1String("-Burner") : QLatin1String("-USB");
    return pings;
}
