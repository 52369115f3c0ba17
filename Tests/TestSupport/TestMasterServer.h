#pragma once
// A list answer's length travels in 16 bits (bytes 9-10), so one answer
// carries some six hundred games at most; a longer list arrives over several
// refreshes.
//
// A master server of our own for tests: a real transport peer on 127.0.0.1
// (a free port) served by its own thread. It keeps a list of open games with
// a version per change and answers game-list requests with a complete list
// or with the changes since the version asked for; it answers creation,
// deletion, join and spectate checks, the news, the game peer's reports and
// the play log, hands reverse-connect requests to a hook, and records every
// request byte for byte. Tests can queue answers of their own
// (malformed ones too) ahead of the built ones, or keep an id unanswered.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Transport/Transport.h"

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

// One game as the server lists it (the fields of a full list entry).
struct STestGame {
    uint32_t uGameID = 0;
    uint32_t uChallengeID = 0;
    uint32_t uRegion = 0;
    uint8_t uReady = 0;
    uint8_t uNumPlayers = 1;
    int16_t iPing = 0;
    uint32_t uFlags = 0;
    uint8_t uTimeLeft = 0;
    uint32_t uOwnerID = 0;
    uint32_t uOwnerEarnings = 0;
    std::u16string ownerName = u"Owner";
    std::u16string gameName = u"Game";
    uint32_t uServerIP = 0;
    uint16_t uServerPort = 0;
    int32_t iOwnTeamID = -1;
    int32_t iOpponentTeamID = -1;
    uint8_t uMaxPlayers = 10;
    bool bPrivate = false;
    uint32_t uLanIP = 0;
    uint16_t uLanPort = 0;
    std::string country = "GB";
    std::string sponsoredTeam = "AB";
    uint8_t uNATType = 255;
    uint32_t uCarried1 = 0;
    uint8_t uCarried2 = 0;
    uint8_t uSelector = 0;
};

// Builds game-list answers (id 181) entry by entry; Finish writes the length.
class CGameListAnswer {
public:
    CGameListAnswer(uint8_t result, uint32_t version, uint16_t total);
    CGameListAnswer& Full(const STestGame& game);
    CGameListAnswer& New(const STestGame& game);
    // bits: the tag's field bits (0x80 players, 0x40 ping, 0x20 owner, 0x10 time left).
    CGameListAnswer& Update(const STestGame& game, uint8_t bits);
    CGameListAnswer& Removal(uint32_t gameId);
    CGameListAnswer& End();
    CGameListAnswer& Raw(const std::vector<uint8_t>& bytes);
    std::vector<uint8_t> Finish() const;

    static std::vector<uint8_t> FullEntry(const STestGame& game);

private:
    std::vector<uint8_t> m_Bytes;
};

class CTestMasterServer {
public:
    CTestMasterServer();
    ~CTestMasterServer();
    bool Start();
    void Stop();
    uint16_t Port() const { return m_Loop.Port(); }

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
    // Connected clients.
    int Clients() const;
    // Closes every client's link, as when the log-in ends.
    void DropClients();

private:
    void Round();
    void Answer(const Platform::Packet& packet);
    std::vector<uint8_t> BuildListAnswer(int32_t version) const;

    CLoopbackPeerThread m_Loop;
    std::atomic<bool> m_bDrop{false};

    mutable std::mutex m_Mutex;
    std::vector<Platform::SystemAddress> m_Clients;
    std::map<uint32_t, std::vector<STestGame>> m_Versions; // version -> games then
    uint32_t m_uVersion = 1;
    std::map<uint8_t, std::vector<std::vector<uint8_t>>> m_Queued;
    std::map<uint8_t, bool> m_Unanswered;
    std::vector<std::vector<uint8_t>> m_Requests;
    uint8_t m_uCreateResult = 1;
    uint32_t m_uNewGameID = 1000;
    uint8_t m_uDeleteResult = 1;
    uint8_t m_uCheckResult = 1;
    uint8_t m_uNewsResult = 2;
    std::u16string m_NewsText;
    std::function<void(const std::vector<uint8_t>&, Platform::SystemAddress)> m_ReverseConnectHook;
};
