/*
 * Carries out the queue's game operations: refreshing the game and opponent lists, joining a
 * random match, leaving the quick-game queue, creating and deleting a game, registering earnings,
 * offering and uploading a replay, and leaving a game. Where an operation has arguments, its Queue
 * call packs them into a parameter record. The start handler sends the request and the process
 * handler reads the result until it is final, mostly through a failure table that turns the code
 * into an outcome. InstallGameOperations ties the handlers to their types and hooks up the
 * match-end services, so it must run before these operations are queued.
 */
#include "FrontEnd/ServerOperation/GameOperations.h"

#include <cstring>
#include <memory>

#include "Application/ReplayUpload/StoreReplayOnServer.h"
#include "FrontEnd/ServerOperation/OperationRows.h"
#include "FrontEnd/ServerOperation/ServerOperation.h"
#include "Game/Earnings/GameEarnings.h"
#include "Game/Game/Game.h"
#include "Game/Game/Message/Replay.h"
#include "MatchCore/MatchState/GameMode.h"
#include "Network/Chat/ChatRoom.h"
#include "Network/Network/Network.h"
#include "Network/NetworkGame/NetworkGame.h"
#include "Network/NetworkOperations/NetOps.h"
#include "Network/QuickGame/QuickGame.h"
#include "Network/Teams/TeamManager.h"

