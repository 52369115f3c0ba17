// Networked matches of five processes each: zentro-udprelay between a host
// node and three client nodes of zentro-match, each node playing its own
// person from an input file. Every node prints the digest and checksum of
// the same comparison frames and of its last frame; they must agree on every
// peer, over a clean link and over one with loss and delay. With one
// client's player nudged at a set frame, the nodes' integrity files name
// that peer, the frame and the fields. The matches play side by side, so the
// program takes one match's time.
#include "Platform/Transport/TransportTestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using TransportTest::CTestPeerProcess;

constexpr int32_t c_iNodes = 4;
constexpr int32_t c_iReportEvery = 250;
// A whole match of half a minute, its set-up and the nodes' leaving.
constexpr int c_iMatchTimeoutMs = 240000;
constexpr int c_iStartTimeoutMs = 20000;

// The person of node k: he walks the eight ways in turn and presses his
// button now and then (so he takes the restarts that fall to him), from the
// start of the host's clock to well past the match's end.
std::string WriteInputFile(const std::filesystem::path& dir, int32_t node) {
    static const int c_aKeys[4] = {0x11, 0x20, 0x1F, 0x1E}; // W D S A
    const std::filesystem::path path = dir / ("node" + std::to_string(node) + ".txt");
    std::ofstream out(path);
    for (int frame = 40 + 17 * node, i = 0; frame < 8000; frame += 45, ++i) {
        const int key = c_aKeys[(i + node) % 4];
        out << frame << " key " << key << " down\n" << frame + 40 << " key " << key << " up\n";
        if (i % 4 == node % 4) out << frame + 5 << " button 0 down\n" << frame + 15 << " button 0 up\n";
    }
    return path.string();
}

// What one node printed.
struct SNodeOutput {
    std::map<int, std::string> Compared; // frame -> "digest D, checksum C"
    std::string strEnd;                  // the "node end:" line
    std::vector<std::string> aPeers;     // the "node peer" lines
    std::vector<std::string> aSession;   // the session's steps, in order
    std::map<int, int> MessagesByNode;   // node -> messages delivered for its person
    int iExit = -1;
    int iLateMessages = -1, iRewinds = -1, iDisconnectReason = -1;
    std::string strDigestAndChecksum; // of the end line
};

struct SLinkOptions {
    std::vector<std::string> Impairment; // the relay's options
    int32_t iNudgedNode = -1;
    int32_t iNudgeFrame = 0;
    bool bIntegrity = false;
};

class CLockStepRun {
public:
    CLockStepRun(const std::string& name, const SLinkOptions& link)
        : m_Dir(std::filesystem::current_path() / name), m_Link(link) {
        std::filesystem::remove_all(m_Dir);
        std::filesystem::create_directories(m_Dir);
    }
    ~CLockStepRun() { std::filesystem::remove_all(m_Dir); }

    std::string IntegrityFile(int32_t node) const { return (m_Dir / ("node" + std::to_string(node) + ".int")).string(); }

    std::vector<std::string> NodeArgs(int32_t node) const {
        std::vector<std::string> args = {ZENTRO_MATCH_PATH, "--seed", "5", "--game-length", "0.5", "--nodes",
                                         std::to_string(c_iNodes), "--node", std::to_string(node), "--report-every",
                                         std::to_string(c_iReportEvery)};
        int32_t team = node % 2, player = 4 - node / 2;
        args.push_back("--input");
        args.push_back(std::to_string(team) + "." + std::to_string(player) + "=" + WriteInputFile(m_Dir, node));
        if (m_Link.bIntegrity) {
            args.push_back("--integrity");
            args.push_back(IntegrityFile(node));
        }
        if (node == m_Link.iNudgedNode) {
            args.push_back("--nudge-frame");
            args.push_back(std::to_string(m_Link.iNudgeFrame));
        }
        return args;
    }

    // The host, the relay in front of it, the clients through the relay.
    void Start() {
        std::vector<std::string> host = NodeArgs(0);
        host.insert(host.begin() + 1, {"--host", "0"});
        m_Nodes.push_back(std::make_unique<CTestPeerProcess>(host));
        const std::optional<std::string> listening =
            m_Nodes[0]->WaitFor("node host listening on 127.0.0.1:", c_iStartTimeoutMs);
        ASSERT_TRUE(listening) << "the host did not start";
        const std::string hostPort = listening->substr(listening->rfind(':') + 1);
        std::vector<std::string> relay = {UDPRELAY_PATH, "--listen", "0", "--host", "127.0.0.1:" + hostPort};
        relay.insert(relay.end(), m_Link.Impairment.begin(), m_Link.Impairment.end());
        m_pRelay = std::make_unique<CTestPeerProcess>(relay);
        const std::optional<std::string> relayLine = m_pRelay->WaitFor("listening on 127.0.0.1:", c_iStartTimeoutMs);
        ASSERT_TRUE(relayLine) << "the relay did not start";
        unsigned port = 0;
        ASSERT_EQ(std::sscanf(relayLine->c_str(), "listening on 127.0.0.1:%u", &port), 1) << *relayLine;
        const std::string relayPort = std::to_string(port);
        for (int32_t node = 1; node < c_iNodes; ++node) {
            std::vector<std::string> client = NodeArgs(node);
            client.insert(client.begin() + 1, {"--join", "127.0.0.1:" + relayPort});
            m_Nodes.push_back(std::make_unique<CTestPeerProcess>(client));
        }
    }

