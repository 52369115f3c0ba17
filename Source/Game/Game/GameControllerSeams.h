#pragma once
// What the match answers for the game controller and its handlers, and the
// controller's answers to the zones, the restart states and the actions.
void FillGameControllerSeams();
