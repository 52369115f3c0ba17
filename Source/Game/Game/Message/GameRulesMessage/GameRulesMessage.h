#pragma once
// The match's rules and the entries of its periods. A period entry carries the
// sender's RndSeed, so every peer enters it with the same random sequence.
#include "Game/Game/Message/Message.h"

struct CGameRules;

class CGameRulesMessage {
public:
    static void EnterFirstHalf();
    static void EnterSecondHalf();
    static void EnterPenalties();
    // The host starts a period: its host status, then the entry. The
    // pre-game's start, and the end of the half-time and full-time breaks.
    static void HostEntersFirstHalf();
    static void HostEntersSecondHalf();
    static void HostEntersPenalties();
    static void RequestGameRules();
    // The 36-byte rules record.
    static void SetGameRules(const CGameRules& rules);

    // The handlers of the period entries, RequestGameRules (the host's
    // answer) and SetGameRules; false for another type.
    static bool Process(const CMessage::SInst& inst);
};
