/*
 * Drives the global KickBar through whole button presses and through directly set levels, and
 * checks what the executors and the display read from it. For presses, a frame flows from
 * MultiHumanControl to the InputDevice histories and then to the bar of player 4 of team 0, who is
 * also the local user whose bar is displayed. The remaining tests set a level or a selection and
 * read back zones, shot readiness, scaled values, the display hold, and the record that is
 * written, read and compared. AimWidget decides shoot mode, and replaced GameControlNeighbours
 * hooks stand in for pause, replay and the fluff cue.
 */
#include "Control/GameControl/KickBar/KickBar.h"

#include "Control/GameControl/AimWidget/AimWidget.h"
#include "Control/GameControl/GameControlNeighbours.h"
#include "Control/HumanControl/HumanControl.h"
#include "Control/HumanControl/InputDevice.h"
#include "GameControlFixture.h"
#include "MatchCore/Pitch/Pitch.h"
#include "PlayerRecords/PlayerStats.h"

namespace {

class KickBarTest : public GameControlFixture {
protected:
    // One frame of the user's Action1 as the match applies it.
    static void Frame(bool pressed) {
        // The order matters: the bar works from the button history, so InputDevice must have taken
        // in this frame's press before UpdatePlayer runs, or the bar would lag a frame behind.
        MultiHumanControl.SetIsAction1Pressed(0, 4, pressed);
        InputDevice.Update(0, 4);
        KickBar.UpdatePlayer(0, 4);
    }
};

// Position 12 still chips to the head but no longer counts as charging, and 13 is the first
// overcharged one. Readiness follows from overcharge or from selection, so each position is tried
// both unselected and selected.
TEST_F(KickBarTest, TheZonesByPosition) {
    struct SCase {
        int32_t iPosition;
        bool bLow, bChipToFeet, bChipToHead, bCharging, bOverCharged;
    };
    // 4 is in both the low-kick and the chip-to-feet zone.
    const SCase cases[] = {
        {0, false, false, false, false, false}, {4, true, true, false, true, false},
        {5, false, true, false, true, false},   {8, false, false, true, true, false},
        {11, false, false, true, true, false},  {12, false, false, true, false, false},
        {13, false, false, false, false, true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.iPosition);
        KickBar.SetBarPosition(1, 2, c.iPosition);
        EXPECT_EQ(KickBar.IsLowKick(1, 2), c.bLow);
        EXPECT_EQ(KickBar.IsChipToFeet(1, 2), c.bChipToFeet);
        EXPECT_EQ(KickBar.IsChipToHead(1, 2), c.bChipToHead);
        EXPECT_EQ(KickBar.IsCharging(1, 2), c.bCharging);
        EXPECT_EQ(KickBar.IsOverCharged(1, 2), c.bOverCharged);
        EXPECT_EQ(KickBar.IsKickReady(1, 2), c.bOverCharged);
        KickBar.SetSelected(1, 2, true);
        EXPECT_TRUE(KickBar.IsKickReady(1, 2));
        KickBar.SetSelected(1, 2, false);
    }
}

TEST_F(KickBarTest, HoldingChargesReleasingSelectsAndANewPressClears) {
    // One entry per frame held: two frames give nothing, the third to fifth give 1, and from there
    // the level is the frames held less four, so frame 8 gives 4.
    const int32_t expected[] = {0, 0, 1, 1, 1, 2, 3, 4};
    for (int32_t held : expected) {
        Frame(true);
        EXPECT_EQ(KickBar.CurrentBarPosition(0, 4), held);
    }
    for (int32_t i = 0; i < 10; ++i) Frame(true);
    // 8 frames from the table and 10 more make 18, and 18 - 4 = 14: the level runs on past the
    // overcharge limit while the button stays down, and nothing is selected until the release.
    EXPECT_EQ(KickBar.CurrentBarPosition(0, 4), 14); // 18 frames held
    EXPECT_TRUE(KickBar.IsOverCharged(0, 4));
    EXPECT_FALSE(KickBar.IsSelected(0, 4));
    Frame(false);
    EXPECT_TRUE(KickBar.IsSelected(0, 4));
    EXPECT_EQ(KickBar.CurrentBarPosition(0, 4), 14);
    Frame(false);
    EXPECT_TRUE(KickBar.IsSelected(0, 4));

    // A new press during his kick keeps the bar; outside it, clears it.
    PlayerAnim.Inst(0, 4).State = CPlayerAnim::eState_DoingAction;
    // The state is set before the press because the bar looks at it on the frame the button goes
    // down again: in the middle of an action the selected kick and its level must survive.
    Frame(true);
    EXPECT_TRUE(KickBar.IsSelected(0, 4));
    EXPECT_EQ(KickBar.CurrentBarPosition(0, 4), 14);
    PlayerAnim.Inst(0, 4).State = CPlayerAnim::eState_TargetPosReached;
    // The button is still down from the frame before, so this is the second frame of the same
    // press. The bar is cleared now because he has left his action, and two frames held give level
    // 0.
    Frame(true);
    EXPECT_FALSE(KickBar.IsSelected(0, 4));
    EXPECT_EQ(KickBar.CurrentBarPosition(0, 4), 0);
    Frame(true); // the third frame held
    EXPECT_EQ(KickBar.CurrentBarPosition(0, 4), 1);
}

TEST_F(KickBarTest, AShotNeedsShootModeAndAPositionUpToTwelve) {
    Place(0, 2, 3000.0f, 0.0f);
    // A target 50 beyond the play area's largest x puts the aim in shoot mode; the ASSERT stops
    // the test here if it does not, since the checks below would then mean nothing.
    AimWidget.SetTargetPos(0, 2, {Pitch.PlayAreaMaxPos().x + 50.0f, 0.0f, 100.0f});
    ASSERT_TRUE(AimWidget.IsInShootMode(0, 2));
    for (int32_t position : {0, 1, 12, 13}) {
        KickBar.SetBarPosition(0, 2, position);
        EXPECT_EQ(KickBar.IsShotReady(0, 2), position >= 1 && position <= 12) << position;
    }
    // Level 6 lies inside the shot range, so the aim moved back onto the pitch is the one thing
    // that can make the shot unready.
    KickBar.SetBarPosition(0, 2, 6);
    AimWidget.SetTargetPos(0, 2, {1000.0f, 0.0f, 0.0f});
    EXPECT_FALSE(KickBar.IsShotReady(0, 2));

    struct SCase {
        int32_t iPosition;
        float fSpeed;
    };
    // The level adds up to a quarter on top of three quarters of the full speed: for 40, level 0
    // gives 30, level 6 gives 30 + 10 * 6 / 12 = 35 and level 12 the whole 40.
    const SCase speeds[] = {{0, 30.0f}, {6, 35.0f}, {12, 40.0f}};
    for (const SCase& c : speeds) {
        KickBar.SetBarPosition(0, 2, c.iPosition);
        EXPECT_FLOAT_EQ(KickBar.ShotSpeed(0, 2, 40.0f), c.fSpeed) << c.iPosition;
    }
}

TEST_F(KickBarTest, TheBarsComeBackFromTheRecordAndAResetClearsOnePlayer) {
    KickBar.SetBarPosition(0, 1, 7);
    KickBar.SetSelected(1, 3, true);
    KickBar.SetBarPosition(1, 4, 15);
    CRobustSnapshot store;
    store.Reset();
    KickBar.Write(store);
    KickBar.Reset();
    EXPECT_EQ(KickBar.CurrentBarPosition(0, 1), 0);
    // Writing, reading and comparing share one store, so its read position has to go back to the
    // start before each pass over the same record.
    store.ResetReadPosition();
    KickBar.Read(store);
    EXPECT_EQ(KickBar.CurrentBarPosition(0, 1), 7);
    EXPECT_TRUE(KickBar.IsSelected(1, 3));
    EXPECT_EQ(KickBar.CurrentBarPosition(1, 4), 15);
    store.ResetReadPosition();
    EXPECT_TRUE(KickBar.Compare(store, "   <KickBar> "));
    EXPECT_TRUE(lines.empty());

    // Clearing one slot must leave the selection of player 3 of the same team alone, so the
    // comparison finds exactly one difference. The line gives the live value first and the
    // recorded one second.
    KickBar.ResetPlayer(1, 4);
    EXPECT_EQ(KickBar.CurrentBarPosition(1, 4), 0);
    EXPECT_TRUE(KickBar.IsSelected(1, 3));
    store.ResetReadPosition();
    EXPECT_FALSE(KickBar.Compare(store, "   <KickBar> "));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "   <KickBar> m_Status[1][4].m_iCurrentBarPosition 0 != 15");
}

