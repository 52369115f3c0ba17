#pragma once
// The result record of an online match from which the server computes the
// earnings: 81 bytes, packed without alignment, little-endian. It is copied
// whole into the earnings registration, so its layout is fixed here.
//
// The losing side's goals at 77 reach up to byte 80, the byte the earnings
// registration calls its own: goal counts never come near 2^24, so that high
// byte is always 0 as written here.
#include <cstddef>
#include <cstdint>
#include <type_traits>

constexpr int32_t TrackingRecord_c_iPlacesPerTeam = 4;

#pragma pack(push, 1)
struct STrackingRecord {
    uint16_t m_uZero;
    uint32_t m_uGameId;
    uint32_t m_uMatchId;
    uint32_t m_uSessionId;
    int32_t m_aiWinningPlayerIds[TrackingRecord_c_iPlacesPerTeam]; // -1: nobody in the place
    int32_t m_aiLosingPlayerIds[TrackingRecord_c_iPlacesPerTeam];
    uint8_t m_auWinningPercentages[TrackingRecord_c_iPlacesPerTeam];
    uint8_t m_auLosingPercentages[TrackingRecord_c_iPlacesPerTeam];
    uint16_t m_uNumQualifyingPlayers; // people present in at least 80 percent of the frames
    uint8_t m_uIsRegisteredTeamMatch;
    uint32_t m_uResult; // CMatchScore::GetResultForTeam of the winning side
    int32_t m_iWinningTeamIndex; // registered-team matches only, else -1
    uint32_t m_auZero[2];
    int32_t m_iWinningGoals;
    int32_t m_iLosingGoals;

    // The ids at 2, 6 and 10; every player id and the team index -1, the
    // rest 0.
    STrackingRecord(uint32_t gameId = 0, uint32_t matchId = 0, uint32_t sessionId = 0)
        : m_uZero(0), m_uGameId(gameId), m_uMatchId(matchId),
          m_uSessionId(sessionId), m_aiWinningPlayerIds{-1, -1, -1, -1}, m_aiLosingPlayerIds{-1, -1, -1, -1},
          m_auWinningPercentages{}, m_auLosingPercentages{}, m_uNumQualifyingPlayers(0), m_uIsRegisteredTeamMatch(0),
          m_uResult(0), m_iWinningTeamIndex(-1), m_auZero{}, m_iWinningGoals(0), m_iLosingGoals(0) {}

    // The wire form, field by field.
    void Write(uint8_t (&bytes)[81]) const {
        size_t at = 0;
        auto put = [&](uint32_t v, int width) {
            for (int i = 0; i < width; ++i) bytes[at++] = uint8_t(v >> (8 * i));
        };
        put(m_uZero, 2);
        put(m_uGameId, 4);
        put(m_uMatchId, 4);
        put(m_uSessionId, 4);
        // Indexed, never through references: the members are unaligned.
        for (int i = 0; i < TrackingRecord_c_iPlacesPerTeam; ++i) put((uint32_t)m_aiWinningPlayerIds[i], 4);
        for (int i = 0; i < TrackingRecord_c_iPlacesPerTeam; ++i) put((uint32_t)m_aiLosingPlayerIds[i], 4);
        for (int i = 0; i < TrackingRecord_c_iPlacesPerTeam; ++i) put(m_auWinningPercentages[i], 1);
        for (int i = 0; i < TrackingRecord_c_iPlacesPerTeam; ++i) put(m_auLosingPercentages[i], 1);
        put(m_uNumQualifyingPlayers, 2);
        put(m_uIsRegisteredTeamMatch, 1);
        put(m_uResult, 4);
        put((uint32_t)m_iWinningTeamIndex, 4);
        for (int i = 0; i < 2; ++i) put(m_auZero[i], 4);
        put((uint32_t)m_iWinningGoals, 4);
        put((uint32_t)m_iLosingGoals, 4);
    }
};
#pragma pack(pop)

static_assert(std::is_standard_layout_v<STrackingRecord> && std::is_trivially_copyable_v<STrackingRecord>);
static_assert(sizeof(STrackingRecord) == 81);
static_assert(offsetof(STrackingRecord, m_uGameId) == 2);
static_assert(offsetof(STrackingRecord, m_uMatchId) == 6);
static_assert(offsetof(STrackingRecord, m_uSessionId) == 10);
static_assert(offsetof(STrackingRecord, m_aiWinningPlayerIds) == 14);
static_assert(offsetof(STrackingRecord, m_aiLosingPlayerIds) == 30);
static_assert(offsetof(STrackingRecord, m_auWinningPercentages) == 46);
static_assert(offsetof(STrackingRecord, m_auLosingPercentages) == 50);
static_assert(offsetof(STrackingRecord, m_uNumQualifyingPlayers) == 54);
static_assert(offsetof(STrackingRecord, m_uIsRegisteredTeamMatch) == 56);
static_assert(offsetof(STrackingRecord, m_uResult) == 57);
static_assert(offsetof(STrackingRecord, m_iWinningTeamIndex) == 61);
static_assert(offsetof(STrackingRecord, m_auZero) == 65);
static_assert(offsetof(STrackingRecord, m_iWinningGoals) == 73);
static_assert(offsetof(STrackingRecord, m_iLosingGoals) == 77);
