// The banners' pictures and quads: growth, fade, aspect and the statistics
// panel's slide.
#include <gtest/gtest.h>

#include "MatchCore/MatchState/GamePlay.h"
#include "MatchCore/MatchState/GameState.h"
#include "Overlay/Banners/Banners.h"

namespace {

// The frame count runs down. The quad is centred on (512, 320) and half its width is the picture's
// width times (100 - frames) / 50: at 63 frames 256 * 0.74 = 189.44.
TEST(BannersTest, TheGamePlayStatePictureGrowsAndFades) {
    struct SCase {
        int32_t frames;
        float x0, y0, x1, y1;
        uint32_t colour;
    } cases[] = {
        {100, 512.0f, 320.0f, 512.0f, 320.0f, 0xFFFFFFFFu}, // nothing yet
        {63, 512.0f - 189.44f, 320.0f - 47.36f, 512.0f + 189.44f, 320.0f + 47.36f, 0xFFFFFFFFu}, // last opaque
        {62, 512.0f - 194.56f, 320.0f - 48.64f, 512.0f + 194.56f, 320.0f + 48.64f, 0xF8FFFFFFu},
        {1, 512.0f - 506.88f, 320.0f - 126.72f, 512.0f + 506.88f, 320.0f + 126.72f, 0x04FFFFFFu},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.frames);
        // Alpha, the top byte of the colour, is 4 * frames below 63: 62 gives 0xF8 and 1 gives
        // 0x04. From 63 up it is full.
        const SBannerQuad q = GamePlayStateBannerQuad(c.frames, 256.0f, 64.0f);
        // The sizes are fractions that a float can't hold exactly, hence the tolerance.
        EXPECT_NEAR(q.x0, c.x0, 0.01f);
        EXPECT_NEAR(q.y0, c.y0, 0.01f);
        EXPECT_NEAR(q.x1, c.x1, 0.01f);
        EXPECT_NEAR(q.y1, c.y1, 0.01f);
        EXPECT_EQ(q.uColour, c.colour);
    }
}

TEST(BannersTest, TheGameStatePictureKeepsItsAspectWithinTheScreen) {
    // The picture is drawn at twice its size about the same centre: 256 by 64 becomes 512 by 128.
    SBannerQuad q = GameStateBannerQuad(150, 256.0f, 64.0f);
    EXPECT_EQ(q.x0, 256.0f);
    EXPECT_EQ(q.x1, 768.0f);
    EXPECT_EQ(q.y0, 256.0f);
    EXPECT_EQ(q.y1, 384.0f);
    EXPECT_EQ(q.uColour, 0xFFFFFFFFu);
    // A picture wider than the screen is held to it, its height with it.
    q = GameStateBannerQuad(10, 1024.0f, 128.0f);
    // Doubling would give 2048 by 256. The width is held to 1024, so the height is halved as well,
    // to 128.
    EXPECT_EQ(q.x0, 0.0f);
    EXPECT_EQ(q.x1, 1024.0f);
    EXPECT_EQ(q.y0, 256.0f);
    EXPECT_EQ(q.y1, 384.0f);
    // Ten frames left give an alpha of 40, which is 0x28.
    EXPECT_EQ(q.uColour, 0x28FFFFFFu);
}

// The panel moves 10 units a frame and rests at 560 from frame 300 down to 100. Outside that it is
// 10 lower for each frame: 301 and 99 both give 570.
TEST(BannersTest, TheStatisticsPanelRisesInHoldsAndSinksOut) {
    struct SCase {
        int32_t frames;
        float y;
    } cases[] = {{400, 1560.0f}, {301, 570.0f}, {300, 560.0f}, {200, 560.0f},
                 {100, 560.0f},  {99, 570.0f},  {1, 1550.0f}};
    for (const SCase& c : cases) EXPECT_EQ(StatsBannerY(c.frames), c.y) << c.frames;
}

TEST(BannersTest, ThePictureOfEachState) {
    // A picture of -1 means that nothing is shown. The last row has the boot camp flag set, and
    // play in progress then gets the same picture as a goal.
    struct SCase {
        int32_t state;
        bool ownGoal, bootCamp;
        int32_t picture;
    } cases[] = {
        {eGamePlay_TakingKickOff, false, false, 0},
        {eGamePlay_KickOff, false, false, -1},
        {eGamePlay_Corner, false, false, 2},
        {eGamePlay_TakingCorner, false, false, -1},
        {eGamePlay_SubstitutePlayerOff, false, false, 10},
        {eGamePlay_Goal, true, false, 11},
        {eGamePlay_Goal, false, false, 12},
        {eGamePlay_InPlay, false, true, 12},
    };
    for (const SCase& c : cases) EXPECT_EQ(GamePlayStatePicture(c.state, c.ownGoal, c.bootCamp), c.picture) << c.state;
    // States that share a picture are compared with each other, so renumbering the pictures
    // doesn't break these lines.
    EXPECT_EQ(GameStatePicture(eGameState_HalfTime), GameStatePicture(eGameState_ExtraTimeSecondHalf));
    EXPECT_EQ(GameStatePicture(eGameState_FullTime), GameStatePicture(eGameState_ExtraTimeFullTime));
    EXPECT_GE(GameStatePicture(eGameState_Penalties), 0);
    EXPECT_EQ(GameStatePicture(eGameState_PreGame), -1);
    EXPECT_EQ(GameStatePicture(eGameState_ExtraTimeFirstHalf), -1);
}

} // namespace
