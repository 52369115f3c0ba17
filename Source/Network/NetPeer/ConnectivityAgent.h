#pragma once
// Opens a direct UDP path to another agent through a rendezvous server and
// hands it to the owning UDP peer as an ordinary remote record. Runs on the
// owning peer's worker; the caller's session requests and the owning peer's
// main-socket checks reach it under locks of its own.
#include "Application/Logging/CriticalSection.h"
#include "Network/NetPeer/ConnectivityCandidates.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CNetPeer;

namespace Connectivity {

constexpr int c_iMaxSessions = 32;
constexpr int c_iMaxStatistics = 64;
constexpr uint32_t c_uiServerRetryMs = 5000;
constexpr uint32_t c_uiRequestedDeadlineMs = 14000;
constexpr uint32_t c_uiOfferedDeadlineMs = 13000;
constexpr uint32_t c_uiCheckMs = 500;
constexpr uint32_t c_uiRecheckMs = 100;
constexpr uint32_t c_uiNominationResendMs = 100;
constexpr uint32_t c_uiControlledDelayMs = 250;
constexpr uint32_t c_uiHoldMs = 2000;
constexpr uint16_t c_usReportMark = 6214;
constexpr int c_iProbeCopies = 5;
constexpr int c_iProbeBytes = 16;
constexpr int c_iStatEntryBytes = 24;

enum eMessage : uint8_t {
    eMsg_Check = 7,
    eMsg_CheckAnswer = 8,
    eMsg_Register = 64,
    eMsg_Reflexive = 'A',
    eMsg_Offer = 'B',
    eMsg_Answer = 'C',
    eMsg_Probe = 'D',
    eMsg_ProbeAnswer = 'E',
    eMsg_Nominated = 'G',
    eMsg_Goodbye = 'H',
    eMsg_Abandoned = 'I',
    eMsg_Join = 'J',
};
constexpr int c_iCheckBytes = 12;
constexpr int c_iCheckAnswerBytes = 20;

enum eOutcome : uint8_t { eOutcome_Open = 0, eOutcome_Connected = 1, eOutcome_Expired = 2, eOutcome_Abandoned = 3 };

// What one session did, kept for the shutdown report.
struct SSessionStats {
    uint32_t uiPeer = 0;
    uint8_t ucOutcome = eOutcome_Open;
    bool bControlling = false;
    uint16_t usChecksSent = 0;
    uint16_t usChecksReceived = 0;
    uint16_t usAnswersReceived = 0;
    uint32_t uiMsToPairs = 0;
    uint32_t uiMsToNomination = 0;
    int iNominated = -1;
    std::vector<SCandidate> aLocal;
    std::vector<SCandidate> aRemote;
    std::vector<SPair> aPairs;
};

class CConnectivityAgent {
public:
    CConnectivityAgent(CNetPeer& owner, uint32_t agentId, uint16_t localPort, const char* serverHost,
                       uint16_t serverPort, uint32_t bindAddress);
    ~CConnectivityAgent();
    CConnectivityAgent(const CConnectivityAgent&) = delete;
    CConnectivityAgent& operator=(const CConnectivityAgent&) = delete;

    // Once per pass of the owning worker.
    void Update();
    // From CNetPeer::Connect with a peer agent identifier.
    bool RequestSession(uint32_t peerAgentId, int& error);
    // A check or check answer that reached the owning peer's own socket.
    void PostMainSocketDatagram(const uint8_t* data, int length, uint32_t address, uint16_t port);
    // "H" and the report to the server, then every peer of the agent closed.
    void Shutdown();

    bool IsConnectedToServer();
    int GetSessionCount();
    std::vector<SSessionStats> GetStatistics();
    std::vector<uint8_t> BuildReport();

private:
    struct SSession;
    struct SDatagram {
        std::vector<uint8_t> aData;
        uint32_t uiAddress;
        uint16_t usPort;
    };

    void ConnectToServer(uint32_t now);
    void UpdateServer(uint32_t now);
    void HandleServerMessage(const uint8_t* data, int length, uint32_t now);
    void SendToServer(const std::vector<uint8_t>& message);
    void SendJoin(uint32_t peer);
    void SendProbes();
    void UpdateProbe(uint32_t now);
    void OpenProbe(uint16_t port);

    SSession* FindSession(uint32_t peer);
    SSession* CreateSession(uint32_t peer, uint32_t deadlineMs, int& error, uint32_t now);
    void RemoveSession(SSession& s, uint8_t outcome);
    bool UpdateSession(SSession& s, uint32_t now); // false: the session ends
    void ConnectCandidates(SSession& s);
    void ReadCandidatePeers(SSession& s, uint32_t now);
    void HandleReflexiveAnswer(SSession& s, const uint8_t* data, int length);
    void SendCandidates(SSession& s, uint32_t now);
    void RunChecks(SSession& s, uint32_t now);
    void SendCheck(SSession& s, int pair, bool nominate, uint32_t now);
    void HandleCheck(int local, SSession* only, const uint8_t* data, int length, uint32_t address, uint16_t port, uint32_t now);
    void HandleCheckAnswer(int local, SSession* only, const uint8_t* data, int length, uint32_t address,
                           uint16_t port, uint32_t now);
    void HandlePeerDatagram(SSession* s, int local, const uint8_t* data, int length, uint32_t address,
                            uint16_t port, uint32_t now);
    void Nominate(SSession& s, int pair, uint32_t now);
    void Complete(SSession& s);
    void KeepStats(SSession& s);

    CNetPeer& m_Owner;
    uint32_t m_uiAgentId;
    uint16_t m_usLocalPort;
    uint32_t m_uiBindAddress;
    std::string m_sServerHost;
    uint16_t m_usServerPort;
    uint16_t m_usCandidatePort = 0;
    uint16_t m_usProbePort = 0;
    std::unique_ptr<CNetPeer> m_pServer;
    uint32_t m_uiServerAddress = 0;
    uint16_t m_usConnectedPort = 0;
    bool m_bConnecting = true;
    bool m_bConnected = false;
    bool m_bRedirected = false;
    bool m_bJoinRequested = false;
    uint32_t m_uiRequestedPeer = 0;
    uint32_t m_uiLastAttempt = 0;
    uint32_t m_uiCreated = 0;
    bool m_bReached = false;
    uint16_t m_usReachMs = 0;
    uint32_t m_uiReconnections = 0;
    int m_hProbe = -1;
    uint16_t m_usProbeLocalPort = 0;
    uint32_t m_uiProbeAnsweredMs = 0;
    uint8_t m_ucProbeAnswers = 0;

    CCriticalSection m_Lock;
    std::vector<std::unique_ptr<SSession>> m_aSessions;
    std::vector<SSessionStats> m_aStats;
    CCriticalSection m_InboxLock;
    std::vector<SDatagram> m_aInbox;
};

} // namespace Connectivity
