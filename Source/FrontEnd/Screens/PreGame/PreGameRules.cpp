/*
 * Makes the pre-game's decisions from values handed in: who holds a shirt, which shirts can be
 * picked, whether the match may start, when to leave and which status texts to show. Apart from
 * the lookup in PlayerAttribs the functions read no global state, and only the countdown and the
 * ping watch remember anything between calls. The loops over slots start at 1, so slot 0 is never
 * counted or offered. CountSides supplies the numbers that both JudgeStart and StatusLines test.
 */
#include "FrontEnd/Screens/PreGame/PreGameRules.h"

#include "Player/PlayerAttribs.h"

namespace PreGameRules {

namespace {
constexpr int32_t c_iKindEmpty = 0, c_iKindHuman = 2, c_iKindBot = 3;
constexpr int32_t c_aiNoShirtStates[] = {5, 10, 11}; // full time, penalties, post-game
constexpr int32_t c_iAutoStartSeconds = 15;
constexpr int32_t c_iFullHouse = 8;
} // namespace

bool IsInSelectedShirt(int32_t localTeam, int32_t localPlayer, int32_t userId) {
    // The range is checked before the lookup, so PlayerId never gets an index outside the teams
    // and slots.
    if (localPlayer == -1 || localTeam < 0 || localTeam >= c_iNumTeams || localPlayer < 0 || localPlayer >= c_iNumSlots)
        return false;
    return PlayerAttribs.PlayerId(localTeam, localPlayer) == userId;
}

SSideCounts CountSides(const SSlots& slots) {
    SSideCounts c;
    for (int32_t t = 0; t < c_iNumTeams; ++t)
        for (int32_t p = 1; p < c_iNumSlots; ++p) {
            // A bot counts as occupied but not as human: one human, one bot and the rest empty
            // give 2 and 1.
            if (slots.aiKind[t][p] != c_iKindEmpty) ++c.aiOccupied[t];
            if (slots.aiKind[t][p] == c_iKindHuman) ++c.aiHumans[t];
        }
    return c;
}

bool IsShirtEnabled(const SShirtContext& c, int32_t team, int32_t kind) {
    // A bot's shirt can be taken over, a human's cannot.
    if (c.bSpectator || (kind != c_iKindEmpty && kind != c_iKindBot)) return false;
    for (int32_t s : c_aiNoShirtStates)
        if (c.iGameState == s) return false;
    // A negative away team means the sides are not tied to teams, and either is open. Otherwise
    // only the user's own side is: with home 7, away 9 and a user of team 9, just side 1.
    if (c.iAwayTeamId < 0) return true;
    return c.iUserTeamId == (team == 0 ? c.iHomeTeamId : c.iAwayTeamId);
}

EStartVerdict JudgeStart(const SSideCounts& counts, bool teamGame, bool challenge) {
    // Bots are enough for an ordinary game, but a team game needs two humans on each side, so 3
    // against 1 does not start. A challenge then gets its own verdict.
    if (!teamGame) return counts.aiOccupied[0] >= 1 && counts.aiOccupied[1] >= 1 ? eStart_Go : eStart_NoPlayers;
    if (counts.aiHumans[0] >= 2 && counts.aiHumans[1] >= 2) return eStart_Go;
    return challenge ? eStart_Skip : eStart_TooFewHumans;
}

int32_t BringStartForward(int32_t startFrame, int32_t now, int32_t framesPerSecond, int32_t connected) {
    // At 60 frames a second and frame 1000, soon is 1900. With a full house a start at 5000 moves
    // to 1900, while one at 1500 stays: the start is never put back.
    const int32_t soon = now + c_iAutoStartSeconds * framesPerSecond;
    return startFrame > soon && connected >= c_iFullHouse ? soon : startFrame;
}

int32_t SideWithFewer(const SSlots& slots) {
    int32_t taken[c_iNumTeams] = {};
    for (int32_t t = 0; t < c_iNumTeams; ++t)
        for (int32_t p = 1; p < c_iNumSlots; ++p) taken[t] += slots.abTaken[t][p] ? 1 : 0;
    // A tie goes to side 0.
    return taken[1] < taken[0] ? 1 : 0;
}

int32_t FirstFreeSlot(const SSlots& slots, int32_t team) {
    if (team < 0 || team >= c_iNumTeams) return c_iNoSlot;
    // The search runs from the highest slot down, so slot 1 is offered last.
    for (int32_t p = c_iNumSlots - 1; p >= 1; --p) {
        const int32_t kind = slots.aiKind[team][p];
        if ((kind == c_iKindEmpty || kind == c_iKindBot) && !slots.abTaken[team][p]) return p;
    }
    return c_iNoSlot;
}

SLeavingCountdown::EAction SLeavingCountdown::Press(bool host, int32_t connected) {
    // Only a host with a connected count of 1 gets the countdown; others leave at once. A second
    // press starts the countdown afresh.
    if (!host || connected != 1) return eAction_Leave;
    *this = SLeavingCountdown();
    bActive = true;
    iStepsLeft = c_iSteps;
    return eAction_None;
}

SLeavingCountdown::EAction SLeavingCountdown::Tick(bool dedicated, bool host, int32_t connected) {
    // The counter runs only while the countdown is active, and a step falls due when it drops
    // below 0, c_iStepFrames + 1 ticks after the last step.
    if (!bActive || --iCounter >= 0) return eAction_None;
    --iStepsLeft;
    iCounter = c_iStepFrames;
    // On a dedicated server each step sends a request, c_iSteps of them in all, and the next step
    // leaves. If the conditions stop holding, the next step leaves at once.
    if (dedicated && iStepsLeft >= 0 && host && connected == 1) return eAction_SendExitingRequest;
    bActive = false;
    return eAction_Leave;
}

bool SPingWatch::Add(int32_t pingMs) {
    // One warning is enough: later samples are ignored until the watch is reset.
    if (bWarned) return false;
    iSum += pingMs;
    if (++iCount <= c_iSamples) return false;
    const int64_t average = iSum / c_iSamples;
    iSum = 0;
    iCount = 0;
    // An average equal to the limit does not warn. The sums are already cleared, so the next
    // average starts from nothing.
    if (average <= c_iLimitMs) return false;
    bWarned = true;
    return true;
}

SStatusLines StatusLines(const SStatusInput& in) {
    // The first case that fits wins, so connection troubles hide the match state, and the match
    // state hides the advice about shirts.
    if (!in.bHost && in.bConnected && !in.bInSession) return {u"PGSTWCH"};
    if (!in.bHost && !in.bConnected) return {u"PGSTGC1", u"PGSTGC2"};
    const char16_t* second = nullptr;
    switch (in.iGameState) {
    // A spectator gets the first line alone.
    case 2: second = u"PGSTFH2"; return {u"PGSTFH1", in.bSpectator ? nullptr : second};
    case 3: second = u"PGSTHT2"; return {u"PGSTHT1", in.bSpectator ? nullptr : second};
    case 4: second = u"PGSTSH2"; return {u"PGSTSH1", in.bSpectator ? nullptr : second};
    case 10: second = u"PGSTPS2"; return {u"PGSTPS1", in.bSpectator ? nullptr : second};
    case 5: return {u"PGSTFT"};
    default: break;
    }
    if (in.bInShirt) {
        const SSideCounts& c = in.counts;
        // The same limits as in JudgeStart, so a shortage of players is reported before any wait
        // for the start.
        if (!in.bTeamGame && (c.aiOccupied[0] == 0 || c.aiOccupied[1] == 0)) return {u"PGSTWS1", u"PGSTWS2"};
        if (in.bTeamGame && (c.aiHumans[0] < 2 || c.aiHumans[1] < 2)) return {u"PGSTTH1", u"PGSTTH2"};
        if (in.bChallenge) return {u"PGSTWCGS"};
        if (!in.bQuickMatch) return {in.bHost ? u"PGSTPSG" : u"PGSTWHS"};
        return {u"PGSTPJCZ", u"PGSTWRMS"};
    }
    if (in.bSpectator) return {u"PGSTWK1"};
    // The second line for a user without a shirt depends on whether bots are in use.
    const char16_t* pick = in.bBots ? u"PGSTSBP" : u"PGSTSSP";
    if (in.bQuickMatch) return {u"PGSTPJCZ", pick};
    if (!in.bHost && !in.bTeamGame) return {u"PGSTWK1", pick};
    return {u"PGSTIPJG", pick};
}

} // namespace PreGameRules
