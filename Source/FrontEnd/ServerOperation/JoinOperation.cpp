// Joining a game: the one operation that runs the match from its result
// handler. The operation has ended before the match starts, so the match's
// own operations (earnings, leaving) have the queue to themselves.
#include <string>

#include "FrontEnd/Dialogs/GeneralDialogNeighbours.h"
#include "FrontEnd/Dialogs/NATTestDialog.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/ServerOperation/GameOperations.h"
#include "FrontEnd/ServerOperation/OperationRows.h"
#include "FrontEnd/ServerOperation/ServerOperation.h"
#include "FrontEnd/UICommon/UICommon.h"
#include "Game/Game/Game.h"
#include "MatchCore/MatchState/GameMode.h"
#include "Network/Chat/ChatRoom.h"
#include "Network/GamePeer/GamePeer.h"
#include "Network/LogIn/LogIn.h"
#include "Network/NetworkGame/NetworkGame.h"
#include "Network/QuickGame/QuickGame.h"

namespace {

using CSO = CServerOperation;

constexpr int32_t c_iPreGameSession = 1025;
constexpr int32_t c_iSpectatorFeature = 1;

enum EJoin : int32_t {
    eJoin_NotLoggedIn = 0,
    eJoin_Success = 1,
    eJoin_Pending = 14,
};

enum class EDialog { None, Error, Warning };

struct SJoinRow {
    int32_t iResult;
    const char* pszReport; // after "JoiningGame: "; null: a row of its own
    const char* pszKey;
    EDialog eDialog;
    bool bRefreshList;
};

// The rows with a plain report; 3, 9, 12 and 16 build their own.
const SJoinRow c_aJoinRows[] = {
    {2, "ALREADY JOINED", "SOABAJG", EDialog::Error, false},
    {4, "ACCESS DENIED", "SOABAD", EDialog::Warning, false},
    {5, "NOT ON TEAM", "SOABNTM", EDialog::Warning, false},
    {6, "INVALID PASSWORD", "SOABPIC", EDialog::Error, false},
    {7, "DOES NOT EXIST", "SOABGNE", EDialog::Error, true},
    {8, "UNKNOWN", "SOABUNE", EDialog::Error, false},
    {10, "DB QUERY FAILED", "SOABUNE", EDialog::Error, false},
    {11, "WRONG PASSWORD", "SOABPIN", EDialog::Warning, false},
    {13, "NETWORK ERROR", "SOABNE", EDialog::Error, false},
    {15, "JOINGAME_GSSERVER_RESULT_NO_FREE_SESSIONS", "SOABNGSA", EDialog::Error, false},
    {17, "JOINGAME_GSSERVER_RESULT_CANNOT_FIND_SESSION", "SOABCFGS", EDialog::Error, false},
    {18, "JOINGAME_GSSERVER_RESULT_SESSION_ALREADY_EXISTS", "SOABGSAE", EDialog::Error, false},
    {19, "JOINGAME_GSSERVER_RESULT_CANNOT_CONNECT", "SOABCEC", EDialog::Error, false},
};

void Report(const char* category, const std::string& text) {
    ServerOperationNeighbours.ReportEvent(category, text.c_str(), 0);
}

// The port to open, formatted into the language's text only when the text
// takes exactly that one number.
std::u16string OpenPortText(const CSO& queue) {
    const int32_t port = NetworkGameNeighbours.NetworkGamePort();
    return FormatLocalisedText(u"SOABDJG", queue.DialogText("SOABDJG"), "d", {port});
}

void End(CSO& queue, EDialog dialog, const char16_t* text) {
    const char16_t* title = queue.TitleText(CSO::eType_JoiningGame);
    if (dialog == EDialog::Warning)
        queue.EndWithWarning(title, text);
    else
        queue.EndWithError(title, text);
}

void Joined(CSO& queue) {
    queue.ClearCurrentOperation();
    GameMode = eGameMode_OnlineMatch;
    Game.SetMatchID(0);

    ChatRoom.ClearSessionLines(c_iPreGameSession);
    QuickGameClient.ClearReadyToJoin();
    // The game's id is its pre-game room's id; a room refused still lets the
    // player into the game.
    if (!ChatRoom.JoinRoomUsingID(c_iPreGameSession, NetworkGame.GetCurrentGameID(), u""))
        Report("BuddyChat", "CServerOperation::ProcessJoiningGame> ChatRoom.JoinRoomUsingID failed");

    std::string role;
    GamePeer.GetRoleDescription(role);
    Report("Play", (NetworkGame.IsCurrentGameTeamGame() ? "Joined TEAM Pregame as " : "Joined Pregame as ") + role);

    // The spectator's free join is used up.
    if (!LogIn.IsPremiumPlayer() && NetworkGame.IsSpectating())
        queue.QueueDecrementingPremiumPlayerConstraint(c_iSpectatorFeature);

    if (GamePeer.IsHost()) {
        ScreenManager.EnterPreGame();
        NATTestDialog.CheckBeforeGame();
    } else {
        ScreenManager.EnterPreGameAfterJoining();
    }
    ServerOperationScreens.EnterGame();
}

void StartJoiningGame(CSO& queue) {
    const auto& g = queue.CurrentParams().Game;
    if (NetworkGame.BeginJoinGame(g.iIndex, g.szPassword, g.bSpectate != 0)) return;
    queue.EndWithError(queue.TitleText(CSO::eType_JoiningGame), queue.DialogText("SOABBJG"));
}

void ProcessJoiningGame(CSO& queue) {
    const int32_t result = NetworkGame.GetJoinResult();
    if (result == eJoin_Pending) return;
    if (result == eJoin_Success) return Joined(queue);
    if (result == eJoin_NotLoggedIn) {
        const CSO::SResultRule rule = {{eJoin_Pending, eJoin_Pending}, eJoin_Success, eJoin_NotLoggedIn, nullptr, 0};
        queue.ApplyResult(result, rule);
        NetworkGame.SetIsSpectating(false);
        return;
    }

    const bool spectating = NetworkGame.IsSpectating();
    const char* side = spectating ? "JoinGameAsSpectator: " : "JoinGame: ";
    const int32_t index = queue.CurrentParams().Game.iIndex;
    bool handled = true;
    switch (result) {
    case 3:
        Report("GameOp", std::string(side) + "full");
        queue.QueueRefreshingCurrentGameList();
        End(queue, EDialog::Warning, queue.DialogText("SOABGAF"));
        break;
    case 9:
        if (NetworkGame.IsCurrentGameOnDedicatedServer())
            End(queue, EDialog::Error, queue.DialogText("SOABDDS"));
        else
            End(queue, EDialog::Error, OpenPortText(queue).c_str());
        break;
    case 12: {
        // The selected game read through the list's checked accessors.
        Report("GameOp", "JOINGAME_RESULT_TIMEOUT [" + std::to_string(NetworkGame.GetGameID(index)) + "]");
        const uint8_t nat = NetworkGame.GetNATType(index) & 7;
        if (nat >= 4)
            End(queue, EDialog::Error, OpenPortText(queue).c_str());
        else
            End(queue, EDialog::Error, queue.DialogText("SOABTO"));
        break;
    }
    case 16:
        Report("GameOp", std::string(side) + "JOINGAME_GSSERVER_RESULT_SESSION_FULL");
        queue.QueueRefreshingCurrentGameList();
        End(queue, EDialog::Warning, queue.DialogText("SOABGSF"));
        break;
    default: {
        handled = false;
        for (const SJoinRow& row : c_aJoinRows) {
            if (row.iResult != result) continue;
            Report("GameOp", std::string("JoiningGame: ") + row.pszReport);
            if (row.bRefreshList) queue.QueueRefreshingCurrentGameList();
            End(queue, row.eDialog, queue.DialogText(row.pszKey));
            handled = true;
            break;
        }
    }
    }
    if (!handled) {
        // The unhandled-result path; the spectator flag stays as it is.
        const CSO::SResultRule rule = {{eJoin_Pending, eJoin_Pending}, eJoin_Success, eJoin_NotLoggedIn, nullptr, 0};
        queue.ApplyResult(result, rule);
        return;
    }
    NetworkGame.SetIsSpectating(false);
}

} // namespace

void CServerOperation::QueueJoiningGame(int32_t index, const char16_t* password, bool spectate) {
    SServerOperationParams p;
    OperationRows::CopyText(p.Game.szPassword, password, 16);
    p.Game.iIndex = index;
    p.Game.bSpectate = spectate ? 1 : 0;
    OperationRows::QueueIfConnected(eType_JoiningGame, p);
}

void InstallJoinOperation() {
    CSO::Rows[CSO::eType_JoiningGame] = SServerOperationRow{&StartJoiningGame, &ProcessJoiningGame, nullptr, "GameOp"};
    // A game the server announces, or a random match, is joined at once.
    NetworkGameNeighbours.QueueJoiningGame = [](int32_t index, const char16_t* password) {
        ServerOperation.QueueJoiningGame(index, password, false);
    };
    // The host's NAT warning asks of the game it joined, not of a list row.
    GeneralDialogNeighbours.IsJoinedGameDedicated = [] { return NetworkGame.IsCurrentGameOnDedicatedServer(); };
}
