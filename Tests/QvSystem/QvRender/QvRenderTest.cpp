// The render pipelines' shared operations on the null device: input binding
// per format and pipeline, techniques drawn pass by pass, and their failures.
#include <gtest/gtest.h>

#include <cstring>

#include "QvSystem/QvEffect/EffectTexts.h"
#include "QvSystem/QvGraph9/GraphicsFixture.h"
#include "QvSystem/QvRender/QvRender.h"

using namespace Platform::Graphics;

namespace {

class QvRenderTest : public GraphicsFixture {
protected:
    // Makes the buffers and the effect that the tests share. The vertex buffer has four vertices
    // of the widest format used here, 52 bytes each, so the narrower formats can be bound to it
    // too. Only the indices get contents, because the null device records draws and the tests look
    // at that record.
    void SetUp() override {
        GraphicsFixture::SetUp();
        ASSERT_TRUE(Init());
        ASSERT_TRUE(QvVertBuf.CreateInst(m_pVertices, 4, c_uQvStride_PosNormColTex3_TangBinorm, 0, 0, POOL_MANAGED, "V"));
        ASSERT_TRUE(QvVertBuf.CreateInst(m_pTangents, 4, c_uQvStride_TangBinorm, 0, 0, POOL_MANAGED, "T"));
        ASSERT_TRUE(QvIndBuf.CreateInst(m_pIndices, 6, 0, POOL_MANAGED, "I"));
        void* data = nullptr;
        // The indices can be written only between Lock and Unlock, and the buffer must be unlocked
        // before it is drawn from.
        ASSERT_TRUE(m_pIndices->Lock(data, 0));
        // Two triangles over four vertices, sharing the edge from 1 to 2. The indices are 16 bits
        // wide, so 12 bytes are copied.
        const uint16_t quad[6] = {0, 1, 2, 2, 1, 3};
        std::memcpy(data, quad, sizeof quad);
        ASSERT_TRUE(m_pIndices->Unlock());
        EffectTexts::Write("TwoPass", EffectTexts::c_szTwoPass);
        ASSERT_TRUE(QvEffect.LoadType(m_pEffect, "TwoPass")) << AllMessages();
        // Drops what the set-up itself may have drawn or logged, so the tests count only their
        // own.
        Null()->ClearDraws();
        m_Messages.clear();
    }
    // What was made on the device is released before the base fixture tears down.
    void TearDown() override {
        QvEffect.ReleaseAllTypes();
        QvVertBuf.ReleaseAllInsts();
        QvIndBuf.ReleaseAllInsts();
        GraphicsFixture::TearDown();
    }

    QvVertBufInst* m_pVertices = nullptr;
    QvVertBufInst* m_pTangents = nullptr;
    QvIndBufInst* m_pIndices = nullptr;
    QvEffectType* m_pEffect = nullptr;
};

// The effect's first technique has two passes, so one render call must give two draws. The device
// keeps the render states of each draw, which shows the pass's states were in force at that
// moment: blending off in the first, on with BLEND_ONE in the second.
TEST_F(QvRenderTest, ATwoPassTechniqueDrawsTwiceWithEachPassesStatesAndPutsThemBack) {
    ASSERT_TRUE(QvRender.Effect9_SetInputBuffers_PosNormColTex1(m_pVertices, m_pIndices));
    // A value different from the one the second pass sets, so that the check after the scene can
    // tell restored from left over.
    QvGraph9.SetDestBlend(BLEND_INVSRCALPHA);
    QvGraph9.BeginScene();
    EXPECT_TRUE(QvRender.Effect9_RenderIndexedTriangleList(m_pEffect, c_szQvEffectTechnique, "Pitch", 4, 2))
        << AllMessages();
    QvGraph9.EndScene();
    const auto& draws = Null()->Draws();
    ASSERT_EQ(draws.size(), 2u);
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(draws[pass].pEffect, m_pEffect->m_pEffect);
        EXPECT_EQ(draws[pass].iTechnique, 0);
        EXPECT_EQ(draws[pass].iPass, pass);
        EXPECT_EQ(draws[pass].Call.eKind, DrawCall::Kind::IndexedPrimitive);
        EXPECT_EQ(draws[pass].Call.uNumVertices, 4u);
        EXPECT_EQ(draws[pass].Call.uPrimitiveCount, 2u);
    }
    EXPECT_EQ(draws[0].RenderStates[RS_ALPHABLENDENABLE], 0u);
    EXPECT_EQ(draws[1].RenderStates[RS_ALPHABLENDENABLE], 1u);
    EXPECT_EQ(draws[1].RenderStates[RS_DESTBLEND], (uint32_t)BLEND_ONE);
    // End gives back what the passes changed; draws after it are not the effect's.
    EXPECT_TRUE(QvGraph9.GetAlphaBlendEnable());
    EXPECT_EQ(QvGraph9.GetDestBlend(), (uint32_t)BLEND_INVSRCALPHA);
    // With no effect active, the call has closed what it began.
    EXPECT_EQ(Null()->ActiveEffect(), nullptr);
    EXPECT_TRUE(m_Messages.empty()) << AllMessages();
}

