/*
 * Tries the candidate folders in turn, keeps the first that exists and then checks who may write
 * it. That check comes once, after the choice, so a refused folder gives an empty result and the
 * next candidate isn't tried.
 */
#include "engine/QtPluginFolder.h"

#include "engine/EngineLog.h"
#include "foundation/Module.h"
#include "foundation/TavoSettings.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

bool isDir(const QString &path) { return !path.isEmpty() && QFileInfo(path).isDir(); }

}  // namespace

QString qtPluginFolder(const QString &appDir)
{
    // Resolved as text: "/b/Ferrio.app/Contents/MacOS" gives "/b/plugins".
    QString candidate = QDir::cleanPath(appDir + QStringLiteral("/../../../plugins"));
    if (!isDir(candidate)) {
        // Only an absolute install folder: a relative one would depend on the current directory.
        std::string installDir;
        if (TavoSettings::getInstallStringA("Qt4.8", "InstallDir", installDir) && !installDir.empty()) {
            const QString folder = QDir::fromNativeSeparators(QString::fromStdString(installDir));
            if (QDir::isAbsolutePath(folder))
                candidate = folder + QStringLiteral("/plugins");
        }
    }
    // Also reached when the install folder has no "plugins" in it.
    if (!isDir(candidate))
        candidate = QStringLiteral("/Library/Application Support/Tavo/QtPlugins");
    qCDebug(lcEngine) << "Plugin path candidate: " << candidate;
    if (!isDir(candidate))
        return QString();
    // Plug-ins are code: a folder others could fill is never used.
    const std::string trusted = tvtl::trustedFolder(QFile::encodeName(candidate).toStdString());
    if (trusted.empty()) {
        qCDebug(lcEngine) << "Plugin path candidate not used, others may write it: " << candidate;
        return QString();
    }
    // The path the check returned, not the candidate it was given.
    return QFile::decodeName(QByteArray::fromStdString(trusted));
}
