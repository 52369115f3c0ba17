#include "AI/Solvers/PassSolver.h"
