// The my team screen's Kit tab in the whole front end against the test
// services: stepping the items, the enabling rules against the saved kit,
// the clash refusals, the saved kit sent and Reset.
#include "TeamTabsRun.h"

#include <cstring>

#include "FrontEnd/PlayerAvatar/UIPlayerAvatar.h"
#include "FrontEnd/Screens/MyTeam/MyTeamScreen.h"
#include "FrontEnd/Screens/MyTeam/MyTeamScreen_Kit.h"
#include "Network/Teams/TeamManager.h"
#include "Player/PlayerItemServices.h"
#include "QvSystem/QvGUI/QvGraphButton.h"
#include "QvSystem/QvGUI/QvHorizSpinner.h"
#include "Team/TeamKit.h"

namespace {

using namespace TeamTabsRun;
using K = CMyTeamScreen_Kit;

// Kit 1: White (bought), the free pattern colour and patterns, the last socks
// pattern (bought); kit 2: Dark Red (bought), the rest free.
constexpr std::array<uint16_t, 10> c_aSavedKit = {8000, 1902, 1903, 1904, 8423, 8002, 1902, 1903, 1904, 1905};

std::string Arrow(int32_t slot, bool next) {
    return Click(c_iTabX + (next ? 373 : 167) + 11, c_iTabY + 131 + 40 * slot + 15, 12);
}
std::string Buy(int32_t slot) { return Click(c_iTabX + 559 + 52, c_iTabY + 128 + 40 * slot + 17, 12); }
std::string KitButton(int32_t kit) { return Click(c_iTabX + 16 + 160 * kit + 80, c_iTabY + 54 + 17, 12); }
const std::string c_szReset = Click(c_iTabX + 182 + 95, c_iTabY + 335 + 17, 12);
const std::string c_szSet = Click(c_iTabX + 376 + 75, c_iTabY + 335 + 17, 12);
const std::string c_szCloseDialog = "+40 key Return\n+20 mouse 500 100\n";

struct SState {
    uint16_t uMain; // kit 1's main colour
    bool bPrevious; // its previous arrow enabled
    bool bSocksNext; // kit 1's socks' next arrow enabled
    bool bBuy; // its Buy enabled
    bool bReset, bSet;
    bool bKitChanged;
    int32_t iKit;
    int32_t iPaints;
    bool operator==(const SState&) const = default;
};

class TeamKitTabTest : public MyScreensRunFixture {
protected:
    void AddToFixture(TestServices::SFixture& f) override {
        TeamOf(f).kit = c_aSavedKit;
        TeamOf(f).iValue103 = 100000; // the team's balance
        for (int32_t id : {8000, 8001, 8002, 8423}) TeamOf(f).items.push_back({id, 30});
    }
    void Watch() {
        m_Seen.eachFrame = [this](int32_t frame) {
            // The saved kit comes as the services push it.
            if (frame == c_iAfterLogIn) m_pServices->PushTeamKit("ben");
            if (frame < c_iAfterLogIn || ScreenManager.m_iMainScreen != CScreenManager::eScreen_MyTeam ||
                MyTeamScreen.m_iTab != CMyTeamScreen::eTab_Kit)
                return;
            const K& k = MyTeamScreen_Kit;
            const SState s = {TeamKit.GetItem(0, 0),
                              k.m_apSpinners[0][0]->m_pFirstArrow->IsEnabled,
                              k.m_apSpinners[0][4]->m_pSecondArrow->IsEnabled,
                              k.m_apBuy[0][0]->IsEnabled,
                              k.m_pReset->IsEnabled,
                              k.m_pSetTeamKit->IsEnabled,
                              UIPlayerAvatar.m_bKitChanged,
                              k.m_iKit,
                              k.m_iPreviewPaints};
            if (m_States.empty() || !(m_States.back() == s)) m_States.push_back(s);
            for (int32_t i = 0; i < 10; ++i) m_auLastKit[i] = TeamKit.GetItem(i / 5, i % 5);
            m_uSocks = TeamKit.GetItem(0, 4);
            const bool open = GeneralDialog.CurrentType() != 0;
            if (open && !m_bDialogOpen) {
                m_DialogTitles.push_back(GeneralDialog.Current().szTitle);
                m_DialogTexts.push_back(GeneralDialog.Current().szText);
            }
            m_bDialogOpen = open;
        };
    }
    std::vector<SState> m_States;
    uint16_t m_auLastKit[10] = {};
    uint16_t m_uSocks = 0;
    bool m_bDialogOpen = false;
    std::vector<std::u16string> m_DialogTitles, m_DialogTexts; // each opening
};

TEST_F(TeamKitTabTest, StepsStopAtTheEndsSetFollowsTheSavedKitAndClashesAreRefused) {
    Watch();
    const std::string script = LogInAndGo("ben", c_iMyTeamX, "6 MyTeam") + TabButton(1) + "+60 probe\n" +
                               Arrow(0, false) + Arrow(4, true) + "+10 probe\n" + // both at their ends
                               Arrow(0, true) + "+10 probe\n" + // Black, owned
                               KitButton(1) + KitButton(0) + "+10 probe\n" + // the preview in kit 2 and back
                               Arrow(0, true) + c_szSet + c_szCloseDialog + // Dark Red, owned, as kit 2's: Set refused
                               Arrow(0, true) + Buy(0) + c_szCloseDialog + // Light Red, not owned, clashes: Buy refused
                               Arrow(0, false) + Arrow(0, false) + c_szSet + "+60 probe\n" + // Black again: saved
                               Arrow(0, true) + c_szReset + "+30 probe\n";
    ASSERT_EQ(Run(script, 1600), FrontEndRun::eExit_Done) << m_Out.str();
    const std::string out = m_Out.str();
    ASSERT_GE(m_States.size(), 6u) << out;
    const auto firstWith = [&](uint16_t main) {
        return std::find_if(m_States.begin(), m_States.end(), [&](const SState& s) { return s.uMain == main; });
    };
    // On arrival the saved kit: nothing to reset or set, both ends' arrows off.
    const SState& first = m_States.front();
    EXPECT_EQ(first.uMain, 8000);
    EXPECT_FALSE(first.bKitChanged);
    EXPECT_FALSE(first.bPrevious);
    EXPECT_FALSE(first.bSocksNext);
    EXPECT_FALSE(first.bReset);
    EXPECT_FALSE(first.bSet);
    EXPECT_FALSE(first.bBuy);
    // Stepping past the ends left both items; the first step on was Black.
    const auto black = firstWith(8001);
    ASSERT_NE(black, m_States.end()) << out;
    EXPECT_EQ(black[-1].uMain, 8000);
    EXPECT_TRUE(black->bPrevious);
    EXPECT_TRUE(black->bReset);
    EXPECT_TRUE(black->bSet);
    EXPECT_TRUE(black->bKitChanged);
    EXPECT_FALSE(black->bBuy);
    EXPECT_EQ(black->iPaints, first.iPaints + 1);
    // Kit 2 and back: two paints, no choice changed.
    const auto second = std::find_if(black, m_States.end(), [](const SState& s) { return s.iKit == 1; });
    ASSERT_NE(second, m_States.end()) << out;
    EXPECT_EQ(second->uMain, 8001);
    EXPECT_EQ(second->iPaints, black->iPaints + 1);
    // Light Red is not the team's: Buy on, Set off.
    const auto lightRed = firstWith(8003);
    ASSERT_NE(lightRed, m_States.end()) << out;
    EXPECT_TRUE(lightRed->bBuy);
    EXPECT_FALSE(lightRed->bSet);
    // Both refusals are the clash warning; the purchase was never asked.
    ASSERT_EQ(m_DialogTitles.size(), 2u) << out;
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(m_DialogTitles[i], u"Kit colours");
        EXPECT_EQ(m_DialogTexts[i], u"Your team's two kits would look too alike. Choose other colours or patterns.");
    }
    EXPECT_TRUE(Starts(CSO::eType_PurchasingTeamItem).empty());
    // One save, of Black with the rest of the saved kit, as the services took it.
    const std::vector<SStart> sets = Starts(CSO::eType_SettingTeamKit);
    ASSERT_EQ(sets.size(), 1u) << out;
    const auto requests = m_pServices->Requests(TestServices::EServer::Master, 205);
    ASSERT_EQ(requests.size(), 1u);
    ASSERT_GE(requests[0].size(), 30u);
    int32_t team = 0;
    std::memcpy(&team, requests[0].data() + 6, 4);
    EXPECT_EQ(team, eTeam);
    std::array<uint16_t, 10> sent = c_aSavedKit;
    sent[0] = 8001;
    for (size_t i = 0; i < 10; ++i) {
        uint16_t id = 0;
        std::memcpy(&id, requests[0].data() + 10 + 2 * i, 2);
        EXPECT_EQ(id, sent[i]) << i;
    }
    // Reset: the client's saved kit back and the flag clear.
    const SState& last = m_States.back();
    EXPECT_FALSE(last.bKitChanged);
    EXPECT_FALSE(last.bReset);
    int32_t saved[10] = {};
    ASSERT_TRUE(PlayerItemServices.GetTeamKitItemIds(false, saved));
    for (int32_t i = 0; i < 10; ++i) EXPECT_EQ(m_auLastKit[i], saved[i]) << i;
    EXPECT_EQ(m_uSocks, 8423);
}

} // namespace
