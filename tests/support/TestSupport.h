#pragma once
// Helpers shared by the tests: a private scratch folder and the settings hives it holds.

#include <QString>
#include <QTemporaryDir>
#include <QTimer>

namespace testsupport {

// A scratch folder removed when the object goes; settings hives and data folders of the
// program are pointed into it so a test never touches the user's own files.
class Sandbox {
public:
    Sandbox();
    ~Sandbox();
    QString path() const { return dir_.path(); }
    QString file(const QString &name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
    QByteArray oldHome_, oldConfig_, oldData_, oldCache_, oldRuntime_, oldUser_, oldMachine_;
};

// Closes every modal dialog that opens while it lives (the wizard window's messages and error
// lists among them), for tests that drive the program past them.
class ModalCloser {
public:
    ModalCloser();
    int closed() const { return closed_; }

private:
    QTimer timer_;
    int closed_ = 0;
};

// Replaces the file at path with a named pipe, as a user's file swapped after its analysis. While
// it lives nothing writes to the pipe; when it goes, a reader still blocked in opening the pipe is
// let go, so that a hang fails the test instead of freezing it.
class SwappedPipe {
public:
    explicit SwappedPipe(const QString &path);
    ~SwappedPipe();
    SwappedPipe(const SwappedPipe &) = delete;
    SwappedPipe &operator=(const SwappedPipe &) = delete;
    bool made() const { return made_; }

private:
    QString path_;
    bool made_ = false;
};

// Turns the traces of the program's own categories on while it lives, for tests that read them.
class TracesOn {
public:
    TracesOn();
    ~TracesOn();
    TracesOn(const TracesOn &) = delete;
    TracesOn &operator=(const TracesOn &) = delete;
};

// Folder holding the built programs and libraries.
QString binDir();

// A one-second MPEG-4 clip of 160x120 with a tone in audioCodec, made by the ffmpeg program.
void makeClip(const QString &path, const QString &audioCodec);

}  // namespace testsupport
