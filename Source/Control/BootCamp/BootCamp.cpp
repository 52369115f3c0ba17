/*
 * Runs the training course as a list of lesson modules played one after another. Start sets up the
 * pitch, the rules and the first lesson; Update drives the current lesson, moves to the next when
 * it reports itself finished, and after the last shows the closing message until Enter asks for
 * the end of the game. End undoes the course's switches and may come in the middle of a lesson.
 * The lessons build on the shared operations at the bottom for players, ball and goals, and on
 * CBootCampInstructions for pages of text, which share one dialog with the closing message.
 */
#include "Control/BootCamp/BootCamp.h"

#include "AI/TeamAI/ZentroAI.h"
#include "AI/zones/CExclusionZones.h"
#include "Ball/Ball/Ball.h"
#include "Control/BootCamp/BootCampStandIns.h"
#include "Control/BootCamp/TrainingExercises.h"
#include "Control/GameControl/GameController/TrainingFlags.h"
#include "Control/HumanControl/HumanControl.h"
#include "Control/HumanControl/KeyBindings.h"
#include "Control/PitchMarkers/InterceptDisk.h"
#include "Control/PitchMarkers/MatchMarkers.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "MatchCore/MatchState/GameState.h"
#include "MatchCore/Pitch/Pitch.h"
#include "Player/Player.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAnim.h"
#include "PlayerRecords/PlayerStats.h"

SBootCampNeighbours BootCampNeighbours;
CBootCampInstructions BootCampInstructions;
std::u16string BootCampControlIcons[eBootCampIcon_Count];
CBootCamp BootCamp;
int32_t BootCampDeadBallCounter = 0;
int32_t BootCampBlinkCounter = 0;
char16_t BootCampClosingHeading[BootCamp_c_iClosingBufferSize] = {};
char16_t BootCampClosingText[BootCamp_c_iClosingBufferSize] = {};

namespace {

// The lessons switch the three pointers and the ring together.
void ShowLessonMarkers(bool shown) {
    GoalDirectionPointer.m_bEnabled = shown;
    StatusRingGfx.m_bEnabled = shown;
    BallDirectionPointer.m_bEnabled = shown;
}

constexpr uint32_t c_uEnterKey = 13;
constexpr float c_fDeadBallSpeed = 2.0f;
// CheckDeadBall acts on the 51st slow call in a row.
constexpr int32_t c_iDeadBallFrames = 51;
// The counter is raised before the test, so the text shows for counts 1 to 25 and is blank for 26
// to 51, where it wraps to 0: a cycle of 51 calls.
constexpr int32_t c_iBlinkShownFrames = 26;
constexpr int32_t c_iBlinkCycleEnd = 50;
const QvVec3 c_vBallDropPos = {500.0f, 0.0f, 500.0f};
const QvVec3 c_vBallHiddenPos = {9999.0f, 9999.0f, 0.0f};

bool HasCertificate() { return BootCampNeighbours.HasCertificate(); }

// Guards the places that index the player tables or the score with the local slot.
bool IsLocalSlotValid() {
    const int32_t team = LocalHumanControl.LocalTeam(), player = LocalHumanControl.LocalPlayer();
    return team >= 0 && team < 2 && player >= 0 && player < 5;
}

// The lesson list: the certificate trades the two easy ball lessons for
// MoveTo, heading and the quick kick.
template <class T>
void Append(std::vector<std::unique_ptr<ITrainingModule>>& lessons) {
    lessons.push_back(std::make_unique<T>());
}

void CopyClosingText(char16_t (&buffer)[BootCamp_c_iClosingBufferSize], const std::u16string& text) {
    // One place is kept for the terminator, so a longer text is cut to fit.
    const size_t n = std::min(text.size(), size_t(BootCamp_c_iClosingBufferSize - 1));
    text.copy(buffer, n);
    buffer[n] = u'\0';
}

} // namespace

// The lesson list deletes its modules here, where ITrainingModule is a complete type.
CBootCamp::~CBootCamp() = default;

// ----- instruction pages

