// The list cells on the null backends: which picture each draws where, and
// the text beside it, compared with the same text placed by the font itself
// at the place the cell must give it.
#include "FrontEnd/UICommon/ListCells.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FrontEnd/UICommon/UICommon.h"
#include "FrontEnd/UICommon/UIGlyphFont.h"
#include "FrontEnd/UserInterface/UserInterfaceNeighbours.h"
#include "GuiFixture.h"
#include "QvSystem/QvFont/QvGlyphFont.h"
#include "Team/SponsoredTeam.h"

using namespace GuiTest;

namespace {

// Replaces the picture hooks with recorders that append to s_Pictures, and reads text back as the
// corners queued on the font's sprite. A test empties both records, draws one cell, takes the
// cell's corners and only then asks Expected for the same text placed by the font. That order
// matters, because Expected draws into the same queue and empties it twice. A cell passes when its
// picture list and its corner list equal the expected ones, so a stray extra picture or glyph
// fails as well as a misplaced one.
struct SPicture {
    std::string strKind; // "icon N", "flag CODE" or "badge N"
    float x, y, w, h;
    int32_t alpha;
    // Places are compared exactly, with no tolerance, so even a rounding difference in a
    // coordinate fails a whole-list comparison.
    bool operator==(const SPicture&) const = default;
};
// Lets a failed comparison print the picture in readable form, such as "icon 85 100,50 20x20
// a200".
std::ostream& operator<<(std::ostream& os, const SPicture& p) {
    return os << p.strKind << " " << p.x << "," << p.y << " " << p.w << "x" << p.h << " a" << p.alpha;
}

// In the order drawn. It lives at file scope because the hooks are plain function pointers and
// cannot capture the fixture.
std::vector<SPicture> s_Pictures;

// Only place and colour are kept, so equal lists mean that the glyphs lie in the same places in
// the same colours.
struct SCorner {
    float x, y;
    uint32_t colour;
    bool operator==(const SCorner&) const = default;
};

// The cell spans x from 100 to 300, which the worked places below rely on.
constexpr float c_fX = 100.0f, c_fY = 50.0f, c_fW = 200.0f;
// 200 is 0xC8, the top byte of the text colours expected from the participant rows.
constexpr int32_t c_iAlpha = 200;

class ListCellsTest : public GuiFixture {
protected:
    void SetUp() override {
        GuiFixture::SetUp();
        ASSERT_TRUE(CreateUIGlyphFont()) << AllMessages();
        SetUIGlyphFontStyle(10.0f, 20.0f, 0xFFFFFFFFu);
        UICommon = CUICommon{};
        std::u16string unranked = u"Unranked";
        // The copy brings no terminator, so it counts on the reset above having left zeros behind
        // the word.
        std::copy(unranked.begin(), unranked.end(), UICommon.m_aszTexts[CUICommon::UITUNRA]);
        s_Pictures.clear();
        SUserInterfaceNeighbours& n = UserInterfaceNeighbours;
        n = SUserInterfaceNeighbours{};
        // The unary plus turns the captureless lambda into the plain function pointer that the
        // hook holds.
        n.DrawMenuIcon = +[](int32_t icon, float x, float y, float w, float h, int32_t alpha) {
            s_Pictures.push_back({"icon " + std::to_string(icon), x, y, w, h, alpha});
        };
        n.DrawCountryFlag = +[](float x, float y, float w, float h, int32_t alpha, const char* code) {
            s_Pictures.push_back({std::string("flag ") + code, x, y, w, h, alpha});
        };
        // This hook is given no size, so the 20 by 20 that the tests expect of a badge is put in
        // here and does not come from the cell.
        n.DrawPlayerLevelBadge = +[](float x, float y, int32_t alpha, int32_t level) {
            s_Pictures.push_back({"badge " + std::to_string(level), x, y, 20, 20, alpha});
        };
        SponsoredTeam.SetInUse(false);
    }
    // The hooks and the sponsored-team switch are globals, so they are put back for whichever test
    // runs next. The font goes before the base fixture, the reverse of SetUp.
    void TearDown() override {
        UserInterfaceNeighbours = SUserInterfaceNeighbours{};
        SponsoredTeam.SetInUse(false);
        ReleaseUIGlyphFont();
        GuiFixture::TearDown();
    }

