/*
 * Builds and drives the shell of a game-creation overlay and its options tab, which the owning
 * overlay combines. The owner creates both, then on each pass calls Animate, the press tests, the
 * widget updates and the render methods. m_Transition is the one source of position and alpha:
 * Animate copies it to the dialog and tab buttons, and PlaceTab to a tab's dialog. m_iTab, set by
 * ProcessTabs, decides in UpdateWidgets whether Next or Create shows. The options tab edits the
 * shared GameRules: the difficulty on every update, the check boxes when CopyRules is called.
 */
#include "FrontEnd/Lobby/GameOverlayParts.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Application/Strings/MainStringTable.h"
#include "FrontEnd/ScreenManager/ScreenContract.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/UICommon/UICommon.h"
#include "FrontEnd/UICommon/UIGlyphFont.h"
#include "FrontEnd/UIComponentFactory/UIComponentFactory.h"
#include "MatchCore/MatchState/GameState.h"
#include "Network/Inventory/Inventory.h"
#include "Player/PlayerLevel.h"
#include "QvSystem/QvFont/QvGlyphFont.h"
#include "QvSystem/QvGUI/QvCheckBox.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvEditBox.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvGraphButton.h"
#include "QvSystem/QvGUI/QvHorizSpinner.h"
#include "QvSystem/QvGUI/QvIconText.h"
#include "QvSystem/QvGUI/QvStaticGraph.h"
#include "QvSystem/QvGUI/QvStaticText.h"
#include "QvSystem/QvGUI/QvTextButton.h"

namespace {

namespace SC = ScreenContract;

constexpr int32_t c_iIconOptions = 13, c_iIconAccept = 58, c_iIconCancel = 59, c_iIconInformation = 62,
                  c_iIconNext = 63;

// White with the given alpha in the top byte. The clamp comes before the cast because converting a
// negative or too large float to an integer is undefined; 127.5 becomes 127, so the result is
// 0x7FFFFFFF.
uint32_t AlphaColour(float alpha) { return (uint32_t(std::clamp(alpha, 0.0f, 255.0f)) << 24) | 0xFFFFFFu; }

// Tests each link down to the text, so Localise may run while the button does not exist, and a
// button without a label is skipped.
void SetLabel(QvTextButtonInst* b, const char16_t* key) {
    if (b && b->m_pLabel && b->m_pLabel->m_pText) b->m_pLabel->m_pText->SetText(MainFastFindString(key));
}

void SetCheckLabel(QvCheckBoxInst* c, const char16_t* key) {
    if (c && c->m_pLabel) c->m_pLabel->SetText(MainFastFindString(key));
}

void SetSpinnerLabel(QvHorizSpinnerInst* s, const char16_t* key) {
    if (s && s->m_pEditBox && s->m_pEditBox->m_pLabel) s->m_pEditBox->m_pLabel->SetText(MainFastFindString(key));
}

// Takes the addresses of the owner's pointers, so that it can null them after the release. A
// second Destroy, or one after a Create that stopped halfway, then passes over the empty ones.
template <class T>
void ReleaseAll(std::initializer_list<T**> list) {
    for (T** p : list) {
        if (*p) (*p)->Release();
        *p = nullptr;
    }
}

// A hidden button can still have its mouse-over flag set, so both flags are tested before a tip is
// shown.
bool Over(const QvGUIButtonState* b) { return b && b->IsVisible && b->IsMouseOver; }

} // namespace

// Pushes the owner's value into the widget; the owner reads m_iValue back after the dialog's
// Update. The value is clamped in place, so the owner's own variable changes too when it was out
// of range. minimum must not exceed maximum, as std::clamp requires.
void SyncSpinner(QvHorizSpinnerInst* spinner, int32_t& value, int32_t minimum, int32_t maximum, int32_t lowestEnabled,
                 int32_t highestEnabled) {
    if (!spinner) return;
    value = std::clamp(value, minimum, maximum);
    // The template's spinners wrap; these stop at their ends.
    spinner->m_iLimitMode = QvSpinnerLimitMode_Clamp;
    spinner->m_iMinimum = minimum;
    spinner->m_iMaximum = maximum;
    spinner->m_iValue = value;
    // The enabling range may be narrower than the bounds. With 0 to 2 for both, value 0 disables
    // the first arrow, 2 disables the second, and 1 leaves both enabled.
    if (spinner->m_pFirstArrow) spinner->m_pFirstArrow->IsEnabled = value > lowestEnabled;
    if (spinner->m_pSecondArrow) spinner->m_pSecondArrow->IsEnabled = value < highestEnabled;
}