void CBootCampInstructions::Clear() {
    m_Pages.clear();
    m_NeedsAction.clear();
    m_iCurrentPage = 0;
    m_bCanAdvance = false;
    m_bFinished = false;
    m_sWaitingText = CBootCamp::FindText(u"BCTTPFI");
    m_sContinueText = CBootCamp::FindText(u"BCTTNTS");
    BootCampTipText.m_bVisible = false;
}

// The flag is read when Enter turns to the page. Page 0 is not reached that way and starts from
// the locked state Clear sets.
void CBootCampInstructions::AddPage(const std::u16string& text, bool needsAction) {
    m_Pages.push_back(text);
    m_NeedsAction.push_back(needsAction);
}

void CBootCampInstructions::SetHeading(const std::u16string& text) { m_sHeading = text; }

void CBootCampInstructions::OnActionDone(int32_t page) {
    // An action that belongs to another page, or is done again on this one, changes nothing, so
    // the sound plays once per unlock.
    if (page != m_iCurrentPage || m_bCanAdvance) return;
    m_bCanAdvance = true;
    BootCampNeighbours.PlayTextFlip();
}

void CBootCampInstructions::Update() {
    if (CBootCamp::IsEnterPressed() && m_bCanAdvance) {
        ++m_iCurrentPage;
        if (m_iCurrentPage < (int32_t)m_Pages.size()) {
            m_bCanAdvance = !m_NeedsAction[m_iCurrentPage];
        } else {
            // Locking again keeps further Enters from raising the page number past the end.
            m_bCanAdvance = false;
            m_bFinished = true;
        }
        BootCampNeighbours.PlayTextFlip();
    }
    Refresh();
}

void CBootCampInstructions::Refresh() {
    BootCampDialogText.m_sHeading = m_sHeading;
    BootCampDialogText.m_uiHeadingColour = m_uiHeadingColour;
    // Once finished, the index equals the page count, so the last page's text stays on the dialog.
    if (m_iCurrentPage >= 0 && m_iCurrentPage < (int32_t)m_Pages.size())
        BootCampDialogText.SetText(m_Pages[m_iCurrentPage]);
    if (!m_bCanAdvance)
        BootCampDialogText.m_sContinueText = m_sWaitingText;
    else
        BlinkContinueText();
    BootCampDialogText.Layout(8.0f, 300.0f);
}

void CBootCampInstructions::BlinkContinueText() {
    ++BootCampBlinkCounter;
    if (BootCampBlinkCounter < c_iBlinkShownFrames) {
        BootCampDialogText.m_sContinueText = m_sContinueText;
    } else {
        BootCampDialogText.m_sContinueText = u" ";
        if (BootCampBlinkCounter > c_iBlinkCycleEnd) BootCampBlinkCounter = 0;
    }
}

// ----- the course

bool CBootCamp::IsEnterPressed() {
    // The key is only looked at, not consumed: every caller in the same frame sees the same Enter.
    return BootCampNeighbours.LastKey() == c_uEnterKey && !BootCampNeighbours.IsGameMenuOpen();
}

std::u16string CBootCamp::FindText(const char16_t* key) {
    if (const char16_t* text = BootCampNeighbours.FindString(key)) return text;
    // A missing string shows as its own key.
    return key;
}

int32_t CBootCamp::CurrentLessonIndex() const {
    if (m_itCurrent == m_Lessons.end()) return -1;
    return (int32_t)(m_itCurrent - m_Lessons.begin());
}

