/*
 * Walks ordered tables of catches, dives and parries and starts the first variant that suits. Two
 * results travel through the search: found says that a variant suited and ends the search, while
 * the return value says whether its action really started. Parries are reached only when no catch
 * or dive suited and a random draw allows them. The human choices share left-sided tables that are
 * mirrored for the right, whereas the AI tables list both sides. The emergency dive stands apart
 * and picks its clip straight from the ball's place.
 */
#include "KeeperAction/KeeperSaves.h"

#include "AI/Difficulty/GoalkeeperLevels.h"
#include "AI/common/QvUtilityFuncs.h"
#include "Ball/Ball/Ball.h"
#include "KeeperAction/Catch.h"
#include "KeeperAction/Dive.h"
#include "KeeperAction/KeeperAction.h"
#include "KeeperAction/Parry.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "Player/PlayerAnim.h"
#include "QvSystem/QvMaths/QvRandom.h"

using namespace KeeperAction;

namespace {

// Turns side 1 into 2 and 3 into 4 for a save to the right; 0, 2 and 4 stay as they are, so it
// does not swap sides back.
int32_t Mirror(int32_t side, bool right) {
    if (!right) return side;
    return side == 1 ? 2 : side == 3 ? 4 : side;
}

// Each variant tests itself and starts itself, mirrored for a save to the
// right.
struct SCatchVariant {
    int32_t height, side;
    bool Suits(int32_t team, bool right) const { return CCatch::IsSuitableToDo(team, height, Mirror(side, right)); }
    bool Start(int32_t team, bool right) const { return CCatch::Start(team, height, Mirror(side, right)); }
};
struct SDiveVariant {
    int32_t isLong, height, side;
    // This is more than a question: a reaching dive that suits also stores its ball shift, so
    // Start should follow directly, as TryFirst does.
    bool Suits(int32_t team, bool right) const { return Dive.IsSuitableToDo(team, isLong, height, Mirror(side, right)); }
    bool Start(int32_t team, bool right) const { return CDive::Start(team, isLong, height, Mirror(side, right)); }
};
struct SParryVariant {
    int32_t kind, side;
    bool Suits(int32_t team, bool right) const { return CParry::IsSuitableToDo(team, kind, Mirror(side, right)); }
    bool Start(int32_t team, bool right) const { return CParry::Start(team, kind, Mirror(side, right)); }
};

constexpr SCatchVariant c_aAICatches[] = {{3, 0}, {2, 0}, {0, 0}, {1, 0}, {2, 1}, {2, 2}};
// The order is the priority: short before long within a side, straight sides before the 45 degree
// ones, and the forward dive last. {0, 1, 3} is absent because it has the same clip as {0, 2, 3},
// row 107, while {1, 3, 3} is listed because height 3 has a row of its own there, 103.
constexpr SDiveVariant c_aAIDives[] = {
    {0, 0, 1}, {0, 1, 1}, {0, 2, 1}, {1, 0, 1}, {1, 1, 1}, {1, 2, 1}, //
    {0, 0, 2}, {0, 1, 2}, {0, 2, 2}, {1, 0, 2}, {1, 1, 2}, {1, 2, 2}, //
    {0, 0, 3}, {0, 2, 3}, {1, 0, 3}, {1, 1, 3}, {1, 2, 3}, {1, 3, 3}, //
    {0, 0, 4}, {0, 2, 4}, {1, 0, 4}, {1, 1, 4}, {1, 2, 4}, {1, 3, 4}, //
    {0, 3, 0},
};
constexpr SParryVariant c_aAIParries[] = {{0, 1}, {0, 2}, {1, 1}, {1, 2}, {2, 1}, {2, 2}};

// The human choices, left first; the right one mirrors sides 1 and 3 to 2
// and 4.
constexpr SCatchVariant c_aHumanCatches[] = {{3, 0}, {2, 0}, {0, 0}, {1, 0}, {2, 1}};
constexpr SDiveVariant c_aHumanDives[] = {
    {0, 0, 1}, {0, 1, 1}, {0, 2, 1}, {1, 0, 1}, {1, 1, 1}, {1, 2, 1}, //
    {0, 0, 3}, {0, 2, 3}, {1, 0, 3}, {1, 1, 3}, {1, 2, 3}, {1, 3, 3}, //
    {0, 3, 0},
};
constexpr SParryVariant c_aHumanChanceBParries[] = {{3, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}};
constexpr SParryVariant c_aHumanParries[] = {{0, 1}, {1, 1}, {2, 1}};
constexpr SParryVariant c_HumanLastParry = {1, 3};

// Starts the first variant of the order that suits; found tells whether one
// did.
template <class V, size_t N> bool TryFirst(int32_t team, const V (&order)[N], bool right, bool& found) {
    for (const V& v : order)
        if (v.Suits(team, right)) {
            found = true;
            return v.Start(team, right);
        }
    return false;
}

// The catches, then the dives; found tells whether a variant suited.
template <size_t C, size_t D>
bool TryCatchesThenDives(int32_t team, const SCatchVariant (&catches)[C], const SDiveVariant (&dives)[D], bool right,
                         bool& found) {
    const bool caught = TryFirst(team, catches, right, found);
    // Tests found and not caught, so a catch that suited but did not start is not followed by a
    // dive.
    if (found) return caught;
    return TryFirst(team, dives, right, found);
}

bool ChooseHumanKeeperSave(int32_t team, bool right) {
    if (!CanAttemptSave(team)) return false;
    bool found = false;
    const bool started = TryCatchesThenDives(team, c_aHumanCatches, c_aHumanDives, right, found);
    if (found) return started;
    // Each stage draws its own chance, and only when the stages before it found nothing. A chance
    // that holds but finds no suitable parry falls through to the next draw.
    if (GoalkeeperLevels.GetSaveChanceB(team) >= QvRndFloat(1.0f)) {
        const bool parried = TryFirst(team, c_aHumanChanceBParries, right, found);
        if (found) return parried;
    }
    if (GoalkeeperLevels.GetParryChance(team) >= QvRndFloat(1.0f)) {
        const bool parried = TryFirst(team, c_aHumanParries, right, found);
        if (found) return parried;
    }
    // The chance is drawn before the last parry is tested, so the draw is used up even if the
    // parry does not suit.
    if (GoalkeeperLevels.GetSaveChanceA(team) >= QvRndFloat(1.0f) && c_HumanLastParry.Suits(team, right))
        return c_HumanLastParry.Start(team, right);
    return false;
}

// The AI's catch or dive; settled when no save may be tried or a variant
// suited, so that nothing further is searched.
bool ChooseAICatchOrDive(int32_t team, bool& settled) {
    // Set before the check so that a refusal by CanAttemptSave also keeps ChooseKeeperSave from
    // going on to the parries.
    settled = true;
    if (!CanAttemptSave(team)) return false;
    Dive.m_bDiveForOutOfReachBalls = false;
    bool found = false;
    const bool started = TryCatchesThenDives(team, c_aAICatches, c_aAIDives, false, found);
    settled = found;
    return started;
}

} // namespace

