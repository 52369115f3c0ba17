/*
 * Wires the client's network objects together and drives them through start-up, the frame update
 * and shut-down. The install functions fill hooks of the chat, log-in, message and match-loop
 * modules with small functions that capture nothing and reach the global objects when called, so
 * installing can come before those objects are initialised. Network::Initialize then brings the
 * objects up in a fixed order, Update passes control to each in turn, and Shutdown takes them down
 * in an order of its own, not the plain reverse.
 */
#include "Network/Network/Network.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <string>

#include "Application/Debug/DebugSound.h"
#include "Application/Reporting/ErrorReporter.h"
#include "Application/Reporting/ReportingServices.h"
#include "Application/Settings/Files/ServiceSettings.h"
#include "Application/System/FsSystem.h"
#include "Game/Game/Message/MessageServices.h"
#include "Network/Chat/ChatClient.h"
#include "Network/Chat/ChatRoom.h"
#include "Network/Chat/TextCommand.h"
#include "Network/Connection/PeerConnectorInstall.h"
#include "Network/GSClient/GSClient.h"
#include "Network/GSClient/GSClientInstall.h"
#include "Network/GamePeer/GamePeer.h"
#include "Network/GamePeer/GamePeerInstall.h"
#include "Network/InstantMessages/IMInstall.h"
#include "Network/InstantMessages/InstantMessages.h"
#include "Network/InternetSimulator/InternetSimulatorInstall.h"
#include "Network/Leaderboards/Leaderboards.h"
#include "Network/LogIn/LogIn.h"
#include "Network/LogIn/LogInInstall.h"
#include "Network/Message/MessageWindow.h"
#include "Network/NetworkGame/NetworkGame.h"
#include "Network/NetworkGame/NetworkGameInstall.h"
#include "Network/QuickGame/QuickGame.h"
#include "Network/ServerConnection/ServerConnection.h"
#include "Network/Session/PlayerDataCache.h"
#include "Network/Teams/TeamManager.h"
#include "Network/Teams/TeamsInstall.h"
#include "Network/Tournaments/Tournaments.h"
#include "Platform/Transport/Transport.h"

CMasterClient MasterClient;

