#pragma once
// A small match around the ball for its tests: the stand-in neighbours reset,
// the ball at rest at the origin, the restart state InPlay, the sound kind
// hearing everything (`m_pSounds`), and helpers that build collision volumes
// and the ball's assets in code.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Ball/Ball/Ball.h"
#include "Ball/Ball/BallAnim.h"
#include "Ball/Ball/BallPossession.h"
#include "Ball/Ball/BallTrail.h"
#include "Ball/BallSeam/BallSeam.h"
#include "MatchCore/MatchState/GameAssert.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "QvSystem/QvAnim/QvAnim.h"
#include "QvSystem/QvCamera/QvCamera.h"
#include "QvSystem/QvCollVol/QvCollVol.h"
#include "QvSystem/QvDynMesh/QvDynMesh.h"
#include "QvSystem/QvLine/QvLine.h"
#include "QvSystem/QvMesh/QvModel.h"
#include "QvSystem/QvSkel/QvSkel.h"
#include "QvSystem/QvEffect/NullEffects.h"
#include "QvSystem/QvSound/HeardSounds.h"

inline uint32_t Bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}

// The goal at +x: the goal line, the posts' inner faces and the bar's underside.
constexpr float c_fGoalLineX = 5000.0f;
constexpr float c_fPostHalfWidth = 6.0f; // posts and bar are 12 units thick
constexpr float c_fGoalHalfWidth = 548.64f;
constexpr float c_fGoalHeight = 388.62f;

class BallTestWorld : public ::testing::Test {
protected:
    void SetUp() override {
        m_pSounds = std::make_unique<HeardSounds>();
        BallSeam.Reset();
        Ball.Reset();
        Ball.m_bSoundsEnabled = true; // switches the ball's reset leaves alone
        Ball.m_bIgnoreGoalFrames = false;
        Ball.m_bReportedUnownedAnimatedBall = false; // as in a fresh run of the program
        BallAnim.Reset();
        BallPossession.Reset();
        BallTrail.Clear();
        GamePlayState.SetState(eGamePlay_InPlay);
        GameMode = eGameMode_LocalMatch;
        FrameNumber = 0;
        SetBallGravity(50);
        SetGameAssertSink(&BallTestWorld::CollectAssert, this);
    }

    void TearDown() override {
        SetGameAssertSink(nullptr, nullptr);
        BallTrail.Release();
        BallAnim.Release();
        Ball.Release();
        for (QvCollVolInst* v : m_Volumes) v->Release();
        for (QvCollMeshInst* m : m_Meshes) m->Release();
        for (QvCollMeshType* t : m_MeshTypes) t->Release();
        for (QvAnimType* t : m_AnimTypes) t->Release();
        if (m_pSkelType) m_pSkelType->Release();
        if (m_pModelType) m_pModelType->Release();
        QvCamera.m_pCurrentInst = nullptr;
        BallSeam.Reset();
        m_pEffects.reset();
        m_pSounds.reset();
    }

    static void CollectAssert(const char* text, void* context) {
        static_cast<BallTestWorld*>(context)->m_Asserts.push_back(text);
    }

    // A volume of axis-aligned boxes (min, max pairs).
    QvCollVolInst* MakeBoxVolume(const char* name, std::initializer_list<std::pair<QvVec3, QvVec3>> boxes) {
        QvCollVolInst* vol = nullptr;
        EXPECT_TRUE(QvCollVol.CreateInst(vol, name));
        int i = 0;
        for (const auto& b : boxes) {
            std::string meshName = std::string(name) + " " + std::to_string(i++);
            QvCollMeshType* type = nullptr;
            EXPECT_TRUE(QvCollMesh.CreateBoxType(type, meshName.c_str(), b.first, b.second, 2));
            QvCollMeshInst* mesh = nullptr;
            EXPECT_TRUE(type->CreateInst(mesh, meshName.c_str()));
            EXPECT_TRUE(vol->AddCollMeshInst(mesh));
            m_MeshTypes.push_back(type);
            m_Meshes.push_back(mesh);
        }
        vol->UpdateBounds();
        m_Volumes.push_back(vol);
        return vol;
    }

