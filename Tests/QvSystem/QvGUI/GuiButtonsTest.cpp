// Graph and text buttons on the null backends, frame by frame: the modes,
// the AutoRepeat countdown, one press for one button, hot keys, the disabled
// state, the sounds, the label's place and the files.
#include <gtest/gtest.h>

#include <vector>

#include "GuiInputFixture.h"

using namespace GuiTest;

namespace {

using L = QvGUIButtonLook;

// Drives buttons through simulated frames and checks their selection, texture, sounds and label
// after each one. Frame feeds in one input state and runs the given callback, in which the test
// updates its buttons in an order of its choosing. The mouse press, the last key and the dialog
// state are shared through QvGUI: a button that acts on a press or key clears it, so widgets
// updated later no longer see it. The last tests cover the label's layout and the saved files.
class GuiButtonsTest : public GuiInputFixture {
protected:
    // All five textures are loaded because Shown identifies a state by its texture pointer. If two
    // states shared a texture, the lower index would be reported for both.
    QvGraphButtonType* MakeType(const char* name = "Button") {
        QvGraphButtonType* type = nullptr;
        EXPECT_TRUE(QvGraphButton.CreateType(type, name));
        EXPECT_TRUE(type->LoadTextureTypes(T(0).c_str(), T(1).c_str(), T(2).c_str(), T(3).c_str(), T(4).c_str()));
        EXPECT_TRUE(type->LoadSoundTypes(S(0).c_str(), S(1).c_str(), S(2).c_str()));
        return type;
    }
    // The rectangle spans x 100 to 180 and y 100 to 120. Over's point (120, 110) lies inside it
    // and Away's (10, 10) outside, so a test that moves the button needs its own coordinates.
    QvGraphButtonInst* MakeButton(QvGraphButtonType* type, int32_t mode, const char* name = "Button") {
        QvGraphButtonInst* button = nullptr;
        EXPECT_TRUE(type->CreateInst(button, name));
        button->SetRect(100, 100, 80, 20);
        button->m_iMode = mode;
        return button;
    }
    // The state texture the button's sprite shows, -1 for none.
    static int Shown(const QvGraphButtonType* type, const QvGUIButtonState* button) {
        for (int k = 0; k < L::c_iTextures; ++k)
            if (button->m_pSprite->m_pTexture == type->m_aTextures[k].m_pType) return k;
        // Also the result for a button whose mode is unknown: its update never gives the sprite a
        // texture.
        return -1;
    }
    // The argument is a bit mask of the mouse buttons; 1 is the button that IsClicked(0) asks
    // about.
    static constexpr Input Over(int32_t buttons) { return {.x = 120, .y = 110, .buttons = buttons}; }
    static constexpr Input Away(int32_t buttons) { return {.x = 10, .y = 10, .buttons = buttons}; }
};

TEST_F(GuiButtonsTest, EachModeFrameByFrame) {
    struct Step {
        Input in;
        bool selected;
        int texture;
        bool clickLeft; // the press still there for a later widget
    };
    struct Case {
        const char* name;
        int32_t mode;
        std::vector<Step> steps;
    };
    // A Transient button is selected for one frame, even while the mouse stays down. AutoRepeat
    // and Held last until the mouse is released, wherever the cursor is. Toggled flips on each
    // press, whereas Fixed and Radio stay selected when pressed again. A press outside the button,
    // or on one of unknown mode, is left for others.
    const Case cases[] = {
        {"Transient", QvButtonMode_Transient,
         {{Over(0), false, L::MouseOver, false},
          {Over(1), true, L::Pressed, false},
          {Over(1), false, L::MouseOver, false},
          {Away(0), false, L::Normal, false}}},
        {"AutoRepeat", QvButtonMode_AutoRepeat,
         {{Over(1), true, L::Pressed, false},
          {Away(1), true, L::Pressed, false},
          {Away(0), false, L::Normal, false}}},
        {"Held", QvButtonMode_Held,
         {{Over(1), true, L::Pressed, false},
          {Away(1), true, L::Pressed, false},
          {Over(0), false, L::MouseOver, false}}},
        {"Toggled", QvButtonMode_Toggled,
         {{Over(1), true, L::Pressed, false},
          {Over(0), true, L::Pressed, false},
          {Over(1), false, L::MouseOver, false},
          {Over(0), false, L::MouseOver, false},
          {Away(1), false, L::Normal, true},
          {Over(0), false, L::MouseOver, false},
          {Over(1), true, L::Pressed, false}}},
        {"Fixed", QvButtonMode_Fixed,
         {{Over(1), true, L::Pressed, false},
          {Over(0), true, L::Pressed, false},
          {Over(1), true, L::Pressed, false}, // taken, and it stays selected
          {Away(0), true, L::Pressed, false},
          {Away(1), true, L::Pressed, true}}},
        {"Radio", QvButtonMode_Radio,
         {{Over(1), true, L::Pressed, false}, {Over(0), true, L::Pressed, false}, {Over(1), true, L::Pressed, false}}},
        {"unknown", QvButtonMode_None, {{Over(1), false, -1, true}}},
    };
    QvGraphButtonType* type = MakeType();
    for (const Case& c : cases) {
        QvGraphButtonInst* button = MakeButton(type, c.mode);
        // A frame with the mouse up, so that each case begins with a press of its own. The Toggled
        // case, for one, ends with the mouse down and the press taken, and the Fixed case starts
        // with a press.
        Frame(Away(0));
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& s = c.steps[i];
            Frame(s.in, [&] { button->Update(); });
            EXPECT_EQ(button->IsSelected, s.selected) << c.name << " frame " << i;
            EXPECT_EQ(Shown(type, button), s.texture) << c.name << " frame " << i;
            // Asked after the update: a press the button used is gone by now, one it ignored still
            // stands.
            EXPECT_EQ(QvGUI.m_pMouse->IsClicked(0), s.clickLeft) << c.name << " frame " << i;
        }
        button->Release();
    }
}

