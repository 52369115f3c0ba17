#include "Application/Logging/CriticalSection.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

uint32_t IdOfAnotherThread() {
    uint32_t id = 0;
    std::thread([&] { id = CCriticalSection::CurrentThreadId(); }).join();
    return id;
}

TEST(CriticalSection, OwnerIsRecordedThroughNestedEntryAndClearedOnTheOutermostLeave) {
    CCriticalSection lock;
    const uint32_t self = CCriticalSection::CurrentThreadId();
    ASSERT_NE(self, 0u);
    EXPECT_EQ(lock.GetOwnerThreadId(), 0u);
    lock.Lock();
    lock.Lock();
    EXPECT_EQ(lock.GetOwnerThreadId(), self);
    lock.Unlock();
    EXPECT_EQ(lock.GetOwnerThreadId(), self);
    lock.Unlock();
    EXPECT_EQ(lock.GetOwnerThreadId(), 0u);
}

TEST(CriticalSection, ReleaseIfHeldByAnotherThreadsIdLeavesTheLockHeld) {
    CCriticalSection lock;
    lock.Lock();
    EXPECT_FALSE(lock.ReleaseIfHeldBy(IdOfAnotherThread()));
    EXPECT_FALSE(lock.ReleaseIfHeldBy(0));
    EXPECT_EQ(lock.GetOwnerThreadId(), CCriticalSection::CurrentThreadId());

    // A thread that is not the owner cannot leave it either.
    std::thread([&] { lock.Unlock(); }).join();
    EXPECT_EQ(lock.GetOwnerThreadId(), CCriticalSection::CurrentThreadId());
    lock.Unlock();
}

TEST(CriticalSection, ThreadsTakeTurnsAndNoIncrementIsLost) {
    CCriticalSection lock;
    int counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 2000; ++i) {
                CScopedLock guard(lock);
                const int seen = counter;
                EXPECT_EQ(lock.GetOwnerThreadId(), CCriticalSection::CurrentThreadId());
                counter = seen + 1;
            }
        });
    }
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(counter, 16000);
    EXPECT_EQ(lock.GetOwnerThreadId(), 0u);
}

TEST(LockRegistry, LocksJoinOnConstructionAndLeaveOnDestructionKeepingTheOrder) {
    CLockRegistry& registry = CLockRegistry::GetInstance();
    const int before = registry.GetCount();
    auto a = std::make_unique<CCriticalSection>();
    auto b = std::make_unique<CCriticalSection>();
    auto c = std::make_unique<CCriticalSection>();
    ASSERT_EQ(registry.GetCount(), before + 3);
    b.reset();
    ASSERT_EQ(registry.GetCount(), before + 2);
    EXPECT_EQ(registry.GetLock(before), a.get());
    EXPECT_EQ(registry.GetLock(before + 1), c.get());
    EXPECT_EQ(registry.GetLock(before + 2), nullptr);

    CCriticalSection stranger; // removing a lock twice changes nothing
    registry.Remove(&stranger);
    registry.Remove(&stranger);
    EXPECT_EQ(registry.GetCount(), before + 2);
    EXPECT_EQ(registry.GetLock(before + 1), c.get());
    registry.Add(&stranger); // so its destructor has something to remove
}

TEST(LockRegistry, LocksLeftHeldByADeadThreadAreReleasedForOthers) {
    CCriticalSection first, second, untouched;
    uint32_t deadThread = 0;
    std::thread([&] {
        deadThread = CCriticalSection::CurrentThreadId();
        first.Lock();
        second.Lock();
        second.Lock(); // nested entries go as one
    }).join();
    ASSERT_EQ(first.GetOwnerThreadId(), deadThread);

    EXPECT_EQ(CLockRegistry::GetInstance().ReleaseLocksHeldByThread(deadThread), 2);
    EXPECT_EQ(first.GetOwnerThreadId(), 0u);
    EXPECT_EQ(second.GetOwnerThreadId(), 0u);

    // Another thread can enter both now.
    std::thread([&] {
        CScopedLock a(first);
        CScopedLock b(second);
    }).join();
    EXPECT_EQ(CLockRegistry::GetInstance().ReleaseLocksHeldByThread(deadThread), 0);
}

TEST(LockRegistry, RefusesLocksPastItsCapacityAndKeepsWorkingAfterwards) {
    CLockRegistry& registry = CLockRegistry::GetInstance();
    std::vector<std::unique_ptr<CCriticalSection>> locks;
    while (registry.GetCount() < CLockRegistry::LockRegistry_c_iMaxLocks) {
        locks.push_back(std::make_unique<CCriticalSection>());
        ASSERT_TRUE(locks.back()->IsRegistered());
    }
    CLock* const last = registry.GetLock(CLockRegistry::LockRegistry_c_iMaxLocks - 1);
    {
        CCriticalSection refused;
        EXPECT_FALSE(refused.IsRegistered());
        EXPECT_FALSE(registry.Add(&refused));
        EXPECT_EQ(registry.GetCount(), CLockRegistry::LockRegistry_c_iMaxLocks);
        EXPECT_EQ(registry.GetLock(CLockRegistry::LockRegistry_c_iMaxLocks - 1), last);
        refused.Lock(); // an unlisted lock still locks
        EXPECT_EQ(refused.GetOwnerThreadId(), CCriticalSection::CurrentThreadId());
        refused.Unlock();
    }
    EXPECT_EQ(registry.GetCount(), CLockRegistry::LockRegistry_c_iMaxLocks);
    locks.pop_back();
    CCriticalSection fits;
    EXPECT_TRUE(fits.IsRegistered());
    while (!locks.empty()) locks.pop_back();
    EXPECT_LT(registry.GetCount(), 16);
}

} // namespace
