#pragma once
// The two-two line-up: a goalkeeper, two defenders and two forwards. The
// only formation the team AI makes.
#include "AI/Formation/TeamFormation.h"

class CFormation22 : public ITeamFormation {
public:
    // One position of the line-up for a pitch of some length and width:
    // corners before the scaling, and the home zone.
    struct SLayout {
        QvVec3 A, B, C, D;
        CStrategicPosition::SZone HomeZone;
        bool GoalSide;
    };

    explicit CFormation22(int32_t team);

    // Each position is made afresh (its offset draws) and copied in, offsets
    // apart.
    void Build() override;
    void FitToPitch() override;

    static SLayout Layout(int32_t position, float length, float width);
};
