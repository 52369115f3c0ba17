// zentro-match: plays a whole local match headless or drawn on the null
// graphics device (or several, one after another) and prints the final score
// and the comparison digest of the final state record.
#include <cstdio>
#include <exception>
#include <string>

#include "Advertising/AdSurfaces.h"
#include "Advertising/AdvertisingInstall.h"
#include "Control/HumanControl/HumanControl.h"
#include "Game/Camera/FsCamera.h"
#include "Game/Game/MatchPresentationServices.h"
#include "Game/Game/PitchOverlays/AdPitchOverlay.h"
#include "HeadlessInput.h"
#include "IntegrityRun.h"
#include "MatchCore/MatchState/GameState.h"
#include "MatchNode.h"
#include "MatchNodeLateJoin.h"
#include "MatchRunner.h"
#include "Network/GamePlayLog/GamePlayLog.h"
#include "NullDrawing.h"
#include "Overlay/CameraViewSelector/CameraViewSelector.h"
#include "Overlay/GameReplayUserInterface/GameReplayUserInterface.h"
#include "Overlay/HudOverlays/HudOverlays.h"
#include "PowerUpMatch.h"
#include "ScenarioRun.h"
#include "ScriptedHumans.h"
#include "WindowDrawing.h"
#include "WindowHud.h"

