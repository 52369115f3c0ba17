/*
 * Checks two sets of levels: the one each team plays at, and the one that sets how well both
 * goalkeepers save. The first needs no match and is tested on a bare object. The second reads
 * clips, abilities, the ball and who controls a keeper, so its fixture starts a match and replaces
 * the kick bar reading. Most cases come as tables that one object runs through in order, so a
 * level set by one case is still in force when the next begins. The ball, the control flags and
 * the assert sink are shared by the whole program, and tests that change them put them back.
 */
#include "AI/Difficulty/DifficultyLevel.h"
#include "AI/Difficulty/GoalkeeperLevels.h"

#include <gtest/gtest.h>

#include <string>

#include "Ball/Ball/Ball.h"
#include "Control/HumanControl/HumanControl.h"
#include "Game/MatchTestSupport/MatchFixture.h"
#include "PlayerRecords/PlayerAbilities.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAnim.h"
#include "Player/PlayerAnimTable.h"

namespace {

TEST(DifficultyLevel, EachLevelSprintsAndTacklesAutomaticallyAtItsChance) {
    struct SCase {
        int32_t iLevel;
        bool bEasy, bMedium, bHard;
        float fAutoTackle;
    };
    // The automatic tackle chance doubles with each level, while sprinting is allowed at all
    // three. Team 1 is the one changed, so the last check in the loop can show that team 0 stays
    // at its starting level 0.
    const SCase cases[] = {
        {0, true, false, false, 0.1f},
        {1, false, true, false, 0.2f},
        {2, false, false, true, 0.4f},
    };
    CDifficultyLevel levels;
    EXPECT_EQ(levels.GetDifficulty(0), 0);
    EXPECT_EQ(levels.GetDifficulty(1), 0);
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.iLevel);
        levels.SetDifficulty(1, c.iLevel);
        EXPECT_EQ(levels.GetDifficulty(1), c.iLevel);
        EXPECT_EQ(levels.IsEasy(1), c.bEasy);
        EXPECT_EQ(levels.IsMedium(1), c.bMedium);
        EXPECT_EQ(levels.IsHard(1), c.bHard);
        EXPECT_TRUE(levels.CanSprint(1));
        EXPECT_FLOAT_EQ(levels.GetChancePerFrameOfSuccessfulAutoTackle(1), c.fAutoTackle);
        EXPECT_EQ(levels.GetDifficulty(0), 0); // the other team keeps its level
    }
}

TEST(DifficultyLevel, AnUnknownTeamIsReportedAndALevelOutOfRangeIgnored) {
    std::string report;
    // Each assert overwrites the text, so the string holds the latest one.
    SetGameAssertSink([](const char* text, void* r) { *static_cast<std::string*>(r) = text; }, &report);
    CDifficultyLevel levels;
    // Moves team 0 off the starting level 0; the check near the end could not otherwise tell a
    // level that was kept from one that was reset.
    levels.SetDifficulty(0, 2);
    levels.SetDifficulty(2, 1);
    EXPECT_NE(report.find("<CDifficultyLevel::SetDifficulty>: invalid team ID"), std::string::npos) << report;
    // Without clearing, the second search would find the text left by the first report.
    report.clear();
    EXPECT_FALSE(levels.CanSprint(-1));
    EXPECT_EQ(levels.GetChancePerFrameOfSuccessfulAutoTackle(2), 0.0f);
    EXPECT_NE(report.find("invalid team ID"), std::string::npos);
    // The values just outside the range 0 to 2 on either side.
    for (int32_t level : {-1, 3}) levels.SetDifficulty(0, level);
    EXPECT_EQ(levels.GetDifficulty(0), 2);
    // The sink holds a pointer to the local string, so it has to be detached before the string
    // goes out of scope.
    SetGameAssertSink(nullptr, nullptr);
}

