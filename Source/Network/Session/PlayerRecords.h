/*
 * Lays out two packed records that are copied straight out of a server reply, and the query object
 * that holds the latest pair. Because the bytes are copied without conversion, field order, widths
 * and the host's byte order must match the sender's. A caller starts a query with Request, polls
 * GetResult, and then reads the records.
 */
#pragma once
// The player-information and team-information records of the master-server
// replies, byte for byte.
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct SPlayerInfo {
    int32_t iPlayerID;
    char16_t szName[16];
    // Three characters with no terminator added, so read it with a length limit; the same goes for
    // the team code.
    char acCountryCode[3];
    char acSponsoredTeamCode[3];
    // Starts at byte 42, which is not a multiple of 4, so copy the values out instead of passing
    // an int32_t pointer into the record.
    int32_t aiStatistics[7];
    uint8_t uValue;

    SPlayerInfo();
    SPlayerInfo(const SPlayerInfo& other) = default;
    SPlayerInfo& operator=(const SPlayerInfo& other) = default;
};
struct SPlayerTeamInfo {
    int32_t iTeamID;
    int32_t iOwnerID;
    char16_t szOwnerName[16];
    char acCountryCode[3];
    char16_t szTeamName[24];
    char acSponsoredTeamCode[3];
    // The number in these names is the field's byte offset: 91 plus the 3-byte code gives 94.
    uint8_t uValue94;
    uint8_t uValue95;
    uint16_t uValue96;
    uint8_t uValue98;
    int32_t iValue99;
    int32_t iValue103;

    SPlayerTeamInfo();
    SPlayerTeamInfo(const SPlayerTeamInfo& other) = default;
    SPlayerTeamInfo& operator=(const SPlayerTeamInfo& other) = default;
};
#pragma pack(pop)
// These stop the build when an edit shifts a field, for example 42 + 7 * 4 = 70 for uValue.
static_assert(sizeof(SPlayerInfo) == 71);
static_assert(offsetof(SPlayerInfo, szName) == 4);
static_assert(offsetof(SPlayerInfo, acCountryCode) == 36);
static_assert(offsetof(SPlayerInfo, acSponsoredTeamCode) == 39);
static_assert(offsetof(SPlayerInfo, aiStatistics) == 42);
static_assert(offsetof(SPlayerInfo, uValue) == 70);
static_assert(sizeof(SPlayerTeamInfo) == 107);
static_assert(offsetof(SPlayerTeamInfo, szOwnerName) == 8);
static_assert(offsetof(SPlayerTeamInfo, acCountryCode) == 40);
static_assert(offsetof(SPlayerTeamInfo, szTeamName) == 43);
static_assert(offsetof(SPlayerTeamInfo, acSponsoredTeamCode) == 91);
static_assert(offsetof(SPlayerTeamInfo, uValue96) == 96);
static_assert(offsetof(SPlayerTeamInfo, iValue99) == 99);
static_assert(offsetof(SPlayerTeamInfo, iValue103) == 103);

// Another player's records fetched by player id (225).
class CPlayerDetailsQuery {
public:
    // Three leading reply bytes, then both records: 3 + 71 + 107 = 181.
    static constexpr uint32_t c_uRecordBytes = 181;

    bool Request(int32_t playerId);
    // 21 before any reply has come, 23 when it was null or under 3 bytes, otherwise byte 2 of the
    // reply.
    int32_t GetResult() const { return m_bReceived ? m_iResult : 21; }
    const SPlayerInfo& GetPlayerInfo() const { return m_PlayerInfo; }
    const SPlayerTeamInfo& GetTeamInfo() const { return m_TeamInfo; }
    // The reply handler (null: timed out).
    void OnReply(const uint8_t* reply, uint32_t length);

private:
    bool m_bReceived = false;
    // The last accepted reply as received, its three leading bytes included.
    uint8_t m_abRecord[c_uRecordBytes] = {};
    SPlayerInfo m_PlayerInfo;
    SPlayerTeamInfo m_TeamInfo;
    int32_t m_iResult = 23;
};
extern CPlayerDetailsQuery PlayerDetailsQuery;
