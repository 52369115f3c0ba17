/*
 * Runs a single-threaded poll loop that takes datagrams from a listening socket and from one
 * connected socket per client, gives each a computed fate and holds the surviving copies in a
 * queue, ordered by due time, until they are sent on. Options should come through ParseOptions
 * first, since DecideFate relies on a jitter no larger than the delay. Both directions share one
 * receive buffer, one queue and the client table, whose indexes are the client numbers.
 * RequestStop and RequestDrop just set atomic flags, which the loop looks at once a round.
 */
#include "UdpRelay.h"

#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <algorithm>
#include <cstring>
#include <map>
#include <netinet/in.h>
#include <poll.h>
#include <queue>
#include <sys/socket.h>
#include <unistd.h>

namespace UdpRelay {

namespace {

// The whole text must be the number: "12x", " 12", "+12" and an empty text fail, as does a value
// outside T, such as 70000 for a 16-bit port. value may already be overwritten when the answer is
// false.
template <typename T>
bool ParseNumber(const std::string& text, T& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && !text.empty();
}

// The range test also turns away "nan", which from_chars reads as a double, because both
// comparisons are false for it.
bool ParsePercent(const std::string& text, double& value) {
    if (!ParseNumber(text, value)) return false;
    return value >= 0.0 && value <= 100.0;
}

// Takes a dotted IPv4 address, not a host name, and gives it in host byte order; MakeAddress turns
// it back. Port 0 is refused here because it is no destination, while --listen accepts it.
bool ParseHost(const std::string& text, uint32_t& address, uint16_t& port) {
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos) return false;
    in_addr in{};
    if (inet_pton(AF_INET, text.substr(0, colon).c_str(), &in) != 1) return false;
    if (!ParseNumber(text.substr(colon + 1), port) || port == 0) return false;
    address = ntohl(in.s_addr);
    return true;
}

} // namespace

const char* Usage() {
    return "usage: zentro-udprelay --listen PORT --host A.B.C.D:PORT [--delay MS] [--jitter MS]\n"
           "                       [--loss PERCENT] [--duplicate PERCENT] [--seed N]\n"
           "                       [--drop-client N [--drop-from-ms MS] --drop-for-ms MS]  (what client N\n"
           "                       sends is lost for a while, from a while after SIGUSR1)\n"
           "       zentro-udprelay --help\n";
}

// Each option takes a value, so the loop consumes the arguments in pairs, and a repeated option
// keeps its last value. On false, options may be partly filled.
bool ParseOptions(const std::vector<std::string>& args, SOptions& options, std::string& error) {
    options = SOptions{};
    bool listen = false, host = false, dropClient = false, dropFor = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        if (i + 1 >= args.size()) {
            error = name.rfind("--", 0) == 0 ? name + " needs a value" : "unexpected argument " + name;
            return false;
        }
        const std::string& value = args[++i];
        bool ok = true;
        if (name == "--listen") {
            ok = ParseNumber(value, options.uListenPort);
            listen = true;
        } else if (name == "--host") {
            ok = ParseHost(value, options.uHostAddress, options.uHostPort);
            host = true;
        } else if (name == "--delay") {
            ok = ParseNumber(value, options.uDelayMs) && options.uDelayMs <= 60000;
        } else if (name == "--jitter") {
            ok = ParseNumber(value, options.uJitterMs) && options.uJitterMs <= 60000;
        } else if (name == "--loss") {
            ok = ParsePercent(value, options.fLossPercent);
        } else if (name == "--duplicate") {
            ok = ParsePercent(value, options.fDuplicatePercent);
        } else if (name == "--seed") {
            ok = ParseNumber(value, options.uSeed);
        } else if (name == "--drop-client") {
            // The limit matches c_uMaxClients: client numbers run from 0 to 63, so a higher one
            // would never meet a client.
            ok = ParseNumber(value, options.iDropClient) && options.iDropClient >= 0 && options.iDropClient < 64;
            dropClient = true;
        } else if (name == "--drop-from-ms") {
            ok = ParseNumber(value, options.uDropFromMs) && options.uDropFromMs <= 60000;
        } else if (name == "--drop-for-ms") {
            ok = ParseNumber(value, options.uDropForMs) && options.uDropForMs > 0 && options.uDropForMs <= 60000;
            dropFor = true;
        } else {
            error = "unknown option " + name;
            return false;
        }
        if (!ok) {
            error = "bad value for " + name + ": " + value;
            return false;
        }
    }
    if (!listen || !host) {
        error = !listen ? "--listen is required" : "--host is required";
        return false;
    }
    // Either one alone would drop nothing: the window needs a client to apply to and a length
    // above 0.
    if (dropClient != dropFor) {
        error = "--drop-client and --drop-for-ms go together";
        return false;
    }
    // DecideFate subtracts the jitter from the delay in unsigned arithmetic, so a delay of 10 with
    // a jitter of 20 would wrap round to over four billion ms.
    if (options.uJitterMs > options.uDelayMs) {
        error = "--jitter must not exceed --delay";
        return false;
    }
    return true;
}

