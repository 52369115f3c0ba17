#pragma once
// Which players of a team coordinate their choices this cycle: a rule can
// only apply to a player when every team-mate it names is the player himself
// or one of his neighbours here. Nodes are the team's player ids 0..4; the
// other nodes stay empty.
#include "AI/Rules/BitGraph.h"
#include "MatchCore/SnapShot/ISnapshotObject.h"

class CCoordinationGraph : public CBitGraph<CBitString16>, public ISnapshotObject {
public:
    CCoordinationGraph() {}

    void Reset() override { Clear(); }
    // The edge count, then every row, each as an int.
    void Write(CRobustSnapshot& snapshot) override;
    void Read(CRobustSnapshot& snapshot) override;
    // The owner passes "<AI><team>" as prefix.
    bool Compare(CRobustSnapshot& snapshot, const char* prefix) override;
};