void CBootCamp::BuildLessons() {
    m_Lessons.clear();
    // Clearing and appending both invalidate the iterator, so it is set to the end here and again
    // after the last append. Until Start moves it to the first lesson, no lesson is current.
    m_itCurrent = m_Lessons.end();
    Append<CMovementTraining_NormalMouse>(m_Lessons);
    if (HasCertificate()) {
        Append<CMoveToTraining_NormalMouse>(m_Lessons);
        Append<CKickTraining_NormalMouse>(m_Lessons);
        Append<CShootTraining_NormalMouse>(m_Lessons);
        Append<CAutoInterceptTraining_NormalMouse>(m_Lessons);
        Append<CAutoPassTraining_NormalMouse>(m_Lessons);
        Append<CHeaderShootTraining_NormalMouse>(m_Lessons);
        Append<CTackleTraining_NormalMouse>(m_Lessons);
        Append<CQuickKickTraining_NormalMouse>(m_Lessons);
    } else {
        Append<CMovingWithBallTraining_NormalMouse>(m_Lessons);
        Append<CSprintTraining_NormalMouse>(m_Lessons);
        Append<CKickTraining_NormalMouse>(m_Lessons);
        Append<CShootTraining_NormalMouse>(m_Lessons);
        Append<CAutoInterceptTraining_NormalMouse>(m_Lessons);
        Append<CAutoPassTraining_NormalMouse>(m_Lessons);
        Append<CTackleTraining_NormalMouse>(m_Lessons);
    }
    m_itCurrent = m_Lessons.end();
}

// Offset 12 gives "[icon:12]".
std::u16string BootCampIconText(int32_t iconOffset) {
    std::u16string text = u"[icon:";
    for (char c : std::to_string(iconOffset)) text += char16_t(c);
    text += u']';
    return text;
}

void CBootCamp::RefreshControlIcons() {
    // The icons are in the order of the controls they name.
    static_assert((int32_t)eBootCampIcon_RequestPass == (int32_t)CKeyBindings::eControl_RequestPass);
    // The index is both the icon and the control number. The assert ties down one pair, so a
    // reorder has to be made in both lists.
    for (int32_t i = 0; i < eBootCampIcon_Count; ++i)
        BootCampControlIcons[i] = BootCampIconText(KeyBindings.GetControlIconOffset(i));
}

void CBootCamp::StartCurrentLesson() {
    // Empties the field before the lesson's own Start, so that players the lesson brings in are
    // not switched off again. The current lesson must exist.
    PrepareExercise();
    // Filled again through ReportLessonStart; a lesson that does not call it is reported with an
    // empty name when it ends.
    m_sCurrentLessonName.clear();
    m_bBallWasInGoalMouth = false;
    (*m_itCurrent)->ShowInstructions();
    (*m_itCurrent)->Start();
    BootCampNeighbours.PlayTextFlip();
}

void CBootCamp::Start() {
    m_bFinalMessageShown = false;
    // Lessons and icon texts must be ready before StartCurrentLesson, which shows the first
    // instructions.
    BuildLessons();
    RefreshControlIcons();

    BootCampPresentation.m_bCertificateVisible = false;
    ExclusionZones.SetEnabled(false);

    BootCampNeighbours.EnterBootCampPhase();
    GamePlayState.SetState(eGamePlay_InPlay);
    Pitch.SetDimensions();
    Pitch.SetUpEnds();

    if (IsLocalSlotValid()) {
        const int32_t team = LocalHumanControl.LocalTeam(), player = LocalHumanControl.LocalPlayer();
        PlayerSlot(team, player).IsActive = true;
        PlayerAnim.TeleportToTargetPos(team, player, QvVec3{0.0f, 0.0f, 0.0f});
    }
    HideBall();

    // Fouls and offside keep the match's values.
    GameRules.TIE = 0;
    GameRules.CE = 0;
    GameRules.GKE = 0;
    GameRules.GE = 0;

    BootCampNeighbours.SelectShoulderCamera();

    m_bIsRunning = true;
    BootCampDialogText.m_bVisible = true;
    BootCampPresentation.m_bHintSystemEnabled = false;

    // The first lesson starts last, so its own settings override the general ones made above.
    m_itCurrent = m_Lessons.begin();
    if (m_itCurrent != m_Lessons.end()) StartCurrentLesson();
}

