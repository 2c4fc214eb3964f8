#include "devices/TransferDevice.h"

#include "devices/DeviceDatabaseState.h"
#include "devices/TransferDevices.h"

#include <QDebug>
#include <QMutexLocker>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <initializer_list>
#include <utility>

namespace TransferDevicesLibrary {

namespace {

const char *columnName(int column)
{
    static const char *const names[] = {"name",           "has_been_configured", "type", "profile",
                                        "last_used_method", "data_rate_of_last_used_drive",
                                        "last_used_drive_name"};
    return names[column];
}

uint32_t toUInt32(const QVariant &value)
{
    const qlonglong number = value.toLongLong();
    return number < 0 ? 0u : number > 0xFFFFFFFFll ? 0xFFFFFFFFu : static_cast<uint32_t>(number);
}

// Runs an UPDATE of the device's own row (bound as :ID) with the values bound; true when it
// changed that one row.
bool updateRow(const std::weak_ptr<DeviceDatabaseState> &database, uint32_t id, const QString &statement,
               std::initializer_list<std::pair<QString, QVariant>> values)
{
    const std::shared_ptr<DeviceDatabaseState> state = database.lock();
    if (!state)
        return false;
    QMutexLocker locker(&state->lock);
    if (!state->open)
        return false;
    QSqlQuery query(state->database);
    if (!query.prepare(statement))
        return false;
    for (const auto &[name, value] : values)
        query.bindValue(name, value);
    query.bindValue(QStringLiteral(":ID"), static_cast<qlonglong>(id));
    const bool ran = query.exec();
    state->noteBusy(query.lastError());
    return ran && query.numRowsAffected() == 1;
}

}  // namespace

TransferDevice::TransferDevice() = default;

TransferDevice::TransferDevice(uint32_t id) : id_(id), database_(TransferDevices::sharedState()) {}

TransferDevice::TransferDevice(uint32_t id, std::weak_ptr<DeviceDatabaseState> database)
    : id_(id), database_(std::move(database))
{
}

TransferDevice::~TransferDevice() = default;

bool TransferDevice::updateColumn(Column column, const QVariant &value)
{
    // The column comes from the fixed list above; values are bound.
    if (!updateRow(database_, id_,
                   QStringLiteral("UPDATE device   SET %1 = :VALUE WHERE device_id = :ID")
                       .arg(QLatin1String(columnName(static_cast<int>(column)))),
                   {{QStringLiteral(":VALUE"), value}}))
        return false;
    notifyChanged("Device/Change");
    return true;
}

bool TransferDevice::notifyChanged(const char *topic)
{
    const std::shared_ptr<DeviceDatabaseState> state = database_.lock();
    return state && state->notify(topic, id_, 1);
}

bool TransferDevice::setName(const QByteArray &name)
{
    return storeColumn(Column::Name, name_, name, boundText(name));
}

bool TransferDevice::setProfile(int profile)
{
    return storeColumn(Column::Profile, profile_, profile, profile);
}

bool TransferDevice::setLastUsedMethod(int method)
{
    return storeColumn(Column::LastUsedMethod, lastUsedMethod_, method, method);
}

bool TransferDevice::setDataRateOfLastUsedDrive(uint32_t bytesPerSecond)
{
    return storeColumn(Column::DataRate, dataRateOfLastUsedDrive_, bytesPerSecond,
                       QVariant(static_cast<qlonglong>(bytesPerSecond)));
}

bool TransferDevice::setLastUsedDriveName(const QByteArray &name)
{
    return storeColumn(Column::DriveName, lastUsedDriveName_, name, boundText(name));
}

bool TransferDevice::setHasBeenConfigured()
{
    return storeColumn(Column::HasBeenConfigured, hasBeenConfigured_, true, 1);
}

bool TransferDevice::setType(int type)
{
    if (type == type_)
        return true;
    if (!updateRow(database_, id_,
                   QStringLiteral("UPDATE device SET type = :TYPE, profile = :PROFILE, last_used_method = "
                                  ":METHOD, last_used_drive_name = :DRIVENAME WHERE device_id = :ID"),
                   {{QStringLiteral(":TYPE"), type},
                    {QStringLiteral(":PROFILE"), 0},
                    {QStringLiteral(":METHOD"), 0},
                    {QStringLiteral(":DRIVENAME"), QStringLiteral("")}}))
        return false;
    type_ = type;
    profile_ = 0;
    lastUsedMethod_ = 0;
    lastUsedDriveName_.clear();
    notifyChanged("Device/Change");
    return true;
}

bool TransferDevice::load()
{
    const std::shared_ptr<DeviceDatabaseState> state = database_.lock();
    if (!state)
        return false;
    QMutexLocker locker(&state->lock);
    if (!state->open)
        return false;
    QSqlQuery query(state->database);
    if (!query.prepare(QStringLiteral(
            "SELECT name AS name, has_been_configured AS has_been_configured, type AS type, profile AS profile, "
            "last_used_method AS last_used_method, data_rate_of_last_used_drive AS data_rate_of_last_used_drive, "
            "last_used_drive_name AS last_used_drive_name FROM device WHERE device_id = :ID")))
        return false;
    query.bindValue(QStringLiteral(":ID"), static_cast<qlonglong>(id_));
    const bool ran = query.exec();
    state->noteBusy(query.lastError());
    if (!ran || !query.next())
        return false;
    // A NULL column reads as 0, false or empty.
    name_ = query.value(QStringLiteral("name")).toString().toUtf8();
    hasBeenConfigured_ = query.value(QStringLiteral("has_been_configured")).toLongLong() != 0;
    type_ = query.value(QStringLiteral("type")).toInt();
    profile_ = query.value(QStringLiteral("profile")).toInt();
    lastUsedMethod_ = query.value(QStringLiteral("last_used_method")).toInt();
    dataRateOfLastUsedDrive_ = toUInt32(query.value(QStringLiteral("data_rate_of_last_used_drive")));
    lastUsedDriveName_ = query.value(QStringLiteral("last_used_drive_name")).toString().toUtf8();
    return true;
}

bool TransferDevice::writeRow(bool &inserted)
{
    const std::shared_ptr<DeviceDatabaseState> state = database_.lock();
    if (!state || !state->open)
        return false;
    QSqlQuery lookup(state->database);
    if (!lookup.prepare(QStringLiteral("SELECT name FROM device WHERE device_id = :ID")))
        return false;
    lookup.bindValue(QStringLiteral(":ID"), static_cast<qlonglong>(id_));
    if (!lookup.exec())
        return false;
    const bool exists = lookup.next();
    lookup.finish();

    QSqlQuery query(state->database);
    const QString statement =
        exists ? QStringLiteral("UPDATE device SET name = :NAME, has_been_configured = :CONF, type = :TYPE, "
                                "profile = :PROFILE, last_used_method = :METHOD, data_rate_of_last_used_drive = "
                                ":DATARATE, last_used_drive_name = :DRIVENAME WHERE device_id = :ID")
               : QStringLiteral("INSERT INTO device (device_id, name, has_been_configured, type, profile, "
                                "last_used_method, data_rate_of_last_used_drive, last_used_drive_name) VALUES (:ID, "
                                ":NAME, :CONF, :TYPE, :PROFILE, :METHOD, :DATARATE, :DRIVENAME)");
    if (!query.prepare(statement))
        return false;
    query.bindValue(QStringLiteral(":ID"), static_cast<qlonglong>(id_));
    query.bindValue(QStringLiteral(":NAME"), boundText(name_));
    query.bindValue(QStringLiteral(":CONF"), hasBeenConfigured_ ? 1 : 0);
    query.bindValue(QStringLiteral(":TYPE"), type_);
    query.bindValue(QStringLiteral(":PROFILE"), profile_);
    query.bindValue(QStringLiteral(":METHOD"), lastUsedMethod_);
    query.bindValue(QStringLiteral(":DATARATE"), static_cast<qlonglong>(dataRateOfLastUsedDrive_));
    query.bindValue(QStringLiteral(":DRIVENAME"), boundText(lastUsedDriveName_));
    if (!query.exec()) {
        qWarning() << "TransferDevice: cannot store device" << id_ << query.lastError().text();
        return false;
    }
    if (query.numRowsAffected() != 1)
        return false;
    inserted = !exists;
    return true;
}

bool TransferDevice::save(int type, const QByteArray &name)
{
    const std::shared_ptr<DeviceDatabaseState> state = database_.lock();
    if (!state)
        return false;
    bool inserted = false;
    {
        QMutexLocker locker(&state->lock);
        if (!state->open)
            return false;
        ImmediateTransaction transaction(state->database);
        state->noteBusy(transaction.error());
        if (!transaction.begun())
            return false;
        const int oldType = std::exchange(type_, type);
        const QByteArray oldName = std::exchange(name_, name);
        if (!writeRow(inserted) || !transaction.commit()) {
            type_ = oldType;
            name_ = oldName;
            return false;
        }
    }
    notifyChanged(inserted ? "Device/Create" : "Device/Change");
    return true;
}

}  // namespace TransferDevicesLibrary
