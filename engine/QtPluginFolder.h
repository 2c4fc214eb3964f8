#pragma once
// The folder that takes the place of Qt's own plug-in folder at start-up.

#include <QString>

// The development folder three levels above the application's folder, else "plugins" in the
// "InstallDir" of "Qt4.8", else the shared Tavo plug-in folder: the first that exists, as a
// canonical path, and only when it and every folder above it are owned by root or the user and
// nobody else can write them. Empty when none qualifies: Qt's own folder then stays.
QString qtPluginFolder(const QString &appDir);
