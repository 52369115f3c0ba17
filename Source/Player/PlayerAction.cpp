/*
 * Tracks which footballer has the ball, stores and applies kicks, and runs the players' actions.
 * SetKickParams records a kick and ApplyKickParamsToBall later turns it into ball velocity, while
 * the suitability tests compare the ball's predicted place with the contact point of an animation
 * clip. Update drives the shared actions and the attempts to receive, and UpdateKeeperActions
 * drives those of slot 0 through PlayerActionNeighbours. The state is saved in two snapshot
 * groups, and within each group the write, read and compare methods must go through the fields in
 * the same order.
 */
#include "Player/PlayerAction.h"
#include "QvSystem/QvAnim/QvAnim.h"

#include <cstdio>

#include "Ball/Ball/Ball.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "MatchCore/MatchState/GameState.h"
#include "Player/Player.h"
#include "PlayerRecords/PlayerAbilities.h"
#include "Player/PlayerActionNeighbours.h"
#include "Player/PlayerAnim.h"
#include "Player/PlayerNeighbours.h"
#include "PlayerRecords/PlayerStats.h"
#include "Player/PlayerAction/BicycleKick.h"
#include "Player/PlayerAction/ChipPass.h"
#include "Player/PlayerAction/Dribble.h"
#include "Player/PlayerAction/FootInTackle.h"
#include "Player/PlayerAction/FromTackle.h"
#include "Player/PlayerAction/Header.h"
#include "Player/PlayerAction/LongPass.h"
#include "Player/PlayerAction/Receive.h"
#include "Player/PlayerAction/RunningLongPass.h"
#include "Player/PlayerAction/ShortPass.h"
#include "Player/PlayerAction/Shoot.h"
#include "Player/PlayerAction/SlideTackle.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"
#include "QvSystem/QvMaths/QvMathsFunc.h"

CPlayerAction PlayerAction;
SPlayerActionNeighbours PlayerActionNeighbours;

