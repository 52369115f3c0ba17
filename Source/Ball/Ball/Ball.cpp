/*
 * Moves the free ball one frame at a time and predicts where it will go. Update hands the frame to
 * BallAnim while an animation carries the ball; otherwise UpdatePhysics applies gravity, curve,
 * bounce and drag, then sweeps the move in sub-steps against players, goal frames, boards and
 * shields. The position lives in BallAnim, so the collision code moves the ball through that
 * reference and the next test finds it there. UpdateFuturePath fills m_FuturePath from the present
 * state, for which FlightStep repeats the flight arithmetic without collisions.
 */
#include "Ball/Ball/Ball.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "Ball/Ball/BallAnim.h"
#include "Ball/Ball/BallNeighbours.h"
#include "MatchCore/MatchState/GameAssert.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "MatchCore/Pitch/Pitch.h"
#include "QvSystem/QvCamera/QvCamera.h"
#include "QvSystem/QvMaths/QvMathsFunc.h"
#include "QvSystem/QvCollVol/QvCollVol.h"
#include "QvSystem/QvLine/QvLine.h"
#include "QvSystem/QvMesh/QvModel.h"
#include "QvSystem/QvSound/QvSound.h"

CBall Ball;
SBallNeighbours BallNeighbours;

// Starts at the value for 50 frames per second, about 0.628 units per frame per frame.
float g_fBallGravity = 1569.064f / 2500.0f;

void SetBallGravity(int32_t framesPerSecond) {
    if (framesPerSecond <= 0) framesPerSecond = 50;
    // The rate is squared because velocity counts units per frame and gravity changes it once a
    // frame: 60 frames per second gives 1569.064 / 3600, about 0.436.
    g_fBallGravity = 1569.064f / (float)(framesPerSecond * framesPerSecond);
}

namespace {

constexpr const char* c_szFile = "Source\\Ball\\Ball";
// pi / 2 as the impact damping has always used it.
constexpr float c_fHalfPi = 1.5707964f;

float HorizontalLength(const QvVec3& v) { return QvSqrt(v.x * v.x + v.y * v.y); }

// Turns the horizontal velocity by curve radians (counter-clockwise for a
// positive curve), keeping its length: the one form both the flight and the
// prediction use.
void ApplyCurve(QvVec3& v, float curve) {
    float s = HorizontalLength(v);
    // The heading is measured from the negative y axis, hence sine for x and minus cosine for y
    // below. For v = (0, -10) theta starts at 0, and a curve of 0.1 gives about (0.998, -9.95).
    // The vertical speed is left alone.
    float theta = Atan2f(v.x, -v.y) + curve;
    float sine, cosine;
    QvSinCos(theta, sine, cosine);
    v.x = sine * s;
    v.y = -(cosine * s);
}

int32_t ClampFutureIndex(int32_t i) {
    if (i < 0) return 0;
    if (i > Ball_c_iFutureFrames - 1) return Ball_c_iFutureFrames - 1;
    return i;
}

bool IsValidPlayer(int32_t team, int32_t player) { return team >= 0 && team < 2 && player >= 0 && player < 5; }

// Truncated like the original attenuation: min(0, a), toward zero.
int32_t Attenuation(float a) {
    // Written as a negated comparison so that a value that is not a number also ends here instead
    // of reaching the integer conversion. 300 gives 0 and -1250.7 gives -1250.
    if (!(a < 0.0f)) return 0;
    if (a < -100000.0f) return -100000;
    return (int32_t)a;
}

} // namespace

const char* const CBall::c_aszSoundNames[CBall::eSound_NumberOf] = {
    "Game/Ball/BallBounce1",   "Game/Ball/BallBounce2",   "Game/Ball/BallKick1",     "Game/Ball/BallKick2",
    "Game/Ball/BallKick3",     "Game/Ball/BallHardKick1", "Game/Ball/BallHardKick2", "Game/Ball/BallHardKick3",
    "Game/Ball/BallHeader1",   "Game/Ball/BallHeader2",   "Game/Ball/BallReceive1",  "Game/Ball/BallReceive2",
    "Game/Ball/BallStrike1",   "Game/Ball/BallStrike2",
};

