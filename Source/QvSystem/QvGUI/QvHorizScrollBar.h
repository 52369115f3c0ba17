#pragma once
// The horizontal twin of the vertical scroll bar, with the axes exchanged:
// the left and right insets bound the control's travel, the top and bottom
// ones inset it inside the bar, and the arrows are the left and the right
// one.
//
// Type files "GUI/<name>.hsb" and Inst files ".hsbi", as the vertical
// kind's.
//
// Main thread only.
#include "QvSystem/QvGUI/QvVertScrollBar.h"

struct QvHorizScrollBarSystem;
extern QvHorizScrollBarSystem QvHorizScrollBar;
struct QvHorizScrollBarInst;

struct QvHorizScrollBarType
    : QvTypeRecord<QvHorizScrollBarType, QvHorizScrollBarInst, QvHorizScrollBarSystem, QvHorizScrollBar>,
      QvGUIScrollLook {
    ~QvHorizScrollBarType() { ReleaseArrows(); }
    bool Load();
    bool Save() const;
    // Insts showing the texture lose it first.
    void ReleaseTextureType(Texture texture);
};

struct QvHorizScrollBarInst
    : QvInstRecord<QvHorizScrollBarInst, QvHorizScrollBarType, QvHorizScrollBarSystem, QvHorizScrollBar>,
      QvGUIScrollState {
    ~QvHorizScrollBarInst() { ReleaseScroll(); }
    bool Init();
    bool Load();
    bool Save() const;

    void Update();
    void Render() { RenderScroll(m_pType); }
};

struct QvHorizScrollBarSystem : QvKindSystem<QvHorizScrollBarSystem, QvHorizScrollBarType, QvHorizScrollBarInst> {
    static constexpr const char* c_szKind = "QvHorizScrollBar";
    static constexpr bool c_bReleaseTestsInsts = false;
    static constexpr auto c_pTypeDir = &QvConfigSystem::HorizScrollBarTypeDir;
    static constexpr auto c_pTypeExt = &QvConfigSystem::HorizScrollBarTypeExt;
    static constexpr auto c_pInstDir = &QvConfigSystem::HorizScrollBarInstDir;
    static constexpr auto c_pInstExt = &QvConfigSystem::HorizScrollBarInstExt;
    static const QvGUIScrollAxis c_Axis;
    using Base = QvKindSystem;

    bool CreateType(QvHorizScrollBarType*& out, const char* name) { return QvGUICreateScrollType(*this, out, name); }
    bool LoadType(QvHorizScrollBarType*& out, const char* name) { return QvGUILoadType(*this, out, name); }
};
