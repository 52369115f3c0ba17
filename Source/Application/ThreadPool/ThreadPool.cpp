#include "Application/ThreadPool/ThreadPool.h"

#include "Application/Crash/Exception.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

namespace {

void Trace(const char* format, unsigned long threadId, int jobs = 0) {
    std::printf(format, threadId, jobs);
    std::fflush(stdout);
}

std::atomic<ThreadPoolEventReporter> g_Reporter{nullptr};

// Refusal reports waiting for a thread that may block on the network. Bounded:
// a dispatcher hammering a full queue must not grow it without end.
constexpr size_t ThreadPool_c_uiMaxParkedReports = 64;

struct SParkedReports {
    std::mutex lock;
    std::deque<std::pair<std::string, std::string>> reports;
    std::atomic<bool> any{false};
};

SParkedReports& Parked() {
    static SParkedReports s_Parked;
    return s_Parked;
}

} // namespace

// Job queue

CJobQueue::CJobQueue(int32_t capacity)
    : m_aSlots(new std::shared_ptr<CMclThreadHandler>[(size_t)capacity]),
      m_Items(0, capacity),
      m_Free(capacity, capacity),
      m_iCapacity(capacity) {}

bool CJobQueue::Put(const std::shared_ptr<CMclThreadHandler>& job) {
    if (m_Free.Wait(0) != Platform::Mcl_c_uiWaitObject0) return false;
    Platform::CMclAutoLock lock(m_Lock);
    m_aSlots[(size_t)m_iPutIndex] = job;
    m_iPutIndex = (m_iPutIndex + 1) % m_iCapacity;
    m_Items.Release(1);
    return true;
}

bool CJobQueue::Get(Platform::CMclEvent& stop, std::shared_ptr<CMclThreadHandler>& job) {
    Platform::CMclWaitableCollection pair;
    pair.AddObject(stop);
    pair.AddObject(m_Items);
    if (pair.Wait(false, Platform::Mcl_c_uiInfinite) != Platform::Mcl_c_uiWaitObject0 + 1) return false;
    Platform::CMclAutoLock lock(m_Lock);
    // The slot gives up its reference here, so a finished job is not kept
    // alive by the queue until its slot comes round again.
    job = std::move(m_aSlots[(size_t)m_iGetIndex]);
    m_iGetIndex = (m_iGetIndex + 1) % m_iCapacity;
    m_Free.Release(1);
    return true;
}

// Fixed pool

CFixedThreadPool::CFixedThreadPool(int32_t threads)
    : m_Queue(std::min(2 * std::max(threads, 1), FixedThreadPool_c_iMaxThreads)),
      m_iThreadCount(std::clamp(threads, 1, FixedThreadPool_c_iMaxThreads)) {
    Trace("[0x%08lx] CFixedThreadPool::CFixedThreadPool\n", Platform::CurrentThreadId());
    for (int32_t i = 0; i < m_iThreadCount; ++i)
        m_apWorkers[i] = std::make_unique<Platform::CMclThread>(static_cast<CMclThreadHandler*>(this));
}

CFixedThreadPool::~CFixedThreadPool() {
    Trace("[0x%08lx] CFixedThreadPool::~CFixedThreadPool entered\n", Platform::CurrentThreadId());
    m_StopEvent.Set();
    Platform::CMclWaitableCollection workers;
    for (int32_t i = 0; i < m_iThreadCount; ++i) workers.AddObject(*m_apWorkers[i]);
    workers.Wait(true, Platform::Mcl_c_uiInfinite);
    Trace("[0x%08lx] CFixedThreadPool::~CFixedThreadPool returning\n", Platform::CurrentThreadId());
    for (int32_t i = 0; i < m_iThreadCount; ++i) m_apWorkers[i].reset();
}

int32_t CFixedThreadPool::DispatchThread(std::shared_ptr<CMclThreadHandler> job) {
    return m_Queue.Put(job) ? 1 : 0;
}

