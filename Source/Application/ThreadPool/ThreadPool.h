#pragma once
// The worker pool that runs background jobs: a fixed set of worker threads fed
// from a bounded queue. Dispatching never waits; a full queue refuses the job.
//
// A refusal is reported, but never from the dispatching thread: the report
// goes out over the network, and the dispatcher is often the main thread in
// its frame loop. Refusals are parked and sent by the next worker that
// finishes a job (or by Shutdown, after the workers have ended).
#include "Platform/Threads/Mcl.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

using Platform::CMclThreadHandler;

// Sends one event report at once on the calling thread (category, text, value).
using ThreadPoolEventReporter = void (*)(const char* category, const std::string& text, int32_t value);

class CThreadPool {
public:
    virtual ~CThreadPool() = default;
    // 1 accepted, 0 refused.
    virtual int32_t DispatchThread(std::shared_ptr<CMclThreadHandler> job) = 0;
};

// The bounded ring of waiting jobs.
class CJobQueue {
public:
    explicit CJobQueue(int32_t capacity);

    // Never waits: false when every slot is taken.
    bool Put(const std::shared_ptr<CMclThreadHandler>& job);
    // Waits for a job or the stop event, the stop winning when both are there;
    // false on stop.
    bool Get(Platform::CMclEvent& stop, std::shared_ptr<CMclThreadHandler>& job);

    int32_t GetCapacity() const { return m_iCapacity; }

private:
    Platform::CMclCritSec m_Lock;
    std::unique_ptr<std::shared_ptr<CMclThreadHandler>[]> m_aSlots;
    Platform::CMclSemaphore m_Items;
    Platform::CMclSemaphore m_Free;
    int32_t m_iGetIndex = 0;
    int32_t m_iPutIndex = 0;
    const int32_t m_iCapacity;
};

constexpr int32_t FixedThreadPool_c_iMaxThreads = 64;

class CFixedThreadPool : public CThreadPool, private CMclThreadHandler {
public:
    // At least one thread is made; at most FixedThreadPool_c_iMaxThreads.
    explicit CFixedThreadPool(int32_t threads);
    // Stops the workers after their current jobs and waits for them; jobs
    // still queued never run.
    ~CFixedThreadPool() override;

    int32_t DispatchThread(std::shared_ptr<CMclThreadHandler> job) override;

    int32_t GetThreadCount() const { return m_iThreadCount; }
    int32_t GetQueueCapacity() const { return m_Queue.GetCapacity(); }

private:
    // The worker loop, run by every worker thread.
    uint32_t ThreadHandlerProc() override;

    CJobQueue m_Queue;
    const int32_t m_iThreadCount;
    Platform::CMclEvent m_StopEvent{true, false};
    std::unique_ptr<Platform::CMclThread> m_apWorkers[FixedThreadPool_c_iMaxThreads];
};

// The process-wide pool.
class CFsThreadPool {
public:
    static CFsThreadPool& Instance();

    // 10 workers, 20 queue slots.
    void Init();
    // Makes the pool unless one exists; the name is kept and not used.
    void Create(int32_t threads, const std::string& name);
    // True when the job was queued. Without a pool: false, nothing reported.
    bool DispatchThread(std::shared_ptr<CMclThreadHandler> job);
    // Stops and waits for the workers, then sends refusal reports still parked.
    // Never call it from a worker.
    void Shutdown();

    bool HasPool() const;
    int32_t GetAttempts() const { return m_iAttempts.load(); }
    int32_t GetSuccesses() const { return m_iSuccesses.load(); }
    const CFixedThreadPool* GetPool() const { return m_pPool.load(); }

    // Where the pool's events go (the event reporter's send-at-once entry);
    // nullptr drops them. Safe to call at any time.
    static void SetEventReporter(ThreadPoolEventReporter reporter);
    // Sends one report at once on this thread through the reporter.
    static void ReportEventNow(const char* category, const std::string& text, int32_t value);
    // Sends the parked refusal reports on this thread (workers call it after
    // each job). Cheap when nothing is parked.
    static void SendParkedReports();

    ~CFsThreadPool();

private:
    CFsThreadPool() = default;
    CFsThreadPool(const CFsThreadPool&) = delete;
    CFsThreadPool& operator=(const CFsThreadPool&) = delete;

    static void ParkReport(const char* category, std::string text);

    // Owned. Dispatchers count themselves in m_iInFlight before they read it,
    // so Shutdown can take the pool away and wait out the dispatches that
    // still use it without ever making a dispatcher wait.
    std::atomic<CFixedThreadPool*> m_pPool{nullptr};
    std::atomic<int32_t> m_iInFlight{0};
    std::atomic<int32_t> m_iAttempts{0};
    std::atomic<int32_t> m_iSuccesses{0};
    std::string m_strName;
};
