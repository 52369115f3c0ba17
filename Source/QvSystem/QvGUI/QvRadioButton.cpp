/*
 * Adds groups and sounds to the shared check box logic: each update passes the inst's group and
 * DeselectGroup to UpdateCheck, then plays at most one sound for what changed. A group is only a
 * number held by the insts, so it reaches across every inst in the system's list, whatever its
 * Type.
 */
#include "QvSystem/QvGUI/QvRadioButton.h"

#include "QvSystem/QvGUI/QvStaticText.h"

QvRadioButtonSystem QvRadioButton;
QV_REGISTER_LEAK_DUMP(QvRadioButton, QvLeakOrder_GUI + 23);

void QvRadioButtonSystem::DeselectGroup(int32_t group) {
    for (QvRadioButtonInst* i = QvRadioButton.m_pInstHead; i; i = i->m_pNext)
        if (i->m_iRadioGroup == group) i->IsChecked = false;
}

bool QvRadioButtonType::LoadSoundTypes(const char* mouseOver, const char* select) {
    return QvGUILoadSlots(m_aSounds, {mouseOver, select});
}

bool QvRadioButtonType::Load() {
    return QvRadioButton.LoadTypeFile(
        *this, [this] { return QvGUIReadSlots(m_aTextures) && QvGUIReadSlots(m_aSounds) && ReadLabel(); });
}

bool QvRadioButtonType::Save() const {
    return QvRadioButton.SaveTypeFile(
        *this, [this] { return QvGUIWriteSlots(m_aTextures) && QvGUIWriteSlots(m_aSounds) && WriteLabel(); });
}

bool QvRadioButtonInst::Init() {
    return InitCheck(QvRadioButtonSystem::c_szKind, m_szName, m_pType ? m_pType->m_pLabelType : nullptr);
}

bool QvRadioButtonInst::Load() {
    return QvRadioButton.LoadInstFile(*this, [this] {
        return ReadCheck([this] { return QvAssetData.ReadInt(m_iRadioGroup); }) && m_pLabel->Read();
    });
}

bool QvRadioButtonInst::Save() const {
    return QvRadioButton.SaveInstFile(*this, [this] {
        return WriteCheck([this] { return QvAssetData.WriteInt(m_iRadioGroup) && QvAssetData.WriteNewLine(); }) &&
               m_pLabel->Write();
    });
}

void QvRadioButtonInst::Update() {
    // Kept before UpdateCheck, so that the mouse-over sound plays when the mouse arrives and not
    // on each frame it stays.
    const bool wasOver = IsMouseOver;
    const bool changed = UpdateCheck(m_pType, &m_iRadioGroup, &QvRadioButtonSystem::DeselectGroup);
    if (!IsEnabled || !m_pType) return;
    const QvGUISound* sound = nullptr;
    if (IsMouseOver && !wasOver) sound = &m_pType->m_aSounds[QvRadioButtonType::MouseOverSound];
    // Tested second so that it replaces the mouse-over sound: a mouse that arrives and checks the
    // button in one update plays only the select sound.
    if (changed && IsChecked) sound = &m_pType->m_aSounds[QvRadioButtonType::SelectSound];
    if (sound) sound->Play(QvGUI.SoundVolume);
}
