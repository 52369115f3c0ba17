// Cost of posing the match's players: ten footballers on 23-bone skeletons
// with 25-key looping clips, each frame the five pose steps; then the same
// with each player's level-0 mesh skinned on the processor as the skin walker
// does it. Run by hand, quote the median per frame
// (--benchmark_repetitions=10) and its share of the 20 ms frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "Platform/Graphics/Driver/Driver.h"
#include "Platform/Graphics/Null/NullDevice.h"
#include "QvSystem/QvAnim/QvAnim.h"
#include "QvSystem/QvGraph9/QvGraph9.h"
#include "QvSystem/QvIndBuf/QvIndBuf.h"
#include "QvSystem/QvMaterial/QvMaterial.h"
#include "QvSystem/QvSkel/QvSkel.h"
#include "QvSystem/QvSkin/QvSkinMesh.h"
#include "QvSystem/QvVertBuf/QvVertBuf.h"

namespace {

constexpr int c_iPlayers = 10;
constexpr int c_iBones = 23;
constexpr int c_iKeys = 25;

// The pointers here are only handles: the skeleton, clips and instances are made through the
// global QvSkel and QvAnim, and the destructor empties those managers wholesale. Two Squads must
// therefore not be alive at once, as the first to go would take the other's objects with it.
struct Squad {
    QvSkelType* m_pSkel = nullptr;
    QvAnimType* m_apClips[2] = {};
    QvSkelInst* m_apSkelInsts[c_iPlayers] = {};
    QvAnimInst* m_apInsts[c_iPlayers] = {};

    Squad() {
        QvSkel.CreateType(m_pSkel, "Footballer", c_iBones);
        // Each parent has a lower index than its child: bones 1 and 2 hang from 0, 3 and 4 from 1,
        // and 22 from 10. Bone 0 is left out, so it keeps the parent that CreateType gave it.
        for (int b = 1; b < c_iBones; ++b) m_pSkel->m_pBones[b].m_iParent = (b - 1) / 2; // a branching tree
        const char* names[2] = {"Jog", "Run"};
        for (int c = 0; c < 2; ++c) {
            QvAnimType*& t = m_apClips[c];
            QvAnim.CreateType(t, names[c], m_pSkel);
            t->AllocateKeys(c_iBones, c_iKeys, 25.0f);
            for (int b = 0; b < c_iBones; ++b)
                for (int k = 0; k < c_iKeys; ++k) {
                    QvAnimBoneKey& key = t->Key(b, k);
                    // The factor c + 1 makes the clips differ: y climbs 0.25 a key in the first
                    // and 0.5 in the second, reaching 6 and 12 at key 24, so a blend between them
                    // mixes unequal poses.
                    key.m_vPos = {(float)b * 1.5f, (float)k * 0.25f * (float)(c + 1), 10.0f + (float)b};
                    QvQuatRotationAxis(key.m_qRot, {0.3f, (float)b, 1.0f}, 0.05f * (float)k + 0.1f * (float)b);
                }
        }
        for (int p = 0; p < c_iPlayers; ++p) {
            const std::string name = "Player " + std::to_string(p);
            m_pSkel->CreateInst(m_apSkelInsts[p], name.c_str());
            // Even players start on the first clip and odd ones on the second, so both are in use
            // from the first frame.
            m_apClips[p & 1]->CreateInst(m_apInsts[p], name.c_str(), m_apSkelInsts[p]);
            // Start frames run from 0 to 20.7 in steps of 2.3, inside the 25 keys and mostly
            // between two of them, so the players are not all sampling the same keys.
            m_apInsts[p]->m_fFrame = (float)p * 2.3f;
            m_apInsts[p]->m_iBlendFrames = 5;
        }
    }
    // Instances go before the types they were made from, and animations before the skeletons they
    // were created on.
    ~Squad() {
        QvAnim.ReleaseAllInsts();
        QvAnim.ReleaseAllTypes();
        QvSkel.ReleaseAllInsts();
        QvSkel.ReleaseAllTypes();
    }
};

// Both callers pass ++frame, so the count starts at 1 and the first hand-over comes at frame 40,
// not on the opening frame.
void PoseFrame(Squad& squad, int frame) {
    // Every 40 frames each player asks for the other clip: the hand-overs
    // and their blends are part of a match's frames.
    const bool handOver = frame % 40 == 0;
    for (int p = 0; p < c_iPlayers; ++p) {
        QvAnimInst* inst = squad.m_apInsts[p];
        // The request is made before Advance, so this frame's steps already see it. Comparing with
        // the current type makes the players swap back and forth between the two clips.
        if (handOver) inst->m_pNextType = squad.m_apClips[(inst->m_pType == squad.m_apClips[0]) ? 1 : 0];
        // The heading is computed afresh from the frame number, not accumulated: player 3 at frame
        // 100 is turned 1 + 3 = 4 radians.
        QvQuatRotationAxis(inst->m_qRot, {0.0f, 0.0f, 1.0f}, 0.01f * (float)frame + (float)p);
        inst->Advance();
        inst->UpdateRootHeight();
        inst->UpdateBones();
        inst->UpdateBoneMatrices();
        inst->UpdateSkelMatrix();
    }
}

void BM_PoseTenPlayersPerFrame(benchmark::State& state) {
    // Built before the loop, so creating the clips and skeletons is not timed.
    Squad squad;
    int frame = 0;
    for (auto _ : state) {
        PoseFrame(squad, ++frame);
        benchmark::DoNotOptimize(squad.m_apSkelInsts[0]->m_pBones[c_iBones - 1].m_BoneMatrix);
    }
}
BENCHMARK(BM_PoseTenPlayersPerFrame);

// A level-0 body: a band of rings up the skeleton, each vertex on one bone or
// shared by two neighbours, 3000 vertices and 4500 influences.
constexpr int c_iRingVerts = 60, c_iRings = 50;

// The base constructor has run by the time this one starts, so the mesh type can be made from
// m_pSkel and each mesh instance tied to an existing skeleton instance.
struct SkinnedSquad : Squad {
    QvSkinMeshType* m_pMesh = nullptr;
    QvSkinMeshInst* m_apMeshInsts[c_iPlayers] = {};

