/*
 * Turns a slider's whole-number value into a place for its control and, during a drag, the mouse's
 * place back into a value. The shared look and state do the work for either direction, told by the
 * axis record which coordinate runs along the groove; the horizontal kind at the end only binds
 * them to its own system. InitSlider has to succeed before the other steps, which use the sprites
 * and label it creates. UpdateSlider then settles textures, screen colours and the control's
 * place, and RenderSlider draws from them.
 */
#include "QvSystem/QvGUI/QvHorizSlider.h"

#include <algorithm>

#include "QvSystem/QvGUI/QvGUIInput.h"
#include "QvSystem/QvGUI/QvMouse.h"
#include "QvSystem/QvGUI/QvStaticText.h"
#include "QvSystem/QvSprite/QvSprite.h"

QvHorizSliderSystem QvHorizSlider;
QV_REGISTER_LEAK_DUMP(QvHorizSlider, QvLeakOrder_GUI + 42);

const QvGUISliderAxis QvHorizSliderSystem::c_Axis = {false, "QvHorizSlider"};

// ---------------------------------------------------------------- look

bool QvGUISliderLook::LoadTextureTypes(const char* groove, const char* grooveInactive, const char* controlNormal,
                                       const char* controlMouseOver, const char* controlDragged,
                                       const char* controlInactive) {
    // Listed in the order of the Texture enum, because UpdateSlider picks the slots by those
    // indices.
    return QvGUILoadSlots(m_aTextures,
                          {groove, grooveInactive, controlNormal, controlMouseOver, controlDragged, controlInactive});
}

bool QvGUISliderLook::LoadSoundTypes(const char* mouseOver, const char* dragStart, const char* dragEnd,
                                     const char* valueChanged) {
    return QvGUILoadSlots(m_aSounds, {mouseOver, dragStart, dragEnd, valueChanged});
}

bool QvGUISliderLook::ReadLook() {
    QvAssetDataSystem& a = QvAssetData;
    // The chain stops at the first field that fails, and what was read before it stays changed.
    // WriteLook has to keep the same order, since the fields carry no names in these calls.
    return a.ReadFloat(m_fStartMargin) && a.ReadFloat(m_fEndMargin) && m_HorizFrame.Read() && m_VertFrame.Read() &&
           QvGUIReadSlots(m_aTextures) && QvGUIReadSlots(m_aSounds) && ReadLabel();
}

bool QvGUISliderLook::WriteLook() const {
    QvAssetDataSystem& a = QvAssetData;
    return a.WriteFloat(m_fStartMargin) && a.WriteSpace() && a.WriteFloat(m_fEndMargin) && a.WriteNewLine() &&
           m_HorizFrame.Write() && m_VertFrame.Write() && QvGUIWriteSlots(m_aTextures) && QvGUIWriteSlots(m_aSounds) &&
           WriteLabel();
}

// ---------------------------------------------------------------- state

bool QvGUISliderState::InitSlider(const QvGUISliderAxis& axis, const char* name, QvStaticTextType* labelType) {
    char owner[64];
    std::snprintf(owner, sizeof owner, "%s Inst", axis.m_szKind);
    // A failure leaves the parts made so far in the state; ReleaseSlider, which the Inst's
    // destructor calls, gives them back.
    if (!QvGUICreateSprite(m_pGrooveSprite, "Groove ", owner, name, 9) ||
        !QvGUICreateSprite(m_pControlSprite, "Control ", owner, name, 1))
        return false;
    char part[c_iQvNameSize + 64];
    std::snprintf(part, sizeof part, "Label QvStaticText Inst (for %s Inst \"%s\")", axis.m_szKind, name);
    return QvStaticText.CreateInst(labelType, m_pLabel, part);
}

void QvGUISliderState::ReleaseSlider() {
    if (m_pLabel) m_pLabel->Release();
    // Cleared so that a second call does not release the label again.
    m_pLabel = nullptr;
    QvGUIReleaseSprite(m_pGrooveSprite);
    QvGUIReleaseSprite(m_pControlSprite);
}

