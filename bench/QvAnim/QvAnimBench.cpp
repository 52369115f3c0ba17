// Cost of posing the match's players: ten footballers on 23-bone skeletons
// with 25-key looping clips, each frame the five pose steps. Run by hand,
// quote the median per frame (--benchmark_repetitions=10).
#include <benchmark/benchmark.h>

#include <string>

#include "QvSystem/QvAnim/QvAnim.h"
#include "QvSystem/QvSkel/QvSkel.h"

namespace {

constexpr int c_iPlayers = 10;
constexpr int c_iBones = 23;
constexpr int c_iKeys = 25;

struct Squad {
    QvSkelType* m_pSkel = nullptr;
    QvAnimType* m_apClips[2] = {};
    QvSkelInst* m_apSkelInsts[c_iPlayers] = {};
    QvAnimInst* m_apInsts[c_iPlayers] = {};

    Squad() {
        QvSkel.CreateType(m_pSkel, "Footballer", c_iBones);
        for (int b = 1; b < c_iBones; ++b) m_pSkel->m_pBones[b].m_iParent = (b - 1) / 2; // a branching tree
        const char* names[2] = {"Jog", "Run"};
        for (int c = 0; c < 2; ++c) {
            QvAnimType*& t = m_apClips[c];
            QvAnim.CreateType(t, names[c], m_pSkel);
            t->AllocateKeys(c_iBones, c_iKeys, 25.0f);
            for (int b = 0; b < c_iBones; ++b)
                for (int k = 0; k < c_iKeys; ++k) {
                    QvAnimBoneKey& key = t->Key(b, k);
                    key.m_vPos = {(float)b * 1.5f, (float)k * 0.25f * (float)(c + 1), 10.0f + (float)b};
                    QvQuatRotationAxis(key.m_qRot, {0.3f, (float)b, 1.0f}, 0.05f * (float)k + 0.1f * (float)b);
                }
        }
        for (int p = 0; p < c_iPlayers; ++p) {
            const std::string name = "Player " + std::to_string(p);
            m_pSkel->CreateInst(m_apSkelInsts[p], name.c_str());
            m_apClips[p & 1]->CreateInst(m_apInsts[p], name.c_str(), m_apSkelInsts[p]);
            m_apInsts[p]->m_fFrame = (float)p * 2.3f;
            m_apInsts[p]->m_iBlendFrames = 5;
        }
    }
    ~Squad() {
        QvAnim.ReleaseAllInsts();
        QvAnim.ReleaseAllTypes();
        QvSkel.ReleaseAllInsts();
        QvSkel.ReleaseAllTypes();
    }
};

void BM_PoseTenPlayersPerFrame(benchmark::State& state) {
    Squad squad;
    int frame = 0;
    for (auto _ : state) {
        // Every 40 frames each player asks for the other clip: the hand-overs
        // and their blends are part of a match's frames.
        const bool handOver = ++frame % 40 == 0;
        for (int p = 0; p < c_iPlayers; ++p) {
            QvAnimInst* inst = squad.m_apInsts[p];
            if (handOver) inst->m_pNextType = squad.m_apClips[(inst->m_pType == squad.m_apClips[0]) ? 1 : 0];
            QvQuatRotationAxis(inst->m_qRot, {0.0f, 0.0f, 1.0f}, 0.01f * (float)frame + (float)p);
            inst->Advance();
            inst->UpdateRootHeight();
            inst->UpdateBones();
            inst->UpdateBoneMatrices();
            inst->UpdateSkelMatrix();
        }
        benchmark::DoNotOptimize(squad.m_apSkelInsts[0]->m_pBones[c_iBones - 1].m_BoneMatrix);
    }
}
BENCHMARK(BM_PoseTenPlayersPerFrame);

} // namespace

BENCHMARK_MAIN();