    static QvGlyphFontInst* Font() { return QvGUI.m_pFontInst; }
    // The corners queued on the font since it was last emptied, which empties it.
    static std::vector<SCorner> TakeText() {
        std::vector<SCorner> out;
        QvSpriteType* sprite = Font()->m_pSprite;
        for (int32_t q = 0; q < sprite->m_iCount; ++q)
            for (const QvSpriteCorner& c : sprite->m_pQuads[q].m_aCorners) out.push_back({c.x, c.y, c.colour});
        // Without this, the next cell's corners would be added to those already taken.
        sprite->m_iCount = 0;
        return out;
    }
    // The text as the font places it fitted into (x, width) on its side.
    static std::vector<SCorner> Expected(const std::u16string& text, float x, float width, bool right,
                                         bool bordered = false) {
        // Drops whatever is still queued so that only the reference text is returned. The text is
        // drawn in the font's current colours, so a test expecting other colours must set them
        // before calling. For either side x is the left end of the room: a right-justified text
        // ends at x + width.
        TakeText();
        if (right && bordered) Font()->RenderTextFitted_RightJustified_Bordered(x, c_fY, width, text.c_str());
        if (right && !bordered) Font()->RenderTextFitted_RightJustified_Shadowed(x, c_fY, width, text.c_str());
        if (!right && bordered) Font()->RenderTextFitted_LeftJustified_Bordered(x, c_fY, width, text.c_str());
        if (!right && !bordered) Font()->RenderTextFitted_LeftJustified_Shadowed(x, c_fY, width, text.c_str());
        return TakeText();
    }
};

TEST_F(ListCellsTest, MenuIconCellsDrawTheirIconThenTheirValueBesideIt) {
    // The percentages are rounded and capped: 1 of 3 gives 33%, 2 of 3 gives 67%, 5 lost of 2
    // played gives 100% and not 250%, and 3 won of 0 played gives 100% instead of a division by
    // zero. 4000000000 is above the largest signed 32-bit number, so that cell must print its
    // count as unsigned. A rank of 0 shows the "Unranked" text set in SetUp.
    struct SCase {
        const char* name;
        std::function<void(bool right)> draw;
        int32_t icon;
        std::u16string text;
    } cases[] = {
        {"played", [](bool r) { DrawGamesPlayedListCell(c_fX, c_fY, c_fW, c_iAlpha, 12, r); }, 85, u"12"},
        {"won of none", [](bool r) { DrawGamesWonListCell(c_fX, c_fY, c_fW, c_iAlpha, 3, 0, r); }, 86, u"3 (100%)"},
        {"won", [](bool r) { DrawGamesWonListCell(c_fX, c_fY, c_fW, c_iAlpha, 1, 3, r); }, 86, u"1 (33%)"},
        {"drawn", [](bool r) { DrawGamesDrawnListCell(c_fX, c_fY, c_fW, c_iAlpha, 2, 3, r); }, 87, u"2 (67%)"},
        {"lost", [](bool r) { DrawGamesLostListCell(c_fX, c_fY, c_fW, c_iAlpha, 5, 2, r); }, 88, u"5 (100%)"},
        {"for", [](bool r) { DrawGoalsForListCell(c_fX, c_fY, c_fW, c_iAlpha, 7, r); }, 89, u"7"},
        {"against", [](bool r) { DrawGoalsAgainstListCell(c_fX, c_fY, c_fW, c_iAlpha, 0, r); }, 90, u"0"},
        {"scored", [](bool r) { DrawGoalsScoredListCell(c_fX, c_fY, c_fW, c_iAlpha, 4000000000u, r); }, 91,
         u"4000000000"},
        {"own", [](bool r) { DrawOwnGoalsListCell(c_fX, c_fY, c_fW, c_iAlpha, 1, r); }, 92, u"1"},
        {"statistics", [](bool r) { DrawStatisticsListCell(c_fX, c_fY, c_fW, c_iAlpha, 2.0 / 3.0, r); }, 93, u"0.667"},
        {"unranked", [](bool r) { DrawRankListCell(c_fX, c_fY, c_fW, c_iAlpha, 0, r); }, 83, u"Unranked"},
        {"rank", [](bool r) { DrawRankListCell(c_fX, c_fY, c_fW, c_iAlpha, 12, r); }, 83, u"12"},
        {"date", [](bool r) { DrawDateListCell(c_fX, c_fY, c_fW, c_iAlpha, 5, 3, 2024, r); }, 77, u"05-03-2024"},
        {"team", [](bool r) { DrawTeamListCell(c_fX, c_fY, c_fW, c_iAlpha, u"Rovers", r, true); }, 69, u"Rovers"},
        {"manager", [](bool r) { DrawTeamManagerListCell(c_fX, c_fY, c_fW, c_iAlpha, u"Ann", r, true); }, 75, u"Ann"},
        {"player", [](bool r) { DrawTeamPlayerListCell(c_fX, c_fY, c_fW, c_iAlpha, u"Bo", r, true); }, 76, u"Bo"},
    };
    for (const SCase& c : cases)
        for (bool right : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (right ? " right" : " left"));
            s_Pictures.clear();
            TakeText();
            c.draw(right);
            // Taken before Expected is called, which would throw these corners away.
            const std::vector<SCorner> text = TakeText();
            // On the right the icon starts at 100 + 200 - 20 = 280, on the left at 100.
            const SPicture icon{
                "icon " + std::to_string(c.icon), right ? c_fX + c_fW - 20 : c_fX, c_fY, 20, 20, c_iAlpha};
            EXPECT_EQ(s_Pictures, std::vector<SPicture>{icon});
            // Two empty lists would compare equal, so a cell that drew no text has to be caught
            // here.
            ASSERT_FALSE(text.empty());
            // The icon's 20 units and a gap of 4 leave 176 for the text: from 124 to 300 beside a
            // left icon, or from 100 to 276 before a right one.
            EXPECT_EQ(text, Expected(c.text, right ? c_fX : c_fX + 24, c_fW - 24, right));
        }
}

