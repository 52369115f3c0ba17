// The scene kinds the ball stands on: the animation Inst's pose steps.
#include <cmath>

#include <gtest/gtest.h>

#include "QvSystem/QvSceneSeam/QvAnim.h"
#include "QvSystem/QvSceneSeam/QvSkel.h"

namespace {

// The quaternion holds half the angle, so the sine and cosine of pi/4 stand for a quarter turn
// about z. The point is turned first and moved second: (1, 0, 0) becomes (0, -1, 0), and adding
// (1, 2, 3) gives (1, 1, 3).
TEST(QvSkel, BoneMatrixRotatesByTheConjugate) {
    const float s = std::sin(0.78539816339744831), c = std::cos(0.78539816339744831);
    QvMat4 m;
    QvSkelSystem::BuildBoneMatrix(m, {1.0f, 2.0f, 3.0f}, {0.0f, 0.0f, s, c});
    QvVec3 p;
    QvVec3TransformPoint(p, {1.0f, 0.0f, 0.0f}, m);
    EXPECT_NEAR(p.x, 1.0f, 1e-6f);
    EXPECT_NEAR(p.y, 2.0f - 1.0f, 1e-6f) << "(1, 0, 0) turns to (0, -1, 0)";
    EXPECT_NEAR(p.z, 3.0f, 1e-6f);
}

// Builds a root and one child bone in code, with a clip of three frames for them, so the pose
// steps run without asset files.
class AnimPose : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QvSkel.CreateType(m_pSkel, "Skel", 2));
        m_pSkel->m_pBones[1].m_iParent = 0;
        m_pSkel->m_bLoaded = true;
        ASSERT_TRUE(m_pSkel->CreateInst(m_pSkelInst, "Skel"));
        ASSERT_TRUE(QvAnim.CreateType(m_pAnim, "Clip", m_pSkel));
        ASSERT_TRUE(m_pAnim->AllocateKeys(2, 3, 25.0f));
        // Key takes the bone first and the frame second. Frame 2 is left unwritten for both bones,
        // and the test of frames outside the clip counts on it reading as zero.
        m_pAnim->Key(0, 0).m_vPos = {0.0f, 0.0f, 10.0f};
        m_pAnim->Key(0, 1).m_vPos = {5.0f, 0.0f, 30.0f};
        m_pAnim->Key(1, 0).m_vPos = {0.0f, 0.0f, 100.0f};
        m_pAnim->Key(1, 1).m_vPos = {0.0f, 0.0f, 200.0f};
        ASSERT_TRUE(m_pAnim->CreateInst(m_pInst, "Clip", m_pSkelInst));
    }
    void TearDown() override {
        // Users go before what they use: the animation Inst before its clip, and the clip, which
        // holds a reference on the skeleton, before the skeleton Type.
        m_pInst->Release();
        m_pAnim->Release();
        m_pSkelInst->Release();
        m_pSkel->Release();
    }
    QvSkelType* m_pSkel = nullptr;
    QvSkelInst* m_pSkelInst = nullptr;
    QvAnimType* m_pAnim = nullptr;
    QvAnimInst* m_pInst = nullptr;
};

TEST_F(AnimPose, FrameStepComesFromTheConfiguredRate) { EXPECT_EQ(m_pAnim->m_fFrameStep, 0.5f); }

TEST_F(AnimPose, CreationPosesFrameZeroAndTheRootStaysAtTheOrigin) {
    EXPECT_EQ(m_pSkelInst->m_pBones[1].m_vPos.z, 100.0f);
    EXPECT_EQ(m_pSkelInst->m_pBones[1].m_vPrevPos.z, 0.0f) << "a new skeleton Inst was zero";
    // The root's key height of 10 does not reach bone 0; height is carried by the Inst's own
    // m_vPos.
    EXPECT_EQ(m_pSkelInst->m_pBones[0].m_vPos, (QvVec3{0.0f, 0.0f, 0.0f}));
}

