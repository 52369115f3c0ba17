#pragma once
// The vertical twin of the horizontal slider, with the axes exchanged: value
// 0 at the top, the top and bottom insets bound the control's travel, and
// the control is centred across the groove's width.
//
// Type files "GUI/<name>.vsl" and Inst files ".vsli", as the horizontal
// kind's.
//
// Main thread only.
#include "QvSystem/QvGUI/QvHorizSlider.h"

struct QvVertSliderSystem;
extern QvVertSliderSystem QvVertSlider;
struct QvVertSliderInst;

struct QvVertSliderType : QvTypeRecord<QvVertSliderType, QvVertSliderInst, QvVertSliderSystem, QvVertSlider>,
                          QvGUISliderLook {
    ~QvVertSliderType() { ReleaseLabel(); }
    bool Load();
    bool Save() const;
    void SetInsets(float top, float bottom) { SetMargins(top, bottom); }
    void SetHorizFrameValues(int32_t a, int32_t b, int32_t c, int32_t d) { SetHorizFrame(a, b, c, d); }
    void SetVertFrameValues(int32_t a, int32_t b, int32_t c, int32_t d) { SetVertFrame(a, b, c, d); }
    // Insts showing the texture lose it first.
    void ReleaseTextureType(Texture texture);
};

struct QvVertSliderInst : QvInstRecord<QvVertSliderInst, QvVertSliderType, QvVertSliderSystem, QvVertSlider>,
                          QvGUISliderState {
    ~QvVertSliderInst() { ReleaseSlider(); }
    bool Init();
    bool Load();
    bool Save() const;

    void Update();
    void Render() { RenderSlider(m_pType); }
};

struct QvVertSliderSystem : QvKindSystem<QvVertSliderSystem, QvVertSliderType, QvVertSliderInst> {
    static constexpr const char* c_szKind = "QvVertSlider";
    static constexpr bool c_bReleaseTestsInsts = false;
    static constexpr auto c_pTypeDir = &QvConfigSystem::VertSliderTypeDir;
    static constexpr auto c_pTypeExt = &QvConfigSystem::VertSliderTypeExt;
    static constexpr auto c_pInstDir = &QvConfigSystem::VertSliderInstDir;
    static constexpr auto c_pInstExt = &QvConfigSystem::VertSliderInstExt;
    static constexpr int32_t c_iDefaultLength = 64;
    static const QvGUISliderAxis c_Axis;
    using Inst = QvVertSliderInst;

    // With its label static text Type of that capacity (1 to 16384).
    bool CreateType(QvVertSliderType*& out, const char* name, int32_t labelMaximumLength) {
        return QvGUICreateLabelledType(*this, out, name, labelMaximumLength);
    }
    bool LoadType(QvVertSliderType*& out, const char* name) {
        return QvGUILoadType(*this, out, name, c_iDefaultLength);
    }
};
