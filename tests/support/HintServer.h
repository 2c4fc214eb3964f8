#pragma once

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QTcpServer>
#include <QUrl>

namespace testsupport {

// An HTTP server on 127.0.0.1 that records the request line of each request that reaches it
// and answers it at once with "204 No Content".
class HintServer : public QObject {
public:
    HintServer();
    QUrl url() const;
    // The requested paths, in arrival order.
    QStringList paths() const;
    QStringList requests;

private:
    QTcpServer server_;
    QHash<QTcpSocket *, QByteArray> pending_;
};

}  // namespace testsupport
