// The text widgets and helpers through the GUI's glyph font on the null
// backends: the state colours, the box's clipping, texts cut to their
// buffers, the icon beside its label, the widest line, and the files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GuiFixture.h"
#include "GuiRelease.h"
#include "QvSystem/QvFont/QvGlyphFont.h"
#include "QvSystem/QvGUI/QvIconText.h"
#include "QvSystem/QvGUI/QvStaticGraph.h"
#include "QvSystem/QvGUI/QvStaticText.h"
#include "QvSystem/QvTexture/TextureFiles.h"

using namespace GuiTest;

namespace {

// Sets up the GUI font, a static text Type of capacity 16 and one Inst of it. The tests draw
// through DrawInDialog, whose dialog lies at 100, 200, so a text placed at 10, 20 is expected at
// 110, 220.
class GuiTextTest : public GuiFixture {
protected:
    void SetUp() override {
        GuiFixture::SetUp();
        ASSERT_TRUE(QvGUI.CreateFont(c_szQvDefaultGUIFontFace, 700, false, 32, 64, 32, 6144)) << AllMessages();
        ASSERT_TRUE(QvStaticText.CreateType(m_pType, "Label", 16));
        m_pType->SetFont(20, 24, 0, c_uNormal, c_uMouseOver, c_uSelected, c_uInactive);
        // The shadow colours follow the same state order as the text colours above: normal,
        // mouse-over, selected, inactive.
        m_pType->SetShadow(2, 2, 0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004);
        ASSERT_TRUE(m_pType->CreateInst(m_pText, "Label"));
    }
    void TearDown() override {
        // The text Insts and Types go before the font they are drawn with.
        ReleaseTextKinds();
        QvGUI.ReleaseFont();
        GuiFixture::TearDown();
    }
    std::vector<Quad> Draw(const std::function<void()>& update, const std::function<void()>& render) {
        return DrawInDialog({}, update, render);
    }
    // Two device pixels a virtual-screen unit.
    static void UseHalfSizeScale() {
        // Twice 1024 x 768, which gives the two pixels a unit. The constants are recalculated only
        // after both sizes are set.
        QvConfig.ScreenWidth = 2048;
        QvConfig.ScreenHeight = 1536;
        QvConfig.CalcVirtualScreenConstants();
    }
    std::vector<Quad> DrawText() {
        return Draw([&] { m_pText->Update(); }, [&] { m_pText->Render(); });
    }

