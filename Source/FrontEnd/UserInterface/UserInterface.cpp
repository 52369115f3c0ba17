/*
 * Drives the menus around a match: it loads their resources, runs their frame loop, hands over to
 * the match and puts up its half-time and full-time breaks. Run is the entry point and goes
 * through Create, the splash and Start to RunLoop, then tears everything down whether or not those
 * steps succeeded. Screens, dialogs and adverts are reached through the UserInterfaceNeighbours
 * table of calls, while the class itself keeps the mouse, caret, progress bar, selections and
 * countdown. InstallUserInterface connects the single global instance to the match and to
 * start-up, so it has to run before either of them calls in.
 */
#include "FrontEnd/UserInterface/UserInterface.h"

#include <cstdio>

#include "Application/Settings/Owners/SettingsOwners.h"
#include "Application/Startup/Application.h"
#include "Application/Startup/Startup.h"
#include "Application/Strings/MainStringTable.h"
#include "Application/System/FsSystem.h"
#include "FrontEnd/UserInterface/UserInterfaceNeighbours.h"
#include "Game/Game/FrameTimer.h"
#include "Game/Game/Game.h"
#include "Game/Game/GamePlayLogServices.h"
#include "Game/Game/Message/GameMessage/GameMessage.h"
#include "Game/Game/Message/GameRulesMessage/GameRulesMessage.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GameState.h"
#include "Network/GamePeer/GamePeer.h"
#include "Network/Message/MessageWindow.h"
#include "Network/Network/Network.h"
#include "Platform/Clock/Clock.h"
#include "Platform/Window/Window.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvConfig/QvDebug/QvDebug.h"
#include "QvSystem/QvFont/QvGlyphFont.h"
#include "QvSystem/QvGUI/QvCursor.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvMouse.h"
#include "QvSystem/QvGUI/QvProgressBar.h"
#include "QvSystem/QvGraph9/QvGraph9.h"
#include "QvSystem/QvInput/QvInput.h"
#include "QvSystem/QvMusic/QvMusic.h"
#include "QvSystem/QvSprite/QvSprite.h"
#include "QvSystem/QvWindows/QvWindows.h"

CUserInterface UserInterface;

namespace {

constexpr int32_t c_iBlinkFrames = 30;

void CloseMessageWindow() { MessageWindow.Close(GamePeer_c_UnassignedAddress, nullptr, 0xFFFFFFFFu); }

// A creation nobody provides yet has nothing to make.
template <class Seam>
bool Made(const Seam& seam) {
    // The emptiness test comes first so that an unfilled seam is never called. Only a filled seam
    // that returns false counts as a failure.
    return !seam.IsFilled() || seam();
}

// A text of the UI glyph font centred on x, queued for the next flush.
void DrawCentredText(const char16_t* text, float x, float y, float size, uint32_t colour, bool bordered) {
    // The font instance is shared, so size and colour are set again for each text rather than
    // assumed from the last caller. Without a font or a string, nothing is queued.
    QvGlyphFontInst* font = QvGUI.m_pFontInst;
    if (!font || !text) return;
    font->m_fCharacterWidth = size;
    font->m_fCharacterHeight = size;
    font->m_uColour = colour;
    if (bordered)
        font->RenderText_PointCentred_Bordered(x, y, text);
    else
        font->RenderText_PointCentred_Shadowed(x, y, text);
}

} // namespace

// Puts the selections back to -1, the value UpdateListHover also uses for "no row", because 0 is a
// real first row. A zero quit countdown means no quit is pending.
void CUserInterface::ResetSharedState() {
    m_bAutoLogInAttempted = false;
    m_bJoinAsSpectator = false;
    // Clears the whole buffer, not just its first character, so no part of an earlier password
    // stays behind the terminator.
    for (char16_t& c : m_szJoinPassword) c = 0;
    m_iNotConnectedBlink = 0;
    m_iSelectedGame = m_iSelectedChatRoom = m_iOpponentTeam = m_iBuddyChat = -1;
    m_iSelectedRow = m_iHoveredRow = -1;
    m_iSelectedPlayerID = m_iSelectedBuddyRow = m_iSelectedIgnoreRow = m_iChatBuddyID = m_iChatBuddyRow = -1;
    m_iQuitCountdown = 0;
}

