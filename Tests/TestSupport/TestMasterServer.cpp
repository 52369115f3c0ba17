/*
 * Holds a thread that serves a loopback transport peer, and a master server for tests that
 * forwards nearly all its work to the shared test services with EServer::Master as the target.
 * CTestMasterServer::Start reads the sealing secret from a file before it starts the services.
 * ClientPeer and PublicKeyHex derive the public key from that same secret, so they match the
 * running server only after Start has read it.
 */
#include "TestSupport/TestMasterServer.h"

#include <chrono>
#include <fstream>

#include "Network/MasterClient/MasterClient.h"
#include "Platform/Transport/SealedTransport.h"

// Call Stop before starting again: assigning to a std::thread that is still joinable ends the
// process. When Startup fails no thread is made, and the peer stays until Stop or the next Start.
bool CLoopbackPeerThread::Start(uint16_t connections, const Platform::TransportLimits& limits,
                                std::function<void()> round) {
    m_pPeer = Platform::CreateTransportPeer(limits);
    if (m_pPeer->Startup(connections, 0, "127.0.0.1") != Platform::StartupResult::Started) return false;
    m_pPeer->SetMaximumIncomingConnections(connections);
    m_uPort = m_pPeer->GetLocalAddress().uPort;
    m_bStop = false;
    // The flag is read only between rounds, so a round that blocks holds Stop up for as long.
    // Captures such as references must outlive the thread.
    m_Thread = std::thread([this, round = std::move(round)] {
        while (!m_bStop) round();
    });
    return true;
}

void CLoopbackPeerThread::Stop() {
    // The thread is joined before the peer goes, because a round may be using it. Both parts are
    // guarded, so Stop also works twice or after a failed Start.
    if (m_Thread.joinable()) {
        m_bStop = true;
        m_Thread.join();
    }
    if (m_pPeer) {
        m_pPeer->Shutdown(0);
        m_pPeer.reset();
    }
}

namespace {
using TestServices::EServer;
}

CTestMasterServer::CTestMasterServer(TestServices::SFixture fixture, bool chat)
    : m_Services(std::move(fixture)), m_bChat(chat) {}

CTestMasterServer::~CTestMasterServer() { Stop(); }

bool CTestMasterServer::Start() {
    TestServices::SOptions options;
    options.bChat = m_bChat;
    std::ifstream file(SERVICES_KEY_PATH);
    std::string hex;
    // Reads up to the first white space, so a newline at the end of the file does not reach the
    // parser.
    file >> hex;
    if (!Platform::ParseSealedKey(hex, m_Secret)) return false;
    options.bSealed = true;
    options.sealSecret = m_Secret;
    return m_Services.Start(options);
}

// The plain peer is wrapped in the sealing one, which is given the public half of the key only.
// The caller owns the result.
std::unique_ptr<Platform::ITransportPeer> CTestMasterServer::ClientPeer() const {
    return Platform::CreateSealedClientPeer(Platform::CreateTransportPeer(MasterLinkLimits()),
                                            Platform::SealedPublicKey(m_Secret));
}

std::string CTestMasterServer::PublicKeyHex() const {
    static constexpr char c_szDigits[] = "0123456789abcdef";
    std::string hex;
    // Two lower-case digits per byte, high half first: 0xA7 becomes "a7".
    for (uint8_t b : Platform::SealedPublicKey(m_Secret)) {
        hex += c_szDigits[b >> 4];
        hex += c_szDigits[b & 15];
    }
    return hex;
}

void CTestMasterServer::Stop() { m_Services.Stop(); }

// Goes through the batch call with a single entry, so one game and many take the same path.
void CTestMasterServer::AddGame(const STestGame& game) { AddGames({game}); }

void CTestMasterServer::AddGames(const std::vector<STestGame>& games) { m_Services.AddGames(games); }

void CTestMasterServer::UpdateGame(const STestGame& game) { m_Services.UpdateGame(game); }

void CTestMasterServer::RemoveGame(uint32_t gameId) { m_Services.RemoveGame(gameId); }

uint32_t CTestMasterServer::ListVersion() const { return m_Services.ListVersion(); }

void CTestMasterServer::QueueAnswer(uint8_t id, std::vector<uint8_t> answer) {
    m_Services.QueueReply(EServer::Master, id, std::move(answer));
}

void CTestMasterServer::SetUnanswered(uint8_t id, bool unanswered) {
    m_Services.SetUnanswered(EServer::Master, id, unanswered);
}

void CTestMasterServer::SetCreateAnswer(uint8_t result, uint32_t newGameId) {
    m_Services.SetCreateAnswer(result, newGameId);
}

void CTestMasterServer::SetDeleteResult(uint8_t result) { m_Services.SetDeleteResult(result); }

void CTestMasterServer::SetCheckResult(uint8_t result) { m_Services.SetCheckResult(result); }

void CTestMasterServer::SetNewsAnswer(uint8_t result, const std::u16string& text) {
    m_Services.SetNewsAnswer(result, text);
}

void CTestMasterServer::SetReverseConnectHook(
    std::function<void(const std::vector<uint8_t>&, Platform::SystemAddress)> hook) {
    m_Services.SetReverseConnectHook(std::move(hook));
}

std::vector<std::vector<uint8_t>> CTestMasterServer::Requests() const {
    std::vector<std::vector<uint8_t>> out;
    // Keeps just the bytes of each record, in the order the services hold them.
    for (const TestServices::SRequest& r : m_Services.Requests(EServer::Master)) out.push_back(r.bytes);
    return out;
}

std::vector<std::vector<uint8_t>> CTestMasterServer::Requests(uint8_t id) const {
    return m_Services.Requests(EServer::Master, id);
}

int CTestMasterServer::Clients() const { return m_Services.Links(EServer::Master); }

void CTestMasterServer::DropClients() { m_Services.DropLinks(EServer::Master); }
