// The team AI in a match: the roles of each state, the coordination star,
// the order of one player's strategy step, and its snapshot.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "AI/Actions/AIActionNeighbours.h"
#include "AI/Rules/CoordinationGraph.h"
#include "AI/Rules/RuleBase.h"
#include "AI/Rules/RuleTestSupport.h"
#include "AI/Skills/AINeighbours.h"
#include "AI/TeamAI/TeamAI.h"
#include "AI/Skills/TeamPlayer.h"
#include "AI/TeamAI/ZentroAI.h"
#include "AI/TeamAI/ZentroAINeighbours.h"
#include "Ball/Ball/Ball.h"
#include "Game/MatchTestSupport/MatchFixture.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"
#include "Player/PlayerAction.h"
#include "QvSystem/QvMaths/QvRandom.h"

namespace {

using RuleTest::CFunctionPayoff;
using RuleTest::CFunctionQuery;
using RuleTest::CRecordingAction;

// What the team AI asks of others, answered by the case.
struct SAnswers {
    bool PassInPlay = false;
    int32_t Receiver = -1;
    uint32_t Requesting = 0; // bit per player of the tested team
    uint32_t Involved = 0;
    bool InSetPlay = false;
};
// File-level because the neighbour entries are filled with lambdas that capture nothing. SetUp
// puts it back to the defaults, so one test's answers don't reach the next.
SAnswers s_Answers;

// Build adds nothing, so the base holds just the rule a test files with AddRule, and the counted
// calls come from that rule.
class CTestRuleBase : public CRuleBase {
public:
    void Build() override {}
};

class TeamAITest : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        StartInFirstHalf();
        ZentroAI.InitializeForLocalMatch();
        s_Answers = SAnswers();
        // Taken before the assignments below overwrite the entries. The braces fill SSaved by
        // position, so this order has to follow its fields: pass in play, receiver, involved,
        // requesting, set play. Swapping two entries of the same signature would still compile.
        saved = {ZentroAINeighbours.IsPassInPlay.Get(),
                 ZentroAINeighbours.GetPassReceiver.Get(),
                 ZentroAINeighbours.IsPlayerInvolvedInCurrentPlay.Get(),
                 AIActionNeighbours.IsPlayerRequestingAPass.Get(),
                 AINeighbours.IsPlayerInSetPlay.Get()};
        ZentroAINeighbours.IsPassInPlay = [] { return s_Answers.PassInPlay; };
        ZentroAINeighbours.GetPassReceiver = [] { return s_Answers.Receiver; };
        // Reads bit p of the mask and ignores the team, so a mask of 1u << 1 answers true for
        // player 1 of either side.
        ZentroAINeighbours.IsPlayerInvolvedInCurrentPlay = [](int32_t, int32_t p) {
            return ((s_Answers.Involved >> p) & 1u) != 0;
        };
        AIActionNeighbours.IsPlayerRequestingAPass = [](int32_t, int32_t p) {
            return ((s_Answers.Requesting >> p) & 1u) != 0;
        };
        AINeighbours.IsPlayerInSetPlay = [](int32_t, int32_t) { return s_Answers.InSetPlay; };
        Ball.SetPos({0.0f, 0.0f, 0.0f});
    }
    void TearDown() override {
        ZentroAINeighbours.IsPassInPlay = saved.PassInPlay;
        ZentroAINeighbours.GetPassReceiver = saved.Receiver;
        ZentroAINeighbours.IsPlayerInvolvedInCurrentPlay = saved.Involved;
        AIActionNeighbours.IsPlayerRequestingAPass = saved.Requesting;
        AINeighbours.IsPlayerInSetPlay = saved.InSetPlay;
        MatchFixture::TearDown();
    }

    // Every player of the team dist[p] from the ball along x.
    static void PlaceTeam(int32_t team, const std::array<float, 5>& dist) {
        // The ball lies at the origin and team 0 on y = 0, so there x alone is the distance. Team
        // 1 stands on y = 200: at x = 100 its players are about 223.6 away. The rows that probe
        // 914.4 and 4000 therefore use team 0.
        for (int32_t p = 0; p < 5; ++p) ZentroAI.GetPlayer(team, p).SetPosition2D({dist[p], 200.0f * team, 0.0f});
    }
    static std::array<int32_t, 5> Roles(int32_t team) {
        std::array<int32_t, 5> roles{};
        for (int32_t p = 0; p < 5; ++p) roles[p] = ZentroAI.GetPlayer(team, p).GetCurrentRole();
        return roles;
    }

    struct SSaved {
        decltype(ZentroAINeighbours.IsPassInPlay.Get()) PassInPlay;
        decltype(ZentroAINeighbours.GetPassReceiver.Get()) Receiver;
        decltype(ZentroAINeighbours.IsPlayerInvolvedInCurrentPlay.Get()) Involved;
        decltype(AIActionNeighbours.IsPlayerRequestingAPass.Get()) Requesting;
        decltype(AINeighbours.IsPlayerInSetPlay.Get()) InSetPlay;
    } saved{};
};

