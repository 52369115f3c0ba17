#pragma once
// The my player screen's Abilities tab: the twelve abilities as levels 0 to
// 100 on the Movement and Skills pages, each raised a level by buying the
// item the server offers for it. The levels are read from the ability
// values every frame; the tab keeps only each ability's offer. Main thread
// only.
#include <cstdint>

#include "FrontEnd/Screens/MyPlayer/MyPlayerTabFrame.h"

struct QvProgressBarInst;
struct QvStaticTextInst;
struct QvTextButtonInst;

class CMyPlayerScreen_Abilities {
public:
    // Entry 0 has widgets but is never shown nor bought.
    static constexpr int32_t c_iNumEntries = 13;
    static constexpr int32_t c_iMaxLevel = 100;
    enum EPage : int32_t { ePage_Movement, ePage_Skills, c_iNumPages };

    struct SEntry {
        QvStaticTextInst* pLabel = nullptr;
        QvProgressBarInst* pBar = nullptr;
        QvTextButtonInst* pBuy = nullptr;
        int32_t iItemId = -1; // -1: no offer
        int32_t iPrice = 0;
    };

    bool Create();
    void Destroy();
    void Show() {}
    void Hide() {}
    void Localise();
    void Animate() { m_Frame.Animate(); }
    void Process();
    void UpdateToolTips();
    void UpdateWidgets();
    void Render();

    // The offers of the last available-items list: each item of an ability
    // type (1 to 12) becomes its entry's id and price; entries it has none
    // for keep theirs.
    void SetAbilityItems();

    // The page an entry is shown on (-1: entry 0, never).
    static int32_t PageOf(int32_t entry);
    static int32_t Level(int32_t entry);

    SMyPlayerTabFrame m_Frame;
    SEntry m_aEntries[c_iNumEntries];
    const char16_t* m_pszLevelWord = u"";
    const char16_t* m_pszBuyTip = u"";
};

extern CMyPlayerScreen_Abilities MyPlayerScreen_Abilities;