TEST_F(GuiButtonsTest, AnAutoRepeatButtonCountsDownToItsRepeatsWhileHeld) {
    QvGraphButtonType* type = MakeType();
    QvGraphButtonInst* button = MakeButton(type, QvButtonMode_AutoRepeat);
    // Fires (countdown 0) on the press, after the first delay, then at each interval.
    const int expected[] = {0, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 3, 2, 1, 0, 3, 2};
    for (size_t i = 0; i < std::size(expected); ++i) {
        // The cursor leaves after the first frame, so the countdown depends on the held mouse
        // button and not on hovering.
        Frame(i == 0 ? Over(1) : Away(1), [&] { button->Update(); });
        EXPECT_EQ(button->m_iRepeatCountdown, expected[i]) << "frame " << i;
    }
    Frame(Away(0), [&] { button->Update(); });
    // Idle is -1, because 0 already means that the button fires in this frame.
    EXPECT_EQ(button->m_iRepeatCountdown, -1);
    EXPECT_FALSE(button->IsSelected);
    // A second press starts from the first delay again.
    Frame(Over(1), [&] { button->Update(); });
    Frame(Over(1), [&] { button->Update(); });
    // The first of these two frames fires at 0, the second loads the long delay. A 3 here would
    // mean that the old repeat had carried on.
    EXPECT_EQ(button->m_iRepeatCountdown, 12);
}

TEST_F(GuiButtonsTest, OfTwoOverlappingButtonsTheFirstTakesThePress) {
    QvGraphButtonType* type = MakeType();
    QvGraphButtonInst* first = MakeButton(type, QvButtonMode_Transient, "First");
    QvGraphButtonInst* second = MakeButton(type, QvButtonMode_Transient, "Second");
    // Both buttons share one rectangle, so the order of the updates decides. The first clears the
    // press, and the second is left with the hover alone.
    Frame(Over(1), [&] {
        first->Update();
        second->Update();
    });
    EXPECT_TRUE(first->IsSelected);
    EXPECT_FALSE(second->IsSelected);
    EXPECT_TRUE(second->IsMouseOver);
    EXPECT_EQ(Shown(type, second), L::MouseOver);
}

