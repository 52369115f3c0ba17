/*
 * Runs a menu bar whose menus drop down a box of items. The Type holds the look, keys and sounds;
 * the Inst holds a linked list of menus, each with its own list of items, and remembers the
 * current menu and item as list positions, not IDs. Update lays out the bar, takes keys and then
 * the mouse, plays sounds and returns the ID of a chosen item or -1. Render draws from the
 * positions, row heights and colours Update stored, so Update has to run first.
 */
#include "QvSystem/QvGUI/QvDropDownMenu.h"

#include <algorithm>

#include "QvSystem/QvGUI/QvGUIInput.h"
#include "QvSystem/QvGUI/QvMouse.h"
#include "QvSystem/QvGUI/QvStaticText.h"
#include "QvSystem/QvSprite/QvSprite.h"

QvDropDownMenuSystem QvDropDownMenu;
QV_REGISTER_LEAK_DUMP(QvDropDownMenu, QvLeakOrder_GUI + 47);

using DM = QvDropDownMenuType;

using L = QvGUIItemBoxLook;

// ---------------------------------------------------------------- Type

void QvDropDownMenuType::SetMenuPads(float left, float right, float top, float bottom) {
    m_afMenuPads[L::Left] = left, m_afMenuPads[L::Right] = right, m_afMenuPads[L::Top] = top,
    m_afMenuPads[L::Bottom] = bottom;
}

void QvDropDownMenuType::SetBoxOffsets(float iconColumnOffset, float rowsTopOffset, float rowsBottomOffset,
                                       float boxYOffset) {
    m_fIconColumnOffset = iconColumnOffset;
    m_fRowsTopOffset = rowsTopOffset, m_fRowsBottomOffset = rowsBottomOffset;
    // Update's mouse test and Render both add this to the bar's screen y, so the box is hit where
    // it is drawn.
    m_fBoxYOffset = boxYOffset;
}

void QvDropDownMenuType::SetMenuBarFrame(int32_t h0, int32_t h1, int32_t h2, int32_t h3, int32_t v0, int32_t v1,
                                         int32_t v2, int32_t v3) {
    m_BarHoriz.Set(h0, h1, h2, h3);
    m_BarVert.Set(v0, v1, v2, v3);
}

void QvDropDownMenuType::SetMenuSelectorFrame(int32_t h0, int32_t h1, int32_t h2, int32_t h3, int32_t v0, int32_t v1,
                                              int32_t v2, int32_t v3) {
    m_MenuSelectorHoriz.Set(h0, h1, h2, h3);
    m_MenuSelectorVert.Set(v0, v1, v2, v3);
}

void QvDropDownMenuType::SetKeys(int32_t previousMenu, int32_t nextMenu, int32_t previousItem, int32_t nextItem,
                                 int32_t choose, int32_t open, int32_t close) {
    // Update looks keys up by named index, so this order must agree with those constants. A
    // binding of 0 never fires, because Update takes a last key of 0 as no key at all.
    const int32_t keys[c_iKeys] = {previousMenu, nextMenu, previousItem, nextItem, choose, open, close};
    std::copy(keys, keys + c_iKeys, m_aiKeys);
}

bool QvDropDownMenuType::LoadMenuTextureTypes(const char* bar, const char* barInactive, const char* selector,
                                              const char* selectorDisabled) {
    bool ok = true;
    const char* names[] = {bar, barInactive, selector, selectorDisabled};
    // Load stands before "&& ok" so that a failure doesn't stop the rest: if the second name
    // fails, the third and fourth are still loaded and the result is false. The four bar textures
    // must stay consecutive from MenuBar on.
    for (int i = 0; i < 4; ++i) ok = m_aTextures[MenuBar + i].Load(names[i]) && ok;
    return ok;
}

bool QvDropDownMenuType::LoadItemTextureTypes(const char* box, const char* boxInactive, const char* selector,
                                              const char* selectorDisabled) {
    bool ok = true;
    const char* names[] = {box, boxInactive, selector, selectorDisabled};
    // Relies on the four box textures being consecutive too: the selector name, at i = 2, goes to
    // ItemBox + 2.
    for (int i = 0; i < 4; ++i) ok = m_aTextures[ItemBox + i].Load(names[i]) && ok;
    return ok;
}