namespace {

using CSO = CServerOperation;
using EEnd = CSO::EEnd;
using EOutcome = CSO::EOutcome;
using namespace OperationRows;

constexpr int32_t c_iPreGameSession = 1025;

void Report(const char* category, const char* text) { ServerOperationNeighbours.ReportEvent(category, text, 0); }

// ---------------------------------------------------------------- 15, 16: the lists

const CSO::SFailure c_aGameListFailures[] = {{4, "UNKNOWN", "SOABUNE", EEnd::Error},
                                             {6, "INVALID RESPONSE", "SOABIR", EEnd::Error},
                                             {7, "INTEGRITY FAILED", "SOABIF", EEnd::Error}};
// A rule holds two pending values, the success value, the not-logged-in value, the failure table
// and its row count. This request has a single pending value, so 8 stands twice. The count is
// written by hand and has to grow with the table. Codes 2, 3 and 5 have no row because the process
// handler deals with them first.
const CSO::SResultRule c_GameListRule = {{8, 8}, 1, 0, c_aGameListFailures, 3};

void StartRefreshingCurrentGameList(CSO& queue) {
    if (!NetworkGame.BeginRefreshGameList()) FailBeginKey(queue, "failed begin refresh games list", "SOABBRG");
}

void ProcessRefreshingCurrentGameList(CSO& queue) {
    int32_t result = NetworkGame.GetRefreshResult();
    // A timeout is taken out before the rule is applied: it is only reported and the operation
    // cleared, without a dialog.
    if (result == 5) {
        // The lists keep what they had.
        queue.ReportCurrent(": TIMEOUT");
        queue.ClearCurrentOperation();
        return;
    }
    // Codes 2 and 3 count as success too and must become 1 here, as the rule knows neither.
    if (result == 2 || result == 3) result = 1;
    if (queue.ApplyResult(result, c_GameListRule) != EOutcome::Success) return;
    SServerOperationScreens& screens = ServerOperationScreens;
    // Both calls below work from the refreshed list, so they wait for Success; a pending or failed
    // result has returned above.
    if (screens.IsChallengesTabShown()) screens.JoinCreatedChallengeGame();
    screens.RebuildGameLists();
}

const CSO::SFailure c_aOpponentListFailures[] = {{3, "UNKNOWN", "SOABUNE", EEnd::Error},
                                                 {4, "TIMEOUT", "SOABTO", EEnd::Error},
                                                 {5, "INVALID RESPONSE", "SOABIR", EEnd::Error}};
const CSO::SResultRule c_OpponentListRule = {{6, 6}, 1, 0, c_aOpponentListFailures, 3};

void StartRefreshingOpponentTeamList(CSO& queue) {
    if (!NetworkGame.BeginRefreshOpponentTeamList()) FailBeginKey(queue, "failed begin refresh team list", "SOABBRT");
}

void ProcessRefreshingOpponentTeamList(CSO& queue) {
    int32_t result = NetworkGame.GetOpponentTeamListResult();
    // A 2 is a success as well. Codes 3 to 5 are the failures and 6 is pending; nothing follows a
    // success, so the outcome is not read.
    if (result == 2) result = 1;
    queue.ApplyResult(result, c_OpponentListRule);
}

// ---------------------------------------------------------------- 17, 18: random match, quick game

const CSO::SFailure c_aRandomMatchFailures[] = {
    c_TimedOut, c_Database, {41, "SERVER IS SHUTTING DOWN", "SOABSSD", EEnd::Warning}};
// The quick-game queue lists no shutting-down refusal.
const CSO::SFailure c_aQuickGameFailures[] = {c_TimedOut, c_Database};

void StartAddingPlayerToRandomMatch(CSO&) {
    // No return value is checked, unlike the Begin calls above: trouble shows up in the result the
    // process handler reads. The session id is fetched when the operation starts, not when it is
    // queued, so it is the one in force as the request goes out.
    QuickGameClient.AddPlayerToRandomMatch(ServerOperationNeighbours.SessionId());
}

void ProcessAddingPlayerToRandomMatch(CSO& queue) {
    // ApplyNet is handed no pending or success value, as a rule would be, only the not-logged-in
    // code and the failures this request can show.
    if (ApplyNet(queue, QuickGameClient.GetRandomMatchResult(), c_iNotLoggedIn, c_aRandomMatchFailures) ==
        EOutcome::Success)
        Report("GameOp", "Added To Random Match");
}

// Joining goes through QuickGameClient but leaving through QuickGameQueue, so the process handler
// has to read its result from QuickGameQueue as well.
void StartRemovingPlayerFromQuickGame(CSO&) { QuickGameQueue.LeaveQueue(ServerOperationNeighbours.SessionId()); }

void ProcessRemovingPlayerFromQuickGame(CSO& queue) {
    if (ApplyNet(queue, QuickGameQueue.GetLeaveResult(), c_iNotLoggedIn, c_aQuickGameFailures) == EOutcome::Success)
        Report("GameOp", "Removed From Quick Game");
}

// ---------------------------------------------------------------- 19, 21: create, delete

const CSO::SFailure c_aCreateFailures[] = {
    {2, "ALREADY EXISTS", "SOABGAE", EEnd::Warning},
    {3, "BAD WORD", "SOABGBW", EEnd::Error},
    {4, "INVALID NAME", "SOABGIC", EEnd::Error},
    {5, "INVALID PORT", "SOABNPI", EEnd::Error},
    {6, "INVALID PASSWORD", "SOABPIC", EEnd::Error},
    {7, "UNKNOWN", "SOABUNE", EEnd::Error},
    {8, "SERVER MAINTENANCE SCHEDULED", "SOABSMS", EEnd::Error},
    {10, "CHALLENGE GAME CANNOT BE CREATED UNTIL DUE TIME", "SOABCNYD", EEnd::Warning},
    {11, "TIMEOUT", "SOABTO", EEnd::Error},
    {12, "NETWORK ERROR", "SOABNE", EEnd::Error},
    {13, "TOO MANY GAMES", "SOABMGE", EEnd::Warning},
};
// The eleven rows cover 2 to 13 except 9, which ProcessCreating handles before the rule is
// applied; 14 is pending.
const CSO::SResultRule c_CreateRule = {{14, 14}, 1, 0, c_aCreateFailures, 11};

void StartCreating(CSO& queue) {
    const auto& g = queue.CurrentParams().Game;
    if (NetworkGame.BeginCreateGame(g.szName, g.szPassword, g.iOpponent, g.iPlayers, g.fLength, g.uFlags, g.iExtra,
                                    g.uSelector))
        return;
    FailBeginKey(queue, "failed begin create game", "SOABBCG");
}

void ProcessCreating(CSO& queue) {
    const int32_t result = NetworkGame.GetCreateResult();
    if (result == 9) {
        // The list is stale: it is refreshed, and nothing is shown.
        queue.ClearCurrentOperation();
        // Queued after the creation has been cleared, so the refresh does not wait behind an
        // operation that is already over.
        queue.QueueRefreshingCurrentGameList();
        return;
    }
    if (queue.ApplyResult(result, c_CreateRule) != EOutcome::Success) return;
    // The host enters the game through the joining operation.
    GameMode = eGameMode_OnlineMatch;
    // An earlier game's match id must not carry over into the new one.
    Game.SetMatchID(0);
    ChatRoom.ClearSessionLines(c_iPreGameSession);
    Report("Play", "Created Game");
}

const CSO::SFailure c_aDeleteFailures[] = {{2, "DOES NOT EXIST", "SOABGNE", EEnd::Error},
                                           {3, "ACCESS DENIED", "SOABAD", EEnd::Error},
                                           {4, "UNKNOWN", "SOABUNE", EEnd::Error},
                                           {5, "TIMEOUT", "SOABTO", EEnd::Error}};
// Four rows for the codes 2 to 5, with 6 as the pending value.
const CSO::SResultRule c_DeleteRule = {{6, 6}, 1, 0, c_aDeleteFailures, 4};

void StartDeletingGame(CSO& queue) {
    if (!NetworkGame.BeginDeleteGame()) FailBegin(queue, "failed begin delete game", u"Could not begin|deleting game!");
}

void ProcessDeletingGame(CSO& queue) {
    if (queue.ApplyResult(NetworkGame.GetDeleteResult(), c_DeleteRule) == EOutcome::Success)
        Report("GameOp", "Deleted Game");
}

// ---------------------------------------------------------------- 72: earnings

CMasterClient* g_pEarningsMaster = &MasterClient;
// Held from the start of one registration until the next replaces it, so the process handler can
// still read the result when the master client has let go of the operation.
std::shared_ptr<CNetworkOperation> g_pEarnings;

// Before the first registration there is no operation to ask, so a fixed 24 is returned and no
// null pointer is followed.
uint8_t EarningsResult() { return g_pEarnings ? g_pEarnings->GetResult() : uint8_t(24); }

void OnEarningsAnswer(const uint8_t* data, uint32_t length) {
    SEarningsAnswer answer;
    // The status is byte 2 and the value bytes 3 to 6, so the answer needs at least 3 bytes for
    // the one and 7 for the other. An answer of 5 bytes sets the status and leaves the value at
    // its default. The value starts at an odd offset, hence the memcpy and not a read through an
    // int32_t pointer.
    if (data && length >= 3) answer.uStatus = data[2];
    if (data && length >= 7) std::memcpy(&answer.iValue, data + 3, 4);
    // Called for an empty or short answer too, so the earnings side hears of every answer that
    // comes back.
    GameEarnings.OnRegistered(answer);
}

void StartRegisteringEarnings(CSO&) {
    uint8_t record[NetOp_RegisterEarningsCallBack::c_uRecordBytes];
    // The record is written from EarningsRegistration as the operation starts, not from the
    // integers it was queued with, so it shows the state of that moment.
    EarningsRegistration.Record().Write(record);
    g_pEarnings = std::make_shared<NetOp_RegisterEarningsCallBack>(record, &OnEarningsAnswer);
    // With no client set the operation is created but not sent.
    if (g_pEarningsMaster) g_pEarningsMaster->AddOperation(g_pEarnings);
}

constexpr int32_t c_iAwaitingValidation = 37, c_iFailedIntegrity = 36, c_iGameIdInvalid = 38;
const CSO::SFailure c_aEarningsFailures[] = {
    c_LostConnection, c_TimedOut, c_Unknown, {c_iFailedIntegrity, "FAILED INTEGRITY", "SOABIF", EEnd::Error}};

void ProcessRegisteringEarnings(CSO& queue) {
    int32_t result = EarningsResult();
    // Awaiting validation counts as registered; a bad game id as failed integrity.
    if (result == c_iAwaitingValidation) result = c_iSuccess;
    // Turning 38 into 36 lets it find the failed-integrity row, so it brings the same dialog and
    // ends the match just as 36 does.
    if (result == c_iGameIdInvalid) result = c_iFailedIntegrity;
    // Worked out after the two conversions, so a 38 is listed by way of 36. The flag covers the
    // table's codes and the not-logged-in one; any other result may end the operation but does not
    // end the match.
    const bool listed = result == c_iLostConnection || result == c_iTimedOut || result == c_iUnknown ||
                        result == c_iNotLoggedIn || result == c_iFailedIntegrity;
    // A pending outcome matches neither branch below, so the handler does nothing until a later
    // pass.
    const EOutcome outcome = ApplyNet(queue, result, c_iNotLoggedIn, c_aEarningsFailures);
    if (outcome == EOutcome::Success) {
        ServerOperationScreens.SetEarningsRegistered();
        return;
    }
    // A match whose earnings cannot be registered ends, after its dialog.
    if (outcome == EOutcome::Ended && listed) Game.SetExitRequested();
}

// ---------------------------------------------------------------- 73, 74: replay offer and upload

constexpr int32_t c_iTrue = 34, c_iFalse = 35;
// The offer's and the leaving's failures.
const CSO::SFailure c_aReplayFailures[] = {c_LostConnection, c_TimedOut, c_Unknown, c_Database};
// Here the two pending values differ, one for a request still to be sent and one for a reply still
// awaited. Success is the server's yes, 34; its no, 35, has no row because the process handler
// ends on it first.
const CSO::SResultRule c_ReplayOfferRule = {
    {c_iPendingSend, c_iPendingReply}, c_iTrue, c_iNotLoggedIn, c_aReplayFailures, 4};

void StartAskingUploadReplayFile(CSO& queue) {
    const auto& r = queue.CurrentParams().Replay;
    // Only the first flag goes out with the question. The second stays in the record for the
    // upload that follows a yes.
    ReplayStore.RequestStoreReplayFileOnServer(r.iMatchID, r.uValue, r.abFlags[0]);
}

void ProcessAskingUploadReplayFile(CSO& queue) {
    const int32_t result = ReplayStore.GetRequestResult();
    // Only true or false is the server's answer to the offer.
    if (result == c_iSuccess) return;
    // A no is a normal end: the operation is cleared without a dialog and nothing is uploaded.
    if (result == c_iFalse) {
        queue.ClearCurrentOperation();
        return;
    }
    // A copy, not a reference: the values are needed after ApplyResult has ended the operation,
    // when the current record may no longer be this one.
    const auto r = queue.CurrentParams().Replay;
    if (queue.ApplyResult(result, c_ReplayOfferRule) != EOutcome::Success) return;
    Replay.UploadToServer(uint32_t(r.iMatchID), r.uValue, r.abFlags[0] != 0, r.abFlags[1] != 0);
}

void StartUploadingReplayFile(CSO& queue) {
    const auto& r = queue.CurrentParams().Replay;
    SReplayUploadRequest request;
    request.iPlayerId = r.iPlayerID;
    // Mind the names: the record's iMatchID holds the game id, and uValue holds the match id.
    request.uiGameId = uint32_t(r.iMatchID);
    request.uiMatchId = r.uValue;
    request.bIsHost = r.abFlags[0] != 0;
    request.bIsOutOfSync = r.abFlags[1] != 0;
    // strnlen stops at the size of the field, so a name that fills it without a terminator is not
    // read past its end.
    request.strDescription.assign(r.szName, strnlen(r.szName, sizeof r.szName));
    // Only the pointer is handed on, so the buffer must stay in place until
    // ProcessUploadingReplayFile frees it.
    request.pData = r.pData;
    request.uiDataSize = r.uSize;
    ReplayStore.Upload(request);
}

void ProcessUploadingReplayFile(CSO& queue) {
    // The only question asked is whether the upload is over. No result is read, so the player is
    // shown nothing about how it went.
    if (!ReplayStore.IsFinished()) return;
    queue.ClearCurrentOperation();
    // Freed only now, since the upload request points into this buffer and may read from it until
    // it has finished.
    Replay.FreeUploadBuffer();
}

// ---------------------------------------------------------------- 75: leaving a game

void StartExitingGameRequest(CSO&) { QuickGameClient.RequestExitGame(ServerOperationNeighbours.SessionId()); }

void ProcessExitingGameRequest(CSO& queue) {
    const int32_t result = QuickGameClient.GetExitGameResult();
    // A 45 is taken out before ApplyNet: the operation ends quietly and ExitPreGame, which needs a
    // Success, is not called.
    if (result == 45) {
        queue.ClearCurrentOperation();
        return;
    }
    if (ApplyNet(queue, result, c_iNotLoggedIn, c_aReplayFailures) == EOutcome::Success)
        ServerOperationScreens.ExitPreGame();
}

} // namespace

