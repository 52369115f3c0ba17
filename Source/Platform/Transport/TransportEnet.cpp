// The transport over ENet. ENet is not thread-safe, so every call into it is
// made with the instance's lock held; the service thread takes the lock only
// to run ENet and lets it go while it waits on the socket.
//
// On top of ENet's three events this layer keeps a little protocol of its own:
// - an acceptor that keeps a connection sends a welcome as its first reliable
//   packet; the connector reports ID_CONNECTION_REQUEST_ACCEPTED only then, so
//   a refused attempt (over the incoming limit) ends as a failed attempt;
// - a closing side passes a notice in ENet's disconnect data, which tells a
//   closed connection (21) apart from a lost one (22);
// - pings and their answers travel on a channel of their own;
// - every datagram is looked at before ENet takes it (its intercept hook): it
//   tells when a remote was last heard of, so a silent one is lost after the
//   time-out and not after ENet's growing resend intervals, and it sees the
//   packets over the size limit, which ENet drops without a word;
// - ENet's waits before a reliable packet is sent again are shortened (see
//   BoundResendWaits), and its throttle is kept open.
#include "Platform/Transport/Transport.h"

#include "Platform/NetAdapters/NetAdapters.h"
#include "Platform/Transport/TransportDatagram.h"
#include "Platform/Transport/TransportLog.h"

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <enet/enet.h>
#include <enet/time.h>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <random>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace Platform {

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr uint8_t c_uControlChannel = 2;
constexpr size_t c_uChannelCount = 3;

// ENet disconnect data of a deliberate close; a time-out carries 0.
constexpr uint32_t c_uCloseNotice = 0x434C4F53u;
constexpr uint8_t c_aWelcome[4] = {0xA5, 'W', 'L', 'C'};
constexpr uint8_t c_uPingRequest = 1;
constexpr uint8_t c_uPingAnswer = 2;
constexpr size_t c_uPingBytes = 1 + 8;

// Between two rounds the service thread waits for traffic at most this long,
// so ENet's resends, pings and time-outs run on time.
constexpr int c_iServiceTickMs = 10;
// Events taken in one round before the lock is let go for the senders.
constexpr int c_iEventsPerRound = 256;
// Our shortening of ENet's resend waits stops here (ENet's own shorter ones,
// on a fast link, stay).
constexpr uint32_t c_uShortestResendWaitMs = 50;
// ENet's own give-up during a connection attempt lies past ours.
constexpr uint32_t c_uConnectSlackMs = 1000;
constexpr uint32_t c_uLongestAttemptMs = 24 * 3600 * 1000;

void InitializeEnetOnce() {
    static std::once_flag once;
    std::call_once(once, [] { enet_initialize(); });
}

SystemAddress FromEnet(const ENetAddress& a) { return SystemAddress{ntohl(a.host), a.port}; }

uint64_t NowMicroseconds() {
    return (uint64_t)std::chrono::duration_cast<std::chrono::microseconds>(SteadyClock::now().time_since_epoch())
        .count();
}

struct HeldPacket : Packet {
    std::vector<uint8_t> bytes;
};

// Why a bind failed: ENet does not say, so the same bind is tried again.
StartupResult BindFailure(const ENetAddress& address) {
    int fd = socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0) return StartupResult::SocketFailed;
    sockaddr_in sin{};
    sin.sin_family = AF_INET;
    sin.sin_addr.s_addr = address.host;
    sin.sin_port = htons(address.port);
    const bool inUse = bind(fd, (const sockaddr*)&sin, sizeof sin) != 0 && errno == EADDRINUSE;
    close(fd);
    return inUse ? StartupResult::PortInUse : StartupResult::SocketFailed;
}

class CEnetTransportPeer final : public ITransportPeer {
public:
    explicit CEnetTransportPeer(const TransportLimits& limits) : m_Limits(limits) {
        InitializeEnetOnce();
        std::random_device random;
        for (int i = 0; i < 16; i += 4) {
            const uint32_t word = random();
            std::memcpy(m_Guid.aBytes + i, &word, 4);
        }
        m_iWakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    }

    ~CEnetTransportPeer() override {
        Shutdown(0);
        if (m_iWakeFd >= 0) close(m_iWakeFd);
    }

