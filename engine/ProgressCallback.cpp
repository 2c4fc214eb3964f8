#include "engine/ProgressCallback.h"

#include <QDeadlineTimer>
#include <QDebug>
#include <QThread>
#include <cmath>

ProgressCallback::ProgressCallback(QObject *parent) : QObject(parent) {}

ProgressCallback::~ProgressCallback()
{
    // The engine's threads drop their references a moment after a job's last event, and may call while
    // they hold one: wait for them before the object goes.
    QDeadlineTimer deadline(kReleaseWaitMs);
    while (count_.load(std::memory_order_acquire) > 0 && !deadline.hasExpired())
        QThread::msleep(1);
    if (const int32_t left = count_.load())
        qWarning() << "ProgressCallback destroyed with" << left << "engine references left";
}

int32_t ProgressCallback::AddRef() { return count_.fetch_add(1, std::memory_order_relaxed) + 1; }

int32_t ProgressCallback::Release()
{
    // Never below zero and never deleted: the owner holds the object, not the count.
    int32_t current = count_.load(std::memory_order_relaxed);
    while (current > 0 && !count_.compare_exchange_weak(current, current - 1, std::memory_order_acq_rel))
        ;
    return current > 0 ? current - 1 : 0;
}

int32_t ProgressCallback::GetRefCount() { return count_.load(std::memory_order_relaxed); }

QString ProgressCallback::sourcePath(tvt::ISourceMedia *source)
{
    std::u16string path;
    if (!source || source->GetPath(&path) != tvt::SUCCESS)
        return {};
    return QString::fromStdU16String(path);
}

quint32 ProgressCallback::progressPosition(double percent)
{
    if (!(percent > 0))  // also NaN
        return 0;
    if (percent >= 100)
        return kProgressMaximum;
    return static_cast<quint32>(std::trunc(percent * 1000));
}

int32_t ProgressCallback::OnProgress(tvt::ISourceMedia *source, int32_t, int32_t, int32_t, double percent)
{
    emit progress(progressPosition(percent), kProgressMaximum, sourcePath(source));
    return tvt::SUCCESS;
}

int32_t ProgressCallback::OnDone(tvt::ISourceMedia *source, int32_t)
{
    emit done(sourcePath(source));
    return tvt::SUCCESS;
}

int32_t ProgressCallback::OnCancel()
{
    emit cancel(QString());
    return tvt::SUCCESS;
}

int32_t ProgressCallback::OnFatalError(tvt::ISourceMedia *source, int32_t code)
{
    emit fatalError(code, sourcePath(source));
    return tvt::SUCCESS;
}
