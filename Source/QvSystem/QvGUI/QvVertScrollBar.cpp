/*
 * Runs a scroll bar along either axis and binds it to the vertical kind. Type data sits in
 * QvGUIScrollLook, per-bar data in QvGUIScrollState, and the axis record tells UpdateScroll which
 * coordinate runs along the bar. UpdateScroll places the control from total, page and first, then
 * lets the drag and the arrows change first; RenderScroll draws the rectangles and colours it
 * left. InitScroll has to succeed before the first update, which uses the sprites and arrows it
 * makes. The read and write methods depend on the same field order.
 */
#include "QvSystem/QvGUI/QvVertScrollBar.h"

#include <algorithm>

#include "QvSystem/QvGUI/QvGUIInput.h"
#include "QvSystem/QvGUI/QvGraphButton.h"
#include "QvSystem/QvGUI/QvMouse.h"
#include "QvSystem/QvSprite/QvSprite.h"

QvVertScrollBarSystem QvVertScrollBar;
QV_REGISTER_LEAK_DUMP(QvVertScrollBar, QvLeakOrder_GUI + 24);

const QvGUIScrollAxis QvVertScrollBarSystem::c_Axis = {true, "QvVertScrollBar", "UpArrow", "DownArrow"};

namespace {

// The divisor of the control's place and length: n - 1, at least 1.
float Steps(int32_t n) { return n >= 2 ? (float)(n - 1) : 1.0f; }

} // namespace

// ---------------------------------------------------------------- look

void QvGUIScrollLook::SetInsets(float left, float right, float top, float bottom) {
    m_fInsetLeft = left, m_fInsetRight = right, m_fInsetTop = top, m_fInsetBottom = bottom;
}

bool QvGUIScrollLook::LoadTextureTypes(const char* groove, const char* grooveInactive, const char* controlNormal,
                                       const char* controlMouseOver, const char* controlDragged,
                                       const char* controlInactive) {
    // The names follow the order of the Texture enum, by which UpdateScroll and RenderScroll index
    // the slots.
    return QvGUILoadSlots(m_aTextures,
                          {groove, grooveInactive, controlNormal, controlMouseOver, controlDragged, controlInactive});
}

bool QvGUIScrollLook::LoadSoundTypes(const char* mouseOver, const char* dragStart, const char* dragEnd,
                                     const char* valueChanged) {
    return QvGUILoadSlots(m_aSounds, {mouseOver, dragStart, dragEnd, valueChanged});
}

bool QvGUIScrollLook::ReadLook() {
    QvAssetDataSystem& a = QvAssetData;
    bool ok = a.ReadFloat(m_fInsetLeft) && a.ReadFloat(m_fInsetRight) && a.ReadFloat(m_fInsetTop) &&
              a.ReadFloat(m_fInsetBottom);
    ok = ok && m_GrooveHorizFrame.Read() && m_GrooveVertFrame.Read() && m_ControlHorizFrame.Read() &&
         m_ControlVertFrame.Read();
    ok = ok && QvGUIReadSlots(m_aTextures) && QvGUIReadSlots(m_aSounds);
    return ok && ReadArrowTypes();
}

bool QvGUIScrollLook::WriteLook() const {
    QvAssetDataSystem& a = QvAssetData;
    bool ok = true;
    for (float f : {m_fInsetLeft, m_fInsetRight, m_fInsetTop, m_fInsetBottom})
        ok = ok && a.WriteFloat(f) && a.WriteSpace();
    ok = ok && a.WriteNewLine() && m_GrooveHorizFrame.Write() && m_GrooveVertFrame.Write() &&
         m_ControlHorizFrame.Write() && m_ControlVertFrame.Write();
    ok = ok && QvGUIWriteSlots(m_aTextures) && QvGUIWriteSlots(m_aSounds);
    return ok && WriteArrowTypes();
}

// ---------------------------------------------------------------- state

bool QvGUIScrollState::InitScroll(const QvGUIScrollAxis& axis, const char* name, const QvGUIScrollLook* look) {
    char owner[64];
    std::snprintf(owner, sizeof owner, "%s Inst", axis.m_szKind);
    // A sprite made before a later step fails stays in its member, where ReleaseScroll, called by
    // the Inst's destructor, finds it.
    if (!QvGUICreateSprite(m_pGrooveSprite, "Groove ", owner, name, 9) ||
        !QvGUICreateSprite(m_pControlSprite, "Control ", owner, name, 9))
        return false;
    return CreateArrows(axis.m_szKind, axis.m_szFirstArrow, axis.m_szSecondArrow, name, look);
}

void QvGUIScrollState::ReleaseScroll() {
    ReleaseArrows();
    QvGUIReleaseSprite(m_pGrooveSprite);
    QvGUIReleaseSprite(m_pControlSprite);
}

