/*
 * Decides from the match state which areas are closed to players and moves those who stand in one.
 * SetUp builds the zones, UpdateActiveZones sets their flags, and the tests need both a flag and a
 * zone, except for the two goal-mouth slots, which IsExcluded tests without a flag. In Update,
 * opponents near a goalkeeper with the ball are first given a skill that takes them out;
 * CheckPlayer then corrects the remaining positions directly, through PushOut or MoveOntoCircle.
 * PushOut asks IsExcluded, the test the set plays use, before it settles on a place.
 */
#include "AI/zones/CExclusionZones.h"

#include "AI/zones/CCompositeZone.h"
#include "AI/zones/CRadialZone.h"
#include "AI/zones/CRectangularZone.h"
#include "AI/Skills/MoveOutOfGKProtectionZone.h"
#include "AI/Skills/SkillPool.h"
#include "AI/Skills/TeamPlayer.h"
#include "AI/TeamAI/ZentroAI.h"
#include "AI/zones/ZoneNeighbours.h"
#include "Ball/Ball/Ball.h"
#include "Control/HumanControl/HumanControl.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "MatchCore/MatchState/GameState.h"
#include "MatchCore/Pitch/Pitch.h"
#include "Player/Player.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAnim.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"

CExclusionZones ExclusionZones;

namespace {

constexpr uint32_t c_uTextColour = 0xFFFF0000;
constexpr float c_fGoalMouthWithBallHalfWidth = 598.64f; // the goal mouth and the sticky-ball radius
constexpr float c_fGoalShieldHalfWidth = 548.64f;
constexpr float c_fShootoutHalfDepth = 457.2f;
constexpr int32_t c_iKeeperKickFrames = 10;

// Needed before a team is used in 1 - team or as an index: the team with the ball need not be 0 or
// 1.
bool IsValidTeam(int32_t team) { return team == 0 || team == 1; }

// The position is not ahead of the player along the pitch, seen in his team's
// playing direction.
bool IsPosNotAheadOfPlayer(const QvVec3& pos, int32_t team, int32_t player) {
    return Pitch.OrientVectorForTeam(team, pos).x <= Pitch.OrientVectorForTeam(team, PlayerAnim.Pos(team, player)).x;
}

// A goal shield's zone is the goal mouth it stands in.
int32_t GoalShieldSlot(int32_t shield) {
    return Pitch.End(shield).GoalMouthMinPos.x < 0.0f ? CExclusionZones::eSlot_GoalShieldMin
                                                      : CExclusionZones::eSlot_GoalShieldMax;
}

// The penalty area a team defends now.
int32_t OwnPenaltyAreaSlot(int32_t team) {
    // Ends not swapped: team 0 gets the -x area, team 1 the +x one. Swapped, team 1 gives false !=
    // true and takes the -x area.
    return (team == 0) != Pitch.AreEndsSwapped() ? CExclusionZones::eSlot_PenaltyArea0
                                                 : CExclusionZones::eSlot_PenaltyArea1;
}

// The team's goalkeeper has the ball or kicked it just now, and either the AI
// plays the ball's player or the keeper stands in his own penalty area.
bool IsKeeperZoneCalledFor(int32_t team) {
    if (!IsValidTeam(team)) return false;
    const int32_t actor = PlayerAction.m_iActionPlayer;
    // Player 0 is the goalkeeper. The second half of the test keeps the circle up for a moment
    // after his kick.
    const bool keeperHasBall = (PlayerAction.m_iPlayerWithBall != -1 && actor == 0) ||
                               ZoneNeighbours.WasKickedByWithin(team, 0, c_iKeeperKickFrames);
    if (!keeperHasBall) return false;
    const bool human = actor >= 0 && actor < 5 && MultiHumanControl.IsControlled(team, actor);
    return !human || Pitch.IsInPenaltyArea(team, PlayerAnim.Pos(team, 0));
}

QvVec3 Flat(const QvVec3& v) { return {v.x, v.y, 0.0f}; }

} // namespace

