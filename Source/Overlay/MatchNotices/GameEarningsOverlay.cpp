/*
 * Builds a twelve-row breakdown of match earnings and reveals it row by row. Show formats the
 * twelve values into m_aItems and restarts the reveal; it does not make the overlay visible, which
 * SetVisible does separately. Tick then advances the frame counter, and each Render calls Compose,
 * which picks the rows whose delay has passed, plays their sounds and sets the revealed flags.
 * Localise has to run before Show, because Show copies the looked-up texts into the rows. The
 * front end is reached only through EarningsOverlayNeighbours, part of which the install function
 * fills.
 */
#include "Overlay/MatchNotices/GameEarningsOverlay.h"

#include "Application/Strings/MainStringTable.h"
#include "FrontEnd/UICommon/UICommon.h"
#include "FrontEnd/UserInterface/UserInterfaceNeighbours.h"
#include "Game/Earnings/GameEarnings.h"
#include "Game/Game/SoundCues/SoundCues.h"
#include "Overlay/HudOverlays/HudOverlays.h"

SEarningsOverlayNeighbours EarningsOverlayNeighbours;
CGameEarningsOverlay GameEarningsOverlay;

namespace {

enum EText : int32_t {
    eText_CompletedAGame,
    eText_PlayerLevel,
    eText_WinMultiplier,
    eText_SuddenDeathMultiplier,
    eText_LossMultiplier,
    eText_DrawMultiplier,
    eText_QualifyingMultiplier,
    eText_TeamGameMultiplier,
    eText_PremiumMultiplier,
    eText_TotalEarnings,
    eText_TimePlayed,
    eText_YouEarned,
    eText_SubTotal,
    eText_MatchGoal,
    eText_PerHuman,
    eText_NotATeamGame,
    eText_NotAPremiumPlayer,
    eText_Heading,
    eText_Footer,
    eText_NumberOf
};
// Indexed by EText, so both lists must keep the same order: a key moved on its own puts the wrong
// text on a row. The count must also match the 19 entries of m_apszTexts, which Localise fills
// with this array's length.
constexpr const char16_t* c_apszKeys[eText_NumberOf] = {u"GEOTCAG",  u"GEOTPL",   u"GEOTWM",  u"GEOTSDM", u"GEOTLM",
                                                        u"GEOTDM",   u"GEOTQPM",  u"GEOTTGM", u"GEOTPPM", u"GEOTTPE",
                                                        u"GEOTTPG",  u"GEOTYE",   u"GEOTST",  u"GEOTMG",  u"GEOTPH",
                                                        u"GEOTNATG", u"GEOTNAPP", u"GEOTPE",  u"GEOTQPD"};
// Compared with the result passed to Show, and only when the multiplier is neither 5 nor 3.
constexpr int32_t c_iLoss = 2;
constexpr float c_fPanelX = 128.0f, c_fPanelY = 188.0f, c_fPanelW = 768.0f, c_fPanelH = 392.0f;

// A server's figure printed as a number only.
std::u16string Money(const char16_t* currency, int32_t value) { return OverlayText(currency) + OverlayNumber(value); }
// Gives "X3" for 3.
std::u16string Times(int32_t value) { return u"X" + OverlayNumber(value); }

// Bridges the overlay's sound numbers to the match cues; a number outside ESound plays nothing.
void PlayCue(int32_t sound) {
    switch (sound) {
    case CGameEarningsOverlay::eSound_Item: SoundCues.PlayEarningsItem(); break;
    case CGameEarningsOverlay::eSound_SubTotal: SoundCues.PlayEarningsSubTotal(); break;
    case CGameEarningsOverlay::eSound_Total: SoundCues.PlayEarningsTotal(); break;
    }
}

} // namespace

// Assigning a fresh SItem also clears bSounded, which lets a second Show play the row sounds
// again. The two placeholder texts are overwritten by Show straight afterwards.
void CGameEarningsOverlay::ClearItems() {
    for (SItem& i : m_aItems) {
        i = SItem{};
        i.sDescription = u"Description";
        i.sValue = u"Value";
    }
}

// Keeps the pointers the string table returns. Rows already built hold their own copies, so after
// a language change they stay in the old language until the next Show, while the heading and
// footer follow at the next Compose.
void CGameEarningsOverlay::Localise() {
    for (int32_t i = 0; i < eText_NumberOf; ++i) m_apszTexts[i] = MainFastFindString(c_apszKeys[i]);
}

