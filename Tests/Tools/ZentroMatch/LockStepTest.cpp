// Networked matches of five processes each: zentro-udprelay between a host
// node and three client nodes of zentro-match, each node playing its own
// person from an input file. Every node prints the digest and checksum of
// the same comparison frames and of its last frame; they must agree on every
// peer, over a clean link and over one with loss and delay. With one
// client's player nudged at a set frame, the nodes' integrity files name
// that peer, the frame and the fields, and the match's integrity exchange
// makes that client leave. Over a harsh link a client ends in the host's
// state or leaves, named and failing. The matches play side by side, so
// the program takes one match's time. A client that cannot reach its host
// says so.
#include "NodeDriver.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace NodeDriver;

constexpr int32_t c_iNodes = 4;

// Every node agrees with the host at every comparison frame and at the end,
// none was disconnected; the bytes per second per peer go to the log.
void ExpectNodesAgree(const std::vector<SNodeOutput>& outputs) {
    ASSERT_EQ(outputs.size(), (size_t)c_iNodes);
    const SNodeOutput& host = outputs[0];
    EXPECT_GE(host.Compared.size(), 5u) << "too few comparison frames: the match did not run";
    for (size_t n = 0; n < outputs.size(); ++n) {
        const SNodeOutput& node = outputs[n];
        SCOPED_TRACE("node " + std::to_string(n));
        EXPECT_EQ(node.iExit, 0);
        EXPECT_FALSE(node.strDigestAndChecksum.empty()) << "no end line";
        EXPECT_EQ(node.iDisconnectReason, 0) << node.strEnd;
        EXPECT_EQ(node.strDigestAndChecksum, host.strDigestAndChecksum);
        EXPECT_EQ(node.Compared, host.Compared);
        EXPECT_EQ(node.iComparedAgain, 0) << "a frame's comparison line printed twice";
        if (n > 0) {
            EXPECT_EQ(node.strEndState, "node end state is the host's");
        }
        // The host knows every client; a client the host and those before it.
        EXPECT_GE(node.aPeers.size(), n == 0 ? (size_t)c_iNodes - 1 : 1u) << "one line per remote peer";
        for (const std::string& peer : node.aPeers) std::printf("node %zu: %s\n", n, peer.c_str());
        std::printf("node %zu: %s\n", n, node.strEnd.c_str());
    }
}

int MessagesFor(const SNodeOutput& out, int node) {
    const auto it = out.MessagesByNode.find(node);
    return it == out.MessagesByNode.end() ? 0 : it->second;
}

// Each client connects (16), asks for the peer list (205) and gets it (206),
// accepts messages, synchronises (207/208), reports it (209) and is granted
// its person's shirt; the host takes its own at once and starts the match
// once all have. What one client sends reaches the others through the host.
void ExpectHandshakeAndRelay(const std::vector<SNodeOutput>& out) {
    ASSERT_EQ(out.size(), (size_t)c_iNodes);
    std::vector<std::string> hostSteps = {"node granted shirt "};
    hostSteps.insert(hostSteps.end(), c_iNodes - 1, "node client synced");
    hostSteps.push_back("node first half sent at frame ");
    EXPECT_EQ(out[0].aSession, hostSteps);
    const std::vector<std::string> clientSteps = {"node connected to the host", "node got the peer list",
                                                  "node synced at frame ", "node granted shirt "};
    for (int n = 0; n < c_iNodes; ++n) {
        SCOPED_TRACE("node " + std::to_string(n));
        if (n > 0) {
            EXPECT_EQ(out[n].aSession, clientSteps);
        }
        for (int other = 1; other < c_iNodes; ++other) {
            if (other == n) continue;
            EXPECT_GT(MessagesFor(out[n], other), 0) << "nothing of node " << other << "'s person came";
        }
    }
}

// The frame the nudged client says it was nudged at, -1 when it never was.
int NudgedFrame(const CLockStepRun& run, const SLinkOptions& link) {
    if (run.Outputs().size() != (size_t)c_iNodes) return -1;
    return FrameAfter(run.Outputs()[(size_t)link.iNudgedNode], "node nudged at frame ");
}

// The integrity files of the host and each client name the nudged client
// alone, the frame of the nudge and the moved player's position.
void ExpectNudgedPeerNamed(const CLockStepRun& run, const SLinkOptions& link) {
    ASSERT_EQ(run.Outputs().size(), (size_t)c_iNodes);
    const int nudged = NudgedFrame(run, link);
    ASSERT_GT(nudged, 0) << "the nudged client was never nudged";
    for (int32_t node = 1; node < c_iNodes; ++node) {
        const SDifference d = CompareIntegrity(run.IntegrityFile(0), run.IntegrityFile(node));
        std::printf("peer %d: %s", node, d.iFrame < 0 ? "no difference\n" : "");
        if (d.iFrame >= 0) {
            std::printf("first differing frame %d, fields:\n", d.iFrame);
            for (const std::string& field : d.aFields) std::printf("  %s\n", field.c_str());
        }
        SCOPED_TRACE("peer " + std::to_string(node));
        if (node == link.iNudgedNode) {
            EXPECT_EQ(d.iExit, 1);
            EXPECT_EQ(d.iFrame, nudged);
            bool position = false;
            for (const std::string& field : d.aFields)
                position = position || field.find("PlayerAnim Pos (0, 1)") != std::string::npos;
            EXPECT_TRUE(position) << "the nudged position is not among the fields";
        } else {
            EXPECT_EQ(d.iExit, 0);
            EXPECT_EQ(d.iFrame, -1);
        }
    }
}

