// One AI frame of a match in play with all ten footballers the AI's, each
// running a positioning skill: the five-frame cycle and every skill's update;
// the same with both teams deciding by a small rule base (the roles, the
// coordination graph and one player's rules in each frame), with the
// costliest frame of the cycle beside the mean; and the build of that rule
// base. The stand-in players take the kick-off and are then removed; the
// world is held still between frames, so each measured frame sees the same
// pitch. Reported as the median over repetitions.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "AI/Actions/AIActions.h"
#include "AI/Actions/Payoffs/PayoffFunctions.h"
#include "AI/Rules/ContextQuery.h"
#include "AI/RuleBases/RuleBaseHome.h"
#include "AI/Rules/RuleBase.h"

#include "AI/Skills/Skill.h"
#include "AI/Skills/SkillPool.h"
#include "AI/TeamAI/TeamAI.h"
#include "AI/Skills/TeamPlayer.h"
#include "AI/TeamAI/ZentroAI.h"
#include "Control/HumanControl/HumanControl.h"
#include "Game/Game/Game.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "MatchCore/MatchState/GameState.h"
#include "MatchRunner.h"
#include "Platform/Clock/Clock.h"
#include "Player/MyPlayerAvatar.h"
#include "Player/PlayerAvatar.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvMaths/QvRandom.h"

namespace {

constexpr uint32_t c_uEnterKey = 13;
// Keepers wait and watch the ball; the outfielders each run another
// positioning skill.
constexpr int32_t c_aiSkillOfPlayer[5] = {eSkill_WaitAndTrackBall, eSkill_MoveToRandomPitchPosition,
                                          eSkill_JostleForPosition, eSkill_KeepGoodPosition,
                                          eSkill_GetInShootingPos};

void Step(uint32_t key = 0) {
    Game.SetLastKey(key);
    Game.UpdateFrame();
    if (!Game.IsPaused()) ++FrameNumber;
}

// A local match from its first half's kick-off taken, every slot the AI's
// with its skill; false when the match could not be set up.
bool SetUpMatchInPlay(std::string& error) {
    QvConfig.DebugOutput = QvConfig.DebugAssert = QvConfig.DebugString = false;
    QvConfig.DebugMessage = true;
    GameMode = eGameMode_LocalMatch;
    if (!OpenMatchSounds("", error)) return false;
    if (!PlayerAvatar.ListAllItems()) {
        error = "the avatar list did not load";
        return false;
    }
    MyPlayerAvatar.RandomiseBotAvatars();
    if (!(Game.Create() && Game.PrepareWorld())) {
        error = "the match modules could not be created";
        return false;
    }
    GameRules = CGameRules();
    GameRules.GDM = 5.0f;
    Game.SetMatchSeed(1);
    Game.SetGameEntered(true);
    Game.PrepareGame();
    Game.StartGame();
    Step(c_uEnterKey);
    for (int32_t i = 0; i < 20000 && GamePlayState.State() != eGamePlay_InPlay; ++i) Step();
    if (GameState.State != eGameState_FirstHalf || GamePlayState.State() != eGamePlay_InPlay) {
        error = "the kick-off was not taken";
        return false;
    }
    MultiHumanControl.SetIsControlled(0, 4, false);
    LocalHumanControl.SetLocalPlayer(-1, -1);
    CSkillPool& pool = CSkillPool::GetInstance();
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            ZentroAI.SetPlayerToBeAIControlled(t, p);
            ZentroAI.GetPlayer(t, p).ReplaceSkill(pool.AcquireSkill(c_aiSkillOfPlayer[p]));
        }
    return true;
}

// A condition that always holds: the rules' queries are not in the bench.
class CAlways : public IContextQuery {
public:
    bool Evaluate(const CParameterList&, int32_t) override { return true; }
    std::string GetName() const override { return "Always"; }
};