// A type outside the table gives an empty text, not null, so the result can be drawn or joined
// without a test. The keys stand in the order of the type numbers; a new type needs its key at the
// same index, or its entry is null.
const char16_t* DurationText(int32_t type) {
    static const char16_t* const c_aszKeys[CGameRules::c_iNumDurationTypes] = {
        u"GRGD30S", u"GRGD05M", u"GRGD06M", u"GRGD08M", u"GRGD10M",
        u"GRGD12M", u"GRGD15M", u"GRGD20M", u"GRGD25M", u"GRGD30M"};
    return type >= 0 && type < CGameRules::c_iNumDurationTypes ? MainFastFindString(c_aszKeys[type]) : u"";
}

// ---------------------------------------------------------------- the frame

bool CGameOverlayFrame::Create(float x, float width, const char16_t* heading) {
    m_fX = x;
    m_fWidth = width;
    m_pszHeadingKey = heading;
    CUIComponentFactory& f = UIComponentFactory;
    if (!f.CreateMediumBlueOpaqueDialogBox(m_pDialog, x, c_fY, width, c_fHeight, 10, &m_pHeading)) return false;
    QvDialogBoxInst* d = m_pDialog;
    // 56 + 384 + 14 = 454: the bottom buttons sit 14 below the tab panel, measured from the
    // dialog's top.
    const float buttonsY = c_fTabY + c_fTabH + 14;
    // The chain stops at the first failure and leaves what was built in the members for Destroy.
    // The tab buttons get no dialog, so their coordinates are the screen's and include x and c_fY;
    // the other parts are relative to the dialog. Next and Create share one rectangle, which works
    // because UpdateWidgets shows one of them at a time.
    const bool ok = f.CreateScenePictorial(d, 10, 40, width - 20, c_fHeight - 50, m_pScene) &&
                    f.CreateBluePanel(d, c_fTabX, c_fTabY, c_fTabW, c_fTabH, m_pPanel) &&
                    f.CreateDarkBlueRoundedTextButton(nullptr, x + c_fTabX, c_fY + 14, 170, c_iIconInformation,
                                                      m_apTabButtons[eTab_General]) &&
                    f.CreateDarkBlueRoundedTextButton(nullptr, x + c_fTabX + 180, c_fY + 14, 170, c_iIconOptions,
                                                      m_apTabButtons[eTab_GameOptions]) &&
                    f.CreateGreenRoundedTextButton(d, c_fTabX, buttonsY, 150, c_iIconCancel, m_pCancel) &&
                    f.CreateGreenPointedRightTextButton(d, width - 168, buttonsY, 150, c_iIconNext, m_pNext) &&
                    f.CreateGreenRoundedTextButton(d, width - 168, buttonsY, 150, c_iIconAccept, m_pCreate);
    if (!ok) return false;
    m_pCancel->m_iHotKey1 = 27;
    // Next and Create also share a hot key. Their visibility changes in UpdateWidgets and not in
    // ProcessTabs, so a press that fires Next cannot count as Create until the widgets have been
    // updated.
    m_pNext->m_iHotKey1 = 13;
    m_pCreate->m_iHotKey1 = 13;
    SC::PlaceOverlayHidden(m_Transition);
    // Replaces the position set by the call above with this frame's own x, at alpha 0, so the
    // first Show fades in place instead of moving.
    m_Transition.Set(x, c_fY, 0);
    return true;
}

// The parts go before the dialog that holds them.
void CGameOverlayFrame::Destroy() {
    ReleaseAll<QvTextButtonInst>({&m_apTabButtons[0], &m_apTabButtons[1], &m_pCancel, &m_pNext, &m_pCreate});
    ReleaseAll<QvStaticGraphInst>({&m_pScene, &m_pPanel});
    ReleaseAll<QvIconTextInst>({&m_pHeading});
    ReleaseAll<QvDialogBoxInst>({&m_pDialog});
}

