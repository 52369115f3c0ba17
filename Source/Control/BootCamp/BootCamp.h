#pragma once
// SKELETON: declared for this round; BootCamp.cpp (the course, the
// instruction pages, the shared exercise operations) fills it.
//
// The single-player training course, game mode 3 of the match driver: the
// user's footballer goes through a fixed list of lessons. Local play only:
// no state record, no messages.
#include <cstdint>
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

// What the course asks of the match driver and of modules not built yet
// (overlays, markers, the log-in record, the string table). Each engineer
// keeps to his own section.
struct SBootCampNeighbours {
    ZENTRO_SEAM_TABLE(BootCampNeighbours);
    // --- course (BootCamp.cpp)
    // --- lessons (TrainingExercises*.cpp)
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

    bool IsRunning() const { return m_bIsRunning; }
    // The running lesson's index in the list, -1 once the course is complete.
    int32_t CurrentLessonIndex() const;
    const std::vector<std::unique_ptr<ITrainingModule>>& Lessons() const { return m_Lessons; }

    std::vector<std::unique_ptr<ITrainingModule>> m_Lessons;
    std::vector<std::unique_ptr<ITrainingModule>>::iterator m_itCurrent = m_Lessons.end();
    bool m_bIsRunning = false;
    bool m_bFinalMessageShown = false;
};
extern CBootCamp BootCamp;
