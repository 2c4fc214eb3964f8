#include "online/PingManager.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <thread>

namespace {

// A small HTTP server on 127.0.0.1 that records each request line and answers after a delay
// (or never, when silent). It notes how many requests were open at once.
class HintServer : public QObject {
public:
    explicit HintServer(int delayMs = 30, bool silent = false) : delayMs_(delayMs), silent_(silent)
    {
        EXPECT_TRUE(server_.listen(QHostAddress::LocalHost));
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = server_.nextPendingConnection())
                serve(socket);
        });
    }
    QUrl url(const QString &path = QString()) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path));
    }
    QStringList paths;
    int open = 0;
    int mostOpen = 0;

private:
    void serve(QTcpSocket *socket)
    {
        auto *buffer = new QByteArray;
        connect(socket, &QTcpSocket::disconnected, socket, [socket, buffer] {
            delete buffer;
            socket->deleteLater();
        });
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
            const bool complete = buffer->contains("\r\n\r\n");
            buffer->append(socket->readAll());
            if (complete || !buffer->contains("\r\n\r\n"))
                return;
            const QList<QByteArray> requestLine = buffer->left(buffer->indexOf("\r\n")).split(' ');
            paths << QString::fromLatin1(requestLine.value(0) + ' ' + requestLine.value(1));
            mostOpen = std::max(mostOpen, ++open);
            if (silent_)
                return;
            QPointer<QTcpSocket> guarded(socket);
            QTimer::singleShot(delayMs_, this, [this, guarded] {
                --open;
                if (!guarded)
                    return;
                guarded->write("HTTP/1.1 204 No Content\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                guarded->disconnectFromHost();
            });
        });
    }

    QTcpServer server_;
    int delayMs_;
    bool silent_;
};

// Runs the event loop until the condition holds or the time is up.
template <class Condition>
bool spinUntil(Condition condition, int ms = 10000)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

QString get(const QString &path) { return QStringLiteral("GET ") + path; }

}  // namespace

TEST(PingManager, QueuedPingsGoOutOneAfterTheOtherInOrder)
{
    HintServer server(50);
    PingManager pings(server.url());
    for (const char *text : {"Start", "DeviceTypeAndMedium-TV-USB", "TranscodeProfile-HD1080"})
        pings.sendPing(pings.hintUrl(QString::fromLatin1(text)), true);
    EXPECT_EQ(pings.pendingCount(), 3);
    ASSERT_TRUE(spinUntil([&] { return pings.pendingCount() == 0; }));
    EXPECT_EQ(server.paths, (QStringList{get("/hint/k4-WindowFerrioStart"),
                                         get("/hint/k4-WindowFerrioDeviceTypeAndMedium-TV-USB"),
                                         get("/hint/k4-WindowFerrioTranscodeProfile-HD1080")}));
    EXPECT_EQ(server.mostOpen, 1);
}

namespace {

struct PathCase {
    const char *base;  // after the server's address
    bool transcode;
    QString text;
    const char *path;
};

class PingPath : public ::testing::TestWithParam<PathCase> {};

}  // namespace

TEST_P(PingPath, IsTheHintPathWithTheTextPercentEncoded)
{
    const PathCase &c = GetParam();
    HintServer server;
    PingManager pings(server.url(QString::fromLatin1(c.base)));
    const QUrl url = c.transcode ? pings.transcodeProfileUrl(c.text) : pings.hintUrl(c.text);
    pings.sendPing(url, true);
    ASSERT_TRUE(spinUntil([&] { return pings.pendingCount() == 0; }));
    EXPECT_EQ(server.paths, QStringList{get(QString::fromLatin1(c.path))});
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PingPath,
    ::testing::Values(
        PathCase{"", false, "StartAfterInstall", "/hint/k4-WindowFerrioStartAfterInstall"},
        PathCase{"", false, "LastPage-Finish page", "/hint/k4-WindowFerrioLastPage-Finish%20page"},
        PathCase{"", false, "FileExtension-a/b?c#d%e&f", "/hint/k4-WindowFerrioFileExtension-a%2Fb%3Fc%23d%25e%26f"},
        PathCase{"", false, QString::fromUtf8("FileExtension-m\xC3\xA9"),
                 "/hint/k4-WindowFerrioFileExtension-m%C3%A9"},
        PathCase{"", false, "FileExtension-../../etc", "/hint/k4-WindowFerrioFileExtension-..%2F..%2Fetc"},
        PathCase{"/base/", false, "Start", "/base/hint/k4-WindowFerrioStart"},
        PathCase{"?q=1", false, "Start", "/hint/k4-WindowFerrioStart"},
        PathCase{"", true, "TavoPrimeHD1080", "/hint/WindowFerrioTranscodeProfile-TavoPrimeHD1080"}));

TEST(PingManager, QueryPartIsNotSent)
{
    HintServer server;
    PingManager pings(server.url());
    pings.sendPing(server.url("/hint/k4-WindowFerrioStart?user=1#top"), true);
    ASSERT_TRUE(spinUntil([&] { return pings.pendingCount() == 0; }));
    EXPECT_EQ(server.paths, QStringList{get("/hint/k4-WindowFerrioStart")});
}

