// The my team screen's Permissions tab in the whole front end against the
// test services: who may change which boxes, what a click sends.
#include "TeamTabsRun.h"

#include <cstring>

#include "FrontEnd/Screens/MyTeam/MyTeamScreen.h"
#include "FrontEnd/Screens/MyTeam/MyTeamScreen_Permissions.h"
#include "Network/Teams/TeamManager.h"
#include "QvSystem/QvGUI/QvCheckBox.h"

namespace {

using namespace TeamTabsRun;
using P = CMyTeamScreen_Permissions;

// A box's centre on the screen.
std::string Box(int32_t row, int32_t flag, const std::string& action = "click left", int32_t after = 20) {
    // Row 2, flag 2 gives x = 8 + 216 + 48 + 10 = 282 and y = 178 + 81 + 48 + 10 = 317. The action
    // follows the move by two frames.
    const int32_t x = c_iTabX + 216 + 24 * flag + 10, y = c_iTabY + 81 + 24 * row + 10;
    return "+" + std::to_string(after) + " mouse " + std::to_string(x) + " " + std::to_string(y) + "\n+2 " + action +
           "\n";
}
// The pointer rests on the box until the second probe, which leaves a tip time to show.
std::string Hover(int32_t row, int32_t flag) { return Box(row, flag, "probe", 20) + "+60 probe\n"; }

// The boxes as the last loaded frame on the tab left them.
struct SBoxes {
    // Copied on every watched frame, loaded or not, so the held-answer case can read the boxes
    // while bLoaded is still false.
    bool abEnabled[P::c_iRows][P::c_iFlags] = {};
    bool abVisible[P::c_iRows][P::c_iFlags] = {};
    bool bLoaded = false;
};

class TeamPermissionsTabTest : public MyScreensRunFixture {
protected:
    // The fixture is made before a case's body runs: each case's team here.
    void AddToFixture(TestServices::SFixture& f) override {
        // The case's name picks its team, so renaming a case can silently change its members and
        // flags.
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        if (test.starts_with("WithoutPermissionZero")) {
            // Flag 0, the right to change others' permissions, is the one Cal lacks; flags 1 and 6
            // are set to show that they do not stand in for it.
            m_Flags = {{u"cal", {0, 1, 0, 0, 0, 0, 1}}};
        } else if (test.starts_with("AHolder")) {
            m_iExtra = 11; // Ben, Cal and m01 .. m11: 13 members
            m_Flags = {{u"cal", {1, 0, 0, 0, 0, 0, 0}}, {u"m01", {0, 0, 0, 0, 0, 0, 1}}};
        } else {
            // Ben holds all seven flags, so in the held-answer case a disabled box cannot come
            // from a missing permission.
            m_Flags = {{u"ben", {1, 1, 1, 1, 1, 1, 1}}};
        }
        // Must come before the loop below: "m01" has no account until it is added here.
        AddMembers(f, m_iExtra);
        for (const auto& [name, flags] : m_Flags) {
            TestServices::SAccount* a = nullptr;
            for (TestServices::SAccount& x : f.accounts)
                if (x.name == name) a = &x;
            // Stops at a name without an account, before the pointer is used.
            ASSERT_NE(a, nullptr);
            TeamOf(f).permissions[a->iPlayerID] = flags;
        }
    }
    void Watch() {
        // Runs during the run and keeps only the latest state; the cases check it after Run
        // returns.
        m_Seen.eachFrame = [this](int32_t frame) {
            // After the log-in (a former run's screen is still there before it).
            if (frame < c_iAfterLogIn || ScreenManager.m_iMainScreen != CScreenManager::eScreen_MyTeam ||
                MyTeamScreen.m_iTab != CMyTeamScreen::eTab_Permissions)
                return;
            // Done once, on the first watched frame of the tab, so request 249 is answered
            // normally until then.
            if (m_bHoldAnswers && !m_bHeld)
                m_bHeld = true, m_pServices->SetUnanswered(TestServices::EServer::Master, 249, true);
            const std::u16string tip = ToolTipText();
            // Empty texts are skipped and only a repeat of the last tip is dropped, so a tip held
            // over many frames is stored once.
            if (!tip.empty() && (m_Tips.empty() || m_Tips.back() != tip)) m_Tips.push_back(tip);
            const P& p = MyTeamScreen_Permissions;
            m_Boxes.bLoaded = p.m_bLoaded;
            for (int32_t r = 0; r < P::c_iRows; ++r)
                for (int32_t c = 0; c < P::c_iFlags; ++c) {
                    m_Boxes.abEnabled[r][c] = p.m_apBoxes[r][c]->IsEnabled;
                    m_Boxes.abVisible[r][c] = p.m_apBoxes[r][c]->IsVisible;
                }
        };
    }
    bool TipSeen(const std::u16string& tip) const {
        return std::find(m_Tips.begin(), m_Tips.end(), tip) != m_Tips.end();
    }
    // The services' permission requests (249, command 14): the player and the seven flags.
    std::vector<std::pair<int32_t, std::vector<uint8_t>>> SetRequests() const {
        std::vector<std::pair<int32_t, std::vector<uint8_t>>> out;
        for (const std::vector<uint8_t>& r : m_pServices->Requests(TestServices::EServer::Master, 249)) {
            // Request 249 carries other commands too; byte 2 tells them apart. The flags take
            // bytes 44 to 50, hence at least 51 bytes.
            if (r.size() < 51 || r[2] != 14) continue;
            int32_t player = 0;
            // The id starts at the odd offset 7, so it is copied out rather than read through a
            // cast pointer.
            std::memcpy(&player, r.data() + 7, 4);
            out.push_back({player, std::vector<uint8_t>(r.begin() + 44, r.begin() + 51)});
        }
        return out;
    }

