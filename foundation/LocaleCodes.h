#pragma once

#include <QString>
#include <QStringList>

// The interface language, split from a locale name such as en_US at start-up.
QString &localeLanguage();
QString &localeCountry();

void parseLocaleName(const QString &name);
// The language alone when it is in standalone, else language, separator and country.
QString localeString(const QString &separator, const QStringList &standalone);
