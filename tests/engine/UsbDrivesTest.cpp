/*
 * Describes a Linux system in a scratch folder and checks which of its volumes are offered as
 * destinations, with which name, file system, size and rate. A test adds disks, mounts and udev
 * properties, then hands the roots to DestinationDrives, which reads them in place of the real
 * system. The three descriptions are joined by the device number, such as 8:17, so it must be the
 * same in each. Mount points are real folders, so sizes are those of the volume that holds the
 * sandbox unless a test supplies its own. The remaining tests cover the mount table's parser, the
 * burner's rates and the plain folder as a destination.
 */
#include "engine/UsbDrives.h"
#include "engine/DestinationDrives.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// A system described in a scratch folder: a sysfs tree, a mount table and udev's database, with
// mount points that are real folders.
class DescribedSystem {
public:
    // Describes a disk or a partition alike. The defaults mean writable and not empty, so a case
    // spells out only what it changes; sysfs counts the size in sectors of 512 bytes, which makes
    // 2048 sectors 1 MiB.
    struct Part {
        QString name;
        QString majorMinor;
        QString ro = QStringLiteral("0");
        QString size = QStringLiteral("2048");
    };

    DescribedSystem()
    {
        roots_.sysfs = sandbox_.file(QStringLiteral("sys"));
        roots_.mountInfo = sandbox_.file(QStringLiteral("mountinfo"));
        roots_.udevData = sandbox_.file(QStringLiteral("udev"));
        QDir().mkpath(roots_.sysfs + QStringLiteral("/block"));
        QDir().mkpath(roots_.udevData);
        // Creates an empty table, so a system without mounts differs from one whose table can't be
        // read.
        QFile(roots_.mountInfo).open(QIODevice::WriteOnly);
    }

    // A disk below a USB host controller (usb) or an ATA port; its node under /sys/block is a link
    // into the device tree, as the kernel makes it.
    void addDisk(const QString &name, bool usb, const Part &disk, const QList<Part> &partitions = {})
    {
        // The disk's place in the device tree, below usb2 or below ata1, sets the two kinds apart,
        // along with the removable flag written further down.
        const QString bus = usb ? QStringLiteral("pci0000:00/0000:00:14.0/usb2/2-1/2-1:1.0/host6/target6:0:0/6:0:0:0")
                                : QStringLiteral("pci0000:00/0000:00:17.0/ata1/host0/target0:0:0/0:0:0:0");
        const QString node = roots_.sysfs + QStringLiteral("/devices/") + bus + QStringLiteral("/block/") + name;
        QDir().mkpath(node);
        write(node + QStringLiteral("/dev"), disk.majorMinor);
        write(node + QStringLiteral("/ro"), disk.ro);
        write(node + QStringLiteral("/size"), disk.size);
        write(node + QStringLiteral("/removable"), usb ? QStringLiteral("1") : QStringLiteral("0"));
        for (const Part &p : partitions) {
            const QString partNode = node + QLatin1Char('/') + p.name;
            QDir().mkpath(partNode);
            write(partNode + QStringLiteral("/dev"), p.majorMinor);
            write(partNode + QStringLiteral("/ro"), p.ro);
            write(partNode + QStringLiteral("/size"), p.size);
            // Marks a real partition, as sysfs does. The queue folder made below has neither this
            // file nor a device number, and must not be taken for one.
            write(partNode + QStringLiteral("/partition"), QStringLiteral("1"));
        }
        QDir().mkpath(node + QStringLiteral("/queue"));  // a folder that is not a partition
        // The target is relative to the folder that holds the link, so "../devices" leads from
        // block to its sibling inside the sandbox and not to the real /sys.
        QFile::link(QStringLiteral("../devices/") + bus + QStringLiteral("/block/") + name,
                    roots_.sysfs + QStringLiteral("/block/") + name);
    }

