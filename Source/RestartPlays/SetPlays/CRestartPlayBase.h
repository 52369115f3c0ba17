#pragma once
// The base of the plays that work with the key-position lists: a play only
// builds its lists; the players are chosen here, the taker's own place comes
// from the restart kind, and every player without an entry keeps his place.
#include "RestartPlays/SetPlays/IPlay.h"
#include "RestartPlays/SetPlays/KeyPositions.h"

class CRestartPlayBase : public IPlay {
public:
    static constexpr float c_fThrowInTakerDistance = 75.0f;
    static constexpr float c_fCornerTakerDistance = 375.0f;
    static constexpr float c_fDisplacedDefenderDistance = 731.52f; // 8 yards

    // Fills both lists, then chooses a player for each entry (attack first),
    // then gives the defenders who stand where they must not an entry of
    // their own.
    void AssignPlayersToKeyPositions() override;
    QvVec3& GetPlayerPos(QvVec3& out, int32_t team, int32_t player) override;
    // Both lists emptied.
    void ResetPlay() override;
    virtual void BuildKeyPositions() = 0;
    virtual bool IsPlayerAssigned(int32_t team, int32_t player) const;

    // The taker's place at a throw-in or a corner, beyond the touch line;
    // (0, 0, 0) and a report in any other restart state.
    static QvVec3 GetPositionOfActivePlayer();
    // Present, not performing an action, not frozen, not the taker and not
    // already in the list.
    static bool IsPlayerEligible(const CKeyPositionList& list, int32_t team, int32_t player);
    // Players 1 to 4 only: first one off the play area, then one standing
    // where he is excluded, then the nearest; -1 when nobody is eligible.
    static int32_t ChooseKeyPositionPlayer(const CKeyPositionList& list, int32_t team, const SKeyPosition& entry);
    static void AddDisplacedDefenders();
};
