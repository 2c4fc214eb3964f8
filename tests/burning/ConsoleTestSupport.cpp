/*
 * Searches the captured log, burns files to an image drive and runs the console program as a child
 * process. A burn stops at its first error and leaves the code in the disc's result; the
 * destructor then closes whatever had been opened. The console gets all its answers at once, and
 * its output is read after it has ended.
 */
#include "tests/burning/ConsoleTestSupport.h"

#include "tests/burning/BurnTestSupport.h"
#include "tests/support/TestSupport.h"

#include <QProcess>

namespace burntest {

bool CapturedLog::has(const std::string &line) const
{
    std::istringstream in(out_.str());
    for (std::string each; std::getline(in, each);)
        if (each == line)
            return true;
    return false;
}

int CapturedLog::count(const std::string &prefix) const
{
    std::istringstream in(out_.str());
    int n = 0;
    for (std::string each; std::getline(in, each);)
        if (each.rfind(prefix, 0) == 0)
            ++n;
    return n;
}

BurntDisc::~BurntDisc()
{
    // Zero marks what was never opened, so a burn that stopped early is closed as far as it got,
    // volume before device.
    if (volume)
        AS_Volume_Close(volume);
    if (device.words[0])
        AS_StorageDevice_Close(&device);
}

void burn(BurntDisc &disc, const QString &image, int32_t fileSystem,
          const std::vector<std::pair<QString, QString>> &entries)
{
    // The result stays AS_Fatal here, as no later step has set it.
    if (!openDriveByPath(image, disc.device))
        return;
    if ((disc.result = createVolume(disc.device, fileSystem, disc.volume)) != AS_Ok)
        return;
    for (const auto &[entry, source] : entries) {
        const std::u16string e = utf16(entry), s = utf16(source);
        const AS_String entryText = asText(e), sourceText = asText(s);
        if ((disc.result = AS_Volume_CreateEntryFromHD(disc.volume, &entryText, &sourceText, 3)) != AS_Ok)
            return;
    }
    const std::u16string client = u"AS_Storage";
    const AS_String name = asText(client);
    char16_t owner[128] = {};
    if ((disc.result = AS_StorageDevice_ExclusiveAccess(&disc.device, AS_AccessTake, &name, owner, 128)) != AS_Ok)
        return;
    disc.result = AS_Volume_Flush(disc.volume, nullptr, nullptr, nullptr, AS_BorderOpen, 0);
}

ConsoleRun runConsole(const QStringList &answers, int timeoutMs)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(testsupport::binDir() + "/tavo-storage-console", {});
    ConsoleRun result;
    if (!process.waitForStarted(10000))
        return result;
    process.write((answers.join('\n') + '\n').toUtf8());
    // The end of input keeps a program that asks for more answers from waiting for them.
    process.closeWriteChannel();
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    result.output = QString::fromUtf8(process.readAll());
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    return result;
}

}  // namespace burntest
