#pragma once
// File paths as the wizard carries them: QString text that keeps a name's bytes (see
// platform/FileNameBytes.h). Qt's own file classes would turn bytes that aren't UTF-8 into other
// bytes, so every path that reaches the system goes through encode.

#include <QByteArray>
#include <QString>

namespace FileNames {

QString decode(const QByteArray &bytes);
QString decode(const char *bytes);
QByteArray encode(const QString &path);
// For the screen: a byte that is not text shows as U+FFFD.
QString display(const QString &path);

// The local file that a plain absolute path or a "file" URL without a host (or with "localhost")
// names; a URL's escapes give the name's bytes, which need not be UTF-8. Empty for anything else.
QString localFile(const QString &pathOrUrl);

// Through the system with the path's own bytes.
bool exists(const QString &path);
// -1 when the path names no file.
qint64 size(const QString &path);
bool remove(const QString &path);

}  // namespace FileNames
