/*
 * Adds integrity records to a match run: it records a match or a playback, checks a playback
 * against a file, or compares two files without a match. TakeOptions fills SOptions, Install sets
 * up the engine's record store and takes over its debug text, and Uninstall puts both back. The
 * engine's comparisons report as lines of text, which the hooks here either print and count or
 * collect for CompareFiles. AIStepWithNudge can move one player to make a run diverge on purpose.
 * All of it shares the single state s, which Install resets.
 */
#include "IntegrityRun.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "AI/TeamAI/ZentroAI.h"
#include "Game/Game/Game.h"
#include "Game/Game/Message/Replay.h"
#include "Game/Game/StateRecord/ReplayIntegrity.h"
#include "Game/Game/StateRecord/SnapShotHistory.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GameState.h"
#include "MatchCore/MatchState/MatchSettings.h"
#include "MatchRunner.h"
#include "Player/PlayerAnim.h"

namespace IntegrityRun {

namespace {

// The nudged player and how far he is moved (along x).
constexpr int32_t c_iNudgeTeam = 0, c_iNudgePlayer = 1;
constexpr float c_fNudgeDistance = 1.0f;

// Install starts this afresh. Uninstall clears only bInstalled, so the results and counts can
// still be read afterwards.
struct SState {
    SOptions Options;
    bool bInstalled = false;
    std::FILE* pOut = nullptr;
    std::vector<std::string> aLines; // of the comparison being made
    bool bWarned = false;
    bool bNudgePrinted = false;
    bool bCompared = false;
    // 0 when the files agree, 1 when they differ, 2 when they could not be read or no comparison
    // has run.
    int iCompareResult = 2;
    int32_t iStepsCompared = 0, iStepsDiffering = 0;
    bool bStepDiffers = false;
};

SState s;

constexpr const char* c_szOk = "<OK>";

// Copies the text, since CompareFiles reads the lines after the comparison has returned.
void CollectLine(float, float, float, float, uint32_t, const char* text) { s.aLines.emplace_back(text); }

// A playback's step: the display's header opens it, "<OK>" or the
// differences follow; each line goes out with the frame.
void PrintPlaybackLine(float, float, float, float, uint32_t, const char* text) {
    // The header line counts the step and is not printed itself.
    if (std::strncmp(text, "----", 4) == 0) {
        ++s.iStepsCompared;
        s.bStepDiffers = false;
        return;
    }
    // A step with three differing lines still adds one to iStepsDiffering; the flag falls again at
    // the next header.
    if (std::strcmp(text, c_szOk) != 0 && !s.bStepDiffers) {
        s.bStepDiffers = true;
        ++s.iStepsDiffering;
    }
    std::fprintf(s.pOut, "integrity %d: %s\n", FrameNumber, text);
}

void WarnOnce(float, float, float, float, float, uint32_t, const char* text) {
    // Later warnings are dropped until Install resets the state.
    if (s.bWarned) return;
    s.bWarned = true;
    std::fprintf(stderr, "zentro-match: %s\n", text);
}

// After the display's header: "<OK>" alone when the records agree.
bool IsOk(const std::vector<std::string>& lines) { return lines.size() == 2 && lines[1] == c_szOk; }

// Aligns the two files on a common frame, then walks both record by record until one comparison
// shows a difference or no further record can be compared. The outcome goes into s.iCompareResult.
void CompareFiles() {
    CReplayIntegrity& ri = ReplayIntegrity;
    ri.SetCompareFiles(s.Options.strCompareA, s.Options.strCompareB);
    ri.SetCompareFilesMode(true);
    ri.AlignCompareFiles();
    std::FILE* out = s.pOut;
    // A negative position after the alignment means that this file offers no record to start from.
    if (ri.FilePositionA() < 0 || ri.FilePositionB() < 0) {
        std::fprintf(stderr, "zentro-match: the integrity files %s and %s cannot both be read\n",
                     s.Options.strCompareA.c_str(), s.Options.strCompareB.c_str());
        s.iCompareResult = 2;
        return;
    }
    std::fprintf(out, "integrity compare: %s from record %d, %s from record %d\n", s.Options.strCompareA.c_str(),
                 ri.FilePositionA(), s.Options.strCompareB.c_str(), ri.FilePositionB());
    int32_t compared = 0;
    for (;;) {
        // The engine writes its lines through CollectLine during the call below, so those of the
        // previous record have to go first or IsOk would count them.
        s.aLines.clear();
        if (!ri.CompareFiles()) break;
        ++compared;
        if (!IsOk(s.aLines)) {
            // The frame number is read from a snapshot of the state as the comparison left it,
            // before the file positions move on.
            SSnapShot restored;
            TakeSnapShot(restored);
            std::fprintf(out, "integrity compare: first difference at frame %d (records %d and %d):\n",
                         restored.m_iFrameNumber, ri.FilePositionA(), ri.FilePositionB());
            for (size_t i = 1; i < s.aLines.size(); ++i) std::fprintf(out, "%s\n", s.aLines[i].c_str());
            s.iCompareResult = 1;
            return;
        }
        // Both positions advance by the same one record, which keeps the files aligned.
        ri.StepFilePositions(1);
    }
    std::fprintf(out, "integrity compare: %d records compared, no difference\n", (int)compared);
    s.iCompareResult = 0;
}

// frame is written only on success, so an option keeps its earlier value when the text is refused.
bool ParseFrame(const char* text, int32_t& frame) {
    int64_t v = 0;
    if (!ParseOptionInt(text, 0, MatchRunner_c_iSafetyFrames, v)) return false;
    frame = (int32_t)v;
    return true;
}

} // namespace

// Takes this module's options out of argv and closes the gaps, leaving the rest in order. An
// option given twice keeps its last value.
bool TakeOptions(int& argc, char** argv, SOptions& options, std::string& error) {
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        // Only a look ahead: each branch that uses the value steps i over it, and an argument that
        // belongs to others leaves the next one to be examined in its turn.
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (std::strcmp(argv[i], "--integrity") == 0) {
            if (!value || !*value) {
                error = "--integrity needs a file";
                return false;
            }
            options.strRecordFile = value;
            ++i;
        } else if (std::strcmp(argv[i], "--compare-integrity") == 0) {
            // Two values are needed, so with the option at index 1 argc has to be at least 4.
            if (!value || !*value || i + 2 >= argc || !*argv[i + 2]) {
                error = "--compare-integrity needs two files";
                return false;
            }
            options.strCompareA = value;
            options.strCompareB = argv[i + 2];
            i += 2;
        } else if (std::strcmp(argv[i], "--create-integrity") == 0) {
            const size_t n = value ? std::strlen(value) : 0;
            // The name needs something before the ending: "run.int" has 7 characters and passes,
            // while ".int" alone has 4 and is refused.
            if (n <= 4 || std::strcmp(value + n - 4, ".int") != 0) {
                error = "--create-integrity needs a file ending in .int";
                return false;
            }
            options.strCreateFile = value;
            ++i;
        } else if (std::strcmp(argv[i], "--nudge-frame") == 0) {
            if (!ParseFrame(value, options.iNudgeFrame)) {
                error = "--nudge-frame needs a frame from 0 to 20000000";
                return false;
            }
            ++i;
        } else if (std::strcmp(argv[i], "--nudge-after-kick-off") == 0) {
            // With the smallest value, 2, the nudge falls into the AI step of the frame right
            // after the half's start, as it is made one frame before the frame that NudgeFrame
            // names.
            if (!ParseFrame(value, options.iNudgeAfterKickOff) || options.iNudgeAfterKickOff < 2) {
                error = "--nudge-after-kick-off needs a number of frames from 2 to 20000000";
                return false;
            }
            ++i;
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    argv[argc] = nullptr;
    // Checked after the loop, so the order of the options on the command line does not matter.
    if (!options.strRecordFile.empty() && IsFileCompare(options)) {
        error = "--integrity and --compare-integrity do not go together";
        return false;
    }
    if (!options.strCreateFile.empty() && (!options.strRecordFile.empty() || IsFileCompare(options))) {
        error = "--create-integrity goes with neither --integrity nor --compare-integrity";
        return false;
    }
    return true;
}

const char* Usage() {
    return "  --integrity FILE     record the state of every step of the match into the integrity\n"
           "                       file FILE, written when the match ends (of several matches: the last);\n"
           "                       with --play-replay, compare every step of the playback with FILE's\n"
           "                       record and print the step's lines ('<OK>' when equal; exit 1 when\n"
           "                       any step differed)\n"
           "  --compare-integrity A B\n"
           "                       compare two integrity files from the frame they share and print\n"
           "                       the first differing frame and its differing fields (exit 1), or\n"
           "                       that none differ (exit 0); no match is played\n"
           "  --create-integrity FILE.int\n"
           "                       with --play-replay, record every step of the playback into the\n"
           "                       integrity file FILE.int, written when the playback ends\n"
           "  --nudge-frame N      (a test option) move player 1 of team 0 by one unit along x in the\n"
           "                       AI step of the frame before N, each time it is simulated, so that\n"
           "                       the run parts from an unnudged one at frame N\n"
           "  --nudge-after-kick-off N\n"
           "                       (a test option) the same nudge N frames after the first half's start,\n"
           "                       printing 'node nudged at frame F' once\n";
}

// Looking at A is enough, since TakeOptions sets A and B together.
bool IsFileCompare(const SOptions& options) { return !options.strCompareA.empty(); }

bool Install(const SOptions& options, std::FILE* out, std::string& error) {
    // Undoes an earlier installation while the old state still says that there is one; the next
    // line wipes that flag.
    Uninstall();
    s = SState();
    s.Options = options;
    s.pOut = out;
    // The game gets the file name without its last four characters, so "run.int" is passed on as
    // "run". TakeOptions has made sure that the ending is there.
    const bool creating = !options.strCreateFile.empty();
    if (creating && !options.bPlayback) {
        error = "--create-integrity needs --play-replay";
        return false;
    }
    const bool held = !options.strRecordFile.empty() || creating;
    // Nothing to record or compare, but the options are already stored, so a nudge works without
    // any integrity file.
    if (!held && !IsFileCompare(options)) return true;
    // Set before the steps that can fail, so that Uninstall in their error paths really undoes
    // them.
    s.bInstalled = true;
    ReplayIntegrity.SetEnabled(true);
    // A file compare holds no records: it reads both files record by record.
    ReplayIntegrity.SetCapacity(held ? MatchSettings.m_iReplayIntegrityMaxSnapShotInsts : 0);
    if (!ReplayIntegrity.Allocate()) {
        error = "the integrity records could not be had";
        Uninstall();
        return false;
    }
    // The playback compares each step with the file's record (the match
    // start leaves loaded records alone in playback).
    if (creating)
        Game.SetCreateIntegrityFile(true, options.strCreateFile.substr(0, options.strCreateFile.size() - 4));
    else if (options.bPlayback && !ReplayIntegrity.LoadFileAt(options.strRecordFile)) {
        // Reached only in a playback that does not create a file: the record to compare with has
        // to be loaded before the first step.
        error = "the integrity file " + options.strRecordFile + " could not be read";
        Uninstall();
        return false;
    }
    // A playback prints its lines as the steps go by; otherwise they are collected for
    // CompareFiles.
    SnapShotHistoryServices.DrawDebugText = options.bPlayback ? PrintPlaybackLine : CollectLine;
    ReplayIntegrityServices.DrawCentredDebugText = WarnOnce;
    return true;
}

void Uninstall() {
    // Makes a second call, or one without a successful Install before it, do nothing, so the
    // engine's settings are not touched needlessly.
    if (!s.bInstalled) return;
    Game.SetCreateIntegrityFile(false, std::string());
    ReplayIntegrity.Free();
    ReplayIntegrity.SetCompareFilesMode(false);
    ReplayIntegrity.SetEnabled(false);
    ReplayIntegrity.SetCapacity(CReplayIntegrity::c_iDefaultCapacity);
    SnapShotHistoryServices.DrawDebugText = nullptr;
    ReplayIntegrityServices.DrawCentredDebugText = nullptr;
    s.bInstalled = false;
}

// A negative value means that the option was not given; frame 0 counts as given.
bool IsNudging(const SOptions& options) { return options.iNudgeFrame >= 0 || options.iNudgeAfterKickOff >= 0; }

// The frame the nudged run parts at; -1 while it is not known yet (before
// the first half's start of a nudge after the kick-off).
int32_t NudgeFrame() {
    // A fixed frame takes precedence when both nudge options are given.
    if (s.Options.iNudgeFrame >= 0) return s.Options.iNudgeFrame;
    if (s.Options.iNudgeAfterKickOff < 0 || GameState.State == eGameState_PreGame ||
        Replay.EnterFirstHalfFrameNumber <= 0)
        return -1;
    // With the first half entered at frame 500 and an option value of 30, the run parts at frame
    // 530. It is worked out anew on each call, so it follows the recorded start frame.
    return Replay.EnterFirstHalfFrameNumber + s.Options.iNudgeAfterKickOff;
}

// Does the AI update itself, so it replaces the plain ZentroAI.Update call rather than adding to
// it.
void AIStepWithNudge() {
    const int32_t nudge = NudgeFrame();
    // To part at frame 530 the player is moved while FrameNumber is 529. No flag limits this to
    // one time: when the match rewinds and simulates that step again, the move has to be repeated
    // or it would be lost. Only the printed line is limited to once.
    if (nudge >= 0 && FrameNumber + 1 == nudge) {
        PlayerAnim.Inst(c_iNudgeTeam, c_iNudgePlayer).Pos().x += c_fNudgeDistance;
        if (!s.bNudgePrinted && s.pOut) std::fprintf(s.pOut, "node nudged at frame %d\n", (int)nudge);
        s.bNudgePrinted = true;
    }
    // Runs after the move, so the AI already works with the shifted position.
    ZentroAI.Update();
}

void BeforeFrame() {
    // The whole file comparison happens ahead of the first frame; later calls return here.
    if (!IsFileCompare(s.Options) || s.bCompared) return;
    s.bCompared = true;
    CompareFiles();
    // The frame loop's own compare would only repeat the last one.
    ReplayIntegrity.SetCompareFilesMode(false);
    // No match is to be played, so the run is asked to end as soon as the comparison is done.
    Game.SetExitRequested();
}

// Writes the record of a played match. Without a record file, or in a playback, where that file is
// the one read for comparison, there is nothing to write and the result is true.
bool MatchEnded(std::string& error) {
    if (s.Options.strRecordFile.empty() || s.Options.bPlayback) return true;
    if (ReplayIntegrity.WriteFileAt(s.Options.strRecordFile)) return true;
    // errno is read right after the failed write, before other calls can change it.
    error = "the integrity file " + s.Options.strRecordFile + " could not be written: " + std::strerror(errno);
    return false;
}

int CompareResult() { return s.iCompareResult; }

// Counted from the header lines in PrintPlaybackLine, so this stays 0 outside a playback.
int32_t PlaybackStepsCompared() { return s.iStepsCompared; }
int32_t PlaybackStepsDiffering() { return s.iStepsDiffering; }

} // namespace IntegrityRun
