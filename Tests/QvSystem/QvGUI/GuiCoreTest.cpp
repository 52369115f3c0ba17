// The GUI context on the null backends: the pointer's click protocol, motion
// and bounds, the caret's blink, the frame layouts, the colour arithmetic,
// the text and list helpers, BeginFrame, and the leak lines of the pointer,
// caret and timer-bar kinds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GuiFixture.h"
#include "QvSystem/QvConfig/QvDebug/QvDebug.h"
#include "QvSystem/QvGUI/QvCursor.h"
#include "QvSystem/QvGUI/QvTimerBar.h"
#include "QvSystem/QvTexture/TextureFiles.h"

using namespace GuiTest;

namespace {

// Feeds the GUI context one simulated input per frame and checks the pointer, caret, list and
// scroll state, or the quads drawn, that come out. The fixture tests share the global QvGUI and
// its mouse, so button flags, position and bounds persist between the frames of a test, and
// several tests depend on that order. GuiFrameTest adds a nine-quad sprite and a 64 x 32 texture
// for the frame layouts. The colour and text tests need no fixture, since they call plain
// functions or a QvGUISystem of their own.
class GuiCoreTest : public GuiFixture {
protected:
    QvMouseType& Mouse() { return *QvGUI.m_pMouse; }
};

// ------------------------------------------------------------------ pointer

TEST_F(GuiCoreTest, AHeldButtonIsOneClickUntilItIsReleased) {
    // Per frame: the buttons held, whether the consumer takes a left click
    // when it sees one, and whether it saw one.
    struct Step {
        int32_t buttons;
        bool consume;
        bool clicked;
    };
    // The rows are consecutive frames of one mouse, so their order matters: a press counts as a
    // click until it is consumed, and after that only a release makes the next press count.
    const Step steps[] = {
        {0, true, false}, // up: nothing
        {1, true, true},  // pressed: one click, consumed
        {1, true, false}, // still held: no second click
        {1, true, false},
        {0, true, false}, // released: re-armed
        {1, false, true}, // pressed again, left unconsumed...
        {1, true, true},  // ...so it is still a click next frame
        {1, true, false},
    };
    int i = 0;
    for (const Step& s : steps) {
        Frame({.buttons = s.buttons});
        EXPECT_EQ(Mouse().IsClicked(0), s.clicked) << "frame " << i;
        // Asking IsClicked does not use the click up, so it can be asked twice here; only
        // ConsumeClick ends it.
        if (s.consume && Mouse().IsClicked(0)) Mouse().ConsumeClick(0);
        ++i;
    }
    // The right and middle buttons are read by their own indices.
    Frame({.buttons = 6});
    // 6 is binary 110: bit 0 is clear, so the left button held by the last step is released, while
    // bits 1 and 2 press the buttons with indices 1 and 2.
    EXPECT_FALSE(Mouse().m_abHeld[0]);
    EXPECT_TRUE(Mouse().IsClicked(1));
    EXPECT_TRUE(Mouse().IsClicked(2));
}

TEST_F(GuiCoreTest, RelativeMotionIsScaledBySpeedAndStopsAtTheBounds) {
    struct Case {
        float startX, startY;
        int32_t dx, dy;
        float x, y;
    };
    // Each step is the motion times 1.2, then clamped. 1020 + 12 = 1032 stops at 1024, 5 - 12 = -7
    // stops at 0, and 760 + 12 = 772 stops at 768.
    const Case cases[] = {
        {100, 100, 10, 0, 112, 100},   // speed 1.2
        {100, 100, -10, 10, 88, 112},
        {1020, 5, 10, -10, 1024, 0},   // stops at max x and min y
        {3, 760, -10, 10, 0, 768},
    };
    Mouse().m_bAbsolute = false;
    for (const Case& c : cases) {
        // Setting the position makes each case independent of the one before. The cursor at (500,
        // 400) is a decoy: a relative pointer must follow only dx and dy.
        Mouse().m_Position = {c.startX, c.startY};
        Frame({.x = 500, .y = 400, .dx = c.dx, .dy = c.dy});
        EXPECT_FLOAT_EQ(Mouse().m_Position.x, c.x) << c.startX << " + " << c.dx;
        EXPECT_FLOAT_EQ(Mouse().m_Position.y, c.y) << c.startY << " + " << c.dy;
    }
    // Bounds of its own; an absolute pointer follows the cursor within them.
    Mouse().SetBounds(10, 20, 300, 200);
    Mouse().m_bAbsolute = true;
    Frame({.x = 400, .y = 50});
    // 400 is cut to the maximum x of 300, while 50 lies between 20 and 200 and is kept.
    EXPECT_FLOAT_EQ(Mouse().m_Position.x, 300);
    EXPECT_FLOAT_EQ(Mouse().m_Position.y, 50);
}

TEST_F(GuiCoreTest, ADisabledMouseNeitherMovesNorDrawsAndKeepsItsFlags) {
    Frame({.x = 50, .y = 60, .buttons = 1});
    Mouse().ConsumeClick(0);
    Mouse().m_bEnabled = false;
    Frame({.x = 200, .y = 220, .buttons = 0});
    // The disabled frame reported the button as up. An enabled mouse would have dropped the held
    // flag and re-armed the click, so these two values show that the frame was ignored, as does
    // the position still at 50.
    EXPECT_TRUE(Mouse().m_abHeld[0]);
    EXPECT_FALSE(Mouse().m_abReArm[0]);
    EXPECT_FLOAT_EQ(Mouse().m_Position.x, 50);
    Null()->ClearDraws();
    Mouse().Render();
    EXPECT_TRUE(Quads().empty());

    // Enabled again it draws its picture at the hot spot's offset.
    Mouse().m_bEnabled = true;
    Mouse().SetSizeAndHotSpot(16, 32, 5, 2);
    Mouse().m_uColour = 0xFF102030;
    Frame({}, {}, [&] { Mouse().Render(); });
    const std::vector<Quad> q = Quads();
    ASSERT_EQ(q.size(), 1u);
    // The picture's corner is the pointer less the hot spot: 200 - 5 = 195 and 220 - 2 = 218.
    EXPECT_FLOAT_EQ(q[0].left, 195);
    EXPECT_FLOAT_EQ(q[0].top, 218);
    EXPECT_FLOAT_EQ(q[0].Width(), 16);
    EXPECT_FLOAT_EQ(q[0].bottom - q[0].top, 32);
    EXPECT_EQ(q[0].colour, 0xFF102030u);
    EXPECT_FLOAT_EQ(q[0].u1, 1.0f); // the full picture
}

TEST_F(GuiCoreTest, TheMouseFileKeepsItsFieldsAndItsPicture) {
    TextureFiles::WriteTGA("Assets/Texture/UI/Pointer.tga", 16, 32);
    AssetFolder(QvConfig.MouseTypeDir);
    QvMouseType* saved = nullptr;
    ASSERT_TRUE(QvMouse.CreateType(saved, "Pointer"));
    saved->m_bAbsolute = true;
    saved->SetBounds(1, 2, 300, 400);
    saved->m_Position = {5, 6};
    saved->SetSizeAndHotSpot(16, 32, 3, 4);
    saved->m_fSpeed = 2.5f;
    saved->m_uColour = 0x80FF0000;
    ASSERT_TRUE(saved->LoadTextureType("UI/Pointer"));
    ASSERT_TRUE(saved->Save());
    ASSERT_TRUE(saved->Release());
    // The saved type held the only reference to its texture. With the count at zero, the picture
    // found after the load must have been loaded again by the name in the file.
    ASSERT_EQ(QvTexture.m_iTypeCount, 0);

    QvMouseType* loaded = nullptr;
    ASSERT_TRUE(QvMouse.LoadType(loaded, "Pointer")) << AllMessages();
    EXPECT_TRUE(loaded->m_bAbsolute);
    EXPECT_FLOAT_EQ(loaded->m_BoundsMax.y, 400);
    EXPECT_FLOAT_EQ(loaded->m_Position.x, 5);
    EXPECT_FLOAT_EQ(loaded->m_HotSpot.y, 4);
    EXPECT_FLOAT_EQ(loaded->m_fSpeed, 2.5f);
    EXPECT_EQ(loaded->m_uColour, 0x80FF0000u);
    ASSERT_NE(loaded->m_pSprite->m_pTexture, nullptr);
    EXPECT_STREQ(loaded->m_pSprite->m_pTexture->m_szName, "UI/Pointer");
    // A second load is the same Type with one more reference.
    QvMouseType* again = nullptr;
    // The lower-case name finds the same type, so the lookup ignores case. It adds a reference,
    // which is why two releases follow.
    EXPECT_TRUE(QvMouse.LoadType(again, "pointer"));
    EXPECT_EQ(again, loaded);
    EXPECT_EQ(loaded->m_iRefs, 2);
    loaded->Release();
    loaded->Release();

    QvMouseType* missing = nullptr;
    EXPECT_FALSE(QvMouse.LoadType(missing, "Nowhere"));
    EXPECT_TRUE(HasMessage("[QvMouse] (Type Load) Type \"Nowhere\" load failed!")) << AllMessages();
    // The failed load still hands back a type, and the caller has to release it.
    missing->Release();
}

// ------------------------------------------------------------------ caret

TEST_F(GuiCoreTest, TheCaretShowsOnTheFirstHalfOfItsPeriod) {
    QvCursorType* caret = nullptr;
    ASSERT_TRUE(QvCursor.CreateType(caret, "Cursor"));
    caret->SetSize(2, 20, 30);
    struct Case {
        int32_t period;
        std::vector<int> shownOn; // counter values drawn, of 0 to 59
    };
    // For period 30 the caret shows while the counter modulo 30 is below 15: counts 0 to 14 and 30
    // to 44.
    std::vector<int> firstHalves;
    for (int c = 0; c < 60; ++c)
        if (c % 30 < 15) firstHalves.push_back(c);
    // Half the period is taken in whole numbers. Periods 0 and 1 have an empty first half, so the
    // caret never shows, and period 2 has a half of 1, so it shows on the even counts.
    const Case cases[] = {{30, firstHalves}, {0, {}}, {1, {}}, {2, {0, 2, 4}}};
    for (const Case& k : cases) {
        caret->SetSize(2, 20, k.period);
        // Starting at 0 and updating only after the render keeps the frame number equal to the
        // counter value being drawn.
        caret->m_iBlinkCounter = 0;
        std::vector<int> shown;
        for (int frame = 0; frame < 60; ++frame) {
            Null()->ClearDraws();
            caret->Render();
            if (!Quads().empty()) shown.push_back(frame);
            caret->Update();
        }
        // Period 2 shows on 30 of the 60 frames, and the table lists only the first three. The min
        // matters: a plain resize to 3 would pad a shorter list with zeros.
        if (k.period == 2) shown.resize(std::min<size_t>(shown.size(), 3));
        EXPECT_EQ(shown, k.shownOn) << "period " << k.period;
    }
    // Hidden, it neither blinks nor draws.
    caret->SetSize(2, 20, 30);
    caret->m_iBlinkCounter = 3;
    caret->m_bVisible = false;
    caret->Update();
    EXPECT_EQ(caret->m_iBlinkCounter, 3);
    caret->Release();
}

// ------------------------------------------------------------------ frames

class GuiFrameTest : public GuiCoreTest {
protected:
    // The base comes first because the sprite and the texture are created on the backends it sets
    // up. Nine quads are what a full frame needs, one for each slice.
    void SetUp() override {
        GuiCoreTest::SetUp();
        ASSERT_TRUE(QvSprite.CreateType(m_pSprite, "Frame", 9));
        TextureFiles::WriteTGA("Assets/Texture/UI/Frame.tga", 64, 32);
        ASSERT_TRUE(QvTexture.LoadType(m_pTexture, "UI/Frame", false));
        // The values are outer inset, first border, second border and outer inset, in texels, each
        // measured from its own edge. The left slice reads texels 2 to 10 of the width, and the
        // right one reads 58 to 63.
        m_Horiz.Set(2, 10, 6, 1);
        m_Vert.Set(0, 4, 8, 0);
    }
    // Runs in the reverse order of SetUp: the sprite and texture go while the base fixture is
    // still up.
    void TearDown() override {
        m_pSprite->Release();
        m_pTexture->Release();
        GuiCoreTest::TearDown();
    }
    QvSpriteType* m_pSprite = nullptr;
    QvTextureType* m_pTexture = nullptr;
    QvGUIFrame m_Horiz, m_Vert;
};

TEST_F(GuiFrameTest, TheNineSlicesKeepTheirBordersAndMeetInTheMiddleWhenTooSmall) {
    struct Case {
        const char* what;
        bool textured;
        float width, height;
        float xs[4], ys[4]; // expected column and row edges
    };
    // Borders keep their size on screen, and the inset does not shorten them: 20 + 10 = 30 and 120
    // - 6 = 114. Width 16 equals 10 + 6, and there the columns already meet in the middle, at 20 +
    // 8 = 28 instead of 30. Height 12 equals 4 + 8, so the rows likewise meet at 46.
    const Case cases[] = {
        {"roomy", true, 100, 50, {20, 30, 114, 120}, {40, 44, 82, 90}},
        {"exactly the two borders wide", true, 16, 12, {20, 28, 28, 36}, {40, 46, 46, 52}},
        {"no texture", false, 100, 50, {20, 30, 114, 120}, {40, 44, 82, 90}},
    };
    for (const Case& c : cases) {
        Null()->ClearDraws();
        QvGUI.RenderFrame(m_pSprite, c.textured ? m_pTexture : nullptr, m_Horiz, m_Vert, 20, 40, c.width, c.height,
                          0xFF00FF00);
        const std::vector<Quad> q = Quads();
        ASSERT_EQ(q.size(), 9u) << c.what;
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 3; ++k) {
                // Quads come row by row, so quad 5 is row 1, column 2. Neighbours share an edge
                // value, which rules out gaps and overlaps between slices.
                const Quad& s = q[3 * r + k];
                EXPECT_FLOAT_EQ(s.left, c.xs[k]) << c.what << " quad " << 3 * r + k;
                EXPECT_FLOAT_EQ(s.right, c.xs[k + 1]) << c.what << " quad " << 3 * r + k;
                EXPECT_FLOAT_EQ(s.top, c.ys[r]) << c.what << " quad " << 3 * r + k;
                EXPECT_FLOAT_EQ(s.bottom, c.ys[r + 1]) << c.what << " quad " << 3 * r + k;
                EXPECT_EQ(s.colour, 0xFF00FF00u);
            }
    }
    // Texture coordinates trim the insets off the texture's own size.
    Null()->ClearDraws();
    QvGUI.RenderFrame(m_pSprite, m_pTexture, m_Horiz, m_Vert, 20, 40, 100, 50, 0xFFFFFFFF);
    const std::vector<Quad> q = Quads();
    // Quad 0 is the top left corner, 4 the centre and 8 the bottom right corner. The second border
    // counts back from the far edge, so the centre ends at 1 - 6/64 and the bottom row starts at 1
    // - 8/32 = 0.75.
    EXPECT_FLOAT_EQ(q[0].u0, 2.0f / 64);
    EXPECT_FLOAT_EQ(q[0].u1, 10.0f / 64);
    EXPECT_FLOAT_EQ(q[2].u1, 1.0f - 1.0f / 64);
    EXPECT_FLOAT_EQ(q[4].u1, 1.0f - 6.0f / 64);
    EXPECT_FLOAT_EQ(q[4].v0, 4.0f / 32);
    EXPECT_FLOAT_EQ(q[8].v0, 1.0f - 8.0f / 32);
    // Without a texture the values are taken as texels of a 1 x 1 one.
    Null()->ClearDraws();
    QvGUI.RenderFrame(m_pSprite, nullptr, m_Horiz, m_Vert, 20, 40, 100, 50, 0xFFFFFFFF);
    // Dividing by a size of 1 leaves the raw values: the centre runs from 10 / 1 = 10 to 1 - 6 / 1
    // = -5.
    EXPECT_FLOAT_EQ(Quads()[4].u0, 10.0f);
    EXPECT_FLOAT_EQ(Quads()[4].u1, -5.0f);
}

