// The AI actions in a match: their names and single instances, the skill
// each hands its player, the points the moves and passes aim at, the pass
// actions' respect for a running skill, and the power-ups.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "AI/Actions/AIActionNeighbours.h"
#include "AI/Actions/AIActions.h"
#include "AI/PlaySkills/PassingSkills.h"
#include "AI/Skills/PositioningSkills.h"
#include "AI/Skills/SkillSetUps.h"
#include "AI/Skills/SkillPool.h"
#include "AI/Solvers/PassSolver.h"
#include "AI/Skills/AINeighbours.h"
#include "AI/Skills/TeamPlayer.h"
#include "AI/TeamAI/ZentroAI.h"
#include "Ball/Ball/Ball.h"
#include "Control/HumanControl/HumanControl.h"
#include "Game/MatchTestSupport/MatchFixture.h"
#include "MatchCore/Pitch/Pitch.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAnim.h"

namespace {

// The power-ups used.
std::vector<std::string> s_PowerUps;

// Stands for the marking skill until its class is in the pool. Like that
// class it keeps its opponent as the one int of its record.
class CTestMarkSkill : public TSkill<CTestMarkSkill, eSkill_MarkPlayer>, public IMarkPlayerSetUp {
public:
    // -1 stands for no opponent, so a clone handed out again does not carry over the one it marked
    // before.
    void Reset() override {
        ResetBase(false);
        m_iOpponent = -1;
    }
    // Base part first, then the opponent; Read and Compare have to go through the record in the
    // same order.
    void Write(CRobustSnapshot& s) override {
        WriteBase(s);
        s.WriteInt(m_iOpponent);
    }
    void Read(CRobustSnapshot& s) override {
        ReadBase(s);
        s.ReadInt(m_iOpponent);
    }
    bool Compare(CRobustSnapshot& s, const char*) override {
        // The base result is stored first and combined last, so both comparisons run and the
        // snapshot is read through to the end even when the base part differs.
        const bool base = CompareBase(s);
        return CompareSkillInt(s, m_iOpponent, "   <skill data> m_iOpponentID ", " != ") && base;
    }
    // Start, Update and Stop do nothing, so a test sees just which skill was handed over and with
    // which opponent.
    void Start(CTeamPlayer*) override {}
    void Update(CTeamPlayer*) override {}
    void Stop(CTeamPlayer*) override {}
    const char* GetName() const override { return "MarkProbe"; }
    void SetOpponent(int32_t opponent) override { m_iOpponent = opponent; }

private:
    int32_t m_iOpponent = -1;
};

// The opponent a marking skill was given, read from its record.
int32_t MarkedOpponent(ISkill* skill) {
    CRobustSnapshot snapshot;
    snapshot.Reset();
    skill->Write(snapshot);
    snapshot.ResetReadPosition();
    // -9 is neither the -1 of a reset skill nor a player number, so a read that delivers nothing
    // cannot pass for a real answer.
    int32_t opponent = -9;
    // This relies on the opponent being the first int delivered after the rewind; a skill that
    // wrote another int ahead of it would need a different helper.
    snapshot.ReadInt(opponent);
    return opponent;
}

// The running pass; null when the player runs something else.
const CSkill_PassBall* RunningPass(const CTeamPlayer& player) {
    // The cast gives null for another skill type as well as for a null pointer, so the tests
    // assert on the result before using it.
    return dynamic_cast<const CSkill_PassBall*>(player.GetCurrentSkill());
}

// Starts each test in the first half of a local match, with the ball on the origin and the
// neighbouring subsystems replaced by lambdas whose results can be worked out by hand. The helpers
// build parameter lists and put players into a known skill.
class AIActionsTest : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        StartInFirstHalf();
        ZentroAI.InitializeForLocalMatch();
        // Mate, Dir and Opp hand out shared parameter constants, so these instances must exist
        // before a test builds a list.
        CreateParameterInstances();
        CSkillPool& pool = CSkillPool::GetInstance();
        // The pool is a shared instance and may still hold clones added by an earlier test, so
        // they are added only when it has none to hand out.
        if (!pool.CanHandOut(eSkill_MarkPlayer)) pool.AddClones(CTestMarkSkill(), 4);
        // The list lives outside the fixture and would otherwise keep the entries of the previous
        // test.
        s_PowerUps.clear();
        // The x value encodes the arguments: team 0, passer 1, receiver 4 gives 0 + 10 + 4 = 14,
        // so swapped arguments show up. The height of 50 lets a test see that the action drops it.
        AIActionNeighbours.CalcLeadingPassPos = [](int32_t team, int32_t passer, int32_t receiver) {
            return QvVec3{100.0f * team + 10.0f * passer + receiver, -700.0f, 50.0f};
        };
        AIActionNeighbours.TryRaiseGoalShield = [](int32_t team, int32_t player) {
            s_PowerUps.push_back("shield " + std::to_string(team) + "." + std::to_string(player));
        };
        AIActionNeighbours.UseShockWave = [](int32_t team, int32_t player) {
            s_PowerUps.push_back("wave " + std::to_string(team) + "." + std::to_string(player));
        };
        // The same point for everybody; the test of the moves repeats it as sp and has to change
        // along with it.
        AINeighbours.GetStrategicPosition = [](int32_t, int32_t) { return QvVec3{-2000.0f, 300.0f, 0.0f}; };
        Ball.SetPos({0.0f, 0.0f, 0.0f});
    }
    // The entries are global, so they are cleared here to keep these lambdas out of later tests.
    // The parameter instances go before the base fixture is torn down, the reverse of SetUp.
    void TearDown() override {
        for (auto* entry : {&AIActionNeighbours.TryRaiseGoalShield, &AIActionNeighbours.UseShockWave}) *entry = nullptr;
        AIActionNeighbours.CalcLeadingPassPos = nullptr;
        AINeighbours.GetStrategicPosition = nullptr;
        DestroyParameterInstances();
        MatchFixture::TearDown();
    }

    static CParameterList Params(std::initializer_list<CParameter*> list) { return CParameterList(list); }
    static CParameter* Mate(int32_t v) { return CParam_TeamMate::GetConstant(v); }
    static CParameter* Dir(int32_t v) { return CParam_Direction::GetConstant(v); }
    static CParameter* Opp(int32_t v) { return CParam_Opponent::GetConstant(v); }

    // Team 0's player running a fresh wait skill (finished: any offer replaces it).
    static CTeamPlayer& Ready(int32_t player) {
        // Serves team 0 alone; tests that need a player of team 1 replace his skill by hand.
        CTeamPlayer& p = ZentroAI.GetPlayer(0, player);
        p.ReplaceSkill(CSkillPool::GetInstance().AcquireSkill(eSkill_WaitAndTrackBall));
        return p;
    }
    // What a player runs after an offer of the type: the type, or the wait
    // skill he had while the pool cannot hand the type out.
    static int32_t Offered(int32_t type) {
        // Lets a row stay valid whether or not the pool has the skill: the expected type follows
        // what the pool can hand out at that moment.
        return CSkillPool::GetInstance().CanHandOut(type) ? type : eSkill_WaitAndTrackBall;
    }
    // Counts the pool entries marked in use, so a test can tell whether an action took a skill
    // even if the player never ran it.
    static int32_t InUse(int32_t type) {
        int32_t n = 0;
        for (const CSkillPool::SEntry& e : CSkillPool::GetInstance().List(type)) n += e.m_bInUse ? 1 : 0;
        return n;
    }
};

