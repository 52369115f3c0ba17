// A client that joins a match in play, in separate processes: the host and
// client A play 500 frames, the first half under way, before client B
// starts. B finds the match running, asks for the state record (210), gets
// it as blocks one a frame, checks its CRC, restores it, catches up and
// from then on agrees with the host at every comparison frame and at the
// end, which it could not if a message due between the record's frame and
// its catch-up had been lost.
#include "NodeDriver.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace NodeDriver;

constexpr int32_t c_iNodes = 3;
constexpr int32_t c_iJoiner = 2;
constexpr int32_t c_iFramesBeforeJoin = 500;

SLinkOptions LateJoinLink() {
    SLinkOptions link;
    link.iNodes = c_iNodes;
    link.StartedLater = {c_iJoiner};
    link.NodeArgs[0] = {"--late-joiners", "1"};
    return link;
}

// Starts B once the host and A have played 500 frames, the first half
// under way (the host's comparison lines begin in it, 200 frames after
// their frame).
void StartJoinerInPlay(CLockStepRun& run) {
    ASSERT_TRUE(run.WaitForLine(0, "node first half sent at frame ", c_iMatchTimeoutMs)) << "the match did not start";
    for (;;) {
        const std::optional<std::string> line = run.WaitForLine(0, "compare frame ", c_iMatchTimeoutMs);
        ASSERT_TRUE(line) << "the host stopped before the join";
        int frame = 0;
        if (std::sscanf(line->c_str(), "compare frame %d", &frame) == 1 && frame + 200 >= c_iFramesBeforeJoin) break;
    }
    run.StartClient(c_iJoiner);
}

// The frame of the first line of out that begins with prefix and has a
// frame after it, -1 when none.
int FrameOf(const SNodeOutput& out, const std::string& prefix) {
    for (const std::string& line : out.aLines) {
        if (line.compare(0, prefix.size(), prefix) != 0) continue;
        int frame = -1;
        if (std::sscanf(line.c_str() + prefix.size(), "%d", &frame) == 1) return frame;
    }
    return -1;
}

int Count(const SNodeOutput& out, const std::string& text) {
    int n = 0;
    for (const std::string& line : out.aLines) n += line.find(text) != std::string::npos ? 1 : 0;
    return n;
}

// The host's blocks to the joiner: (frame, index, count) of each sent.
struct SSent {
    int iFrame, iIndex, iCount;
};
std::vector<SSent> BlocksSent(const SNodeOutput& host) {
    std::vector<SSent> sent;
    for (const std::string& line : host.aLines) {
        SSent s{};
        unsigned id = 0;
        int to = 0;
        if (std::sscanf(line.c_str(), "block transfer at frame %d: <CBlockTransfer[%u]::Process> Sending block %d of %d to %d",
                        &s.iFrame, &id, &s.iIndex, &s.iCount, &to) == 5)
            sent.push_back(s);
    }
    return sent;
}

// B's digest and checksum equal the host's at every comparison frame from
// its entry on and at the end; nobody was disconnected.
void ExpectJoinerAgrees(const std::vector<SNodeOutput>& out, int restored) {
    ASSERT_EQ(out.size(), (size_t)c_iNodes);
    const SNodeOutput& host = out[0];
    const SNodeOutput& joiner = out[c_iJoiner];
    for (int32_t n = 0; n < c_iNodes; ++n) {
        SCOPED_TRACE("node " + std::to_string(n));
        EXPECT_EQ(out[n].iExit, 0);
        EXPECT_EQ(out[n].iDisconnectReason, 0) << out[n].strEnd;
        EXPECT_EQ(out[n].strDigestAndChecksum, host.strDigestAndChecksum);
        std::printf("node %d: %s\n", n, out[n].strEnd.c_str());
    }
    EXPECT_EQ(out[1].Compared, host.Compared);
    int compared = 0;
    for (const auto& [frame, line] : host.Compared) {
        if (frame < restored) continue;
        const auto it = joiner.Compared.find(frame);
        ASSERT_NE(it, joiner.Compared.end()) << "the joiner did not print frame " << frame;
        EXPECT_EQ(it->second, line) << "frame " << frame;
        ++compared;
    }
    EXPECT_GE(compared, 3) << "too few comparison frames after the join";
    for (const auto& [frame, line] : joiner.Compared) EXPECT_GE(frame, restored) << "a frame before the record";
}

