#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "Application/Countries/CountryTable.h"
#include "Application/Reporting/ErrorReporter.h"
#include "Application/Settings/Files/Settings.h"
#include "Application/Settings/Owners/SettingsOwners.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/ServerOperation/LogInOperations.h"
#include "FrontEnd/ServerOperation/ServerOperation.h"
#include "FrontEnd/UserInterface/UserInterface.h"
#include "FrontEnd/UserInterface/UserInterfaceNeighbours.h"
#include "Network/Buddies/BuddyList.h"
#include "Network/Chat/ChatClient.h"
#include "Network/InstantMessages/InstantMessages.h"
#include "Network/Inventory/Inventory.h"
#include "Network/LogIn/LogIn.h"
#include "Network/News/LatestNews.h"
#include "Network/Session/PlayerDataCache.h"
#include "Network/Session/PlayerRecords.h"
#include "Network/Teams/TeamManager.h"
#include "Platform/Clock/Clock.h"
#include "Platform/Process/Process.h"
#include "Player/MyPlayerAbilities.h"
#include "Player/MyPlayerAvatar.h"
#include "Player/PlayerAvatar.h"
#include "Player/PlayerKit.h"
#include "Player/PlayerLevel.h"
#include "Team/SponsoredTeam.h"
#include "Team/TeamKit.h"

int32_t StartLauncherProgram(const char* path, bool* started) {
    if (started) *started = false;
    if (!path || !path[0]) return 0;
    // Opened once, and the file that was opened is the one run.
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno ? errno : ENOENT;
    const Platform::SStartProgramResult result = Platform::StartProgramFromFile(fd, {path});
    ::close(fd);
    if (started) *started = result.bStarted;
    return result.bStarted ? 0 : (result.iError ? result.iError : ENOEXEC);
}