TEST_F(GuiFrameTest, AHollowFrameLeavesOutItsCentreAndOpensItsTopAfterTheCorner) {
    m_Horiz.Set(0, 8, 8, 0);
    // The gap of 30 starts where the left corner ends: 20 + 8 = 28, so the top edge begins at 58.
    // With the centre left out, quads 0 to 2 are the top row, 3 and 4 the sides, and 5 to 7 the
    // bottom row.
    QvGUI.RenderHollowFrame(m_pSprite, m_pTexture, m_Horiz, m_Vert, 20, 40, 100, 50, 30, 0xFF0000FF);
    const std::vector<Quad> q = Quads();
    ASSERT_EQ(q.size(), 8u);
    // Top row: corner, the edge from the gap's end, corner.
    EXPECT_FLOAT_EQ(q[0].right, 28);
    EXPECT_FLOAT_EQ(q[1].left, 58); // x1 + gap
    EXPECT_FLOAT_EQ(q[1].right, 112);
    // The shortened edge still maps its whole texture slice, so the picture is squeezed into the
    // smaller width and not cropped.
    EXPECT_FLOAT_EQ(q[1].u0, 8.0f / 64); // its texture coordinates stay
    EXPECT_FLOAT_EQ(q[2].left, 112);
    // Middle row: the two sides only.
    EXPECT_FLOAT_EQ(q[3].right, 28);
    EXPECT_FLOAT_EQ(q[4].left, 112);
    EXPECT_FLOAT_EQ(q[3].top, 44);
    // Bottom row whole.
    EXPECT_FLOAT_EQ(q[6].left, 28);
    EXPECT_FLOAT_EQ(q[6].right, 112);
    EXPECT_FLOAT_EQ(q[7].bottom, 90);
}

