// The trail's positions and its ribbon geometry.
#include "BallTestWorld.h"
#include "QvSystem/QvIndBuf/QvIndBuf.h"
#include "QvSystem/QvMaterial/QvMaterial.h"
#include "QvSystem/QvVertBuf/QvVertBuf.h"

namespace {

// Records ball positions, renders the trail inside an open scene, and reads the mesh, the draw
// record and the buffers back through the null graphics device. Record moves the ball and updates
// the trail once per position, and BallTrail.Render turns those positions into segments of four
// vertices each. The faces are in place once the assets are loaded, before anything is recorded.
class Trail : public BallTestWorld {
protected:
    void SetUp() override {
        BallTestWorld::SetUp();
        LoadBallAssets();
        // The scene stays open for the whole test. TearDown ends it before the base class releases
        // the trail and the ball.
        QvGraph9.BeginScene();
    }
    void TearDown() override {
        QvGraph9.EndScene();
        BallTestWorld::TearDown();
    }
    static Platform::Graphics::NullDevice* Null() { return Platform::Graphics::NullDevice::Current(); }
    void Record(int n, float dx = 10.0f) {
        for (int i = 0; i < n; ++i) {
            Ball.SetPos({m_fX, 0.0f, 24.0f});
            m_fX += dx;
            BallTrail.Update();
        }
    }
    // Runs on across Record calls, so a second call continues the line instead of starting again
    // at 0.
    float m_fX = 0.0f;
    QvDynMeshType*& Mesh() { return BallTrail.m_pDynMeshType; }
};

TEST_F(Trail, KeepsTheNewestFiftyNewestFirst) {
    Record(3);
    ASSERT_EQ(BallTrail.m_iCount, 3);
    EXPECT_EQ(BallTrail.m_avPositions[0].x, 20.0f);
    EXPECT_EQ(BallTrail.m_avPositions[1].x, 10.0f) << "the previous newest moved down, not lost";
    EXPECT_EQ(BallTrail.m_avPositions[2].x, 0.0f);
    Record(60);
    EXPECT_EQ(BallTrail.m_iCount, 50);
    // The first three positions end at 20 and the next sixty run from 30 to 620. The fifty kept
    // reach back 49 steps of 10, to 130.
    EXPECT_EQ(BallTrail.m_avPositions[0].x, 620.0f);
    EXPECT_EQ(BallTrail.m_avPositions[49].x, 130.0f);
    BallTrail.Clear();
    EXPECT_EQ(BallTrail.m_iCount, 0);
    BallTrail.m_bEnabled = false;
    Record(2);
    EXPECT_EQ(BallTrail.m_iCount, 0) << "off: nothing recorded";
    BallTrail.Enable();
    EXPECT_TRUE(BallTrail.m_bEnabled);
}

TEST_F(Trail, NeedsTwoPositionsBeforeAnythingIsDrawn) {
    Record(1);
    BallTrail.Render();
    EXPECT_EQ(Mesh()->m_iNumVerts, 0);
    EXPECT_EQ(Mesh()->m_iNumFaces, 0);
    Record(1);
    BallTrail.Render();
    // From two positions on, n positions give 4(n - 1) vertices and 4(n - 2) faces, since a face
    // joins two neighbouring segments: 4 and 0 here, 8 and 4 with a third position, 196 and 192
    // with fifty.
    EXPECT_EQ(Mesh()->m_iNumVerts, 4);
    EXPECT_EQ(Mesh()->m_iNumFaces, 0);
    EXPECT_TRUE(Null()->Draws().empty()) << "one segment has vertices but no face";
    Record(1);
    BallTrail.Render();
    EXPECT_EQ(Mesh()->m_iNumVerts, 8);
    EXPECT_EQ(Mesh()->m_iNumFaces, 4);
    ASSERT_EQ(Null()->Draws().size(), 1u);
    const Platform::Graphics::NullDrawRecord& d = Null()->Draws()[0];
    EXPECT_EQ(d.Call.uNumVertices, 8u);
    EXPECT_EQ(d.Call.uPrimitiveCount, 4u);
    using namespace Platform::Graphics;
    EXPECT_EQ(d.RenderStates[RS_DESTBLEND], (uint32_t)BLEND_ONE) << "additive";
    EXPECT_EQ(d.RenderStates[RS_DIFFUSEMATERIALSOURCE], (uint32_t)MCS_COLOR1) << "lit by the vertex colours";
    EXPECT_EQ(QvGraph9.GetDestBlend(), (uint32_t)BLEND_INVSRCALPHA) << "put back after the draw";
    EXPECT_EQ(QvGraph9.GetDiffuseMaterialSource(), (uint32_t)MCS_MATERIAL);
    float newest[3];
    std::memcpy(newest, Mesh()->m_pVertBuf->m_pVertBuf->m_Data.data(), sizeof newest);
    EXPECT_EQ(newest[0], Mesh()->m_pVerts[0].m_vPos.x) << "the vertices reached the buffer";
}

TEST_F(Trail, RibbonNarrowsAndFadesTowardsTheOldestPosition) {
    Record(50);
    BallTrail.Render();
    EXPECT_EQ(Mesh()->m_iNumVerts, 196);
    EXPECT_EQ(Mesh()->m_iNumFaces, 192);
    const QvDynMeshVertex* v = Mesh()->m_pVerts;
    // Moving along +x: s1 = d x up = (0, -1, 0), s2 = s1 x d = (0, 0, 1).
    EXPECT_EQ(v[0].m_uColour, 0x32FFFFFFu) << "alpha 50 at the newest";
    EXPECT_FLOAT_EQ(v[0].m_vPos.y - BallTrail.m_avPositions[0].y, -16.0f);
    EXPECT_FLOAT_EQ(v[0].m_vPos.z - BallTrail.m_avPositions[0].z, 16.0f);
    EXPECT_FLOAT_EQ(v[3].m_vPos.z - BallTrail.m_avPositions[0].z, 16.0f) << "N - B";
    // Fifty positions make 49 segments, so the last one is number 48 and starts at vertex 192. By
    // then the alpha has fallen from 50 to 2 and the offset from 16 to 4.48.
    const QvDynMeshVertex* last = &v[4 * 48];
    EXPECT_EQ(last[0].m_uColour, 0x02FFFFFFu) << "alpha 2 at the last segment";
    EXPECT_NEAR(last[0].m_vPos.z - BallTrail.m_avPositions[48].z, 4.48f, 1e-4f) << "16 - 48 x 0.24";
    EXPECT_NEAR(last[1].m_vPos.y - BallTrail.m_avPositions[48].y, 4.48f, 1e-4f);
}

TEST_F(Trail, FacesFormTwoRibbons) {
    const QvDynMeshFace* f = Mesh()->m_pFaces;
    EXPECT_EQ(Mesh()->m_iNumFaces, 192);
    // In each group of four faces, two join vertices 0 and 1 to 4 and 5, and two join 2 and 3 to 6
    // and 7. The next group adds 4 to every index, so face 191, the fourth of group 47, reaches
    // 188 + 7 = 195, the last of 196 vertices.
    const uint16_t expect[8][3] = {{0, 4, 1}, {4, 5, 1}, {2, 6, 3}, {6, 7, 3},
                                   {4, 8, 5}, {8, 9, 5}, {6, 10, 7}, {10, 11, 7}};
    for (int i = 0; i < 8; ++i)
        for (int k = 0; k < 3; ++k) EXPECT_EQ(f[i].m_auIndices[k], expect[i][k]) << i;
    EXPECT_EQ(f[191].m_auIndices[1], 4 * 47 + 7);
    const std::vector<uint8_t>& indices = Mesh()->m_pIndBuf->m_pIndBuf->m_Data;
    uint16_t last = 0;
    std::memcpy(&last, indices.data() + 191 * 6 + 2, 2);
    EXPECT_EQ(last, 4 * 47 + 7) << "every face reached the index buffer";
    // Altering both the count and an index tells the two effects of the restore apart: the count
    // returns to 192, while the buffer takes the altered 9 from the faces.
    Mesh()->m_iNumFaces = 3;
    Mesh()->m_pFaces[0].m_auIndices[0] = 9;
    BallTrail.RestoreIndexBuffer();
    EXPECT_EQ(Mesh()->m_iNumFaces, 192);
    uint16_t first = 0;
    std::memcpy(&first, indices.data(), 2);
    EXPECT_EQ(first, 9) << "refreshed from the faces";
    ASSERT_NE(Mesh()->m_pMaterial, nullptr);
    EXPECT_TRUE(Mesh()->m_pMaterial->m_bTwoSided);
    EXPECT_TRUE(Mesh()->m_pMaterial->m_bEmissiveFromVertexColour);
    EXPECT_TRUE(Mesh()->m_pMaterial->m_bAlphaBlend);
    ASSERT_NE(Mesh()->m_pMaterial->m_pEffect, nullptr);
    EXPECT_STREQ(Mesh()->m_pMaterial->m_pEffect->m_szName, "SM2_3D_VertCol");
}

} // namespace
