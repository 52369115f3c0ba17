// The my player screen's Avatar and Accessories tabs in the whole front end
// against the test services: the spinners' arrows, prices and Buy, the
// preset lock, what each change composes again on the preview, and what
// leaving the screen keeps.
#include "MyScreensRunFixture.h"

#include "FrontEnd/Screens/MyPlayer/MyPlayerScreen.h"
#include "FrontEnd/Screens/MyPlayer/MyPlayerScreen_AvatarItems.h"
#include "FrontEnd/PlayerAvatar/UIPlayerAvatar.h"
#include "Player/MyPlayerAvatar.h"
#include "Player/PlayerAvatar.h"
#include "QvSystem/QvGUI/QvEditBox.h"
#include "QvSystem/QvGUI/QvGraphButton.h"
#include "QvSystem/QvGUI/QvHorizSpinner.h"
#include "QvSystem/QvGUI/QvStaticText.h"
#include "QvSystem/QvGUI/QvTextButton.h"
#include "TestSupport/DrawnTexts.h"

namespace {

using namespace MyScreensRun;
using Tab = CMyPlayerScreen_AvatarItems;
using P = CUIPlayerAvatar;

// Origin of the tab's dialog on the virtual screen. The row, page, Buy and Restore helpers add
// their offsets to it, while the tab buttons and News are placed in screen coordinates, so moving
// the dialog here leaves those where they are.
constexpr int32_t c_iTabX = 8, c_iTabY = 178;
const std::string c_szAvatarTab = Click(-20 + 300 + 64, 135 + 54 + 17, 20);
const std::string c_szAccessoriesTab = Click(-20 + 428 + 64, 135 + 54 + 17, 20);
// Pages count from 0 and their buttons stand 128 apart: Page(1) clicks at x 8 + 16 + 128 + 64 =
// 216, y 178 + 54 + 17 = 249.
std::string Page(int32_t page) { return Click(c_iTabX + 16 + 128 * page + 64, c_iTabY + 54 + 17, 10); }
// The row is its place on the page being shown, not its index in the tab's row table. Rows are 40
// apart: row 0 gives 178 + 131 + 15 = 324, row 1 gives 364.
int32_t RowY(int32_t row) { return c_iTabY + 131 + 40 * row + 15; }
// Next hits the spinner's right arrow (x 392), which the tests read as m_pSecondArrow; Previous
// hits the left one (x 186), m_pFirstArrow.
std::string Next(int32_t row) { return Click(c_iTabX + 167 + 184 + 22 + 11, RowY(row), 6); }
std::string Previous(int32_t row) { return Click(c_iTabX + 167 + 11, RowY(row), 6); }
std::string Buy(int32_t row) { return Click(c_iTabX + 559 + 52, RowY(row) - 3, 6); }
// One position serves each page's Restore button, so what the click restores depends on the page
// the script has open at that moment.
const std::string c_szRestore = Click(c_iTabX + 194 + 87, c_iTabY + 329 + 17, 6);
const std::string c_szNews = Click(250, 712, 10);
// The accessories test looks for this price as the drawn text "200", so the two have to change
// together.
constexpr int32_t c_iHatPrice = 200;

// The parts each change asked the preview for, in order.
std::vector<uint32_t>* g_pRefreshes = nullptr;

class AvatarTabsTest : public MyScreensRunFixture {
protected:
    void SetUp() override {
        // The pages survive leaving the screen: each case starts on the first.
        MyPlayerScreen_Avatar.m_Frame.m_iPage = 0;
        MyPlayerScreen_Accessories.m_Frame.m_iPage = 0;
        // The preset selection is global and would carry over from an earlier case, locking
        // spinners that the other tests step.
        PlayerAvatarPresets.ClearSelection();
        MyScreensRunFixture::SetUp();
        g_pRefreshes = &m_Refreshes;
        // The recorder wraps the preview seam once the run has installed its neighbours. Neither
        // lambda captures anything, so the inner one reaches the list through g_pRefreshes and the
        // wrapped call through a static.
        m_Seen.afterInstall = [] {
            static CSeam<void(uint32_t)> original("AvatarTabsTest", "RefreshAvatarPreview");
            // Saved before the seam is replaced; the other way round the recorder would forward to
            // itself without end.
            original = MyScreensNeighbours.RefreshAvatarPreview;
            MyScreensNeighbours.RefreshAvatarPreview = [](uint32_t parts) {
                g_pRefreshes->push_back(parts);
                // Still forwarded, so the preview is composed as in a run without the recorder.
                original(parts);
            };
        };
    }
    // Undoes what outlives the case: the selected preset, and the global pointer to a member that
    // is destroyed with the fixture.
    void TearDown() override {
        PlayerAvatarPresets.ClearSelection();
        g_pRefreshes = nullptr;
        MyScreensRunFixture::TearDown();
    }
    // Puts hat 2000 on sale, the item that one Next on the Hat row reaches from the free hat.
    void AddToFixture(TestServices::SFixture& f) override { f.playerForSale.push_back({2000, 31, c_iHatPrice}); }
    // The frame observers also run during log-in and on other screens, so both the screen and the
    // tab are checked before a tab's widgets are read.
    static bool OnTab(int32_t tab) {
        return ScreenManager.m_iMainScreen == CScreenManager::eScreen_MyPlayer && MyPlayerScreen.m_iTab == tab;
    }
    // Looks for the text by height only, at any x on the row. Row 0 accepts y 300 to 324 and row 1
    // y 340 to 364, so neighbouring rows can't be confused. The narrowing copies unit by unit and
    // suits plain ASCII names only.
    bool Drawn(const std::vector<TestSupport::SDrawnText>& texts, const std::u16string& text, int32_t row) const {
        const std::string narrow(text.begin(), text.end());
        const int32_t y = RowY(row) - 12;
        return std::any_of(texts.begin(), texts.end(), [&](const TestSupport::SDrawnText& t) {
            return t.strText == narrow && t.iY >= y - 12 && t.iY <= y + 12;
        });
    }
    std::vector<uint32_t> m_Refreshes;
};

// The arrows and Buy of the Head page's Hat (row 0) and Bandana (row 1).
struct SHeadRows {
    bool bHatPrevious, bHatNext, bHatBuy, bBandanaPrevious, bBandanaNext;
    uint16_t uHat;
};

TEST_F(AvatarTabsTest, AccessoriesArrowsPricesAndBuyingWithoutARefetch) {
    std::vector<SHeadRows> rows;
    // Both arm pages' rows: their slots and labels.
    std::vector<std::pair<int32_t, std::u16string>> arms;
    m_Seen.eachFrame = [&](int32_t) {
        const Tab& t = MyPlayerScreen_Accessories;
        if (!OnTab(CMyPlayerScreen::eTab_Accessories) || t.m_Frame.m_iPage != 0) return;
        // Gathered once, from the tab's whole row table: the arm pages' spinners are read while
        // page 0 is the one shown.
        if (arms.empty())
            for (int32_t r = 0; r < t.m_Config.iNumRows; ++r)
                if (t.m_Config.pRows[r].iPage == 2 || t.m_Config.pRows[r].iPage == 3)
                    arms.push_back({t.m_Config.pRows[r].iSlot, t.m_apSpinners[r]->m_pEditBox->m_pLabel->m_pText});
        rows.push_back({t.m_apSpinners[0]->m_pFirstArrow->IsEnabled, t.m_apSpinners[0]->m_pSecondArrow->IsEnabled,
                        t.m_apBuy[0]->IsEnabled, t.m_apSpinners[1]->m_pFirstArrow->IsEnabled,
                        t.m_apSpinners[1]->m_pSecondArrow->IsEnabled, MyPlayerAvatar.ItemId(eAvatarSlot_Hat)});
    };
    // The free hat, then the first item-mall one, bought.
    const std::string script = LogInAndGo("amy", c_iMyPlayerX, "5 MyPlayer") + "+40 mouse 500 100\n" +
                               c_szAccessoriesTab + "+30 probe texts\n" + Next(0) + "+20 probe texts\n" + Buy(0) +
                               "+60 mouse 500 100\n+5 key Return\n+30 mouse 500 100\n";
    ASSERT_EQ(Run(script, 1000), FrontEndRun::eExit_Done) << m_Out.str();
    const std::string out = m_Out.str();
    // The checks below compare the first sample with the last, so a run that barely reached the
    // tab must stop here.
    ASSERT_GE(rows.size(), 3u) << out;
    // The free first hat: no going back, no price, nothing to buy; the one-item bandana list stands still.
    const SHeadRows& first = rows.front();
    EXPECT_LT(first.uHat, SPlayerItem::c_uFirstItemMallId);
    EXPECT_FALSE(first.bHatPrevious);
    EXPECT_TRUE(first.bHatNext);
    EXPECT_FALSE(first.bHatBuy);
    EXPECT_FALSE(first.bBandanaPrevious);
    EXPECT_FALSE(first.bBandanaNext);
    const std::vector<TestSupport::SDrawnText> texts = TestSupport::DrawnTexts(out);
    ASSERT_FALSE(texts.empty()) << out;
    std::vector<TestSupport::SDrawnText> before, after;
    // The script probes twice, before and after the step to the mall hat. Texts from the first
    // probe's frame go to before, the rest to after.
    for (const TestSupport::SDrawnText& t : texts) (t.iFrame == texts.front().iFrame ? before : after).push_back(t);
    EXPECT_TRUE(Drawn(before, u"-", 0)) << out;
    // The mall hat at the server's price, buyable until the inventory holds it.
    EXPECT_TRUE(Drawn(after, u"200", 0)) << out;
    bool buyable = false;
    // All three must hold in the same frame: the mall hat on, Buy enabled and the way back open.
    for (const SHeadRows& r : rows) buyable |= r.uHat == 2000 && r.bHatBuy && r.bHatPrevious;
    EXPECT_TRUE(buyable);
    const std::vector<SStart> buys = Starts(CSO::eType_PurchasingItem);
    ASSERT_EQ(buys.size(), 1u) << out;
    EXPECT_EQ(buys[0].params.Integers.aiValues[0], 2000);
    // Each fetch of the items for sale started before the purchase. Unlike a bought ability level,
    // a bought hat asks for no new list.
    for (const SStart& s : Starts(CSO::eType_GettingAvailableItems)) EXPECT_LT(s.iFrame, buys[0].iFrame) << out;
    EXPECT_NE(out.find("MyPlayerScreen_Accessories: Buy Hat button pressed!"), std::string::npos) << out;
    EXPECT_EQ(rows.back().uHat, 2000);
    EXPECT_FALSE(rows.back().bHatBuy);
    // Both arm pages: the same label on slots of their own.
    ASSERT_EQ(arms.size(), 6u);
    // The table lists the left arm's three rows, then the right arm's, so entry i pairs with i +
    // 3: entries 1 and 4 share a label but use LeftArmBand + 1 and RightArmBand + 1. This relies
    // on the slots of each arm being consecutive.
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(arms[i].second, arms[i + 3].second);
        EXPECT_EQ(arms[i].first, eAvatarSlot_LeftArmBand + i);
        EXPECT_EQ(arms[i + 3].first, eAvatarSlot_RightArmBand + i);
    }
}

