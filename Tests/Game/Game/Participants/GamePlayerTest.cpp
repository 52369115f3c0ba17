/*
 * Fills match slots with nobody, a keeper, a bot, a dummy or the local user, and logs the entry to
 * and exit from matches. The tests call the global GamePlayer and read the result from the global
 * tables for incarnations, attributes, abilities and control. Hooks in the fixture record asserts,
 * reports and keeper levels, and a manual clock moves only when a test advances it, so times come
 * out exact. As the tables outlive each test, the fixture sets the shared state before a test and
 * removes its hooks afterwards. An entry has to be logged before its exit, because the time played
 * runs between the two.
 */
#include "Game/Game/Participants/GamePlayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Control/HumanControl/HumanControl.h"
#include "Game/Game/Participants/ParticipantServices.h"
#include "MatchCore/MatchState/GameAssert.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GameState.h"
#include "Platform/Clock/Clock.h"
#include "Player/MyPlayerAvatar.h"
#include "Player/Player.h"
#include "PlayerRecords/PlayerAbilities.h"
#include "Player/PlayerAttribs.h"
#include "Player/PlayerAvatar.h"
#include "Player/PlayerIncarnation.h"

namespace {

// The number that comes with an event is dropped; the tests compare category and text only.
struct SReport {
    std::string strCategory, strText;
};

class GamePlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before any hook is installed, since the hooks write through it, and the assert sink
        // could be called during the rest of SetUp.
        s_pSelf = this;
        Platform::SetClock(&clock);
        SetGameAssertSink([](const char* text, void*) { s_pSelf->asserts.push_back(text); }, nullptr);
        ParticipantServices.ReportEvent = [](const char* c, const char* t, int32_t) {
            s_pSelf->reports.push_back({c, t});
        };
        ParticipantServices.SetGoalkeeperLevel = [](int32_t team, int32_t level) {
            // Team and level packed into one number: team 1 with level 2 gives 12.
            s_pSelf->keeperLevels.push_back(team * 10 + level);
        };
        GameRules = CGameRules();
        GameMode = eGameMode_LocalMatch;
        // No local slot. The out-of-range test relies on this when it calls SetPlayerAsHuman.
        LocalHumanControl.SetLocalPlayer(-1, -1);
        MultiHumanControl.ResetAllPlayerControllers(true);
        CPlayer::SetAllPlayersActive(false);
    }
    void TearDown() override {
        // The texts are looked up once at start-up: the keys stand for them
        // again, whatever a test looked up.
        GamePlayer.LoadTextIDs(
            [](const char* key) -> const char16_t* { return std::string(key) == "PNTKEEP" ? u"PNTKEEP" : u"PNTBOT"; });
        // The hooks, the sink and the clock all lead to this fixture object, which is destroyed
        // after the test, so none of them may stay installed.
        ParticipantServices = {};
        PlayerAbilityServices = {};
        SetGameAssertSink(nullptr, nullptr);
        Platform::SetClock(nullptr);
        GameMode = eGameMode_LocalMatch;
    }

    static GamePlayerTest* s_pSelf;
    Platform::ManualClock clock;
    std::vector<std::string> asserts;
    std::vector<SReport> reports;
    std::vector<int32_t> keeperLevels;
};

GamePlayerTest* GamePlayerTest::s_pSelf = nullptr;

// Gives a string object, so that names are compared by their characters and not by address.
std::u16string Name(int32_t team, int32_t player) { return PlayerAttribs.PlayerName(team, player); }

