/*
 * Runs a small dedicated server on the loopback address for tests, with one transport peer for
 * service requests and one for the game session. A single thread receives from both, answers
 * create and join requests, and relays session packets between the host and the other members.
 * Message batches are decoded with the sender's stream, given new due frames and coded again for
 * each receiver. Test threads only queue orders, set answers or read counters; m_Mutex guards what
 * they share with the server thread, and the private helpers expect it to be held already. Start
 * must succeed before traffic flows, and Stop joins the thread before it closes the peers.
 */
#include "TestServices/TestDedicatedServer.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "Game/Game/Message/Message.h"
#include "Network/Message/MessageBatch.h"
#include "Network/Message/MessageCompressor.h"
#include "Network/MessageReceiveBuffer/MessageReceiveBuffer.h"
#include "Shared/Utilities/LittleEndian.h"

namespace {

constexpr uint8_t c_uCreate = 128;
constexpr uint8_t c_uJoin = 129;
constexpr uint8_t c_uConnectedToSession = 130;
constexpr uint8_t c_uPeerDisconnected = 131;
constexpr uint8_t c_uAssignHost = 132;
constexpr uint8_t c_uTerminated = 134;
constexpr uint8_t c_uPeerListREQ = 205;
constexpr uint8_t c_uPeerListACK = 206;
constexpr uint8_t c_uSyncREQ = 207;
constexpr uint8_t c_uSyncACK = 208;
constexpr uint8_t c_uSetSynced = 209;
constexpr uint8_t c_uSnapShotREQ = 210;
constexpr uint8_t c_uKick = 212;
constexpr uint8_t c_uKeepAlive = 214;
// A 205 must have exactly this length, while a 206 may be longer than its 55 byte header.
// ForwardPeerList relies on that minimum when it overwrites bytes 5 to 16.
constexpr uint32_t c_uPeerListREQSize = 54;
constexpr uint32_t c_uPeerListACKHeaderSize = 55;
constexpr uint32_t c_uSessionNoticeSize = 8;
constexpr int c_iMaxPeers = 32;
constexpr uint32_t c_uFrameMs = 20;

uint64_t SteadyMicroseconds() {
    return (uint64_t)std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Byte 0 is the id, bytes 1 to 3 stay zero and the player id stands at 4, low byte first.
std::vector<uint8_t> Notice(uint8_t id, uint32_t playerId) {
    std::vector<uint8_t> p(c_uSessionNoticeSize, 0);
    p[0] = id;
    PutLe32(&p[4], playerId);
    return p;
}

// One batch entry with the controller id that only SetAsHumanControlled messages carry; it stays
// -1 for the others.
struct SDecoded {
    SMessageWindowEntry entry;
    int32_t iController;
};

// The entries of a batch through the sender's stream; false for bad data.
bool DecodeBatch(const uint8_t* data, uint32_t length, CMessageDecompressor& stream, std::vector<SDecoded>& out) {
    CMessageBatchReader reader;
    if (!reader.Open(data, length, stream)) return false;
    while (reader.Remaining() > 0) {
        SDecoded d{{{0, -1, 0, 0, {}}, 0xFFFFFFFFu}, -1};
        if (!reader.Next(d.entry)) return false;
        // The controller id follows its message in the stream, so it has to be read before the
        // next entry. EncodeBatch writes it at the same place.
        if (d.entry.m_Inst.m_eType == CMessage::eType_SetAsHumanControlled && !reader.ReadControllerID(d.iController))
            return false;
        out.push_back(d);
    }
    reader.Close();
    return true;
}

// The entries as one batch through the receiver's stream, as the game
// peer's window codes it.
std::vector<uint8_t> EncodeBatch(const std::vector<SDecoded>& entries, CMessageCompressor& stream, bool toOne,
                                 uint32_t target) {
    std::vector<uint8_t> packet;
    packet.push_back(toOne ? MessageBatch_c_uiToOne : MessageBatch_c_uiToAll);
    if (toOne)
        for (int i = 0; i < 4; ++i) packet.push_back(uint8_t(target >> (8 * i)));
    // The count ends the header, which is 2 bytes for a batch to all and 6 for a batch to one,
    // with the target's id between, low byte first.
    packet.push_back(uint8_t(entries.size()));
    // The packager writes into 32 bit words, hence the room in bytes divided by 4. Only the bytes
    // that Close reports go into the packet.
    std::vector<uint32_t> words(MessageBatch_c_iStreamRoom / 4, 0);
    CPackager& p = stream.Packager();
    p.OpenForWrite(words.data(), MessageBatch_c_iStreamRoom);
    for (const SDecoded& d : entries) {
        stream.Compress(d.entry);
        if (d.entry.m_Inst.m_eType == CMessage::eType_SetAsHumanControlled) stream.WriteControllerID(d.iController);
    }
    const int32_t bytes = p.Close();
    const uint8_t* raw = reinterpret_cast<const uint8_t*>(words.data());
    packet.insert(packet.end(), raw, raw + bytes);
    return packet;
}

} // namespace

// One game peer of the session.
struct CTestDedicatedServer::SMember {
    Platform::SystemAddress address;
    // 64 bits wide so that -1 can mean not named yet without taking a value from the 32 bit player
    // ids.
    int64_t iPlayerID = -1;
    bool bHost = false;
    bool bJoined = false; // gets the batches
    bool bSynced = false;
    int32_t iLastDueFrame = -1;
    std::vector<uint8_t> PeerListRequest; // its 205 while the host has not answered it
    CMessageDecompressor From200, From201;
    CMessageCompressor To200, To201;
};

CTestDedicatedServer::CTestDedicatedServer() = default;
CTestDedicatedServer::~CTestDedicatedServer() { Stop(); }

// After a false return the peers made so far still exist, and Stop releases them.
bool CTestDedicatedServer::Start(uint16_t servicePort) {
    m_pService = Platform::CreateTransportPeer();
    m_pSession = Platform::CreateTransportPeer();
    if (m_pService->Startup(8, servicePort, "127.0.0.1") != Platform::StartupResult::Started) return false;
    // Port 0 lets the system choose a free port. The real one is read back below, and join and
    // create answers hand it out.
    if (m_pSession->Startup(c_iMaxPeers, 0, "127.0.0.1") != Platform::StartupResult::Started) return false;
    m_pService->SetMaximumIncomingConnections(8);
    m_pSession->SetMaximumIncomingConnections(c_iMaxPeers);
    m_uServicePort = m_pService->GetLocalAddress().uPort;
    m_uSessionPort = m_pSession->GetLocalAddress().uPort;
    m_uStartMicroseconds = SteadyMicroseconds();
    m_bStop = false;
    // The thread comes last because Run uses the peers, and Frame the start time, from its first
    // pass.
    m_Thread = std::thread([this] { Run(); });
    return true;
}

// The thread is joined first because Run still uses both peers until it ends. A second call finds
// no thread and no peers and does nothing, so the destructor can follow an explicit Stop.
void CTestDedicatedServer::Stop() {
    if (m_Thread.joinable()) {
        m_bStop = true;
        m_Thread.join();
    }
    for (auto* peer : {&m_pService, &m_pSession})
        if (*peer) {
            (*peer)->Shutdown(0);
            peer->reset();
        }
}

uint32_t CTestDedicatedServer::NowMs() const {
    return uint32_t((SteadyMicroseconds() - m_uStartMicroseconds) / 1000);
}

// Frames count from 1 and last 20 ms: 0 to 19 ms is frame 1, and 45 ms is frame 3.
uint32_t CTestDedicatedServer::Frame() const { return 1 + NowMs() / c_uFrameMs; }

void CTestDedicatedServer::SetAnswer(uint8_t requestId, const SAnswer& answer) {
    std::lock_guard lock(m_Mutex);
    m_Answers[requestId] = answer;
}

// Returns a copy, since the server thread can add requests as soon as the lock is released.
std::vector<std::vector<uint8_t>> CTestDedicatedServer::Requests() const {
    std::lock_guard lock(m_Mutex);
    return m_Requests;
}

std::vector<std::vector<uint8_t>> CTestDedicatedServer::Requests(uint8_t id) const {
    std::lock_guard lock(m_Mutex);
    std::vector<std::vector<uint8_t>> out;
    for (const auto& r : m_Requests)
        if (r[0] == id) out.push_back(r);
    return out;
}

int CTestDedicatedServer::ServiceClients() const {
    std::lock_guard lock(m_Mutex);
    return int(m_ServiceClients.size());
}

// Only queues the order. Run carries it out on its next pass, so the clients may still be counted
// right after this returns.
void CTestDedicatedServer::DropServiceClients() {
    std::lock_guard lock(m_Mutex);
    m_Orders.push_back({EOrder::DropService, 0, {}});
}

void CTestDedicatedServer::SendToServiceClients(const std::vector<uint8_t>& data) {
    std::lock_guard lock(m_Mutex);
    m_Orders.push_back({EOrder::SendService, 0, data});
}

void CTestDedicatedServer::AssignHost(uint32_t playerId) {
    std::lock_guard lock(m_Mutex);
    m_Orders.push_back({EOrder::AssignHost, playerId, {}});
}

void CTestDedicatedServer::TerminateSession() {
    std::lock_guard lock(m_Mutex);
    m_Orders.push_back({EOrder::Terminate, 0, {}});
}

int64_t CTestDedicatedServer::HostPlayerID() const {
    std::lock_guard lock(m_Mutex);
    return m_iHostPlayerID;
}

int CTestDedicatedServer::SessionPeers() const {
    std::lock_guard lock(m_Mutex);
    return int(m_Members.size());
}

// Peers that have not told their player id are left out here, though SessionPeers counts them.
std::set<uint32_t> CTestDedicatedServer::SessionPlayers() const {
    std::lock_guard lock(m_Mutex);
    std::set<uint32_t> out;
    for (const auto& m : m_Members)
        if (m->iPlayerID >= 0) out.insert(uint32_t(m->iPlayerID));
    return out;
}

int CTestDedicatedServer::SessionPacketCount(uint8_t id) const {
    std::lock_guard lock(m_Mutex);
    auto it = m_SessionPacketCounts.find(id);
    return it == m_SessionPacketCounts.end() ? 0 : it->second;
}

void CTestDedicatedServer::Run() {
    while (!m_bStop) {
        std::vector<SOrder> orders;
        {
            // The lock is held while the orders run, not just for the swap, because they read and
            // change the client and member lists.
            std::lock_guard lock(m_Mutex);
            orders.swap(m_Orders);
            for (const SOrder& o : orders) {
                switch (o.eOrder) {
                case EOrder::DropService:
                    for (const auto& c : m_ServiceClients) m_pService->CloseConnection(c, true);
                    // The list is emptied at once, without waiting for the disconnections to be
                    // reported.
                    m_ServiceClients.clear();
                    break;
                case EOrder::SendService:
                    for (const auto& c : m_ServiceClients)
                        m_pService->Send(o.data.data(), uint32_t(o.data.size()), Platform::MEDIUM_PRIORITY,
                                         Platform::RELIABLE, c);
                    break;
                case EOrder::AssignHost: NameHost(o.uPlayerId); break;
                case EOrder::Terminate: {
                    const uint8_t p[1] = {c_uTerminated};
                    // Members are only told of the end; their connections and the session's entry
                    // stay.
                    for (auto& m : m_Members) SendToMember(*m, p, 1);
                    break;
                }
                }
            }
        }
        // Each pass takes at most one packet from each peer, so neither can starve the other. The
        // thread sleeps only when both had nothing.
        bool idle = true;
        if (Platform::Packet* packet = m_pService->Receive()) {
            idle = false;
            ServeService(*packet);
            m_pService->DeallocatePacket(packet);
        }
        if (Platform::Packet* packet = m_pSession->Receive()) {
            idle = false;
            ServeSession(*packet);
            m_pSession->DeallocatePacket(packet);
        }
        if (idle) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void CTestDedicatedServer::ServeService(const Platform::Packet& packet) {
    const uint8_t id = packet.data[0];
    std::lock_guard lock(m_Mutex);
    if (id == Platform::ID_NEW_INCOMING_CONNECTION) {
        m_ServiceClients.push_back(packet.systemAddress);
        return;
    }
    if (id == Platform::ID_DISCONNECTION_NOTIFICATION || id == Platform::ID_CONNECTION_LOST) {
        std::erase(m_ServiceClients, packet.systemAddress);
        return;
    }
    if (Platform::IsTransportNotificationId(id)) return;
    // Recorded before any check, so tests also see requests that are too short, have another id or
    // get no answer.
    m_Requests.emplace_back(packet.data, packet.data + packet.length);
    if ((id != c_uCreate && id != c_uJoin) || packet.length < 8) return;

    // An id without a set answer uses the defaults of SAnswer.
    const SAnswer how = m_Answers.count(id) ? m_Answers[id] : SAnswer{};
    if (!how.bAnswer) return;
    const uint32_t gameId = GetLe32(packet.data + 4);
    uint8_t refusal = 0;
    // A set refusal, even 0, skips the session checks, so such a create registers no session and
    // names no host.
    if (how.iRefusal >= 0) {
        refusal = uint8_t(how.iRefusal);
    } else if (id == c_uCreate) {
        // A create for a known game id is refused with 5, and a join for an unknown one with 4.
        // The first successful create that carries a player id, 12 bytes or more, also names the
        // host if there is none yet.
        if (m_Sessions.count(gameId))
            refusal = 5;
        else if (packet.length >= 12)
            m_Sessions[gameId] = GetLe32(packet.data + 8);
        if (refusal == 0 && m_iHostPlayerID < 0 && packet.length >= 12) m_iHostPlayerID = GetLe32(packet.data + 8);
    } else if (!m_Sessions.count(gameId)) {
        refusal = 4;
    }
    // A set port wins even in a refusal. Otherwise a refusal carries 0 and a success the one
    // session port that all games share.
    const uint16_t port = how.iPort >= 0 ? uint16_t(how.iPort) : (refusal != 0 ? 0 : m_uSessionPort);
    std::vector<uint8_t> answer(16, 0);
    answer[0] = id;
    PutLe32(&answer[4], how.bOtherGameID ? gameId + 1 : gameId);
    // The session's address and port in network byte order.
    for (int i = 0; i < 4; ++i) answer[8 + i] = uint8_t(how.uAddress >> (24 - 8 * i));
    answer[12] = uint8_t(port >> 8);
    answer[13] = uint8_t(port);
    answer[14] = how.uByte14;
    answer[15] = refusal;
    // Cuts the answer short or fills it with zeros, so tests can send odd lengths; length 0 sends
    // nothing.
    answer.resize(how.uLength, 0);
    if (answer.empty()) return;
    m_pService->Send(answer.data(), uint32_t(answer.size()), Platform::MEDIUM_PRIORITY, Platform::RELIABLE,
                     packet.systemAddress);
}

CTestDedicatedServer::SMember* CTestDedicatedServer::FindMember(const Platform::SystemAddress& address) {
    for (auto& m : m_Members)
        if (m->address == address) return m.get();
    return nullptr;
}

CTestDedicatedServer::SMember* CTestDedicatedServer::FindPlayer(uint32_t playerId) {
    for (auto& m : m_Members)
        if (m->iPlayerID == int64_t(playerId)) return m.get();
    return nullptr;
}

CTestDedicatedServer::SMember* CTestDedicatedServer::HostMember() {
    for (auto& m : m_Members)
        if (m->bHost) return m.get();
    return nullptr;
}

void CTestDedicatedServer::SendToMember(SMember& member, const uint8_t* data, uint32_t length) {
    // Reliable and ordered, because coded batches can only be decoded in the order they were
    // coded, and a peer list has to arrive before the batches that follow it.
    m_pSession->Send(data, length, Platform::HIGH_PRIORITY, Platform::RELIABLE_ORDERED, member.address);
}

void CTestDedicatedServer::SendHostNotice(SMember& member) {
    if (m_iHostPlayerID < 0) return;
    const std::vector<uint8_t> p = Notice(c_uAssignHost, uint32_t(m_iHostPlayerID));
    SendToMember(member, p.data(), uint32_t(p.size()));
}

// The host's connection: it gets the batches and the requests of the others;
// those not answered yet go to it now.
void CTestDedicatedServer::MarkHost(SMember& member) {
    // Without this return, each further 206 from the host would send him the waiting requests
    // again.
    if (member.bHost) return;
    for (auto& m : m_Members) m->bHost = false;
    member.bHost = true;
    member.bJoined = true;
    if (m_iHostPlayerID >= 0) member.iPlayerID = m_iHostPlayerID;
    for (auto& m : m_Members)
        if (m.get() != &member && !m->PeerListRequest.empty())
            SendToMember(member, m->PeerListRequest.data(), uint32_t(m->PeerListRequest.size()));
}

// The flags are cleared first so that MarkHost does its full work even for the member who was host
// already. If the player is not connected or has not named himself, no member is host for now, but
// the id is kept and everyone is told.
void CTestDedicatedServer::NameHost(uint32_t playerId) {
    m_iHostPlayerID = playerId;
    for (auto& m : m_Members) m->bHost = false;
    if (SMember* host = FindPlayer(playerId)) MarkHost(*host);
    for (auto& m : m_Members) SendHostNotice(*m);
}

void CTestDedicatedServer::SetSessionsEndWithTheirPeers(bool on) {
    std::lock_guard lock(m_Mutex);
    m_bSessionsEndWithTheirPeers = on;
}

void CTestDedicatedServer::RemoveMember(const Platform::SystemAddress& address) {
    auto it = std::find_if(m_Members.begin(), m_Members.end(), [&](const auto& m) { return m->address == address; });
    if (it == m_Members.end()) return;
    // The id is copied before the erase destroys the member, and the erase comes before the
    // notice, so that only those who remain are told.
    const int64_t playerId = (*it)->iPlayerID;
    m_Members.erase(it);
    if (m_bSessionsEndWithTheirPeers && m_Members.empty()) {
        m_Sessions.clear();
        m_iHostPlayerID = -1;
        // A later session can use the same object ids and sequences again, and would otherwise get
        // due frames from the ended one.
        m_GivenDueFrames.clear();
    }
    // A peer that never gave its player id leaves without a notice.
    if (playerId < 0) return;
    const std::vector<uint8_t> p = Notice(c_uPeerDisconnected, uint32_t(playerId));
    for (auto& m : m_Members) SendToMember(*m, p.data(), uint32_t(p.size()));
}

void CTestDedicatedServer::ServeSession(const Platform::Packet& packet) {
    const uint8_t id = packet.data[0];
    std::lock_guard lock(m_Mutex);
    if (id == Platform::ID_NEW_INCOMING_CONNECTION) {
        auto member = std::make_unique<SMember>();
        member->address = packet.systemAddress;
        // The reference stays good after the move, since the list holds pointers and the member
        // itself does not move.
        SMember& m = *member;
        m_Members.push_back(std::move(member));
        const uint8_t connected[1] = {c_uConnectedToSession};
        SendToMember(m, connected, 1);
        SendHostNotice(m);
        return;
    }
    if (id == Platform::ID_DISCONNECTION_NOTIFICATION || id == Platform::ID_CONNECTION_LOST) {
        RemoveMember(packet.systemAddress);
        return;
    }
    if (Platform::IsTransportNotificationId(id)) return;
    // Counted before the sender is looked up and before any length check, so ignored packets count
    // too.
    ++m_SessionPacketCounts[id];
    SMember* from = FindMember(packet.systemAddress);
    if (!from) return;
    switch (id) {
    case c_uKeepAlive:
        // A keep-alive makes its sender the host unless he has named himself as a player other
        // than the known host. A host who never sends a 205 is found this way.
        if (!from->bHost && (m_iHostPlayerID < 0 || from->iPlayerID < 0 || from->iPlayerID == m_iHostPlayerID))
            MarkHost(*from);
        break;
    case c_uPeerListREQ:
        if (packet.length == c_uPeerListREQSize) ForwardPeerListRequest(*from, packet);
        break;
    case c_uPeerListACK:
        if (packet.length >= c_uPeerListACKHeaderSize) ForwardPeerList(*from, packet);
        break;
    case MessageBatch_c_uiToAll:
    case MessageBatch_c_uiToOne: RelayBatch(*from, packet); break;
    case c_uSyncREQ:
        if (packet.length == 8) AnswerSyncRequest(*from, packet);
        break;
    case c_uSetSynced:
        if (packet.length == 2) RelaySynced(*from, packet);
        break;
    case c_uSnapShotREQ:
        if (SMember* host = HostMember(); host && host != from) SendToMember(*host, packet.data, packet.length);
        break;
    case c_uKick:
        // Only the host can kick. The packet is passed to the player it names, and his connection
        // is not closed here.
        if (from->bHost && packet.length == 9)
            if (SMember* kicked = FindPlayer(GetLe32(packet.data + 1))) SendToMember(*kicked, packet.data, packet.length);
        break;
    default: break;
    }
}

void CTestDedicatedServer::ForwardPeerListRequest(SMember& from, const Platform::Packet& packet) {
    const uint32_t playerId = GetLe32(packet.data + 1);
    from.iPlayerID = playerId;
    if (m_iHostPlayerID < 0) {
        // Nobody created the session: the first to name himself hosts it.
        NameHost(playerId);
        return;
    }
    if (int64_t(playerId) == m_iHostPlayerID) {
        MarkHost(from);
        return;
    }
    // Kept until a peer list answers it, so that MarkHost can pass it to a host who turns up
    // later.
    from.PeerListRequest.assign(packet.data, packet.data + packet.length);
    for (auto& m : m_Members)
        if (m.get() != &from) SendToMember(*m, packet.data, packet.length);
}

void CTestDedicatedServer::ForwardPeerList(SMember& from, const Platform::Packet& packet) {
    // Whoever answers with a peer list is taken as the host, even if no keep-alive has marked him
    // yet.
    MarkHost(from);
    SMember* requester = FindPlayer(GetLe32(packet.data + 1));
    if (!requester || requester == &from) return;
    std::vector<uint8_t> p(packet.data, packet.data + packet.length);
    // The requester decodes what this server codes for it, not the host's
    // batches: it starts from the server's coder state.
    PutLe32(&p[5], uint32_t(requester->To200.PreviousDueFrame()));
    PutLe32(&p[9], uint32_t(requester->To200.PreviousType()));
    PutLe32(&p[13], uint32_t(requester->To200.PreviousObjectID()));
    requester->PeerListRequest.clear();
    requester->bJoined = true;
    SendToMember(*requester, p.data(), uint32_t(p.size()));
}

// As the host of a player-hosted game does: a message due before the
// server's frame, or not after the sender's last, is due a little later;
// the repeated copy of a control message gets the due frame its first copy
// got.
void CTestDedicatedServer::RetimeDueFrame(SMember& from, CMessage::SInst& inst, uint32_t sequence) {
    int32_t& due = inst.m_iDueFrameNumber;
    // A due frame of 0 passes unchanged and does not count as the sender's last.
    if (due == 0) return;
    // Object 0 is every sender's (their sequences would meet): not kept.
    const bool control = IsControlMessageType(inst.m_eType) && inst.m_iObjectID > 0;
    const auto key = std::make_pair(inst.m_iObjectID, sequence);
    if (control) {
        // The stored frame is used even if it has passed by now, and the sender's last due frame
        // is not touched.
        const auto seen = m_GivenDueFrames.find(key);
        if (seen != m_GivenDueFrames.end()) {
            due = seen->second;
            return;
        }
    }
    const int32_t frame = int32_t(Frame());
    // At frame 100 with a last due frame of 101, a message due at 95 moves to 102. With a last of
    // 110 it moves to 111, so one sender's frames keep rising. A message due at 105 after a last
    // of 103 stays as it is.
    if (due <= frame || due <= from.iLastDueFrame) {
        due = frame + 2;
        if (due <= from.iLastDueFrame) due = from.iLastDueFrame + 1;
    }
    from.iLastDueFrame = due;
    if (control) m_GivenDueFrames[key] = due;
}

void CTestDedicatedServer::RelayBatch(SMember& from, const Platform::Packet& packet) {
    const bool toOne = packet.data[0] == MessageBatch_c_uiToOne;
    std::vector<SDecoded> entries;
    // Decoded before the target or the receivers are looked at, because the sender's stream has to
    // advance even when nobody gets the batch.
    if (!DecodeBatch(packet.data, packet.length, toOne ? from.From201 : from.From200, entries) || entries.empty())
        return;
    for (SDecoded& d : entries) RetimeDueFrame(from, d.entry.m_Inst, d.entry.m_uiSequence);
    if (toOne) {
        if (packet.length < 6) return;
        const uint32_t target = GetLe32(packet.data + 1);
        SMember* to = FindPlayer(target);
        if (!to) return;
        const std::vector<uint8_t> p = EncodeBatch(entries, to->To201, true, target);
        SendToMember(*to, p.data(), uint32_t(p.size()));
        return;
    }
    // The sender gets his own batch back too if he has joined, with the new due frames. Members
    // who have not joined are skipped before coding, which leaves their To200 untouched.
    for (auto& m : m_Members) {
        if (!m->bJoined) continue;
        const std::vector<uint8_t> p = EncodeBatch(entries, m->To200, false, 0);
        SendToMember(*m, p.data(), uint32_t(p.size()));
    }
}

void CTestDedicatedServer::AnswerSyncRequest(SMember& from, const Platform::Packet& packet) {
    const uint32_t now = NowMs();
    // The subtraction wraps in 32 bits and is then read as signed, so either clock may be ahead:
    // 1000 here and 1500 there gives -500, and 10 here against 4294967290 there gives 16.
    const double difference = double(int32_t(now - GetLe32(packet.data + 4)));
    uint64_t bits;
    std::memcpy(&bits, &difference, sizeof bits);
    uint8_t p[24] = {};
    p[0] = c_uSyncACK;
    // The double goes out as its raw bits, low word first, at bytes 8 to 15; the clock and the
    // frame follow.
    PutLe32(p + 8, uint32_t(bits));
    PutLe32(p + 12, uint32_t(bits >> 32));
    PutLe32(p + 16, now);
    PutLe32(p + 20, Frame());
    // Sent unreliably: a repeated answer would arrive late with an old clock value.
    m_pSession->Send(p, sizeof p, Platform::HIGH_PRIORITY, Platform::UNRELIABLE, from.address);
}

void CTestDedicatedServer::RelaySynced(SMember& from, const Platform::Packet& packet) {
    if (from.bHost) return;
    from.bSynced = packet.data[1] != 0;
    SMember* host = HostMember();
    if (!host) return;
    // The host is told 1 only when all the others are synced. With one of two synced he gets 0,
    // and a member who has not joined yet counts as not synced.
    bool all = true;
    for (auto& m : m_Members)
        if (!m->bHost && !m->bSynced) all = false;
    const uint8_t p[2] = {c_uSetSynced, uint8_t(all ? 1 : 0)};
    SendToMember(*host, p, sizeof p);
}
