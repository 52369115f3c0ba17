/*
 * Drives the replay panel: transport buttons, a seek slider and a strip showing the phases, goals
 * and the range held in snapshots. In each frame UpdateInput first turns the presses noted earlier
 * into a control state of Replay, then the range is measured, and Update sets which buttons are
 * usable and runs the widgets, whose new presses wait for the next frame. BuildTimeline computes
 * the strip only when the replay changes, and Render copies the prepared shapes into the batches
 * and draws them with the texts. Positions along the strip come from FrameToTimelineX, so strip,
 * goal lines and range share one scale.
 */
#include "Overlay/GameReplayUserInterface/GameReplayUserInterface.h"

#include <cstdio>

#include "Application/Settings/Owners/SettingsOwners.h"
#include "Application/Strings/MainStringTable.h"
#include "Control/HumanControl/HumanControl.h"
#include "FrontEnd/UICommon/UIGlyphFont.h"
#include "FrontEnd/UIComponentFactory/UIComponentFactory.h"
#include "Game/Game/Game.h"
#include "Game/Game/MatchPresentationServices.h"
#include "Game/Game/Message/Replay.h"
#include "Game/Game/StateRecord/ReplayIntegrity.h"
#include "Game/Game/StateRecord/SnapShotHistory.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "QvSystem/QvDynMesh2D/QvDynMesh2D.h"
#include "QvSystem/QvFont/QvGlyphFont.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvGraphButton.h"
#include "QvSystem/QvGUI/QvHorizSlider.h"
#include "QvSystem/QvInput/QvInput.h"
#include "QvSystem/QvLine2D/QvLine2D.h"
#include "QvSystem/QvSprite/QvSprite.h"

SReplayPanelNeighbours ReplayPanelNeighbours;
CGameReplayUserInterface GameReplayUserInterface;

// Indexed by button number, so the order must match the enum and the tables in UpdateInput and
// Render. Each entry holds the widget name, texture stem, press sound, rectangle and hot key. Play
// and Pause share place and key (74, the letter J) because only one of them is visible at a time.
const CGameReplayUserInterface::SButtonDef CGameReplayUserInterface::c_aButtons[eButton_NumberOf] = {
    {"GameReplayUserInterface Restart", "Restart", "UI/PressButton", {320, 640, 64, 48}, 70},
    {"GameReplayUserInterface FastReverse", "FastReverse", "UI/PressButton", {384, 640, 64, 48}, 71},
    {"GameReplayUserInterface FrameReverse", "FrameReverse", "UI/MoveSlider", {448, 640, 64, 48}, 72},
    {"GameReplayUserInterface Play", "Play", "UI/PressButton", {512, 632, 64, 64}, 74},
    {"GameReplayUserInterface Pause", "Pause", "UI/PressButton", {512, 632, 64, 64}, 74},
    {"GameReplayUserInterface FrameAdvance", "FrameAdvance", "UI/MoveSlider", {576, 640, 64, 48}, 75},
    {"GameReplayUserInterface FastForward", "FastForward", "UI/PressButton", {640, 640, 64, 48}, 76},
};

// Drops presses that have not been acted on yet, so they cannot carry over into the next replay.
void CGameReplayUserInterface::Reset() {
    for (bool& pressed : m_abPressed) pressed = false;
    m_iBlink = 0;
}

// Maps a frame linearly onto the slider groove between its end margins. With a start of 1000 and
// an end of 3000, frame 1500 lies a quarter of the way along. Nothing is clamped: a frame outside
// the replay gives a position outside the groove.
float CGameReplayUserInterface::FrameToTimelineX(int32_t frame) const {
    const float left = c_fSliderX + m_fLeftMargin;
    const int32_t span = Replay.EndFrameNumber - Replay.StartFrameNumber;
    // A replay whose end is its start has no length: all of it sits at the left end.
    if (span == 0) return left;
    const float width = c_fGrooveWidth - m_fLeftMargin - m_fRightMargin;
    return left + width * float(frame - Replay.StartFrameNumber) / float(span);
}