TEST_F(GamePlayerTest, EachKindFillsItsSlot) {
    struct SCase {
        const char* szName;
        void (CGamePlayer::*fill)(int32_t, int32_t);
        int32_t iKind;
        bool bPresent;
        const char16_t* szSlotName;
        bool bKeeperLevel;
    };
    const SCase cases[] = {
        {"None", &CGamePlayer::SetPlayerAsNone, ePlayerIncarnation_None, false, u"", false},
        {"Keeper", &CGamePlayer::SetPlayerAsKeeper, ePlayerIncarnation_Keeper, true, u"PNTKEEP", true},
        {"Bot", &CGamePlayer::SetPlayerAsBot, ePlayerIncarnation_Bot, true, u"PNTBOT", false},
        {"Dummy", &CGamePlayer::SetPlayerAsDummy, ePlayerIncarnation_Dummy, true, u"Dummy", false},
    };
    // The keeper level comes from this rule: for team 1 the hook records 1 * 10 + 2 = 12. The
    // other kinds must not pass on a level at all.
    GameRules.KDT = 2;
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        keeperLevels.clear();
        // A slot left over from a person: his id, control and golden boots
        // go; every kind keeps the four collectible power-ups.
        PlayerAttribs.SetPlayerId(1, 3, 77);
        PlayerAttribs.SetPowerUpsUnlocked(1, 3, true, true, true, true, true);
        MultiHumanControl.SetIsControlled(1, 3, true);
        // Set to the opposite of what is expected, so the test fails if the fill leaves the flag
        // alone.
        PlayerSlot(1, 3).IsActive = !c.bPresent;
        (GamePlayer.*c.fill)(1, 3);
        EXPECT_EQ(PlayerIncarnation.Get(1, 3), c.iKind);
        EXPECT_EQ(IsPlayerActive(1, 3), c.bPresent);
        EXPECT_EQ(Name(1, 3), c.szSlotName);
        EXPECT_EQ(PlayerAttribs.PlayerId(1, 3), -1);
        for (int32_t k = 0; k < 4; ++k) EXPECT_TRUE(PlayerAttribs.IsPowerUpUnlocked(1, 3, k)) << k;
        // The slot had this unlocked along with the other four, so the fill has to take it away
        // and not merely leave it unset.
        EXPECT_FALSE(PlayerAttribs.IsPowerUpUnlocked(1, 3, CPlayerAttribs::c_iGoldenBoots));
        EXPECT_FALSE(MultiHumanControl.IsControlled(1, 3));
        EXPECT_EQ(keeperLevels, c.bKeeperLevel ? std::vector<int32_t>{12} : std::vector<int32_t>{});
    }
    EXPECT_TRUE(asserts.empty());
}

TEST_F(GamePlayerTest, TextsAreLookedUpOnce) {
    // The look-up knows the bot's text only. For the keeper it answers null, and the slot is then
    // named by the key itself.
    GamePlayer.LoadTextIDs(
        [](const char* key) -> const char16_t* { return std::string(key) == "PNTBOT" ? u"Computer" : nullptr; });
    GamePlayer.SetPlayerAsBot(0, 2);
    EXPECT_EQ(Name(0, 2), u"Computer");
    GamePlayer.SetPlayerAsKeeper(0, 0);
    EXPECT_EQ(Name(0, 0), u"PNTKEEP");
}

// A bot wears the bot avatar of his slot; any other kind the default look.
TEST_F(GamePlayerTest, ABotWearsItsSlotsBotAvatar) {
    // The items are listed before the bot avatars are drawn, and released again at the end of the
    // test.
    ASSERT_TRUE(PlayerAvatar.ListAllItems());
    MyPlayerAvatar.RandomiseBotAvatars();
    // Both helpers copy the ids into vectors, so avatars are compared by content.
    const auto ids = [](int32_t t, int32_t p) {
        const uint16_t* a = PlayerAttribs.PlayerAvatarUniqueItemIDData(t, p);
        return std::vector<uint16_t>(a, a + c_iNumAvatarSlots);
    };
    const auto bot = [](int32_t t, int32_t p) {
        const AvatarItemIds& a = MyPlayerAvatar.BotAvatar(t, p);
        return std::vector<uint16_t>(a, a + c_iNumAvatarSlots);
    };
    const uint16_t* d = CPlayerAttribs::DefaultRecord().PlayerAvatarUniqueItemIDData;
    const std::vector<uint16_t> standard(d, d + c_iNumAvatarSlots);
    // If both slots had the same avatar, a bot wearing the other one's would go unnoticed below.
    ASSERT_NE(bot(1, 3), bot(0, 2)) << "the bots look alike";
    GamePlayer.SetPlayerAsBot(1, 3);
    GamePlayer.SetPlayerAsBot(0, 2);
    EXPECT_EQ(ids(1, 3), bot(1, 3));
    EXPECT_EQ(ids(0, 2), bot(0, 2));
    // The slot still wears the bot's avatar here, so this shows that another kind puts the default
    // look back.
    GamePlayer.SetPlayerAsDummy(1, 3);
    EXPECT_EQ(ids(1, 3), standard);
    PlayerAvatar.ReleaseAllItems();
}

