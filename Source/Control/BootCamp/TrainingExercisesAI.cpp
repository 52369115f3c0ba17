// The lessons with computer players: a feeder who passes into the user's
// path, the user's team-mates passing under the AI, a crosser, a dummy who
// dribbles, and a team-mate who feeds quick kicks.
#include <initializer_list>
#include <memory>
#include <string>

#include "AI/RuleBases/RuleBaseBootCampPassing.h"
#include "AI/Skills/SkillPool.h"
#include "AI/Skills/SkillSetUps.h"
#include "AI/Skills/TeamPlayer.h"
#include "AI/TeamAI/ZentroAI.h"
#include "Ball/Ball/Ball.h"
#include "Control/BootCamp/BootCampStandIns.h"
#include "Control/BootCamp/TrainingExercises.h"
#include "Control/HumanControl/HumanControl.h"
#include "Control/GameControl/KickBall/KickBall.h"
#include "Game/Fouls/Foul.h"
#include "MatchCore/MatchState/GameState.h"
#include "MatchCore/Pitch/Pitch.h"
#include "Player/Player.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAnim.h"
#include "Player/PlayerAction/Dribble.h"
#include "QvSystem/QvMaths/QvRandom.h"

// Frames the AutoIntercept lesson has waited with a dead or held ball; one
// count for every object of the class.
int32_t AutoInterceptResetFrames = 0;

namespace {

constexpr int32_t c_iFeederTeam = 1;
constexpr int32_t c_iFeederPlayer = 1;
constexpr float c_fFeederInset = 457.2f;
constexpr float c_fPassSpread = 640.08f;
constexpr float c_fPassTargetMargin = 100.0f;
constexpr float c_fSlowBall = 2.0f;
constexpr int32_t c_iInterceptResetFrames = 50;

constexpr int32_t c_iCrosserTeam = 0;
constexpr int32_t c_iCrosserPlayer = 1;
constexpr float c_fCrosserInset = 731.52f;
constexpr float c_fCrossSettledSpeed = 5.0f;
constexpr int32_t c_iCrossResetFrames = 20;
constexpr int32_t c_iPowerUpCannonBall = 0;

constexpr float c_fWanderChance = 0.03f;

constexpr int32_t c_iQuickKickTeam = 0;
constexpr int32_t c_iQuickKickFeeder = 3;
constexpr int32_t c_iQuickKickReceiver = 4;
constexpr float c_fFeedMinLead = 91.44f;
constexpr float c_fFeedMaxLead = 274.32f;
constexpr int32_t c_iRefeedFrames = 100;

// The ten feature flags each lesson's Start writes.
constexpr int8_t c_aiAutoInterceptFlags[10] = {1, 1, 1, 1, 0, 0, 0, 1, 0, 0};
constexpr int8_t c_aiAutoPassFlags[10] = {1, 1, 1, 1, 0, 0, 0, 1, 1, 0};
constexpr int8_t c_aiHeaderShootFlags[10] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 0};
constexpr int8_t c_aiTackleFlags[10] = {1, 1, 1, 1, 0, 1, 0, 1, 1, 0};
constexpr int8_t c_aiQuickKickFlags[10] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 0};

int32_t LocalTeam() { return LocalHumanControl.LocalTeam(); }
int32_t LocalPlayer() { return LocalHumanControl.LocalPlayer(); }
QvVec3 LocalPos() { return PlayerAnim.Pos(LocalTeam(), LocalPlayer()); }
bool LocalHasBall() { return PlayerAction.IsPlayerWithBall(LocalTeam(), LocalPlayer()); }
bool IsBallLooseAndSlowerThan(float speed) { return !Ball.IsAnimated() && Ball.m_fSpeed < speed; }

void SetPos2D(int32_t team, int32_t player, float x, float y) {
    QvVec3& pos = PlayerAnim.Inst(team, player).Pos();
    pos.x = x;
    pos.y = y;
}

// Desired facing towards the point, and the current one with it at once.
void TurnAtOnceTowards(int32_t team, int32_t player, const QvVec3& pos) {
    PlayerAnim.SetDesiredFacingAngleFromTargetPos(team, player, pos);
    CPlayerAnim::SInst& inst = PlayerAnim.Inst(team, player);
    inst.CurrentFacingAngle = inst.DesiredFacingAngle;
}

