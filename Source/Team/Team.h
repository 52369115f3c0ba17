#pragma once
// The two teams of a match (team 0 home, team 1 away): name, sponsored-team
// code and, per kit type, the kit's five item ids and its two colours.
// Team names, codes and kits reach the other peers in the match set-up
// messages; none of this is in the snapshot.
#include <cstdint>

constexpr int32_t Team_c_iMaxPlayers = 5;

class CTeam {
public:
    enum { eHome = 0, eAway = 1, eNumberOf = 2 };
    enum EKitType { eKitType_Keeper = 0, eKitType_Outfield = 1, eKitType_NumberOf = 2 };
    enum EKitSlot {
        eKitSlot_MainColour = 0,
        eKitSlot_PatternColour = 1,
        eKitSlot_ShirtPattern = 2,
        eKitSlot_ShortsPattern = 3,
        eKitSlot_SocksPattern = 4,
        eKitSlot_NumberOf = 5,
    };
    static constexpr int32_t c_iNameSize = 24; // 23 characters and a terminator
    static constexpr int32_t c_iCodeSize = 3;  // two letters and a terminator
    static constexpr uint32_t c_uDefaultMainColour = 0xFFFFFFFF;
    static constexpr uint32_t c_uDefaultPatternColour = 0xFF000000;
    static constexpr uint32_t c_uSponsoredKeeperColour = 0xFF40FF40;

    CTeam();

    // A team index outside 0..1 reads as a kit of zeros and is never written.
    const uint16_t* PlayerKitItemUniqueItemIDData(int32_t iTeam, int32_t eKitType) const;
    uint16_t PlayerKitUniqueItemID(int32_t iTeam, int32_t eKitType, int32_t iSlot) const;
    void SetPlayerKitUniqueItemID(int32_t iTeam, int32_t eKitType, int32_t iSlot, uint16_t id);
    // Index of the kit's item in that slot's catalogue list.
    int32_t PlayerKitItemIndex(int32_t iTeam, int32_t eKitType, int32_t iSlot) const;
    // Copies the five ids; a joining peer of an online match also rebuilds
    // the colours, shirt icons and avatars that depend on them.
    void SetPlayerKitUniqueItemIDData(int32_t iTeam, int32_t eKitType, const uint16_t (&ids)[eKitSlot_NumberOf]);

    // Keeper kits from keeper pair 0, outfield kits from the default match
    // kits or (own team kits) from own kits 1 and 2.
    void ApplyMatchKits();
    void ApplyOwnTeamKits();
    void UpdateKitColours();

    int32_t CountPresentPlayers(int32_t iTeam) const;
    bool IsUserInTeam(int32_t iTeam, int32_t iUserId) const;

    // At most 23 characters are kept.
    void SetName(int32_t iTeam, const char16_t* name);
    const char16_t* Name(int32_t iTeam) const;
    // The first two characters are kept.
    void SetSponsoredTeamCode(int32_t iTeam, const char* code);
    const char* SponsoredTeamCode(int32_t iTeam) const;
    uint32_t MainColour(int32_t iTeam, int32_t eKitType) const;
    uint32_t PatternColour(int32_t iTeam, int32_t eKitType) const;

    // The 88-byte record a replay file keeps of a team, little-endian: the
    // name (24 units), the sponsored-team code (4 bytes), the kits' item ids
    // (keeper kit first), the main colours, then the pattern colours.
    static constexpr int32_t c_iRecordSize = 88;
    void WriteRecord(int32_t iTeam, uint8_t (&bytes)[c_iRecordSize]) const;
    // The texts are taken as far as their fields hold them, terminated.
    void ReadRecord(int32_t iTeam, const uint8_t (&bytes)[c_iRecordSize]);

private:
    struct STeamRecord {
        char16_t m_szName[c_iNameSize];
        char m_szSponsoredTeamCode[c_iCodeSize];
        uint16_t m_KitItemIds[eKitType_NumberOf][eKitSlot_NumberOf];
        uint32_t m_uMainColour[eKitType_NumberOf];
        uint32_t m_uPatternColour[eKitType_NumberOf];
    };

    STeamRecord m_Teams[eNumberOf];
};

extern CTeam Team;

// How many of the team's players a human controls.
int32_t CountHumanControlledPlayers(int32_t iTeam);