bool QvDropDownMenuType::LoadSoundTypes(const char* menuChanged, const char* itemChanged, const char* opened,
                                        const char* closed) {
    return QvGUILoadSlots(m_aSounds, {menuChanged, itemChanged, opened, closed});
}

void QvDropDownMenuType::ReleaseTextureType(Texture texture) {
    if (texture < 0 || texture >= c_iTextures) return;
    // These are the four sprites that Update and Render supply with this Type's textures. A new
    // sprite that shows one of them belongs in this list as well.
    m_aTextures[texture].Release(QvGUISpritesOf(
        QvDropDownMenu, this, &QvDropDownMenuInst::m_pBarSprite, &QvDropDownMenuInst::m_pMenuSelectorSprite,
        &QvDropDownMenuInst::m_pItemBoxSprite, &QvDropDownMenuInst::m_pItemSelectorSprite));
}

bool QvDropDownMenuType::Load() {
    return QvDropDownMenu.LoadTypeFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        // The file has no field names, so position alone tells the 21 numbers apart. Save must
        // list them in the same order, and m_fReserved keeps its place so that the values after it
        // line up.
        float* floats[] = {&m_fMenuStartX,       &m_afMenuPads[0],     &m_afMenuPads[1],    &m_afMenuPads[2],
                           &m_afMenuPads[3],     &m_afItemPads[0],     &m_afItemPads[1],    &m_afItemPads[2],
                           &m_afItemPads[3],     &m_afBorders[0],      &m_afBorders[1],     &m_afBorders[2],
                           &m_afBorders[3],      &m_fIconColumnOffset, &m_fReserved,        &m_fRowsTopOffset,
                           &m_fRowsBottomOffset, &m_fBoxYOffset,       &m_fIconColumnWidth, &m_fGapWidth,
                           &m_fSeparatorHeight};
        // From here on the first failure stops further reading. Fields read before it already hold
        // their new values, and nothing in this callback puts the old ones back.
        bool ok = true;
        for (float* f : floats) ok = ok && a.ReadFloat(*f);
        ok = ok && a.ReadVec2(m_IconOffset) && a.ReadVec2(m_IconSize);
        ok = ok && m_BarHoriz.Read() && m_BarVert.Read() && m_MenuSelectorHoriz.Read() && m_MenuSelectorVert.Read();
        ok = ok && m_ItemBox.Read() && m_ItemSelectorHoriz.Read() && m_ItemSelectorVert.Read();
        ok = ok && QvGUIReadSlots(m_aTextures) && QvGUIReadSlots(m_aSounds);
        // Sizes, colours and shadows are stored in menu and item pairs, not one whole text look
        // after the other.
        ok = ok && m_MenuNames.ReadSize() && m_ItemNames.ReadSize() && m_MenuNames.ReadColours() &&
             m_ItemNames.ReadColours() && m_MenuNames.ReadShadow() && m_ItemNames.ReadShadow();
        for (int32_t& k : m_aiKeys) ok = ok && a.ReadInt(k);
        return ok;
    });
}

bool QvDropDownMenuType::Save() const {
    return QvDropDownMenu.SaveTypeFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        // Mirrors the array in Load entry for entry; a field added to one has to be added at the
        // same place in the other.
        const float floats[] = {m_fMenuStartX,       m_afMenuPads[0],     m_afMenuPads[1],    m_afMenuPads[2],
                                m_afMenuPads[3],     m_afItemPads[0],     m_afItemPads[1],    m_afItemPads[2],
                                m_afItemPads[3],     m_afBorders[0],      m_afBorders[1],     m_afBorders[2],
                                m_afBorders[3],      m_fIconColumnOffset, m_fReserved,        m_fRowsTopOffset,
                                m_fRowsBottomOffset, m_fBoxYOffset,       m_fIconColumnWidth, m_fGapWidth,
                                m_fSeparatorHeight};
        bool ok = true;
        for (float f : floats) ok = ok && a.WriteFloat(f) && a.WriteSpace();
        ok = ok && a.WriteNewLine() && a.WriteVec2(m_IconOffset) && a.WriteSpace() && a.WriteVec2(m_IconSize) &&
             a.WriteNewLine();
        ok = ok && m_BarHoriz.Write() && m_BarVert.Write() && m_MenuSelectorHoriz.Write() && m_MenuSelectorVert.Write();
        ok = ok && m_ItemBox.Write() && m_ItemSelectorHoriz.Write() && m_ItemSelectorVert.Write();
        ok = ok && QvGUIWriteSlots(m_aTextures) && QvGUIWriteSlots(m_aSounds);
        ok = ok && m_MenuNames.WriteSize() && m_ItemNames.WriteSize() && m_MenuNames.WriteColours() &&
             m_ItemNames.WriteColours() && m_MenuNames.WriteShadow() && m_ItemNames.WriteShadow();
        for (int32_t k : m_aiKeys) ok = ok && a.WriteInt(k) && a.WriteSpace();
        return ok && a.WriteNewLine();
    });
}

