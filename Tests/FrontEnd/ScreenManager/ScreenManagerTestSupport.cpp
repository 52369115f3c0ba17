/*
 * Stands in for the front end that the screen manager drives, by recording calls instead of
 * drawing anything. Install points the global object records and neighbour tables at small
 * functions that append text to Log, and the functions for main screens and overlays also move a
 * QvGUITransition per object through ScreenContract. A test sets the plain variables below to
 * steer what the stubs answer, runs a manager operation, then reads Log through Count, OfRole or a
 * comparison with lists built by Each and Concat. Everything here is process-wide state, so a test
 * calls Install first and Uninstall last.
 */
#include "ScreenManagerTestSupport.h"

#include <algorithm>
#include <utility>

#include "FrontEnd/FrontEndObjects/ScreenManagerNeighbours.h"
#include "FrontEnd/ScreenManager/ScreenContract.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/UserInterface/UserInterfaceNeighbours.h"

namespace ScreenManagerTestSupport {

std::vector<std::string> Log;
// Compared with the object's enum value in Create. The instantiated values start at 0, so -1
// matches none of them and leaves each Create answering true.
int32_t FailingCreate = -1;
// Indexed by EFrontEndObject. Objects that are neither main screen nor overlay have a slot too,
// but Role leaves it untouched.
QvGUITransition Transitions[FrontEnd_c_iNumObjects];
bool BuddyListWindowOpen = false;
int32_t SessionId = -1, MyTeamTab = 0, Games = 0, ChatRooms = 0;
bool GeneralDialogShown = false, Premium = false, JoinedLate = false;

const std::vector<std::string> S = {
    "LogInScreen",    "NewsScreen",           "LobbyScreen",       "ChatScreen",           "MyPlayerScreen",
    "MyTeamScreen",   "TournamentsScreen",    "RankingsScreen",    "OptionsScreen",        "HalfTimeScreen",
    "FullTimeScreen", "PlayerTrainingScreen", "GameReplaysScreen", "ReplayIntegrityScreen"};
// Same sequence as S with PreGameScreen inserted between OptionsScreen and HalfTimeScreen. The
// position matters wherever a test compares the list with logged calls in order.
const std::vector<std::string> SWithPreGame = {
    "LogInScreen",    "NewsScreen",        "LobbyScreen",          "ChatScreen",        "MyPlayerScreen",
    "MyTeamScreen",   "TournamentsScreen", "RankingsScreen",       "OptionsScreen",     "PreGameScreen",
    "HalfTimeScreen", "FullTimeScreen",    "PlayerTrainingScreen", "GameReplaysScreen", "ReplayIntegrityScreen"};
const std::vector<std::string> O = {"ChooseUserNameOverlay",
                                    "DonateToTeamOverlay",
                                    "ForgottenPasswordOverlay",
                                    "CountrySelectionOverlay",
                                    "PlayerDetailsOverlay",
                                    "TeamDetailsOverlay",
                                    "PlayerLevelsOverlay",
                                    "CountryLocationOverlay",
                                    "UserFeedbackOverlay",
                                    "ReportBugOverlay",
                                    "BuddyChatOverlay",
                                    "NewGameOverlay",
                                    "TeamGameOverlay",
                                    "NewChatRoomOverlay",
                                    "JoinGamePasswordOverlay",
                                    "JoinChatRoomPasswordOverlay",
                                    "FindChatRoomOverlay",
                                    "FindBuddyOverlay",
                                    "InvitePlayerToJoinTeamOverlay",
                                    "PlayerInvitationToJoinTeamOverlay",
                                    "PlayerDecisionToJoinTeamOverlay",
                                    "AdvancedGraphicsSettingsOverlay",
                                    "TournamentPayoutsOverlay",
                                    "TournamentParticipantsOverlay",
                                    "TournamentDetailsOverlay"};
// Differs from O in two ways: BuddyListWindow is added after NewChatRoomOverlay, and
// BuddyChatOverlay moves from before NewGameOverlay to right behind that window. It is therefore
// not O with one entry appended, and the two cannot be swapped in an ordered comparison.
const std::vector<std::string> OPrime = {"ChooseUserNameOverlay",
                                         "DonateToTeamOverlay",
                                         "ForgottenPasswordOverlay",
                                         "CountrySelectionOverlay",
                                         "PlayerDetailsOverlay",
                                         "TeamDetailsOverlay",
                                         "PlayerLevelsOverlay",
                                         "CountryLocationOverlay",
                                         "UserFeedbackOverlay",
                                         "ReportBugOverlay",
                                         "NewGameOverlay",
                                         "TeamGameOverlay",
                                         "NewChatRoomOverlay",
                                         "BuddyListWindow",
                                         "BuddyChatOverlay",
                                         "JoinGamePasswordOverlay",
                                         "JoinChatRoomPasswordOverlay",
                                         "FindChatRoomOverlay",
                                         "FindBuddyOverlay",
                                         "InvitePlayerToJoinTeamOverlay",
                                         "PlayerInvitationToJoinTeamOverlay",
                                         "PlayerDecisionToJoinTeamOverlay",
                                         "AdvancedGraphicsSettingsOverlay",
                                         "TournamentPayoutsOverlay",
                                         "TournamentParticipantsOverlay",
                                         "TournamentDetailsOverlay"};

namespace {

// Relies on the enum order: the main screens lie at or below FrontEnd_ReplayIntegrityScreen, and
// the five lobby and chat panels mixed in among them are taken out by name. A new panel placed in
// that range must be excluded here too, or Role would give it a main screen's transition.
constexpr bool IsScreen(int32_t o) {
    return o <= FrontEnd_ReplayIntegrityScreen && o != FrontEnd_LobbyScreen_Play &&
           o != FrontEnd_LobbyScreen_CurrentGameList && o != FrontEnd_LobbyScreen_SpectateGameList &&
           o != FrontEnd_ChatScreen_ChatRoomList && o != FrontEnd_ChatScreen_ChatRoom;
}
// Both ends are included, so an overlay added to the enum outside this range would be logged but
// get no transition calls.
constexpr bool IsOverlay(int32_t o) {
    return o >= FrontEnd_ChooseUserNameOverlay && o <= FrontEnd_TournamentDetailsOverlay;
}

// Three screens have a hidden x of their own and the rest share one. Role passes the same value
// for FadeIn and Hide, so a screen is placed where it later slides back to.
float HiddenX(int32_t o) {
    switch (o) {
    case FrontEnd_LogInScreen: return ScreenContract::c_fLogInHiddenX;
    case FrontEnd_NewsScreen: return ScreenContract::c_fNewsHiddenX;
    case FrontEnd_OptionsScreen: return ScreenContract::c_fOptionsHiddenX;
    default: return ScreenContract::c_fHiddenX;
    }
}
// OptionsScreen is absent here on purpose of the data: it has its own hidden x but uses the shared
// y.
float ScreenY(int32_t o) {
    return o == FrontEnd_LogInScreen  ? ScreenContract::c_fLogInY
           : o == FrontEnd_NewsScreen ? ScreenContract::c_fNewsY
                                      : ScreenContract::c_fScreenY;
}

// The record's role functions take no arguments, so the object and the role are baked in as
// template parameters. This gives one distinct function per pair, and each knows what to log
// without any lookup table.
template <int O, int R>
void Role() {
    // Logged before the transition is touched, giving entries such as "NewsScreen::Show". Tests
    // match this text exactly, so the separator and the names must stay as they are.
    Log.push_back(std::string(FrontEndObjects.Name(EFrontEndObject(O))) +
                  "::" + CFrontEndObjects::RoleName(EFrontEndRole(R)));
    QvGUITransition& t = Transitions[O];
    // The branch is picked at compile time for each object. Panels, bars and windows that match
    // neither test end up with the log entry alone.
    if constexpr (IsScreen(O)) {
        if constexpr (R == FrontEndRole_FadeIn) ScreenContract::PlaceScreenHidden(t, HiddenX(O), ScreenY(O));
        if constexpr (R == FrontEndRole_Show) ScreenContract::ShowScreen(t, ScreenY(O));
        if constexpr (R == FrontEndRole_Hide) ScreenContract::HideScreen(t, HiddenX(O), ScreenY(O));
        if constexpr (R == FrontEndRole_Deactivate) ScreenContract::DeactivateScreen(t);
        if constexpr (R == FrontEndRole_Reactivate) ScreenContract::ReactivateScreen(t);
        // Animate is what advances a transition; Show and Hide go through ScreenContract instead,
        // so a test that wants to see movement has to run the Animate role.
        if constexpr (R == FrontEndRole_Animate) t.Update();
    } else if constexpr (IsOverlay(O)) {
        if constexpr (R == FrontEndRole_FadeIn) ScreenContract::PlaceOverlayHidden(t);
        if constexpr (R == FrontEndRole_Show) ScreenContract::ShowOverlay(t);
        if constexpr (R == FrontEndRole_Hide) ScreenContract::HideOverlay(t);
        if constexpr (R == FrontEndRole_Animate) t.Update();
    }
}

// The call is logged even when it answers false, so a test can see that creation was attempted.
// FailingCreate is read at call time and can be set after Install.
template <int O>
bool Create() {
    Log.push_back(std::string(FrontEndObjects.Name(EFrontEndObject(O))) + "::Create");
    return FailingCreate != O;
}

// The integer sequence is there only to deduce R as 0, 1, 2 and so on; the fold expression then
// writes one Role instantiation into each slot of the record.
template <int O, int... R>
void FillRoles(std::integer_sequence<int, R...>) {
    SFrontEndRecord& record = FrontEndObjects[EFrontEndObject(O)];
    record.Create = &Create<O>;
    ((record.Roles[R] = &Role<O, R>), ...);
}

template <int... O>
void FillAll(std::integer_sequence<int, O...>) {
    (FillRoles<O>(std::make_integer_sequence<int, FrontEndRole_c_iNumRoles>{}), ...);
}

void Note(const char* what) { Log.emplace_back(what); }

} // namespace

// Starts from Uninstall, so leftovers of an earlier test, including its log, cannot leak in. For
// the same reason a test must set its variables after this call, not before.
void Install() {
    Uninstall();
    FillAll(std::make_integer_sequence<int, FrontEnd_c_iNumObjects>{});
    SUserInterfaceNeighbours& n = UserInterfaceNeighbours;
    n.PlaySwipeSound = [] { Note("Swipe"); };
    n.PlayAppearSound = [] { Note("Appear"); };
    n.LoadAdContent = [](const char* slot, int32_t value) {
        Log.push_back("LoadAdContent " + std::string(slot) + " " + std::to_string(value));
    };
    n.ReleaseAdContent = [](const char* slot) { Log.push_back("ReleaseAdContent " + std::string(slot)); };
    // Answers 7 whatever the slot, a fixed number that a test can look for in a "SetBannerAdID 7"
    // entry.
    n.GetActiveAdIDForSlot = [](const char*) { return 7; };
    n.SetBannerAdID = [](int32_t id) { Log.push_back("SetBannerAdID " + std::to_string(id)); };
    n.FillBannerTexture = [] { Note("BannerAd::FillTexture"); };
    n.MeasureBannerVisibility = [] { Note("BannerAd::MeasureVisibility"); };
    n.UpdateAdReporter = [] { Note("CAdReporter::Update"); };
    n.OpenBuySubscriptionURL = [] { Note("GeneralDialog::OpenBuySubscriptionURL"); };
    // The query stubs read the variables when called and log nothing, so changing a variable
    // mid-test takes effect at once and asking does not disturb call order.
    n.IsGeneralDialogShown = [] { return GeneralDialogShown; };
    n.SessionId = [] { return SessionId; };
    n.ProcessServerOperations = [] { Note("CServerOperation::Process"); };
    n.UpdateServerOperationDisplay = [] { Note("CServerOperation::UpdateDisplay"); };
    n.QueueRefreshingUserStatistics = [] { Note("QueueRefreshingUserStatistics"); };
    n.IsPremium = [] { return Premium; };
    n.NumberOfGames = [] { return Games; };
    n.NumberOfChatRooms = [] { return ChatRooms; };
    n.IsJoinedLate = [] { return JoinedLate; };
    n.LocaliseShootoutTexts = [] { Note("PenaltyShootout::Localise"); };
    SScreenManagerNeighbours& m = ScreenManagerNeighbours;
    // Opening and closing also flip the flag, so that a later IsBuddyListWindowOpen within the
    // same operation gives an answer that agrees with the log.
    m.OpenBuddyListWindow = [] {
        Note("BuddyListWindow::Open");
        BuddyListWindowOpen = true;
    };
    m.CloseBuddyListWindow = [] {
        Note("BuddyListWindow::Close");
        BuddyListWindowOpen = false;
    };
    m.IsBuddyListWindowOpen = [] { return BuddyListWindowOpen; };
    m.ScrollCurrentGameListToEnd = [] { Note("LobbyScreen_CurrentGameList::ScrollToEnd"); };
    m.ScrollSpectateGameListToEnd = [] { Note("LobbyScreen_SpectateGameList::ScrollToEnd"); };
    m.ScrollChatRoomListToLastRoom = [] { Note("ChatScreen_ChatRoomList::ScrollToLastRoom"); };
    m.ProcessPreGameAutoStart = [] { Note("PreGameScreen::ProcessAutoStart"); };
    m.ClearPreGameHighPingWarning = [] { Note("PreGameScreen::ClearHighPingWarning"); };
    m.UpdateTeamRanksEloToolTip = [] { Note("RankingsScreen_TeamRanks::UpdateEloToolTip"); };
    m.MyTeamScreenTab = [] { return MyTeamTab; };
}

// Puts the records, both neighbour tables, the steering variables and the manager's own fields
// back. UserInterface and GameMode are not touched, so a test that changes those restores them
// itself.
void Uninstall() {
    FrontEndObjects.Reset();
    UserInterfaceNeighbours = SUserInterfaceNeighbours{};
    ScreenManagerNeighbours = SScreenManagerNeighbours{};
    Log.clear();
    FailingCreate = -1;
    for (QvGUITransition& t : Transitions) t = QvGUITransition{};
    BuddyListWindowOpen = false;
    SessionId = -1;
    MyTeamTab = 0;
    Games = ChatRooms = 0;
    GeneralDialogShown = Premium = JoinedLate = false;
    // The manager is one global object, so its state would otherwise carry over between tests.
    // Note that m_bNoModalDialog starts as true, unlike the other flags.
    CScreenManager& s = ScreenManager;
    s.m_iMainScreen = s.m_iOverlay = s.m_iSavedScreen = 0;
    s.m_bPreGame = s.m_bInChatRoom = false;
    s.m_bNoModalDialog = true;
    s.m_uLastStatisticsRefresh = 0;
    s.m_iBannerCountdown = 0;
    s.m_fPulseAngle = s.m_fPulse = 0.0f;
    s.m_LogoTransition = QvGUITransition{};
}

// Keeps the order of the names: {"NewsScreen", "LobbyScreen"} with "Hide" gives
// "NewsScreen::Hide", "LobbyScreen::Hide".
std::vector<std::string> Each(const std::vector<std::string>& names, const char* role) {
    std::vector<std::string> out;
    for (const std::string& n : names) out.push_back(n + "::" + role);
    return out;
}

std::vector<std::string> Each(std::initializer_list<const char*> names, const char* role) {
    return Each(std::vector<std::string>(names.begin(), names.end()), role);
}

std::vector<std::string> Concat(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Matches on the ending including "::", so "Show" finds "NewsScreen::Show" in log order. Neighbour
// entries of the same form count as well: "Open" finds "BuddyListWindow::Open".
std::vector<std::string> OfRole(const char* role) {
    std::vector<std::string> out;
    const std::string suffix = std::string("::") + role;
    for (const std::string& e : Log)
        if (e.size() > suffix.size() && e.compare(e.size() - suffix.size(), suffix.size(), suffix) == 0)
            out.push_back(e);
    return out;
}

// Starts from the one-past-the-end value, which is what comes back if OverlayOfId leaves the
// object unset. That value must not be used as an index into Transitions.
EFrontEndObject OverlayObject(int32_t id) {
    EFrontEndObject o = FrontEnd_c_iNumObjects;
    FrontEndLists::OverlayOfId(id, o);
    return o;
}

// Compares whole entries, so "Swipe" counts the swipe sound and not a longer entry containing that
// word.
int32_t Count(const std::string& entry) { return static_cast<int32_t>(std::count(Log.begin(), Log.end(), entry)); }

} // namespace ScreenManagerTestSupport
