/*
 * Runs one network endpoint that exchanges framed messages with a fixed table of remote peers over
 * TCP or UDP. A send appends a frame to the peer's write buffer; the worker thread flushes these
 * buffers, runs the timers, polls the sockets, cuts what arrives into frames and puts messages and
 * events into one ring, which Receive empties. Over UDP a send history and a receive sequencer per
 * peer deal with lost and reordered frames, while TCP frames go straight through. m_StateLock
 * guards the table and is taken before the socket, buffer and queue locks. Initialize has to
 * succeed before Connect or a send, and Shutdown joins the worker before it frees records and
 * closes sockets.
 */
#include "Network/NetPeer/NetPeer.h"

#include "Network/NetPeer/ConnectivityAgent.h"
#include "Network/NetPeer/SocketAddress.h"

#include "Application/Logging/ProcessLog.h"
#include "Platform/Clock/Clock.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <ctime>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Indexed directly by the error enum, so the order here must match the enum's order. A code added
// after the last one also needs the upper bound in GetNetPeerErrorName moved.
const char* const g_aszErrorNames[] = {
    "eNetPeerError_None",
    "eNetPeerError_ThreadNotRunning",
    "eNetPeerError_HostAlreadyExists",
    "eNetPeerError_FailedToGetHostName",
    "eNetPeerError_FailedToGetHostInfo",
    "eNetPeerError_TooManyConnections",
    "eNetPeerError_CreateSocketFailed",
    "eNetPeerError_SetSocketOptsFailed",
    "eNetPeerError_FailedToBindSocket",
    "eNetPeerError_FailedToListen",
    "eNetPeerError_ConnectionAttemptTimedOut",
    "eNetPeerError_UnknownRemoteHost",
    "eNetPeerError_RemoteHostNotConnected",
    "eNetPeerError_NoCache",
    "eNetPeerError_OutOfMemory",
    "eNetPeerError_FailedToCreateThread",
    "eNetPeerError_FailedToStartThread",
};

// The worker waits this long in poll for socket traffic.
constexpr int NetPeer_c_iPollMs = 5;
// SendOOB tries again at once, with no sleep between tries, so this bounds how long a full socket
// buffer can keep the caller busy.
constexpr int NetPeer_c_iOobRetries = 1000;

// Keeps just the low bits of the pointer. Good as a tag that ties log lines together, not for
// turning back into a pointer.
unsigned Id(const void* p) { return (unsigned)(uintptr_t)p; }

std::string AddressText(uint32_t address) {
    in_addr a{};
    a.s_addr = htonl(address);
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &a, text, sizeof text);
    return text;
}

using NetPeerSocket::Resolve;
using NetPeerSocket::SetNonBlocking;
using NetPeerSocket::SocketAddress;

} // namespace

// Returns null for a code outside the enum, so a caller that prints the result has to test it
// first.
const char* GetNetPeerErrorName(int error) {
    if (error < 0 || error > eNetPeerError_FailedToStartThread) return nullptr;
    return g_aszErrorNames[error];
}

// One slot of the connection table. Slots are created in Initialize and reused through bFree, so
// an index or pointer keeps naming the same slot but not necessarily the same peer. Access needs
// m_StateLock; the two byte buffers have locks of their own on top of that.
struct CNetPeer::SRemotePeer {
    bool bFree = true;
    int iIndex = 0;
    int hSocket = -1; // TCP only; UDP records share the peer's socket
    uint32_t uiAddress = 0;
    uint16_t usPort = 0;
    // PrepareRecord copies these from the address and port above. HandleUdpDatagram refuses frames
    // whose sender differs from them.
    uint32_t uiAllowedAddress = 0;
    uint16_t usAllowedPort = 0;
    CCriticalSection WriteLock;
    // Frames back to back, each with its two header bytes in front. Over UDP WriteData needs those
    // headers to find the datagram boundaries again.
    std::vector<uint8_t> aWrite;
    CCriticalSection ReadLock;
    // Used by ReadTcp as a buffer of fixed size, of which the first uiReadUsed bytes hold data.
    // UDP reads go through m_aReadScratch instead.
    std::vector<uint8_t> aRead;
    size_t uiReadUsed = 0;
    int iSkip = 0; // bytes of a refused TCP frame still to pass over
    // UDP connection requests sent so far. RunTimers gives up once this reaches m_iMaxAttempts.
    int iAttempts = 0;
    uint32_t uiNextAttempt = 0;
    bool bConnected = false;
    // Set when the other side opened the connection or AdoptPath supplied it. RunTimers then sends
    // no connection requests for this record.
    bool bIncoming = false;
    uint32_t uiLastReceive = 0;
    uint32_t uiLastSend = 0;
    // UDP: the last sequenced frame. A raw ping tells the far end of no gap,
    // so only a sequenced frame holds the keep-alive back.
    uint32_t uiLastSequencedSend = 0;
    // Milliseconds measured by the latest pong, and zero until the first one arrives.
    int iRoundTrip = 0;
    uint64_t uiBytesSent = 0;
    uint64_t uiBytesReceived = 0;
    // The history and the sequencer are created at a slot's first UDP use and then reset for later
    // peers. The delay stage exists just while simulation was on when the record was prepared.
    // Over TCP all three stay null.
    std::unique_ptr<CSendHistory> pHistory;
    std::unique_ptr<CDelayStage> pDelay;
    std::unique_ptr<CReceiveSequencer> m_pSequencer;
};

CNetPeer::CNetPeer() = default;

// Sends no notice to peers. Shutdown returns at once if nothing was started or if it has already
// run.
CNetPeer::~CNetPeer() { Shutdown(0, false); }

// The base keeps operating system error numbers apart from the enum's own codes in the same
// variable.
void CNetPeer::SetSocketError(int error) { m_iLastError.store(NetPeer_c_iSocketErrorBase + error); }

