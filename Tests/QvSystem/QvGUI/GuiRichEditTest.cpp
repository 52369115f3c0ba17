// The rich edit box on the null backends with the GUI's glyph font: lines
// wrapped and broken at carriage returns, the keys with their sounds, the
// caret kept in view by whole lines with the scroll bar following, the
// click's hit test, the focus shared with the edit boxes, hidden text and
// the files.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "GuiEditFixture.h"
#include "QvSystem/QvFont/QvGlyphFont.h"
#include "QvSystem/QvGUI/QvCursor.h"
#include "QvSystem/QvGUI/QvRichEditBox.h"

using namespace GuiTest;

namespace {

using T = QvRichEditBoxType;
// The values stand in QvGUI.LastKey. Enter's 13 is also the carriage return character, so the
// tests send it both as the key and as the character.
constexpr uint32_t c_uBackspace = 8, c_uEnter = 13, c_uEnd = 35, c_uHome = 36, c_uLeft = 37, c_uUp = 38, c_uRight = 39,
                   c_uDown = 40, c_uDelete = 46;

// Text area: left 104, top 102, lines 20 apart, three of them visible.
class GuiRichEditTest : public GuiEditFixture {
protected:
    // The base fixture comes first, since the type is created on what it sets up. The line spacing
    // of 20 and the margins of 4 at the sides and 2 above and below give every position the tests
    // expect, such as the second line's top at 102 + 20 = 122.
    void SetUp() override {
        GuiEditFixture::SetUp();
        ASSERT_TRUE(QvRichEditBox.CreateType(m_pType, "Rich", 16));
        m_pType->SetFont(16, 16, 20, 0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004);
        m_pType->SetTextMargins(4, 4, 2, 2);
        LoadEditLook(m_pType);
    }
    // Insts go before their types, and both before the base fixture takes down what they were
    // built on. Releasing through QvRichEditBox also covers boxes a test left alive, or one that
    // stopped early at a failed ASSERT.
    void TearDown() override {
        QvRichEditBox.ReleaseAllInsts();
        QvRichEditBox.ReleaseAllTypes();
        GuiEditFixture::TearDown();
    }
    // Places the box at (100, 100) with the margins added back: the text area is areaWidth wide
    // and 64 - 2 - 2 = 60 high, three lines of 20. A failed creation is reported and gives null,
    // because an ASSERT can't be used in a function that returns a value.
    QvRichEditBoxInst* Make(int32_t capacity, float areaWidth = 192, const char* name = "Rich") {
        QvRichEditBoxInst* box = nullptr;
        EXPECT_TRUE(m_pType->CreateInst(box, name, capacity));
        if (box) box->SetRect(100, 100, areaWidth + 8, 64);
        return box;
    }
    // A frame with this key and character pending, the mouse away, then the draw.
    void Key(QvRichEditBoxInst* box, uint32_t key, uint32_t character = 0) {
        // With key and character both 0 this is an idle frame, which the tests use to have the
        // text laid out and the caret placed before they act. The mouse at (10, 10) lies outside
        // the boxes, so it can't click one.
        Frame(
            {.x = 10, .y = 10, .buttons = 0},
            [&] {
                QvGUI.LastKey = key;
                QvGUI.LastChar = character;
                box->Update();
            },
            [&] { box->Render(); });
    }
    // Drawn with a text area of that width: the glyph quads per line (by
    // their line's top), one entry per line counted.
    std::vector<int> Lines(QvRichEditBoxInst* box, const char16_t* text, float areaWidth) {
        // The height of 400 leaves room for 19 whole lines, so no test text is cut off at the
        // bottom. The frame is switched off to leave the glyphs to be counted without its quads.
        box->SetRect(100, 100, areaWidth + 8, 400);
        box->HasFrame = false;
        box->SetText(text);
        Null()->ClearDraws();
        Frame(
            {.x = 10, .y = 10}, [&] { box->Update(); }, [&] { box->Render(); });
        // The count is read after the frame because Render is what breaks the text into lines.
        return GlyphsPerLine(box->m_iLineCount);
    }

