// The course's dialog, tip and certificate on the null device: the layout
// follows the text's lines, wide screens push the dialog left and the tip
// right, the language decides the justification, and nothing is drawn
// while the course has them hidden.
#include "Overlay/BootCampOverlays/BootCampOverlays.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "Control/BootCamp/BootCampStandIns.h"
#include "Control/BootCamp/BootCampTexts.h"
#include "GuiFixture.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvStaticText.h"
#include "QvSystem/QvGUI/QvTextBox.h"
#include "QvSystem/QvSprite/QvSprite.h"

using namespace GuiTest;

namespace {

// Height of the virtual screen, from which the dialogs' bottom edges are measured.
constexpr float c_fH = 768.0f;

// The overlays, the course's texts and the configuration are globals, so SetUp brings them to a
// known state and TearDown undoes it: the overlays first, then the font, then the base fixture.
class BootCampOverlaysTest : public GuiFixture {
protected:
    void SetUp() override {
        GuiFixture::SetUp();
        // Points file reading at the GameTree folder in the build tree. This has to come before
        // the font and the overlays are set up.
        std::snprintf(QvConfig.ApplicationReadPath, sizeof QvConfig.ApplicationReadPath, "%s/GameTree/",
                      ZENTRO_BINARY_DIR);
        ASSERT_TRUE(QvGUI.CreateFont(c_szQvDefaultGUIFontFace, 700, false, 32, 64, 32, 6144)) << AllMessages();
        ResetBootCampStandIns();
        ASSERT_TRUE(BootCampOverlay.Init()) << AllMessages();
        ASSERT_TRUE(BootCampTipOverlay.Init()) << AllMessages();
    }
    void TearDown() override {
        BootCampOverlay.Release();
        BootCampTipOverlay.Release();
        // Only one test calls Init on the certificate, so Release also has to cope with one that
        // was never initialised.
        BootCampCertificate.Release();
        ResetBootCampStandIns();
        QvGUI.ReleaseFont();
        GuiFixture::TearDown();
    }
    // One frame of the course's records through both overlays.
    std::vector<Quad> Frame() {
        // Earlier draws are dropped first, so the quads returned belong to this frame alone and
        // their number can be compared between calls.
        Null()->ClearDraws();
        BootCampOverlay.Update();
        BootCampTipOverlay.Update();
        BootCampOverlay.Render();
        BootCampTipOverlay.Render();
        return Quads();
    }
};

TEST_F(BootCampOverlaysTest, TheDialogsFitTheirTextsLinesAndSitAboveTheBottomEdge) {
    struct Case {
        const char16_t* text;
        float dialogHeight, tipHeight;
    };
    // Dialog: 14 a line + 51 + 4 + 15 + 12; tip: 14 a line + 51 + 12.
    const Case cases[] = {
        {u"one", 96.0f, 77.0f},
        {u"a|b|c|d", 138.0f, 119.0f},
        {u"a||c", 124.0f, 105.0f},
    };
    // A bar starts a new line and an empty piece counts too, so "a||c" is three lines: 3 * 14 + 82
    // = 124 for the dialog and 3 * 14 + 63 = 105 for the tip.
    for (const Case& c : cases) {
        // Copies each 16-bit unit into a char, which is enough for the plain ASCII texts used
        // here.
        SCOPED_TRACE(std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)));
        BootCampDialogText.SetText(c.text);
        BootCampDialogText.Layout(8.0f, 300.0f);
        BootCampDialogText.m_bVisible = true;
        BootCampTipText.SetText(c.text);
        BootCampTipText.Layout(600.0f, 400.0f);
        BootCampTipText.m_bVisible = true;
        // The texts only hold the request; the sizes checked below are worked out when the
        // overlays update.
        Frame();
        const QvDialogBoxInst* d = BootCampOverlay.Dialog();
        EXPECT_FLOAT_EQ(d->m_Size.y, c.dialogHeight);
        // The height grows upwards: a dialog 96 high starts at 664 and one 138 high at 622, both
        // ending at 760.
        EXPECT_FLOAT_EQ(d->m_Position.y + d->m_Size.y, c_fH - 8.0f) << "the bottom edge 8 above the screen's";
        EXPECT_FLOAT_EQ(d->m_Size.x, 300.0f);
        const QvDialogBoxInst* t = BootCampTipOverlay.Dialog();
        EXPECT_FLOAT_EQ(t->m_Size.y, c.tipHeight);
        EXPECT_FLOAT_EQ(t->m_Position.y + t->m_Size.y, c_fH - 8.0f);
        // The heading, the continue line and the text inside the dialog.
        EXPECT_FLOAT_EQ(BootCampOverlay.Heading()->m_Position.y, 12.0f);
        // The heading and the text box are 30 narrower than the dialog's 300.
        EXPECT_FLOAT_EQ(BootCampOverlay.Heading()->m_Size.x, 270.0f);
        // 27 is the continue line's 15 plus the 12 below it, so the line moves down as the text
        // grows.
        EXPECT_FLOAT_EQ(BootCampOverlay.ContinueLine()->m_Position.y, c.dialogHeight - 27.0f);
        EXPECT_FLOAT_EQ(BootCampOverlay.TextBox()->m_Position.y, 51.0f);
        EXPECT_FLOAT_EQ(BootCampOverlay.TextBox()->m_Size.x, 270.0f);
    }
    // Four lines: 138 high, the top at H - 146.
    BootCampDialogText.SetText(u"a|b|c|d");
    Frame();
    EXPECT_FLOAT_EQ(BootCampOverlay.Dialog()->m_Position.y, c_fH - 146.0f);
}

