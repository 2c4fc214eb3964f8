// The wizard's two exported entries.

#include "engine/CommandLineArguments.h"
#include "engine/FerrioController.h"
#include "engine/RunningInstance.h"
#include "foundation/FileNames.h"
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
            list << FileNames::decode(argv[i]);  // a path argument keeps its bytes
    }
    return list;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int tavomain(int argc, char **argv)
{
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
    if (!CommandLineArguments(arguments).parse(files, deviceId))
        return 0;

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

extern "C" __attribute__((visibility("default"))) void commandline(int argc, char **argv)
{
    QStringList files;
    uint32_t deviceId = 0;
    const QStringList arguments = argumentList(argc, argv, 1);
    if (CommandLineArguments(arguments).parse(files, deviceId))
        RunningInstance::forward(files, deviceId);
}
