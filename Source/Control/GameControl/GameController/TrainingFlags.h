#pragma once
// The ten training feature flags: each gates a control feature; the boot-camp
// lessons switch them, and outside a course every flag is on.
#include <cstdint>

constexpr int32_t TrainingFeature_c_iNumFlags = 10;

enum ETrainingFeature : int32_t {
    eTrainingFeature_Curve = 0,
    eTrainingFeature_ActionsWithBall = 1,
    eTrainingFeature_ShootModeFromFreeAim = 2,
    eTrainingFeature_Tackles = 5,
    eTrainingFeature_Intercepting = 7,
    eTrainingFeature_QuickKick = 8,
};

extern bool TrainingFeatureFlags[TrainingFeature_c_iNumFlags];

void EnableAllTrainingFeatures();
inline bool IsTrainingFeatureOn(int32_t flag) {
    return flag >= 0 && flag < TrainingFeature_c_iNumFlags && TrainingFeatureFlags[flag];
}
