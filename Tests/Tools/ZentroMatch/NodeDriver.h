#pragma once
// Drives networked matches of zentro-match nodes in separate processes: the
// host, zentro-udprelay in front of it and clients through the relay, each
// node playing its own person from an input file; and reads what each node
// printed.
#include "Platform/Transport/TransportTestSupport.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace NodeDriver {

using TransportTest::CTestPeerProcess;

constexpr int32_t c_iReportEvery = 250;
// A whole match of half a minute, its set-up and the nodes' leaving.
constexpr int c_iMatchTimeoutMs = 240000;
constexpr int c_iStartTimeoutMs = 20000;

// The person of node k: he walks the eight ways in turn and presses his
// button now and then, from the start of the host's clock to well past the
// match's end; with mouse, he also nudges the mouse to and fro, so that the
// inactivity monitor never parts him from a long match.
std::string WriteInputFile(const std::filesystem::path& dir, int32_t node, bool mouse = false);

// What one node printed.
struct SNodeOutput {
    std::map<int, std::string> Compared; // frame -> "digest D, checksum C"
    int iComparedAgain = 0; // comparison lines of a frame already printed
    std::string strEnd; // the "node end:" line
    std::string strEndState; // a client's "node end state" line
    std::vector<std::string> aPeers; // the "node peer" lines
    std::vector<std::string> aSession; // the session's steps, in order
    std::vector<std::string> aLines; // every line, in order
    std::map<int, int> MessagesByNode; // node -> messages delivered for its person
    int iExit = -1;
    int iLateMessages = -1, iRewinds = -1, iDisconnectReason = -1;
    std::string strDigestAndChecksum; // of the end line

    bool Printed(const std::string& text) const;
};

// The frame printed right after prefix on the first line that begins with
// it, -1 when none.
// The frame of the first line (or with `last`, the last) led by `prefix`; -1
// without one.
int FrameAfter(const SNodeOutput& out, const std::string& prefix, bool last = false);

struct SLinkOptions {
    int32_t iNodes = 4;
    std::vector<std::string> Impairment; // the relay's options
    int32_t iNudgedNode = -1;
    int32_t iNudgeFrame = 0; // frames after the first half's start (the node prints the frame)
    bool bIntegrity = false;
    std::vector<std::string> CommonArgs; // after the defaults, on every node
    std::map<int32_t, std::vector<std::string>> NodeArgs; // after those, on one node
    std::set<int32_t> StartedLater; // clients Start leaves to StartClient
    bool bMouseMoves = false; // the people's files move the mouse too
};

class CLockStepRun {
public:
    CLockStepRun(const std::string& name, const SLinkOptions& link);
    ~CLockStepRun();

    std::string IntegrityFile(int32_t node) const;
    std::vector<std::string> NodeArgs(int32_t node) const;

    // The host, the relay in front of it, the clients through the relay but
    // those started later.
    void Start();
    // The nodes on a dedicated server instead (no relay): node 0 creates the
    // game's session and hosts it, then, once node 0 printed a line starting
    // with clientsAfter, the clients but those started later join it.
    // StartClient then joins the session too.
    void StartOnDedicatedServer(uint16_t servicePort, int32_t gameId, const std::string& clientsAfter);
    void StartClient(int32_t node);
    // Null before the node was started.
    CTestPeerProcess* Node(int32_t node);
    uint16_t RelayPort() const { return m_uRelayPort; }
    CTestPeerProcess* Relay() { return m_pRelay.get(); }

    // The node's lines up to the first that begins with prefix (that one,
    // or none at the time-out); every line read is kept for Finish.
    std::optional<std::string> WaitForLine(int32_t node, const std::string& prefix, int timeoutMs);

    // Every node's lines until its end, and its exit status.
    void Finish();
    const std::vector<SNodeOutput>& Outputs() const { return m_Outputs; }

private:
    std::filesystem::path m_Dir;
    SLinkOptions m_Link;
    std::map<int32_t, std::unique_ptr<CTestPeerProcess>> m_Nodes;
    std::unique_ptr<CTestPeerProcess> m_pRelay;
    uint16_t m_uRelayPort = 0;
    std::vector<std::string> m_DedicatedArgs; // --dedicated, --game-id
    std::vector<SNodeOutput> m_Outputs;
    std::map<int32_t, std::vector<std::string>> m_Kept; // read by WaitForLine
};

// The first difference of two integrity files as zentro-match names it:
// "frame F" and the differing fields; frame -1 when none differ.
struct SDifference {
    int iExit = -1;
    int iFrame = -1;
    std::vector<std::string> aFields;
};
SDifference CompareIntegrity(const std::string& a, const std::string& b);

} // namespace NodeDriver