    // Every node's lines until its end, and its exit status.
    void Finish() {
        for (size_t n = 0; n < m_Nodes.size(); ++n) {
            SNodeOutput out;
            CTestPeerProcess& node = *m_Nodes[n];
            while (std::optional<std::string> line = node.WaitFor("", c_iMatchTimeoutMs)) {
                int frame = 0;
                char rest[128] = {};
                if (std::sscanf(line->c_str(), "compare frame %d: %127[^\n]", &frame, rest) == 2)
                    out.Compared[frame] = rest;
                else if (line->rfind("node end: ", 0) == 0)
                    ParseEnd(*line, out);
                else if (line->rfind("node peer ", 0) == 0)
                    out.aPeers.push_back(*line);
                else if (int from = 0, count = 0;
                         std::sscanf(line->c_str(), "node messages for node %d: %d", &from, &count) == 2)
                    out.MessagesByNode[from] = count;
                else if (line->rfind("node ", 0) == 0)
                    out.aSession.push_back(line->substr(0, line->find_first_of(":0123456789")));
            }
            out.iExit = node.Stop(0, 10000);
            m_Outputs.push_back(out);
        }
        if (!m_pRelay) return;
        m_pRelay->Stop(SIGTERM);
        // What the relay did to each client's datagrams.
        while (std::optional<std::string> line = m_pRelay->WaitFor("client ", 1000)) std::printf("relay: %s\n", line->c_str());
    }

    const std::vector<SNodeOutput>& Outputs() const { return m_Outputs; }

private:
    static void ParseEnd(const std::string& line, SNodeOutput& out) {
        out.strEnd = line;
        unsigned digest = 0, checksum = 0;
        int frame = 0;
        if (std::sscanf(line.c_str(),
                        "node end: frame %d, digest %x, checksum %x, late messages %d, rewinds %d, "
                        "disconnect reason %d",
                        &frame, &digest, &checksum, &out.iLateMessages, &out.iRewinds, &out.iDisconnectReason) == 6) {
            char text[64];
            std::snprintf(text, sizeof text, "frame %d, %08x, %08x", frame, digest, checksum);
            out.strDigestAndChecksum = text;
        }
    }

    std::filesystem::path m_Dir;
    SLinkOptions m_Link;
    std::vector<std::unique_ptr<CTestPeerProcess>> m_Nodes;
    std::unique_ptr<CTestPeerProcess> m_pRelay;
    std::vector<SNodeOutput> m_Outputs;
};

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
// accepts messages, synchronises (207/208) and reports it (209); the host
// starts the match once all have. What one client sends reaches the others
// through the host.
void ExpectHandshakeAndRelay(const std::vector<SNodeOutput>& out) {
    ASSERT_EQ(out.size(), (size_t)c_iNodes);
    std::vector<std::string> hostSteps(c_iNodes - 1, "node client synced");
    hostSteps.push_back("node first half sent at frame ");
    EXPECT_EQ(out[0].aSession, hostSteps);
    const std::vector<std::string> clientSteps = {"node connected to the host", "node got the peer list",
                                                  "node synced at frame "};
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

// The first difference of two integrity files as zentro-match names it:
// "frame F" and the differing fields, empty when none differ.
struct SDifference {
    int iExit = -1;
    int iFrame = -1;
    std::vector<std::string> aFields;
};

SDifference CompareIntegrity(const std::string& a, const std::string& b) {
    CTestPeerProcess compare({ZENTRO_MATCH_PATH, "--compare-integrity", a, b});
    SDifference d;
    bool inDifference = false;
    while (std::optional<std::string> line = compare.WaitFor("", 60000)) {
        int frame = 0;
        if (std::sscanf(line->c_str(), "integrity compare: first difference at frame %d", &frame) == 1) {
            d.iFrame = frame;
            inDifference = true;
        } else if (inDifference) {
            d.aFields.push_back(*line);
        }
    }
    d.iExit = compare.Stop(0, 60000);
    return d;
}

// The integrity files of the host and each client name the nudged client
// alone, the frame of the nudge and the moved player's position.
void ExpectNudgedPeerNamed(const CLockStepRun& run, const SLinkOptions& link) {
    ASSERT_EQ(run.Outputs().size(), (size_t)c_iNodes);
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
            EXPECT_EQ(d.iFrame, link.iNudgeFrame);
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

// Three networked matches of five processes each, played side by side: over
// a clean link; over one with 5 % loss and 100 +- 30 ms each way, where
// messages come late and the clients rewind, yet every peer ends in the same
// state; and with client 2's player nudged at frame 1500.
TEST(MatchNodes, PeersAgreeOverCleanAndImpairedLinksAndANudgedPeerIsNamed) {
    SLinkOptions impairment;
    impairment.Impairment = {"--delay", "100", "--jitter", "30", "--loss", "5", "--seed", "7"};
    SLinkOptions nudge;
    nudge.iNudgedNode = 2;
    nudge.iNudgeFrame = 1500;
    nudge.bIntegrity = true;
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
        std::printf("== client 2 nudged at frame 1500\n");
        ExpectNudgedPeerNamed(nudged, nudge);
    }
}

} // namespace