void CBootCamp::Update() {
    // Written on every update, so the match clock does not run on during the course.
    GameState.Seconds = 0.0f;

    if (m_itCurrent != m_Lessons.end()) {
        ITrainingModule& lesson = **m_itCurrent;
        lesson.Update();
        if (!lesson.m_bIsFinished) return;
        lesson.End();
        // Reported before the iterator moves on, so index and name are those of the lesson that
        // ended: 2 for the third.
        BootCampNeighbours.LessonEnded(CurrentLessonIndex(), m_sCurrentLessonName.c_str());
        BootCampTipText.m_bVisible = false;
        ++m_itCurrent;
        if (m_itCurrent != m_Lessons.end()) StartCurrentLesson();
        // The Enter that finished the last lesson does not also leave the
        // closing message it is about to put up.
        return;
    }

    // Read once, so both tests below agree even though the certificate is granted between them and
    // the end request.
    const bool hasCertificate = HasCertificate();
    if (!hasCertificate) BootCampPresentation.m_bCertificateVisible = true;
    if (IsEnterPressed()) {
        if (!hasCertificate) {
            BootCampNeighbours.ReportEvent("BootCamp", "got certificate", 0);
            BootCampNeighbours.SetHasCertificate(true);
            BootCampNeighbours.SetIsNewPlayer(true);
        }
        BootCampNeighbours.SetTrainingCourseFinished();
        BootCampNeighbours.RequestEndOfGame();
    }
    // Comes after the Enter check, and the same key press also hides the dialog in there.
    ShowFinalMessage();
}

void CBootCamp::ShowFinalMessage() {
    // Text and layout are set up on the first call alone; later calls just wait for Enter.
    if (!m_bFinalMessageShown) {
        CopyClosingText(BootCampClosingHeading, FindText(u"BCTHBCC"));
        CopyClosingText(BootCampClosingText, FindText(u"BCTTPEC"));
        BootCampDialogText.m_sHeading = BootCampClosingHeading;
        BootCampDialogText.m_uiHeadingColour = CBootCampInstructions::c_uiHeadingYellow;
        BootCampDialogText.SetText(u"||");
        BootCampDialogText.m_sContinueText = BootCampClosingText;
        BootCampDialogText.Layout(350.0f, 370.0f);
        m_bFinalMessageShown = true;
    }
    if (IsEnterPressed()) BootCampDialogText.m_bVisible = false;
}

void CBootCamp::End() {
    // Leaving early: the open lesson gets the same End and report as a finished one. Moving the
    // iterator to the end keeps it from being ended twice.
    if (m_itCurrent != m_Lessons.end()) {
        (*m_itCurrent)->End();
        BootCampNeighbours.LessonEnded(CurrentLessonIndex(), m_sCurrentLessonName.c_str());
        m_itCurrent = m_Lessons.end();
    }
    m_bIsRunning = false;

    GameRules.TIE = 1;
    GameRules.CE = 1;
    GameRules.GKE = 1;
    GameRules.GE = 1;

    GoalDirectionPointer.m_bEnabled = true;
    BallDirectionPointer.m_bEnabled = true;
    AimWidgetGfx.m_bEnabled = true;
    StatusRingGfx.m_bEnabled = true;
    KickTargetGfx.m_bEnabled = true;
    InterceptDisk.m_bEnabled = true;

    // Lessons may have switched single controls off, so the whole set is turned on whatever its
    // state.
    for (int32_t control : {CLocalHumanControl::eEnable_MouseMovement, CLocalHumanControl::eEnable_DirectionKeys,
                            CLocalHumanControl::eEnable_Action1, CLocalHumanControl::eEnable_Action2,
                            CLocalHumanControl::eEnable_Action3, CLocalHumanControl::eEnable_Sprint})
        LocalHumanControl.SetIsEnabled(control, true);

    EnableAllTrainingFeatures();

    ExclusionZones.SetEnabled(true);
    BootCampDialogText.m_bVisible = false;
    BootCampPresentation.m_bCertificateVisible = false;

    // AI control goes first, then the players nobody controls are taken off, and the local player
    // is made active last.
    ZentroAI.ExorciseAIFromOutfieldPlayers();
    DeactivateOtherPlayers();
    if (IsLocalSlotValid()) PlayerSlot(LocalHumanControl.LocalTeam(), LocalHumanControl.LocalPlayer()).IsActive = true;

    BootCampPresentation.m_bHintSystemEnabled = true;
}

