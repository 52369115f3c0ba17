/*
 * Runs a ticker that looks like a panel of coloured dots. Update steps through a list of text
 * segments, moves the current effect and draws it into a small render target, which is read back
 * to system memory; Render then gives each dot the colour of one pixel. The effect number
 * m_iEffect ties the parts together: Step picks it, and the moving and drawing methods switch on
 * it. Leaderboard segments queue a request and wait until its answer supplies the rows. Assets
 * must be loaded and the segments built before anything shows.
 */
#include "FrontEnd/Ticker/TickerTapeDisplay.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "Application/Countries/CountryTable.h"
#include "Application/Strings/MainStringTable.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/ServerOperation/ServerOperation.h"
#include "FrontEnd/UICommon/UICommon.h"
#include "FrontEnd/UICommon/UIGlyphFont.h"
#include "FrontEnd/UICommon/WidgetHelpers.h"
#include "FrontEnd/UserInterface/UserInterfaceNeighbours.h"
#include "Game/Game/Game.h"
#include "Network/Leaderboards/Leaderboards.h"
#include "Platform/Graphics/Device/Device.h"
#include "QvSystem/QvConfig/QvPlainPixelScope.h"
#include "QvSystem/QvConfig/QvDebug/QvDebug.h"
#include "QvSystem/QvFont/QvGlyphFont.h"
#include "QvSystem/QvGraph9/QvGraph9.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvStaticGraph.h"
#include "QvSystem/QvParticle2D/QvParticle2D.h"
#include "QvSystem/QvSprite/QvSprite.h"
#include "QvSystem/QvTexture/QvTexture.h"

CTickerTapeDisplay TickerTapeDisplay;

namespace {
constexpr const char16_t* c_aszTextKeys[CTickerTapeDisplay::c_iNumTexts] = {u"TTDTGP", u"TTDTTP", u"TTDTTT", u"TTDTTW",
                                                                           u"TTDTTM", u"TTDTTY", u"TTDTAT"};
constexpr const char16_t* c_szIntermission = u"[Intermission]";
constexpr const char16_t* c_aszPlayerBoards[4] = {u"[GetTopWeeklyPlayers]", u"[GetTopMonthlyPlayers]",
                                                  u"[GetTopYearlyPlayers]", u"[GetTopAllTimePlayers]"};
constexpr const char16_t* c_szTeamBoard = u"[GetTopAllTimeTeams]";
constexpr int32_t c_iFlags = 220;
constexpr const char* c_szTexturedEffect = "SM2_2D_VertCol_BaseTex";
constexpr uint32_t c_uDarkText = CTickerTapeDisplay::c_uBackground, c_uPictureBackground = 0xFF006060;
constexpr uint32_t c_uEvenRow = 0xFF006000, c_uOddRow = 0xFF004000, c_uWhite = 0xFFFFFFFF;
constexpr uint32_t c_uInvSrcAlphaBlend = 6, c_uAdditiveBlend = 2;
constexpr float c_fLogoScale = 0.666f;

const char* FlagCode(int64_t index) {
    // The double remainder brings negative indexes into range as well: 225 gives 5 and -1 gives
    // 219.
    const SCountryRow* row = CCountryTable::GetBuiltInRow(int(((index % c_iFlags) + c_iFlags) % c_iFlags));
    return row ? row->m_szCode : "";
}

void Place(QvStaticGraphInst* g, float x, float y, float w, float h) {
    if (!g) return;
    g->SetRect(x, y, w, h);
    g->Update();
    g->Render();
}

using UIWidgets::Free;

// Compares whole strings: the loop stops at the first difference or at the end, and the strings
// match only if both ended there.
bool Same(const char16_t* a, const char16_t* b) {
    for (; *a && *a == *b; ++a, ++b) {
    }
    return *a == *b;
}

int32_t Word(const uint8_t* b, size_t at) {
    // The bytes are put together lowest first whatever the machine's order or the alignment: 10 27
    // 00 00 in hex gives 10000. The shifts are done unsigned so that a high top byte does not run
    // into the sign bit.
    return int32_t(uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24);
}

// A server row into the ticker's: the name within its units with the last
// forced to 0, the code within its 3 bytes.
void ReadRow(CTickerTapeDisplay::SRow& row, const uint8_t* b, size_t nameAt, int32_t nameUnits) {
    row.iRank = Word(b, 4);
    std::memcpy(row.szCountry, b + 96, 3);
    row.szCountry[2] = 0;
    std::memset(row.szName, 0, sizeof row.szName);
    // Names are 16-bit units, low byte first. For players, at offset 12 with 16 units, this reads
    // 15 units from bytes 12 to 41; the zeroed buffer supplies the end.
    for (int32_t i = 0; i < nameUnits - 1; ++i)
        row.szName[i] = char16_t(uint32_t(b[nameAt + 2 * size_t(i)]) | uint32_t(b[nameAt + 2 * size_t(i) + 1]) << 8);
}
} // namespace

