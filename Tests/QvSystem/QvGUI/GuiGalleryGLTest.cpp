// The dialog of every widget kind on the OpenGL backend, on Mesa under an X
// server of the test's own, with the game tree's textures and a scripted
// user on the null window and input: the tip placed beside the dialog, the
// dialog dragged by its top band, the text button toggled on, the slider
// dragged from position 1 to 8 and a word typed into the edit box. The
// screenshot is read at named points: each band of the dialog frame where
// its frame values put it after the drag (and nothing where it was before),
// the pressed texture on the toggled button and the normal one on the
// other, the slider control at its new place and the groove at its old one,
// a stem of the typed word, the caret after it and the tip's band.
#include <FreeImage.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "GuiGLFixture.h"
#include "GuiGallery.h"
#include "GuiScript.h"
#include "Platform/Input/NullInputBackend.h"
#include "Platform/Window/NullWindowBackend.h"
#include "QvSystem/QvGUI/QvCursor.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvEditBox.h"
#include "QvSystem/QvGUI/QvHorizSlider.h"
#include "QvSystem/QvGUI/QvMouse.h"
#include "QvSystem/QvGUI/QvTextButton.h"
#include "QvSystem/QvGUI/QvToolTip.h"
#include "QvSystem/QvInput/QvInput.h"
#include "QvSystem/QvSprite/QvSprite.h"
#include "QvSystem/QvTexture/QvTexture.h"
#include "QvSystem/QvWindows/QvWindows.h"
#include "TestSupport/KeptScreenshot.h"
#include "TreeTextures.h"

using namespace Platform::Graphics;
using namespace GuiTest;

extern "C" const char* __lsan_default_suppressions() { return GuiTest::c_szGLLeakSuppressions; }

namespace {

constexpr uint32_t c_uClear = 0xFF202020;
constexpr float c_fStartX = 24, c_fStartY = 24, c_fDragBy = 16;

class GuiGalleryGLTest : public GuiGLFixture {
protected:
    GuiGalleryGLTest() : GuiGLFixture(1024, 768) {}
    void SetUp() override {
        GuiGLFixture::SetUp();
        if (IsSkipped()) return;
        std::snprintf(QvConfig.ApplicationReadPath, sizeof QvConfig.ApplicationReadPath, "%s/GameTree/",
                      ZENTRO_BINARY_DIR);
        Platform::SetWindowBackend(&m_Window);
        Platform::SetInputBackend(&m_Input);
        QvWindows = QvWindowsSystem();
        QvInput = QvInputSystem();
        QvWindows.RegisterWindowClass(nullptr);
        QvWindows.OpenWindow(u"Zentro");
        ASSERT_TRUE(QvInput.InitSystem() && QvInput.CreateKeyboardDevice() && QvInput.CreateMouseDevice());
        ASSERT_TRUE(QvMouse.CreateType(QvGUI.m_pMouse, "Mouse"));
        QvGUI.m_pMouse->m_bAbsolute = true;
        m_User.Play({}); // the first input update acquires the devices
    }
    void TearDown() override {
        if (!OwnDisplayIsUp()) return;
        GuiGallery::Release(m_Gallery);
        if (QvGUI.m_pMouse) QvGUI.m_pMouse->Release();
        QvGUI = QvGUISystem();
        QvMouse.ReleaseAllTypes();
        QvSprite.ReleaseAllTypes();
        QvTexture.ReleaseAllTypes();
        QvInput.ReleaseMouseDevice();
        QvInput.ReleaseKeyboardDevice();
        QvInput.ReleaseSystem();
        QvWindows.DestroyWindow();
        QvWindows.UnregisterWindowClass();
        Platform::WindowMessage m;
        while (Platform::PeekMessage(m)) {}
        Platform::SetInputBackend(nullptr);
        Platform::SetWindowBackend(nullptr);
        GuiGLFixture::TearDown();
    }
    // One frame of the user and the gallery, drawn; the last one presented.
    void Frame(const Input& in, bool present = false) {
        m_User.Play(in);
        GuiGallery::Update(m_Gallery);
        QvGraph9.BeginScene();
        QvGraph9.Clear(CLEAR_TARGET | CLEAR_ZBUFFER, c_uClear);
        QvGraph9.SetZEnable(false);
        GuiGallery::Render(m_Gallery);
        QvGraph9.SetZEnable(true);
        QvGraph9.EndScene();
        if (present) QvGraph9.Present();
    }
    // The mouse moved there, pressed, then released (frames of their own).
    void Click(float x, float y) {
        Frame({.x = x, .y = y, .buttons = 0});
        Frame({.buttons = 1});
        Frame({.buttons = 0});
    }
    // Where a point of the dialog's own is on the screen.
    float X(float x) const { return m_Gallery.dialog->m_Position.x + x; }
    float Y(float y) const { return m_Gallery.dialog->m_Position.y + y; }