    StartupResult Startup(uint16_t maxConnections, uint16_t port, const char* bindAddress) override {
        std::lock_guard lock(m_Mutex);
        if (m_pHost) return StartupResult::AlreadyStarted;
        if (maxConnections == 0 || m_iWakeFd < 0 || m_Limits.uMaxPacketBytes < Transport_c_uSmallestPacketLimit)
            return StartupResult::InvalidParameters;
        ENetAddress address{};
        address.host = ENET_HOST_ANY;
        address.port = port;
        if (bindAddress && *bindAddress) {
            in_addr parsed{};
            if (inet_pton(AF_INET, bindAddress, &parsed) != 1) return StartupResult::InvalidParameters;
            address.host = parsed.s_addr;
        }
        m_pHost = enet_host_create(&address, maxConnections, c_uChannelCount, 0, 0);
        if (!m_pHost) return BindFailure(address);
        m_pHost->maximumPacketSize = m_Limits.uMaxPacketBytes;
        // ENet holds only what came out of order (the rest is taken at once),
        // but at its limit it refuses the packet those wait for as well; so its
        // share stays above a sender's window and the packets cut across it.
        m_pHost->maximumWaitingData =
            std::max<size_t>(m_Limits.uMaxWaitingBytes, ENET_PROTOCOL_MAXIMUM_WINDOW_SIZE + 2 * m_Limits.uMaxPacketBytes);
        m_pHost->intercept = Intercept;
        m_Slots.assign(maxConnections, Slot{});
        m_bStopThread = false;
        m_bStopping = false;
        m_Thread = std::thread([this] { ServiceThread(); });
        return StartupResult::Started;
    }

    void SetMaximumIncomingConnections(uint16_t count) override {
        std::lock_guard lock(m_Mutex);
        m_uMaxIncoming = count;
    }

    void SetTimeoutTime(uint32_t timeoutMs, const SystemAddress& target) override {
        std::lock_guard lock(m_Mutex);
        if (timeoutMs == 0) return;
        if (target == UNASSIGNED_SYSTEM_ADDRESS) m_uTimeoutMs = timeoutMs;
        if (!m_pHost) return;
        for (size_t i = 0; i < m_Slots.size(); ++i)
            if (m_Slots[i].stage == Stage::Accepted &&
                (target == UNASSIGNED_SYSTEM_ADDRESS || m_Slots[i].address == target)) {
                m_Slots[i].uTimeoutMs = timeoutMs;
                ApplyTimeout(&m_pHost->peers[i], timeoutMs);
            }
    }

    ConnectResult Connect(const char* host, uint16_t port, uint32_t attempts, uint32_t intervalMs) override {
        if (!host || !*host || port == 0 || attempts == 0 || intervalMs == 0) return ConnectResult::InvalidParameters;
        ENetAddress address{};
        if (enet_address_set_host(&address, host) != 0) return ConnectResult::CannotResolve;
        address.port = port;
        const SystemAddress target = FromEnet(address);

        std::lock_guard lock(m_Mutex);
        if (!m_pHost || m_bStopping) return ConnectResult::NotStarted;
        if (const Slot* slot = FindSlot(target)) {
            if (slot->stage == Stage::Connecting) return ConnectResult::AlreadyConnecting;
            if (slot->stage == Stage::Accepted) return ConnectResult::AlreadyConnected;
        }
        ENetPeer* peer = enet_host_connect(m_pHost, &address, c_uChannelCount, 0);
        if (!peer) return ConnectResult::NoFreeConnection;
        const uint32_t totalMs = (uint32_t)std::min<uint64_t>((uint64_t)attempts * intervalMs, c_uLongestAttemptMs);
        enet_peer_timeout(peer, 0, totalMs + c_uConnectSlackMs, totalMs + c_uConnectSlackMs);
        // ENet resends the request after a round trip's worth of waiting,
        // doubling each time; starting from the interval puts the first
        // resends where the caller asked for them.
        peer->roundTripTime = intervalMs;
        peer->roundTripTimeVariance = 0;
        Slot& slot = SlotOf(peer);
        slot = Slot{};
        slot.stage = Stage::Connecting;
        slot.bOutgoing = true;
        slot.address = target;
        slot.connectDeadline = SteadyClock::now() + std::chrono::milliseconds(totalMs);
        Wake();
        return ConnectResult::Started;
    }

