#pragma once
// The queue of usage pings: HTTP GET requests on the hint server, sent one at a time, answers
// ignored. One instance lives inside the application's lifetime; its network access and its
// queue belong to the thread that made it, and pings queued elsewhere are posted there.

#include <QList>
#include <QObject>
#include <QUrl>

#include <atomic>
#include <condition_variable>
#include <mutex>

class QNetworkAccessManager;
class QNetworkReply;

class PingManager : public QObject {
    Q_OBJECT
public:
    static constexpr const char *kHintPath = "/hint/k4-WindowFerrio";
    static constexpr const char *kTranscodeProfilePath = "/hint/WindowFerrioTranscodeProfile-";

    struct Limits {
        int waitMs = 6000;             // longest wait of a ping that is waited for
        int transferTimeoutMs = 5000;  // a request that gets no answer by then is given up
    };

    // hintServer: the base URL ("http://host[:port][/path]"); an empty or unusable one drops
    // every ping at once.
    explicit PingManager(const QUrl &hintServer, QObject *parent = nullptr);
    PingManager(const QUrl &hintServer, Limits limits, QObject *parent = nullptr);
    ~PingManager() override;

    // The hint server of the installed suite: the setting Install/Ferrio "HintServer"; empty
    // when it is not set.
    static QUrl hintServerSetting();

    // The manager of the running application, or null.
    static PingManager *instance();

    // The ping URL for a text after the hint path (or the transcode profile path); the text is
    // percent-encoded. Empty without a usable hint server.
    QUrl hintUrl(const QString &text) const;
    QUrl transcodeProfileUrl(const QString &tag) const;

    // Queues a ping from any thread. Unless noWait, waits until the queue has drained or the
    // wait limit passed; on the manager's own thread its events are processed meanwhile.
    void sendPing(const QUrl &url, bool noWait);
    // Pings queued and not yet done.
    int pendingCount() const { return pending_.load(); }

signals:
    void pingDone(const QUrl &url, bool error);

private:
    void enqueue(const QUrl &url);
    void sendNext();
    void onDone();
    void finishOne();
    void waitForQueue();
    QUrl urlFor(const char *basePath, const QString &text) const;

    QUrl hintServer_;
    Limits limits_;
    QNetworkAccessManager *network_;
    QList<QUrl> queue_;  // touched on this object's thread only
    QNetworkReply *current_ = nullptr;
    std::atomic<int> pending_{0};
    std::mutex waitMutex_;
    std::condition_variable drained_;
};