TEST_F(AvatarTabsTest, LeavingTheScreenRevertsWhatIsNotOwnedAndKeepsWhatIsFree) {
    uint16_t height = 0;
    m_Seen.eachFrame = [&](int32_t) {
        // Keeps the height from the first frame on the tab, before the script's step changes it.
        // Zero stands for not read yet, which is why the test asserts a non-zero height after the
        // run.
        if (OnTab(CMyPlayerScreen::eTab_Avatar) && !height) height = MyPlayerAvatar.ItemId(eAvatarSlot_Height);
    };
    // A taller player, and a mall hat left unbought.
    const std::string script = LogInAndGo("amy", c_iMyPlayerX, "5 MyPlayer") + "+40 mouse 500 100\n" + c_szAvatarTab +
                               Next(1) + c_szAccessoriesTab + Next(0) + c_szNews +
                               "+1 await screen \"2 News\" within 100\n+20 mouse 500 100\n";
    ASSERT_EQ(Run(script, 900), FrontEndRun::eExit_Done) << m_Out.str();
    const std::string out = m_Out.str();
    ASSERT_NE(height, 0) << out;
    EXPECT_NE(MyPlayerAvatar.ItemId(eAvatarSlot_Height), height) << out;
    // The free height was committed as well as worn, whereas the unbought hat below has gone back
    // to a free one.
    EXPECT_EQ(MyPlayerAvatar.CommittedItemIds()[eAvatarSlot_Height], MyPlayerAvatar.ItemId(eAvatarSlot_Height));
    EXPECT_LT(MyPlayerAvatar.ItemId(eAvatarSlot_Hat), SPlayerItem::c_uFirstItemMallId) << out;
}

