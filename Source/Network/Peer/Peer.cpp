/*
 * Puts the IPeerInterface operations on top of a CNetPeer that exists only once Initialize has
 * made one. Until then the calls that need it do nothing or answer with false, null, 0 or, for a
 * ping, -1. The three kinds of send share SendCounted, which adds successful sends to the traffic
 * statistics under a lock. Start-up, connect and ordinary send failures also go to ErrorReporter
 * as "Peer" events.
 */
#include "Network/Peer/Peer.h"

#include "Application/Reporting/ErrorReporter.h"
#include "MatchCore/MatchState/GameAssert.h"

// The order decides the wording: only values strictly above the socket base count as Winsock
// errors, so the base itself goes to the name lookup, and the number is printed when that finds
// nothing.
std::string GetPeerErrorText(int error) {
    if (error > NetPeer_c_iSocketErrorBase) return "Winsock Error " + std::to_string(error);
    if (const char* name = GetNetPeerErrorName(error)) return name;
    return "UNKNOWN SOCKET ERROR " + std::to_string(error);
}

CPeer::CPeer() : m_pTrafficStatistics(std::make_unique<CTrafficStats>()) { m_pTrafficStatistics->Reset(); }

CPeer::~CPeer() {
    // The guards are declared on either side of the two owned pointers, so a write that overruns
    // into them shows up here, at destruction.
    if (m_uiGuard1 != Peer_c_uiGuard || m_uiGuard2 != Peer_c_uiGuard)
        GameAssertFailed("Source\\Network\\Peer", __LINE__, "m_uiGuard1 == 0xFDFDFDFD && m_uiGuard2 == 0xFDFDFDFD",
                         "CPeer m_uiGuard1=%x m_uiGuard2=%x", m_uiGuard1, m_uiGuard2);
}

bool CPeer::IsActive() { return m_pNetPeer && m_pNetPeer->IsActive(); }

bool CPeer::Initialize(int maxConnections, uint16_t localPort, int unused, int protocol, uint32_t agentId,
                       const char* rendezvousHost, uint16_t rendezvousPort) {
    (void)unused;
    // A repeated call builds the new CNetPeer and then destroys the old one, so a pointer taken
    // from GetNetPeer does not outlive it.
    m_pNetPeer = std::make_unique<CNetPeer>();
    // Bind address and notifier are kept in CPeer because they can be set before a CNetPeer
    // exists; both are handed over before its Initialize runs.
    m_pNetPeer->SetBindAddress(m_uiBindAddress);
    if (m_pNotifier) m_pNetPeer->SetExceptionNotifier(m_pNotifier);
    if (m_pNetPeer->Initialize(localPort, maxConnections, protocol, agentId, rendezvousHost, rendezvousPort)) return true;
    // The failed CNetPeer stays in place, so GetErrorText can still read its last error.
    ErrorReporter.ReportEvent("Peer", "<Initialize> " + GetErrorText(), m_pNetPeer->GetLastError());
    return false;
}

bool CPeer::ConnectByAddress(uint32_t address, uint16_t port, uint32_t peerAgentId) {
    if (m_pNetPeer && m_pNetPeer->ConnectByAddress(address, port, peerAgentId)) return true;
    ErrorReporter.ReportEvent("Peer", "connectFailed", m_pNetPeer ? m_pNetPeer->GetLastError() : 0);
    return false;
}

bool CPeer::Connect(const char* host, uint16_t port, uint32_t peerAgentId) {
    if (m_pNetPeer && m_pNetPeer->Connect(-1, host, port, peerAgentId)) return true;
    ErrorReporter.ReportEvent("Peer", "connectFailed", m_pNetPeer ? m_pNetPeer->GetLastError() : 0);
    return false;
}

bool CPeer::IsConnected(uint32_t address, uint16_t port) { return m_pNetPeer && m_pNetPeer->IsConnected(address, port); }

void CPeer::Shutdown() {
    // The CNetPeer is shut down but not released; later calls still reach it.
    if (m_pNetPeer) m_pNetPeer->Shutdown(Peer_c_uiShutdownNoticeMs, true);
}

