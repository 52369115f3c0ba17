#include "Control/KickBar/KickBar.h"