bool CanAttemptSave(int32_t team) {
    if (!IsTeamInRange(team, "CanAttemptSave", "Source\\KeeperAction\\Catch")) return false;
    if (GamePlayState.State() != eGamePlay_InPlay || IsDoingAction(team) || Ball.IsAnimated() || !IsBallOnPitch())
        return false;
    // The lower limit is strict and the upper one inclusive: a ball exactly at walking speed is
    // refused, one exactly at the cannon ball speed is accepted.
    return Ball.m_fSpeed > PlayerAnim.AverageWalkSpeed(team, c_iKeeper, false) &&
           Ball.m_fSpeed <= Ball_c_fCannonBallSpeed;
}

bool ChooseKeeperCatchOrDive(int32_t team) {
    bool settled = false;
    return ChooseAICatchOrDive(team, settled);
}

bool ChooseKeeperSave(int32_t team) {
    bool settled = false;
    const bool started = ChooseAICatchOrDive(team, settled);
    if (settled) return started;
    if (!(GoalkeeperLevels.GetParryChance(team) >= QvRndFloat(1.0f))) return false;
    bool found = false;
    return TryFirst(team, c_aAIParries, false, found);
}

bool ChooseHumanKeeperSaveLeft(int32_t team) { return ChooseHumanKeeperSave(team, false); }
bool ChooseHumanKeeperSaveRight(int32_t team) { return ChooseHumanKeeperSave(team, true); }

bool TryEmergencyLongDive(int32_t team, int32_t frames) {
    if (!IsTeamInRange(team, "TryEmergencyLongDive", "Source\\KeeperAction\\Dive") || frames < 0) return false;
    const QvVec3 ball = FutureBallPos(frames);
    const QvVec3 keeper = PlayerAnim.Pos(team, c_iKeeper);
    QvVec3 contact = keeper;
    CDive::ContactWorldPos(contact, team, 1, CDive::eHeight_Low, CDive::eSide_Left);
    const float reach = Distance2(keeper, contact);
    const float d = Distance2(keeper, ball);
    // The reach is measured on the low left dive and serves both sides. With a reach of 300 the
    // ball must lie more than 225 and less than 600 away on the ground, and fewer than 16 frames
    // ahead. Nearer balls are left to other saves.
    if (frames < 16 && reach - CDive::c_fReach < d && d < 2.0f * reach) {
        const QvVec3 toBall{ball.x - keeper.x, ball.y - keeper.y, 0.0f};
        // The dive is started without IsSuitableToDo, so there is no landing test, no jitter and
        // no ball shift.
        const bool left = SignUnnormalized(PlayerAnim.CurrentFacingDir(team, c_iKeeper), toBall) == -1;
        // A keeper who cannot dive now has not dived.
        return CDive::Start(team, 1, ball.z < 100.0f ? CDive::eHeight_Low : CDive::eHeight_High,
                            left ? CDive::eSide_Left : CDive::eSide_Right);
    }
    QvVec3 catchPoint = keeper;
    CCatch::ContactWorldPos(catchPoint, team, CCatch::eHeight_Medium, CCatch::eSide_Forward);
    // Reached only when the ball fails the distance or time test; a dive that was tried and
    // refused has already returned.
    DebugDrawPitchCircle(keeper, reach, 0xFFFF0000);
    DebugDrawPitchCircle(keeper, Distance2(keeper, catchPoint) + GetKeeperReachMargin() + CCatch::c_fReach,
                         0xFF00FF00);
    return false;
}
