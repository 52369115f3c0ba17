/*
 * Runs the buddy and ignore list alerts one at a time from a first-in, first-out queue. Process
 * takes the front request into m_Current and opens the alert; on later calls it feeds the alert's
 * result to Outcome, a pure table of what each answer does, and Apply carries that out by queueing
 * server operations. A current type of 0 means that no dialog is open, and it is what lets the
 * next request in. Localise has to run before a dialog opens for its texts to be there.
 */
#include "FrontEnd/Buddies/BuddySystemDialog.h"

#include "FrontEnd/Buddies/BuddyNames.h"

#include <algorithm>
#include <string>

#include "Application/Strings/MainStringTable.h"
#include "FrontEnd/Dialogs/GeneralDialog.h"
#include "FrontEnd/IconManager/IconManager.h"
#include "FrontEnd/ServerOperation/ServerOperation.h"
#include "FrontEnd/UICommon/UICommon.h"
#include "FrontEnd/UserInterface/UserInterface.h"
#include "Network/Buddies/BuddyList.h"
#include "Network/LogIn/LogIn.h"
#include "QvSystem/QvFont/QvFontDrawing.h"
#include "QvSystem/QvGUI/QvAlertBox.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvIconText.h"
#include "QvSystem/QvGUI/QvStaticGraph.h"
#include "QvSystem/QvGUI/QvStaticText.h"
#include "QvSystem/QvGUI/QvTextButton.h"

CBuddySystemDialog BuddySystemDialog;

namespace {

using CBSD = CBuddySystemDialog;

enum ESign : int32_t { eInformation, eQuestion, eExclamation };
// Each value is an index into c_aszButtonKeys, so the two must keep the same order.
enum EButtons : int32_t { eOK, eAddCancel, eKeepCancel, eAcceptReject, eIgnoreCancel, eEraseCancel, eRemoveCancel };
constexpr const char16_t* c_aszButtonKeys[7] = {u"BDABOKB", u"BDABACB", u"BDABKCB", u"BDABARB",
                                                u"BDABICB", u"BDABECB", u"BDABRCB"};
// Format slots past the thirteen types: the locate texts by state.
enum EFormat : int32_t { eOffline = CBSD::c_iNumTypes, eOnline, eInPlay, eInChat };
// Slots 1 to 12 are the request types and 14 to 17 the locate texts. Slot 13 is null because
// FormatMessage swaps type 13 for one of those four.
constexpr const char16_t* c_aszFormatKeys[CBSD::c_iNumTypes + 4] = {
    nullptr,   u"BDABRAB", u"BDABFAB", u"BDABABR", u"BDABBAA", u"BDABAAB", u"BDABAB",  u"BDABNAB", u"BDABAI",
    u"BDABIB", u"BDABRIB", u"BDABRB",  u"BDABRI",  nullptr,    u"BDABCOF", u"BDABCON", u"BDABCPL", u"BDABCCH"};

constexpr int16_t c_iBuddyIcon = 20, c_iAddBuddy = 21, c_iIgnoreBuddy = 22, c_iRemoveBuddy = 23, c_iAccept = 58,
                  c_iCancel = 59;

// How the alert looks for one type. An icon number of 0 goes with a button the type does not have,
// or with the unused row 0.
struct SRow {
    ESign eSign;
    bool bLocateHeading;
    EButtons eButtons;
    int16_t iFirstIcon, iSecondIcon;
};
// Indexed by request type, so a new type needs a row here, a format key, a case in Outcome and a
// larger c_iNumTypes.
constexpr SRow c_aRows[CBSD::c_iNumTypes] = {
    /* 0 */ {eInformation, false, eOK, 0, 0},
    /* 1 */ {eQuestion, false, eAddCancel, c_iAddBuddy, c_iCancel},
    /* 2 */ {eQuestion, false, eKeepCancel, c_iAddBuddy, c_iCancel},
    /* 3 */ {eInformation, false, eOK, c_iAccept, 0},
    /* 4 */ {eExclamation, false, eOK, c_iAccept, 0},
    /* 5 */ {eQuestion, false, eAcceptReject, c_iAccept, c_iCancel},
    /* 6 */ {eInformation, false, eOK, c_iAccept, 0},
    /* 7 */ {eExclamation, false, eOK, c_iAccept, 0},
    /* 8 */ {eQuestion, false, eIgnoreCancel, c_iIgnoreBuddy, c_iCancel},
    /* 9 */ {eQuestion, false, eIgnoreCancel, c_iIgnoreBuddy, c_iCancel},
    /* 10 */ {eQuestion, false, eEraseCancel, c_iAddBuddy, c_iCancel},
    /* 11 */ {eQuestion, false, eRemoveCancel, c_iRemoveBuddy, c_iCancel},
    /* 12 */ {eQuestion, false, eRemoveCancel, c_iRemoveBuddy, c_iCancel},
    /* 13 */ {eInformation, true, eOK, c_iAccept, 0},
};

} // namespace

