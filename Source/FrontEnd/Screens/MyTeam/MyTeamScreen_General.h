#pragma once
// The my team screen's General tab: the team's record and figures, or
// without a team the offer to create one at the server's price; Leave for a
// member, Close for the manager. Main thread only.
#include <cstdint>

struct QvDialogBoxInst;
struct QvStaticGraphInst;
struct QvStaticTextInst;
struct QvTextBoxInst;
struct QvEditBoxInst;
struct QvTextButtonInst;

class CMyTeamScreen_General {
public:
    static constexpr int32_t c_iNumLeft = 6, c_iNumRight = 8;
    static constexpr int32_t c_iTeamNameUnits = 24;
    static constexpr int32_t c_iTeamItemType = 30;

    bool Create();
    void Destroy();
    void Show();
    void Hide();
    void Localise();
    void Relayout();
    void Animate();
    void Process();
    void UpdateToolTips();
    void UpdateWidgets();
    void Render();

    // The price of the last team item of the available items, into the text.
    void UpdateCreateTeamPrice();

    QvDialogBoxInst* m_pDialog = nullptr;
    QvStaticGraphInst* m_pPanel = nullptr;
    QvStaticGraphInst* m_pScene = nullptr;
    QvStaticGraphInst* m_apSeparators[3] = {};
    QvTextBoxInst* m_pText = nullptr;
    QvEditBoxInst* m_pName = nullptr;
    QvTextButtonInst* m_pCreate = nullptr;
    QvTextButtonInst* m_pLeave = nullptr;
    QvTextButtonInst* m_pClose = nullptr;
    QvStaticTextInst* m_apLeftLabels[c_iNumLeft] = {};
    QvStaticTextInst* m_apRightLabels[c_iNumRight] = {};
    int32_t m_iCreatePrice = 0;
    const char16_t* m_pszCreateFormat = u"";
    const char16_t* m_pszPriceHeading = u"";
    const char16_t* m_pszEmptyNameTitle = u"";
    const char16_t* m_pszEmptyNameText = u"";
    const char16_t* m_apszTips[4] = {u"", u"", u"", u""};
};

extern CMyTeamScreen_General MyTeamScreen_General;
