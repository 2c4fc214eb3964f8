/*
 * Builds a small fake sysfs tree and a one-line mount table inside the sandbox, then returns a
 * DestinationDrives whose roots point at them, so no real device is needed. The files stay in the
 * sandbox folder, so the sandbox has to outlive the use of the result.
 */
#pragma once
// A USB stick on a folder, as sysfs and the mount table would describe it, for the controller's
// destination listing.

#include "engine/DestinationDrives.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>

namespace sticktest {

inline DestinationDrives describedStick(const testsupport::Sandbox &sandbox, const QString &mountPoint)
{
    const QString sys = sandbox.file(QStringLiteral("sys"));
    const QString node =
        sys + QStringLiteral("/devices/pci0000:00/usb2/2-1/2-1:1.0/host4/target4:0:0/4:0:0:0/block/sdc");
    QDir().mkpath(node);
    QDir().mkpath(sys + QStringLiteral("/block"));
    const auto write = [](const QString &path, const QByteArray &text) {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(text);
    };
    write(node + QStringLiteral("/dev"), "8:32\n");
    // sysfs counts size in 512-byte sectors, so 15728640 gives 8053063680 bytes, or 7.5 GiB.
    write(node + QStringLiteral("/size"), "15728640\n");
    write(node + QStringLiteral("/ro"), "0\n");
    QFile::link(node, sys + QStringLiteral("/block/sdc"));
    // The 8:32 here must equal the text in the dev file, as it ties the mount to the disk.
    write(sandbox.file(QStringLiteral("mountinfo")),
          "31 1 8:32 / " + mountPoint.toUtf8() + " rw,nosuid,nodev,relatime - vfat /dev/sdc rw\n");
    UsbSystemRoots roots;
    roots.sysfs = sys;
    roots.mountInfo = sandbox.file(QStringLiteral("mountinfo"));
    roots.udevData = sandbox.file(QStringLiteral("udev"));
    return DestinationDrives(roots);
}

}  // namespace sticktest
