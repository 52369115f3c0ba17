// The journeys a person takes, from the log-in screen on, against one set of
// test services: each client a zentro-frontend process on the GL backend
// under a virtual display of its own, with its milestones in order and its
// shots' pixels at named points.
#include <gtest/gtest.h>

#include <FreeImage.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "JourneyDriver.h"
#include "TestSupport/MariaDbServer.h"
#include "TestSupport/XvfbServer.h"

namespace {

using namespace EndToEnd;

// Journey 1's account A, without the training certificate: the log-in
// screen (the logo, the form's panel, Log In and the remember box), then
// the news screen with the menu bar's five buttons, News selected; Training
// and the course played from the runner's input to its certificate (the
// runner's score), the menu bar's twelve buttons; Play and the lobby's four
// play pictorials; Practice Game and the pre-game as host of the dedicated
// server's game with its shirt buttons; a home shirt (the host's requests
// come back to it through the server), Start Game and the first half with
// its clock running.
SJourney JourneyOne() {
    SClient a;
    a.name = "A";
    a.script = "journey1-a.txt";
    a.iFrames = 3000;
    a.milestones = {"screen 1 LogIn",
                    "mode front end",
                    "shot j1-a-login",
                    "screen 2 News",
                    "awaited screen 2",
                    "shot j1-a-news",
                    "screen 12 PlayerTraining",
                    "mode training",
                    "mode front end",
                    "end digest c1e2e8fe checksum cb6edeea score 2-0",
                    "shot j1-a-trained",
                    "screen 3 Play",
                    "shot j1-a-play",
                    "event Play 0 Created Game",
                    "event Play 0 Joined Pregame as [DS][Host]",
                    "mode online match",
                    "pregame 1",
                    "hoststatus 2",
                    "shot j1-a-pregame",
                    "awaited slots 13323 13333",
                    "hoststatus 3",
                    "awaited gamestate 2",
                    "gamestate 2 1",
                    "quit close"};
    a.drawn = {"Logout",   "News",    "Training", "My Player", "Options",    "Play",
               "Chat",     "Replay",  "Rankings", "My Team",   "Tournament", "Forums",
               "Random Match", "Practice Game", "Custom Game", "Team Game"};
    a.undrawn = {"Play", "Chat", "Rankings"};
    a.undrawnBefore = "screen 12 PlayerTraining";
    a.shots = {{"j1-a-login",
                {{"the logo", 80, 80, 0xFF8000},
                 {"the form's panel", 300, 540, 0x1B2D5F},
                 {"Log In", 392, 500, 0xA9F279},
                 {"the remember box", 386, 446, 0xF0F0F0}}},
               // Training and My Player blink for this account, in a phase
               // the frames without a modal dialog set: not checked here.
               {"j1-a-news",
                {{"Logout", 119, 693, 0x7F262A},
                 {"News, selected", 279, 693, 0xE07A1F},
                 {"Options", 759, 693, 0x26397F}}},
               {"j1-a-play",
                {{"Random Match's pictorial", 120, 250, 0x4793D9},
                 {"Practice Game's pictorial", 360, 250, 0x4CB367},
                 {"Custom Game's pictorial", 600, 250, 0xD99347},
                 {"Team Game's pictorial", 840, 250, 0xA35CCE}}},
               {"j1-a-pregame",
                {{"the home keeper's shirt", 318, 175, 0x1B811C},
                 {"a home shirt", 245, 292, 0xB51446},
                 {"an away shirt", 598, 292, 0x0924A6}}}};
    return {"journey 1", {a}};
}

// Journey 2: B (ann) creates a custom game of two players without the
// dedicated server, C (cara) joins it from the lobby's list; each takes a
// shirt, B starts, the match runs over loopback to full time, and both
// Close the pre-game after it: the lobby. Each side's kit is looked for
// near the other side's torso as each client's camera shows it (the own
// player is lit differently), both clients print the same end.
SJourney JourneyTwo() {
    const auto client = [](const std::string& name, const std::string& lower, bool host) {
        SClient c;
        c.name = name;
        c.script = "journey2-" + lower + ".txt";
        c.iFrames = 7870;
        c.milestones = {"screen 1 LogIn", "screen 2 News", "screen 3 Play"};
        if (host) c.milestones.push_back("overlay 14 NewGame");
        for (const char* m : {"mode online match", "pregame 1", "slots 10020 10002", "shot j2-", "gamestate 2",
                              "shot j2-", "screen 10 HalfTime", "shot j2-", "gamestate 4", "screen 11 FullTime", "shot j2-",
                              "end digest", "pregame 0", "mode front end"})
            c.milestones.push_back(m);
        const std::string shot = "j2-" + lower + "-";
        // The half-time and full-time panels' fixed pieces.
        const std::vector<SPixel> panel = {{"the title's icon", 460, 155, 0x077799},
                                           {"the placeholder's dark square", 307, 217, 0x303030},
                                           {"the placeholder's light square", 345, 217, 0x505050},
                                           {"Close", 870, 600, 0x207838}};
        c.shots = {{shot + "shirts",
                    {{"the home shirt 4's red", 368, 385, 0xB51446},
                     {"its number's white", 378, 369, 0xFFFFFF},
                     {"the away shirt 5's blue", 626, 385, 0x0924A6}}},
                   {shot + "halftime", panel},
                   {shot + "fulltime", panel}};
        c.probedShots = {{shot + "kits",
                          {host ? SClient::SProbedPixel{"the away kit's blue on C's torso", "1.4", 0x0924A7, 6}
                                : SClient::SProbedPixel{"the home kit's red on B's torso", "0.3", 0xB61446, 6}}}};
        return c;
    };
    SJourney j{"journey 2", {client("B", "b", true), client("C", "c", false)}};
    j.bEqualEnds = true;
    return j;
}

TEST(EndToEnd, JourneysReachEveryMilestoneAndShowTheirShots) {
    TestSupport::XvfbServer display;
    if (!display.IsUp()) GTEST_SKIP() << "no Xvfb";
    setenv("DISPLAY", display.Display().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    FreeImage_Initialise(FALSE);
    // The advertising road: the services name the database in their log-in
    // reply, each home holds its accounts.
    TestSupport::CMariaDbServer* database = TestSupport::CMariaDbServer::Shared();
    if (!database)
        GTEST_SKIP() << "no MariaDB server for the advertising database (Tools/Scripts/setup.sh installs it): "
                     << TestSupport::CMariaDbServer::StartError();
    // The server outlives a run: a repeated one counts only its own rows.
    std::string sqlError;
    ASSERT_TRUE(database->AdminExecute("DELETE FROM fsads.ad_impressions WHERE player_id = 1002 AND ad_id = 284",
                                       &sqlError))
        << sqlError;
    const std::filesystem::path dir = std::filesystem::current_path() / "journeys";
    CJourneyDriver driver;
    driver.UseAdDatabase({TestSupport::CMariaDbServer::c_szHost, database->Port(), database->AdUpdaterPassword(),
                          database->AdReporterPassword()});
    std::string error;
    ASSERT_TRUE(driver.StartServices(dir / "services", error)) << error;
    EXPECT_EQ(driver.Run({JourneyOne(), JourneyTwo()}, dir, 400), "");
    FreeImage_DeInitialise();
    // Journey 1's course ended a game: account A's splash impression is
    // uploaded from a worker, soon after.
    const std::string splash = "SELECT seconds_visible, average_angle, av_percent_screenpixels FROM "
                               "fsads.ad_impressions WHERE player_id = 1002 AND ad_id = 284";
    std::vector<std::vector<std::string>> rows;
    for (int waited = 0; waited < 100 && rows.empty(); ++waited) {
        rows = database->AdminRows(splash);
        if (rows.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    const std::vector<std::vector<std::string>> expected = {{"1.000", "0.000", "100.000"}};
    EXPECT_EQ(rows, expected) << "journey 1, client A, milestone \"the splash impression\": "
                              << database->AdminValue("SELECT COUNT(*) FROM fsads.ad_impressions") << " rows in all";
}

} // namespace