// Opens the socket, builds the record table, then starts the worker and waits until it reports in.
// Once the socket exists, each failure closes it again, so m_hSocket is back at -1 and a later
// call can try afresh.
bool CNetPeer::Initialize(uint16_t localPort, int maxConnections, int protocol, uint32_t agentId,
                          const char* rendezvousHost, uint16_t rendezvousPort) {
    if (m_bRunning.load() || m_hSocket >= 0) {
        m_iLastError.store(eNetPeerError_HostAlreadyExists);
        return false;
    }
    // A value other than TCP selects UDP; an unknown protocol is not an error.
    m_iProtocol = protocol == eNetPeerProtocol_TCP ? eNetPeerProtocol_TCP : eNetPeerProtocol_UDP;
    m_uiAgentId = agentId;
    char hostName[256] = {};
    // The last byte is held back because gethostname may leave a cut-off name without a
    // terminator; the zeroed array then supplies it.
    if (gethostname(hostName, sizeof hostName - 1) != 0) {
        m_iLastError.store(eNetPeerError_FailedToGetHostName);
        return false;
    }
    uint32_t hostAddress = 0;
    if (!Resolve(hostName, hostAddress)) {
        m_iLastError.store(eNetPeerError_FailedToGetHostInfo);
        return false;
    }
    // A bind address of zero means every interface, so the host name's address stands in as the
    // one to report. The bind below still uses the zero.
    m_uiLocalAddress = m_uiBindAddress ? m_uiBindAddress : hostAddress;
    {
        // CloseAllSockets takes this lock again on the failure paths below, so it has to be one
        // that its owning thread can re-enter.
        CScopedLock lock(m_SocketLock);
        m_hSocket = socket(AF_INET, m_iProtocol == eNetPeerProtocol_TCP ? SOCK_STREAM : SOCK_DGRAM, 0);
        if (m_hSocket < 0) {
            m_iLastError.store(eNetPeerError_CreateSocketFailed);
            return false;
        }
        const int on = 1;
        if (setsockopt(m_hSocket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0 ||
            (m_iProtocol == eNetPeerProtocol_TCP && setsockopt(m_hSocket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on) != 0)) {
            m_iLastError.store(eNetPeerError_SetSocketOptsFailed);
            CloseAllSockets();
            return false;
        }
        sockaddr_in sa = SocketAddress(m_uiBindAddress, localPort);
        if (bind(m_hSocket, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0) {
            m_iLastError.store(eNetPeerError_FailedToBindSocket);
            CloseAllSockets();
            return false;
        }
        // With localPort 0 the system picks a port. Reading it back gives the real number, which
        // the agent, the connection answer and ResetEndPoint depend on.
        socklen_t saLength = sizeof sa;
        getsockname(m_hSocket, reinterpret_cast<sockaddr*>(&sa), &saLength);
        m_usLocalPort = ntohs(sa.sin_port);
        if (m_iProtocol == eNetPeerProtocol_TCP && listen(m_hSocket, SOMAXCONN) != 0) {
            ProcessLogPrintf("CNetPeer(%x : TCP)::Initialize - failed to listen on socket %x, WSAE: %u", Id(this),
                             (unsigned)m_hSocket, (unsigned)(NetPeer_c_iSocketErrorBase + errno));
            m_iLastError.store(eNetPeerError_FailedToListen);
            CloseAllSockets();
            return false;
        }
        // AcceptTcp loops until accept fails, so a blocking listening socket would hang the worker
        // after the last waiting connection.
        SetNonBlocking(m_hSocket);
    }
    try {
        CScopedLock lock(m_StateLock);
        m_aRecords.clear();
        // A limit of zero or less still gives one record. The table does not grow afterwards, so
        // this is the limit for incoming and outgoing connections together.
        for (int i = 0; i < (maxConnections > 0 ? maxConnections : 1); ++i) {
            m_aRecords.push_back(std::make_unique<SRemotePeer>());
            m_aRecords.back()->iIndex = i;
        }
    } catch (const std::bad_alloc&) {
        m_iLastError.store(eNetPeerError_OutOfMemory);
        CloseAllSockets();
        return false;
    }
    // Made before the worker starts: the worker runs it from its first pass.
    if (m_iProtocol == eNetPeerProtocol_UDP && m_uiAgentId != 0)
        m_pAgent = std::make_unique<Connectivity::CConnectivityAgent>(*this, m_uiAgentId, m_usLocalPort, rendezvousHost,
                                                                      rendezvousPort, m_uiBindAddress);
    // An earlier Shutdown leaves the flag set. It must be cleared before the thread starts, or the
    // worker would leave its loop at once.
    m_bStop.store(false);
    m_uiLastTimers = m_uiLastPing = Platform::TimeMilliseconds();
    try {
        m_Worker = std::thread([this] { EntryPoint(); });
    } catch (const std::system_error&) {
        m_iLastError.store(eNetPeerError_FailedToCreateThread);
        m_pAgent.reset();
        CloseAllSockets();
        return false;
    }
    {
        std::unique_lock<std::mutex> lock(m_StartMutex);
        // The predicate covers both a spurious wake and a worker that reported before this wait
        // began.
        if (!m_Started.wait_for(lock, std::chrono::milliseconds(500), [this] { return m_bRunning.load(); })) {
            // EntryPoint needs m_StartMutex to report in. Joining while still holding it would
            // leave both threads waiting for each other.
            lock.unlock();
            m_bStop.store(true);
            m_Worker.join();
            m_iLastError.store(eNetPeerError_FailedToStartThread);
            m_pAgent.reset();
            CloseAllSockets();
            return false;
        }
    }
    if (m_iProtocol == eNetPeerProtocol_TCP && m_uiAgentId == 0) m_bActive.store(true);
    return true;
}

// Null selects the built-in null notifier, which lets HandleException call through the pointer
// without a test.
void CNetPeer::SetExceptionNotifier(IExceptionNotifier* notifier) {
    m_pNotifier.store(notifier ? notifier : &m_NullNotifier);
}

// PrepareRecord reads these settings, so a change affects records prepared from then on and not
// connections already running. A loss of 250 is stored as 100.
void CNetPeer::SetNetworkSimulation(bool enable, uint32_t delayMs, uint32_t lossPercent, bool jitter) {
    CScopedLock lock(m_StateLock);
    m_bSimulate = enable;
    m_uiSimDelay = delayMs;
    m_uiSimLoss = lossPercent > 100 ? 100 : lossPercent;
    m_bSimJitter = jitter;
}

// Each record adds its index to the seed, so records differ from one another while a run can be
// repeated: seed 40 gives record 3 the seed 43.
void CNetPeer::SetNetworkSimulationSeed(uint32_t seed) {
    CScopedLock lock(m_StateLock);
    m_uiSimSeed = seed;
}

// ---- records ----------------------------------------------------------------

CNetPeer::SRemotePeer* CNetPeer::FindRecord(uint32_t address, uint16_t port) {
    // The caller holds m_StateLock. A freed slot keeps its old address, so the bFree test is what
    // stops a closed connection from being found.
    for (auto& r : m_aRecords)
        if (!r->bFree && r->uiAddress == address && r->usPort == port) return r.get();
    return nullptr;
}

CNetPeer::SRemotePeer* CNetPeer::TakeFreeRecord() {
    // The slot is not marked as taken here; PrepareRecord does that. Both calls must happen under
    // one hold of m_StateLock, or two connections could get the same slot.
    for (auto& r : m_aRecords)
        if (r->bFree) return r.get();
    return nullptr;
}

// Turns a slot into a fresh, unconnected record. The address and port must be set before the call
// because the allowed sender is copied from them. hSocket is left alone, which lets AdoptPath
// restart a live record on the socket it has.
void CNetPeer::PrepareRecord(SRemotePeer& r) {
    r.bFree = false;
    r.bConnected = false;
    r.bIncoming = false;
    r.iAttempts = 0;
    r.iSkip = 0;
    r.iRoundTrip = 0;
    r.uiBytesSent = r.uiBytesReceived = 0;
    // Setting the next attempt to now lets an outgoing UDP connection send its first request at
    // the next timer run.
    r.uiLastReceive = r.uiLastSend = r.uiLastSequencedSend = r.uiNextAttempt = Platform::TimeMilliseconds();
    r.uiAllowedAddress = r.uiAddress;
    r.usAllowedPort = r.usPort;
    {
        CScopedLock lock(r.WriteLock);
        r.aWrite.clear();
        r.aWrite.reserve(NetPeer_c_iBufferStep);
    }
    {
        CScopedLock lock(r.ReadLock);
        // The buffer gets its full size, not just capacity, because ReadTcp receives straight into
        // it and takes the free room from size().
        r.aRead.assign(NetPeer_c_iBufferStep, 0);
        r.uiReadUsed = 0;
    }
    if (m_iProtocol == eNetPeerProtocol_UDP) {
        if (!r.pHistory) r.pHistory = std::make_unique<CSendHistory>();
        if (!r.m_pSequencer) r.m_pSequencer = std::make_unique<CReceiveSequencer>();
        r.pHistory->Reset(0);
        r.m_pSequencer->Reset(true);
        // Removed first, so frames held back for the slot's previous peer cannot go out to the new
        // one.
        r.pDelay.reset();
        if (m_bSimulate)
            r.pDelay = std::make_unique<CDelayStage>(m_uiSimDelay, m_uiSimLoss, m_bSimJitter, m_uiSimSeed + (uint32_t)r.iIndex);
    }
}

// Marks the record connected and restarts its idle clocks. Over UDP it also starts a new send
// stream, whose first sequenced message is a handshake carrying the stream id. Calling it again on
// a live record would restart that stream, so HandleUdpDatagram tests bConnected first.
void CNetPeer::BeginConnected(SRemotePeer& r) {
    const uint32_t now = Platform::TimeMilliseconds();
    r.bConnected = true;
    r.uiLastReceive = r.uiLastSend = r.uiLastSequencedSend = now;
    if (m_iProtocol != eNetPeerProtocol_UDP) return;
    // Stream id zero means "no stream" when RunTimers builds resend requests, so a clock that
    // reads 0 is turned into 1.
    r.pHistory->Reset(now ? now : 1);
    std::vector<uint8_t> handshake;
    PutU32(handshake, NetPeer_c_uiHandshakeConstant);
    PutU32(handshake, r.pHistory->GetStreamId());
    SendSequencedMessage(r, handshake.data(), (int)handshake.size());
}

// Returns null when the table is full, and the socket then stays with the caller to close. A
// socket of -1 means that the record shares the peer's own socket.
CNetPeer::SRemotePeer* CNetPeer::AddRemotePeer(uint32_t address, uint16_t port, int socket) {
    SRemotePeer* r = TakeFreeRecord();
    if (!r) {
        ProcessLogPrintf("CNetPeer(%x)::AddRemotePeer - failed", Id(this));
        return nullptr;
    }
    r->uiAddress = address;
    r->usPort = port;
    r->hSocket = socket;
    PrepareRecord(*r);
    // Must follow PrepareRecord, which clears the flag.
    r->bIncoming = true;
    ProcessLogPrintf("CNetPeer(%s: %x)::EntryPoint - new incoming connection on socket %x from %s:%d", ProtocolName(),
                     Id(this), (unsigned)(socket >= 0 ? socket : m_hSocket), AddressText(address).c_str(), port);
    return r;
}

// Closes the record's own socket, if it has one, and empties its buffers without telling anyone. A
// second call does no harm, since hSocket is -1 by then. WriteData can get here through DropRecord
// with the write lock held, so that lock must allow re-entry.
void CNetPeer::FreeRecord(SRemotePeer& r) {
    if (r.hSocket >= 0) {
        CScopedLock lock(m_SocketLock);
        close(r.hSocket);
        r.hSocket = -1;
    }
    r.bFree = true;
    r.bConnected = false;
    r.pDelay.reset();
    {
        CScopedLock lock(r.WriteLock);
        r.aWrite.clear();
    }
    CScopedLock lock(r.ReadLock);
    r.uiReadUsed = 0;
}

// The event joins the same ring as the data, so messages received before the loss are read before
// it. The slot is free on return, and the caller must stop working on the record.
void CNetPeer::DropRecord(SRemotePeer& r, uint8_t event) {
    QueueEvent(event, r.uiAddress, r.usPort, r.iIndex);
    FreeRecord(r);
}

// ---- queues -----------------------------------------------------------------

void CNetPeer::QueuePacket(const uint8_t* data, int length, uint32_t address, uint16_t port, int index) {
    // Header and payload share one allocation and pData points just past the header, so a single
    // delete[] releases both.
    uint8_t* block = new uint8_t[sizeof(SNetPacket) + (size_t)length];
    SNetPacket* packet = reinterpret_cast<SNetPacket*>(block);
    packet->uiAddress = address;
    packet->usPort = port;
    packet->uiLength = (uint32_t)length;
    packet->iRecordIndex = index;
    packet->pData = block + sizeof(SNetPacket);
    if (length) std::memcpy(packet->pData, data, (size_t)length);
    CScopedLock lock(m_QueueLock);
    // One slot stays empty to tell a full ring from an empty one: equal indexes mean empty, and a
    // tail just behind the head means full. When it is full the new packet is discarded and the
    // older ones stay.
    const int next = (m_iQueueTail + 1) % NetPeer_c_iQueueSlots;
    if (next == m_iQueueHead) {
        delete[] block;
        return;
    }
    m_apQueue[m_iQueueTail] = packet;
    m_iQueueTail = next;
}

// An event is a packet with its code as the single payload byte, so the reader sees events and
// messages in the order they happened.
void CNetPeer::QueueEvent(uint8_t code, uint32_t address, uint16_t port, int index) {
    QueuePacket(&code, 1, address, port, index);
}

// Returns null when nothing waits. The packet then belongs to the caller, who gives it back
// through DeallocatePacket.
SNetPacket* CNetPeer::Receive() {
    CScopedLock lock(m_QueueLock);
    if (m_iQueueHead == m_iQueueTail) return nullptr;
    SNetPacket* packet = m_apQueue[m_iQueueHead];
    m_apQueue[m_iQueueHead] = nullptr;
    m_iQueueHead = (m_iQueueHead + 1) % NetPeer_c_iQueueSlots;
    return packet;
}

// Undoes the cast made in QueuePacket: the memory came from a byte array and has to be released as
// one.
void CNetPeer::DeallocatePacket(SNetPacket* packet) { delete[] reinterpret_cast<uint8_t*>(packet); }

// Writes the header low byte first, as GetLe16 reads it. One hold of the lock keeps header and
// payload together. The send time is that of queueing; the bytes leave in a later WriteData.
void CNetPeer::QueueFrame(SRemotePeer& r, uint16_t header, const uint8_t* payload, int length) {
    {
        CScopedLock lock(r.WriteLock);
        r.aWrite.push_back((uint8_t)header);
        r.aWrite.push_back((uint8_t)(header >> 8));
        r.aWrite.insert(r.aWrite.end(), payload, payload + length);
    }
    r.uiLastSend = Platform::TimeMilliseconds();
}

// The length in a header counts the header itself, so a ping of 5 bytes is marked 7, plus the raw
// bit. Raw frames go around both the sequencer and the delay stage.
void CNetPeer::QueueRaw(SRemotePeer& r, const uint8_t* payload, int length) {
    QueueFrame(r, (uint16_t)(NetPeer_c_usRawFrame | (length + 2)), payload, length);
}

// Without simulation the frame goes straight to the write buffer. With it, the stage gets the
// frame complete with header, because RunTimers later copies due frames into the write buffer
// unchanged.
void CNetPeer::QueueSequenced(SRemotePeer& r, const std::vector<uint8_t>& frame) {
    const uint16_t header = (uint16_t)(frame.size() + 2);
    if (!r.pDelay) {
        QueueFrame(r, header, frame.data(), (int)frame.size());
        r.uiLastSequencedSend = r.uiLastSend;
        return;
    }
    std::vector<uint8_t> whole;
    PutU16(whole, header);
    whole.insert(whole.end(), frame.begin(), frame.end());
    const uint32_t now = Platform::TimeMilliseconds();
    r.pDelay->Add(whole.data(), (int)whole.size(), r.iIndex, r.uiAddress, r.usPort, now);
    r.uiLastSend = r.uiLastSequencedSend = now;
}

// The history builds the frame around the message. If it refuses, nothing is queued and the caller
// gets false. Needs a record prepared for UDP, since pHistory is null otherwise.
bool CNetPeer::SendSequencedMessage(SRemotePeer& r, const uint8_t* data, int length) {
    std::vector<uint8_t> frame;
    if (!r.pHistory->AddMessage(data, length, frame)) return false;
    QueueSequenced(r, frame);
    return true;
}

// Goes around the write buffer and ignores the result. Shutdown can afford that because it repeats
// its notice.
void CNetPeer::SendDatagram(int socket, const uint8_t* data, int length, uint32_t address, uint16_t port) {
    const sockaddr_in sa = SocketAddress(address, port);
    sendto(socket, data, (size_t)length, MSG_DONTWAIT, reinterpret_cast<const sockaddr*>(&sa), sizeof sa);
}

// ---- caller operations ------------------------------------------------------

bool CNetPeer::ConnectByAddress(uint32_t address, uint16_t port, uint32_t peerAgentId) {
    return Connect(-1, AddressText(address).c_str(), port, peerAgentId);
}

// True means that an attempt has begun, not that the peer is connected. Success shows later in
// IsConnected, and failure arrives as a ConnectionAttemptFailed event. A negative recordIndex
// takes the first free slot. With a peerAgentId the agent handles the whole request and the host
// is not used.
bool CNetPeer::Connect(int recordIndex, const char* host, uint16_t port, uint32_t peerAgentId) {
    if (!m_bRunning.load()) {
        m_iLastError.store(eNetPeerError_ThreadNotRunning);
        return false;
    }
    if (peerAgentId != 0) {
        // Sessions through the rendezvous server belong to the connectivity
        // agent; a peer without one cannot open them.
        if (!m_pAgent) {
            m_iLastError.store(eNetPeerError_UnknownRemoteHost);
            return false;
        }
        int error = eNetPeerError_None;
        if (m_pAgent->RequestSession(peerAgentId, error)) return true;
        m_iLastError.store(error);
        return false;
    }
    uint32_t address = 0;
    // Done before m_StateLock is taken, because a name lookup can block and would hold up the
    // worker and other callers.
    if (!Resolve(host, address)) {
        m_iLastError.store(eNetPeerError_FailedToGetHostInfo);
        return false;
    }
    CScopedLock lock(m_StateLock);
    if (FindRecord(address, port)) {
        m_iLastError.store(eNetPeerError_HostAlreadyExists);
        return false;
    }
    SRemotePeer* r = nullptr;
    if (recordIndex >= 0) {
        // A slot that is in use or out of range leaves r null and is reported as too many
        // connections, even if other slots are free.
        if (recordIndex < (int)m_aRecords.size() && m_aRecords[(size_t)recordIndex]->bFree)
            r = m_aRecords[(size_t)recordIndex].get();
    } else {
        r = TakeFreeRecord();
    }
    if (!r) {
        m_iLastError.store(eNetPeerError_TooManyConnections);
        return false;
    }
    int fd = -1;
    if (m_iProtocol == eNetPeerProtocol_TCP) {
        CScopedLock socketLock(m_SocketLock);
        fd = socket(AF_INET, SOCK_STREAM, 0);
        if (fd < 0) {
            m_iLastError.store(eNetPeerError_CreateSocketFailed);
            return false;
        }
        const int on = 1;
        if (setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on) != 0) {
            close(fd);
            m_iLastError.store(eNetPeerError_SetSocketOptsFailed);
            return false;
        }
        SetNonBlocking(fd);
        const sockaddr_in sa = SocketAddress(address, port);
        // EINPROGRESS is the normal answer on a non-blocking socket. WaitAndServeSockets learns
        // the outcome once the socket turns writable.
        if (connect(fd, reinterpret_cast<const sockaddr*>(&sa), sizeof sa) != 0 && errno != EINPROGRESS) {
            // Stored before close, which may overwrite errno.
            SetSocketError(errno);
            close(fd);
            return false;
        }
    }
    r->uiAddress = address;
    r->usPort = port;
    r->hSocket = fd;
    PrepareRecord(*r);
    return true;
}

bool CNetPeer::IsConnected(uint32_t address, uint16_t port) {
    CScopedLock lock(m_StateLock);
    const SRemotePeer* r = FindRecord(address, port);
    return r && r->bConnected;
}

// Also cancels an attempt that is still under way, without a notice. A close asked for here queues
// no disconnection event.
bool CNetPeer::CloseConnection(uint32_t address, uint16_t port) {
    CScopedLock lock(m_StateLock);
    SRemotePeer* r = FindRecord(address, port);
    if (!r) {
        m_iLastError.store(eNetPeerError_RemoteHostNotConnected);
        return false;
    }
    if (r->bConnected) {
        const uint8_t code = ePacket_DisconnectionNotification;
        QueueRaw(*r, &code, 1);
        // The notice has to be written now, since FreeRecord clears the write buffer. A TCP write
        // error may already have dropped the record here, which FreeRecord below tolerates.
        WriteData(*r);
    }
    FreeRecord(*r);
    return true;
}

bool CNetPeer::Send(const uint8_t* data, uint32_t length, uint32_t address, uint16_t port) {
    return SendFramed(data, length, address, port, false);
}

// Over UDP such a frame has no sequence, so a lost one is not asked for again. A payload shaped
// like a control message, such as the single byte ePacket_KeepAlive, is taken by HandleControl on
// arrival and does not reach the receiving application.
bool CNetPeer::SendUnreliable(const uint8_t* data, uint32_t length, uint32_t address, uint16_t port) {
    return SendFramed(data, length, address, port, true);
}

bool CNetPeer::SendFramed(const uint8_t* data, uint32_t length, uint32_t address, uint16_t port, bool raw) {
    if (!m_bRunning.load()) {
        m_iLastError.store(eNetPeerError_ThreadNotRunning);
        return false;
    }
    // This refusal sets no error code, so m_iLastError may still hold an older one.
    if (length > (uint32_t)NetPeer_c_iMaxMessageBytes) return false;
    CScopedLock lock(m_StateLock);
    SRemotePeer* r = FindRecord(address, port);
    if (!r || !r->bConnected) {
        m_iLastError.store(eNetPeerError_RemoteHostNotConnected);
        return false;
    }
    // Raw frames look the same under both protocols. Other messages need the history over UDP,
    // while TCP keeps order by itself and just needs the length header.
    if (raw)
        QueueRaw(*r, data, (int)length);
    else if (m_iProtocol == eNetPeerProtocol_UDP)
        return SendSequencedMessage(*r, data, (int)length);
    else
        QueueFrame(*r, (uint16_t)(length + 2), data, (int)length);
    return true;
}

// Sends one datagram outside any connection, so the target needs no record. The receiver queues it
// with record index -1. A refusal at the first test sets no error code.
bool CNetPeer::SendOOB(const uint8_t* data, uint32_t length, uint32_t address, uint16_t port) {
    if (m_iProtocol != eNetPeerProtocol_UDP || !m_bRunning.load() || length > (uint32_t)NetPeer_c_iMaxFrameBytes - 2)
        return false;
    std::vector<uint8_t> datagram;
    PutU16(datagram, NetPeer_c_usOutOfBandHeader);
    datagram.insert(datagram.end(), data, data + length);
    const sockaddr_in sa = SocketAddress(address, port);
    for (int tries = 0; tries < NetPeer_c_iOobRetries; ++tries) {
        if (sendto(m_hSocket, datagram.data(), datagram.size(), MSG_DONTWAIT, reinterpret_cast<const sockaddr*>(&sa),
                   sizeof sa) >= 0)
            return true;
        // Just a full send buffer is worth another try; other errors would repeat.
        if (errno != EAGAIN && errno != EWOULDBLOCK) {
            ProcessLogPrintf("CNetPeer(%x)::SendOOB - WSAE: %u", Id(this), (unsigned)(NetPeer_c_iSocketErrorBase + errno));
            return false;
        }
    }
    return false;
}

// Returns -1 when the worker is not running and -2 for an unknown address. Zero can also mean that
// no pong has arrived yet.
int CNetPeer::GetPing(uint32_t address, uint16_t port) {
    if (!m_bRunning.load()) return -1;
    CScopedLock lock(m_StateLock);
    const SRemotePeer* r = FindRecord(address, port);
    return r ? r->iRoundTrip : -2;
}

// On entry *count is the capacity of the list, on success the number of entries. With three peers
// connected and a capacity of 2, two entries are written, *count stays 2 and the result is false.
bool CNetPeer::GetConnectionList(SNetAddress* list, int* count) {
    if (!count) return false;
    CScopedLock lock(m_StateLock);
    int n = 0;
    for (auto& r : m_aRecords) {
        if (r->bFree || !r->bConnected) continue;
        if (list && n < *count) list[n] = SNetAddress{r->uiAddress, r->usPort};
        ++n;
    }
    const bool fitted = n <= *count;
    *count = fitted ? n : *count;
    return fitted;
}

int CNetPeer::GetNumberOfConnections() {
    CScopedLock lock(m_StateLock);
    int n = 0;
    for (auto& r : m_aRecords) n += !r->bFree && r->bConnected;
    return n;
}

// Works for records that are still connecting too. The resend counters stay zero over TCP, which
// has no sequencer, and the slot count stays zero without a delay stage.
bool CNetPeer::GetRecordStats(uint32_t address, uint16_t port, SRecordStats& stats) {
    CScopedLock lock(m_StateLock);
    SRemotePeer* r = FindRecord(address, port);
    if (!r) return false;
    stats = SRecordStats{r->iRoundTrip, r->uiBytesSent, r->uiBytesReceived, 0, 0, 0, 0};
    if (r->m_pSequencer) {
        stats.uiAnsweredResends = r->m_pSequencer->GetAnsweredResends();
        stats.uiRefusedResends = r->m_pSequencer->GetRefusedResends();
        stats.uiSentResends = r->m_pSequencer->GetSentResends();
    }
    if (r->pDelay) stats.iDelaySlotsInUse = r->pDelay->GetSlotsInUse();
    return true;
}

void CNetPeer::Shutdown(uint32_t noticeMs, bool notify) {
    // Lets repeated calls and the destructor pass through when there is no worker to join and no
    // socket to close.
    if (!m_bRunning.load() && !m_Worker.joinable() && m_hSocket < 0) return;
    if (m_pAgent) m_pAgent->Shutdown();
    const uint8_t code = ePacket_DisconnectionNotification;
    // A raw frame built by hand: the first two bytes read as 0x8003, low byte first, which is the
    // length 3 plus the top bit.
    const uint8_t frame[3] = {3, 0x80, code};
    if (notify && m_iProtocol == eNetPeerProtocol_UDP) {
        // A datagram can be lost, so the notice is repeated once per timer period for noticeMs.
        // Even a notice time of 0 sends one round. The lock is released during the sleep so that
        // the worker keeps running.
        const uint32_t start = Platform::TimeMilliseconds();
        do {
            {
                CScopedLock lock(m_StateLock);
                for (auto& r : m_aRecords)
                    if (!r->bFree && r->bConnected)
                        SendDatagram(r->hSocket >= 0 ? r->hSocket : m_hSocket, frame, 3, r->uiAddress, r->usPort);
            }
            Platform::SleepMilliseconds(NetPeer_c_uiTimerMs);
        } while (Platform::TimeMilliseconds() - start < noticeMs);
    } else if (notify) {
        // TCP delivers the notice itself, so it is written once, and noticeMs is not waited out.
        CScopedLock lock(m_StateLock);
        for (auto& r : m_aRecords) {
            if (r->bFree || !r->bConnected) continue;
            QueueRaw(*r, &code, 1);
            WriteData(*r);
        }
    } else if (noticeMs) {
        Platform::SleepMilliseconds(noticeMs);
    }
    // The worker leaves within one poll wait, well inside any notice time.
    m_bStop.store(true);
    if (m_Worker.joinable()) m_Worker.join();
    {
        // The worker has ended by now, so no poll or read can still be using the sockets closed
        // here.
        CScopedLock lock(m_StateLock);
        for (auto& r : m_aRecords)
            if (!r->bFree) FreeRecord(*r);
    }
    CloseAllSockets();
    while (SNetPacket* p = Receive()) DeallocatePacket(p);
    m_bActive.store(false);
    // Destroyed after the join, because the worker calls the agent in each pass.
    m_pAgent.reset();
}

void CNetPeer::UpdateAgent() {
    if (m_pAgent) m_pAgent->Update();
}

// Takes over a path that is ready for use and marks it connected at once. Past the protocol check
// the socket belongs to this method, which stores or closes it; a TCP peer returns false and
// leaves it with the caller. A socket of -1 means the path runs over the shared socket.
bool CNetPeer::AdoptPath(uint32_t address, uint16_t port, int socket) {
    if (m_iProtocol != eNetPeerProtocol_UDP) return false;
    CScopedLock lock(m_StateLock);
    SRemotePeer* r = FindRecord(address, port);
    if (r) {
        if (socket >= 0) {
            CScopedLock socketLock(m_SocketLock);
            close(socket);
        }
        // The address already has a record, so the record keeps the socket it has and starts over
        // with empty buffers, zeroed counters and a new stream.
        PrepareRecord(*r);
    } else {
        if (socket >= 0) SetNonBlocking(socket);
        r = AddRemotePeer(address, port, socket);
        if (!r) {
            if (socket >= 0) {
                CScopedLock socketLock(m_SocketLock);
                close(socket);
            }
            return false;
        }
    }
    r->bIncoming = true;
    BeginConnected(*r);
    return true;
}

// The worker is joined first so that it cannot read from the socket after the hand-over. The
// caller then owns the socket and must close it; the -1 left behind keeps CloseAllSockets away
// from it.
int CNetPeer::DetachSocket() {
    m_bStop.store(true);
    if (m_Worker.joinable()) m_Worker.join();
    CScopedLock socketLock(m_SocketLock);
    const int socket = m_hSocket;
    m_hSocket = -1;
    return socket;
}

// Closes the peer's own socket; sockets that belong to records are closed by FreeRecord.
void CNetPeer::CloseAllSockets() {
    CScopedLock lock(m_SocketLock);
    if (m_hSocket >= 0 && close(m_hSocket) != 0)
        ProcessLogPrintf("CNetPeer(%x)::CloseAllSockets - ERROR closing socket %x. WSAE: %u", Id(this),
                         (unsigned)m_hSocket, (unsigned)(NetPeer_c_iSocketErrorBase + errno));
    m_hSocket = -1;
}

// ---- worker -----------------------------------------------------------------

void CNetPeer::EntryPoint() {
    {
        // Setting the flag under the mutex keeps the wake-up from falling between Initialize's
        // test of the flag and its wait.
        std::lock_guard<std::mutex> lock(m_StartMutex);
        m_bRunning.store(true);
    }
    m_Started.notify_all();
    const uint32_t threadId = CCriticalSection::CurrentThreadId();
    while (!m_bStop.load()) {
        // An exception ends just the current pass. The loop goes on, so one bad pass does not cut
        // off the other connections.
        try {
            WorkerPass();
        } catch (const std::exception& e) {
            HandleException(threadId, e.what());
        } catch (...) {
            HandleException(threadId, nullptr);
        }
        m_uiPasses.fetch_add(1);
    }
    m_bRunning.store(false);
}

void CNetPeer::HandleException(uint32_t threadId, const char* what) {
    (void)what;
    // Done first, so that a lock still registered to this thread does not block callers while the
    // report is written.
    const int released = CLockRegistry::GetInstance().ReleaseLocksHeldByThread(threadId);
    const unsigned code = NetPeer_c_uiExceptionCode;
    // A C++ exception carries no fault address, so the message format is filled with a fixed code
    // and zero.
    const unsigned address = 0;
    ProcessLogPrintf("CNetPeer(%x)::EntryPoint - an exception %X occurred at address 0x%08X (%d locks were released)",
                     Id(this), code, address, released);
    char text[256];
    std::snprintf(text, sizeof text,
                  "CNetPeer(%s:%x)::EntryPoint - an exception %X occurred at address 0x%08X (%d locks were released)",
                  ProtocolName(), Id(this), code, address, released);
    m_pNotifier.load()->Notify(text);
    // localtime_r fills a local struct, where localtime would share a static one with other
    // threads.
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    char date[16], clock[16];
    std::strftime(date, sizeof date, "%m/%d/%y", &local);
    std::strftime(clock, sizeof clock, "%H:%M:%S", &local);
    // Opened for appending in the working directory. If it cannot be opened, the log line and the
    // notifier still carry the report.
    if (FILE* f = std::fopen("netpeer_exception.txt", "a")) {
        std::fprintf(f, "[%s %s] Exception %X occurred at address 0x%08X (%d locks were released)\n", date, clock, code,
                     address, released);
        std::fclose(f);
    }
}

void CNetPeer::WorkerPass() {
    // Runs before m_StateLock is taken, so time spent in the agent does not hold up callers.
    UpdateAgent();
    {
        CScopedLock lock(m_StateLock);
        const uint32_t now = Platform::TimeMilliseconds();
        // The loop turns about every 5 ms when idle, and timer work runs at its own period. The
        // unsigned difference stays right when the millisecond clock wraps.
        if (now - m_uiLastTimers >= NetPeer_c_uiTimerMs) {
            m_uiLastTimers = now;
            RunTimers(now);
        }
        // Comes after the timers, so pings, requests and due delayed frames leave in the same
        // pass. A frame queued while poll waits goes out in the next one.
        for (auto& r : m_aRecords)
            if (!r->bFree) WriteData(*r);
    }
    // Called with the lock released; poll would otherwise keep callers out for its whole wait.
    WaitAndServeSockets();
}

// The caller holds m_StateLock. For each record it moves due delayed frames, asks for missing
// ones, then checks for silence and idle time, or repeats the connection request of an outgoing
// UDP attempt.
void CNetPeer::RunTimers(uint32_t now) {
    if (m_ucPingOption.load() && now - m_uiLastPing >= NetPeer_c_uiPingMs) {
        m_uiLastPing = now;
        uint8_t ping[5] = {ePacket_Ping};
        // Copied in this machine's byte order, which is fine because the far end returns the four
        // bytes untouched and just this side reads them.
        std::memcpy(ping + 1, &now, 4);
        for (auto& r : m_aRecords)
            if (!r->bFree && r->bConnected) QueueRaw(*r, ping, 5);
    }
    const bool udp = m_iProtocol == eNetPeerProtocol_UDP;
    for (auto& p : m_aRecords) {
        SRemotePeer& r = *p;
        if (r.bFree) continue;
        if (r.pDelay) {
            std::vector<CDelayStage::SDueFrame> due;
            r.pDelay->TakeDue(now, due);
            CScopedLock lock(r.WriteLock);
            for (const auto& f : due) r.aWrite.insert(r.aWrite.end(), f.aFrame.begin(), f.aFrame.end());
        }
        if (r.bConnected && udp) {
            std::vector<SResendRange> ranges;
            // Asking again sooner than one round trip would repeat a request whose answer may
            // still be on its way. The timer period is the lower limit, and it applies before the
            // first pong too.
            const uint32_t interval = r.iRoundTrip > (int)NetPeer_c_uiTimerMs ? (uint32_t)r.iRoundTrip : NetPeer_c_uiTimerMs;
            r.m_pSequencer->CollectDueRequests(now, interval, ranges);
            const uint32_t stream = r.pHistory->GetStreamId();
            for (const SResendRange& range : ranges) {
                std::vector<uint8_t> request;
                // The header value tells the receiver whether a stream id follows, so this choice
                // and the next line must agree.
                PutU16(request, stream ? NetPeer_c_usResendRequestWithStream : NetPeer_c_usResendRequestNoStream);
                if (stream) PutU32(request, stream);
                PutU16(request, (uint16_t)range.iFirst);
                // The count travels in one byte, so a range can name at most 255 frames.
                request.push_back((uint8_t)range.iCount);
                QueueSequenced(r, request);
            }
        }
        if (r.bConnected) {
            if (now - r.uiLastReceive > (udp ? NetPeer_c_uiSilenceUdpMs : NetPeer_c_uiSilenceTcpMs)) {
                DropRecord(r, ePacket_ConnectionLost);
                continue;
            }
            // A lost last message shows as a gap only when a later sequenced
            // frame arrives: pings alone would hold it back for good.
            if (now - (udp ? r.uiLastSequencedSend : r.uiLastSend) >=
                (udp ? NetPeer_c_uiKeepAliveUdpMs : NetPeer_c_uiKeepAliveTcpMs)) {
                // Queueing it renews the send time tested above, so an idle connection sends one
                // per interval.
                const uint8_t keepAlive = ePacket_KeepAlive;
                if (udp)
                    SendSequencedMessage(r, &keepAlive, 1);
                else
                    QueueRaw(r, &keepAlive, 1);
            }
        } else if (udp && !r.bIncoming && (int32_t)(now - r.uiNextAttempt) >= 0) {
            // With a limit of 3, requests go out at 0, 1 and 2 intervals and the attempt fails at
            // 3, so the last request also gets a full interval to be answered.
            if (r.iAttempts >= m_iMaxAttempts) {
                m_iLastError.store(eNetPeerError_ConnectionAttemptTimedOut);
                DropRecord(r, ePacket_ConnectionAttemptFailed);
                continue;
            }
            const uint8_t request = ePacket_ConnectionRequest;
            QueueRaw(r, &request, 1);
            ++r.iAttempts;
            // The test above uses a signed difference so that this sum may wrap: with a next
            // attempt at 0x10 and a clock of 0xFFFFFFF0 it gives -32, which is not yet due.
            r.uiNextAttempt = now + NetPeer_c_uiAttemptMs;
        }
    }
}

// Lists the sockets under the lock, polls without it, then takes it again to serve them. Records
// can change during the wait, so each result is checked against the current state before use.
void CNetPeer::WaitAndServeSockets() {
    struct SPolled {
        int iRecord; // -1 the peer's own socket
        int hSocket;
    };
    // The two vectors run in step: entry i of one describes entry i of the other.
    std::vector<pollfd> fds;
    std::vector<SPolled> polled;
    {
        CScopedLock lock(m_StateLock);
        if (m_hSocket >= 0) {
            fds.push_back(pollfd{m_hSocket, POLLIN, 0});
            polled.push_back(SPolled{-1, m_hSocket});
        }
        for (auto& r : m_aRecords) {
            // A UDP record without a socket of its own is served through the shared socket's
            // entry.
            if (r->bFree || r->hSocket < 0) continue;
            short events = POLLIN;
            {
                CScopedLock writeLock(r->WriteLock);
                // An idle TCP socket is nearly always writable, so asking for POLLOUT without need
                // would make poll return at once and spin the worker. It is wanted to learn that a
                // connect has finished, or to wake for leftover data that WriteData sends in the
                // next pass.
                if (m_iProtocol == eNetPeerProtocol_TCP && (!r->bConnected || !r->aWrite.empty())) events |= POLLOUT;
            }
            fds.push_back(pollfd{r->hSocket, events, 0});
            polled.push_back(SPolled{r->iIndex, r->hSocket});
        }
    }
    if (poll(fds.data(), fds.size(), NetPeer_c_iPollMs) <= 0) return;
    CScopedLock lock(m_StateLock);
    for (size_t i = 0; i < fds.size(); ++i) {
        const short revents = fds[i].revents;
        if (!revents) continue;
        if (polled[i].iRecord < 0) {
            // The shared socket may have been closed or replaced while the lock was free.
            if (polled[i].hSocket != m_hSocket) continue;
            if (m_iProtocol == eNetPeerProtocol_UDP)
                ReadUdp(m_hSocket);
            else
                AcceptTcp();
            continue;
        }
        SRemotePeer& r = *m_aRecords[(size_t)polled[i].iRecord];
        // The slot may have been freed, or given to another peer with another socket, since the
        // list was made.
        if (r.bFree || r.hSocket != polled[i].hSocket) continue;
        if (m_iProtocol == eNetPeerProtocol_UDP) {
            ReadUdp(r.hSocket);
            continue;
        }
        if (!r.bConnected) {
            if (!(revents & (POLLOUT | POLLERR | POLLHUP))) continue;
            int error = 0;
            socklen_t length = sizeof error;
            // A finished connect makes the socket writable whether it worked or not; SO_ERROR
            // tells which, with 0 for success.
            getsockopt(r.hSocket, SOL_SOCKET, SO_ERROR, &error, &length);
            if (error != 0) {
                SetSocketError(error);
                DropRecord(r, ePacket_ConnectionAttemptFailed);
            } else {
                BeginConnected(r);
            }
            continue;
        }
        // A hang-up may come without POLLIN; the read then sees the end.
        if (revents & (POLLIN | POLLHUP | POLLERR)) ReadTcp(r);
        // ReadTcp may have dropped the record already. The bFree test prevents a second event for
        // the same loss.
        if (!r.bFree && (revents & POLLERR)) DropRecord(r, ePacket_ConnectionLost);
    }
}

// Takes every waiting connection, until accept finds none or fails.
void CNetPeer::AcceptTcp() {
    for (;;) {
        sockaddr_in sa{};
        socklen_t length = sizeof sa;
        const int fd = accept(m_hSocket, reinterpret_cast<sockaddr*>(&sa), &length);
        if (fd < 0) return;
        const int on = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        SetNonBlocking(fd);
        SRemotePeer* r = AddRemotePeer(ntohl(sa.sin_addr.s_addr), ntohs(sa.sin_port), fd);
        if (!r) {
            // With the table full, the connection is closed at once and the loop goes on to empty
            // the backlog.
            close(fd);
            continue;
        }
        BeginConnected(*r);
    }
}

// Receives until the socket has no more, and after each receive hands over the complete frames. A
// partial frame stays in the buffer for the next bytes. The record may be dropped on the way, so
// callers must check bFree afterwards.
void CNetPeer::ReadTcp(SRemotePeer& r) {
    for (;;) {
        ssize_t n;
        {
            CScopedLock lock(r.ReadLock);
            // The free room must not reach zero: recv with length 0 returns 0, which is taken
            // below for a closed connection. That holds as long as NetPeer_c_iMaxTcpFrameBytes
            // does not exceed NetPeer_c_iBufferStep.
            n = recv(r.hSocket, r.aRead.data() + r.uiReadUsed, r.aRead.size() - r.uiReadUsed, MSG_DONTWAIT);
            if (n > 0) r.uiReadUsed += (size_t)n;
        }
        if (n == 0) {
            DropRecord(r, ePacket_DisconnectionNotification);
            return;
        }
        if (n < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return;
            ProcessLogPrintf("CNetPeer(%x)::ReadData WSAE: %u, socket %x", Id(this),
                             (unsigned)(NetPeer_c_iSocketErrorBase + errno), (unsigned)r.hSocket);
            DropRecord(r, ePacket_ConnectionLost);
            return;
        }
        r.uiLastReceive = Platform::TimeMilliseconds();
        r.uiBytesReceived += (uint64_t)n;
        // Whole frames leave the buffer at once and no accepted frame is
        // longer than the buffer, so it never has to grow.
        for (;;) {
            // The frame is copied out so that HandleFrame runs without the read lock and after the
            // buffer has been shifted.
            std::vector<uint8_t> frame;
            bool raw = false, whole = false;
            {
                CScopedLock lock(r.ReadLock);
                size_t at = 0;
                const size_t used = r.uiReadUsed;
                for (;;) {
                    // A refused frame may span several receives. With iSkip at 500 and 300 bytes
                    // in hand, the 300 are passed over, 200 remain, and the loop waits for more.
                    if (r.iSkip > 0) {
                        const size_t skip = std::min((size_t)r.iSkip, used - at);
                        at += skip;
                        r.iSkip -= (int)skip;
                        if (r.iSkip > 0) break;
                    }
                    if (used - at < 2) break;
                    const uint16_t header = GetLe16(r.aRead.data() + at);
                    const int length = header & NetPeer_c_usFrameLengthMask;
                    if (length < 2 || length > NetPeer_c_iMaxTcpFrameBytes) {
                        ProcessLogPrintf("CNetPeer(%x)::ReadData - dropped a frame of %d bytes from %s:%d", Id(this),
                                         length, AddressText(r.uiAddress).c_str(), r.usPort);
                        // The position still points at the header, so the skip count includes it.
                        // A length below 2 cannot even cover the header, so just those two bytes
                        // are passed over.
                        r.iSkip = length < 2 ? 2 : length;
                        continue;
                    }
                    if (used - at < (size_t)length) break;
                    frame.assign(r.aRead.begin() + (long)at + 2, r.aRead.begin() + (long)at + length);
                    raw = (header & NetPeer_c_usRawFrame) != 0;
                    at += (size_t)length;
                    whole = true;
                    break;
                }
                // Runs when no frame was complete as well, because skipped bytes also have to
                // leave the buffer.
                std::memmove(r.aRead.data(), r.aRead.data() + at, used - at);
                r.uiReadUsed = used - at;
            }
            if (!whole) break;
            HandleFrame(r, frame.data(), (int)frame.size(), raw);
            // The frame may have been a disconnection notice, which frees the record and empties
            // its read buffer.
            if (r.bFree) return;
        }
    }
}

// Sends what the socket accepts and keeps the rest for a later pass. The caller holds m_StateLock.
// A TCP error drops the record, so it may be free on return; a UDP error does not.
void CNetPeer::WriteData(SRemotePeer& r) {
    CScopedLock lock(r.WriteLock);
    if (r.aWrite.empty()) return;
    if (m_iProtocol == eNetPeerProtocol_TCP) {
        if (!r.bConnected || r.hSocket < 0) return;
        // Without MSG_NOSIGNAL, writing to a connection the peer has closed would raise SIGPIPE,
        // which by default ends the process.
        const ssize_t n = send(r.hSocket, r.aWrite.data(), r.aWrite.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return;
            ProcessLogPrintf("CNetPeer(%x)::WriteData WSAE: %u, socket %x", Id(this),
                             (unsigned)(NetPeer_c_iSocketErrorBase + errno), (unsigned)r.hSocket);
            DropRecord(r, ePacket_ConnectionLost);
            return;
        }
        r.uiBytesSent += (uint64_t)n;
        // The socket may take just part: 400 of 1000 bytes sent leaves 600. The rest may start
        // inside a frame, which is fine for a byte stream.
        r.aWrite.erase(r.aWrite.begin(), r.aWrite.begin() + n);
        return;
    }
    // UDP: every queued frame is one datagram.
    size_t at = 0;
    const sockaddr_in sa = SocketAddress(r.uiAddress, r.usPort);
    while (r.aWrite.size() - at >= 2) {
        const size_t length = GetLe16(r.aWrite.data() + at) & NetPeer_c_usFrameLengthMask;
        // Without a usable length the next frame's start cannot be found, so the rest of the
        // buffer is discarded.
        if (length < 2 || at + length > r.aWrite.size()) {
            at = r.aWrite.size();
            break;
        }
        if (sendto(r.hSocket >= 0 ? r.hSocket : m_hSocket, r.aWrite.data() + at, length, MSG_DONTWAIT,
                   reinterpret_cast<const sockaddr*>(&sa),
                   sizeof sa) < 0) {
            // The socket is full for now. This frame and those after it stay queued.
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) break;
            ProcessLogPrintf("CNetPeer(%x)::WriteData WSAE: %u, socket %x", Id(this),
                             (unsigned)(NetPeer_c_iSocketErrorBase + errno), (unsigned)m_hSocket);
        } else {
            r.uiBytesSent += length;
        }
        // A frame that failed with another error is passed over too, so it cannot block those
        // behind it.
        at += length;
    }
    r.aWrite.erase(r.aWrite.begin(), r.aWrite.begin() + (long)at);
}

