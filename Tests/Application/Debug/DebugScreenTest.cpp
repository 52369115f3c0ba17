/*
 * Drives the debug screen, mouse tool, sound queue and console through their public calls and
 * checks what they draw, place, play or write. The screen tests press keys in the global input
 * state, run a frame and read the texts back from the debug draw lists or the recording backend.
 * The mouse tool tests do the same with a fake cursor and camera, then look at the calls counted
 * in the fake match. The sound and console tests use no fixture and build what they need locally.
 * Time is stepped by hand and sounds play on a null device, so results don't depend on real time.
 */
#include "Application/Debug/DebugConsole.h"
#include "Application/Debug/DebugMouseTool.h"
#include "Application/Debug/DebugScreen.h"
#include "Application/Debug/DebugSound.h"
#include "Application/Settings/Owners/SettingsOwners.h"
#include "DebugFixture.h"
#include "Platform/Clock/Clock.h"
#include "QvSystem/QvSound/HeardSounds.h"
#include "TestSupport/ScratchDir.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using DebugTest::DebugFixture;
using DebugTest::Match;

// Keyboard scan codes as DirectInput numbers them; the right Ctrl is the left one plus 0x80.
constexpr uint8_t c_uCtrl = 0x1D, c_uRightCtrl = 0x9D, c_uF1 = 0x3B, c_uF3 = 0x3D, c_uF12 = 0x58, c_uTab = 0x0F;

class DebugScreenTest : public DebugFixture {
protected:
    void SetUp() override {
        DebugFixture::SetUp();
        m_pScreen = std::make_unique<CDebugScreen>();
        Platform::SetClock(&m_Clock);
    }
    void TearDown() override {
        // The clock is a member of this fixture, so the global pointer to it has to be cleared
        // before the fixture is destroyed. The key names are cleared too, so that one test's table
        // doesn't show up in the next.
        Platform::SetClock(nullptr);
        QvInput.m_pKeyNames = nullptr;
        DebugFixture::TearDown();
    }
    // One frame with the key pressed and one with it released.
    void Press(uint8_t key) {
        Key(key, true);
        Frame();
        // The release needs a frame of its own: the screen acts on the change from up to down, so
        // without it a second press would look like the first one still held.
        Key(key, false);
        Frame();
    }
    void Frame() {
        DebugDraw.BeginFrame();
        m_pScreen->Update();
    }
    std::vector<std::string> HelpLines() const {
        // Copies the texts, so the result stays valid when later frames change the help list.
        std::vector<std::string> out;
        for (int i = 0; i < DebugDraw.GetHelpTextCount(); ++i) out.push_back(DebugDraw.GetHelpText(i).m_szText);
        return out;
    }

    std::unique_ptr<CDebugScreen> m_pScreen;
    // Starts at one second, in microseconds, and moves only when a test advances it.
    Platform::ManualClock m_Clock{1000000};
};

TEST_F(DebugScreenTest, CtrlWithAFunctionKeyTogglesItsPage) {
    Key(c_uCtrl, true);
    Press(c_uF1);
    EXPECT_TRUE(m_pScreen->IsOn(CDebugScreen::Toggle_Controls));
    Press(c_uF1);
    EXPECT_FALSE(m_pScreen->IsOn(CDebugScreen::Toggle_Controls));

    // A held key toggles once.
    Key(c_uF12, true);
    for (int i = 0; i < 5; ++i) Frame();
    Key(c_uF12, false);
    EXPECT_TRUE(m_pScreen->IsOn(CDebugScreen::Toggle_MessageInfo));

    // Without Ctrl nothing changes; the right Ctrl works as well.
    Key(c_uCtrl, false);
    Press(c_uF1);
    EXPECT_FALSE(m_pScreen->IsOn(CDebugScreen::Toggle_Controls));
    Key(c_uRightCtrl, true);
    Press(c_uTab);
    EXPECT_TRUE(m_pScreen->IsOn(CDebugScreen::Toggle_AdvertInfo));
}