constexpr int32_t P = eRole_Passive;

// Neighbouring rows differ in a few columns, and the difference shows the rule: with the ball at
// the keeper, player 2 intercepts when he is the fastest, and nobody does when the keeper himself
// is.
TEST_F(TeamAITest, AssignRolesByStateAndBall) {
    constexpr float near = 100.0f;
    const struct {
        const char* what;
        int32_t state;
        int32_t team;        // the team whose roles are assigned
        int32_t withBallTeam;
        int32_t withBall;
        int32_t actionPlayer;
        bool passInPlay;
        int32_t receiver;
        int32_t fastest;
        // Masks over the player index. In the receivers row 1u << 1 has player 1 ask for the ball,
        // which makes him a receiver at 4000.1, while player 4 at the same distance stays passive.
        // Player 2 at 914.3 is just too near, player 3 at 914.4 just far enough.
        uint32_t requesting, involved;
        std::array<float, 5> dist;
        std::array<int32_t, 5> roles;
    } cases[] = {
        {"a pass in play: its receiver intercepts, whoever holds the ball", eGamePlay_InPlay, 0, 0, 2, 2, true, 3, 1, 0,
         0, {near, near, near, near, near}, {0, P, P, eRole_Interceptor, P}},
        {"the keeper holds the ball: the fastest outfield player intercepts", eGamePlay_InPlay, 0, 0, 0, 0, false, -1,
         2, 0, 0, {near, near, near, near, near}, {0, P, eRole_Interceptor, P, P}},
        {"the keeper holds the ball and is the fastest: nobody intercepts", eGamePlay_InPlay, 0, 0, 0, 0, false, -1, 0,
         0, 0, {near, near, near, near, near}, {0, P, P, P, P}},
        {"an outfield player with the ball passes", eGamePlay_InPlay, 0, 0, 1, 1, false, -1, 2, 0, 0,
         {near, near, near, near, near}, {0, eRole_Passer, P, P, P}},
        {"receivers from 914.4 to 4000, or when asking for the ball", eGamePlay_InPlay, 0, 0, -1, 1, false, -1, 0,
         1u << 1, 0, {near, 4000.1f, 914.3f, 914.4f, 4000.1f}, {0, eRole_Receiver, P, eRole_Receiver, P}},
        {"a fastest player outside the team names nobody", eGamePlay_InPlay, 0, 0, -1, 1, false, -1, 5, 0, 0,
         {near, near, near, near, near}, {0, P, P, P, P}},
        {"a pass receiver outside the team names nobody", eGamePlay_InPlay, 0, 0, -1, 1, true, 7, 2, 0, 0,
         {near, near, near, near, near}, {0, P, P, P, P}},
        {"the defending side: one active defender", eGamePlay_InPlay, 1, 0, 2, 2, false, -1, 3, 0, 0,
         {near, near, near, near, near},
         {0, eRole_PassiveDefender, eRole_PassiveDefender, eRole_ActiveDefender, eRole_PassiveDefender}},
        {"the defending side's keeper is never the active defender", eGamePlay_InPlay, 1, 0, 2, 2, false, -1, 0, 0, 0,
         {near, near, near, near, near},
         {0, eRole_PassiveDefender, eRole_PassiveDefender, eRole_PassiveDefender, eRole_PassiveDefender}},
        {"the corner taker, wherever he is, and those in the play", eGamePlay_TakingCorner, 0, 0, -1, 3, false, -1, 1,
         0, 1u << 1, {near, near, near, 5000.0f, near}, {0, eRole_ParticipatingInGameEvent, P, eRole_TakingGameEvent, P}},
        {"a keeper taking a goal kick", eGamePlay_TakingGoalKick, 0, 0, 0, 0, false, -1, 2, 0, 0,
         {near, near, near, near, near}, {eRole_TakingGameEvent, P, P, P, P}},
        {"the other team at a throw-in only joins in", eGamePlay_TakingThrowIn, 1, 0, -1, 2, false, -1, 2, 0, 1u << 2,
         {near, near, near, near, near}, {0, P, eRole_ParticipatingInGameEvent, P, P}},
        {"other states keep the defaults", eGamePlay_KickOff, 0, 0, 1, 1, true, 3, 2, 1u << 4, 1u << 4,
         {near, near, 5000.0f, near, 1000.0f}, {0, P, P, P, P}},
    };
    // s_Answers and PlayerAction outlive a row, so each pass writes all the inputs the row has
    // instead of relying on what the last one left.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GamePlayState.SetState(c.state);
        PlayerAction.m_iTeamWithBall = c.withBallTeam;
        PlayerAction.m_iPlayerWithBall = c.withBall;
        PlayerAction.m_iActionPlayer = c.actionPlayer;
        s_Answers.PassInPlay = c.passInPlay;
        s_Answers.Receiver = c.receiver;
        s_Answers.Requesting = c.requesting;
        s_Answers.Involved = c.involved;
        PlaceTeam(c.team, c.dist);
        // No expected row names the Sweeper. A player whom AssignRoles passed over would still
        // carry this role and fail the comparison, so the rows that expect the defaults show that
        // the defaults were written.
        for (int32_t p = 0; p < 5; ++p) ZentroAI.GetPlayer(c.team, p).SetCurrentRole(eRole_Sweeper);
        ZentroAI.GetTeam(c.team).AssignRoles(c.fastest);
        EXPECT_EQ(Roles(c.team), c.roles);
    }
}

