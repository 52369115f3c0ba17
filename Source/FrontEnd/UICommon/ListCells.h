#pragma once
// The cells every list of the front end draws: an icon, then the value as
// shadowed text in the UI glyph font, shrunk to the width the icon leaves.
// Left-aligned, the icon stands at x and the text follows 4 units after it;
// right-aligned, the icon ends at x + width and the text ends 4 units before
// it. The caller sets the font's size and colour first; the icon is drawn at
// once, the text when the screen renders the font. Main thread only.
#include <cstdint>

// The menu icons the cells show.
enum EListCellIcon : int32_t {
    eListCellIcon_Dollars = 68,
    eListCellIcon_Team = 69,
    eListCellIcon_TeamManager = 75,
    eListCellIcon_TeamPlayer = 76,
    eListCellIcon_Calendar = 77,
    eListCellIcon_Rank = 83,
    eListCellIcon_GamesPlayed = 85,
    eListCellIcon_GamesWon = 86,
    eListCellIcon_GamesDrawn = 87,
    eListCellIcon_GamesLost = 88,
    eListCellIcon_GoalsFor = 89,
    eListCellIcon_GoalsAgainst = 90,
    eListCellIcon_GoalsScored = 91,
    eListCellIcon_OwnGoals = 92,
    eListCellIcon_Statistics = 93,
};

// Where the dollars cell puts its icon and amount.
enum EDollarsPlacement : int32_t {
    eDollarsPlacement_Left = 1, // icon at x, the amount after it
    eDollarsPlacement_Right = 2, // the amount ending at x + width, the icon just before it
    eDollarsPlacement_Centred = 5 // icon and amount centred together on x
};
// The dollars cell's text style: shadowed, or bordered for any other value.
inline constexpr int32_t c_iDollarsStyleShadowed = 2;

// The flag 24 x 16 from the two-letter country code.
void DrawCountryListCell(float x, float y, float width, int32_t alpha, const char* country, const char16_t* text,
                         bool rightAligned);
void DrawDateListCell(float x, float y, float width, int32_t alpha, int32_t day, int32_t month, int32_t year,
                      bool rightAligned);
// No icon; left-aligned only.
void DrawDateTimeText(float x, float y, float width, int32_t alpha, int32_t day, int32_t month, int32_t year,
                      int32_t hour, int32_t minute);
// The amount grouped by thousands; the icon of the given size.
void DrawDollarsListCell(float x, float y, float width, int32_t alpha, int64_t amount, int32_t placement, int32_t style,
                         float iconWidth = 20.0f, float iconHeight = 20.0f);
void DrawGamesPlayedListCell(float x, float y, float width, int32_t alpha, uint32_t played, bool rightAligned);
// The count and its share of the games played.
void DrawGamesWonListCell(float x, float y, float width, int32_t alpha, uint32_t won, uint32_t played,
                          bool rightAligned);
void DrawGamesDrawnListCell(float x, float y, float width, int32_t alpha, uint32_t drawn, uint32_t played,
                            bool rightAligned);
void DrawGamesLostListCell(float x, float y, float width, int32_t alpha, uint32_t lost, uint32_t played,
                           bool rightAligned);
void DrawGoalsForListCell(float x, float y, float width, int32_t alpha, uint32_t goals, bool rightAligned);
void DrawGoalsAgainstListCell(float x, float y, float width, int32_t alpha, uint32_t goals, bool rightAligned);
void DrawGoalsScoredListCell(float x, float y, float width, int32_t alpha, uint32_t goals, bool rightAligned);
void DrawOwnGoalsListCell(float x, float y, float width, int32_t alpha, uint32_t goals, bool rightAligned);
// Three decimals.
void DrawStatisticsListCell(float x, float y, float width, int32_t alpha, double value, bool rightAligned);
// The unranked text below 1.
void DrawRankListCell(float x, float y, float width, int32_t alpha, int32_t rank, bool rightAligned);
// The level's badge (0 to 5).
void DrawPlayerLevelListCell(float x, float y, float width, int32_t alpha, int32_t level, const char16_t* text,
                             bool rightAligned);
// Without the emblem the text takes the whole width; so too for the three
// team cells without their icon.
void DrawSponsoredTeamListCell(float x, float y, float width, int32_t alpha, const char* teamCode, const char16_t* text,
                               bool rightAligned, bool showEmblem);
void DrawTeamManagerListCell(float x, float y, float width, int32_t alpha, const char16_t* text, bool rightAligned,
                             bool showIcon);
void DrawTeamListCell(float x, float y, float width, int32_t alpha, const char16_t* text, bool rightAligned,
                      bool showIcon);
void DrawTeamPlayerListCell(float x, float y, float width, int32_t alpha, const char16_t* text, bool rightAligned,
                            bool showIcon);

// A participant of a game, tournament or ranking: the sponsored team's
// emblem while the match runs with sponsored teams, else the country's flag,
// then the name left-aligned in the row state's colour (at the alpha) over a
// black shadow; with the team icon the name leaves 24 units for the icon,
// which follows the name 4 units after it.
void DrawParticipantListRow(float x, float y, float width, int32_t alpha, const char16_t* name, const char* country,
                            const char* teamCode, bool showTeamIcon, bool selected, uint32_t selectedColour,
                            uint32_t normalColour);