// Appends one quad from the cursor to the given frame and moves the cursor there, so calls must
// come in match order. A frame of zero or less is skipped without moving the cursor, and the next
// segment then starts where the last one ended. A full vertex array also ends the call.
void CGameReplayUserInterface::AddPhaseSegment(int32_t frame, uint32_t colour) {
    if (frame <= 0 || m_iNumVertices + 4 > c_iMaxStripQuads * 4) return;
    const float x0 = FrameToTimelineX(m_iTimelineCursor), x1 = FrameToTimelineX(frame);
    const float y = c_fSliderY;
    SVertex* v = &m_aVertices[m_iNumVertices];
    v[0] = {x0, y + 16, colour};
    v[1] = {x1, y + 16, colour};
    v[2] = {x1, y + 32, colour};
    v[3] = {x0, y + 32, colour};
    m_iNumVertices += 4;
    m_iTimelineCursor = frame;
    // Remembers the opposite colour for whatever follows, which BuildTimeline uses for the closing
    // stretch.
    m_uNextColour = colour == c_uGreen ? c_uRed : c_uGreen;
}

// Red marks stretches outside play and green those inside. If the first half begins at frame 500
// and its exit frame is 0, the strip is red up to 500; the later phases are skipped and the last
// call paints green up to the end, since the replay stopped during play.
void CGameReplayUserInterface::BuildTimeline() {
    m_iTimelineCursor = Replay.StartFrameNumber;
    m_iNumVertices = 0;
    // A replay that never reached the first half is all pre-match stretch.
    m_uNextColour = c_uRed;
    AddPhaseSegment(Replay.EnterFirstHalfFrameNumber, c_uRed);
    AddPhaseSegment(Replay.ExitFirstHalfFrameNumber, c_uGreen);
    AddPhaseSegment(Replay.EnterSecondHalfFrameNumber, c_uRed);
    AddPhaseSegment(Replay.ExitSecondHalfFrameNumber, c_uGreen);
    AddPhaseSegment(Replay.EnterPenaltiesHalfFrameNumber, c_uRed);
    AddPhaseSegment(Replay.ExitPenaltiesHalfFrameNumber, c_uGreen);
    AddPhaseSegment(Replay.EndFrameNumber, m_uNextColour);
    int32_t goals = Replay.m_iNumMarkers;
    // The count comes with the replay, so it is held between zero and the size of the line array
    // before it is used as a loop bound.
    if (goals < 0) goals = 0;
    if (goals > c_iMaxGoalLines) goals = c_iMaxGoalLines;
    for (int32_t i = 0; i < goals; ++i) {
        // The top bit of a marker selects the team colour and the other 31 bits are the frame:
        // 0x80000064 is the second colour at frame 100.
        const uint32_t entry = Replay.m_auMarkers[i];
        const uint32_t colour = c_auTeamColours[(entry & 0x80000000u) ? 1 : 0];
        const float x = FrameToTimelineX(int32_t(entry & 0x7FFFFFFFu));
        m_aGoalLines[i] = {{x, c_fSliderY + 16, colour}, {x, c_fSliderY + 32, colour}};
    }
    m_iNumGoalLines = goals;
}

// Only computes the corners of the thin bar above the strip; Render draws them. The bar runs from
// the replay's start to the last snapshot held.
void CGameReplayUserInterface::RenderSeekableRange() {
    const float x0 = FrameToTimelineX(Replay.StartFrameNumber);
    float x1 = x0;
    int32_t last = -1;
    for (int32_t i = 0; i < CSnapShotHistory::c_iNumRecords; ++i) {
        const int32_t frame = SnapShotHistory.Record(i).m_iFrameNumber;
        // Records are read as filled from the front, so the first negative frame number ends the
        // search. With no record at all, x1 stays at x0 and the bar has no width.
        if (frame < 0) break;
        last = frame;
    }
    if (last >= 0) x1 = FrameToTimelineX(last);
    const float y = c_fSliderY;
    m_aRange[0] = {x0, y - 5, c_uRed};
    m_aRange[1] = {x1, y - 5, c_uRed};
    m_aRange[2] = {x1, y - 2, c_uRed};
    m_aRange[3] = {x0, y - 2, c_uRed};
}

