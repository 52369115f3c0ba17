#include "Control/KickBall/KickBall.h"
