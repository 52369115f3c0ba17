#pragma once
// One run of the client's front end for the harness: the client's start-up,
// the front end, its matches and the shut-down in a game tree, on a manual
// clock that only the loops' sleeps and the script move (or the system's),
// with the script's input injected into the window layer at the start of
// its frames, the match's frames too. What the run shows is printed, one
// line each, with its frame.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "FrontEndScript.h"

namespace FrontEndRun {

// A frame is 20 ms; frame F of the system frame counter starts at 20 x F ms.
constexpr uint64_t c_uiFrameMicroseconds = 20000;

enum EExit : int {
    eExit_Done = 0,
    eExit_NoFrontEnd = 1,
    eExit_BadArgument = 2,
    eExit_AwaitRanOut = 3,
};

struct SOptions {
    std::string strTree; // empty: a fresh copy of the build's tree, removed at the end
    // The user's folders (HOME, its runtime folder with the instance lock,
    // its data folder); empty: "home" in the tree. Two runs at once each
    // need their own.
    std::string strHome;
    // --clock real: the system's clock, for runs with peers; frames then
    // take their real time and "slow" sleeps.
    bool bRealClock = false;
    // --game-minutes: the length a game this run creates is given (0: the
    // one chosen on the screens).
    float fGameMinutes = 0.0f;
    // --match-seed: the seed of the matches the run plays on its own (the
    // training course's), as zentro-match's --seed; 0: the game's own.
    uint32_t uMatchSeed = 0;
    bool bGL = false; // --backend gl; null otherwise
    int32_t iFrames = 500; // the front end is closed at the start of this frame
    int32_t iPaceMs = 0; // real milliseconds added to every frame
    bool bStartupChecks = false;
    // --replay-integrity: the feature on after start-up has switched it off,
    // before the front end allocates its records.
    bool bReplayIntegrity = false;
    std::vector<FrontEndScript::SLine> script;
    // Runs after the front end's seams are filled: tests put recorders in.
    std::function<void()> afterInstall;
};

// Reads the command line; false with the argument named.
bool ParseArguments(int argc, char** argv, SOptions& options, std::string& error);
const char* Usage();

// The last presented frame, 0xAARRGGBB from the top left row by row (GL
// only); false without a device.
bool ReadFrontBuffer(std::vector<uint32_t>& pixels, uint32_t& width, uint32_t& height);

// Runs the client once in the tree; answers the exit code.
int Run(const SOptions& options, std::ostream& out);

} // namespace FrontEndRun
