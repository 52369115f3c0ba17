#pragma once
// STAND-IN: the computer players until the team AI and its skills exist.
// A stand-in for the computer players until the team AI exists, for the
// headless runner and the tests: while the ball is in play, each team's
// nearest player runs to the ball and kicks it, through the kick executors,
// towards the opposing goal (or, in his own penalty area, clears it wide),
// the keeper guards his goal and the others keep their formation places,
// shifted towards the ball. A restart
// taker aims his throw, corner or goal kick; the set plays place everybody
// else.
//
// It decides from the match state alone and keeps nothing of its own, so a
// rewound and re-simulated match decides the same way. Nobody presses keys
// in a headless match, so it plays the local user's footballer too.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"

namespace StandInPlayers {

// The AI's decision step (CZentroAI::SetDecisionStep).
void Decide(void* context);

float Distance2D(const QvVec3& a, const QvVec3& b);
// A first-time kick of the free ball is worth a swing now.
bool CanSwing(int32_t team, int32_t player);
// The team's player nearest the ball among 1 to 4; -1 when none is active.
int32_t Chaser(int32_t team, const QvVec3& ball);

} // namespace StandInPlayers
