/*
 * Wraps a libburn source so that a thread of its own reads it ahead into a 16 MiB ring while the
 * burner takes bytes from the other end. One mutex guards the counters and flags, but the copying
 * and the inner reads run outside it. Two conditions link the sides: one tells the reader of data,
 * the other tells the filler of space or a stop. Whoever frees the wrapper also ends the thread
 * and frees the inner source.
 */
#include "platform/storage/ReadAhead.h"

#include <libburn/libburn.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

using namespace burn;

namespace asstorage {
namespace {

constexpr size_t kPiece = 1 << 20;       // one read of the inner source
constexpr size_t kRing = 16 * kPiece;    // how far reading may run ahead

class ReadAheadSource {
public:
    ReadAheadSource(burn_source *inner, BufferedProbe buffered) : inner_(inner), buffered_(buffered), ring_(kRing)
    {
        // Started in the body, when every member the thread uses has been initialised.
        thread_ = std::thread(&ReadAheadSource::fill, this);
    }

    // The order matters: stop the filler, wake it, break off a read it may be stuck in, join it,
    // and only then free the source it was reading.
    ~ReadAheadSource()
    {
        bool ended = false;
        {
            std::lock_guard lock(mutex_);
            stopped_ = true;
            ended = ended_;
        }
        spaceFreed_.notify_all();
        if (!ended)
            cancelInner();  // a filler inside a read of the inner source comes back at once
        thread_.join();
        burn_source_free(inner_);
    }

    // Blocks until size bytes are there or the inner source has ended.
    int read(unsigned char *buffer, int size)
    {
        size_t done = 0;
        std::unique_lock lock(mutex_);
        while (done < size_t(size)) {
            dataReady_.wait(lock, [&] { return produced_ > consumed_ || ended_ || stopped_; });
            // An end or a stop counts only once the ring is empty, so bytes already read are still
            // delivered.
            if (produced_ == consumed_)
                break;
            const size_t at = consumed_ % kRing;
            // A copy stops at the ring's edge: with consumed_ at 15.5 MiB and produced_ at 17 MiB,
            // a request for 1 MiB takes 0.5 MiB from the end and then 0.5 MiB from the start.
            const size_t take = std::min({size_t(size) - done, produced_ - consumed_, kRing - at});
            lock.unlock();  // the filler never writes the bytes between consumed and produced
            std::memcpy(buffer + done, ring_.data() + at, take);
            lock.lock();
            done += take;
            const bool wasFull = produced_ - consumed_ == kRing;
            consumed_ += take;
            // The filler waits for a whole free piece, so waking it for less would be wasted.
            if (wasFull || (fillerWaiting_ && kRing - (produced_ - consumed_) >= kPiece))
                spaceFreed_.notify_one();
        }
        // An error is reported only when no bytes came before it in this call; otherwise the short
        // count goes out first and the next call returns -1.
        if (done == 0 && failed_)
            return -1;
        return static_cast<int>(done);
    }

    int cancel()
    {
        {
            std::lock_guard lock(mutex_);
            stopped_ = true;
        }
        spaceFreed_.notify_all();
        dataReady_.notify_all();
        cancelInner();
        return 1;
    }

    burn_source *inner() const { return inner_; }

private:
    void cancelInner()
    {
        // The cancel member belongs to sources from version 1 on, so the version is tested before
        // the pointer is looked at.
        if (inner_->version > 0 && inner_->cancel)
            inner_->cancel(inner_);
    }

