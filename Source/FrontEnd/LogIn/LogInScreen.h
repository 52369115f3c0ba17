#pragma once
// Main screen 1: the user name and password handed to the log-in object
// and the log-in queued; the registration and password-reset pages, the
// way out of the client, and, once somebody has logged in during this run,
// the suggestion and bug-report overlays. Main thread only.
#include <cstdint>

#include "QvSystem/QvGUI/QvGUITransition.h"
#include "Shared/Seams/Seam.h"

struct QvDialogBoxInst;
struct QvIconTextInst;
struct QvStaticTextInst;
struct QvStaticGraphInst;
struct QvEditBoxInst;
struct QvCheckBoxInst;
struct QvTextButtonInst;

class CLogInScreen {
public:
    static constexpr int32_t c_iNameUnits = 16; // terminator included
    static constexpr int32_t c_iRegisterFrames = 200;
    static constexpr float c_fPanelWidth = 560.0f, c_fPanelHeight = 330.0f;
    // The picture stands clear of the remember box (its right edge at 422)
    // and inside the panel's right frame (from 528).
    static constexpr float c_fPictureX = 428.0f, c_fPictureY = 48.0f, c_fPictureW = 96.0f, c_fPictureH = 128.0f;
    // The password box's text margin: the mask glyphs differ in width.
    static constexpr float c_fPasswordMargin = 36.0f, c_fRightToLeftPasswordMargin = 32.0f;

    bool Create();
    void Destroy();
    void FadeIn();
    void Show();
    void Hide();
    void Deactivate();
    void Reactivate();
    void Localise();
    void Relayout();
    void Animate();
    void Process();
    void UpdateToolTips();
    void UpdateWidgets();
    void Render();

    // The recovered password, masked like a typed one.
    void SetPasswordBox(const char16_t* password);
    // The last player who logged in during this run (name cut to 15, code to 2).
    void SetReporterRecord(const char16_t* name, int32_t playerId, const char* countryCode);

    bool CanAct() const;
    bool IsPanelShown() const; // not hidden for a launch-platform session

    QvGUITransition m_Panel, m_Exit, m_Pair;
    QvDialogBoxInst* m_pPanel = nullptr;
    QvIconTextInst* m_pHeading = nullptr;
    QvStaticTextInst* m_pNewUserText = nullptr;
    QvStaticGraphInst* m_pPictorial = nullptr;
    QvEditBoxInst* m_pUserName = nullptr;
    QvEditBoxInst* m_pPassword = nullptr;
    QvCheckBoxInst* m_pRemember = nullptr;
    QvTextButtonInst* m_pRegisterNow = nullptr;
    QvTextButtonInst* m_pForgottenPassword = nullptr;
    QvTextButtonInst* m_pLogIn = nullptr;
    QvTextButtonInst* m_pExit = nullptr;
    QvTextButtonInst* m_pSuggestions = nullptr;
    QvTextButtonInst* m_pReportBug = nullptr;

    enum ETip {
        eTipRegister,
        eTipUserName,
        eTipPassword,
        eTipRemember,
        eTipForgotten,
        eTipLogIn,
        eTipExit,
        eTipSuggestions,
        eTipReportBug,
        c_iNumTips
    };
    const char16_t* m_apszTips[c_iNumTips] = {};

    char16_t m_szReporterName[c_iNameUnits] = {};
    int32_t m_iReporterId = -1;
    char m_szReporterCountry[3] = {};

    int32_t m_iRegisterCounter = 300;
    bool m_bPasswordResetReported = false;
};

extern CLogInScreen LogInScreen;

// What the log-in screen asks of the screens built after it.
struct SLogInScreenNeighbours {
    ZENTRO_SEAM_TABLE(LogInScreenNeighbours);
    // The chat screen joins a room by itself once per log-in: cleared and
    // counting down again.
    ZENTRO_SEAM(void(), RearmChatAutoJoin);
};
extern SLogInScreenNeighbours LogInScreenNeighbours;
