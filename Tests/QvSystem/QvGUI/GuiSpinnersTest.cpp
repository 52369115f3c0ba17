// The two spinner kinds on the null backends, in the same tables: stepping
// and limiting, typed values taken on Enter, the shown text and its width,
// the arrows' repeat and focus, the change sound, creation and the files.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GuiInputFixture.h"
#include "QvSystem/QvGUI/QvHorizSpinner.h"
#include "QvSystem/QvGUI/QvVertSpinner.h"

using namespace GuiTest;

namespace {

constexpr uint32_t c_uEnter = 13;

// The edit box at (100, 100); the arrow that increases the value at (500,
// 500), the one that decreases it at (400, 400), whichever kind.
struct Spinner {
    // The system's c_szKind. Apart from naming failures it tells the tests which concrete class to
    // cast to, as there is no flag for the direction here.
    const char* kind;
    // Base pointers to the Inst and its Type, which the spinner systems own. They must not be used
    // after a release.
    QvGUISpinnerState* state;
    QvGUISpinnerLook* look;
    std::function<void()> update;

    QvGraphButtonInst* Up() const {
        return state->m_pFirstArrow->m_Position.x == 500 ? state->m_pFirstArrow : state->m_pSecondArrow;
    }
    // An edit box may have no text at all, which counts as an empty string here instead of being
    // followed as a null pointer.
    std::u16string Shown() const { return state->m_pEditBox->m_pText ? state->m_pEditBox->m_pText : u""; }
};

class GuiSpinnersTest : public GuiInputFixture {
protected:
    // The spinner systems are global, so what a test leaves behind would change the counts and
    // list heads of the next. Insts are released before their Types, and the base class comes
    // last.
    void TearDown() override {
        QvHorizSpinner.ReleaseAllInsts();
        QvHorizSpinner.ReleaseAllTypes();
        QvVertSpinner.ReleaseAllInsts();
        QvVertSpinner.ReleaseAllTypes();
        GuiInputFixture::TearDown();
    }