    // With 0 the team is just Ben and Cal, in rows 0 and 1.
    int32_t m_iExtra = 0;
    std::vector<std::pair<std::u16string, std::array<uint8_t, 7>>> m_Flags;
    bool m_bHoldAnswers = false, m_bHeld = false;
    std::vector<std::u16string> m_Tips;
    SBoxes m_Boxes;
};

TEST_F(TeamPermissionsTabTest, WithoutPermissionZeroEveryBoxIsDisabledWithTheCannotTips) {
    Watch();
    // The hovers cover one tip on Ben's row and one on Cal's; the last click lands on a disabled
    // box and must start nothing.
    const std::string script = LogInAndGo("cal", c_iMyTeamX, "6 MyTeam") + TabButton(3) + "+60 probe\n" + Hover(0, 1) +
                               Hover(1, 5) + Box(0, 2) + "+40 probe\n";
    ASSERT_EQ(Run(script, 1000), FrontEndRun::eExit_Done) << m_Out.str();
    ASSERT_TRUE(m_Boxes.bLoaded) << m_Out.str();
    for (int32_t r = 0; r < 2; ++r)
        for (int32_t c = 0; c < P::c_iFlags; ++c) {
            EXPECT_FALSE(m_Boxes.abEnabled[r][c]) << r << " " << c;
            // Flags from c_iShownFlags on have a box too, but it stays hidden.
            EXPECT_EQ(m_Boxes.abVisible[r][c], c < P::c_iShownFlags) << r << " " << c;
        }
    EXPECT_FALSE(m_Boxes.abVisible[2][0]); // two members, two rows
    EXPECT_TRUE(TipSeen(u"You cannot change whether Ben may invite players")) << m_Out.str();
    EXPECT_TRUE(TipSeen(u"You cannot change whether Cal may change the kit")) << m_Out.str();
    EXPECT_TRUE(Starts(CSO::eType_SettingTeamPermissions).empty());
}

TEST_F(TeamPermissionsTabTest, AHolderChangesOnlyOthersOfTheFirstTwelveAndAClickSendsTheRowOnce) {
    Watch();
    // Rows follow the member list: row 2 is m01, whose box is clicked, and row 3 is m02, whose tip
    // is read.
    const std::string script = LogInAndGo("cal", c_iMyTeamX, "6 MyTeam") + TabButton(3) + "+60 probe\n" + Hover(3, 0) +
                               Box(2, 2) + "+60 probe\n";
    ASSERT_EQ(Run(script, 1000), FrontEndRun::eExit_Done) << m_Out.str();
    const std::string out = m_Out.str();
    ASSERT_TRUE(m_Boxes.bLoaded) << out;
    for (int32_t r = 0; r < P::c_iRows; ++r)
        for (int32_t c = 0; c < P::c_iShownFlags; ++c) {
            // The manager's row (Ben) and the own row (Cal) never.
            EXPECT_EQ(m_Boxes.abEnabled[r][c], r >= 2) << r << " " << c;
            EXPECT_TRUE(m_Boxes.abVisible[r][c]) << r << " " << c;
        }
    EXPECT_TRUE(TipSeen(u"m02 may change the other players' permissions")) << out;
    const std::vector<SStart> sets = Starts(CSO::eType_SettingTeamPermissions);
    ASSERT_EQ(sets.size(), 1u) << out;
    // AddMembers numbers from 1300 + 1, so m01 is 1301.
    EXPECT_EQ(sets[0].params.Permissions.iPlayerID, 1301);
    // m01 began as 0,0,0,0,0,0,1 and the click turned on flag 2. The whole row is sent, so a lost
    // hidden flag would show here.
    const uint8_t expected[7] = {0, 0, 1, 0, 0, 0, 1}; // the hidden last flag as it came
    EXPECT_EQ(std::vector<uint8_t>(sets[0].params.Permissions.abFlags, sets[0].params.Permissions.abFlags + 7),
              std::vector<uint8_t>(expected, expected + 7));
    const auto requests = SetRequests();
    // Counted at the services as well as by the starts above, so a request sent twice for one
    // start would fail.
    ASSERT_EQ(requests.size(), 1u) << out;
    EXPECT_EQ(requests[0].first, 1301);
    EXPECT_EQ(requests[0].second, std::vector<uint8_t>(expected, expected + 7));
}

TEST_F(TeamPermissionsTabTest, BeforeTheFirstAnswerAClickSendsNothing) {
    // Read by the frame watcher, so it has to be set before Run.
    m_bHoldAnswers = true;
    Watch();
    const std::string script =
        LogInAndGo("ben", c_iMyTeamX, "6 MyTeam") + TabButton(3) + Box(1, 1) + Box(1, 2) + "+40 probe\n";
    ASSERT_EQ(Run(script, 800), FrontEndRun::eExit_Done) << m_Out.str();
    EXPECT_FALSE(m_Boxes.bLoaded);
    // Cal's row, which is not the manager's own: only the missing answer keeps it disabled.
    EXPECT_FALSE(m_Boxes.abEnabled[1][1]);
    EXPECT_TRUE(Starts(CSO::eType_SettingTeamPermissions).empty());
    EXPECT_TRUE(SetRequests().empty());
}

} // namespace
