/*
 * Finds a direct UDP path to another agent with the help of a server, in the manner of ICE, and
 * hands the winning socket to the owning peer. Update drives the work under m_Lock: server
 * messages first, then datagrams queued from the main socket, then the sessions, then the probe
 * socket. A session gathers host and reflexive candidates, trades lists through the server, checks
 * the resulting pairs and settles on a nominated one. Apart from construction, methods that take
 * no lock themselves expect the caller to hold m_Lock; m_InboxLock covers just the datagram queue.
 */
#include "Network/NetPeer/ConnectivityAgent.h"

#include "Application/Logging/ProcessLog.h"
#include "Network/NetPeer/NetPeer.h"
#include "Network/NetPeer/SocketAddress.h"
#include "Platform/Clock/Clock.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Connectivity {

namespace {

constexpr uint32_t c_uiNoPeer = 0xFFFFFFFFu;
constexpr uint32_t c_uiNoticeMs = 500;
constexpr int c_iCandidatePeerConnections = 32;
constexpr int c_iProbeReadBytes = 8192;

// The signed difference keeps the comparison right when the millisecond counter wraps: with at =
// 0xFFFFFFFB and now = 5 the difference is 10, so the time has come. It holds while the two lie
// less than 2^31 ms, about 24 days, apart.
bool Due(uint32_t now, uint32_t at) { return (int32_t)(now - at) >= 0; }

using NetPeerSocket::SocketAddress;

// Every IPv4 address of this host, or the one the owning peer is bound to.
int LocalAddresses(uint32_t bindAddress, std::vector<uint32_t>& out) {
    // A set bind address is taken as the sole result and the host lookup is skipped; zero means
    // unbound.
    if (bindAddress) {
        out.push_back(bindAddress);
        return eNetPeerError_None;
    }
    char name[256] = {};
    // gethostname may leave a truncated name unterminated; the last byte, kept out of its reach,
    // stays zero.
    if (gethostname(name, sizeof name - 1) != 0) return eNetPeerError_FailedToGetHostName;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* list = nullptr;
    if (getaddrinfo(name, nullptr, &hints, &list) != 0 || !list) return eNetPeerError_FailedToGetHostInfo;
    for (addrinfo* a = list; a; a = a->ai_next) {
        const uint32_t address = ntohl(reinterpret_cast<sockaddr_in*>(a->ai_addr)->sin_addr.s_addr);
        // A lookup can return the same address more than once, and each entry costs a peer of its
        // own in CreateSession.
        bool seen = false;
        for (uint32_t known : out) seen = seen || known == address;
        if (!seen) out.push_back(address);
    }
    freeaddrinfo(list);
    return out.empty() ? eNetPeerError_FailedToGetHostInfo : eNetPeerError_None;
}

void PutU8(std::vector<uint8_t>& out, uint8_t value) { out.push_back(value); }

// Common head of joins, probes, checks and their answers. The code takes four bytes, of which
// readers test the first, and the id follows at byte 4.
std::vector<uint8_t> CodeAndId(uint8_t code, uint32_t id) {
    std::vector<uint8_t> out;
    PutU32(out, code);
    PutU32(out, id);
    return out;
}

} // namespace

// State of one attempt to reach one agent. RemoveSession destroys it, so no pointer or reference
// to it may be used after that call.
struct CConnectivityAgent::SSession {
    uint32_t uiPeer = 0;
    // 1 while the candidate peers connect to the server, 2 while reflexive answers are awaited, 3
    // once the local list is sent and pairs are checked, 4 when the path has been handed to the
    // owner.
    int iState = 1;
    CCandidateLists Lists;
    // A candidate's iPeer is an index into this list, so entries are not removed while the session
    // lives.
    std::vector<std::unique_ptr<CNetPeer>> aPeers;
    bool bCandidatesConnected = false;
    bool bRemoteKnown = false;
    // Set when the remote list arrives in an answer; UpdateSession then forms the pairs, not the
    // message handler.
    bool bPairsPending = false;
    uint8_t ucFlag = 0;
    bool bCheckTimer = false;
    uint32_t uiNextCheck = 0;
    uint32_t uiPairsFormed = 0;
    uint32_t uiDeadline = 0;
    // Index into the pair list, -1 until a pair is chosen. Once it is set, further checks and
    // check answers are ignored.
    int iNominated = -1;
    // True on the nominating side until the server confirms; it holds back Complete.
    bool bResend = false;
    uint32_t uiResendAt = 0;
    uint32_t uiCreated = 0;
    SSessionStats Stats;

    int OwnSocketIndex() const {
        for (size_t i = 0; i < Lists.m_aLocal.size(); ++i)
            if (Lists.m_aLocal[i].uiKind == eKind_OwnSocket) return (int)i;
        return -1;
    }
    // Turns a peer number into a candidate index. The two may differ once the list is sorted or
    // holds other kinds, so neither can stand in for the other.
    int HostIndexOfPeer(int peer) const {
        for (size_t i = 0; i < Lists.m_aLocal.size(); ++i)
            if (Lists.m_aLocal[i].uiKind == eKind_Host && Lists.m_aLocal[i].iPeer == peer) return (int)i;
        return -1;
    }
};

// The host name is cut to 63 characters and resolved once, here; a null name becomes an empty
// string and is not resolved. If the server peer fails to start, that is logged and construction
// goes on.
CConnectivityAgent::CConnectivityAgent(CNetPeer& owner, uint32_t agentId, uint16_t localPort, const char* serverHost,
                                       uint16_t serverPort, uint32_t bindAddress)
    : m_Owner(owner), m_uiAgentId(agentId), m_usLocalPort(localPort), m_uiBindAddress(bindAddress),
      m_sServerHost(serverHost ? std::string(serverHost).substr(0, 63) : std::string()), m_usServerPort(serverPort) {
    m_uiCreated = Platform::TimeMilliseconds();
    if (!m_sServerHost.empty()) NetPeerSocket::Resolve(m_sServerHost.c_str(), m_uiServerAddress);
    m_pServer = std::make_unique<CNetPeer>();
    m_pServer->SetBindAddress(bindAddress);
    if (!m_pServer->Initialize(0, 2, eNetPeerProtocol_TCP, 0, nullptr, 0))
        ProcessLogPrintf("CConnectivityAgent(%u) - the server peer did not start (%d)", agentId,
                         m_pServer->GetLastError());
    OpenProbe(0);
    ConnectToServer(m_uiCreated);
}

