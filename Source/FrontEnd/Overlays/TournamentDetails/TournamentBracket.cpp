/*
 * Turns a flat list of tournament games into a laid-out knock-out bracket and does the arithmetic
 * of zooming and panning over it. Build works in passes whose order matters: games per round,
 * first slots, slot contents, titles, then coordinates, with later passes reading what earlier
 * ones stored. Coordinates are in bracket units around the centre and only SView maps them to the
 * screen, so a zoom or pan needs no new Build.
 */
#include "FrontEnd/Overlays/TournamentDetails/TournamentBracket.h"

#include <cmath>
#include <cstring>

namespace TournamentBracket {

namespace {
constexpr uint32_t c_auColours[c_uStates] = {0x808080, 0x008000, 0x008000, 0x008000, 0x008000,
                                             0x0080E0, 0xA02020, 0x00C000, 0xE000E0, 0xC0C000};
constexpr const char16_t* c_aszLabels[c_uStates] = {u"TDOTUNKN", u"TDOTGPEN", u"TDOTGWAI", u"TDOTGIPR", u"TDOTGVAL",
                                                    u"TDOTGNPL", u"TDOTGFOR", u"TDOTGCOM", u"TDOTGNCOM", u"TDOTNOOP"};
} // namespace

uint32_t StateColour(uint32_t state) { return c_auColours[state < c_uStates ? state : 0]; }
const char16_t* StateLabelKey(uint32_t state) { return c_aszLabels[state < c_uStates ? state : 0]; }

bool SBracket::IsDrawn(int32_t slot) const {
    if (slot < 0 || slot >= iSlots) return false;
    return !(aSlots[slot].iRound == 0 && aSlots[slot].uState == c_uStateNoOpponent);
}

// IsDrawn also checks the index, so it must stay left of the test that reads aSlots. The last
// round has nothing to connect to.
bool SBracket::IsConnected(int32_t slot) const { return IsDrawn(slot) && aSlots[slot].iRound < iRounds - 1; }

SBracket Build(uint32_t rounds, const std::vector<STournamentGame>& games) {
    SBracket b;
    if (rounds < 1 || rounds > uint32_t(c_iMaxRounds)) return b;
    const int32_t R = int32_t(rounds);
    b.iRounds = R;
    // The walk back stops at the first round that has games. With four rounds and games only in
    // the first two, 8 and 4, the final gets 1 slot and the round before it 2.
    for (const STournamentGame& g : games)
        if (g.uRound >= 1 && g.uRound <= rounds) ++b.aiCounts[g.uRound - 1];
    // From the final back, rounds without games get their full count.
    for (int32_t r = R - 1, full = 1; r >= 0 && b.aiCounts[r] == 0; --r, full *= 2) b.aiCounts[r] = full;
    int32_t total = 0;
    for (int32_t r = 0; r < R; ++r) {
        b.aiFirstSlot[r] = total;
        total += b.aiCounts[r];
    }
    b.iSlots = total < c_iMaxSlots ? total : c_iMaxSlots;
    for (int32_t r = 0; r < R; ++r)
        for (int32_t k = 0; k < b.aiCounts[r]; ++k)
            if (b.aiFirstSlot[r] + k < b.iSlots) b.aSlots[b.aiFirstSlot[r] + k].iRound = r;
    // Games fill the slots in list order.
    for (size_t i = 0; i < games.size() && int32_t(i) < b.iSlots; ++i) {
        // Slot i takes game i whatever round the game names, so the list has to be ordered by
        // round for the boxes to land in their own columns.
        SSlot& s = b.aSlots[i];
        const STournamentGame& g = games[i];
        s.uState = g.uState < c_uStates ? g.uState : 0;
        std::memcpy(s.szHome, g.szHome, sizeof s.szHome);
        std::memcpy(s.szAway, g.szAway, sizeof s.szAway);
        s.iHomeID = g.iHomeID;
        s.iAwayID = g.iAwayID;
        s.iWinnerID = g.iWinnerID;
        s.uHomeScore = g.uHomeScore;
        s.uAwayScore = g.uAwayScore;
        s.bUsed = true;
    }
    for (int32_t i = 0; i < b.iSlots; ++i)
        if (b.aSlots[i].iRound == 0 && b.aSlots[i].uState == c_uStateNoOpponent) b.bPreRound = true;
    for (int32_t r = 0; r < R; ++r)
        b.aTitles[r] = b.bPreRound ? (r == 0 ? STitle{u"TDOTPIRH", 0} : STitle{u"TDOTRNH", r}) : STitle{u"TDOTRNH", r + 1};
    // The last rounds overwrite the numbered titles. With three rounds and a pre-round, index 0
    // keeps its pre-round title.
    b.aTitles[R - 1] = {u"TDOTFINH", 0};
    if (R >= 2) b.aTitles[R - 2] = {u"TDOTSFIH", 0};
    if (R >= 4 || (R == 3 && !b.bPreRound)) b.aTitles[R - 3] = {u"TDOTQFIH", 0};
    // Geometry.
    const float s = c_afBaseSpacing[R - 1];
    b.fWidth = float(R) * c_fBoxW + float(R - 1) * c_fRoundGap + c_fMargin;
    // Spacing doubles each round, which puts each box midway between its two feeders. With R = 3
    // and s = 116 the first round's lines are at -174, -58, 58 and 174, the second's at -116 and
    // 116, the final's at 0.
    for (int32_t r = 0; r < R; ++r) {
        const bool final = r == R - 1;
        b.afSpacing[r] = final ? 0.0f : s * float(1 << r);
        b.afOffset[r] = final ? 0.0f : -(s / 2.0f) * float((1 << (R - 1)) - (1 << r));
    }
    for (int32_t i = 0; i < b.iSlots; ++i) {
        SSlot& sl = b.aSlots[i];
        const int32_t r = sl.iRound, k = i - b.aiFirstSlot[r];
        const float line = b.afOffset[r] + float(k) * b.afSpacing[r];
        sl.fX = -b.fWidth / 2.0f + float(r) * (c_fBoxW + c_fRoundGap);
        sl.fY = line - c_fBoxH / 2.0f;
        const float xr = -b.fWidth / 2.0f + c_fBoxW + float(r) * (c_fBoxW + c_fRoundGap);
        const float half = (i % 2 == 0 ? 1.0f : -1.0f) * b.afSpacing[r] / 2.0f;
        const float xs[4] = {xr, xr + 32, xr + 32, xr + 64};
        const float ys[4] = {line, line, line + half, line + half};
        for (int32_t p = 0; p < 4; ++p) sl.afLineX[p] = xs[p], sl.afLineY[p] = ys[p];
    }
    b.fHeight = c_fBoxH - 2.0f * b.afOffset[0] + (R < 4 ? 160.0f : 0.0f);
    return b;
}

float SView::ScaleOf(int32_t level) { return std::pow(c_fZoomBase, float(level)); }

void SView::Reset(int32_t rounds, float mouseX, float mouseY) {
    iInitialLevel = rounds >= 1 && rounds <= c_iMaxRounds ? c_aiInitialZoom[rounds - 1] : 0;
    iLevel = iInitialLevel;
    fScale = ScaleOf(iLevel);
    fPanX = fPanY = 0;
    fAnchorX = mouseX;
    fAnchorY = mouseY;
}

bool SView::Step(int32_t step, float px, float py) {
    const int32_t level = iLevel + (step < 0 ? -1 : 1);
    if (level < 0 || level > c_iMaxZoom) return false;
    // Read with the old scale and pan, so this must precede the assignments below. At 100 right of
    // the centre with no pan, one step out gives a pan of 100 - 92 = 8.
    const float bx = BracketX(px), by = BracketY(py);
    iLevel = level;
    fScale = ScaleOf(iLevel);
    fPanX = px - c_fCentreX - bx * fScale;
    fPanY = py - c_fCentreY - by * fScale;
    return true;
}

void SView::Drag(float mouseX, float mouseY, bool held) {
    if (!held) {
        // The anchor follows the free mouse, so a press starts without a jump: pan 20 at mouse 500
        // anchors at 480, and dragging to 530 gives pan 50.
        fAnchorX = mouseX - fPanX;
        fAnchorY = mouseY - fPanY;
        return;
    }
    fPanX = mouseX - fAnchorX;
    fPanY = mouseY - fAnchorY;
}

} // namespace TournamentBracket
