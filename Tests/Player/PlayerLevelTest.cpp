// The level table, the level texts and the level-up message after a match.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Player/PlayerItemServices.h"
#include "Player/PlayerLevel.h"

namespace {

struct SWorld {
    int64_t iEarnings = 0;
    const char16_t* szName = u"Ann";
    std::vector<std::u16string> titles, texts;
};
SWorld* g_pWorld = nullptr;

const char16_t* Texts(const char* key) {
    struct SText {
        const char* szKey;
        const char16_t* szText;
    };
    static const SText texts[] = {
        {"EPRTBEG", u"Rookie"}, {"EPRTAMA", u"Amateur"},  {"EPRTSPR", u"Semi-pro"}, {"EPRTPRO", u"Pro"},
        {"EPRTINT", u"Star"},   {"EPRTFLG", u"Legend"},   {"EPTLEV", u"Level"},     {"EPCPWP", u"%s is now %s!"},
    };
    for (const SText& t : texts)
        if (std::strcmp(t.szKey, key) == 0) return t.szText;
    return nullptr;
}

class PlayerLevelTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_pWorld = &world;
        PlayerItemServices.GetLifetimeEarnings = [] { return g_pWorld->iEarnings; };
        PlayerItemServices.LogInName = [] { return g_pWorld->szName; };
        PlayerItemServices.QueueMessageText = [](const char16_t* title, const char16_t* text) {
            g_pWorld->titles.push_back(title);
            g_pWorld->texts.push_back(text);
        };
        level.Localise(Texts);
    }
    void TearDown() override {
        PlayerItemServices = {};
        g_pWorld = nullptr;
    }

    SWorld world;
    CPlayerLevel level;
};

TEST_F(PlayerLevelTest, PointsGiveLevelRankStepAndText) {
    struct SCase {
        int64_t iPoints;
        int32_t iLevel, iRank, iStep;
        bool bBeginner;
        const char16_t* szText;
    };
    const SCase cases[] = {
        {-5, 0, 0, 0, true, u"Rookie Level 1"},
        {0, 0, 0, 0, true, u"Rookie Level 1"},
        {695, 0, 0, 0, true, u"Rookie Level 1"},
        {696, 1, 0, 1, false, u"Rookie Level 2"},
        {45307, 4, 0, 4, false, u"Rookie Level 5"},
        {45308, 5, 1, 0, false, u"Amateur Level 1"},
        {10265319, 24, 4, 4, false, u"Star Level 5"},
        {11999999, 24, 4, 4, false, u"Star Level 5"},
        {12000000, 25, 5, 0, false, u"Legend"},
        {4000000000LL, 25, 5, 0, false, u"Legend"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.iPoints);
        EXPECT_EQ(CPlayerLevel::LevelFromPoints(c.iPoints), c.iLevel);
        EXPECT_EQ(CPlayerLevel::IsBeginner(c.iPoints), c.bBeginner);
        EXPECT_EQ(CPlayerLevel::IsNotBeginner(c.iPoints), !c.bBeginner);
        EXPECT_EQ(std::u16string(level.FormatLevelTextForPoints(c.iPoints)), c.szText);
        EXPECT_EQ(level.RankType(), c.iRank);
        EXPECT_EQ(level.Step(), c.iStep);
    }
}

TEST_F(PlayerLevelTest, EachThresholdIsWhereItsLevelBegins) {
    for (int32_t l = 1; l < CPlayerLevel::c_iNumLevels; ++l) {
        SCOPED_TRACE(l);
        EXPECT_GT(CPlayerLevel::PointsForLevel(l), CPlayerLevel::PointsForLevel(l - 1));
        EXPECT_EQ(CPlayerLevel::LevelFromPoints(CPlayerLevel::PointsForLevel(l)), l);
        EXPECT_EQ(CPlayerLevel::LevelFromPoints(CPlayerLevel::PointsForLevel(l) - 1), l - 1);
    }
    EXPECT_EQ(CPlayerLevel::PointsForLevel(0), 0);
    EXPECT_EQ(CPlayerLevel::PointsForLevel(25), 12000000);
    EXPECT_EQ(CPlayerLevel::PointsForLevel(26), 12000000);
    EXPECT_EQ(CPlayerLevel::PointsForLevel(-1), 0);
}

