/*
 * Shows the program's message boxes one at a time from a first-in, first-out queue and carries out
 * the answer. The Queue functions copy their texts into an entry and pass it to Enqueue; Process
 * takes the front entry when nothing is shown, Show opens the box from the row of its type, and
 * Act runs what the pressed button stands for. A current type of 0 means that no box is up, and an
 * alert box result of -2 that it is not yet answered. Create has to come before the others, and
 * Localise before Show, which reads the looked-up strings. InstallDialogs connects all this to the
 * front end.
 */
#include "FrontEnd/Dialogs/GeneralDialog.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "Application/Settings/Owners/SettingsOwners.h"
#include "Application/Startup/Application.h"
#include "Application/Strings/MainStringTable.h"
#include "Application/System/FsEventReport.h"
#include "Application/System/FsSystem.h"
#include "FrontEnd/Dialogs/GeneralDialogNeighbours.h"
#include "FrontEnd/Dialogs/NATTestDialog.h"
#include "FrontEnd/Dialogs/ResolutionTestDialog.h"
#include "FrontEnd/FrontEndObjects/FrontEndObjects.h"
#include "FrontEnd/UICommon/UICommon.h"
#include "FrontEnd/UserInterface/UserInterfaceNeighbours.h"
#include "Game/Game/FrameTimer.h"
#include "Game/Game/Message/Replay.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GameState.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvFont/QvFontDrawing.h"
#include "QvSystem/QvGUI/QvAlertBox.h"
#include "QvSystem/QvGUI/QvCheckBox.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvDialogSign.h"
#include "QvSystem/QvGUI/QvGraphButton.h"
#include "QvSystem/QvGUI/QvIconText.h"
#include "QvSystem/QvGUI/QvStaticGraph.h"
#include "QvSystem/QvGUI/QvStaticText.h"
#include "QvSystem/QvGUI/QvTextButton.h"

CGeneralDialog GeneralDialog;