CConnectivityAgent::~CConnectivityAgent() {
    if (m_hProbe >= 0) close(m_hProbe);
}

// The goodbye and the report go out before any peer is closed, and the server peer is shut down
// last. BuildReport takes m_Lock again on this thread, so the lock has to be reentrant.
void CConnectivityAgent::Shutdown() {
    CScopedLock lock(m_Lock);
    if (m_bConnected) {
        SendToServer(std::vector<uint8_t>{eMsg_Goodbye});
        SendToServer(BuildReport());
    }
    for (auto& s : m_aSessions)
        for (auto& p : s->aPeers)
            if (p) p->Shutdown(c_uiNoticeMs, true);
    m_aSessions.clear();
    if (m_pServer) m_pServer->Shutdown(c_uiNoticeMs, true);
    if (m_hProbe >= 0) close(m_hProbe);
    m_hProbe = -1;
}

// ---- the server -------------------------------------------------------------

void CConnectivityAgent::ConnectToServer(uint32_t now) {
    // Stamped before the early return below, so UpdateServer spaces its next attempt from here
    // even when nothing could be sent.
    m_uiLastAttempt = now;
    m_bConnecting = true;
    m_bConnected = false;
    if (!m_pServer || !m_uiServerAddress) return;
    // Zero means there is no earlier connection to drop.
    if (m_usConnectedPort) m_pServer->CloseConnection(m_uiServerAddress, m_usConnectedPort);
    m_pServer->CloseConnection(m_uiServerAddress, m_usServerPort);
    m_usConnectedPort = m_usServerPort;
    m_pServer->ConnectByAddress(m_uiServerAddress, m_usServerPort, 0);
}

void CConnectivityAgent::SendToServer(const std::vector<uint8_t>& message) {
    if (m_pServer) m_pServer->Send(message.data(), (uint32_t)message.size(), m_uiServerAddress, m_usConnectedPort);
}

void CConnectivityAgent::SendJoin(uint32_t peer) {
    std::vector<uint8_t> join = CodeAndId(eMsg_Join, m_uiAgentId);
    PutU32(join, peer);
    SendToServer(join);
}

void CConnectivityAgent::UpdateServer(uint32_t now) {
    while (SNetPacket* p = m_pServer->Receive()) {
        const uint8_t* data = p->pData;
        const int length = (int)p->uiLength;
        if (length == 1) {
            // The nested peer's events: a lost server is sought again at once,
            // a failed attempt after the retry time.
            if (data[0] == ePacket_DisconnectionNotification || data[0] == ePacket_ConnectionLost) {
                m_bConnected = false;
                m_bConnecting = true;
                // Backdating the last attempt makes the Due test at the end of this method pass in
                // the same call, unless a connection is already up.
                m_uiLastAttempt = now - c_uiServerRetryMs;
            } else if (data[0] == ePacket_ConnectionAttemptFailed) {
                m_bConnected = false;
                m_bConnecting = true;
            }
        } else if (length > 1) {
            HandleServerMessage(data, length, now);
        }
        // The payload is read through the packet, so it is released after the handler has finished
        // with it.
        m_pServer->DeallocatePacket(p);
    }
    if (!m_bConnecting) return;
    if (m_pServer->IsConnected(m_uiServerAddress, m_usConnectedPort)) {
        if (!m_bReached) {
            m_bReached = true;
            const uint32_t took = now - m_uiCreated;
            // The field has 16 bits, so a longer wait is held at its maximum: 70000 ms is stored
            // as 65535, not as the wrapped 4464.
            m_usReachMs = (uint16_t)(took > 0xFFFF ? 0xFFFF : took);
        } else {
            // Connections after the first count here, including the one that follows a redirect.
            ++m_uiReconnections;
        }
        m_bConnecting = false;
        m_bConnected = true;
        // Before a redirect the join names no peer, and its answer supplies the address and ports
        // to use. After it the agent registers, sends probes, and repeats a join that still waits
        // for its answer.
        if (!m_bRedirected) {
            SendJoin(c_uiNoPeer);
        } else {
            SendToServer(CodeAndId(eMsg_Register, m_uiAgentId));
            SendProbes();
            if (m_bJoinRequested) SendJoin(m_uiRequestedPeer);
        }
        return;
    }
    if (Due(now, m_uiLastAttempt + c_uiServerRetryMs)) ConnectToServer(now);
}

