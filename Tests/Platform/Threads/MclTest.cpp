/*
 * Exercises the waitable objects of the threading layer, alone and grouped in a collection, and
 * the critical section. A wait of 0 only polls, so much of the state can be checked from a single
 * thread. Where others are needed, a CFunctionHandler carries a lambda into a CMclThread, which
 * starts running when constructed; the threads then report through atomics or a locked counter,
 * and short sleeps give them time to reach their waits.
 */
#include "Platform/Threads/Mcl.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <cstdlib>
#include <thread>
#include <unistd.h>

using namespace Platform;

namespace {

// Lets a lambda serve as a thread's body. One handler may drive several threads at once, so the
// lambda must stand being run in parallel. The lambdas here capture by reference: the handler and
// what it captures must outlive the threads.
class CFunctionHandler : public CMclThreadHandler {
public:
    explicit CFunctionHandler(std::function<uint32_t()> body) : m_Body(std::move(body)) {}
    uint32_t ThreadHandlerProc() override { return m_Body(); }

private:
    std::function<uint32_t()> m_Body;
};

} // namespace

TEST(MclSemaphore, CountsBetweenZeroAndItsMaximum) {
    // Starts at 1 with a maximum of 2: the first wait takes the count to 0 and the second finds
    // nothing.
    CMclSemaphore semaphore(1, 2);
    EXPECT_EQ(semaphore.Wait(0), Mcl_c_uiWaitObject0);
    EXPECT_EQ(semaphore.Wait(0), Mcl_c_uiWaitTimeout);
    int32_t previous = -1;
    EXPECT_TRUE(semaphore.Release(2, &previous));
    EXPECT_EQ(previous, 0);
    // 2 + 1 would pass the maximum, so the whole release is refused and the count stays 2; the
    // previous count is reported all the same.
    EXPECT_FALSE(semaphore.Release(1, &previous)) << "past the maximum";
    EXPECT_EQ(previous, 2);
    EXPECT_FALSE(semaphore.Release(0));
    EXPECT_EQ(semaphore.GetCount(), 2);
}

TEST(MclWaitableCollection, WaitForAnyTakesOnlyTheLowestSignalledObject) {
    CMclEvent stop(true, false);
    CMclSemaphore first(0, 5), second(0, 5);
    CMclWaitableCollection all;
    // The order of adding fixes the index that Wait reports: stop is 0, first is 1, second is 2.
    ASSERT_TRUE(all.AddObject(stop));
    ASSERT_TRUE(all.AddObject(first));
    ASSERT_TRUE(all.AddObject(second));
    EXPECT_EQ(all.Wait(false, 0), Mcl_c_uiWaitTimeout);

    second.Release(1);
    first.Release(1);
    // second was released earlier, but the lower index wins and only that object is consumed.
    EXPECT_EQ(all.Wait(false, 0), Mcl_c_uiWaitObject0 + 1);
    EXPECT_EQ(first.GetCount(), 0);
    EXPECT_EQ(second.GetCount(), 1);

    stop.Set();
    // The manual-reset event stays signalled and keeps winning.
    EXPECT_EQ(all.Wait(false, 0), Mcl_c_uiWaitObject0);
    EXPECT_EQ(all.Wait(false, 0), Mcl_c_uiWaitObject0);
    EXPECT_EQ(second.GetCount(), 1);
}

TEST(MclWaitableCollection, WaitForAllTakesEverythingAtOnceOrNothing) {
    CMclSemaphore a(1, 1), b(0, 1);
    CMclWaitableCollection both;
    both.AddObject(a);
    both.AddObject(b);
    EXPECT_EQ(both.Wait(true, 20), Mcl_c_uiWaitTimeout);
    EXPECT_EQ(a.GetCount(), 1) << "nothing taken while one was missing";
    b.Release(1);
    // Success of a wait for all is reported as plain Mcl_c_uiWaitObject0, with no index to tell.
    EXPECT_EQ(both.Wait(true, 0), Mcl_c_uiWaitObject0);
    EXPECT_EQ(a.GetCount(), 0);
    EXPECT_EQ(b.GetCount(), 0);
}

TEST(MclWaitableCollection, HoldsAtMost64Objects) {
    CMclEvent event;
    CMclWaitableCollection collection;
    // An empty collection fails at once instead of timing out.
    EXPECT_EQ(collection.Wait(false, 0), Mcl_c_uiWaitFailed);
    // The same event may be added again and again, and each entry counts towards the limit.
    for (int i = 0; i < Mcl_c_iMaxWaitObjects; ++i) ASSERT_TRUE(collection.AddObject(event));
    EXPECT_FALSE(collection.AddObject(event));
}

