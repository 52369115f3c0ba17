// The my player and my team screens and the donation overlay in the whole
// front end, run by the harness on the null backends against the test
// services. One run per case.
#include "MyScreensRunFixture.h"

#include "FrontEnd/Overlays/DonateToTeam/DonateToTeamOverlay.h"
#include "FrontEnd/Screens/MyPlayer/MyPlayerScreen.h"
#include "FrontEnd/Screens/MyPlayer/MyPlayerScreen_General.h"
#include "FrontEnd/Screens/MyTeam/MyTeamScreen.h"
#include "FrontEnd/Screens/MyTeam/MyTeamScreen_General.h"
#include "Network/Teams/TeamManager.h"
#include "QvSystem/QvGUI/QvEditBox.h"
#include "QvSystem/QvGUI/QvStaticGraph.h"
#include "QvSystem/QvGUI/QvTextButton.h"
#include "TestSupport/DrawnTexts.h"

namespace {

using namespace MyScreensRun;
using MyScreensRunTest = MyScreensRunFixture;

// The search resumes one character after each hit, so overlapping hits count too: "aa" is found
// twice in "aaa".
size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Screen places: the tab's dialog at the shown screen's (-20, 135) + (28, 43).
constexpr int32_t c_iTabX = 8, c_iTabY = 178;
// The Donate button's middle, at (257, 470). The mouse moves there 30 frames after the step before
// and clicks two frames later.
const std::string c_szDonate = Click(c_iTabX + 167 + 82, c_iTabY + 275 + 17, 30);

// What the amount box held and whether Donate took it.
struct SAmount {
    std::u16string text;
    bool bEnabled;
};

// Return is pressed on "0", on a number too large and on 250, and only the last may start a
// donation. The box and the button are sampled in every frame the overlay is current, and the
// samples are judged after the run.
TEST_F(MyScreensRunTest, DonateTakesOnlyAnAmountAboveZeroAndTheAnswerClosesIt) {
    std::vector<SAmount> amounts;
    std::vector<int32_t> overlays;
    m_Seen.eachFrame = [&](int32_t) {
        const CDonateToTeamOverlay& o = DonateToTeamOverlay;
        // Only changes are kept, so the number of times an overlay is in the list is the number of
        // times it opened.
        if (overlays.empty() || overlays.back() != ScreenManager.m_iOverlay)
            overlays.push_back(ScreenManager.m_iOverlay);
        if (ScreenManager.m_iOverlay != CScreenManager::eOverlay_DonateToTeam || !o.m_pAmount || !o.m_pDonate) return;
        // A box without a text counts as an empty one.
        const std::u16string text = o.m_pAmount->m_pText ? o.m_pAmount->m_pText : u"";
        amounts.push_back({text, o.m_pDonate->IsEnabled});
    };
    std::string script = LogInAndGo("cal", c_iMyPlayerX, "5 MyPlayer") + c_szDonate +
                         "+1 await overlay \"2 DonateToTeam\" within 60\n+20 type \"0\"\n+5 key Return\n"
                         "+5 key Backspace\n+5 type \"9999999999\"\n+5 key Return\n";
    // Ten backspaces for the ten digits typed, so that 250 goes into an empty box.
    for (int i = 0; i < 10; ++i) script += "+2 key Backspace\n";
    // The success notice closed, then Donate again and Escape.
    script += "+5 type \"250\"\n+5 key Return\n+200 mouse 500 100\n+5 key Return\n" + c_szDonate +
              "+1 await overlay \"2 DonateToTeam\" within 60\n+20 key Escape\n+40 mouse 500 100\n";
    ASSERT_EQ(Run(script, 1400), FrontEndRun::eExit_Done) << m_Out.str();
    const std::string out = m_Out.str();
    const std::vector<SStart> donations = Starts(CSO::eType_DonatingToTeam);
    // Exactly one start also proves that Return on "0" and on 9999999999 sent nothing.
    ASSERT_EQ(donations.size(), 1u) << out;
    EXPECT_EQ(donations[0].params.Integers.aiValues[0], 250);
    // The services' success closes the overlay and reads the inventory again.
    bool inventoryAfter = false;
    // An inventory read from before the donation doesn't count, hence the comparison of frames.
    for (const SStart& s : Starts(CSO::eType_GettingInventory)) inventoryAfter |= s.iFrame > donations[0].iFrame;
    EXPECT_TRUE(inventoryAfter) << out;
    const std::vector<std::pair<std::u16string, bool>> expected = {
        {u"", false}, {u"0", false}, {u"", false}, {u"9999999999", false}, {u"250", true}};
    // Donate follows the box one frame late: a text's last frame shows its state.
    for (const auto& [text, enabled] : expected) {
        // The search covers the whole run, so a text that was in the box more than once, such as
        // the empty one, is judged by its last sample.
        const SAmount* last = nullptr;
        for (const SAmount& a : amounts)
            if (a.text == text) last = &a;
        ASSERT_NE(last, nullptr) << std::string(text.begin(), text.end());
        EXPECT_EQ(last->bEnabled, enabled) << std::string(text.begin(), text.end());
    }
    // Opened twice, closed by the answer and by Escape.
    EXPECT_EQ(std::count(overlays.begin(), overlays.end(), int32_t(CScreenManager::eOverlay_DonateToTeam)), 2) << out;
    // The last change must be back to no overlay, which the final Escape brings about.
    EXPECT_EQ(overlays.back(), int32_t(CScreenManager::eOverlay_None)) << out;
}

// The frame hook collects what the widgets show, while the harness's output gives the sounds, the
// drawn texts and the logged click. The two are compared after the run, so the hook only records.
TEST_F(MyScreensRunTest, MyPlayerOpensOnGeneralWithTheBadgeStampedOnceAndDonateDisabled) {
    int32_t firstBadge = -1, shownFrame = -1;
    uint32_t lastBadgeAlpha = 0;
    bool donateEnabled = true;
    int32_t tabAtShow = -1;
    m_Seen.eachFrame = [&](int32_t frame) {
        // Another tab current before the log-in: the log-in sets General.
        if (frame == 10) MyPlayerScreen.m_iTab = CMyPlayerScreen::eTab_Accessories;
        if (ScreenManager.m_iMainScreen != CScreenManager::eScreen_MyPlayer) return;
        // The tab is read in the screen's first frame, before the script's later click on another
        // tab can change it.
        if (shownFrame < 0) {
            shownFrame = frame;
            tabAtShow = MyPlayerScreen.m_iTab;
        }
        const CMyPlayerScreen_General& g = MyPlayerScreen_General;
        if (g.m_pBadge && g.m_pBadge->IsVisible) {
            if (firstBadge < 0) firstBadge = frame;
            // The top byte is the alpha. The value of the last visible frame stays, which must be
            // the badge's rest.
            lastBadgeAlpha = g.m_pBadge->m_uColour >> 24;
        }
        // Starts true and stays false from the first frame that finds the button disabled. Amy has
        // no team to donate to.
        if (g.m_pDonate) donateEnabled = donateEnabled && g.m_pDonate->IsEnabled;
    };
    // The Abilities tab, then the level row.
    const std::string script = LogInAndGo("amy", c_iMyPlayerX, "5 MyPlayer") +
                               "+0 await sounds UI/Stamp within 100\n+250 probe texts\n+10 mouse 500 100\n" +
                               Click(c_iTabX + 500, c_iTabY + 145) +
                               "+1 await overlay \"9 PlayerLevels\" within 30\n+10 key Escape\n" +
                               Click(-20 + 172 + 64, 135 + 54 + 17, 20) + "+20 mouse 500 100\n";
    ASSERT_EQ(Run(script, 1100), FrontEndRun::eExit_Done) << m_Out.str();
    const std::string out = m_Out.str();
    ASSERT_GE(shownFrame, 0) << out;
    EXPECT_EQ(tabAtShow, CMyPlayerScreen::eTab_General);
    ASSERT_GE(firstBadge, 0) << out;
    // The badge shows on its 45th step, 44 frames after the first. The two frames of play allow
    // for the screen becoming current a little apart from that first step.
    EXPECT_NEAR(firstBadge - shownFrame, 44, 2);
    // The stamp sounds as the badge comes.
    const int32_t screenFrame = TestSupport::FrameOfLine(out, "screen 5 MyPlayer");
    const int32_t stampFrame = TestSupport::FrameOfLine(out, "awaited sounds UI/Stamp");
    ASSERT_GE(screenFrame, 0) << out;
    // Both frames come from the harness's output, so this distance is exact.
    EXPECT_EQ(stampFrame - screenFrame, 44) << out;
    // The General tab's values as drawn, each on its label's row: the left
    // column's from x 177, the right one's from 505 (the tab at 8, 178).
    struct SRow {
        const char* szLabel;
        std::string value;
        int32_t iY;
        bool bRight;
    };
    // Amy's account supplies most of these: the country fr is shown as France, the lifetime
    // earnings 64000 as 64,000, the balance 500 as it is, and the 12 premium days in the
    // subscription's text.
    const SRow rows[] = {
        {"Name:", "Amy", 278, false},
        {"Country:", "France", 318, false},
        {"Earnings:", "64,000", 378, false},
        {"Balance:", "500", 418, false},
        {"Subscription:", "Premium, 12 days left", 518, false},
        {"Level:", "Amateur Level 1", 313, true},
        {"Games played:", "0", 378, true},
        {"Games won:", "0 (0%)", 413, true},
        {"Goals per game", "0.000", 518, true},
    };
    const std::vector<TestSupport::SDrawnText> texts = TestSupport::DrawnTexts(out);
    // Text and row must both match exactly, since a value such as "0" could be drawn elsewhere
    // too. Without a match the result is texts.end().
    const auto drawn = [&](const std::string& text, int32_t y) {
        return std::find_if(texts.begin(), texts.end(),
                            [&](const TestSupport::SDrawnText& t) { return t.strText == text && t.iY == y; });
    };
    for (const SRow& r : rows) {
        SCOPED_TRACE(r.szLabel);
        const auto label = drawn(r.szLabel, r.iY), value = drawn(r.value, r.iY);
        ASSERT_NE(label, texts.end()) << out;
        ASSERT_NE(value, texts.end()) << r.value;
        EXPECT_GT(value->iX, label->iX);
        EXPECT_GE(value->iX, r.bRight ? 8 + 497 : 8 + 169);
        // A value of the left column must also start before the right column's values do.
        if (!r.bRight) EXPECT_LT(value->iX, 8 + 497);
        EXPECT_EQ(value->iHeight, 20);
    }
    EXPECT_EQ(lastBadgeAlpha, 80u);
    // The spaces around the name keep the script's own "awaited sounds UI/Stamp" line out of the
    // count.
    EXPECT_EQ(Count(out, " sound UI/Stamp "), 1u) << out;
    EXPECT_FALSE(donateEnabled);
    EXPECT_NE(out.find("Player has clicked subtle PlayerLevel on MyPlayerScreen_General"), std::string::npos) << out;
    EXPECT_FALSE(Starts(CSO::eType_GettingInventory).empty()) << out;
}

// Create Team: empty, then too poor or created by the services.
class CreateTeamRun : public MyScreensRunFixture {
protected:
    // Both cases run the same script: Create with no name, Return to close the notice, a name
    // typed, Create again. Only the account differs: dot has 100 and amy 500, against a price of
    // 300.
    void Check(bool poor) {
        const std::string create = Click(c_iTabX + 426 + 80, c_iTabY + 300 + 17);
        bool kitEnabled = false;
        // The price starts at -1, so a screen that was never sampled can't pass for one that
        // showed a price.
        int32_t priceShown = -1, onScreen = 0;
        m_Seen.eachFrame = [&](int32_t) {
            // From the screen's second frame, its widgets updated once.
            if (ScreenManager.m_iMainScreen != CScreenManager::eScreen_MyTeam || ++onScreen < 3) return;
            // Sampled only while there is no team, because in amy's run one is created and the
            // tab's state after that is not what is checked here.
            if (MyTeamScreen.m_apTabButtons[1] && TeamManager.GetTeamID(false) < 0)
                kitEnabled = kitEnabled || MyTeamScreen.m_apTabButtons[1]->IsEnabled;
            priceShown = MyTeamScreen_General.m_iCreatePrice;
        };
        const std::string script = LogInAndGo(poor ? "dot" : "amy", c_iMyTeamX, "6 MyTeam") + "+60 mouse 500 100\n" +
                                   create + "+30 key Return\n+20 type \"Gannet Town\"\n" +
                                   Click(c_iTabX + 426 + 80, c_iTabY + 300 + 17, 30) + "+60 mouse 500 100\n";
        ASSERT_EQ(Run(script, 900), FrontEndRun::eExit_Done) << m_Out.str();
        const std::string out = m_Out.str();
        EXPECT_FALSE(kitEnabled); // without a team only General
        EXPECT_EQ(priceShown, c_iTeamPrice) << out;
        ASSERT_GE(m_Seen.dialogTitles.size(), 1u) << out;
        EXPECT_EQ(m_Seen.dialogTitles[0], u"Create team");
        // The fixture records a notice when its text differs from the one before, so index 0 is
        // the run's first notice and index 1 the next different one.
        EXPECT_EQ(m_Seen.dialogTexts[0], u"Type a name for your team first.");
        const std::vector<SStart> creates = Starts(CSO::eType_CreatingTeam);
        if (poor) {
            // The balance must be checked before the operation is queued: the refusal comes
            // without any request.
            EXPECT_TRUE(creates.empty());
            ASSERT_GE(m_Seen.dialogTitles.size(), 2u) << out;
            EXPECT_EQ(m_Seen.dialogTitles[1], u"Purchase item");
            EXPECT_EQ(m_Seen.dialogTexts[1], u"You have not got enough K$ for this.");
        } else {
            ASSERT_EQ(creates.size(), 1u) << out;
            // The name must arrive whole, with its space.
            EXPECT_EQ(std::u16string(creates[0].params.TeamText.szText), u"Gannet Town");
        }
    }
};
TEST_F(CreateTeamRun, WithTheMoneyTheTeamIsCreated) { Check(false); }
TEST_F(CreateTeamRun, TooPoorWarnsAndSendsNothing) { Check(true); }

// The manager sees Close and no Leave, a member Leave only; Kit entered
// twice asks for its five item lists once.
class TeamRolesRun : public MyScreensRunFixture {
protected:
    // Ben owns the team and cal is a member of it, so the same script shows both roles.
    void Check(bool manager) {
        // The middles of two tab buttons: Kit at (216, 206), General at (88, 206).
        const int32_t kitX = -20 + 172 + 64, generalX = -20 + 44 + 64, tabY = 135 + 54 + 17;
        bool leaveShown = false, closeShown = false;
        int32_t onScreen = 0;
        m_Seen.eachFrame = [&](int32_t) {
            // The count goes up in every frame on the screen, whichever tab is current, as it
            // stands before the tab's test.
            if (ScreenManager.m_iMainScreen != CScreenManager::eScreen_MyTeam || ++onScreen < 3 ||
                MyTeamScreen.m_iTab != CMyTeamScreen::eTab_General)
                return;
            const CMyTeamScreen_General& g = MyTeamScreen_General;
            // One visible frame is enough to set a flag, so the button that must be missing has to
            // stay hidden in every sampled frame.
            leaveShown |= g.m_pLeave && g.m_pLeave->IsVisible;
            closeShown |= g.m_pClose && g.m_pClose->IsVisible;
        };
        // Kit, General, then Kit again: the second entry is the one that must not ask anew.
        const std::string script = LogInAndGo(manager ? "ben" : "cal", c_iMyTeamX, "6 MyTeam") + "+60 mouse 500 100\n" +
                                   Click(kitX, tabY) + Click(generalX, tabY, 30) + Click(kitX, tabY, 30) +
                                   "+30 mouse 500 100\n";
        ASSERT_EQ(Run(script, 800), FrontEndRun::eExit_Done) << m_Out.str();
        const std::string out = m_Out.str();
        EXPECT_EQ(closeShown, manager) << out;
        EXPECT_EQ(leaveShown, !manager) << out;
        const std::vector<SStart> lists = Starts(CSO::eType_GettingAvailableTeamItems);
        // If the second entry asked again there would be ten.
        ASSERT_EQ(lists.size(), 5u) << out;
        // The lists are asked for in order, with 1 to 5 as the first parameter.
        for (int32_t k = 0; k < 5; ++k) EXPECT_EQ(lists[k].params.Integers.aiValues[0], k + 1);
    }
};
TEST_F(TeamRolesRun, TheManagerSeesCloseOnly) { Check(true); }
TEST_F(TeamRolesRun, AMemberSeesLeaveOnly) { Check(false); }

} // namespace
