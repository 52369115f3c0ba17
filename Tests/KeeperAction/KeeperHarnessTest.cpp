// The save choice asked every frame by a keeper facing scripted shots: a
// straight one, a high one, a wide one and a curving one. The harness shows
// what he does with each (catch, dive, parry) and the distribution after a
// catch, and counts the generator's draws of every frame.
#include <cmath>
#include <cstdio>
#include <string>

#include "KeeperScene.h"
#include "KeeperAction/Catch.h"
#include "KeeperAction/Distribution.h"
#include "KeeperAction/KeeperSaves.h"
#include "KeeperAction/Parry.h"

namespace {

enum EOutcome { eNone, eCatch, eDive, eParry };

struct SShot {
    const char* szName;
    QvVec3 vAim;      // where the ball is on frame c_iArrival
    float fCurve;     // the ball's curve flag and sideways bend per frame squared
    float fHeightGain; // the path's rise per frame (a falling ball below 0)
    int eExpected;     // EOutcome on the generated clips
};

struct SResult {
    EOutcome eOutcome = eNone;
    int32_t iRow = -1;
    int iFrame = -1;
    bool bHeld = false, bDistributed = false;
    int iDraws = 0, iAskedFrames = 0, iFullSearchFrames = 0;
};

constexpr int c_iArrival = 30;
constexpr float c_fShotSpeed = 25.0f;

class KeeperHarnessTest : public KeeperScene {
protected:
    // Towards the goal along the keeper's facing turned round.
    static QvVec3 Incoming() {
        const QvVec3 f = PlayerAnim.CurrentFacingDir(0, 0);
        return {-f.x * c_fShotSpeed, -f.y * c_fShotSpeed, 0.0f};
    }
    static QvVec3 Sideways() {
        const QvVec3 f = PlayerAnim.CurrentFacingDir(0, 0);
        return {-f.y, f.x, 0.0f};
    }
    // The scripted flight: the shot's position at frame t.
    static QvVec3 ShotPos(const SShot& s, float t) {
        const float dt = t - (float)c_iArrival;
        const QvVec3 v = Incoming();
        const QvVec3 side = Sideways();
        return {s.vAim.x + v.x * dt + side.x * s.fCurve * dt * dt, s.vAim.y + v.y * dt + side.y * s.fCurve * dt * dt,
                s.vAim.z + s.fHeightGain * dt};
    }
    // A free ball flies on in a straight line from where it is.
    static void PathFromVelocity() {
        const QvVec3 p = Ball.GetPos();
        for (int i = 0; i < Ball_c_iFutureFrames; ++i) Ball.m_FuturePath[i] = p + Ball.m_vVel * (float)i;
        Ball.m_fSpeed = std::sqrt(Ball.m_vVel.x * Ball.m_vVel.x + Ball.m_vVel.y * Ball.m_vVel.y +
                                  Ball.m_vVel.z * Ball.m_vVel.z);
    }
    static void ScriptFrame(const SShot& s, int frame) {
        Ball.SetPos(ShotPos(s, (float)frame));
        for (int i = 0; i < Ball_c_iFutureFrames; ++i) Ball.m_FuturePath[i] = ShotPos(s, (float)(frame + i));
        Ball.m_vVel = ShotPos(s, (float)(frame + 1)) - ShotPos(s, (float)frame);
        Ball.m_fSpeed = std::sqrt(Ball.m_vVel.x * Ball.m_vVel.x + Ball.m_vVel.y * Ball.m_vVel.y +
                                  Ball.m_vVel.z * Ball.m_vVel.z);
        Ball.m_fCurve = s.fCurve;
    }
    // How many draws a search that finds nothing takes at this level: six
    // catches, the dives landing in the area, the parry chance, six parries.
    static int FullSearchDraws() {
        static const int dives[][3] = {
            {0, 0, 1}, {0, 1, 1}, {0, 2, 1}, {1, 0, 1}, {1, 1, 1}, {1, 2, 1}, {0, 0, 2}, {0, 1, 2}, {0, 2, 2},
            {1, 0, 2}, {1, 1, 2}, {1, 2, 2}, {0, 0, 3}, {0, 2, 3}, {1, 0, 3}, {1, 1, 3}, {1, 2, 3}, {1, 3, 3},
            {0, 0, 4}, {0, 2, 4}, {1, 0, 4}, {1, 1, 4}, {1, 2, 4}, {1, 3, 4}, {0, 3, 0}};
        int n = 0;
        for (const auto& d : dives) n += Pitch.IsInPenaltyArea(0, CDive::LandingPos(0, d[0], d[1], d[2])) ? 1 : 0;
        return 6 + n + 1 + 6;
    }

    // The keeper standing as the animation step leaves him, the ball far off.
    static void Settle() {
        BallWillBeAt({0.0f, 0.0f, 24.0f});
        for (int i = 0; i < 3; ++i) KeeperStep();
    }

