#pragma once
// What the match answers the AI root, the team players and their skills.
void FillAINeighbours();
