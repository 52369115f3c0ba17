// The tool tip on the null backends with the GUI's glyph font, set up as the
// front end sets its one: the owner rule and the delay, the layout of the
// lines, the placement at the screen's edges, the context its lines borrow,
// and the files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GuiInputFixture.h"
#include "QvSystem/QvFont/QvGlyphFont.h"
#include "QvSystem/QvGUI/QvToolTip.h"

using namespace GuiTest;

namespace {

class GuiToolTipTest : public GuiInputFixture {
protected:
    void SetUp() override {
        GuiInputFixture::SetUp();
        ASSERT_TRUE(QvGUI.CreateFont(c_szQvDefaultGUIFontFace, 700, false, 32, 64, 32, 6144)) << AllMessages();
        ASSERT_TRUE(QvToolTip.CreateType(m_pType, "Tool Tip", 3, 128));
        m_pType->SetHorizFrame(0, 16, 20, 0);
        m_pType->SetVertFrame(0, 16, 20, 0);
        m_pType->SetTextMargins(7, 16, 5, 15);
        m_pType->SetMouseOffset(0, 44, -16);
        m_pType->m_iShowDelay = 3;
        m_pType->m_fLineSpacing = 18;
        m_pType->m_pMessageType->SetFont(18, 18, 0, 0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000);
        ASSERT_TRUE(m_pType->LoadTextureType(T(0).c_str()));
        ASSERT_TRUE(m_pType->CreateInst(m_pTip, "Tool Tip"));
        m_pTip->IsVisible = false;
    }
    void TearDown() override {
        QvToolTip.ReleaseAllInsts();
        QvToolTip.ReleaseAllTypes();
        QvGUI.ReleaseFont();
        GuiInputFixture::TearDown();
    }
    float Width(const char16_t* text) {
        QvGUI.m_pFontInst->m_fCharacterWidth = 18;
        QvGUI.m_pFontInst->m_fCharacterHeight = 18;
        return QvGUI.m_pFontInst->GetTextWidth(text);
    }
    // A frame with the mouse there, the owner setting the text first.
    void Show(float x, float y, uint32_t owner, const char16_t* text) {
        Frame({.x = x, .y = y}, [&] {
            m_pTip->SetText(owner, text);
            m_pTip->Update();
        });
    }
    // Shown at once: the delay run out with the mouse there.
    void ShowAt(float x, float y, const char16_t* text) {
        m_pTip->IsVisible = false;
        Frame({.x = x, .y = y}, [&] { m_pTip->Update(); });
        for (int i = 0; i < 3; ++i) Show(x, y, 1, text);
        ASSERT_EQ(m_pTip->m_iCountdown, 0);
    }
    bool Drawn() {
        Null()->ClearDraws();
        m_pTip->Render();
        return !Quads().empty();
    }

