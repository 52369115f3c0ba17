/*
 * Run goes through a table of two servers and stops at the first one TestServer cannot reach, so a
 * failing master server means the chat server is not tried. TestServer creates a transport
 * instance for that one call, starts a connection, polls for the acceptance and, on failure, asks
 * the user through a message box. Error reports and the server status pass through the table
 * FirewallTestNeighbours, which FillFirewallTestNeighbours fills and which a failing test relies
 * on. Run blocks its thread until the test is over.
 */
#include "Network/Firewall/FirewallTest.h"

#include "Application/Reporting/ErrorReporter.h"
#include "Application/Settings/Owners/SettingsOwners.h"
#include "Application/Strings/MainStringTable.h"
#include "Application/System/FsSystem.h"
#include "Application/WebServices/WebClient.h"
#include "Platform/Clock/Clock.h"
#include "Platform/Dialog/MessageBox.h"
#include "Platform/Text/Utf.h"
#include "Platform/Transport/Transport.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <thread>

SFirewallTestNeighbours FirewallTestNeighbours;
CFirewallTest FirewallTest;

namespace {

std::u16string Text(const char* key) {
    // Widens the key one char at a time, which is exact for ASCII keys such as those used below. A
    // key the table does not know gives an empty text instead of a null pointer.
    const std::u16string wide(key, key + std::char_traits<char>::length(key));
    const char16_t* text = FindString(wide.c_str());
    return text ? text : u"";
}

// The status text goes in where the table's text has its "%s"; it is never
// used as a format.
std::u16string FillIn(std::u16string text, const std::u16string& value) {
    const size_t at = text.find(u"%s");
    // Only the first placeholder is replaced. A text without one comes back unchanged, and the
    // status is then not shown.
    if (at != std::u16string::npos) text.replace(at, 2, value);
    return text;
}

void ReportToErrorReporter(const char* category, const char* text, int32_t value) {
    ErrorReporter.ReportEvent(category, text, value);
}

// The target as the transport names it, so that an attempt still under way
// can be closed before the next one starts.
Platform::SystemAddress Resolve(const char* host, uint16_t port) {
    addrinfo hints{};
    // Asking for IPv4 alone is what makes the cast to sockaddr_in below valid. Only the first
    // address of the list is used.
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    if (!host || ::getaddrinfo(host, nullptr, &hints, &found) != 0 || !found) return Platform::UNASSIGNED_SYSTEM_ADDRESS;
    // Converted from network to host byte order, and copied out before freeaddrinfo releases the
    // list it lies in.
    const uint32_t address = ntohl(((const sockaddr_in*)found->ai_addr)->sin_addr.s_addr);
    ::freeaddrinfo(found);
    return {address, port};
}

std::u16string StatusFromWebClient() { return Platform::Utf8ToUtf16(WebClient.GetMasterServerStatusMessage().c_str()); }

} // namespace

void FillFirewallTestNeighbours() {
    FirewallTestNeighbours.ReportEvent = &ReportToErrorReporter;
    FirewallTestNeighbours.GetMasterServerStatusMessage = &StatusFromWebClient;
}

bool CFirewallTest::Run() {
    struct {
        const char* szHost;
        uint16_t uPort;
        const char* szKey;
        const char* szName;
    } const servers[] = {
        {FsSystem.GetMasterServerHostName(), FsSystem.GetMasterServerPort(), "FWTCMS", "MS"},
        {FsSystem.GetChatServerHostName(), FsSystem.GetChatServerPort(), "FWTCCS", "CS"},
    };
    for (const auto& server : servers) {
        if (TestServer(server.szHost, server.uPort, server.szKey)) continue;
        const std::string text = std::string("failed to connect to ") + server.szName + " " + server.szHost + ":" +
                                 std::to_string(server.uPort);
        FirewallTestNeighbours.ReportEvent("FirewallTest", text.c_str(), 0);
        return false;
    }
    return true;
}

bool CFirewallTest::TestServer(const char* host, uint16_t port, const char* textKey) {
    // Both counters restart for each server, so a retry at the master server no longer shows once
    // the chat server is tested.
    m_iConnectionAttempts = 0;
    m_iRefusedStarts = 0;
    std::unique_ptr<Platform::ITransportPeer> peer = Platform::CreateTransportPeer();
    if (peer->Startup(1, 0) != Platform::StartupResult::Started) return false;

    bool connected = false;
    const Platform::SystemAddress target = Resolve(host, port);
    Platform::MessageBoxAnswer answer = Platform::MessageBoxAnswer::Retry;
    do {
        // Whatever is left of the previous attempt.
        peer->CloseConnection(target, false);
        ++m_iConnectionAttempts;
        if (peer->Connect(host, port, FirewallTest_c_uConnectAttempts, FirewallTest_c_uConnectIntervalMs) ==
            Platform::ConnectResult::Started) {
            // The transport's 12 tries at 500 ms intervals span the same 6000 ms as this wait. The
            // unsigned subtraction stays right when the millisecond counter wraps: start
            // 0xFFFFFF00 and now 0x00000100 give 512.
            const uint32_t start = Platform::TimeMilliseconds();
            bool attemptOver = false;
            while (!connected && !attemptOver && Platform::TimeMilliseconds() - start < FirewallTest_c_uAcceptWaitMs) {
                Platform::Packet* packet = peer->Receive();
                if (!packet) {
                    std::this_thread::yield();
                    continue;
                }
                // Every other packet is given back. Once the transport gave the
                // attempt up, no acceptance can follow.
                if (packet->systemAddress == target) {
                    // The first byte is the packet's id. It has to be read before the packet is
                    // given back below.
                    connected = packet->data[0] == Platform::ID_CONNECTION_REQUEST_ACCEPTED;
                    attemptOver = packet->data[0] == Platform::ID_CONNECTION_ATTEMPT_FAILED;
                }
                peer->DeallocatePacket(packet);
            }
        } else {
            ++m_iRefusedStarts;
        }
        if (!connected) {
            const std::u16string title(ApplicationSettings.m_szWindowName);
            const std::u16string status = FirewallTestNeighbours.GetMasterServerStatusMessage();
            // Without a status text the server's own message is shown, and this is the one box
            // that offers a retry. The two others have just an Ok button, so a known server status
            // ends the loop after this attempt.
            if (status.empty()) {
                answer = Platform::AskMessageBox(title, Text(textKey), Platform::MessageBoxIcon::Error,
                                                 Platform::MessageBoxButtons::RetryCancel);
            } else if (status == u"-1") {
                answer = Platform::AskMessageBox(title, Text("SSMSOTL"), Platform::MessageBoxIcon::Error,
                                                 Platform::MessageBoxButtons::Ok);
            } else {
                answer = Platform::AskMessageBox(title, FillIn(Text("FWTCMSS"), status),
                                                 Platform::MessageBoxIcon::Error, Platform::MessageBoxButtons::Ok);
            }
        }
    } while (answer == Platform::MessageBoxAnswer::Retry && !connected &&
             m_iConnectionAttempts < FirewallTest_c_iMaxAttempts);

    // The link served only as proof, so it is closed even after a success, and the instance is
    // shut down before the unique_ptr destroys it.
    peer->CloseConnection(target, true);
    peer->Shutdown(FirewallTest_c_uShutdownMs);
    return connected;
}