void CGameEarningsOverlay::Show(const CGameEarnings& earnings) {
    int32_t e[c_iNumItems];
    for (int32_t i = 0; i < c_iNumItems; ++i) e[i] = earnings.GetValue(i);
    Show(e, earnings.Result());
}

// The index fixes each value's meaning: 0, 1, 3, 5, 7, 9 and 11 are printed as money, 2, 4, 6 and
// 8 as multipliers, and 10 as a percentage. Row i of the table below shows value i, so the two
// orders have to stay the same.
void CGameEarningsOverlay::Show(const int32_t (&e)[c_iNumItems], int32_t result) {
    ClearItems();
    m_iFrameCounter = 0;
    const char16_t* cur = EarningsOverlayNeighbours.CurrencyText();
    // Copies a looked-up text into a string; a text not yet looked up becomes an empty one.
    auto text = [this](int32_t t) { return std::u16string(OverlayText(m_apszTexts[t])); };
    struct SRow {
        std::u16string description, value, note;
        int32_t delay;
        uint32_t colour;
        float gap;
        ESound sound;
    };
    // The multiplier itself chooses the title, and the result only settles the remaining cases. A
    // value of 5 is titled as a win and 3 as sudden death whatever the result; a value of 1 with
    // result 2 is titled as a loss, and with another result as a draw.
    const int32_t secondRow = e[2] == 5           ? eText_WinMultiplier
                              : e[2] == 3         ? eText_SuddenDeathMultiplier
                              : result == c_iLoss ? eText_LossMultiplier
                                                  : eText_DrawMultiplier;
    // A multiplier below 2 changes nothing, so its row shows "-" and a note with the reason
    // instead of "X1".
    const bool team = e[6] >= 2, premium = e[8] >= 2;
    // Delays are in quarter frames and must not decrease down the table: Compose stacks the rows
    // it shows without leaving room for one still hidden above them.
    const SRow rows[c_iNumItems] = {
        {text(eText_CompletedAGame), Money(cur, e[0]),
         FormatLocalisedText(u"GEOTMG", m_apszTexts[eText_MatchGoal], "d", {e[0]}), 0, c_uWhite, 0, eSound_Item},
        {text(eText_PlayerLevel), Money(cur, e[1]), {}, 50, c_uWhite, 0, eSound_Item},
        {text(secondRow), Times(e[2]), {}, 150, c_uWhite, 0, eSound_Item},
        {text(eText_SubTotal), Money(cur, e[3]), {}, 200, c_uSubTotal, 0, eSound_SubTotal},
        {text(eText_QualifyingMultiplier), Times(e[4]), text(eText_PerHuman), 300, c_uWhite, 10, eSound_Item},
        {text(eText_SubTotal), Money(cur, e[5]), {}, 350, c_uSubTotal, 0, eSound_SubTotal},
        {text(eText_TeamGameMultiplier), team ? Times(e[6]) : u"-", team ? u"" : text(eText_NotATeamGame), 450,
         c_uWhite, 10, eSound_Item},
        {text(eText_SubTotal), Money(cur, e[7]), {}, 500, c_uSubTotal, 0, eSound_SubTotal},
        {text(eText_PremiumMultiplier), premium ? Times(e[8]) : u"-", premium ? u"" : text(eText_NotAPremiumPlayer),
         600, c_uWhite, 10, eSound_Item},
        {text(eText_TotalEarnings), Money(cur, e[9]), {}, 650, c_uSubTotal, 10, eSound_SubTotal},
        {text(eText_TimePlayed), OverlayNumber(e[10]) + u"%", {}, 750, c_uWhite, 0, eSound_Item},
        {text(eText_YouEarned), Money(cur, e[11]), {}, 850, c_uTotal, 10, eSound_Total},
    };
    for (int32_t i = 0; i < c_iNumItems; ++i) {
        SItem& item = m_aItems[i];
        // Cuts each text to one character less than its size constant, so a description keeps at
        // most 127 characters and a value at most 63.
        item.sDescription = rows[i].description.substr(0, c_iDescriptionSize - 1);
        item.sValue = rows[i].value.substr(0, c_iValueSize - 1);
        item.sNote = rows[i].note.substr(0, c_iNoteSize - 1);
        // With sound off there is no staggering: every delay is 0 and all the rows appear together
        // at the first counted frame.
        item.iDelay = m_bSoundFlag ? rows[i].delay : 0;
        item.uColour = rows[i].colour;
        item.fGap = rows[i].gap;
        item.eSound = rows[i].sound;
    }
    m_bAllRevealed = false;
    m_bRevealing = true;
}

