/*
 * Runs a pop-up menu that answers the id of the picked item, with its own layout and mouse test.
 * Update calls UpdateInput, which has Layout size the rows and keep the menu on the screen, then
 * handles one key and the mouse and chooses a sound. Render draws box, selector, names and icons
 * from those measurements, so it follows Update. Layout, the mouse test and Render each walk the
 * visible items with the same step, row height plus separator height, and must be changed
 * together. m_iSelected is an index over all items, hidden ones counted.
 */
#include "QvSystem/QvGUI/QvQuickMenu.h"

#include <algorithm>

#include "QvSystem/QvGUI/QvGUIInput.h"
#include "QvSystem/QvGUI/QvMouse.h"
#include "QvSystem/QvGUI/QvStaticText.h"
#include "QvSystem/QvSprite/QvSprite.h"

QvQuickMenuSystem QvQuickMenu;
QV_REGISTER_LEAK_DUMP(QvQuickMenu, QvLeakOrder_GUI + 46);

using QM = QvQuickMenuType;

// ---------------------------------------------------------------- Type

void QvQuickMenuType::SetTextPads(float left, float right, float top, float bottom) {
    m_fPadLeft = left, m_fPadRight = right, m_fPadTop = top, m_fPadBottom = bottom;
}

void QvQuickMenuType::SetBorders(float left, float right, float top, float bottom) {
    m_fBorderLeft = left, m_fBorderRight = right, m_fBorderTop = top, m_fBorderBottom = bottom;
}

void QvQuickMenuType::SetContentOffsets(float left, float right, float top, float bottom) {
    m_fContentLeft = left, m_fContentRight = right, m_fContentTop = top, m_fContentBottom = bottom;
}

void QvQuickMenuType::SetColumns(float iconColumnWidth, float iconGap, float separatorHeight) {
    m_fIconColumnWidth = iconColumnWidth, m_fIconGap = iconGap, m_fSeparatorHeight = separatorHeight;
}

void QvQuickMenuType::SetIconPlace(float offsetX, float offsetY, float width, float height) {
    m_IconOffset = {offsetX, offsetY};
    m_IconSize = {width, height};
}

bool QvQuickMenuType::LoadTextureTypes(const char* itemBox, const char* itemBoxInactive, const char* selector,
                                       const char* selectorInactive) {
    return QvGUILoadSlots(m_aTextures, {itemBox, itemBoxInactive, selector, selectorInactive});
}

bool QvQuickMenuType::LoadSoundTypes(const char* move, const char* open, const char* close) {
    return QvGUILoadSlots(m_aSounds, {move, open, close});
}

void QvQuickMenuType::ReleaseTextureType(Texture texture) {
    // Release indexes m_aTextures with this value, so anything outside the slots is ignored.
    if (texture < 0 || texture >= c_iTextures) return;
    m_aTextures[texture].Release(
        QvGUISpritesOf(QvQuickMenu, this, &QvQuickMenuInst::m_pItemBoxSprite, &QvQuickMenuInst::m_pSelectorSprite));
}

bool QvQuickMenuType::Load() {
    return QvQuickMenu.LoadTypeFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        bool ok = true;
        // The file order of the floats, matched by the list in Save. Both are plain runs of
        // numbers, so a swapped pair would go unnoticed by the reads.
        for (float* f : {&m_fPadLeft, &m_fPadRight, &m_fPadTop, &m_fPadBottom, &m_fBorderLeft, &m_fBorderRight,
                         &m_fBorderTop, &m_fBorderBottom, &m_fContentLeft, &m_fContentRight, &m_fContentTop,
                         &m_fContentBottom, &m_fIconColumnWidth, &m_fIconGap, &m_fSeparatorHeight})
            ok = ok && a.ReadFloat(*f);
        ok = ok && a.ReadVec2(m_IconOffset) && a.ReadVec2(m_IconSize);
        ok = ok && m_ItemBox.Read() && m_SelectorHoriz.Read() && m_SelectorVert.Read();
        ok = ok && QvGUIReadSlots(m_aTextures) && QvGUIReadSlots(m_aSounds);
        ok = ok && m_Names.ReadSize() && m_Names.ReadColours() && m_Names.ReadShadow();
        for (int32_t& k : m_aiKeys) ok = ok && a.ReadInt(k);
        return ok;
    });
}

