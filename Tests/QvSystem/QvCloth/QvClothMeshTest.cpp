// A goal net drawn through a dynamic mesh on the null device: the grid's
// faces and texture pairs once, the moving nodes' positions and normals
// every frame, and the meshes and cloths refused.
#include <gtest/gtest.h>

#include "QvSystem/QvCloth/ClothFixture.h"
#include "QvSystem/QvCloth/GoalNet.h"
#include "QvSystem/QvCloth/QvClothMesh.h"
#include "QvSystem/QvGraph9/GraphicsFixture.h"
#include "QvSystem/QvIndBuf/QvIndBuf.h"
#include "QvSystem/QvVertBuf/QvVertBuf.h"

namespace {

// Builds the scripted goal net on an initialised graphics device, turns its grid into a dynamic
// mesh and compares that mesh with the cloth at rest, after the ball's impact and in refused
// cases. The creating call supplies faces and texture pairs, and the update call refreshes
// positions and normals from the net's nodes. Setup must initialise the device before the net is
// built. Teardown clears the cloth world itself, as this fixture does not derive from the cloth
// one, then the meshes and buffers, all before the graphics base.
class QvClothMeshTest : public GraphicsFixture {
protected:
    void SetUp() override {
        GraphicsFixture::SetUp();
        ASSERT_TRUE(Init());
        m_Net.Build();
    }
    void TearDown() override {
        ReleaseClothWorld();
        QvDynMesh.ReleaseAllInsts();
        QvDynMesh.ReleaseAllTypes();
        QvVertBuf.ReleaseAllInsts();
        QvIndBuf.ReleaseAllInsts();
        GraphicsFixture::TearDown();
    }
    GoalNet m_Net;
};

TEST_F(QvClothMeshTest, TheNetsMeshHasTheGridsFacesOnceAndItsNodesEveryFrame) {
    constexpr int32_t w = GoalNet::c_iWidth, h = GoalNet::c_iHeight;
    QvDynMeshType* mesh = nullptr;
    ASSERT_TRUE(QvClothCreateDynMesh(mesh, "GoalNet", *m_Net.m_pType));
    EXPECT_EQ(mesh->m_iMaxVerts, w * h);
    // Two triangles for each cell: 2 * 10 * 6 = 120 for the 11 x 7 net.
    EXPECT_EQ(mesh->m_iMaxFaces, 2 * (w - 1) * (h - 1));
    EXPECT_EQ(mesh->m_iNumFaces, mesh->m_iMaxFaces);
    const QvDynMeshFace& first = mesh->m_pFaces[0];
    const QvDynMeshFace& second = mesh->m_pFaces[1];
    // The first cell is cut from its top right to its bottom left node: (0, 1, 11), then (1, 12,
    // 11).
    EXPECT_EQ(first.m_auIndices[0], 0);
    EXPECT_EQ(first.m_auIndices[1], 1);
    EXPECT_EQ(first.m_auIndices[2], w);
    EXPECT_EQ(second.m_auIndices[0], 1);
    EXPECT_EQ(second.m_auIndices[1], w + 1);
    EXPECT_EQ(second.m_auIndices[2], w);
    const QvDynMeshFace& last = mesh->m_pFaces[mesh->m_iMaxFaces - 1];
    // The last cell starts at node 5 * 11 + 9 = 64, so its far corner is 64 + 12 = 76, the last
    // node.
    EXPECT_EQ(last.m_auIndices[1], w * h - 1);
    EXPECT_TRUE(mesh->m_pVerts[w * h - 1].m_aTex[0] == (QvVec2{1, 1}));
    EXPECT_TRUE(mesh->m_pVerts[w - 1].m_aTex[0] == (QvVec2{1, 0}));
    // Vertex w + 2 = 13 is row 1, column 2, resting at (20, 100, 50).
    EXPECT_TRUE(mesh->m_pVerts[w + 2].m_vPos == m_Net.Rest(1, 2).m_vRestPos);

    // At rest every vertex normal is the faces' own normal.
    ASSERT_TRUE(QvClothUpdateDynMesh(*m_Net.m_pNet, *mesh));
    QvVec3 faceNormals[2 * (w - 1) * (h - 1)];
    mesh->CalcFaceNormals(faceNormals);
    // The resting net is flat, so face 0 can stand for every face.
    for (int32_t i = 0; i < w * h; ++i) {
        const QvVec3& n = mesh->m_pVerts[i].m_vNormal;
        EXPECT_NEAR(QvVec3Dot(n, faceNormals[0]), 1.0f, 1e-6f) << "vertex " << i;
    }

    // After 25 steps the ball has been held at y = 120, beyond the net's plane at 100, and has not
    // yet left the scene, which happens at frame 40.
    m_Net.Run(25);
    ASSERT_TRUE(QvClothUpdateDynMesh(*m_Net.m_pNet, *mesh));
    EXPECT_EQ(mesh->m_iNumVerts, w * h);
    for (int32_t i = 0; i < w * h; ++i) {
        EXPECT_TRUE(mesh->m_pVerts[i].m_vPos == m_Net.m_pNet->m_pNodes[i].m_vPos) << "vertex " << i;
        EXPECT_NEAR(QvVec3Length(mesh->m_pVerts[i].m_vNormal), 1.0f, 1e-5f) << "vertex " << i;
    }
    // The node in the ball's path has been pushed: its normal has turned.
    EXPECT_LT(QvVec3Dot(mesh->m_pVerts[3 * w + 4].m_vNormal, faceNormals[0]), 0.999f);
}

TEST_F(QvClothMeshTest, AMeshTooSmallOrAClothWithoutAGridIsRefused) {
    QvDynMeshType* small = nullptr;
    ASSERT_TRUE(QvDynMesh.CreateType(small, "Small", 10, 10));
    // 77 nodes do not fit 10 vertices, and the refusal must leave the mesh untouched.
    EXPECT_FALSE(QvClothUpdateDynMesh(*m_Net.m_pNet, *small));
    EXPECT_EQ(small->m_iNumVerts, 0);
    EXPECT_TRUE(small->m_pVerts[0].m_vPos == (QvVec3{0, 0, 0}));

    struct Case {
        const char* what;
        int32_t capacity, width, height;
    };
    // The second grid needs 3 * 2 = 6 nodes from an array of 4. The third fits its array, but its
    // last node, 65536, is one past the largest 16-bit index.
    const Case cases[] = {
        {"no grid", 4, 0, 0},
        {"a grid beyond the array", 4, 3, 2},
        {"more nodes than 16-bit indices reach", 65537, 65537, 1},
    };
    for (const Case& c : cases) {
        QvClothType* t = nullptr;
        ASSERT_TRUE(QvCloth.CreateType(t, c.what, c.capacity));
        t->m_iWidth = c.width;
        t->m_iHeight = c.height;
        QvDynMeshType* mesh = nullptr;
        EXPECT_FALSE(QvClothCreateDynMesh(mesh, c.what, *t)) << c.what;
        // A refusal must not leave a half-made mesh behind in the caller's pointer.
        EXPECT_EQ(mesh, nullptr) << c.what;
        EXPECT_EQ(QvClothMeshFaces(*t), 0) << c.what;
    }
}

} // namespace