// Holding 2 frames and releasing selects a kick at level 0: ready, in no
// zone. Levels 1 to 13 fall in their zones (4 in two); a level scales a value.
TEST_F(KickBarTest, ATwoFrameHoldIsReadyAtLevelZeroAndLevelsScaleValues) {
    Frame(true);
    Frame(true);
    Frame(false);
    // Selection comes from the release, not from the level: two frames are too short to raise the
    // bar, yet the kick is ready.
    EXPECT_EQ(KickBar.CurrentBarPosition(0, 4), 0);
    EXPECT_TRUE(KickBar.IsKickReady(0, 4));
    EXPECT_FALSE(KickBar.IsLowKick(0, 4) || KickBar.IsChipToFeet(0, 4) || KickBar.IsChipToHead(0, 4));

    for (int32_t level = 1; level <= 13; ++level) {
        SCOPED_TRACE(level);
        KickBar.SetBarPosition(1, 0, level);
        EXPECT_EQ(KickBar.IsLowKick(1, 0), level <= 4);
        EXPECT_EQ(KickBar.IsChipToFeet(1, 0), level >= 4 && level <= 7);
        EXPECT_EQ(KickBar.IsChipToHead(1, 0), level >= 8 && level <= 12);
        EXPECT_EQ(KickBar.IsCharging(1, 0), level < 12);
        EXPECT_EQ(KickBar.HasOverrun(1, 0), level == 13);
        EXPECT_EQ(KickBar.IsKickReady(1, 0), level == 13);
    }
    const struct {
        int32_t iLevel;
        float fScaled;
    } scales[] = {{12, 8.0f}, {6, 7.0f}, {0, 6.0f}};
    // ScaleByBarPosition follows the same rule as the shot speed: for 8, level 6 gives 6 + 2 * 6 /
    // 12 = 7, and level 0 still leaves three quarters.
    for (const auto& c : scales) {
        KickBar.SetBarPosition(1, 0, c.iLevel);
        EXPECT_FLOAT_EQ(KickBar.ScaleByBarPosition(1, 0, 8.0f), c.fScaled) << c.iLevel;
    }
}

