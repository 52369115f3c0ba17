/*
 * Drives the screen where users gather before a match: they take shirts, chat, watch the
 * participants and wait for the start. The decisions come from PreGameRules as plain values; the
 * methods here collect the input from the message layer and the game peer, then act on the
 * verdict. Create builds the widgets and Enter resets the state of a visit. After that
 * UpdateWidgets writes the visible, enabled and active flags that Process relies on when it looks
 * for presses, and Render draws the panel with the texts on top. ExitPreGame leaves the session,
 * so Process returns at once after it.
 */
#include "FrontEnd/Screens/PreGame/PreGameScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "Application/Reporting/ErrorReporter.h"
#include "Application/Strings/MainStringTable.h"
#include "Application/System/FsSystem.h"
#include "Control/HumanControl/HumanControl.h"
#include "FrontEnd/Dialogs/GeneralDialog.h"
#include "FrontEnd/FrontEndObjects/ScreenManagerNeighbours.h"
#include "FrontEnd/ScreenManager/ScreenContract.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/Screens/PreGame/PreGameNeighbours.h"
#include "FrontEnd/ServerOperation/ServerOperation.h"
#include "FrontEnd/UICommon/UICommon.h"
#include "FrontEnd/UICommon/UIGlyphFont.h"
#include "FrontEnd/UIComponentFactory/UIComponentFactory.h"
#include "FrontEnd/UserInterface/UserInterface.h"
#include "Game/Game/Game.h"
#include "Game/Game/Message/GameMessage/GameMessage.h"
#include "Game/Game/Message/GamePlayerMessage/GamePlayerMessage.h"
#include "Game/Game/Message/GameRulesMessage/GameRulesMessage.h"
#include "Game/Game/Message/Ping/Ping.h"
#include "Game/Game/Message/PlayerMessage/PlayerMessage.h"
#include "Game/Game/Message/PlayerSelectionMessage/PlayerSelectionMessage.h"
#include "MatchCore/MatchState/GameState.h"
#include "Network/Chat/ChatRoom.h"
#include "Network/GamePeer/GamePeer.h"
#include "Network/Leaderboards/Leaderboards.h"
#include "Network/LogIn/LogIn.h"
#include "Network/NetworkGame/NetworkGame.h"
#include "Network/Session/Session.h"
#include "Network/Teams/TeamManager.h"
#include "Player/PlayerAttribs.h"
#include "Player/PlayerIncarnation.h"
#include "Player/PlayerShirtIcon.h"
#include "QvSystem/QvFont/QvGlyphFont.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvEditBox.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvGraphButton.h"
#include "QvSystem/QvGUI/QvIconText.h"
#include "QvSystem/QvGUI/QvStaticGraph.h"
#include "QvSystem/QvGUI/QvStaticText.h"
#include "QvSystem/QvGUI/QvTextButton.h"
#include "QvSystem/QvGUI/QvMouse.h"
#include "QvSystem/QvGUI/QvVertScrollBar.h"
#include "Team/FormationTypes.h"
#include "Team/Team.h"

CPreGameScreen PreGameScreen;
SPreGameNeighbours PreGameNeighbours;

namespace {

namespace SC = ScreenContract;
namespace R = PreGameRules;

constexpr uint32_t c_uKeyEnter = 13;
// Bits tested against the uFlags of the current game's record, so they are masks and not indices.
constexpr uint32_t c_uQuickMatchFlag = 32, c_uDedicatedFlag = 16;
// These colours carry no alpha; Font adds it through ColourAtAlpha, so that texts fade together
// with the panel.
constexpr uint32_t c_uWhite = 0xFFFFFFu, c_uLightGrey = 0xCFCFCFu, c_uRed = 0xFF0000u, c_uBotName = 0x80FFFFu;
// Start, Waiting and Spectate are built at this same place, and UpdateWidgets decides which of
// them is visible.
constexpr float c_fButtonX = 368.0f, c_fButtonY = 249.0f, c_fButtonW = 140.0f;
constexpr float c_fCloseY = 440.0f;
constexpr int32_t c_iChallengeStartMessage = 36;

int32_t UserId() { return LogIn.GetPlayerID(); }

void Report(const char* category, const std::string& text) { ErrorReporter.ReportEvent(category, text.c_str(), 0); }

// The flags are tested before Fires, so a hidden, inactive or disabled button is not even asked
// for its press.
bool Pressed(const QvTextButtonInst* b) { return b && b->IsVisible && b->IsActive && b->IsEnabled && b->Fires(); }

void SetLabel(QvTextButtonInst* b, const char16_t* text) {
    if (b && b->m_pLabel && b->m_pLabel->m_pText) b->m_pLabel->m_pText->SetText(text);
}

// A key without a text gives an empty string, so callers can hand the result to the font or to
// std::u16string without a null test.
const char16_t* Text(const char16_t* key) {
    const char16_t* t = MainFastFindString(key);
    return t ? t : u"";
}

// The slot's place inside the panel, from the home team's formation (both
// sides use it, mirrored by the side's column).
QvVec2 FormationOffset(int32_t slot) {
    // The pitch position is turned by a quarter: its y becomes the negated panel x and its x the
    // panel y. With a scale s, the position (1, 2) gives the offset (-2s, s).
    const QvVec2 pos = FormationTypes.GetPlayerPos2D(0, slot);
    return {-CPreGameScreen::c_fFormationScale * pos.y, CPreGameScreen::c_fFormationScale * pos.x};
}

// The search starts at slot 1, so a user who is only in goal still counts as having no outfield
// slot.
bool UserHasOutfieldSlot(int32_t userId) {
    for (int32_t t = 0; t < R::c_iNumTeams; ++t)
        for (int32_t p = 1; p < R::c_iNumSlots; ++p) {
            // A grant on its way counts as a slot already, or the user could be given a second one
            // before the first arrives.
            if (CPlayerSelectionMessage::PendingGrantee(t, p) == userId) return true;
            // The id in the attributes record proves nothing while the slot has no allocation, so
            // both are required.
            if (MultiHumanControl.AllocationNumber(t, p) != -1 && PlayerAttribs.PlayerId(t, p) == userId) return true;
        }
    return false;
}

// The style is set for the GUI's one font and not for a copy. Draw the texts of one style and call
// RenderUIFontText before asking for the next style. The result is null while the GUI has no font,
// which each caller tests.
QvGlyphFontInst* Font(float size, uint32_t colour, int32_t alpha) {
    QvGlyphFontInst* font = QvGUI.m_pFontInst;
    if (font) SetUIGlyphFontStyle(size, size, ColourAtAlpha(colour, alpha));
    return font;
}

} // namespace

// ---------------------------------------------------------------- reads