namespace {

// The order matches the four sign textures loaded in ApplyDialogSkin, because the row's value is
// passed to the alert box as a number.
enum ESign : int8_t { eInformation, eQuestion, eExclamation, eError };

// Menu icons by number.
constexpr int16_t c_iNone = 0, c_iExit = 1, c_iLogOut = 8, c_iTournament = 11, c_iReplay = 12, c_iRestoreDefaults = 24,
                  c_iCurrentChallenges = 56, c_iAccept = 58, c_iCancel = 59, c_iDelete = 60, c_iNext = 63,
                  c_iRemovePlayer = 71, c_iRank = 83, c_iGamesPlayed = 85;

constexpr int32_t c_iLogInScreen = 1, c_iLobbyScreen = 3, c_iOptionsScreen = 9, c_iHalfTimeScreen = 10,
                  c_iFullTimeScreen = 11;

// One message type. Heading and text keys are null where the caller's entry
// gives them; conversions name what a formatted text takes.
struct SRow {
    ESign eSign;
    const char16_t* szHeading;
    const char16_t* szText;
    const char16_t* szButtons;
    int16_t iFirstIcon, iSecondIcon, iHeadingIcon;
    bool bErrorSound;
};

// A row without a button key marks a type that does not exist: Show closes it at once, so such a
// number in the queue is dropped without a box.
constexpr SRow c_Unused = {eInformation, nullptr, nullptr, nullptr, 0, 0, 0, false};

// The index is the type number used by the Queue functions and by the switches in Show, Act,
// UpdateWidgets and Render, so rows cannot be moved or removed without changing all of them.
// One-button rows still name a second icon, which Show leaves out when just one button is shown.
constexpr SRow c_aRows[CGeneralDialog::c_iNumTypes] = {
    /* 0 */ c_Unused,
    /* 1 */ {eInformation, nullptr, nullptr, u"UIABOKB", c_iAccept, c_iCancel, c_iNone, false},
    /* 2 */ {eExclamation, nullptr, nullptr, u"UIABOKB", c_iAccept, c_iCancel, c_iNone, false},
    /* 3 */ {eError, nullptr, nullptr, u"UIABOKB", c_iAccept, c_iCancel, c_iNone, true},
    /* 4 */ {eError, nullptr, nullptr, u"UIABEXB", c_iExit, c_iCancel, c_iNone, true},
    /* 5 */ c_Unused,
    /* 6 */ {eQuestion, u"GDABSGRFH", u"GDABSGRFM", u"UIABYNB", c_iAccept, c_iCancel, c_iReplay, false},
    /* 7 */ {eQuestion, u"GDABDGRFH", u"GDABDGRFM", u"UIABYNB", c_iAccept, c_iCancel, c_iDelete, false},
    /* 8 */ {eQuestion, nullptr, nullptr, u"UIABYNB", c_iAccept, c_iCancel, c_iDelete, false},
    /* 9 */ {eInformation, u"GDABNGRVH", u"GDABNGRVM", u"UIABOKB", c_iAccept, c_iCancel, c_iReplay, false},
    /* 10 */ {eError, u"GDABIEH", u"GDABIEM", u"UIABOKB", c_iAccept, c_iCancel, c_iNone, true},
    /* 11 */ {eQuestion, u"GDABLOH", u"GDABLOM", u"UIABYNB", c_iAccept, c_iCancel, c_iLogOut, false},
    /* 12 */ {eInformation, u"PRABPRH", u"PRABPRM", u"UIABOKB", c_iAccept, c_iCancel, c_iNone, false},
    /* 13 */ {eInformation, u"GDABSEH", u"GDABSEM", u"UIABOKB", c_iAccept, c_iCancel, c_iNone, false},
    /* 14 */ {eExclamation, u"CDABCDH", u"CDABSHDM", u"UIABOKB", c_iAccept, c_iCancel, c_iNone, false},
    /* 15 */ c_Unused,
    /* 16 */ {eInformation, u"BSABBSH", u"BSABBSM", u"UIABOKB", c_iAccept, c_iCancel, c_iNone, false},
    /* 17 */ c_Unused,
    /* 18 */ c_Unused,
    /* 19 */ {eInformation, u"PFABPFH", u"PFABSPPF", u"UIABOKGPR", c_iAccept, c_iNext, c_iNone, false},
    /* 20 */ {eInformation, u"PFABPFH", u"PFABRGPF", u"UIABOKGPR", c_iAccept, c_iNext, c_iReplay, false},
    /* 21 */ {eInformation, u"GDABIPPOH", u"GDABIPPOM", u"UIABOKGPR", c_iAccept, c_iNext, c_iNone, false},
    /* 22 */ {eInformation, u"NTABNT", u"NTABSNF", u"UIABOKB", c_iAccept, c_iCancel, c_iNone, false},
    /* 23 */ {eInformation, u"NTABCG", u"NTABNPJ", u"UIABOKB", c_iAccept, c_iCancel, c_iNone, false},
    /* 24 */ {eQuestion, u"NTABLEAT", u"NTABSWLT", u"UIABYNB", c_iAccept, c_iCancel, c_iRemovePlayer, false},
    /* 25 */ c_Unused,
    /* 26 */ {eQuestion, u"NTABCLOT", u"NTABSWCT", u"UIABYNB", c_iAccept, c_iCancel, c_iDelete, false},
    /* 27 */ {eQuestion, u"NTABSACP", u"NTABSWSP", u"UIABYNB", c_iAccept, c_iCancel, c_iRemovePlayer, false},
    /* 28 */ {eInformation, u"NTABPRH", u"NTABPRM", u"UIABOKB", c_iAccept, c_iCancel, c_iRank, false},
    /* 29 */ {eInformation, u"TRABTRH", u"TRABTRM", u"UIABOKB", c_iAccept, c_iCancel, c_iRank, false},
    /* 30 */ {eInformation, u"GDABGSH", u"GDABAIGSM", u"UIABOKB", c_iAccept, c_iCancel, c_iGamesPlayed, false},
    /* 31 */ {eInformation, u"TRABTRUH", u"TRABTRUM", u"UIABYADNA", c_iAccept, c_iCancel, c_iTournament, false},
    /* 32 */ {eInformation, u"PCABPCH", u"PCAB5MPCM", u"UIABOKB", c_iAccept, c_iCancel, c_iNone, false},
    /* 33 */ {eInformation, u"PCABPCH", u"PCAB5MPCM", u"UIABOKB", c_iAccept, c_iCancel, c_iNone, false},
    /* 34 */ {eQuestion, u"PCABPCH", u"PCAB2MPCM", u"UIABYNB", c_iAccept, c_iCancel, c_iCurrentChallenges, false},
    /* 35 */ {eQuestion, u"PCABPCH", u"PCABWPJCM", u"UIABYNB", c_iAccept, c_iCancel, c_iCurrentChallenges, false},
    /* 36 */ {eInformation, u"PCABPCH", u"PCAB1MCCM", u"UIABOKB", c_iAccept, c_iCancel, c_iNone, false},
    /* 37 */ {eInformation, nullptr, nullptr, u"UIABOKB", c_iAccept, c_iCancel, c_iNone, false},
    /* 38 */ {eQuestion, u"QCABRDH", u"QCABRDM", u"UIABYNB", c_iAccept, c_iCancel, c_iRestoreDefaults, false},
    /* 39 */ {eQuestion, u"QCABRDH", u"QCABRDM", u"UIABYNB", c_iAccept, c_iCancel, c_iRestoreDefaults, false},
    /* 40 */ {eQuestion, u"NTABEGH", u"NTABEGM", u"UIABYNB", c_iAccept, c_iCancel, c_iGamesPlayed, false},
};

// Types whose title and text the Queue function takes at queueing (the
// caller's or the language's of that moment).
bool UsesEntryTexts(int32_t type) {
    // Type 27 is left out although it has an entry, because its title field carries a player ID
    // and a name that Show formats itself. A type added here must be queued with both texts
    // filled.
    return (type >= 1 && type <= 4) || type == 24 || type == 26 || (type >= 30 && type <= 37);
}

void CopyText(char16_t* to, size_t size, const char16_t* from) {
    // A null source gives an empty string and longer text is cut to size - 1 units. The size must
    // be at least 1, since the terminator is written in any case.
    size_t n = 0;
    for (; from && n + 1 < size && from[n]; ++n) to[n] = from[n];
    to[n] = u'\0';
}

template <size_t N>
void CopyText(char16_t (&to)[N], const char16_t* from) {
    CopyText(to, N, from);
}

template <size_t N>
void CopyText(char16_t (&to)[N], const std::u16string& from) {
    CopyText(to, N, from.c_str());
}

// Rows whose texts come from the caller have null keys, and the lookup is skipped for them.
const char16_t* Find(const char16_t* key) { return key ? MainFastFindString(key) : nullptr; }

void Report(const char* category, const std::string& text) { FsReportEvent(category, text, 0); }

} // namespace

// ---------------------------------------------------------------- roles

