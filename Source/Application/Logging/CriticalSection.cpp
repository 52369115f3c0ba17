#include "Application/Logging/CriticalSection.h"

#include <sys/syscall.h>
#include <unistd.h>

CCriticalSection::CCriticalSection() {
    m_bRegistered = CLockRegistry::GetInstance().Add(this);
}

CCriticalSection::~CCriticalSection() {
    // Leave the registry first so a concurrent ReleaseLocksHeldByThread never
    // reaches a half-destroyed lock.
    if (m_bRegistered) CLockRegistry::GetInstance().Remove(this);
}

uint32_t CCriticalSection::CurrentThreadId() {
    thread_local const uint32_t id = (uint32_t)syscall(SYS_gettid);
    return id;
}

void CCriticalSection::Lock() {
    const uint32_t self = CurrentThreadId();
    std::unique_lock<std::mutex> guard(m_Mutex);
    if (m_uiOwnerThreadId == self) {
        ++m_uiDepth;
        return;
    }
    m_Released.wait(guard, [this] { return m_uiOwnerThreadId == 0; });
    m_uiOwnerThreadId = self;
    m_uiDepth = 1;
}

void CCriticalSection::Unlock() {
    const uint32_t self = CurrentThreadId();
    {
        std::lock_guard<std::mutex> guard(m_Mutex);
        if (m_uiOwnerThreadId != self) return;
        if (--m_uiDepth != 0) return;
        m_uiOwnerThreadId = 0;
    }
    m_Released.notify_one();
}

bool CCriticalSection::ReleaseIfHeldBy(uint32_t threadId) {
    {
        std::lock_guard<std::mutex> guard(m_Mutex);
        if (threadId == 0 || m_uiOwnerThreadId != threadId) return false;
        m_uiOwnerThreadId = 0;
        m_uiDepth = 0;
    }
    m_Released.notify_one();
    return true;
}

uint32_t CCriticalSection::GetOwnerThreadId() const {
    std::lock_guard<std::mutex> guard(m_Mutex);
    return m_uiOwnerThreadId;
}

CLockRegistry& CLockRegistry::GetInstance() {
    // Never destroyed: locks in static objects of other files leave it during
    // their own destruction, whatever the order.
    static CLockRegistry* const s_pRegistry = new CLockRegistry;
    return *s_pRegistry;
}

bool CLockRegistry::Add(CLock* lock) {
    if (!lock) return false;
    std::lock_guard<std::mutex> guard(m_Mutex);
    if (m_iCount >= LockRegistry_c_iMaxLocks) return false;
    m_apLocks[m_iCount++] = lock;
    return true;
}

void CLockRegistry::Remove(CLock* lock) {
    std::lock_guard<std::mutex> guard(m_Mutex);
    // From the back: locks mostly die in reverse order of their birth.
    for (int i = m_iCount - 1; i >= 0; --i) {
        if (m_apLocks[i] != lock) continue;
        for (int j = i + 1; j < m_iCount; ++j) m_apLocks[j - 1] = m_apLocks[j];
        m_apLocks[--m_iCount] = nullptr;
        return;
    }
}

int CLockRegistry::ReleaseLocksHeldByThread(uint32_t threadId) {
    std::lock_guard<std::mutex> guard(m_Mutex);
    int released = 0;
    for (int i = 0; i < m_iCount; ++i) {
        if (m_apLocks[i]->ReleaseIfHeldBy(threadId)) ++released;
    }
    return released;
}

int CLockRegistry::GetCount() const {
    std::lock_guard<std::mutex> guard(m_Mutex);
    return m_iCount;
}

CLock* CLockRegistry::GetLock(int index) const {
    std::lock_guard<std::mutex> guard(m_Mutex);
    if (index < 0 || index >= m_iCount) return nullptr;
    return m_apLocks[index];
}