// Depends on its arguments alone. The default outcome closes nothing and queues nothing, which is
// what Process gets on each frame without an answer.
CBSD::SOutcome CBuddySystemDialog::Outcome(int32_t type, int32_t result) {
    SOutcome o;
    if (type < 1 || type >= c_iNumTypes || result < -1 || result > 1) return o;
    const bool first = result == 0, closed = result == -1;
    const auto ops = [&](EOperation a, EOperation b = eOp_None, bool clears = false) {
        o.aOps[0] = a;
        o.aOps[1] = b;
        o.bClearsSelection = clears;
    };
    switch (type) {
    case 3:
    case 4:
    // A notice with nothing to send: 0 and -1 close it, while 1, a button it does not have, leaves
    // it open.
    case 13: o.bCloses = !(result == 1); break;
    case 5:
        o.bCloses = true;
        // Closing the question counts as declining, so the other player gets an answer either way.
        ops(first ? eOp_AcceptBuddyRequest : eOp_DeclineBuddyRequest);
        break;
    case 6:
    case 7:
        // Only one button: the close button acknowledges as OK does.
        o.bCloses = first || closed;
        if (o.bCloses) ops(type == 6 ? eOp_AddingBuddy : eOp_AcknowledgingRejection);
        break;
    default:
        o.bCloses = true;
        // For the remaining questions, Cancel and the close button only close the dialog.
        if (!first) break;
        switch (type) {
        case 1:
        case 2: ops(eOp_RequestingAddBuddy); break;
        case 8: ops(eOp_AddingIgnore, eOp_None, true); break;
        // The order matters here and in type 10: the name leaves its old list before it is put on,
        // or requested for, the other.
        case 9: ops(eOp_RemovingBuddy, eOp_AddingIgnore, true); break;
        case 10: ops(eOp_RemovingIgnore, eOp_RequestingAddBuddy, true); break;
        case 11: ops(eOp_RemovingBuddy, eOp_None, true); break;
        case 12: ops(eOp_RemovingIgnore, eOp_None, true); break;
        default: break;
        }
        break;
    }
    return o;
}

// Stops at the first failure; whatever was made by then stays in the members for Destroy.
bool CBuddySystemDialog::Create() {
    if (!QvAlertBox.CreateType(m_pAlertType, "Buddy System", 128, 12, 128, 4, 64)) return false;
    if (!ApplyDialogSkin(m_pAlertType, 0xFFC0C0C0, "UI/Component/LightGreenRoundedDialogBox_Opaque")) return false;
    if (!m_pAlertType->CreateInst(m_pAlertInst, "Buddy System")) return false;
    QvAlertBoxInst* a = m_pAlertInst;
    ApplyDialogInstLook(a);
    IconManager.SetStaticGraphIcon(a->m_pHeading->m_pIcon, c_iBuddyIcon);
    a->m_pClose->m_iHotKey1 = 27;
    if (a->m_iButtonInsts > 0) a->m_ppButtons[0]->m_iHotKey1 = 13;
    return true;
}