// ---------------------------------------------------------------- queue operations

void CServerOperation::QueueRefreshingCurrentGameList() { QueueIfConnected(eType_RefreshingCurrentGameList); }

// The value is not kept: the random match asks for nothing but the session.
void CServerOperation::QueueAddingPlayerToRandomMatch(int32_t) { QueueIfConnected(eType_AddingPlayerToRandomMatch); }

void CServerOperation::QueueCreating(const char16_t* name, const char16_t* password, int32_t opponent, int32_t players,
                                     float length, uint32_t flags, int32_t extra, uint8_t selector) {
    SServerOperationParams p;
    // Both texts are copied, with room for 32 units in the name and 16 in the password, so the
    // caller's strings need only last for the call.
    CopyText(p.Game.szName, name, 32);
    CopyText(p.Game.szPassword, password, 16);
    p.Game.iOpponent = opponent;
    p.Game.iPlayers = players;
    p.Game.fLength = length;
    p.Game.uFlags = flags;
    p.Game.iExtra = extra;
    p.Game.uSelector = selector;
    QueueIfConnected(eType_Creating, p);
}

void CServerOperation::QueueDeletingGame() { QueueIfConnected(eType_DeletingGame); }

void CServerOperation::QueueRegisteringEarnings(int32_t first, int32_t second) {
    SServerOperationParams p;
    p.Integers.aiValues[0] = first;
    p.Integers.aiValues[1] = second;
    QueueIfConnected(eType_RegisteringEarnings, p);
}

