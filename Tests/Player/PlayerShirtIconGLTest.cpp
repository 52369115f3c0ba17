// Shirt icons on the OpenGL backend under SDL's offscreen driver: a plain
// dark red shirt rendered into a team's buttons and drawn as an icon over
// the whole 128 x 128 screen, checked by pixels: the shirt, the white badge
// on its chest, the see-through shadow below its hem, the clear beside it,
// and a team's plain, hovered and pressed buttons.
#include <gtest/gtest.h>

#include "MatchCore/MatchState/GameAssert.h"
#include "Player/PlayerKit.h"
#include "Player/PlayerShirtIcon.h"
#include "QvSystem/QvDynMesh2D/QvDynMesh2D.h"
#include "QvSystem/QvEffect/EffectTexts.h"
#include "QvSystem/QvEffect/QvEffect.h"
#include "QvSystem/QvGraph9/GLFixture.h"
#include "QvSystem/QvSprite/QvSprite.h"
#include "QvSystem/QvTexture/QvTexture.h"

using namespace Platform::Graphics;

namespace {

constexpr uint32_t c_uClear = 0xFF404040;

class PlayerShirtIconGLTest : public GLFixture {
protected:
    void TearDown() override {
        if (m_pButtonCopy) m_pButtonCopy->Release();
        PlayerShirtIcon.Release();
        PlayerKit.ReleaseAll();
        QvSprite.ReleaseAllTypes();
        QvDynMesh2D.ReleaseAllTypes();
        QvEffect.ReleaseAllTypes();
        QvTexture.ReleaseAllTypes();
        QvTexture.m_bLoadEnable = true;
        GLFixture::TearDown();
    }
    // Pixel (x, y) of a read-back surface against 0xRRGGBB, within 3.
    void Expect(Surface* surface, uint32_t x, uint32_t y, uint32_t rgb, const char* what) {
        const int expected[3] = {(int)(rgb >> 16 & 0xFF), (int)(rgb >> 8 & 0xFF), (int)(rgb & 0xFF)};
        Surface* saved = m_pCopy;
        m_pCopy = surface;
        int wrong = 0;
        ExpectPixel(x, y, expected, wrong);
        m_pCopy = saved;
        EXPECT_EQ(wrong, 0) << what;
    }
    Surface* m_pButtonCopy = nullptr;
};

TEST_F(PlayerShirtIconGLTest, AnIconShowsTheShirtItsBadgeAndShadowAndThePressedButtonIsDarker) {
    QvConfig.VirtualScreenWidth = QvConfig.VirtualScreenHeight = (int32_t)c_uSize;
    QvConfig.CalcVirtualScreenConstants();
    EffectTexts::Write("SM2_2D_VertCol_BaseTex", EffectTexts::c_szPlain);
    EffectTexts::Write("SM2_2D_VertCol", EffectTexts::c_szPlain);
    // The catalogue's colours without its masks: every shirt is plain.
    QvTexture.m_bLoadEnable = false;
    ASSERT_TRUE(PlayerKit.LoadAllItems());
    QvTexture.m_bLoadEnable = true;
    const uint16_t kit[5] = {8002, 8101, 1903, 8300, 1905}; // dark red, 0xB61446
    Team.SetPlayerKitUniqueItemIDData(0, CTeam::eKitType_Outfield, kit);
    ASSERT_TRUE(PlayerShirtIcon.Load()) << All();
    PlayerShirtIcon.GenerateShirtButtonTextures(0, CTeam::eKitType_Outfield);

    QvGraph9.BeginScene();
    QvGraph9.Clear(CLEAR_TARGET | CLEAR_ZBUFFER, c_uClear);
    QvGraph9.SetZEnable(false);
    PlayerShirtIcon.RenderShirtIcon(0.0f, 0.0f, (float)c_uSize, (float)c_uSize, 0xFFFFFFFF, 0);
    QvGraph9.SetZEnable(true);
    QvGraph9.EndScene();
    ASSERT_TRUE(ReadBack());

    // The 256-pixel picture at half size: the body from x 62 to 180 down to
    // y 228, the badge about (133, 128), the shadow 20 lower.
    Expect(m_pCopy, 35, 100, 0xB61446, "the shirt's body");
    Expect(m_pCopy, 10, 45, 0xB61446, "a sleeve");
    Expect(m_pCopy, 66, 64, 0xFFFFFF, "the badge");
    Expect(m_pCopy, 49, 64, 0x000000, "the badge's rim");
    Expect(m_pCopy, 125, 125, 0x404040, "beside the shirt");
    Expect(m_pCopy, 125, 5, 0x404040, "above the sleeve");
    const uint32_t shadow = ReadPixel(m_pCopy, 60, 120);
    const int shade = (int)(shadow >> 16 & 0xFF);
    EXPECT_GT(shade, 8) << "the shadow lets the clear through";
    EXPECT_LT(shade, 0x40 - 8) << "the shadow darkens the clear";
    EXPECT_EQ(shadow >> 16 & 0xFF, shadow & 0xFF) << "the shadow is grey";

    // The pressed button straight from its target: each channel 0x40 darker.
    ASSERT_EQ(QvGraph9.m_pD3DDevice->CreateOffscreenPlainSurface(c_uSize, c_uSize, FMT_A8R8G8B8, POOL_SYSTEMMEM,
                                                                  &m_pButtonCopy),
              GFX_OK);
    QvTextureType* pressed = PlayerShirtIcon.ButtonTexture(0, CPlayerShirtIcon::eButton_PlayerPressed);
    ASSERT_EQ(QvGraph9.m_pD3DDevice->GetRenderTargetData(pressed->m_pTargetSurface, m_pButtonCopy), GFX_OK);
    Expect(m_pButtonCopy, 35, 100, 0x760006, "the pressed shirt");
    Expect(m_pButtonCopy, 66, 64, 0xFFFFFF, "the pressed badge");

    // White (0xF8F8F8) brightens to the top and darkens by 0x40.
    const uint16_t white[5] = {8000, 8101, 1903, 8300, 1905};
    Team.SetPlayerKitUniqueItemIDData(1, CTeam::eKitType_Outfield, white);
    PlayerShirtIcon.GenerateShirtButtonTextures(1, CTeam::eKitType_Outfield);
    struct Case {
        CPlayerShirtIcon::EButton eButton;
        uint32_t uRgb;
    };
    for (const Case& c : {Case{CPlayerShirtIcon::eButton_PlayerNormal, 0xF8F8F8},
                          Case{CPlayerShirtIcon::eButton_PlayerHovered, 0xFFFFFF},
                          Case{CPlayerShirtIcon::eButton_PlayerPressed, 0xB8B8B8}}) {
        QvTextureType* button = PlayerShirtIcon.ButtonTexture(1, c.eButton);
        ASSERT_EQ(QvGraph9.m_pD3DDevice->GetRenderTargetData(button->m_pTargetSurface, m_pButtonCopy), GFX_OK);
        Expect(m_pButtonCopy, 35, 100, c.uRgb, button->m_szName);
    }
}

} // namespace
