// Players parting and joining a networked match of zentro-match nodes in
// separate processes: a host and two clients, each node's person asking the
// host for his shirt. Client 2's person parts in the first half, by leaving
// through the game peer or by his process being killed (the host then loses
// the connection); the host sends PlayerParted and his slot becomes a bot,
// or empties when the rules allow no bots. The host and the client that
// stays agree at every comparison frame and at the end; the one who left
// agrees with them until he left. The three matches play side by side. And
// client 2 coming late, into the match in play, takes the shirt a bot wore.
#include "NodeDriver.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace NodeDriver;

constexpr int32_t c_iNodes = 3;
constexpr int32_t c_iLeaver = 2;
constexpr int32_t c_iLeaveFrame = 1000;
// A frame is final this long after it: a client leaves on a message later.
constexpr int32_t c_iFinalAfterFrames = 240;
// Node 2's person plays team 0's player 3.
const std::string c_strLeaversSlot = "slot 0.3: ";

// The frame of the first "slot T.P: KIND at frame F" line of the node for
// the slot, -1 when none; the kind in kind.
int SlotChange(const SNodeOutput& out, const std::string& slot, std::string& kind) {
    for (const std::string& line : out.aLines) {
        if (line.rfind(slot, 0) != 0) continue;
        char name[16] = {};
        int frame = -1;
        if (std::sscanf(line.c_str() + slot.size(), "%15s at frame %d", name, &frame) != 2) continue;
        if (std::string(name) == "human") continue; // his shirt taken at the start
        kind = name;
        return frame;
    }
    return -1;
}

struct SPartCase {
    const char* name;
    bool bNoBots;
    bool bKilled; // else he leaves by --leave-at-frame
    const char* expectedKind;
};

// What a node of the case printed of its session, slots and comparisons.
void PrintNode(const SPartCase& c, int32_t n, const SNodeOutput& node) {
    std::printf("%s node %d: %s\n", c.name, n, node.strEnd.c_str());
    for (const std::string& line : node.aLines)
        if (line.rfind("slot ", 0) == 0 || line.rfind("node ", 0) == 0 || line.rfind("compare ", 0) == 0)
            std::printf("  %s\n", line.c_str());
}

// Where two nodes' integrity files first differ, printed; -1 when they agree
// over the frames both recorded.
int FirstDifference(const char* name, const std::string& a, const std::string& b, int32_t n) {
    const SDifference d = CompareIntegrity(a, b);
    if (d.iFrame >= 0) {
        std::printf("%s: node %d first differs from the host at frame %d:\n", name, n, d.iFrame);
        for (const std::string& field : d.aFields) std::printf("  %s\n", field.c_str());
    }
    return d.iFrame;
}

