// The AI root in a match: both set-ups, the AI frame's gating and order, the
// five-frame cycle, the debug keys, the hand-over, paused frames and the
// root's snapshot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AI/Skills/MoveOutOfGKProtectionZone.h"
#include "AI/Skills/SkillPool.h"
#include "AI/TeamAI/TeamAI.h"
#include "AI/Skills/TeamPlayer.h"
#include "AI/TeamAI/ZentroAI.h"
#include "AI/TeamAI/ZentroAINeighbours.h"
#include "Control/HumanControl/HumanControl.h"
#include "Game/MatchTestSupport/MatchFixture.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"
#include "Game/Game/Message/Replay.h"
#include "AI/Difficulty/DifficultyLevel.h"
#include "Ball/Ball/Ball.h"
#include "Player/Player.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAnim.h"
#include "QvSystem/QvMaths/QvRandom.h"
#include "TestSupport/RandomDraws.h"
#include "AI/Skills/ProbeSkill.h"
#include "AI/Rules/Parameter.h"
#include "AI/Rules/RuleBase.h"
#include "AI/Rules/RuleTestSupport.h"
#include "AI/Rules/ValueRule.h"
#include <memory>

namespace {

// What the AI frame called, in order.
std::vector<std::string> s_Log;

// Replaces steps of the AI frame with entries that write their name to s_Log, so a test can
// compare the order of a whole frame as one list of strings. Tests that also want strategies and
// skills in the log call InPlayWithLoggedSkills first.
class ZentroAITest : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        s_Log.clear();
        ZentroAINeighbours.UpdateBlackboard = [] { s_Log.push_back("blackboard"); };
        ZentroAINeighbours.UpdateSetPlayManager = [] { s_Log.push_back("setplays"); };
        ZentroAINeighbours.UpdateSoccerAnalyser = [] { s_Log.push_back("analyser"); };
        ZentroAINeighbours.IsDebugFrozen = [] { return s_bFrozen; };
        s_bFrozen = false;
    }
    void TearDown() override {
        for (auto* entry : {&ZentroAINeighbours.UpdateBlackboard, &ZentroAINeighbours.UpdateSetPlayManager,
                            &ZentroAINeighbours.UpdateSoccerAnalyser})
            *entry = nullptr;
        // Tests that didn't install the logging rules made no parameter kinds through this
        // fixture, so the destroy below must not run for them.
        if (m_bRulesInstalled) {
            // The rule bases go before the parameter kinds their rules refer to, and while
            // m_LogQuery and m_Act are still alive.
            for (int32_t t = 0; t < 2; ++t) ZentroAI.GetTeam(t).SetRuleBase(nullptr);
            // Moving each value to the end in turn leaves the list in its order.
            CParameter* mate = CParam_TeamMate::GetConstant(0);
            // Ends with 0 1 2 3 4 whatever the order was before, for example 4 0 1 2 3.
            for (int32_t v = 0; v < 5; ++v) {
                mate->Withdraw(v);
                mate->Restore(v);
            }
            DestroyParameterInstances();
        }
        ZentroAINeighbours.IsDebugFrozen = nullptr;
        MatchFixture::TearDown();
    }

    // An offline match in play after a reset of the AI, every player running
    // a counting skill (type 16) whose updates go to the log.
    void InPlayWithLoggedSkills() {
        // The order matters: the match start overwrites the entries set in SetUp, and the local
        // set-up gives both teams their home rules. The logging entries and the logging rules
        // therefore come after the call that would replace them.
        StartMatch();
        // The match start fills the blackboard's, the set plays', the
        // analyser's and the freeze flag's entries with the real ones.
        ZentroAINeighbours.UpdateBlackboard = [] { s_Log.push_back("blackboard"); };
        ZentroAINeighbours.UpdateSetPlayManager = [] { s_Log.push_back("setplays"); };
        ZentroAINeighbours.UpdateSoccerAnalyser = [] { s_Log.push_back("analyser"); };
        ZentroAINeighbours.IsDebugFrozen = [] { return s_bFrozen; };
        ZentroAI.InitializeForLocalMatch();
        InstallLoggingRules();
        GameState.State = eGameState_FirstHalf;
        GamePlayState.SetState(eGamePlay_InPlay);
        // Comes last, so that a test's first Frame is also the first AI frame after a reset, the
        // one that runs the roles.
        ResetWithLoggedSkills();
    }
    // An AI player's rule evaluation logs "rules T.P" (the frame's roles are
    // all the Sweeper's).
    void InstallLoggingRules() {
        CreateParameterInstances();
        m_bRulesInstalled = true;
        CParameter* agent = CParam_TeamMate::GetVariable("agent");
        auto rule = std::make_shared<CValueRule>();
        rule->AddCondition(&m_LogQuery, agent, true);
        rule->AddAction(&m_Act, agent);
        rule->SetPayoff(m_Payoff);
        for (int32_t t = 0; t < 2; ++t) {
            auto* base = new CLogRuleBase;
            // Filed under the Sweeper alone, the role that Frame gives all ten players before it
            // runs the AI.
            base->AddRule(eRole_Sweeper, rule);
            ZentroAI.SetRuleBase(t, base);
        }
    }
    class CLogRuleBase : public CRuleBase {
    public:
        void Build() override {}
    };
    bool m_bRulesInstalled = false;
    // Turns a rule evaluation into a log entry: team 0 with the values {3} gives "rules 0.3", and
    // a call without values shows -1 as the player.
    RuleTest::CFunctionQuery m_LogQuery{[](const std::vector<int32_t>& values, int32_t team) {
        s_Log.push_back("rules " + std::to_string(team) + "." + std::to_string(values.empty() ? -1 : values[0]));
        return false;
    }};
    RuleTest::CRecordingAction m_Act{"Act"};
    std::shared_ptr<RuleTest::CFunctionPayoff> m_Payoff =
        std::make_shared<RuleTest::CFunctionPayoff>([](const std::vector<int32_t>&, int32_t) { return 1.0f; });
    // The reset comes first, so that the counting skills are what the players carry into the next
    // frame.
    static void ResetWithLoggedSkills() {
        ZentroAI.Reset();
        CSkillPool& pool = CSkillPool::GetInstance();
        // Ten clones cover two teams of five. They are added when the pool has none to hand out,
        // not on each call.
        if (!pool.CanHandOut(eSkill_Unused16)) pool.AddClones(CProbeC(), 10);
        for (int32_t t = 0; t < 2; ++t)
            for (int32_t p = 0; p < 5; ++p) ZentroAI.GetPlayer(t, p).ReplaceSkill(pool.AcquireSkill(eSkill_Unused16));
    }
    static int32_t SkillUpdates() {
        int32_t n = 0;
        // Sums over the clones in use and skips those lying in the pool. The counts keep growing
        // from frame to frame, so Frame works with the difference.
        for (const CSkillPool::SEntry& e : CSkillPool::GetInstance().List(eSkill_Unused16))
            if (e.m_bInUse) n += static_cast<CProbeC*>(e.m_pPooledSkill)->m_Counts.iUpdates;
        return n;
    }
    // One AI frame at the frame number; its log, with "roles T" after the
    // steps before the strategies for each team whose roles were assigned
    // (every role is first set to the Sweeper's, which is never assigned),
    // and "skills N" for the skill updates it ran.
    static std::vector<std::string> Frame(int32_t frame) {
        // Each frame starts from an empty log and from Sweepers, so a changed role afterwards
        // means that this very frame assigned it.
        s_Log.clear();
        FrameNumber = frame;
        for (int32_t t = 0; t < 2; ++t)
            for (int32_t p = 0; p < 5; ++p) ZentroAI.GetPlayer(t, p).SetCurrentRole(eRole_Sweeper);
        const int32_t before = SkillUpdates();
        ZentroAI.UpdateFrame();
        // Role assignment writes no entry of its own, so one is put in afterwards, behind the
        // opening steps and in front of the rule entries. It tells that the roles were assigned in
        // this frame, not at which point.
        auto at = s_Log.begin();
        while (at != s_Log.end() && (*at == "blackboard" || *at == "setplays" || *at == "analyser")) ++at;
        // Player 1 speaks for his team, as an assignment gives all five a role. The insert
        // invalidates the old iterator and returns the new entry's, so at is set anew, and the + 1
        // puts team 1 behind team 0.
        for (int32_t t = 0; t < 2; ++t)
            if (ZentroAI.GetPlayer(t, 1).GetCurrentRole() != eRole_Sweeper)
                at = s_Log.insert(at, "roles " + std::to_string(t)) + 1;
        // Zero updates leave no entry at all, so a frame that did nothing returns an empty log.
        // WhichStatesHaveAnAIFrame relies on that.
        if (const int32_t n = SkillUpdates() - before) s_Log.push_back("skills " + std::to_string(n));
        return s_Log;
    }

    static inline bool s_bFrozen = false;
};

