#include "engine/TransferCopyAhead.h"

#include <QThread>
#include <algorithm>
#include <system_error>

namespace {

// How far the threads may run ahead of the worker: what a cancel throws away, and the temporary
// room the run takes beyond its files.
constexpr int kWindow = 32;
constexpr int kMostThreads = 4;

}  // namespace

bool TransferCopyAhead::isSmall(const Job &job, const TransferFileCopy::Options &options)
{
    return !job.target.isEmpty() && job.planned.known && job.planned.size <= options.chunkSize;
}

int TransferCopyAhead::threadsFor(const QList<Job> &jobs, const TransferFileCopy::Options &options,
                                  const VolumeSize &space)
{
    if (options.flushToDevice || !space.known || space.totalBytes == 0)
        return 0;
    int small = 0;
    quint64 needed = 0;
    for (const Job &job : jobs) {
        small += isSmall(job, options) ? 1 : 0;
        needed += TransferFileCopy::allocatedBytes(job.planned.size);
    }
    if (small < 2 || space.freeBytes < needed + needed / 16)
        return 0;
    return std::clamp(QThread::idealThreadCount() - 1, 0, kMostThreads);
}

TransferCopyAhead::TransferCopyAhead(const TransferFileCopy::Options &options, QList<Job> jobs, int threads) :
    options_(options), jobs_(std::move(jobs)), slots_(static_cast<size_t>(jobs_.size()))
{
    // The run was found to fit, and the worker counts its own files: the threads need not count.
    options_.probe = nullptr;
    for (qsizetype i = 0; i < jobs_.size(); ++i)
        slots_[static_cast<size_t>(i)].ahead = isSmall(jobs_.at(i), options_);
    for (int i = 0; i < threads; ++i) {
        try {
            threads_.emplace_back(&TransferCopyAhead::copyAhead, this);
        } catch (const std::system_error &) {
            break;
        }
    }
    if (threads_.empty()) {
        for (Slot &slot : slots_)
            slot.ahead = false;
    }
}

TransferCopyAhead::~TransferCopyAhead()
{
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
        stopping_ = true;
    }
    changed_.notify_all();
    for (std::thread &thread : threads_)
        thread.join();
    // The slots' staged copies go with them, and their hidden files with those.
}

void TransferCopyAhead::copyAhead()
{
    TransferFileCopy copier(options_);
    const int count = static_cast<int>(slots_.size());
    std::unique_lock lock(mutex_);
    for (;;) {
        while (next_ < count && !slots_[static_cast<size_t>(next_)].ahead)
            ++next_;
        if (stopped_ || next_ >= count)
            return;
        if (next_ >= reached_ + kWindow) {
            changed_.wait(lock);
            continue;
        }
        const int index = next_++;
        const Job &job = jobs_.at(index);
        lock.unlock();
        Steps steps;
        TransferFileCopy::Staged copy = copier.stage(
            job.source, job.target,
            [this, &steps](quint64 done, quint64 total) {
                steps.append({done, total});
                return !stopping_.load(std::memory_order_relaxed);
            },
            job.planned);
        lock.lock();
        Slot &slot = slots_[static_cast<size_t>(index)];
        slot.copy = std::move(copy);
        slot.steps = std::move(steps);
        slot.staged = true;
        changed_.notify_all();
    }
}

bool TransferCopyAhead::take(int index, const TransferFileCopy::Progress &progress, TransferFileCopy::Outcome &outcome)
{
    std::unique_lock lock(mutex_);
    reached_ = index;
    changed_.notify_all();
    Slot &slot = slots_[static_cast<size_t>(index)];
    if (!slot.ahead)
        return false;
    changed_.wait(lock, [&slot] { return slot.staged; });
    TransferFileCopy::Staged copy = std::move(slot.copy);
    const Steps steps = std::move(slot.steps);
    lock.unlock();
    // The file was read before its turn: one that changed since fails as it would have at its start.
    TransferFileCopy::recheck(copy);
    if (!copy.outcome.ok()) {
        outcome = copy.outcome;
        return true;
    }
    for (const auto &[done, total] : steps) {
        if (progress && !progress(done, total)) {
            outcome = TransferFileCopy::Outcome();
            outcome.result = TransferFileCopy::Result::Canceled;
            outcome.elapsedMs = copy.outcome.elapsedMs;
            return true;  // and the copy is dropped
        }
    }
    // And one that changed while its progress was told, as if while it was read.
    TransferFileCopy::recheck(copy);
    outcome = TransferFileCopy::commit(std::move(copy));
    return true;
}