// A paged lesson's frame: Enter on a page that may be left turns it; the
// last page finishes the lesson.
void UpdatePages(ITrainingModule& lesson) {
    BootCampInstructions.Update();
    if (BootCampInstructions.IsFinished()) lesson.m_bIsFinished = true;
}

// A direct lesson's frame: Enter finishes it; the continue text blinks.
void UpdateDirect(ITrainingModule& lesson) {
    if (CBootCamp::IsEnterPressed()) lesson.m_bIsFinished = true;
    BootCampInstructions.BlinkContinueText();
}

// Every paged lesson here has a yellow heading.
void SetHeading(const char16_t* key) {
    BootCampInstructions.SetHeading(CBootCamp::FindText(key));
    BootCampInstructions.SetHeadingYellow();
}

void AddPage(const char16_t* key, bool needsAction) {
    BootCampInstructions.AddPage(CBootCamp::FindText(key), needsAction);
}

// A page whose text names the user's controls: added as it reads formatted.
void AddPage(const char16_t* key, bool needsAction, std::initializer_list<std::u16string> icons) {
    BootCampInstructions.AddPage(CBootCamp::FormatPage(key, icons), needsAction);
}

const std::u16string& Icon(EBootCampControlIcon icon) { return BootCampControlIcons[icon]; }

} // namespace

// ----- AutoIntercept: passes into the space around the user

namespace {

void PlaceFeeder() {
    const QvVec2& max = Pitch.PlayAreaMaxPos();
    SetPos2D(c_iFeederTeam, c_iFeederPlayer, max.x - c_fFeederInset, max.y - c_fFeederInset);
    BootCamp.GiveBallTo(c_iFeederTeam, c_iFeederPlayer);
}

// x drawn before y.
QvVec3 ChoosePassTarget() {
    const float dx = QvRndFloatRange(-c_fPassSpread, c_fPassSpread);
    const float dy = QvRndFloatRange(-c_fPassSpread, c_fPassSpread);
    const QvVec3 local = LocalPos();
    QvVec2 target = {local.x + dx, local.y + dy};
    Pitch.ClampToPlayArea(target, c_fPassTargetMargin);
    return {target.x, target.y, 0.0f};
}

} // namespace

void CAutoInterceptTraining_NormalMouse::ShowInstructions() {
    BootCampInstructions.Clear();
    AddPage(u"BCTTAI1", true, {Icon(eBootCampIcon_Action2), Icon(eBootCampIcon_Action2)});
    AddPage(u"BCTTAI2", true);
    SetHeading(u"BCTHAI");
}

void CAutoInterceptTraining_NormalMouse::Start() {
    m_iGoals = 0;
    CBootCamp::SetLessonSwitches(c_aiAutoInterceptFlags, 1, true);
    BootCamp.DeactivateOtherPlayers();
    PlayerSlot(LocalTeam(), LocalPlayer()).IsActive = true;
    PlayerSlot(c_iFeederTeam, c_iFeederPlayer).IsActive = true;
    PlaceFeeder();
    SetPos2D(LocalTeam(), LocalPlayer(), 1371.6f, -914.4f);
    TurnAtOnceTowards(LocalTeam(), LocalPlayer(), PlayerAnim.Pos(c_iFeederTeam, c_iFeederPlayer));
    BootCamp.RemoveKeepers();
    m_vPassTarget = ChoosePassTarget();
    BootCamp.ReportLessonStart("Intercept");
}