namespace {

constexpr const char* c_szFile = "Source\\PlayerAction\\PlayerAction";

// A bad index is reported under the name of the calling method. Some callers leave on false;
// ScaleByKickPower and the distance tests between players drop the answer and want only the
// report.
bool InRange(int32_t team, int32_t player, const char* op) { return CheckPlayerIndex(team, player, op, c_szFile); }

float Length3(const QvVec3& v) { return QvSqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

QvVec3 Normalized2D(QvVec3 v) {
    v.z = 0.0f;
    const float len = Length3(v);
    // A vector with no ground length stays zero instead of being divided by 0. For example (3, 4,
    // 7) becomes (0.6, 0.8, 0).
    if (len > 0.0f) v = {v.x / len, v.y / len, 0.0f};
    return v;
}

} // namespace

void CPlayerAction::Reset() {
    for (auto& team : m_aKickParams)
        for (SKickParams& k : team) k = {};
    for (auto& team : m_avActionStartVelocity)
        for (QvVec3& v : team) v = {0.0f, 0.0f, 0.0f};
    // Teams go back to 0 and players to -1: nobody is marked by the player field, and the team
    // stays a valid table index that means nothing by itself.
    m_iPlayerBeforeKeeperTeam = 0;
    m_iPlayerBeforeKeeper = -1;
    m_iTeamWithBall = 0;
    m_iActionPlayer = -1;
    m_iPlayerWithBall = -1;
    m_bIsAnyPlayerHoldingBall = false;
    m_abIsKeeperReady[0] = m_abIsKeeperReady[1] = false;
}

void CPlayerAction::Write(CRobustSnapshot& snapshot) {
    // Two components are enough, because SetActionStartVelocity stores a height of 0.
    for (const auto& team : m_avActionStartVelocity)
        for (const QvVec3& v : team) snapshot.WriteVec2(v.x, v.y);
}

void CPlayerAction::Read(CRobustSnapshot& snapshot) {
    for (auto& team : m_avActionStartVelocity)
        for (QvVec3& v : team) snapshot.ReadVec2(v);
}

bool CPlayerAction::Compare(CRobustSnapshot& snapshot, const char* prefix) {
    bool same = true;
    for (const auto& team : m_avActionStartVelocity)
        for (const QvVec3& v : team) {
            // The stored value is read before it is tested, so a mismatch does not shift the
            // entries after it, and the loop goes on to report the other differing players.
            QvVec3 stored;
            snapshot.ReadVec2(stored);
            // Equality is exact. Values of 1.001 and 1.002 count as different although both print
            // as 1.00 in the line below.
            if (stored.x == v.x && stored.y == v.y && stored.z == v.z) continue;
            same = false;
            char line[192];
            std::snprintf(line, sizeof line, "%sm_avActionStartVelocity: (%.2f, %.2f, %.2f) != (%.2f, %.2f, %.2f)",
                          prefix ? prefix : "", v.x, v.y, v.z, stored.x, stored.y, stored.z);
            PrintSnapShotCompareLine(line);
        }
    return same;
}

void CPlayerAction::WriteBallControl(CRobustSnapshot& snapshot) const {
    snapshot.WriteInt(m_iPlayerBeforeKeeperTeam);
    snapshot.WriteInt(m_iPlayerBeforeKeeper);
    snapshot.WriteInt(m_iTeamWithBall);
    snapshot.WriteInt(m_iActionPlayer);
    snapshot.WriteInt(m_iPlayerWithBall);
    snapshot.WriteBool(m_bIsAnyPlayerHoldingBall);
    snapshot.WriteBool(m_abIsKeeperReady[0]);
    snapshot.WriteBool(m_abIsKeeperReady[1]);
    // The kick fields are written whether or not a kick is pending, so the sequence of fields is
    // the same in each snapshot and the reader needs no branch.
    for (const auto& team : m_aKickParams)
        for (const SKickParams& k : team) {
            snapshot.WriteBool(k.m_bIsPending);
            snapshot.WriteBool(k.m_bIsTargetPos);
            snapshot.WriteVec3(k.m_vTarget.x, k.m_vTarget.y, k.m_vTarget.z);
            snapshot.WriteFloat(k.m_fSpeed);
            snapshot.WriteFloat(k.m_fLift);
            snapshot.WriteFloat(k.m_fCurve);
        }
}

void CPlayerAction::ReadBallControl(CRobustSnapshot& snapshot) {
    // Teams and players index the match's tables.
    snapshot.ReadInt(m_iPlayerBeforeKeeperTeam, 0, 1);
    // The lower bound of -1 lets the marker for nobody through, and 4 is the last slot of a team.
    snapshot.ReadInt(m_iPlayerBeforeKeeper, -1, 4);
    snapshot.ReadInt(m_iTeamWithBall, 0, 1);
    snapshot.ReadInt(m_iActionPlayer, -1, 4);
    snapshot.ReadInt(m_iPlayerWithBall, -1, 4);
    snapshot.ReadBool(m_bIsAnyPlayerHoldingBall);
    snapshot.ReadBool(m_abIsKeeperReady[0]);
    snapshot.ReadBool(m_abIsKeeperReady[1]);
    for (auto& team : m_aKickParams)
        for (SKickParams& k : team) {
            snapshot.ReadBool(k.m_bIsPending);
            snapshot.ReadBool(k.m_bIsTargetPos);
            snapshot.ReadVec3(k.m_vTarget);
            snapshot.ReadFloat(k.m_fSpeed);
            snapshot.ReadFloat(k.m_fLift);
            snapshot.ReadFloat(k.m_fCurve);
        }
}

bool CPlayerAction::CompareBallControl(CRobustSnapshot& snapshot, const char* prefix) const {
    bool same = true;
    // The call stands to the left of && on purpose. With same first, one mismatch would skip the
    // remaining calls, and those fields would be neither read from the snapshot nor reported.
    same = CompareSnapShotInt(snapshot, m_iPlayerBeforeKeeperTeam, prefix, "PlayerAction TeamBeforeTouchingKeeper: ") && same;
    same = CompareSnapShotInt(snapshot, m_iPlayerBeforeKeeper, prefix, "PlayerAction PlayerBeforeTouchingKeeper: ") && same;
    same = CompareSnapShotInt(snapshot, m_iTeamWithBall, prefix, "PlayerAction Team: ") && same;
    same = CompareSnapShotInt(snapshot, m_iActionPlayer, prefix, "PlayerAction Player: ") && same;
    same = CompareSnapShotInt(snapshot, m_iPlayerWithBall, prefix, "PlayerAction PlayerWithBall: ") && same;
    same = CompareSnapShotBool(snapshot, m_bIsAnyPlayerHoldingBall, prefix, "PlayerAction IsPlayerHoldingBall: ") && same;
    same = CompareSnapShotBool(snapshot, m_abIsKeeperReady[0], prefix, "PlayerAction IsReadyStance[Home]: ") && same;
    same = CompareSnapShotBool(snapshot, m_abIsKeeperReady[1], prefix, "PlayerAction IsReadyStance[Away]: ") && same;
    for (int t = 0; t < 2; ++t)
        for (int p = 0; p < 5; ++p) {
            const SKickParams& k = m_aKickParams[t][p];
            char label[64];
            std::snprintf(label, sizeof(label), "PlayerAction AreKickParamsSpecified (%d, %d): ", t, p);
            same = CompareSnapShotBool(snapshot, k.m_bIsPending, prefix, label) && same;
            std::snprintf(label, sizeof(label), "PlayerAction IsKickTargetPos (%d, %d): ", t, p);
            same = CompareSnapShotBool(snapshot, k.m_bIsTargetPos, prefix, label) && same;
            const float dir[3] = {k.m_vTarget.x, k.m_vTarget.y, k.m_vTarget.z};
            for (int i = 0; i < 3; ++i) {
                // Indexing the literal picks the axis letter for the label, so i = 1 gives y.
                std::snprintf(label, sizeof(label), "PlayerAction KickDir.%c (%d, %d): ", "xyz"[i], t, p);
                same = CompareSnapShotFloat(snapshot, dir[i], prefix, label) && same;
            }
            std::snprintf(label, sizeof(label), "PlayerAction KickMag (%d, %d): ", t, p);
            same = CompareSnapShotFloat(snapshot, k.m_fSpeed, prefix, label) && same;
            std::snprintf(label, sizeof(label), "PlayerAction KickLift (%d, %d): ", t, p);
            same = CompareSnapShotFloat(snapshot, k.m_fLift, prefix, label) && same;
            std::snprintf(label, sizeof(label), "PlayerAction KickCurve (%d, %d): ", t, p);
            same = CompareSnapShotFloat(snapshot, k.m_fCurve, prefix, label) && same;
        }
    return same;
}

void CPlayerAction::SetActionPlayer(int32_t player) { m_iActionPlayer = player; }

// Changes the player only; m_iTeamWithBall and m_iActionPlayer keep their values. With -1 it also
// ends any hold and stops the ball being animated, while for a real player the animated flag is
// left to the caller.
void CPlayerAction::SetPlayerWithBall(int32_t player) {
    m_iPlayerWithBall = player;
    if (player != -1) {
        // The team is read from the member, so a caller that changes both has to set
        // m_iTeamWithBall before calling.
        PlayerActionNeighbours.ResetKickBar(m_iTeamWithBall, player);
        return;
    }
    m_bIsAnyPlayerHoldingBall = false;
    Ball.SetAnimated(false);
}

void CPlayerAction::SetPlayerControllingBall(int32_t team, int32_t player) {
    if (team >= 0 && player >= 0) {
        Ball.SetAnimated(true);
        // The team is stored before SetPlayerWithBall, which uses it to pick whose kick bar to
        // reset.
        m_iTeamWithBall = team;
        m_iActionPlayer = player;
        SetPlayerWithBall(player);
        CPlayer::PlayStealSound(team, player);
    } else {
        // The static flag limits this to one report per process, however often a negative index
        // comes in.
        static bool s_bReported = false;
        if (!s_bReported) {
            s_bReported = true;
            char text[96];
            std::snprintf(text, sizeof text, "SetPlayerControllingBall: t = %d, p = %d", (int)team, (int)player);
            PlayerNeighbours.ReportEvent("Exception", text, 0);
        }
        Ball.SetAnimated(false);
        SetPlayerWithBall(-1);
    }
    // Both branches reach these calls, so a negative index clears the kick as well.
    PlayerActionNeighbours.ClearKick();
    PlayerActionNeighbours.SetFramesSinceCornerKick(99999);
}

bool CPlayerAction::IsPlayerWithBall(int32_t team, int32_t player) const {
    // Slot numbers repeat in both teams, so the team has to match too. While m_iPlayerWithBall is
    // -1, no slot from 0 to 4 matches, whatever team is left over from before.
    return team == m_iTeamWithBall && player == m_iPlayerWithBall;
}

bool CPlayerAction::IsPlayerHoldingBall(int32_t team, int32_t player) const {
    // The flag says only that somebody holds the ball; who it is comes from the player with the
    // ball.
    return m_bIsAnyPlayerHoldingBall && IsPlayerWithBall(team, player);
}

bool CPlayerAction::IsHeading(int32_t team, int32_t player) const {
    if (!InRange(team, player, "CPlayerAction::IsHeading")) return false;
    const int32_t a = PlayerAnim.CurrentAnimType(team, player);
    // The test depends on the order of the animation enum: a type inserted between these two
    // bounds counts as a header. IsKicking works the same way with its own bounds.
    return a >= CPlayerAnim::eAT_LowHeader && a <= CPlayerAnim::eAT_VeryHighJumpHeader;
}

bool CPlayerAction::IsKicking(int32_t team, int32_t player) const {
    // The range is tested here by hand, so a bad index gives false without the report that
    // IsHeading makes.
    if (team < 0 || player < 0 || team > 1 || player > 4) return false;
    const int32_t a = PlayerAnim.CurrentAnimType(team, player);
    return a >= CPlayerAnim::eAT_StandToFloorPassForward && a <= CPlayerAnim::eAT_RunWithBallToShoot;
}

int32_t CPlayerAction::NearestPlayerInTeamToPos(int32_t team, bool includeKeeper, const QvVec3& pos) const {
    if (!InRange(team, 0, "CPlayerAction::NearestPlayerInTeamToPos")) return 0;
    // This is also the answer when no player qualifies, even if the keeper was excluded, so a
    // result of 0 does not prove that slot 0 was considered.
    int32_t best = 0;
    float bestDist = 1e38f;
    for (int32_t p = includeKeeper ? 0 : 1; p < 5; ++p) {
        if (!Players[team][p].IsActive || PlayerStats.Player(team, p).IsSentOff) continue;
        const float d = Length3(PlayerAnim.Pos(team, p) - pos);
        // The strict comparison keeps the lower slot when two players are equally near. The
        // distance includes height.
        if (d < bestDist) {
            bestDist = d;
            best = p;
        }
    }
    return best;
}

void CPlayerAction::SetKickParams(int32_t team, int32_t player, bool isTargetPos, const QvVec3* vector, float speed,
                                  float lift, float curve) {
    if (!InRange(team, player, "CPlayerAction::SetKickParams")) return;
    SKickParams& k = m_aKickParams[team][player];
    // The flag is lowered first, so a null vector cancels an earlier pending kick and leaves its
    // other fields as they were. It is raised again only after the new values are stored.
    k.m_bIsPending = false;
    if (!vector) return;
    k.m_bIsTargetPos = isTargetPos;
    k.m_vTarget = *vector;
    k.m_fSpeed = speed;
    k.m_fLift = lift;
    k.m_fCurve = curve;
    k.m_bIsPending = true;
}

void CPlayerAction::ApplyKickParamsToBall(int32_t team, int32_t player) {
    if (!InRange(team, player, "CPlayerAction::ApplyKickParamsToBall")) return;
    SKickParams& k = m_aKickParams[team][player];
    // A target position becomes a direction from where the ball is now, not from where it was when
    // the kick was set. The result overwrites the stored target while the flag stays, so a target
    // position must be set again through SetKickParams before the next call.
    if (k.m_bIsTargetPos) k.m_vTarget = k.m_vTarget - Ball.GetPos();
    k.m_vTarget = Normalized2D(k.m_vTarget);
    // Speed acts along the ground and lift is the vertical velocity as given. With the ball at
    // (100, -100), a target of (400, 300) and a speed of 50, the direction is (0.6, 0.8) and the
    // ground velocity (30, 40). A target right at the ball leaves only the lift.
    Ball.m_vVel = {k.m_vTarget.x * k.m_fSpeed, k.m_vTarget.y * k.m_fSpeed, k.m_fLift};
    Ball.m_fCurve = k.m_fCurve;
    if (GameRules.IPU && k.m_fSpeed > CLongPass::c_fBaseMaxSpeed + 20.0f) PlayerActionNeighbours.PlayCannonBallSound();
}

float CPlayerAction::ScaleByKickPower(int32_t team, int32_t player, float base) const {
    InRange(team, player, "CPlayerAction::ScaleByKickPower");
    // An ability value of 0.5 turns a base of 100 into 110; a value of 0 leaves the base
    // unchanged.
    return base + base * 0.2f * PlayerAbilities.InGameValue(team, player, CPlayerAbilities::eAbility_KickPower);
}

float CPlayerAction::DistanceToBall(int32_t team, int32_t player) const {
    // The huge distance makes a bad index fail any test for being near enough.
    if (!InRange(team, player, "CPlayerAction::DistanceToBall")) return 1e38f;
    QvVec3 d = Ball.GetPos() - PlayerAnim.Pos(team, player);
    // Height is dropped, so a ball high above the player still counts as close. DistanceToPlayer,
    // by contrast, keeps it.
    d.z = 0.0f;
    return Length3(d);
}

float CPlayerAction::DistanceToPlayer(int32_t team, int32_t player, int32_t otherTeam, int32_t otherPlayer) const {
    InRange(team, player, "CPlayerAction::DistanceToPlayer");
    InRange(otherTeam, otherPlayer, "CPlayerAction::DistanceToPlayer");
    return Length3(PlayerAnim.Pos(otherTeam, otherPlayer) - PlayerAnim.Pos(team, player));
}

bool CPlayerAction::IsPosGenerallyInFrontOfPlayer(float& distance, int32_t team, int32_t player, const QvVec3& pos,
                                                  float halfAngle) const {
    InRange(team, player, "CPlayerAction::IsPosGenerallyInFrontOfPlayer");
    const QvVec3 d = pos - PlayerAnim.Pos(team, player);
    // The distance is stored before either return, so the caller may use it even when the answer
    // is false.
    distance = Length3(d);
    const QvVec3 facing = PlayerAnim.CurrentFacingDir(team, player);
    // A position at the player himself has no direction: not in front.
    if (distance <= 0.0f) return false;
    // Dividing by the distance turns the dot product into the cosine of the angle, given a facing
    // of unit length. A cosine falls as the angle widens, hence the >=. Facing (0, -1, 0) with d =
    // (30, -40, 0) gives 40 / 50 = 0.8, which passes a half angle whose cosine is 0.5. Height
    // counts, so a position far overhead drops out of the cone.
    return QvVec3Dot(facing, d) / distance >= QvCos(halfAngle);
}

bool CPlayerAction::IsBallGenerallyInFrontOfPlayer(int32_t team, int32_t player, float halfAngle) const {
    float distance;
    return IsPosGenerallyInFrontOfPlayer(distance, team, player, Ball.GetPos(), halfAngle);
}

void CPlayerAction::AddSomeVelocityToPosition(int32_t team, int32_t player, float fraction) {
    if (!InRange(team, player, "CPlayerAction::AddSomeVelocityToPosition")) return;
    // This is a reference into the animation instance, so the assignment below moves the player
    // directly. A start velocity of (10, 0) and a fraction of 0.5 move him 5 units in x.
    QvVec3& pos = PlayerAnim.Inst(team, player).Pos();
    pos = pos + m_avActionStartVelocity[team][player] * fraction;
}

QvVec3 CPlayerAction::GetActionStartVelocity(int32_t team, int32_t player) const {
    if (!InRange(team, player, "CPlayerAction::GetActionStartVelocity")) return {0.0f, 0.0f, 0.0f};
    return m_avActionStartVelocity[team][player];
}

void CPlayerAction::SetActionStartVelocity(int32_t team, int32_t player, const QvVec3& v) {
    if (!InRange(team, player, "CPlayerAction::SetActionStartVelocity")) return;
    m_avActionStartVelocity[team][player] = {v.x, v.y, 0.0f};
}

int32_t CPlayerAction::TimeToContact(int32_t animType) {
    const QvAnimType* type = PlayerAnim.GetAnimType(animType);
    const float contact = PlayerAnim.ContactFrame(animType);
    // A negative contact frame stands for a clip without a contact, which gets the same answer as
    // a clip that is not there.
    if (!type || contact < 0.0f) return c_iNoContactTime;
    // A rules record may carry a game speed of 0 or below: the clip never
    // reaches its contact, so no frame count can be given.
    const float rate = type->m_fFrameStep * GameRules.GS;
    if (!(rate > 0.0f)) return c_iNoContactTime;
    // Divides the clip frame by the clip frames played per game frame and rounds to the nearest.
    // Contact at frame 10 with a rate of 0.6 gives 16.67, so 17 game frames.
    return (int32_t)(contact / rate + 0.5f);
}

QvVec3 CPlayerAction::ContactWorldPos(int32_t team, int32_t player, int32_t animType) {
    const QvVec3 pos = PlayerAnim.Pos(team, player);
    QvVec3 local;
    // Without a contact point the player's own position stands in, so callers get a usable place
    // in either case.
    if (!ContactLocalPoint(animType, local)) return pos;
    // Model space faces -y; the facing angle a turns it to (sin a, -cos a).
    const float a = PlayerAnim.Inst(team, player).CurrentFacingAngle;
    const float c = QvCos(a), s = QvSin(a);
    // With a sine of 1 and a cosine of 0, a local point (0, -50, 30) lands 50 units along +x and
    // 30 above the player's position, which agrees with the facing rule above.
    return {pos.x + local.x * c - local.y * s, pos.y + local.x * s + local.y * c, pos.z + local.z};
}

// Gives the clip's first auxiliary point in model space. On false the output is left unwritten, so
// the caller must not read it.
bool CPlayerAction::ContactLocalPoint(int32_t animType, QvVec3& local) {
    const QvAnimType* type = PlayerAnim.GetAnimType(animType);
    // These checks cover the lookups below, which read auxiliary key 0 and two keys of bone 0.
    if (!type || type->m_iNumAuxKeys < 1 || type->m_iNumFrames < 1 || type->m_iNumBones < 1) return false;
    int32_t k = (int32_t)type->m_pAuxKeys[0].m_fFrame;
    if (k < 0) k = 0;
    // The key's frame is cut to a whole number and held inside the clip: with 30 frames, a key at
    // 35 reads frame 29.
    if (k > type->m_iNumFrames - 1) k = type->m_iNumFrames - 1;
    // Adds how far bone 0 has moved since frame 0, so a clip that travels carries its contact
    // point along.
    local = type->m_pAuxKeys[0].m_vPoint + (type->Key(0, k).m_vPos - type->Key(0, 0).m_vPos);
    return true;
}

bool CPlayerAction::IsSuitableAgainstFuturePath(int32_t team, int32_t player, int32_t animType, float reach,
                                                bool addVelocity) {
    if (!InRange(team, player, "CPlayerAction::IsSuitableAgainstFuturePath")) return false;
    const int32_t t = TimeToContact(animType);
    QvVec3 contact = ContactWorldPos(team, player, animType);
    // Assumes the player keeps his present velocity for the t frames until contact, so that his
    // reach and the ball are compared at the same moment.
    if (addVelocity) contact = contact + PlayerAnim.Vel(team, player) * (float)t;
    // The path is looked up no further than entry 99, so a clip with a later contact, or with
    // none, is tested against that entry.
    return Length3(Ball.GetFuturePos(t > 99 ? 99 : t) - contact) < reach;
}

bool CPlayerAction::IsFreeToMeetBall(int32_t team, int32_t player, const char* operation) {
    // The caller's own operation name is passed on, so a bad index is reported under the action
    // that asked.
    if (!CheckPlayerIndex(team, player, operation, c_szFile)) return false;
    return !PlayerAction.IsPlayerWithBall(team, player) &&
           PlayerAnim.State(team, player) != CPlayerAnim::eState_DoingAction;
}

bool CPlayerAction::ReceiveBall(int32_t team, int32_t player) {
    if (!InRange(team, player, "CPlayerAction::ReceiveBall")) return false;
    // The chest is preferred when both variants suit. Once it is found suitable, the result of its
    // Start is final and the head is not tried.
    if (CReceive::IsSuitableToDo(team, player, CReceive::eVariant_Chest))
        return CReceive::Start(team, player, CReceive::eVariant_Chest);
    if (CReceive::IsSuitableToDo(team, player, CReceive::eVariant_Head))
        return CReceive::Start(team, player, CReceive::eVariant_Head);
    return false;
}

namespace {

// Headers and the bicycle kick meet only a flying ball in play.
bool MayMeetBallInAir() { return GamePlayState.State() == eGamePlay_InPlay && !Ball.IsAnimated(); }

// The lowest variant that meets the ball's path; -1 when none does.
int32_t FirstSuitableHeader(int32_t team, int32_t player) {
    if (!MayMeetBallInAir()) return -1;
    // The order of the variants is the order of preference, so reordering the enum changes which
    // header is played when several would meet the ball.
    for (int32_t v = 0; v < CHeader::eNumVariants; ++v)
        if (CHeader::IsSuitableToDo(team, player, v)) return v;
    return -1;
}

} // namespace

bool CPlayerAction::HeadTowardsPos(int32_t team, int32_t player, const QvVec3& target, float speed, float lift) {
    if (!InRange(team, player, "CPlayerAction::HeadTowardsPos")) return false;
    const int32_t v = FirstSuitableHeader(team, player);
    // The variant found suitable is the one started; -1 stops at the first test and nothing
    // begins.
    return v >= 0 && CHeader::HeadTowardsPos(team, player, target, speed, lift, v);
}

bool CPlayerAction::CannonBallHeadTowardsPos(int32_t team, int32_t player, const QvVec3& target) {
    if (!InRange(team, player, "CPlayerAction::CannonBallHeadTowardsPos")) return false;
    const int32_t v = FirstSuitableHeader(team, player);
    // The lift is a fixed constant here, and unlike HeadTowardsPos the caller gives no speed.
    return v >= 0 && CHeader::CannonBallHeadTowardsPos(team, player, target, c_fCannonBallHeaderLift, v);
}

bool CPlayerAction::BicycleKickTowardsPos(int32_t team, int32_t player, const QvVec3& target, float speed,
                                          float lift) {
    if (!InRange(team, player, "CPlayerAction::BicycleKickTowardsPos")) return false;
    // The state of play is tested first, so the suitability check runs only for a free ball in
    // play.
    if (!MayMeetBallInAir() || !CBicycleKick::IsSuitableToDo(team, player)) return false;
    return CBicycleKick::KickTowardsPos(team, player, target, speed, lift);
}

void CPlayerAction::Update() {
    CDribble::UpdateCarry();
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            // The updates below run one after the other with no look at which action is under way,
            // so each has to tell for itself whether it is concerned. The state is not tested
            // again between them, even if one of them ends the action.
            if (Players[t][p].IsActive && PlayerAnim.State(t, p) == CPlayerAnim::eState_DoingAction) {
                CLongPass::Update(t, p);
                CShortPass::Update(t, p);
                CChipPass::Update(t, p);
                CShoot::Update(t, p);
                CHeader::Update(t, p);
                CBicycleKick::Update(t, p);
                CReceive::Update(t, p);
                CFootInTackle::Update(t, p);
                CSlideTackle::Update(t, p);
                CFromTackle::Update(t, p);
                CRunningLongPass::Update(t, p);
            }
            // This stands outside the state test above, because a player who is not yet in an
            // action must be able to start receiving. Slot 0, the keeper, is left out.
            if (p > 0) ReceiveBall(t, p);
        }
}