TEST_F(ListCellsTest, CellsWithoutTheirPictureGiveTheTextTheWholeWidth) {
    // The last argument of the first three calls turns the picture off. The date and time cell has
    // no such argument; its single digits are padded, so hour 9 and minute 5 read 09:05.
    struct SCase {
        const char* name;
        std::function<void()> draw;
        std::u16string text;
        bool right;
    } cases[] = {
        {"team", [] { DrawTeamListCell(c_fX, c_fY, c_fW, c_iAlpha, u"Rovers", false, false); }, u"Rovers", false},
        {"manager", [] { DrawTeamManagerListCell(c_fX, c_fY, c_fW, c_iAlpha, u"Ann", true, false); }, u"Ann", true},
        {"sponsored", [] { DrawSponsoredTeamListCell(c_fX, c_fY, c_fW, c_iAlpha, "xx", u"Cy", true, false); }, u"Cy",
         true},
        {"date and time", [] { DrawDateTimeText(c_fX, c_fY, c_fW, c_iAlpha, 1, 12, 2023, 9, 5); }, u"01-12-2023 09:05",
         false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        s_Pictures.clear();
        TakeText();
        c.draw();
        const std::vector<SCorner> text = TakeText();
        EXPECT_TRUE(s_Pictures.empty());
        EXPECT_EQ(text, Expected(c.text, c_fX, c_fW, c.right));
    }
}

TEST_F(ListCellsTest, FlagAndBadgeCellsPassTheirCodeAndLevel) {
    for (bool right : {false, true}) {
        SCOPED_TRACE(right ? "right" : "left");
        s_Pictures.clear();
        TakeText();
        DrawCountryListCell(c_fX, c_fY, c_fW, c_iAlpha, "de", u"Germany", right);
        // A flag is 24 wide and 16 high, so on the right it starts at 276. With the gap of 4 its
        // text gets 172 units, from 128 on the left or from 100 on the right.
        EXPECT_EQ(s_Pictures,
                  (std::vector<SPicture>{{"flag de", right ? c_fX + c_fW - 24 : c_fX, c_fY, 24, 16, c_iAlpha}}));
        const std::vector<SCorner> country = TakeText();
        EXPECT_EQ(country, Expected(u"Germany", right ? c_fX : c_fX + 28, c_fW - 28, right));

        // The text queue needs no emptying here, since Expected has just left it empty.
        s_Pictures.clear();
        DrawPlayerLevelListCell(c_fX, c_fY, c_fW, c_iAlpha, 3, u"Professional", right);
        EXPECT_EQ(s_Pictures,
                  (std::vector<SPicture>{{"badge 3", right ? c_fX + c_fW - 20 : c_fX, c_fY, 20, 20, c_iAlpha}}));
        const std::vector<SCorner> level = TakeText();
        EXPECT_EQ(level, Expected(u"Professional", right ? c_fX : c_fX + 24, c_fW - 24, right));
    }
}

TEST_F(ListCellsTest, DollarsCellsPlaceIconAndGroupedAmountByMode) {
    UICommon.Localise(0);
    const std::u16string amount = u"1,234,567";
    // The room left for the amount is 200 - 16 - 4 = 180.
    const float iw = 16, ih = 12, room = c_fW - iw - 4;
    const float textWidth = Font()->GetTextWidth(amount.c_str());
    // An amount wider than the room would be shrunk, and the icon places worked out from textWidth
    // would no longer hold.
    ASSERT_LT(textWidth, room);
    // Placement 1 puts the icon at the cell's start, 2 puts it just before an amount that ends at
    // the cell's end, and 5 centres icon, gap and amount together on x. With an amount 60 wide,
    // placement 2 has the icon at 300 - 60 - 4 - 16 = 220, and placement 5 has it at 100 - 80 / 2
    // = 60 with the amount at 80. Style 2 is shadowed, while 0 and 1 are bordered.
    struct SCase {
        int32_t placement, style;
        float iconX, textX;
        bool right, bordered;
    } cases[] = {
        {1, 2, c_fX, c_fX + iw + 4, false, false},
        {2, 2, c_fX + c_fW - textWidth - 4 - iw, c_fX + iw + 4, true, false},
        {5, 1, c_fX - (iw + 4 + textWidth) / 2, c_fX - (iw + 4 + textWidth) / 2 + iw + 4, false, true},
        {1, 0, c_fX, c_fX + iw + 4, false, true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.placement * 10 + c.style);
        s_Pictures.clear();
        TakeText();
        DrawDollarsListCell(c_fX, c_fY, c_fW, c_iAlpha, 1234567, c.placement, c.style, iw, ih);
        const std::vector<SCorner> text = TakeText();
        // Must stop the test on failure, because the lines below index the first picture.
        ASSERT_EQ(s_Pictures.size(), 1u);
        EXPECT_EQ(s_Pictures[0].strKind, "icon 68");
        // Compared with tolerance, as the text's width enters the sum and may round differently.
        EXPECT_FLOAT_EQ(s_Pictures[0].x, c.iconX);
        EXPECT_EQ(s_Pictures[0].w, iw);
        EXPECT_EQ(s_Pictures[0].h, ih);
        EXPECT_EQ(text, Expected(amount, c.textX, room, c.right, c.bordered));
    }
    // Right-aligned, the amount ends at the cell's end.
    DrawDollarsListCell(c_fX, c_fY, c_fW, c_iAlpha, 1234567, 2, 2, iw, ih);
    // The last Expected emptied the queue, so the largest x found belongs to this amount alone.
    float right = 0;
    for (const SCorner& corner : TakeText()) right = std::max(right, corner.x);
    EXPECT_NEAR(right, c_fX + c_fW + 1, 0.01f); // the shadow one unit beyond
}

TEST_F(ListCellsTest, ATextTooLongIsShrunkIntoTheCellAndNoRoomDrawsNone) {
    const std::u16string name = u"A team name far too long for so narrow a cell";
    DrawTeamListCell(c_fX, c_fY, 80, c_iAlpha, name.c_str(), false, true);
    const std::vector<SCorner> text = TakeText();
    ASSERT_FALSE(text.empty());
    for (const SCorner& corner : text) {
        // The text has from 124 to 180, just 56 units. The right bound allows one more unit for
        // the shadow, and both allow 0.01 for rounding.
        EXPECT_GE(corner.x, c_fX + 24 - 0.01f);
        EXPECT_LE(corner.x, c_fX + 80 + 1 + 0.01f);
    }
    // Narrower than the icon: the icon alone, no mirrored text.
    s_Pictures.clear();
    // The room would be 10 - 24 = -14, so the cell has to skip the text instead of scaling it to a
    // negative width.
    DrawTeamListCell(c_fX, c_fY, 10, c_iAlpha, name.c_str(), true, true);
    EXPECT_EQ(s_Pictures.size(), 1u);
    EXPECT_TRUE(TakeText().empty());
}

TEST_F(ListCellsTest, ParticipantRowsShowFlagNameInTheStateColourAndTheTeamIcon) {
    // A grey shadow, unlike the black one the row draws with, so that a row which failed to
    // restore the caller's colour would show.
    Font()->m_uShadowColour = 0xFF808080u;
    const std::u16string name = u"Dana";
    const float nameWidth = Font()->GetTextWidth(name.c_str());
    // The row replaces the top byte of the colour it is given with its alpha: 0xFF008000 at 200
    // becomes 0xC8008000.
    struct SCase {
        bool selected, teamIcon;
        uint32_t colour;
    } cases[] = {
        {true, true, 0xC8008000u},
        {false, true, 0xC8FFFFFFu},
        {false, false, 0xC8FFFFFFu},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.selected) + std::to_string(c.teamIcon));
        s_Pictures.clear();
        TakeText();
        DrawParticipantListRow(c_fX, c_fY, c_fW, c_iAlpha, name.c_str(), "fr", "xx", c.teamIcon, c.selected,
                               0xFF008000u, 0xFFFFFFFFu);
        const std::vector<SCorner> text = TakeText();
        std::vector<SPicture> pictures{{"flag fr", c_fX, c_fY, 24, 16, c_iAlpha}};
        // The team icon follows the name itself, not the cell's end: with a name 40 wide it stands
        // at 100 + 28 + 40 + 4 = 172.
        if (c.teamIcon) pictures.push_back({"icon 69", c_fX + 28 + nameWidth + 4, c_fY, 20, 20, c_iAlpha});
        EXPECT_EQ(s_Pictures, pictures);
        // The font's colours are the caller's again afterwards.
        EXPECT_EQ(Font()->m_uShadowColour, 0xFF808080u);
        EXPECT_EQ(Font()->m_uColour, 0xFFFFFFFFu);
        // The reference text must be drawn in the row's colours, so they are set for Expected and
        // then put back; the next case checks again that the row restores white and grey.
        Font()->m_uColour = c.colour;
        Font()->m_uShadowColour = 0xFF000000u;
        // The name has 200 - 28 = 172 units, or 148 when the team icon and its gap take another
        // 24.
        EXPECT_EQ(text, Expected(name, c_fX + 28, c_fW - 28 - (c.teamIcon ? 24 : 0), false));
        Font()->m_uColour = 0xFFFFFFFFu;
        Font()->m_uShadowColour = 0xFF808080u;
    }
    // With sponsored teams the emblem stands in for the flag, 20 wide.
    SponsoredTeam.SetInUse(true);
    s_Pictures.clear();
    DrawParticipantListRow(c_fX, c_fY, c_fW, c_iAlpha, name.c_str(), "fr", "xx", false, false, 0xFF008000u,
                           0xFFFFFFFFu);
    const std::vector<SCorner> text = TakeText();
    // The emblem passes through none of the recording hooks. Its width shows only in where the
    // name starts: 100 + 20 + 4 = 124.
    EXPECT_TRUE(s_Pictures.empty());
    Font()->m_uShadowColour = 0xFF000000u;
    Font()->m_uColour = 0xC8FFFFFFu;
    EXPECT_EQ(text, Expected(name, c_fX + 24, c_fW - 24, false));
}

} // namespace
