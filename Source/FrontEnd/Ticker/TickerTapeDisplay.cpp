#include "FrontEnd/Ticker/TickerTapeDisplay.h"

#include <algorithm>
#include <cstring>

#include "Application/Strings/MainStringTable.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/ServerOperation/ServerOperation.h"
#include "FrontEnd/UICommon/UICommon.h"
#include "FrontEnd/UICommon/UIGlyphFont.h"
#include "Game/Game/Game.h"
#include "Network/Leaderboards/Leaderboards.h"
#include "QvSystem/QvFont/QvGlyphFont.h"
#include "QvSystem/QvGUI/QvGUI.h"

CTickerTapeDisplay TickerTapeDisplay;

namespace {
constexpr const char16_t* c_aszTextKeys[CTickerTapeDisplay::c_iNumTexts] = {u"TTDTGP", u"TTDTTP", u"TTDTTT", u"TTDTTW",
                                                                           u"TTDTTM", u"TTDTTY", u"TTDTAT"};
constexpr const char16_t* c_szIntermission = u"[Intermission]";
constexpr const char16_t* c_aszPlayerBoards[4] = {u"[GetTopWeeklyPlayers]", u"[GetTopMonthlyPlayers]",
                                                  u"[GetTopYearlyPlayers]", u"[GetTopAllTimePlayers]"};
constexpr const char16_t* c_szTeamBoard = u"[GetTopAllTimeTeams]";
constexpr int32_t c_iFlags = 220;

bool Same(const char16_t* a, const char16_t* b) {
    for (; *a && *a == *b; ++a, ++b) {
    }
    return *a == *b;
}

int32_t Word(const uint8_t* b, size_t at) {
    return int32_t(uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24);
}

// A server row into the ticker's: the name within its units with the last
// forced to 0, the code within its 3 bytes.
void ReadRow(CTickerTapeDisplay::SRow& row, const uint8_t* b, size_t nameAt, int32_t nameUnits) {
    row.iRank = Word(b, 4);
    std::memcpy(row.szCountry, b + 96, 3);
    row.szCountry[2] = 0;
    std::memset(row.szName, 0, sizeof row.szName);
    for (int32_t i = 0; i < nameUnits - 1; ++i)
        row.szName[i] = char16_t(uint32_t(b[nameAt + 2 * size_t(i)]) | uint32_t(b[nameAt + 2 * size_t(i) + 1]) << 8);
}
} // namespace

uint32_t CTickerTapeDisplay::Random(uint32_t below) {
    // xorshift32: the ticker's own sequence.
    uint32_t x = m_uRandom;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    m_uRandom = x;
    return below ? x % below : 0;
}

void CTickerTapeDisplay::Localise() {
    for (int32_t i = 0; i < c_iNumTexts; ++i) m_apszTexts[i] = MainFastFindString(c_aszTextKeys[i]);
}

bool CTickerTapeDisplay::AddSegment(const char16_t* text) {
    if (m_iSegments >= c_iMaxSegments) return false;
    char16_t* out = m_aszSegments[m_iSegments++];
    int32_t n = 0;
    for (; text && text[n] && n < c_iSegmentUnits - 1; ++n) out[n] = text[n];
    out[n] = 0;
    return true;
}

void CTickerTapeDisplay::BuildSegments(const char16_t* displayName) {
    m_iSegments = 0;
    m_iNext = 0;
    const auto text = [&](EText t) { return m_apszTexts[t] ? m_apszTexts[t] : c_aszTextKeys[t]; };
    AddSegment(displayName ? displayName : u"");
    AddSegment(text(eText_Greeting));
    AddSegment(c_szIntermission);
    const EText periods[4] = {eText_Week, eText_Month, eText_Year, eText_AllTime};
    for (int32_t i = 0; i < 4; ++i) {
        AddSegment(text(eText_TopPlayers));
        AddSegment(text(periods[i]));
        AddSegment(c_aszPlayerBoards[i]);
        AddSegment(c_szIntermission);
    }
    AddSegment(text(eText_TopTeams));
    AddSegment(text(eText_AllTime));
    AddSegment(c_szTeamBoard);
    AddSegment(c_szIntermission);
}

void CTickerTapeDisplay::Reset() {
    m_iNext = 0;
    m_iEffect = 0;
    m_iFramesLeft = 250;
    m_iColour = 0;
    m_fX = m_fY = 0;
}

void CTickerTapeDisplay::BeginPlayerRanks() {
    m_iEffect = 0;
    m_iColour = -1;
    m_iRows = 0;
    m_fY = 0;
    m_iFramesLeft = 100;
}
void CTickerTapeDisplay::BeginTeamRanks() { BeginPlayerRanks(); }

template <class Client>
void CTickerTapeDisplay::TakeRanks(const Client& client, size_t nameAt, int32_t nameUnits, int32_t effect) {
    m_iRows = std::clamp(client.NumEntries(), 0, c_iMaxRows);
    for (int32_t i = 0; i < m_iRows; ++i) ReadRow(m_aRows[i], client.GetEntry(i).ab, nameAt, nameUnits);
    m_iColour = -1;
    m_iEffect = effect;
    m_iFramesLeft = 128 * m_iRows + 220;
    m_fY = -32.0f * float(m_iRows);
}

