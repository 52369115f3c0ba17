#pragma once
// A dedicated server of our own for tests: two real transport peers on
// 127.0.0.1 (free ports) served by one thread of its own.
//
// The session service answers create (128) and join (129) requests with the
// 16-byte answer and records every request (133 included) byte for byte.
// Built answers: a create of a game that has a session already is refused
// with 5, a join of a game without one with 4; otherwise the session is
// granted at address 0 (the server's own) and the session port. Tests can
// set how each id is answered: a refusal code, no answer, an answer for
// another game id, an explicit address or port, byte 14, another length.
//
// The session port runs the game: it takes game peers, sends each 130 when
// it connects, names the host with 132 (the creator of the first created
// session, the first peer to name itself when none was created, or whom a
// test names), sends 131 with the leaver's player id when a peer leaves and
// 134 on demand. It is the relay a dedicated-server game's game peers expect
// of slot 0, the server:
// - a peer-list request (205) goes on to every other peer (the host answers
//   it, the others add the requester); one the host has not answered yet
//   also goes to each peer that connects later;
// - the host's peer list (206) goes to the requester it names, carrying the
//   state of the server's coder towards that requester, who from then on
//   gets the batches;
// - message batches (200) are decoded with the sender's stream and coded
//   again, one batch for each joined peer (the sender too: a dedicated
//   server game's host does not deliver its own messages); a batch for one
//   receiver (201) goes to the player it names, coded likewise;
// - frame-sync requests (207) are answered by the server's own clock (50
//   frames a second from Start); set-synced (209) of the others reach the
//   host as one flag (all of them synchronised), snapshot requests (210) go
//   to the host, kicks (212) from the host to the player they name;
// - the host is known by its keep-alive (214), its peer lists, or a peer-list
//   request under the host's player id.
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include "Game/Game/Message/Message.h"
#include "Platform/Transport/Transport.h"

class CTestDedicatedServer {
public:
    // How the service answers one request id (128 or 129).
    struct SAnswer {
        bool bAnswer = true;
        // -1: from the sessions (0, or 4 / 5); else this code, with port 0
        // unless iPort says otherwise.
        int32_t iRefusal = -1;
        bool bOtherGameID = false; // the request's game id + 1
        uint32_t uAddress = 0;     // host byte order; 0: the server's own
        int32_t iPort = -1;        // -1: the session port (0 when refused)
        uint8_t uByte14 = 1;
        uint32_t uLength = 16;     // cut or padded with zeros
    };

    CTestDedicatedServer();
    ~CTestDedicatedServer();
    // The session service on servicePort (0: a free one).
    bool Start(uint16_t servicePort = 0);
    void Stop();
    uint16_t ServicePort() const { return m_uServicePort; }
    uint16_t SessionPort() const { return m_uSessionPort; }

    // --- the session service
    void SetAnswer(uint8_t requestId, const SAnswer& answer);
    // One game after another: once the session port's last peer has left,
    // the sessions and their host are forgotten.
    void SetSessionsEndWithTheirPeers(bool on);
    // Every request received, byte for byte, in arrival order.
    std::vector<std::vector<uint8_t>> Requests() const;
    std::vector<std::vector<uint8_t>> Requests(uint8_t id) const;
    int ServiceClients() const;
    // Closes every service client's link with notification.
    void DropServiceClients();
    // Sends raw bytes to every service client.
    void SendToServiceClients(const std::vector<uint8_t>& data);

    // --- the game
    // Names the host to every peer of the session (132).
    void AssignHost(uint32_t playerId);
    // Ends the session: 134 to every peer.
    void TerminateSession();
    // -1 while none is named.
    int64_t HostPlayerID() const;
    int SessionPeers() const;
    // The player ids the session's peers named themselves with, the host's
    // included once it is known.
    std::set<uint32_t> SessionPlayers() const;
    // Packets of that id the session port received.
    int SessionPacketCount(uint8_t id) const;
    // The server's frame clock.
    uint32_t Frame() const;

private:
    struct SMember;

    void Run();
    void ServeService(const Platform::Packet& packet);
    void ServeSession(const Platform::Packet& packet);
    SMember* FindMember(const Platform::SystemAddress& address);
    SMember* FindPlayer(uint32_t playerId);
    SMember* HostMember();
    void NameHost(uint32_t playerId);
    void MarkHost(SMember& member);
    void SendToMember(SMember& member, const uint8_t* data, uint32_t length);
    void SendHostNotice(SMember& member);
    void RelayBatch(SMember& from, const Platform::Packet& packet);
    void RetimeDueFrame(SMember& from, CMessage::SInst& inst, uint32_t sequence);
    void AnswerSyncRequest(SMember& from, const Platform::Packet& packet);
    void RelaySynced(SMember& from, const Platform::Packet& packet);
    void ForwardPeerList(SMember& from, const Platform::Packet& packet);
    void ForwardPeerListRequest(SMember& from, const Platform::Packet& packet);
    void RemoveMember(const Platform::SystemAddress& address);
    uint32_t NowMs() const;

    std::unique_ptr<Platform::ITransportPeer> m_pService;
    std::unique_ptr<Platform::ITransportPeer> m_pSession;
    std::thread m_Thread;
    std::atomic<bool> m_bStop{false};
    uint16_t m_uServicePort = 0;
    uint16_t m_uSessionPort = 0;
    uint64_t m_uStartMicroseconds = 0;

    // Orders from the tests' thread, done by the server's.
    enum class EOrder { DropService, SendService, AssignHost, Terminate };
    struct SOrder {
        EOrder eOrder;
        uint32_t uPlayerId = 0;
        std::vector<uint8_t> data;
    };

    mutable std::mutex m_Mutex;
    std::vector<SOrder> m_Orders;
    std::map<uint8_t, SAnswer> m_Answers;
    bool m_bSessionsEndWithTheirPeers = false;
    std::vector<std::vector<uint8_t>> m_Requests;
    std::vector<Platform::SystemAddress> m_ServiceClients;
    std::map<uint32_t, uint32_t> m_Sessions; // game id -> creator's player id
    int64_t m_iHostPlayerID = -1;
    std::map<uint8_t, int> m_SessionPacketCounts;
    std::vector<std::unique_ptr<SMember>> m_Members;
    // (object id, sequence) -> the due frame a control message was given.
    std::map<std::pair<int32_t, uint32_t>, int32_t> m_GivenDueFrames;
};
