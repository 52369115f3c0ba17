/*
 * Keeps a table of named views and an index into it, and turns that index into the current camera
 * each time Update runs. LookUpTexts has to fill the table first: while it is empty, Step and
 * ApplyCurrentView do nothing. Step moves the index and hands the view's slot to
 * LocalHumanControl; Update then checks that slot and applies the camera. With a spinner,
 * UpdateSpinner comes before Update in a frame, because Update asks the spinner's arrows whether
 * they fire. InstallMatchPresentation hooks these calls, in that order, into the match's services.
 */
#include "Overlay/CameraViewSelector/CameraViewSelector.h"

#include "AI/zones/ZoneNeighbours.h"
#include "Application/Debug/DebugDraw.h"
#include "Application/Settings/Owners/SettingsOwners.h"
#include "Application/Strings/MainStringTable.h"
#include "Control/HumanControl/HumanControl.h"
#include "FrontEnd/UICommon/UIGlyphFont.h"
#include "FrontEnd/UIComponentFactory/UIComponentFactory.h"
#include "Game/Camera/FsCamera.h"
#include "Game/Game/Game.h"
#include "Game/Game/MatchPresentationServices.h"
#include "Game/Game/Participants/LocalUserSpectating.h"
#include "Game/Game/Participants/ParticipantServices.h"
#include "MatchCore/MatchState/GameMode.h"
#include "Player/Player.h"
#include "Player/PlayerIncarnation.h"
#include "QvSystem/QvCamera/QvCamera.h"
#include "QvSystem/QvConfig/QvDebug/QvDebug.h"
#include "QvSystem/QvFont/QvGlyphFont.h"
#include "QvSystem/QvGUI/QvEditBox.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvGraphButton.h"
#include "QvSystem/QvGUI/QvHorizSpinner.h"
#include "QvSystem/QvGUI/QvMouse.h"
#include "QvSystem/QvInput/QvInput.h"

CCameraViewSelector CameraViewSelector;

namespace {

// The range test comes first because views without a slot carry player -1, which must not reach
// the slot tables. A slot counts only when it is active and a person plays it.
bool IsHumanSlot(int32_t team, int32_t player) {
    if (team < 0 || team > 1 || player < 0 || player > 4) return false;
    return PlayerSlot(team, player).IsActive && PlayerIncarnation.Get(team, player) == ePlayerIncarnation_Human;
}

// Null gives an empty string. At most 63 characters are kept, so that the terminator fits in the
// 64.
void CopyText(char16_t (&out)[CCameraViewSelector::c_iTextSize], const char16_t* text) {
    int32_t i = 0;
    for (; text && text[i] && i < CCameraViewSelector::c_iTextSize - 1; ++i) out[i] = text[i];
    out[i] = 0;
}

bool Fires(const QvGraphButtonInst* arrow) { return arrow && arrow->Fires(); }

// The hot key lets the arrow fire from the keyboard too, so Update needs no key test of its own
// while there is a spinner.
void MakeArrow(QvGraphButtonInst* arrow, int32_t hotKey) {
    if (!arrow) return;
    arrow->m_iMode = QvButtonMode_Transient;
    arrow->m_iHotKey1 = hotKey;
}

constexpr float c_fSpinnerX = 362.0f, c_fSpinnerY = 580.0f, c_fSpinnerWidth = 256.0f;
constexpr float c_fTextSize = 20.0f, c_fTextCentreX = 512.0f, c_fTextDrop = 3.0f;
constexpr uint32_t c_uTextColour = 0xFFFFFFFF;
constexpr int32_t c_iRightMouseButton = 1;

} // namespace

bool CCameraViewSelector::Init() {
    if (!UserInterfaceSettings.m_bUserInterfaceIsEnabled || m_pSpinner) return true;
    // Without the front end's templates (a tool's match) there is no
    // spinner: the arrows' keys step the views alone.
    if (!UIComponentFactory.CreateDarkBlueHorizSpinner(nullptr, c_fSpinnerX, c_fSpinnerY, c_fSpinnerWidth, 0.0f,
                                                       m_pSpinner)) {
        // Null is what the other methods test for "no spinner", so a failed creation must leave
        // exactly that.
        m_pSpinner = nullptr;
        return true;
    }
    MakeArrow(m_pSpinner->m_pFirstArrow, c_iHotKeyPrevious);
    MakeArrow(m_pSpinner->m_pSecondArrow, c_iHotKeyNext);
    return true;
}

// Clearing the pointer lets a later Init build a new spinner, since Init returns early while one
// is set.
void CCameraViewSelector::Release() {
    if (m_pSpinner) m_pSpinner->Release();
    m_pSpinner = nullptr;
}