namespace {

void ReportToErrorReporter(const char* category, const char* text, int32_t value) {
    ErrorReporter.ReportEvent(category, text, value);
}

// Null until SetStepObserver stores a function. Step tests it on each call, so the steps run
// silently while nobody listens.
Network::StepObserver g_pfnStepObserver = nullptr;

void Step(const char* step) {
    if (g_pfnStepObserver != nullptr) g_pfnStepObserver(step);
}

// A log-in record's 3-byte code field, terminated, at most 2 characters.
void TerminatedCode(char (&out)[3], const char (&field)[3]) {
    // The field need not be terminated: 'U','S' and any third byte become "US". When the first
    // byte is 0 the second is forced to 0 as well, so an empty code leaves no stray character
    // behind its terminator.
    out[0] = field[0];
    out[1] = field[0] != 0 ? field[1] : 0;
    out[2] = 0;
}

void InstallChat() {
    ChatClientNeighbours.ReportEvent = &ReportToErrorReporter;
    ChatClientNeighbours.ModeratorLevel = [] { return LogIn.GetModeratorLevel(); };
    ChatClientNeighbours.GetMac = [](uint8_t out[6]) { return LogIn.HasMac(out); };
    ChatClientNeighbours.CountryCode = [] {
        // The buffer is static because the hook returns a pointer to it. The next call overwrites
        // the text, so a caller that keeps the code must copy it.
        static char s_szCode[3];
        TerminatedCode(s_szCode, LogIn.GetPlayerRecord().acCountryCode);
        return static_cast<const char*>(s_szCode);
    };
    ChatClientNeighbours.SponsoredTeamCode = [] {
        static char s_szCode[3];
        TerminatedCode(s_szCode, LogIn.GetPlayerRecord().acSponsoredTeamCode);
        return static_cast<const char*>(s_szCode);
    };
    ChatRoomNeighbours.ReportEvent = &ReportToErrorReporter;
    ChatRoomNeighbours.FindString = [](const char* key) { return ReportingServices.FindString(key); };
    // Game ID 0 counts as no current game. The ID is written to out in both cases; the return
    // value tells whether it is usable.
    ChatRoomNeighbours.CurrentGameID = [](int32_t* out) {
        *out = NetworkGame.GetCurrentGameID();
        return *out != 0;
    };
    ChatRoomNeighbours.IsGamePeerConnected = [] { return GamePeer.IsConnected() != 0; };
    ChatRoomNeighbours.RenamePeer = [](const char16_t* oldName, const char16_t* newName) {
        GamePeer.RenamePeer(oldName, newName);
    };
    LogInNeighbours.LeaveLobbyRoom = [] { ChatRoom.PartRoom(ChatRoom_c_iLobbySession); };
    // The chat server knows the player's team from the team manager's record.
    ChatClientNeighbours.PlayerTeam = [](TeamNameAndID* out) {
        const STeamDetails& own = TeamManager.OwnTeam();
        out->iTeamID = own.iTeamID;
        // The record is packed: its name is copied by bytes, never bound.
        static_assert(sizeof own.szTeamName <= sizeof out->szTeamName);
        std::memcpy(out->szTeamName, reinterpret_cast<const char*>(&own) + offsetof(STeamDetails, szTeamName),
                    sizeof own.szTeamName);
        // The copy brings the terminator along when the name has one inside the copied bytes.
        // Zeroing the last unit ends the text even for a name that fills the whole destination, at
        // the cost of its last character.
        out->szTeamName[std::size(out->szTeamName) - 1] = 0;
        return true;
    };
    TeamManagerNeighbours.SendTeamChange = [](int32_t teamId, const char16_t* name) {
        TeamNameAndID team;
        team.iTeamID = teamId;
        // The name must be non-null and terminated, since its length is measured first. A name too
        // long for the field is cut to one unit less than the field holds.
        std::char_traits<char16_t>::copy(
            team.szTeamName, name, std::min(std::char_traits<char16_t>::length(name), std::size(team.szTeamName) - 1));
        ChatClient.SendTeamNameAndIDChange(team);
    };
}

} // namespace
CPeerFactory PeerFactory;

void InstallMatchLoopNetwork() {
    // The match loop gets the same Update as the front end, so chat and the master client go on
    // running during a match.
    MessageServices.UpdateNetwork = &Network::Update;
    MessageServices.OpenMessageWindow = [] { MessageWindow.Open(); };
    // The window is closed with the unassigned address and no name, so the call refers to no
    // particular peer.
    MessageServices.CloseMessageWindow = [] { MessageWindow.Close(GamePeer_c_UnassignedAddress, nullptr, 0xFFFFFFFFu); };
}

