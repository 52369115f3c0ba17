/*
 * Checks the team records: names, kits, colours, sponsored teams, formations and the replay
 * layout. The code under test reaches its neighbours through the TeamServices table, which SetUp
 * leaves empty; a test that needs them calls InstallServices, whose functions read and record into
 * the SFakeWorld behind g_pWorld. Game asserts are collected as text, so that out-of-range calls
 * can be checked by their reports. SetUp also resets the global records, because the tests change
 * them freely.
 */
#include "Team/Team.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MatchCore/MatchState/GameAssert.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GameState.h"
#include "MatchCore/Pitch/Pitch.h"
#include "Team/DefaultTeamNames.h"
#include "Team/FormationTypes.h"
#include "Team/SponsoredTeam.h"
#include "Team/TeamKit.h"
#include "Team/TeamServices.h"

namespace {

// The neighbours the team records talk to, recorded for the tests.
struct SFakeWorld {
    struct SItem {
        uint16_t id;
        uint32_t colour;
    };
    // One list per kit slot; an item's position in its list is the index that the services hand
    // out.
    std::vector<SItem> catalogue[CTeam::eKitSlot_NumberOf];
    bool present[2][5] = {};
    bool human[2][5] = {};
    int32_t playerId[2][5] = {};
    bool host = false;
    bool synced = false;
    std::vector<uint16_t> inventory;
    // Log of the calls in the order they came; several tests compare the complete list, so a new
    // entry in a service can break them.
    std::vector<std::string> calls;

    // Emblem graphics
    int failTextureAt = -1;
    // Counts successful loads only. It is also the next token index and the value compared with
    // failTextureAt, whose -1 therefore never matches.
    int texturesLoaded = 0;
    bool effectLoads = true;
    float lastCorners[4][2] = {};
    uint32_t lastColour = 0;
    void* lastTexture = nullptr;
    float texCoords[4][2] = {};
};

// The service functions capture nothing, so they find the current test's world here. It is valid
// only between SetUp and TearDown.
SFakeWorld* g_pWorld = nullptr;
// Only the addresses are used, as distinct non-null handles for textures.
int g_TextureTokens[32];
int g_SpriteToken;

void InstallServices() {
    // Built from zero and assigned as a whole at the end, so a service that is not set here is
    // empty whatever was installed before.
    STeamServices s = {};
    s.KitItemListCount = [](int32_t slot) { return int32_t(g_pWorld->catalogue[slot].size()); };
    // at() throws on a bad index, so a lookup outside the list fails the test instead of reading
    // past the end.
    s.KitItemIdAt = [](int32_t slot, int32_t index) { return g_pWorld->catalogue[slot].at(size_t(index)).id; };
    s.KitItemListIndex = [](int32_t slot, uint16_t id) {
        const auto& list = g_pWorld->catalogue[slot];
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].id == id) return int32_t(i);
        // An unknown id answers with index 0, the same as the first item, so a caller cannot tell
        // the two apart.
        return int32_t(0);
    };
    s.KitItemColour = [](int32_t slot, int32_t index) { return g_pWorld->catalogue[slot].at(size_t(index)).colour; };
    s.IsPlayerPresent = [](int32_t t, int32_t p) { return g_pWorld->present[t][p]; };
    s.PlayerId = [](int32_t t, int32_t p) { return g_pWorld->playerId[t][p]; };
    s.GenerateShirtButtonTextures = [](int32_t t, int32_t k) {
        g_pWorld->calls.push_back("shirt " + std::to_string(t) + " " + std::to_string(k));
    };
    s.ConstructAvatar = [](int32_t t, int32_t p) {
        g_pWorld->calls.push_back("avatar " + std::to_string(t) + " " + std::to_string(p));
    };
    s.IsHumanControlled = [](int32_t t, int32_t p) { return g_pWorld->human[t][p]; };
    s.IsHost = [] { return g_pWorld->host; };
    s.IsFrameClockSynced = [] { return g_pWorld->synced; };
    s.TeamInventoryHasItem = [](uint16_t id) {
        for (uint16_t i : g_pWorld->inventory)
            if (i == id) return true;
        return false;
    };
    // Knows a single key. Any other key gives null, which lets a test reach the handling of a
    // failed lookup.
    s.FindString = [](const char* key) -> const char16_t* {
        if (std::string(key) == "LTTNRT") return u"Red Team";
        return nullptr;
    };
    s.LoadTexture = [](const char* name, bool mip) -> void* {
        // Logged before the failure check, so a failing load shows up in the calls too.
        g_pWorld->calls.push_back(std::string("texture ") + name + (mip ? " mip" : ""));
        if (g_pWorld->texturesLoaded == g_pWorld->failTextureAt) return nullptr;
        return &g_TextureTokens[g_pWorld->texturesLoaded++];
    };
    s.ReleaseTexture = [](void*) { g_pWorld->calls.push_back("release texture"); };
    s.CreateSprite = [](const char* name) -> void* {
        g_pWorld->calls.push_back(std::string("sprite ") + name);
        return &g_SpriteToken;
    };
    s.LoadSpriteEffect = [](void*, const char* effect) {
        g_pWorld->calls.push_back(std::string("effect ") + effect);
        return g_pWorld->effectLoads;
    };
    s.SetSpriteTexCoords = [](void*, const float (&uv)[4][2]) {
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 2; ++j) g_pWorld->texCoords[i][j] = uv[i][j];
    };
    s.SetSpriteTexture = [](void*, void* texture) { g_pWorld->lastTexture = texture; };
    s.SetSpriteCorners = [](void*, const float (&xy)[4][2], uint32_t colour) {
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 2; ++j) g_pWorld->lastCorners[i][j] = xy[i][j];
        g_pWorld->lastColour = colour;
    };
    s.RenderSprite = [](void*) { g_pWorld->calls.push_back("render"); };
    s.ReleaseSprite = [](void*) { g_pWorld->calls.push_back("release sprite"); };
    TeamServices = s;
}

class TeamTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_pWorld = &world;
        TeamServices = {};
        Team = CTeam();
        TeamKit = CTeamKit{};
        SponsoredTeam = CSponsoredTeam{};
        FormationTypes = CFormationTypes{};
        GameMode = eGameMode_LocalMatch;
        // The sink is a plain function with a context pointer. It receives the fixture as self, so
        // TearDown has to detach it before the fixture is destroyed.
        SetGameAssertSink([](const char* text, void* self) { static_cast<TeamTest*>(self)->asserts.push_back(text); },
                          this);
    }
    void TearDown() override {
        SetGameAssertSink(nullptr, nullptr);
        TeamServices = {};
        g_pWorld = nullptr;
    }

    // Lists of three items per slot; colours only matter for slots 0 and 1.
    void FillCatalogue() {
        for (int slot = 0; slot < CTeam::eKitSlot_NumberOf; ++slot) {
            // Emptied first, so that filling twice does not double the lists.
            world.catalogue[slot].clear();
            for (uint16_t i = 0; i < 3; ++i)
                world.catalogue[slot].push_back({uint16_t(1900 + slot * 10 + i), 0xFF000000u | uint32_t(slot * 16 + i)});
        }
    }

    // The message must directly follow the DebugInfo label, but text may come after it.
    bool HasAssert(const std::string& message) const {
        for (const std::string& a : asserts)
            if (a.find(" DebugInfo: " + message) != std::string::npos) return true;
        return false;
    }

    SFakeWorld world;
    std::vector<std::string> asserts;
};

TEST_F(TeamTest, ProgramStartValues) {
    for (int t = 0; t < 2; ++t) {
        EXPECT_EQ(std::u16string(Team.Name(t)), u"");
        // The starting code is not in the sponsored table and looks up as row 0.
        EXPECT_STREQ(Team.SponsoredTeamCode(t), "xx");
        for (int k = 0; k < 2; ++k) {
            EXPECT_EQ(Team.MainColour(t, k), 0xFFFFFFFFu);
            EXPECT_EQ(Team.PatternColour(t, k), 0xFF000000u);
            for (int s = 0; s < 5; ++s) EXPECT_EQ(Team.PlayerKitUniqueItemID(t, k, s), 0);
        }
    }
}

TEST_F(TeamTest, SponsoredCodeLookUpMatchesTheFirstTwoCharacters) {
    struct SCase {
        const char* szCode;
        bool bFound;
    };
    // Only the first two characters count, so NRX finds NR. The comparison is case-sensitive, and
    // a code that is too short, empty or null is not found.
    const SCase cases[] = {
        {"NR", true}, {"NRX", true}, {"MV", true}, {"nr", false}, {"N", false},
        {"", false},  {"ZZ", false}, {"xx", false}, {nullptr, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szCode ? c.szCode : "(null)");
        const int32_t row = CSponsoredTeam::GetTeamIndexFromCode(c.szCode);
        if (c.bFound) {
            ASSERT_GT(row, 0);
            EXPECT_EQ(CSponsoredTeam::GetRow(row).szCode[0], c.szCode[0]);
            EXPECT_EQ(CSponsoredTeam::GetRow(row).szCode[1], c.szCode[1]);
        } else {
            // Row 0 is the None entry and doubles as the answer for not found, which is why real
            // teams start at 1.
            EXPECT_EQ(row, 0);
        }
    }
    EXPECT_STREQ(CSponsoredTeam::GetTeamName(0), "None");
}

