// The burner's operations on a real drive, one step a call, for burner-check.sh:
//   list                      every writer drive with its disc and how many drives are held
//   burn INDEX ERASE FILE...  burns the files to drive INDEX (ERASE 1 lets it erase a disc that holds data)
//   erase INDEX | eject INDEX | load INDEX
// Prints what it did, and after a failed burn or erase the sense data of the drive's last failed
// command; exits 0 on success.

#include "burning/StorageText.h"
#include "burning/TavoMediaBurner.h"

#include <QString>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

uint32_t held()
{
    uint32_t count = 0;
    AS_GetHeldDriveCount(&count);
    return count;
}

bool select(TavoMediaBurner &burner, const char *index, Drive &drive)
{
    std::vector<Drive> drives;
    burner.EnumerateDrives(3, drives);
    const size_t i = std::strtoul(index, nullptr, 10);
    if (i >= drives.size()) {
        std::printf("no drive %zu\n", i);
        return false;
    }
    drive = drives[i];
    return burner.SetDrive(drive) == 0;
}

// "sense DeviceSenseError (05/24/00)" with the codes the drive gave, or without them when it gave none.
void printSense(const Drive &drive)
{
    uint32_t count = 0;
    if (AS_GetStorageDeviceCount(AS_ClassAll, &count) != AS_Ok)
        return;
    for (uint32_t index = 1; index <= count; ++index) {
        AS_StorageDevice device{};
        if (AS_OpenStorageDevice(index, &device, nullptr) != AS_Ok)
            continue;
        char16_t path[256] = {};
        uint32_t size = 0;
        const bool same = AS_StorageDevice_GetDeviceProperty(&device, AS_DeviceDrivePath, sizeof path, path, &size, 0,
                                                             nullptr, 0) == AS_Ok &&
                          std::u16string(path) == drive.path();
        if (same)
            std::printf("sense %s\n", ASErrorText(AS_DeviceSenseError, &device).c_str());
        AS_StorageDevice_Close(&device);
        if (same)
            return;
    }
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 2)
        return 2;
    const std::string command = argv[1];
    TavoMediaBurner burner;
    if (command == "list") {
        std::vector<Drive> drives;
        burner.EnumerateDrives(3, drives);
        for (size_t i = 0; i < drives.size(); ++i) {
            burner.SetDrive(drives[i]);
            DiscInfo disc;
            const int state = burner.GetDiscInfo(disc);
            std::printf("%zu %s \"%s\" disc %d used %u free %u writable %d erasable %d\n", i,
                        QString::fromStdU16String(drives[i].path()).toUtf8().constData(),
                        QString::fromStdU16String(drives[i].description()).toUtf8().constData(), state,
                        disc.usedBlocks(), disc.freeBlocks(), disc.isWritable(), disc.isErasable());
        }
        std::printf("held %u\n", held());
        return drives.empty() ? 1 : 0;
    }
    Drive drive;
    if (argc < 3 || !select(burner, argv[2], drive))
        return 2;
    int result = 0;
    if (command == "burn" && argc >= 5) {
        burner.AllowErase(std::strcmp(argv[3], "1") == 0);
        for (int i = 4; i < argc; ++i)
            burner.AddFile(QString::fromLocal8Bit(argv[i]).toStdU16String());
        burner.WriteToDisc(u"check");
        result = burner.Run();
        std::printf("burn %d (11 is success)\n", result);
        result = result == 11 ? 0 : result;
    } else if (command == "erase") {
        result = burner.Erase();
        std::printf("erase %d\n", result);
    } else if (command == "eject") {
        result = burner.OpenTray();
        std::printf("eject %d\n", result);
    } else if (command == "load") {
        result = burner.CloseTray();
        std::printf("load %d\n", result);
    } else {
        return 2;
    }
    if (result != 0 && (command == "burn" || command == "erase"))
        printSense(drive);
    std::printf("held %u\n", held());
    return result == 0 && held() == 0 ? 0 : 1;
}
