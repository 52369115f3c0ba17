#pragma once
// A free-standing pop-up list: the menu bar's box of items without the bar.
// Its owner adds items, places the list at a screen place and opens it; the
// keys and the mouse move the current item, and Update answers the index
// (over all items, hidden ones counted) of the item chosen in that frame, or
// -1. Not a dialog component: its place is the screen's whatever the dialog
// context says, though a dialog's activity and base colour still apply.
//
// Type files "GUI/<name>.lsm": item pads, box borders (left, right, top,
// bottom), icon column offset, a reserved float, item rows top and bottom
// offsets, icon column width, gap width, separator height (15 floats); icon
// offset and size; the box's texel columns and rows and the item selector's
// frames (19 integers); four texture names (item box, item box inactive,
// item selector, disabled-item selector); three sound names (item changed,
// opened, closed or chosen); the names' character size, colours and shadow;
// the previous, next, choose and close keys. Inst files ".lsmi": visible,
// active, enabled, open, position, size, the spare, item box and item
// selector colours, the names' format and style words. Items live in no file.
//
// Main thread only.
#include <cstdint>

#include "QvSystem/QvFont/QvFontDrawing.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvGUISlot.h"
#include "QvSystem/QvGUI/QvItemBox.h"
#include "QvSystem/QvTypeInst/QvTypeInst.h"

struct QvListMenuSystem;
extern QvListMenuSystem QvListMenu;
struct QvListMenuInst;

struct QvListMenuType : QvTypeRecord<QvListMenuType, QvListMenuInst, QvListMenuSystem, QvListMenu>, QvGUIItemBoxLook {
    enum Texture { ItemBox, ItemBoxInactive, ItemSelector, ItemSelectorDisabled, c_iTextures };
    enum Sound { ItemChangedSound, OpenedSound, ClosedSound, c_iSounds };
    enum Key { PreviousKey, NextKey, ChooseKey, CloseKey, c_iKeys };

    QvGUITexture m_aTextures[c_iTextures];
    QvGUISound m_aSounds[c_iSounds];
    int32_t m_aiKeys[c_iKeys] = {38, 40, 13, 27};

    bool Load();
    bool Save() const;

    void SetBoxOffsets(float iconColumnOffset, float rowsTopOffset, float rowsBottomOffset) {
        m_fIconColumnOffset = iconColumnOffset, m_fRowsTopOffset = rowsTopOffset;
        m_fRowsBottomOffset = rowsBottomOffset;
    }
    void SetKeys(int32_t previous, int32_t next, int32_t choose, int32_t close);
    // Each name optional.
    bool LoadTextureTypes(const char* box, const char* boxInactive, const char* selector, const char* selectorDisabled);
    bool LoadSoundTypes(const char* itemChanged, const char* opened, const char* closed);
    // Insts showing the texture lose it first.
    void ReleaseTextureType(Texture texture);
};

struct QvListMenuInst : QvInstRecord<QvListMenuInst, QvListMenuType, QvListMenuSystem, QvListMenu>, QvGUIItemPanel {
    enum Colour { SpareColour, ItemBoxColour, ItemSelectorColour, c_iColours };

    bool IsVisible = true; // kept in the file only
    bool m_bShown = false; // likewise
    bool IsActive = true;
    bool IsEnabled = true;
    bool IsOpen = false;
    int32_t m_iBoxQuadCount = 0;
    QvVec2 m_Position = {0.0f, 0.0f};
    QvVec2 m_Size = {0.0f, 0.0f};
    uint32_t m_auColour[c_iColours] = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
    uint32_t m_auScreenColour[c_iColours] = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
    QvSpriteType* m_pItemBoxSprite = nullptr; // 128 quads
    QvSpriteType* m_pItemSelectorSprite = nullptr; // 9
    int32_t m_iFormat = QvFontFormat_LeftJustified, m_iStyle = QvFontStyle_Plain;
    float m_fItemRowHeight = 0.0f;

    ~QvListMenuInst();
    bool Init();
    bool Load();
    bool Save() const;

    void SetPosition(float x, float y) { m_Position = {x, y}; }
    int32_t ItemCount() const { return m_Items.m_iCount; }
    bool AddMenuItem(int32_t id, const char16_t* text, QvTextureType* icon);
    // Before the item of beforeId, or at the front when there is none.
    bool InsertMenuItem(int32_t beforeId, int32_t id, const char16_t* text, QvTextureType* icon);
    bool RemoveMenuItem(int32_t id);
    void SetMenuItemText(int32_t id, const char16_t* text);
    void SetMenuItemIcon(int32_t id, QvTextureType* texture);
    void SetMenuItemVisible(int32_t id, bool flag);
    void SetMenuItemEnabled(int32_t id, bool flag);
    void SetMenuItemSeparator(int32_t id, bool flag);
    // Null, with a message, for an unknown id.
    QvGUIMenuItem* FindItemFromID(int32_t id) const;
    QvGUIMenuItem* FindPreviousItemFromID(int32_t id) const;
    QvGUIMenuItem* ItemAtIndex(int32_t index) const { return m_Items.At(index); }

    int32_t Update();
    void Render();

private:
    int32_t UpdateInput();
    bool m_bWasOpen = false;
};

struct QvListMenuSystem : QvKindSystem<QvListMenuSystem, QvListMenuType, QvListMenuInst> {
    static constexpr const char* c_szKind = "QvListMenu";
    static constexpr bool c_bReleaseTestsInsts = false;
    static constexpr auto c_pTypeDir = &QvConfigSystem::ListMenuTypeDir;
    static constexpr auto c_pTypeExt = &QvConfigSystem::ListMenuTypeExt;
    static constexpr auto c_pInstDir = &QvConfigSystem::ListMenuInstDir;
    static constexpr auto c_pInstExt = &QvConfigSystem::ListMenuInstExt;

    // The kind's part of the leak report lists its Types only.
    void DumpLeaks() const { DumpTypes(); }
};