TEST_F(TeamTest, KitsClashWithinAColourGroupAndMissingCodesClashWithEachOther) {
    // Find two rows that share a group and two that do not.
    int32_t a = -1, b = -1, c = -1;
    // Starts at 1 to keep the None row out. The inner break leaves only one loop; the b < 0
    // condition ends the outer one.
    for (int32_t i = 1; i < SponsoredTeam_c_iMaxTeams && b < 0; ++i)
        for (int32_t j = i + 1; j < SponsoredTeam_c_iMaxTeams; ++j)
            if (CSponsoredTeam::GetRow(i).iColourGroup == CSponsoredTeam::GetRow(j).iColourGroup) {
                a = i;
                b = j;
                break;
            }
    ASSERT_GT(b, 0);
    // Has no break, so c ends up as the last row outside the group of a.
    for (int32_t k = 1; k < SponsoredTeam_c_iMaxTeams; ++k)
        if (CSponsoredTeam::GetRow(k).iColourGroup != CSponsoredTeam::GetRow(a).iColourGroup) c = k;
    ASSERT_GT(c, 0);
    const char* codeA = CSponsoredTeam::GetRow(a).szCode;
    const char* codeB = CSponsoredTeam::GetRow(b).szCode;
    const char* codeC = CSponsoredTeam::GetRow(c).szCode;

    EXPECT_TRUE(CSponsoredTeam::DoKitsClash(codeA, codeB));
    EXPECT_TRUE(CSponsoredTeam::DoKitsClash(codeA, codeA));
    EXPECT_FALSE(CSponsoredTeam::DoKitsClash(codeA, codeC));
    // Codes that are not in the table count as one group, so any two of them clash, null and empty
    // included.
    EXPECT_TRUE(CSponsoredTeam::DoKitsClash("QQ", "??"));
    EXPECT_TRUE(CSponsoredTeam::DoKitsClash(nullptr, ""));
}

TEST_F(TeamTest, SponsoredRowOutsideTheTableIsReportedAndReadsAsNone) {
    // 13 is the first index past the table, whose rows run from 0 to 12.
    EXPECT_EQ(CSponsoredTeam::GetHomeMainColour(13), CSponsoredTeam::GetHomeMainColour(0));
    EXPECT_EQ(std::u16string(CSponsoredTeam::GetDisplayName(-1)), u"None");
    // One report for each of the two bad indices; reading row 0 adds none.
    EXPECT_EQ(asserts.size(), 2u);
}

TEST_F(TeamTest, SponsoredColoursGiveTheAwaySideItsAlternativeOnAClash) {
    // Must be on before UpdateKitColours, which takes the colours from the sponsored table only in
    // this state.
    SponsoredTeam.SetInUse(true);
    struct SCase {
        const char* szHome;
        const char* szAway;
    };
    // Contains a pair that clashes, one that does not, and one where both codes are unknown and so
    // resolve to row 0.
    const SCase cases[] = {{"NR", "RC"}, {"NR", "HA"}, {"QQ", "ZZ"}, {"ES", "OT"}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::string(c.szHome) + " v " + c.szAway);
        Team.SetSponsoredTeamCode(0, c.szHome);
        Team.SetSponsoredTeamCode(1, c.szAway);
        Team.UpdateKitColours();
        const int32_t home = CSponsoredTeam::GetTeamIndexFromCode(c.szHome);
        const int32_t away = CSponsoredTeam::GetTeamIndexFromCode(c.szAway);
        const bool clash = CSponsoredTeam::DoKitsClash(c.szHome, c.szAway);
        EXPECT_EQ(Team.MainColour(0, CTeam::eKitType_Outfield), CSponsoredTeam::GetHomeMainColour(home));
        EXPECT_EQ(Team.PatternColour(0, CTeam::eKitType_Outfield), CSponsoredTeam::GetHomePatternColour(home));
        // Only team 1 ever changes: on a clash it takes the alternative colours of its own row,
        // while team 0 keeps its home colours.
        EXPECT_EQ(Team.MainColour(1, CTeam::eKitType_Outfield),
                  clash ? CSponsoredTeam::GetAltMainColour(away) : CSponsoredTeam::GetHomeMainColour(away));
        EXPECT_EQ(Team.PatternColour(1, CTeam::eKitType_Outfield),
                  clash ? CSponsoredTeam::GetAltPatternColour(away) : CSponsoredTeam::GetHomePatternColour(away));
        // Both keepers get the same fixed colour for main and pattern, whether or not the outfield
        // kits clash.
        for (int t = 0; t < 2; ++t) {
            EXPECT_EQ(Team.MainColour(t, CTeam::eKitType_Keeper), 0xFF40FF40u);
            EXPECT_EQ(Team.PatternColour(t, CTeam::eKitType_Keeper), 0xFF40FF40u);
        }
    }
    // The first two cases differ in whether they clash.
    EXPECT_TRUE(CSponsoredTeam::DoKitsClash("NR", "RC"));
    EXPECT_FALSE(CSponsoredTeam::DoKitsClash("NR", "HA"));
}