void CServerOperation::QueueAskingUploadReplayFile(int32_t matchId, uint16_t value, uint8_t first, uint8_t second) {
    SServerOperationParams p;
    p.Replay.iMatchID = matchId;
    p.Replay.uValue = value;
    p.Replay.abFlags[0] = first;
    p.Replay.abFlags[1] = second;
    QueueIfConnected(eType_AskingUploadReplayFile, p);
}

bool CServerOperation::QueueUploadingReplayFile(int32_t playerId, int32_t matchId, uint16_t value, uint8_t first,
                                                uint8_t second, const char* name, const uint8_t* data, uint32_t size) {
    // The connection is tested here and not through QueueIfConnected, because the caller has to
    // learn whether the upload was taken.
    if (!ServerOperationNeighbours.IsMasterConnected()) return false;
    SServerOperationParams p;
    p.Replay.iPlayerID = playerId;
    p.Replay.iMatchID = matchId;
    p.Replay.uValue = value;
    p.Replay.abFlags[0] = first;
    p.Replay.abFlags[1] = second;
    // One byte is kept back for the terminator, so a longer name is cut to fit, and a null name
    // becomes an empty one.
    const size_t n = name ? strnlen(name, sizeof p.Replay.szName - 1) : 0;
    // memcpy must not be given a null pointer even for zero bytes, hence the empty string.
    std::memcpy(p.Replay.szName, name ? name : "", n);
    p.Replay.szName[n] = 0;
    // The data is not copied into the record, so it has to outlive the wait in the queue as well
    // as the upload itself.
    p.Replay.pData = data;
    p.Replay.uSize = size;
    // The count shows whether Enqueue took the operation: 3 before and 4 after gives true, 3 and 3
    // gives false. After a false no upload handler runs for this call, so none will free the
    // buffer either.
    const int32_t before = QueuedCount();
    Enqueue(eType_UploadingReplayFile, &p);
    return QueuedCount() > before;
}

