/*
 * Binds the shared slider code to the vertical kind: the methods hand this kind's axis, system and
 * Type to inherited routines that read, write, set up and update the slider.
 */
#include "QvSystem/QvGUI/QvVertSlider.h"

#include "QvSystem/QvGUI/QvGUIInput.h"

QvVertSliderSystem QvVertSlider;
QV_REGISTER_LEAK_DUMP(QvVertSlider, QvLeakOrder_GUI + 43);

const QvGUISliderAxis QvVertSliderSystem::c_Axis = {true, "QvVertSlider"};

bool QvVertSliderType::Load() {
    return QvVertSlider.LoadTypeFile(*this, [this] { return ReadLook(); });
}

bool QvVertSliderType::Save() const {
    return QvVertSlider.SaveTypeFile(*this, [this] { return WriteLook(); });
}

void QvVertSliderType::ReleaseTextureType(Texture texture) {
    // Both sprites are handed over whichever slot is named, so that neither is left showing the
    // released texture.
    m_aTextures[texture].Release(
        QvGUISpritesOf(QvVertSlider, this, &QvVertSliderInst::m_pGrooveSprite, &QvVertSliderInst::m_pControlSprite));
}

bool QvVertSliderInst::Init() {
    // An Inst without a Type passes a null label Type instead of reading through the null pointer.
    return InitSlider(QvVertSliderSystem::c_Axis, m_szName, m_pType ? m_pType->m_pLabelType : nullptr);
}

bool QvVertSliderInst::Load() {
    return QvVertSlider.LoadInstFile(*this, [this] { return ReadSlider(); });
}

bool QvVertSliderInst::Save() const {
    return QvVertSlider.SaveInstFile(*this, [this] { return WriteSlider(); });
}

void QvVertSliderInst::Update() { UpdateSlider(QvVertSliderSystem::c_Axis, m_pType); }
