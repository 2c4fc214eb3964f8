// The wizard's two exported entries.

#include "engine/CommandLineArguments.h"
#include "engine/EngineLog.h"
#include "engine/FerrioController.h"
#include "engine/InterfaceTranslators.h"
#include "engine/QtPluginFolder.h"
#include "engine/RunningInstance.h"
#include "foundation/FileNames.h"
#include "foundation/TavoSettings.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QResource>
#include <cstdio>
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
            list << FileNames::decode(argv[i]);  // a path argument keeps its bytes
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
    qCDebug(lcEngine) << "applicationDirPath(): " << QCoreApplication::applicationDirPath();
    const QStringList iconPaths = QDir::searchPaths(QStringLiteral("icon"));
    for (int i = 0; i < iconPaths.size(); ++i)
        qCDebug(lcEngine) << "Path[ " << i << " ]: " << iconPaths.at(i);

    InterfaceTranslators translators;
    translators.install(QCoreApplication::applicationDirPath() + QStringLiteral("/i18n"));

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
