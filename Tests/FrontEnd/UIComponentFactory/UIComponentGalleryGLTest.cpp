// One clone of each template on the OpenGL backend, on Mesa under an X
// server of the test's own, with the game tree's textures: the screenshot
// read at named points shows each nine-slice frame's bands where its frame
// values put them and its centre inside, and each button's normal texture.
#include <FreeImage.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "FrontEnd/IconManager/IconManager.h"
#include "FrontEnd/UIComponentFactory/FactoryRelease.h"
#include "FrontEnd/UIComponentFactory/UIComponentFactory.h"
#include "GuiGLFixture.h"
#include "Platform/Audio/Audio.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvHorizSlider.h"
#include "QvSystem/QvGUI/QvHorizSpinner.h"
#include "QvSystem/QvGUI/QvProgressBar.h"
#include "QvSystem/QvGUI/QvRichEditBox.h"
#include "QvSystem/QvGUI/QvTextBox.h"
#include "QvSystem/QvGUI/QvTextButton.h"
#include "QvSystem/QvGUI/QvVertDivider.h"
#include "QvSystem/QvGUI/QvVertScrollBar.h"
#include "QvSystem/QvSound/QvSound.h"
#include "QvSystem/QvSprite/QvSprite.h"
#include "QvSystem/QvTexture/QvTexture.h"
#include "TestSupport/KeptScreenshot.h"
#include "TreeTextures.h"

using namespace Platform::Graphics;
using namespace GuiTest;

// LeakSanitizer looks this hook up by its exact name, so it needs C linkage and must stay outside
// the unnamed namespace.
extern "C" const char* __lsan_default_suppressions() { return GuiTest::c_szGLLeakSuppressions; }

