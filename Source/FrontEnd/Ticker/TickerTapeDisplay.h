#pragma once
// The leaderboard ticker of the top bar: a looping programme of short
// segments (greetings and headings with animated entrances, intermissions,
// the top ten players and teams of the four player boards and the team
// board, fetched as the programme reaches them). Each frame the segment is
// drawn into a 256 x 32 picture, read back, and every pixel becomes one dot
// of a 256 x 32 grid in the top bar. It neither steps nor draws on the
// log-in screen or during a match, and resumes where it was. Its random
// choices come from a generator of its own, so they never touch the
// match's. Main thread only.
#include <cstddef>
#include <cstdint>

namespace Platform::Graphics {
class Surface;
}
struct QvParticle2DType;
struct QvSpriteType;
struct QvStaticGraphInst;
struct QvStaticGraphType;
struct QvTextureType;

class CTickerTapeDisplay {
public:
    static constexpr int32_t c_iMaxSegments = 32;
    static constexpr int32_t c_iSegmentUnits = 64; // 63 characters and a terminator
    static constexpr int32_t c_iMaxRows = 10;
    static constexpr int32_t c_iNumTexts = 7;
    static constexpr float c_fWidth = 256.0f, c_fCharSize = 30.0f;
    static constexpr int32_t c_iColumns = 256, c_iLines = 32, c_iDots = c_iColumns * c_iLines;
    static constexpr uint32_t c_uBackground = 0xFF181818;
    static constexpr int32_t c_iPlayerPictures = 5; // Player04 twice
    static constexpr int32_t c_iRequester = 1; // the ticker's mark on its leaderboard requests
    static constexpr uint32_t c_auColours[7] = {0xFFFFFFFF, 0xFFFF6010, 0xFF30FF30, 0xFFFFFF00,
                                                0xFFFF3030, 0xFFFF30FF, 0xFF00FFFF};

    enum EText { eText_Greeting, eText_TopPlayers, eText_TopTeams, eText_Week, eText_Month, eText_Year, eText_AllTime };

    struct SRow {
        int32_t iRank = 0;
        char szCountry[3] = {};
        char16_t szName[25] = {};
    };

    // Everything it draws with; false at the first failure.
    bool LoadAssets();
    void ReleaseAssets();
    // The logo of the current language in place of the old one.
    bool LoadLogo();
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
    // The panel and the dots, coloured from the picture's read-back.
    void Render();
    // The generator's seed (once at load; tests fix it).
    void Seed(uint32_t seed) { m_uRandom = seed ? seed : 1u; }
    // What LoadAssets seeds with; 0: a value of the system's.
    uint32_t m_uLoadSeed = 0;

    // Whether it steps and draws this frame.
    bool IsRunning() const;
    void Step();
    // The effect's animation values one frame on.
    void Compose();
    // The segment drawn into the picture and read back into the copy (the
    // device lost: nothing).
    void Draw();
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
    float m_fLogoWidth = 0, m_fLogoHeight = 0;
    bool m_bRussian = false;
    SRow m_aRows[c_iMaxRows];
    int32_t m_iRows = 0;
    const char16_t* m_apszTexts[c_iNumTexts] = {};

    QvStaticGraphType* m_pPanelType = nullptr;
    QvStaticGraphInst* m_pPanel = nullptr;
    QvTextureType* m_pTarget = nullptr;
    Platform::Graphics::Surface* m_pCopy = nullptr;
    QvParticle2DType* m_pDots = nullptr;
    QvStaticGraphType* m_pLogoType = nullptr;
    QvStaticGraphInst* m_pLogo = nullptr;
    QvStaticGraphType* m_pSceneType = nullptr;
    QvStaticGraphInst* m_pScene = nullptr;
    QvStaticGraphType* m_apPlayerTypes[4] = {};
    QvStaticGraphInst* m_apPlayers[c_iPlayerPictures] = {};
    QvSpriteType* m_pRankBars = nullptr;
    bool m_bReadBack = false; // the copy holds the picture of the last Draw

private:
    uint32_t Random(uint32_t below);
    uint32_t Background() const;
    void DrawPictures();
    void DrawFlags();
    void DrawRanks();
    void QueueText();
    template <class Client>
    void TakeRanks(const Client& client, size_t nameAt, int32_t nameUnits, int32_t effect);
    uint32_t m_uRandom = 1;
};

extern CTickerTapeDisplay TickerTapeDisplay;
