#pragma once
// The team details the host hands every peer: the team names and the
// sponsored-team codes (the environment and the kits travel in their own
// messages). All immediate.
#include "Game/Game/Message/Message.h"

class CTeamDetailsMessage {
public:
    static void RequestTeamDetails();
    static void SetHomeTeamName(const char16_t* name);
    static void SetAwayTeamName(const char16_t* name);
    static void SetHomeSponsoredTeamCode(const char* code);
    static void SetAwaySponsoredTeamCode(const char* code);

    // The handlers of RequestTeamDetails (the host's answer), the names and
    // the codes; false for another type.
    static bool Process(const CMessage::SInst& inst);
};
