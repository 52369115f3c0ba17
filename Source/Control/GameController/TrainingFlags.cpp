#include "Control/GameController/TrainingFlags.h"
