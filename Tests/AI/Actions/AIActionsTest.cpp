// The AI actions in a match: their names and single instances, the skill
// each hands its player, the points the moves and passes aim at, the pass
// actions' respect for a running skill, and the power-ups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AI/Actions/AIActionNeighbours.h"
#include "AI/Actions/AIActions.h"
#include "AI/Skills/DefendingSkills.h"
#include "AI/Skills/PositioningSkills.h"
#include "AI/Skills/SkillSetUps.h"
#include "AI/Skills/SkillPool.h"
#include "AI/Solvers/PassSolver.h"
#include "AI/TeamAI/AINeighbours.h"
#include "AI/TeamAI/TeamPlayer.h"
#include "AI/ZentroAI.h"
#include "Ball/Ball/Ball.h"
#include "Control/HumanControl.h"
#include "Game/MatchTestSupport/MatchFixture.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAnim.h"

namespace {

// What the set-up calls were given.
struct SSetUp {
    const ISkill* Skill = nullptr;
    QvVec3 Target{};
    int32_t Receiver = -9;
    int32_t Kind = -9;
    int32_t Opponent = -9;
    const CTeamPlayer* Crosser = nullptr;
    std::vector<std::string> PowerUps;
};
SSetUp s_SetUp;

// The ball-playing skills are not in the pool yet: these stand for them and
// record what the actions set up.
template <int32_t Type>
class TSetUpProbe : public TSkill<TSetUpProbe<Type>, Type>,
                    public IPassBallSetUp,
                    public IMarkPlayerSetUp,
                    public ICrossBallSetUp {
public:
    void Reset() override { this->ResetBase(false); }
    void Write(CRobustSnapshot& s) override { this->WriteBase(s); }
    void Read(CRobustSnapshot& s) override { this->ReadBase(s); }
    bool Compare(CRobustSnapshot& s, const char*) override { return this->CompareBase(s); }
    void Start(CTeamPlayer*) override {}
    void Update(CTeamPlayer*) override {}
    void Stop(CTeamPlayer*) override {}
    const char* GetName() const override { return "SetUpProbe"; }
    void SetTargetAndReceiver(const QvVec3& target, int32_t receiver) override {
        s_SetUp.Skill = this;
        s_SetUp.Target = target;
        s_SetUp.Receiver = receiver;
    }
    void SetKickType(int32_t kind) override { s_SetUp.Kind = kind; }
    void SetOpponent(int32_t opponent) override {
        s_SetUp.Skill = this;
        s_SetUp.Opponent = opponent;
    }
    void ChooseTarget(CTeamPlayer* player) override {
        s_SetUp.Skill = this;
        s_SetUp.Crosser = player;
    }
};
using CTestPassSkill = TSetUpProbe<eSkill_PassBall>;
using CTestMarkSkill = TSetUpProbe<eSkill_MarkPlayer>;
using CTestCrossSkill = TSetUpProbe<eSkill_CrossBall>;

// The opponent the player's running marking skill was set up with: the real
// skill's own, or what the probe recorded for itself.
int32_t MarkedOpponent(const CTeamPlayer& player) {
    if (const auto* mark = dynamic_cast<const CSkill_MarkPlayer*>(player.GetCurrentSkill())) return mark->GetOpponent();
    return s_SetUp.Skill == player.GetCurrentSkill() ? s_SetUp.Opponent : -9;
}

class AIActionsTest : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        StartInFirstHalf();
        ZentroAI.InitializeForLocalMatch();
        CreateParameterInstances();
        CSkillPool& pool = CSkillPool::GetInstance();
        if (!pool.CanHandOut(eSkill_PassBall)) pool.AddClones(CTestPassSkill(), 4);
        if (!pool.CanHandOut(eSkill_MarkPlayer)) pool.AddClones(CTestMarkSkill(), 4);
        if (!pool.CanHandOut(eSkill_CrossBall)) pool.AddClones(CTestCrossSkill(), 4);
        s_SetUp = SSetUp();
        AIActionNeighbours.CalcLeadingPassPos = [](int32_t team, int32_t passer, int32_t receiver) {
            return QvVec3{100.0f * team + 10.0f * passer + receiver, -700.0f, 50.0f};
        };
        AIActionNeighbours.TryRaiseGoalShield = [](int32_t team, int32_t player) {
            s_SetUp.PowerUps.push_back("shield " + std::to_string(team) + "." + std::to_string(player));
        };
        AIActionNeighbours.UseShockWave = [](int32_t team, int32_t player) {
            s_SetUp.PowerUps.push_back("wave " + std::to_string(team) + "." + std::to_string(player));
        };
        AINeighbours.GetStrategicPosition = [](int32_t, int32_t) { return QvVec3{-2000.0f, 300.0f, 0.0f}; };
        Ball.SetPos({0.0f, 0.0f, 0.0f});
    }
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
        CTeamPlayer& p = ZentroAI.GetPlayer(0, player);
        p.ReplaceSkill(CSkillPool::GetInstance().AcquireSkill(eSkill_WaitAndTrackBall));
        return p;
    }
    static int32_t InUse(int32_t type) {
        int32_t n = 0;
        for (const CSkillPool::SEntry& e : CSkillPool::GetInstance().List(type)) n += e.m_bInUse ? 1 : 0;
        return n;
    }
};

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
    EXPECT_EQ(std::size(cases), 25u);
    std::vector<const std::string*> names;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(&c.action, &c.again);
        EXPECT_EQ(c.action.GetName(), c.name);
        EXPECT_EQ(c.action.GetShortName(), c.shortName);
        // The rule engine tells actions apart by the name's object.
        EXPECT_EQ(&c.action.GetName(), &c.again.GetName());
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
        // A skill the pool cannot hand out yet changes nothing.
        {CTackleOpponent::GetInstance(), eSkill_TackleOpponent},
        {CInterceptBall::GetInstance(), eSkill_InterceptBall},
        {CClearBall::GetInstance(), eSkill_WaitAndTrackBall},
        {CShootBall::GetInstance(), eSkill_WaitAndTrackBall},
        {CGKTendGoal::GetInstance(), eSkill_WaitAndTrackBall},
        {CTakeGameEvent::GetInstance(), eSkill_WaitAndTrackBall},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action.GetName());
        CTeamPlayer& player = Ready(2);
        c.action.Execute(Params({Mate(2)}), 0);
        const int32_t expected =
            CSkillPool::GetInstance().CanHandOut(c.skill) ? c.skill : (int32_t)eSkill_WaitAndTrackBall;
        EXPECT_EQ(player.GetCurrentSkillType(), expected);
        EXPECT_EQ(ZentroAI.GetPlayer(0, 1).GetCurrentSkillType(), eSkill_WaitAndTrackBall) << "only the acting player";
    }

    // The cross is aimed for its player; the ball owner is the last player
    // of the team with the ball to act on it.
    Ready(3);
    CCrossBall::GetInstance().Execute(Params({Mate(3)}), 0);
    EXPECT_EQ(s_SetUp.Crosser, &ZentroAI.GetPlayer(0, 3));
    EXPECT_EQ(s_SetUp.Skill, ZentroAI.GetPlayer(0, 3).GetCurrentSkill());
    PlayerAction.m_iActionPlayer = 4;
    Ready(3);
    CMarkBallOwner::GetInstance().Execute(Params({Mate(3)}), 0);
    EXPECT_EQ(MarkedOpponent(ZentroAI.GetPlayer(0, 3)), 4);
    Ready(3);
    CMarkReceiver::GetInstance().Execute(Params({Mate(3), Opp(2)}), 0);
    EXPECT_EQ(MarkedOpponent(ZentroAI.GetPlayer(0, 3)), 2);

    // Two players in one frame get skills of their own.
    Ready(1);
    Ready(2);
    CMoveToStrategicPosition::GetInstance().Execute(Params({Mate(1)}), 0);
    CMoveToStrategicPosition::GetInstance().Execute(Params({Mate(2)}), 0);
    EXPECT_NE(ZentroAI.GetPlayer(0, 1).GetCurrentSkill(), ZentroAI.GetPlayer(0, 2).GetCurrentSkill());
    EXPECT_EQ(ZentroAI.GetPlayer(0, 2).GetCurrentSkillType(), eSkill_MoveToStrategicPosition);

    // A player number outside the team is reported and acts for nobody.
    const int before = iAsserts;
    CMoveToStrategicPosition::GetInstance().Execute(Params({}), 0);
    EXPECT_EQ(iAsserts, before + 1);
}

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
        player.SetPosition2D(at);
        c.action.Execute(Params({Mate(2), Dir(c.direction)}), c.team);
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
        CTeamPlayer& passer = Ready(1);
        ZentroAI.GetPlayer(0, 3).SetPosition2D(c.receiverAt);
        PlayerAnim.Inst(0, 3).Vel() = c.receiverVel;
        s_SetUp = SSetUp();
        c.action.Execute(Params({Mate(1), Mate(3), Dir(c.direction)}), 0);
        PlayerAnim.Inst(0, 3).Vel() = {};
        ASSERT_EQ(passer.GetCurrentSkillType(), eSkill_PassBall);
        EXPECT_EQ(s_SetUp.Skill, passer.GetCurrentSkill());
        EXPECT_EQ(s_SetUp.Receiver, 3);
        EXPECT_EQ(s_SetUp.Kind, c.kind);
        EXPECT_NEAR(s_SetUp.Target.x, c.target.x, 1e-2f);
        EXPECT_NEAR(s_SetUp.Target.y, c.target.y, 1e-2f);
    }

    // The leading pass aims at the aim widget's point for passer and receiver.
    CTeamPlayer& passer = Ready(1);
    CMakeLeadingPassToTeamMate::GetInstance().Execute(Params({Mate(1), Mate(4)}), 0);
    ASSERT_EQ(passer.GetCurrentSkillType(), eSkill_PassBall);
    EXPECT_EQ(s_SetUp.Target.x, 14.0f);
    EXPECT_EQ(s_SetUp.Target.y, -700.0f);
    EXPECT_EQ(s_SetUp.Receiver, 4);
    EXPECT_EQ(s_SetUp.Kind, 0);
}