// Stops at the first failure and returns false. What was created up to then stays in the members,
// and ReleaseAssets is its counterpart.
bool CTickerTapeDisplay::LoadAssets() {
    using namespace Platform::Graphics;
    if (!UIWidgets::CreatePicture(m_pPanelType, m_pPanel, "TickerTapeDisplay", "UI/TickerTapeDisplay")) return false;
    m_pPanelType->SetHorizFrame(0, 20, 20, 0);
    m_pPanelType->SetVertFrame(0, 20, 20, 0);
    m_pPanel->SetRect(192, 4, 668, 109);
    if (!QvTexture.CreateRenderTargetType(m_pTarget, "TickerTapeDisplay", c_iColumns, c_iLines, FMT_A8R8G8B8, false))
        return false;
    Device* device = QvGraph9.m_pD3DDevice;
    // GetRenderTargetData needs a system memory surface of the same size and format as the target,
    // so these arguments must follow those of CreateRenderTargetType above.
    if (!device || Failed(device->CreateOffscreenPlainSurface(c_iColumns, c_iLines, FMT_A8R8G8B8, POOL_SYSTEMMEM,
                                                              &m_pCopy))) {
        m_pCopy = nullptr;
        QvDebug.Message("[CTickerTapeDisplay::LoadAssets] 'CreateOffscreenPlainSurface' failed!");
        return false;
    }
    if (!QvParticle2D.CreateType(m_pDots, "TickerTapeDisplay", c_iDots) || !m_pDots->LoadEffectType(c_szTexturedEffect) ||
        !m_pDots->LoadTextureType("Game/Particle/GenPart"))
        return false;
    // Wider than the 2.5 spacing of the grid below, so neighbouring dots overlap slightly.
    m_pDots->m_fPointSize = 3.5f;
    // Positions are set once, here. Dot r * c_iColumns + c belongs to pixel (c, r), and Render
    // uses the same index for its colour. Row 1, column 2 sits at x 212, y 22.5.
    for (int32_t r = 0; r < c_iLines; ++r)
        for (int32_t c = 0; c < c_iColumns; ++c)
            m_pDots->m_pParticles[r * c_iColumns + c] = {192 + 15 + 2.5f * float(c), 4 + 16 + 2.5f * float(r),
                                                         c_uBackground};
    m_pDots->m_iCount = c_iDots;
    if (!QvStaticGraph.CreateType(m_pLogoType, "TickerTapeDisplay Swipe") ||
        !m_pLogoType->CreateInst(m_pLogo, "TickerTapeDisplay Swipe") || !LoadLogo())
        return false;
    if (!UIWidgets::CreatePicture(m_pSceneType, m_pScene, "TickerTapeDisplay Pictorial", "UI/Pictorial/Scene01"))
        return false;
    char name[64], texture[64];
    for (int32_t i = 0; i < 4; ++i) {
        std::snprintf(name, sizeof name, "TickerTapeDisplay Player%02d", i + 1);
        std::snprintf(texture, sizeof texture, "UI/Pictorial/Player%02d", i + 1);
        if (!UIWidgets::CreatePicture(m_apPlayerTypes[i], m_apPlayers[i], name, texture)) return false;
    }
    // The fifth player is a second instance of the fourth type, so that one picture can be placed
    // twice in the same frame.
    if (!m_apPlayerTypes[3]->CreateInst(m_apPlayers[4], "TickerTapeDisplay Player04")) return false;
    if (!QvSprite.CreateType(m_pRankBars, "TickerTape Rank", c_iMaxRows) || !m_pRankBars->LoadEffectType("SM2_2D_VertCol"))
        return false;
    // A nonzero m_uLoadSeed gives a repeatable run of effects; with 0 the seed comes from the
    // system.
    Seed(m_uLoadSeed ? m_uLoadSeed : std::random_device{}());
    return true;
}