int32_t CGameReplayUserInterface::HotKeyButton(uint32_t key) const {
    for (int32_t b = 0; b < eButton_NumberOf; ++b) {
        const SButtonState& s = m_aButtons[b];
        // The visibility test decides between Play and Pause, which share a key. Hidden, disabled
        // or inactive buttons do not answer, and the flags tested are those left by the last
        // Update.
        if (c_aButtons[b].uHotKey == key && s.bVisible && s.bEnabled && s.bActive) return b;
    }
    return -1;
}

// Runs before Update in a frame, so it acts on presses the widgets recorded in the previous one.
void CGameReplayUserInterface::UpdateInput(uint32_t lastKey) {
    if (lastKey == c_uKeyTab) m_bShown = !m_bShown;
    // Without widgets the hot keys press here; the widgets take their own
    // (and act while the panel is hidden too).
    if (!HasWidgets()) {
        const int32_t hot = HotKeyButton(lastKey);
        if (hot >= 0) m_abPressed[hot] = true;
    }
    // Control state for each button, in button order. The -1 for Restart is a filler that is not
    // stored, as Restart is handled by its own branch.
    static constexpr int32_t c_aStates[eButton_NumberOf] = {
        -1,
        CReplay::eControl_Rewinding,
        CReplay::eControl_StepBack,
        CReplay::eControl_Playing,
        CReplay::eControl_Paused,
        CReplay::eControl_StepForward,
        CReplay::eControl_FastForward,
    };
    // Frames to step in compare mode: 100 for the fast buttons, 1 for the single steps. Zero means
    // the button does nothing there, as for Play and Pause.
    static constexpr int32_t c_aCompareSteps[eButton_NumberOf] = {0, -100, -1, 0, 0, 1, 100};
    const bool compare = ReplayPanelNeighbours.IsCompareMode();
    for (int32_t b = 0; b < eButton_NumberOf; ++b) {
        if (!m_abPressed[b]) continue;
        // Cleared before acting, so that one press acts once. If several buttons were pressed
        // outside compare mode, the last one in table order sets the control state.
        m_abPressed[b] = false;
        if (compare) {
            if (b == eButton_Restart)
                ReplayPanelNeighbours.AlignCompareFiles();
            else if (c_aCompareSteps[b] != 0)
                ReplayPanelNeighbours.StepComparePositions(c_aCompareSteps[b]);
        } else if (b == eButton_Restart) {
            ReplayPanelNeighbours.RestartPlayback();
        } else {
            Replay.m_iControlState = c_aStates[b];
        }
    }
}

void CGameReplayUserInterface::Update(int32_t frameCounter, bool paused, bool rightButtonHeld) {
    // Holding the right mouse button switches off all the buttons, and the slider too, which takes
    // its flag from Restart in UpdateWidgets.
    for (SButtonState& s : m_aButtons) s.bActive = !rightButtonHeld;
    const bool playing = Replay.m_iControlState == CReplay::eControl_Playing;
    m_aButtons[eButton_Play].bVisible = !playing;
    m_aButtons[eButton_Pause].bVisible = playing;
    // The first frame after the start still counts as the start: from 100, reversing becomes
    // possible at frame 102. Going forward is possible up to the last frame before the end.
    const bool afterStart = frameCounter > Replay.StartFrameNumber + 1;
    const bool beforeEnd = frameCounter < Replay.EndFrameNumber;
    m_aButtons[eButton_FastReverse].bEnabled = afterStart;
    m_aButtons[eButton_FrameReverse].bEnabled = afterStart;
    const bool compare = ReplayPanelNeighbours.IsCompareMode();
    m_aButtons[eButton_Play].bEnabled = beforeEnd && !compare;
    m_aButtons[eButton_Pause].bEnabled = !compare;
    m_aButtons[eButton_FrameAdvance].bEnabled = beforeEnd;
    m_aButtons[eButton_FastForward].bEnabled = beforeEnd;
    // The blink counter runs from 0 to c_iBlinkPeriod - 1, and only while paused before the end;
    // otherwise it keeps its value.
    if (paused && beforeEnd) {
        if (++m_iBlink >= c_iBlinkPeriod) m_iBlink = 0;
    }
    UpdateWidgets(frameCounter);
}