TEST(PingManager, UnreachableServerStillLeavesTheQueue)
{
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const QUrl down(QStringLiteral("http://127.0.0.1:%1/hint/k4-WindowFerrioStart").arg(closed.serverPort()));
    closed.close();
    HintServer server;
    PingManager pings(server.url());
    int errors = 0;
    QObject::connect(&pings, &PingManager::pingDone, [&](const QUrl &, bool error) { errors += error; });
    pings.sendPing(down, true);
    pings.sendPing(pings.hintUrl("Start"), true);
    ASSERT_TRUE(spinUntil([&] { return pings.pendingCount() == 0; }));
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(server.paths, QStringList{get("/hint/k4-WindowFerrioStart")});
}

TEST(PingManager, WithoutHintServerNothingIsQueued)
{
    for (const QUrl &base : {QUrl(), QUrl("file:///etc/passwd"), QUrl("ftp://127.0.0.1/"), QUrl("not a url")}) {
        PingManager pings(base);
        EXPECT_TRUE(pings.hintUrl("Start").isEmpty()) << base.toString().toStdString();
        QElapsedTimer clock;
        clock.start();
        pings.sendPing(pings.hintUrl("LastPage-Finish"), false);
        EXPECT_LT(clock.elapsed(), 1000) << "a dropped ping is not waited for";
        EXPECT_EQ(pings.pendingCount(), 0);
    }
}

TEST(PingManager, WaitedPingReturnsOnceTheQueueHasDrained)
{
    HintServer server(100);
    PingManager pings(server.url());
    pings.sendPing(pings.hintUrl("Start"), true);
    pings.sendPing(pings.hintUrl("LastPage-Finish"), false);
    EXPECT_EQ(pings.pendingCount(), 0);
    EXPECT_EQ(server.paths.size(), 2);
}

TEST(PingManager, SilentServerDelaysAWaitedPingOnlyUpToTheLimit)
{
    HintServer server(0, true);
    PingManager pings(server.url(), PingManager::Limits{1500, 1000});
    QElapsedTimer clock;
    clock.start();
    pings.sendPing(pings.hintUrl("LastPage-Finish"), false);
    const qint64 waited = clock.elapsed();
    EXPECT_GE(waited, 900);
    EXPECT_LT(waited, 5000);
    // The request is given up by its timeout, and the queue moves on.
    pings.sendPing(pings.hintUrl("Start"), true);
    ASSERT_TRUE(spinUntil([&] { return pings.pendingCount() == 0; }));
    EXPECT_EQ(server.paths.size(), 2);
}

TEST(PingManager, PingsFromSeveralThreadsAreAllSentOneAtATime)
{
    HintServer server(5);
    PingManager pings(server.url());
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&pings, t] {
            for (int i = 0; i < 5; ++i)
                pings.sendPing(pings.hintUrl(QStringLiteral("FileExtension-t%1i%2").arg(t).arg(i)), true);
        });
    }
    for (auto &thread : threads)
        thread.join();
    ASSERT_TRUE(spinUntil([&] { return pings.pendingCount() == 0; }));
    EXPECT_EQ(server.paths.size(), 20);
    EXPECT_EQ(server.mostOpen, 1);
    for (int t = 0; t < 4; ++t) {
        // Each thread's pings keep their order.
        int last = -1;
        for (int i = 0; i < server.paths.size(); ++i) {
            if (server.paths[i].contains(QStringLiteral("-t%1i").arg(t))) {
                const int n = server.paths[i].back().digitValue();
                EXPECT_GT(n, last);
                last = n;
            }
        }
    }
}

TEST(PingManager, WaitFromAnotherThreadEndsWhenTheNetworkThreadIsDone)
{
    HintServer server(20);
    PingManager pings(server.url());
    std::atomic<bool> returned{false};
    std::thread worker([&] {
        pings.sendPing(pings.hintUrl("DeviceTypeAndMedium-FileBurningOnly-Burner"), false);
        returned = true;
    });
    ASSERT_TRUE(spinUntil([&] { return returned.load(); }));
    worker.join();
    EXPECT_EQ(server.paths, QStringList{get("/hint/k4-WindowFerrioDeviceTypeAndMedium-FileBurningOnly-Burner")});
}

TEST(PingManager, InstanceIsTheLiveManager)
{
    EXPECT_EQ(PingManager::instance(), nullptr);
    {
        PingManager pings{QUrl()};
        EXPECT_EQ(PingManager::instance(), &pings);
        PingManager second{QUrl()};
        EXPECT_EQ(PingManager::instance(), &pings);
    }
    EXPECT_EQ(PingManager::instance(), nullptr);
}

TEST(PingManager, DestroyedWithPingsOutstandingDoesNotWait)
{
    HintServer server(0, true);
    QElapsedTimer clock;
    clock.start();
    {
        PingManager pings(server.url());
        for (int i = 0; i < 3; ++i)
            pings.sendPing(pings.hintUrl("Start"), true);
        spinUntil([&] { return !server.paths.isEmpty(); });
    }
    EXPECT_LT(clock.elapsed(), 4000);
    EXPECT_EQ(server.paths.size(), 1);
}
