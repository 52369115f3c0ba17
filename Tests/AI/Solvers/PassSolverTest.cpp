#include "AI/Solvers/PassSolver.h"

#include <gtest/gtest.h>

#include "Player/Player.h"
#include "Player/PlayerAnim.h"

namespace {

class PassSolverTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int32_t t = 0; t < 2; ++t)
            for (int32_t p = 0; p < 5; ++p) {
                PlayerSlot(t, p).IsActive = true;
                Place(t, p, -4000.0f + 100.0f * p, 3000.0f * (t == 0 ? 1.0f : -1.0f));
            }
    }
    void TearDown() override {
        for (int32_t t = 0; t < 2; ++t)
            for (int32_t p = 0; p < 5; ++p) PlayerSlot(t, p).IsActive = false;
    }
    static void Place(int32_t t, int32_t p, float x, float y) { PlayerAnim.Inst(t, p).Pos() = {x, y, 0.0f}; }
};

TEST_F(PassSolverTest, TheNearestTeamMateWithinFifteenYardsReceives) {
    const QvVec3 target = {1000.0f, 0.0f, 0.0f};
    struct SCase {
        const char* szName;
        float fX2, fY2, fX3, fY3; // players 2 and 3 of team 0
        int32_t iExcluded;
        int32_t iReceiver;
    };
    const SCase cases[] = {
        {"the nearer of two", 1000.0f, 500.0f, 1000.0f, -300.0f, 4, 3},
        {"just inside 15 yards", 1000.0f + 1371.5f, 0.0f, 9000.0f, 0.0f, 4, 2},
        {"exactly 15 yards is out", 1000.0f + 1371.6f, 0.0f, 9000.0f, 0.0f, 4, -1},
        {"a tie keeps the lower index", 1000.0f, 400.0f, 1000.0f, -400.0f, 4, 2},
        {"the excluded player never", 1000.0f, 10.0f, 1000.0f, -900.0f, 2, 3},
        // Heights play no part: the pitch plane.
        {"nobody near", 5000.0f, 0.0f, -5000.0f, 0.0f, 4, -1},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        Place(0, 2, c.fX2, c.fY2);
        Place(0, 3, c.fX3, c.fY3);
        // An opponent on the target is nobody's receiver.
        Place(1, 1, target.x, target.y);
        EXPECT_EQ(CPassSolver::FindReceiverNearPosition(0, c.iExcluded, target), c.iReceiver);
    }
    // Only players of the match: an inactive one is not a receiver.
    Place(0, 2, 1000.0f, 1.0f);
    PlayerSlot(0, 2).IsActive = false;
    EXPECT_EQ(CPassSolver::FindReceiverNearPosition(0, 4, target), -1);
    EXPECT_EQ(CPassSolver::FindReceiverNearPosition(2, 4, target), -1);
}

} // namespace