void CPlayerAction::UpdateKeeperActions() {
    SPlayerActionNeighbours& n = PlayerActionNeighbours;
    for (int32_t t = 0; t < 2; ++t) {
        // The state is tested once for the whole group, so a call that changes it does not stop
        // the ones after it in this frame.
        if (PlayerAnim.State(t, 0) != CPlayerAnim::eState_DoingAction) continue;
        n.UpdateKeeperCatch(t);
        n.UpdateKeeperDive(t);
        n.UpdateKeeperParry(t);
        n.UpdateKeeperGetUp(t);
        n.UpdateKeeperPickUp(t);
        n.UpdateKeeperRollOut(t);
        n.UpdateKeeperOverarmThrow(t);
        n.UpdateKeeperLongOverarmThrow(t);
        n.UpdateKeeperDropKick(t);
    }
}

bool IsBallKickable() {
    if (PlayerAction.m_bIsAnyPlayerHoldingBall) return false;
    // With nobody on the ball, or with an action player other than slot 0, the ball may be kicked.
    // What remains is a keeper on the ball, and the last line allows a kick only while he is not
    // doing an action.
    if (PlayerAction.m_iPlayerWithBall < 0 || PlayerAction.m_iActionPlayer != 0) return true;
    const int32_t team = PlayerAction.m_iTeamWithBall;
    // The team is checked before it is used to look up the keeper's state.
    if (team < 0 || team > 1) return true;
    return PlayerAnim.State(team, 0) != CPlayerAnim::eState_DoingAction;
}