void CBuddySystemDialog::Destroy() {
    if (m_pAlertInst) m_pAlertInst->Release();
    m_pAlertInst = nullptr;
    if (m_pAlertType) m_pAlertType->Release();
    m_pAlertType = nullptr;
}

void CBuddySystemDialog::Localise() {
    m_apszHeadings[0] = MainFastFindString(u"BDABBL");
    m_apszHeadings[1] = MainFastFindString(u"BDABLB");
    for (int32_t i = 0; i < c_iNumTypes + 4; ++i)
        m_apszFormats[i] = c_aszFormatKeys[i] ? MainFastFindString(c_aszFormatKeys[i]) : nullptr;
    for (int32_t i = 0; i < 7; ++i) m_apszButtons[i] = MainFastFindString(c_aszButtonKeys[i]);
}

void CBuddySystemDialog::Relayout() { RelayoutDialogLines(m_pAlertInst); }

// Requests are only stored here, even when no dialog is open; Process opens them later. A null
// name is stored as an empty one, and the type is not checked until Open.
void CBuddySystemDialog::Queue(int32_t type, const char16_t* name, int32_t playerId) {
    if (m_iQueued >= c_iQueueSize) {
        GeneralDialog.QueueError(u"Buddy System Dialog", u"The buddy system dialog|type queue is full!");
        return;
    }
    SRequest& r = m_aQueue[m_iQueued++];
    r.iType = type;
    BuddyNames::Copy(r.szName, name);
    r.iPlayerID = playerId;
}

// Asks the server directly, without a question first. A buddy or an ignored player gets the type 4
// notice instead.
void CBuddySystemDialog::RequestAddBuddy(const char16_t* name) {
    if (!name || !name[0] || BuddyNames::IsUsersName(name)) return;
    if (!BuddyList.IsBuddyName(name) && !IgnoreList.IsIgnored(name))
        ServerOperation.QueueRequestingAddBuddy(name);
    else
        QueueAlreadyListedNotice(name);
}

void CBuddySystemDialog::PlayOpenSound() { UICommon.PlayUISound(CUICommon::eSound_GeneralMessage); }

void CBuddySystemDialog::FormatMessage() {
    const int32_t type = m_Current.iType;
    const char16_t* name = m_Current.szName;
    int32_t slot = type;
    const char16_t* location = u"";
    if (type == 13) {
        // The selected buddy at the moment it opens; every state but 0 is online.
        const SBuddy* b = BuddyList.GetBuddyRecord(UserInterface.m_iSelectedBuddyRow);
        const int32_t state = b ? b->iStatus : 0;
        // Any state other than 0, 3 and 4 falls to the plain online text, so a new state would
        // still show as online.
        slot = state == 0 ? eOffline : state == 3 ? eInPlay : state == 4 ? eInChat : eOnline;
        if (b) location = b->szLocation;
    }
    // These formats take two strings. Slot 2 names the player twice; the in-play and in-chat texts
    // take the name and the location.
    const bool pair = slot == 2 || slot == eInPlay || slot == eInChat;
    const char16_t* second = slot == 2 ? name : location;
    char16_t place[33] = {};
    // Cuts the second string to 32 units; the zeroed 33rd is its terminator.
    for (int32_t i = 0; i < 32 && second[i]; ++i) place[i] = second[i];
    const std::u16string text =
        pair ? FormatLocalisedText(c_aszFormatKeys[slot], m_apszFormats[slot], "ss", {name, place})
             : FormatLocalisedText(c_aszFormatKeys[slot], m_apszFormats[slot], "s", {name});
    // Leaves room for the terminator: a text of 300 units is cut to 255, and the 0 goes to index
    // 255.
    const size_t n = std::min<size_t>(text.size(), c_iMessageUnits - 1);
    std::copy(text.begin(), text.begin() + n, m_szMessage);
    m_szMessage[n] = 0;
}