TEST_F(GamePlayerTest, SlotsOutOfRangeAreReportedAndLeftAlone) {
    struct SCase {
        void (CGamePlayer::*fill)(int32_t, int32_t);
        int32_t iTeam, iPlayer;
        const char* szText;
    };
    // Each case has one index out of range and the other in range, so exactly one report is
    // expected. Both sides are covered: 2 and 5 are the first values past the end, -1 and -3 lie
    // below 0.
    const SCase cases[] = {
        {&CGamePlayer::SetPlayerAsBot, 2, 1, "[CGamePlayer::SetPlayerAsBot] iTeam = 2 out of range!"},
        {&CGamePlayer::SetPlayerAsNone, 0, 5, "[CGamePlayer::SetPlayerAsNone] iPlayer = 5 out of range!"},
        {&CGamePlayer::SetPlayerAsKeeper, -1, 0, "[CGamePlayer::SetPlayerAsKeeper] iTeam = -1 out of range!"},
        {&CGamePlayer::SetPlayerAsDummy, 1, -3, "[CGamePlayer::SetPlayerAsDummy] iPlayer = -3 out of range!"},
    };
    // Starts all ten slots as None, so a fill that wrote to some other slot by mistake would show
    // in the loop below.
    PlayerIncarnation.Reset();
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szText);
        asserts.clear();
        (GamePlayer.*c.fill)(c.iTeam, c.iPlayer);
        ASSERT_EQ(asserts.size(), 1u);
        EXPECT_NE(asserts[0].find(c.szText), std::string::npos) << asserts[0];
    }
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) EXPECT_EQ(PlayerIncarnation.Get(t, p), ePlayerIncarnation_None);
    EXPECT_TRUE(keeperLevels.empty());
    asserts.clear();
    GamePlayer.SetPlayerAsHuman(); // no local slot
    // Team and player are both -1 here and each is reported, unlike the cases above with one bad
    // index. The fixed text of the first shows that the team is checked first.
    ASSERT_EQ(asserts.size(), 2u);
    EXPECT_NE(asserts[0].find("[CGamePlayer::SetPlayerAsHuman] iTeam = -1 out of range!"), std::string::npos);
}

TEST_F(GamePlayerTest, DefaultSlotsAreKeepersAndBotsOrNobody) {
    // The order matters: the pass without bots runs on slots still holding the bots of the first
    // pass, and so shows that they are removed. Slot 0 of each team is a keeper either way.
    for (const uint8_t bots : {uint8_t(1), uint8_t(0)}) {
        SCOPED_TRACE(bots);
        GameRules.IB = bots;
        GamePlayer.SetDefaultSlotsByRules();
        for (int32_t t = 0; t < 2; ++t) {
            EXPECT_EQ(PlayerIncarnation.Get(t, 0), ePlayerIncarnation_Keeper);
            for (int32_t p = 1; p < 5; ++p) {
                EXPECT_EQ(PlayerIncarnation.Get(t, p), bots ? ePlayerIncarnation_Bot : ePlayerIncarnation_None);
                EXPECT_EQ(IsPlayerActive(t, p), bots != 0);
            }
        }
    }
    // GameRules.IB is still 0 from the last pass, yet slot 4 becomes a bot: unlike
    // SetDefaultSlotsByRules, this call does not follow that rule.
    GamePlayer.SetDefaultSlots();
    EXPECT_EQ(PlayerIncarnation.Get(1, 4), ePlayerIncarnation_Bot);
}

