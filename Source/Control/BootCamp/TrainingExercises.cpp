// The lessons without computer players: moving, moving with the ball,
// sprinting, kicking and shooting.
#include "Control/BootCamp/TrainingExercises.h"

#include "AI/Skills/TeamPlayer.h"
#include "AI/TeamAI/ZentroAI.h"
#include "Ball/Ball/Ball.h"
#include "Control/GameControl/AimWidget/AimWidget.h"
#include "Control/BootCamp/BootCampStandIns.h"
#include "Control/GameControl/GameController/TrainingFlags.h"
#include "Control/HumanControl/HumanControl.h"
#include "Control/GameControl/KickBall/KickBall.h"
#include "MatchCore/Pitch/Pitch.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAnim.h"

// Start clears neither counter. Update sets each back to zero on the first frame its condition
// does not hold, so both measure unbroken runs of frames.
int32_t ShootTrainingDeadBallCounter = 0;
int32_t ShootTrainingHeldBallCounter = 0;

namespace {

constexpr int8_t c_aiAllOff[10] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr int8_t L = CBootCamp::c_iLeave;
// Sets entry 1, clears 8 and 9 and leaves the other seven as they are, so what the kick lesson
// allows depends partly on the lessons run before it.
constexpr int8_t c_aiKickFlags[10] = {L, 1, L, L, L, L, L, L, 0, 0};
constexpr int8_t c_aiShootFlags[10] = {0, 1, 1, 0, 0, 0, 0, 0, 0, 0};

const std::u16string& Icon(int32_t icon) { return BootCampControlIcons[icon]; }

int32_t LocalTeam() { return LocalHumanControl.LocalTeam(); }
int32_t LocalPlayer() { return LocalHumanControl.LocalPlayer(); }
// Guards the per-player lookups below: team must be 0 or 1 and player 0 to 4, so -1 or any other
// value outside those ranges skips them.
bool IsLocalSlotValid() { return LocalTeam() >= 0 && LocalTeam() < 2 && LocalPlayer() >= 0 && LocalPlayer() < 5; }

// Movement and MoveTo: one page that may be left at once.
void ShowMovementPage(const char16_t* headingKey, bool red, const char16_t* pageKey,
                      std::initializer_list<std::u16string> icons) {
    BootCampInstructions.Clear();
    BootCampInstructions.AddPage(CBootCamp::FormatPage(pageKey, icons), true);
    BootCampInstructions.SetHeading(CBootCamp::FindText(headingKey));
    if (red) BootCampInstructions.SetHeadingRed();
    else BootCampInstructions.SetHeadingYellow();
}

// The page's action is reported done every frame without looking at the player's movement. The
// report comes after Update, so the first Update of the lesson still runs with the action open.
void UpdatePagesWithFreeMovement(ITrainingModule& lesson) {
    BootCampInstructions.Update();
    if (BootCampInstructions.IsFinished()) lesson.m_bIsFinished = true;
    BootCampInstructions.OnActionDone(0);
}

// A lesson of one text: Enter leaves it.
void UpdateDirectText(ITrainingModule& lesson) {
    if (CBootCamp::IsEnterPressed()) lesson.m_bIsFinished = true;
    BootCampInstructions.BlinkContinueText();
}

// With no valid local slot this does nothing, and the caller has already zeroed its counter, so
// the next attempt comes only after another full wait.
void GiveBallBackToLocalPlayer() {
    if (IsLocalSlotValid()) ZentroAI.GetPlayer(LocalTeam(), LocalPlayer()).GiveBall();
}

} // namespace

// ----- Movement

void CMovementTraining_NormalMouse::ShowInstructions() {
    ShowMovementPage(u"BCTHMOV", false, u"BCTTMOV1",
                     {Icon(eBootCampIcon_MoveForward), Icon(eBootCampIcon_MoveBackward),
                      Icon(eBootCampIcon_StrafeLeft), Icon(eBootCampIcon_StrafeRight)});
}

void CMovementTraining_NormalMouse::Start() {
    CBootCamp::SetLessonSwitches(c_aiAllOff, 0, false);
    BootCamp.PlaceLocalPlayerAtCentre();
    BootCamp.ReportLessonStart("moving");
}

void CMovementTraining_NormalMouse::Update() { UpdatePagesWithFreeMovement(*this); }

// ----- MoveTo

void CMoveToTraining_NormalMouse::ShowInstructions() {
    ShowMovementPage(u"BCTHMOVA", true, u"BCTTMOV2", {Icon(eBootCampIcon_MoveTo)});
}