// Instances go before the types they were made from. The copy surface is a device object and is
// released through its own count.
void CTickerTapeDisplay::ReleaseAssets() {
    Free(m_pRankBars);
    for (QvStaticGraphInst*& p : m_apPlayers) Free(p);
    for (QvStaticGraphType*& p : m_apPlayerTypes) Free(p);
    Free(m_pScene);
    Free(m_pSceneType);
    Free(m_pLogo);
    Free(m_pLogoType);
    Free(m_pDots);
    if (m_pCopy) m_pCopy->Release();
    m_pCopy = nullptr;
    Free(m_pTarget);
    Free(m_pPanel);
    Free(m_pPanelType);
}

// Also called when the language changes, so the old textures are let go before the new ones load.
// Without a texture the logo size becomes 0, and the logo effects keep finite frame counts.
bool CTickerTapeDisplay::LoadLogo() {
    if (!m_pLogoType) return false;
    char name[96];
    std::snprintf(name, sizeof name, "Localised/%s/MainGameLogo", QvConfig.LocalLanguage);
    m_pLogoType->ReleaseActiveTextureType();
    m_pLogoType->ReleaseInactiveTextureType();
    const bool loaded = m_pLogoType->LoadTextureTypes(name, name);
    const QvTextureType* t = m_pLogoType->m_ActiveTexture.m_pType;
    m_fLogoWidth = t ? float(t->m_uWidth) : 0.0f;
    m_fLogoHeight = t ? float(t->m_uHeight) : 0.0f;
    m_bRussian = std::strcmp(QvConfig.LocalLanguage, "Russian") == 0;
    return loaded;
}

// The state must not be 0, as xorshift would then stay at 0. Random(8) gives 0 to 7, and a limit
// of 0 gives 0 instead of a division by zero.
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

// Longer texts are cut to c_iSegmentUnits - 1 units and a null text becomes an empty segment.
// False means the list is full and nothing was added.
bool CTickerTapeDisplay::AddSegment(const char16_t* text) {
    if (m_iSegments >= c_iMaxSegments) return false;
    char16_t* out = m_aszSegments[m_iSegments++];
    int32_t n = 0;
    for (; text && text[n] && n < c_iSegmentUnits - 1; ++n) out[n] = text[n];
    out[n] = 0;
    return true;
}

// Makes 23 segments: 3 at the start, 4 for each of the 4 periods and 4 for the teams. AddSegment's
// answer is not looked at, so a c_iMaxSegments below 23 would drop the end of the programme. Texts
// in square brackets are markers that Step recognises and does not show.
void CTickerTapeDisplay::BuildSegments(const char16_t* displayName) {
    m_iSegments = 0;
    m_iNext = 0;
    // A text that was not found shows its key instead.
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
    // Effect 0 draws nothing, so the panel stays empty for 250 updates before the first segment
    // starts.
    m_iFramesLeft = 250;
    m_iColour = 0;
    m_fX = m_fY = 0;
}

// The count has arrived but the rows have not. The display is cleared for 100 updates; if the rows
// do not come in that time, Step goes on to the next segment.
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
    // The table slides down 0.25 per update, so a row of 32 takes 128 updates. Ten rows start at y
    // -320, come to rest after 1280 updates and stay for the remaining 220 of 1500. The last row
    // comes into view first.
    m_iFramesLeft = 128 * m_iRows + 220;
    m_fY = -32.0f * float(m_iRows);
}

void CTickerTapeDisplay::SetPlayerRanks() { TakeRanks(LeaderboardClient, 12, 16, 24); }
void CTickerTapeDisplay::SetTeamRanks() { TakeRanks(TeamLeaderboardClient, 48, 24, 25); }

float CTickerTapeDisplay::TextWidth(const char16_t* text) {
    QvGlyphFontInst* font = QvGUI.m_pFontInst;
    if (!font || !text) return 0;
    // The width depends on the character size, so the ticker's style is set before measuring. The
    // font is shared and keeps this style afterwards.
    SetUIGlyphFontStyle(c_fCharSize, c_fCharSize, 0xFFFFFFFF);
    return font->GetTextWidth(text);
}

// The segment count is part of the test so that Step does not run on a list that has not been
// built.
bool CTickerTapeDisplay::IsRunning() const {
    return ScreenManager.m_iMainScreen != CScreenManager::eScreen_LogIn && !Game.IsGameEntered() && m_iSegments > 0;
}

