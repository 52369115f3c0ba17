#include "Control/AimWidget/AimWidget.h"