TEST_F(GuiButtonsTest, AHotKeyActsOnlyWhileTheButtonIsShownAndActive) {
    struct Case {
        bool visible, dialogVisible, active, dialogActive, enabled;
        bool taken;
    };
    // The first row meets all five conditions; each further row breaks exactly one, so every
    // condition is shown to block the key by itself.
    const Case cases[] = {
        {true, true, true, true, true, true},   {false, true, true, true, true, false},
        {true, false, true, true, true, false}, {true, true, false, true, true, false},
        {true, true, true, false, true, false}, {true, true, true, true, false, false},
    };
    QvGraphButtonType* type = MakeType();
    // Fixed keeps a selection once it is made, which is why the loop clears it before each case.
    QvGraphButtonInst* button = MakeButton(type, QvButtonMode_Fixed);
    button->m_iHotKey2 = 38; // the up arrow
    for (const Case& c : cases) {
        button->IsSelected = false;
        button->IsVisible = c.visible, button->IsActive = c.active, button->IsEnabled = c.enabled;
        // The mouse is far outside the button, so only the key can select it.
        Frame({.x = 600, .y = 600, .scanCode = SDL_SCANCODE_UP}, [&] {
            // Set inside the frame, just before the update that reads them, and reset straight
            // afterwards because these flags are shared by all widgets.
            QvGUI.DialogIsVisible = c.dialogVisible;
            QvGUI.DialogIsActive = c.dialogActive;
            button->Update();
            QvGUI.ResetDialogState();
        });
        EXPECT_EQ(button->IsSelected, c.taken) << c.visible << c.dialogVisible << c.active << c.dialogActive;
        // A key that was used is cleared so that no later widget acts on it too; otherwise it
        // stays readable.
        EXPECT_EQ(QvGUI.LastKey, c.taken ? 0u : 38u);
        if (c.taken) {
            EXPECT_EQ(Shown(type, button), L::Pressed);
        }
    }
}

TEST_F(GuiButtonsTest, SoundsOfMouseOverPressAndReleaseAndTheDisabledButton) {
    QvGraphButtonType* type = MakeType();
    QvGraphButtonInst* button = MakeButton(type, QvButtonMode_Transient);
    Frame(Away(0), [&] { button->Update(); });
    // Reading the sounds also empties the record, so this drops whatever the first frame caused.
    Heard();
    struct Step {
        Input in;
        std::vector<int> heard;
    };
    // The mouse-over sound belongs to entering the button: it plays on the first frame, not on the
    // second, and again after leaving and coming back. The release sound comes while the mouse is
    // still down, because a Transient button lets go by itself after one frame.
    const Step steps[] = {
        {Over(0), {L::MouseOverSound}}, {Over(0), {}}, {Over(1), {L::PressSound}},
        {Over(1), {L::ReleaseSound}},   {Away(0), {}}, {Over(0), {L::MouseOverSound}},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        Frame(steps[i].in, [&] { button->Update(); });
        EXPECT_EQ(Heard(), steps[i].heard) << "frame " << i;
    }

    // A selected button disabled shows inactive pressed once, silently.
    QvGraphButtonInst* fixed = MakeButton(type, QvButtonMode_Fixed, "Fixed");
    fixed->IsSelected = true;
    fixed->IsEnabled = false;
    Frame(Over(1), [&] { fixed->Update(); });
    EXPECT_EQ(Shown(type, fixed), L::InactivePressed);
    // The first update drops the selection but still shows the pressed look; the plain inactive
    // look follows one frame later.
    EXPECT_FALSE(fixed->IsSelected);
    Frame(Over(1), [&] { fixed->Update(); });
    EXPECT_EQ(Shown(type, fixed), L::Inactive);
    EXPECT_TRUE(Heard().empty());
    // The mouse is down over the button in both frames, and the press still stands after them.
    EXPECT_TRUE(QvGUI.m_pMouse->IsClicked(0)); // a disabled button takes no press
}

