// Two processes over loopback: this one's CPeer against NetPeerTestPeer.
#include "NetPeerTestSupport.h"
#include "Platform/Transport/TransportTestSupport.h"

#include <csignal>
#include <gtest/gtest.h>

using namespace NetPeerTest;
using TransportTest::CTestPeerProcess;

namespace {

// Parses what follows the last space, so "started 40000" gives 40000. A line that never came gives
// 0, which callers treat as failure; std::stoi throws if the last word is no number.
int PortOf(const std::optional<std::string>& line) {
    return line ? std::stoi(line->substr(line->rfind(' ') + 1)) : 0;
}

class TwoProcessTest : public ::testing::TestWithParam<int> {
protected:
    // Turns the test parameter into the word the child's start command expects.
    const char* Protocol() const { return GetParam() == eNetPeerProtocol_TCP ? "tcp" : "udp"; }

    // The other process connects to this one's peer; answers the port its
    // connection arrives from.
    uint16_t ConnectChild(const std::string& simulation = "") {
        Peer.SetBindAddress(c_uiLoopback);
        EXPECT_TRUE(Peer.Initialize(4, 0, 0, GetParam(), 0, nullptr, 0));
        if (!simulation.empty()) Child.Command(simulation);
        Child.Command(std::string("start ") + Protocol());
        EXPECT_NE(PortOf(Child.WaitFor("started")), 0);
        Child.Command("connect " + std::to_string(Peer.GetLocalPort()));
        // "connect 1" just says the attempt began; "connected" follows once the child sees the
        // connection. This side is waited for separately, as the two processes notice it at
        // different moments.
        EXPECT_EQ(Child.WaitFor("connect"), std::optional<std::string>("connect 1"));
        EXPECT_TRUE(Child.WaitFor("connected"));
        EXPECT_TRUE(WaitUntil([&] { return Peer.GetNumberOfConnections() == 1; }));
        SNetAddress list[4];
        int count = 4;
        EXPECT_TRUE(Peer.GetConnectionList(list, &count));
        EXPECT_EQ(count, 1);
        // Answers 0 unless there is exactly one connection, so callers stop on a zero port.
        return count == 1 ? list[0].usPort : 0;
    }

    CPeer Peer;
    CTestPeerProcess Child{std::vector<std::string>{NETPEER_TEST_PEER}};
};

TEST_P(TwoProcessTest, ConnectsExchangesUpToTheLargestMessageAndHearsTheShutdown) {
    const uint16_t child = ConnectChild();
    ASSERT_NE(child, 0);
    EXPECT_TRUE(Peer.IsConnected(c_uiLoopback, child));
    Child.Command("echo on");
    for (uint32_t size : {8u, 1024u, 1025u, (uint32_t)NetPeer_c_iMaxMessageBytes}) {
        std::vector<uint8_t> m(size);
        // The size is part of the pattern, so an echo belonging to another round does not match.
        for (uint32_t i = 0; i < size; ++i) m[i] = (uint8_t)(i * 7 + size);
        ASSERT_TRUE(Peer.Send(m.data(), size, c_uiLoopback, child)) << size;
        EXPECT_TRUE(Child.WaitFor("recv " + std::to_string(size))) << size;
        const auto back = NextPacket(Peer);
        ASSERT_TRUE(back) << size;
        EXPECT_EQ(back->aData, m) << size;
    }
    const std::vector<uint8_t> tooLong(NetPeer_c_iMaxMessageBytes + 1, 1);
    EXPECT_FALSE(Peer.Send(tooLong.data(), (uint32_t)tooLong.size(), c_uiLoopback, child));
    EXPECT_FALSE(Peer.SendUnreliable(tooLong.data(), (uint32_t)tooLong.size(), c_uiLoopback, child));
    // Still four, the number of sizes sent in the loop, after the two refused sends.
    EXPECT_EQ(Peer.GetTrafficStatistics().GetRecords(), 4u);

    Child.Command("shutdown");
    EXPECT_TRUE(Child.WaitFor("shutdown"));
    const auto notice = NextPacket(Peer);
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->aData, std::vector<uint8_t>{ePacket_DisconnectionNotification});
    EXPECT_EQ(notice->usPort, child);
    EXPECT_EQ(Peer.GetNumberOfConnections(), 0);
}

