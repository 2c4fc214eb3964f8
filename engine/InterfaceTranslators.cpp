/*
 * Picks the interface language and loads its translation files into the running application. The
 * locale codes are set first, even when the folder then turns out to be missing, and the language
 * part of the file names follows from them.
 */
#include "engine/InterfaceTranslators.h"

#include "engine/EngineLog.h"
#include "foundation/LocaleCodes.h"
#include "foundation/TavoSettings.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QLocale>

int InterfaceTranslators::install(const QString &folder)
{
    QString name = QLocale::system().name();
    std::string stored;
    if (TavoSettings::getInstallStringA("Ferrio", "Locale", stored) && !stored.empty())
        name = QString::fromStdString(stored);
    parseLocaleName(name);

    qCDebug(lcEngine) << "i18 Dir: " << folder;
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return 0;
    const QString language = localeString(QStringLiteral("-"), QStringLiteral("en,fr,de,ja,es,it,ko,ru").split(','));
    int installed = 0;
    for (const QString &prefix : {QStringLiteral("qt-"), QStringLiteral("lang-")}) {
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(prefix + language, folder, QStringLiteral("-"))) {
            // Qt keeps only the pointer, so translators_ must own the object. The last one
            // installed is searched first, so "lang-" texts win over "qt-" ones.
            QCoreApplication::installTranslator(translator.get());
            translators_.push_back(std::move(translator));
            ++installed;
        }
    }
    return installed;
}