    bool Send(const void* data, uint32_t length, PacketPriority, PacketReliability reliability,
              const SystemAddress& target) override {
        if (!data || length == 0) return false;
        if (length > m_Limits.uMaxPacketBytes) {
            TransportLog("[Transport] dropped an outgoing packet of %u bytes to %s (limit %u)", length,
                         target.ToString().c_str(), m_Limits.uMaxPacketBytes);
            return false;
        }
        if (IsTransportNotificationId(*(const uint8_t*)data)) return false;
        const bool reliable = reliability != UNRELIABLE;
        const uint8_t channel = reliable ? Transport_c_uReliableChannel : Transport_c_uUnreliableChannel;

        std::lock_guard lock(m_Mutex);
        if (!m_pHost || m_bStopping) return false;
        ENetPacket* packet =
            enet_packet_create(data, length, reliable ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNSEQUENCED);
        if (!packet) return false;
        bool sent = false;
        if (target == UNASSIGNED_SYSTEM_ADDRESS) {
            sent = true;
            for (size_t i = 0; i < m_Slots.size(); ++i)
                if (m_Slots[i].stage == Stage::Accepted && enet_peer_send(&m_pHost->peers[i], channel, packet) == 0)
                    m_Slots[i].Statistics.uBytesSent += length;
        } else if (Slot* slot = FindSlot(target); slot && slot->stage == Stage::Accepted) {
            sent = enet_peer_send(PeerOf(*slot), channel, packet) == 0;
            if (sent) slot->Statistics.uBytesSent += length;
        }
        if (packet->referenceCount == 0) enet_packet_destroy(packet);
        if (sent) Wake();
        return sent;
    }

    Packet* Receive() override {
        std::lock_guard lock(m_Mutex);
        if (m_Queue.empty()) return nullptr;
        HeldPacket* packet = m_Queue.front();
        m_Queue.pop_front();
        const bool wasPaused = IsPaused();
        m_uQueuedBytes -= packet->length;
        if (wasPaused && !IsPaused()) Wake();
        return packet;
    }

    void DeallocatePacket(Packet* packet) override { delete static_cast<HeldPacket*>(packet); }

    void CloseConnection(const SystemAddress& target, bool sendNotification) override {
        std::lock_guard lock(m_Mutex);
        if (!m_pHost) return;
        Slot* slot = FindSlot(target);
        if (!slot) return;
        ENetPeer* peer = PeerOf(*slot);
        if (slot->stage == Stage::Accepted && sendNotification) {
            enet_peer_disconnect_later(peer, c_uCloseNotice);
            slot->stage = Stage::Closing;
        } else {
            enet_peer_reset(peer);
            *slot = Slot{};
        }
        Wake();
    }

    void Ping(const SystemAddress& target) override {
        std::lock_guard lock(m_Mutex);
        if (!m_pHost) return;
        Slot* slot = FindSlot(target);
        if (!slot || slot->stage != Stage::Accepted) return;
        uint8_t request[c_uPingBytes];
        request[0] = c_uPingRequest;
        const uint64_t now = NowMicroseconds();
        std::memcpy(request + 1, &now, 8);
        SendControl(PeerOf(*slot), request);
        Wake();
    }

    int GetLastPing(const SystemAddress& target) const override {
        std::lock_guard lock(m_Mutex);
        const Slot* slot = FindSlot(target);
        return slot && slot->stage == Stage::Accepted ? slot->iLastPingMs : -1;
    }

    void Shutdown(uint32_t blockMs) override {
        {
            std::unique_lock lock(m_Mutex);
            if (!m_pHost || m_bStopping) return;
            m_bStopping = true;
            for (size_t i = 0; i < m_Slots.size(); ++i) {
                ENetPeer* peer = &m_pHost->peers[i];
                if (m_Slots[i].stage == Stage::Accepted) enet_peer_disconnect_later(peer, c_uCloseNotice);
                else if (m_Slots[i].stage == Stage::Connecting) enet_peer_reset(peer);
                m_Slots[i] = Slot{};
                m_Slots[i].stage = Stage::Closing;
            }
            Wake();
            m_Serviced.wait_for(lock, std::chrono::milliseconds(blockMs), [this] { return AllPeersGone(); });
            // Whoever is left gets one last notice without waiting for it.
            for (size_t i = 0; i < m_Slots.size(); ++i)
                if (m_pHost->peers[i].state != ENET_PEER_STATE_DISCONNECTED)
                    enet_peer_disconnect_now(&m_pHost->peers[i], c_uCloseNotice);
            m_bStopThread = true;
            Wake();
        }
        m_Thread.join();
        std::lock_guard lock(m_Mutex);
        enet_host_destroy(m_pHost);
        m_pHost = nullptr;
        for (HeldPacket* packet : m_Queue) delete packet;
        m_Queue.clear();
        m_uQueuedBytes = 0;
        m_Slots.clear();
        m_bStopping = false;
    }

