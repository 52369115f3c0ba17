#pragma once
// The knock-out bracket of a tournament's details, built from its games:
// the games of each round, the later rounds the list lacks filled with empty
// slots, the round titles, and every box and connection in bracket units
// around the bracket's centre; and the view's zoom and pan over it. Only 1
// to 6 rounds make a bracket. Pure: no widgets, no server.
#include <cstdint>
#include <vector>

#include "Network/Tournaments/TournamentFields.h"

namespace TournamentBracket {

constexpr int32_t c_iMaxRounds = 6;
constexpr int32_t c_iMaxSlots = 63;
constexpr uint32_t c_uStates = 10;
constexpr uint32_t c_uStateNoOpponent = 9, c_uStateComplete = 7, c_uStateFinished = 5;
constexpr float c_fBoxW = 320, c_fBoxH = 65, c_fMargin = 300, c_fRoundGap = 64;
constexpr float c_afBaseSpacing[c_iMaxRounds] = {152, 132, 116, 104, 96, 92};
constexpr int32_t c_aiInitialZoom[c_iMaxRounds] = {3, 5, 7, 10, 16, 24};
constexpr int32_t c_iMaxZoom = 24;
constexpr float c_fZoomBase = 0.92f;
constexpr float c_fCentreX = 512, c_fCentreY = 410;

// A round's title: its key, and the number "TDOTRNH" takes (0 for the others).
struct STitle {
    const char16_t* pszKey = u"";
    int32_t iNumber = 0;
};

struct SSlot {
    int32_t iRound = 0; // 0-based
    uint32_t uState = 0;
    char16_t szHome[STournamentFields::c_iNameUnits] = {};
    char16_t szAway[STournamentFields::c_iNameUnits] = {};
    int32_t iHomeID = -1, iAwayID = -1, iWinnerID = -1;
    uint32_t uHomeScore = 0, uAwayScore = 0;
    bool bUsed = false; // a game of the list
    float fX = 0, fY = 0; // the box's top left
    float afLineX[4] = {}, afLineY[4] = {};
};

struct SBracket {
    int32_t iRounds = 0; // 0 when the details make no bracket
    int32_t aiCounts[c_iMaxRounds] = {};
    int32_t aiFirstSlot[c_iMaxRounds] = {};
    int32_t iSlots = 0;
    SSlot aSlots[c_iMaxSlots];
    bool bPreRound = false;
    STitle aTitles[c_iMaxRounds];
    float afOffset[c_iMaxRounds] = {};
    float afSpacing[c_iMaxRounds] = {};
    float fWidth = 0, fHeight = 0;

    bool HasBracket() const { return iRounds >= 1 && iRounds <= c_iMaxRounds; }
    // A slot is drawn unless it is a first-round slot without an opponent.
    bool IsDrawn(int32_t slot) const;
    // A drawn slot with a connection on to the next round.
    bool IsConnected(int32_t slot) const;
};

// Steps 1 to 5: counts, slots, pre-round, titles and geometry.
SBracket Build(uint32_t rounds, const std::vector<STournamentGame>& games);

// The view: zoom level 0 (largest) to 24, scale 0.92^level, the pan, the
// drag anchor.
struct SView {
    int32_t iLevel = 0;
    int32_t iInitialLevel = 0;
    float fScale = 1.0f;
    float fPanX = 0, fPanY = 0;
    float fAnchorX = 0, fAnchorY = 0;
    bool bPanSuspended = false;

    static float ScaleOf(int32_t level);
    void Reset(int32_t rounds, float mouseX, float mouseY);
    bool CanZoomIn() const { return iLevel > 0; }
    bool CanZoomOut() const { return iLevel < c_iMaxZoom; }
    // One step (-1 in, +1 out) about the screen point, keeping the bracket
    // point under it; false when the level is at its end.
    bool Step(int32_t step, float px, float py);
    // The screen place of a bracket point, and back.
    float ScreenX(float bx) const { return c_fCentreX + fPanX + bx * fScale; }
    float ScreenY(float by) const { return c_fCentreY + fPanY + by * fScale; }
    float BracketX(float sx) const { return (sx - c_fCentreX - fPanX) / fScale; }
    float BracketY(float sy) const { return (sy - c_fCentreY - fPanY) / fScale; }
    // The mouse with the left button up or held (anchor or pan).
    void Drag(float mouseX, float mouseY, bool held);
};

// The box colour (RGB) and label key of a state; state 0's for any other.
uint32_t StateColour(uint32_t state);
const char16_t* StateLabelKey(uint32_t state);

} // namespace TournamentBracket
