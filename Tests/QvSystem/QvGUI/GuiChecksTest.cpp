// Check boxes and radio buttons on the null backends, frame by frame: the
// state textures, the sounds, the label's state, radio groups and the files.
#include <gtest/gtest.h>

#include <vector>

#include "GuiInputFixture.h"

using namespace GuiTest;

namespace {

using L = QvGUICheckLook;

// Drives check boxes and radio buttons through simulated input frames and compares the state
// texture, sounds, click and label colour that result. The click tests build a type, load its
// textures and sounds, create instances and place them. From then on the mouse's click flag and
// each box's IsChecked carry over from frame to frame, so the frames form a sequence whose order
// matters. The last test uses no input: it saves a type and an instance of both kinds, releases
// them and loads them again by name.
class GuiChecksTest : public GuiInputFixture {
protected:
    // A template, since both button kinds take the same six textures and the same label font call.
    // The four colours differ so that a label colour tells the state: in the steps below 01 is
    // unchecked, 02 unchecked under the pointer, 03 checked and 04 disabled.
    template <class TType>
    void LoadTextures(TType* type) {
        EXPECT_TRUE(type->LoadTextureTypes(T(0).c_str(), T(1).c_str(), T(2).c_str(), T(3).c_str(), T(4).c_str(),
                                           T(5).c_str()));
        type->SetFont(10, 12, 0, 0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004);
    }
    // The state texture the box's sprite shows, -1 for none.
    static int Shown(const QvGUICheckLook* type, const QvGUICheckState* box) {
        // Compares pointers and returns the first match, so the answer is only unique while the
        // six slots hold six different textures.
        for (int k = 0; k < L::c_iTextures; ++k)
            if (box->m_pSprite->m_pTexture == type->m_aTextures[k].m_pType) return k;
        return -1;
    }
    // (110, 110) is the middle of a 20 x 20 box placed at (100, 100), which is where both click
    // tests put their first box; (10, 10) is outside it.
    static constexpr Input Over(int32_t buttons) { return {.x = 110, .y = 110, .buttons = buttons}; }
    static constexpr Input Away(int32_t buttons) { return {.x = 10, .y = 10, .buttons = buttons}; }
};

TEST_F(GuiChecksTest, ACheckBoxTogglesOnEachClickWithItsSounds) {
    QvCheckBoxType* type = nullptr;
    ASSERT_TRUE(QvCheckBox.CreateType(type, "Box", 32));
    EXPECT_STREQ(type->m_pLabelType->m_szName, "Label QvStaticText Type (for QvCheckBox Type \"Box\")");
    LoadTextures(type);
    ASSERT_TRUE(type->LoadSoundTypes(S(0).c_str(), S(1).c_str(), S(2).c_str()));
    QvCheckBoxInst* box = nullptr;
    ASSERT_TRUE(type->CreateInst(box, "Box"));
    EXPECT_STREQ(box->m_pLabel->m_szName, "Label QvStaticText Inst (for QvCheckBox Inst \"Box\")");
    box->SetRect(100, 100, 20, 20);

    struct Step {
        Input in;
        bool checked;
        int texture;
        std::vector<int> heard; // 0 mouse-over, 1 check, 2 uncheck
        uint32_t labelColour;
    };
    // Each row starts from the state the row before it left. The press in row 2 checks the box,
    // row 4 releases the button, and only then can the press in row 5 uncheck it. Row 7 presses
    // outside the box and changes nothing.
    const Step steps[] = {
        {Away(0), false, L::Unchecked, {}, 0xFF000001},
        {Over(0), false, L::UncheckedMouseOver, {0}, 0xFF000002},
        {Over(1), true, L::CheckedMouseOver, {1}, 0xFF000003},
        {Over(1), true, L::CheckedMouseOver, {}, 0xFF000003}, // still held: no second click
        {Over(0), true, L::CheckedMouseOver, {}, 0xFF000003},
        {Over(1), false, L::UncheckedMouseOver, {2}, 0xFF000002},
        {Away(0), false, L::Unchecked, {}, 0xFF000001},
        {Away(1), false, L::Unchecked, {}, 0xFF000001},
        {Away(0), false, L::Unchecked, {}, 0xFF000001},
        {Over(1), true, L::CheckedMouseOver, {1}, 0xFF000003}, // the check sound over the mouse-over one
        {Away(0), true, L::Checked, {}, 0xFF000003},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        const Step& s = steps[i];
        Frame(s.in, [&] { box->Update(); });
        EXPECT_EQ(box->IsChecked, s.checked) << "frame " << i;
        EXPECT_EQ(Shown(type, box), s.texture) << "frame " << i;
        EXPECT_EQ(Heard(), s.heard) << "frame " << i;
        EXPECT_EQ(box->m_pLabel->m_uScreenTextColour, s.labelColour) << "frame " << i;
    }

    // Disabled: the inactive texture of its state, silent, the click left alone.
    box->IsEnabled = false;
    // The last step released the button, so this is a new press. The box ended that step checked,
    // hence the CheckedInactive texture, and IsClicked stays true because a disabled box does not
    // consume the click.
    Frame(Over(1), [&] { box->Update(); });
    EXPECT_TRUE(box->IsChecked);
    EXPECT_EQ(Shown(type, box), L::CheckedInactive);
    EXPECT_TRUE(Heard().empty());
    EXPECT_TRUE(QvGUI.m_pMouse->IsClicked(0));
    EXPECT_EQ(box->m_pLabel->m_uScreenTextColour, 0xFF000004u);

    // Drawn as one quad over the box, then the label.
    Null()->ClearDraws();
    // Enabled again before the frame, as the quad is expected to carry the Checked texture and not
    // the inactive one.
    box->IsEnabled = true;
    Frame(Away(0), [&] { box->Update(); }, [&] { box->Render(); });
    const std::vector<Quad> q = Quads();
    ASSERT_EQ(q.size(), 1u);
    EXPECT_FLOAT_EQ(q[0].left, 100);
    EXPECT_FLOAT_EQ(q[0].bottom, 120);
    EXPECT_FLOAT_EQ(q[0].u1, 1);
    EXPECT_EQ(q[0].texture, type->m_aTextures[L::Checked].m_pType->m_pTex);
}

TEST_F(GuiChecksTest, ARadioClickChecksItAndUnchecksItsGroupOnly) {
    QvRadioButtonType* type = nullptr;
    ASSERT_TRUE(QvRadioButton.CreateType(type, "Radio", 32));
    LoadTextures(type);
    ASSERT_TRUE(type->LoadSoundTypes(S(0).c_str(), S(1).c_str()));
    QvRadioButtonInst *a = nullptr, *b = nullptr, *other = nullptr;
    ASSERT_TRUE(type->CreateInst(a, "A"));
    ASSERT_TRUE(type->CreateInst(b, "B"));
    ASSERT_TRUE(type->CreateInst(other, "Other"));
    a->SetRect(100, 100, 20, 20);
    b->SetRect(200, 100, 20, 20);
    // Two groups, each with one button checked, so a single click on b can show both that a is
    // cleared and that other is left alone.
    a->m_iRadioGroup = b->m_iRadioGroup = 2;
    other->m_iRadioGroup = 3;
    a->IsChecked = other->IsChecked = true;
    // a is updated before b, so when b takes the click a has already had its turn this frame. The
    // check of a must therefore be cleared by b's update for the expectation after the frame to
    // hold.
    auto all = [&] {
        a->Update();
        b->Update();
        other->Update();
    };

    // A checked radio button keeps its check and leaves the click.
    Frame(Over(1), all);
    EXPECT_TRUE(a->IsChecked);
    EXPECT_EQ(Shown(type, a), L::CheckedMouseOver);
    EXPECT_TRUE(QvGUI.m_pMouse->IsClicked(0));
    EXPECT_EQ(Heard(), std::vector<int>{0});
    // The release makes the next press a click of its own, not the one that a left unconsumed.
    Frame(Away(0), all);

    // x = 210 lies in b, which spans 200 to 220, and outside a, which ends at 120.
    Frame({.x = 210, .y = 110, .buttons = 1}, all);
    EXPECT_TRUE(b->IsChecked);
    EXPECT_FALSE(a->IsChecked);
    EXPECT_TRUE(other->IsChecked);
    EXPECT_FALSE(QvGUI.m_pMouse->IsClicked(0));
    EXPECT_EQ(Heard(), std::vector<int>{1}); // select, over mouse-over
    Frame({.x = 210, .y = 110, .buttons = 0}, all);
    EXPECT_TRUE(Heard().empty());

    // Clears the whole group without selecting a replacement, so group 3 ends with no button
    // checked while group 2 keeps b.
    QvRadioButton.DeselectGroup(3);
    EXPECT_FALSE(other->IsChecked);
    EXPECT_TRUE(b->IsChecked);
}

TEST_F(GuiChecksTest, TypeAndInstFilesReadBackWhatWasSaved) {
    AssetFolder(QvConfig.CheckBoxTypeDir);
    QvCheckBoxType* boxType = nullptr;
    ASSERT_TRUE(QvCheckBox.CreateType(boxType, "Saved", 20));
    // A null name leaves its slot empty and the call still succeeds. Only slots 1 and 5 are
    // filled, so the load must bring back the gaps as well as the textures.
    ASSERT_TRUE(boxType->LoadTextureTypes(nullptr, T(1).c_str(), nullptr, nullptr, nullptr, T(5).c_str()));
    ASSERT_TRUE(boxType->LoadSoundTypes(nullptr, nullptr, S(2).c_str()));
    ASSERT_TRUE(boxType->Save());
    QvCheckBoxInst* box = nullptr;
    ASSERT_TRUE(boxType->CreateInst(box, "Saved"));
    box->IsChecked = true;
    // The fractional width shows that sizes are not cut to whole numbers on their way through the
    // file.
    box->SetRect(1, 2, 3.5f, 4);
    box->m_uColour = 0x01020304;
    box->m_pLabel->SetText(u"Sound on");
    ASSERT_TRUE(box->Save());

    QvRadioButtonType* radioType = nullptr;
    ASSERT_TRUE(QvRadioButton.CreateType(radioType, "Saved", 20));
    ASSERT_TRUE(radioType->LoadSoundTypes(nullptr, S(1).c_str()));
    ASSERT_TRUE(radioType->Save());
    QvRadioButtonInst* radio = nullptr;
    ASSERT_TRUE(radioType->CreateInst(radio, "Saved"));
    radio->m_iRadioGroup = 7;
    radio->IsEnabled = false;
    radio->SetRect(5, 6, 7, 8);
    ASSERT_TRUE(radio->Save());
    // Everything is released before loading. The two zero counts show that the types held the last
    // references to their textures and sounds, so the loads below have to fetch them again.
    box->Release();
    boxType->Release();
    radio->Release();
    radioType->Release();
    ASSERT_EQ(QvTexture.m_iTypeCount, 0);
    ASSERT_EQ(QvSound.m_iTypeCount, 0);

    ASSERT_TRUE(QvCheckBox.LoadType(boxType, "Saved")) << AllMessages();
    EXPECT_EQ(boxType->m_aTextures[L::Unchecked].m_pType, nullptr);
    EXPECT_NE(boxType->m_aTextures[L::CheckedInactive].m_pType, nullptr);
    EXPECT_NE(boxType->m_aSounds[QvCheckBoxType::UncheckSound].m_pType, nullptr);
    // The 20 given to CreateType is the label's maximum length, and it is stored with the type;
    // the label's text is stored with the instance.
    EXPECT_EQ(boxType->m_iLabelMaxLength, 20);
    ASSERT_TRUE(boxType->LoadInst(box, "Saved")) << AllMessages();
    EXPECT_TRUE(box->IsChecked);
    EXPECT_FLOAT_EQ(box->m_Size.x, 3.5f);
    EXPECT_EQ(box->m_uColour, 0x01020304u);
    EXPECT_EQ(std::u16string(box->m_pLabel->m_pText), u"Sound on");

    ASSERT_TRUE(QvRadioButton.LoadType(radioType, "Saved")) << AllMessages();
    EXPECT_NE(radioType->m_aSounds[QvRadioButtonType::SelectSound].m_pType, nullptr);
    ASSERT_TRUE(radioType->LoadInst(radio, "Saved")) << AllMessages();
    EXPECT_EQ(radio->m_iRadioGroup, 7);
    EXPECT_FALSE(radio->IsEnabled);
    EXPECT_FLOAT_EQ(radio->m_Position.y, 6);
    EXPECT_FLOAT_EQ(radio->m_Size.y, 8);
}

} // namespace
