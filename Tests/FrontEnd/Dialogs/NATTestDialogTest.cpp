// The NAT test's result turned into messages, at start-up and before a
// game, and the two do-not-show-again boxes bound to their settings.
#include "DialogsFixture.h"
#include "QvSystem/QvGUI/QvCheckBox.h"

using namespace DialogsTest;

namespace {

// Drives the NAT test dialog with a made-up result held in m_World.uNAT and reads back which
// dialog types GeneralDialog has waiting. The start-up path polls through Process until a result
// arrives, while CheckBeforeGame is called directly and looks at the result at that moment. Type 3
// is the error message, 22 the start-up warning and 23 the warning before a game. The dialog, its
// queue and the settings are globals, so the loops reset by hand whatever the row before left
// behind.
class NATTestDialogTest : public DialogsFixture {};

// Nothing while the test runs; then one act on its result, never again.
TEST_F(NATTestDialogTest, TheStartUpResultIsActedOnOnceWhenItComes) {
    struct SCase {
        uint8_t uResult;
        bool bCanShow;
        std::vector<int32_t> waiting;
        std::vector<std::string> reports;
    };
    // The bits 8 and 16 do not change the outcome: 4 | 8 | 16 = 28 warns like 4, and 7 | 8 = 15
    // stays quiet like 6. Classes 6 and 7 queue nothing at start-up, although CheckBeforeGame
    // warns of them.
    const SCase cases[] = {
        {238, true, {3}, {"Startup: An error occurred during NAT test"}},
        {4, true, {22}, {}},
        {5, true, {22}, {}},
        {4 | 8 | 16, true, {22}, {}},
        {5, false, {}, {}},
        {0, true, {}, {}},
        {1, true, {}, {}},
        {2, true, {}, {}},
        {3, true, {}, {}},
        {6, true, {}, {}},
        {7 | 8, true, {}, {}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE((int)c.uResult);
        // A dialog left from the row before would upset both the count of 0 and the list compared
        // below.
        GeneralDialog.Cancel(3, true);
        GeneralDialog.Cancel(22, true);
        NATTestDialog = CNATTestDialog();
        // Set again for each row because the fresh object replaces the whole dialog, its handled
        // state included. The lambda captures nothing, so it reaches the result through g_pWorld.
        NATTestDialog.m_pfnResult = [] { return g_pWorld->uNAT; };
        UserInterfaceSettings.m_bCanShowNATTestDialog = c.bCanShow;
        m_World.reports.clear();
        // 255 means the test is still running, so ten polls must leave the dialog unhandled and
        // the queue empty.
        m_World.uNAT = 255;
        for (int i = 0; i < 10; ++i) NATTestDialog.Process();
        EXPECT_FALSE(NATTestDialog.IsHandled());
        EXPECT_EQ(GeneralDialog.QueuedCount(), 0);
        m_World.uNAT = c.uResult;
        // Polled three times, so a second act on the same result would show as an extra waiting
        // dialog or report.
        for (int i = 0; i < 3; ++i) NATTestDialog.Process();
        EXPECT_TRUE(NATTestDialog.IsHandled());
        EXPECT_EQ(Waiting(), c.waiting);
        EXPECT_EQ(m_World.reports, c.reports);
    }
}

TEST_F(NATTestDialogTest, TheErrorCarriesTheTestsTitleAndText) {
    NATTestDialog.Localise();
    m_World.uNAT = 238;
    NATTestDialog.Process();
    // Process only queues the message; it becomes the current dialog in the frame that Step runs.
    Step();
    ASSERT_EQ(GeneralDialog.CurrentType(), 3);
    EXPECT_EQ(Heading(), English(u"NTABNT"));
    EXPECT_EQ(ShownLines(), English(u"NTABNTE"));
}

// The start-up warning's own box, ticked, switches its setting off at once;
// the next start then shows nothing.
TEST_F(NATTestDialogTest, TickingTheWarningsBoxSwitchesItsSettingOffAtOnce) {
    // Member pointers let one loop body check either warning with its own setting and box.
    struct SCase {
        int32_t iType;
        bool SUserInterfaceSettings::*pSetting;
        QvCheckBoxInst* (CNATTestDialog::*pBox)() const;
    };
    const SCase cases[] = {
        {22, &SUserInterfaceSettings::m_bCanShowNATTestDialog, &CNATTestDialog::StartUpCheckBox},
        {23, &SUserInterfaceSettings::m_bCanShowCreateGameNATDialog, &CNATTestDialog::CreateGameCheckBox},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.iType);
        GeneralDialog.Enqueue(c.iType, nullptr);
        Step();
        ASSERT_EQ(GeneralDialog.CurrentType(), c.iType);
        QvCheckBoxInst* box = (NATTestDialog.*c.pBox)();
        EXPECT_TRUE(UserInterfaceSettings.*c.pSetting);
        // The click point is reckoned from the dialog's own position, 126 to the right and 232
        // down, so it moves with the dialog.
        const QvVec2 at = GeneralDialog.Alert()->m_pDialog->m_Position;
        const float x = at.x + 110 + 16, y = at.y + 216 + 16;
        // A click needs two frames, one with the button down and one with it up.
        Step({.x = x, .y = y, .buttons = 1});
        Step({.x = x, .y = y, .buttons = 0});
        EXPECT_TRUE(box->IsChecked);
        EXPECT_FALSE(UserInterfaceSettings.*c.pSetting);
        // Answered only after the checks, which shows that the tick changed the setting and not
        // the closing. It also clears the way for the next row's dialog.
        Answer(0);
    }
    // A fresh start with the setting off.
    NATTestDialog = CNATTestDialog();
    NATTestDialog.m_pfnResult = [] { return g_pWorld->uNAT; };
    // Result 4 would queue type 22, but the loop's first row left m_bCanShowNATTestDialog off.
    m_World.uNAT = 4;
    NATTestDialog.Process();
    EXPECT_EQ(GeneralDialog.QueuedCount(), 0);
}

TEST_F(NATTestDialogTest, TheBoxesStartTickedWhereTheSettingsAreOff) {
    NATTestDialog.Destroy();
    ASSERT_TRUE(NATTestDialog.Create());
    UserInterfaceSettings.m_bCanShowNATTestDialog = false;
    UserInterfaceSettings.m_bCanShowCreateGameNATDialog = true;
    // A box shows the opposite of its setting: false gives a tick, true an empty box.
    NATTestDialog.SyncCheckBoxes();
    EXPECT_TRUE(NATTestDialog.StartUpCheckBox()->IsChecked);
    EXPECT_FALSE(NATTestDialog.CreateGameCheckBox()->IsChecked);
}

// Before a game: a hindering class, a test still running or failed warn,
// unless switched off or the game is on a dedicated server.
TEST_F(NATTestDialogTest, CheckBeforeGameWarnsOfAHinderingClassOffADedicatedServer) {
    struct SCase {
        uint8_t uResult;
        bool bCanShow, bDedicated, bWarns;
    };
    // Results 4 to 7 warn here, as do 255 and 238, while 8 | 2 = 10 counts as class 2 and does
    // not. The last two rows with a hindering or pending result stay quiet because of the setting
    // and the dedicated server.
    const SCase cases[] = {
        {255, true, false, true},    {238, true, false, true}, {4, true, false, true},   {5, true, false, true},
        {6, true, false, true},      {7, true, false, true},   {0, true, false, false},  {3, true, false, false},
        {8 | 2, true, false, false}, {6, false, false, false}, {255, true, true, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << (int)c.uResult << c.bCanShow << c.bDedicated);
        GeneralDialog.Cancel(23, true);
        m_World.uNAT = c.uResult;
        m_World.bDedicated = c.bDedicated;
        UserInterfaceSettings.m_bCanShowCreateGameNATDialog = c.bCanShow;
        NATTestDialog.CheckBeforeGame();
        EXPECT_EQ(Waiting(), c.bWarns ? std::vector<int32_t>{23} : std::vector<int32_t>{});
    }
}

} // namespace
