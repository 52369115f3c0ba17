// The transport over a link that loses, delays and duplicates datagrams: two
// local instances through zentro-udprelay.
#include "TransportLink.h"
#include "Platform/Transport/Transport.h"
#include "TransportTestPacket.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using namespace Platform;
using namespace TransportTest;
using Clock = std::chrono::steady_clock;

namespace {

const SImpairment c_LossyLink = {
    .uDelayMs = 200, .uJitterMs = 80, .fLossPercent = 10, .fDuplicatePercent = 5, .uSeed = 1};

// The game's stream, a message batch each way every 20 ms: however often a
// datagram is lost, what it carried goes again within a round trip, so no
// message is late by more than a few round trips and nothing times out.
TEST(TransportLinkTest, ReliableMessagesArriveWithinABoundOverALossyLink) {
    CRelayedLink link(UDPRELAY_PATH, c_LossyLink);
    ASSERT_TRUE(link.IsUp()) << link.Error();
    const SDeliveryRun run = MeasureDelivery(link, 5000);
    EXPECT_EQ(run.iNotification, -1);
    EXPECT_EQ(run.uOutOfOrder, 0u);
    EXPECT_GT(run.uSent, 400u);
    EXPECT_EQ(run.uReceived, run.uSent);
    EXPECT_LE(run.WorstMs(), 1500) << "median " << run.PercentileMs(50) << " ms, p99 " << run.PercentileMs(99) << " ms";
}

// The link dies under both sides while reliable data is still on its way and
// both keep sending: each side loses the connection (22) once the default
// time-out has passed, not before and not long after.
TEST(TransportLinkTest, ADeadLinkIsLostAfterTheTimeOutWithDataInFlight) {
    constexpr long long c_iTimeoutMs = Transport_c_uDefaultTimeoutMs;
    CRelayedLink link(UDPRELAY_PATH, c_LossyLink);
    ASSERT_TRUE(link.IsUp()) << link.Error();
    const uint8_t data[64] = {TransportTest_c_uDataId};
    const auto keepSending = [&](ITransportPeer& peer, SystemAddress to, Clock::time_point until) {
        while (Clock::now() < until) {
            peer.Send(data, sizeof data, HIGH_PRIORITY, RELIABLE_ORDERED, to);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    };
    keepSending(link.Client(), link.HostViaRelay(), Clock::now() + std::chrono::milliseconds(500));
    link.Relay().process.Kill();
    const Clock::time_point died = Clock::now();
    std::thread host([&] { keepSending(link.Host(), link.ClientAtHost(), died + std::chrono::seconds(2)); });
    keepSending(link.Client(), link.HostViaRelay(), died + std::chrono::seconds(2));
    host.join();

    for (ITransportPeer* side : {&link.Client(), &link.Host()}) {
        int id = TransportTest_c_uDataId; // what arrived before is passed over
        while (id == TransportTest_c_uDataId) id = NextPacketId(*side, (int)c_iTimeoutMs + 5000);
        const long long afterMs = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - died).count();
        EXPECT_EQ(id, ID_CONNECTION_LOST);
        EXPECT_GE(afterMs, c_iTimeoutMs - 1000);
        EXPECT_LE(afterMs, c_iTimeoutMs + 2000);
    }
}

} // namespace