bool ApplyDialogSkin(QvAlertBoxType* t, uint32_t messageInactiveColour, const char* frame) {
    // Stops at the first texture or sound that fails to load and returns false, leaving what was
    // set before it in place. It works on the type and therefore has to run before instances are
    // made from it, as Create does.
    t->m_pDialogType->SetHorizFrame(0, 32, 32, 0);
    t->m_pDialogType->SetVertFrame(0, 64, 32, 0);
    if (!t->m_pDialogType->LoadTextureTypes(frame, nullptr, nullptr, nullptr)) return false;
    if (!t->m_pCloseType->LoadTextureTypes("UI/Component/CloseDialogRoundedButton_Normal",
                                           "UI/Component/CloseDialogRoundedButton_Hovered",
                                           "UI/Component/CloseDialogRoundedButton_Pressed",
                                           "UI/Component/CloseDialogRoundedButton_Disabled", nullptr) ||
        !t->m_pCloseType->LoadSoundTypes("UI/HoverOverButton", "UI/PressButton", "UI/UnpressButton"))
        return false;
    // The fonts and shadows below take four colours, one for each state, the last being the
    // inactive one; this is why the first three are equal and the fourth is dimmer or given by the
    // caller.
    constexpr uint32_t white = 0xFFFFFFFF, grey = 0xFFC0C0C0, black = 0xFF000000, darkGrey = 0xFF404040;
    t->m_pHeadingType->m_pTextType->SetFont(24, 24, 0, white, white, white, grey);
    t->m_pHeadingType->m_pTextType->SetShadow(1, 1, black, black, black, darkGrey);
    t->m_pHeadingType->m_fIconGap = 4;
    t->m_pHeadingType->m_fIconYOffset = 1;
    if (!t->m_pSignType->LoadTextureTypes(
            "UI/Component/DialogSign_InformationMark", "UI/Component/DialogSign_QuestionMark",
            "UI/Component/DialogSign_ExclamationMark", "UI/Component/DialogSign_ErrorCross"))
        return false;
    t->m_pMessageType->SetFont(20, 20, 0, black, black, black, messageInactiveColour);
    t->m_pMessageType->SetShadow(1, 1, black, black, black, darkGrey);
    // The dark-blue rounded text button, with a release sound of its own.
    QvTextButtonType* b = t->m_pButtonType;
    if (!b->LoadTextureTypes("UI/Component/DarkBlueRoundedButton_Normal", "UI/Component/DarkBlueRoundedButton_Hovered",
                             "UI/Component/DarkBlueRoundedButton_Pressed", "UI/Component/GreyRoundedButton_Disabled",
                             "UI/Component/GreyRoundedButton_Disabled") ||
        !b->LoadSoundTypes("UI/HoverOverButton", "UI/PressButton", "UI/UnpressButton"))
        return false;
    b->SetHorizFrame(0, 16, 16, 0);
    b->SetTextMargins(8, 8, 0, 0);
    b->SetTextOffsets(0, -1, 0, -1);
    b->m_pLabelType->m_fIconGap = 2;
    b->m_pLabelType->m_fIconYOffset = 1;
    b->m_pLabelType->m_pTextType->SetFont(20, 20, 0, white, white, white, grey);
    b->m_pLabelType->m_pTextType->SetShadow(1, 1, black, black, black, darkGrey);
    t->SetLayout(45, 13, 8, 6, 80, 80, 24, 160, 34, 32, 32);
    return true;
}

void ApplyDialogInstLook(QvAlertBoxInst* a) {
    // Walks the instance's heading and buttons, so the instance must exist already. The icon sizes
    // of 24 and 20 equal the font sizes that ApplyDialogSkin gives the heading and the button
    // labels.
    a->m_pHeading->m_pIcon->SetRect(0, 0, 24, 24);
    a->m_pHeading->m_pText->m_iStyle = QvFontStyle_Bordered;
    for (int32_t k = 0; k < a->m_iButtonInsts; ++k) {
        a->m_ppButtons[k]->m_pLabel->m_pIcon->SetRect(0, 0, 20, 20);
        a->m_ppButtons[k]->m_pLabel->m_pText->m_iStyle = QvFontStyle_Bordered;
    }
}

bool CGeneralDialog::Create() {
    // Type, skin, instance and look are built in this order because each needs the one before. On
    // a failure the parts already made stay in their members, where Destroy finds and releases
    // them.
    if (!QvAlertBox.CreateType(m_pAlertType, "General", 128, 16, 128, 4, 64)) return false;
    if (!ApplyDialogSkin(m_pAlertType, 0xFFC0C0C0)) return false;
    QvAlertBoxType* t = m_pAlertType;
    if (!t->CreateInst(m_pAlertInst, "General")) return false;
    QvAlertBoxInst* a = m_pAlertInst;
    ApplyDialogInstLook(a);
    GeneralDialogNeighbours.SetStaticGraphIcon(a->m_pHeading->m_pIcon, c_iNone);
    // 27 is Escape and 13 is Enter, so the keyboard can close the box or press its first button.
    // For most questions closing counts as No; type 6 shows in Act why that matters.
    a->m_pClose->m_iHotKey1 = 27;
    if (a->m_iButtonInsts > 0) a->m_ppButtons[0]->m_iHotKey1 = 13;
    return GeneralDialogNeighbours.CreateRightLabelledCheckBox(0, 0, 500, m_pCheckBox) && m_pCheckBox;
}

void CGeneralDialog::Destroy() {
    // The instance goes before the type it was created from. Clearing the pointers lets Destroy be
    // called again, or after a Create that failed halfway.
    if (m_pAlertInst) m_pAlertInst->Release();
    m_pAlertInst = nullptr;
    if (m_pAlertType) m_pAlertType->Release();
    m_pAlertType = nullptr;
    if (m_pCheckBox) m_pCheckBox->Release();
    m_pCheckBox = nullptr;
}

void CGeneralDialog::Localise() {
    if (m_pCheckBox && m_pCheckBox->m_pLabel) m_pCheckBox->m_pLabel->SetText(MainFastFindString(u"NTSTSDA"));
    // Keeps pointers into the string table instead of copies, so it has to run again when the
    // language changes. Row 0 is skipped because type 0 means no message. Texts already in the
    // queue are not touched and stay in the language they were queued in.
    for (int32_t type = 1; type < c_iNumTypes; ++type) {
        const SRow& r = c_aRows[type];
        m_apHeadings[type] = Find(r.szHeading);
        m_apTexts[type] = Find(r.szText);
        m_apButtons[type] = Find(r.szButtons);
    }
    m_pExitGameInGameText = Find(u"NTABSWE");
    m_pContinueGoPremium = Find(u"UIABCOGPR");
    m_pIncomingMessageTitle = Find(u"SNABSN");
}

void RelayoutDialogLines(QvAlertBoxInst* a) {
    if (!a) return;
    const bool rightToLeft = GeneralDialogNeighbours.LanguageIndex() == CUICommon::c_iRightToLeftLanguage;
    // Sets the alignment on each line the box has, to the right for the right-to-left language and
    // to the left for the others.
    for (int32_t i = 0; i < a->m_iLineCount; ++i)
        a->m_ppLines[i]->m_iFormat = rightToLeft ? QvFontFormat_RightJustified : QvFontFormat_LeftJustified;
}

void CGeneralDialog::Relayout() { RelayoutDialogLines(m_pAlertInst); }

