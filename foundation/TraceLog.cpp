#include "foundation/TraceLog.h"

#include <QLoggingCategory>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

namespace {

std::mutex &traceMutex()
{
    static std::mutex mutex;
    return mutex;
}

int traceFd = -1;
bool handlerInstalled = false;
QtMessageHandler previousHandler = nullptr;
QLoggingCategory::CategoryFilter previousFilter = nullptr;
bool filterInstalled = false;

// Our own categories keep their traces quiet on the terminal; the trace file takes them all.
void traceFilter(QLoggingCategory *category)
{
    if (previousFilter)
        previousFilter(category);
    if (std::strncmp(category->categoryName(), "tavo.", 5) == 0) {
        category->setEnabled(QtDebugMsg, true);
        category->setEnabled(QtInfoMsg, true);
    }
}

void writeLine(const QByteArray &line)
{
    const char *p = line.constData();
    qsizetype left = line.size();
    while (left > 0) {
        const ssize_t n = ::write(traceFd, p, static_cast<size_t>(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        p += n;
        left -= n;
    }
}

}  // namespace

void openTraceLog(const QString &path)
{
    std::lock_guard<std::mutex> lock(traceMutex());
    if (traceFd >= 0)
        return;
    // Truncated so each process starts a fresh trace.
    traceFd = ::open(path.toUtf8().constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (!handlerInstalled) {
        previousHandler = qInstallMessageHandler(traceMessageHandler);
        handlerInstalled = true;
    }
    // Without a file the traces would only crowd the terminal.
    if (traceFd >= 0 && !filterInstalled) {
        previousFilter = QLoggingCategory::installFilter(traceFilter);
        filterInstalled = true;
    }
}

void closeTraceLog()
{
    std::lock_guard<std::mutex> lock(traceMutex());
    if (traceFd >= 0)
        ::close(traceFd);
    traceFd = -1;
    if (filterInstalled) {
        const QLoggingCategory::CategoryFilter current = QLoggingCategory::installFilter(previousFilter);
        if (current != traceFilter)
            QLoggingCategory::installFilter(current);
        filterInstalled = false;
    }
    if (handlerInstalled) {
        // Give the stream back, unless someone installed a handler of their own meanwhile.
        const QtMessageHandler current = qInstallMessageHandler(previousHandler);
        if (current != traceMessageHandler)
            qInstallMessageHandler(current);
        handlerInstalled = false;
    }
}

void traceMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    QtMessageHandler previous = nullptr;
    {
        std::lock_guard<std::mutex> lock(traceMutex());
        if (traceFd >= 0) {
            writeLine(message.toUtf8() + '\n');  // one write per line under the lock; nowhere else
            return;
        }
        previous = previousHandler;
    }
    // No file (it could not be opened, or was closed meanwhile): the debug stream keeps the message.
    if (previous) {
        previous(type, context, message);
    } else {
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
        std::fflush(stderr);
    }
}
