#pragma once
// The my team screen's Permissions tab: for up to twelve members their seven
// permission flags as check boxes, which a holder of permission 0 may change
// for the others; every change goes to the server at once. Main thread only.
#include <cstdint>

struct QvCheckBoxInst;
struct QvDialogBoxInst;
struct QvStaticGraphInst;
struct QvVertDividerInst;

class CMyTeamScreen_Permissions {
public:
    static constexpr int32_t c_iRows = 12, c_iFlags = 7;
    // The last flag is carried, never shown.
    static constexpr int32_t c_iShownFlags = 6;
    static constexpr float c_fBoxX = 216, c_fBoxY = 81, c_fStep = 24;

    bool Create();
    void Destroy();
    void Show();
    void Hide() {}
    void Localise();
    void Relayout() {}
    void Animate();
    void Process();
    void UpdateToolTips();
    void UpdateWidgets();
    void Render();

    void RefreshIfShown();
    // The answer's flags into the shadow and the boxes.
    void ApplyPermissions();
    void SelectLocalMember();

    // The rows the records fill, at most twelve.
    static int32_t ShownRows();
    // Whether the local member may change this row's boxes.
    bool CanEditRow(int32_t row) const;

    QvDialogBoxInst* m_pDialog = nullptr;
    QvStaticGraphInst* m_pPanel = nullptr;
    QvStaticGraphInst* m_pColumns = nullptr;
    QvVertDividerInst* m_pDivider = nullptr;
    QvStaticGraphInst* m_pScene = nullptr;
    QvStaticGraphInst* m_pSeparator = nullptr;
    QvStaticGraphInst* m_pHover = nullptr;
    QvStaticGraphInst* m_pSelection = nullptr;
    QvCheckBoxInst* m_apBoxes[c_iRows][c_iFlags] = {};
    uint8_t m_aauShadow[c_iRows][c_iFlags] = {};
    int32_t m_iLocalRow = -1;
    int32_t m_iHovered = -1;
    bool m_bLoaded = false;
    const char16_t* m_pszNameHeading = u"";
    const char16_t* m_pszFlagsHeading = u"";
    const char16_t* m_apszCanTips[c_iFlags] = {};
    const char16_t* m_apszCannotTips[c_iFlags] = {};
};

extern CMyTeamScreen_Permissions MyTeamScreen_Permissions;
