#pragma once
// The developer's AI scenarios: set-ups of players and ball in a running
// match, each checked by eye, stepped through one at a time. A runner calls
// CTestList::Init once and CTestList::Update in place of the AI step; the
// tester starts a scenario with Enter and moves on with keys. The scenarios
// keep their state outside the state record: they are local tooling, never
// rolled back.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "QvSystem/QvMaths/QvMaths.h"

class CTeamAI;

class ITest {
public:
    ITest();
    virtual ~ITest() = default;
    virtual void Start() = 0;
    virtual void Update() = 0;
    virtual void End() { m_bIsTestRunning = false; }

    bool m_bIsTestRunning = false;
    bool m_bIsTestFinished = false;
    CTeamAI* m_pAwayTeamAI = nullptr;
    CTeamAI* m_pHomeTeamAI = nullptr;
};

class CTestList {
public:
    // Windows virtual-key codes and the scan code the keys are read by.
    static constexpr uint32_t c_uBackKey = 'O';
    static constexpr uint32_t c_uForwardKey = 'P';
    static constexpr uint32_t c_uRestartKey = 8;  // Backspace
    static constexpr int32_t c_iRightShiftScanCode = 54;
    static constexpr int32_t c_iFirstFrame = 11;

    void Init();
    void Update();
    void HandleKeys();
    void EndCurrentTest();

    int32_t CurrentIndex() const { return m_iCurrent; }
    int32_t Count() const { return (int32_t)m_Tests.size(); }
    ITest& Test(int32_t index) const { return *m_Tests[(size_t)index]; }

private:
    std::deque<std::shared_ptr<ITest>> m_Tests;
    int32_t m_iCurrent = 0;
};

// Shared scenario routines.
constexpr uint32_t ScenarioTests_c_uEnterKey = 13;
constexpr uint32_t ScenarioTests_c_uTitleColour = 0xFF00FFFFu; // cyan
constexpr uint32_t ScenarioTests_c_uInstructionColour = 0xFFFFFFFFu;
constexpr float ScenarioTests_c_fTitleSize = 24.0f;
constexpr float ScenarioTests_c_fTitleY = 20.0f;
constexpr float ScenarioTests_c_fScreenCentreX = 512.0f;
constexpr float ScenarioTests_c_fInstructionSize = 16.0f;
// Where both teams wait while a scenario does not use them.
inline constexpr QvVec3 ScenarioTests_c_vOffPitch = {0.0f, -9000.0f, 100.0f};
// A ball lying still this long is put back in play.
constexpr float ScenarioTests_c_fIdleBallSpeed = 2.0f;
constexpr int32_t ScenarioTests_c_iIdleBallFrames = 50;
inline constexpr QvVec3 ScenarioTests_c_vBallDrop = {0.0f, 0.0f, 457.2f};
inline constexpr QvVec3 ScenarioTests_c_vBallParked = {9144.0f, 9144.0f, 0.0f};

void ResetTestScenario();
void PlaceTeamsInFormation();
void PlacePlayerInFormation(int32_t team, int32_t player);
// Puts the player at pos (on the ground) facing the angle.
void PlacePlayerAt(int32_t team, int32_t player, const QvVec3& pos, float facing);
void GiveBallToPlayer(int32_t team, int32_t player);
void TakeBallFromPlayers();
// Counts the frames the ball lies idle out of play; counter is the caller's.
void RestartIdleBall(int32_t& idleFrames);
void ShowTestTitle(const char* title);
// The instruction lines of a scenario waiting for Enter (null ones left
// out), then the two fixed lines.
void ShowTestInstructions(const char* const (&lines)[3]);
// The frame's last key is Enter.
bool IsEnterPressed();