void CGameOverlayFrame::Localise() {
    if (m_pHeading && m_pHeading->m_pText) m_pHeading->m_pText->SetText(MainFastFindString(m_pszHeadingKey));
    SetLabel(m_apTabButtons[eTab_General], u"NGOTBGE");
    SetLabel(m_apTabButtons[eTab_GameOptions], u"NGOTBGO");
    SetLabel(m_pCancel, u"NGOTBCA");
    SetLabel(m_pNext, u"NGOTBNE");
    SetLabel(m_pCreate, u"NGOTBCG");
    // The order is the one UpdateToolTips indexes: general tab, options tab, Cancel, Next, Create.
    // The texts are kept as pointers, so Localise must run again when the language changes.
    const char16_t* keys[5] = {u"NGOTTGS", u"NGOTTGO", u"NGOTTCA", u"NGOTTNE", u"NGOTTCG"};
    for (int32_t i = 0; i < 5; ++i) m_apszTips[i] = MainFastFindString(keys[i]);
}

// Puts the overlay at its place with alpha 0 at once; the visible fade starts in Show.
void CGameOverlayFrame::FadeIn() { m_Transition.Set(m_fX, c_fY, 0); }

// Returns to the general tab, so that an overlay closed on the options tab does not reopen there.
void CGameOverlayFrame::Show() {
    m_iTab = eTab_General;
    m_Transition.Start(0, SC::c_iSteps, m_fX, c_fY, 255);
}

void CGameOverlayFrame::Hide() { m_Transition.Start(0, SC::c_iSteps, m_fX, c_fY, 0); }

void CGameOverlayFrame::Animate() {
    m_Transition.Update();
    // The transition advances even without a dialog; only the copying to widgets needs one.
    if (!m_pDialog) return;
    m_pDialog->m_Position = {m_Transition.m_fX, m_Transition.m_fY};
    m_pDialog->BaseCol = AlphaColour(m_Transition.m_fAlpha);
    for (int32_t i = 0; i < 2; ++i)
        if (m_apTabButtons[i]) {
            // The dialog does not move these two, so they are placed by hand with the offsets used
            // in Create. At x 256 and y 135 they stand at 274 and 454, both at y 149.
            m_apTabButtons[i]->m_Position = {m_Transition.m_fX + c_fTabX + 180.0f * float(i), m_Transition.m_fY + 14};
            m_apTabButtons[i]->m_uColour = AlphaColour(m_Transition.m_fAlpha);
        }
}

bool CGameOverlayFrame::IsVisible() const { return m_pDialog && SC::IsOverlayVisible(m_Transition); }
bool CGameOverlayFrame::IsActive(int32_t overlayId) const { return SC::IsOverlayPanelActive(overlayId); }

// A tab is a dialog of its own laid over the panel, so it must be placed again on each update to
// follow the fade. With the frame at 256, 135 it lands at 274, 191.
void CGameOverlayFrame::PlaceTab(QvDialogBoxInst* tab) const {
    if (!tab) return;
    tab->m_Position = {m_Transition.m_fX + c_fTabX, m_Transition.m_fY + c_fTabY};
    tab->BaseCol = AlphaColour(m_Transition.m_fAlpha);
}

bool CGameOverlayFrame::ProcessTabs() {
    if (!IsVisible()) return false;
    for (int32_t i = 0; i < 2; ++i)
        if (m_apTabButtons[i]->IsEnabled && m_apTabButtons[i]->Fires()) m_iTab = i;
    // Tested after the tab buttons, so Next wins if both fire in one pass.
    if (m_pNext->IsVisible && m_pNext->IsEnabled && m_pNext->Fires()) m_iTab = eTab_GameOptions;
    return true;
}

// Unlike Create, Cancel does not ask whether it is enabled, so incomplete entries don't hold the
// user in the overlay. Both tests use their button without a null check and need a frame that was
// created.
bool CGameOverlayFrame::CancelPressed() const { return m_pCancel->IsVisible && m_pCancel->Fires(); }
bool CGameOverlayFrame::CreatePressed() const {
    return m_pCreate->IsVisible && m_pCreate->IsEnabled && m_pCreate->Fires();
}

