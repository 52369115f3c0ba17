#pragma once
// What every widget kind shares: the two 2D effects widget sprites draw
// with, the glyph font that draws all widget text, the current-dialog context
// a dialog box publishes to its components, the mouse and caret the widgets
// read, this frame's key and character, and the drawing, colour, text and
// list-input helpers.
//
// Frame loops call BeginFrame first, then update the current mouse, then the
// widgets. A dialog box publishes its place, visibility, activity and base
// colour here, updates its components and resets the context; outside a
// dialog the context is at its reset values.
//
// Frames: a horizontal frame is the left edge inset, the left border, the
// right border and the right edge inset in texels of the frame texture (the
// insets and the right border counted from their own edge); a vertical frame
// likewise from the top. Borders keep their texel size on screen; insets only
// trim the texture coordinates.
//
// Multi-line widget texts separate their lines with LineSeparator.
//
// Main thread only.
#include <cstdint>

#include <cstdio>

#include "QvSystem/QvMaths/QvMaths.h"
#include "QvSystem/QvTypeInst/QvTypeInst.h"

struct QvEffectType;
struct QvTextureType;
struct QvSpriteType;
struct QvSpriteQuad;
struct QvGlyphFontType;
struct QvGlyphFontInst;
struct QvMouseType;
struct QvCursorType;

struct QvGUIFrame {
    int32_t m_iStartInset = 0, m_iStartBorder = 0, m_iEndBorder = 0, m_iEndInset = 0;

    void Set(int32_t startInset, int32_t startBorder, int32_t endBorder, int32_t endInset) {
        *this = {startInset, startBorder, endBorder, endInset};
    }
    // Four integers on one line.
    bool Read();
    bool Write() const;
};

// A widget Type's texture slot, holding one reference.
struct QvGUITextureSlot {
    QvTextureType* m_pType = nullptr;

    QvGUITextureSlot() = default;
    QvGUITextureSlot(const QvGUITextureSlot&) = delete;
    QvGUITextureSlot& operator=(const QvGUITextureSlot&) = delete;
    ~QvGUITextureSlot() { Drop(); }

    // In place of the held texture, which is released; nothing for a null name.
    bool Load(const char* name);
    // An unloaded texture of that name.
    bool Create(const char* name);
    // Reference-moving: the held one's Refs - 1 (not released), the new one's + 1.
    void Set(QvTextureType* type);
    // Every sprite forEach(visit(sprite)) visits that shows the texture
    // loses it; then the texture is released and the slot cleared.
    template <class FForEach>
    void Release(FForEach&& forEach) {
        forEach([this](QvSpriteType* sprite) { ClearFrom(sprite); });
        Drop();
    }
    // The name in the open asset file ("NULL" for none), and its text form.
    bool Read();
    bool Write() const;

private:
    void ClearFrom(QvSpriteType* sprite) const;
    void Drop();
};

// The state every widget Inst begins with. Update: shown only while the
// dialog and the widget are visible; then the screen place is the position
// plus the dialog's and colours are modulated by the dialog's base colour.
struct QvGUIWidgetState {
    bool IsVisible = true;
    bool m_bShown = false;
    bool IsActive = true;
    QvVec2 m_Position = {0.0f, 0.0f};
    QvVec2 m_ScreenPos = {0.0f, 0.0f};
    QvVec2 m_Size = {0.0f, 0.0f};

    void SetRect(float x, float y, float width, float height) {
        m_Position = {x, y};
        m_Size = {width, height};
    }
    bool UpdateShown();
    // Visible, active, then position and size on one line.
    bool ReadState();
    bool WriteState() const;
};

// The text settings of the text-bearing widget Types, copied into each of
// their Insts.
struct QvGUIFontSettings {
    enum State { Normal, MouseOver, Selected, Inactive, c_iStates };

    float m_fCharWidth = 64.0f, m_fCharHeight = 64.0f;
    float m_fLineSpacing = 64.0f;
    uint32_t m_auTextCol[c_iStates] = {0xFFFF00FF, 0xFFFF00FF, 0xFFFF00FF, 0xFFFF00FF};
    float m_fShadowOffsetX = 1.0f, m_fShadowOffsetY = 1.0f;
    uint32_t m_auShadowCol[c_iStates] = {0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000};

    void SetDefaults() { *this = QvGUIFontSettings(); }
    void Copy(const QvGUIFontSettings& source) { *this = source; }
    // From the open asset file: character size, line spacing, the four text
    // colours, the shadow offset, the four shadow colours.
    bool Load();
    bool Save() const;
    void SetFont(float charWidth, float charHeight, float lineSpacing, uint32_t normal, uint32_t mouseOver,
                 uint32_t selected, uint32_t inactive);
    void SetShadow(float offsetX, float offsetY, uint32_t normal, uint32_t mouseOver, uint32_t selected,
                   uint32_t inactive);

