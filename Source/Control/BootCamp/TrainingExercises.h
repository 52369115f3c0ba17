#pragma once
// The lessons of the course. TrainingExercises.cpp holds the
// movement, kick and shoot lessons; TrainingExercisesAI.cpp the lessons with
// computer players (feeder, team-mates, crosser, dummy).
#include <cstdint>
#include <string>

#include "Control/BootCamp/BootCamp.h"
#include "QvSystem/QvMaths/QvMaths.h"

class CTeamPlayer;

class CMovementTraining_NormalMouse : public ITrainingModule {
public:
    void Start() override;
    void Update() override;
    void ShowInstructions() override;
};

class CMoveToTraining_NormalMouse : public ITrainingModule {
public:
    void Start() override;
    void Update() override;
    void ShowInstructions() override;
};

class CMovingWithBallTraining_NormalMouse : public ITrainingModule {
public:
    void Start() override;
    void Update() override;
    void ShowInstructions() override;
};

class CSprintTraining_NormalMouse : public ITrainingModule {
public:
    void Start() override;
    void Update() override;
    void ShowInstructions() override;
};

class CKickTraining_NormalMouse : public ITrainingModule {
public:
    void Start() override;
    void Update() override;
    void ShowInstructions() override;
};

class CShootTraining_NormalMouse : public ITrainingModule {
public:
    void Start() override;
    void Update() override;
    void ShowInstructions() override;

    int32_t m_iGoals = 0;
    bool m_bGoalTipShown = false;
    bool m_bCurveTipShown = false;
    std::u16string m_sCurveHeading;
};

class CAutoInterceptTraining_NormalMouse : public ITrainingModule {
public:
    void Start() override;
    void Update() override;
    void ShowInstructions() override;

    int32_t m_iGoals = 0;
    QvVec3 m_vPassTarget{};
};
// Frames the AutoIntercept lesson has waited with a dead or held ball, shared
// by every object of the class.
extern int32_t AutoInterceptResetFrames;

class CAutoPassTraining_NormalMouse : public ITrainingModule {
public:
    void Start() override;
    void Update() override;
    void End() override;
    void ShowInstructions() override;
};

class CHeaderShootTraining_NormalMouse : public ITrainingModule {
public:
    void Start() override;
    void Update() override;
    void ShowInstructions() override;

    int32_t m_iResetFrames = 0;
    bool m_bCrossKicked = false;
};

class CTackleTraining_NormalMouse : public ITrainingModule {
public:
    CTackleTraining_NormalMouse();
    void Start() override;
    void Update() override;
    void End() override;
    void ShowInstructions() override;

    int32_t m_iDummyTeam = 1;
    int32_t m_iDummyPlayer = 3;
};

class CQuickKickTraining_NormalMouse : public ITrainingModule {
public:
    void Start() override;
    void Update() override;
    void ShowInstructions() override;

    CTeamPlayer* m_pFeeder = nullptr;
    int32_t m_iRefeedFrames = 0;
};

// The Shoot lesson's dead-ball and held-ball frame counters, shared by every
// object of the class.
extern int32_t ShootTrainingDeadBallCounter;
extern int32_t ShootTrainingHeldBallCounter;