void CGameReplayUserInterface::UpdateWidgets(int32_t frameCounter) {
    if (!HasWidgets()) return;
    // The buttons answer this frame's key and mouse outside any dialog.
    QvGUI.ResetDialogState();
    for (int32_t b = 0; b < eButton_NumberOf; ++b) {
        QvGraphButtonInst* w = m_apButtons[b];
        const SButtonState& s = m_aButtons[b];
        // The flags go to the widget before its update, so hover and press are judged by this
        // frame's state and not the last one's.
        w->IsActive = s.bActive;
        w->IsVisible = s.bVisible;
        w->IsEnabled = s.bEnabled;
        w->Update();
        m_aButtons[b].bHovered = w->IsMouseOver;
        // Acted on at the start of the next frame.
        if (w->IsSelected) m_abPressed[b] = true;
    }
    // Lends Play its mouse-over texture while the blink is lit. It comes after the loop so that
    // the button's own update has already run.
    if (IsPlayBlinkLit()) {
        QvGraphButtonInst* play = m_apButtons[eButton_Play];
        if (play->m_pSprite)
            play->m_pSprite->SetTextureType(m_apTypes[eButton_Play]->m_aTextures[QvGUIButtonLook::MouseOver].m_pType);
    }
    if (!m_pSlider) return;
    const int32_t start = Replay.StartFrameNumber;
    m_pSlider->IsActive = m_aButtons[eButton_Restart].bActive;
    // At least 1, so a replay without length still gives the slider a valid range.
    m_pSlider->m_iCount = Replay.EndFrameNumber - start > 1 ? Replay.EndFrameNumber - start : 1;
    // The slider follows playback except while it is held; otherwise the knob would be pulled away
    // from the mouse on every frame.
    if (!m_pSlider->IsDragging) m_pSlider->m_iValue = frameCounter - start;
    // Kept from before the update, because the end of a drag shows only as a change from dragging
    // to not dragging across it.
    const bool wasDragging = m_pSlider->IsDragging;
    m_pSlider->Update();
    // A drag that ends where it began does nothing.
    if (wasDragging && !m_pSlider->IsDragging && m_pSlider->m_iValue != frameCounter - start) {
        // Effects are reset before the seek is requested. The slider counts from the replay's
        // start, so with a start of 100 a knob dropped at 800 asks for frame 900.
        ReplayPanelNeighbours.PrepareSeek();
        Replay.m_iControlState = CReplay::eControl_Seeking;
        Replay.m_iTargetFrame = m_pSlider->m_iValue + start;
    }
}