namespace {

// At file scope because IsPersonSlot is handed to the match as a plain function with no context to
// find main's options by. Main fills it through a reference.
ScriptedHumans::SOptions s_Humans;

// Each board face's projected centre, by board and face (1-based), and the
// pitch advert's.
void PrintAdvertScreenPoints(FILE* out, int32_t frame) {
    for (int32_t i = 0; i < AdBoards.m_iNumInstances; ++i) {
        const SAdBoardInstance& inst = AdBoards.m_aInstances[i];
        const QvVec3 p = WorldPointToScreen(inst.m_vCentre);
        // The board number is stored from 0 and printed from 1, while the face number is printed
        // as stored: board 0 with instance 2 comes out as "board 1.2".
        std::fprintf(out, "frame %d: screen board %d.%d %.1f %.1f %.1f\n", (int)frame, (int)inst.m_iBoard + 1,
                     (int)inst.m_iInstanceId, p.x, p.y, p.z);
    }
    // The pitch advert's point is the world's origin raised to the height the overlay is drawn at.
    const QvVec3 pitch = WorldPointToScreen({0.0f, 0.0f, CAdPitchOverlay::c_fHeight});
    std::fprintf(out, "frame %d: screen pitch advert %.1f %.1f %.1f\n", (int)frame, pitch.x, pitch.y, pitch.z);
}

// A drawn match shows the adverts.
void InstallDrawnAdverts(SMatchOptions& options) {
    InstallAdvertising();
    options.pfnMoreScreenPoints = PrintAdvertScreenPoints;
}

// Either source is enough to make the slot a person's. Both are asked at the time of the call, so
// the answer follows what the options and the node hold then.
bool IsPersonSlot(int32_t team, int32_t player) {
    return ScriptedHumans::ClaimsSlot(s_Humans, team, player) || MatchNode::IsNodeSlot(team, player);
}

// The drawn run's heads-up display: no front end says the user holds his
// shirt, so the user whose slot a file plays is taken to, except in PreGame.
// Only the drawing asks it; the match's own question stays unanswered.
void TakeFilePlayerAsInShirt() {
    HudConditions().IsSpectating = [] {
        // PreGame answers "spectating" before the slot is looked at. After it the local team and
        // player are read afresh on each call, so a change of the local slot is followed without
        // installing this again.
        return GameState.State == eGameState_PreGame ||
               !HeadlessInput::IsPlayedFromFile(LocalHumanControl.LocalTeam(), LocalHumanControl.LocalPlayer());
    };
}

// Before each frame: the people's presses first, then the frame's input.
void BeforeFrame(void*) {
    MatchNode::BeforeFrame();
    ScriptedHumans::BeforeFrame();
    PowerUpMatch::BeforeFrame();
    HeadlessInput::BeforeFrame(nullptr);
    // Last, when the node, the scripted people, the power-ups and the input files have all had
    // their turn for this frame.
    IntegrityRun::BeforeFrame();
}

// Carries what PrintMatchEnd finds back to main, which turns it into the exit code. One object
// serves every match of a run, and bUnfinished is set but not cleared between them: if the second
// of three matches stops short, the whole run counts as unfinished. Options is a reference, so
// main's options must outlive the run.
struct SMatchEnd {
    const SMatchOptions& Options;
    bool bUnfinished;
    bool bFileCompare;
    std::string strError;
    int iReplayExitCode = 0; // a replay not read (2), not saved or not matched (1)
    bool bScenarios = false;
};

// What a match prints after its trace.
void PrintMatchEnd(const SMatchResult& r, void* context) {
    SMatchEnd& end = *static_cast<SMatchEnd*>(context);
    // A file comparison gets its outcome from IntegrityRun::CompareResult in main, so neither a
    // score nor a failure is noted here.
    if (end.bFileCompare) return;
    // Scenarios are judged by their own completion and not by a final score, so the rest of the
    // report is skipped.
    if (end.bScenarios) {
        if (!ScenarioRun::Completed()) end.bUnfinished = true;
        return;
    }
    // Comes before the check for an unreadable replay, so the integrity run is told of the end of
    // that match as well.
    if (!IntegrityRun::MatchEnded(end.strError)) end.bUnfinished = true;
    if (r.bReplayUnreadable) {
        std::fprintf(stderr, "zentro-match: the replay %s could not be read or started\n",
                     end.Options.strPlayReplay.c_str());
        // Code 2 keeps an unreadable replay apart from one that was played but did not match.
        // Returning here also leaves out the final line, as there is no played match to sum up.
        end.iReplayExitCode = 2;
        return;
    }
    PowerUpMatch::PrintSummary(stdout);
    ScriptedHumans::PrintShootoutResult(stdout);
    if (end.Options.iRollbackEvery > 0 || HeadlessInput::MaxLateness() > 0)
        std::fprintf(stderr, "zentro-match: %d rollbacks, %d refused, %lld frames re-simulated\n", r.iRollbacks,
                     r.iFailedRollbacks, (long long)r.iResimulatedFrames);
    // The state crc printed here is the same value that goes to MatchNode::PrintEnd below.
    std::printf("final: frame %d, %s, score %d-%d, state crc %08x\n", r.iFrames, GetGameStateName(r.iFinalPhase),
                r.iHomeGoals, r.iAwayGoals, r.uStateCrc);
    MatchNode::PrintEnd(r.uStateCrc, r.uStateCheckSum);
    // The first error is kept: a node's failure is taken only when nothing has been reported
    // before it.
    if (end.strError.empty()) end.strError = MatchNode::Failure();
    // With a frame limit, stopping before the end is expected and is no failure. Only a limit of 0
    // asks for the match to reach its end.
    if (end.Options.iMaxFrames == 0 && !r.bReachedEnd) end.bUnfinished = true;
    // A negative value means that no check failed; 0 is a real frame, so a replay that parts at
    // its very first frame is caught.
    if (r.iFirstFailedCheck >= 0) {
        std::fprintf(stderr, "zentro-match: the replay parts from its recording at frame %d\n", r.iFirstFailedCheck);
        end.iReplayExitCode = 1;
    }
    // Looked at even when the replay has already parted from its recording, so both messages can
    // appear for one match; the code is 1 either way.
    if (r.bReplayNotSaved) {
        std::fprintf(stderr, "zentro-match: the replay could not be written to %s\n",
                     end.Options.strSaveReplay.c_str());
        end.iReplayExitCode = 1;
    }
}

// A node plays one online match with the slot table's people: its input
// files are its own person's.
bool CheckNodeOptions(const MatchNode::SOptions& node, const SMatchOptions& options,
                      const ScriptedHumans::SOptions& humans, const std::vector<HeadlessInput::SSlotInput>& inputs,
                      bool scenarios, std::string& error) {
    // Without --host or --join there is nothing to check, and the options refused below are all
    // allowed.
    if (!MatchNode::IsActive(node)) return true;
    if (humans.iHumansPerTeam > 0 || humans.bForceDraw || options.iMatches != 1 || !options.strPlayReplay.empty() ||
        options.iRollbackEvery > 0 || options.bDrawNull || scenarios) {
        error = "--host and --join play one match without --humans, --force-draw, --matches, --play-replay, "
                "--rollback-every, --draw-null or --ai-scenarios";
        return false;
    }
    int32_t team = 0, player = 0;
    MatchNode::SlotOfNode(node.iNode, team, player);
    // One file for a foreign slot refuses the whole run. If the node's slot is 1.2, files for 1.2
    // and 0.3 fail at the second; no files at all pass.
    for (const HeadlessInput::SSlotInput& in : inputs)
        if (in.iTeam != team || in.iPlayer != player) {
            error = "node " + std::to_string(node.iNode) + " plays slot " + std::to_string(team) + "." +
                    std::to_string(player) + " only";
            return false;
        }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    SMatchOptions options;
    bool help = false;
    std::string error;
    ScriptedHumans::SOptions& humans = s_Humans;
    PowerUpMatch::SOptions powerups;
    std::vector<HeadlessInput::SSlotInput> inputs;
    IntegrityRun::SOptions integrity;
    bool scenarios = false;
    // Ahead of the chain below, whose last two checks need to know whether scenarios were asked
    // for.
    ScenarioRun::TakeOptions(argc, argv, scenarios);
    MatchNode::SOptions node;
    WindowDrawing::SOptions window;
    // The chain stops at the first failure, so error holds that one's message. The order matters:
    // ParseMatchOptions follows the modules that take their own arguments, and the two
    // cross-checks come last because they read options the earlier calls fill in.
    if (!WindowDrawing::TakeOptions(argc, argv, window, error) || !MatchNode::TakeOptions(argc, argv, node, error) ||
        !HeadlessInput::TakeOptions(argc, argv, inputs, error) ||
        !IntegrityRun::TakeOptions(argc, argv, integrity, error) ||
        !ScriptedHumans::TakeOptions(argc, argv, humans, error) ||
        !PowerUpMatch::TakeOptions(argc, argv, powerups, error) ||
        !ParseMatchOptions(argc, argv, options, help, error) ||
        (scenarios && !ScenarioRun::CheckOptions(options, error)) ||
        !CheckNodeOptions(node, options, humans, inputs, scenarios, error)) {
        std::fprintf(stderr, "zentro-match: %s\n%s%s%s%s%s%s%s%s", error.c_str(), MatchUsage(), WindowDrawing::Usage(),
                     ScriptedHumans::Usage(), PowerUpMatch::Usage(), HeadlessInput::Usage(), IntegrityRun::Usage(),
                     ScenarioRun::Usage(), MatchNode::Usage());
        return 2;
    }
    // Reached only by a command line that passed the chain, so a bad option beside the help
    // request still ends with the error and code 2.
    if (help) {
        std::fputs(MatchUsage(), stdout);
        std::fputs(WindowDrawing::Usage(), stdout);
        std::fputs(ScriptedHumans::Usage(), stdout);
        std::fputs(PowerUpMatch::Usage(), stdout);
        std::fputs(HeadlessInput::Usage(), stdout);
        std::fputs(IntegrityRun::Usage(), stdout);
        std::fputs(ScenarioRun::Usage(), stdout);
        std::fputs(MatchNode::Usage(), stdout);
        std::fputs(MatchNodeDedicated::Usage(), stdout);
        return 0;
    }
    try {
        humans.pOut = stdout;
        // A node's own person is one of the slot table's, not a scripted one.
        if (!MatchNode::IsActive(node))
            for (const HeadlessInput::SSlotInput& in : inputs) humans.aInputSlots.push_back({in.iTeam, in.iPlayer});
        options.bOnline = MatchNode::IsActive(node);
        // These two hooks are set for a node's match alone; an offline run keeps the defaults of
        // SMatchOptions.
        if (options.bOnline) {
            options.pfnLeaveHalfTime = MatchNode::LeaveHalfTime;
            options.pfnLateJoinStep = MatchNodeLateJoin::OnLateJoinStep;
        }
        // Opened before either way of drawing, which is why the error returns from here to
        // RunMatches each call HeadlessInput::Close.
        if (!HeadlessInput::Open(inputs, error)) {
            std::fprintf(stderr, "zentro-match: %s\n", error.c_str());
            return 1;
        }
        if (window.bWindow && options.bDrawNull) {
            HeadlessInput::Close();
            std::fprintf(stderr, "zentro-match: --window and --draw-null are two ways to draw: one at a time\n");
            return 2;
        }
        // The order is the window, the match's presentation, then the display on top, which needs
        // the window open. If the display fails, the window and the input are closed in the
        // reverse order.
        if (window.bWindow) {
            if (!WindowDrawing::Open(window, error)) {
                HeadlessInput::Close();
                std::fprintf(stderr, "zentro-match: %s\n", error.c_str());
                return 1;
            }
            options.bDrawing = true;
            options.pfnAfterPresent = WindowDrawing::AfterPresent;
            options.pfnTakeViewerKey = WindowDrawing::TakeKey;
            InstallMatchPresentation();
            InstallDrawnAdverts(options);
            if (!WindowHud::Open(options.strGameTree, error)) {
                WindowDrawing::Close();
                HeadlessInput::Close();
                std::fprintf(stderr, "zentro-match: %s\n", error.c_str());
                return 1;
            }
            InstallGameReplayUserInterface();
            // The GUI's pointer, made by WindowHud::Open, now follows the window's cursor.
            MatchPresentationServices.UpdateMousePointer = WindowDrawing::FollowMouse;
            TakeFilePlayerAsInShirt();
            // After WindowHud::Open, so the radar's render call is replaced on a row whose
            // overlays are already installed.
            if (window.bRadarFromMainCamera) WindowHud::DrawRadarFromMainCamera();
        }
        if (options.bDrawNull) {
            if (!NullDrawing::Open(error)) {
                HeadlessInput::Close();
                std::fprintf(stderr, "zentro-match: %s\n", error.c_str());
                return 1;
            }
            options.bDrawing = true;
            options.pfnAfterPresent = NullDrawing::AfterPresent;
            InstallMatchPresentation();
            InstallDrawnAdverts(options);
            // The null device gets this one install call, without the font, widget templates and
            // string table that WindowHud::Open loads for a window.
            InstallHudOverlays();
            TakeFilePlayerAsInShirt();
        }
        // From here on the set-up is shared by headless, null-drawn and window runs.
        options.pfnBeforeFrame = BeforeFrame;
        options.pfnTakeKey = HeadlessInput::TakePressedKey;
        if (scenarios) ScenarioRun::Install(options, stdout);
        // Offline and without the master client: the log is kept, never sent.
        InstallGamePlayLog();
        options.pfnIsPersonSlot = IsPersonSlot;
        if (!inputs.empty()) options.pfnIsTracedSlot = HeadlessInput::IsPlayedFromFile;
        ScriptedHumans::Install(humans);
        PowerUpMatch::Install(powerups, options.bTrace, stdout);
        const bool fileCompare = IntegrityRun::IsFileCompare(integrity);
        // Set before Install is given the options, and used again after the run to decide whether
        // the step comparison is reported.
        integrity.bPlayback = !options.strPlayReplay.empty();
        if (!IntegrityRun::Install(integrity, stdout, error)) {
            PowerUpMatch::Uninstall();
            ScriptedHumans::Uninstall();
            HeadlessInput::Close();
            std::fprintf(stderr, "zentro-match: %s\n", error.c_str());
            return 1;
        }
        // There is room for one AI step hook, and one already set in the options is kept; the
        // nudge takes the place only when it is free.
        if (IntegrityRun::IsNudging(integrity) && !options.pfnAIStep) options.pfnAIStep = IntegrityRun::AIStepWithNudge;
        // The node is installed last, so its failure undoes the integrity run, power-ups, scripted
        // people and input in the reverse of the order they were set up.
        if (!MatchNode::Install(node, stdout, error)) {
            IntegrityRun::Uninstall();
            PowerUpMatch::Uninstall();
            ScriptedHumans::Uninstall();
            HeadlessInput::Close();
            std::fprintf(stderr, "zentro-match: %s\n", error.c_str());
            return 1;
        }
        SMatchEnd end{options, false, fileCompare, {}};
        end.bScenarios = scenarios;
        // PrintMatchEnd gets the address of end as its context, so end has to stay alive until
        // this call returns. A false result is only acted on after the clean-up below.
        const bool created = RunMatches(options, stdout, PrintMatchEnd, &end);
        ScenarioRun::Uninstall();
        MatchNode::Uninstall();
        IntegrityRun::Uninstall();
        PowerUpMatch::Uninstall();
        ScriptedHumans::Uninstall();
        // The counts are read while the null device is still open.
        if (NullDrawing::IsOpen())
            std::fprintf(stderr, "zentro-match: %lld frames drawn on the null device, %lld draw calls\n",
                         (long long)NullDrawing::FramesDrawn(), (long long)NullDrawing::DrawCalls());
        NullDrawing::Close();
        // Kept in a local because it has to be asked before the window closes, while the exit code
        // is settled only after everything is released.
        const int32_t failedShots = WindowDrawing::FailedShots();
        WindowHud::Close();
        WindowDrawing::Close();
        HeadlessInput::Close();
        // From here the first failure that applies decides the exit code, so the order of these
        // checks is their priority: a failed creation hides all the others, and a file
        // comparison's result is returned before screenshots or match errors are considered.
        if (!created) {
            std::fprintf(stderr, "zentro-match: the match modules could not be created\n");
            return 1;
        }
        if (fileCompare) return IntegrityRun::CompareResult();
        if (failedShots > 0) return 1;
        if (!end.strError.empty()) {
            std::fprintf(stderr, "zentro-match: %s\n", end.strError.c_str());
            return 1;
        }
        // Passes on 2 for a replay that could not be read and 1 for one that did not match or was
        // not saved.
        if (end.iReplayExitCode != 0) return end.iReplayExitCode;
        // Needs both a replay to play and a record file to compare it with. A single differing
        // step is enough to fail: 3000 compared and 1 differed returns 1, while 0 differed goes on
        // to the checks below.
        if (integrity.bPlayback && !integrity.strRecordFile.empty()) {
            std::printf("integrity: %d steps compared, %d differed\n", (int)IntegrityRun::PlaybackStepsCompared(),
                        (int)IntegrityRun::PlaybackStepsDiffering());
            if (IntegrityRun::PlaybackStepsDiffering() > 0) return 1;
        }
        // Before the general check, since both test the same flag and the scenarios would
        // otherwise be reported as a match that did not end.
        if (end.bUnfinished && scenarios) {
            std::fprintf(stderr, "zentro-match: the AI scenarios did not complete\n");
            return 1;
        }
        if (end.bUnfinished) {
            std::fprintf(stderr, "zentro-match: the match did not reach its end\n");
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zentro-match: %s\n", e.what());
        return 1;
    }
    return 0;
}