using Log = std::vector<std::string>;

TEST_F(ZentroAITest, TheOfflineSetUpGivesNineAIPlayersAroundTheLocalUser) {
    StartMatch();
    // Unlike the expected 20, as the difficulty of 2 below is unlike the expected 0, so the checks
    // show that the set-up writes both.
    GameRules.GDM = 5.0f;
    for (int32_t t = 0; t < 2; ++t) CDifficultyLevel::GetInstance().SetDifficulty(t, 2);
    ZentroAI.InitializeForOfflineGame();
    int32_t ai = 0;
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            ai += ZentroAI.IsPlayerAIControlled(t, p) ? 1 : 0;
            EXPECT_TRUE(IsPlayerActive(t, p));
        }
    EXPECT_EQ(ai, 9);
    EXPECT_FALSE(ZentroAI.IsPlayerAIControlled(0, 4));
    EXPECT_TRUE(LocalHumanControl.IsControlled(0, 4));
    EXPECT_TRUE(MultiHumanControl.IsControlled(0, 4));
    EXPECT_EQ(CDifficultyLevel::GetInstance().GetDifficulty(0), 0);
    EXPECT_EQ(CDifficultyLevel::GetInstance().GetDifficulty(1), 0);
    EXPECT_EQ(GameRules.GDM, 20.0f);
    EXPECT_EQ(GameState.State, eGameState_FirstHalf);
    EXPECT_TRUE(ZentroAI.IsFirstUpdate());
}

