/*
 * Moves a human between slots of one team and remembers, per team, which outfield slot's human is
 * playing the keeper. Both the public switch and the return of a keeper run through HandOver,
 * which checks everything first and then changes camera, control, AI, input, names and ids in a
 * fixed order. The remembered holder is what makes a return possible: once it is cleared, the
 * keeper's human stays where he is.
 */
#include "Control/PlayerSwitch/PlayerSwitch.h"

#include <stdexcept>

#include "AI/Skills/Skill.h"
#include "AI/Skills/TeamPlayer.h"
#include "AI/TeamAI/ZentroAI.h"
#include "Control/GameControl/GameController/GameController.h"
#include "Control/GameControl/ShoulderCamera/ShoulderCamera.h"
#include "Control/HumanControl/HumanControl.h"
#include "Control/HumanControl/InputDevice.h"
#include "Control/PassRequestor/PassRequestor.h"
#include "MatchCore/MatchState/GameAssert.h"
#include "MatchCore/MatchState/GameState.h"
#include "MatchCore/SnapShot/SnapShotWalk.h"
#include "Player/Player.h"
#include "Player/PlayerAnim.h"
#include "Player/PlayerAttribs.h"

CPlayerSwitch PlayerSwitch;

namespace {

constexpr const char* c_szFile = "Source\\Control\\PlayerSwitch\\PlayerSwitch";

bool IsSlot(int32_t team, int32_t player) { return team >= 0 && team < 2 && player >= 0 && player < 5; }

bool IsShootout() { return GameState.State == eGameState_Penalties; }

} // namespace

// Forgets the holders without moving anyone, so humans who should go back must be returned before
// this is called.
void CPlayerSwitch::Reset() { *this = CPlayerSwitch(); }

// One walk serves writing, reading and comparing, which keeps the three in the same field order.
template <class Op> void CPlayerSwitch::Walk(Op& op) {
    for (int32_t t = 0; t < 2; ++t) {
        char label[64];
        op.Index(m_aiPlayerControllingGK[t], -1, 4,
                 WalkLabel(op, label, "<CPlayerSwitch> m_iPlayerControllingGK [%d] ", (int)t));
        for (int32_t p = 0; p < 5; ++p)
            op.Int(m_aiNumframesSinceLastUp[t][p],
                   WalkLabel(op, label, "<CPlayerSwitch> m_iNumframesSinceLastUp [%d][%d] ", (int)t, (int)p));
    }
}

void CPlayerSwitch::Write(CRobustSnapshot& snapshot) { WalkWrite(*this, snapshot); }

void CPlayerSwitch::Read(CRobustSnapshot& snapshot) {
    // Read into a temporary and copied over at the end, so a throw on the way leaves the live
    // object unchanged.
    CPlayerSwitch read;
    WalkRead(read, snapshot);
    // The keeper's holder is the outfield slot his human came from: a keeper
    // never holds himself.
    for (int32_t holder : read.m_aiPlayerControllingGK)
        if (holder == 0) {
            GameAssertFailed(c_szFile, __LINE__, "holder != 0", "[CPlayerSwitch::Read] keeper held by the keeper!");
            throw std::runtime_error("<CPlayerSwitch>: the keeper's holder is the keeper");
        }
    *this = read;
}

bool CPlayerSwitch::Compare(CRobustSnapshot& snapshot, const char* prefix) {
    return WalkCompare(*this, snapshot, prefix);
}

bool CPlayerSwitch::HandOverControl(int32_t fromTeam, int32_t fromPlayer, int32_t toTeam, int32_t toPlayer) {
    return HandOver(fromTeam, fromPlayer, toTeam, toPlayer, false);
}

