// The replay panel's widgets from the front end's templates on the null
// backends: the buttons' textures and places, the slider's drag and the
// seek it asks for, the Play button's blink and what is drawn where.
#include <gtest/gtest.h>

#include <string>

#include "FactoryFixture.h"
#include "Game/Game/Message/Replay.h"
#include "Overlay/GameReplayUserInterface/GameReplayUserInterface.h"
#include "QvSystem/QvGUI/QvGraphButton.h"
#include "QvSystem/QvGUI/QvHorizSlider.h"
#include "QvSystem/QvSprite/QvSprite.h"
#include "QvSystem/QvTexture/QvTexture.h"

using GuiTest::Input;

namespace {

using UI = CGameReplayUserInterface;

// Counts the calls to PrepareSeek, which should come once for each seek that is really asked for
// and not while the slider is just being held.
int32_t g_iSeekPreparations = 0;

// The base fixture must be up before the icon manager and the component factory, and those before
// the panel's Init, which builds its widgets from the factory's templates. A failure in any of
// them ends SetUp and prints the collected messages.
class ReplayPanelDrawTest : public FactoryTest::FactoryFixture {
protected:
    void SetUp() override {
        FactoryFixture::SetUp();
        ASSERT_TRUE(IconManager.Create()) << AllMessages();
        ASSERT_TRUE(UIComponentFactory.Create()) << AllMessages();
        m_iStart = Replay.StartFrameNumber, m_iEnd = Replay.EndFrameNumber, m_iState = Replay.m_iControlState;
        Replay.StartFrameNumber = 1000;
        Replay.EndFrameNumber = 11000;
        Replay.m_iControlState = CReplay::eControl_Playing;
        g_iSeekPreparations = 0;
        ReplayPanelNeighbours.PrepareSeek = [] { ++g_iSeekPreparations; };
        ASSERT_TRUE(m_UI.Init()) << AllMessages();
        ASSERT_TRUE(m_UI.HasWidgets());
    }
    void TearDown() override {
        // Teardown runs backwards: the panel lets go of its widgets first, then the remaining
        // button instances go, then their types, since an instance points to its type, and last
        // the base fixture.
        m_UI.Release();
        ReplayPanelNeighbours = SReplayPanelNeighbours{};
        Replay.StartFrameNumber = m_iStart, Replay.EndFrameNumber = m_iEnd, Replay.m_iControlState = m_iState;
        QvGraphButton.ReleaseAllInsts();
        QvGraphButton.ReleaseAllTypes();
        FactoryFixture::TearDown();
    }
    // One panel frame at `frame` with the user's input.
    void PanelFrame(const Input& in, int32_t frame, bool paused = false) {
        // Update runs inside a GUI frame, so the widgets see the given mouse position and buttons
        // in the same frame in which the panel reads them. The right-button flag is always false
        // here.
        Frame(in, [&] { m_UI.Update(frame, paused, false); });
    }
    // A value of 1 for the buttons holds the left one down and 0 lets it go. The other input
    // fields keep their defaults.
    static Input At(float x, float y, int32_t buttons) { return Input{.x = x, .y = y, .buttons = buttons}; }