CBall::CBall() { Reset(); }

// The sounds load even without drawing. After a failure the assets loaded so far stay held until
// Release.
bool CBall::LoadAssets(bool drawing) {
    if (drawing) {
        if (!QvModel.LoadType(m_pModelType, "Game/Football")) return false;
        if (!m_pModelType->CreateInst(m_pModelInst, "Ball")) return false;
        if (QvMeshInst* mesh = m_pModelInst->MeshInst(0)) mesh->m_aRenderFlags[QvRenderFlag_Projection] = 1;
        m_pModelInst->m_bShown = m_bIsShown;
    }
    for (int32_t i = 0; i < eSound_NumberOf; ++i)
        if (!QvSound.LoadType(m_apSoundTypes[i], c_aszSoundNames[i])) return false;
    if (!drawing) return true;
    if (!QvLine.CreateType(m_pFuturePathLines, "Ball FuturePath", Ball_c_iFutureFrames)) return false;
    // The colour is set once here, since SetFuturePathLine later writes nothing but the end
    // positions.
    for (int32_t i = 0; i < Ball_c_iFutureFrames; ++i)
        m_pFuturePathLines->m_pLines[i].m_A.m_uColour = m_pFuturePathLines->m_pLines[i].m_B.m_uColour =
            Ball_c_uFuturePathColour;
    m_pFuturePathLines->m_iActive = Ball_c_iFutureFrames;
    return true;
}

// Each handle is tested and then cleared, so this works after a partial LoadAssets and a second
// call does nothing. The model instance goes before the type that created it.
void CBall::Release() {
    if (m_pFuturePathLines) m_pFuturePathLines->Release();
    m_pFuturePathLines = nullptr;
    for (QvSoundType*& s : m_apSoundTypes) {
        if (s) s->Release();
        s = nullptr;
    }
    if (m_pModelInst) m_pModelInst->Release();
    m_pModelInst = nullptr;
    if (m_pModelType) m_pModelType->Release();
    m_pModelType = nullptr;
}

// Does not touch the position, which CBallAnim::Reset clears, nor the asset handles and the sound,
// goal frame and shown switches. The constructor relies on it for the fields without an
// initialiser, and as it leaves BallAnim alone, it does not matter which of the two globals is
// built first.
void CBall::Reset() {
    m_bIsAnimated = false;
    m_vPrevPos = {0.0f, 0.0f, 0.0f};
    m_vVel = {0.0f, 0.0f, 0.0f};
    m_vRotAxis = {1.0f, 0.0f, 0.0f};
    QvQuatIdentity(m_qBaseRot);
    QvQuatIdentity(m_qRot);
    m_fRotAngle = 0.0f;
    m_fRotSpeed = 0.0f;
    m_fSpeed = 0.0f;
    m_fCurve = 0.0f;
    m_fRestitution = 0.65f;
    m_fGroundFriction = 0.975f;
    m_fAirDrag = 1.0f;
    for (QvVec3& p : m_FuturePath) p = {0.0f, 0.0f, 0.0f};
    m_iSoundCoolDown = 0;
    m_bHasCollided = false;
}

const QvVec3& CBall::GetPos() const { return BallAnim.Pos(); }
void CBall::SetPos(const QvVec3& pos) { BallAnim.Pos() = pos; }

void CBall::Update() {
    if (m_iSoundCoolDown > 0) --m_iSoundCoolDown;
    // Has to be taken before the move, because the sweep in UpdatePhysics starts from here.
    m_vPrevPos = GetPos();
    if (m_bIsAnimated)
        BallAnim.Update();
    else
        UpdatePhysics();
}

