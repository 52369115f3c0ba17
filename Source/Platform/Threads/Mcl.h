#pragma once
// The thread kit: threads that run a handler object, events, semaphores,
// mutexes, critical sections and waits on one or several of them, in the shape
// the thread pool and the background jobs use.
//
// Every waitable object keeps its state under one kit-wide lock and one
// condition variable, so a wait on a collection can test and take several
// objects at once without lock-ordering trouble. The kit serves a handful of
// threads; the single lock is not a bottleneck at that scale.
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

namespace Platform {

constexpr uint32_t Mcl_c_uiInfinite = 0xFFFFFFFFu;
constexpr uint32_t Mcl_c_uiWaitObject0 = 0;
constexpr uint32_t Mcl_c_uiWaitTimeout = 0x102;
constexpr uint32_t Mcl_c_uiWaitFailed = 0xFFFFFFFFu;
constexpr int Mcl_c_iMaxWaitObjects = 64;

// The kernel's id of the calling thread (never 0).
uint32_t CurrentThreadId();

// Work run by a CMclThread.
class CMclThreadHandler {
public:
    virtual ~CMclThreadHandler() = default;
    virtual uint32_t ThreadHandlerProc() = 0;
};

// Something a thread can wait for. A successful wait takes what the kind
// defines: one count of a semaphore, the signal of an auto-reset event,
// ownership of a mutex; a manual-reset event or an ended thread stays signalled.
class CMclWaitableObject {
public:
    CMclWaitableObject() = default;
    virtual ~CMclWaitableObject() = default;
    CMclWaitableObject(const CMclWaitableObject&) = delete;
    CMclWaitableObject& operator=(const CMclWaitableObject&) = delete;

    // Mcl_c_uiWaitObject0 when the object was taken, Mcl_c_uiWaitTimeout when
    // the time ran out (a time-out of 0 only polls).
    uint32_t Wait(uint32_t timeoutMs);

protected:
    friend class CMclWaitableCollection;
    // Both run with the kit lock held.
    virtual bool IsSignalledLocked(uint32_t threadId) const = 0;
    virtual void TakeLocked(uint32_t threadId) = 0;
};

class CMclEvent final : public CMclWaitableObject {
public:
    explicit CMclEvent(bool manualReset = false, bool initiallySignalled = false);
    void Set();
    void Reset();

private:
    bool IsSignalledLocked(uint32_t threadId) const override;
    void TakeLocked(uint32_t threadId) override;

    const bool m_bManualReset;
    bool m_bSignalled;
};

class CMclSemaphore final : public CMclWaitableObject {
public:
    CMclSemaphore(int32_t initialCount, int32_t maximumCount);
    // Adds count; refuses (false, nothing changed) when that would pass the
    // maximum or count is not positive. previous receives the count before.
    bool Release(int32_t count = 1, int32_t* previous = nullptr);
    int32_t GetCount() const;

private:
    bool IsSignalledLocked(uint32_t threadId) const override;
    void TakeLocked(uint32_t threadId) override;

    int32_t m_iCount;
    const int32_t m_iMaximum;
};

// A recursive mutex that can be waited for with other objects. A mutex whose
// owner ended without releasing it stays owned.
class CMclMutex final : public CMclWaitableObject {
public:
    CMclMutex() = default;
    // Leaves one level; false when the caller does not own it.
    bool Release();

private:
    bool IsSignalledLocked(uint32_t threadId) const override;
    void TakeLocked(uint32_t threadId) override;

    uint32_t m_uiOwner = 0;
    uint32_t m_uiDepth = 0;
};

// A plain recursive lock (not waitable with others).
class CMclCritSec {
public:
    void Enter() { m_Mutex.lock(); }
    void Leave() { m_Mutex.unlock(); }

private:
    std::recursive_mutex m_Mutex;
};

class CMclAutoLock {
public:
    explicit CMclAutoLock(CMclCritSec& lock) : m_Lock(lock) { m_Lock.Enter(); }
    ~CMclAutoLock() { m_Lock.Leave(); }
    CMclAutoLock(const CMclAutoLock&) = delete;
    CMclAutoLock& operator=(const CMclAutoLock&) = delete;

private:
    CMclCritSec& m_Lock;
};

// A thread that starts at once and runs handler->ThreadHandlerProc(); it is
// signalled once that returned. The handler is not owned and must outlive the
// thread. Destruction waits for the thread to end (when called from the thread
// itself, it lets the thread run on). Failing to start throws std::system_error.
class CMclThread final : public CMclWaitableObject {
public:
    explicit CMclThread(CMclThreadHandler* handler);
    ~CMclThread() override;

    // The running thread's id; valid once the constructor returned.
    uint32_t GetThreadId() const { return m_uiThreadId; }
    // The handler's result; false while the thread still runs.
    bool GetExitCode(uint32_t& exitCode) const;

private:
    bool IsSignalledLocked(uint32_t threadId) const override;
    void TakeLocked(uint32_t) override {}
    void Run(CMclThreadHandler* handler);

    std::thread m_Thread;
    uint32_t m_uiThreadId = 0;
    bool m_bEnded = false;
    uint32_t m_uiExitCode = 0;
};

// Up to Mcl_c_iMaxWaitObjects objects waited for together.
class CMclWaitableCollection {
public:
    // False when the collection is full.
    bool AddObject(CMclWaitableObject& object);
    int GetCount() const { return m_iCount; }

    // Waiting for any answers Mcl_c_uiWaitObject0 + the lowest index among the
    // signalled objects and takes only that one. Waiting for all takes every
    // object at once, and only when all are signalled together. An empty
    // collection answers Mcl_c_uiWaitFailed.
    uint32_t Wait(bool waitAll, uint32_t timeoutMs);

private:
    CMclWaitableObject* m_apObjects[Mcl_c_iMaxWaitObjects] = {};
    int m_iCount = 0;
};

} // namespace Platform
