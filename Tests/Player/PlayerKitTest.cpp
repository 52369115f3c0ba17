// The kit manager: the catalogue's ids, names and values as the lists hold
// them, look-ups, the colour-clash rules, the team-kit sync with the server,
// prices and the resolution of an online match's kits, against fakes of the
// online services and the kit screen.
#include "Player/PlayerKit.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "MatchCore/MatchState/GameAssert.h"
#include "LangGen.h"
#include "Player/PlayerItemServices.h"
#include "QvSystem/QvBatch2D/ScreenVertices.h"
#include "QvSystem/QvEffect/EffectTexts.h"
#include "QvSystem/QvEffect/QvEffect.h"
#include "QvSystem/QvLocal/QvLocal.h"
#include "QvSystem/QvGraph9/GraphicsFixture.h"
#include "QvSystem/QvIndBuf/QvIndBuf.h"
#include "QvSystem/QvSprite/QvSprite.h"
#include "QvSystem/QvTexture/QvTexture.h"
#include "QvSystem/QvTexture/TextureFiles.h"
#include "QvSystem/QvVertBuf/QvVertBuf.h"
#include "Team/SponsoredTeam.h"
#include "Team/TeamKit.h"
#include "Team/TeamServices.h"

namespace {

// Ids by (category, position) for reading the cases.
constexpr int32_t c_White = 8000, c_Black = 8001, c_DarkRed = 8002, c_DarkBlue = 8004, c_LightCyan = 8007,
                  c_DarkGreen = 8008, c_DarkYellow = 8010, c_DarkOrange = 8012, c_LightPink = 8019,
                  c_LightLilac = 8021, c_LightGrey = 8023, c_DarkPurple = 8016;
// In the ids used here the usual form is 8000 plus 100 for each category plus the position: 8102
// is category 1, position 2. Six items, 1900 to 1905, stand outside that pattern, so an id must be
// looked up and not worked out.
constexpr int32_t c_SecondWhite = 1902, c_SecondBlack = 8101, c_SecondRed = 8102;
// The clash cases below count c_SleevesAndBorder as a half pattern, one where the second colour
// matters, and c_Sleeves as not one.
constexpr int32_t c_Plain = 1903, c_Sleeves = 8201, c_SleevesAndBorder = 8202;

// What the services and the kit screen were asked, and what they answer.
struct SFakeServices {
    int32_t teamId = 7;
    bool hasOwnRecord = true, hasOpponentRecord = true;
    // Ten ids in two runs of five, the home kit first and then the away kit. Within a run they
    // stand in category order: main colour, second colour, shirt, shorts, socks.
    int32_t own[10] = {};
    int32_t opponent[10] = {};
    // 0 is the home kit and 1 the away kit, which also chooses the run of five in own that an edit
    // touches.
    int32_t kitBeingEdited = 0;
    struct SItem {
        int32_t id, type, price;
    };
    std::vector<SItem> teamItems;
    std::vector<std::string> errors, warnings;
    std::vector<std::pair<int32_t, int32_t>> purchases;
    std::vector<std::vector<int32_t>> queuedKits;
};
// The hooks below are lambdas without captures, so they reach the running test's fake through this
// pointer. It must be set whenever a hook can be called.
SFakeServices* g_pFake = nullptr;

void InstallFakes() {
    // Starts from a blank table, so that no hook set by an earlier test stays in place beside the
    // fakes.
    PlayerItemServices = SPlayerItemServices{};
    PlayerItemServices.GetTeamID = [](bool second) { return second ? 99 : g_pFake->teamId; };
    PlayerItemServices.GetTeamKitItemIds = [](bool second, int32_t (&ids)[10]) {
        // When the record is absent the hook answers false and leaves ids as they were, so the
        // caller has to heed the result before it reads them.
        if (second ? !g_pFake->hasOpponentRecord : !g_pFake->hasOwnRecord) return false;
        for (int i = 0; i < 10; ++i) ids[i] = second ? g_pFake->opponent[i] : g_pFake->own[i];
        return true;
    };
    PlayerItemServices.QueueSettingTeamKit = [](int32_t teamId, const int32_t (&ids)[10]) {
        // Team id and item ids go into one row of eleven numbers, so a test can compare a whole
        // request in one line.
        std::vector<int32_t> v{teamId};
        v.insert(v.end(), ids, ids + 10);
        g_pFake->queuedKits.push_back(v);
    };
    PlayerItemServices.QueueError = [](const char* title, const char* text) {
        g_pFake->errors.push_back(std::string(title) + ": " + text);
    };
    PlayerItemServices.QueueWarning = [](const char* title, const char* text) {
        g_pFake->warnings.push_back(std::string(title) + ": " + text);
    };
    PlayerItemServices.GetNumAvailableTeamItems = [] { return (int32_t)g_pFake->teamItems.size(); };
    PlayerItemServices.GetAvailableTeamItem = [](int32_t i, int32_t& id, int32_t& type, int32_t& price) {
        // at() throws for an index outside the list, so a loop that runs past the count fails the
        // test loudly.
        const SFakeServices::SItem& item = g_pFake->teamItems.at((size_t)i);
        id = item.id;
        type = item.type;
        price = item.price;
        return true;
    };
    PlayerItemServices.KitBeingEdited = [] { return g_pFake->kitBeingEdited; };
    PlayerItemServices.KitClashWarningTitle = [] { return "KITCLASHTITLE"; };
    PlayerItemServices.KitClashWarningText = [] { return "KITCLASHTEXT"; };
    PlayerItemServices.PurchaseKitItem = [](int32_t id, int32_t price) { g_pFake->purchases.push_back({id, price}); };
}

void SetKit(int32_t iTeam, int32_t eKitType, const uint16_t (&ids)[5]) {
    Team.SetPlayerKitUniqueItemIDData(iTeam, eKitType, ids);
}
std::vector<uint16_t> KitOf(int32_t iTeam, int32_t eKitType) {
    const uint16_t* ids = Team.PlayerKitItemUniqueItemIDData(iTeam, eKitType);
    // Copies the five ids out, so that a kit can be compared as a whole and a later change to Team
    // does not alter what was read.
    return {ids, ids + 5};
}

// Several tests feed ids the catalogue does not know, and reports about those are no failure here.
// The painting tests put in a sink of their own that keeps the texts.
void IgnoreAsserts(const char*, void*) {}

// The catalogue loaded without reading the masks; the fakes installed.
class PlayerKitTest : public GraphicsFixture {
protected:
    void SetUp() override {
        GraphicsFixture::SetUp();
        ASSERT_TRUE(Init());
        SetGameAssertSink(IgnoreAsserts, nullptr);
        g_pFake = &m_Fake;
        InstallFakes();
        // With loading off, the mask types are made under their names but no file is read, so
        // LoadAllItems succeeds without the masks being there. Tests that need the pixels switch
        // it on again.
        QvTexture.m_bLoadEnable = false;
        PlayerKit = CPlayerKit();
        ASSERT_TRUE(PlayerKit.LoadAllItems());
        // PlayerKit, Team and TeamKit are globals. They are set anew so that a kit chosen in one
        // test cannot decide a clash in the next; the default kits are also what several tests
        // expect to find where nothing was applied.
        Team = CTeam();
        TeamKit.SetDefaultOwnKits();
        TeamKit.SetDefaultKeeperKits();
        TeamKit.SetDefaultMatchKits();
    }
    void TearDown() override {
        PlayerKit.ReleaseAll();
        QvTexture.ReleaseAllTypes();
        QvTexture.m_bLoadEnable = true;
        // The service tables are emptied before g_pFake becomes null, since a hook still in place
        // would read through the null pointer. The sink goes too, so that a later report does not
        // reach into a finished test.
        PlayerItemServices = SPlayerItemServices{};
        TeamServices = STeamServices{};
        SetGameAssertSink(nullptr, nullptr);
        g_pFake = nullptr;
        GraphicsFixture::TearDown();
    }
    SFakeServices m_Fake;
};

TEST_F(PlayerKitTest, TheListsHoldTheCatalogueWithItsIdsNamesValuesAndOrder) {
    struct Case {
        int32_t iCategory, iPosition;
        uint16_t uId;
        const char16_t* szName;
        const char* szValue;
    };
    const Case cases[] = {
        {0, 0, 8000, u"White", "FFF8F8F8"},
        {0, 9, 1900, u"Light Green", "FF6BB26C"},
        {0, 14, 1901, u"Dark Brown", "FF725036"},
        {0, 23, 8023, u"Light Grey", "FFB3B7BA"},
        {1, 0, 1902, u"White", "FFF8F8F8"},
        {1, 1, 8101, u"Black", "FF202020"},
        {2, 0, 1903, u"Plain", "Shirt/Plain"},
        {2, 3, 8203, u"Narrow Vert. Stripes", "Shirt/NarrowVertStripes"},
        {2, 23, 8223, u"Wide Cross", "Shirt/WideCross"},
        {3, 0, 8300, u"Plain 1", "Shorts/Plain1"},
        {3, 1, 1904, u"Plain 2", "Shorts/Plain2"},
        {3, 16, 8316, u"Thin Horiz. Stripes 1", "Shorts/ThinHorizStripes1"},
        {4, 0, 1905, u"Plain 1", "Socks/Plain1"},
        {4, 12, 8412, u"Double Stripe 3", "Socks/DoubleStripe3"},
        {4, 23, 8423, u"Stripe Pattern 4", "Socks/StripePattern4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uId);
        const SPlayerItem* item = PlayerKit.Item(c.iCategory, c.iPosition);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->m_uUniqueItemID, c.uId);
        EXPECT_EQ(std::u16string(item->m_szName), c.szName);
        EXPECT_STREQ(item->m_szAsset, c.szValue);
        EXPECT_EQ(item->m_uSlot, (uint32_t)c.iCategory);
        // The sort order rises by ten from 10, so position 0 has 10 and position 23 has 240.
        EXPECT_EQ(item->m_uSortOrder, (uint32_t)(10 * (c.iPosition + 1)));
        // Categories 0 and 1 hold colours, whose value is eight hex digits; the three pattern
        // categories hold a texture name. The kind tells a reader which of the two m_szAsset is.
        EXPECT_EQ(item->m_uAssetKind, c.iCategory < 2 ? 1u : 2u);
        EXPECT_EQ(item->m_uPrice, 1000u);
        EXPECT_EQ(item->m_uFlags, 3u);
    }
    for (int32_t c = 0; c < 5; ++c) EXPECT_EQ(PlayerKit.NumItems(c), 24) << c;
    EXPECT_EQ(PlayerKit.Item(0, 24), nullptr);
    // The text value is read as a number with its alpha in the top byte, so "FFF8F8F8" would come
    // out as 0xFFF8F8F8.
    EXPECT_EQ(PlayerKit.Colour(0, 19), 0xFFFF9CF8u);
    EXPECT_EQ(PlayerKit.Colour(1, 4), 0xFF0924A7u);
    // Every mask was asked for by its name below the kit folder.
    EXPECT_NE(QvTexture.FindType("PlayerKit/Shirt/NarrowHorizStripesSleeves"), nullptr);
    EXPECT_NE(PlayerKit.PatternTexture(3, 16), nullptr);
    EXPECT_EQ(PlayerKit.PatternTexture(3, 16), QvTexture.FindType("PlayerKit/Shorts/ThinHorizStripes1"));
}

TEST_F(PlayerKitTest, LookUpsFindTheFirstCategoryAndAnAbsentIdIsPositionZero) {
    struct Case {
        int32_t id;
        bool bFound;
        int32_t iCategory, iPosition;
    };
    // 8424 and 1906 lie one past the end of their runs. 8000 + 65536 has the same low 16 bits as
    // 8000, so a look-up that cut the id to the item's 16-bit field would wrongly find White.
    for (const Case& c : {Case{1900, true, 0, 9}, Case{8000, true, 0, 0}, Case{8101, true, 1, 1},
                          Case{1905, true, 4, 0}, Case{8424, false, 0, 0}, Case{1906, false, 0, 0},
                          Case{8000 + 65536, false, 0, 0}, Case{-1, false, 0, 0}}) {
        SCOPED_TRACE(c.id);
        // -7 is no valid answer, so a look-up that reports success without writing both results
        // shows up.
        int32_t category = -7, position = -7;
        EXPECT_EQ(PlayerKit.FindItem(c.id, category, position), c.bFound);
        if (c.bFound) {
            EXPECT_EQ(category, c.iCategory);
            EXPECT_EQ(position, c.iPosition);
            EXPECT_EQ(PlayerKit.FindItemInCategory(c.iCategory, c.id), c.iPosition);
            EXPECT_EQ(PlayerKit.ItemListIndex(c.iCategory, c.id), c.iPosition);
        }
        for (int32_t k = 0; k < 5; ++k) {
            if (!c.bFound || k != c.iCategory) {
                // A 0 from ItemListIndex can mean the first item or an id that is not in the
                // category. Code that must tell them apart has to use FindItemInCategory, which
                // gives -1 for an absent id.
                EXPECT_EQ(PlayerKit.ItemListIndex(k, c.id), 0) << k;
            }
        }
    }
    EXPECT_EQ(PlayerKit.FindItemInCategory(1, 8000), -1) << "a main colour is not a second colour";
    EXPECT_EQ(PlayerKit.FindItemInCategory(5, 8000), -1);
    EXPECT_EQ(PlayerKit.ItemListIndex(-1, 8000), 0);
}

TEST_F(PlayerKitTest, AMaskThatDoesNotLoadFailsTheLoadAndReleaseEmptiesTheLists) {
    PlayerKit.ReleaseAll();
    EXPECT_EQ(PlayerKit.NumItems(0), 0);
    EXPECT_EQ(PlayerKit.PatternTexture(2, 0), nullptr);
    // The mask types made in SetUp hold no pixels but would still be found by name, so they are
    // dropped. Only then does the load go to the disk and fail.
    QvTexture.ReleaseAllTypes();
    QvTexture.m_bLoadEnable = true; // no masks in the scratch folder
    EXPECT_FALSE(PlayerKit.LoadAllItems());
    // The categories are filled in order, colours before patterns, and the load stops at the first
    // failure. What was listed before stays listed, so after a failed load the catalogue is partly
    // filled until ReleaseAll.
    EXPECT_EQ(PlayerKit.NumItems(2), 0) << "the first mask failed";
    EXPECT_EQ(PlayerKit.NumItems(1), 24) << "the colours before it are listed";
    EXPECT_FALSE(PlayerKit.LoadTextures());
    EXPECT_FALSE(PlayerKit.LoadEmblem());
}

TEST_F(PlayerKitTest, KitColoursClashByGroupAndBySecondColoursOnHalfPatterns) {
    struct Case {
        const char* szWhat;
        // Main colour, second colour and shirt pattern of each side. Main colours clash by group,
        // so two different ids can still clash. The second colours come in only when both shirts
        // have a half pattern: white with black against black with white then clashes, while with
        // one half pattern it does not.
        int32_t home[3], away[3];
        bool bClash;
    };
    const Case cases[] = {
        {"the same main colour", {c_DarkBlue, c_SecondWhite, c_Plain}, {c_DarkBlue, c_SecondRed, c_SleevesAndBorder},
         true},
        {"red against orange (table B)", {c_DarkRed, c_SecondWhite, c_Plain}, {c_DarkOrange, c_SecondWhite, c_Plain},
         true},
        {"red against blue", {c_DarkRed, c_SecondWhite, c_Plain}, {c_DarkBlue, c_SecondWhite, c_Plain}, false},
        {"white on plain against black with white", {c_White, c_SecondBlack, c_Plain},
         {c_Black, c_SecondWhite, c_Plain}, false},
        {"the same with both half patterns", {c_White, c_SecondBlack, c_SleevesAndBorder},
         {c_Black, c_SecondWhite, c_SleevesAndBorder}, true},
        {"only one half pattern", {c_White, c_SecondBlack, c_SleevesAndBorder},
         {c_Black, c_SecondWhite, c_Sleeves}, false},
        {"light cyan is white", {c_White, c_SecondBlack, c_Plain}, {c_LightCyan, c_SecondBlack, c_Plain}, true},
        {"light pink is white", {c_LightPink, c_SecondBlack, c_Plain}, {c_White, c_SecondBlack, c_Plain}, true},
        {"light lilac is white", {c_White, c_SecondBlack, c_Plain}, {c_LightLilac, c_SecondBlack, c_Plain}, true},
        {"light grey is white", {c_White, c_SecondBlack, c_Plain}, {c_LightGrey, c_SecondBlack, c_Plain}, true},
        {"an unknown main colour tests as white", {12345, c_SecondBlack, c_Plain}, {c_White, c_SecondBlack, c_Plain},
         true},
        {"an unknown pattern tests as plain", {c_White, c_SecondBlack, 4242}, {c_Black, c_SecondWhite, 4343},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szWhat);
        EXPECT_EQ(PlayerKit.DoKitColoursClash(c.home[0], c.home[1], c.home[2], c.away[0], c.away[1], c.away[2]),
                  c.bClash);
        // The rule has to be symmetric, so each case is asked with the sides exchanged as well; a
        // clash table filled on one side only would show here.
        EXPECT_EQ(PlayerKit.DoKitColoursClash(c.away[0], c.away[1], c.away[2], c.home[0], c.home[1], c.home[2]),
                  c.bClash)
            << "either way round";
    }
}

TEST_F(PlayerKitTest, TheUsersTeamRecordFillsTheOwnKitsByTheCategoryEachIdIsListedIn) {
    // Two ids in the away half are out of the ordinary: 9999 is not in the catalogue, and 8000, a
    // main colour, stands in the shorts' place.
    const int32_t ids[10] = {8005, 8103, 8204, 8305, 8406, /* away */ 9999, 8110, 1903, 8000, 8407};
    for (int i = 0; i < 10; ++i) m_Fake.own[i] = ids[i];
    PlayerKit.ApplyTeamKitItemsFromInventory();
    const uint16_t home[5] = {8005, 8103, 8204, 8305, 8406};
    for (int s = 0; s < 5; ++s) EXPECT_EQ(TeamKit.GetItem(0, s), home[s]) << s;
    // The unknown id is skipped; the main colour 8000 in the shorts' place
    // goes to the main colour.
    const uint16_t away[5] = {8000, 8110, 1903, 1904, 8407};
    for (int s = 0; s < 5; ++s) EXPECT_EQ(TeamKit.GetItem(1, s), away[s]) << s;

    TeamKit.SetDefaultOwnKits();
    // Team id -1 stands for having no team. The defaults are set again first, so that the 1900
    // checked below can only come from them and not from the ids applied above.
    m_Fake.teamId = -1;
    PlayerKit.ApplyTeamKitItemsFromInventory();
    EXPECT_EQ(TeamKit.GetItem(0, 0), 1900) << "no team, nothing taken";
}

TEST_F(PlayerKitTest, APickedItemThatClashesWarnsOtherwiseThePurchaseRuns) {
    // The home shirt is white and the away shirt dark blue, both on a plain pattern, so in this
    // test the main colours alone decide.
    const int32_t ids[10] = {c_White, c_SecondBlack, c_Plain, 8300, 1905, c_DarkBlue, c_SecondWhite, c_Plain, 8300,
                             1905};
    for (int i = 0; i < 10; ++i) m_Fake.own[i] = ids[i];
    m_Fake.kitBeingEdited = 1;
    // The item is tried in the kit being edited and the pair is then tested for a clash. Light
    // grey in the away kit meets the white home shirt, so the warning is queued in place of the
    // purchase.
    PlayerKit.CheckKitItemPurchase(c_LightGrey, 250); // away main colour: white's group
    EXPECT_EQ(m_Fake.warnings, std::vector<std::string>{"KITCLASHTITLE: KITCLASHTEXT"});
    EXPECT_TRUE(m_Fake.purchases.empty());

    // Dark red against the white home kit is no clash, so the id and price go on to the purchase
    // unchanged. The fake does not alter its record, so the away kit is still dark blue for the
    // next check.
    PlayerKit.CheckKitItemPurchase(c_DarkRed, 250);
    ASSERT_EQ(m_Fake.purchases.size(), 1u);
    EXPECT_EQ(m_Fake.purchases[0], std::make_pair(c_DarkRed, 250));

    m_Fake.kitBeingEdited = 0;
    PlayerKit.CheckKitItemPurchase(c_DarkBlue, 90); // home main as the away one
    EXPECT_EQ(m_Fake.warnings.size(), 2u);
    PlayerKit.CheckKitItemPurchase(8999, 90);
    EXPECT_EQ(m_Fake.warnings.size(), 2u) << "an unknown item does nothing";
    EXPECT_EQ(m_Fake.purchases.size(), 1u);
}

TEST_F(PlayerKitTest, ABoughtItemGoesIntoTheKitBeingEditedAndTheTenIdsAreQueued) {
    // The numbers 1 to 10 are not catalogue items. They show by their value which places were
    // copied over untouched, and that the old ids are passed on without a look-up.
    const int32_t ids[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    for (int i = 0; i < 10; ++i) m_Fake.own[i] = ids[i];
    m_Fake.kitBeingEdited = 1;
    PlayerKit.QueueSetTeamKitWithItem(8310); // a shorts pattern
    m_Fake.kitBeingEdited = 0;
    PlayerKit.QueueSetTeamKitWithItem(8102); // a second colour
    PlayerKit.QueueSetTeamKitWithItem(77);   // unknown: nothing queued
    ASSERT_EQ(m_Fake.queuedKits.size(), 2u);
    // The leading 7 is the team id. A shorts pattern is category 3, and in the away kit its place
    // is 5 + 3 = 8 counting from 0, so it replaces the 9.
    EXPECT_EQ(m_Fake.queuedKits[0], (std::vector<int32_t>{7, 1, 2, 3, 4, 5, 6, 7, 8, 8310, 10}));
    // The second request starts again from the server's record and not from the first request, so
    // the 9 is back and only place 1 has changed.
    EXPECT_EQ(m_Fake.queuedKits[1], (std::vector<int32_t>{7, 1, 8102, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST_F(PlayerKitTest, TeamItemPricesReachTheirItemsAndEachUnknownKitItemGivesOneError) {
    // Item types 1 to 5 are the kit categories 0 to 4. Types 31 and 6 lie outside that range and
    // are passed over without an error, although their ids 8000 and 8001 are in the catalogue.
    m_Fake.teamItems = {{8003, 1, 400},          {0x70000 | 8205, 3, 650}, {1905, 5, 0},
                        {8777, 2, 10},           {8000, 31, 5},            {8888, 4, 20},
                        {8001, 6, 99}};
    // Unknown items are reported, but they neither fail the call nor stop it: the price of 1905
    // comes before them and that of 8205 too, and both errors are still queued.
    EXPECT_TRUE(PlayerKit.ApplyTeamItemMallPrices());
    EXPECT_EQ(PlayerKit.Item(0, 3)->m_uPrice, 400u);
    // 0x70000 | 8205 carries more bits above the 16 of the unique id; these are masked off before
    // the look-up.
    EXPECT_EQ(PlayerKit.Item(2, 5)->m_uPrice, 650u) << "the unique id is the low 16 bits";
    // A price of 0 is taken as given and replaces the 1000 the item started with.
    EXPECT_EQ(PlayerKit.Item(4, 0)->m_uPrice, 0u);
    EXPECT_EQ(PlayerKit.Item(0, 0)->m_uPrice, 1000u) << "other item types are not kit prices";
    EXPECT_EQ(PlayerKit.Item(0, 1)->m_uPrice, 1000u);
    const std::string text = "Player Kit Manager: TeamItemMall item (of type eItemType_KitMainColor to "
                             "eTeamItemType_KitSocksPattern) with UniqueItemID %u|is not known by player kit system!";
    auto expected = [&](unsigned id) {
        // Puts the id in place of the %u, which gives the exact text the manager should have
        // queued.
        std::string s = text;
        s.replace(s.find("%u"), 2, std::to_string(id));
        return s;
    };
    EXPECT_EQ(m_Fake.errors, (std::vector<std::string>{expected(8777), expected(8888)}));
}

TEST_F(PlayerKitTest, ItemNamesComeFromTheOpenLanguageFileByIdAndKeepTheirFieldsSize) {
    // At 70 characters the name is longer than the item's field, which holds 64 with its
    // terminator. Only the first 63 may be kept, or the copy would run into the fields behind it.
    const std::string longName(70, 'x');
    const LangGen::Result table = LangGen::Convert("1900 \"Lime\"\n8000 \"" + longName + "\"\n8423 \"Zigzag\"\n");
    ASSERT_TRUE(table.bOk) << table.strError;
    // The path is put together from the same settings that name the language file when it is
    // opened, so the folders and the extension have to agree with QvConfig.
    const std::filesystem::path file = std::filesystem::path(QvConfig.ApplicationReadPath) / QvConfig.AssetDir /
                                       QvConfig.LocalTypeDir / (std::string("English") + QvConfig.LocalTypeExt);
    std::filesystem::create_directories(file.parent_path());
    TestSupport::WriteFileBytes(file, table.strBytes);
    std::snprintf(QvConfig.LocalLanguage, sizeof QvConfig.LocalLanguage, "English");
    ASSERT_TRUE(QvLocal.OpenLanguageFile()) << AllMessages();
    // The texts are looked up by item id in the language file, so this has to run while the file
    // is open. It returns true although most of the items have no text in this small table.
    EXPECT_TRUE(PlayerKit.LocaliseItemNames());
    QvLocal.CloseLanguageFile();
    EXPECT_EQ(std::u16string(PlayerKit.Item(0, 9)->m_szName), u"Lime");
    EXPECT_EQ(std::u16string(PlayerKit.Item(4, 23)->m_szName), u"Zigzag");
    EXPECT_EQ(std::u16string(PlayerKit.Item(0, 0)->m_szName), std::u16string(63, u'x')) << "63 and the terminator";
    EXPECT_EQ(std::u16string(PlayerKit.Item(1, 1)->m_szName), u"Black") << "no text: the name stays";
}

TEST_F(PlayerKitTest, TheTeamRecordsReachTheCatalogueThroughTheirTable) {
    // Team asks for catalogue data through its services table, which is not filled in SetUp.
    // Without this call the look-ups below would not reach PlayerKit.
    InstallPlayerKitTeamServices();
    const uint16_t kit[5] = {1901, 8105, 8210, 8300, 1905};
    SetKit(1, CTeam::eKitType_Outfield, kit);
    EXPECT_EQ(Team.PlayerKitItemIndex(1, CTeam::eKitType_Outfield, CTeam::eKitSlot_MainColour), 14);
    EXPECT_EQ(Team.PlayerKitItemIndex(1, CTeam::eKitType_Outfield, CTeam::eKitSlot_ShirtPattern), 10);
    // The colours are worked out here from the item ids and kept, so they have to be updated after
    // a kit is changed and before they are read.
    Team.UpdateKitColours();
    EXPECT_EQ(Team.MainColour(1, CTeam::eKitType_Outfield), 0xFF725036u);
    EXPECT_EQ(Team.PatternColour(1, CTeam::eKitType_Outfield), 0xFF2E8AE9u);
    TeamKit.NextItem(0, CTeam::eKitSlot_MainColour); // 1900 at position 9
    // Position 9 steps on to position 10, whose id is 8010. The step goes by place in the list,
    // not by number: 1900 + 1 would have been Dark Brown at position 14.
    EXPECT_EQ(TeamKit.GetItem(0, CTeam::eKitSlot_MainColour), 8010);
}

TEST_F(PlayerKitTest, AnEmblemIsOneDrawOfItsTextureOverItsRectangleThroughTheFilledTable) {
    QvTexture.m_bLoadEnable = true;
    EffectTexts::Write("SM2_2D_VertCol_BaseTex", EffectTexts::c_szPlain);
    // LoadEmblems goes through the rows of the team table, so each one needs a picture on disk,
    // however small.
    for (int32_t row = 0; row < SponsoredTeam_c_iMaxTeams; ++row)
        TextureFiles::WriteTGA(std::string("Assets/Texture/SponsoredTeam/") + CSponsoredTeam::GetTeamName(row) +
                                   "/Emblem.tga",
                               8, 8);
    InstallSpriteTeamServices();
    CSponsoredTeam emblems{};
    emblems.SetInUse(true);
    ASSERT_TRUE(emblems.LoadEmblems()) << AllMessages();
    // One sprite serves the emblems of all teams. Its texture is changed for the team being drawn,
    // which the check on m_pTexture below confirms.
    ASSERT_EQ(QvSprite.m_iTypeCount, 1);
    QvSpriteType* sprite = QvSprite.m_pTypeHead;
    QvTextureType* harbour = QvTexture.FindType("SponsoredTeam/Harbour/Emblem");
    ASSERT_NE(harbour, nullptr);
    QvGraph9.BeginScene();
    for (bool programmable : {false, true}) {
        SCOPED_TRACE(programmable ? "effect" : "fixed function");
        QvConfig.ProgrammablePipeline = programmable;
        // Both passes draw the same emblem, so the record is emptied first and the single draw
        // counted below belongs to this pass.
        Null()->ClearDraws();
        emblems.RenderEmblem(100, 50, 40, 30, 0x80000000u, 2);
        ASSERT_EQ(Null()->Draws().size(), 1u);
        const Platform::Graphics::NullDrawRecord& d = Null()->Draws()[0];
        EXPECT_EQ(d.Call.uPrimitiveCount, 2u);
        if (programmable) {
            EXPECT_NE(d.pEffect, nullptr);
        } else {
            EXPECT_EQ(d.pTextures[0], harbour->m_pTex);
        }
        EXPECT_EQ(sprite->m_pTexture, harbour);
        // From x 100, y 50 with width 40 and height 30 the corners run round from the top left:
        // 140 is 100 + 40 and 80 is 50 + 30. They are virtual coordinates, converted to the
        // screen's for the comparison.
        const float corners[4][2] = {{100, 50}, {140, 50}, {140, 80}, {100, 80}};
        for (int k = 0; k < 4; ++k) {
            const QvScreenVertex2D v = ScreenVertexAt(sprite->m_pVertBuf, k);
            EXPECT_EQ(v.x, QvConfig.VirtualToScreenX(corners[k][0])) << k;
            EXPECT_EQ(v.y, QvConfig.VirtualToScreenY(corners[k][1])) << k;
            EXPECT_EQ(v.colour, 0x80FFFFFFu) << "only the alpha of the colour";
        }
    }
    QvGraph9.EndScene();
    emblems.ReleaseEmblems();
    EXPECT_EQ(QvSprite.m_iTypeCount, 0);
    EXPECT_EQ(QvTexture.FindType("SponsoredTeam/Harbour/Emblem"), nullptr) << "every reference given back";
    // The effect type was loaded for the programmable pass and is not one of the emblems' own
    // references, so it is let go separately.
    QvEffect.ReleaseAllTypes();
}

// Team 0 keeps its kits; team 1 takes the opponent's home or away kit; the
// keepers move to the first or second alternative pair while team 0's
// keeper clashes with an outfield kit.
TEST_F(PlayerKitTest, OnlineMatchKitsTakeTheOpponentsKitThatStandsApartAndKeepersThatDo) {
    struct Case {
        const char* szWhat;
        uint16_t own[5];
        int32_t opponent[10];
        std::vector<uint16_t> team1Outfield;
        // The pair of keeper kits both teams must end up in: 0 is the one they start with, 1 and 2
        // are the alternatives. With a dark green team 0, pair 0 clashes and pair 1 is taken; if
        // team 1 also wears dark yellow, pair 1 clashes in turn and pair 2 is left.
        int32_t iKeeperPair;
    };
    const Case cases[] = {
        {"home kits apart", {c_DarkBlue, c_SecondWhite, c_Plain, 8300, 1905},
         {c_DarkRed, c_SecondWhite, c_Plain, 8301, 8401, c_Black, c_SecondWhite, c_Plain, 8302, 8402},
         {c_DarkRed, c_SecondWhite, c_Plain, 8301, 8401}, 0},
        {"home kits clash", {c_DarkBlue, c_SecondWhite, c_Plain, 8300, 1905},
         {c_DarkBlue, c_SecondWhite, c_Plain, 8301, 8401, c_Black, c_SecondWhite, c_Plain, 8302, 8402},
         {c_Black, c_SecondWhite, c_Plain, 8302, 8402}, 0},
        {"the keeper wears team 0's colour", {c_DarkGreen, c_SecondWhite, c_Plain, 8300, 1905},
         {c_DarkRed, c_SecondWhite, c_Plain, 8301, 8401, c_Black, c_SecondWhite, c_Plain, 8302, 8402},
         {c_DarkRed, c_SecondWhite, c_Plain, 8301, 8401}, 1},
        {"the first alternative wears team 1's", {c_DarkGreen, c_SecondWhite, c_Plain, 8300, 1905},
         {c_DarkYellow, c_SecondWhite, c_Plain, 8301, 8401, c_Black, c_SecondWhite, c_Plain, 8302, 8402},
         {c_DarkYellow, c_SecondWhite, c_Plain, 8301, 8401}, 2},
        {"ids beyond 16 bits are no items", {c_DarkBlue, c_SecondWhite, c_Plain, 8300, 1905},
         {c_DarkRed + 65536, c_SecondWhite, c_Plain, -5, 8401, c_Black, c_SecondWhite, c_Plain, 8302, 8402},
         {0, c_SecondWhite, c_Plain, 0, 8401}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szWhat);
        // Kits settled for the previous case would otherwise still be on the teams, and a case
        // that changed nothing could pass on them.
        Team = CTeam();
        for (int t = 0; t < 2; ++t) SetKit(t, CTeam::eKitType_Keeper, TeamKit.KeeperKit(0, t));
        SetKit(0, CTeam::eKitType_Outfield, c.own);
        for (int i = 0; i < 10; ++i) m_Fake.opponent[i] = c.opponent[i];
        // Reads the opponent's record through the fake and changes Team in place. In the last case
        // 8002 + 65536 would turn into dark red again if it were merely cut to 16 bits; it has to
        // become 0, and so does -5.
        PlayerKit.ResolveOnlineMatchKits();
        EXPECT_EQ(KitOf(0, CTeam::eKitType_Outfield), std::vector<uint16_t>(c.own, c.own + 5));
        EXPECT_EQ(KitOf(1, CTeam::eKitType_Outfield), c.team1Outfield);
        for (int t = 0; t < 2; ++t) {
            const uint16_t* keeper = TeamKit.KeeperKit(c.iKeeperPair, t);
            EXPECT_EQ(KitOf(t, CTeam::eKitType_Keeper), std::vector<uint16_t>(keeper, keeper + 5)) << t;
        }
    }
    EXPECT_EQ(TeamKit.KeeperKit(2, 0)[0], c_DarkPurple) << "the second alternative of the cases";
}

TEST_F(PlayerKitTest, WithoutTheOpponentsRecordTeamOnesKitStaysAndTheKeepersAreStillTested) {
    m_Fake.hasOpponentRecord = false;
    const uint16_t own[5] = {c_DarkGreen, c_SecondWhite, c_Plain, 8300, 1905};
    const uint16_t other[5] = {c_DarkRed, c_SecondWhite, c_Plain, 8300, 1905};
    SetKit(0, CTeam::eKitType_Outfield, own);
    SetKit(1, CTeam::eKitType_Outfield, other);
    // Both keepers start in pair 0, whose green for team 0 clashes with the dark green outfield
    // kit set above. The move to dark yellow, pair 1, shows that the keeper test runs although the
    // record is absent.
    for (int t = 0; t < 2; ++t) SetKit(t, CTeam::eKitType_Keeper, TeamKit.KeeperKit(0, t));
    PlayerKit.ResolveOnlineMatchKits();
    EXPECT_EQ(KitOf(1, CTeam::eKitType_Outfield), std::vector<uint16_t>(other, other + 5));
    EXPECT_EQ(KitOf(0, CTeam::eKitType_Keeper)[0], c_DarkYellow);
}

} // namespace

namespace {

// The kit manager on the masks, numbers and emblem of the generated tree,
// painting into write targets that start as a colour no kit has.
class PlayerKitPaintTest : public PlayerKitTest {
protected:
    // Its alpha byte is 0x12 while the catalogue's colours have 0xFF, so a pixel that still holds
    // it was certainly not painted.
    static constexpr uint32_t c_uUnpainted = 0x12345678;

    void SetUp() override {
        PlayerKitTest::SetUp();
        // The base SetUp made the mask types with loading off, so they have no pixels. Catalogue
        // and types are both dropped and loading is switched on before the second load; a type
        // left over would be found by name and used empty.
        PlayerKit.ReleaseAll();
        QvTexture.ReleaseAllTypes();
        QvTexture.m_bLoadEnable = true;
        std::snprintf(QvConfig.ApplicationReadPath, sizeof QvConfig.ApplicationReadPath, "%s/GameTree/",
                      ZENTRO_BINARY_DIR);
        std::snprintf(QvConfig.LocalLanguage, sizeof QvConfig.LocalLanguage, "English");
        ASSERT_TRUE(PlayerKit.LoadAllItems()) << AllMessages();
        ASSERT_TRUE(PlayerKit.LoadTextures()) << AllMessages();
        ASSERT_TRUE(PlayerKit.LoadEmblem()) << AllMessages();
        // Takes the place of the sink that ignores reports. The fixture is passed along as the
        // sink's second argument, and the base TearDown removes the sink before the fixture is
        // gone.
        SetGameAssertSink(
            [](const char* text, void* self) { static_cast<PlayerKitPaintTest*>(self)->m_Asserts.push_back(text); },
            this);
    }
    QvTextureType* Target(uint32_t width, uint32_t height) {
        QvTextureType* t = nullptr;
        // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns
        // nothing. The caller owns the target and releases it.
        EXPECT_TRUE(QvTexture.CreateWriteTargetType(t, "Kit", width, height, Platform::Graphics::FMT_A8R8G8B8, false));
        void* bits = nullptr;
        EXPECT_TRUE(t->Lock(bits, 0));
        for (uint32_t y = 0; y < height; ++y)
            for (uint32_t x = 0; x < width; ++x)
                reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(bits) + (size_t)y * (size_t)t->m_iPitch)[x] =
                    c_uUnpainted;
        t->Unlock();
        return t;
    }
    static uint32_t PixelAt(QvTextureType* t, int32_t x, int32_t y) {
        void* bits = nullptr;
        // A failed lock gives 0, which is none of the colours the tests expect, so the comparison
        // fails there.
        if (!t->Lock(bits, Platform::Graphics::LOCK_READONLY)) return 0;
        const uint32_t p = reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(bits) + (size_t)y * (size_t)t->m_iPitch)[x];
        t->Unlock();
        return p;
    }
    struct SPixel {
        int32_t x, y;
        uint32_t uArgb;
        const char* szWhat;
    };
    static void ExpectPixels(QvTextureType* t, std::initializer_list<SPixel> pixels) {
        for (const SPixel& p : pixels)
            EXPECT_EQ(PixelAt(t, p.x, p.y), p.uArgb) << p.szWhat << " at " << p.x << ", " << p.y << std::hex
                                                     << " got 0x" << PixelAt(t, p.x, p.y);
    }
    std::vector<std::string> m_Asserts;
};

constexpr uint32_t c_uDarkBlue = 0xFF0924A7, c_uLightYellow = 0xFFF2DB19, c_uDarkGreen = 0xFF1B821C,
                   c_uDarkBrown = 0xFF725036, c_uWhiteColour = 0xFFF8F8F8, c_uEmblem = 0xFFE8C040;

// Shirt at (0, 0), shorts at (256, 0), socks at (256, 128); the emblem at
// (96, 156) and the figure at (96, 32), each 64 square. The masks: sleeves
// beyond x 62 and 180, shorts' side stripes 12 wide, socks' cuff 24 high.
TEST_F(PlayerKitPaintTest, AMatchKitPaintsItsPartsMasksEmblemAndThePlayersNumber) {
    // Dark blue with light yellow as the second colour, sleeves on the shirt, side stripes on the
    // shorts and a cuff on the socks. Each part thus shows both colours, and a part painted with
    // the wrong mask gives itself away.
    const uint16_t outfield[5] = {8004, 8111, 8201, 8302, 8406};
    const uint16_t keeper[5] = {8008, 1902, 1903, 8300, 1905};
    Team.SetPlayerKitUniqueItemIDData(1, CTeam::eKitType_Outfield, outfield);
    Team.SetPlayerKitUniqueItemIDData(1, CTeam::eKitType_Keeper, keeper);
    QvTextureType* kit = Target(512, 256);
    // Player 2 wears the 3, as the number is the slot plus one. The sample points follow from the
    // layout: x 20 is inside the sleeve that ends at 62, 261 is 5 into the stripe of 12, and y 138
    // is 10 into the cuff of 24. x 400 lies past the socks, which end at 384, and must stay
    // unpainted.
    PlayerKit.ConstructPlayerKitTextureForGame(1, 2, kit);
    ExpectPixels(kit, {{70, 120, c_uDarkBlue, "shirt body"},
                       {20, 90, c_uLightYellow, "sleeve"},
                       {113, 42, 0xFFFFFFFF, "top bar of the 3"},
                       {98, 34, c_uDarkBlue, "around the figure"},
                       {128, 188, c_uEmblem, "emblem"},
                       {97, 157, c_uDarkBlue, "outside the emblem's disc"},
                       {261, 60, c_uLightYellow, "shorts side stripe"},
                       {384, 60, c_uDarkBlue, "shorts"},
                       {320, 138, c_uLightYellow, "socks cuff"},
                       {320, 228, c_uDarkBlue, "socks"},
                       {400, 200, c_uUnpainted, "beside the socks"}});
    // The keeper wears the keeper kit and "Number1", whose top is one cell.
    PlayerKit.ConstructPlayerKitTextureForGame(1, 0, kit);
    ExpectPixels(kit, {{70, 120, c_uDarkGreen, "keeper shirt"},
                       {20, 90, c_uDarkGreen, "plain sleeve"},
                       {113, 42, c_uDarkGreen, "left of the 1's top"},
                       {127, 42, 0xFFFFFFFF, "the 1's top"},
                       {261, 60, c_uDarkGreen, "plain shorts"}});
    EXPECT_TRUE(m_Asserts.empty());
    kit->Release();
}

TEST_F(PlayerKitPaintTest, ThePreviewPaintsAnOwnKitWithTheNumberThree) {
    QvTextureType* kit = Target(512, 256);
    // Index 1 is the user's away kit, still at the default that SetUp gave it. No team or player
    // is named, hence the fixed number.
    PlayerKit.ConstructTeamKitPreviewTexture(1, kit); // 1901 Dark Brown, plain
    ExpectPixels(kit, {{70, 120, c_uDarkBrown, "shirt"}, {113, 42, 0xFFFFFFFF, "top bar of the 3"},
                       {320, 228, c_uDarkBrown, "socks"}});
    kit->Release();
}

// A mask's red says how much of the tinted second colour covers the main
// one: half red over white mixes in half of the half-tinted dark red.
TEST_F(PlayerKitPaintTest, APartialMaskMixesTheTwoColours) {
    // Position 9 is the mask that the id 8209 below stands for. It has to be this very texture,
    // since the shirt is painted from the catalogue's mask and not from a copy.
    QvTextureType* mask = PlayerKit.PatternTexture(CTeam::eKitSlot_ShirtPattern, 9);
    void* bits = nullptr;
    ASSERT_TRUE(mask->Lock(bits, 0));
    for (uint32_t y = 0; y < mask->m_uHeight; ++y)
        for (uint32_t x = 0; x < mask->m_uWidth; ++x)
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(bits) + (size_t)y * (size_t)mask->m_iPitch)[x] =
                0xFF808080;
    mask->Unlock();
    const uint16_t kit[5] = {8000, 8102, 8209, 8300, 1905}; // white, dark red
    Team.SetPlayerKitUniqueItemIDData(0, CTeam::eKitType_Outfield, kit);
    QvTextureType* shirt = Target(256, 256);
    PlayerKit.ConstructShirtTexture(0, CTeam::eKitType_Outfield, shirt);
    // 248 + trunc((128 * c / 255 - 248) * 128 / 255) for c = 0xB6, 0x14, 0x46.
    ExpectPixels(shirt, {{0, 0, 0xFFAA818E, "top left"}, {255, 255, 0xFFAA818E, "bottom right"}});
    shirt->Release();
}

TEST_F(PlayerKitPaintTest, HoveredAndPressedShirtsBrightenAndDarkenTheMainColourWithinItsRange) {
    struct Case {
        uint16_t uMain;
        uint32_t uPlain, uHovered, uPressed;
    };
    // Hovering adds 0x40 to each of red, green and blue and pressing takes 0x40 away, held within
    // 0 and 255; alpha stays 0xFF. For 0x0924A7 hovering gives 0x4964E7, and pressing gives
    // 0x000067, as 0x09 and 0x24 would fall below 0. The unknown 4242 is painted as position 0,
    // which is white.
    for (const Case& c : {Case{8000, c_uWhiteColour, 0xFFFFFFFF, 0xFFB8B8B8},
                          Case{8004, c_uDarkBlue, 0xFF4964E7, 0xFF000067},
                          Case{4242, c_uWhiteColour, 0xFFFFFFFF, 0xFFB8B8B8} /* not an item: white */}) {
        SCOPED_TRACE(c.uMain);
        const uint16_t kit[5] = {c.uMain, 8101, 1903, 8300, 1905};
        Team.SetPlayerKitUniqueItemIDData(1, CTeam::eKitType_Keeper, kit);
        QvTextureType* shirt = Target(256, 256);
        PlayerKit.ConstructShirtTexture(1, CTeam::eKitType_Keeper, shirt);
        ExpectPixels(shirt, {{0, 0, c.uPlain, "plain"}, {255, 255, c.uPlain, "plain"}});
        // Paints over the plain shirt in the same target, so the samples also show that each state
        // starts from the main colour: pressing does not begin from the hovered one.
        PlayerKit.ConstructHoveredShirtTexture(1, CTeam::eKitType_Keeper, shirt);
        ExpectPixels(shirt, {{128, 128, c.uHovered, "hovered"}});
        PlayerKit.ConstructPressedShirtTexture(1, CTeam::eKitType_Keeper, shirt);
        ExpectPixels(shirt, {{128, 128, c.uPressed, "pressed"}});
        shirt->Release();
    }
}

TEST_F(PlayerKitPaintTest, APlayerOrTeamOutOfRangeIsReportedAndPaintsNothing) {
    QvTextureType* kit = Target(512, 256);
    // Slots run from 0 to 4, so 5 is the first one past the end. The next call tests the team from
    // below with -1. Each call must report once and return before it touches the target.
    PlayerKit.ConstructPlayerKitTextureForGame(0, 5, kit);
    PlayerKit.ConstructPlayerKitTextureForGame(-1, 1, kit);
    ExpectPixels(kit, {{70, 120, c_uUnpainted, "shirt"}});
    ASSERT_EQ(m_Asserts.size(), 2u);
    EXPECT_NE(m_Asserts[0].find("[CPlayerKit::ConstructPlayerKitTextureForGame] iPlayer = 5 out of range!"),
              std::string::npos);
    EXPECT_NE(m_Asserts[1].find("[CPlayerKit::ConstructPlayerKitTextureForGame] iTeam = -1 out of range!"),
              std::string::npos);
    kit->Release();
}

// The game tree the build wrote holds every mask, figure and the emblem at
// the sizes the painting reads them.
TEST_F(PlayerKitPaintTest, TheGeneratedTreeHoldsEveryMaskNumberAndTheEmblem) {
    // Shirt, shorts and socks, indexed by category less 2. The sizes are those of their areas in
    // the 512 by 256 kit: the shirt fills the left half, the shorts the upper right, and the socks
    // the 128 square below them.
    const uint32_t sizes[3][2] = {{256, 256}, {256, 128}, {128, 128}};
    for (int32_t c = 2; c < 5; ++c) {
        ASSERT_EQ(PlayerKit.NumItems(c), 24);
        for (int32_t p = 0; p < PlayerKit.NumItems(c); ++p) {
            const QvTextureType* mask = PlayerKit.PatternTexture(c, p);
            ASSERT_NE(mask, nullptr);
            EXPECT_EQ(mask->m_uWidth, sizes[c - 2][0]) << mask->m_szName;
            EXPECT_EQ(mask->m_uHeight, sizes[c - 2][1]) << mask->m_szName;
        }
    }
    // One figure for each of the five players of a team, counted from 1.
    for (int32_t n = 1; n <= 5; ++n) EXPECT_EQ(PlayerKit.NumberTexture(n)->m_uWidth, 64u) << n;
    EXPECT_EQ(PlayerKit.EmblemTexture()->m_uWidth, 64u);
}

} // namespace
