// The relay in a process of its own, between sockets (and transport peers) of
// the test on loopback.
#include "UdpRelay.h"

#include "Platform/Transport/TransportLink.h"
#include "Platform/Transport/TransportTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <cstring>
#include <map>
#include <netinet/in.h>
#include <poll.h>
#include <set>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

using UdpRelay::EDirection;
using UdpRelay::SOptions;
using Clock = std::chrono::steady_clock;

SOptions MakeOptions(uint32_t delay, uint32_t jitter, double loss, double duplicate, uint64_t seed) {
    return SOptions{.uDelayMs = delay, .uJitterMs = jitter, .fLossPercent = loss, .fDuplicatePercent = duplicate,
                    .uSeed = seed};
}

TEST(UdpRelayOptions, ParsesACommandLine) {
    SOptions options;
    std::string error;
    ASSERT_TRUE(UdpRelay::ParseOptions({"--listen", "0", "--host", "127.0.0.1:4000", "--delay", "100", "--jitter",
                                        "30", "--loss", "5", "--duplicate", "2.5", "--seed", "18446744073709551615"},
                                       options, error))
        << error;
    EXPECT_EQ(options.uHostAddress, 0x7F000001u);
    EXPECT_EQ(options.uHostPort, 4000);
    EXPECT_EQ(options.uDelayMs, 100u);
    EXPECT_EQ(options.uJitterMs, 30u);
    EXPECT_DOUBLE_EQ(options.fLossPercent, 5.0);
    EXPECT_DOUBLE_EQ(options.fDuplicatePercent, 2.5);
    EXPECT_EQ(options.uSeed, 18446744073709551615ull);
}

TEST(UdpRelayOptions, RefusesBadCommandLinesWithTheReason) {
    const std::vector<std::string> base = {"--listen", "0", "--host", "127.0.0.1:4000"};
    struct SCase {
        std::vector<std::string> extra;
        bool bBase;
        const char* pExpected;
    } cases[] = {
        {{}, false, "--listen is required"},
        {{"--listen", "0"}, false, "--host is required"},
        {{"--listen", "65536", "--host", "127.0.0.1:1"}, false, "bad value for --listen: 65536"},
        {{"--host", "127.0.0.1"}, true, "bad value for --host"},
        {{"--host", "localhost:4000"}, true, "bad value for --host"},
        {{"--host", "127.0.0.1:0"}, true, "bad value for --host"},
        {{"--host", "127.0.0.1:4000x"}, true, "bad value for --host"},
        {{"--delay", "-5"}, true, "bad value for --delay"},
        {{"--delay", "60001"}, true, "bad value for --delay"},
        {{"--loss", "100.5"}, true, "bad value for --loss"},
        {{"--loss", "nan"}, true, "bad value for --loss"},
        {{"--duplicate", "five"}, true, "bad value for --duplicate"},
        {{"--seed", ""}, true, "bad value for --seed"},
        {{"--delay", "10", "--jitter", "11"}, true, "--jitter must not exceed --delay"},
        {{"--speed", "1"}, true, "unknown option --speed"},
        {{"--loss"}, true, "--loss needs a value"},
        {{"stray"}, true, "unexpected argument stray"},
        {{"--drop-client", "1"}, true, "--drop-client and --drop-for-ms go together"},
        {{"--drop-for-ms", "100"}, true, "--drop-client and --drop-for-ms go together"},
        {{"--drop-client", "64", "--drop-for-ms", "100"}, true, "bad value for --drop-client"},
        {{"--drop-client", "0", "--drop-for-ms", "0"}, true, "bad value for --drop-for-ms"},
        {{"--drop-client", "0", "--drop-from-ms", "60001", "--drop-for-ms", "1"}, true, "bad value for --drop-from-ms"},
    };
    for (const SCase& c : cases) {
        std::vector<std::string> args = c.bBase ? base : std::vector<std::string>{};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        SOptions options;
        std::string error;
        EXPECT_FALSE(UdpRelay::ParseOptions(args, options, error)) << c.pExpected;
        EXPECT_NE(error.find(c.pExpected), std::string::npos) << "got \"" << error << "\", expected " << c.pExpected;
    }
}

