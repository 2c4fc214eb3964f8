/*
 * Runs the device database against a real SQLite file in a sandbox folder: creation and upgrade,
 * damaged or locked files, ids, changes, and several threads and processes at once. Results are
 * checked from three sides: what the library returns, what a second SQL connection finds in the
 * file, and which notices reach a subscribed listener. The fixture subscribes before the database
 * is opened, and the database object is shared until destroyInstance, after which the next open()
 * reads the file anew. Reading the notices also empties the log, so tests clear it just before the
 * step they measure.
 */
#include "devices/TransferDevices.h"
#include "foundation/TavoIPC.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QVariant>

#include <cstring>
#include <mutex>
#include <thread>

using TransferDevicesLibrary::TransferDevice;
using TransferDevicesLibrary::TransferDevices;

namespace {

struct Notice {
    std::string sender;
    std::string topic;
    std::vector<uint32_t> words;
};

// Notices can arrive on another thread than the one that reads them, so OnMessage and take share a
// lock around the vector.
class NoticeLog : public tvtl::RefCountedObject<tvds::ITavoIPCCallback> {
public:
    void OnMessage(const char *sender, const char *topic, uint32_t length, const void *data) override
    {
        // Sender, topic and payload are copied, so nothing points into the message once this
        // returns. The parsing is done before the lock is taken.
        Notice notice{sender, topic, {}};
        // Only full groups of four bytes are read: 12 bytes give three words, and so would 14.
        // memcpy is used because the data need not be aligned for a uint32_t.
        for (uint32_t i = 0; i + 4 <= length; i += 4) {
            uint32_t word = 0;
            std::memcpy(&word, static_cast<const uint8_t *>(data) + i, 4);
            notice.words.push_back(word);
        }
        std::lock_guard<std::mutex> locker(mutex_);
        notices_.push_back(notice);
    }
    std::vector<Notice> take()
    {
        std::lock_guard<std::mutex> locker(mutex_);
        // The log is emptied in the same locked step, so no notice is returned twice or lost
        // between reading and clearing.
        return std::exchange(notices_, {});
    }

private:
    std::mutex mutex_;
    std::vector<Notice> notices_;
};

// Direct SQL on the database file, beside the library's own connection.
class RawDatabase {
public:
    // Qt keeps connections by name, and adding one under a name in use replaces the old one, so
    // each object gets a number of its own. The counter has no lock: create these objects on one
    // thread only.
    explicit RawDatabase(const QString &path) : name_(QStringLiteral("raw-%1").arg(++counter_))
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        database.setDatabaseName(path);
        // Has to be set before open() to take effect. Statements then wait up to 20 seconds for a
        // lock held elsewhere instead of failing at once.
        database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=20000"));
        EXPECT_TRUE(database.open());
    }
    ~RawDatabase()
    {
        // The handle is a temporary that is gone at the end of this line. Qt complains about a
        // connection still in use if a copy is alive when it is removed.
        QSqlDatabase::database(name_).close();
        QSqlDatabase::removeDatabase(name_);
    }
    bool exec(const QString &statement)
    {
        QSqlQuery query(QSqlDatabase::database(name_));
        const bool ok = query.exec(statement);
        EXPECT_TRUE(ok) << statement.toStdString() << ": " << query.lastError().text().toStdString();
        return ok;
    }
    // A failed statement or an empty result gives an invalid QVariant, which reads as 0 or as an
    // empty string. Unlike exec, it doesn't report the failure.
    QVariant scalar(const QString &statement)
    {
        QSqlQuery query(QSqlDatabase::database(name_));
        if (!query.exec(statement) || !query.next())
            return QVariant();
        return query.value(0);
    }
    QStringList tables()
    {
        QSqlQuery query(QSqlDatabase::database(name_));
        QStringList names;
        query.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
        while (query.next())
            names << query.value(0).toString();
        return names;
    }

private:
    static inline int counter_ = 0;
    QString name_;
};

// The device table for files prepared by hand. The two columns with defaults and the two that may
// be NULL let a test insert a row with only id, name, type and profile.
const char kCreateTables[] =
    "CREATE TABLE device (device_id INTEGER PRIMARY KEY NOT NULL, name TEXT NOT NULL, has_been_configured INTEGER "
    "NOT NULL DEFAULT 0, type INTEGER NOT NULL, profile INTEGER NOT NULL, last_used_method INTEGER, "
    "data_rate_of_last_used_drive INTEGER NOT NULL DEFAULT 0, last_used_drive_name TEXT)";

class DevicesTest : public ::testing::Test {
protected:
    // Subscribing comes before any test opens the database, so even the first notice is caught. A
    // failed ASSERT here keeps the test body from running.
    void SetUp() override
    {
        ASSERT_TRUE(TavoIPC::create(&listener_));
        ASSERT_TRUE(listener_->Subscribe("Device/", log_, true));
    }
    // Closes the database while the sandbox still exists, and makes the next test start with an
    // object for its own folder instead of this one.
    void TearDown() override { TransferDevices::destroyInstance(); }

