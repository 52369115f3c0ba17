#pragma once
// The single-player training course, game mode 3 of the match driver: the
// user's footballer goes through a fixed list of lessons. Local play only:
// no state record, no messages.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "Shared/Seams/Seam.h"

// A lesson of the course.
class ITrainingModule {
public:
    virtual ~ITrainingModule() = default;
    virtual void Start() = 0;
    virtual void Update() = 0;
    virtual void End() {}
    virtual void ShowInstructions() = 0;

    bool m_bIsFinished = false;
};

// The instruction pages of the current lesson.
class CBootCampInstructions {
public:
    static constexpr uint32_t c_uiHeadingRed = 0xFFFF4040u;
    static constexpr uint32_t c_uiHeadingYellow = 0xFFFFFF00u;

    void Clear();
    void AddPage(const std::u16string& text, bool needsAction);
    void SetHeading(const std::u16string& text);
    void SetHeadingRed() { m_uiHeadingColour = c_uiHeadingRed; }
    void SetHeadingYellow() { m_uiHeadingColour = c_uiHeadingYellow; }
    bool IsFinished() const { return m_bFinished; }
    void OnActionDone(int32_t page);
    void Update();
    void Refresh();
    void BlinkContinueText();

    std::vector<std::u16string> m_Pages;
    std::vector<bool> m_NeedsAction;
    std::u16string m_sHeading;
    std::u16string m_sWaitingText;
    std::u16string m_sContinueText;
    int32_t m_iCurrentPage = 0;
    bool m_bCanAdvance = false;
    bool m_bFinished = false;
    uint32_t m_uiHeadingColour = c_uiHeadingYellow;
};
extern CBootCampInstructions BootCampInstructions;

// The icon text of each control's current binding, refreshed at every Start.
enum EBootCampControlIcon : int32_t {
    eBootCampIcon_MoveForward,
    eBootCampIcon_MoveBackward,
    eBootCampIcon_StrafeLeft,
    eBootCampIcon_StrafeRight,
    eBootCampIcon_Action1,
    eBootCampIcon_Action2,
    eBootCampIcon_Action3,
    eBootCampIcon_MoveTo,
    eBootCampIcon_Sprint,
    eBootCampIcon_RequestPass,
    eBootCampIcon_Count
};
extern std::u16string BootCampControlIcons[eBootCampIcon_Count];
// The icon text of a key-icon offset: "[icon:N]", which the overlay draws as
// the icon at N.
std::u16string BootCampIconText(int32_t iconOffset);

// The closing message's heading and text, at most 63 characters each.
constexpr int32_t BootCamp_c_iClosingBufferSize = 64;
extern char16_t BootCampClosingHeading[BootCamp_c_iClosingBufferSize];
extern char16_t BootCampClosingText[BootCamp_c_iClosingBufferSize];
// Frames counted by CBootCamp::CheckDeadBall and by the continue text's blink.
extern int32_t BootCampDeadBallCounter;
extern int32_t BootCampBlinkCounter;

