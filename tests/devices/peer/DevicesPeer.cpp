// Second process for the device database tests.
//   devices_peer create N  waits for a line on its input, creates N devices, prints their ids
//   devices_peer loop      creates devices until killed, printing each id
//   devices_peer hold      starts a write transaction, inserts a row, says "holding", sleeps

#include "devices/TransferDevices.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>
#include <cstdio>
#include <iostream>
#include <string>

using TransferDevicesLibrary::TransferDevices;

namespace {

// Blocks on standard input before it opens the database, so a parent can start several peers and
// then release them together.
int create(int count)
{
    std::string go;
    std::getline(std::cin, go);
    TransferDevices *devices = TransferDevices::getInstance("Ferrio");
    // A database that didn't open counts as a failure by itself, so the exit code is 1 even when
    // count is 0.
    int failures = devices->isOpen() ? 0 : 1;
    for (int i = 0; i < count; ++i) {
        auto device = devices->createDevice(1, QByteArray("peer ") + QByteArray::number(i));
        if (device)
            std::printf("%u\n", device->id());
        else
            ++failures;
    }
    // Standard output to a pipe is block-buffered, so the ids are pushed out here, before the
    // clean-up.
    std::fflush(stdout);
    TransferDevices::destroyInstance();
    return failures == 0 ? 0 : 1;
}

int loop()
{
    TransferDevices *devices = TransferDevices::getInstance("Ferrio");
    for (;;) {
        auto device = devices->createDevice(2, "looping");
        if (!device)
            return 1;
        // The id is printed only after this call has returned, and flushed at once: a kill would
        // otherwise lose ids still sitting in the buffer.
        device->setLastUsedDriveName("/media/stick");
        std::printf("%u\n", device->id());
        std::fflush(stdout);
    }
}

int hold()
{
    const QString folder = TransferDevices::appDataFolder();
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("hold"));
    database.setDatabaseName(folder + QStringLiteral("/Devices"));
    if (!database.open())
        return 1;
    QSqlQuery query(database);
    // BEGIN IMMEDIATE takes SQLite's write lock at the start instead of at the first write. The
    // insert and the update of every row then stay uncommitted, so ending the process leaves them
    // to be rolled back.
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE")) ||
        !query.exec(
            QStringLiteral("INSERT INTO device (device_id, name, type, profile) VALUES (99999, 'half', 1, 1)")) ||
        !query.exec(QStringLiteral("UPDATE device SET name = 'overwritten'")))
        return 1;
    std::printf("holding\n");
    std::fflush(stdout);
    // Neither commits nor returns, so the lock lasts until the process is killed.
    for (;;)
        QThread::sleep(1);
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 3 && args[1] == QLatin1String("create"))
        return create(args[2].toInt());
    if (args.size() >= 2 && args[1] == QLatin1String("loop"))
        return loop();
    if (args.size() >= 2 && args[1] == QLatin1String("hold"))
        return hold();
    // 2 means wrong usage, which keeps it apart from the 1 of a failed run.
    return 2;
}