void CExclusionZones::SetUp() {
    // Frees the zones of an earlier set-up, so calling this again leaks nothing.
    ReleaseZones();
    const float X = Pitch.PlayAreaMaxPos().x;
    const float W = Pitch.PlayAreaMaxPos().y;
    const float mouth = c_fGoalMouthWithBallHalfWidth;

    CCompositeZone* withBall = new CCompositeZone();
    // With X at 5000 this spans x 4940 to 5300, while the rectangle for everybody below starts at
    // 4951: the player with the ball is stopped 11 units sooner.
    withBall->AddRect({X - 60.0f, -mouth, 0.0f}, {X + 300.0f, mouth, 0.0f});
    withBall->AddRect({-X - 300.0f, -mouth, 0.0f}, {-X + 60.0f, mouth, 0.0f});
    m_apZones[eSlot_GoalMouthsWithBall] = withBall;

    CCompositeZone* mouths = new CCompositeZone();
    mouths->AddRect({X - 49.0f, -mouth, 0.0f}, {X + 300.0f, mouth, 0.0f});
    mouths->AddRect({-X - 300.0f, -mouth, 0.0f}, {-X + 49.0f, mouth, 0.0f});
    m_apZones[eSlot_GoalMouths] = mouths;

    // The centre is only a start value; UpdateActiveZones moves it to the restart position.
    m_apZones[eSlot_Restart] = new CRadialZone({0.0f, 0.0f, 0.0f}, c_fRestartRadius);

    // The -x end's penalty area, then the +x end's.
    const CPitch::SEnd& minEnd = Pitch.End(Pitch.AreEndsSwapped() ? 1 : 0);
    const CPitch::SEnd& maxEnd = Pitch.End(Pitch.AreEndsSwapped() ? 0 : 1);
    m_apZones[eSlot_PenaltyArea0] =
        new CRectangularZone({minEnd.PenaltyAreaMinPos.x, minEnd.PenaltyAreaMinPos.y, 0.0f},
                             {minEnd.PenaltyAreaMaxPos.x, minEnd.PenaltyAreaMaxPos.y, 0.0f});
    m_apZones[eSlot_PenaltyArea1] =
        new CRectangularZone({maxEnd.PenaltyAreaMinPos.x, maxEnd.PenaltyAreaMinPos.y, 0.0f},
                             {maxEnd.PenaltyAreaMaxPos.x, maxEnd.PenaltyAreaMaxPos.y, 0.0f});

    m_apZones[eSlot_Goalkeeper] = new CRadialZone({0.0f, 0.0f, 0.0f}, c_fGoalkeeperRadius);
    m_apZones[eSlot_PenaltyShootout] = new CRectangularZone({W - c_fShootoutHalfDepth, Pitch.PlayAreaMinPos().y, 0.0f},
                                                            {W + c_fShootoutHalfDepth, Pitch.PlayAreaMaxPos().y, 0.0f});
    // The lower x must come first, as CRectangularZone asserts, so the -x rectangle is not just
    // the negated +x one.
    m_apZones[eSlot_GoalShieldMin] =
        new CRectangularZone({-X - 80.0f, -c_fGoalShieldHalfWidth, 0.0f}, {-X + 60.0f, c_fGoalShieldHalfWidth, 0.0f});
    m_apZones[eSlot_GoalShieldMax] =
        new CRectangularZone({X - 60.0f, -c_fGoalShieldHalfWidth, 0.0f}, {X + 80.0f, c_fGoalShieldHalfWidth, 0.0f});

    for (bool& a : m_abIsActive) a = false;
}

void CExclusionZones::ReleaseZones() {
    // Clearing each pointer lets this run again, from SetUp or the destructor, and lets the tests
    // see that the zone is gone.
    for (IZone*& z : m_apZones) {
        delete z;
        z = nullptr;
    }
}

