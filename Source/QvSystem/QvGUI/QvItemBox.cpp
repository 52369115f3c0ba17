/*
 * Lays out, draws and picks boxes of menu items, and reads and writes the texels and name look
 * they use. Measure sets a panel's name column width and current index; ItemAt and Render then lay
 * out rows from that width and the look, so Measure must run again after names, font or visibility
 * change. Render batches and draws the box first, then goes through the items again for selector,
 * names and icons. The list owns its entries, and an entry owns its static text and icon objects.
 * Measuring text changes the character size of the GUI's font instance.
 */
#include "QvSystem/QvGUI/QvItemBox.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "QvSystem/QvAssetData/QvAssetData.h"
#include "QvSystem/QvFont/QvGlyphFont.h"
#include "QvSystem/QvGUI/QvStaticGraph.h"
#include "QvSystem/QvGUI/QvStaticText.h"
#include "QvSystem/QvSprite/QvSprite.h"
#include "QvSystem/QvTexture/QvTexture.h"

namespace {

using PartNameBuffer = char[c_iQvNameSize + 96];
// snprintf cuts a long name to the buffer and still terminates it; a null owner is written as an
// empty name between the quotes.
void PartName(PartNameBuffer& out, const char* part, const char* kind, const char* role, const char* owner) {
    std::snprintf(out, sizeof out, "%s (for %s %s \"%s\")", part, kind, role, owner ? owner : "");
}

} // namespace

// ---------------------------------------------------------------- texels

bool QvGUIItemBoxTexels::Read() {
    bool ok = true;
    // The && skips further reads after the first failure, so on false the values before it are
    // already replaced and the later ones keep what they had.
    for (int32_t& c : m_aiColumns) ok = ok && QvAssetData.ReadInt(c);
    for (int32_t& r : m_aiRows) ok = ok && QvAssetData.ReadInt(r);
    return ok;
}

// The order must stay that of Read, which takes the columns first and then the rows.
bool QvGUIItemBoxTexels::Write() const {
    QvAssetDataSystem& a = QvAssetData;
    bool ok = true;
    for (int32_t c : m_aiColumns) ok = ok && a.WriteInt(c) && a.WriteSpace();
    ok = ok && a.WriteNewLine();
    for (int32_t r : m_aiRows) ok = ok && a.WriteInt(r) && a.WriteSpace();
    return ok && a.WriteNewLine();
}

// ---------------------------------------------------------------- box

QvGUIItemBox::QvGUIItemBox(QvSpriteType* sprite, const QvTextureType* texture, const QvGUIItemBoxTexels& texels,
                           float x, const float (&widths)[5], uint32_t colour)
    : m_pSprite(sprite), m_uColour(colour) {
    // Without a texture, or with one of zero size, the divisor is 1, so the texel numbers become
    // the coordinates themselves and nothing is divided by zero.
    const float tw = texture && texture->m_uWidth ? (float)texture->m_uWidth : 1.0f;
    const float th = texture && texture->m_uHeight ? (float)texture->m_uHeight : 1.0f;
    const int32_t* c = texels.m_aiColumns;
    const int32_t* r = texels.m_aiRows;
    for (int i = 0; i < 4; ++i) m_afU[i] = (float)c[i] / tw;
    // The last two columns are counted inwards from the right edge: 8 texels on a texture 64 wide
    // give 1 - 8 / 64 = 0.875.
    m_afU[4] = 1.0f - (float)c[4] / tw;
    m_afU[5] = 1.0f - (float)c[5] / tw;
    for (int i = 0; i < 3; ++i) m_afV[i] = (float)r[i] / th;
    m_afV[3] = 1.0f - (float)r[3] / th;
    m_afV[4] = 1.0f - (float)r[4] / th;
    m_afX[0] = x;
    // Widths become running edges, so neighbouring columns share one exactly: x = 10 with widths
    // 4, 20, 6, 100, 4 gives 10, 14, 34, 40, 140, 144.
    for (int i = 0; i < 5; ++i) m_afX[i + 1] = m_afX[i] + widths[i];
    // A null sprite gives capacity 0, which keeps Row from touching m_pSprite. At 128 quads the
    // two strips and 23 rows fit (125 quads); the bottom strip is added last, so it is the first
    // to lose cells when there are more rows.
    m_iCapacity = sprite ? std::min(sprite->m_iCapacity, c_iMaxQuads) : 0;
}