    bool IsActive() const override {
        std::lock_guard lock(m_Mutex);
        return m_pHost && !m_bStopping;
    }

    SystemAddress GetLocalAddress() const override {
        sockaddr_in sin{};
        {
            std::lock_guard lock(m_Mutex);
            if (!m_pHost) return UNASSIGNED_SYSTEM_ADDRESS;
            socklen_t size = sizeof sin;
            if (getsockname(m_pHost->socket, (sockaddr*)&sin, &size) != 0) return UNASSIGNED_SYSTEM_ADDRESS;
        }
        SystemAddress local{ntohl(sin.sin_addr.s_addr), ntohs(sin.sin_port)};
        if (local.uAddress == INADDR_ANY) local.uAddress = FirstMachineAddress();
        return local;
    }

    const TransportGuid& GetGuid() const override { return m_Guid; }

    TransportStatistics GetStatistics(const SystemAddress& target) const override {
        std::lock_guard lock(m_Mutex);
        const Slot* slot = FindSlot(target);
        return slot && slot->stage == Stage::Accepted ? slot->Statistics : TransportStatistics{};
    }

private:
    enum class Stage : uint8_t {
        Free,       // no connection of ours (an incoming one not yet accepted)
        Connecting, // our attempt, until the welcome
        Accepted,   // notified; data flows
        Closing,    // closed by us; ENet finishes it silently
    };

    // Our side of one ENet peer, at the same index.
    struct Slot {
        Stage stage = Stage::Free;
        bool bOutgoing = false;
        SystemAddress address;
        SteadyClock::time_point connectDeadline;
        SteadyClock::time_point lastHeard;
        uint32_t uTimeoutMs = 0;
        int iLastPingMs = -1;
        bool bOversized = false; // sent a reliable packet over the limit
        TransportStatistics Statistics;
    };

    static uint32_t FirstMachineAddress() {
        std::vector<NetworkAdapter> adapters;
        if (GetNetworkAdapters(adapters))
            for (const NetworkAdapter& adapter : adapters)
                for (uint32_t address : adapter.Ipv4Addresses)
                    if (address != 0) return ntohl(address);
        return INADDR_LOOPBACK;
    }

    Slot& SlotOf(ENetPeer* peer) { return m_Slots[peer - m_pHost->peers]; }
    ENetPeer* PeerOf(const Slot& slot) { return &m_pHost->peers[&slot - m_Slots.data()]; }

    // The live (connecting or accepted) connection to the address.
    const Slot* FindSlot(const SystemAddress& address) const {
        for (const Slot& slot : m_Slots)
            if ((slot.stage == Stage::Connecting || slot.stage == Stage::Accepted) && slot.address == address)
                return &slot;
        return nullptr;
    }
    Slot* FindSlot(const SystemAddress& address) {
        return const_cast<Slot*>(static_cast<const CEnetTransportPeer*>(this)->FindSlot(address));
    }

    bool AllPeersGone() const {
        for (size_t i = 0; i < m_pHost->peerCount; ++i)
            if (m_pHost->peers[i].state != ENET_PEER_STATE_DISCONNECTED) return false;
        return true;
    }

    void Wake() {
        if (m_bWakePending.exchange(true)) return;
        const uint64_t one = 1;
        [[maybe_unused]] ssize_t written = write(m_iWakeFd, &one, sizeof one);
    }

    void SendControl(ENetPeer* peer, const uint8_t (&message)[c_uPingBytes]) {
        if (ENetPacket* packet = enet_packet_create(message, c_uPingBytes, ENET_PACKET_FLAG_UNSEQUENCED)) {
            enet_peer_send(peer, c_uControlChannel, packet);
            if (packet->referenceCount == 0) enet_packet_destroy(packet);
        }
    }

    void Notify(uint8_t id, const SystemAddress& address) { Queue(&id, 1, address, 0); }