    // Spells out where the library is expected to put its data. The first test compares it with
    // appDataFolder(), and the others rely on it to reach the same file by SQL.
    QString folder() const { return sandbox_.path() + QStringLiteral("/data/Tavo/Ferrio"); }
    QString file() const { return folder() + QStringLiteral("/Devices"); }
    void makeFolder() { QDir().mkpath(folder()); }
    // Repeated calls return the same object, so tests call it freely in place of keeping a
    // pointer. A pointer kept from before destroyInstance must not be used again.
    TransferDevices *open() { return TransferDevices::getInstance("Ferrio"); }
    std::vector<Notice> notices() { return log_->take(); }

    testsupport::Sandbox sandbox_;
    tvtl::RefCountedPtr<tvds::ITavoIPC> listener_;
    tvtl::RefCountedPtr<NoticeLog> log_{new NoticeLog};
};

// Each notice carries three words: 1, the device id and a flag. The flag is 1 for a created or
// changed device and 0 for a removed one, so creating 10000 gives {1, 10000, 1}.
void expectNotice(const Notice &notice, const char *topic, uint32_t id, uint32_t flag)
{
    EXPECT_EQ(notice.sender, "Ferrio");
    EXPECT_EQ(notice.topic, topic);
    EXPECT_EQ(notice.words, (std::vector<uint32_t>{1, id, flag}));
}

}  // namespace

// --- opening ---

TEST_F(DevicesTest, NewDatabaseGetsSchemaVersionAndNoDevices)
{
    TransferDevices *devices = open();
    ASSERT_TRUE(devices->isOpen());
    // Opening creates the tables but doesn't count as initializing; the first created device sets
    // that mark.
    EXPECT_FALSE(devices->isInitialized());
    EXPECT_EQ(devices->deviceCount(), 0);
    EXPECT_EQ(TransferDevices::appDataFolder(), folder());
    RawDatabase raw(file());
    EXPECT_EQ(raw.tables(), (QStringList{"device", "schema_data"}));
    EXPECT_EQ(raw.scalar("SELECT count(*) FROM schema_data").toInt(), 1);
    EXPECT_EQ(raw.scalar("SELECT version FROM schema_data").toInt(), 65536);
    EXPECT_EQ(raw.scalar("SELECT initialized FROM schema_data").toInt(), 0);
    // 1 is SQLite's full mode. It takes effect only if it is set before the first table is made,
    // or with a VACUUM later, so it has to come ahead of the schema.
    EXPECT_EQ(raw.scalar("PRAGMA auto_vacuum").toInt(), 1);
}

namespace {

// expectInitialized is compared only as zero or not, while expectVersion must match the stored
// number exactly.
struct SchemaCase {
    const char *name;
    std::vector<const char *> setup;  // statements run on the file before opening
    bool expectDeviceTable;
    int expectVersion;
    int expectInitialized;
    int expectDevices;
};

// WithParamInterface adds the parameter to the existing fixture. TestWithParam would bring in a
// second ::testing::Test base.
class SchemaOnOpen : public DevicesTest, public ::testing::WithParamInterface<SchemaCase> {};

}  // namespace

TEST_P(SchemaOnOpen, IsCreatedOrUpgradedOnlyWhenNeeded)
{
    const SchemaCase &c = GetParam();
    // SQLite creates a missing file but not a missing folder, and here the raw connection comes
    // before the library.
    makeFolder();
    {
        RawDatabase raw(file());
        for (const char *statement : c.setup)
            raw.exec(QString::fromLatin1(statement));
    }
    TransferDevices *devices = open();
    ASSERT_TRUE(devices->isOpen());
    EXPECT_EQ(devices->isInitialized(), c.expectInitialized != 0);
    RawDatabase raw(file());
    EXPECT_EQ(raw.tables().contains("device"), c.expectDeviceTable);
    // Still a single row: an upgrade has to change the version in place, not add another row
    // beside it.
    EXPECT_EQ(raw.scalar("SELECT count(*) FROM schema_data").toInt(), 1);
    EXPECT_EQ(raw.scalar("SELECT version FROM schema_data").toInt(), c.expectVersion);
    EXPECT_EQ(devices->deviceCount(), c.expectDevices);
}

