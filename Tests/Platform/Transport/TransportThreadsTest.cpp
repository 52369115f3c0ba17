// Sending from one thread while another receives, on one instance.
#include "Platform/Transport/Transport.h"
#include "TransportTestPacket.h"
#include "TransportTestSupport.h"

#include <gtest/gtest.h>
#include <thread>

using namespace Platform;
using namespace TransportTest;

namespace {

// The peer echoes each data packet reliably, so the main thread receives on the same instance that
// the second thread sends on.
TEST(TransportThreadsTest, ASecondThreadSendsWhileTheFirstReceives) {
    constexpr uint32_t c_uCount = 3000;
    CTestPeerProcess peer;
    const uint16_t port = peer.Start(4, 1);
    ASSERT_NE(port, 0);
    peer.Command("echo on");
    ASSERT_TRUE(peer.WaitFor("echo on"));
    std::unique_ptr<ITransportPeer> local = StartLocal();
    ASSERT_TRUE(local);
    // The connection must stand before the sender starts, since its packets are addressed to this
    // one target.
    ASSERT_EQ(ConnectAndWait(*local, port), ID_CONNECTION_REQUEST_ACCEPTED);

    const SystemAddress target = Loopback(port);
    std::thread sender([&] {
        for (uint32_t i = 0; i < c_uCount; ++i) {
            const std::vector<uint8_t> data = MakeTestPacket(i, 64);
            EXPECT_TRUE(local->Send(data.data(), (uint32_t)data.size(), HIGH_PRIORITY, RELIABLE_ORDERED, target));
            // Pings at 0, 500 and so on up to 2500 mix another call into the sending.
            if (i % 500 == 0) local->Ping(target);
        }
    });
    // The echoes come back while the sender is still at it.
    uint32_t received = 0;
    while (received < c_uCount) {
        UniquePacket packet = WaitForPacket(*local);
        if (!packet) break;
        // Echoes must return in sending order without gaps; a notification would read as
        // 0xFFFFFFFF and fail here too.
        ASSERT_EQ(TestPacketNumber(*packet), received);
        ++received;
        if (received % 700 == 0) (void)local->GetLastPing(target);
    }
    sender.join();
    EXPECT_EQ(received, c_uCount);
}

} // namespace