// These draws use no indices, so the buffers are bound without any and stay bound for all four
// kinds.
TEST_F(QvRenderTest, EveryPrimitiveKindDrawsOncePerPass) {
    struct Case {
        const char* szWhat;
        bool (*pfnRender)(QvEffectType*);
        PrimitiveType eType;
    };
    // The last number counts primitives, and each fits the four vertices: one listed triangle
    // takes 3, two in a strip take 4, two lines take 4 and four points take 4.
    const Case cases[] = {
        {"triangle list", [](QvEffectType* e) { return QvRender.Effect9_RenderTriangleList(e, c_szQvEffectShadowTechnique, "o", 1); }, PT_TRIANGLELIST},
        {"triangle strip", [](QvEffectType* e) { return QvRender.Effect9_RenderTriangleStrip(e, c_szQvEffectShadowTechnique, "o", 2); }, PT_TRIANGLESTRIP},
        {"line list", [](QvEffectType* e) { return QvRender.Effect9_RenderLineList(e, c_szQvEffectShadowTechnique, "o", 2); }, PT_LINELIST},
        {"point list", [](QvEffectType* e) { return QvRender.Effect9_RenderPointList(e, c_szQvEffectShadowTechnique, "o", 4); }, PT_POINTLIST},
    };
    ASSERT_TRUE(QvRender.Effect9_SetInputBuffers_PosNormColTex1(m_pVertices, nullptr));
    QvGraph9.BeginScene();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szWhat);
        Null()->ClearDraws();
        EXPECT_TRUE(c.pfnRender(m_pEffect)) << AllMessages();
        ASSERT_EQ(Null()->Draws().size(), 1u); // the shadow technique has one pass
        EXPECT_EQ(Null()->Draws()[0].Call.eType, c.eType);
        // The shadow technique is the second in the effect, index 1, so this shows the technique
        // was chosen by name and not left at the first.
        EXPECT_EQ(Null()->Draws()[0].iTechnique, 1);
    }
    QvGraph9.EndScene();
}

// Both failures surface at the technique step, with a message that names the operation, the
// technique and the object drawn. A null effect is reported in the same words as an unknown
// technique, and neither reaches a draw.
TEST_F(QvRenderTest, AMissingTechniqueOrEffectIsReportedAndDrawsNothing) {
    QvGraph9.BeginScene();
    EXPECT_FALSE(QvRender.Effect9_RenderTriangleList(m_pEffect, "EffectRefractionTechnique", "Ball", 1));
    EXPECT_TRUE(HasMessage("[QvRender] (Effect9_RenderTriangleList) Technique \"EffectRefractionTechnique\" "
                           "'SetTechnique' (for \"Ball\") failed!"))
        << AllMessages();
    EXPECT_FALSE(QvRender.Effect9_RenderIndexedTriangleList(nullptr, c_szQvEffectTechnique, "Net", 4, 2));
    EXPECT_TRUE(HasMessage("[QvRender] (Effect9_RenderIndexedTriangleList) Technique \"EffectTechnique\" "
                           "'SetTechnique' (for \"Net\") failed!"));
    QvGraph9.EndScene();
    EXPECT_TRUE(Null()->Draws().empty());
    EXPECT_FALSE(QvRender.HasEffect(nullptr));
    EXPECT_TRUE(QvRender.HasEffect(m_pEffect));
    EffectTexts::Write("Bad", "ZentroEffect 2\n");
    QvEffectType* bad = nullptr;
    EXPECT_FALSE(QvEffect.LoadType(bad, "Bad"));
    // An effect that failed to load must count as none, so callers can test HasEffect before
    // rendering whatever LoadType left in the pointer.
    EXPECT_FALSE(QvRender.HasEffect(bad));
}

