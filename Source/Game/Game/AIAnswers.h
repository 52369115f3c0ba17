#pragma once
// What the match answers the AI root, the team players and their skills.
void FillAINeighbours();
// The blackboard's kicker and the running skills, for the solvers; the
// intercept disk is not built and stays unfilled.
void FillSolverNeighbours();
// The pass requests, for the AI's rules, actions and skills and the set plays.
void FillPassRequestSeams();