void CBall::UpdatePhysics() {
    QvVec3& p = BallAnim.Pos();

    // Velocity, then position, then curve: FlightStep uses the same order, so a change here has to
    // be made there too or the prediction drifts from the flight. The curve turns the velocity
    // after the move and so shows in the next frame's position.
    m_vVel.z -= g_fBallGravity;
    p += m_vVel;
    ApplyCurve(m_vVel, m_fCurve);

    // A ball rolling on the ground comes through here every frame, since gravity pulls it below
    // the radius again each time. That is how ground friction keeps acting on it.
    if (p.z < Ball_c_fRadius) {
        p.z = Ball_c_fRadius;
        m_fCurve = 0.0f;
        m_vVel.x *= m_fGroundFriction;
        m_vVel.y *= m_fGroundFriction;
        m_vVel.z = -(m_fRestitution * m_vVel.z);
        UpdateRollAxis({0.0f, 0.0f, 1.0f});
        // Tests the upward speed after the bounce. A ball lying on the ground gets back at most
        // about 0.41 at 50 frames per second (0.65 x 0.628) and so stays silent.
        if (m_vVel.z > 1.0f) PlayBounceSound();
    }

    m_vVel *= m_fAirDrag;
    // Taken after the bounce but before the sweep, and not renewed by a contact. The cannon ball
    // tests below therefore see the speed before the impact, while m_vVel already holds the damped
    // one.
    m_fSpeed = QvVec3Length(m_vVel);

    // Outside open play the sweep runs regardless of the switch. The switch covers goal frames,
    // boards and shields as well as players.
    bool sweep = BallNeighbours.BallPlayerCollisionsAreEnabled() || GamePlayState.State() != eGamePlay_InPlay;
    if (sweep) {
        QvVec3 d = p - m_vPrevPos;
        // Every sub-step is shorter than 6 units. A length that is not a
        // number sweeps once; an absurd one is held to a bounded count.
        float q = (float)std::floor((double)(QvVec3Length(d) / 6.0f));
        // A move of 20 units gives q = 3 and four steps of 5; exactly 6 units gives two steps of
        // 3.
        int32_t n = 1;
        if (q >= 4096.0f)
            n = 4097;
        else if (q >= 1.0f)
            n = 1 + (int32_t)q;
        QvVec3 step = d / (float)n;
        // The ball goes back to the start of the frame and is walked forward again, because the
        // collision tests read its position from BallAnim.
        p = m_vPrevPos;
        m_bHasCollided = false;
        for (int32_t i = 0; i < n; ++i) {
            p += step;
            // Players are tested before the goal frames, and the first contact ends the sweep. The
            // rest of this frame's move is dropped; the ball goes on from the pushed-out position
            // with its new velocity next frame.
            bool hit = CollideWithPlayers() || CollideWithGoalFramesAndBoards();
            if (!hit && BallNeighbours.ArePowerUpsEnabled()) {
                hit = CollideWithGoalShields();
                // Emitted once per sub-step, so a faster ball leaves more fire along its path.
                if (!hit && m_fSpeed > Ball_c_fCannonBallSpeed) BallNeighbours.EmitFire(p, 1);
            }
            if (hit) {
                m_bHasCollided = true;
                break;
            }
        }
    }

    // The orientation is rebuilt from m_qBaseRot and the whole angle rolled since then, not by
    // adding small turns to m_qRot. In the air the last rolling speed simply carries on.
    m_fRotAngle += m_fRotSpeed;
    QvQuatRotationAxis(m_qRot, m_vRotAxis, m_fRotAngle);
    QvQuatMultiply(m_qRot, m_qBaseRot, m_qRot);
    UpdateModelMatrix(p);
}

// Remembers the flag even when there is no model yet; LoadAssets applies it to the new instance.
void CBall::SetShown(bool shown) {
    m_bIsShown = shown;
    if (m_pModelInst) m_pModelInst->m_bShown = shown;
}

