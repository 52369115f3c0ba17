// SKELETON: the lessons with computer players.
#include "Control/BootCamp/TrainingExercises.h"

void CAutoInterceptTraining_NormalMouse::Start() {}
void CAutoInterceptTraining_NormalMouse::Update() {}
void CAutoInterceptTraining_NormalMouse::ShowInstructions() {}
void CAutoPassTraining_NormalMouse::Start() {}
void CAutoPassTraining_NormalMouse::Update() {}
void CAutoPassTraining_NormalMouse::End() {}
void CAutoPassTraining_NormalMouse::ShowInstructions() {}
void CHeaderShootTraining_NormalMouse::Start() {}
void CHeaderShootTraining_NormalMouse::Update() {}
void CHeaderShootTraining_NormalMouse::ShowInstructions() {}
CTackleTraining_NormalMouse::CTackleTraining_NormalMouse() = default;
void CTackleTraining_NormalMouse::Start() {}
void CTackleTraining_NormalMouse::Update() {}
void CTackleTraining_NormalMouse::End() {}
void CTackleTraining_NormalMouse::ShowInstructions() {}
void CQuickKickTraining_NormalMouse::Start() {}
void CQuickKickTraining_NormalMouse::Update() {}
void CQuickKickTraining_NormalMouse::ShowInstructions() {}
