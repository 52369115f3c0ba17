// The socket peer's parts that need no second party: the delay stage, the
// error texts, the factory and the worker's exception handling.
#include "NetPeerTestSupport.h"
#include "Network/PeerFactory/PeerFactory.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <stdexcept>

using namespace NetPeerTest;

namespace {

// Every slot is filled at time 0 with a delay of 1000, so one more frame finds no room. At 999
// nothing is due, at 1000 everything is, and taking the frames out is what frees their slots.
TEST(NetPeerDelayStage, AFullStageDropsAndFreedSlotsTakeFramesAgain) {
    CDelayStage stage(1000, 0, false, 1);
    const uint8_t frame[4] = {4, 0, 1, 2};
    for (int i = 0; i < NetPeer_c_iDelaySlots; ++i) ASSERT_TRUE(stage.Add(frame, 4, 0, c_uiLoopback, 1, 0)) << i;
    EXPECT_FALSE(stage.Add(frame, 4, 0, c_uiLoopback, 1, 0));
    std::vector<CDelayStage::SDueFrame> due;
    stage.TakeDue(999, due);
    EXPECT_TRUE(due.empty());
    stage.TakeDue(1000, due);
    EXPECT_EQ(due.size(), (size_t)NetPeer_c_iDelaySlots);
    EXPECT_EQ(stage.GetSlotsInUse(), 0);
    EXPECT_TRUE(stage.Add(frame, 4, 0, c_uiLoopback, 1, 0));
    // The slots are nearly all free here, so the length alone causes the refusal. The array holds
    // just 4 bytes, so the length must be checked before anything is copied.
    EXPECT_FALSE(stage.Add(frame, NetPeer_c_iMaxFrameBytes + 1, 0, c_uiLoopback, 1, 0));
}

TEST(NetPeerDelayStage, DropsTheLossShareAndDelaysWithinTheJitter) {
    struct {
        uint32_t uiLoss;
        int iLeast, iMost; // kept of 10000
    } const cases[] = {{0, 10000, 10000}, {2, 9700, 9900}, {50, 4700, 5300}, {100, 0, 0}};
    // The bounds lie around the expected share: a loss of 2 percent should keep about 9800 of
    // 10000 and may keep 9700 to 9900, while 0 and 100 percent must be exact.
    for (const auto& c : cases) {
        CDelayStage stage(100, c.uiLoss, true, 42);
        const uint8_t frame[2] = {2, 0};
        int kept = 0;
        for (uint32_t i = 0; i < 10000; ++i) {
            // Frames are 1000 apart and the delay is 100, so each one is taken out before the next
            // is added. The stage never fills up, and a refused Add can only be the loss draw.
            const uint32_t now = i * 1000u;
            if (!stage.Add(frame, 2, 0, c_uiLoopback, 1, now)) continue;
            ++kept;
            std::vector<CDelayStage::SDueFrame> due;
            // Due no later than the delay and no sooner than half of it.
            stage.TakeDue(now + 50, due);
            EXPECT_TRUE(due.empty());
            stage.TakeDue(now + 100, due);
            EXPECT_EQ(due.size(), 1u);
        }
        EXPECT_GE(kept, c.iLeast) << c.uiLoss;
        EXPECT_LE(kept, c.iMost) << c.uiLoss;
    }
}

TEST(NetPeerDelayStage, TheSameSeedDropsTheSameFrames) {
    // Gives 200 characters, 1 for a kept frame and 0 for a dropped one. The stage is emptied after
    // each step, so the string shows the loss draws and not a lack of slots.
    auto pattern = [](uint32_t seed) {
        CDelayStage stage(10, 30, true, seed);
        const uint8_t frame[2] = {2, 0};
        std::string kept;
        for (uint32_t i = 0; i < 200; ++i) {
            kept += stage.Add(frame, 2, 0, c_uiLoopback, 1, i * 100) ? '1' : '0';
            std::vector<CDelayStage::SDueFrame> due;
            stage.TakeDue(i * 100 + 10, due);
        }
        return kept;
    };
    EXPECT_EQ(pattern(5), pattern(5));
    EXPECT_NE(pattern(5), pattern(6));
}

// Codes without a name of their own are printed as unknown, and so is 10000 itself, the base with
// no socket error added. ECONNREFUSED is 111 on Linux, hence 10111; the literal ties this row to
// that platform.
TEST(NetPeerErrorText, NamesErrorsAndSocketCodes) {
    struct {
        int iError;
        const char* pszText;
    } const cases[] = {
        {eNetPeerError_None, "eNetPeerError_None"},
        {eNetPeerError_ConnectionAttemptTimedOut, "eNetPeerError_ConnectionAttemptTimedOut"},
        {eNetPeerError_FailedToStartThread, "eNetPeerError_FailedToStartThread"},
        {17, "UNKNOWN SOCKET ERROR 17"},
        {-1, "UNKNOWN SOCKET ERROR -1"},
        {10000, "UNKNOWN SOCKET ERROR 10000"},
        {10000 + ECONNREFUSED, "Winsock Error 10111"},
    };
    for (const auto& c : cases) EXPECT_EQ(GetPeerErrorText(c.iError), c.pszText) << c.iError;
}

TEST(NetPeerFactory, ResetFreesAllAndReleaseKnowsOnlyItsOwnPeers) {
    auto factory = std::make_unique<CPeerFactory>();
    for (int i = 0; i < PeerFactory_c_iNumPeers; ++i) EXPECT_FALSE(factory->IsInUse(i));
    // One past the last index must answer false, not read beyond the peers.
    EXPECT_FALSE(factory->IsInUse(PeerFactory_c_iNumPeers));
    // Peer 7 was never in use, yet Release accepts it: what counts is that the factory owns it.
    // The stranger below is refused for the same reason.
    EXPECT_TRUE(factory->Release(&factory->GetPeer(7)));
    CPeer stranger;
    EXPECT_FALSE(factory->Release(&stranger));
    EXPECT_FALSE(factory->GetPeer(0).IsActive());
}

// A peer whose agent step fails once while holding a registered lock.
class CFaultyNetPeer final : public CNetPeer {
public:
    // Set by the test's thread and used up by the worker's, hence atomic.
    std::atomic<bool> bFail{false};
    CCriticalSection Held;

protected:
    void UpdateAgent() override {
        // The exchange clears the flag before the throw, so one setting causes one failure. Were
        // it left set, every pass would throw and the single notice expected below would become
        // many.
        if (!bFail.exchange(false)) return;
        Held.Lock(); // left held: the handler must free it
        throw std::runtime_error("agent step failed");
    }
};

class CRecordingNotifier final : public IExceptionNotifier {
public:
    void Notify(const char* text) override {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_aTexts.push_back(text);
    }
    // Returns a copy, so the caller can look through the texts without the lock while the worker
    // may still be adding to them.
    std::vector<std::string> Texts() {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_aTexts;
    }

private:
    std::mutex m_Mutex;
    std::vector<std::string> m_aTexts;
};

TEST(NetPeerWorker, AnExceptionInAPassIsLoggedItsLocksFreedAndTheWorkerGoesOn) {
    // The log and the file are cleared first, because the checks below count lines and must not
    // find those of an earlier run.
    ProcessLogResetForTest();
    std::remove("netpeer_exception.txt");
    CFaultyNetPeer peer;
    CRecordingNotifier notifier;
    peer.SetExceptionNotifier(&notifier);
    peer.SetBindAddress(c_uiLoopback);
    ASSERT_TRUE(peer.Initialize(0, 2, eNetPeerProtocol_UDP, 0, nullptr, 0));
    peer.bFail = true;
    ASSERT_TRUE(WaitUntil([&] { return !notifier.Texts().empty(); }));
    // Further passes after the notice prove that the loop survived, and also that the failing pass
    // is over before the log and the file are read.
    ASSERT_TRUE(WaitForPasses(peer));
    EXPECT_TRUE(peer.IsRunning());
    EXPECT_EQ(peer.Held.GetOwnerThreadId(), 0u);
    const auto texts = notifier.Texts();
    ASSERT_EQ(texts.size(), 1u);
    // With a start position of 0, rfind matches at the very front or not at all, so this is a
    // prefix test.
    EXPECT_EQ(texts[0].rfind("CNetPeer(UDP:", 0), 0u) << texts[0];
    EXPECT_NE(texts[0].find("(1 locks were released)"), std::string::npos) << texts[0];
    EXPECT_EQ(CountLogLines("::EntryPoint - an exception E0000001 occurred at address 0x00000000 (1 locks were released)"),
              1);
    std::ifstream file("netpeer_exception.txt");
    std::stringstream content;
    content << file.rdbuf();
    EXPECT_NE(content.str().find("] Exception E0000001 occurred at address 0x00000000 (1 locks were released)\n"),
              std::string::npos)
        << content.str();
    // The lock can be taken again by anyone.
    peer.Held.Lock();
    peer.Held.Unlock();
    peer.Shutdown(0, false);
    EXPECT_FALSE(peer.IsRunning());
}

TEST(NetPeerWorker, EveryLockOfAPeerIsInTheRegistryWhileItLives) {
    const int before = CLockRegistry::GetInstance().GetCount();
    int during;
    {
        CPeer peer;
        peer.SetBindAddress(c_uiLoopback);
        ASSERT_TRUE(peer.Initialize(2, 0, 0, eNetPeerProtocol_UDP, 0, nullptr, 0));
        during = CLockRegistry::GetInstance().GetCount();
    }
    // The peer's own locks, the queue's and two per record at the least.
    EXPECT_GE(during - before, 3 + 2 * 2);
    EXPECT_EQ(CLockRegistry::GetInstance().GetCount(), before);
}

} // namespace
