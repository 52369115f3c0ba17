// The client's front end run in this process on the null backends. With
// every module it reaches through its neighbours' entries stood in for by a
// recorder: what it makes and releases, in which order, and what a failed
// creation leaves out. And what the engine sees of the script's mouse.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Application/System/FsSystem.h"
#include "FrontEnd/UserInterface/UserInterface.h"
#include "FrontEnd/UserInterface/UserInterfaceNeighbours.h"
#include "FrontEndRun.h"
#include "FrontEndScript.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvMouse.h"
#include "QvSystem/QvInput/QvInput.h"

namespace {

// The log the hooks append to and the tests compare as a whole. It lives at namespace scope
// because the hooks capture nothing, and it is not cleared anywhere, so a second run in the same
// process would add to the first one's calls.
std::vector<std::string> g_Calls;
std::string g_strRefused; // the creation that fails

#define ZT_RECORD(entry) UserInterfaceNeighbours.entry = [] { g_Calls.push_back(#entry); };
// Logs the call before answering, so a refused creation still stands in g_Calls as its last
// creation. The name tested is the entry's own spelling, so a refusal matching no entry lets every
// creation succeed.
#define ZT_MAKE(entry)                                                                                                 \
    UserInterfaceNeighbours.entry = [] {                                                                               \
        g_Calls.push_back(#entry);                                                                                     \
        return g_strRefused != #entry;                                                                                 \
    };

// Runs as the afterInstall hook of the run. The order of the lines here does not matter: the order
// the tests check is the one the front end calls in.
void FillRecorders() {
    ZT_MAKE(AllocateMatchRecords)
    ZT_MAKE(CreateDebugDisplay)
    ZT_MAKE(CreatePowerUpTextures)
    ZT_MAKE(CreateGoldenGlitter)
    ZT_MAKE(CreateMouseFootball)
    ZT_RECORD(SetDefaultSideNames)
    ZT_MAKE(CreateProfilingTimers)
    ZT_MAKE(CreateTicker)
    ZT_MAKE(CreateBannerTexture)
    ZT_MAKE(InitMovieSurfaces)
    ZT_MAKE(CreateGoldenStars)
    ZT_MAKE(CreateIcons)
    ZT_MAKE(CreateScreens)
    ZT_MAKE(CreateUICommon)
    ZT_MAKE(CreateActivityIcon)
    ZT_MAKE(LoadAllLocalisedTextures)
    ZT_RECORD(RelayoutAll)
    ZT_RECORD(LocaliseAllTexts)
    ZT_MAKE(CheckDefaultAdFiles)
    ZT_RECORD(BuildTickerSegments)
    ZT_MAKE(PrepareWorld)
    ZT_MAKE(CreateMenuBackground)
    ZT_RECORD(PrepareNatTestDialog)
    ZT_RECORD(ClearGoldenStars)
    ZT_RECORD(FadeIn)
    ZT_RECORD(GoToLogInScreen)
    ZT_RECORD(ResetQueueDisplay)
    ZT_RECORD(ReleaseMenuBackground)
    ZT_RECORD(ReleaseMatchDriver)
    ZT_RECORD(ReleaseProfilingTimers)
    ZT_RECORD(ReleaseGoldenStars)
    ZT_RECORD(DestroyScreens)
    ZT_RECORD(DestroyIcons)
    ZT_RECORD(DestroyUICommon)
    ZT_RECORD(ReleaseActivityIcon)
    ZT_RECORD(ReleaseTicker)
    ZT_RECORD(ReleaseBannerTexture)
    ZT_RECORD(ReleaseMatchRecords)
    ZT_RECORD(ReleaseDebugDisplay)
    ZT_RECORD(ReleasePowerUpTextures)
    ZT_RECORD(ReleaseGoldenGlitter)
    ZT_RECORD(ReleaseMouseFootball)
    UserInterfaceNeighbours.SetMainScreen = [](int32_t screen) {
        // The argument is logged with the name, so the expected list pins the value too:
        // "SetMainScreen 0" fails if another screen is set.
        g_Calls.push_back("SetMainScreen " + std::to_string(screen));
    };
    UserInterfaceNeighbours.SetAdRefreshInterval = [](int32_t frames) {
        g_Calls.push_back("SetAdRefreshInterval " + std::to_string(frames));
    };
    UserInterfaceNeighbours.SetReportInterval = [](int32_t frames) {
        g_Calls.push_back("SetReportInterval " + std::to_string(frames));
    };
    // The loop's frames, once each.
    UserInterfaceNeighbours.Animate = [] {
        // Only a repeat directly after another frame is dropped. The three frames of a run leave
        // one "frames", while a frame after some other call would add a second entry and fail the
        // comparison.
        if (g_Calls.empty() || g_Calls.back() != "frames") g_Calls.push_back("frames");
    };
}
#undef ZT_RECORD
#undef ZT_MAKE

// The calls in the order expected. The failure tests cut this list by count, so an entry added or
// moved near the front changes their numbers: CreatePowerUpTextures is the 3rd, CreateIcons the
// 12th.
const std::vector<std::string> c_Made = {
    "AllocateMatchRecords", "CreateDebugDisplay", "CreatePowerUpTextures", "CreateGoldenGlitter", "CreateMouseFootball",
    "SetDefaultSideNames",
    // the splash, then the front end's own
    "CreateProfilingTimers", "CreateTicker", "CreateBannerTexture", "InitMovieSurfaces", "CreateGoldenStars",
    "CreateIcons", "CreateScreens", "CreateUICommon", "CreateActivityIcon", "LoadAllLocalisedTextures", "RelayoutAll",
    "LocaliseAllTexts", "CheckDefaultAdFiles", "BuildTickerSegments", "PrepareWorld", "CreateMenuBackground",
    "PrepareNatTestDialog", "ClearGoldenStars", "FadeIn", "SetMainScreen 0", "GoToLogInScreen", "ResetQueueDisplay",
    "SetAdRefreshInterval 300", "SetReportInterval 60"};
// This is not the creation order reversed: the match records go before the debug display, though
// they are also made before it. All three order tests expect this same full list, whatever was
// made.
const std::vector<std::string> c_Released = {"ReleaseMenuBackground",  "ReleaseMatchDriver",   "ReleaseProfilingTimers",
                                             "ReleaseGoldenStars",     "DestroyScreens",       "DestroyIcons",
                                             "DestroyUICommon",        "ReleaseActivityIcon",  "ReleaseTicker",
                                             "ReleaseBannerTexture",   "ReleaseMatchRecords",  "ReleaseDebugDisplay",
                                             "ReleasePowerUpTextures", "ReleaseGoldenGlitter", "ReleaseMouseFootball"};

// The first list is taken by value, so the copy is extended and the shared constants stay as they
// are.
std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Each case is a process of its own (one ctest test per case): the client's
// start-up runs once.
class FrontEndOrderTest : public ::testing::Test {
protected:
    int Run(const char* refused) {
        // Set before the run starts, since the hooks read it while the front end is being created.
        g_strRefused = refused;
        FrontEndRun::SOptions options;
        options.iFrames = 3;
        options.afterInstall = FillRecorders;
        return FrontEndRun::Run(options, m_Out);
    }
    std::ostringstream m_Out;
};

TEST_F(FrontEndOrderTest, TheFrontEndMakesItsPiecesInOrderRunsAndReleasesThemInOrder) {
    ASSERT_EQ(Run(""), FrontEndRun::eExit_Done) << m_Out.str();
    std::vector<std::string> expected = Joined(c_Made, {"frames"});
    // Whole lists are compared, so an extra, repeated or misplaced call fails as surely as one
    // left out.
    EXPECT_EQ(g_Calls, Joined(expected, c_Released));
}

// A creation that fails abandons the front end where it is: nothing after
// it is made, the loop never runs, and every release runs all the same.
TEST_F(FrontEndOrderTest, AFailedCreationLeavesTheRestUnmadeAndTheLoopUnrunButReleasesAll) {
    ASSERT_EQ(Run("CreateIcons"), FrontEndRun::eExit_NoFrontEnd) << m_Out.str();
    // Twelve entries, the refused one included, because a creation is logged before it fails.
    std::vector<std::string> made(c_Made.begin(), c_Made.begin() + 12);
    // Guards the count above: if c_Made changes, the test stops here instead of comparing with a
    // wrong prefix.
    ASSERT_EQ(made.back(), "CreateIcons");
    // No "frames" stands between the two lists, which is the check that the loop did not run.
    EXPECT_EQ(g_Calls, Joined(made, c_Released));
    EXPECT_NE(m_Out.str().find("failed load icons"), std::string::npos) << m_Out.str();
}

TEST_F(FrontEndOrderTest, AFailureBeforeTheSplashLoadsNothingOfTheFrontEnd) {
    ASSERT_EQ(Run("CreatePowerUpTextures"), FrontEndRun::eExit_NoFrontEnd) << m_Out.str();
    // The refused creation is the third entry. SetDefaultSideNames, which cannot fail itself, must
    // be missing as well.
    std::vector<std::string> made(c_Made.begin(), c_Made.begin() + 3);
    EXPECT_EQ(g_Calls, Joined(made, c_Released));
}

// What the engine saw of the scripted mouse on the null backends, by frame:
// the pointer after its update and the left button.
struct SSeen {
    float fX, fY;
    bool bLeft;
};
// Indexed by the system's frame counter, not by the order of the calls.
std::vector<SSeen> g_Seen;

TEST(FrontEndScriptedMouseTest, TheScriptMovesAndClicksTheEnginesPointer) {
    FrontEndRun::SOptions options;
    options.afterInstall = [] {
        UserInterfaceNeighbours.UpdateWidgets = [] {
            const QvMouseType* pointer = QvGUI.m_pMouse;
            // Grows the list to reach this frame's index. A frame in which the hook did not run
            // keeps a zeroed entry.
            g_Seen.resize((size_t)FsSystem.m_iFrameCounter + 1, SSeen{});
            // Without a pointer the position reads -1, -1, which matches none of the expected
            // places.
            g_Seen[(size_t)FsSystem.m_iFrameCounter] = {pointer ? pointer->m_Position.x : -1.0f,
                                                        pointer ? pointer->m_Position.y : -1.0f,
                                                        QvInput.IsMouseButtonDown(0)};
        };
    };
    options.iFrames = 12;
    std::string error;
    ASSERT_TRUE(FrontEndScript::Parse("2 mouse 300 200\n4 click left\n6 press left\n8 release left\n"
                                      "9 mouse -2000 700\n10 mouse 1000 20\n",
                                      "script", options.script, error))
        << error;
    std::ostringstream out;
    ASSERT_EQ(FrontEndRun::Run(options, out), FrontEndRun::eExit_Done) << out.str();
    // Stops before the indexing below could run past the end; the last frame looked up is 10.
    ASSERT_GE(g_Seen.size(), 12u);
    struct SFrame {
        int32_t iFrame;
        float fX, fY; // within a unit
        bool bLeft;
    };
    // Each script line shows in its own frame. The click of frame 4 is down in that frame only,
    // while the press of frame 6 lasts through 7 until the release in 8. In frame 9 the x asked
    // for, -2000, stops near -204, but y reaches 700.
    const SFrame frames[] =
        {
            {1, 512, 384, false},  {2, 300, 200, false}, {3, 300, 200, false},
            {4, 300, 200, true},   {5, 300, 200, false}, {6, 300, 200, true},
            {7, 300, 200, true},   {8, 300, 200, false}, {9, -204, 700, false}, // held at the pointer's bounds
            {10, 1000, 20, false},
        };
    for (const SFrame& f : frames) {
        // Names the frame in a failure, as the checks below run for every row and do not stop at
        // the first mismatch.
        SCOPED_TRACE(f.iFrame);
        const SSeen& seen = g_Seen[(size_t)f.iFrame];
        EXPECT_NEAR(seen.fX, f.fX, 1.0f);
        EXPECT_NEAR(seen.fY, f.fY, 1.0f);
        EXPECT_EQ(seen.bLeft, f.bLeft);
    }
}

} // namespace