// Replaces the shared UDP socket after a read error and binds it to the same port, so that peers
// can go on using the address they know. The caller holds m_StateLock, which keeps the record
// table still meanwhile.
bool CNetPeer::ResetEndPoint() {
    CScopedLock lock(m_SocketLock);
    if (m_hSocket >= 0 && close(m_hSocket) != 0)
        ProcessLogPrintf("CNetPeer(%x)::ResetEndPoint - failed to close socket WSAE: %u", Id(this),
                         (unsigned)(NetPeer_c_iSocketErrorBase + errno));
    m_hSocket = socket(AF_INET, SOCK_DGRAM, 0);
    const int on = 1;
    if (m_hSocket < 0 || setsockopt(m_hSocket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0) {
        ProcessLogPrintf("CNetPeer(%x)::ResetEndPoint - failed to set options for socket %x", Id(this),
                         (unsigned)m_hSocket);
        return false;
    }
    const sockaddr_in sa = SocketAddress(m_uiBindAddress, m_usLocalPort);
    if (bind(m_hSocket, reinterpret_cast<const sockaddr*>(&sa), sizeof sa) != 0) {
        ProcessLogPrintf("CNetPeer(%x)::ResetEndPoint - failed WSAE: %u, port %d", Id(this),
                         (unsigned)(NetPeer_c_iSocketErrorBase + errno), m_usLocalPort);
        return false;
    }
    SetNonBlocking(m_hSocket);
    ProcessLogPrintf("CNetPeer(%x)::ResetEndPoint - socket %x, port %d", Id(this), (unsigned)m_hSocket, m_usLocalPort);
    return true;
}

// Empties one UDP socket, either the shared one or a record's own. The caller holds m_StateLock,
// and the scratch buffer is reused from call to call.
void CNetPeer::ReadUdp(int socket) {
    if (m_aReadScratch.size() < (size_t)NetPeer_c_iMaxFrameBytes) m_aReadScratch.assign(NetPeer_c_iMaxFrameBytes, 0);
    for (;;) {
        sockaddr_in sa{};
        socklen_t length = sizeof sa;
        // MSG_TRUNC answers the datagram's true size, so an over-long one is
        // seen as such and not read as a shorter frame.
        const ssize_t n = recvfrom(socket, m_aReadScratch.data(), m_aReadScratch.size(), MSG_DONTWAIT | MSG_TRUNC,
                                   reinterpret_cast<sockaddr*>(&sa), &length);
        if (n < 0) {
            // ECONNREFUSED reports that a remote host turned away an earlier datagram. The socket
            // itself still works, and the silence timer deals with a peer that has gone.
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR || errno == ECONNREFUSED) return;
            ProcessLogPrintf("CNetPeer(%x)::ReadData WSAE: %u, socket %x", Id(this),
                             (unsigned)(NetPeer_c_iSocketErrorBase + errno), (unsigned)socket);
            if (socket != m_hSocket) return;
            if (!ResetEndPoint()) {
                // Without a working socket the connected peers cannot be served, so the
                // application gets an event for each. The records keep their slots.
                for (auto& r : m_aRecords) {
                    if (r->bFree || !r->bConnected) continue;
                    QueueEvent(ePacket_SocketRebindFailed, r->uiAddress, r->usPort, r->iIndex);
                    r->bConnected = false;
                }
            }
            // The argument still names the closed socket, so the loop has to end. The new one is
            // polled in the next pass.
            return;
        }
        if (n > (ssize_t)m_aReadScratch.size()) {
            ProcessLogPrintf("CNetPeer(%x)::ReadData - dropped a datagram of %d bytes from %s:%d", Id(this), (int)n,
                             AddressText(ntohl(sa.sin_addr.s_addr)).c_str(), ntohs(sa.sin_port));
            continue;
        }
        HandleUdpDatagram(m_aReadScratch.data(), (int)n, ntohl(sa.sin_addr.s_addr), ntohs(sa.sin_port));
    }
}

