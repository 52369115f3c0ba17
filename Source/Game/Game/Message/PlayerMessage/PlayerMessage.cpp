/*
 * Brings persons into and out of a match. The senders build the join, leave, tracking and detail
 * messages, and Process applies them on receipt. A joined slot gets its controller, stamina and
 * body made ready; a parted one passes to a bot or is emptied, depending on the rules and the game
 * state. A request for details is answered by the host with messages for the slots and a closing
 * acknowledgement. While re-simulating, the state changes still run, but on-screen texts and mouse
 * handling are left out.
 */
#include "Game/Game/Message/PlayerMessage/PlayerMessage.h"

#include "AI/TeamAI/ZentroAI.h"
#include "Ball/Ball/Ball.h"
#include "Control/HumanControl/HumanControl.h"
#include "Control/PassRequestor/PassRequestor.h"
#include "Control/PlayerSwitch/PlayerSwitch.h"
#include "Game/Game/Game.h"
#include "Game/Game/GamePlayLogServices.h"
#include "Game/Game/Message/GamePlayerMessage/GamePlayerMessage.h"
#include "Game/Game/Message/MessagePayload.h"
#include "Game/Game/Message/MessageServices.h"
#include "Game/Game/Message/PlayerAbilitiesMessage/PlayerAbilitiesMessage.h"
#include "Game/Game/Message/PlayerAttribsMessage/PlayerAttribsMessage.h"
#include "Game/Game/Message/Replay.h"
#include "Game/Game/Participants/GamePlayer.h"
#include "Game/Game/Participants/GameTracking.h"
#include "Game/Game/Participants/ParticipantServices.h"
#include "Game/GamePlay/GamePlayNeighbours.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "MatchCore/MatchState/GameState.h"
#include "MatchCore/Pitch/Pitch.h"
#include "Player/Player.h"
#include "PlayerRecords/PlayerAbilities.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAnim.h"
#include "Player/PlayerAttribs.h"
#include "Player/PlayerIncarnation.h"
#include "PlayerRecords/PlayerStats.h"

