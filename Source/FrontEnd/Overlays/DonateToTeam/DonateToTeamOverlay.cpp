/*
 * Runs a small dialog in which the user types an amount, sees the current balance and queues a
 * donation. UpdateWidgets reads the edit box into m_uAmount and enables Donate when it is above 0;
 * Process then tests the buttons and sends that stored amount, so the value sent is the one last
 * read there. Show and Hide start m_Transition, Animate steps it and copies its position and alpha
 * to the dialog. Updating, input, tips and drawing stop as soon as the transition counts as not
 * visible.
 */
#include "FrontEnd/Overlays/DonateToTeam/DonateToTeamOverlay.h"

#include <algorithm>
#include <limits>

#include "Application/Strings/MainStringTable.h"
#include "FrontEnd/ScreenManager/ScreenContract.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/ServerOperation/ServerOperation.h"
#include "FrontEnd/UICommon/ListCells.h"
#include "FrontEnd/UICommon/WidgetHelpers.h"
#include "FrontEnd/UIComponentFactory/UIComponentFactory.h"
#include "Network/Inventory/Inventory.h"
#include "QvSystem/QvFont/QvFontDrawing.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvEditBox.h"
#include "QvSystem/QvGUI/QvIconText.h"
#include "QvSystem/QvGUI/QvStaticText.h"
#include "QvSystem/QvGUI/QvTextButton.h"

CDonateToTeamOverlay DonateToTeamOverlay;

namespace {
namespace SC = ScreenContract;

using UIWidgets::SetButtonLabel;

using UIWidgets::Free;
} // namespace

// Parses strictly: one bad character voids the whole text, so "12a" gives 0 and not 12. Leading
// zeros count as digits, so eleven zeros also fail on length.
uint32_t CDonateToTeamOverlay::ReadAmount(const char16_t* text) {
    if (!text || !text[0]) return 0;
    // The operation carries a signed word: a larger amount would arrive negative.
    constexpr uint64_t c_uLimit = uint64_t(std::numeric_limits<int32_t>::max());
    // Ten digits can reach 9999999999, beyond 32 bits, so the sum is kept in 64 bits and the range
    // is tested once at the end.
    uint64_t value = 0;
    int32_t digits = 0;
    for (const char16_t* p = text; *p; ++p) {
        if (*p < u'0' || *p > u'9' || ++digits > c_iAmountDigits) return 0;
        value = value * 10 + uint64_t(*p - u'0');
    }
    // 2147483647 is returned as it is; 2147483648 gives 0, which leaves Donate disabled.
    return value <= c_uLimit ? uint32_t(value) : 0;
}

bool CDonateToTeamOverlay::Create() {
    CUIComponentFactory& f = UIComponentFactory;
    if (!f.CreateDarkBlueTransparentDialogBox(m_pDialog, c_fX, c_fY, c_fWidth, c_fHeight, 28, &m_pHeading))
        return false;
    QvDialogBoxInst* d = m_pDialog;
    // Stops at the first widget that fails; those already made stay in their members for Destroy.
    // The amount box gets 11 units, one more than the digits ReadAmount accepts.
    const bool ok = f.CreateNormalGreenStaticText(d, 17, 70, 172, m_pBalanceLabel) &&
                    f.CreateGreenRoundedTextButton(d, 103, 166, 116, 59, m_pCancel) &&
                    f.CreateGreenPointedRightTextButton(d, 221, 166, 116, 58, m_pDonate) &&
                    f.CreateLabelledNumberEditBox(d, 200, 114, 160, 172, m_pAmount, c_iAmountDigits + 1);
    if (!ok) return false;
    m_pBalanceLabel->m_iFormat = QvFontFormat_RightJustified;
    m_pCancel->m_iHotKey1 = 27;
    m_pDonate->m_iHotKey1 = 13;
    // Starts at the final position with alpha 0, so Show changes the alpha and not the place.
    m_Transition.Set(c_fX, c_fY, 0);
    return true;
}

// The dialog goes last, after the widgets that were created on it.
void CDonateToTeamOverlay::Destroy() {
    Free(m_pAmount);
    Free(m_pDonate);
    Free(m_pCancel);
    Free(m_pBalanceLabel);
    Free(m_pHeading);
    Free(m_pDialog);
}

// Jumps to alpha 0 at once; the gradual rise to 255 is started by Show.
void CDonateToTeamOverlay::FadeIn() { m_Transition.Set(c_fX, c_fY, 0); }

