#pragma once
// Main screen 2: the latest news the log-in chain cached, read again on
// every Show, wrapped to the blue panel and scrolled with the mouse over
// the dialog. No buttons. Main thread only.
#include <cstdint>

#include "QvSystem/QvGUI/QvGUITransition.h"

struct QvDialogBoxInst;
struct QvIconTextInst;
struct QvStaticGraphInst;
struct QvVertScrollBarInst;

class CNewsScreen {
public:
    static constexpr int32_t c_iMaxLines = 160;
    static constexpr int32_t c_iMaxLineUnits = 80;
    static constexpr int32_t c_iVisibleLines = 19;
    static constexpr int32_t c_iHeadlineLines = 2;
    static constexpr float c_fWrapWidth = 450.0f;
    static constexpr float c_fTextSize = 20.0f, c_fHeadlineSize = 24.0f;
    static constexpr float c_fTextX = 236.0f, c_fTextTop = 54.0f, c_fRightToLeftX = 686.0f;
    static constexpr float c_fWidth = 740.0f, c_fHeight = 470.0f;
    static constexpr float c_fPanelX = 228.0f, c_fPanelY = 52.0f, c_fPanelW = 466.0f, c_fPanelH = 392.0f;
    static constexpr uint32_t c_uPanelColour = 0x802000FFu;

    bool Create();
    void Destroy();
    void FadeIn();
    void Show();
    void Hide();
    void Deactivate();
    void Reactivate();
    void Localise();
    void Animate();
    void Process() {}
    void UpdateToolTips() {}
    void UpdateWidgets();
    void Render();

    // Replaces the lines with the file's; false, the lines kept, when it
    // cannot be opened or has no byte-order mark. The GUI font measures.
    bool Load(const char* path);
    // Queues the visible lines on the GUI font with the dialog at (x, y).
    void QueueLines(float x, float y, int32_t first, bool rightToLeft, int32_t alpha);

    int32_t m_iNumLines = 0;
    char16_t m_aszLines[c_iMaxLines][c_iMaxLineUnits + 1] = {};

    QvGUITransition m_Transition;
    QvDialogBoxInst* m_pDialog = nullptr;
    QvIconTextInst* m_pHeading = nullptr;
    QvStaticGraphInst* m_pPanel = nullptr;
    QvStaticGraphInst* m_pPictorial = nullptr;
    QvVertScrollBarInst* m_pScrollBar = nullptr;
};

extern CNewsScreen NewsScreen;

// Fills the news screen's record in the screen manager's lists.
void InstallNewsScreen();