TEST_F(DebugScreenTest, SwitchedOffNoPageIsDrawnAndKeysChangeNothing) {
    // Every page is switched on first, so an empty result below can come only from the drawing
    // being disabled.
    for (int i = 0; i < CDebugScreen::Toggle_Count; ++i) m_pScreen->SetToggle((CDebugScreen::EToggle)i, true);
    DebugDraw.SetEnabled(false);
    Key(c_uCtrl, true);
    // With drawing enabled this press would have switched the controls page off; finding it still
    // on shows that the key was ignored.
    Press(c_uF1);
    DebugDraw.Update();
    EXPECT_TRUE(m_pScreen->IsOn(CDebugScreen::Toggle_Controls));
    EXPECT_EQ(DebugDraw.GetHelpTextCount(), 0);
    EXPECT_EQ(DebugDraw.GetInfoTextCount(), 0);
    EXPECT_TRUE(m_Backend.m_Texts.empty());
}

TEST_F(DebugScreenTest, ControlsHelpShowsEveryToggleAndTheKeyNames) {
    // The rows are indexed by scan code. Static storage starts as zeros, so the one-letter names
    // copied in below are terminated without an explicit zero, and all other keys have an empty
    // name.
    static char16_t names[256][QvInputSystem::c_iNameSize] = {};
    std::u16string p = u"P", o = u"O";
    std::copy(p.begin(), p.end(), names[MatchDebugSettings.m_ucPauseAction]);
    std::copy(o.begin(), o.end(), names[MatchDebugSettings.m_ucSelectOverheadCameraScanCode]);
    QvInput.m_pKeyNames = names;
    m_pScreen->SetToggle(CDebugScreen::Toggle_Controls, true);
    m_pScreen->SetToggle(CDebugScreen::Toggle_BallInfo, true);
    Frame();
    std::vector<std::string> lines = HelpLines();
    ASSERT_EQ(lines.size(), 30u);
    EXPECT_EQ(lines[0], "[DEBUG]");
    EXPECT_EQ(lines[1], "F1 = Toggle Controls");
    EXPECT_EQ(lines[12], "Tab = Toggle Advert Info");
    EXPECT_EQ(lines[13], "P = Pause Action");
    EXPECT_EQ(lines[15], "[CAMERA]");
    EXPECT_EQ(lines[20], "O = Overhead Camera");
    EXPECT_EQ(DebugDraw.GetHelpText(1).m_uColour, CDebugScreen::DebugScreen_c_uWhite);
    EXPECT_EQ(DebugDraw.GetHelpText(2).m_uColour, CDebugScreen::DebugScreen_c_uGrey);
    EXPECT_EQ(DebugDraw.GetHelpText(7).m_uColour, CDebugScreen::DebugScreen_c_uWhite) << "ball info is on";
}

TEST_F(DebugScreenTest, GameInfoAndRates) {
    // Installed after the fixture has reset the services table, and removed again when teardown
    // empties it.
    DebugServices.GameInfo = [](SDebugGameInfo& g) {
        g.iGameFrameNumber = 1234;
        g.strGameState = "FirstHalf";
        // Team 1 is printed as Away, hence "Away 3" below. The locally controlled player isn't
        // filled in, and its defaults come out as "None -1".
        g.iPlayerWithBallTeam = 1;
        g.iPlayerWithBall = 3;
        g.bIsAnyPlayerHoldingBall = true;
        g.bIsHost = true;
    };
    m_pScreen->SetToggle(CDebugScreen::Toggle_GameInfo, true);
    Frame();
    std::vector<std::string> info;
    for (int i = 0; i < DebugDraw.GetInfoTextCount(); ++i) info.push_back(DebugDraw.GetInfoText(i).m_szText);
    ASSERT_EQ(info.size(), 17u);
    EXPECT_EQ(info[3], "GameFrameNumber = 1234");
    EXPECT_EQ(info[4], "GameState = FirstHalf");
    EXPECT_EQ(info[8], "PlayerWithBall = Away 3");
    EXPECT_EQ(info[9], "IsAnyPlayerHoldingBall = True");
    EXPECT_EQ(info[10], "LocalHumanControlled = None -1");
    EXPECT_EQ(info[16], "HOST");

    // 50 updates and 25 renders a second.
    for (int i = 0; i < 100; ++i) {
        // Steps of 20000 microseconds make the 100 passes last two seconds. The odd passes count a
        // render, giving 50 renders in that time, or 25 a second.
        m_Clock.Advance(20000);
        Frame();
        if (i % 2) m_pScreen->CountRenderFrame();
    }
    EXPECT_NEAR(m_pScreen->GetUpdateFps(), 50.0f, 0.01f);
    EXPECT_NEAR(m_pScreen->GetRenderFps(), 25.0f, 1.0f);
    // Drops the texts of the earlier frames, whose rates were still settling, so that the search
    // below sees this frame alone.
    m_Backend.Clear();
    Frame();
    bool drawn = false;
    for (auto& t : m_Backend.m_Texts) drawn |= t.text == "Update FPS = 50.00" && t.size == 20.0f;
    EXPECT_TRUE(drawn);

    // K and L together start the tracking report once.
    static int reports;
    reports = 0;
    DebugServices.StartGameTrackingReport = [] { ++reports; };
    Key(0x25, true);
    Key(0x26, true);
    // Both keys stay down for two frames, and the second frame must not start another report.
    Frame();
    Frame();
    EXPECT_EQ(reports, 1);
}

