/*
 * Drives a two-tab dialog whose length and player count live in the shared GameRules while it is
 * open. Show loads the remembered values into the rules, the visible tab's UpdateWidgets moves
 * them through the spinners and back once per call, and Hide remembers them again. Process copies
 * the option tab's choices before it looks at the buttons, so CreateGame can build its request
 * from the rules and the general tab's boxes. Create has to succeed before CreateGame or the
 * general tab's UpdateWidgets runs, since both use widgets without testing each one.
 */
#include "FrontEnd/Lobby/NewGameOverlay.h"

#include <algorithm>
#include <string>

#include "Application/Strings/MainStringTable.h"
#include "FrontEnd/Bars/LanguageBar.h"
#include "FrontEnd/Lobby/GameListLogic.h"
#include "FrontEnd/ScreenManager/ScreenContract.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/ServerOperation/ServerOperation.h"
#include "FrontEnd/UICommon/UICommon.h"
#include "FrontEnd/UICommon/UIGlyphFont.h"
#include "FrontEnd/UIComponentFactory/UIComponentFactory.h"
#include "FrontEnd/UserInterface/UserInterfaceNeighbours.h"
#include "MatchCore/MatchState/GameState.h"
#include "Network/LogIn/LogIn.h"
#include "QvSystem/QvFont/QvGlyphFont.h"
#include "QvSystem/QvGUI/QvCheckBox.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvEditBox.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvGraphButton.h"
#include "QvSystem/QvGUI/QvHorizSpinner.h"
#include "QvSystem/QvGUI/QvStaticText.h"
#include "Team/DefaultTeamNames.h"
#include "Team/Team.h"

CNewGameOverlay NewGameOverlay;
CNewGameOverlay_General NewGameOverlay_General;
CGameOptionsTab NewGameOverlay_GameOptions("NewGameOverlay PowerUp", true);

namespace {

namespace SC = ScreenContract;
constexpr int32_t c_iOverlay = CScreenManager::eOverlay_NewGame;

// A missing box, a box without text and a text that starts with the terminator all count as empty.
// A single blank counts as filled.
bool IsEmpty(const QvEditBoxInst* box) { return !box || !box->m_pText || box->m_pText[0] == 0; }

void SetBoxLabel(QvEditBoxInst* b, const char16_t* key) {
    if (b && b->m_pLabel) b->m_pLabel->SetText(MainFastFindString(key));
}

// Null counts as not hovered, so a spinner's arrow can be passed without a test of its own.
bool Over(const QvGUIButtonState* b) { return b && b->IsVisible && b->IsMouseOver; }

} // namespace

// ---------------------------------------------------------------- general tab

bool CNewGameOverlay_General::Create() {
    // The chain below stops at the first widget that fails. Those already made stay in their
    // members, where Destroy finds them.
    CUIComponentFactory& f = UIComponentFactory;
    if (!f.CreateDarkBlueTransparentDialogBox(m_pDialog, 0, 0, CGameOverlayFrame::c_fTabW, CGameOverlayFrame::c_fTabH,
                                              -1, nullptr))
        return false;
    QvDialogBoxInst* d = m_pDialog;
    const bool ok = f.CreateLabelledEditBox(d, 160, 30, 280, 140, m_pName, c_iNameUnits) &&
                    f.CreateLabelledPasswordEditBox(d, 160, 72, 280, 140, m_pPassword, c_iPasswordUnits) &&
                    f.CreateGreenHorizSpinner(d, 178, 122, 140, 160, m_pDuration) &&
                    f.CreateGreenHorizSpinner(d, 178, 172, 140, 160, m_pPlayers) &&
                    f.CreateGreenCheckBox(d, 420, 226, 380, m_pPrivate) &&
                    f.CreateGreenCheckBox(d, 420, 270, 380, m_pDedicated);
    if (!ok) return false;
    // The check boxes may be touched only after the chain has succeeded. These defaults are set
    // here and not in Show, so the player's ticks survive closing and reopening the overlay.
    m_pPrivate->IsChecked = false;
    m_pDedicated->IsChecked = true;
    return true;
}

void CNewGameOverlay_General::Destroy() {
    // The widgets go before the dialog they were created in. Each pointer is cleared after its
    // release, so a second call, or one after a half-finished Create, finds nothing to release
    // twice.
    for (QvEditBoxInst** e : {&m_pName, &m_pPassword}) {
        if (*e) (*e)->Release();
        *e = nullptr;
    }
    for (QvHorizSpinnerInst** s : {&m_pDuration, &m_pPlayers}) {
        if (*s) (*s)->Release();
        *s = nullptr;
    }
    for (QvCheckBoxInst** c : {&m_pPrivate, &m_pDedicated}) {
        if (*c) (*c)->Release();
        *c = nullptr;
    }
    if (m_pDialog) m_pDialog->Release();
    m_pDialog = nullptr;
}