void CBall::UpdateModelMatrix(const QvVec3& pos) {
    if (!m_pModelInst) return;
    QvMat4RotationQuat(m_pModelInst->m_Matrix, m_qRot);
    m_pModelInst->m_Matrix.m[3][0] = pos.x;
    m_pModelInst->m_Matrix.m[3][1] = pos.y;
    m_pModelInst->m_Matrix.m[3][2] = pos.z;
}

void CBall::UpdateRollAxis(const QvVec3& up) {
    if (QvVec3Length(m_vVel) > 1.0f) {
        QvVec3 axis;
        // Up crossed with the velocity gives a horizontal axis at right angles to the motion: up
        // (0, 0, 1) and velocity (0, 10, 0) give (-1, 0, 0) once normalised.
        QvVec3Cross(axis, up, m_vVel);
        QvVec3Normalize(m_vRotAxis, axis);
        // The present orientation becomes the new base and the angle starts again from zero.
        // Otherwise the old angle would be applied about the new axis and the ball would visibly
        // jump.
        m_qBaseRot = m_qRot;
        m_fRotAngle = 0.0f;
    }
    // Rolling without slipping, in radians per frame: 12 units per frame over a radius of 24 is
    // 0.5.
    m_fRotSpeed = HorizontalLength(m_vVel) / Ball_c_fRadius;
}

void CBall::RespondToContact(float distance, const QvVec3& n) {
    QvVec3& p = BallAnim.Pos();
    // Moves the centre out along the normal until the ball just touches: at a distance of 20 it is
    // pushed by 4.
    p += n * (Ball_c_fRadius - distance);

    float vn = QvVec3Dot(m_vVel, n);
    // Mirrors the velocity about the surface without changing its length: (3, 0, -4) against a
    // normal of (0, 0, 1) becomes (3, 0, 4).
    m_vVel -= n * 2.0f * vn;

    QvVec3 dir;
    QvVec3Normalize(dir, m_vVel);
    // The loss depends on the angle between the outgoing direction and the normal. Head-on the
    // angle is 0 and a fifth of the speed is left; at 45 degrees r = 0.5 and t = 0.0625 leave
    // about 0.25; a grazing contact keeps 0.99. The clamp also keeps rounding from taking the
    // cosine outside the range of the arc cosine.
    float c = QvVec3Dot(dir, n);
    if (c < 0.0f) c = 0.0f;
    if (c > 1.0f) c = 1.0f;
    float a = QvAcos(c);
    float r = a / c_fHalfPi;
    float t = r * r * r * r;
    m_vVel *= 0.2f + (0.99f - 0.2f) * t;

    m_fCurve = 0.0f;
}

// A null volume counts as no contact, so callers can pass the result of a lookup straight in. On a
// contact the position and velocity have already been changed when this returns true.
bool CBall::CollideWithVolume(QvCollVolInst* volume) {
    if (!volume) return false;
    QvCollMeshContact contact;
    if (!volume->TouchSphere(contact, GetPos(), Ball_c_fRadius)) return false;
    RespondToContact(contact.m_fDistance, contact.m_vNormal);
    return true;
}

