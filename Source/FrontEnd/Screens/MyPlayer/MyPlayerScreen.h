#pragma once
// Main screen 5: the logged-in user's persistent player in four tabs
// (General, Abilities, Avatar, Accessories) beside the avatar preview, and
// the helpers the tabs and the team screen price and buy items with. The
// current tab survives leaving the screen; a log-in sets it to General.
// Main thread only.
#include <cstdint>

#include "FrontEnd/Screens/MyPlayer/MyScreensCommon.h"
#include "QvSystem/QvGUI/QvGUITransition.h"

struct QvDialogBoxInst;
struct QvIconTextInst;
struct QvTextButtonInst;

class CMyPlayerScreen {
public:
    enum ETab : int32_t { eTab_General, eTab_Abilities, eTab_Avatar, eTab_Accessories, c_iNumTabs };
    static constexpr float c_fWidth = 736.0f, c_fHeight = 498.0f;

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

    // Price cells of the tabs: a dollars cell when buyable with a price of
    // at least 1, else "-".
    void DrawItemPrice(float x, float y, int32_t price, bool buyable) const;
    // The price of the item chosen in the avatar slot, buyable while the
    // user may not wear it.
    void DrawAvatarItemPrice(float x, float y, int32_t slot) const;
    // Queues the purchase when the balance covers the price (with refetch
    // the id becomes -1 and the type's items are asked for again); else the
    // not-enough-money warning. The server decides the purchase.
    void BuyItem(int32_t type, int32_t& item, int32_t price, bool refetch);

    bool IsOnScreen() const;
    bool CanAct() const;
    int32_t Alpha() const;

    QvGUITransition m_Transition;
    QvDialogBoxInst* m_pDialog = nullptr;
    QvIconTextInst* m_pTitle = nullptr;
    QvTextButtonInst* m_apTabButtons[c_iNumTabs] = {};
    QvTextButtonInst* m_pBuyDollars = nullptr;
    int32_t m_iTab = eTab_General;
    SBuyDollarsButton m_BuyDollars;
    STabButtonPresses m_Presses;
    bool m_bAvatarChanged = false;
    const char16_t* m_apszTabTips[c_iNumTabs] = {};
    const char16_t* m_pszBuyDollarsTip = u"";
    const char16_t* m_pszPriceHeading = u"";
    const char16_t* m_pszBuyLabel = u"";
    const char16_t* m_pszBalanceLabel = u"";
    const char16_t* m_pszNoMoneyTitle = u"";
    const char16_t* m_pszNoMoneyText = u"";
};

extern CMyPlayerScreen MyPlayerScreen;