// The impairment a seed gives: rates near the options, delays within their
// bounds, and another seed impairing other datagrams.
TEST(UdpRelayFate, FollowsTheOptionsAndTheSeed) {
    const SOptions options = MakeOptions(100, 30, 5, 10, 11);
    const SOptions other = MakeOptions(100, 30, 5, 10, 12);
    const uint64_t count = 20000;
    uint64_t lost = 0, duplicated = 0, differ = 0, sameAsOtherFlow = 0;
    uint32_t lowest = ~0u, highest = 0;
    for (uint64_t n = 0; n < count; ++n) {
        const UdpRelay::SFate fate = UdpRelay::DecideFate(options, 2, EDirection::ToHost, n);
        lost += fate.uCopies == 0;
        duplicated += fate.uCopies == 2;
        for (uint32_t c = 0; c < 2; ++c) {
            lowest = std::min(lowest, fate.aDelayMs[c]);
            highest = std::max(highest, fate.aDelayMs[c]);
        }
        const UdpRelay::SFate again = UdpRelay::DecideFate(options, 2, EDirection::ToHost, n);
        EXPECT_EQ(again.uCopies, fate.uCopies);
        EXPECT_EQ(again.aDelayMs[0], fate.aDelayMs[0]);
        differ += UdpRelay::DecideFate(other, 2, EDirection::ToHost, n).uCopies != fate.uCopies;
        const UdpRelay::SFate back = UdpRelay::DecideFate(options, 2, EDirection::ToClient, n);
        sameAsOtherFlow += back.uCopies == fate.uCopies && back.aDelayMs[0] == fate.aDelayMs[0];
    }
    EXPECT_NEAR((double)lost / count, 0.05, 0.006);
    EXPECT_NEAR((double)duplicated / (count - lost), 0.10, 0.01);
    EXPECT_EQ(lowest, 70u);
    EXPECT_EQ(highest, 130u);
    EXPECT_GT(differ, count / 20);
    EXPECT_LT(sameAsOtherFlow, count / 20);

    SOptions clean;
    for (uint64_t n = 0; n < 1000; ++n) {
        const UdpRelay::SFate fate = UdpRelay::DecideFate(clean, 0, EDirection::ToClient, n);
        EXPECT_EQ(fate.uCopies, 1u);
        EXPECT_EQ(fate.aDelayMs[0], 0u);
    }
}

using TransportTest::SRelayRun;

int OpenUdp() {
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_in in{};
    in.sin_family = AF_INET;
    in.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&in), sizeof in);
    return fd;
}

sockaddr_in AddressOf(int fd) {
    sockaddr_in in{};
    socklen_t length = sizeof in;
    getsockname(fd, reinterpret_cast<sockaddr*>(&in), &length);
    return in;
}

// A command line it refuses ends it with 2, a port it cannot bind with 1
// (its standard error is the test's; the texts are the table's above).
TEST(UdpRelayOptions, TheProgramEndsWithAStatusWhenItCannotRelay) {
    const int taken = OpenUdp();
    const std::string takenPort = std::to_string(ntohs(AddressOf(taken).sin_port));
    const struct {
        std::vector<std::string> args;
        int iStatus;
    } cases[] = {
        {{UDPRELAY_PATH, "--listen", "0", "--host", "127.0.0.1:4000", "--loss", "x"}, 2},
        {{UDPRELAY_PATH, "--listen", takenPort, "--host", "127.0.0.1:4000"}, 1},
    };
    for (const auto& c : cases) {
        TransportTest::CTestPeerProcess relay(c.args);
        ASSERT_TRUE(relay.IsRunning());
        EXPECT_EQ(relay.Stop(0), c.iStatus) << c.args[2]; // signal 0 only waits
    }
    close(taken);
}

