/*
 * Loads one texture for each menu icon name and draws the icons through a single shared sprite, or
 * hands a texture to a widget's Type. Until Create has run, the texture table holds nulls and
 * every lookup misses. Icon is the one gate for icon numbers, so drawing and the three setters all
 * take their range check from it. Create begins with Destroy, so a second Create starts from an
 * empty table and leaks no references.
 */
#include "FrontEnd/IconManager/IconManager.h"

#include <cstdio>

#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvIconText.h"
#include "QvSystem/QvGUI/QvStaticGraph.h"
#include "QvSystem/QvGUI/QvTextButton.h"
#include "QvSystem/QvSprite/QvSprite.h"
#include "QvSystem/QvTexture/QvTexture.h"

CIconManager IconManager;

// The position in this table is the icon's number, so a name inserted in the middle renumbers all
// that follow it. Entry 1, "Exit", loads "UI/Component/MenuIcon/ExitIcon". If c_iNumIcons grows
// without a new name, the last entry is a null pointer, which Create would pass to the formatter.
const char* const CIconManager::c_aszIconNames[c_iNumIcons + 1] = {
    "",
    "Exit",
    "Suggestions",
    "Bug",
    "Registration",
    "ChatRoom",
    "PrivateChatRoom",
    "LogIn",
    "LogOut",
    "News",
    "Training",
    "Tournament",
    "Replay",
    "Options",
    "System",
    "Controls",
    "Chat",
    "UI",
    "AdvancedOptions",
    "Forums",
    "Buddy",
    "AddBuddy",
    "IgnoreBuddy",
    "RemoveBuddy",
    "RestoreDefaults",
    "LocateBuddy",
    "PlayerDetails",
    "TeamDetails",
    "TournamentPayouts",
    "TournamentDetails",
    "JoinTournament",
    "LeaveTournament",
    "CurrentTournaments",
    "CompletedTournaments",
    "TrophyRoom",
    "PlayerLevels",
    "WorldMap",
    "Buy",
    "Refresh",
    "Spectate",
    "Abilities",
    "Movement",
    "Skills",
    "Avatar",
    "AvatarBody",
    "AvatarHead",
    "AvatarFace",
    "AvatarFacialHair",
    "Accessories",
    "HeadAccessories",
    "BodyAccessories",
    "LeftArmAccessories",
    "RightArmAccessories",
    "FeetAccessories",
    "Permissions",
    "Challenge",
    "CurrentChallenges",
    "CompletedChallenges",
    "Accept",
    "Cancel",
    "Delete",
    "QuestionMark",
    "Information",
    "Next",
    "FirstPage",
    "PreviousPage",
    "NextPage",
    "LastPage",
    "Dollars",
    "Team",
    "InvitePlayer",
    "RemovePlayer",
    "Kit",
    "Kit1",
    "Kit2",
    "TeamManager",
    "TeamPlayer",
    "Calendar",
    "Day",
    "Week",
    "Month",
    "Year",
    "AllTime",
    "Rank",
    "PrivateGame",
    "GamesPlayed",
    "GamesWon",
    "GamesDrawn",
    "GamesLost",
    "GoalsFor",
    "GoalsAgainst",
    "GoalsScored",
    "OwnGoals",
    "Statistics",
    "KickPlayer",
};

bool CIconManager::Create() {
    Destroy();
    for (int32_t i = 1; i <= c_iNumIcons; ++i) {
        char name[64];
        // The fixed parts take 26 characters, which leaves 37 for the name before the 64-unit
        // buffer cuts it without notice.
        std::snprintf(name, sizeof name, "UI/Component/MenuIcon/%sIcon", c_aszIconNames[i]);
        // A failure here leaves the sprite null, so DrawIcon draws nothing even for the icons
        // already loaded.
        if (!QvTexture.LoadType(m_apIcons[i], name, true)) return false;
    }
    if (!QvSprite.CreateType(m_pSprite, "IconManager Icon", 1)) return false;
    QvSpriteQuad& quad = m_pSprite->m_pQuads[0];
    // An empty placeholder: DrawIcon rewrites the whole quad before each draw.
    QvGUISetQuad(quad, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0xFFFFFFFF);
    return m_pSprite->LoadEffectType("SM2_2D_VertCol_BaseTex");
}

void CIconManager::Destroy() {
    // The sprite first: it holds a reference on the icon it drew last, and
    // releases the effect it loaded.
    if (m_pSprite) m_pSprite->Release();
    // Cleared along with the icons below, so a second Destroy releases nothing twice and Icon
    // answers null afterwards.
    m_pSprite = nullptr;
    for (QvTextureType*& icon : m_apIcons) {
        if (icon) icon->Release();
        icon = nullptr;
    }
}

QvTextureType* CIconManager::Icon(int32_t icon) const {
    return icon >= 1 && icon <= c_iNumIcons ? m_apIcons[icon] : nullptr;
}

void CIconManager::DrawIcon(int32_t icon, float x, float y, float w, float h, int32_t alpha) {
    QvTextureType* texture = Icon(icon);
    if (!texture || !m_pSprite) return;
    // Clamped before the shift, which keeps only the low eight bits: 300 would come out as alpha
    // 44, and -1 as fully opaque.
    if (alpha < 0) alpha = 0;
    if (alpha > 255) alpha = 255;
    m_pSprite->SetTextureType(texture);
    QvGUISetQuad(m_pSprite->m_pQuads[0], x, y, x + w, y + h, 0.0f, 0.0f, 1.0f, 1.0f,
                 QvGUISystem::MakeAlphaCol((uint32_t)alpha << 24, 0xFFFFFFu));
    QvGUIDrawSprite(m_pSprite, 1);
}

bool CIconManager::SetStaticGraphIcon(QvStaticGraphInst* graph, int32_t icon) {
    QvTextureType* texture = Icon(icon);
    if (!texture || !graph || !graph->m_pType) return false;
    // Both states get the same texture, so the icon looks alike whether the graph is active or
    // not.
    graph->m_pType->SetActiveTextureType(texture);
    graph->m_pType->SetInactiveTextureType(texture);
    return true;
}

bool CIconManager::SetIconTextIcon(QvIconTextInst* iconText, int32_t icon) {
    QvTextureType* texture = Icon(icon);
    if (!texture || !iconText || !iconText->m_pIconType) return false;
    iconText->m_pIconType->SetActiveTextureType(texture);
    iconText->m_pIconType->SetInactiveTextureType(texture);
    return true;
}

bool CIconManager::SetButtonIcon(QvTextButtonInst* button, int32_t icon) {
    // The null test has to come first because the label is read from the button; a null label is
    // caught in SetIconTextIcon.
    return button && SetIconTextIcon(button->m_pLabel, icon);
}