TEST_F(ZentroAITest, TheNetworkSetUpLeavesOnlyTheKeepersToTheAI) {
    StartMatch();
    ZentroAI.InitializeForLocalMatch();
    ZentroAI.GetPlayer(1, 0).SetCurrentRole(eRole_TakingGameEvent);
    ZentroAI.InitializeForNetworkGame();
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) EXPECT_EQ(ZentroAI.IsPlayerAIControlled(t, p), p == 0) << t << p;
    // Zero although both keepers are the AI's: the count leaves player 0 out.
    EXPECT_EQ(ZentroAI.CountAIControlledOutfieldPlayers(), 0);
    EXPECT_FALSE(Game.IsExitRequested());
    // Out of range answers false.
    for (int32_t p = 0; p < 5; ++p) EXPECT_FALSE(ZentroAI.IsPlayerAIControlled(2, p));
    EXPECT_FALSE(ZentroAI.IsPlayerAIControlled(0, 5));
    EXPECT_FALSE(ZentroAI.IsPlayerAIControlled(-1, 0));
}

// Each set-up installs fresh home rules for a team at difficulty 0 to 2 (the
// local match for both without asking); another level keeps the team's. The
// builds draw from the match's sequence, the same for every peer.
TEST_F(ZentroAITest, TheSetUpsInstallTheHomeRulesByDifficulty) {
    StartMatch();
    uint32_t seed = RndSeed = 2024;
    ZentroAI.InitializeForLocalMatch();
    const int localDraws = RandomDraws::DrawsBetween(seed, RndSeed);
    CRuleBase* before[2];
    for (int32_t t = 0; t < 2; ++t) {
        before[t] = ZentroAI.GetTeam(t).GetRuleBase();
        ASSERT_NE(before[t], nullptr);
        EXPECT_EQ(before[t]->GetName(), "Home Rules");
    }
    // The levels the difficulty keeps are 0 to 2; the seam shows another.
    const auto difficulty = ZentroAINeighbours.GetDifficulty.Get();
    // 2 lies in the range that gets fresh rules and 3 just outside it, so a single set-up shows
    // both outcomes. The addresses kept in before tell a new base from the old one.
    ZentroAINeighbours.GetDifficulty = [](int32_t team) { return team == 0 ? 2 : 3; };
    seed = RndSeed = 2024;
    ZentroAI.InitializeForNetworkGame();
    const int networkDraws = RandomDraws::DrawsBetween(seed, RndSeed);
    ZentroAINeighbours.GetDifficulty = difficulty;
    EXPECT_NE(ZentroAI.GetTeam(0).GetRuleBase(), before[0]);
    EXPECT_EQ(ZentroAI.GetTeam(0).GetRuleBase()->GetName(), "Home Rules");
    EXPECT_EQ(ZentroAI.GetTeam(1).GetRuleBase(), before[1]);
    // Twelve draws a build.
    EXPECT_EQ(localDraws, 24);
    // The local match builds for both teams, 2 * 12 = 24 draws; this network set-up builds for
    // team 0 alone and so makes 12.
    EXPECT_EQ(networkDraws, 12);
}

