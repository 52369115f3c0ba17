// What the lobby decides about listed games: the two lists' filters, the
// join checks in their order, the created games' flags, the shown names cut
// to their buffers, and the selection that follows its game by id.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrontEnd/Lobby/GameListLogic.h"
#include "FrontEnd/Lobby/LobbyGameList.h"
#include "MatchCore/MatchState/GameState.h"
#include "Network/NetworkGame/NetworkGame.h"

namespace {

namespace GL = GameListLogic;
using GL::EJoin;

// Checks the lobby's decisions in two layers. The GameListLogic functions take plain facts and
// need no set-up, so they are run over tables of cases. The view tests put records into the global
// NetworkGame, call RebuildList on the lobby's global lists and read the rows back as game ids.
// Those lists, the distant-games switch and the ranking hook outlive a test, so they are reset
// around each one.
TEST(GameListLogicTest, EachListShowsOnlyItsGames) {
    constexpr int32_t home = 3;
    const struct {
        const char* what;
        GL::SListedGame game;
        bool join, joinDistant, spectate;
    } cases[] = {
        {"near public", {home, 0, 0, false}, true, true, true},
        {"another region", {home + 1, 0, 0, false}, false, false, true},
        {"quick match", {home, GL::c_uQuickMatch, 0, false}, false, false, false},
        {"poor connection", {home, 0, 2, false}, false, true, true},
        {"poor on a dedicated server", {home, GL::c_uDedicatedServer, 2, true}, true, true, true},
        {"unknown connection", {home, 0, -1, false}, true, true, true},
        {"practice", {home, GL::c_uPractice | GL::c_uDedicatedServer, 0, true}, true, true, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GL::IsJoinListed(c.game, home, false), c.join) << c.what;
        EXPECT_EQ(GL::IsJoinListed(c.game, home, true), c.joinDistant) << c.what;
        EXPECT_EQ(GL::IsSpectateListed(c.game), c.spectate) << c.what;
    }
}

TEST(GameListLogicTest, AJoinIsCheckedInOrder) {
    // Starts from four listed games with row 2 selected, so a case is turned down for its own
    // facts and not for the list's.
    const auto facts = [](int32_t players, int32_t max, bool beginnerGame, bool experienced, bool team, bool inTeam,
                          uint32_t flags, bool isPrivate) {
        GL::SJoinFacts f;
        f.iListed = 4;
        f.iSelected = 2;
        f.iPlayers = players;
        f.iMaxPlayers = max;
        f.bBeginnerGame = beginnerGame;
        f.bUserExperienced = experienced;
        f.bTeamGame = team;
        f.bUserInTeam = inTeam;
        f.uFlags = flags;
        f.bPrivate = isPrivate;
        return f;
    };
    GL::SJoinFacts none = facts(1, 8, false, false, false, false, 0, false);
    // The remaining facts describe a game that could be joined, so the empty list alone must give
    // NoGames.
    none.iListed = 0;
    GL::SJoinFacts unselected = facts(1, 8, false, false, false, false, 0, false);
    unselected.iSelected = -1;
    // The rows with two obstacles fix the order: 9 of 8 players in a private game is Full, and a
    // private practice game is Practice. A beginners' game turns away an experienced user unless
    // the user is in a team or it is a team game. Spectating looks at the list, the selection and
    // privacy, but not at seats, experience or practice.
    const struct {
        const char* what;
        GL::SJoinFacts facts;
        EJoin join, spectate;
    } cases[] = {
        {"nothing listed", none, EJoin::NoGames, EJoin::NoGames},
        {"nothing selected", unselected, EJoin::NoSelection, EJoin::NoSelection},
        {"full", facts(8, 8, false, false, false, false, 0, false), EJoin::Full, EJoin::Subscribe},
        {"full before private", facts(9, 8, false, false, false, false, 0, true), EJoin::Full, EJoin::Private},
        {"beginners, experienced", facts(1, 8, true, true, false, false, 0, false), EJoin::Beginners, EJoin::Subscribe},
        {"beginners, experienced in a team", facts(1, 8, true, true, false, true, 0, false), EJoin::Join,
         EJoin::Subscribe},
        {"beginners' team game", facts(1, 8, true, true, true, false, 0, false), EJoin::Join, EJoin::Subscribe},
        {"beginners, beginner", facts(1, 8, true, false, false, false, 0, false), EJoin::Join, EJoin::Subscribe},
        {"practice", facts(1, 8, false, false, false, false, GL::c_uPractice, true), EJoin::Practice, EJoin::Private},
        {"private", facts(1, 8, false, false, false, false, 0, true), EJoin::Private, EJoin::Private},
        {"public", facts(1, 8, false, false, false, false, 0, false), EJoin::Join, EJoin::Subscribe},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GL::DecideJoin(c.facts), c.join) << c.what;
        EXPECT_EQ(GL::DecideSpectate(c.facts), c.spectate) << c.what;
    }
}

