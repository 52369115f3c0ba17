/*
 * Checks how the global KeyBindings object maps a control index to a key code and a mouse button,
 * and how it decides whether a control is down. The fixture holds a key array and a button array
 * that the tests write directly and hand over through Input(). Bindings live in one object shared
 * by the whole test program, so it is reset before and after each test; otherwise a changed
 * binding would carry into the next one. Results are read through the accessors and, where every
 * control has to be compared, from the public arrays.
 */
#include "Control/HumanControl/KeyBindings.h"

#include <gtest/gtest.h>

namespace {

class KeyBindingsTest : public ::testing::Test {
protected:
    void SetUp() override { KeyBindings.Reset(); }
    void TearDown() override { KeyBindings.Reset(); }
    SControlInput Input() {
        SControlInput in;
        in.pKeys = m_aucKeys;
        in.pButtons = m_aucButtons;
        return in;
    }
    uint8_t m_aucKeys[256] = {};
    uint8_t m_aucButtons[8] = {};
};

// Each row has a code in one column and 0xFF in the other, and the icon offset follows the column
// that is filled, with 64 per code: key 0x11 gives 17 * 64 = 1088, mouse button 1 gives the base
// plus 64.
TEST_F(KeyBindingsTest, TheDefaultsAreTheTablesAndIconsFollowTheBinding) {
    struct SCase {
        int32_t iControl;
        const char* szName;
        uint8_t ucKey, ucButton;
        int32_t iIcon;
    };
    const SCase cases[] = {
        {CKeyBindings::eControl_MoveForward, "MoveForward", 0x11, 0xFF, 0x11 * 64},
        {CKeyBindings::eControl_MoveBackward, "MoveBackward", 0x1F, 0xFF, 0x1F * 64},
        {CKeyBindings::eControl_StrafeLeft, "StrafeLeft", 0x1E, 0xFF, 0x1E * 64},
        {CKeyBindings::eControl_StrafeRight, "StrafeRight", 0x20, 0xFF, 0x20 * 64},
        {CKeyBindings::eControl_Action1, "Action1", 0xFF, 0, CKeyBindings::c_iMouseButtonIconBase},
        {CKeyBindings::eControl_Action2, "Action2", 0xFF, 1, CKeyBindings::c_iMouseButtonIconBase + 64},
        {CKeyBindings::eControl_Action3, "Action3", 0xFF, 2, CKeyBindings::c_iMouseButtonIconBase + 128},
        {CKeyBindings::eControl_MoveTo, "MoveTo", 0x10, 0xFF, 0x10 * 64},
        {CKeyBindings::eControl_Sprint, "Sprint", 0x39, 0xFF, 0x39 * 64},
        {CKeyBindings::eControl_RequestPass, "RequestPass", 0x12, 0xFF, 0x12 * 64},
        {CKeyBindings::eControl_ChatText, "ChatText", 0x14, 0xFF, 0x14 * 64},
        {CKeyBindings::eControl_TeamChatText, "TeamChatText", 0x15, 0xFF, 0x15 * 64},
    };
    for (const SCase& c : cases) {
        EXPECT_STREQ(CKeyBindings::ControlName(c.iControl), c.szName);
        EXPECT_EQ(KeyBindings.Key(c.iControl), c.ucKey) << c.szName;
        EXPECT_EQ(KeyBindings.MouseButton(c.iControl), c.ucButton) << c.szName;
        EXPECT_EQ(KeyBindings.GetControlIconOffset(c.iControl), c.iIcon) << c.szName;
    }
    EXPECT_EQ(KeyBindings.m_iHorizMouseSensitivity, 50);
    EXPECT_EQ(KeyBindings.m_iVertMouseSensitivity, 50);
    EXPECT_FALSE(KeyBindings.m_bIsMouseWheelCameraZoomEnabled);
}

TEST_F(KeyBindingsTest, ABoundMouseButtonWinsOverTheKey) {
    // Action1 still has mouse button 0 from the defaults, so it now holds both kinds of binding.
    // The held key is ignored as long as the button binding stands.
    KeyBindings.BindKey(CKeyBindings::eControl_Action1, 0x1D);
    m_aucKeys[0x1D] = 0x80;
    EXPECT_FALSE(KeyBindings.IsControlDown(CKeyBindings::eControl_Action1, Input()));
    m_aucButtons[0] = 0x80;
    EXPECT_TRUE(KeyBindings.IsControlDown(CKeyBindings::eControl_Action1, Input()));
    // Unbound, the key answers again.
    KeyBindings.BindMouseButton(CKeyBindings::eControl_Action1, CKeyBindings::c_ucNone);
    m_aucButtons[0] = 0;
    EXPECT_TRUE(KeyBindings.IsControlDown(CKeyBindings::eControl_Action1, Input()));
    EXPECT_EQ(KeyBindings.GetControlIconOffset(CKeyBindings::eControl_Action1), 0x1D * 64);
    // No control past the twelve is ever down.
    EXPECT_FALSE(KeyBindings.IsControlDown(CKeyBindings::eControl_Action2 + 100, Input()));
}

TEST_F(KeyBindingsTest, BindingACodeTakesItFromEveryOtherControl) {
    KeyBindings.BindKey(CKeyBindings::eControl_Sprint, 0x11); // MoveForward's W
    EXPECT_EQ(KeyBindings.Key(CKeyBindings::eControl_Sprint), 0x11);
    EXPECT_EQ(KeyBindings.Key(CKeyBindings::eControl_MoveForward), CKeyBindings::c_ucNone);
    KeyBindings.BindMouseButton(CKeyBindings::eControl_Action3, 0);
    EXPECT_EQ(KeyBindings.MouseButton(CKeyBindings::eControl_Action1), CKeyBindings::c_ucNone);
    EXPECT_EQ(KeyBindings.MouseButton(CKeyBindings::eControl_Action3), 0);
    // Sprint's default key and Action2's default button are the codes used with the bad indexes.
    // Taking a code from its owner before checking the control would show up here as a lost
    // binding.
    const CKeyBindings before = KeyBindings;
    KeyBindings.BindKey(-1, 0x39);
    KeyBindings.BindMouseButton(-1, 1);
    KeyBindings.BindKey(CKeyBindings::eControl_Count, 0x39);
    for (int32_t c = 0; c < CKeyBindings::eControl_Count; ++c) {
        EXPECT_EQ(KeyBindings.m_aucKeys[c], before.m_aucKeys[c]);
        EXPECT_EQ(KeyBindings.m_aucMouseButtons[c], before.m_aucMouseButtons[c]);
    }
    KeyBindings.m_iHorizMouseSensitivity = 3;
    KeyBindings.m_bIsMouseWheelCameraZoomEnabled = true;
    // The default setters work separately: keys and buttons go back while the sensitivity of 3
    // stays, until SetDefaultSensitivity brings back 50. The zoom flag is checked only after all
    // three have run.
    KeyBindings.SetDefaultKeys();
    KeyBindings.SetDefaultMouseButtons();
    EXPECT_EQ(KeyBindings.m_iHorizMouseSensitivity, 3);
    KeyBindings.SetDefaultSensitivity();
    const CKeyBindings defaults;
    for (int32_t c = 0; c < CKeyBindings::eControl_Count; ++c) {
        EXPECT_EQ(KeyBindings.m_aucKeys[c], defaults.m_aucKeys[c]);
        EXPECT_EQ(KeyBindings.m_aucMouseButtons[c], defaults.m_aucMouseButtons[c]);
    }
    EXPECT_EQ(KeyBindings.m_iHorizMouseSensitivity, 50);
    EXPECT_FALSE(KeyBindings.m_bIsMouseWheelCameraZoomEnabled);
}

// The mouse state has eight buttons; a stored index past them is no binding.
TEST_F(KeyBindingsTest, AMouseButtonPastTheEighthCountsAsUnbound) {
    for (uint8_t button : {8, 9, 200, 254}) {
        // Writing the array directly bypasses BindMouseButton, so the readers themselves must
        // treat 8 and above as unbound. Sprint then falls back to its default key 0x39, with the
        // icon at 57 * 64 = 3648.
        KeyBindings.m_aucMouseButtons[CKeyBindings::eControl_Sprint] = button;
        m_aucKeys[0x39] = 0x80;
        EXPECT_EQ(KeyBindings.MouseButton(CKeyBindings::eControl_Sprint), CKeyBindings::c_ucNone) << (int)button;
        EXPECT_TRUE(KeyBindings.IsControlDown(CKeyBindings::eControl_Sprint, Input())) << (int)button;
        EXPECT_EQ(KeyBindings.GetControlIconOffset(CKeyBindings::eControl_Sprint), 0x39 * 64) << (int)button;
    }
}

} // namespace
