#pragma once
// What the Abilities, Avatar and Accessories tabs share: the dark-green
// dialog with its panels and separators, the page buttons along its top, a
// Buy button per row, the price heading, and the way the dialog follows the
// my player screen. Main thread only.
#include <cstdint>

#include "FrontEnd/Screens/MyPlayer/MyScreensCommon.h"

struct QvDialogBoxInst;
struct QvGUIButtonState;
struct QvStaticGraphInst;
struct QvTextButtonInst;

struct SMyPlayerTabFrame {
    static constexpr int32_t c_iMaxPages = STabButtonPresses::c_iMaxTabs;
    static constexpr int32_t c_iRowsPerPage = 6;
    static constexpr float c_fPriceX = 476.0f;

    // A row's y on its page (0 .. 5).
    static float RowY(int32_t row) { return 131.0f + 40.0f * float(row); }

    // The dialog and its panels, and the page buttons with these icons.
    bool Create(const int32_t* pageIcons, int32_t pages);
    void Destroy();
    // A Buy button for the row at this y.
    bool CreateBuyButton(float rowY, QvTextButtonInst*& out) const;
    void LocalisePages(const char16_t* const* labelKeys, const char16_t* const* tipKeys);
    void Animate();
    // Page presses: each reported with the page's word, the page made current.
    void ProcessPages(const char* object, const char* const* words);
    void PageToolTips() const;
    // The parent's activity, the dialog's update with the page presses
    // taken, the current page lit; true while the parent dialog is active.
    bool UpdateDialog();
    // The dialog and the price heading.
    void RenderFrame() const;
    float X() const;
    float Y() const;

    QvDialogBoxInst* m_pDialog = nullptr;
    QvStaticGraphInst* m_pPanel = nullptr;
    QvStaticGraphInst* m_pScene = nullptr;
    QvStaticGraphInst* m_pColumns = nullptr;
    QvStaticGraphInst* m_apSeparators[2] = {};
    QvTextButtonInst* m_apPages[c_iMaxPages] = {};
    int32_t m_iNumPages = 0;
    int32_t m_iPage = 0;
    STabButtonPresses m_Presses;
    const char16_t* m_apszPageTips[c_iMaxPages] = {};
};

// A press of a shown, enabled button.
bool Pressed(const QvGUIButtonState* button);
// The shown item name or level text: a value, centred and fitted.
void DrawTabText(float x, float y, float width, const char16_t* text, int32_t alpha);
