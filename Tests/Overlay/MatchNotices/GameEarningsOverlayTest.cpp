// The earnings rows: what each shows, when it appears and with which sound,
// and the right-to-left layout mirrored about x 650.
#include "Overlay/MatchNotices/GameEarningsOverlay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EnglishTable.h"

using OverlayTest::English;

namespace {

using CGEO = CGameEarningsOverlay;
// Drives the earnings overlay through Show, Tick and Compose, and checks the row texts, the frame
// at which each row appears, the cues played and the layout in both directions. The fixture
// replaces the overlay's neighbours with hooks that give a fixed currency sign and record sounds.
// Those hooks capture nothing, so they reach the running test's sound list through this pointer,
// which is set only between SetUp and TearDown. Show has to come before the frames are counted,
// because the delays run from it.
std::vector<int32_t>* g_pSounds = nullptr;

class GameEarningsOverlayTest : public OverlayTest::EnglishTableTest {
protected:
    // The English table must be loaded before Localise, since the overlay's texts point into it.
    // Assigning a fresh overlay drops the counter, the sound flag and the rows left by an earlier
    // test.
    void SetUp() override {
        EnglishTableTest::SetUp();
        g_pSounds = &sounds;
        EarningsOverlayNeighbours.CurrencyText = [] { return u"$"; };
        EarningsOverlayNeighbours.PlaySound = [](int32_t s) { g_pSounds->push_back(s); };
        GameEarningsOverlay = CGameEarningsOverlay();
        GameEarningsOverlay.Localise();
        GameEarningsOverlay.SetVisible(true);
    }
    void TearDown() override {
        // Its texts point into the table released below.
        GameEarningsOverlay = CGameEarningsOverlay();
        // The hooks are put back before the pointer is cleared, so no recording hook is left to
        // write through null.
        EarningsOverlayNeighbours = SEarningsOverlayNeighbours();
        g_pSounds = nullptr;
        EnglishTableTest::TearDown();
    }
    // The shown rows' descriptions in a frame (the heading and footer aside).
    static std::vector<std::u16string> Descriptions(const COverlayLines& lines) {
        std::vector<std::u16string> d;
        // A frame is one heading, three lines a row and one footer: twelve rows give 1 + 36 + 1 =
        // 38 lines. Starting at 1 and stepping by 3 lands on each row's description. Testing i + 1
        // rather than size() - 1 stops before the footer and cannot wrap round on an empty frame.
        for (size_t i = 1; i + 1 < lines.size(); i += 3) d.push_back(lines[i].sText);
        return d;
    }
    static void Frames(int32_t n) {
        for (int32_t i = 0; i < n; ++i) GameEarningsOverlay.Tick();
    }

