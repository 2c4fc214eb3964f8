#pragma once

#include "platform/transcode/TavoTranscode.h"

#include <QObject>
#include <QString>
#include <atomic>

// The engine's progress callback for every transcode session. The engine calls it on its own threads;
// each call becomes a signal, so that a receiver living in the GUI thread gets it queued there.
//
// It is a member of its owner, not a heap object: the count only tracks the engine's references, and
// Release never deletes it. Its destruction waits until the engine has dropped them.
class ProgressCallback : public QObject, public tvt::ITranscodeProgressCB {
    Q_OBJECT
public:
    // Position of a progress signal at 100 percent: a thousandth of a percent per step.
    static constexpr quint32 kProgressMaximum = 100000;
    // How long destruction waits for the engine's last references.
    static constexpr int kReleaseWaitMs = 10000;

    explicit ProgressCallback(QObject *parent = nullptr);
    ~ProgressCallback() override;

    int32_t AddRef() override;
    int32_t Release() override;
    int32_t GetRefCount() override;

    int32_t OnProgress(tvt::ISourceMedia *source, int32_t pass, int32_t videoFrame, int32_t audioSample,
                       double percent) override;
    int32_t OnDone(tvt::ISourceMedia *source, int32_t result) override;
    int32_t OnCancel() override;
    int32_t OnFatalError(tvt::ISourceMedia *source, int32_t code) override;

    // percent (0 to 100) times 1000, truncated.
    static quint32 progressPosition(double percent);
    // The path the source reports; empty without a source.
    static QString sourcePath(tvt::ISourceMedia *source);

signals:
    void progress(quint32 position, quint32 maximum, const QString &sourceFileName);
    void done(const QString &sourceFileName);
    void cancel(const QString &sourceFileName);
    void fatalError(int err, const QString &sourceFileName);

private:
    std::atomic<int32_t> count_{0};
};
