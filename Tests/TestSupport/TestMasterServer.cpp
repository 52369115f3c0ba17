#include "TestSupport/TestMasterServer.h"

#include <chrono>

namespace {

void PutU8(std::vector<uint8_t>& out, uint8_t v) { out.push_back(v); }
void PutU16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutChars(std::vector<uint8_t>& out, const std::string& text, size_t count) {
    for (size_t i = 0; i < count; ++i) out.push_back(i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
}
// The 16-unit owner name field: the units as given, the rest 0.
void PutOwnerName(std::vector<uint8_t>& out, const std::u16string& name) {
    for (size_t i = 0; i < 16; ++i) PutU16(out, i < name.size() ? name[i] : 0);
}

std::map<uint32_t, const STestGame*> ById(const std::vector<STestGame>& games) {
    std::map<uint32_t, const STestGame*> out;
    for (const STestGame& g : games) out[g.uGameID] = &g;
    return out;
}

} // namespace

CGameListAnswer::CGameListAnswer(uint8_t result, uint32_t version, uint16_t total) {
    m_Bytes = {181, 0, result};
    PutU32(m_Bytes, version);
    PutU16(m_Bytes, total);
    PutU16(m_Bytes, 0); // the length, by Finish
}

std::vector<uint8_t> CGameListAnswer::FullEntry(const STestGame& g) {
    std::vector<uint8_t> e;
    PutU32(e, g.uGameID);
    PutU32(e, g.uChallengeID);
    PutU32(e, g.uRegion);
    PutU8(e, g.uReady);
    PutU8(e, g.uNumPlayers);
    PutU16(e, static_cast<uint16_t>(g.iPing));
    PutU32(e, g.uFlags);
    PutU8(e, g.uTimeLeft);
    PutU32(e, g.uOwnerID);
    PutU32(e, g.uOwnerEarnings);
    PutOwnerName(e, g.ownerName);
    for (char16_t c : g.gameName) PutU16(e, c);
    PutU16(e, 0);
    PutU32(e, g.uServerIP);
    PutU16(e, g.uServerPort);
    PutU32(e, static_cast<uint32_t>(g.iOwnTeamID));
    PutU32(e, static_cast<uint32_t>(g.iOpponentTeamID));
    PutU8(e, static_cast<uint8_t>((g.uMaxPlayers & 0x7F) | (g.bPrivate ? 0x80 : 0)));
    PutU32(e, g.uLanIP);
    PutU16(e, g.uLanPort);
    PutChars(e, g.country, 2);
    PutChars(e, g.sponsoredTeam, 2);
    PutU8(e, g.uNATType);
    PutU32(e, g.uCarried1);
    PutU8(e, g.uCarried2);
    PutU8(e, g.uSelector);
    return e;
}

CGameListAnswer& CGameListAnswer::Full(const STestGame& game) { return Raw(FullEntry(game)); }

CGameListAnswer& CGameListAnswer::New(const STestGame& game) {
    m_Bytes.push_back(0);
    return Full(game);
}

CGameListAnswer& CGameListAnswer::Update(const STestGame& g, uint8_t bits) {
    PutU8(m_Bytes, static_cast<uint8_t>(1 | (bits & 0xF0)));
    PutU32(m_Bytes, g.uGameID);
    if (bits & 0x80) PutU8(m_Bytes, g.uNumPlayers);
    if (bits & 0x40) PutU16(m_Bytes, static_cast<uint16_t>(g.iPing));
    if (bits & 0x20) {
        PutU32(m_Bytes, g.uOwnerID);
        PutU32(m_Bytes, g.uOwnerEarnings);
        PutOwnerName(m_Bytes, g.ownerName);
    }
    if (bits & 0x10) PutU8(m_Bytes, g.uTimeLeft);
    return *this;
}

CGameListAnswer& CGameListAnswer::Removal(uint32_t gameId) {
    PutU8(m_Bytes, 2);
    PutU32(m_Bytes, gameId);
    return *this;
}

CGameListAnswer& CGameListAnswer::End() {
    PutU8(m_Bytes, 3);
    return *this;
}

CGameListAnswer& CGameListAnswer::Raw(const std::vector<uint8_t>& bytes) {
    m_Bytes.insert(m_Bytes.end(), bytes.begin(), bytes.end());
    return *this;
}

std::vector<uint8_t> CGameListAnswer::Finish() const {
    std::vector<uint8_t> out = m_Bytes;
    out[9] = static_cast<uint8_t>(out.size());
    out[10] = static_cast<uint8_t>(out.size() >> 8);
    return out;
}

CTestMasterServer::CTestMasterServer() { m_Versions[m_uVersion] = {}; }

CTestMasterServer::~CTestMasterServer() { Stop(); }

bool CLoopbackPeerThread::Start(uint16_t connections, const Platform::TransportLimits& limits,
                                std::function<void()> round) {
    m_pPeer = Platform::CreateTransportPeer(limits);
    if (m_pPeer->Startup(connections, 0, "127.0.0.1") != Platform::StartupResult::Started) return false;
    m_pPeer->SetMaximumIncomingConnections(connections);
    m_uPort = m_pPeer->GetLocalAddress().uPort;
    m_bStop = false;
    m_Thread = std::thread([this, round = std::move(round)] {
        while (!m_bStop) round();
    });
    return true;
}

void CLoopbackPeerThread::Stop() {
    if (m_Thread.joinable()) {
        m_bStop = true;
        m_Thread.join();
    }
    if (m_pPeer) {
        m_pPeer->Shutdown(0);
        m_pPeer.reset();
    }
}

bool CTestMasterServer::Start() {
    Platform::TransportLimits limits;
    limits.uMaxPacketBytes = 1048576;
    limits.uMaxWaitingBytes = 2 * 1048576;
    return m_Loop.Start(8, limits, [this] { Round(); });
}

void CTestMasterServer::Stop() { m_Loop.Stop(); }

void CTestMasterServer::Round() {
    Platform::ITransportPeer& peer = *m_Loop.Peer();
    if (m_bDrop.exchange(false)) {
        std::vector<Platform::SystemAddress> clients;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            clients.swap(m_Clients);
        }
        for (const Platform::SystemAddress& c : clients) peer.CloseConnection(c, true);
    }
    Platform::Packet* packet = peer.Receive();
    if (packet == nullptr) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return;
    }
    const uint8_t id = packet->data[0];
    if (id == Platform::ID_NEW_INCOMING_CONNECTION) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Clients.push_back(packet->systemAddress);
    } else if (id == Platform::ID_DISCONNECTION_NOTIFICATION || id == Platform::ID_CONNECTION_LOST) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        std::erase(m_Clients, packet->systemAddress);
    } else if (!Platform::IsTransportNotificationId(id)) {
        Answer(*packet);
    }
    peer.DeallocatePacket(packet);
}