TEST_F(AIActionsTest, APassToAPersonGoesToTheLowestNumberedHumanTeamMate) {
    // The local user is team 0's player 4; the agreed input says player 3
    // is played by a person too.
    ASSERT_TRUE(LocalHumanControl.IsControlled(0, 4));
    MultiHumanControl.SetIsControlled(0, 3, true);
    ZentroAI.GetPlayer(0, 3).SetPosition2D({-500.0f, 800.0f, 0.0f});
    PlayerAnim.Inst(0, 3).Vel() = {};
    CTeamPlayer& passer = Ready(1);
    CPassBallToHumanPlayer::GetInstance().Execute(Params({Mate(1)}), 0);
    ASSERT_EQ(passer.GetCurrentSkillType(), eSkill_PassBall);
    EXPECT_EQ(s_SetUp.Receiver, 3);
    EXPECT_FLOAT_EQ(s_SetUp.Target.x, -500.0f);
    EXPECT_FLOAT_EQ(s_SetUp.Target.y, 800.0f);

    // Nobody on the team played by a person: no pass.
    for (int32_t p = 0; p < 5; ++p) MultiHumanControl.SetIsControlled(1, p, false);
    CTeamPlayer& other = ZentroAI.GetPlayer(1, 2);
    other.ReplaceSkill(CSkillPool::GetInstance().AcquireSkill(eSkill_WaitAndTrackBall));
    CPassBallToHumanPlayer::GetInstance().Execute(Params({Mate(2)}), 1);
    EXPECT_EQ(other.GetCurrentSkillType(), eSkill_WaitAndTrackBall);
}