// Builds types first, then the buttons made from them, then the slider and the three batches. Any
// failure returns false and leaves what exists to Release, which checks each pointer. With the
// user interface off it succeeds without making anything, and the panel works through hot keys
// alone.
bool CGameReplayUserInterface::Init() {
    if (!UserInterfaceSettings.m_bUserInterfaceIsEnabled || HasWidgets()) return true;
    for (int32_t b = 0; b < eButton_NumberOf; ++b) {
        const SButtonDef& d = c_aButtons[b];
        if (!QvGraphButton.CreateType(m_apTypes[b], d.szName)) return false;
        const std::string stem = std::string("Game/GameReplay/DarkBlue") + d.szStem + "Button_";
        // The grey texture serves both of the last two looks, so each button needs four textures,
        // not five.
        const std::string grey = std::string("Game/GameReplay/Grey") + d.szStem + "Button_Disabled";
        if (!m_apTypes[b]->LoadTextureTypes((stem + "Normal").c_str(), (stem + "Hovered").c_str(),
                                            (stem + "Pressed").c_str(), grey.c_str(), grey.c_str()))
            return false;
        if (!m_apTypes[b]->LoadSoundTypes("UI/HoverOverButton", d.szPressSound, nullptr)) return false;
    }
    for (int32_t b = 0; b < eButton_NumberOf; ++b) {
        const SButtonDef& d = c_aButtons[b];
        if (!m_apTypes[b]->CreateInst(m_apButtons[b], d.szName)) return false;
        m_apButtons[b]->m_iMode = QvButtonMode_Transient;
        m_apButtons[b]->m_iHotKey1 = int32_t(d.uHotKey);
        m_apButtons[b]->SetRect(d.Rect.fX, d.Rect.fY, d.Rect.fWidth, d.Rect.fHeight);
    }
    if (!UIComponentFactory.CreateSmallDarkBlueHorizSlider(nullptr, c_fSliderX, c_fSliderY, 0.0f, m_pSlider)) {
        m_pSlider = nullptr;
        return false;
    }
    m_pSlider->m_Size.x = c_fGrooveWidth;
    // The slider type's end margins are passed on so that frames on the strip line up with the
    // knob's travel. This must happen before BuildTimeline, which stores finished positions.
    if (m_pSlider->m_pType) SetEndMargins(m_pSlider->m_pType->m_fStartMargin, m_pSlider->m_pType->m_fEndMargin);
    if (!QvSprite.CreateType(m_pRangeSprite, "GameReplayUserInterface SnapShotInfo", 1) ||
        !m_pRangeSprite->LoadEffectType("SM2_2D_VertCol"))
        return false;
    for (QvSpriteCorner& c : m_pRangeSprite->m_pQuads[0].m_aCorners) c.colour = c_uRed;
    m_pRangeSprite->m_iCount = 1;
    if (!QvDynMesh2D.CreateType(m_pStripMesh, "GameReplayUserInterface TimeLineInfo", c_iMaxStripQuads * 4,
                                c_iMaxStripQuads * 2) ||
        !m_pStripMesh->LoadEffectType("SM2_2D_VertCol"))
        return false;
    // Two triangles for each quad, fixed once for the whole capacity: quad 1 uses vertices 4 to 7
    // in the faces (4, 5, 7) and (5, 6, 7). Later frames change only the vertices and the counts.
    for (int32_t q = 0; q < c_iMaxStripQuads; ++q) {
        const uint16_t v = uint16_t(4 * q);
        m_pStripMesh->m_pFaces[2 * q] = {{v, uint16_t(v + 1), uint16_t(v + 3)}};
        m_pStripMesh->m_pFaces[2 * q + 1] = {{uint16_t(v + 1), uint16_t(v + 2), uint16_t(v + 3)}};
    }
    m_pStripMesh->m_iNumFaces = c_iMaxStripQuads * 2;
    m_pStripMesh->FillIndBuf();
    if (!QvLine2D.CreateType(m_pGoalLines, "GameReplayUserInterface TimeLineInfo", c_iMaxGoalLines) ||
        !m_pGoalLines->LoadEffectType("SM2_2D_VertCol"))
        return false;
    return true;
}

// Button instances go before the types they were made from. Every pointer is cleared, so a second
// call does nothing and Init can build afresh.
void CGameReplayUserInterface::Release() {
    for (int32_t b = 0; b < eButton_NumberOf; ++b) {
        if (m_apButtons[b]) m_apButtons[b]->Release();
        m_apButtons[b] = nullptr;
    }
    for (int32_t b = 0; b < eButton_NumberOf; ++b) {
        if (m_apTypes[b]) m_apTypes[b]->Release();
        m_apTypes[b] = nullptr;
    }
    if (m_pSlider) m_pSlider->Release();
    if (m_pRangeSprite) m_pRangeSprite->Release();
    if (m_pStripMesh) m_pStripMesh->Release();
    if (m_pGoalLines) m_pGoalLines->Release();
    m_pSlider = nullptr;
    m_pRangeSprite = nullptr;
    m_pStripMesh = nullptr;
    m_pGoalLines = nullptr;
}

