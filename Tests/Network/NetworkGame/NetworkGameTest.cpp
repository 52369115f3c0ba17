// The game list against the test master: complete and change lists, the
// malformed and inconsistent answers, the ranking order, a full list, the
// end of the log-in, creation, deletion, joins and the accessors.
#include <gtest/gtest.h>

#include "Network/NetworkGame/MasterLinkFixture.h"
#include "Network/NetworkGame/NetworkGame.h"

namespace {

using NetworkGameList = MasterLinkFixture;

// Reads the list version out of a game list request, where it follows the id, one more byte and
// the four session bytes. The cast brings FF FF FF FF back as -1, the version of a client that has
// no list.
int32_t VersionSent(const std::vector<uint8_t>& request) {
    return static_cast<int32_t>(uint32_t(request[6]) | uint32_t(request[7]) << 8 | uint32_t(request[8]) << 16 |
                                uint32_t(request[9]) << 24);
}

// A refresh has two good outcomes: 1 for a complete list, 2 for a list of changes against the
// version the client sent. This test goes through both and then through a change list with nothing
// in it.
TEST_F(NetworkGameList, CompleteListThenChangesWithNewUpdatedRemovedAndEnd) {
    STestGame a = TestGame(11), b = TestGame(12), c = TestGame(13);
    // The values differ from field to field where they can, so that two fields read in the wrong
    // order do not pass.
    c.uChallengeID = 77;
    c.uRegion = 5;
    c.uReady = 1;
    c.uNumPlayers = 3;
    c.iPing = -20;
    c.uFlags = 0x30;
    c.uTimeLeft = 9;
    c.uOwnerID = 501;
    c.uOwnerEarnings = 700;
    c.ownerName = u"Keeper_1";
    c.gameName = u"Cup night";
    c.uServerIP = 0x7F000001;
    c.uServerPort = 55001;
    c.iOwnTeamID = 4;
    c.iOpponentTeamID = 6;
    c.uMaxPlayers = 10;
    c.bPrivate = true;
    c.uLanIP = 0x0A000002;
    c.uLanPort = 55002;
    c.country = "DE";
    c.sponsoredTeam = "XY";
    c.uNATType = 3;
    m_Server.AddGame(a);
    m_Server.AddGame(b);
    m_Server.AddGame(c);
    // Taken before the refresh, since the changes made further down move the server's version on.
    const int32_t firstVersion = static_cast<int32_t>(m_Server.ListVersion());

    ASSERT_EQ(Refresh(), 1);
    EXPECT_EQ(ListedIds(), (std::vector<int32_t>{11, 12, 13}));
    EXPECT_EQ(m_pGame->GetListVersion(), firstVersion);
    std::vector<uint8_t> expected = {181, m_Server.Requests(181)[0][1]};
    Le(expected, MasterLink_c_iSession, 4);
    // Without a list yet, the client sends version -1, and the server answers with everything.
    Le(expected, 0xFFFFFFFFu, 4);
    EXPECT_EQ(m_Server.Requests(181)[0], expected);

    const SNetworkGameRecord g = m_pGame->GetGame(2);
    EXPECT_EQ(std::u16string(g.szGameName), u"Cup night");
    EXPECT_EQ(std::u16string(g.szOwnerName), u"Keeper_1");
    EXPECT_EQ(g.iChallengeID, 77);
    EXPECT_EQ(g.iRegion, 5);
    EXPECT_EQ(g.bReadyOnDedicatedServer, 1);
    EXPECT_EQ(g.iNumPlayers, 3);
    EXPECT_EQ(g.iPing, -20);
    EXPECT_EQ(g.uFlags, 0x30u);
    EXPECT_EQ(g.iTimeLeft, 9);
    EXPECT_EQ(g.iOwnerPlayerID, 501);
    EXPECT_EQ(g.uOwnerLifetimeEarnings, 700u);
    EXPECT_EQ(g.uServerIP, 0x7F000001u);
    EXPECT_EQ(g.uServerPort, 55001);
    EXPECT_EQ(g.iOwnTeamID, 4);
    EXPECT_EQ(g.iOpponentTeamID, 6);
    EXPECT_EQ(g.iMaxPlayers, 10);
    EXPECT_EQ(g.bIsPrivate, 1);
    EXPECT_EQ(g.uLanIP, 0x0A000002u);
    EXPECT_EQ(g.uLanPort, 55002);
    EXPECT_EQ(m_pGame->GetCountry(2), "DE");
    EXPECT_EQ(m_pGame->GetSponsoredTeamCode(2), "XY");
    EXPECT_EQ(g.uNATType, 3);
    EXPECT_TRUE(m_pGame->IsDedicatedServerGame(2));
    EXPECT_TRUE(m_pGame->HasBothTeams(2));
    EXPECT_EQ(m_pGame->FindGameByChallengeID(77), 2);

    // Starts from the listed game, so the changed fields below are the whole difference between
    // the two.
    STestGame b2 = b;
    b2.uNumPlayers = 5;
    b2.iPing = 140;
    b2.uOwnerID = 9;
    b2.uOwnerEarnings = 12345;
    b2.ownerName = u"NewHost";
    b2.uTimeLeft = 2;
    m_Server.UpdateGame(b2);
    m_Server.RemoveGame(11);
    m_Server.AddGame(TestGame(14));
    ASSERT_EQ(Refresh(), 2);
    // The second request names the version of the first list; that is what makes the server send
    // changes alone.
    EXPECT_EQ(VersionSent(m_Server.Requests(181)[1]), firstVersion);
    // Removing 11 moves the others down: game 12 goes from index 1 to index 0, where the checks
    // below look for it. The new game 14 joins at the end.
    EXPECT_EQ(ListedIds(), (std::vector<int32_t>{12, 13, 14}));
    EXPECT_EQ(m_pGame->GetNumPlayers(0), 5);
    EXPECT_EQ(m_pGame->GetGame(0).iPing, 140);
    EXPECT_EQ(m_pGame->GetGame(0).iOwnerPlayerID, 9);
    EXPECT_EQ(m_pGame->GetOwnersLifetimeEarnings(0), 12345u);
    EXPECT_EQ(std::u16string(m_pGame->GetGame(0).szOwnerName), u"NewHost");
    EXPECT_EQ(m_pGame->GetTimeLeft(0), 2);
    EXPECT_EQ(m_pGame->GetListVersion(), static_cast<int32_t>(m_Server.ListVersion()));

    // Nothing changed: a change list with its end entry alone.
    ASSERT_EQ(Refresh(), 2);
    EXPECT_EQ(ListedIds(), (std::vector<int32_t>{12, 13, 14}));
}

// A valid answer first, so that emptying shows; then the bad one; the
// version stays, so the next refresh asks for the same changes again.
struct SBadAnswer {
    const char* what;
    // Builds the answer with the version it is to carry, which the test chooses so that a wrongly
    // adopted one would show.
    std::function<std::vector<uint8_t>(uint32_t version)> answer;
    // 6 where the answer cannot be read as a list, 7 where it can be read but its total does not
    // agree with the games.
    int32_t result;
};

// A complete entry with this owner name put in unchecked, so that names the client must refuse can
// be sent.
std::vector<uint8_t> WithOwnerName(const std::u16string& name) {
    STestGame g = TestGame(30);
    g.ownerName = name;
    return CGameListAnswer::FullEntry(g);
}

// Takes bytes off the end of an entry. As 32 bytes follow the game name, cutting 1 shortens that
// tail, while cutting 33 removes the tail and half of the name's terminator.
std::vector<uint8_t> CutShort(int bytes) {
    std::vector<uint8_t> e = CGameListAnswer::FullEntry(TestGame(31));
    e.resize(e.size() - bytes);
    return e;
}

// Replaces the game name inside a finished entry: the 61 bytes before it and the 32 bytes after it
// stay, and the units given go between them. No terminator is added, so a case that wants one must
// include it.
std::vector<uint8_t> WithGameNameUnits(const std::vector<char16_t>& units) {
    std::vector<uint8_t> e = CGameListAnswer::FullEntry(TestGame(32));
    std::vector<uint8_t> out(e.begin(), e.begin() + 61);
    for (char16_t u : units) Le(out, u, 2);
    out.insert(out.end(), e.end() - 32, e.end());
    return out;
}

// Each case starts from games 21 and 22 listed, gets its bad answer, and is followed by a complete
// list that brings both back for the next case. The total of a change list is the number of games
// left afterwards plus the removals that counted. With two games and nothing but an end entry it
// would be 2, so 3 fails.
TEST_F(NetworkGameList, MalformedOrInconsistentAnswersEmptyTheListAndKeepTheVersion) {
    const std::vector<SBadAnswer> cases = {
        {"owner name with a blank",
         [](uint32_t v) { return CGameListAnswer(1, v, 1).Raw(WithOwnerName(u"Bad Name")).Finish(); }, 6},
        {"owner name without terminator",
         [](uint32_t v) { return CGameListAnswer(1, v, 1).Raw(WithOwnerName(u"ABCDEFGHIJKLMNOP")).Finish(); }, 6},
        {"game name with a control unit",
         [](uint32_t v) {
             // Unit 7 is a control character; the name does have its terminator, so that unit
             // alone is at fault.
             return CGameListAnswer(1, v, 1).Raw(WithGameNameUnits({u'A', 7, 0})).Finish();
         },
         6},
        {"game name of 32 units without terminator",
         [](uint32_t v) {
             // All 32 units are letters, so the reader reaches the name's limit without finding an
             // end.
             return CGameListAnswer(1, v, 1).Raw(WithGameNameUnits(std::vector<char16_t>(32, u'A'))).Finish();
         },
         6},
        {"entry running past the end", [](uint32_t v) { return CGameListAnswer(1, v, 1).Raw(CutShort(1)).Finish(); },
         6},
        {"game name running past the end",
         [](uint32_t v) { return CGameListAnswer(1, v, 1).Raw(CutShort(33)).Finish(); }, 6},
        {"fewer entries than the total",
         [](uint32_t v) { return CGameListAnswer(1, v, 2).Full(TestGame(33)).Finish(); }, 6},
        {"a total above 8192", [](uint32_t v) { return CGameListAnswer(1, v, 8193).Full(TestGame(33)).Finish(); }, 6},
        {"change list without end entry",
         [](uint32_t v) { return CGameListAnswer(2, v, 3).New(TestGame(34)).Finish(); }, 6},
        {"update running past the end",
         [](uint32_t v) {
             // The entry names game 21 and stops right after the id, before any updated field.
             return CGameListAnswer(2, v, 2).Raw({0x81, 21, 0, 0, 0}).Finish();
         },
         6},
        {"update with an invalid owner name",
         [](uint32_t v) {
             // Uses a listed game, so it is the slash in the name that fails the update and not an
             // unknown id.
             STestGame g = TestGame(21);
             g.ownerName = u"a/b";
             return CGameListAnswer(2, v, 2).Update(g, 0x20).End().Finish();
         },
         6},
        {"removal running past the end",
         [](uint32_t v) {
             // Two of the id's four bytes are there, and then the answer ends.
             return CGameListAnswer(2, v, 2).Raw({2, 21, 0}).Finish();
         },
         6},
        {"change list total one too high", [](uint32_t v) { return CGameListAnswer(2, v, 3).End().Finish(); }, 7},
        {"removal of an unknown game does not count",
         [](uint32_t v) { return CGameListAnswer(2, v, 3).Removal(999).End().Finish(); }, 7},
    };
    m_Server.AddGame(TestGame(21));
    m_Server.AddGame(TestGame(22));
    ASSERT_EQ(Refresh(), 1);
    for (const SBadAnswer& bad : cases) {
        SCOPED_TRACE(bad.what);
        ASSERT_EQ(m_pGame->GetNumGames(), 2);
        const int32_t version = m_pGame->GetListVersion();
        // The bad answer claims a version 100 ahead; keeping the old one proves that nothing of it
        // was taken over.
        m_Server.QueueAnswer(181, bad.answer(version + 100));
        EXPECT_EQ(Refresh(), bad.result);
        EXPECT_EQ(m_pGame->GetNumGames(), 0);
        EXPECT_EQ(m_pGame->GetListVersion(), version);
        // A change list against the kept version brings back nothing: the
        // server only sends changes. A complete list restores the list.
        m_Server.QueueAnswer(181, CGameListAnswer(1, version, 2).Full(TestGame(21)).Full(TestGame(22)).Finish());
        EXPECT_EQ(Refresh(), 1);
        const auto requests = m_Server.Requests(181);
        // The request that followed the bad answer still asked with the kept version.
        EXPECT_EQ(VersionSent(requests.back()), version);
    }
}

// A result other than 1 or 2 is handed on as it is, and neither the games nor their order are
// touched.
TEST_F(NetworkGameList, ErrorResultsLeaveTheListAlone) {
    m_Server.AddGame(TestGame(21));
    ASSERT_EQ(Refresh(), 1);
    std::vector<uint8_t> answer = CGameListAnswer(3, 0, 0).Finish();
    m_Server.QueueAnswer(181, answer);
    EXPECT_EQ(Refresh(), 3);
    EXPECT_EQ(m_pGame->GetNumGames(), 1);
}

// The server may announce the removal of a game that this client created but never saw in a list.
// Such a removal counts towards the total although no listed game goes away.
TEST_F(NetworkGameList, RemovalOfTheUnlistedCurrentGameStillBalances) {
    m_Server.AddGame(TestGame(21));
    m_Server.AddGame(TestGame(22));
    ASSERT_EQ(Refresh(), 1);
    // Our own game, just created: current but never listed here.
    m_Server.SetCreateAnswer(1, 555);
    ASSERT_TRUE(m_pGame->BeginCreateGame(u"Mine", u"", -1, 4, 0.0f, 0, 0, 0));
    // Result 14 lasts as long as the creation is waiting for its answer.
    ASSERT_TRUE(PumpUntil([&] { return m_pGame->GetCreateResult() != 14; }));
    ASSERT_EQ(m_pGame->GetCurrentGameID(), 555);
    const int32_t version = m_pGame->GetListVersion();
    // The total of 4 is made up of the two games left, 22 and 23, and two removals: 21 from the
    // list, and 555 because it is the current game. If 555 did not count, the sum would be 3 and
    // the refresh would end with 7.
    m_Server.QueueAnswer(181,
                         CGameListAnswer(2, version + 1, 4).Removal(555).Removal(21).New(TestGame(23)).End().Finish());
    EXPECT_EQ(Refresh(), 2);
    EXPECT_EQ(ListedIds(), (std::vector<int32_t>{22, 23}));
    EXPECT_EQ(m_pGame->GetListVersion(), version + 1);
}

// Lower rankings come first, and games of equal ranking stay in the order in which they arrived.
TEST_F(NetworkGameList, EqualRankingsKeepTheirArrivalOrder) {
    // "US" is left out on purpose and gets the fixture's default of 9, which puts its game last.
    g_Rankings = {{"DE", 1}, {"GB", 2}, {"FR", 2}};
    m_Server.AddGame(TestGame(1, "GB"));
    m_Server.AddGame(TestGame(2, "FR"));
    m_Server.AddGame(TestGame(3, "DE"));
    m_Server.AddGame(TestGame(4, "GB"));
    m_Server.AddGame(TestGame(5, "US"));
    m_Server.AddGame(TestGame(6, "FR"));
    ASSERT_EQ(Refresh(), 1);
    // Ranking 1 holds game 3, ranking 2 holds 1, 2, 4 and 6 with both countries mixed as they
    // came, and ranking 9 holds 5.
    EXPECT_EQ(ListedIds(), (std::vector<int32_t>{3, 1, 2, 4, 6, 5}));
    EXPECT_EQ(m_pGame->GetConnectionRanking(0), 1);
    EXPECT_EQ(m_pGame->GetConnectionRanking(5), 9);
    m_Server.AddGame(TestGame(7, "DE"));
    m_Server.AddGame(TestGame(8, "FR"));
    ASSERT_EQ(Refresh(), 2);
    // New games from a change list go to the end of their own ranking, not to the end of the list:
    // 7 lands behind 3, and 8 behind 6 but before 5.
    EXPECT_EQ(ListedIds(), (std::vector<int32_t>{3, 7, 1, 2, 4, 6, 8, 5}));
}

// A game that finds no place is dropped, which leaves the list one short of the announced total.
// The refresh then fails like any other wrong count: the list is emptied and the version stays.
TEST_F(NetworkGameList, AFullListDropsNewGamesAndFailsTheCount) {
    // An answer carries at most 65535 bytes: the list fills over refreshes.
    for (uint32_t first = 1; first <= uint32_t(CNetworkGame::c_iMaxGames); first += 500) {
        std::vector<STestGame> batch;
        for (uint32_t id = first; id < first + 500 && id <= uint32_t(CNetworkGame::c_iMaxGames); ++id)
            batch.push_back(TestGame(id));
        m_Server.AddGames(batch);
        // The first batch arrives as a complete list, the later ones as changes to it.
        ASSERT_EQ(Refresh(), first == 1 ? 1 : 2);
    }
    ASSERT_EQ(m_pGame->GetNumGames(), CNetworkGame::c_iMaxGames);
    // All games have the same country and so the same ranking; they stand in arrival order, and
    // the last index holds the last id.
    EXPECT_EQ(m_pGame->GetGameID(CNetworkGame::c_iMaxGames - 1), CNetworkGame::c_iMaxGames);
    // A full list refuses a creation at the call itself.
    EXPECT_FALSE(m_pGame->BeginCreateGame(u"One more", u"", -1, 4, 0.0f, 0, 0, 0));
    const int32_t version = m_pGame->GetListVersion();

    m_Server.AddGame(TestGame(90000));
    EXPECT_EQ(Refresh(), 7);
    EXPECT_EQ(m_pGame->GetNumGames(), 0);
    EXPECT_EQ(m_pGame->GetListVersion(), version);
}

// A version is of use only together with the games it describes, so both go when the link is lost.
// The same list object then has to work again on a new link and a new session.
TEST_F(NetworkGameList, TheEndOfTheLogInEmptiesTheListAndTheNextRefreshAsksForAll) {
    m_Server.AddGame(TestGame(21));
    ASSERT_EQ(Refresh(), 1);
    ASSERT_NE(m_pGame->GetListVersion(), -1);
    m_Server.DropClients();
    ASSERT_TRUE(PumpUntil([&] { return !m_Client.IsConnected(); }));
    EXPECT_EQ(Session.SessionID(), -1);
    EXPECT_EQ(m_pGame->GetNumGames(), 0);
    EXPECT_EQ(m_pGame->GetListVersion(), -1);
    // With no session there is nobody to ask, so the refresh does not even start.
    EXPECT_FALSE(m_pGame->BeginRefreshGameList());

    // Logged in again on a new link.
    m_Client.Shutdown();
    ASSERT_TRUE(m_Client.Init("127.0.0.1", m_Server.Port(), m_Server.ClientPeer()));
    ASSERT_TRUE(PumpUntil([&] { return m_Client.IsConnected(); }));
    // One higher than the fixture's id, so the request below shows that the list uses the session
    // of the moment and not the first one.
    Session.Start(MasterLink_c_iSession + 1, u"", nullptr);
    ASSERT_EQ(Refresh(), 1);
    const auto request = m_Server.Requests(181).back();
    // Back at -1, the client is sent the complete list, hence result 1 above.
    EXPECT_EQ(VersionSent(request), -1);
    EXPECT_EQ(request[2], 0x05); // the new session id, low byte first
    EXPECT_EQ(m_pGame->GetNumGames(), 1);
}

// Follows a creation from the request's bytes through the answer to the join. The created game is
// kept outside the list at the index equal to GetNumGames(), and joining that index uses the data
// given at creation.
TEST_F(NetworkGameList, CreationSendsItsRequestAndPlacesTheGamePastTheList) {
    // Static because the seam function has no capture to reach a local with; it is cleared since a
    // static keeps its content if the test runs again.
    static std::vector<std::pair<int32_t, std::u16string>> joins;
    joins.clear();
    NetworkGameNeighbours.QueueJoiningGame = [](int32_t index, const char16_t* password) {
        joins.emplace_back(index, password);
    };
    NetworkGameNeighbours.LocalLifetimeEarnings = [] { return 300; };
    NetworkGameNeighbours.NetworkGamePort = [] { return uint16_t(55000); };
    m_Server.AddGame(TestGame(21));
    ASSERT_EQ(Refresh(), 1);
    m_Server.SetCreateAnswer(1, 1337);
    ASSERT_TRUE(m_pGame->BeginCreateGame(u"Friday", u"pw", -1, 6, 2.0f, 0x01, 88, 0));
    EXPECT_EQ(m_pGame->GetCreateResult(), 14);
    // The request is awaited on its own, before the answer is looked at, so its bytes are compared
    // while the result still to come is checked further down.
    const auto requests = WaitForRequests(175, 1);
    ASSERT_EQ(requests.size(), 1u);

    // Fixed-width fields make the request 155 bytes long whatever the name and password are: 64
    // bytes are kept for the name and 32 for the password.
    std::vector<uint8_t> expected = {175, requests[0][1]};
    LeWide(expected, u"Friday", 32);
    Le(expected, m_Client.GetLocalAddress(), 4);
    Le(expected, 55000, 2);
    Le(expected, 0xFFFFFFFFu, 4); // no teams
    Le(expected, 0xFFFFFFFFu, 4);
    LeWide(expected, u"pw", 16);
    // One byte each: the 6 players allowed, the country from the fixture, -1 as 255, the flags,
    // and the 2.0 as a whole number.
    expected.insert(expected.end(), {6, 'G', 'B', 255, 0x01, 2});
    expected.insert(expected.end(), 16 + 8, 0); // GUID (no game peer here), then zeros
    Le(expected, MasterLink_c_iSession, 4);
    Le(expected, 300, 4);
    Le(expected, 88, 4);
    expected.push_back(0);
    EXPECT_EQ(requests[0], expected);
    // The flags lack 0x10, so the creation is reported as one without a dedicated server.
    ASSERT_EQ(g_Reports.size(), 1u);
    EXPECT_EQ(g_Reports[0].text, "player selected not to use DS");

    // The new game sits just past the listed one, and its join is queued.
    ASSERT_TRUE(PumpUntil([&] { return m_pGame->GetCreateResult() != 14; }));
    EXPECT_EQ(m_pGame->GetCreateResult(), 1);
    EXPECT_EQ(m_pGame->GetCurrentGameID(), 1337);
    EXPECT_EQ(m_pGame->GetNumGames(), 1);
    ASSERT_FALSE(joins.empty());
    // Index 1 with one game listed: the place just past the end.
    EXPECT_EQ(joins.back(), (std::pair<int32_t, std::u16string>{1, u"pw"}));

    // Joining the index just past the list takes the created game.
    static SNetworkGameRecord joined;
    NetworkGameNeighbours.BeginJoin = [](const SNetworkGameRecord& g, const char16_t*, bool) { joined = g; };
    m_pGame->BeginJoinGame(1, u"pw", false);
    // No list has carried this game, so the fields checked here come from the creation call, its
    // answer and the seams.
    EXPECT_EQ(joined.iGameID, 1337);
    EXPECT_EQ(std::u16string(joined.szGameName), u"Friday");
    EXPECT_EQ(joined.iOwnerPlayerID, 4242);
    EXPECT_EQ(joined.bIsPrivate, 1);
    // Off a dedicated server the address stays at all ones, and the port is the player's own
    // network game port.
    EXPECT_EQ(joined.uServerIP, 0xFFFFFFFFu);
    EXPECT_EQ(joined.uServerPort, 55000);
    EXPECT_EQ(m_pGame->GetJoinResult(), 8); // no join state machine yet
}

// A game created on a dedicated server is joined at the game server: the
// join's record carries it where a listed game has it.
TEST_F(NetworkGameList, AGameCreatedOnADedicatedServerIsJoinedAtTheGameServer) {
    NetworkGameNeighbours.QueueJoiningGame = [](int32_t, const char16_t*) {};
    NetworkGameNeighbours.GameServerAddress = [] { return 0x7F000001u; };
    NetworkGameNeighbours.GameServerPort = [] { return uint16_t(28930); };
    NetworkGameNeighbours.NetworkGamePort = [] { return uint16_t(55000); };
    // The server has no games, so this gives a complete but empty list, and the created game sits
    // at index 0.
    ASSERT_EQ(Refresh(), 1);
    m_Server.SetCreateAnswer(1, 1338);
    ASSERT_TRUE(m_pGame->BeginCreateGame(u"Practice", u"", -1, 8, 5.0f, 0x01 | 0x10 | 0x40, 0, 0));
    ASSERT_TRUE(PumpUntil([&] { return m_pGame->GetCreateResult() != 14; }));
    ASSERT_EQ(m_pGame->GetCreateResult(), 1);
    static SNetworkGameRecord joined;
    NetworkGameNeighbours.BeginJoin = [](const SNetworkGameRecord& g, const char16_t*, bool) { joined = g; };
    ASSERT_TRUE(m_pGame->BeginJoinGame(m_pGame->GetNumGames(), u"", false));
    EXPECT_EQ(joined.iGameID, 1338);
    // Address and port both come from the game server's seams; the player's own port, 55000, is
    // set as well and must not be used.
    EXPECT_EQ(joined.uServerIP, 0x7F000001u);
    EXPECT_EQ(joined.uServerPort, 28930);
    EXPECT_TRUE(m_pGame->IsCurrentGameOnDedicatedServer());
}

// The join is queued by a successful answer, not by the call: result 4 reaches the caller and
// nothing is queued.
TEST_F(NetworkGameList, RefusedCreationQueuesNoJoin) {
    static int joins = 0;
    joins = 0;
    NetworkGameNeighbours.QueueJoiningGame = [](int32_t, const char16_t*) { ++joins; };
    m_Server.SetCreateAnswer(4, 0);
    ASSERT_TRUE(m_pGame->BeginCreateGame(u"Friday", u"", -1, 6, 0.0f, 0x10, 0, 0));
    ASSERT_TRUE(PumpUntil([&] { return m_pGame->GetCreateResult() != 14; }));
    EXPECT_EQ(m_pGame->GetCreateResult(), 4);
    EXPECT_EQ(joins, 0);
    EXPECT_TRUE(g_Reports.empty()); // a dedicated-server game reports nothing
}

// A client has nothing to delete on the server and gets result 1 straight away. The host's
// deletion waits at 6 until the server's own result arrives, even if that is a refusal.
TEST_F(NetworkGameList, DeletionAsHostAsksTheServerAndAsClientSucceedsAtOnce) {
    NetworkGameNeighbours.IsHost = [] { return false; };
    m_pGame->BeginDeleteGame();
    EXPECT_EQ(m_pGame->GetDeleteResult(), 1);

    // Gives the host a current game, whose id the deletion request must name.
    m_Server.SetCreateAnswer(1, 0x0A0B0C0D);
    ASSERT_TRUE(m_pGame->BeginCreateGame(u"Host", u"", -1, 4, 0.0f, 0, 0, 0));
    ASSERT_TRUE(PumpUntil([&] { return m_pGame->GetCreateResult() != 14; }));
    NetworkGameNeighbours.IsHost = [] { return true; };
    m_Server.SetDeleteResult(3);
    // The creation above made a report of its own, so the list is cleared to leave the deletion's
    // alone.
    g_Reports.clear();
    m_pGame->BeginDeleteGame();
    EXPECT_EQ(m_pGame->GetDeleteResult(), 6);
    ASSERT_TRUE(PumpUntil([&] { return m_pGame->GetDeleteResult() != 6; }));
    EXPECT_EQ(m_pGame->GetDeleteResult(), 3);
    const auto requests = m_Server.Requests(176);
    // Exactly one request for two deletions: the client's sent none.
    ASSERT_EQ(requests.size(), 1u);
    std::vector<uint8_t> expected = {176, requests[0][1]};
    Le(expected, 0x0A0B0C0D, 4);
    Le(expected, MasterLink_c_iSession, 4);
    EXPECT_EQ(requests[0], expected);
    ASSERT_EQ(g_Reports.size(), 1u);
    EXPECT_EQ(g_Reports[0].category, "Play");
    // The id is written in decimal here, 168496141.
    EXPECT_EQ(g_Reports[0].text, "Begin delete gameID " + std::to_string(0x0A0B0C0D));
}

// Joining copies the listed record into the current game, which from then on answers for itself,
// apart from the list. An index outside the list or a failing game peer ends the attempt before
// BeginJoin is called.
TEST_F(NetworkGameList, JoiningTakesTheListedGameAsTheCurrentOne) {
    STestGame ds = TestGame(40);
    ds.uFlags = 0x30;
    // Differs from the LAN address below, so the check on the current game tells which of the two
    // was taken.
    ds.uServerIP = 0x01010101;
    ds.uLanIP = 0x7F000001; // where the list puts the dedicated server's session address
    ds.uOwnerID = 77;
    ds.iOwnTeamID = 3;
    ds.iOpponentTeamID = 5;
    ds.uMaxPlayers = 8;
    m_Server.AddGame(TestGame(39));
    m_Server.AddGame(ds);
    ASSERT_EQ(Refresh(), 1);
    static std::u16string password;
    static bool spectate = false;
    NetworkGameNeighbours.BeginJoin = [](const SNetworkGameRecord&, const char16_t* pw, bool s) {
        password = pw;
        spectate = s;
    };
    m_pGame->BeginJoinGame(1, u"secret", true);
    EXPECT_EQ(m_pGame->GetCurrentGameID(), 40);
    // For a game on a dedicated server the LAN address replaces the server address in the current
    // record; the listed 0x01010101 is not used for the join.
    EXPECT_EQ(m_pGame->GetCurrentGame().uServerIP, 0x7F000001u);
    EXPECT_TRUE(m_pGame->IsCurrentGameOnDedicatedServer());
    EXPECT_TRUE(m_pGame->IsCurrentGameNoJoinCheck());
    EXPECT_TRUE(m_pGame->IsCurrentGameTeamGame());
    EXPECT_EQ(m_pGame->GetCurrentMaxPlayers(), 8);
    EXPECT_TRUE(m_pGame->IsSpectating());
    EXPECT_EQ(password, u"secret");
    EXPECT_TRUE(spectate);
    m_pGame->ForgetCurrentGame();
    EXPECT_FALSE(m_pGame->IsCurrentGameOnDedicatedServer());

    // Past the list, with no game of ours there: reported, nothing joined.
    password.clear();
    // With two games listed, index 2 is where a created game would be. None was created, so it is
    // as invalid as -1.
    m_pGame->BeginJoinGame(2, u"x", false);
    m_pGame->BeginJoinGame(-1, u"x", false);
    // The password was cleared above and BeginJoin would fill it again, so an empty one shows that
    // neither call got that far.
    EXPECT_TRUE(password.empty());
    ASSERT_EQ(g_Reports.size(), 2u);
    EXPECT_EQ(g_Reports[0].category, "BeginOp");
    EXPECT_EQ(g_Reports[0].text, "BeginJoinGame invalid index 2, iNumGames = 2");

    NetworkGameNeighbours.GamePeerPreInit = [](int32_t, bool, bool) { return false; };
    // Index 0 is valid, so it is the refused PreInit alone that stops this join.
    m_pGame->BeginJoinGame(0, u"x", false);
    EXPECT_TRUE(password.empty());
    EXPECT_EQ(g_Reports.back().text, "BeginJoinGame: GamePeer.PreInit failed");
}

// A wrong index must not end the program or flood the reports: the accessor gives a harmless value
// and reports the first bad call. The value is 0, false or empty, but -1 for the region and the
// connection ranking.
TEST_F(NetworkGameList, BadIndicesAreReportedOncePerAccessorWithNeutralAnswers) {
    m_Server.AddGame(TestGame(21));
    ASSERT_EQ(Refresh(), 1);
    CNetworkGame& game = *m_pGame;
    struct SCase {
        // True if the accessor returned its neutral value.
        std::function<bool()> neutral; // calls the accessor with index 1
        const char* report;
    };
    const std::vector<SCase> cases = {
        {[&] { return game.GetGame(1).iGameID == 0; }, "GetGame invalid index 1"},
        {[&] { return game.GetGameID(1) == 0; }, "GetGameID invalid index 1, num games = 1"},
        {[&] { return game.GetChallengeID(1) == 0; }, "GetChallengeID invalid index 1, num games = 1"},
        {[&] { return game.GetFlags(1) == 0; }, "GetFlags invalid index 1"},
        {[&] { return !game.IsDedicatedServerGame(1); }, "IsDedicatedServerGame invalid index 1"},
        {[&] { return game.GetIsPrivate(1) == 0; }, "GetIsPrivate invalid index 1, num games = 1"},
        {[&] { return game.GetMaxPlayers(1) == 0; }, "GetMaxPlayers invalid index 1, num games = 1"},
        {[&] { return game.GetNumPlayers(1) == 0; }, "GetNumPlayers invalid index 1, num games = 1"},
        {[&] { return game.GetNATType(1) == 0; }, "GetNATType invalid index 1, num games = 1"},
        {[&] { return game.GetOpponentTeamID(1) == 0; }, "GetOpponentTeamID invalid index 1, num games = 1"},
        {[&] { return game.GetOwnersLifetimeEarnings(1) == 0; },
         "GetOwnersLifetimeEarnings invalid index 1, num games = 1"},
        {[&] { return game.GetRegion(1) == -1; }, "GetRegion invalid index 1, num games = 1"},
        {[&] { return game.GetCountry(1).empty(); }, "GetCountry invalid index 1, num games = 1"},
        {[&] { return game.GetSponsoredTeamCode(1).empty(); }, "GetSponsoredTeamCode invalid index 1, num games = 1"},
        {[&] { return game.GetTimeLeft(1) == 0; }, "GetTimeLeft invalid index 1, num games = 1"},
        {[&] { return game.GetConnectionRanking(1) == -1; }, "GetConnectionRanking invalid index 1, num games = 1"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.report);
        // Cleared for each case, because the count below is that of one accessor.
        g_Reports.clear();
        EXPECT_TRUE(c.neutral());
        // The second call must give the same value without adding a second report.
        EXPECT_TRUE(c.neutral());
        ASSERT_EQ(g_Reports.size(), 1u);
        EXPECT_EQ(g_Reports[0].category, "NetworkGame");
        EXPECT_EQ(g_Reports[0].text, c.report);
    }
    g_Reports.clear();
    // This one answers with an empty name and reports nothing, as the count of two further down
    // confirms.
    EXPECT_TRUE(game.GetGameName(1).empty());
    // These two look at every record up to 8192 and report only beyond.
    EXPECT_FALSE(game.HasBothTeams(1));
    EXPECT_FALSE(game.HasBothTeams(8193));
    // The neutral answer is true here, unlike that of the other yes-or-no accessors.
    EXPECT_TRUE(game.IsBeginnerGame(-1));
    ASSERT_EQ(g_Reports.size(), 2u);
    EXPECT_EQ(g_Reports[0].text, "HasBothTeams invalid index 8193");
    EXPECT_EQ(g_Reports[1].text, "IsBeginnerGame invalid index -1");
}

} // namespace