TEST_F(DebugScreenTest, MessageInfoIsDrawnDirectly) {
    DebugServices.MessageInfo = [](SDebugMessageInfo& m) {
        m.iMessageDelay = 3;
        m.iMessageDelayMs = 60;
        m.aLate.push_back({1, 2, 3, SDebugMessageInfo::Late_Restored});
        // Records 0 to 19 go in and the last 16 are 4 to 19. So record 3 is the newest one dropped
        // and record 4 the oldest one kept, which pins the boundary from both sides.
        for (int i = 0; i < 20; ++i) m.aRecords.push_back({i, i, "rec"});
        m.eIntegrity = SDebugMessageInfo::Integrity_OutOfSync;
        m.uiHostCheckSum = 7;
        m.uiLocalCheckSum = 8;
    };
    m_pScreen->SetToggle(CDebugScreen::Toggle_MessageInfo, true);
    Frame();
    std::vector<std::string> texts;
    for (auto& t : m_Backend.m_Texts) texts.push_back(t.text);
    ASSERT_GE(texts.size(), 4u);
    EXPECT_EQ(texts[0], "CLIENT");
    EXPECT_EQ(texts[1], "Message Delay = 3 (60 ms)");
    auto has = [&](const std::string& s) { return std::find(texts.begin(), texts.end(), s) != texts.end(); };
    EXPECT_TRUE(has("1 2 3 SnapShot Data Restored"));
    EXPECT_FALSE(has("3 3 rec")) << "only the last 16 records";
    EXPECT_TRUE(has("4 4 rec"));
    EXPECT_TRUE(has("SnapShotCheckSum Out of Sync"));
    EXPECT_TRUE(has("8 [Local]"));
    // This page sends its texts straight to the backend, so the info list that other pages fill
    // stays empty.
    EXPECT_EQ(DebugDraw.GetInfoTextCount(), 0);
}

TEST_F(DebugScreenTest, TogglesComeFromAndGoBackToTheSettings) {
    SMatchDebugSettings settings;
    settings.m_bDisplayPitchInfo = true;
    settings.m_bDisplayMessageInfo = true;
    m_pScreen->LoadToggles(settings);
    EXPECT_TRUE(m_pScreen->IsOn(CDebugScreen::Toggle_PitchInfo));
    EXPECT_TRUE(m_pScreen->IsOn(CDebugScreen::Toggle_MessageInfo));
    EXPECT_FALSE(m_pScreen->IsOn(CDebugScreen::Toggle_AdvertInfo));
    m_pScreen->SetToggle(CDebugScreen::Toggle_Controls, true);
    m_pScreen->SetToggle(CDebugScreen::Toggle_PitchInfo, false);
    // Storing writes the switched-off pages as well as the switched-on ones: the pitch flag was
    // true when loaded and has to come back false, while the untouched message flag survives.
    m_pScreen->StoreToggles(settings);
    EXPECT_TRUE(settings.m_bDisplayControls);
    EXPECT_FALSE(settings.m_bDisplayPitchInfo);
    EXPECT_TRUE(settings.m_bDisplayMessageInfo);

    // The pitch page draws its areas: four rectangles of four edges and
    // four goal mouths.
    m_pScreen->SetToggle(CDebugScreen::Toggle_PitchInfo, true);
    Frame();
    EXPECT_EQ(DebugDraw.Get3DLineCount(), 10 * 4);
}