bool QvQuickMenuType::Save() const {
    return QvQuickMenu.SaveTypeFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        bool ok = true;
        for (float f : {m_fPadLeft, m_fPadRight, m_fPadTop, m_fPadBottom, m_fBorderLeft, m_fBorderRight, m_fBorderTop,
                        m_fBorderBottom, m_fContentLeft, m_fContentRight, m_fContentTop, m_fContentBottom,
                        m_fIconColumnWidth, m_fIconGap, m_fSeparatorHeight})
            ok = ok && a.WriteFloat(f) && a.WriteSpace();
        ok = ok && a.WriteNewLine() && a.WriteVec2(m_IconOffset) && a.WriteSpace() && a.WriteVec2(m_IconSize) &&
             a.WriteNewLine();
        ok = ok && m_ItemBox.Write() && m_SelectorHoriz.Write() && m_SelectorVert.Write();
        ok = ok && QvGUIWriteSlots(m_aTextures) && QvGUIWriteSlots(m_aSounds);
        ok = ok && m_Names.WriteSize() && m_Names.WriteColours() && m_Names.WriteShadow();
        for (int32_t k : m_aiKeys) ok = ok && a.WriteInt(k) && a.WriteSpace();
        return ok && a.WriteNewLine();
    });
}

// ---------------------------------------------------------------- Inst

QvQuickMenuInst::~QvQuickMenuInst() {
    m_Items.Clear();
    QvGUIReleaseSprite(m_pItemBoxSprite);
    QvGUIReleaseSprite(m_pSelectorSprite);
}

bool QvQuickMenuInst::Init() {
    // A failure on the first sprite skips the second; the answer is false if either is missing.
    return QvGUICreateSprite(m_pItemBoxSprite, "ItemBox ", "QvQuickMenu Inst", m_szName, QvGUIItemBox::c_iMaxQuads) &&
           QvGUICreateSprite(m_pSelectorSprite, "ItemSelector ", "QvQuickMenu Inst", m_szName, 9);
}

bool QvQuickMenuInst::Load() {
    return QvQuickMenu.LoadInstFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        return a.ReadBool(IsVisible) && a.ReadBool(IsActive) && a.ReadBool(IsEnabled) && a.ReadBool(IsOpen) &&
               a.ReadVec2(m_Position) && a.ReadVec2(m_Size) && a.ReadCol(m_uColour) && a.ReadCol(m_uItemBoxColour) &&
               a.ReadCol(m_uSelectorColour) && a.ReadFontFormatModeLabel(m_iFormat) &&
               a.ReadFontStyleModeLabel(m_iStyle);
    });
}

bool QvQuickMenuInst::Save() const {
    return QvQuickMenu.SaveInstFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        bool ok = true;
        for (bool b : {IsVisible, IsActive, IsEnabled, IsOpen}) ok = ok && a.WriteBool(b) && a.WriteNewLine();
        ok = ok && a.WriteVec2(m_Position) && a.WriteSpace() && a.WriteVec2(m_Size) && a.WriteNewLine();
        for (uint32_t c : {m_uColour, m_uItemBoxColour, m_uSelectorColour})
            ok = ok && a.WriteCol(c) && a.WriteNewLine();
        return ok && a.WriteFontFormatModeLabel(m_iFormat) && a.WriteNewLine() && a.WriteFontStyleModeLabel(m_iStyle) &&
               a.WriteNewLine();
    });
}

// ---------------------------------------------------------------- items

QvGUIMenuItem* QvQuickMenuInst::FindItemFromID(int32_t id) const {
    return QvGUIFindMenuItem(m_Items, id, "QvQuickMenu", m_szName);
}

QvGUIMenuItem* QvQuickMenuInst::FindPreviousItemFromID(int32_t id) const {
    return QvGUIFindPreviousMenuItem(m_Items, id, "QvQuickMenu", m_szName);
}

bool QvQuickMenuInst::AddItem(int32_t id, const char16_t* name, QvTextureType* icon) {
    return QvGUIAppendMenuItem(m_Items, "QvQuickMenu", m_pType ? m_pType->m_szName : "", id, name, icon);
}

bool QvQuickMenuInst::InsertItemBefore(int32_t beforeId, int32_t id, const char16_t* name, QvTextureType* icon) {
    // The insertion point is the item before beforeId, as the items are linked forward from
    // m_pHead. None there means the front of the list.
    return QvGUIInsertMenuItem(m_Items, FindPreviousItemFromID(beforeId), "QvQuickMenu",
                               m_pType ? m_pType->m_szName : "", id, name, icon);
}

bool QvQuickMenuInst::RemoveMenuItem(int32_t id) {
    // The selection is an index, so a removal ahead of it changes which item it means; it is
    // handed over with the list.
    return QvGUIRemoveMenuItem(m_Items, id, "QvQuickMenu", m_szName, m_iSelected);
}