void CAutoInterceptTraining_NormalMouse::Update() {
    UpdatePages(*this);
    if (LocalHasBall()) BootCampInstructions.OnActionDone(0);
    if (m_iGoals > 0) BootCampInstructions.OnActionDone(1);
    if (BootCamp.CheckTrainingGoal()) ++m_iGoals;

    // The pass is refused while the feeder has no ball: in effect he passes
    // once he faces the target with it.
    PlayerAnim.SetDesiredFacingAngleFromTargetPos(c_iFeederTeam, c_iFeederPlayer, m_vPassTarget);
    if (PlayerAnim.IsFacingDesiredAngle(c_iFeederTeam, c_iFeederPlayer))
        KickBall.PassToPos(c_iFeederTeam, c_iFeederPlayer, m_vPassTarget, -1);

    if (IsBallLooseAndSlowerThan(c_fSlowBall) || LocalHasBall()) {
        if (++AutoInterceptResetFrames > c_iInterceptResetFrames) {
            AutoInterceptResetFrames = 0;
            PlaceFeeder();
            m_vPassTarget = ChoosePassTarget();
        }
    } else {
        AutoInterceptResetFrames = 0;
    }
}

// ----- AutoPass: the team-mates pass under the AI, to the user on request

void CAutoPassTraining_NormalMouse::ShowInstructions() {
    BootCampInstructions.Clear();
    AddPage(u"BCTTAP1", true);
    AddPage(u"BCTTAP2", true, {Icon(eBootCampIcon_RequestPass), Icon(eBootCampIcon_Action2)});
    AddPage(u"BCTTAP3", false);
    SetHeading(u"BCTHAP");
}

void CAutoPassTraining_NormalMouse::Start() {
    ZentroAI.Reset();
    BootCamp.ResetBallAndPlayer();
    BootCamp.ScatterTeamMates(0);
    BootCamp.ActivateTeam(0);
    ZentroAI.ExorciseAIFromTeam(1);
    ZentroAI.SetTeamToBeAIControlled(0);
    ZentroAI.ExorciseAIFromPlayer(LocalTeam(), LocalPlayer());
    // The team takes ownership.
    ZentroAI.SetRuleBase(0, std::make_unique<CRuleBaseBootCampPassing>().release());
    BootCamp.RemoveKeepers();
    CBootCamp::SetLessonSwitches(c_aiAutoPassFlags, 1, true);
    BootCamp.GiveBallTo(LocalTeam(), LocalPlayer());
    BootCamp.ReportLessonStart("passing");
}

void CAutoPassTraining_NormalMouse::Update() {
    UpdatePages(*this);
    // Only team 0 plays: the player index alone tells who has the ball.
    if (Ball.IsAnimated() && PlayerAction.m_iPlayerWithBall != LocalPlayer()) BootCampInstructions.OnActionDone(0);
    if (PlayerAction.m_iPlayerWithBall == LocalPlayer()) BootCampInstructions.OnActionDone(1);
    ZentroAI.Update();
    BootCamp.CheckDeadBall();
}

void CAutoPassTraining_NormalMouse::End() {
    BootCamp.DeactivateOtherPlayers();
    PlayerSlot(LocalTeam(), LocalPlayer()).IsActive = true;
}

// ----- HeaderShoot: high crosses to the user's head

namespace {

void PlaceCrosser(CHeaderShootTraining_NormalMouse& lesson) {
    PlayerSlot(c_iCrosserTeam, c_iCrosserPlayer).IsActive = true;
    const QvVec2& max = Pitch.PlayAreaMaxPos();
    SetPos2D(c_iCrosserTeam, c_iCrosserPlayer, max.x - c_fCrosserInset, max.y - c_fCrosserInset);
    BootCamp.GiveBallTo(c_iCrosserTeam, c_iCrosserPlayer);
    lesson.m_bCrossKicked = false;
}

} // namespace

void CHeaderShootTraining_NormalMouse::ShowInstructions() {
    BootCampInstructions.Clear();
    CBootCamp::ShowDirectText(u"BCTHHST", CBootCampInstructions::c_uiHeadingRed, u"BCTTHST", {});
}

void CHeaderShootTraining_NormalMouse::Start() {
    ZentroAI.Reset();
    PlaceCrosser(*this);
    SetPos2D(LocalTeam(), LocalPlayer(), 2743.2f, -457.2f);
    TurnAtOnceTowards(LocalTeam(), LocalPlayer(), PlayerAnim.Pos(c_iCrosserTeam, c_iCrosserPlayer));
    CBootCamp::SetLessonSwitches(c_aiHeaderShootFlags, 1, true);
    BootCamp.ReportLessonStart("heading");
}

