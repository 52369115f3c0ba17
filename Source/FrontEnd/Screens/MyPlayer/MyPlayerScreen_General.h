#pragma once
// The my player screen's General tab: the user's name, country, money,
// subscription, rank, level with its level-up bar, and statistics; the
// premium badge stamped once per log-in; Donate for a team member.
// Main thread only.
#include <cstdint>

#include "FrontEnd/Screens/MyPlayer/MyScreensCommon.h"

struct QvDialogBoxInst;
struct QvStaticGraphInst;
struct QvStaticGraphType;
struct QvStaticTextInst;
struct QvTextButtonInst;
struct QvProgressBarType;
struct QvProgressBarInst;

class CMyPlayerScreen_General {
public:
    static constexpr int32_t c_iNumLeft = 5, c_iNumRight = 7;
    static constexpr float c_fBarWidth = 160.0f, c_fBarHeight = 8.0f;

    bool Create();
    void Destroy();
    void Show();
    void Hide() {}
    void Localise();
    void Relayout();
    void Animate();
    void Process();
    void UpdateToolTips();
    void UpdateWidgets();
    void Render();
    // The badge's texture of the current language again.
    bool LoadPremiumBadgeTexture();

    bool IsRightToLeft() const;
    // The subscription line: not premium below 0 days, else the days.
    const char16_t* SubscriptionText();

    QvDialogBoxInst* m_pDialog = nullptr;
    QvStaticGraphInst* m_pPanel = nullptr;
    QvStaticGraphInst* m_pColumns = nullptr;
    QvStaticGraphInst* m_pSeparator = nullptr;
    QvStaticGraphType* m_pBadgeType = nullptr;
    QvStaticGraphInst* m_pBadge = nullptr;
    QvStaticGraphInst* m_pLevelRow = nullptr;
    QvStaticTextInst* m_apLeftLabels[c_iNumLeft] = {};
    QvStaticTextInst* m_apRightLabels[c_iNumRight] = {};
    QvProgressBarType* m_pLevelBarType = nullptr;
    QvProgressBarInst* m_pLevelBar = nullptr;
    QvTextButtonInst* m_pDonate = nullptr;
    SPremiumBadge m_Badge;
    const char16_t* m_pszDaysFormat = u"";
    const char16_t* m_pszNotPremium = u"";
    char16_t m_szSubscription[128] = {};
};

extern CMyPlayerScreen_General MyPlayerScreen_General;
