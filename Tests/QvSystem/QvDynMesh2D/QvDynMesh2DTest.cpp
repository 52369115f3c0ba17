// The least 2D dynamic mesh on the null device: the virtual-screen mapping of
// the upload, the faces as indices, counts beyond the capacities, the draw of
// both pipelines and a device reset.
#include "QvSystem/QvDynMesh2D/QvDynMesh2D.h"

#include <gtest/gtest.h>

#include <cstring>

#include "QvSystem/QvEffect/EffectTexts.h"
#include "QvSystem/QvEffect/QvEffect.h"
#include "QvSystem/QvGraph9/GraphicsFixture.h"
#include "QvSystem/QvIndBuf/QvIndBuf.h"
#include "QvSystem/QvSprite/QvSprite.h"
#include "QvSystem/QvSprite/ScreenVertices.h"
#include "QvSystem/QvTexture/QvTexture.h"
#include "QvSystem/QvVertBuf/QvVertBuf.h"

using namespace Platform::Graphics;

namespace {

const QvMat4 c_Identity = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

class QvDynMesh2DTest : public GraphicsFixture {
protected:
    void SetUp() override {
        GraphicsFixture::SetUp();
        ASSERT_TRUE(Init());
        QvGraph9.BeginScene();
        m_Messages.clear();
    }
    void TearDown() override {
        QvTexture.m_bLoadEnable = true;
        QvDynMesh2D.ReleaseAllTypes();
        QvEffect.ReleaseAllTypes();
        QvTexture.ReleaseAllTypes();
        QvVertBuf.ReleaseAllInsts();
        QvIndBuf.ReleaseAllInsts();
        QvGraph9.EndScene();
        GraphicsFixture::TearDown();
    }
    // Vertex i at (10i, 20 + i), colour 0x80000000 + i; face j (j, j + 1, j + 2).
    QvDynMesh2DType* Make(int32_t verts, int32_t faces) {
        QvDynMesh2DType* t = nullptr;
        EXPECT_TRUE(QvDynMesh2D.CreateType(t, "Mesh", verts, faces)) << AllMessages();
        for (int32_t i = 0; i < verts; ++i)
            t->m_pVerts[i] = {10.0f * (float)i, 20.0f + (float)i, 0x80000000u + (uint32_t)i, 0.5f, 0.25f * (float)i};
        for (int32_t j = 0; j < faces; ++j) t->m_pFaces[j] = {{(uint16_t)j, (uint16_t)(j + 1), (uint16_t)(j + 2)}};
        t->m_iNumVerts = verts;
        t->m_iNumFaces = faces;
        return t;
    }
    static QvScreenVertex2D VertexAt(const QvDynMesh2DType* t, int i) { return ScreenVertexAt(t->m_pVertBuf, i); }
};

TEST_F(QvDynMesh2DTest, UploadsMapTheVirtualScreenAndTheFacesBecomeIndices) {
    UseHalfSizeDesignScreen();
    QvConfig.VirtualScreenOffsetY = -5.0f;
    QvDynMesh2DType* t = Make(5, 3);
    ASSERT_TRUE(t->UpdateVertBuf());
    ASSERT_TRUE(t->FillIndBuf());
    const QvScreenVertex2D v = VertexAt(t, 3);
    EXPECT_EQ(v.x, 30.0f * 2.0f);
    EXPECT_EQ(v.y, (23.0f - 5.0f) * 2.0f);
    EXPECT_EQ(v.z, 1.0f);
    EXPECT_EQ(v.rhw, 1.0f);
    EXPECT_EQ(v.colour, 0x80000003u);
    EXPECT_EQ(v.u, 0.5f);
    EXPECT_EQ(v.v, 0.75f);
    EXPECT_EQ(t->m_pVertBuf->m_pVertBuf->m_uFVF, 0x144u);
    EXPECT_EQ(t->m_pVertBuf->m_pVertBuf->GetPool(), POOL_DEFAULT);
    uint16_t indices[9];
    ASSERT_GE(t->m_pIndBuf->m_pIndBuf->m_Data.size(), sizeof indices);
    std::memcpy(indices, t->m_pIndBuf->m_pIndBuf->m_Data.data(), sizeof indices);
    const uint16_t expected[9] = {0, 1, 2, 1, 2, 3, 2, 3, 4};
    EXPECT_EQ(std::memcmp(indices, expected, sizeof expected), 0);
}

TEST_F(QvDynMesh2DTest, DrawsTheFacesInUseThroughEitherPipelineAndRefusesCapacitiesBeyondIndices) {
    EffectTexts::Write("Plain", EffectTexts::c_szPlain);
    QvTexture.m_bLoadEnable = false;
    QvTextureType* texture = nullptr;
    ASSERT_TRUE(QvTexture.LoadType(texture, "Kit", false));
    struct Case {
        int32_t iFaces;
        uint32_t uDrawn; // 0: no draw
    };
    for (bool programmable : {false, true}) {
        SCOPED_TRACE(programmable ? "effect" : "fixed function");
        QvConfig.ProgrammablePipeline = programmable;
        for (const Case& c : {Case{0, 0}, Case{-2, 0}, Case{2, 2}, Case{999, 4}}) {
            SCOPED_TRACE(c.iFaces);
            QvDynMesh2DType* t = Make(6, 4);
            t->SetTextureType(texture);
            ASSERT_TRUE(t->LoadEffectType("Plain")) << AllMessages();
            t->m_iNumFaces = c.iFaces;
            t->m_iNumVerts = 1000;
            EXPECT_TRUE(t->UpdateVertBuf());
            EXPECT_TRUE(t->FillIndBuf());
            Null()->ClearDraws();
            t->Render(c_Identity);
            if (c.uDrawn == 0) {
                EXPECT_TRUE(Null()->Draws().empty());
            } else {
                ASSERT_EQ(Null()->Draws().size(), 1u);
                const NullDrawRecord& d = Null()->Draws()[0];
                EXPECT_EQ(d.Call.uNumVertices, 6u);
                EXPECT_EQ(d.Call.uPrimitiveCount, c.uDrawn);
                EXPECT_EQ(d.pEffect != nullptr, programmable);
                if (!programmable) {
                    EXPECT_EQ(d.pTextures[0], texture->m_pTex);
                }
            }
            EXPECT_TRUE(t->Release());
        }
    }
    EXPECT_EQ(texture->m_iRefs, 1) << "each mesh gave its reference back";
    texture->Release();
    QvDynMesh2DType* t = nullptr;
    EXPECT_FALSE(QvDynMesh2D.CreateType(t, "Huge", QvDynMesh2DType::c_iMaxVerts + 1, 4));
    EXPECT_FALSE(QvDynMesh2D.CreateType(t, "Empty", 4, 0));
    EXPECT_TRUE(HasMessage("[QvDynMesh2D] (CreateType) Type \"Huge\" creation failed!")) << AllMessages();
    EXPECT_EQ(QvDynMesh2D.m_iTypeCount, 0);
}

TEST_F(QvDynMesh2DTest, AfterADeviceResetTheVertexBufferHoldsTheVerticesAgain) {
    QvDynMesh2DType* t = Make(4, 2);
    ASSERT_TRUE(t->UpdateVertBuf());
    t->m_pVerts[2].x = 321.0f; // only the restore uploads this
    Null()->LoseDevice(true);
    ASSERT_TRUE(QvGraph9.ResetSystem()) << "a default-pool buffer left alive blocks the reset\n" << AllMessages();
    ASSERT_NE(t->m_pVertBuf, nullptr);
    EXPECT_EQ(VertexAt(t, 2).x, 321.0f);
}

} // namespace