// Shows the splash for one presented frame with a sprite that exists only inside this call. A
// missing effect or texture returns false, which makes Run give up; a missing graphics device only
// skips the drawing.
bool CUserInterface::ShowIntroSplash() {
    QvSpriteType* sprite = nullptr;
    if (!QvSprite.CreateType(sprite, "UserInterface Intro", 1)) return Fail("UserInterface Intro");
    constexpr const char* c_szEffect = "SM2_2D_VertCol_BaseTex";
    const bool effect = sprite->LoadEffectType(c_szEffect);
    char name[128];
    std::snprintf(name, sizeof name, "Localised/%s/SplashScreen", QvConfig.LocalLanguage);
    // The extension is global and applies to texture loads in general, so it is switched to JPEG
    // for this single load.
    std::snprintf(QvConfig.TextureTypeExt, sizeof QvConfig.TextureTypeExt, ".jpg");
    const bool ok = effect && sprite->LoadTextureType(name);
    // Back on every path: a missing splash must not turn every later
    // texture into a JPEG.
    std::snprintf(QvConfig.TextureTypeExt, sizeof QvConfig.TextureTypeExt, ".tga");
    if (!ok) {
        // Names the step that really failed: the texture is tried only once the effect has loaded,
        // so a good effect means the texture was at fault.
        m_strFailedLoad = effect ? name : c_szEffect;
    } else {
        // The quad fills the 1024 by 768 layout space that the other fixed positions here use;
        // 512, for example, is its horizontal centre.
        QvGUISetQuad(sprite->m_pQuads[0], 0, 0, 1024, 768, 0, 0, 1, 1, 0xFFFFFFFFu);
        sprite->m_iCount = 1;
        if (QvGraph9.m_pD3DDevice) {
            QvGraph9.BeginScene();
            QvGraph9.Clear(0x1 /* target */, 0xFF000000u);
            QvGraph9.SetDepthOffStencilOff();
            QvGUIDrawSprite(sprite, 1);
            QvGraph9.EndScene();
            QvGraph9.Present();
        }
    }
    sprite->Release();
    return ok;
}

// Returns false every time, so a caller can record the name and leave in one statement: return
// Fail(...).
bool CUserInterface::Fail(const char* what) {
    m_strFailedLoad = what;
    return false;
}

// First loading stage, undone by Release. It stops at the first failure and leaves the earlier
// pieces in place, since Run calls Release afterwards in any case.
bool CUserInterface::Create() {
    SUserInterfaceNeighbours& n = UserInterfaceNeighbours;
    if (!Made(n.AllocateMatchRecords)) return Fail("match records");
    if (!Made(n.CreateDebugDisplay)) return Fail("debug display");
    if (!Made(n.CreatePowerUpTextures)) return Fail("power-up textures");
    if (!Made(n.CreateGoldenGlitter)) return Fail("golden glitter");
    if (!QvGUI.LoadEffectTypes("SM2_2D_VertCol", "SM2_2D_VertCol_BaseTex")) return Fail("SM2_2D_VertCol_BaseTex");
    if (!QvMouse.CreateType(m_pMouse, "Mouse") || !m_pMouse->LoadTextureType("UI/MousePointer"))
        return Fail("UI/MousePointer");
    m_pMouse->SetSizeAndHotSpot(16.0f, 32.0f, 0.0f, 0.0f);
    m_pMouse->SetBounds(-204.0f, -48.0f, 1200.0f, 768.0f);
    // QvGUI is lent the pointer; this class still releases the mouse and must take the pointer
    // back first, as Release does.
    QvGUI.m_pMouse = m_pMouse;
    if (!Made(n.CreateMouseFootball)) return Fail("mouse football");
    if (!Made(n.CreateUIGlyphFont)) return Fail("UI glyph font");
    n.SetDefaultSideNames();
    return true;
}