    // Mounts a real folder of the sandbox; returns its path.
    QString addMount(const QString &majorMinor, const QString &folder, const QString &type,
                     const QString &options = QStringLiteral("rw,nosuid,nodev"),
                     const QString &root = QStringLiteral("/"))
    {
        const QString point = sandbox_.file(QStringLiteral("media/") + folder);
        QDir().mkpath(point);
        QString escaped = point;
        // The kernel writes a space in a path as \040, because spaces separate the fields. The
        // caller gets the plain path back, which is what the drive list has to report.
        escaped.replace(QLatin1Char(' '), QStringLiteral("\\040"));
        QFile file(roots_.mountInfo);
        // Appends, so several mounts can be added and keep the order of the calls.
        file.open(QIODevice::Append);
        // The fields are mount id, parent, device number, root, mount point, options and one
        // optional field; after the dash come type, source and the super block's options. Those
        // last ones are fixed at rw, so a case makes a mount read-only through the options before
        // the dash. The five texts are filled in at once, so a percent sign in a path isn't taken
        // for a placeholder.
        file.write(QStringLiteral("%1 29 %2 %3 %4 %5 shared:300 - %6 /dev/x rw,fmask=0022\n")
                       .arg(++mountId_)
                       .arg(majorMinor, root, escaped, options, type)
                       .toUtf8());
        return point;
    }

    void addUdev(const QString &majorMinor, const QStringList &properties)
    {
        // udev's database keeps properties in lines that begin with E:. The other two lines are
        // there to be skipped.
        QString text = QStringLiteral("S:disk/by-id/usb-stick\nI:123\n");
        for (const QString &p : properties)
            text += QStringLiteral("E:") + p + QLatin1Char('\n');
        // The file is named after the device number, with b for a block device: b8:17.
        write(roots_.udevData + QStringLiteral("/b") + majorMinor, text);
    }

    const UsbSystemRoots &roots() const { return roots_; }

private:
    static void write(const QString &path, const QString &text)
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        // Ends each value with a newline, as sysfs does, so the reader has to strip it before
        // comparing or converting.
        file.write(text.toUtf8() + '\n');
    }

    // Removes the folder when it is destroyed, so this object must outlive every use of its roots.
    testsupport::Sandbox sandbox_;
    UsbSystemRoots roots_;
    int mountId_ = 100;
};

// One described system and what is expected of it. The fields up to udev build the system; the
// last three are the expected result.
struct DriveCase {
    const char *name;
    bool usb;
    DescribedSystem::Part disk;
    QList<DescribedSystem::Part> partitions;
    QString mountedDevice;  // empty: nothing mounted
    QString type;
    QString options;
    QString root;
    QStringList udev;
    bool listed;
    int fileSystems;
    QString displayName;  // expected when listed; "*" for the mount folder's name
};

// Keeps failures readable: GoogleTest prints the case's name instead of the bytes of the struct.
void PrintTo(const DriveCase &c, std::ostream *os) { *os << c.name; }

class UsbDriveDiscovery : public ::testing::TestWithParam<DriveCase> {};

const QString kRw = QStringLiteral("rw,nosuid,nodev");
const QString kRoot = QStringLiteral("/");
const DescribedSystem::Part kStick{QStringLiteral("sdb"), QStringLiteral("8:16")};
const QList<DescribedSystem::Part> kOnePartition{{QStringLiteral("sdb1"), QStringLiteral("8:17")}};

}  // namespace