void QvGUIScrollState::UpdateScroll(const QvGUIScrollAxis& axis, const QvGUIScrollLook* look) {
    using L = QvGUIScrollLook;
    const bool active = QvGUIBeginInput(*this);
    // The state as it stood before this call; the sounds at the end go by the difference.
    const bool wasOver = IsMouseOver, wasDragging = IsDragging;
    const int32_t wasFirst = m_iFirst;
    IsMouseOver = false;
    m_uScreenGrooveColour = QvGUI.ModulateCol(QvGUI.DialogBaseCol, m_uGrooveColour);
    m_uScreenControlColour = QvGUI.ModulateCol(QvGUI.DialogBaseCol, m_uControlColour);

    // Along the bar a, across it c; the geometry from the values as they
    // stand, so what the drag and the arrows change shows next frame.
    const int a = axis.m_bVertical ? 1 : 0, c = 1 - a;
    const float insetLeft = look ? look->m_fInsetLeft : 0.0f, insetRight = look ? look->m_fInsetRight : 0.0f;
    const float insetTop = look ? look->m_fInsetTop : 0.0f, insetBottom = look ? look->m_fInsetBottom : 0.0f;
    const float startAlong = axis.m_bVertical ? insetTop : insetLeft;
    const float endAlong = axis.m_bVertical ? insetBottom : insetRight;
    const float startAcross = axis.m_bVertical ? insetLeft : insetTop;
    const float endAcross = axis.m_bVertical ? insetRight : insetBottom;
    const float screen[2] = {m_ScreenPos.x, m_ScreenPos.y}, size[2] = {m_Size.x, m_Size.y};
    const float travel = size[a] - startAlong - endAlong;
    float at[2], length[2];
    at[c] = screen[c] + startAcross;
    length[c] = size[c] - startAcross - endAcross;
    // Place and length count in steps of travel / (total - 1). With travel 180, total 11, page 3
    // and first 4, the control starts 72 into the travel and is 36 long. At the largest first, 8,
    // it starts at 144 and ends exactly at 180.
    at[a] = screen[a] + startAlong + travel * (float)m_iFirst / Steps(m_iTotal);
    length[a] = travel * Steps(m_iPage) / Steps(m_iTotal);
    m_ControlPos = {at[0], at[1]};
    m_ControlSize = {length[0], length[1]};

    // First stays within [0, max(0, total - page)]: lowered first, then raised.
    auto keepInRange = [this] { m_iFirst = std::max(std::min(m_iFirst, m_iTotal - m_iPage), 0); };
    // A disabled bar keeps these two; the block below replaces them only when the bar is enabled.
    int groove = L::GrooveInactive, control = L::ControlInactive;
    QvMouseType* mouse = QvGUI.m_pMouse;
    if (IsEnabled) {
        groove = L::Groove;
        IsMouseOver = QvGUIMouseInside(*this, active);
        const int rest = IsMouseOver ? L::ControlMouseOver : L::ControlNormal;
        if (!IsDragging) {
            control = rest;
            if (IsMouseOver && mouse->IsClicked(0)) {
                control = L::ControlDragged;
                // The press only starts the drag. First is mapped from the mouse from the next
                // call on, in the branch below.
                IsDragging = true;
                mouse->ConsumeClick(0);
            }
        } else {
            control = L::ControlDragged;
            // No travel, no place to map the mouse to.
            if (mouse && travel > 0.0f) {
                const float m = axis.m_bVertical ? mouse->m_Position.y : mouse->m_Position.x;
                // Where the control's centre lies when first is 0; measuring from here is what
                // brings the centre under the mouse.
                const float from = screen[a] + startAlong + length[a] * 0.5f;
                // The inverse of the placement above, rounded to the nearest step by the added
                // half. With travel 180 and total 11, a mouse 80 past that point gives 4.94 and so
                // 4, while 82 gives 5.06 and so 5. A mouse outside the travel gives values out of
                // range, which keepInRange brings back.
                m_iFirst = (int32_t)((m - from) / travel * (float)(m_iTotal - 1) + 0.5f);
                keepInRange();
            }
            // Checked after the mapping, so the position at release still sets first. A missing
            // mouse ends the drag too.
            if (!mouse || !mouse->m_abHeld[0]) IsDragging = false, control = rest;
        }
    }
    if (look) {
        m_pGrooveSprite->SetTextureType(look->m_aTextures[groove].m_pType);
        m_pControlSprite->SetTextureType(look->m_aTextures[control].m_pType);
    }

    m_pFirstArrow->Update();
    // The clamp matters when first was already too large, for instance after the owner lowered
    // total: with total 10, page 4 and first 9, one step gives 8 and the clamp makes it 6.
    if (m_pFirstArrow->Fires() && m_iFirst > 0) --m_iFirst, keepInRange();
    m_pSecondArrow->Update();
    // The test stops the step at the last full page: total 10 and page 4 let first go from 5 to 6
    // and no further.
    if (m_pSecondArrow->Fires() && m_iFirst < m_iTotal - m_iPage) ++m_iFirst, keepInRange();

    if (IsEnabled && look) {
        // Only one sound plays a call, the last test that holds: drag end or drag start beats
        // mouse-over, and mouse-over beats a changed value. A press that also enters the bar is
        // heard as a drag start.
        const QvGUISound* sound = nullptr;
        if (m_iFirst != wasFirst) sound = &look->m_aSounds[L::ValueChangedSound];
        if (IsMouseOver && !wasOver) sound = &look->m_aSounds[L::MouseOverSound];
        if (IsDragging && !wasDragging) sound = &look->m_aSounds[L::DragStartSound];
        if (!IsDragging && wasDragging) sound = &look->m_aSounds[L::DragEndSound];
        if (sound) sound->Play(QvGUI.SoundVolume);
    }
}