// Does the switch in both directions. A human in slot 3 who takes the keeper comes in as 3 to 0
// and the holder becomes 3; his return comes in as 0 to 3 with isReturn set and the holder goes
// back to -1. All refusals come before the first change, so false means that nothing was touched.
bool CPlayerSwitch::HandOver(int32_t fromTeam, int32_t fromPlayer, int32_t toTeam, int32_t toPlayer, bool isReturn) {
    if (!IsSlot(fromTeam, fromPlayer) || !IsSlot(toTeam, toPlayer)) {
        GameAssertFailed(c_szFile, __LINE__, "IsSlot(from) && IsSlot(to)",
                         "[CPlayerSwitch::HandOverControl] slot %d.%d or %d.%d out of range!", fromTeam, fromPlayer,
                         toTeam, toPlayer);
        return false;
    }
    // A slot to itself would leave it to the AI; across teams the keeper's
    // holder would be kept on the wrong side.
    if (fromTeam != toTeam || fromPlayer == toPlayer) return false;
    if (!MultiHumanControl.IsControlled(fromTeam, fromPlayer)) return false;
    // Giving a keeper back undoes a switch that was allowed when it was made.
    if (!isReturn && !GameRules.AKS && !IsShootout()) return false;

    // The slots differ by now, so at most one of these two lines applies; a switch between
    // outfield slots leaves the holder alone.
    if (toPlayer == 0) m_aiPlayerControllingGK[fromTeam] = fromPlayer;
    if (fromPlayer == 0) m_aiPlayerControllingGK[fromTeam] = -1;

    // The new player's view starts where the old one's was, so it does not jump.
    ShoulderCamera.SetAnchor(toTeam, toPlayer, PlayerAnim.Pos(fromTeam, fromPlayer));
    ShoulderCamera.SetFacingAngle(toTeam, toPlayer, ShoulderCamera.FacingAngle(fromTeam, fromPlayer));
    ShoulderCamera.SetDisplayedFacingAngle(toTeam, toPlayer,
                                           ShoulderCamera.View(fromTeam, fromPlayer).m_fDisplayedFacingAngle);
    // Noted before control moves, because the local slot is set further down, after the old slot
    // has been given up.
    const bool wasLocal = LocalHumanControl.IsControlled(fromTeam, fromPlayer);

    MultiHumanControl.SetIsControlled(fromTeam, fromPlayer, false);
    CPassRequestor::Instance().TurnGlowOff(fromTeam, fromPlayer);
    // The skill the human was running is ended, so it does not carry on once the AI has the slot.
    if (ISkill* skill = ZentroAI.GetPlayer(fromTeam, fromPlayer).GetCurrentSkill()) skill->m_bIsFinished = true;

    ZentroAI.ExorciseAIFromPlayer(toTeam, toPlayer);
    PlayerSlot(toTeam, toPlayer).IsActive = true;
    MultiHumanControl.ResetPlayerController(toTeam, toPlayer, true);
    MultiHumanControl.SetIsControlled(toTeam, toPlayer, true);
    if (wasLocal) LocalHumanControl.SetLocalPlayer(toTeam, toPlayer);

    // The AI gets the old slot after its human flag was cleared above; the slot is then reset
    // along with the input of both, so no held input carries over.
    ZentroAI.SetPlayerToBeAIControlled(fromTeam, fromPlayer);
    MultiHumanControl.ResetPlayerController(fromTeam, fromPlayer, true);
    InputDevice.ResetPlayer(fromTeam, fromPlayer);
    InputDevice.ResetPlayer(toTeam, toPlayer);

    // The name follows the human; the slot he leaves is named for what it
    // now is.
    const std::u16string name = PlayerAttribs.PlayerName(fromTeam, fromPlayer);
    // The name was copied first because the old slot's is overwritten here. When "Ann" goes from
    // slot 3 to the keeper, slot 3 becomes "Bot" and the keeper "Ann"; on her return the keeper
    // becomes "Keeper" and slot 3 "Ann". Between outfield slots the two names simply swap.
    if (toPlayer == 0)
        PlayerAttribs.SetPlayerName(fromTeam, fromPlayer, u"Bot");
    else if (fromPlayer == 0)
        PlayerAttribs.SetPlayerName(fromTeam, fromPlayer, u"Keeper");
    else
        PlayerAttribs.SetPlayerName(fromTeam, fromPlayer, PlayerAttribs.PlayerName(toTeam, toPlayer).c_str());
    PlayerAttribs.SetPlayerName(toTeam, toPlayer, name.c_str());

    // Ids swap in every case, unlike the names, so a switch and its return put both ids back where
    // they were.
    const int32_t fromId = PlayerAttribs.PlayerId(fromTeam, fromPlayer);
    PlayerAttribs.SetPlayerId(fromTeam, fromPlayer, PlayerAttribs.PlayerId(toTeam, toPlayer));
    PlayerAttribs.SetPlayerId(toTeam, toPlayer, fromId);

    // The human arrives running for the ball. Not in the shoot-out: there the
    // keeper would leave his line for the ball on the spot, and a kicker his
    // waiting place.
    if (!IsShootout()) GiveSlotSkill(toTeam, toPlayer, eSkillHA_InterceptBallAfterPlayerSwitch);
    return true;
}

// The team must be 0 or 1, as both callers ensure. The holder is copied to a local because
// HandOver clears the stored one on the way.
void CPlayerSwitch::ReturnKeeperControl(int32_t team) {
    const int32_t holder = m_aiPlayerControllingGK[team];
    if (holder > 0) HandOver(team, 0, team, holder, true);
    // Cleared even when HandOver refuses, for instance because the keeper is no longer under human
    // control, so no stale holder remains.
    m_aiPlayerControllingGK[team] = -1;
}

void CPlayerSwitch::ReturnAllKeeperControl() {
    for (int32_t t = 0; t < 2; ++t) ReturnKeeperControl(t);
}

int32_t CPlayerSwitch::OnPlayerParted(int32_t team, int32_t player) {
    if (!IsSlot(team, player) || player != 0) return player;
    // Read before the return, which wipes it. With holder 2, a parting keeper is answered as 2 and
    // an unheld one as -1; a parting slot 3 is answered as 3 with nothing changed.
    const int32_t holder = m_aiPlayerControllingGK[team];
    ReturnKeeperControl(team);
    return holder;
}

int32_t CPlayerSwitch::PlayerControllingGK(int32_t team) const {
    return team >= 0 && team < 2 ? m_aiPlayerControllingGK[team] : -1;
}

// Drops the memory without moving control: a human playing the keeper stays there, and a later
// return finds no one to send back.
void CPlayerSwitch::ReleasePlayerControllingGK(int32_t team) {
    if (team >= 0 && team < 2) m_aiPlayerControllingGK[team] = -1;
}
