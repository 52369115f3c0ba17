/*
 * Draws the text of a restart, of the return to play and of a goal. Each frame Render has Gather
 * copy the game's state into an SInputs, Compose turn that into lines and a panel flag, and
 * DrawOverlayLines put the lines over the panel. Compose reads the match only through its SInputs,
 * but it also keeps the "go" counter: the set-up states load it and play in progress runs it down,
 * so it must run once per drawn frame. Localise has to run before the texts can show, and the
 * install function hooks the overlay into its HUD row and into the boot camp's scorer call.
 */
#include "Overlay/MatchNotices/RestartInstructionsOverlay.h"

#include "Control/BootCamp/BootCamp.h"

#include "Application/Strings/MainStringTable.h"
#include "Control/HumanControl/HumanControl.h"
#include "Control/HumanControl/KeyBindings.h"
#include "Control/PlayerSwitch/PlayerSwitch.h"
#include "FrontEnd/UICommon/UICommon.h"
#include "FrontEnd/UIComponentFactory/UIComponentFactory.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "MatchCore/MatchState/GameState.h"
#include "Overlay/HudOverlays/HudOverlays.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAttribs.h"
#include "QvSystem/QvGUI/QvStaticGraph.h"
#include "QvSystem/QvInput/QvInput.h"

CRestartInstructionsOverlay RestartInstructionsOverlay;

namespace {

// Listed in the order of EText, since Localise and aimedKick index this table and m_apszTexts with
// the same value. A new text needs its key at the same position as its enumerator.
constexpr const char16_t* c_apszKeys[] = {u"TGEOGO",  u"TGEOMKO", u"TGEOKO",  u"TGEOSEC", u"TGEOWKO",
                                          u"TGEOMTI", u"TGEOWTI", u"TGEOMC",  u"TGEOWC",  u"TGEOMGK",
                                          u"TGEOWGK", u"TGEOMFK", u"TGEOSTR", u"TGEOCUR", u"TGEOWFK",
                                          u"TGEOMP",  u"TGEOSHO", u"TGEOWP",  u"TGEOGSB"};
constexpr int32_t c_iFramesPerSecond = 50;

// True for a team of 0 or 1 and a player of 0 to 4, so an unset index of -1 fails here before it
// can reach a lookup.
bool IsSlot(int32_t t, int32_t p) { return t >= 0 && t < 2 && p >= 0 && p < 5; }

// Gives an empty name while the name table's pointer is null. The index itself is not checked
// here.
std::u16string NameOf(const char16_t (*names)[QvInputSystem::c_iNameSize], int32_t index) {
    return names ? std::u16string(names[index]) : std::u16string();
}

} // namespace

bool CRestartInstructionsOverlay::Init() {
    // Frees a panel left from an earlier Init, so that calling it again does not leak one.
    Release();
    return UIComponentFactory.CreateGreyTranslucentPanel(nullptr, c_fX, c_fY, c_fWidth, c_fHeight, m_pPanel);
}

void CRestartInstructionsOverlay::Release() {
    if (m_pPanel) m_pPanel->Release();
    m_pPanel = nullptr;
}

void CRestartInstructionsOverlay::Localise() {
    // Catches a key added without its enumerator, or the reverse. It compares only the counts, so
    // two swapped entries would still compile and show the wrong texts.
    static_assert(std::size(c_apszKeys) == eText_NumberOf);
    for (int32_t i = 0; i < eText_NumberOf; ++i) m_apszTexts[i] = MainFastFindString(c_apszKeys[i]);
}

// Looks for a mouse button first and takes the key only if no button is bound, or if the button's
// number lies beyond the table of button names. A control with neither gives an empty string.
std::u16string CRestartInstructionsOverlay::BoundInputName(int32_t control) {
    const uint8_t button = KeyBindings.MouseButton(control);
    if (button != CKeyBindings::c_ucNone && button < QvInputSystem::c_iMouseButtonNames)
        return NameOf(QvInput.m_pMouseButtonNames, button);
    const uint8_t key = KeyBindings.Key(control);
    if (key == CKeyBindings::c_ucNone) return {};
    return NameOf(QvInput.m_pKeyNames, key);
}

