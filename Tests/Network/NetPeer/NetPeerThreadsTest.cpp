// The worker thread and several callers at once, for the thread sanitizer:
// one thread sends, one receives, one asks about the connection, while the
// workers of both peers run.
#include "NetPeerTestSupport.h"

#include <gtest/gtest.h>

using namespace NetPeerTest;

namespace {

// The parameter is the protocol number given to Initialize, so the same traffic runs once over TCP
// and once over UDP.
class NetPeerThreadsTest : public ::testing::TestWithParam<int> {};

TEST_P(NetPeerThreadsTest, CallersOnSeveralThreadsShareThePeerSafely) {
    CPeer server, client;
    server.SetBindAddress(c_uiLoopback);
    client.SetBindAddress(c_uiLoopback);
    ASSERT_TRUE(server.Initialize(2, 0, 0, GetParam(), 0, nullptr, 0));
    ASSERT_TRUE(client.Initialize(2, 0, 0, GetParam(), 0, nullptr, 0));
    client.SetOption(1);
    ASSERT_TRUE(client.ConnectByAddress(c_uiLoopback, server.GetLocalPort(), 0));
    // Both ends are checked because list[0] below is read without a further test; the server must
    // already have its record by then.
    ASSERT_TRUE(WaitUntil([&] {
        return client.IsConnected(c_uiLoopback, server.GetLocalPort()) && server.GetNumberOfConnections() == 1;
    }));
    SNetAddress list[2];
    int count = 2;
    ASSERT_TRUE(server.GetConnectionList(list, &count));
    const uint16_t clientPort = list[0].usPort;

    constexpr uint32_t c_uiCount = 400;
    // Atomic because the main thread sets it while the asker polls it.
    std::atomic<bool> done{false};
    std::thread sender([&] {
        for (uint32_t i = 0; i < c_uiCount; ++i) {
            uint8_t m[16] = {};
            // The first four of the sixteen bytes carry the running number. The size itself tells
            // these messages from other packets, which the loops below skip.
            std::memcpy(m, &i, 4);
            EXPECT_TRUE(client.Send(m, sizeof m, c_uiLoopback, server.GetLocalPort()));
            if (i % 16 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    std::thread asker([&] {
        // The answers are thrown away: these calls are here to touch the peers' shared state while
        // the other threads work.
        while (!done.load()) {
            client.GetPing(c_uiLoopback, server.GetLocalPort());
            server.IsConnected(c_uiLoopback, clientPort);
            SNetAddress l[2];
            int n = 2;
            server.GetConnectionList(l, &n);
            CNetPeer::SRecordStats stats{};
            server.GetNetPeer()->GetRecordStats(c_uiLoopback, clientPort, stats);
            server.SetOption(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    // A plain integer is enough: only the receiver touches it until join, and join orders its
    // writes before the main thread's read.
    uint32_t next = 0;
    std::thread receiver([&] {
        while (next < c_uiCount) {
            // A timeout ends the loop instead of hanging the test; the count check after the joins
            // then fails.
            const auto p = NextPacket(server, 20000);
            if (!p) break;
            if (p->aData.size() != 16) continue;
            uint32_t number;
            std::memcpy(&number, p->aData.data(), 4);
            EXPECT_EQ(number, next);
            ++next;
            // Answers go back on this thread while the sender keeps going.
            server.Send(p->aData.data(), 16, c_uiLoopback, clientPort);
        }
    });
    // Between starting the threads and joining them there must be no ASSERT: it would return from
    // the test, and destroying a joinable std::thread terminates the program. The asker is stopped
    // last so its questions overlap all the traffic.
    sender.join();
    receiver.join();
    done = true;
    asker.join();
    EXPECT_EQ(next, c_uiCount);
    uint32_t answers = 0;
    while (answers < c_uiCount) {
        const auto p = NextPacket(client, 20000);
        if (!p) break;
        answers += p->aData.size() == 16;
    }
    EXPECT_EQ(answers, c_uiCount);
    client.Shutdown();
    // The receiver stopped at the last numbered message, so the next packet on the server is the
    // notice of the client's shutdown.
    const auto notice = NextPacket(server);
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->aData, std::vector<uint8_t>{ePacket_DisconnectionNotification});
    server.Shutdown();
}

INSTANTIATE_TEST_SUITE_P(Protocols, NetPeerThreadsTest,
                         ::testing::Values(eNetPeerProtocol_TCP, eNetPeerProtocol_UDP),
                         [](const auto& info) { return std::string(info.param == 0 ? "Tcp" : "Udp"); });

} // namespace
