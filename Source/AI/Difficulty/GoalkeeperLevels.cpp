/*
 * Holds the settings of the goalkeeper levels and answers the keepers' questions from the current
 * one. BuildLevels fills in timing, chances and reach, while SetLevel chooses a row and ApplyLevel
 * writes the abilities and passes them to both keepers. Each of the two leaves the other's fields
 * alone, so either can run again without undoing the other. The jitter queries set the level's
 * value aside when a person controls a keeper who faces away from the ball.
 */
#include "AI/Difficulty/GoalkeeperLevels.h"

#include <cstring>

#include "Ball/Ball/Ball.h"
#include "Control/HumanControl/HumanControl.h"
#include "PlayerRecords/PlayerAbilities.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAnim.h"
#include "Player/PlayerAnimTable.h"

SGoalkeeperLevelNeighbours GoalkeeperLevelNeighbours;
CGoalkeeperLevels GoalkeeperLevels;

namespace {

constexpr const char* c_szParryAnim = "Keeper/NoBall/Parry/VeryHighParryForward";
constexpr const char* c_szCatchAnim = "Keeper/HoldingBall/Catch/VeryHighCatchForward";
constexpr float c_afLevelAbility[CGoalkeeperLevels::c_iNumLevels] = {0.1f, 0.5f, 1.0f};

// A linear search by exact name, costly enough to belong in set-up rather than in a frame. An
// unknown name gives eAT_None.
int32_t AnimRow(const char* name) {
    for (int32_t r = 0; r < PlayerAnimTable::c_iNumAnims; ++r)
        if (std::strcmp(PlayerAnimTable::c_aAnimTable[r].m_szName, name) == 0) return r;
    return CPlayerAnim::eAT_None;
}

// The height of the clip's ball contact above a keeper standing at the
// origin; 0 for a clip without one.
float ContactHeight(const char* name) {
    QvVec3 local{0.0f, 0.0f, 0.0f};
    return CPlayerAction::ContactLocalPoint(AnimRow(name), local) ? local.z : 0.0f;
}

} // namespace

// Starts on the last level with no jitter, a certain save chance B and a reach of 300, so queries
// have usable values before BuildLevels runs.
CGoalkeeperLevels::CGoalkeeperLevels() : m_iCurrentLevel(2) {
    for (SLevel& l : m_aLevels) {
        l = {};
        l.m_fSaveChanceB = 1.0f;
        l.m_fReachHeight = 300.0f;
    }
}

void CGoalkeeperLevels::BuildLevels() {
    const float parry = ContactHeight(c_szParryAnim);
    const float catchHeight = ContactHeight(c_szCatchAnim);
    // The columns follow SLevel: catch, dive and parry jitter, save chances A and B, parry chance,
    // reach height. If both clips touch the ball at 200, the reaches become 200, 255 and 200 + 80
    // + 40 = 320.
    const SLevel rows[c_iNumLevels] = {
        {3, 6, 4, 0.5f, 0.2f, 0.2f, parry, {}},
        {1, 3, 2, 0.3f, 0.1f, 0.2f, parry + 55.0f, {}},
        {0, 1, 0, 1.0f, 0.0f, 1.0f, catchHeight + 80.0f + c_fStraightBallReachMargin, {}},
    };
    // The abilities stay as the last ApplyLevel left them.
    for (int32_t l = 0; l < c_iNumLevels; ++l) {
        SLevel level = rows[l];
        // The rows carry zeros for the abilities, so assigning one without this copy would wipe
        // the values.
        std::memcpy(level.m_afAbilities, m_aLevels[l].m_afAbilities, sizeof(level.m_afAbilities));
        m_aLevels[l] = level;
    }
}

void CGoalkeeperLevels::SetLevel(int32_t level) {
    if (level >= 0 && level < c_iNumLevels) m_iCurrentLevel = level;
    ApplyLevel();
}

