/*
 * Connects the global game peer to the rest of the program by filling service tables with small
 * callbacks. The anonymous-namespace functions each fill one group of tables: the lower network
 * code, the message window, the match-side services, and what the game peer itself asks of the
 * game, settings, reports and debug display. The callbacks capture nothing and read globals such
 * as GamePeer, Game and g_FrameSync when called, so they see the state of that moment and not of
 * the installation. Because the fill functions only assign entries, none of them needs another to
 * have run first, but a table's entries must be filled before its users call them.
 */
#include "Network/GamePeer/GamePeerInstall.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "Application/Debug/DebugDraw.h"
#include "Application/Reporting/ErrorReporter.h"
#include "Application/System/FsSystem.h"
#include "Control/HumanControl/HumanControl.h"
#include "Game/Game/Game.h"
#include "Game/Game/LocalClientStatus.h"
#include "Game/Game/Participants/ParticipantServices.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GameState.h"
#include "Game/Game/Message/ClientStatus/ClientStatus.h"
#include "Game/Game/Message/GameMessage/GameMessage.h"
#include "Game/Game/Message/MessageServices.h"
#include "Game/Game/Message/PlayerMessage/PlayerMessage.h"
#include "Game/Game/Message/Replay.h"
#include "Network/FrameSync/FrameSync.h"
#include "Network/GamePeer/GamePeer.h"
#include "Network/GamePeerServices/GamePeerServices.h"
#include "Network/GamePlayLog/GamePlayLog.h"
#include "Network/MessageReceiveBuffer/ResendBuffer.h"
#include "Platform/Clock/Clock.h"
#include "Team/TeamServices.h"