class DebugMouseToolTest : public DebugFixture {
protected:
    void SetUp() override {
        DebugFixture::SetUp();
        m_pTool = std::make_unique<CDebugMouseTool>();
        // At height 2000 and scale 1000 one pixel covers 2000 / 1000 = 2 pitch units, and the
        // screen centre (512, 384) looks at the camera position (100, -100).
        Match().bTopDown = true;
        Match().fCameraHeight = 2000.0f;
        Match().fProjectionScale = 1000.0f;
        Match().vCamera = {100.0f, -100.0f};
    }
    // The cursor over a pitch point.
    void CursorAt(float x, float y) {
        // The inverse of the tool's mapping. Pitch point (300, 400) gives pixel (612, 634), and
        // the tool gets back (612 - 512) * 2 + 100 = 300. The divisor is fixed at 2, so this holds
        // only for the height and scale set above.
        Match().vCursor = {(x - 100.0f) / 2.0f + 512.0f, (y + 100.0f) / 2.0f + 384.0f};
    }
    std::unique_ptr<CDebugMouseTool> m_pTool;
};

TEST_F(DebugMouseToolTest, MapsTheCursorAndPicksNothingFarAway) {
    Match().abOnPitch[0][0] = true;
    Match().avPlayers[0][0] = {1000, 1000, 0};
    Match().vBall = {-1000, 0, 0};
    CursorAt(300, 400);
    // The button goes down over empty pitch and stays down for two updates; neither the press nor
    // the holding may start a drag.
    LeftButton(true);
    m_pTool->Update();
    EXPECT_FLOAT_EQ(m_pTool->m_fX, 300.0f);
    EXPECT_FLOAT_EQ(m_pTool->m_fY, 400.0f);
    EXPECT_FLOAT_EQ(m_pTool->m_fRadius, 50.0f) << "60000 / 2000 is below the least radius";
    EXPECT_FALSE(m_pTool->m_bOverBall);
    EXPECT_EQ(m_pTool->m_iPlayer, -1);
    m_pTool->Update();
    EXPECT_FALSE(m_pTool->m_bDragging);
    EXPECT_EQ(m_pTool->m_iDragPlayer, -1);
    EXPECT_EQ(Match().iPlaceBallCalls + Match().iPlacePlayerCalls, 0);

    Match().fCameraHeight = 400.0f;
    m_pTool->Update();
    // 60000 / 400 = 150, which is above the least radius of 50 and is used as it is.
    EXPECT_FLOAT_EQ(m_pTool->m_fRadius, 150.0f);
}

