// The fixture reader: what a world file makes, and what stops it, named by
// file, line and key.
#include <gtest/gtest.h>

#include "TestServices/Fixture.h"
#include "TestSupport/ScratchDir.h"

namespace {

using namespace TestServices;

// One text uses most record kinds once, and the checks look at what the reader derives from them:
// names turned into ids, defaults for keys left out, and links entered on both sides.
TEST(TestServicesFixture, RecordsMakeAccountsTeamsRoomsAndTheirLinks) {
    const char* text = R"(# a comment line
account name=ann password="two words" id=11 display="Ann Lee" country=GB moderator=128 team=20  # a trailing comment
account name=bob id=12 platform_user=u1 platform_key=k1
buddy account=ann buddy=bob
ignore account=bob ignored=ann
team id=20 owner=bob name="The \"Reds\"" members=bob kit=1,2,3,4,5,6,7,8,9,10 value103=-5
item team=20 id=7 type=3
offline to=ann id=90 text="Bob> hi"
room id=3 name=Lobby topic="a # in quotes"
game id=5 serverip=10.0.0.2 name=Cup
news text=Hello
badword word=DARN
)";
    SFixture fx;
    std::string error;
    ASSERT_TRUE(ParseFixture(text, "w", fx, error)) << error;
    ASSERT_EQ(fx.accounts.size(), 2u);
    // A reference into fx.accounts, so fx must not be parsed into again while ann is in use.
    const SAccount& ann = fx.accounts[0];
    EXPECT_EQ(ann.displayName, u"Ann Lee");
    EXPECT_EQ(ann.passwordDigest, PasswordDigest("two words"));
    EXPECT_TRUE(ann.IsModerator());
    // The buddy and ignore lines name accounts, but the account keeps ids: bob becomes 12 here and
    // ann becomes 11 below.
    EXPECT_EQ(ann.buddies, std::vector<int32_t>{12});
    EXPECT_EQ(fx.accounts[1].ignored, std::vector<int32_t>{11});
    EXPECT_EQ(fx.accounts[1].passwordDigest, PasswordDigest("")); // none given: the empty one
    ASSERT_EQ(fx.teams.size(), 1u);
    EXPECT_EQ(fx.teams[0].name, u"The \"Reds\"");
    EXPECT_EQ(fx.teams[0].iOwnerID, 12);
    // The owner, the members and an account naming the team are its members.
    EXPECT_EQ(fx.teams[0].members, (std::vector<int32_t>{12, 11}));
    // Bob's own line names no team; owning team 20 is what sets this, so the link is made from
    // either side.
    EXPECT_EQ(fx.accounts[1].iTeamID, 20);
    // The kit list has exactly ten numbers, so index 9 is the last of them.
    EXPECT_EQ(fx.teams[0].kit[9], 10);
    EXPECT_EQ(fx.teams[0].iValue103, -5);
    EXPECT_EQ(fx.teams[0].items.size(), 1u);
    ASSERT_EQ(ann.offline.size(), 1u);
    EXPECT_EQ(ann.offline[0].iSenderID, 0); // from the system
    // A # inside quotes belongs to the value, while the one after ann's team=20 starts a comment.
    EXPECT_EQ(fx.rooms[0].topic, u"a # in quotes");
    EXPECT_EQ(fx.games[0].uServerIP, 0x0A000002u);
    // The news line gives a text and no result, and the result is then 1.
    EXPECT_EQ(fx.news.uResult, 1);
    // The word was written DARN: bad words are kept in lower case.
    EXPECT_EQ(fx.badWords, std::vector<std::u16string>{u"darn"});
}

