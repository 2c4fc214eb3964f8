#pragma once
// The trace log: while it is open, every Qt diagnostic of the process is written, one line each,
// to a trace file and nowhere else, the traces of our own "tavo.*" categories included (they are
// off otherwise). Lines of different threads never mix.

#include <QString>
#include <QtGlobal>

// Opens the trace file once per process (later calls with any path do nothing while it is
// open) and routes Qt's messages through traceMessageHandler. The file is created private and
// never through a symbolic link; when it can't be opened the messages still reach the debug
// stream as before.
void openTraceLog(const QString &path);
// Closes the trace file and gives Qt's messages back to the handler and category filter
// installed before.
void closeTraceLog();
// Writes the message to the trace file when it is open; otherwise hands it to the handler that
// was installed before.
void traceMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message);

// Opens the trace log for the lifetime of the object; meant as a function-local static.
class TraceLog {
public:
    explicit TraceLog(const QString &path) { openTraceLog(path); }
    ~TraceLog() { closeTraceLog(); }
    TraceLog(const TraceLog &) = delete;
    TraceLog &operator=(const TraceLog &) = delete;
};