    // The state a widget's colours are picked by: inactive whatever the other
    // flags say, then selected, then mouse-over.
    static State Pick(bool active, bool selected, bool mouseOver) {
        return !active ? Inactive : selected ? Selected : mouseOver ? MouseOver : Normal;
    }
};

// What the list helpers read of a dialog box and of a vertical scroll bar;
// the dialog box and scroll bar Insts derive from them.
struct QvGUIDialogPlace {
    QvVec2 m_Position = {0.0f, 0.0f};
};
struct QvGUIScrollRange {
    int32_t m_iTotal = 0; // lines in the list
    int32_t m_iPage = 0;  // lines shown at once
    int32_t m_iFirst = 0; // first line shown
};

struct QvGUISystem {
    static constexpr int32_t c_iWidestLineChars = 511; // longer lines are measured cut

    QvEffectType* m_pColourEffect = nullptr;   // "SM2_2D_VertCol"
    QvEffectType* m_pTexturedEffect = nullptr; // "SM2_2D_VertCol_BaseTex": every widget sprite's
    QvGlyphFontType* m_pFontType = nullptr;
    QvGlyphFontInst* m_pFontInst = nullptr; // widgets set its size and colours right before they draw
    QvMouseType* m_pMouse = nullptr;        // the current pointer; not owned
    QvCursorType* m_pCaret = nullptr;       // the one text caret of the edit boxes; not owned

    bool DialogIsVisible = true;
    bool DialogIsActive = true;
    QvVec2 DialogPos = {0.0f, 0.0f};
    uint32_t DialogBaseCol = 0xFFFFFFFF;
    int32_t SoundVolume = 0;
    bool MouseCaptured = false;
    QvVec2 DragGrabOffset = {0.0f, 0.0f};
    char16_t LineSeparator = u'|';
    uint32_t LastKey = 0;  // virtual-key code; a widget that acts on it sets it to 0
    uint32_t LastChar = 0; // character typed this frame
    // The frame's characters typed after LastChar, for the focused edit box.
    static constexpr int32_t c_iMaxTyped = 64;
    char16_t MoreChars[c_iMaxTyped] = {};
    int32_t NumMoreChars = 0;
    struct QvTypedInput {
        uint32_t uKey, uChar;
    };
    QvTypedInput m_aTyped[c_iMaxTyped] = {};
    int32_t m_iTyped = 0;

    // ------------------------------------------------------------ lifetime
    // Either name may be null (that slot stays empty); false when a load fails.
    bool LoadEffectTypes(const char* colourEffectName, const char* texturedEffectName);
    void ReleaseEffectTypes();
    // The glyph font Type of the face (cells of cellSize pixels, gridWidth x
    // gridHeight of them) with its sprite on the textured effect, and its
    // Inst of the same name; false when either cannot be made. The caller
    // adds the glyph ranges.
    bool CreateFont(const char* faceName, int32_t weight, bool italic, int32_t cellSize, int32_t gridWidth,
                    int32_t gridHeight, int32_t characterCapacity);
    // The Inst, then the Type.
    void ReleaseFont();

    // The start of every frame: this frame's key and character, the mouse no
    // longer captured by last frame's dialogs, the caret hidden until an edit
    // box with focus shows it.
    void BeginFrame(uint32_t lastKey, uint32_t lastChar);

    // A loop whose widgets skip pumps (a match runs its front end only in the
    // frames it draws) keeps each pump's key and character (oldest dropped
    // when full), and the widgets' frame takes them: the first key with its
    // own control character alone, or a run of typed characters (the keys
    // that typed them after the first left out), so that no action key is
    // seen before the characters typed ahead of it. Nothing kept: unchanged.
    void KeepTyped(uint32_t key, uint32_t character);
    void TakeTyped();
    void DropTyped() { m_iTyped = 0; }

    // ------------------------------------------------------------ context
    void ResetDialogState();
    // The debug display's line naming the pipeline, drawn at once.
    void RenderPipelineName(float x, float y);
    // One QvDebug line per context field not at its reset value.
    void CheckDefaults(const char* label) const;

    // ------------------------------------------------------------ colours (ARGB, channel by channel)
    static uint32_t ModulateCol(uint32_t a, uint32_t b);
    static uint32_t AddCol(uint32_t a, uint32_t b);
    static uint32_t SubtractCol(uint32_t a, uint32_t b);
    static uint32_t MakeAlphaCol(uint32_t alphaBits, uint32_t colour) { return alphaBits | (colour & 0x00FFFFFFu); }

