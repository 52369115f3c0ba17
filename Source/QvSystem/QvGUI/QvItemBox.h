#pragma once
// What the pop-up menus (quick, drop-down and list menus) share: the item box
// built from a texture's texel columns and rows, the named entries (menus and
// items, each with a static text name and items with an icon) kept in lists
// found by id, and the wrapping steps over the visible entries.
//
// The item box is five columns (left border, icon column, gap, text column,
// right border) across the top strip, one row per visible item with a
// separator row after an item that has one, and the bottom strip. Texel
// columns: four from the left edge, then two from the right edge; texel rows:
// three from the top (top strip, separator band, item band), then two from
// the bottom. Coordinates are over the texture's size (1 x 1 without one).
//
// Entry names come from users and language tables: they are copied within
// their static text's capacity and terminated, never used as formats.
//
// Main thread only.
#include <cstdint>

#include "QvSystem/QvGUI/QvGUI.h"

struct QvSpriteType;
struct QvTextureType;
struct QvStaticTextType;
struct QvStaticTextInst;
struct QvStaticGraphType;
struct QvStaticGraphInst;

struct QvGUIItemBoxTexels {
    int32_t m_aiColumns[6] = {};
    int32_t m_aiRows[5] = {};

    void SetColumns(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f) {
        m_aiColumns[0] = a, m_aiColumns[1] = b, m_aiColumns[2] = c, m_aiColumns[3] = d, m_aiColumns[4] = e,
        m_aiColumns[5] = f;
    }
    void SetRows(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e) {
        m_aiRows[0] = a, m_aiRows[1] = b, m_aiRows[2] = c, m_aiRows[3] = d, m_aiRows[4] = e;
    }
    // The six columns, then the five rows, each group on a line.
    bool Read();
    bool Write() const;
};

// Where an item box's rows go: the box top, the strips' heights, the first
// row's nominal top below the box top and the bottom strip's end below the
// last row's nominal bottom. The first row is drawn from the top strip's
// bottom and the last up to the bottom strip's top.
struct QvGUIItemBoxRows {
    float m_fTop = 0.0f;
    float m_fTopStrip = 0.0f, m_fBottomStrip = 0.0f;
    float m_fFirstRowOffset = 0.0f, m_fLastRowOffset = 0.0f;
    bool m_bWholeRowTops = false; // row tops floored to whole units
};

class QvGUIItemBox {
public:
    static constexpr int32_t c_iMaxQuads = 128;
    enum Band { TopStrip, SeparatorBand, ItemBand, BottomStrip };

    // Cells go to the sprite's quads from the first, widths are the five
    // columns' from x.
    QvGUIItemBox(QvSpriteType* sprite, const QvTextureType* texture, const QvGUIItemBoxTexels& texels, float x,
                 const float (&widths)[5], uint32_t colour);
    // One row of five cells; cells past the sprite's quads (at most 128) are
    // dropped.
    void Row(float top, float bottom, Band band);
    // The rows rows(emit) names, emit(height, separator) in order, between
    // the strips; then the batch drawn. The answer is the quads drawn.
    template <class FRows>
    int32_t Build(const QvGUIItemBoxRows& at, FRows&& rows) {
        float end = at.m_fTop + at.m_fFirstRowOffset;
        rows([&](float height, bool) { end += height; });
        const float topEnd = at.m_fTop + at.m_fTopStrip;
        const float bottomStart = end + at.m_fLastRowOffset - at.m_fBottomStrip;
        Row(at.m_fTop, topEnd, TopStrip);
        float y = at.m_fTop + at.m_fFirstRowOffset;
        rows([&](float height, bool separator) {
            const float top = at.m_bWholeRowTops ? Floor(y) : y;
            y += height;
            const float bottom = at.m_bWholeRowTops ? Floor(y) : y;
            Clipped(top, bottom, topEnd, bottomStart, separator ? SeparatorBand : ItemBand);
        });
        Row(bottomStart, end + at.m_fLastRowOffset, BottomStrip);
        return Draw();
    }
    int32_t Draw();

private:
    static float Floor(float v);
    void Clipped(float top, float bottom, float topEnd, float bottomStart, Band band);

