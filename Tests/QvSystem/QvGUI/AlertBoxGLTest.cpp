// The "General" alert box on the OpenGL backend, on Mesa under an X server of
// the test's own: the asset tree's dialog frame and sign discs (their recipes
// read from the generator's inventory), a button frame of the test's own,
// opened with a message and two buttons, drawn, presented and taken as a
// screenshot. Named points find the sign's colour at its centre, a button's
// left band, the dialog's border band and the message text, so a part drawn
// in the wrong place, with the wrong sign or without its text fails.
#include <FreeImage.h>
#include <gtest/gtest.h>

#include <string>

#include "GuiGLFixture.h"
#include "QvSystem/QvGUI/QvAlertBox.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvDialogSign.h"
#include "TestSupport/KeptScreenshot.h"
#include "TreeTextures.h"

using namespace Platform::Graphics;
using namespace GuiTest;

extern "C" const char* __lsan_default_suppressions() { return GuiTest::c_szGLLeakSuppressions; }

namespace {

constexpr uint32_t c_uClear = 0xFF202020, c_uText = 0xFFFFFFFF, c_uButtonBand = 0xFFC03030;

class AlertBoxGLTest : public GuiGLFixture {
protected:
    AlertBoxGLTest() : GuiGLFixture(512, 384) {}
    void TearDown() override {
        GuiTest::ReleaseAlertKinds();
        ReleaseInputKinds();
        GuiGLFixture::TearDown();
    }
};

TEST_F(AlertBoxGLTest, AnOpenAlertShowsItsSignButtonsAndMessage) {
    AssetGen::SSources sources;
    std::string err;
    ASSERT_TRUE(ReadTreeSources(sources, err)) << err;
    const char* dialogName = "UI/Component/DarkBlueRoundedDialogBox_Transparent";
    const AssetGen::STextureRecipe frame = TreeTexture(sources, dialogName);
    WriteTexture(frame);
    const char* const signs[4] = {"UI/Component/DialogSign_InformationMark", "UI/Component/DialogSign_QuestionMark",
                                  "UI/Component/DialogSign_ExclamationMark", "UI/Component/DialogSign_ErrorCross"};
    for (const char* s : signs) WriteTexture(TreeTexture(sources, s));
    const AssetGen::STextureRecipe question = TreeTexture(sources, signs[1]);
    ASSERT_EQ(question.strPattern, "disc");
    AssetGen::STextureRecipe button;
    button.strName = "UI/TestButton", button.strPattern = "frame", button.iWidth = 64, button.iHeight = 32;
    button.uColour = 0xFF606060;
    button.aiEdges[0] = button.aiEdges[2] = 16;
    button.auBands[0] = button.auBands[2] = c_uButtonBand;
    button.auBands[1] = button.auBands[3] = 0xFF606060;
    WriteTexture(button);

    ASSERT_TRUE(QvGUI.CreateFont(c_szQvDefaultGUIFontFace, 700, false, 32, 64, 32, 6144)) << All();
    QvAlertBoxType* type = nullptr;
    ASSERT_TRUE(QvAlertBox.CreateType(type, "General", 128, 16, 128, 4, 64)) << All();
    type->SetLayout(45, 13, 8, 6, 80, 80, 24, 160, 34, 32, 32);
    type->m_pDialogType->SetHorizFrame(0, 32, 32, 0);
    type->m_pDialogType->SetVertFrame(0, 64, 32, 0);
    ASSERT_TRUE(type->m_pDialogType->LoadTextureTypes(dialogName, dialogName, dialogName, dialogName)) << All();
    ASSERT_TRUE(type->m_pSignType->LoadTextureTypes(signs[0], signs[1], signs[2], signs[3])) << All();
    type->m_pButtonType->SetHorizFrame(0, 16, 16, 0);
    type->m_pButtonType->SetTextMargins(8, 8, 0, 0);
    type->m_pButtonType->SetTextOffsets(0, -1, 0, -1);
    ASSERT_TRUE(type->m_pButtonType->LoadTextureTypes("UI/TestButton", "UI/TestButton", "UI/TestButton",
                                                      "UI/TestButton", "UI/TestButton"))
        << All();
    type->m_pHeadingType->m_pTextType->SetFont(16, 24, 0, c_uText, c_uText, c_uText, c_uText);
    type->m_pMessageType->SetFont(16, 20, 0, c_uText, c_uText, c_uText, c_uText);
    type->m_pButtonType->m_pLabelType->m_pTextType->SetFont(16, 20, 0, c_uText, c_uText, c_uText, c_uText);
    QvAlertBoxInst* alert = nullptr;
    ASSERT_TRUE(type->CreateInst(alert, "Alert")) << All();
    alert->Open(u"Question", 1, u"Save the replay?", u"Yes|No");

    QvGraph9.BeginScene();
    QvGraph9.Clear(CLEAR_TARGET | CLEAR_ZBUFFER, c_uClear);
    QvGraph9.SetZEnable(false);
    alert->Update();
    alert->Render();
    QvGraph9.SetZEnable(true);
    QvGraph9.EndScene();
    QvGraph9.Present();
    ASSERT_TRUE(QvGraph9.TakeScreenShot()) << All();
    const TestSupport::KeptScreenshot screenshot("AlertBoxGLTest", "Alert.png");
    FIBITMAP* image = screenshot.Image();
    ASSERT_NE(image, nullptr);

    // The 370 x 196 window at ((512 - 370) / 2, (384 - 196) / 2).
    const QvVec2 at = alert->m_pDialog->m_Position;
    ASSERT_FLOAT_EQ(at.x, 71);
    ASSERT_FLOAT_EQ(at.y, 94);
    const QvVec2 sign = alert->m_pSign->m_pGraph->m_Position, yes = alert->m_ppButtons[0]->m_Position;
    struct Spot {
        const char* szWhat;
        uint32_t x, y, uColour;
    };
    const Spot spots[] = {
        {"the question sign's centre", (uint32_t)(at.x + sign.x + 40), (uint32_t)(at.y + sign.y + 40),
         question.uColour | 0xFF000000},
        {"the first button's left band", (uint32_t)(at.x + yes.x + 4), (uint32_t)(at.y + yes.y + 17), c_uButtonBand},
        {"the second button's right band", (uint32_t)(at.x + alert->m_ppButtons[1]->m_Position.x + 156),
         (uint32_t)(at.y + yes.y + 17), c_uButtonBand},
        {"the dialog's left border band", 71 + 8, 94 + 120, frame.auBands[0] | 0xFF000000},
        {"left of the dialog", 60, 200, c_uClear},
    };
    for (const Spot& s : spots) EXPECT_EQ(ScreenshotPixel(image, s.x, s.y), s.uColour) << s.szWhat;
    // Some pixel of the message line is the text colour.
    const QvStaticTextInst* line = alert->m_ppLines[0];
    int textPixels = 0;
    for (uint32_t y = (uint32_t)(at.y + line->m_Position.y); y < (uint32_t)(at.y + line->m_Position.y + 20); ++y)
        for (uint32_t x = (uint32_t)(at.x + line->m_Position.x); x < (uint32_t)(at.x + line->m_Position.x + 100); ++x)
            textPixels += ScreenshotPixel(image, x, y) == c_uText;
    EXPECT_GT(textPixels, 20) << "the message text";
    EXPECT_TRUE(m_Messages.empty()) << All();
}

} // namespace