// Runs in two phases. With no box up it takes the front of the queue and shows it; with one up it
// waits for a result and hands it to Act. The next message therefore appears at the earliest one
// call after an answer. With 6, 24, 30 queued, the first call shows 6 and leaves 24, 30.
void CGeneralDialog::Process() {
    if (m_iCurrentType == 0) {
        if (m_iQueued == 0) return;
        const int32_t type = m_aiQueueTypes[0];
        // The entry is copied out before the queue closes up, because Act still needs its texts
        // and value when the answer comes, long after the slot has been reused.
        m_Current = m_aQueue[0];
        std::move(m_aiQueueTypes + 1, m_aiQueueTypes + m_iQueued, m_aiQueueTypes);
        std::move(m_aQueue + 1, m_aQueue + m_iQueued, m_aQueue);
        --m_iQueued;
        Show(type, m_Current);
        return;
    }
    if (!m_pAlertInst) return;
    const int32_t result = m_pAlertInst->m_iResult;
    if (result == -2) {
        // The question about leaving a match is withdrawn without an answer once it has no point:
        // no match is running, or half time or full time has been reached and its screen is up.
        // Both the screen and the game state must agree for that.
        if (m_iCurrentType == 40) {
            const int32_t screen = GeneralDialogNeighbours.MainScreen();
            if (!GeneralDialogNeighbours.IsMatchRunning() ||
                (screen == c_iHalfTimeScreen && GameState.State == eGameState_HalfTime) ||
                (screen == c_iFullTimeScreen && GameState.State == eGameState_FullTime))
                m_iCurrentType = 0;
        }
        return;
    }
    // Back to -2 so that one answer is not acted on twice. If Act refuses the result, the box
    // stays up.
    if (Act(result)) m_pAlertInst->m_iResult = -2;
}

void CGeneralDialog::UpdateWidgets() {
    if (m_iCurrentType == 0 || !m_pAlertInst) return;
    m_pAlertInst->Update();
    // The check box is placed relative to the box, so the GUI's dialog position and colour are set
    // to the box's while it updates. They are put back at the end, which is why the cases below
    // break instead of returning; otherwise later widgets would be offset.
    QvGUI.DialogPos = m_pAlertInst->m_pDialog->m_Position;
    QvGUI.DialogBaseCol = m_pAlertInst->m_pDialog->BaseCol;
    bool* setting = nullptr;
    float y = 0;
    switch (m_iCurrentType) {
    case 9: setting = &UserInterfaceSettings.m_bCanShowGameReplayVersionDialog, y = 160; break;
    case 28: setting = &UserInterfaceSettings.m_bCanShowPlayerRankingsDialog, y = 136; break;
    case 29: setting = &UserInterfaceSettings.m_bCanShowTeamRankingsDialog, y = 136; break;
    // These two types use check boxes owned by NATTestDialog, so no setting is chosen here and the
    // shared check box stays out of it.
    case 22: NATTestDialog.UpdateStartUpCheckBox(); break;
    case 23: NATTestDialog.UpdateCreateGameCheckBox(); break;
    default: break;
    }
    if (setting && m_pCheckBox) {
        m_pCheckBox->SetRect(110, y, 32, 32);
        if (m_pCheckBox->m_pLabel) m_pCheckBox->m_pLabel->m_Position = {150, y + 6};
        m_pCheckBox->Update();
        *setting = !m_pCheckBox->IsChecked;
    }
    QvGUI.DialogPos = {0.0f, 0.0f};
    QvGUI.DialogBaseCol = 0xFFFFFFFF;
}

void CGeneralDialog::Render() {
    if (m_iCurrentType == 0 || !m_pAlertInst) return;
    m_pAlertInst->Render();
    // The types must match those in UpdateWidgets, or a check box would react without being seen
    // or be seen without reacting.
    switch (m_iCurrentType) {
    case 9:
    case 28:
    case 29:
        if (m_pCheckBox) m_pCheckBox->Render();
        break;
    case 22: NATTestDialog.RenderStartUpCheckBox(); break;
    case 23: NATTestDialog.RenderCreateGameCheckBox(); break;
    default: break;
    }
}

// ---------------------------------------------------------------- showing

void CGeneralDialog::Show(int32_t type, const SEntry& entry) {
    m_iCurrentType = type;
    // Type numbers also arrive from outside through pfnQueueGeneralDialog, so the range is tested
    // before the row is read.
    if (type <= 0 || type >= c_iNumTypes || !c_aRows[type].szButtons) {
        m_iCurrentType = 0; // no such message
        return;
    }
    const SRow& r = c_aRows[type];
    const char16_t* heading = m_apHeadings[type];
    const char16_t* buttons = m_apButtons[type];
    std::u16string text = m_apTexts[type] ? m_apTexts[type] : u"";
    switch (type) {
    case 8:
        heading = u"Replay Integrity File";
        text = u"Are you sure you wish to delete|the selected replay integrity file?";
        break;
    case 19:
    case 20: {
        const int32_t left = type == 19 ? GeneralDialogNeighbours.FreeSpectatorJoinsLeft()
                                        : GeneralDialogNeighbours.FreeReplayViewsLeft();
        // Negative counts are stored as 0; as an unsigned number -1 would become 4294967295, and
        // Act would take it for free uses left. With 3 left, the text names 3, the buttons change
        // to the continue pair and the first one starts the game or replay. With 0 left, the row's
        // own buttons stay and the first one just closes.
        m_Current.uValue = (uint32_t)std::max(left, 0);
        text = FormatLocalisedText(r.szText, m_apTexts[type], "d", {left});
        if (left > 0) buttons = m_pContinueGoPremium;
        break;
    }
    case 22:
    case 23: {
        const int32_t port = FsSystem.GetNetworkGamePort();
        // The port is passed twice because the format takes two numbers.
        text = FormatLocalisedText(r.szText, m_apTexts[type], "dd", {port, port});
        break;
    }
    case 27: {
        char16_t name[17] = {};
        // The first two units of the title hold the player ID, so the name starts at unit 2; see
        // QueueEvictPlayerQuestion.
        CopyText(name, 17, entry.szTitle + 2);
        text = FormatLocalisedText(r.szText, m_apTexts[type], "s", {name});
        break;
    }
    case 40:
        // Inside a game session the question uses another text, chosen now and not at queueing, so
        // it fits the state at the moment the box opens.
        if (GeneralDialogNeighbours.IsInGameSession()) text = m_pExitGameInGameText ? m_pExitGameInGameText : u"";
        break;
    default:
        // Types with texts of their own take both heading and text from the entry, replacing any
        // strings of the row; the others keep what Localise looked up.
        if (UsesEntryTexts(type)) {
            heading = entry.szTitle;
            text = entry.szText;
        }
        break;
    }
    // Cuts the text to the work buffer, however long the formatted string has become.
    CopyText(m_szWork, text);
    if (!m_pAlertInst) return;
    m_pAlertInst->Open(heading ? heading : u"", r.eSign, m_szWork, buttons ? buttons : u"");
    GeneralDialogNeighbours.SetStaticGraphIcon(m_pAlertInst->m_pHeading->m_pIcon, r.iHeadingIcon);
    // The shown buttons are counted after Open, which receives the button texts, so an icon goes
    // just to buttons that are really there.
    if (m_pAlertInst->m_iShownButtons > 0)
        GeneralDialogNeighbours.SetButtonIcon(m_pAlertInst->m_ppButtons[0], r.iFirstIcon);
    if (m_pAlertInst->m_iShownButtons > 1)
        GeneralDialogNeighbours.SetButtonIcon(m_pAlertInst->m_ppButtons[1], r.iSecondIcon);
    // One check box serves these three types. Without clearing it, a tick left from one message
    // would make UpdateWidgets switch off the setting of the next.
    if ((type == 9 || type == 28 || type == 29) && m_pCheckBox) m_pCheckBox->IsChecked = false;
    if (r.bErrorSound)
        GeneralDialogNeighbours.PlayErrorMessageSound();
    else
        GeneralDialogNeighbours.PlayGeneralMessageSound();
}

