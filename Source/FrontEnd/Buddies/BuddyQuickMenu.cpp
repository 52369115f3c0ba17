/*
 * Builds the pop-up menus from constant tables, opens one at a time for the selected player or
 * team, and turns a picked item into a server operation, an overlay or a dialog question. The Open
 * functions set which items are enabled or visible from the selection of that moment.
 * UpdateWidgets polls the menus and hands a pick to Act, which reads the selection again through
 * Subject instead of remembering whom the menu was opened for. Create has to succeed before the
 * menus can be used, and Localise then replaces the English labels it put in.
 */
#include "FrontEnd/Buddies/BuddyQuickMenu.h"

#include "FrontEnd/Buddies/BuddyNames.h"

#include <algorithm>
#include <string>

#include "Application/Strings/MainStringTable.h"
#include "Application/System/FsEventReport.h"
#include "FrontEnd/Buddies/BuddySystemDialog.h"
#include "FrontEnd/ChatRoomView/ChatRoomView.h"
#include "FrontEnd/IconManager/IconManager.h"
#include "FrontEnd/Overlays/Information/InformationOverlays.h"
#include "FrontEnd/Overlays/Invitations/InvitationOverlays.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/ServerOperation/ServerOperation.h"
#include "FrontEnd/UserInterface/UserInterface.h"
#include "Network/Buddies/BuddyList.h"
#include "Network/LogIn/LogIn.h"
#include "Network/NetworkGame/NetworkGame.h"
#include "Network/Teams/TeamManager.h"
#include "QvSystem/QvGUI/QvQuickMenu.h"

CBuddyQuickMenu BuddyQuickMenu;