void CNewGameOverlay_General::Localise() {
    SetBoxLabel(m_pName, u"NGOSTGN");
    SetBoxLabel(m_pPassword, u"NGOSTPW");
    if (m_pDuration && m_pDuration->m_pEditBox) SetBoxLabel(m_pDuration->m_pEditBox, u"NGOSTGD");
    if (m_pPlayers && m_pPlayers->m_pEditBox) SetBoxLabel(m_pPlayers->m_pEditBox, u"NGOSTMP");
    if (m_pPrivate && m_pPrivate->m_pLabel) m_pPrivate->m_pLabel->SetText(MainFastFindString(u"NGOSTPG"));
    if (m_pDedicated && m_pDedicated->m_pLabel) m_pDedicated->m_pLabel->SetText(MainFastFindString(u"NGOSTUDS"));
    // The order is the index UpdateToolTips uses: 0 name, 1 and 2 the length arrows, 3 and 4 the
    // player arrows, 5 private, 6 password, 7 dedicated server.
    const char16_t* keys[8] = {u"NGOTTGN", u"NGOTTDD", u"NGOTTID", u"NGOTTDP",
                               u"NGOTTIP", u"NGOTTPG", u"NGOTTPW", u"NGOTTUDS"};
    for (int32_t i = 0; i < 8; ++i) m_apszTips[i] = MainFastFindString(keys[i]);
}

void CNewGameOverlay_General::Relayout() {
    if (!m_pPassword) return;
    // The password mask depends on the language, so this has to run again after a language change.
    // Right-to-left text uses the Arabic five-pointed star with a cell of 32, other languages an
    // asterisk with 36.
    const bool rightToLeft = LanguageBar.CurrentLanguageIndex() == CLanguageBar::c_iRightToLeft;
    m_pPassword->m_cMask = rightToLeft ? u'\u066D' : u'*';
    m_pPassword->m_Settings.m_fCharWidth = rightToLeft ? 32.0f : 36.0f;
}

void CNewGameOverlay_General::Show() {
    // The remembered choices must be in the rules before the spinners are synchronised from them
    // below; otherwise the spinners would show what another screen left there.
    GameRules.MP = m_iMaxPlayers;
    GameRules.GDT = m_iDurationType;
    // Focus is cleared everywhere first, then given to the name box, so that one box alone takes
    // the typing.
    QvEditBox.ClearFocus();
    if (m_pName) m_pName->HasFocus = true;
    if (m_pPassword) m_pPassword->HasFocus = false;
    SyncSpinner(m_pDuration, GameRules.GDT, 0, 9, 1, 7);
    SyncSpinner(m_pPlayers, GameRules.MP, 2, 8, 2, 8);
}

void CNewGameOverlay_General::Hide(bool wasOpen) {
    // The close-all of the log-in and the lobby hides it unopened: the rules
    // then hold nothing chosen here.
    if (wasOpen) {
        // The rules may hold a wider range than is remembered: UpdateWidgets lets the length type
        // run from 0 to 9, but 0 is stored as 1 and 9 as 7.
        m_iMaxPlayers = std::clamp(GameRules.MP, 2, 8);
        m_iDurationType = std::clamp(GameRules.GDT, 1, 7);
    }
    if (m_pName) m_pName->HasFocus = false;
    if (m_pPassword) m_pPassword->HasFocus = false;
}

bool CNewGameOverlay_General::IsComplete() const {
    // The password counts only while Private is ticked. A named public game is complete without
    // one; a named private game with an empty password is not.
    return !IsEmpty(m_pName) && !(m_pPrivate && m_pPrivate->IsChecked && IsEmpty(m_pPassword));
}

// The tips of a spinner hang on its two arrows, not on the spinner itself, so each direction can
// explain itself.
void CNewGameOverlay_General::UpdateToolTips() const {
    const auto boxOver = [](const QvEditBoxInst* b) { return b && b->IsVisible && b->IsMouseOver; };
    const auto checkOver = [](const QvCheckBoxInst* c) { return c && c->IsVisible && c->IsMouseOver; };
    if (boxOver(m_pName)) SC::SetToolTip(m_pName, m_apszTips[0]);
    if (m_pDuration && Over(m_pDuration->m_pFirstArrow)) SC::SetToolTip(m_pDuration->m_pFirstArrow, m_apszTips[1]);
    if (m_pDuration && Over(m_pDuration->m_pSecondArrow)) SC::SetToolTip(m_pDuration->m_pSecondArrow, m_apszTips[2]);
    if (m_pPlayers && Over(m_pPlayers->m_pFirstArrow)) SC::SetToolTip(m_pPlayers->m_pFirstArrow, m_apszTips[3]);
    if (m_pPlayers && Over(m_pPlayers->m_pSecondArrow)) SC::SetToolTip(m_pPlayers->m_pSecondArrow, m_apszTips[4]);
    if (checkOver(m_pPrivate)) SC::SetToolTip(m_pPrivate, m_apszTips[5]);
    if (boxOver(m_pPassword)) SC::SetToolTip(m_pPassword, m_apszTips[6]);
    if (checkOver(m_pDedicated)) SC::SetToolTip(m_pDedicated, m_apszTips[7]);
}

