#pragma once
// A match with power-ups for the headless runner: the rules switch them on
// at every match reset, every footballer but the keepers may collect most
// kinds (each has one kind locked), the local user's footballer wears golden
// boots, and the stand-in players spend what they hold: a cannon ball as soon
// as the ball is at their feet, the goal shield when the ball comes near
// their own goal, the shock wave when an opponent comes close; speed boots
// work by themselves while sprinting.
//
// Off the ball, the nearest player of each team who may collect a floating
// power-up runs for it. All of it happens in the AI's decision step from the
// match state alone, so a match with power-ups plays the same every time and
// after rollbacks.
#include <cstdint>
#include <cstdio>
#include <string>

namespace PowerUpMatch {

struct SOptions {
    bool bPowerUps = false;
};

using DecisionStep = void (*)(void* context);

// Takes "--powerups" out of the command line (argv is compacted, argc
// lowered).
bool TakeOptions(int& argc, char** argv, SOptions& options, std::string& error);
const char* Usage();

// From the next match reset on, until Uninstall; nothing without the option.
// With trace, one line per drop, collection, use and expiry goes to out.
// inner is the decision step the players keep (the stand-ins').
void Install(const SOptions& options, bool trace, std::FILE* out, DecisionStep inner);
void Uninstall();

// One line: how many drops, collections, uses and expiries there were, and
// the CRC-32 of the power-up state at the last step of play (halves, extra
// time, penalties).
void PrintSummary(std::FILE* out);

// The stand-in's per-step decisions (installed as the AI's decision step by
// each match reset). Exposed for the tests.
void Decide(void* context);

// Which kinds the footballer may collect in such a match (kind 4: golden boots).
bool IsUnlockedInPowerUpMatch(int32_t team, int32_t player, int32_t kind);

} // namespace PowerUpMatch