void QvGUIItemBox::Row(float top, float bottom, Band band) {
    // Bands by their texel rows: top strip, separator, item, bottom strip.
    static constexpr int c_aFirstEdge[] = {0, 1, 2, 3};
    // The band's enum value picks its upper edge and the next edge closes it, so the order of Band
    // has to match the order of the texel rows.
    const float v0 = m_afV[c_aFirstEdge[band]], v1 = m_afV[c_aFirstEdge[band] + 1];
    // The capacity is tested for each cell, so a row can end partway through its columns.
    for (int c = 0; c < 5 && m_iQuads < m_iCapacity; ++c)
        QvGUISetQuad(m_pSprite->m_pQuads[m_iQuads++], m_afX[c], top, m_afX[c + 1], bottom, m_afU[c], v0, m_afU[c + 1],
                     v1, m_uColour);
}

// Trims a row to the space between the strips. With topEnd 8 and bottomStart 100, a row from 4 to
// 24 becomes 8 to 24.
void QvGUIItemBox::Clipped(float top, float bottom, float topEnd, float bottomStart, Band band) {
    top = std::max(top, topEnd);
    bottom = std::min(bottom, bottomStart);
    // A row that lies wholly beyond a strip would come out with its bottom above its top; it gets
    // zero height instead, as 102 to 110 becomes 102 to 102 when bottomStart is 100. It still uses
    // five quads.
    Row(top, std::max(top, bottom), band);
}

float QvGUIItemBox::Floor(float v) { return std::floor(v); }

int32_t QvGUIItemBox::Draw() {
    if (!m_pSprite) return 0;
    // The quad count is not set back to zero here, so a box object serves one Build; a second
    // would add its quads after the first ones and draw both.
    QvGUIDrawSprite(m_pSprite, m_iQuads);
    return m_iQuads;
}

// ---------------------------------------------------------------- name look

void QvGUINameLook::SetFont(float charWidth, float charHeight, uint32_t normal, uint32_t selected, uint32_t disabled) {
    m_fCharWidth = charWidth, m_fCharHeight = charHeight;
    m_auText[0] = normal, m_auText[1] = selected, m_auText[2] = disabled;
}

void QvGUINameLook::SetShadow(float offsetX, float offsetY, uint32_t normal, uint32_t selected, uint32_t disabled) {
    m_fShadowX = offsetX, m_fShadowY = offsetY;
    m_auShadow[0] = normal, m_auShadow[1] = selected, m_auShadow[2] = disabled;
}

QvGUIFontSettings QvGUINameLook::Settings() const {
    QvGUIFontSettings s;
    s.SetFont(m_fCharWidth, m_fCharHeight, m_fCharHeight, m_auText[0], m_auText[1], m_auText[1], m_auText[2]);
    s.SetShadow(m_fShadowX, m_fShadowY, m_auShadow[0], m_auShadow[1], m_auShadow[1], m_auShadow[2]);
    return s;
}

float QvGUINameLook::TextWidth(const char16_t* text) const {
    QvGlyphFontInst* font = QvGUI.m_pFontInst;
    if (!font || !text) return 0.0f;
    // The size is set on the GUI's own font instance and stays there afterwards, so other users of
    // that font must set their size before they measure or draw.
    font->m_fCharacterWidth = m_fCharWidth;
    font->m_fCharacterHeight = m_fCharHeight;
    return font->GetTextWidth(text);
}

bool QvGUINameLook::ReadSize() {
    // Read into a local first, so a failed read leaves the old size in place.
    QvVec2 size{};
    if (!QvAssetData.ReadVec2(size)) return false;
    m_fCharWidth = size.x, m_fCharHeight = size.y;
    return true;
}

bool QvGUINameLook::WriteSize() const {
    return QvAssetData.WriteVec2(m_fCharWidth, m_fCharHeight) && QvAssetData.WriteNewLine();
}

