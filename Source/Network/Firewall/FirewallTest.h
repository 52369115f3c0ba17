#pragma once
// The start-up reachability test: before the client goes on it makes sure the
// master server and then the chat server take a connection, each through a
// transport instance of the test's own. A server that does not answer gets
// up to four attempts, as long as the user asks to retry; the answer false
// ends the start-up.
#include <cstdint>
#include <string>

#include "Shared/Seams/Seam.h"

constexpr uint32_t FirewallTest_c_uConnectAttempts = 12;
constexpr uint32_t FirewallTest_c_uConnectIntervalMs = 500;
constexpr uint32_t FirewallTest_c_uAcceptWaitMs = 6000;
constexpr int32_t FirewallTest_c_iMaxAttempts = 4;
constexpr uint32_t FirewallTest_c_uShutdownMs = 300;

// What the firewall test reports to and asks of the application's services;
// FillFirewallTestNeighbours points them at the reporter and the web client.
struct SFirewallTestNeighbours {
    ZENTRO_SEAM_TABLE(FirewallTestNeighbours);
    ZENTRO_SEAM(void(const char* category, const char* text, int32_t value), ReportEvent);
    // The master-server status text of the web service; empty when it could
    // not be fetched, "-1" while the servers are down for maintenance.
    ZENTRO_SEAM(std::u16string(), GetMasterServerStatusMessage);
};
extern SFirewallTestNeighbours FirewallTestNeighbours;
void FillFirewallTestNeighbours();

class CFirewallTest {
public:
    // The master server, then the chat server (hosts and ports of the
    // settings); true when both took a connection.
    bool Run();

    // Of the last server tested.
    int32_t m_iConnectionAttempts = 0;
    int32_t m_iRefusedStarts = 0; // attempts the transport would not start

private:
    bool TestServer(const char* host, uint16_t port, const char* textKey);
};

extern CFirewallTest FirewallTest;
