#include "devices/TransferDevices.h"

#include "devices/DeviceDatabaseState.h"

#include <QAtomicInteger>
#include <QDebug>
#include <QDir>
#include <QLoggingCategory>
#include <QMutex>
#include <QMutexLocker>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QVariant>

namespace TransferDevicesLibrary {

namespace {

Q_LOGGING_CATEGORY(lcDevices, "tavo.devices", QtWarningMsg)

constexpr int kSchemaVersion = 0x10000;
constexpr qlonglong kFirstDeviceId = 10000;
constexpr qlonglong kMaxDeviceId = 0xFFFFFFFFll;
// How long a statement waits for another program's lock: start-up and a finished run wait
// this long at most, then go on without the database and try again later.
constexpr int kBusyTimeoutMs = 2000;

const char kSchemaScript[] =
    "PRAGMA auto_vacuum = full;;"
    "PRAGMA temp_store = MEMORY;;"
    "CREATE TABLE IF NOT EXISTS schema_data (version INTEGER NOT NULL DEFAULT 0, "
    "initialized INTEGER NOT NULL DEFAULT 0);;"
    "CREATE TABLE IF NOT EXISTS device (device_id INTEGER PRIMARY KEY NOT NULL, name TEXT NOT NULL, "
    "has_been_configured INTEGER NOT NULL DEFAULT 0, type INTEGER NOT NULL, profile INTEGER NOT NULL, "
    "last_used_method INTEGER, data_rate_of_last_used_drive INTEGER NOT NULL DEFAULT 0, last_used_drive_name TEXT);;";

QMutex instanceMutex;
TransferDevices *instance = nullptr;
QAtomicInteger<quint64> connectionCounter;

QStringList scriptStatements()
{
    QStringList statements;
    for (const QString &part : QString::fromLatin1(kSchemaScript).split(QStringLiteral(";;"))) {
        const QString statement = part.trimmed();
        if (!statement.isEmpty())
            statements << statement;
    }
    return statements;
}

// SQLITE_READONLY and its extended forms: a file on a read-only file system, say.
bool isReadOnlyError(const QSqlError &error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    return ok && (code & 0xFF) == 8;
}

bool isPragma(const QString &statement) { return statement.startsWith(QLatin1String("PRAGMA"), Qt::CaseInsensitive); }

bool run(QSqlDatabase &database, const QString &statement, QSqlError &failure)
{
    QSqlQuery query(database);
    if (query.exec(statement))
        return true;
    failure = query.lastError();
    qWarning() << "TransferDevices: statement failed:" << statement << failure.text();
    return false;
}

}  // namespace

QString TransferDevices::appDataFolder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        return QString();
    const QString folder = QDir::cleanPath(base + QStringLiteral("/Tavo/") + QStringLiteral("Ferrio"));
    if (!QDir().mkpath(folder))
        return QString();
    return folder;
}

TransferDevices *TransferDevices::getInstance(const QByteArray &appName)
{
    QMutexLocker locker(&instanceMutex);
    if (!instance) {
        instance = new TransferDevices(appName);
        instance->open();
    }
    return instance;
}

void TransferDevices::destroyInstance()
{
    QMutexLocker locker(&instanceMutex);
    delete instance;
}

std::shared_ptr<DeviceDatabaseState> TransferDevices::sharedState()
{
    QMutexLocker locker(&instanceMutex);
    return instance ? instance->state_ : nullptr;
}

TransferDevices::TransferDevices(const QByteArray &appName) : state_(std::make_shared<DeviceDatabaseState>())
{
    state_->appName = appName;
    tvds::ITavoIPC *channel = nullptr;
    if (TavoIPC::create(&channel)) {
        state_->channel.reset(channel);
        channel->Release();
    } else {
        qWarning() << "TransferDevices: no notification channel; changes are not announced";
    }
}

TransferDevices::~TransferDevices()
{
    {
        QMutexLocker locker(&state_->lock);
        state_->open = false;
        state_->database.close();
    }
    if (instance == this)
        instance = nullptr;
}

void TransferDevices::open()
{
    QMutexLocker locker(&state_->lock);
    const QString folder = appDataFolder();
    if (folder.isEmpty()) {
        qWarning() << "TransferDevices: no application data folder; the device database is not opened";
        return;
    }
    state_->connectionName = QStringLiteral("TransferDevicesLibraryDatabaseConnection-%1")
                                 .arg(connectionCounter.fetchAndAddRelaxed(1));
    state_->database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), state_->connectionName);
    state_->database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
    state_->database.setDatabaseName(folder + QStringLiteral("/Devices"));
    if (!state_->database.open()) {
        qWarning() << "TransferDevices: cannot open" << state_->database.databaseName()
                   << state_->database.lastError().text();
        return;
    }
    switch (prepareSchema()) {
    case SchemaOutcome::Ready:
        state_->open = true;
        break;
    case SchemaOutcome::InUse:
        // Kept open: the schema step runs again when the other program lets go.
        state_->inUse = true;
        qWarning() << "TransferDevices: the device database" << state_->database.databaseName()
                   << "is in use by another program; it is read when it is free";
        break;
    case SchemaOutcome::Failed:
        state_->database.close();
        break;
    }
}