bool QvGUINameLook::ReadColours() {
    bool ok = true;
    for (uint32_t& c : m_auText) ok = ok && QvAssetData.ReadCol(c);
    return ok;
}

bool QvGUINameLook::WriteColours() const {
    bool ok = true;
    for (uint32_t c : m_auText) ok = ok && QvAssetData.WriteCol(c) && QvAssetData.WriteSpace();
    return ok && QvAssetData.WriteNewLine();
}

bool QvGUINameLook::ReadShadow() {
    QvVec2 offset{};
    bool ok = QvAssetData.ReadVec2(offset);
    m_fShadowX = offset.x, m_fShadowY = offset.y;
    for (uint32_t& c : m_auShadow) ok = ok && QvAssetData.ReadCol(c);
    return ok;
}

bool QvGUINameLook::WriteShadow() const {
    QvAssetDataSystem& a = QvAssetData;
    bool ok = a.WriteVec2(m_fShadowX, m_fShadowY) && a.WriteNewLine();
    for (uint32_t c : m_auShadow) ok = ok && a.WriteCol(c) && a.WriteSpace();
    return ok && a.WriteNewLine();
}

// ---------------------------------------------------------------- entries

QvGUIMenuEntry::~QvGUIMenuEntry() {
    // The instance goes before the type that created it, the reverse of CreateName. Either can be
    // null when CreateName failed or was not called.
    if (m_pName) m_pName->Release();
    if (m_pNameType) m_pNameType->Release();
}

// Makes the type, then an instance from it, then sets the text. On failure, whatever was already
// made stays in the members for the destructor to release, so the caller only has to delete the
// entry.
bool QvGUIMenuEntry::CreateName(const char* role, const char* kind, const char* owner, int32_t capacity,
                                const char16_t* text) {
    PartNameBuffer part;
    char role2[64];
    std::snprintf(role2, sizeof role2, "%s QvStaticText Type", role);
    PartName(part, role2, kind, "Type", owner);
    if (!QvStaticText.CreateType(m_pNameType, part, capacity)) return false;
    std::snprintf(role2, sizeof role2, "%s QvStaticText Inst", role);
    PartName(part, role2, kind, "Type", owner);
    if (!m_pNameType->CreateInst(m_pName, part)) return false;
    m_pName->SetText(text);
    return true;
}

void QvGUIMenuEntry::SetText(const char16_t* text) {
    if (m_pName) m_pName->SetText(text);
}

const char16_t* QvGUIMenuEntry::Text() const { return m_pName ? m_pName->m_pText : u""; }

void QvGUIMenuEntry::UpdateName(const QvGUINameLook& look, bool selected, int32_t format, int32_t style, float x,
                                float y, float width, float height) {
    if (!m_pName) return;
    m_pName->m_Settings = look.Settings();
    // Both flags follow the selection, and Settings gives both states the same colours.
    m_pName->IsSelected = selected;
    m_pName->IsMouseOver = selected;
    m_pName->IsActive = IsEnabled;
    m_pName->m_iFormat = format;
    m_pName->m_iStyle = style;
    m_pName->SetRect(x, y, width, height);
    // Settings, flags and rectangle are in place before Update, and m_ScreenPos is written after
    // it, so Render finds this place whatever Update stored there.
    m_pName->Update();
    // The place is the screen's: the menus have added the dialog's already.
    m_pName->m_ScreenPos = {x, y};
}

void QvGUIMenuEntry::RenderName() {
    if (m_pName) m_pName->Render();
}

// The name is released afterwards by the base destructor. That one is not virtual, so an item must
// be deleted as a QvGUIMenuItem, as Create and the list do.
QvGUIMenuItem::~QvGUIMenuItem() {
    if (m_pIcon) m_pIcon->Release();
    if (m_pIconType) m_pIconType->Release();
}