TEST_F(GamePlayerTest, TheLocalSlotTakesTheLocalUsersDetails) {
    // Static, so that the hook below can use it without a capture.
    static SLocalUser user;
    // Exactly sixteen characters; the name has to arrive uncut. The loop below stops before the
    // closing zero and relies on the rest of the static array being zero.
    const char16_t name[] = u"Sixteen letters!";
    for (int i = 0; name[i]; ++i) user.szName[i] = name[i];
    user.iUserId = 4321;
    // With the value 0 the fifth power-up, the golden boots, comes out unlocked below.
    user.iSubscription = 0;
    // Items 21, 22 and 24 held, 23 not.
    user.abHasItem[0] = true;
    user.abHasItem[1] = true;
    user.abHasItem[2] = false;
    user.abHasItem[3] = true;
    user.auAvatarItemIds[30] = 1234;
    // The user's own values in hundredths: Kick Power 88, Pass Accuracy 250
    // (more than any slot may hold).
    PlayerAbilityServices.MyPlayerAbilityValue = [](int32_t index) {
        return index == CPlayerAbilities::eAbility_KickPower      ? 88
               : index == CPlayerAbilities::eAbility_PassAccuracy ? 250
                                                                  : 0;
    };
    ParticipantServices.LocalUser = [] { return (const SLocalUser*)&user; };
    // Has to come before SetPlayerAsHuman, which takes no slot and reads the local one from here.
    LocalHumanControl.SetLocalPlayer(1, 2);
    GamePlayer.SetPlayerAsHuman();
    EXPECT_EQ(PlayerIncarnation.Get(1, 2), ePlayerIncarnation_Human);
    EXPECT_EQ(Name(1, 2), u"Sixteen letters!");
    EXPECT_EQ(PlayerAttribs.PlayerId(1, 2), 4321);
    EXPECT_TRUE(MultiHumanControl.IsControlled(1, 2));
    // The four collectible kinds whatever items 21 to 24 say; golden boots
    // from the subscription.
    const bool expected[5] = {true, true, true, true, true};
    for (int32_t k = 0; k < 5; ++k) EXPECT_EQ(PlayerAttribs.IsPowerUpUnlocked(1, 2, k), expected[k]) << k;
    EXPECT_EQ(PlayerAttribs.PlayerAvatarUniqueItemID(1, 2, 30), 1234);
    // Hundredths become a fraction: 88 gives 0.88. 250 would give 2.5 and is held at 1.0.
    EXPECT_EQ(PlayerAbilities.InGameValue(1, 2, CPlayerAbilities::eAbility_KickPower), 0.88f);
    EXPECT_EQ(PlayerAbilities.InGameValue(1, 2, CPlayerAbilities::eAbility_PassAccuracy), 1.0f);
    EXPECT_EQ(PlayerAbilities.InGameValue(1, 2, 0), 0.0f);
    EXPECT_TRUE(asserts.empty());
}

