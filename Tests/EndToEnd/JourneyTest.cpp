// The journeys a person takes, from the log-in screen on, against one set of
// test services: each client a zentro-frontend process on the GL backend
// under one virtual display, with its milestones in order and its shots'
// pixels at named points.
#include <gtest/gtest.h>

#include <FreeImage.h>

#include <filesystem>

#include "JourneyDriver.h"
#include "TestSupport/XvfbServer.h"

namespace {

using namespace EndToEnd;

// Journey 1's account A, without the training certificate: the log-in
// screen (the logo, the form's panel, Log In and the remember box), then
// the news screen with the menu bar's five buttons, News selected.
SJourney JourneyOne() {
    SClient a;
    a.name = "A";
    a.script = "journey1-a.txt";
    a.iFrames = 400;
    a.milestones = {"screen 1 LogIn", "mode front end", "shot j1-a-login", "screen 2 News", "awaited screen 2", "shot j1-a-news",
                    "quit close"};
    a.drawn = {"Logout", "News", "Training", "My Player", "Options"};
    a.undrawn = {"Play", "Chat", "Rankings"};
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
                 {"Options", 759, 693, 0x26397F}}}};
    return {"journey 1", {a}};
}

TEST(EndToEnd, JourneysReachEveryMilestoneAndShowTheirShots) {
    TestSupport::XvfbServer display;
    if (!display.IsUp()) GTEST_SKIP() << "no Xvfb";
    setenv("DISPLAY", display.Display().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    FreeImage_Initialise(FALSE);
    const std::filesystem::path dir = std::filesystem::current_path() / "journeys";
    CJourneyDriver driver;
    std::string error;
    ASSERT_TRUE(driver.StartServices(dir / "services", error)) << error;
    EXPECT_EQ(driver.Run({JourneyOne()}, dir, 120), "");
    FreeImage_DeInitialise();
}

} // namespace
