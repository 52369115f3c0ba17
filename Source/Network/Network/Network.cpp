#include "Network/Network/Network.h"

#include "Application/Debug/DebugSound.h"
#include "Application/Reporting/ErrorReporter.h"
#include "Application/Settings/Files/ServiceSettings.h"
#include "Application/System/FsSystem.h"
#include "Network/Chat/ChatServices.h"
#include "Network/Connection/PeerConnectorInstall.h"
#include "Network/GSClient/GSClient.h"
#include "Network/GSClient/GSClientInstall.h"
#include "Network/GamePeer/GamePeer.h"
#include "Network/InternetSimulator/InternetSimulatorInstall.h"
#include "Network/Leaderboards/Leaderboards.h"
#include "Network/LogIn/LogInInstall.h"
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

} // namespace
CPeerFactory PeerFactory;

void InstallNetwork() {
    InstallMasterClient(&MasterClient);
    InstallLogIn(&MasterClient);
    InstallTeamsAndInventory(&MasterClient);
    QuickGameNeighbours.ReportEvent = [](const char* category, const char* text, int32_t value) {
        ErrorReporter.ReportEvent(category, text, value);
    };
    InstallPeerConnector();
    InstallGSClient();
    InstallInternetSimulator();
    ServerConnectionNeighbours.ReportEvent = &ReportToErrorReporter;
    MasterClientNeighbours.ReportEvent = &ReportToErrorReporter;
    MasterClientNeighbours.IsCategoryEnabled = [](const char* category) {
        return ErrorReporter.IsCategoryEnabled(category);
    };
}

namespace Network {

bool Initialize() {
    DebugSound.Init();
    PeerFactory.Reset();
    Session.Reset();
    GamePeer.Init();
    GetInstantMessenger().Initialize();
    NetworkGame.PreInit();
    MasterClient.Init(
        FsSystem.GetMasterServerHostName(), FsSystem.GetMasterServerPort(),
        CreatePinnedLinkPeer(ServiceSettings.m_szMasterServerPublicKey, "MasterClient", MasterLinkLimits()));
    // The persistent listeners live in the operation table from here on.
    InstallQuickGame(&MasterClient);
    TeamManager.StartListeners(&MasterClient);
    TournamentClient.SetMasterClient(&MasterClient);
    LeaderboardClient.SetMasterClient(&MasterClient);
    TeamLeaderboardClient.SetMasterClient(&MasterClient);
    Challenges.SetMasterClient(&MasterClient);
    if (!GetChatClient().Initialize(CreatePinnedLinkPeer(ServiceSettings.m_szChatServerPublicKey, "ChatClient"),
                                    GetChatRoom(), Session))
        return false;
    // The session client destroys the instance at its shut-down.
    GSClient.SetPeer(Platform::CreateTransportPeer().release());
    return true;
}

void Update() {
    DebugSound.Update();
    MasterClient.Update();
    GetChatClient().Update();
    GetChatRoom().Update();
    GamePeer.Update();
}

void Shutdown() {
    DebugSound.ReleaseAssets();
    GamePeer.ReleaseAssets();
    GetChatRoom().ReleaseAssets();
    GSClient.Shutdown();
    NetworkGame.Shutdown();
    GetChatClient().Shutdown();
    MasterClient.Shutdown();
    PlayerDataCache.Save();
}

} // namespace Network