TEST_F(AvatarTabsTest, APresetLeavesOnlySexHeightAndBuild) {
    struct SLock {
        bool bHeightNext, bSkinNext, bSkinPrevious, bRestore, bHeadNext;
    };
    std::vector<SLock> locks;
    std::vector<std::u16string> names; // the first four rows' items as the preset left them
    m_Seen.eachFrame = [&](int32_t) {
        if (!OnTab(CMyPlayerScreen::eTab_Avatar)) return;
        // Runs on the first frame on the tab only, since a selection then exists. Applying before
        // the reads below makes names hold the preset's items.
        if (PlayerAvatarPresets.Selected() < 0) {
            PlayerAvatarPresets.Select(1);
            PlayerAvatarPresets.Apply();
        }
        const Tab& t = MyPlayerScreen_Avatar;
        if (names.empty())
            for (int32_t row = 0; row < 4; ++row) {
                const SPlayerItem* item = CurrentAvatarItem(t.m_Config.pRows[row].iSlot);
                names.push_back(item ? item->m_szName : u"");
            }
        // These indices count through the whole table: page 0 holds rows 0 to 3, so row 4 is the
        // head spinner, the first row of page 1, read while that page is hidden.
        locks.push_back({t.m_apSpinners[1]->m_pSecondArrow->IsEnabled, t.m_apSpinners[3]->m_pSecondArrow->IsEnabled,
                         t.m_apSpinners[3]->m_pFirstArrow->IsEnabled, t.m_apRestore[0]->IsEnabled,
                         t.m_apSpinners[4]->m_pSecondArrow->IsEnabled});
    };
    const uint16_t skin = CPlayerAvatarPresets::Preset(1).uSkinColour;
    const std::string script = LogInAndGo("amy", c_iMyPlayerX, "5 MyPlayer") + "+40 mouse 500 100\n" + c_szAvatarTab +
                               "+20 probe texts\n" + Next(3) + Previous(3) + c_szRestore + Next(1) + "+20 mouse 500 100\n";
    ASSERT_EQ(Run(script, 800), FrontEndRun::eExit_Done) << m_Out.str();
    const std::string out = m_Out.str();
    ASSERT_GE(locks.size(), 3u) << out;
    // Sample 0 is skipped: it was taken in the same call that applied the preset, before the tab
    // could update its buttons.
    for (size_t i = 1; i < locks.size(); ++i) {
        // Next may rightly be off once the step has reached the last height, so an index above 0
        // at the end of the run is accepted instead.
        EXPECT_TRUE(locks[i].bHeightNext || MyPlayerAvatar.ItemListIndex(eAvatarSlot_Height) > 0);
        EXPECT_FALSE(locks[i].bSkinNext);
        EXPECT_FALSE(locks[i].bSkinPrevious);
        EXPECT_FALSE(locks[i].bRestore);
        EXPECT_FALSE(locks[i].bHeadNext);
    }
    EXPECT_EQ(MyPlayerAvatar.ItemId(eAvatarSlot_SkinColour), skin);
    // Height still steps: one change, which composes nothing.
    EXPECT_EQ(m_Refreshes, std::vector<uint32_t>{0u}) << out;
    EXPECT_EQ(out.find("Restore Defaults button pressed!"), std::string::npos) << out;
    // Only the first three rows' names are drawn.
    const std::vector<TestSupport::SDrawnText> texts = TestSupport::DrawnTexts(out);
    // The names still match what was drawn because the probe comes before the script's height
    // step. Row 3, the skin colour, must not be found.
    for (int32_t row = 1; row < 4; ++row) EXPECT_EQ(Drawn(texts, names[row], row), row < 3) << row;
}