// Keeps pointers, not copies, so it has to run again when the string table is reloaded. A missing
// text becomes an empty string, which Render can pass on without a check.
void CGameReplayUserInterface::LookUpTexts() {
    static const char16_t* const c_aszKeys[4] = {u"GRTTSHC", u"GRTEORD", u"GRTRCSB", u"GRTMRFE"};
    for (int32_t i = 0; i < 4; ++i) {
        const char16_t* text = ReplayPanelNeighbours.FindText(c_aszKeys[i]);
        m_aszTexts[i] = text ? text : u"";
    }
}

void CGameReplayUserInterface::Render(int32_t frameCounter) {
    if (!m_bShown || !HasWidgets()) return;
    // The batches take this frame's strips before they draw.
    if (m_pRangeSprite) {
        for (int32_t i = 0; i < 4; ++i) {
            QvSpriteCorner& c = m_pRangeSprite->m_pQuads[0].m_aCorners[i];
            c.x = m_aRange[i].fX, c.y = m_aRange[i].fY, c.colour = m_aRange[i].uColour;
        }
        m_pRangeSprite->m_iCount = 1;
        m_pRangeSprite->UpdateVertBuf();
        m_pRangeSprite->Render(c_QvBatch2DIdentity);
    }
    if (m_pStripMesh) {
        for (int32_t i = 0; i < m_iNumVertices; ++i)
            m_pStripMesh->m_pVerts[i] = {m_aVertices[i].fX, m_aVertices[i].fY, m_aVertices[i].uColour, 0.0f, 0.0f};
        m_pStripMesh->m_iNumVerts = m_iNumVertices;
        // Four vertices make two triangles, so the face count is half the vertex count: seven
        // segments give 28 vertices and 14 faces. Unused faces of the full index buffer are left
        // out this way.
        m_pStripMesh->m_iNumFaces = m_iNumVertices / 2;
        m_pStripMesh->UpdateVertBuf();
        m_pStripMesh->Render(c_QvBatch2DIdentity);
    }
    if (m_pGoalLines) {
        for (int32_t i = 0; i < m_iNumGoalLines; ++i) {
            const SLine& l = m_aGoalLines[i];
            m_pGoalLines->m_pLines[i].m_aEnds[0] = {l.A.fX, l.A.fY, l.A.uColour, 0.0f, 0.0f};
            m_pGoalLines->m_pLines[i].m_aEnds[1] = {l.B.fX, l.B.fY, l.B.uColour, 0.0f, 0.0f};
        }
        m_pGoalLines->m_iCount = m_iNumGoalLines;
        m_pGoalLines->UpdateVertBuf();
        m_pGoalLines->Render(c_QvBatch2DIdentity);
    }
    // Drawn after the batches, so buttons and slider lie on top of the strip.
    for (QvGraphButtonInst* b : m_apButtons) b->Render();
    if (m_pSlider) m_pSlider->Render();

    QvGlyphFontInst* font = QvGUI.m_pFontInst;
    if (!font) return;
    SetUIGlyphFontStyle(16.0f, 16.0f, c_uTextColour);
    font->RenderText_Centred_Bordered(0.0f, 555.0f, 1024.0f, m_aszTexts[0]);
    // At most one warning is shown, and the order is its priority: the end of the replay first,
    // then being too far from the start for the check range, then being out of step.
    const char16_t* warning = nullptr;
    if (frameCounter >= Replay.EndFrameNumber)
        warning = m_aszTexts[1];
    else if (frameCounter - Replay.StartFrameNumber >= c_iCheckRange)
        warning = m_aszTexts[3];
    else if (ReplayPanelNeighbours.IsOutOfStep())
        warning = m_aszTexts[2];
    if (warning) {
        SetUIGlyphFontStyle(16.0f, 16.0f, c_uWarningColour);
        font->RenderText_Centred_Bordered(0.0f, 697.0f, 1024.0f, warning);
    }
    SetUIGlyphFontStyle(20.0f, 20.0f, 0xFFFFFFFF);
    // Keyboard scan codes for the labels above the buttons, which must match the hot keys in
    // c_aButtons. Play has -1 so that the label it shares with Pause is drawn once.
    static constexpr int32_t c_aScanCodes[eButton_NumberOf] = {0x21, 0x22, 0x23, -1, 0x24, 0x25, 0x26};
    for (int32_t b = 0; b < eButton_NumberOf; ++b) {
        if (c_aScanCodes[b] < 0) continue;
        const SRect& r = c_aButtons[b].Rect;
        const char16_t* label = ReplayPanelNeighbours.KeyName(c_aScanCodes[b]);
        if (label) font->RenderText_PointCentred_Bordered(r.fX + r.fWidth / 2.0f, r.fY - 20.0f, label);
    }
    font->RenderText_RightJustified_Bordered(312.0f, 720.0f, FormatReplayTime(Replay.StartFrameNumber));
    font->RenderText_LeftJustified_Bordered(712.0f, 720.0f, FormatReplayTime(Replay.EndFrameNumber));
    if (m_pSlider) {
        // Takes the slider's value and not the current frame, so the time above the knob follows a
        // drag before it is dropped.
        const int32_t value = m_pSlider->m_iValue + Replay.StartFrameNumber;
        font->RenderText_PointCentred_Bordered(m_pSlider->m_ControlPos.x + 8.0f, m_pSlider->m_ControlPos.y - 20.0f,
                                               FormatReplayTime(value));
    }
    if (ReplayPanelNeighbours.AreIdKeysHeld()) {
        char narrow[64];
        std::snprintf(narrow, sizeof narrow, "GameID=%u MatchID=%d", Replay.GameID, int32_t(Replay.MatchID));
        char16_t wide[64];
        int32_t i = 0;
        // Plain widening is enough because the text is all ASCII. The limit of 63 keeps room for
        // the terminator.
        for (; narrow[i] && i < 63; ++i) wide[i] = char16_t(narrow[i]);
        wide[i] = 0;
        SetUIGlyphFontStyle(16.0f, 16.0f, 0xFFFFFF00);
        font->RenderText_Centred_Bordered(0.0f, 500.0f, 1024.0f, wide);
    }
    RenderUIFontText();
}

