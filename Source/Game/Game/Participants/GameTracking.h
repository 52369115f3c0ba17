#pragma once
// Per person, in how many frames of the match he was present, and at the end
// of an online match the result record from which the server computes the
// earnings. People are told apart by player id, team by team, in order of
// first appearance.
#include <cstdint>

#include "Game/Earnings/TrackingRecord.h"

constexpr int32_t GameTracking_c_iMaxPlayersPerTeam = 32;
// The away limit of the inactivity monitor.
constexpr int32_t GameTracking_c_iAwayFrames = 2250;
// The percentage of the frames from which a person counts as having played.
constexpr int32_t GameTracking_c_iQualifyingPercentage = 80;

class CGameTracking {
public:
    struct SEntry {
        int32_t m_iPlayerId; // -1 for an unused entry
        int32_t m_iFramesPresent;
        int32_t m_iPercentage; // of the total game frames, 0 to 100
    };

    // Debug-display text at a virtual-screen position.
    using DrawText = void (*)(float x, float y, const char* text, void* context);

    // Total 0, every entry (-1, 0, 0), counts 0.
    void Reset();
    // Once per simulation step; not in PreGame, not while waiting for a late
    // join's snapshot, and not for frames re-simulated after a rollback
    // (they were counted when first simulated).
    void Update();

    void IncGameFramesForPlayerID(int32_t team, int32_t playerId);
    void DeterminePercentageOfGameFramesPresentForPlayer(int32_t team, int32_t entry);
    int32_t GetPercentageOfTimeLocalPlayerInGame() const;
    // The person was away: he loses the away limit's frames (never below 0).
    void RemoveAwayFrames(int32_t team, int32_t playerId);

    // The winning side: team 1 when its goals exceed team 0's, else team 0
    // (so a draw is recorded with team 0 as the winner).
    static void GetWinningAndLosingTeams(int32_t& winning, int32_t& losing);
    // The record of the finished match, as the end of an online match sends it.
    void BuildMatchRecord(int32_t winning, int32_t losing, STrackingRecord& record) const;
    // Once at the end of an online match, not when spectating: builds the
    // record, counts the local user's game, hands the record to the earnings
    // registration. False when nothing was sent.
    bool SendMatchRecord(int32_t winning, int32_t losing);

    void RenderDebug(DrawText draw, void* context) const;

    int32_t TotalGameFrames() const { return m_iTotalGameFrames; }

    // The whole tracking data as the state record keeps it: the total, the
    // entries team by team, the two counts.
    static constexpr int32_t c_iRecordSize = 780;
    void WriteRecord(uint8_t (&out)[c_iRecordSize]) const;
    void ReadRecord(const uint8_t (&in)[c_iRecordSize]);
    // The counts index the entry tables.
    static bool IsRecordSound(const uint8_t (&in)[c_iRecordSize]);
    int32_t EntryCount(int32_t team) const;
    // Entry 0 of team 0 for indices out of range (reported).
    const SEntry& Entry(int32_t team, int32_t entry) const;

private:
    static bool CheckTeam(int32_t team, const char* op);

    int32_t m_iTotalGameFrames = 0;
    SEntry m_Entries[2][GameTracking_c_iMaxPlayersPerTeam] = {};
    int32_t m_aiEntryCounts[2] = {};
};

extern CGameTracking GameTracking;