bool CPeer::CloseConnection(uint32_t address, uint16_t port) {
    return m_pNetPeer && m_pNetPeer->CloseConnection(address, port);
}

void CPeer::Count(uint32_t length) {
    CScopedLock lock(m_StatsLock);
    m_pTrafficStatistics->Record(length, 1, true);
}

bool CPeer::Send(const uint8_t* data, uint32_t length, uint32_t address, uint16_t port) {
    return SendCounted(&CNetPeer::Send, "sendFailed", data, length, address, port);
}

bool CPeer::SendUnreliable(const uint8_t* data, uint32_t length, uint32_t address, uint16_t port) {
    return SendCounted(&CNetPeer::SendUnreliable, "sendUnreliableFailed", data, length, address, port);
}

bool CPeer::SendCounted(bool (CNetPeer::*send)(const uint8_t*, uint32_t, uint32_t, uint16_t), const char* failure,
                        const uint8_t* data, uint32_t length, uint32_t address, uint16_t port) {
    // The short-circuit keeps the member pointer from being applied to null. Only accepted sends
    // are counted, with the caller's length as one packet.
    if (m_pNetPeer && (m_pNetPeer.get()->*send)(data, length, address, port)) {
        Count(length);
        return true;
    }
    // The event carries the length, not the error code: a refused Send of 1200 bytes reports
    // "sendFailed" with 1200.
    if (failure) ErrorReporter.ReportEvent("Peer", failure, (int32_t)length);
    return false;
}

bool CPeer::SendOOB(const uint8_t* data, uint32_t length, uint32_t address, uint16_t port) {
    return SendCounted(&CNetPeer::SendOOB, nullptr, data, length, address, port);
}

SNetPacket* CPeer::Receive() { return m_pNetPeer ? m_pNetPeer->Receive() : nullptr; }

void CPeer::DeallocatePacket(SNetPacket* packet) {
    // The packet goes to the current CNetPeer, so hand it back before another Initialize replaces
    // the one it came from.
    if (m_pNetPeer) m_pNetPeer->DeallocatePacket(packet);
}

void CPeer::SetOption(uint8_t pingOption) {
    // Not remembered: an option set before Initialize is lost, unlike the notifier.
    if (m_pNetPeer) m_pNetPeer->SetPingOption(pingOption);
}

int CPeer::GetPing(uint32_t address, uint16_t port) { return m_pNetPeer ? m_pNetPeer->GetPing(address, port) : -1; }

uint32_t CPeer::GetLocalAddress() { return m_pNetPeer ? m_pNetPeer->GetLocalAddress() : 0; }

uint16_t CPeer::GetLocalPort() { return m_pNetPeer ? m_pNetPeer->GetLocalPort() : 0; }

void CPeer::GetLocalAddress(uint32_t& address, uint16_t& port) {
    address = GetLocalAddress();
    port = GetLocalPort();
}

bool CPeer::GetConnectionList(SNetAddress* list, int* count) {
    if (!m_pNetPeer) {
        // Zeroing the count keeps a caller that ignores the result from walking an unfilled list.
        if (count) *count = 0;
        return false;
    }
    return m_pNetPeer->GetConnectionList(list, count);
}

int CPeer::GetNumberOfConnections() { return m_pNetPeer ? m_pNetPeer->GetNumberOfConnections() : 0; }

std::string CPeer::GetErrorText() {
    return GetPeerErrorText(m_pNetPeer ? m_pNetPeer->GetLastError() : eNetPeerError_ThreadNotRunning);
}

void CPeer::SetExceptionNotifier(IExceptionNotifier* notifier) {
    // Held as a plain pointer and not owned, so the notifier must stay alive while it is set.
    m_pNotifier = notifier;
    if (m_pNetPeer) m_pNetPeer->SetExceptionNotifier(notifier);
}

void CPeer::SetNetworkSimulation(bool enable, uint32_t delayMs, uint32_t lossPercent, bool jitter) {
    if (m_pNetPeer) m_pNetPeer->SetNetworkSimulation(enable, delayMs, lossPercent, jitter);
}
