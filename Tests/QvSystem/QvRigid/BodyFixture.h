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

    QvPhysicsSceneType* m_pScene = nullptr;
    float m_fGravity = 0.0f;
};
