#pragma once
// What every context query shares: how a query reads its parameters, which
// player is whose, the future position, the step in a direction, the target
// beside a receiver, which way a team attacks; and the seams to the modules
// above the AI that some queries ask.
#include <cstdint>
#include <string>

#include "AI/Rules/ContextQuery.h"
#include "AI/Rules/Parameter.h"
#include "QvSystem/QvMaths/QvMaths.h"
#include "Shared/Seams/Seam.h"

class CTeamPlayer;

// One class per query with its single instance. The body of Evaluate is the
// query's own; C##Name::GetInstance and GetName come from
// ZENTRO_CONTEXT_QUERY_INSTANCE in its source file.
#define ZENTRO_CONTEXT_QUERY(Name)                                                      \
    class C##Name : public IContextQuery {                                             \
    public:                                                                            \
        static C##Name& GetInstance();                                                 \
        bool Evaluate(const CParameterList& parameters, int32_t team) override;        \
        std::string GetName() const override { return #Name; }                         \
        void Idle() override {}                                                        \
    }

#define ZENTRO_CONTEXT_QUERY_INSTANCE(Name) \
    C##Name& C##Name::GetInstance() {       \
        static C##Name s_Instance;          \
        return s_Instance;                  \
    }

namespace Queries {

// A team player's future position is this many frames ahead.
constexpr int32_t c_iFutureFrames = 14;
// Keeps a player, who stands exactly on the edge of a near disc, out of his
// own team-mate test.
constexpr float c_fOwnDiscMargin = 18.288f;

// The value of the parameter at that position: a player, a role, a number.
inline int32_t Value(const CParameterList& parameters, size_t index) { return parameters[index]->GetValue(); }
// The direction at that position as a pitch vector for the player (zero
// for Center).
inline QvVec3 Direction(const CParameterList& parameters, size_t index, int32_t team, int32_t player) {
    return parameters[index]->GetVector(team, player);
}

inline int32_t OtherTeam(int32_t team) { return 1 - team; }
inline QvVec3 Flat(const QvVec3& v) { return {v.x, v.y, 0.0f}; }
// In the pitch plane.
float DistanceSq2D(const QvVec3& a, const QvVec3& b);
float Distance2D(const QvVec3& a, const QvVec3& b);

// The team AI's record of the footballer.
CTeamPlayer& Player(int32_t team, int32_t player);
// His model instance's position.
QvVec3 Position(int32_t team, int32_t player);
// Position + velocity x 14 (the team player's reckoning).
QvVec3 FuturePosition(int32_t team, int32_t player);
QvVec3 StrategicPosition(int32_t team, int32_t player);
// His first trait distance: the step of a direction offset.
float SpaceDistance(int32_t team, int32_t player);
QvVec3 BallPosition();
bool IsBallControlled();

// The point beside a receiver a pass aims at: base + direction x the lead
// distance for a pass from the passer's point to the base (pitch plane).
// Center gives the base itself.
QvVec3 LeadTarget(const QvVec3& passerPoint, const QvVec3& base, const QvVec3& direction);

// Team 0 attacks +x while the ends are not swapped; team 1 the reverse.
bool AttacksPlusX(int32_t team);

} // namespace Queries

// What the queries ask of modules above the AI or not built yet; the match
// fills it. Until then each answers nothing.
struct SQueryNeighbours {
    ZENTRO_SEAM_TABLE(QueryNeighbours);

    // CPowerUps::FindInst found a power-up of the kind held by the footballer.
    ZENTRO_SEAM(bool(int32_t team, int32_t player, int32_t kind), HoldsPowerUp);
    // CPassRequestor::IsPlayerRequestingAPass.
    ZENTRO_SEAM(bool(int32_t team, int32_t player), IsPlayerRequestingAPass);
    // CGamePlay::IsPlayerInOffsidePosition.
    ZENTRO_SEAM(bool(int32_t team, int32_t player), IsPlayerInOffsidePosition);
};

extern SQueryNeighbours QueryNeighbours;
