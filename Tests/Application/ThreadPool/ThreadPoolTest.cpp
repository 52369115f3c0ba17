/*
 * Tests the process-wide CFsThreadPool and the CFixedThreadPool beneath it with real threads. Jobs
 * stop at a gate until the test opens it, so workers and queue slots can be filled in known steps.
 * Counters and a locked list of reports then show which jobs ran, which were refused and what was
 * reported. Since the process-wide pool's counters carry on from test to test, the tests compare
 * differences and not absolute values. Gates must be opened before a shut-down, which waits for
 * running jobs.
 */
#include "Application/ThreadPool/ThreadPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

struct SReport {
    std::string strCategory;
    std::string strText;
    int32_t iValue;
    // The thread that made the report, which lets a test tell a worker from the dispatcher.
    uint32_t uiThread;
};

// Records every event the pool reports.
struct SReports {
    std::mutex lock;
    std::condition_variable changed;
    std::vector<SReport> list;

    static SReports& Get() {
        static SReports s_Reports;
        return s_Reports;
    }
    static void Record(const char* category, const std::string& text, int32_t value) {
        SReports& r = Get();
        {
            // The inner block releases the lock before the notification, so a woken waiter can
            // take it at once.
            std::lock_guard<std::mutex> hold(r.lock);
            r.list.push_back({category, text, value, Platform::CurrentThreadId()});
        }
        r.changed.notify_all();
    }
    // Returns a copy made under the lock, also when the time runs out; callers check its size.
    std::vector<SReport> WaitFor(size_t count, int timeoutMs = 3000) {
        std::unique_lock<std::mutex> hold(lock);
        changed.wait_for(hold, std::chrono::milliseconds(timeoutMs), [&] { return list.size() >= count; });
        return list;
    }
    size_t Count() {
        std::lock_guard<std::mutex> hold(lock);
        return list.size();
    }
    void Clear() {
        std::lock_guard<std::mutex> hold(lock);
        list.clear();
    }
};

// A job that holds its worker until the gate opens and records when it ran.
struct SGate {
    // One Set lets through the jobs waiting now and those that arrive later: the first test opens
    // it once and still sees 31 starts.
    Platform::CMclEvent open{true, false};
    std::atomic<int> started{0};
    std::mutex lock;
    std::vector<int> order;
};

// Keeps a reference to the gate, so the gate must outlive the job, including the time the job
// spends in the queue.
class CGatedJob : public CMclThreadHandler {
public:
    CGatedJob(SGate& gate, int id) : m_Gate(gate), m_iId(id) {}
    uint32_t ThreadHandlerProc() override {
        {
            std::lock_guard<std::mutex> hold(m_Gate.lock);
            m_Gate.order.push_back(m_iId);
        }
        // Counted after the id is stored, so a test that has seen n starts finds at least n ids in
        // the list.
        ++m_Gate.started;
        m_Gate.open.Wait(Platform::Mcl_c_uiInfinite);
        return 0;
    }

private:
    SGate& m_Gate;
    int m_iId;
};

class CThrowingJob : public CMclThreadHandler {
public:
    uint32_t ThreadHandlerProc() override { throw std::runtime_error("job failed"); }
};

// Polls every 2 ms and gives false after the time limit, so a job that never starts fails the test
// instead of hanging it.
template <class Pred>
bool WaitUntil(Pred pred, int timeoutMs = 3000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

class ThreadPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        SReports::Get().Clear();
        CFsThreadPool::SetEventReporter(&SReports::Record);
    }
    void TearDown() override {
        // A failed assertion may leave jobs holding their workers.
        gate.open.Set();
        queued.open.Set();
        // Would not return while a job still waits at a closed gate, so both gates are opened
        // first. The reporter is removed last, when no worker is left to call it.
        CFsThreadPool::Instance().Shutdown();
        CFsThreadPool::SetEventReporter(nullptr);
    }
    CFsThreadPool& Pool() { return CFsThreadPool::Instance(); }
    // Outlive the pool's shut-down in TearDown, so no job sees a dead gate.
    SGate gate;
    SGate queued;
};

} // namespace