void CBuddySystemDialog::Open() {
    const int32_t type = m_Current.iType;
    if (type < 1 || type >= c_iNumTypes) {
        // Back to idle, so that a bad type is dropped and the next Process call goes on with the
        // queue.
        m_Current.iType = 0; // no such request
        return;
    }
    FormatMessage();
    const SRow& r = c_aRows[type];
    if (m_pAlertInst) {
        const char16_t* heading = m_apszHeadings[r.bLocateHeading ? 1 : 0];
        const char16_t* buttons = m_apszButtons[r.eButtons];
        // The texts are null until Localise has run, so empty strings stand in for them.
        m_pAlertInst->Open(heading ? heading : u"", r.eSign, m_szMessage, buttons ? buttons : u"");
        if (m_pAlertInst->m_iShownButtons > 0) IconManager.SetButtonIcon(m_pAlertInst->m_ppButtons[0], r.iFirstIcon);
        if (m_pAlertInst->m_iShownButtons > 1) IconManager.SetButtonIcon(m_pAlertInst->m_ppButtons[1], r.iSecondIcon);
    }
    PlayOpenSound();
}

// The name points into m_Current, so the operations must be queued before m_Current is reset at
// the end.
void CBuddySystemDialog::Apply(const SOutcome& outcome) {
    const char16_t* name = m_Current.szName;
    const int32_t id = m_Current.iPlayerID;
    for (EOperation op : outcome.aOps) switch (op) {
        case eOp_RequestingAddBuddy: ServerOperation.QueueRequestingAddBuddy(name); break;
        case eOp_AcceptBuddyRequest: ServerOperation.QueueAnsweringBuddyRequest(name, id, true); break;
        case eOp_DeclineBuddyRequest: ServerOperation.QueueAnsweringBuddyRequest(name, id, false); break;
        case eOp_AddingBuddy: ServerOperation.QueueAddingBuddy(name, id); break;
        case eOp_AcknowledgingRejection: ServerOperation.QueueAcknowledgingRejection(name, id); break;
        case eOp_AddingIgnore: ServerOperation.QueueAddingIgnore(name); break;
        case eOp_RemovingBuddy: ServerOperation.QueueRemovingBuddy(name); break;
        case eOp_RemovingIgnore: ServerOperation.QueueRemovingIgnore(name); break;
        case eOp_None: break;
        }
    if (outcome.bClearsSelection) {
        UserInterface.m_iSelectedPlayerID = -1;
        const int32_t type = m_Current.iType;
        // Types 9 and 11 act on a buddy, so the buddy row is cleared; types 8, 10 and 12 clear the
        // ignore row.
        if (type == 9 || type == 11)
            UserInterface.m_iSelectedBuddyRow = -1;
        else
            UserInterface.m_iSelectedIgnoreRow = -1;
    }
    if (outcome.bCloses) m_Current = SRequest{};
}

void CBuddySystemDialog::Process() {
    if (m_Current.iType == 0) {
        if (m_iQueued == 0) return;
        m_Current = m_aQueue[0];
        // Shifts the rest forward to keep the order: with three queued, entries 1 and 2 move to 0
        // and 1, entry 2 is blanked and the count becomes 2.
        std::move(m_aQueue + 1, m_aQueue + m_iQueued, m_aQueue);
        m_aQueue[--m_iQueued] = SRequest{};
        Open();
        return;
    }
    if (!m_pAlertInst) return;
    const SOutcome outcome = Outcome(m_Current.iType, m_pAlertInst->m_iResult);
    // The alert is reused, so the answer is wiped with -2, which Outcome takes as no answer; a
    // leftover 0 could otherwise answer the next request.
    if (outcome.bCloses) m_pAlertInst->m_iResult = -2;
    Apply(outcome);
}

void CBuddySystemDialog::UpdateWidgets() {
    if (m_Current.iType == 0 || !m_pAlertInst) return;
    m_pAlertInst->Update();
}

void CBuddySystemDialog::Render() {
    if (m_Current.iType == 0 || !m_pAlertInst) return;
    m_pAlertInst->Render();
}