// ---------------------------------------------------------------- Inst

QvDropDownMenuInst::~QvDropDownMenuInst() {
    // The list holds the menus that NewMenu allocated, so it is emptied along with the Inst.
    m_Menus.Clear();
    for (QvSpriteType** s : {&m_pBarSprite, &m_pMenuSelectorSprite, &m_pItemBoxSprite, &m_pItemSelectorSprite})
        QvGUIReleaseSprite(*s);
}

bool QvDropDownMenuInst::Init() {
    const char* owner = "QvDropDownMenu Inst";
    // Creation stops at the first failure, so later sprites may not have been made. The destructor
    // still passes all four to QvGUIReleaseSprite.
    return QvGUICreateSprite(m_pBarSprite, "MenuBar ", owner, m_szName, 9) &&
           QvGUICreateSprite(m_pMenuSelectorSprite, "MenuSelector ", owner, m_szName, 9) &&
           QvGUICreateSprite(m_pItemBoxSprite, "ItemBox ", owner, m_szName, QvGUIItemBox::c_iMaxQuads) &&
           QvGUICreateSprite(m_pItemSelectorSprite, "ItemSelector ", owner, m_szName, 9);
}

bool QvDropDownMenuInst::Load() {
    return QvDropDownMenu.LoadInstFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        // The file holds flags, placement, colours and text modes, but no menus or items; those
        // have to be added through AddMenu and AddMenuItem. As IsOpen is stored, an Inst can come
        // back with its box open.
        bool ok = a.ReadBool(IsVisible) && a.ReadBool(IsActive) && a.ReadBool(IsEnabled) && a.ReadBool(IsOpen) &&
                  a.ReadVec2(m_Position) && a.ReadVec2(m_Size);
        for (uint32_t& c : m_auColour) ok = ok && a.ReadCol(c);
        return ok && a.ReadFontFormatModeLabel(m_iMenuFormat) && a.ReadFontStyleModeLabel(m_iMenuStyle) &&
               a.ReadFontFormatModeLabel(m_iItemFormat) && a.ReadFontStyleModeLabel(m_iItemStyle);
    });
}

bool QvDropDownMenuInst::Save() const {
    return QvDropDownMenu.SaveInstFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        bool ok = true;
        for (bool b : {IsVisible, IsActive, IsEnabled, IsOpen}) ok = ok && a.WriteBool(b) && a.WriteNewLine();
        ok = ok && a.WriteVec2(m_Position) && a.WriteSpace() && a.WriteVec2(m_Size) && a.WriteNewLine();
        for (uint32_t c : m_auColour) ok = ok && a.WriteCol(c) && a.WriteSpace();
        ok = ok && a.WriteNewLine();
        return ok && a.WriteFontFormatModeLabel(m_iMenuFormat) && a.WriteNewLine() &&
               a.WriteFontStyleModeLabel(m_iMenuStyle) && a.WriteNewLine() &&
               a.WriteFontFormatModeLabel(m_iItemFormat) && a.WriteNewLine() &&
               a.WriteFontStyleModeLabel(m_iItemStyle) && a.WriteNewLine();
    });
}

// ---------------------------------------------------------------- menus and items

QvGUIDropDownMenu* QvDropDownMenuInst::FindMenuFromID(int32_t id) const {
    // A miss is logged here, so callers just test for null and give up quietly.
    QvGUIDropDownMenu* menu = m_Menus.Find(id);
    if (!menu)
        QvDebug.Message("[QvDropDownMenu] (Type FindMenuFromID) Menu ID %d (for Inst \"%s\") not found!", id, m_szName);
    return menu;
}