TEST_F(ThreadPoolTest, BusyQueuedRefusedAndFreedAgain) {
    Pool().Init();
    const int32_t before = Pool().GetSuccesses();
    // Attempts less successes are the refusals so far; the last check subtracts them to find
    // exactly one new refusal.
    const int32_t refusedBefore = Pool().GetAttempts() - before;
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(Pool().DispatchThread(std::make_shared<CGatedJob>(gate, i)));
    // Until each worker has taken its job, some of the ten still fill queue slots and the next
    // twenty would not all fit.
    ASSERT_TRUE(WaitUntil([&] { return gate.started.load() == 10; })) << "all ten workers busy";
    for (int i = 10; i < 30; ++i) ASSERT_TRUE(Pool().DispatchThread(std::make_shared<CGatedJob>(gate, i))) << i;

    // The queue is full: the next job is refused at once...
    auto refused = std::make_shared<CGatedJob>(gate, 99);
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_FALSE(Pool().DispatchThread(refused));
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(100));
    // A count of 1 means that only this test still owns the job.
    EXPECT_EQ(refused.use_count(), 1) << "the pool keeps no reference to a refused job";
    // ...and its report waits for a worker instead of holding up the dispatcher.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(SReports::Get().Count(), 0u);

    // One worker gets free: one slot opens and the parked report goes out.
    gate.open.Set();
    const auto reports = SReports::Get().WaitFor(1);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].strCategory, "WebClient");
    EXPECT_EQ(reports[0].strText,
              "Failed to dispatch thread after " + std::to_string(before + 30) + " successfully dispatched");
    EXPECT_EQ(reports[0].iValue, 0);
    EXPECT_NE(reports[0].uiThread, Platform::CurrentThreadId());

    // When 30 jobs have started the queue is empty again, so the next dispatch must be accepted.
    ASSERT_TRUE(WaitUntil([&] { return gate.started.load() == 30; }));
    EXPECT_TRUE(Pool().DispatchThread(std::make_shared<CGatedJob>(gate, 30)));
    ASSERT_TRUE(WaitUntil([&] { return gate.started.load() == 31; }));
    std::lock_guard<std::mutex> hold(gate.lock);
    // Ten workers take jobs side by side, so the ids are sorted before they are compared.
    std::vector<int> sorted = gate.order;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i <= 30; ++i) EXPECT_EQ(sorted[(size_t)i], i) << "every queued job ran once";
    EXPECT_EQ(Pool().GetAttempts() - Pool().GetSuccesses() - refusedBefore, 1);
}

// With a single worker the order of starting is the order of the queue. Job 0 must have left the
// queue before jobs 1 and 2 fill its two slots, or job 2 would be refused.
TEST_F(ThreadPoolTest, QueuedJobsStartInDispatchOrder) {
    Pool().Create(1, "one");
    ASSERT_TRUE(Pool().DispatchThread(std::make_shared<CGatedJob>(gate, 0)));
    ASSERT_TRUE(WaitUntil([&] { return gate.started.load() == 1; }));
    ASSERT_TRUE(Pool().DispatchThread(std::make_shared<CGatedJob>(gate, 1)));
    ASSERT_TRUE(Pool().DispatchThread(std::make_shared<CGatedJob>(gate, 2)));
    EXPECT_FALSE(Pool().DispatchThread(std::make_shared<CGatedJob>(gate, 3))) << "one thread, two slots";
    gate.open.Set();
    ASSERT_TRUE(WaitUntil([&] { return gate.started.load() == 3; }));
    std::lock_guard<std::mutex> hold(gate.lock);
    EXPECT_EQ(gate.order, (std::vector<int>{0, 1, 2}));
}

TEST_F(ThreadPoolTest, NoPoolBeforeCreateOrAfterShutdownAndNothingReported) {
    gate.open.Set();
    // A dispatch without a pool is turned down before it is counted, so this number must not
    // change, and no report is made.
    const int32_t attempts = Pool().GetAttempts();
    EXPECT_FALSE(Pool().DispatchThread(std::make_shared<CGatedJob>(gate, 0)));
    Pool().Init();
    ASSERT_TRUE(Pool().HasPool());
    Pool().Shutdown();
    EXPECT_FALSE(Pool().HasPool());
    Pool().Shutdown(); // again: nothing to do
    EXPECT_FALSE(Pool().DispatchThread(std::make_shared<CGatedJob>(gate, 1)));
    EXPECT_EQ(Pool().GetAttempts(), attempts);
    EXPECT_EQ(gate.started.load(), 0);
    EXPECT_EQ(SReports::Get().Count(), 0u);
}