bool CBall::CollideWithPlayers() {
    QvVec3& p = BallAnim.Pos();
    // Kept because a contact moves and reflects the ball at once, which the cannon ball case below
    // has to undo.
    const QvVec3 savedPos = p;
    const QvVec3 savedVel = m_vVel;

    int32_t hitTeam = -1, hitPlayer = -1;
    const int32_t ownerTeam = BallNeighbours.TeamWithBall();
    const int32_t ownerPlayer = BallNeighbours.ActionPlayer();
    for (int32_t t = 0; t < 2 && hitTeam < 0; ++t) {
        for (int32_t pl = 0; pl < 5; ++pl) {
            if (!BallNeighbours.IsPlayerActive(t, pl)) continue;
            // The action player of the team with the ball is passed over, so the ball does not
            // bounce off the body of the one playing it.
            if (t == ownerTeam && pl == ownerPlayer) continue;
            if (!CollideWithVolume(BallNeighbours.PlayerCollVol(t, pl))) continue;
            hitTeam = t;
            hitPlayer = pl;
            break;
        }
    }
    if (hitTeam < 0) return false;

    // Outside open play the ball still bounces off a player, but possession does not change.
    if (GamePlayState.State() == eGamePlay_InPlay) {
        BallNeighbours.NotifyBallTouched(hitTeam, hitPlayer);
        // Has to come before the two setters, which overwrite the team and player read here.
        // Player 0, the goalkeeper, is never recorded as the one before the keeper.
        if (BallNeighbours.ActionPlayer() > 0)
            BallNeighbours.SetPlayerBeforeKeeper(BallNeighbours.TeamWithBall(), BallNeighbours.ActionPlayer());
        BallNeighbours.SetTeamWithBall(hitTeam);
        BallNeighbours.SetActionPlayer(hitPlayer);
        if (hitPlayer == 0 && BallNeighbours.ArePowerUpsEnabled() && m_fSpeed > Ball_c_fCannonBallSpeed) {
            // A cannon ball goes through the goalkeeper and bowls him over.
            p = savedPos;
            m_vVel = savedVel;
            BallNeighbours.BowlKeeper(hitTeam, p, m_vVel * 100.0f);
            BallNeighbours.EmitDust(p, 15);
        }
    }
    // Judged on the speed left after damping: a head-on hit at 30 leaves 6 and is heard, one at 20
    // leaves 4 and is not.
    if (QvVec3Length(m_vVel) > 5.0f) PlayReceiveSound();
    return true;
}

bool CBall::CollideWithGoalFramesAndBoards() {
    // This switch turns off the advertisement boards along with the posts.
    if (m_bIgnoreGoalFrames) return false;
    static const char* const posts[2] = {"Goal Post 1", "Goal Post 2"};
    for (const char* name : posts) {
        if (!CollideWithVolume(BallNeighbours.StadiumCollVol(name))) continue;
        if (QvVec3Length(m_vVel) > 5.0f) {
            PlayStrikeSound();
            if (GameMode != eGameMode_BootCamp) BallNeighbours.PlayCrowdNearMiss();
        }
        return true;
    }
    if (CollideWithVolume(BallNeighbours.StadiumCollVol("Advertisement Boards"))) {
        if (QvVec3Length(m_vVel) > 5.0f) PlayStrikeSound();
        return true;
    }
    return false;
}

bool CBall::CollideWithGoalShields() {
    for (int32_t i = 0; i < 2; ++i) {
        if (!CollideWithVolume(BallNeighbours.GoalShieldCollVol(i))) continue;
        if (GamePlayState.State() == eGamePlay_InPlay && m_fSpeed > Ball_c_fCannonBallSpeed)
            BallNeighbours.EmitDust(GetPos(), 15);
        // Full volume from a speed of 60 upwards before the impact; 40 gives -500.
        BallNeighbours.PlayGoalShieldHit(i, Attenuation(m_fSpeed * 25.0f - 1500.0f));
        return true;
    }
    return false;
}

// Does nothing when the lines were not loaded, so the path code runs the same with and without
// drawing. The index must not be negative.
void CBall::SetFuturePathLine(int32_t i, const QvVec3& from, const QvVec3& to) {
    if (!m_pFuturePathLines || i >= m_pFuturePathLines->m_iCapacity) return;
    m_pFuturePathLines->m_pLines[i].m_A.m_vPos = from;
    m_pFuturePathLines->m_pLines[i].m_B.m_vPos = to;
}