void CBootCamp::ReportLessonStart(const char* name) {
    // Kept for the LessonEnded report; null becomes an empty name.
    m_sCurrentLessonName = name ? name : "";
    BootCampNeighbours.ReportEvent("BootCamp", m_sCurrentLessonName.c_str(), 0);
}

// ----- shared operations of the exercises

void CBootCamp::SetLessonSwitches(const int8_t (&flags)[10], int8_t markers, bool disk) {
    static_assert(TrainingFeature_c_iNumFlags == 10);
    for (int32_t i = 0; i < TrainingFeature_c_iNumFlags; ++i)
        if (flags[i] != c_iLeave) TrainingFeatureFlags[i] = flags[i] != 0;
    if (markers != c_iLeave) ShowLessonMarkers(markers != 0);
    InterceptDisk.m_bEnabled = disk;
}

std::u16string CBootCamp::FormatPage(const char16_t* key, std::initializer_list<std::u16string> icons) {
    // Besides returning the page, this puts it straight on the dialog; ShowDirectText relies on
    // that and ignores the result.
    BootCampDialogText.m_sText = FormatBootCampText(FindText(key), icons);
    return BootCampDialogText.m_sText;
}

// Bypasses the instruction pages. CBootCampInstructions::Refresh writes the same dialog, so a
// later call there replaces the heading and the continue line.
void CBootCamp::ShowDirectText(const char16_t* headingKey, uint32_t colour, const char16_t* textKey,
                               std::initializer_list<std::u16string> icons) {
    BootCampDialogText.m_sHeading = FindText(headingKey);
    BootCampDialogText.m_uiHeadingColour = colour;
    FormatPage(textKey, icons);
    BootCampDialogText.m_sContinueText = FindText(u"BCTTNTS");
    BootCampDialogText.Layout(8.0f, 300.0f);
}

// Fills and places the tip; m_bVisible is not set here, while Clear and the end of a lesson hide
// it.
void CBootCamp::SetTip(const char16_t* tipKey) {
    BootCampTipText.m_sHeading = FindText(u"BCTIPH");
    BootCampTipText.SetText(FindText(tipKey));
    BootCampTipText.Layout(716.0f, 300.0f);
}

void CBootCamp::PrepareExercise() {
    DeactivateOtherPlayers();
    ZentroAI.ExorciseAIFromTeam(0);
    ZentroAI.ExorciseAIFromTeam(1);
}

void CBootCamp::DeactivateOtherPlayers() {
    for (int32_t team = 0; team < 2; ++team)
        for (int32_t player = 0; player < 5; ++player)
            if (!LocalHumanControl.IsControlled(team, player)) PlayerSlot(team, player).IsActive = false;
}

void CBootCamp::ActivateTeam(int32_t team) {
    if (team < 0 || team > 1) return;
    for (int32_t player = 0; player < 5; ++player) PlayerSlot(team, player).IsActive = true;
}

// Slot 0 is the keeper in both teams.
void CBootCamp::RemoveKeepers() {
    for (int32_t team = 0; team < 2; ++team) {
        ZentroAI.ExorciseAIFromPlayer(team, 0);
        PlayerSlot(team, 0).IsActive = false;
    }
}

void CBootCamp::ScatterTeamMates(int32_t team) {
    if (team < 0 || team > 1) return;
    // Starts at 1 so the keeper stays put; a controlled player keeps his place too.
    for (int32_t player = 1; player < 5; ++player) {
        if (LocalHumanControl.IsControlled(team, player)) continue;
        PlayerSlot(team, player).IsActive = true;
        MultiHumanControl.SetIsControlled(team, player, false);
        PlayerAnim.TeleportToTargetPos(team, player, Pitch.GetRandomPosInPlayArea());
    }
}

void CBootCamp::GiveBallTo(int32_t team, int32_t player) {
    // A slot out of range leaves the ball and its owner as they were.
    if (team < 0 || team > 1 || player < 0 || player > 4) return;
    // The team first: the new owner's kick bar is the one made fresh.
    PlayerAction.m_iTeamWithBall = team;
    PlayerAction.SetPlayerWithBall(player);
    PlayerAction.SetActionPlayer(player);
    PlayerAction.m_bIsAnyPlayerHoldingBall = false;
    // Animated, the ball follows the player's ball animation instead of its free flight.
    Ball.SetAnimated(true);
    Ball.SetShown(true);
}

