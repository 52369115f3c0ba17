// A match with power-ups (the headless runner's) rewound and re-simulated:
// the power-ups and their effects come back with the rest of the match.
#include <gtest/gtest.h>

#include "Game/Game/PowerUpEffects/GoalShield.h"
#include "Game/Game/PowerUpEffects/PowerUpGame.h"
#include "Game/Game/PowerUps/PowerUps.h"
#include "Game/MatchTestSupport/MatchFixture.h"
#include "PowerUpMatch.h"

namespace {

class PowerUpRollbackTest : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        PowerUpMatch::SOptions options;
        options.bPowerUps = true;
        PowerUpMatch::Install(options, false, nullptr);
        PowerUps.SetEventSink(
            [](const SPowerUpEvent& e, void* self) {
                if (e.iType == SPowerUpEvent::eCollect) ++static_cast<PowerUpRollbackTest*>(self)->iCollections;
            },
            this);
        StartMatch(2); // power-ups are collected while it rewinds
        PlayToFirstHalfInPlay();
        StepFrames(4000);
    }
    void TearDown() override {
        PowerUpMatch::Uninstall();
        MatchFixture::TearDown();
    }
    int32_t iCollections = 0;
};

TEST_F(PowerUpRollbackTest, RewindingAMatchWithPowerUpsReachesTheSameState) {
    ASSERT_EQ(GameRules.IPU, 1);
    for (int32_t back : {1, 4, 5, 9, 37, 240}) {
        SCOPED_TRACE(back);
        StepFrames(131);
        const uint32_t crc = StateCrc();
        const uint32_t powerUps = PowerUpStateChecksum();
        Game.RollBackAndResimulate(FrameNumber - back);
        EXPECT_EQ(StateCrc(), crc);
        EXPECT_EQ(PowerUpStateChecksum(), powerUps);
    }
    EXPECT_GT(iCollections, 0);
}

// What changed outside the simulation since the record was taken is
// replaced by the re-simulated state.
TEST_F(PowerUpRollbackTest, TheRewindRestoresThePowerUps) {
    StepFrames(3);
    const uint32_t powerUps = PowerUpStateChecksum();
    PowerUps.Inst(2).iLifeTimer += 7;
    PowerUps.SetDropCountdown(PowerUps.DropCountdown() + 3);
    GoalShield.Shield(1).iState = CGoalShield::eState_Rising;
    Game.RollBackAndResimulate(FrameNumber - 2);
    EXPECT_EQ(PowerUpStateChecksum(), powerUps);
}

} // namespace
