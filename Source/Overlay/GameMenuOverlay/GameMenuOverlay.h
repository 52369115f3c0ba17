#pragma once
// The in-match game menu: Escape during an online match or a boot-camp
// lesson opens a small dialog with resume, options and exit, worked by the
// keyboard and the mouse, the selected button pulsing. Exit leaves the online
// game (asking first while others are connected) or ends the lesson.
#include <cstdint>
#include <string>

#include "Shared/Seams/Seam.h"

struct QvDialogBoxInst;
struct QvStaticGraphInst;
struct QvIconTextInst;
struct QvTextButtonInst;

// What the menu asks of the front end, the network and the match.
struct SGameMenuNeighbours {
    ZENTRO_SEAM_TABLE(GameMenuNeighbours);
    ZENTRO_SEAM(uint32_t(), LastKey); // the GUI's last key (virtual-key code)
    ZENTRO_SEAM(int32_t(), MainScreen);
    ZENTRO_SEAM(bool(), IsOptionsScreenCurrent);
    ZENTRO_SEAM(void(), ShowOptionsScreen);
    ZENTRO_SEAM(void(), CloseOptionsScreen);
    ZENTRO_SEAM(bool(), IsGeneralDialogWaiting);
    ZENTRO_SEAM(void(), QueueExitQuestion); // the general dialog's type 40
    ZENTRO_SEAM(void(), ExitPreGame); // leaving a disconnected online game
    ZENTRO_SEAM(void(), PlaySelectSound);
    ZENTRO_SEAM(void(float x, float y), SetMousePosition);
    ZENTRO_SEAM(void(const char* category, const char* text, int32_t value), ReportEvent);
    // The button under the mouse and the button clicked this frame: -1 none.
    ZENTRO_SEAM(int32_t(), HoveredButton);
    ZENTRO_SEAM(int32_t(), ClickedButton);
    ZENTRO_SEAM(bool(), IsGamePeerConnected);
    ZENTRO_SEAM(bool(), IsHost);
    ZENTRO_SEAM(int32_t(), NumOpenConnections);
    ZENTRO_SEAM(bool(), IsLocalUserSpectating);
    ZENTRO_SEAM(bool(), IsPlayerControlled);
    ZENTRO_SEAM(bool(), JoinedAsSpectator);
    ZENTRO_SEAM(int32_t(), LocalTeam);
    ZENTRO_SEAM(int32_t(), LocalPlayer);
    ZENTRO_SEAM(void(int32_t team, int32_t player), SendPlayerParted);
    ZENTRO_SEAM(void(), SetLeftDuringPlay);
    ZENTRO_SEAM(void(), SwitchSpectatorViewOff);
    ZENTRO_SEAM(void(), RequestEndGame);
    // The front end's options screen, dialogs, quick menus and tool tip over
    // the match while the menu is open.
    ZENTRO_SEAM(void(), RunFrontEndOverMatch);
    // The front end's tool tip beside the mouse for that widget, drawn now.
    ZENTRO_SEAM(void(const void* owner, const char16_t* text), ShowToolTip);
    ZENTRO_SEAM(const char16_t*(const char16_t* key), FindText);
};
extern SGameMenuNeighbours GameMenuNeighbours;

struct SMenuButtonRect {
    float fX, fY, fWidth, fHeight, fTextSize;
};

class CGameMenuOverlay {
public:
    enum EButton : int32_t { eButton_Resume, eButton_Options, eButton_Exit, eButton_NumberOf };
    static constexpr uint32_t c_uKeyEnter = 13, c_uKeyEscape = 27, c_uKeyUp = 38, c_uKeyDown = 40;
    static constexpr int32_t c_iScreenLobby = 3, c_iScreenOptions = 9, c_iScreenPlayerTraining = 12;
    static constexpr float c_fPulseStep = 0.17453294f, c_fTwoPi = 6.2831855f;
    static constexpr float c_fButtonX = 112.0f, c_fButtonY = 80.0f, c_fButtonStep = 50.0f;
    static constexpr float c_fButtonWidth = 160.0f, c_fButtonHeight = 34.0f, c_fButtonText = 20.0f;

    static constexpr float c_fDialogX = 320.0f, c_fDialogY = 256.0f, c_fDialogW = 384.0f, c_fDialogH = 256.0f;
    static constexpr int32_t c_iHeadingIcon = 85;
    static constexpr int32_t c_aiButtonIcons[eButton_NumberOf] = {58, 13, 8};

    // The widgets, while the user interface is on; the first failure
    // returns false and leaves what was made for Release.
    bool Init();
    void Release();
    void Localise();
    // Shown only: the pulsing buttons, the dialog and the front end over it.
    void Render();
    QvDialogBoxInst* Dialog() const { return m_pDialog; }
    QvTextButtonInst* ButtonWidget(int32_t index) const { return m_apButtons[index]; }
    // The widgets' answers for Process: -1 none.
    int32_t WidgetHovered() const;
    int32_t WidgetClicked() const;

    void Reset();
    void Process();
    void Exit();
    // The heading's text key: the lesson's or the match's.
    const char* HeadingKey() const;
    // A button's rectangle and text size; the selected one grows about its
    // centre with the pulse.
    SMenuButtonRect ButtonRect(int32_t index) const;

    bool IsShown() const { return m_bShown; }
    int32_t Selected() const { return m_iSelected; }
    float PulseAngle() const { return m_fPulseAngle; }
    void SetPulseAngle(float angle) { m_fPulseAngle = angle; }

private:
    void Open();
    void Act(int32_t button, bool byKey);

    int32_t m_iSelected = 0;
    float m_fPulseAngle = 0.0f;
    bool m_bShown = false;

    QvDialogBoxInst* m_pDialog = nullptr;
    QvStaticGraphInst* m_apPictures[2] = {};
    QvIconTextInst* m_pHeading = nullptr;
    QvTextButtonInst* m_apButtons[eButton_NumberOf] = {};
    const char16_t* m_aszHeadings[2] = {u"", u""}; // the match's, the lesson's
    // Resume in a match and in a lesson, options, exit in a match and in a lesson.
    const char16_t* m_aszToolTips[5] = {u"", u"", u"", u"", u""};
};

extern CGameMenuOverlay GameMenuOverlay;

// An unsigned 16-bit value in fixed notation with the given precision.
std::string UShortToString(uint16_t value, int32_t precision);

// Fills the menu's row of the heads-up display and the match's menu-open answer.
void InstallGameMenuOverlay();
