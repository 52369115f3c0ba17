// A client that joins a match in play, in separate processes: the host and
// client A play 500 frames, the first half under way, before client B
// starts. B finds the match running, asks for the state record (210), gets
// it as blocks one a frame, checks its CRC, restores it, catches up and
// from then on agrees with the host at every comparison frame and at the
// end, which it could not if a message due between the record's frame and
// its catch-up had been lost.
#include "NodeDriver.h"

#include <gtest/gtest.h>

#include <csignal>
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
// its entry on (at least the given number of them: a repeated request
// leaves less of the half-minute match) and at the end; nobody was
// disconnected.
void ExpectJoinerAgrees(const std::vector<SNodeOutput>& out, int restored, int minimum) {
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
    EXPECT_GE(compared, minimum) << "too few comparison frames after the join";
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
    EXPECT_GE(sent[0].iFrame, FrameAfter(joiner, "node requested snapshot at frame "));

    // The record is of the host's frame at the request or up to 5 before;
    // B played the frames to its arrival at once.
    const int requested = FrameAfter(joiner, "node requested snapshot at frame ", true);
    const int restored = FrameAfter(joiner, "node restored frame ");
    EXPECT_GE(restored, requested - 5);
    EXPECT_EQ(restored % 5, 0);
    ExpectJoinerAgrees(out, restored, 3);
}

// The joiner's lines of one kind, in order.
std::vector<std::string> LinesWith(const SNodeOutput& out, const std::string& text) {
    std::vector<std::string> lines;
    for (const std::string& line : out.aLines)
        if (line.find(text) != std::string::npos) lines.push_back(line);
    return lines;
}

// The CRC pair of a "Decompressed snapshot" line.
std::pair<unsigned, unsigned> CrcsOf(const std::string& line) {
    unsigned computed = 0, sent = 0;
    int length = 0, out = 0;
    std::sscanf(line.c_str() + line.find("Decompressed"), "Decompressed snapshot from %d to %d bytes (CRC> %x == %x)",
                &length, &out, &computed, &sent);
    return {computed, sent};
}

// The frame of the last block the joiner took before the line at index end.
int LastBlockBefore(const SNodeOutput& out, const std::string& before) {
    int last = -1;
    for (const std::string& line : out.aLines) {
        if (line.rfind(before, 0) == 0) break;
        int frame = 0;
        if (line.find("::Receive> Received block") != std::string::npos &&
            std::sscanf(line.c_str(), "block transfer at frame %d", &frame) == 1)
            last = frame;
    }
    return last;
}

// A transfer that does not come to an end is asked for again: once with the
// relay losing what B sends (its request among it) for 6.5 s, once with the
// host's first answer damaged. Either way B sees the stall 5 s (250 frames)
// after the last block it took, nothing is restored before it, and the
// repeated request brings a record B restores and agrees with.
TEST(MatchNodes, AStalledOrDamagedSnapshotIsAskedForAgain) {
    SLinkOptions dropLink = LateJoinLink();
    dropLink.Impairment = {"--drop-client", "1", "--drop-from-ms", "2500", "--drop-for-ms", "6500"};
    SLinkOptions damageLink = LateJoinLink();
    damageLink.NodeArgs[0].push_back("--corrupt-snapshot");
    CLockStepRun dropped("latejoin-dropped", dropLink), damaged("latejoin-damaged", damageLink);
    for (CLockStepRun* run : {&dropped, &damaged}) ASSERT_NO_FATAL_FAILURE(run->Start());
    for (CLockStepRun* run : {&dropped, &damaged}) ASSERT_NO_FATAL_FAILURE(StartJoinerInPlay(*run));
    // The relay numbers B 1 (A came first). B asks 158 frames (3.16 s) after
    // it found the match in play: the window holds its request back from
    // before that until after the stall, yet shorter than the 10 s in which
    // the host would give B up for silent.
    ASSERT_TRUE(dropped.WaitForLine(c_iJoiner, "node late join at frame ", c_iMatchTimeoutMs));
    ASSERT_TRUE(dropped.Relay()->Signal(SIGUSR1));
    for (CLockStepRun* run : {&dropped, &damaged}) run->Finish();

    const std::vector<std::string> steps = {
        "node connected to the host",  "node got the peer list",          "node synced at frame ",
        "node late join at frame ",     "node requested snapshot at frame ", "node snapshot stalled at frame ",
        "node requested snapshot at frame ", "node snapshot", "node restored frame ", "node granted shirt "};
    for (CLockStepRun* run : {&dropped, &damaged}) {
        const bool damage = run == &damaged;
        SCOPED_TRACE(damage ? "damaged answer" : "dropped traffic");
        const std::vector<SNodeOutput>& out = run->Outputs();
        ASSERT_EQ(out.size(), (size_t)c_iNodes);
        const SNodeOutput& joiner = out[c_iJoiner];
        // A damaged answer is put together whole ("node snapshot") first.
        std::vector<std::string> expected = steps;
        if (damage) expected.insert(expected.begin() + 5, "node snapshot");
        EXPECT_EQ(joiner.aSession, expected);

        const std::vector<std::string> crcs = LinesWith(joiner, "Decompressed snapshot from ");
        ASSERT_EQ(crcs.size(), damage ? 2u : 1u);
        if (damage) {
            EXPECT_NE(CrcsOf(crcs[0]).first, CrcsOf(crcs[0]).second) << crcs[0];
            EXPECT_EQ(Count(joiner, "report GamePeer: <CGamePeer::ReceiveSnapShot> CRCs DO NOT MATCH!"), 1);
        }
        EXPECT_EQ(CrcsOf(crcs.back()).first, CrcsOf(crcs.back()).second) << crcs.back();
        EXPECT_EQ(Count(joiner, "report GamePeer: <CGamePeer::ReceiveSnapShot> OK"), 1);

        // Nothing restored before the stall: B still waits before kick-off.
        const std::vector<std::string> stalls = LinesWith(joiner, "node snapshot stalled at frame ");
        ASSERT_EQ(stalls.size(), 1u);
        EXPECT_NE(stalls[0].find("still in PreGame"), std::string::npos) << stalls[0];
        EXPECT_TRUE(joiner.Printed("report GamePeer: <CGamePeer::HasIncomingSnapshotStalled> stalled : gameID = "));
        const int stall = FrameAfter(joiner, "node snapshot stalled at frame ");
        const int last = LastBlockBefore(joiner, "node snapshot stalled at frame ");
        const int requested = FrameAfter(joiner, "node requested snapshot at frame ");
        EXPECT_GE(stall - (last >= 0 ? last : requested), 240) << "the stall came before 5 s";
        const int restored = FrameAfter(joiner, "node restored frame ");
        EXPECT_GT(restored, stall) << "the record restored is not the repeated request's";
        ExpectJoinerAgrees(out, restored, 2);
    }
}

} // namespace