// Each step and restore composes its own parts of the preview again.
TEST_F(AvatarTabsTest, EachChangeComposesItsPartsOfThePreview) {
    // One scripted change and the parts mask it must pass to the preview; 0 still counts as a
    // call.
    struct SStep {
        std::string click;
        uint32_t uParts;
    };
    const uint32_t faceBody = P::ePart_Face | P::ePart_Body, faceEyes = P::ePart_Face | P::ePart_Eyes;
    // The steps build on each other, as a click acts on the page the earlier ones left open:
    // Next(1) is height on page 0, hair on page 1 and nose colour on page 2.
    const SStep steps[] = {
        {Next(1), 0},                                        // height
        {Next(3), faceBody},                                 // skin colour
        {c_szRestore, faceBody | P::ePart_Boots},            // body's defaults
        {Page(1) + Next(0), P::ePart_Meshes | P::ePart_Face}, // head
        {Next(1), P::ePart_Meshes | P::ePart_Hair},           // hair
        {Next(2), P::ePart_Hair},                             // hair colour
        {c_szRestore, P::ePart_Meshes | P::ePart_Hair},       // head's defaults
        {Page(2) + Next(0), P::ePart_Eyes},                   // eye colour
        {Next(1), P::ePart_Face},                             // nose colour
        {c_szRestore, faceEyes},                              // face's defaults
        {Page(3) + Next(0), P::ePart_Face},                   // eyebrows
        {c_szRestore, faceEyes},                              // facial hair's defaults
        {c_szAccessoriesTab + "+30 mouse 500 100\n" + Next(0), P::ePart_Meshes}, // hat
        {Page(4) + Next(0), P::ePart_Meshes | P::ePart_Boots}, // boots
    };
    std::string script = LogInAndGo("amy", c_iMyPlayerX, "5 MyPlayer") + "+40 mouse 500 100\n" + c_szAvatarTab;
    std::vector<uint32_t> expected;
    // Script and expectation grow from the same table, so a new step can't put them out of line.
    for (const SStep& s : steps) {
        script += s.click;
        expected.push_back(s.uParts);
    }
    script += "+20 mouse 500 100\n";
    ASSERT_EQ(Run(script, 1200), FrontEndRun::eExit_Done) << m_Out.str();
    // Compares order and count too: 14 steps must give exactly 14 calls, so opening a page or a
    // tab may not refresh the preview by itself.
    EXPECT_EQ(m_Refreshes, expected) << m_Out.str();
    EXPECT_TRUE(MyPlayerScreen.m_bAvatarChanged);
}

} // namespace
