/*
 * Passes each call on to one CServicesCore, which holds the servers, accounts, sessions and games.
 * Apart from Start, Stop and the two port getters, the calls take the core's m_Mutex, directly or
 * through SendRaw, so a test's thread can steer the servers while their own thread runs. The Push
 * calls build their bytes with Messages or OperationReply and hand them to SendRaw, which goes
 * from account name to session to link. The mutex is a plain std::mutex, so a method that holds it
 * must not call SendRaw or another locking method.
 */
#include "TestServices.h"

#include "Core.h"
#include "Messages.h"

namespace TestServices {

// Constructor and destructor are defined here because the header only forward-declares
// CServicesCore, and the unique_ptr needs the complete type to delete it.
CTestServices::CTestServices(SFixture fixture) : m_pCore(std::make_unique<CServicesCore>(std::move(fixture))) {}

// Stop runs here even after an explicit Stop or without any Start, so the core's Stop has to
// accept both.
CTestServices::~CTestServices() { Stop(); }

bool CTestServices::Start(const SOptions& options, std::string* error) { return m_pCore->Start(options, error); }

void CTestServices::Stop() { m_pCore->Stop(); }

uint16_t CTestServices::Port(EServer server) const {
    const auto& s = m_pCore->Server(server);
    // The port is read from the transport and not from the options, so an option of 0 comes back
    // as the port that was bound. Without a peer the answer is 0.
    return s.pHello ? s.pHello->GetLocalAddress().uPort : 0;
}

uint16_t CTestServices::AssignedPort(EServer server) const {
    const auto& s = m_pCore->Server(server);
    return s.Serving() ? s.Serving()->GetLocalAddress().uPort : 0;
}

void CTestServices::SetEventHandler(std::function<void(const SEvent&)> handler) {
    std::lock_guard<std::mutex> lock(m_pCore->m_Mutex);
    m_pCore->m_EventHandler = std::move(handler);
}

void CTestServices::QueueReply(EServer server, uint8_t id, std::vector<uint8_t> reply) {
    std::lock_guard<std::mutex> lock(m_pCore->m_Mutex);
    // Replies for the same id add up in call order; a second call does not replace the first.
    m_pCore->Server(server).queued[id].push_back(std::move(reply));
}

void CTestServices::SetUnanswered(EServer server, uint8_t id, bool unanswered) {
    std::lock_guard<std::mutex> lock(m_pCore->m_Mutex);
    // The ids form a set, so repeating a call changes nothing, and one call with false undoes any
    // number with true.
    auto& ids = m_pCore->Server(server).unanswered;
    if (unanswered)
        ids.insert(id);
    else
        ids.erase(id);
}

std::vector<SRequest> CTestServices::Requests(EServer server) const {
    std::lock_guard<std::mutex> lock(m_pCore->m_Mutex);
    // The list is copied while the lock is still held, so the caller's copy is not affected by
    // requests that arrive later.
    return m_pCore->Server(server).requests;
}

std::vector<std::vector<uint8_t>> CTestServices::Requests(EServer server, uint8_t id) const {
    std::lock_guard<std::mutex> lock(m_pCore->m_Mutex);
    // A request's id is its byte 0. Empty requests have none and are passed over before that byte
    // is read.
    std::vector<std::vector<uint8_t>> out;
    for (const SRequest& r : m_pCore->Server(server).requests)
        if (!r.bytes.empty() && r.bytes[0] == id) out.push_back(r.bytes);
    return out;
}

std::vector<std::vector<uint8_t>> CTestServices::RequestsOf(EServer server, const std::string& account) const {
    std::lock_guard<std::mutex> lock(m_pCore->m_Mutex);
    // The name must equal the recorded one exactly, with no account lookup. An empty name
    // therefore selects the requests that came over a link without an account.
    std::vector<std::vector<uint8_t>> out;
    for (const SRequest& r : m_pCore->Server(server).requests)
        if (r.account == account) out.push_back(r.bytes);
    return out;
}

int CTestServices::Links(EServer server) const {
    std::lock_guard<std::mutex> lock(m_pCore->m_Mutex);
    const auto& s = m_pCore->Server(server);
    return static_cast<int>(s.helloLinks.size() + s.servingLinks.size());
}

// Closes the links of both ports. Only serving links are reported to OnLinkClosed; hello links are
// just closed and forgotten.
void CTestServices::DropLinks(EServer server) {
    std::lock_guard<std::mutex> lock(m_pCore->m_Mutex);
    auto& s = m_pCore->Server(server);
    // Without a hello peer the server is not running, so there is nothing to close.
    if (!s.pHello) return;
    for (const SystemAddress& link : s.helloLinks) s.pHello->CloseConnection(link, true);
    s.helloLinks.clear();
    // The set is taken out before the loop, so that OnLinkClosed finds it already empty and cannot
    // disturb the iteration. The clear is needed because a moved-from set has no guaranteed
    // content.
    const std::set<SystemAddress> serving = std::move(s.servingLinks);
    s.servingLinks.clear();
    for (const SystemAddress& link : serving) {
        s.Serving()->CloseConnection(link, true);
        m_pCore->OnLinkClosed(server, link);
    }
}

bool CTestServices::DropLink(const std::string& account) {
    std::lock_guard<std::mutex> lock(m_pCore->m_Mutex);
    CServicesCore& c = *m_pCore;
    const SAccount* a = c.AccountByText(account);
    if (!a) return false;
    bool dropped = false;
    // Links are copied into this list first: OnLinkClosed may change the sessions and chat users,
    // and no pointer or iterator into them is used once closing starts.
    std::vector<std::pair<EServer, SystemAddress>> links;
    // A session can outlive its link, so finding one is not enough. The chat link is looked up by
    // session id and is reached only while the master link is live.
    if (const SSession* s = c.LiveSessionOf(a->iPlayerID); s && s->bLinkLive) {
        links.emplace_back(EServer::Master, s->link);
        if (auto u = c.m_ChatUsers.find(s->iID); u != c.m_ChatUsers.end())
            links.emplace_back(EServer::Chat, u->second.link);
    }
    for (const auto& [server, link] : links) {
        auto& s = c.Server(server);
        // Erasing decides who closes the link: if it is no longer among the serving links, it is
        // skipped and does not count as dropped. With the master link present and the chat link
        // already gone, one link is closed and the result is true.
        if (!s.servingLinks.erase(link)) continue;
        s.Serving()->CloseConnection(link, true);
        c.OnLinkClosed(server, link);
        dropped = true;
    }
    return dropped;
}

// False comes back for an unknown account, for one without a session, for one without a link to
// that server, or when the core's Send itself fails.
bool CTestServices::SendRaw(EServer server, const std::string& account, const std::vector<uint8_t>& bytes) {
    std::lock_guard<std::mutex> lock(m_pCore->m_Mutex);
    CServicesCore& c = *m_pCore;
    const SAccount* a = c.AccountByText(account);
    const SSession* s = a ? c.LiveSessionOf(a->iPlayerID) : nullptr;
    if (!s) return false;
    // The master link is stored in the session and counts only while bLinkLive is set; the chat
    // link is stored with the chat user filed under the session's id.
    if (server == EServer::Master) return s->bLinkLive && c.Send(server, s->link, bytes);
    auto u = c.m_ChatUsers.find(s->iID);
    return u != c.m_ChatUsers.end() && c.Send(server, u->second.link, bytes);
}

int32_t CTestServices::SessionOf(const std::string& account) const {
    std::lock_guard<std::mutex> lock(m_pCore->m_Mutex);
    const SAccount* a = m_pCore->AccountByText(account);
    const SSession* s = a ? m_pCore->LiveSessionOf(a->iPlayerID) : nullptr;
    return s ? s->iID : -1;
}

int32_t CTestServices::HoldSession(const std::string& account) {
    std::lock_guard<std::mutex> lock(m_pCore->m_Mutex);
    const SAccount* a = m_pCore->AccountByText(account);
    if (!a) return -1;
    SSession s;
    s.iID = m_pCore->NewSessionID();
    s.iPlayerID = a->iPlayerID;
    s.bLinkLive = false;
    // The drop time is set to now, as though the link had just been lost, so the session's age
    // without a link counts from this call.
    s.dropped = Clock::now();
    m_pCore->m_Sessions[s.iID] = s;
    return s.iID;
}

void CTestServices::SetOperationReply(uint8_t id, uint8_t command, uint8_t result, std::vector<uint8_t> payload) {
    std::lock_guard<std::mutex> lock(m_pCore->m_Mutex);
    // One entry is kept per id and command pair, so a later call replaces the earlier answer,
    // unlike QueueReply, which appends.
    m_pCore->m_OperationReplies[{id, command}] = {result, std::move(payload)};
}

bool CTestServices::PushOperation(const std::string& account, uint8_t id, uint8_t command, uint8_t instance,
                                  uint8_t result, const std::vector<uint8_t>& payload) {
    return SendRaw(EServer::Master, account, OperationReply(id, command, instance, result, payload));
}

bool CTestServices::PushBan(const std::string& account, int32_t minutes) {
    return SendRaw(EServer::Master, account, Messages::Ban(minutes));
}

bool CTestServices::PushBuddyEvents(const std::string& account, const std::vector<SBuddyEvent>& events) {
    return SendRaw(EServer::Master, account, Messages::BuddyEvents(events));
}

// Sends the account's kept messages without removing them, so a second call sends them again.
bool CTestServices::PushOfflineMessages(const std::string& account) {
    std::vector<SOfflineMessage> messages;
    {
        std::lock_guard<std::mutex> lock(m_pCore->m_Mutex);
        const SAccount* a = m_pCore->AccountByText(account);
        if (!a) return false;
        // The messages are copied out and the lock released at the end of this block, because
        // SendRaw below takes the same mutex and would otherwise deadlock.
        messages = a->offline;
    }
    return SendRaw(EServer::Master, account, Messages::OfflineMessages(messages));
}

bool CTestServices::PushBuddyStatus(const std::string& account, int32_t playerId, int32_t status,
                                    const std::u16string& location) {
    return SendRaw(EServer::Master, account, Messages::BuddyStatus(playerId, status, location));
}

bool CTestServices::PushBuddyEvent(const std::string& account, const SBuddyEvent& event) {
    return SendRaw(EServer::Master, account, Messages::BuddyEvent(event));
}

bool CTestServices::PushChatInvitation(const std::string& account, int32_t playerId, int32_t roomId) {
    return SendRaw(EServer::Master, account, Messages::ChatInvitation(playerId, roomId));
}

bool CTestServices::PushNotification(const std::string& account, const SNotification& notification) {
    return SendRaw(EServer::Master, account, Messages::Notification(notification));
}

bool CTestServices::PushRename(const std::string& account, int32_t playerId, const std::u16string& name) {
    return SendRaw(EServer::Master, account, Messages::Rename(playerId, name));
}

bool CTestServices::PushPlayerDetails(const std::string& account, int32_t playerId, const std::string& country,
                                      const std::string& sponsored, int32_t teamId, const std::u16string& teamName) {
    return SendRaw(EServer::Master, account, Messages::PlayerDetails(playerId, country, sponsored, teamId, teamName));
}

bool CTestServices::PushReverseConnect(const std::string& account, uint32_t gameId, uint32_t playerId, uint32_t address,
                                       uint16_t port) {
    return SendRaw(EServer::Master, account, Messages::ReverseConnect(gameId, playerId, address, port));
}

bool CTestServices::SendInstantMessage(const std::string& from, const std::string& to, const std::u16string& text) {
    std::lock_guard<std::mutex> lock(m_pCore->m_Mutex);
    const SAccount* sender = m_pCore->AccountByText(from);
    SAccount* recipient = m_pCore->AccountByText(to);
    if (!sender || !recipient) return false;
    // Both accounts are resolved before anything is delivered, so an unknown name on either side
    // leaves no trace. The recipient is passed as non-const, since its account may have to keep
    // the message.
    m_pCore->DeliverInstantMessage(*sender, *recipient, text);
    return true;
}

void CTestServices::AddGames(const std::vector<STestGame>& games) {
    std::lock_guard<std::mutex> lock(m_pCore->m_Mutex);
    m_pCore->m_Games.Add(games);
}

void CTestServices::UpdateGame(const STestGame& game) {
    std::lock_guard<std::mutex> lock(m_pCore->m_Mutex);
    m_pCore->m_Games.Update(game);
}

void CTestServices::RemoveGame(uint32_t gameId) {
    std::lock_guard<std::mutex> lock(m_pCore->m_Mutex);
    m_pCore->m_Games.Remove(gameId);
}

uint32_t CTestServices::ListVersion() const {
    std::lock_guard<std::mutex> lock(m_pCore->m_Mutex);
    return m_pCore->m_Games.Version();
}

void CTestServices::SetCreateAnswer(uint8_t result, uint32_t newGameId) {
    // Result and id change under one lock, so a reader holding the mutex cannot see the new result
    // paired with the old id.
    std::lock_guard<std::mutex> lock(m_pCore->m_Mutex);
    m_pCore->m_uCreateResult = result;
    m_pCore->m_uNewGameID = newGameId;
}

void CTestServices::SetDeleteResult(uint8_t result) {
    std::lock_guard<std::mutex> lock(m_pCore->m_Mutex);
    m_pCore->m_uDeleteResult = result;
}

void CTestServices::SetCheckResult(uint8_t result) {
    std::lock_guard<std::mutex> lock(m_pCore->m_Mutex);
    m_pCore->m_uCheckResult = result;
}

void CTestServices::SetTournaments(std::vector<STournament> tournaments) {
    std::lock_guard<std::mutex> lock(m_pCore->m_Mutex);
    m_pCore->m_Fixture.tournaments = std::move(tournaments);
}

void CTestServices::SetNewsAnswer(uint8_t result, const std::u16string& text) {
    std::lock_guard<std::mutex> lock(m_pCore->m_Mutex);
    m_pCore->m_Fixture.news = {result, text};
}

void CTestServices::SetReverseConnectHook(
    std::function<void(const std::vector<uint8_t>&, Platform::SystemAddress)> hook) {
    std::lock_guard<std::mutex> lock(m_pCore->m_Mutex);
    m_pCore->m_ReverseConnectHook = std::move(hook);
}

} // namespace TestServices