void QvQuickMenuInst::SetItemText(int32_t id, const char16_t* name) {
    if (QvGUIMenuItem* item = FindItemFromID(id)) item->SetText(name);
}

void QvQuickMenuInst::SetItemIcon(int32_t id, QvTextureType* texture) {
    if (QvGUIMenuItem* item = FindItemFromID(id)) item->SetIcon(texture);
}

void QvQuickMenuInst::SetItemVisible(int32_t id, bool flag) {
    // Hiding takes the row out of the layout but not out of the index count, so the indexes of the
    // items after it stay the same.
    if (QvGUIMenuItem* item = FindItemFromID(id)) item->IsVisible = flag;
}

void QvQuickMenuInst::SetItemEnabled(int32_t id, bool flag) {
    if (QvGUIMenuItem* item = FindItemFromID(id)) item->IsEnabled = flag;
}

void QvQuickMenuInst::SetItemSeparator(int32_t id, bool flag) {
    if (QvGUIMenuItem* item = FindItemFromID(id)) item->HasSeparator = flag;
}

// ---------------------------------------------------------------- update

float QvQuickMenuInst::RowWidth() const {
    // Callers check the Type first, and m_fTextWidth has to come from Layout. Icon column 20, gap
    // 4, pads 6 and 6 and text 100 make a row of 136.
    const QM* t = m_pType;
    return t->m_fIconColumnWidth + t->m_fIconGap + t->m_fPadLeft + m_fTextWidth + t->m_fPadRight;
}

void QvQuickMenuInst::Layout() {
    const QM* t = m_pType;
    m_fItemHeight = t->m_Names.m_fCharHeight + t->m_fPadTop + t->m_fPadBottom;
    // Starts from zero each time, so the menu narrows again once its longest name is hidden or
    // removed.
    m_fTextWidth = 0.0f;
    float height = t->m_fContentTop + t->m_fContentBottom;
    for (QvGUIMenuItem* i = m_Items.m_pHead; i; i = i->m_pNext) {
        if (!i->IsVisible) continue;
        m_fTextWidth = std::max(m_fTextWidth, t->m_Names.TextWidth(i->Text()));
        // With rows of 20, content offsets of 4 and 4 and a separator of 5 under the first of two
        // items, the height is 8 + 25 + 20 = 53.
        height += m_fItemHeight + (i->HasSeparator ? t->m_fSeparatorHeight : 0.0f);
    }
    // The left inset is used on both sides, with the right border in place of the left one. Inset
    // 8, row 136 and borders 5 and 5 give 152, the sum of the five column widths in Render.
    m_Size = {t->m_fContentLeft + RowWidth() + t->m_fContentLeft - t->m_fBorderLeft + t->m_fBorderRight, height};
    // Needs the new size. A menu 100 high at y 700 on a screen of 768 has an excess of 32 and
    // moves to y 668. The shift is written into m_Position, so the mouse test and Render see the
    // same place; a menu larger than the screen loses its top or left part.
    const float excessX = m_Position.x + m_Size.x - (float)QvConfig.VirtualScreenWidth;
    const float excessY = m_Position.y + m_Size.y - (float)QvConfig.VirtualScreenHeight;
    if (excessX > 0.0f) m_Position.x -= excessX;
    if (excessY > 0.0f) m_Position.y -= excessY;
}

int32_t QvQuickMenuInst::Update() {
    const int32_t picked = UpdateInput();
    // Stored after UpdateInput so that the next update compares against how this one ended,
    // whichever return was taken.
    m_bWasOpen = IsOpen;
    return picked;
}

