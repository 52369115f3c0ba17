#pragma once
// The peer-to-peer transport the game peer and the online services talk
// through: peer instances with one UDP socket each, system addresses, a GUID
// per instance, and packets led by a message id byte. Reliable sends arrive
// once and in order; unreliable ones may be lost or reordered. Connection
// changes arrive as one-byte packets among the data, led by the ids below.
//
// Each started instance runs a service thread of its own, so acknowledgements,
// resends and time-outs go on while the caller's thread is busy; received
// packets wait for Receive. Every operation is safe from any thread.
#include <cstdint>
#include <memory>
#include <string>

namespace Platform {

// IPv4 address and UDP port of a system. The address is in host byte order
// (127.0.0.1 is 0x7F000001).
struct SystemAddress {
    uint32_t uAddress = 0xFFFFFFFFu;
    uint16_t uPort = 0xFFFF;

    bool operator==(const SystemAddress&) const = default;
    auto operator<=>(const SystemAddress&) const = default;

    // "a.b.c.d:port", or the dotted address alone.
    std::string ToString(bool withPort = true) const;
};

// No particular system; as a send target, every connected system.
inline constexpr SystemAddress UNASSIGNED_SYSTEM_ADDRESS{};

// The 16 random bytes that name one instance for as long as it lives.
struct TransportGuid {
    uint8_t aBytes[16] = {};

    bool operator==(const TransportGuid&) const = default;
    // 32 lower-case hexadecimal digits.
    std::string ToString() const;
};

// The notifications: one-byte packets from the system concerned. A data
// packet led by one of these ids is never sent nor delivered, so a remote
// cannot pass one off as a notification.
enum : uint8_t {
    ID_CONNECTION_REQUEST_ACCEPTED = 16, // our Connect succeeded
    ID_CONNECTION_ATTEMPT_FAILED = 17,   // our Connect gave up (no answer, refused)
    ID_NEW_INCOMING_CONNECTION = 19,     // a remote connected to us
    ID_DISCONNECTION_NOTIFICATION = 21,  // the remote closed the connection
    ID_CONNECTION_LOST = 22,             // the remote stopped answering within the time-out
};

bool IsTransportNotificationId(uint8_t id);

// Accepted for the callers' sake; every packet leaves as soon as the link allows.
enum PacketPriority { HIGH_PRIORITY, MEDIUM_PRIORITY, LOW_PRIORITY };

// RELIABLE travels as RELIABLE_ORDERED: one ordered stream per connection.
enum PacketReliability { UNRELIABLE, RELIABLE, RELIABLE_ORDERED };

// The channel a packet came on: reliable ones on 0, unreliable ones on 1.
inline constexpr uint8_t Transport_c_uReliableChannel = 0;
inline constexpr uint8_t Transport_c_uUnreliableChannel = 1;

struct Packet {
    SystemAddress systemAddress; // the sender, or the system a notification is about
    uint32_t length = 0;         // bytes at data, at least 1
    uint8_t* data = nullptr;     // data[0] is the message id
    uint8_t channel = 0;         // 0 for notifications
};

enum class StartupResult : int {
    Started = 0,
    AlreadyStarted = 1,
    InvalidParameters = 2,
    SocketFailed = 3,
    PortInUse = 5,
};

enum class ConnectResult : int {
    Started = 0, // a 16 or a 17 follows
    NotStarted,
    InvalidParameters,
    CannotResolve,
    AlreadyConnected,
    AlreadyConnecting,
    NoFreeConnection,
};

// Per instance. A packet over the size is refused by Send and dropped on
// arrival, each time with one log line (an incoming reliable one also ends
// its connection, as the ordered stream behind it could never go on). The
// waiting data is what received packets may hold until Receive takes them;
// past it the instance stops reading its socket: reliable packets wait at
// their sender (resent later, not lost), unreliable ones may be lost, and a
// pause longer than the time-out loses the connections. ENet keeps a share of
// its own for packets that came out of order, never less than a sender's
// window (64 KiB) and two packets.
struct TransportLimits {
    // The game peer's largest packet: a message batch of at most 5020 bytes.
    // The joiner's snapshot travels as 80-byte blocks inside those batches.
    uint32_t uMaxPacketBytes = 5020;
    // 64 full batches; batches are mostly far smaller, so this is seconds of
    // a full session's traffic left unread.
    uint32_t uMaxWaitingBytes = 64 * 5020;
};

inline constexpr uint32_t Transport_c_uDefaultTimeoutMs = 10000;

// Data bytes of one connection since it was accepted: what Send queued for
// it (a broadcast counts for every connected system) and what arrived from it
// for Receive; the transport's own control and acknowledgement traffic is
// not counted.
struct TransportStatistics {
    uint64_t uBytesSent = 0;
    uint64_t uBytesReceived = 0;
};
// Below this packet limit an instance does not start (its own small control
// packets would not fit).
inline constexpr uint32_t Transport_c_uSmallestPacketLimit = 16;

class ITransportPeer {
public:
    virtual ~ITransportPeer() = default;

