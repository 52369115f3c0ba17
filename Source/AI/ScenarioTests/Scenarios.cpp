#include "AI/ScenarioTests/Scenarios.h"

#include "AI/ScenarioTests/ScenarioTestNeighbours.h"
#include "AI/Skills/Skill.h"
#include "AI/Skills/SkillPool.h"
#include "AI/TeamAI/TeamPlayer.h"
#include "AI/ZentroAI.h"
#include "AI/common/QvUtilityFuncs.h"
#include "Ball/Ball/Ball.h"
#include "Game/Game/Game.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "MatchCore/Pitch/Pitch.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAnim.h"
#include "PlayerAction/ChipPass.h"
#include "RestartPlays/RestartPlays.h"

namespace {

void FaceTowards(int32_t team, int32_t player, const QvVec3& target) {
    PlayerAnim.SetCurrentFacingAngleFromTargetPos(team, player, target);
    PlayerAnim.SetDesiredFacingAngleFromTargetPos(team, player, target);
}

bool Holds(int32_t team, int32_t player) {
    return PlayerAction.m_iPlayerWithBall == player && PlayerAction.m_iTeamWithBall == team;
}

void OfferSkill(int32_t team, int32_t player, int32_t type) {
    if (ISkill* skill = CSkillPool::GetInstance().AcquireSkill(type)) ZentroAI.GetPlayer(team, player).AssignSkill(skill);
}

} // namespace

void CTitledTest::Start() {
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
            const char* const* lines = nullptr;
            const int32_t count = Instructions(lines);
            ShowTestInstructions(lines, count);
            return;
        }
        m_bStarted = true;
    }
    Run();
}

void CKickRepeatTest::GiveBallToKicker() {
    m_vKickerPos = PlayerAnim.Inst(m_iKickerTeam, m_iKickerPlayer).Pos();
    GiveBallToPlayer(m_iKickerTeam, m_iKickerPlayer);
    m_bKicked = false;
    m_iSettledFrames = 0;
}

void CKickRepeatTest::Run() {
    if (!m_bKicked) {
        if (!ChipPass.KickTowardsPos(m_iKickerTeam, m_iKickerPlayer, KickTarget(), m_fSpeed, m_fLift)) return;
        m_bKicked = true;
        ++m_iKicks;
        OnKicked();
        return;
    }
    const bool settled = (!Ball.IsAnimated() && Ball.m_fSpeed < c_fSettledSpeed) || Holds(0, 1);
    m_iSettledFrames = settled ? m_iSettledFrames + 1 : 0;
    if (m_iSettledFrames <= c_iSettledFrames) return;
    // A restart the last ball gave is dropped: the kick is played in play.
    RestartPlays.Reset();
    GamePlayState.SetState(eGamePlay_InPlay);
    PlacePlayerAt(m_iKickerTeam, m_iKickerPlayer, m_vKickerPos,
                  PlayerAnim.Inst(m_iKickerTeam, m_iKickerPlayer).CurrentFacingAngle);
    FaceTowards(m_iKickerTeam, m_iKickerPlayer, KickTarget());
    GiveBallToKicker();
}

// --- earnings display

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

int32_t CTest_GameEarningsDisplay::Instructions(const char* const*& lines) const {
    static const char* const s_aszLines[] = {"The earnings of four sample matches are shown in turn.",
                                             "Press ',' and '.' to step back and forward through them",
                                             "and check every row of each breakdown."};
    lines = s_aszLines;
    return 3;
}

void CTest_GameEarningsDisplay::Show() { EarningsServices.ShowOverlay(m_aSamples[m_iShown]); }

void CTest_GameEarningsDisplay::Run() {
    const uint32_t key = Game.LastKey();
    if (IsEnterPressed()) Show();
    if (key == c_uPreviousKey && m_iShown > 0) {
        --m_iShown;
        Show();
    } else if (key == c_uNextKey && m_iShown + 1 < c_iNumSamples) {
        ++m_iShown;
        Show();
    }
    const bool idle = !Ball.IsAnimated() && Ball.m_fSpeed < ScenarioTests_c_fIdleBallSpeed &&
                      !Holds(c_iLocalTeam, c_iLocalPlayer);
    m_iIdleFrames = idle || !IsBallOnPitch() ? m_iIdleFrames + 1 : 0;
    if (m_iIdleFrames <= ScenarioTests_c_iIdleBallFrames) return;
    m_iIdleFrames = 0;
    GiveBallToPlayer(c_iLocalTeam, c_iLocalPlayer);
}