// A controlled ball has to be nearer than a free one. A ball 60 units away on both ground axes is
// about 85 away, so it is within reach when free and out of reach when controlled.
float GetKickReach() { return Ball.IsAnimated() ? 75.0f : 100.0f; }

bool IsBallInKickRange(const QvVec3& pos, int32_t team, int32_t player) {
    if (!InRange(team, player, "IsBallInKickRange")) return false;
    // Height is settled here, with the limit itself already too high, so the distance below can be
    // measured on the ground alone.
    if (pos.z >= Ball_c_fMaxControlHeight) return false;
    const QvVec3 me = PlayerAnim.Pos(team, player);
    const QvVec3 d = {pos.x - me.x, pos.y - me.y, 0.0f};
    // Written as a negated less-than, so a distance that is not a number also counts as out of
    // range.
    if (!(Length3(d) < GetKickReach())) return false;
    // A free ball may be met from any side. For a controlled one the test below is strict, so a
    // ball exactly to the side, or right at the player's position, where the direction is zero,
    // does not count.
    if (!Ball.IsAnimated()) return true;
    // A controlled ball can be kicked only in front of the player.
    return QvVec3Dot(Normalized2D(d), PlayerAnim.CurrentFacingDir(team, player)) > 0.0f;
}

bool IsBallInKickRangeNow(int32_t team, int32_t player) { return IsBallInKickRange(Ball.GetPos(), team, player); }
