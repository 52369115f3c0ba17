#include "Control/GameController/MouseBasedScheme.h"