TEST_F(TeamTest, CatalogueColoursFollowTheKitsColourItems) {
    InstallServices();
    FillCatalogue();
    // Slots 0 and 1 hold the main and pattern colour items. By the numbering in FillCatalogue,
    // 1902 is index 2 of slot 0 with colour 0xFF000002, and 1911 is index 1 of slot 1 with colour
    // 0xFF000011.
    const uint16_t keeper[5] = {1902, 1911, 1920, 1930, 1940};
    const uint16_t outfield[5] = {1901, 1910, 1920, 1930, 1940};
    Team.SetPlayerKitUniqueItemIDData(1, CTeam::eKitType_Keeper, keeper);
    Team.SetPlayerKitUniqueItemIDData(1, CTeam::eKitType_Outfield, outfield);
    EXPECT_EQ(Team.PlayerKitItemIndex(1, CTeam::eKitType_Keeper, 0), 2);
    EXPECT_EQ(Team.PlayerKitItemIndex(1, CTeam::eKitType_Keeper, 1), 1);
    Team.UpdateKitColours();
    EXPECT_EQ(Team.MainColour(1, CTeam::eKitType_Keeper), 0xFF000002u);
    EXPECT_EQ(Team.PatternColour(1, CTeam::eKitType_Keeper), 0xFF000011u);
    EXPECT_EQ(Team.MainColour(1, CTeam::eKitType_Outfield), 0xFF000001u);
    EXPECT_EQ(Team.PatternColour(1, CTeam::eKitType_Outfield), 0xFF000010u);

    // A catalogue that lost its items leaves the colours alone.
    world.catalogue[0].clear();
    // With slot 0 empty the id lookup would still answer 0 and reading that item would throw, so
    // the update has to notice the empty list and keep the old colour.
    Team.UpdateKitColours();
    EXPECT_EQ(Team.MainColour(1, CTeam::eKitType_Outfield), 0xFF000001u);
}

TEST_F(TeamTest, MatchAndOwnKitsComeFromTheBuiltInTable) {
    // The three calls fill TeamKit only; nothing reaches Team until one of the Apply calls in the
    // loop.
    TeamKit.SetDefaultOwnKits();
    TeamKit.SetDefaultKeeperKits();
    TeamKit.SetDefaultMatchKits();
    struct SCase {
        bool bOwn;
        int32_t iTeam, eKitType;
        uint16_t ids[5];
    };
    // Kit type 0 is the keeper's and 1 the outfield's. The keeper rows are the same for match and
    // own kits, so only the outfield rows show which of the two was applied.
    const SCase cases[] = {
        {false, 0, 0, {8008, 1902, 1903, 8300, 1905}}, {false, 1, 0, {1900, 8101, 8218, 1904, 8402}},
        {false, 0, 1, {8002, 1902, 8202, 8303, 8402}}, {false, 1, 1, {8004, 1902, 8202, 8303, 8402}},
        {true, 0, 0, {8008, 1902, 1903, 8300, 1905}},  {true, 1, 0, {1900, 8101, 8218, 1904, 8402}},
        {true, 0, 1, {1900, 1902, 1903, 1904, 1905}},  {true, 1, 1, {1901, 1902, 1903, 1904, 1905}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.bOwn ? "own" : "match") << " team " << c.iTeam << " kit " << c.eKitType);
        c.bOwn ? Team.ApplyOwnTeamKits() : Team.ApplyMatchKits();
        const uint16_t* ids = Team.PlayerKitItemUniqueItemIDData(c.iTeam, c.eKitType);
        for (int s = 0; s < 5; ++s) EXPECT_EQ(ids[s], c.ids[s]) << "slot " << s;
    }
    EXPECT_EQ(TeamKit.KeeperKit(2, 1)[0], 8017);
    EXPECT_EQ(TeamKit.KeeperKit(1, 0)[0], 8010);
}

