#include "foundation/FerrioFolders.h"

#include "foundation/TavoSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QStandardPaths>

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kComponent[] = "Ferrio";
constexpr char kLastBrowsedDir[] = "LastBrwosedDir";  // the stored name is spelled so
constexpr char kTempDir[] = "TempDir";

struct Folders {
    QMutex mutex;
    bool loaded = false;
    QString lastBrowsed;
    QString work;
};

Folders &folders()
{
    static Folders instance;
    return instance;
}

// The stored folder when it still exists, else the default, which is then stored.
QString loadFolder(const char *name, const QString &fallback)
{
    std::string stored;
    if (TavoSettings::getStringA(kComponent, name, stored) && !stored.empty()) {
        const QString path = QString::fromStdString(stored);
        if (QFileInfo(path).isDir())
            return path;
    }
    const QString chosen = fallback.isEmpty() ? QString() : QDir(fallback).absolutePath();
    if (!chosen.isEmpty())
        TavoSettings::setStringA(kComponent, name, chosen.toStdString());
    return chosen;
}

// A folder of our own: a real directory (no link), owned by us, closed to everyone else.
bool isPrivateFolder(const QByteArray &path)
{
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return false;
    return (st.st_mode & 0777) == 0700 || ::chmod(path.constData(), 0700) == 0;
}

void ensureLoaded(Folders &f)
{
    if (!f.loaded) {
        f.lastBrowsed = loadFolder(kLastBrowsedDir, QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
        f.work = loadFolder(kTempDir, FerrioFolders::defaultWorkDir());
        f.loaded = true;
    }
}

}  // namespace

void FerrioFolders::load()
{
    Folders &f = folders();
    QMutexLocker locker(&f.mutex);
    f.loaded = false;
    ensureLoaded(f);
}

QString FerrioFolders::lastBrowsedDir()
{
    Folders &f = folders();
    QMutexLocker locker(&f.mutex);
    ensureLoaded(f);
    return f.lastBrowsed;
}

bool FerrioFolders::setLastBrowsedDir(const QString &folder)
{
    const QString absolute = QDir(folder).absolutePath();
    if (folder.isEmpty() || !TavoSettings::setStringA(kComponent, kLastBrowsedDir, absolute.toStdString()))
        return false;
    Folders &f = folders();
    QMutexLocker locker(&f.mutex);
    ensureLoaded(f);
    f.lastBrowsed = absolute;
    return true;
}

QString FerrioFolders::workDir()
{
    Folders &f = folders();
    QMutexLocker locker(&f.mutex);
    ensureLoaded(f);
    return f.work;
}

QString FerrioFolders::defaultWorkDir()
{
    QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty())
        cache = QDir::homePath() + QStringLiteral("/.cache");
    const QString parent = cache + QStringLiteral("/Tavo/Ferrio");
    const QString work = parent + QStringLiteral("/Work");
    QDir().mkpath(parent);
    const QByteArray path = QFile::encodeName(work);
    ::mkdir(path.constData(), 0700);
    if (isPrivateFolder(path))
        return work;
    // Never a shared folder: a fresh private one instead.
    QByteArray temp = QFile::encodeName(QDir::tempPath() + QStringLiteral("/tavo-ferrio-XXXXXX"));
    return ::mkdtemp(temp.data()) ? QFile::decodeName(temp) : QString();
}

uint32_t FerrioSwitches::wizardTracing()
{
    uint32_t value = 0;
    if (!TavoSettings::getUInt32A(kComponent, "WizardTracing", value)) {
        value = 0;
        TavoSettings::setUInt32A(kComponent, "WizardTracing", 0);
    }
    return value;
}

bool FerrioSwitches::takeFirstStart()
{
    std::string sent;
    if (TavoSettings::getStringA(kComponent, "FirstPingSent", sent) && sent == "true")
        return false;
    TavoSettings::setStringA(kComponent, "FirstPingSent", "true");
    return true;
}
