/*
 * Runs a pop-up list that takes keys and mouse clicks and draws itself. Each Update measures the
 * items, pulls the list back inside the screen's right edge, works out its tinted colours and box
 * texture, then reads one key and the mouse. Render draws from what that Update left behind, so it
 * belongs after it in a frame. The owner sets IsOpen freely, and m_bWasOpen holds its value at the
 * end of the last update so that a change can be heard. Load and Save must walk the fields in one
 * order.
 */
#include "QvSystem/QvGUI/QvListMenu.h"

#include <algorithm>

#include "QvSystem/QvGUI/QvGUIInput.h"
#include "QvSystem/QvGUI/QvMouse.h"
#include "QvSystem/QvSprite/QvSprite.h"

QvListMenuSystem QvListMenu;
QV_REGISTER_LEAK_DUMP(QvListMenu, QvLeakOrder_GUI + 48);

using LM = QvListMenuType;

// ---------------------------------------------------------------- Type

void QvListMenuType::SetKeys(int32_t previous, int32_t next, int32_t choose, int32_t close) {
    m_aiKeys[PreviousKey] = previous, m_aiKeys[NextKey] = next, m_aiKeys[ChooseKey] = choose;
    m_aiKeys[CloseKey] = close;
}

bool QvListMenuType::LoadTextureTypes(const char* box, const char* boxInactive, const char* selector,
                                      const char* selectorDisabled) {
    return QvGUILoadSlots(m_aTextures, {box, boxInactive, selector, selectorDisabled});
}

bool QvListMenuType::LoadSoundTypes(const char* itemChanged, const char* opened, const char* closed) {
    return QvGUILoadSlots(m_aSounds, {itemChanged, opened, closed});
}

void QvListMenuType::ReleaseTextureType(Texture texture) {
    // The enum is an index into m_aTextures here, so a value outside it, c_iTextures included, is
    // turned away.
    if (texture < 0 || texture >= c_iTextures) return;
    m_aTextures[texture].Release(
        QvGUISpritesOf(QvListMenu, this, &QvListMenuInst::m_pItemBoxSprite, &QvListMenuInst::m_pItemSelectorSprite));
}

bool QvListMenuType::Load() {
    return QvListMenu.LoadTypeFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        float* floats[] = {&m_afItemPads[0],     &m_afItemPads[1], &m_afItemPads[2],   &m_afItemPads[3],
                           &m_afBorders[0],      &m_afBorders[1],  &m_afBorders[2],    &m_afBorders[3],
                           &m_fIconColumnOffset, &m_fReserved,     &m_fRowsTopOffset,  &m_fRowsBottomOffset,
                           &m_fIconColumnWidth,  &m_fGapWidth,     &m_fSeparatorHeight};
        bool ok = true;
        // After the first failed read the && skips the rest, so the fields beyond it keep the
        // values they had.
        for (float* f : floats) ok = ok && a.ReadFloat(*f);
        ok = ok && a.ReadVec2(m_IconOffset) && a.ReadVec2(m_IconSize);
        ok = ok && m_ItemBox.Read() && m_ItemSelectorHoriz.Read() && m_ItemSelectorVert.Read();
        ok = ok && QvGUIReadSlots(m_aTextures) && QvGUIReadSlots(m_aSounds);
        ok = ok && m_ItemNames.ReadSize() && m_ItemNames.ReadColours() && m_ItemNames.ReadShadow();
        for (int32_t& k : m_aiKeys) ok = ok && a.ReadInt(k);
        return ok;
    });
}

bool QvListMenuType::Save() const {
    return QvListMenu.SaveTypeFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        // The same order as the pointer table in Load: a float moved in one and not the other
        // would load into the wrong field without an error.
        const float floats[] = {m_afItemPads[0],     m_afItemPads[1], m_afItemPads[2],   m_afItemPads[3],
                                m_afBorders[0],      m_afBorders[1],  m_afBorders[2],    m_afBorders[3],
                                m_fIconColumnOffset, m_fReserved,     m_fRowsTopOffset,  m_fRowsBottomOffset,
                                m_fIconColumnWidth,  m_fGapWidth,     m_fSeparatorHeight};
        bool ok = true;
        for (float f : floats) ok = ok && a.WriteFloat(f) && a.WriteSpace();
        ok = ok && a.WriteNewLine() && a.WriteVec2(m_IconOffset) && a.WriteSpace() && a.WriteVec2(m_IconSize) &&
             a.WriteNewLine();
        ok = ok && m_ItemBox.Write() && m_ItemSelectorHoriz.Write() && m_ItemSelectorVert.Write();
        ok = ok && QvGUIWriteSlots(m_aTextures) && QvGUIWriteSlots(m_aSounds);
        ok = ok && m_ItemNames.WriteSize() && m_ItemNames.WriteColours() && m_ItemNames.WriteShadow();
        for (int32_t k : m_aiKeys) ok = ok && a.WriteInt(k) && a.WriteSpace();
        return ok && a.WriteNewLine();
    });
}

