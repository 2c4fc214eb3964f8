#include "foundation/HelpLinks.h"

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
    const QString base = QStringLiteral("http://") + linkServerHost();
    QString text = richText;
    return text.replace(QStringLiteral("href=\"/"), QStringLiteral("href=\"") + base + QLatin1Char('/'));
}
