// The edit box on the null backends with the GUI's glyph font: one edit a
// frame with its sounds, the accepted ranges and the capacity, the password
// mask, the caret's scrolling, click-to-caret, the focus and the files.
#include <SDL_scancode.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GuiEditFixture.h"
#include "QvSystem/QvFont/QvGlyphFont.h"
#include "QvSystem/QvGUI/QvCursor.h"

using namespace GuiTest;

namespace {

using T = QvEditBoxType;
constexpr uint32_t c_uBackspace = 8, c_uEnd = 35, c_uHome = 36, c_uLeft = 37, c_uRight = 39, c_uDelete = 46;

class GuiEditBoxTest : public GuiEditFixture {
protected:
    void SetUp() override {
        GuiEditFixture::SetUp();
        ASSERT_TRUE(QvEditBox.CreateType(m_pType, "Edit", 16));
        m_pType->SetFont(16, 20, 0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004);
        m_pType->SetTextMargins(4, 6, 2, 2);
        LoadEditLook(m_pType);
    }
    void TearDown() override {
        QvEditBox.ReleaseAllInsts();
        QvEditBox.ReleaseAllTypes();
        GuiEditFixture::TearDown();
    }
    QvEditBoxInst* Make(int32_t capacity, const char* name = "Edit") {
        QvEditBoxInst* box = nullptr;
        EXPECT_TRUE(m_pType->CreateInst(box, name, capacity));
        box->SetRect(100, 100, 200, 24);
        return box;
    }
    // A frame with this key and character pending, the mouse away.
    void Key(QvEditBoxInst* box, uint32_t key, uint32_t character = 0) {
        Frame({.x = 10, .y = 10, .buttons = 0}, [&] {
            QvGUI.LastKey = key;
            QvGUI.LastChar = character;
            box->Update();
        });
    }
    float CaretAt(const char16_t* text, int32_t index) { return QvGUI.m_pFontInst->GetCursorPosition(text, index); }