namespace {

// Opaque dark grey, alpha in the top byte. The panel spans the whole window, so this colour can
// show only where the panel draws nothing.
constexpr uint32_t c_uClear = 0xFF202020;
using F = CUIComponentFactory;

// Adds the texture path and the sound system to the GL fixture, both in place before the test body
// makes the factory, and takes them down again after the factory's clones.
class UIComponentGalleryGLTest : public GuiGLFixture {
protected:
    // The window has the size of the panel made in the test, so screenshot pixels and panel
    // coordinates agree one to one.
    UIComponentGalleryGLTest() : GuiGLFixture(1024, 768) {}
    void SetUp() override {
        GuiGLFixture::SetUp();
        // A skip inside the base SetUp returns only from that function, so without this check the
        // set-up would go on after the test was skipped.
        if (IsSkipped()) return;
        // The path ends in a slash and has to be set before the icon manager and the factory are
        // created in the test body. The size argument bounds the write to the array.
        std::snprintf(QvConfig.ApplicationReadPath, sizeof QvConfig.ApplicationReadPath, "%s/GameTree/",
                      ZENTRO_BINARY_DIR);
        // The backend is chosen before InitSystem starts the sound system on it; swapping the two
        // lines would start sound on whatever backend was set earlier.
        Platform::SetAudioBackend(Platform::AudioBackend::Null);
        ASSERT_TRUE(QvSound.InitSystem());
    }
    // GoogleTest runs TearDown after a skipped or failed SetUp too, hence the display check. The
    // factory's kinds go first, then the sound types, then the sound system, and the GL fixture
    // last, so that each layer is released while the one below it still stands.
    void TearDown() override {
        if (!OwnDisplayIsUp()) return;
        GuiTest::ReleaseFactoryKinds();
        QvSound.ReleaseAllTypes();
        QvSound.ReleaseSystem();
        GuiGLFixture::TearDown();
    }
};

// Expected colours come from the same recipes the tree's textures are described by, so a changed
// recipe colour needs no edit here, while a changed band width or clone position does. A failed
// ASSERT leaves the body at once; TearDown still releases what was made by then.
TEST_F(UIComponentGalleryGLTest, EveryTemplatesCloneShowsItsFramesAndNormalTextures) {
    AssetGen::SSources sources;
    std::string err;
    ASSERT_TRUE(ReadTreeSources(sources, err)) << err;
    ASSERT_TRUE(IconManager.Create()) << All();
    ASSERT_TRUE(UIComponentFactory.Create()) << All();
    F& f = UIComponentFactory;

    // The panel every other clone is on, and a 300 x 200 dialog above it.
    QvDialogBoxInst *panel = nullptr, *dialog = nullptr;
    // Most clones are given this panel as their parent and are drawn through its Render. The
    // dialog below ends at x 320 and y 220, and the clones whose pixels are read start at y 260,
    // so it covers none of them.
    ASSERT_TRUE(f.CreateDarkGreenOpaqueDialogBox(panel, 0, 0, 1024, 768, 0, nullptr));
    ASSERT_TRUE(f.CreateMediumBlueOpaqueDialogBox(dialog, 20, 20, 300, 200, 0, nullptr));

    // These creators share one signature, so a pointer to member lets a table drive them; creators
    // with other parameters are called one by one further down.
    struct Button {
        bool (CUIComponentFactory::*create)(QvDialogBoxInst*, float, float, float, QvTextButtonInst*&);
        float x, y, w;
        const char* szNormal;
        // Width in pixels of the left band; the test reads that band at half this width.
        int32_t iLeftBand;
    };
    // Within a row the buttons leave gaps: 120 wide at steps of 140 in the first, 160 wide at a
    // step of 180 in the second. An added button must keep clear of its neighbours, or its points
    // read another clone's pixels.
    const Button buttons[] = {
        {&F::CreateDarkBlueRoundedButton, 20, 260, 120, "UI/Component/DarkBlueRoundedButton_Normal", 16},
        {&F::CreateDarkBluePointedRightButton, 160, 260, 120, "UI/Component/DarkBluePointedRightButton_Normal", 16},
        {&F::CreateGreenRoundedButton, 300, 260, 120, "UI/Component/GreenRoundedButton_Normal", 16},
        {&F::CreateGreenPointedRightButton, 440, 260, 120, "UI/Component/GreenPointedRightButton_Normal", 16},
        {&F::CreateYellowRoundedButton, 580, 260, 120, "UI/Component/YellowRoundedButton_Normal", 16},
        {&F::CreateDarkBlueTabMenuButton, 20, 320, 160, "UI/Component/DarkBlueTabMenuButton_Normal", 32},
        {&F::CreateDarkGreenTabMenuButton, 200, 320, 160, "UI/Component/DarkGreenTabMenuButton_Normal", 32},
    };
    for (const Button& b : buttons) {
        QvTextButtonInst* button = nullptr;
        // The parentheses around f.*b.create are required, since a call binds tighter than the .*
        // operator.
        ASSERT_TRUE((f.*b.create)(panel, b.x, b.y, b.w, button)) << b.szNormal;
    }
    QvTextButtonInst *orange = nullptr, *large = nullptr, *first = nullptr, *previous = nullptr, *next = nullptr,
                     *last = nullptr, *menuBar = nullptr;
    ASSERT_TRUE(f.CreateLightOrangeRoundedTextButton(panel, 720, 260, 120, 0, orange));
    ASSERT_TRUE(f.CreateLargeGreenTextButton(panel, 20, 460, large));
    // One call makes all four buttons in a row from x 380. The points below look for the last one
    // 480 further right, at x 860.
    ASSERT_TRUE(f.CreatePageButtons(panel, 380, 330, first, previous, next, last));
    // This creator takes no panel, so the panel's Update and Render do not reach the button; the
    // frame loop calls both on it directly.
    ASSERT_TRUE(f.CreateMenuBarRoundedTextButton(860, 260, 120, 0, menuBar));
    QvEditBoxInst* edit = nullptr;
    ASSERT_TRUE(f.CreateLabelledEditBox(panel, 500, 470, 200, 90, edit, 16));
    QvCheckBoxInst* check = nullptr;
    ASSERT_TRUE(f.CreateDarkBlueCheckBox(panel, 800, 470, 40, check));
    QvHorizSpinnerInst* spinner = nullptr;
    // The points read below put the left arrow at x 800, the value box at 822 and the right arrow
    // at 822 + 80 = 902, so the 80 is the width of the value box alone.
    ASSERT_TRUE(f.CreateDarkBlueHorizSpinner(panel, 800, 540, 80, 40, spinner));
    QvStaticGraphInst* greenPanel = nullptr;
    ASSERT_TRUE(f.CreateGreenPanel(panel, 500, 560, 200, 100, greenPanel));

    // The rest of the templates, once each, where no point is read.
    QvStaticGraphInst* g = nullptr;
    // Each of these pointers is reused and ends up holding only the last clone of its type, since
    // none is read again.
    QvStaticTextInst* t = nullptr;
    QvIconTextInst* it = nullptr;
    QvTextButtonInst* tb = nullptr;
    QvCheckBoxInst* cb = nullptr;
    QvRadioButtonInst* rb = nullptr;
    QvHorizSliderInst* sl = nullptr;
    QvHorizSpinnerInst* sp = nullptr;
    QvProgressBarInst* pb = nullptr;
    QvEditBoxInst* eb = nullptr;
    QvRichEditBoxInst* re = nullptr;
    QvTextBoxInst* tx = nullptr;
    QvVertScrollBarInst* vs = nullptr;
    QvVertDividerInst* vd = nullptr;
    QvDialogBoxInst* dd = nullptr;
    // The three transparent dialogs are only created: neither Update nor Render is called on them,
    // so they cannot cover the points read.
    ASSERT_TRUE(f.CreateDarkBlueTransparentDialogBox(dd, 0, 0, 10, 10, 0, nullptr));
    ASSERT_TRUE(f.CreateDarkGreenTransparentDialogBox(dd, 0, 0, 10, 10, 0, nullptr));
    ASSERT_TRUE(f.CreateChatRoomTransparentDialogBox(dd, 0, 0, 10, 10, 0, nullptr));
    ASSERT_TRUE(f.CreateGreenFlatBottomPanel(panel, 340, 20, 60, 60, g));
    ASSERT_TRUE(f.CreateGreenFlatPanel(panel, 410, 20, 60, 60, g));
    ASSERT_TRUE(f.CreatePlayer01Pictorial(panel, 480, 20, 40, 40, g));
    ASSERT_TRUE(f.CreatePlayer02Pictorial(panel, 530, 20, 40, 40, g));
    ASSERT_TRUE(f.CreatePlayer03Pictorial(panel, 580, 20, 40, 40, g));
    ASSERT_TRUE(f.CreatePlayer04Pictorial(panel, 630, 20, 40, 40, g));
    ASSERT_TRUE(f.CreatePlayerControlsPictorial(panel, 680, 20, 40, 40, g));
    ASSERT_TRUE(f.CreateScenePictorial(panel, 730, 20, 40, 40, g));
    ASSERT_TRUE(f.CreateSeparator(panel, 780, 20, 40, 2, g));
    ASSERT_TRUE(f.CreateSelector(panel, g));
    ASSERT_TRUE(f.CreateColumnPanel(panel, 830, 20, 40, 40, g));
    ASSERT_TRUE(f.CreateVertDivider(panel, 20, 60, vd, 3));
    ASSERT_TRUE(f.CreateNormalWhiteStaticText(panel, 340, 90, 60, t));
    ASSERT_TRUE(f.CreateNormalGreenStaticText(panel, 410, 90, 60, t));
    ASSERT_TRUE(f.CreateNormalBlueStaticText(panel, 480, 90, 60, t));
    ASSERT_TRUE(f.CreateSmallWhiteStaticText(panel, 550, 90, 60, t));
    ASSERT_TRUE(f.CreateSmallGreenStaticText(panel, 620, 90, 60, t));
    ASSERT_TRUE(f.CreateSmallBlueStaticText(panel, 690, 90, 60, t));
    ASSERT_TRUE(f.CreateHeadingIconText(panel, 340, 120, 100, 1, it));
    ASSERT_TRUE(f.CreateNormalWhiteIconText(panel, 450, 120, 100, 2, it));
    // Like the other menu-bar button these two have no panel, but they are never updated or drawn;
    // the check is that creation succeeds.
    ASSERT_TRUE(f.CreateMenuBarPointedLeftTextButton(0, 0, 10, 0, tb));
    ASSERT_TRUE(f.CreateMenuBarPointedRightTextButton(0, 0, 10, 0, tb));
    ASSERT_TRUE(f.CreateGreenCheckBox(panel, 900, 120, 10, cb));
    ASSERT_TRUE(f.CreateSmallDarkBlueCheckBox(panel, 940, 120, 10, cb));
    ASSERT_TRUE(f.CreateRightLabelledCheckBox(panel, 980, 120, 10, cb));
    ASSERT_TRUE(f.CreateDarkBlueRadioButton(panel, 900, 170, 10, rb, 1));
    ASSERT_TRUE(f.CreateDarkBlueHorizSlider(panel, 560, 170, 10, sl));
    ASSERT_TRUE(f.CreateSmallDarkBlueHorizSlider(panel, 740, 170, 10, sl));
    ASSERT_TRUE(f.CreateGreenHorizSpinner(panel, 340, 200, 60, 10, sp));
    ASSERT_TRUE(f.CreateGreenProgressBar(panel, 560, 200, 100, 10, pb, nullptr));
    ASSERT_TRUE(f.CreateLabelledPasswordEditBox(panel, 700, 200, 100, 10, eb, 8));
    ASSERT_TRUE(f.CreateCommentsRichEditBox(panel, 340, 680, re));
    ASSERT_TRUE(f.CreateWhiteTextBox(panel, 860, 320, 60, 40, tx, 8));
    ASSERT_TRUE(f.CreateGreenTextBox(panel, 930, 320, 60, 40, tx, 8));
    ASSERT_TRUE(f.CreateDarkBlueVertScrollBar(panel, 860, 600, 32, 100, vs));
    ASSERT_TRUE(f.CreateGreenVertScrollBar(panel, 900, 600, 32, 100, vs));
    ASSERT_TRUE(f.CreateLightOrangeVertScrollBar(panel, 940, 600, 32, 100, vs));

    // The screenshot shows the second frame. Both begin with a clear, so nothing of the first is
    // left beneath it.
    for (int frame = 0; frame < 2; ++frame) {
        QvGUI.BeginFrame(0, 0);
        // All updates come before BeginScene, so the three roots are drawn in the state this
        // frame's input left them in.
        panel->Update();
        dialog->Update();
        menuBar->Update();
        QvGraph9.BeginScene();
        QvGraph9.Clear(CLEAR_TARGET | CLEAR_ZBUFFER, c_uClear);
        // With the depth test off the order of the Render calls decides what is on top: the dialog
        // and the menu-bar button cover the panel because they come after it. The test is switched
        // back on before the scene ends.
        QvGraph9.SetZEnable(false);
        panel->Render();
        dialog->Render();
        menuBar->Render();
        QvGraph9.SetZEnable(true);
        QvGraph9.EndScene();
    }
    QvGraph9.Present();
    ASSERT_TRUE(QvGraph9.TakeScreenShot()) << All();
    // Stays in scope to the end of the test, because image is read from it until the last colour
    // check.
    const TestSupport::KeptScreenshot screenshot("UIComponentGalleryGLTest", "UIComponentGallery.png");
    FIBITMAP* image = screenshot.Image();
    ASSERT_NE(image, nullptr);
    // Coordinates are truncated to whole pixels, so a half-pixel position reads the pixel to its
    // left or above.
    auto at = [&](float x, float y) { return ScreenshotPixel(image, (uint32_t)x, (uint32_t)y); };
    // Bands are indexed 0 left, 1 top, 2 right, 3 bottom. The alpha byte is forced to opaque
    // because the comparison covers all four bytes of the screenshot's pixel.
    auto band = [&](const char* name, int i) { return TreeTexture(sources, name).auBands[i] | 0xFF000000u; };
    auto centre = [&](const char* name) { return TreeTexture(sources, name).uColour | 0xFF000000u; };

    struct Spot {
        std::string what;
        float x, y;
        uint32_t colour;
    };
    const char* box = "UI/Component/MediumBlueRoundedDialogBox_Opaque";
    // The dialog's points follow from its place at 20, 20, its size of 300 x 200 and bands of 32
    // left, right and bottom and 64 on top. The left band covers x 20 to 51 and is read at 21, 36
    // and 50; the top band ends at y 83 and is read at 82. Centre points lie 6 pixels past each
    // band, for example x 20 + 32 + 6 = 58 and y 20 + 64 + 6 = 90.
    std::vector<Spot> spots = {
        {"dialog's left band", 20 + 16, 20 + 120, band(box, 0)},
        {"dialog's left band at its outer column", 20 + 1, 20 + 120, band(box, 0)},
        {"dialog's left band at its inner column", 20 + 30, 20 + 120, band(box, 0)},
        {"dialog's top band", 20 + 150, 20 + 8, band(box, 1)},
        {"dialog's top band, lowest row", 20 + 150, 20 + 62, band(box, 1)},
        {"dialog's right band", 20 + 300 - 16, 20 + 120, band(box, 2)},
        {"dialog's bottom band", 20 + 150, 20 + 200 - 16, band(box, 3)},
        {"dialog's bottom band, top row", 20 + 150, 20 + 200 - 30, band(box, 3)},
        {"dialog's centre below the top band", 20 + 150, 20 + 64 + 6, centre(box)},
        {"dialog's centre right of the left band", 20 + 32 + 6, 20 + 120, centre(box)},
        {"dialog's centre left of the right band", 20 + 300 - 32 - 6, 20 + 120, centre(box)},
        {"dialog's centre above the bottom band", 20 + 150, 20 + 200 - 32 - 6, centre(box)},
        {"panel's centre", 250, 420, centre("UI/Component/DarkGreenRoundedDialogBox_Opaque")},
        {"large green button's idle centre", 20 + 160, 460 + 96, centre("UI/Component/GreenRoundedButton_Pressed")},
        {"large green button's left band", 20 + 8, 460 + 96, band("UI/Component/GreenRoundedButton_Pressed", 0)},
        {"large green button's top band", 20 + 160, 460 + 8, band("UI/Component/GreenRoundedButton_Pressed", 1)},
        {"edit box's left band, beside the top band", 500 + 6, 470 + 4, band("UI/Component/EditBox_Normal", 0)},
        {"edit box's top band", 600, 470 + 6, band("UI/Component/EditBox_Normal", 1)},
        {"edit box's centre", 600, 470 + 15, centre("UI/Component/EditBox_Normal")},
        {"check box", 816, 486, TreeTexture(sources, "UI/Component/DarkBlueCheckBox_Normal").uColour | 0xFF000000u},
        {"spinner's left arrow", 811, 555,
         TreeTexture(sources, "UI/Component/DarkBlueHorizSpinnerLeftButton_Normal").uColour | 0xFF000000u},
        {"spinner's right arrow", 913, 555,
         TreeTexture(sources, "UI/Component/DarkBlueHorizSpinnerRightButton_Normal").uColour | 0xFF000000u},
        {"spinner's value box band", 822 + 6, 540 + 4, band("UI/Component/EditBox_Normal", 0)},
        {"light orange button's centre", 720 + 60, 260 + 17, centre("UI/Component/LightOrangeRoundedButton_Normal")},
        {"menu-bar button's centre", 860 + 60, 260 + 20, centre("UI/Component/MenuBarDarkBlueRoundedButton_Normal")},
        {"first page button's band", 380 + 10, 330 + 2, band("UI/Component/DarkBluePointedLeftButton_Normal", 0)},
        {"last page button's band", 380 + 480 + 8, 330 + 2, band("UI/Component/DarkBluePointedRightButton_Normal", 0)},
    };
    // The page buttons' icons beside their empty labels.
    for (const auto& [x, icon] : {std::pair{380.0f, "FirstPage"}, {380.0f + 480, "LastPage"}}) {
        const uint32_t colour =
            TreeTexture(sources, std::string("UI/Component/MenuIcon/") + icon + "Icon").uColour | 0xFF000000u;
        // The icon's exact column is not fixed here, so the row 17 below the button's top is
        // searched over 96 pixels, x 380 to 475 for the first page, and one pixel of the icon's
        // colour is enough.
        bool seen = false;
        for (float px = x; px < x + 96 && !seen; ++px) seen = at(px, 330 + 17) == colour;
        EXPECT_TRUE(seen) << icon << " icon on its page button";
    }
    // The page buttons' icons beside their empty labels.
    for (const auto& [x, icon] : {std::pair{380.0f, "FirstPage"}, {380.0f + 480, "LastPage"}}) {
        const uint32_t colour =
            TreeTexture(sources, std::string("UI/Component/MenuIcon/") + icon + "Icon").uColour | 0xFF000000u;
        bool seen = false;
        for (float px = x; px < x + 96 && !seen; ++px) seen = at(px, 330 + 17) == colour;
        EXPECT_TRUE(seen) << icon << " icon on its page button";
    }
    for (const Button& b : buttons) {
        // Two points per button. The first button, at 20, 260 and 120 wide, is read at x 80 for
        // its centre and x 28 for its 16-wide left band, both at y 277; the first tab button's
        // 32-wide band is read at x 36, y 337.
        spots.push_back({std::string(b.szNormal) + " centre", b.x + b.w / 2, b.y + 17, centre(b.szNormal)});
        spots.push_back(
            {std::string(b.szNormal) + " left band", b.x + b.iLeftBand / 2.0f, b.y + 17, band(b.szNormal, 0)});
    }
    // EXPECT rather than ASSERT, so one run reports every point that differs, with the colour
    // found in hex.
    for (const Spot& p : spots)
        EXPECT_EQ(at(p.x, p.y), p.colour)
            << p.what << " at (" << p.x << ", " << p.y << ")" << std::hex << " got " << at(p.x, p.y);

    // The white panel tinted by the green panel's colour.
    const uint32_t white = band("UI/Component/WhitePanel", 0), got = at(500 + 8, 560 + 50);
    // Red, green and blue are compared one by one; alpha is left out.
    for (int shift : {16, 8, 0}) {
        // Tinting multiplies channel by channel, scaled by 255. The tint has 0x80 in green and 0
        // in red and blue, so a white channel of 255 gives 255 * 128 / 255 = 128 in green and 0 in
        // the others.
        const int expected = (int)(((white >> shift) & 0xFF) * ((0xFF008000u >> shift) & 0xFF) / 255);
        // Two steps of leeway allow for rounding in the blend. The casts to int keep the
        // difference signed.
        EXPECT_NEAR((int)((got >> shift) & 0xFF), expected, 2) << "green panel's left band " << std::hex << got;
    }
    // Checked last, so a message gathered at any stage, from creation to the screenshot, fails the
    // test even when every pixel is right.
    EXPECT_TRUE(m_Messages.empty()) << All();
}

} // namespace