// The local user's bar: the overrun cue once per overrun and never on a
// replayed frame, the fluff texture, the published fraction.
TEST_F(KickBarTest, TheOverrunCueSoundsOncePerOverrunAndNeverWhenReSimulating) {
    // The hooks are global, so they are kept here and put back at the end; otherwise the other
    // tests would run with this test's lambdas.
    const auto savedCue = GameControlNeighbours.PlayFluffCue;
    const auto savedReSimulating = GameControlNeighbours.IsReSimulating;
    // Static because the hooks are set from lambdas without captures, which can use static locals
    // but not automatic ones. For the same reason they are cleared by hand below.
    static int32_t cues;
    static bool reSimulating;
    cues = 0;
    reSimulating = false;
    GameControlNeighbours.PlayFluffCue = [](int32_t t, int32_t p) {
        // Packs team and player into one number: 4 is team 0, player 4, so a cue for another slot
        // fails here.
        EXPECT_EQ(t * 10 + p, 4);
        ++cues;
    };
    GameControlNeighbours.IsReSimulating = [] { return reSimulating; };
    const auto frame = [&](int32_t level) {
        KickBar.SetBarPosition(0, 4, level);
        KickBar.Update();
    };
    // The steps build on each other. The overrun at 13 is replayed and stays silent without using
    // up the cue, so 14 sounds it on the next live frame; 15 belongs to the same overrun; falling
    // to 3 arms the cue again, and the next 13 sounds the second.
    const struct {
        int32_t iLevel;
        bool bReSimulating;
        int32_t iCues;
    } steps[] = {
        {6, false, 0}, {13, true, 0}, {14, false, 1}, {15, false, 1}, {3, false, 1}, {13, false, 2}, {14, false, 2},
    };
    for (const auto& c : steps) {
        SCOPED_TRACE(c.iLevel);
        reSimulating = c.bReSimulating;
        frame(c.iLevel);
        EXPECT_EQ(cues, c.iCues);
        if (c.iLevel >= 13) {
            EXPECT_EQ(KickBar.BarMode(), 2);
        }
        // The published fraction is the level over 12, held at 1 from there on: 3 gives 0.25, 6
        // gives 0.5 and 15 still 1.
        EXPECT_FLOAT_EQ(PlayerStats.Player(0, 4).PowerLevel, c.iLevel >= 12 ? 1.0f : c.iLevel / 12.0f);
    }
    // Another player's overrun is not this machine's.
    KickBar.SetBarPosition(0, 4, 0);
    // The local bar is back at 0 while another slot is far over the limit, so the count must stay
    // at the 2 reached above.
    KickBar.SetBarPosition(1, 1, 20);
    KickBar.Update();
    EXPECT_EQ(cues, 2);
    GameControlNeighbours.PlayFluffCue = savedCue;
    GameControlNeighbours.IsReSimulating = savedReSimulating;
}

