// The wizard's two exported entries.

#include "engine/CommandLineArguments.h"
#include "engine/FerrioController.h"
#include "engine/RunningInstance.h"
#include "foundation/LocaleCodes.h"
#include "foundation/TavoSettings.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QResource>
#include <QTranslator>
#include <cstdio>
#include <memory>

namespace {

bool isDir(const QString &path) { return !path.isEmpty() && QFileInfo(path).isDir(); }

// Qt's own plug-in folder is kept unless one of ours exists: without it Debian's Qt loses its
// platform and SQL plug-ins.
void choosePluginPath()
{
    const QString appDir = QCoreApplication::applicationDirPath();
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
    if (!isDir(candidate))
        candidate = QStringLiteral("/Library/Application Support/Tavo/QtPlugins");
    qDebug() << "Plugin path candidate: " << candidate;
    if (!isDir(candidate))
        return;
    QCoreApplication::removeLibraryPath(QLibraryInfo::path(QLibraryInfo::PluginsPath));
    QCoreApplication::addLibraryPath(candidate);
}

void installTranslators(std::vector<std::unique_ptr<QTranslator>> &translators)
{
    QString name = QLocale::system().name();
    std::string stored;
    if (TavoSettings::getInstallStringA("Ferrio", "Locale", stored) && !stored.empty())
        name = QString::fromStdString(stored);
    parseLocaleName(name);

    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/i18n");
    qDebug() << "i18 Dir: " << dir;
    if (!isDir(dir))
        return;
    const QString language = localeString(QStringLiteral("-"), QStringLiteral("en,fr,de,ja,es,it,ko,ru").split(','));
    for (const QString &prefix : {QStringLiteral("qt-"), QStringLiteral("lang-")}) {
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(prefix + language, dir, QStringLiteral("-"))) {
            QCoreApplication::installTranslator(translator.get());
            translators.push_back(std::move(translator));
        }
    }
}

QStringList argumentList(int argc, char **argv, int first)
{
    QStringList list;
    for (int i = first; i < argc; ++i) {
        if (argv && argv[i])
            list << QString::fromUtf8(argv[i]);
    }
    return list;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int tavomain(int argc, char **argv)
{
    RunningInstance::starting();
    auto app = std::make_unique<QApplication>(argc, argv);
    QResource::registerResource(QCoreApplication::applicationDirPath() + QStringLiteral("/../Resources/DeviceFerrio.rcc"),
                                QStringLiteral("/"));
    choosePluginPath();

    const QStringList arguments = argumentList(argc, argv, 1);
    qDebug() << "applicationDirPath(): " << QCoreApplication::applicationDirPath();
    const QStringList iconPaths = QDir::searchPaths(QStringLiteral("icon"));
    for (int i = 0; i < iconPaths.size(); ++i)
        qDebug() << "Path[ " << i << " ]: " << iconPaths.at(i);

    std::vector<std::unique_ptr<QTranslator>> translators;
    installTranslators(translators);

    QStringList files;
    uint32_t deviceId = 0;
    CommandLineArguments::Refusal refusal;
    if (!CommandLineArguments(arguments).parse(files, deviceId, &refusal)) {
        // Still exit 0, but a user at a terminal learns why no window came.
        std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()), qPrintable(refusal.text()));
        RunningInstance::clear();
        return 0;
    }

    {
        FerrioController controller;
        RunningInstance::set(&controller);
        controller.showWizard(files, deviceId);
        QApplication::exec();
        RunningInstance::clear();
    }
    translators.clear();
    app.reset();
    return 0;
}

// 1 when the files were handed to the running controller (or to the one being built), 0 when
// the arguments are not a transfer request, -1 when no controller runs or will run.
extern "C" __attribute__((visibility("default"))) int commandline(int argc, char **argv)
{
    QStringList files;
    uint32_t deviceId = 0;
    const QStringList arguments = argumentList(argc, argv, 1);
    if (!CommandLineArguments(arguments).parse(files, deviceId))
        return 0;
    return RunningInstance::forward(files, deviceId) ? 1 : -1;
}
