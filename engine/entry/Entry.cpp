// The wizard's two exported entries.

#include "engine/CommandLineArguments.h"
#include "engine/FerrioController.h"
#include "engine/InterfaceTranslators.h"
#include "engine/QtPluginFolder.h"
#include "engine/RunningInstance.h"
#include "foundation/TavoSettings.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QResource>
#include <memory>

namespace {

// Qt's own plug-in folder is kept unless one of ours qualifies: without it Debian's Qt loses its
// platform and SQL plug-ins.
void choosePluginPath()
{
    const QString folder = qtPluginFolder(QCoreApplication::applicationDirPath());
    if (folder.isEmpty())
        return;
    QCoreApplication::removeLibraryPath(QLibraryInfo::path(QLibraryInfo::PluginsPath));
    QCoreApplication::addLibraryPath(folder);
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
    auto app = std::make_unique<QApplication>(argc, argv);
    QResource::registerResource(QCoreApplication::applicationDirPath() + QStringLiteral("/../Resources/DeviceFerrio.rcc"),
                                QStringLiteral("/"));
    choosePluginPath();

    const QStringList arguments = argumentList(argc, argv, 1);
    qDebug() << "applicationDirPath(): " << QCoreApplication::applicationDirPath();
    const QStringList iconPaths = QDir::searchPaths(QStringLiteral("icon"));
    for (int i = 0; i < iconPaths.size(); ++i)
        qDebug() << "Path[ " << i << " ]: " << iconPaths.at(i);

    InterfaceTranslators translators;
    translators.install(QCoreApplication::applicationDirPath() + QStringLiteral("/i18n"));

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
