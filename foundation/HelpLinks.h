#pragma once

#include <QString>
#include <QUrl>

#include <cstdint>

// Links to the maker's help and link-redirect pages. The host is a build setting:
// -DTAVO_LINK_HOST=\"host\" (default links.tavo.example).
QString linkServerHost();

// "http://" and the link host, followed by the path (which starts with "/").
QUrl linkServerUrl(const QString &path);

// Rich text whose anchors name server paths (href="/...") turned into links to the link server.
QString withLinkServer(const QString &richText);

// The interface locale of the install ("Locale" of the install component "Ferrio"), else "en-us".
QString currentLocale();

// The help page of a result code: http://<link host>/tavo/windows/shaper/error/<locale>#<code>,
// the locale text percent-encoded so that it stays one path segment.
QString errorHelpUrl(int32_t code);
