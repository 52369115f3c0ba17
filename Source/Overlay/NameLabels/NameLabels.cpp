/*
 * Writes player names and ball-hog texts at points of the 3D world. WorldPointToScreen gives a
 * screen position and a depth, the depth scales the character size, and DrawCentred hands the
 * result to the GUI's font. Names and ball-hog marks are separate overlays that share these
 * helpers, and each ends its pass with RenderUIFontText. Neither keeps anything from frame to
 * frame but its settings: positions, holder and flagged players are read anew at each Render.
 */
#include "Overlay/NameLabels/NameLabels.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "Application/Settings/Owners/SettingsOwners.h"
#include "Application/Strings/MainStringTable.h"
#include "Control/GameControl/ControlModules/BallHog.h"
#include "Control/HumanControl/HumanControl.h"
#include "FrontEnd/UICommon/UIGlyphFont.h"
#include "Game/Camera/FsCamera.h"
#include "Game/Game/Game.h"
#include "Player/Player.h"
#include "Player/PlayerAnim.h"
#include "Player/PlayerAttribs.h"
#include "QvSystem/QvCamera/QvCamera.h"
#include "QvSystem/QvGUI/QvGUI.h"

CPlayerNameLabels PlayerNameLabels;
CBallHogOverlay BallHogOverlay;

namespace {

bool IsOverheadCurrent() {
    QvCameraInst* overhead = FsCamera.OverheadCamera();
    // The null test matters: without it, having neither an overhead nor a current camera would
    // count as a match.
    return overhead && QvCamera.m_pCurrentInst == overhead;
}

// The font with the text at a fixed character size; a peer's name is only
// ever text, never a format.
void DrawCentred(const char16_t* text, float sx, float sy, float size, uint32_t colour) {
    QvGlyphFontInst* font = QvGUI.m_pFontInst;
    if (!font || !text) return;
    SetUIGlyphFontStyle(size, size, colour);
    const float width = font->GetTextWidth(text);
    // The font draws from the left edge, so half the measured width and half the character size
    // are taken off to centre the text on the point.
    font->RenderText_LeftJustified_Bordered(sx - width / 2.0f, sy - size / 2.0f, text);
}

} // namespace

void DrawWorldText(const char16_t* text, const QvVec3& point, float height, float size, uint32_t colour) {
    if (!QvCamera.m_pCurrentInst) return;
    const QvVec3 screen = WorldPointToScreen({point.x, point.y, point.z + height});
    // Written as a negated comparison so that a depth that is not a number is rejected along with
    // zero and negative ones. It also guards the division by depth below.
    if (!(screen.z > 0.0f)) return;
    // Size shrinks with depth: at a depth equal to the focal length a size of 150 stays 150, and
    // at twice that depth it becomes 75.
    DrawCentred(text, screen.x, screen.y, size * QvCamera.m_pCurrentInst->m_fFocalLength / screen.z, colour);
}

// CPlayerNameLabels.

bool CPlayerNameLabels::IsEnabled() const { return UserInterfaceSettings.m_bPlayerNamesIsEnabled; }

void CPlayerNameLabels::SetEnabled(bool enabled) { UserInterfaceSettings.m_bPlayerNamesIsEnabled = enabled; }

uint32_t CPlayerNameLabels::AlphaAt(float distance) {
    // At 575 units this gives 575 * 0.5 - 160 = 127.5, cut to 127, about half opaque. The clamp
    // must come before the cast, as converting a negative float to an unsigned integer is
    // undefined.
    return (uint32_t)std::clamp(distance * 0.5f - 160.0f, 0.0f, 255.0f);
}

