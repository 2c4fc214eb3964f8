/*
 * Stores a finished run's choices in the device's record and builds the two usage texts describing
 * it. The texts are returned even when storing fails, and the caller learns through deferred
 * whether to try the same run again.
 */
#include "engine/FinishedRun.h"

#include "devices/TransferDevices.h"

#include <QDebug>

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

}  // namespace

FinishedRunPings recordFinishedRun(const CurrentDevice &device, int replacedState, int wizardProfile,
                                   bool *deferred)
{
    if (deferred)
        *deferred = false;
    FinishedRunPings pings{QStringLiteral("DeviceTypeAndMedium-"), QStringLiteral("TranscodeProfile-")};
    const auto id = static_cast<uint32_t>(device.deviceId);
    if (id == kBurnOnlyDeviceId) {
        pings.medium += QLatin1String("FileBurningOnly");
    } else if (replacedState > StateTranscoding && id >= kFirstLibraryDeviceId) {
        // The condition above relies on the numeric order of the states: only those after
        // StateTranscoding store anything.
        auto *devices = TransferDevicesLibrary::TransferDevices::getInstance("Ferrio");
        auto stored = devices->getDevice(id);
        if (stored) {
            // A profile without a tag is neither stored nor named in the ping, but the other
            // choices are still saved.
            const char *tag = profileTag(wizardProfile);
            // Each write stops the rest when the database is in use; the whole set is stored again later.
            const bool saved =
                (!tag || stored->setProfile(wizardProfileToStored(wizardProfile))) &&
                stored->setLastUsedMethod(replacedState == StateBurning ? StoredDiscBurner : StoredUsbOrFolder) &&
                stored->setLastUsedDriveName(device.lastUsedDriveName) &&
                (device.dataRate <= 0 || stored->setDataRateOfLastUsedDrive(static_cast<uint32_t>(device.dataRate))) &&
                stored->setHasBeenConfigured();
            if (!saved)
                qWarning() << "The device's choices were not saved" << (devices->isInUse() ? "(database in use)" : "");
            if (tag)
                pings.profile += QLatin1String(tag);
            pings.medium += QLatin1String(deviceTypeTag(stored->type()));
            // Only a database in use calls for another try; any other failure is logged and
            // dropped, so the retry timer cannot run forever on it.
            if (!saved && deferred)
                *deferred = devices->isInUse();
        } else if (devices->isInUse()) {
            qWarning() << "The device database is in use; the device's choices are saved when it is free";
            pings.medium += QLatin1String(deviceTypeTag(device.deviceType));
            if (deferred)
                *deferred = true;
        }
    }
    // A burn for a stored type 2 device gives "DeviceTypeAndMedium-TV-Burner"; every other state
    // ends in "-USB".
    pings.medium += replacedState == StateBurning ? QLatin1String("-Burner") : QLatin1String("-USB");
    return pings;
}
