#pragma once
// The per-user database of playback devices ("Devices" in Tavo/Ferrio below the data folder).
// One instance per process; each stored change is announced on the notification channel.

#include "devices/TransferDevice.h"

#include <QByteArray>
#include <QString>
#include <memory>

namespace TransferDevicesLibrary {

struct DeviceDatabaseState;

class TransferDevices {
public:
    // The process's instance, created and opened on the first call; later names are ignored.
    static TransferDevices *getInstance(const QByteArray &appName);
    // Closes the database and destroys the instance; records still held then fail their writes.
    static void destroyInstance();
    // The database's folder, created when missing; empty when there is no data folder.
    static QString appDataFolder();

    virtual ~TransferDevices();
    TransferDevices(const TransferDevices &) = delete;
    TransferDevices &operator=(const TransferDevices &) = delete;

    // False when the database could not be opened (no data folder, a damaged file, ...).
    bool isOpen() const;
    // True while another program holds the database locked: at start-up (it is not open yet),
    // or since a read or write failed for that reason.
    bool isInUse() const;
    // Tries again, without waiting, to read a database that was in use at start-up; true when
    // it is open now.
    bool retryOpen();
    // Whether statements wait a moment for another program's lock (the default) or fail at
    // once, for attempts that run on a timer.
    void setLockWait(bool wait);
    bool isInitialized() const;

    // The stored device, or null when there is none (or the database is closed).
    std::unique_ptr<TransferDevice> getDevice(uint32_t id);
    int deviceCount();
    // The device at a position in ascending id order.
    std::unique_ptr<TransferDevice> deviceAt(int index);
    // A new device with a fresh id (10000 or above), stored; null on failure, which stores nothing.
    std::unique_ptr<TransferDevice> createDevice(int type, const QByteArray &name);
    // Deletes the device's row; on success the record is destroyed and the pointer cleared,
    // otherwise both are left alone.
    bool removeDevice(std::unique_ptr<TransferDevice> &device);

private:
    friend class TransferDevice;
    explicit TransferDevices(const QByteArray &appName);
    static std::shared_ptr<DeviceDatabaseState> sharedState();
    enum class SchemaOutcome { Ready, InUse, Failed };
    void open();
    SchemaOutcome prepareSchema();
    // A complete schema that can't be written: read only.
    SchemaOutcome readOnlySchema();

    std::shared_ptr<DeviceDatabaseState> state_;
};

}  // namespace TransferDevicesLibrary