TEST_F(TeamAITest, TheTeamWithTheBallCoordinatesAsAStarAroundItsFastestPlayer) {
    GamePlayState.SetState(eGamePlay_InPlay);
    PlayerAction.m_iTeamWithBall = 0;
    CTeamAI& attackers = ZentroAI.GetTeam(0);
    // Built twice: each build starts from an empty graph.
    attackers.UpdateCoordinationGraph(4);
    // Had the star around 4 stayed, row 0 would hold bits 2 and 4, 0x14 in place of 0x04, and the
    // edge count would exceed 8.
    attackers.UpdateCoordinationGraph(2);
    const CCoordinationGraph& graph = attackers.GetCoordinationGraph();
    // Four links counted from both ends: the rows below have 1 + 1 + 4 + 1 + 1 = 8 bits set.
    EXPECT_EQ(graph.GetNumEdges(), 8u);
    // Row i is a mask of the players that i is linked to. 0x1B is binary 11011, players 0, 1, 3
    // and 4, so the hub has no link to himself.
    const uint16_t rows[5] = {1u << 2, 1u << 2, 0x1Bu, 1u << 2, 1u << 2};
    for (unsigned i = 0; i < 5; ++i) EXPECT_EQ(graph.GetRow(i).GetBits(), rows[i]) << "row " << i;
    for (unsigned i = 5; i < graph.GetNumNodes(); ++i) EXPECT_EQ(graph.GetRow(i).GetBits(), 0u) << "row " << i;

    const struct {
        const char* what;
        int32_t team, fastest;
    } empty[] = {{"the defending team", 1, 2}, {"a fastest player outside the team", 0, 5}, {"no fastest player", 0, -1}};
    for (const auto& c : empty) {
        SCOPED_TRACE(c.what);
        CTeamAI& team = ZentroAI.GetTeam(c.team);
        // For team 0 this first build makes a star, so the count of 0 below shows that a fastest
        // player outside the team clears the old graph and doesn't merely skip the build.
        team.UpdateCoordinationGraph(2);
        team.UpdateCoordinationGraph(c.fastest);
        EXPECT_EQ(team.GetCoordinationGraph().GetNumEdges(), 0u);
        for (unsigned i = 0; i < 5; ++i) EXPECT_EQ(team.GetCoordinationGraph().GetRow(i).GetBits(), 0u);
    }
}

