/*
 * Builds, stores and draws a label made of a static graph icon and a static text. The Type owns
 * the text Type and the icon's offsets, while an Inst owns its own icon Type, so setting a texture
 * there changes that one label. Update places the icon from the text's rectangle, and Render draws
 * it there and moves the text aside for it.
 */
#include "QvSystem/QvGUI/QvIconText.h"

#include <algorithm>

#include "QvSystem/QvFont/QvGlyphFont.h"
#include "QvSystem/QvGUI/QvStaticGraph.h"
#include "QvSystem/QvGUI/QvStaticText.h"

QvIconTextSystem QvIconText;
QV_REGISTER_LEAK_DUMP(QvIconText, QvLeakOrder_GUI + 12);

namespace {

// "<kind> <role> (for QvIconText <role> "<name>")", cut to a name's length
// where it is stored.
using PartNameBuffer = char[c_iQvNameSize + 64];
void PartName(PartNameBuffer& out, const char* part, const char* owner, const char* name) {
    std::snprintf(out, sizeof out, "%s (for QvIconText %s \"%s\")", part, owner, name);
}

} // namespace

bool QvIconTextSystem::CreateType(QvIconTextType*& out, const char* name, int32_t maximumLength) {
    out = nullptr;
    QvIconTextType* type = nullptr;
    // Named through the base because this overload hides the base's two-argument one.
    if (!QvKindSystem::CreateType(type, name)) return false;
    PartNameBuffer part;
    PartName(part, "QvStaticText Type", "Type", type->m_szName);
    if (!QvStaticText.CreateType(type->m_pTextType, part, maximumLength)) {
        ReleaseType(type);
        QvDebug.Message("[QvIconText] (CreateType) Type \"%s\" creation failed!", name);
        return false;
    }
    type->m_iMaxLength = maximumLength;
    out = type;
    return true;
}

QvIconTextType::~QvIconTextType() {
    if (m_pTextType) m_pTextType->Release();
}

bool QvIconTextType::Read() {
    int32_t length = 0;
    QvAssetDataSystem& a = QvAssetData;
    if (!m_pTextType || !m_pTextType->Read() || !a.ReadInt(length) || !a.ReadFloat(m_fIconGap) ||
        !a.ReadFloat(m_fIconYOffset))
        return false;
    // Checked in a local first, so a length out of range leaves m_iMaxLength as it was, though the
    // gap and offset have already been replaced.
    if (length < 1 || length > QvStaticTextType::c_iMaxLength) {
        QvDebug.Message("[QvIconText] (Type Load) Type \"%s\" has a maximum length of %d, outside 1 to %d!", m_szName,
                        length, QvStaticTextType::c_iMaxLength);
        return false;
    }
    m_iMaxLength = length;
    return true;
}

bool QvIconTextType::Write() const {
    QvAssetDataSystem& a = QvAssetData;
    return m_pTextType && m_pTextType->Write() && a.WriteInt(m_iMaxLength) && a.WriteNewLine() &&
           a.WriteFloat(m_fIconGap) && a.WriteSpace() && a.WriteFloat(m_fIconYOffset) && a.WriteNewLine();
}

bool QvIconTextType::Load() {
    return QvIconText.LoadTypeFile(*this, [this] { return Read(); });
}

bool QvIconTextType::Save() const {
    return QvIconText.SaveTypeFile(*this, [this] { return Write(); });
}

// The icon goes before the Type it was made from. Parts that Init did not reach are still null and
// are skipped.
QvIconTextInst::~QvIconTextInst() {
    if (m_pText) m_pText->Release();
    if (m_pIcon) m_pIcon->Release();
    if (m_pIconType) m_pIconType->Release();
}

bool QvIconTextInst::Init() {
    PartNameBuffer part;
    PartName(part, "QvStaticGraph Type", "Type", m_szName);
    if (!QvStaticGraph.CreateType(m_pIconType, part)) return false;
    PartName(part, "QvStaticGraph Inst", "Inst", m_szName);
    if (!m_pIconType->CreateInst(m_pIcon, part)) return false;
    PartName(part, "QvStaticText Inst", "Inst", m_szName);
    return QvStaticText.CreateInst(m_pType ? m_pType->m_pTextType : nullptr, m_pText, part);
}

bool QvIconTextInst::Read() { return m_pIconType->Read() && m_pIcon->Read() && m_pText->Read(); }

bool QvIconTextInst::Write() const { return m_pIconType->Write() && m_pIcon->Write() && m_pText->Write(); }

bool QvIconTextInst::Load() {
    return QvIconText.LoadInstFile(*this, [this] { return Read(); });
}

bool QvIconTextInst::Save() const {
    return QvIconText.SaveInstFile(*this, [this] { return Write(); });
}

bool QvIconTextInst::HasIcon() const { return m_pIconType->HasIcon(); }

// Example for a centred label: text at x 100, 200 wide, icon 20, gap 5 and a string 75 wide. The
// room is 175, so the icon goes to 100 + (175 - 75) / 2 = 150. Render then starts the text area at
// 125, where the centred string begins at 175, just past icon and gap.
void QvIconTextInst::Update() {
    if (HasIcon()) {
        const QvVec2 at = m_pText->m_Position, size = m_pIcon->m_Size;
        const float gap = m_pType ? m_pType->m_fIconGap : 0.0f;
        float x = at.x;
        if (m_pText->m_iFormat == QvFontFormat_Centred && QvGUI.m_pFontInst) {
            QvGUI.m_pFontInst->m_fCharacterWidth = m_pText->m_Settings.m_fCharWidth;
            const float room = m_pText->m_Size.x - size.x - gap;
            // A string wider than the room counts as filling it, which keeps the icon at the
            // text's left edge instead of left of it.
            const float w = std::min(QvGUI.m_pFontInst->GetTextWidth(m_pText->m_pText), room);
            x = at.x + (room - w) * 0.5f;
        }
        m_pIcon->SetRect(x, at.y + (m_pType ? m_pType->m_fIconYOffset : 0.0f), size.x, size.y);
        m_pIcon->Update();
    }
    m_pText->Update();
}

// Position and width are changed only for the text's own draw and then put back; otherwise the
// label would narrow by d at each Render.
void QvIconTextInst::Render() {
    const float x = m_pText->m_ScreenPos.x, width = m_pText->m_Size.x;
    if (HasIcon()) {
        const float d = (m_pType ? m_pType->m_fIconGap : 0.0f) + m_pIcon->m_Size.x;
        m_pText->m_ScreenPos.x += d;
        m_pText->m_Size.x -= d;
        m_pIcon->Render();
    }
    m_pText->Render();
    m_pText->m_ScreenPos.x = x;
    m_pText->m_Size.x = width;
}
