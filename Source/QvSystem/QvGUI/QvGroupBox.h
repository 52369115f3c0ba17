#pragma once
// A hollow frame with a static-text label set into an opening of its top
// edge, just after the top-left corner. The opening is as wide as the label
// plus the label offset on both sides, even where that runs past the box.
//
// Type files "GUI/<name>.gbx": label offset x and y, the horizontal and
// vertical frames, three texture names (normal, mouse-over, inactive), the
// mouse-over sound name, then the label's static text Type fields. Inst
// files ".gbxi": visible, active, enabled, position, size, colour, then the
// label's static text Inst fields.
//
// Main thread only.
#include <cstdint>

#include "QvSystem/QvGUI/QvCheckBox.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvGUISlot.h"
#include "QvSystem/QvTypeInst/QvTypeInst.h"

struct QvGroupBoxSystem;
extern QvGroupBoxSystem QvGroupBox;
struct QvGroupBoxInst;
struct QvStaticTextInst;

struct QvGroupBoxType : QvTypeRecord<QvGroupBoxType, QvGroupBoxInst, QvGroupBoxSystem, QvGroupBox>, QvGUILabelType {
    enum Texture { Normal, MouseOver, Inactive, c_iTextures };

    QvVec2 m_LabelOffset = {0.0f, 0.0f}; // x from the top-left border; y added to the label's place
    QvGUIFrame m_HorizFrame, m_VertFrame;
    QvGUITexture m_aTextures[c_iTextures];
    QvGUISound m_MouseOverSound;

    ~QvGroupBoxType() { ReleaseLabel(); }
    bool Load();
    bool Save() const;

    void SetHorizFrameValues(int32_t a, int32_t b, int32_t c, int32_t d) { m_HorizFrame.Set(a, b, c, d); }
    void SetVertFrameValues(int32_t a, int32_t b, int32_t c, int32_t d) { m_VertFrame.Set(a, b, c, d); }
    void SetLabelOffset(float x, float y) { m_LabelOffset = {x, y}; }
    // Each name optional.
    bool LoadTextureTypes(const char* normal, const char* mouseOver, const char* inactive);
    bool LoadSoundType(const char* mouseOver) { return m_MouseOverSound.Load(mouseOver); }
    bool CreateTextureType(Texture slot, const char* name) { return m_aTextures[slot].Create(name); }
    bool LoadTextureType(Texture slot, const char* name) { return m_aTextures[slot].Load(name); }
    QvTextureType* SetTextureType(Texture slot, QvTextureType* type) { return m_aTextures[slot].Set(type); }
    bool CreateSoundType(const char* name) { return m_MouseOverSound.Create(name); }
    QvSoundType* SetSoundType(QvSoundType* type) { return m_MouseOverSound.Set(type); }
    // Insts showing the texture lose it first.
    void ReleaseTextureType(Texture slot);
};

struct QvGroupBoxInst : QvInstRecord<QvGroupBoxInst, QvGroupBoxType, QvGroupBoxSystem, QvGroupBox>, QvGUIWidgetState {
    bool IsEnabled = true;
    bool IsMouseOver = false;
    uint32_t m_uColour = 0xFFFFFFFF, m_uScreenColour = 0xFFFFFFFF;
    QvSpriteType* m_pSprite = nullptr; // 8 quads
    QvStaticTextInst* m_pLabel = nullptr; // owned

    ~QvGroupBoxInst();
    bool Init();
    bool Load();
    bool Save() const;

    void Update();
    void Render();
};

struct QvGroupBoxSystem : QvKindSystem<QvGroupBoxSystem, QvGroupBoxType, QvGroupBoxInst> {
    static constexpr const char* c_szKind = "QvGroupBox";
    static constexpr bool c_bReleaseTestsInsts = false;
    static constexpr auto c_pTypeDir = &QvConfigSystem::GroupBoxTypeDir;
    static constexpr auto c_pTypeExt = &QvConfigSystem::GroupBoxTypeExt;
    static constexpr auto c_pInstDir = &QvConfigSystem::GroupBoxInstDir;
    static constexpr auto c_pInstExt = &QvConfigSystem::GroupBoxInstExt;
    static constexpr int32_t c_iDefaultLength = 64;
    using Inst = QvGroupBoxInst;

    // With its label static text Type of that capacity (1 to 16384).
    bool CreateType(QvGroupBoxType*& out, const char* name, int32_t labelTextLength) {
        return QvGUICreateLabelledType(*this, out, name, labelTextLength);
    }
    bool LoadType(QvGroupBoxType*& out, const char* name) { return QvGUILoadType(*this, out, name, c_iDefaultLength); }
};
