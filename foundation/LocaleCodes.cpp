/*
 * Keeps one interface language and country for the whole program and joins them on request.
 * parseLocaleName fills both through the accessors' references; until it has run, both texts are
 * empty.
 */
#include "foundation/LocaleCodes.h"

QString &localeLanguage()
{
    static QString language;
    return language;
}

QString &localeCountry()
{
    static QString country;
    return country;
}

void parseLocaleName(const QString &name)
{
    QString language = name.left(2).toLower();
    if (language.size() != 2)
        language = QStringLiteral("en");
    localeLanguage() = language;

    // Up to four characters are taken so that a script code is not cut to two letters and mistaken
    // for a country: "zh_Hans" gives "hans", fails the length test and gets "cn" from the table.
    QString country = name.mid(3, 4).toLower();
    if (country.size() != 2) {
        static const struct {
            const char *language, *country;
        } defaults[] = {{"en", "us"}, {"fr", "fr"}, {"de", "de"}, {"es", "es"}, {"pt", "br"},
                        {"ja", "jp"}, {"zh", "cn"}, {"it", "it"}, {"ko", "kr"}, {"ru", "ru"}};
        for (const auto &entry : defaults) {
            if (language == QLatin1String(entry.language)) {
                country = QLatin1String(entry.country);
                break;
            }
        }
    }
    localeCountry() = country;
}

QString localeString(const QString &separator, const QStringList &standalone)
{
    if (standalone.contains(localeLanguage()))
        return localeLanguage();
    return localeLanguage() + separator + localeCountry();
}