namespace {

bool IsDedicated() { return GamePeerNeighbours.IsCurrentGameOnDedicatedServer(); }
// Turns the peer's integer host flag into a bool. This function and IsDedicated are assigned
// directly to several tables, so those users get the same answer to the same question.
bool IsHost() { return GamePeer.IsHost() != 0; }

void FillGamePeerServices() {
    GamePeerServices.Now = [] { return Platform::TimeMilliseconds(); };
    // Both conditions are needed: the host of a game on a dedicated server also has IsHost() true,
    // but does not count here.
    GamePeerServices.IsHostOfPlayerHostedGame = [] { return IsHost() && !IsDedicated(); };
    GamePeerServices.SendSyncREQ = [](uint32_t clientTime) { GamePeer.SendSyncREQ(clientTime); };
    GamePeerServices.SendSyncACK = [](SGamePeerAddress to, uint32_t hostTime, double difference, uint32_t frame) {
        GamePeer.SendSyncACK(to, hostTime, difference, frame);
    };
    GamePeerServices.SendSetSynced = [](bool synced) { GamePeer.SendSetSynced(synced ? 1 : 0); };
    GamePeerServices.IsHost = IsHost;
    GamePeerServices.IsCurrentGameOnDedicatedServer = IsDedicated;
    GamePeerServices.GetLastPing = [](SGamePeerAddress address) -> int32_t {
        // Answers -1 when there is no underlying peer object, so a caller must treat -1 as no
        // measurement and not as a very short ping.
        return GamePeer.m_pPeer ? GamePeer.m_pPeer->GetLastPing(ToSystemAddress(address)) : -1;
    };
    GamePeerServices.KickPeer = [](CRemotePeer& peer, int32_t reason) { GamePeer.KickPeer(&peer, reason); };
    GamePeerServices.Disconnect = [](int32_t reason) { GamePeer.Disconnect(reason); };
    // As the kick: the dedicated server, or a client's host; the host of a
    // player-hosted game takes orders from nobody.
    GamePeerServices.IsHostConnection = [](const CRemotePeer& peer) {
        return &peer == GamePeer.GetRemotePeer(0) && (IsDedicated() || !IsHost());
    };
    GamePeerServices.OnPeerMessage = [](CRemotePeer& peer, int32_t controller, const CMessage::SInst& inst) {
        GamePeer.OnPeerMessage(&peer, controller, inst.m_iObjectID, inst.m_iDueFrameNumber, inst.m_eType,
                               inst.m_iDataSize, inst.m_aData);
    };
    // This entry and GetFrameCounter read the same FrameNumber; a change to the meaning of one has
    // to consider the users of the other.
    GamePeerServices.GetCurrentFrame = [] { return FrameNumber; };
    GamePeerServices.GetFrameCounter = [] { return FrameNumber; };
    GamePeerServices.IsGameEntered = [] { return Game.IsGameEntered(); };
    GamePeerServices.GetAccurateFrameNumber = [] { return Game.GetAccurateFrameNumber(); };
    GamePeerServices.IsCorrectionRunning = [] { return Game.IsCorrectionRunning(); };
    GamePeerServices.SetTargetFrameNumber = [](int32_t frame) { Game.SetPendingSyncFrame(frame); };
}

void FillMessageWindowServices() {
    // The flag is set when a client has taken the peer list or when this peer is assigned host.
    // IsGamePeerInSession below reads the same flag, so the message window and the match agree on
    // when the session is usable.
    MessageWindowServices.AcceptsMessages = [] { return GamePeer.m_bAcceptingMessages != 0; };
    MessageWindowServices.IsCurrentGameOnDedicatedServer = IsDedicated;
    MessageWindowServices.IsHost = IsHost;
    MessageWindowServices.IsConnected = [] { return GamePeer.IsConnected() != 0; };
    MessageWindowServices.SendReliable = [](const uint8_t* data, int32_t length, SGamePeerAddress to) {
        // The length arrives signed and is sent unsigned. Testing it first keeps a negative value
        // from turning into a huge size: -1 would become 4294967295. Zero or less reports failure
        // without sending.
        return length > 0 && GamePeer.SendReliable(data, uint32_t(length), to);
    };
    MessageWindowServices.Disconnect = [](int32_t reason) { GamePeer.Disconnect(reason); };
    MessageWindowServices.GetPlayerIDForObjectID = [](int32_t objectId) {
        return GamePeer.GetPlayerIDForObjectID(objectId);
    };
}

void FillMatchSeams() {
    MessageServices.RenamePeer = [](const char16_t* oldName, const char16_t* newName) {
        GamePeer.RenamePeer(oldName, newName);
    };
    MessageServices.SendToGamePeer = [](int32_t objectId, int32_t dueFrame, int32_t type, int32_t size,
                                        const void* data) {
        // The null last argument names no particular peer, unlike the block transfer's SendMessage
        // entry, which passes its peer on. The result of the send is dropped here.
        GamePeer.SendMessage(objectId, dueFrame, type, size, data, nullptr);
    };
    MessageServices.ResendControlMessages = [] { g_MessageResendBuffer.Resend(MessageWindow); };
    MessageServices.PingToHost = [] { return GamePeer.GetPingToHost(); };
    MessageServices.IsGamePeerConnected = [] { return GamePeer.IsConnected() != 0; };
    MessageServices.DisconnectGame = [](int32_t reason) { GamePeer.Disconnect(reason); };
    MessageServices.IsGamePeerSendingSnapshot = [] { return GamePeer.IsSendingSnapshot(); };
    MessageServices.IsGamePeerInSession = [] { return GamePeer.m_bAcceptingMessages != 0; };
    MessageServices.SendSnapShotRequest = [] { GamePeer.SendSnapShotRequest(); };
    MessageServices.HasIncomingSnapshotStalled = [] { return GamePeer.HasIncomingSnapshotStalled(); };
    MessageServices.AbandonIncomingSnapshot = [] { GamePeer.AbandonIncomingSnapshot(); };
    MessageServices.ResetFrameSyncFlags = [] {
        // The two resets belong together: one forgets that this client announced itself as synced,
        // the other restarts the clock's own state. Resetting only the clock would leave the old
        // announcement remembered.
        LocalClientStatus.ForgetSyncedAnnounced();
        g_FrameSync.Reset();
    };
    MessageServices.StartFrameSyncInSession = [] {
        // Starts the sync only inside a session and only if it is not active yet, so repeated
        // calls do not restart a sync in progress.
        if (GamePeer.m_bAcceptingMessages && !g_FrameSync.IsActive()) g_FrameSync.Start(false);
    };
    ReplayServices.IsHost = IsHost;
    ParticipantServices.IsHost = IsHost;
    ParticipantServices.IsDedicatedServerGame = IsDedicated;
    ParticipantServices.RoleDescription = []() -> const char* {
        // The returned pointer refers to this string, so it must outlive the call. Each thread has
        // its own copy, and the pointer is good only until the next call on the same thread; a
        // caller that keeps the text has to copy it.
        thread_local std::string text;
        GamePeer.GetRoleDescription(text);
        return text.c_str();
    };
    TeamServices.IsHost = IsHost;
    TeamServices.IsFrameClockSynced = [] { return g_FrameSync.IsSynced(); };
}

void FillGamePeerNeighbours() {
    GamePeerNeighbours.ReportEvent = [](const char* category, const char* text, int32_t value) {
        ErrorReporter.ReportEvent(category, text, value);
    };
    GamePeerNeighbours.NetworkGamePort = [] { return FsSystem.GetNetworkGamePort(); };
    GamePeerNeighbours.HostStatus = [] { return g_iHostStatus; };
    GamePeerNeighbours.HostStatusName = [](int32_t status) { return GetHostStatusName(status); };
    GamePeerNeighbours.RemainingSeconds = [] {
        // The rules' length need not fit an int: NaN counts as no time left,
        // the rest is held at the int's ends.
        const double seconds = GameState.GetRemainingSeconds();
        if (seconds != seconds) return 0;
        // Both ends of the int range are exact as doubles, so the clamped value always fits the
        // cast. The cast drops the fraction: 89.9 seconds are given as 89.
        return int32_t(std::clamp(seconds, double(INT32_MIN), double(INT32_MAX)));
    };
    // Keeps the low 16 bits only: a match id of 70000 is given as 4464, so two ids that differ by
    // a multiple of 65536 look the same here.
    GamePeerNeighbours.MatchID = [] { return uint16_t(Game.MatchID()); };
    GamePeerNeighbours.StopGamePlayLogRunning = [] { GamePlayLog.Cancel(); };
    GamePeerNeighbours.SendClientStatus = [](uint32_t playerId, uint8_t state) {
        CGameMessage::SetClientStatus(int32_t(playerId), state);
    };
    GamePeerNeighbours.SendPlayerParted = [](int32_t team, int32_t player) {
        CPlayerMessage::PlayerParted(team, player);
    };
    GamePeerNeighbours.LocalPlayerObjectID = [] {
        const int32_t team = LocalHumanControl.LocalTeam(), player = LocalHumanControl.LocalPlayer();
        // Packs the team above the low four bits that hold the player: team 1, player 3 gives 16 +
        // 3 = 19. Without a local team or player the answer is -1, the same value the peer entries
        // use for no shirt.
        return (team < 0 || player < 0) ? -1 : (team << 4 | player);
    };
    GamePeerNeighbours.IsDebugDisplayOn = [] { return DebugDraw.IsEnabled() && Game.IsGameEntered(); };
    // The line is passed as an argument and not as the format, so a percent sign in it, for
    // instance in a player's name, is printed as it is.
    GamePeerNeighbours.AddDebugLine = [](const char* line) { DebugDraw.AddScreenText(0xFFFFFFFFu, "%s", line); };
    // The packets' entries that have an owner already.
    GamePeerNeighbours.SendHostStatus = [](uint8_t status) { CGameMessage::SetHostStatus(status); };
    GamePeerNeighbours.SetSnapShotFrame = [](int32_t frame) { Game.SetSnapShotFrame(frame); };
    GamePeerNeighbours.OnJoinStateRecordApplied = [] { Game.OnJoinStateRecordApplied(); };
}
} // namespace