void InstallNetwork() {
    // The game peer and the match's messages, frame sync and state records
    // through it; the game peer listens on the configured port.
    InstallGamePeer();
    InstallMatchLoopNetwork();
    InstallMasterClient(&MasterClient);
    InstallLogIn(&MasterClient);
    InstallTeamsAndInventory(&MasterClient);
    QuickGameNeighbours.ReportEvent = [](const char* category, const char* text, int32_t value) {
        ErrorReporter.ReportEvent(category, text, value);
    };
    InstallPeerConnector();
    InstallGSClient();
    InstallInternetSimulator();
    InstallChat();
    InstallBuddiesAndMessages(&MasterClient);
    IMNeighbours.FindString = [](const char* key) { return ReportingServices.FindString(key); };
    IMNeighbours.IsGamePeerConnected = [] { return GamePeer.IsConnected() != 0; };
    TextCommandNeighbours.IsGamePeerConnected = [] { return GamePeer.IsConnected() != 0; };
    IMNeighbours.ClearTeam = [] { TeamManager.ClearTeam(); };
    IMNeighbours.SetTeamBusy = [](bool busy) { TeamManager.SetBusy(busy); };
    IMNeighbours.LocalTeamName = [] { return static_cast<const char16_t*>(TeamManager.OwnTeam().szTeamName); };
    ServerConnectionNeighbours.ReportEvent = &ReportToErrorReporter;
    MasterClientNeighbours.ReportEvent = &ReportToErrorReporter;
    MasterClientNeighbours.IsCategoryEnabled = [](const char* category) {
        return ErrorReporter.IsCategoryEnabled(category);
    };
    MasterClientNeighbours.IsAcceptingReverseConnect = [] { return GamePeer.IsAcceptingReverseConnect(); };
    MasterClientNeighbours.ReverseConnect = [](uint32_t address, uint16_t port) {
        GamePeer.ReverseConnect(address, port);
    };
}

namespace Network {

// Passing null stops the notifications. A new observer replaces the old one; there is one slot.
void SetStepObserver(StepObserver observer) { g_pfnStepObserver = observer; }

// The factory and the session are reset before the game peer starts, so Init finds both in their
// start state. The result is that of GamePeer.Init alone.
bool InitializeGamePeer() {
    PeerFactory.Reset();
    Session.Reset();
    return GamePeer.Init();
}

bool Initialize() {
    DebugSound.Init();
    InitializeGamePeer();
    Step("IM.Reset");
    IM.Reset();
    // Registers the game list as an observer of Session, which InitializeGamePeer has reset a few
    // lines earlier. Its log is named after the local player, so the hooks must be filled by now.
    NetworkGame.PreInit();
    MasterClient.Init(
        FsSystem.GetMasterServerHostName(), FsSystem.GetMasterServerPort(),
        CreatePinnedLinkPeer(ServiceSettings.m_szMasterServerPublicKey, "MasterClient", MasterLinkLimits()));
    // The persistent listeners live in the operation table from here on.
    InstallQuickGame(&MasterClient);
    // The listeners and the four clients below are given the one global MasterClient, which Init
    // has prepared above.
    TeamManager.StartListeners(&MasterClient);
    TournamentClient.SetMasterClient(&MasterClient);
    LeaderboardClient.SetMasterClient(&MasterClient);
    TeamLeaderboardClient.SetMasterClient(&MasterClient);
    Challenges.SetMasterClient(&MasterClient);
    Step("ChatClient.Initialize");
    // The room gets its client and session before the client gets the room, so whatever the client
    // calls on the room during Initialize finds it attached.
    ChatRoom.Attach(&ChatClient, &Session);
    if (!ChatClient.Initialize(CreatePinnedLinkPeer(ServiceSettings.m_szChatServerPublicKey, "ChatClient"), &ChatRoom,
                               &Session))
        return false;
    // The session client destroys the instance at its shut-down.
    GSClient.SetPeer(Platform::CreateTransportPeer().release());
    return true;
}

void Update() {
    DebugSound.Update();
    MasterClient.Update();
    Step("ChatClient.Update");
    ChatClient.Update();
    Step("ChatRoom.Update");
    ChatRoom.Update();
    GamePeer.Update();
}

// The game peer's and chat room's assets go while the chat and master clients are still up. The
// chat client stops before the master client, and the player cache is saved last, once both have
// shut down.
void Shutdown() {
    DebugSound.ReleaseAssets();
    GamePeer.ReleaseAssets();
    Step("ChatRoom.ReleaseAssets");
    ChatRoom.ReleaseAssets();
    GSClient.Shutdown();
    NetworkGame.Shutdown();
    Step("ChatClient.Shutdown");
    ChatClient.Shutdown();
    MasterClient.Shutdown();
    PlayerDataCache.Save();
}

} // namespace Network