// Gives team 0 a single rule, filed under both the passive and the goalkeeper's role, whose query,
// payoff and action record their calls. The three counts tell how far one UpdatePlayerStrategy got
// before it stopped.
class TeamAIStrategyTest : public TeamAITest {
protected:
    void SetUp() override {
        TeamAITest::SetUp();
        CreateParameterInstances();
        // The condition and the action share this variable, so the action receives the same player
        // that the condition was tested with.
        CParameter* agent = CParam_TeamMate::GetVariable("agent");
        auto rule = std::make_shared<CValueRule>();
        rule->AddCondition(&always, agent, true);
        rule->AddAction(&act, agent);
        rule->SetPayoff(payoff);
        auto* base = new CTestRuleBase;
        base->AddRule(eRole_Passive, rule);
        base->AddRule(eRole_GoalKeeper, rule);
        ZentroAI.SetRuleBase(0, base);
        GamePlayState.SetState(eGamePlay_InPlay);
    }
    void TearDown() override {
        // The base is detached first, while the agent variable and the fixture's query and action,
        // which its rule refers to, still exist.
        ZentroAI.GetTeam(0).SetRuleBase(nullptr);
        // Moving each value to the end in turn leaves the list in its order.
        CParameter* mate = CParam_TeamMate::GetConstant(0);
        // From 3 0 1 2 4 the passes give 3 1 2 4 0, then 3 2 4 0 1, 3 4 0 1 2, 4 0 1 2 3 and at
        // last 0 1 2 3 4, so the values end in ascending order whatever order they had before.
        for (int32_t v = 0; v < 5; ++v) {
            mate->Withdraw(v);
            mate->Restore(v);
        }
        DestroyParameterInstances();
        TeamAITest::TearDown();
    }

    CFunctionQuery always{[](const std::vector<int32_t>&, int32_t) { return true; }};
    CRecordingAction act{"Act"};
    std::shared_ptr<CFunctionPayoff> payoff =
        std::make_shared<CFunctionPayoff>([](const std::vector<int32_t>&, int32_t) { return 10.0f; });
};