// What the course asks of the match driver and of modules not built yet
// (overlays, markers, the log-in record, the string table). Each engineer
// keeps to his own section.
struct SBootCampNeighbours {
    ZENTRO_SEAM_TABLE(BootCampNeighbours);
    // --- course (BootCamp.cpp)
    // MainFindString: the main string table's text of the key (null: the
    // key itself is shown).
    ZENTRO_SEAM(const char16_t*(const char16_t* key), FindString);
    // The frame's last key (Windows virtual key) and whether the in-match
    // game menu is open.
    ZENTRO_SEAM(uint32_t(), LastKey);
    ZENTRO_SEAM(bool(), IsGameMenuOpen);
    // CErrorReporter::ReportEvent (category, text, value).
    ZENTRO_SEAM(void(const char* category, const char* text, int32_t value), ReportEvent);
    // CSoundCues::PlayTextFlip, CSoundCues::PlayGoalCheer.
    ZENTRO_SEAM(void(), PlayTextFlip);
    ZENTRO_SEAM(void(), PlayGoalCheer);
    // CGameState::SetState_BootCamp: phase BootCamp, clock 0.
    ZENTRO_SEAM(void(), EnterBootCampPhase);
    // CFsCamera::SelectShoulderCamera.
    ZENTRO_SEAM(void(), SelectShoulderCamera);
    // The match driver's end-of-game request.
    ZENTRO_SEAM(void(), RequestEndOfGame);
    // CLogIn: the certificate flag; SetHasCertificate stores it and reports
    // the status byte to the master server.
    ZENTRO_SEAM(bool(), HasCertificate);
    ZENTRO_SEAM(void(bool has), SetHasCertificate);
    // The user setting "IsNewPlayer".
    ZENTRO_SEAM(void(bool isNew), SetIsNewPlayer);
    // The player-training screen's course-finished flag: set whenever the
    // closing message is left with Enter, certificate or not.
    ZENTRO_SEAM(void(), SetTrainingCourseFinished);
    // Told of each lesson's end (index in the list, the log name its Start
    // reported) and of each training goal; the headless runner traces them
    // (a lesson's start it sees as its "BootCamp" event).
    ZENTRO_SEAM(void(int32_t index, const char* name), LessonEnded);
    ZENTRO_SEAM(void(), TrainingGoalScored);
    // The game play state banner's goal picture (CGamePlayStateOverlay::ShowGoal).
    ZENTRO_SEAM(void(), ShowGoalMessage);
    // The match overlays' scorer of a training goal, which the rules never see.
    ZENTRO_SEAM(void(int32_t team, int32_t player), SetOverlayScorer);
    // --- lessons (TrainingExercises*.cpp)
    // CPowerUps::GivePowerUp (team, player, kind): the crosses' cannon ball.
    ZENTRO_SEAM(void(int32_t team, int32_t player, int32_t kind), GivePowerUp);
    // The foul-card overlay's reset: clears the cards shown.
    ZENTRO_SEAM(void(), ResetFoulCardOverlay);
};
extern SBootCampNeighbours BootCampNeighbours;

class CBootCamp {
public:
    ~CBootCamp();

    void Start();
    void Update();
    void End();
    void BuildLessons();
    void RefreshControlIcons();
    void ShowFinalMessage();

    // Shared operations of the exercises.
    void PrepareExercise();
    void DeactivateOtherPlayers();
    void ActivateTeam(int32_t team);
    void RemoveKeepers();
    void ScatterTeamMates(int32_t team);
    void GiveBallTo(int32_t team, int32_t player);
    void PlaceLocalPlayerAtCentre();
    void ResetBallAndPlayer();
    void HideBall();
    void CheckDeadBall();
    bool CheckTrainingGoal();
    // The last line of every lesson's Start: the "BootCamp" event of its log
    // name, which the course also keeps for the lesson's end.
    void ReportLessonStart(const char* name);
    // Enter is the frame's last key and the game menu is closed.
    static bool IsEnterPressed();
    // The string table's text of the key.
    static std::u16string FindText(const char16_t* key);

    // What the lessons' Start and ShowInstructions share.
    // The ten training feature flags as a lesson writes them (-1: left as
    // they are), the shown flag of the goal- and ball-direction pointers and
    // the status ring (-1: left) and the intercept disk's enabled flag.
    static constexpr int8_t c_iLeave = -1;
    static void SetLessonSwitches(const int8_t (&flags)[10], int8_t markers, bool disk);
    // The page text of the key with the control icons in order: formatted
    // into the overlay's text box, and answered for AddPage.
    static std::u16string FormatPage(const char16_t* key, std::initializer_list<std::u16string> icons);
    // A lesson that shows one text: heading in its colour, the text with its
    // icons, the continue text, the dialog fitted.
    static void ShowDirectText(const char16_t* headingKey, uint32_t colour, const char16_t* textKey,
                               std::initializer_list<std::u16string> icons);
    // The tip beside the dialog (not yet visible).
    static void SetTip(const char16_t* tipKey);

    bool IsRunning() const { return m_bIsRunning; }
    // The running lesson's index in the list, -1 once the course is complete.
    int32_t CurrentLessonIndex() const;
    const std::vector<std::unique_ptr<ITrainingModule>>& Lessons() const { return m_Lessons; }

    std::vector<std::unique_ptr<ITrainingModule>> m_Lessons;
    std::vector<std::unique_ptr<ITrainingModule>>::iterator m_itCurrent = m_Lessons.end();
    bool m_bIsRunning = false;
    bool m_bFinalMessageShown = false;
    std::string m_sCurrentLessonName;
    // The ball lay in a goal mouth at the last goal check.
    bool m_bBallWasInGoalMouth = false;

private:
    // The current lesson: players cleared, instructions, its own set-up.
    void StartCurrentLesson();
};
extern CBootCamp BootCamp;