void CMoveToTraining_NormalMouse::Start() {
    CBootCamp::SetLessonSwitches(c_aiAllOff, 0, false);
    BootCamp.PlaceLocalPlayerAtCentre();
    BootCamp.ReportLessonStart("MoveTo");
}

void CMoveToTraining_NormalMouse::Update() { UpdatePagesWithFreeMovement(*this); }

// ----- Moving with the ball

void CMovingWithBallTraining_NormalMouse::ShowInstructions() {
    // The paged instructions are cleared and get no page here. The text goes to the dialog
    // directly, and the lesson ends through UpdateDirectText on Enter instead of through
    // IsFinished.
    BootCampInstructions.Clear();
    CBootCamp::ShowDirectText(u"BCTHMWB", CBootCampInstructions::c_uiHeadingYellow, u"BCTTMWB", {});
}

void CMovingWithBallTraining_NormalMouse::Start() {
    CBootCamp::SetLessonSwitches(c_aiAllOff, 1, false);
    BootCamp.ResetBallAndPlayer();
    // Must stay after ResetBallAndPlayer: written last, this position replaces whatever the reset
    // gave the ball.
    Ball.SetPos(QvVec3{0.0f, 300.0f, 500.0f});
    BootCamp.ReportLessonStart("moving w ball");
}

void CMovingWithBallTraining_NormalMouse::Update() {
    UpdateDirectText(*this);
    BootCamp.CheckDeadBall();
}

// ----- Sprint

void CSprintTraining_NormalMouse::ShowInstructions() {
    BootCampInstructions.Clear();
    CBootCamp::ShowDirectText(u"BCTHSPR", CBootCampInstructions::c_uiHeadingYellow, u"BCTTSPR",
                              {Icon(eBootCampIcon_Sprint)});
    CBootCamp::SetTip(u"BCTIP1");
}

void CSprintTraining_NormalMouse::Start() {
    CBootCamp::SetLessonSwitches(c_aiAllOff, 1, false);
    LocalHumanControl.SetIsEnabled(CLocalHumanControl::eEnable_Sprint, true);
    BootCamp.ReportLessonStart("sprinting");
}

void CSprintTraining_NormalMouse::Update() {
    UpdateDirectText(*this);
    // Comes after UpdateDirectText so that Enter still ends the lesson without a valid slot, and
    // before the lookups that need one.
    if (!IsLocalSlotValid()) return;
    const QvVec3& vel = PlayerAnim.Vel(LocalTeam(), LocalPlayer());
    // Both conditions must hold in the same frame, so pressing sprint while standing still does
    // not bring up the tip. Nothing here hides it again, so one such frame is enough.
    if (MultiHumanControl.IsSprintPressed(LocalTeam(), LocalPlayer()) && QvVec3Length(vel) > 2.0f)
        BootCampTipText.m_bVisible = true;
}

// ----- Kick

void CKickTraining_NormalMouse::ShowInstructions() {
    BootCampInstructions.Clear();
    CBootCamp::ShowDirectText(u"BCTHKIC", CBootCampInstructions::c_uiHeadingYellow, u"BCTTKIC",
                              {Icon(eBootCampIcon_Action1)});
    CBootCamp::SetTip(u"BCTIP2");
}

void CKickTraining_NormalMouse::Start() {
    // The markers stay as the lesson before left them.
    CBootCamp::SetLessonSwitches(c_aiKickFlags, CBootCamp::c_iLeave, false);
    BootCamp.ResetBallAndPlayer();
    for (int32_t control : {CLocalHumanControl::eEnable_Action1, CLocalHumanControl::eEnable_Action2,
                            CLocalHumanControl::eEnable_Action3})
        LocalHumanControl.SetIsEnabled(control, true);
    BootCamp.ReportLessonStart("kicking");
}

void CKickTraining_NormalMouse::Update() {
    UpdateDirectText(*this);
    BootCamp.CheckDeadBall();
    const int32_t frames = KickBall.m_iNumFramesSinceBallWasLastKicked;
    // The tip waits until the kick is 11 frames old. The upper bound keeps an older kick from
    // counting: at 40 frames, for example, nothing happens. One frame inside the window is enough,
    // as this lesson does not hide the tip again.
    if (frames >= 11 && frames <= 19) BootCampTipText.m_bVisible = true;
}

// ----- Shoot