void CConnectivityAgent::HandleServerMessage(const uint8_t* data, int length, uint32_t now) {
    const uint8_t code = data[0];
    // Eighteen bytes reach the end of the last field read, the 16-bit probe port at byte 16.
    if (code == eMsg_Join && length >= 18) {
        // With a request open and the redirect done, a join answer names the agent to reach.
        // Otherwise it is a redirect and is handled below.
        if (m_bJoinRequested && m_bRedirected) {
            m_bJoinRequested = false;
            const uint32_t peer = GetLe32(data + 8);
            m_usCandidatePort = GetLe16(data + 14);
            int error = 0;
            // RequestSession has normally created the session already; its deadline then restarts
            // from the server's answer.
            if (SSession* s = FindSession(peer))
                s->uiDeadline = now + c_uiRequestedDeadlineMs;
            else if (!CreateSession(peer, c_uiRequestedDeadlineMs, error, now))
                m_Owner.m_iLastError.store(error);
            return;
        }
        m_uiServerAddress = GetLe32(data + 8);
        const uint16_t tcpPort = GetLe16(data + 12);
        m_usCandidatePort = GetLe16(data + 14);
        m_usProbePort = GetLe16(data + 16);
        m_pServer->CloseConnection(m_uiServerAddress, m_usConnectedPort);
        m_usServerPort = tcpPort;
        m_usConnectedPort = 0;
        m_bRedirected = true;
        ConnectToServer(now);
        return;
    }
    if (code == eMsg_Offer || code == eMsg_Answer) {
        SCandidateMessage m;
        if (!DecodeCandidateMessage(data, length, m)) {
            ProcessLogPrintf("CConnectivityAgent(%u) - ignored a candidate list of %d bytes", m_uiAgentId, length);
            return;
        }
        if (code == eMsg_Offer) {
            if (m.iCount < 1) return;
            // An offer replaces a session already open with the same agent. The new one has its
            // remote list before SendCandidates runs, which is how that method later picks the
            // answering role.
            if (SSession* old = FindSession(m.uiSender)) RemoveSession(*old, eOutcome_Abandoned);
            int error = 0;
            SSession* s = CreateSession(m.uiSender, c_uiOfferedDeadlineMs, error, now);
            if (!s) return;
            s->Lists.m_aRemote = m.aCandidates;
            s->bRemoteKnown = true;
            s->ucFlag = (uint8_t)m.uiPeerOrFlag;
            return;
        }
        SSession* s = FindSession(m.uiSender);
        if (!s) return;
        // A count of -1 ends the session without candidates. The owner is told if this side is the
        // controlling one; otherwise the session is dropped without an event.
        if (m.iCount == -1) {
            if (s->Lists.m_bControlling) m_Owner.QueueEvent(ePacket_ConnectivitySessionFailed, 0, 0, -1);
            RemoveSession(*s, eOutcome_Abandoned);
            return;
        }
        // A repeated answer is ignored, since replacing the remote list would leave existing pairs
        // pointing at other entries.
        if (s->bRemoteKnown) return;
        s->Lists.m_aRemote = m.aCandidates;
        s->bRemoteKnown = true;
        s->ucFlag = (uint8_t)m.uiPeerOrFlag;
        s->bPairsPending = true;
        return;
    }
    if (code == eMsg_Nominated && length >= 16) {
        // Confirmation by way of the server stops the repeated nominations and lets UpdateSession
        // complete the session.
        if (SSession* s = FindSession(GetLe32(data + 8))) s->bResend = false;
        return;
    }
    if (code == eMsg_Abandoned && length >= 8) {
        if (SSession* s = FindSession(GetLe32(data + 4))) {
            if (s->Lists.m_bControlling) m_Owner.QueueEvent(ePacket_ConnectivitySessionFailed, 0, 0, -1);
            RemoveSession(*s, eOutcome_Abandoned);
        }
    }
}

// ---- the probe socket -------------------------------------------------------

void CConnectivityAgent::OpenProbe(uint16_t port) {
    // Also serves to reopen the probe: closing the old socket first frees its port for the bind
    // below.
    if (m_hProbe >= 0) close(m_hProbe);
    m_hProbe = socket(AF_INET, SOCK_DGRAM, 0);
    if (m_hProbe < 0) return;
    const int on = 1;
    setsockopt(m_hProbe, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    const sockaddr_in sa = SocketAddress(m_uiBindAddress, port);
    // Port 0 lets the system choose; another value asks for the port of the earlier socket. On
    // failure the handle returns to -1, which turns SendProbes and UpdateProbe into no-ops.
    if (bind(m_hProbe, reinterpret_cast<const sockaddr*>(&sa), sizeof sa) != 0) {
        close(m_hProbe);
        m_hProbe = -1;
        return;
    }
    NetPeerSocket::SetNonBlocking(m_hProbe);
}

void CConnectivityAgent::SendProbes() {
    // The probe port arrives with the redirect, so nothing goes out before that.
    if (m_hProbe < 0 || !m_usProbePort) return;
    std::vector<uint8_t> probe = CodeAndId(eMsg_Probe, m_uiAgentId);
    probe.resize(c_iProbeBytes, 0);
    const sockaddr_in to = SocketAddress(m_uiServerAddress, m_usProbePort);
    for (int i = 0; i < c_iProbeCopies; ++i) {
        sendto(m_hProbe, probe.data(), probe.size(), MSG_DONTWAIT, reinterpret_cast<const sockaddr*>(&to), sizeof to);
        // The local port is remembered so that UpdateProbe can reopen the socket on the same one
        // after an error.
        if (i == 0) {
            sockaddr_in sa{};
            socklen_t length = sizeof sa;
            getsockname(m_hProbe, reinterpret_cast<sockaddr*>(&sa), &length);
            m_usProbeLocalPort = ntohs(sa.sin_port);
        }
    }
}

void CConnectivityAgent::UpdateProbe(uint32_t now) {
    uint8_t buffer[c_iProbeReadBytes];
    while (m_hProbe >= 0) {
        sockaddr_in from{};
        socklen_t length = sizeof from;
        const ssize_t n = recvfrom(m_hProbe, buffer, sizeof buffer, MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&from), &length);
        if (n < 0) {
            // An earlier send that was refused can surface as an error on this read; the socket is
            // then reopened on its former port. An empty queue also ends the loop here, with the
            // socket kept.
            if (errno == ECONNRESET || errno == ECONNREFUSED) OpenProbe(m_usProbeLocalPort);
            return;
        }
        if (n < 1 || buffer[0] != eMsg_Probe) continue;
        std::vector<uint8_t> answer = CodeAndId(eMsg_ProbeAnswer, m_uiAgentId);
        answer.resize(c_iProbeBytes, 0);
        for (int i = 0; i < c_iProbeCopies; ++i)
            sendto(m_hProbe, answer.data(), answer.size(), MSG_DONTWAIT, reinterpret_cast<const sockaddr*>(&from),
                   sizeof from);
        // One answered probe is enough: closing the socket ends the loop, and with the handle at
        // -1 later reconnections send no more probes.
        close(m_hProbe);
        m_hProbe = -1;
        m_uiProbeAnsweredMs = now - m_uiCreated;
        ++m_ucProbeAnswers;
    }
}