// Asked for its usage, it prints it and ends well.
TEST(UdpRelayOptions, TheProgramPrintsItsUsageOnHelp) {
    TransportTest::CTestPeerProcess relay({UDPRELAY_PATH, "--help"});
    ASSERT_TRUE(relay.IsRunning());
    const std::optional<std::string> first = relay.WaitFor("", 5000);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->rfind("usage: zentro-udprelay --listen PORT --host A.B.C.D:PORT", 0), 0u) << *first;
    EXPECT_EQ(relay.Stop(0), 0);
}

sockaddr_in LoopbackAt(uint16_t port) {
    sockaddr_in in{};
    in.sin_family = AF_INET;
    in.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    in.sin_port = htons(port);
    return in;
}

// The test datagram: the client, the direction, the index in its flow, and
// filler up to a size that varies with the index.
std::vector<uint8_t> MakeDatagram(uint32_t client, EDirection direction, uint32_t index) {
    std::vector<uint8_t> data(12 + index % 300);
    const uint32_t head[3] = {client, (uint32_t)direction, index};
    std::memcpy(data.data(), head, sizeof head);
    for (size_t i = 12; i < data.size(); ++i) data[i] = (uint8_t)(index * 7 + i);
    return data;
}

// The relay's closing line for one client, after SIGTERM.
struct SClosingCounts {
    std::string line;
    unsigned long long upReceived = 0, upLost = 0, upDup = 0, downReceived = 0, downLost = 0;
};
void StopAndReadCounts(SRelayRun& relay, uint32_t client, SClosingCounts& c) {
    ASSERT_EQ(relay.process.Stop(SIGTERM), 0);
    const std::optional<std::string> line = relay.process.WaitFor("client " + std::to_string(client) + " ");
    ASSERT_TRUE(line);
    c.line = *line;
    ASSERT_EQ(std::sscanf(line->c_str() + line->find(": "),
                          ": to host %llu received, %llu lost, %llu duplicated; to client %llu received, %llu lost",
                          &c.upReceived, &c.upLost, &c.upDup, &c.downReceived, &c.downLost),
              5)
        << *line;
}

struct SArrival {
    uint32_t uClient, uDirection, uIndex;
    sockaddr_in from;
    Clock::time_point at;
};

// Reads every datagram waiting on fd; false when one is not a test datagram
// as sent.
bool Drain(int fd, std::vector<SArrival>& arrivals) {
    for (;;) {
        uint8_t buffer[2048];
        sockaddr_in from{};
        socklen_t length = sizeof from;
        const ssize_t got = recvfrom(fd, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &length);
        if (got < 0) return true;
        if (got < 12) return false;
        uint32_t head[3];
        std::memcpy(head, buffer, sizeof head);
        if (head[1] > 1 || MakeDatagram(head[0], (EDirection)head[1], head[2]) !=
                               std::vector<uint8_t>(buffer, buffer + got))
            return false;
        arrivals.push_back({head[0], head[1], head[2], from, Clock::now()});
    }
}

struct SImpairment {
    const char* pName;
    std::vector<std::string> args;
    SOptions options;
};

SImpairment MakeImpairment(const char* name, uint32_t delay, uint32_t jitter, double loss, double duplicate,
                           uint64_t seed) {
    SImpairment impairment{name, {}, MakeOptions(delay, jitter, loss, duplicate, seed)};
    impairment.args = {"--delay", std::to_string(delay), "--jitter", std::to_string(jitter), "--loss",
                       std::to_string(loss), "--duplicate", std::to_string(duplicate), "--seed",
                       std::to_string(seed)};
    return impairment;
}