int32_t QvQuickMenuInst::UpdateInput() {
    const QM* t = m_pType;
    const bool active = QvGUI.DialogIsActive && IsActive;
    m_uScreenItemBoxColour = QvGUI.ModulateCol(QvGUI.DialogBaseCol, m_uItemBoxColour);
    m_uScreenSelectorColour = QvGUI.ModulateCol(QvGUI.DialogBaseCol, m_uSelectorColour);
    if (!t) return -1;
    if (IsVisible) Layout();
    m_iVisibleCount = m_Items.CountVisible();
    // Settled before wasSelected is taken, so a correction made here is not heard as a move.
    m_iSelected = m_Items.Held(m_iSelected);
    const bool wasOpen = m_bWasOpen;
    const int32_t wasSelected = m_iSelected;

    // Leaves before any input or sound. The inactive box texture is set, though Render draws
    // nothing for a disabled menu.
    if (!IsEnabled) {
        m_pItemBoxSprite->SetTextureType(t->m_aTextures[QM::ItemBoxInactive].m_pType);
        return -1;
    }
    m_pItemBoxSprite->SetTextureType(t->m_aTextures[QM::ItemBox].m_pType);
    // Answers the id, where -1 means no pick, so items need other ids. The sound is played here
    // because the return skips the choice of sound at the end.
    auto pick = [&](const QvGUIMenuItem* item) {
        IsOpen = false;
        t->m_aSounds[QM::CloseSound].Play(QvGUI.SoundVolume);
        return item->m_iID;
    };
    if (active && QvGUISystem::WindowHasFocus() && IsOpen) {
        const int64_t key = QvGUI.LastKey;
        const bool anyVisible = m_iVisibleCount > 0;
        if (key == t->m_aiKeys[QM::UpKey] && anyVisible) {
            QvGUI.LastKey = 0;
            m_iSelected = m_Items.Step(m_iSelected, -1);
        } else if (key == t->m_aiKeys[QM::DownKey] && anyVisible) {
            QvGUI.LastKey = 0;
            m_iSelected = m_Items.Step(m_iSelected, 1);
        } else if (key == t->m_aiKeys[QM::SelectKey]) {
            QvGUI.LastKey = 0;
            const QvGUIMenuItem* item = m_Items.At(m_iSelected);
            if (item && item->IsVisible && item->IsEnabled) return pick(item);
        } else if (key == t->m_aiKeys[QM::CloseKey]) {
            QvGUI.LastKey = 0;
            // Clearing IsOpen also skips the mouse part below, and the change from open to closed
            // brings the close sound.
            IsOpen = false;
        }

        QvMouseType* mouse = QvGUI.m_pMouse;
        if (IsOpen && mouse) {
            const QvVec2 at = mouse->m_Position;
            const float left = m_Position.x + t->m_fContentLeft;
            bool taken = false;
            // The left edge counts as inside and the right edge does not: with left at 108 and a
            // row of 136, x runs from 108 up to but not including 244.
            if (at.x >= left && at.x < left + RowWidth()) {
                float y = m_Position.y + t->m_fContentTop;
                int32_t index = 0;
                // The index steps in the loop header, so a hidden item passed over by continue is
                // still counted.
                for (QvGUIMenuItem* i = m_Items.m_pHead; i; i = i->m_pNext, ++index) {
                    if (!i->IsVisible) continue;
                    // The separator strip under a row belongs to no row. With rows of 20 starting
                    // at 104 and a separator of 5, the first row ends at 124 and the second begins
                    // at 129; a pointer at 126 selects nothing, and a click there closes the menu.
                    if (at.y >= y && at.y < y + m_fItemHeight) {
                        m_iSelected = index;
                        if (mouse->IsClicked(0)) {
                            mouse->ConsumeClick(0);
                            // Marks the click as spent on a row, so that one on a disabled item
                            // leaves the menu open.
                            taken = true;
                            if (i->IsEnabled) return pick(i);
                        }
                        break;
                    }
                    y += m_fItemHeight + (i->HasSeparator ? t->m_fSeparatorHeight : 0.0f);
                }
            }
            if (!taken && mouse->IsClicked(0)) {
                mouse->ConsumeClick(0);
                IsOpen = false;
            }
        }
    }

    // Opening or closing outranks a move, as the later tests overwrite the earlier choice and one
    // sound is played at most.
    const QvGUISound* sound = nullptr;
    if (m_iSelected != wasSelected) sound = &t->m_aSounds[QM::MoveSound];
    if (wasOpen && !IsOpen) sound = &t->m_aSounds[QM::CloseSound];
    if (!wasOpen && IsOpen) sound = &t->m_aSounds[QM::OpenSound];
    if (sound) sound->Play(QvGUI.SoundVolume);
    return -1;
}

// ---------------------------------------------------------------- render