// ---- sessions ---------------------------------------------------------------

bool CConnectivityAgent::RequestSession(uint32_t peerAgentId, int& error) {
    CScopedLock lock(m_Lock);
    const uint32_t now = Platform::TimeMilliseconds();
    m_bJoinRequested = true;
    m_uiRequestedPeer = peerAgentId;
    // An open session with this agent is reused, so asking twice does not create a second one.
    if (!FindSession(peerAgentId) && !CreateSession(peerAgentId, c_uiRequestedDeadlineMs, error, now)) return false;
    // Without a redirected connection the join waits, and UpdateServer sends it once that
    // connection is up.
    if (m_bConnected && m_bRedirected) SendJoin(peerAgentId);
    return true;
}

CConnectivityAgent::SSession* CConnectivityAgent::FindSession(uint32_t peer) {
    for (auto& s : m_aSessions)
        if (s->uiPeer == peer) return s.get();
    return nullptr;
}

CConnectivityAgent::SSession* CConnectivityAgent::CreateSession(uint32_t peer, uint32_t deadlineMs, int& error,
                                                                uint32_t now) {
    if ((int)m_aSessions.size() >= c_iMaxSessions) {
        error = eNetPeerError_TooManyConnections;
        return nullptr;
    }
    std::vector<uint32_t> addresses;
    error = LocalAddresses(m_uiBindAddress, addresses);
    if (error != eNetPeerError_None) return nullptr;
    auto s = std::make_unique<SSession>();
    s->uiPeer = peer;
    s->uiCreated = now;
    s->uiDeadline = now + deadlineMs;
    for (uint32_t address : addresses) {
        // Each address gets a peer of its own, so the server's answer shows how that one socket is
        // mapped. An address on which no peer starts is left out and the rest carry on.
        auto candidatePeer = std::make_unique<CNetPeer>();
        candidatePeer->SetBindAddress(address);
        if (!candidatePeer->Initialize(0, c_iCandidatePeerConnections, eNetPeerProtocol_UDP, 0, nullptr, 0)) continue;
        SCandidate c = MakeCandidate(eKind_Host, address, candidatePeer->GetLocalPort(),
                                     (int)s->Lists.m_aLocal.size());
        // Taken before the push below, so it is the slot the peer is about to fill: if the second
        // of three addresses fails, the third gets 1, not 2.
        c.iPeer = (int)s->aPeers.size();
        if (CCandidateLists::AddCandidate(s->Lists.m_aLocal, c) < 0) {
            candidatePeer->Shutdown(0, false);
            continue;
        }
        s->aPeers.push_back(std::move(candidatePeer));
    }
    // The owner's own socket is offered too, even when no address yielded a peer. It has no entry
    // in aPeers, so its checks go out through m_Owner.
    CCandidateLists::AddCandidate(s->Lists.m_aLocal, MakeCandidate(eKind_OwnSocket, m_Owner.GetLocalAddress(),
                                                                   m_usLocalPort, (int)s->Lists.m_aLocal.size()));
    s->Stats.uiPeer = peer;
    m_aSessions.push_back(std::move(s));
    return m_aSessions.back().get();
}

void CConnectivityAgent::KeepStats(SSession& s) {
    s.Stats.bControlling = s.Lists.m_bControlling;
    s.Stats.iNominated = s.iNominated;
    s.Stats.aLocal = s.Lists.m_aLocal;
    s.Stats.aRemote = s.Lists.m_aRemote;
    s.Stats.aPairs = s.Lists.m_aPairs;
    // At the limit new records are dropped and the older ones kept.
    if ((int)m_aStats.size() < c_iMaxStatistics) m_aStats.push_back(s.Stats);
}

// Records the outcome, closes the peers and then destroys s, so the caller must not touch s
// afterwards. The lists are copied into the statistics before they vanish.
void CConnectivityAgent::RemoveSession(SSession& s, uint8_t outcome) {
    s.Stats.ucOutcome = outcome;
    KeepStats(s);
    for (auto& p : s.aPeers)
        if (p) p->Shutdown(0, false);
    for (size_t i = 0; i < m_aSessions.size(); ++i)
        if (m_aSessions[i].get() == &s) {
            m_aSessions.erase(m_aSessions.begin() + (long)i);
            return;
        }
}

void CConnectivityAgent::Update() {
    CScopedLock lock(m_Lock);
    const uint32_t now = Platform::TimeMilliseconds();
    UpdateServer(now);
    std::vector<SDatagram> inbox;
    {
        // Swapping keeps the inbox lock short: the datagrams are handled after its release, so a
        // thread posting more does not wait for that work.
        CScopedLock inboxLock(m_InboxLock);
        inbox.swap(m_aInbox);
    }
    // A null session and -1 mark datagrams of the main socket; the handlers find the session by
    // the sender's id and use the own-socket candidate.
    for (const SDatagram& d : inbox)
        HandlePeerDatagram(nullptr, -1, d.aData.data(), (int)d.aData.size(), d.uiAddress, d.usPort, now);
    for (size_t i = 0; i < m_aSessions.size();) {
        SSession& s = *m_aSessions[i];
        if (UpdateSession(s, now)) {
            ++i;
            continue;
        }
        // The index stays put, since the next session has moved into this place. Complete sets
        // state 4; any other end that gets here is a passed deadline.
        RemoveSession(s, s.iState == 4 ? eOutcome_Connected : eOutcome_Expired);
    }
    UpdateProbe(now);
}

