#pragma once
// The edit kinds' tests: the input fixture with the GUI font and the shared
// caret (its texture on disk), the kinds' look of state textures T0 to T3 and
// sounds S0 to S4, and the check of one keyed edit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GuiInputFixture.h"
#include "QvSystem/QvGUI/QvCursor.h"
#include "QvSystem/QvGUI/QvEditBox.h"
#include "QvSystem/QvGUI/QvGUIEdit.h"

namespace GuiTest {

class GuiEditFixture : public GuiInputFixture {
protected:
    void SetUp() override {
        GuiInputFixture::SetUp();
        TextureFiles::WriteTGA("Assets/Texture/UI/TextCursor.tga", 2, 2);
        ASSERT_TRUE(QvGUI.CreateFont(c_szQvDefaultGUIFontFace, 700, false, 32, 64, 32, 6144)) << AllMessages();
        ASSERT_TRUE(QvEditBox.CreateCaret()) << AllMessages();
    }
    void TearDown() override {
        QvEditBox.ReleaseCaret();
        QvCursor.ReleaseAllTypes();
        QvGUI.ReleaseFont();
        GuiInputFixture::TearDown();
    }

    static void LoadEditLook(QvGUIEditLook* type) {
        ASSERT_TRUE(type->LoadTextureTypes(T(0).c_str(), T(1).c_str(), T(2).c_str(), T(3).c_str()));
        ASSERT_TRUE(type->LoadSoundTypes(S(0).c_str(), S(1).c_str(), S(2).c_str(), S(3).c_str(), S(4).c_str()));
    }
    static std::u16string Text(const QvGUIEditState* box) { return box->m_pText ? box->m_pText : u""; }

    // After one keyed frame, as the case has it: the text, its length, the
    // caret, the sounds and whether the key and the character were left for
    // the owner.
    template <class TCase>
    void ExpectEdited(const QvGUIEditState* box, const TCase& c) {
        EXPECT_EQ(Text(box), c.after) << c.name;
        EXPECT_EQ(box->m_iLength, (int32_t)std::u16string(c.after).size()) << c.name;
        EXPECT_EQ(box->m_iCursor, c.cursorAfter) << c.name;
        EXPECT_EQ(Heard(), c.heard) << c.name;
        EXPECT_EQ(QvGUI.LastKey != 0, c.keyLeft) << c.name;
        EXPECT_EQ(QvGUI.LastChar != 0, c.characterLeft) << c.name;
    }
};

} // namespace GuiTest
