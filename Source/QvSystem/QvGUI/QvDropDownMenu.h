#pragma once
// The menu bar: a bar of named menus, each opening a box of items (a name and
// an optional icon each), all found by ids their owner chooses. Keys (the
// Type's) and the mouse move between menus and items, open and close the
// current menu and choose an item; Update answers the id of the item chosen
// in that frame, or -1. A dialog box component: its place is within the
// dialog's, and it reads the dialog's context as every component does.
//
// Type files "GUI/<name>.ddm": menu start x, menu pads, item pads, box
// borders (left, right, top, bottom), icon column offset, a reserved float,
// item rows top and bottom offsets, box y offset, icon column width, gap
// width, separator height (21 floats); icon offset and size; the bar's and
// the menu selector's frames, the box's texel columns and rows and the item
// selector's frames (35 integers); eight texture names (bar, bar inactive,
// menu selector, disabled-menu selector, item box, item box inactive, item
// selector, disabled-item selector); four sound names (menu changed, item
// changed, opened, closed or chosen); the menu and item names' character
// sizes, their colours, the menu names' shadow and the item names' shadow;
// the seven keys (previous and next menu, previous and next item, choose,
// open, close). Inst files ".ddmi": visible, active, enabled, open,
// position, size, the four colours, the menu names' format and style words
// and the item names'. Menus and items live in no file.
//
// Main thread only.
#include <cstdint>

#include "QvSystem/QvFont/QvFontDrawing.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvGUISlot.h"
#include "QvSystem/QvGUI/QvItemBox.h"
#include "QvSystem/QvTypeInst/QvTypeInst.h"

struct QvDropDownMenuSystem;
extern QvDropDownMenuSystem QvDropDownMenu;
struct QvDropDownMenuInst;

struct QvDropDownMenuType : QvTypeRecord<QvDropDownMenuType, QvDropDownMenuInst, QvDropDownMenuSystem, QvDropDownMenu>,
                            QvGUIItemBoxLook {
    enum Texture {
        MenuBar,
        MenuBarInactive,
        MenuSelector,
        MenuSelectorDisabled,
        ItemBox,
        ItemBoxInactive,
        ItemSelector,
        ItemSelectorDisabled,
        c_iTextures
    };
    enum Sound { MenuChangedSound, ItemChangedSound, OpenedSound, ClosedSound, c_iSounds };
    enum Key { PreviousMenuKey, NextMenuKey, PreviousItemKey, NextItemKey, ChooseKey, OpenKey, CloseKey, c_iKeys };

    float m_fMenuStartX = 0.0f;
    float m_afMenuPads[4] = {}; // left, right, top, bottom
    float m_fBoxYOffset = 0.0f;
    QvGUIFrame m_BarHoriz, m_BarVert, m_MenuSelectorHoriz, m_MenuSelectorVert;
    QvGUITexture m_aTextures[c_iTextures];
    QvGUISound m_aSounds[c_iSounds];
    QvGUINameLook m_MenuNames;
    int32_t m_aiKeys[c_iKeys] = {37, 39, 38, 40, 13, 40, 27};

    bool Load();
    bool Save() const;

    void SetMenuStartX(float x) { m_fMenuStartX = x; }
    void SetMenuPads(float left, float right, float top, float bottom);
    void SetBoxOffsets(float iconColumnOffset, float rowsTopOffset, float rowsBottomOffset, float boxYOffset);
    void SetMenuBarFrame(int32_t h0, int32_t h1, int32_t h2, int32_t h3, int32_t v0, int32_t v1, int32_t v2,
                         int32_t v3);
    void SetMenuSelectorFrame(int32_t h0, int32_t h1, int32_t h2, int32_t h3, int32_t v0, int32_t v1, int32_t v2,
                              int32_t v3);
    void SetKeys(int32_t previousMenu, int32_t nextMenu, int32_t previousItem, int32_t nextItem, int32_t choose,
                 int32_t open, int32_t close);
    // Each name optional.
    bool LoadMenuTextureTypes(const char* bar, const char* barInactive, const char* selector,
                              const char* selectorDisabled);
    bool LoadItemTextureTypes(const char* box, const char* boxInactive, const char* selector,
                              const char* selectorDisabled);
    bool LoadSoundTypes(const char* menuChanged, const char* itemChanged, const char* opened, const char* closed);
    // Insts showing the texture lose it first.
    void ReleaseTextureType(Texture texture);
};

// A menu of the bar, with its items.
struct QvGUIDropDownMenu : QvGUIMenuEntry, QvGUIItemPanel {
    float m_fX = 0.0f, m_fNameWidth = 0.0f; // in the bar
    float m_fBoxX = 0.0f, m_fBoxWidth = 0.0f;
    QvGUIDropDownMenu* m_pNext = nullptr;
};

