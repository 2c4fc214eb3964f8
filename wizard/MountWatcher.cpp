/*
 * Opens the mount table, waits for its exceptional condition, reads it through and then emits
 * mountsChanged. If it can't be opened there is no notifier, and isWatching() stays false.
 */
#include "wizard/MountWatcher.h"

#include "wizard/WizardLog.h"

#include <QDebug>
#include <QFile>
#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>

MountWatcher::MountWatcher(QObject *parent, const QString &mountTable) : QObject(parent)
{
    fd_ = ::open(QFile::encodeName(mountTable).constData(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) {
        qCDebug(lcWizard) << "MountWatcher: can't watch" << mountTable;
        return;
    }
    notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Exception, this);
    connect(notifier_, &QSocketNotifier::activated, this, &MountWatcher::changed);
}

MountWatcher::~MountWatcher()
{
    // Deleted before the close, because it still watches the descriptor.
    delete notifier_;
    if (fd_ >= 0)
        ::close(fd_);
}

void MountWatcher::changed()
{
    // The flag stays raised until the table is read again from its start.
    char buffer[4096];
    ::lseek(fd_, 0, SEEK_SET);
    // The content is thrown away; listeners learn only that something changed.
    while (::read(fd_, buffer, sizeof buffer) > 0) {
    }
    emit mountsChanged();
}
