#pragma once
// Tells when a volume is mounted or unmounted: the kernel flags the mount table as changed
// (an exceptional condition on its file), which a socket notifier turns into a signal.

#include <QObject>
#include <QString>

class QSocketNotifier;

class MountWatcher : public QObject {
    Q_OBJECT
public:
    explicit MountWatcher(QObject *parent = nullptr, const QString &mountTable = QStringLiteral("/proc/self/mounts"));
    ~MountWatcher() override;

    bool isWatching() const { return fd_ >= 0; }

signals:
    void mountsChanged();

private:
    void changed();

    int fd_ = -1;
    QSocketNotifier *notifier_ = nullptr;
};