namespace {

using QM = CBuddyQuickMenu;

// The look of an item, the same in each menu that has it: the key of its translated text, the
// English label used until Localise runs, and the number given to IconManager.
struct SItemLook {
    const char16_t* szKey;
    const char16_t* szEnglish;
    int16_t iIcon;
};
// Indexed by EItem, so the rows must keep the enum's order: eItem_IgnoreBuddy is 4 and takes row
// 4, BSQMIB with icon 22. A row out of place would show another item's label and icon on an item
// that still acts as itself.
constexpr SItemLook c_aItems[QM::eItem_Count] = {
    {nullptr, u"", 0},
    {u"BSQMPD", u"Player details", 26},
    {u"BSQMTD", u"Team details", 27},
    {u"BSQMLB", u"Locate buddy", 25},
    {u"BSQMIB", u"Ignore buddy", 22},
    {u"BSQMRB", u"Remove buddy", 23},
    {u"BSQMRFIL", u"Remove from ignore list", 23},
    {u"BSQMABL", u"Add to buddy list", 21},
    {u"BSQMAIL", u"Add to ignore list", 22},
    {u"BSQMPL", u"Player levels", 35},
    {u"BSQMCL", u"Country location", 36},
    {u"BSQMIPJT", u"Invite player to join team", 70},
    {u"BSQMCA", u"Cancel", 59},
};

// One menu as data. Only the first iCount items are added; the unused tail of aItems is
// eItem_None, which is 0.
struct SMenuLayout {
    const char* szName;
    const char* szSource; // in the invalid-id reports
    QM::EItem aItems[8];
    int32_t iCount;
    uint32_t uSeparatorsAfter; // bit per item index
};
// Turns positions in a menu, not item ids, into a mask: Bits({0, 2, 4}) is 1 + 4 + 16 = 21. The
// rows below leave out the last position, so no menu ends in a separator.
constexpr uint32_t Bits(std::initializer_list<int> at) {
    uint32_t b = 0;
    for (int i : at) b |= 1u << i;
    return b;
}
using enum QM::EItem;
// Seven items for both chat room menus; the final eItem_None only fills the array.
constexpr QM::EItem c_aChatItems[8] = {eItem_PlayerDetails,   eItem_TeamDetails,     eItem_AddToBuddyList,
                                       eItem_AddToIgnoreList, eItem_CountryLocation, eItem_InvitePlayer,
                                       eItem_Cancel,          eItem_None};
constexpr QM::EItem c_aPlayerItems[8] = {eItem_PlayerDetails, eItem_AddToBuddyList,  eItem_AddToIgnoreList,
                                         eItem_PlayerLevels,  eItem_CountryLocation, eItem_Cancel,
                                         eItem_None,          eItem_None};
// Indexed by EMenu, in the enum's order. In the rows with {} the count and the mask describe a
// shared list, so a change to c_aChatItems or c_aPlayerItems must be matched in both rows that use
// it.
const SMenuLayout c_aMenus[QM::eMenu_Count] = {
    {"Buddy",
     "BUDDY LIST",
     {eItem_PlayerDetails, eItem_TeamDetails, eItem_LocateBuddy, eItem_IgnoreBuddy, eItem_RemoveBuddy,
      eItem_CountryLocation, eItem_InvitePlayer, eItem_Cancel},
     8,
     Bits({1, 2, 4, 5, 6})},
    {"Ignore",
     "IGNORE LIST",
     {eItem_PlayerDetails, eItem_RemoveFromIgnoreList, eItem_CountryLocation, eItem_Cancel},
     4,
     Bits({0, 1, 2})},
    {"Normal Chatroom", "LOBBY CHATROOM", {}, 7, Bits({1, 3, 4, 5})},
    {"Pregame Chatroom", "PREGAME CHATROOM", {}, 7, Bits({1, 3, 4, 5})},
    {"My Team Players", "MY TEAM PLAYERS LIST", {}, 6, Bits({0, 2, 4})},
    {"Player Rankings", "PLAYER RANKS", {}, 6, Bits({0, 2, 4})},
    {"Team Rankings", "TEAM RANKS", {eItem_TeamDetails, eItem_CountryLocation, eItem_Cancel}, 3, Bits({0, 1})},
};

// Create and Localise must both get their items here: read directly, aItems would give eItem_None
// for the four menus that use a shared list.
const QM::EItem* ItemsOf(QM::EMenu menu) {
    switch (menu) {
    case QM::eMenu_NormalChatroom:
    case QM::eMenu_PregameChatroom: return c_aChatItems;
    case QM::eMenu_MyTeamPlayers:
    case QM::eMenu_PlayerRankings: return c_aPlayerItems;
    default: return c_aMenus[menu].aItems;
    }
}

// Team id 0 counts as a team; a negative id means none.
bool UserHasTeam() { return TeamManager.GetTeamID(false) >= 0; }

// Gives, for example, "Requested TEAM DETAILS from TEAM RANKS with invalid team ID".
void ReportInvalid(const char* what, const char* source, const char* id) {
    FsReportEvent("UI", std::string("Requested ") + what + " from " + source + " with invalid " + id + " ID", 0);
}

} // namespace

// Null gives false. A name that passes here passes CanIgnore too, but a buddy who is not ignored
// passes only CanIgnore.
bool CanAddAsBuddy(const char16_t* name) {
    return name && !BuddyNames::IsUsersName(name) && !BuddyList.IsBuddyName(name) &&
           !IgnoreList.IsIgnored(name);
}

// Being a buddy does not rule a name out, because Act has a separate question for ignoring a
// buddy.
bool CanIgnore(const char16_t* name) {
    return name && !BuddyNames::IsUsersName(name) && !IgnoreList.IsIgnored(name);
}

