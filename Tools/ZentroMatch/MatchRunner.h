#pragma once
// A whole local match without display or devices, on a manual clock, played
// by ten computer players (the local slot too, unless people play it): the
// user's Enter presses are simulated a
// while after each phase that waits for them. Several matches can be played
// one after another in one process, as the client does.
#include <cstdint>
#include <cstdio>
#include <string>

struct SMatchOptions {
    uint32_t uSeed = 1; // of the first match; match i plays seed + i
    int32_t iMatches = 1;
    float fGameLengthMinutes = 5.0f;
    int64_t iMaxFrames = 0; // 0: until the match ends
    bool bTrace = false; // one line per phase change, goal and restart
    int32_t iRollbackEvery = 0; // 0: never; else a late message every N frames
    // Frames of differing integrity checksums an online peer tolerates.
    int32_t iOutOfSyncFrames = 1800;
    int32_t iStadium = 0;
    // The stadium of match m (from 0) of a series; null: iStadium for each.
    int32_t (*pfnStadiumOfMatch)(int32_t match) = nullptr;
    int32_t iWeather = 0; // sun
    int32_t iTimeOfDay = 0; // midday
    bool bExtraTime = false;
    // Called before each frame's input is taken (headless input).
    void (*pfnBeforeFrame)(void* context) = nullptr;
    void* pBeforeFrameContext = nullptr;
    bool bSummary = false; // at the end: statistics, goals, tracking, earnings
    // With the trace: the slots whose play is traced frame by frame (gait,
    // facing, actions, the ball's holder and kicks); null: none.
    bool (*pfnIsTracedSlot)(int32_t team, int32_t player) = nullptr;
    // The folder holding the Assets/ the match loads; empty: the game tree of
    // the build this program came from.
    std::string strGameTree;
    // --draw-null: the caller draws the match on the null graphics device.
    bool bDrawNull = false;
    // A graphics device is open: the match loads its drawing assets, draws
    // every frame and calls the hook after each present; false: headless.
    bool bDrawing = false;
    void (*pfnAfterPresent)(void* context) = nullptr;
    // --screen-points F: at frame F, the ball and each present player's feet
    // and torso projected through the current camera (-1: never).
    int64_t iScreenPointsFrame = -1;
    // Called at that frame after the runner's own points (the adverts').
    void (*pfnMoreScreenPoints)(FILE* out, int32_t frame) = nullptr;
    // The slots people play (scripted or from input files); null: none. The
    // AI plays the local slot unless it is one.
    bool (*pfnIsPersonSlot)(int32_t team, int32_t player) = nullptr;
    // --save-replay: the played match's replay is written to this file at
    // its end. --play-replay: the match is this file's replay, played back
    // in game mode 4 to its end, every frame's check byte checked (the rules
    // and the people are the recording's; nothing is run before a frame).
    std::string strSaveReplay;
    std::string strPlayReplay;
    // --boot-camp: the training course (game mode 3) instead of a match, the
    // local user holding the certificate with --certificate; the frame's
    // last key comes from pfnTakeKey alone.
    bool bBootCamp = false;
    bool bCertificate = false;
    // The frame's last key from the input after the before-frame work (0:
    // none); null: only the simulated Enter presses.
    uint32_t (*pfnTakeKey)() = nullptr;
    // In a replay: the viewer's key of the frame (the view selector's
    // arrows); null: none. Nothing the recording holds is changed by it.
    uint32_t (*pfnTakeViewerKey)() = nullptr;
    // Run in place of the AI step of every simulation step; null: the AI's.
    void (*pfnAIStep)() = nullptr;
    // An online match (a network node): game mode online on the system
    // clock, its session driven from the input pump.
    bool bOnline = false;
    // The end of the match driver's half-time break; null: nothing.
    void (*pfnLeaveHalfTime)() = nullptr;
    // Each step of the match driver's late join; null: nobody watches.
    void (*pfnLateJoinStep)(int32_t step) = nullptr;
};

struct SMatchResult {
    int32_t iFrames = 0; // frames simulated
    int32_t iHomeGoals = 0;
    int32_t iAwayGoals = 0;
    uint32_t uStateCrc = 0; // the final state record's comparison digest
    uint32_t uStateCheckSum = 0; // and its integrity checksum
    int32_t iFinalPhase = 0;
    int32_t iRollbacks = 0;
    int32_t iFailedRollbacks = 0;
    int64_t iResimulatedFrames = 0;
    bool bReachedEnd = false; // the match was played to its end (online: to full time)
    // --play-replay: the file could not be read or its start state was
    // refused (nothing was played); the first frame whose check byte
    // differed, -1 when none did.
    bool bReplayUnreadable = false;
    int32_t iFirstFailedCheck = -1;
    bool bReplayNotSaved = false; // --save-replay: the file was not written
};

// Frames the simulated user waits in a phase before pressing Enter.
constexpr int32_t MatchRunner_c_iEnterDelayFrames = 100;
// A match that has not ended after this many frames is stopped.
constexpr int64_t MatchRunner_c_iSafetyFrames = 20000000;

// Plays one match; trace lines go to out (may be null).
SMatchResult RunMatch(const SMatchOptions& options, std::FILE* out);

// Plays options.iMatches matches in this process, each on its own fresh
// clock with the rules set afresh, as a new process would play its seed;
// after each, ended (may be null) is given its result. False when the match
// modules could not be created.
using MatchEnded = void (*)(const SMatchResult& result, void* context);
bool RunMatches(const SMatchOptions& options, std::FILE* out, MatchEnded ended, void* context);

// The match's sounds through the sound kind on its null audio backend, read
// from the game tree (empty: the build's own). When the sound kind already
// has a device it is kept. False with a message in error when no device
// could be had or the path is too long. Close undoes what Open did.
bool OpenMatchSounds(const std::string& gameTree, std::string& error);
void CloseMatchSounds();
// The game tree of the build this program came from.
const char* MatchRunner_DefaultGameTree();

// Parses the command line; false with a message in error for a bad one.
// help is set for --help.
// An option's whole-number value within lo..hi; false for anything else.
bool ParseOptionInt(const char* text, int64_t lo, int64_t hi, int64_t& value);
bool ParseMatchOptions(int argc, const char* const* argv, SMatchOptions& options, bool& help, std::string& error);
const char* MatchUsage();