void CServerOperation::QueueExitingGameRequest() { QueueIfConnected(eType_ExitingGameRequest); }

// Affects registrations started from now on; one already added stays with its client. Null is
// allowed and keeps later ones from being sent.
void SetEarningsMasterClient(CMasterClient* client) { g_pEarningsMaster = client; }

void InstallGameOperations() {
    using R = SServerOperationRow;
    CSO::Rows[CSO::eType_RefreshingCurrentGameList] =
        R{&StartRefreshingCurrentGameList, &ProcessRefreshingCurrentGameList, nullptr, "GameOp"};
    CSO::Rows[CSO::eType_RefreshingOpponentTeamList] =
        R{&StartRefreshingOpponentTeamList, &ProcessRefreshingOpponentTeamList, nullptr, "GameOp"};
    CSO::Rows[CSO::eType_AddingPlayerToRandomMatch] =
        R{&StartAddingPlayerToRandomMatch, &ProcessAddingPlayerToRandomMatch, nullptr, "GameOp"};
    CSO::Rows[CSO::eType_RemovingPlayerFromQuickGame] =
        R{&StartRemovingPlayerFromQuickGame, &ProcessRemovingPlayerFromQuickGame, nullptr, "GameOp"};
    // The one row here that fills the third field; the others leave it null.
    CSO::Rows[CSO::eType_Creating] = R{&StartCreating, &ProcessCreating, "CreatingNewGame", "GameOp"};
    CSO::Rows[CSO::eType_DeletingGame] = R{&StartDeletingGame, &ProcessDeletingGame, nullptr, "GameOp"};
    CSO::Rows[CSO::eType_RegisteringEarnings] =
        R{&StartRegisteringEarnings, &ProcessRegisteringEarnings, nullptr, "GameOp"};
    CSO::Rows[CSO::eType_AskingUploadReplayFile] =
        R{&StartAskingUploadReplayFile, &ProcessAskingUploadReplayFile, nullptr, "GameOp"};
    CSO::Rows[CSO::eType_UploadingReplayFile] =
        R{&StartUploadingReplayFile, &ProcessUploadingReplayFile, nullptr, "GameOp"};
    CSO::Rows[CSO::eType_ExitingGameRequest] =
        R{&StartExitingGameRequest, &ProcessExitingGameRequest, nullptr, "GameOp"};

    // The match's end: its earnings, its replay offer and upload.
    EarningsServices.QueueRegistration = [](int32_t first, int32_t second) {
        ServerOperation.QueueRegisteringEarnings(first, second);
    };
    ReplayServices.QueueAskingUploadReplayFile = [](uint32_t gameId, uint16_t matchId, uint8_t host, uint8_t sync) {
        // The unsigned game id is stored as a signed number and cast back in the replay handlers,
        // so large ids survive the trip.
        ServerOperation.QueueAskingUploadReplayFile(int32_t(gameId), matchId, host, sync);
    };
    ReplayServices.QueueUploadingReplayFile = [](const SReplayUpload& u) {
        // The bool goes back to the replay code, which learns from it whether the upload was
        // queued. The description is copied into the record during the call, while the data is
        // passed on as a bare pointer.
        return ServerOperation.QueueUploadingReplayFile(int32_t(u.uPlayerID), int32_t(u.uGameID), u.uMatchID, u.bIsHost,
                                                        u.bIsOutOfSync, u.strDescription.c_str(), u.pData, u.uDataSize);
    };
}