// Each row calls GetInstance twice, so the two references can be compared by address to show that
// a class has one instance.
TEST_F(AIActionsTest, NamesShortNamesAndOneInstancePerClass) {
    const struct {
        IAction& action;
        IAction& again;
        const char* name;
        const char* shortName;
    } cases[] = {
#define ROW(cls, name, shortName) {cls::GetInstance(), cls::GetInstance(), name, shortName}
        ROW(CChipBallToTeamMate, "ChipBall", "ChipBall"),
        ROW(CClearBall, "ClearBall", "ClearBall"),
        ROW(CCrossBall, "CrossBall", "CrossBall"),
        ROW(CDribbleInDirection, "DribbleInDir", "DribbleInDir"),
        ROW(CDummySkillForTesting, "DummySkillForTesting", "DummySkillForTesting"),
        ROW(CGetInShootingPos, "GetInShootingPos", "GetInShootingPos"),
        ROW(CGKMoveToStrategicPosition, "MoveToStrategicPo", "MoveToStrategicPo"),
        ROW(CGKTendGoal, "TendGoal", "TendGoal"),
        ROW(CInterceptBall, "InterceptBall", "InterceptBall"),
        ROW(CJostleForPosition, "JostleForPosition", "JostleForPosition"),
        ROW(CMakeLeadingPassToTeamMate, "LeadingPass", "PassBall"),
        ROW(CMarkBallOwner, "MarkBallOwner", "MarkBallOwner"),
        ROW(CMarkReceiver, "MarkReceiver", "MarkReceiver"),
        ROW(CMoveInDirection, "MoveInDir", "MoveInDir"),
        ROW(CMoveToRandomPos, "MoveToRandomPos", "MoveToRandomPos"),
        ROW(CMoveToSPOffset, "MoveToSPOffset", "MoveToSPOffset"),
        ROW(CMoveToStrategicPosition, "MoveToStrategicPosition", "MoveToStratPos"),
        ROW(CPassBallToHumanPlayer, "PassBallToHumanPlayer", "PassBallToHumanPlayer"),
        ROW(CPassBallToTeamMate, "PassBall", "PassBall"),
        ROW(CShootBall, "StrikeBall", "StrikeBall"),
        ROW(CTackleOpponent, "Tackle", "Tackle"),
        ROW(CTakeGameEvent, "TakeGameEvent", "TakeGameEvent"),
        ROW(CUseGoalShield, "UseGoalShield", "UseGoalShield"),
        ROW(CUseShockWave, "UseShockWave", "UseShockWave"),
        ROW(CWaitAndTrackBall, "WaitAndTrackBall", "WaitAndTrackBall"),
#undef ROW
    };
    // Guards the size of the table, so a row dropped by accident does not go unnoticed.
    EXPECT_EQ(std::size(cases), 25u);
    std::vector<const std::string*> names;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(&c.action, &c.again);
        EXPECT_EQ(c.action.GetName(), c.name);
        EXPECT_EQ(c.action.GetShortName(), c.shortName);
        // The rule engine tells actions apart by the name's object.
        EXPECT_EQ(&c.action.GetName(), &c.again.GetName());
        // Pointers are compared, not texts: each action needs a name object of its own. Short
        // names are left out of this, and "PassBall" does serve two actions there.
        for (const std::string* other : names) EXPECT_NE(other, &c.action.GetName());
        names.push_back(&c.action.GetName());
    }
}