TEST_F(ThreadPoolTest, ShutdownFinishesRunningJobsAndDropsQueuedOnes) {
    Pool().Init();
    SGate& running = gate;
    // This gate is open from the start: a queued job that did run would be counted and finish
    // rather than hold up the shut-down.
    queued.open.Set();
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(Pool().DispatchThread(std::make_shared<CGatedJob>(running, i)));
    ASSERT_TRUE(WaitUntil([&] { return running.started.load() == 10; }));
    // Weak pointers watch the jobs without keeping them alive. Once the loop's own pointer is
    // gone, only the pool holds a queued job.
    std::vector<std::weak_ptr<CMclThreadHandler>> waiting;
    for (int i = 0; i < 5; ++i) {
        auto job = std::make_shared<CGatedJob>(queued, i);
        waiting.push_back(job);
        ASSERT_TRUE(Pool().DispatchThread(job));
    }
    std::atomic<bool> returned{false};
    // Shutdown blocks until the running jobs end, so it needs its own thread while this one opens
    // the gate.
    std::thread stopper([&] {
        Pool().Shutdown();
        returned = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(returned.load()) << "waits for the running jobs";
    EXPECT_FALSE(Pool().DispatchThread(std::make_shared<CGatedJob>(queued, 9))) << "no dispatch while stopping";
    running.open.Set();
    stopper.join();
    EXPECT_TRUE(returned.load());
    EXPECT_EQ(queued.started.load(), 0) << "queued jobs never run";
    for (const auto& job : waiting) EXPECT_TRUE(job.expired()) << "their references are released";
}

TEST_F(ThreadPoolTest, CreateTwiceKeepsTheFirstPool) {
    Pool().Create(3, "first");
    const CFixedThreadPool* first = Pool().GetPool();
    Pool().Create(12, "second");
    EXPECT_EQ(Pool().GetPool(), first);
    // Three threads and not twelve: the second call leaves the pool as it was.
    EXPECT_EQ(Pool().GetPool()->GetThreadCount(), 3);
}

// The pool has one worker, so the second job can run only if that worker survived the exception.
TEST_F(ThreadPoolTest, AnExceptionEscapingAJobIsReportedAndTheWorkerCarriesOn) {
    Pool().Create(1, "");
    ASSERT_TRUE(Pool().DispatchThread(std::make_shared<CThrowingJob>()));
    gate.open.Set();
    ASSERT_TRUE(Pool().DispatchThread(std::make_shared<CGatedJob>(gate, 0)));
    ASSERT_TRUE(WaitUntil([&] { return gate.started.load() == 1; })) << "the same worker ran the next job";
    const auto reports = SReports::Get().WaitFor(1);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].strCategory, "Exception");
    EXPECT_EQ(reports[0].strText, "CFixedThreadPool::ThreadHandlerProc unknown exception");
}

TEST_F(ThreadPoolTest, JobsMayDispatchJobs) {
    Pool().Create(2, "");
    gate.open.Set();
    // Runs on a worker and dispatches from there, which would block for good if the pool held a
    // lock across a job. The chain job does not touch the gate's counter, so one start proves that
    // the inner job ran.
    struct CChainJob : CMclThreadHandler {
        SGate& m_Gate;
        explicit CChainJob(SGate& g) : m_Gate(g) {}
        uint32_t ThreadHandlerProc() override {
            CFsThreadPool::Instance().DispatchThread(std::make_shared<CGatedJob>(m_Gate, 1));
            return 0;
        }
    };
    ASSERT_TRUE(Pool().DispatchThread(std::make_shared<CChainJob>(gate)));
    EXPECT_TRUE(WaitUntil([&] { return gate.started.load() == 1; }));
}

// Four threads make 200 dispatches each, 800 attempts. Some may be refused while the queue is
// full, so the test does not expect 800 successes, only that accepted jobs, counted successes and
// started jobs agree.
TEST_F(ThreadPoolTest, DispatchFromManyThreadsNeverLosesAnAcceptedJob) {
    Pool().Init();
    gate.open.Set();
    // The process-wide pool keeps counting over earlier cases.
    const int32_t attempts = Pool().GetAttempts();
    const int32_t successes = Pool().GetSuccesses();
    std::atomic<int> accepted{0};
    std::vector<std::thread> dispatchers;
    for (int t = 0; t < 4; ++t)
        dispatchers.emplace_back([&] {
            for (int i = 0; i < 200; ++i)
                if (Pool().DispatchThread(std::make_shared<CGatedJob>(gate, i))) ++accepted;
        });
    // The accepted count is final only after the join, so the comparisons come later.
    for (auto& t : dispatchers) t.join();
    ASSERT_TRUE(WaitUntil([&] { return gate.started.load() == accepted.load(); }));
    EXPECT_EQ(Pool().GetSuccesses() - successes, accepted.load());
    EXPECT_EQ(Pool().GetAttempts() - attempts, 800);
}

// Threads are held between 1 and 64, and slots are twice the threads but at most 64. So 0 gives 1
// thread and 2 slots, 31 gives 62 slots, 32 reaches 64, and 100 gives 64 of each.
struct SPoolSize {
    int32_t iRequested;
    int32_t iThreads;
    int32_t iSlots;
};

// Builds pools of its own and leaves the process-wide one alone.
class FixedThreadPoolSize : public ::testing::TestWithParam<SPoolSize> {};

TEST_P(FixedThreadPoolSize, ThreadsAndSlotsFollowTheRequest) {
    CFixedThreadPool pool(GetParam().iRequested);
    EXPECT_EQ(pool.GetThreadCount(), GetParam().iThreads);
    EXPECT_EQ(pool.GetQueueCapacity(), GetParam().iSlots);
}

INSTANTIATE_TEST_SUITE_P(Requests, FixedThreadPoolSize,
                         ::testing::Values(SPoolSize{0, 1, 2}, SPoolSize{1, 1, 2}, SPoolSize{10, 10, 20},
                                           SPoolSize{31, 31, 62}, SPoolSize{32, 32, 64}, SPoolSize{64, 64, 64},
                                           SPoolSize{100, 64, 64}),
                         [](const ::testing::TestParamInfo<SPoolSize>& info) {
                             // GoogleTest needs names that are unique and free of spaces; the
                             // requested numbers differ from row to row.
                             return "Requested" + std::to_string(info.param.iRequested);
                         });
