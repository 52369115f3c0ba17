#pragma once
// The my player screen's Avatar and Accessories tabs: one avatar slot a
// row, each with a spinner stepping through the slot's items, the item's
// name and price and a Buy button; the Avatar tab's pages restore their
// defaults, and while a preset face is assigned only Sex, Height and Build
// change. Every step shows on the preview at once. Main thread only.
#include <cstdint>

#include "FrontEnd/Screens/MyPlayer/MyPlayerTabFrame.h"

struct QvHorizSpinnerInst;
struct SPlayerItem;
struct QvTextButtonInst;

// The item chosen in the slot, as the slot's list resolves it (null: none
// listed), and its price.
const SPlayerItem* CurrentAvatarItem(int32_t slot);
int32_t AvatarItemPrice(int32_t slot);

class CMyPlayerScreen_AvatarItems {
public:
    static constexpr int32_t c_iMaxRows = 17;

    struct SRow {
        int32_t iSlot;
        int32_t iPage;
        int32_t iRow; // on its page
        const char16_t* szLabelKey;
        const char16_t* szSpinnerTipKey;
        const char16_t* szBuyTipKey; // null: no tip
        const char* szWord;
        // The preview parts composed again after a step.
        uint32_t uRefresh;
        // Locked while a preset face is assigned.
        bool bPresetLocked;
    };
    struct SPage {
        int32_t iIcon;
        const char16_t* szLabelKey;
        const char16_t* szTipKey;
        const char* szWord;
        // Restore Defaults (Avatar tab): its tip and the preview parts; null: none.
        const char16_t* szRestoreTipKey;
        uint32_t uRestoreRefresh;
        void (*pfnRestore)();
    };
    struct SConfig {
        const char* szObject;
        const SPage* pPages;
        int32_t iNumPages;
        const SRow* pRows;
        int32_t iNumRows;
        float fNameX;
        // The preview view of a page.
        int32_t (*pfnView)(int32_t page);
    };

    explicit CMyPlayerScreen_AvatarItems(const SConfig& config) : m_Config(config) {}

    bool Create();
    void Destroy();
    void Show();
    void Hide() {}
    void Localise();
    void Animate() { m_Frame.Animate(); }
    void Process();
    void UpdateToolTips();
    void UpdateWidgets();
    void Render();

    // A preset face assigned: the locked rows and Restore Defaults stay still.
    static bool IsPresetAssigned();
    bool IsLocked(const SRow& row) const { return row.bPresetLocked && IsPresetAssigned(); }
    bool HasRestore() const;

    const SConfig& m_Config;
    SMyPlayerTabFrame m_Frame;
    QvHorizSpinnerInst* m_apSpinners[c_iMaxRows] = {};
    QvTextButtonInst* m_apBuy[c_iMaxRows] = {};
    QvTextButtonInst* m_apRestore[SMyPlayerTabFrame::c_iMaxPages] = {};
    const char16_t* m_apszSpinnerTips[c_iMaxRows] = {};
    const char16_t* m_apszBuyTips[c_iMaxRows] = {};
    const char16_t* m_apszRestoreTips[SMyPlayerTabFrame::c_iMaxPages] = {};
};

extern CMyPlayerScreen_AvatarItems MyPlayerScreen_Avatar;
extern CMyPlayerScreen_AvatarItems MyPlayerScreen_Accessories;
