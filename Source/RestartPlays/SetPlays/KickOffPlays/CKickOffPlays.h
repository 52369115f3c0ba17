#pragma once
// The play set of the kick-off: its one play is CDefaultKickOffPlay.
#include "RestartPlays/SetPlays/CPlaySetBase.h"

class CKickOffPlays : public CPlaySetBase {
public:
    CKickOffPlays();
};
