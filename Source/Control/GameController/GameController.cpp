#include "Control/GameController/GameController.h"