// The new item belongs to the caller until a list takes it.
QvGUIMenuItem* QvGUIMenuItem::Create(const char* kind, const char* owner, int32_t id, const char16_t* text,
                                     QvTextureType* icon) {
    QvGUIMenuItem* item = new (std::nothrow) QvGUIMenuItem();
    if (!item) return nullptr;
    item->m_iID = id;
    PartNameBuffer part;
    // Each creation step is skipped once one has failed; the delete below then releases the parts
    // that were made.
    bool ok = item->CreateName("ItemName", kind, owner, 64, text);
    PartName(part, "ItemIcon QvStaticGraph Type", kind, "Type", owner);
    ok = ok && QvStaticGraph.CreateType(item->m_pIconType, part);
    PartName(part, "ItemIcon QvStaticGraph Inst", kind, "Type", owner);
    ok = ok && item->m_pIconType->CreateInst(item->m_pIcon, part);
    if (!ok) {
        delete item;
        return nullptr;
    }
    item->SetIcon(icon);
    return item;
}

QvGUIMenuItem* QvGUIFindMenuItem(const QvGUIMenuItemList& items, int32_t id, const char* kind, const char* inst) {
    QvGUIMenuItem* item = items.Find(id);
    if (!item) QvDebug.Message("[%s] (Inst FindItemFromID) Item ID %d (for Inst \"%s\") not found!", kind, id, inst);
    return item;
}

QvGUIMenuItem* QvGUIFindPreviousMenuItem(const QvGUIMenuItemList& items, int32_t id, const char* kind,
                                         const char* inst) {
    // A null answer alone is ambiguous, so found decides about the message. With ids 5, 7, 9,
    // looking for 7 gives the item 5, looking for 5 gives null silently, and looking for 4 gives
    // null with the message.
    bool found = false;
    QvGUIMenuItem* previous = items.FindPrevious(id, found);
    if (!found)
        QvDebug.Message("[%s] (Inst FindPreviousItemFromID) Item ID %d (for Inst \"%s\") not found!", kind, id, inst);
    return previous;
}

// The item is made before the list is touched, so a failure leaves the list as it was. Ids are not
// checked for duplicates; Find and Remove take the first match.
bool QvGUIInsertMenuItem(QvGUIMenuItemList& items, QvGUIMenuItem* previous, const char* kind, const char* owner,
                         int32_t id, const char16_t* text, QvTextureType* icon) {
    QvGUIMenuItem* item = QvGUIMenuItem::Create(kind, owner, id, text, icon);
    if (!item) return false;
    items.InsertAfter(previous, item);
    return true;
}

bool QvGUIAppendMenuItem(QvGUIMenuItemList& items, const char* kind, const char* owner, int32_t id,
                         const char16_t* text, QvTextureType* icon) {
    QvGUIMenuItem* item = QvGUIMenuItem::Create(kind, owner, id, text, icon);
    if (!item) return false;
    items.Append(item);
    return true;
}

bool QvGUIRemoveMenuItem(QvGUIMenuItemList& items, int32_t id, const char* kind, const char* inst, int32_t& held) {
    if (!items.Remove(id)) {
        QvDebug.Message("[%s] (Inst RemoveMenuItem) Item ID %d (for Inst \"%s\") not found!", kind, id, inst);
        return false;
    }
    // Only the range is restored: with three items and held at 2, removing one leaves two and held
    // becomes 1. The item at that index may be hidden; Measure moves on to a visible one.
    held = items.Held(held);
    return true;
}

void QvGUIMenuItem::SetIcon(QvTextureType* texture) {
    if (m_pIconType) m_pIconType->SetActiveTextureType(texture);
}

bool QvGUIMenuItem::HasIcon() const { return m_pIconType && m_pIconType->HasIcon(); }

void QvGUIMenuItem::RenderIcon(float x, float y, float width, float height, uint32_t colour) {
    if (!HasIcon() || !m_pIcon) return;
    m_pIcon->m_uColour = colour;
    m_pIcon->SetRect(x, y, width, height);
    m_pIcon->Update();
    // Written after Update for the same reason as a name's place in UpdateName.
    m_pIcon->m_ScreenPos = {x, y};
    m_pIcon->Render();
}

// ---------------------------------------------------------------- boxes of items

void QvGUIItemBoxLook::SetItemPads(float left, float right, float top, float bottom) {
    m_afItemPads[Left] = left, m_afItemPads[Right] = right, m_afItemPads[Top] = top, m_afItemPads[Bottom] = bottom;
}