    SkinnedSquad() {
        QvConfig.SetDefaults();
        QvConfig.DebugOutput = false;
        // The backend is chosen before InitSystem brings the graphics up; the mesh's Upload and
        // instances come after that.
        Platform::Graphics::SelectBackend(Platform::Graphics::Backend::Null);
        Platform::Graphics::ResetNullSettings();
        QvGraph9.InitSystem();
        // 50 rings of 60 make 3000 vertices; the 49 gaps between rings hold 60 quads of two
        // triangles each, 5880 faces.
        const int verts = c_iRingVerts * c_iRings, faces = (c_iRings - 1) * c_iRingVerts * 2;
        QvSkinMesh.CreateType(m_pMesh, "MalePlayer_LOD0", m_pSkel);
        // The second size is room for the raw entries, 4500 if every odd vertex had two. Rings 48
        // and 49 sit on the last bone and cannot share, so the loop fills 4440.
        m_pMesh->AllocateArrays(verts, verts + verts / 2, 1, faces);
        int r = 0;
        for (int v = 0; v < verts; ++v) {
            const int ring = v / c_iRingVerts, around = v % c_iRingVerts;
            const float a = 6.2831853f * (float)around / (float)c_iRingVerts;
            const QvVec3 pos = {std::cos(a) * 20.0f, std::sin(a) * 20.0f, 4.0f * (float)ring};
            // Spreads the 23 bones over the 50 rings by integer division: ring 0 gives bone 0,
            // ring 25 bone 11 and ring 49 bone 22, so the index never passes the last bone.
            const int bone = ring * c_iBones / c_iRings;
            const bool shared = (v & 1) && bone + 1 < c_iBones;
            for (int k = 0; k < (shared ? 2 : 1); ++k) {
                // A shared vertex takes two consecutive entries with the same m_iVertex and
                // position, weighted 0.6 and 0.4 so that they add up to 1.
                QvSkinMeshRawVertex& raw = m_pMesh->m_pRawVerts[r++];
                raw.m_iVertex = v;
                raw.m_iBone = bone + k;
                raw.m_fWeight = shared ? (k ? 0.4f : 0.6f) : 1.0f;
                raw.m_vPos = pos;
                raw.m_vNormal = {std::cos(a), std::sin(a), 0.0f};
                raw.m_uColour = 0xFFFFFFFFu;
                raw.m_aTex[0] = {(float)around / (float)c_iRingVerts, (float)ring / (float)c_iRings};
            }
        }
        // Cuts the count down to the entries really filled; it has to be set before Upload.
        m_pMesh->m_iNumRawVerts = r;
        int f = 0;
        for (int ring = 0; ring + 1 < c_iRings; ++ring)
            for (int i = 0; i < c_iRingVerts; ++i) {
                const uint16_t a = (uint16_t)(ring * c_iRingVerts + i);
                // The modulo closes the ring: in ring 0, i = 59 gives a = 59, b = 0, c = 119 and d
                // = 60. The highest index is 2999, well within 16 bits.
                const uint16_t b = (uint16_t)(ring * c_iRingVerts + (i + 1) % c_iRingVerts);
                const uint16_t c = (uint16_t)(a + c_iRingVerts), d = (uint16_t)(b + c_iRingVerts);
                // The two triangles share the edge b-c and run round the quad in the same
                // direction.
                const uint16_t tri[6] = {a, b, c, b, d, c};
                for (uint16_t x : tri) m_pMesh->m_pFaces[f++] = x;
            }
        m_pMesh->Upload();
        for (int p = 0; p < c_iPlayers; ++p) {
            m_pMesh->CreateInst(m_apMeshInsts[p], m_apSkelInsts[p]->m_szName, m_apSkelInsts[p]);
            m_apMeshInsts[p]->m_aRenderFlags[QvRenderFlag_Visible] = 1; // all ten in view
        }
    }
    // Runs before ~Squad, so the meshes are gone before the skeletons they are bound to. The
    // buffers follow the meshes, and the graphics system goes last.
    ~SkinnedSquad() {
        QvSkinMesh.ReleaseAllInsts();
        QvSkinMesh.ReleaseAllTypes();
        QvMaterial.ReleaseAllInsts();
        QvVertBuf.ReleaseAllInsts();
        QvIndBuf.ReleaseAllInsts();
        QvGraph9.ReleaseSystem();
    }
};

void BM_PoseAndSkinTenPlayersPerFrame(benchmark::State& state) {
    SkinnedSquad squad;
    int frame = 0;
    for (auto _ : state) {
        PoseFrame(squad, ++frame);
        for (QvSkinMeshInst* m : squad.m_apMeshInsts) m->SkinVertices();
        benchmark::DoNotOptimize(squad.m_apMeshInsts[0]->m_pVertBuf->m_pVertBuf);
    }
}
BENCHMARK(BM_PoseAndSkinTenPlayersPerFrame);

} // namespace

BENCHMARK_MAIN();