// The match itself catches the nudged client: at the first integrity
// exchange after the nudge (every 200 frames, the host's checksum of the
// record 200 frames back against the client's own) the client's mismatch
// count starts rising, and with the tolerance lowered to a few frames it
// leaves within that exchange's period with reason 11 or 12 (bots allowed or
// not); the others play on to the end, all of them in the same state. The
// count rises per drawn frame, and a loaded node behind its deadline draws
// few, so the bound is the period, not a few tolerances.
constexpr int c_iIntegrityPeriod = 200;

void ExpectNudgedPeerLeaves(const CLockStepRun& run, const SLinkOptions& link, int32_t tolerance) {
    const std::vector<SNodeOutput>& out = run.Outputs();
    ASSERT_EQ(out.size(), (size_t)c_iNodes);
    const int nudged = NudgedFrame(run, link);
    ASSERT_GT(nudged, 0) << "the nudged client was never nudged";
    const int exchange = (nudged / c_iIntegrityPeriod + 1) * c_iIntegrityPeriod + c_iIntegrityPeriod;
    for (int32_t n = 0; n < c_iNodes; ++n) {
        SCOPED_TRACE("node " + std::to_string(n));
        std::printf("node %d: %s\n", n, out[n].strEnd.c_str());
        int frame = 0;
        ASSERT_EQ(std::sscanf(out[n].strEnd.c_str(), "node end: frame %d", &frame), 1) << "no end line";
        if (n == link.iNudgedNode) {
            EXPECT_TRUE(out[n].iDisconnectReason == 11 || out[n].iDisconnectReason == 12) << out[n].strEnd;
            EXPECT_GT(frame, exchange + tolerance) << "left before the exchange showed the difference";
            EXPECT_LE(frame, exchange + c_iIntegrityPeriod) << "left long after the exchange";
        } else {
            EXPECT_EQ(out[n].iExit, 0);
            EXPECT_EQ(out[n].iDisconnectReason, 0) << out[n].strEnd;
            EXPECT_EQ(out[n].strDigestAndChecksum, out[0].strDigestAndChecksum);
            EXPECT_GT(frame, exchange + c_iIntegrityPeriod) << "stopped with the nudged client";
        }
    }
}

// Over a harsh link the host plays to its end, and each client either ends
// in the host's state and says so (its comparison lines all the host's), or
// fails named: with a disconnect reason, or saying that its end state is not
// the host's or never came. A client that left out of sync printed only
// lines of the host's. Answers the clients that ended in the host's state.
int ExpectEachClientAgreesOrFailsNamed(const std::vector<SNodeOutput>& out) {
    int agreed = 0;
    EXPECT_EQ(out.size(), (size_t)c_iNodes);
    if (out.size() != (size_t)c_iNodes) return 0;
    const SNodeOutput& host = out[0];
    EXPECT_EQ(host.iExit, 0);
    EXPECT_EQ(host.iDisconnectReason, 0) << host.strEnd;
    EXPECT_FALSE(host.strDigestAndChecksum.empty()) << "no end line";
    std::printf("node 0: %s\n", host.strEnd.c_str());
    for (size_t n = 1; n < out.size(); ++n) {
        const SNodeOutput& node = out[n];
        SCOPED_TRACE("node " + std::to_string(n));
        std::printf("node %zu: exit %d, %s %s\n", n, node.iExit, node.strEnd.c_str(), node.strEndState.c_str());
        if (node.iExit == 0) {
            EXPECT_EQ(node.strDigestAndChecksum, host.strDigestAndChecksum) << "a good exit in another state";
            EXPECT_EQ(node.iDisconnectReason, 0) << node.strEnd;
            EXPECT_EQ(node.strEndState, "node end state is the host's");
            EXPECT_EQ(node.Compared, host.Compared);
            EXPECT_EQ(node.iComparedAgain, 0) << "a frame's comparison line printed twice";
            ++agreed;
            continue;
        }
        const bool named = node.iDisconnectReason > 0 || node.strEndState.rfind("node end state differs", 0) == 0 ||
                           node.strEndState.rfind("node end state unconfirmed", 0) == 0;
        EXPECT_TRUE(named) << "failed without a reason: " << node.strEnd;
        if (node.iDisconnectReason == 11 || node.iDisconnectReason == 12)
            for (const auto& [frame, line] : node.Compared) {
                const auto it = host.Compared.find(frame);
                EXPECT_TRUE(it != host.Compared.end() && it->second == line) << "frame " << frame << ": " << line;
            }
    }
    return agreed;
}