// The levels as a match builds them, with the clips loaded.
class GoalkeeperLevelsTest : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        StartMatch();
        GoalkeeperLevelNeighbours.KickBarPosition = [](int32_t, int32_t) { return s_iKickBar; };
        s_iKickBar = 0;
    }
    void TearDown() override {
        GoalkeeperLevelNeighbours.KickBarPosition = nullptr;
        // One test bends the ball's path, and the ball is shared with the tests that come after.
        Ball.m_fCurve = 0.0f;
        MatchFixture::TearDown();
    }
    // The clip's contact height for a keeper standing at the origin facing 0.
    static float ContactHeightAtOrigin(const char* anim) {
        int32_t row = -1;
        for (int32_t r = 0; r < PlayerAnimTable::c_iNumAnims; ++r)
            if (std::string(PlayerAnimTable::c_aAnimTable[r].m_szName) == anim) row = r;
        CPlayerAnim::SInst& keeper = PlayerAnim.Inst(0, 0);
        keeper.Pos() = {0.0f, 0.0f, 0.0f};
        PlayerAnim.SetFacingAngle(0, 0, 0.0f);
        return CPlayerAction::ContactWorldPos(0, 0, row).z;
    }
    // The future path is computed anew after the move, since a path predicted from the old place
    // and speed would no longer fit the ball.
    static void BallAt(const QvVec3& pos) {
        Ball.SetPos(pos);
        Ball.m_vVel = {0.0f, 0.0f, 0.0f};
        Ball.UpdateFuturePath();
    }
    static inline int32_t s_iKickBar = 0;
};

TEST_F(GoalkeeperLevelsTest, BuiltLevelsTakeTheReachFromTheClipsWhateverTheKeepersPoseAndTheBall) {
    const float parry = ContactHeightAtOrigin("Keeper/NoBall/Parry/VeryHighParryForward");
    const float catchHeight = ContactHeightAtOrigin("Keeper/HoldingBall/Catch/VeryHighCatchForward");
    ASSERT_GT(parry, 50.0f); // a clip with its contact
    ASSERT_GT(catchHeight, 50.0f);
    // The home keeper mid-dive somewhere on a slope, the ball curving.
    PlayerAnim.Inst(0, 0).Pos() = {-3000.0f, 700.0f, 180.0f};
    PlayerAnim.SetFacingAngle(0, 0, 2.0f);
    Ball.m_fCurve = 0.05f;
    // The expected reaches below are written for this margin; if it changes, they have to be
    // worked out again.
    ASSERT_EQ(GetKeeperReachMargin(), 100.0f);
    CGoalkeeperLevels levels;
    levels.BuildLevels();

    struct SCase {
        int32_t iCatch, iDive, iParry;
        float fSaveA, fSaveB, fParry, fReach;
    };
    // The row number is the level. The delays shrink as the level rises, from 3, 6 and 4 frames
    // down to 0, 1 and 0. The lower two reaches build on the parry clip, the top one on the catch
    // clip.
    const SCase cases[] = {
        {3, 6, 4, 0.5f, 0.2f, 0.2f, parry},
        {1, 3, 2, 0.3f, 0.1f, 0.2f, parry + 55.0f},
        {0, 1, 0, 1.0f, 0.0f, 1.0f, catchHeight + 80.0f + 40.0f},
    };
    for (int32_t l = 0; l < 3; ++l) {
        SCOPED_TRACE(l);
        const SCase& c = cases[l];
        levels.SetLevel(l);
        EXPECT_EQ(levels.GetSaveJitterA(1), c.iCatch);
        EXPECT_EQ(levels.GetSaveJitterB(1), c.iDive);
        EXPECT_EQ(levels.GetParryJitter(1), c.iParry);
        EXPECT_FLOAT_EQ(levels.GetSaveChanceA(1), c.fSaveA);
        EXPECT_FLOAT_EQ(levels.GetSaveChanceB(1), c.fSaveB);
        EXPECT_FLOAT_EQ(levels.GetParryChance(1), c.fParry);
        EXPECT_FLOAT_EQ(levels.GetReachHeight(1), c.fReach);
    }
}

