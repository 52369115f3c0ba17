// A type-3 error of the general dialog on the OpenGL backend, on Mesa under
// an X server of the test's own: the asset tree's frame, signs and close
// button, a button frame of the test's own, the client's English table.
// Named points find the frame's border band, the error sign's colour and
// the OK button's band, so a box drawn off centre, with the wrong sign or
// without its button fails.
#include <FreeImage.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Application/Strings/MainStringTable.h"
#include "FrontEnd/Dialogs/GeneralDialog.h"
#include "FrontEnd/Dialogs/GeneralDialogNeighbours.h"
#include "GuiGLFixture.h"
#include "LangGen.h"
#include "Platform/Audio/Audio.h"
#include "QvSystem/QvGUI/QvAlertBox.h"
#include "QvSystem/QvGUI/QvCheckBox.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvDialogSign.h"
#include "QvSystem/QvLocal/QvLocal.h"
#include "QvSystem/QvSound/QvSound.h"
#include "QvSystem/QvSound/WaveFixture.h"
#include "TestSupport/KeptScreenshot.h"
#include "TreeTextures.h"

using namespace Platform::Graphics;
using namespace GuiTest;

// The leak sanitizer's runtime looks this function up by its exact name to get the suppression
// list, hence the C linkage and the place outside the unnamed namespace.
extern "C" const char* __lsan_default_suppressions() { return GuiTest::c_szGLLeakSuppressions; }