// Second loading stage, undone by Unload. As in Create, the first failure ends it and nothing is
// rolled back here.
bool CUserInterface::Load() {
    SUserInterfaceNeighbours& n = UserInterfaceNeighbours;
    if (!Made(n.CreateProfilingTimers)) return Fail("profiling timers");
    if (!Made(n.CreateTicker)) return Fail("ticker");
    if (!Made(n.CreateBannerTexture)) return Fail("banner texture");
    if (!Made(n.InitMovieSurfaces)) return Fail("movie surfaces");
    if (!QvCursor.CreateType(m_pCursor, "Cursor") || !m_pCursor->LoadTextureType("UI/TextCursor"))
        return Fail("UI/TextCursor");
    m_pCursor->SetSize(2.0f, 20.0f, 40);
    QvGUI.m_pCaret = m_pCursor;
    if (!Made(n.CreateGoldenStars)) return Fail("golden stars");
    if (!Made(n.CreateIcons)) return Fail("icons");
    if (!Made(n.CreateScreens)) return Fail("screens");
    if (!QvProgressBar.CreateType(m_pProgressType, "UserInterface") ||
        !m_pProgressType->LoadTextureTypes("UI/ProgressGroove_Normal", nullptr, nullptr, nullptr))
        return Fail("UI/ProgressGroove_Normal");
    m_pProgressType->SetGrooveHorizFrame(0, 12, 12, 0);
    m_pProgressType->SetGrooveVertFrame(0, 12, 12, 0);
    m_pProgressType->SetBarMargins(3.0f, 3.0f, 3.0f, 3.0f);
    // ShowLoadingProgress draws nothing while m_pProgress is null, so the bar can appear only
    // after this instance exists.
    if (!m_pProgressType->CreateInst(m_pProgress, "UI")) return Fail("UI/ProgressGroove_Normal");
    // The bar spans x from 384 to 640, so its middle is 512, the same x on which
    // ShowLoadingProgress centres the percentage.
    m_pProgress->SetRect(384.0f, 490.0f, 256.0f, 32.0f);
    m_pProgress->m_uBarColour = c_uProgressBarColour;
    if (!Made(n.CreateUICommon)) return Fail("UICommon");
    if (!Made(n.CreateActivityIcon)) return Fail("activity icon");
    return true;
}

// Each piece only when it was made: a start abandoned half-way comes here
// too.
void CUserInterface::Unload() {
    SUserInterfaceNeighbours& n = UserInterfaceNeighbours;
    n.ReleaseProfilingTimers();
    // The caret is withdrawn before the cursor is released, or QvGUI would keep a dangling
    // pointer. The comparison leaves a caret set by someone else alone.
    if (QvGUI.m_pCaret == m_pCursor) QvGUI.m_pCaret = nullptr;
    if (m_pCursor) m_pCursor->Release();
    m_pCursor = nullptr;
    n.ReleaseGoldenStars();
    n.DestroyScreens();
    n.DestroyIcons();
    // The instance goes before the type it was created from. Nulling both pointers keeps a later
    // Unload, or a late ShowLoadingProgress, from touching released objects.
    if (m_pProgress) m_pProgress->Release();
    m_pProgress = nullptr;
    if (m_pProgressType) m_pProgressType->Release();
    m_pProgressType = nullptr;
    n.DestroyUICommon();
    n.ReleaseActivityIcon();
    n.ReleaseTicker();
    n.ReleaseBannerTexture();
}

// Counterpart of Create. Run calls it last, after Unload has destroyed the screens and with them
// the users of the font and effects released here.
void CUserInterface::Release() {
    SUserInterfaceNeighbours& n = UserInterfaceNeighbours;
    n.ReleaseMatchRecords();
    n.ReleaseDebugDisplay();
    n.ReleasePowerUpTextures();
    n.ReleaseGoldenGlitter();
    if (QvGUI.m_pMouse == m_pMouse) QvGUI.m_pMouse = nullptr;
    if (m_pMouse) m_pMouse->Release();
    m_pMouse = nullptr;
    n.ReleaseMouseFootball();
    // The GUI system: its fonts and effects.
    n.ReleaseUIGlyphFont();
    QvGUI.ReleaseFont();
    QvGUI.ReleaseEffectTypes();
}

