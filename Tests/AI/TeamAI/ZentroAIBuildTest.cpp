// The AI root's construction: what it draws does not depend on what the
// process drew before, and the match's sequence is left as it was.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "AI/Rules/Parameter.h"
#include "AI/TeamAI/ZentroAI.h"
#include "AI/TeamAI/ZentroAINeighbours.h"
#include "QvSystem/QvMaths/QvRandom.h"

namespace {

std::vector<int> s_Draws;

TEST(ZentroAIBuildTest, TheConstructionDrawsFromTheProgramStartGenerator) {
    if (ZentroAI.IsBuilt()) GTEST_SKIP() << "built once per process";
    RndSeed = 0;
    const int first = QvRndInt(1000), second = QvRndInt(1000);
    // A construction step that draws, as the formations' offsets will.
    ZentroAINeighbours.CreateParameterInstances = [] {
        s_Draws.push_back(QvRndInt(1000));
        s_Draws.push_back(QvRndInt(1000));
    };
    RndSeed = 12345u;
    CZentroAI::GetInstance();
    ZentroAINeighbours.CreateParameterInstances = nullptr;
    EXPECT_EQ(s_Draws, (std::vector<int>{first, second}));
    EXPECT_EQ(RndSeed, 12345u);
    EXPECT_TRUE(ZentroAI.IsBuilt());
    // Every slot has its team player with a skill, nobody AI-controlled yet.
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) EXPECT_FALSE(ZentroAI.IsPlayerAIControlled(t, p));
}

// The root is a global that releases the parameter kinds when the program
// ends; their tables must still be there then.
TEST(ZentroAIBuildDeathTest, TheParameterKindsOutliveTheRootAtExit) {
    EXPECT_EXIT(
        {
            ZentroAINeighbours.CreateParameterInstances = [] { CreateParameterInstances(); };
            ZentroAINeighbours.DestroyParameterInstances = [] { DestroyParameterInstances(); };
            CZentroAI::GetInstance();
            CreateParameterInstances();
            CParam_TeamMate::GetVariable("agent");
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
