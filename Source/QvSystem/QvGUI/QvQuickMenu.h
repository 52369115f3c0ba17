#pragma once
// The pop-up (context) menu: a vertical list of items, each an id, a name
// and an optional icon, that its owner opens at a screen place (CloseAllInsts,
// then IsOpen, selected index 0, SetPos, then the items' flags). The user
// picks with the mouse or the up, down and select keys, or closes it with the
// close key or a click elsewhere; Update answers the picked item's id, or -1.
// It stands alone, not in a dialog: its place is the screen's. The menu is
// kept on the virtual screen.
//
// Type files "GUI/<name>.qkm": text pads, border widths, border heights,
// content left, right, top and bottom, icon column width, icon gap and
// separator height (15 floats); icon offset and size; the item box's texel
// columns and rows and the selector's two frames (19 integers); four texture
// names (item box, item box inactive, selector, selector inactive); three
// sound names (move, open, close); the item names' character size, three
// colours (normal, selected, inactive), shadow offset and three shadow
// colours; the up, down, select and close keys. Inst files ".qkmi": visible,
// active, enabled, open, position, size, colour, item box and selector
// colours, the names' format and style words. Items live in no file.
//
// Main thread only.
#include <cstdint>

#include "QvSystem/QvFont/QvFontDrawing.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvGUISlot.h"
#include "QvSystem/QvGUI/QvItemBox.h"
#include "QvSystem/QvTypeInst/QvTypeInst.h"

struct QvQuickMenuSystem;
extern QvQuickMenuSystem QvQuickMenu;
struct QvQuickMenuInst;

struct QvQuickMenuType : QvTypeRecord<QvQuickMenuType, QvQuickMenuInst, QvQuickMenuSystem, QvQuickMenu> {
    enum Texture { ItemBox, ItemBoxInactive, Selector, SelectorInactive, c_iTextures };
    enum Sound { MoveSound, OpenSound, CloseSound, c_iSounds };
    enum Key { UpKey, DownKey, SelectKey, CloseKey, c_iKeys };

    float m_fPadLeft = 0.0f, m_fPadRight = 0.0f, m_fPadTop = 0.0f, m_fPadBottom = 0.0f;
    float m_fBorderLeft = 0.0f, m_fBorderRight = 0.0f, m_fBorderTop = 0.0f, m_fBorderBottom = 0.0f;
    float m_fContentLeft = 0.0f, m_fContentRight = 0.0f, m_fContentTop = 0.0f, m_fContentBottom = 0.0f;
    float m_fIconColumnWidth = 0.0f, m_fIconGap = 0.0f, m_fSeparatorHeight = 0.0f;
    QvVec2 m_IconOffset = {0.0f, 0.0f}, m_IconSize = {0.0f, 0.0f};
    QvGUIItemBoxTexels m_ItemBox;
    QvGUIFrame m_SelectorHoriz, m_SelectorVert;
    QvGUITexture m_aTextures[c_iTextures];
    QvGUISound m_aSounds[c_iSounds];
    QvGUINameLook m_Names;
    int32_t m_aiKeys[c_iKeys] = {38, 40, 13, 27};

    bool Load();
    bool Save() const;

    void SetTextPads(float left, float right, float top, float bottom);
    void SetBorders(float left, float right, float top, float bottom);
    void SetContentOffsets(float left, float right, float top, float bottom);
    void SetColumns(float iconColumnWidth, float iconGap, float separatorHeight);
    void SetIconPlace(float offsetX, float offsetY, float width, float height);
    void SetItemBoxHorizFrame(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f) {
        m_ItemBox.SetColumns(a, b, c, d, e, f);
    }
    void SetItemBoxVertFrame(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e) {
        m_ItemBox.SetRows(a, b, c, d, e);
    }
    void SetSelectorHorizFrame(int32_t a, int32_t b, int32_t c, int32_t d) { m_SelectorHoriz.Set(a, b, c, d); }
    void SetSelectorVertFrame(int32_t a, int32_t b, int32_t c, int32_t d) { m_SelectorVert.Set(a, b, c, d); }
    void SetFont(float charWidth, float charHeight, uint32_t normal, uint32_t selected, uint32_t inactive) {
        m_Names.SetFont(charWidth, charHeight, normal, selected, inactive);
    }
    void SetShadow(float offsetX, float offsetY, uint32_t normal, uint32_t selected, uint32_t inactive) {
        m_Names.SetShadow(offsetX, offsetY, normal, selected, inactive);
    }
    // Each name optional.
    bool LoadTextureTypes(const char* itemBox, const char* itemBoxInactive, const char* selector,
                          const char* selectorInactive);
    bool LoadSoundTypes(const char* move, const char* open, const char* close);
    // Insts showing the texture lose it first.
    void ReleaseTextureType(Texture texture);
};

