#include "QvSystem/QvGUI/QvStaticGraph.h"

#include "QvSystem/QvSprite/QvSprite.h"

QvStaticGraphSystem QvStaticGraph;
QV_REGISTER_LEAK_DUMP(QvStaticGraph, QvLeakOrder_GUI + 11);

namespace {

// The sprites of the Type's Insts.
auto SpritesOf(const QvStaticGraphType* type) {
    return [type](auto&& visit) {
        for (QvStaticGraphInst* i = QvStaticGraph.m_pInstHead; i; i = i->m_pNext)
            if (i->m_pType == type) visit(i->m_pSprite);
    };
}

} // namespace

bool QvStaticGraphType::Read() {
    return m_HorizFrame.Read() && m_VertFrame.Read() && m_ActiveTexture.Read() && m_InactiveTexture.Read();
}

bool QvStaticGraphType::Write() const {
    return m_HorizFrame.Write() && m_VertFrame.Write() && m_ActiveTexture.Write() && m_InactiveTexture.Write();
}

bool QvStaticGraphType::Load() {
    return QvStaticGraph.LoadTypeFile(*this, [this] { return Read(); });
}

bool QvStaticGraphType::Save() const {
    return QvStaticGraph.SaveTypeFile(*this, [this] { return Write(); });
}

bool QvStaticGraphType::LoadTextureTypes(const char* active, const char* inactive) {
    const bool ok = m_ActiveTexture.Load(active);
    return m_InactiveTexture.Load(inactive) && ok;
}

void QvStaticGraphType::ReleaseActiveTextureType() { m_ActiveTexture.Release(SpritesOf(this)); }
void QvStaticGraphType::ReleaseInactiveTextureType() { m_InactiveTexture.Release(SpritesOf(this)); }

QvStaticGraphInst::~QvStaticGraphInst() { QvGUIReleaseSprite(m_pSprite); }

bool QvStaticGraphInst::Init() { return QvGUICreateSprite(m_pSprite, "", "QvStaticGraph Inst", m_szName, 9); }

bool QvStaticGraphInst::Read() { return ReadState() && QvAssetData.ReadCol(m_uColour); }

bool QvStaticGraphInst::Write() const {
    return WriteState() && QvAssetData.WriteCol(m_uColour) && QvAssetData.WriteNewLine();
}

bool QvStaticGraphInst::Load() {
    return QvStaticGraph.LoadInstFile(*this, [this] { return Read(); });
}

bool QvStaticGraphInst::Save() const {
    return QvStaticGraph.SaveInstFile(*this, [this] { return Write(); });
}

void QvStaticGraphInst::Update() {
    if (!UpdateShown()) return;
    m_uScreenColour = QvGUI.ModulateCol(QvGUI.DialogBaseCol, m_uColour);
    QvTextureType* texture = nullptr;
    if (m_pType) texture = IsActive ? m_pType->m_ActiveTexture.m_pType : m_pType->m_InactiveTexture.m_pType;
    m_pSprite->SetTextureType(texture);
}

void QvStaticGraphInst::Render() {
    if (!m_bShown || !m_pType) return;
    QvGUI.RenderFrame(m_pSprite, m_pSprite->m_pTexture, m_pType->m_HorizFrame, m_pType->m_VertFrame, m_ScreenPos.x,
                      m_ScreenPos.y, m_Size.x, m_Size.y, m_uScreenColour);
}
