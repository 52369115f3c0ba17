// A box volume as the ball meets the goal frames, boards and shields: sphere
// contacts against faces, edges and vertices, and the gate before them.
#include <cmath>

#include <gtest/gtest.h>

#include "QvSystem/QvCollVol/QvCollVol.h"

namespace {

class QvCollVolBox : public ::testing::Test {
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

TEST_F(QvCollVolBox, BoxFacesPointOutwards) {
    const QvVec3 normals[6] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}};
    for (int f = 0; f < 6; ++f) {
        EXPECT_EQ(m_pMesh->m_pFacePlanes[f].x, normals[f].x) << f;
        EXPECT_EQ(m_pMesh->m_pFacePlanes[f].y, normals[f].y) << f;
        EXPECT_EQ(m_pMesh->m_pFacePlanes[f].z, normals[f].z) << f;
    }
    EXPECT_EQ(m_pVol->m_vMin, (QvVec3{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(m_pVol->m_vMax, (QvVec3{100.0f, 100.0f, 100.0f}));
}

TEST_F(QvCollVolBox, SphereTouchesFacesThenEdgesThenVertices) {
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

TEST_F(QvCollVolBox, ContactTestsAreStrictAndGated) {
    EXPECT_EQ(m_pVol->TouchSphere(m_Contact, {50.0f, 50.0f, 124.0f}, 24.0f), nullptr) << "exactly r away";
    EXPECT_EQ(m_pVol->TouchSphere(m_Contact, {150.0f, 50.0f, 50.0f}, 24.0f), nullptr) << "outside the grown box";
    EXPECT_TRUE(m_pVol->PassesSphereGate({124.0f, 50.0f, 50.0f}, 24.0f)) << "the box bound itself passes";
    m_pVol->m_bEnabled = false;
    EXPECT_EQ(m_pVol->TouchSphere(m_Contact, {50.0f, 50.0f, 110.0f}, 24.0f), nullptr);
    m_pVol->m_bEnabled = true;
    m_pMesh->m_bEnabled = false;
    EXPECT_EQ(m_pVol->TouchSphere(m_Contact, {50.0f, 50.0f, 110.0f}, 24.0f), nullptr);
}

TEST_F(QvCollVolBox, FacesWithBadIndicesAreSkipped) {
    m_pType->m_pFaces[5].m_auIndices[2] = 99; // the +z face points past the vertices
    m_pMesh->UpdateFacePlanes();
    EXPECT_EQ(m_pVol->TouchSphere(m_Contact, {50.0f, 50.0f, 110.0f}, 24.0f), nullptr);
    EXPECT_EQ(m_pVol->TouchSphere(m_Contact, {50.0f, -10.0f, 50.0f}, 24.0f), m_pMesh) << "the others still count";
}

TEST_F(QvCollVolBox, MovedMeshFollowsItsMatrix) {
    QvMat4Translation(m_pMesh->m_Matrix, 1000.0f, 0.0f, 0.0f);
    m_pMesh->UpdateVertices();
    m_pMesh->UpdateFacePlanes();
    m_pVol->UpdateBounds();
    EXPECT_EQ(m_pVol->TouchSphere(m_Contact, {50.0f, 50.0f, 110.0f}, 24.0f), nullptr);
    EXPECT_EQ(m_pVol->TouchSphere(m_Contact, {1050.0f, 50.0f, 110.0f}, 24.0f), m_pMesh);
}

} // namespace
