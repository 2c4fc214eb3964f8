/*
 * Collects each connection's bytes until the blank line that ends an HTTP header, stores the
 * request's first line and closes the connection; all of it runs in Qt signals, so the owning
 * thread must run an event loop.
 */
#include "tests/support/HintServer.h"

#include <QTcpSocket>
#include <gtest/gtest.h>

namespace testsupport {

HintServer::HintServer()
{
    // No port is given, so the system picks a free one, which url() reads back.
    EXPECT_TRUE(server_.listen(QHostAddress::LocalHost));
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = server_.nextPendingConnection()) {
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
                // A header can arrive in several pieces, so the text is kept per socket between
                // signals.
                QByteArray &text = pending_[socket];
                text += socket->readAll();
                if (!text.contains("\r\n\r\n"))
                    return;
                requests << QString::fromLatin1(text.left(text.indexOf("\r\n")));
                pending_.remove(socket);
                socket->write("HTTP/1.1 204 No Content\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                socket->disconnectFromHost();
            });
        }
    });
}

QUrl HintServer::url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort())); }

QStringList HintServer::paths() const
{
    QStringList result;
    for (const QString &line : requests)
        result << line.section(QLatin1Char(' '), 1, 1);
    return result;
}

}  // namespace testsupport
