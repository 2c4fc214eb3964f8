/*
 * Builds web addresses on the link server's host, which is fixed at build time and read through
 * linkServerHost by the other functions. errorHelpUrl also puts the install's locale into the
 * path.
 */
#include "foundation/HelpLinks.h"

#include "foundation/TavoSettings.h"

#include <string>

#ifndef TAVO_LINK_HOST
#define TAVO_LINK_HOST "links.tavo.example"
#endif

QString linkServerHost()
{
    return QStringLiteral(TAVO_LINK_HOST);
}

QUrl linkServerUrl(const QString &path)
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(linkServerHost());
    url.setPath(path);
    return url;
}

QString withLinkServer(const QString &richText)
{
    // The match needs a slash right after the opening double quote, so anchors that already hold a
    // full address stay as they are.
    const QString base = QStringLiteral("http://") + linkServerHost();
    QString text = richText;
    return text.replace(QStringLiteral("href=\"/"), QStringLiteral("href=\"") + base + QLatin1Char('/'));
}

QString currentLocale()
{
    std::string stored;
    // A stored but empty locale takes the fallback too, since errorHelpUrl would otherwise end in
    // an empty path segment.
    if (!TavoSettings::getInstallStringA("Ferrio", "Locale", stored) || stored.empty())
        return QStringLiteral("en-us");
    return QString::fromUtf8(stored.data(), static_cast<qsizetype>(stored.size()));
}

QString errorHelpUrl(int32_t code)
{
    // "." too, so that a locale of "." or ".." cannot climb the path.
    const QByteArray locale = QUrl::toPercentEncoding(currentLocale(), QByteArray(), QByteArrayLiteral("."));
    // Joined, not arg()-filled: the encoded locale holds "%2E"-like sequences.
    return QStringLiteral("http://") + linkServerHost() + QStringLiteral("/tavo/windows/shaper/error/") +
           QString::fromLatin1(locale) + QLatin1Char('#') + QString::number(code);
}
