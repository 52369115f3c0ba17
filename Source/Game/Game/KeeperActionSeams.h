#pragma once
// What the match answers for the keeper actions, and the keeper actions'
// answers to the footballers' action update and animation.
void FillKeeperActionSeams();
