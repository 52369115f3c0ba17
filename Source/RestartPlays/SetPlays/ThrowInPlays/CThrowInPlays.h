#pragma once
// The play set of the throw-in: its one play is CDefaultThrowInPlay.
#include "RestartPlays/SetPlays/CPlaySetBase.h"

class CThrowInPlays : public CPlaySetBase {
public:
    CThrowInPlays();
};