namespace {

// The last prediction's states, start and after each step: a prediction
// from its second state on is the same steps again, so it moves up one and
// only its last step is taken anew. The steps depend on nothing else than
// the state, the curve and the constants compared here.
struct SFlightMemo {
    const CBall* pOwner = nullptr;
    // Holds curve, gravity, ground friction, restitution and drag in the order of key in
    // PredictFlight. A further constant used by FlightStep must be added to both, or stale states
    // would be reused.
    float afKey[5] = {};
    // One state more than the path has entries, so that the last line has an end point.
    QvVec3 avPos[Ball_c_iFutureFrames + 1];
    QvVec3 avVel[Ball_c_iFutureFrames + 1];
};
SFlightMemo s_FlightMemo;

// Compares bits and not values: 0 and -0 count as different, so a reused prediction is exactly
// what a fresh one would give.
bool SameBits(const void* a, const void* b, size_t n) { return std::memcmp(a, b, n) == 0; }

} // namespace

// Advances the caller's position and velocity in place and leaves the ball itself alone. The curve
// stays as given for every step, also after a bounce.
void CBall::FlightStep(QvVec3& p, QvVec3& v, float curve) const {
    v.z -= g_fBallGravity;
    p += v;
    ApplyCurve(v, curve);
    if (p.z < Ball_c_fRadius) {
        v.x *= m_fGroundFriction;
        v.y *= m_fGroundFriction;
        v.z = -(v.z * m_fRestitution);
        p.z = Ball_c_fRadius;
    }
    v *= m_fAirDrag;
}

void CBall::PredictFlight(QvVec3 p, QvVec3 v, float curve) {
    SFlightMemo& m = s_FlightMemo;
    const float key[5] = {curve, g_fBallGravity, m_fGroundFriction, m_fRestitution, m_fAirDrag};
    constexpr int32_t n = Ball_c_iFutureFrames;
    // True when the ball has moved exactly as the last prediction's first step said. A kick or a
    // collision normally breaks the match, and then all 100 steps are taken afresh.
    if (m.pOwner == this && SameBits(m.afKey, key, sizeof key) && SameBits(&m.avPos[1], &p, sizeof p) &&
        SameBits(&m.avVel[1], &v, sizeof v)) {
        // The ranges overlap, hence memmove. States 1 to 100 become 0 to 99, then state 100 is
        // made by one step from a copy of state 99.
        std::memmove(&m.avPos[0], &m.avPos[1], sizeof(QvVec3) * n);
        std::memmove(&m.avVel[0], &m.avVel[1], sizeof(QvVec3) * n);
        m.avPos[n] = m.avPos[n - 1];
        m.avVel[n] = m.avVel[n - 1];
        FlightStep(m.avPos[n], m.avVel[n], curve);
    } else {
        m.pOwner = this;
        std::memcpy(m.afKey, key, sizeof key);
        m.avPos[0] = p;
        m.avVel[0] = v;
        for (int32_t i = 0; i < n; ++i) {
            FlightStep(p, v, curve);
            m.avPos[i + 1] = p;
            m.avVel[i + 1] = v;
        }
    }
    // Entry 0 is the present position. State 100 is not stored in m_FuturePath and serves as the
    // end of the last line.
    for (int32_t i = 0; i < n; ++i) {
        m_FuturePath[i] = m.avPos[i];
        SetFuturePathLine(i, m.avPos[i], m.avPos[i + 1]);
    }
    if (m_pFuturePathLines) m_pFuturePathLines->UpdateVertBuf();
}