// Over five frames the rules of each AI outfield player are evaluated once, at most one player per
// team and frame, in the order 1, 3, 2, 4 after the frame with the roles. In the last of the five
// team 0 has no entry, since its player 4 belongs to the local user.
TEST_F(ZentroAITest, TheFiveFrameCycleAfterAResetAndBelowFrameZero) {
    InPlayWithLoggedSkills();
    const Log head = {"blackboard", "setplays"};
    auto with = [&](Log middle) {
        Log l = head;
        l.insert(l.end(), middle.begin(), middle.end());
        l.push_back("skills 9"); // the local user's player is not the AI's
        return l;
    };
    const Log expected[10] = {
        with({"analyser", "roles 0", "roles 1"}), with({"rules 0.1", "rules 1.1"}), with({"rules 0.3", "rules 1.3"}),
        with({"rules 0.2", "rules 1.2"}),         with({"rules 1.4"}), with({"analyser", "roles 0", "roles 1"}),
        with({"rules 0.1", "rules 1.1"}),         with({"rules 0.3", "rules 1.3"}), with({"rules 0.2", "rules 1.2"}),
        with({"rules 1.4"}),
    };
    // Frames 0 to 9 go through the cycle twice, and the loop below uses the same table with f +
    // 10, so frame -9 has to match frame 1. In C++ -9 % 5 is -4, so a plain remainder would not
    // land on step 1.
    for (int32_t f = 0; f < 10; ++f) EXPECT_EQ(Frame(f), expected[f]) << "frame " << f;
    // The cycle holds below frame 0 too.
    for (int32_t f = -10; f < 0; ++f) EXPECT_EQ(Frame(f), expected[f + 10]) << "frame " << f;

    // The first step after a reset runs the roles whatever the frame; the
    // cycle then goes on by the frame number.
    ResetWithLoggedSkills();
    // 7 is step 2 of the cycle, which would evaluate player 3; after the reset the roles run in
    // its place. 8 is step 3 as usual, so player 2 comes next and player 3 waits for the following
    // cycle.
    EXPECT_EQ(Frame(7), with({"analyser", "roles 0", "roles 1"}));
    EXPECT_EQ(Frame(8), with({"rules 0.2", "rules 1.2"}));
}

TEST_F(ZentroAITest, WhichStatesHaveAnAIFrame) {
    InPlayWithLoggedSkills();
    // The last row keeps the play state of the first and changes the phase alone, so the two
    // values are shown to count separately.
    const struct {
        int32_t phase;
        int32_t play;
        bool runs;
    } cases[] = {
        {eGameState_FirstHalf, eGamePlay_InPlay, true},          {eGameState_FirstHalf, eGamePlay_TakingThrowIn, true},
        {eGameState_FirstHalf, eGamePlay_TakingCorner, true},    {eGameState_FirstHalf, eGamePlay_TakingGoalKick, true},
        {eGameState_FirstHalf, eGamePlay_KickOff, false},        {eGameState_FirstHalf, eGamePlay_TakingFreeKick, false},
        {eGameState_Penalties, eGamePlay_InPlay, false},
    };
    for (const auto& c : cases) {
        GameState.State = c.phase;
        GamePlayState.SetState(c.play);
        EXPECT_EQ(Frame(1).empty(), !c.runs) << c.phase << " " << c.play;
    }
}

TEST_F(ZentroAITest, TheDebugFreezeAndTheStrategyStepMode) {
    InPlayWithLoggedSkills();
    // Uses up the first step after the reset, which would run the roles whatever the frame number;
    // the frames below then follow their numbers.
    Frame(0);
    s_bFrozen = true;
    EXPECT_EQ(Frame(1), (Log{"blackboard", "setplays"})) << "frozen: neither strategies nor skills";

    // Left Shift and P: strategies on every frame even when frozen, never
    // skills.
    ZentroAINeighbours.IsKeyDown = [](int32_t scan) { return scan == CZentroAI::c_iLeftShiftScanCode; };
    ZentroAINeighbours.LastKey = [] { return CZentroAI::c_uStepModeKey; };
    // The keys act through Update, while Frame calls UpdateFrame. Both key entries are cleared
    // right after, so the later frames run without held keys.
    ZentroAI.Update();
    ZentroAINeighbours.IsKeyDown = nullptr;
    ZentroAINeighbours.LastKey = nullptr;
    ASSERT_TRUE(ZentroAI.IsStrategyStepMode());
    // The freeze is still on, yet the rules of step 2 run. Once it is lifted, frame 3 runs the
    // rules of step 3 and still no skills, so it is the mode that holds the skills back.
    EXPECT_EQ(Frame(2), (Log{"blackboard", "setplays", "rules 0.3", "rules 1.3"}));
    s_bFrozen = false;
    EXPECT_EQ(Frame(3), (Log{"blackboard", "setplays", "rules 0.2", "rules 1.2"}));
}