QvGUIDropDownMenu* QvDropDownMenuInst::FindPreviousMenuFromID(int32_t id) const {
    // A null result has two meanings: the ID belongs to the first menu, or it isn't in the list.
    // The flag tells them apart, but just for the message; the caller sees null both times.
    bool found = false;
    QvGUIDropDownMenu* previous = m_Menus.FindPrevious(id, found);
    if (!found)
        QvDebug.Message("[QvDropDownMenu] (Type FindPreviousMenuFromID) Menu ID %d (for Inst \"%s\") not found!", id,
                        m_szName);
    return previous;
}

QvGUIMenuItem* QvDropDownMenuInst::FindItemFromID(const QvGUIDropDownMenu* menu, int32_t id) const {
    // Accepts a null menu, which lets the item setters below nest FindMenuFromID inside this call.
    // An unknown menu ID then logs two messages, one for the menu and one for the item.
    QvGUIMenuItem* item = menu ? menu->m_Items.Find(id) : nullptr;
    if (!item) QvDebug.Message("[QvDropDownMenu] (Menu FindItemFromID) Item ID %d (for Menu) not found!", id);
    return item;
}

QvGUIMenuItem* QvDropDownMenuInst::FindPreviousItemFromID(const QvGUIDropDownMenu* menu, int32_t id) const {
    bool found = false;
    QvGUIMenuItem* previous = menu ? menu->m_Items.FindPrevious(id, found) : nullptr;
    if (!found) QvDebug.Message("[QvDropDownMenu] (Menu FindPreviousItemFromID) Item ID %d (for Menu) not found!", id);
    return previous;
}

namespace {

QvGUIDropDownMenu* NewMenu(const QvDropDownMenuInst& inst, int32_t id, const char16_t* text) {
    // Allocation failure gives null instead of an exception, and AddMenu and InsertMenu turn that
    // into false.
    QvGUIDropDownMenu* menu = new (std::nothrow) QvGUIDropDownMenu();
    if (!menu) return nullptr;
    menu->m_iID = id;
    if (!menu->CreateName("MenuName", "QvDropDownMenu", inst.m_pType ? inst.m_pType->m_szName : "",
                          QvDropDownMenuInst::c_iMenuNameLength, text)) {
        // The menu isn't in a list yet, so nothing else would free it.
        delete menu;
        return nullptr;
    }
    return menu;
}

QvGUIMenuItem* NewItem(const QvDropDownMenuInst& inst, int32_t id, const char16_t* text, QvTextureType* icon) {
    return QvGUIMenuItem::Create("QvDropDownMenu", inst.m_pType ? inst.m_pType->m_szName : "", id, text, icon);
}

} // namespace

bool QvDropDownMenuInst::AddMenu(int32_t id, const char16_t* text) {
    // The ID is taken as given. Later lookups go by ID, so the caller has to keep IDs distinct
    // within the Inst.
    QvGUIDropDownMenu* menu = NewMenu(*this, id, text);
    if (!menu) return false;
    m_Menus.Append(menu);
    return true;
}

bool QvDropDownMenuInst::InsertMenu(int32_t beforeId, int32_t id, const char16_t* text) {
    // An unknown beforeId is logged but doesn't stop the insertion: the new menu is then placed
    // just as if beforeId were the first menu, since previous is null in both cases.
    QvGUIDropDownMenu* previous = FindPreviousMenuFromID(beforeId);
    QvGUIDropDownMenu* menu = NewMenu(*this, id, text);
    if (!menu) return false;
    m_Menus.InsertAfter(previous, menu);
    return true;
}

bool QvDropDownMenuInst::RemoveMenu(int32_t id) {
    if (!FindMenuFromID(id)) return false;
    m_Menus.Remove(id);
    // The current menu is a list position, which the removal may have left past the end.
    HoldIndices();
    return true;
}

void QvDropDownMenuInst::SetMenuText(int32_t id, const char16_t* text) {
    if (QvGUIDropDownMenu* menu = FindMenuFromID(id)) menu->SetText(text);
}

void QvDropDownMenuInst::SetMenuVisible(int32_t id, bool flag) {
    if (QvGUIDropDownMenu* menu = FindMenuFromID(id)) menu->IsVisible = flag;
}

