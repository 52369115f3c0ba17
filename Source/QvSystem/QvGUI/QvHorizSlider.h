#pragma once
// The horizontal slider, and what it shares with its vertical twin: one of
// count evenly spaced positions (value 0 to count - 1) chosen by dragging a
// one-quad control along a framed groove, with a static-text label. A drag
// starts with an armed click on the control's band and lasts until the left
// button is up; meanwhile the value follows the mouse even outside the
// slider.
//
// Along the groove (right for the horizontal kind, down for the vertical
// one) the control's centre travels from the start margin to the groove's
// length less the end margin; across it the control is centred on the
// groove. The control offset moves both.
//
// Type files "GUI/<name>.hsl": start and end margins, the groove's
// horizontal and vertical frames, six texture names (groove, groove
// inactive, control normal, mouse-over, dragged, inactive), four sound
// names (mouse-over, drag start, drag end, value changed), the label's
// static text Type fields. Inst files ".hsli": visible, active, enabled,
// count, value, position, groove size, control offset, control size, groove
// and control colours, the label's static text Inst fields.
//
// Main thread only.
#include <cstdint>

#include "QvSystem/QvGUI/QvCheckBox.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvGUISlot.h"
#include "QvSystem/QvTypeInst/QvTypeInst.h"

struct QvStaticTextType;
struct QvStaticTextInst;

// What tells the twins apart.
struct QvGUISliderAxis {
    bool m_bVertical;
    const char* m_szKind;
};

struct QvGUISliderLook : QvGUILabelType {
    enum Texture {
        Groove,
        GrooveInactive,
        ControlNormal,
        ControlMouseOver,
        ControlDragged,
        ControlInactive,
        c_iTextures
    };
    enum Sound { MouseOverSound, DragStartSound, DragEndSound, ValueChangedSound, c_iSounds };

    float m_fStartMargin = 0.0f, m_fEndMargin = 0.0f; // along the groove
    QvGUIFrame m_HorizFrame, m_VertFrame; // the groove's
    QvGUITexture m_aTextures[c_iTextures];
    QvGUISound m_aSounds[c_iSounds];

    void SetMargins(float start, float end) { m_fStartMargin = start, m_fEndMargin = end; }
    void SetHorizFrame(int32_t a, int32_t b, int32_t c, int32_t d) { m_HorizFrame.Set(a, b, c, d); }
    void SetVertFrame(int32_t a, int32_t b, int32_t c, int32_t d) { m_VertFrame.Set(a, b, c, d); }
    // Each name optional.
    bool LoadTextureTypes(const char* groove, const char* grooveInactive, const char* controlNormal,
                          const char* controlMouseOver, const char* controlDragged, const char* controlInactive);
    bool LoadSoundTypes(const char* mouseOver, const char* dragStart, const char* dragEnd, const char* valueChanged);

    bool ReadLook();
    bool WriteLook() const;
};

struct QvGUISliderState : QvGUIWidgetState {
    bool IsEnabled = true;
    bool IsMouseOver = false;
    bool IsDragging = false;
    int32_t m_iCount = 1; // positions
    int32_t m_iValue = 0; // 0 .. count - 1
    QvVec2 m_ControlOffset = {0.0f, 0.0f};
    QvVec2 m_ControlPos = {0.0f, 0.0f}; // on screen, from the last Update
    QvVec2 m_ControlSize = {0.0f, 0.0f};
    uint32_t m_uGrooveColour = 0xFFFFFFFF, m_uScreenGrooveColour = 0;
    uint32_t m_uControlColour = 0xFFFFFFFF, m_uScreenControlColour = 0;
    QvSpriteType* m_pGrooveSprite = nullptr; // 9 quads
    QvSpriteType* m_pControlSprite = nullptr; // 1 quad, the whole texture
    QvStaticTextInst* m_pLabel = nullptr; // owned

    void SetControlRect(float offsetX, float offsetY, float width, float height) {
        m_ControlOffset = {offsetX, offsetY};
        m_ControlSize = {width, height};
    }

    bool InitSlider(const QvGUISliderAxis& axis, const char* name, QvStaticTextType* labelType);
    void ReleaseSlider();
    void UpdateSlider(const QvGUISliderAxis& axis, const QvGUISliderLook* look);
    void RenderSlider(const QvGUISliderLook* look);
    bool ReadSlider();
    bool WriteSlider() const;
};

struct QvHorizSliderSystem;
extern QvHorizSliderSystem QvHorizSlider;
struct QvHorizSliderInst;

struct QvHorizSliderType : QvTypeRecord<QvHorizSliderType, QvHorizSliderInst, QvHorizSliderSystem, QvHorizSlider>,
                           QvGUISliderLook {
    ~QvHorizSliderType() { ReleaseLabel(); }
    bool Load();
    bool Save() const;
    void SetEndMargins(float left, float right) { SetMargins(left, right); }
    // Insts showing the texture lose it first.
    void ReleaseTextureType(Texture texture);
};

struct QvHorizSliderInst : QvInstRecord<QvHorizSliderInst, QvHorizSliderType, QvHorizSliderSystem, QvHorizSlider>,
                           QvGUISliderState {
    ~QvHorizSliderInst() { ReleaseSlider(); }
    bool Init();
    bool Load();
    bool Save() const;

    void Update();
    void Render() { RenderSlider(m_pType); }
};

struct QvHorizSliderSystem : QvKindSystem<QvHorizSliderSystem, QvHorizSliderType, QvHorizSliderInst> {
    static constexpr const char* c_szKind = "QvHorizSlider";
    static constexpr bool c_bReleaseTestsInsts = false;
    static constexpr auto c_pTypeDir = &QvConfigSystem::HorizSliderTypeDir;
    static constexpr auto c_pTypeExt = &QvConfigSystem::HorizSliderTypeExt;
    static constexpr auto c_pInstDir = &QvConfigSystem::HorizSliderInstDir;
    static constexpr auto c_pInstExt = &QvConfigSystem::HorizSliderInstExt;
    static constexpr int32_t c_iDefaultLength = 64;
    static const QvGUISliderAxis c_Axis;
    using Inst = QvHorizSliderInst;

    // With its label static text Type of that capacity (1 to 16384).
    bool CreateType(QvHorizSliderType*& out, const char* name, int32_t labelMaximumLength) {
        return QvGUICreateLabelledType(*this, out, name, labelMaximumLength);
    }
    bool LoadType(QvHorizSliderType*& out, const char* name) {
        return QvGUILoadType(*this, out, name, c_iDefaultLength);
    }
};