// A kick start sets the icon of its kind (an unknown kind keeps the last) and
// freezes the display for 100 unpaused frames; another player's kick does not.
TEST_F(KickBarTest, AKickStartSetsTheIconAndHoldsTheBarForAHundredUnpausedFrames) {
    // The order of the rows matters: 3, 16 and -1 have no icon of their own and follow 12, so they
    // must still show its icon 5.
    const struct {
        int32_t iKickType, iIcon;
    } kinds[] = {{0, 0}, {1, 1}, {2, 2}, {10, 3}, {11, 4}, {12, 5}, {3, 5}, {16, 5}, {-1, 5}};
    for (const auto& c : kinds) {
        KickBar.SetKickIcon(0, 4, c.iKickType);
        EXPECT_EQ(KickBar.KickIcon(), c.iIcon) << c.iKickType;
    }
    // A kick by a player who is not the local user: the icon 5 left by the loop stays and no hold
    // begins.
    KickBar.SetKickIcon(1, 2, 0);
    KickBar.HoldLocalBar(1, 2);
    EXPECT_EQ(KickBar.KickIcon(), 5);
    EXPECT_FALSE(KickBar.IsHoldingBar());

    KickBar.SetKickIcon(0, 4, 1);
    KickBar.SetBarPosition(0, 4, 9);
    // The hold takes a copy of level 9 and icon 1 at this moment, so the level and icon have to be
    // set before it.
    KickBar.HoldLocalBar(0, 4);
    EXPECT_TRUE(KickBar.IsHoldingBar() && KickBar.IsShown());
    EXPECT_EQ(KickBar.HeldBarPosition(), 9);
    EXPECT_EQ(KickBar.HeldKickIcon(), 1);
    KickBar.SetBarPosition(0, 4, 0); // the kick resets the bar; the display stays
    const auto savedPaused = GameControlNeighbours.IsMatchPaused;
    static bool paused;
    paused = true;
    GameControlNeighbours.IsMatchPaused = [] { return paused; };
    // More updates than the hold is long, all paused: not one may count down. The published value
    // comes from the held level, 9 / 12 = 0.75, although the live bar is already at 0.
    for (int32_t i = 0; i < 150; ++i) KickBar.Update();
    EXPECT_EQ(KickBar.HoldFrames(), 100);
    EXPECT_FLOAT_EQ(PlayerStats.Player(0, 4).PowerLevel, 0.75f);
    paused = false;
    // 99 unpaused frames leave one of the hundred. The next update ends the hold, drops the icon
    // to -1 and publishes the live level 0 again.
    for (int32_t i = 0; i < 99; ++i) KickBar.Update();
    EXPECT_TRUE(KickBar.IsHoldingBar());
    EXPECT_EQ(KickBar.KickIcon(), 1);
    KickBar.Update();
    EXPECT_FALSE(KickBar.IsHoldingBar());
    EXPECT_EQ(KickBar.KickIcon(), -1);
    EXPECT_FLOAT_EQ(PlayerStats.Player(0, 4).PowerLevel, 0.0f);
    GameControlNeighbours.IsMatchPaused = savedPaused;
}

