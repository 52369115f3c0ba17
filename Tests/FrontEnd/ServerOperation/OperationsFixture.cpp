/*
 * Builds and clears the world in which the server operation queue is tested: the queue and its
 * modules run as they are, while the screens and other neighbours are replaced by hooks that
 * mostly record their calls. A test scripts the services' replies, queues an operation and calls
 * RunQueue(), which steps client and queue until nothing is left to run; the recorded calls,
 * dialogs and reports are then compared. The hooks capture nothing, so they reach the current
 * fixture through global pointers that SetUp() sets and TearDown() clears. The modules and rows
 * are global too, hence the resetting at both ends.
 */
#include "OperationsFixture.h"

#include <chrono>
#include <thread>

#include "Network/Buddies/BuddyList.h"
#include "Network/Chat/TextCommand.h"
#include "Network/InstantMessages/IMInstall.h"
#include "Network/InstantMessages/InstantMessages.h"
#include "Network/Inventory/Inventory.h"
#include "Network/Leaderboards/Leaderboards.h"
#include "Network/Teams/TeamManager.h"
#include "Network/Teams/TeamsInstall.h"
#include "Network/Tournaments/Tournaments.h"

namespace OperationsTest {

namespace T = ScreenManagerTestSupport;

namespace {
// The ReportEvent hook dereferences this unchecked, so it must point at a live fixture for as long
// as that hook is installed.
std::vector<std::string>* g_pReports = nullptr;
CMasterClient* g_pClient = nullptr;
// The address is the mark of a held row: RunQueue() compares a row's start function with it.
void HeldStart(CSO&) {}
void HeldProcess(CSO&) {}
} // namespace

void OperationsFixture::SetUp() {
    Base::SetUp();
    // A fatal assertion in the base leaves only the base's own function, so the half-built state
    // has to be caught here.
    if (HasFatalFailure()) return;
    g_pScreens = &m_Screens;
    g_pReports = &m_Reports;
    g_pClient = &m_Client;
    T::Install();
    ScreenManager.m_iMainScreen = CScreenManager::eScreen_Play;
    ScreenManager.m_iOverlay = CScreenManager::eOverlay_None;
    InstallBuddiesAndMessages(&m_Client);
    InstallTeamsAndInventory(&m_Client);
    SystemBan.SetMasterClient(&m_Client);
    LeaderboardClient.SetMasterClient(&m_Client);
    TeamLeaderboardClient.SetMasterClient(&m_Client);
    Challenges.SetMasterClient(&m_Client);
    TournamentClient.SetMasterClient(&m_Client);
    BuddyList.Clear();
    IgnoreList.Clear();
    TeamManager.Reset();
    LeaderboardClient.Clear();
    TeamLeaderboardClient.Clear();

    ServerOperation = CServerOperation();
    // The table outlives a test, so it is blanked before the Install calls below fill it; blanking
    // it after them would erase their handlers.
    for (SServerOperationRow& row : CSO::Rows) row = SServerOperationRow{};
    SServerOperationNeighbours& n = ServerOperationNeighbours;
    n.IsMasterConnected = [] { return g_pClient->IsConnected(); };
    n.SessionId = [] { return Session.SessionID(); };
    n.EndSession = [](bool) { Note("EndSession"); };
    n.RequestTimeoutMs = [] { return uint32_t(15000); };
    n.ReportEvent = [](const char* category, const char* text, int32_t) {
        g_pReports->push_back(std::string(category) + ": " + text);
    };
    SServerOperationScreens& s = ServerOperationScreens;
    s.GoToLogInScreen = [] { Note("GoToLogInScreen"); };
    s.QueueBuddyRequestSentNotice = [](const char16_t* name) { Note("RequestSentNotice " + Text(name)); };
    s.SelectedBuddy = [] { return g_pScreens->iSelectedBuddy; };
    s.MyTeamTab = [] { return g_pScreens->iMyTeamTab; };
    s.SetMyTeamTab = [](int32_t tab) { Note("SetMyTeamTab " + std::to_string(tab)); };
    s.RebuildTeamMembers = [] { Note("RebuildTeamMembers"); };
    s.RebuildTeamPermissions = [] { Note("RebuildTeamPermissions"); };
    s.RebuildAvailableItems = [] { Note("RebuildAvailableItems"); };
    s.RebuildTeamKitItems = [] { Note("RebuildTeamKitItems"); };
    s.RefreshTournamentDetails = [] { Note("RefreshTournamentDetails"); };
    s.IsTeamBoardShown = [] { return g_pScreens->bTeamBoardShown; };
    s.SetRankingsElementCount = [](bool team, int32_t count) {
        Note(std::string(team ? "Team" : "Player") + "Count " + std::to_string(count));
    };
    // Arguments become one comparable string: (false, 13, 16) is kept as "PlayerSelection 13 16".
    s.SetRankingsSelection = [](bool team, int32_t first, int32_t selected) {
        Note(std::string(team ? "Team" : "Player") + "Selection " + std::to_string(first) + " " +
             std::to_string(selected));
    };
    s.SetRankingsPage = [](bool team, int32_t page) {
        Note(std::string(team ? "Team" : "Player") + "Page " + std::to_string(page));
    };
    s.RebuildRankings = [](bool team) { Note(std::string(team ? "Team" : "Player") + "Rebuild"); };
    s.TickerCountArrived = [](int32_t requester, bool team) {
        Note(std::string("TickerCount ") + (team ? "team " : "player ") + std::to_string(requester));
    };
    s.TickerTakeRanks = [](int32_t requester, bool team) {
        Note(std::string("TickerRanks ") + (team ? "team " : "player ") + std::to_string(requester));
    };
    OperationRows::InstallBuddyOperations();
    OperationRows::InstallTeamOperations();
    OperationRows::InstallItemMallOperations();
    OperationRows::InstallRankingOperations();
    ServerOperation.Localise();
}

void OperationsFixture::TearDown() {
    for (SServerOperationRow& row : CSO::Rows) row = SServerOperationRow{};
    ServerOperation = CServerOperation();
    // The hooks go before the pointers they read are nulled further down, as Note() does not check
    // for null.
    ServerOperationNeighbours = SServerOperationNeighbours{};
    ServerOperationScreens = SServerOperationScreens{};
    BuddyList.Clear();
    IgnoreList.Clear();
    TeamManager.Reset();
    LeaderboardClient.Clear();
    TeamLeaderboardClient.Clear();
    // The global modules outlive the fixture, so they must let go of its client here.
    InstallBuddiesAndMessages(nullptr);
    InstallTeamsAndInventory(nullptr);
    SystemBan.SetMasterClient(nullptr);
    LeaderboardClient.SetMasterClient(nullptr);
    TeamLeaderboardClient.SetMasterClient(nullptr);
    Challenges.SetMasterClient(nullptr);
    TournamentClient.SetMasterClient(nullptr);
    T::Uninstall();
    g_pScreens = nullptr;
    g_pReports = nullptr;
    g_pClient = nullptr;
    Base::TearDown();
}

// True means that nothing is left to run, not that an operation succeeded. With the default 20000
// rounds of 200 microseconds, at least 4 seconds pass before it gives up with false.
bool OperationsFixture::RunQueue(int rounds) {
    for (int i = 0; i < rounds; ++i) {
        // The client goes first, so that a reply taken in this round is there for Process() in the
        // same round.
        m_Client.Update();
        ++FsSystem.m_iFrameCounter;
        ServerOperation.Process();
        // Has to precede the held-row check: past this line an idle queue still has an entry, so
        // QueuedType(0) is valid.
        if (ServerOperation.CurrentType() == 0 && ServerOperation.QueuedCount() == 0) return true;
        // A held follow-up waits at the head: nothing more will run.
        if (ServerOperation.CurrentType() == 0 && CSO::Rows[ServerOperation.QueuedType(0)].pfnStart == &HeldStart)
            return true;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return false;
}

std::vector<SDialog> OperationsFixture::Dialogs() const {
    std::vector<SDialog> out;
    for (int32_t i = 0; i < GeneralDialog.QueuedCount(); ++i)
        out.push_back({GeneralDialog.QueuedType(i), Text(GeneralDialog.QueuedEntry(i).szTitle),
                       Text(GeneralDialog.QueuedEntry(i).szText)});
    return out;
}

std::vector<int32_t> OperationsFixture::Waiting() const {
    std::vector<int32_t> t;
    for (int32_t i = 0; i < ServerOperation.QueuedCount(); ++i) t.push_back(ServerOperation.QueuedType(i));
    return t;
}

std::vector<std::string> OperationsFixture::Reports(const std::string& prefix) const {
    std::vector<std::string> out;
    // Searching backwards from position 0 can match at the start alone, which makes this a prefix
    // test; the empty default prefix keeps every report.
    for (const std::string& r : m_Reports)
        if (r.rfind(prefix, 0) == 0) out.push_back(r);
    return out;
}

void OperationsFixture::Answer(uint8_t id, uint8_t result, const Bytes& more) {
    Bytes b = {id, 0, result};
    b.insert(b.end(), more.begin(), more.end());
    // The master client takes these replies only at their own lengths.
    size_t length = 0;
    switch (id) {
    case 153: length = 98; break;
    case 156:
    case 161:
    case 170:
    case 189: length = 7; break;
    case 174:
    case 247: length = 12; break;
    case 190: length = 51; break;
    }
    // Pads with zeros and never cuts: Answer(156, r) starts as 3 bytes and grows to 7, while an id
    // outside the switch has length 0 and keeps its size.
    if (b.size() < length) b.resize(length, 0);
    m_pServer->QueueAnswer(id, std::move(b));
}

// Lasts until the table is next blanked, so it must be called after SetUp(). The type indexes the
// table directly and has to be a valid row.
void OperationsFixture::HoldRow(int32_t type) { CSO::Rows[type] = {&HeldStart, &HeldProcess, "Held", "GameOp"}; }

} // namespace OperationsTest
