#pragma once

#include <QString>
#include <QTranslator>

#include <memory>
#include <vector>

// The interface language of the process: chosen at start-up from the "Locale" install setting or
// the system's locale, with Qt's own translations ("qt-") and the wizard's ("lang-") installed from
// a folder. The translators are removed again when the object goes.
class InterfaceTranslators {
public:
    // Sets the locale codes and installs the translators the folder holds for them; a missing
    // folder or file leaves the texts untranslated. Returns how many translators were installed.
    int install(const QString &folder);
    void clear() { translators_.clear(); }

private:
    std::vector<std::unique_ptr<QTranslator>> translators_;
};