void CExclusionZones::UpdateActiveZones() {
    if (!m_bIsEnabled) return;
    // Flags are rebuilt from nothing, so one from the last state cannot linger. Slots 0 and 1 are
    // never switched on here.
    for (bool& a : m_abIsActive) a = false;

    if (GameRules.IPU)
        for (int32_t shield = 0; shield < 2; ++shield)
            if (!ZoneNeighbours.IsGoalShieldDown(shield)) m_abIsActive[GoalShieldSlot(shield)] = true;

    const int32_t team = PlayerAction.m_iTeamWithBall;
    switch (GamePlayState.State()) {
    case eGamePlay_KickOff:
    case eGamePlay_TakingKickOff:
    case eGamePlay_ThrowIn:
    case eGamePlay_TakingThrowIn:
    case eGamePlay_Corner:
    case eGamePlay_TakingCorner: {
        ZoneNeighbours.SetPitchOverlayShown(true);
        m_abIsActive[eSlot_Restart] = true;
        const QvVec3& r = GamePlayState.RestartPos();
        if (m_apZones[eSlot_Restart]) m_apZones[eSlot_Restart]->SetCentre({r.x, r.y, 0.0f});
        break;
    }
    case eGamePlay_GoalKick:
    case eGamePlay_TakingGoalKick:
        ZoneNeighbours.SetPitchOverlayShown(true);
        if (IsValidTeam(team)) m_abIsActive[OwnPenaltyAreaSlot(team)] = true;
        break;
    case eGamePlay_InPlay:
        if (IsKeeperZoneCalledFor(team)) {
            ZoneNeighbours.SetPitchOverlayShown(true);
            m_abIsActive[eSlot_Goalkeeper] = true;
            // The ball's height goes into the centre; Contains ignores it, but the push directions
            // use it.
            if (m_apZones[eSlot_Goalkeeper]) m_apZones[eSlot_Goalkeeper]->SetCentre(Ball.GetPos());
        }
        break;
    default: break;
    }

    if (GameState.State == eGameState_Penalties) m_abIsActive[eSlot_PenaltyShootout] = true;
}

bool CExclusionZones::IsInSlot(int32_t slot, const QvVec3& pos) const {
    return m_abIsActive[slot] && m_apZones[slot] && m_apZones[slot]->Contains(pos);
}

void CExclusionZones::Update() {
    // Off first: UpdateActiveZones and the drawing at the end turn it on again when a zone needs
    // it.
    ZoneNeighbours.SetPitchOverlayShown(false);
    UpdateActiveZones();

    const int32_t withBall = PlayerAction.m_iTeamWithBall;
    // Only the first pass, over the opponents of the team with the ball, sets the flag. The second
    // covers that team's own outfield players and its result is dropped; a team of -1 makes it do
    // nothing.
    m_bIsAnyOpponentInsideGoalkeeperZone = CheckKeeperZone(withBall);
    // The team comes from a restored record: no arithmetic on it unchecked.
    CheckKeeperZone(IsValidTeam(withBall) ? 1 - withBall : -1);

    const int32_t state = GamePlayState.State();
    const bool isTakingKick =
        state == eGamePlay_TakingThrowIn || state == eGamePlay_TakingCorner || state == eGamePlay_TakingGoalKick;
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            if (!IsPlayerActive(t, p)) continue;
            // He is already on his way out under the skill, and a direct move would cut across it.
            if (ZentroAI.GetPlayer(t, p).GetCurrentSkillType() == eSkillHA_MoveOutOfGKProtectionZone) continue;
            // During a restart only the players around a kick being taken are
            // kept out; the taker never is.
            if (state != eGamePlay_InPlay && !ZoneNeighbours.IsBootCampLessonRunning()) {
                const bool isTaker = t == withBall && p == PlayerAction.m_iActionPlayer;
                // Before the kick is being taken nobody is moved here, and a kick-off is not in
                // the list above, so it moves nobody either.
                if (!isTakingKick || isTaker) continue;
            }
            // The previous position is stored after the check, so next step PushOut falls back to
            // where the player was left, not to where he tried to go.
            CheckPlayer(t, p, ZoneNeighbours.GetPrevPos(t, p));
            ZoneNeighbours.SetPrevPos(t, p, Flat(PlayerAnim.Pos(t, p)));
        }

    for (int32_t slot = eSlot_Restart; slot < eNumSlots; ++slot)
        if (m_abIsActive[slot] && m_apZones[slot]) m_apZones[slot]->RenderPitchOverlay();
}

