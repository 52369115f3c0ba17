#pragma once
// The front end's driver and the state its screens share: the front-end
// loop at the frame timer's rate, the half-time and full-time loops the
// match runs at its breaks, the quit countdown, and the selections the lists
// and overlays hand each other. Main thread only.
#include <cstdint>
#include <string>

struct QvGUIDialogPlace;
struct QvCursorType;
struct QvMouseType;
struct QvProgressBarType;
struct QvProgressBarInst;
struct QvGUIScrollRange;

class CUserInterface {
public:
    // Codes the selected list row carries while a server answer is awaited.
    static constexpr int32_t c_iPendingJoinGame = 713;
    static constexpr int32_t c_iPendingPlayReplay = 1466;
    static constexpr int32_t c_iPendingPlayerDetails = 96560260;
    static constexpr int32_t c_iQuitFrames = 20;
    static constexpr int32_t c_iJoinPasswordLength = 16;
    static constexpr int32_t c_iAdRefreshFrames = 300;
    static constexpr int32_t c_iAdReportFrames = 60;
    static constexpr float c_fTrophyStep = 0.008726646f; // half a degree
    static constexpr uint32_t c_uProgressBarColour = 0xFF3B7FD7;

    // The whole front-end life; returns when the client is to exit, at once
    // with m_strFailedLoad naming the asset when the front end could not
    // start.
    void Run();
    // The splash, drawn and presented once; false when it cannot be loaded.
    bool ShowIntroSplash();
    // The front-end loop alone, from the timer's start to the loop's end.
    void RunLoop();

    // Suspends the front end, plays the match until the driver returns and
    // resumes.
    void EnterGame();
    // One window message and the frame's input (the match's frames take
    // theirs so too); answers the frame's last key-down.
    uint32_t PumpWindowInput();
    // Answers whether the entering-game screen was drawn.
    bool SuspendFrontEnd();
    void ResumeFrontEnd();

    // The list row under the mouse, kept as the hovered row (a sound when it
    // changes); only with the hovered-selector option on and no modal
    // dialog up. Silent: the same test, nothing kept or played.
    bool UpdateListHover(const QvGUIDialogPlace* dialog, float xFrom, float xTo, float top, float rowHeight,
                         const QvGUIScrollRange* scrollBar, int32_t visibleRows, int32_t totalRows);
    bool UpdateListHoverSilent(const QvGUIDialogPlace* dialog, float xFrom, float xTo, float top, float rowHeight,
                               const QvGUIScrollRange* scrollBar, int32_t visibleRows, int32_t totalRows) const;
    // A fresh click on a row (consumed), while no modal dialog is up.
    bool GetClickedListRow(int32_t& outRow, const QvGUIDialogPlace* dialog, float xFrom, float xTo, float top,
                           float rowHeight, const QvGUIScrollRange* scrollBar, int32_t visibleRows, int32_t totalRows);
    // Half a degree on, wrapped at a full turn.
    static void AdvanceTrophyAngle(float& angle);

    // The shared front-end assets after the splash, and their release (of
    // what was made); false with m_strFailedLoad set.
    bool Load();
    void Unload();

    // The loading bar filled to percent (0 to 100), drawn and presented
    // alone; nothing before the front end is loaded.
    void ShowLoadingProgress(float percent);

    void BeginQuit();
    void RequestQuitNextFrame() { m_iQuitCountdown = 1; }

    void EnterHalfTime();
    void RunHalfTimeLoop();
    void LeaveHalfTime();
    void EnterFullTime();
    void RunFullTimeLoop();
    void LeaveFullTime();

    void UpdateFrameWidgets();
    void RenderFrame();
    void RenderFrameTexts();
    // Fog colour 0, fog off, depth test off.
    static void SetRenderStates2D();

    // Fields in the order the screens know them (the settings' flags are
    // UserInterfaceSettings').
    bool m_bAutoLogInAttempted = false;
    bool m_bLoggingOut = false;
    // A team notification told of a new or changed challenge; the challenge
    // views clear it when they show it. The menu bar's My Team blinks.
    bool m_bTeamChallengePending = false;
    int32_t m_iNotConnectedBlink = 0;
    int32_t m_iQuitCountdown = 0;
    bool m_bJoinAsSpectator = false;
    char16_t m_szJoinPassword[c_iJoinPasswordLength] = {};
    int32_t m_iSelectedGame = -1;
    int32_t m_iSelectedChatRoom = -1;
    int32_t m_iOpponentTeam = -1;
    int32_t m_iBuddyChat = -1;
    // The buddy windows' selections: the ids are kept, the rows recomputed
    // from them every frame (-1 none).
    int32_t m_iSelectedPlayerID = -1;
    int32_t m_iSelectedBuddyRow = -1;
    int32_t m_iSelectedIgnoreRow = -1;
    int32_t m_iChatBuddyID = -1;
    int32_t m_iChatBuddyRow = -1;
    int32_t m_iSelectedRow = -1;
    int32_t m_iHoveredRow = -1;
    int32_t m_iHalfTimeEnteredFrame = 0;
    int32_t m_iHalfTimeLeftFrame = 0;
    int32_t m_iFullTimeEnteredFrame = 0;
    int32_t m_iFullTimeLeftFrame = 0;

    // Frames drawn and frames that slept, since start-up (the harness reads
    // them).
    int32_t m_iFramesDrawn = 0;
    int32_t m_iFramesSlept = 0;
    int32_t m_iDeviceResets = 0; // frames that rebuilt a lost device instead of drawing
    std::string m_strFailedLoad;

private:
    // The input steps every loop shares: one window message, key and
    // character, mouse and keyboard, the screenshot key.
    void PumpFrameInput();
    // A break loop's pass; false once its countdown is out.
    void RunBreakPass();
    void DrawOrSkip();
    void ResetSharedState();
    // The creations before the splash and their release; false with
    // m_strFailedLoad set.
    bool Create();
    void Release();
    // After the splash: the front end loaded, localised and shown at the
    // log-in screen; false with m_strFailedLoad set.
    bool Start();
    bool Fail(const char* what);

    QvMouseType* m_pMouse = nullptr;
    QvCursorType* m_pCursor = nullptr;
    QvProgressBarType* m_pProgressType = nullptr;
    QvProgressBarInst* m_pProgress = nullptr;

    bool m_bCloseSent = false;
    bool m_bDebugOutput = true; // the engine's debug output as the front end found it
};

extern CUserInterface UserInterface;

// Fills the match's break entries and the neighbours this build has.
void InstallUserInterface();