TEST_F(TeamTest, OnlyAJoiningPeerRebuildsColoursIconsAndAvatars) {
    InstallServices(); // an empty catalogue: the colour rebuild finds no items
    const uint16_t ids[5] = {1, 2, 3, 4, 5};
    struct SCase {
        int32_t iMode;
        bool bHost, bSynced, bRebuilds;
    };
    // A rebuild needs all three conditions: online match, not the host, and a frame clock that is
    // not yet synced. Each further row breaks at least one of them.
    const SCase cases[] = {
        {eGameMode_OnlineMatch, false, false, true}, {eGameMode_OnlineMatch, true, false, false},
        {eGameMode_OnlineMatch, false, true, false}, {eGameMode_LocalMatch, false, false, false},
        {eGameMode_ReplayPlayback, false, false, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.iMode << " host " << c.bHost << " synced " << c.bSynced);
        GameMode = c.iMode;
        world.host = c.bHost;
        world.synced = c.bSynced;
        world.calls.clear();
        // Mode, host and sync state must be set before this call, since the setter itself decides
        // whether to rebuild.
        Team.SetPlayerKitUniqueItemIDData(1, CTeam::eKitType_Outfield, ids);
        // The ids are stored in every case; only the rebuild depends on the conditions.
        EXPECT_EQ(Team.PlayerKitUniqueItemID(1, CTeam::eKitType_Outfield, 4), 5);
        if (c.bRebuilds)
            EXPECT_EQ(world.calls,
                      (std::vector<std::string>{"shirt 1 1", "avatar 1 1", "avatar 1 2", "avatar 1 3", "avatar 1 4"}));
        else
            EXPECT_TRUE(world.calls.empty());
    }
    GameMode = eGameMode_OnlineMatch;
    world.host = false;
    world.synced = false;
    world.calls.clear();
    Team.SetPlayerKitUniqueItemIDData(0, CTeam::eKitType_Keeper, ids);
    // A keeper kit rebuilds the avatar of player 0 alone, where the outfield kit above rebuilt
    // players 1 to 4.
    EXPECT_EQ(world.calls, (std::vector<std::string>{"shirt 0 0", "avatar 0 0"}));
}

TEST_F(TeamTest, IndicesOutsideTheirRangesAreReportedAndNeverUsed) {
    EXPECT_EQ(Team.PlayerKitItemIndex(2, 0, 0), 0);
    EXPECT_TRUE(HasAssert("[CTeam::PlayerKitItemIndex] iTeam = 2 out of range!"));
    EXPECT_EQ(Team.PlayerKitItemIndex(0, 2, 0), 0);
    EXPECT_TRUE(HasAssert("[CTeam::PlayerKitItemIndex] eKitType = 2 out of range!"));

    asserts.clear();
    Team.SetPlayerKitUniqueItemID(-1, 5, 7, 1234);
    // Team, kit type and slot are each checked and reported, rather than stopping at the first bad
    // one.
    EXPECT_EQ(asserts.size(), 3u) << "one report per failing condition";
    // A bad team index still gives a readable pointer, so callers may index the result without a
    // null check.
    const uint16_t* ids = Team.PlayerKitItemUniqueItemIDData(9, 0);
    ASSERT_NE(ids, nullptr);
    EXPECT_EQ(ids[0], 0);

    asserts.clear();
    // Non-zero ids, so a write that slipped into either kit would show up in the loop below.
    const uint16_t five[5] = {7, 7, 7, 7, 7};
    Team.SetPlayerKitUniqueItemIDData(0, -1, five);
    EXPECT_TRUE(HasAssert("[CTeam::SetPlayerKitUniqueItemIDData] eKitType = -1 out of range!"));
    for (int k = 0; k < 2; ++k) EXPECT_EQ(Team.PlayerKitUniqueItemID(0, k, 0), 0);
}

TEST_F(TeamTest, NamesAndCodesAreCutToTheirFields) {
    Team.SetName(0, u"A very long team name that goes on");
    // The name field has 24 characters with its terminator, so 23 remain of the longer text.
    EXPECT_EQ(std::u16string(Team.Name(0)), u"A very long team name t");
    Team.SetName(1, nullptr);
    EXPECT_EQ(std::u16string(Team.Name(1)), u"");
    Team.SetSponsoredTeamCode(0, "NRX");
    EXPECT_STREQ(Team.SponsoredTeamCode(0), "NR");
    Team.SetSponsoredTeamCode(1, "");
    EXPECT_STREQ(Team.SponsoredTeamCode(1), "");
}

TEST_F(TeamTest, CountsOfPresentAndHumanPlayers) {
    InstallServices();
    world.present[1][0] = world.present[1][2] = world.present[1][4] = true;
    world.human[1][2] = true;
    world.playerId[1][2] = 4711;
    world.playerId[1][4] = 815; // present but a bot
    // Presence counts bots as well, so this gives 3 where the human count below gives 1.
    EXPECT_EQ(Team.CountPresentPlayers(1), 3);
    EXPECT_EQ(Team.CountPresentPlayers(0), 0);
    EXPECT_EQ(CountHumanControlledPlayers(1), 1);
    EXPECT_TRUE(Team.IsUserInTeam(1, 4711));
    // Player 4 is present and has this id, but only human players are matched.
    EXPECT_FALSE(Team.IsUserInTeam(1, 815));
    EXPECT_FALSE(Team.IsUserInTeam(0, 4711));
}