TEST_F(AnimPose, RootHeightAndBonesBlendFromTheLastPose) {
    m_pInst->m_fFrame = 0.5f;
    m_pInst->UpdateRootHeight();
    EXPECT_EQ(m_pInst->m_vPos.z, 20.0f);

    m_pInst->m_vPos.z = 60.0f;
    // With 2 of 4 blend frames left, the old pose weighs 0.5. The height goes from 60 to 40,
    // halfway to the clip's 20.
    m_pInst->m_iBlendFrames = 4;
    m_pInst->m_iBlendFramesLeft = 2;
    m_pInst->UpdateRootHeight();
    EXPECT_EQ(m_pInst->m_vPos.z, (60.0f - 20.0f) * 0.5f + 20.0f);
    // The clip gives 150 at frame 0.5 and the bone still holds 100 from creation, so the blend
    // gives 125. This step also counts the blend down, so UpdateRootHeight has to run before it to
    // see the same weight.
    m_pInst->UpdateBones();
    EXPECT_EQ(m_pSkelInst->m_pBones[1].m_vPos.z, 150.0f + (100.0f - 150.0f) * 0.5f);
    EXPECT_EQ(m_pInst->m_iBlendFramesLeft, 1);
    m_pInst->UpdateBoneMatrices();
    EXPECT_EQ(m_pSkelInst->m_pBones[1].m_BoneMatrix.m[3][2], 125.0f) << "child after its parent at the origin";
    m_pInst->m_vPos = {7.0f, 8.0f, 9.0f};
    m_pInst->UpdateSkelMatrix();
    EXPECT_EQ(m_pSkelInst->m_WorldMatrix.m[3][0], 7.0f);
    EXPECT_EQ(m_pSkelInst->m_WorldMatrix.m[0][0], 1.0f);
}

TEST_F(AnimPose, FramesOutsideTheClipReadNoKeyOutsideIt) {
    // The interval is clamped but the fraction is not: 57 - 1 = 56 steps from key 1 (30) towards
    // key 2 (0), which gives -1650.
    m_pInst->m_fFrame = 57.0f;
    m_pInst->UpdateRootHeight();
    m_pInst->UpdateBones();
    EXPECT_EQ(m_pInst->m_vPos.z, 30.0f + (0.0f - 30.0f) * 56.0f) << "along the last interval, keys 1 and 2";
    m_pInst->m_fFrame = -3.0f;
    m_pInst->UpdateRootHeight();
    EXPECT_TRUE(std::isfinite(m_pInst->m_vPos.z));
}

TEST(QvAnim, LoadTypeFindsByNameAndChecksTheSkeleton) {
    QvSkelType *a = nullptr, *b = nullptr;
    ASSERT_TRUE(QvSkel.CreateType(a, "A", 1));
    ASSERT_TRUE(QvSkel.CreateType(b, "B", 1));
    QvAnimType* t = nullptr;
    ASSERT_TRUE(QvAnim.CreateType(t, "Game/Clip", a));
    ASSERT_TRUE(t->AllocateKeys(1, 2, 50.0f));
    QvAnimType* found = nullptr;
    EXPECT_TRUE(QvAnim.LoadType(found, "GAME/clip", a));
    EXPECT_EQ(found, t);
    EXPECT_EQ(t->m_iRefs, 2);
    // The name matches but the skeleton does not, so the call fails after counting its reference.
    // That makes three in all, hence the three releases below.
    EXPECT_FALSE(QvAnim.LoadType(found, "Game/Clip", b)) << "another skeleton";
    EXPECT_EQ(t->m_iRefs, 3) << "the reference stays counted";
    EXPECT_FALSE(QvAnim.LoadType(found, "Game/Missing", a));
    EXPECT_EQ(found, nullptr);
    EXPECT_TRUE(t->Release());
    EXPECT_TRUE(t->Release());
    EXPECT_TRUE(t->Release());
    EXPECT_EQ(a->m_iRefs, 1) << "the freed clip let go of its skeleton";
    EXPECT_TRUE(a->Release());
    EXPECT_TRUE(b->Release());
}

} // namespace