struct QvDropDownMenuInst : QvInstRecord<QvDropDownMenuInst, QvDropDownMenuType, QvDropDownMenuSystem, QvDropDownMenu>,
                            QvGUIWidgetState {
    enum Colour { BarColour, MenuSelectorColour, ItemBoxColour, ItemSelectorColour, c_iColours };
    static constexpr int32_t c_iMenuNameLength = 32, c_iItemNameLength = 64;

    bool IsEnabled = true;
    int32_t m_iVisibleMenus = 0;
    int32_t m_iCurrentMenu = 0; // in the menu list
    QvGUIEntryList<QvGUIDropDownMenu> m_Menus;
    bool IsOpen = false;
    int32_t m_iBoxQuadCount = 0;
    QvSpriteType* m_pBarSprite = nullptr; // 9 quads
    QvSpriteType* m_pMenuSelectorSprite = nullptr; // 9
    QvSpriteType* m_pItemBoxSprite = nullptr; // 128
    QvSpriteType* m_pItemSelectorSprite = nullptr; // 9
    uint32_t m_auColour[c_iColours] = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
    uint32_t m_auScreenColour[c_iColours] = {};
    int32_t m_iMenuFormat = QvFontFormat_LeftJustified, m_iMenuStyle = QvFontStyle_Plain;
    int32_t m_iItemFormat = QvFontFormat_LeftJustified, m_iItemStyle = QvFontStyle_Plain;
    float m_fMenuRowHeight = 0.0f, m_fItemRowHeight = 0.0f;

    ~QvDropDownMenuInst();
    bool Init();
    bool Load();
    bool Save() const;

    int32_t MenuCount() const { return m_Menus.m_iCount; }
    bool AddMenu(int32_t id, const char16_t* text);
    // Before the menu of beforeId, or at the front when there is none.
    bool InsertMenu(int32_t beforeId, int32_t id, const char16_t* text);
    bool RemoveMenu(int32_t id);
    void SetMenuText(int32_t id, const char16_t* text);
    void SetMenuVisible(int32_t id, bool flag);
    void SetMenuEnabled(int32_t id, bool flag);

    bool AddMenuItem(int32_t menuId, int32_t itemId, const char16_t* text, QvTextureType* icon);
    // Before the item of beforeId, or at the front when there is none.
    bool InsertMenuItem(int32_t menuId, int32_t beforeId, int32_t itemId, const char16_t* text, QvTextureType* icon);
    bool RemoveMenuItem(int32_t menuId, int32_t itemId);
    void RemoveMenuItems(int32_t menuId);
    void SetMenuItemText(int32_t menuId, int32_t itemId, const char16_t* text);
    void SetMenuItemIcon(int32_t menuId, int32_t itemId, QvTextureType* texture);
    void SetMenuItemVisible(int32_t menuId, int32_t itemId, bool flag);
    void SetMenuItemEnabled(int32_t menuId, int32_t itemId, bool flag);
    void SetMenuItemSeparator(int32_t menuId, int32_t itemId, bool flag);

    // Null, with a message, for an unknown id.
    QvGUIDropDownMenu* FindMenuFromID(int32_t id) const;
    QvGUIDropDownMenu* FindPreviousMenuFromID(int32_t id) const;
    QvGUIMenuItem* FindItemFromID(const QvGUIDropDownMenu* menu, int32_t id) const;
    QvGUIMenuItem* FindPreviousItemFromID(const QvGUIDropDownMenu* menu, int32_t id) const;
    QvGUIDropDownMenu* MenuAt(int32_t index) const { return m_Menus.At(index); }

    int32_t Update();
    void Render();

private:
    void Layout();
    float MenuRowTop() const;
    // Indices held within the lists once entries go.
    void HoldIndices();
};

struct QvDropDownMenuSystem : QvKindSystem<QvDropDownMenuSystem, QvDropDownMenuType, QvDropDownMenuInst> {
    static constexpr const char* c_szKind = "QvDropDownMenu";
    static constexpr bool c_bReleaseTestsInsts = false;
    static constexpr auto c_pTypeDir = &QvConfigSystem::DropDownMenuTypeDir;
    static constexpr auto c_pTypeExt = &QvConfigSystem::DropDownMenuTypeExt;
    static constexpr auto c_pInstDir = &QvConfigSystem::DropDownMenuInstDir;
    static constexpr auto c_pInstExt = &QvConfigSystem::DropDownMenuInstExt;
};
