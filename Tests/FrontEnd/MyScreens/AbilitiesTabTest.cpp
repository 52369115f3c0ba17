// The my player screen's Abilities tab in the whole front end against the
// test services: the levels the inventory gives, the offers of the items
// for sale, buying a level and the two pages.
#include "MyScreensRunFixture.h"

#include "FrontEnd/Screens/MyPlayer/MyPlayerScreen.h"
#include "FrontEnd/Screens/MyPlayer/MyPlayerScreen_Abilities.h"
#include "QvSystem/QvGUI/QvProgressBar.h"
#include "QvSystem/QvGUI/QvStaticText.h"
#include "QvSystem/QvGUI/QvTextButton.h"
#include "TestSupport/DrawnTexts.h"

namespace {

using namespace MyScreensRun;
using Tab = CMyPlayerScreen_Abilities;

// The tab's dialog at (8, 178); its rows' Buy buttons at x 559, row y - 3.
constexpr int32_t c_iTabX = 8, c_iTabY = 178;
const std::string c_szAbilitiesTab = Click(-20 + 172 + 64, 135 + 54 + 17, 20);
std::string BuyRow(int32_t row, int32_t after) { return Click(c_iTabX + 559 + 52, c_iTabY + 128 + 40 * row + 15, after); }
const std::string c_szSkillsPage = Click(c_iTabX + 144 + 64, c_iTabY + 54 + 17, 20);

enum : int32_t { eSpeedItem = 3001, eSprintItem = 3002, eCurveItem = 3007 };

class AbilitiesTabTest : public MyScreensRunFixture {
protected:
    // The offers and the page live as long as the process.
    void SetUp() override {
        for (Tab::SEntry& e : MyPlayerScreen_Abilities.m_aEntries) e.iItemId = -1, e.iPrice = 0;
        MyPlayerScreen_Abilities.m_Frame.m_iPage = Tab::ePage_Movement;
        MyScreensRunFixture::SetUp();
    }
    // amy: Speed 99, Sprint Speed 100; 500 in hand. For sale: a level of
    // Speed and of Sprint Speed, a dear CurveBall level, nothing for Dribble
    // Speed, and items of types that name no ability.
    void AddToFixture(TestServices::SFixture& f) override {
        TestServices::SAccount& amy =
            *std::find_if(f.accounts.begin(), f.accounts.end(), [](const auto& a) { return a.name == u"amy"; });
        for (int32_t i = 0; i < 99; ++i) amy.items.push_back({5000 + i, 1});
        for (int32_t i = 0; i < 100; ++i) amy.items.push_back({6000 + i, 2});
        f.playerForSale.push_back({eSpeedItem, 1, 100});
        f.playerForSale.push_back({eSprintItem, 2, 100});
        f.playerForSale.push_back({eCurveItem, 7, 600});
        f.playerForSale.push_back({3098, 0, 10});
        f.playerForSale.push_back({3099, 13, 50});
    }
    // Each frame on the tab: whether an entry's label, bar and Buy showed and Buy took presses.
    struct SFrame {
        int32_t iPage;
        bool abShown[Tab::c_iNumEntries];
        bool abBuyEnabled[Tab::c_iNumEntries];
    };
    std::vector<SFrame> m_Frames;
    void RecordTab() {
        m_Seen.eachFrame = [this](int32_t frame) {
            // Dribble Speed's earlier offer, before any list arrives.
            if (frame == 10) {
                MyPlayerScreen_Abilities.m_aEntries[3].iItemId = 77;
                MyPlayerScreen_Abilities.m_aEntries[3].iPrice = 5;
            }
            if (ScreenManager.m_iMainScreen != CScreenManager::eScreen_MyPlayer ||
                MyPlayerScreen.m_iTab != CMyPlayerScreen::eTab_Abilities)
                return;
            SFrame f{MyPlayerScreen_Abilities.m_Frame.m_iPage, {}, {}};
            for (int32_t i = 0; i < Tab::c_iNumEntries; ++i) {
                const Tab::SEntry& e = MyPlayerScreen_Abilities.m_aEntries[i];
                f.abShown[i] = e.pLabel->IsVisible || e.pBar->IsVisible || e.pBuy->IsVisible;
                f.abBuyEnabled[i] = e.pBuy->IsEnabled;
            }
            m_Frames.push_back(f);
        };
    }
};

TEST_F(AbilitiesTabTest, MovementLevelsBuyOnceAndOffersKeepWhatTheListLacks) {
    RecordTab();
    // Buy Speed twice in quick succession, then try maxed Sprint Speed.
    const std::string script = LogInAndGo("amy", c_iMyPlayerX, "5 MyPlayer") + "+40 mouse 500 100\n" +
                               c_szAbilitiesTab + "+40 probe texts\n" + BuyRow(1, 4) + BuyRow(0, 4) + BuyRow(0, 0) +
                               "+120 mouse 500 100\n+5 key Return\n+20 mouse 500 100\n";
    ASSERT_EQ(Run(script, 1000), FrontEndRun::eExit_Done) << m_Out.str();
    const std::string out = m_Out.str();
    ASSERT_FALSE(m_Frames.empty()) << out;
    EXPECT_EQ(m_Frames.front().iPage, Tab::ePage_Movement);
    for (const SFrame& f : m_Frames) {
        EXPECT_FALSE(f.abShown[0]);
        for (int32_t i = 1; i < Tab::c_iNumEntries; ++i) EXPECT_EQ(f.abShown[i], i <= 6) << i;
    }
    // As first shown: 99 still buyable, 100 not.
    EXPECT_TRUE(m_Frames.front().abBuyEnabled[1]);
    EXPECT_FALSE(m_Frames.front().abBuyEnabled[2]);
    // Drawn on their rows: the levels, the price of 99 and "-" for 100.
    const std::vector<TestSupport::SDrawnText> texts = TestSupport::DrawnTexts(out);
    const auto drawnOnRow = [&](const std::string& text, int32_t row) {
        const int32_t y = c_iTabY + 131 + 40 * row + 3;
        return std::any_of(texts.begin(), texts.end(), [&](const TestSupport::SDrawnText& t) {
            return t.strText == text && t.iY >= y - 12 && t.iY <= y + 12;
        });
    };
    EXPECT_TRUE(drawnOnRow("Level 99", 0)) << out;
    EXPECT_TRUE(drawnOnRow("100", 0)) << out;
    EXPECT_TRUE(drawnOnRow("Level 100", 1)) << out;
    EXPECT_TRUE(drawnOnRow("-", 1)) << out;
    // Two presses, one purchase: the first leaves no offer until the next arrives.
    const std::vector<SStart> buys = Starts(CSO::eType_PurchasingItem);
    ASSERT_EQ(buys.size(), 1u) << out;
    EXPECT_EQ(buys[0].params.Integers.aiValues[0], eSpeedItem);
    EXPECT_EQ(m_pServices->Requests(TestServices::EServer::Master, 174).size(), 1u);
    // The refetch asks for Speed's items.
    bool refetched = false;
    for (const SStart& s : Starts(CSO::eType_GettingAvailableItems))
        refetched |= s.iFrame > buys[0].iFrame && s.params.Integers.aiValues[0] == 1;
    EXPECT_TRUE(refetched) << out;
    // Bought: the level reached 100 and Buy went off.
    EXPECT_EQ(Tab::Level(1), 100);
    EXPECT_FALSE(m_Frames.back().abBuyEnabled[1]);
    // The list had no Dribble Speed: its earlier offer stays; no entry took the other types.
    EXPECT_EQ(MyPlayerScreen_Abilities.m_aEntries[3].iItemId, 77);
    EXPECT_EQ(MyPlayerScreen_Abilities.m_aEntries[3].iPrice, 5);
    EXPECT_EQ(MyPlayerScreen_Abilities.m_aEntries[0].iItemId, -1);
    EXPECT_EQ(MyPlayerScreen_Abilities.m_aEntries[2].iItemId, eSprintItem);
}

TEST_F(AbilitiesTabTest, SkillsPageHidesMovementAndTooLittleMoneyKeepsTheOffer) {
    RecordTab();
    const std::string script = LogInAndGo("amy", c_iMyPlayerX, "5 MyPlayer") + "+40 mouse 500 100\n" +
                               c_szAbilitiesTab + "+40 mouse 500 100\n" + c_szSkillsPage + BuyRow(0, 20) +
                               "+60 mouse 500 100\n";
    ASSERT_EQ(Run(script, 900), FrontEndRun::eExit_Done) << m_Out.str();
    const std::string out = m_Out.str();
    ASSERT_FALSE(m_Frames.empty()) << out;
    EXPECT_EQ(m_Frames.front().iPage, Tab::ePage_Movement);
    ASSERT_EQ(m_Frames.back().iPage, Tab::ePage_Skills) << out;
    for (int32_t i = 0; i < Tab::c_iNumEntries; ++i) EXPECT_EQ(m_Frames.back().abShown[i], i >= 7) << i;
    EXPECT_NE(out.find("MyPlayerScreen_Abilities: Skills button pressed!"), std::string::npos) << out;
    EXPECT_NE(out.find("MyPlayerScreen_Abilities: Buy (Skill Ability) button pressed!"), std::string::npos) << out;
    EXPECT_TRUE(Starts(CSO::eType_PurchasingItem).empty()) << out;
    ASSERT_FALSE(m_Seen.dialogTitles.empty()) << out;
    EXPECT_EQ(m_Seen.dialogTitles.back(), u"Purchase item");
    EXPECT_EQ(m_Seen.dialogTexts.back(), u"You have not got enough K$ for this.");
    EXPECT_EQ(MyPlayerScreen_Abilities.m_aEntries[7].iItemId, eCurveItem);
}

} // namespace
