#pragma once
// A match with power-ups for the headless runner: the rules switch them on
// at every match reset, every footballer but the keepers may collect most
// kinds (each has one kind locked) and the local user's footballer wears
// golden boots. The footballers collect and spend them by their own play.
#include <cstdint>
#include <cstdio>
#include <string>

namespace PowerUpMatch {

struct SOptions {
    bool bPowerUps = false;
};

// Takes "--powerups" out of the command line (argv is compacted, argc
// lowered).
bool TakeOptions(int& argc, char** argv, SOptions& options, std::string& error);
const char* Usage();

// From the next match reset on, until Uninstall; nothing without the option.
// With trace, one line per drop, collection, use and expiry goes to out.
void Install(const SOptions& options, bool trace, std::FILE* out);
void Uninstall();

// One line: how many drops, collections, uses and expiries there were, and
// the CRC-32 of the power-up state at the last step of play (halves, extra
// time, penalties).
void PrintSummary(std::FILE* out);

// Before each frame (the runner's input pump): keeps the power-up state's
// CRC while the match is played.
void BeforeFrame();

// Which kinds the footballer may collect in such a match (kind 4: golden boots).
bool IsUnlockedInPowerUpMatch(int32_t team, int32_t player, int32_t kind);

} // namespace PowerUpMatch
