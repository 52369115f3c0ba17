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
#include "QvSystem/QvGUI/QvGUIInput.h"
#include "QvSystem/QvGUI/QvGUISlot.h"
#include "QvSystem/QvTypeInst/QvTypeInst.h"

struct QvGroupBoxSystem;
extern QvGroupBoxSystem QvGroupBox;
struct QvGroupBoxInst;
struct QvStaticTextInst;

struct QvGroupBoxType : QvTypeRecord<QvGroupBoxType, QvGroupBoxInst, QvGroupBoxSystem, QvGroupBox>,
                        QvGUILabelType,
                        QvGUIFrameLook {
    QvVec2 m_LabelOffset = {0.0f, 0.0f}; // x from the top-left border; y added to the label's place

    ~QvGroupBoxType() { ReleaseLabel(); }
    bool Load();
    bool Save() const;

    void SetLabelOffset(float x, float y) { m_LabelOffset = {x, y}; }
    // Insts showing the texture lose it first.
    void ReleaseTextureType(Texture slot);
};

struct QvGroupBoxInst : QvInstRecord<QvGroupBoxInst, QvGroupBoxType, QvGroupBoxSystem, QvGroupBox>, QvGUIFrameState {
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