bool CExclusionZones::CheckKeeperZone(int32_t team) {
    if (!IsValidTeam(team) || !m_abIsActive[eSlot_Goalkeeper] || !m_apZones[eSlot_Goalkeeper]) return false;
    const CRadialZone* zone = static_cast<const CRadialZone*>(m_apZones[eSlot_Goalkeeper]);
    const QvVec3 c = zone->GetCentre();
    // 822.96 - 73.152 = 749.808: a player 760 from the centre gets no skill and is left to
    // CheckPlayer, one 740 away does.
    const float limit = zone->Radius() - c_fKeeperZoneLeaveMargin;
    const int32_t opponents = 1 - team;
    bool isAnyInside = false;
    for (int32_t p = 1; p < 5; ++p) {
        if (!IsPlayerActive(opponents, p)) continue;
        if (QvVec3Distance(Flat(PlayerAnim.Pos(opponents, p)), c) >= limit) continue;
        // A player in the middle of an action is not interrupted, yet still counts as inside.
        if (PlayerAnim.State(opponents, p) != CPlayerAnim::eState_DoingAction) MakePlayerLeaveKeeperZone(opponents, p);
        isAnyInside = true;
    }
    return isAnyInside;
}

void CExclusionZones::MakePlayerLeaveKeeperZone(int32_t team, int32_t player) {
    ZoneNeighbours.ClearHumanInControl(team, player);
    const CRadialZone* zone = static_cast<const CRadialZone*>(m_apZones[eSlot_Goalkeeper]);
    const QvVec3 c = zone->GetCentre();
    const float out = zone->Radius() + c_fKeeperZoneLeaveDistance;
    const QvVec3 pos = PlayerAnim.Pos(team, player);
    QvVec3 u;
    QvVec3Normalize(u, {pos.x - c.x, pos.y - c.y, -c.z});
    QvVec3 target = {c.x + u.x * out, c.y + u.y * out, 0.0f};
    // Never behind the goalkeeper: level with him at the most.
    const int32_t keeperTeam = 1 - team;
    if (IsPosNotAheadOfPlayer(target, keeperTeam, 0)) target.x = PlayerAnim.Pos(keeperTeam, 0).x;
    ISkill* skill = CSkillPool::GetInstance().AcquireSkill(eSkillHA_MoveOutOfGKProtectionZone);
    // With no skill to be had he keeps his current one, though ClearHumanInControl has already
    // run.
    if (!skill) return;
    CTeamPlayer& teamPlayer = ZentroAI.GetPlayer(team, player);
    static_cast<CSkillHA_MoveOutOfGKProtectionZone*>(skill)->SetTarget(&teamPlayer, target);
    teamPlayer.AssignSkill(skill);
}

void CExclusionZones::CheckPlayer(int32_t team, int32_t player, const QvVec3& prevPos) {
    // Read once, so the later tests judge where he stood before a push made here.
    const QvVec3 q = Flat(PlayerAnim.Pos(team, player));
    if (player == 0 && IsInSlot(eSlot_PenaltyShootout, q)) {
        ZoneNeighbours.AddDebugPlayerText(team, player, c_uTextColour, "Inside Penalty Shootout Zone");
        PushOut(team, player, prevPos);
    }
    if (IsInSlot(eSlot_GoalShieldMin, q) || IsInSlot(eSlot_GoalShieldMax, q)) {
        ZoneNeighbours.AddDebugPlayerText(team, player, c_uTextColour, "Inside a Goal Shield");
        PushOut(team, player, prevPos);
    }
    if (GamePlayState.State() != eGamePlay_InPlay) {
        if (IsInSlot(eSlot_PenaltyArea0, q) || IsInSlot(eSlot_PenaltyArea1, q)) {
            ZoneNeighbours.AddDebugPlayerText(team, player, c_uTextColour, "Inside a GK Zone");
            PushOut(team, player, prevPos);
        }
        if (IsInSlot(eSlot_Restart, q)) {
            ZoneNeighbours.AddDebugPlayerText(team, player, c_uTextColour, "Inside a Radial Zone");
            MoveOntoCircle(team, player, eSlot_Restart);
        }
    } else if (!PlayerAction.IsPlayerWithBall(team, player) && IsInSlot(eSlot_Goalkeeper, q) &&
               PlayerAnim.State(team, player) != CPlayerAnim::eState_DoingAction) {
        // The player with the ball and anyone in the middle of an action may stay in the circle.
        MoveOntoCircle(team, player, eSlot_Goalkeeper);
    }
}