    // The horizontal kind increases with its second arrow (right), the vertical kind with its
    // first (up). upIsFirst hides this by placing whichever arrow increases at 500, so every test
    // can go by position alone.
    template <class TSystem, class TType, class TInst>
    Spinner Make(TSystem& system, bool upIsFirst) {
        TType* type = nullptr;
        // The 8 is the longest label of the edit box's Type, expected back as m_iLabelMaxLength
        // after loading. The 64 given to CreateInst below is another limit, the capacity of the
        // edit box's text.
        EXPECT_TRUE(system.CreateType(type, "Spin", 8));
        EXPECT_TRUE(type->LoadSoundType(S(0).c_str()));
        TInst* inst = nullptr;
        EXPECT_TRUE(type->CreateInst(inst, "Spin", 64));
        inst->m_pEditBox->SetRect(100, 100, 100, 20);
        (upIsFirst ? inst->m_pFirstArrow : inst->m_pSecondArrow)->SetRect(500, 500, 10, 10);
        (upIsFirst ? inst->m_pSecondArrow : inst->m_pFirstArrow)->SetRect(400, 400, 10, 10);
        return {TSystem::c_szKind, inst, type, [inst] { inst->Update(); }};
    }
    std::vector<Spinner> Spinners() {
        return {Make<QvHorizSpinnerSystem, QvHorizSpinnerType, QvHorizSpinnerInst>(QvHorizSpinner, false),
                Make<QvVertSpinnerSystem, QvVertSpinnerType, QvVertSpinnerInst>(QvVertSpinner, true)};
    }
    // One click on an arrow (+1 the increasing one, -1 the other), then the mouse away and up.
    void Click(const Spinner& s, int direction) {
        // The middle of the 10 x 10 arrow, the same number for x and y because both arrows lie on
        // the diagonal.
        const float at = direction > 0 ? 505 : 405;
        // The step is taken in this frame, on the press. The next one moves away and lets go, so
        // that the auto-repeat cannot add another and the following click is a new press.
        Frame({.x = at, .y = at, .buttons = 1}, s.update);
        Frame({.x = 10, .y = 10, .buttons = 0}, s.update);
    }
    // The edit box focused with this text, then a frame with Enter pending.
    void Type(const Spinner& s, const char16_t* text, bool enter = true) {
        // The focus is set directly rather than by a click, so the mouse plays no part in the
        // result.
        s.state->m_pEditBox->HasFocus = true;
        s.state->m_pEditBox->SetText(text);
        Frame({.x = 10, .y = 10, .buttons = 0}, [&] {
            // Set here, right before the spinner's update, because QvGUI.BeginFrame is handed the
            // window's own last key at the start of the frame and knows nothing of this one.
            QvGUI.LastKey = enter ? c_uEnter : 0;
            s.update();
        });
    }
};

TEST_F(GuiSpinnersTest, AStepIsClampedOrWrappedAndShown) {
    struct Case {
        int32_t valueMode, limitMode;
        float minimum, maximum, step, value;
        int direction;
        float after;
        const char16_t* shown;
    };
    const int32_t Int = QvSpinnerValueMode_Int, Float = QvSpinnerValueMode_Float;
    const int32_t Clamp = QvSpinnerLimitMode_Clamp, Wrap = QvSpinnerLimitMode_Wrap;
    // Wrap treats the range as minimum up to but not including maximum: 4 + 1 reaches 5 and
    // becomes 1, and 1 - 1 = 0 becomes 5 - 1 + 0 = 4. Clamp allows the maximum: 4 + 3 = 7 becomes
    // 5. In the last row the value stays 0.75, and only the text is rounded to 0.8.
    const Case cases[] = {
        {Int, Clamp, 1, 5, 1, 5, +1, 5, u"5"},
        {Int, Clamp, 1, 5, 1, 1, -1, 1, u"1"},
        {Int, Clamp, 1, 5, 1, 3, +1, 4, u"4"},
        {Int, Clamp, 1, 5, 3, 4, +1, 5, u"5"},
        {Int, Wrap, 1, 5, 1, 5, +1, 2, u"2"}, // 6 - 5 + 1
        {Int, Wrap, 1, 5, 1, 1, -1, 4, u"4"}, // 5 - 1 + 0
        {Int, Wrap, 1, 5, 1, 3, +1, 4, u"4"},
        {Int, Wrap, 1, 5, 1, 4, +1, 1, u"1"}, // the maximum itself is out
        {Int, Wrap, 1, 5, 1, 3, -1, 2, u"2"},
        {Float, Clamp, 0, 1, 0.25f, 0.75f, +1, 1, u"1.0"},
        {Float, Clamp, 0, 1, 0.25f, 1, +1, 1, u"1.0"},
        {Float, Wrap, 0, 1, 0.25f, 0.75f, +1, 0, u"0.0"},
        {Float, Wrap, 0, 1, 0.25f, 0, -1, 0.75f, u"0.8"},
    };
    for (const Spinner& s : Spinners()) {
        EXPECT_STREQ(s.state->m_pEditBox->m_szName, std::string(s.kind) == "QvHorizSpinner"
                                                        ? "QvEditBox Inst (for QvHorizSpinner Inst \"Spin\")"
                                                        : "QvEditBox Inst (for QvVertSpinner Inst \"Spin\")");
        EXPECT_EQ(s.state->m_pFirstArrow->m_iMode, QvButtonMode_AutoRepeat);
        EXPECT_EQ(s.state->m_pSecondArrow->m_iMode, QvButtonMode_AutoRepeat);
        for (const Case& c : cases) {
            QvGUISpinnerState& st = *s.state;
            st.m_iValueMode = c.valueMode, st.m_iLimitMode = c.limitMode;
            // Both sets of fields are filled from the same numbers, so a row needs no case for its
            // mode. Fractions are lost in the integer set, which the Float rows do not read.
            st.m_iMinimum = (int32_t)c.minimum, st.m_iMaximum = (int32_t)c.maximum, st.m_iStep = (int32_t)c.step;
            st.m_fMinimum = c.minimum, st.m_fMaximum = c.maximum, st.m_fStep = c.step;
            st.m_iValue = (int32_t)c.value, st.m_fValue = c.value;
            // Drops what was heard before, so the list below holds only the sounds of this click.
            Heard();
            Click(s, c.direction);
            const float after = c.valueMode == Int ? (float)st.m_iValue : st.m_fValue;
            EXPECT_FLOAT_EQ(after, c.after) << s.kind << " from " << c.value << " by " << c.direction;
            EXPECT_EQ(s.Shown(), c.shown) << s.kind << " from " << c.value << " by " << c.direction;
            // An exact comparison is enough, as all values are whole numbers or multiples of 0.25,
            // which a float holds exactly. A step that the limit cancels, such as 5 + 1 clamped to
            // 5, has to be silent.
            const bool changed = after != c.value;
            EXPECT_EQ(Heard(), changed ? std::vector<int>{0} : std::vector<int>{}) << s.kind << " from " << c.value;
        }
        // Drawn: the edit box's frame, then the first arrow, then the second.
        Null()->ClearDraws();
        Frame({.x = 10, .y = 10, .buttons = 0}, s.update, [&] {
            if (std::string(s.kind) == "QvHorizSpinner")
                static_cast<QvHorizSpinnerInst*>(s.state)->Render();
            else
                static_cast<QvVertSpinnerInst*>(s.state)->Render();
        });
        const std::vector<Quad> q = Quads();
        // Three frames of 9 quads: the edit box from 0, the first arrow from 9 and the second from
        // 18. The positions are read from the arrows, since the kinds place them the other way
        // round.
        ASSERT_EQ(q.size(), 27u) << s.kind;
        EXPECT_FLOAT_EQ(q[0].left, 100);
        EXPECT_FLOAT_EQ(q[9].left, s.state->m_pFirstArrow->m_Position.x);
        EXPECT_FLOAT_EQ(q[18].left, s.state->m_pSecondArrow->m_Position.x);
    }
}

TEST_F(GuiSpinnersTest, EnterTakesTheTypedTextAsOneNumberOrZero) {
    struct Case {
        int32_t valueMode, radixMode, digits;
        const char16_t* text;
        float value;
        const char16_t* shown;
    };
    const int32_t Int = QvSpinnerValueMode_Int, Float = QvSpinnerValueMode_Float;
    const int32_t Dec = QvSpinnerRadixMode_Dec, Hex = QvSpinnerRadixMode_Hex;
    // The whole text must be one number in the chosen base, with spaces around it allowed;
    // anything else gives 0 rather than the part that could be read, as for "12abc". 99999999999
    // does not fit in 32 bits and is 0 too. In hex -1 is shown as its 32 bits, FFFFFFFF. -0.25 is
    // shown as -0.2 because a tie is rounded to the even digit.
    const Case cases[] = {
        {Int, Hex, 1, u"1F", 31, u"1F"},
        {Int, Hex, 3, u"1F", 31, u"01F"},
        {Int, Hex, 1, u"0x1f", 31, u"1F"},
        {Int, Hex, 1, u"-1", -1, u"FFFFFFFF"},
        {Int, Hex, 1, u"G", 0, u"0"},
        {Int, Dec, 1, u"42", 42, u"42"},
        {Int, Dec, 1, u" -7 ", -7, u"-7"},
        {Int, Dec, 1, u"+8", 8, u"8"},
        {Int, Dec, 1, u"12 34", 0, u"0"}, // two numbers
        {Int, Dec, 1, u"12abc", 0, u"0"},
        {Int, Dec, 1, u"abc", 0, u"0"},
        {Int, Dec, 1, u"", 0, u"0"},
        {Int, Dec, 1, u"--3", 0, u"0"},
        {Int, Dec, 1, u"%s%n%d", 0, u"0"}, // a format is only text
        {Int, Dec, 1, u"99999999999", 0, u"0"},
        {Int, Dec, 1, u"1F", 0, u"0"},
        {Int, Dec, 1, u"\u0661", 0, u"0"}, // digits of other scripts are not the C locale's
        {Float, Dec, 1, u"2.5", 2.5f, u"2.5"},
        {Float, Dec, 1, u"-0.25", -0.25f, u"-0.2"},
        {Float, Dec, 1, u"1e1", 10, u"10.0"},
        {Float, Dec, 1, u"1,5", 0, u"0.0"}, // the decimal point is '.'
        {Float, Dec, 1, u"nan", 0, u"0.0"},
        {Float, Dec, 1, u"inf", 0, u"0.0"},
        {Float, Dec, 1, u"1.5 2", 0, u"0.0"},
    };
    for (const Spinner& s : Spinners()) {
        for (const Case& c : cases) {
            QvGUISpinnerState& st = *s.state;
            st.m_iValueMode = c.valueMode, st.m_iRadixMode = c.radixMode, st.m_iDigits = c.digits;
            // The range is as wide as possible so that limiting cannot alter a typed number.
            // Starting from 5, which no row expects, shows that a 0 was really taken from the
            // text.
            st.m_iMinimum = INT32_MIN, st.m_iMaximum = INT32_MAX, st.m_iValue = 5;
            st.m_fMinimum = -100, st.m_fMaximum = 100, st.m_fValue = 5;
            Type(s, c.text);
            // Enter ends the editing: the box loses the focus, and the key is cleared so that a
            // control updated later does not act on it as well.
            EXPECT_FALSE(st.m_pEditBox->HasFocus) << s.kind;
            EXPECT_EQ(QvGUI.LastKey, 0u) << s.kind;
            const float value = c.valueMode == Int ? (float)st.m_iValue : st.m_fValue;
            // The row's index is printed instead of its text, which may be empty or hold
            // characters that do not print well.
            EXPECT_FLOAT_EQ(value, c.value) << s.kind << " typed case " << (&c - cases);
            EXPECT_EQ(s.Shown(), c.shown) << s.kind;
            // The new text is shown from its beginning, however far the typed one had scrolled.
            EXPECT_EQ(st.m_pEditBox->m_fScroll, 0.0f);
        }
        // Without Enter the text stays as typed and the value as it was.
        s.state->m_iValueMode = Int, s.state->m_iRadixMode = Dec, s.state->m_iValue = 3;
        // While the box has the focus its text belongs to the user, so the update must not write
        // the value 3 over it.
        Type(s, u"77", false);
        EXPECT_TRUE(s.state->m_pEditBox->HasFocus);
        EXPECT_EQ(s.state->m_iValue, 3);
        EXPECT_EQ(s.Shown(), u"77");
        // A typed value out of range is limited once taken.
        s.state->m_iMinimum = 1, s.state->m_iMaximum = 5;
        // Reading comes first and limiting second: 77 is a valid number and becomes 5, the
        // maximum. Text that is no number becomes 0 in the same way and is then raised to the
        // minimum.
        Type(s, u"77");
        EXPECT_EQ(s.state->m_iValue, 5) << s.kind;
        Type(s, u"x");
        EXPECT_EQ(s.state->m_iValue, 1) << s.kind; // 0, clamped
    }
}

TEST_F(GuiSpinnersTest, TheShownTextIsZeroPaddedWithinThirtyOneCharacters) {
    struct Case {
        int32_t valueMode, radixMode, digits, width, precision;
        float value;
        std::u16string shown;
    };
    const int32_t Int = QvSpinnerValueMode_Int, Float = QvSpinnerValueMode_Float;
    const int32_t Dec = QvSpinnerRadixMode_Dec, Hex = QvSpinnerRadixMode_Hex;
    // The number of digits is a least width that includes the sign, so -7 in 3 is -07; a float's
    // width includes the point, so 3.14159 in 6 with 2 decimals is 003.14. In a printf format a
    // negative width would pad on the right and a negative precision would mean 6 decimals, so
    // neither may get there as it is. Results stop at 31 characters: 40 digits give 30 zeros and
    // the 1.
    const Case cases[] = {
        {Int, Dec, 3, 1, 1, 7, u"007"},
        {Int, Dec, 3, 1, 1, -7, u"-07"},
        {Int, Dec, 0, 1, 1, 7, u"7"},
        {Int, Dec, -5, 1, 1, 5, u"5"}, // not a left-justified "5    "
        {Int, Dec, 40, 1, 1, 1, std::u16string(30, u'0') + u"1"},
        {Int, Dec, 1000000, 1, 1, 1, std::u16string(30, u'0') + u"1"},
        {Int, Hex, 4, 1, 1, 255, u"00FF"},
        {Float, Dec, 1, 6, 2, 3.14159f, u"003.14"},
        {Float, Dec, 1, 1, -1, 3, u"3"}, // not the default precision's "3.000000"
        {Float, Dec, 1, -8, 0, 3, u"3"},
        {Float, Dec, 1, 1, 40, 1, u"1." + std::u16string(29, u'0')},
        {Float, Dec, 1, 1, 1, 1e30f, u"1000000015047466219876688855040"}, // ".0" cut
    };
    for (const Spinner& s : Spinners()) {
        for (const Case& c : cases) {
            QvGUISpinnerState& st = *s.state;
            st.m_iValueMode = c.valueMode, st.m_iRadixMode = c.radixMode, st.m_iDigits = c.digits;
            st.m_iFloatWidth = c.width, st.m_iFloatPrecision = c.precision;
            // Wide limits, so that each value reaches the text unchanged, 1e30 included.
            st.m_iMinimum = INT32_MIN, st.m_iMaximum = INT32_MAX, st.m_fMinimum = -1e38f, st.m_fMaximum = 1e38f;
            st.m_iValue = (int32_t)c.value, st.m_fValue = c.value;
            // One idle frame is enough: the box has no focus, so the update writes the value into
            // it anew.
            Frame({.x = 10, .y = 10, .buttons = 0}, s.update);
            EXPECT_EQ(s.Shown(), c.shown) << s.kind << " digits " << c.digits << " precision " << c.precision;
        }
    }
}

TEST_F(GuiSpinnersTest, ArrowsStepWhileTheEditBoxIsFocusedAndTakeTheFocus) {
    for (const Spinner& s : Spinners()) {
        for (int direction : {+1, -1}) {
            QvGUISpinnerState& st = *s.state;
            st.m_iMinimum = 0, st.m_iMaximum = 100, st.m_iValue = 50;
            // Leaves a 9 in the focused box that has not been confirmed, with the value still at
            // 50.
            Type(s, u"9", false);
            ASSERT_TRUE(st.m_pEditBox->HasFocus);
            Heard();
            // The arrow is pressed while the box is being edited. The step starts from the value
            // 50 and not from the typed 9, which is thrown away when the box shows 51 or 49.
            Frame({.x = direction > 0 ? 505.0f : 405.0f, .y = direction > 0 ? 505.0f : 405.0f, .buttons = 1}, s.update);
            EXPECT_EQ(st.m_iValue, 50 + direction) << s.kind; // the typed text is not taken
            EXPECT_FALSE(st.m_pEditBox->HasFocus) << s.kind;
            EXPECT_EQ(s.Shown(), direction > 0 ? u"51" : u"49") << s.kind;
            EXPECT_EQ(Heard(), std::vector<int>{0}) << s.kind;
            // Lets go of the arrow, so that the other direction starts with a press of its own.
            Frame({.x = 10, .y = 10, .buttons = 0}, s.update);
        }
    }
}

TEST_F(GuiSpinnersTest, AHeldArrowStepsOnTheRepeatFrames) {
    for (const Spinner& s : Spinners()) {
        for (int direction : {+1, -1}) {
            QvGUISpinnerState& st = *s.state;
            // A step of 2 tells one step from two in the same frame, and six steps reach only 12,
            // far from the limits of 100.
            st.m_iMinimum = -100, st.m_iMaximum = 100, st.m_iValue = 0, st.m_iStep = 2;
            Frame({.x = 10, .y = 10, .buttons = 0}, s.update);
            Heard();
            std::vector<int> stepped;
            for (int f = 0; f < 30; ++f) {
                const int32_t before = st.m_iValue;
                const float at = direction > 0 ? 505 : 405;
                // In frame 0 the mouse arrives and presses at once, and that already counts as a
                // press on the arrow.
                Frame({.x = at, .y = at, .buttons = 1}, s.update);
                // Records the numbers of the frames that changed the value; how far it moved is
                // checked at each of them.
                if (st.m_iValue != before) {
                    stepped.push_back(f);
                    EXPECT_EQ(st.m_iValue - before, 2 * direction) << s.kind << " frame " << f;
                }
            }
            // The press at 0, the first repeat 13 frames later and then one every 4 frames, the
            // same rhythm as the scroll bar's arrows. Each of the six steps makes one sound.
            EXPECT_EQ(stepped, (std::vector<int>{0, 13, 17, 21, 25, 29})) << s.kind << " " << direction;
            EXPECT_EQ(Heard().size(), 6u) << s.kind;
            Frame({.x = 10, .y = 10, .buttons = 0}, s.update);
        }
    }
}

TEST_F(GuiSpinnersTest, APartThatCannotBeMadeMakesNothing) {
    QvHorizSpinnerType* type = nullptr;
    // No spinner has been made in this test yet, so the counts below must be exactly 0. They show
    // that parts made before the failure were released again, and the caller's pointer stays null.
    EXPECT_FALSE(QvHorizSpinner.CreateType(type, "NoLabel", 0)); // the edit box Type needs a label of 1 or more
    EXPECT_EQ(type, nullptr);
    EXPECT_TRUE(HasMessage("[QvHorizSpinner] (CreateType) Type \"NoLabel\" creation failed!")) << AllMessages();
    EXPECT_EQ(QvHorizSpinner.m_iTypeCount, 0);
    EXPECT_EQ(QvEditBox.m_iTypeCount, 0);
    EXPECT_EQ(QvGraphButton.m_iTypeCount, 0);

    QvVertSpinnerType* vt = nullptr;
    ASSERT_TRUE(QvVertSpinner.CreateType(vt, "Spin", 8));
    QvVertSpinnerInst* inst = nullptr;
    // One more than the edit box allows. The Type is valid this time, so the failure lies in a
    // part of the Inst, and neither the Inst nor any part may stay counted, by the systems or by
    // the Type.
    EXPECT_FALSE(vt->CreateInst(inst, "Huge", QvEditBoxInst::c_iMaxCapacity + 1));
    EXPECT_EQ(inst, nullptr);
    EXPECT_TRUE(HasMessage("[QvVertSpinner] (Type CreateInst) Inst \"Huge\" (of Type \"Spin\") creation failed!"))
        << AllMessages();
    EXPECT_EQ(QvVertSpinner.m_iInstCount, 0);
    EXPECT_EQ(QvEditBox.m_iInstCount, 0);
    EXPECT_EQ(QvGraphButton.m_iInstCount, 0);
    EXPECT_EQ(vt->m_iInsts, 0);

    // Moving an Inst between Types moves the counts and leaves its parts.
    QvVertSpinnerType* other = nullptr;
    ASSERT_TRUE(QvVertSpinner.CreateType(other, "Other", 8));
    ASSERT_TRUE(vt->CreateInst(inst, "Spin", 8));
    // Remembered in order to show that SetType does not make the parts anew.
    QvEditBoxInst* box = inst->m_pEditBox;
    EXPECT_EQ(inst->SetType(other), other);
    // Setting the Type it already has must change nothing; counted twice, the Inst would make
    // other's count 2.
    EXPECT_EQ(inst->SetType(other), other);
    EXPECT_EQ(vt->m_iInsts, 0);
    EXPECT_EQ(other->m_iInsts, 1);
    EXPECT_EQ(inst->m_pEditBox, box);
    // The edit box still uses a Type that belongs to the first spinner Type, so vt remains in use
    // by the Inst even though its count is 0.
    EXPECT_EQ(box->m_pType, vt->m_pEditBoxType);
}

TEST_F(GuiSpinnersTest, TypeAndInstFilesReadBackWhatWasSaved) {
    AssetFolder(QvConfig.HorizSpinnerTypeDir);
    // Once for the text files and once for the binary ones, with writing and reading switched
    // together so that a file is read in the form it was written.
    for (bool binary : {false, true}) {
        QvConfig.WriteBinaryAssetData = QvConfig.ReadBinaryAssetData = binary;
        for (const Spinner& s : Spinners()) {
            s.look->m_pSecondArrowType->m_iRepeatInterval = 5;
            s.look->m_pEditBoxType->SetTextMargins(1, 2, 3, 4);
            QvGUISpinnerState& st = *s.state;
            // Float mode with integer fields and a hex radix filled in as well: a file has to keep
            // the fields that the current mode does not use.
            st.m_iValueMode = QvSpinnerValueMode_Float, st.m_iRadixMode = QvSpinnerRadixMode_Hex;
            st.m_iLimitMode = QvSpinnerLimitMode_Wrap;
            st.m_iValue = 3, st.m_iMinimum = -2, st.m_iMaximum = 9, st.m_iStep = 4, st.m_iDigits = 2;
            st.m_fValue = 0.5f, st.m_fMinimum = -1.5f, st.m_fMaximum = 2.5f, st.m_fStep = 0.125f;
            st.m_iFloatWidth = 6, st.m_iFloatPrecision = 3;
            st.m_pFirstArrow->m_iHotKey1 = 40;
        }
        // Every round starts with empty systems, so the heads are the spinners changed above, here
        // as their concrete classes.
        QvHorizSpinnerType* ht = QvHorizSpinner.m_pTypeHead;
        QvHorizSpinnerInst* hi = QvHorizSpinner.m_pInstHead;
        QvVertSpinnerType* vt = QvVertSpinner.m_pTypeHead;
        QvVertSpinnerInst* vi = QvVertSpinner.m_pInstHead;
        // The chain stops at the first save that fails, and the collected messages then tell which
        // one it was.
        ASSERT_TRUE(ht->Save() && hi->Save() && vt->Save() && vi->Save()) << AllMessages();
        QvHorizSpinner.ReleaseAllInsts();
        QvHorizSpinner.ReleaseAllTypes();
        QvVertSpinner.ReleaseAllInsts();
        QvVertSpinner.ReleaseAllTypes();
        // The arrows and the edit box have Types of their own, which must go with the spinner's.
        // One left over could be found by name and hide a part that the file did not restore.
        ASSERT_EQ(QvGraphButton.m_iTypeCount, 0);
        ASSERT_EQ(QvEditBox.m_iTypeCount, 0);

        ASSERT_TRUE(QvHorizSpinner.LoadType(ht, "Spin")) << AllMessages();
        // An Inst is loaded through its Type, so the Type has to come first. The pointers from
        // before the release are dead and only receive the new objects.
        ASSERT_TRUE(ht->LoadInst(hi, "Spin")) << AllMessages();
        ASSERT_TRUE(QvVertSpinner.LoadType(vt, "Spin")) << AllMessages();
        ASSERT_TRUE(vt->LoadInst(vi, "Spin")) << AllMessages();
        // The loaded parts bear the same names as created ones, with the arrow's role depending on
        // the kind: left and right for horizontal, up and down for vertical.
        EXPECT_STREQ(ht->m_pFirstArrowType->m_szName,
                     "LeftArrow QvGraphButton Type (for QvHorizSpinner Type \"Spin\")");
        EXPECT_STREQ(vt->m_pSecondArrowType->m_szName,
                     "DownArrow QvGraphButton Type (for QvVertSpinner Type \"Spin\")");
        EXPECT_STREQ(vi->m_pFirstArrow->m_szName, "UpArrow QvGraphButton Inst (for QvVertSpinner Inst \"Spin\")");
        EXPECT_STREQ(vt->m_pEditBoxType->m_szName, "QvEditBox Type (for QvVertSpinner Type \"Spin\")");
        for (QvGUISpinnerLook* look : {(QvGUISpinnerLook*)ht, (QvGUISpinnerLook*)vt}) {
            EXPECT_NE(look->m_ChangeSound.m_pType, nullptr);
            EXPECT_EQ(look->m_pSecondArrowType->m_iRepeatInterval, 5);
            // The last of the four margins set above, 1, 2, 3, 4.
            EXPECT_FLOAT_EQ(look->m_pEditBoxType->m_fMarginBottom, 4);
            EXPECT_EQ(look->m_pEditBoxType->m_iLabelMaxLength, 8);
        }
        for (QvGUISpinnerState* st : {(QvGUISpinnerState*)hi, (QvGUISpinnerState*)vi}) {
            EXPECT_EQ(st->m_iValueMode, QvSpinnerValueMode_Float);
            EXPECT_EQ(st->m_iRadixMode, QvSpinnerRadixMode_Hex);
            EXPECT_EQ(st->m_iLimitMode, QvSpinnerLimitMode_Wrap);
            EXPECT_EQ(st->m_iValue, 3);
            EXPECT_EQ(st->m_iMinimum, -2);
            EXPECT_EQ(st->m_iMaximum, 9);
            EXPECT_EQ(st->m_iStep, 4);
            EXPECT_EQ(st->m_iDigits, 2);
            EXPECT_FLOAT_EQ(st->m_fMinimum, -1.5f);
            EXPECT_FLOAT_EQ(st->m_fStep, 0.125f);
            EXPECT_EQ(st->m_iFloatWidth, 6);
            EXPECT_EQ(st->m_iFloatPrecision, 3);
            EXPECT_EQ(st->m_iEditLength, 0);
            EXPECT_EQ(st->m_pEditBox->m_iCapacity, 64); // from the file
            EXPECT_FLOAT_EQ(st->m_pEditBox->m_Position.x, 100);
            EXPECT_EQ(st->m_pFirstArrow->m_iHotKey1, 40);
            // Not set by the test, so the repeat mode must hold for loaded arrows just as it does
            // for created ones.
            EXPECT_EQ(st->m_pSecondArrow->m_iMode, QvButtonMode_AutoRepeat);
        }
        // Empties the systems, so that the next round can make its spinners under the same names
        // and find them at the heads.
        QvHorizSpinner.ReleaseAllInsts();
        QvHorizSpinner.ReleaseAllTypes();
        QvVertSpinner.ReleaseAllInsts();
        QvVertSpinner.ReleaseAllTypes();
    }
    // These flags are global; left on, they would make later tests write and read binary files.
    QvConfig.WriteBinaryAssetData = QvConfig.ReadBinaryAssetData = false;
}

} // namespace