bool CGeneralDialog::Act(int32_t result) {
    const int32_t type = m_iCurrentType;
    // Results are -1 for closing, 0 for the first button and 1 for the second. Where a case tests
    // yes alone, closing and the second button have the same effect.
    const bool yes = result == 0, second = result == 1;
    // Every row acts on closing and on each of its buttons; a result past
    // them leaves the message up.
    if (result < -1 || result >= std::max(m_pAlertInst->m_iShownButtons, 1)) return false;
    // Cleared before the action, so whatever the action calls already sees no box shown and may
    // queue a further message. The entry in m_Current stays valid, because a new one is loaded no
    // earlier than the next Process.
    m_iCurrentType = 0;
    SGeneralDialogNeighbours& n = GeneralDialogNeighbours;
    switch (type) {
    // Fatal errors quit whichever way the box is dismissed, closing included.
    case 4: Quit(50); break;
    case 6:
        // Everything except the first button deletes the replay, and that includes closing the box
        // with Escape. The name is the one stored at queueing.
        if (!yes) Replay.DeleteReplayFile(m_Current.szReplayName);
        break;
    case 7:
        if (yes) n.DeleteSelectedReplay();
        break;
    case 8:
        if (yes) n.DeleteSelectedReplayIntegrityFile();
        break;
    case 10:
        OpenSettingURL(SApplicationSettings::eWebAddress_Download, "Open download URL", "DownloadURL",
                       m_bDownloadReported);
        // Quit just starts a countdown, so the address opened above and the report are dealt with
        // before the program ends. The cases that open a page use the longer 250.
        Quit(250);
        break;
    case 11:
        if (yes) n.PerformLogOutProcess();
        break;
    case 12: {
        // GotoURL opens only http and https addresses, never through a shell.
        const std::u16string address = n.RedirectionAddress();
        GotoURL(address.c_str());
        Report("UI", "Open redirection URL");
        Quit(250);
        break;
    }
    case 13:
        Report("Login", "Session ended - exiting client");
        Quit(50);
        break;
    case 14: Quit(100); break;
    case 16:
        // Closing does nothing here; the page opens on the first button alone.
        if (yes)
            OpenSettingURL(SApplicationSettings::eWebAddress_BrowserSecurity, "Open browser security URL",
                           "BrowserSecurityURL", m_bBrowserSecurityReported);
        break;
    case 19:
    case 20:
        // The value Show stored decides this: with no free use left, the first button just
        // dismisses the box. The second button leads to the subscription page in either case.
        if (yes && m_Current.uValue > 0) {
            if (type == 19)
                n.JoinSelectedGameAsSpectator();
            else
                n.PlaySelectedReplay();
        }
        if (second) OpenBuySubscriptionURL();
        break;
    case 21:
        if (second) OpenBuySubscriptionURL();
        break;
    case 24:
        if (yes) n.QueueLeavingTeam();
        break;
    case 26:
        if (yes) n.QueueClosingTeam();
        break;
    case 27:
        if (yes) {
            uint32_t id = 0;
            // The ID was stored as raw bytes across two text units, so it is copied back by bytes
            // and not read through a cast pointer.
            std::memcpy(&id, m_Current.szTitle, sizeof id);
            char16_t name[17] = {};
            CopyText(name, 17, m_Current.szTitle + 2);
            n.QueueEvictingPlayerFromTeam(id, name);
        }
        break;
    // Any dismissal goes to the lobby screen, since the message asks nothing.
    case 30: n.GoToLobbyScreen(); break;
    case 31:
        if (yes) {
            Report("UI", "Tournament Rules: Yes, I Agree button pressed!");
            n.JoinSelectedTournament();
        } else {
            // Closing the box is reported as not agreeing, and the tournament is not joined.
            Report("UI", "Tournament Rules: I Do Not Agree button pressed!");
        }
        break;
    case 34:
    case 35:
        if (yes) {
            // The team screen is opened before its list of challenges is selected, and the game
            // mode is set for the online match that is to follow.
            n.GoToMyTeamScreen();
            n.ShowCurrentChallenges();
            GameMode = eGameMode_OnlineMatch;
        }
        break;
    case 37:
        // Pairs with the increment in QueueIncomingMessage; the test keeps the count from going
        // below zero.
        if (m_iIncomingMessages > 0) --m_iIncomingMessages;
        if (n.MainScreen() == c_iLobbyScreen) n.QueueRefreshingCurrentGameList();
        break;
    case 38:
        if (yes) n.RestoreDefaultBindings();
        break;
    case 39:
        if (yes) n.RestoreDefaultPhrases();
        break;
    case 40:
        if (yes) n.LeaveCurrentMatch();
        break;
    // The remaining types are plain notices: dismissing them has no effect beyond clearing the
    // current type.
    default: break;
    }
    return true;
}

