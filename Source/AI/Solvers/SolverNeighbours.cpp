/*
 * Holds the one table through which solvers reach higher modules.
 */
#include "AI/Solvers/SolverNeighbours.h"

SSolverNeighbours SolverNeighbours;
