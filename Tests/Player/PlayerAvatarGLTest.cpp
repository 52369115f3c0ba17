// Painting reaches the device: a layer tinted into a write target on the
// OpenGL backend (SDL's offscreen driver) and drawn on a quad through the
// fixed-function states shows the painted pixels.
#include <gtest/gtest.h>

#include "Player/PlayerAvatar.h"
#include "QvSystem/QvGraph9/GLFixture.h"
#include "QvSystem/QvMaterial/QvMaterial.h"
#include "QvSystem/QvRender/QvRender.h"
#include "QvSystem/QvScene/SceneKinds.h"
#include "QvSystem/QvTexture/QvTexture.h"

using namespace Platform::Graphics;

namespace {

// ARGB: red 0x10, green 0x20, blue 0x30, the same values the clear array in the test expects
// outside the quad.
constexpr uint32_t c_uClear = 0xFF102030;

class PlayerAvatarGLTest : public GLFixture {
protected:
    void SetUp() override {
        ResetSceneKinds();
        GLFixture::SetUp();
    }
    // The material instance refers to the target texture, so instances go before textures, and
    // everything goes before the base fixture is taken down.
    void TearDown() override {
        QvMaterial.ReleaseAllInsts();
        ResetSceneKinds();
        QvTexture.ReleaseAllTypes();
        GLFixture::TearDown();
    }
};

TEST_F(PlayerAvatarGLTest, ATintedLayerDrawsAsPainted) {
    QvTextureType *layer = nullptr, *target = nullptr;
    ASSERT_TRUE(QvTexture.CreateWriteTargetType(layer, "Layer", 4, 4, FMT_A8R8G8B8, false));
    ASSERT_TRUE(QvTexture.CreateWriteTargetType(target, "Player Skin", 4, 4, FMT_A8R8G8B8, false));
    // Left half (200, 100, 50), right half (50, 100, 200); tinted by half
    // grey: (100, 50, 25) and (25, 50, 100).
    ASSERT_TRUE(CPlayerAvatar::FillRect(layer, 0xFFC86432, 0, 0, 2, 4));
    ASSERT_TRUE(CPlayerAvatar::FillRect(layer, 0xFF3264C8, 2, 0, 2, 4));
    ASSERT_TRUE(CPlayerAvatar::FillRect(target, 0xFF000000, 0, 0, 4, 4));
    // Each channel is scaled by 128/255: 200 becomes 100.4, 100 becomes 50.2 and 50 becomes 25.1,
    // so rounding and truncating agree on the expected values.
    ASSERT_TRUE(CPlayerAvatar::CopyTinted(target, layer, 0xFF808080, 0, 0, 4, 4));

    // Lit only by its own emission, the quad shows the texture as it is.
    QvMaterialInst* m = nullptr;
    ASSERT_TRUE(QvMaterial.CreateInst(m, "Quad"));
    m->SetTexture0Type(target);
    m->m_Material.Emissive = {1.0f, 1.0f, 1.0f, 1.0f};
    m->m_Material.Diffuse = {0.0f, 0.0f, 0.0f, 1.0f};
    m->m_Material.Ambient = {0.0f, 0.0f, 0.0f, 1.0f};
    MakeQuad(5.0f, 10.0f); // pixels 32 to 96 on both axes
    QvMat4 identity, projection;
    QvMat4Identity(identity);
    // A field of view of 90 degrees shows 10 units to each side at depth 10, so a quad reaching 5
    // units covers the middle half of the view.
    QvMat4PerspectiveFovLH(projection, 1.5707963f, 1.0f, 1.0f, 100.0f);
    QvGraph9.SetWorldTransform(identity);
    QvGraph9.SetViewTransform(identity);
    QvGraph9.SetProjectionTransform(projection);
    QvGraph9.SetAmbient(0xFF000000);
    QvSceneType* scene = nullptr;
    ASSERT_TRUE(QvScene.CreateType(scene, "Quad"));
    QvScene.SetCurrentType(scene);
    QvScene.m_uCullMode = CULL_CCW;
    // Four texels span 64 pixels, 16 each. Point sampling keeps the edge between the two colours
    // at pixel 64 sharp; linear filtering would blend them there.
    QvGraph9.SetMinFilter(0, TEXF_POINT);
    QvGraph9.SetMagFilter(0, TEXF_POINT);
    QvGraph9.SetMipFilter(0, TEXF_NONE);

    QvGraph9.BeginScene();
    QvGraph9.Clear(CLEAR_TARGET | CLEAR_ZBUFFER, c_uClear);
    m->SetFixedFunctionStates();
    ASSERT_TRUE(QvRender.FixedFunction_SetInputBuffers_PosNormColTex1(m_pVertices, m_pIndices));
    QvGraph9.DrawIndexedTriangleList(4, 2);
    QvMaterial.ResetFixedFunctionStates();
    QvGraph9.EndScene();
    // The pixels must be fetched after the scene has ended and before the first ExpectPixel.
    ASSERT_TRUE(ReadBack());
    const int left[3] = {100, 50, 25}, right[3] = {25, 50, 100}, clear[3] = {0x10, 0x20, 0x30};
    int wrong = 0;
    // The columns 40, 56, 72 and 88 fall in the middle of the four texels, and 10 lies left of the
    // quad. Row 64 sits on a texel edge, harmless because each column has one colour.
    for (uint32_t y : {40u, 64u, 88u}) {
        ExpectPixel(40, y, left, wrong);
        ExpectPixel(56, y, left, wrong);
        ExpectPixel(72, y, right, wrong);
        ExpectPixel(88, y, right, wrong);
        ExpectPixel(10, y, clear, wrong);
    }
    EXPECT_EQ(wrong, 0);
    // Correct pixels alone do not pass: the fixture must also have collected no messages, and any
    // it has are printed.
    EXPECT_TRUE(m_Messages.empty()) << All();
}

} // namespace