// Draws and presents a small frame of its own, because no frame loop is turning while things load.
// It must therefore not be called between another BeginScene and EndScene.
void CUserInterface::ShowLoadingProgress(float percent) {
    if (!m_pProgress) return;
    const bool device = QvGraph9.m_pD3DDevice != nullptr;
    if (device) QvGraph9.BeginScene();
    // The bar takes a fraction where callers pass a percentage: 37.5 becomes 0.375.
    m_pProgress->m_fProgress = percent * 0.01f;
    m_pProgress->Update();
    m_pProgress->Render();
    char narrow[16];
    // The format prints no decimals and rounds, so 37.6 reads "38%".
    std::snprintf(narrow, sizeof narrow, "%.f%%", percent);
    char16_t text[16] = {};
    // Widening one character at a time is enough because the text holds only ASCII. The bound
    // stops after 15 characters, which leaves the last element as the terminating zero.
    for (size_t i = 0; narrow[i] && i + 1 < sizeof text / sizeof text[0]; ++i) text[i] = (char16_t)narrow[i];
    DrawCentredText(text, 512.0f, 495.0f, 22.0f, 0xFFFFFFFFu, true);
    // DrawCentredText only queues, so the flush has to come before EndScene for the percentage to
    // be in this frame.
    UserInterfaceNeighbours.RenderUIFontText();
    if (device) {
        QvGraph9.EndScene();
        QvGraph9.Present();
    }
}

// Loads the second stage, then brings the front end to the log-in screen. Debug output is off
// while loading and returns to the value Run saved; if a step fails it stays off until Run
// restores it after the tear-down.
bool CUserInterface::Start() {
    SUserInterfaceNeighbours& n = UserInterfaceNeighbours;
    QvConfig.DebugOutput = false;
    if (!Load()) return false;
    if (!Made(n.LoadAllLocalisedTextures)) return Fail("localised textures");
    n.RelayoutAll();
    n.LocaliseAllTexts();
    if (!Made(n.CheckDefaultAdFiles)) return Fail("default advert files");
    n.BuildTickerSegments();
    if (!Made(n.PrepareWorld)) return Fail("match world");
    if (!Made(n.CreateMenuBackground)) return Fail("menu background");
    QvConfig.DebugOutput = m_bDebugOutput;
    n.PrepareNatTestDialog();
    n.ClearGoldenStars();
    n.FadeIn();
    n.SetMainScreen(0);
    n.GoToLogInScreen();
    n.ResetQueueDisplay();
    ResetSharedState();
    // Microseconds are cut to 32-bit milliseconds, which wrap after about 49.7 days, so compare
    // such stamps by unsigned difference and not by size.
    n.SetLastStatisticsRefresh((uint32_t)(Platform::Clock().NowMicroseconds() / 1000u));
    n.SetAdRefreshInterval(c_iAdRefreshFrames);
    n.SetReportInterval(c_iAdReportFrames);
    return true;
}

void CUserInterface::Run() {
    m_strFailedLoad.clear();
    // Saved before Start switches the setting off; both Start and the end of this method restore
    // from this copy.
    m_bDebugOutput = QvConfig.DebugOutput;
    // A tree without the language's table still runs: its texts show as keys.
    CMainStringTable::Load();
    ReportUnfilledSeams();
    // Any failed step abandons the front end: the tear-down alone runs.
    if (Create() && ShowIntroSplash() && Start()) {
        // Rearmed for each run, so an end signal can post its one close message again.
        m_bCloseSent = false;
        RunLoop();
    }
    QvMusic.Stop();
    // Off again for the tear-down, which releases in reverse order of loading: Unload for what
    // Start loaded, then the string table, then Release for what Create made.
    QvConfig.DebugOutput = false;
    UserInterfaceNeighbours.ReleaseMenuBackground();
    UserInterfaceNeighbours.ReleaseMatchDriver();
    Unload();
    QvConfig.DebugOutput = m_bDebugOutput;
    CMainStringTable::Release();
    Release();
}

// Takes one round of window messages and input and returns the key. The match calls it directly
// through its services, so typed input is kept for it; the front end goes through PumpFrameInput,
// which takes that input at once.
uint32_t CUserInterface::PumpWindowInput() {
    // An end signal closes the window as its close box would, once.
    if (IsClientCloseRequested() && !m_bCloseSent && QvWindows.m_hMainWindow) {
        // Posted, not handled on the spot, so the shutdown follows the ordinary message path. The
        // flag prevents a new close message on every later pump while the request stands.
        Platform::PostMessage(QvWindows.m_hMainWindow, Platform::WM_CLOSE, 0, 0);
        m_bCloseSent = true;
    }
    QvWindows.ProcessMessage();
    // Key and character are taken after the messages have been processed, so they include what
    // arrived in this pump. Both go to BeginFrame for the current frame and to KeepTyped for later
    // readers.
    const uint32_t key = QvWindows.TakeLastKey();
    const uint32_t character = QvWindows.TakeLastCharacter();
    QvGUI.BeginFrame(key, character);
    QvGUI.KeepTyped(key, character);
    QvInput.UpdateMouseState();
    QvInput.UpdateKeyboardState();
    return key;
}