TEST_F(DebugMouseToolTest, PicksAndDragsTheBallBeforePlayers) {
    Match().abOnPitch[0][1] = Match().abOnPitch[1][3] = Match().abOnPitch[1][4] = true;
    Match().avPlayers[0][1] = {310, 410, 0};
    Match().avPlayers[1][3] = {290, 390, 0};
    Match().avPlayers[1][4] = {300, 400, 0}; // not on the pitch below
    // This player stands exactly under the cursor, so picking him would show that the on-pitch
    // flag was ignored. The other two are each about 14 units away, well within the radius of 50.
    Match().abOnPitch[1][4] = false;
    Match().vBall = {5000, 0, 0};
    CursorAt(300, 400);
    m_pTool->Update();
    EXPECT_EQ(m_pTool->m_iTeam, 1) << "the last player within the radius";
    EXPECT_EQ(m_pTool->m_iPlayer, 3);

    // The press fixes the player; moving drags it at height 100.
    LeftButton(true);
    // The cursor must still be over the player in this update, because the press takes whoever is
    // picked at that moment.
    m_pTool->Update();
    CursorAt(800, 900);
    // The cursor has now left the player, who stays at (290, 390) in the fake match. The drag goes
    // on because it uses the player stored at the press and not the current pick.
    m_pTool->Update();
    EXPECT_EQ(m_pTool->m_iDragTeam, 1);
    EXPECT_EQ(m_pTool->m_iDragPlayer, 3);
    EXPECT_EQ(Match().iPlacedPlayer, 3);
    EXPECT_FLOAT_EQ(Match().vPlacedPlayer.x, 800.0f);
    EXPECT_FLOAT_EQ(Match().vPlacedPlayer.y, 900.0f);
    EXPECT_FLOAT_EQ(Match().vPlacedPlayer.z, 100.0f);
    LeftButton(false);
    m_pTool->Update();
    EXPECT_EQ(m_pTool->m_iDragPlayer, -1);

    // Over the ball the ball wins and is dragged at height 24.
    Match().vBall = {820, 880, 0};
    m_pTool->Update();
    EXPECT_TRUE(m_pTool->m_bOverBall);
    EXPECT_EQ(m_pTool->m_iPlayer, -1);
    LeftButton(true);
    m_pTool->Update();
    EXPECT_TRUE(m_pTool->m_bDragging);
    // One update with the button down is enough: the ball is placed in the same update that starts
    // the drag.
    EXPECT_EQ(Match().iPlaceBallCalls, 1);
    EXPECT_FLOAT_EQ(Match().vPlacedBall.z, 24.0f);
}

TEST_F(DebugMouseToolTest, KeysSteerTheCameraWithinItsLimits) {
    const uint8_t home = 0xC7, end = 0xCF, pageUp = 0xC9, pageDown = 0xD1;
    Match().fCameraHeight = 1020.0f;
    Key(pageUp, true);
    // One step of 50 takes 1020 to 970, and the other four updates do nothing because the height
    // is already below 1000. The limit is tested before the step, so the height can end up past
    // it.
    for (int i = 0; i < 5; ++i) m_pTool->Update();
    EXPECT_FLOAT_EQ(Match().fCameraHeight, 970.0f) << "lowered only while above 1000";
    Key(pageUp, false);
    Match().fCameraHeight = 9980.0f;
    Key(pageDown, true);
    for (int i = 0; i < 5; ++i) m_pTool->Update();
    // The same at the upper end: a single step from 9980 to 10030, then no more.
    EXPECT_FLOAT_EQ(Match().fCameraHeight, 10030.0f);
    Key(pageDown, false);

    // Puts the ball under the point the tool last computed, so that Home finds the ball there and
    // follows it.
    Match().vBall = {m_pTool->m_fX, m_pTool->m_fY, 0};
    Key(home, true);
    m_pTool->Update();
    EXPECT_EQ(Match().iFollowBall, 1);
    Key(home, false);
    Key(end, true);
    m_pTool->Update();
    EXPECT_EQ(Match().iStopFollowing, 1);
}

TEST(DebugSoundTest, ConnectionEventsPlayNothing) {
    // Declared before the sound system, so it is destroyed after it.
    HeardSounds heard;
    DebugSoundSystem sound;
    sound.Init();
    EXPECT_TRUE(sound.IsEnabled());
    for (const char* e : {"direct", "reverse", "ice", "join", "joinSuccess", "joinTimedOut", "joinFailed",
                          "disconnected", "kickedPeer", "kicked"})
        sound.Play(e);
    for (int i = 0; i < 20; ++i) sound.Update();
    EXPECT_EQ(sound.GetPendingCount(), 0u);
    EXPECT_EQ(heard.TotalPlays(), 0);

    // A queued play runs once and leaves after its countdown.
    sound.m_Queue.push_back({nullptr, false, DebugSoundSystem::c_iCountdown});
    sound.Update();
    EXPECT_TRUE(sound.m_Queue.front().bStarted);
    for (int i = 0; i < 10; ++i) sound.Update();
    EXPECT_EQ(sound.GetPendingCount(), 1u);
    sound.Update();
    EXPECT_EQ(sound.GetPendingCount(), 0u);
    sound.ReleaseAssets();
    EXPECT_FALSE(sound.IsEnabled());
}