void QvQuickMenuInst::Render() {
    const QM* t = m_pType;
    m_iQuadCount = 0;
    // Counts the visible items afresh, since the owner may have hidden or removed some after
    // Update took m_iVisibleCount.
    if (!t || !QvGUI.DialogIsVisible || !IsVisible || !IsEnabled || !IsOpen || m_Items.CountVisible() == 0) return;
    const float x = m_Position.x, y = m_Position.y;

    // Column widths from left to right, adding up to the width from Layout. With the numbers used
    // there they are 5, 23, 4, 115 and 5, making 152.
    const float widths[5] = {
        t->m_fBorderLeft, t->m_fContentLeft + t->m_fIconColumnWidth - t->m_fBorderLeft, t->m_fIconGap,
        t->m_fPadLeft + m_fTextWidth + t->m_fPadRight + t->m_fContentLeft - t->m_fBorderLeft, t->m_fBorderRight};
    QvGUIItemBox box(m_pItemBoxSprite, m_pItemBoxSprite->m_pTexture, t->m_ItemBox, x, widths, m_uScreenItemBoxColour);
    QvGUIItemBoxRows rows;
    rows.m_fTop = y;
    rows.m_fTopStrip = t->m_fBorderTop, rows.m_fBottomStrip = t->m_fBorderBottom;
    rows.m_fFirstRowOffset = t->m_fContentTop, rows.m_fLastRowOffset = t->m_fContentBottom;
    // Gives one strip for each visible item and another, flagged true, for its separator. These
    // heights have to agree with the row steps below, or names and selector drift off their
    // strips.
    m_iQuadCount = box.Build(rows, [&](auto&& emit) {
        for (QvGUIMenuItem* i = m_Items.m_pHead; i; i = i->m_pNext) {
            if (!i->IsVisible) continue;
            emit(m_fItemHeight, false);
            if (i->HasSeparator) emit(t->m_fSeparatorHeight, true);
        }
    });

    // Must come before the loop, which compares the index on visible rows alone. A hidden selected
    // item would leave selected null and the selector on the first row.
    m_iSelected = m_Items.FirstVisibleFrom(m_iSelected);
    const float textX = x + t->m_fContentLeft + t->m_fIconColumnWidth + t->m_fIconGap + t->m_fPadLeft;
    float rowY = y + t->m_fContentTop, selectedY = rowY;
    const QvGUIMenuItem* selected = nullptr;
    int32_t index = 0;
    for (QvGUIMenuItem* i = m_Items.m_pHead; i; i = i->m_pNext, ++index) {
        if (!i->IsVisible) continue;
        if (index == m_iSelected) selected = i, selectedY = rowY;
        // Places the name now and draws it in the second loop. Its box is one unit wider and
        // higher than the measured text.
        i->UpdateName(t->m_Names, index == m_iSelected, m_iFormat, m_iStyle, textX, rowY + t->m_fPadTop,
                      m_fTextWidth + 1.0f, t->m_Names.m_fCharHeight + 1.0f);
        rowY += m_fItemHeight + (i->HasSeparator ? t->m_fSeparatorHeight : 0.0f);
    }

    // With no selected item found, the normal selector texture is used.
    QvTextureType* selector =
        t->m_aTextures[selected && !selected->IsEnabled ? QM::SelectorInactive : QM::Selector].m_pType;
    m_pSelectorSprite->SetTextureType(selector);
    // Drawn ahead of the names and icons, so that they lie over the selector.
    QvGUI.RenderFrame(m_pSelectorSprite, selector, t->m_SelectorHoriz, t->m_SelectorVert, x + t->m_fContentLeft,
                      selectedY, RowWidth(), m_fItemHeight, m_uScreenSelectorColour);

    // The first loop has run rowY down to the end of the rows, so it goes back to the top for this
    // pass.
    rowY = y + t->m_fContentTop;
    for (QvGUIMenuItem* i = m_Items.m_pHead; i; i = i->m_pNext) {
        if (!i->IsVisible) continue;
        i->RenderName();
        // The icon offset is measured from the row's top left corner. White is passed as the
        // colour, so icons do not take the dialog's base colour as the box and selector do.
        i->RenderIcon(x + t->m_fContentLeft + t->m_IconOffset.x, rowY + t->m_IconOffset.y, t->m_IconSize.x,
                      t->m_IconSize.y, 0xFFFFFFFF);
        rowY += m_fItemHeight + (i->HasSeparator ? t->m_fSeparatorHeight : 0.0f);
    }
}

// ---------------------------------------------------------------- system

bool QvQuickMenuSystem::IsAnyInstOpen() const {
    // Looks at IsOpen alone, so a menu that is open but hidden or disabled counts too.
    for (const QvQuickMenuInst* i = m_pInstHead; i; i = i->m_pNext)
        if (i->IsOpen) return true;
    return false;
}

// Closes without a sound: with m_bWasOpen cleared as well, the next update sees no change from
// open to closed.
void QvQuickMenuSystem::CloseAllInsts() {
    // A menu the owner opens again after this greets with the open sound.
    for (QvQuickMenuInst* i = m_pInstHead; i; i = i->m_pNext) i->IsOpen = i->m_bWasOpen = false;
}