void CTestMasterServer::Answer(const Platform::Packet& packet) {
    const uint8_t id = packet.data[0];
    std::vector<uint8_t> answer;
    std::function<void(const std::vector<uint8_t>&, Platform::SystemAddress)> reverseConnect;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Requests.emplace_back(packet.data, packet.data + packet.length);
        if (m_Unanswered[id] || packet.length < 2) return;
        auto queued = m_Queued.find(id);
        if (queued != m_Queued.end() && !queued->second.empty()) {
            answer = std::move(queued->second.front());
            queued->second.erase(queued->second.begin());
        } else {
            switch (id) {
            case 175:
                answer.assign(23, 0);
                answer[2] = m_uCreateResult;
                for (int i = 0; i < 4; ++i) answer[3 + i] = static_cast<uint8_t>(m_uNewGameID >> (8 * i));
                answer[7] = 0x11; // the two carried values
                answer[11] = 0x22;
                break;
            case 176: answer = {0, 0, m_uDeleteResult}; break;
            case 178:
            case 179:
                answer.assign(36, 0);
                answer[2] = m_uCheckResult;
                break;
            case 180:
            case 182:
            case 183:
            case 184:
            case 186: answer = {0, 0, 1}; break;
            case 181: {
                int32_t version = -1;
                if (packet.length >= 10)
                    version = static_cast<int32_t>(uint32_t(packet.data[6]) | uint32_t(packet.data[7]) << 8 |
                                                   uint32_t(packet.data[8]) << 16 | uint32_t(packet.data[9]) << 24);
                answer = BuildListAnswer(version);
                break;
            }
            case 207:
                answer = {0, 0, m_uNewsResult};
                PutU16(answer, static_cast<uint16_t>(2 * m_NewsText.size()));
                for (char16_t c : m_NewsText) PutU16(answer, c);
                break;
            case 222: reverseConnect = m_ReverseConnectHook; break; // never answered
            default: return; // ids of later pieces: no answer
            }
        }
    }
    if (reverseConnect) {
        reverseConnect(std::vector<uint8_t>(packet.data, packet.data + packet.length), packet.systemAddress);
        return;
    }
    if (answer.size() < 2) return;
    answer[0] = id;
    answer[1] = packet.data[1];
    m_Loop.Peer()->Send(answer.data(), static_cast<uint32_t>(answer.size()), Platform::MEDIUM_PRIORITY,
                        Platform::RELIABLE, packet.systemAddress);
}

