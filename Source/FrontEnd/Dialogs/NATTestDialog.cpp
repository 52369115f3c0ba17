/*
 * Polls a one-byte NAT test result and queues at most one start-up message for it, then checks the
 * byte again before a game. Both warnings have a check box whose state is the inverse of a user
 * setting: SyncCheckBoxes copies setting to box, and the update methods copy box to setting.
 * SyncCheckBoxes therefore has to run before the first update, or the box's initial state
 * overwrites the stored choice.
 */
#include "FrontEnd/Dialogs/NATTestDialog.h"

#include "Application/Settings/Owners/SettingsOwners.h"
#include "Application/Strings/MainStringTable.h"
#include "Application/System/FsEventReport.h"
#include "FrontEnd/Dialogs/GeneralDialog.h"
#include "FrontEnd/Dialogs/GeneralDialogNeighbours.h"
#include "Network/NatType/NatTypeTest.h"
#include "QvSystem/QvGUI/QvCheckBox.h"
#include "QvSystem/QvGUI/QvStaticText.h"

CNATTestDialog NATTestDialog;

namespace {

// Only the low three bits hold the class, so 0x14 gives 4 and hinders, while 0x13 gives 3 and does
// not.
bool HindersHosting(uint8_t nat) {
    const int32_t c = nat & 7;
    return c >= 4;
}

// Writes the setting on every call, not just on a click. Without a box the setting keeps its
// value.
void UpdateBox(QvCheckBoxInst* box, bool& canShow) {
    if (!box) return;
    box->Update();
    canShow = !box->IsChecked;
}

} // namespace

uint8_t CNATTestDialog::DetectorResult() { return NATTypeTest.GetNATType(); }

// A failure on the second box leaves the first one in place until Destroy releases it.
bool CNATTestDialog::Create() {
    // Drawn inside the general dialog's box, whose place is the dialog
    // context while they update.
    return GeneralDialogNeighbours.CreateRightLabelledCheckBox(110, 216, 500, m_pStartUpCheckBox) &&
           m_pStartUpCheckBox &&
           GeneralDialogNeighbours.CreateRightLabelledCheckBox(110, 216, 500, m_pCreateGameCheckBox) &&
           m_pCreateGameCheckBox;
}

void CNATTestDialog::Destroy() {
    if (m_pStartUpCheckBox) m_pStartUpCheckBox->Release();
    m_pStartUpCheckBox = nullptr;
    if (m_pCreateGameCheckBox) m_pCreateGameCheckBox->Release();
    m_pCreateGameCheckBox = nullptr;
}

// Both boxes share one label text. The error strings are kept as pointers for Process, which looks
// them up itself while they are null.
void CNATTestDialog::Localise() {
    for (QvCheckBoxInst* box : {m_pStartUpCheckBox, m_pCreateGameCheckBox})
        if (box && box->m_pLabel) box->m_pLabel->SetText(MainFastFindString(u"NTSTSDA"));
    m_pErrorTitle = MainFastFindString(u"NTABNT");
    m_pErrorText = MainFastFindString(u"NTABNTE");
}

void CNATTestDialog::SyncCheckBoxes() {
    if (m_pStartUpCheckBox) m_pStartUpCheckBox->IsChecked = !UserInterfaceSettings.m_bCanShowNATTestDialog;
    if (m_pCreateGameCheckBox) m_pCreateGameCheckBox->IsChecked = !UserInterfaceSettings.m_bCanShowCreateGameNATDialog;
}

void CNATTestDialog::Process() {
    if (m_bHandled) return;
    const uint8_t nat = m_pfnResult ? m_pfnResult() : NATTypeTest_c_uNotDetermined;
    // Returns without setting m_bHandled, so the next call asks again.
    if (nat == NATTypeTest_c_uNotDetermined) return;
    if (nat == NATTypeTest_c_uException) {
        FsReportEvent("Startup", "An error occurred during NAT test", 0);
        GeneralDialog.QueueError(m_pErrorTitle ? m_pErrorTitle : MainFastFindString(u"NTABNT"),
                                 m_pErrorText ? m_pErrorText : MainFastFindString(u"NTABNTE"));
    } else if (((nat & 7) == 4 || (nat & 7) == 5) && UserInterfaceSettings.m_bCanShowNATTestDialog) {
        GeneralDialog.QueueNATWarning();
    }
    // Set even when the user has turned the warning off, so switching it on later does not bring
    // up a late message.
    m_bHandled = true;
}

void CNATTestDialog::CheckBeforeGame() {
    // A test still running (255) or failed (238) counts as a hindering class.
    const uint8_t nat = m_pfnResult ? m_pfnResult() : NATTypeTest_c_uNotDetermined;
    // 255 & 7 is 7 and 238 & 7 is 6, so both pass the test for 4 or more. m_bHandled plays no part
    // here, so the warning can return before each game.
    if (HindersHosting(nat) && UserInterfaceSettings.m_bCanShowCreateGameNATDialog &&
        !GeneralDialogNeighbours.IsJoinedGameDedicated())
        GeneralDialog.QueueCreateGameNATWarning();
}

void CNATTestDialog::UpdateStartUpCheckBox() {
    UpdateBox(m_pStartUpCheckBox, UserInterfaceSettings.m_bCanShowNATTestDialog);
}

void CNATTestDialog::UpdateCreateGameCheckBox() {
    UpdateBox(m_pCreateGameCheckBox, UserInterfaceSettings.m_bCanShowCreateGameNATDialog);
}

void CNATTestDialog::RenderStartUpCheckBox() {
    if (m_pStartUpCheckBox) m_pStartUpCheckBox->Render();
}

void CNATTestDialog::RenderCreateGameCheckBox() {
    if (m_pCreateGameCheckBox) m_pCreateGameCheckBox->Render();
}