TEST_P(TwoProcessTest, SilenceBeyondTheLimitOnTheManualClockLosesTheConnection) {
    CScopedManualClock clock;
    const uint16_t child = ConnectChild();
    ASSERT_NE(child, 0);
    const bool udp = GetParam() == eNetPeerProtocol_UDP;
    const uint32_t limit = udp ? NetPeer_c_uiSilenceUdpMs : NetPeer_c_uiSilenceTcpMs;
    // A UDP peer keeps its connection alive every second: it has to go. An
    // idle TCP peer sends nothing for a minute on its own clock.
    if (udp) {
        Child.Kill();
        // What the child sent before it died is read at the old time, or it
        // would count as heard after the clock moved on.
        ASSERT_TRUE(WaitForPasses(*Peer.GetNetPeer()));
    }
    // Stops 1000 ms short of the limit, then goes 2000 ms further, ending 1000 ms past it. The
    // passes in between give the peer a chance to drop the connection too early.
    clock->AdvanceMs(limit - 1000);
    ASSERT_TRUE(WaitForPasses(*Peer.GetNetPeer()));
    EXPECT_FALSE(NextPacket(Peer, 0));
    EXPECT_TRUE(Peer.IsConnected(c_uiLoopback, child));
    clock->AdvanceMs(2000);
    const auto lost = NextPacket(Peer);
    ASSERT_TRUE(lost);
    EXPECT_EQ(lost->aData, std::vector<uint8_t>{ePacket_ConnectionLost});
    EXPECT_EQ(lost->usPort, child);
    EXPECT_FALSE(Peer.IsConnected(c_uiLoopback, child));
}

INSTANTIATE_TEST_SUITE_P(Protocols, TwoProcessTest, ::testing::Values(eNetPeerProtocol_TCP, eNetPeerProtocol_UDP),
                         [](const auto& info) { return std::string(info.param == 0 ? "Tcp" : "Udp"); });

TEST(NetPeerSequencing, DeliversInOrderThroughALossyDelayStageAcrossTheWrap) {
    CPeer peer;
    peer.SetBindAddress(c_uiLoopback);
    ASSERT_TRUE(peer.Initialize(2, 0, 0, eNetPeerProtocol_UDP, 0, nullptr, 0));
    CTestPeerProcess child{std::vector<std::string>{NETPEER_TEST_PEER}};
    // Sent before start, which is when the child puts it into effect: 20 ms delay, 2 percent loss
    // and the fixed seed 7.
    child.Command("sim 20 2 7");
    child.Command("start udp");
    const int childPort = PortOf(child.WaitFor("started"));
    ASSERT_NE(childPort, 0);
    child.Command("connect " + std::to_string(peer.GetLocalPort()));
    ASSERT_TRUE(child.WaitFor("connected", 20000));
    // 1200 messages: the numbers wrap twice past 511.
    constexpr uint32_t c_uiCount = 1200;
    child.Command("send " + std::to_string(peer.GetLocalPort()) + " " + std::to_string(c_uiCount) + " 300");
    uint32_t next = 0;
    while (next < c_uiCount) {
        const auto p = NextPacket(peer, 20000);
        ASSERT_TRUE(p) << "stalled at " << next;
        ASSERT_EQ(p->aData.size(), 300u);
        uint32_t number;
        // Copied out rather than read through a cast pointer, which keeps alignment out of it.
        // Both processes run on one machine, so the byte order agrees.
        std::memcpy(&number, p->aData.data(), 4);
        ASSERT_EQ(number, next);
        // The last byte follows from the number as well: message 0 ends in 299 mod 256, which is
        // 43. It shows that the tail arrived and not just the start.
        EXPECT_EQ(p->aData[299], (uint8_t)(next + 299));
        ++next;
    }
    EXPECT_EQ(child.WaitFor("sent"), std::optional<std::string>("sent " + std::to_string(c_uiCount)));
    CNetPeer::SRecordStats stats{};
    ASSERT_TRUE(peer.GetNetPeer()->GetRecordStats(c_uiLoopback, (uint16_t)childPort, stats));
    // Proves that messages were really lost and asked for again; without it the test could pass on
    // an undisturbed run.
    EXPECT_GT(stats.uiSentResends, 0u);
    child.Command("stats " + std::to_string(peer.GetLocalPort()));
    const auto childStats = child.WaitFor("stats");
    ASSERT_TRUE(childStats);
    // Skips the six characters of "stats "; std::stoul then stops at the next space and so reads
    // the first number, the answered resends.
    EXPECT_GT(std::stoul(childStats->substr(6)), 0u) << *childStats; // resends answered
}

} // namespace