// ---------------------------------------------------------------- Inst

QvListMenuInst::~QvListMenuInst() {
    m_Items.Clear();
    QvGUIReleaseSprite(m_pItemBoxSprite);
    QvGUIReleaseSprite(m_pItemSelectorSprite);
}

bool QvListMenuInst::Init() {
    return QvGUICreateSprite(m_pItemBoxSprite, "ItemBox ", "QvListMenu Inst", m_szName, QvGUIItemBox::c_iMaxQuads) &&
           QvGUICreateSprite(m_pItemSelectorSprite, "ItemSelector ", "QvListMenu Inst", m_szName, 9);
}

bool QvListMenuInst::Load() {
    return QvListMenu.LoadInstFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        bool ok = a.ReadBool(IsVisible) && a.ReadBool(IsActive) && a.ReadBool(IsEnabled) && a.ReadBool(IsOpen) &&
                  a.ReadVec2(m_Position) && a.ReadVec2(m_Size);
        for (uint32_t& c : m_auColour) ok = ok && a.ReadCol(c);
        return ok && a.ReadFontFormatModeLabel(m_iFormat) && a.ReadFontStyleModeLabel(m_iStyle);
    });
}

bool QvListMenuInst::Save() const {
    return QvListMenu.SaveInstFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        bool ok = true;
        for (bool b : {IsVisible, IsActive, IsEnabled, IsOpen}) ok = ok && a.WriteBool(b) && a.WriteNewLine();
        ok = ok && a.WriteVec2(m_Position) && a.WriteSpace() && a.WriteVec2(m_Size) && a.WriteNewLine();
        for (uint32_t c : m_auColour) ok = ok && a.WriteCol(c) && a.WriteSpace();
        return ok && a.WriteNewLine() && a.WriteFontFormatModeLabel(m_iFormat) && a.WriteNewLine() &&
               a.WriteFontStyleModeLabel(m_iStyle) && a.WriteNewLine();
    });
}

// ---------------------------------------------------------------- items

QvGUIMenuItem* QvListMenuInst::FindItemFromID(int32_t id) const {
    return QvGUIFindMenuItem(m_Items, id, "QvListMenu", m_szName);
}

QvGUIMenuItem* QvListMenuInst::FindPreviousItemFromID(int32_t id) const {
    return QvGUIFindPreviousMenuItem(m_Items, id, "QvListMenu", m_szName);
}

bool QvListMenuInst::AddMenuItem(int32_t id, const char16_t* text, QvTextureType* icon) {
    return QvGUIAppendMenuItem(m_Items, "QvListMenu", m_pType ? m_pType->m_szName : "", id, text, icon);
}

bool QvListMenuInst::InsertMenuItem(int32_t beforeId, int32_t id, const char16_t* text, QvTextureType* icon) {
    // Hands over the item ahead of beforeId, not that item itself: with ids 10, 20 and 30,
    // inserting before 30 passes item 20.
    return QvGUIInsertMenuItem(m_Items, FindPreviousItemFromID(beforeId), "QvListMenu",
                               m_pType ? m_pType->m_szName : "", id, text, icon);
}

bool QvListMenuInst::RemoveMenuItem(int32_t id) {
    // m_iCurrentItem goes along because it is an index, not an id: taking out an item ahead of it
    // shifts the items it counts.
    return QvGUIRemoveMenuItem(m_Items, id, "QvListMenu", m_szName, m_iCurrentItem);
}

void QvListMenuInst::SetMenuItemText(int32_t id, const char16_t* text) {
    if (QvGUIMenuItem* item = FindItemFromID(id)) item->SetText(text);
}

void QvListMenuInst::SetMenuItemIcon(int32_t id, QvTextureType* texture) {
    if (QvGUIMenuItem* item = FindItemFromID(id)) item->SetIcon(texture);
}

void QvListMenuInst::SetMenuItemVisible(int32_t id, bool flag) {
    if (QvGUIMenuItem* item = FindItemFromID(id)) item->IsVisible = flag;
}

void QvListMenuInst::SetMenuItemEnabled(int32_t id, bool flag) {
    if (QvGUIMenuItem* item = FindItemFromID(id)) item->IsEnabled = flag;
}

void QvListMenuInst::SetMenuItemSeparator(int32_t id, bool flag) {
    if (QvGUIMenuItem* item = FindItemFromID(id)) item->HasSeparator = flag;
}

// ---------------------------------------------------------------- update

int32_t QvListMenuInst::Update() {
    // Opened by the owner between updates: the open sound is for the first
    // update that finds it open.
    const int32_t picked = UpdateInput();
    // Every way out of UpdateInput comes back through here, the early returns too. A choice leaves
    // both flags false, so the next update does not play the closed sound a second time.
    m_bWasOpen = IsOpen;
    return picked;
}