CRestartInstructionsOverlay::SInputs CRestartInstructionsOverlay::Gather() {
    SInputs in;
    in.iGamePlayState = GamePlayState.State();
    const int32_t team = PlayerAction.m_iTeamWithBall, taker = PlayerAction.m_iActionPlayer;
    // The slot check comes first and short-circuits, so IsControlled is not asked about a team or
    // player outside the match.
    in.bLocalTakes = IsSlot(team, taker) && LocalHumanControl.IsControlled(team, taker);
    in.bTakerTeamHasSelected = team >= 0 && team < 2 && PlayerSwitch.PlayerControllingGK(team) >= 0;
    // The added 1 keeps the count from reaching 0: with 50 frames to a second, a countdown of 120
    // shows 3, one of 49 shows 1, and so does 0.
    in.iSeconds = GamePlayState.RestartCountdown() / c_iFramesPerSecond + 1;
    in.iFrame = FrameNumber;
    for (int32_t i = 0; i < c_iNumKeys; ++i) in.asKeys[i] = BoundInputName(i);
    int32_t st = GamePlayState.ScorerTeam(), sp = GamePlayState.ScorerPlayer();
    // The match's own scorer goes first. The pair left by SetTrainingScorer stands in only when
    // that one is no valid slot, and if neither is valid the name stays empty.
    if (!IsSlot(st, sp)) {
        st = s_iTrainingScorerTeam;
        sp = s_iTrainingScorerPlayer;
    }
    if (IsSlot(st, sp)) in.sScorer = PlayerAttribs.PlayerName(st, sp);
    return in;
}