    QvToolTipType* m_pType = nullptr;
    QvToolTipInst* m_pTip = nullptr;
};

TEST_F(GuiToolTipTest, TheSameOwnerKeepsTheCountdownAndANewOneRestartsIt) {
    enum Action { Set, Hide, Nothing };
    struct Step {
        Action action;
        uint32_t owner;
        const char16_t* text;
        int32_t countdown; // after the update
        bool drawn;
        float width; // of the layout
    };
    const float one = 7 + Width(u"One") + 16, longer = 7 + Width(u"A longer one") + 16;
    const Step steps[] = {
        {Set, 7, u"One", 2, false, one},
        {Set, 7, u"One", 1, false, one},
        {Set, 7, u"A longer one", 0, true, one}, // the same owner keeps its layout too
        {Set, 7, u"One", 0, true, one},
        {Nothing, 0, nullptr, 0, true, one},
        {Set, 9, u"A longer one", 2, false, longer}, // a new owner
        {Set, 9, u"A longer one", 1, false, longer},
        {Hide, 0, nullptr, 1, false, longer},
        {Set, 9, u"One", 2, false, one}, // hidden, the owner was forgotten
        {Set, 9, u"One", 1, false, one},
        {Set, 9, u"One", 0, true, one},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        const Step& s = steps[i];
        Frame({.x = 100, .y = 100}, [&] {
            if (s.action == Set) m_pTip->SetText(s.owner, s.text);
            if (s.action == Hide) m_pTip->IsVisible = false;
            m_pTip->Update();
        });
        EXPECT_EQ(m_pTip->m_iCountdown, s.countdown) << i;
        EXPECT_EQ(Drawn(), s.drawn) << i;
        EXPECT_FLOAT_EQ(m_pTip->m_Size.x, s.width) << i;
    }
    EXPECT_EQ(m_pTip->m_uOwnerId, 9u);
}

TEST_F(GuiToolTipTest, ATipIsKeptOnTheScreen) {
    const char16_t* text = u"Twelve chars|and two lines";
    struct Case {
        const char* name;
        float mouseX, mouseY, offsetX;
        float x, y; // expected, with w and h the tip's size: negative values count from the far edge
    };
    const float w = 7 + Width(u"and two lines") + 16, h = 5 + 2 * 18 + 15;
    const Case cases[] = {
        {"free", 100, 100, 0, 100, 144},
        {"right edge: shifted left", 1000, 100, 0, 1024 - w, 144},
        {"bottom: flipped above the mouse", 100, 740, 0, 100, 740 - 16 - h},
        {"the corner", 1020, 760, 0, 1024 - w, 760 - 16 - h},
        {"left of the screen: at 0", 5, 100, -20, 0, 144},
        {"bottom: just fits", 100, 768 - 44 - h, 0, 100, 768 - h},
        {"bottom: a pixel over", 100, 768 - 44 - h + 1, 0, 100, 768 - 44 - h + 1 - 16 - h},
    };
    for (const Case& c : cases) {
        m_pType->m_MouseOffset.x = c.offsetX;
        ShowAt(c.mouseX, c.mouseY, text);
        EXPECT_FLOAT_EQ(m_pTip->m_Size.x, w) << c.name;
        EXPECT_FLOAT_EQ(m_pTip->m_Size.y, h) << c.name;
        EXPECT_FLOAT_EQ(m_pTip->m_Position.x, c.x) << c.name;
        EXPECT_FLOAT_EQ(m_pTip->m_Position.y, c.y) << c.name;
    }
    // Placed once: it stays while the mouse moves on.
    const QvVec2 placed = m_pTip->m_Position;
    Show(300, 300, 1, text);
    EXPECT_EQ(m_pTip->m_Position.x, placed.x);
    EXPECT_EQ(m_pTip->m_Position.y, placed.y);

    // Without a delay it is placed by the first update all the same.
    m_pType->m_iShowDelay = 0;
    m_pTip->IsVisible = false;
    Frame({.x = 200, .y = 300}, [&] { m_pTip->Update(); });
    Show(200, 300, 2, text);
    EXPECT_FLOAT_EQ(m_pTip->m_Position.x, 200);
    EXPECT_FLOAT_EQ(m_pTip->m_Position.y, 344);
}

TEST_F(GuiToolTipTest, LinesAreLaidOutInTheFrameWithTheContextBorrowed) {
    m_pTip->m_uColour = 0x80FFFFFF;
    // More lines than the Type has: only the first are shown.
    ShowAt(100, 100, u"ab|Widest line|c|d|e");
    const float w = Width(u"Widest line");
    ASSERT_EQ(m_pTip->m_iLineCount, 3);
    EXPECT_FLOAT_EQ(m_pTip->m_Size.x, 7 + w + 16);
    EXPECT_FLOAT_EQ(m_pTip->m_Size.y, 5 + 3 * 18 + 15);
    const char16_t* texts[] = {u"ab", u"Widest line", u"c"};
    for (int i = 0; i < 3; ++i) {
        const QvStaticTextInst* line = m_pTip->m_ppLines[i];
        EXPECT_EQ(std::u16string(line->m_pText), texts[i]) << i;
        EXPECT_FLOAT_EQ(line->m_ScreenPos.x, 100 + 7) << i;
        EXPECT_FLOAT_EQ(line->m_ScreenPos.y, 144 + 5 + 18 * i) << i;
        EXPECT_FLOAT_EQ(line->m_Size.x, w) << i;
        EXPECT_FLOAT_EQ(line->m_Size.y, 18) << i;
        EXPECT_EQ(line->m_uScreenTextColour, 0x80000000u) << i; // the tip's colour on the message colour
    }
    // The context is back at its reset values after the update.
    EXPECT_EQ(QvGUI.DialogPos.x, 0.0f);
    EXPECT_EQ(QvGUI.DialogPos.y, 0.0f);
    EXPECT_EQ(QvGUI.DialogBaseCol, 0xFFFFFFFFu);

    // The frame over the tip in its texture and colour, then the glyphs inside it.
    Null()->ClearDraws();
    m_pTip->Render();
    const std::vector<Quad> q = Quads();
    ASSERT_GT(q.size(), 9u);
    EXPECT_EQ(q[0].texture, m_pType->m_Texture.m_pType->m_pTex);
    EXPECT_EQ(q[0].colour, 0x80FFFFFFu);
    EXPECT_FLOAT_EQ(q[0].left, 100);
    EXPECT_FLOAT_EQ(q[0].top, 144);
    EXPECT_FLOAT_EQ(q[0].right, 116); // the left border keeps its 16 texels
    EXPECT_FLOAT_EQ(q[8].right, 100 + m_pTip->m_Size.x);
    EXPECT_FLOAT_EQ(q[8].bottom, 144 + m_pTip->m_Size.y);
    EXPECT_FLOAT_EQ(q[8].top, 144 + m_pTip->m_Size.y - 20);
    for (size_t i = 9; i < q.size(); ++i) {
        if (q[i].Width() <= 0) continue;
        EXPECT_GE(q[i].left, 107 - 1) << i;
        EXPECT_LE(q[i].right, 107 + w + 1) << i;
        EXPECT_EQ(q[i].colour, 0x80000000u) << i;
    }
}

TEST_F(GuiToolTipTest, TypeAndInstFilesReadBackWhatWasSaved) {
    AssetFolder(QvConfig.ToolTipTypeDir);
    for (bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "binary" : "text");
        QvConfig.WriteBinaryAssetData = QvConfig.ReadBinaryAssetData = binary;
        m_pType->m_fFlipOffset = -12;
        ASSERT_TRUE(m_pType->Save());
        m_pTip->SetText(5, u"Saved|text");
        m_pTip->m_uColour = 0x11223344;
        ASSERT_TRUE(m_pTip->Save());
        m_pTip->Release();
        m_pType->Release();
        ASSERT_EQ(QvStaticText.m_iTypeCount, 0);

        ASSERT_TRUE(QvToolTip.LoadType(m_pType, "Tool Tip")) << AllMessages();
        EXPECT_FLOAT_EQ(m_pType->m_fMarginRight, 16);
        EXPECT_EQ(m_pType->m_VertFrame.m_iEndBorder, 20);
        EXPECT_EQ(m_pType->m_iMaxLines, 3);
        EXPECT_EQ(m_pType->m_iLineLength, 128);
        EXPECT_FLOAT_EQ(m_pType->m_MouseOffset.y, 44);
        EXPECT_FLOAT_EQ(m_pType->m_fFlipOffset, -12);
        EXPECT_FLOAT_EQ(m_pType->m_fLineSpacing, 18);
        EXPECT_EQ(m_pType->m_iShowDelay, 3);
        EXPECT_NE(m_pType->m_Texture.m_pType, nullptr);
        ASSERT_NE(m_pType->m_pMessageType, nullptr);
        EXPECT_STREQ(m_pType->m_pMessageType->m_szName, "Message QvStaticText Type (for QvToolTip Type \"Tool Tip\")");
        EXPECT_FLOAT_EQ(m_pType->m_pMessageType->m_Settings.m_fCharHeight, 18);
        EXPECT_EQ(m_pType->m_pMessageType->m_iMaxLength, 128);

        ASSERT_TRUE(m_pType->LoadInst(m_pTip, "Tool Tip")) << AllMessages();
        EXPECT_TRUE(m_pTip->IsVisible);
        EXPECT_EQ(m_pTip->m_uColour, 0x11223344u);
        EXPECT_FLOAT_EQ(m_pTip->m_Size.y, 5 + 2 * 18 + 15);
        ASSERT_EQ(m_pTip->m_iLineCapacity, 3);
        EXPECT_EQ(std::u16string(m_pTip->m_ppLines[1]->m_pText), u"text");
        EXPECT_FLOAT_EQ(m_pTip->m_ppLines[1]->m_Position.y, 5 + 18);
    }
    QvConfig.WriteBinaryAssetData = QvConfig.ReadBinaryAssetData = false;
}