    std::vector<int32_t> sounds;
    // The figures agree with one another: 30 x 5 = 150, 150 x 3 = 450, two factors of 1 leave it
    // at 450, and 90% of that is 405. Each test has its own fixture, so it may change them freely.
    int32_t values[12] = {120, 30, 5, 150, 3, 450, 1, 450, 1, 450, 90, 405};
};

// A row is a sum with the currency sign, a factor with an X or a percentage. Rows 6 and 8 hold a
// factor of 1 here, which shows as a dash with a note giving the reason.
TEST_F(GameEarningsOverlayTest, TheRowsShowTheServersFiguresAsNumbersWithTheirNotes) {
    GameEarningsOverlay.Show(values, 1);
    const struct {
        int32_t row;
        const char16_t* description;
        std::u16string value, note;
        uint32_t colour;
    } rows[] = {
        {0, u"GEOTCAG", u"$120", OverlayTest::Formatted(u"GEOTMG", {u"120"}), 0xFFFFFFFF},
        {2, u"GEOTWM", u"X5", u"", 0xFFFFFFFF},
        {3, u"GEOTST", u"$150", u"", 0xFF00C000},
        {4, u"GEOTQPM", u"X3", English(u"GEOTPH"), 0xFFFFFFFF},
        {6, u"GEOTTGM", u"-", English(u"GEOTNATG"), 0xFFFFFFFF},
        {8, u"GEOTPPM", u"-", English(u"GEOTNAPP"), 0xFFFFFFFF},
        {10, u"GEOTTPG", u"90%", u"", 0xFFFFFFFF},
        {11, u"GEOTYE", u"$405", u"", 0xFF00FF00},
    };
    for (const auto& r : rows) {
        const CGEO::SItem& item = GameEarningsOverlay.Item(r.row);
        EXPECT_EQ(item.sDescription, English(r.description)) << r.row;
        EXPECT_EQ(item.sValue, r.value) << r.row;
        EXPECT_EQ(item.sNote, r.note) << r.row;
        EXPECT_EQ(item.uColour, r.colour) << r.row;
    }
    // Above 1 the same two rows turn into plain factors, and row 6 loses its note.
    values[6] = 2;
    values[8] = 3;
    GameEarningsOverlay.Show(values, 1);
    EXPECT_EQ(GameEarningsOverlay.Item(6).sValue, u"X2");
    EXPECT_EQ(GameEarningsOverlay.Item(6).sNote, u"");
    EXPECT_EQ(GameEarningsOverlay.Item(8).sValue, u"X3");
}

// The description depends on the factor and the result together. A factor of 5 gives the same text
// for results 2 and 3, while a factor of 1 reads GEOTLM for result 2 but GEOTDM for results 1 and
// 3.
TEST_F(GameEarningsOverlayTest, TheSecondRowNamesTheMultiplierOfTheResult) {
    const struct {
        int32_t e2, result;
        const char16_t* key;
    } cases[] = {{5, 2, u"GEOTWM"}, {5, 3, u"GEOTWM"}, {3, 2, u"GEOTSDM"}, {1, 2, u"GEOTLM"},
                 {1, 3, u"GEOTDM"}, {2, 4, u"GEOTDM"}, {1, 1, u"GEOTDM"}};
    for (const auto& c : cases) {
        values[2] = c.e2;
        GameEarningsOverlay.Show(values, c.result);
        EXPECT_EQ(GameEarningsOverlay.Item(2).sDescription, English(c.key)) << c.e2 << " " << c.result;
    }
}

TEST_F(GameEarningsOverlayTest, RowsAppearByTheirDelaysInQuarterFramesEachWithItsSoundOnce) {
    GameEarningsOverlay.Show(values, 1);
    EXPECT_EQ(Descriptions(GameEarningsOverlay.Compose(false)).size(), 0u) << "counter 0: none yet";
    Frames(1);
    EXPECT_EQ(Descriptions(GameEarningsOverlay.Compose(false)).size(), 1u);
    EXPECT_EQ(sounds, std::vector<int32_t>{CGEO::eSound_Item});
    // 1 + 211 frames bring the counter to 212, one short of the last row's start, so eleven rows
    // show and the reveal is still open.
    Frames(211);
    EXPECT_EQ(Descriptions(GameEarningsOverlay.Compose(false)).size(), 11u) << "counter 212";
    EXPECT_FALSE(GameEarningsOverlay.IsAllRevealed());
    Frames(1);
    EXPECT_EQ(GameEarningsOverlay.FrameCounter(), 213);
    EXPECT_EQ(Descriptions(GameEarningsOverlay.Compose(false)).size(), 12u) << "row 11 from 213";
    EXPECT_TRUE(GameEarningsOverlay.IsAllRevealed());
    EXPECT_FALSE(GameEarningsOverlay.IsRevealing());
    // One cue a row, in row order: rows 3, 5, 7 and 9 have cue 1, the last row has cue 2 and the
    // others have the item cue, 0.
    const std::vector<int32_t> cues = {0, 0, 0, 1, 0, 1, 0, 1, 0, 1, 0, 2};
    EXPECT_EQ(sounds, cues);
    GameEarningsOverlay.Compose(false);
    EXPECT_EQ(sounds.size(), 12u) << "each row sounds once";
    // Hidden, the counter stands.
    GameEarningsOverlay.SetVisible(false);
    Frames(5);
    EXPECT_EQ(GameEarningsOverlay.FrameCounter(), 213);
}

// With the flag off the delays are dropped as well as the sounds: one tick is enough for all
// twelve rows, where the timed reveal needs 213.
TEST_F(GameEarningsOverlayTest, WithoutTheSoundFlagEveryRowShowsAtOnceInSilence) {
    GameEarningsOverlay.SetSoundFlag(false);
    GameEarningsOverlay.Show(values, 1);
    Frames(1);
    EXPECT_EQ(Descriptions(GameEarningsOverlay.Compose(false)).size(), 12u);
    EXPECT_TRUE(sounds.empty());
    EXPECT_TRUE(GameEarningsOverlay.IsAllRevealed());
}

TEST_F(GameEarningsOverlayTest, RightToLeftMirrorsTheRowsAbout650AndGapsAddAboveTheirRows) {
    GameEarningsOverlay.SetSoundFlag(false);
    GameEarningsOverlay.Show(values, 1);
    Frames(1);
    // Both layouts are composed from the same state, so line i of one is the counterpart of line i
    // of the other.
    const COverlayLines ltr = GameEarningsOverlay.Compose(false), rtl = GameEarningsOverlay.Compose(true);
    ASSERT_EQ(ltr.size(), 38u);
    ASSERT_EQ(rtl.size(), ltr.size());
    EXPECT_EQ(ltr[0].fX, 656.0f);
    EXPECT_EQ(ltr[0].fY, 188.0f);
    for (size_t i = 1; i + 1 < ltr.size(); ++i) {
        // Each left edge meets a right edge as far from 650 on the other side.
        const float l =
            ltr[i].fX +
            (ltr[i].fFitWidth > 0.0f && ltr[i].eFormat == QvFontFormat_RightJustified ? ltr[i].fFitWidth : 0.0f);
        // For a fitted right-justified line fX is the left of its box, so the edge the text rests
        // on is fX + fFitWidth; for the others it is fX itself. A line resting at 500 one way must
        // rest at 800 the other way.
        const float r =
            rtl[i].fX +
            (rtl[i].fFitWidth > 0.0f && rtl[i].eFormat == QvFontFormat_RightJustified ? rtl[i].fFitWidth : 0.0f);
        EXPECT_FLOAT_EQ(650.0f - l, r - 650.0f) << i;
        // Mirroring also swaps the justification; moving the line alone would make its text run
        // the wrong way from its edge.
        EXPECT_NE(ltr[i].eFormat, rtl[i].eFormat) << i;
        EXPECT_EQ(ltr[i].fY, rtl[i].fY);
    }
    // Rows 20 apart, with the gaps of rows 4, 6, 8, 9 and 11 above them.
    const float gaps[12] = {0, 0, 0, 0, 10, 0, 10, 0, 10, 10, 0, 10};
    // A gap is added before its row is checked, so it also moves the rows below. Row 4 stands at
    // 246 + 80 + 10 = 336 and row 11 at 246 + 220 + 50 = 516.
    float y = 246.0f;
    for (int32_t row = 0; row < 12; ++row) {
        y += gaps[row];
        EXPECT_EQ(ltr[1 + 3 * row].fY, y) << row;
        y += 20.0f;
    }
    EXPECT_EQ(ltr.back().sText, English(u"GEOTQPD"));
    EXPECT_EQ(ltr.back().fY, 188.0f + 392.0f - 24.0f);
    EXPECT_EQ(ltr.back().eFormat, QvFontFormat_LeftJustified);
    EXPECT_EQ(rtl.back().eFormat, QvFontFormat_RightJustified);
}

} // namespace