TEST_F(GuiFrameTest, AQuadIsOneColourAndKeepsItsTextureCoordinates) {
    // Set by hand before drawing, because RenderQuad writes only positions and colour. Corner 2 is
    // the bottom right one, which Quads reports as u1 and v1.
    m_pSprite->m_pQuads[0].m_aCorners[2].u = 0.25f;
    m_pSprite->m_pQuads[0].m_aCorners[2].v = 0.75f;
    QvGUI.RenderQuad(m_pSprite, 5, 6, 7, 8, 0x40302010);
    const std::vector<Quad> q = Quads();
    ASSERT_EQ(q.size(), 1u);
    EXPECT_FLOAT_EQ(q[0].left, 5);
    EXPECT_FLOAT_EQ(q[0].bottom, 14);
    EXPECT_FLOAT_EQ(q[0].u1, 0.25f);
    EXPECT_FLOAT_EQ(q[0].v1, 0.75f);
    EXPECT_EQ(q[0].colour, 0x40302010u);
    // A sprite too small for a frame draws none.
    QvSpriteType* one = nullptr;
    // One quad cannot hold nine slices, so RenderFrame has to leave without drawing anything.
    ASSERT_TRUE(QvSprite.CreateType(one, "One", 1));
    Null()->ClearDraws();
    QvGUI.RenderFrame(one, nullptr, m_Horiz, m_Vert, 0, 0, 10, 10, 0xFFFFFFFF);
    EXPECT_TRUE(Quads().empty());
    one->Release();
}