bool TransferDevices::retryOpen()
{
    QMutexLocker locker(&state_->lock);
    if (state_->open)
        return true;
    if (!state_->inUse || !state_->database.isOpen())
        return false;
    setLockWait(false);
    const SchemaOutcome outcome = prepareSchema();
    setLockWait(true);
    if (outcome == SchemaOutcome::InUse)
        return false;
    state_->inUse = false;
    if (outcome == SchemaOutcome::Failed) {
        state_->database.close();
        return false;
    }
    state_->open = true;
    qCDebug(lcDevices) << "TransferDevices: the device database is free again";
    return true;
}

bool TransferDevices::isInUse() const
{
    QMutexLocker locker(&state_->lock);
    return state_->inUse;
}

void TransferDevices::setLockWait(bool wait)
{
    QMutexLocker locker(&state_->lock);
    if (!state_->database.isOpen())
        return;
    QSqlQuery query(state_->database);
    query.exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(wait ? kBusyTimeoutMs : 0));
}

TransferDevices::SchemaOutcome TransferDevices::prepareSchema()
{
    QSqlDatabase &database = state_->database;
    QSqlError failure;
    // Busy is not damage: the file is fine, another program holds its lock. A file that can't be
    // written is still read when its schema is complete.
    auto failed = [&] {
        if (isBusyError(failure))
            return SchemaOutcome::InUse;
        return isReadOnlyError(failure) ? readOnlySchema() : SchemaOutcome::Failed;
    };
    // A damaged file is reported and left as it is, never replaced by a new database.
    {
        QSqlQuery check(database);
        if (!check.exec(QStringLiteral("PRAGMA quick_check"))) {
            failure = check.lastError();
            if (!isBusyError(failure))
                qWarning() << "TransferDevices: the device database" << database.databaseName()
                           << "is damaged:" << failure.text();
            return failed();
        }
        if (!check.next() || check.value(0).toString() != QLatin1String("ok")) {
            qWarning() << "TransferDevices: the device database" << database.databaseName() << "is damaged:"
                       << check.value(0).toString();
            return SchemaOutcome::Failed;
        }
    }
    const QStringList statements = scriptStatements();
    // The pragmas work only outside a transaction (auto_vacuum must precede the first table).
    for (const QString &statement : statements) {
        if (isPragma(statement) && !run(database, statement, failure))
            return failed();
    }

    // Checking and upgrading the schema is one transaction, so two processes opening a new
    // file together create it once.
    ImmediateTransaction transaction(database);
    if (!transaction.begun()) {
        failure = transaction.error();
        return failed();
    }
    bool tableExists = false;
    {
        QSqlQuery query(database);
        if (!query.exec(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = "
                                       "'schema_data'")) ||
            !query.next())
            return SchemaOutcome::Failed;
        tableExists = query.value(0).toInt() > 0;
    }
    bool rowMissing = true;
    qlonglong version = 0;
    if (tableExists) {
        QSqlQuery query(database);
        if (!query.exec(QStringLiteral("SELECT version FROM schema_data"))) {
            qWarning() << "TransferDevices: cannot read the schema version:" << query.lastError().text();
            return SchemaOutcome::Failed;
        }
        if (query.next()) {
            rowMissing = false;
            version = query.value(0).toLongLong();
        }
    }
    if (rowMissing || version < kSchemaVersion) {
        for (const QString &statement : statements) {
            if (!isPragma(statement) && !run(database, statement, failure))
                return SchemaOutcome::Failed;
        }
    }
    if (rowMissing) {
        QSqlQuery query(database);
        if (!query.prepare(QStringLiteral("INSERT INTO schema_data (version) VALUES (:VERSION)")))
            return SchemaOutcome::Failed;
        query.bindValue(QStringLiteral(":VERSION"), 0);
        if (!query.exec() || query.numRowsAffected() != 1)
            return SchemaOutcome::Failed;
    }
    {
        // A newer program's version is kept.
        QSqlQuery query(database);
        if (!query.prepare(QStringLiteral("UPDATE schema_data SET version = :VERSION WHERE version < :VERSION")))
            return SchemaOutcome::Failed;
        query.bindValue(QStringLiteral(":VERSION"), kSchemaVersion);
        if (!query.exec())
            return SchemaOutcome::Failed;
    }
    bool initialized = false;
    {
        QSqlQuery query(database);
        if (!query.exec(QStringLiteral("SELECT initialized FROM schema_data")) || !query.next())
            return SchemaOutcome::Failed;
        initialized = query.value(0).toLongLong() != 0;
    }
    if (!transaction.commit())
        return SchemaOutcome::Failed;
    state_->initialized = initialized;
    return SchemaOutcome::Ready;
}