    // Both posts and the bar of the goal at +x, as "Goal Post 2".
    QvCollVolInst* MakeGoalFrame() {
        const float x0 = c_fGoalLineX - c_fPostHalfWidth, x1 = c_fGoalLineX + c_fPostHalfWidth;
        const float yl = c_fGoalHalfWidth, h = c_fGoalHeight;
        const float w = c_fPostHalfWidth;
        QvCollVolInst* v = MakeBoxVolume(
            "Goal Post 2", {{{x0, -yl - 2 * w, 0.0f}, {x1, -yl, h + 2 * w}},
                            {{x0, yl, 0.0f}, {x1, yl + 2 * w, h + 2 * w}},
                            {{x0, -yl - 2 * w, h}, {x1, yl + 2 * w, h + 2 * w}}});
        BallSeam.m_pGoalPost2 = v;
        return v;
    }

    // A footballer as an upright box 60 wide and 180 high around his position.
    void PlacePlayer(int team, int player, const QvVec3& pos) {
        SBallSeamPlayer* p = BallSeam.Player(team, player);
        p->m_bIsActive = true;
        p->m_vPos = pos;
        std::string name = "Player " + std::to_string(team) + std::to_string(player);
        p->m_pCollVolInst =
            MakeBoxVolume(name.c_str(), {{{pos.x - 30.0f, pos.y - 30.0f, 0.0f}, {pos.x + 30.0f, pos.y + 30.0f, 180.0f}}});
    }

    // The model, skeleton and 64 ball animations the ball's assets load:
    // one bone, two keys per clip, bone 0 at heightKey0 / heightKey1.
    void LoadBallAssets(float heightKey0 = 0.0f, float heightKey1 = 0.0f) {
        // A model made in code: one mesh without buffers (nothing to draw).
        ASSERT_TRUE(QvModel.CreateType(m_pModelType, "Game/Football", 1));
        ASSERT_TRUE(QvMesh.CreateType(m_pModelType->m_ppMeshTypes[0], "Ball"));
        m_pModelType->m_ppMeshTypes[0]->m_bLoaded = m_pModelType->m_bLoaded = true;
        ASSERT_TRUE(QvSkel.CreateType(m_pSkelType, "Game/Football", 1));
        m_pSkelType->m_bLoaded = true;
        for (int r = 0; r < CBallAnim::eNumAnims; ++r) {
            std::string name = std::string("Game/Football/") + CBallAnim::c_aAnimTable[r].m_szName;
            QvAnimType* t = nullptr;
            ASSERT_TRUE(QvAnim.CreateType(t, name.c_str(), m_pSkelType));
            ASSERT_TRUE(t->AllocateKeys(1, 2, 25.0f));
            t->Key(0, 0).m_vPos.z = heightKey0;
            t->Key(0, 1).m_vPos.z = heightKey1;
            m_AnimTypes.push_back(t);
        }
        if (!m_pEffects) m_pEffects = std::make_unique<NullEffects>(std::initializer_list<const char*>{"SM2_3D_VertCol"});
        ASSERT_TRUE(Ball.LoadAssets(true));
        ASSERT_TRUE(BallAnim.LoadAssets());
        ASSERT_TRUE(BallTrail.LoadAssets());
    }

    // Voices started of the ball's sounds first .. first + count - 1.
    int Sounds(int first, int count) {
        int n = 0;
        for (int i = first; i < first + count; ++i) n += m_pSounds->Plays(Ball.m_apSoundTypes[i]);
        return n;
    }
    // The volume the ball's sound i was last given (0 when it never played).
    int LastVolume(int i) {
        const HeardSounds::SHeard* h = m_pSounds->Last(Ball.m_apSoundTypes[i]);
        return h ? h->iVolume : 0;
    }

    void Launch(const QvVec3& pos, const QvVec3& vel, float curve = 0.0f) {
        Ball.SetPos(pos);
        Ball.m_vVel = vel;
        Ball.m_fCurve = curve;
    }

    // One simulation step of the ball as the match runs it.
    void Step() {
        Ball.Update();
        ++FrameNumber;
    }

    std::vector<std::string> m_Asserts;
    std::vector<QvCollVolInst*> m_Volumes;
    std::vector<QvCollMeshInst*> m_Meshes;
    std::vector<QvCollMeshType*> m_MeshTypes;
    std::vector<QvAnimType*> m_AnimTypes;
    QvSkelType* m_pSkelType = nullptr;
    QvModelType* m_pModelType = nullptr;
    std::unique_ptr<HeardSounds> m_pSounds;
    std::unique_ptr<NullEffects> m_pEffects;
};