void CHeaderShootTraining_NormalMouse::Update() {
    UpdateDirect(*this);
    // Goals count for the user; the lesson keeps no tally.
    BootCamp.CheckTrainingGoal();

    const QvVec3 head = LocalPos();
    PlayerAnim.SetDesiredFacingAngleFromTargetPos(c_iCrosserTeam, c_iCrosserPlayer, head);
    if (PlayerAnim.IsFacingDesiredAngle(c_iCrosserTeam, c_iCrosserPlayer) && !m_bCrossKicked) {
        KickBall.HighLongPassToPos(c_iCrosserTeam, c_iCrosserPlayer, head, LocalPlayer());
        m_bCrossKicked = true;
    }

    // Frames that do not count leave the tally as it is: it adds up.
    if (IsBallLooseAndSlowerThan(c_fCrossSettledSpeed) || LocalHasBall()) ++m_iResetFrames;
    if (m_iResetFrames > c_iCrossResetFrames) {
        PlaceCrosser(*this);
        m_iResetFrames = 0;
        if (GameRules.IPU) BootCampNeighbours.GivePowerUp(LocalTeam(), LocalPlayer(), c_iPowerUpCannonBall);
    }
    ZentroAI.Update();
}

// ----- Tackle: win the ball from a dribbling dummy

CTackleTraining_NormalMouse::CTackleTraining_NormalMouse()
    : m_iDummyTeam(LocalHumanControl.LocalTeam() == 0 ? 1 : 0), m_iDummyPlayer(3) {}

namespace {

void Wander(int32_t team, int32_t player) {
    PlayerAnim.MoveToTargetPos(team, player, CPlayerAnim::eState_RunToTargetPos, Pitch.GetRandomPosInPlayArea(),
                               false);
}

} // namespace

void CTackleTraining_NormalMouse::ShowInstructions() {
    BootCampInstructions.Clear();
    AddPage(u"BCTTTAC", true, {Icon(eBootCampIcon_Action3), Icon(eBootCampIcon_Action3)});
    SetHeading(u"BCTHTAC");
    CBootCamp::SetTip(u"BCTIP8");
}

void CTackleTraining_NormalMouse::Start() {
    CBootCamp::SetLessonSwitches(c_aiTackleFlags, 1, false);
    GameRules.FE = 1;
    Foul.Reset();
    BootCampNeighbours.ResetFoulCardOverlay();
    BootCamp.ResetBallAndPlayer();

    PlayerSlot(m_iDummyTeam, m_iDummyPlayer).IsActive = true;
    PlayerAnim.TeleportToTargetPos(m_iDummyTeam, m_iDummyPlayer, QvVec3{1828.8f, 0.0f, 0.0f});
    TurnAtOnceTowards(m_iDummyTeam, m_iDummyPlayer, LocalPos());
    BootCamp.GiveBallTo(m_iDummyTeam, m_iDummyPlayer);
    Wander(m_iDummyTeam, m_iDummyPlayer);
    BootCamp.ReportLessonStart("tackling");
}

void CTackleTraining_NormalMouse::Update() {
    UpdatePages(*this);
    const int32_t team = m_iDummyTeam, dummy = m_iDummyPlayer;
    if (PlayerAction.IsPlayerWithBall(team, dummy)) {
        // Now and then a new point once he has reached the last one.
        if (PlayerAnim.State(team, dummy) == CPlayerAnim::eState_TargetPosReached &&
            QvRndFloat(1.0f) < c_fWanderChance)
            Wander(team, dummy);
        return;
    }
    BootCampInstructions.OnActionDone(0);
    if (!Ball.IsAnimated()) {
        BootCampTipText.m_bVisible = true;
        PlayerAnim.MoveToTargetPos(team, dummy, CPlayerAnim::eState_RunToTargetPos, Ball.GetPos(), false);
        // Takes it once it lies at his feet.
        CDribble::Start(team, dummy);
        return;
    }
    PlayerAnim.StandStill(team, dummy);
    if (PlayerAnim.State(team, dummy) == CPlayerAnim::eState_TargetPosReached)
        PlayerAnim.SetDesiredFacingAngleFromTargetPos(team, dummy, Ball.GetPos());
}

