// The internet simulator: the loss draw, the slot table, release times with
// and without jitter on the manual clock, the tuning keys during a match and
// the game peer's reset of it.
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "Network/GamePeer/GamePeer.h"
#include "Network/InternetSimulator/InternetSimulator.h"
#include "Network/InternetSimulator/InternetSimulatorInstall.h"
#include "Network/Peer/PeerInterface.h"
#include "Platform/Clock/Clock.h"

namespace {

// A socket peer that only records what it is asked to send.
class CSendRecorder final : public IPeerInterface {
public:
    // One recorded datagram. The bytes are copied into a vector because the caller's buffer is
    // only known to be valid while Send runs.
    struct SSent {
        std::vector<uint8_t> data;
        uint32_t address;
        uint16_t port;
    };
    std::vector<SSent> sent;

    // Records the datagram and reports success, so sent holds the order of release and these tests
    // do not cover a failing send.
    bool Send(const uint8_t* data, uint32_t length, uint32_t address, uint16_t port) override {
        sent.push_back({std::vector<uint8_t>(data, data + length), address, port});
        return true;
    }
    bool IsActive() override { return true; }
    bool Initialize(int, uint16_t, int, int, uint32_t, const char*, uint16_t) override { return true; }
    bool ConnectByAddress(uint32_t, uint16_t, uint32_t) override { return true; }
    bool Connect(const char*, uint16_t, uint32_t) override { return true; }
    bool IsConnected(uint32_t, uint16_t) override { return true; }
    void Shutdown() override {}
    bool CloseConnection(uint32_t, uint16_t) override { return true; }
    // The simulator is expected to release packets through Send alone. Calling this records a
    // failure, so a change of send path shows up in whichever test triggers it.
    bool SendUnreliable(const uint8_t*, uint32_t, uint32_t, uint16_t) override {
        ADD_FAILURE() << "the simulator sends through Send";
        return false;
    }
    SNetPacket* Receive() override { return nullptr; }
    void DeallocatePacket(SNetPacket*) override {}
    void SetOption(uint8_t) override {}
    int GetPing(uint32_t, uint16_t) override { return 0; }
    CNetPeer* GetNetPeer() override { return nullptr; }
    uint32_t GetLocalAddress() override { return 0; }
    uint16_t GetLocalPort() override { return 0; }
    bool GetConnectionList(SNetAddress*, int* count) override {
        *count = 0;
        return true;
    }
    int GetNumberOfConnections() override { return 0; }
    std::string GetErrorText() override { return {}; }
    void SetExceptionNotifier(IExceptionNotifier*) override {}
    void GetLocalAddress(uint32_t& address, uint16_t& port) override {
        address = 0;
        port = 0;
    }
};

// Runs the simulator on a manual clock, a scripted list of draws and a recording peer, so the
// loss, the delay and the order of release are all fixed by the test.
class InternetSimulatorTest : public ::testing::Test {
protected:
    // The manual clock is installed before the simulator is built, so that the simulator has no
    // chance to read real time first.
    void SetUp() override {
        Platform::SetClock(&m_Clock);
        m_pSim = std::make_unique<CInternetSimulator>();
        m_pSim->SetRandomSource([this] {
            // A draw beyond the script fails the test and then yields 0, because calling front()
            // on an empty deque would be undefined. Tests rely on this to prove that no extra draw
            // was taken.
            EXPECT_FALSE(m_Draws.empty()) << "more draws than the test gave";
            if (m_Draws.empty()) return 0;
            const int r = m_Draws.front();
            m_Draws.pop_front();
            return r;
        });
    }
    // The clock is a member of the fixture, so the global pointer to it has to go before the
    // fixture does. The neighbour hooks are put back as well, since the key test replaces them.
    void TearDown() override {
        Platform::SetClock(nullptr);
        InternetSimulatorNeighbours = SInternetSimulatorNeighbours{};
    }
    bool QueueOne(uint8_t tag, uint32_t size = 4) {
        std::vector<uint8_t> data(size, tag);
        return m_pSim->Queue(&m_Peer, data.data(), size, 0x7F000001u, 4000, 1);
    }
    // The manual clock counts in microseconds, hence the factor of 1000. Its start value of
    // 1000000 is therefore one second.
    void AdvanceMs(uint64_t ms) { m_Clock.Advance(ms * 1000); }