void QvDropDownMenuInst::SetMenuEnabled(int32_t id, bool flag) {
    if (QvGUIDropDownMenu* menu = FindMenuFromID(id)) menu->IsEnabled = flag;
}

bool QvDropDownMenuInst::AddMenuItem(int32_t menuId, int32_t itemId, const char16_t* text, QvTextureType* icon) {
    // The menu is looked up before the item is made, so an unknown menu leaves nothing to free.
    QvGUIDropDownMenu* menu = FindMenuFromID(menuId);
    if (!menu) return false;
    QvGUIMenuItem* item = NewItem(*this, itemId, text, icon);
    if (!item) return false;
    menu->m_Items.Append(item);
    return true;
}

bool QvDropDownMenuInst::InsertMenuItem(int32_t menuId, int32_t beforeId, int32_t itemId, const char16_t* text,
                                        QvTextureType* icon) {
    QvGUIDropDownMenu* menu = FindMenuFromID(menuId);
    if (!menu) return false;
    // As in InsertMenu, an unknown beforeId logs a message and the item is still inserted, with a
    // null previous.
    QvGUIMenuItem* previous = FindPreviousItemFromID(menu, beforeId);
    QvGUIMenuItem* item = NewItem(*this, itemId, text, icon);
    if (!item) return false;
    menu->m_Items.InsertAfter(previous, item);
    return true;
}

bool QvDropDownMenuInst::RemoveMenuItem(int32_t menuId, int32_t itemId) {
    QvGUIDropDownMenu* menu = FindMenuFromID(menuId);
    if (!menu) return false;
    // Remove itself reports a miss, so unlike RemoveMenu no lookup comes first.
    if (!menu->m_Items.Remove(itemId)) {
        QvDebug.Message("[QvDropDownMenu] (Type RemoveMenuItem) Item ID %d (for Inst \"%s\") not found!", itemId,
                        m_szName);
        return false;
    }
    HoldIndices();
    return true;
}

void QvDropDownMenuInst::RemoveMenuItems(int32_t menuId) {
    if (QvGUIDropDownMenu* menu = FindMenuFromID(menuId)) {
        // The menu stays on the bar and IsOpen is left alone; Render draws no box for a menu
        // without visible items.
        menu->m_Items.Clear();
        HoldIndices();
    }
}

void QvDropDownMenuInst::SetMenuItemText(int32_t menuId, int32_t itemId, const char16_t* text) {
    if (QvGUIMenuItem* item = FindItemFromID(FindMenuFromID(menuId), itemId)) item->SetText(text);
}

void QvDropDownMenuInst::SetMenuItemIcon(int32_t menuId, int32_t itemId, QvTextureType* texture) {
    if (QvGUIMenuItem* item = FindItemFromID(FindMenuFromID(menuId), itemId)) item->SetIcon(texture);
}

void QvDropDownMenuInst::SetMenuItemVisible(int32_t menuId, int32_t itemId, bool flag) {
    if (QvGUIMenuItem* item = FindItemFromID(FindMenuFromID(menuId), itemId)) item->IsVisible = flag;
}

void QvDropDownMenuInst::SetMenuItemEnabled(int32_t menuId, int32_t itemId, bool flag) {
    if (QvGUIMenuItem* item = FindItemFromID(FindMenuFromID(menuId), itemId)) item->IsEnabled = flag;
}

void QvDropDownMenuInst::SetMenuItemSeparator(int32_t menuId, int32_t itemId, bool flag) {
    if (QvGUIMenuItem* item = FindItemFromID(FindMenuFromID(menuId), itemId)) item->HasSeparator = flag;
}

void QvDropDownMenuInst::HoldIndices() {
    // Call after each removal. It corrects positions, not identity: with the second of three menus
    // current (position 1), removing the first leaves position 1, which is now the former third
    // menu.
    m_iCurrentMenu = m_Menus.Held(m_iCurrentMenu);
    for (QvGUIDropDownMenu* m = m_Menus.m_pHead; m; m = m->m_pNext)
        m->m_iCurrentItem = m->m_Items.Held(m->m_iCurrentItem);
}

// ---------------------------------------------------------------- update

