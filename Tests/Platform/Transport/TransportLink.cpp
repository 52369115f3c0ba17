/*
 * Builds an impaired loopback link and measures a steady two-way stream over it. Constructing a
 * CRelayedLink starts the host, the client and then the relay, connects the client through the
 * relay, and keeps the reason for a failure in m_strError, whose emptiness is what IsUp() reports.
 * MeasureDelivery needs a link that is up: one thread sends numbered, time-stamped messages from
 * both sides, receives them and fills an SDeliveryRun, whose delays PercentileMs later ranks.
 */
#include "TransportLink.h"

#include "TransportTestPacket.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <thread>

namespace TransportTest {

using Clock = std::chrono::steady_clock;

namespace {
std::vector<std::string> Prepend(const std::string& program, std::vector<std::string> args) {
    args.insert(args.begin(), program);
    return args;
}
} // namespace

std::vector<std::string> SImpairment::RelayArguments() const {
    return {"--delay", std::to_string(uDelayMs),     "--jitter",    std::to_string(uJitterMs),
            "--loss",  std::to_string(fLossPercent), "--duplicate", std::to_string(fDuplicatePercent),
            "--seed",  std::to_string(uSeed)};
}

std::string SImpairment::ToString() const {
    char text[128];
    std::snprintf(text, sizeof text, "%g %% loss, %u +- %u ms, %g %% duplicates, seed %llu", fLossPercent, uDelayMs,
                  uJitterMs, fDuplicatePercent, (unsigned long long)uSeed);
    return text;
}

SRelayRun::SRelayRun(const std::string& program, std::vector<std::string> args)
    : process(Prepend(program, std::move(args))) {
    const std::optional<std::string> line = process.WaitFor("listening on ");
    unsigned port = 0;
    // A line that never comes and one of another form both leave uPort at 0, which CRelayedLink
    // takes as a failed start.
    if (line && std::sscanf(line->c_str(), "listening on 127.0.0.1:%u", &port) == 1) uPort = (uint16_t)port;
}

CRelayedLink::CRelayedLink(const std::string& relayPath, const SImpairment& impairment) {
    // The ports force the order: the relay needs the host's as an argument, and the client needs
    // the relay's to connect.
    m_pHost = StartLocal(1);
    m_pClient = StartLocal();
    if (!m_pHost || !m_pClient) {
        m_strError = "an instance did not start";
        return;
    }
    std::vector<std::string> args = impairment.RelayArguments();
    const std::vector<std::string> ends = {"--listen", "0", "--host",
                                           "127.0.0.1:" + std::to_string(m_pHost->GetLocalAddress().uPort)};
    args.insert(args.begin(), ends.begin(), ends.end());
    m_pRelay = std::make_unique<SRelayRun>(relayPath, std::move(args));
    if (m_pRelay->uPort == 0) {
        m_strError = "the relay did not start";
        return;
    }
    m_HostViaRelay = Loopback(m_pRelay->uPort);
    const int accepted = ConnectAndWait(*m_pClient, m_pRelay->uPort, 30, 200);
    if (accepted != Platform::ID_CONNECTION_REQUEST_ACCEPTED) {
        m_strError = "the client's attempt ended with " + std::to_string(accepted);
        return;
    }
    // The host's view of the client is taken from this packet, since with the relay in between it
    // is not the client's own local address.
    const int incoming = NextPacketId(*m_pHost, 10000, &m_ClientAtHost);
    if (incoming != Platform::ID_NEW_INCOMING_CONNECTION) m_strError = "the host heard " + std::to_string(incoming);
}

CRelayedLink::~CRelayedLink() {
    // An early return from the constructor can leave either one null. Both shut down while the
    // relay is still running.
    for (Platform::ITransportPeer* peer : {m_pClient.get(), m_pHost.get()})
        if (peer) peer->Shutdown(0);
    // It does not read its input: only a signal ends it.
    if (m_pRelay) m_pRelay->process.Stop(SIGTERM);
}

double SDeliveryRun::PercentileMs(double p) const {
    if (DelaysMs.empty()) return 0;
    std::vector<double> sorted = DelaysMs;
    std::sort(sorted.begin(), sorted.end());
    // With 4 delays and p = 50 the rank is 2, the second smallest. p = 0 gives rank 0, which the
    // clamp lifts to 1 so that the index stays in range.
    const size_t rank = (size_t)std::ceil(p / 100 * (double)sorted.size());
    return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

namespace {

// Data id, number, sending time in nanoseconds, then filler: 40 to 239 bytes.
std::vector<uint8_t> MakeTimedPacket(uint32_t number, Clock::time_point at) {
    // Number 0 gives 40 bytes, number 1 gives 77 and number 6 gives 62. Even the smallest has room
    // for the time in bytes 5 to 12.
    std::vector<uint8_t> data = MakeTestPacket(number, 40 + (number * 37) % 200);
    const int64_t ns = std::chrono::duration_cast<std::chrono::nanoseconds>(at.time_since_epoch()).count();
    std::memcpy(data.data() + 5, &ns, sizeof ns);
    return data;
}

double MillisecondsSinceSent(const Platform::Packet& packet, Clock::time_point now) {
    int64_t ns = 0;
    if (packet.length >= 5 + sizeof ns) std::memcpy(&ns, packet.data + 5, sizeof ns);
    return (double)(now.time_since_epoch() - std::chrono::nanoseconds(ns)).count() / 1e6;
}

} // namespace

SDeliveryRun MeasureDelivery(CRelayedLink& link, uint32_t durationMs, uint32_t intervalMs, uint32_t drainMs) {
    SDeliveryRun run;
    // Side 0 is the client, side 1 the host; each sends to the other.
    Platform::ITransportPeer* const sides[2] = {&link.Client(), &link.Host()};
    const Platform::SystemAddress targets[2] = {link.HostViaRelay(), link.ClientAtHost()};
    uint32_t sent[2] = {0, 0}, expected[2] = {0, 0};
    const Clock::time_point start = Clock::now();
    const Clock::time_point stopSending = start + std::chrono::milliseconds(durationMs);
    const Clock::time_point giveUp = stopSending + std::chrono::milliseconds(drainMs);
    Clock::time_point nextSend = start;
    for (;;) {
        Clock::time_point now = Clock::now();
        if (now < stopSending && now >= nextSend) {
            for (int side = 0; side < 2; ++side) {
                // A refused send does not advance the count, so its number is used again and the
                // receiver sees no gap from it.
                const std::vector<uint8_t> data = MakeTimedPacket(sent[side], now);
                if (sides[side]->Send(data.data(), (uint32_t)data.size(), Platform::HIGH_PRIORITY,
                                      Platform::RELIABLE_ORDERED, targets[side]))
                    ++sent[side];
            }
            // Stepping from the planned time, not from now, keeps the rate after a late round:
            // 5000 ms at 20 ms plans 250 sends a side.
            nextSend += std::chrono::milliseconds(intervalMs);
        }
        for (int side = 0; side < 2; ++side)
            while (Platform::Packet* packet = sides[side]->Receive()) {
                UniquePacket owned(packet, PacketDeleter{sides[side]});
                now = Clock::now();
                if (Platform::IsTransportNotificationId(packet->data[0])) {
                    if (run.iNotification < 0) run.iNotification = packet->data[0];
                    continue;
                }
                const uint32_t number = TestPacketNumber(*packet);
                if (number != expected[side])
                    ++run.uOutOfOrder;
                else
                    ++run.uReceived;
                // Counting goes on from the number that came, so one gap counts once: 0, 1, 3, 4
                // gives three received and one out of order.
                expected[side] = number + 1;
                run.DelaysMs.push_back(MillisecondsSinceSent(*packet, now));
            }
        if (run.iNotification >= 0 || now >= giveUp) break;
        // Each side expects what the other sent, hence the crossed indices. The counts can also
        // match between two sends, so they end the run only once sending has stopped.
        if (now >= stopSending && expected[0] == sent[1] && expected[1] == sent[0]) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    run.uSent = sent[0] + sent[1];
    return run;
}

} // namespace TransportTest