// 65536 is the version the library writes. Version 1 is below it and gets upgraded with its device
// and its mark kept, 131072 is above it and stays, and a schema table without a row is treated
// like a new file. The last argument turns each case name into the test's name, so names must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, SchemaOnOpen,
    ::testing::Values(
        SchemaCase{"EmptyFile", {}, true, 65536, 0, 0},
        SchemaCase{"OtherTablesOnly", {"CREATE TABLE other (x)"}, true, 65536, 0, 0},
        SchemaCase{"SchemaTableWithoutRow",
                   {"CREATE TABLE schema_data (version INTEGER NOT NULL DEFAULT 0, initialized INTEGER NOT NULL "
                    "DEFAULT 0)"},
                   true, 65536, 0, 0},
        // A current version runs no script: the missing device table stays missing.
        SchemaCase{"CurrentVersion",
                   {"CREATE TABLE schema_data (version INTEGER NOT NULL DEFAULT 0, initialized INTEGER NOT NULL "
                    "DEFAULT 0)",
                    "INSERT INTO schema_data VALUES (65536, 1)"},
                   false, 65536, 1, 0},
        SchemaCase{"OldVersionKeepsRows",
                   {"CREATE TABLE schema_data (version INTEGER NOT NULL DEFAULT 0, initialized INTEGER NOT NULL "
                    "DEFAULT 0)",
                    "INSERT INTO schema_data VALUES (1, 1)", kCreateTables,
                    "INSERT INTO device (device_id, name, type, profile) VALUES (10000, 'TV', 2, 1)"},
                   true, 65536, 1, 1},
        SchemaCase{"NewerVersionIsNotLowered",
                   {"CREATE TABLE schema_data (version INTEGER NOT NULL DEFAULT 0, initialized INTEGER NOT NULL "
                    "DEFAULT 0)",
                    "INSERT INTO schema_data VALUES (131072, 0)", kCreateTables},
                   true, 131072, 0, 0}),
    [](const auto &info) { return std::string(info.param.name); });

namespace {

// The content "truncate" is a marker, not file content: the test then builds a real database and
// cuts it.
struct DamageCase {
    const char *name;
    QByteArray content;
};

class DamagedFile : public DevicesTest, public ::testing::WithParamInterface<DamageCase> {};

}  // namespace

