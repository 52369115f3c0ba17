#pragma once
// A headless local match set up as the match runner sets one up (manual
// clock, stand-in players), started once per process and played into the
// first half; the targets step it frame by frame and rewind it to the start
// record between inputs.
#include <cstdint>

#include "Game/Game/StateRecord/StateRecord.h"

namespace Fuzz {

// The record of the match ball in play, taken once.
const SSnapShot& StartMatch();
// One simulation frame as the frame loop runs it.
void StepFrame();
// Back to the start record, its frame and the match's rules.
void RewindMatch();

} // namespace Fuzz
