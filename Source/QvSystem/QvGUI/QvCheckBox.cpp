/*
 * Runs a clickable box with a text label, in parts that a radio button can share. The Type holds
 * the pictures, the sounds and the label Type; the Inst holds the state, a sprite and a label of
 * its own. Its Update hands the Type to UpdateCheck, which reads the mouse, flips the state, picks
 * the picture and updates the label, and then chooses a sound from what changed. Render draws with
 * the colour and picture that the last update left, so Update comes first in a frame.
 */
#include "QvSystem/QvGUI/QvCheckBox.h"

#include "QvSystem/QvGUI/QvGUIInput.h"
#include "QvSystem/QvGUI/QvMouse.h"
#include "QvSystem/QvGUI/QvStaticText.h"
#include "QvSystem/QvSprite/QvSprite.h"

QvCheckBoxSystem QvCheckBox;
QV_REGISTER_LEAK_DUMP(QvCheckBox, QvLeakOrder_GUI + 22);

// ---------------------------------------------------------------- look

bool QvGUICheckLook::LoadTextureTypes(const char* unchecked, const char* checked, const char* uncheckedMouseOver,
                                      const char* checkedMouseOver, const char* uncheckedInactive,
                                      const char* checkedInactive) {
    // The list keeps the order of the Texture enum, because UpdateCheck uses the enum value as the
    // index of the picture.
    return QvGUILoadSlots(m_aTextures,
                          {unchecked, checked, uncheckedMouseOver, checkedMouseOver, uncheckedInactive, checkedInactive});
}

void QvGUICheckLook::SetFont(float charWidth, float charHeight, float lineSpacing, uint32_t normal,
                             uint32_t mouseOver, uint32_t selected, uint32_t inactive) {
    if (m_pLabelType) m_pLabelType->SetFont(charWidth, charHeight, lineSpacing, normal, mouseOver, selected, inactive);
}

void QvGUICheckLook::SetShadow(float offsetX, float offsetY, uint32_t normal, uint32_t mouseOver, uint32_t selected,
                               uint32_t inactive) {
    if (m_pLabelType) m_pLabelType->SetShadow(offsetX, offsetY, normal, mouseOver, selected, inactive);
}

bool QvGUILabelType::ReadLabel() {
    if (!m_pLabelType || !m_pLabelType->Read()) return false;
    // Copied only after a successful read, so a failed one leaves the old length in place.
    m_iLabelMaxLength = m_pLabelType->m_iMaxLength;
    return true;
}

bool QvGUILabelType::WriteLabel() const { return m_pLabelType && m_pLabelType->Write(); }

void QvGUILabelType::ReleaseLabel() {
    if (m_pLabelType) m_pLabelType->Release();
    m_pLabelType = nullptr;
}

bool QvGUILabelType::CreateLabel(const char* kind, const char* name, int32_t labelMaximumLength) {
    char part[c_iQvNameSize + 64];
    // The fixed words and a kind such as "QvCheckBox" take 48 characters, which the 64 beyond the
    // name size cover; snprintf would cut a longer text short.
    std::snprintf(part, sizeof part, "Label QvStaticText Type (for %s Type \"%s\")", kind, name);
    if (!QvStaticText.CreateType(m_pLabelType, part, labelMaximumLength)) return false;
    m_iLabelMaxLength = labelMaximumLength;
    return true;
}

// ---------------------------------------------------------------- state

bool QvGUICheckState::UpdateCheck(const QvGUICheckLook* look, const int32_t* radioGroup,
                                  void (*deselectGroup)(int32_t)) {
    using L = QvGUICheckLook;
    const bool active = QvGUIBeginInput(*this);
    const bool wasChecked = IsChecked;
    IsMouseOver = false;
    m_uScreenColour = QvGUI.ModulateCol(QvGUI.DialogBaseCol, m_uColour);
    QvMouseType* mouse = QvGUI.m_pMouse;
    int texture;
    if (IsEnabled) {
        IsMouseOver = QvGUIMouseInside(*this, active);
        const bool clicked = IsMouseOver && mouse->IsClicked(0);
        if (IsChecked) {
            texture = IsMouseOver ? L::CheckedMouseOver : L::Checked;
            if (clicked && !radioGroup) {
                // The picture chosen above shows the state before the click, so it is replaced to
                // match the new state in this same frame.
                texture = L::UncheckedMouseOver;
                IsChecked = false;
                mouse->ConsumeClick(0);
            }
        } else {
            texture = IsMouseOver ? L::UncheckedMouseOver : L::Unchecked;
            if (clicked) {
                // The group is cleared before the check is set, so that clearing it cannot undo
                // this button's own check.
                if (radioGroup && deselectGroup) deselectGroup(*radioGroup);
                texture = L::CheckedMouseOver;
                IsChecked = true;
                mouse->ConsumeClick(0);
            }
        }
    } else {
        // A disabled box keeps its check but never counts as under the mouse, IsMouseOver having
        // been reset above.
        texture = IsChecked ? L::CheckedInactive : L::UncheckedInactive;
    }
    if (m_pSprite) m_pSprite->SetTextureType(look ? look->m_aTextures[texture].m_pType : nullptr);
    if (m_pLabel) {
        // The label takes its state from the box, and must have it before its own Update runs.
        m_pLabel->IsActive = IsEnabled;
        m_pLabel->IsMouseOver = IsMouseOver;
        m_pLabel->IsSelected = IsChecked;
        m_pLabel->Update();
    }
    return IsChecked != wasChecked;
}