TEST_P(DamagedFile, IsReportedAndLeftAlone)
{
    makeFolder();
    QByteArray content = GetParam().content;
    if (content == "truncate") {
        // A real database cut short in the middle of its pages.
        {
            RawDatabase raw(file());
            raw.exec("CREATE TABLE filler (x)");
            // 200 rows of 500 random bytes come to about 100000 bytes, far more than the 12388
            // kept below, so the cut is sure to fall inside the data.
            for (int i = 0; i < 200; ++i)
                raw.exec(QStringLiteral("INSERT INTO filler VALUES (randomblob(500))"));
        }
        QFile f(file());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // With SQLite's usual pages of 4096 bytes this keeps three whole pages and 100 bytes of
        // the fourth. The first 1000 bytes of the third page, from 8192 to 9191, are then
        // overwritten, while the file header stays readable.
        content = f.readAll().left(3 * 4096 + 100);
        f.close();
        std::memset(content.data() + 2 * 4096, 0x5A, 1000);
    }
    {
        QFile f(file());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    }
    TransferDevices *devices = open();
    EXPECT_FALSE(devices->isOpen());
    // A database that didn't open still answers: zero devices and null records, not a crash.
    EXPECT_EQ(devices->deviceCount(), 0);
    EXPECT_EQ(devices->createDevice(1, "TV"), nullptr);
    EXPECT_EQ(devices->getDevice(10000), nullptr);
    // The file is compared only after the library has let go of it, so a write made while closing
    // would be noticed too.
    TransferDevices::destroyInstance();
    QFile f(file());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), content) << "the damaged file is kept as it was";
    EXPECT_TRUE(notices().empty());
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedFile,
                         ::testing::Values(DamageCase{"Garbage", QByteArray(5000, '\x7f')},
                                           DamageCase{"TextFile", "this is not a database\n"},
                                           DamageCase{"TruncatedPages", "truncate"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(DevicesTest, NoDataFolderMeansNoDatabaseAndNothingAtTheRoot)
{
    // The data folder lies below a plain file, so it can't be made.
    QFile blocker(sandbox_.file("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Set before the first open(), which works out the folder. A path below a plain file can't be
    // created even by root, so the test doesn't depend on who runs it.
    qputenv("XDG_DATA_HOME", sandbox_.file("blocker/data").toUtf8());
    // An empty folder joined with "/Devices" would name a file at the root. The state from before
    // is remembered, so a file that happens to be there doesn't fail the test.
    const bool rootHadDevices = QFile::exists("/Devices");
    EXPECT_TRUE(TransferDevices::appDataFolder().isEmpty());
    TransferDevices *devices = open();
    EXPECT_FALSE(devices->isOpen());
    EXPECT_EQ(devices->createDevice(0, "DVD"), nullptr);
    EXPECT_EQ(QFile::exists("/Devices"), rootHadDevices);
}

// --- ids ---

namespace {

// 64 bits wide, because the ids use the whole range of uint32_t and -1 is needed besides.
struct IdCase {
    std::vector<qlonglong> stored;
    qlonglong expected;  // -1: no id left
};

class NextId : public DevicesTest, public ::testing::WithParamInterface<IdCase> {};

}  // namespace

TEST_P(NextId, IsHighestPlusOneFromTenThousand)
{
    // Opening first creates the tables that the raw inserts below need.
    ASSERT_TRUE(open()->isOpen());
    {
        RawDatabase raw(file());
        for (qlonglong id : GetParam().stored)
            raw.exec(
                QStringLiteral("INSERT INTO device (device_id, name, type, profile) VALUES (%1, 'x', 0, 0)").arg(id));
    }
    const int before = open()->deviceCount();
    auto device = open()->createDevice(4, "Phone");
    if (GetParam().expected < 0) {
        EXPECT_EQ(device, nullptr);
        EXPECT_EQ(open()->deviceCount(), before) << "a failed create stores nothing";
        EXPECT_TRUE(notices().empty()) << "and announces nothing";
        return;
    }
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->id(), static_cast<uint32_t>(GetParam().expected));
    EXPECT_EQ(open()->deviceCount(), before + 1);
    const auto sent = notices();
    ASSERT_EQ(sent.size(), 1u);
    expectNotice(sent[0], "Device/Create", device->id(), 1);
}

// Stored ids below 10000 don't count: 5 or 9999 alone still give 10000, and 5 with 10000 gives
// 10001. 4294967295 is the last id that fits in 32 bits. Once it is taken the create must fail,
// not wrap round to 0.
INSTANTIATE_TEST_SUITE_P(Ids, NextId,
                         ::testing::Values(IdCase{{}, 10000}, IdCase{{12345}, 12346}, IdCase{{5}, 10000},
                                           IdCase{{9999}, 10000}, IdCase{{5, 10000}, 10001},
                                           IdCase{{4294967294ll}, 4294967295ll}, IdCase{{4294967295ll}, -1}));

TEST_F(DevicesTest, CreateStoresTheRecordAndMarksTheDatabaseInitialized)
{
    TransferDevices *devices = open();
    auto created = devices->createDevice(2, "Living room TV \xE2\x9C\x93");
    ASSERT_NE(created, nullptr);
    EXPECT_TRUE(devices->isInitialized());
    auto found = devices->getDevice(created->id());
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->name(), QByteArray("Living room TV \xE2\x9C\x93"));
    EXPECT_EQ(found->type(), 2);
    EXPECT_EQ(found->profile(), 0);
    EXPECT_EQ(found->lastUsedMethod(), 0);
    EXPECT_FALSE(found->hasBeenConfigured());
    EXPECT_EQ(found->dataRateOfLastUsedDrive(), 0u);
    EXPECT_TRUE(found->lastUsedDriveName().isEmpty());
    RawDatabase raw(file());
    EXPECT_EQ(raw.scalar("SELECT initialized FROM schema_data").toInt(), 1);
    // The column allows NULL, but a new device stores an empty text in it.
    EXPECT_EQ(raw.scalar("SELECT last_used_drive_name IS NOT NULL FROM device").toInt(), 1);
}

TEST_F(DevicesTest, CreateThatFailsHalfwayLeavesNoRow)
{
    TransferDevices *devices = open();
    {
        RawDatabase raw(file());
        raw.exec("DROP TABLE schema_data");  // the initialized mark can't be written
    }
    // The row and the initialized mark belong to one transaction. With the table for the mark
    // gone, the row must be rolled back too, and neither the mark in memory nor a notice may
    // suggest otherwise.
    EXPECT_EQ(devices->createDevice(1, "TV"), nullptr);
    EXPECT_EQ(devices->deviceCount(), 0);
    EXPECT_FALSE(devices->isInitialized());
    EXPECT_TRUE(notices().empty());
}

TEST_F(DevicesTest, NamesAreBoundNotPasted)
{
    TransferDevices *devices = open();
    // Pasted into a statement, the quote would end the text early and the rest would run as SQL.
    // Bound, it is only a name. It is passed once through the insert and once through an update.
    const QByteArray hostile = "x'); DROP TABLE device; --";
    auto device = devices->createDevice(0, hostile);
    ASSERT_NE(device, nullptr);
    ASSERT_TRUE(device->setLastUsedDriveName(hostile));
    auto found = devices->getDevice(device->id());
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->name(), hostile);
    EXPECT_EQ(found->lastUsedDriveName(), hostile);
}

// --- finding and removing ---

TEST_F(DevicesTest, DevicesByPositionInIdOrder)
{
    TransferDevices *devices = open();
    {
        RawDatabase raw(file());
        // Inserted out of order, so the result below shows that positions follow the id and not
        // the order of insertion.
        for (int id : {10500, 10002, 10010})
            raw.exec(
                QStringLiteral("INSERT INTO device (device_id, name, type, profile) VALUES (%1, 'd', 0, 0)").arg(id));
    }
    ASSERT_EQ(devices->deviceCount(), 3);
    std::vector<uint32_t> ids;
    for (int i = 0; i < 3; ++i) {
        auto device = devices->deviceAt(i);
        ASSERT_NE(device, nullptr);
        ids.push_back(device->id());
    }
    EXPECT_EQ(ids, (std::vector<uint32_t>{10002, 10010, 10500}));
    EXPECT_EQ(devices->deviceAt(3), nullptr);
    EXPECT_EQ(devices->deviceAt(-1), nullptr);
    EXPECT_EQ(devices->getDevice(10003), nullptr);
}

TEST_F(DevicesTest, RemoveDeletesOnceAndKeepsAMissingRecord)
{
    TransferDevices *devices = open();
    auto device = devices->createDevice(1, "TV");
    ASSERT_NE(device, nullptr);
    const uint32_t id = device->id();
    // A second record of the same row, fetched while the row still exists. It shows what happens
    // to a caller who removes too late.
    auto second = devices->getDevice(id);
    notices();
    // Takes the unique_ptr by reference: it is emptied only on success, so after a failure the
    // caller keeps the record, as with the second one below.
    ASSERT_TRUE(devices->removeDevice(device));
    EXPECT_EQ(device, nullptr) << "the record went with its row";
    EXPECT_EQ(devices->getDevice(id), nullptr);
    auto sent = notices();
    ASSERT_EQ(sent.size(), 1u);
    expectNotice(sent[0], "Device/Remove", id, 0);

    EXPECT_FALSE(devices->removeDevice(second));
    ASSERT_NE(second, nullptr) << "the caller still owns it";
    EXPECT_EQ(second->id(), id);
    std::unique_ptr<TransferDevice> none;
    EXPECT_FALSE(devices->removeDevice(none));
    EXPECT_TRUE(notices().empty());
}

TEST_F(DevicesTest, NullColumnsReadAsDefaults)
{
    TransferDevices *devices = open();
    {
        RawDatabase raw(file());
        raw.exec("INSERT INTO device (device_id, name, has_been_configured, type, profile, last_used_method, "
                 "data_rate_of_last_used_drive, last_used_drive_name) VALUES (10007, 'Old', 1, 3, 2, NULL, 5000, "
                 "NULL)");
    }
    auto device = devices->getDevice(10007);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->lastUsedMethod(), 0);
    EXPECT_TRUE(device->lastUsedDriveName().isEmpty());
    EXPECT_TRUE(device->hasBeenConfigured());
    EXPECT_EQ(device->type(), 3);
    EXPECT_EQ(device->profile(), 2);
    EXPECT_EQ(device->dataRateOfLastUsedDrive(), 5000u);
}

