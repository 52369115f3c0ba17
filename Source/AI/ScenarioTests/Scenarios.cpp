/*
 * Implements the test scenarios: each sets up players and ball, and the titled ones show
 * instructions until Enter and then play their situation frame by frame. Start and Update of the
 * titled tests fix that sequence and call SetUp and Run of the concrete scenario. The kick
 * scenarios differ in kicker, target and what follows the kick, while their shared Run kicks,
 * waits for the ball to settle and puts the kicker back. The last entry has no instructions and
 * just shows its closing text.
 */
#include "AI/ScenarioTests/Scenarios.h"

#include "AI/ScenarioTests/ScenarioTestNeighbours.h"
#include "AI/Skills/Skill.h"
#include "AI/Skills/SkillPool.h"
#include "AI/Skills/TeamPlayer.h"
#include "AI/TeamAI/ZentroAI.h"
#include "AI/common/QvUtilityFuncs.h"
#include "Ball/Ball/Ball.h"
#include "Game/Game/Game.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "MatchCore/Pitch/Pitch.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAnim.h"
#include "Player/PlayerAction/ChipPass.h"
#include "RestartPlays/RestartPlays.h"

namespace {

void FaceTowards(int32_t team, int32_t player, const QvVec3& target) {
    PlayerAnim.SetCurrentFacingAngleFromTargetPos(team, player, target);
    PlayerAnim.SetDesiredFacingAngleFromTargetPos(team, player, target);
}

// Both fields are compared, because player numbers repeat in the two teams and the team field
// stays 0 or 1 after a reset although nobody has the ball.
bool Holds(int32_t team, int32_t player) {
    return PlayerAction.m_iPlayerWithBall == player && PlayerAction.m_iTeamWithBall == team;
}

void OfferSkill(int32_t team, int32_t player, int32_t type) {
    if (ISkill* skill = CSkillPool::GetInstance().AcquireSkill(type)) ZentroAI.GetPlayer(team, player).AssignSkill(skill);
}

} // namespace

void CTitledTest::Start() {
    // The reset comes first: it moves every player off the pitch and strips AI and human control,
    // which would undo what SetUp arranges.
    ResetTestScenario();
    m_bStarted = false;
    SetUp();
    m_bIsTestRunning = true;
    m_bIsTestFinished = false;
}

void CTitledTest::Update() {
    ShowTestTitle(Title());
    if (!m_bStarted) {
        if (!IsEnterPressed()) {
            ShowTestInstructions(m_aszInstructions);
            return;
        }
        // There is no return here, so Run starts on the frame of the key press; the earnings
        // scenario reads the same Enter and shows its first sample at once.
        m_bStarted = true;
    }
    Run();
}

void CKickRepeatTest::GiveBallToKicker() {
    // The return spot is read from where he stands, so he must be placed before this call.
    m_vKickerPos = PlayerAnim.Inst(m_iKickerTeam, m_iKickerPlayer).Pos();
    GiveBallToPlayer(m_iKickerTeam, m_iKickerPlayer);
    m_bKicked = false;
    m_iSettledFrames = 0;
}

void CKickRepeatTest::PlaceKickerAndReceiver(const QvVec3& kickerPos, int32_t team, int32_t player,
                                             const QvVec3& pos, bool localHuman) {
    m_iKicks = 0;
    PlacePlayerAt(m_iKickerTeam, m_iKickerPlayer, kickerPos, 0.0f);
    PlacePlayerAt(team, player, pos, 0.0f);
    // Facing follows placing, because PlacePlayerAt overwrites the angle with the 0.0 passed to
    // it.
    FaceTowards(m_iKickerTeam, m_iKickerPlayer, pos);
    FaceTowards(team, player, kickerPos);
    if (localHuman)
        ZentroAI.SetPlayerToBeHumanControlled(team, player, true);
    else
        ZentroAI.SetPlayerToBeAIControlled(team, player);
    GiveBallToKicker();
}

void CKickRepeatTest::Run() {
    if (!m_bKicked) {
        // A kick that does not start is tried again on the next frame; only a started one is
        // counted and reported to OnKicked.
        if (!ChipPass.KickTowardsPos(m_iKickerTeam, m_iKickerPlayer, KickTarget(), m_fSpeed, m_fLift)) return;
        m_bKicked = true;
        ++m_iKicks;
        OnKicked();
        return;
    }
    const bool settled = (!Ball.IsAnimated() && Ball.m_fSpeed < ScenarioTests_c_fIdleBallSpeed) || Holds(0, 1);
    // One unsettled frame starts the count over. With the limit of 50, the 51st settled frame in a
    // row brings the ball back.
    m_iSettledFrames = settled ? m_iSettledFrames + 1 : 0;
    if (m_iSettledFrames <= ScenarioTests_c_iIdleBallFrames) return;
    // A restart the last ball gave is dropped: the kick is played in play.
    RestartPlays.Reset();
    GamePlayState.SetState(eGamePlay_InPlay);
    PlacePlayerAt(m_iKickerTeam, m_iKickerPlayer, m_vKickerPos,
                  PlayerAnim.Inst(m_iKickerTeam, m_iKickerPlayer).CurrentFacingAngle);
    // The target is asked for again, since a receiver who is himself the target may have moved
    // since the last kick.
    FaceTowards(m_iKickerTeam, m_iKickerPlayer, KickTarget());
    GiveBallToKicker();
}

// --- earnings display

