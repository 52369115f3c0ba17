// A match on a dedicated server: the test server runs in this process, two
// zentro-match nodes in their own. Node 0 creates the game's session through
// the session client and hosts the game, node 1 joins it; the server names
// the host, relays every packet and is the clock both synchronise with. Both
// nodes print the same comparison frames and end line.
#include "NodeDriver.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "TestServices/TestDedicatedServer.h"

namespace {

using namespace NodeDriver;

constexpr int32_t c_iGameId = 77;
constexpr uint32_t c_uHostPlayerId = 2000; // node 0's

std::vector<uint8_t> Le32(uint32_t v) { return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}; }

int MessagesFor(const SNodeOutput& out, int node) {
    const auto it = out.MessagesByNode.find(node);
    return it == out.MessagesByNode.end() ? 0 : it->second;
}

bool HasStep(const SNodeOutput& out, const std::string& step) {
    for (const std::string& s : out.aSession)
        if (s.rfind(step, 0) == 0) return true;
    return false;
}

TEST(DedicatedServerMatch, TwoNodesCreateAndJoinTheSessionAndPlayInLockStepThroughTheServer) {
    CTestDedicatedServer server;
    ASSERT_TRUE(server.Start());
    SLinkOptions link;
    link.iNodes = 2;
    CLockStepRun run("DedicatedServerMatch", link);
    // The joiner comes once the host holds its shirt, as a dedicated-server
    // game's players come after its creator.
    run.StartOnDedicatedServer(server.ServicePort(), c_iGameId, "node granted shirt");
    run.Finish();
    const std::vector<SNodeOutput>& out = run.Outputs();
    ASSERT_EQ(out.size(), 2u);

    // One create from the host with its player id, one join.
    std::vector<uint8_t> create = {128, 0, 0, 0};
    for (uint8_t b : Le32(c_iGameId)) create.push_back(b);
    std::vector<uint8_t> join = create;
    join[0] = 129;
    for (uint8_t b : Le32(c_uHostPlayerId)) create.push_back(b);
    EXPECT_EQ(server.Requests(128), std::vector<std::vector<uint8_t>>{create});
    EXPECT_EQ(server.Requests(129), std::vector<std::vector<uint8_t>>{join});
    EXPECT_EQ(server.HostPlayerID(), c_uHostPlayerId);
    // The host kept the server's link alive.
    EXPECT_GT(server.SessionPacketCount(214), 0);

    const SNodeOutput& host = out[0];
    const SNodeOutput& client = out[1];
    for (const char* step : {"node dedicated session", "node in the session", "node named host by the server",
                             "node synced with the server", "node first half sent"})
        EXPECT_TRUE(HasStep(host, step)) << step;
    for (const char* step : {"node in the session", "node connected to the host", "node got the peer list",
                             "node synced at frame "})
        EXPECT_TRUE(HasStep(client, step)) << step;

    EXPECT_GE(host.Compared.size(), 5u) << "too few comparison frames: the match did not run";
    for (size_t n = 0; n < out.size(); ++n) {
        SCOPED_TRACE("node " + std::to_string(n));
        EXPECT_EQ(out[n].iExit, 0);
        EXPECT_FALSE(out[n].strDigestAndChecksum.empty()) << "no end line";
        EXPECT_EQ(out[n].iDisconnectReason, 0) << out[n].strEnd;
        EXPECT_EQ(out[n].Compared, host.Compared);
        EXPECT_EQ(out[n].strDigestAndChecksum, host.strDigestAndChecksum);
        // The session's steps, for the log.
        for (const std::string& line : out[n].aLines)
            if (line.rfind("node ", 0) == 0) std::printf("node %zu: %s\n", n, line.c_str());
    }
    // Each person's messages reached the other node through the server.
    EXPECT_GT(MessagesFor(host, 1), 0);
    EXPECT_GT(MessagesFor(client, 0), 0);
}

// A third node comes once the match is in play: the host of a server game
// answers its request through the server with the record of 100 frames
// before, in blocks; the joiner restores it, catches up and from then on
// agrees with the host at every comparison frame and at the end.
TEST(DedicatedServerMatch, AThirdNodeJoinsLateFromTheRecordOf100FramesBeforeAndCatchesUp) {
    CTestDedicatedServer server;
    ASSERT_TRUE(server.Start());
    SLinkOptions link;
    link.iNodes = 3;
    link.StartedLater = {2};
    link.NodeArgs[0] = {"--late-joiners", "1"};
    CLockStepRun run("DedicatedServerLateJoin", link);
    run.StartOnDedicatedServer(server.ServicePort(), c_iGameId, "node granted shirt");
    for (;;) {
        const std::optional<std::string> line = run.WaitForLine(0, "compare frame ", c_iMatchTimeoutMs);
        ASSERT_TRUE(line) << "the host stopped before the join";
        int frame = 0;
        if (std::sscanf(line->c_str(), "compare frame %d", &frame) == 1 && frame + 200 >= 500) break;
    }
    run.StartClient(2);
    run.Finish();
    const std::vector<SNodeOutput>& out = run.Outputs();
    ASSERT_EQ(out.size(), 3u);
    const SNodeOutput& host = out[0];
    const SNodeOutput& joiner = out[2];
    for (const std::string& line : joiner.aLines)
        if (line.rfind("node ", 0) == 0) std::printf("node 2: %s\n", line.c_str());
    // A request that stalls is made again: the record answers the last one,
    // and the joiner has 250 frames less of the match to agree in.
    const int requested = FrameAfter(joiner, "node requested snapshot at frame ", true);
    const int restored = FrameAfter(joiner, "node restored frame ");
    ASSERT_GT(requested, 0) << "no request";
    ASSERT_GT(restored, 0) << "nothing restored";
    EXPECT_LE(restored, requested - 95) << "the record is not 100 frames old";
    EXPECT_GE(restored, requested - 105) << "the record is not 100 frames old";
    EXPECT_TRUE(joiner.Printed("report GamePeer: <CGamePeer::ReceiveSnapShot> OK"));
    int compared = 0;
    for (const auto& [frame, line] : host.Compared) {
        if (frame < restored) continue;
        const auto it = joiner.Compared.find(frame);
        ASSERT_NE(it, joiner.Compared.end()) << "the joiner did not print frame " << frame;
        EXPECT_EQ(it->second, line) << "frame " << frame;
        ++compared;
    }
    EXPECT_GE(compared, joiner.Printed("node snapshot stalled") ? 2 : 3) << "too few comparison frames after the join";
    for (size_t n = 0; n < out.size(); ++n) {
        SCOPED_TRACE("node " + std::to_string(n));
        EXPECT_EQ(out[n].iExit, 0);
        EXPECT_EQ(out[n].iDisconnectReason, 0) << out[n].strEnd;
        EXPECT_EQ(out[n].strDigestAndChecksum, host.strDigestAndChecksum);
    }
}

} // namespace