TEST_F(ZentroAITest, DebugKeysOnlyOfflineAndNeverOnFramesSimulatedAgain) {
    const struct {
        const char* what;
        int32_t mode;
        bool resimulating;
        bool acts;
    } cases[] = {
        {"offline", eGameMode_LocalMatch, false, true},
        {"online", eGameMode_OnlineMatch, false, false},
        {"in playback", eGameMode_ReplayPlayback, false, false},
        {"re-simulated", eGameMode_LocalMatch, true, false},
    };
    // Left Shift held and L pressed (over the match's own answers).
    auto pressKeys = [] {
        ZentroAINeighbours.IsKeyDown = [](int32_t scan) { return scan == CZentroAI::c_iLeftShiftScanCode; };
        // Gives the same key at each call, so every Update made offline counts as a new press.
        ZentroAINeighbours.LastKey = [] { return CZentroAI::c_uTeam1ToggleKey; };
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameMode = eGameMode_LocalMatch;
        StartMatch();
        pressKeys();
        // Leaves player 3 of team 1 without the AI, so that finding him AI-controlled after Update
        // shows that the key acted.
        ZentroAI.InitializeForNetworkGame();
        GameMode = c.mode;
        Replay.SetResimulating(c.resimulating);
        ZentroAI.Update();
        Replay.SetResimulating(false);
        EXPECT_EQ(ZentroAI.IsDebugToggleOn(1), c.acts);
        EXPECT_EQ(ZentroAI.IsPlayerAIControlled(1, 3), c.acts);
        EXPECT_FALSE(ZentroAI.IsPlayerAIControlled(0, 3)) << "the other team's toggle";
    }
    GameMode = eGameMode_LocalMatch;
    // Pressed again: the outfield players go back, the keeper stays.
    ZentroAI.Update();
    // The last row didn't act, so the toggle was off: the Update before this one turned it on, and
    // this one turns it off again.
    ZentroAI.Update();
    EXPECT_FALSE(ZentroAI.IsDebugToggleOn(1));
    EXPECT_FALSE(ZentroAI.IsPlayerAIControlled(1, 3));
    EXPECT_TRUE(ZentroAI.IsPlayerAIControlled(1, 0));
    ZentroAINeighbours.IsKeyDown = nullptr;
    ZentroAINeighbours.LastKey = nullptr;
}

TEST_F(ZentroAITest, HandOverKeepsAnAIPlayerAsHeIsAndHandsToAHuman) {
    StartMatch();
    ZentroAI.InitializeForLocalMatch();
    CTeamPlayer& player = ZentroAI.GetPlayer(1, 2);
    player.SetCurrentRole(eRole_Receiver);
    ISkill* skill = player.GetCurrentSkill();
    ZentroAI.SetPlayerToBeAIControlled(1, 2);
    EXPECT_EQ(player.GetCurrentRole(), eRole_Receiver) << "already AI-controlled: not reset";
    EXPECT_EQ(player.GetCurrentSkill(), skill);

    // With false the human is entered in the multi control and not in the local one; the call with
    // true below enters him in the local one.
    ZentroAI.SetPlayerToBeHumanControlled(1, 2, false);
    EXPECT_FALSE(ZentroAI.IsPlayerAIControlled(1, 2));
    EXPECT_TRUE(MultiHumanControl.IsControlled(1, 2));
    EXPECT_FALSE(LocalHumanControl.IsControlled(1, 2));
    ZentroAI.SetPlayerToBeHumanControlled(1, 3, true);
    EXPECT_TRUE(LocalHumanControl.IsControlled(1, 3));

    // Giving the ball puts it at his feet and makes him the one with it.
    PlayerAnim.Inst(1, 2).Pos() = {700.0f, -300.0f, 0.0f};
    // Held and 80 up, so that GiveBall has a flag to clear and a height to bring down.
    PlayerAction.m_bIsAnyPlayerHoldingBall = true;
    Ball.SetPos({0.0f, 0.0f, 80.0f});
    player.GiveBall();
    EXPECT_EQ(Ball.GetPos(), (QvVec3{700.0f, -300.0f, 0.0f}));
    EXPECT_EQ(PlayerAction.m_iTeamWithBall, 1);
    EXPECT_EQ(PlayerAction.m_iPlayerWithBall, 2);
    EXPECT_EQ(PlayerAction.m_iActionPlayer, 2);
    EXPECT_FALSE(PlayerAction.m_bIsAnyPlayerHoldingBall);

    ZentroAI.ExorciseAIFromAllPlayers();
    EXPECT_EQ(ZentroAI.CountAIControlledOutfieldPlayers(), 0);
    EXPECT_FALSE(ZentroAI.IsPlayerAIControlled(0, 0));
    EXPECT_TRUE(ZentroAI.IsFirstUpdate());
}

