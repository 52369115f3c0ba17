// The end-of-match picture for each result, and its step that drives the
// earnings rows only while it is shown.
#include "Overlay/MatchNotices/WinLoseOverlay.h"

#include <gtest/gtest.h>

#include "EnglishTable.h"
#include "Game/Earnings/GameEarnings.h"
#include "Game/Game/MatchPresentationServices.h"
#include "Overlay/MatchNotices/GameEarningsOverlay.h"

using OverlayTest::English;

namespace {

// Checks how a match result becomes a picture and its text, then follows an earnings answer
// through the installed service hooks to the two overlays. The overlays and the service tables are
// globals, so the fixture localises the overlays before a test and clears all four after it.
class WinLoseOverlayTest : public OverlayTest::EnglishTableTest {
protected:
    void SetUp() override {
        EnglishTableTest::SetUp();
        WinLoseOverlay.Localise();
        GameEarningsOverlay.Localise();
    }
    // Default-constructed services drop the hooks that a test installed, so they cannot carry over
    // into the next one.
    void TearDown() override {
        WinLoseOverlay.Reset();
        GameEarningsOverlay = CGameEarningsOverlay();
        MatchPresentationServices = SMatchPresentationServices();
        EarningsServices = SEarningsServices();
        EnglishTableTest::TearDown();
    }
};

TEST_F(WinLoseOverlayTest, EachResultHasItsPictureAndText) {
    const struct {
        int32_t result;
        CWinLoseOverlay::EPicture picture;
        const char16_t* key;
    } cases[] = {{1, CWinLoseOverlay::ePicture_Winner, u"WLOTYW"},
                 {2, CWinLoseOverlay::ePicture_Loser, u"WLOTYL"},
                 {3, CWinLoseOverlay::ePicture_Draw, u"WLOTDR"},
                 {4, CWinLoseOverlay::ePicture_Draw, u"WLOTDR"}};
    for (const auto& c : cases) {
        // Results 3 and 4 both give the draw picture, so a result cannot be worked back from its
        // picture.
        const CWinLoseOverlay::EPicture p = CWinLoseOverlay::PictureFor(c.result);
        EXPECT_EQ(p, c.picture) << c.result;
        const SOverlayLine l = WinLoseOverlay.TextFor(p);
        EXPECT_EQ(l.sText, English(c.key));
        EXPECT_EQ(l.fX, 288.0f);
        EXPECT_EQ(l.fY, 204.0f);
        EXPECT_EQ(l.fSize, 32.0f);
    }
    EXPECT_EQ(CWinLoseOverlay::PictureFor(0), CWinLoseOverlay::ePicture_None);
    EXPECT_EQ(WinLoseOverlay.TextFor(CWinLoseOverlay::ePicture_None).sText, u"");
}

TEST_F(WinLoseOverlayTest, TheEarningsAnswerShowsBothAndOnlyTheShownPictureAdvancesTheRows) {
    // Both installs come first because the test reaches the overlays through the hooks ShowOverlay
    // and TickWinLose.
    InstallGameEarningsOverlay();
    InstallWinLoseOverlay();
    ASSERT_FALSE(WinLoseOverlay.IsVisible());
    EarningsServices.ShowOverlay(GameEarnings);
    EXPECT_TRUE(WinLoseOverlay.IsVisible());
    EXPECT_TRUE(GameEarningsOverlay.IsVisible());
    EXPECT_TRUE(GameEarningsOverlay.IsRevealing());
    for (int32_t i = 0; i < 3; ++i) MatchPresentationServices.TickWinLose();
    EXPECT_EQ(GameEarningsOverlay.FrameCounter(), 3);
    WinLoseOverlay.Reset();
    EXPECT_FALSE(WinLoseOverlay.IsVisible()) << "a match reset hides it";
    // This tick arrives while the picture is hidden. The earnings overlay itself was not reset, so
    // a counter still at 3 shows that the tick was held back.
    MatchPresentationServices.TickWinLose();
    EXPECT_EQ(GameEarningsOverlay.FrameCounter(), 3);
}

} // namespace