// The order fixes the indices: 0 main, 1 near rail, 2 far rail, 3 to 12 the slots, 13 free, which
// fills the 14 entries exactly. Team 1, player 2 is at 3 + 5 + 2 = 10. The main view must stay at
// 0, the index that Reset and Update fall back to.
void CCameraViewSelector::LookUpTexts() {
    const char16_t* main = MainFastFindString(u"SARCMGC");
    const char16_t* nearRail = MainFastFindString(u"SARCNRC");
    const char16_t* farRail = MainFastFindString(u"SARCFRC");
    const char16_t* playerView = MainFastFindString(u"SARCPVC");
    const char16_t* freeView = MainFastFindString(u"SARCFVC");
    // Starting the count again makes a second call rewrite the entries instead of running into the
    // limit. The current index is kept.
    m_iNumViews = 0;
    AddView(main, eKind_MainGame, 0, -1);
    AddView(nearRail, eKind_NearRail, 0, -1);
    AddView(farRail, eKind_FarRail, 0, -1);
    for (int32_t team = 0; team < 2; ++team)
        for (int32_t player = 0; player < 5; ++player) AddView(playerView, eKind_PlayerView, team, player);
    AddView(freeView, eKind_Free, 0, -1);
}

// Player -1 marks a view tied to no slot; Step accepts such a view without asking who plays.
bool CCameraViewSelector::AddView(const char16_t* text, int32_t kind, int32_t team, int32_t player) {
    if (m_iNumViews >= c_iMaxViews) {
        QvDebug.Message("[SpectateAndReplayCamera] Max camera views exceeded!");
        return false;
    }
    SView& v = m_aViews[m_iNumViews++];
    CopyText(v.m_szText, text);
    v.m_iKind = kind;
    v.m_iTeam = team;
    v.m_iPlayer = player;
    return true;
}

void CCameraViewSelector::Step(int32_t direction) {
    if (m_iNumViews <= 0) return;
    // A view that shows nobody's shoulder, or a person's, stops the step.
    for (int32_t tries = 0; tries < m_iNumViews; ++tries) {
        // Adding the count keeps the sum from going negative: from view 0 a step back gives (0 - 1
        // + 14) % 14 = 13, where -1 % 14 would stay -1.
        m_iCurrentView = (m_iCurrentView + direction + m_iNumViews) % m_iNumViews;
        const SView& v = m_aViews[m_iCurrentView];
        // Called for each view tried, skipped ones included, so the last call matches the index
        // the loop stops on. A camera without a slot passes -1, which keeps Update from falling
        // back to the main view.
        LocalHumanControl.SetLocalPlayer(v.m_iTeam, v.m_iPlayer);
        // From view 2 with team 1's player 0 the only person, a step forward passes over 3 to 7
        // and stops at 8.
        if (v.m_iPlayer == -1 || IsHumanSlot(v.m_iTeam, v.m_iPlayer)) return;
    }
}

void CCameraViewSelector::UpdateSpinner() {
    if (!m_pSpinner) return;
    if (QvGUI.m_pMouse && QvGUI.m_pMouse->m_abHeld[c_iRightMouseButton]) return;
    // The arrows' hot keys answer the match's key; one they take is spent.
    QvGUI.LastKey = Game.LastKey();
    // Outside any dialog: placed on the screen as it stands.
    QvGUI.ResetDialogState();
    m_pSpinner->Update();
    // The GUI's copy at zero while the match's key is not means an arrow took the key. Clearing
    // the match's copy keeps the same press from being answered again elsewhere.
    if (Game.LastKey() != 0 && QvGUI.LastKey == 0) Game.ClearLastKey();
}

void CCameraViewSelector::Update() {
    const uint32_t key = m_pSpinner ? 0u : Game.LastKey();
    // The presses have one source: the arrows where there is a spinner, else the raw key. Reading
    // both would step twice for one press.
    const bool previous = m_pSpinner ? Fires(m_pSpinner->m_pFirstArrow) : key == (uint32_t)c_iHotKeyPrevious;
    const bool next = m_pSpinner ? Fires(m_pSpinner->m_pSecondArrow) : key == (uint32_t)c_iHotKeyNext;
    if (previous) Step(-1);
    if (next) Step(+1);
    const int32_t player = LocalHumanControl.LocalPlayer();
    // Tested after the steps, so it sees the slot Step has just chosen. It also catches a person
    // leaving the slot being watched: the view drops back to the main camera.
    if (player != -1 && !IsHumanSlot(LocalHumanControl.LocalTeam(), player)) m_iCurrentView = 0;
    ApplyCurrentView();
}

