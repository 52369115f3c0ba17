#pragma once
// Replay integrity for the headless runner: the live match recorded into an
// integrity file, two such files compared, and (a test option) one player
// nudged at one frame so that two runs part there.
#include <cstdint>
#include <cstdio>
#include <string>

namespace IntegrityRun {

struct SOptions {
    std::string strRecordFile; // --integrity FILE
    std::string strCompareA, strCompareB; // --compare-integrity A B
    int32_t iNudgeFrame = -1; // --nudge-frame N
    // --create-integrity FILE.int: a playback records its steps into a fresh
    // integrity file, as the replays screen's Create Replay Integrity does.
    std::string strCreateFile;
    // --nudge-after-kick-off N: the nudge N frames after the first half's
    // start, wherever a networked match's start falls.
    int32_t iNudgeAfterKickOff = -1;
    // With a replay played back, --integrity FILE is compared, not recorded.
    bool bPlayback = false;
};

// Takes the options out of the command line (argv is compacted, argc lowered).
bool TakeOptions(int& argc, char** argv, SOptions& options, std::string& error);
const char* Usage();

bool IsFileCompare(const SOptions& options);

// Before the first match: recording switched on and its records had (false
// with a message in error when they cannot be), the compare lines sent to
// out. Uninstall undoes it.
bool Install(const SOptions& options, std::FILE* out, std::string& error);
void Uninstall();

// Before each frame (the runner's input pump): the nudge; in a file compare,
// the whole compare, after which the match is left.
void BeforeFrame();
// Whether a nudge was asked for.
bool IsNudging(const SOptions& options);
// The match's AI step with the nudge of --nudge-frame or --nudge-after-kick-off (in the step before that
// frame): inside the simulation step, so that a rollback that simulates the frame again nudges again, as a
// machine that computes differently would.
void AIStepWithNudge();

// After each match: the recorded file written (false with a message in
// error when it cannot be).
bool MatchEnded(std::string& error);

// The compare's outcome: 0 the files agree, 1 they differ, 2 a file could
// not be read.
int CompareResult();

// A playback compared with its file: the steps compared and those that
// differed.
int32_t PlaybackStepsCompared();
int32_t PlaybackStepsDiffering();

} // namespace IntegrityRun