TEST_F(PlayerLevelTest, TextsAreTheKeysUntilLocalisedAndNeverOverrunTheirField) {
    CPlayerLevel fresh;
    EXPECT_EQ(std::u16string(fresh.FormatLevelTextForPoints(3252)), u"EPRTBEG EPTLEV 3");
    world.iEarnings = 12000000;
    EXPECT_EQ(std::u16string(fresh.FormatLocalPlayerLevelText()), u"EPRTFLG");
    fresh.Localise([](const char* key) -> const char16_t* {
        return std::strcmp(key, "EPRTAMA") == 0 ? u"An amateur of very many words indeed" : nullptr;
    });
    const std::u16string text = fresh.FormatLevelTextForPoints(45308);
    EXPECT_EQ(text.size(), size_t(CPlayerLevel::c_iTextSize - 1));
    EXPECT_EQ(text, std::u16string(u"An amateur of very many words indeed").substr(0, 31));
    // The local user's text and the one for others are kept apart.
    EXPECT_EQ(std::u16string(fresh.FormatLocalPlayerLevelText()), u"EPRTFLG");
}

TEST_F(PlayerLevelTest, OnlyAHigherLevelIsReportedAfterAMatch) {
    struct SCase {
        const char* szName;
        int64_t iBefore, iAfter;
        const char16_t* szMessage; // null: nothing reported
    };
    const SCase cases[] = {
        {"level 4 to 5 across a rank", 22661, 45308, u"Ann is now Amateur Level 1!"},
        {"a step within the rank", 696, 3252, u"Ann is now Rookie Level 3!"},
        {"to the top rank", 10265319, 12000000, u"Ann is now Legend!"},
        {"points but the same rank and step", 45308, 81389, nullptr},
        {"no change", 45308, 45308, nullptr},
        {"level 5 down to 4: rank down, step up", 45308, 22661, nullptr},
        {"level 10 down to 9", 453411, 315646, nullptr},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        world.titles.clear();
        world.texts.clear();
        world.iEarnings = c.iBefore;
        level.StoreLocalPlayerPoints();
        world.iEarnings = c.iAfter;
        EXPECT_EQ(level.CheckForLevelUp(), c.szMessage != nullptr);
        if (c.szMessage) {
            EXPECT_EQ(world.texts, std::vector<std::u16string>{c.szMessage});
            EXPECT_EQ(world.titles, std::vector<std::u16string>{u""});
        } else {
            EXPECT_TRUE(world.texts.empty());
        }
    }
}

TEST(PlayerLevelFormatTest, OnlyTextsAreSubstitutedAndOnlyThoseGiven) {
    const std::u16string texts[2] = {u"A", u"B"};
    struct SCase {
        const char16_t* szFormat;
        int32_t iTexts, iSize;
        const char16_t* szExpected;
    };
    const SCase cases[] = {
        {u"%s and %s", 2, 64, u"A and B"},
        {u"%s, %s, %s", 2, 64, u"A, B, "},
        {u"%d %x %n %s%%", 1, 64, u"%d %x %n A%"},
        {u"trailing %", 0, 64, u"trailing %"},
        {u"%s%s%s", 2, 3, u"AB"},
        {u"", 2, 64, u""},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(&c - cases);
        char16_t out[64];
        std::memset(out, 0x55, sizeof out);
        CPlayerLevel::FormatText(out, c.iSize, c.szFormat, texts, c.iTexts);
        EXPECT_EQ(std::u16string(out), c.szExpected);
    }
}

} // namespace