TEST_F(GuiButtonsTest, ARadioPressDeselectsItsGroupOfItsKindOnly) {
    QvGraphButtonType* type = MakeType();
    QvGraphButtonInst* a = MakeButton(type, QvButtonMode_Radio, "A");
    QvGraphButtonInst* b = MakeButton(type, QvButtonMode_Radio, "B");
    QvGraphButtonInst* other = MakeButton(type, QvButtonMode_Radio, "Other");
    a->m_iRadioGroup = b->m_iRadioGroup = 3;
    other->m_iRadioGroup = 4;
    a->IsSelected = other->IsSelected = true;
    b->SetRect(300, 300, 10, 10);
    // Only b is updated, so a loses its selection through b's press and not through any update of
    // its own.
    Frame({.x = 305, .y = 305, .buttons = 1}, [&] { b->Update(); });
    EXPECT_TRUE(b->IsSelected);
    EXPECT_FALSE(a->IsSelected);
    EXPECT_TRUE(other->IsSelected);
    QvTextButtonType* textType = nullptr;
    ASSERT_TRUE(QvTextButton.CreateType(textType, "Text", 16));
    QvTextButtonInst* text = nullptr;
    ASSERT_TRUE(textType->CreateInst(text, "Text"));
    text->m_iRadioGroup = 4;
    text->IsSelected = true;
    // Group numbers are separate for each kind of button: this call clears the graph button in
    // group 4 but not the text button with the same number.
    QvGraphButton.DeselectRadioGroup(4);
    EXPECT_FALSE(other->IsSelected);
    EXPECT_TRUE(text->IsSelected);
    QvTextButton.DeselectRadioGroup(4);
    EXPECT_FALSE(text->IsSelected);
}

TEST_F(GuiButtonsTest, TheLabelSitsInTheMarginsShrunkToTheButtonAndMovesWhenPressed) {
    QvTextButtonType* type = nullptr;
    ASSERT_TRUE(QvTextButton.CreateType(type, "Text", 16));
    EXPECT_STREQ(type->m_pLabelType->m_szName, "QvIconText Type (for QvTextButton Type \"Text\")");
    // Left, right, top, bottom: a button 80 wide leaves 80 - 4 - 6 = 70 for the label.
    type->SetTextMargins(4, 6, 2, 2);
    // The first pair shifts the label normally, the second while the button is pressed.
    type->SetTextOffsets(1, 1, 3, 3);
    // The four state colours differ in their last digit, so the colour on the label tells which
    // state was chosen.
    type->m_pLabelType->m_pTextType->SetFont(10, 16, 0, 0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004);
    QvTextButtonInst* button = nullptr;
    ASSERT_TRUE(type->CreateInst(button, "Ok"));
    EXPECT_STREQ(button->m_pSprite->m_szName, "QvSprite Type (for QvTextButton Inst \"Ok\")");
    QvStaticTextInst* label = button->m_pLabel->m_pText;
    EXPECT_EQ(label->m_iFormat, QvFontFormat_Centred);
    button->m_iMode = QvButtonMode_Fixed;

    struct Case {
        float height;
        bool selected, enabled;
        float x, y, boxHeight;
        uint32_t colour; // the label's state colour
    };
    // In the first row x is 100 + 4 + 1 = 105. The height leaves 30 - 2 - 2 = 26, so a label of 16
    // starts 5 down: 50 + 2 + 5 + 1 = 58. In the second row only 6 are left, nothing remains to
    // centre, and y is 50 + 2 + 1 = 53. Pressed, the offset of 3 replaces the 1.
    const Case cases[] = {
        {30, false, true, 105, 58, 16, 0xFF000001}, // room 26: centred in it, normal offset
        {10, false, true, 105, 53, 6, 0xFF000001},  // room 6: the label shrinks to it
        {30, true, true, 107, 60, 16, 0xFF000003},  // pressed offset, selected colour
        {30, false, false, 105, 58, 16, 0xFF000004},
    };
    for (const Case& c : cases) {
        button->SetRect(100, 50, 80, c.height);
        button->IsSelected = c.selected;
        button->IsEnabled = c.enabled;
        // The mouse stays away, so hovering cannot affect the colour or the offset.
        Frame(Away(0), [&] { button->Update(); });
        EXPECT_FLOAT_EQ(label->m_Position.x, c.x) << c.height << c.selected;
        EXPECT_FLOAT_EQ(label->m_Position.y, c.y) << c.height << c.selected;
        EXPECT_FLOAT_EQ(label->m_Size.x, 70);
        EXPECT_FLOAT_EQ(label->m_Size.y, c.boxHeight);
        EXPECT_EQ(label->m_uScreenTextColour, c.colour) << c.height << c.selected;
    }
}

