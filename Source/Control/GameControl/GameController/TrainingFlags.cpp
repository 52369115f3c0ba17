/*
 * Holds the training feature switches, all on at start, and can turn them all on again.
 */
#include "Control/GameControl/GameController/TrainingFlags.h"

bool TrainingFeatureFlags[TrainingFeature_c_iNumFlags] = {true, true, true, true, true, true, true, true, true, true};

void EnableAllTrainingFeatures() {
    for (bool& flag : TrainingFeatureFlags) flag = true;
}
