#pragma once
// STAND-IN: the people in a headless match until players join through the
// game peer, for the headless runner and the tests: it makes some outfield
// slots of each team human after every match reset and plays them through
// the game controller as users would, by input only: a person without an
// input file presses his button when he takes a restart and, in a penalty
// shoot-out, aims his kick with the mouse (the shoot-out kicks by his kick
// bar); a person with a file plays the file. It can force a match to a
// shoot-out and reports its kicks.
//
// What it does to the match is input a user could give, decided before a
// frame from the match state, or happens inside the simulation step from the
// match state and the engine's random sequence (the shoot-out kicker's
// spot), so a match with scripted humans plays the same every time.
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace ScriptedHumans {

struct SOptions {
    // Outfield players 4, 3, ... of each team played by people (0 to 4).
    int32_t iHumansPerTeam = 0;
    // No goals are given and extra time is played, so the match goes to a
    // shoot-out.
    bool bForceDraw = false;
    // One line per shoot-out kick (null: none).
    std::FILE* pOut = nullptr;
    // Slots (team, player) played from input files: human, and their buttons
    // are the files'.
    std::vector<std::pair<int32_t, int32_t>> aInputSlots;
};

// Takes "--humans N" and "--force-draw" out of the command line (argv is
// compacted, argc lowered). False with a message for a bad value.
bool TakeOptions(int& argc, char** argv, SOptions& options, std::string& error);
const char* Usage();

// From the next match reset on, until Uninstall. Nothing is installed when
// the options ask for no humans and no draw.
void Install(const SOptions& options);
void Uninstall();

// Whether the options make any slot human.
bool IsActive(const SOptions& options);

// The shoot-out's result board and winner after the match (nothing when no
// shoot-out was played).
void PrintShootoutResult(std::FILE* out);

// Whether the options make the slot a person's (or a person holds it: his
// keeper, through a player switch).
bool ClaimsSlot(const SOptions& options, int32_t team, int32_t player);

// Before each frame (the runner's input pump, never on a re-simulated
// frame): the people press their buttons and, in a shoot-out, aim their
// kicks; the shoot-out's kicks are reported.
void BeforeFrame();

} // namespace ScriptedHumans