void CBall::UpdateFuturePath() {
    const int32_t t = BallNeighbours.TeamWithBall();
    const int32_t pl = BallNeighbours.ActionPlayer();
    const QvVec3 p = GetPos();
    if (!m_bIsAnimated) {
        PredictFlight(p, m_vVel, m_fCurve);
        return;
    }

    if ((t < 0 || pl < 0) && !m_bReportedUnownedAnimatedBall) {
        m_bReportedUnownedAnimatedBall = true;
        char text[96];
        std::snprintf(text, sizeof text, "avoided in UpdateFuturePath. team = %d, player = %d", (int)t, (int)pl);
        BallNeighbours.ReportEvent("Exception", text, 0);
    }
    // Indices beyond the teams are as good as none: nothing is predicted.
    if (!IsValidPlayer(t, pl)) return;

    const QvVec3 aim = BallNeighbours.AimDir(t, pl);
    if (BallNeighbours.IsPlayerKicking(t, pl)) {
        float speed, lift;
        BallNeighbours.GetPendingKick(t, pl, speed, lift);
        // Predicts the kick as if it were struck now from the ball's present position, with nine
        // tenths of the present curve.
        PredictFlight(p, {aim.x * speed, aim.y * speed, lift}, m_fCurve * 0.9f);
        return;
    }
    if (BallNeighbours.KickBarPosition(t, pl) > 0.0f) {
        // A straight line along the aim, 50 units per entry, so entry 99 lies 4950 units out.
        for (int32_t i = 0; i < Ball_c_iFutureFrames; ++i) m_FuturePath[i] = p + aim * 50.0f * (float)i;
    } else {
        const QvVec3 target = BallNeighbours.PlayerTargetPos(t, pl);
        const QvVec3 model = BallNeighbours.PlayerPos(t, pl);
        QvVec3 u;
        // The path follows the player's heading towards his target at the ball's present speed.
        // The zero z keeps it at the ball's height.
        QvVec3Normalize(u, {target.x - model.x, target.y - model.y, 0.0f});
        for (int32_t i = 0; i < Ball_c_iFutureFrames; ++i) m_FuturePath[i] = p + u * ((float)i * m_fSpeed);
    }
    // These points lie on one ray, so each line is drawn from the ball to its point and not from
    // point to point as in PredictFlight.
    for (int32_t i = 0; i < Ball_c_iFutureFrames; ++i) SetFuturePathLine(i, p, m_FuturePath[i]);
    if (m_pFuturePathLines) m_pFuturePathLines->UpdateVertBuf();
}

void CBall::RenderFuturePath() {
    if (m_pFuturePathLines) m_pFuturePathLines->Render(c_QvBatchIdentity);
}

bool CBall::IsCurving() const { return std::fabs(m_fCurve) >= 1e-12f; }

bool CBall::IsMovingTowards(const QvVec3& pos) const {
    const QvVec3& p = GetPos();
    QvVec3 dv, dp;
    QvVec3Normalize(dv, {m_vVel.x, m_vVel.y, 0.0f});
    QvVec3Normalize(dp, {pos.x - p.x, pos.y - p.y, 0.0f});
    // Compares directions on the ground, ignoring height; 0.98 is the cosine of about 11.5
    // degrees.
    return QvVec3Dot(dv, dp) > 0.98f;
}

// Nobody may hold the ball. With a player on the ball, the one case that refuses is action player
// 0 in animation state 24.
bool CBall::IsFreeForKick() const {
    if (BallNeighbours.IsAnyPlayerHoldingBall()) return false;
    if (BallNeighbours.PlayerWithBall() < 0) return true;
    const int32_t actionPlayer = BallNeighbours.ActionPlayer();
    if (actionPlayer != 0) return true;
    return BallNeighbours.PlayerAnimState(BallNeighbours.TeamWithBall(), actionPlayer) != 24;
}

float CBall::GetSpeedAtFuturePos(int32_t iFutureFrame) const {
    const int32_t f = iFutureFrame;
    GAME_ASSERT(iFutureFrame <= Ball_c_iFutureFrames, c_szFile, "<CBall::GetSpeedAtFuturePos>: iFutureFrames exceeds max");
    if (f <= 0) return m_fSpeed;
    // Neighbouring entries are one frame apart, so their distance is the speed in units per frame.
    // Frame 1 measures from entry 0 to entry 1.
    return QvVec3Distance(m_FuturePath[ClampFutureIndex(f - 1)], m_FuturePath[ClampFutureIndex(f)]);
}