TEST_F(TeamTest, OwnKitStepsStopAtTheEndsOfTheCatalogueList) {
    InstallServices();
    FillCatalogue();
    TeamKit.SetItem(0, 2, 1922); // last of slot 2
    TeamKit.NextItem(0, 2);
    EXPECT_EQ(TeamKit.GetItem(0, 2), 1922);
    TeamKit.PrevItem(0, 2);
    EXPECT_EQ(TeamKit.GetItem(0, 2), 1921);
    // This is the position in the list, not the id: slot 2 holds 1920 to 1922, so 1921 is at index
    // 1.
    EXPECT_EQ(TeamKit.GetItemListIndex(0, 2), 1);

    TeamKit.SetItem(1, 4, 1940); // first of slot 4
    TeamKit.PrevItem(1, 4);
    EXPECT_EQ(TeamKit.GetItem(1, 4), 1940);
    TeamKit.NextItem(1, 4);
    EXPECT_EQ(TeamKit.GetItem(1, 4), 1941);

    // No catalogue yet: nothing moves.
    TeamServices = {};
    TeamKit.NextItem(1, 4);
    EXPECT_EQ(TeamKit.GetItem(1, 4), 1941);

    // There are kits 0 and 1 and slots 0 to 4, so kit 2 here and slot 5 below are the first values
    // past each range.
    TeamKit.SetItem(2, 0, 1);
    TeamKit.NextItem(0, 5);
    EXPECT_TRUE(HasAssert("[CTeamKit::SetItem] iKit = 2 out of range!"));
    EXPECT_TRUE(HasAssert("[CTeamKit::NextItem] iSlot = 5 out of range!"));
}

TEST_F(TeamTest, BuiltInItemsAreAvailableWithoutAnInventory) {
    struct SCase {
        uint16_t id;
        bool bOwned;
        bool bAvailable;
    };
    // 1999 and 2000 sit on either side of the limit: below it an item needs no owner, from it on
    // the inventory must contain the id.
    const SCase cases[] = {{0, false, true},     {1999, false, true}, {2000, false, false},
                           {2000, true, true},   {8004, false, false}, {65535, true, true}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.id);
        TeamServices = {};
        world.inventory.clear();
        // Without the service nothing can be looked up, so only the built-in ids below 2000 remain
        // available.
        EXPECT_EQ(CTeamKit::IsItemAvailable(c.id), c.id < 2000) << "no inventory service";
        InstallServices();
        if (c.bOwned) world.inventory.push_back(c.id);
        EXPECT_EQ(CTeamKit::IsItemAvailable(c.id), c.bAvailable);
    }
    TeamKit.SetItem(0, 1, 1999);
    EXPECT_TRUE(TeamKit.IsKitItemAvailable(0, 1));
}

TEST_F(TeamTest, EmblemsLoadOnlyWhileSponsoredTeamsAreInUse) {
    InstallServices();
    // Not being in use is a success and not a failure, and nothing is loaded.
    EXPECT_TRUE(SponsoredTeam.LoadEmblems());
    EXPECT_TRUE(world.calls.empty());

    SponsoredTeam.SetInUse(true);
    ASSERT_TRUE(SponsoredTeam.LoadEmblems());
    // 13 textures, one for each row including None, then the sprite and its effect.
    ASSERT_EQ(world.calls.size(), 15u);
    EXPECT_EQ(world.calls[0], "texture SponsoredTeam/None/Emblem mip");
    EXPECT_EQ(world.calls[1], std::string("texture SponsoredTeam/") + CSponsoredTeam::GetTeamName(1) + "/Emblem mip");
    EXPECT_EQ(world.calls[13], "sprite SponsoredTeam Emblem");
    EXPECT_EQ(world.calls[14], "effect SM2_2D_VertCol_BaseTex");
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 2; ++j) EXPECT_EQ(world.texCoords[i][j], uv[i][j]);

    world.calls.clear();
    SponsoredTeam.RenderEmblem(10.0f, 20.0f, 64.0f, 32.0f, 0x80123456u, 3);
    // The textures were loaded in row order, so the token index equals the row.
    EXPECT_EQ(world.lastTexture, &g_TextureTokens[3]);
    // Same corner order as the texture coordinates above: top left, top right, bottom right,
    // bottom left. With x 10 and width 64 the right edge is 74; with y 20 and height 32 the bottom
    // is 52.
    const float corners[4][2] = {{10, 20}, {74, 20}, {74, 52}, {10, 52}};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 2; ++j) EXPECT_EQ(world.lastCorners[i][j], corners[i][j]);
    EXPECT_EQ(world.lastColour, 0x80FFFFFFu) << "the argument's alpha with white";
    EXPECT_EQ(world.calls, (std::vector<std::string>{"render"}));

    world.calls.clear();
    // 13 is one past the last row: it is reported and nothing is drawn.
    SponsoredTeam.RenderEmblem(0, 0, 1, 1, 0xFF000000u, 13);
    EXPECT_TRUE(world.calls.empty());
    ASSERT_EQ(asserts.size(), 1u);
    EXPECT_NE(asserts[0].find("File: Source\\Team\\SponsoredTeam Line: "), std::string::npos);
    EXPECT_NE(asserts[0].find(" DebugInfo: Team index 13 out of range!"), std::string::npos);

    SponsoredTeam.ReleaseEmblems();
    EXPECT_EQ(world.calls.size(), 14u); // 13 textures and the sprite
    world.calls.clear();
    SponsoredTeam.RenderEmblem(0, 0, 1, 1, 0xFF000000u, 2);
    EXPECT_TRUE(world.calls.empty()) << "nothing to draw once released";
}