// Sorts a datagram by its header: out-of-band data needs no record, a connection request may
// create one, and other frames must come from a known peer. Needs m_StateLock held.
void CNetPeer::HandleUdpDatagram(const uint8_t* data, int length, uint32_t address, uint16_t port) {
    if (length < 2) {
        ProcessLogPrintf("CNetPeer(%x)::ReadData - dropped a datagram of %d bytes from %s:%d", Id(this), length,
                         AddressText(address).c_str(), port);
        return;
    }
    const uint16_t header = GetLe16(data);
    if (header == NetPeer_c_usOutOfBandHeader) {
        // An agent check is recognised by both its code and its exact length. Other out-of-band
        // data goes to the application, as checks do when there is no agent.
        const bool check = (length == 2 + Connectivity::c_iCheckBytes && data[2] == ePacket_AgentProbe) ||
                           (length == 2 + Connectivity::c_iCheckAnswerBytes && data[2] == ePacket_AgentProbeAnswer);
        if (m_pAgent && check)
            m_pAgent->PostMainSocketDatagram(data + 2, length - 2, address, port);
        else
            QueuePacket(data + 2, length - 2, address, port, -1);
        return;
    }
    // A datagram carries exactly one frame, so a length that differs from its true size marks it
    // as damaged or foreign.
    if ((header & NetPeer_c_usFrameLengthMask) != length) {
        ProcessLogPrintf("CNetPeer(%x)::ReadData - dropped a frame of %d bytes whose header says %d from %s:%d", Id(this),
                         length, header & NetPeer_c_usFrameLengthMask, AddressText(address).c_str(), port);
        return;
    }
    const bool raw = (header & NetPeer_c_usRawFrame) != 0;
    SRemotePeer* r = FindRecord(address, port);
    // Two header bytes and the code make 3. A repeated request is answered again, since the first
    // answer may have been lost, but a connected record is not restarted.
    if (raw && length == 3 && data[2] == ePacket_ConnectionRequest) {
        if (!r) {
            r = AddRemotePeer(address, port, -1);
            if (!r) return;
        }
        // The port goes high byte first, unlike the frame headers. HandleControl does not read it.
        uint8_t accept[3] = {ePacket_ConnectionAccepted, (uint8_t)(m_usLocalPort >> 8), (uint8_t)m_usLocalPort};
        QueueRaw(*r, accept, 3);
        if (!r->bConnected) BeginConnected(*r);
        r->uiLastReceive = Platform::TimeMilliseconds();
        return;
    }
    if (!r || r->uiAllowedAddress != address || r->usAllowedPort != port) {
        ProcessLogPrintf("<CNetPeer(%x)::ReadData> packet is not from an allowed host %s:%d", Id(this),
                         AddressText(address).c_str(), port);
        return;
    }
    // Anything from the peer asked for means it took the connection.
    if (!r->bConnected) BeginConnected(*r);
    r->uiLastReceive = Platform::TimeMilliseconds();
    r->uiBytesReceived += (uint64_t)length;
    HandleFrame(*r, data + 2, length - 2, raw);
}

