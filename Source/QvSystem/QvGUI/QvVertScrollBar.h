#pragma once
// The vertical scroll bar, and what it shares with its horizontal twin. An
// Inst maps total, page and first over a groove: a control whose place and
// length follow them, dragged by an armed click anywhere on the bar (the
// control's centre jumps under the mouse and follows it while the button is
// held), and two AutoRepeat arrow buttons that step first. First stays
// within [0, max(0, total - page)] whenever the bar moves it.
//
// Along the bar (down for the vertical kind, right for the horizontal one)
// the start and end insets bound the control's travel; across it the other
// two inset the control inside the bar.
//
// Type files "GUI/<name>.vsb": the insets (left, right, top, bottom), the
// groove's and the control's horizontal and vertical frames, six texture
// names (groove, groove inactive, control normal, mouse-over, dragged,
// inactive), four sound names (mouse-over, drag start, drag end, value
// changed), the two arrows' graph button Type fields. Inst files ".vsbi":
// visible, active, enabled, groove visible, total, page, first, position,
// size, groove and control colours, the two arrows' graph button Inst
// fields.
//
// Main thread only.
#include <cstdint>

#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvGUIInput.h"
#include "QvSystem/QvGUI/QvGUISlot.h"
#include "QvSystem/QvTypeInst/QvTypeInst.h"

struct QvGraphButtonType;
struct QvGraphButtonInst;

// What tells the twins apart.
struct QvGUIScrollAxis {
    bool m_bVertical;
    const char* m_szKind;
    const char* m_szFirstArrow; // "UpArrow" or "LeftArrow"
    const char* m_szSecondArrow;
};

struct QvGUIScrollLook : QvGUIArrowTypes {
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

    float m_fInsetLeft = 0.0f, m_fInsetRight = 0.0f, m_fInsetTop = 0.0f, m_fInsetBottom = 0.0f;
    QvGUIFrame m_GrooveHorizFrame, m_GrooveVertFrame, m_ControlHorizFrame, m_ControlVertFrame;
    QvGUITexture m_aTextures[c_iTextures];
    QvGUISound m_aSounds[c_iSounds];

    void SetInsets(float left, float right, float top, float bottom);
    void SetGrooveHorizFrameValues(int32_t a, int32_t b, int32_t c, int32_t d) { m_GrooveHorizFrame.Set(a, b, c, d); }
    void SetGrooveVertFrameValues(int32_t a, int32_t b, int32_t c, int32_t d) { m_GrooveVertFrame.Set(a, b, c, d); }
    void SetControlHorizFrameValues(int32_t a, int32_t b, int32_t c, int32_t d) { m_ControlHorizFrame.Set(a, b, c, d); }
    void SetControlVertFrameValues(int32_t a, int32_t b, int32_t c, int32_t d) { m_ControlVertFrame.Set(a, b, c, d); }
    // Each name optional.
    bool LoadTextureTypes(const char* groove, const char* grooveInactive, const char* controlNormal,
                          const char* controlMouseOver, const char* controlDragged, const char* controlInactive);
    bool LoadSoundTypes(const char* mouseOver, const char* dragStart, const char* dragEnd, const char* valueChanged);

    bool CreateArrows(const QvGUIScrollAxis& axis, const char* name) {
        return CreateArrowTypes(axis.m_szKind, axis.m_szFirstArrow, axis.m_szSecondArrow, name);
    }
    void ReleaseArrows() { ReleaseArrowTypes(); }
    bool ReadLook();
    bool WriteLook() const;
};

struct QvGUIScrollState : QvGUIWidgetState, QvGUIScrollRange, QvGUIArrows {
    bool IsEnabled = true;
    bool IsMouseOver = false; // over the whole bar
    bool IsDragging = false;
    bool GrooveIsVisible = true;
    QvVec2 m_ControlPos = {0.0f, 0.0f}, m_ControlSize = {0.0f, 0.0f};
    uint32_t m_uGrooveColour = 0xFFFFFFFF, m_uScreenGrooveColour = 0;
    uint32_t m_uControlColour = 0xFFFFFFFF, m_uScreenControlColour = 0;
    QvSpriteType* m_pGrooveSprite = nullptr; // 9 quads each
    QvSpriteType* m_pControlSprite = nullptr;

    QvGUIScrollState() { m_iTotal = 1, m_iPage = 1, m_iFirst = 0; }

    bool InitScroll(const QvGUIScrollAxis& axis, const char* name, const QvGUIScrollLook* look);
    void ReleaseScroll();
    void UpdateScroll(const QvGUIScrollAxis& axis, const QvGUIScrollLook* look);
    void RenderScroll(const QvGUIScrollLook* look);
    bool ReadScroll();
    bool WriteScroll() const;
};

// CreateType of the twins.
template <class TSystem, class TType>
bool QvGUICreateScrollType(TSystem& system, TType*& out, const char* name) {
    out = nullptr;
    TType* type = nullptr;
    if (!static_cast<typename TSystem::Base&>(system).CreateType(type, name)) return false;
    if (!type->CreateArrows(TSystem::c_Axis, type->m_szName)) {
        system.ReleaseType(type);
        QvDebug.Message("[%s] (CreateType) Type \"%s\" creation failed!", TSystem::c_szKind, name);
        return false;
    }
    out = type;
    return true;
}

struct QvVertScrollBarSystem;
extern QvVertScrollBarSystem QvVertScrollBar;
struct QvVertScrollBarInst;

struct QvVertScrollBarType
    : QvTypeRecord<QvVertScrollBarType, QvVertScrollBarInst, QvVertScrollBarSystem, QvVertScrollBar>,
      QvGUIScrollLook {
    ~QvVertScrollBarType() { ReleaseArrows(); }
    bool Load();
    bool Save() const;
    // Insts showing the texture lose it first.
    void ReleaseTextureType(Texture texture);
};

struct QvVertScrollBarInst
    : QvInstRecord<QvVertScrollBarInst, QvVertScrollBarType, QvVertScrollBarSystem, QvVertScrollBar>,
      QvGUIScrollState {
    ~QvVertScrollBarInst() { ReleaseScroll(); }
    bool Init();
    bool Load();
    bool Save() const;

    void Update();
    void Render() { RenderScroll(m_pType); }
};

struct QvVertScrollBarSystem : QvKindSystem<QvVertScrollBarSystem, QvVertScrollBarType, QvVertScrollBarInst> {
    static constexpr const char* c_szKind = "QvVertScrollBar";
    static constexpr bool c_bReleaseTestsInsts = false;
    static constexpr auto c_pTypeDir = &QvConfigSystem::VertScrollBarTypeDir;
    static constexpr auto c_pTypeExt = &QvConfigSystem::VertScrollBarTypeExt;
    static constexpr auto c_pInstDir = &QvConfigSystem::VertScrollBarInstDir;
    static constexpr auto c_pInstExt = &QvConfigSystem::VertScrollBarInstExt;
    static const QvGUIScrollAxis c_Axis;
    using Base = QvKindSystem;

    // With its two arrow Types; none at all when they cannot be made.
    bool CreateType(QvVertScrollBarType*& out, const char* name) { return QvGUICreateScrollType(*this, out, name); }
    bool LoadType(QvVertScrollBarType*& out, const char* name) { return QvGUILoadType(*this, out, name); }
};
