// The scene kinds the ball stands on: sphere contacts against collision
// volumes, and the animation Inst's pose steps.
#include <cmath>

#include <gtest/gtest.h>

#include "QvSystem/QvSceneSeam/QvAnim.h"
#include "QvSystem/QvSceneSeam/QvCollVol.h"
#include "QvSystem/QvSceneSeam/QvSkel.h"

namespace {

class CollVol : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QvCollMesh.CreateBoxType(m_pType, "Box", {0.0f, 0.0f, 0.0f}, {100.0f, 100.0f, 100.0f}, 1));
        ASSERT_TRUE(m_pType->CreateInst(m_pMesh, "Box"));
        ASSERT_TRUE(QvCollVol.CreateInst(m_pVol, "Vol"));
        ASSERT_TRUE(m_pVol->AddCollMeshInst(m_pMesh));
        m_pVol->UpdateBounds();
    }
    void TearDown() override {
        m_pVol->Release();
        m_pMesh->Release();
        m_pType->Release();
    }
    QvCollMeshType* m_pType = nullptr;
    QvCollMeshInst* m_pMesh = nullptr;
    QvCollVolInst* m_pVol = nullptr;
    QvCollMeshContact m_Contact = {};
};

TEST_F(CollVol, BoxFacesPointOutwards) {
    const QvVec3 normals[6] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}};
    for (int f = 0; f < 6; ++f) {
        EXPECT_EQ(m_pMesh->m_pFacePlanes[f].x, normals[f].x) << f;
        EXPECT_EQ(m_pMesh->m_pFacePlanes[f].y, normals[f].y) << f;
        EXPECT_EQ(m_pMesh->m_pFacePlanes[f].z, normals[f].z) << f;
    }
    EXPECT_EQ(m_pVol->m_vMin, (QvVec3{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(m_pVol->m_vMax, (QvVec3{100.0f, 100.0f, 100.0f}));
}

TEST_F(CollVol, SphereTouchesFacesThenEdgesThenVertices) {
    struct {
        const char* what;
        QvVec3 centre;
        float distance;
        QvVec3 normal;
    } cases[] = {
        {"face", {50.0f, 50.0f, 110.0f}, 10.0f, {0.0f, 0.0f, 1.0f}},
        {"face from behind", {50.0f, 50.0f, 95.0f}, -5.0f, {0.0f, 0.0f, 1.0f}},
        {"edge", {110.0f, 50.0f, 110.0f}, std::sqrt(200.0f), {0.70710677f, 0.0f, 0.70710677f}},
        {"vertex", {106.0f, 106.0f, 107.0f}, std::sqrt(36.0f + 36.0f + 49.0f), {6.0f / 11.0f, 6.0f / 11.0f, 7.0f / 11.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(m_pVol->TouchSphere(m_Contact, c.centre, 24.0f), m_pMesh);
        EXPECT_NEAR(m_Contact.m_fDistance, c.distance, 1e-4f);
        EXPECT_NEAR(m_Contact.m_vNormal.x, c.normal.x, 1e-5f);
        EXPECT_NEAR(m_Contact.m_vNormal.y, c.normal.y, 1e-5f);
        EXPECT_NEAR(m_Contact.m_vNormal.z, c.normal.z, 1e-5f);
        EXPECT_EQ(m_Contact.m_iMaterial, 1);
    }
}

TEST_F(CollVol, ContactTestsAreStrictAndGated) {
    EXPECT_EQ(m_pVol->TouchSphere(m_Contact, {50.0f, 50.0f, 124.0f}, 24.0f), nullptr) << "exactly r away";
    EXPECT_EQ(m_pVol->TouchSphere(m_Contact, {150.0f, 50.0f, 50.0f}, 24.0f), nullptr) << "outside the grown box";
    EXPECT_TRUE(m_pVol->PassesSphereGate({124.0f, 50.0f, 50.0f}, 24.0f)) << "the box bound itself passes";
    m_pVol->m_bEnabled = false;
    EXPECT_EQ(m_pVol->TouchSphere(m_Contact, {50.0f, 50.0f, 110.0f}, 24.0f), nullptr);
    m_pVol->m_bEnabled = true;
    m_pMesh->m_bEnabled = false;
    EXPECT_EQ(m_pVol->TouchSphere(m_Contact, {50.0f, 50.0f, 110.0f}, 24.0f), nullptr);
}

TEST_F(CollVol, FacesWithBadIndicesAreSkipped) {
    m_pType->m_pFaces[5].m_auIndices[2] = 99; // the +z face points past the vertices
    m_pMesh->UpdateFacePlanes();
    EXPECT_EQ(m_pVol->TouchSphere(m_Contact, {50.0f, 50.0f, 110.0f}, 24.0f), nullptr);
    EXPECT_EQ(m_pVol->TouchSphere(m_Contact, {50.0f, -10.0f, 50.0f}, 24.0f), m_pMesh) << "the others still count";
}

TEST_F(CollVol, MovedMeshFollowsItsMatrix) {
    QvMat4Translation(m_pMesh->m_Matrix, 1000.0f, 0.0f, 0.0f);
    m_pMesh->UpdateVertices();
    m_pMesh->UpdateFacePlanes();
    m_pVol->UpdateBounds();
    EXPECT_EQ(m_pVol->TouchSphere(m_Contact, {50.0f, 50.0f, 110.0f}, 24.0f), nullptr);
    EXPECT_EQ(m_pVol->TouchSphere(m_Contact, {1050.0f, 50.0f, 110.0f}, 24.0f), m_pMesh);
}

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

class AnimPose : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QvSkel.CreateType(m_pSkel, "Skel", 2));
        m_pSkel->m_pBones[1].m_iParent = 0;
        m_pSkel->m_bLoaded = true;
        ASSERT_TRUE(m_pSkel->CreateInst(m_pSkelInst, "Skel"));
        ASSERT_TRUE(QvAnim.CreateType(m_pAnim, "Clip", m_pSkel));
        ASSERT_TRUE(m_pAnim->AllocateKeys(2, 3, 25.0f));
        m_pAnim->Key(0, 0).m_vPos = {0.0f, 0.0f, 10.0f};
        m_pAnim->Key(0, 1).m_vPos = {5.0f, 0.0f, 30.0f};
        m_pAnim->Key(1, 0).m_vPos = {0.0f, 0.0f, 100.0f};
        m_pAnim->Key(1, 1).m_vPos = {0.0f, 0.0f, 200.0f};
        ASSERT_TRUE(m_pAnim->CreateInst(m_pInst, "Clip", m_pSkelInst));
    }
    void TearDown() override {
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
    EXPECT_EQ(m_pSkelInst->m_pBones[0].m_vPos, (QvVec3{0.0f, 0.0f, 0.0f}));
}

TEST_F(AnimPose, RootHeightAndBonesBlendFromTheLastPose) {
    m_pInst->m_fFrame = 0.5f;
    m_pInst->UpdateRootHeight();
    EXPECT_EQ(m_pInst->m_vPos.z, 20.0f);

    m_pInst->m_vPos.z = 60.0f;
    m_pInst->m_iBlendFrames = 4;
    m_pInst->m_iBlendFramesLeft = 2;
    m_pInst->UpdateRootHeight();
    EXPECT_EQ(m_pInst->m_vPos.z, (60.0f - 20.0f) * 0.5f + 20.0f);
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
