// SKELETON: the movement, kick and shoot lessons.
#include "Control/BootCamp/TrainingExercises.h"

void CMovementTraining_NormalMouse::Start() {}
void CMovementTraining_NormalMouse::Update() {}
void CMovementTraining_NormalMouse::ShowInstructions() {}
void CMoveToTraining_NormalMouse::Start() {}
void CMoveToTraining_NormalMouse::Update() {}
void CMoveToTraining_NormalMouse::ShowInstructions() {}
void CMovingWithBallTraining_NormalMouse::Start() {}
void CMovingWithBallTraining_NormalMouse::Update() {}
void CMovingWithBallTraining_NormalMouse::ShowInstructions() {}
void CSprintTraining_NormalMouse::Start() {}
void CSprintTraining_NormalMouse::Update() {}
void CSprintTraining_NormalMouse::ShowInstructions() {}
void CKickTraining_NormalMouse::Start() {}
void CKickTraining_NormalMouse::Update() {}
void CKickTraining_NormalMouse::ShowInstructions() {}
void CShootTraining_NormalMouse::Start() {}
void CShootTraining_NormalMouse::Update() {}
void CShootTraining_NormalMouse::ShowInstructions() {}