// Each part of the step leaves its own trace: draws for the formation update, query and payoff
// calls for the rules, an execution for the best action. A person's player leaves 2 draws and
// nothing else, since his step ends after the formation.
TEST_F(TeamAIStrategyTest, OnePlayersStepInItsOrder) {
    const struct {
        const char* what;
        int32_t state;
        int32_t player;
        bool human, keeperRole, inSetPlay, disabled;
        int formation, draws, conditions, payoffs;
        size_t executions;
    } cases[] = {
        {"an AI player in play", eGamePlay_InPlay, 2, false, false, false, false, 1, 2, 1, 1, 1},
        {"a person's player: his formation update only", eGamePlay_InPlay, 4, true, false, false, false, 1, 2, 0, 0, 0},
        {"a goalkeeper's role stops after the payoffs", eGamePlay_InPlay, 0, false, true, false, false, 1, 2, 1, 1, 0},
        {"a player in a set play stops before the best action", eGamePlay_InPlay, 3, false, false, true, false, 1, 2, 1,
         1, 0},
        {"out of play: no formation update", eGamePlay_TakingCorner, 1, false, false, false, false, 0, 0, 1, 1, 1},
        {"the AI switched off: nothing", eGamePlay_InPlay, 1, false, false, false, true, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GamePlayState.SetState(c.state);
        CTeamAI& team = ZentroAI.GetTeam(0);
        CTeamPlayer& player = team.GetPlayer(c.player);
        if (c.human) player.ExorciseAI();
        else player.SetToBeAIControlled();
        // Both roles lead to the same rule, so the missing execution in the goalkeeper's row comes
        // from the role and not from a lack of rules.
        player.SetCurrentRole(c.keeperRole ? eRole_GoalKeeper : eRole_Passive);
        s_Answers.InSetPlay = c.inSetPlay;
        team.SetAIEnabled(!c.disabled);
        always.Calls = payoff->Calls = 0;
        act.Executions.clear();
        // Taken after the set-up calls above, so that draws they might make don't count as the
        // step's.
        const uint32_t seed = RndSeed;

        team.UpdatePlayerStrategy(c.player);

        // The team's own formation: two draws for each update.
        EXPECT_EQ(RuleTest::DrawsBetween(seed, RndSeed), 2 * c.formation);
        EXPECT_EQ(RuleTest::DrawsBetween(seed, RndSeed), c.draws);
        EXPECT_EQ(always.Calls, c.conditions);
        EXPECT_EQ(payoff->Calls, c.payoffs);
        ASSERT_EQ(act.Executions.size(), c.executions);
        if (c.executions) {
            EXPECT_EQ(act.Executions[0].Team, 0);
            EXPECT_EQ(act.Executions[0].Values, std::vector<int32_t>{c.player});
            EXPECT_EQ(player.GetCurrentAction()->GetAction(), &act);
        }
        team.SetAIEnabled(true);
    }
}

TEST_F(TeamAITest, TheSnapshotCarriesTheGraphThenThePlayers) {
    GamePlayState.SetState(eGamePlay_InPlay);
    // The star is built for the side with the ball, so team 1 has to have it here.
    PlayerAction.m_iTeamWithBall = 1;
    CTeamAI& team = ZentroAI.GetTeam(1);
    team.UpdateCoordinationGraph(3);
    team.GetPlayer(2).SetCurrentRole(eRole_Receiver);
    CRobustSnapshot s;
    s.Reset();
    team.Write(s);

    // Clears what was written, so that the checks after Read can't pass on values that never left
    // the team.
    team.Reset();
    ASSERT_EQ(team.GetCoordinationGraph().GetNumEdges(), 0u);
    s.ResetReadPosition();
    team.Read(s);
    EXPECT_TRUE(s.IsFullyRead());
    EXPECT_EQ(team.GetCoordinationGraph().GetNumEdges(), 8u);
    // 0x17 is binary 10111: the hub, player 3, linked to players 0, 1, 2 and 4.
    EXPECT_EQ(team.GetCoordinationGraph().GetRow(3).GetBits(), 0x17u);
    EXPECT_EQ(team.GetPlayer(2).GetCurrentRole(), eRole_Receiver);

    std::vector<std::string> lines;
    // The sink is a plain function with an untyped pointer, so the vector travels through that
    // pointer and is cast back here.
    SetSnapShotCompareSink([](const char* line, void* out) { static_cast<std::vector<std::string>*>(out)->push_back(line); },
                           &lines);
    s.ResetReadPosition();
    EXPECT_TRUE(team.Compare(s, "   <AI> "));
    EXPECT_TRUE(lines.empty()) << lines.front();
    // A graph that differs names its team.
    team.UpdateCoordinationGraph(4);
    s.ResetReadPosition();
    EXPECT_FALSE(team.Compare(s, "   <AI> "));
    // Removed before the ASSERT, which may leave the test early, and so before the vector the sink
    // writes to goes out of scope.
    SetSnapShotCompareSink(nullptr, nullptr);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().rfind("<AI>1 CG: bitstring", 0), 0u) << lines.front();
}

} // namespace
