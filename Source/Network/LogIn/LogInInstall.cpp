/*
 * Connects the log-in and session objects to modules that reach them only through tables of
 * function entries. InstallLogIn fills those tables, and nearly every entry reads LogIn or Session
 * at the moment it is called, so a later log-in shows up without installing again. In the other
 * direction, session, news and event calls are passed on to the master client, whose pointer is
 * kept here. The entries must be in place before the modules that use them start asking.
 */
#include "Network/LogIn/LogInInstall.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>

#include <cstring>
#include <string>

#include "Application/Reporting/ReportingServices.h"
#include "Application/System/FsSystem.h"
#include "Application/Settings/Owners/SettingsOwners.h"
#include "Control/BootCamp/BootCamp.h"
#include "Game/Earnings/GameEarnings.h"
#include "Game/Game/Message/MessageServices.h"
#include "Game/Game/Message/Replay.h"
#include "Game/Game/Participants/ParticipantServices.h"
#include "Network/Connection/PeerConnector.h"
#include "Network/GSClient/GSClient.h"
#include "Network/GamePeer/GamePeer.h"
#include "Network/GamePlayLog/GamePlayLog.h"
#include "Network/LogIn/LogIn.h"
#include "Network/MasterClient/MasterClient.h"
#include "Network/NetworkGame/NetworkGame.h"
#include "Network/News/LatestNews.h"
#include "Network/Session/PlayerDataCache.h"
#include "Network/Session/Session.h"
#include "Player/MyPlayerAvatar.h"
#include "Player/PlayerItemServices.h"

namespace {

// The game server's host (the settings', or the last log-in reply's) as an
// IPv4 address in host byte order; 0 when it does not resolve.
uint32_t GameServerAddress() {
    // The host is read and resolved anew on every call, so a changed name takes effect at once,
    // but the caller waits for the lookup.
    const char* host = FsSystem.GetGameServerHostName();
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    // The null and empty tests come first so that getaddrinfo is not run without a name. A failed
    // lookup leaves no list to free.
    if (!host || !*host || ::getaddrinfo(host, nullptr, &hints, &found) != 0 || !found) return 0;
    const uint32_t address = ntohl(reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr);
    ::freeaddrinfo(found);
    return address;
}

// Kept at file level because the entries below capture nothing. It is not owned here, so the
// client must outlive its use through them.
CMasterClient* g_pMaster = nullptr;
// The one handler for news answers; a new request replaces it, even for an answer still on its
// way.
void (*g_pfnNewsAnswer)(const uint8_t*, uint32_t) = nullptr;

// Looks up the master client's entry at each call, so that entry may be set after this function
// has been handed out.
void Report(const char* category, const char* text, int32_t value) {
    MasterClientNeighbours.ReportEvent(category, text, value);
}

// The match's view of the logged-in user; null while nobody is.
const SLocalUser* LocalUser() {
    // One record shared by all callers: the next call rewrites it, so copy whatever has to last.
    static SLocalUser user;
    if (Session.SessionID() == -1 || LogIn.GetPlayerID() <= 0) return nullptr;
    // Clears the previous user first. The name loop writes no terminator and relies on this reset
    // for the zero after a shorter name.
    user = SLocalUser();
    const char16_t* name = LogIn.GetUserName();
    for (int32_t i = 0; name && name[i] != 0 && i + 1 < SLocalUser::c_iNameSize; ++i) user.szName[i] = name[i];
    user.iUserId = LogIn.GetPlayerID();
    user.uSessionId = uint32_t(Session.SessionID());
    // Permanent premium or at least one day left gives 0; with 0 days and no permanent right it is
    // -1.
    user.iSubscription = LogIn.IsPremiumPlayer() ? 0 : -1;
    // What he really wears: left empty, every slot read as its list's first
    // item, and the body's scale, which the simulation moves by, with them.
    static_assert(sizeof user.auAvatarItemIds == sizeof(AvatarItemIds));
    std::memcpy(user.auAvatarItemIds, MyPlayerAvatar.CommittedItemIds(), sizeof user.auAvatarItemIds);
    return &user;
}

} // namespace

// The text belongs to the calling thread and is overwritten by that thread's next call.
const char* CountryCode() {
    thread_local char s_szCode[4]; // reports ask for it from the pool's threads
    // The record's three characters are not relied on to end in zero, so the fourth byte is added:
    // D, E, U becomes "DEU" and a 0.
    std::memcpy(s_szCode, LogIn.GetPlayerRecord().acCountryCode, 3);
    s_szCode[3] = 0;
    return s_szCode;
}