void CNewGameOverlay_General::UpdateWidgets(const CGameOverlayFrame& frame) {
    if (!m_pDialog) return;
    frame.PlaceTab(m_pDialog);
    const bool active = frame.IsActive(c_iOverlay);
    m_pDialog->IsActive = active;
    // The rules go into the spinners before the dialog is updated and are read back after it.
    // Synchronising between the update and the reading would put the old value over the player's
    // change.
    SyncSpinner(m_pDuration, GameRules.GDT, 0, 9, 1, 7);
    SyncSpinner(m_pPlayers, GameRules.MP, 2, 8, 2, 8);
    const bool passwordEnabled = m_pPrivate->IsChecked;
    m_pPassword->IsEnabled = passwordEnabled;
    if (!passwordEnabled) {
        // The text is overwritten on each call while Private is unticked, because CreateGame
        // passes on whatever the box holds.
        m_pPassword->SetText(u"");
        // Only as the box goes off: the name box is not pulled back every frame.
        if (m_bPasswordWasEnabled || m_pPassword->HasFocus) {
            m_pPassword->HasFocus = false;
            m_pName->HasFocus = true;
        }
    }
    // Kept for the next call, which detects the change from it. On the first call after unticking
    // it is still true and focus moves to the name; on the following one it is false and focus is
    // left alone.
    m_bPasswordWasEnabled = passwordEnabled;
    // Key 9 is the tab character. It moves from name to password if that box is enabled, and from
    // password back to name; with the password disabled the name keeps the focus. Clearing LastKey
    // uses the key up, so later code does not act on it again.
    if (active && QvGUI.LastKey == 9 && (m_pName->HasFocus || m_pPassword->HasFocus)) {
        const bool toPassword = m_pName->HasFocus && passwordEnabled;
        m_pName->HasFocus = !toPassword;
        m_pPassword->HasFocus = toPassword;
        QvGUI.LastKey = 0;
    }
    m_pDialog->Update();
    GameRules.GDT = std::clamp(m_pDuration->m_iValue, 0, 9);
    GameRules.MP = std::clamp(m_pPlayers->m_iValue, 2, 8);
    // Render draws the length and the player count itself, so the spinners' own text must not show
    // beneath it.
    for (QvHorizSpinnerInst* s : {m_pDuration, m_pPlayers})
        if (s->m_pEditBox) s->m_pEditBox->SetText(u"");
    // Bots need the full eight players: choosing 6 here unticks the box on the other tab.
    if (GameRules.MP < 8 && NewGameOverlay_GameOptions.m_pIncludeBots)
        NewGameOverlay_GameOptions.m_pIncludeBots->IsChecked = false;
}

void CNewGameOverlay_General::Render(int32_t alpha) {
    if (!m_pDialog) return;
    m_pDialog->Render();
    QvGlyphFontInst* font = QvGUI.m_pFontInst;
    if (!font) return;
    const float x = m_pDialog->m_Position.x, y = m_pDialog->m_Position.y;
    SetUIGlyphFontStyle(16, 16, ColourAtAlpha(0xFFFFFF, alpha));
    // The text sits 5 below the top of its spinner: 122 gives 127 for the length, 172 gives 177
    // for the players.
    font->RenderText_PointCentred_Shadowed(x + 270, y + 127, DurationText(GameRules.GDT));
    const std::string players = std::to_string(GameRules.MP);
    // Widening character by character is enough because the string holds nothing but ASCII digits.
    const std::u16string wide(players.begin(), players.end());
    font->RenderText_PointCentred_Shadowed(x + 270, y + 177, wide.c_str());
    RenderUIFontText();
}

// ---------------------------------------------------------------- overlay

bool CNewGameOverlay::Create() {
    return m_Frame.Create(c_fX, c_fWidth, u"NGOSTNG") && NewGameOverlay_General.Create() &&
           NewGameOverlay_GameOptions.Create();
}

void CNewGameOverlay::Destroy() {
    // Taken down in the reverse of the order of creation, the frame last.
    NewGameOverlay_GameOptions.Destroy();
    NewGameOverlay_General.Destroy();
    m_Frame.Destroy();
}

void CNewGameOverlay::FadeIn() { m_Frame.FadeIn(); }

void CNewGameOverlay::Show() {
    m_bOpen = true;
    m_Frame.Show();
    NewGameOverlay_General.Show();
    NewGameOverlay_GameOptions.Show();
}

