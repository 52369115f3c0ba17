/*
 * Runs the tab on which the chat phrases and their team-only flags are edited. Create builds the
 * widgets on the shell's dialog, Localise gives them their texts, and Show copies the phrase table
 * into them; StoreQuickChatTexts is the way back. UpdateWidgets moves the focus and updates the
 * dialog, while Process and UpdateToolTips do nothing until the options screen can act. Restoring
 * the defaults first queues a question, and RestoreDefaultPhrases does the work.
 */
#include "FrontEnd/Options/OptionsScreen_QuickChatSetup.h"

#include <string>

#include "Application/Settings/Owners/SettingsOwners.h"
#include "Application/Strings/MainStringTable.h"
#include "FrontEnd/Dialogs/GeneralDialog.h"
#include "FrontEnd/Options/OptionsScreen.h"
#include "FrontEnd/ScreenManager/ScreenContract.h"
#include "FrontEnd/UICommon/UICommon.h"
#include "FrontEnd/UIComponentFactory/UIComponentFactory.h"
#include "FrontEnd/UserInterface/UserInterfaceNeighbours.h"
#include "QvSystem/QvGUI/QvCheckBox.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvEditBox.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvStaticText.h"
#include "QvSystem/QvGUI/QvTextButton.h"

COptionsScreen_QuickChatSetup OptionsScreen_QuickChatSetup;

namespace {

namespace SC = ScreenContract;
namespace OT = OptionsTab;
using OT::Free;
using Phrases = SChatTextSettings;
// Show and StoreQuickChatTexts index the widgets and the phrase table with the same i, so the two
// counts have to agree.
static_assert(COptionsScreen_QuickChatSetup::c_iNumPhrases == Phrases::c_iNumPhrases);
// The edit boxes are limited by one constant and CopyPhrase cuts by the other.
static_assert(COptionsScreen_QuickChatSetup::c_iPhraseUnits == Phrases::c_iPhraseSize);

constexpr float c_afColumnX[2] = {150.0f, 590.0f};
constexpr float c_fFirstY = 114.0f, c_fStepY = 40.0f, c_fBoxWidth = 300.0f;

// Cut to the phrase's units and terminated within them.
void CopyPhrase(char16_t* to, const char16_t* from) {
    // i ends at 31 at most, which leaves the last of the 32 units for the terminator. A null
    // source stores an empty phrase.
    int32_t i = 0;
    for (; from && i < Phrases::c_iPhraseSize - 1 && from[i]; ++i) to[i] = from[i];
    to[i] = 0;
}

} // namespace

bool COptionsScreen_QuickChatSetup::Create() {
    CUIComponentFactory& f = UIComponentFactory;
    if (!m_Shell.Create()) return false;
    QvDialogBoxInst* d = m_Shell.m_pDialog;
    bool ok =
        f.CreateNormalGreenStaticText(d, 40.0f, 64.0f, 300.0f, m_pKeysHeading) &&
        f.CreateNormalGreenStaticText(d, c_afColumnX[0] + c_fBoxWidth - 20.0f, 64.0f, 120.0f, m_apTeamHeadings[0]) &&
        f.CreateNormalGreenStaticText(d, c_afColumnX[1] + c_fBoxWidth - 20.0f, 64.0f, 120.0f, m_apTeamHeadings[1]);
    for (int32_t i = 0; ok && i < c_iNumPhrases; ++i) {
        // Six rows to a column: i = 7 gives column 1, row 1, so x = 590 and y = 114 + 40 = 154.
        // The two column places have room for twelve phrases.
        const float x = c_afColumnX[i / 6], y = c_fFirstY + c_fStepY * (float)(i % 6);
        ok = f.CreateLabelledEditBox(d, x, y, c_fBoxWidth, 60.0f, m_apPhrases[i], c_iPhraseUnits) &&
             f.CreateDarkBlueCheckBox(d, x + c_fBoxWidth + 20.0f, y, 0.0f, m_apTeamOnly[i]);
    }
    return ok && f.CreateLightOrangeRoundedTextButton(d, 40.0f, 370.0f, 200.0f, 0, m_pRestore);
}

void COptionsScreen_QuickChatSetup::Destroy() {
    // The widgets go before the shell, because they were created on its dialog.
    for (QvEditBoxInst*& e : m_apPhrases) Free(e);
    for (QvCheckBoxInst*& c : m_apTeamOnly) Free(c);
    Free(m_pKeysHeading);
    for (QvStaticTextInst*& t : m_apTeamHeadings) Free(t);
    Free(m_pRestore);
    m_Shell.Destroy();
}