// Returns a static buffer that the next call overwrites, so a result must be used before asking
// for another. At 50 frames a second, frame 7550 is 7550 / 3000 = 2 minutes, and the remaining
// 1550 frames are 31 seconds: "2:31". Minutes are not turned into hours.
const char16_t* FormatReplayTime(int32_t frame) {
    static char16_t s_szBuffer[32];
    // The fallback of 50 keeps the divisions below from dividing by zero when no rate is set.
    const int32_t rate = CGame::FramesPerSecond() > 0 ? CGame::FramesPerSecond() : 50;
    const int32_t minutes = frame / (rate * 60);
    const int32_t seconds = (frame - minutes * rate * 60) / rate;
    char narrow[32];
    std::snprintf(narrow, sizeof narrow, "%d:%02d", minutes, seconds);
    int32_t i = 0;
    for (; narrow[i] && i < 31; ++i) s_szBuffer[i] = char16_t(narrow[i]);
    s_szBuffer[i] = 0;
    return s_szBuffer;
}

void InstallGameReplayUserInterface() {
    ReplayServices.RenderSeekableRange = [] { GameReplayUserInterface.RenderSeekableRange(); };
    MatchPresentationServices.UpdateReplayPanel = [] {
        CGameReplayUserInterface& ui = GameReplayUserInterface;
        // A new replay (or a restarted one read again) gets its strip built once.
        static uint32_t s_uGame = 0, s_uMatch = 0;
        static int32_t s_iStart = -1, s_iEnd = -1;
        // A change in any one of the four values counts as a new replay. The panel is then shown
        // again even if Tab had hidden it, and BuildTimeline reads the phase frames and goal
        // markers at that moment only.
        if (Replay.GameID != s_uGame || Replay.MatchID != s_uMatch || Replay.StartFrameNumber != s_iStart ||
            Replay.EndFrameNumber != s_iEnd) {
            s_uGame = Replay.GameID, s_uMatch = Replay.MatchID;
            s_iStart = Replay.StartFrameNumber, s_iEnd = Replay.EndFrameNumber;
            ui.SetShown(true);
            ui.BuildTimeline();
        }
        // Input comes first because it uses the button flags and presses of the last frame, which
        // Update then replaces.
        ui.UpdateInput(Game.LastKey());
        ui.RenderSeekableRange();
        ui.Update(FrameNumber, Game.IsPaused(), QvInput.IsMouseButtonDown(1));
    };
    MatchPresentationServices.AreReplayControlsHidden = [] { return !GameReplayUserInterface.IsShown(); };
    MatchPresentationServices.InitReplayPanel = [] { return GameReplayUserInterface.Init(); };
    MatchPresentationServices.ReleaseReplayPanel = [] { GameReplayUserInterface.Release(); };
    MatchPresentationServices.LookUpReplayPanelTexts = [] { GameReplayUserInterface.LookUpTexts(); };
    MatchPresentationServices.RenderReplayPanel = [] { GameReplayUserInterface.Render(FrameNumber); };
    SReplayPanelNeighbours& n = ReplayPanelNeighbours;
    n.PrepareSeek = [] { Replay.ResetEffectsForSeek(); };
    n.IsCompareMode = [] { return ReplayIntegrity.IsCompareFilesMode(); };
    n.AlignCompareFiles = [] { ReplayIntegrity.AlignCompareFiles(); };
    n.StepComparePositions = [](int32_t delta) { ReplayIntegrity.StepFilePositions(delta); };
    // Outside of play a failed frame check is not reported, so the warning stays away while the
    // play state is 0.
    n.IsOutOfStep = [] { return GamePlayState.State() != 0 && !Replay.IsFrameCheckOK(); };
    // DirectInput's I and D.
    n.AreIdKeysHeld = [] { return QvInput.IsKeyDown(0x17) && QvInput.IsKeyDown(0x20); };
    n.FindText = [](const char16_t* key) { return MainFastFindString(key); };
    n.KeyName = [](int32_t scanCode) -> const char16_t* {
        static const char16_t* const c_aszLetters[] = {u"F", u"G", u"H", u"J", u"K", u"L"};
        // The device's own name for the key is preferred, since it follows the keyboard layout.
        // Without one the letters stand in: 0x24 - 0x21 = 3 gives "J".
        if (QvInput.m_pKeyNames && QvInput.m_pKeyNames[scanCode][0]) return QvInput.m_pKeyNames[scanCode];
        return scanCode >= 0x21 && scanCode <= 0x26 ? c_aszLetters[scanCode - 0x21] : nullptr;
    };
    // Old chat lines and the local player go before playback starts, with -1 for team and player
    // meaning that nobody is controlled. Snapshots and integrity records are dealt with after
    // StartPlayback: with the integrity check on, both are emptied for the new run; otherwise the
    // history is disabled and only the compare index is reset.
    ReplayPanelNeighbours.RestartPlayback = [] {
        ReplayServices.ResetChatText();
        LocalHumanControl.SetLocalPlayer(-1, -1);
        Replay.StartPlayback();
        if (ReplayIntegrity.IsEnabled()) {
            SnapShotHistory.Reset();
            ReplayIntegrity.ClearRecords();
        } else {
            SnapShotHistory.Disable();
            ReplayIntegrity.ResetCompareIndex();
        }
    };
}
