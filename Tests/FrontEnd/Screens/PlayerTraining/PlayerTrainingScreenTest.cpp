// The player-training screen in the whole front end (null backends): which
// of its lists a user sees with and without the certificate, the page after
// a finished course until it is shown again, and Continue's preparation of
// the course.
#include "FrontEnd/Screens/PlayerTraining/PlayerTrainingScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Control/BootCamp/BootCamp.h"
#include "FrontEnd/ScreenManager/ScreenContract.h"
#include "Game/Game/MatchPresentationServices.h"
#include "Game/Game/Stadium/Environment.h"
#include "Game/Game/Weather/Weather.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GameState.h"
#include "Network/LogIn/LogIn.h"
#include "OptionsRunFixture.h"
#include "QvSystem/QvGUI/QvStaticText.h"
#include "QvSystem/QvGUI/QvTextBox.h"
#include "QvSystem/QvGUI/QvTextButton.h"

namespace {

using namespace OptionsRun;
CPlayerTrainingScreen& Screen() { return PlayerTrainingScreen; }

// Texts of the buttons reported as pressed. The sink in SetUp captures nothing, so it needs a
// variable at namespace scope to append to, and SetUp empties it so that one test's presses don't
// show up in the next.
std::vector<std::string> s_Presses;

class PlayerTrainingScreenTest : public OptionsRunFixture {
protected:
    void SetUp() override {
        OptionsRunFixture::SetUp();
        s_Presses.clear();
        ScreenContract::SetButtonPressSink([](const char*, const char* text, int32_t) { s_Presses.push_back(text); });
    }
    // The sink and the certificate live in globals that outlast the fixture, so both are put back
    // before the base class tears the front end down.
    void TearDown() override {
        ScreenContract::SetButtonPressSink(nullptr);
        LogIn.SetTrainingCertificate(false);
        OptionsRunFixture::TearDown();
    }
    // As after a log-in, with the certificate as given, then the screen.
    void OpenTraining(int32_t frame, bool certificate) {
        // The callback runs inside Run, after OpenTraining has returned, so it holds the
        // certificate by value. The certificate is set before the screen opens.
        At(frame, [certificate] {
            LogIn.SetTrainingCertificate(certificate);
            ScreenManager.GoToNewsScreenAfterLogIn();
            ScreenManager.GoToPlayerTrainingScreen();
        });
    }
    // A copy of what the page shows at one frame. Callbacks fill it during the run and the
    // expectations read it afterwards, so the texts are copied into strings rather than kept as
    // pointers into widgets.
    struct SPage {
        float fAlpha = 0.0f;
        bool bSecondParagraph = false, bContinue = false;
        int32_t iShortShown = 0, iLongShown = 0;
        std::vector<uint32_t> longColours;
        std::u16string firstShort, lastShort, firstLong;
    };
    static SPage Read() {
        SPage p;
        const CPlayerTrainingScreen& s = Screen();
        p.fAlpha = s.m_Transition.m_fAlpha;
        p.bSecondParagraph = s.m_apParagraphs[1]->IsVisible;
        p.bContinue = s.m_pContinue->IsEnabled;
        // IsVisible adds 0 or 1, so the sum is the number of visible lines.
        for (const QvStaticTextInst* t : s.m_apShortLines) p.iShortShown += t->IsVisible;
        for (const QvStaticTextInst* t : s.m_apLongLines) {
            p.iLongShown += t->IsVisible;
            // Colours are taken from hidden lines too, so the list has one entry per long line
            // whether or not the long list is shown.
            p.longColours.push_back(t->m_Settings.m_auTextCol[0]);
        }
        p.firstShort = s.m_apShortLines[0]->m_pText;
        p.lastShort = s.m_apShortLines[CPlayerTrainingScreen::c_iShortLines - 1]->m_pText;
        p.firstLong = s.m_apLongLines[0]->m_pText;
        return p;
    }
};

class PlayerTrainingListTest : public PlayerTrainingScreenTest, public ::testing::WithParamInterface<bool> {};

// Runs once with the certificate and once without. Exactly one list may show: 8 short lines
// without it, 10 long ones with it. The texts and colours are the same in both runs, as hidden
// lines keep theirs.
TEST_P(PlayerTrainingListTest, TheListShownFollowsTheCertificate) {
    const bool certificate = GetParam();
    {
        SPage page;
        OpenTraining(5, certificate);
        // Frame 30 is 25 frames after the screen opens, and the alpha of 255 checked below
        // requires the fade-in to be over by then.
        At(30, [&] { page = Read(); });
        ASSERT_EQ(Run("", 35), FrontEndRun::eExit_Done) << m_Out.str();
        EXPECT_FLOAT_EQ(page.fAlpha, 255.0f);
        EXPECT_TRUE(page.bSecondParagraph);
        EXPECT_TRUE(page.bContinue);
        EXPECT_EQ(page.iShortShown, certificate ? 0 : 8);
        EXPECT_EQ(page.iLongShown, certificate ? 10 : 0);
        // The segments of the two texts, split at the GUI's separator.
        EXPECT_EQ(page.firstShort, u"W, S, A, D: move");
        EXPECT_EQ(page.lastShort, u"E: ask for the ball");
        EXPECT_EQ(page.firstLong, u"You hold the training certificate.");
        const uint32_t y = CPlayerTrainingScreen::c_uYellow, r = CPlayerTrainingScreen::c_uRed;
        // Comparing whole vectors checks the number of long lines as well as the colour of each.
        EXPECT_EQ(page.longColours, (std::vector<uint32_t>{y, r, y, y, r, y, y, r, y, r}));
    }
}

INSTANTIATE_TEST_SUITE_P(Certificate, PlayerTrainingListTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Held" : "NotHeld"); });

// Right after the course the page keeps its first paragraph only and
// Continue does nothing; shown again, Continue is back.
TEST_F(PlayerTrainingScreenTest, AFinishedCourseLocksContinueUntilTheScreenIsShownAgain) {
    SPage finished, again;
    int32_t before = -1, after = -1;
    OpenTraining(5, false);
    // The callbacks and the script share one timeline: finished at frame 30, page read at 38, mode
    // noted at 39, Return pressed at 40 and released at 41, mode noted again at 45, away to the
    // options at 50, back at 70, page read at 95. The mode readings must stay on either side of
    // the key press.
    At(30, [] { BootCampNeighbours.SetTrainingCourseFinished(); });
    At(38, [&] { finished = Read(); });
    At(39, [&] { before = GameMode; });
    At(45, [&] { after = GameMode; });
    At(50, [] { ScreenManager.GoToOptionsScreen(); });
    At(70, [] { ScreenManager.GoToPlayerTrainingScreen(); });
    At(95, [&] { again = Read(); });
    ASSERT_EQ(Run("40 keydown Return\n41 keyup Return\n", 100), FrontEndRun::eExit_Done) << m_Out.str();
    EXPECT_FALSE(finished.bSecondParagraph);
    EXPECT_FALSE(finished.bContinue);
    // Neither count can be negative, so a sum of 0 means that both lists are hidden.
    EXPECT_EQ(finished.iShortShown + finished.iLongShown, 0);
    EXPECT_EQ(after, before);
    EXPECT_NE(after, eGameMode_BootCamp);
    // The message is evaluated only when the expectation fails, so front() is never called on an
    // empty vector.
    EXPECT_TRUE(s_Presses.empty()) << s_Presses.front();
    EXPECT_FALSE(Screen().IsCourseFinished());
    EXPECT_TRUE(again.bSecondParagraph);
    EXPECT_TRUE(again.bContinue);
    EXPECT_EQ(again.iShortShown, 8);
}

// Every global starts at a value other than the expected one, so a setting that PrepareCourse
// leaves untouched fails the test.
TEST(PlayerTrainingCourse, ContinuePreparesABootCampMatchOnTheSunnyFirstStadium) {
    // Static so that the hook can count without a capture, and set to 0 separately because a
    // static keeps its value when the test is repeated in one process.
    static int32_t s_iResets;
    s_iResets = 0;
    MatchPresentationServices.ResetAllOverlays = [] { ++s_iResets; };
    GameMode = eGameMode_OnlineMatch;
    GameRules.IPU = 1;
    Environment.m_iStadiumIndex = 2;
    Weather.m_iWeather = 3;
    TimeOfDay.m_iTimeOfDay = 0;
    CPlayerTrainingScreen::PrepareCourse();
    EXPECT_EQ(GameMode, eGameMode_BootCamp);
    EXPECT_EQ(GameRules.IPU, 0);
    EXPECT_EQ(s_iResets, 1);
    EXPECT_EQ(Environment.m_iStadiumIndex, 0);
    EXPECT_EQ(Weather.m_iWeather, 0);
    EXPECT_EQ(TimeOfDay.m_iTimeOfDay, 1);
    // The hook and the mode are global, so they are put back for the tests that follow.
    MatchPresentationServices.ResetAllOverlays = nullptr;
    GameMode = eGameMode_LocalMatch;
}

} // namespace