void QvGUIItemBoxLook::SetBoxBorders(float left, float right, float top, float bottom) {
    m_afBorders[Left] = left, m_afBorders[Right] = right, m_afBorders[Top] = top, m_afBorders[Bottom] = bottom;
}

void QvGUIItemBoxLook::SetColumns(float iconColumnWidth, float gapWidth, float separatorHeight) {
    m_fIconColumnWidth = iconColumnWidth, m_fGapWidth = gapWidth, m_fSeparatorHeight = separatorHeight;
}

void QvGUIItemBoxLook::SetIconPlace(float offsetX, float offsetY, float width, float height) {
    m_IconOffset = {offsetX, offsetY};
    m_IconSize = {width, height};
}

void QvGUIItemBoxLook::SetItemSelectorFrame(int32_t h0, int32_t h1, int32_t h2, int32_t h3, int32_t v0, int32_t v1,
                                            int32_t v2, int32_t v3) {
    m_ItemSelectorHoriz.Set(h0, h1, h2, h3);
    m_ItemSelectorVert.Set(v0, v1, v2, v3);
}

// Leaves out the borders and the icon column offset. ItemAt and Render both use it, so the
// selector covers exactly the width that the mouse picks.
float QvGUIItemBoxLook::PickWidth(float nameColumnWidth) const {
    return m_fIconColumnWidth + m_fGapWidth + m_afItemPads[Left] + nameColumnWidth + m_afItemPads[Right];
}

// Reduces to PickWidth + 2 * icon column offset - left border + right border, because the left
// border cancels once. It must stay equal to the sum of the five column widths in Render.
float QvGUIItemBoxLook::BoxWidth(float nameColumnWidth) const {
    const float left = m_afBorders[Left];
    return m_afItemPads[Left] + nameColumnWidth + m_afItemPads[Right] + m_fIconColumnOffset - left +
           (m_fIconColumnWidth + m_fIconColumnOffset - left + left + m_fGapWidth) + m_afBorders[Right];
}

void QvGUIItemPanel::Measure(const QvGUIItemBoxLook& look) {
    m_iVisibleItems = m_Items.CountVisible();
    m_fNameColumnWidth = 0.0f;
    for (QvGUIMenuItem* i = m_Items.m_pHead; i; i = i->m_pNext)
        if (i->IsVisible) m_fNameColumnWidth = std::max(m_fNameColumnWidth, look.m_ItemNames.TextWidth(i->Text()));
    // A hidden current item passes the selection to the next visible one, wrapping: of four items
    // with 3 hidden and current, 0 is next if visible. With none visible the index is only kept in
    // range.
    m_iCurrentItem = m_iVisibleItems > 0 ? m_Items.FirstVisibleFrom(m_iCurrentItem) : m_Items.Held(m_iCurrentItem);
}

// The index counts hidden items too, so it can be compared with m_iCurrentItem directly.
int32_t QvGUIItemPanel::ItemAt(const QvGUIItemBoxLook& look, QvVec2 mouse, float x, float top) const {
    const float left = x + look.m_fIconColumnOffset;
    if (mouse.x < left || mouse.x >= left + look.PickWidth(m_fNameColumnWidth)) return -1;
    const float height = look.RowHeight();
    float y = std::floor(top + look.m_fRowsTopOffset);
    int32_t index = 0;
    for (const QvGUIMenuItem* i = m_Items.m_pHead; i; i = i->m_pNext, ++index) {
        if (!i->IsVisible) continue;
        // The top is included and the bottom is not, so touching rows never both match. A
        // separator belongs to no item: with height 20, separator 6 and a first row at 100, the
        // mouse at 123 gives -1 and the second row starts at 126.
        if (mouse.y >= y && mouse.y < y + height) return index;
        y += height + (i->HasSeparator ? look.m_fSeparatorHeight : 0.0f);
    }
    return -1;
}

