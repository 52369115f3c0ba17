// The donation's amount, the buy-dollars button's cool-down and blink, the
// level-up bar's fill and the premium badge's fade.
#include <gtest/gtest.h>

#include "FrontEnd/Overlays/DonateToTeam/DonateToTeamOverlay.h"
#include "FrontEnd/Screens/MyPlayer/MyScreensCommon.h"
#include "Player/PlayerLevel.h"

namespace {

// Length counts as well as value: 0250 reads as 250, yet eleven digits that spell 1 read as 0. The
// largest amount taken is 2147483647, the top of a signed 32-bit integer; one more gives 0, as
// does a sign, a space or a letter anywhere.
TEST(DonationAmountTest, ReadsOnlyDecimalsThatFitTheOperation) {
    const struct {
        const char16_t* text;
        uint32_t amount;
    } cases[] = {
        {u"", 0},           {u"0", 0},          {u"abc", 0},        {u"250", 250},       {u"0250", 250},
        {u"12a", 0},        {u"-5", 0},         {u"+5", 0},         {u" 5", 0},          {u"2147483647", 2147483647u},
        {u"2147483648", 0}, {u"4294967295", 0}, {u"9999999999", 0}, {u"00000000001", 0}, // eleven digits
    };
    for (const auto& c : cases)
        EXPECT_EQ(CDonateToTeamOverlay::ReadAmount(c.text), c.amount) << std::u16string(c.text).size();
    EXPECT_EQ(CDonateToTeamOverlay::ReadAmount(nullptr), 0u);
}

TEST(BuyDollarsButtonTest, ActsAtOnceThenOnlyAfterTheCoolDown) {
    SBuyDollarsButton b;
    EXPECT_TRUE(b.TakePress()); // the first press after start-up
    int frames = 0;
    // Each refused press is followed by one tick, so a refusal must not restart the cool-down or
    // the loop would run into its bound of 1000.
    while (!b.TakePress()) {
        b.Tick(100);
        ++frames;
        ASSERT_LT(frames, 1000);
    }
    EXPECT_EQ(frames, 201); // more than 200 frames since it acted
    // The press that ended the loop was taken and began a new cool-down, which 150 ticks don't
    // finish.
    for (int i = 0; i < 150; ++i) b.Tick(100);
    EXPECT_FALSE(b.TakePress()); // a second press 150 frames later does nothing
}

TEST(BuyDollarsButtonTest, BlinksOnTwentySixOfEveryFiftyOneFramesWithoutMoney) {
    for (const int32_t balance : {0, -20}) {
        SBuyDollarsButton b;
        int lit = 0;
        // Four whole periods, 204 frames, give 104 lit ones wherever in its period the blink
        // starts.
        for (int i = 0; i < 51 * 4; ++i) lit += b.Tick(balance) ? 1 : 0;
        EXPECT_EQ(lit, 26 * 4) << balance;
    }
    SBuyDollarsButton rich;
    for (int i = 0; i < 200; ++i) EXPECT_FALSE(rich.Tick(1));
}

TEST(LevelUpFillTest, FillsBetweenTheLevelsThresholds) {
    // 24 is the highest level that still has a next threshold to fill towards.
    for (int32_t level : {0, 3, 24}) {
        const int64_t from = CPlayerLevel::PointsForLevel(level), to = CPlayerLevel::PointsForLevel(level + 1);
        EXPECT_FLOAT_EQ(LevelUpFill(from), 0.0f) << level; // the first point of a level: empty
        // The quarter is cut to whole points, hence the tolerance.
        EXPECT_NEAR(LevelUpFill(from + (to - from) / 4), 0.25f, 0.01f) << level;
    }
    // A negative fill means that there is no bar, which differs from 0, the empty bar.
    EXPECT_LT(LevelUpFill(CPlayerLevel::PointsForLevel(25)), 0.0f); // the top level has no bar
    EXPECT_LT(LevelUpFill(CPlayerLevel::PointsForLevel(25) * 4), 0.0f);
}

TEST(PremiumBadgeTest, StampsOnceAfterFortyFourFramesAndFadesToEighty) {
    SPremiumBadge badge;
    badge.m_iCountdown = SPremiumBadge::c_iStartFrames;
    int stamps = 0, firstVisible = -1;
    uint32_t lastAlpha = 0;
    for (int frame = 1; frame <= 400; ++frame) {
        const SPremiumBadge::SStep s = badge.Step(true);
        stamps += s.bStamp ? 1 : 0;
        if (s.bStamp) EXPECT_EQ(frame, 44);
        if (s.bVisible && firstVisible < 0) firstVisible = frame;
        if (s.bVisible) {
            EXPECT_EQ(s.uColour & 0xFFFFFFu, 0xFF0000u);
            const uint32_t alpha = s.uColour >> 24;
            // Once visible the badge may only fade; a lastAlpha of 0 means no visible frame came
            // before, so the first isn't compared.
            if (lastAlpha) EXPECT_LE(alpha, lastAlpha);
            lastAlpha = alpha;
        }
    }
    EXPECT_EQ(stamps, 1);
    // The stamping step itself doesn't show the badge yet; the next one does.
    EXPECT_EQ(firstVisible, 45);
    EXPECT_EQ(lastAlpha, 80u);

    SPremiumBadge plain;
    plain.m_iCountdown = SPremiumBadge::c_iStartFrames;
    // 300 steps run well past the 44 after which a premium badge stamps.
    for (int frame = 0; frame < 300; ++frame) {
        const SPremiumBadge::SStep s = plain.Step(false);
        EXPECT_FALSE(s.bVisible || s.bStamp);
    }
}

} // namespace