void CNewGameOverlay::Hide() {
    m_Frame.Hide();
    // The flag is handed over before it is cleared. The other way round, the general tab would
    // take every closing for an unopened one and forget the choices.
    NewGameOverlay_General.Hide(m_bOpen);
    m_bOpen = false;
}

void CNewGameOverlay::Localise() {
    m_Frame.Localise();
    NewGameOverlay_General.Localise();
    NewGameOverlay_GameOptions.Localise();
}

void CNewGameOverlay::Relayout() { NewGameOverlay_General.Relayout(); }

void CNewGameOverlay::Animate() {
    m_Frame.Animate();
    // Both tabs follow the moving frame, not just the selected one, so a tab switched to during
    // the movement is already in place.
    m_Frame.PlaceTab(NewGameOverlay_General.m_pDialog);
    m_Frame.PlaceTab(NewGameOverlay_GameOptions.m_pDialog);
}

void CNewGameOverlay::CreateGame() {
    Team.SetName(CTeam::eHome, DefaultTeamNames.Name(DefaultTeamNames.HomeNameIndex()));
    Team.SetName(CTeam::eAway, DefaultTeamNames.Name(DefaultTeamNames.AwayNameIndex()));
    // Both sides get the code from the player's own record, as neither is a real team here; their
    // names come from the default names.
    const char* code = LogIn.GetPlayerRecord().acSponsoredTeamCode;
    Team.SetSponsoredTeamCode(CTeam::eHome, code);
    Team.SetSponsoredTeamCode(CTeam::eAway, code);
    Team.ApplyMatchKits();
    // The length is settled before the request is queued, since the option flags are built from
    // the whole of GameRules.
    GameRules.SetDurationFromType(GameRules.GDT);
    const CNewGameOverlay_General& g = NewGameOverlay_General;
    const bool dedicated = g.m_pDedicated && g.m_pDedicated->IsChecked;
    // The -1 stands where the team game passes its opponent's team ID: a custom game has no chosen
    // opponent.
    ServerOperation.QueueCreating(g.m_pName->m_pText, g.m_pPassword->m_pText, -1, GameRules.MP, GameRules.GDM,
                                  GameListLogic::MakeGameOptionFlags(GameRules, dedicated, false, false), 0, 0);
    // The hook is optional and is called only if something has been attached to it.
    if (UserInterfaceNeighbours.GenerateShirtButtonTextures.IsFilled())
        UserInterfaceNeighbours.GenerateShirtButtonTextures();
}

void CNewGameOverlay::Process() {
    if (!m_Frame.ProcessTabs()) return;
    // This must come before the Create test, or the game would be queued with the rules as they
    // stood before the last change on the options tab.
    NewGameOverlay_GameOptions.CopyRules();
    if (m_Frame.CreatePressed()) {
        SC::ReportButtonPress("NewGameOverlay", "Create Game");
        CreateGame();
    }
    // Creating only queues a request and leaves the overlay as it is; Cancel is the press that
    // closes it here.
    if (m_Frame.CancelPressed()) {
        SC::ReportButtonPress("NewGameOverlay", "Cancel");
        ScreenManager.CloseNewGameOverlay();
    }
}

void CNewGameOverlay::UpdateToolTips() {
    if (!m_Frame.IsVisible()) return;
    m_Frame.UpdateToolTips();
    // The two tabs lie in the same place, so only the selected one may answer the mouse.
    if (m_Frame.m_iTab == CGameOverlayFrame::eTab_General)
        NewGameOverlay_General.UpdateToolTips();
    else
        NewGameOverlay_GameOptions.UpdateToolTips();
}

void CNewGameOverlay::UpdateWidgets() {
    if (!m_Frame.IsVisible()) return;
    // Completeness is judged whichever tab is shown, since the name and password also matter while
    // the player is on the options tab.
    m_Frame.UpdateWidgets(c_iOverlay, NewGameOverlay_General.IsComplete());
    if (m_Frame.m_iTab == CGameOverlayFrame::eTab_General)
        NewGameOverlay_General.UpdateWidgets(m_Frame);
    else
        NewGameOverlay_GameOptions.UpdateWidgets(m_Frame, c_iOverlay);
}

void CNewGameOverlay::Render() {
    if (!m_Frame.IsVisible()) return;
    // The fade value is clamped before the conversion, so 260.5 becomes 255 and a negative value
    // 0.
    const int32_t alpha = int32_t(std::clamp(m_Frame.m_Transition.m_fAlpha, 0.0f, 255.0f));
    m_Frame.RenderDialog();
    if (m_Frame.m_iTab == CGameOverlayFrame::eTab_General)
        NewGameOverlay_General.Render(alpha);
    else
        NewGameOverlay_GameOptions.Render(alpha);
    m_Frame.RenderTabButtons();
}