    static SResult Face(const SShot& shot) {
        SResult r;
        const int full = FullSearchDraws();
        bool scripted = true;
        for (int frame = 0; frame < 300; ++frame) {
            if (scripted && !Ball.IsAnimated()) ScriptFrame(shot, frame);
            else if (!Ball.IsAnimated()) {
                Ball.SetPos(Ball.GetPos() + Ball.m_vVel);
                PathFromVelocity();
            }
            if (!InAction() && !PlayerAction.IsPlayerWithBall(0, 0)) {
                const bool could = CanAttemptSave(0);
                const uint32_t seed = RndSeed;
                const bool saved = ChooseKeeperSave(0);
                const int draws = Draws(seed);
                r.iDraws += draws;
                if (could) {
                    ++r.iAskedFrames;
                    EXPECT_EQ(draws == full, !saved) << "frame " << frame;
                    EXPECT_LE(draws, full);
                    r.iFullSearchFrames += draws == full ? 1 : 0;
                } else {
                    EXPECT_FALSE(saved);
                    EXPECT_EQ(draws, 0);
                }
                if (saved && r.eOutcome == eNone) {
                    r.iRow = QueuedRow();
                    r.iFrame = frame;
                    r.eOutcome = r.iRow >= 102 && r.iRow <= 126 ? eDive : r.iRow >= 96 ? eCatch : eParry;
                }
            }
            const QvVec3 before = Ball.m_vVel;
            KeeperStep();
            if (r.eOutcome == eParry && !(Ball.m_vVel == before)) scripted = false;
            if (PlayerAction.IsPlayerHoldingBall(0, 0)) r.bHeld = true;
            // Once he holds it and stands, he throws it out.
            if (r.bHeld && !r.bDistributed && !InAction() && PlayerAction.IsPlayerHoldingBall(0, 0)) {
                EXPECT_TRUE(COverarmThrow::KickTowardsPos(0, {0.0f, 0.0f, 0.0f}, 60.0f, 8.0f));
                for (int i = 0; i < 100 && PlayerAction.m_iPlayerWithBall == 0; ++i) KeeperStep();
                r.bDistributed = PlayerAction.m_iPlayerWithBall == -1 && !Ball.IsAnimated();
                break;
            }
        }
        return r;
    }
};

const char* Name(EOutcome o) {
    switch (o) {
    case eCatch: return "catch";
    case eDive: return "dive";
    case eParry: return "parry";
    default: return "nothing";
    }
}

TEST_F(KeeperHarnessTest, AKeeperFacesScriptedShots) {
    Settle();
    QvVec3 veryHigh, longLow, highHand;
    CCatch::ContactWorldPos(veryHigh, 0, CCatch::eHeight_VeryHigh, CCatch::eSide_Forward);
    CDive::ContactWorldPos(longLow, 0, 1, CDive::eHeight_Low, CDive::eSide_Left);
    CParry::ContactWorldPos(highHand, 0, CParry::eKind_HighHand, CParry::eSide_Right);
    const QvVec3 side = Sideways();
    const SShot shots[] = {
        // Level with the top of his reach: above the forward dive and the
        // side parries, within the overhead catch.
        {"straight", veryHigh + QvVec3{0.0f, 0.0f, 78.0f}, 0.0f, 0.0f, eCatch},
        // Dropping past the side parries before the catches can reach it.
        {"high", veryHigh + QvVec3{0.0f, 0.0f, 40.0f}, 0.0f, -1.0f, eParry},
        {"wide", longLow, 0.0f, 0.0f, eDive},
        {"curving", highHand + side * 60.0f, 0.05f, 0.0f, eDive},
    };
    int catches = 0, dives = 0, parries = 0, distributions = 0;
    for (const SShot& s : shots) {
        SCOPED_TRACE(s.szName);
        SetUp();
        Settle();
        const SResult r = Face(s);
        std::printf("[ harness ] %-8s %-7s row %3d at frame %2d, held %d, distributed %d; %d draws over %d asked frames "
                    "(%d full searches)\n",
                    s.szName, Name(r.eOutcome), r.iRow, r.iFrame, r.bHeld, r.bDistributed, r.iDraws, r.iAskedFrames,
                    r.iFullSearchFrames);
        EXPECT_EQ(Name(r.eOutcome), std::string(Name((EOutcome)s.eExpected)));
        EXPECT_EQ(r.bHeld, r.eOutcome != eParry);
        catches += r.eOutcome == eCatch;
        dives += r.eOutcome == eDive;
        parries += r.eOutcome == eParry;
        distributions += r.bDistributed;
        if (r.bHeld) {
            EXPECT_TRUE(r.bDistributed);
        }
        EXPECT_GT(r.iAskedFrames, 0);
    }
    EXPECT_GT(catches, 0);
    EXPECT_GT(dives, 0);
    EXPECT_GT(parries, 0);
    EXPECT_GT(distributions, 0);
}

} // namespace
