#pragma once
// Main screen 6: the user's team in five tabs (General, Kit, Players,
// Permissions, Challenges); without a team only General, which then offers
// to create one. Also the team purchase, the challenge exit and the lobby's
// list refresh that other modules call. Main thread only.
#include <cstdint>

#include "FrontEnd/Screens/MyPlayer/MyScreensCommon.h"
#include "QvSystem/QvGUI/QvGUITransition.h"

struct QvDialogBoxInst;
struct QvIconTextInst;
struct QvTextButtonInst;

class CMyTeamScreen {
public:
    enum ETab : int32_t { eTab_General, eTab_Kit, eTab_Players, eTab_Permissions, eTab_Challenges, c_iNumTabs };
    static constexpr float c_fWidth = 736.0f, c_fHeight = 498.0f;
    static constexpr int32_t c_iNumKitCategories = 5;
    static constexpr int32_t c_iChallengesRefreshFrames = 750;

    bool Create();
    void Destroy();
    void FadeIn();
    void Show();
    void Hide();
    void Deactivate();
    void Reactivate();
    void Localise();
    void Relayout();
    void Animate();
    void Process();
    void UpdateToolTips();
    void UpdateWidgets();
    void Render();

    // The kit tab's purchase on the team's balance; with reset the id
    // becomes 0xFFFF and the category's items are asked for again.
    void PurchaseTeamItem(int32_t category, int32_t& item, int32_t price, bool reset);

    // A tab's dialog at the screen's place + (28, 43), at its alpha.
    void PlaceTab(QvDialogBoxInst* tab) const;
    // A tab's refresh by a notification: true (queue it) while the screen is
    // current on one of these tabs with a team; without one General comes.
    bool ShouldRefresh(int32_t tab, int32_t otherTab = -1);

    bool IsOnScreen() const;
    bool CanAct() const;
    int32_t Alpha() const;
    static bool HasTeam();

    QvGUITransition m_Transition;
    QvDialogBoxInst* m_pDialog = nullptr;
    QvIconTextInst* m_pTitle = nullptr;
    QvTextButtonInst* m_apTabButtons[c_iNumTabs] = {};
    QvTextButtonInst* m_pBuyDollars = nullptr;
    int32_t m_iTab = eTab_General;
    SBuyDollarsButton m_BuyDollars;
    STabButtonPresses m_Presses;
    // The kit's item lists are asked for once a run.
    bool m_bKitListsRequested = false;
    const char16_t* m_apszTabTips[c_iNumTabs] = {};
    const char16_t* m_pszBuyDollarsTip = u"";
    const char16_t* m_pszBalanceLabel = u"";
    const char16_t* m_pszTeamBalanceLabel = u"";
    const char16_t* m_pszNoMoneyTitle = u"";
    const char16_t* m_pszNoMoneyText = u"";
};

extern CMyTeamScreen MyTeamScreen;

// A tab's button acts while shown, enabled and pressed; shows its tip while
// shown under the mouse.
bool IsTabButtonPressed(const QvTextButtonInst* b);
bool IsTabButtonHovered(const QvTextButtonInst* b);

// Leaves the pre-game when the current game is this challenge (not 0) and
// the client is in a game session.
void ExitPreGameIfChallengeGame(int32_t challengeId);
// Queues the current game list's refresh while the lobby is the screen.
void RefreshCurrentGameListIfLobbyShown();