R::SSlots CPreGameScreen::ReadSlots() const {
    // Builds a fresh snapshot on each call. A slot is taken when it has an allocation number or a
    // grant is pending, so a slot can be taken while its kind still says empty or bot.
    R::SSlots s;
    for (int32_t t = 0; t < R::c_iNumTeams; ++t)
        for (int32_t p = 0; p < R::c_iNumSlots; ++p) {
            s.aiKind[t][p] = PlayerIncarnation.Get(t, p);
            s.abTaken[t][p] =
                MultiHumanControl.AllocationNumber(t, p) != -1 || CPlayerSelectionMessage::IsGrantPending(t, p);
        }
    return s;
}

// Gathers what IsShirtEnabled needs apart from the slot itself, so one context serves for all ten
// shirts of a pass.
R::SShirtContext CPreGameScreen::ShirtContext() const {
    const SNetworkGameRecord& g = NetworkGame.GetCurrentGame();
    R::SShirtContext c;
    c.bSpectator = NetworkGame.IsSpectating();
    c.iGameState = GameState.State;
    c.iHomeTeamId = g.iOwnTeamID;
    c.iAwayTeamId = g.iOpponentTeamID;
    c.iUserTeamId = TeamManager.GetTeamID(false);
    return c;
}

// An opponent id of 0 or more makes a team game, while for a challenge the id 0 means that there
// is none.
bool CPreGameScreen::IsTeamGame() const { return NetworkGame.GetCurrentGame().iOpponentTeamID >= 0; }
bool CPreGameScreen::IsChallenge() const { return NetworkGame.GetCurrentGame().iChallengeID != 0; }
bool CPreGameScreen::IsQuickMatch() const { return (NetworkGame.GetCurrentGame().uFlags & c_uQuickMatchFlag) != 0; }

// Having a local slot set is not enough here, because the rule also compares the user id with the
// slot's record.
bool CPreGameScreen::IsLocalUserInSelectedShirt() const {
    return R::IsInSelectedShirt(LocalHumanControl.LocalTeam(), LocalHumanControl.LocalPlayer(), UserId());
}

// ---------------------------------------------------------------- lifecycle

bool CPreGameScreen::Create() {
    // Create stops at the first failure and leaves what it has built in the members; Destroy can
    // clear such a partial set because its drop helper skips null pointers.
    constexpr const char* c_szName = "PreGameScreen";
    constexpr const char* c_szWindow = "UI/PreGameOverlay/Window";
    if (!QvDialogBox.CreateType(m_pPanelType, c_szName)) return false;
    // Drawn whole from its picture: no frame.
    m_pPanelType->SetHorizFrame(0, 0, 0, 0);
    m_pPanelType->SetVertFrame(0, 0, 0, 0);
    if (!m_pPanelType->LoadTextureTypes(c_szWindow, c_szWindow, c_szWindow, c_szWindow) ||
        !m_pPanelType->CreateInst(m_pPanel, c_szName))
        return false;
    m_pPanel->SetRect(c_fX, c_fY, c_fWidth, c_fHeight);

    CUIComponentFactory& f = UIComponentFactory;
    if (!f.CreateGreenRoundedTextButton(m_pPanel, c_fButtonX, c_fButtonY, c_fButtonW, -1, m_apButtons[eButton_Start]) ||
        !f.CreateLightOrangeRoundedTextButton(m_pPanel, c_fButtonX, c_fButtonY, c_fButtonW, -1,
                                              m_apButtons[eButton_Waiting]) ||
        !f.CreateGreenRoundedTextButton(m_pPanel, c_fButtonX, c_fButtonY, c_fButtonW, -1,
                                        m_apButtons[eButton_Spectate]) ||
        !f.CreateDarkBlueRoundedTextButton(m_pPanel, c_fButtonX, c_fCloseY, c_fButtonW, -1, m_apButtons[eButton_Close]))
        return false;
    // Spectate is the one button here set to toggle, and Enter puts its IsSelected back to false
    // for a new visit.
    m_apButtons[eButton_Spectate]->m_iMode = QvButtonMode_Toggled;

    static const char* const c_aszShirtNames[2] = {"PreGameScreen KeeperShirt", "PreGameScreen PlayerShirt"};
    for (int32_t t = 0; t < R::c_iNumTeams; ++t) {
        // Each team has two button types, index 0 for the keeper and 1 for the outfield. The four
        // outfield buttons share their type, so ApplyShirtTextures changes all four by writing to
        // one.
        for (int32_t k = 0; k < 2; ++k) {
            if (!QvGraphButton.CreateType(m_apShirtTypes[t][k], c_aszShirtNames[k]) ||
                !m_apShirtTypes[t][k]->LoadSoundTypes("UI/HoverOverButton", "UI/PressButton", nullptr))
                return false;
        }
        for (int32_t p = 0; p < R::c_iNumSlots; ++p) {
            if (!m_apShirtTypes[t][p == 0 ? 0 : 1]->CreateInst(m_apShirts[t][p], c_aszShirtNames[p == 0 ? 0 : 1]))
                return false;
            const QvVec2 off = FormationOffset(p);
            // The formation offset is added to the side's column, so both sides show the same
            // arrangement and differ only in the x they start from.
            m_apShirts[t][p]->SetRect(c_afShirtX[t] + off.x, c_fShirtY + off.y, c_fShirtW, c_fShirtH);
            m_apShirts[t][p]->m_iMode = QvButtonMode_Transient;
            if (!m_pPanel->AddComponentInst(QvComponentKind_GraphButton, m_apShirts[t][p])) return false;
        }
    }
    if (!f.CreateLabelledEditBox(m_pPanel, 160.0f, 400.0f, c_fChatWrapWidth, 0.0f, m_pChatInput, c_iInputCapacity) ||
        !f.CreateFaintSelector(m_pPanel, m_pHover) || !f.CreateSelector(m_pPanel, m_pSelection) ||
        !f.CreateGreenVertScrollBar(m_pPanel, c_fParticipantsX + c_fParticipantsW + 2.0f, c_fParticipantsY, 20.0f,
                                    c_fParticipantRowHeight * float(c_iVisibleRows), m_pParticipantsBar))
        return false;
    constexpr const char* c_szNotice = "UI/PreGameOverlay/LeavingNotice";
    if (!QvStaticGraph.CreateType(m_pNoticeType, "PreGameScreen LeavingNotice") ||
        !m_pNoticeType->LoadTextureTypes(c_szNotice, c_szNotice) ||
        !m_pNoticeType->CreateInst(m_pNotice, "PreGameScreen LeavingNotice"))
        return false;
    // The notice is not a component of the panel: RenderTexts draws it by itself, and it does not
    // slide or fade with the panel. Its centre is 448 + 128 / 2 = 512, the x at which its text is
    // centred.
    m_pNotice->SetRect(448.0f, 280.0f, 128.0f, 64.0f);
    if (!m_TickSound.Load("UI/CountdownTick")) return false;
    // The panel starts at its place with alpha 0; the transition begun by Enter makes it visible.
    m_Transition.Set(c_fX, c_fY, 0);
    return true;
}