namespace {

int32_t NetResult(const std::shared_ptr<CNetworkOperation>& op) { return op ? op->GetResult() : 20; }

std::string NarrowText(const char16_t* text) {
    std::string out;
    for (; text && *text; ++text) out += char(uint8_t(*text));
    return out;
}

bool Begin(int32_t type, const SServerOperationParams& p) {
    using CSO = CServerOperation;
    switch (type) {
    case CSO::eType_CheckingUserName: return UserNameCheck.Begin();
    case CSO::eType_ValidatingIsSubscribingPlayer: return LogIn.BeginSubscriptionCheck(p.Integers.aiValues[0]);
    case CSO::eType_DecrementingPremiumPlayerConstraint:
        return LogIn.BeginPremiumAdjustment(uint8_t(p.Integers.aiValues[0]), 0);
    case CSO::eType_Registering:
        return Registration.Begin(p.Registering.szUserName, p.Registering.szPassword,
                                  NarrowText(p.Registering.szEMail).c_str());
    case CSO::eType_LoggingIn: return LogIn.BeginLogIn();
    case CSO::eType_RegisteringNotifyPeer: return IM.RegisterNotifyPeer();
    case CSO::eType_LoggingOut: return LogIn.BeginLogOut();
    case CSO::eType_RetrievingPasswordQuestions: return LogIn.BeginRetrievePasswordQuestions();
    case CSO::eType_RecoveringPassword: return LogIn.BeginRecoverPassword();
    case CSO::eType_RetrievingLatestNews: return LatestNews.BeginRetrieve();
    case CSO::eType_VerifyingIgnoreList: return IgnoreList.VerifyIgnoreList();
    case CSO::eType_RefreshingBuddyList: return BuddyList.RefreshBuddyList();
    case CSO::eType_RefreshingUserStatistics: return UserStatisticsQuery.Begin();
    case CSO::eType_SettingDisplayName: return LogIn.BeginSetDisplayName(p.Name.szName);
    case CSO::eType_SettingCountryCode: return LogIn.BeginSetCountryCode(p.Code.acCode);
    case CSO::eType_SettingSponsoredTeamCode: return LogIn.BeginSetSponsoredTeamCode(p.Code.acCode);
    case CSO::eType_GettingPlayerDetails: return PlayerDetailsQuery.Request(p.Integers.aiValues[0]);
    case CSO::eType_SettingPlayerData: return PlayerDataCache.Send();
    case CSO::eType_GettingInventory: return PlayerInventory.GetInventory();
    case CSO::eType_GettingTeamInventory: return TeamInventory.GetInventory();
    default: return false;
    }
}

int32_t Result(int32_t type) {
    using CSO = CServerOperation;
    switch (type) {
    case CSO::eType_CheckingUserName: return UserNameCheck.GetResult();
    case CSO::eType_ValidatingIsSubscribingPlayer: return NetResult(LogIn.SubscriptionCheck());
    case CSO::eType_DecrementingPremiumPlayerConstraint: return NetResult(LogIn.PremiumAdjustment());
    case CSO::eType_Registering: return Registration.GetResult();
    case CSO::eType_LoggingIn: return LogIn.GetLogInResult();
    case CSO::eType_RegisteringNotifyPeer: return IM.GetRegisterResult();
    case CSO::eType_LoggingOut: return LogIn.GetLogOutResult();
    case CSO::eType_RetrievingPasswordQuestions: return LogIn.GetPasswordQuestionsResult();
    case CSO::eType_RecoveringPassword: return LogIn.GetRecoverPasswordResult();
    case CSO::eType_RetrievingLatestNews: return LatestNews.GetResult();
    case CSO::eType_VerifyingIgnoreList: return IgnoreList.GetVerifyResult();
    case CSO::eType_RefreshingBuddyList: return BuddyList.GetRefreshResult();
    case CSO::eType_RefreshingUserStatistics: return UserStatisticsQuery.GetResult();
    case CSO::eType_SettingDisplayName: return LogIn.GetDisplayNameResult();
    case CSO::eType_SettingCountryCode: return LogIn.GetCountryCodeResult();
    case CSO::eType_SettingSponsoredTeamCode: return LogIn.GetSponsoredTeamCodeResult();
    case CSO::eType_GettingPlayerDetails: return PlayerDetailsQuery.GetResult();
    case CSO::eType_SettingPlayerData: return PlayerDataCache.GetResult();
    case CSO::eType_GettingInventory: return PlayerInventory.GetResult();
    case CSO::eType_GettingTeamInventory: return TeamInventory.GetResult();
    default: return -1;
    }
}

// The codes as the log-in record keeps them: three bytes, terminated here.
const char* Code(const char (&code)[3]) {
    static char s_aacCodes[2][4];
    static int s_iNext = 0;
    char* out = s_aacCodes[s_iNext ^= 1];
    std::memcpy(out, code, 3);
    out[3] = 0;
    return out;
}

} // namespace