// ------------------------------------------------------------------ colours and texts

TEST(GuiColoursTest, ChannelByChannel) {
    struct Case {
        uint32_t (*op)(uint32_t, uint32_t);
        uint32_t a, b, result;
    };
    // Sums and differences are clamped in each channel and do not carry into the next one: 0x80 +
    // 0x90 gives 0xFF, and 0x10 - 0x20 gives 0. MakeAlphaCol takes the alpha of its first argument
    // and the other three channels of its second.
    const Case cases[] = {
        {&QvGUISystem::ModulateCol, 0xFFFFFFFF, 0x12345678, 0x12345678},
        {&QvGUISystem::ModulateCol, 0x80FFFFFF, 0xFF000000, 0x80000000},
        {&QvGUISystem::ModulateCol, 0x80808080, 0x80808080, 0x40404040}, // 128 * 128 / 255 truncates to 64
        {&QvGUISystem::AddCol, 0x80F01000, 0x90201001, 0xFFFF2001},
        {&QvGUISystem::SubtractCol, 0x80101000, 0x90201001, 0x00000000},
        {&QvGUISystem::SubtractCol, 0xFF302010, 0x10101010, 0xEF201000},
        {&QvGUISystem::MakeAlphaCol, 0x40000000, 0xFF123456, 0x40123456},
    };
    for (const Case& c : cases) EXPECT_EQ(c.op(c.a, c.b), c.result) << std::hex << c.a << " " << c.b;
}

