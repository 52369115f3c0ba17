/*
 * Turns the tackle clips into one outcome per tackle. UpdatePlayer drives it: without a tackle
 * clip the player's record is cleared, otherwise the detectors stamp FrameNumber for a ball or
 * body contact and the slide or foot-in resolver judges the stamps. The resolvers change
 * possession, register fouls and start falls, then set m_bIsResolved so that the rest of the clip
 * has no further effect. The records travel in snapshots, so Write, Read and Compare must visit
 * the same fields in the same order.
 */
#include "Player/PlayerAction/TackleResolver.h"

#include "Ball/Ball/Ball.h"
#include "Ball/Ball/BallPossession.h"
#include "Control/HumanControl/HumanControl.h"
#include "Game/Fouls/Foul.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"
#include "PlayerRecords/PlayerAbilities.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAction/FromTackle.h"
#include "Player/PlayerActionNeighbours.h"
#include "Player/PlayerAnim.h"
#include "QvSystem/QvMaths/QvMathsFunc.h"
#include "QvSystem/QvMaths/QvRandom.h"

CTackleResolver TackleResolver;

namespace {

// Contact frames start at 0 and count from 1. The last won frame starts at -1, so at frame 100 the
// distance is already 101 and the repeat throttle lets a first tackle through.
constexpr CTackleResolver::SRecord c_InitialRecord = {0, 0, -1, false, -1};

bool IsInPlay() { return GamePlayState.State() == eGamePlay_InPlay; }

bool IsDoingAction(int32_t team, int32_t player) {
    return PlayerAnim.State(team, player) == CPlayerAnim::eState_DoingAction;
}

bool IsSlot(int32_t team, int32_t player) { return team >= 0 && team <= 1 && player >= 0 && player <= 4; }

QvVec3 Flat(const QvVec3& v) { return {v.x, v.y, 0.0f}; }

float DistanceSq2D(const QvVec3& a, const QvVec3& b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

float TackleSkill(int32_t team, int32_t player) {
    return PlayerAbilities.InGameValue(team, player, CPlayerAbilities::eAbility_TackleSkill);
}

// The position lies strictly inside the cone of that full angle (degrees)
// around the player's facing, in the pitch plane.
bool IsPosInPlayersFacingCone(int32_t team, int32_t player, const QvVec3& pos, float fullAngle) {
    QvVec3 dir = Flat(pos - PlayerAnim.Pos(team, player));
    // A position exactly on the player leaves dir zero and the dot product 0. That lies outside
    // the 125 degree cone, whose limit is about 0.46, but inside a 250 degree one, whose limit is
    // about -0.57.
    if (QvVec3LengthSq(dir) > 0.0f) QvVec3Normalize(dir, dir);
    const QvVec3 facing = Flat(PlayerAnim.CurrentFacingDir(team, player));
    const float limit = (float)QvCosDouble((float)((double)fullAngle * 0.5 * 3.14159265358979323846 / 180.0));
    return QvVec3Dot(facing, dir) > limit;
}

// The action player of the team with the ball, -1 when none.
int32_t BallLoser() {
    const int32_t team = PlayerAction.m_iTeamWithBall, player = PlayerAction.m_iActionPlayer;
    // Both indices are checked because the callers use them to index the records and the
    // abilities.
    return IsSlot(team, player) ? player : -1;
}

} // namespace

CTackleResolver::CTackleResolver() { Reset(); }

// Unlike ClearRecord this also forgets the last successful tackles, so the repeat throttle starts
// afresh.
void CTackleResolver::Reset() {
    for (auto& team : m_aRecords)
        for (SRecord& r : team) r = c_InitialRecord;
}

void CTackleResolver::Write(CRobustSnapshot& snapshot) {
    for (const auto& team : m_aRecords)
        for (const SRecord& r : team) {
            snapshot.WriteInt(r.m_iBallContactFrame);
            snapshot.WriteInt(r.m_iPlayerContactFrame);
            snapshot.WriteInt(r.m_iTackledOpponent);
            snapshot.WriteBool(r.m_bIsResolved);
            snapshot.WriteInt(r.m_iLastSuccessfulTackleFrame);
        }
}

void CTackleResolver::Read(CRobustSnapshot& snapshot) {
    for (auto& team : m_aRecords)
        for (SRecord& r : team) {
            snapshot.ReadInt(r.m_iBallContactFrame);
            snapshot.ReadInt(r.m_iPlayerContactFrame);
            // It indexes the other team's players.
            snapshot.ReadInt(r.m_iTackledOpponent, -1, 4);
            snapshot.ReadBool(r.m_bIsResolved);
            // A frame number, or -1: the throttle subtracts it from the frame.
            snapshot.ReadInt(r.m_iLastSuccessfulTackleFrame, -1, GameMode_c_iFrameNumberLimit - 1);
        }
}

bool CTackleResolver::Compare(CRobustSnapshot& snapshot, const char* prefix) {
    bool same = true;
    for (const auto& team : m_aRecords)
        for (const SRecord& r : team) {
            // The comparison stands to the left of && on purpose: with same first, one mismatch
            // would skip the calls for all later fields.
            same = CompareSnapShotInt(snapshot, r.m_iBallContactFrame, prefix, "m_iBallContactFrame: ") && same;
            same = CompareSnapShotInt(snapshot, r.m_iPlayerContactFrame, prefix, "m_iPlayerContactFrame: ") && same;
            same = CompareSnapShotInt(snapshot, r.m_iTackledOpponent, prefix, "m_iTackledOpponent: ") && same;
            same = CompareSnapShotBool(snapshot, r.m_bIsResolved, prefix, "m_bIsResolved: ") && same;
            same = CompareSnapShotInt(snapshot, r.m_iLastSuccessfulTackleFrame, prefix,
                                      "m_iLastSuccessfulTackleFrame: ") &&
                   same;
        }
    return same;
}

// This runs in each frame without a tackle clip, so the last successful frame has to be carried
// over by hand; otherwise the throttle in IsTackleSuccessful would forget it as soon as the tackle
// ended.
void CTackleResolver::ClearRecord(int32_t team, int32_t player) {
    SRecord& r = m_aRecords[team][player];
    const int32_t last = r.m_iLastSuccessfulTackleFrame;
    r = c_InitialRecord;
    r.m_iLastSuccessfulTackleFrame = last;
}

bool CTackleResolver::HasMadeContact(const SRecord& r) {
    return r.m_iPlayerContactFrame >= 1 || r.m_iBallContactFrame >= 1;
}

bool CTackleResolver::HasFouled(const SRecord& r) {
    // Player at 120 and ball at 125 is a foul, and so is 120 for both; ball at 120 and player at
    // 125 is not. A ball frame of 0 needs the second test, since 120 <= 0 fails the first.
    return (r.m_iPlayerContactFrame >= 1 && r.m_iPlayerContactFrame <= r.m_iBallContactFrame) ||
           (r.m_iBallContactFrame == 0 && r.m_iPlayerContactFrame >= 1);
}

bool CTackleResolver::IsFootInTackling(int32_t team, int32_t player) {
    return PlayerAnim.CurrentAnimType(team, player) == CPlayerAnim::eAT_RunToFootInTackle;
}

bool CTackleResolver::IsSlideTackling(int32_t team, int32_t player) {
    const int32_t a = PlayerAnim.CurrentAnimType(team, player);
    return a == CPlayerAnim::eAT_RunToSlideTackleLeft_Short || a == CPlayerAnim::eAT_RunToSlideTackleRight_Short;
}

float CTackleResolver::GetFoulChance(int32_t team, int32_t player) {
    // From 0.8 at skill 0 down to 0.7 at skill 1.
    return 0.7f + (1.0f - TackleSkill(team, player)) * 0.10000002f;
}

float CTackleResolver::GetTacklerFallChance(int32_t team, int32_t player) {
    // From 0.95 at skill 0 down to 0.6 at skill 1.
    return 0.6f + (1.0f - TackleSkill(team, player)) * 0.34999996f;
}

float CTackleResolver::GetLoserFallChance(int32_t team, int32_t player) {
    return 0.02f + (1.0f - TackleSkill(team, player)) * 0.06f;
}

float CTackleResolver::GetLoseBallOnFoulChance(int32_t team, int32_t player) {
    // The skill is that of the player losing the ball: 0.2 at skill 0, 0.05 at skill 1.
    return 0.05f + (1.0f - TackleSkill(team, player)) * 0.15f;
}

float CTackleResolver::GetCarrierConeAngle(int32_t team, int32_t player) {
    // The skill is the tackler's. A wider cone leaves a narrower sector in which he touches the
    // carrier: 110 degrees behind him at skill 0, 90 at skill 1.
    return 250.0f + TackleSkill(team, player) * 20.0f;
}

void CTackleResolver::UpdatePlayer(int32_t team, int32_t player) {
    const bool slide = IsSlideTackling(team, player);
    const bool footIn = IsFootInTackling(team, player);
    if (!slide && !footIn) ClearRecord(team, player);
    // Once resolved, the record rests until a frame without a tackle clip clears it, which is what
    // lets the next tackle count.
    if (!IsInPlay() || m_aRecords[team][player].m_bIsResolved) return;
    DetectContacts(team, player);
    if (slide)
        ResolveSlideTackle(team, player);
    else if (footIn)
        ResolveFootInTackle(team, player);
}

void CTackleResolver::DetectContacts(int32_t team, int32_t player) {
    if (!IsInPlay()) return;
    // These tests apply only while somebody has the ball; a loose ball can be touched straight
    // away. They stop new contacts, but a contact stamped earlier still goes on to the resolver.
    if (PlayerAction.m_iPlayerWithBall >= 0) {
        const int32_t holder = PlayerAction.m_iTeamWithBall, a = BallLoser();
        if (a < 0) return;
        // A keeper on the ball can be challenged only when the penalty-area rule reports him
        // outside his area under human control.
        if (a == 0 && !PlayerActionNeighbours.EnforceHumanKeeperPenaltyArea(holder)) return;
        if (IsDoingAction(holder, a)) return;
        // A player who has just won back the ball he lost is left alone.
        if (BallPossession.IsPreviousPossessor(holder, a) &&
            BallPossession.m_iNumFramesBallNotInPossessionOfPreviousPlayer < c_iRegainGraceFrames)
            return;
    }
    if (IsSlideTackling(team, player)) {
        DetectSlideContacts(team, player);
    } else if (IsFootInTackling(team, player)) {
        // The ball is tested first. A player stamp alone is already a foul and would block the
        // ball test, and a keeper, who wins on a ball stamp even when he fouls, would then lose a
        // ball he reached in the same frame.
        DetectFootInBallContact(team, player);
        DetectFootInPlayerContact(team, player);
    }
}

void CTackleResolver::DetectFootInBallContact(int32_t team, int32_t player) {
    SRecord& r = m_aRecords[team][player];
    if (r.m_iBallContactFrame >= 1 || HasFouled(r)) return;
    const QvVec3 ball = Flat(Ball.GetPos());
    if (!IsPosInPlayersFacingCone(team, player, ball, c_fFootInConeAngle)) return;
    // Slot 0 is asked first, so a keeper under human control still gets the keeper's reach.
    const float reach = player == 0                                    ? c_fKeeperReach
                        : MultiHumanControl.IsControlled(team, player) ? c_fHumanReach
                                                                       : c_fAIReach;
    if (QvSqrt(DistanceSq2D(PlayerAnim.Pos(team, player), ball)) <= reach) r.m_iBallContactFrame = FrameNumber;
}

void CTackleResolver::DetectFootInPlayerContact(int32_t team, int32_t player) {
    SRecord& r = m_aRecords[team][player];
    const int32_t holder = PlayerAction.m_iTeamWithBall, carrier = PlayerAction.m_iPlayerWithBall;
    if (carrier < 0 || !IsSlot(holder, carrier) || r.m_iPlayerContactFrame >= 1 || HasFouled(r)) return;
    const QvVec3& me = PlayerAnim.Pos(team, player);
    // Only the narrow sector behind the carrier touches him.
    if (IsPosInPlayersFacingCone(holder, carrier, me, GetCarrierConeAngle(team, player))) return;
    if (QvSqrt(DistanceSq2D(me, PlayerAnim.Pos(holder, carrier))) <= c_fFootInPlayerReach)
        r.m_iPlayerContactFrame = FrameNumber;
}

void CTackleResolver::DetectSlideContacts(int32_t team, int32_t player) {
    SRecord& r = m_aRecords[team][player];
    // The first contact settles a slide; later frames add no stamp that could turn a won ball into
    // a foul.
    if (r.m_iBallContactFrame > 0 || HasFouled(r)) return;
    const QvVec3 origin = Flat(PlayerAnim.Pos(team, player));
    const QvVec3 facing = Flat(PlayerAnim.CurrentFacingDir(team, player));
    const QvVec3 ball = Flat(Ball.GetPos());
    const int32_t holder = PlayerAction.m_iTeamWithBall, carrier = PlayerAction.m_iPlayerWithBall;
    const bool hasCarrier = carrier >= 0 && IsSlot(holder, carrier);

    if (Ball.GetPos().z <= c_fSlideMaxBallHeight && (carrier < 0 || !hasCarrier || !IsDoingAction(holder, carrier)) &&
        DoesRayHitCircle(origin, facing, c_fSlideRayLength, ball, c_fSlideBallRadius))
        r.m_iBallContactFrame = FrameNumber;

    const bool opponentCarrier = hasCarrier && holder != team;
    if (opponentCarrier) {
        const QvVec3 body = Flat(PlayerAnim.Pos(holder, carrier));
        if (DoesRayHitCircle(origin, facing, c_fSlideRayLength, body, c_fSlideCarrierRadius)) {
            r.m_iPlayerContactFrame = FrameNumber;
            r.m_iTackledOpponent = carrier;
        }
        // Left as they are, two stamps of the same frame would count as a foul. With the ball 80
        // away and the body 100, 6400 is not above 10000, so the ball contact stays; equal
        // distances also go to the ball.
        if (r.m_iBallContactFrame > 0 && r.m_iPlayerContactFrame > 0) {
            // Whichever the slide meets first.
            if (DistanceSq2D(origin, ball) > DistanceSq2D(origin, body)) {
                r.m_iBallContactFrame = 0;
            } else {
                r.m_iPlayerContactFrame = 0;
                r.m_iTackledOpponent = -1;
            }
        }
    }
    if (r.m_iBallContactFrame > 0 || HasFouled(r)) return;

    const int32_t other = 1 - team;
    // A circle of radius 90 around a point 100 ahead covers 10 to 190 units straight in front of
    // the slider.
    const QvVec3 ahead = origin + facing * c_fSlideBodyAhead;
    // The loop does not stop at a hit: with players 2 and 4 both in reach, player 4 ends up as the
    // tackled opponent. The carrier is left out because the ray has already missed him.
    for (int32_t q = PlayerActionNeighbours.EnforceHumanKeeperPenaltyArea(other) ? 0 : 1; q < 5; ++q) {
        if (opponentCarrier && q == carrier) continue;
        if (QvSqrt(DistanceSq2D(PlayerAnim.Pos(other, q), ahead)) <= c_fSlideBodyReach) {
            r.m_iPlayerContactFrame = FrameNumber;
            r.m_iTackledOpponent = q;
        }
    }
}

bool CTackleResolver::DoesRayHitCircle(const QvVec3& origin, const QvVec3& direction, float length,
                                       const QvVec3& centre, float radius) {
    // With length 150 and a centre 100 ahead and 20 to the side, ww is 10400, below 22500, and the
    // part along the ray is 10000. That leaves d2 = 400, a distance of 20, which hits a radius of
    // 24 but not one of 15.
    const QvVec3 w = {centre.x - origin.x, centre.y - origin.y, 0.0f};
    const QvVec3 u = {direction.x * length, direction.y * length, 0.0f};
    const float ww = w.x * w.x + w.y * w.y;
    if (!(ww < length * length)) return false;
    // A zero direction fails here too, before uu could become a zero divisor.
    if (!(w.x * direction.x + w.y * direction.y > 0.0f)) return false;
    const float uw = u.x * w.x + u.y * w.y;
    const float uu = u.x * u.x + u.y * u.y;
    // A centre on the line may round to a little below zero.
    float d2 = ww - uw * uw / uu;
    if (d2 < 0.0f) d2 = 0.0f;
    return QvSqrt(d2) < radius;
}

bool CTackleResolver::IsTackleSuccessful(int32_t team, int32_t player) {
    SRecord& r = m_aRecords[team][player];
    if (r.m_iBallContactFrame < 1) return false;
    const bool keeper = player == 0;
    if (HasFouled(r) && !keeper) return false;
    // A keeper with a ball contact wins whatever the player contact says, and the repeat throttle
    // does not apply to him.
    if (keeper) return true;
    if (FrameNumber < c_iOpeningFrames) return true;
    // With the last success at frame 300, a tackle up to frame 350 is refused, one from 351 to 400
    // is drawn for, and one from 401 on succeeds without a draw.
    const int64_t d = (int64_t)FrameNumber - r.m_iLastSuccessfulTackleFrame;
    if (d <= c_iNoRepeatFrames) {
        r.m_bIsResolved = true;
        return false;
    }
    if (d > c_iSureRepeatFrames) return true;
    const float draw = QvRndFloat(1.0f);
    // The flag is set whatever the draw gives, so a lost draw is final and is not repeated in the
    // next frame.
    r.m_bIsResolved = true;
    return c_fRepeatChance > draw;
}

void CTackleResolver::ResolveFootInTackle(int32_t team, int32_t player) {
    SRecord& r = m_aRecords[team][player];
    if (!HasMadeContact(r) || PlayerAction.IsPlayerWithBall(team, player)) return;
    const int32_t holder = PlayerAction.m_iTeamWithBall, loser = BallLoser();
    if (IsTackleSuccessful(team, player)) {
        // Drawn before the loser is looked at, so a won tackle takes one draw even when nobody had
        // the ball. Moving it inside the condition would shift the later draws.
        const float r1 = QvRndFloat(1.0f);
        if (loser >= 0) {
            if (GetLoserFallChance(holder, loser) > r1) FromTackle.Start(holder, loser, 0);
            // He cannot win it straight back either.
            m_aRecords[holder][loser].m_iLastSuccessfulTackleFrame = FrameNumber;
        }
        r.m_iLastSuccessfulTackleFrame = FrameNumber;
        PlayerAction.SetPlayerControllingBall(team, player);
    } else if (!HasFouled(r)) {
        // Contact without a foul means the ball was touched, so only the throttle can have refused
        // the tackle, and it has already set m_bIsResolved.
        return; // looked at again next frame
    } else {
        // This branch takes three draws when no foul is given and two when it is: r3 is skipped,
        // r4 is taken either way, even with no loser.
        const float r2 = QvRndFloat(1.0f);
        if (GetFoulChance(team, player) > r2) {
            Foul.RegisterFoul(team, player);
        } else {
            const float r3 = QvRndFloat(1.0f);
            if (GetTacklerFallChance(team, player) > r3) FromTackle.Start(team, player, 0);
        }
        const float r4 = QvRndFloat(1.0f);
        if (loser >= 0 && GetLoseBallOnFoulChance(holder, loser) > r4) {
            Ball.SetAnimated(false);
            PlayerAction.SetPlayerWithBall(-1);
            FromTackle.Start(holder, loser, 0);
        }
    }
    r.m_bIsResolved = true;
}

void CTackleResolver::ResolveSlideTackle(int32_t team, int32_t player) {
    SRecord& r = m_aRecords[team][player];
    if (!HasMadeContact(r) || PlayerAction.IsPlayerWithBall(team, player)) return;
    if (IsTackleSuccessful(team, player)) {
        WinBallWithSlide(team, player);
        r.m_iLastSuccessfulTackleFrame = FrameNumber;
    } else if (HasFouled(r)) {
        // A slide foul is registered without a draw, while a foot-in one depends on GetFoulChance.
        Foul.RegisterFoul(team, player);
        KnockDown(1 - team, r.m_iTackledOpponent, c_fSlideKnockDownChance);
    }
    r.m_bIsResolved = true;
}

void CTackleResolver::WinBallWithSlide(int32_t team, int32_t player) {
    Ball.SetAnimated(false);
    PlayerAction.SetPlayerWithBall(-1);
    // The ball is loose now, yet the slider's team and the slider himself are entered as the side
    // and action player on it. This follows the release so that the release cannot act on the new
    // values.
    PlayerAction.m_iTeamWithBall = team;
    PlayerAction.SetActionPlayer(player);
    PlayerActionNeighbours.SetLastKicker(team, player);
    // Poked away loose along the slide.
    const QvVec3 v = PlayerAnim.Vel(team, player) + Ball.m_vVel + PlayerAction.GetActionStartVelocity(team, player);
    Ball.m_vVel = {v.x, v.y, 0.0f};
    Ball.PlayKickSound();
}

void CTackleResolver::KnockDown(int32_t team, int32_t player, float chance) {
    // A player contact from an earlier foot-in tackle names nobody.
    if (!IsSlot(team, player)) return;
    // The carrier loses the ball before the draw, so he is parted from it even when he stays on
    // his feet.
    if (PlayerAction.IsPlayerWithBall(team, player)) {
        Ball.SetAnimated(false);
        PlayerAction.SetPlayerWithBall(-1);
    }
    const float draw = QvRndFloat(1.0f);
    if (chance > draw) FromTackle.Start(team, player, 0);
}
