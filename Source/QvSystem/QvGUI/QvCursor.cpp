/*
 * Keeps a blinking caret as a counter that Update advances one step per call and Render compares
 * with half the period. Loading and saving go through the same fields in the same order, and the
 * counter is not among them.
 */
#include "QvSystem/QvGUI/QvCursor.h"

#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvSprite/QvSprite.h"

QvCursorSystem QvCursor;
QV_REGISTER_LEAK_DUMP(QvCursor, QvLeakOrder_GUI + 1);

bool QvCursorSystem::CreateType(QvCursorType*& out, const char* name) {
    return QvGUICreateSpriteType(*this, out, name, [](QvCursorType&) {});
}

bool QvCursorSystem::LoadType(QvCursorType*& out, const char* name) { return QvGUILoadType(*this, out, name); }

QvCursorType::~QvCursorType() { QvGUIReleaseSprite(m_pSprite); }

bool QvCursorType::Load() {
    return QvCursor.LoadTypeFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        bool ok = a.ReadBool(m_bVisible) && a.ReadVec2(m_Position) && a.ReadVec2(m_Size);
        ok = ok && a.ReadInt(m_iBlinkPeriod) && a.ReadCol(m_uColour);
        return ok && a.ReadSpriteTextureType(m_pSprite);
    });
}

bool QvCursorType::Save() const {
    return QvCursor.SaveTypeFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        bool w = a.WriteBool(m_bVisible) && a.WriteNewLine();
        w = w && a.WriteVec2(m_Position) && a.WriteSpace() && a.WriteVec2(m_Size) && a.WriteNewLine();
        w = w && a.WriteInt(m_iBlinkPeriod) && a.WriteNewLine();
        w = w && a.WriteCol(m_uColour) && a.WriteNewLine();
        return w && a.WriteSpriteTextureType(m_pSprite);
    });
}

void QvCursorType::SetSize(float width, float height, int32_t blinkPeriod) {
    m_Size = {width, height};
    m_iBlinkPeriod = blinkPeriod;
}

// No name means no change and counts as success; a name without a sprite to put it on fails.
bool QvCursorType::LoadTextureType(const char* name) { return !name || (m_pSprite && m_pSprite->LoadTextureType(name)); }

void QvCursorType::Update() {
    if (!m_bVisible) return;
    // With a period of 30 the counter runs from 0 to 29 and the caret shows from 0 to 14. Testing
    // with >= also brings the counter back when SetSize shortens the period below it: at 20 with a
    // new period of 10, the next step gives 0.
    if (++m_iBlinkCounter >= m_iBlinkPeriod) m_iBlinkCounter = 0;
}

void QvCursorType::Render() {
    if (IsShowing()) QvGUI.RenderQuad(m_pSprite, m_Position.x, m_Position.y, m_Size.x, m_Size.y, m_uColour);
}