TEST_F(GamePlayerTest, MatchEntryAndExitAreReportedByMode) {
    struct SCase {
        int32_t iMode;
        bool bLate;
        const char* szEntry;
        const char* szExit;
    };
    const SCase cases[] = {
        {eGameMode_OnlineMatch, false, "Entered Game as host", "Exiting Game as  as host. Played for 30.00s"},
        {eGameMode_OnlineMatch, true, "Entered Game LATE as host, IsInFirstHalf", nullptr},
        {eGameMode_ReplayPlayback, false, "Started Game Replay", "Ended Replay"},
        {eGameMode_LocalMatch, false, "Started Bootcamp Training", "Ended single player game"},
        {eGameMode_BootCamp, false, "Started Bootcamp Training", "Ended single player game"},
    };
    static bool late = false;
    // The text brings its own leading space: "Entered Game" and " as host" join without one being
    // added.
    ParticipantServices.RoleDescription = [] { return " as host"; };
    ParticipantServices.IsLateJoiner = [] { return late; };
    ParticipantServices.HostStatusName = [] { return "IsInFirstHalf"; };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szEntry);
        GameMode = c.iMode;
        late = c.bLate;
        reports.clear();
        GamePlayer.StartMatchLoadStopWatch();
        // The clock counts microseconds: 2500000 are the 2.50 s in the load-time report. The
        // stopwatch is started anew in each case, so the result is the same every time.
        clock.Advance(2500000);
        GamePlayer.LogMatchEntry();
        ASSERT_EQ(reports.size(), 2u);
        EXPECT_EQ(reports[0].strCategory, "Timers");
        EXPECT_EQ(reports[0].strText, "GameLoadTime = 2.50s");
        EXPECT_EQ(reports[1].strCategory, "Play");
        EXPECT_EQ(reports[1].strText, c.szEntry);
        // The late case checks the entry only; the next case starts a new match with its own
        // entry.
        if (!c.szExit) continue;
        clock.Advance(30000000);
        reports.clear();
        GamePlayer.LogMatchExit();
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].strText, c.szExit);
    }
}

TEST_F(GamePlayerTest, ConnectionQualityIsQueuedAfterLongOnlineMatchesOfClients) {
    struct SCase {
        const char* szName;
        int32_t iSeconds;
        bool bHost, bDedicated;
        bool bQueued;
    };
    // The limit lies between the first two cases: 21 seconds are queued, 20 are not. A host is
    // left out even after 60 seconds, unless the game runs on a dedicated server, where he is
    // treated like a client.
    const SCase cases[] = {
        {"client, 21 s", 21, false, false, true},
        {"client, 20 s", 20, false, false, false},
        {"host of a dedicated-server game", 60, true, true, true},
        {"host", 60, true, false, false},
    };
    static std::vector<double> values;
    static bool host = false, dedicated = false;
    ParticipantServices.IsHost = [] { return host; };
    ParticipantServices.IsDedicatedServerGame = [] { return dedicated; };
    // Copies the values, so the test does not depend on the array living on after the call.
    ParticipantServices.QueueConnectionQuality = [](const double* v, int32_t n) { values.assign(v, v + n); };
    ParticipantServices.GameId = [] { return 5u; };
    GameMode = eGameMode_OnlineMatch;
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        host = c.bHost;
        dedicated = c.bDedicated;
        values.clear();
        GamePlayer.LogMatchEntry();
        // Two pings of 40 and 60 give minimum 40, maximum 60 and mean 50; the single rollback
        // sample gives one rewind. The statistics have to start afresh for each match, or the
        // third case would count the rewinds of the earlier ones as well.
        GamePlayer.MatchStatistics().Ping.AddSample(40);
        GamePlayer.MatchStatistics().Ping.AddSample(60);
        GamePlayer.MatchStatistics().Rollback.AddSample(3);
        clock.Advance((uint64_t)c.iSeconds * 1000000);
        GamePlayer.LogMatchExit();
        if (!c.bQueued) {
            EXPECT_TRUE(values.empty());
            continue;
        }
        // Asserted because the checks below index as far as 17.
        ASSERT_EQ(values.size(), 18u);
        EXPECT_EQ(values[0], 5.0); // game id
        EXPECT_EQ(values[3], 500.0); // ping frequency
        EXPECT_EQ(values[4], 40.0); // ping minimum
        EXPECT_EQ(values[5], 60.0); // ping maximum
        EXPECT_EQ(values[6], 50.0); // ping mean
        EXPECT_EQ(values[8], 1.0); // rewinds
        EXPECT_EQ(values[11], c.iSeconds); // seconds played
        EXPECT_EQ(values[16], 0.0); // late joins
        EXPECT_EQ(values[17], c.bDedicated ? 1.0 : 0.0);
    }
}

} // namespace