void CBootCamp::PlaceLocalPlayerAtCentre() {
    if (!IsLocalSlotValid()) return;
    CPlayerAnim::SInst& inst = PlayerAnim.Inst(LocalHumanControl.LocalTeam(), LocalHumanControl.LocalPlayer());
    // Height is left alone; only the position on the pitch and the facing change.
    inst.Pos().x = 0.0f;
    inst.Pos().y = 0.0f;
    inst.CurrentFacingAngle = QvHalfPi;
}

void CBootCamp::ResetBallAndPlayer() {
    PlaceLocalPlayerAtCentre();
    // 500 to the side of the centre and 500 up: no longer animated, the ball drops in beside the
    // player.
    Ball.SetPos(c_vBallDropPos);
    Ball.SetAnimated(false);
    PlayerAction.m_iPlayerWithBall = -1;
    PlayerAction.m_iActionPlayer = -1;
    Ball.SetShown(true);
}

void CBootCamp::HideBall() {
    // The owner goes first, so nobody is recorded as having a ball that is parked far off and not
    // drawn.
    PlayerAction.m_iPlayerWithBall = -1;
    PlayerAction.m_iActionPlayer = -1;
    Ball.SetAnimated(false);
    Ball.SetPos(c_vBallHiddenPos);
    Ball.SetShown(false);
}

void CBootCamp::CheckDeadBall() {
    // A held or moving ball falls through to the reset at the bottom, so only an unbroken run of
    // slow calls counts.
    if (!Ball.IsAnimated() && Ball.m_fSpeed < c_fDeadBallSpeed) {
        ++BootCampDeadBallCounter;
        if (BootCampDeadBallCounter < c_iDeadBallFrames) return;
        // A slow ball on the pitch stays where it lies.
        if (Pitch.IsInPitchSurround(Ball.GetPos()) && !IsBallInsideGoal()) return;
        ResetBallAndPlayer();
    }
    BootCampDeadBallCounter = 0;
}

bool CBootCamp::CheckTrainingGoal() {
    // A ball at rest in the net still lies in the goal mouth: only the frame
    // it gets there scores.
    const bool inGoalMouth = HasBallEnteredGoalMouth();
    const bool entered = inGoalMouth && !m_bBallWasInGoalMouth;
    // Stored before any return, so a refused own goal is not counted on the next frame either. The
    // test needs a call every frame to see the ball enter.
    m_bBallWasInGoalMouth = inGoalMouth;
    if (!entered) return false;
    float x = Ball.GetPos().x;
    // Mirrors x so the test below holds for either choice of ends: with ends swapped, a ball at
    // the +x goal is treated as at -x.
    if (Pitch.AreEndsSwapped()) x = -x;
    // If the last to act was a keeper, the goal belongs to the team that played the ball before
    // him: a team 0 shot touched by keeper 1 still counts for team 0.
    const int32_t creditedTeam =
        PlayerAction.m_iActionPlayer == 0 ? PlayerAction.m_iPlayerBeforeKeeperTeam : PlayerAction.m_iTeamWithBall;
    // Team 0 attacks +x: its own goal at -x is no goal for the user.
    if (x < Pitch.PlayAreaMinPos().x && creditedTeam == 0) return false;

    BootCampNeighbours.PlayGoalCheer();
    const int32_t team = LocalHumanControl.LocalTeam(), player = LocalHumanControl.LocalPlayer();
    // The score and the statistics go to the local player whichever team was credited; without a
    // valid slot they are skipped, but the messages still appear.
    if (IsLocalSlotValid()) {
        ++MatchScore.m_Teams[team].m_iGoals;
        ++PlayerStats.Player(team, player).GoalsScored;
    }
    BootCampNeighbours.SetOverlayScorer(team, player);
    BootCampNeighbours.ShowGoalMessage();
    BootCampNeighbours.TrainingGoalScored();
    return true;
}