TEST_F(GoalkeeperLevelsTest, TheLevelGivesBothKeepersItsAbilitiesAndAnUnknownLevelKeepsIt) {
    // An outfield player with a value that none of the levels uses, so a level written to the
    // wrong player would show.
    CPlayerAbilities::Values outfield;
    for (int32_t a = 0; a < CPlayerAbilities::c_iNumAbilities; ++a) outfield[a] = 0.25f;
    PlayerAbilities.SetInGamePlayerValues(0, 3, outfield);
    CGoalkeeperLevels levels;
    EXPECT_EQ(levels.GetLevel(), 2);
    struct SCase {
        int32_t iSet, iLevel;
        float fAbility;
    };
    // One object goes through the rows in order. Level 1 is set again before the unknown ones, so
    // keeping it differs both from the starting level 2 and from a fall to 0.
    const SCase cases[] = {{0, 0, 0.1f},  {1, 1, 0.5f}, {2, 2, 1.0f}, {1, 1, 0.5f},
                           {-1, 1, 0.5f}, {3, 1, 0.5f}, {99, 1, 0.5f}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.iSet);
        levels.SetLevel(c.iSet);
        EXPECT_EQ(levels.GetLevel(), c.iLevel);
        for (int32_t a = 0; a < CPlayerAbilities::c_iNumAbilities; ++a) {
            EXPECT_FLOAT_EQ(PlayerAbilities.InGameValue(0, 0, a), c.fAbility) << a;
            EXPECT_FLOAT_EQ(PlayerAbilities.InGameValue(1, 0, a), c.fAbility) << a;
            EXPECT_FLOAT_EQ(PlayerAbilities.InGameValue(0, 3, a), 0.25f) << a;
        }
    }
}

TEST_F(GoalkeeperLevelsTest, AHumanKeeperFacingAwayFromTheBallSavesTenFramesLate) {
    CGoalkeeperLevels levels;
    levels.BuildLevels();
    // The lowest level gives delays of 3, 6 and 4 frames, none of them 10, so the late value
    // stands out.
    levels.SetLevel(0);
    struct SCase {
        const char* szName;
        bool bHuman;
        float fBallX;
        int32_t iJitter; // catches; dives and parries alike
    };
    // Team 1's keeper at (4000, 0) faces -x (angle -pi/2).
    const SCase cases[] = {
        {"person, ball behind him", true, 4500.0f, 10},
        {"person, ball in front", true, 3000.0f, 3},
        {"computer, ball behind him", false, 4500.0f, 3},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        PlayerAnim.Inst(1, 0).Pos() = {4000.0f, 0.0f, 0.0f};
        PlayerAnim.SetFacingAngle(1, 0, -3.14159265f * 0.5f);
        MultiHumanControl.SetIsControlled(1, 0, c.bHuman);
        BallAt({c.fBallX, 0.0f, 11.0f});
        // The 10 replaces the level's delay and is not added to it: a catch takes 10 frames and
        // not 13.
        EXPECT_EQ(levels.GetSaveJitterA(1), c.iJitter);
        // The table lists the catch delay alone; a 10 there stands for the late case, and
        // otherwise level 0's own 6 and 4 apply to dives and parries.
        EXPECT_EQ(levels.GetSaveJitterB(1), c.iJitter == 10 ? 10 : 6);
        EXPECT_EQ(levels.GetParryJitter(1), c.iJitter == 10 ? 10 : 4);
        EXPECT_EQ(levels.GetSaveJitterA(0), 3); // the other keeper
    }
    // Control flags outlive the test, so the keeper goes back to the computer.
    MultiHumanControl.SetIsControlled(1, 0, false);
}

TEST_F(GoalkeeperLevelsTest, OnlyTheTopLevelReadsAShotBeingCharged) {
    struct SCase {
        const char* szName;
        int32_t iLevel;
        bool bAnimated;
        int32_t iKickBar;
        bool bReads;
    };
    // Each of the last three rows breaks one condition: the bar at 1 where 2 is enough, the ball
    // not animated, and level 1 with everything else met. The bar of 5 in the last two shows that
    // a fuller charge does not make up for it.
    const SCase cases[] = {
        {"top level, charging", 2, true, 2, true},
        {"top level, barely charged", 2, true, 1, false},
        {"top level, ball loose", 2, false, 5, false},
        {"middle level", 1, true, 5, false},
    };
    CGoalkeeperLevels levels;
    // Names the player whose kick bar is meant; the replaced reading ignores it and returns the
    // case's value for anyone.
    PlayerAction.m_iTeamWithBall = 1;
    PlayerAction.m_iActionPlayer = 3;
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        levels.SetLevel(c.iLevel);
        Ball.SetAnimated(c.bAnimated);
        s_iKickBar = c.iKickBar;
        EXPECT_EQ(levels.CanReadShot(), c.bReads);
    }
    Ball.SetAnimated(false);
}

} // namespace
