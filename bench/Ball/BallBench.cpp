// Cost of the ball's per-frame work on a full pitch: ten players, both goal
// frames and the boards around the field. Run by hand, quote medians.
#include <string>

#include <benchmark/benchmark.h>

#include "Ball/Ball/Ball.h"
#include "Ball/Ball/BallAnim.h"
#include "Ball/BallSeam/BallSeam.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "QvSystem/QvCollVol/QvCollVol.h"

namespace {

// Builds one volume from corner pairs (lowest corner, highest corner). Each pair becomes its own
// box mesh, named after the volume plus a running index, such as "Goal Post 1 0".
QvCollVolInst* BoxVolume(const char* name, std::initializer_list<std::pair<QvVec3, QvVec3>> boxes) {
    QvCollVolInst* vol = nullptr;
    QvCollVol.CreateInst(vol, name);
    int i = 0;
    for (const auto& b : boxes) {
        std::string n = std::string(name) + " " + std::to_string(i++);
        QvCollMeshType* t = nullptr;
        QvCollMesh.CreateBoxType(t, n.c_str(), b.first, b.second, 0);
        QvCollMeshInst* m = nullptr;
        t->CreateInst(m, n.c_str());
        vol->AddCollMeshInst(m);
    }
    vol->UpdateBounds();
    return vol;
}

// Built once; the volumes live for the whole run.
void SetUpPitch() {
    // Later calls return here, so whatever a benchmark changes in BallSeam stays changed for the
    // next one unless it puts it back.
    static bool done = false;
    if (done) return;
    done = true;
    BallSeam.Reset();
    GamePlayState.SetState(eGamePlay_InPlay);
    SetBallGravity(50);
    const float L = 5500.0f, W = 3660.0f, yl = 548.64f, h = 388.62f;
    for (int side = 0; side < 2; ++side) {
        const float x = side ? L : -L;
        // Two uprights and a crossbar, each 12 thick. The uprights' inner faces lie at y = -548.64
        // and 548.64 and the bar spans z from 388.62 to 400.62, overlapping the tops of both
        // uprights.
        QvCollVolInst* frame =
            BoxVolume(side ? "Goal Post 2" : "Goal Post 1",
                      {{{x - 6, -yl - 12, 0}, {x + 6, -yl, h + 12}}, {{x - 6, yl, 0}, {x + 6, yl + 12, h + 12}},
                       {{x - 6, -yl - 12, h}, {x + 6, yl + 12, h + 12}}});
        (side ? BallSeam.m_pGoalPost2 : BallSeam.m_pGoalPost1) = frame;
    }
    BallSeam.m_pAdvertisementBoards =
        BoxVolume("Advertisement Boards", {{{-L - 700, -W - 500, 0}, {L + 700, -W - 480, 100}},
                                           {{-L - 700, W + 480, 0}, {L + 700, W + 500, 100}},
                                           {{-L - 720, -W - 500, 0}, {-L - 700, W + 500, 100}},
                                           {{L + 700, -W - 500, 0}, {L + 720, W + 500, 100}}});
    for (int t = 0; t < 2; ++t)
        for (int p = 0; p < 5; ++p) {
            SBallSeamPlayer* pl = BallSeam.Player(t, p);
            // Team 0 stands at negative x and team 1 mirrors it: player 0 at (-500, 1500), player
            // 4 at (-4100, -1300).
            const QvVec3 pos = {(t ? 1.0f : -1.0f) * (500.0f + 900.0f * p), 1500.0f - 700.0f * p, 0.0f};
            pl->m_bIsActive = true;
            pl->m_vPos = pos;
            std::string n = "Player " + std::to_string(t * 5 + p);
            pl->m_pCollVolInst = BoxVolume(n.c_str(), {{{pos.x - 30, pos.y - 30, 0}, {pos.x + 30, pos.y + 30, 180}}});
        }
    BallSeam.m_iTeamWithBall = 0;
    BallSeam.m_iActionPlayer = -1;
    BallSeam.m_iPlayerWithBall = -1;
}

void BM_UpdateFuturePath(benchmark::State& state) {
    SetUpPitch();
    // The ball's state is set once, outside the timed loop.
    Ball.Reset();
    Ball.SetPos({-2000.0f, -1800.0f, 24.0f});
    Ball.m_vVel = {25.0f, 4.0f, 14.0f};
    Ball.m_fCurve = 0.01f;
    for (auto _ : state) {
        Ball.UpdateFuturePath();
        benchmark::DoNotOptimize(Ball.m_FuturePath[99]);
    }
}
BENCHMARK(BM_UpdateFuturePath);

// One flight step through the open pitch (nothing is hit, every sub-step
// tests all ten players, both goal frames and the boards).
void PhysicsStep(benchmark::State& state, const QvVec3& vel, bool powerUps) {
    SetUpPitch();
    // Set after SetUpPitch, whose first call resets BallSeam, and cleared again at the end because
    // the seam is shared by the benchmarks.
    BallSeam.m_bPowerUpsEnabled = powerUps;
    Ball.Reset();
    const QvVec3 start = {-2000.0f, -1800.0f, 60.0f};
    for (auto _ : state) {
        // Position and velocity are put back before every Update, so each iteration times the same
        // step instead of a ball travelling on across the pitch.
        Ball.SetPos(start);
        Ball.m_vVel = vel;
        Ball.Update();
        benchmark::DoNotOptimize(BallAnim.Pos());
    }
    // Worked out here from the velocity after gravity, not read from the ball: one sub-step plus
    // one for each full 6 units of speed, so a speed of 20.3 gives 1 + 3 = 4.
    state.counters["sub_steps"] = (float)(1 + (int)(QvVec3Length({vel.x, vel.y, vel.z - g_fBallGravity}) / 6.0f));
    BallSeam.m_bPowerUpsEnabled = false;
}

void BM_PhysicsStep_Normal(benchmark::State& state) { PhysicsStep(state, {20.0f, 3.0f, 2.0f}, false); }
BENCHMARK(BM_PhysicsStep_Normal);

// The horizontal speed alone is about 88.8, which makes at least 15 sub-steps.
void BM_PhysicsStep_CannonBall(benchmark::State& state) { PhysicsStep(state, {88.0f, 12.0f, 3.0f}, true); }
BENCHMARK(BM_PhysicsStep_CannonBall);

} // namespace

BENCHMARK_MAIN();