// The seven instances share one type, which holds their look. A failure returns at once and leaves
// what was already made in the members, where Destroy releases it.
bool CBuddyQuickMenu::Create() {
    if (!QvQuickMenu.CreateType(m_pType, "General")) return false;
    QvQuickMenuType* t = m_pType;
    t->SetTextPads(4, 8, 4, 4);
    t->SetBorders(24, 32, 24, 32);
    t->SetContentOffsets(12, 20, 12, 20);
    t->SetColumns(32, 8, 12);
    t->SetIconPlace(4, 2, 28, 28);
    t->SetItemBoxHorizFrame(0, 24, 45, 52, 32, 0);
    t->SetItemBoxVertFrame(0, 24, 36, 32, 0);
    t->SetSelectorHorizFrame(0, 12, 12, 0);
    t->SetSelectorVertFrame(0, 12, 12, 0);
    t->SetFont(24, 24, 0xFF000000, 0xFFFFFFFF, 0xFF808080);
    if (!t->LoadTextureTypes("UI/Component/ItemBox_Normal", "UI/Component/ItemBox_Normal",
                             "UI/Component/ItemSelector_Normal", "UI/Component/ItemSelector_Disabled") ||
        !t->LoadSoundTypes("UI/MoveSlider", "UI/PressButton", "UI/UnpressButton"))
        return false;
    for (int32_t m = 0; m < eMenu_Count; ++m) {
        const SMenuLayout& layout = c_aMenus[m];
        if (!t->CreateInst(m_apMenus[m], layout.szName)) return false;
        const EItem* items = ItemsOf(EMenu(m));
        for (int32_t i = 0; i < layout.iCount; ++i) {
            const SItemLook& look = c_aItems[items[i]];
            if (!m_apMenus[m]->AddItem(items[i], look.szEnglish, IconManager.Icon(look.iIcon))) return false;
            // The shift is done before the &. The buddy menu's mask is 118: position 3 gives 118
            // >> 3 = 14, lowest bit clear, so Ignore and Remove stay together; position 4 gives 7,
            // lowest bit set, so a separator follows Remove.
            m_apMenus[m]->SetItemSeparator(items[i], (layout.uSeparatorsAfter >> i & 1u) != 0);
        }
    }
    return true;
}

// The instances go before the type they were created from. The pointers are cleared so that a
// second call does nothing and the other methods skip the menus.
void CBuddyQuickMenu::Destroy() {
    for (QvQuickMenuInst*& menu : m_apMenus) {
        if (menu) menu->Release();
        menu = nullptr;
    }
    if (m_pType) m_pType->Release();
    m_pType = nullptr;
}

void CBuddyQuickMenu::Localise() {
    MainFastFindString(u"BSQMRIB"); // looked up, not shown
    for (int32_t m = 0; m < eMenu_Count; ++m) {
        if (!m_apMenus[m]) continue;
        const EItem* items = ItemsOf(EMenu(m));
        for (int32_t i = 0; i < c_aMenus[m].iCount; ++i)
            m_apMenus[m]->SetItemText(items[i], MainFastFindString(c_aItems[items[i]].szKey));
    }
}

// Covers these seven menus only, not other quick menus of the GUI system.
bool CBuddyQuickMenu::IsAnyOpen() const {
    return std::any_of(std::begin(m_apMenus), std::end(m_apMenus), [](QvQuickMenuInst* m) { return m && m->IsOpen; });
}

// The closing comes first, so a null return still leaves the earlier menus closed. The selection
// is reset because the instance is reused and would otherwise keep the one from its last opening.
QvQuickMenuInst* CBuddyQuickMenu::OpenMenu(EMenu menu, float x, float y) {
    QvQuickMenu.CloseAllInsts();
    QvQuickMenuInst* m = m_apMenus[menu];
    if (!m) return nullptr;
    m->IsOpen = true;
    m->m_iSelected = 0;
    m->SetPos(x, y);
    return m;
}

void CBuddyQuickMenu::OpenForBuddy(float x, float y) {
    QvQuickMenuInst* m = OpenMenu(eMenu_Buddy, x, y);
    if (!m) return;
    const SBuddy* b = BuddyList.GetBuddyRecord(UserInterface.m_iSelectedBuddyRow);
    // The instance keeps its item states between openings, so each state is set both ways here;
    // otherwise the previous buddy's would remain. With no buddy record all three come out false.
    m->SetItemEnabled(eItem_TeamDetails, b && b->team.iTeamID >= 0);
    // Hidden unless the user has a team and the buddy's status is not 0, the offline state; for
    // the user's own name it is shown but disabled.
    m->SetItemVisible(eItem_InvitePlayer, b && UserHasTeam() && b->iStatus != 0);
    m->SetItemEnabled(eItem_InvitePlayer, b && !BuddyNames::IsUsersName(b->szName));
}