void CUserInterface::PumpFrameInput() {
    PumpWindowInput();
    // The widgets run at every pump here: what it typed is theirs now.
    QvGUI.TakeTyped();
    CheckScreenshotKey();
}

// Keeps game logic at full rate when the machine is slow: the caller's logic has already run, and
// only the drawing is dropped if the deadline has passed. The frame then waits out whatever time
// is left.
void CUserInterface::DrawOrSkip() {
    SetRenderStates2D();
    if (FrameTimer.IsBeforeDeadline()) {
        RenderFrame();
        ++m_iFramesDrawn;
        CFrameTimer::Yield();
    }
    // Counts frames that finished early. The test must precede the sleep, after which the deadline
    // has been reached.
    if (FrameTimer.Deadline() > FrameTimer.CurrentTime()) ++m_iFramesSlept;
    FrameTimer.SleepUntilDeadline();
}

void CUserInterface::SetRenderStates2D() {
    if (!QvGraph9.m_pD3DDevice) return;
    QvGraph9.SetFogColor(0);
    QvGraph9.SetFogEnable(false);
    QvGraph9.SetZEnable(false);
}

// One pass is one front-end frame: input, logic inside an open message window, then drawing. The
// window is closed before DrawOrSkip, so messages are not held back by rendering or by the sleep.
void CUserInterface::RunLoop() {
    FrameTimer.Init();
    FrameTimer.Start();
    for (;;) {
        FrameTimer.AdvanceDeadline();
        FsSystem.AdvanceFrameCounter();
        PublishFrameNumber();
        FrameStopwatch.MarkFrameStart();
        PumpFrameInput();
        MessageWindow.Open();
        UserInterfaceNeighbours.Animate();
        // Zero fails the first test, so an idle countdown never ends the loop. A value of 1 drops
        // to 0 and leaves here, before the screens are processed again.
        if (m_iQuitCountdown > 0 && --m_iQuitCountdown < 1) {
            // This exit skips the normal close further down, so the window opened above has to be
            // closed here.
            CloseMessageWindow();
            break;
        }
        UserInterfaceNeighbours.Process();
        UserInterfaceNeighbours.UpdateToolTips();
        UpdateFrameWidgets();
        CloseMessageWindow();
        DrawOrSkip();
        FrameStopwatch.MarkFrameEnd();
        if (QvWindows.HasQuit() || TickQuitCountdown()) break;
        // An engine assertion ends the front end as it ends a match.
        if (QvDebug.IsAsserted()) break;
    }
}

void CUserInterface::UpdateFrameWidgets() {
    UserInterfaceNeighbours.AnimateMenuBackground();
    float dx = 0.0f, dy = 0.0f;
    if (m_pMouse) {
        // The position is read on both sides of Update to get this frame's movement: from x 100 to
        // 104 gives dx 4, which turns the football. Without a mouse both deltas stay 0.
        const float x = m_pMouse->m_Position.x, y = m_pMouse->m_Position.y;
        m_pMouse->Update();
        dx = m_pMouse->m_Position.x - x;
        dy = m_pMouse->m_Position.y - y;
    }
    UserInterfaceNeighbours.SpinMouseFootball(dx, dy);
    UserInterfaceNeighbours.MoveGoldenStars();
    UserInterfaceNeighbours.UpdateWidgets();
}

// Draws from back to front. Depth testing is off, so the order of calls alone decides what covers
// what: background first, pointer and football last.
void CUserInterface::RenderFrame() {
    const bool device = QvGraph9.m_pD3DDevice != nullptr;
    // A lost device that can come back is rebuilt in place of this frame's
    // drawing; its logic has run.
    if (device && QvGraph9.IsDeviceNotReset()) {
        FsSystem.ResetGraphicsForScreenResolution();
        ++m_iDeviceResets;
        return;
    }
    if (device) {
        QvGraph9.BeginScene();
        QvGraph9.Clear(0x1 /* target */, 0xFF000000u);
    }
    UserInterfaceNeighbours.RenderMenuBackground();
    UserInterfaceNeighbours.Render();
    UserInterfaceNeighbours.RenderGoldenStars();
    UserInterfaceNeighbours.RenderActivityIcon();
    // Queues the texts that the next call flushes. Dialogs are drawn after that flush and so cover
    // these lines.
    RenderFrameTexts();
    UserInterfaceNeighbours.RenderUIFontText();
    UserInterfaceNeighbours.RenderDialogs();
    if (m_pMouse) m_pMouse->Render();
    UserInterfaceNeighbours.RenderMouseFootball();
    if (device) {
        QvGraph9.EndScene();
        QvGraph9.Present();
    }
}