TEST_F(AIActionsTest, EachActionOffersItsSkill) {
    const struct {
        IAction& action;
        int32_t skill; // what the player runs afterwards
    } cases[] = {
        {CWaitAndTrackBall::GetInstance(), eSkill_WaitAndTrackBall},
        {CMoveToStrategicPosition::GetInstance(), eSkill_MoveToStrategicPosition},
        // Named after a type the pool has no skill of.
        {CGKMoveToStrategicPosition::GetInstance(), eSkill_MoveToStrategicPosition},
        {CDummySkillForTesting::GetInstance(), eSkill_DummySkill},
        {CMoveToRandomPos::GetInstance(), eSkill_MoveToRandomPitchPosition},
        {CJostleForPosition::GetInstance(), eSkill_JostleForPosition},
        {CGetInShootingPos::GetInstance(), eSkill_GetInShootingPos},
        {CCrossBall::GetInstance(), eSkill_CrossBall},
        {CMarkBallOwner::GetInstance(), eSkill_MarkPlayer},
        {CClearBall::GetInstance(), eSkill_ClearBall},
        {CShootBall::GetInstance(), eSkill_ShootBallAtGoal},
        {CTakeGameEvent::GetInstance(), eSkill_TakeGameEvent},
        // Skills not in the pool yet change nothing.
        {CTackleOpponent::GetInstance(), Offered(eSkill_TackleOpponent)},
        {CInterceptBall::GetInstance(), Offered(eSkill_InterceptBall)},
        {CGKTendGoal::GetInstance(), Offered(eSkillGK_TendGoal)},
    };
    // Ready gives player 2 a fresh wait skill for each row, so a skill left by the previous action
    // cannot satisfy the check.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action.GetName());
        CTeamPlayer& player = Ready(2);
        // The first parameter names the acting player and the second argument his team. Surplus
        // parameters are harmless here, as the other tests pass longer lists to the same
        // interface.
        c.action.Execute(Params({Mate(2)}), 0);
        EXPECT_EQ(player.GetCurrentSkillType(), c.skill);
        EXPECT_EQ(ZentroAI.GetPlayer(0, 1).GetCurrentSkillType(), eSkill_WaitAndTrackBall) << "only the acting player";
    }

    // The cross is aimed for its player's team, about the penalty spot it
    // attacks; the ball owner is the last player of the team with the ball
    // to act on it.
    for (int32_t team : {0, 1}) {
        SCOPED_TRACE(team);
        // Set up by hand because Ready covers team 0 and the cross is tried for both teams.
        CTeamPlayer& crosser = ZentroAI.GetPlayer(team, 3);
        crosser.ReplaceSkill(CSkillPool::GetInstance().AcquireSkill(eSkill_WaitAndTrackBall));
        CCrossBall::GetInstance().Execute(Params({Mate(3)}), team);
        // Has to be an assertion that ends the test, since the static_cast below is valid only for
        // a cross skill.
        ASSERT_EQ(crosser.GetCurrentSkillType(), eSkill_CrossBall);
        const QvVec3 target = static_cast<const CSkill_CrossBall*>(crosser.GetCurrentSkill())->GetCrossTarget();
        // A team attacks the other team's end, so team 0 is measured against End(1) and team 1
        // against End(0).
        const QvVec2 spot = Pitch.End(1 - team).PenaltySpotPos;
        // The allowance is 3 yards each way: 20 yards are 1828.8 units in the pass test, so a yard
        // is 91.44 and three are 274.32.
        EXPECT_LE(std::fabs(target.x - spot.x), 274.32f);
        EXPECT_LE(std::fabs(target.y - spot.y), 274.32f);
    }
    // With player 4 as the last to act, the mark skill must come out with opponent 4 although the
    // parameter list names no opponent.
    PlayerAction.m_iActionPlayer = 4;
    Ready(3);
    CMarkBallOwner::GetInstance().Execute(Params({Mate(3)}), 0);
    ASSERT_EQ(ZentroAI.GetPlayer(0, 3).GetCurrentSkillType(), eSkill_MarkPlayer);
    EXPECT_EQ(MarkedOpponent(ZentroAI.GetPlayer(0, 3).GetCurrentSkill()), 4);
    // Back to a wait skill, so that the opponent 2 expected next cannot be confused with the mark
    // skill just given.
    Ready(3);
    CMarkReceiver::GetInstance().Execute(Params({Mate(3), Opp(2)}), 0);
    ASSERT_EQ(ZentroAI.GetPlayer(0, 3).GetCurrentSkillType(), eSkill_MarkPlayer);
    EXPECT_EQ(MarkedOpponent(ZentroAI.GetPlayer(0, 3).GetCurrentSkill()), 2);

    // Two players in one frame get skills of their own.
    Ready(1);
    Ready(2);
    CMoveToStrategicPosition::GetInstance().Execute(Params({Mate(1)}), 0);
    CMoveToStrategicPosition::GetInstance().Execute(Params({Mate(2)}), 0);
    // Compares the skill objects themselves: if both players shared one, starting the second would
    // disturb the first.
    EXPECT_NE(ZentroAI.GetPlayer(0, 1).GetCurrentSkill(), ZentroAI.GetPlayer(0, 2).GetCurrentSkill());
    EXPECT_EQ(ZentroAI.GetPlayer(0, 2).GetCurrentSkillType(), eSkill_MoveToStrategicPosition);

    // A player number outside the team is reported and acts for nobody.
    const int before = iAsserts;
    CMoveToStrategicPosition::GetInstance().Execute(Params({}), 0);
    EXPECT_EQ(iAsserts, before + 1);
}