void QvGUISliderState::UpdateSlider(const QvGUISliderAxis& axis, const QvGUISliderLook* look) {
    using L = QvGUISliderLook;
    const bool input = QvGUIBeginInput(*this);
    // Last frame's state, kept because the sounds below are chosen from what changed during this
    // call.
    const bool wasOver = IsMouseOver, wasDragging = IsDragging;
    const int32_t wasValue = m_iValue;
    IsMouseOver = false;
    m_uScreenGrooveColour = QvGUI.ModulateCol(QvGUI.DialogBaseCol, m_uGrooveColour);
    m_uScreenControlColour = QvGUI.ModulateCol(QvGUI.DialogBaseCol, m_uControlColour);

    // Along the groove a, across it c; the control placed by the value as it
    // stands, so what the drag changes shows next frame.
    const int a = axis.m_bVertical ? 1 : 0, c = 1 - a;
    const float start = look ? look->m_fStartMargin : 0.0f, end = look ? look->m_fEndMargin : 0.0f;
    const float screen[2] = {m_ScreenPos.x, m_ScreenPos.y}, size[2] = {m_Size.x, m_Size.y};
    const float offset[2] = {m_ControlOffset.x, m_ControlOffset.y}, control[2] = {m_ControlSize.x, m_ControlSize.y};
    const float travel = size[a] - start - end;
    // One step fewer than there are positions; a count below 2 gets 1 to avoid dividing by zero.
    // With a groove of 200, margins of 10 and 5 positions, travel is 180, so value 2 puts the
    // control's centre at 10 + 180 * 2 / 4 = 100.
    const float divisor = m_iCount >= 2 ? (float)(m_iCount - 1) : 1.0f;
    float at[2];
    at[a] = screen[a] + offset[a] - control[a] * 0.5f + start + travel * (float)m_iValue / divisor;
    at[c] = screen[c] + offset[c] - control[c] * 0.5f + size[c] * 0.5f;
    m_ControlPos = {at[0], at[1]};

    // The inactive pair stands unless the slider is enabled, in which case both are replaced
    // below.
    int groove = L::GrooveInactive, texture = L::ControlInactive;
    QvMouseType* mouse = QvGUI.m_pMouse;
    if (IsEnabled) {
        groove = L::Groove;
        if (m_bShown && input && mouse && QvGUISystem::WindowHasFocus()) {
            // The whole groove along, the control's band across.
            const float m[2] = {mouse->m_Position.x, mouse->m_Position.y};
            // The lower edge counts as inside and the upper one does not, so sliders that touch
            // never both claim the mouse.
            IsMouseOver = m[a] >= screen[a] && m[a] < screen[a] + size[a] && m[c] >= at[c] && m[c] < at[c] + control[c];
        }
        const int rest = IsMouseOver ? L::ControlMouseOver : L::ControlNormal;
        if (IsDragging) {
            texture = L::ControlDragged;
            // No travel, no place to map the mouse to.
            if (mouse && travel > 0.0f) {
                const float m = axis.m_bVertical ? mouse->m_Position.y : mouse->m_Position.x;
                const float last = (float)std::max(m_iCount - 1, 0);
                // The inverse of the placement above, with 0.5 added so that the cast rounds to
                // the nearest position. In the same example a mouse 130 into the groove gives (130
                // - 10) / 180 * 4 + 0.5 = 3.17, so value 3. Clamping before the cast keeps a mouse
                // beyond either end at the first or last position.
                float v = (m - (screen[a] + start + offset[a])) / travel * last + 0.5f;
                v = v >= 0.0f ? std::min(v, last) : 0.0f; // NaN too
                m_iValue = (int32_t)v;
            }
            // Tested after the value is set, so the mouse's place in the frame of the release
            // still counts. The texture falls back to the undragged one in that same frame.
            if (!mouse || !mouse->m_abHeld[0]) IsDragging = false, texture = rest;
        } else {
            texture = rest;
            // No null test is needed, as IsMouseOver is true only when there is a mouse. The press
            // only starts the drag; the value first follows the mouse in the next update.
            if (IsMouseOver && mouse->IsClicked(0)) {
                texture = L::ControlDragged;
                IsDragging = true;
                mouse->ConsumeClick(0);
            }
        }
    }
    if (look) {
        m_pGrooveSprite->SetTextureType(look->m_aTextures[groove].m_pType);
        m_pControlSprite->SetTextureType(look->m_aTextures[texture].m_pType);
    }

    if (IsEnabled && look) {
        const QvGUISound* sound = nullptr;
        // At most one sound plays per update, and later tests override earlier ones: the start or
        // end of a drag beats mouse-over, which beats a changed value.
        if (m_iValue != wasValue) sound = &look->m_aSounds[L::ValueChangedSound];
        if (IsMouseOver && !wasOver) sound = &look->m_aSounds[L::MouseOverSound];
        if (IsDragging && !wasDragging) sound = &look->m_aSounds[L::DragStartSound];
        if (!IsDragging && wasDragging) sound = &look->m_aSounds[L::DragEndSound];
        if (sound) sound->Play(QvGUI.SoundVolume);
    }

    if (m_pLabel) {
        // The label has no input logic of its own here; it takes over the slider's state, with a
        // drag shown as selected, before it updates.
        m_pLabel->IsActive = IsEnabled;
        m_pLabel->IsMouseOver = IsMouseOver;
        m_pLabel->IsSelected = IsDragging;
        m_pLabel->Update();
    }
}