void CPlayerNameLabels::Render() {
    QvCameraInst* camera = QvCamera.m_pCurrentInst;
    // No names are drawn in the overhead view, even with the option on.
    if (!IsEnabled() || !camera || IsOverheadCurrent()) return;
    for (int32_t t = 0; t < 2; ++t) {
        for (int32_t p = 0; p < 5; ++p) {
            if (!Players[t][p].IsActive) continue;
            const QvVec3 pos = PlayerAnim.Pos(t, p);
            // The label is lifted before projection, so the gap above the player shrinks with
            // distance just as the player does.
            const QvVec3 label = {pos.x, pos.y, pos.z + c_fLift};
            const QvVec3 screen = WorldPointToScreen(label);
            if (!(screen.z > 0.0f)) continue;
            const std::u16string name = PlayerAttribs.PlayerName(t, p);
            const uint32_t rgb = MultiHumanControl.IsControlled(t, p) ? c_uHumanColour : c_uBotColour;
            // The highlighted player's name skips both scaling and fading: it is always 32 high
            // and fully opaque. Reset's player of -1 matches nobody.
            if (t == m_iHighlightTeam && p == m_iHighlightPlayer) {
                DrawCentred(name.c_str(), screen.x, screen.y, c_fSize, 0xFF000000u | rgb);
                continue;
            }
            // Fading goes by the straight distance from the camera to the label, whereas the size
            // goes by the projected depth.
            const QvVec3 d = {label.x - camera->m_vPos.x, label.y - camera->m_vPos.y, label.z - camera->m_vPos.z};
            const float size = camera->m_fFocalLength * c_fSize / screen.z;
            // The shift binds tighter than the or, so the alpha lands in the top eight bits above
            // the RGB colour, which carries none of its own.
            DrawCentred(name.c_str(), screen.x, screen.y, size, AlphaAt(QvVec3Length(d)) << 24 | rgb);
        }
    }
    RenderUIFontText();
}

// CBallHogOverlay.

void CBallHogOverlay::Localise() {
    const char16_t* passTheBall = MainFastFindString(u"BHOTPTB");
    SetTexts(passTheBall, MainFastFindString(u"BHOTBH"));
}

void CBallHogOverlay::Render() {
    if (!BallHog.m_bIsEnabled) return;
    const int32_t ht = BallHog.m_iTeamWithBall, hp = BallHog.m_iPlayerWithBall;
    const int32_t frames = BallHog.m_iNumFramesWithBall;
    // At the limit the rule takes the ball: the countdown's last frame shows 0.
    const bool holder = ht >= 0 && ht < 2 && hp >= 0 && hp < 5;
    // Only the local user sees a countdown, and only over his own player. Once the limit is
    // reached these texts stop.
    if (holder && ht == LocalHumanControl.LocalTeam() && hp == LocalHumanControl.LocalPlayer() &&
        frames < CBallHog::c_iHogLimitFrames) {
        const QvVec3 pos = PlayerAnim.Pos(ht, hp);
        // Height is measured from the ground and not from the player's own z, so the texts do not
        // bob when he leaves it.
        const QvVec3 feet = {pos.x, pos.y, 0.0f};
        if (frames > CBallHog::c_iHogWarningFrames)
            DrawWorldText(m_pszPassTheBall, feet, c_fWarningHeight, c_fSize, c_uWarningColour);
        char digits[16];
        // Integer division drops the started second, so the whole last second before the limit
        // reads 0.
        std::snprintf(digits, sizeof digits, "%d", (CBallHog::c_iHogLimitFrames - frames) / CGame::FramesPerSecond());
        const std::u16string seconds(digits, digits + std::char_traits<char>::length(digits));
        DrawWorldText(seconds.c_str(), feet, c_fCountdownHeight, c_fSize, c_uCountdownColour);
    }
    for (int32_t t = 0; t < 2; ++t) {
        // Starts at 1, so slot 0 of either team never gets the mark.
        for (int32_t p = 1; p < 5; ++p) {
            // The current holder is left out whoever controls him, because the mark would sit at
            // the same height as the countdown.
            if (holder && t == ht && p == hp) continue;
            if (BallHog.TimeAsHog(t, p) <= 0) continue;
            const QvVec3 pos = PlayerAnim.Pos(t, p);
            DrawWorldText(m_pszBallHog, {pos.x, pos.y, 0.0f}, c_fCountdownHeight, c_fSize, c_uHogColour);
        }
    }
    RenderUIFontText();
}