namespace {

// The SplitMix64 step. Each operation can be undone modulo 2^64, so different inputs give
// different outputs, and neighbouring inputs come out looking unrelated.
uint64_t Mix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

} // namespace

SFate DecideFate(const SOptions& options, uint32_t client, EDirection direction, uint64_t index) {
    // One independent stream per client and direction, drawn by position
    // rather than in arrival order, so one flow's timing never moves another
    // flow's draws.
    const uint64_t stream = Mix(options.uSeed ^ Mix(((uint64_t)client << 1) | (uint64_t)direction));
    // Four draws belong to each datagram: 0 decides loss, 1 duplication, 2 and 3 the delays of the
    // two copies. Datagram 5 uses 20 to 23, so no two datagrams of a flow share a draw, and a
    // changed loss rate leaves the delays as they were.
    auto draw = [&](uint64_t k) { return Mix(stream ^ Mix(index * 4 + k)); };
    // The top 53 bits fit a double exactly and scale to [0, 1), so 0 percent never strikes and 100
    // percent always does.
    auto unit = [](uint64_t bits) { return (double)(bits >> 11) * 0x1.0p-53; };
    SFate fate;
    fate.uCopies = unit(draw(0)) * 100.0 < options.fLossPercent ? 0 : 1;
    if (fate.uCopies && unit(draw(1)) * 100.0 < options.fDuplicatePercent) fate.uCopies = 2;
    // A delay of 50 with a jitter of 10 gives a span of 21; the remainders 0 to 20 then land on 40
    // to 60 ms, both ends included.
    const uint64_t span = 2ull * options.uJitterMs + 1;
    for (uint32_t c = 0; c < 2; ++c)
        fate.aDelayMs[c] = options.uDelayMs - options.uJitterMs + (uint32_t)(draw(2 + c) % span);
    return fate;
}

namespace {

// Atomic because the program sets these from signal handlers while the loop reads them.
std::atomic<bool> s_bStop{false};
std::atomic<bool> s_bDrop{false};

using Clock = std::chrono::steady_clock;

// uReceived includes the lost datagrams and doubles as the index that Schedule hands to
// DecideFate.
struct SFlowCounts {
    uint64_t uReceived = 0, uLost = 0, uDuplicated = 0;
};

// A plain record that does not close its socket, so the copies made as m_Clients grows leave the
// descriptor open; ~CRelay closes it. flows is indexed by EDirection.
struct SClient {
    sockaddr_in address{};
    int iUpstream = -1;
    SFlowCounts flows[2];
};

struct SPending {
    Clock::time_point due;
    uint64_t uOrder; // keeps equal due times in arrival order
    uint32_t uClient;
    EDirection direction;
    std::vector<uint8_t> data;
    // With std::greater this puts the earliest due time on top of the queue.
    bool operator>(const SPending& other) const {
        return due != other.due ? due > other.due : uOrder > other.uOrder;
    }
};

// Beyond these the relay refuses new clients and drops datagrams: a stray
// sender must not exhaust the machine.
constexpr size_t c_uMaxClients = 64;
// Counts copies, so a duplicated datagram takes two places.
constexpr size_t c_uMaxPending = 1u << 16;

sockaddr_in MakeAddress(uint32_t address, uint16_t port) {
    sockaddr_in in{};
    in.sin_family = AF_INET;
    in.sin_addr.s_addr = htonl(address);
    in.sin_port = htons(port);
    return in;
}

std::string ToText(const sockaddr_in& in) {
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &in.sin_addr, text, sizeof text);
    return std::string(text) + ":" + std::to_string(ntohs(in.sin_port));
}

