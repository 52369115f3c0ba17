/*
 * Holds the list's dimensions, the widgets and the hovered and selected rows that the overlay's
 * input and drawing steps share from frame to frame.
 */
#pragma once
// Overlay 5: the account's country, chosen from the sorted country table.
// It cannot be cancelled; only the country change's success closes it.
// Main thread only.
#include <cstdint>

#include "QvSystem/QvGUI/QvGUITransition.h"

struct QvDialogBoxInst;
struct QvIconTextInst;
struct QvStaticGraphInst;
struct QvTextButtonInst;
struct QvVertScrollBarInst;
struct QvTextBoxInst;

class CCountrySelectionOverlay {
public:
    // The scroll range, the click test and the hover tests all use c_iRows, so it has to agree
    // with the number of rows in the country table.
    static constexpr int32_t c_iRows = 220, c_iVisibleRows = 10;
    // Measured from the dialog's top left corner; Render adds the dialog's position.
    static constexpr float c_fListX = 35, c_fListWidth = 276, c_fListTop = 115, c_fRowHeight = 19;

    bool Create();
    void Destroy();
    void FadeIn();
    void Show();
    void Hide();
    void Localise();
    void Relayout();
    void Animate();
    void Process();
    void UpdateToolTips();
    void UpdateWidgets();
    void Render();

    QvGUITransition m_Transition;
    QvDialogBoxInst* m_pDialog = nullptr;
    QvIconTextInst* m_pHeading = nullptr;
    QvStaticGraphInst* m_pPanel = nullptr;
    QvStaticGraphInst* m_pHover = nullptr;
    QvStaticGraphInst* m_pSelection = nullptr;
    QvTextButtonInst* m_pCancel = nullptr;
    QvTextButtonInst* m_pSelect = nullptr;
    QvVertScrollBarInst* m_pScrollBar = nullptr;
    QvTextBoxInst* m_pInfo = nullptr;
    const char16_t* m_pszCancelTip = nullptr;
    const char16_t* m_pszSelectTip = nullptr;
    // Both are rows of the whole table, not lines on screen, and -1 means none.
    int32_t m_iHovered = -1;
    int32_t m_iSelected = -1;
};

extern CCountrySelectionOverlay CountrySelectionOverlay;
