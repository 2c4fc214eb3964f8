/*
 * Checks the reference counting of tvtl objects and the pointers that hold them. Probe writes each
 * AddRef, each Release and its own destruction to a log, and the tests read that log to verify
 * both the balance and the order of the calls. A new object starts at a count of zero, and the
 * pointer that takes it over adds the first reference.
 */
#include "foundation/RefCounted.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

class ICounted : public tvtl::IRefCounted {
public:
    virtual int value() = 0;
};

// Records each counting call and its destruction in a shared log.
class Probe : public tvtl::RefCountedObject<ICounted> {
public:
    // The log is held by reference, so it must outlive the object; the tests declare it before any
    // pointer.
    Probe(std::string name, std::vector<std::string> &log) : name_(std::move(name)), log_(log) {}
    ~Probe() override { log_.push_back(name_ + " destroyed"); }
    int32_t AddRef() override
    {
        log_.push_back(name_ + " AddRef");
        return RefCountedObject::AddRef();
    }
    int32_t Release() override
    {
        // Logged before the base call, which may destroy the object and with it name_.
        log_.push_back(name_ + " Release");
        return RefCountedObject::Release();
    }
    int value() override { return 7; }

private:
    std::string name_;
    std::vector<std::string> &log_;
};

// Hands out an object through an out-parameter, already carrying the holder's reference.
bool create(std::vector<std::string> &log, ICounted **out)
{
    // The count goes to 1 here, to 2 with the caller's reference and back to 1 when local is
    // destroyed. With a null out the object dies on return.
    tvtl::RefCountedPtr<ICounted> local(new Probe("p", log));
    if (out) {
        *out = local.get();
        (*out)->AddRef();
    }
    return true;
}

}  // namespace

TEST(RefCounted, CountsAndReleaseAtZeroDestroys)
{
    std::vector<std::string> log;
    auto *p = new Probe("p", log);
    EXPECT_EQ(p->AddRef(), 1);
    EXPECT_EQ(p->AddRef(), 2);
    EXPECT_EQ(p->GetRefCount(), 2);
    EXPECT_EQ(p->Release(), 1);
    EXPECT_EQ(p->Release(), 0);
    EXPECT_EQ(log.back(), "p destroyed");

    auto *fresh = new Probe("q", log);
    // Releasing an object that was never referenced destroys it and returns 0, not -1.
    EXPECT_EQ(fresh->Release(), 0);
    EXPECT_EQ(log.back(), "q destroyed");
}

TEST(RefCounted, PointerLifetimeAndEmptyCopies)
{
    std::vector<std::string> log;
    {
        tvtl::RefCountedPtr<ICounted> ptr(new Probe("p", log));
        EXPECT_EQ(ptr->GetRefCount(), 1);
        EXPECT_EQ(ptr->value(), 7);
    }
    EXPECT_EQ(log.back(), "p destroyed");

    log.clear();
    tvtl::RefCountedPtr<ICounted> empty;
    tvtl::RefCountedPtr<ICounted> copy(empty);
    EXPECT_FALSE(copy);
    copy.reset(nullptr);
    EXPECT_TRUE(log.empty());
}

TEST(RefCounted, ResetReleasesOldBeforeReferencingNew)
{
    std::vector<std::string> log;
    tvtl::RefCountedPtr<ICounted> ptr(new Probe("p", log));
    log.clear();
    ptr.reset(new Probe("q", log));
    // Guards the indexing below.
    ASSERT_GE(log.size(), 3u);
    // The old object is gone before the new one gets its reference, so code that runs in its
    // destructor can't count on the new one being held.
    EXPECT_EQ(log[0], "p Release");
    EXPECT_EQ(log[1], "p destroyed");
    EXPECT_EQ(log[2], "q AddRef");
    ptr.reset();
    EXPECT_EQ(log.back(), "q destroyed");
    EXPECT_FALSE(ptr);
}

TEST(RefCounted, SelfResetAndSelfAssignmentKeepTheObject)
{
    std::vector<std::string> log;
    tvtl::RefCountedPtr<ICounted> ptr(new Probe("p", log));
    // The pointer holds the sole reference, so releasing before referencing would destroy the
    // object it is about to keep.
    ptr.reset(ptr.get());
    auto &alias = ptr;
    ptr = alias;
    ASSERT_TRUE(ptr);
    EXPECT_EQ(ptr->GetRefCount(), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "p destroyed"), 0);
}

TEST(RefCounted, OutParameterHandsOverOneReference)
{
    std::vector<std::string> log;
    {
        tvtl::RefCountedPtr<ICounted> received;
        // Taking the address of the smart pointer yields the address of the raw pointer inside.
        // create writes there directly, and received takes over the reference without adding one:
        // the count stays 1.
        ASSERT_TRUE(create(log, &received));
        ASSERT_TRUE(received);
        EXPECT_EQ(received->GetRefCount(), 1);
    }
    EXPECT_EQ(log.back(), "p destroyed");

    log.clear();
    EXPECT_TRUE(create(log, nullptr));
    EXPECT_EQ(log.back(), "p destroyed");
}

TEST(RefCounted, ContainerElementsHoldOneReferenceEach)
{
    std::vector<std::string> log;
    auto *p = new Probe("p", log);
    std::vector<tvtl::RefCountedPtr_STLSafe<ICounted>> items;
    items.emplace_back(p);
    items.push_back(items.front());
    items.reserve(16);  // moves the elements
    // Growing the vector moves or copies the elements, and the count must still match the two of
    // them; the raw pointer p holds no reference.
    EXPECT_EQ(p->GetRefCount(), 2);
    items.erase(items.begin());
    EXPECT_EQ(p->GetRefCount(), 1);
    items.clear();
    EXPECT_EQ(log.back(), "p destroyed");
}

TEST(RefCounted, ReferencesFromManyThreadsBalance)
{
    std::vector<std::string> log;
    // Has no log, since several threads appending to one vector would be a data race.
    class Quiet : public tvtl::RefCountedObject<ICounted> {
    public:
        explicit Quiet(bool &gone) : gone_(gone) {}
        ~Quiet() override { gone_ = true; }
        int value() override { return 0; }
        bool &gone_;
    };
    bool gone = false;
    tvtl::RefCountedPtr_STLSafe<ICounted> shared(new Quiet(gone));
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 20000; ++i) {
                tvtl::RefCountedPtr_STLSafe<ICounted> copy(shared);
            }
        });
    for (auto &thread : threads)
        thread.join();
    // Eight threads each copy and drop the pointer 20000 times. One lost update among these 160000
    // pairs would leave a count other than 1 or destroy the object early. The threads are joined
    // first, so the count is at rest.
    EXPECT_EQ(shared->GetRefCount(), 1);
    shared.reset();
    EXPECT_TRUE(gone);
}