TEST_F(BootCampOverlaysTest, AWideScreenPushesTheDialogLeftAndTheTipRight) {
    BootCampDialogText.SetText(u"text");
    BootCampDialogText.Layout(100.0f, 300.0f);
    BootCampDialogText.m_bVisible = true;
    BootCampTipText.SetText(u"tip");
    BootCampTipText.Layout(600.0f, 300.0f);
    BootCampTipText.m_bVisible = true;
    // The zero offset is the base case; with 50 the dialog goes from 100 to 50 and the tip from
    // 600 to 650.
    for (float offset : {0.0f, 50.0f}) {
        SCOPED_TRACE(offset);
        QvConfig.VirtualScreenOffsetX = offset;
        Frame();
        EXPECT_FLOAT_EQ(BootCampOverlay.Dialog()->m_Position.x, 100.0f - offset);
        EXPECT_FLOAT_EQ(BootCampTipOverlay.Dialog()->m_Position.x, 600.0f + offset);
        // The offset is applied to the drawn position only. If it went into the stored x, the
        // dialog would drift further left with every update.
        EXPECT_FLOAT_EQ(BootCampOverlay.DialogX(), 100.0f) << "the laid-out x is kept";
    }
    // Has the configuration work out its screen constants again, so the offset forced above
    // doesn't stay in this global.
    QvConfig.CalcVirtualScreenConstants();
    EXPECT_EQ(QvGUI.DialogPos.x, 0.0f) << "the dialog position is cleared after the update";
    EXPECT_EQ(QvGUI.DialogPos.y, 0.0f);
}

TEST_F(BootCampOverlaysTest, HiddenDialogsDrawNothingAndShownOnesDrawTheirText) {
    BootCampDialogText.m_sHeading = u"Heading";
    BootCampDialogText.SetText(u"some text");
    BootCampDialogText.Layout(8.0f, 300.0f);
    BootCampTipText.SetText(u"tip");
    BootCampTipText.Layout(600.0f, 300.0f);
    // Both texts are set and laid out by now, so it is the visible flag alone that keeps them off
    // the screen.
    EXPECT_TRUE(Frame().empty());
    BootCampDialogText.m_bVisible = true;
    // The count with the dialog alone is the baseline; showing the tip as well must add quads to
    // it.
    const size_t dialog = Frame().size();
    EXPECT_GT(dialog, 9u) << "the dialog's nine slices and its text";
    BootCampTipText.m_bVisible = true;
    EXPECT_GT(Frame().size(), dialog);
    // Hiding them again must empty the frame, so nothing from the earlier frames may linger.
    BootCampDialogText.m_bVisible = BootCampTipText.m_bVisible = false;
    EXPECT_TRUE(Frame().empty());
}

TEST_F(BootCampOverlaysTest, SetTextKeepsTheCoursesFormatterAndTheBoxCapacity) {
    // There are two %s but one argument: the first takes "one", the second becomes empty text, and
    // %% gives a single percent sign.
    BootCampOverlay.SetText(u"%s and %s, 100%%", u"one");
    EXPECT_EQ(std::u16string(BootCampOverlay.TextBox()->m_pText), u"one and , 100%");
    std::u16string longText(3000, u'x');
    BootCampTipOverlay.SetText(longText);
    // 1023 characters and the terminator fill the box's 1024.
    EXPECT_EQ(std::char_traits<char16_t>::length(BootCampTipOverlay.TextBox()->m_pText), 1023u)
        << "cut to the tip's 1024 characters";
}

TEST_F(BootCampOverlaysTest, TheRightToLeftLanguageJustifiesEveryTextRight) {
    // Right to left comes first and left to right after it, so the test also covers switching
    // back, not just the starting state.
    for (bool rtl : {true, false}) {
        SetBootCampOverlayJustification(rtl);
        const int32_t want = rtl ? QvFontFormat_RightJustified : QvFontFormat_LeftJustified;
        EXPECT_EQ(BootCampOverlay.Heading()->m_iFormat, want);
        EXPECT_EQ(BootCampOverlay.ContinueLine()->m_iFormat, want);
        EXPECT_EQ(BootCampOverlay.TextBox()->m_iFormat, want);
        EXPECT_EQ(BootCampTipOverlay.Heading()->m_iFormat, want);
        EXPECT_EQ(BootCampTipOverlay.TextBox()->m_iFormat, want);
    }
}

TEST_F(BootCampOverlaysTest, TheCertificateIsOnePictureDrawnOnlyWhileTheCourseShowsIt) {
    // The certificate is initialised here and not in SetUp, as no other test draws it.
    ASSERT_TRUE(BootCampCertificate.Init()) << AllMessages();
    BootCampPresentation.m_bCertificateVisible = false;
    Null()->ClearDraws();
    BootCampCertificate.Render();
    EXPECT_TRUE(Quads().empty());
    BootCampPresentation.m_bCertificateVisible = true;
    // Cleared again, so the quads below can only come from the second Render.
    Null()->ClearDraws();
    BootCampCertificate.Render();
    const std::vector<Quad> quads = Quads();
    // Has to stop the test when nothing was drawn, since quads[0] is read next.
    ASSERT_FALSE(quads.empty());
    const Quad& q = quads[0];
    // The picture is 720 by 540, with 152 free on either side of a screen 1024 wide.
    EXPECT_FLOAT_EQ(q.left, 152.0f);
    EXPECT_FLOAT_EQ(q.top, 36.0f);
    EXPECT_FLOAT_EQ(q.right, 872.0f);
    EXPECT_FLOAT_EQ(q.bottom, 576.0f);
    EXPECT_EQ(q.colour, 0xFFFFFFFFu);
    EXPECT_NE(q.texture, nullptr);
}

} // namespace