// The log-in screen's version line, the integrity-recording notice and the
// blinking not-connected line; on the later screens the two blinking lines
// of a missing session.
void CUserInterface::RenderFrameTexts() {
    SUserInterfaceNeighbours& n = UserInterfaceNeighbours;
    const int32_t screen = n.MainScreen();
    // A session id of -1 means there is no session.
    const bool noSession = n.SessionId() == -1;
    if (screen == 1) {
        const std::u16string version = n.VersionLine();
        if (!version.empty()) DrawCentredText(version.c_str(), 512.0f, 4.0f, 20.0f, 0xFFFFFFFFu, false);
        if (n.IsReplayIntegrityRecording())
            DrawCentredText(u"Replay integrity snapshot recording is enabled", 512.0f, 128.0f, 32.0f, 0xFFFF0000u,
                            true);
        if (!n.IsMasterConnected() && noSession) {
            // With a cycle of 30, the line shows for counts 0 to 14 and is hidden for 15 to 29.
            // The counter moves only in frames that are drawn, so skipped frames stretch the
            // blink.
            if (m_iNotConnectedBlink < c_iBlinkFrames / 2)
                DrawCentredText(MainFastFindString(u"UITCTMS"), 512.0f, 744.0f, 20.0f, 0xFFFFFFFFu, false);
            m_iNotConnectedBlink = (m_iNotConnectedBlink + 1) % c_iBlinkFrames;
        }
    } else if (screen > 1 && noSession) {
        const int32_t fps = CFrameTimer::FramesPerSecond();
        // The cycle lasts one second of frames and the lines are hidden for its last 20: at 60
        // frames per second they show for counts 0 to 39. The counter is the one the log-in screen
        // uses.
        if (m_iNotConnectedBlink < fps - 20) {
            DrawCentredText(MainFastFindString(u"UITDFMS"), 512.0f, 352.0f, 32.0f, 0xFFFF0000u, true);
            DrawCentredText(MainFastFindString(u"UITATR"), 512.0f, 384.0f, 32.0f, 0xFFFF0000u, true);
        }
        m_iNotConnectedBlink = (m_iNotConnectedBlink + 1) % fps;
    }
    if (screen != 1) n.RenderBannerAdDebug();
    if (screen == 10 || screen == 11) n.RenderMovieAdDebug();
}

// Runs a whole match and returns only when it is over. The suspend step closes the message window
// and the resume step reopens it, so a caller inside RunLoop's open window finds it open again.
void CUserInterface::EnterGame() {
    SuspendFrontEnd();
    Game.Run();
    // The key that ended the match (Escape leaving a replay) was the match's:
    // the rest of this front-end frame must not act on it again.
    QvGUI.LastKey = 0;
    QvGUI.LastChar = 0;
    QvGUI.DropTyped();
    ResumeFrontEnd();
}

bool CUserInterface::SuspendFrontEnd() {
    CloseMessageWindow();
    UserInterfaceNeighbours.CloseAllOverlays();
    UserInterfaceNeighbours.HideMainScreens();
    // Only an online match zeroes the two intervals. ResumeFrontEnd sets both back whatever the
    // mode, so it need not know which kind of match was played.
    if (GameMode == eGameMode_OnlineMatch) {
        UserInterfaceNeighbours.SetAdRefreshInterval(0);
        UserInterfaceNeighbours.SetReportInterval(0);
    }
    QvMusic.Stop();
    UserInterfaceNeighbours.PlayEnterGameSound();
    return UserInterfaceNeighbours.RenderEnterGameScreen();
}

void CUserInterface::ResumeFrontEnd() {
    UserInterfaceNeighbours.SetAdRefreshInterval(c_iAdRefreshFrames);
    UserInterfaceNeighbours.SetReportInterval(c_iAdReportFrames);
    MessageWindow.Open();
}