std::vector<uint8_t> CTestMasterServer::BuildListAnswer(int32_t version) const {
    const std::vector<STestGame>& now = m_Versions.at(m_uVersion);
    auto then = version < 0 ? m_Versions.end() : m_Versions.find(static_cast<uint32_t>(version));
    if (then == m_Versions.end()) {
        CGameListAnswer a(1, m_uVersion, static_cast<uint16_t>(now.size()));
        for (const STestGame& g : now) a.Full(g);
        return a.Finish();
    }
    const std::vector<STestGame>& old = then->second;
    const auto oldById = ById(old), nowById = ById(now);
    uint16_t removed = 0;
    for (const STestGame& g : old)
        if (!nowById.contains(g.uGameID)) ++removed;
    CGameListAnswer a(2, m_uVersion, static_cast<uint16_t>(now.size() + removed));
    for (const STestGame& g : now) {
        auto found = oldById.find(g.uGameID);
        if (found == oldById.end()) {
            a.New(g);
            continue;
        }
        const STestGame* before = found->second;
        uint8_t bits = 0;
        if (before->uNumPlayers != g.uNumPlayers) bits |= 0x80;
        if (before->iPing != g.iPing) bits |= 0x40;
        if (before->uOwnerID != g.uOwnerID || before->uOwnerEarnings != g.uOwnerEarnings ||
            before->ownerName != g.ownerName)
            bits |= 0x20;
        if (before->uTimeLeft != g.uTimeLeft) bits |= 0x10;
        if (bits != 0) a.Update(g, bits);
    }
    for (const STestGame& g : old)
        if (!nowById.contains(g.uGameID)) a.Removal(g.uGameID);
    return a.End().Finish();
}

void CTestMasterServer::AddGame(const STestGame& game) { AddGames({game}); }

void CTestMasterServer::AddGames(const std::vector<STestGame>& added) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::vector<STestGame> games = m_Versions[m_uVersion];
    games.insert(games.end(), added.begin(), added.end());
    m_Versions[++m_uVersion] = std::move(games);
}

void CTestMasterServer::UpdateGame(const STestGame& game) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::vector<STestGame> games = m_Versions[m_uVersion];
    for (STestGame& g : games)
        if (g.uGameID == game.uGameID) g = game;
    m_Versions[++m_uVersion] = std::move(games);
}

void CTestMasterServer::RemoveGame(uint32_t gameId) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::vector<STestGame> games = m_Versions[m_uVersion];
    std::erase_if(games, [gameId](const STestGame& g) { return g.uGameID == gameId; });
    m_Versions[++m_uVersion] = std::move(games);
}

uint32_t CTestMasterServer::ListVersion() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_uVersion;
}

void CTestMasterServer::QueueAnswer(uint8_t id, std::vector<uint8_t> answer) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Queued[id].push_back(std::move(answer));
}

void CTestMasterServer::SetUnanswered(uint8_t id, bool unanswered) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Unanswered[id] = unanswered;
}

void CTestMasterServer::SetCreateAnswer(uint8_t result, uint32_t newGameId) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_uCreateResult = result;
    m_uNewGameID = newGameId;
}

void CTestMasterServer::SetDeleteResult(uint8_t result) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_uDeleteResult = result;
}

void CTestMasterServer::SetCheckResult(uint8_t result) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_uCheckResult = result;
}

void CTestMasterServer::SetNewsAnswer(uint8_t result, const std::u16string& text) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_uNewsResult = result;
    m_NewsText = text;
}

void CTestMasterServer::SetReverseConnectHook(
    std::function<void(const std::vector<uint8_t>&, Platform::SystemAddress)> hook) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_ReverseConnectHook = std::move(hook);
}

std::vector<std::vector<uint8_t>> CTestMasterServer::Requests() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Requests;
}

std::vector<std::vector<uint8_t>> CTestMasterServer::Requests(uint8_t id) const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::vector<std::vector<uint8_t>> out;
    for (const auto& r : m_Requests)
        if (r[0] == id) out.push_back(r);
    return out;
}

int CTestMasterServer::Clients() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return static_cast<int>(m_Clients.size());
}

void CTestMasterServer::DropClients() { m_bDrop = true; }