// Sets the countdown and returns, so the current frame runs to its end. A later call replaces the
// number, whether it is longer or shorter.
void CGeneralDialog::Quit(int32_t frames) { Application.m_iQuitCountdown = frames; }

void CGeneralDialog::OpenSettingURL(int32_t address, const char* opened, const char* name, bool& reported) {
    const char16_t* url = ApplicationSettings.m_aszWebAddresses[address];
    if (url[0]) {
        GotoURL(url);
        Report("UI", opened);
    } else if (!reported) {
        reported = true;
        Report("Settings", std::string(name) + " is missing from " + QvConfig.LocalLanguage + ".set!");
    }
}

void CGeneralDialog::OpenBuySubscriptionURL() {
    const char16_t* url = ApplicationSettings.m_aszWebAddresses[SApplicationSettings::eWebAddress_BuySubscription];
    if (url[0]) {
        // Goes through GotoAccountURL where the other addresses use GotoURL, which is why
        // OpenSettingURL does not serve here.
        GotoAccountURL(url);
        Report("UI", "Open buy subscription URL");
    } else if (!m_bBuySubscriptionReported) {
        m_bBuySubscriptionReported = true;
        Report("Settings", std::string("BuySubscriptionURL is missing from ") + QvConfig.LocalLanguage + ".set!");
    }
}

void CGeneralDialog::PlayErrorSound() { GeneralDialogNeighbours.PlayErrorMessageSound(); }

// ---------------------------------------------------------------- queue

void CGeneralDialog::Enqueue(int32_t type, const SEntry* entry) {
    // A full queue drops the new message without telling the caller; QueueIncomingMessage compares
    // the count before and after to find out.
    if (m_iQueued >= c_iQueueSize) return;
    m_aiQueueTypes[m_iQueued] = type;
    // Without an entry the slot keeps what an earlier message left in it. Types that read their
    // entry, meaning those in UsesEntryTexts and types 6 and 27, therefore need one.
    if (entry) m_aQueue[m_iQueued] = *entry;
    ++m_iQueued;
}

void CGeneralDialog::Cancel(int32_t type, bool alsoQueued) {
    // Takes down a shown message without calling Act, so no answer is carried out.
    if (m_iCurrentType == type) m_iCurrentType = 0;
    if (!alsoQueued) return;
    int32_t kept = 0;
    // Closes the gaps while keeping the order. Cancelling 32 in 32, 30, 32, 33 moves 30 to slot 0
    // and 33 to slot 1 and leaves a count of 2.
    for (int32_t i = 0; i < m_iQueued; ++i) {
        if (m_aiQueueTypes[i] == type) continue;
        if (kept != i) {
            m_aiQueueTypes[kept] = m_aiQueueTypes[i];
            m_aQueue[kept] = m_aQueue[i];
        }
        ++kept;
    }
    m_iQueued = kept;
}

void CGeneralDialog::EnqueueText(int32_t type, const char16_t* title, const char16_t* text, uint32_t value) {
    // Both texts are copied and cut to the entry's size, so callers may pass the buffer of a
    // temporary string that is gone after the call.
    SEntry entry;
    CopyText(entry.szTitle, title);
    CopyText(entry.szText, text);
    entry.uValue = value;
    Enqueue(type, &entry);
}

bool CGeneralDialog::IsLogInScreenCurrent() const { return GeneralDialogNeighbours.MainScreen() == c_iLogInScreen; }

void CGeneralDialog::QueueInformation(const char16_t* title, const char16_t* text) { EnqueueText(1, title, text); }
void CGeneralDialog::QueueWarning(const char16_t* title, const char16_t* text) { EnqueueText(2, title, text); }
void CGeneralDialog::QueueError(const char16_t* title, const char16_t* text) { EnqueueText(3, title, text); }
void CGeneralDialog::QueueFatalError(const char16_t* title, const char16_t* text) { EnqueueText(4, title, text); }

void CGeneralDialog::QueueKeepReplayQuestion() {
    // The name the recorder has just written the replay under: a later
    // recording must not move what No deletes.
    SEntry entry;
    CopyText(entry.szReplayName, Replay.m_szDescription);
    Enqueue(6, &entry);
}

void CGeneralDialog::QueueDeleteReplayQuestion() { Enqueue(7, nullptr); }
void CGeneralDialog::QueueDeleteReplayIntegrityFileQuestion() { Enqueue(8, nullptr); }
void CGeneralDialog::QueueReplayVersionNotice() { Enqueue(9, nullptr); }
void CGeneralDialog::QueueInstallationError() { Enqueue(10, nullptr); }
void CGeneralDialog::QueueLogOutQuestion() { Enqueue(11, nullptr); }
void CGeneralDialog::QueueRedirectionNotice() { Enqueue(12, nullptr); }
void CGeneralDialog::QueueSessionEndedNotice() { Enqueue(13, nullptr); }
void CGeneralDialog::QueueStatisticsRefusedNotice() { Enqueue(14, nullptr); }
void CGeneralDialog::QueueBrowserSecurityNotice() { Enqueue(16, nullptr); }
void CGeneralDialog::QueuePremiumSpectateNotice() { Enqueue(19, nullptr); }
void CGeneralDialog::QueuePremiumReplayNotice() { Enqueue(20, nullptr); }
void CGeneralDialog::QueuePremiumItemNotice() { Enqueue(21, nullptr); }
void CGeneralDialog::QueueNATWarning() { Enqueue(22, nullptr); }
void CGeneralDialog::QueueCreateGameNATWarning() { Enqueue(23, nullptr); }