CTest_GameEarningsDisplay::CTest_GameEarningsDisplay() {
    m_aszInstructions[0] = "The earnings of four sample matches are shown in turn.";
    m_aszInstructions[1] = "Press ',' and '.' to step back and forward through them";
    m_aszInstructions[2] = "and check every row of each breakdown.";
}

void CTest_GameEarningsDisplay::SetUp() {
    // A win, a loss, a goalless and a score draw, with and without the team
    // game and premium multipliers.
    m_aSamples[0].Construct(1, 10, 5, 0, 0, 0, 0, 100, 5);
    m_aSamples[1].Construct(2, 6, 12, 0, 0, 1, 0, 80, 5);
    m_aSamples[2].Construct(3, 8, 20, 0, 0, 0, 1, 100, 10);
    m_aSamples[3].Construct(4, 10, 1, 0, 0, 1, 1, 50, 15);
    m_iShown = 0;
    m_iIdleFrames = 0;
    PlaceTeamsInFormation();
    ZentroAI.SetPlayerToBeHumanControlled(c_iLocalTeam, c_iLocalPlayer, true);
    GiveBallToPlayer(c_iLocalTeam, c_iLocalPlayer);
}

void CTest_GameEarningsDisplay::Show() { EarningsServices.ShowOverlay(m_aSamples[m_iShown]); }

void CTest_GameEarningsDisplay::Run() {
    const uint32_t key = Game.LastKey();
    if (IsEnterPressed()) Show();
    // The list does not wrap: at index 3 the next key fails the test 4 < 4 and nothing is shown.
    if (key == c_uPreviousKey && m_iShown > 0) {
        --m_iShown;
        Show();
    } else if (key == c_uNextKey && m_iShown + 1 < c_iNumSamples) {
        ++m_iShown;
        Show();
    }
    const bool idle = !Ball.IsAnimated() && Ball.m_fSpeed < ScenarioTests_c_fIdleBallSpeed &&
                      !Holds(c_iLocalTeam, c_iLocalPlayer);
    // A ball off the pitch counts at any speed; one on the pitch counts only when slow and not
    // held by the local player.
    m_iIdleFrames = idle || !IsBallOnPitch() ? m_iIdleFrames + 1 : 0;
    if (m_iIdleFrames <= ScenarioTests_c_iIdleBallFrames) return;
    m_iIdleFrames = 0;
    GiveBallToPlayer(c_iLocalTeam, c_iLocalPlayer);
}

// --- bicycle kick

CTest_BicycleKick::CTest_BicycleKick() : CKickRepeatTest(1, 1, 45.0f, 28.0f) {
    m_aszInstructions[0] = "Away player 1 chips the ball to away player 2, who should";
    m_aszInstructions[1] = "meet it with a bicycle kick at the home goal (yellow line).";
}

void CTest_BicycleKick::SetUp() { PlaceKickerAndReceiver(c_vKickerPos, 1, 2, c_vReceiverPos, false); }

QvVec3 CTest_BicycleKick::KickTarget() const { return PlayerAnim.Inst(1, 2).Pos(); }

// Offered after each kick rather than in SetUp, so every repeat brings a new offer.
void CTest_BicycleKick::OnKicked() { OfferSkill(1, 2, eSkill_InterceptBall); }

void CTest_BicycleKick::Run() {
    // Taken from his current position each frame, so the line follows him; it appears only after
    // Enter.
    DebugDrawPitchLine(PlayerAnim.Inst(1, 2).Pos(), Pitch.GetGoalCentre(0), c_uLineColour);
    CKickRepeatTest::Run();
}

// --- header

CTest_Header::CTest_Header() : CKickRepeatTest(1, 1, 35.0f, 28.0f) {
    m_aszInstructions[0] = "Away player 1 chips the ball to the centre spot.";
    m_aszInstructions[1] = "Head it with your player as it comes down.";
}

void CTest_Header::SetUp() { PlaceKickerAndReceiver(c_vKickerPos, 0, 1, c_vHeaderPos, true); }

// --- header shot

// Softer than the chips: the cross is short.
CTest_HeaderShot::CTest_HeaderShot() : CKickRepeatTest(0, 2, 28.0f, 28.0f) {
    m_aszInstructions[0] = "Home player 2 crosses from the wing to your player.";
    m_aszInstructions[1] = "Head the ball at the away goal.";
}

// The flag is read when the scenario starts, so a derived constructor can still hand the header to
// the AI.
void CTest_HeaderShot::SetUp() { PlaceKickerAndReceiver(c_vCrosserPos, 0, 1, c_vHeaderPos, m_bHumanHeader); }

// --- header intercept

CTest_InterceptToHeader::CTest_InterceptToHeader() {
    m_bHumanHeader = false;
    m_aszInstructions[0] = "Home player 2 crosses to home player 1, who is under AI";
    m_aszInstructions[1] = "control and should intercept the cross with a header.";
}

void CTest_InterceptToHeader::OnKicked() { OfferSkill(0, 1, eSkill_InterceptBall); }

// --- the end of the list

void CTest_DummyLast::Start() {
    ResetTestScenario();
    // Must follow the reset, which puts the ball at the origin; this moves it on to its parking
    // place.
    TakeBallFromPlayers();
    m_bIsTestRunning = true;
    m_bIsTestFinished = false;
}

void CTest_DummyLast::Update() {
    ScenarioTestNeighbours.DrawDebugText(ScenarioTests_c_fScreenCentreX, 384.0f, ScenarioTests_c_fTitleSize, c_uColour,
                                         c_szText, true);
}