TEST_F(AIActionsTest, PassesWaitForASkillThatRefusesInterruption) {
    IAction* passes[] = {&CPassBallToTeamMate::GetInstance(), &CChipBallToTeamMate::GetInstance(),
                         &CMakeLeadingPassToTeamMate::GetInstance(), &CPassBallToHumanPlayer::GetInstance()};
    MultiHumanControl.SetIsControlled(0, 3, true);
    for (IAction* pass : passes) {
        SCOPED_TRACE(pass->GetName());
        CTeamPlayer& passer = Ready(1);
        // A finished skill would give way to anything; this one is busy.
        passer.GetCurrentSkill()->m_bIsFinished = false;
        passer.GetCurrentSkill()->SetUninterruptable();
        const int32_t inUse = InUse(eSkill_PassBall);
        s_SetUp = SSetUp();
        pass->Execute(Params({Mate(1), Mate(3), Dir(eAIDir_North)}), 0);
        EXPECT_EQ(passer.GetCurrentSkillType(), eSkill_WaitAndTrackBall);
        EXPECT_EQ(InUse(eSkill_PassBall), inUse) << "no skill taken from the pool";
        EXPECT_EQ(s_SetUp.Skill, nullptr);
    }
}

TEST_F(AIActionsTest, PowerUpsAreUsedForTheActingPlayer) {
    CUseGoalShield::GetInstance().Execute(Params({Mate(3)}), 1);
    CUseShockWave::GetInstance().Execute(Params({Mate(2)}), 0);
    EXPECT_EQ(s_SetUp.PowerUps, (std::vector<std::string>{"shield 1.3", "wave 0.2"}));
}

} // namespace
