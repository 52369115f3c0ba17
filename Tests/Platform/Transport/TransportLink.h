#pragma once
// Two local transport instances connected through zentro-udprelay, which
// impairs the link between them, and the delivery of a steady reliable
// stream over it measured message by message.
#include "TransportTestSupport.h"

#include <memory>
#include <string>
#include <vector>

namespace TransportTest {

struct SImpairment {
    uint32_t uDelayMs = 0;
    uint32_t uJitterMs = 0;
    double fLossPercent = 0;
    double fDuplicatePercent = 0;
    uint64_t uSeed = 1;

    std::vector<std::string> RelayArguments() const;
    std::string ToString() const;
};

// The relay program started with the arguments, in a process of its own: the
// port it listens on from its first line, 0 when it did not start.
struct SRelayRun {
    CTestPeerProcess process;
    uint16_t uPort = 0;

    SRelayRun(const std::string& program, std::vector<std::string> args);
};

// A host and a client instance on 127.0.0.1; the client connects to the host
// through the relay, so every datagram both ways is impaired.
class CRelayedLink {
public:
    // Error() tells why the link is not up.
    CRelayedLink(const std::string& relayPath, const SImpairment& impairment);
    ~CRelayedLink();

    bool IsUp() const { return m_strError.empty(); }
    const std::string& Error() const { return m_strError; }
    Platform::ITransportPeer& Host() { return *m_pHost; }
    Platform::ITransportPeer& Client() { return *m_pClient; }
    // Where each side sends to reach the other.
    Platform::SystemAddress HostViaRelay() const { return m_HostViaRelay; }
    Platform::SystemAddress ClientAtHost() const { return m_ClientAtHost; }
    SRelayRun& Relay() { return *m_pRelay; }

private:
    std::unique_ptr<Platform::ITransportPeer> m_pHost, m_pClient;
    std::unique_ptr<SRelayRun> m_pRelay;
    Platform::SystemAddress m_HostViaRelay, m_ClientAtHost;
    std::string m_strError;
};

struct SDeliveryRun {
    uint32_t uSent = 0; // messages, both directions
    uint32_t uReceived = 0; // each once and in order (the rest is counted below)
    uint32_t uOutOfOrder = 0;
    // The first notification either side got during the run, -1 for none.
    int iNotification = -1;
    std::vector<double> DelaysMs; // send to receive on one clock, per message received

    // The p-th percentile (0 to 100, nearest rank) of the delays, 0 with none.
    double PercentileMs(double p) const;
    double WorstMs() const { return PercentileMs(100); }
};

// Both sides send a reliable-ordered message every intervalMs for
// durationMs, sized as a small message batch, then the rest is waited for
// (up to drainMs). A message carries its sending time.
SDeliveryRun MeasureDelivery(CRelayedLink& link, uint32_t durationMs, uint32_t intervalMs = 20,
                             uint32_t drainMs = 10000);

} // namespace TransportTest