// A started sound keeps its place at the head of the queue, past its
// countdown, until it has played out.
TEST(DebugSoundTest, AStartedSoundLeavesTheQueueOnlyOnceItHasPlayedOut) {
    HeardSounds heard;
    DebugSoundSystem sound;
    sound.Init();
    QvSoundType* type = nullptr;
    ASSERT_TRUE(QvSound.LoadType(type, "UI/HoverOverButton"));
    // Registering the type hands it to the debug sound system, whose ReleaseAssets must then bring
    // the type count back to zero.
    sound.m_Sounds["hover"] = type;
    sound.m_Queue.push_back({type, false, DebugSoundSystem::c_iCountdown});
    sound.m_Queue.push_back({nullptr, false, DebugSoundSystem::c_iCountdown});
    sound.Update();
    ASSERT_TRUE(type->IsAnySlotPlaying());
    // Thirty updates are well past the countdown of a silent entry, so only the playing sound can
    // be holding the head in place.
    for (int i = 0; i < 30; ++i) sound.Update();
    EXPECT_EQ(sound.GetPendingCount(), 2u) << "still playing";
    EXPECT_FALSE(sound.m_Queue.back().bStarted) << "the next waits its turn";
    // The null device plays only as far as it is told to mix.
    ASSERT_EQ(QvSound.m_pDevice->Tick(22050), Platform::AudioResult::Ok);
    ASSERT_FALSE(type->IsAnySlotPlaying());
    // This update removes the finished head. The entry behind it is expected to have started after
    // one more.
    sound.Update();
    EXPECT_EQ(sound.GetPendingCount(), 1u);
    sound.Update();
    EXPECT_TRUE(sound.m_Queue.front().bStarted);
    sound.ReleaseAssets();
    EXPECT_EQ(QvSound.m_iTypeCount, 0) << "the queue's sounds are released with it";
}

TEST(DebugConsoleTest, LinesGoToTheFileAndTheWindowFollowsThem) {
    // No path is passed to the console; its DebugLog.txt is read back from this directory, which
    // therefore has to exist before Create.
    TestSupport::ScratchDir dir;
    CDebugConsole console;
    ASSERT_TRUE(console.Create());
    // Height 14 plus spacing 2 gives lines of 16, and 64 / 16 = 4 of them fit.
    console.SetFontMetrics(14, 2);
    console.SetClientHeight(64); // four lines
    EXPECT_EQ(console.GetLineHeight(), 16);
    for (int i = 0; i < 10; ++i) console.AddLine("line " + std::to_string(i));
    // The position is the index of the top visible line. Ten lines less the four that fit gives 6,
    // the furthest it can go, and adding lines keeps the window there.
    EXPECT_EQ(console.GetScrollPosition(), 6);
    std::vector<std::string> visible = console.VisibleLines();
    ASSERT_EQ(visible.size(), 4u);
    EXPECT_EQ(visible.back(), "line 9");
    console.Scroll(CDebugConsole::Scroll_PageUp);
    EXPECT_EQ(console.GetScrollPosition(), 2);
    // A page is four lines: 6 goes to 2, and then to 0 instead of -2.
    console.Scroll(CDebugConsole::Scroll_PageUp);
    EXPECT_EQ(console.GetScrollPosition(), 0);
    // A thumb position past the end is held at the last full page.
    console.Scroll(CDebugConsole::Scroll_Thumb, 99);
    EXPECT_EQ(console.GetScrollPosition(), 6);
    // 0x1B is Escape. The log is read after the console has closed.
    console.KeyDown(0x1B);
    EXPECT_FALSE(console.IsOpen());
    EXPECT_EQ(TestSupport::ReadFileBytes(dir / "DebugLog.txt").substr(0, 14), "line 0\nline 1\n");
}

} // namespace