// The host and the client that stayed: the same slot change at the same
// frame after the leaver's going, no disconnect, the same comparison frames
// (some after the part) and end; the leaver matches them up to his leaving.
void ExpectPartAgreed(const SPartCase& c, const std::vector<SNodeOutput>& out) {
    ASSERT_EQ(out.size(), (size_t)c_iNodes);
    const SNodeOutput& host = out[0];
    std::string kind;
    const int partFrame = SlotChange(host, c_strLeaversSlot, kind);
    EXPECT_EQ(kind, c.expectedKind) << "the leaver's slot on the host";
    EXPECT_GT(partFrame, c_iLeaveFrame);
    for (int32_t n = 0; n < c_iNodes; ++n) {
        if (c.bKilled && n == c_iLeaver) continue; // seen before he was killed
        SCOPED_TRACE("node " + std::to_string(n));
        EXPECT_TRUE(out[n].Printed("node granted shirt ")) << "every person took his shirt";
    }
    for (int32_t n = 0; n < c_iNodes; ++n) {
        if (n == c_iLeaver) continue;
        SCOPED_TRACE("node " + std::to_string(n));
        const SNodeOutput& node = out[n];
        std::string nodeKind;
        // A node prints a change as the frame about to run finds it: one whose
        // message came late took it in by a rewind and prints it a few frames
        // on. That the frames themselves agree, the integrity files show.
        const int nodeFrame = SlotChange(node, c_strLeaversSlot, nodeKind);
        EXPECT_GE(nodeFrame, partFrame);
        EXPECT_LE(nodeFrame, partFrame + 100);
        EXPECT_EQ(nodeKind, c.expectedKind);
        EXPECT_EQ(node.iExit, 0);
        EXPECT_EQ(node.iDisconnectReason, 0) << node.strEnd;
        EXPECT_FALSE(node.strDigestAndChecksum.empty()) << "no end line";
        EXPECT_EQ(node.strDigestAndChecksum, host.strDigestAndChecksum);
        EXPECT_EQ(node.Compared, host.Compared);
        PrintNode(c, n, node);
    }
    ASSERT_FALSE(host.Compared.empty());
    EXPECT_GT(host.Compared.rbegin()->first, partFrame + 500) << "too few comparison frames after the part";
    if (c.bKilled) return;
    const SNodeOutput& leaver = out[c_iLeaver];
    PrintNode(c, c_iLeaver, leaver);
    EXPECT_TRUE(leaver.Printed("node leaving at frame " + std::to_string(c_iLeaveFrame)));
    EXPECT_EQ(leaver.iDisconnectReason, 1) << leaver.strEnd; // left of his own accord
    EXPECT_FALSE(leaver.Compared.empty());
    for (const auto& [frame, digest] : leaver.Compared) {
        const auto it = host.Compared.find(frame);
        EXPECT_TRUE(it != host.Compared.end() && it->second == digest) << "leaver's frame " << frame;
    }
}

TEST(MatchNodeSlots, APlayerWhoPartsMidMatchLeavesABotOrAnEmptySlotAndThePeersStillAgree) {
    const SPartCase cases[] = {
        {"bots allowed, left", false, false, "bot"},
        {"no bots, left", true, false, "none"},
        {"bots allowed, killed", false, true, "bot"},
    };
    std::vector<std::unique_ptr<CLockStepRun>> runs;
    for (const SPartCase& c : cases) {
        SLinkOptions link;
        link.iNodes = c_iNodes;
        link.bIntegrity = true;
        // The people stay at their controls: the inactivity monitor's own
        // parting of an idle person is not what is tested here.
        link.bMouseMoves = true;
        if (c.bNoBots) link.CommonArgs = {"--no-bots"};
        if (!c.bKilled) link.NodeArgs[c_iLeaver] = {"--leave-at-frame", std::to_string(c_iLeaveFrame)};
        runs.push_back(std::make_unique<CLockStepRun>(std::string("part-") + (c.bNoBots ? "nobots" : "bots") +
                                                          (c.bKilled ? "-killed" : "-left"),
                                                      link));
    }
    for (auto& run : runs) ASSERT_NO_FATAL_FAILURE(run->Start());
    for (size_t i = 0; i < runs.size(); ++i) {
        if (!cases[i].bKilled) continue;
        // Killed once the match is well under way: the host only sees the
        // connection time out.
        CTestPeerProcess* leaver = runs[i]->Node(c_iLeaver);
        ASSERT_NE(leaver, nullptr);
        ASSERT_TRUE(leaver->WaitFor("node granted shirt ", c_iMatchTimeoutMs)) << "the leaver took no shirt";
        ASSERT_TRUE(leaver->WaitFor("compare frame " + std::to_string(c_iLeaveFrame - 250), c_iMatchTimeoutMs))
            << "the leaver's match did not get under way";
        leaver->Stop(SIGKILL);
    }
    for (auto& run : runs) run->Finish();
    for (size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        ExpectPartAgreed(cases[i], runs[i]->Outputs());
        // Where the peer that stayed parted from the host, if it did.
        EXPECT_EQ(FirstDifference(cases[i].name, runs[i]->IntegrityFile(0), runs[i]->IntegrityFile(1), 1), -1);
        // And the one who left, over the frames he played: his last ones may
        // miss messages still on their way when he went (a killed one's file
        // may end in a record cut short).
        if (!cases[i].bKilled) {
            const int frame =
                FirstDifference(cases[i].name, runs[i]->IntegrityFile(0), runs[i]->IntegrityFile(c_iLeaver), c_iLeaver);
            EXPECT_TRUE(frame < 0 || frame > c_iLeaveFrame - c_iFinalAfterFrames) << "the leaver's frame " << frame;
        }
    }
}

