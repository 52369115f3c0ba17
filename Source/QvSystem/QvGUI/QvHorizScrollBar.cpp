/*
 * Binds the shared scroll bar code to the horizontal kind: the axis record names the kind and its
 * two arrows, and each method passes its record's fields on through this system's file handling or
 * that axis.
 */
#include "QvSystem/QvGUI/QvHorizScrollBar.h"

#include "QvSystem/QvGUI/QvGUIInput.h"

QvHorizScrollBarSystem QvHorizScrollBar;
QV_REGISTER_LEAK_DUMP(QvHorizScrollBar, QvLeakOrder_GUI + 25);

const QvGUIScrollAxis QvHorizScrollBarSystem::c_Axis = {false, "QvHorizScrollBar", "LeftArrow", "RightArrow"};

bool QvHorizScrollBarType::Load() {
    return QvHorizScrollBar.LoadTypeFile(*this, [this] { return ReadLook(); });
}

bool QvHorizScrollBarType::Save() const {
    return QvHorizScrollBar.SaveTypeFile(*this, [this] { return WriteLook(); });
}

void QvHorizScrollBarType::ReleaseTextureType(Texture texture) {
    // One slot may be showing on the groove or on the control, so both sprites of the Insts are
    // named here.
    m_aTextures[texture].Release(
        QvGUISpritesOf(QvHorizScrollBar, this, &QvHorizScrollBarInst::m_pGrooveSprite, &QvHorizScrollBarInst::m_pControlSprite));
}

bool QvHorizScrollBarInst::Init() { return InitScroll(QvHorizScrollBarSystem::c_Axis, m_szName, m_pType); }

bool QvHorizScrollBarInst::Load() {
    return QvHorizScrollBar.LoadInstFile(*this, [this] { return ReadScroll(); });
}

bool QvHorizScrollBarInst::Save() const {
    return QvHorizScrollBar.SaveInstFile(*this, [this] { return WriteScroll(); });
}

void QvHorizScrollBarInst::Update() { UpdateScroll(QvHorizScrollBarSystem::c_Axis, m_pType); }