void CTackleTraining_NormalMouse::End() {
    PlayerSlot(m_iDummyTeam, m_iDummyPlayer).IsActive = false;
    // Nobody on the ball, and team 0 with it: a team with the ball of -1 is
    // outside the field's range and indexes per-team tables.
    PlayerAction.m_iPlayerWithBall = -1;
    PlayerAction.m_iActionPlayer = -1;
    PlayerAction.m_iTeamWithBall = 0;
    Ball.SetAnimated(false);
    GameRules.FE = 0;
}

// ----- QuickKick: first-time shots from a team-mate's feed

namespace {

void PlaceShooter() {
    SetPos2D(LocalTeam(), LocalPlayer(), Pitch.Length() * 0.25f, -500.0f);
    PlayerAnim.Inst(LocalTeam(), LocalPlayer()).CurrentFacingAngle = QvTwoPi / 3.0f;
}

void Feed(CQuickKickTraining_NormalMouse& lesson) {
    if (!lesson.m_pFeeder) {
        lesson.m_pFeeder = &ZentroAI.GetPlayer(c_iQuickKickTeam, c_iQuickKickFeeder);
        lesson.m_pFeeder->SetToBeAIControlled();
    }
    CTeamPlayer& feeder = *lesson.m_pFeeder;
    PlayerSlot(c_iQuickKickTeam, c_iQuickKickFeeder).IsActive = true;
    feeder.SetPosition2D(QvVec3{Pitch.Length() * 0.4f, Pitch.Width() * 0.4f, 0.0f});
    feeder.GiveBall();

    // One to three yards ahead of the receiver, towards the goal he attacks.
    const QvVec3 dir = ZentroAI.GetPlayer(c_iQuickKickTeam, c_iQuickKickReceiver).GetAttackingDirection();
    const float lead = QvRndFloatRange(c_fFeedMinLead, c_fFeedMaxLead);
    const QvVec3 target = PlayerAnim.Pos(c_iQuickKickTeam, c_iQuickKickReceiver) + dir * lead;

    ISkill* skill = CSkillPool::GetInstance().AcquireSkill(eSkill_PassBall);
    if (auto* pass = dynamic_cast<IPassBallSetUp*>(skill)) {
        pass->SetTargetAndReceiver(target, c_iQuickKickReceiver);
        pass->SetKickType(0);
        feeder.AssignSkill(skill);
    }
    PlayerAnim.SetDesiredFacingAngleFromTargetPos(c_iQuickKickTeam, c_iQuickKickFeeder, target);
}

} // namespace

void CQuickKickTraining_NormalMouse::ShowInstructions() {
    BootCampInstructions.Clear();
    CBootCamp::ShowDirectText(u"BCTHBQK", CBootCampInstructions::c_uiHeadingRed, u"BCTTQK", {Icon(eBootCampIcon_Action1)});
}

void CQuickKickTraining_NormalMouse::Start() {
    ZentroAI.Reset();
    PlaceShooter();
    Feed(*this);
    CBootCamp::SetLessonSwitches(c_aiQuickKickFlags, 1, true);
    BootCamp.ReportLessonStart("quick kick");
}

void CQuickKickTraining_NormalMouse::Update() {
    UpdateDirect(*this);
    // The team AI does not run: the feeder's pass skill runs here.
    if (m_pFeeder) m_pFeeder->UpdateSkill();
    BootCamp.CheckTrainingGoal();

    const bool receiverHasBall =
        PlayerAction.m_iTeamWithBall == c_iQuickKickTeam && PlayerAction.m_iPlayerWithBall == c_iQuickKickReceiver;
    // Frames that do not count leave the tally as it is: it adds up.
    if (IsBallLooseAndSlowerThan(c_fSlowBall) || receiverHasBall) ++m_iRefeedFrames;
    if (m_iRefeedFrames > c_iRefeedFrames) {
        PlaceShooter();
        Feed(*this);
        m_iRefeedFrames = 0;
    }
}
