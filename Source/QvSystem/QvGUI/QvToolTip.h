#pragma once
// A framed box of text lines shown at the mouse after a delay. Each frame the
// owner of whatever is under the mouse calls SetText with an id of its own:
// the same id again keeps the layout and the countdown, a new one lays the
// text out again and restarts the delay. When the countdown runs out the tip
// is placed once at the mouse plus the offset, kept on the screen: shifted
// left at the right edge, flipped above the mouse at the bottom. It does not
// follow the mouse after that. The owner hides it by clearing IsVisible,
// which also forgets the owner.
//
// The line static texts are updated with the GUI context borrowed: the tip's
// place and colour while they update, then (0, 0) and white again.
//
// Type files "GUI/<name>.ttp": the text margins (left, right, top, bottom),
// the horizontal and vertical frames and the maximum lines, the line length,
// the mouse offset x and y, the flip offset, the line spacing, the show
// delay, the texture name, then the message static text Type's fields (only
// while the Type has lines). Inst files ".ttpi": visible, position, size,
// colour, then each line static text Inst's fields.
//
// Main thread only.
#include <cstdint>

#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvGUISlot.h"
#include "QvSystem/QvTypeInst/QvTypeInst.h"

struct QvToolTipSystem;
extern QvToolTipSystem QvToolTip;
struct QvToolTipInst;
struct QvStaticTextType;
struct QvStaticTextInst;

struct QvToolTipType : QvTypeRecord<QvToolTipType, QvToolTipInst, QvToolTipSystem, QvToolTip> {
    // Each Inst makes a static text Inst per line: a file asking for more is refused.
    static constexpr int32_t c_iMaxLines = 256;

    float m_fMarginLeft = 0.0f, m_fMarginRight = 0.0f, m_fMarginTop = 0.0f, m_fMarginBottom = 0.0f;
    QvGUIFrame m_HorizFrame, m_VertFrame;
    int32_t m_iMaxLines = 0;
    int32_t m_iLineLength = 0; // characters of each line, terminator included
    QvVec2 m_MouseOffset = {0.0f, 0.0f}; // of the top-left corner from the mouse
    float m_fFlipOffset = 0.0f; // from the mouse, for a tip that would leave the bottom
    float m_fLineSpacing = 64.0f;
    int32_t m_iShowDelay = 0; // frames
    QvGUITexture m_Texture;
    QvStaticTextType* m_pMessageType = nullptr; // owned; only with lines and a length

    ~QvToolTipType();
    bool Load();
    bool Save() const;

    void SetTextMargins(float left, float right, float top, float bottom) {
        m_fMarginLeft = left, m_fMarginRight = right, m_fMarginTop = top, m_fMarginBottom = bottom;
    }
    void SetHorizFrame(int32_t a, int32_t b, int32_t c, int32_t d) { m_HorizFrame.Set(a, b, c, d); }
    void SetVertFrame(int32_t a, int32_t b, int32_t c, int32_t d) { m_VertFrame.Set(a, b, c, d); }
    void SetMouseOffset(float x, float y, float flipOffset) {
        m_MouseOffset = {x, y};
        m_fFlipOffset = flipOffset;
    }
    // Nothing for a null name.
    bool LoadTextureType(const char* name) { return m_Texture.Load(name); }

    // The message static text Type of the line length, when there is none yet.
    bool MakeMessageType();
};

struct QvToolTipInst : QvInstRecord<QvToolTipInst, QvToolTipType, QvToolTipSystem, QvToolTip> {
    bool IsVisible = true;
    QvVec2 m_Position = {0.0f, 0.0f};
    QvVec2 m_Size = {0.0f, 0.0f};
    uint32_t m_uColour = 0xFFFFFFFF;
    QvStaticTextInst** m_ppLines = nullptr; // m_iLineCapacity of them, owned
    int32_t m_iLineCapacity = 0; // the Type's maximum lines when the Inst was made
    int32_t m_iLineCount = 0;
    int32_t m_iCountdown = 0; // frames until the tip shows
    uint32_t m_uOwnerId = 0; // who set the text; 0 none
    bool m_bPlacePending = false; // laid out, not yet placed at the mouse
    QvSpriteType* m_pSprite = nullptr; // 9 quads

    ~QvToolTipInst();
    bool Init();
    bool Load();
    bool Save() const;

    // Shows the tip; lays the text out and restarts the delay only for an
    // owner other than the last. Lines beyond the maximum are not shown.
    void SetText(uint32_t ownerId, const char16_t* text);
    void Update();
    void Render();
};

struct QvToolTipSystem : QvKindSystem<QvToolTipSystem, QvToolTipType, QvToolTipInst> {
    static constexpr const char* c_szKind = "QvToolTip";
    static constexpr bool c_bReleaseTestsInsts = false;
    // The Insts' line arrays are made for the Type's maximum lines.
    static constexpr bool c_bLoadWaitsForInsts = true;
    static constexpr auto c_pTypeDir = &QvConfigSystem::ToolTipTypeDir;
    static constexpr auto c_pTypeExt = &QvConfigSystem::ToolTipTypeExt;
    static constexpr auto c_pInstDir = &QvConfigSystem::ToolTipInstDir;
    static constexpr auto c_pInstExt = &QvConfigSystem::ToolTipInstExt;

    // Insts of the Type hold maximumLines lines of lineLength characters
    // each, terminator included; the message Type is made only when both
    // are at least 1.
    bool CreateType(QvToolTipType*& out, const char* name, int32_t maximumLines, int32_t lineLength);
    // A new Type takes its lines and length from its file.
    bool LoadType(QvToolTipType*& out, const char* name) { return QvGUILoadType(*this, out, name, 0, 0); }
};