TEST(GameListLogicTest, OptionFlagsCarryTheRulesAndTheKind) {
    CGameRules rules;
    // These two are cleared by hand so that the first result can be 0; APS and AKS add no bit at
    // their defaults.
    rules.IB = 0;
    rules.IPU = 0;
    EXPECT_EQ(GL::MakeGameOptionFlags(rules, false, false, false), 0u);
    // A practice game: on a dedicated server, bit 64, whatever bots it has.
    EXPECT_EQ(GL::MakeGameOptionFlags(rules, true, false, true), 16u | 64u);
    rules.IB = 1;
    rules.IPU = 1;
    rules.APS = 1;
    rules.AKS = 1;
    // The four rules give 1 + 2 + 4 + 8 = 15. The second argument adds 16 and the third 32, which
    // makes 63; the fourth, false here, is the one that adds 64.
    EXPECT_EQ(GL::MakeGameOptionFlags(rules, true, true, false), 1u | 2u | 4u | 8u | 16u | 32u);
}

TEST(GameListLogicTest, ShownNamesStayWithinTheirBuffers) {
    // A name filling its whole field, with no terminator.
    char16_t field[32];
    // With no terminator in the field, only the length passed along, 32, stops the reading.
    for (char16_t& c : field) c = u'n';
    char16_t out[24];
    GL::FormatGameName(out, 24, field, 32, true);
    // 24 units hold 23 characters and the terminator: four for the prefix leave 19 of the name.
    EXPECT_EQ(std::u16string(out), u"DS: " + std::u16string(19, u'n'));
    char16_t wide[64];
    GL::FormatGameName(wide, 64, field, 32, false);
    EXPECT_EQ(std::u16string(wide), std::u16string(32, u'n'));
    // Here the terminator ends the name well before the 32 units allowed.
    GL::FormatGameName(wide, 64, u"Kick-about", 32, true);
    EXPECT_EQ(std::u16string(wide), u"DS: Kick-about");
    // A buffer of one unit has room for the terminator only. The x put there first shows that it
    // is really written.
    char16_t one[1] = {u'x'};
    GL::FormatGameName(one, 1, u"abc", 32, true);
    EXPECT_EQ(one[0], 0);
}

TEST(GameListLogicTest, TeamGameNamesCutEachTeamToFourteen) {
    // "Kestrel Rovers" is exactly 14 units long, space included. A shorter name stays whole and
    // null gives an empty text.
    EXPECT_EQ(std::u16string(TruncateTeamName(u"Kestrel Rovers Athletic")), u"Kestrel Rovers");
    EXPECT_EQ(std::u16string(TruncateTeamName(u"Owls")), u"Owls");
    EXPECT_EQ(std::u16string(TruncateTeamName(nullptr)), u"");
    char16_t name[GL::c_iGameNameUnits];
    GL::FormatTeamGameName(name, u"Kestrel Rovers Athletic", u'v', nullptr);
    // A second team that is not known yet shows as three question marks.
    EXPECT_EQ(std::u16string(name), u"Kestrel Rovers v ???");
    const std::u16string longest(40, u'z');
    GL::FormatTeamGameName(name, longest.c_str(), u'v', longest.c_str());
    EXPECT_EQ(std::u16string(name), std::u16string(14, u'z') + u" v " + std::u16string(14, u'z'));
    // The longest name is 14 + 3 + 14 = 31 units, and strictly less than the limit leaves room for
    // its terminator.
    EXPECT_LT(std::u16string(name).size(), size_t(GL::c_iGameNameUnits));
}

