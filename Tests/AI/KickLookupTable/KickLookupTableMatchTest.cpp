#include "AI/KickLookupTable/KickLookupTable.h"

#include "Game/MatchTestSupport/MatchFixture.h"
#include "KickTableDigest.h"

namespace {

class KickLookupTableMatchTest : public MatchFixture {};

// The match start builds the program's table before anything else, once;
// a table built after a match has played in the process (the ball spun and
// flying, the restart state and gravity the match's) files the same kicks.
TEST_F(KickLookupTableMatchTest, AMatchBuildsTheTableOnceAndLeavesNothingInIt) {
    StartMatch(8);
    const CKickLookupTable& table = CKickLookupTable::GetInstance();
    ASSERT_TRUE(table.IsBuilt());
    EXPECT_EQ(KickTableDigest(table), c_uKickTableDigest);
    PlayToFirstHalfInPlay();
    StepFrames(900);

    CKickLookupTable after;
    after.Build();
    EXPECT_EQ(KickTableDigest(after), c_uKickTableDigest);

    StartMatch(9);
    EXPECT_EQ(KickTableDigest(table), c_uKickTableDigest);
}

} // namespace