// Non-blocking, so that the read loops can drain a socket and stop when it is empty. The larger
// buffers are a request for bursts; a refusal is ignored.
int OpenSocket(const sockaddr_in& bindTo) {
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    const int buffer = 1 << 20;
    setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &buffer, sizeof buffer);
    setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &buffer, sizeof buffer);
    if (bind(fd, reinterpret_cast<const sockaddr*>(&bindTo), sizeof bindTo) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

class CRelay {
public:
    explicit CRelay(const SOptions& options, FILE* out) : m_Options(options), m_pOut(out) {}
    ~CRelay() {
        for (SClient& client : m_Clients) close(client.iUpstream);
        if (m_iListen >= 0) close(m_iListen);
    }

    int Run() {
        m_iListen = OpenSocket(MakeAddress(INADDR_LOOPBACK, m_Options.uListenPort));
        if (m_iListen < 0) {
            std::fprintf(stderr, "zentro-udprelay: cannot bind 127.0.0.1:%u: %s\n", m_Options.uListenPort,
                         std::strerror(errno));
            return 1;
        }
        // With listen port 0 the system picks the port, so the bound address has to be asked for
        // before it is printed.
        sockaddr_in bound{};
        socklen_t length = sizeof bound;
        getsockname(m_iListen, reinterpret_cast<sockaddr*>(&bound), &length);
        m_Host = MakeAddress(m_Options.uHostAddress, m_Options.uHostPort);
        std::fprintf(m_pOut, "listening on %s, host %s\n", ToText(bound).c_str(), ToText(m_Host).c_str());
        std::fflush(m_pOut);

        std::vector<pollfd> fds;
        while (!s_bStop.load()) {
            // Rebuilt each round because ReadFromClients may add clients. Entry 0 is the listening
            // socket and entry i + 1 belongs to client i; a client added in this round is first
            // polled in the next.
            fds.clear();
            fds.push_back({m_iListen, POLLIN, 0});
            for (const SClient& client : m_Clients) fds.push_back({client.iUpstream, POLLIN, 0});
            // Waits at most 100 ms, which bounds how long a stop request goes unnoticed. Rounding
            // up matters: 0.4 ms left becomes 1, where rounding down to 0 would spin until the
            // datagram is due. An overdue one gives 0.
            int waitMs = 100;
            if (!m_Pending.empty()) {
                const auto left = std::chrono::ceil<std::chrono::milliseconds>(m_Pending.top().due - Clock::now());
                waitMs = (int)std::clamp<int64_t>(left.count(), 0, waitMs);
            }
            if (poll(fds.data(), fds.size(), waitMs) < 0 && errno != EINTR) break;
            // Comes before the reads so that a window with no lead time already covers the
            // datagrams read in this round. After EINTR the revents are still 0, so nothing is
            // read.
            OpenDropWindow();
            if (fds[0].revents) ReadFromClients();
            for (size_t i = 1; i < fds.size(); ++i)
                if (fds[i].revents) ReadFromHost((uint32_t)(i - 1));
            SendDue();
        }
        // Copies still queued at this point are discarded, not sent.
        for (size_t i = 0; i < m_Clients.size(); ++i) {
            const SFlowCounts& up = m_Clients[i].flows[0];
            const SFlowCounts& down = m_Clients[i].flows[1];
            std::fprintf(m_pOut,
                         "client %zu %s: to host %llu received, %llu lost, %llu duplicated; "
                         "to client %llu received, %llu lost, %llu duplicated\n",
                         i, ToText(m_Clients[i].address).c_str(), (unsigned long long)up.uReceived,
                         (unsigned long long)up.uLost, (unsigned long long)up.uDuplicated,
                         (unsigned long long)down.uReceived, (unsigned long long)down.uLost,
                         (unsigned long long)down.uDuplicated);
        }
        std::fflush(m_pOut);
        return 0;
    }

private:
    void ReadFromClients() {
        for (;;) {
            sockaddr_in from{};
            socklen_t length = sizeof from;
            const ssize_t got = recvfrom(m_iListen, m_Buffer, sizeof m_Buffer, 0,
                                         reinterpret_cast<sockaddr*>(&from), &length);
            // Any error but EINTR ends the drain, normally because the socket is empty. An empty
            // datagram gives 0 and is relayed like the others.
            if (got < 0) {
                if (errno == EINTR) continue;
                return;
            }
            const int client = FindOrAddClient(from);
            if (client >= 0) Schedule((uint32_t)client, EDirection::ToHost, (size_t)got);
        }
    }

    void ReadFromHost(uint32_t client) {
        for (;;) {
            const ssize_t got = recv(m_Clients[client].iUpstream, m_Buffer, sizeof m_Buffer, 0);
            if (got < 0) {
                // A refused earlier send (no host yet) shows up here; the
                // socket goes on.
                if (errno == EINTR || errno == ECONNREFUSED) continue;
                return;
            }
            Schedule(client, EDirection::ToClient, (size_t)got);
        }
    }

    // Answers the client's number, or -1 when the sender cannot be served, and its datagram is
    // then discarded. Clients are not removed, so a number stays valid for the whole run.
    int FindOrAddClient(const sockaddr_in& from) {
        // The address sits above the 16 port bits, so two ports on one machine are two clients.
        const uint64_t key = ((uint64_t)ntohl(from.sin_addr.s_addr) << 16) | ntohs(from.sin_port);
        if (const auto it = m_ClientOf.find(key); it != m_ClientOf.end()) return (int)it->second;
        if (m_Clients.size() >= c_uMaxClients) {
            if (!m_bToldFull) std::fprintf(stderr, "zentro-udprelay: %zu clients, %s refused\n", c_uMaxClients,
                                           ToText(from).c_str());
            m_bToldFull = true;
            return -1;
        }
        // A socket bound to loopback cannot reach a host elsewhere, so for such a host the system
        // chooses the source address.
        const bool loopbackHost = (m_Options.uHostAddress >> 24) == 127;
        const int fd = OpenSocket(MakeAddress(loopbackHost ? INADDR_LOOPBACK : INADDR_ANY, 0));
        // Connecting a UDP socket sends nothing; it fixes the destination for send and lets in
        // datagrams from the host alone.
        if (fd < 0 || connect(fd, reinterpret_cast<const sockaddr*>(&m_Host), sizeof m_Host) != 0) {
            std::fprintf(stderr, "zentro-udprelay: no upstream socket for %s: %s\n", ToText(from).c_str(),
                         std::strerror(errno));
            if (fd >= 0) close(fd);
            return -1;
        }
        SClient client;
        client.address = from;
        client.iUpstream = fd;
        m_Clients.push_back(client);
        m_ClientOf[key] = (uint32_t)(m_Clients.size() - 1);
        return (int)(m_Clients.size() - 1);
    }

    void OpenDropWindow() {
        // exchange takes the request, so one request opens one window, and a later one replaces
        // it. From 500 for 2000 ms drops between 0.5 and 2.5 s from now.
        if (!s_bDrop.exchange(false) || m_Options.iDropClient < 0) return;
        m_DropFrom = Clock::now() + std::chrono::milliseconds(m_Options.uDropFromMs);
        m_DropUntil = m_DropFrom + std::chrono::milliseconds(m_Options.uDropForMs);
        std::fprintf(m_pOut, "dropping client %d in %u ms for %u ms\n", m_Options.iDropClient, m_Options.uDropFromMs,
                     m_Options.uDropForMs);
        std::fflush(m_pOut);
    }

    void Schedule(uint32_t client, EDirection direction, size_t size) {
        SFlowCounts& counts = m_Clients[client].flows[(int)direction];
        // Applies to what the client sends, not to what it receives. Until the first request both
        // times are equal, which makes the window empty. Counting the datagram as received keeps
        // the index moving, so those after the window meet the fate they would have had without
        // it.
        if ((int32_t)client == m_Options.iDropClient && direction == EDirection::ToHost && Clock::now() >= m_DropFrom &&
            Clock::now() < m_DropUntil) {
            ++counts.uReceived;
            ++counts.uLost;
            return;
        }
        const SFate fate = DecideFate(m_Options, client, direction, counts.uReceived++);
        if (fate.uCopies == 0) ++counts.uLost;
        if (fate.uCopies == 2) ++counts.uDuplicated;
        const Clock::time_point now = Clock::now();
        for (uint32_t c = 0; c < fate.uCopies; ++c) {
            if (m_Pending.size() >= c_uMaxPending) {
                if (!m_bToldOverflow) std::fprintf(stderr, "zentro-udprelay: over %zu datagrams held, dropping\n",
                                                   c_uMaxPending);
                m_bToldOverflow = true;
                return;
            }
            // The bytes are copied because the next read overwrites m_Buffer. Each copy has its
            // own delay, so the second may leave first and datagrams may overtake one another.
            m_Pending.push(SPending{now + std::chrono::milliseconds(fate.aDelayMs[c]), m_uOrder++, client, direction,
                                    std::vector<uint8_t>(m_Buffer, m_Buffer + size)});
        }
    }

    void SendDue() {
        // Read once, so copies falling due during the loop wait for the next round.
        const Clock::time_point now = Clock::now();
        while (!m_Pending.empty() && m_Pending.top().due <= now) {
            const SPending& p = m_Pending.top();
            const SClient& client = m_Clients[p.uClient];
            // Replies leave through the listening socket, so the client sees them come from the
            // port it sent to. Send results are ignored: a failed send is one more lost datagram,
            // outside the counts.
            if (p.direction == EDirection::ToHost)
                send(client.iUpstream, p.data.data(), p.data.size(), 0);
            else
                sendto(m_iListen, p.data.data(), p.data.size(), 0, reinterpret_cast<const sockaddr*>(&client.address),
                       sizeof client.address);
            // p refers into the queue, so the pop has to come after its last use.
            m_Pending.pop();
        }
    }

    SOptions m_Options;
    FILE* m_pOut;
    int m_iListen = -1;
    sockaddr_in m_Host{};
    std::vector<SClient> m_Clients;
    std::map<uint64_t, uint32_t> m_ClientOf;
    std::priority_queue<SPending, std::vector<SPending>, std::greater<SPending>> m_Pending;
    uint64_t m_uOrder = 0;
    Clock::time_point m_DropFrom{}, m_DropUntil{};
    bool m_bToldFull = false;
    bool m_bToldOverflow = false;
    // Larger than any UDP payload over IPv4, so no datagram is cut short.
    uint8_t m_Buffer[65536];
};

} // namespace

void RequestStop() { s_bStop.store(true); }

void RequestDrop() { s_bDrop.store(true); }

int Run(const SOptions& options, FILE* out) {
    // Clears what an earlier run left behind; a request made before this point is forgotten.
    s_bStop.store(false);
    s_bDrop.store(false);
    CRelay relay(options, out);
    return relay.Run();
}

} // namespace UdpRelay
