#pragma once
// The play set of the corner: its one play is CDefaultCornerPlay.
#include "RestartPlays/SetPlays/CPlaySetBase.h"

class CCornerPlays : public CPlaySetBase {
public:
    CCornerPlays();
};