void CPreGameScreen::Destroy() {
    // Takes the pointer by reference and nulls it after the release, so a second Destroy does not
    // release the same object again.
    auto drop = [](auto*& p) {
        if (p) p->Release();
        p = nullptr;
    };
    m_TickSound.Drop();
    drop(m_pNotice);
    drop(m_pNoticeType);
    // The panel lets go of its components first, so that theirs are the last
    // references to the shirt Types.
    drop(m_pChatInput);
    drop(m_pParticipantsBar);
    drop(m_pSelection);
    drop(m_pHover);
    for (QvTextButtonInst*& b : m_apButtons) drop(b);
    drop(m_pPanel);
    drop(m_pPanelType);
    // The shirt instances go before the types they were made from.
    for (auto& team : m_apShirts)
        for (QvGraphButtonInst*& b : team) drop(b);
    for (auto& team : m_apShirtTypes)
        for (QvGraphButtonType*& t : team) drop(t);
}

// Only puts the alpha to 0 at the present position; the rise to 255 comes from the transitions
// started by Enter and Reactivate.
void CPreGameScreen::FadeIn() { m_Transition.Set(m_Transition.m_fX, m_Transition.m_fY, 0); }

void CPreGameScreen::Hide() {
    m_Transition.Start(0, c_iSteps, m_Transition.m_fX, m_Transition.m_fY, 0);
    // Without the focus IsChatLineEntered is false, so an Enter key pressed elsewhere cannot send
    // the text left in the box.
    if (m_pChatInput) m_pChatInput->HasFocus = false;
}

// Dims the screen to about half, 128 of 255, where it stands; Reactivate brings it back to 255.
void CPreGameScreen::Deactivate() { m_Transition.Start(0, c_iSteps, m_Transition.m_fX, m_Transition.m_fY, 128); }
void CPreGameScreen::Reactivate() { m_Transition.Start(0, c_iSteps, m_Transition.m_fX, m_Transition.m_fY, 255); }

void CPreGameScreen::Localise() {
    // The position in this table is the EText index, so a new key must go to the same place in
    // both lists.
    static const char16_t* const c_aszKeys[c_iNumTexts] = {
        u"PGSTBSG", u"PGSTTWA", u"PGSTBWA", u"PGSTBSP", u"PGSTTSP", u"PGSTBCL", u"PGSTTHC", u"PGSTTCC", u"PGSTTPS",
        u"PGSTTNT", u"PGSTEGS", u"PGSABSG", u"PGSABSP", u"PGSABTH", u"PGSABCE", u"PGSABUC", u"PGSABAP", u"PGSABPH"};
    // These texts are looked up once per call, so after a change of the string table the buttons,
    // tips and warnings need another Localise. RenderTexts looks up most of its own texts at each
    // draw.
    for (int32_t i = 0; i < c_iNumTexts; ++i) m_apszTexts[i] = Text(c_aszKeys[i]);
    SetLabel(m_apButtons[eButton_Start], m_apszTexts[eText_Start]);
    SetLabel(m_apButtons[eButton_Waiting], m_apszTexts[eText_Waiting]);
    SetLabel(m_apButtons[eButton_Spectate], m_apszTexts[eText_Spectate]);
    SetLabel(m_apButtons[eButton_Close], m_apszTexts[eText_Close]);
}

// The transition moves on before its values are copied, so the panel shows the current step.
// RenderTexts reads the same transition, which keeps texts and panel together.
void CPreGameScreen::Animate() {
    m_Transition.Update();
    if (!m_pPanel) return;
    m_pPanel->m_Position = {m_Transition.m_fX, m_Transition.m_fY};
    m_pPanel->BaseCol = ColourAtAlpha(c_uWhite, int32_t(m_Transition.m_fAlpha));
}

void CPreGameScreen::ResetForNewGame() {
    CPlayerSelectionMessage::ResetAllocationCounter();
    // With the flag cleared, the next Process in a session asks for client status and player
    // details again.
    m_bDetailsRequested = false;
}

void CPreGameScreen::Enter() {
    m_Transition.Start(0, c_iSteps, c_fX, c_fY, 255);
    PreGameNeighbours.ClearParticipants(c_iChatView);
    // A row number belongs to the list that was just cleared, so the hover is dropped and the
    // scroll bar goes back to the top.
    m_iHoveredRow = -1;
    if (m_pParticipantsBar) m_pParticipantsBar->m_iFirst = 0;
    if (m_pChatInput) m_pChatInput->HasFocus = true;
    FsSystem.ApplyMouseExclusivity();
    for (auto& team : m_apShirts)
        for (QvGraphButtonInst* b : team)
            if (b) b->IsSelected = false;
    for (QvTextButtonInst* b : m_apButtons)
        if (b) b->IsSelected = false;
    GameState.Seconds = c_fPreGameClock;
    // Only the host reports and numbers the match. The id is raised before it is sent, so the
    // message carries the new one; the message takes 16 bits, and an id of 65536 would go out as
    // 0.
    if (GamePeer.IsHost()) {
        GamePeer.ReportGameTimeToMasterServer();
        CGameMessage::SetHostStatus(c_uHostStatusPreGame);
        Game.SetMatchID(Game.MatchID() + 1);
        CGameMessage::SetMatchID(uint16_t(Game.MatchID()));
    }
    // The pictures are generated for both kits before ApplyShirtTextures hands them to the button
    // types.
    for (int32_t t = 0; t < R::c_iNumTeams; ++t) {
        PlayerShirtIcon.GenerateShirtButtonTextures(t, CTeam::eKitType_Keeper);
        PlayerShirtIcon.GenerateShirtButtonTextures(t, CTeam::eKitType_Outfield);
    }
    ApplyShirtTextures();
    // Player -1 means no shirt, so the user enters without one even if he held a slot in the match
    // before.
    LocalHumanControl.SetLocalPlayer(-1, -1);
    LocalHumanControl.EnableAllControls();
    m_fPulsePhase = m_fPulse = 0.0f;
    m_iBlink = 0;
    m_Ping.Reset();
    m_iChatCooldown = 0;
    // Process counts this down while a client is connected but not yet in the session; only Enter
    // sets it back.
    m_iHandshakeCountdown = c_iHandshakeFrames;
    m_bStartNow = false;
    m_bMatchEntered = false;
    // Builds are taken as equal until Process has compared them, so a client does not see the
    // build warning before that.
    m_bBuildMatches = true;
    m_bAllDetailsAcknowledged = false;
    m_Leaving = R::SLeavingCountdown();
    // The value -1 means that no second has been shown yet, which keeps the tick silent for the
    // first number drawn.
    m_iLastCountdownSecond = -1;
}

// ---------------------------------------------------------------- actions

void CPreGameScreen::PressShirt(int32_t team, int32_t slot) {
    // This is only the request. Whether the user holds the shirt is judged afterwards from the
    // slot's record, by IsLocalUserInSelectedShirt.
    CPlayerSelectionMessage::RequestShirt(team, slot, UserId());
}

