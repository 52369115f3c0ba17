// The text box on the null backends with the GUI's glyph font: lines split
// at the separator, words wrapped on the glyph placement (and kept in visual
// order for a right-to-left font), the line count, the pressed state and
// its sounds, and the files.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "GuiInputFixture.h"
#include "QvSystem/QvFont/QvGlyphFont.h"

using namespace GuiTest;

namespace {

using T = QvTextBoxType;

// Every test starts from the same setup: the GUI font, one text box Type with its textures and
// sounds, and one Inst that holds up to 256 characters. The Inst's frame is switched off because a
// frame adds nine quads of its own, and the layout tests count quads as glyphs.
class GuiTextBoxTest : public GuiInputFixture {
protected:
    void SetUp() override {
        GuiInputFixture::SetUp();
        ASSERT_TRUE(QvGUI.CreateFont(c_szQvDefaultGUIFontFace, 700, false, 32, 64, 32, 6144)) << AllMessages();
        ASSERT_TRUE(QvTextBox.CreateType(m_pType, "Text"));
        m_pType->SetFont(16, 16, 20, 0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004);
        // The left and right margins of 4 each are the 8 that Lines adds to the width it asks for.
        m_pType->SetTextMargins(4, 4, 2, 2);
        ASSERT_TRUE(m_pType->LoadTextureTypes(T(0).c_str(), T(1).c_str(), T(2).c_str(), T(3).c_str()));
        ASSERT_TRUE(m_pType->LoadSoundTypes(S(0).c_str(), S(1).c_str(), S(2).c_str()));
        ASSERT_TRUE(m_pType->CreateInst(m_pBox, "Text", 256));
        m_pBox->HasFrame = false;
    }
    void TearDown() override {
        // Teardown runs opposite to SetUp: Insts, then their Types, then the font, then the base
        // fixture.
        QvTextBox.ReleaseAllInsts();
        QvTextBox.ReleaseAllTypes();
        QvGUI.ReleaseFont();
        GuiInputFixture::TearDown();
    }
    // Drawn with a text area of that width: the line count and the glyph
    // quads per line (by their line's top), lines in order.
    std::vector<int> Lines(const char16_t* text, float areaWidth, bool wrap = true) {
        // An area of 500 makes a box 508 wide, which leaves exactly 500 for text between the
        // margins.
        m_pBox->SetRect(100, 100, areaWidth + 8, 400);
        m_pBox->SetText(text);
        m_pBox->Wraps = wrap;
        // A test may call this several times, so earlier draws are dropped before the frame is
        // counted.
        Null()->ClearDraws();
        Frame(
            {.x = 10, .y = 10}, [&] { m_pBox->Update(); }, [&] { m_pBox->Render(); });
        // Passing the line count gives a line without glyphs its own 0 entry, as in {1, 1, 0, 1}
        // for "a|b||c".
        return GlyphsPerLine(m_pBox->m_iLineCount);
    }