TEST(GuiTextsTest, LinesAreCountedAndCopiedWithinTheDestination) {
    QvGUISystem gui;
    // The count is the number of separators plus one, so a trailing separator opens an empty last
    // line. Empty and null texts still count as one line.
    EXPECT_EQ(gui.CountLines(u"a|b|"), 3);
    EXPECT_EQ(gui.CountLines(u""), 1);
    EXPECT_EQ(gui.CountLines(nullptr), 1);
    struct Case {
        const char16_t* text;
        int32_t line;
        int32_t capacity;
        const char16_t* copied;
    };
    // The capacity includes the terminating zero, so 4 leaves room for three characters. A line
    // number that is negative or past the end yields an empty string.
    const Case cases[] = {
        {u"a|b|", 2, 8, u""},           {u"a|b|", 1, 8, u"b"},       {u"one|two", 0, 8, u"one"},
        {u"one|two", 5, 8, u""},        {u"one|two", -1, 8, u""},    {u"abcdefgh|x", 0, 4, u"abc"},
        {u"x|abcdefgh", 1, 4, u"abc"},  {u"||", 1, 8, u""},
    };
    for (const Case& c : cases) {
        // One element longer than the largest capacity, so out[c.capacity] is always a valid
        // element, and the filler there shows whether the copy ran over.
        char16_t out[9];
        for (char16_t& ch : out) ch = u'#';
        gui.CopyLine(out, c.capacity, c.text, c.line);
        EXPECT_EQ(std::u16string(out), c.copied) << c.line;
        EXPECT_EQ(out[c.capacity], u'#') << "wrote past the capacity";
    }
    // The separator is a setting of the object. Once it is changed, the bar is an ordinary
    // character and only the carriage return splits the text.
    gui.LineSeparator = u'\r';
    EXPECT_EQ(gui.CountLines(u"a|b\rc"), 2);
}

