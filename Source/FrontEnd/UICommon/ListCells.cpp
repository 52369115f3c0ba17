/*
 * Draws the cells of the front end's lists: an icon, flag, badge or emblem with a text beside it,
 * shrunk to the room that is left. Most public functions only choose an icon and format a value,
 * then pass through DrawMenuIconCell to DrawIconCell, which splits the width, and on to
 * DrawFittedText. The dollars cell and the participant row do their own layout because their icon
 * follows the measured text. Text goes through the shared font QvGUI.m_pFontInst in whatever
 * colour it holds; only the participant row changes that colour, and it puts the old one back.
 */
#include "FrontEnd/UICommon/ListCells.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "FrontEnd/UICommon/UICommon.h"
#include "FrontEnd/UserInterface/UserInterfaceNeighbours.h"
#include "Platform/Text/Utf.h"
#include "QvSystem/QvFont/QvGlyphFont.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "Team/SponsoredTeam.h"

namespace {

// The square size of menu icons and emblems, and also the width kept free for a player level
// badge.
constexpr float c_fIconSize = 20.0f;
constexpr float c_fFlagWidth = 24.0f, c_fFlagHeight = 16.0f;
// The space between icon and text; every split of a width must take it off once.
constexpr float c_fGap = 4.0f;

// A text shrunk into the width; nothing where no width is left (a negative
// width would mirror the glyphs).
void DrawFittedText(float x, float y, float width, const char16_t* text, bool rightAligned, bool bordered = false) {
    // The font is fetched on each call and may be null, in which case only the text is missing and
    // the icons still appear.
    QvGlyphFontInst* font = QvGUI.m_pFontInst;
    if (!font || !text || !*text || width <= 0.0f) return;
    // For both alignments x is the left edge of the room; right-justified text ends at x + width.
    if (rightAligned) {
        if (bordered)
            font->RenderTextFitted_RightJustified_Bordered(x, y, width, text);
        else
            font->RenderTextFitted_RightJustified_Shadowed(x, y, width, text);
    } else {
        if (bordered)
            font->RenderTextFitted_LeftJustified_Bordered(x, y, width, text);
        else
            font->RenderTextFitted_LeftJustified_Shadowed(x, y, width, text);
    }
}

// The width the text takes once shrunk into the width.
float FittedWidth(const char16_t* text, float width) {
    // The conditions are those of DrawFittedText, so a text that is not drawn also measures 0. An
    // icon placed from this result therefore agrees with what is on screen.
    QvGlyphFontInst* font = QvGUI.m_pFontInst;
    if (!font || !text || !*text || width <= 0.0f) return 0.0f;
    // In a room of 96, a text 50 wide gives 50 and one 130 wide gives 96.
    return std::min(font->GetTextWidth(text), width);
}

// The common shape: the icon (iconWidth wide, drawn by draw at its x), then
// the text beside it on the aligned side.
template <class FDraw>
void DrawIconCell(float x, float y, float width, float iconWidth, const char16_t* text, bool rightAligned,
                  FDraw&& draw) {
    // With a width of 200 and an icon of 20, the text gets 176. Left-aligned, the icon is at x and
    // the text starts at x + 24; right-aligned, the icon is at x + 180 and the text ends at x +
    // 176. In a cell too narrow for both, this is zero or less and only the icon is drawn.
    const float textWidth = width - iconWidth - c_fGap;
    if (rightAligned) {
        draw(x + width - iconWidth);
        DrawFittedText(x, y, textWidth, text, true);
    } else {
        draw(x);
        DrawFittedText(x + iconWidth + c_fGap, y, textWidth, text, false);
    }
}

void DrawMenuIconCell(int32_t icon, float x, float y, float width, int32_t alpha, const char16_t* text,
                      bool rightAligned) {
    // The alpha reaches the icon only; the text keeps the colour of the font. Capturing by
    // reference is fine because DrawIconCell calls the lambda before it returns.
    DrawIconCell(x, y, width, c_fIconSize, text, rightAligned,
                 [&](float ix) { UserInterfaceNeighbours.DrawMenuIcon(icon, ix, y, c_fIconSize, c_fIconSize, alpha); });
}

// Without its icon the text takes the whole width.
void DrawOptionalIconCell(int32_t icon, float x, float y, float width, int32_t alpha, const char16_t* text,
                          bool rightAligned, bool showIcon) {
    if (showIcon)
        DrawMenuIconCell(icon, x, y, width, alpha, text, rightAligned);
    else
        DrawFittedText(x, y, width, text, rightAligned);
}

// Declared apart from its definition to carry the format attribute, which lets the compiler check
// the arguments against the format string.
std::u16string Printed(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::u16string Printed(const char* format, ...) {
    // At most 63 characters survive; vsnprintf cuts the rest and still terminates the text. A very
    // large double printed with %.3f can reach that limit.
    char text[64];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return Platform::Utf8ToUtf16(text);
}

void DrawCountCell(int32_t icon, float x, float y, float width, int32_t alpha, uint32_t count, bool rightAligned) {
    // The temporary string lives until the end of the full expression, so its pointer stays valid
    // throughout the drawing call. The other cells that pass c_str() of a fresh string rely on the
    // same rule.
    DrawMenuIconCell(icon, x, y, width, alpha, Printed("%u", count).c_str(), rightAligned);
}

void DrawShareCell(int32_t icon, float x, float y, float width, int32_t alpha, uint32_t count, uint32_t played,
                   bool rightAligned) {
    // The count and the total are handed on unchanged, in that order; a total of zero is not
    // singled out here.
    DrawMenuIconCell(icon, x, y, width, alpha, FormatGamesShareText(count, played).c_str(), rightAligned);
}

void DrawEmblem(float x, float y, float size, int32_t alpha, const char* teamCode) {
    // The white tint leaves the emblem's own colours alone, so only the alpha has an effect. The
    // team index is looked up from the code on each draw.
    SponsoredTeam.RenderEmblem(x, y, size, size, ColourAtAlpha(0xFFFFFFu, alpha),
                               CSponsoredTeam::GetTeamIndexFromCode(teamCode));
}

} // namespace

void DrawCountryListCell(float x, float y, float width, int32_t alpha, const char* country, const char16_t* text,
                         bool rightAligned) {
    // The flag is wider than the menu icons, so left-aligned text starts at x + 28 here and not at
    // x + 24. A null country is replaced by an empty string before the call.
    DrawIconCell(x, y, width, c_fFlagWidth, text, rightAligned, [&](float ix) {
        UserInterfaceNeighbours.DrawCountryFlag(ix, y, c_fFlagWidth, c_fFlagHeight, alpha, country ? country : "");
    });
}

void DrawDateListCell(float x, float y, float width, int32_t alpha, int32_t day, int32_t month, int32_t year,
                      bool rightAligned) {
    // Day and month are padded to two digits and the year to four, so day 5 of month 3 starts with
    // 05-03.
    DrawMenuIconCell(eListCellIcon_Calendar, x, y, width, alpha, Printed("%02d-%02d-%04d", day, month, year).c_str(),
                     rightAligned);
}

void DrawDateTimeText(float x, float y, float width, int32_t, int32_t day, int32_t month, int32_t year, int32_t hour,
                      int32_t minute) {
    // There is no icon here, so the text has the full width and is always left-aligned.
    DrawFittedText(x, y, width, Printed("%02d-%02d-%04d %02d:%02d", day, month, year, hour, minute).c_str(), false);
}

// The caller sets the icon's size, and the meaning of x depends on the placement: the left edge of
// the cell, or for the centred placement the middle of icon and text together.
void DrawDollarsListCell(float x, float y, float width, int32_t alpha, int64_t amount, int32_t placement, int32_t style,
                         float iconWidth, float iconHeight) {
    const std::u16string text = UICommon.FormatGroupedNumber(amount);
    // Every style other than the shadowed one gets the border.
    const bool bordered = style != c_iDollarsStyleShadowed;
    // The text's share of the width is the same for all three placements, so a long amount shrinks
    // equally in each.
    const float room = width - iconWidth - c_fGap;
    auto icon = [&](float ix) {
        UserInterfaceNeighbours.DrawMenuIcon(eListCellIcon_Dollars, ix, y, iconWidth, iconHeight, alpha);
    };
    switch (placement) {
    case eDollarsPlacement_Right: {
        // The icon sits directly before the amount and not at the cell's edge, so the shrunk width
        // must be known first. With width 120, icon 20 and an amount 50 wide, the icon is at x +
        // 46 and the amount runs from x + 70 to x + 120. An amount that fills the room of 96 puts
        // the icon at x.
        const float textWidth = FittedWidth(text.c_str(), room);
        icon(x + width - textWidth - c_fGap - iconWidth);
        DrawFittedText(x + iconWidth + c_fGap, y, room, text.c_str(), true, bordered);
        break;
    }
    case eDollarsPlacement_Centred: {
        const float textWidth = FittedWidth(text.c_str(), room);
        // Half of the drawn total lies on each side of x. With x = 100, icon 20 and an amount 50
        // wide, the total is 74, the icon starts at 63 and the amount runs from 87 to 137.
        const float left = x - (iconWidth + c_fGap + textWidth) * 0.5f;
        icon(left);
        DrawFittedText(left + iconWidth + c_fGap, y, room, text.c_str(), false, bordered);
        break;
    }
    // Any other placement value ends up here, with the icon at the left edge.
    default:
        icon(x);
        DrawFittedText(x + iconWidth + c_fGap, y, room, text.c_str(), false, bordered);
        break;
    }
}

void DrawGamesPlayedListCell(float x, float y, float width, int32_t alpha, uint32_t played, bool rightAligned) {
    DrawCountCell(eListCellIcon_GamesPlayed, x, y, width, alpha, played, rightAligned);
}

void DrawGamesWonListCell(float x, float y, float width, int32_t alpha, uint32_t won, uint32_t played,
                          bool rightAligned) {
    DrawShareCell(eListCellIcon_GamesWon, x, y, width, alpha, won, played, rightAligned);
}

void DrawGamesDrawnListCell(float x, float y, float width, int32_t alpha, uint32_t drawn, uint32_t played,
                            bool rightAligned) {
    DrawShareCell(eListCellIcon_GamesDrawn, x, y, width, alpha, drawn, played, rightAligned);
}

void DrawGamesLostListCell(float x, float y, float width, int32_t alpha, uint32_t lost, uint32_t played,
                           bool rightAligned) {
    DrawShareCell(eListCellIcon_GamesLost, x, y, width, alpha, lost, played, rightAligned);
}

void DrawGoalsForListCell(float x, float y, float width, int32_t alpha, uint32_t goals, bool rightAligned) {
    DrawCountCell(eListCellIcon_GoalsFor, x, y, width, alpha, goals, rightAligned);
}

void DrawGoalsAgainstListCell(float x, float y, float width, int32_t alpha, uint32_t goals, bool rightAligned) {
    DrawCountCell(eListCellIcon_GoalsAgainst, x, y, width, alpha, goals, rightAligned);
}

void DrawGoalsScoredListCell(float x, float y, float width, int32_t alpha, uint32_t goals, bool rightAligned) {
    DrawCountCell(eListCellIcon_GoalsScored, x, y, width, alpha, goals, rightAligned);
}

void DrawOwnGoalsListCell(float x, float y, float width, int32_t alpha, uint32_t goals, bool rightAligned) {
    DrawCountCell(eListCellIcon_OwnGoals, x, y, width, alpha, goals, rightAligned);
}

void DrawStatisticsListCell(float x, float y, float width, int32_t alpha, double value, bool rightAligned) {
    DrawMenuIconCell(eListCellIcon_Statistics, x, y, width, alpha, Printed("%.3f", value).c_str(), rightAligned);
}

void DrawRankListCell(float x, float y, float width, int32_t alpha, int32_t rank, bool rightAligned) {
    DrawMenuIconCell(eListCellIcon_Rank, x, y, width, alpha, FormatRankText(rank).c_str(), rightAligned);
}

void DrawPlayerLevelListCell(float x, float y, float width, int32_t alpha, int32_t level, const char16_t* text,
                             bool rightAligned) {
    // The badge call takes no size, so c_fIconSize only reserves its room and sets where the text
    // starts.
    DrawIconCell(x, y, width, c_fIconSize, text, rightAligned,
                 [&](float ix) { UserInterfaceNeighbours.DrawPlayerLevelBadge(ix, y, alpha, level); });
}

void DrawSponsoredTeamListCell(float x, float y, float width, int32_t alpha, const char* teamCode, const char16_t* text,
                               bool rightAligned, bool showEmblem) {
    // Without the emblem the text gets the whole width, as in DrawOptionalIconCell. That helper
    // draws menu icons by number, so it cannot serve for an emblem found by team code.
    if (!showEmblem) {
        DrawFittedText(x, y, width, text, rightAligned);
        return;
    }
    DrawIconCell(x, y, width, c_fIconSize, text, rightAligned,
                 [&](float ix) { DrawEmblem(ix, y, c_fIconSize, alpha, teamCode); });
}

void DrawTeamManagerListCell(float x, float y, float width, int32_t alpha, const char16_t* text, bool rightAligned,
                             bool showIcon) {
    DrawOptionalIconCell(eListCellIcon_TeamManager, x, y, width, alpha, text, rightAligned, showIcon);
}

void DrawTeamListCell(float x, float y, float width, int32_t alpha, const char16_t* text, bool rightAligned,
                      bool showIcon) {
    DrawOptionalIconCell(eListCellIcon_Team, x, y, width, alpha, text, rightAligned, showIcon);
}

void DrawTeamPlayerListCell(float x, float y, float width, int32_t alpha, const char16_t* text, bool rightAligned,
                            bool showIcon) {
    DrawOptionalIconCell(eListCellIcon_TeamPlayer, x, y, width, alpha, text, rightAligned, showIcon);
}

void DrawParticipantListRow(float x, float y, float width, int32_t alpha, const char16_t* name, const char* country,
                            const char* teamCode, bool showTeamIcon, bool selected, uint32_t selectedColour,
                            uint32_t normalColour) {
    // Holds the width of the picture actually drawn, because the name starts right after it: at x
    // + 28 beside a flag, at x + 24 beside an emblem.
    float iconWidth = c_fFlagWidth;
    if (SponsoredTeam.IsInUse()) {
        iconWidth = c_fIconSize;
        DrawEmblem(x, y, c_fIconSize, alpha, teamCode);
    } else {
        UserInterfaceNeighbours.DrawCountryFlag(x, y, c_fFlagWidth, c_fFlagHeight, alpha, country ? country : "");
    }
    QvGlyphFontInst* font = QvGUI.m_pFontInst;
    // Leaving before any colour is changed means there is nothing to restore; the flag or emblem
    // has already been drawn.
    if (!font) return;
    const uint32_t colour = ColourAtAlpha(selected ? selectedColour : normalColour, alpha);
    // The font is shared with the rest of the interface, so both colours are kept and must be put
    // back on every path that leaves after this point.
    const uint32_t keptColour = font->m_uColour, keptShadow = font->m_uShadowColour;
    font->m_uColour = colour;
    font->m_uShadowColour = 0xFF000000u;
    const float textX = x + iconWidth + c_fGap;
    // The 24 set aside is the team icon (20) plus its gap (4). With a flag and a width of 200 the
    // name gets 148; a name 60 wide puts the team icon at x + 92, and one that fills the room puts
    // it at x + 180, ending exactly at x + 200.
    const float room = width - iconWidth - c_fGap - (showTeamIcon ? 24.0f : 0.0f);
    DrawFittedText(textX, y, room, name, false);
    if (showTeamIcon)
        UserInterfaceNeighbours.DrawMenuIcon(eListCellIcon_Team, textX + FittedWidth(name, room) + c_fGap, y,
                                             c_fIconSize, c_fIconSize, alpha);
    font->m_uColour = keptColour;
    font->m_uShadowColour = keptShadow;
}