void InstallLogInOperations() {
    FillLogInOperationRows();
    SLogInOperationsNeighbours& n = LogInOperationsNeighbours;
    n.Begin = &Begin;
    n.Result = &Result;
    n.PlayerId = [] { return LogIn.GetPlayerID(); };
    n.PlayerName = [] { return LogIn.GetUserName(); };
    n.CountryCode = [] { return Code(LogIn.GetPlayerRecord().acCountryCode); };
    n.SponsoredTeamCode = [] { return Code(LogIn.GetPlayerRecord().acSponsoredTeamCode); };
    n.Password = [] { return LogIn.GetPassword(); };
    n.PasswordQuestion = [](int32_t i) { return LogIn.GetPasswordQuestion(i); };
    n.TakeRegisteredAccount = [](const char16_t* userName, const char16_t* password) {
        LogIn.SetUserName(userName);
        LogIn.SetPassword(password);
    };
    n.UserNameCheckAnswer = [] { return UserNameCheck.GetAnswer() != 0; };
    n.TeamId = [] { return TeamManager.GetTeamID(false); };
    n.IsKnownCountry = [](const char* code) { return CountryTable.GetCountryIndex(code) >= 0; };
    n.ReadPlayerSettings = [] { Settings::ReadPlayerFile(); };
    n.ResetLook = [] {
        PlayerAvatarPresets.ClearSelection();
        SponsoredTeam.SetCurrentTeamFromCode(Code(LogIn.GetPlayerRecord().acSponsoredTeamCode));
        MyPlayerAvatar.SetDefaults();
        TeamKit.SetDefaultOwnKits();
        PlayerKit.ApplyTeamKitItemsFromInventory();
    };
    n.LookUpSponsoredTeam = [] {
        SponsoredTeam.SetCurrentTeamFromCode(Code(LogIn.GetPlayerRecord().acSponsoredTeamCode));
    };
    n.RegisterChatIfConnected = [] { ChatClient.RegisterIfConnected(); };
    n.SendCountryCodeChange = [](const char* code) { ChatClient.SendCountryCodeChange(code); };
    n.SendSponsoredTeamCodeChange = [](const char* code) { ChatClient.SendSponsoredTeamCodeChange(code); };
    n.ProcessOfflineMessages = [] { IM.ProcessOfflineMessages(); };
    n.SetPlayerLevelEarnings = [](int32_t earnings) { PlayerLevel.SetFromPoints(earnings); };
    n.LifetimeEarnings = [] { return PlayerInventory.GetLifetimeEarnings(); };
    n.ReportLoggedOut = [](const char* text) {
        if (ErrorReporter.IsCategoryEnabled("OnlyLogStartupAndShutdown"))
            ErrorReporter.ReportEventNow("Login", text, 0);
        else
            ErrorReporter.ReportEvent("Login", text, 0);
    };
    n.IsLaunchPlatform = [] { return std::u16string(AdManagerSettings.m_szDistributorName) == u"Gravix"; };
    n.StartPlatformLauncher = [] { return StartLauncherProgram(AdManagerSettings.m_szLaunchPlatformLauncher); };
    n.LauncherName = [] { return (const char*)AdManagerSettings.m_szLaunchPlatformLauncher; };
    // Left to their owners: QuitMatch (the match).

    SServerOperationScreens& s = ServerOperationScreens;
    s.GoToLogInScreenAfterLogOut = [] { ScreenManager.GoToLogInScreenAfterLogOut(); };
    s.GoToNewsScreenAfterLogIn = [] { ScreenManager.GoToNewsScreenAfterLogIn(); };
    s.IsLogInScreenMain = [] { return ScreenManager.m_iMainScreen == CScreenManager::eScreen_LogIn; };
    s.ShowChooseUserNameOverlay = [] { ScreenManager.ShowChooseUserNameOverlay(); };
    s.CloseChooseUserNameOverlay = [] { ScreenManager.CloseChooseUserNameOverlay(); };
    s.CloseRegistrationOverlay = [] { ScreenManager.CloseRegistrationOverlay(); };
    s.ShowForgottenPasswordOverlay = [] { ScreenManager.ShowForgottenPasswordOverlay(); };
    s.CloseForgottenPasswordOverlay = [] { ScreenManager.CloseForgottenPasswordOverlay(); };
    s.ShowCountrySelectionOverlay = [] { ScreenManager.ShowCountrySelectionOverlay(); };
    s.CloseCountrySelectionOverlay = [] { ScreenManager.CloseCountrySelectionOverlay(); };
    s.CloseTeamSelectionOverlay = [] { ScreenManager.CloseTeamSelectionOverlay(); };
    s.ShowPlayerDetailsOverlay = [] { ScreenManager.ShowPlayerDetailsOverlay(); };
    s.PendingAction = [] { return UserInterface.m_iSelectedRow; };
    s.SetPendingAction = [](int32_t value) { UserInterface.m_iSelectedRow = value; };
    s.RequestQuitNextFrame = [] { UserInterface.RequestQuitNextFrame(); };
    s.SetQuitCountdown = [](int32_t frames) { UserInterface.m_iQuitCountdown = frames; };
    s.StampStatisticsRefresh = [] { ScreenManager.m_uLastStatisticsRefresh = Platform::TimeMilliseconds(); };
    s.CommitAvatarItems = [] {
        MyPlayerAbilities.RecomputeFromInventory();
        MyPlayerAvatar.CommitAvailableItems();
        MyPlayerAvatar.RevertToCommittedItems();
    };
    // The rest wait for their screens (unfilled, each logs once).

    UserInterfaceNeighbours.QueueRefreshingUserStatistics = [] { ServerOperation.QueueRefreshingUserStatistics(); };
    IMNeighbours.QueueGettingInventory = [] { ServerOperation.QueueGettingInventory(); };
}
