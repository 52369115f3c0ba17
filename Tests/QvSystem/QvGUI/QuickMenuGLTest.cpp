// The quick menu on the OpenGL backend, on Mesa under an X server of the
// test's own: the front end's menu look with the asset tree's own item box
// and selector textures (their recipes read from the generator's inventory),
// three items, a separator after the first and an icon on the third, opened
// at (300, 200), drawn, presented and taken as a screenshot. Named points
// find each border band of the item box where its texel columns and rows put
// it, the selector's band and centre on the selected row and the icon, so a
// cell cut from the wrong texels, a row in the wrong place or a selector on
// the wrong row fails.
#include <FreeImage.h>
#include <gtest/gtest.h>

#include <string>

#include "GuiGLFixture.h"
#include "QuickMenuLook.h"
#include "QvSystem/QvGUI/QvQuickMenu.h"
#include "TestSupport/KeptScreenshot.h"
#include "TreeTextures.h"

using namespace Platform::Graphics;
using namespace GuiTest;

extern "C" const char* __lsan_default_suppressions() { return GuiTest::c_szGLLeakSuppressions; }

namespace {

constexpr uint32_t c_uClear = 0xFF202020, c_uIcon = 0xFFD02090;

class QuickMenuGLTest : public GuiGLFixture {
protected:
    QuickMenuGLTest() : GuiGLFixture(512, 384) {}
    void TearDown() override {
        QvQuickMenu.ReleaseAllInsts();
        QvQuickMenu.ReleaseAllTypes();
        GuiGLFixture::TearDown();
    }
};

TEST_F(QuickMenuGLTest, AnOpenMenuShowsItsBandsSelectorAndIcon) {
    AssetGen::SSources sources;
    std::string err;
    ASSERT_TRUE(GuiTest::ReadTreeSources(sources, err)) << err;
    const AssetGen::STextureRecipe box = TreeTexture(sources, "UI/Component/ItemBox_Normal");
    const AssetGen::STextureRecipe selector = TreeTexture(sources, "UI/Component/ItemSelector_Normal");
    ASSERT_EQ(box.iWidth, 128);
    ASSERT_EQ(selector.iWidth, 32);
    WriteTexture(box);
    WriteTexture(selector);
    WriteTexture(TreeTexture(sources, "UI/Component/ItemSelector_Disabled"));
    AssetGen::STextureRecipe icon;
    icon.strName = "UI/Icon", icon.strPattern = "solid", icon.iWidth = 16, icon.iHeight = 16, icon.uColour = c_uIcon;
    WriteTexture(icon);

    ASSERT_TRUE(QvGUI.CreateFont(c_szQvDefaultGUIFontFace, 700, false, 32, 64, 32, 6144)) << All();
    QvQuickMenuType* type = nullptr;
    ASSERT_TRUE(QvQuickMenu.CreateType(type, "General"));
    SetFrontEndQuickLook(type);
    ASSERT_TRUE(type->LoadTextureTypes("UI/Component/ItemBox_Normal", "UI/Component/ItemBox_Normal",
                                       "UI/Component/ItemSelector_Normal", "UI/Component/ItemSelector_Disabled"))
        << All();
    QvTextureType* iconTexture = nullptr;
    ASSERT_TRUE(QvTexture.LoadType(iconTexture, "UI/Icon", true)) << All();
    QvQuickMenuInst* menu = nullptr;
    ASSERT_TRUE(type->CreateInst(menu, "Buddy"));
    ASSERT_TRUE(menu->AddItem(1, u"One", nullptr));
    ASSERT_TRUE(menu->AddItem(2, u"Two", nullptr));
    ASSERT_TRUE(menu->AddItem(3, u"Three", iconTexture));
    iconTexture->Release(); // the item holds its own reference
    menu->SetItemSeparator(1, true);
    QvQuickMenu.CloseAllInsts();
    menu->IsOpen = true;
    menu->m_iSelected = 0;
    menu->SetPos(300, 200);

    QvGraph9.BeginScene();
    QvGraph9.Clear(CLEAR_TARGET | CLEAR_ZBUFFER, c_uClear);
    QvGraph9.SetZEnable(false);
    menu->Update();
    menu->Render();
    QvGraph9.SetZEnable(true);
    QvGraph9.EndScene();
    QvGraph9.Present();
    ASSERT_TRUE(QvGraph9.TakeScreenShot()) << All();
    const TestSupport::KeptScreenshot screenshot("QuickMenuGLTest", "QuickMenu.png");
    FIBITMAP* image = screenshot.Image();
    ASSERT_NE(image, nullptr);

    // Columns from x 300: left border 24, icon column 20, gap 8, text
    // column (the widest name), right border 32. Rows from y 200: top strip
    // to 224, item 1 to 244, separator to 256, item 2 to 288, item 3 to the
    // bottom strip at 308, which ends at 340. The selector spans the first
    // row (y 212..244) from x 312; the third item's icon 316..344 x 290..318.
    const uint32_t right = (uint32_t)(300 + menu->m_Size.x);
    ASSERT_GT(menu->m_fTextWidth, 30.0f);
    struct Spot {
        const char* szWhat;
        uint32_t x, y, uColour;
    };
    const Spot spots[] = {
        {"left border band", 310, 270, box.auBands[0] | 0xFF000000},
        {"top strip band", 360, 205, box.auBands[1] | 0xFF000000},
        {"right border band", right - 10, 270, box.auBands[2] | 0xFF000000},
        {"bottom strip band", 360, 330, box.auBands[3] | 0xFF000000},
        {"item band in the gap column", 348, 270, box.uColour | 0xFF000000},
        {"selector band on the first row", 316, 228, selector.auBands[0] | 0xFF000000},
        {"selector centre on the first row", 340, 228, selector.uColour | 0xFF000000},
        {"no selector on the second row", 340, 272, box.uColour | 0xFF000000},
        {"the third item's icon", 330, 304, c_uIcon},
        {"left of the menu", 290, 270, c_uClear},
        {"below the menu", 360, 350, c_uClear},
    };
    for (const Spot& s : spots) EXPECT_EQ(ScreenshotPixel(image, s.x, s.y), s.uColour) << s.szWhat;
    EXPECT_TRUE(m_Messages.empty()) << All();
}

} // namespace
