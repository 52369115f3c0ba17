#pragma once
// The program's lock. Every live CCriticalSection is listed in CLockRegistry so
// that a thread's exception handler can release whatever that thread still
// held when it died (ReleaseLocksHeldByThread).
#include <condition_variable>
#include <cstdint>
#include <mutex>

// What the registry needs of a lock.
class CLock {
public:
    virtual ~CLock() = default;
    // Releases the lock when the given thread holds it; answers whether it did.
    virtual bool ReleaseIfHeldBy(uint32_t threadId) = 0;
};

// A recursive lock that knows its owner. Unlike a raw mutex it may be released
// on behalf of its owner from another thread (ReleaseIfHeldBy), which is what
// the registry does after a fault.
class CCriticalSection : public CLock {
public:
    CCriticalSection();
    ~CCriticalSection() override;
    CCriticalSection(const CCriticalSection&) = delete;
    CCriticalSection& operator=(const CCriticalSection&) = delete;

    // Enters (re-entry by the owner nests) and records the caller as owner.
    void Lock();
    // Leaves one level; the outermost leave clears the owner. A thread that is
    // not the owner changes nothing.
    void Unlock();
    bool ReleaseIfHeldBy(uint32_t threadId) override;

    // The thread inside the lock, 0 when free.
    uint32_t GetOwnerThreadId() const;
    // False when the registry was full at construction (the lock still works).
    bool IsRegistered() const { return m_bRegistered; }

    // The calling thread's id as the locks record it (never 0).
    static uint32_t CurrentThreadId();

private:
    mutable std::mutex m_Mutex;
    std::condition_variable m_Released;
    uint32_t m_uiOwnerThreadId = 0;
    uint32_t m_uiDepth = 0;
    bool m_bRegistered = false;
};

// Holds a CCriticalSection for the life of a scope.
class CScopedLock {
public:
    explicit CScopedLock(CCriticalSection& lock) : m_Lock(lock) { m_Lock.Lock(); }
    ~CScopedLock() { m_Lock.Unlock(); }
    CScopedLock(const CScopedLock&) = delete;
    CScopedLock& operator=(const CScopedLock&) = delete;

private:
    CCriticalSection& m_Lock;
};

// The process-wide list of live locks, in order of registration. Its own
// guard is a plain mutex, so the registry never lists itself.
class CLockRegistry {
public:
    static constexpr int LockRegistry_c_iMaxLocks = 32768;

    static CLockRegistry& GetInstance();

    // Refuses (answers false) once LockRegistry_c_iMaxLocks locks are listed.
    bool Add(CLock* lock);
    // Removes the lock keeping the order of the others; unknown locks are ignored.
    void Remove(CLock* lock);
    // Asks every listed lock to let go of the thread; answers how many did.
    int ReleaseLocksHeldByThread(uint32_t threadId);

    int GetCount() const;
    // The lock at a position, nullptr out of range.
    CLock* GetLock(int index) const;

private:
    CLockRegistry() = default;

    mutable std::mutex m_Mutex;
    CLock* m_apLocks[LockRegistry_c_iMaxLocks] = {};
    int m_iCount = 0;
};
