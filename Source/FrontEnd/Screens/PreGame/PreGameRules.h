#pragma once
// The pre-game's decisions that hold without widgets: who may take which
// shirt, when a match may start, where the host puts users without a slot,
// the host's leaving countdown and the ping watch. Plain values in and out,
// so the screen feeds them from the message layer and the game peer.
#include <cstdint>
#include <string>

namespace PreGameRules {

inline constexpr int32_t c_iNumTeams = 2;
inline constexpr int32_t c_iNumSlots = 5; // 0 the keeper, 1 to 4 the outfield
inline constexpr int32_t c_iNoSlot = -1;

// One side's outfield, slots 1 to 4 (index 0 unused).
struct SSlots {
    int32_t aiKind[c_iNumTeams][c_iNumSlots] = {}; // 0 empty, 1 keeper, 2 human, 3 bot, 4 dummy
    bool abTaken[c_iNumTeams][c_iNumSlots] = {}; // an allocation or a grant on its way
};

struct SSideCounts {
    int32_t aiOccupied[c_iNumTeams] = {}; // outfield slots whose kind is not 0
    int32_t aiHumans[c_iNumTeams] = {}; // outfield slots whose kind is 2
};
SSideCounts CountSides(const SSlots& slots);

// The user plays in the match: the local slot (team, player; player -1 no
// shirt) holds his id in its player-attributes record, so a newer claim of
// the slot takes the shirt from him even while his local slot is still set.
bool IsInSelectedShirt(int32_t localTeam, int32_t localPlayer, int32_t userId);

// The shirt button of (team, slot) takes a press.
struct SShirtContext {
    bool bSpectator = false;
    int32_t iGameState = 1;
    int32_t iHomeTeamId = -1, iAwayTeamId = -1; // away -1: not a team game
    int32_t iUserTeamId = -1;
};
bool IsShirtEnabled(const SShirtContext& c, int32_t team, int32_t kind);

enum EStartVerdict {
    eStart_Go, // the start may happen (when the user holds a shirt)
    eStart_NoPlayers, // warning "PGSABSG" / "PGSABSP"
    eStart_TooFewHumans, // warning "PGSABSG" / "PGSABTH"
    eStart_Skip // a challenge without enough people: silently not yet
};
EStartVerdict JudgeStart(const SSideCounts& counts, bool teamGame, bool challenge);

// A quick match's start frame brought forward to 15 s from now once eight
// players are connected.
int32_t BringStartForward(int32_t startFrame, int32_t now, int32_t framesPerSecond, int32_t connected);

// The side a user without a slot goes to: fewer taken outfield slots, home
// on a tie.
int32_t SideWithFewer(const SSlots& slots);
// The first free outfield slot of the side counting down from 4 to 1 (a free
// slot: empty or a bot, not taken); c_iNoSlot when the side is full.
int32_t FirstFreeSlot(const SSlots& slots, int32_t team);

// Close and the leaving countdown of a host alone on a dedicated server.
struct SLeavingCountdown {
    static constexpr int32_t c_iSteps = 5;
    static constexpr int32_t c_iStepFrames = 75;
    static constexpr int32_t c_iNoticeFrames = 36; // the notice shows while the counter is at least this
    bool bActive = false;
    int32_t iCounter = 0;
    int32_t iStepsLeft = 0;

    enum EAction { eAction_None, eAction_SendExitingRequest, eAction_Leave };
    // The Close press: leave at once unless the host is alone with one
    // connected player, who starts the countdown.
    EAction Press(bool host, int32_t connected);
    // One Process while it runs.
    EAction Tick(bool dedicated, bool host, int32_t connected);
    bool IsNoticeShown() const { return bActive && iCounter >= c_iNoticeFrames; }
};

// The average ping to the host over 500 passes; true once when above 200 ms.
struct SPingWatch {
    static constexpr int32_t c_iSamples = 500;
    static constexpr int32_t c_iLimitMs = 200;
    int64_t iSum = 0;
    int32_t iCount = 0;
    bool bWarned = false;
    bool Add(int32_t pingMs);
    void Reset() { *this = SPingWatch(); }
};

// The one or two status lines under the shirts, as text keys (null: none).
struct SStatusInput {
    bool bHost = false, bConnected = false, bInSession = false, bSpectator = false, bInShirt = false;
    bool bTeamGame = false, bChallenge = false, bQuickMatch = false, bBots = false;
    int32_t iGameState = 1;
    SSideCounts counts;
};
struct SStatusLines {
    const char16_t* pszFirst = nullptr;
    const char16_t* pszSecond = nullptr;
};
SStatusLines StatusLines(const SStatusInput& in);

} // namespace PreGameRules