int32_t QvGUIItemPanel::Render(const QvGUIItemBoxLook& look, QvSpriteType* boxSprite, QvSpriteType* selector,
                               QvTextureType* selectorTexture, QvTextureType* disabledTexture, float x, float top,
                               uint32_t boxColour, uint32_t selectorColour, int32_t format, int32_t style) {
    using L = QvGUIItemBoxLook;
    const float* b = look.m_afBorders;
    const float height = look.RowHeight();
    // With left and right borders 4, offset 6, icon column 20, gap 4, item pads 2 and 2 and names
    // 100 wide, the widths are 4, 22, 4, 106 and 4. They add up to 140, as BoxWidth gives: 128 +
    // 12 - 4 + 4.
    const float widths[5] = {b[L::Left], look.m_fIconColumnWidth + look.m_fIconColumnOffset - b[L::Left],
                             look.m_fGapWidth,
                             look.m_afItemPads[L::Left] + m_fNameColumnWidth + look.m_afItemPads[L::Right] +
                                 look.m_fIconColumnOffset - b[L::Left],
                             b[L::Right]};
    QvGUIItemBox box(boxSprite, boxSprite ? boxSprite->m_pTexture : nullptr, look.m_ItemBox, x, widths, boxColour);
    QvGUIItemBoxRows rows;
    rows.m_fTop = top;
    rows.m_fTopStrip = b[L::Top], rows.m_fBottomStrip = b[L::Bottom];
    rows.m_fFirstRowOffset = look.m_fRowsTopOffset, rows.m_fLastRowOffset = look.m_fRowsBottomOffset;
    // Tops and bottoms are both floored from one running position, so rows meet without gaps or
    // overlap: from 10.5 with heights of 20.25 they run 10 to 30, then 30 to 51.
    rows.m_bWholeRowTops = true;
    // Build calls this twice, first to add up the heights and then to place the rows, so it must
    // emit the same sequence both times and have no side effects.
    const int32_t quads = box.Build(rows, [&](auto&& emit) {
        for (const QvGUIMenuItem* i = m_Items.m_pHead; i; i = i->m_pNext) {
            if (!i->IsVisible) continue;
            emit(height, false);
            if (i->HasSeparator) emit(look.m_fSeparatorHeight, true);
        }
    });

    const float columnsX = x + look.m_fIconColumnOffset;
    const float nameX = columnsX + look.m_fIconColumnWidth + look.m_fGapWidth + look.m_afItemPads[L::Left];
    // Repeats the row positions of the box from the same start, so any change to row or separator
    // heights has to be made in both walks and in ItemAt.
    float y = top + look.m_fRowsTopOffset;
    int32_t index = 0;
    // The index advances in the loop header so that a skipped hidden item still counts, as
    // m_iCurrentItem expects.
    for (QvGUIMenuItem* i = m_Items.m_pHead; i; i = i->m_pNext, ++index) {
        if (!i->IsVisible) continue;
        const float rowTop = std::floor(y);
        const bool current = index == m_iCurrentItem;
        // Without a selector sprite only the frame is left out; the name still gets its selected
        // look.
        if (current && selector) {
            QvTextureType* texture = i->IsEnabled ? selectorTexture : disabledTexture;
            selector->SetTextureType(texture);
            QvGUI.RenderFrame(selector, texture, look.m_ItemSelectorHoriz, look.m_ItemSelectorVert, columnsX, rowTop,
                              look.PickWidth(m_fNameColumnWidth), height, selectorColour);
        }
        i->UpdateName(look.m_ItemNames, current, format, style, nameX, rowTop + look.m_afItemPads[L::Top],
                      m_fNameColumnWidth + 1.0f, look.m_ItemNames.m_fCharHeight + 1.0f);
        i->RenderName();
        // The icon is drawn in plain white whether or not the item is enabled; the disabled state
        // shows in the name and the selector texture.
        i->RenderIcon(columnsX + look.m_IconOffset.x, rowTop + look.m_IconOffset.y, look.m_IconSize.x,
                      look.m_IconSize.y, 0xFFFFFFFF);
        y += height + (i->HasSeparator ? look.m_fSeparatorHeight : 0.0f);
    }
    // Counts the box's quads only, not the selector, names or icons; it is 0 without a box sprite,
    // though the items are still drawn.
    return quads;
}