TEST_P(UsbDriveDiscovery, ListsOnlyWritableUsbVolumesWithAKnownFileSystem)
{
    const DriveCase &c = GetParam();
    DescribedSystem system;
    system.addDisk(QStringLiteral("sdb"), c.usb, c.disk, c.partitions);
    QString point;
    if (!c.mountedDevice.isEmpty())
        point = system.addMount(c.mountedDevice, QStringLiteral("STICK one"), c.type, c.options, c.root);
    // The properties are filed under the mounted device, so a case with udev data needs a mount as
    // well.
    if (!c.udev.isEmpty())
        system.addUdev(c.mountedDevice, c.udev);

    // Built only after the system is complete, so what it finds doesn't depend on when it reads
    // the files.
    DestinationDrives destinations(system.roots());
    QList<USBDriveData> drives;
    EXPECT_EQ(destinations.usbDrives(drives, QString(), 0), c.listed);
    // Stops the test on a wrong count, since first() may not be called on an empty list.
    ASSERT_EQ(drives.size(), c.listed ? 1 : 0);
    if (!c.listed)
        return;
    const USBDriveData &d = drives.first();
    const VolumeSize size = readVolumeSize(point);
    EXPECT_EQ(d.path, point);
    EXPECT_EQ(d.state, USBDriveData::Usable);
    EXPECT_EQ(d.fileSystems, c.fileSystems);
    EXPECT_EQ(d.dataRate, DestinationDrives::kUsbDataRate);
    // The total is fixed and can be compared exactly. The free space may change between the two
    // readings, as other programs write to the same volume, so it is only kept within bounds.
    EXPECT_EQ(d.totalBytes, size.totalBytes);
    EXPECT_GT(d.freeBytes, 0u);
    EXPECT_LE(d.freeBytes, d.totalBytes);
    // Without a label from udev the last part of the mount point serves as the name; its space
    // also shows that the \040 was turned back.
    EXPECT_EQ(d.displayName, c.displayName == QLatin1String("*") ? QStringLiteral("STICK one") : c.displayName);
}