    // ------------------------------------------------------------ drawing
    // Each fills the sprite's quads from the first, sets the count, uploads
    // and draws with the identity transform. A sprite with too few quads
    // draws nothing. Without a texture the frame is laid out as for 1 x 1.
    void RenderFrame(QvSpriteType* sprite, const QvTextureType* texture, const QvGUIFrame& horiz,
                     const QvGUIFrame& vert, float x, float y, float width, float height, uint32_t colour);
    // The frame without its centre and with a gap of gapWidth in the top edge
    // just after the top-left corner (a group box's label).
    void RenderHollowFrame(QvSpriteType* sprite, const QvTextureType* texture, const QvGUIFrame& horiz,
                           const QvGUIFrame& vert, float x, float y, float width, float height, float gapWidth,
                           uint32_t colour);
    // The whole frame, its top edge open from the top-left corner to where
    // the hollow frame's gap of gapWidth ends (a tab menu's tabs).
    void RenderOpenTopFrame(QvSpriteType* sprite, const QvTextureType* texture, const QvGUIFrame& horiz,
                            const QvGUIFrame& vert, float x, float y, float width, float height, float gapWidth,
                            uint32_t colour);
    // One quad in one colour; its texture coordinates stay as they are.
    void RenderQuad(QvSpriteType* sprite, float x, float y, float width, float height, uint32_t colour);

    // ------------------------------------------------------------ texts
    int32_t CountLines(const char16_t* text) const;
    // Line lineIndex (from 0) without its separator, cut to capacity - 1
    // characters and terminated; empty when there is no such line.
    void CopyLine(char16_t* destination, int32_t capacity, const char16_t* text, int32_t lineIndex) const;
    // The widest line with the font Inst as it is set; 0 without a font.
    float GetWidestLineWidth(const char16_t* text) const;

    // ------------------------------------------------------------ list input
    // The line of a list under the mouse: x in [left, right], y in
    // [top, top + visibleLines * lineHeight), both from the dialog's place,
    // plus the scroll bar's first line; below totalLines. Else -1 and false.
    bool FindLineUnderMouse(int32_t& outIndex, const QvGUIDialogPlace* dialog, float left, float right, float top,
                            float lineHeight, const QvGUIScrollRange* scrollBar, int32_t visibleLines,
                            int32_t totalLines) const;
    // The same hit, only for a fresh left or right click, which it consumes;
    // outIndex is not written on a miss.
    bool FindLineClicked(int32_t& outIndex, const QvGUIDialogPlace* dialog, float left, float right, float top,
                         float lineHeight, const QvGUIScrollRange* scrollBar, int32_t visibleLines,
                         int32_t totalLines);
    // Arrows, page keys and the wheel move the first line (while the window
    // has the focus and enabled is set); then the first line is kept within
    // the list and the bar's total and page set.
    void HandleScrollInput(QvGUIScrollRange* scrollBar, bool enabled, int32_t pageLines, int32_t totalLines) const;

    static bool WindowHasFocus();
};

extern QvGUISystem QvGUI;

// One quad's corners top-left, top-right, bottom-right, bottom-left, all in
// the colour; then the sprite drawn: count, upload, identity transform.
void QvGUISetQuad(QvSpriteQuad& quad, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                  uint32_t colour);
void QvGUIDrawSprite(QvSpriteType* sprite, int32_t quads);

// A widget's own sprite of that many quads on the GUI's textured effect,
// named "<role>QvSprite Type (for <owner> \"<name>\")" (role "" or as
// "Groove "); null and false when it cannot be made.
bool QvGUICreateSprite(QvSpriteType*& out, const char* role, const char* owner, const char* name, int32_t quads);
// Its effect reference dropped, then the sprite released; the slot cleared.
void QvGUIReleaseSprite(QvSpriteType*& sprite);

// CreateType of the Type-only kinds that draw one quad (pointer, caret): the
// Type listed with its sprite, or not at all. init sets the defaults first.
template <class TSystem, class TType, class FInit>
bool QvGUICreateSpriteType(TSystem& system, TType*& out, const char* name, FInit&& init) {
    out = nullptr;
    TType* type = nullptr;
    if (!static_cast<QvKindSystem<TSystem, TType>&>(system).CreateType(type, name)) return false;
    init(*type);
    char owner[64];
    std::snprintf(owner, sizeof owner, "%s Type", TSystem::c_szKind);
    if (!QvGUICreateSprite(type->m_pSprite, "", owner, type->m_szName, 1)) {
        system.ReleaseType(type);
        QvDebug.Message("[%s] (CreateType) Type \"%s\" creation failed!", TSystem::c_szKind, name);
        return false;
    }
    out = type;
    return true;
}

// LoadType of a kind whose CreateType is its own: a further reference to a
// listed Type, or a new one (made with createArgs) loaded from its file.
template <class TSystem, class TType, class... TArgs>
bool QvGUILoadType(TSystem& system, TType*& out, const char* name, TArgs... createArgs) {
    if (TType* found = system.FindType(name)) {
        ++found->m_iRefs;
        out = found;
        return found->m_bLoaded;
    }
    return system.CreateType(out, name, createArgs...) && out->Load();
}