TEST_F(GuiToolTipTest, LineCountsOutsideTheLimitsAreRefused) {
    QvToolTipType* type = nullptr;
    EXPECT_FALSE(QvToolTip.CreateType(type, "Too many", QvToolTipType::c_iMaxLines + 1, 16));
    EXPECT_FALSE(QvToolTip.CreateType(type, "Negative", 1, -1));
    EXPECT_EQ(type, nullptr);

    // Without lines the Type has no message Type and its Insts no lines.
    ASSERT_TRUE(QvToolTip.CreateType(type, "Empty", 0, 16));
    EXPECT_EQ(type->m_pMessageType, nullptr);
    QvToolTipInst* tip = nullptr;
    ASSERT_TRUE(type->CreateInst(tip, "Empty"));
    tip->SetText(1, u"a|b");
    EXPECT_EQ(tip->m_iLineCount, 0);
    tip->Update();

    const std::string dir = AssetFolder(QvConfig.ToolTipTypeDir);
    TestSupport::WriteFileBytes(dir + "Huge.ttp", "0 0 0 0\n0 0 0 0\n0 0 0 0\n100000000 16\n0 0 0 18\n0\nNULL\n");
    QvToolTipType* huge = nullptr;
    EXPECT_FALSE(QvToolTip.LoadType(huge, "Huge"));
    EXPECT_TRUE(HasMessage("[QvToolTip] (Type Load) Type \"Huge\" has 100000000 lines of 16 characters, outside 0 "
                           "to 256 and 0 to 16384!"))
        << AllMessages();
    if (huge) huge->Release();
}

TEST_F(GuiToolTipTest, AnInstThatOutlivesItsTypeStillTakesTexts) {
    m_pType->Release(); // the Inst loses its Type, its lines theirs
    m_pType = nullptr;
    ASSERT_EQ(m_pTip->m_pType, nullptr);
    ShowAt(100, 100, u"a|b");
    EXPECT_EQ(m_pTip->m_iLineCount, 2);
    EXPECT_EQ(std::u16string(m_pTip->m_ppLines[1]->m_pText), u"b");
    EXPECT_FLOAT_EQ(m_pTip->m_Position.x, 100);
    EXPECT_FALSE(Drawn());
}

} // namespace