void CDonateToTeamOverlay::Show() {
    m_Transition.Start(SC::c_iDelay, SC::c_iSteps, c_fX, c_fY, 255);
    if (m_pAmount) {
        m_pAmount->SetText(u"");
        m_pAmount->HasFocus = true;
    }
    // Clears the amount of the previous opening, so Process cannot queue it before UpdateWidgets
    // has read the emptied box.
    m_uAmount = 0;
}

void CDonateToTeamOverlay::Hide() {
    m_Transition.Start(SC::c_iDelay, SC::c_iSteps, c_fX, c_fY, 0);
    if (m_pAmount) m_pAmount->HasFocus = false;
}

void CDonateToTeamOverlay::Localise() {
    if (m_pHeading && m_pHeading->m_pText) m_pHeading->m_pText->SetText(MainFastFindString(u"DTTSTDTT"));
    if (m_pBalanceLabel) m_pBalanceLabel->SetText(MainFastFindString(u"PSSTBA"));
    if (m_pAmount && m_pAmount->m_pLabel) m_pAmount->m_pLabel->SetText(MainFastFindString(u"DTTSTATD"));
    SetButtonLabel(m_pCancel, u"DTTTBCAN");
    SetButtonLabel(m_pDonate, u"DTTTBDON");
    m_pszAmountTip = MainFastFindString(u"DTTTTATD");
    m_pszCancelTip = MainFastFindString(u"DTTTTCAN");
    m_pszDonateTip = MainFastFindString(u"DTTTTDON");
}

void CDonateToTeamOverlay::Relayout() {
    if (m_pBalanceLabel) m_pBalanceLabel->m_iFormat = QvFontFormat_RightJustified;
}

void CDonateToTeamOverlay::Animate() {
    m_Transition.Update();
    if (!m_pDialog) return;
    m_pDialog->SetRect(m_Transition.m_fX, m_Transition.m_fY, c_fWidth, c_fHeight);
    // The clamp comes before the shift: 256 would lose its bit and turn the dialog transparent.
    // Alpha 128 gives 0x80FFFFFF.
    m_pDialog->BaseCol = (uint32_t(std::clamp(m_Transition.m_fAlpha, 0.0f, 255.0f)) << 24) | 0xFFFFFFu;
}

void CDonateToTeamOverlay::UpdateWidgets() {
    if (!m_pDialog || !SC::IsOverlayVisible(m_Transition)) return;
    m_uAmount = ReadAmount(m_pAmount ? m_pAmount->m_pText : nullptr);
    // Set before the dialog's Update, so the button is updated in the state that fits the amount.
    m_pDonate->IsEnabled = m_uAmount > 0;
    m_pDialog->IsActive = SC::IsOverlayPanelActive(CScreenManager::eOverlay_DonateToTeam);
    m_pDialog->Update();
}

void CDonateToTeamOverlay::Process() {
    if (!m_pDialog || !SC::IsOverlayVisible(m_Transition)) return;
    // The cast cannot turn negative, because ReadAmount has capped the amount at the largest
    // int32_t.
    if (m_pDonate->IsEnabled && m_pDonate->Fires() && m_uAmount > 0)
        ServerOperation.QueueDonatingToTeam(int32_t(m_uAmount));
    if (m_pCancel->Fires()) ScreenManager.CloseDonateToTeamOverlay();
}

void CDonateToTeamOverlay::UpdateToolTips() {
    if (!SC::IsOverlayVisible(m_Transition)) return;
    if (m_pAmount && m_pAmount->IsMouseOver) SC::SetToolTip(m_pAmount, m_pszAmountTip);
    if (m_pCancel && m_pCancel->IsMouseOver) SC::SetToolTip(m_pCancel, m_pszCancelTip);
    if (m_pDonate && m_pDonate->IsMouseOver) SC::SetToolTip(m_pDonate, m_pszDonateTip);
}

// The balance is no widget: it is drawn by hand at the label's height, inside the same zoom as the
// dialog so that both scale together. The early return stands before BeginOverlayZoom, which keeps
// Begin and End paired.
void CDonateToTeamOverlay::Render() {
    if (!m_pDialog || !SC::IsOverlayVisible(m_Transition)) return;
    ScreenManager.BeginOverlayZoom(m_Transition.m_fAlpha);
    m_pDialog->Render();
    const int32_t alpha = int32_t(std::clamp(m_Transition.m_fAlpha, 0.0f, 255.0f));
    DrawDollarsListCell(m_Transition.m_fX + 200, m_Transition.m_fY + 70, 160, alpha, PlayerInventory.GetBalance(),
                        eDollarsPlacement_Left, c_iDollarsStyleShadowed);
    ScreenManager.EndOverlayZoom();
}