void CGameOverlayFrame::UpdateToolTips() const {
    if (!IsVisible()) return;
    // The current tab's button gets no tip, since pressing it would change nothing.
    if (m_iTab != eTab_General && Over(m_apTabButtons[0])) SC::SetToolTip(m_apTabButtons[0], m_apszTips[0]);
    if (m_iTab != eTab_GameOptions && Over(m_apTabButtons[1])) SC::SetToolTip(m_apTabButtons[1], m_apszTips[1]);
    if (Over(m_pCancel)) SC::SetToolTip(m_pCancel, m_apszTips[2]);
    if (Over(m_pNext)) SC::SetToolTip(m_pNext, m_apszTips[3]);
    if (Over(m_pCreate)) SC::SetToolTip(m_pCreate, m_apszTips[4]);
}

// complete tells whether the general tab's entries are usable. While it is false, Next, Create and
// the options tab button are all disabled, which closes both ways forward. The flags are set
// before the dialog's Update so that the buttons handle input with this pass's state.
void CGameOverlayFrame::UpdateWidgets(int32_t overlayId, bool complete) {
    if (!IsVisible()) return;
    const bool active = IsActive(overlayId);
    m_pDialog->IsActive = active;
    m_pNext->IsVisible = m_iTab == eTab_General;
    m_pCreate->IsVisible = m_iTab == eTab_GameOptions;
    m_pNext->IsEnabled = complete;
    m_pCreate->IsEnabled = complete;
    m_apTabButtons[eTab_GameOptions]->IsEnabled = complete;
    m_pDialog->Update();
    // The tab buttons take input in the overlay dialog's context.
    QvGUI.DialogIsVisible = true;
    QvGUI.DialogIsActive = active;
    // The tab buttons already hold screen positions, so the context's origin is zero; the dialog's
    // position would count twice.
    QvGUI.DialogPos = {0.0f, 0.0f};
    for (int32_t i = 0; i < 2; ++i) {
        m_apTabButtons[i]->IsActive = active;
        // Drops the selected mark from the current tab's button and leaves the other's as it was;
        // nothing is set to selected here.
        m_apTabButtons[i]->IsSelected = m_apTabButtons[i]->IsSelected && i != m_iTab;
        m_apTabButtons[i]->Update();
    }
    // Ends the borrowed context, so that widgets updated later don't run in this overlay's.
    QvGUI.ResetDialogState();
}

void CGameOverlayFrame::RenderDialog() {
    if (IsVisible()) m_pDialog->Render();
}

// Separate from RenderDialog because the dialog doesn't hold these buttons; the owner chooses when
// they are drawn.
void CGameOverlayFrame::RenderTabButtons() {
    if (!IsVisible()) return;
    for (QvTextButtonInst* b : m_apTabButtons) b->Render();
}

// ---------------------------------------------------------------- the game-options tab