// The step is 365.76 units, or 4 yards. North adds it to x for team 0 (1000 + 365.76 = 1365.76)
// and subtracts it for team 1 (1000 - 365.76 = 634.24), because directions follow the attacking
// side.
TEST_F(AIActionsTest, MovesAimTheDirectionOffsetFromThePlayerOrHisStrategicPosition) {
    const QvVec3 at{1000.0f, 500.0f, 0.0f};
    const QvVec3 sp{-2000.0f, 300.0f, 0.0f};
    const struct {
        const char* what;
        IAction& action;
        int32_t team;
        int32_t direction;
        int32_t skill;
        QvVec3 target;
    } cases[] = {
        {"north is the attacking direction", CMoveInDirection::GetInstance(), 0, eAIDir_North, eSkill_MoveToPosition,
         {1365.76f, 500.0f, 0.0f}},
        {"north for the other team", CMoveInDirection::GetInstance(), 1, eAIDir_North, eSkill_MoveToPosition,
         {634.24f, 500.0f, 0.0f}},
        {"center stays", CMoveInDirection::GetInstance(), 0, eAIDir_Center, eSkill_MoveToPosition, at},
        {"a dribble", CDribbleInDirection::GetInstance(), 0, eAIDir_South, eSkill_DribbleToPosition,
         {634.24f, 500.0f, 0.0f}},
        {"from the strategic position", CMoveToSPOffset::GetInstance(), 0, eAIDir_North, eSkill_MoveToPosition,
         {sp.x + 365.76f, sp.y, 0.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CTeamPlayer& player = ZentroAI.GetPlayer(c.team, 2);
        player.ReplaceSkill(CSkillPool::GetInstance().AcquireSkill(eSkill_WaitAndTrackBall));
        // All rows place the player at the same spot. The strategic position row expects x = -2000
        // + 365.76 = -1634.24, so it fails if the offset is taken from the player instead.
        player.SetPosition2D(at);
        c.action.Execute(Params({Mate(2), Dir(c.direction)}), c.team);
        // The type must be settled first, because it selects which of the two casts below is
        // valid.
        ASSERT_EQ(player.GetCurrentSkillType(), c.skill);
        const QvVec3 target = c.skill == eSkill_MoveToPosition
                                  ? static_cast<const CSkill_MoveToPosition*>(player.GetCurrentSkill())->GetTarget()
                                  : static_cast<const CSkill_DribbleToPosition*>(player.GetCurrentSkill())->GetTarget();
        EXPECT_FLOAT_EQ(target.x, c.target.x);
        EXPECT_FLOAT_EQ(target.y, c.target.y);
        EXPECT_EQ(target.z, 0.0f);
    }
}

TEST_F(AIActionsTest, ThePassOffsetGrowsWithTheReceiversDistance) {
    const struct {
        float dist, length;
    } cases[] = {{0.0f, 182.88f},    {457.2f, 182.88f},   {1000.0f, 266.6667f},
                 {1828.8f, 487.68f}, {2743.2f, 731.52f}, {3657.6f, 731.52f}};
    for (const auto& c : cases) EXPECT_NEAR(CPassSolver::GetLeadDistance(c.dist), c.length, 1e-3f) << c.dist;
}

// A receiver 1828.8 from the origin, where the ball lies, gets 1828.8 * 4/15 = 487.68 added in the
// chosen direction. The chip row has no direction offset, only 14 frames of movement: x = 1000 +
// 14 * 10 = 1140 and y = 14 * -5 = -70, while the vertical speed of 3 must not reach the target.
TEST_F(AIActionsTest, PassesGoToTheReceiversPredictedOffsetPoint) {
    const struct {
        const char* what;
        IAction& action;
        QvVec3 receiverAt, receiverVel;
        int32_t direction;
        int32_t kind;
        QvVec3 target;
    } cases[] = {
        {"20 yards: 5.33 yards north", CPassBallToTeamMate::GetInstance(), {0.0f, 1828.8f, 0.0f}, {}, eAIDir_North, 0,
         {487.68f, 1828.8f, 0.0f}},
        {"40 yards: the longest offset", CPassBallToTeamMate::GetInstance(), {0.0f, -3657.6f, 0.0f}, {}, eAIDir_South,
         0, {-731.52f, -3657.6f, 0.0f}},
        {"center: the receiver's own point 14 frames on, chipped", CChipBallToTeamMate::GetInstance(),
         {1000.0f, 0.0f, 0.0f}, {10.0f, -5.0f, 3.0f}, eAIDir_Center, 1, {1140.0f, -70.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Replaces the pass of the previous row, so the one examined below is new.
        CTeamPlayer& passer = Ready(1);
        ZentroAI.GetPlayer(0, 3).SetPosition2D(c.receiverAt);
        PlayerAnim.Inst(0, 3).Vel() = c.receiverVel;
        c.action.Execute(Params({Mate(1), Mate(3), Dir(c.direction)}), 0);
        // Cleared before the checks, since an ASSERT that fails leaves the test at once and would
        // skip a reset placed after it.
        PlayerAnim.Inst(0, 3).Vel() = {};
        const CSkill_PassBall* pass = RunningPass(passer);
        ASSERT_NE(pass, nullptr);
        EXPECT_EQ(pass->GetReceiver(), 3);
        EXPECT_EQ(pass->GetKickType(), c.kind);
        EXPECT_NEAR(pass->GetTarget().x, c.target.x, 1e-2f);
        EXPECT_NEAR(pass->GetTarget().y, c.target.y, 1e-2f);
        EXPECT_EQ(pass->GetTarget().z, 0.0f);
    }

    // The leading pass aims at the aim widget's point for passer and receiver.
    CTeamPlayer& passer = Ready(1);
    CMakeLeadingPassToTeamMate::GetInstance().Execute(Params({Mate(1), Mate(4)}), 0);
    const CSkill_PassBall* pass = RunningPass(passer);
    ASSERT_NE(pass, nullptr);
    // 14 is the lambda's code for team 0, passer 1 and receiver 4; its height of 50 must have
    // become 0.
    EXPECT_EQ(pass->GetTarget(), (QvVec3{14.0f, -700.0f, 0.0f}));
    EXPECT_EQ(pass->GetReceiver(), 4);
    EXPECT_EQ(pass->GetKickType(), 0);
}

TEST_F(AIActionsTest, APassToAPersonGoesToTheLowestNumberedHumanTeamMate) {
    // The local user is team 0's player 4; the agreed input says player 3
    // is played by a person too.
    ASSERT_TRUE(LocalHumanControl.IsControlled(0, 4));
    MultiHumanControl.SetIsControlled(0, 3, true);
    ZentroAI.GetPlayer(0, 3).SetPosition2D({-500.0f, 800.0f, 0.0f});
    // With no velocity the predicted point equals the position, so the target can be compared with
    // it directly.
    PlayerAnim.Inst(0, 3).Vel() = {};
    CTeamPlayer& passer = Ready(1);
    CPassBallToHumanPlayer::GetInstance().Execute(Params({Mate(1)}), 0);
    const CSkill_PassBall* pass = RunningPass(passer);
    ASSERT_NE(pass, nullptr);
    EXPECT_EQ(pass->GetReceiver(), 3);
    EXPECT_FLOAT_EQ(pass->GetTarget().x, -500.0f);
    EXPECT_FLOAT_EQ(pass->GetTarget().y, 800.0f);
    EXPECT_EQ(pass->GetKickType(), 0);

    // Nobody on the team played by a person: no pass.
    for (int32_t p = 0; p < 5; ++p) MultiHumanControl.SetIsControlled(1, p, false);
    CTeamPlayer& other = ZentroAI.GetPlayer(1, 2);
    other.ReplaceSkill(CSkillPool::GetInstance().AcquireSkill(eSkill_WaitAndTrackBall));
    CPassBallToHumanPlayer::GetInstance().Execute(Params({Mate(2)}), 1);
    // The wait skill is finished and would yield to any offer, so its survival shows that no pass
    // was offered.
    EXPECT_EQ(other.GetCurrentSkillType(), eSkill_WaitAndTrackBall);
}

TEST_F(AIActionsTest, PassesWaitForASkillThatRefusesInterruption) {
    IAction* passes[] = {&CPassBallToTeamMate::GetInstance(), &CChipBallToTeamMate::GetInstance(),
                         &CMakeLeadingPassToTeamMate::GetInstance(), &CPassBallToHumanPlayer::GetInstance()};
    // Gives the pass to a person a valid receiver; otherwise that action would do nothing for lack
    // of one and the refusal would go untested.
    MultiHumanControl.SetIsControlled(0, 3, true);
    for (IAction* pass : passes) {
        SCOPED_TRACE(pass->GetName());
        CTeamPlayer& passer = Ready(1);
        // A finished skill would give way to anything; this one is busy.
        passer.GetCurrentSkill()->m_bIsFinished = false;
        // Needed together with the line above: the skill has to be both unfinished and closed to
        // interruption for the offer to be turned down.
        passer.GetCurrentSkill()->SetUninterruptable();
        // Taken after Ready, which may hand a skill back to the pool and so change the count.
        const int32_t inUse = InUse(eSkill_PassBall);
        pass->Execute(Params({Mate(1), Mate(3), Dir(eAIDir_North)}), 0);
        EXPECT_EQ(passer.GetCurrentSkillType(), eSkill_WaitAndTrackBall);
        // Checking the player alone would miss an action that acquires a pass first and then finds
        // it refused, leaving the entry marked as used.
        EXPECT_EQ(InUse(eSkill_PassBall), inUse) << "no skill taken from the pool";
    }
}

// The two calls use different teams and players, so swapped or fixed arguments would change the
// recorded text. The list also fixes the order and shows that each action fired once.
TEST_F(AIActionsTest, PowerUpsAreUsedForTheActingPlayer) {
    CUseGoalShield::GetInstance().Execute(Params({Mate(3)}), 1);
    CUseShockWave::GetInstance().Execute(Params({Mate(2)}), 0);
    EXPECT_EQ(s_PowerUps, (std::vector<std::string>{"shield 1.3", "wave 0.2"}));
}

} // namespace
