#pragma once
// The my team screen's Kit tab: the team's two kits edited item by item
// with the avatar preview wearing the kit being edited, kit items bought
// with the team's money and both kits saved on the server. Main thread only.
#include <cstdint>

#include "FrontEnd/Screens/MyPlayer/MyScreensCommon.h"

struct QvDialogBoxInst;
struct QvHorizSpinnerInst;
struct QvStaticGraphInst;
struct QvStaticGraphType;
struct QvTextButtonInst;

class CMyTeamScreen_Kit {
public:
    static constexpr int32_t c_iKits = 2, c_iSlots = 5;

    bool Create();
    void Destroy();
    void Show();
    void Hide() {}
    void Localise();
    void Animate();
    void Process();
    void UpdateToolTips();
    void UpdateWidgets();
    void Render();

    void RefreshTeamInventoryIfShown();
    // The kit purchase of the kit rules: the item's category and the team's money.
    void PurchaseKitItem(int32_t itemId, int32_t price);

    // Any of the ten chosen ids differs from the team's saved kit; all ten
    // are the team's.
    static bool KitsChanged();
    static bool AllAvailable();

    QvDialogBoxInst* m_pDialog = nullptr;
    QvStaticGraphInst* m_pPanel = nullptr;
    QvStaticGraphInst* m_pColumns = nullptr;
    QvStaticGraphInst* m_pScene = nullptr;
    QvStaticGraphInst* m_apSeparators[2] = {};
    QvTextButtonInst* m_apKitButtons[c_iKits] = {};
    QvTextButtonInst* m_pReset = nullptr;
    QvTextButtonInst* m_pSetTeamKit = nullptr;
    QvStaticGraphType* m_pSwatchType = nullptr;
    // Main colour, pattern colour.
    QvStaticGraphInst* m_apSwatches[2] = {};
    QvHorizSpinnerInst* m_apSpinners[c_iKits][c_iSlots] = {};
    QvTextButtonInst* m_apBuy[c_iKits][c_iSlots] = {};
    int32_t m_iKit = 0;
    STabButtonPresses m_KitPresses;
    // How often the preview's kit was painted (tests).
    int32_t m_iPreviewPaints = 0;
    const char16_t* m_pszPriceHeading = u"";
    const char16_t* m_apszKitTips[c_iKits] = {};
    const char16_t* m_apszSpinnerTips[c_iKits][c_iSlots] = {};
    const char16_t* m_apszBuyTips[c_iSlots] = {};
    const char16_t* m_pszResetTip = u"";
    const char16_t* m_pszSetTip = u"";
    const char16_t* m_pszClashTitle = u"";
    const char16_t* m_pszClashText = u"";

private:
    void PaintPreview();
};

extern CMyTeamScreen_Kit MyTeamScreen_Kit;
