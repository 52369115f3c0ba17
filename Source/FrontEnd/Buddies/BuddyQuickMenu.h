#pragma once
// The seven pop-up menus of actions on a player or a team (details, locate,
// ignore, remove, country location, invite, player levels), opened from the
// buddy list window, the chat screen, the pre-game screen, the my-team
// players tab and the rankings tabs. Their actions queue server operations,
// open overlays or ask through the buddy system dialog. Main thread only.
#include <cstdint>

struct QvQuickMenuType;
struct QvQuickMenuInst;

class CBuddyQuickMenu {
public:
    enum EMenu : int32_t {
        eMenu_Buddy,
        eMenu_Ignore,
        eMenu_NormalChatroom,
        eMenu_PregameChatroom,
        eMenu_MyTeamPlayers,
        eMenu_PlayerRankings,
        eMenu_TeamRankings,
        eMenu_Count
    };
    enum EItem : int32_t {
        eItem_None,
        eItem_PlayerDetails,
        eItem_TeamDetails,
        eItem_LocateBuddy,
        eItem_IgnoreBuddy,
        eItem_RemoveBuddy,
        eItem_RemoveFromIgnoreList,
        eItem_AddToBuddyList,
        eItem_AddToIgnoreList,
        eItem_PlayerLevels,
        eItem_CountryLocation,
        eItem_InvitePlayer,
        eItem_Cancel,
        eItem_Count
    };

    // Who an item acts on.
    struct SSubject {
        bool bValid = false;
        int32_t iPlayerID = 0;
        char16_t szName[17] = {};
        char szCountryCode[3] = {};
        int32_t iTeamID = -1;
    };

    bool Create();
    void Destroy();
    void Localise();
    void UpdateWidgets();
    void Render();

    void OpenForBuddy(float x, float y);
    void OpenForIgnored(float x, float y);
    void OpenForChatRoomUser(float x, float y, bool addBuddy, bool addIgnore);
    void OpenForPreGameUser(float x, float y, bool addBuddy, bool addIgnore);
    void OpenForTeamMember(float x, float y, bool addBuddy, bool addIgnore);
    void OpenForRankedPlayer(float x, float y, bool addBuddy, bool addIgnore, bool playerLevels);
    void OpenForRankedTeam(float x, float y);

    // The item chosen on the menu acts on the menu's subject.
    void Act(EMenu menu, EItem item);
    static SSubject Subject(EMenu menu);

    QvQuickMenuInst* Menu(EMenu menu) const { return m_apMenus[menu]; }
    bool IsAnyOpen() const;

private:
    QvQuickMenuInst* OpenMenu(EMenu menu, float x, float y);

    QvQuickMenuType* m_pType = nullptr;
    QvQuickMenuInst* m_apMenus[eMenu_Count] = {};
};

extern CBuddyQuickMenu BuddyQuickMenu;

// The name differs from the user's (case ignored), is not a buddy and is
// not ignored; CanIgnore: differs from the user's and is not ignored.
bool CanAddAsBuddy(const char16_t* name);
bool CanIgnore(const char16_t* name);
