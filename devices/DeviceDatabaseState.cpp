/*
 * Supports a device database kept in SQLite through Qt: connection teardown, change notices, busy
 * detection and a scoped write transaction. A transaction begins in its constructor and rolls back
 * in its destructor unless commit succeeded.
 */
#include "devices/DeviceDatabaseState.h"

#include "platform/ipc/NoticeBlock.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>

namespace TransferDevicesLibrary {

// The handle is dropped before removeDatabase, since Qt warns when a connection still in use is
// removed.
DeviceDatabaseState::~DeviceDatabaseState()
{
    if (database.isValid())
        database.close();
    database = QSqlDatabase();
    if (!connectionName.isEmpty())
        QSqlDatabase::removeDatabase(connectionName);
}

bool DeviceDatabaseState::notify(const char *topic, uint32_t id, uint32_t flag)
{
    if (!channel)
        return false;
    // Three little-endian words, 12 bytes in all.
    const uint32_t words[3] = {1, id, flag};
    uint8_t payload[12];
    for (int i = 0; i < 3; ++i)
        tavoipc::putLE32(payload + 4 * i, words[i]);
    int32_t delivered = 0;
    return channel->Send(appName.constData(), topic, sizeof(payload), payload, &delivered);
}

bool isBusyError(const QSqlError &error)
{
    bool ok = false;
    // Extended codes keep the primary one in the low byte: 517 & 0xFF is 5.
    const int code = error.nativeErrorCode().toInt(&ok);
    // Primary codes 5 (SQLITE_BUSY) and 6 (SQLITE_LOCKED), extended forms included.
    return ok && ((code & 0xFF) == 5 || (code & 0xFF) == 6);
}

bool DeviceDatabaseState::noteBusy(const QSqlError &error)
{
    // Overwritten each time, so another kind of error clears it.
    inUse = isBusyError(error);
    return inUse;
}

ImmediateTransaction::ImmediateTransaction(QSqlDatabase &database) : database_(database)
{
    QSqlQuery query(database_);
    // IMMEDIATE takes the write lock now, so a busy database shows up here.
    begun_ = query.exec(QStringLiteral("BEGIN IMMEDIATE"));
    if (!begun_) {
        error_ = query.lastError();
        qWarning() << "TransferDevices: cannot begin a transaction:" << error_.text();
    }
}

ImmediateTransaction::~ImmediateTransaction()
{
    if (begun_) {
        QSqlQuery query(database_);
        query.exec(QStringLiteral("ROLLBACK"));
    }
}

bool ImmediateTransaction::commit()
{
    if (!begun_)
        return false;
    QSqlQuery query(database_);
    if (!query.exec(QStringLiteral("COMMIT"))) {
        qWarning() << "TransferDevices: commit failed:" << query.lastError().text();
        return false;
    }
    // Stays true after a failed COMMIT, so the destructor rolls back.
    begun_ = false;
    return true;
}

QString boundText(const QByteArray &utf8)
{
    QString text = QString::fromUtf8(utf8);
    // Qt binds a null QString as SQL NULL.
    return text.isNull() ? QStringLiteral("") : text;
}

}  // namespace TransferDevicesLibrary