// Builds the frame from the inputs and m_iGoFrames. Calling it a second time in a frame during
// play would shorten the "go" text, because each call there uses up one of its frames.
CRestartInstructionsOverlay::SFrame CRestartInstructionsOverlay::Compose(const SInputs& in) {
    SFrame f;
    // Blinking prompts are dark for the first 10 frames of every 30 and lit for the other 20.
    const bool blink = in.iFrame % 30 >= 10;
    auto line = [&](std::u16string text, float y, bool fitted, uint32_t colour = c_uColour) {
        SOverlayLine l;
        l.sText = std::move(text);
        l.fX = c_fCentreX;
        l.fY = y;
        l.fSize = c_fTextSize;
        l.uColour = colour;
        // A width of 0 marks a line that is not to be fitted; the others get the panel's text
        // width of 352.
        l.fFitWidth = fitted ? c_fTextWidth : 0.0f;
        f.lines.push_back(l);
    };
    auto text = [&](EText t) { return std::u16string(OverlayText(m_apszTexts[t])); };
    auto seconds = [&](float y) {
        line(FormatLocalisedText(u"TGEOSEC", m_apszTexts[eText_Seconds], "d", {in.iSeconds}), y, true);
    };
    // Used while a restart is being set up. It reloads the "go" counter on every such frame, so
    // the full 100 frames are ready whenever play resumes.
    auto setUp = [&](EText t) {
        line(text(t), 108.0f, false);
        m_iGoFrames = c_iGoFrames;
    };
    // A free kick's or a penalty's four lines for its taker.
    auto aimedKick = [&](EText kick) {
        line(FormatLocalisedText(u"TGEOSTR", m_apszTexts[eText_Strength], "ss",
                                 {in.asKeys[0].c_str(), in.asKeys[1].c_str()}),
             108.0f, true);
        line(FormatLocalisedText(u"TGEOCUR", m_apszTexts[eText_Curl], "ss",
                                 {in.asKeys[2].c_str(), in.asKeys[3].c_str()}),
             138.0f, true);
        // Only the line naming the kick's key blinks; strength, curl and the seconds stay lit. The
        // kick value picks both the string key and the localised text, which relies on the two
        // tables sharing one order.
        if (blink)
            line(FormatLocalisedText(c_apszKeys[kick], m_apszTexts[kick], "s", {in.asKeys[4].c_str()}), 168.0f, true);
        seconds(198.0f);
    };
    const bool local = in.bLocalTakes;
    switch (in.iGamePlayState) {
    case eGamePlay_InPlay:
        // "Go" stays for 100 frames of play, two seconds at 50 frames a second, and then nothing
        // is drawn until a set-up state loads the counter again.
        if (m_iGoFrames > 0) {
            line(text(eText_Go), 108.0f, false);
            --m_iGoFrames;
        }
        break;
    case eGamePlay_KickOff: setUp(eText_MoveKickOff); break;
    case eGamePlay_TakingKickOff:
        if (!local) {
            line(text(eText_WaitKickOff), 108.0f, false);
        } else if (blink) {
            // At a kick-off the seconds blink along with the key prompt, as both lines depend on
            // the same test.
            line(FormatLocalisedText(u"TGEOKO", m_apszTexts[eText_KickOff], "s", {in.asKeys[4].c_str()}), 138.0f, true);
            seconds(168.0f);
        }
        break;
    case eGamePlay_ThrowIn: setUp(eText_MoveThrowIn); break;
    case eGamePlay_TakingThrowIn:
        if (local)
            seconds(120.0f);
        else
            line(text(eText_WaitThrowIn), 108.0f, false);
        break;
    case eGamePlay_Corner: setUp(eText_MoveCorner); break;
    case eGamePlay_TakingCorner:
        if (local)
            seconds(138.0f);
        else
            line(text(eText_WaitCorner), 108.0f, false);
        break;
    case eGamePlay_GoalKick: setUp(eText_MoveGoalKick); break;
    // Has a third case between taker and onlooker: if the switch holds a player of the taking
    // team, the seconds appear at 198, below the place they have for the taker, and without the
    // panel.
    case eGamePlay_TakingGoalKick:
        if (local)
            seconds(138.0f);
        else if (in.bTakerTeamHasSelected)
            seconds(198.0f);
        else
            line(text(eText_WaitGoalKick), 108.0f, false);
        break;
    case eGamePlay_FreeKick: setUp(eText_MoveFreeKick); break;
    case eGamePlay_TakingFreeKick:
        if (local)
            aimedKick(eText_KickOff);
        else
            line(text(eText_WaitFreeKick), 108.0f, false);
        break;
    case eGamePlay_Penalty: setUp(eText_MovePenalty); break;
    case eGamePlay_TakingPenalty:
        if (local)
            aimedKick(eText_Shoot);
        else
            line(text(eText_WaitPenalty), 108.0f, false);
        break;
    // The heading is steady, while the scorer's name shows only in the second half of each 50
    // frames.
    case eGamePlay_Goal:
        line(text(eText_GoalScoredBy), 128.0f, true);
        // A peer's name: drawn as text, never as a format.
        if (in.iFrame % 50 >= 25) line(in.sScorer, 160.0f, false, c_uWhite);
        break;
    default: break;
    }
    const bool restart = in.iGamePlayState == eGamePlay_TakingKickOff || in.iGamePlayState == eGamePlay_TakingThrowIn ||
                         in.iGamePlayState == eGamePlay_TakingCorner || in.iGamePlayState == eGamePlay_TakingGoalKick ||
                         in.iGamePlayState == eGamePlay_TakingFreeKick || in.iGamePlayState == eGamePlay_TakingPenalty;
    // The waiting and "go" texts are drawn without a panel; it backs only the taker's own
    // instructions and the goal notice.
    f.bPanel = (restart && local) || in.iGamePlayState == eGamePlay_Goal;
    return f;
}

void CRestartInstructionsOverlay::Render() {
    // Composed even when there is no panel to draw, because the "go" counter moves in Compose.
    const SFrame f = Compose(Gather());
    if (f.bPanel && m_pPanel) {
        m_pPanel->Update();
        m_pPanel->Render();
    }
    DrawOverlayLines(f.lines);
}

void InstallRestartInstructionsOverlay() {
    SHudOverlayRow& row = HudOverlayRow(eHud_RestartInstructions);
    row.Init = [] { return RestartInstructionsOverlay.Init(); };
    row.Release = [] { RestartInstructionsOverlay.Release(); };
    row.Localise = [] { RestartInstructionsOverlay.Localise(); };
    row.Render = [] { RestartInstructionsOverlay.Render(); };
    // Lets the boot camp name a scorer without knowing this class; the pair is kept in statics and
    // read by the next Gather.
    BootCampNeighbours.SetOverlayScorer = [](int32_t team, int32_t player) {
        CRestartInstructionsOverlay::SetTrainingScorer(team, player);
    };
}