void CConnectivityAgent::PostMainSocketDatagram(const uint8_t* data, int length, uint32_t address, uint16_t port) {
    CScopedLock lock(m_InboxLock);
    // A full queue drops the datagram. The sender repeats checks that stay unanswered, so a lost
    // one costs time, not the session.
    if (m_aInbox.size() >= (size_t)c_iMaxPairs) return;
    m_aInbox.push_back(SDatagram{std::vector<uint8_t>(data, data + length), address, port});
}

void CConnectivityAgent::ConnectCandidates(SSession& s) {
    // Waits for the server link and the candidate port, then runs once per session.
    if (s.bCandidatesConnected || !m_bConnected || !m_usCandidatePort) return;
    s.bCandidatesConnected = true;
    for (auto& p : s.aPeers) p->ConnectByAddress(m_uiServerAddress, m_usCandidatePort, 0);
}

void CConnectivityAgent::ReadCandidatePeers(SSession& s, uint32_t now) {
    for (size_t i = 0; i < s.aPeers.size(); ++i) {
        CNetPeer& peer = *s.aPeers[i];
        const int local = s.HostIndexOfPeer((int)i);
        if (local >= 0) {
            SCandidate& c = s.Lists.m_aLocal[(size_t)local];
            // The unassigned related address doubles as a mark for a peer not yet connected.
            // UpdateSession leaves state 1 when no host candidate carries it any more.
            if (c.uiRelatedAddress == c_uiUnassignedAddress && peer.IsConnected(m_uiServerAddress, m_usCandidatePort)) {
                c.uiRelatedAddress = m_uiServerAddress;
                c.usRelatedPort = m_usCandidatePort;
            }
        }
        while (SNetPacket* p = peer.Receive()) {
            // A negative record index marks a datagram outside any connection, which is how checks
            // from other agents arrive. On a connection, reflexive answers from the server are
            // taken and the rest is dropped.
            if (p->iRecordIndex < 0)
                HandlePeerDatagram(&s, local, p->pData, (int)p->uiLength, p->uiAddress, p->usPort, now);
            else if (p->uiLength >= 1 && p->pData[0] == eMsg_Reflexive && p->uiAddress == m_uiServerAddress)
                HandleReflexiveAnswer(s, p->pData, (int)p->uiLength);
            peer.DeallocatePacket(p);
        }
    }
}

void CConnectivityAgent::HandleReflexiveAnswer(SSession& s, const uint8_t* data, int length) {
    // The address sits at byte 4 and the port, in a 32-bit field, at byte 8, so 12 bytes are
    // needed.
    if (length < 12) return;
    // This is the index sent in the two-byte request. It is still valid for a first answer because
    // SortLocal waits until all host candidates are answered.
    const int base = data[1];
    if (!s.Lists.IsLocal(base) || s.Lists.m_aLocal[(size_t)base].uiKind != eKind_Host) {
        ProcessLogPrintf("CConnectivityAgent(%u) - ignored a reflexive answer for candidate %d", m_uiAgentId, base);
        return;
    }
    SCandidate reflexive = MakeCandidate(eKind_ServerReflexive, ScrambleAddress(GetLe32(data + 4)),
                                         ScramblePort((uint16_t)GetLe32(data + 8)), base);
    reflexive.uiRelatedAddress = s.Lists.m_aLocal[(size_t)base].uiRelatedAddress;
    reflexive.usRelatedPort = s.Lists.m_aLocal[(size_t)base].usRelatedPort;
    // Marked whether or not the reflexive candidate is then accepted, since the session would
    // otherwise wait for this host until its deadline.
    s.Lists.m_aLocal[(size_t)base].bAnswered = true;
    CCandidateLists::AddCandidate(s.Lists.m_aLocal, reflexive);
    const int own = s.OwnSocketIndex();
    // The own-socket candidate takes over the reflexive address but keeps its port. With several
    // hosts the last answer wins.
    if (own >= 0) s.Lists.m_aLocal[(size_t)own].uiAddress = reflexive.uiAddress;
}

void CConnectivityAgent::SendCandidates(SSession& s, uint32_t now) {
    // Sorted before it is sent and before pairs refer to it, because pairs hold indexes into this
    // list.
    s.Lists.SortLocal();
    if (s.bRemoteKnown) {
        // A remote list already present came with an offer, so this side answers, is controlled,
        // and can form its pairs at once. Its own checks start after a delay.
        s.Lists.m_bControlling = false;
        SendToServer(EncodeCandidateMessage(eMsg_Answer, m_uiAgentId, s.uiPeer, s.Lists.m_aLocal));
        s.Lists.FormPairs();
        s.uiPairsFormed = now;
        s.uiNextCheck = now + c_uiControlledDelayMs;
        s.bCheckTimer = true;
        s.Stats.uiMsToPairs = now - s.uiCreated;
    } else {
        // No pairs can be formed yet; they follow when the answer sets bPairsPending.
        s.Lists.m_bControlling = true;
        SendToServer(EncodeCandidateMessage(eMsg_Offer, m_uiAgentId, s.uiPeer, s.Lists.m_aLocal));
    }
    m_Owner.SetActive(true);
    s.iState = 3;
}