// Each case adds one bad line to a world that loads, so the error can come from that line alone.
// The whole message is compared, which pins its wording as well as the line and key it names.
TEST(TestServicesFixture, ABadLineStopsLoadingNamingItsLineAndKey) {
    const char* good = "account name=ann id=11\naccount name=bob id=12\nteam id=20 owner=ann name=Reds\n";
    const struct {
        const char* line;
        const char* error;
    } cases[] = {
        {"player name=x id=3", "w:4: unknown kind 'player'"},
        {"account name=cy id=13 colour=red", "w:4: key 'colour': unknown key for account"},
        {"account name=cy", "w:4: key 'id': missing"},
        {"account name=cy id=0", "w:4: key 'id': outside 1 to 2147483647"},
        {"account name=cy id=12", "w:4: key 'id': used by another account"},
        {"account name=ANN id=13", "w:4: key 'name': used by another account"},
        {"account name=cy id=13 id=14", "w:4: key 'id': given twice"},
        {"account name=abcdefghijklmnop id=13", "w:4: key 'name': longer than 15 characters"},
        {"account name=cy id=13 country=GBR", "w:4: key 'country': longer than 2 characters"},
        {"account name=cy id=13 forced=18", "w:4: key 'forced': not a refusal the server sends"},
        {"account name=cy id=13 banned=yes", "w:4: key 'banned': not 0 or 1"},
        {"account name=cy id=13 team=21", "w:4: key 'team': names no team"},
        {"account name=\"cy id=13", "w:4: key 'name': unclosed quote"},
        {"account name=cy id=13 display=\"\xC3\x28\"", "w:4: key 'display': not UTF-8 text"},
        {"buddy account=ann buddy=zed", "w:4: key 'buddy': names no account defined before"},
        {"buddy account=ann buddy=ann", "w:4: key 'buddy': the account itself"},
        {"item id=1 type=2", "w:4: key 'account': give either account or team"},
        {"item team=21 id=1 type=2", "w:4: key 'team': names no team defined before"},
        {"forsale for=guild id=1 type=2 price=3", "w:4: key 'for': not player or team"},
        {"team id=21 owner=bob name=Blues members=ann", "w:4: key 'members': holds a member of team 20"},
        {"team id=21 owner=bob name=Blues kit=1,2,3", "w:4: key 'kit': not ten numbers 0 to 65535"},
        {"room id=1 name=\"\x01\"", "w:4: key 'name': holds a control character"},
        {"game id=1 serverip=10.0.0", "w:4: key 'serverip': not a dotted IPv4 address"},
        {"news result=1", "w:4: key 'text': missing"},
        {"badword", "w:4: key 'word': missing"},
        {"account name=cy id=13 loose", "w:4: key 'loose': not a key=value pair"},
        {"tournament id=1 teams=20,x", "w:4: key 'teams': not a whole number"},
        {"tmatch tournament=9 a=20 b=21", "w:4: key 'tournament': names no tournament defined before"},
        {"board for=club id=1 rank=1", "w:4: key 'for': not player or team"},
        {"board for=team id=1 rank=0", "w:4: key 'rank': outside 1 to 2147483647"},
        {"challenge id=1 team=20", "w:4: key 'opponent': missing"},
        {"team id=21 owner=bob name=Blues permissions=bob:10",
         "w:4: key 'permissions': 'bob:10' wants seven 0/1 flags"},
        {"team id=21 owner=bob name=Blues permissions=bob", "w:4: key 'permissions': 'bob' wants account:flags"},
        {"team id=21 owner=bob name=Blues online=zed", "w:4: key 'online': 'zed' names no account defined before"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // A new fixture for each case, so nothing that an earlier case loaded before it failed can
        // cause or hide an error.
        SFixture fx;
        std::string error;
        // The text is passed directly, and "w" merely stands in the messages as the file's name.
        EXPECT_FALSE(ParseFixture(std::string(good) + c.line + "\n", "w", fx, error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(TestServicesFixture, TournamentsBoardsAndChallenges) {
    // No team line defines 20 or 21 here: tournaments, matches and challenges take team ids
    // without such a record, whereas an account's team key must name a team that exists. The
    // tmatch line does need its tournament to be defined before it.
    const char* text = "tournament id=3 state=5 name=Cup teams=20,21\n"
                       "tmatch tournament=3 a=20 b=21 winner=21\n"
                       "board for=team board=2 id=20 rank=4 name=Reds\n"
                       "challenge id=8 team=20 opponent=21 status=2 name=Blues\n"
                       "challenge id=9 team=20 opponent=21 status=7 code=bl minutes=8 kickoff=1800000000 winner=21 "
                       "score=1 against=3\n";
    SFixture fx;
    std::string error;
    ASSERT_TRUE(ParseFixture(text, "w", fx, error)) << error;
    ASSERT_EQ(fx.tournaments.size(), 1u);
    EXPECT_EQ(fx.tournaments[0].teams, (std::vector<int32_t>{20, 21}));
    // A tmatch line is stored inside the tournament it names, not in a list of its own.
    ASSERT_EQ(fx.tournaments[0].matches.size(), 1u);
    EXPECT_EQ(fx.tournaments[0].matches[0].iWinner, 21);
    ASSERT_EQ(fx.board.size(), 1u);
    // The for key becomes a flag: team gives true.
    EXPECT_TRUE(fx.board[0].bTeam);
    EXPECT_EQ(fx.board[0].uBoard, 2);
    EXPECT_EQ(fx.board[0].name, u"Reds");
    ASSERT_EQ(fx.challenges.size(), 2u);
    EXPECT_EQ(fx.challenges[0].iOpponent, 21);
    // Challenges keep the order of their lines, so index 1 is id 9, the one with a kick-off, a
    // winner and scores.
    const SChallenge& played = fx.challenges[1];
    EXPECT_EQ(played.opponentCode, "bl");
    EXPECT_EQ(played.fMinutes, 8.0f);
    EXPECT_EQ(played.uKickOff, 1800000000u);
    EXPECT_EQ(played.iWinner, 21);
    // The score key fills the first score and against the second: 1 and 3.
    EXPECT_EQ(played.uFirstScore, 1u);
    EXPECT_EQ(played.uSecondScore, 3u);
}

TEST(TestServicesFixture, TeamsGiveTheirMembersPermissionsAndOnlineState) {
    // Permissions are written as account:flags with seven digits, each 0 or 1, and one key can
    // hold several accounts separated by commas.
    const char* text = "account name=ann id=11\naccount name=bob id=12\n"
                       "team id=20 owner=ann name=Reds members=bob permissions=ann:1000001,bob:0100000 online=bob\n";
    SFixture fx;
    std::string error;
    ASSERT_TRUE(ParseFixture(text, "w", fx, error)) << error;
    ASSERT_EQ(fx.teams.size(), 1u);
    const STeam& t = fx.teams[0];
    // The names of the text have become ids, and the flags keep their written order: 1000001 sets
    // the first and the last of the seven.
    EXPECT_EQ(t.permissions.at(11), (std::array<uint8_t, 7>{1, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(t.permissions.at(12), (std::array<uint8_t, 7>{0, 1, 0, 0, 0, 0, 0}));
    // The team line lists who is online by name; ann owns the team but is not listed, so bob's 12
    // stands alone.
    EXPECT_EQ(t.online, (std::vector<int32_t>{12}));
}

// The numbers differ from one another wherever they could be swapped, so a key stored in the wrong
// field shows up as a wrong value.
TEST(TestServicesFixture, ATournamentsFiguresAndItsGamesRoundsStatesAndScores) {
    const char* text = "tournament id=4 state=3 period=2 start=1700000000 rounds=3 interval=30 duration=8 rank=5 "
                       "members=4 fee=250 count=9 winner=Reds teams=20,21\n"
                       "tmatch tournament=4 a=20 b=21 winner=20 round=2 state=7 sa=3 sb=1\n";
    SFixture fx;
    std::string error;
    ASSERT_TRUE(ParseFixture(text, "w", fx, error)) << error;
    ASSERT_EQ(fx.tournaments.size(), 1u);
    const STournament& t = fx.tournaments[0];
    EXPECT_EQ(t.iPeriod, 2);
    EXPECT_EQ(t.iStart, 1700000000);
    EXPECT_EQ(t.iRounds, 3);
    EXPECT_EQ(t.iInterval, 30);
    EXPECT_EQ(t.iDuration, 8);
    // The rank key lands in the first requirement and the members key in the second.
    EXPECT_EQ(t.iRequirement1, 5);
    EXPECT_EQ(t.iRequirement2, 4);
    EXPECT_EQ(t.iFee, 250);
    EXPECT_EQ(t.iCount, 9);
    EXPECT_EQ(t.winner, u"Reds");
    ASSERT_EQ(t.matches.size(), 1u);
    EXPECT_EQ(t.matches[0].iRound, 2);
    EXPECT_EQ(t.matches[0].iState, 7);
    // The sa and sb keys are the scores of the sides given as a and b, here teams 20 and 21.
    EXPECT_EQ(t.matches[0].iScoreA, 3);
    EXPECT_EQ(t.matches[0].iScoreB, 1);
    // A period of 3 is refused, while the period of 2 above loads.
    EXPECT_FALSE(ParseFixture("tournament id=5 period=3\n", "w", fx, error));
}

// Guards the world file kept in the source tree: a change to the reader's rules or to the file
// that stops it loading fails here. The counts must be changed together with the file.
TEST(TestServicesFixture, TheDemoWorldLoads) {
    SFixture fx;
    std::string error;
    ASSERT_TRUE(LoadFixture((TestSupport::SourceRoot() / "Tools/TestServices/Fixtures/demo.txt").string(), fx, error))
        << error;
    EXPECT_EQ(fx.accounts.size(), 3u);
    EXPECT_EQ(fx.teams.size(), 1u);
    EXPECT_EQ(fx.rooms.size(), 2u);
    EXPECT_FALSE(fx.news.text.empty());
    EXPECT_FALSE(LoadFixture("no-such-file.txt", fx, error));
    // A file that can't be read has no line or key to name, so the message holds just its path.
    EXPECT_EQ(error, "no-such-file.txt: cannot be read");
}

} // namespace
