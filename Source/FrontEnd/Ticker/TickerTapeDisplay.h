#pragma once
// The leaderboard ticker of the top bar: a looping programme of short
// segments (greetings and headings with animated entrances, intermissions,
// the top ten players and teams of the four player boards and the team
// board, fetched as the programme reaches them). It neither steps nor draws
// on the log-in screen or during a match, and resumes where it was. Its
// random choices come from a generator of its own, so they never touch the
// match's. Main thread only.
#include <cstddef>
#include <cstdint>

class CTickerTapeDisplay {
public:
    static constexpr int32_t c_iMaxSegments = 32;
    static constexpr int32_t c_iSegmentUnits = 64; // 63 characters and a terminator
    static constexpr int32_t c_iMaxRows = 10;
    static constexpr int32_t c_iNumTexts = 7;
    static constexpr float c_fWidth = 256.0f, c_fCharSize = 30.0f;
    static constexpr int32_t c_iRequester = 1; // the ticker's mark on its leaderboard requests
    static constexpr uint32_t c_auColours[7] = {0xFFFFFFFF, 0xFFFF6010, 0xFF30FF30, 0xFFFFFF00,
                                                0xFFFF3030, 0xFFFF30FF, 0xFF00FFFF};

    enum EText { eText_Greeting, eText_TopPlayers, eText_TopTeams, eText_Week, eText_Month, eText_Year, eText_AllTime };

    struct SRow {
        int32_t iRank = 0;
        char szCountry[3] = {};
        char16_t szName[25] = {};
    };

    // The seven texts; the programme from them and the game's display name.
    void Localise();
    void BuildSegments(const char16_t* displayName);
    // False when 32 are held; at most 63 characters are kept.
    bool AddSegment(const char16_t* text);
    void Reset();
    void BeginPlayerRanks();
    void BeginTeamRanks();
    // From the leaderboard clients' last range: at most ten rows.
    void SetPlayerRanks();
    void SetTeamRanks();
    void Update();
    // The generator's seed (once at load; tests fix it).
    void Seed(uint32_t seed) { m_uRandom = seed ? seed : 1u; }

    // Whether it steps and draws this frame.
    bool IsRunning() const;
    void Step();
    // The effect's animation values one frame on.
    void Compose();
    // The width of a text at the ticker's character size.
    static float TextWidth(const char16_t* text);

    char16_t m_aszSegments[c_iMaxSegments][c_iSegmentUnits] = {};
    int32_t m_iSegments = 0;
    int32_t m_iNext = 0;
    char16_t m_szText[c_iSegmentUnits] = {};
    int32_t m_iEffect = 0;
    int32_t m_iFramesLeft = 0;
    int64_t m_iColour = 0; // or the first flag for effects 17 and 18; -1 for rank lists
    float m_fX = 0, m_fY = 0;
    float m_fLogoWidth = 0;
    bool m_bRussian = false;
    SRow m_aRows[c_iMaxRows];
    int32_t m_iRows = 0;
    const char16_t* m_apszTexts[c_iNumTexts] = {};

private:
    uint32_t Random(uint32_t below);
    template <class Client>
    void TakeRanks(const Client& client, size_t nameAt, int32_t nameUnits, int32_t effect);
    uint32_t m_uRandom = 1;
};

extern CTickerTapeDisplay TickerTapeDisplay;
