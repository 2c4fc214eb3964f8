#include "online/PingManager.h"

#include "foundation/TavoSettings.h"

#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>
#include <QTimer>

namespace {

Q_LOGGING_CATEGORY(lcPings, "tavo.online", QtWarningMsg)

std::atomic<PingManager *> current{nullptr};

bool usableServer(const QUrl &url)
{
    return url.isValid() && !url.host().isEmpty() &&
           (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

}  // namespace

PingManager::PingManager(const QUrl &hintServer, QObject *parent) : PingManager(hintServer, Limits(), parent) {}

PingManager::PingManager(const QUrl &hintServer, Limits limits, QObject *parent)
    : QObject(parent), hintServer_(hintServer), limits_(limits), network_(new QNetworkAccessManager(this))
{
    if (!hintServer_.isEmpty() && !usableServer(hintServer_))
        qCDebug(lcPings) << "PingManager: unusable hint server" << hintServer_.toString() << "- pings are dropped";
    PingManager *none = nullptr;
    current.compare_exchange_strong(none, this);
}

PingManager::~PingManager()
{
    PingManager *self = this;
    current.compare_exchange_strong(self, nullptr);
    // Outstanding requests are dropped, not waited for.
    if (current_) {
        current_->disconnect(this);
        current_->abort();
        current_->deleteLater();
        current_ = nullptr;
    }
    queue_.clear();
    pending_ = 0;
    drained_.notify_all();
}

QUrl PingManager::hintServerSetting()
{
    std::string value;
    if (!TavoSettings::getInstallStringA("Ferrio", "HintServer", value))
        return QUrl();
    return QUrl(QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size())).trimmed(), QUrl::StrictMode);
}

PingManager *PingManager::instance() { return current.load(); }

QUrl PingManager::urlFor(const char *basePath, const QString &text) const
{
    if (!usableServer(hintServer_))
        return QUrl();
    QByteArray path = hintServer_.path(QUrl::FullyEncoded).toUtf8();
    while (path.endsWith('/'))
        path.chop(1);
    path += basePath;
    path += QUrl::toPercentEncoding(text);
    QUrl url = hintServer_.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo);
    url.setPath(QString::fromLatin1(path), QUrl::TolerantMode);
    return url;
}

QUrl PingManager::hintUrl(const QString &text) const { return urlFor(kHintPath, text); }

QUrl PingManager::transcodeProfileUrl(const QString &tag) const { return urlFor(kTranscodeProfilePath, tag); }

void PingManager::sendPing(const QUrl &url, bool noWait)
{
    if (!usableServer(url))
        return;
    pending_.fetch_add(1);
    if (QThread::currentThread() == thread())
        enqueue(url);
    else
        QMetaObject::invokeMethod(this, [this, url] { enqueue(url); }, Qt::QueuedConnection);
    if (!noWait)
        waitForQueue();
}

void PingManager::enqueue(const QUrl &url)
{
    queue_.append(url);
    if (queue_.size() == 1)
        sendNext();
}

void PingManager::sendNext()
{
    if (queue_.isEmpty() || current_)
        return;
    // The query part is not sent.
    QNetworkRequest request(queue_.first().adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setTransferTimeout(limits_.transferTimeoutMs);
    current_ = network_->get(request);
    connect(current_, &QNetworkReply::finished, this, &PingManager::onDone);
}

void PingManager::onDone()
{
    QNetworkReply *reply = current_;
    if (!reply || reply != sender())
        return;
    current_ = nullptr;
    const bool error = reply->error() != QNetworkReply::NoError;
    reply->deleteLater();
    const QUrl url = queue_.isEmpty() ? QUrl() : queue_.takeFirst();
    finishOne();
    emit pingDone(url, error);
    sendNext();
}

void PingManager::finishOne()
{
    if (pending_.fetch_sub(1) == 1) {
        std::lock_guard<std::mutex> locker(waitMutex_);
        drained_.notify_all();
    }
}

void PingManager::waitForQueue()
{
    if (QThread::currentThread() == thread()) {
        // The replies arrive through this thread's events; a timer makes sure the wait wakes.
        QElapsedTimer clock;
        clock.start();
        QTimer tick;
        tick.start(100);
        while (pending_.load() > 0 && clock.elapsed() < limits_.waitMs)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::ExcludeUserInputEvents);
        return;
    }
    std::unique_lock<std::mutex> locker(waitMutex_);
    drained_.wait_for(locker, std::chrono::milliseconds(limits_.waitMs), [this] { return pending_.load() <= 0; });
}