TEST_F(ZentroAITest, TheRootsSnapshotRoundTripsWithoutCompareLines) {
    StartMatch();
    ZentroAI.InitializeForLocalMatch();
    CTeamPlayer& player = ZentroAI.GetPlayer(1, 3);
    // This skill has data of its own, the target, so the round trip covers more than the skill's
    // type. The cast holds because the pool was asked for this very type.
    auto* zone = static_cast<CSkillHA_MoveOutOfGKProtectionZone*>(
        CSkillPool::GetInstance().AcquireSkill(eSkillHA_MoveOutOfGKProtectionZone));
    zone->SetTarget(&player, {-3000.0f, 450.0f, 0.0f});
    player.AssignSkill(zone);
    ZentroAI.GetPlayer(0, 2).SetCurrentRole(eRole_ActiveDefender);
    CRobustSnapshot s;
    s.Reset();
    ZentroAI.Write(s);

    ZentroAI.ResetToStartUp();
    s.ResetReadPosition();
    ZentroAI.Read(s);
    EXPECT_TRUE(s.IsFullyRead());
    // An ASSERT, since the cast below is valid only for a skill of this type.
    ASSERT_EQ(player.GetCurrentSkillType(), eSkillHA_MoveOutOfGKProtectionZone);
    const QvVec3 target = static_cast<const CSkillHA_MoveOutOfGKProtectionZone*>(player.GetCurrentSkill())->GetTarget();
    EXPECT_EQ(target.x, -3000.0f);
    EXPECT_EQ(ZentroAI.GetPlayer(0, 2).GetCurrentRole(), eRole_ActiveDefender);
    EXPECT_TRUE(ZentroAI.IsPlayerAIControlled(1, 3));

    std::vector<std::string> lines;
    SetSnapShotCompareSink([](const char* line, void* out) { static_cast<std::vector<std::string>*>(out)->push_back(line); },
                           &lines);
    s.ResetReadPosition();
    EXPECT_TRUE(ZentroAI.Compare(s, "   <AI> "));
    EXPECT_TRUE(lines.empty()) << lines.front();
    // A difference comes under its team's and its player's headers.
    ZentroAI.GetPlayer(1, 3).SetCurrentRole(eRole_Interceptor);
    s.ResetReadPosition();
    EXPECT_FALSE(ZentroAI.Compare(s, "   <AI> "));
    SetSnapShotCompareSink(nullptr, nullptr);
    // Team 0 agrees and gets no header. The player's header already shows the new role, and the
    // field line gives the live value first and the snapshot's second: Interceptor now, Passive
    // when Write ran. The line with a single blank closes the block.
    const std::vector<std::string> expected = {
        "----------------------------------- team 1 ------------------------------------",
        "<AI>[1][3]<Interceptor><HA_MoveOutOfGKProtectionZone>",
        "m_iCurrentRole:  Interceptor != Passive",
        " ",
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(ZentroAITest, PausedFramesDrawNothingAndLeaveTheRecordAsItWas) {
    StartMatch();
    PlayToFirstHalfInPlay();
    // A frame on which the players' skills draw.
    bool drew = false;
    for (int32_t i = 0; i < 500 && !drew; ++i) {
        const uint32_t seed = RndSeed;
        Step();
        drew = RndSeed != seed;
    }
    // Without a frame known to draw, an unchanged seed during the pause would prove nothing.
    ASSERT_TRUE(drew) << "the AI draws while the match runs";

    Game.SetPaused(true);
    const uint32_t pausedSeed = RndSeed;
    const uint32_t crc = StateCrc();
    StepFrames(10);
    EXPECT_EQ(RndSeed, pausedSeed);
    EXPECT_EQ(StateCrc(), crc);
    Game.SetPaused(false);
}

} // namespace