    Platform::NullWindowBackend m_Window;
    Platform::NullInputBackend m_Input;
    GuiTest::ScriptedUser m_User{m_Window};
    GuiGallery::Gallery m_Gallery;
};

TEST_F(GuiGalleryGLTest, AScriptedUserPressesTypesAndDragsInTheDialogOfEveryWidget) {
    AssetGen::SSources sources;
    std::string err;
    ASSERT_TRUE(GuiTest::ReadTreeSources(sources, err)) << err;
    const AssetGen::STextureRecipe dialogFrame =
        TreeTexture(sources, "UI/Component/DarkBlueRoundedDialogBox_Transparent");
    const AssetGen::STextureRecipe pressed = TreeTexture(sources, "UI/Component/GreenRoundedButton_Pressed");
    const AssetGen::STextureRecipe normal = TreeTexture(sources, "UI/Component/GreenRoundedButton_Normal");
    const AssetGen::STextureRecipe groove = TreeTexture(sources, "UI/Component/DarkBlueHorizSliderGroove_Normal");
    const AssetGen::STextureRecipe control =
        TreeTexture(sources, "UI/Component/DarkBluePointedDownHorizSliderControl_Normal");
    const AssetGen::STextureRecipe caret = TreeTexture(sources, "UI/TextCursor");
    const AssetGen::STextureRecipe tipFrame = TreeTexture(sources, "UI/Component/ToolTip");
    // The frame values are the texture's bands, so each band is drawn whole.
    ASSERT_EQ(dialogFrame.aiEdges[0], (int)GuiGallery::c_fBandLeft);
    ASSERT_EQ(dialogFrame.aiEdges[1], (int)GuiGallery::c_fBandTop);
    ASSERT_EQ(dialogFrame.aiEdges[2], (int)GuiGallery::c_fBandRight);
    ASSERT_EQ(dialogFrame.aiEdges[3], (int)GuiGallery::c_fBandBottom);
    ASSERT_EQ(pressed.aiEdges[0], (int)GuiGallery::c_fButtonFrame);

    ASSERT_TRUE(GuiGallery::Build(m_Gallery, c_fStartX, c_fStartY)) << All();
    QvDialogBoxInst* dialog = m_Gallery.dialog;
    QvHorizSliderInst* slider = m_Gallery.horizSlider;

    // The tip is placed where the mouse is when it first shows: right of the dialog.
    Frame({.x = 880, .y = 60, .buttons = 0, .focus = 1});
    ASSERT_GE(m_Gallery.tip->m_Position.x, c_fStartX + GuiGallery::c_fWidth + c_fDragBy);

    // The dialog dragged by its top band.
    Frame({.x = 300, .y = 40});
    Frame({.buttons = 1});
    Frame({.x = 300 + c_fDragBy, .y = 40 + c_fDragBy});
    Frame({.buttons = 0});
    ASSERT_EQ(dialog->m_Position.x, c_fStartX + c_fDragBy);
    ASSERT_EQ(dialog->m_Position.y, c_fStartY + c_fDragBy);

    // A click toggles the text button on; it stays pressed.
    const GuiGallery::Rect button = GuiGallery::c_TextButton;
    Click(X(button.x + button.width / 2), Y(button.y + button.height / 2));
    ASSERT_TRUE(m_Gallery.textButton->IsSelected);

    // The slider's control taken from position 1 to position 8: its centre
    // goes along the groove less its margins in 10 steps.
    const GuiGallery::Rect s = GuiGallery::c_HorizSlider;
    const float travel = s.width - 2 * GuiGallery::c_fSliderMargin;
    auto controlCentre = [&](int value) {
        return X(s.x + GuiGallery::c_fSliderMargin + travel * (float)value / (GuiGallery::c_iSliderPositions - 1));
    };
    const float sliderMiddle = Y(s.y + s.height / 2);
    const float half = GuiGallery::c_fSliderControlWidth / 2;
    ASSERT_EQ(slider->m_iValue, 1);
    Frame({.x = controlCentre(1), .y = sliderMiddle});
    Frame({.buttons = 1});
    ASSERT_TRUE(slider->IsDragging);
    Frame({.x = controlCentre(8), .y = sliderMiddle});
    Frame({.buttons = 0});
    ASSERT_EQ(slider->m_iValue, 8);

    // A word typed into the edit box, a character a frame; the screenshot
    // is of the frame of the last one, which shows the caret.
    const GuiGallery::Rect edit = GuiGallery::c_EditBox;
    Click(X(edit.x + edit.width / 2), Y(edit.y + edit.height / 2));
    ASSERT_TRUE(m_Gallery.editBox->HasFocus);
    Frame({.x = 880, .y = 700});
    for (const char* c : {"H", "e", "l", "l"}) Frame({.text = c});
    Frame({.text = "o"}, true);
    ASSERT_STREQ(std::string(m_Gallery.editBox->m_pText, m_Gallery.editBox->m_pText + 5).c_str(), "Hello");
    ASSERT_TRUE(QvGUI.m_pCaret && QvGUI.m_pCaret->IsShowing());
    const QvVec2 caretAt = QvGUI.m_pCaret->m_Position;
    ASSERT_TRUE(QvGraph9.TakeScreenShot()) << All();
    const TestSupport::KeptScreenshot screenshot("GuiGalleryGLTest", "GuiGallery.png");
    FIBITMAP* image = screenshot.Image();
    ASSERT_NE(image, nullptr);

    auto at = [&](float x, float y) { return ScreenshotPixel(image, (uint32_t)x, (uint32_t)y); };
    const float w = GuiGallery::c_fWidth, h = GuiGallery::c_fHeight;
    struct Spot {
        const char* szWhat;
        float x, y; // on the screen
        uint32_t uColour;
    };
    const Spot spots[] = {
        {"dialog's left band", X(16), Y(h / 2), dialogFrame.auBands[0] | 0xFF000000},
        {"dialog's left band, top corner", X(4), Y(4), dialogFrame.auBands[0] | 0xFF000000},
        {"dialog's top band", X(w / 2), Y(8), dialogFrame.auBands[1] | 0xFF000000},
        {"dialog's top band, lowest row", X(w / 2), Y(GuiGallery::c_fBandTop - 2), dialogFrame.auBands[1] | 0xFF000000},
        {"dialog's right band", X(w - 16), Y(h / 2), dialogFrame.auBands[2] | 0xFF000000},
        {"dialog's bottom band", X(w / 2), Y(h - 16), dialogFrame.auBands[3] | 0xFF000000},
        {"where the dialog's left edge was", c_fStartX + 4, Y(h / 2), c_uClear},
        {"toggled button's pressed centre", X(button.x + 24), Y(button.y + button.height / 2),
         pressed.uColour | 0xFF000000},
        {"toggled button's band", X(button.x + 8), Y(button.y + button.height / 2), pressed.auBands[0] | 0xFF000000},
        {"graph button's normal centre", X(460 + 32), Y(112 + 22), normal.uColour | 0xFF000000},
        {"slider control at position 8, left edge", controlCentre(8) - half + 1, sliderMiddle,
         control.uColour | 0xFF000000},
        {"slider control at position 8, right edge", controlCentre(8) + half - 1, sliderMiddle,
         control.uColour | 0xFF000000},
        {"slider groove left of the control", controlCentre(8) - half - 2, sliderMiddle, groove.uColour | 0xFF000000},
        {"slider groove at position 1", controlCentre(1), sliderMiddle, groove.uColour | 0xFF000000},
        {"caret", caretAt.x + 1, caretAt.y + 10, caret.uColour | 0xFF000000},
        {"tip's left band", m_Gallery.tip->m_Position.x + 8, m_Gallery.tip->m_Position.y + m_Gallery.tip->m_Size.y / 2,
         tipFrame.auBands[0] | 0xFF000000},
    };
    for (const Spot& p : spots) EXPECT_EQ(at(p.x, p.y), p.uColour) << p.szWhat << " at (" << p.x << ", " << p.y << ")";

    // The frame's translucent centre, blended over the clear colour, a
    // little way past each band (the stretched centre's first texels are
    // filtered with the band's): a slice cut at other texels would stretch
    // a band's colour over these points.
    const uint32_t centre = dialogFrame.uColour, alpha = centre >> 24;
    auto blend = [&](int shift) {
        return (int)((((centre >> shift) & 0xFF) * alpha + ((c_uClear >> shift) & 0xFF) * (255 - alpha)) / 255);
    };
    const struct {
        const char* szWhat;
        float x, y;
    } inside[] = {
        {"below the top band", X(600), Y(GuiGallery::c_fBandTop + 16)},
        {"above the bottom band", X(600), Y(h - GuiGallery::c_fBandBottom - 16)},
        {"right of the left band", X(GuiGallery::c_fBandLeft + 16), Y(h / 2 + 10)},
        {"left of the right band", X(w - GuiGallery::c_fBandRight - 16), Y(h / 2 + 60)},
        {"in the middle", X(600), Y(h / 2 + 150)},
    };
    for (const auto& p : inside) {
        const uint32_t got = at(p.x, p.y);
        for (int shift : {16, 8, 0})
            EXPECT_NEAR((int)((got >> shift) & 0xFF), blend(shift), 3)
                << "dialog centre " << p.szWhat << " at (" << p.x << ", " << p.y << "): " << std::hex << got;
    }

    // The word: between the left margin and the caret, rows of the letters'
    // height each holding a run of at least two pixels in the text colour
    // (stems, not stray antialiased pixels), and none past the caret.
    const float textLeft = X(edit.x + GuiGallery::c_fEditMarginLeft);
    int stemRows = 0;
    for (float y = Y(edit.y); y < Y(edit.y + edit.height); ++y) {
        int run = 0, longest = 0;
        for (float x = textLeft; x < caretAt.x; ++x) {
            run = at(x, y) == GuiGallery::c_uEditText ? run + 1 : 0;
            if (run > longest) longest = run;
        }
        if (longest >= 2) ++stemRows;
        for (float x = caretAt.x + 4; x < X(edit.x + edit.width); ++x)
            EXPECT_NE(at(x, y), GuiGallery::c_uEditText) << "text past the caret at (" << x << ", " << y << ")";
    }
    EXPECT_GE(stemRows, (int)(GuiGallery::c_fEditFont * 0.4f)) << "no stem of the typed word";
    EXPECT_GT(caretAt.x, textLeft + 3 * GuiGallery::c_fEditFont * 0.5f) << "the caret after five letters";
    EXPECT_TRUE(m_Messages.empty()) << All();
}

} // namespace
