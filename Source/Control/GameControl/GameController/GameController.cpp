/*
 * Drives human control once per frame over ten player slots, two teams of five. Shared control
 * state is advanced first; then each active slot under human control gets fresh aim and input, and
 * one of three things moves the player: a turn towards the aim, the slot's control scheme, or the
 * current skill of its AI player. The slot state in m_Insts decides which. Aim and input must be
 * updated before the scheme runs, because the schemes read both. The same slot state is saved,
 * restored and compared through snapshots in one fixed order of fields.
 */
#include "Control/GameControl/GameController/GameController.h"

#include <cstdio>

#include "AI/Skills/Skill.h"
#include "AI/Skills/SkillPool.h"
#include "AI/Skills/TeamPlayer.h"
#include "AI/TeamAI/ZentroAI.h"
#include "AI/common/QvUtilityFuncs.h"
#include "Ball/Ball/Ball.h"
#include "Control/GameControl/AimWidget/AimWidget.h"
#include "Control/GameControl/ControlModules/CurveBall.h"
#include "Control/GameControl/GameControlNeighbours.h"
#include "Control/GameControl/GameController/ControlHandlers.h"
#include "Control/GameControl/GameController/MouseBasedScheme.h"
#include "Control/GameControl/GameController/TrainingFlags.h"
#include "Control/GameControl/KeeperControl/KeeperControl.h"
#include "Control/GameControl/KickBar/KickBar.h"
#include "Control/HumanControl/HumanControl.h"
#include "Control/HumanControl/InputDevice.h"
#include "Control/PassRequestor/PassRequestor.h"
#include "MatchCore/MatchState/GameAssert.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"
#include "Player/Player.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAction/TackleResolver.h"
#include "Player/PlayerAnim.h"
#include "PlayerRecords/PlayerStats.h"

// Constructed during static initialisation, so its constructor must not use globals of other
// source files: their order of construction is not defined.
CGameController GameController;

namespace {

constexpr const char* c_szFile = "Source\\Control\\GameController";
constexpr int32_t c_iNumSchemes = 2;
// 250 frames of growth add up to 1.0.
constexpr float c_fInterceptLevelPerFrame = 0.004f;
constexpr uint32_t c_uDebugAimColour = 0xFFFF0000;

// The bounds match the dimensions of m_Insts, so this must hold before the array is indexed.
bool IsSlot(int32_t team, int32_t player) { return team >= 0 && team < 2 && player >= 0 && player < 5; }

// The slot checks of GetPrevPos and SetPrevPos share their texts.
bool CheckPrevPosSlot(int32_t team, int32_t player, const char* operation) {
    // Both checks are made before the result is returned, so a call with both IDs bad, such as (2,
    // 5), raises two asserts instead of one.
    const bool teamOk = team >= 0 && team < 2;
    const bool playerOk = player >= 0 && player < 5;
    if (!teamOk)
        GameAssertFailed(c_szFile, __LINE__, "(iTeam >= 0 && iTeam < Team.eNumberOf)",
                         "<CGameController::%s>: invalid team ID", operation);
    if (!playerOk)
        GameAssertFailed(c_szFile, __LINE__, "(iPlayer >= 0 && iPlayer<Team_c_iMaxPlayers)",
                         "<CGameController::%s>: invalid player ID", operation);
    return teamOk && playerOk;
}

// Fallback that Inst returns for a slot out of range, so that it can hand out a reference without
// touching m_Insts. It is reset on each such call, so what was written to it is lost at the next
// one.
CGameController::SInst s_Spare;

// The glow lasts exactly as long as the control is held while a team-mate has the ball.
void UpdatePassRequest(int32_t team, int32_t player) {
    CPassRequestor& requestor = CPassRequestor::Instance();
    // Switched off first and on again only if the conditions still hold, so a released control or
    // a lost ball ends the glow without any stored state.
    requestor.TurnGlowOff(team, player);
    // A negative player means that nobody has the ball; the team field alone would not tell.
    const bool teamHasBall = PlayerAction.m_iPlayerWithBall >= 0 && PlayerAction.m_iTeamWithBall == team;
    if (!PlayerAction.IsPlayerWithBall(team, player) && teamHasBall && InputDevice.IsRequestPassPressed(team, player))
        requestor.GlowToRequestAPass(team, player);
}

void UpdateInterceptBudget(int32_t team, int32_t player) {
    // A frame with Action2 pressed adds nothing: holding it for 50 frames forgoes 0.2.
    if (IsTrainingFeatureOn(eTrainingFeature_Intercepting) && !InputDevice.IsAction2PressedNotInUse(team, player))
        PlayerStats.AdjustInterceptLevel(team, player, c_fInterceptLevelPerFrame);
}

void DrawAimDebug(int32_t team, int32_t player) {
    // Update asks MultiHumanControl, but this asks LocalHumanControl, so human slots that are not
    // local are simulated without drawing a circle.
    if (!LocalHumanControl.IsControlled(team, player)) return;
    QvVec3 target;
    AimWidget.TargetPos(team, player, target);
    DebugDrawPitchCircle(target, AimWidget.PassAccuracyRadius(team, player), c_uDebugAimColour);
}

// The compare labels carry the slot: "<GameController> m_bIsHumanInControl [t][p] ".
bool CompareSlotInt(CRobustSnapshot& s, int32_t current, const char* prefix, const char* name, int32_t t, int32_t p,
                    const char* component = "") {
    char label[96];
    // The name brings its own opening bracket: "m_vPrevPos [" with slot 1, 3 and ".x" gives
    // "<GameController> m_vPrevPos [1][3].x ". A label too long for the buffer is cut, not
    // overrun.
    std::snprintf(label, sizeof label, "<GameController> %s%d][%d]%s ", name, t, p, component);
    return CompareSnapShotInt(s, current, prefix, label);
}

bool CompareSlotBool(CRobustSnapshot& s, bool current, const char* prefix, const char* name, int32_t t, int32_t p) {
    char label[96];
    std::snprintf(label, sizeof label, "<GameController> %s%d][%d] ", name, t, p);
    return CompareSnapShotBool(s, current, prefix, label);
}

bool CompareSlotFloat(CRobustSnapshot& s, float current, const char* prefix, const char* name, int32_t t, int32_t p,
                      const char* component) {
    char label[96];
    std::snprintf(label, sizeof label, "<GameController> %s%d][%d]%s ", name, t, p, component);
    return CompareSnapShotFloat(s, current, prefix, label);
}

} // namespace