// The device is told the vertex layout in one of two ways: by a format code with no declaration,
// or by a declaration with the code at 0. The setting picks one, and the stride is the same in
// both.
TEST_F(QvRenderTest, TheFixedFunctionBindingUsesCodesOrDeclarationsAsConfigured) {
    struct Case {
        bool bDeclarations;
        bool (*pfnBind)(QvVertBufInst*, QvIndBufInst*);
        uint32_t uFVF;
        uint32_t uStride;
        // Read only when declarations are in use; the rows with a code expect a null declaration.
        int iDeclaration;
    };
    // The strides add up from the parts: position 12, normal 12, colour 4 and one texture pair 8
    // make 36; two more pairs make 52. Position and colour alone make 16, and a position of four
    // floats with colour and one pair makes 28.
    const Case cases[] = {
        {false, [](QvVertBufInst* v, QvIndBufInst* i) { return QvRender.FixedFunction_SetInputBuffers_PosNormColTex1(v, i); }, 0x152, 36, QvCommonVertDecl_PosNormColTex1},
        {false, [](QvVertBufInst* v, QvIndBufInst* i) { return QvRender.FixedFunction_SetInputBuffers_PosRHWColTex1(v, i); }, 0x144, 28, QvCommonVertDecl_PosRHWColTex1},
        {false, [](QvVertBufInst* v, QvIndBufInst* i) { return QvRender.FixedFunction_SetInputBuffers_PosNormColTex3_TangBinorm(v, i); }, 0x352, 52, QvCommonVertDecl_PosNormColTex3_TangBinorm},
        {true, [](QvVertBufInst* v, QvIndBufInst* i) { return QvRender.FixedFunction_SetInputBuffers_PosNormColTex1(v, i); }, 0, 36, QvCommonVertDecl_PosNormColTex1},
        {true, [](QvVertBufInst* v, QvIndBufInst* i) { return QvRender.FixedFunction_SetInputBuffers_PosCol(v, i); }, 0, 16, QvCommonVertDecl_PosCol},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uStride);
        // Without this a code or declaration left by the case before could make a binding that
        // sets nothing look right. The buffers are in the managed pool and so survive the reset.
        QvGraph9.ResetSystem(); // nothing bound, no code set
        QvConfig.VertexDeclaration = c.bDeclarations;
        ASSERT_TRUE(c.pfnBind(m_pVertices, m_pIndices)) << AllMessages();
        // A value no case expects, so a GetFVF that writes nothing would show.
        uint32_t fvf = 0xFFFF;
        Null()->GetFVF(&fvf);
        EXPECT_EQ(fvf, c.uFVF);
        VertexDeclaration* declaration = nullptr;
        Null()->GetVertexDeclaration(&declaration);
        EXPECT_EQ(declaration, c.bDeclarations ? QvCommonVertDecl[c.iDeclaration]->m_pVertDecl : nullptr);
        // Getting the declaration added a reference, which has to be given back.
        if (declaration) declaration->Release();
        EXPECT_EQ(Null()->Stream(0).uStride, c.uStride);
        EXPECT_EQ(Null()->Stream(1).pBuffer, nullptr); // the fixed-function form binds stream 0 only
        EXPECT_EQ(Null()->CurrentIndices(), m_pIndices->m_pIndBuf);
        QvGraph9.BeginScene();
        Null()->ClearDraws();
        QvGraph9.DrawIndexedTriangleList(4, 2);
        QvGraph9.EndScene();
        ASSERT_EQ(Null()->Draws().size(), 1u);
        // The draw itself must see the code, not only the query above.
        EXPECT_EQ(Null()->Draws()[0].uFVF, c.uFVF);
    }
    // The setting is global, so it is put back for what runs next.
    QvConfig.VertexDeclaration = false;
}

// Here the tangents and binormals come from a second buffer, 24 bytes a vertex, next to the 52 of
// the first. Each missing buffer makes the call fail with a message for the step that failed, and
// the tangent buffer's names its stream.
TEST_F(QvRenderTest, TheEffectBindingOfTheTangentFormatUsesTwoStreamsAndNeedsIndices) {
    ASSERT_TRUE(QvRender.Effect9_SetInputBuffers_PosNormColTex3_TangBinorm(m_pVertices, m_pTangents, m_pIndices));
    EXPECT_EQ(Null()->Stream(0).pBuffer, m_pVertices->m_pVertBuf);
    EXPECT_EQ(Null()->Stream(0).uStride, 52u);
    EXPECT_EQ(Null()->Stream(1).pBuffer, m_pTangents->m_pVertBuf);
    EXPECT_EQ(Null()->Stream(1).uStride, 24u);
    uint32_t fvf = 0xFFFF;
    Null()->GetFVF(&fvf);
    EXPECT_EQ(fvf, 0u);

    // Indices are required in this format, while the single-stream format above was bound without
    // them.
    EXPECT_FALSE(QvRender.Effect9_SetInputBuffers_PosNormColTex3_TangBinorm(m_pVertices, m_pTangents, nullptr));
    EXPECT_TRUE(HasMessage("[QvRender] (Effect9_SetInputBuffers_PosNormColTex3_TangBinorm) 'SetIndices' failed!"));
    EXPECT_FALSE(QvRender.Effect9_SetInputBuffers_PosNormColTex3_TangBinorm(m_pVertices, nullptr, m_pIndices));
    EXPECT_TRUE(HasMessage(
        "[QvRender] (Effect9_SetInputBuffers_PosNormColTex3_TangBinorm) 'SetStreamSource' (for stream 1) failed!"));
    EXPECT_FALSE(QvRender.Effect9_SetInputBuffers_PosRHWTex1(nullptr, nullptr));
    EXPECT_TRUE(HasMessage("[QvRender] (Effect9_SetInputBuffers_PosRHWTex1) 'SetStreamSource' failed!"));
}

} // namespace