float QvDropDownMenuInst::MenuRowTop() const {
    const DM* t = m_pType;
    // Centres the row of names in the bar. With a height of 30, top and bottom pads of 4 and a
    // character height of 12, the row starts (30 - 4 - 4 - 12) * 0.5 = 5 below the bar's top and
    // is 20 high. Update's mouse test and Render share this value. The Type must not be null.
    return m_ScreenPos.y +
           (m_Size.y - t->m_afMenuPads[L::Top] - t->m_afMenuPads[L::Bottom] - t->m_MenuNames.m_fCharHeight) * 0.5f;
}

void QvDropDownMenuInst::Layout() {
    const DM* t = m_pType;
    // Positions are relative to the bar's left edge. From a start of 10, a name 40 wide with pads
    // of 6 on both sides puts the next menu at 62. Hidden menus take no room.
    float x = t->m_fMenuStartX;
    for (QvGUIDropDownMenu* m = m_Menus.m_pHead; m; m = m->m_pNext) {
        if (m->IsVisible) {
            m->m_fX = x;
            m->m_fNameWidth = t->m_MenuNames.TextWidth(m->Text());
            x += t->m_afMenuPads[L::Left] + m->m_fNameWidth + t->m_afMenuPads[L::Right];
        }
        // Starting from the menu's own x each time keeps the shift below from adding up over
        // updates.
        m->m_fBoxX = m->m_fX;
        m->Measure(*t);
        m->m_fBoxWidth = t->BoxWidth(m->m_fNameColumnWidth);
        // Pushes a box that would cross the right screen edge back to the left. With the bar at 0,
        // a box at 700, 150 wide, on a screen 800 wide has an excess of 50 and moves to 650.
        const float excess = m_ScreenPos.x + m->m_fBoxX + m->m_fBoxWidth - (float)QvConfig.VirtualScreenWidth;
        if (excess > 0.0f) m->m_fBoxX -= excess;
    }
}