void CBuddyQuickMenu::OpenForIgnored(float x, float y) { OpenMenu(eMenu_Ignore, x, y); }

// The caller works out addBuddy and addIgnore; the team and invitation items depend on the
// participant selected in list 0.
void CBuddyQuickMenu::OpenForChatRoomUser(float x, float y, bool addBuddy, bool addIgnore) {
    QvQuickMenuInst* m = OpenMenu(eMenu_NormalChatroom, x, y);
    if (!m) return;
    const SChatParticipant* p = ChatRoomView.GetSelectedParticipant(0);
    m->SetItemEnabled(eItem_TeamDetails, p && p->iTeamID >= 0);
    m->SetItemEnabled(eItem_AddToBuddyList, addBuddy);
    m->SetItemEnabled(eItem_AddToIgnoreList, addIgnore);
    m->SetItemVisible(eItem_InvitePlayer, UserHasTeam());
    m->SetItemEnabled(eItem_InvitePlayer, p && !BuddyNames::IsUsersName(p->szName));
}

void CBuddyQuickMenu::OpenForPreGameUser(float x, float y, bool addBuddy, bool addIgnore) {
    QvQuickMenuInst* m = OpenMenu(eMenu_PregameChatroom, x, y);
    if (!m) return;
    const SChatParticipant* p = ChatRoomView.GetSelectedParticipant(1);
    m->SetItemEnabled(eItem_TeamDetails, p && p->iTeamID >= 0);
    m->SetItemEnabled(eItem_AddToBuddyList, addBuddy);
    m->SetItemEnabled(eItem_AddToIgnoreList, addIgnore);
    m->SetItemVisible(eItem_InvitePlayer, UserHasTeam());
    // Unlike the lobby menu, this compares player ids instead of names, and it also disables the
    // invitation while the current game is a team game.
    m->SetItemEnabled(eItem_InvitePlayer, p && int32_t(p->uPlayerID) != LogIn.GetPlayerID() &&
                                              !NetworkGame.IsCurrentGameTeamGame());
}

void CBuddyQuickMenu::OpenForTeamMember(float x, float y, bool addBuddy, bool addIgnore) {
    QvQuickMenuInst* m = OpenMenu(eMenu_MyTeamPlayers, x, y);
    if (!m) return;
    m->SetItemEnabled(eItem_AddToBuddyList, addBuddy);
    m->SetItemEnabled(eItem_AddToIgnoreList, addIgnore);
}

void CBuddyQuickMenu::OpenForRankedPlayer(float x, float y, bool addBuddy, bool addIgnore, bool playerLevels) {
    QvQuickMenuInst* m = OpenMenu(eMenu_PlayerRankings, x, y);
    if (!m) return;
    m->SetItemEnabled(eItem_AddToBuddyList, addBuddy);
    m->SetItemEnabled(eItem_AddToIgnoreList, addIgnore);
    m->SetItemEnabled(eItem_PlayerLevels, playerLevels);
}

void CBuddyQuickMenu::OpenForRankedTeam(float x, float y) { OpenMenu(eMenu_TeamRankings, x, y); }

// Looks the subject up afresh at each call. With nothing selected the defaults stay: bValid false,
// player id 0 and team id -1.
CBuddyQuickMenu::SSubject CBuddyQuickMenu::Subject(EMenu menu) {
    SSubject s;
    const auto take = [&s](int32_t id, const char16_t* name, const char* country, int32_t team) {
        s.bValid = true;
        s.iPlayerID = id;
        BuddyNames::Copy(s.szName, name);
        // Copies three chars whatever they hold, so each source field must have three, and a
        // terminator is not assured.
        std::copy(country, country + 3, s.szCountryCode);
        s.iTeamID = team;
    };
    // The two list menus go by the rows selected in the window. The other five ask the chat room
    // view: list 1 for the pre-game menu, list 0 for lobby chat, team players and both rankings.
    if (menu == eMenu_Buddy) {
        if (const SBuddy* b = BuddyList.GetBuddyRecord(UserInterface.m_iSelectedBuddyRow))
            take(b->iPlayerID, b->szName, b->szCountryCode, b->team.iTeamID);
    } else if (menu == eMenu_Ignore) {
        if (const SIgnoredPlayer* p = IgnoreList.GetRecord(UserInterface.m_iSelectedIgnoreRow))
            take(p->iPlayerID, p->szName, p->szCountryCode, p->team.iTeamID);
    } else if (const SChatParticipant* p =
                   ChatRoomView.GetSelectedParticipant(menu == eMenu_PregameChatroom ? 1 : 0)) {
        take(int32_t(p->uPlayerID), p->szName, p->szCountryCode, p->iTeamID);
    }
    return s;
}