    QvSpriteType* m_pSprite;
    float m_afX[6], m_afU[6], m_afV[5];
    uint32_t m_uColour;
    int32_t m_iQuads = 0, m_iCapacity = 0;
};

// The name look of a menu's entries: character size, the normal, selected
// and disabled text colours, the shadow offset and the three shadow colours.
struct QvGUINameLook {
    float m_fCharWidth = 64.0f, m_fCharHeight = 64.0f;
    uint32_t m_auText[3] = {0xFFFF00FF, 0xFFFF00FF, 0xFFFF00FF};
    float m_fShadowX = 1.0f, m_fShadowY = 1.0f;
    uint32_t m_auShadow[3] = {0xFF000000, 0xFF000000, 0xFF000000};

    void SetFont(float charWidth, float charHeight, uint32_t normal, uint32_t selected, uint32_t disabled);
    void SetShadow(float offsetX, float offsetY, uint32_t normal, uint32_t selected, uint32_t disabled);
    // As a static text's settings: the selected colour for both mouse-over
    // and selected.
    QvGUIFontSettings Settings() const;
    // The width of a text at this size with the GUI font; 0 without one.
    float TextWidth(const char16_t* text) const;
    // Each part on its own line, as the kinds' files order them.
    bool ReadSize();
    bool WriteSize() const;
    bool ReadColours();
    bool WriteColours() const;
    bool ReadShadow(); // offset, then colours
    bool WriteShadow() const;
};

// A menu or an item: its id, its name, shown and enabled.
struct QvGUIMenuEntry {
    int32_t m_iID = 0;
    QvStaticTextType* m_pNameType = nullptr; // both owned
    QvStaticTextInst* m_pName = nullptr;
    bool IsVisible = true;
    bool IsEnabled = true;

    QvGUIMenuEntry() = default;
    QvGUIMenuEntry(const QvGUIMenuEntry&) = delete;
    QvGUIMenuEntry& operator=(const QvGUIMenuEntry&) = delete;
    ~QvGUIMenuEntry();
    // "<role> QvStaticText Type (for <kind> Type "<owner>")" and its Inst,
    // of capacity characters, the text copied in.
    bool CreateName(const char* role, const char* kind, const char* owner, int32_t capacity, const char16_t* text);
    void SetText(const char16_t* text);
    const char16_t* Text() const;
    // Placed and coloured for this frame: the look, the flags, the format
    // and style, at the screen rectangle whatever the dialog's place.
    void UpdateName(const QvGUINameLook& look, bool selected, int32_t format, int32_t style, float x, float y,
                    float width, float height);
    void RenderName();
};

// An item adds an icon and a separator after it.
struct QvGUIMenuItem : QvGUIMenuEntry {
    QvStaticGraphType* m_pIconType = nullptr; // both owned
    QvStaticGraphInst* m_pIcon = nullptr;
    bool HasSeparator = false;
    QvGUIMenuItem* m_pNext = nullptr;

    ~QvGUIMenuItem();
    // Name "ItemName ..." of 64 characters, icon "ItemIcon QvStaticGraph
    // Type/Inst (for <kind> Type "<owner>")" showing the texture (or none).
    static QvGUIMenuItem* Create(const char* kind, const char* owner, int32_t id, const char16_t* text,
                                 QvTextureType* icon);
    void SetIcon(QvTextureType* texture);
    bool HasIcon() const;
    // The icon drawn at the screen rectangle, while it has a texture.
    void RenderIcon(float x, float y, float width, float height, uint32_t colour);
};

// A singly linked list of entries found by id; it owns them.
template <class T>
struct QvGUIEntryList {
    T* m_pHead = nullptr;
    int32_t m_iCount = 0;