int32_t QvDropDownMenuInst::Update() {
    const DM* t = m_pType;
    // Runs ahead of the test for a missing Type, so the input step happens on every call.
    const bool input = QvGUIBeginInput(*this);
    for (int c = 0; c < c_iColours; ++c) m_auScreenColour[c] = QvGUI.ModulateCol(QvGUI.DialogBaseCol, m_auColour[c]);
    if (!t) return -1;
    m_fMenuRowHeight = t->m_MenuNames.m_fCharHeight + t->m_afMenuPads[L::Top] + t->m_afMenuPads[L::Bottom];
    m_fItemRowHeight = t->RowHeight();
    // A bar that isn't shown keeps its last layout; input and drawing are skipped for it as well.
    if (m_bShown) Layout();
    m_iVisibleMenus = m_Menus.CountVisible();
    m_iCurrentMenu = m_Menus.Held(m_iCurrentMenu);
    QvGUIDropDownMenu* menu = nullptr;
    if (m_iVisibleMenus > 0) {
        // The current menu may have been hidden since the last update, so the choice moves to a
        // visible one. With none visible, menu stays null and the input block below is skipped.
        m_iCurrentMenu = m_Menus.FirstVisibleFrom(m_iCurrentMenu);
        menu = m_Menus.At(m_iCurrentMenu);
        menu->Measure(*t);
    }

    // A disabled bar takes no input and plays no sounds. IsOpen is kept, and Render leaves the box
    // out meanwhile, so an open box shows again once the bar is enabled.
    if (!IsEnabled) {
        m_pBarSprite->SetTextureType(t->m_aTextures[DM::MenuBarInactive].m_pType);
        m_pItemBoxSprite->SetTextureType(t->m_aTextures[DM::ItemBoxInactive].m_pType);
        m_pMenuSelectorSprite->SetTextureType(t->m_aTextures[DM::MenuSelectorDisabled].m_pType);
        return -1;
    }
    // Taken after the corrections above, so a menu change they make is silent. Likewise, setting
    // IsOpen from outside between updates plays nothing.
    const int32_t wasMenu = m_iCurrentMenu, wasItem = menu ? menu->m_iCurrentItem : 0;
    const bool wasOpen = IsOpen;
    // Choosing returns from Update at once and so never reaches the sound code at the end, which
    // is why the closing sound is played here.
    auto choose = [&](const QvGUIMenuItem* item) {
        IsOpen = false;
        t->m_aSounds[DM::ClosedSound].Play(QvGUI.SoundVolume);
        return item->m_iID;
    };
    // Position and pointer must change together, and the new menu is measured before its visible
    // items and box are used.
    auto setMenu = [&](int32_t index) {
        m_iCurrentMenu = index;
        menu = m_Menus.At(index);
        menu->Measure(*t);
    };

    if (m_bShown && input && QvGUISystem::WindowHasFocus() && menu) {
        const int64_t key = QvGUI.LastKey;
        const int32_t* k = t->m_aiKeys;
        // Item keys need an open box with something visible in it. Because of this, one key can
        // serve for both open and choose: on a closed box it fails the choose test and falls
        // through to open.
        const bool items = IsOpen && menu->m_iVisibleItems > 0;
        // Tells whether the key was used. An unused key stays in QvGUI.LastKey, where other code
        // can still see it.
        bool acted = true;
        if (!key)
            acted = false;
        else if (key == k[DM::PreviousMenuKey])
            setMenu(m_Menus.Step(m_iCurrentMenu, -1));
        else if (key == k[DM::NextMenuKey])
            setMenu(m_Menus.Step(m_iCurrentMenu, 1));
        else if (key == k[DM::PreviousItemKey] && items)
            menu->m_iCurrentItem = menu->m_Items.Step(menu->m_iCurrentItem, -1);
        else if (key == k[DM::NextItemKey] && items)
            menu->m_iCurrentItem = menu->m_Items.Step(menu->m_iCurrentItem, 1);
        else if (key == k[DM::ChooseKey] && items && menu->m_Items.At(menu->m_iCurrentItem)->IsEnabled) {
            // The return below skips the shared clearing after the chain, so the key is cleared
            // here.
            QvGUI.LastKey = 0;
            return choose(menu->m_Items.At(menu->m_iCurrentItem));
        } else if (key == k[DM::OpenKey] && !IsOpen)
            IsOpen = true;
        else if (key == k[DM::CloseKey] && IsOpen)
            IsOpen = false;
        else
            acted = false;
        if (acted) QvGUI.LastKey = 0;

        QvMouseType* mouse = QvGUI.m_pMouse;
        if (mouse) {
            const QvVec2 at = mouse->m_Position;
            const float rowTop = MenuRowTop();
            if (at.y >= rowTop && at.y <= rowTop + m_fMenuRowHeight) {
                // Counts hidden menus as well, because setMenu and At expect the position in the
                // whole list.
                int32_t index = 0;
                for (QvGUIDropDownMenu* m = m_Menus.m_pHead; m; m = m->m_pNext, ++index) {
                    if (!m->IsVisible) continue;
                    // The left edge belongs to the menu and the right edge to its neighbour, so
                    // with menus at 10 to 62 and from 62 on, x = 62 picks just the second.
                    const float left = m_ScreenPos.x + m->m_fX;
                    if (at.x < left ||
                        at.x >= left + t->m_afMenuPads[L::Left] + m->m_fNameWidth + t->m_afMenuPads[L::Right])
                        continue;
                    // Pointing is enough to change the current menu, so moving along the bar with
                    // a box open switches to the next menu's box.
                    setMenu(index);
                    if (m->IsEnabled && mouse->IsClicked(0)) {
                        // Uses up the click; otherwise the closing test further down could see it
                        // again and shut the box just opened. A click on a disabled menu's name
                        // isn't used here, so it closes an open box there.
                        mouse->ConsumeClick(0);
                        IsOpen = !IsOpen;
                    }
                    break;
                }
            }
            if (IsOpen) {
                // Tested after the bar, so a box opened by this very click is already covered. The
                // origin must equal the one Render passes for the box.
                const int32_t index =
                    menu->ItemAt(*t, at, m_ScreenPos.x + menu->m_fBoxX, m_ScreenPos.y + t->m_fBoxYOffset);
                if (index >= 0) {
                    // Pointing selects disabled items too; they just can't be chosen.
                    menu->m_iCurrentItem = index;
                    if (mouse->IsClicked(0)) {
                        // Used up before the enabled test, so a click on a disabled item does
                        // nothing and the box stays open.
                        mouse->ConsumeClick(0);
                        const QvGUIMenuItem* item = menu->m_Items.At(index);
                        if (item->IsEnabled) return choose(item);
                    }
                }
                // A click still unused at this point hit no item, so it closes the box.
                if (mouse->IsClicked(0)) {
                    mouse->ConsumeClick(0);
                    IsOpen = false;
                }
            }
        }
    }

    m_pBarSprite->SetTextureType(t->m_aTextures[DM::MenuBar].m_pType);
    m_pItemBoxSprite->SetTextureType(t->m_aTextures[DM::ItemBox].m_pType);
    // Set after input, since the current menu may have changed in this update.
    m_pMenuSelectorSprite->SetTextureType(
        t->m_aTextures[menu && !menu->IsEnabled ? DM::MenuSelectorDisabled : DM::MenuSelector].m_pType);

    // At most one sound plays, and later tests override earlier ones: closing beats opening,
    // opening beats a menu change, and a menu change beats an item change.
    const QvGUISound* sound = nullptr;
    // Positions are comparable just within one menu. After a switch, wasItem refers to the old
    // menu's list, so a difference would mean nothing.
    if (menu && m_iCurrentMenu == wasMenu && menu->m_iCurrentItem != wasItem)
        sound = &t->m_aSounds[DM::ItemChangedSound];
    if (m_iCurrentMenu != wasMenu) sound = &t->m_aSounds[DM::MenuChangedSound];
    if (!wasOpen && IsOpen) sound = &t->m_aSounds[DM::OpenedSound];
    if (wasOpen && !IsOpen) sound = &t->m_aSounds[DM::ClosedSound];
    if (sound) sound->Play(QvGUI.SoundVolume);
    return -1;
}