// Tracks the row under the mouse and sounds once per change: moving from row 3 to 4 sounds,
// staying on 4 does not, and leaving the list for -1 does. With hovering switched off or a modal
// dialog up, it returns early and keeps the last hovered row.
bool CUserInterface::UpdateListHover(const QvGUIDialogPlace* dialog, float xFrom, float xTo, float top, float rowHeight,
                                     const QvGUIScrollRange* scrollBar, int32_t visibleRows, int32_t totalRows) {
    if (!UserInterfaceSettings.m_bShowHoveredSelectors || !UserInterfaceNeighbours.IsNoModalDialog()) return false;
    int32_t row = -1;
    const bool found =
        QvGUI.FindLineUnderMouse(row, dialog, xFrom, xTo, top, rowHeight, scrollBar, visibleRows, totalRows);
    // Forces -1 whatever the search left in row, so leaving the list compares as a single state.
    if (!found) row = -1;
    if (row != m_iHoveredRow) {
        m_iHoveredRow = row;
        UserInterfaceNeighbours.PlayMovedCursorSound();
    }
    return found;
}

// Same search for lists that must not disturb the shared hovered row: it stores nothing and plays
// no sound.
bool CUserInterface::UpdateListHoverSilent(const QvGUIDialogPlace* dialog, float xFrom, float xTo, float top,
                                           float rowHeight, const QvGUIScrollRange* scrollBar, int32_t visibleRows,
                                           int32_t totalRows) const {
    if (!UserInterfaceSettings.m_bShowHoveredSelectors || !UserInterfaceNeighbours.IsNoModalDialog()) return false;
    int32_t row = -1;
    return QvGUI.FindLineUnderMouse(row, dialog, xFrom, xTo, top, rowHeight, scrollBar, visibleRows, totalRows);
}

bool CUserInterface::GetClickedListRow(int32_t& outRow, const QvGUIDialogPlace* dialog, float xFrom, float xTo,
                                       float top, float rowHeight, const QvGUIScrollRange* scrollBar,
                                       int32_t visibleRows, int32_t totalRows) {
    // Clicks ignore the hover setting but are still blocked by a modal dialog; outRow is then left
    // unwritten, so callers must check the result first.
    if (!UserInterfaceNeighbours.IsNoModalDialog()) return false;
    return QvGUI.FindLineClicked(outRow, dialog, xFrom, xTo, top, rowHeight, scrollBar, visibleRows, totalRows);
}

void CUserInterface::AdvanceTrophyAngle(float& angle) {
    constexpr float c_fFullTurn = 6.2831853f;
    angle += c_fTrophyStep;
    // Subtracting a turn keeps the remainder, so the rotation does not jump as it would if set to
    // zero. One subtraction suffices while the angle starts below a full turn and the step is
    // smaller than one.
    if (angle >= c_fFullTurn) angle -= c_fFullTurn;
}

// Only starts the exit: the log-in screen is cleared away and the countdown set, and the loop
// keeps drawing until it runs out.
void CUserInterface::BeginQuit() {
    UserInterfaceNeighbours.HideLogInScreen();
    UserInterfaceNeighbours.SlideLogo(15, -173.0f);
    UserInterfaceNeighbours.HideLanguageBar();
    m_iQuitCountdown = c_iQuitFrames;
}

// One pass of a break loop: the front-end frame on the match's clock, the
// millisecond deadline alone advanced.
void CUserInterface::RunBreakPass() {
    FrameTimer.AdvanceMillisecondDeadline();
    FsSystem.AdvanceFrameCounter();
    PublishFrameNumber();
    Game.AdjustClock();
    PumpFrameInput();
    MessageWindow.Open();
    UserInterfaceNeighbours.Animate();
    UserInterfaceNeighbours.Process();
    UserInterfaceNeighbours.UpdateToolTips();
    UpdateFrameWidgets();
    CloseMessageWindow();
    // The match's frame number is advanced here, unlike in RunLoop, so the frames stamped on
    // entering and leaving a break differ by the passes made.
    ++FrameNumber;
    DrawOrSkip();
}

// Each loop makes one pass before it tests the countdown: a break screen
// whose countdown is already out is still up for a frame.
void CUserInterface::RunHalfTimeLoop() {
    do RunBreakPass();
    while (UserInterfaceNeighbours.HalfTimeCountdown() > 0);
}