TEST_F(TeamTest, EmblemLoadingFailsOnTheFirstFailure) {
    InstallServices();
    SponsoredTeam.SetInUse(true);
    world.failTextureAt = 2;
    EXPECT_FALSE(SponsoredTeam.LoadEmblems());
    // Two loads succeed and the third is the failing one; no sprite is created after it.
    EXPECT_EQ(world.calls.size(), 3u) << "stops at the failing texture";

    world.failTextureAt = -1;
    // The count goes on from the first attempt unless it is reset, and it selects the token to
    // return.
    world.texturesLoaded = 0;
    world.effectLoads = false;
    world.calls.clear();
    // Textures and sprite succeed this time, so the result comes from the effect alone.
    EXPECT_FALSE(SponsoredTeam.LoadEmblems());
}

TEST_F(TeamTest, CurrentSponsoredTeamFromCode) {
    SponsoredTeam.SetCurrentTeamFromCode("HA");
    EXPECT_EQ(SponsoredTeam.CurrentTeamIndex(), CSponsoredTeam::GetTeamIndexFromCode("HA"));
    // Makes sure that HA is really in the table; otherwise the comparison above would pass with 0
    // on both sides.
    EXPECT_GT(SponsoredTeam.CurrentTeamIndex(), 0);
    SponsoredTeam.ClearCurrentTeam();
    EXPECT_EQ(SponsoredTeam.CurrentTeamIndex(), 0);
}

TEST_F(TeamTest, DefaultNamesLookUpTwoKeysAndKeepSixFixed) {
    InstallServices();
    DefaultTeamNames.Init();
    EXPECT_EQ(std::u16string(DefaultTeamNames.Name(0)), u"Red Team");
    // The fake knows only the first key, so the second name falls back to the placeholder text.
    EXPECT_EQ(std::u16string(DefaultTeamNames.Name(1)), u"<FastFindString failed!>");
    EXPECT_EQ(std::u16string(DefaultTeamNames.Name(2)), u"Green Team");
    EXPECT_EQ(std::u16string(DefaultTeamNames.Name(7)), u"Black Team");
    EXPECT_EQ(DefaultTeamNames.HomeNameIndex(), 0);
    EXPECT_EQ(DefaultTeamNames.AwayNameIndex(), 1);
    // The names run from 0 to 7; an index past them reads as an empty text.
    EXPECT_EQ(std::u16string(DefaultTeamNames.Name(8)), u"");
    EXPECT_EQ(asserts.size(), 1u);
}

TEST_F(TeamTest, FormationTypeOutsideTheTableIsRefused) {
    struct SCase {
        int32_t iType;
        bool bAccepted;
    };
    const SCase cases[] = {{0, true}, {4, true}, {2, true}, {5, false}, {-1, false}, {1000000, false}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.iType);
        // 3 is a valid type that no case uses, so a refused call must leave exactly this value
        // behind.
        FormationTypes.SetHomeTeamFormationType(3);
        EXPECT_EQ(CFormationTypes::IsValidFormationType(c.iType), c.bAccepted);
        EXPECT_EQ(FormationTypes.SetHomeTeamFormationType(c.iType), c.bAccepted);
        EXPECT_EQ(FormationTypes.HomeTeamFormationType(), c.bAccepted ? c.iType : 3);
        EXPECT_EQ(FormationTypes.SetAwayTeamFormationType(c.iType), c.bAccepted);
    }
    FormationTypes.ResetFormationTypes();
    EXPECT_EQ(FormationTypes.HomeTeamFormationType(), 0);
    EXPECT_EQ(FormationTypes.AwayTeamFormationType(), 0);
}

