// The templates over the game tree and over trees lacking one asset, and
// their skins read back from the built Types.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "FactoryFixture.h"
#include "QvSystem/QvGUI/QvEditBox.h"
#include "QvSystem/QvGUI/QvHorizSpinner.h"
#include "QvSystem/QvGUI/QvStaticGraph.h"
#include "QvSystem/QvGUI/QvTextButton.h"
#include "QvSystem/QvTexture/QvTexture.h"

using namespace FactoryTest;
using F = CUIComponentFactory;

namespace {

// Does not call Create in a SetUp as the creators' fixture does, because these tests need to
// choose the asset tree and see the result of Create themselves.
class UIComponentFactoryTest : public FactoryFixture {
protected:
    // Nothing left of the templates: no widget Type, texture or sound.
    void ExpectNothingHeld(const std::string& what) {
        // These are totals over all Types, not just the factory's, so they reach zero only if
        // nothing else is holding a Type, texture or sound when the check runs.
        EXPECT_EQ(WidgetTypeCount(), 0) << what;
        EXPECT_EQ(QvTexture.m_iTypeCount, 0) << what;
        EXPECT_EQ(QvSound.m_iTypeCount, 0) << what;
        // Checked as well as the counts, since a released Type whose pointer stayed in the table
        // would pass the counts and then be released again by the next Destroy.
        for (int32_t t = 0; t < F::c_iNumTemplates; ++t)
            EXPECT_EQ(UIComponentFactory.m_apTemplates[t], nullptr) << what << ": " << F::TemplateName(F::ETemplate(t));
    }
};

TEST_F(UIComponentFactoryTest, OverTheGameTreeEveryTemplateIsBuiltAndDestroyTwiceLeavesNothing) {
    ASSERT_TRUE(UIComponentFactory.Create()) << AllMessages();
    // A set drops repeats, so the size of 58 below holds only if the names are all different.
    std::set<std::string> names;
    for (int32_t t = 0; t < F::c_iNumTemplates; ++t) {
        EXPECT_NE(UIComponentFactory.m_apTemplates[t], nullptr) << F::TemplateName(F::ETemplate(t));
        names.insert(F::TemplateName(F::ETemplate(t)));
    }
    EXPECT_EQ(names.size(), 58u) << "a row out of its place in the table";
    // Distinct names alone would not notice two rows that had changed places, so two entries are
    // matched with their enum values.
    EXPECT_STREQ(F::TemplateName(F::Separator), "Separator");
    EXPECT_STREQ(F::TemplateName(F::SmallDarkBlueHorizSlider), "SmallDarkBlueHorizSlider");
    // A complete tree must build without a single message logged, not merely succeed.
    EXPECT_TRUE(m_Messages.empty()) << AllMessages();

    UIComponentFactory.Destroy();
    // The second call finds an emptied table and must do nothing.
    UIComponentFactory.Destroy();
    ExpectNothingHeld("after Destroy twice");
}

// Templates are built in enum order and Create stops at the first failure. What was built before
// stays until Destroy, so each case can see exactly how far it got.
TEST_F(UIComponentFactoryTest, ATreeLackingAnAssetStopsCreateAtTheTemplateThatNeedsIt) {
    const struct {
        const char* szMissing; // below Assets/
        // The first template in enum order that uses the asset. Moving a template, or using one of
        // these assets in an earlier one, changes the expected value.
        F::ETemplate eFails;
    } cases[] = {
        {"Texture/UI/Component/Selector.tga", F::Selector},
        {"Sound/UI/MoveSlider.wav", F::VertDivider},
        {"Sound/UI/TypedChar.wav", F::EditBox},
        {"Texture/UI/Pictorial/Player03.tga", F::Player03Pictorial},
        {"Texture/UI/Component/GreenHorizSpinnerRightButton_Hovered.tga", F::GreenHorizSpinner},
        {"Texture/UI/Component/GreyRadioButton_CheckedDisabled.tga", F::DarkBlueRadioButton},
    };
    for (const auto& c : cases) {
        UseTreeWithout(c.szMissing);
        EXPECT_FALSE(UIComponentFactory.Create()) << c.szMissing;
        for (int32_t t = 0; t < F::c_iNumTemplates; ++t) {
            const bool built = UIComponentFactory.m_apTemplates[t] != nullptr;
            // Everything below the failing index is built, and that index and everything above it
            // is null. Without Selector.tga, for example, the separator is there and the selector
            // is not.
            EXPECT_EQ(built, t < c.eFails) << c.szMissing << ": " << F::TemplateName(F::ETemplate(t));
        }
        // Destroy has to cope with a half-filled table. It also clears the ground for the next
        // case, which starts Create again on another tree.
        UIComponentFactory.Destroy();
        UIComponentFactory.Destroy();
        ExpectNothingHeld(c.szMissing);
    }
    // The selector's is the first template after the separator.
    EXPECT_EQ(F::Selector, F::Separator + 1);
}

// Gives an empty slot a readable name, so a missing texture fails the string comparison with a
// clear message instead of a null dereference.
const char* TextureName(const QvGUITexture& slot) { return slot.m_pType ? slot.m_pType->m_szName : "(none)"; }

TEST_F(UIComponentFactoryTest, TheSkinsReadBackFromTheBuiltTypes) {
    ASSERT_TRUE(UIComponentFactory.Create()) << AllMessages();
    using B = QvGUIButtonLook;
    // The state and the ending of the texture's name need not agree. The large green button shows
    // _Pressed when normal, _Normal under the mouse and _Hovered when pressed, so the names cannot
    // be derived from the states.
    const struct {
        F::ETemplate eTemplate;
        int32_t iState;
        const char* szTexture;
    } buttons[] = {
        {F::LargeGreenTextButton, B::Normal, "UI/Component/GreenRoundedButton_Pressed"},
        {F::LargeGreenTextButton, B::MouseOver, "UI/Component/GreenRoundedButton_Normal"},
        {F::LargeGreenTextButton, B::Pressed, "UI/Component/GreenRoundedButton_Hovered"},
        {F::YellowRoundedTextButton, B::Pressed, "UI/Component/LightGreenRoundedButton_Pressed"},
        {F::YellowRoundedTextButton, B::Normal, "UI/Component/YellowRoundedButton_Normal"},
        {F::DarkBlueTabMenuButton, B::Inactive, "UI/Component/DarkBlueTabMenuButton_Normal"},
        {F::DarkBlueTabMenuButton, B::InactivePressed, "UI/Component/DarkBlueTabMenuButton_Normal"},
        {F::DarkBlueTabMenuButton, B::Pressed, "UI/Component/OrangeTabMenuButton_Pressed"},
        {F::DarkGreenTabMenuButton, B::Inactive, "UI/Component/DarkGreenTabMenuButton_Normal"},
        {F::DarkGreenTabMenuButton, B::InactivePressed, "UI/Component/DarkGreenTabMenuButton_Normal"},
        {F::DarkGreenTabMenuButton, B::Pressed, "UI/Component/OrangeTabMenuButton_Pressed"},
        {F::MenuBarDarkBluePointedLeftTextButton, B::InactivePressed,
         "UI/Component/MenuBarGreyPointedLeftButton_Disabled"},
    };
    for (const auto& b : buttons) {
        // The caller names the Type class, which has to fit the template asked for; the rows above
        // are therefore text button templates only.
        const QvTextButtonType* t = UIComponentFactory.Template<QvTextButtonType>(b.eTemplate);
        EXPECT_STREQ(TextureName(t->m_aTextures[b.iState]), b.szTexture)
            << F::TemplateName(b.eTemplate) << " state " << b.iState;
    }

    // The yellow button's label: 16 x 16 black, grey when inactive.
    const QvGUIFontSettings& yellow = UIComponentFactory.Template<QvTextButtonType>(F::YellowRoundedTextButton)
                                          ->m_pLabelType->m_pTextType->m_Settings;
    EXPECT_EQ(yellow.m_fCharWidth, 16.0f);
    EXPECT_EQ(yellow.m_fCharHeight, 16.0f);
    // The first three colours are those of the active states; the inactive one is checked apart
    // because it differs.
    for (int s : {0, 1, 2}) EXPECT_EQ(yellow.m_auTextCol[s], 0xFF000000u) << s;
    EXPECT_EQ(yellow.m_auTextCol[QvGUIFontSettings::Inactive], 0xFFC0C0C0u);

    // Frames, margins and offsets of rows that differ from their recipe.
    struct Frame4 {
        // In the order start inset, start border, end border, end inset, which is how the expected
        // values below are to be read. {0, 28, 16, 0} means borders of 28 and 16 with no insets.
        int32_t a, b, c, d;
    };
    auto frame = [](const QvGUIFrame& f) {
        return Frame4{f.m_iStartInset, f.m_iStartBorder, f.m_iEndBorder, f.m_iEndInset};
    };
    const struct {
        const char* szWhat;
        QvGUIFrame frame;
        Frame4 expected;
    } frames[] = {
        {"FlatPanel vertical",
         UIComponentFactory.Template<QvStaticGraphType>(F::FlatPanel)->m_VertFrame,
         {16, 16, 16, 16}},
        {"FlatBottomPanel vertical",
         UIComponentFactory.Template<QvStaticGraphType>(F::FlatBottomPanel)->m_VertFrame,
         {0, 16, 16, 16}},
        {"Panel vertical", UIComponentFactory.Template<QvStaticGraphType>(F::Panel)->m_VertFrame, {0, 16, 16, 0}},
        {"Selector horizontal",
         UIComponentFactory.Template<QvStaticGraphType>(F::Selector)->m_HorizFrame,
         {0, 8, 8, 0}},
        {"Selector vertical (the engine's)",
         UIComponentFactory.Template<QvStaticGraphType>(F::Selector)->m_VertFrame,
         {0, 0, 0, 0}},
        {"dialog vertical",
         UIComponentFactory.Template<QvDialogBoxType>(F::ChatRoomTransparentDialogBox)->m_VertFrame,
         {0, 64, 32, 0}},
        {"pointed-left page button horizontal",
         UIComponentFactory.Template<QvTextButtonType>(F::DarkBluePointedLeftPageButton)->m_HorizFrame,
         {0, 28, 16, 0}},
        {"large green vertical",
         UIComponentFactory.Template<QvTextButtonType>(F::LargeGreenTextButton)->m_VertFrame,
         {0, 16, 16, 0}},
        {"green rounded vertical (the engine's)",
         UIComponentFactory.Template<QvTextButtonType>(F::GreenRoundedTextButton)->m_VertFrame,
         {0, 0, 0, 0}},
    };
    for (const auto& f : frames) {
        const Frame4 got = frame(f.frame);
        // Compared field by field, as Frame4 has no == of its own, with all four values printed on
        // a failure.
        EXPECT_TRUE(got.a == f.expected.a && got.b == f.expected.b && got.c == f.expected.c && got.d == f.expected.d)
            << f.szWhat << ": " << got.a << "," << got.b << "," << got.c << "," << got.d;
    }
    const QvTextButtonType* large = UIComponentFactory.Template<QvTextButtonType>(F::LargeGreenTextButton);
    EXPECT_EQ(large->m_NormalTextOffset.y, 67.0f);
    EXPECT_EQ(large->m_PressedTextOffset.y, 67.0f);
    const QvTextButtonType* page = UIComponentFactory.Template<QvTextButtonType>(F::DarkBluePointedRightPageButton);
    EXPECT_EQ(page->m_fMarginLeft, -4.0f);
    EXPECT_EQ(page->m_pLabelType->m_fIconYOffset, -2.0f);
    const QvTextButtonType* menu = UIComponentFactory.Template<QvTextButtonType>(F::MenuBarDarkBlueRoundedTextButton);
    EXPECT_EQ(menu->m_pLabelType->m_fIconGap, 4.0f);
    EXPECT_EQ(menu->m_pLabelType->m_pTextType->m_Settings.m_fCharHeight, 24.0f);
    EXPECT_EQ(menu->m_fMarginLeft, 10.0f);

    // The spinner arrows repeat after 24 frames and then every 8.
    const QvHorizSpinnerType* spinner = UIComponentFactory.Template<QvHorizSpinnerType>(F::GreenHorizSpinner);
    // Both arrows are checked, since each has its own Type and could be given different delays.
    for (const QvGraphButtonType* arrow : {spinner->m_pFirstArrowType, spinner->m_pSecondArrowType}) {
        EXPECT_EQ(arrow->m_iFirstRepeatDelay, 24);
        EXPECT_EQ(arrow->m_iRepeatInterval, 8);
    }
    EXPECT_STREQ(TextureName(spinner->m_pSecondArrowType->m_aTextures[B::Inactive]),
                 "UI/Component/GreyHorizSpinnerRightButton_Disabled");
    // The inactive look is the ordinary edit box texture. It matters because the spinner creators
    // leave the value box inactive, so this is the look it is seen with.
    EXPECT_STREQ(TextureName(spinner->m_pEditBoxType->m_aTextures[QvGUIEditLook::Inactive]),
                 "UI/Component/EditBox_Normal");
    EXPECT_EQ(UIComponentFactory.Template<QvVertDividerType>(F::VertDivider)->m_fGrabHalfWidth, 4.0f);

    // The password box is built exactly as the edit box.
    const QvEditBoxType* edit = UIComponentFactory.Template<QvEditBoxType>(F::EditBox);
    const QvEditBoxType* password = UIComponentFactory.Template<QvEditBoxType>(F::PasswordEditBox);
    // Two separate Types are required; if both entries pointed to one, the comparisons below would
    // compare it with itself and could not fail. It is fatal for that reason.
    ASSERT_NE(edit, password);
    // The Type carries the name EditBox although its template is PasswordEditBox. Masking is a
    // matter of the clone, through its IsPassword flag and mask character.
    EXPECT_STREQ(password->m_szName, "EditBox");
    // memcmp takes in the whole struct, so a setting added later is covered without a change here.
    // Padding bytes count too.
    EXPECT_EQ(std::memcmp(&edit->m_Settings, &password->m_Settings, sizeof edit->m_Settings), 0);
    EXPECT_EQ(std::memcmp(&edit->m_HorizFrame, &password->m_HorizFrame, sizeof edit->m_HorizFrame), 0);
    EXPECT_EQ(std::memcmp(&edit->m_VertFrame, &password->m_VertFrame, sizeof edit->m_VertFrame), 0);
    // Equal pointers mean that the two Types share the loaded textures, not just textures of the
    // same name.
    for (int s = 0; s < QvGUIEditLook::c_iTextures; ++s)
        EXPECT_EQ(edit->m_aTextures[s].m_pType, password->m_aTextures[s].m_pType) << s;
    for (int s = 0; s < QvGUIEditLook::c_iSounds; ++s) {
        EXPECT_EQ(edit->m_aSounds[s].m_pType, password->m_aSounds[s].m_pType) << s;
        // Needed beside the equality, which two empty slots would also satisfy.
        EXPECT_NE(edit->m_aSounds[s].m_pType, nullptr) << s;
    }
    // The typing test for the password box adds this same 5 when it works out where the caret
    // should stand.
    EXPECT_EQ(edit->m_fMarginLeft, 5.0f);
    EXPECT_EQ(edit->m_fMarginTop, 4.0f);
    EXPECT_EQ(edit->m_pLabelType->m_Settings.m_auTextCol[0], 0xFF40FFFFu);
}

} // namespace