// ------------------------------------------------------------------ context and list input

TEST_F(GuiCoreTest, BeginFrameTakesTheKeyFreesTheMouseAndHidesTheCaret) {
    QvCursorType* caret = nullptr;
    ASSERT_TRUE(QvCursor.CreateType(caret, "Cursor"));
    QvGUI.m_pCaret = caret;
    // Set beforehand so that the frame has something to clear.
    QvGUI.MouseCaptured = true;
    Frame({.scanCode = SDL_SCANCODE_UP, .text = "q"});
    // LastKey holds a translated key code and not the SDL scan code: the up arrow arrives as 38.
    // The next frame has no key and must put it back to 0.
    EXPECT_EQ(QvGUI.LastKey, 38u);
    EXPECT_EQ(QvGUI.LastChar, (uint32_t)u'q');
    EXPECT_FALSE(QvGUI.MouseCaptured);
    EXPECT_FALSE(caret->m_bVisible);
    Frame({});
    EXPECT_EQ(QvGUI.LastKey, 0u);
    // Detached before the release, or the context would keep a pointer to a caret that is gone.
    QvGUI.m_pCaret = nullptr;
    caret->Release();
}

TEST_F(GuiCoreTest, TheContextCheckNamesEveryFieldOffItsResetValue) {
    QvConfig.DebugMessage = true;
    QvGUI.DialogIsActive = false;
    // One component off its reset value is enough for the field to be named. DialogIsVisible is
    // left alone, and its absence from the messages shows that only changed fields are reported.
    QvGUI.DialogPos = {3, 0};
    QvGUI.CheckDefaults("Screen");
    EXPECT_TRUE(HasMessage("[Screen] QvGUI.DialogIsActive is not true!")) << AllMessages();
    EXPECT_TRUE(HasMessage("[Screen] QvGUI.DialogPos is not (0.0f, 0.0f)!"));
    EXPECT_FALSE(HasMessage("[Screen] QvGUI.DialogIsVisible is not true!"));
    QvGUI.ResetDialogState();
    // Drops the earlier messages, so the empty list below speaks for the second check alone.
    m_Messages.clear();
    QvGUI.CheckDefaults("Screen");
    EXPECT_TRUE(m_Messages.empty()) << AllMessages();
}