bool CBall::IsTravellingDownwardsAtFutureFrame(int32_t iFutureFrame) const {
    const int32_t f = iFutureFrame;
    GAME_ASSERT((iFutureFrame > 0) &&(iFutureFrame <= Ball_c_iFutureFrames), c_szFile,
                "<CBall::IsTravellingDownwardsAtFutureFrame>: iFutureFrames out of range");
    // Strict, as in the upward test, so two entries at equal height count as neither falling nor
    // rising.
    return m_FuturePath[ClampFutureIndex(f - 1)].z > m_FuturePath[ClampFutureIndex(f)].z;
}

bool CBall::IsTravellingUpwardsAtFutureFrame(int32_t iFutureFrame) const {
    const int32_t f = iFutureFrame;
    GAME_ASSERT((iFutureFrame > 0) &&(iFutureFrame <= Ball_c_iFutureFrames), c_szFile,
                "<CBall::IsTravellingUpwardsAtFutureFrame>: iFutureFrames out of range");
    return m_FuturePath[ClampFutureIndex(f - 1)].z < m_FuturePath[ClampFutureIndex(f)].z;
}

const QvVec3& CBall::GetFuturePos(int32_t f) const { return m_FuturePath[ClampFutureIndex(f)]; }

void CBall::PlaySample(int32_t first, int32_t count, int32_t attenuation) {
    // Frames that are simulated again stay silent, since their sounds would otherwise be heard
    // twice. The cool-down is shared by all ball sounds: after one plays, the next can start five
    // frames later.
    if (BallNeighbours.IsReSimulating() || m_iSoundCoolDown != 0) return;
    // The variant follows the frame number, with no random draw: frame 7 with three variants picks
    // the second. A negative frame number leaves a negative remainder, which is brought back into
    // range.
    int32_t k = FrameNumber % count;
    if (k < 0) k += count;
    if (QvSoundType* s = m_apSoundTypes[first + k]) s->Play3D(GetPos(), BallNeighbours.InGameVolume(attenuation), 0, false);
    m_iSoundCoolDown = c_iSoundCoolDownFrames;
}

void CBall::PlayBounceSound() {
    if (!m_bSoundsEnabled || !QvCamera.HasCurrentInst()) return;
    // Full volume from a speed of 50 after the bounce; 20 gives -1500.
    PlaySample(eSound_Bounce1, 2, Attenuation(QvVec3Length(m_vVel) * 50.0f - 2500.0f));
}
void CBall::PlayKickSound() { PlaySample(eSound_Kick1, 3, -100); }
void CBall::PlayHardKickSound() { PlaySample(eSound_HardKick1, 3, 0); }
// Reaches full volume at a speed of 30, as do receive and strike; 10 gives -1000.
void CBall::PlayHeaderSound() { PlaySample(eSound_Header1, 2, Attenuation(QvVec3Length(m_vVel) * 50.0f - 1500.0f)); }
void CBall::PlayReceiveSound() { PlaySample(eSound_Receive1, 2, Attenuation(QvVec3Length(m_vVel) * 50.0f - 1500.0f)); }
void CBall::PlayStrikeSound() { PlaySample(eSound_Strike1, 2, Attenuation(QvVec3Length(m_vVel) * 50.0f - 1500.0f)); }

// Height plays no part. With an edge at x = 1000 a ball at 1024 is still on the pitch and one at
// 1025 is off.
bool IsBallOffPitch() {
    const QvVec3& p = Ball.GetPos();
    const QvVec2& mn = Pitch.PlayAreaMinPos();
    const QvVec2& mx = Pitch.PlayAreaMaxPos();
    return p.x < mn.x - Ball_c_fRadius || p.y < mn.y - Ball_c_fRadius || p.x > mx.x + Ball_c_fRadius ||
           p.y > mx.y + Ball_c_fRadius;
}

bool IsBallOnPitch() { return !IsBallOffPitch(); }