namespace {

constexpr const char* c_szFile = "Source\\Message\\PlayerMessage";
constexpr float c_fWalkOnSpacing = 100.0f;
constexpr float c_fWalkOnOffsetX = 350.0f;
constexpr float c_fWalkOnBesideTouchline = 150.0f;
const QvVec3 c_vOffPitch = {0.0f, 4000.0f, 0.0f};

// The keys themselves are shown until LoadTextIDs finds texts for them.
const char16_t* s_pszPlayerJoinedText = u"CTOTHJG";
const char16_t* s_pszPlayerLeftText = u"CTOTHLG";

// A spectator owns no slot, whatever team and player LocalHumanControl still names.
bool IsLocalSlot(int32_t team, int32_t player) {
    return !ParticipantServices.IsSpectating() && LocalHumanControl.LocalTeam() == team &&
           LocalHumanControl.LocalPlayer() == player;
}

// The host answers a joining peer with every person's and dummy's slot.
void SendAllPlayerDetails(int32_t asker) {
    for (int32_t t = 0; t < 2; ++t) {
        for (int32_t p = 0; p < 5; ++p) {
            const int32_t kind = PlayerIncarnation.Get(t, p);
            // A dummy gets this one message and no details, as the next line skips it. Bots and
            // empty slots are not mentioned to the asker at all.
            if (kind == ePlayerIncarnation_Dummy) CGamePlayerMessage::SetPlayerAsDummy(t, p);
            if (kind != ePlayerIncarnation_Human) continue;
            bool powerUps[CPlayerAttribsMessage::c_iNumPowerUpFlags];
            for (int32_t k = 0; k < CPlayerAttribsMessage::c_iNumPowerUpFlags; ++k)
                powerUps[k] = PlayerAttribs.IsPowerUpUnlocked(t, p, k);
            CPlayerAttribsMessage::SetPlayerDetails(
                t, p, MultiHumanControl.AllocationNumber(t, p), PlayerAttribs.PlayerId(t, p),
                PlayerAttribs.PlayerName(t, p).c_str(), (uint8_t)ePlayerIncarnation_Human, powerUps);
            CPlayerAttribsMessage::SetPlayerAvatarData(t, p, PlayerAttribs.PlayerAvatarUniqueItemIDData(t, p));
            CPlayerAbilitiesMessage::SetPlayerAbilities(t, p, PlayerAbilities.InGamePlayerValues(t, p));
        }
    }
    // This has to be sent last because it marks the end of the answer: the asker notes its details
    // as arrived when it reads its own id here.
    CPlayerMessage::AcknowledgeAllPlayerDetails(asker);
}

void ApplyPlayerJoined(int32_t team, int32_t player) {
    const bool resimulating = Replay.IsResimulating();
    // Idempotent: a PlayerJoined first applied while re-simulating still
    // counts as come back.
    MessageServices.ConfirmPlayerJoined(team, player);
    CPlayer& slot = PlayerSlot(team, player);
    // The flag keeps a repeated join from being announced twice. The controller, stamina and body
    // below are set up again each time.
    if (!slot.IsJoined) {
        if (!resimulating) MessageServices.AddPlayerText(team, player, s_pszPlayerJoinedText);
        slot.IsJoined = true;
    }
    if (!resimulating && IsLocalSlot(team, player)) MessageServices.AcquireMouseExclusively();
    MultiHumanControl.ResetPlayerController(team, player, false);
    PlayerStats.ResetPlayerStaminaLevel(team, player);
    if (GameRules.IB) {
        PlayerAnim.PrepareForHumanControl(team, player);
        ZentroAI.ExorciseAIFromPlayer(team, player);
    } else {
        PlayerAnim.Inst(team, player).Init(team, player);
        // Slots 1 to 4 of both teams line up beside the pitch without sharing a place: team 0
        // stands at x -350 to -50, team 1 at 50 to 350, each 100 apart. Team 1's player 2, for
        // example, gets (4 + 2 - 1) * 100 - 350 = 150.
        const QvVec3 walkOn = {(float)(4 * team + player - 1) * c_fWalkOnSpacing - c_fWalkOnOffsetX,
                               Pitch.Width() * 0.5f + c_fWalkOnBesideTouchline, 0.0f};
        PlayerAnim.TeleportToTargetPos(team, player, walkOn);
    }
    // Every peer's view follows the joined player; the camera is
    // presentation, outside what the peers compare.
    if (GameMode != eGameMode_ReplayPlayback) GamePlayNeighbours.SelectShoulderCamera();
    GamePlayLogServices.AddEvent(team == 0 ? eGamePlayLog_Team0PlayerPresent : eGamePlayLog_Team1PlayerPresent, team,
                                 player, 0);
}

// Without a bot to take over, the slot empties: the body leaves the pitch
// and a restart it was to take, or the ball it held, is freed.
void EmptyPartedSlot(int32_t team, int32_t player) {
    GamePlayer.SetPlayerAsNone(team, player);
    CPlayerAnim::SInst& inst = PlayerAnim.Inst(team, player);
    inst.Pos() = c_vOffPitch;
    inst.Vel() = {0.0f, 0.0f, 0.0f};
    // Taken once up front, so that both checks below judge by the team that had the ball before
    // either of them changes PlayerAction.
    const bool ownTeam = PlayerAction.m_iTeamWithBall == team;
    // The player may be the one to act, the one with the ball, or both, so the two roles are
    // cleared independently. Each returns the game to play only from its own stage of a restart:
    // being set up here, being taken below.
    if (ownTeam && PlayerAction.m_iActionPlayer == player) {
        PlayerAction.SetActionPlayer(-1);
        if (GamePlayState.IsRestartBeingSetUp()) GamePlayState.SetState(eGamePlay_InPlay);
    }
    if (ownTeam && PlayerAction.m_iPlayerWithBall == player) {
        PlayerAction.SetPlayerWithBall(-1);
        PlayerSwitch.ReleasePlayerControllingGK(team);
        Ball.SetAnimated(false);
        if (GamePlayState.IsRestartBeingTaken()) GamePlayState.SetState(eGamePlay_InPlay);
    }
    CPassRequestor::Instance().TurnGlowOff(team, player);
}

void ApplyPlayerParted(int32_t team, int32_t player) {
    // A parting keeper slot held by a human gives the human his own slot
    // back first; a keeper nobody held changes nothing.
    if (Game.IsGameEntered()) player = PlayerSwitch.OnPlayerParted(team, player);
    // Slot 0 and negative answers end here, with no text, log entry or change of the slot.
    if (player <= 0) return;
    const bool resimulating = Replay.IsResimulating();
    CPlayer& slot = PlayerSlot(team, player);
    if (slot.IsJoined) {
        if (!resimulating) MessageServices.AddPlayerText(team, player, s_pszPlayerLeftText);
        slot.IsJoined = false;
    }
    // From here on the local user holds no slot. That is game state and is cleared while
    // re-simulating too; only the mouse is left alone then.
    if (IsLocalSlot(team, player)) {
        LocalHumanControl.SetLocalPlayer(-1, -1);
        if (!resimulating) MessageServices.ApplyMouseExclusivity();
    }
    // Logged while the slot still names who leaves: the release clears it.
    GamePlayLogServices.AddEvent(team == 0 ? eGamePlayLog_Team0PlayerLeaves : eGamePlayLog_Team1PlayerLeaves, team,
                                 player, 0);
    // In a penalty shoot-out a bot takes over even where the rules would otherwise empty the slot.
    if (GameRules.IB || GameState.State == eGameState_Penalties) {
        // Asked before the slot becomes a bot's, while the flag still tells whether a human was in
        // control.
        if (MultiHumanControl.IsControlled(team, player)) ZentroAI.SetPlayerToBeAIControlled(team, player);
        GamePlayer.SetPlayerAsBot(team, player);
        PlayerAnim.Inst(team, player).State = CPlayerAnim::eState_TargetPosReached;
    } else {
        EmptyPartedSlot(team, player);
    }
}

} // namespace