TEST_F(GuiCoreTest, ListLinesUnderTheMouseAndClicks) {
    QvGUIDialogPlace dialog;
    dialog.m_Position = {100, 50};
    QvGUIScrollRange bar;
    bar.m_iFirst = 3;
    // A list at x 10..90, from y 20, lines 10 high, 4 shown, 6 in all.
    struct Case {
        float x, y;
        const QvGUIScrollRange* scroll;
        int32_t index; // -1: none
    };
    const Case cases[] = {
        {110, 70, nullptr, 0}, {190, 70, nullptr, 0},  {109, 70, nullptr, -1}, {191, 70, nullptr, -1},
        {150, 109, nullptr, 3}, {150, 110, nullptr, -1}, {150, 69, nullptr, -1}, {150, 95, &bar, 5},
        {150, 105, &bar, -1}, // line 6 of 6 does not exist
    };
    for (const Case& c : cases) {
        Frame({.x = c.x, .y = c.y});
        // A value that is no possible answer, so the test sees that FindLineUnderMouse writes -1
        // when it finds no line.
        int32_t index = 99;
        EXPECT_EQ(QvGUI.FindLineUnderMouse(index, &dialog, 10, 90, 20, 10, c.scroll, 4, 6), c.index >= 0)
            << c.x << ", " << c.y;
        EXPECT_EQ(index, c.index) << c.x << ", " << c.y;
    }
    // A click: both re-arm flags set and left or right held; consumed once.
    Frame({.x = 150, .y = 85, .buttons = 2});
    int32_t index = 99;
    EXPECT_TRUE(QvGUI.FindLineClicked(index, &dialog, 10, 90, 20, 10, nullptr, 4, 6));
    // (85 - 70) / 10 = 1. The right button alone made the click, yet both re-arm flags are
    // cleared, so neither button can click again before a release.
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(Mouse().m_abReArm[0]);
    EXPECT_FALSE(Mouse().m_abReArm[1]);
    index = 99;
    Frame({});
    EXPECT_FALSE(QvGUI.FindLineClicked(index, &dialog, 10, 90, 20, 10, nullptr, 4, 6));
    // Without a click the index is left untouched, unlike FindLineUnderMouse, which sets it to -1.
    EXPECT_EQ(index, 99);
    // Only the left button's re-arm flag set: no click, nothing consumed.
    Frame({.buttons = 3});
    Mouse().m_abReArm[0] = true;
    EXPECT_FALSE(QvGUI.FindLineClicked(index, &dialog, 10, 90, 20, 10, nullptr, 4, 6));
    EXPECT_EQ(index, 99);
    EXPECT_TRUE(Mouse().m_abReArm[0]);
    // Another window has the focus: no line at all.
    Frame({.x = 150, .y = 85, .buttons = 0, .focus = 0});
    EXPECT_FALSE(QvGUI.FindLineUnderMouse(index, &dialog, 10, 90, 20, 10, nullptr, 4, 6));
}

