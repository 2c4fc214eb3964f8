#pragma once

#include <QString>
#include <QUrl>

// Links to the maker's help and link-redirect pages. The host is a build setting:
// -DTAVO_LINK_HOST=\"host\" (default links.tavo.example).
QString linkServerHost();

// "http://" and the link host, followed by the path (which starts with "/").
QUrl linkServerUrl(const QString &path);

// Rich text whose anchors name server paths (href="/...") turned into links to the link server.
QString withLinkServer(const QString &richText);