namespace {

// Opaque colours that differ clearly from each other, so a point that misses the button and hits
// the background cannot pass for its band.
constexpr uint32_t c_uClear = 0xFF202020, c_uButtonBand = 0xFFC03030;

class GeneralDialogGLTest : public GuiGLFixture {
protected:
    // The window's size; the centring checks at the end of the test repeat these two numbers and
    // have to change with them.
    GeneralDialogGLTest() : GuiGLFixture(1024, 768) {}
    void SetUp() override {
        GuiGLFixture::SetUp();
        // A skip in the base class returns only from the base's own SetUp, so it has to be asked
        // for here before anything that needs the device is made.
        if (IsSkipped()) return;
        Platform::SetAudioBackend(Platform::AudioBackend::Null);
        ASSERT_TRUE(QvSound.InitSystem());
    }
    void TearDown() override {
        // After a skip none of this was created, so only the base class is torn down. Otherwise
        // the dialog goes first, then the widget kinds and sound types it used, and the sound
        // system after its types.
        if (!IsSkipped()) {
            GeneralDialog.Destroy();
            GeneralDialog = CGeneralDialog();
            GeneralDialogNeighbours = SGeneralDialogNeighbours{};
            GuiTest::ReleaseAlertKinds();
            ReleaseInputKinds();
            QvSound.ReleaseAllTypes();
            QvSound.ReleaseSystem();
            CMainStringTable::Release();
            QvLocal.ReleaseAllTypes();
        }
        GuiGLFixture::TearDown();
    }
};

TEST_F(GeneralDialogGLTest, AnErrorShowsItsFrameSignAndOKButtonCentredOnTheScreen) {
    AssetGen::SSources sources;
    std::string err;
    ASSERT_TRUE(ReadTreeSources(sources, err)) << err;
    const char* frameName = "UI/Component/LightBlueRoundedDialogBox_Opaque";
    // The recipe is kept because the expected colour of the border is read from it below. A new
    // colour in the asset tree then changes texture and expectation together.
    const AssetGen::STextureRecipe frame = TreeTexture(sources, frameName);
    WriteTexture(frame);
    for (const char* t :
         {"UI/Component/DialogSign_InformationMark", "UI/Component/DialogSign_QuestionMark",
          "UI/Component/DialogSign_ExclamationMark", "UI/Component/DialogSign_ErrorCross",
          "UI/Component/CloseDialogRoundedButton_Normal", "UI/Component/CloseDialogRoundedButton_Hovered",
          "UI/Component/CloseDialogRoundedButton_Pressed", "UI/Component/CloseDialogRoundedButton_Disabled"})
        WriteTexture(TreeTexture(sources, t));
    const AssetGen::STextureRecipe errorSign = TreeTexture(sources, "UI/Component/DialogSign_ErrorCross");
    AssetGen::STextureRecipe button;
    button.strPattern = "frame", button.iWidth = 64, button.iHeight = 32, button.uColour = 0xFF606060;
    // Edges 0 and 2 are 16 wide and take 32 of the 64 pixels. Only their bands get the marked
    // colour; bands 1 and 3 look like the filling, so finding the colour proves that the point
    // lies in a side band.
    button.aiEdges[0] = button.aiEdges[2] = 16;
    button.auBands[0] = button.auBands[2] = c_uButtonBand;
    button.auBands[1] = button.auBands[3] = 0xFF606060;
    for (const char* t : {"UI/Component/DarkBlueRoundedButton_Normal", "UI/Component/DarkBlueRoundedButton_Hovered",
                          "UI/Component/DarkBlueRoundedButton_Pressed", "UI/Component/GreyRoundedButton_Disabled"}) {
        // One recipe serves all four states, so the colour found on the button does not depend on
        // the state in which it is drawn.
        button.strName = t;
        WriteTexture(button);
    }
    std::filesystem::create_directories("Assets/Sound/UI");
    for (const char* s : {"HoverOverButton", "PressButton", "UnpressButton"})
        TestSupport::WriteFileBytes(std::string("Assets/Sound/UI/") + s + ".wav",
                                    WaveFixture::Wave(WaveFixture::Format{}, WaveFixture::Samples16({1, 2, 3, 4})));
    LangGen::Result table = LangGen::Convert(
        TestSupport::ReadFileBytes(TestSupport::SourceRoot() / "Tools/AssetGen/Sources/Local/English.txt"));
    ASSERT_TRUE(table.bOk) << table.strError;
    std::filesystem::create_directories("Assets/Local");
    TestSupport::WriteFileBytes("Assets/Local/English.lng", table.strBytes);
    std::strcpy(QvConfig.LocalLanguage, "English");
    ASSERT_TRUE(CMainStringTable::Load());

    GeneralDialogNeighbours.CreateRightLabelledCheckBox = [](float, float, float, QvCheckBoxInst*& out) {
        static QvCheckBoxType* s_pType;
        // Back to null on each call, so every check box gets a type of its own and a pointer from
        // an earlier call is not used again. Place and label width are ignored, as no tested point
        // lies on a check box.
        s_pType = nullptr;
        return QvCheckBox.CreateType(s_pType, "CheckBox", 64) && s_pType->CreateInst(out, "CheckBox");
    };
    ASSERT_TRUE(QvGUI.CreateFont(c_szQvDefaultGUIFontFace, 700, false, 32, 64, 32, 6144)) << All();
    ASSERT_TRUE(GeneralDialog.Create()) << All();
    GeneralDialog.Localise();
    GeneralDialog.QueueError(u"Connection", u"The master server cannot be reached.");
    // Queueing alone shows nothing; the processing takes the error from the queue and opens it,
    // after which the current type is 3.
    GeneralDialog.Process();
    ASSERT_EQ(GeneralDialog.CurrentType(), 3);

    QvGraph9.BeginScene();
    QvGraph9.Clear(CLEAR_TARGET | CLEAR_ZBUFFER, c_uClear);
    // Without the depth test the order of drawing alone decides what is on top, so the sign and
    // the button appear over the frame drawn before them.
    QvGraph9.SetZEnable(false);
    GeneralDialog.UpdateWidgets();
    GeneralDialog.Render();
    QvGraph9.SetZEnable(true);
    QvGraph9.EndScene();
    QvGraph9.Present();
    ASSERT_TRUE(QvGraph9.TakeScreenShot()) << All();
    const TestSupport::KeptScreenshot screenshot("GeneralDialogGLTest", "Error.png");
    FIBITMAP* image = screenshot.Image();
    ASSERT_NE(image, nullptr);

    const QvAlertBoxInst* alert = GeneralDialog.Alert();
    const QvVec2 at = alert->m_pDialog->m_Position, size = alert->m_pDialog->m_Size;
    // The box must be centred whatever size its text gave it; one 400 wide would have to start at
    // (1024 - 400) / 2 = 312.
    EXPECT_FLOAT_EQ(at.x, (1024 - size.x) / 2);
    EXPECT_FLOAT_EQ(at.y, (768 - size.y) / 2);
    ASSERT_EQ(alert->m_iShownButtons, 1);
    // These positions are relative to the dialog, so the points below add them to the dialog's
    // own.
    const QvVec2 sign = alert->m_pSign->m_pGraph->m_Position, ok = alert->m_ppButtons[0]->m_Position;
    struct Spot {
        const char* szWhat;
        uint32_t x, y, uColour;
    };
    // Points are taken a few pixels inside each part, away from its edge: 4 into the button lies
    // within its 16-wide band. The last one, 10 left of the box, must still show the background,
    // so a box too wide or too far left fails. Recipe colours get full alpha before they are
    // compared with the screen.
    const Spot spots[] = {
        {"the frame's left border band", (uint32_t)(at.x + 8), (uint32_t)(at.y + size.y / 2),
         frame.auBands[0] | 0xFF000000},
        {"the error sign's centre", (uint32_t)(at.x + sign.x + 40), (uint32_t)(at.y + sign.y + 40),
         errorSign.uColour | 0xFF000000},
        {"the OK button's left band", (uint32_t)(at.x + ok.x + 4), (uint32_t)(at.y + ok.y + 17), c_uButtonBand},
        {"left of the box", (uint32_t)(at.x - 10), (uint32_t)(at.y + size.y / 2), c_uClear},
    };
    // Non-fatal checks, so one run reports every point that is wrong, by name.
    for (const Spot& s : spots) EXPECT_EQ(ScreenshotPixel(image, s.x, s.y), s.uColour) << s.szWhat;
}

} // namespace