    void Queue(const uint8_t* data, size_t length, const SystemAddress& address, uint8_t channel) {
        HeldPacket* packet = new HeldPacket;
        packet->bytes.assign(data, data + length);
        packet->systemAddress = address;
        packet->length = (uint32_t)length;
        packet->data = packet->bytes.data();
        packet->channel = channel;
        m_Queue.push_back(packet);
        m_uQueuedBytes += length;
    }

    static void ApplyTimeout(ENetPeer* peer, uint32_t timeoutMs) {
        enet_peer_timeout(peer, 0, timeoutMs, timeoutMs);
        // A live remote is heard of several times within the time-out.
        enet_peer_ping_interval(peer, std::clamp<uint32_t>(timeoutMs / 4, 1, ENET_PEER_PING_INTERVAL));
    }

    void Accept(ENetPeer* peer, Slot& slot) {
        slot.stage = Stage::Accepted;
        slot.lastHeard = SteadyClock::now();
        slot.uTimeoutMs = m_uTimeoutMs;
        ApplyTimeout(peer, m_uTimeoutMs);
        // ENet's throttle falls whenever a round trip is longer than the last
        // ones by two deviations, as they often are on a jittery link, and
        // then drops unreliable packets before they leave. Our traffic is a
        // game's: too little to congest anything; it stays fully open.
        enet_peer_throttle_configure(peer, ENET_PEER_PACKET_THROTTLE_INTERVAL, ENET_PEER_PACKET_THROTTLE_SCALE, 0);
    }

    // ENet sends a reliable packet again a round trip and four deviations
    // after it went, and waits twice as long after every loss: at 10 % loss
    // and 400 ms round trips a packet lost twice held the ordered stream for
    // seconds, and one lost a few times more ended the connection (its wait
    // passed the time-out). Here the first wait ends when the
    // acknowledgement is two deviations late, and every further one after
    // half a round trip, however often the packet was lost: a packet that is
    // late already costs a copy or two rather than the stream's time. A link
    // that really died still times out: ENet gives up once nothing was
    // acknowledged for the time-out, and we once nothing was heard.
    static void BoundResendWaits(ENetPeer* peer) {
        ENetList& sent = peer->sentReliableCommands;
        if (enet_list_empty(&sent)) return;
        const uint32_t first =
            std::max(c_uShortestResendWaitMs, peer->roundTripTime + 2 * peer->roundTripTimeVariance);
        const uint32_t again = std::max(c_uShortestResendWaitMs, peer->roundTripTime / 2);
        uint32_t nextDue = peer->nextTimeout;
        for (ENetListIterator it = enet_list_begin(&sent); it != enet_list_end(&sent); it = enet_list_next(it)) {
            ENetOutgoingCommand& command = *reinterpret_cast<ENetOutgoingCommand*>(it);
            command.roundTripTimeout = std::min(command.roundTripTimeout, command.sendAttempts > 1 ? again : first);
            const uint32_t due = command.sentTime + command.roundTripTimeout;
            if (ENET_TIME_LESS(due, nextDue)) nextDue = due;
        }
        // ENet looks at its sent packets only from this time on.
        peer->nextTimeout = nextDue;
    }

    int IncomingCount() const {
        int count = 0;
        for (const Slot& slot : m_Slots)
            if (slot.stage == Stage::Accepted && !slot.bOutgoing) ++count;
        return count;
    }

    void OnConnect(ENetPeer* peer) {
        Slot& slot = SlotOf(peer);
        if (slot.stage == Stage::Connecting) return; // ours: accepted once the welcome comes
        if (m_bStopping || IncomingCount() >= m_uMaxIncoming) {
            enet_peer_disconnect_now(peer, 0);
            slot = Slot{};
            return;
        }
        if (ENetPacket* welcome = enet_packet_create(c_aWelcome, sizeof c_aWelcome, ENET_PACKET_FLAG_RELIABLE)) {
            if (enet_peer_send(peer, Transport_c_uReliableChannel, welcome) != 0) enet_packet_destroy(welcome);
        }
        slot = Slot{};
        slot.address = FromEnet(peer->address);
        Accept(peer, slot);
        Notify(ID_NEW_INCOMING_CONNECTION, slot.address);
    }

