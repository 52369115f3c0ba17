/*
 * Runs the master and chat servers on one thread and keeps the sessions behind them. Start() opens
 * the peers and launches Serve(), which polls each peer, passes packets to the hello, master or
 * chat handler under m_Mutex, and then expires old sessions. With a hand-over, a server has two
 * peers: one answers the hello and the other carries the real traffic. Handlers do not call
 * outside code for events; they queue them, and Flush() delivers them once the lock is released.
 * Stop() joins the thread before it destroys the peers.
 */
#include "Core.h"

#include <algorithm>
#include <cstdio>

#include "Messages.h"

namespace TestServices {

namespace {

Platform::TransportLimits Limits() {
    Platform::TransportLimits limits;
    // Leaves room for the sealing overhead on top of a payload of 1048576 bytes, so the same
    // limits serve sealed and plain peers.
    limits.uMaxPacketBytes = 1048576 + Platform::SealedTransport_c_uFrameOverhead;
    limits.uMaxWaitingBytes = 2 * 1048576;
    return limits;
}

// Returns a listening peer bound to the loopback address, or null with the reason in error, which
// may itself be null. Sealing has to wrap the peer before Startup() so that the wrapper handles
// the traffic from the first connection.
std::unique_ptr<Platform::ITransportPeer> StartPeer(uint16_t port, const SOptions& options, std::string* error) {
    std::unique_ptr<Platform::ITransportPeer> peer = Platform::CreateTransportPeer(Limits());
    if (options.bSealed) peer = Platform::CreateSealedServerPeer(std::move(peer), options.sealSecret);
    if (peer->Startup(64, port, "127.0.0.1") != Platform::StartupResult::Started) {
        if (error) *error = "cannot listen on 127.0.0.1:" + std::to_string(port);
        return nullptr;
    }
    peer->SetMaximumIncomingConnections(64);
    return peer;
}

} // namespace

// m_Fixture is declared before m_Games, so it is already filled when m_Games is built from it.
// Keep that order in the class, as members are initialised in declaration order.
CServicesCore::CServicesCore(SFixture fixture)
    : m_Fixture(std::move(fixture)), m_Random(std::random_device{}()), m_Games(m_Fixture.games) {
    m_aServers[0].uHandOverId = 135;
    m_aServers[1].uHandOverId = 250;
    for (const SAccount& a : m_Fixture.accounts) {
        // Indexing alone creates the entry with its default state.
        m_AccountStates[a.iPlayerID];
        // Keeps new ids above the fixture's: with the start value 100000, a stored id of 100004
        // moves the next one to 100005, while an id of 7 changes nothing. Room ids below follow
        // the same rule from 5000.
        for (const SOfflineMessage& m : a.offline) m_iNextMessageID = std::max(m_iNextMessageID, m.iMessageID + 1);
    }
    for (const SRoom& r : m_Fixture.rooms) {
        SChatRoom room;
        room.iID = r.iID;
        room.name = r.name;
        room.topic = r.topic;
        room.password = r.password;
        room.bFromFixture = true;
        m_Rooms[r.iID] = std::move(room);
        m_iNextRoomID = std::max(m_iNextRoomID, r.iID + 1);
    }
    // Has to come after the rooms are loaded, because the first window is a snapshot of them.
    m_Windows[m_iWindow] = ListedRooms();
}

// A std::thread that is still joinable when destroyed ends the program, so the thread is joined
// here.
CServicesCore::~CServicesCore() { Stop(); }

// May be called again while running, since it stops the old thread and peers first. If any peer
// cannot listen, those already opened are closed again and the result is false.
bool CServicesCore::Start(const SOptions& options, std::string* error) {
    Stop();
    m_uLingerMs = options.uSessionLingerMs;
    m_GameServerHost = options.gameServerHost;
    m_uGameServerPort = options.uGameServerPort;
    m_AdDatabaseHost = options.adDatabaseHost;
    m_uAdDatabasePort = options.uAdDatabasePort;
    m_bNewGameIDs = options.bNewGameIDs;
    m_bListCreatedGames = options.bListCreatedGames;
    const struct {
        EServer server;
        uint16_t port;
        EHandOver handOver;
        bool on;
    } servers[] = {{EServer::Master, options.uMasterPort, options.eMasterHandOver, true},
                   {EServer::Chat, options.uChatPort, options.eChatHandOver, options.bChat}};
    for (const auto& s : servers) {
        SServer& server = Server(s.server);
        server.eHandOver = s.handOver;
        // A server that is switched off keeps null peers; Serve() skips those and Send() returns
        // false for them.
        if (!s.on) continue;
        server.pHello = StartPeer(s.port, options, error);
        if (!server.pHello) return Stop(), false;
        // Port 0 leaves the choice of port to the system; OnHello() asks the peer for the real
        // number and tells the client.
        if (s.handOver != EHandOver::None && !(server.pAssigned = StartPeer(0, options, error))) return Stop(), false;
    }
    // Stop() leaves the flag set, so without this reset a restarted thread would leave Serve() at
    // once.
    m_bStop = false;
    m_Thread = std::thread([this] { Serve(); });
    return true;
}

// Harmless when nothing runs, and can be repeated. Do not call it from the event handler or the
// reverse-connect hook: both run on the serving thread, which cannot join itself.
void CServicesCore::Stop() {
    if (m_Thread.joinable()) {
        m_bStop = true;
        // Serve() uses the peers through raw pointers, so it must have ended before they are reset
        // below.
        m_Thread.join();
    }
    for (SServer& s : m_aServers) {
        for (auto* p : {&s.pHello, &s.pAssigned})
            if (*p) {
                (*p)->Shutdown(0);
                p->reset();
            }
        s.helloLinks.clear();
        s.servingLinks.clear();
    }
}

void CServicesCore::Serve() {
    while (!m_bStop) {
        bool any = false;
        for (EServer s : {EServer::Master, EServer::Chat}) {
            SServer& server = Server(s);
            // Takes at most one packet from each peer per round, so a busy peer cannot hold up the
            // others.
            for (Platform::ITransportPeer* peer : {server.pHello.get(), server.pAssigned.get()}) {
                if (peer == nullptr) continue;
                Platform::Packet* packet = peer->Receive();
                if (packet == nullptr) continue;
                any = true;
                {
                    std::lock_guard<std::mutex> lock(m_Mutex);
                    // Without a hand-over the configured port is itself the serving peer, so its
                    // packets go straight to the master or chat handler.
                    const bool hello = peer != server.Serving();
                    const uint8_t id = packet->data[0];
                    const SystemAddress& from = packet->systemAddress;
                    std::set<SystemAddress>& links = hello ? server.helloLinks : server.servingLinks;
                    if (id == Platform::ID_NEW_INCOMING_CONNECTION) {
                        links.insert(from);
                    } else if (id == Platform::ID_DISCONNECTION_NOTIFICATION || id == Platform::ID_CONNECTION_LOST) {
                        links.erase(from);
                        // Closing a hello link ends no session, because sessions belong to the
                        // serving link.
                        if (!hello) OnLinkClosed(s, from);
                    } else if (!Platform::IsTransportNotificationId(id)) {
                        if (hello) {
                            OnHello(s, from, packet->data, packet->length);
                        } else if (s == EServer::Master) {
                            OnMaster(from, packet->data, packet->length);
                        } else {
                            OnChat(from, packet->data, packet->length);
                        }
                    }
                }
                // The handlers read directly from the packet's buffer, so it is released only
                // after they return.
                peer->DeallocatePacket(packet);
            }
        }
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            // Runs in idle rounds too, so sessions expire even when no packets arrive.
            ExpireSessions(Clock::now());
        }
        Flush();
        // Sleeps only after a round without packets, so a backlog is worked off without pauses.
        if (!any) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Accepts exactly two bytes, the server's hand-over id and 1. Anything else is recorded in
// requests and reported as dropped, with no reply.
void CServicesCore::OnHello(EServer s, const SystemAddress& from, const uint8_t* data, uint32_t length) {
    SServer& server = Server(s);
    // Only the hello is spoken on the configured port.
    if (length != 2 || data[0] != server.uHandOverId || data[1] != 1) {
        server.requests.push_back({"", std::vector<uint8_t>(data, data + length)});
        return Dropped(s, from, data, length, "not a hello on the hand-over port");
    }
    // The assigned port is sent only in Port mode; the other modes carry 0.
    const uint16_t port = server.eHandOver == EHandOver::Port ? server.Serving()->GetLocalAddress().uPort : 0;
    CWriter handOver(server.uHandOverId);
    handOver.Zero(7).U16(port);
    std::vector<uint8_t> bytes = handOver.Take();
    // The id and seven zero bytes make eight, so the short form ends just before the port.
    if (server.eHandOver == EHandOver::Short) bytes.resize(8);
    // The client is still connected to the configured port, so the reply must leave through the
    // hello peer.
    Send(s, from, bytes, true);
}

// Moves the queued work out under the lock and calls the handlers without it, since m_Mutex is not
// recursive and a handler that locked it again would hang. The handlers are copied as well, so
// replacing one meanwhile does not disturb this round. Events go out before reverse connects.
void CServicesCore::Flush() {
    std::vector<SEvent> events;
    std::vector<std::pair<std::vector<uint8_t>, SystemAddress>> reverse;
    std::function<void(const SEvent&)> handler;
    std::function<void(const std::vector<uint8_t>&, SystemAddress)> hook;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        events.swap(m_Events);
        reverse.swap(m_ReverseConnects);
        handler = m_EventHandler;
        hook = m_ReverseConnectHook;
    }
    if (handler)
        for (const SEvent& e : events) handler(e);
    if (hook)
        for (const auto& [bytes, from] : reverse) hook(bytes, from);
}

SAccount* CServicesCore::AccountByID(int32_t id) {
    for (SAccount& a : m_Fixture.accounts)
        if (a.iPlayerID == id) return &a;
    return nullptr;
}

// Takes the first match in fixture order, so a display name equal to a later account's log-in name
// hides that account.
SAccount* CServicesCore::AccountByName(const std::u16string& name) {
    if (name.empty()) return nullptr;
    const std::u16string lower = Lower(name);
    for (SAccount& a : m_Fixture.accounts)
        if (Lower(a.name) == lower || (!a.displayName.empty() && Lower(a.displayName) == lower)) return &a;
    return nullptr;
}

SAccount* CServicesCore::AccountByText(const std::string& utf8) {
    std::u16string name;
    return Utf8ToWide(utf8, name) ? AccountByName(name) : nullptr;
}

STeam* CServicesCore::TeamByID(int32_t id) {
    // Negative ids, such as the -1 a chat user starts with, mean no team.
    if (id < 0) return nullptr;
    for (STeam& t : m_Fixture.teams)
        if (t.iID == id) return &t;
    return nullptr;
}

// Also finds a session whose link has dropped but which has not yet expired, so a caller that
// wants to send must check bLinkLive as PushTo() does.
SSession* CServicesCore::LiveSessionOf(int32_t playerId) {
    for (auto& [id, s] : m_Sessions)
        if (s.iPlayerID == playerId) return &s;
    return nullptr;
}

SSession* CServicesCore::SessionOnLink(const SystemAddress& link) {
    // A dropped session keeps its old address, so bLinkLive stops it from claiming a new
    // connection that reuses that address.
    for (auto& [id, s] : m_Sessions)
        if (s.bLinkLive && s.link == link) return &s;
    return nullptr;
}

std::string CServicesCore::Who(const SystemAddress& link, EServer server) {
    int32_t playerId = 0;
    if (server == EServer::Master) {
        if (const SSession* s = SessionOnLink(link)) playerId = s->iPlayerID;
    } else if (const SChatUser* u = ChatUserOnLink(link)) {
        playerId = u->iPlayerID;
    }
    // Player id 0 stands for nobody, and the result is then an empty string.
    const SAccount* a = playerId ? AccountByID(playerId) : nullptr;
    return a ? WideToUtf8(a->name) : std::string();
}

bool CServicesCore::Send(EServer server, const SystemAddress& to, const std::vector<uint8_t>& bytes, bool hello) {
    SServer& s = Server(server);
    Platform::ITransportPeer* peer = hello ? s.pHello.get() : s.Serving();
    // Empty bytes send nothing and return false.
    if (peer == nullptr || bytes.empty()) return false;
    return peer->Send(bytes.data(), static_cast<uint32_t>(bytes.size()), Platform::MEDIUM_PRIORITY,
                      Platform::RELIABLE, to);
}

bool CServicesCore::PushTo(int32_t playerId, const std::vector<uint8_t>& bytes) {
    const SSession* s = LiveSessionOf(playerId);
    return s && s->bLinkLive && Send(EServer::Master, s->link, bytes);
}

// Only queues the event; the caller holds m_Mutex, and Flush() hands it over later.
void CServicesCore::Event(EEvent kind, const std::string& account, int result, const std::string& line) {
    m_Events.push_back({kind, account, result, line});
}

void CServicesCore::Dropped(EServer server, const SystemAddress& from, const uint8_t* data, uint32_t length,
                            const std::string& reason) {
    const std::string who = Who(from, server);
    char line[160];
    std::snprintf(line, sizeof line, "dropped %s %u (%u bytes) from %s%s%s: ",
                  server == EServer::Master ? "master" : "chat", length ? unsigned(data[0]) : 0u, unsigned(length),
                  from.ToString().c_str(), who.empty() ? "" : " ", who.c_str());
    // A long address or name is cut to fit the 160-byte buffer, but the reason is appended
    // afterwards and stays whole.
    Event(EEvent::Dropped, who, 0, line + reason);
}

// Draws from 1 to 0x7FFFFFFF, so an id cannot equal the -1 of an unset session. Chat users are
// keyed by session id as well, so both maps are checked.
int32_t CServicesCore::NewSessionID() {
    std::uniform_int_distribution<int32_t> draw(1, 0x7FFFFFFF);
    for (;;) {
        const int32_t id = draw(m_Random);
        if (!m_Sessions.contains(id) && !m_ChatUsers.contains(id)) return id;
    }
}

void CServicesCore::EndSession(int32_t sessionId, const std::string& reason) {
    auto it = m_Sessions.find(sessionId);
    if (it == m_Sessions.end()) return;
    // Copied out because the erase below invalidates the iterator.
    const int32_t playerId = it->second.iPlayerID;
    m_Sessions.erase(it);
    RemoveChatUser(sessionId, true);
    const SAccount* a = AccountByID(playerId);
    if (!a) return;
    // Comes after the erase, so that lookups made while telling the buddies no longer find this
    // session.
    StatusToBuddies(*a);
    const std::string name = WideToUtf8(a->name);
    Event(EEvent::LogOut, name, 0, "logout " + name + " (" + reason + ")");
}

// A lost chat link removes the chat user at once, while a lost master link only marks the session
// and notes the time, which leaves it in place until ExpireSessions() ends it.
void CServicesCore::OnLinkClosed(EServer server, const SystemAddress& link) {
    if (server == EServer::Chat) {
        if (SChatUser* u = ChatUserOnLink(link)) RemoveChatUser(u->iSession, false);
        return;
    }
    for (auto& [id, s] : m_Sessions)
        if (s.bLinkLive && s.link == link) {
            s.bLinkLive = false;
            s.dropped = Clock::now();
        }
}

void CServicesCore::ExpireSessions(Clock::time_point now) {
    // The ids are collected first because EndSession() erases from m_Sessions, which must not
    // happen while looping over it. With a linger time of 30000 ms, a link lost at second 10 ends
    // its session in the first round at or after second 40.
    std::vector<int32_t> expired;
    for (const auto& [id, s] : m_Sessions)
        if (!s.bLinkLive && now - s.dropped >= std::chrono::milliseconds(m_uLingerMs)) expired.push_back(id);
    for (int32_t id : expired) EndSession(id, "link lost");
    // Bans that have run out are removed in the same pass; one ending exactly now is already over.
    for (auto& [id, room] : m_Rooms)
        std::erase_if(room.bans, [now](const auto& ban) { return ban.second <= now; });
}

} // namespace TestServices