void CTickerTapeDisplay::Update() {
    if (!IsRunning()) return;
    const QvPlainPixelScope pixels;
    // Step may choose a new effect, Compose moves it and Draw shows it, so a new segment appears
    // in the same update, already one step into its movement.
    Step();
    Compose();
    Draw();
}

void CTickerTapeDisplay::Step() {
    // The current effect goes on until its frames are used up; the rest of the method starts the
    // next segment.
    if (--m_iFramesLeft >= 0) return;
    std::memcpy(m_szText, m_aszSegments[m_iNext], sizeof m_szText);
    m_iNext = (m_iNext + 1) % std::max(m_iSegments, 1);
    m_iEffect = 0;
    if (Same(m_szText, c_szIntermission)) {
        m_iEffect = 11 + int32_t(Random(8));
    } else if (Same(m_szText, c_szTeamBoard)) {
        m_iEffect = 23;
        // The answer comes back through the callbacks set in InstallTicker, which check
        // c_iRequester. Effect 23 shows nothing meanwhile.
        ServerOperation.QueueGettingTeamLeaderboardElements(c_iRequester, 0);
    } else {
        for (int32_t i = 0; i < 4; ++i)
            if (Same(m_szText, c_aszPlayerBoards[i])) {
                m_iEffect = 19 + i;
                ServerOperation.QueueGettingPlayerLeaderboardElements(c_iRequester, i);
            }
        // Still 0 means ordinary text. It gets one of the effects 3 to 10, or a scroll if it is
        // wider than the panel: Arabic text moves to the right, other text to the left.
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
    // The text starts at the right edge and moves 1 per update, so it has left after 256 + width
    // updates, and 100 empty ones follow. A width of 300 gives 656.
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
    // Effects 15 and 16 are one movement run both ways: 400 updates at 0.1 and 0.25 take the
    // position from (0, 0) to about (40, 100), and back again in 16.
    case 13: m_iFramesLeft = 228, m_fY = 32; break;
    case 14: m_iFramesLeft = 228, m_fY = -128; break;
    case 15: m_iFramesLeft = 400; break;
    case 16: m_iFramesLeft = 400, m_fX = 40, m_fY = 100; break;
    // For the flag effects m_iColour is not a colour but the index of the first flag.
    case 17: m_iFramesLeft = 416, m_iColour = Random(c_iFlags), m_fY = 32; break;
    case 18: m_iFramesLeft = 425, m_iColour = Random(c_iFlags); break;
    // The 1000 updates also act as a time limit: if no answer arrives, the programme moves on.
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
    // Here m_fX is the opacity of a fade-in, not a position. It must not pass 255, because
    // QueueText shifts it into the top byte of the colour.
    case 7: m_fX = std::min(m_fX + 2, 255.0f); break;
    // The scene travels from 32 to -96 in 128 updates and rests for the other 100 of its 228.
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

uint32_t CTickerTapeDisplay::Background() const {
    switch (m_iEffect) {
    case 9: return uint32_t(m_iColour);
    // Runs opposite to the text in QueueText: while one has the segment's colour the other is
    // dark, so the text stays readable as the two swap every 15 updates.
    case 10: return m_iFramesLeft % 30 < 15 ? uint32_t(m_iColour) : c_uDarkText;
    case 15:
    case 16: return c_uPictureBackground;
    default: return c_uBackground;
    }
}

void CTickerTapeDisplay::Draw() {
    if (!m_pTarget || !QvGraph9.m_pD3DDevice || QvGraph9.IsDeviceNotReset()) return;
    // Text some other object queued and has not drawn yet stays its own.
    QvGlyphFontInst* font = QvGUI.m_pFontInst;
    QvSpriteType* textSprite = font ? font->m_pSprite : nullptr;
    std::vector<QvSpriteQuad> others;
    if (textSprite && textSprite->m_iCount > 0) {
        others.assign(textSprite->m_pQuads, textSprite->m_pQuads + textSprite->m_iCount);
        // The font's batch is shared. Quads waiting in it would otherwise be flushed into the
        // ticker's target by RenderUIFontText and be missing from the screen they were meant for,
        // so they are set aside here and put back after the ticker's text is drawn.
        textSprite->m_iCount = 0;
    }
    m_pTarget->BeginScene();
    QvGraph9.Clear(Platform::Graphics::CLEAR_TARGET, Background());
    QvGraph9.SetZEnable(false);
    QvGUI.ResetDialogState();
    DrawPictures();
    DrawFlags();
    DrawRanks();
    QueueText();
    RenderUIFontText();
    QvGraph9.SetZEnable(true);
    m_pTarget->EndScene();
    // Read back now, while the picture is all the device has queued: in
    // Render the read-back would wait for the whole frame drawn before it.
    m_bReadBack = m_pCopy && m_pTarget->m_pTargetSurface &&
                  !Platform::Graphics::Failed(
                      QvGraph9.m_pD3DDevice->GetRenderTargetData(m_pTarget->m_pTargetSurface, m_pCopy));
    if (textSprite && !others.empty()) {
        std::copy(others.begin(), others.end(), textSprite->m_pQuads);
        textSprite->m_iCount = int32_t(others.size());
    }
}

void CTickerTapeDisplay::DrawPictures() {
    const float w = c_fLogoScale * m_fLogoWidth, h = c_fLogoScale * m_fLogoHeight;
    const float x = m_fX, y = m_fY;
    switch (m_iEffect) {
    case 11: Place(m_pLogo, x, y, w, h); break;
    // The right edge of the logo is at x, so it comes in from the left.
    case 12: Place(m_pLogo, x - w, y, w, h); break;
    case 13:
    case 14: Place(m_pScene, 0, y, 256, 128); break;
    case 15:
    case 16:
        // The five figures share one x and y but scale them differently, so they pass at different
        // speeds. The first goes from (100, 0) to about (-20, -65) during effect 15.
        Place(m_apPlayers[0], 100 - 3 * x, -0.65f * y, 66, 100);
        Place(m_apPlayers[1], 40 - x, 0.75f * y - 80, 103, 222);
        Place(m_apPlayers[2], x + 110, 1.1f * y - 120, 106, 236);
        Place(m_apPlayers[3], 5 * x - 10, -y, 113, 199);
        Place(m_apPlayers[4], x + 50, 0.5f * y - 80, 113, 199);
        break;
    default: break;
    }
}

void CTickerTapeDisplay::DrawFlags() {
    const auto flag = [](float x, float y, int64_t index) {
        UserInterfaceNeighbours.DrawCountryFlag(x, y, 24, 16, 255, FlagCode(index));
    };
    if (m_iEffect == 17) {
        for (int32_t row = 0; row < 6; ++row)
            for (int32_t col = 0; col < 10; ++col) {
                const float rowY = m_fY + 17.0f * float(row);
                // Even columns move up with m_fY while odd ones are mirrored around it and move
                // down.
                flag(3 + 25.0f * float(col), col % 2 == 0 ? rowY : 11 - rowY, m_iColour + row * 10 + col);
            }
    } else if (m_iEffect == 18) {
        for (int32_t k = 0; k < 17; ++k) {
            // The upper row of 17 flags, 25 apart, enters from the left, and the lower one mirrors
            // it from the right. Even index offsets go above and odd ones below, so the rows show
            // different flags.
            flag(m_fX + 25.0f * float(k) - 425, -2, m_iColour + 2 * k);
            flag(656 - (m_fX + 25.0f * float(k)), 14, m_iColour + 2 * k + 1);
        }
    }
}

void CTickerTapeDisplay::DrawRanks() {
    if ((m_iEffect != 24 && m_iEffect != 25) || !m_pRankBars) return;
    for (int32_t i = 0; i < m_iRows; ++i) {
        const float y = m_fY + 32.0f * float(i);
        QvGUISetQuad(m_pRankBars->m_pQuads[i], 0, y, 256, y + 32, 0, 0, 1, 1, i % 2 == 0 ? c_uEvenRow : c_uOddRow);
    }
    // The bars are drawn as one batch before the flags, which would otherwise be covered.
    QvGUIDrawSprite(m_pRankBars, m_iRows);
    for (int32_t i = 0; i < m_iRows; ++i)
        UserInterfaceNeighbours.DrawCountryFlag(44, m_fY + 32.0f * float(i) + 2, 32, 21, 255, m_aRows[i].szCountry);
}

void CTickerTapeDisplay::QueueText() {
    QvGlyphFontInst* font = QvGUI.m_pFontInst;
    if (!font) return;
    const uint32_t colour = uint32_t(m_iColour);
    const bool lit = m_iFramesLeft % 30 >= 15;
    SetUIGlyphFontStyle(c_fCharSize, c_fCharSize, colour);
    switch (m_iEffect) {
    case 1: font->RenderText_LeftJustified_Plain(m_fX, 0, m_szText); break;
    case 2: font->RenderText_RightJustified_Plain(m_fX, 0, m_szText); break;
    case 3:
    case 4: font->RenderText_Centred_Plain(0, m_fY, c_fWidth, m_szText); break;
    case 5:
    case 6:
        SetUIGlyphFontStyle(m_fX, m_fX, colour);
        // Effects 5 and 6 use m_fX as the character size. The vertical offset shrinks as the size
        // grows, which keeps the text centred on the line.
        font->RenderText_Centred_Plain(0, (c_fCharSize - m_fX) / 2, c_fWidth, m_szText);
        break;
    case 7:
        SetUIGlyphFontStyle(c_fCharSize, c_fCharSize, (colour & 0x00FFFFFFu) | uint32_t(m_fX) << 24);
        font->RenderText_Centred_Plain(0, 0, c_fWidth, m_szText);
        break;
    case 8:
    case 9:
        if (!lit) break;
        if (m_iEffect == 9) SetUIGlyphFontStyle(c_fCharSize, c_fCharSize, c_uDarkText);
        font->RenderText_Centred_Plain(0, 0, c_fWidth, m_szText);
        break;
    case 10:
        SetUIGlyphFontStyle(c_fCharSize, c_fCharSize, lit ? colour : c_uDarkText);
        font->RenderText_Centred_Plain(0, 0, c_fWidth, m_szText);
        break;
    case 24:
    case 25: {
        SetUIGlyphFontStyle(c_fCharSize, c_fCharSize, c_uWhite);
        font->m_uShadowColour = 0xFF000000;
        font->m_fShadowOffsetX = font->m_fShadowOffsetY = 1.0f;
        char16_t rank[16];
        for (int32_t i = 0; i < m_iRows; ++i) {
            const float y = m_fY + 32.0f * float(i);
            char narrow[16];
            std::snprintf(narrow, sizeof narrow, "%d", m_aRows[i].iRank);
            size_t n = 0;
            // The digits and the minus sign are plain ASCII, so widening them one by one is exact.
            // The bound leaves a unit for the closing 0.
            for (; narrow[n] && n + 1 < sizeof rank / sizeof rank[0]; ++n) rank[n] = char16_t(narrow[n]);
            rank[n] = 0;
            font->RenderText_RightJustified_Shadowed(32, y, rank);
            // The name is fitted into 174 from x 80, which ends at 254, inside the 256 of the row.
            font->RenderTextFitted_LeftJustified_Shadowed(80, y, 174, m_aRows[i].szName);
        }
        break;
    }
    default: break;
    }
}

void CTickerTapeDisplay::Render() {
    if (!IsRunning() || !m_pPanel) return;
    m_pPanel->Update();
    m_pPanel->Render();
    // The panel is drawn even without a picture. If the last read-back failed, the dots are left
    // out instead of showing an old copy.
    if (!m_pCopy || !m_pDots || !m_bReadBack) return;
    using namespace Platform::Graphics;
    LockedRect locked = {};
    if (Failed(m_pCopy->LockRect(&locked, nullptr, LOCK_READONLY))) {
        QvDebug.Message("[CTickerTapeDisplay::Render] 'LockRect' failed!");
        return;
    }
    for (int32_t r = 0; r < c_iLines; ++r) {
        // Rows are found by the surface's pitch, which may be larger than 4 * c_iColumns.
        const uint8_t* row = static_cast<const uint8_t*>(locked.pBits) + ptrdiff_t(r) * locked.Pitch;
        for (int32_t c = 0; c < c_iColumns; ++c) {
            uint32_t pixel;
            std::memcpy(&pixel, row + 4 * c, 4);
            m_pDots->m_pParticles[r * c_iColumns + c].colour = pixel;
        }
    }
    if (Failed(m_pCopy->UnlockRect())) {
        QvDebug.Message("[CTickerTapeDisplay::Render] 'UnlockRect' failed!");
        return;
    }
    // The new colours are uploaded once, and both passes below draw from the same buffer.
    m_pDots->UpdateVertBuf();
    m_pDots->m_uDestBlend = c_uInvSrcAlphaBlend;
    m_pDots->Render(c_QvBatch2DIdentity);
    // The second pass adds the same dots on top of the blended first one, which brightens them.
    // The blend is set before each pass because the type keeps the last value from the frame
    // before.
    m_pDots->m_uDestBlend = c_uAdditiveBlend;
    m_pDots->Render(c_QvBatch2DIdentity);
}