    QvGUIEntryList() = default;
    QvGUIEntryList(const QvGUIEntryList&) = delete;
    QvGUIEntryList& operator=(const QvGUIEntryList&) = delete;
    ~QvGUIEntryList() { Clear(); }

    void Clear() {
        while (T* e = m_pHead) {
            m_pHead = e->m_pNext;
            delete e;
        }
        m_iCount = 0;
    }
    T* Find(int32_t id) const {
        for (T* e = m_pHead; e; e = e->m_pNext)
            if (e->m_iID == id) return e;
        return nullptr;
    }
    // The entry before the one with that id (null for the first); found
    // tells whether there is one with that id.
    T* FindPrevious(int32_t id, bool& found) const {
        found = false;
        T* previous = nullptr;
        for (T* e = m_pHead; e; previous = e, e = e->m_pNext)
            if (e->m_iID == id) {
                found = true;
                return previous;
            }
        return nullptr;
    }
    T* At(int32_t index) const {
        T* e = m_pHead;
        for (int32_t i = 0; e && i < index; ++i) e = e->m_pNext;
        return index >= 0 ? e : nullptr;
    }
    void Append(T* entry) {
        T** at = &m_pHead;
        while (*at) at = &(*at)->m_pNext;
        *at = entry;
        ++m_iCount;
    }
    // After previous, or at the front for none.
    void InsertAfter(T* previous, T* entry) {
        T*& at = previous ? previous->m_pNext : m_pHead;
        entry->m_pNext = at;
        at = entry;
        ++m_iCount;
    }
    // False when there is none with that id.
    bool Remove(int32_t id) {
        for (T** at = &m_pHead; *at; at = &(*at)->m_pNext)
            if ((*at)->m_iID == id) {
                T* gone = *at;
                *at = gone->m_pNext;
                delete gone;
                --m_iCount;
                return true;
            }
        return false;
    }
    int32_t CountVisible() const {
        int32_t n = 0;
        for (T* e = m_pHead; e; e = e->m_pNext) n += e->IsVisible;
        return n;
    }
    bool IsVisibleAt(int32_t index) const {
        const T* e = At(index);
        return e && e->IsVisible;
    }
    // The next (step 1) or previous (-1) visible entry from index, wrapping;
    // the search stops after one turn, so with none visible index stays.
    int32_t Step(int32_t index, int32_t step) const {
        if (m_iCount <= 0) return index;
        int32_t i = Held(index);
        for (int32_t n = 0; n < m_iCount; ++n) {
            i = (i + step + m_iCount) % m_iCount;
            if (IsVisibleAt(i)) return i;
        }
        return index;
    }
    // index itself when visible, else the next visible one, wrapping.
    int32_t FirstVisibleFrom(int32_t index) const {
        const int32_t i = Held(index);
        return IsVisibleAt(i) ? i : Step(i, 1);
    }
    // An index within the list (0 for an empty one).
    int32_t Held(int32_t index) const {
        return index < 0 || m_iCount <= 0 ? 0 : index >= m_iCount ? m_iCount - 1 : index;
    }
};

// The item operations the menu kinds' Insts share. Their messages name the
// kind and the Inst: "[<kind>] (Inst FindItemFromID) Item ID <id> (for Inst
// "<inst>") not found!", likewise FindPreviousItemFromID and RemoveMenuItem.
using QvGUIMenuItemList = QvGUIEntryList<QvGUIMenuItem>;
QvGUIMenuItem* QvGUIFindMenuItem(const QvGUIMenuItemList& items, int32_t id, const char* kind, const char* inst);
// The item before it (null for the first).
QvGUIMenuItem* QvGUIFindPreviousMenuItem(const QvGUIMenuItemList& items, int32_t id, const char* kind,
                                         const char* inst);