// The listed cases show where the file system comes from: vfat counts as FAT32 unless udev says
// FAT16, and fuseblk is known as NTFS only through udev. The encoded label wins over the plain
// one, so the name is "MY STICK" and not "MY_STICK". The others each fail one condition: a disk of
// size 0, a write-protected disk although its partition reads 0, a read-only partition or mount,
// an internal disk, a file system not accepted, or a mount that shows only the folder /videos of
// the volume.
INSTANTIATE_TEST_SUITE_P(
    Table, UsbDriveDiscovery,
    ::testing::Values(
        DriveCase{"Fat32Partition",
                  true,
                  kStick,
                  kOnePartition,
                  "8:17",
                  "vfat",
                  kRw,
                  kRoot,
                  {"ID_FS_TYPE=vfat", "ID_FS_VERSION=FAT32", "ID_FS_LABEL=KINGSTON", "ID_FS_LABEL_ENC=KINGSTON"},
                  true,
                  USBDriveData::FAT32,
                  "KINGSTON"},
        DriveCase{"Fat16WithEncodedLabel",
                  true,
                  kStick,
                  kOnePartition,
                  "8:17",
                  "vfat",
                  kRw,
                  kRoot,
                  {"ID_FS_VERSION=FAT16", "ID_FS_LABEL=MY_STICK", "ID_FS_LABEL_ENC=MY\\x20STICK"},
                  true,
                  USBDriveData::FAT,
                  "MY STICK"},
        DriveCase{"FatWithoutUdev",
                  true,
                  kStick,
                  kOnePartition,
                  "8:17",
                  "vfat",
                  kRw,
                  kRoot,
                  {},
                  true,
                  USBDriveData::FAT32,
                  "*"},
        DriveCase{"WholeDiskWithoutPartitionTable",
                  true,
                  kStick,
                  {},
                  "8:16",
                  "vfat",
                  kRw,
                  kRoot,
                  {},
                  true,
                  USBDriveData::FAT32,
                  "*"},
        DriveCase{"Ntfs3", true, kStick, kOnePartition, "8:17", "ntfs3", kRw, kRoot, {}, true, USBDriveData::NTFS, "*"},
        DriveCase{"NtfsThroughFuse",
                  true,
                  kStick,
                  kOnePartition,
                  "8:17",
                  "fuseblk",
                  kRw,
                  kRoot,
                  {"ID_FS_TYPE=ntfs"},
                  true,
                  USBDriveData::NTFS,
                  "*"},
        DriveCase{"Udf", true, kStick, kOnePartition, "8:17", "udf", kRw, kRoot, {}, true, USBDriveData::CDFS, "*"},
        DriveCase{"Unformatted", true, kStick, kOnePartition, "", "", kRw, kRoot, {}, false, 0, ""},
        DriveCase{
            "ExFatIsNotForTheDevices", true, kStick, kOnePartition, "8:17", "exfat", kRw, kRoot, {}, false, 0, ""},
        DriveCase{
            "CardReaderWithoutCard", true, {"sdb", "8:16", "0", "0"}, {}, "8:16", "vfat", kRw, kRoot, {}, false, 0, ""},
        DriveCase{"WriteProtectSwitch",
                  true,
                  {"sdb", "8:16", "1", "2048"},
                  kOnePartition,
                  "8:17",
                  "vfat",
                  kRw,
                  kRoot,
                  {},
                  false,
                  0,
                  ""},
        DriveCase{"ReadOnlyPartition",
                  true,
                  kStick,
                  {{"sdb1", "8:17", "1", "2048"}},
                  "8:17",
                  "vfat",
                  kRw,
                  kRoot,
                  {},
                  false,
                  0,
                  ""},
        DriveCase{"MountedReadOnly", true, kStick, kOnePartition, "8:17", "vfat", "ro,nosuid", kRoot, {}, false, 0, ""},
        DriveCase{"InternalDisk", false, kStick, kOnePartition, "8:17", "vfat", kRw, kRoot, {}, false, 0, ""},
        DriveCase{
            "OnlyABindMountOfAFolder", true, kStick, kOnePartition, "8:17", "vfat", kRw, "/videos", {}, false, 0, ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(UsbDriveListing, SortsByMountPointAndGivesTheLastDriveItsMeasuredRate)
{
    DescribedSystem system;
    system.addDisk(QStringLiteral("sdc"), true, {QStringLiteral("sdc"), QStringLiteral("8:32")},
                   {{QStringLiteral("sdc1"), QStringLiteral("8:33")}});
    system.addDisk(QStringLiteral("sdb"), true, kStick, kOnePartition);
    // The names go against the devices: zed is on sdb and stands first in the mount table. Only a
    // sort by mount point puts alpha first.
    const QString zed = system.addMount(QStringLiteral("8:17"), QStringLiteral("zed"), QStringLiteral("vfat"));
    const QString alpha = system.addMount(QStringLiteral("8:33"), QStringLiteral("alpha"), QStringLiteral("vfat"));

    DestinationDrives destinations(system.roots());
    QList<USBDriveData> drives;
    // The measured rate goes to the drive whose path equals the one given; alpha keeps the
    // default.
    ASSERT_TRUE(destinations.usbDrives(drives, zed, 5000000));
    ASSERT_EQ(drives.size(), 2);
    EXPECT_EQ(drives[0].path, alpha);
    EXPECT_EQ(drives[0].dataRate, DestinationDrives::kUsbDataRate);
    EXPECT_EQ(drives[1].path, zed);
    EXPECT_EQ(drives[1].dataRate, 5000000);

    // No measured rate: the default.
    ASSERT_TRUE(destinations.usbDrives(drives, zed, 0));
    EXPECT_EQ(drives[1].dataRate, DestinationDrives::kUsbDataRate);
}

TEST(UsbDriveListing, LeavesOutAVolumeWithoutAKnownSize)
{
    DescribedSystem system;
    system.addDisk(QStringLiteral("sdb"), true, kStick, kOnePartition);
    system.addMount(QStringLiteral("8:17"), QStringLiteral("stick"), QStringLiteral("vfat"));
    // Two ways to know no size: the reading failed, or it succeeded with a total of 0. Both must
    // leave the volume out.
    for (const VolumeSize size : {VolumeSize{false, 0, 0}, VolumeSize{true, 0, 0}}) {
        DestinationDrives destinations(system.roots(), [size](const QString &) { return size; });
        // Starts with an entry in the list, so the empty result shows that old contents are
        // cleared even when no drive is found.
        QList<USBDriveData> drives{USBDriveData()};
        EXPECT_FALSE(destinations.usbDrives(drives, QString(), 0));
        EXPECT_TRUE(drives.isEmpty());
    }
}

// An unreadable table is a normal result, false and an empty list, and not an error the caller
// must handle.
TEST(UsbDriveListing, NoMountTableMeansNoDrives)
{
    UsbSystemRoots roots;
    roots.mountInfo = QStringLiteral("/nonexistent/mountinfo");
    QList<USBDriveData> drives;
    EXPECT_FALSE(DestinationDrives(roots).usbDrives(drives, QString(), 0));
}

TEST(MountTable, ReadsFieldsPastTheOptionalOnesAndUnescapesNames)
{
    // The lines carry one, two and no optional fields before the dash, so the type can't be found
    // by counting from the left. The third line has no dash and is dropped; the last has no super
    // block options and still counts.
    const QByteArray text = "36 35 98:0 /mnt1 /mnt/parent rw,noatime master:1 - ext3 /dev/root rw,errors=continue\n"
                            "37 35 8:17 / /media/u/MY\\040STICK rw shared:2 master:3 - vfat /dev/sdb1 ro,fmask=22\n"
                            "garbage line\n"
                            "38 35 8:18 / /media/u/plain rw - ntfs3 /dev/sdb2\n";
    const QList<MountEntry> entries = parseMountInfo(text);
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0].majorMinor, "98:0");
    EXPECT_EQ(entries[0].root, "/mnt1");
    EXPECT_EQ(entries[0].fileSystem, "ext3");
    // The second entry differs from this one in its super block, which is ro although the mount
    // options say rw; either place can make a mount read-only.
    EXPECT_FALSE(entries[0].readOnly);
    EXPECT_EQ(entries[1].mountPoint, "/media/u/MY STICK");
    EXPECT_EQ(entries[1].fileSystem, "vfat");
    EXPECT_EQ(entries[1].source, "/dev/sdb1");
    EXPECT_TRUE(entries[1].readOnly);  // read-only super block
    EXPECT_EQ(entries[2].fileSystem, "ntfs3");
    EXPECT_FALSE(entries[2].readOnly);
}

// The size of the disc picks the rate of a single speed, which the drive's speed multiplies. The
// border belongs to the lower rate: 744488960 bytes at speed 24 give 24 * 153600 = 3686400, and
// one byte more gives 24 * 1385000 = 33240000. A speed of 0 counts as 4, and with false as the
// first argument the speed of 8 has no effect.
TEST(BurnerRates, FollowTheDiscAndTheDriveSpeed)
{
    EXPECT_EQ(DestinationDrives::burnerDataRate(true, 4300000000ull, 8), 8 * 1385000);
    EXPECT_EQ(DestinationDrives::burnerDataRate(true, 700000000ull, 24), 24 * 153600);
    EXPECT_EQ(DestinationDrives::burnerDataRate(true, 744488960ull, 24), 24 * 153600);
    EXPECT_EQ(DestinationDrives::burnerDataRate(true, 744488961ull, 24), 24 * 1385000);
    EXPECT_EQ(DestinationDrives::burnerDataRate(true, 4300000000ull, 0), 4 * 1385000);
    EXPECT_EQ(DestinationDrives::burnerDataRate(false, 0, 8), 153600);
}

TEST(FolderDestination, NamesTheFolderAndReadsItsVolume)
{
    testsupport::Sandbox sandbox;
    DestinationDrives destinations;
    const USBDriveData folder = destinations.folderDestination(sandbox.path());
    // An empty path is what marks a plain folder; the folder itself stands in the display name,
    // the form the copy worker takes it in.
    EXPECT_TRUE(folder.path.isEmpty());
    EXPECT_EQ(folder.displayName, sandbox.path());
    EXPECT_EQ(folder.state, USBDriveData::Usable);
    EXPECT_GT(folder.totalBytes, 0u);
    // A folder has no known speed, so the rate is 0 and not the default of a USB drive.
    EXPECT_EQ(folder.dataRate, 0);

    // A folder that doesn't exist still gives a destination, and its state is what tells the
    // caller not to use it.
    const USBDriveData gone = destinations.folderDestination(sandbox.file(QStringLiteral("gone")));
    EXPECT_EQ(gone.state, USBDriveData::NotReady);
}