// Three clients send through the relay to a host, which answers each at the
// address it saw; every flow must carry exactly the copies the seed gives,
// unchanged, no sooner than their delay and not much later.
TEST(UdpRelay, CarriesDatagramsBothWaysAsTheSeedImpairsThem) {
    constexpr uint32_t c_uClients = 3, c_uPerFlow = 300;
    const SImpairment impairments[] = {
        MakeImpairment("clean", 0, 0, 0, 0, 1),
        MakeImpairment("impaired", 40, 20, 10, 10, 7),
    };
    for (const SImpairment& impairment : impairments) {
        SCOPED_TRACE(impairment.pName);
        const int host = OpenUdp();
        std::vector<std::string> args = {"--listen", "0", "--host",
                                         "127.0.0.1:" + std::to_string(ntohs(AddressOf(host).sin_port))};
        args.insert(args.end(), impairment.args.begin(), impairment.args.end());
        SRelayRun relay(UDPRELAY_PATH, args);
        ASSERT_NE(relay.uPort, 0);
        const sockaddr_in relayAddress = LoopbackAt(relay.uPort);

        int clients[c_uClients];
        for (int& fd : clients) fd = OpenUdp();
        // sent[client][direction][index]
        std::map<std::tuple<uint32_t, uint32_t, uint32_t>, Clock::time_point> sent;
        std::vector<SArrival> atHost, atClients;
        auto drainAll = [&] {
            EXPECT_TRUE(Drain(host, atHost));
            for (int fd : clients) EXPECT_TRUE(Drain(fd, atClients));
        };
        auto settle = [&] {
            const Clock::time_point end =
                Clock::now() + std::chrono::milliseconds(impairment.options.uDelayMs + impairment.options.uJitterMs + 300);
            while (Clock::now() < end) {
                drainAll();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        };
        // Clients in order of their first datagram: the relay numbers them so.
        for (uint32_t i = 0; i < c_uPerFlow; ++i) {
            for (uint32_t c = 0; c < c_uClients; ++c) {
                const std::vector<uint8_t> data = MakeDatagram(c, EDirection::ToHost, i);
                sent[{c, 0, i}] = Clock::now();
                sendto(clients[c], data.data(), data.size(), 0, reinterpret_cast<const sockaddr*>(&relayAddress),
                       sizeof relayAddress);
            }
            drainAll();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        settle();

        // The host sees each client at an address of its own, never the
        // client's own one nor the relay's listening one.
        std::map<uint32_t, sockaddr_in> seenAt;
        for (const SArrival& a : atHost) {
            auto [it, added] = seenAt.emplace(a.uClient, a.from);
            EXPECT_EQ(it->second.sin_port, a.from.sin_port) << "client " << a.uClient << " moved";
        }
        ASSERT_EQ(seenAt.size(), c_uClients);
        std::set<uint16_t> ports;
        for (uint32_t c = 0; c < c_uClients; ++c) {
            ports.insert(seenAt[c].sin_port);
            EXPECT_NE(seenAt[c].sin_port, AddressOf(clients[c]).sin_port);
            EXPECT_NE(seenAt[c].sin_port, relayAddress.sin_port);
        }
        EXPECT_EQ(ports.size(), c_uClients);

        for (uint32_t i = 0; i < c_uPerFlow; ++i) {
            for (uint32_t c = 0; c < c_uClients; ++c) {
                const std::vector<uint8_t> data = MakeDatagram(c, EDirection::ToClient, i);
                sent[{c, 1, i}] = Clock::now();
                sendto(host, data.data(), data.size(), 0, reinterpret_cast<const sockaddr*>(&seenAt[c]),
                       sizeof seenAt[c]);
            }
            drainAll();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        settle();
        for (const SArrival& a : atClients) {
            // Each client gets its own flow only.
            EXPECT_EQ(a.from.sin_port, relayAddress.sin_port);
        }

        // Per datagram: as many copies as the seed says, each no sooner than
        // its delay.
        std::map<std::tuple<uint32_t, uint32_t, uint32_t>, std::vector<uint32_t>> took;
        for (const std::vector<SArrival>* list : {&atHost, &atClients})
            for (const SArrival& a : *list) {
                const auto key = std::make_tuple(a.uClient, a.uDirection, a.uIndex);
                took[key].push_back(
                    (uint32_t)std::chrono::duration_cast<std::chrono::milliseconds>(a.at - sent.at(key)).count());
            }
        uint64_t lost = 0, duplicated = 0, wrong = 0;
        for (const auto& [key, when] : sent) {
            const auto [c, d, i] = key;
            const UdpRelay::SFate fate = UdpRelay::DecideFate(impairment.options, c, (EDirection)d, i);
            lost += fate.uCopies == 0;
            duplicated += fate.uCopies == 2;
            std::vector<uint32_t> got = took.count(key) ? took[key] : std::vector<uint32_t>{};
            if (got.size() != fate.uCopies) {
                if (++wrong < 10)
                    ADD_FAILURE() << "client " << c << " direction " << d << " datagram " << i << ": "
                                  << got.size() << " copies, the seed gives " << fate.uCopies;
                continue;
            }
            std::vector<uint32_t> due(fate.aDelayMs, fate.aDelayMs + fate.uCopies);
            std::sort(due.begin(), due.end());
            std::sort(got.begin(), got.end());
            for (size_t k = 0; k < got.size(); ++k) {
                EXPECT_GE(got[k], due[k]) << "client " << c << " direction " << d << " datagram " << i;
                // A loaded machine is slow, never early.
                EXPECT_LE(got[k], due[k] + 100) << "client " << c << " direction " << d << " datagram " << i;
            }
        }
        EXPECT_EQ(wrong, 0u);
        if (impairment.options.fLossPercent > 0) {
            // 1800 datagrams at 10 %: the seed's losses and copies are there.
            EXPECT_GT(lost, 120u);
            EXPECT_LT(lost, 240u);
            EXPECT_GT(duplicated, 110u);
            EXPECT_LT(duplicated, 220u);
        }

        // Its closing lines count what it did to each client.
        ASSERT_EQ(relay.process.Stop(SIGTERM), 0);
        for (uint32_t c = 0; c < c_uClients; ++c) {
            const std::optional<std::string> line = relay.process.WaitFor("client " + std::to_string(c) + " ");
            ASSERT_TRUE(line);
            uint64_t counts[6] = {};
            for (uint32_t d = 0; d < 2; ++d)
                for (uint32_t i = 0; i < c_uPerFlow; ++i) {
                    const UdpRelay::SFate fate = UdpRelay::DecideFate(impairment.options, c, (EDirection)d, i);
                    counts[d * 3] += 1;
                    counts[d * 3 + 1] += fate.uCopies == 0;
                    counts[d * 3 + 2] += fate.uCopies == 2;
                }
            char expected[256];
            std::snprintf(expected, sizeof expected,
                          ": to host %llu received, %llu lost, %llu duplicated; to client %llu received, %llu lost, "
                          "%llu duplicated",
                          (unsigned long long)counts[0], (unsigned long long)counts[1], (unsigned long long)counts[2],
                          (unsigned long long)counts[3], (unsigned long long)counts[4], (unsigned long long)counts[5]);
            EXPECT_NE(line->find(expected), std::string::npos) << *line << " / " << expected;
        }
        close(host);
        for (int fd : clients) close(fd);
    }
}

// The transport's own datagrams pass unchanged: a connection through the
// relay at 5 % loss and 100 ± 30 ms carries reliable data both ways, whole
// and in order.
TEST(UdpRelay, CarriesATransportConnectionThroughLossAndDelay) {
    using namespace TransportTest;
    std::unique_ptr<Platform::ITransportPeer> host = StartLocal(4);
    std::unique_ptr<Platform::ITransportPeer> client = StartLocal(0);
    ASSERT_TRUE(host && client);
    SRelayRun relay(UDPRELAY_PATH,
                    {"--listen", "0", "--host", "127.0.0.1:" + std::to_string(host->GetLocalAddress().uPort), "--delay",
                     "100", "--jitter", "30", "--loss", "5", "--seed", "44"});
    ASSERT_NE(relay.uPort, 0);
    ASSERT_EQ(ConnectAndWait(*client, relay.uPort, 30, 200), Platform::ID_CONNECTION_REQUEST_ACCEPTED);
    Platform::SystemAddress clientAtHost;
    ASSERT_EQ(NextPacketId(*host, 10000, &clientAtHost), Platform::ID_NEW_INCOMING_CONNECTION);
    EXPECT_NE(clientAtHost, client->GetLocalAddress());
    EXPECT_NE(clientAtHost.uPort, relay.uPort);

    // Sizes from one byte past the id to a few fragments' worth.
    constexpr uint32_t c_uCount = 120;
    auto payload = [](uint32_t side, uint32_t n) {
        std::vector<uint8_t> data(2 + (n * 97) % 4000);
        data[0] = 100 + (uint8_t)side;
        for (size_t i = 1; i < data.size(); ++i) data[i] = (uint8_t)(n + i * 31 + side);
        return data;
    };
    const Platform::SystemAddress hostViaRelay = Loopback(relay.uPort);
    for (uint32_t n = 0; n < c_uCount; ++n) {
        const std::vector<uint8_t> up = payload(0, n), down = payload(1, n);
        ASSERT_TRUE(client->Send(up.data(), (uint32_t)up.size(), Platform::HIGH_PRIORITY, Platform::RELIABLE_ORDERED,
                                 hostViaRelay));
        ASSERT_TRUE(host->Send(down.data(), (uint32_t)down.size(), Platform::HIGH_PRIORITY,
                               Platform::RELIABLE_ORDERED, clientAtHost));
    }
    uint32_t next[2] = {0, 0};
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(60);
    while ((next[0] < c_uCount || next[1] < c_uCount) && Clock::now() < deadline) {
        bool any = false;
        for (uint32_t side = 0; side < 2; ++side) {
            Platform::ITransportPeer& at = side == 0 ? *host : *client;
            Platform::Packet* packet = at.Receive();
            if (!packet) continue;
            any = true;
            UniquePacket owned(packet, PacketDeleter{&at});
            ASSERT_FALSE(Platform::IsTransportNotificationId(packet->data[0]))
                << "side " << side << " got notification " << (int)packet->data[0];
            ASSERT_LT(next[side], c_uCount);
            const std::vector<uint8_t> expected = payload(side, next[side]);
            ASSERT_EQ(std::vector<uint8_t>(packet->data, packet->data + packet->length), expected)
                << "side " << side << " packet " << next[side];
            EXPECT_EQ(packet->channel, Platform::Transport_c_uReliableChannel);
            ++next[side];
        }
        if (!any) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(next[0], c_uCount);
    EXPECT_EQ(next[1], c_uCount);
    // The impairment really happened.
    SClosingCounts counts;
    ASSERT_NO_FATAL_FAILURE(StopAndReadCounts(relay, 0, counts));
    EXPECT_GT(counts.upLost + counts.downLost, 0u) << counts.line;
    client->Shutdown(300);
    host->Shutdown(300);
}

// The drop window opened by SIGUSR1: every datagram the named client sends
// is lost while it lasts, while the host's to it and the other client's
// pass; once it has passed, the named client's pass again.
TEST(UdpRelay, ADropWindowLosesWhatOneClientSendsWhileItLasts) {
    constexpr uint32_t c_uDropMs = 1500, c_uDuring = 20;
    const int host = OpenUdp();
    SRelayRun relay(UDPRELAY_PATH,
                    {"--listen", "0", "--host", "127.0.0.1:" + std::to_string(ntohs(AddressOf(host).sin_port)),
                     "--drop-client", "1", "--drop-for-ms", std::to_string(c_uDropMs)});
    ASSERT_NE(relay.uPort, 0);
    const sockaddr_in relayAddress = LoopbackAt(relay.uPort);
    const int clients[2] = {OpenUdp(), OpenUdp()};
    std::vector<SArrival> atHost, atClients;
    std::map<uint32_t, sockaddr_in> hostSees;
    uint32_t next[2] = {0, 0};
    const auto send = [&](uint32_t c) {
        const std::vector<uint8_t> data = MakeDatagram(c, EDirection::ToHost, next[c]++);
        sendto(clients[c], data.data(), data.size(), 0, reinterpret_cast<const sockaddr*>(&relayAddress),
               sizeof relayAddress);
    };
    // Until the host has heard from the client (and answered at the address
    // it saw), with a generous deadline.
    const auto arrives = [&](uint32_t c, int timeoutMs) {
        const Clock::time_point end = Clock::now() + std::chrono::milliseconds(timeoutMs);
        for (size_t seen = atHost.size(); Clock::now() < end;) {
            EXPECT_TRUE(Drain(host, atHost));
            for (; seen < atHost.size(); ++seen) {
                const SArrival& a = atHost[seen];
                hostSees[a.uClient] = a.from;
                const std::vector<uint8_t> back = MakeDatagram(a.uClient, EDirection::ToClient, a.uIndex);
                sendto(host, back.data(), back.size(), 0, reinterpret_cast<const sockaddr*>(&a.from), sizeof a.from);
                if (a.uClient == c) return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    };
    // Client 0 first, so the relay numbers them 0 and 1.
    send(0);
    ASSERT_TRUE(arrives(0, 5000));
    send(1);
    ASSERT_TRUE(arrives(1, 5000));
    // The host's answer has passed the relay before the window opens.
    for (const Clock::time_point end = Clock::now() + std::chrono::seconds(5); atClients.empty() && Clock::now() < end;)
        EXPECT_TRUE(Drain(clients[1], atClients));
    ASSERT_EQ(atClients.size(), 1u);

    ASSERT_TRUE(relay.process.Signal(SIGUSR1));
    ASSERT_TRUE(relay.process.WaitFor("dropping client 1 in 0 ms for 1500 ms"));
    const Clock::time_point opened = Clock::now();
    // Within the window: client 0's datagrams and answers pass, client 1's
    // do not, and what the host sends client 1 still reaches it.
    for (uint32_t i = 0; i < c_uDuring; ++i) {
        send(1);
        send(0);
        ASSERT_TRUE(arrives(0, 5000));
        const std::vector<uint8_t> back = MakeDatagram(1, EDirection::ToClient, 1000 + i);
        sendto(host, back.data(), back.size(), 0, reinterpret_cast<const sockaddr*>(&hostSees[1]), sizeof hostSees[1]);
    }
    ASSERT_LT(Clock::now() - opened, std::chrono::milliseconds(c_uDropMs)) << "the window closed before the test was done";
    for (const SArrival& a : atHost) EXPECT_TRUE(a.uClient == 0 || a.uIndex == 0) << "client 1's datagram " << a.uIndex;
    // After it, client 1's traffic passes again.
    bool passed = false;
    for (int attempt = 0; attempt < 200 && !passed; ++attempt) {
        send(1);
        passed = arrives(1, 50);
    }
    ASSERT_TRUE(passed);
    EXPECT_GE(Clock::now() - opened, std::chrono::milliseconds(c_uDropMs));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(Drain(clients[0], atClients));
    EXPECT_TRUE(Drain(clients[1], atClients));
    std::set<uint32_t> toClient1;
    for (const SArrival& a : atClients)
        if (a.uClient == 1) toClient1.insert(a.uIndex);
    for (uint32_t i = 0; i < c_uDuring; ++i) EXPECT_EQ(toClient1.count(1000 + i), 1u) << "host datagram " << i;
    EXPECT_EQ(toClient1.size(), c_uDuring + 2) << "the answers before and after the window";

    SClosingCounts counts;
    ASSERT_NO_FATAL_FAILURE(StopAndReadCounts(relay, 1, counts));
    EXPECT_GE(counts.upLost, (unsigned long long)c_uDuring) << counts.line;
    EXPECT_EQ(counts.downLost, 0u) << counts.line;
    for (int fd : clients) close(fd);
    close(host);
}

} // namespace