void CPreGameScreen::RunStartTest() {
    // The sides are counted anew for each test, because shirts can change hands between the press
    // of Start and a later pending try.
    const R::SSideCounts counts = R::CountSides(ReadSlots());
    switch (R::JudgeStart(counts, IsTeamGame(), IsChallenge())) {
    case R::eStart_NoPlayers:
        GeneralDialog.QueueWarning(m_apszTexts[eText_StartTitle], m_apszTexts[eText_NoPlayers]);
        return;
    case R::eStart_TooFewHumans:
        GeneralDialog.QueueWarning(m_apszTexts[eText_StartTitle], m_apszTexts[eText_TooFewHumans]);
        return;
    // A skipped start leaves m_bStartNow as it is, so a pending challenge is tested again on the
    // next pass of Process.
    case R::eStart_Skip: return;
    case R::eStart_Go: break;
    }
    // A host without a shirt keeps the start pending until he takes one.
    if (!IsLocalUserInSelectedShirt()) return;
    const SNetworkGameRecord& g = NetworkGame.GetCurrentGame();
    // Only a game with a challenge id has a challenge status to move to started.
    if (g.iChallengeID != 0)
        Challenges.UpdateChallengeStatus(Session.SessionID(), NetworkGame.GetCurrentGameID(), g.iChallengeID,
                                         c_iChallengeStatusStarted, -1);
    // The pending start is cleared first, so that Process does not run the test again for a match
    // that has begun.
    m_bStartNow = false;
    CGameRulesMessage::HostEntersFirstHalf();
}

void CPreGameScreen::AssignShirts(bool byTeam) {
    // Only the host hands out slots, so the call does nothing on a client.
    if (!GamePeer.IsHost()) return;
    const int32_t ownTeam = TeamManager.GetTeamID(false);
    // The host is on side 1 when his team is the game's opponent, otherwise on side 0. With own
    // team 7 and opponent 7 he is on side 1. The value matters only when shirts are given by team.
    const int32_t hostSide = ownTeam == NetworkGame.GetCurrentGame().iOpponentTeamID ? 1 : 0;
    for (uint32_t id : GamePeer.GetPlayerIDs()) {
        const int32_t user = int32_t(id);
        // A host who spectates stays in the list of connected ids but gets no shirt.
        if (user == UserId() && NetworkGame.IsSpectating()) continue;
        // Whoever already has an outfield slot, or a grant for one, keeps it, so the method can
        // run after users have chosen for themselves.
        if (UserHasOutfieldSlot(user)) continue;
        // The slots are read again for each user because the grant made in the round before may
        // have taken one. With a single snapshot before the loop, two users could be given the
        // same slot.
        const R::SSlots slots = ReadSlots();
        // By team, members of the host's team go to his side and all others to 1 - hostSide.
        // Otherwise the side with fewer taken slots gets the user: at 2 against 1 that is side 1.
        const int32_t side = byTeam ? (TeamManager.IsMember(user) ? hostSide : 1 - hostSide) : R::SideWithFewer(slots);
        const int32_t slot = R::FirstFreeSlot(slots, side);
        // A full side gives the user nothing rather than a slot out of range.
        if (slot == R::c_iNoSlot) continue;
        CPlayerSelectionMessage::GrantSlot(side, slot, user);
    }
}

void CPreGameScreen::StartChallengeGame() {
    // The flag is set on clients too, but Process acts on it only for the host, who also hands out
    // the shirts.
    m_bStartNow = true;
    GeneralDialog.Cancel(c_iChallengeStartMessage, true);
    if (GamePeer.IsHost()) AssignShirts(true);
}

void CPreGameScreen::ProcessAutoStart() {
    if (!GamePeer.IsInSession() || !IsQuickMatch()) return;
    const int32_t now = FsSystem.m_iFrameCounter;
    // The new start frame is stored, and the countdown in RenderTexts shows it. At 60 frames a
    // second, with now at 1000, eight connected players bring a start at 5000 forward to 1000 + 15
    // * 60 = 1900.
    m_iStartFrame =
        R::BringStartForward(m_iStartFrame, now, CGame::FramesPerSecond(), int32_t(GamePeer.GetNumConnectedPlayers()));
    // The test is for equality, so the start is raised in one frame and shirts are assigned once.
    // It needs a call in each frame, as a frame that is stepped over does not come back.
    if (now != m_iStartFrame) return;
    m_bStartNow = true;
    if (GamePeer.IsHost()) AssignShirts(false);
}

void CPreGameScreen::PressClose() {
    // Only the verdict to leave ends the visit here. A host alone with one connected player merely
    // starts the countdown, and Process leaves when Tick says so.
    if (m_Leaving.Press(GamePeer.IsHost() != 0, int32_t(GamePeer.GetNumConnectedPlayers())) ==
        R::SLeavingCountdown::eAction_Leave)
        ExitPreGame();
}

void CPreGameScreen::SubmitChat(const char16_t* text) {
    // An empty line is dropped without a sound and without starting the cooldown.
    if (!text || !*text) return;
    // During the cooldown the text stays in the box, so the user can send it a moment later
    // without typing it again.
    if (m_iChatCooldown > 0) {
        UICommon.PlayFailSound();
        return;
    }
    PreGameNeighbours.SubmitText(c_iSession, text, c_fChatWrapWidth);
    if (m_pChatInput) m_pChatInput->SetText(u"");
    m_iChatCooldown = c_iChatCooldownFrames;
}

bool CPreGameScreen::IsChatLineEntered() const {
    // The focus is tested because LastKey belongs to the whole GUI and not to this box.
    return m_pChatInput && m_pChatInput->HasFocus && QvGUI.LastKey == c_uKeyEnter && m_pChatInput->m_iLength > 0;
}

void CPreGameScreen::ExitPreGame() {
    const int32_t userId = UserId();
    // The shirt is given up and the client status sent while the session still stands; both are
    // messages, so they must come before Disconnect.
    if (IsLocalUserInSelectedShirt())
        CGamePlayerMessage::SetPlayerAsBotOrNoneAccordingToGameRules(LocalHumanControl.LocalTeam(),
                                                                     LocalHumanControl.LocalPlayer());
    if (!GamePeer.IsSessionTerminated()) CGameMessage::SetClientStatus(userId, 0);
    Game.SetExitRequested();
    Game.LeaveRunLoop();
    NetworkGame.SetIsSpectating(false);

    // The role is read for the report before Disconnect ends the connection it describes.
    std::string role;
    GamePeer.GetRoleDescription(role);
    Report("Play", "Exiting pre-game as " + role);
    // Disconnect forgets the current game: its room id is taken first.
    const int32_t roomId = NetworkGame.GetCurrentGameID();
    // A host removes his own game, but one on a dedicated server is left alone. The question needs
    // the current game, so it too comes before Disconnect.
    if (GamePeer.IsHost() && !NetworkGame.IsCurrentGameOnDedicatedServer()) ServerOperation.QueueDeletingGame();
    ChatRoom.PartRoomUsingID(roomId);
    GamePeer.Disconnect(eDisconnectReason_Disconnected);
    UserInterface.m_iSelectedGame = -1;

    // The user goes back to the screen he came from: My Team if that was saved, otherwise the
    // lobby.
    if (ScreenManager.m_iSavedScreen == c_iMyTeamScreen)
        ScreenManager.ReturnFromPreGameToMyTeam();
    else
        ScreenManager.ReturnFromPreGameToLobby();
    FsSystem.ApplyMouseExclusivity();
}

