#pragma once
// Per slot of the match the kind of footballer in it. The state record copies
// the ten values as they are.
#include <cstdint>

enum EPlayerIncarnation : int32_t {
    ePlayerIncarnation_None = 0,
    ePlayerIncarnation_Keeper = 1, // a computer goalkeeper
    ePlayerIncarnation_Human = 2,
    ePlayerIncarnation_Bot = 3,
    ePlayerIncarnation_Dummy = 4,
    ePlayerIncarnation_NumberOf
};

class CPlayerIncarnation {
public:
    // Every slot None.
    void Reset();
    int32_t Get(int32_t team, int32_t player) const;
    void Set(int32_t team, int32_t player, int32_t type);
    // "None", "Keeper", "Human", "Bot", "Dummy"; "Unknown" for a value no
    // kind has.
    const char* TypeName(int32_t team, int32_t player) const;
    static const char* NameOfType(int32_t type);

private:
    int32_t m_aiType[2][5] = {};
};

extern CPlayerIncarnation PlayerIncarnation;