bool CConnectivityAgent::UpdateSession(SSession& s, uint32_t now) {
    if (s.iState == 4) return false;
    // The deadline covers nominated sessions too, so an unconfirmed nomination ends as a failed
    // attempt. If the server was never reached, the owner gets that event first and the general
    // failure after it.
    if ((int32_t)(now - s.uiDeadline) > 0) {
        if (!m_bReached) m_Owner.QueueEvent(ePacket_ConnectivityServerUnreached, 0, 0, -1);
        m_Owner.QueueEvent(ePacket_ConnectionAttemptFailed, 0, 0, -1);
        return false;
    }
    ConnectCandidates(s);
    ReadCandidatePeers(s, now);
    CCandidateLists& lists = s.Lists;
    if (s.iState == 1 && s.bCandidatesConnected) {
        // With no host candidate at all, this test and the one for state 2 both hold, and the
        // session goes from 1 to 3 in one call with just the owner's socket.
        bool related = true;
        for (const SCandidate& c : lists.m_aLocal)
            related = related && (c.uiKind != eKind_Host || c.uiRelatedAddress != c_uiUnassignedAddress);
        if (related) {
            for (size_t i = 0; i < lists.m_aLocal.size(); ++i) {
                const SCandidate& c = lists.m_aLocal[i];
                if (c.uiKind != eKind_Host || c.bAnswered) continue;
                const uint8_t ask[2] = {eMsg_Reflexive, (uint8_t)i};
                s.aPeers[(size_t)c.iPeer]->Send(ask, 2, m_uiServerAddress, m_usCandidatePort);
            }
            s.iState = 2;
        }
    }
    // The list travels over the server link, so this step waits while the link is down.
    if (s.iState == 2 && m_bConnected) {
        bool answered = true;
        for (const SCandidate& c : lists.m_aLocal) answered = answered && (c.uiKind != eKind_Host || c.bAnswered);
        if (answered) SendCandidates(s, now);
    }
    if (s.iState == 3 && s.bPairsPending) {
        s.bPairsPending = false;
        lists.FormPairs();
        s.uiPairsFormed = now;
        s.uiNextCheck = now;
        s.bCheckTimer = true;
        s.Stats.uiMsToPairs = now - s.uiCreated;
    }
    if (s.iNominated >= 0) {
        // The controlled side leaves bResend false and completes right away; the controlling side
        // repeats its nomination until the server confirms.
        if (!s.bResend) {
            Complete(s);
            return false;
        }
        if (Due(now, s.uiResendAt)) {
            SendCheck(s, s.iNominated, true, now);
            s.uiResendAt = now + c_uiNominationResendMs;
        }
        return true;
    }
    if (s.iState == 3) RunChecks(s, now);
    return true;
}

void CConnectivityAgent::RunChecks(SSession& s, uint32_t now) {
    CCandidateLists& lists = s.Lists;
    // For c_uiHoldMs after pairing, a controlling side that was sent flag 0 checks just the pairs
    // aimed at the remote's own socket, which gives that path a head start.
    const bool hold = lists.m_bControlling && s.ucFlag == 0 && !Due(now, s.uiPairsFormed + c_uiHoldMs);
    const auto allowed = [&](int pair) {
        return !hold || lists.m_aRemote[(size_t)lists.m_aPairs[(size_t)pair].iRemote].uiKind == eKind_OwnSocket;
    };
    if (s.bCheckTimer && Due(now, s.uiNextCheck)) {
        s.uiNextCheck = now + c_uiCheckMs;
        // One pair is picked per interval. When none is left the timer stops, except during the
        // hold, when pairs refused now may be allowed later.
        const int pair = lists.NextCheck(allowed);
        if (pair >= 0)
            SendCheck(s, pair, false, now);
        else if (!hold)
            s.bCheckTimer = false;
    }
    for (size_t i = 0; i < lists.m_aPairs.size(); ++i) {
        const SPair& p = lists.m_aPairs[i];
        // Unanswered checks are repeated. A pair checked just above carries uiLastSend equal to
        // now, so it is not due again in this pass.
        if (p.iState == ePair_InProgress && Due(now, p.uiLastSend + c_uiRecheckMs) && allowed((int)i))
            SendCheck(s, (int)i, false, now);
    }
}

void CConnectivityAgent::SendCheck(SSession& s, int pair, bool nominate, uint32_t now) {
    SPair& p = s.Lists.m_aPairs[(size_t)pair];
    // A reflexive candidate has no socket of its own, so the check leaves through the candidate
    // that sends for it.
    const int from = s.Lists.SendingCandidate(p.iLocal);
    if (from < 0) return;
    const SCandidate& local = s.Lists.m_aLocal[(size_t)from];
    const SCandidate& remote = s.Lists.m_aRemote[(size_t)p.iRemote];
    std::vector<uint8_t> check = CodeAndId(eMsg_Check, m_uiAgentId);
    // Bytes 8 and 9 carry the pair number and the nomination flag; two zero bytes bring the
    // message to 12.
    PutU8(check, (uint8_t)pair);
    PutU8(check, nominate ? 1 : 0);
    PutU16(check, 0);
    if (local.iPeer >= 0 && local.iPeer < (int)s.aPeers.size())
        s.aPeers[(size_t)local.iPeer]->SendOOB(check.data(), (uint32_t)check.size(), remote.uiAddress, remote.usPort);
    else
        m_Owner.SendOOB(check.data(), (uint32_t)check.size(), remote.uiAddress, remote.usPort);
    // A nominating check goes out on a pair that has succeeded and must not put it back in
    // progress.
    if (p.iState != ePair_Succeeded) p.iState = ePair_InProgress;
    p.uiLastSend = now;
    ++s.Stats.usChecksSent;
}

void CConnectivityAgent::HandlePeerDatagram(SSession* s, int local, const uint8_t* data, int length, uint32_t address,
                                            uint16_t port, uint32_t now) {
    // The exact length is tested before the code, so the handlers can read fixed offsets without
    // checks of their own.
    if (length == c_iCheckBytes && data[0] == eMsg_Check)
        HandleCheck(s ? local : -1, s, data, length, address, port, now);
    else if (length == c_iCheckAnswerBytes && data[0] == eMsg_CheckAnswer)
        HandleCheckAnswer(s ? local : -1, s, data, length, address, port, now);
}