void InstallBlockTransfer() {
    GamePeerServices.ReceiveBlock = [](CRemotePeer& peer, const uint8_t* block, int32_t size) {
        GamePeer.BlockTransferOf(peer).Receive(block, size);
    };
    BlockTransferServices.SendMessage = [](int32_t objectId, int32_t dueFrame, int32_t type, int32_t size,
                                           const void* data, CRemotePeer* peer) {
        // Hands the result back, unlike the match's SendToGamePeer entry, so the transfer can tell
        // whether its block was sent.
        return GamePeer.SendMessage(objectId, dueFrame, type, size, data, peer);
    };
    BlockTransferServices.ReceiveSnapShot = [](const uint8_t* data, uint32_t size) {
        // A packet reassembled from blocks enters here directly and does not pass HandlePacket's
        // size table; ReceiveSnapShot therefore checks the length itself.
        GamePeer.ReceiveSnapShot(data, size);
    };
    BlockTransferServices.ReportEvent = [](const char* category, const char* text, int32_t value) {
        ErrorReporter.ReportEvent(category, text, value);
    };
}

// Running it again assigns the same callbacks once more and leaves the game peer's own state
// alone.
void InstallGamePeer() {
    FillGamePeerServices();
    FillMessageWindowServices();
    FillMatchSeams();
    FillGamePeerNeighbours();
    InstallBlockTransfer();
}