void CUserInterface::RunFullTimeLoop() {
    do RunBreakPass();
    while (UserInterfaceNeighbours.FullTimeCountdown() > 0);
}

void CUserInterface::EnterHalfTime() {
    // Stops the play log's clock for the break; LeaveHalfTime has to resume it.
    GamePlayLogServices.PauseClock();
    FsSystem.ApplyMouseExclusivity();
    UserInterfaceNeighbours.ShowHalfTimeScreen();
    m_iHalfTimeEnteredFrame = FrameNumber;
}

void CUserInterface::EnterFullTime() {
    GamePlayLogServices.PauseClock();
    FsSystem.ApplyMouseExclusivity();
    UserInterfaceNeighbours.ShowFullTimeScreen();
    m_iFullTimeEnteredFrame = FrameNumber;
}

void CUserInterface::LeaveHalfTime() {
    m_iHalfTimeLeftFrame = FrameNumber;
    UserInterfaceNeighbours.LeaveHalfTimeScreen();
    AcquireMouseExclusively();
    Game.RefreshGraphicsResources();
    // The state is set on every machine, but only the host announces the second half. Each break
    // pass closed its own message window, so one is opened just for this message.
    GameState.SetState_Waiting();
    if (GamePeer.IsHost()) {
        MessageWindow.Open();
        CGameRulesMessage::HostEntersSecondHalf();
        CloseMessageWindow();
    }
    // Resumed last, so the time spent refreshing graphics and sending the message is not counted
    // as play.
    GamePlayLogServices.ResumeClock();
}

void CUserInterface::LeaveFullTime() {
    m_iFullTimeLeftFrame = FrameNumber;
    UserInterfaceNeighbours.LeaveFullTimeScreen();
    AcquireMouseExclusively();
    Game.RefreshGraphicsResources();
    // A drawn-out tie goes on as after half time, with the host announcing penalties. Otherwise
    // the match is asked to exit, and no message is sent from here.
    if (MatchScore.IsPenaltyShootoutNeeded()) {
        GameState.SetState_Waiting();
        if (GamePeer.IsHost()) {
            MessageWindow.Open();
            CGameRulesMessage::HostEntersPenalties();
            CloseMessageWindow();
        }
    } else {
        Game.SetExitRequested();
    }
    GamePlayLogServices.ResumeClock();
}

void InstallUserInterface() {
    // Works on a copy and hands it back at the end, so services not assigned here keep the values
    // they had.
    SGameServices services = Game.Services();
    services.EnterHalfTime = [] { UserInterface.EnterHalfTime(); };
    services.RunHalfTimeLoop = [] { UserInterface.RunHalfTimeLoop(); };
    services.LeaveHalfTime = [] { UserInterface.LeaveHalfTime(); };
    services.EnterFullTime = [] { UserInterface.EnterFullTime(); };
    services.RunFullTimeLoop = [] { UserInterface.RunFullTimeLoop(); };
    services.LeaveFullTime = [] { UserInterface.LeaveFullTime(); };
    services.ShowLoadingProgress = [](float percent) { UserInterface.ShowLoadingProgress(percent); };
    // The match's frames take the window's messages and input as the
    // front end's do (the pre-game's widgets are drawn inside them), count
    // the system frame, and end with the window or the quit countdown.
    services.PumpInput = [](void*) { return UserInterface.PumpWindowInput(); };
    services.CountSystemFrame = [] { FsSystem.AdvanceFrameCounter(); };
    services.IsWindowClosing = [](void*) { return QvWindows.HasQuit(); };
    services.TickQuitCountdown = [] { return TickQuitCountdown(); };
    services.CheckScreenshotKey = [] { return CheckScreenshotKey(); };
    // The test-pitch settings are read when the stadium is loaded, not now, so changes made after
    // installation still count.
    services.LoadStadiumEnvironment = [] {
        return CGame::LoadEnvironment(MatchDebugSettings.m_bTestPitchIsEnabled,
                                      MatchDebugSettings.m_fTestPitchScaleFactor);
    };
    Game.SetServices(services);
    UserInterfaceNeighbours.SessionId = [] { return Session.SessionID(); };
    UserInterfaceNeighbours.IsMasterConnected = [] { return MasterClient.IsConnected(); };
    // Start-up enters the front end through this pointer; nothing runs at the time of the
    // assignment.
    StartupSeams.pfnRunFrontEnd = [] { UserInterface.Run(); };
}