// Raw frames are first offered to HandleControl, and what it declines goes to the application.
// Over UDP the other frames pass through the sequencer, while a TCP frame is already in order and
// is queued as it is.
void CNetPeer::HandleFrame(SRemotePeer& r, const uint8_t* frame, int length, bool raw) {
    if (raw) {
        if (!HandleControl(r, frame, length)) QueuePacket(frame, length, r.uiAddress, r.usPort, r.iIndex);
        return;
    }
    if (m_iProtocol == eNetPeerProtocol_UDP)
        ProcessSequenced(r, frame, length);
    else
        QueuePacket(frame, length, r.uiAddress, r.usPort, r.iIndex);
}

// Returns true when the frame was used up here. Code and length must both match, so an application
// message that merely starts with the same byte as a ping but has another length is still
// delivered. An empty raw frame is swallowed.
bool CNetPeer::HandleControl(SRemotePeer& r, const uint8_t* payload, int length) {
    if (length < 1) return true;
    const uint8_t code = payload[0];
    // Nothing is left to do: HandleUdpDatagram marked the record connected before it passed the
    // frame on.
    if (length == 3 && code == ePacket_ConnectionAccepted) return true;
    if (length == 1 && code == ePacket_DisconnectionNotification) {
        DropRecord(r, ePacket_DisconnectionNotification);
        return true;
    }
    // Their arrival is what counts, and the caller has already renewed uiLastReceive.
    if (length == 1 && (code == ePacket_KeepAlive || code == ePacket_ConnectionRequest)) return true;
    if (length == 5 && code == ePacket_Ping) {
        uint8_t answer[5];
        // The time bytes go back unchanged, since they mean something just to the side that sent
        // them.
        std::memcpy(answer, payload, 5);
        answer[0] = ePacket_Pong;
        QueueRaw(r, answer, 5);
        return true;
    }
    if (length == 5 && code == ePacket_Pong) {
        uint32_t sent;
        std::memcpy(&sent, payload + 1, 4);
        // The unsigned difference survives a wrap of the clock: sent at 0xFFFFFFF0 and answered at
        // 0x14 gives 36 ms.
        r.iRoundTrip = (int)(Platform::TimeMilliseconds() - sent);
        return true;
    }
    return false;
}

// One frame can release no message, one or several, because a frame that fills a gap may free
// later ones that were waiting. The history is passed along so that the peer's resend requests can
// be answered from it.
void CNetPeer::ProcessSequenced(SRemotePeer& r, const uint8_t* payload, int length) {
    CReceiveSequencer::SOutput out;
    const CReceiveSequencer::eResult result =
        r.m_pSequencer->ProcessIncomingPacket(payload, length, Platform::TimeMilliseconds(), *r.pHistory, out);
    // Just this frame is dropped; the connection stays open.
    if (result == CReceiveSequencer::eResult::Malformed) {
        ProcessLogPrintf("CNetPeer(%x)::EntryPoint - received data from unknown peer "
                         "(pRemotePeer->m_pSequencer->ProcessIncomingPacket FAIL) %s:%d",
                         Id(this), AddressText(r.uiAddress).c_str(), r.usPort);
        return;
    }
    for (const auto& message : out.aDelivered)
        QueuePacket(message.data(), (int)message.size(), r.uiAddress, r.usPort, r.iIndex);
    // These take the same route as new messages, so the simulated delay and loss apply to them as
    // well.
    for (const auto& frame : out.aFramesToSend) QueueSequenced(r, frame);
}