// --- setters ---

namespace {

// get wraps the field in a QVariant of the same kind as stored and before, so one test body serves
// all columns. before is what createDevice(1, "TV") leaves in the field.
struct SetterCase {
    const char *name;
    const char *column;
    std::function<bool(TransferDevice &)> set;
    std::function<QVariant(const TransferDevice &)> get;
    QVariant stored;  // the column's value afterwards
    QVariant before;  // the field's value before
};

class Setter : public DevicesTest, public ::testing::WithParamInterface<SetterCase> {};

}  // namespace

TEST_P(Setter, WritesItsColumnAndAnnouncesTheChange)
{
    const SetterCase &c = GetParam();
    auto device = open()->createDevice(1, "TV");
    ASSERT_NE(device, nullptr);
    // Drops the notice of the creation, so that exactly one is left to expect from the setter.
    notices();
    ASSERT_TRUE(c.set(*device));
    EXPECT_EQ(c.get(*device), c.stored);
    // A record read afresh, which shows that the value reached the file and not just the object
    // that was changed.
    auto again = open()->getDevice(device->id());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(c.get(*again), c.stored);
    RawDatabase raw(file());
    // No WHERE is needed, as the table has a single row. Both sides are compared as text, which
    // evens out the type SQLite hands back.
    EXPECT_EQ(raw.scalar(QStringLiteral("SELECT %1 FROM device").arg(QLatin1String(c.column))).toString(),
              c.stored.toString());
    auto sent = notices();
    ASSERT_EQ(sent.size(), 1u);
    expectNotice(sent[0], "Device/Change", device->id(), 1);

    ASSERT_TRUE(c.set(*device)) << "the same value again";
    EXPECT_TRUE(notices().empty()) << "an unchanged value writes nothing";
}

TEST_P(Setter, OnADeletedRowFailsAndKeepsTheOldValue)
{
    const SetterCase &c = GetParam();
    auto device = open()->createDevice(1, "TV");
    ASSERT_NE(device, nullptr);
    auto other = open()->getDevice(device->id());
    // Removed through another record, so this one still holds its id and values but has no row. An
    // update that matches no row must count as a failure, and the field in memory may change only
    // after a successful write.
    ASSERT_TRUE(open()->removeDevice(other));
    notices();
    EXPECT_FALSE(c.set(*device));
    EXPECT_EQ(c.get(*device), c.before);
    EXPECT_TRUE(notices().empty());
}