// The game list as the master server gave it, with the local connection
// ranking read from the game's country ("r0", "r1", "r2").
class GameListViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Takes the digit after the r, so "r2" ranks 2. Other countries give 0xFFFFFFFF, which is
        // -1 when read as a signed number.
        NetworkGameNeighbours.ConnectionRanking = [](const char*, const char* game) -> uint32_t {
            return game && game[0] == 'r' ? uint32_t(game[1] - '0') : 0xFFFFFFFFu;
        };
        NetworkGame.ClearGameList();
        CLobbyGameList::s_bShowDistantGames = false;
    }
    void TearDown() override {
        NetworkGame.ClearGameList();
        NetworkGameNeighbours.ConnectionRanking = nullptr;
        CLobbyGameList::s_bShowDistantGames = false;
    }
    // The defaults make a near public game that the join list shows. The ASSERT_TRUE at the end
    // leaves only this helper, so a refused game marks the test as failed but does not stop it.
    static void Add(int32_t id, uint32_t flags = 0, const char* country = "r0", int32_t region = -1) {
        SNetworkGameRecord g;
        g.iGameID = id;
        g.uFlags = flags;
        g.iRegion = region;
        g.szCountry[0] = country[0];
        g.szCountry[1] = country[1];
        ASSERT_TRUE(NetworkGame.AddGame(g));
    }
    static std::vector<int32_t> Ids(const CLobbyGameList& list) {
        std::vector<int32_t> ids;
        // A row leads to an index in the master list, and only that index leads to the game's id.
        for (int32_t row = 0; row < list.ListedCount(); ++row)
            ids.push_back(NetworkGame.GetGameID(list.ListedGame(row)));
        return ids;
    }
};

TEST_F(GameListViewTest, TheListsFilterTheMasterListInItsOrder) {
    Add(1);
    Add(2, GL::c_uQuickMatch);
    Add(3, GL::c_uPractice);
    Add(4, 0, "r2");
    Add(5, 0, "r0", 7);
    Add(6, GL::c_uDedicatedServer, "r2");
    CLobbyGameList& join = LobbyScreen_CurrentGameList;
    CLobbyGameList& watch = LobbyScreen_SpectateGameList;
    join.RebuildList();
    watch.RebuildList();
    // Game 2 is a quick match, 4 ranks 2 and 5 lies in another region. Game 6 also ranks 2 but
    // stays because it is on a dedicated server.
    EXPECT_EQ(Ids(join), (std::vector<int32_t>{1, 3, 6}));
    // Game 5 stands before 4 although it was added later, because ranking 0 goes before ranking 2.
    // Games of equal ranking, such as 4 and 6, keep the order they were added in. The region does
    // not matter for watching.
    EXPECT_EQ(Ids(watch), (std::vector<int32_t>{1, 5, 4, 6}));
    CLobbyGameList::s_bShowDistantGames = true;
    join.RebuildList();
    // The switch brings back game 4 only; the quick match and the other region stay hidden.
    EXPECT_EQ(Ids(join), (std::vector<int32_t>{1, 3, 4, 6}));
}