struct QvQuickMenuInst : QvInstRecord<QvQuickMenuInst, QvQuickMenuType, QvQuickMenuSystem, QvQuickMenu> {
    bool IsVisible = true;
    bool IsActive = true;
    bool IsEnabled = true;
    bool IsOpen = false;
    int32_t m_iQuadCount = 0;
    float m_fTextWidth = 0.0f;
    int32_t m_iVisibleCount = 0;
    int32_t m_iSelected = 0; // in the item list
    QvGUIEntryList<QvGUIMenuItem> m_Items;
    QvVec2 m_Position = {0.0f, 0.0f};
    QvVec2 m_Size = {0.0f, 0.0f};
    uint32_t m_uColour = 0xFFFFFFFF; // kept in the file only
    uint32_t m_uItemBoxColour = 0xFFFFFFFF, m_uScreenItemBoxColour = 0xFFFFFFFF;
    uint32_t m_uSelectorColour = 0xFFFFFFFF, m_uScreenSelectorColour = 0xFFFFFFFF;
    QvSpriteType* m_pItemBoxSprite = nullptr; // 128 quads
    QvSpriteType* m_pSelectorSprite = nullptr; // 9 quads
    int32_t m_iFormat = QvFontFormat_LeftJustified;
    int32_t m_iStyle = QvFontStyle_Plain;
    float m_fItemHeight = 0.0f;

    ~QvQuickMenuInst();
    bool Init();
    bool Load();
    bool Save() const;

    int32_t ItemCount() const { return m_Items.m_iCount; }
    // Appended; false when it cannot be made.
    bool AddItem(int32_t id, const char16_t* name, QvTextureType* icon);
    // Before the item of beforeId, or at the front when there is none.
    bool InsertItemBefore(int32_t beforeId, int32_t id, const char16_t* name, QvTextureType* icon);
    bool RemoveMenuItem(int32_t id);
    void SetItemText(int32_t id, const char16_t* name);
    void SetItemIcon(int32_t id, QvTextureType* texture);
    void SetItemVisible(int32_t id, bool flag);
    void SetItemEnabled(int32_t id, bool flag);
    void SetItemSeparator(int32_t id, bool flag);
    // Null, with a message, for an unknown id.
    QvGUIMenuItem* FindItemFromID(int32_t id) const;
    // The item before it (null for the first), with a message for an unknown id.
    QvGUIMenuItem* FindPreviousItemFromID(int32_t id) const;
    void SetPos(float x, float y) { m_Position = {x, y}; }

    int32_t Update();
    void Render();

    // Open at the end of the last update; the owner opens the menu between
    // updates, and the open sound is for the first update that finds it so.
    bool m_bWasOpen = false;

private:
    int32_t UpdateInput();
    void Layout();
    float RowWidth() const; // selector and hit width
};

struct QvQuickMenuSystem : QvKindSystem<QvQuickMenuSystem, QvQuickMenuType, QvQuickMenuInst> {
    static constexpr const char* c_szKind = "QvQuickMenu";
    static constexpr bool c_bReleaseTestsInsts = false;
    static constexpr auto c_pTypeDir = &QvConfigSystem::QuickMenuTypeDir;
    static constexpr auto c_pTypeExt = &QvConfigSystem::QuickMenuTypeExt;
    static constexpr auto c_pInstDir = &QvConfigSystem::QuickMenuInstDir;
    static constexpr auto c_pInstExt = &QvConfigSystem::QuickMenuInstExt;

    bool IsAnyInstOpen() const;
    void CloseAllInsts();
};
