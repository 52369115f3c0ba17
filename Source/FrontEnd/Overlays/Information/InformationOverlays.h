#pragma once
// Overlays 7 to 10: read-only information about a player, a team, the level
// scale or a country, each a faded modal dialog with one OK button (Enter,
// Escape) that closes it through the screen manager. The details overlays
// read the last details answers; the levels and country overlays what their
// openers set before Show. Main thread only.
#include <cstdint>

#include "QvSystem/QvGUI/QvGUITransition.h"

struct QvDialogBoxInst;
struct QvIconTextInst;
struct QvStaticGraphInst;
struct QvStaticGraphType;
struct QvStaticTextInst;
struct QvTextButtonInst;

// What the four share: the dialog, its heading, OK and the fade.
class CInformationOverlay {
public:
    struct SLayout {
        int32_t iOverlay;
        float fX, fY, fWidth, fHeight;
        int32_t iHeadingIcon;
        const char16_t* pszHeading;
        float fOkX, fOkY;
        const char16_t* pszOk;
    };
    explicit CInformationOverlay(const SLayout& layout) : m_Layout(layout) {}

    bool Create();
    void Destroy();
    void FadeIn();
    void Show();
    void Hide();
    void Localise();
    void Relayout() {}
    void Animate();
    void Process();
    void UpdateToolTips() {}
    void UpdateWidgets();
    void Render();

    bool IsVisible() const;
    int32_t Alpha() const;

    const SLayout m_Layout;
    QvGUITransition m_Transition;
    QvDialogBoxInst* m_pDialog = nullptr;
    QvIconTextInst* m_pHeading = nullptr;
    QvTextButtonInst* m_pOk = nullptr;
};

class CPlayerDetailsOverlay : public CInformationOverlay {
public:
    static constexpr int32_t c_iLabels = 12;
    CPlayerDetailsOverlay();
    bool Create();
    void Destroy();
    void Localise();
    void Render();

    QvStaticGraphType* m_pPortraitType = nullptr;
    QvStaticGraphInst* m_pPortrait = nullptr;
    QvStaticGraphInst* m_pSeparator = nullptr;
    QvStaticTextInst* m_apLabels[c_iLabels] = {};
    const char16_t* m_pszNone = u"";
};

class CTeamDetailsOverlay : public CInformationOverlay {
public:
    static constexpr int32_t c_iLabels = 12;
    CTeamDetailsOverlay();
    bool Create();
    void Destroy();
    void Localise();
    void Render();

    QvStaticGraphType* m_pEmblemType = nullptr;
    QvStaticGraphInst* m_pEmblem = nullptr;
    QvStaticGraphInst* m_pSeparator = nullptr;
    QvStaticTextInst* m_apLabels[c_iLabels] = {};
};

class CPlayerLevelsOverlay : public CInformationOverlay {
public:
    static constexpr int32_t c_iSeparators = 7;
    static constexpr int32_t c_iBlinkPeriod = 40, c_iBlinkLit = 20;
    CPlayerLevelsOverlay();
    bool Create();
    void Destroy();
    void Localise();
    void Show();
    void UpdateWidgets();
    void Render();

    // The highlighted row's y on the dialog: 526 - 90 x rank type - 16 x
    // step, 77 for the top rank.
    static float RowY(int32_t rankType, int32_t step);
    void SetLevel(int32_t rankType, int32_t step);

    QvStaticGraphInst* m_apSeparators[c_iSeparators] = {};
    QvStaticGraphInst* m_pSelector = nullptr;
    int32_t m_iRankType = 0;
    int32_t m_iStep = 0;
    int32_t m_iBlink = 0;
    const char16_t* m_apszRankNames[6] = {};
    const char16_t* m_pszLevelHeading = u"";
    const char16_t* m_pszPointsHeading = u"";
};

class CCountryLocationOverlay : public CInformationOverlay {
public:
    static constexpr int32_t c_iNameUnits = 48;
    static constexpr float c_fMapX = 16, c_fMapY = 52, c_fMapW = 588, c_fMapH = 384;
    CCountryLocationOverlay();
    bool Create();
    void Destroy();
    void Show();
    void UpdateWidgets();
    void Render();

    // The code to show, set before Show (two letters and a terminator).
    void SetCountryCode(const char* code);

    QvStaticGraphType* m_pMapType = nullptr;
    QvStaticGraphInst* m_pMap = nullptr;
    QvStaticGraphType* m_pDotType = nullptr;
    QvStaticGraphInst* m_pDot = nullptr;
    char m_szCode[3] = {};
    char16_t m_szName[c_iNameUnits] = {};
    float m_fX = 0, m_fY = 0;
    int32_t m_iBlink = 0;
};

extern CPlayerDetailsOverlay PlayerDetailsOverlay;
extern CTeamDetailsOverlay TeamDetailsOverlay;
extern CPlayerLevelsOverlay PlayerLevelsOverlay;
extern CCountryLocationOverlay CountryLocationOverlay;

// Fills the four overlays' records and the level their openers set.
void InstallInformationOverlays();