    static constexpr uint32_t c_uNormal = 0xFF101010, c_uMouseOver = 0xFF202020, c_uSelected = 0xFF303030,
                              c_uInactive = 0xFF404040;
    QvStaticTextType* m_pType = nullptr;
    QvStaticTextInst* m_pText = nullptr;
};

TEST_F(GuiTextTest, TheColoursFollowTheStateAndAnInactiveTextIsInactiveWhateverElse) {
    struct Case {
        bool active, selected, mouseOver;
        uint32_t text, shadow;
    };
    // Inactive wins over selected, and selected wins over mouse-over; the mouse-over colour shows
    // only on an active, unselected text.
    const Case cases[] = {
        {true, false, false, c_uNormal, 0xFF000001},  {true, false, true, c_uMouseOver, 0xFF000002},
        {true, true, true, c_uSelected, 0xFF000003},  {true, true, false, c_uSelected, 0xFF000003},
        {false, true, true, c_uInactive, 0xFF000004}, {false, false, false, c_uInactive, 0xFF000004},
    };
    m_pText->SetRect(10, 20, 300, 30);
    m_pText->SetText(u"Play");
    m_pText->m_iStyle = QvFontStyle_Shadowed;
    for (const Case& c : cases) {
        m_pText->IsActive = c.active;
        m_pText->IsSelected = c.selected;
        m_pText->IsMouseOver = c.mouseOver;
        const std::vector<Quad> q = DrawText();
        // "Play" has four letters and all shadows come before the text, so quads 0 to 3 are
        // shadows, 4 to 7 are letters, and q[0] and q[4] belong to the same letter P.
        ASSERT_EQ(q.size(), 8u) << "a shadow and a text quad a letter";
        EXPECT_EQ(q[0].colour, c.shadow) << c.active << c.selected << c.mouseOver;
        EXPECT_EQ(q[4].colour, c.text) << c.active << c.selected << c.mouseOver;
        // The shadow lies its offset below and right of the letter.
        EXPECT_FLOAT_EQ(q[0].left - q[4].left, 2.0f);
    }
    // The dialog's base colour is multiplied in.
    m_pText->IsActive = true;
    // The last case left the text inactive, so the state is put back to normal before the base
    // colour is tried.
    m_pText->IsSelected = m_pText->IsMouseOver = false;
    const std::vector<Quad> q = Draw(
        [&] {
            QvGUI.DialogBaseCol = 0x80FFFFFF;
            m_pText->Update();
        },
        [&] { m_pText->Render(); });
    // Each channel is multiplied on its own: alpha FF by 80 gives 80, while 10 by FF stays 10.
    EXPECT_EQ(q[4].colour, 0x80101010u);
}

TEST_F(GuiTextTest, TheBoxClipsTheTextInDevicePixelsAndTheClippingEndsWithIt) {
    UseHalfSizeScale();
    m_pText->SetRect(10, 20, 50, 30);
    m_pText->SetText(u"Clipped");
    const std::vector<Quad> q = DrawText();
    ASSERT_FALSE(q.empty());
    // Box 110..160 x 220..250 in the dialog, half a unit out at the top left
    // and two at the bottom right, at two device pixels a unit.
    EXPECT_TRUE(q[0].scissored);
    // Left is (110 - 0.5) * 2 = 219 and top (220 - 0.5) * 2 = 439; right is (160 + 2) * 2 = 324
    // and bottom (250 + 2) * 2 = 504.
    EXPECT_EQ(q[0].scissor.left, 219);
    EXPECT_EQ(q[0].scissor.top, 439);
    EXPECT_EQ(q[0].scissor.right, 324);
    EXPECT_EQ(q[0].scissor.bottom, 504);
    // Starts at 1 so that the 0 expected below has to come from the device.
    uint32_t scissor = 1;
    Null()->GetRenderState(Platform::Graphics::RS_SCISSORTESTENABLE, &scissor);
    EXPECT_EQ(scissor, 0u);
    // The text starts at the box's corner, fitted to its width.
    EXPECT_NEAR(q[0].left, 110, 4);
    // Quad positions are in virtual-screen units, unlike the scissor's device pixels, so the right
    // edge is compared with 160 and not 320.
    EXPECT_LE(q.back().right, 160.5f);
}

TEST_F(GuiTextTest, ATextLongerThanItsBufferIsCutAndTerminated) {
    // Of the 20 characters the first 15 are kept, and the sixteenth place goes to the terminator.
    m_pText->SetText(u"0123456789ABCDEFGHIJ"); // the Type holds 16, terminator included
    EXPECT_EQ(std::u16string(m_pText->m_pText), u"0123456789ABCDE");
    // A null text is accepted and empties the buffer.
    m_pText->SetText(nullptr);
    EXPECT_EQ(m_pText->m_pText[0], 0);
    // Capacities beyond what a font Inst draws are refused.
    QvStaticTextType* huge = nullptr;
    // 16384 is the largest capacity allowed, so 16385 is the first value refused; 0 fails at the
    // other end. A refused CreateType leaves the pointer null.
    EXPECT_FALSE(QvStaticText.CreateType(huge, "Huge", 16385));
    EXPECT_FALSE(QvStaticText.CreateType(huge, "None", 0));
    EXPECT_EQ(huge, nullptr);
}

TEST_F(GuiTextTest, AnIconSitsBesideItsLabelAndWithoutOneTheLabelIsAloneAsAStaticText) {
    QvIconTextType* type = nullptr;
    ASSERT_TRUE(QvIconText.CreateType(type, "Heading", 32));
    // The icon text owns a static text Type and Inst, named after their owner so that messages can
    // tell them apart.
    EXPECT_STREQ(type->m_pTextType->m_szName, "QvStaticText Type (for QvIconText Type \"Heading\")");
    type->m_pTextType->m_Settings.Copy(m_pType->m_Settings);
    type->m_fIconGap = 6;
    type->m_fIconYOffset = 3;
    QvIconTextInst* icon = nullptr;
    ASSERT_TRUE(type->CreateInst(icon, "Heading"));
    EXPECT_STREQ(icon->m_pText->m_szName, "QvStaticText Inst (for QvIconText Inst \"Heading\")");
    // Both texts get the same box, words and format, so their quads can be compared one by one.
    for (QvStaticTextInst* t : {icon->m_pText, m_pText}) {
        t->SetRect(10, 20, 300, 30);
        t->SetText(u"Team");
        t->m_iFormat = QvFontFormat_Centred;
    }
    // An Inst carries font settings of its own, so they are matched here as well as on the Type.
    icon->m_pText->m_Settings.Copy(m_pType->m_Settings);

    // No icon texture: the same quads as the static text alone.
    const std::vector<Quad> alone = DrawText();
    const std::vector<Quad> withoutIcon = Draw([&] { icon->Update(); }, [&] { icon->Render(); });
    ASSERT_EQ(withoutIcon.size(), alone.size());
    for (size_t i = 0; i < alone.size(); ++i) EXPECT_FLOAT_EQ(withoutIcon[i].left, alone[i].left) << i;

    // An icon 16 x 16: the label centred in the room beside it, the icon
    // just left of the text.
    TextureFiles::WriteTGA("Assets/Texture/UI/Icon.tga", 16, 16);
    // The name is relative to the texture folder and has no extension; the file must be written
    // before this call.
    ASSERT_TRUE(icon->m_pIconType->LoadTextureTypes("UI/Icon", nullptr));
    icon->m_pIcon->SetRect(0, 0, 16, 16);
    const std::vector<Quad> q = Draw([&] { icon->Update(); }, [&] { icon->Render(); });
    // The icon is drawn first as nine slices, so q[4] is its centre and q[9] is the first quad of
    // the label.
    ASSERT_EQ(q.size(), 9u + alone.size());
    // The font Inst is shared and keeps whatever width was last set, so it is given the Type's 20
    // before measuring.
    QvGUI.m_pFontInst->m_fCharacterWidth = 20;
    const float w = QvGUI.m_pFontInst->GetTextWidth(u"Team");
    // The box's width less the icon and the gap: 278 units for the label.
    const float room = 300 - 16 - 6;
    // Half of the unused room lies left of the icon, so icon, gap and label are centred as one
    // group. 110 is the dialog's 100 plus the box's 10.
    const float iconX = 110 + (room - w) * 0.5f;
    EXPECT_FLOAT_EQ(q[4].left, iconX); // the icon's centre slice, no borders
    // The dialog's 200, the box's 20 and the icon's offset of 3.
    EXPECT_FLOAT_EQ(q[4].top, 223);
    // 22 is the icon's 16 plus the gap of 6; the tolerance allows for where the glyph sits in its
    // own cell.
    EXPECT_NEAR(q[9].left, iconX + 22, 3) << "the text starts past the icon and the gap";
    // Its box is given back after the draw.
    EXPECT_FLOAT_EQ(icon->m_pText->m_Size.x, 300);
    // Drawing narrows and moves the label's box for the icon, so a box not restored would shift
    // further with every frame.
    EXPECT_FLOAT_EQ(icon->m_pText->m_ScreenPos.x, 110);
    icon->Release();
    type->Release();
}

TEST_F(GuiTextTest, TheWidestLineIsMeasuredAndLongLinesAreCut) {
    // Set once, so that the reference widths and GetWidestLineWidth measure at the same character
    // size.
    QvGUI.m_pFontInst->m_fCharacterWidth = 10;
    const float a = QvGUI.m_pFontInst->GetTextWidth(u"short");
    const float b = QvGUI.m_pFontInst->GetTextWidth(u"a longer line");
    // The widest line is neither first nor last, and the empty line after the closing separator
    // doesn't affect the result.
    EXPECT_FLOAT_EQ(QvGUI.GetWidestLineWidth(u"short|a longer line|"), b);
    EXPECT_FLOAT_EQ(QvGUI.GetWidestLineWidth(u"short"), a);
    EXPECT_FLOAT_EQ(QvGUI.GetWidestLineWidth(u""), 0);
    // A line is measured up to 511 characters, so the 700 W's count as wide as their first 511.
    const std::u16string longLine(700, u'W');
    EXPECT_FLOAT_EQ(QvGUI.GetWidestLineWidth(longLine.c_str()),
                    QvGUI.m_pFontInst->GetTextWidth(longLine.substr(0, 511).c_str()));
}

TEST_F(GuiTextTest, TextFilesReadBackWhatWasSaved) {
    AssetFolder(QvConfig.StaticTextTypeDir);
    // Raised after m_pText was created with 16, so the capacity of 24 found on the loaded Inst
    // must come from the saved Type.
    m_pType->m_iMaxLength = 24;
    ASSERT_TRUE(m_pType->Save());
    m_pText->SetRect(1.5f, 2, 300, 40);
    m_pText->FitToBox = false;
    m_pText->m_iFormat = QvFontFormat_RightJustified;
    m_pText->m_iStyle = QvFontStyle_Bordered;
    // Twelve characters with the separator, which fits the 16 that this Inst still has.
    m_pText->SetText(u"Line one|two");
    ASSERT_TRUE(m_pText->Save());
    // The Inst is released before its Type, and both are then loaded into new pointers.
    m_pText->Release();
    m_pType->Release();

    QvStaticTextType* type = nullptr;
    ASSERT_TRUE(QvStaticText.LoadType(type, "Label")) << AllMessages();
    EXPECT_EQ(type->m_iMaxLength, 24);
    EXPECT_FLOAT_EQ(type->m_Settings.m_fCharHeight, 24);
    EXPECT_EQ(type->m_Settings.m_auTextCol[QvGUIFontSettings::Inactive], c_uInactive);
    EXPECT_EQ(type->m_Settings.m_auShadowCol[QvGUIFontSettings::Selected], 0xFF000003u);
    QvStaticTextInst* text = nullptr;
    ASSERT_TRUE(type->LoadInst(text, "Label")) << AllMessages();
    EXPECT_EQ(text->m_iCapacity, 24);
    EXPECT_FALSE(text->FitToBox);
    EXPECT_EQ(text->m_iFormat, QvFontFormat_RightJustified);
    EXPECT_EQ(text->m_iStyle, QvFontStyle_Bordered);
    EXPECT_FLOAT_EQ(text->m_Position.x, 1.5f);
    EXPECT_EQ(std::u16string(text->m_pText), u"Line one|two");
    text->Release();

    // A Type whose capacity is out of range is refused, naming it.
    TextureFiles::WriteBytes(AssetFolder(QvConfig.StaticTextTypeDir) + "Wide.stt",
                             {'6', '4', ' ', '6', '4',  ' ', '6', '4', '\n', '0', ' ', '0',
                              ' ', '0', ' ', '0', '\n', '1', ' ', '1', '\n', '0', ' ', '0',
                              ' ', '0', ' ', '0', '\n', '9', '9', '9', '9',  '9', '9', '\n'});
    QvStaticTextType* wide = nullptr;
    EXPECT_FALSE(QvStaticText.LoadType(wide, "Wide"));
    EXPECT_TRUE(
        HasMessage("[QvStaticText] (Type Load) Type \"Wide\" has a maximum length of 999999, outside 1 to 16384!"))
        << AllMessages();
    // Relies on the failed LoadType having left an object in wide, whereas a refused CreateType
    // leaves its pointer null.
    wide->Release();
    type->Release();
}

} // namespace