void CTickerTapeDisplay::SetPlayerRanks() { TakeRanks(LeaderboardClient, 12, 16, 24); }
void CTickerTapeDisplay::SetTeamRanks() { TakeRanks(TeamLeaderboardClient, 48, 24, 25); }

float CTickerTapeDisplay::TextWidth(const char16_t* text) {
    QvGlyphFontInst* font = QvGUI.m_pFontInst;
    if (!font || !text) return 0;
    SetUIGlyphFontStyle(c_fCharSize, c_fCharSize, 0xFFFFFFFF);
    return font->GetTextWidth(text);
}

bool CTickerTapeDisplay::IsRunning() const {
    return ScreenManager.m_iMainScreen != CScreenManager::eScreen_LogIn && !Game.IsGameEntered() && m_iSegments > 0;
}

void CTickerTapeDisplay::Update() {
    if (!IsRunning()) return;
    Step();
    Compose();
}

void CTickerTapeDisplay::Step() {
    if (--m_iFramesLeft >= 0) return;
    std::memcpy(m_szText, m_aszSegments[m_iNext], sizeof m_szText);
    m_iNext = (m_iNext + 1) % std::max(m_iSegments, 1);
    m_iEffect = 0;
    if (Same(m_szText, c_szIntermission)) {
        m_iEffect = 11 + int32_t(Random(8));
    } else if (Same(m_szText, c_szTeamBoard)) {
        m_iEffect = 23;
        ServerOperation.QueueGettingTeamLeaderboardElements(c_iRequester, 0);
    } else {
        for (int32_t i = 0; i < 4; ++i)
            if (Same(m_szText, c_aszPlayerBoards[i])) {
                m_iEffect = 19 + i;
                ServerOperation.QueueGettingPlayerLeaderboardElements(c_iRequester, i);
            }
        if (m_iEffect == 0) {
            m_iEffect = 3 + int32_t(Random(8));
            if (TextWidth(m_szText) > c_fWidth) m_iEffect = IsMostlyArabicText(m_szText) ? 2 : 1;
            m_iColour = c_auColours[Random(7)];
        }
    }
    const float width = TextWidth(m_szText);
    const float logoY = (m_bRussian ? -12.0f : -67.0f) * 0.666f;
    m_fX = m_fY = 0;
    switch (m_iEffect) {
    case 1: m_iFramesLeft = int32_t(width) + 356, m_fX = 256; break;
    case 2: m_iFramesLeft = int32_t(width) + 356; break;
    case 3: m_iFramesLeft = 250, m_fY = 30; break;
    case 4: m_iFramesLeft = 250, m_fY = -30; break;
    case 5: m_iFramesLeft = 350; break;
    case 6: m_iFramesLeft = 350, m_fX = 240; break;
    case 7: m_iFramesLeft = 350; break;
    case 8:
    case 9:
    case 10: m_iFramesLeft = 300; break;
    case 11: m_iFramesLeft = 356 + int32_t(0.666f * m_fLogoWidth), m_fX = 256, m_fY = logoY; break;
    case 12: m_iFramesLeft = 356 + int32_t(0.666f * m_fLogoWidth), m_fY = logoY; break;
    case 13: m_iFramesLeft = 228, m_fY = 32; break;
    case 14: m_iFramesLeft = 228, m_fY = -128; break;
    case 15: m_iFramesLeft = 400; break;
    case 16: m_iFramesLeft = 400, m_fX = 40, m_fY = 100; break;
    case 17: m_iFramesLeft = 416, m_iColour = Random(c_iFlags), m_fY = 32; break;
    case 18: m_iFramesLeft = 425, m_iColour = Random(c_iFlags); break;
    default: m_iFramesLeft = 1000; break; // 19 to 23: waiting for the leaderboard
    }
}

void CTickerTapeDisplay::Compose() {
    switch (m_iEffect) {
    case 1:
    case 11: m_fX -= 1; break;
    case 2:
    case 12:
    case 18: m_fX += 1; break;
    case 3: if (m_fY > 0) m_fY -= 1; break;
    case 4: if (m_fY < 0) m_fY += 1; break;
    case 5: if (m_fX < 30) m_fX += 0.25f; break;
    case 6: if (m_fX > 30) m_fX -= 2; break;
    case 7: m_fX = std::min(m_fX + 2, 255.0f); break;
    case 13: if (m_fY > -96) m_fY -= 1; break;
    case 14: if (m_fY < 0) m_fY += 1; break;
    case 15: m_fX += 0.1f, m_fY += 0.25f; break;
    case 16: m_fX -= 0.1f, m_fY -= 0.25f; break;
    case 17: m_fY -= 0.25f; break;
    case 24:
    case 25: if (m_fY < 0) m_fY += 0.25f; break;
    default: break;
    }
}
