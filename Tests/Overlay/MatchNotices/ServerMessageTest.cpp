// The notice of messages waiting from the servers: its count, singular or
// plural, and its blink.
#include "Overlay/MatchNotices/ServerMessageOverlay.h"

#include <gtest/gtest.h>

#include "EnglishTable.h"

using OverlayTest::English;
using OverlayTest::Formatted;

namespace {

// Checks the lines that Compose returns for a number of waiting messages, a blink count and a
// horizontal offset. The fixture localises the overlay once the English table is in place, so the
// test can compare the composed lines with entries of the same table.
class ServerMessageTest : public OverlayTest::EnglishTableTest {
protected:
    void SetUp() override {
        EnglishTableTest::SetUp();
        ServerMessageOverlay.Localise();
    }
};

TEST_F(ServerMessageTest, OneMessageReadsSingularAndThreePluralInTheBlinksSecondHalf) {
    const struct {
        int32_t waiting;
        const char16_t* number;
        const char16_t* second;
    } cases[] = {{1, u"1", u"SMOTSM1"}, {3, u"3", u"SMOTSM2"}, {2, u"2", u"SMOTSM2"}};
    for (const auto& c : cases) {
        // A blink count of 25 is the first lit one: 24 further down gives no lines, while 49 still
        // does.
        const COverlayLines lines = ServerMessageOverlay.Compose(c.waiting, 25, 0.0f);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].sText, Formatted(u"SMOTYHU", {c.number}));
        EXPECT_EQ(lines[1].sText, English(c.second));
        EXPECT_EQ(lines[0].fY, 692.0f);
        EXPECT_EQ(lines[1].fY, 712.0f);
        for (const SOverlayLine& l : lines) {
            EXPECT_EQ(l.fX, 920.0f);
            EXPECT_EQ(l.fFitWidth, 176.0f);
            EXPECT_EQ(l.uColour, 0xFF00FFFFu);
        }
    }
    // Guards the loop above: if both keys gave the same text, singular and plural could not be
    // told apart.
    EXPECT_NE(English(u"SMOTSM1"), English(u"SMOTSM2"));
    EXPECT_TRUE(ServerMessageOverlay.Compose(0, 30, 0.0f).empty()) << "nothing waiting";
    EXPECT_TRUE(ServerMessageOverlay.Compose(3, 24, 0.0f).empty()) << "the blink's dark half";
    EXPECT_EQ(ServerMessageOverlay.Compose(3, 49, 128.0f)[0].fX, 920.0f + 128.0f) << "anchored right";
}

} // namespace