// ---------------------------------------------------------------- render

void QvDropDownMenuInst::Render() {
    const DM* t = m_pType;
    // Cleared before the early returns, so a frame without a box reports 0 instead of the previous
    // count.
    m_iBoxQuadCount = 0;
    if (!t || !m_bShown) return;
    const float sx = m_ScreenPos.x, sy = m_ScreenPos.y;
    QvGUI.RenderFrame(m_pBarSprite, m_pBarSprite->m_pTexture, t->m_BarHoriz, t->m_BarVert, sx, sy, m_Size.x, m_Size.y,
                      m_auScreenColour[BarColour]);

    const float rowTop = MenuRowTop();
    int32_t index = 0;
    for (QvGUIDropDownMenu* m = m_Menus.m_pHead; m; m = m->m_pNext, ++index) {
        if (!m->IsVisible) continue;
        // The position advances over hidden menus too, which keeps it comparable with
        // m_iCurrentMenu.
        const bool current = index == m_iCurrentMenu;
        if (current)
            QvGUI.RenderFrame(m_pMenuSelectorSprite, m_pMenuSelectorSprite->m_pTexture, t->m_MenuSelectorHoriz,
                              t->m_MenuSelectorVert, sx + m->m_fX, rowTop,
                              t->m_afMenuPads[L::Left] + m->m_fNameWidth + t->m_afMenuPads[L::Right], m_fMenuRowHeight,
                              m_auScreenColour[MenuSelectorColour]);
        // Drawn after the selector frame, so the name lies on top of it.
        m->UpdateName(t->m_MenuNames, current, m_iMenuFormat, m_iMenuStyle, sx + m->m_fX + t->m_afMenuPads[L::Left],
                      rowTop + t->m_afMenuPads[L::Top], m->m_fNameWidth + 1.0f, t->m_MenuNames.m_fCharHeight + 1.0f);
        m->RenderName();
    }

    // Visibility is checked afresh because menus and items may have been hidden or removed since
    // Update ran.
    QvGUIDropDownMenu* menu = m_Menus.CountVisible() > 0 ? m_Menus.At(m_iCurrentMenu) : nullptr;
    if (!IsEnabled || !IsOpen || !menu || !menu->IsVisible || menu->m_Items.CountVisible() == 0) return;
    // Drawn last, so the open box covers the bar where they overlap.
    m_iBoxQuadCount = menu->Render(
        *t, m_pItemBoxSprite, m_pItemSelectorSprite, t->m_aTextures[DM::ItemSelector].m_pType,
        t->m_aTextures[DM::ItemSelectorDisabled].m_pType, sx + menu->m_fBoxX, sy + t->m_fBoxYOffset,
        m_auScreenColour[ItemBoxColour], m_auScreenColour[ItemSelectorColour], m_iItemFormat, m_iItemStyle);
}