TEST_F(TeamTest, FormationStartPositionsInTheTeamsFrameAndOnThePitch) {
    Pitch.SetDimensions(1.0f);
    struct SCase {
        int32_t iPhase, iTeam, iType, iPlayer;
        QvVec3 expected;
    };
    // The same formation changes the sign of x when the ends change: team 1's keeper with type 2
    // is at 3500 in the first half and at -3500 in the second.
    const SCase cases[] = {
        {eGameState_FirstHalf, 1, 2, 0, {3500.0f, 0.0f, 0.0f}},
        {eGameState_SecondHalf, 1, 2, 0, {-3500.0f, 0.0f, 0.0f}},
        {eGameState_FirstHalf, 0, 0, 0, {-4000.0f, 0.0f, 0.0f}},
        {eGameState_SecondHalf, 0, 0, 0, {4000.0f, 0.0f, 0.0f}},
        {eGameState_FirstHalf, 0, 4, 1, {-2083.1f, -1200.0f, 0.0f}},
        {eGameState_FirstHalf, 1, 1, 4, {666.6f, -800.0f, 0.0f}},
        {eGameState_Penalties, 0, 3, 2, {-2083.1f, 1200.0f, 0.0f}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "phase " << c.iPhase << " team " << c.iTeam << " type " << c.iType
                                        << " player " << c.iPlayer);
        // Has to come before the position is read, because the ends decide which way a team's
        // formation faces.
        Pitch.SetUpEndsForPhase(c.iPhase);
        ASSERT_TRUE(FormationTypes.SetFormationType(c.iTeam, c.iType));
        const QvVec3 p = FormationTypes.GetPlayerPitchPos(c.iTeam, c.iPlayer);
        EXPECT_TRUE(p == c.expected) << p.x << ", " << p.y << ", " << p.z;
    }
    EXPECT_TRUE(asserts.empty());

    // Player 5 is the first index past the team; it is reported and reads as the origin.
    const QvVec2 bad = FormationTypes.GetPlayerPos2D(0, 5);
    EXPECT_TRUE(bad == (QvVec2{0.0f, 0.0f}));
    EXPECT_EQ(asserts.size(), 1u);
}

// The record a replay keeps: name, code, keeper then outfield kit ids, main
// then pattern colours, at their offsets; nothing a longer name once left.
TEST_F(TeamTest, TheReplayRecordLaysTheTeamOutAtItsOffsetsAndReadsBack) {
    // The longer name goes in first, so that anything left of it behind the short one would turn
    // up in the record.
    Team.SetName(1, u"A much longer old name");
    Team.SetName(1, u"Ox");
    Team.SetSponsoredTeamCode(1, "ab");
    Team.SetPlayerKitUniqueItemID(1, CTeam::eKitType_Keeper, 0, 0x1234);
    Team.SetPlayerKitUniqueItemID(1, CTeam::eKitType_Outfield, 4, 0xBEEF);
    uint8_t b[CTeam::c_iRecordSize];
    Team.WriteRecord(1, b);
    // Characters are stored as 16 bits with the low byte first, so each letter is followed by a
    // zero.
    const uint8_t name[] = {'O', 0, 'x', 0, 0, 0, 0, 0};
    EXPECT_EQ(std::vector<uint8_t>(b, b + 8), std::vector<uint8_t>(name, name + 8));
    // The name field takes 48 bytes, 24 characters of two bytes, and the part after the short name
    // must be zero.
    for (int i = 8; i < 48; ++i) EXPECT_EQ(b[i], 0) << i;
    EXPECT_EQ(std::vector<uint8_t>(b + 48, b + 52), (std::vector<uint8_t>{'a', 'b', 0, 0}));
    EXPECT_EQ(b[52] | b[53] << 8, 0x1234);
    // The ids start at 52 with five for the keeper, two bytes each. Outfield slot 4 is the tenth,
    // at 52 + 9 * 2 = 70.
    EXPECT_EQ(b[70] | b[71] << 8, 0xBEEF);
    // Main colours follow at 72 and pattern colours at 80, low byte first, so the alpha of
    // 0xFF000000 is the last of its four bytes.
    EXPECT_EQ(std::vector<uint8_t>(b + 72, b + 76), (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(std::vector<uint8_t>(b + 80, b + 84), (std::vector<uint8_t>{0, 0, 0, 0xFF}));
    // Texts that fill their fields come back terminated inside them.
    for (int i = 0; i < 24; ++i) b[2 * i] = 'z';
    // Overwrites the terminator of the code, so the field now holds abc, and reading must cut it
    // back to two characters.
    b[50] = 'c';
    Team = CTeam();
    // Written from team 1 and read into team 0 of a fresh object, so the values can only come from
    // the record, which is not tied to a team index.
    Team.ReadRecord(0, b);
    // All 24 characters of the field are filled, and the last one gives way to the terminator.
    EXPECT_EQ(std::u16string(Team.Name(0)), std::u16string(23, u'z'));
    EXPECT_STREQ(Team.SponsoredTeamCode(0), "ab");
    EXPECT_EQ(Team.PlayerKitUniqueItemID(0, CTeam::eKitType_Outfield, 4), 0xBEEF);
    EXPECT_EQ(Team.PatternColour(0, CTeam::eKitType_Outfield), 0xFF000000u);
}

} // namespace