    void OnDisconnect(ENetPeer* peer, uint32_t data) {
        Slot& slot = SlotOf(peer);
        if (!m_bStopping) {
            if (slot.stage == Stage::Connecting) Notify(ID_CONNECTION_ATTEMPT_FAILED, slot.address);
            else if (slot.stage == Stage::Accepted)
                Notify(data == c_uCloseNotice ? ID_DISCONNECTION_NOTIFICATION : ID_CONNECTION_LOST, slot.address);
        }
        slot = Slot{};
    }

    void OnReceive(ENetPeer* peer, uint8_t channel, const ENetPacket& packet) {
        Slot& slot = SlotOf(peer);
        if (m_bStopping) return;
        if (slot.stage == Stage::Connecting) {
            if (channel != Transport_c_uReliableChannel) return;
            if (packet.dataLength == sizeof c_aWelcome && std::memcmp(packet.data, c_aWelcome, sizeof c_aWelcome) == 0) {
                Accept(peer, slot);
                Notify(ID_CONNECTION_REQUEST_ACCEPTED, slot.address);
            } else {
                // Not one of ours: give the attempt up.
                enet_peer_reset(peer);
                Notify(ID_CONNECTION_ATTEMPT_FAILED, slot.address);
                slot = Slot{};
            }
            return;
        }
        if (slot.stage != Stage::Accepted) return;
        if (channel == c_uControlChannel) {
            OnControl(peer, slot, packet);
            return;
        }
        if (packet.dataLength == 0) return;
        if (IsTransportNotificationId(packet.data[0])) {
            TransportLog("[Transport] dropped a packet from %s led by the notification id %u",
                         slot.address.ToString().c_str(), (unsigned)packet.data[0]);
            return;
        }
        slot.Statistics.uBytesReceived += packet.dataLength;
        Queue(packet.data, packet.dataLength, slot.address, channel);
    }

    void OnControl(ENetPeer* peer, Slot& slot, const ENetPacket& packet) {
        if (packet.dataLength != c_uPingBytes) return;
        if (packet.data[0] == c_uPingRequest) {
            uint8_t answer[c_uPingBytes];
            std::memcpy(answer, packet.data, c_uPingBytes);
            answer[0] = c_uPingAnswer;
            SendControl(peer, answer);
        } else if (packet.data[0] == c_uPingAnswer) {
            uint64_t sent = 0;
            std::memcpy(&sent, packet.data + 1, 8);
            const uint64_t now = NowMicroseconds();
            if (sent > now) return;
            // Rounded up: an answered ping took some time, even on loopback.
            slot.iLastPingMs = (int)std::clamp<uint64_t>((now - sent + 999) / 1000, 1, 0x7FFFFFFF);
        }
    }

    static int Intercept(ENetHost* host, ENetEvent*) {
        if (t_pServicing) t_pServicing->Inspect(host->receivedData, host->receivedDataLength, host->receivedAddress);
        return 0; // ENet goes on with the datagram
    }

    void Inspect(const uint8_t* data, size_t length, const ENetAddress& from) {
        const DatagramSummary summary = SummariseDatagram(data, length, m_Limits.uMaxPacketBytes);
        if (!summary.bHasHeader || summary.uPeerId >= m_Slots.size()) return; // a connection request, or nobody
        Slot& slot = m_Slots[summary.uPeerId];
        const ENetPeer& peer = m_pHost->peers[summary.uPeerId];
        if (slot.stage != Stage::Accepted || peer.address.host != from.host || peer.address.port != from.port) return;
        slot.lastHeard = SteadyClock::now();
        if (summary.uOversizedLength == 0 || !summary.bOversizedStart || slot.bOversized) return;
        // A reliable one can neither arrive nor be skipped: the stream behind
        // it would wait for ever, so the connection ends.
        TransportLog("[Transport] dropped an incoming packet of %zu bytes from %s (limit %u)%s",
                     summary.uOversizedLength, slot.address.ToString().c_str(), m_Limits.uMaxPacketBytes,
                     summary.bOversizedReliable ? "; the connection ends" : "");
        if (summary.bOversizedReliable) slot.bOversized = true;
    }

