/*
 * Loads and saves bitmap font Types and draws 8-bit text from their prepared cell textures. A Type
 * file supplies the sprite's effect and texture, the grid and the widths; Load and Save must keep
 * the same field order. Insts take their sprite settings from the Type and have no file data of
 * their own, and both measuring and drawing find cells through the Type's CellOf.
 */
#include "QvSystem/QvFont/QvFont.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "QvSystem/QvBatch2D/QvBatch2D.h"
#include "QvSystem/QvSprite/QvSprite.h"

QvFontSystem QvFont;
QV_REGISTER_LEAK_DUMP(QvFont, QvLeakOrder_2D + 7);

QvFontType::~QvFontType() {
    if (m_pSprite) QvSprite.ReleaseType(m_pSprite);
    delete[] m_pWidthTable;
}

bool QvFontType::Load() {
    return QvFont.LoadTypeFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        const QvBatch2DFile file(QvFont.c_szKind, "Type Load", "Type", m_szName);
        // A sprite left by an earlier Load is used again, so loading twice does not create a
        // second one.
        if (!m_pSprite) {
            char name[c_iQvNameSize + 64];
            std::snprintf(name, sizeof name, "QvSprite Type (for QvFont Type \"%s\")", m_szName);
            if (!QvSprite.CreateType(m_pSprite, name, 1)) return false;
        }
        int32_t across = 0, down = 0;
        if (!a.ReadSpriteEffectType(m_pSprite) || !a.ReadSpriteTextureType(m_pSprite) || !a.ReadInt(across) ||
            !a.ReadInt(down))
            return false;
        // Checked before the product sizes the width list and before the steps divide by either
        // count.
        if (across < 1 || across > c_iMaxCells || down < 1 || down > c_iMaxCells)
            return file.Refuse("across %d and down %d must each be 1 to %d", across, down, c_iMaxCells);
        // Widths are read into a local list first, so a file that ends early leaves the previous
        // table and grid in place. The sprite's effect and texture have already been read by then.
        std::vector<float> widths((size_t)(across * down));
        for (float& w : widths)
            if (!a.ReadFloat(w)) return false;
        delete[] m_pWidthTable;
        m_pWidthTable = new float[widths.size()];
        std::copy(widths.begin(), widths.end(), m_pWidthTable);
        m_iAcross = across;
        m_iDown = down;
        m_iCells = across * down;
        m_fUStep = 1.0f / (float)across;
        m_fVStep = 1.0f / (float)down;
        return true;
    });
}

bool QvFontType::Save() const {
    return QvFont.SaveTypeFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        bool ok = a.WriteSpriteEffectType(m_pSprite) && a.WriteNewLine() && a.WriteNewLine();
        // The write stands before ok, so later fields are still attempted after a failure while ok
        // stays false; within one line, the first failure skips the rest.
        ok = a.WriteSpriteTextureType(m_pSprite) && a.WriteNewLine() && ok;
        ok = a.WriteInt(m_iAcross) && a.WriteSpace() && a.WriteInt(m_iDown) && a.WriteNewLine() && a.WriteNewLine() && ok;
        for (int32_t i = 0; i < m_iCells; ++i) ok = a.WriteFloat(m_pWidthTable[i], 6, 4) && a.WriteNewLine() && ok;
        return ok;
    });
}

bool QvFontType::CreateInst(QvFontInst*& out, const char* name, int32_t maxChars) {
    return QvFont.CreateInst(this, out, name, maxChars);
}

bool QvFontSystem::CreateInst(QvFontType* type, QvFontInst*& out, const char* name, int32_t maxChars) {
    return QvFontCreateInst(*this, type, out, name, maxChars);
}

bool QvFontInst::Load() {
    return QvFont.LoadInstFile(*this, [] { return true; });
}

bool QvFontInst::Save() const {
    return QvFont.SaveInstFile(*this, [] { return true; });
}

float QvFontInst::GetTextWidth(const char* text) const {
    if (!m_pType) return 0.0f;
    const QvFontType& type = *m_pType;
    return QvFontCellsWidth(type.Cells(), m_fCharacterWidth, text, [&](char c) { return type.CellOf(c); });
}

void QvFontInst::PlainCore(float x, float y, const char* text) {
    if (!m_pSprite || !m_pType || !text) return;
    const QvFontType& type = *m_pType;
    // Drawing continues after the quads already in the batch, and text past the limit is cut off.
    QvFontCellsCore(m_pSprite, m_pSprite->Used(), std::min(m_iMaxChars, m_pSprite->m_iCapacity), type.Cells(), x, y,
                    m_fCharacterWidth, m_fCharacterHeight, m_uColour, text, [&](char c) { return type.CellOf(c); });
}