// ---------------------------------------------------------------- frame

void CPreGameScreen::Process() {
    if (!CanAct()) return;
    const bool host = GamePeer.IsHost() != 0;
    if (GamePeer.IsInSession()) {
        // The details are asked for once per game and only in a session; ResetForNewGame opens the
        // way for the next request.
        if (!m_bDetailsRequested) {
            CGameMessage::RequestClientStatus();
            CPlayerMessage::RequestAllPlayerDetails(UserId());
            m_bDetailsRequested = true;
            Report("Handshake", "Player Details Requested");
        }
        // A press and a pending start exclude each other within one pass, so the test runs at most
        // once and cannot queue its warning twice.
        if (Pressed(m_apButtons[eButton_Start])) {
            SC::ReportButtonPress("PreGameScreen", "Start Game");
            RunStartTest();
        } else if (host && m_bStartNow && (IsChallenge() || IsQuickMatch())) {
            RunStartTest();
        }
        if (Pressed(m_apButtons[eButton_Spectate])) {
            SC::ReportButtonPress("PreGameScreen", "Spectate");
            m_bMatchEntered = true;
        }
        Ping.Update();
        // The host is the reference, so only clients compare builds. The result decides on the
        // blinking warning in RenderTexts.
        if (!host) m_bBuildMatches = CGameMessage::IsBuildDateEqual();
    } else if (!host && GamePeer.IsConnected()) {
        // Counts the passes in which a client is connected but not in the session. From 3, the
        // first two passes give 2 and 1, and the third gives 0, reports the error and leaves.
        if (--m_iHandshakeCountdown <= 0) {
            GeneralDialog.QueueError(m_apszTexts[eText_ConnectTitle], m_apszTexts[eText_Unconnected]);
            ExitPreGame();
            return;
        }
    }
    // A client who has lost the host also leaves the game's chat room. The test for an active
    // session keeps him from parting from it again on each later pass.
    if (!host && !GamePeer.IsConnected() && ChatRoom.IsSessionActive(c_iSession))
        ChatRoom.PartRoomUsingID(ChatRoom.GetSessionRoomID(c_iSession));

    if (Pressed(m_apButtons[eButton_Close])) {
        SC::ReportButtonPress("PreGameScreen", "Close");
        PressClose();
        // PressClose may have left the screen already; going on would work with a session that is
        // gone.
        if (!ScreenManager.m_bPreGame) return;
    }
    // Tick moves the countdown by one pass per call, so it must run exactly once in each Process,
    // also while the screen is dimmed.
    switch (m_Leaving.Tick(NetworkGame.IsCurrentGameOnDedicatedServer(), host,
                           int32_t(GamePeer.GetNumConnectedPlayers()))) {
    case R::SLeavingCountdown::eAction_SendExitingRequest: ServerOperation.QueueExitingGameRequest(); break;
    case R::SLeavingCountdown::eAction_Leave: ExitPreGame(); return;
    case R::SLeavingCountdown::eAction_None: break;
    }
    // An open menu acts on the participant it was opened for.
    if (!PreGameNeighbours.IsQuickMenuOpen()) PreGameNeighbours.RefreshParticipants(c_iChatView, c_iSession);

    // While the screen is dimmed, shirts, ping watch, chat and participants wait. The countdown
    // above and the chat cooldown below go on.
    if (!IsDimmed()) {
        // Shirts stay closed until all player details are acknowledged, since the rules for a
        // shirt look at the slots' present state.
        if (GamePeer.IsInSession() && m_bAllDetailsAcknowledged && !NetworkGame.IsSpectating()) {
            const R::SShirtContext context = ShirtContext();
            for (int32_t t = 0; t < R::c_iNumTeams; ++t)
                for (int32_t p = 0; p < R::c_iNumSlots; ++p) {
                    QvGraphButtonInst* b = m_apShirts[t][p];
                    // The rule is asked again here instead of trusting the flag from
                    // UpdateWidgets, because the slot may have been taken since then.
                    if (b && b->IsVisible && b->Fires() && R::IsShirtEnabled(context, t, PlayerIncarnation.Get(t, p))) {
                        SC::ReportButtonPress("PreGameScreen", p == 0 ? "Keeper Shirt" : "Player Shirt");
                        PressShirt(t, p);
                    }
                }
        }
        // The host has no ping to himself. For a client, 500 samples with a sum of 110000 average
        // 220 ms, above the limit of 200, and the warning comes once.
        if (!host && m_Ping.Add(GamePeer.GetPingToHost()))
            GeneralDialog.QueueWarning(m_apszTexts[eText_PingTitle], m_apszTexts[eText_PingHigh]);
        if (IsChatLineEntered()) SubmitChat(m_pChatInput->m_pText);
        ProcessParticipants();
    }
    if (m_iChatCooldown > 0) --m_iChatCooldown;
    PreGameNeighbours.ReselectParticipant(c_iChatView);
    if (IsChallenge()) UserInterface.m_bTeamChallengePending = false;
}

// A host sees the list even when IsConnected is false for him.
bool CPreGameScreen::ShowsParticipants() const { return GamePeer.IsHost() || GamePeer.IsConnected(); }

void CPreGameScreen::ProcessParticipants() {
    const int32_t count = PreGameNeighbours.ParticipantCount(c_iChatView);
    const bool free = m_pPanel && m_pPanel->IsActive && ShowsParticipants();
    const float left = c_fParticipantsX, right = c_fParticipantsX + c_fParticipantsW;
    // Both variants get the same list geometry; they differ only in whether the hover makes a
    // sound.
    const auto hover = [&](bool sounding) {
        return sounding ? UserInterface.UpdateListHover(m_pPanel, left, right, c_fParticipantsY, c_fParticipantRowHeight,
                                                        m_pParticipantsBar, c_iVisibleRows, count)
                        : UserInterface.UpdateListHoverSilent(m_pPanel, left, right, c_fParticipantsY,
                                                              c_fParticipantRowHeight, m_pParticipantsBar,
                                                              c_iVisibleRows, count);
    };
    // There are three outcomes. A positive sounding test takes the new row. If it is negative but
    // the silent test still finds the pointer on the list, the old row stays. Otherwise, or when
    // the list is blocked, no row is hovered.
    if (free && hover(true))
        m_iHoveredRow = UserInterface.m_iHoveredRow;
    else if (!free || !hover(false))
        m_iHoveredRow = -1;
    if (!free) return;
    // Read before the row's click takes both buttons' presses.
    const bool rightClick = QvGUI.m_pMouse && QvGUI.m_pMouse->IsClicked(1);
    int32_t row = -1;
    // The row starts at -1 and is checked against the count, because the list can have more
    // visible rows than participants. With 3 participants, a click on row 5 is dropped here at the
    // latest.
    if (!UserInterface.GetClickedListRow(row, m_pPanel, left, right, c_fParticipantsY, c_fParticipantRowHeight,
                                         m_pParticipantsBar, c_iVisibleRows, count) ||
        row < 0 || row >= count)
        return;
    PreGameNeighbours.SelectParticipant(c_iChatView, row);
    UICommon.PlayPressButtonSound();
    // The row was selected before this, so the menu opens for the participant under the pointer.
    // It stands at the list's right edge, level with the mouse; rightClick is true only if there
    // is a mouse, so the pointer needs no further test.
    if (rightClick) PreGameNeighbours.OpenParticipantMenu(m_pPanel->m_Position.x + right, QvGUI.m_pMouse->m_Position.y);
}

