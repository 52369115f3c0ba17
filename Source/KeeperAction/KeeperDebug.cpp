/*
 * Draws the keeper's save ranges, the ball's predicted path and the state of the ball shift for
 * one team. DisplayKeeperDebug prints and draws the fixed part, then reads the toggle keys, and
 * lastly lets DrawVariants show the groups that are switched on. The toggles live in file-wide
 * arrays, so they are common to both teams and persist between calls.
 */
#include <cstdio>

#include "AI/Difficulty/GoalkeeperLevels.h"
#include "AI/common/QvUtilityFuncs.h"
#include "Ball/Ball/Ball.h"
#include "Ball/Ball/BallAnim.h"
#include "KeeperAction/Catch.h"
#include "KeeperAction/Dive.h"
#include "KeeperAction/KeeperAction.h"
#include "KeeperAction/KeeperActionNeighbours.h"
#include "KeeperAction/KeeperSaves.h"
#include "KeeperAction/Parry.h"
#include "MatchCore/Pitch/Pitch.h"
#include "Player/PlayerAnim.h"

SKeeperActionNeighbours KeeperActionNeighbours;

using namespace KeeperAction;

namespace {

constexpr float c_fTextX = 700.0f;
// Multiples of five yards at 91.44 units to the yard: 5 * 91.44 = 457.2, up to 25 * 91.44 = 2286.
constexpr float c_afYardRings[] = {457.2f, 914.4f, 1371.6f, 1828.8f, 2286.0f};
constexpr uint32_t c_uReachColour = 0xFFFF8000, c_uRingColour = 0xFFFFFFFF, c_uPathColour = 0xFFFFFF00;

// What left Shift with Q, W, E and R shows: the long dives, the short dives,
// the parries, the catches. Presentation only.
bool g_abShow[4] = {};
bool g_abWasDown[4] = {};
constexpr int32_t c_iLeftShift = 0x2A;
constexpr int32_t c_aiToggleKeys[4] = {0x10, 0x11, 0x12, 0x13}; // Q W E R

void PrintVec(float y, const char* label, const QvVec3& v) {
    char line[128];
    std::snprintf(line, sizeof line, "%s(%.2f, %.2f, %.2f)", label, v.x, v.y, v.z);
    KeeperActionNeighbours.PrintDebugText(c_fTextX, y, line);
}

void DrawContact(const QvVec3& keeper, const QvVec3& contact, float reach, uint32_t colour) {
    DebugDrawPitchLine(keeper, contact, colour);
    DebugDrawPitchCircle(contact, reach, colour);
}

void DrawVariants(int32_t team) {
    const QvVec3 keeper = PlayerAnim.Pos(team, c_iKeeper);
    QvVec3 c = keeper;
    for (int32_t isLong = 0; isLong < 2; ++isLong) {
        // The long dives are toggle 0 and the short ones toggle 1, the reverse of the isLong
        // values.
        if (!g_abShow[isLong == 1 ? 0 : 1]) continue;
        // The sides start at Left, so the forward dive is not drawn. Some circles coincide: the
        // short medium and short high dives at 45 degrees share a clip.
        for (int32_t side = CDive::eSide_Left; side <= CDive::eSide_Right45; ++side)
            for (int32_t height = 0; height < 3; ++height) {
                CDive::ContactWorldPos(c, team, isLong, height, side);
                DrawContact(keeper, c, CDive::c_fReach, 0xFF0080FF);
            }
    }
    if (g_abShow[2])
        for (int32_t side = CParry::eSide_Forward; side <= CParry::eSide_Right45; ++side)
            for (int32_t kind = 0; kind < 4; ++kind) {
                CParry::ContactWorldPos(c, team, kind, side);
                DrawContact(keeper, c, CParry::c_fReach, 0xFFFF00FF);
            }
    if (g_abShow[3])
        for (int32_t side = CCatch::eSide_Forward; side <= CCatch::eSide_Right; ++side)
            for (int32_t height = 0; height < 4; ++height) {
                CCatch::ContactWorldPos(c, team, height, side);
                // The catch circle includes the keeper's reach margin, while the dive circles
                // above show the bare 75 that the jittered dive test uses.
                DrawContact(keeper, c, GetKeeperReachMargin() + CCatch::c_fReach, 0xFF00FF00);
            }
}

} // namespace

void DisplayKeeperDebug(int32_t team) {
    // An online match leaves before the keys are read, so the toggles cannot change there either.
    if (!IsTeamInRange(team, "DisplayKeeperDebug", "Source\\KeeperAction\\Dive") || KeeperActionNeighbours.IsOnlineMatch())
        return;
    char line[96];
    std::snprintf(line, sizeof line, "Diving for out of reach balls = %s",
                  Dive.m_bDiveForOutOfReachBalls ? "true" : "false");
    KeeperActionNeighbours.PrintDebugText(c_fTextX, 200.0f, line);
    PrintVec(220.0f, "ball offset delta = ", BallAnim.m_vOffsetDelta);
    PrintVec(240.0f, "ball offset total = ", BallAnim.m_vTotalOffset);

    const QvVec3 keeper = PlayerAnim.Pos(team, c_iKeeper);
    QvVec3 c = keeper;
    for (int32_t isLong = 1; isLong >= 0; --isLong) {
        CDive::ContactWorldPos(c, team, isLong, CDive::eHeight_Low, CDive::eSide_Left);
        // The radius is the ground distance to the low left dive's contact point, first for the
        // long dive and then for the short one; height is ignored.
        DebugDrawPitchCircle(keeper, Distance2(keeper, c), c_uReachColour);
    }
    const QvVec3 goal = Pitch.GetGoalCentre(team);
    for (const float r : c_afYardRings) DebugDrawPitchCircle(goal, r, c_uRingColour);
    for (int32_t f = 0; f < Ball_c_iFutureFrames; ++f) DebugDrawPitchTriangle(Ball.GetFuturePos(f), 5.0f, c_uPathColour);

    const bool shift = KeeperActionNeighbours.IsKeyDown(c_iLeftShift);
    for (int32_t i = 0; i < 4; ++i) {
        const bool down = KeeperActionNeighbours.IsKeyDown(c_aiToggleKeys[i]);
        // A toggle flips only on the step at which its key goes down: holding Shift and Q flips it
        // once, and pressing Shift while Q is already held does nothing.
        if (shift && down && !g_abWasDown[i]) g_abShow[i] = !g_abShow[i];
        g_abWasDown[i] = down;
    }
    DrawVariants(team);
}
