#pragma once
// What the device database and its records share: the connection, its lock and the channel.

#include "foundation/TavoIPC.h"

#include <QByteArray>
#include <QRecursiveMutex>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

namespace TransferDevicesLibrary {

struct DeviceDatabaseState {
    ~DeviceDatabaseState();

    // Sends a device notice (payload 1, id, flag) when there is a channel; outside the lock.
    bool notify(const char *topic, uint32_t id, uint32_t flag);

    QByteArray appName;
    tvtl::RefCountedPtr_STLSafe<tvds::ITavoIPC> channel;
    QString connectionName;
    QSqlDatabase database;
    // Held by every database operation; records may be used from several threads.
    QRecursiveMutex lock;
    bool initialized = false;
    bool open = false;
    // Another program holds the database locked: it is read (or written) again when that ends.
    bool inUse = false;

    // Notes whether a failed statement failed only because another program holds the lock.
    // True when it did.
    bool noteBusy(const QSqlError &error);
};

// SQLite's "busy" or "locked": the database is fine, another connection holds it.
bool isBusyError(const QSqlError &error);

// One BEGIN IMMEDIATE transaction: the write lock is taken at the start, so a read followed by
// a write inside it can't race another process. Rolled back unless committed.
class ImmediateTransaction {
public:
    explicit ImmediateTransaction(QSqlDatabase &database);
    ~ImmediateTransaction();
    ImmediateTransaction(const ImmediateTransaction &) = delete;
    ImmediateTransaction &operator=(const ImmediateTransaction &) = delete;

    bool begun() const { return begun_; }
    // Why BEGIN failed.
    const QSqlError &error() const { return error_; }
    bool commit();

private:
    QSqlDatabase &database_;
    bool begun_ = false;
    QSqlError error_;
};

// A text for a bound value: never a null QString, which would be bound as NULL.
QString boundText(const QByteArray &utf8);

}  // namespace TransferDevicesLibrary
