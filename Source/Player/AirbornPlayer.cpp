/*
 * Moves outfield players through a header by adding a stored velocity to their position once per
 * update. StartTrajectory takes that velocity from PlayerAnim, and Update applies it until
 * PlayerAction no longer reports heading, then clears the record. Write, Read and Compare go
 * through the records in one shared order, so a change to the fields or the order in one of them
 * must be made in all three.
 */
#include "Player/AirbornPlayer.h"

#include <cstdio>

#include "MatchCore/MatchState/GameAssert.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAnim.h"
#include "QvSystem/QvAnim/QvAnim.h"

CAirbornPlayer AirbornPlayer;

namespace {

constexpr const char* c_szFile = "Source\\Player\\AirbornPlayer";
constexpr QvVec3 c_vZero = {0.0f, 0.0f, 0.0f};

// Player 0 of each team is skipped. The snapshot layout depends on this order: (0,1) to (0,4),
// then (1,1) to (1,4).
template <class F> void ForEachOutfield(F fn) {
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 1; p < 5; ++p) fn(t, p);
}

void PrintLine(const char* prefix, int32_t t, int32_t p, const char* what) {
    char line[224];
    std::snprintf(line, sizeof line, "%s[%d][%d]%s", prefix ? prefix : "", (int)t, (int)p, what);
    PrintSnapShotCompareLine(line);
}

bool IsHeaderRow(int32_t row) { return row >= CPlayerAnim::eAT_LowHeader && row <= CPlayerAnim::eAT_VeryHighJumpHeader; }

// True while a header clip is next in line but the action does not yet report heading. Without an
// animation instance the answer is false.
bool IsHeaderQueued(int32_t team, int32_t player) {
    const QvAnimInst* anim = PlayerAnim.Inst(team, player).AnimInst;
    return anim && !PlayerAction.IsHeading(team, player) && IsHeaderRow(PlayerAnim.IndexOfAnimType(anim->m_pNextType));
}

} // namespace

CAirbornPlayer::CAirbornPlayer() { ResetToStartUp(); }

void CAirbornPlayer::ResetToStartUp() {
    for (auto& team : m_aRecords)
        for (SRecord& r : team) r = {false, c_vZero};
}

void CAirbornPlayer::Reset() {
    ForEachOutfield([this](int32_t t, int32_t p) { m_aRecords[t][p] = {false, c_vZero}; });
}

void CAirbornPlayer::Write(CRobustSnapshot& snapshot) {
    ForEachOutfield([&](int32_t t, int32_t p) {
        const SRecord& r = m_aRecords[t][p];
        snapshot.WriteBool(r.bIsInAir);
        snapshot.WriteFloat(r.m_vVelocity.x);
        snapshot.WriteFloat(r.m_vVelocity.y);
    });
}

// z is not in the snapshot and keeps its value here, which is 0 because no code in this class
// stores anything else.
void CAirbornPlayer::Read(CRobustSnapshot& snapshot) {
    ForEachOutfield([&](int32_t t, int32_t p) {
        SRecord& r = m_aRecords[t][p];
        snapshot.ReadBool(r.bIsInAir);
        snapshot.ReadFloat(r.m_vVelocity.x);
        snapshot.ReadFloat(r.m_vVelocity.y);
    });
}

bool CAirbornPlayer::Compare(CRobustSnapshot& snapshot, const char* prefix) {
    bool same = true;
    ForEachOutfield([&](int32_t t, int32_t p) {
        const SRecord& r = m_aRecords[t][p];
        bool inAir = false;
        QvVec3 v = c_vZero;
        // Read into locals, so the live record stays untouched. All three values are read even
        // after a mismatch, or the following players would be compared with the wrong data.
        snapshot.ReadBool(inAir);
        snapshot.ReadFloat(v.x);
        snapshot.ReadFloat(v.y);
        char what[192];
        if (inAir != r.bIsInAir) {
            same = false;
            std::snprintf(what, sizeof what, "CAirbornPlayer::bIsInAir [%s != %d]", r.bIsInAir ? "true" : "false",
                          inAir ? 1 : 0);
            PrintLine(prefix, t, p, what);
        }
        const QvVec3& c = r.m_vVelocity;
        // The comparison is exact while the line prints two decimals, so a reported difference can
        // show equal numbers.
        if (v.x != c.x || v.y != c.y || v.z != c.z) {
            same = false;
            std::snprintf(what, sizeof what, "CAirbornPlayer::m_vVelocity [(%.2f, %.2f, %.2f) != (%.2f, %.2f, %.2f)]",
                          c.x, c.y, c.z, v.x, v.y, v.z);
            PrintLine(prefix, t, p, what);
        }
    });
    return same;
}

void CAirbornPlayer::StartTrajectory(int32_t team, int32_t player) {
    const bool teamOk = team >= 0 && team < 2, playerOk = player >= 0 && player < 5;
    if (!teamOk)
        GameAssertFailed(c_szFile, __LINE__, "(iTeam >= 0 && iTeam < Team.eNumberOf)",
                         "<CAirbornPlayer::StartTrajectory>: invalid team ID");
    if (!playerOk)
        GameAssertFailed(c_szFile, __LINE__, "(iPlayer >=0 && iPlayer<Team_c_iMaxPlayers)",
                         "<CAirbornPlayer::StartTrajectory>: invalid player ID");
    // There is no record to write outside the table.
    if (!teamOk || !playerOk) return;
    const QvVec3& v = PlayerAnim.Vel(team, player);
    // A copy, so later changes to the animation's velocity do not bend the flight.
    m_aRecords[team][player] = {true, {v.x, v.y, 0.0f}};
}

void CAirbornPlayer::UpdateAll() {
    ForEachOutfield([this](int32_t t, int32_t p) { Update(t, p); });
}

void CAirbornPlayer::Update(int32_t team, int32_t player) {
    if (!CheckPlayerIndex(team, player, "CAirbornPlayer::Update", c_szFile)) return;
    SRecord& r = m_aRecords[team][player];
    // A header started earlier in this step (by the AI) has only queued its
    // clip: the flight begins with the clip, as a header started after this
    // update begins.
    if (r.bIsInAir && IsHeaderQueued(team, player)) return;
    // The move comes before the heading check, so the update that finds the header over still adds
    // one last step: from (10, 20) with velocity (3, 4) the player ends at (13, 24), and then the
    // record is cleared.
    if (r.bIsInAir) {
        QvVec3& pos = PlayerAnim.Inst(team, player).Pos();
        pos = pos + r.m_vVelocity;
    }
    if (!PlayerAction.IsHeading(team, player)) r = {false, c_vZero};
}