void QvGUICheckState::RenderCheck() {
    if (!m_bShown) return;
    // The tint is the one UpdateCheck computed, so a new m_uColour shows only after the next
    // update.
    QvGUI.RenderQuad(m_pSprite, m_ScreenPos.x, m_ScreenPos.y, m_Size.x, m_Size.y, m_uScreenColour);
    if (m_pLabel) m_pLabel->Render();
}

bool QvGUICheckState::InitCheck(const char* kind, const char* name, QvStaticTextType* labelType) {
    char owner[64];
    std::snprintf(owner, sizeof owner, "%s Inst", kind);
    // If the label fails after this, the sprite stays in m_pSprite until ReleaseCheck, which the
    // Inst's destructor calls.
    if (!QvGUICreateSprite(m_pSprite, "", owner, name, 1)) return false;
    char part[c_iQvNameSize + 64];
    std::snprintf(part, sizeof part, "Label QvStaticText Inst (for %s Inst \"%s\")", kind, name);
    return QvStaticText.CreateInst(labelType, m_pLabel, part);
}

void QvGUICheckState::ReleaseCheck() {
    if (m_pLabel) m_pLabel->Release();
    m_pLabel = nullptr;
    QvGUIReleaseSprite(m_pSprite);
}

// ---------------------------------------------------------------- check box

bool QvCheckBoxType::LoadSoundTypes(const char* mouseOver, const char* check, const char* uncheck) {
    return QvGUILoadSlots(m_aSounds, {mouseOver, check, uncheck});
}

bool QvCheckBoxType::Load() {
    return QvCheckBox.LoadTypeFile(
        *this, [this] { return QvGUIReadSlots(m_aTextures) && QvGUIReadSlots(m_aSounds) && ReadLabel(); });
}

bool QvCheckBoxType::Save() const {
    return QvCheckBox.SaveTypeFile(
        *this, [this] { return QvGUIWriteSlots(m_aTextures) && QvGUIWriteSlots(m_aSounds) && WriteLabel(); });
}

bool QvCheckBoxInst::Init() { return InitCheck(QvCheckBoxSystem::c_szKind, m_szName, m_pType ? m_pType->m_pLabelType : nullptr); }

bool QvCheckBoxInst::Load() {
    // Needs the label made by Init. A check box has no radio group to store, so the step between
    // the flags and the position does nothing.
    return QvCheckBox.LoadInstFile(*this, [this] { return ReadCheck([] { return true; }) && m_pLabel->Read(); });
}

bool QvCheckBoxInst::Save() const {
    return QvCheckBox.SaveInstFile(*this, [this] { return WriteCheck([] { return true; }) && m_pLabel->Write(); });
}

void QvCheckBoxInst::Update() {
    // Taken before UpdateCheck overwrites both. A box enabled while the mouse rests on it has
    // wasOver false, and so plays the mouse-over sound.
    const bool wasOver = IsMouseOver, wasChecked = IsChecked;
    const bool changed = UpdateCheck(m_pType, nullptr, nullptr);
    if (!IsEnabled || !m_pType) return;
    // The check or uncheck sound in place of the mouse-over sound.
    const QvGUISound* sound = nullptr;
    if (IsMouseOver && !wasOver) sound = &m_pType->m_aSounds[QvCheckBoxType::MouseOverSound];
    if (changed) sound = &m_pType->m_aSounds[wasChecked ? QvCheckBoxType::UncheckSound : QvCheckBoxType::CheckSound];
    if (sound) sound->Play(QvGUI.SoundVolume);
}