void CGoalkeeperLevels::ApplyLevel() {
    // Each level gets one flat value for all its abilities, for instance 0.5 throughout level 1.
    // All rows are filled, but only the current one is sent on.
    for (int32_t l = 0; l < c_iNumLevels; ++l)
        for (float& a : m_aLevels[l].m_afAbilities) a = c_afLevelAbility[l];
    // The abilities' slot 0 carries no ability; the level's 13 values fill
    // the slot's 13 entries in order.
    static_assert(c_iNumAbilities == CPlayerAbilities::c_iNumAbilities);
    CPlayerAbilities::Values values;
    for (int32_t a = 0; a < c_iNumAbilities; ++a) values[a] = Current().m_afAbilities[a];
    // Player 0 is the keeper in either team, and both receive the same values.
    PlayerAbilities.SetInGamePlayerValues(0, 0, values);
    PlayerAbilities.SetInGamePlayerValues(1, 0, values);
}

const CGoalkeeperLevels::SLevel& CGoalkeeperLevels::Level(int32_t level) const {
    // A number out of range falls back to the current level, not to level 0.
    return m_aLevels[level >= 0 && level < c_iNumLevels ? level : m_iCurrentLevel];
}

// The team is ignored in these four queries because both keepers share one level.
float CGoalkeeperLevels::GetParryChance(int32_t) const { return Current().m_fParryChance; }
float CGoalkeeperLevels::GetSaveChanceB(int32_t) const { return Current().m_fSaveChanceB; }
float CGoalkeeperLevels::GetSaveChanceA(int32_t) const { return Current().m_fSaveChanceA; }
float CGoalkeeperLevels::GetReachHeight(int32_t) const { return Current().m_fReachHeight; }

bool CGoalkeeperLevels::IsHumanKeeperFacingAway(int32_t team) {
    if (team < 0 || team > 1 || !MultiHumanControl.IsControlled(team, 0)) return false;
    const QvVec3 keeper = PlayerAnim.Pos(team, 0);
    // The ball's place six frames on is compared with where the keeper stands now.
    const QvVec3 ball = Ball.GetFuturePos(c_iFacingAwayLookAhead);
    const QvVec3 toBall{ball.x - keeper.x, ball.y - keeper.y, 0.0f};
    // Below zero means more than 90 degrees off, with height left out. Facing (1, 0), a ball at
    // (-300, 50) from the keeper gives -300 and counts as away; one exactly to the side gives 0
    // and does not.
    return QvVec3Dot(PlayerAnim.CurrentFacingDir(team, 0), toBall) < 0.0f;
}

// At level 1 this is 1 frame as a rule and 10 for a person facing away.
int32_t CGoalkeeperLevels::GetSaveJitterA(int32_t team) const {
    return IsHumanKeeperFacingAway(team) ? c_iFacingAwayJitter : Current().m_iCatchJitter;
}

// Variant B wavers by the dive jitter, where variant A uses the catch jitter.
int32_t CGoalkeeperLevels::GetSaveJitterB(int32_t team) const {
    return IsHumanKeeperFacingAway(team) ? c_iFacingAwayJitter : Current().m_iDiveJitter;
}

int32_t CGoalkeeperLevels::GetParryJitter(int32_t team) const {
    return IsHumanKeeperFacingAway(team) ? c_iFacingAwayJitter : Current().m_iParryJitter;
}

bool CGoalkeeperLevels::CanReadShot() const {
    if (m_iCurrentLevel != 2 || !Ball.IsAnimated()) return false;
    const int32_t team = PlayerAction.m_iTeamWithBall, player = PlayerAction.m_iActionPlayer;
    // The owner is checked before the kick bar is asked about him, since there may be none.
    if (team < 0 || team > 1 || player < 0 || player > 4) return false;
    // A bar position of 1 is not enough; the shot can be read from 2 upwards.
    return GoalkeeperLevelNeighbours.KickBarPosition(team, player) > 1;
}

// Reads the ball when called, so the margin can differ between two calls if the ball starts or
// stops curving.
float GetKeeperReachMargin() {
    return Ball.IsCurving() ? CGoalkeeperLevels::c_fCurvingBallReachMargin
                            : CGoalkeeperLevels::c_fStraightBallReachMargin;
}
