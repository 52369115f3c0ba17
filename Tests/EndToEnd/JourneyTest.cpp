// The journeys a person takes, from the log-in screen on, against one set of
// test services: each client a zentro-frontend process on the GL backend
// under one virtual display, with its milestones in order and its shots'
// pixels at named points.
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
// server's game with its shirt buttons.
SJourney JourneyOne() {
    SClient a;
    a.name = "A";
    a.script = "journey1-a.txt";
    a.iFrames = 2400;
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
    const std::filesystem::path dir = std::filesystem::current_path() / "journeys";
    CJourneyDriver driver;
    driver.UseAdDatabase({TestSupport::CMariaDbServer::c_szHost, database->Port(), database->AdUpdaterPassword(),
                          database->AdReporterPassword()});
    std::string error;
    ASSERT_TRUE(driver.StartServices(dir / "services", error)) << error;
    EXPECT_EQ(driver.Run({JourneyOne()}, dir, 200), "");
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
