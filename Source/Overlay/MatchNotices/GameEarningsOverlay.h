#pragma once
// What the player earned from an online match: twelve rows (base amounts,
// multipliers, subtotals, the total) revealed one after another with a sound,
// over the win/lose picture.
#include <cstdint>

#include "Overlay/MatchNotices/OverlayLines.h"
#include "Shared/Seams/Seam.h"

class CGameEarnings;

// What the overlay asks of the front end.
struct SEarningsOverlayNeighbours {
    ZENTRO_SEAM_TABLE(EarningsOverlayNeighbours);
    // The currency sign text of the shared UI texts.
    ZENTRO_SEAM(const char16_t*(), CurrencyText);
    ZENTRO_SEAM(bool(), IsRightToLeft);
    // The match's sound cues: "UI/EarningsItem", "UI/EarningsSubTotal",
    // "UI/EarningsTotal" (0, 1, 2).
    ZENTRO_SEAM(void(int32_t sound), PlaySound);
};
extern SEarningsOverlayNeighbours EarningsOverlayNeighbours;

class CGameEarningsOverlay {
public:
    static constexpr int32_t c_iNumItems = 12;
    static constexpr int32_t c_iDescriptionSize = 128, c_iValueSize = 64, c_iNoteSize = 128;
    static constexpr uint32_t c_uWhite = 0xFFFFFFFF, c_uSubTotal = 0xFF00C000, c_uTotal = 0xFF00FF00,
                              c_uGrey = 0xFFC0C0C0;
    enum ESound : int32_t { eSound_Item, eSound_SubTotal, eSound_Total };

    struct SItem {
        std::u16string sDescription, sValue, sNote;
        int32_t iDelay = 0; // quarter frames
        uint32_t uColour = c_uWhite;
        float fGap = 0.0f;
        ESound eSound = eSound_Item;
        bool bSounded = false;
    };

    // Clears the rows, fills them from the breakdown and starts revealing.
    void Show(const CGameEarnings& earnings);
    // The same from the twelve values and CMatchScore's result.
    void Show(const int32_t (&values)[c_iNumItems], int32_t result);
    void Localise();
    // One frame of the reveal while visible.
    void Tick();
    void Render();
    // The match's reset.
    void Reset() { m_bVisible = false; }

    // The frame's texts; plays each row's sound the first time it shows.
    COverlayLines Compose(bool rightToLeft);

    const SItem& Item(int32_t row) const { return m_aItems[row]; }
    bool IsVisible() const { return m_bVisible; }
    void SetVisible(bool visible) { m_bVisible = visible; }
    bool IsAllRevealed() const { return m_bAllRevealed; }
    bool IsRevealing() const { return m_bRevealing; }
    int32_t FrameCounter() const { return m_iFrameCounter; }
    void SetSoundFlag(bool on) { m_bSoundFlag = on; }

private:
    void ClearItems();

    SItem m_aItems[c_iNumItems];
    const char16_t* m_apszTexts[19] = {};
    bool m_bVisible = false;
    int32_t m_iFrameCounter = 0;
    bool m_bSoundFlag = true;
    bool m_bAllRevealed = false;
    bool m_bRevealing = false;
};

extern CGameEarningsOverlay GameEarningsOverlay;

// Fills the overlay's HUD row and the match's entry that shows it.
void InstallGameEarningsOverlay();