TEST_F(GuiCoreTest, ScrollingKeepsTheFirstLineWithinTheList) {
    struct Case {
        int32_t first;
        int32_t scanCode, wheel;
        int32_t page, total;
        int32_t expectFirst, expectTotal;
    };
    const Case cases[] = {
        {0, 0, 0, 10, 5, 0, 10},                          // total 5, page 10
        {0, SDL_SCANCODE_DOWN, 0, 10, 5, 0, 10},
        {4, SDL_SCANCODE_UP, 0, 5, 20, 3, 20},
        {4, SDL_SCANCODE_DOWN, 0, 5, 20, 5, 20},
        {4, 0, 1, 5, 20, 3, 20},                          // wheel up
        {4, 0, -1, 5, 20, 5, 20},
        {4, SDL_SCANCODE_PAGEUP, 0, 5, 20, 0, 20},
        {4, SDL_SCANCODE_PAGEDOWN, 0, 5, 20, 9, 20},
        {14, SDL_SCANCODE_PAGEDOWN, 0, 5, 20, 15, 20},    // at most total - page
        {4, SDL_SCANCODE_UP, -1, 5, 20, 3, 20},           // the arrow first
    };
    for (const Case& c : cases) {
        QvGUIScrollRange bar;
        bar.m_iFirst = c.first;
        Frame({.wheel = c.wheel, .scanCode = c.scanCode});
        QvGUI.HandleScrollInput(&bar, true, c.page, c.total);
        EXPECT_EQ(bar.m_iFirst, c.expectFirst) << c.first << " key " << c.scanCode << " wheel " << c.wheel;
        EXPECT_EQ(bar.m_iTotal, c.expectTotal);
        EXPECT_EQ(bar.m_iPage, c.page);
        // Scrolling only reads the key, so LastKey is still set for whatever handles input later
        // in the frame.
        EXPECT_EQ(QvGUI.LastKey == 0, c.scanCode == 0) << "the key is not consumed";
    }
    // Not enabled, or without the focus: the keys do nothing.
    QvGUIScrollRange bar;
    // Starts at 4 of a possible 15, so the down key would visibly move it to 5 if it were obeyed.
    bar.m_iFirst = 4;
    Frame({.scanCode = SDL_SCANCODE_DOWN});
    QvGUI.HandleScrollInput(&bar, false, 5, 20);
    EXPECT_EQ(bar.m_iFirst, 4);
    Frame({.scanCode = SDL_SCANCODE_DOWN, .focus = 0});
    QvGUI.HandleScrollInput(&bar, true, 5, 20);
    EXPECT_EQ(bar.m_iFirst, 4);
}

// ------------------------------------------------------------------ leak lines

TEST_F(GuiCoreTest, TheLeakReportListsPointersCaretsAndTimerBars) {
    QvConfig.DebugMessage = true;
    QvTimerBarInst* bar = nullptr;
    ASSERT_TRUE(QvTimerBar.CreateInst(bar, "[UIOverall]", 0xFFC000C0));
    EXPECT_EQ(bar->m_uColour, 0xFFC000C0u);
    QvCursorType* caret = nullptr;
    ASSERT_TRUE(QvCursor.CreateType(caret, "Cursor"));
    // Removes what the creations may have reported before the three dumps are collected.
    m_Messages.clear();
    QvTimerBar.DumpLeaks();
    QvCursor.DumpLeaks();
    QvMouse.DumpLeaks();
    char line[160];
    // An instance line has no reference count, unlike the type lines below. The address is
    // upper-case hexadecimal, padded with zeros to at least eight digits.
    std::snprintf(line, sizeof line, "QvTimerBar Inst \"[UIOverall]\" (with address 0x%08llX)", QvAddressOf(bar));
    EXPECT_TRUE(HasMessage(line)) << AllMessages();
    std::snprintf(line, sizeof line, "QvCursor Type = \"Cursor\" Refs = 1 (with address 0x%08llX)", QvAddressOf(caret));
    EXPECT_TRUE(HasMessage(line)) << AllMessages();
    // This is the context's own pointer, which is alive throughout the test, so it is listed
    // although the test did not create it.
    std::snprintf(line, sizeof line, "QvMouse Type = \"Mouse\" Refs = 1 (with address 0x%08llX)",
                  QvAddressOf(QvGUI.m_pMouse));
    EXPECT_TRUE(HasMessage(line)) << AllMessages();
    EXPECT_TRUE(bar->Release());
    // The instance was released on the line before, so the manager no longer knows it and a second
    // release must report false.
    EXPECT_FALSE(QvTimerBar.ReleaseInst(bar));
    caret->Release();
}

} // namespace