// Without a look nothing is drawn, not even the arrows. RenderFrame gets the Groove and
// ControlNormal texture types in every state; the texture for the current state was put on each
// sprite by UpdateScroll.
void QvGUIScrollState::RenderScroll(const QvGUIScrollLook* look) {
    if (!m_bShown || !look) return;
    using L = QvGUIScrollLook;
    if (GrooveIsVisible)
        QvGUI.RenderFrame(m_pGrooveSprite, look->m_aTextures[L::Groove].m_pType, look->m_GrooveHorizFrame,
                          look->m_GrooveVertFrame, m_ScreenPos.x, m_ScreenPos.y, m_Size.x, m_Size.y,
                          m_uScreenGrooveColour);
    QvGUI.RenderFrame(m_pControlSprite, look->m_aTextures[L::ControlNormal].m_pType, look->m_ControlHorizFrame,
                      look->m_ControlVertFrame, m_ControlPos.x, m_ControlPos.y, m_ControlSize.x, m_ControlSize.y,
                      m_uScreenControlColour);
    RenderArrows();
}

bool QvGUIScrollState::ReadScroll() {
    QvAssetDataSystem& a = QvAssetData;
    bool ok = a.ReadBool(IsVisible) && a.ReadBool(IsActive) && a.ReadBool(IsEnabled) && a.ReadBool(GrooveIsVisible);
    // First is stored as read; it is clamped only when the drag or an arrow next moves it.
    ok = ok && a.ReadInt(m_iTotal) && a.ReadInt(m_iPage) && a.ReadInt(m_iFirst);
    ok =
        ok && a.ReadVec2(m_Position) && a.ReadVec2(m_Size) && a.ReadCol(m_uGrooveColour) && a.ReadCol(m_uControlColour);
    return ok && ReadArrows();
}

// Hover, drag and the screen values are not written, as UpdateScroll works them out again while
// running. After a failed write the remaining ones are skipped.
bool QvGUIScrollState::WriteScroll() const {
    QvAssetDataSystem& a = QvAssetData;
    bool ok = true;
    for (bool b : {IsVisible, IsActive, IsEnabled, GrooveIsVisible}) ok = ok && a.WriteBool(b) && a.WriteNewLine();
    for (int32_t v : {m_iTotal, m_iPage, m_iFirst}) ok = ok && a.WriteInt(v) && a.WriteSpace();
    ok = ok && a.WriteNewLine() && a.WriteVec2(m_Position, 0, 1) && a.WriteSpace() && a.WriteVec2(m_Size, 0, 1) &&
         a.WriteNewLine();
    ok = ok && a.WriteCol(m_uGrooveColour) && a.WriteSpace() && a.WriteCol(m_uControlColour) && a.WriteNewLine();
    return ok && WriteArrows();
}

// ---------------------------------------------------------------- vertical kind

bool QvVertScrollBarType::Load() {
    return QvVertScrollBar.LoadTypeFile(*this, [this] { return ReadLook(); });
}

bool QvVertScrollBarType::Save() const {
    return QvVertScrollBar.SaveTypeFile(*this, [this] { return WriteLook(); });
}

void QvVertScrollBarType::ReleaseTextureType(Texture texture) {
    // UpdateScroll puts the slots' textures on the Insts' sprites, so both sprites are handed over
    // for the release, whichever slot is named.
    m_aTextures[texture].Release(QvGUISpritesOf(QvVertScrollBar, this, &QvVertScrollBarInst::m_pGrooveSprite,
                                                &QvVertScrollBarInst::m_pControlSprite));
}

// Uses the Inst's name and Type, so both have to be set before this runs.
bool QvVertScrollBarInst::Init() { return InitScroll(QvVertScrollBarSystem::c_Axis, m_szName, m_pType); }

bool QvVertScrollBarInst::Load() {
    return QvVertScrollBar.LoadInstFile(*this, [this] { return ReadScroll(); });
}

bool QvVertScrollBarInst::Save() const {
    return QvVertScrollBar.SaveInstFile(*this, [this] { return WriteScroll(); });
}

void QvVertScrollBarInst::Update() { UpdateScroll(QvVertScrollBarSystem::c_Axis, m_pType); }