    void EndFailedConnections() {
        const SteadyClock::time_point now = SteadyClock::now();
        for (Slot& slot : m_Slots) {
            if (slot.stage == Stage::Connecting && now >= slot.connectDeadline) {
                enet_peer_reset(PeerOf(slot));
                Notify(ID_CONNECTION_ATTEMPT_FAILED, slot.address);
                slot = Slot{};
            } else if (slot.stage == Stage::Accepted &&
                       (slot.bOversized || now - slot.lastHeard >= std::chrono::milliseconds(slot.uTimeoutMs))) {
                enet_peer_disconnect_now(PeerOf(slot), slot.bOversized ? c_uCloseNotice : 0);
                Notify(ID_CONNECTION_LOST, slot.address);
                slot = Slot{};
            }
        }
    }

    // While received packets fill the waiting room, nothing is read off the
    // socket: what arrives waits in the kernel's buffer or is lost there and
    // resent later. (Letting ENet hold it instead stalls a reliable stream: ENet
    // refuses packets past its own limit, the one a stream waits for too.)
    bool IsPaused() const { return !m_bStopping && m_uQueuedBytes >= m_Limits.uMaxWaitingBytes; }

    // One round of ENet with the lock held.
    void ServiceRound() {
        if (IsPaused()) {
            enet_host_flush(m_pHost); // what our callers send still leaves
            m_bPaused = true;
            return;
        }
        if (m_bPaused) {
            // The silence while paused was ours.
            m_bPaused = false;
            const SteadyClock::time_point now = SteadyClock::now();
            for (Slot& slot : m_Slots) slot.lastHeard = now;
        }
        for (int i = 0; i < c_iEventsPerRound && !IsPaused(); ++i) {
            ENetEvent event{};
            if (enet_host_service(m_pHost, &event, 0) <= 0) break;
            switch (event.type) {
            case ENET_EVENT_TYPE_CONNECT: OnConnect(event.peer); break;
            case ENET_EVENT_TYPE_DISCONNECT: OnDisconnect(event.peer, event.data); break;
            case ENET_EVENT_TYPE_RECEIVE:
                OnReceive(event.peer, event.channelID, *event.packet);
                enet_packet_destroy(event.packet);
                break;
            case ENET_EVENT_TYPE_NONE: break;
            }
        }
        if (m_bStopping) return;
        EndFailedConnections();
        for (size_t i = 0; i < m_Slots.size(); ++i)
            if (m_Slots[i].stage == Stage::Accepted) BoundResendWaits(&m_pHost->peers[i]);
    }

    void ServiceThread() {
        t_pServicing = this;
        std::unique_lock lock(m_Mutex);
        while (!m_bStopThread) {
            ServiceRound();
            m_Serviced.notify_all();
            // Paused, only Receive (through the wake-up) lets the thread go on.
            pollfd fds[2] = {{m_bPaused ? -1 : m_pHost->socket, POLLIN, 0}, {m_iWakeFd, POLLIN, 0}};
            lock.unlock();
            if (poll(fds, 2, c_iServiceTickMs) > 0 && (fds[1].revents & POLLIN)) {
                uint64_t count = 0;
                [[maybe_unused]] ssize_t got = read(m_iWakeFd, &count, sizeof count);
                // Cleared after the read: a wake-up in between finds its work
                // done by the round that follows.
                m_bWakePending.store(false);
            }
            lock.lock();
        }
    }

    // The instance whose service thread this is (ENet's hook has no context).
    static thread_local CEnetTransportPeer* t_pServicing;

    const TransportLimits m_Limits;
    TransportGuid m_Guid;
    int m_iWakeFd = -1;
    std::atomic<bool> m_bWakePending{false};

    mutable std::mutex m_Mutex; // guards everything below and every ENet call
    std::condition_variable m_Serviced;
    ENetHost* m_pHost = nullptr;
    std::vector<Slot> m_Slots;
    std::deque<HeldPacket*> m_Queue;
    size_t m_uQueuedBytes = 0;
    uint16_t m_uMaxIncoming = 0;
    uint32_t m_uTimeoutMs = Transport_c_uDefaultTimeoutMs;
    bool m_bStopping = false;
    bool m_bStopThread = false;
    bool m_bPaused = false;
    std::thread m_Thread;
};

thread_local CEnetTransportPeer* CEnetTransportPeer::t_pServicing = nullptr;

} // namespace

std::unique_ptr<ITransportPeer> CreateTransportPeer(const TransportLimits& limits) {
    return std::make_unique<CEnetTransportPeer>(limits);
}

} // namespace Platform