TEST_F(GameListViewTest, TheSelectionFollowsItsGameAndGoesWithIt) {
    for (int32_t id : {10, 20, 30}) Add(id);
    CLobbyGameList& join = LobbyScreen_CurrentGameList;
    join.RebuildList();
    // The selection is held as a game id, and the row is worked out from the rebuilt list: 20 is
    // the second of three, so row 1.
    join.m_iSelectedGameId = 20;
    EXPECT_EQ(join.SelectedRow(), 1);
    // A refresh that puts it first.
    NetworkGame.ClearGameList();
    for (int32_t id : {20, 30, 10}) Add(id);
    join.RebuildList();
    EXPECT_EQ(join.SelectedRow(), 0);
    NetworkGame.ClearGameList();
    for (int32_t id : {30, 10}) Add(id);
    join.RebuildList();
    // The selected game is no longer listed, so there is no row to show.
    EXPECT_EQ(join.SelectedRow(), -1);
    // The list is a global, and a selection left here would carry over into later tests.
    join.m_iSelectedGameId = -1;
}

TEST_F(GameListViewTest, AFullMasterListFitsTheView) {
    // Fills the master list to its limit with near public games, none of which the spectate filter
    // drops. One more must be refused.
    for (int32_t id = 0; id < CNetworkGame::c_iMaxGames; ++id) Add(id + 1);
    SNetworkGameRecord extra;
    EXPECT_FALSE(NetworkGame.AddGame(extra));
    CLobbyGameList& watch = LobbyScreen_SpectateGameList;
    watch.RebuildList();
    EXPECT_EQ(watch.ListedCount(), GL::c_iMaxListed);
    // The first and the last row must both point at real entries of the master list; the row after
    // the last gives -1.
    for (int32_t row : {0, GL::c_iMaxListed - 1}) {
        EXPECT_GE(watch.ListedGame(row), 0);
        EXPECT_LT(watch.ListedGame(row), NetworkGame.GetNumGames());
    }
    EXPECT_EQ(watch.ListedGame(GL::c_iMaxListed), -1);
}

TEST(GameListLogicTest, ConnectionRankingGoesByZoneAroundTheCircle) {
    // The 16 zones form a circle and the shorter way round counts. Zones 0 and 15 are one step
    // apart and rank 0, 1 and 15 are two steps apart and rank 1. Zones 3 and 12 are 9 steps one
    // way and 7 the other, and three or more rank 2. A zone outside 0 to 15 gives -1.
    const struct {
        int32_t a, b, ranking;
    } zones[] = {{0, 0, 0}, {0, 1, 0}, {0, 15, 0}, {0, 2, 1},   {1, 15, 1},
                 {0, 3, 2}, {0, 8, 2}, {3, 12, 2}, {-1, 0, -1}, {0, 16, -1}};
    for (const auto& z : zones) EXPECT_EQ(GL::ZoneRanking(z.a, z.b), z.ranking) << z.a << " " << z.b;
    // Country codes match in either case. A code that is not known, or null, ranks -1 instead of
    // counting as far away.
    const struct {
        const char *a, *b;
        int32_t ranking;
    } countries[] = {{"fr", "GB", 0},  {"fr", "ae", 1}, {"FR", "jp", 2},
                     {"fr", "zz", -1}, {"fr", "", -1},  {nullptr, "fr", -1}};
    for (const auto& c : countries)
        EXPECT_EQ(GL::CountryRanking(c.a, c.b), c.ranking) << (c.a ? c.a : "null") << " " << c.b;
}

TEST(GameListColourTest, RowsTakeTheirRankingsColour) {
    // Rankings outside 0 to 2, such as 7, take the same grey as the unknown -1.
    const struct {
        int32_t ranking;
        uint32_t colour;
    } cases[] = {{-1, 0xFFB0B0B0}, {0, 0xFF60FF60}, {1, 0xFFFFE060}, {2, 0xFFFF6060}, {7, 0xFFB0B0B0}};
    for (const auto& c : cases) EXPECT_EQ(CLobbyGameList::RankingColour(c.ranking), c.colour) << c.ranking;
}

} // namespace