uint32_t CFixedThreadPool::ThreadHandlerProc() {
    Trace("[0x%08lx] CFixedThreadPool::ThreadHandlerProc started\n", Platform::CurrentThreadId());
    int jobs = 0;
    std::shared_ptr<CMclThreadHandler> job;
    while (m_Queue.Get(m_StopEvent, job)) {
        // Jobs catch their own failures; whatever still escapes is reported
        // here and the worker carries on with the next job. A fault becomes a
        // CException only on a worker where a job installed the translator.
        try {
            RunTranslated([&] { job->ThreadHandlerProc(); });
        } catch (const CException& e) {
            char text[160];
            std::snprintf(text, sizeof text, "CFixedThreadPool::ThreadHandlerProc Exception %X at address 0x%08" PRIX64,
                          e.GetCode(), e.GetAddress());
            CFsThreadPool::ReportEventNow("Exception", text, 0);
        } catch (...) {
            CFsThreadPool::ReportEventNow("Exception", "CFixedThreadPool::ThreadHandlerProc unknown exception", 0);
        }
        job.reset();
        ++jobs;
        CFsThreadPool::SendParkedReports();
    }
    Trace("[0x%08lx] CFixedThreadPool::ThreadHandlerProc done, %d jobs handled\n", Platform::CurrentThreadId(), jobs);
    return 0;
}

// Process pool

CFsThreadPool& CFsThreadPool::Instance() {
    static CFsThreadPool s_Instance;
    return s_Instance;
}

CFsThreadPool::~CFsThreadPool() { Shutdown(); }

void CFsThreadPool::Init() { Create(10, ""); }

void CFsThreadPool::Create(int32_t threads, const std::string& name) {
    m_strName = name;
    if (m_pPool.load()) return;
    auto* pool = new CFixedThreadPool(threads);
    CFixedThreadPool* none = nullptr;
    if (!m_pPool.compare_exchange_strong(none, pool)) delete pool;
}

bool CFsThreadPool::HasPool() const { return m_pPool.load() != nullptr; }

bool CFsThreadPool::DispatchThread(std::shared_ptr<CMclThreadHandler> job) {
    m_iInFlight.fetch_add(1);
    CFixedThreadPool* pool = m_pPool.load();
    if (!pool) {
        m_iInFlight.fetch_sub(1);
        return false;
    }
    bool accepted = false;
    try {
        m_iAttempts.fetch_add(1);
        if (pool->DispatchThread(std::move(job)) == 1) {
            m_iSuccesses.fetch_add(1);
            accepted = true;
        } else {
            ParkReport("WebClient", "Failed to dispatch thread after " + std::to_string(m_iSuccesses.load()) +
                                        " successfully dispatched");
        }
    } catch (...) {
        ParkReport("Exception", "CFsThreadPool::DispatchThread");
    }
    m_iInFlight.fetch_sub(1);
    return accepted;
}

void CFsThreadPool::Shutdown() {
    CFixedThreadPool* pool = m_pPool.exchange(nullptr);
    if (pool) {
        while (m_iInFlight.load() != 0) std::this_thread::yield();
        delete pool;
    }
    SendParkedReports();
}

void CFsThreadPool::SetEventReporter(ThreadPoolEventReporter reporter) { g_Reporter.store(reporter); }

void CFsThreadPool::ReportEventNow(const char* category, const std::string& text, int32_t value) {
    if (ThreadPoolEventReporter reporter = g_Reporter.load()) reporter(category, text, value);
}

void CFsThreadPool::ParkReport(const char* category, std::string text) {
    SParkedReports& parked = Parked();
    std::lock_guard<std::mutex> lock(parked.lock);
    if (parked.reports.size() >= ThreadPool_c_uiMaxParkedReports) return;
    parked.reports.emplace_back(category, std::move(text));
    parked.any.store(true);
}

void CFsThreadPool::SendParkedReports() {
    SParkedReports& parked = Parked();
    if (!parked.any.load()) return;
    for (;;) {
        std::pair<std::string, std::string> report;
        {
            std::lock_guard<std::mutex> lock(parked.lock);
            if (parked.reports.empty()) {
                parked.any.store(false);
                return;
            }
            report = std::move(parked.reports.front());
            parked.reports.pop_front();
        }
        ReportEventNow(report.first.c_str(), report.second, 0);
    }
}