void CPreGameScreen::UpdateToolTips() {
    if (!CanAct() || IsDimmed()) return;
    const bool host = GamePeer.IsHost() != 0;
    // The entries follow the button order Start, Waiting, Spectate, Close. The one for Waiting
    // only fills its place, as the loop skips that button.
    const EText tips[c_iNumButtons] = {eText_StartTip, eText_StartTip, eText_SpectateTip,
                                       host ? eText_HostCloseTip : eText_ClientCloseTip};
    for (int32_t i = 0; i < c_iNumButtons; ++i) {
        if (i == eButton_Waiting) continue;
        QvTextButtonInst* b = m_apButtons[i];
        if (b && b->IsVisible && b->IsMouseOver) SC::SetToolTip(b, m_apszTexts[tips[i]]);
    }
    for (auto& team : m_apShirts)
        for (QvGraphButtonInst* b : team)
            if (b && b->IsMouseOver) SC::SetToolTip(b, m_apszTexts[eText_ShirtTip]);
    if (m_pChatInput && m_pChatInput->IsMouseOver) SC::SetToolTip(m_pChatInput, m_apszTexts[eText_InputTip]);
}

void CPreGameScreen::UpdateWidgets() {
    if (!m_pPanel || !CanAct()) return;
    const bool host = GamePeer.IsHost() != 0;
    const bool spectator = NetworkGame.IsSpectating();
    const bool special = IsChallenge() || IsQuickMatch();
    const bool inShirt = IsLocalUserInSelectedShirt();
    const bool free = !m_bButtonsBlocked;
    // The panel takes input only on the Play screen of the pre-game, without a modal dialog, an
    // overlay or dimming. ProcessParticipants and the scroll input below depend on this flag as
    // well.
    m_pPanel->IsActive = ScreenManager.m_bNoModalDialog && ScreenManager.m_bPreGame &&
                         ScreenManager.m_iMainScreen == CScreenManager::eScreen_Play &&
                         ScreenManager.m_iOverlay == CScreenManager::eOverlay_None && !IsDimmed();

    m_fPulsePhase += c_fPulseStep;
    // One full turn is taken off instead of setting the phase to 0, so the sine goes on without a
    // jump.
    if (m_fPulsePhase >= 6.2831855f) m_fPulsePhase -= 6.2831855f;
    m_fPulse = std::sin(m_fPulsePhase);
    // Runs from 0 to one less than the frame rate, so the blinking texts repeat once a second.
    if (++m_iBlink >= CGame::FramesPerSecond()) m_iBlink = 0;

    struct SRow {
        bool shown, active;
    };
    // One row per button, in the order of the button indices. Start is for the host of an ordinary
    // game and needs his shirt; challenges and quick matches start by themselves. Spectate works
    // only once the game has left the pre-game state, and Close is locked while the leaving
    // countdown runs.
    const SRow rows[c_iNumButtons] = {
        {host && !special, host && inShirt && GameState.State == eGameState_PreGame && free},
        {!host && !spectator && !special, false},
        {UserInterface.m_bJoinAsSpectator, GameState.State != eGameState_PreGame && free},
        {true, !m_Leaving.bActive && free}};
    for (int32_t i = 0; i < c_iNumButtons; ++i) {
        QvTextButtonInst* b = m_apButtons[i];
        if (!b) continue;
        b->IsVisible = rows[i].shown;
        // Waiting stays enabled although it is never active: it cannot be pressed, and its
        // selected look tells the user whether he holds a shirt.
        b->IsEnabled = rows[i].active || i == eButton_Waiting;
        b->IsActive = rows[i].active;
        if (i == eButton_Waiting) b->IsSelected = inShirt;
        const bool pulses = rows[i].active && (i == eButton_Start || i == eButton_Spectate);
        const float s = pulses ? m_fPulse : 0.0f;
        // The button swells around its centre: x moves by half of the added width. At s = 1 the
        // size goes from 140 by 34 to about 146.2 by 35.5, which keeps its proportions. A button
        // that does not pulse has s = 0 and its plain size. Close is left out because it stands
        // lower and would be moved onto the others.
        if (i != eButton_Close)
            b->SetRect(c_fButtonX - 3.0882354f * s, c_fButtonY - 0.75f * s, c_fButtonW + 6.1764708f * s,
                       34.0f + 1.5f * s);
    }
    const R::SShirtContext context = ShirtContext();
    for (int32_t t = 0; t < R::c_iNumTeams; ++t)
        for (int32_t p = 0; p < R::c_iNumSlots; ++p)
            if (QvGraphButtonInst* b = m_apShirts[t][p]) {
                // Spectators and late claims are handled by the rule; the acknowledgement is added
                // here, as in Process, so that a shirt does not look open before it can be
                // pressed.
                b->IsEnabled = R::IsShirtEnabled(context, t, PlayerIncarnation.Get(t, p)) && m_bAllDetailsAcknowledged;
                b->IsActive = b->IsEnabled;
            }
    // The textures are set on each update, so the buttons take up whatever pictures the shirt
    // icons hold now.
    ApplyShirtTextures();

    const int32_t count = PreGameNeighbours.ParticipantCount(c_iChatView);
    const bool listed = ShowsParticipants();
    if (m_pParticipantsBar) {
        const QvMouseType* mouse = QvGUI.m_pMouse;
        // The mouse position is made relative to the panel, as the list's coordinates are.
        const bool over = mouse && mouse->m_Position.x - m_pPanel->m_Position.x >= c_fParticipantsX;
        QvGUI.HandleScrollInput(m_pParticipantsBar, m_pPanel->IsActive && listed && over, c_iVisibleRows, count);
        m_pParticipantsBar->IsVisible = listed;
    }
    const int32_t first = m_pParticipantsBar ? m_pParticipantsBar->m_iFirst : 0;
    const auto place = [&](QvStaticGraphInst* g, int32_t row) {
        if (!g) return;
        // Turns a list index into a visible row. With the list scrolled to 4, index 6 is row 2 and
        // stands two row heights below the top. Index -1, or a row scrolled out of view, hides the
        // bar.
        const int32_t k = row - first;
        g->IsVisible = listed && row >= 0 && row < count && k >= 0 && k < c_iVisibleRows;
        g->SetRect(c_fParticipantsX, c_fParticipantsY + c_fParticipantRowHeight * float(k), c_fParticipantsW,
                   c_fParticipantRowHeight);
    };
    place(m_pHover, m_iHoveredRow);
    place(m_pSelection, PreGameNeighbours.SelectedParticipant(c_iChatView));
    // The components are updated last, with the flags and places set above.
    m_pPanel->Update();
}