TEST(MatchNodes, AClientJoinsAMatchInPlayFromTheStateRecordInBlocks) {
    CLockStepRun run("latejoin", LateJoinLink());
    ASSERT_NO_FATAL_FAILURE(run.Start());
    ASSERT_NO_FATAL_FAILURE(StartJoinerInPlay(run));
    run.Finish();
    const std::vector<SNodeOutput>& out = run.Outputs();
    ASSERT_EQ(out.size(), (size_t)c_iNodes);
    const SNodeOutput& host = out[0];
    const SNodeOutput& joiner = out[c_iJoiner];

    // Client A joined at the start, B late: B's steps in order.
    EXPECT_FALSE(out[1].Printed("node late join"));
    const std::vector<std::string> steps = {"node connected to the host", "node got the peer list", "node synced at frame ",
                                            "node late join at frame ", "node requested snapshot at frame ",
                                            "node snapshot", "node restored frame ", "node granted shirt "};
    EXPECT_EQ(joiner.aSession, steps);
    EXPECT_TRUE(joiner.Printed("node late join at frame ") && joiner.Printed("host status IsInFirstHalf"));
    EXPECT_EQ(Count(joiner, "report GamePeer: <CGamePeer::SendSnapShotRequest>"), 1);

    // The record's packet as B put it together: (s + 1) / 62 + 1 blocks for
    // its s = 9 + L bytes, the CRC it carries equal to the record's.
    int blocks = 0, size = 0, length = 0, decompressed = 0;
    unsigned crc = 0, sentCrc = 1;
    for (const std::string& line : joiner.aLines) {
        std::sscanf(line.c_str(), "node snapshot: %d blocks of %d bytes", &blocks, &size);
        const size_t at = line.find("Decompressed snapshot from ");
        if (at != std::string::npos)
            std::sscanf(line.c_str() + at, "Decompressed snapshot from %d to %d bytes (CRC> %x == %x)", &length,
                        &decompressed, &crc, &sentCrc);
    }
    ASSERT_GT(size, 9) << "no snapshot line";
    EXPECT_EQ(blocks, (size + 1) / 62 + 1);
    EXPECT_EQ(size, 9 + length);
    EXPECT_EQ(decompressed, 17484);
    EXPECT_EQ(crc, sentCrc) << "CRC> x == x";
    EXPECT_TRUE(joiner.Printed("report GamePeer: <CGamePeer::ReceiveSnapShot> OK"));
    EXPECT_FALSE(joiner.Printed("CRCs DO NOT MATCH!"));

    // The host answered the 210 with those blocks, one a frame.
    EXPECT_TRUE(host.Printed("Schedule> size = " + std::to_string(size) + ", recipientID = 2002"));
    const std::vector<SSent> sent = BlocksSent(host);
    ASSERT_EQ((int)sent.size(), blocks);
    for (int k = 0; k < blocks; ++k) {
        EXPECT_EQ(sent[k].iIndex, k);
        EXPECT_EQ(sent[k].iCount, blocks);
        EXPECT_EQ(sent[k].iFrame, sent[0].iFrame + k) << "block " << k;
    }
    EXPECT_GE(sent[0].iFrame, FrameOf(joiner, "node requested snapshot at frame "));

    // The record is of the host's frame at the request or up to 5 before;
    // B played the frames to its arrival at once.
    const int requested = FrameOf(joiner, "node requested snapshot at frame ");
    const int restored = FrameOf(joiner, "node restored frame ");
    EXPECT_GE(restored, requested - 5);
    EXPECT_EQ(restored % 5, 0);
    ExpectJoinerAgrees(out, restored);
}

} // namespace