void CShootTraining_NormalMouse::ShowInstructions() {
    BootCampInstructions.Clear();
    BootCampInstructions.AddPage(CBootCamp::FormatPage(u"BCTTSHO1", {}), true);
    BootCampInstructions.AddPage(CBootCamp::FormatPage(u"BCTTSHO2", {}), true);
    // Read once, so the page count and the tip agree: two pages without the certificate, three
    // pages and a tip with it. The page indexes 0, 1 and 2 are the ones Update passes to
    // OnActionDone.
    const bool hasCertificate = BootCampNeighbours.HasCertificate();
    if (hasCertificate) BootCampInstructions.AddPage(CBootCamp::FormatPage(u"BCTTSHO3", {}), true);
    BootCampInstructions.SetHeading(CBootCamp::FindText(u"BCTHSHO"));
    BootCampInstructions.SetHeadingYellow();
    if (hasCertificate) CBootCamp::SetTip(u"BCTIP4");
    // Looked up here because Update sets this heading on every frame of page 2.
    m_sCurveHeading = CBootCamp::FindText(u"BCTHCB");
}

void CShootTraining_NormalMouse::Start() {
    CBootCamp::SetLessonSwitches(c_aiShootFlags, 1, false);
    if (IsLocalSlotValid()) {
        CPlayerAnim::SInst& inst = PlayerAnim.Inst(LocalTeam(), LocalPlayer());
        // One eighth of the pitch length along x, so a length of 8000 would give 1000. The player
        // is placed and turned before GiveBallTo, so the ball is handed over with the new position
        // already in force.
        inst.Pos().x = Pitch.Length() * 0.125f;
        inst.Pos().y = 0.0f;
        inst.CurrentFacingAngle = QvHalfPi;
        BootCamp.GiveBallTo(LocalTeam(), LocalPlayer());
    }
    m_bGoalTipShown = false;
    m_bCurveTipShown = false;
    BootCamp.ReportLessonStart("shooting");
}

// Page 0 is done by entering shoot mode, page 1 by the first goal and page 2 by the second. Each
// action is reported after BootCampInstructions.Update, so its result can show in IsFinished on a
// later frame at the earliest.
void CShootTraining_NormalMouse::Update() {
    BootCampInstructions.Update();
    if (BootCampInstructions.IsFinished()) m_bIsFinished = true;

    if (IsLocalSlotValid() && AimWidget.IsInShootMode(LocalTeam(), LocalPlayer())) {
        BootCampInstructions.OnActionDone(0);
        BootCampTipText.m_bVisible = true;
    }
    if (m_iGoals > 0) {
        BootCampInstructions.OnActionDone(1);
        TrainingFeatureFlags[eTrainingFeature_Curve] = true;
        // The goal may fall while page 0 is still open. The flag then stays false and the tip text
        // changes only once page 1 is current; after that the flag keeps the text from being set
        // again every frame.
        if (!m_bGoalTipShown && BootCampInstructions.m_iCurrentPage == 1) {
            BootCampTipText.SetText(CBootCamp::FindText(u"BCTIP3"));
            m_bGoalTipShown = true;
        }
    }
    if (BootCampInstructions.m_iCurrentPage == 2) {
        BootCampInstructions.SetHeading(m_sCurveHeading);
        BootCampInstructions.SetHeadingRed();
    }
    if (m_iGoals > 1) {
        BootCampInstructions.OnActionDone(2);
        if (!m_bCurveTipShown && BootCampInstructions.m_iCurrentPage == 2) {
            BootCampTipText.SetText(CBootCamp::FindText(u"BCTIP7"));
            m_bCurveTipShown = true;
        }
    }
    // Counted after the goal tests above, so a goal scored in this frame affects pages and tips
    // from the next one.
    if (BootCamp.CheckTrainingGoal()) ++m_iGoals;

    const float speed = Ball.m_fSpeed;
    // Dead means off the pitch, or slow and not animated, or slow and higher than 50. The last
    // case matters for an animated ball: at speed 1 it is dead at height 60 but not at 20.
    const bool dead = IsBallOffPitch() || (!Ball.IsAnimated() && speed <= 2.0f) || (speed < 2.0f && Ball.GetPos().z > 50.0f);
    if (dead) {
        // Acts on the 101st dead frame in a row; a single live frame starts the count again.
        if (++ShootTrainingDeadBallCounter > 100) {
            ShootTrainingDeadBallCounter = 0;
            GiveBallBackToLocalPlayer();
        }
    } else {
        ShootTrainingDeadBallCounter = 0;
    }
    if (PlayerAction.m_bIsAnyPlayerHoldingBall) {
        // Any player's hold counts, not just the local one's, and the ball goes back on the 501st
        // frame in a row. This count runs independently of the dead-ball count, so both can rise
        // in the same frame.
        if (++ShootTrainingHeldBallCounter > 500) {
            ShootTrainingHeldBallCounter = 0;
            GiveBallBackToLocalPlayer();
        }
    } else {
        ShootTrainingHeldBallCounter = 0;
    }
}
