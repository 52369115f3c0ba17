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

// Shared with the jobs: queued jobs may still run after the blocker is gone.
struct SBlockState {
    Platform::CMclEvent release{true, false};
    std::atomic<int> started{0};
};

class CBlockingJob : public Platform::CMclThreadHandler {
public:
    explicit CBlockingJob(std::shared_ptr<SBlockState> state) : m_pState(std::move(state)) {}
    uint32_t ThreadHandlerProc() override {
        m_pState->started.fetch_add(1);
        m_pState->release.Wait(Platform::Mcl_c_uiInfinite);
        return 0;
    }

private:
    std::shared_ptr<SBlockState> m_pState;
};

class CPoolBlocker {
public:
    ~CPoolBlocker() { Release(); }

    // Occupies every one of the pool's 10 workers; true once they all run.
    bool OccupyWorkers() { return Dispatch(10) && WaitStarted(10); }
    // Workers busy and all 20 waiting places taken: the next dispatch fails.
    bool FillPool() { return OccupyWorkers() && Dispatch(20); }
    void Release() { m_pState->release.Set(); }

private:
    bool Dispatch(int count) {
        for (int i = 0; i < count; ++i)
            if (!CFsThreadPool::Instance().DispatchThread(std::make_shared<CBlockingJob>(m_pState)))
                return false;
        return true;
    }
    bool WaitStarted(int count) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (m_pState->started.load() < count) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    std::shared_ptr<SBlockState> m_pState = std::make_shared<SBlockState>();
};

} // namespace ReportingTest