void COptionsScreen_QuickChatSetup::Localise() {
    OT::SetStaticText(m_pKeysHeading, u"OSSTFKB");
    for (QvStaticTextInst* t : m_apTeamHeadings) OT::SetStaticText(t, u"OSSTTCO");
    for (int32_t i = 0; i < c_iNumPhrases; ++i) {
        // The keys count from 1, so box 0 looks up "~OSSTF1" and box 11 "~OSSTF12". They are plain
        // ASCII, which lets the next line widen them unit by unit.
        const std::string key = "~OSSTF" + std::to_string(i + 1);
        const std::u16string wide(key.begin(), key.end());
        if (m_apPhrases[i] && m_apPhrases[i]->m_pLabel)
            m_apPhrases[i]->m_pLabel->SetText(MainFastFindString(wide.c_str()));
    }
    OT::SetButtonLabel(m_pRestore, UICommon.GetText(CUICommon::UITBRD));
    m_pszPhraseTip = MainFastFindString(u"OSTTFKP");
    m_pszTeamOnlyTip = MainFastFindString(u"OSTTTCO");
    m_pszRestoreTip = MainFastFindString(u"OSTTRDC");
}

void COptionsScreen_QuickChatSetup::Show() {
    // The old focus is dropped before box 0 takes it below, so that FocusedBox, which returns the
    // first focused box, does not find an earlier one.
    QvEditBox.ClearFocus();
    for (int32_t i = 0; i < c_iNumPhrases; ++i) {
        if (m_apPhrases[i]) m_apPhrases[i]->SetText(ChatTextSettings.m_aPhrases[i].szText);
        if (m_apTeamOnly[i]) m_apTeamOnly[i]->IsChecked = ChatTextSettings.m_aPhrases[i].bIsTeamChatOnly;
    }
    if (m_apPhrases[0]) m_apPhrases[0]->HasFocus = true;
}

void COptionsScreen_QuickChatSetup::StoreQuickChatTexts() {
    for (int32_t i = 0; i < c_iNumPhrases; ++i) {
        Phrases::SPhrase& phrase = ChatTextSettings.m_aPhrases[i];
        // A missing widget leaves its part of the table entry as it was.
        if (m_apPhrases[i]) CopyPhrase(phrase.szText, m_apPhrases[i]->m_pText);
        if (m_apTeamOnly[i]) phrase.bIsTeamChatOnly = m_apTeamOnly[i]->IsChecked;
    }
}

void COptionsScreen_QuickChatSetup::RestoreDefaultPhrases() {
    // The table is reloaded first and Show then refills the boxes from it, which discards edits
    // not yet stored.
    UserInterfaceNeighbours.LoadQuickChatPhrases();
    Show();
}

int32_t COptionsScreen_QuickChatSetup::FocusedBox() const {
    for (int32_t i = 0; i < c_iNumPhrases; ++i)
        if (m_apPhrases[i] && m_apPhrases[i]->HasFocus) return i;
    return -1;
}

void COptionsScreen_QuickChatSetup::Animate() { m_Shell.Animate(OptionsScreen.m_Transition); }

void COptionsScreen_QuickChatSetup::Process() {
    if (!OT::CanAct(OptionsScreen.m_Transition)) return;
    if (OT::Fired(m_pRestore)) {
        SC::ReportButtonPress("OptionsScreen_QuickChatSetup", "Restore Defaults");
        GeneralDialog.QueueRestoreDefaultPhrasesQuestion();
    }
}

void COptionsScreen_QuickChatSetup::UpdateWidgets() {
    if (!m_Shell.m_pDialog) return;
    const bool active = m_Shell.UpdateActivity(OptionsScreen.m_Transition);
    const int32_t focused = FocusedBox();
    // Key 9 moves the focus to the next box and wraps from box 11 to box 0. It is cleared once
    // used, before the dialog's update; with no box focused it is left alone.
    if (active && QvGUI.LastKey == 9 && focused >= 0) {
        m_apPhrases[focused]->HasFocus = false;
        m_apPhrases[(focused + 1) % c_iNumPhrases]->HasFocus = true;
        QvGUI.LastKey = 0;
    }
    m_Shell.m_pDialog->Update();
}

void COptionsScreen_QuickChatSetup::UpdateToolTips() {
    if (!OT::CanAct(OptionsScreen.m_Transition)) return;
    for (int32_t i = 0; i < c_iNumPhrases; ++i) {
        if (OT::IsOver(m_apPhrases[i])) {
            // Each box's tip carries its number; the text holds one %d.
            static std::u16string s_strTip;
            // The string is static so that the pointer given to SetToolTip outlives this call.
            s_strTip = FormatLocalisedText(u"OSTTFKP", m_pszPhraseTip, "d", {i + 1});
            SC::SetToolTip(m_apPhrases[i], s_strTip.c_str());
        }
        if (OT::IsOver(m_apTeamOnly[i])) SC::SetToolTip(m_apTeamOnly[i], m_pszTeamOnlyTip);
    }
    if (OT::IsOver(m_pRestore)) SC::SetToolTip(m_pRestore, m_pszRestoreTip);
}

void COptionsScreen_QuickChatSetup::Render() {
    if (m_Shell.m_pDialog) m_Shell.m_pDialog->Render();
}