bool CGameOptionsTab::Create() {
    CUIComponentFactory& f = UIComponentFactory;
    // Created at 0, 0 because PlaceTab gives it its real place on every update.
    if (!f.CreateDarkBlueTransparentDialogBox(m_pDialog, 0, 0, CGameOverlayFrame::c_fTabW, CGameOverlayFrame::c_fTabH,
                                              -1, nullptr))
        return false;
    QvDialogBoxInst* d = m_pDialog;
    static const char* const c_aszPowerUps[c_iPowerUps] = {"CannonBall", "GoalShield", "ShockWave", "SpeedBoots"};
    for (int32_t i = 0; i < c_iPowerUps; ++i) {
        const std::string texture = std::string("Game/Overlay/PowerUp/") + c_aszPowerUps[i];
        // The prefix from the constructor keeps the type names of two tabs apart while both load
        // the same textures.
        const std::string name = std::string(m_szPictureTypeName) + " " + c_aszPowerUps[i];
        if (!QvStaticGraph.CreateType(m_apPictureTypes[i], name.c_str()) ||
            !m_apPictureTypes[i]->LoadTextureTypes(texture.c_str(), texture.c_str()) ||
            !m_apPictureTypes[i]->CreateInst(m_apPictures[i], name.c_str()))
            return false;
        // Pictures 48 wide at steps of 52, so at x 244, 296, 348 and 400. UpdateWidgets repeats
        // these numbers for the pulse and must change with them.
        m_apPictures[i]->SetRect(244.0f + 52.0f * float(i), 264, 48, 48);
        if (!d->AddComponentInst(QvComponentKind_StaticGraph, m_apPictures[i])) return false;
    }
    const bool ok = f.CreateNormalWhiteStaticText(d, 24, 330, 430, m_pNote) &&
                    f.CreateGreenHorizSpinner(d, 202, 121, 156, 180, m_pDifficulty) &&
                    f.CreateGreenCheckBox(d, 420, 40, 380, m_pIncludeBots) &&
                    f.CreateGreenCheckBox(d, 420, 80, 380, m_pKeeperRule) &&
                    f.CreateGreenCheckBox(d, 420, 120, 380, m_pPlayerRule) &&
                    f.CreateGreenCheckBox(d, 420, 200, 380, m_pPowerUps);
    if (!ok) return false;
    m_pIncludeBots->IsChecked = true;
    // These two boxes start hidden and unticked, so CopyRules writes 0 for their rules unless
    // other code ticks them.
    m_pKeeperRule->IsVisible = m_pPlayerRule->IsVisible = false;
    m_pKeeperRule->IsChecked = m_pPlayerRule->IsChecked = m_pPowerUps->IsChecked = false;
    return true;
}

void CGameOptionsTab::Destroy() {
    ReleaseAll<QvCheckBoxInst>({&m_pIncludeBots, &m_pKeeperRule, &m_pPlayerRule, &m_pPowerUps});
    ReleaseAll<QvHorizSpinnerInst>({&m_pDifficulty});
    ReleaseAll<QvStaticTextInst>({&m_pNote});
    // An instance is released before the type it was made from.
    for (int32_t i = 0; i < c_iPowerUps; ++i) {
        ReleaseAll<QvStaticGraphInst>({&m_apPictures[i]});
        ReleaseAll<QvStaticGraphType>({&m_apPictureTypes[i]});
    }
    ReleaseAll<QvDialogBoxInst>({&m_pDialog});
}

void CGameOptionsTab::Localise() {
    if (m_pNote) m_pNote->SetText(MainFastFindString(u"NGOST44"));
    SetSpinnerLabel(m_pDifficulty, u"NGOSTBD");
    SetCheckLabel(m_pIncludeBots, u"NGOSTIB");
    SetCheckLabel(m_pKeeperRule, u"NGOSTKS");
    SetCheckLabel(m_pPlayerRule, u"NGOSTPS");
    SetCheckLabel(m_pPowerUps, u"NGOSTPU");
    // Indexes 3 and 4 belong to the difficulty's two arrows, so the power-ups tip comes last, at
    // 5.
    const char16_t* keys[6] = {u"NGOTTIB", u"NGOTTKS", u"NGOTTPS", u"NGOTTDK", u"NGOTTIK", u"NGOTTPU"};
    for (int32_t i = 0; i < 6; ++i) m_apszTips[i] = MainFastFindString(keys[i]);
    const char16_t* levels[3] = {u"GRBDEAS", u"GRBDMED", u"GRBDHAR"};
    for (int32_t i = 0; i < 3; ++i) m_apszDifficulty[i] = MainFastFindString(levels[i]);
}

void CGameOptionsTab::Show() {
    // Applies once in the object's life, and only where the constructor asked for it. The pending
    // mark is cleared only when the player is a beginner; after that the player's own choice of
    // difficulty survives reopening.
    if (m_bBeginnerRule && m_bBeginnerPending && CPlayerLevel::IsBeginner(PlayerInventory.GetLifetimeEarnings())) {
        m_bBeginnerPending = false;
        GameRules.KDT = 0;
    }
    for (QvStaticGraphInst* p : m_apPictures)
        if (p) p->IsVisible = true;
    if (m_pPowerUps) {
        m_pPowerUps->IsVisible = true;
        // Power-ups must be chosen afresh at each opening, while the other boxes keep their ticks.
        m_pPowerUps->IsChecked = false;
    }
    SyncSpinner(m_pDifficulty, GameRules.KDT, 0, 2, 0, 2);
}