void CGeneralDialog::QueueLeaveTeamQuestion(const char16_t* teamName) {
    // The text is formatted at once because the entry has no field for the team name; a later
    // change of the team's name does not alter a waiting question. The key goes along with the
    // found string so that the formatter knows which text it is.
    EnqueueText(24, MainFastFindString(u"NTABLEAT"),
                FormatLocalisedText(u"NTABSWLT", MainFastFindString(u"NTABSWLT"), "s", {teamName}).c_str());
}

void CGeneralDialog::QueueCloseTeamQuestion(const char16_t* teamName) {
    EnqueueText(26, MainFastFindString(u"NTABCLOT"),
                FormatLocalisedText(u"NTABSWCT", MainFastFindString(u"NTABSWCT"), "s", {teamName}).c_str());
}

void CGeneralDialog::QueueEvictPlayerQuestion(uint32_t playerID, const char16_t* playerName) {
    SEntry entry;
    // Packs two values into the title: the four bytes of the ID fill units 0 and 1, and the name
    // follows from unit 2, with up to 16 characters and a terminator. "Ann" takes units 2 to 4 and
    // ends at 5. Show and Act unpack the same layout, so all three have to change together.
    std::memcpy(entry.szTitle, &playerID, sizeof playerID);
    CopyText(entry.szTitle + 2, 17, playerName);
    Enqueue(27, &entry);
}

void CGeneralDialog::QueuePlayerRankingsNotice() { Enqueue(28, nullptr); }
void CGeneralDialog::QueueTeamRankingsNotice() { Enqueue(29, nullptr); }

void CGeneralDialog::QueueAlreadyInGameSessionNotice() {
    // Shown as it stands: a "%" in a translation is no format here.
    EnqueueText(30, MainFastFindString(u"GDABGSH"), MainFastFindString(u"GDABAIGSM"));
}

void CGeneralDialog::QueueTournamentRulesQuestion(int32_t value) {
    EnqueueText(31, MainFastFindString(u"TRABTRUH"),
                FormatLocalisedText(u"TRABTRUM", MainFastFindString(u"TRABTRUM"), "d", {value}).c_str(),
                (uint32_t)value);
}

void CGeneralDialog::QueueChallengeSoonNotice(const char16_t* opponentName) {
    // On the log-in screen the notice is dropped, not held back, and the deadline below is left
    // alone.
    if (IsLogInScreenCurrent()) return;
    // Puts the start deadline 15 seconds before the current frame, so it has already passed; at 50
    // frames per second that is 750 frames back. QueueChallengeStartingNotice later sets one that
    // lies ahead.
    GeneralDialogNeighbours.SetStartDeadline(FsSystem.m_iFrameCounter - 15 * CFrameTimer::FramesPerSecond());
    EnqueueText(32, MainFastFindString(u"PCABPCH"),
                FormatLocalisedText(u"PCAB5MPCM", MainFastFindString(u"PCAB5MPCM"), "sd", {opponentName, 5}).c_str());
}

void CGeneralDialog::QueueChallengeReadyNotice(const char16_t* opponentName, uint32_t gameID) {
    // The earlier notice is out of date from here on, so it is withdrawn before the returns below,
    // whether or not a new message follows.
    Cancel(32, true);
    if (IsLogInScreenCurrent()) return;
    SGeneralDialogNeighbours& n = GeneralDialogNeighbours;
    n.SetStartDeadline(FsSystem.m_iFrameCounter - 15 * CFrameTimer::FramesPerSecond());
    bool ready = true;
    if (n.IsInGameSession()) {
        // Already in the right game, so there is nothing to say. In another session ready stays
        // true and the player gets the plain notice 33. Outside a session it depends on whether
        // the current challenges are on the screen; if not, question 34 offers to go there.
        if (n.GameSessionID() == gameID) return;
    } else {
        ready = n.MainScreen() == 6 && n.IsShowingCurrentChallenges();
    }
    const char16_t* title = MainFastFindString(u"PCABPCH");
    if (ready) // the text of the notice five minutes before, with 2, as it always was
        EnqueueText(
            33, title,
            FormatLocalisedText(u"PCAB5MPCM", MainFastFindString(u"PCAB5MPCM"), "sd", {opponentName, 2}).c_str());
    else
        EnqueueText(
            34, title,
            FormatLocalisedText(u"PCAB2MPCM", MainFastFindString(u"PCAB2MPCM"), "sd", {opponentName, 2}).c_str());
}

void CGeneralDialog::QueueChallengeWaitingQuestion(const char16_t* opponentName) {
    // Both forms of the previous notice are withdrawn first, as either may be shown or waiting,
    // and this holds even if the returns below suppress the new question.
    Cancel(33, true);
    Cancel(34, true);
    SGeneralDialogNeighbours& n = GeneralDialogNeighbours;
    if (IsLogInScreenCurrent() || n.IsInGameSession()) return;
    if (n.MainScreen() == 6 && n.IsShowingCurrentChallenges()) return;
    EnqueueText(35, MainFastFindString(u"PCABPCH"),
                FormatLocalisedText(u"PCABWPJCM", MainFastFindString(u"PCABWPJCM"), "s", {opponentName}).c_str());
}

void CGeneralDialog::QueueChallengeStartingNotice(uint32_t gameID) {
    SGeneralDialogNeighbours& n = GeneralDialogNeighbours;
    // Applies just to a player who is in the session of this very game; an ID of 0 names no game
    // and must not match a session without one.
    if (gameID == 0 || !n.IsInGameSession() || n.GameSessionID() != gameID || IsLogInScreenCurrent()) return;
    // The deadline lies 60 seconds ahead, 3000 frames at 50 per second. It is set before the shirt
    // test, so it also holds for a player who has a shirt and gets no message.
    n.SetStartDeadline(FsSystem.m_iFrameCounter + 60 * CFrameTimer::FramesPerSecond());
    if (n.HoldsShirtInGame(gameID)) return;
    EnqueueText(36, MainFastFindString(u"PCABPCH"),
                FormatLocalisedText(u"PCAB1MCCM", MainFastFindString(u"PCAB1MCCM"), "d", {60}).c_str());
}