CGameController::CGameController() {
    // The array index is the value kept in m_iActiveControlScheme, so the order here must stay as
    // it is. The controller owns both objects.
    m_apSchemes[0] = new CMouseBasedScheme();
    m_apSchemes[1] = new CMouseForMovement();
}

CGameController::~CGameController() {
    for (IControlScheme*& scheme : m_apSchemes) {
        // Deleting through the base pointer relies on the virtual destructor of IControlScheme.
        delete scheme;
        scheme = nullptr;
    }
}

void CGameController::Reset() {
    // Far above the limit of 100 in WasCornerKickedRecently, so no corner counts as recent after a
    // reset.
    m_iNumFramesSinceCornerKick = 99999;
    // The member initialisers of SInst define the reset state: human in control, scheme 0,
    // unlocked. The scheme objects are stateless and stay.
    for (auto& team : m_Insts)
        for (SInst& inst : team) inst = SInst();
    m_bIsDebugFreezeOn = false;
}

// The order of the calls is the record's format. Read and Compare walk the same fields in the same
// order, so a new field has to go into all three at the same place. The debug freeze flag is not
// part of the record.
void CGameController::Write(CRobustSnapshot& snapshot) {
    snapshot.WriteInt(m_iNumFramesSinceCornerKick);
    for (const auto& team : m_Insts)
        for (const SInst& inst : team) {
            snapshot.WriteBool(inst.m_bIsHumanInControl);
            snapshot.WriteInt(inst.m_iActiveControlScheme);
            snapshot.WriteVec3(inst.m_vPrevPos.x, inst.m_vPrevPos.y, inst.m_vPrevPos.z);
            snapshot.WriteInt(inst.m_eControllerState);
            snapshot.WriteBool(inst.m_bAlignPlayerFacingToAimWidgetFacing);
        }
}