TEST(MclEvent, AutoResetReleasesOneWaiterPerSet) {
    CMclEvent event(false, false);
    std::atomic<int> woken{0};
    CFunctionHandler waiter([&] {
        if (event.Wait(2000) == Mcl_c_uiWaitObject0) ++woken;
        return 0u;
    });
    CMclThread one(&waiter), two(&waiter);
    // Nothing is lost if neither thread is waiting yet: an auto-reset event stays signalled until
    // one waiter takes it.
    event.Set();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(woken.load(), 1);
    // Has to come after the first signal was taken; two sets in a row on a signalled event would
    // merge into one and leave a thread waiting.
    event.Set();
    EXPECT_EQ(one.Wait(3000), Mcl_c_uiWaitObject0);
    EXPECT_EQ(two.Wait(3000), Mcl_c_uiWaitObject0);
    EXPECT_EQ(woken.load(), 2);
    EXPECT_EQ(event.Wait(0), Mcl_c_uiWaitTimeout);
}

// A program may end with a worker still waiting (one it never stopped): the
// exit must not wait for it. Watched in a process of its own.
TEST(MclEvent, AThreadStillWaitingDoesNotHoldUpTheExit) {
    // This style runs the test program afresh for the child, so no threads of earlier tests are
    // involved.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // If the child hangs, the alarm kills it by signal, which ExitedWithCode does not accept.
    EXPECT_EXIT(
        {
            alarm(20); // a hung exit ends as a failure instead of a hung test
            auto* never = new CMclEvent(true, false); // outlives the exit on purpose
            std::thread([never] { never->Wait(Mcl_c_uiInfinite); }).detach();
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(MclMutex, IsRecursiveAndOwnedByOneThread) {
    CMclMutex mutex;
    ASSERT_EQ(mutex.Wait(0), Mcl_c_uiWaitObject0);
    ASSERT_EQ(mutex.Wait(0), Mcl_c_uiWaitObject0);
    std::atomic<uint32_t> otherGot{0};
    // Starts as true, so that only a refused release can make it false.
    std::atomic<bool> otherReleased{true};
    CFunctionHandler other([&] {
        otherReleased = mutex.Release();
        otherGot = mutex.Wait(3000);
        mutex.Release();
        return 0u;
    });
    {
        CMclThread thread(&other);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_FALSE(otherReleased.load()) << "only the owner releases";
        // Two waits need two releases: this one takes the hold from 2 to 1, and the other thread
        // has to stay blocked until the second.
        EXPECT_TRUE(mutex.Release());
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_EQ(otherGot.load(), 0u) << "still held once";
        EXPECT_TRUE(mutex.Release());
        EXPECT_EQ(thread.Wait(3000), Mcl_c_uiWaitObject0);
    }
    EXPECT_EQ(otherGot.load(), Mcl_c_uiWaitObject0);
    // Nobody holds the mutex any more, so a further release by its former owner is refused too.
    EXPECT_FALSE(mutex.Release());
}

TEST(MclThread, RunsTheHandlerOnItsOwnThreadAndSignalsItsEnd) {
    CMclEvent go(true, false);
    std::atomic<uint32_t> ranOn{0};
    CFunctionHandler handler([&] {
        ranOn = CurrentThreadId();
        go.Wait(Mcl_c_uiInfinite);
        return 7u;
    });
    CMclThread thread(&handler);
    EXPECT_NE(thread.GetThreadId(), CurrentThreadId());
    uint32_t exitCode = 0;
    // The handler is blocked on go, so the thread cannot have ended, and there is no exit code to
    // fetch yet.
    EXPECT_EQ(thread.Wait(20), Mcl_c_uiWaitTimeout);
    EXPECT_FALSE(thread.GetExitCode(exitCode));
    go.Set();
    EXPECT_EQ(thread.Wait(3000), Mcl_c_uiWaitObject0);
    EXPECT_EQ(thread.Wait(0), Mcl_c_uiWaitObject0) << "an ended thread stays signalled";
    ASSERT_TRUE(thread.GetExitCode(exitCode));
    EXPECT_EQ(exitCode, 7u);
    EXPECT_EQ(ranOn.load(), thread.GetThreadId());
}

TEST(MclCritSec, SerialisesIncrementsFromManyThreads) {
    CMclCritSec lock;
    int counter = 0;
    CFunctionHandler adder([&] {
        for (int i = 0; i < 10000; ++i) {
            CMclAutoLock hold(lock);
            CMclAutoLock again(lock); // recursive
            // A plain int on purpose: the lock alone keeps the three threads from losing
            // increments.
            ++counter;
        }
        return 0u;
    });
    {
        // The destructors at the end of this block wait for the threads, so the count below is
        // final and can be read without the lock: 3 times 10000.
        CMclThread a(&adder), b(&adder), c(&adder);
    }
    EXPECT_EQ(counter, 30000);
}