void CPlayerMessage::LoadTextIDs(const char16_t* (*findString)(const char* key)) {
    if (!findString) return;
    // A key that is not found keeps the text used so far. Only the pointer is stored, so the
    // string returned must stay valid as long as joins and leaves are announced.
    if (const char16_t* t = findString("CTOTHJG")) s_pszPlayerJoinedText = t;
    if (const char16_t* t = findString("CTOTHLG")) s_pszPlayerLeftText = t;
}

bool IsLocalUserPlayerId(int32_t playerId) {
    const SLocalUser* user = ParticipantServices.LocalUser();
    // A missing user or a negative id matches nothing, so a message carrying -1 never addresses a
    // user who has no id.
    return user && user->iUserId >= 0 && user->iUserId == playerId;
}

void CPlayerMessage::RequestAllPlayerDetails(int32_t playerId) {
    CMessagePayload::SendPlayerId(CMessage::eType_RequestAllPlayerDetails, playerId);
}

void CPlayerMessage::PlayerJoined(int32_t team, int32_t player) {
    // The slot is checked before the watch is set, so a bad one reaches neither the watch nor the
    // message.
    if (!CheckMessageSlot(c_szFile, "CPlayerMessage::PlayerJoined", team, player)) return;
    // The watch is set before the message goes out, and ApplyPlayerJoined confirms it for the same
    // slot when the message is applied.
    MessageServices.WatchPlayerJoined(FrameNumber, team, player);
    Message.Send(MakeObjectID(team, player), CMessage::eType_PlayerJoined, 0, nullptr);
}

void CPlayerMessage::PlayerParted(int32_t team, int32_t player) {
    CMessagePayload().SendToSlot(c_szFile, "CPlayerMessage::PlayerParted", team, player, CMessage::eType_PlayerParted);
}

void CPlayerMessage::AdjustGameTracking(int32_t team, int32_t player, int32_t playerId) {
    CMessagePayload p;
    p.I32(playerId);
    p.SendToSlot(c_szFile, "CPlayerMessage::AdjustGameTracking", team, player, CMessage::eType_AdjustGameTracking);
}

void CPlayerMessage::AcknowledgeAllPlayerDetails(int32_t playerId) {
    CMessagePayload::SendPlayerId(CMessage::eType_AcknowledgeAllPlayerDetails, playerId);
}

bool CPlayerMessage::Process(const CMessage::SInst& inst) {
    const int32_t team = inst.m_iObjectID >> 4, player = inst.m_iObjectID & 0xF;
    const bool playback = GameMode == eGameMode_ReplayPlayback;
    switch (inst.m_eType) {
    case CMessage::eType_RequestAllPlayerDetails:
        // Only the host answers, so one request does not draw an answer from every peer, and a
        // replay being played back answers none.
        if (!playback && ParticipantServices.IsHost()) SendAllPlayerDetails(ReadMessageI32(inst, 0));
        return true;
    case CMessage::eType_PlayerJoined: ApplyPlayerJoined(team, player); return true;
    case CMessage::eType_PlayerParted: ApplyPlayerParted(team, player); return true;
    // The tracking entry is found by the team and the person's id from the payload; the player
    // number in the object id is not used.
    case CMessage::eType_AdjustGameTracking:
        // Spectators keep no tracking, and offline nobody is away.
        if (GameMode == eGameMode_OnlineMatch && !ParticipantServices.IsSpectating())
            GameTracking.RemoveAwayFrames(inst.m_iObjectID >> 4, ReadMessageI32(inst, 0));
        return true;
    case CMessage::eType_AcknowledgeAllPlayerDetails:
        // Peers whose user has another id ignore the acknowledgement, since the answer it closes
        // was not requested by them.
        if (GameMode != eGameMode_ReplayPlayback && IsLocalUserPlayerId(ReadMessageI32(inst, 0)))
            MessageServices.NoteAllPlayerDetailsArrived();
        return true;
    default: return false;
    }
}
