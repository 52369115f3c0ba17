#include "Platform/Threads/Mcl.h"

#include <chrono>
#include <condition_variable>
#include <sys/syscall.h>
#include <unistd.h>

namespace Platform {

namespace {

// Built on first use and never destroyed: a thread still waiting when the
// process exits must not find them gone, and destroying a condition variable
// that has waiters blocks the exit for ever.
std::mutex& KitLock() {
    static std::mutex* const s_pLock = new std::mutex;
    return *s_pLock;
}

std::condition_variable& KitChanged() {
    static std::condition_variable* const s_pChanged = new std::condition_variable;
    return *s_pChanged;
}

// Waits until ready() holds or the time-out passes; answers ready()'s last value.
template <class Ready>
bool WaitLocked(std::unique_lock<std::mutex>& lock, uint32_t timeoutMs, Ready ready) {
    if (timeoutMs == Mcl_c_uiInfinite) {
        KitChanged().wait(lock, ready);
        return true;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    return KitChanged().wait_until(lock, deadline, ready);
}

} // namespace

uint32_t CurrentThreadId() {
    thread_local const uint32_t s_uiId = (uint32_t)syscall(SYS_gettid);
    return s_uiId;
}

uint32_t CMclWaitableObject::Wait(uint32_t timeoutMs) {
    const uint32_t self = CurrentThreadId();
    std::unique_lock<std::mutex> lock(KitLock());
    if (!WaitLocked(lock, timeoutMs, [&] { return IsSignalledLocked(self); })) return Mcl_c_uiWaitTimeout;
    TakeLocked(self);
    return Mcl_c_uiWaitObject0;
}

// Events

CMclEvent::CMclEvent(bool manualReset, bool initiallySignalled)
    : m_bManualReset(manualReset), m_bSignalled(initiallySignalled) {}

void CMclEvent::Set() {
    std::lock_guard<std::mutex> lock(KitLock());
    m_bSignalled = true;
    KitChanged().notify_all();
}

void CMclEvent::Reset() {
    std::lock_guard<std::mutex> lock(KitLock());
    m_bSignalled = false;
}

bool CMclEvent::IsSignalledLocked(uint32_t) const { return m_bSignalled; }

void CMclEvent::TakeLocked(uint32_t) {
    if (!m_bManualReset) m_bSignalled = false;
}

// Semaphores

CMclSemaphore::CMclSemaphore(int32_t initialCount, int32_t maximumCount)
    : m_iCount(initialCount < 0 ? 0 : (initialCount > maximumCount ? maximumCount : initialCount)),
      m_iMaximum(maximumCount) {}

bool CMclSemaphore::Release(int32_t count, int32_t* previous) {
    std::lock_guard<std::mutex> lock(KitLock());
    if (previous) *previous = m_iCount;
    if (count <= 0 || count > m_iMaximum - m_iCount) return false;
    m_iCount += count;
    KitChanged().notify_all();
    return true;
}

int32_t CMclSemaphore::GetCount() const {
    std::lock_guard<std::mutex> lock(KitLock());
    return m_iCount;
}

bool CMclSemaphore::IsSignalledLocked(uint32_t) const { return m_iCount > 0; }

void CMclSemaphore::TakeLocked(uint32_t) { --m_iCount; }

// Mutexes

bool CMclMutex::Release() {
    std::lock_guard<std::mutex> lock(KitLock());
    if (m_uiDepth == 0 || m_uiOwner != CurrentThreadId()) return false;
    if (--m_uiDepth == 0) {
        m_uiOwner = 0;
        KitChanged().notify_all();
    }
    return true;
}

bool CMclMutex::IsSignalledLocked(uint32_t threadId) const { return m_uiDepth == 0 || m_uiOwner == threadId; }

void CMclMutex::TakeLocked(uint32_t threadId) {
    m_uiOwner = threadId;
    ++m_uiDepth;
}

// Threads

CMclThread::CMclThread(CMclThreadHandler* handler) {
    m_Thread = std::thread(&CMclThread::Run, this, handler);
    std::unique_lock<std::mutex> lock(KitLock());
    KitChanged().wait(lock, [this] { return m_uiThreadId != 0; });
}

CMclThread::~CMclThread() {
    if (!m_Thread.joinable()) return;
    if (m_Thread.get_id() == std::this_thread::get_id())
        m_Thread.detach();
    else
        m_Thread.join();
}

void CMclThread::Run(CMclThreadHandler* handler) {
    {
        std::lock_guard<std::mutex> lock(KitLock());
        m_uiThreadId = CurrentThreadId();
        KitChanged().notify_all();
    }
    const uint32_t exitCode = handler->ThreadHandlerProc();
    std::lock_guard<std::mutex> lock(KitLock());
    m_uiExitCode = exitCode;
    m_bEnded = true;
    KitChanged().notify_all();
}

bool CMclThread::GetExitCode(uint32_t& exitCode) const {
    std::lock_guard<std::mutex> lock(KitLock());
    if (!m_bEnded) return false;
    exitCode = m_uiExitCode;
    return true;
}

bool CMclThread::IsSignalledLocked(uint32_t) const { return m_bEnded; }

// Collections

bool CMclWaitableCollection::AddObject(CMclWaitableObject& object) {
    if (m_iCount >= Mcl_c_iMaxWaitObjects) return false;
    m_apObjects[m_iCount++] = &object;
    return true;
}

uint32_t CMclWaitableCollection::Wait(bool waitAll, uint32_t timeoutMs) {
    if (m_iCount == 0) return Mcl_c_uiWaitFailed;
    const uint32_t self = CurrentThreadId();
    int signalled = -1;
    auto ready = [&] {
        if (waitAll) {
            for (int i = 0; i < m_iCount; ++i)
                if (!m_apObjects[i]->IsSignalledLocked(self)) return false;
            return true;
        }
        for (int i = 0; i < m_iCount; ++i)
            if (m_apObjects[i]->IsSignalledLocked(self)) {
                signalled = i;
                return true;
            }
        return false;
    };
    std::unique_lock<std::mutex> lock(KitLock());
    if (!WaitLocked(lock, timeoutMs, ready)) return Mcl_c_uiWaitTimeout;
    if (waitAll) {
        for (int i = 0; i < m_iCount; ++i) m_apObjects[i]->TakeLocked(self);
        return Mcl_c_uiWaitObject0;
    }
    m_apObjects[signalled]->TakeLocked(self);
    return Mcl_c_uiWaitObject0 + (uint32_t)signalled;
}

} // namespace Platform