void CCameraViewSelector::ApplyCurrentView() {
    // Covers an empty table and an index from SetCurrentView, which takes any value.
    if (m_iCurrentView < 0 || m_iCurrentView >= m_iNumViews) return;
    switch (m_aViews[m_iCurrentView].m_iKind) {
    case eKind_MainGame: FsCamera.SetCurrentCamera(FsCamera.MainGameCamera()); break;
    case eKind_NearRail: FsCamera.SetCurrentCamera(FsCamera.NearRailCamera()); break;
    case eKind_FarRail: FsCamera.SetCurrentCamera(FsCamera.FarRailCamera()); break;
    case eKind_Free: FsCamera.SetCurrentCamera(FsCamera.FreeCamera()); break;
    case eKind_PlayerView:
        // Switched only on entry, so UpdateView is not run again on each frame the shoulder camera
        // is already current. The view's team and player are not read here: Step has given them to
        // LocalHumanControl.
        if (!FsCamera.IsShoulderCameraCurrent()) {
            // The view alone: the angles the aim reads stay the step's.
            FsCamera.SetCurrentCamera(FsCamera.Shoulder().Camera());
            FsCamera.Shoulder().UpdateView();
        }
        break;
    default: break; // the game event camera: left as it is
    }
}

// False without a spinner, which is why Render can use m_pSpinner once this has passed.
bool CCameraViewSelector::IsShown() const {
    if (!m_pSpinner) return false;
    if (GameMode == eGameMode_ReplayPlayback && MatchPresentationServices.AreReplayControlsHidden()) return false;
    // Spectating alone does not hide the spinner; the local user must be the one spectating as
    // well.
    return !(ParticipantServices.IsSpectating() && IsLocalUserSpectating());
}

void CCameraViewSelector::Render() {
    if (!IsShown()) return;
    m_pSpinner->Render();
    QvGlyphFontInst* font = QvGUI.m_pFontInst;
    if (!font || m_iCurrentView < 0 || m_iCurrentView >= m_iNumViews) return;
    SetUIGlyphFontStyle(c_fTextSize, c_fTextSize, c_uTextColour);
    // The height follows the spinner's edit box, while the centre across is fixed.
    font->RenderText_PointCentred_Bordered(c_fTextCentreX, m_pSpinner->m_pEditBox->m_Position.y + c_fTextDrop,
                                           m_aViews[m_iCurrentView].m_szText);
    RenderUIFontText();
}

// The hooks capture nothing and reach the global objects when they run, so they can be installed
// before CameraViewSelector.Init. A second call just sets the same hooks again.
void InstallMatchPresentation() {
    MatchPresentationServices.InitViewSelector = [] { return CameraViewSelector.Init(); };
    MatchPresentationServices.ReleaseViewSelector = [] { CameraViewSelector.Release(); };
    MatchPresentationServices.ResetViewSelector = [] { CameraViewSelector.Reset(); };
    MatchPresentationServices.LookUpViewSelectorTexts = [] { CameraViewSelector.LookUpTexts(); };
    MatchPresentationServices.UpdateViewSelector = [] {
        // The widget step goes first so that Update sees the arrows as this frame's mouse and key
        // leave them.
        CameraViewSelector.UpdateSpinner();
        CameraViewSelector.Update();
    };
    MatchPresentationServices.RenderViewSelector = [] { CameraViewSelector.Render(); };
    MatchPresentationServices.RenderDebugLines3D = [] { DebugDraw.RenderWorldLines(); };
    MatchPresentationServices.RenderDebugLines2D = [] { DebugDraw.RenderScreenLines(); };
    // The zones' lines, and through them the AI's, while "DisplayTestbedDebugLines" is set.
    ZoneNeighbours.AreTestbedDebugLinesShown = [] {
        return DebugDraw.IsEnabled() && MatchDebugSettings.m_bDisplayTestbedDebugLines;
    };
    ZoneNeighbours.AddDebugRect = [](const QvVec3& a, const QvVec3& b, uint32_t colour) { DebugDraw.AddRect(a, b, colour); };
    ZoneNeighbours.AddDebugCircle = [](const QvVec3& centre, float radius, uint32_t colour) {
        DebugDraw.AddCircle(centre, radius, colour);
    };
    // The text goes through "%s" so that a percent sign in it is not read as a format; null is
    // drawn as an empty text.
    ZoneNeighbours.AddDebugPlayerText = [](int32_t team, int32_t player, uint32_t colour, const char* text) {
        DebugDraw.AddPlayerText(team, player, colour, "%s", text ? text : "");
    };
    // The mouse is tested at each call, as it may not exist when the hook is installed or run.
    MatchPresentationServices.RenderMousePointer = [] {
        if (QvGUI.m_pMouse) QvGUI.m_pMouse->Render();
    };
    MatchPresentationServices.UpdateMousePointer = [] {
        if (QvGUI.m_pMouse) QvGUI.m_pMouse->Update();
    };
}