// Passes, chips and dribbles worth the ball's next point for the passer;
// moves and marking by constant and random payoffs for the others; the tackle
// decision for the active defender.
class CBenchRuleBase : public CRuleBase {
public:
    CBenchRuleBase() { Build(); }
    void Build() override {
        static CAlways always;
        CParameter* agent = CParam_TeamMate::GetVariable("agent");
        CParameter* mate = CParam_TeamMate::GetVariable("t1");
        CParameter* dir = CParam_Direction::GetVariable("dir1");
        auto kind = [](int32_t k) { return CParam_TeamMate::GetConstant(k); };
        const auto ballPosition = std::make_shared<CCGPayoffFunc_BallPosition>();
        const auto random = std::make_shared<CCGPayoffFunc_RandValue>(0.0f, 10.0f);
        const auto tackling = std::make_shared<CCGPayoffFunc_Tackling>();
        auto rule = [&](int32_t role, IAction& action, CParameter* p2, CParameter* p3,
                        const std::shared_ptr<ICGPayoffFunction>& payoff, CParameter* q1, CParameter* q2,
                        CParameter* q3) {
            auto r = std::make_shared<CValueRule>();
            r->AddCondition(&always, agent, true);
            if (p3) r->AddAction(&action, agent, p2, p3);
            else if (p2) r->AddAction(&action, agent, p2);
            else r->AddAction(&action, agent);
            if (q1) r->SetPayoff(payoff, q1, q2, q3);
            else r->SetPayoff(payoff);
            AddRule(role, r);
        };
        rule(eRole_Passer, CPassBallToTeamMate::GetInstance(), mate, dir, ballPosition, mate, dir, kind(0));
        rule(eRole_Passer, CChipBallToTeamMate::GetInstance(), mate, dir, ballPosition, mate, dir, kind(1));
        rule(eRole_Passer, CDribbleInDirection::GetInstance(), dir, nullptr, ballPosition, agent, dir, kind(2));
        for (int32_t role : {eRole_Receiver, eRole_Passive, eRole_PassiveDefender}) {
            rule(role, CMoveInDirection::GetInstance(), dir, nullptr, random, nullptr, nullptr, nullptr);
            rule(role, CMoveToSPOffset::GetInstance(), dir, nullptr, random, nullptr, nullptr, nullptr);
            rule(role, CMoveToStrategicPosition::GetInstance(), nullptr, nullptr,
                 std::make_shared<CCGPayoffFunc_ConstValue>(5.0f), nullptr, nullptr, nullptr);
        }
        rule(eRole_ActiveDefender, CTackleOpponent::GetInstance(), nullptr, nullptr, tackling, nullptr, nullptr,
             nullptr);
        rule(eRole_ActiveDefender, CMarkBallOwner::GetInstance(), nullptr, nullptr, random, nullptr, nullptr,
             nullptr);
        rule(eRole_Interceptor, CInterceptBall::GetInstance(), nullptr, nullptr,
             std::make_shared<CCGPayoffFunc_ConstValue>(50.0f), nullptr, nullptr, nullptr);
        rule(eRole_GoalKeeper, CGKTendGoal::GetInstance(), nullptr, nullptr, random, nullptr, nullptr, nullptr);
    }
};

// The match in play on the manual clock; false (the run skipped) when it
// could not be set up.
bool StartBenchMatch(benchmark::State& state, Platform::ManualClock& clock) {
    Platform::SetClock(&clock);
    std::string error;
    if (SetUpMatchInPlay(error)) return true;
    state.SkipWithError(error.c_str());
    Platform::SetClock(nullptr);
    return false;
}

void TearDownMatch() {
    Game.SetGameEntered(false);
    Game.Release();
    CloseMatchSounds();
    Platform::SetClock(nullptr);
}

void OneAIFrame(benchmark::State& state) {
    Platform::ManualClock clock;
    if (!StartBenchMatch(state, clock)) return;
    // Skills alone: the set-up's home rules decide nothing here.
    for (int32_t t = 0; t < 2; ++t) ZentroAI.GetTeam(t).SetRuleBase(nullptr);
    int32_t running = 0;
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p)
            if (ZentroAI.IsPlayerAIControlled(t, p) && ZentroAI.GetPlayer(t, p).GetCurrentSkill()) ++running;
    const uint32_t seed = RndSeed;
    const int32_t frame = FrameNumber;
    for (auto _ : state) {
        ZentroAI.UpdateFrame();
        ++FrameNumber;
    }
    state.counters["AI players"] = running;
    RndSeed = seed;
    FrameNumber = frame;
    TearDownMatch();
}

BENCHMARK(OneAIFrame)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The rule base of the argument: 0 the bench's own small one, 1 the home
// rules every match plays by.
CRuleBase* NewRuleBase(int64_t kind) {
    if (kind == 0) return new CBenchRuleBase;
    return new CRuleBaseHome;
}
const char* RuleBaseLabel(int64_t kind) { return kind == 0 ? "bench rules" : "home rules"; }

// Each iteration is one whole cycle: its time is the mean frame's, and
// "costliest frame us" the mean time of the cycle's dearest frame.
void OneAIFrameWithStrategies(benchmark::State& state) {
    Platform::ManualClock clock;
    if (!StartBenchMatch(state, clock)) return;
    // The AI root owns the parameter kinds; building them again is a no-op.
    CreateParameterInstances();
    for (int32_t t = 0; t < 2; ++t) ZentroAI.SetRuleBase(t, NewRuleBase(state.range(0)));
    state.SetLabel(RuleBaseLabel(state.range(0)));
    const uint32_t seed = RndSeed;
    const int32_t frame = FrameNumber;
    FrameNumber -= FrameNumber % 5;
    double perFrame[5] = {};
    int64_t cycles = 0;
    for (auto _ : state) {
        double total = 0.0;
        for (int32_t f = 0; f < 5; ++f) {
            const auto start = std::chrono::steady_clock::now();
            ZentroAI.UpdateFrame();
            const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
            perFrame[f] += us;
            total += us;
            ++FrameNumber;
        }
        ++cycles;
        state.SetIterationTime(total / 5.0 * 1e-6);
    }
    if (cycles > 0) state.counters["costliest frame us"] = *std::max_element(perFrame, perFrame + 5) / (double)cycles;
    RndSeed = seed;
    FrameNumber = frame;
    for (int32_t t = 0; t < 2; ++t) ZentroAI.GetTeam(t).SetRuleBase(nullptr);
    TearDownMatch();
}

BENCHMARK(OneAIFrameWithStrategies)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void BuildRuleBase(benchmark::State& state) {
    CreateParameterInstances();
    const uint32_t seed = RndSeed;
    for (auto _ : state) {
        std::unique_ptr<CRuleBase> base(NewRuleBase(state.range(0)));
        benchmark::DoNotOptimize(base.get());
    }
    state.SetLabel(RuleBaseLabel(state.range(0)));
    RndSeed = seed;
}

BENCHMARK(BuildRuleBase)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
