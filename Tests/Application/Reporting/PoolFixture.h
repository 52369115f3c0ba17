#pragma once
// Worker-pool helpers for tests of queued jobs: jobs that hold a worker until
// released, to keep reports waiting or to fill the pool until it refuses.
#include "Application/ThreadPool/ThreadPool.h"
#include "Platform/Threads/Mcl.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace ReportingTest {

class CBlockingJob : public Platform::CMclThreadHandler {
public:
    CBlockingJob(Platform::CMclEvent& release, std::atomic<int>& started) : m_Release(release), m_Started(started) {}
    uint32_t ThreadHandlerProc() override {
        m_Started.fetch_add(1);
        m_Release.Wait(Platform::Mcl_c_uiInfinite);
        return 0;
    }

private:
    Platform::CMclEvent& m_Release;
    std::atomic<int>& m_Started;
};

class CPoolBlocker {
public:
    ~CPoolBlocker() { Release(); }

    // Occupies every one of the pool's 10 workers; true once they all run.
    bool OccupyWorkers() { return Dispatch(10) && WaitStarted(10); }
    // Workers busy and all 20 waiting places taken: the next dispatch fails.
    bool FillPool() { return OccupyWorkers() && Dispatch(20); }
    void Release() { m_Release.Set(); }

private:
    bool Dispatch(int count) {
        for (int i = 0; i < count; ++i)
            if (!CFsThreadPool::Instance().DispatchThread(std::make_shared<CBlockingJob>(m_Release, m_iStarted)))
                return false;
        return true;
    }
    bool WaitStarted(int count) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (m_iStarted.load() < count) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    Platform::CMclEvent m_Release{true, false};
    std::atomic<int> m_iStarted{0};
};

} // namespace ReportingTest