void CPreGameScreen::RenderForReplay() {
    if (!m_pPanel) return;
    // The buttons are hidden for the replay picture; UpdateWidgets writes both flags again on its
    // next run.
    for (QvTextButtonInst* b : m_apButtons)
        if (b) {
            b->IsVisible = false;
            b->IsActive = false;
        }
    // The alpha is kept and put back afterwards, so a fade in progress continues where it was.
    // Position and colour are not restored, because Animate copies them from the transition again.
    const float alpha = m_Transition.m_fAlpha;
    m_Transition.m_fAlpha = 255.0f;
    m_pPanel->m_Position = {c_fX, c_fY};
    m_pPanel->BaseCol = 0xFFFFFFFFu;
    m_pPanel->Render();
    RenderTexts(false);
    m_Transition.m_fAlpha = alpha;
}

void CPreGameScreen::ApplyShirtTextures() {
    using E = CPlayerShirtIcon::EButton;
    for (int32_t t = 0; t < R::c_iNumTeams; ++t)
        for (int32_t k = 0; k < 2; ++k)
            if (QvGraphButtonType* type = m_apShirtTypes[t][k]) {
                // The keeper has a single picture, so his hovered and pressed looks equal the
                // normal one.
                const E normal = k == 0 ? CPlayerShirtIcon::eButton_Keeper : CPlayerShirtIcon::eButton_PlayerNormal;
                const E hovered = k == 0 ? normal : CPlayerShirtIcon::eButton_PlayerHovered;
                const E pressed = k == 0 ? normal : CPlayerShirtIcon::eButton_PlayerPressed;
                type->m_aTextures[QvGUIButtonLook::Normal].Set(PlayerShirtIcon.ButtonTexture(t, normal));
                type->m_aTextures[QvGUIButtonLook::MouseOver].Set(PlayerShirtIcon.ButtonTexture(t, hovered));
                type->m_aTextures[QvGUIButtonLook::Pressed].Set(PlayerShirtIcon.ButtonTexture(t, pressed));
                // An inactive shirt keeps the normal picture, so a locked slot still shows its
                // team's kit.
                type->m_aTextures[QvGUIButtonLook::Inactive].Set(PlayerShirtIcon.ButtonTexture(t, normal));
                type->m_aTextures[QvGUIButtonLook::InactivePressed].Set(PlayerShirtIcon.ButtonTexture(t, pressed));
            }
}

void CPreGameScreen::Render() {
    if (!m_pPanel || !CanAct()) return;
    m_pPanel->Render();
    RenderTexts(true);
}