void CConnectivityAgent::HandleCheck(int local, SSession* only, const uint8_t* data, int length, uint32_t address, uint16_t port,
                                     uint32_t now) {
    (void)length;
    SSession* s = FindSession(GetLe32(data + 4));
    // Dropped are unknown senders, checks received on another session's socket, checks for a
    // session already settled, and those that come before any pair exists. The sender's repeats
    // make up for the last case.
    if (!s || (only && only != s) || s->iNominated >= 0 || s->Lists.m_aPairs.empty()) return;
    CCandidateLists& lists = s->Lists;
    if (local < 0) local = s->OwnSocketIndex();
    if (!lists.IsLocal(local)) return;
    ++s->Stats.usChecksReceived;
    int remote = CCandidateLists::FindCandidate(lists.m_aRemote, address, port);
    // A source missing from the list can be a port the sender's NAT chose for this path, so it is
    // learned as a peer-reflexive candidate.
    if (remote < 0) {
        remote = CCandidateLists::AddCandidate(
            lists.m_aRemote, MakeCandidate(eKind_PeerReflexive, address, port, (int)lists.m_aRemote.size()));
        if (remote < 0) return;
    }
    int pair = lists.FindPair(local, remote);
    if (pair < 0) {
        pair = lists.AddPair(local, remote, ePair_Waiting);
        if (pair < 0) return;
        lists.QueueTriggered(pair);
    } else {
        SPair& p = lists.m_aPairs[(size_t)pair];
        // An incoming check shows the other side is reaching this path, so a check in progress is
        // queued again without waiting out the recheck interval. A succeeded pair is left alone.
        if (p.iState == ePair_InProgress) p.iState = ePair_Waiting;
        if (p.iState == ePair_Frozen || p.iState == ePair_Waiting) lists.QueueTriggered(pair);
    }
    std::vector<uint8_t> answer = CodeAndId(eMsg_CheckAnswer, m_uiAgentId);
    // The two sides number their pairs separately, so the sender's number is echoed to let it
    // match the answer; the local number follows.
    PutU8(answer, data[8]);
    PutU8(answer, (uint8_t)pair);
    PutU16(answer, 0);
    // Tells the sender how its address looks from here. HandleCheckAnswer applies the same two
    // functions to read it back, so each has to be its own inverse.
    PutU32(answer, ScrambleAddress(address));
    PutU32(answer, ScramblePort(port));
    const SCandidate& at = lists.m_aLocal[(size_t)lists.SendingCandidate(local)];
    if (at.iPeer >= 0 && at.iPeer < (int)s->aPeers.size())
        s->aPeers[(size_t)at.iPeer]->SendOOB(answer.data(), (uint32_t)answer.size(), address, port);
    else
        m_Owner.SendOOB(answer.data(), (uint32_t)answer.size(), address, port);
    // The answer has to go out before this point, since checks are ignored once iNominated is set.
    // With bResend false the session completes during the same Update.
    if (data[9] && !lists.m_bControlling) {
        lists.m_aPairs[(size_t)pair].iState = ePair_Succeeded;
        s->iNominated = pair;
        s->bResend = false;
        s->Stats.uiMsToNomination = now - s->uiCreated;
        std::vector<uint8_t> nominated = CodeAndId(eMsg_Nominated, m_uiAgentId);
        PutU32(nominated, s->uiPeer);
        PutU8(nominated, (uint8_t)pair);
        // Pads the 13 bytes written so far to 16, the least HandleServerMessage accepts for this
        // code.
        nominated.resize(16, 0);
        SendToServer(nominated);
    }
}

void CConnectivityAgent::HandleCheckAnswer(int local, SSession* only, const uint8_t* data, int length,
                                           uint32_t address, uint16_t port, uint32_t now) {
    (void)length;
    SSession* s = FindSession(GetLe32(data + 4));
    if (!s || (only && only != s) || s->iNominated >= 0) return;
    CCandidateLists& lists = s->Lists;
    // The number comes back from the network, so it is tested before it serves as an index.
    const int asked = data[8];
    if (!lists.IsPair(asked)) {
        ProcessLogPrintf("CConnectivityAgent(%u) - ignored a check answer for pair %d", m_uiAgentId, asked);
        return;
    }
    if (local < 0) local = s->OwnSocketIndex();
    if (!lists.IsLocal(local)) return;
    ++s->Stats.usAnswersReceived;
    const uint32_t reflectedAddress = ScrambleAddress(GetLe32(data + 12));
    const uint16_t reflectedPort = ScramblePort((uint16_t)GetLe32(data + 16));
    int pair = asked;
    const SPair& p = lists.m_aPairs[(size_t)asked];
    const SCandidate& remote = lists.m_aRemote[(size_t)p.iRemote];
    const SCandidate& own = lists.m_aLocal[(size_t)p.iLocal];
    // Direct means the path ran as the pair describes it at both ends. A local candidate on port
    // 5000 that the peer saw as 41000 fails this, and the pair that did work is found or added
    // below.
    const bool direct = remote.uiAddress == address && remote.usPort == port && own.uiAddress == reflectedAddress &&
                        own.usPort == reflectedPort;
    if (!direct) {
        int learnedLocal = CCandidateLists::FindCandidate(lists.m_aLocal, reflectedAddress, reflectedPort);
        if (learnedLocal < 0) {
            learnedLocal = CCandidateLists::AddCandidate(
                lists.m_aLocal, MakeCandidate(eKind_PeerReflexive, reflectedAddress, reflectedPort, local));
            if (learnedLocal < 0) return;
        }
        int learnedRemote = CCandidateLists::FindCandidate(lists.m_aRemote, address, port);
        if (learnedRemote < 0) {
            learnedRemote = CCandidateLists::AddCandidate(
                lists.m_aRemote, MakeCandidate(eKind_PeerReflexive, address, port, (int)lists.m_aRemote.size()));
            if (learnedRemote < 0) return;
        }
        // A learned local address is used through its sending candidate, so the success is booked
        // on that candidate's pair.
        const int sending = lists.SendingCandidate(learnedLocal);
        pair = lists.FindPair(sending, learnedRemote);
        if (pair < 0) pair = lists.AddPair(sending, learnedRemote, ePair_Waiting);
        if (pair < 0) return;
    }
    lists.m_aPairs[(size_t)pair].iState = ePair_Succeeded;
    // Counted from the pair's latest send: sent at 1000, repeated at 1500 and answered at 1540
    // gives 40.
    lists.m_aPairs[(size_t)pair].uiCheckTime = now - lists.m_aPairs[(size_t)pair].uiLastSend;
    // The first success decides on the controlling side. The controlled side just notes it and
    // waits for a check with the nomination flag.
    if (lists.m_bControlling) Nominate(*s, pair, now);
}