void CGeneralDialog::QueueIncomingMessage(const char16_t* sender, const char16_t* title, const char16_t* text,
                                          uint32_t messageID) {
    // Done before anything can return, so a message is marked as read even if the log-in screen or
    // a full queue keeps it from being shown.
    if (messageID != c_uNoMessageID) GeneralDialogNeighbours.QueueMarkingMessageAsRead(messageID);
    if (IsLogInScreenCurrent()) return;
    // Server texts are joined, never used as a format; each part is cut to
    // what the entry holds.
    char16_t part[c_iTextSize] = {};
    std::u16string body;
    if (sender) {
        CopyText(part, c_iTitleSize, sender);
        // Sender and text are joined by a bar: "Ann" and "Hello" give "Ann|Hello". Without a
        // sender the body is the text alone.
        body = part;
        body += u'|';
    }
    CopyText(part, text);
    body += part;
    // The buffer is used again for the title, which is possible because body already has its own
    // copy of the text. A null or empty title leaves it empty, and the standard title is used
    // instead.
    CopyText(part, c_iTitleSize, title);
    const bool untitled = part[0] == u'\0';
    const int32_t before = m_iQueued;
    EnqueueText(37,
                untitled ? (m_pIncomingMessageTitle ? m_pIncomingMessageTitle : MainFastFindString(u"SNABSN")) : part,
                body.c_str(), messageID);
    // A message the full queue dropped is never dismissed: counted, it would
    // keep the new-message indicator blinking for the rest of the run.
    if (m_iQueued > before) ++m_iIncomingMessages;
}

void CGeneralDialog::QueueRestoreDefaultBindingsQuestion() { Enqueue(38, nullptr); }
void CGeneralDialog::QueueRestoreDefaultPhrasesQuestion() { Enqueue(39, nullptr); }
void CGeneralDialog::QueueExitGameQuestion() { Enqueue(40, nullptr); }

// Lists the waiting types in the order they will be shown, such as "6,24,30". The message on the
// screen is not among them, since Process has taken it out of the queue.
std::string GeneralDialogQueueProbe() {
    std::string out;
    for (int32_t i = 0; i < GeneralDialog.QueuedCount(); ++i)
        out += (i ? "," : "") + std::to_string(GeneralDialog.QueuedType(i));
    return out.empty() ? "none" : out;
}

// ---------------------------------------------------------------- install

void InstallDialogs() {
    UserInterfaceNeighbours.ProbeDialog = [] { return std::to_string(GeneralDialog.CurrentType()); };
    UserInterfaceNeighbours.ProbeQueue = [] { return GeneralDialogQueueProbe(); };
    // Above the screens; the resolution question only where it is asked, on
    // the options screen.
    UserInterfaceNeighbours.RenderDialogs = [] {
        // Later calls draw over earlier ones, so the general message covers the buddy windows and
        // the resolution question covers everything here.
        FrontEndObjects.Call(FrontEnd_BuddyQuickMenu, FrontEndRole_Render);
        FrontEndObjects.Call(FrontEnd_BuddySystemDialog, FrontEndRole_Render);
        GeneralDialog.Render();
        if (GeneralDialogNeighbours.MainScreen() == c_iOptionsScreen) ResolutionTestDialog.Render();
    };
    UserInterfaceNeighbours.OpenBuySubscriptionURL = [] { GeneralDialog.OpenBuySubscriptionURL(); };
    UserInterfaceNeighbours.IsGeneralDialogShown = [] { return GeneralDialog.CurrentType() != 0; };
    UserInterfaceNeighbours.IsResolutionTestDialogOpen = [] { return ResolutionTestDialog.IsActive(); };
    // The loop's start, once the player settings are read.
    UserInterfaceNeighbours.PrepareNatTestDialog = [] { NATTestDialog.SyncCheckBoxes(); };

    SFrontEndRecord& general = FrontEndObjects[FrontEnd_GeneralDialog];
    general.Create = [] { return GeneralDialog.Create(); };
    general.Roles[FrontEndRole_Destroy] = [] { GeneralDialog.Destroy(); };
    general.Roles[FrontEndRole_Localise] = [] { GeneralDialog.Localise(); };
    general.Roles[FrontEndRole_Relayout] = [] { GeneralDialog.Relayout(); };
    general.Roles[FrontEndRole_Process] = [] { GeneralDialog.Process(); };
    general.Roles[FrontEndRole_UpdateWidgets] = [] { GeneralDialog.UpdateWidgets(); };
    general.Roles[FrontEndRole_Render] = [] { GeneralDialog.Render(); };
    // The NAT dialog has no role for updating or drawing widgets, because its check boxes appear
    // inside the general dialog's types 22 and 23, which call them directly.
    SFrontEndRecord& nat = FrontEndObjects[FrontEnd_NATTestDialog];
    nat.Create = [] { return NATTestDialog.Create(); };
    nat.Roles[FrontEndRole_Destroy] = [] { NATTestDialog.Destroy(); };
    nat.Roles[FrontEndRole_Localise] = [] { NATTestDialog.Localise(); };
    nat.Roles[FrontEndRole_Process] = [] { NATTestDialog.Process(); };
    SFrontEndRecord& resolution = FrontEndObjects[FrontEnd_ResolutionTestDialog];
    resolution.Create = [] { return ResolutionTestDialog.Create(); };
    resolution.Roles[FrontEndRole_Destroy] = [] { ResolutionTestDialog.Destroy(); };
    resolution.Roles[FrontEndRole_Localise] = [] { ResolutionTestDialog.Localise(); };
    resolution.Roles[FrontEndRole_Relayout] = [] { ResolutionTestDialog.Relayout(); };
    resolution.Roles[FrontEndRole_Process] = [] { ResolutionTestDialog.Process(); };
    resolution.Roles[FrontEndRole_Render] = [] { ResolutionTestDialog.Render(); };

    UserInterfaceSettings.pfnQueueGeneralDialog = [](int32_t type) {
        switch (type) {
        // Type 6 must go through its own function, which stores the replay's name; queued without
        // an entry, Act would have no right name to delete. The default passes no entry and so
        // suits the types whose texts come from the table.
        case 6: GeneralDialog.QueueKeepReplayQuestion(); break;
        case 16: GeneralDialog.QueueBrowserSecurityNotice(); break;
        default: GeneralDialog.Enqueue(type, nullptr); break;
        }
    };
}
