#pragma once
// What the new-game and team-game overlays share: the frame (dialog,
// heading, the two tab buttons, Cancel, Next and Create Game, the fade and
// the current tab) and the game-options tab, widget for widget. Main thread
// only.
#include <cstdint>

#include "QvSystem/QvGUI/QvGUITransition.h"

struct QvDialogBoxInst;
struct QvIconTextInst;
struct QvStaticGraphType;
struct QvStaticGraphInst;
struct QvStaticTextInst;
struct QvTextButtonInst;
struct QvCheckBoxInst;
struct QvHorizSpinnerInst;

// A spinner whose value the owner keeps: bounds, arrows enabled within the
// enabling range, the edit box left blank for the owner's own text.
void SyncSpinner(QvHorizSpinnerInst* spinner, int32_t& value, int32_t minimum, int32_t maximum, int32_t lowestEnabled,
                 int32_t highestEnabled);

class CGameOverlayFrame {
public:
    static constexpr float c_fY = 135, c_fHeight = 498;
    static constexpr float c_fTabX = 18, c_fTabY = 56, c_fTabW = 476, c_fTabH = 384;
    enum ETab { eTab_General = 0, eTab_GameOptions = 1 };

    bool Create(float x, float width, const char16_t* heading);
    void Destroy();
    void Localise();
    void FadeIn();
    void Show();
    void Hide();
    void Animate();
    // The tab buttons' presses and Next; false while faded out.
    bool ProcessTabs();
    bool CancelPressed() const;
    bool CreatePressed() const;
    void UpdateToolTips() const;
    void UpdateWidgets(int32_t overlayId, bool complete);
    void RenderDialog();
    void RenderTabButtons();
    bool IsVisible() const;
    bool IsActive(int32_t overlayId) const;
    // Where a tab's dialog goes and its colour.
    void PlaceTab(QvDialogBoxInst* tab) const;

    float m_fX = 256, m_fWidth = 500;
    const char16_t* m_pszHeadingKey = u"";
    QvGUITransition m_Transition;
    QvDialogBoxInst* m_pDialog = nullptr;
    QvIconTextInst* m_pHeading = nullptr;
    QvStaticGraphInst* m_pScene = nullptr;
    QvStaticGraphInst* m_pPanel = nullptr;
    QvTextButtonInst* m_apTabButtons[2] = {};
    QvTextButtonInst* m_pCancel = nullptr;
    QvTextButtonInst* m_pNext = nullptr;
    QvTextButtonInst* m_pCreate = nullptr;
    const char16_t* m_apszTips[5] = {};
    int32_t m_iTab = eTab_General;
};

class CGameOptionsTab {
public:
    static constexpr int32_t c_iPowerUps = 4;

    CGameOptionsTab(const char* pictureTypeName, bool beginnerRule)
        : m_szPictureTypeName(pictureTypeName), m_bBeginnerRule(beginnerRule) {}

    bool Create();
    void Destroy();
    void Localise();
    void Show();
    void CopyRules() const;
    void UpdateToolTips() const;
    void UpdateWidgets(const CGameOverlayFrame& frame, int32_t overlayId);
    void Render(int32_t alpha);

    const char* const m_szPictureTypeName;
    const bool m_bBeginnerRule;
    bool m_bBeginnerPending = true; // the one-shot easy difficulty of a beginner
    QvDialogBoxInst* m_pDialog = nullptr;
    QvStaticGraphType* m_apPictureTypes[c_iPowerUps] = {};
    QvStaticGraphInst* m_apPictures[c_iPowerUps] = {};
    QvStaticTextInst* m_pNote = nullptr;
    QvHorizSpinnerInst* m_pDifficulty = nullptr;
    QvCheckBoxInst* m_pIncludeBots = nullptr;
    QvCheckBoxInst* m_pKeeperRule = nullptr;
    QvCheckBoxInst* m_pPlayerRule = nullptr;
    QvCheckBoxInst* m_pPowerUps = nullptr;
    const char16_t* m_apszTips[6] = {};
    const char16_t* m_apszDifficulty[3] = {};
};

// The duration table's texts (10 types).
const char16_t* DurationText(int32_t type);