// A new item of the kind's Type (owner) after previous, at the front for
// none; false when it cannot be made.
bool QvGUIInsertMenuItem(QvGUIMenuItemList& items, QvGUIMenuItem* previous, const char* kind, const char* owner,
                         int32_t id, const char16_t* text, QvTextureType* icon);
bool QvGUIAppendMenuItem(QvGUIMenuItemList& items, const char* kind, const char* owner, int32_t id,
                         const char16_t* text, QvTextureType* icon);
// The index held stays on an item that is there.
bool QvGUIRemoveMenuItem(QvGUIMenuItemList& items, int32_t id, const char* kind, const char* inst, int32_t& held);

// The look of a box of items, as the menu bar's boxes and the list menu have
// it: the item pads and the box borders (left, right, top, bottom), the icon
// column's offset from the box's left, the first row's offset below the box
// top and the bottom border's below the last row, the icon column, gap and
// separator sizes, the icon's place in its row, the box's texels, the item
// selector's frames and the item names' look.
struct QvGUIItemBoxLook {
    enum Side { Left, Right, Top, Bottom };

    float m_afItemPads[4] = {};
    float m_afBorders[4] = {};
    float m_fIconColumnOffset = 0.0f;
    float m_fReserved = 0.0f; // kept in the files only
    float m_fRowsTopOffset = 0.0f, m_fRowsBottomOffset = 0.0f;
    float m_fIconColumnWidth = 0.0f, m_fGapWidth = 0.0f, m_fSeparatorHeight = 0.0f;
    QvVec2 m_IconOffset = {0.0f, 0.0f}, m_IconSize = {0.0f, 0.0f};
    QvGUIItemBoxTexels m_ItemBox;
    QvGUIFrame m_ItemSelectorHoriz, m_ItemSelectorVert;
    QvGUINameLook m_ItemNames;

    void SetItemPads(float left, float right, float top, float bottom);
    void SetBoxBorders(float left, float right, float top, float bottom);
    void SetColumns(float iconColumnWidth, float gapWidth, float separatorHeight);
    void SetIconPlace(float offsetX, float offsetY, float width, float height);
    void SetBoxTexelColumns(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f) {
        m_ItemBox.SetColumns(a, b, c, d, e, f);
    }
    void SetBoxTexelRows(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e) { m_ItemBox.SetRows(a, b, c, d, e); }
    void SetItemSelectorFrame(int32_t h0, int32_t h1, int32_t h2, int32_t h3, int32_t v0, int32_t v1, int32_t v2,
                              int32_t v3);
    float RowHeight() const { return m_ItemNames.m_fCharHeight + m_afItemPads[Top] + m_afItemPads[Bottom]; }
    // Icon column, gap and name column: where the mouse picks and the
    // selector goes, from the icon column offset.
    float PickWidth(float nameColumnWidth) const;
    float BoxWidth(float nameColumnWidth) const;
};

// A box of items: the items, the current one, and the widest visible name.
struct QvGUIItemPanel {
    QvGUIEntryList<QvGUIMenuItem> m_Items;
    int32_t m_iVisibleItems = 0;
    int32_t m_iCurrentItem = 0; // in the item list
    float m_fNameColumnWidth = 0.0f;

    // The visible count and the name column measured; the current item held
    // within the list and on a visible item.
    void Measure(const QvGUIItemBoxLook& look);
    // The visible item under the mouse in a box whose left and top are at
    // (x, top), or -1.
    int32_t ItemAt(const QvGUIItemBoxLook& look, QvVec2 mouse, float x, float top) const;
    // The box (the answer is its quads), the current item's selector (the
    // disabled texture for a disabled item), the names and the icons.
    int32_t Render(const QvGUIItemBoxLook& look, QvSpriteType* box, QvSpriteType* selector,
                   QvTextureType* selectorTexture, QvTextureType* disabledTexture, float x, float top,
                   uint32_t boxColour, uint32_t selectorColour, int32_t format, int32_t style);
};
