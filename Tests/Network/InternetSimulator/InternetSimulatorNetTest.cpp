// The internet simulator in front of a real socket peer: two UDP peers on
// loopback, the sender's datagrams held back by the latency on the manual
// clock and some lost by the loss draw, the rest arriving in order.
#include "NetPeerTestSupport.h"

#include <gtest/gtest.h>

#include <deque>

#include "Network/InternetSimulator/InternetSimulator.h"

using namespace NetPeerTest;

namespace {

// The next packet of ours (led by 'S' or 'M'), skipping the layer's own events.
std::optional<SReceived> NextOurs(CPeer& peer) {
    for (;;) {
        std::optional<SReceived> p = NextPacket(peer);
        if (!p || (!p->aData.empty() && (p->aData[0] == 'S' || p->aData[0] == 'M'))) return p;
    }
}

TEST(InternetSimulatorNet, ASocketPeersDatagramsArriveAfterTheLatencyAndTheDroppedOnesNever) {
    CPeer sender, receiver;
    sender.SetBindAddress(c_uiLoopback);
    receiver.SetBindAddress(c_uiLoopback);
    ASSERT_TRUE(receiver.Initialize(2, 0, 0, eNetPeerProtocol_UDP, 0, nullptr, 0));
    ASSERT_TRUE(sender.Initialize(2, 0, 0, eNetPeerProtocol_UDP, 0, nullptr, 0));
    const uint16_t port = receiver.GetLocalPort();
    ASSERT_TRUE(sender.ConnectByAddress(c_uiLoopback, port, 0));
    ASSERT_TRUE(WaitUntil([&] { return sender.IsConnected(c_uiLoopback, port) && receiver.GetNumberOfConnections() == 1; }));

    CScopedManualClock clock;
    CInternetSimulator sim;
    sim.SetLatency(200);
    sim.SetLoss(30); // drops draws whose remainder is above 70
    sim.SetJitter(false);
    std::deque<int> draws = {5, 71, 70, 99, 0, 170, 1, 88};
    const std::vector<uint8_t> kept = {0, 2, 4, 5, 6};
    sim.SetRandomSource([&] {
        const int r = draws.front();
        draws.pop_front();
        return r;
    });
    const size_t count = draws.size();
    for (size_t i = 0; i < count; ++i) {
        const uint8_t datagram[] = {'S', uint8_t(i), 0xAB, 0xCD};
        sim.Queue(&sender, datagram, sizeof datagram, c_uiLoopback, port, 0);
    }
    ASSERT_EQ(sim.GetSlotsInUse(), int32_t(kept.size()));

    // One millisecond short of the latency nothing has left: a marker sent
    // straight after is the first to arrive, and sequenced delivery keeps order.
    clock->AdvanceMs(199);
    sim.Update();
    EXPECT_EQ(sim.GetSlotsInUse(), int32_t(kept.size()));
    const uint8_t first[] = {'M', 1};
    ASSERT_TRUE(sender.Send(first, sizeof first, c_uiLoopback, port));
    std::optional<SReceived> p = NextOurs(receiver);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->aData, (std::vector<uint8_t>{'M', 1}));

    clock->AdvanceMs(1);
    sim.Update();
    EXPECT_EQ(sim.GetSlotsInUse(), 0);
    const uint8_t last[] = {'M', 2};
    ASSERT_TRUE(sender.Send(last, sizeof last, c_uiLoopback, port));
    std::vector<uint8_t> arrived;
    for (;;) {
        p = NextOurs(receiver);
        ASSERT_TRUE(p);
        if (p->aData[0] == 'M') break;
        ASSERT_EQ(p->aData.size(), 4u);
        EXPECT_EQ(p->aData[2], 0xAB);
        EXPECT_EQ(p->aData[3], 0xCD);
        arrived.push_back(p->aData[1]);
    }
    EXPECT_EQ(p->aData, (std::vector<uint8_t>{'M', 2}));
    EXPECT_EQ(arrived, kept);

    sender.Shutdown();
    receiver.Shutdown();
}

} // namespace