// 4000000000 is above the largest signed 32-bit number, 2147483647, so it would come back wrong if
// the rate passed through an int on the way.
INSTANTIATE_TEST_SUITE_P(
    Columns, Setter,
    ::testing::Values(
        SetterCase{"Profile", "profile", [](TransferDevice &d) { return d.setProfile(3); },
                   [](const TransferDevice &d) { return QVariant(d.profile()); }, 3, 0},
        SetterCase{"Method", "last_used_method", [](TransferDevice &d) { return d.setLastUsedMethod(2); },
                   [](const TransferDevice &d) { return QVariant(d.lastUsedMethod()); }, 2, 0},
        SetterCase{"DataRate", "data_rate_of_last_used_drive",
                   [](TransferDevice &d) { return d.setDataRateOfLastUsedDrive(4000000000u); },
                   [](const TransferDevice &d) { return QVariant(qlonglong(d.dataRateOfLastUsedDrive())); },
                   qlonglong(4000000000u), qlonglong(0)},
        SetterCase{"DriveName", "last_used_drive_name",
                   [](TransferDevice &d) { return d.setLastUsedDriveName("/media/Stick \xC3\xA9"); },
                   [](const TransferDevice &d) { return QVariant(QString::fromUtf8(d.lastUsedDriveName())); },
                   QString::fromUtf8("/media/Stick \xC3\xA9"), QString()},
        SetterCase{"Name", "name", [](TransferDevice &d) { return d.setName("Bedroom"); },
                   [](const TransferDevice &d) { return QVariant(QString::fromUtf8(d.name())); },
                   QStringLiteral("Bedroom"), QStringLiteral("TV")},
        SetterCase{"Configured", "has_been_configured", [](TransferDevice &d) { return d.setHasBeenConfigured(); },
                   [](const TransferDevice &d) { return QVariant(int(d.hasBeenConfigured())); }, 1, 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(DevicesTest, SetTypeClearsTheChoicesInOneWrite)
{
    auto device = open()->createDevice(1, "TV");
    ASSERT_NE(device, nullptr);
    ASSERT_TRUE(device->setProfile(2));
    ASSERT_TRUE(device->setLastUsedMethod(1));
    ASSERT_TRUE(device->setLastUsedDriveName("/dev/sr0"));
    notices();
    ASSERT_TRUE(device->setType(4));
    auto sent = notices();
    // One notice for all the columns shows that they were written together. Profile, method and
    // drive name belong to the old type and are reset with it, while the name stays.
    ASSERT_EQ(sent.size(), 1u);
    expectNotice(sent[0], "Device/Change", device->id(), 1);
    auto again = open()->getDevice(device->id());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->type(), 4);
    EXPECT_EQ(again->profile(), 0);
    EXPECT_EQ(again->lastUsedMethod(), 0);
    EXPECT_TRUE(again->lastUsedDriveName().isEmpty());
    EXPECT_EQ(again->name(), QByteArray("TV"));
}

TEST_F(DevicesTest, SaveInsertsOrUpdatesAndSaysWhich)
{
    TransferDevices *devices = open();
    // A record built from an id alone, with no row behind it. It is given no database pointer and
    // reaches the shared object by itself, which is why open() has to come first.
    TransferDevice fresh(20000);
    ASSERT_TRUE(fresh.save(3, "Console"));
    auto sent = notices();
    ASSERT_EQ(sent.size(), 1u);
    expectNotice(sent[0], "Device/Create", 20000, 1);

    // The same id again: now the row exists, so it is updated, the notice says Change and the
    // count stays at 1.
    ASSERT_TRUE(fresh.save(3, "Console 2"));
    sent = notices();
    ASSERT_EQ(sent.size(), 1u);
    expectNotice(sent[0], "Device/Change", 20000, 1);
    EXPECT_EQ(devices->getDevice(20000)->name(), QByteArray("Console 2"));
    EXPECT_EQ(devices->deviceCount(), 1);
}

TEST_F(DevicesTest, ReloadSeesAnotherRecordsChange)
{
    auto device = open()->createDevice(1, "TV");
    ASSERT_NE(device, nullptr);
    auto other = open()->getDevice(device->id());
    ASSERT_TRUE(other->setProfile(1));
    // Each record holds its own copy of the row, so a change made through another one stays unseen
    // until reload().
    EXPECT_EQ(device->profile(), 0);
    ASSERT_TRUE(device->reload());
    EXPECT_EQ(device->profile(), 1);
}

TEST_F(DevicesTest, RecordsOutlivingTheDatabaseFailQuietly)
{
    auto device = open()->createDevice(1, "TV");
    ASSERT_NE(device, nullptr);
    TransferDevices::destroyInstance();
    EXPECT_FALSE(device->setProfile(3));
    EXPECT_EQ(device->profile(), 0);
    EXPECT_FALSE(device->reload());
    // Built without an id, so there is no row it could save to.
    TransferDevice unbound;
    EXPECT_FALSE(unbound.save(1, "x"));
    EXPECT_FALSE(unbound.setName("y"));
}

// --- concurrency ---

TEST_F(DevicesTest, ThreadsCreatingAtOnceGetDistinctIds)
{
    // Opened before the threads start, so they share one ready object and don't race to create it.
    TransferDevices *devices = open();
    std::mutex mutex;
    QSet<uint32_t> ids;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 10; ++i) {
                auto device = devices->createDevice(1, "threaded");
                if (device) {
                    device->setProfile(2);
                    // Guards only the test's own set. The calls into the library are left
                    // unlocked, since their behaviour under four threads is what is tested.
                    std::lock_guard<std::mutex> locker(mutex);
                    ids.insert(device->id());
                }
            }
        });
    }
    for (auto &thread : threads)
        thread.join();
    // 4 threads with 10 creations each. An id given out twice would collapse in the set and leave
    // fewer than 40.
    EXPECT_EQ(ids.size(), 40);
    EXPECT_EQ(devices->deviceCount(), 40);
}