// The image: 15 ints and 13 bools in their order; the display is read past by
// the comparison (it follows which player a machine controls), and a record
// with an impossible level, icon or bar mode is refused.
TEST_F(KickBarTest, TheImageKeepsItsOrderAndTheComparisonLeavesTheDisplayOut) {
    // Values that differ from slot to slot, so that one stored in the wrong place shows. The hold
    // comes between the levels 7 and 13 so that the held and the live level of the same player
    // differ in the record.
    KickBar.SetBarPosition(0, 0, 5);
    KickBar.SetBarPosition(1, 4, 11);
    KickBar.SetSelected(0, 1, true);
    KickBar.SetKickIcon(0, 4, 12);
    KickBar.SetBarPosition(0, 4, 7);
    KickBar.HoldLocalBar(0, 4);
    KickBar.SetBarPosition(0, 4, 13);
    KickBar.Update(); // fluff mode, 99 frames left
    CRobustSnapshot store;
    store.Reset();
    KickBar.Write(store);
    ASSERT_EQ(store.NumInts(), 15);
    ASSERT_EQ(store.NumBools(), 13);
    // Looks at the stored bytes directly: the ints start at the front of the store and the bools
    // 4016 bytes in. A change to the store's layout breaks these two lines.
    const int32_t* ints = reinterpret_cast<const int32_t*>(&store);
    const uint8_t* bools = reinterpret_cast<const uint8_t*>(&store) + 4016;
    // The levels come first, at team * 5 + player: slot (1, 4) is int 9 and slot (0, 4) is int 4.
    // The selections use the same index among the bools.
    EXPECT_EQ(ints[0], 5);
    EXPECT_EQ(ints[9], 11);
    EXPECT_EQ(ints[4], 13);
    // The five display ints after the ten levels: bar mode, hold frames left, held level, icon and
    // held icon.
    const int32_t display[] = {2, 99, 7, 5, 5};
    for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(ints[10 + i], display[i]) << i;
    EXPECT_EQ(bools[1], 1);
    EXPECT_EQ(bools[10], 1); // holding
    EXPECT_EQ(bools[11], 0); // shown: nothing drew this frame
    EXPECT_EQ(bools[12], 1); // fluff sounded

    // Display differences print nothing; a bar and a selection do, in order.
    for (int32_t i = 10; i < 15; ++i) SpoilInt(store, i, 0);
    store.ResetReadPosition();
    EXPECT_TRUE(KickBar.Compare(store, "   <KickBar> "));
    // The display values must still be consumed though they are not compared, or whatever is read
    // next from the same store would start in the wrong place.
    EXPECT_TRUE(store.IsFullyRead());
    EXPECT_TRUE(lines.empty());
    KickBar.SetSelected(0, 1, false);
    KickBar.SetBarPosition(1, 4, 2);
    store.ResetReadPosition();
    EXPECT_FALSE(KickBar.Compare(store, "   <KickBar> "));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "   <KickBar> m_Status[0][1].m_bIsKickSelected false != true");
    EXPECT_EQ(lines[1], "   <KickBar> m_Status[1][4].m_iCurrentBarPosition 2 != 11");

    // Each value lies one step outside its range: a level may not be below 0, the bar mode goes up
    // to 2, and the icons run from -1 for none up to 5.
    const struct {
        const char* szWhat;
        int32_t iIndex, iValue;
    } spoilt[] = {{"negative level", 3, -1}, {"bar mode", 10, 3}, {"icon", 13, 6}, {"held icon", 14, -2}};
    for (const auto& c : spoilt) {
        SCOPED_TRACE(c.szWhat);
        // The record is written afresh each round, so that it holds one bad value at a time and
        // the refusal can be put down to that value.
        store.Reset();
        KickBar.Write(store);
        SpoilInt(store, c.iIndex, c.iValue);
        store.ResetReadPosition();
        EXPECT_ANY_THROW(KickBar.Read(store));
    }
}

