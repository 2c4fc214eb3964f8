#pragma once
// File paths as the wizard carries them: QString text that keeps a name's bytes (see
// FileNameBytes.h). Qt's own file classes would turn bytes that aren't UTF-8 into other bytes, so
// every path that reaches the system goes through encode.

#include <QByteArray>
#include <QString>

namespace FileNames {

QString decode(const QByteArray &bytes);
QString decode(const char *bytes);
QByteArray encode(const QString &path);
// For the screen: a byte that is not text shows as U+FFFD.
QString display(const QString &path);

// Through the system with the path's own bytes.
bool exists(const QString &path);
// -1 when the path names no file.
qint64 size(const QString &path);
bool remove(const QString &path);

}  // namespace FileNames
