#include "AI/Solvers/LaunchSolvers.h"
