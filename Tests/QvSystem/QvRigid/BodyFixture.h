#pragma once
// Rigid body and sphere tests: bodies in a current physics scene of their
// own, no gravity unless a case sets it, no friction (no material table).
// After each case the scene, volumes, meshes, sounds, the material table and
// the gravity are back as they were; the kind's own tear-down comes first.
#include <vector>

#include "QvSystem/QvCollMesh/CollMeshFixture.h"
#include "QvSystem/QvCollMesh/QvCollMaterial.h"
#include "QvSystem/QvCollVol/QvCollVol.h"
#include "QvSystem/QvPhysics/QvPhysics.h"
#include "QvSystem/QvPhysics/QvPhysicsScene.h"
#include "QvSystem/QvRigid/QvRigidBody.h"
#include "QvSystem/QvSound/QvSound.h"

class BodyFixture : public CollMeshFixture {
protected:
    void SetUp() override {
        CollMeshFixture::SetUp();
        m_fGravity = QvPhysics.m_fGravityPerIteration;
        QvPhysics.m_fGravityPerIteration = 0.0f;
        ASSERT_TRUE(QvPhysicsScene.CreateType(m_pScene, "Body Test"));
        QvPhysicsScene.m_pCurrentType = m_pScene;
    }
    void TearDown() override {
        QvCollVol.ReleaseAllInsts();
        QvPhysicsScene.ReleaseAllTypes();
        QvPhysicsScene.m_pCurrentType = nullptr;
        QvSound.ReleaseAllTypes();
        QvCollMaterial.Free();
        QvPhysics.m_fGravityPerIteration = m_fGravity;
        CollMeshFixture::TearDown();
    }

    // A volume in the scene of one mesh of these faces (the corners of each
    // in order).
    void AddFaces(const std::vector<std::vector<QvVec3>>& faces) {
        std::vector<QvVec3> verts;
        std::vector<std::vector<uint16_t>> indices;
        for (const auto& f : faces) {
            indices.emplace_back();
            for (const QvVec3& v : f) {
                indices.back().push_back((uint16_t)verts.size());
                verts.push_back(v);
            }
        }
        QvCollMeshType* t = MakeType("Faces", verts, indices);
        for (int32_t f = 0; f < t->m_iNumFaces; ++f) t->m_pFaces[f].m_iMaterial = 0;
        QvCollVolInst* vol = nullptr;
        ASSERT_TRUE(QvCollVol.CreateInst(vol, "Faces"));
        ASSERT_TRUE(vol->AddCollMeshInst(Place(t, "Faces")));
        vol->UpdateBounds();
        ASSERT_TRUE(m_pScene->AddCollVolInst(vol));
    }
    // The square at z = 0 facing up, reaching 1000 each way.
    void AddGround() { AddFaces({{{-1000, -1000, 0}, {-1000, 1000, 0}, {1000, 1000, 0}, {1000, -1000, 0}}}); }

    // Distinct values in every coefficient the files keep, and the check
    // that they came back (the angles through degrees).
    static void FillCoefficients(QvBodyCoefficients& c) {
        c.m_vInverseInertia = {0.5f, 0.25f, 0.125f};
        c.m_fMass = 3.5f;
        c.m_fPenetrationCorrection = 0.25f;
        c.m_fRestitution = 0.5f;
        c.m_fDamping = 0.875f;
        c.m_fMaxSpeed = 80.0f;
        c.m_fMaxAngularSpeed = 30.0f * 3.14159265f / 180.0f;
        c.m_fSleepSpeed = 0.5f;
        c.m_fSleepAngularSpeed = 2.0f * 3.14159265f / 180.0f;
    }
    static void ExpectCoefficients(const QvBodyCoefficients& c) {
        EXPECT_EQ(c.m_vInverseInertia, (QvVec3{0.5f, 0.25f, 0.125f}));
        EXPECT_EQ(c.m_fMass, 3.5f);
        EXPECT_EQ(c.m_fPenetrationCorrection, 0.25f);
        EXPECT_EQ(c.m_fRestitution, 0.5f);
        EXPECT_EQ(c.m_fDamping, 0.875f);
        EXPECT_EQ(c.m_fMaxSpeed, 80.0f);
        EXPECT_NEAR(c.m_fMaxAngularSpeed, 30.0f * 3.14159265f / 180.0f, 1e-6f);
        EXPECT_NEAR(c.m_fSleepAngularSpeed, 2.0f * 3.14159265f / 180.0f, 1e-6f);
        EXPECT_EQ(c.m_fSleepSpeed, 0.5f);
        for (const QvSoundType* s : c.m_apSounds) EXPECT_EQ(s, nullptr);
    }
    // The same for every field of an Inst file; the pose follows the file.
    static void FillMotion(QvBodyMotion& b) {
        b.m_bFlag = false;
        b.m_iAwake = 42;
        b.m_vPos = {1.5f, -2.25f, 3.0f};
        b.m_vVel = {0.5f, 0.0f, -1.0f};
        b.m_vAngVel = {0.0f, 0.125f, 0.0f};
        b.m_vRotAxis = {0.0f, 1.0f, 0.0f};
        b.m_fRotAngle = 0.75f;
        b.m_qBaseRot = {0.0f, 0.6f, 0.0f, 0.8f};
        b.m_qRot = {0.0f, 0.0f, 0.6f, 0.8f};
    }
    static void ExpectMotion(const QvBodyMotion& b) {
        EXPECT_FALSE(b.m_bFlag);
        EXPECT_EQ(b.m_iAwake, 42);
        EXPECT_EQ(b.m_vPos, (QvVec3{1.5f, -2.25f, 3.0f}));
        EXPECT_EQ(b.m_vVel, (QvVec3{0.5f, 0.0f, -1.0f}));
        EXPECT_EQ(b.m_vAngVel, (QvVec3{0.0f, 0.125f, 0.0f}));
        EXPECT_EQ(b.m_vRotAxis, (QvVec3{0.0f, 1.0f, 0.0f}));
        EXPECT_EQ(b.m_fRotAngle, 0.75f);
        EXPECT_EQ(b.m_qBaseRot.y, 0.6f);
        EXPECT_EQ(b.m_qRot.z, 0.6f);
        EXPECT_EQ(b.m_WorldMatrix.m[3][1], -2.25f);
    }

    QvPhysicsSceneType* m_pScene = nullptr;
    float m_fGravity = 0.0f;
};
