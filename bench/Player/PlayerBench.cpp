// Cost of one frame of the footballers' per-frame passes for ten players:
// stamina, animation and the ball carry, separation and the collision bodies.
// Run by hand (the game tree must be built), quote the median.
#include <cstdio>

#include <benchmark/benchmark.h>

#include "Platform/Audio/Audio.h"
#include "Player/Player.h"
#include "Player/PlayerAnim.h"
#include "QvSystem/QvAnim/QvAnim.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvSkel/QvSkel.h"
#include "QvSystem/QvSound/QvSound.h"

namespace {

// Loaded once for the whole run: ten players in two lines of five, close
// enough in pairs to be separated, each posed by the standing cycle.
bool SetUpPlayers() {
    static bool ok = [] {
        QvConfig.DebugOutput = QvConfig.DebugMessage = false;
        std::snprintf(QvConfig.ApplicationReadPath, sizeof QvConfig.ApplicationReadPath, "%s/GameTree/",
                      ZENTRO_BINARY_DIR);
        Platform::SetAudioBackend(Platform::AudioBackend::Null);
        if (!QvSound.InitSystem() || !CPlayer::Load()) return false;
        QvAnimType* stand = nullptr;
        if (!QvAnim.LoadType(stand, "Game/Player/NoBall/Stand/StandCycle", CPlayer::GetSkelType())) return false;
        PlayerAnim.Reset();
        CPlayer::SetAllPlayersActive(true);
        for (int32_t t = 0; t < 2; ++t)
            for (int32_t p = 0; p < 5; ++p) {
                const QvVec3 pos = {(t ? 60.0f : -60.0f), 400.0f * (float)(p - 2), 0.0f};
                PlayerAnim.SetPlayerPos2D(t, p, pos);
                QvAnimInst* anim = nullptr;
                if (!stand->CreateInst(anim, "Stand", CPlayer::GetSkelInst(t, p))) return false;
                anim->m_vPos = pos;
                anim->Advance();
                anim->UpdateRootHeight();
                anim->UpdateBones();
                anim->UpdateBoneMatrices();
                anim->UpdateSkelMatrix();
            }
        return true;
    }();
    return ok;
}

void PlayerUpdateFrame(benchmark::State& state) {
    if (!SetUpPlayers()) {
        state.SkipWithError("the footballers' assets did not load from the build's game tree");
        return;
    }
    int64_t frame = 0;
    for (auto _ : state) {
        // Whoever stands still sets off to the other side again.
        for (int32_t t = 0; t < 2; ++t)
            for (int32_t p = 0; p < 5; ++p)
                if (PlayerAnim.State(t, p) == CPlayerAnim::eState_TargetPosReached) {
                    const QvVec3& pos = PlayerAnim.Pos(t, p);
                    PlayerAnim.MoveToTargetPos(t, p, (frame + p) % 2 ? CPlayerAnim::eState_RunToTargetPos
                                                                     : CPlayerAnim::eState_SprintToTargetPos,
                                               {pos.x < 0.0f ? 600.0f : -600.0f, pos.y, 0.0f}, false);
                }
        CPlayer::UpdateStamina();
        PlayerAnim.Update();
        PlayerAnim.UpdateAnimatedBall();
        CPlayer::SeparatePlayers();
        CPlayer::UpdateCollision();
        benchmark::DoNotOptimize(CPlayer::GetCollVol(1, 4));
        ++frame;
    }
}

BENCHMARK(PlayerUpdateFrame)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