int32_t QvListMenuInst::UpdateInput() {
    const LM* t = m_pType;
    if (!t) return -1;
    // Measure runs before anything reads m_fNameColumnWidth or m_iVisibleItems, which nothing else
    // in this method sets.
    Measure(*t);
    m_Size.x = t->BoxWidth(m_fNameColumnWidth);
    const float excess = m_Position.x + m_Size.x - (float)QvConfig.VirtualScreenWidth;
    // Slides the list left by what sticks out: at x 900 and 200 wide on a screen of 1024, the
    // excess is 76 and x becomes 824. The owner's position itself is changed, so the list stays
    // there if it narrows later.
    if (excess > 0.0f) m_Position.x -= excess;
    const bool input = QvGUI.DialogIsActive && IsActive;
    for (int c = 0; c < c_iColours; ++c) m_auScreenColour[c] = QvGUI.ModulateCol(QvGUI.DialogBaseCol, m_auColour[c]);
    m_fItemRowHeight = t->RowHeight();

    // A disabled list takes no input and plays no sound, but Update still records IsOpen. One
    // opened while disabled is therefore silent when it is enabled afterwards.
    if (!IsEnabled) {
        m_pItemBoxSprite->SetTextureType(t->m_aTextures[LM::ItemBoxInactive].m_pType);
        return -1;
    }
    m_pItemBoxSprite->SetTextureType(t->m_aTextures[LM::ItemBox].m_pType);
    const bool wasOpen = m_bWasOpen;
    const int32_t wasItem = m_iCurrentItem;
    // Plays the closed sound itself, because returning the index skips the sound choice at the end
    // of the method.
    auto choose = [&](int32_t index) {
        IsOpen = false;
        t->m_aSounds[LM::ClosedSound].Play(QvGUI.SoundVolume);
        return index;
    };

    if (input && QvGUISystem::WindowHasFocus() && IsOpen) {
        const int64_t key = QvGUI.LastKey;
        const int32_t* k = t->m_aiKeys;
        const bool items = m_iVisibleItems > 0;
        // Zero means no key is waiting. Catching it first also keeps a key slot set to 0 from
        // matching on every frame. The branches below clear LastKey just when they act, which
        // leaves other keys for other readers.
        if (!key) {
        } else if (key == k[LM::PreviousKey] && items) {
            QvGUI.LastKey = 0;
            m_iCurrentItem = m_Items.Step(m_iCurrentItem, -1);
        } else if (key == k[LM::NextKey] && items) {
            QvGUI.LastKey = 0;
            m_iCurrentItem = m_Items.Step(m_iCurrentItem, 1);
        } else if (key == k[LM::ChooseKey] && items && m_Items.At(m_iCurrentItem)->IsEnabled) {
            QvGUI.LastKey = 0;
            return choose(m_iCurrentItem);
        } else if (key == k[LM::CloseKey]) {
            QvGUI.LastKey = 0;
            IsOpen = false;
        }

        QvMouseType* mouse = QvGUI.m_pMouse;
        if (IsOpen && mouse) {
            const int32_t index = ItemAt(*t, mouse->m_Position, m_Position.x, m_Position.y);
            if (index >= 0) {
                // Hovering is enough to make a row current. It comes after the keys, so the row
                // under the pointer overrides a key step made in the same frame.
                m_iCurrentItem = index;
                if (mouse->IsClicked(0)) {
                    // Used up before the enabled test: a click on a disabled row then fails the
                    // IsClicked test further down, which would otherwise close the list.
                    mouse->ConsumeClick(0);
                    if (m_Items.At(index)->IsEnabled) return choose(index);
                }
            }
            if (mouse->IsClicked(0)) {
                mouse->ConsumeClick(0);
                IsOpen = false;
            }
        }
    }

    // At most one sound for each update, the later tests winning: a list that opens and changes
    // its item in the same update plays the opened sound alone.
    const QvGUISound* sound = nullptr;
    if (m_iCurrentItem != wasItem) sound = &t->m_aSounds[LM::ItemChangedSound];
    if (!wasOpen && IsOpen) sound = &t->m_aSounds[LM::OpenedSound];
    if (wasOpen && !IsOpen) sound = &t->m_aSounds[LM::ClosedSound];
    if (sound) sound->Play(QvGUI.SoundVolume);
    return -1;
}

void QvListMenuInst::Render() {
    const LM* t = m_pType;
    m_iBoxQuadCount = 0;
    if (!t) return;
    m_iBoxQuadCount = QvGUIItemPanel::Render(
        *t, m_pItemBoxSprite, m_pItemSelectorSprite, t->m_aTextures[LM::ItemSelector].m_pType,
        t->m_aTextures[LM::ItemSelectorDisabled].m_pType, m_Position.x, m_Position.y, m_auScreenColour[ItemBoxColour],
        m_auScreenColour[ItemSelectorColour], m_iFormat, m_iStyle);
}
