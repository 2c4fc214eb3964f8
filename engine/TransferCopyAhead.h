#pragma once
// Copies the small files of a run ahead of the worker, several at once, each into its hidden file
// beside the target. The worker takes them in the run's order and gives them their names, so the
// files appear, report and stop on a cancel exactly as when copied one after the other. A small file
// goes in one step, so the progress it reported can be told when it is taken. What is not taken (the
// run was cancelled or failed) is removed.

#include "engine/TransferFileCopy.h"

#include <QList>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

class TransferCopyAhead {
public:
    struct Job {
        QString source;
        QString target;  // empty: not copied ahead
        TransferSourceState planned;
    };

    // How many threads copy ahead for the run, 0 when it goes one file after the other: copies that
    // write through to the device, runs of fewer than two small files, and volumes that may not
    // hold the whole run (a file copied ahead must not take the room of one before it).
    static int threadsFor(const QList<Job> &jobs, const TransferFileCopy::Options &options, const VolumeSize &space);

    TransferCopyAhead(const TransferFileCopy::Options &options, QList<Job> jobs, int threads);
    ~TransferCopyAhead();
    TransferCopyAhead(const TransferCopyAhead &) = delete;
    TransferCopyAhead &operator=(const TransferCopyAhead &) = delete;

    // The worker has come to the file at index. A file copied ahead is waited for, its progress told
    // and, unless progress cancels it, given its name: true, with its outcome. False: the worker
    // copies this file itself.
    bool take(int index, const TransferFileCopy::Progress &progress, TransferFileCopy::Outcome &outcome);

private:
    using Steps = QList<std::pair<quint64, quint64>>;
    struct Slot {
        bool ahead = false;
        bool staged = false;
        TransferFileCopy::Staged copy;
        Steps steps;
    };

    static bool isSmall(const Job &job, const TransferFileCopy::Options &options);
    void copyAhead();

    TransferFileCopy::Options options_;
    QList<Job> jobs_;
    std::vector<Slot> slots_;
    std::mutex mutex_;
    std::condition_variable changed_;
    int next_ = 0;     // the next file a thread may take up
    int reached_ = 0;  // where the worker is
    bool stopped_ = false;
    std::atomic<bool> stopping_{false};
    std::vector<std::thread> threads_;
};