// The first switch takes the items that handle a missing subject themselves or need none; the
// second runs only with a valid subject.
void CBuddyQuickMenu::Act(EMenu menu, EItem item) {
    const SSubject s = Subject(menu);
    const char* source = c_aMenus[menu].szSource;
    CBuddySystemDialog& dialog = BuddySystemDialog;
    switch (item) {
    case eItem_PlayerDetails:
        if (s.bValid && s.iPlayerID > 0)
            ServerOperation.QueueGettingPlayerDetails(s.iPlayerID);
        else
            ReportInvalid("PLAYER DETAILS", source, "player");
        return;
    case eItem_TeamDetails:
        // Only the team rankings report a bad team id, and they want one above 0; the other menus
        // queue whatever id a valid subject has.
        if (menu == eMenu_TeamRankings && !(s.bValid && s.iTeamID > 0)) {
            ReportInvalid("TEAM DETAILS", source, "team");
            return;
        }
        if (s.bValid) ServerOperation.QueueGettingTeamDetails(s.iTeamID);
        return;
    case eItem_Cancel:
    case eItem_None:
    case eItem_Count: return;
    default: break;
    }
    if (!s.bValid) return;
    switch (item) {
    case eItem_LocateBuddy: dialog.QueueLocateBuddyNotice(s.szName); break;
    case eItem_IgnoreBuddy: dialog.QueueIgnoreBuddyQuestion(s.szName); break;
    case eItem_RemoveBuddy: dialog.QueueRemoveBuddyQuestion(s.szName); break;
    case eItem_RemoveFromIgnoreList: dialog.QueueRemoveIgnoreQuestion(s.szName); break;
    case eItem_AddToBuddyList: dialog.QueueAddBuddyQuestion(s.szName); break;
    case eItem_AddToIgnoreList:
        // Ignoring a buddy takes two operations, removal and then ignoring, so it has its own
        // question, dialog type 9 instead of 8.
        if (BuddyList.IsBuddyName(s.szName))
            dialog.QueueIgnoreBuddyQuestion(s.szName);
        else
            dialog.QueueIgnoreQuestion(s.szName);
        break;
    case eItem_CountryLocation: {
        // Takes the two letters and adds the terminator, since the copied field may not have one.
        const char code[3] = {s.szCountryCode[0], s.szCountryCode[1], 0};
        CountryLocationOverlay.SetCountryCode(code);
        ScreenManager.ShowCountryLocationOverlay();
        break;
    }
    case eItem_InvitePlayer:
        InvitePlayerToJoinTeamOverlay.SetPlayer(s.iPlayerID, s.szName, s.szCountryCode);
        ScreenManager.ShowInvitePlayerToJoinTeamOverlay();
        break;
    case eItem_PlayerLevels: ScreenManager.ShowPlayerLevelsOverlay(); break;
    default: break;
    }
}

void CBuddyQuickMenu::UpdateWidgets() {
    for (int32_t m = 0; m < eMenu_Count; ++m) {
        if (!m_apMenus[m]) continue;
        const int32_t picked = m_apMenus[m]->Update();
        // Update gives the picked item's id; only 1 to 12 are items, so eItem_None and anything
        // outside the enum is passed over.
        if (picked > eItem_None && picked < eItem_Count) Act(EMenu(m), EItem(picked));
    }
}

void CBuddyQuickMenu::Render() {
    for (QvQuickMenuInst* m : m_apMenus)
        if (m && m->IsOpen) m->Render();
}