// The local user's player's reset and update reach the display: a reset
// drops the icon and the frozen bar and takes the texture from his aim's
// mode; another player's touches only his own bar; a negative slot nothing.
TEST_F(KickBarTest, TheLocalPlayersResetAndUpdateReachTheDisplayOnly) {
    Place(0, 4, 3000.0f, 0.0f);
    // Bar mode 1 is the goal aim's texture, 0 the pass's and 2 the fluff texture set up before
    // each reset; a 2 left afterwards shows that the reset did not touch the display.
    const struct {
        const char* szWhat;
        int32_t iTeam, iPlayer;
        bool bShootMode;
        bool bDisplayReset;
        int32_t iBarMode;
    } cases[] = {
        {"his, aiming at goal", 0, 4, true, true, 1},
        {"his, passing", 0, 4, false, true, 0},
        {"another's", 1, 2, true, false, 2},
        {"no team", -1, 4, false, false, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.szWhat);
        KickBar.Reset();
        AimWidget.SetTargetPos(
            0, 4, c.bShootMode ? QvVec3{Pitch.PlayAreaMaxPos().x + 50.0f, 0.0f, 100.0f} : QvVec3{1000.0f, 0.0f, 0.0f});
        AimWidget.SetTargetPos(1, 2, {Pitch.PlayAreaMaxPos().x + 50.0f, 0.0f, 100.0f});
        // Level 14 and one update bring in the fluff texture. The hold is started after that
        // update, so no frame of it has been counted when the reset comes.
        KickBar.SetBarPosition(0, 4, 14);
        KickBar.Update(); // the fluff texture
        KickBar.SetKickIcon(0, 4, 1);
        KickBar.HoldLocalBar(0, 4);
        KickBar.SetBarPosition(0, 4, 9);
        if (c.iTeam >= 0) KickBar.SetBarPosition(c.iTeam, c.iPlayer, 9);
        KickBar.SetSelected(1, 2, true);
        KickBar.ResetPlayer(c.iTeam, c.iPlayer);
        EXPECT_EQ(KickBar.IsHoldingBar(), !c.bDisplayReset);
        EXPECT_EQ(KickBar.KickIcon(), c.bDisplayReset ? -1 : 1);
        // The reset ends the hold by its flag and leaves the frame count at 100, so the count
        // alone does not tell whether the bar is held.
        EXPECT_EQ(KickBar.HoldFrames(), 100);
        EXPECT_EQ(KickBar.BarMode(), c.iBarMode);
        if (c.iTeam >= 0) {
            EXPECT_EQ(KickBar.CurrentBarPosition(c.iTeam, c.iPlayer), 0);
            EXPECT_FALSE(KickBar.IsSelected(c.iTeam, c.iPlayer));
        }
        // Reset with team 0, his bar goes to 0; with another player's slot or a negative team it
        // keeps the 9 set above.
        EXPECT_EQ(KickBar.CurrentBarPosition(0, 4), c.iTeam == 0 ? 0 : 9);
    }

    // Only his own update marks the frame's display and picks its texture.
    KickBar.Reset();
    // Cleared by hand, so that the flag can come only from the UpdatePlayer calls that follow.
    KickBar.SetShownThisFrame(false);
    KickBar.UpdatePlayer(1, 2);
    EXPECT_FALSE(KickBar.IsShownThisFrame());
    EXPECT_EQ(KickBar.BarMode(), 0);
    AimWidget.SetTargetPos(0, 4, {Pitch.PlayAreaMaxPos().x + 50.0f, 0.0f, 100.0f});
    KickBar.UpdatePlayer(0, 4);
    EXPECT_TRUE(KickBar.IsShownThisFrame() && KickBar.IsShown());
    EXPECT_EQ(KickBar.BarMode(), 1);
}

} // namespace