    // The file test releases this type and points the member at the one it loads, so the pointer
    // holds only until then.
    QvRichEditBoxType* m_pType = nullptr;
};

TEST_F(GuiRichEditTest, LinesWrapBreakAtReturnsAndHoldAtMost511) {
    // The areas are built from measured widths, so the cases hold for the font's own metrics. An
    // area of four letters plus 0.5 takes four but not five, and ten letters come out as 4, 4 and
    // 2.
    const float a = Width(u"a");
    const float aa_a = Width(u"aa a");
    struct Case {
        const char* name;
        const char16_t* text;
        float area;
        std::vector<int> lines; // glyphs drawn per line, spaces included
    };
    // Kept in a named string because the case stores only its c_str() pointer, which must stay
    // valid through the loop.
    const std::u16string long600(600, u'a');
    // A return ends a line but draws no glyph, so "aa\r" counts 2 and 0. In "aa aaa" the area
    // holds "aa a"; the line is cut back to the space, which stays on the first line: 3 and 3. The
    // 600 letters get an area far wider than they need, so the length limit alone splits them into
    // 511 and 89.
    const Case cases[] = {
        {"empty text is one line", u"", 500, {0}},
        {"a final return leaves an empty last line", u"aa\r", 500, {2, 0}},
        {"returns", u"a\r\rb", 500, {1, 0, 1}},
        {"a long word is broken", u"aaaaaaaaaa", a * 4 + 0.5f, {4, 4, 2}},
        {"a first character wider than the area stays", u"aa", 1, {1, 1}},
        {"cut just after the space", u"aa aaa", aa_a + 0.5f, {3, 3}},
        {"a leading space is no break point", u" aaaaa", Width(u" aa") + 0.1f, {3, 2, 1}},
        {"no break point across a return", u"a a\raaaaa", a * 4 + 0.5f, {3, 4, 1}},
        {"511 characters at most", long600.c_str(), 1e5f, {511, 89}},
    };
    // The leading space case expects " aa", "aa" and "a". Its area is just over the width of "
    // aa", so the second line fits only if "aa" is narrower than that.
    ASSERT_LT(Width(u"aa"), Width(u" aa"));
    for (const Case& c : cases) {
        // A capacity of 1024 holds the 600 letters whole, so the buffer's size can't shorten a
        // case.
        QvRichEditBoxInst* box = Make(1024);
        EXPECT_EQ(Lines(box, c.text, c.area), c.lines) << c.name;
        box->Release();
    }
}

TEST_F(GuiRichEditTest, KeysMoveEditAndSoundOneAFrame) {
    // "ab|cd" with a return between; 'a' .. 'd' at 0, 1, 3, 4.
    struct Case {
        const char* name;
        const char16_t* text;
        int32_t cursor;
        uint32_t key, character;
        const char16_t* after;
        int32_t cursorAfter;
        std::vector<int> heard;
        // Whether the key and the character are still pending after Update. A key the box acts on
        // is used up, even at a limit; an unknown key or a refused character is left.
        bool keyLeft, characterLeft;
    };
    // Up and down keep the column: in "ab\rcd" place 4 is one letter into the second line, so up
    // gives 1. A shorter line clamps it, as from 2 down to the empty line at 3. Up on the first
    // line still sounds as a move, while left at 0 sounds as a limit.
    const Case cases[] = {
        {"enter", u"ab", 2, c_uEnter, 13, u"ab\r", 3, {T::TypedSound}, false, false},
        {"enter mid-line", u"ab", 1, c_uEnter, 13, u"a\rb", 2, {T::TypedSound}, false, false},
        {"up", u"ab\rcd", 4, c_uUp, 0, u"ab\rcd", 1, {T::MovedSound}, false, false},
        {"up on the first line", u"ab\rcd", 1, c_uUp, 0, u"ab\rcd", 1, {T::MovedSound}, false, false},
        {"down", u"ab\rcd", 1, c_uDown, 0, u"ab\rcd", 4, {T::MovedSound}, false, false},
        {"down on the last line", u"ab\rcd", 4, c_uDown, 0, u"ab\rcd", 4, {T::MovedSound}, false, false},
        {"down onto an empty line", u"ab\r\rc", 2, c_uDown, 0, u"ab\r\rc", 3, {T::MovedSound}, false, false},
        {"home", u"ab\rcd", 5, c_uHome, 0, u"ab\rcd", 3, {T::MovedSound}, false, false},
        {"end", u"ab\rcd", 0, c_uEnd, 0, u"ab\rcd", 2, {T::MovedSound}, false, false},
        {"left over a return", u"ab\rcd", 3, c_uLeft, 0, u"ab\rcd", 2, {T::MovedSound}, false, false},
        {"left at 0", u"ab", 0, c_uLeft, 0, u"ab", 0, {T::AtLimitSound}, false, false},
        {"right at the end", u"ab", 2, c_uRight, 0, u"ab", 2, {T::AtLimitSound}, false, false},
        {"backspace joins lines", u"ab\rcd", 3, c_uBackspace, 0, u"abcd", 2, {T::TypedSound}, false, false},
        {"delete at the end", u"ab", 2, c_uDelete, 0, u"ab", 2, {T::AtLimitSound}, false, false},
        {"tab refused", u"ab", 2, 0, '\t', u"ab", 2, {}, false, true},
        {"an unknown key stays", u"ab", 2, 112, 0, u"ab", 2, {}, true, false},
        {"full", u"abcdefg", 7, 0, 'x', u"abcdefg", 7, {T::AtLimitSound}, false, true},
    };
    for (const Case& c : cases) {
        // Eight places hold seven characters, which is why "abcdefg" is already full and refuses
        // the 'x'.
        QvRichEditBoxInst* box = Make(8);
        box->SetText(c.text);
        box->m_iCursor = c.cursor;
        box->HasFocus = true;
        // Gives Render a turn to break the text into lines before a key has to move among them.
        Key(box, 0);
        // The result is dropped on purpose: it empties the record, so only sounds of the key under
        // test are compared.
        Heard();
        Key(box, c.key, c.character);
        ExpectEdited(box, c);
        box->Release();
    }
}

TEST_F(GuiRichEditTest, EnterPutsTheCaretAtTheStartOfTheNextLine) {
    QvRichEditBoxInst* box = Make(16);
    box->SetText(u"abc");
    box->HasFocus = true;
    Key(box, 0);
    // SetText leaves the caret behind the last character, so it stands one text width right of
    // 104.
    EXPECT_FLOAT_EQ(QvGUI.m_pCaret->m_Position.x, 104 + Width(u"abc"));
    EXPECT_FLOAT_EQ(QvGUI.m_pCaret->m_Position.y, 102);
    // One frame is enough: the caret is already on the new line in the Render that follows the
    // key.
    Key(box, c_uEnter, 13);
    EXPECT_TRUE(QvGUI.m_pCaret->m_bVisible);
    EXPECT_FLOAT_EQ(QvGUI.m_pCaret->m_Position.x, 104);
    EXPECT_FLOAT_EQ(QvGUI.m_pCaret->m_Position.y, 122);
    // The caret is as tall as the font's 16, not the line spacing of 20.
    EXPECT_FLOAT_EQ(QvGUI.m_pCaret->m_Size.y, 16);
    EXPECT_EQ(box->m_iLineCount, 2);
}

TEST_F(GuiRichEditTest, ABoxWithoutABufferTakesNoKeys) {
    // Capacity 0 leaves m_pText null, so SetText stores nothing and every key must go by without
    // touching the buffer.
    QvRichEditBoxInst* box = Make(0);
    box->HasFocus = true;
    box->SetText(u"abc");
    for (uint32_t key : {c_uEnter, c_uBackspace, c_uUp, c_uDown, c_uHome, c_uEnd, c_uLeft, c_uRight, c_uDelete}) {
        Heard();
        // The other keys come with an 'x', so each turn also offers a character, and both must
        // stay pending.
        Key(box, key, key == c_uEnter ? 13 : 'x');
        EXPECT_EQ(box->m_pText, nullptr) << key;
        EXPECT_EQ(box->m_iLength, 0) << key;
        EXPECT_EQ(box->m_iCursor, 0) << key;
        EXPECT_EQ(QvGUI.LastKey, key) << key;
        EXPECT_NE(QvGUI.LastChar, 0u) << key;
        EXPECT_TRUE(Heard().empty()) << key;
        EXPECT_FALSE(QvGUI.m_pCaret->m_bVisible) << key;
    }
    // Without a buffer the box still counts as one empty line.
    EXPECT_EQ(box->m_iLineCount, 1);
}

TEST_F(GuiRichEditTest, TypingPastTheBottomScrollsByWholeLinesAndTheBarFollows) {
    QvRichEditBoxInst* box = Make(64);
    box->HasFocus = true;
    const QvVertScrollBarInst* bar = box->m_pScrollBar;
    Key(box, 0);
    // Each line's count reaches Update by the next frame's Render.
    auto check = [&](int32_t caretLine, int32_t lines, int32_t first, const char* what) {
        EXPECT_EQ(box->m_iLineCount, lines) << what;
        EXPECT_EQ(box->m_iFirstLine, first) << what;
        EXPECT_EQ(bar->m_iFirst, first) << what;
        // The total never drops below the page of three lines, so a short text gives the bar
        // nothing to scroll.
        EXPECT_EQ(bar->m_iTotal, std::max(lines, 3)) << what;
        EXPECT_EQ(bar->m_iPage, 3) << what;
        EXPECT_FLOAT_EQ(QvGUI.m_pCaret->m_Position.y, 102 + 20.0f * (float)(caretLine - first)) << what;
    };
    for (int32_t line = 1; line <= 5; ++line) {
        Key(box, c_uEnter, 13);
        Key(box, 0);
        check(line, line + 1, std::max(line - 2, 0), "typed");
    }
    for (int32_t line = 4; line >= 0; --line) {
        Key(box, c_uUp);
        Key(box, 0);
        check(line, 6, std::min(line, 3), "up");
    }
    // A hidden box takes no keys.
    box->IsVisible = false;
    // The text must still be the five returns typed above.
    Key(box, c_uEnter, 13);
    EXPECT_EQ(Text(box), u"\r\r\r\r\r");
}

TEST_F(GuiRichEditTest, AClickMovesTheCaretOnlyOnALine) {
    QvRichEditBoxInst* box = Make(16);
    box->SetText(u"ab\rcd\r");
    box->HasFocus = true;
    Key(box, 0);
    ASSERT_EQ(box->m_iLineCount, 3);
    const float wc = Width(u"c");
    struct Case {
        const char* name;
        float x, y;
        int32_t cursor; // from 5
    };
    // The caret goes behind a character from 0.35 * 16 = 5.6 before its right edge, so the two
    // middle cases lie 0.1 to either side of that point.
    const Case cases[] = {
        {"the end of the first line", 290, 105, 2},
        {"the start of the second", 104, 125, 3},
        {"the place after a character", 104 + wc - 0.35f * 16 + 0.1f, 125, 4},
        {"just before it", 104 + wc - 0.35f * 16 - 0.1f, 125, 3},
        {"the empty last line", 150, 145, 5},
        {"below every line", 150, 160, 5},
    };
    for (const Case& c : cases) {
        // Place 5 is the end of "cd", which no case that moves the caret aims at, so a 5
        // afterwards means it stayed.
        box->m_iCursor = 5;
        Heard();
        Frame(
            {.x = c.x, .y = c.y, .buttons = 1},
            [&] {
                QvGUI.m_pMouse->m_Position = {c.x, c.y}; // between whole pixels
                box->Update();
            },
            [&] { box->Render(); });
        EXPECT_EQ(box->m_iCursor, c.cursor) << c.name;
        EXPECT_EQ(Heard(), std::vector<int>{T::MovedSound}) << c.name;
        // The box uses up the click, even where the caret stays.
        EXPECT_FALSE(QvGUI.m_pMouse->IsClicked(0)) << c.name;
        // Lets the button go, so the next case starts with a new press.
        Frame({.buttons = 0});
    }
}

TEST_F(GuiRichEditTest, TheFocusMovesBetweenEditAndRichEditBoxes) {
    QvEditBoxType* editType = nullptr;
    ASSERT_TRUE(QvEditBox.CreateType(editType, "Edit", 16));
    QvEditBoxInst* edit = nullptr;
    ASSERT_TRUE(editType->CreateInst(edit, "Edit", 16));
    edit->SetRect(100, 300, 200, 24);
    QvRichEditBoxInst* rich = Make(16);
    QvRichEditBoxInst* other = Make(16, 192, "Other");
    // Make puts each box at the same place, so this one is moved clear of the first.
    other->SetRect(400, 100, 200, 64);
    auto all = [&] {
        edit->Update();
        rich->Update();
        other->Update();
    };
    struct Step {
        float x, y;
        bool edit, rich, other;
    };
    // The focus passes both to boxes updated later and back to the one updated first, so the loser
    // must give it up in the same frame whatever the order.
    const Step steps[] = {
        {150, 310, true, false, false},
        {150, 120, false, true, false},
        {450, 120, false, false, true},
        {150, 310, true, false, false},
    };
    for (const Step& s : steps) {
        Frame({.x = s.x, .y = s.y, .buttons = 1}, all);
        EXPECT_EQ(edit->HasFocus, s.edit) << s.x << "," << s.y;
        EXPECT_EQ(rich->HasFocus, s.rich) << s.x << "," << s.y;
        EXPECT_EQ(other->HasFocus, s.other) << s.x << "," << s.y;
        Frame({.buttons = 0}, all);
    }
    // Two focused boxes are forced by hand. ClearFocus reaches every rich edit box but leaves the
    // edit box the focus it got in the last step.
    rich->HasFocus = other->HasFocus = true;
    QvRichEditBox.ClearFocus();
    EXPECT_FALSE(rich->HasFocus || other->HasFocus);
    EXPECT_TRUE(edit->HasFocus);
    edit->Release();
    editType->Release();
}

TEST_F(GuiRichEditTest, WithTextHiddenOnlyTheFrameIsDrawn) {
    QvRichEditBoxInst* box = Make(16);
    box->SetText(u"ab\rcd");
    box->HasFocus = true;
    // The bar and the label get real places and text, so that their absence later comes from
    // TextIsVisible alone.
    box->m_pScrollBar->SetRect(300, 100, 16, 64);
    box->m_pLabel->SetText(u"Label");
    box->m_pLabel->SetRect(100, 80, 100, 20);
    Key(box, 0);
    const size_t frame = 9;
    Null()->ClearDraws();
    Key(box, 0);
    EXPECT_GT(Quads().size(), frame + 4); // text, caret, bar and label too

    box->TextIsVisible = false;
    Null()->ClearDraws();
    Key(box, 0);
    const std::vector<Quad> quads = Quads();
    ASSERT_EQ(quads.size(), frame);
    // No scissored quad may remain, as the frame is drawn unclipped.
    for (const Quad& q : quads) EXPECT_FALSE(q.scissored);
    EXPECT_EQ(box->m_iLineCount, 2);
}

TEST_F(GuiRichEditTest, TypeAndInstFilesReadBackWhatWasSaved) {
    EXPECT_STREQ(m_pType->m_pScrollBarType->m_szName, "QvVertScrollBarType (for QvRichEditBox Type \"Rich\")");
    AssetFolder(QvConfig.RichEditBoxTypeDir);
    // The values differ from one another, so a field read back in the wrong order would show.
    m_pType->SetVertFrameValues(1, 2, 3, 4);
    m_pType->m_pScrollBarType->SetInsets(1, 2, 3, 5);
    ASSERT_TRUE(m_pType->Save());
    QvRichEditBoxInst* box = Make(12, 192, "Saved");
    EXPECT_STREQ(box->m_pScrollBar->m_szName, "QvVertScrollBarInst (for QvRichEditBox Inst \"Saved\")");
    box->TextIsVisible = false;
    box->HasFrame = false;
    box->m_aRanges[2][0] = 'A', box->m_aRanges[2][1] = 'Z';
    box->m_pScrollBar->SetRect(7, 8, 9, 10);
    box->m_iStyle = QvFontStyle_Bordered;
    ASSERT_TRUE(box->Save());
    // Inst and type are released before loading, so what is checked next comes from the files and
    // not from live objects.
    box->Release();
    m_pType->Release();

    QvRichEditBoxType* type = nullptr;
    ASSERT_TRUE(QvRichEditBox.LoadType(type, "Rich")) << AllMessages();
    EXPECT_FLOAT_EQ(type->m_Settings.m_fLineSpacing, 20);
    EXPECT_FLOAT_EQ(type->m_fMarginRight, 4);
    EXPECT_EQ(type->m_VertFrame.m_iEndInset, 4);
    EXPECT_NE(type->m_aSounds[T::AtLimitSound].m_pType, nullptr);
    EXPECT_FLOAT_EQ(type->m_pScrollBarType->m_fInsetBottom, 5);
    EXPECT_EQ(type->m_iLabelMaxLength, 16);
    ASSERT_TRUE(type->LoadInst(box, "Saved")) << AllMessages();
    EXPECT_EQ(box->m_iCapacity, 12);
    EXPECT_FALSE(box->TextIsVisible);
    EXPECT_FALSE(box->HasFrame);
    // The first character range begins at 13 by default, which lets the return through; only range
    // 2 was changed.
    EXPECT_EQ(box->m_aRanges[0][0], 13);
    EXPECT_EQ(box->m_aRanges[2][1], u'Z');
    EXPECT_EQ(box->m_iStyle, QvFontStyle_Bordered);
    EXPECT_FLOAT_EQ(box->m_pScrollBar->m_Size.y, 10);
    // The saved width is the full one, 192 plus the two side margins of 4.
    EXPECT_FLOAT_EQ(box->m_Size.x, 200);
    // The old pointer was released above, so the member takes over the loaded type.
    m_pType = type;
}

} // namespace