void CPreGameScreen::RenderTexts(bool live) {
    // Without live the texts are drawn opaque at the screen's resting place, whatever the
    // transition is doing.
    const int32_t alpha = live ? int32_t(m_Transition.m_fAlpha) : 255;
    const float x0 = live ? m_Transition.m_fX : c_fX, y0 = live ? m_Transition.m_fY : c_fY;
    const int32_t fps = CGame::FramesPerSecond();

    // Team names.
    if (QvGlyphFontInst* font = Font(20.0f, c_uWhite, alpha)) {
        font->RenderTextFitted_PointCentred_Shadowed(204.0f, y0 + 24.0f, 192.0f, Team.Name(0));
        font->RenderTextFitted_PointCentred_Shadowed(848.0f, y0 + 24.0f, 192.0f, Team.Name(1));
        RenderUIFontText();
    }

    // Rules: the length, the bot difficulty, the options that are on.
    if (QvGlyphFontInst* font = Font(16.0f, c_uWhite, alpha)) {
        static const char16_t* const c_aszDurations[CGameRules::c_iNumDurationTypes] = {
            u"GRGD30S", u"GRGD05M", u"GRGD06M", u"GRGD08M", u"GRGD10M",
            u"GRGD12M", u"GRGD15M", u"GRGD20M", u"GRGD25M", u"GRGD30M"};
        std::u16string length;
        // A challenge gives its length in GameRules.GDM as a number of minutes. Other games use
        // GDT as an index into the table of texts, clamped so that a value out of range picks the
        // first or last entry.
        if (IsChallenge()) {
            const std::u16string minutes =
                FormatLocalisedText(u"PGSTMINS", Text(u"PGSTMINS"), "d", {int32_t(GameRules.GDM)});
            length = FormatLocalisedText(u"PGSTGD", Text(u"PGSTGD"), "s", {minutes.c_str()});
        } else {
            const int32_t type = std::clamp(GameRules.GDT, 0, CGameRules::c_iNumDurationTypes - 1);
            length = FormatLocalisedText(u"PGSTGD", Text(u"PGSTGD"), "s", {Text(c_aszDurations[type])});
        }
        static const char16_t* const c_aszLevels[3] = {u"GRBDEAS", u"GRBDMED", u"GRBDHAR"};
        const std::u16string bots =
            std::u16string(Text(u"NGOSTBD")) + u" " + Text(c_aszLevels[std::clamp(GameRules.KDT, 0, 2)]);
        float y = y0 + 60.0f;
        font->RenderTextFitted_PointCentred_Shadowed(512.0f, y, 256.0f, length.c_str());
        font->RenderTextFitted_PointCentred_Shadowed(512.0f, y += 16.0f, 256.0f, bots.c_str());
        const std::pair<bool, const char16_t*> options[3] = {
            {GameRules.AKS != 0, u"PGSTAKS"}, {GameRules.APS != 0, u"PGSTAPS"}, {GameRules.IPU != 0, u"PGSTIPU"}};
        // y moves on only for an option that is on, so the others leave no gap. The length stands
        // at y0 + 60 and the bots at y0 + 76, so the first option shown is at y0 + 92, whichever
        // it is.
        for (const auto& [on, key] : options)
            if (on) font->RenderTextFitted_PointCentred_Shadowed(512.0f, y += 16.0f, 256.0f, Text(key));
        RenderUIFontText();
    }

    // Line-up: number, name and, for a person, the ping.
    for (int32_t t = 0; t < R::c_iNumTeams; ++t)
        for (int32_t p = 0; p < R::c_iNumSlots; ++p) {
            const QvVec2 off = FormationOffset(p);
            const float cx = x0 + (t == 0 ? 256.0f : 610.0f) + off.x;
            // Shirt numbers start at 1: the keeper in slot 0 wears 1 and slot 4 wears 5. The zeros
            // after the digit end the string.
            char16_t number[4] = {char16_t(u'1' + p), 0};
            if (QvGlyphFontInst* font = Font(20.0f, c_uWhite, alpha)) {
                font->RenderText_PointCentred_Shadowed(cx, y0 + 267.0f + off.y, number);
                RenderUIFontText();
            }
            // The name's colour depends on whether somebody controls the slot, while the ping
            // below depends on the slot's kind.
            const uint32_t colour = MultiHumanControl.IsControlled(t, p) ? c_uWhite : c_uBotName;
            const std::u16string name = PlayerAttribs.PlayerName(t, p);
            if (QvGlyphFontInst* font = Font(20.0f, colour, alpha)) {
                font->RenderTextFitted_PointCentred_Shadowed(cx, y0 + 300.0f + off.y, 96.0f, name.c_str());
                RenderUIFontText();
            }
            if (PlayerIncarnation.Get(t, p) == ePlayerIncarnation_Human) {
                std::u16string ping;
                uint32_t pingColour = c_uWhite;
                Ping.GetInfoStringAndColForPlayer(ping, pingColour, t, p, true);
                // Only the colour bits are taken, since Font sets the alpha itself.
                if (QvGlyphFontInst* font = Font(12.0f, pingColour & 0xFFFFFFu, alpha)) {
                    font->RenderText_PointCentred_Shadowed(cx, y0 + 318.0f + off.y, ping.c_str());
                    RenderUIFontText();
                }
            } else {
                // A slot without a human has its ping set to 0, so the value of the last person
                // there is not left for the next one.
                Ping.SetPing(t, p, 0);
            }
        }
    // The replay picture ends here; what follows changes from moment to moment and belongs to the
    // live screen.
    if (!live) return;

    // Status lines, pulsing once a second.
    R::SStatusInput in;
    in.bHost = GamePeer.IsHost() != 0;
    in.bConnected = GamePeer.IsConnected() != 0;
    in.bInSession = GamePeer.IsInSession();
    in.bSpectator = NetworkGame.IsSpectating();
    in.bInShirt = IsLocalUserInSelectedShirt();
    in.bTeamGame = IsTeamGame();
    in.bChallenge = IsChallenge();
    in.bQuickMatch = IsQuickMatch();
    in.bBots = GameRules.IB != 0;
    in.iGameState = GameState.State;
    in.counts = R::CountSides(ReadSlots());
    const R::SStatusLines lines = R::StatusLines(in);
    // The lines are white for most of the second and grey for its last 15 frames: at 60 frames a
    // second, frames 45 to 59.
    const uint32_t statusColour = m_iBlink < fps - 15 ? c_uWhite : c_uLightGrey;
    if (QvGlyphFontInst* font = Font(20.0f, statusColour, alpha)) {
        // A single line stands at 301, midway between the 291 and 311 of a pair.
        if (lines.pszFirst && !lines.pszSecond)
            font->RenderText_PointCentred_Shadowed(512.0f, y0 + 301.0f, Text(lines.pszFirst));
        if (lines.pszFirst && lines.pszSecond) {
            font->RenderText_PointCentred_Shadowed(512.0f, y0 + 291.0f, Text(lines.pszFirst));
            font->RenderText_PointCentred_Shadowed(512.0f, y0 + 311.0f, Text(lines.pszSecond));
        }
        RenderUIFontText();
    }

    // The countdown to a challenge's or a quick match's start.
    if (IsChallenge() || IsQuickMatch()) {
        const int32_t cap = IsChallenge() ? 60 : 120;
        // With the start at frame 1900, now at 1000 and 60 frames a second, 900 / 60 shows 15. A
        // start already past shows 0, a far one shows the cap, and the maximum with 1 keeps the
        // division from a zero frame rate.
        const int32_t seconds = std::clamp((m_iStartFrame - FsSystem.m_iFrameCounter) / std::max(fps, 1), 0, cap);
        // The tick sounds when the number changes and not on each draw.
        if (seconds != m_iLastCountdownSecond) {
            if (m_iLastCountdownSecond != -1) m_TickSound.Play(0);
            m_iLastCountdownSecond = seconds;
        }
        const std::string n = std::to_string(seconds);
        // The string holds only digits, so widening it character by character gives valid UTF-16.
        const std::u16string text(n.begin(), n.end());
        if (QvGlyphFontInst* font = Font(48.0f, c_uWhite, alpha)) {
            font->RenderText_PointCentred_Bordered(508.0f, 368.0f, text.c_str());
            RenderUIFontText();
        }
        if (QvGlyphFontInst* font = Font(20.0f, c_uWhite, alpha)) {
            font->RenderText_PointCentred_Shadowed(508.0f, 410.0f, Text(u"PGSTSTG"));
            RenderUIFontText();
        }
    }

    // Blinking warnings, the leaving notice.
    if (m_iBlink < fps - 20)
        if (QvGlyphFontInst* font = Font(32.0f, c_uRed, alpha)) {
            // Only a client in the session has a build comparison to show; the next warning is for
            // a client who has lost the host.
            if (!in.bHost && in.bInSession && !m_bBuildMatches) {
                font->RenderText_PointCentred_Bordered(512.0f, 304.0f, Text(u"PGSTBE1"));
                font->RenderText_PointCentred_Bordered(512.0f, 336.0f, Text(u"PGSTBE2"));
            }
            // The last disconnect reason tells a user who was kicked from one whose connection
            // failed.
            if (!in.bHost && !in.bConnected)
                font->RenderText_PointCentred_Bordered(
                    512.0f, 240.0f, Text(GamePeer.LastDisconnectReason() == c_iKickedReason ? u"PGSTKBH" : u"PGSTNCH"));
            RenderUIFontText();
        }
    // The notice follows the countdown's own counter, so it blinks in that rhythm and not with
    // m_iBlink.
    if (m_Leaving.IsNoticeShown()) {
        if (m_pNotice) m_pNotice->Render();
        if (QvGlyphFontInst* font = Font(32.0f, c_uWhite, alpha)) {
            font->RenderText_PointCentred_Bordered(512.0f, 368.0f, m_apszTexts[eText_LeavingNotice]);
            RenderUIFontText();
        }
    }

    // The game's chat and its participants.
    const float chatX = x0 + 160.0f, chatY = y0 + 410.0f;
    // The chat starts four lines of 16 above the input's line, at y0 + 346.
    PreGameNeighbours.RenderLines(c_iSession, chatX, chatY - 4 * 16.0f, -1, c_iVisibleLines, alpha);
    // This is the same condition as in ShowsParticipants, so the names are drawn just when their
    // rows can take a click.
    if (in.bHost || in.bConnected) {
        PreGameNeighbours.RenderParticipantCount(c_iChatView, x0 + c_fParticipantsX, y0 + c_fParticipantsY - 22.0f,
                                                 alpha);
        // The first row comes from the scroll bar, as in UpdateWidgets, which keeps the names in
        // line with the hover and selection bars.
        PreGameNeighbours.RenderParticipants(c_iChatView, x0 + c_fParticipantsX, y0 + c_fParticipantsY,
                                             m_pParticipantsBar ? m_pParticipantsBar->m_iFirst : 0, c_iVisibleRows,
                                             alpha);
    }
}
