#pragma once
// Hands a human's control from one slot of his team to another: the slot he
// leaves goes to the AI, and his name, his user id and (on his own machine)
// the local slot go with him. The shoot-out takes a team's human to its
// keeper this way and back after the kick; per team the object remembers
// which outfield slot's human holds the keeper.
#include <cstdint>

#include "MatchCore/SnapShot/ISnapshotObject.h"

class CPlayerSwitch : public ISnapshotObject {
public:
    void Reset() override;
    // Per team: the keeper's holder, then five frame counters.
    void Write(CRobustSnapshot& snapshot) override;
    // A holder outside -1, 1..4 refuses the record (reported; the read
    // throws and the object keeps what it had).
    void Read(CRobustSnapshot& snapshot) override;
    bool Compare(CRobustSnapshot& snapshot, const char* prefix) override;

    // Refused (false, nothing changed) unless the from-slot is human, the
    // rules allow the switch (AKS) or the shoot-out is on, and both slots are
    // distinct slots of one team.
    bool HandOverControl(int32_t fromTeam, int32_t fromPlayer, int32_t toTeam, int32_t toPlayer);
    // Every human holding a keeper goes back to his own slot (match reset,
    // after each shoot-out kick).
    void ReturnAllKeeperControl();
    // The PlayerParted message's mapping: a parting keeper slot held by a
    // human goes back to that human's own slot, which is answered; any other
    // slot is answered as it is (-1 for a keeper nobody held).
    int32_t OnPlayerParted(int32_t team, int32_t player);

    // The outfield player whose human holds the team's keeper; -1 for none
    // (and for a team out of range).
    int32_t PlayerControllingGK(int32_t team) const;
    // The distribution's release after the keeper's kick-out.
    void ReleasePlayerControllingGK(int32_t team);

    // The members in their store order, for the store's walks.
    template <class Op> void Walk(Op& op);

private:
    bool HandOver(int32_t fromTeam, int32_t fromPlayer, int32_t toTeam, int32_t toPlayer, bool isReturn);
    void ReturnKeeperControl(int32_t team);

    int32_t m_aiPlayerControllingGK[2] = {-1, -1};
    // Only reset and carried through the record.
    int32_t m_aiNumframesSinceLastUp[2][5] = {};
};

extern CPlayerSwitch PlayerSwitch;