    void fill()
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            fillerWaiting_ = true;
            spaceFreed_.wait(lock, [&] { return stopped_ || kRing - (produced_ - consumed_) >= kPiece; });
            fillerWaiting_ = false;
            if (stopped_)
                break;
            const size_t at = produced_ % kRing;
            // Never ask past the end: libisofs drops the bytes of a read that reaches beyond it.
            const off_t total = inner_->get_size(inner_);
            // With 2.5 MiB in total and 2 MiB produced, 0.5 MiB is left and the last read asks for
            // just that. At 0 the loop ends without another read.
            const size_t left = total > off_t(produced_) ? size_t(total) - produced_ : 0;
            const size_t want = std::min({kPiece, kRing - at, left});
            if (want == 0)
                break;
            // Until the probe reports enough bytes, the filler naps here instead of entering a
            // read that could block, then starts over and checks for a stop. Without a probe it
            // reads directly.
            if (buffered_ && !buffered_(inner_, want)) {
                // A stop notifies this condition, so it ends the wait at once.
                spaceFreed_.wait_for(lock, std::chrono::milliseconds(1));
                continue;
            }
            // The reader can empty the ring during a slow read. The target range is free space,
            // which it does not touch until produced_ moves past it.
            lock.unlock();
            const int n = inner_->read ? inner_->read(inner_, ring_.data() + at, int(want))
                                       : inner_->read_xt(inner_, ring_.data() + at, int(want));
            lock.lock();
            if (n <= 0) {
                failed_ = n < 0;
                ended_ = true;
                break;
            }
            produced_ += size_t(n);
            dataReady_.notify_one();
        }
        // Set on every way out, a stop included, so that a waiting reader always wakes.
        ended_ = true;
        dataReady_.notify_all();
    }

    burn_source *inner_;
    BufferedProbe buffered_;
    std::vector<unsigned char> ring_;
    std::mutex mutex_;
    std::condition_variable dataReady_, spaceFreed_;
    // The counters never wrap back; only their remainder by kRing is a position. produced_ -
    // consumed_ stays between 0 and kRing, which tells a full ring from an empty one.
    size_t produced_ = 0, consumed_ = 0;  // bytes since the start; the ring holds the difference
    bool ended_ = false, failed_ = false, stopped_ = false, fillerWaiting_ = false;
    std::thread thread_;
};

ReadAheadSource *self(burn_source *source) { return static_cast<ReadAheadSource *>(source->data); }

int aheadRead(burn_source *source, unsigned char *buffer, int size) { return self(source)->read(buffer, size); }

off_t aheadSize(burn_source *source)
{
    burn_source *inner = self(source)->inner();
    return inner->get_size(inner);
}

int aheadSetSize(burn_source *source, off_t size)
{
    burn_source *inner = self(source)->inner();
    return inner->set_size ? inner->set_size(inner, size) : 0;
}

int aheadCancel(burn_source *source) { return self(source)->cancel(); }

// burn_source_free calls this when the last reference goes and frees the struct itself afterwards.
void aheadFree(burn_source *source) { delete self(source); }

}  // namespace

// Takes over inner in every case: on failure it is cancelled and freed here and the result is
// null, so the caller must not free it again.
burn_source *readAhead(burn_source *inner, BufferedProbe buffered)
{
    const auto giveUp = [inner] {
        if (inner->version > 0 && inner->cancel)
            inner->cancel(inner);
        burn_source_free(inner);
        return nullptr;
    };
    auto *source = static_cast<burn_source *>(std::calloc(1, sizeof(burn_source)));
    if (!source)
        return giveUp();
    source->refcount = 1;
    // Version 1 makes libburn look at cancel. calloc leaves read null, which sends it to read_xt.
    source->version = 1;
    source->read_xt = aheadRead;
    source->get_size = aheadSize;
    source->set_size = aheadSetSize;
    source->free_data = aheadFree;
    source->cancel = aheadCancel;
    // No exception leaves the library: a ring or a thread that can't be had fails the write.
    try {
        source->data = new ReadAheadSource(inner, buffered);
    } catch (const std::exception &) {
        // When the constructor throws, the destructor does not run, so inner is still to be freed,
        // once, by giveUp.
        std::free(source);
        return giveUp();
    }
    return source;
}

}  // namespace asstorage