namespace {

QString peerProgram() { return testsupport::binDir() + QStringLiteral("/devices_peer"); }

QSet<uint32_t> idsFrom(const QByteArray &output)
{
    QSet<uint32_t> ids;
    // The output ends with a newline, so the last piece is empty and is skipped. It would
    // otherwise be counted as id 0.
    for (const QByteArray &line : output.split('\n')) {
        if (!line.trimmed().isEmpty())
            ids.insert(line.trimmed().toUInt());
    }
    return ids;
}

}  // namespace

TEST_F(DevicesTest, TwoProcessesCreatingAtOnceLoseNothing)
{
    // The tables exist before the other processes start, so this test is about creating rows, not
    // about creating the schema.
    ASSERT_TRUE(open()->isOpen());
    constexpr int kEach = 30;
    QProcess a;
    QProcess b;
    for (QProcess *p : {&a, &b}) {
        p->start(peerProgram(), {"create", QString::number(kEach)});
        ASSERT_TRUE(p->waitForStarted(10000)) << peerProgram().toStdString();
    }
    // The word is sent only after both have started, so that they work at the same time instead of
    // one after the other.
    for (QProcess *p : {&a, &b})
        p->write("go\n");
    // This process creates too, meanwhile.
    QSet<uint32_t> ours;
    for (int i = 0; i < kEach; ++i) {
        auto device = open()->createDevice(0, "here");
        ASSERT_NE(device, nullptr);
        ours.insert(device->id());
    }
    for (QProcess *p : {&a, &b}) {
        ASSERT_TRUE(p->waitForFinished(60000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    const QSet<uint32_t> fromA = idsFrom(a.readAllStandardOutput());
    const QSet<uint32_t> fromB = idsFrom(b.readAllStandardOutput());
    EXPECT_EQ(fromA.size(), kEach);
    EXPECT_EQ(fromB.size(), kEach);
    // Three creators with 30 each make 90. An id shared by two of them would appear once in the
    // union and lower the count.
    QSet<uint32_t> all = ours;
    all.unite(fromA).unite(fromB);
    EXPECT_EQ(all.size(), 3 * kEach) << "no id handed out twice";
    EXPECT_EQ(open()->deviceCount(), 3 * kEach) << "no row lost";
    for (uint32_t id : all)
        EXPECT_NE(open()->getDevice(id), nullptr) << id;
    // Every creation of the others was announced here.
    int creates = 0;
    for (const Notice &n : notices())
        creates += n.topic == "Device/Create";
    EXPECT_EQ(creates, 3 * kEach);
}

TEST_F(DevicesTest, ProcessKilledInsideAWriteLeavesTheLastCommittedState)
{
    auto kept = open()->createDevice(1, "kept");
    ASSERT_NE(kept, nullptr);
    // Closes this process's connection, so the reopening below has to deal with what the killed
    // process left. The kept record stays valid as an object, and its id is used later.
    TransferDevices::destroyInstance();

    QProcess holder;
    holder.start(peerProgram(), {"hold"});
    ASSERT_TRUE(holder.waitForReadyRead(20000));
    // Waiting for this word makes sure the kill doesn't come before the other process is inside
    // its write.
    ASSERT_EQ(holder.readLine().trimmed(), "holding");
    // On Unix this is SIGKILL, so the process gets no chance to roll back or close. SQLite has to
    // undo the unfinished write when the file is next used.
    holder.kill();
    ASSERT_TRUE(holder.waitForFinished(10000));

    TransferDevices *devices = open();
    ASSERT_TRUE(devices->isOpen());
    EXPECT_EQ(devices->deviceCount(), 1);
    EXPECT_EQ(devices->getDevice(99999), nullptr);
    auto again = devices->getDevice(kept->id());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->name(), QByteArray("kept"));
    auto next = devices->createDevice(1, "after");
    ASSERT_NE(next, nullptr) << "the dead writer's lock is gone";
    // The lost write must not use up an id: the first device had 10000, so this one gets 10001.
    EXPECT_EQ(next->id(), kept->id() + 1);
}

TEST_F(DevicesTest, ProcessKilledWhileCreatingLeavesAConsistentDatabase)
{
    ASSERT_TRUE(open()->isOpen());
    TransferDevices::destroyInstance();
    QProcess looper;
    looper.start(peerProgram(), {"loop"});
    ASSERT_TRUE(looper.waitForStarted(10000));
    QSet<uint32_t> reported;
    // Stops at 25 ids, or when nothing arrives for 20 seconds, so a stuck process can't hang the
    // test. Only whole lines are read in the loop.
    while (reported.size() < 25 && looper.waitForReadyRead(20000)) {
        while (looper.canReadLine())
            reported.insert(looper.readLine().trimmed().toUInt());
    }
    looper.kill();
    ASSERT_TRUE(looper.waitForFinished(10000));
    // Lines written between the last read and the kill are still in the pipe and count as well.
    reported.unite(idsFrom(looper.readAllStandardOutput()));

    TransferDevices *devices = open();
    ASSERT_TRUE(devices->isOpen());
    const int count = devices->deviceCount();
    // Not an equality: a row may have been committed just before the kill without its id being
    // reported. The reverse, a reported id without a row, would be a lost write.
    EXPECT_GE(count, reported.size());
    // Ids run without a gap from 10000: every committed create is whole.
    for (int i = 0; i < count; ++i) {
        auto device = devices->deviceAt(i);
        ASSERT_NE(device, nullptr);
        EXPECT_EQ(device->id(), static_cast<uint32_t>(10000 + i));
        EXPECT_EQ(device->name(), QByteArray("looping"));
    }
    RawDatabase raw(file());
    EXPECT_EQ(raw.scalar("PRAGMA integrity_check").toString(), "ok");
}

// Another connection holding BEGIN EXCLUSIVE: opening and writing fail after a short wait as
// "in use", lose nothing, and work again once the lock is gone.
TEST_F(DevicesTest, DatabaseInUseIsNotDamaged)
{
    uint32_t id = 0;
    {
        auto device = open()->createDevice(2, "TV");
        ASSERT_NE(device, nullptr);
        ASSERT_TRUE(device->setProfile(2));
        id = device->id();
    }
    TransferDevices::destroyInstance();
    {
        RawDatabase other(file());
        ASSERT_TRUE(other.exec(QStringLiteral("BEGIN EXCLUSIVE")));
        // The object is returned even though the file is locked. isInUse() tells this apart from a
        // damaged file, and the same object can be opened later with retryOpen().
        TransferDevices *devices = open();
        EXPECT_FALSE(devices->isOpen());
        EXPECT_TRUE(devices->isInUse());
        EXPECT_EQ(devices->getDevice(id), nullptr);
        EXPECT_FALSE(devices->retryOpen());
        other.exec(QStringLiteral("ROLLBACK"));
        ASSERT_TRUE(devices->retryOpen());
        EXPECT_FALSE(devices->isInUse());
    }
    auto device = TransferDevices::getInstance("Ferrio")->getDevice(id);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->profile(), 2);
    {
        // The second half takes the lock while the database is already open, so now it is a write
        // that fails and not the opening.
        RawDatabase other(file());
        ASSERT_TRUE(other.exec(QStringLiteral("BEGIN EXCLUSIVE")));
        EXPECT_FALSE(device->setProfile(3));
        EXPECT_TRUE(TransferDevices::getInstance("Ferrio")->isInUse());
        EXPECT_EQ(device->profile(), 2);
        other.exec(QStringLiteral("ROLLBACK"));
    }
    EXPECT_TRUE(device->setProfile(3));
    // A write that succeeds clears the mark, with no retryOpen() needed.
    EXPECT_FALSE(TransferDevices::getInstance("Ferrio")->isInUse());
    ASSERT_TRUE(device->reload());
    EXPECT_EQ(device->profile(), 3);
}

// A database on a read-only file system is read; saving fails and is said to fail.
TEST_F(DevicesTest, DatabaseOnAReadOnlyFileSystemIsRead)
{
    makeFolder();
    // A file system of our own: as root, file modes alone would not stop a write.
    if (QProcess::execute(QStringLiteral("mount"), {"-t", "tmpfs", "-o", "size=4m", "tmpfs", folder()}) != 0)
        GTEST_SKIP() << "no permission to mount a file system here";
    struct Unmount {
        QString path;
        // Runs on every way out of the test, a failed ASSERT included, and before the sandbox is
        // removed. A mount left behind would keep that folder from being deleted.
        ~Unmount()
        {
            TransferDevices::destroyInstance();  // an open file keeps the file system busy
            QProcess::execute(QStringLiteral("umount"), {path});
        }
    } unmount{folder()};
    uint32_t id = 0;
    {
        auto device = open()->createDevice(2, "TV");
        ASSERT_NE(device, nullptr);
        ASSERT_TRUE(device->setProfile(2));
        id = device->id();
    }
    // Linux refuses to make a file system read-only while a file on it is open for writing, so the
    // database has to be closed before the remount.
    TransferDevices::destroyInstance();
    ASSERT_EQ(QProcess::execute(QStringLiteral("mount"), {"-o", "remount,ro", folder()}), 0);

    TransferDevices *devices = open();
    EXPECT_TRUE(devices->isOpen());
    auto device = devices->getDevice(id);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->profile(), 2);
    EXPECT_FALSE(device->setProfile(3));
    // As with a lock, the field keeps the value that is really stored, so the record never shows a
    // profile that was not saved.
    EXPECT_EQ(device->profile(), 2);
    EXPECT_EQ(devices->createDevice(1, "Other"), nullptr);
    EXPECT_EQ(devices->deviceCount(), 1);
}