// Three networked matches of five processes each, played side by side: over
// a clean link; over one with 5 % loss and 100 +- 30 ms each way, where
// messages come late and the clients rewind, yet every peer ends in the same
// state; and with client 2's player nudged 300 frames after the kick-off.
TEST(MatchNodes, PeersAgreeOverCleanAndImpairedLinksAndANudgedPeerIsNamed) {
    SLinkOptions impairment;
    impairment.Impairment = {"--delay", "100", "--jitter", "30", "--loss", "5", "--seed", "7"};
    SLinkOptions nudge;
    nudge.iNudgedNode = 2;
    // Counted from the kick-off: a nudge at a fixed frame of a match whose
    // start the clients' joining moves may fall just before half time, whose
    // restart puts every player back in place before an exchange sees it.
    nudge.iNudgeFrame = 300;
    nudge.bIntegrity = true;
    constexpr int32_t c_iTolerance = 10;
    nudge.CommonArgs = {"--out-of-sync-frames", std::to_string(c_iTolerance)};
    CLockStepRun clean("clean", SLinkOptions{}), impaired("impaired", impairment), nudged("nudged", nudge);
    for (CLockStepRun* run : {&clean, &impaired, &nudged}) ASSERT_NO_FATAL_FAILURE(run->Start());
    for (CLockStepRun* run : {&clean, &impaired, &nudged}) run->Finish();
    {
        SCOPED_TRACE("clean link");
        std::printf("== clean link\n");
        ExpectHandshakeAndRelay(clean.Outputs());
        ExpectNodesAgree(clean.Outputs());
    }
    {
        SCOPED_TRACE("impaired link");
        std::printf("== 5 %% loss, 100 +- 30 ms\n");
        ExpectNodesAgree(impaired.Outputs());
        int late = 0, rewinds = 0;
        for (const SNodeOutput& node : impaired.Outputs()) {
            late += node.iLateMessages > 0 ? node.iLateMessages : 0;
            rewinds += node.iRewinds > 0 ? node.iRewinds : 0;
        }
        EXPECT_GT(late, 0);
        EXPECT_GT(rewinds, 0);
    }
    {
        SCOPED_TRACE("nudged client");
        std::printf("== client 2 nudged 300 frames after the kick-off\n");
        ExpectNudgedPeerNamed(nudged, nudge);
        ExpectNudgedPeerLeaves(nudged, nudge, c_iTolerance);
    }
}

// Three matches side by side over a link with 10 % loss, 200 +- 80 ms each
// way and 5 % duplicates, each with its own relay seed: messages come late,
// some later than a client can take them; no client ends well in a state of
// its own.
TEST(MatchNodes, OverAHarshLinkEachClientEndsInTheHostsStateOrFailsNamed) {
    std::vector<std::unique_ptr<CLockStepRun>> runs;
    for (const char* seed : {"21", "22", "23"}) {
        SLinkOptions harsh;
        harsh.Impairment = {"--delay", "200", "--jitter", "80", "--loss", "10", "--duplicate", "5", "--seed", seed};
        runs.push_back(std::make_unique<CLockStepRun>(std::string("harsh") + seed, harsh));
    }
    for (auto& run : runs) ASSERT_NO_FATAL_FAILURE(run->Start());
    for (auto& run : runs) run->Finish();
    int agreed = 0;
    for (size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE("harsh run " + std::to_string(i));
        std::printf("== harsh run %zu\n", i);
        agreed += ExpectEachClientAgreesOrFailsNamed(runs[i]->Outputs());
    }
    std::printf("%d of %d clients ended in the host's state\n", agreed, (int)runs.size() * (c_iNodes - 1));
}

// A client whose host never answers gives up after its connection attempts,
// says so and fails.
TEST(MatchNodes, AClientThatCannotReachItsHostSaysSoAndFails) {
    // A port that is held, so nothing else answers there, and never read.
    const int silent = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(silent, 0);
    sockaddr_in in{};
    in.sin_family = AF_INET;
    in.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof in;
    ASSERT_EQ(bind(silent, reinterpret_cast<sockaddr*>(&in), sizeof in), 0);
    ASSERT_EQ(getsockname(silent, reinterpret_cast<sockaddr*>(&in), &size), 0);
    CTestPeerProcess client({ZENTRO_MATCH_PATH, "--join", "127.0.0.1:" + std::to_string(ntohs(in.sin_port)), "--node",
                             "1", "--nodes", "2", "--seed", "5", "--game-length", "0.5"});
    EXPECT_TRUE(client.WaitFor("node could not connect to the host", 30000));
    EXPECT_EQ(client.Stop(0, 30000), 1);
    close(silent);
}

} // namespace
