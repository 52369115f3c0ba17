/*
 * Stands in for the systems the zones talk to. Reset clears the shared ZoneSeam record and points
 * entries of the ZoneNeighbours table at the small functions here. Those functions answer queries
 * from ZoneSeam's fields and count drawing calls in it, so a test sets fields, calls a zone and
 * reads the counters.
 */
#include "AI/zones/ZoneTestSeam.h"

#include <cstring>

SZoneSeam ZoneSeam;

namespace {
// Guards the [2][5] array, so an odd team or player index gives "not kicked" and not a read out of
// bounds.
bool InRange(int32_t team, int32_t player) { return team >= 0 && team < 2 && player >= 0 && player < 5; }
bool AreTestbedDebugLinesShown() { return ZoneSeam.m_bTestbedDebugLinesShown; }
void AddDebugRect(const QvVec3&, const QvVec3&, uint32_t) { ++ZoneSeam.m_iNumDebugRects; }
void AddDebugCircle(const QvVec3&, float, uint32_t) { ++ZoneSeam.m_iNumDebugCircles; }

void AddDebugPlayerText(int32_t team, int32_t player, uint32_t, const char* text) {
    ++ZoneSeam.m_iNumPlayerTexts;
    ZoneSeam.m_iLastTextTeam = team;
    ZoneSeam.m_iLastTextPlayer = player;
    // Copies at most 63 characters. strncpy writes no terminator when the text is that long, hence
    // the explicit zero after it.
    std::strncpy(ZoneSeam.m_szLastPlayerText, text ? text : "", sizeof(ZoneSeam.m_szLastPlayerText) - 1);
    ZoneSeam.m_szLastPlayerText[sizeof(ZoneSeam.m_szLastPlayerText) - 1] = '\0';
}

void SetPitchOverlayShown(bool shown) { ZoneSeam.m_bPitchOverlayShown = shown; }
void DrawPitchOverlayRect(const QvVec2&, const QvVec2&) { ++ZoneSeam.m_iNumOverlayRects; }
void DrawPitchOverlayCircle(const QvVec3&, float) { ++ZoneSeam.m_iNumOverlayCircles; }

// The frame window is ignored: the flag alone decides.
bool WasKickedByWithin(int32_t team, int32_t player, int32_t) {
    return InRange(team, player) && ZoneSeam.m_abKickedRecently[team][player];
}

// An index other than 0 or 1 counts as a shield that is down.
bool IsGoalShieldDown(int32_t shield) { return shield < 0 || shield > 1 || !ZoneSeam.m_abGoalShieldUp[shield]; }

} // namespace

void SZoneSeam::Reset() {
    *this = SZoneSeam();
    ZoneNeighbours.AreTestbedDebugLinesShown = &AreTestbedDebugLinesShown;
    ZoneNeighbours.AddDebugRect = &AddDebugRect;
    ZoneNeighbours.AddDebugCircle = &AddDebugCircle;
    ZoneNeighbours.AddDebugPlayerText = &AddDebugPlayerText;
    ZoneNeighbours.SetPitchOverlayShown = &SetPitchOverlayShown;
    ZoneNeighbours.DrawPitchOverlayRect = &DrawPitchOverlayRect;
    ZoneNeighbours.DrawPitchOverlayCircle = &DrawPitchOverlayCircle;
    ZoneNeighbours.WasKickedByWithin = &WasKickedByWithin;
    ZoneNeighbours.IsGoalShieldDown = &IsGoalShieldDown;
}
