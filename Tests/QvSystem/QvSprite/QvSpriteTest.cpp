// The least sprite batch on the null device: the virtual-screen mapping of
// the upload, the index pattern, counts beyond the capacity, both pipelines'
// draws and the states they leave, and a device reset.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "QvSystem/QvEffect/EffectTexts.h"
#include "QvSystem/QvEffect/QvEffect.h"
#include "QvSystem/QvGraph9/GraphicsFixture.h"
#include "QvSystem/QvIndBuf/QvIndBuf.h"
#include "QvSystem/QvRender/QvRender.h"
#include "QvSystem/QvSprite/QvSprite.h"
#include "QvSystem/QvSprite/ScreenVertices.h"
#include "QvSystem/QvTexture/QvTexture.h"
#include "QvSystem/QvVertBuf/QvVertBuf.h"

using namespace Platform::Graphics;

namespace {

const QvMat4 c_Identity = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

using Vertex = QvScreenVertex2D;

class QvSpriteTest : public GraphicsFixture {
protected:
    void SetUp() override {
        GraphicsFixture::SetUp();
        ASSERT_TRUE(Init());
        QvGraph9.BeginScene();
        m_Messages.clear();
    }
    void TearDown() override {
        QvTexture.m_bLoadEnable = true;
        QvSprite.ReleaseAllTypes();
        QvEffect.ReleaseAllTypes();
        QvTexture.ReleaseAllTypes();
        QvVertBuf.ReleaseAllInsts();
        QvIndBuf.ReleaseAllInsts();
        QvGraph9.EndScene();
        GraphicsFixture::TearDown();
    }
    // Quad i spans (10i, 20) to (10i + 5, 30), colour 0x80000000 + i.
    QvSpriteType* Make(int32_t capacity) {
        QvSpriteType* t = nullptr;
        EXPECT_TRUE(QvSprite.CreateType(t, "Batch", capacity)) << AllMessages();
        for (int32_t i = 0; i < capacity; ++i) {
            const float x = 10.0f * (float)i;
            const float xs[4] = {x, x + 5, x + 5, x}, ys[4] = {20, 20, 30, 30};
            for (int k = 0; k < 4; ++k)
                t->m_pQuads[i].m_aCorners[k] = {xs[k], ys[k], 0x80000000u + (uint32_t)i, 0.25f * (float)k, 1.0f};
        }
        t->m_iCount = capacity;
        return t;
    }
    static Vertex VertexAt(const QvSpriteType* t, int i) { return ScreenVertexAt(t->m_pVertBuf, i); }
};

TEST_F(QvSpriteTest, TheUploadMapsTheVirtualScreenOntoTheBackBuffer) {
    UseHalfSizeDesignScreen();
    QvConfig.VirtualScreenOffsetX = 100.0f; // a design area centred on a wider screen
    QvSpriteType* t = Make(2);
    ASSERT_TRUE(t->UpdateVertBuf());
    const Vertex v = VertexAt(t, 6); // quad 1, corner 2
    EXPECT_EQ(v.x, (15.0f + 100.0f) * 2.0f);
    EXPECT_EQ(v.y, 30.0f * 2.0f);
    EXPECT_EQ(v.z, 1.0f);
    EXPECT_EQ(v.rhw, 1.0f);
    EXPECT_EQ(v.colour, 0x80000001u);
    EXPECT_EQ(v.u, 0.5f);
    EXPECT_EQ(v.v, 1.0f);
    EXPECT_EQ(t->m_pVertBuf->m_pVertBuf->m_uLockFlags, (uint32_t)LOCK_DISCARD);
    EXPECT_EQ(t->m_pVertBuf->m_pVertBuf->Size(), 2u * 4u * 28u);
    EXPECT_EQ(t->m_pVertBuf->m_pVertBuf->m_uFVF, 0x144u);
    EXPECT_EQ(t->m_pVertBuf->m_pVertBuf->GetPool(), POOL_DEFAULT);
    const std::vector<uint8_t>& bytes = t->m_pIndBuf->m_pIndBuf->m_Data;
    ASSERT_EQ(bytes.size(), 24u);
    uint16_t indices[12];
    std::memcpy(indices, bytes.data(), sizeof indices);
    const uint16_t expected[12] = {0, 1, 3, 1, 2, 3, 4, 5, 7, 5, 6, 7};
    EXPECT_EQ(std::memcmp(indices, expected, sizeof expected), 0);
    EXPECT_EQ(t->m_pIndBuf->m_pIndBuf->GetPool(), POOL_MANAGED);
}

TEST_F(QvSpriteTest, CountsBeyondTheCapacityUseTheCapacityAndCapacitiesBeyondIndicesAreRefused) {
    struct Case {
        int32_t iCount;
        uint32_t uDrawn; // quads; 0: no draw
    };
    for (const Case& c : {Case{0, 0}, Case{-3, 0}, Case{1, 1}, Case{3, 3}, Case{1000000, 3}}) {
        SCOPED_TRACE(c.iCount);
        QvSpriteType* t = Make(3);
        t->m_iCount = c.iCount;
        EXPECT_TRUE(t->UpdateVertBuf());
        Null()->ClearDraws();
        t->Render(c_Identity);
        if (c.uDrawn == 0) {
            EXPECT_TRUE(Null()->Draws().empty());
        } else {
            ASSERT_EQ(Null()->Draws().size(), 1u);
            EXPECT_EQ(Null()->Draws()[0].Call.uNumVertices, 4 * c.uDrawn);
            EXPECT_EQ(Null()->Draws()[0].Call.uPrimitiveCount, 2 * c.uDrawn);
        }
        EXPECT_TRUE(t->Release());
    }
    QvSpriteType* t = nullptr;
    EXPECT_FALSE(QvSprite.CreateType(t, "Huge", QvSpriteType::c_iMaxQuads + 1));
    EXPECT_TRUE(HasMessage("[QvSprite] (CreateType) Type \"Huge\" creation failed!")) << AllMessages();
    EXPECT_EQ(QvSprite.m_iTypeCount, 0);
}

TEST_F(QvSpriteTest, BothPipelinesDrawWithTheTypesStatesAndLeaveTheDefaults) {
    EffectTexts::Write("Plain", EffectTexts::c_szPlain);
    QvTexture.m_bLoadEnable = false;
    QvSpriteType* t = Make(2);
    t->m_uDestBlend = BLEND_ONE;
    ASSERT_TRUE(t->LoadTextureType("Glow"));
    for (bool programmable : {false, true}) {
        SCOPED_TRACE(programmable ? "effect" : "fixed function");
        QvConfig.ProgrammablePipeline = programmable;
        Null()->ClearDraws();
        t->Render(c_Identity);
        if (programmable) {
            EXPECT_TRUE(Null()->Draws().empty()) << "no effect, nothing drawn";
            ASSERT_TRUE(t->LoadEffectType("Plain")) << AllMessages();
            t->Render(c_Identity);
        }
        ASSERT_EQ(Null()->Draws().size(), 1u);
        const NullDrawRecord& d = Null()->Draws()[0];
        EXPECT_EQ(d.RenderStates[RS_DESTBLEND], (uint32_t)BLEND_ONE);
        EXPECT_EQ(d.Call.uNumVertices, 8u);
        EXPECT_EQ(d.Call.uPrimitiveCount, 4u);
        EXPECT_EQ(d.pEffect != nullptr, programmable);
        if (!programmable) {
            EXPECT_EQ(d.pTextures[0], t->m_pTexture->m_pTex);
        }
        EXPECT_EQ(QvGraph9.GetDestBlend(), (uint32_t)BLEND_INVSRCALPHA);
        EXPECT_EQ(QvGraph9.GetAddressU(0), (uint32_t)TADDRESS_WRAP);
        EXPECT_EQ(QvGraph9.GetAddressV(0), (uint32_t)TADDRESS_WRAP);
    }
    EXPECT_EQ(t->m_pEffect->m_iRefs, 1);
    EXPECT_TRUE(t->Release());
    EXPECT_EQ(QvEffect.m_iTypeCount, 0);
    EXPECT_EQ(QvTexture.m_iTypeCount, 0);
}

TEST_F(QvSpriteTest, AfterADeviceResetTheVertexBufferHoldsTheQuadsAgain) {
    QvSpriteType* t = Make(2);
    ASSERT_TRUE(t->UpdateVertBuf());
    t->m_pQuads[1].m_aCorners[0].x = 321.0f; // only the restore uploads this
    Null()->LoseDevice(true);
    ASSERT_TRUE(QvGraph9.ResetSystem()) << "a default-pool buffer left alive blocks the reset\n" << AllMessages();
    ASSERT_NE(t->m_pVertBuf, nullptr);
    EXPECT_EQ(VertexAt(t, 4).x, 321.0f);
    EXPECT_EQ(QvVertBuf.m_iInstCount, 1);
}

} // namespace
