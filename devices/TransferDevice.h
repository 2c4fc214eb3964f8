#pragma once
// One stored playback device. Every setter writes its column at once; a write that fails
// leaves the record as it was and returns false.

#include <QByteArray>
#include <cstdint>
#include <memory>

class QVariant;

namespace TransferDevicesLibrary {

struct DeviceDatabaseState;
class TransferDevices;

class TransferDevice {
public:
    // A record bound to no database: every write fails.
    TransferDevice();
    // A record with every field at its default, bound to the open device database.
    explicit TransferDevice(uint32_t id);
    virtual ~TransferDevice();

    TransferDevice(const TransferDevice &) = delete;
    TransferDevice &operator=(const TransferDevice &) = delete;

    uint32_t id() const { return id_; }
    QByteArray name() const { return name_; }
    int type() const { return type_; }
    int profile() const { return profile_; }
    int lastUsedMethod() const { return lastUsedMethod_; }  // 1 disc burner, 2 USB drive or folder
    bool hasBeenConfigured() const { return hasBeenConfigured_; }
    uint32_t dataRateOfLastUsedDrive() const { return dataRateOfLastUsedDrive_; }
    QByteArray lastUsedDriveName() const { return lastUsedDriveName_; }

    // Each returns true when the value is stored (at once when it is unchanged).
    bool setName(const QByteArray &name);
    bool setProfile(int profile);
    bool setLastUsedMethod(int method);
    bool setDataRateOfLastUsedDrive(uint32_t bytesPerSecond);
    bool setLastUsedDriveName(const QByteArray &name);
    bool setHasBeenConfigured();
    // A new type clears the profile, the method and the drive, in one write.
    bool setType(int type);

    // Reads the row again; false (record untouched) when it is gone.
    bool reload() { return load(); }
    bool load();
    // Stores the whole record with this type and name: inserts the row ("Device/Create") or
    // updates it ("Device/Change").
    bool save(int type, const QByteArray &name);

private:
    friend class TransferDevices;
    TransferDevice(uint32_t id, std::weak_ptr<DeviceDatabaseState> database);
    enum class Column { Name, HasBeenConfigured, Type, Profile, LastUsedMethod, DataRate, DriveName };

    bool updateColumn(Column column, const QVariant &value);
    // Writes the column first and takes the value only when the write succeeded.
    template <class T>
    bool storeColumn(Column column, T &member, const T &value, const QVariant &stored)
    {
        if (value == member)
            return true;
        if (!updateColumn(column, stored))
            return false;
        member = value;
        return true;
    }
    bool notifyChanged(const char *topic);
    // Inserts or updates the row inside the caller's transaction.
    bool writeRow(bool &inserted);

    QByteArray name_;
    int type_ = 0;
    int profile_ = 0;
    uint32_t id_ = 0;
    int lastUsedMethod_ = 0;
    bool hasBeenConfigured_ = false;
    uint32_t dataRateOfLastUsedDrive_ = 0;
    QByteArray lastUsedDriveName_;
    std::weak_ptr<DeviceDatabaseState> database_;
};

}  // namespace TransferDevicesLibrary