void CGameController::Read(CRobustSnapshot& snapshot) {
    snapshot.ReadInt(m_iNumFramesSinceCornerKick);
    for (int32_t iTeam = 0; iTeam < 2; ++iTeam)
        for (int32_t iPlayer = 0; iPlayer < 5; ++iPlayer) {
            SInst& inst = m_Insts[iTeam][iPlayer];
            snapshot.ReadBool(inst.m_bIsHumanInControl);
            // -1 is a known fault of recorded states: reported, then played
            // as scheme 0; anything else out of range refuses the record.
            snapshot.ReadInt(inst.m_iActiveControlScheme, -1, c_iNumSchemes - 1);
            // The -1 stays in the slot after the assert; Scheme() turns it into 0 whenever it is
            // used.
            if (inst.m_iActiveControlScheme == -1)
                GameAssertFailed(c_szFile, __LINE__, "(m_Insts[iTeam][iPlayer].m_iActiveControlScheme != -1)",
                                 "<CGameController::Read>: snapshot specifies an invalid control scheme");
            snapshot.ReadVec3(inst.m_vPrevPos);
            snapshot.ReadInt(inst.m_eControllerState, eState_Locked, eState_Disabled);
            snapshot.ReadBool(inst.m_bAlignPlayerFacingToAimWidgetFacing);
        }
}

bool CGameController::Compare(CRobustSnapshot& snapshot, const char* prefix) {
    bool same = CompareSnapShotInt(snapshot, m_iNumFramesSinceCornerKick, prefix,
                                   "<GameController> m_iNumFramesSinceCornerKick [] ");
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            const SInst& inst = m_Insts[t][p];
            // The compare stands to the left of "&& same" so that it runs even after a mismatch.
            // The other way round, the first difference would skip the remaining compares and
            // their values in the snapshot.
            same = CompareSlotBool(snapshot, inst.m_bIsHumanInControl, prefix, "m_bIsHumanInControl [", t, p) && same;
            same =
                CompareSlotInt(snapshot, inst.m_iActiveControlScheme, prefix, "m_iActiveControlScheme [", t, p) && same;
            same = CompareSlotFloat(snapshot, inst.m_vPrevPos.x, prefix, "m_vPrevPos [", t, p, ".x") && same;
            same = CompareSlotFloat(snapshot, inst.m_vPrevPos.y, prefix, "m_vPrevPos [", t, p, ".y") && same;
            same = CompareSlotFloat(snapshot, inst.m_vPrevPos.z, prefix, "m_vPrevPos [", t, p, ".z") && same;
            same = CompareSlotInt(snapshot, inst.m_eControllerState, prefix, "m_eControllerState [", t, p) && same;
            same = CompareSlotBool(snapshot, inst.m_bAlignPlayerFacingToAimWidgetFacing, prefix,
                                   "m_bAlignPlayerFacingToAimWidgetFacing [", t, p) &&
                   same;
        }
    return same;
}

void CGameController::Update() {
    GameControlNeighbours.ClearHintFlag();
    // A counter set to 0 still counts as recent after 99 updates, and no longer after 100.
    ++m_iNumFramesSinceCornerKick;
    KickBar.Update();
    for (int32_t t = 0; t < 2; ++t) {
        // The ghost flags last one frame. They are cleared before the team's slots run, because
        // the keeper code sets them again further down this loop while a button is held.
        CPlayer::GhostFlags[t] = {0, 0};
        for (int32_t p = 0; p < 5; ++p) {
            // Called for each slot, active or not; the callee itself ignores all but player 0.
            CKeeperControl::Instance().UpdateKeeperReady(t, p);
            GameControlNeighbours.SetStatusRingFlash(t, p, false);
            if (!Players[t][p].IsActive) continue;
            // Comes before the human check because AI players need their tackles resolved too.
            TackleResolver.UpdatePlayer(t, p);
            if (!MultiHumanControl.IsControlled(t, p)) continue;
            UpdateHumanSlot(t, p);
        }
    }
}