// Back out along one axis at a time, keeping x first; the height stays.
void CExclusionZones::PushOut(int32_t team, int32_t player, const QvVec3& prevPos) {
    const QvVec3 q = PlayerAnim.Pos(team, player);
    const QvVec3 keepX = {q.x, prevPos.y, 0.0f};
    const QvVec3 keepY = {prevPos.x, q.y, 0.0f};
    // Trying one axis at a time lets him slide along an edge. With X at 5000, going from (4900,
    // 700) to (4960, 500) enters a raised shield; (4960, 700) is beyond the goal mouth's half
    // width of 598.64, so he keeps x and loses only the sideways step. prevPos is the last resort
    // and is not tested.
    if (!IsExcluded(team, player, keepX))
        PlayerAnim.SetPlayerPos2D(team, player, keepX);
    else if (!IsExcluded(team, player, keepY))
        PlayerAnim.SetPlayerPos2D(team, player, keepY);
    else
        PlayerAnim.SetPlayerPos2D(team, player, prevPos);
}

// The circle's centre height takes part in the direction, as the keeper's
// ball is off the ground.
void CExclusionZones::MoveOntoCircle(int32_t team, int32_t player, int32_t slot) {
    const CRadialZone* zone = static_cast<const CRadialZone*>(m_apZones[slot]);
    const QvVec3 c = zone->GetCentre();
    const float r = zone->Radius();
    const QvVec3 q = PlayerAnim.Pos(team, player);
    QvVec3 u;
    // With the centre on the ground he lands at the radius, where Contains no longer counts him.
    // With a ball 400 up and him 300 away, the direction is 300 / 500 = 0.6 long on the pitch, so
    // he is put 493.8 out.
    QvVec3Normalize(u, {q.x - c.x, q.y - c.y, -c.z});
    PlayerAnim.SetPlayerPos2D(team, player, {c.x + u.x * r, c.y + u.y * r, 0.0f});
}

bool CExclusionZones::IsExcluded(int32_t team, int32_t player, const QvVec3& pos) {
    // Recomputed because set plays ask outside Update. While the zones are disabled the goal
    // mouths are still refused, as they need no flag.
    UpdateActiveZones();
    const IZone* withBall = m_apZones[eSlot_GoalMouthsWithBall];
    if (PlayerAction.IsPlayerWithBall(team, player) && withBall && withBall->Contains(pos)) return true;
    if (m_apZones[eSlot_GoalMouths] && m_apZones[eSlot_GoalMouths]->Contains(pos)) return true;
    if (IsExcludedAtRestart(team, player, pos)) return true;
    return IsInSlot(eSlot_PenaltyShootout, pos);
}

bool CExclusionZones::IsExcludedAtRestart(int32_t, int32_t, const QvVec3& pos) {
    UpdateActiveZones();
    return IsInSlot(eSlot_Restart, pos) || IsInSlot(eSlot_PenaltyArea0, pos) || IsInSlot(eSlot_PenaltyArea1, pos);
}

void CExclusionZones::Reset() {
    // The zones stay built, and the keeper-zone flag keeps its value until the next Update.
    if (m_bIsEnabled)
        for (bool& a : m_abIsActive) a = false;
    m_bIsEnabled = true;
    // The game controller's records are reset with the match too; until it
    // exists the zones own the only use of them.
    ZoneNeighbours.ResetGameController();
}

void CExclusionZones::ResetToStartUp() {
    // With the pointers null, IsInSlot answers false until SetUp runs, even if a flag is set.
    ReleaseZones();
    for (bool& a : m_abIsActive) a = false;
    m_bIsEnabled = true;
    m_bIsAnyOpponentInsideGoalkeeperZone = false;
    ZoneNeighbours.ResetGameController();
}

// Write, Read and Compare must handle the same single bool, or what follows in the snapshot would
// be read out of place.
void CExclusionZones::Write(CRobustSnapshot& snapshot) { snapshot.WriteBool(m_bIsAnyOpponentInsideGoalkeeperZone); }

void CExclusionZones::Read(CRobustSnapshot& snapshot) { snapshot.ReadBool(m_bIsAnyOpponentInsideGoalkeeperZone); }

bool CExclusionZones::Compare(CRobustSnapshot& snapshot, const char* prefix) {
    return CompareSnapShotBool(snapshot, m_bIsAnyOpponentInsideGoalkeeperZone, prefix,
                               "m_bIsAnyOpponentInsideGoalkeeperZone [", "]");
}