// --- bicycle kick

void CTest_BicycleKick::SetUp() {
    PlacePlayerAt(1, 1, c_vKickerPos, 0.0f);
    PlacePlayerAt(1, 2, c_vReceiverPos, 0.0f);
    FaceTowards(1, 1, c_vReceiverPos);
    FaceTowards(1, 2, c_vKickerPos);
    ZentroAI.SetPlayerToBeAIControlled(1, 2);
    GiveBallToKicker();
}

int32_t CTest_BicycleKick::Instructions(const char* const*& lines) const {
    static const char* const s_aszLines[] = {"Away player 1 chips the ball to away player 2, who should",
                                             "meet it with a bicycle kick at the home goal (yellow line)."};
    lines = s_aszLines;
    return 2;
}

QvVec3 CTest_BicycleKick::KickTarget() const { return PlayerAnim.Inst(1, 2).Pos(); }

void CTest_BicycleKick::OnKicked() { OfferSkill(1, 2, eSkill_InterceptBall); }

void CTest_BicycleKick::Run() {
    DebugDrawPitchLine(PlayerAnim.Inst(1, 2).Pos(), Pitch.GetGoalCentre(0), c_uLineColour);
    CKickRepeatTest::Run();
}

// --- header

void CTest_Header::SetUp() {
    PlacePlayerAt(1, 1, c_vKickerPos, 0.0f);
    PlacePlayerAt(0, 1, c_vHeaderPos, 0.0f);
    FaceTowards(1, 1, c_vHeaderPos);
    FaceTowards(0, 1, c_vKickerPos);
    ZentroAI.SetPlayerToBeHumanControlled(0, 1, true);
    GiveBallToKicker();
}

int32_t CTest_Header::Instructions(const char* const*& lines) const {
    static const char* const s_aszLines[] = {"Away player 1 chips the ball to the centre spot.",
                                             "Head it with your player as it comes down."};
    lines = s_aszLines;
    return 2;
}

// --- header shot

void CTest_HeaderShot::PlaceCrossAndHeader(bool humanHeader) {
    PlacePlayerAt(0, 2, c_vCrosserPos, 0.0f);
    PlacePlayerAt(0, 1, c_vHeaderPos, 0.0f);
    FaceTowards(0, 2, c_vHeaderPos);
    FaceTowards(0, 1, c_vCrosserPos);
    if (humanHeader)
        ZentroAI.SetPlayerToBeHumanControlled(0, 1, true);
    else
        ZentroAI.SetPlayerToBeAIControlled(0, 1);
    GiveBallToKicker();
}

void CTest_HeaderShot::SetUp() { PlaceCrossAndHeader(true); }

int32_t CTest_HeaderShot::Instructions(const char* const*& lines) const {
    static const char* const s_aszLines[] = {"Home player 2 crosses from the wing to your player.",
                                             "Head the ball at the away goal."};
    lines = s_aszLines;
    return 2;
}

// --- header intercept

void CTest_InterceptToHeader::SetUp() { PlaceCrossAndHeader(false); }

int32_t CTest_InterceptToHeader::Instructions(const char* const*& lines) const {
    static const char* const s_aszLines[] = {"Home player 2 crosses to home player 1, who is under AI",
                                             "control and should intercept the cross with a header."};
    lines = s_aszLines;
    return 2;
}

void CTest_InterceptToHeader::OnKicked() { OfferSkill(0, 1, eSkill_InterceptBall); }

// --- the end of the list

void CTest_DummyLast::Start() {
    ResetTestScenario();
    TakeBallFromPlayers();
    m_bIsTestRunning = true;
    m_bIsTestFinished = false;
}

void CTest_DummyLast::Update() {
    ScenarioTestNeighbours.DrawDebugText(ScenarioTests_c_fScreenCentreX, 384.0f, ScenarioTests_c_fTitleSize, c_uColour,
                                         c_szText, true);
}