    UI m_UI;
    int32_t m_iStart = 0, m_iEnd = 0, m_iState = 0;
};

// Compares each widget with its row in c_aButtons, so a row changed there without its template, or
// the reverse, shows up under the button's name.
TEST_F(ReplayPanelDrawTest, TheButtonsTakeTheirTexturesPlacesAndHotKeys) {
    for (int32_t b = 0; b < UI::eButton_NumberOf; ++b) {
        const UI::SButtonDef& d = UI::c_aButtons[b];
        SCOPED_TRACE(d.szName);
        const QvGraphButtonInst* w = m_UI.ButtonWidget(b);
        ASSERT_NE(w, nullptr);
        EXPECT_STREQ(w->m_szName, d.szName);
        EXPECT_STREQ(w->m_pType->m_szName, d.szName);
        EXPECT_EQ(w->m_iMode, QvButtonMode_Transient);
        EXPECT_EQ(w->m_iHotKey1, int32_t(d.uHotKey));
        EXPECT_FLOAT_EQ(w->m_Position.x, d.Rect.fX);
        EXPECT_FLOAT_EQ(w->m_Size.y, d.Rect.fHeight);
        // The normal and hovered textures share a DarkBlue stem and differ in the ending. The
        // disabled one has another prefix, Grey, and is therefore put together separately.
        const std::string stem = std::string("Game/GameReplay/DarkBlue") + d.szStem + "Button_";
        EXPECT_STREQ(w->m_pType->m_aTextures[QvGUIButtonLook::Normal].m_pType->m_szName, (stem + "Normal").c_str());
        EXPECT_STREQ(w->m_pType->m_aTextures[QvGUIButtonLook::MouseOver].m_pType->m_szName, (stem + "Hovered").c_str());
        EXPECT_STREQ(w->m_pType->m_aTextures[QvGUIButtonLook::Inactive].m_pType->m_szName,
                     (std::string("Game/GameReplay/Grey") + d.szStem + "Button_Disabled").c_str());
    }
    const QvHorizSliderInst* slider = m_UI.Slider();
    ASSERT_NE(slider, nullptr);
    EXPECT_FLOAT_EQ(slider->m_Position.x, UI::c_fSliderX);
    EXPECT_FLOAT_EQ(slider->m_Position.y, UI::c_fSliderY);
    EXPECT_FLOAT_EQ(slider->m_Size.x, UI::c_fGrooveWidth);
    // The timeline's ends sit inside the slider's own margins.
    EXPECT_FLOAT_EQ(m_UI.FrameToTimelineX(1000), UI::c_fSliderX + slider->m_pType->m_fStartMargin);
}

// A drag that ends away from the current frame seeks there; one released
// where it began does nothing.
TEST_F(ReplayPanelDrawTest, TheSlidersDragSeeksOnlyWhenItEndsElsewhere) {
    // The first frame keeps the mouse away in a corner and lets the panel set the slider: 11000 -
    // 1000 = 10000 positions, with frame 6000 at position 5000.
    PanelFrame(At(10, 10, 0), 6000);
    const QvHorizSliderInst* slider = m_UI.Slider();
    EXPECT_EQ(slider->m_iCount, 10000);
    EXPECT_EQ(slider->m_iValue, 5000);
    // The middle of the slider's control, so that pressing there takes hold of it without moving
    // it.
    const float cx = slider->m_ControlPos.x + slider->m_ControlSize.x / 2.0f;
    const float cy = slider->m_ControlPos.y + slider->m_ControlSize.y / 2.0f;

    PanelFrame(At(cx, cy, 1), 6000);
    ASSERT_TRUE(slider->IsDragging);
    PanelFrame(At(cx, cy, 0), 6000);
    EXPECT_FALSE(slider->IsDragging);
    EXPECT_EQ(Replay.m_iControlState, CReplay::eControl_Playing) << "released in place";
    EXPECT_EQ(g_iSeekPreparations, 0);

    // The second drag needs a frame of its own to take hold before the mouse moves. The replay
    // stays at frame 6000 throughout, so the change in value comes from the drag alone, and the
    // panel must not pull the slider back while it is held.
    PanelFrame(At(cx, cy, 1), 6000);
    PanelFrame(At(UI::c_fSliderX + UI::c_fGrooveWidth, cy, 1), 6000);
    EXPECT_EQ(slider->m_iValue, 9999) << "the drag points at the end";
    PanelFrame(At(UI::c_fSliderX + UI::c_fGrooveWidth, cy, 0), 6000);
    EXPECT_EQ(Replay.m_iControlState, CReplay::eControl_Seeking);
    // Positions run from 0 to 9999, so the far right gives 1000 + 9999 = 10999, one short of the
    // end frame. Nothing was sought until the button was released.
    EXPECT_EQ(Replay.m_iTargetFrame, 10999);
    EXPECT_EQ(g_iSeekPreparations, 1);
}

TEST_F(ReplayPanelDrawTest, APausedPlayButtonShowsItsHoveredTextureHalfTheTime) {
    Replay.m_iControlState = CReplay::eControl_Paused;
    const QvGraphButtonInst* play = m_UI.ButtonWidget(UI::eButton_Play);
    // The mouse rests at 10, 10, well away from the button, so this texture can come just from the
    // blink and not from hovering. Textures are compared by pointer.
    const QvTextureType* hovered = play->m_pType->m_aTextures[QvGUIButtonLook::MouseOver].m_pType;
    int32_t lit = 0;
    for (int32_t f = 0; f < 30; ++f) {
        PanelFrame(At(10, 10, 0), 5000, true);
        lit += play->m_pSprite->m_pTexture == hovered;
    }
    EXPECT_EQ(lit, 15);
}

// The Play button's texture is drawn at its rectangle; hidden, nothing is.
TEST_F(ReplayPanelDrawTest, ThePanelDrawsThePlayButtonAtItsRectangleUnlessHidden) {
    // Paused, so that Play is the visible one of the Play and Pause pair.
    Replay.m_iControlState = CReplay::eControl_Paused;
    PanelFrame(At(10, 10, 0), 5000);
    m_UI.RenderSeekableRange();
    // Dropped here so that the quads examined come from Render alone.
    Null()->ClearDraws();
    m_UI.Render(5000);
    const QvGraphButtonInst* play = m_UI.ButtonWidget(UI::eButton_Play);
    const void* normal = play->m_pType->m_aTextures[QvGUIButtonLook::Normal].m_pType->m_pTex;
    bool found = false;
    // The quad has to cover the button's area, from 512 to 576 across and 633 to 695 down, with
    // one unit of slack at the sides. A larger quad passes too.
    for (const GuiTest::Quad& q : Quads())
        if (q.texture == normal && q.left <= 512.0f + 1 && q.right >= 576.0f - 1 && q.top <= 633.0f &&
            q.bottom >= 695.0f)
            found = true;
    EXPECT_TRUE(found);
    m_UI.SetShown(false);
    Null()->ClearDraws();
    m_UI.Render(5000);
    // Hidden means that Render draws nothing at all, not just no Play button.
    EXPECT_TRUE(Quads().empty());
}

} // namespace