// Plays one human slot for a frame. A pending alignment goes before everything, so neither scheme
// nor skill runs while the player is still turning to the aim.
void CGameController::UpdateHumanSlot(int32_t team, int32_t player) {
    AimWidget.Update(team, player);
    InputDevice.Update(team, player);
    UpdatePassRequest(team, player);
    UpdateInterceptBudget(team, player);
    CurveBall.Update(team, player);

    SInst& inst = m_Insts[team][player];
    if (inst.m_bAlignPlayerFacingToAimWidgetFacing) {
        // Repeated every frame until it reports true; scheme or skill then resumes on the next
        // update, not in this one.
        if (StopAndFaceAim(team, player)) inst.m_bAlignPlayerFacingToAimWidgetFacing = false;
    } else if (inst.m_bIsHumanInControl) {
        // Schemes also run while a throw-in, corner or goal kick is taken, since its taker has to
        // aim.
        if (GamePlayState.State() == eGamePlay_InPlay || IsTakingThrowInCornerOrGoalKick()) {
            // Only eState_Disabled stops the scheme; a slot in eState_Locked still runs it.
            if (inst.m_eControllerState != eState_Disabled) Scheme(inst.m_iActiveControlScheme).Update(team, player);
            DrawAimDebug(team, player);
        } else if (IsRestartBeingSetUp()) {
            // No scheme runs during the set-up: just the aim is kept on the ball and its target on
            // the restart position.
            AimWidget.LockOntoBall(team, player);
            AimWidget.SetTargetPos(team, player, GamePlayState.RestartPos());
        }
    } else {
        CTeamPlayer& teamPlayer = ZentroAI.GetPlayer(team, player);
        ISkill* skill = teamPlayer.GetCurrentSkill();
        // A missing skill counts as a finished one, so the slot cannot be left with nothing to
        // drive it. The scheme takes over on the next update.
        if (!skill || skill->m_bIsFinished)
            ReturnControlToHuman(team, player);
        else
            skill->Update(&teamPlayer);
    }
}

QvVec3 CGameController::GetPrevPos(int32_t team, int32_t player) const {
    // After the assert a bad slot reads as the origin, which the caller cannot tell from a real
    // position there.
    if (!CheckPrevPosSlot(team, player, "GetPrevPos")) return {0.0f, 0.0f, 0.0f};
    return m_Insts[team][player].m_vPrevPos;
}

void CGameController::SetPrevPos(int32_t team, int32_t player, const QvVec3& pos) {
    if (!CheckPrevPosSlot(team, player, "SetPrevPos")) return;
    m_Insts[team][player].m_vPrevPos = pos;
}

// Overwrites whatever state each slot had. UnlockAll sets them all to unlocked, so calling the two
// in turn does not bring back a slot that was locked.
void CGameController::DisableAll() {
    for (auto& team : m_Insts)
        for (SInst& inst : team) inst.m_eControllerState = eState_Disabled;
}

void CGameController::UnlockAll() {
    for (auto& team : m_Insts)
        for (SInst& inst : team) inst.m_eControllerState = eState_Unlocked;
}

// Sets the flag and replaces the ended assist with a neutral skill, goal tending for player 0. If
// the pool has none to give, the flag is still set and the old skill stays assigned.
void CGameController::ReturnControlToHuman(int32_t team, int32_t player) {
    if (!IsSlot(team, player)) return;
    m_Insts[team][player].m_bIsHumanInControl = true;
    GiveSlotSkill(team, player, player == 0 ? eSkillGK_TendGoal : eSkillHA_DummySkill);
}

void StopOutfieldPlayers() {
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 1; p < 5; ++p) {
            // Inactive players have their skill finished too; only the animation call needs an
            // active one. For a slot played by an assist, the finished skill is what makes
            // UpdateHumanSlot hand control back.
            if (ISkill* skill = ZentroAI.GetPlayer(t, p).GetCurrentSkill()) skill->m_bIsFinished = true;
            if (Players[t][p].IsActive) PlayerAnim.StandStill(t, p);
        }
}

void GiveSlotSkill(int32_t team, int32_t player, int32_t skillType) {
    if (!IsSlot(team, player)) return;
    if (ISkill* skill = CSkillPool::GetInstance().AcquireSkill(skillType))
        ZentroAI.GetPlayer(team, player).AssignSkill(skill);
}

CGameController::SInst& CGameController::Inst(int32_t team, int32_t player) {
    if (!IsSlot(team, player)) {
        s_Spare = SInst();
        return s_Spare;
    }
    return m_Insts[team][player];
}

// Even this const overload resets the shared fallback, so a reference obtained earlier for a bad
// slot goes back to the defaults.
const CGameController::SInst& CGameController::Inst(int32_t team, int32_t player) const {
    if (!IsSlot(team, player)) {
        s_Spare = SInst();
        return s_Spare;
    }
    return m_Insts[team][player];
}

IControlScheme& CGameController::Scheme(int32_t index) {
    // With two schemes only index 1 passes the test; -1, 0 and 2 all give scheme 0.
    return *m_apSchemes[index > 0 && index < c_iNumSchemes ? index : 0];
}