void CConnectivityAgent::Nominate(SSession& s, int pair, uint32_t now) {
    // The other pairs are failed and the queue emptied so that they are not checked further.
    for (size_t i = 0; i < s.Lists.m_aPairs.size(); ++i)
        if ((int)i != pair) s.Lists.m_aPairs[i].iState = ePair_Failed;
    s.Lists.m_aTriggered.clear();
    s.bCheckTimer = false;
    s.iNominated = pair;
    s.bResend = true;
    // Due at once, so the next pass of UpdateSession sends the first nomination without waiting
    // for the resend interval.
    s.uiResendAt = now;
    s.Stats.uiMsToNomination = now - s.uiCreated;
}

void CConnectivityAgent::Complete(SSession& s) {
    const SPair& p = s.Lists.m_aPairs[(size_t)s.iNominated];
    const int from = s.Lists.SendingCandidate(p.iLocal);
    const SCandidate& remote = s.Lists.m_aRemote[(size_t)p.iRemote];
    int socket = -1;
    if (from >= 0) {
        const SCandidate& local = s.Lists.m_aLocal[(size_t)from];
        // The candidate's own socket becomes the path; its peer lets go of it.
        if (local.iPeer >= 0 && local.iPeer < (int)s.aPeers.size()) socket = s.aPeers[(size_t)local.iPeer]->DetachSocket();
    }
    // The socket stays -1 when the pair uses the owner's own socket. Detaching has to come before
    // RemoveSession shuts the peers down, because the detached socket must outlive its peer.
    m_Owner.AdoptPath(remote.uiAddress, remote.usPort, socket);
    s.iState = 4;
}

// ---- reports ----------------------------------------------------------------

bool CConnectivityAgent::IsConnectedToServer() {
    CScopedLock lock(m_Lock);
    return m_bConnected;
}

int CConnectivityAgent::GetSessionCount() {
    CScopedLock lock(m_Lock);
    return (int)m_aSessions.size();
}

std::vector<SSessionStats> CConnectivityAgent::GetStatistics() {
    CScopedLock lock(m_Lock);
    // Returned by value under the lock, so the caller's copy does not change while Update adds
    // records.
    return m_aStats;
}

// Covers sessions already removed, since open ones have no record in m_aStats yet. The head takes
// 25 bytes, a session 26, a candidate 24 and a pair 24: one session with two local candidates, one
// remote and two pairs makes 25 + 26 + 72 + 48 = 171 bytes.
std::vector<uint8_t> CConnectivityAgent::BuildReport() {
    CScopedLock lock(m_Lock);
    std::vector<uint8_t> out;
    PutU16(out, c_usReportMark);
    PutU32(out, m_uiAgentId);
    PutU16(out, m_usLocalPort);
    PutU32(out, Platform::TimeMilliseconds() - m_uiCreated);
    PutU16(out, m_usReachMs);
    PutU32(out, m_uiReconnections);
    PutU32(out, m_uiProbeAnsweredMs);
    PutU8(out, m_ucProbeAnswers);
    PutU16(out, (uint16_t)m_aStats.size());
    for (const SSessionStats& r : m_aStats) {
        PutU32(out, r.uiPeer);
        PutU8(out, r.ucOutcome);
        PutU8(out, r.bControlling ? 1 : 0);
        PutU16(out, r.usChecksSent);
        PutU16(out, r.usChecksReceived);
        PutU16(out, r.usAnswersReceived);
        PutU32(out, r.uiMsToPairs);
        PutU32(out, r.uiMsToNomination);
        // A session without a nomination, -1, goes out as 65535.
        PutU16(out, (uint16_t)(int16_t)r.iNominated);
        PutU8(out, (uint8_t)r.aLocal.size());
        PutU8(out, (uint8_t)r.aRemote.size());
        PutU16(out, (uint16_t)r.aPairs.size());
        for (const auto* list : {&r.aLocal, &r.aRemote})
            for (const SCandidate& c : *list) {
                PutU32(out, c.uiKind);
                PutU32(out, (uint32_t)c.iBase);
                PutU32(out, c.uiPriority);
                PutU32(out, c.uiAddress);
                PutU16(out, c.usPort);
                PutU16(out, 0);
                PutU32(out, c.uiRelatedAddress);
            }
        for (const SPair& p : r.aPairs) {
            PutU8(out, (uint8_t)p.iLocal);
            PutU8(out, (uint8_t)p.iRemote);
            PutU8(out, (uint8_t)p.iState);
            PutU8(out, 0);
            // The 64-bit priority is split low half first: 0x100000002 goes out as 2, then 1.
            PutU32(out, (uint32_t)p.uiPriority);
            PutU32(out, (uint32_t)(p.uiPriority >> 32));
            PutU32(out, p.uiLastSend);
            PutU32(out, p.uiCheckTime);
            PutU32(out, (uint32_t)p.iRecord);
        }
    }
    return out;
}

} // namespace Connectivity
