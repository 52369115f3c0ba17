/*
 * Runs the AI scenario list as the match's AI step and prints each scenario's title once. Install
 * makes the state and hooks Step and the drawing callbacks in; each frame Step updates the list
 * and notes a start, and the scenarios' texts come back through DrawDebugText, which prints the
 * awaited title or, at the closing text, asks the game to exit. Both work on s_pState without a
 * null check, so they may run only between Install and Uninstall.
 */
#include "ScenarioRun.h"

#include <cstring>
#include <string>
#include <vector>

#include "AI/ScenarioTests/ScenarioTestNeighbours.h"
#include "AI/ScenarioTests/Scenarios.h"
#include "AI/zones/ZoneNeighbours.h"
#include "Game/Game/Game.h"
#include "MatchRunner.h"

namespace ScenarioRun {

namespace {

struct SState {
    std::FILE* pOut = nullptr;
    CTestList List;
    bool bInitialised = false;
    // A scenario has started and its title is still to be printed.
    bool bTitleDue = false;
    int32_t iLastStarted = -1;
    bool bCompleted = false;
    // The texts of the frame, as the scenarios drew them.
    std::vector<std::string> Texts;
};

SState* s_pState = nullptr;
bool s_bDebugLinesShown = false;

void DrawDebugText(float, float y, float, uint32_t, const char* text, bool) {
    SState& s = *s_pState;
    s.Texts.emplace_back(text);
    const bool closing = std::strcmp(text, CTest_DummyLast::c_szText) == 0;
    // The closing text counts at any height, but like a title only while one is due.
    if (!s.bTitleDue || (y != ScenarioTests_c_fTitleY && !closing)) return;
    s.bTitleDue = false;
    if (s.pOut) std::fprintf(s.pOut, "%s\n", text);
    if (closing) {
        s.bCompleted = true;
        Game.SetExitRequested();
    }
}

void Step() {
    SState& s = *s_pState;
    if (!s.bInitialised) {
        s.List.Init();
        s.bInitialised = true;
    }
    // The capture keeps one frame's texts.
    s.Texts.clear();
    const bool wasRunning = s.List.Test(s.List.CurrentIndex()).m_bIsTestRunning;
    const int32_t before = s.List.CurrentIndex();
    s.List.Update();
    const int32_t now = s.List.CurrentIndex();
    // Only a change from idle to running at the same index is a start: scenario 3 idle before and
    // running after makes a title due, while a step from 3 to 4 does not.
    if (now == before && !wasRunning && s.List.Test(now).m_bIsTestRunning) s.bTitleDue = true;
}

} // namespace

void TakeOptions(int& argc, char** argv, bool& enabled) {
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--ai-scenarios") == 0) {
            enabled = true;
            continue;
        }
        argv[kept++] = argv[i];
    }
    argc = kept;
    // kept never exceeds the old argc, so the terminator stays inside the array.
    argv[argc] = nullptr;
}

bool CheckOptions(const SMatchOptions& options, std::string& error) {
    // The scenarios keep their state outside the state record: a rollback
    // would re-simulate frames they have already acted on.
    if (options.iRollbackEvery > 0) {
        error = "--ai-scenarios does not go with --rollback-every (the scenarios are not rolled back)";
        return false;
    }
    if (!options.strPlayReplay.empty() || !options.strSaveReplay.empty() || options.iMatches != 1) {
        error = "--ai-scenarios plays one run of its own (no replay, no --matches)";
        return false;
    }
    return true;
}

const char* Usage() {
    return "  --ai-scenarios       run the AI scenarios in place of the AI step, stepped through by the\n"
           "                       keys of the input files (Enter starts one, P goes on, O goes back,\n"
           "                       Backspace restarts it); prints each title and the closing line\n";
}

void Install(SMatchOptions& options, std::FILE* out) {
    // A second Install starts over with a fresh list and no completed flag.
    Uninstall();
    s_pState = new SState();
    s_pState->pOut = out;
    ScenarioTestNeighbours.DrawDebugText = DrawDebugText;
    // No debug drawing here: the switch is kept, the lines go nowhere.
    ScenarioTestNeighbours.SetAIDebugLinesShown = [](bool shown) {
        s_bDebugLinesShown = shown;
        ZoneNeighbours.AreTestbedDebugLinesShown = [] { return s_bDebugLinesShown; };
    };
    options.pfnAIStep = Step;
    // A frame limit already set by the caller is kept; 0 counts as none given.
    if (options.iMaxFrames == 0) options.iMaxFrames = c_iDefaultMaxFrames;
}

void Uninstall() {
    // The callbacks go before the state they use is deleted.
    if (!s_pState) return;
    ScenarioTestNeighbours.DrawDebugText = nullptr;
    ScenarioTestNeighbours.SetAIDebugLinesShown = nullptr;
    ZoneNeighbours.AreTestbedDebugLinesShown = nullptr;
    s_bDebugLinesShown = false;
    delete s_pState;
    s_pState = nullptr;
}

// False again after Uninstall, so ask before it.
bool Completed() { return s_pState && s_pState->bCompleted; }

} // namespace ScenarioRun
