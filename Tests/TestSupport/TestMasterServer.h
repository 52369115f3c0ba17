#pragma once
// The test master server of the game-list and join tests: the master server
// of the test services (Tools/TestServices) on 127.0.0.1 at a free port,
// sealed with the test services' development key, handing the link over to
// a second port, an empty world
// and no chat server. It keeps a list of open games with a version per change
// and answers game-list requests with a complete list or with the changes
// since the version asked for; it answers creation, deletion, join and
// spectate checks, the news, the game peer's reports and the play log, hands
// reverse-connect requests to a hook, and records every request byte for
// byte. Tests can queue answers of their own (malformed ones too) ahead of
// the built ones, or keep an id unanswered.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Transport/Transport.h"
#include "TestServices/TestServices.h"

// A real transport peer on 127.0.0.1 (a free port) and the thread that
// serves it: the thread repeats the given round until Stop.
class CLoopbackPeerThread {
public:
    ~CLoopbackPeerThread() { Stop(); }
    bool Start(uint16_t connections, const Platform::TransportLimits& limits, std::function<void()> round);
    void Stop();
    Platform::ITransportPeer* Peer() const { return m_pPeer.get(); }
    uint16_t Port() const { return m_uPort; }

private:
    std::unique_ptr<Platform::ITransportPeer> m_pPeer;
    std::thread m_Thread;
    std::atomic<bool> m_bStop{false};
    uint16_t m_uPort = 0;
};

using TestServices::CGameListAnswer;
using TestServices::STestGame;

class CTestMasterServer {
public:
    // With chat: the chat server too, sealed with the same key.
    explicit CTestMasterServer(TestServices::SFixture fixture = {}, bool chat = false);
    ~CTestMasterServer();
    bool Start();
    void Stop();
    uint16_t Port() const { return m_Services.Port(TestServices::EServer::Master); }
    uint16_t ChatPort() const { return m_Services.Port(TestServices::EServer::Chat); }
    // A client peer that speaks this server's link, and the pin it takes
    // (64 hexadecimal digits, as "Services.set" holds it).
    std::unique_ptr<Platform::ITransportPeer> ClientPeer() const;
    std::string PublicKeyHex() const;

    // The list: each change makes a new version.
    void AddGame(const STestGame& game);
    void AddGames(const std::vector<STestGame>& games); // one version for all
    void UpdateGame(const STestGame& game);
    void RemoveGame(uint32_t gameId);
    uint32_t ListVersion() const;

    // The next answer to a request of this id, ahead of the built one (bytes
    // 0 and 1 are set to the request's id and sequence).
    void QueueAnswer(uint8_t id, std::vector<uint8_t> answer);
    // A request of this id is recorded but never answered.
    void SetUnanswered(uint8_t id, bool unanswered);
    // Results of the built answers.
    void SetCreateAnswer(uint8_t result, uint32_t newGameId);
    void SetDeleteResult(uint8_t result);
    void SetCheckResult(uint8_t result); // 178 and 179
    // The news answer (207): the result and, for result 1, the text. Its u16
    // at bytes 3-4 is the text's byte count, so the answer is 5 + that long.
    void SetNewsAnswer(uint8_t result, const std::u16string& text);
    // Called on the server's thread for each reverse-connect request (222),
    // with its bytes and the requester's link address, as the real server
    // would pass the request on to the host.
    void SetReverseConnectHook(
        std::function<void(const std::vector<uint8_t>& request, Platform::SystemAddress from)> hook);

    // Every request received, byte for byte, in arrival order.
    std::vector<std::vector<uint8_t>> Requests() const;
    std::vector<std::vector<uint8_t>> Requests(uint8_t id) const;
    // The services themselves (pushes and raw bytes to an account's link).
    TestServices::CTestServices& Services() { return m_Services; }
    // Connected clients.
    int Clients() const;
    // Closes every client's link, as when the log-in ends.
    void DropClients();

private:
    TestServices::CTestServices m_Services;
    Platform::SealedKey m_Secret{};
    bool m_bChat = false;
};
