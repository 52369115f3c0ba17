#include "Control/GameController/ControlHandlers.h"