// With a null client the sending entries return silently and the answer handler is not called by
// them, so a caller must not count on an answer.
void InstallLogIn(CMasterClient* client) {
    g_pMaster = client;
    LogIn.SetMasterClient(client);
    LogInNeighbours.ReportEvent = &Report;
    LogInNeighbours.FindString = [](const char* key) { return ReportingServices.FindString(key); };
    SessionNeighbours.ReportEvent = &Report;
    NetworkOperationNeighbours.ReportEvent = &Report;
    // Hands out a pointer into the live player record, not a copy, so its text changes when the
    // record does.
    SessionNeighbours.CacheUserName = [] { return LogIn.GetUserName(); };
    SessionNeighbours.SendPlayerData = [](const uint8_t* record, uint8_t length, SessionAnswerHandler handler,
                                          void* context) {
        if (g_pMaster != nullptr) g_pMaster->SendPlayerData(record, length, handler, context);
    };
    SessionNeighbours.SendGetPlayerDetails = [](int32_t playerId, SessionAnswerHandler handler, void* context) {
        if (g_pMaster != nullptr) g_pMaster->SendGetPlayerDetails(playerId, handler, context);
    };
    MasterClientNeighbours.BeginSilentLogIn = [] { LogIn.BeginSilentLogIn(); };
    LogInStore.StoredUserName = [] { return LogIn.GetStoredUserName(); };
    LogInStore.SetStoredUserName = [](const char16_t* stored) { LogIn.SetStoredUserName(stored); };
    LogInStore.UserName = [] { return LogIn.GetUserName(); };
    LogInStore.Password = [] { return LogIn.GetPassword(); };
    LogInStore.SetPassword = [](const char16_t* password) { LogIn.SetPassword(password); };

    NetworkGameNeighbours.LocalPlayerID = [] { return uint32_t(LogIn.GetPlayerID()); };
    NetworkGameNeighbours.GameServerAddress = &GameServerAddress;
    NetworkGameNeighbours.GameServerPort = [] { return FsSystem.GetGameServerPort(); };
    NetworkGameNeighbours.LocalPlayerName = [] { return LogIn.GetUserName(); };
    NetworkGameNeighbours.LocalCountryCode = &CountryCode;
    GamePeerNeighbours.LocalPlayerID = [] { return uint32_t(LogIn.GetPlayerID()); };
    GamePeerNeighbours.LocalPlayerName = [] { return LogIn.GetUserName(); };
    GamePeerNeighbours.LocalSessionID = [] { return Session.SessionID(); };
    ParticipantServices.LocalUser = &LocalUser;
    GSClientNeighbours.LocalPlayerID = [] { return uint32_t(LogIn.GetPlayerID()); };
    PeerConnectorNeighbours.LocalPublicAddress = [] { return LogIn.GetExternalAddress(); };

    ReplayServices.LocalPlayerID = [] { return uint32_t(LogIn.GetPlayerID()); };
    // Copied into a string, unlike the pointer entries above, so the caller's text survives a
    // later change of the record.
    ReplayServices.LocalPlayerName = [] { return std::u16string(LogIn.GetUserName()); };
    ReplayServices.LogInCount = [] { return LogIn.GetNumberOfLogIns(); };
    ReplayServices.IsReplayUploadEnabled = [] { return LogIn.GetReplayUploadFlag() != 0; };

    ReportingServices.UserName = [] { return std::u16string(LogIn.GetUserName()); };
    ReportingServices.CountryCode = [] { return std::string(CountryCode()); };
    ReportingServices.UserId = [] { return LogIn.GetPlayerID(); };
    ReportingServices.Region = [] { return LogIn.GetRegion(); };
    ReportingServices.TimesLoggedIn = [] { return LogIn.GetNumberOfLogIns(); };
    ReportingServices.CurrentSessionId = [] { return Session.SessionID(); };
    ReportingServices.LastSessionId = [] { return Session.GetLastSessionID(); };

    EarningsServices.IsPremiumPlayer = [] { return LogIn.IsPremiumPlayer(); };
    PlayerItemServices.LogInName = [] { return LogIn.GetUserName(); };
    // Goals and own goals are added to the same statistic. Neither entry changes the sign, so the
    // amount passed in decides the effect.
    GamePlayLogNeighbours.AddGoal = [](int32_t amount) { LogIn.AddToStatistic5(amount); };
    GamePlayLogNeighbours.AddOwnGoal = [](int32_t amount) { LogIn.AddToStatistic5(amount); };
    LatestNewsNeighbours.SessionID = [] { return Session.SessionID(); };
    LatestNewsNeighbours.SendGetLatestNews = [](const char16_t* firstLine, void (*onAnswer)(const uint8_t*, uint32_t)) {
        if (g_pMaster == nullptr) return;
        // Stored before sending, so that an answer finds its handler however early it arrives.
        g_pfnNewsAnswer = onAnswer;
        g_pMaster->SendGetLatestNews(
            firstLine, MasterClientNeighbours.CurrentLanguageCode(),
            [](const uint8_t* answer, uint32_t length, void*) {
                if (g_pfnNewsAnswer != nullptr) g_pfnNewsAnswer(answer, length);
            },
            nullptr);
    };
    MessageServices.HasLogInSession = [] { return Session.SessionID() != -1; };
    BootCampNeighbours.HasCertificate = [] { return LogIn.HasTrainingCertificate(); };
    BootCampNeighbours.SetHasCertificate = [](bool has) { LogIn.SetTrainingCertificate(has); };
    // This flag is kept in the interface settings, whereas the certificate above goes through
    // LogIn.
    BootCampNeighbours.SetIsNewPlayer = [](bool isNew) { UserInterfaceSettings.m_bIsNewPlayer = isNew; };
}