    QvEditBoxType* m_pType = nullptr;
};

TEST_F(GuiEditBoxTest, OneEditAFrameWithItsSound) {
    struct Case {
        const char* name;
        int32_t capacity;
        const char16_t* text;
        int32_t cursor;
        uint32_t key, character;
        const char16_t* after;
        int32_t cursorAfter;
        std::vector<int> heard; // 2 typed, 3 moved, 4 at limit
        bool keyLeft, characterLeft;
    };
    const Case cases[] = {
        {"insert", 8, u"ab", 1, 0, 'x', u"axb", 2, {T::TypedSound}, false, false},
        {"capacity 1", 1, u"", 0, 0, 'a', u"", 0, {T::AtLimitSound}, false, true},
        {"full", 4, u"abc", 3, 0, 'd', u"abc", 3, {T::AtLimitSound}, false, true},
        {"tab", 8, u"ab", 2, 0, '\t', u"ab", 2, {}, false, true},
        {"enter", 8, u"ab", 2, 13, 13, u"ab", 2, {}, true, true},
        {"backspace", 8, u"abc", 2, c_uBackspace, 0, u"ac", 1, {T::TypedSound}, false, false},
        {"backspace at 0", 8, u"abc", 0, c_uBackspace, 0, u"abc", 0, {T::AtLimitSound}, false, false},
        {"delete", 8, u"abc", 0, c_uDelete, 0, u"bc", 0, {T::TypedSound}, false, false},
        {"delete at the end", 8, u"abc", 3, c_uDelete, 0, u"abc", 3, {T::AtLimitSound}, false, false},
        {"home", 8, u"abc", 2, c_uHome, 0, u"abc", 0, {T::MovedSound}, false, false},
        {"home at 0", 8, u"abc", 0, c_uHome, 0, u"abc", 0, {T::MovedSound}, false, false},
        {"end at the end", 8, u"abc", 3, c_uEnd, 0, u"abc", 3, {T::MovedSound}, false, false},
        {"left", 8, u"abc", 2, c_uLeft, 0, u"abc", 1, {T::MovedSound}, false, false},
        {"left at 0", 8, u"abc", 0, c_uLeft, 0, u"abc", 0, {T::AtLimitSound}, false, false},
        {"right at the end", 8, u"abc", 3, c_uRight, 0, u"abc", 3, {T::AtLimitSound}, false, false},
        {"a key before a character", 8, u"abc", 3, c_uLeft, 'x', u"abc", 2, {T::MovedSound}, false, true},
    };
    for (const Case& c : cases) {
        QvEditBoxInst* box = Make(c.capacity);
        box->SetText(c.text);
        box->m_iCursor = c.cursor;
        box->HasFocus = true;
        Heard();
        Key(box, c.key, c.character);
        ExpectEdited(box, c);
        box->Release();
    }
}

// A match pumps one window message a frame but runs its widgets only in the
// frames it draws: what several pumps typed reaches the box in one widget
// frame, in order, an action key (Return, Backspace) in a frame of its own
// after the characters typed ahead of it.
TEST_F(GuiEditBoxTest, EverythingTypedBetweenTwoWidgetFramesReachesTheBox) {
    // A step: a key pressed with the text it types (none for 0), or text alone.
    struct Step {
        int32_t scanCode;
        const char* text;
    };
    struct Frame {
        uint32_t key; // the frame's LastKey before the box
        const char16_t* after;
    };
    struct Case {
        const char* name;
        std::vector<Step> typed;
        std::vector<Frame> frames;
    };
    const Case cases[] = {
        {"keys", {{SDL_SCANCODE_H, "h"}, {SDL_SCANCODE_I, "i"}, {SDL_SCANCODE_SPACE, " "}, {SDL_SCANCODE_A, "a"}},
         {{'H', u"hi a"}}},
        {"text alone", {{0, "hello"}}, {{0, u"hello"}}},
        {"return after text",
         {{SDL_SCANCODE_A, "a"}, {SDL_SCANCODE_B, "b"}, {SDL_SCANCODE_RETURN, nullptr}, {SDL_SCANCODE_C, "c"}},
         {{'A', u"ab"}, {13, u"ab"}, {'C', u"abc"}}},
        {"backspace",
         {{0, "ab"}, {SDL_SCANCODE_BACKSPACE, nullptr}, {SDL_SCANCODE_C, "c"}, {SDL_SCANCODE_D, "d"}},
         {{0, u"ab"}, {c_uBackspace, u"a"}, {'C', u"acd"}}},
    };
    for (const Case& c : cases) {
        QvEditBoxInst* box = Make(16);
        box->HasFocus = true;
        for (const Step& step : c.typed) {
            if (step.scanCode) m_Window.InjectKeyDown(step.scanCode);
            if (step.text) m_Window.InjectText(step.text);
            if (step.scanCode) m_Window.InjectKeyUp(step.scanCode);
        }
        // The match's pumps, no widget frame between them.
        while (QvWindows.ProcessMessage()) {
            const uint32_t key = QvWindows.TakeLastKey(), character = QvWindows.TakeLastCharacter();
            QvGUI.BeginFrame(key, character);
            QvGUI.KeepTyped(key, character);
        }
        for (size_t i = 0; i < c.frames.size(); ++i) {
            QvGUI.TakeTyped();
            EXPECT_EQ(QvGUI.LastKey, c.frames[i].key) << c.name << ", frame " << i;
            box->Update();
            EXPECT_EQ(Text(box), c.frames[i].after) << c.name << ", frame " << i;
        }
        // Nothing was left for a later frame.
        QvGUI.BeginFrame(0, 0);
        QvGUI.TakeTyped();
        EXPECT_EQ(QvGUI.LastKey, 0u) << c.name;
        EXPECT_EQ(QvGUI.LastChar, 0u) << c.name;
        box->Release();
    }
}

TEST_F(GuiEditBoxTest, OnlyTheRangesAreTypedAndNothingWithoutABufferOrFocus) {
    QvEditBoxInst* box = Make(16);
    box->HasFocus = true;
    for (auto& range : box->m_aRanges) range[0] = range[1] = 0xFFFF;
    box->m_aRanges[3][0] = '0', box->m_aRanges[3][1] = '9';
    Key(box, 0, 'a');
    Key(box, 0, '7');
    Key(box, 0, 0x4E2D);
    EXPECT_EQ(Text(box), u"7");
    box->m_aRanges[3][1] = 0xFFFF;
    Key(box, 0, 0x4E2D);
    EXPECT_EQ(Text(box), u"7\u4E2D");

    QvEditBoxInst* none = Make(0, "None");
    none->HasFocus = true;
    none->SetText(u"abc");
    Heard();
    Key(none, c_uBackspace, 'x');
    EXPECT_EQ(none->m_pText, nullptr);
    EXPECT_EQ(none->m_iLength, 0);
    EXPECT_EQ(QvGUI.LastKey, c_uBackspace);
    EXPECT_TRUE(Heard().empty());

    box->HasFocus = false;
    Key(box, c_uBackspace, 'x');
    EXPECT_EQ(Text(box), u"7\u4E2D");
}

TEST_F(GuiEditBoxTest, SetTextKeepsWithinTheCapacity) {
    QvEditBoxInst* box = Make(5);
    box->SetText(u"abcdefgh");
    EXPECT_EQ(Text(box), u"abcd");
    EXPECT_EQ(box->m_iLength, 4);
    EXPECT_EQ(box->m_iCursor, 4);
    EXPECT_EQ(box->m_pText[4], 0);
    box->SetText(u"x");
    EXPECT_EQ(box->m_pText[2], 0); // the rest of the buffer cleared
    box->SetText(nullptr);
    EXPECT_EQ(box->m_iLength, 0);
}

TEST_F(GuiEditBoxTest, ThePasswordShowsAndMeasuresOnlyTheFirst128Masked) {
    QvEditBoxInst* box = Make(256);
    const std::u16string text(200, u'w');
    box->SetText(text.c_str());
    box->IsPassword = true;
    box->HasFocus = true;
    Key(box, 0);
    const std::u16string masked(128, u'*');
    const float caret = QvGUI.m_pCaret->m_Position.x;
    EXPECT_FLOAT_EQ(caret, 100 + 4 + box->m_fScroll + CaretAt(masked.c_str(), 128));
    EXPECT_EQ(box->m_iCursor, 200);
    // A click at the far right lands within the masked characters.
    Frame({.x = 295, .y = 110, .buttons = 1}, [&] { box->Update(); });
    EXPECT_EQ(box->m_iCursor, 128);
    Null()->ClearDraws();
    Frame(
        {.buttons = 0}, [&] { box->Update(); }, [&] { box->Render(); });
    EXPECT_GE(Quads().size(), 9u + 1u);
}

TEST_F(GuiEditBoxTest, TheCaretScrollsTheTextWithTheLeftMarginOnBothSides) {
    QvEditBoxInst* box = Make(64);
    const std::u16string text(40, u'm');
    box->SetText(text.c_str());
    box->HasFocus = true;
    Key(box, 0);
    // At the end: held at width - left margin from the box's left edge.
    EXPECT_FLOAT_EQ(QvGUI.m_pCaret->m_Position.x, 100 + 200 - 4);
    EXPECT_LT(box->m_fScroll, 0);
    EXPECT_FLOAT_EQ(QvGUI.m_pCaret->m_Position.y, 102);
    EXPECT_FLOAT_EQ(QvGUI.m_pCaret->m_Size.y, 20);
    // Moving left it stays until the middle, then holds there while text is scrolled off.
    for (int i = 0; i < 40; ++i) {
        Key(box, c_uLeft);
        const float x = QvGUI.m_pCaret->m_Position.x;
        if (box->m_fScroll < 0)
            EXPECT_GE(x, 100 + 100 - 0.01f) << i;
        else
            EXPECT_FLOAT_EQ(x, 104 + CaretAt(text.c_str(), box->m_iCursor)) << i;
    }
    EXPECT_EQ(box->m_iCursor, 0);
    EXPECT_FLOAT_EQ(box->m_fScroll, 0);
    EXPECT_FLOAT_EQ(QvGUI.m_pCaret->m_Position.x, 104);
}

// A box's own text margin keeps that much room right of the caret; the
// left side keeps the Type's margin.
TEST_F(GuiEditBoxTest, AnOwnTextMarginHoldsTheCaretFurtherFromTheRightEdge) {
    const struct { float margin, caretX; } cases[] = {{0, 100 + 200 - 4}, {36, 100 + 200 - 36}, {32, 100 + 200 - 32}};
    for (const auto& c : cases) {
        QvEditBoxInst* box = Make(64);
        box->m_fTextMargin = c.margin;
        box->IsPassword = true;
        const std::u16string text(40, u'w');
        box->SetText(text.c_str());
        box->HasFocus = true;
        Key(box, 0);
        EXPECT_FLOAT_EQ(QvGUI.m_pCaret->m_Position.x, c.caretX) << c.margin;
        EXPECT_LT(box->m_fScroll, 0) << c.margin;
        // A short text does not scroll whatever the margin.
        box->SetText(u"ab");
        Key(box, 0);
        EXPECT_FLOAT_EQ(box->m_fScroll, 0) << c.margin;
    }
}

TEST_F(GuiEditBoxTest, AClickPutsTheCaretAtTheNearestPlaceTheLeftOfTwo) {
    QvEditBoxInst* box = Make(16);
    box->SetText(u"abcd");
    box->HasFocus = true;
    Key(box, 0); // the font set to the box's size
    const float p1 = 104 + CaretAt(u"abcd", 1), p2 = 104 + CaretAt(u"abcd", 2);
    struct Case {
        float x;
        int32_t cursor;
    };
    const Case cases[] = {{(p1 + p2) * 0.5f, 1}, {(p1 + p2) * 0.5f + 0.5f, 2}, {p1 - 1, 1}, {100, 0}, {299, 4}};
    for (const Case& c : cases) {
        Heard();
        Frame({.x = 150, .y = 110, .buttons = 1}, [&] {
            QvGUI.m_pMouse->m_Position.x = c.x;
            box->Update();
        });
        EXPECT_EQ(box->m_iCursor, c.cursor) << c.x;
        EXPECT_EQ(Heard(), std::vector<int>{T::MovedSound}) << c.x;
        EXPECT_FALSE(QvGUI.m_pMouse->IsClicked(0));
        Frame({.buttons = 0});
    }
}

TEST_F(GuiEditBoxTest, AClickMovesTheFocusAndADisabledBoxNeverTakesIt) {
    QvEditBoxInst* a = Make(16, "A");
    QvEditBoxInst* b = Make(16, "B");
    QvEditBoxInst* off = Make(16, "Off");
    b->SetRect(100, 200, 200, 24);
    off->SetRect(100, 300, 200, 24);
    off->IsEnabled = false;
    auto all = [&] {
        a->Update();
        b->Update();
        off->Update();
    };
    struct Step {
        float y;
        bool a, b;
        std::vector<int> heard;
        float caretY; // the focused box's caret, 0 hidden
    };
    const Step steps[] = {
        {110, true, false, {T::PressSound, T::MovedSound}, 102},
        {210, false, true, {T::PressSound, T::MovedSound}, 202},
        {310, false, true, {}, 202},
    };
    for (const Step& s : steps) {
        Frame({.x = 150, .y = s.y, .buttons = 1}, all);
        EXPECT_EQ(a->HasFocus, s.a) << s.y;
        EXPECT_EQ(b->HasFocus, s.b) << s.y;
        EXPECT_FALSE(off->HasFocus);
        EXPECT_EQ(Heard(), s.heard) << s.y;
        EXPECT_TRUE(QvGUI.m_pCaret->m_bVisible);
        EXPECT_FLOAT_EQ(QvGUI.m_pCaret->m_Position.y, s.caretY);
        Frame({.buttons = 0}, all);
        Heard();
    }
    EXPECT_EQ(b->m_pSprite->m_pTexture, m_pType->m_aTextures[T::Selected].m_pType);
    EXPECT_EQ(off->m_pSprite->m_pTexture, m_pType->m_aTextures[T::Inactive].m_pType);
    // Disabling takes the focus away; no box shows the caret then.
    b->IsEnabled = false;
    Frame({.buttons = 0}, all);
    EXPECT_FALSE(b->HasFocus);
    EXPECT_FALSE(QvGUI.m_pCaret->m_bVisible);
}

TEST_F(GuiEditBoxTest, TypeAndInstFilesReadBackWhatWasSaved) {
    AssetFolder(QvConfig.EditBoxTypeDir);
    m_pType->SetVertFrameValues(1, 2, 3, 4);
    ASSERT_TRUE(m_pType->Save());
    QvEditBoxInst* box = Make(12, "Saved");
    box->IsPassword = true;
    box->HasFrame = false;
    box->m_cMask = u'#';
    box->m_aRanges[1][0] = 'A', box->m_aRanges[1][1] = 'Z';
    box->m_iStyle = QvFontStyle_Bordered;
    ASSERT_TRUE(box->Save());
    box->Release();
    m_pType->Release();

    QvEditBoxType* type = nullptr;
    ASSERT_TRUE(QvEditBox.LoadType(type, "Edit")) << AllMessages();
    EXPECT_FLOAT_EQ(type->m_Settings.m_fCharHeight, 20);
    EXPECT_EQ(type->m_Settings.m_auTextCol[QvGUIFontSettings::Inactive], 0xFF000004u);
    EXPECT_FLOAT_EQ(type->m_fMarginRight, 6);
    EXPECT_EQ(type->m_VertFrame.m_iEndInset, 4);
    EXPECT_NE(type->m_aSounds[T::AtLimitSound].m_pType, nullptr);
    EXPECT_EQ(type->m_iLabelMaxLength, 16);
    ASSERT_TRUE(type->LoadInst(box, "Saved")) << AllMessages();
    EXPECT_EQ(box->m_iCapacity, 12);
    EXPECT_TRUE(box->IsPassword);
    EXPECT_FALSE(box->HasFrame);
    EXPECT_EQ(box->m_cMask, u'#');
    EXPECT_EQ(box->m_aRanges[1][1], u'Z');
    EXPECT_EQ(box->m_iStyle, QvFontStyle_Bordered);
    EXPECT_FLOAT_EQ(box->m_Size.x, 200);

    // A capacity beyond what a box holds is refused.
    TestSupport::WriteFileBytes(AssetFolder(QvConfig.EditBoxInstDir) + "Huge.ebxi",
                                "True True True False False True LeftJustified Plain 0 0 10 10 0xFFFFFFFF 99999999\n");
    QvEditBoxInst* huge = nullptr;
    EXPECT_FALSE(type->LoadInst(huge, "Huge"));
    ASSERT_NE(huge, nullptr);
    EXPECT_EQ(huge->m_pText, nullptr);
    m_pType = type;
}

} // namespace