// Client 2 starts once the host has begun the first half: he takes the
// state record in blocks and then asks for his shirt, which a bot wears
// till then. Every peer has the bot's slot turn human at the host's frame
// (his details and PlayerJoined applied at their due frames), and all three
// agree from then on.
TEST(MatchNodeSlots, APlayerJoiningTheMatchInPlayTakesABotsShirtAndThePeersStillAgree) {
    SLinkOptions link;
    link.iNodes = c_iNodes;
    link.bMouseMoves = true;
    link.StartedLater = {c_iLeaver};
    link.NodeArgs[0] = {"--late-joiners", "1"};
    CLockStepRun run("join-bot-slot", link);
    ASSERT_NO_FATAL_FAILURE(run.Start());
    ASSERT_TRUE(run.WaitForLine(0, "node first half sent at frame ", c_iMatchTimeoutMs))
        << "the match did not get under way";
    run.StartClient(c_iLeaver);
    run.Finish();
    const std::vector<SNodeOutput>& out = run.Outputs();
    ASSERT_EQ(out.size(), (size_t)c_iNodes);
    const SNodeOutput& host = out[0];
    const SNodeOutput& joiner = out[c_iLeaver];
    EXPECT_TRUE(joiner.Printed("node granted shirt 0.3 at frame "));
    int joined = -1;
    for (int32_t n = 0; n < c_iNodes; ++n) {
        SCOPED_TRACE("node " + std::to_string(n));
        const SNodeOutput& node = out[n];
        int frame = -1;
        for (const std::string& line : node.aLines)
            if (int f = -1; frame < 0 && std::sscanf(line.c_str(), "slot 0.3: human at frame %d", &f) == 1) frame = f;
        // As with a leaver's slot: a node whose message came late prints the
        // change a few frames on; the digests and comparisons show the frames
        // themselves agree.
        if (n == 0) joined = frame;
        EXPECT_GE(frame, joined) << "the bot's slot turned human before the host's";
        EXPECT_LE(frame, joined + 100) << "the bot's slot turned human long after the host's";
        EXPECT_EQ(node.iExit, 0);
        EXPECT_EQ(node.iDisconnectReason, 0) << node.strEnd;
        EXPECT_EQ(node.strDigestAndChecksum, host.strDigestAndChecksum);
        std::printf("join node %d: %s\n", n, node.strEnd.c_str());
    }
    std::printf("the bot's slot 0.3 turned human at frame %d\n", joined);
    EXPECT_GT(joined, FrameAfter(host, "node first half sent at frame "))
        << "he took the shirt before the match was in play";
    int compared = 0;
    for (const auto& [frame, line] : joiner.Compared) {
        const auto it = host.Compared.find(frame);
        EXPECT_TRUE(it != host.Compared.end() && it->second == line) << "joiner's frame " << frame;
        compared += frame > joined ? 1 : 0;
    }
    EXPECT_GE(compared, 3) << "too few comparison frames after the join";
    EXPECT_EQ(out[1].Compared, host.Compared);
    for (const std::string& line : joiner.aLines)
        if (line.rfind("slot ", 0) == 0 || line.rfind("node ", 0) == 0 || line.rfind("compare ", 0) == 0)
            std::printf("  joiner: %s\n", line.c_str());
}

} // namespace
