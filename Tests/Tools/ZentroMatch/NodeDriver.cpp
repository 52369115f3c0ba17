/*
 * Runs one match as several separate processes, each given its own scripted input, and turns what
 * they print into data a test can compare. Start launches node 0 as host, then a relay, then the
 * clients that join through the relay; StartOnDedicatedServer points every node at a server
 * instead and uses no relay. Clients listed in StartedLater are left for a later StartClient call.
 * WaitForLine keeps the lines it reads in m_Kept, and Finish parses those before the remaining
 * output, so each node's lines stay in printed order.
 */
#include "NodeDriver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <optional>

namespace NodeDriver {

// Each step lasts 45 frames and holds one key for 40, so a key is released 5 frames before the
// next goes down. The node number shifts both the start frame and the key order, so nodes differ:
// node 0 starts at frame 40 with 0x11, node 1 at frame 57 with 0x20.
std::string WriteInputFile(const std::filesystem::path& dir, int32_t node, bool mouse) {
    static const int c_aKeys[4] = {0x11, 0x20, 0x1F, 0x1E}; // W D S A
    const std::filesystem::path path = dir / ("node" + std::to_string(node) + ".txt");
    std::ofstream out(path);
    for (int frame = 40 + 17 * node, i = 0; frame < 8000; frame += 45, ++i) {
        const int key = c_aKeys[(i + node) % 4];
        out << frame << " key " << key << " down\n" << frame + 40 << " key " << key << " up\n";
        // One step in four also presses the button, in a different step for each of four nodes.
        // Node 1 does it at i = 1, frame 102: down at 107, up at 117, while the key is still held.
        if (i % 4 == node % 4) out << frame + 5 << " button 0 down\n" << frame + 15 << " button 0 up\n";
        // The sign alternates, so every two steps cancel out.
        if (mouse) out << frame + 20 << " mouse " << (i % 2 ? -4 : 4) << " 0\n";
    }
    return path.string();
}

bool SNodeOutput::Printed(const std::string& text) const {
    for (const std::string& line : aLines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

// Returns the number that directly follows prefix at the start of a line, from the first such line
// or, with last set, the final one. Lines where no number follows are skipped; -1 means none was
// found.
int FrameAfter(const SNodeOutput& out, const std::string& prefix, bool last) {
    int found = -1;
    for (const std::string& line : out.aLines) {
        if (line.compare(0, prefix.size(), prefix) != 0) continue;
        int frame = -1;
        if (std::sscanf(line.c_str() + prefix.size(), "%d", &frame) != 1) continue;
        found = frame;
        if (!last) break;
    }
    return found;
}

namespace {

void ParseEnd(const std::string& line, SNodeOutput& out) {
    out.strEnd = line;
    unsigned digest = 0, checksum = 0;
    int frame = 0;
    // The last three values go straight into out, but the combined text is set only when all six
    // were read. Zero padding gives it a fixed form: digest ab becomes 000000ab.
    if (std::sscanf(line.c_str(),
                    "node end: frame %d, digest %x, checksum %x, late messages %d, rewinds %d, "
                    "disconnect reason %d",
                    &frame, &digest, &checksum, &out.iLateMessages, &out.iRewinds, &out.iDisconnectReason) == 6) {
        char text[64];
        std::snprintf(text, sizeof text, "frame %d, %08x, %08x", frame, digest, checksum);
        out.strDigestAndChecksum = text;
    }
}

void ParseLine(const std::string& line, SNodeOutput& out) {
    out.aLines.push_back(line);
    int frame = 0;
    char rest[128] = {};
    // The width 127 leaves room for the terminator in rest. A frame reported twice keeps its
    // latest text and adds one to iComparedAgain.
    if (std::sscanf(line.c_str(), "compare frame %d: %127[^\n]", &frame, rest) == 2)
        out.iComparedAgain += out.Compared.insert_or_assign(frame, rest).second ? 0 : 1;
    else if (line.rfind("node end: ", 0) == 0)
        ParseEnd(line, out);
    else if (line.rfind("node end state ", 0) == 0)
        out.strEndState = line;
    else if (line.rfind("node peer ", 0) == 0)
        out.aPeers.push_back(line);
    else if (int from = 0, count = 0; std::sscanf(line.c_str(), "node messages for node %d: %d", &from, &count) == 2)
        out.MessagesByNode[from] = count;
    else if (line.rfind("node ", 0) == 0)
        out.aSession.push_back(line.substr(0, line.find_first_of(":0123456789")));
}

} // namespace

CLockStepRun::CLockStepRun(const std::string& name, const SLinkOptions& link)
    : m_Dir(std::filesystem::current_path() / name), m_Link(link) {
    // Clears what an earlier run of the same name left behind. Two live runs must not share a
    // name, or one would delete the other's files.
    std::filesystem::remove_all(m_Dir);
    std::filesystem::create_directories(m_Dir);
}

// Input and integrity files go away with this object, so compare integrity files while it still
// exists.
CLockStepRun::~CLockStepRun() { std::filesystem::remove_all(m_Dir); }

std::string CLockStepRun::IntegrityFile(int32_t node) const {
    return (m_Dir / ("node" + std::to_string(node) + ".int")).string();
}

std::vector<std::string> CLockStepRun::NodeArgs(int32_t node) const {
    std::vector<std::string> args = {ZENTRO_MATCH_PATH,
                                     "--seed",
                                     "5",
                                     "--game-length",
                                     "0.5",
                                     "--nodes",
                                     std::to_string(m_Link.iNodes),
                                     "--node",
                                     std::to_string(node),
                                     "--report-every",
                                     std::to_string(c_iReportEvery)};
    // Gives each node its own player: nodes 0, 1, 2 and 3 get 0.4, 1.4, 0.3 and 1.3.
    const int32_t team = node % 2, player = 4 - node / 2;
    args.push_back("--input");
    args.push_back(std::to_string(team) + "." + std::to_string(player) + "=" +
                   WriteInputFile(m_Dir, node, m_Link.bMouseMoves));
    if (m_Link.bIntegrity) {
        args.push_back("--integrity");
        args.push_back(IntegrityFile(node));
    }
    if (node == m_Link.iNudgedNode) {
        args.push_back("--nudge-after-kick-off");
        args.push_back(std::to_string(m_Link.iNudgeFrame));
    }
    args.insert(args.end(), m_Link.CommonArgs.begin(), m_Link.CommonArgs.end());
    if (const auto it = m_Link.NodeArgs.find(node); it != m_Link.NodeArgs.end())
        args.insert(args.end(), it->second.begin(), it->second.end());
    return args;
}

void CLockStepRun::Start() {
    std::vector<std::string> host = NodeArgs(0);
    // Element 0 is the program path, so mode options go in right after it.
    host.insert(host.begin() + 1, {"--host", "0"});
    m_Nodes[0] = std::make_unique<CTestPeerProcess>(host);
    const std::optional<std::string> listening =
        m_Nodes[0]->WaitFor("node host listening on 127.0.0.1:", c_iStartTimeoutMs);
    // A failed ASSERT only returns from this function, so the calling test has to check for a
    // fatal failure itself.
    ASSERT_TRUE(listening) << "the host did not start";
    const std::string hostPort = listening->substr(listening->rfind(':') + 1);
    std::vector<std::string> relay = {UDPRELAY_PATH, "--listen", "0", "--host", "127.0.0.1:" + hostPort};
    relay.insert(relay.end(), m_Link.Impairment.begin(), m_Link.Impairment.end());
    m_pRelay = std::make_unique<CTestPeerProcess>(relay);
    const std::optional<std::string> relayLine = m_pRelay->WaitFor("listening on 127.0.0.1:", c_iStartTimeoutMs);
    ASSERT_TRUE(relayLine) << "the relay did not start";
    unsigned port = 0;
    ASSERT_EQ(std::sscanf(relayLine->c_str(), "listening on 127.0.0.1:%u", &port), 1) << *relayLine;
    m_uRelayPort = (uint16_t)port;
    for (int32_t node = 1; node < m_Link.iNodes; ++node)
        if (!m_Link.StartedLater.count(node)) StartClient(node);
}

void CLockStepRun::StartOnDedicatedServer(uint16_t servicePort, int32_t gameId, const std::string& clientsAfter) {
    // Must be set before any StartClient call, which picks its mode by whether this list is empty.
    m_DedicatedArgs = {"--dedicated", "127.0.0.1:" + std::to_string(servicePort), "--game-id", std::to_string(gameId)};
    std::vector<std::string> host = NodeArgs(0);
    host.insert(host.begin() + 1, m_DedicatedArgs.begin(), m_DedicatedArgs.end());
    m_Nodes[0] = std::make_unique<CTestPeerProcess>(host);
    // The lines read on the way are parsed with the rest by Finish.
    ASSERT_TRUE(WaitForLine(0, clientsAfter, c_iStartTimeoutMs)) << "the host never printed " << clientsAfter;
    for (int32_t node = 1; node < m_Link.iNodes; ++node)
        if (!m_Link.StartedLater.count(node)) StartClient(node);
}

void CLockStepRun::StartClient(int32_t node) {
    std::vector<std::string> client = NodeArgs(node);
    if (!m_DedicatedArgs.empty()) {
        client.insert(client.begin() + 1, m_DedicatedArgs.begin(), m_DedicatedArgs.end());
        m_Nodes[node] = std::make_unique<CTestPeerProcess>(client);
        return;
    }
    // Needs the relay port that Start has read from the relay's output.
    client.insert(client.begin() + 1, {"--join", "127.0.0.1:" + std::to_string(m_uRelayPort)});
    m_Nodes[node] = std::make_unique<CTestPeerProcess>(client);
}

CTestPeerProcess* CLockStepRun::Node(int32_t node) {
    const auto it = m_Nodes.find(node);
    return it == m_Nodes.end() ? nullptr : it->second.get();
}

std::optional<std::string> CLockStepRun::WaitForLine(int32_t node, const std::string& prefix, int timeoutMs) {
    CTestPeerProcess* process = Node(node);
    if (!process) return std::nullopt;
    // One deadline covers the whole search, however many lines arrive. With a 1000 ms timeout, a
    // line that comes after 300 ms leaves at most 700 ms for the next.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const int left =
            (int)std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
                .count();
        if (left <= 0) return std::nullopt;
        std::optional<std::string> line = process->WaitFor("", left);
        if (!line) return std::nullopt;
        m_Kept[node].push_back(*line);
        if (line->compare(0, prefix.size(), prefix) == 0) return line;
    }
}

// Call once, after the nodes were started, because results are appended. A node that never ran
// still gets an entry, which keeps the index in m_Outputs equal to the node number. The match
// timeout applies to each line, not to the whole match.
void CLockStepRun::Finish() {
    for (int32_t n = 0; n < m_Link.iNodes; ++n) {
        SNodeOutput out;
        for (const std::string& line : m_Kept[n]) ParseLine(line, out);
        if (CTestPeerProcess* node = Node(n)) {
            while (std::optional<std::string> line = node->WaitFor("", c_iMatchTimeoutMs)) ParseLine(*line, out);
            out.iExit = node->Stop(0, 10000);
        }
        m_Outputs.push_back(out);
    }
    // Clients reach the host through the relay, so it is stopped only after every node has been
    // read. On a dedicated server there is none.
    if (!m_pRelay) return;
    m_pRelay->Stop(SIGTERM);
    // What the relay did to each client's datagrams.
    while (std::optional<std::string> line = m_pRelay->WaitFor("client ", 1000))
        std::printf("relay: %s\n", line->c_str());
}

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
            // Everything printed after the difference line counts as a field; lines before it are
            // ignored. If no difference line appears, iFrame keeps its default and aFields stays
            // empty.
            d.aFields.push_back(*line);
        }
    }
    d.iExit = compare.Stop(0, 60000);
    return d;
}

} // namespace NodeDriver