TEST_F(GuiButtonsTest, TypeAndInstFilesReadBackWhatWasSaved) {
    AssetFolder(QvConfig.TextButtonTypeDir);
    QvTextButtonType* type = nullptr;
    ASSERT_TRUE(QvTextButton.CreateType(type, "Saved", 24));
    type->m_iFirstRepeatDelay = 7;
    type->m_iRepeatInterval = 2;
    type->SetTextMargins(1, 2, 3, 4);
    type->SetTextOffsets(5, 6, 7, 8);
    type->SetVertFrame(0, 9, 10, 0);
    // Some slots are left empty on purpose: the file has to bring back an empty slot as empty and
    // not shift the others.
    ASSERT_TRUE(type->LoadTextureTypes(T(0).c_str(), nullptr, T(2).c_str(), nullptr, nullptr));
    ASSERT_TRUE(type->LoadSoundTypes(nullptr, S(1).c_str(), nullptr));
    type->m_pLabelType->m_fIconGap = 3;
    ASSERT_TRUE(type->Save());
    QvTextButtonInst* button = nullptr;
    ASSERT_TRUE(type->CreateInst(button, "Saved"));
    button->IsEnabled = false;
    button->m_iRadioGroup = 5;
    button->SetRect(1.5f, 2, 30, 40);
    button->m_uColour = 0x11223344;
    button->m_iHotKey1 = 13;
    button->m_iMode = QvButtonMode_Toggled;
    button->m_pLabel->m_pText->SetText(u"Play");
    ASSERT_TRUE(button->Save());
    button->Release();
    type->Release();
    // With no texture or sound left alive, what the loaded Type holds below must come from the
    // names in its file.
    ASSERT_EQ(QvTexture.m_iTypeCount, 0);
    ASSERT_EQ(QvSound.m_iTypeCount, 0);

    ASSERT_TRUE(QvTextButton.LoadType(type, "Saved")) << AllMessages();
    EXPECT_EQ(type->m_iFirstRepeatDelay, 7);
    EXPECT_EQ(type->m_iRepeatInterval, 2);
    EXPECT_FLOAT_EQ(type->m_fMarginBottom, 4);
    EXPECT_FLOAT_EQ(type->m_PressedTextOffset.y, 8);
    EXPECT_EQ(type->m_VertFrame.m_iEndBorder, 10);
    EXPECT_NE(type->m_aTextures[L::Pressed].m_pType, nullptr);
    EXPECT_EQ(type->m_aTextures[L::MouseOver].m_pType, nullptr);
    EXPECT_NE(type->m_aSounds[L::PressSound].m_pType, nullptr);
    EXPECT_EQ(type->m_aSounds[L::ReleaseSound].m_pType, nullptr);
    EXPECT_EQ(type->m_iLabelMaxLength, 24);
    EXPECT_FLOAT_EQ(type->m_pLabelType->m_fIconGap, 3);
    ASSERT_TRUE(type->LoadInst(button, "Saved")) << AllMessages();
    EXPECT_FALSE(button->IsEnabled);
    EXPECT_EQ(button->m_iRadioGroup, 5);
    EXPECT_FLOAT_EQ(button->m_Position.x, 1.5f);
    EXPECT_EQ(button->m_uColour, 0x11223344u);
    EXPECT_EQ(button->m_iHotKey1, 13);
    // Never set before the save, so this is the value of a button without a second hot key.
    EXPECT_EQ(button->m_iHotKey2, -1);
    EXPECT_EQ(button->m_iMode, QvButtonMode_Toggled);
    EXPECT_EQ(std::u16string(button->m_pLabel->m_pText->m_pText), u"Play");

    // An unknown mode word leaves the mode 0.
    const std::string dir = AssetFolder(QvConfig.GraphButtonInstDir);
    // The mode word is the last entry, after the rectangle 1 2 3 4, the colour and the two hot
    // keys, so everything before it can still be read.
    TestSupport::WriteFileBytes(dir + "Odd.gbti", "True\nTrue\nTrue\nFalse\n0\n1 2 3 4\n0xFFFFFFFF\n-1 -1\nSideways\n");
    QvGraphButtonType* graphType = MakeType();
    QvGraphButtonInst* odd = nullptr;
    // The result is not checked; what matters is that an instance exists and has kept the height
    // of 4 read before the unknown word.
    graphType->LoadInst(odd, "Odd");
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->m_iMode, QvButtonMode_None);
    EXPECT_FLOAT_EQ(odd->m_Size.y, 4);
}

} // namespace
