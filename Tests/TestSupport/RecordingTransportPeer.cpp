/*
 * Stands in for a network transport by keeping scripted answers and recorded calls in plain
 * containers. A test fills the receive queue and sets results beforehand. The code under test then
 * drives the transport methods, which note their arguments and return the scripted answer without
 * causing any follow-up event. The reading methods return copies, so a test can walk a result
 * while another thread goes on sending.
 */
#include "TestSupport/RecordingTransportPeer.h"

#include <cstring>

using namespace Platform;

CRecordingTransportPeer::CRecordingTransportPeer() {
    // The bytes run from 0xA0 to 0xAF, so two instances have equal GUIDs. They are written only
    // here, which lets GetGuid hand out a reference without the lock.
    for (int i = 0; i < 16; ++i) m_Guid.aBytes[i] = uint8_t(0xA0 + i);
}

CRecordingTransportPeer::~CRecordingTransportPeer() = default;

void CRecordingTransportPeer::QueueReceive(const SystemAddress& from, const std::vector<uint8_t>& data,
                                           uint8_t channel) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Queue.push_back({from, data, channel});
}

// Shares the queue with QueueReceive, so notifications and data arrive in the order they were
// queued. Id 19, for example, becomes a packet of length 1 whose only byte is 19, on channel 0.
void CRecordingTransportPeer::QueueNotification(uint8_t id, const SystemAddress& about) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Queue.push_back({about, {id}, 0});
}

void CRecordingTransportPeer::QueueStartupResult(StartupResult result) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_StartupResults.push_back(result);
}

void CRecordingTransportPeer::SetSendResult(bool accepted) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_bSendResult = accepted;
}

void CRecordingTransportPeer::SetConnectResult(ConnectResult result) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_ConnectResult = result;
}

void CRecordingTransportPeer::SetLastPing(int ms) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_iLastPing = ms;
}

std::vector<CRecordingTransportPeer::SSent> CRecordingTransportPeer::Sent() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Sent;
}

size_t CRecordingTransportPeer::SentCount() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Sent.size();
}

std::vector<CRecordingTransportPeer::SSent> CRecordingTransportPeer::SentWithId(uint8_t id) const {
    std::lock_guard<std::mutex> lock(m_Lock);
    std::vector<SSent> out;
    // The empty check must come first, since Send also records zero-length payloads, which have no
    // leading id.
    for (const SSent& s : m_Sent)
        if (!s.data.empty() && s.data[0] == id) out.push_back(s);
    return out;
}

void CRecordingTransportPeer::ClearSent() {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Sent.clear();
}

std::vector<CRecordingTransportPeer::SStartup> CRecordingTransportPeer::Startups() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Startups;
}

std::vector<CRecordingTransportPeer::SConnect> CRecordingTransportPeer::Connects() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Connects;
}

std::vector<SystemAddress> CRecordingTransportPeer::ClosedConnections() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Closed;
}

std::vector<SystemAddress> CRecordingTransportPeer::Pings() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Pings;
}

uint16_t CRecordingTransportPeer::MaxIncomingConnections() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_usMaxIncoming;
}

int CRecordingTransportPeer::ShutdownCount() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_iShutdowns;
}

size_t CRecordingTransportPeer::QueuedCount() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Queue.size();
}

int CRecordingTransportPeer::OutstandingPackets() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_iOutstanding;
}

StartupResult CRecordingTransportPeer::Startup(uint16_t maxConnections, uint16_t port, const char*) {
    std::lock_guard<std::mutex> lock(m_Lock);
    // Recorded before the active check, so refused calls show up in Startups too.
    m_Startups.push_back({maxConnections, port});
    // Returns before the scripted results are touched; a queued answer waits for a call made while
    // inactive.
    if (m_bActive) return StartupResult::AlreadyStarted;
    StartupResult result = StartupResult::Started;
    if (!m_StartupResults.empty()) {
        result = m_StartupResults.front();
        m_StartupResults.pop_front();
    }
    // Any other result leaves the peer inactive, so the code under test can retry. With one
    // failure queued, the first call returns it and the second returns Started.
    if (result == StartupResult::Started) {
        m_bActive = true;
        m_usPort = port;
    }
    return result;
}

void CRecordingTransportPeer::SetMaximumIncomingConnections(uint16_t count) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_usMaxIncoming = count;
}

void CRecordingTransportPeer::SetTimeoutTime(uint32_t, const SystemAddress&) {}

// Only the immediate answer comes from here. A test that wants the connection to succeed or fail
// later queues that notification itself.
ConnectResult CRecordingTransportPeer::Connect(const char* host, uint16_t port, uint32_t attempts,
                                               uint32_t intervalMs) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Connects.push_back({host ? host : "", port, attempts, intervalMs});
    return m_ConnectResult;
}

bool CRecordingTransportPeer::Send(const void* data, uint32_t length, PacketPriority priority,
                                   PacketReliability reliability, const SystemAddress& target) {
    std::lock_guard<std::mutex> lock(m_Lock);
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    // The bytes are copied, so the caller may reuse its buffer at once. The record is made even
    // when the result is set to false, so Sent lists attempts, not just accepted sends.
    m_Sent.push_back({std::vector<uint8_t>(bytes, bytes + length), priority, reliability, target});
    return m_bSendResult;
}

// Does not look at the active state: packets queued before Startup are delivered as well.
Packet* CRecordingTransportPeer::Receive() {
    std::lock_guard<std::mutex> lock(m_Lock);
    if (m_Queue.empty()) return nullptr;
    SQueued q = std::move(m_Queue.front());
    m_Queue.pop_front();
    Packet* packet = new Packet;
    packet->systemAddress = q.from;
    packet->length = uint32_t(q.data.size());
    // An empty payload gets a one-byte buffer while length stays 0.
    packet->data = new uint8_t[q.data.size() ? q.data.size() : 1];
    if (!q.data.empty()) std::memcpy(packet->data, q.data.data(), q.data.size());
    packet->channel = q.channel;
    ++m_iOutstanding;
    return packet;
}

// Takes only packets from Receive, each once, because the deletes match its two allocations. Null
// returns early and leaves the outstanding count alone.
void CRecordingTransportPeer::DeallocatePacket(Packet* packet) {
    if (!packet) return;
    std::lock_guard<std::mutex> lock(m_Lock);
    delete[] packet->data;
    delete packet;
    --m_iOutstanding;
}

void CRecordingTransportPeer::CloseConnection(const SystemAddress& target, bool) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Closed.push_back(target);
}

void CRecordingTransportPeer::Ping(const SystemAddress& target) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Pings.push_back(target);
}

int CRecordingTransportPeer::GetLastPing(const SystemAddress&) const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_iLastPing;
}

// Undelivered packets are dropped, but the recordings, remaining startup results and outstanding
// count survive for the test to read. The count rises even if the peer was not active.
void CRecordingTransportPeer::Shutdown(uint32_t) {
    std::lock_guard<std::mutex> lock(m_Lock);
    ++m_iShutdowns;
    m_bActive = false;
    m_Queue.clear();
}

bool CRecordingTransportPeer::IsActive() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_bActive;
}

SystemAddress CRecordingTransportPeer::GetLocalAddress() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    if (!m_bActive) return UNASSIGNED_SYSTEM_ADDRESS;
    // The loopback address with the port exactly as passed to Startup; a request for port 0
    // reports 0.
    return {0x7F000001u, m_usPort};
}