TransferDevices::SchemaOutcome TransferDevices::readOnlySchema()
{
    QSqlQuery query(state_->database);
    if (!query.exec(QStringLiteral("SELECT version, initialized FROM schema_data")) || !query.next() ||
        query.value(0).toLongLong() < kSchemaVersion)
        return isBusyError(query.lastError()) ? SchemaOutcome::InUse : SchemaOutcome::Failed;
    const bool initialized = query.value(1).toLongLong() != 0;
    query.finish();
    if (!query.exec(QStringLiteral("SELECT count(device_id) FROM device")))
        return isBusyError(query.lastError()) ? SchemaOutcome::InUse : SchemaOutcome::Failed;
    qWarning() << "TransferDevices: the device database" << state_->database.databaseName()
               << "is read-only; its devices are read, changes are not saved";
    state_->initialized = initialized;
    return SchemaOutcome::Ready;
}

bool TransferDevices::isOpen() const
{
    QMutexLocker locker(&state_->lock);
    return state_->open;
}

bool TransferDevices::isInitialized() const
{
    QMutexLocker locker(&state_->lock);
    return state_->initialized;
}

std::unique_ptr<TransferDevice> TransferDevices::getDevice(uint32_t id)
{
    if (!isOpen())
        return nullptr;
    std::unique_ptr<TransferDevice> device(new TransferDevice(id, state_));
    if (!device->load())
        return nullptr;
    return device;
}

int TransferDevices::deviceCount()
{
    QMutexLocker locker(&state_->lock);
    if (!state_->open)
        return 0;
    QSqlQuery query(state_->database);
    if (!query.exec(QStringLiteral("SELECT count(device_id) FROM device")) || !query.next())
        return 0;
    return query.value(0).toInt();
}

std::unique_ptr<TransferDevice> TransferDevices::deviceAt(int index)
{
    if (index < 0)
        return nullptr;
    qlonglong id = -1;
    {
        QMutexLocker locker(&state_->lock);
        if (!state_->open)
            return nullptr;
        QSqlQuery query(state_->database);
        if (!query.prepare(QStringLiteral(
                "SELECT device_id AS device_id FROM device ORDER BY device_id ASC LIMIT 1 OFFSET :INDEX")))
            return nullptr;
        query.bindValue(QStringLiteral(":INDEX"), index);
        if (!query.exec() || !query.next())
            return nullptr;
        id = query.value(QStringLiteral("device_id")).toLongLong();
    }
    if (id < 0 || id > kMaxDeviceId)
        return nullptr;
    return getDevice(static_cast<uint32_t>(id));
}

std::unique_ptr<TransferDevice> TransferDevices::createDevice(int type, const QByteArray &name)
{
    std::unique_ptr<TransferDevice> device;
    {
        QMutexLocker locker(&state_->lock);
        if (!state_->open)
            return nullptr;
        // The id is taken and the row stored under one write lock: another process can't take
        // the same id between the two.
        ImmediateTransaction transaction(state_->database);
        state_->noteBusy(transaction.error());
        if (!transaction.begun())
            return nullptr;
        qlonglong highest = 0;
        {
            QSqlQuery query(state_->database);
            if (!query.exec(QStringLiteral("SELECT max(device_id) FROM device")) || !query.next())
                return nullptr;
            highest = query.value(0).toLongLong();
        }
        if (highest >= kMaxDeviceId) {
            qWarning() << "TransferDevices: no device id left above" << highest;
            return nullptr;
        }
        const qlonglong id = std::max(highest + 1, kFirstDeviceId);
        device.reset(new TransferDevice(static_cast<uint32_t>(id), state_));
        device->type_ = type;
        device->name_ = name;
        bool inserted = false;
        if (!device->writeRow(inserted) || !inserted)
            return nullptr;
        if (!state_->initialized) {
            QSqlQuery query(state_->database);
            if (!query.exec(QStringLiteral("UPDATE schema_data SET initialized = 1")) || query.numRowsAffected() != 1)
                return nullptr;
        }
        if (!transaction.commit())
            return nullptr;
        state_->initialized = true;
    }
    device->notifyChanged("Device/Create");
    return device;
}

bool TransferDevices::removeDevice(std::unique_ptr<TransferDevice> &device)
{
    if (!device)
        return false;
    const uint32_t id = device->id();
    {
        QMutexLocker locker(&state_->lock);
        if (!state_->open)
            return false;
        QSqlQuery query(state_->database);
        if (!query.prepare(QStringLiteral("DELETE FROM device WHERE device_id = :ID")))
            return false;
        query.bindValue(QStringLiteral(":ID"), static_cast<qlonglong>(id));
        if (!query.exec() || query.numRowsAffected() != 1)
            return false;
    }
    device.reset();
    state_->notify("Device/Remove", id, 0);
    return true;
}

}  // namespace TransferDevicesLibrary
