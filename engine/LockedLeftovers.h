#pragma once
// Hidden files that their writer holds locked (flock) for as long as it writes them: one that is
// not locked was left by a writer that was killed.

#include <QString>
#include <QStringList>

#include <functional>

// Removes the files of the folder whose names isLeftover accepts: only regular files, and only
// those no live process holds locked. The names removed.
QStringList removeUnlockedLeftovers(const QString &folder, const std::function<bool(const char *name)> &isLeftover);