// Until this call the ticks exist only in the widgets, so it must run before the rules are used to
// create a game. The first box stands for all four in the null test.
void CGameOptionsTab::CopyRules() const {
    if (!m_pIncludeBots) return;
    GameRules.IB = m_pIncludeBots->IsChecked ? 1 : 0;
    GameRules.AKS = m_pKeeperRule->IsChecked ? 1 : 0;
    GameRules.APS = m_pPlayerRule->IsChecked ? 1 : 0;
    GameRules.IPU = m_pPowerUps->IsChecked ? 1 : 0;
}

void CGameOptionsTab::UpdateToolTips() const {
    const auto over = [](const QvGUICheckState* c) { return c && c->IsVisible && c->IsMouseOver; };
    if (over(m_pIncludeBots)) SC::SetToolTip(m_pIncludeBots, m_apszTips[0]);
    if (over(m_pKeeperRule)) SC::SetToolTip(m_pKeeperRule, m_apszTips[1]);
    if (over(m_pPlayerRule)) SC::SetToolTip(m_pPlayerRule, m_apszTips[2]);
    if (over(m_pPowerUps)) SC::SetToolTip(m_pPowerUps, m_apszTips[5]);
    if (m_pDifficulty && Over(m_pDifficulty->m_pFirstArrow))
        SC::SetToolTip(m_pDifficulty->m_pFirstArrow, m_apszTips[3]);
    if (m_pDifficulty && Over(m_pDifficulty->m_pSecondArrow))
        SC::SetToolTip(m_pDifficulty->m_pSecondArrow, m_apszTips[4]);
}

void CGameOptionsTab::UpdateWidgets(const CGameOverlayFrame& frame, int32_t overlayId) {
    if (!m_pDialog) return;
    frame.PlaceTab(m_pDialog);
    m_pDialog->IsActive = frame.IsActive(overlayId);
    m_pIncludeBots->IsEnabled = GameRules.MP == 8;
    // A pulse between -4 and 4. Even pictures grow while odd ones shrink, and moving the corner by
    // half of d keeps each centre still: at d = 4 the first is 52 wide from x 242, the second 44
    // wide from 298.
    const float d = 4.0f * std::sin(ScreenManager.m_fPulseAngle);
    for (int32_t i = 0; i < c_iPowerUps; ++i) {
        const float x = 244.0f + 52.0f * float(i);
        if (i % 2 == 0)
            m_apPictures[i]->SetRect(x - d * 0.5f, 264 - d * 0.5f, 48 + d, 48 + d);
        else
            m_apPictures[i]->SetRect(x + d * 0.5f, 264 + d * 0.5f, 48 - d, 48 - d);
    }
    // The rule goes into the spinner before Update and comes back after it, so a change made
    // elsewhere shows and an arrow press is kept. The second clamp keeps the rule a valid index
    // for the difficulty texts.
    SyncSpinner(m_pDifficulty, GameRules.KDT, 0, 2, 0, 2);
    m_pDialog->Update();
    GameRules.KDT = std::clamp(m_pDifficulty->m_iValue, 0, 2);
    // Blanks the spinner's own text, because Render draws the difficulty's word there.
    if (m_pDifficulty->m_pEditBox) m_pDifficulty->m_pEditBox->SetText(u"");
}

void CGameOptionsTab::Render(int32_t alpha) {
    if (!m_pDialog) return;
    m_pDialog->Render();
    QvGlyphFontInst* font = QvGUI.m_pFontInst;
    // Clamped again because the rule is shared and may have changed since the last update; it
    // indexes three texts.
    const int32_t kdt = std::clamp(GameRules.KDT, 0, 2);
    if (font && m_apszDifficulty[kdt]) {
        SetUIGlyphFontStyle(16, 16, ColourAtAlpha(0xFFFFFF, alpha));
        font->RenderTextFitted_Centred_Shadowed(m_pDialog->m_Position.x + 302 - 78, m_pDialog->m_Position.y + 126, 156,
                                                m_apszDifficulty[kdt]);
        RenderUIFontText();
    }
}