    QvTextBoxType* m_pType = nullptr;
    QvTextBoxInst* m_pBox = nullptr;
};

TEST_F(GuiTextBoxTest, SeparatedLinesAndWrappedWords) {
    // The areas are built from measured widths, so the cases don't depend on exact glyph sizes.
    const float w = Width(u"W");
    const float bb = Width(u" bb");
    const float ab = Width(u"a b");
    struct Case {
        const char* name;
        const char16_t* text;
        float area;
        bool wrap;
        std::vector<int> lines; // glyphs drawn per line, spaces included
    };
    // In "ab cd" the d is what overflows, yet the cut goes back to just after the space: "ab " is
    // 3 glyphs and "cd" is 2. Where there is no usable space the line breaks at the overflowing
    // glyph, so 2.5 W's hold two. An area of 1 still takes one glyph a line, so the layout always
    // advances.
    const Case cases[] = {
        {"separators", u"a|b||c", 500, false, {1, 1, 0, 1}},
        {"empty", u"", 500, false, {0}},
        {"a long word breaks between glyphs", u"WWWWW", w * 2.5f, true, {2, 2, 1}},
        {"never before its first glyph", u"WWW", 1, true, {1, 1, 1}},
        {"cut after the space", u"ab cd", Width(u"ab c") + 0.5f, true, {3, 2}},
        {"a leading space is no break point", u" bbbbb", bb + 0.1f, true, {3, 2, 1}},
        {"a separator resets the break point", u"a b|bbbbb", ab + 0.1f, true, {3, 2, 2, 1}},
        {"wrapped separators", u"a|b||c", 500, true, {1, 1, 0, 1}},
    };
    // "a b" fits where "bbb" does not.
    ASSERT_GT(Width(u"bbb"), ab + 0.1f);
    // With the check above, this makes the five b's after the separator split 2, 2, 1. A break
    // point left over from "a b" would give another split.
    ASSERT_LT(Width(u"bb"), ab);
    for (const Case& c : cases) EXPECT_EQ(Lines(c.text, c.area, c.wrap), c.lines) << c.name;
}

TEST_F(GuiTextBoxTest, HiddenTextIsStillCountedAndNoBufferLaysOutNothing) {
    m_pBox->TextIsVisible = false;
    // Wrapping still finds three lines at 2.5 W's, but none of them draws a glyph.
    EXPECT_EQ(Lines(u"WWWWW", Width(u"W") * 2.5f), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(Lines(u"a|b", 500, false), (std::vector<int>{0, 0}));

    QvTextBoxInst* none = nullptr;
    // A capacity of 0 is accepted here; SetText, Update and Render must then all cope with an Inst
    // that has no text buffer.
    ASSERT_TRUE(m_pType->CreateInst(none, "None", 0));
    none->SetText(u"a|b");
    none->SetRect(0, 0, 100, 100);
    Null()->ClearDraws();
    Frame(
        {}, [&] { none->Update(); }, [&] { none->Render(); });
    EXPECT_EQ(none->m_iLineCount, 0);
    EXPECT_EQ(Quads().size(), 9u); // its frame only
}

TEST_F(GuiTextBoxTest, ARightToLeftLineWrapsInItsVisualOrder) {
    const char16_t* arabic = u"\u0645\u0631\u062D\u0628\u0627 \u0628\u0643";
    QvGUI.m_pFontInst->m_bRightToLeft = true;
    auto xs = [&](bool wrap) {
        Lines(arabic, 600, wrap);
        std::vector<float> left;
        for (const Quad& q : Quads())
            if (q.Width() > 0) left.push_back(q.left);
        return left;
    };
    const std::vector<float> placed = xs(false), wrapped = xs(true);
    // Guards the comparison below, which two empty lists would also pass.
    ASSERT_GE(placed.size(), 5u);
    EXPECT_EQ(wrapped, placed);
    QvGUI.m_pFontInst->m_bRightToLeft = false;
}

TEST_F(GuiTextBoxTest, PressedWhileHeldOverItWithItsSounds) {
    m_pBox->SetRect(100, 100, 100, 50);
    struct Step {
        // A field left out keeps its earlier value: the drag into the box names no button yet
        // counts as held, and the step after it names no position yet is still over the box.
        Input in;
        bool over, pressed;
        int texture;
        std::vector<int> heard; // 0 mouse-over, 1 press, 2 release
    };
    // The order matters, since each step continues from the mouse state of the one before.
    // Entering with the button held plays the press sound alone, holding on is silent, and a
    // release inside plays only the release sound. The mouse-over sound needs an entry with the
    // button up.
    const Step steps[] = {
        {{.x = 10, .y = 10, .buttons = 1}, false, false, T::Normal, {}}, // pressed outside
        {{.x = 150, .y = 120}, true, true, T::Pressed, {T::PressSound}}, // dragged in
        {{.buttons = 1}, true, true, T::Pressed, {}},
        {{.buttons = 0}, true, false, T::MouseOver, {T::ReleaseSound}}, // released inside
        {{.x = 10, .y = 10}, false, false, T::Normal, {}},
        {{.x = 150, .y = 120}, true, false, T::MouseOver, {T::MouseOverSound}},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        const Step& s = steps[i];
        Frame(s.in, [&] { m_pBox->Update(); });
        EXPECT_EQ(m_pBox->IsMouseOver, s.over) << i;
        EXPECT_EQ(m_pBox->IsPressed, s.pressed) << i;
        EXPECT_EQ(m_pBox->m_pSprite->m_pTexture, m_pType->m_aTextures[s.texture].m_pType) << i;
        EXPECT_EQ(Heard(), s.heard) << i;
    }
    EXPECT_TRUE(QvGUI.m_pMouse->IsClicked(0) || !QvGUI.m_pMouse->m_abHeld[0]); // never consumed
}

TEST_F(GuiTextBoxTest, TypeAndInstFilesReadBackWhatWasSaved) {
    AssetFolder(QvConfig.TextBoxTypeDir);
    m_pType->SetHorizFrameValues(1, 2, 3, 4);
    ASSERT_TRUE(m_pType->Save());
    m_pBox->Wraps = false;
    m_pBox->m_iStyle = QvFontStyle_Shadowed;
    m_pBox->SetRect(1, 2, 300, 40);
    m_pBox->SetText(u"One|two three");
    ASSERT_TRUE(m_pBox->Save());
    // Both objects are released before loading, so the values checked below must come from the
    // files.
    QvTextBox.ReleaseAllInsts();
    m_pType->Release();

    ASSERT_TRUE(QvTextBox.LoadType(m_pType, "Text")) << AllMessages();
    EXPECT_FLOAT_EQ(m_pType->m_Settings.m_fLineSpacing, 20);
    EXPECT_EQ(m_pType->m_HorizFrame.m_iEndInset, 4);
    EXPECT_NE(m_pType->m_aSounds[T::ReleaseSound].m_pType, nullptr);
    ASSERT_TRUE(m_pType->LoadInst(m_pBox, "Text")) << AllMessages();
    EXPECT_FALSE(m_pBox->Wraps);
    EXPECT_FALSE(m_pBox->HasFrame);
    EXPECT_EQ(m_pBox->m_iStyle, QvFontStyle_Shadowed);
    EXPECT_EQ(m_pBox->m_iCapacity, 256);
    // The separator is stored as an ordinary character and comes back unchanged.
    EXPECT_EQ(std::u16string(m_pBox->m_pText), u"One|two three");
}

} // namespace