void CGameEarningsOverlay::Tick() {
    // Counting only while visible means a reveal prepared by Show in advance starts from its first
    // row once the overlay is shown.
    if (m_bVisible) ++m_iFrameCounter;
}

// Not a pure query: it marks rows as sounded, plays their sounds and ends the reveal. Calling it
// twice in one frame is harmless, since a sounded row stays silent.
COverlayLines CGameEarningsOverlay::Compose(bool rtl) {
    COverlayLines lines;
    SOverlayLine heading;
    heading.sText = OverlayText(m_apszTexts[eText_Heading]);
    heading.fX = (128.0f + 416.0f + 768.0f) / 2.0f;
    heading.fY = c_fPanelY;
    heading.fSize = 32.0f;
    lines.push_back(heading);
    // The first row sits at y 246. Each shown row adds its gap before and 20 after, so with all
    // twelve shown the last one is at 516, above the footer at 556.
    float y = 256.0f - 10.0f;
    for (int32_t i = 0; i < c_iNumItems; ++i) {
        SItem& item = m_aItems[i];
        // The comparison is strict, so delay 0 needs a counter of at least 1. Delay 50 is 12.5
        // frames and shows from frame 13; the last row's 850 is 212.5 and shows from frame 213.
        if (!(float(item.iDelay) * 0.25f < float(m_iFrameCounter))) continue;
        y += item.fGap;
        SOverlayLine l;
        l.fY = y;
        l.fSize = 16.0f;
        l.uColour = item.uColour;
        l.eStyle = QvFontStyle_Shadowed;
        SOverlayLine description = l, value = l, note = l;
        description.sText = item.sDescription;
        value.sText = item.sValue;
        note.sText = item.sNote;
        note.uColour = c_uGrey;
        // Left to right, the note starts at 746 and is fitted to end by 864.
        note.fFitWidth = 118.0f;
        // A right-to-left language swaps the sides: the description ends at the right edge and the
        // value starts to its left, each with the opposite justification.
        if (!rtl) {
            description.fX = 436.0f;
            description.eFormat = QvFontFormat_LeftJustified;
            value.fX = 736.0f;
            value.eFormat = QvFontFormat_RightJustified;
            note.fX = 746.0f;
            note.eFormat = QvFontFormat_LeftJustified;
        } else {
            description.fX = 864.0f;
            description.eFormat = QvFontFormat_RightJustified;
            value.fX = 564.0f;
            value.eFormat = QvFontFormat_LeftJustified;
            note.fX = 436.0f;
            note.eFormat = QvFontFormat_RightJustified;
        }
        lines.push_back(description);
        lines.push_back(value);
        lines.push_back(note);
        y += 20.0f;
        if (!item.bSounded) {
            // Set even when sound is off, so switching sound on midway does not play rows that are
            // already on screen.
            item.bSounded = true;
            if (m_bSoundFlag) EarningsOverlayNeighbours.PlaySound(item.eSound);
        }
        // Reached only once the last row's delay has passed. As this happens while composing, a
        // reveal that is never drawn never counts as finished.
        if (i == c_iNumItems - 1) {
            m_bAllRevealed = true;
            m_bRevealing = false;
        }
    }
    SOverlayLine footer;
    footer.sText = OverlayText(m_apszTexts[eText_Footer]);
    footer.fX = 160.0f;
    footer.fY = c_fPanelY + c_fPanelH - 24.0f;
    footer.uColour = c_uGrey;
    footer.fFitWidth = 704.0f;
    footer.eFormat = rtl ? QvFontFormat_RightJustified : QvFontFormat_LeftJustified;
    lines.push_back(footer);
    return lines;
}

void CGameEarningsOverlay::Render() {
    if (!m_bVisible) return;
    // Falls back to left to right while the language query has not been filled.
    const bool rtl = EarningsOverlayNeighbours.IsRightToLeft.IsFilled() && EarningsOverlayNeighbours.IsRightToLeft();
    DrawOverlayLines(Compose(rtl));
}

// The row gets no Init or Release entry, since the overlay owns no panel or sprites.
void InstallGameEarningsOverlay() {
    SHudOverlayRow& row = HudOverlayRow(eHud_Earnings);
    row.Reset = [] { GameEarningsOverlay.Reset(); };
    row.Localise = [] { GameEarningsOverlay.Localise(); };
    row.Render = [] { GameEarningsOverlay.Render(); };
    EarningsOverlayNeighbours.PlaySound = &PlayCue;
    EarningsOverlayNeighbours.IsRightToLeft = [] {
        return UserInterfaceNeighbours.LanguageIndex() == CUICommon::c_iRightToLeftLanguage;
    };
}