    // Binds one UDP socket on the port (0: any free one) of bindAddress (a
    // dotted IPv4 address; null or empty: every interface), never shared with
    // another socket, and starts the service thread. maxConnections bounds
    // incoming and outgoing connections together. Started already, it answers
    // AlreadyStarted and changes nothing.
    virtual StartupResult Startup(uint16_t maxConnections, uint16_t port, const char* bindAddress = nullptr) = 0;
    // Remotes beyond this many incoming connections are refused (their attempt
    // fails). 0 until set: nobody may connect to us.
    virtual void SetMaximumIncomingConnections(uint16_t count) = 0;
    // Silence after which a connection counts as lost: for that system, or for
    // every one (and every later one) given the unassigned address.
    virtual void SetTimeoutTime(uint32_t timeoutMs, const SystemAddress& target) = 0;
    // host: a dotted address or a name. Tries for attempts × intervalMs, then
    // gives up with ID_CONNECTION_ATTEMPT_FAILED.
    virtual ConnectResult Connect(const char* host, uint16_t port, uint32_t attempts, uint32_t intervalMs) = 0;
    // True when the data was queued for the target (every connected system for
    // the unassigned address; true also when none is connected).
    virtual bool Send(const void* data, uint32_t length, PacketPriority priority, PacketReliability reliability,
                      const SystemAddress& target) = 0;
    // The next packet, or null. Each goes back through DeallocatePacket.
    virtual Packet* Receive() = 0;
    virtual void DeallocatePacket(Packet* packet) = 0;
    // With notification the remote gets ID_DISCONNECTION_NOTIFICATION once what
    // was sent before has arrived; without, it sees the connection lost. This
    // side gets no notification either way.
    virtual void CloseConnection(const SystemAddress& target, bool sendNotification) = 0;
    virtual void Ping(const SystemAddress& target) = 0;
    // Round trip of the last answered Ping in milliseconds (at least 1), -1
    // when none was answered or the system is not connected.
    virtual int GetLastPing(const SystemAddress& target) const = 0;
    // Closes every connection with notification, letting queued data leave for
    // up to blockMs, then closes the socket. Unread packets are discarded. The
    // instance can be started again. A Shutdown while another runs does nothing.
    virtual void Shutdown(uint32_t blockMs) = 0;
    virtual bool IsActive() const = 0;
    // The bound address and port; for a socket bound to every interface the
    // machine's first IPv4 address (loopback when it has no other). Unassigned
    // when not started.
    virtual SystemAddress GetLocalAddress() const = 0;
    virtual const TransportGuid& GetGuid() const = 0;
    // The connection's counts; zero for a system not connected (and for an
    // instance that keeps none).
    virtual TransportStatistics GetStatistics(const SystemAddress& target) const {
        (void)target;
        return {};
    }
};

// A new instance over ENet, not started.
std::unique_ptr<ITransportPeer> CreateTransportPeer(const TransportLimits& limits = {});

// Where the transport's log lines go: standard error until set. Whoever
// starts the first instance points it at the engine log (QvDebug), which this
// layer lies below. Lines come from any thread.
using TransportLogFn = void (*)(const char* line);
void SetTransportLog(TransportLogFn log);

} // namespace Platform