void QvGUISliderState::RenderSlider(const QvGUISliderLook* look) {
    if (!m_bShown) return;
    if (look)
        QvGUI.RenderFrame(m_pGrooveSprite, look->m_aTextures[QvGUISliderLook::Groove].m_pType, look->m_HorizFrame,
                          look->m_VertFrame, m_ScreenPos.x, m_ScreenPos.y, m_Size.x, m_Size.y, m_uScreenGrooveColour);
    // Drawn after the groove to lie on top of it, and drawn even without a look.
    QvGUI.RenderQuad(m_pControlSprite, m_ControlPos.x, m_ControlPos.y, m_ControlSize.x, m_ControlSize.y,
                     m_uScreenControlColour);
    if (m_pLabel) m_pLabel->Render();
}

bool QvGUISliderState::ReadSlider() {
    QvAssetDataSystem& a = QvAssetData;
    bool ok = a.ReadBool(IsVisible) && a.ReadBool(IsActive) && a.ReadBool(IsEnabled);
    ok = ok && a.ReadInt(m_iCount) && a.ReadInt(m_iValue);
    ok = ok && a.ReadVec2(m_Position) && a.ReadVec2(m_Size) && a.ReadVec2(m_ControlOffset) && a.ReadVec2(m_ControlSize);
    ok = ok && a.ReadCol(m_uGrooveColour) && a.ReadCol(m_uControlColour);
    // The label's fields close the record, so the label must exist before a file is read.
    return ok && m_pLabel && m_pLabel->Read();
}

bool QvGUISliderState::WriteSlider() const {
    QvAssetDataSystem& a = QvAssetData;
    bool ok = true;
    // Same field order as ReadSlider; a change to one needs the same change in the other.
    for (bool b : {IsVisible, IsActive, IsEnabled}) ok = ok && a.WriteBool(b) && a.WriteNewLine();
    ok = ok && a.WriteInt(m_iCount) && a.WriteSpace() && a.WriteInt(m_iValue) && a.WriteNewLine();
    for (const QvVec2& v : {m_Position, m_Size, m_ControlOffset, m_ControlSize})
        ok = ok && a.WriteVec2(v, 0, 1) && a.WriteNewLine();
    ok = ok && a.WriteCol(m_uGrooveColour) && a.WriteSpace() && a.WriteCol(m_uControlColour) && a.WriteNewLine();
    return ok && m_pLabel && m_pLabel->Write();
}

// ---------------------------------------------------------------- horizontal kind

bool QvHorizSliderType::Load() {
    return QvHorizSlider.LoadTypeFile(*this, [this] { return ReadLook(); });
}

bool QvHorizSliderType::Save() const {
    return QvHorizSlider.SaveTypeFile(*this, [this] { return WriteLook(); });
}

void QvHorizSliderType::ReleaseTextureType(Texture texture) {
    // Both sprites are named because the slots serve the groove as well as the control.
    m_aTextures[texture].Release(
        QvGUISpritesOf(QvHorizSlider, this, &QvHorizSliderInst::m_pGrooveSprite, &QvHorizSliderInst::m_pControlSprite));
}

bool QvHorizSliderInst::Init() {
    return InitSlider(QvHorizSliderSystem::c_Axis, m_szName, m_pType ? m_pType->m_pLabelType : nullptr);
}

bool QvHorizSliderInst::Load() {
    return QvHorizSlider.LoadInstFile(*this, [this] { return ReadSlider(); });
}

bool QvHorizSliderInst::Save() const {
    return QvHorizSlider.SaveInstFile(*this, [this] { return WriteSlider(); });
}

void QvHorizSliderInst::Update() { UpdateSlider(QvHorizSliderSystem::c_Axis, m_pType); }