    Platform::ManualClock m_Clock{1000000};
    std::unique_ptr<CInternetSimulator> m_pSim;
    std::deque<int> m_Draws;
    CSendRecorder m_Peer;
};

// A packet is dropped when its draw modulo 100 is greater than 100 minus the loss. With loss 5 the
// limit is 95: 95 stays and 96 goes, and 1096 goes too because its remainder is 96. With loss 100
// the limit is 0, so 4200 stays and 101 goes.
TEST_F(InternetSimulatorTest, TheLossDrawDropsWhenRModHundredExceedsHundredMinusLoss) {
    struct SCase {
        int32_t loss;
        int r;
        bool kept;
    };
    const SCase cases[] = {
        {0, 0, true},     {0, 99, true},     {5, 95, true},    {5, 96, false},  {50, 50, true},
        {50, 51, false},  {5, 1095, true},   {5, 1096, false}, {100, 0, true},  {100, 100, true},
        {100, 4200, true}, {100, 1, false},  {100, 99, false}, {100, 101, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "loss " << c.loss << " r " << c.r);
        // Emptying the table first lets the slot count below stand for this case alone. The
        // settings follow the reset, so no case leans on the one before it.
        m_pSim->Reset();
        m_pSim->SetLoss(c.loss);
        m_pSim->SetJitter(false);
        m_Draws = {c.r};
        EXPECT_EQ(QueueOne(1), c.kept);
        EXPECT_EQ(m_pSim->GetSlotsInUse(), c.kept ? 1 : 0);
        // The script held one number, so an empty list means that the loss draw was taken even at
        // loss 0, where it cannot drop anything.
        EXPECT_TRUE(m_Draws.empty());
    }
}

TEST_F(InternetSimulatorTest, LossZeroKeepsEveryPacketWhileSlotsAreFreeAndAFullTableDrops) {
    m_pSim->SetLoss(0);
    m_pSim->SetJitter(true);
    for (int i = 0; i < CInternetSimulator::c_iNumSlots; ++i) {
        // The draw 99 is the highest remainder and still passes at loss 0. With the default
        // latency of 300 the jitter draw shortens the delay to 300 - i mod 150, so each packet is
        // due between 151 and 300 ms after it was queued.
        m_Draws = {99, i}; // the loss draw, then the jitter draw
        ASSERT_TRUE(QueueOne(uint8_t(i))) << i;
    }
    EXPECT_EQ(m_pSim->GetSlotsInUse(), CInternetSimulator::c_iNumSlots);
    // Full: the loss draw is taken, no jitter draw, and the packet is gone.
    m_Draws = {0};
    EXPECT_FALSE(QueueOne(0xEE));
    EXPECT_TRUE(m_Draws.empty());
    EXPECT_EQ(m_pSim->GetSlotsInUse(), CInternetSimulator::c_iNumSlots);

    // No delay exceeds the full latency of 300 ms, so after this step the whole table is due in a
    // single Update.
    AdvanceMs(300);
    m_pSim->Update();
    ASSERT_EQ(m_Peer.sent.size(), size_t(CInternetSimulator::c_iNumSlots));
    // The packets leave in slot order, not by release time. Packet 1 was due at 299 ms, before
    // packet 0 at 300 ms, yet packet 0 is sent first when one Update finds both due.
    for (int i = 0; i < CInternetSimulator::c_iNumSlots; ++i) EXPECT_EQ(m_Peer.sent[size_t(i)].data[0], uint8_t(i));
    EXPECT_EQ(m_pSim->GetSlotsInUse(), 0);
    // The slots are free again.
    m_Draws = {0, 0};
    EXPECT_TRUE(QueueOne(2));
}

// At loss 100 the limit is a remainder of 0. Of the eight draws 0, 100, 200 and 300 pass, which
// are the entries 0, 3, 5 and 7; 12345 leaves 45 and is dropped.
TEST_F(InternetSimulatorTest, LossHundredKeepsOnlyThePacketsWhoseDrawIsAMultipleOfHundred) {
    m_pSim->SetLoss(100);
    m_pSim->SetJitter(false);
    const int draws[] = {0, 1, 99, 100, 150, 200, 12345, 300};
    std::vector<uint8_t> kept;
    for (int i = 0; i < int(std::size(draws)); ++i) {
        m_Draws = {draws[i]};
        if (QueueOne(uint8_t(i))) kept.push_back(uint8_t(i));
    }
    EXPECT_EQ(kept, (std::vector<uint8_t>{0, 3, 5, 7}));
    AdvanceMs(300);
    m_pSim->Update();
    ASSERT_EQ(m_Peer.sent.size(), kept.size());
    for (size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(m_Peer.sent[i].data[0], kept[i]);
}

// The delay is the latency less the jitter draw modulo half the latency. For 449 at latency 300
// that is 300 - (449 mod 150) = 300 - 149 = 151. At latency 5 the half is 2 in whole numbers, so a
// draw of 3 takes off 1 and leaves 4.
TEST_F(InternetSimulatorTest, APacketLeavesAtItsReleaseTimeAndNotAMillisecondBefore) {
    struct SCase {
        const char* name;
        uint64_t startMs;
        int32_t latency;
        bool jitter;
        int jitterDraw;
        uint32_t delay; // latency - jitterDraw mod (latency / 2)
    };
    const SCase cases[] = {
        {"no jitter", 5000, 300, false, 0, 300},
        {"jitter", 5000, 300, true, 7, 293},
        {"jitter folded into half the latency", 5000, 300, true, 449, 151},
        {"shortest latency", 5000, 5, true, 3, 4},
        {"across the timer's wrap", (1ull << 32) - 100, 300, true, 10, 290},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Assigning to the member keeps the object at the same address, so the pointer given to
        // SetClock in SetUp stays good while the time jumps to the start of the case.
        m_Clock = Platform::ManualClock(c.startMs * 1000);
        m_Peer.sent.clear();
        m_pSim->Reset();
        m_pSim->SetLoss(0);
        m_pSim->SetLatency(c.latency);
        m_pSim->SetJitter(c.jitter);
        // The first draw decides the loss and the second, present only with jitter, the delay.
        // Swapping them would change the release time.
        m_Draws = {42};
        if (c.jitter) m_Draws.push_back(c.jitterDraw);
        const uint8_t data[] = {9, 8, 7};
        ASSERT_TRUE(m_pSim->Queue(&m_Peer, data, 3, 0x0A000002u, 5123, 0));
        // The release time is kept in 32 bits of milliseconds. In the wrap case the start is 2^32
        // - 100 and the delay 290, so the stored value is 190.
        EXPECT_EQ(m_pSim->GetSlot(0).uReleaseTime, uint32_t(c.startMs + c.delay));
        AdvanceMs(c.delay - 1);
        m_pSim->Update();
        EXPECT_TRUE(m_Peer.sent.empty());
        AdvanceMs(1);
        m_pSim->Update();
        ASSERT_EQ(m_Peer.sent.size(), 1u);
        EXPECT_EQ(m_Peer.sent[0].data, (std::vector<uint8_t>{9, 8, 7}));
        EXPECT_EQ(m_Peer.sent[0].address, 0x0A000002u);
        EXPECT_EQ(m_Peer.sent[0].port, 5123);
        EXPECT_EQ(m_pSim->GetSlotsInUse(), 0);
        // A released slot must not send again, so a further Update at the same time leaves the
        // count at one.
        m_pSim->Update();
        EXPECT_EQ(m_Peer.sent.size(), 1u);
    }
}

// The script of draws is empty during the three refusals, so if one of them took a draw the random
// source would fail the test.
TEST_F(InternetSimulatorTest, PacketsASlotCannotHoldOrWithoutAPeerAreRefusedWithoutADraw) {
    m_pSim->SetLoss(0);
    m_pSim->SetJitter(false);
    std::vector<uint8_t> big(CInternetSimulator::c_uSlotBytes + 1, 0x5A);
    EXPECT_FALSE(m_pSim->Queue(&m_Peer, big.data(), uint32_t(big.size()), 1, 1, 0));
    EXPECT_FALSE(m_pSim->Queue(nullptr, big.data(), 4, 1, 1, 0));
    EXPECT_FALSE(m_pSim->Queue(&m_Peer, nullptr, 4, 1, 1, 0));
    EXPECT_EQ(m_pSim->GetSlotsInUse(), 0);

    m_Draws = {0};
    // A packet of exactly the slot size is still accepted; the refused one above was a single byte
    // longer.
    ASSERT_TRUE(m_pSim->Queue(&m_Peer, big.data(), CInternetSimulator::c_uSlotBytes, 1, 1, 0));
    AdvanceMs(300);
    m_pSim->Update();
    ASSERT_EQ(m_Peer.sent.size(), 1u);
    EXPECT_EQ(m_Peer.sent[0].data.size(), size_t(CInternetSimulator::c_uSlotBytes));
}

TEST_F(InternetSimulatorTest, TheKeysTuneItOnlyDuringAMatchAndWithinTheirRanges) {
    // The hooks below are lambdas without captures, so the key and the match state live in statics
    // that they can reach.
    static uint32_t s_uKey;
    static bool s_bInMatch;
    InternetSimulatorNeighbours.IsInMatch = [] { return s_bInMatch; };
    InternetSimulatorNeighbours.LastKey = [] { return s_uKey; };
    // Each call is one Update with the key set, which counts as one press. Repeating the same key
    // therefore repeats its step.
    auto press = [&](uint32_t key, bool inMatch = true) {
        s_uKey = key;
        s_bInMatch = inMatch;
        m_pSim->Update();
    };
    EXPECT_TRUE(m_pSim->IsEnabled());
    EXPECT_EQ(m_pSim->GetLatency(), 300);
    EXPECT_EQ(m_pSim->GetLoss(), 5);
    EXPECT_TRUE(m_pSim->HasJitter());

    // Outside a match the same keys must change nothing, which the default values below confirm.
    press(0x2D, false);
    press(0x21, false);
    press(0x24, false);
    EXPECT_TRUE(m_pSim->IsEnabled());
    EXPECT_EQ(m_pSim->GetLoss(), 5);
    EXPECT_EQ(m_pSim->GetLatency(), 300);

    press(0x2D);
    EXPECT_FALSE(m_pSim->IsEnabled());
    press(0x2D);
    EXPECT_TRUE(m_pSim->IsEnabled());
    press(0x2E);
    EXPECT_FALSE(m_pSim->HasJitter());
    press(0x21);
    EXPECT_EQ(m_pSim->GetLoss(), 10);
    // The loss moves in steps of 5 and stops at 0: 10, 5, 0 and again 0.
    press(0x22);
    press(0x22);
    press(0x22);
    EXPECT_EQ(m_pSim->GetLoss(), 0);
    // From 0, twenty-five steps of 5 would give 125, so this reaches the upper limit of 100.
    for (int i = 0; i < 25; ++i) press(0x21);
    EXPECT_EQ(m_pSim->GetLoss(), 100);
    press(0x24);
    EXPECT_EQ(m_pSim->GetLatency(), 305);
    // From 305, a hundred steps down would give -195; the latency stops at 5. The 120 steps up
    // that follow would give 605 and stop at 500.
    for (int i = 0; i < 100; ++i) press(0x23);
    EXPECT_EQ(m_pSim->GetLatency(), 5);
    for (int i = 0; i < 120; ++i) press(0x24);
    EXPECT_EQ(m_pSim->GetLatency(), 500);
    // A key without a meaning here and the value 0 both leave the four settings as they are.
    press(0x41);
    press(0);
    EXPECT_EQ(m_pSim->GetLatency(), 500);
    EXPECT_EQ(m_pSim->GetLoss(), 100);
    EXPECT_TRUE(m_pSim->IsEnabled());
    EXPECT_FALSE(m_pSim->HasJitter());
}

// Works on the global simulator and game peer, because the link between them is what
// InstallInternetSimulator sets up. A packet is left waiting, and the game peer's Initialize has
// to clear it.
TEST(InternetSimulatorInstall, TheGamePeersSessionStartEmptiesTheSimulator) {
    InstallInternetSimulator();
    CSendRecorder peer;
    InternetSimulator.SetLoss(0);
    InternetSimulator.SetRandomSource([] { return 0; });
    const uint8_t data[] = {1};
    ASSERT_TRUE(InternetSimulator.Queue(&peer, data, 1, 1, 1, 0));
    ASSERT_EQ(InternetSimulator.GetSlotsInUse(), 1);

    GamePeer.Init(); // its answer is the session observer's registration, not wired here
    GamePeer.PreInit(1, false, true);
    ASSERT_TRUE(GamePeer.m_bInitialized);
    ASSERT_TRUE(GamePeer.Initialize(false));
    EXPECT_EQ(InternetSimulator.GetSlotsInUse(), 0);
    InternetSimulator.Update();
    EXPECT_TRUE(peer.sent.empty());

    // The objects used here are global, so the peer is shut down and released and the hooks and
    // random source are put back for the tests that run afterwards.
    GamePeer.m_pPeer->Shutdown(0);
    GamePeer.m_pPeer.reset();
    GamePeerNeighbours = SGamePeerNeighbours{};
    InternetSimulatorNeighbours = SInternetSimulatorNeighbours{};
    InternetSimulator.SetRandomSource(nullptr);
}

} // namespace
