#pragma once
// The vertical twin of the horizontal spinner: the up arrow increases the
// value and the down arrow decreases it.
//
// Type files "GUI/<name>.vsp" and Inst files ".vspi", as the horizontal
// kind's.
//
// Main thread only.
#include "QvSystem/QvGUI/QvHorizSpinner.h"

struct QvVertSpinnerSystem;
extern QvVertSpinnerSystem QvVertSpinner;
struct QvVertSpinnerInst;

struct QvVertSpinnerType : QvTypeRecord<QvVertSpinnerType, QvVertSpinnerInst, QvVertSpinnerSystem, QvVertSpinner>,
                           QvGUISpinnerLook {
    ~QvVertSpinnerType() { ReleaseParts(); }
    bool CreateInst(QvVertSpinnerInst*& out, const char* name, int32_t editLength);
    using QvTypeRecord::CreateInst;
    bool Load();
    bool Save() const;
};

struct QvVertSpinnerInst : QvInstRecord<QvVertSpinnerInst, QvVertSpinnerType, QvVertSpinnerSystem, QvVertSpinner>,
                           QvGUISpinnerState {
    ~QvVertSpinnerInst() { ReleaseSpinner(); }
    bool Init();
    bool Load();
    bool Save() const;
    // The Insts counts move, the parts stay as they are; the answer is type.
    QvVertSpinnerType* SetType(QvVertSpinnerType* type) {
        QvInstRecord::SetType(type);
        return type;
    }

    void Update();
    void Render() { RenderSpinner(); }
};

struct QvVertSpinnerSystem : QvKindSystem<QvVertSpinnerSystem, QvVertSpinnerType, QvVertSpinnerInst> {
    static constexpr const char* c_szKind = "QvVertSpinner";
    static constexpr bool c_bReleaseTestsInsts = false;
    static constexpr auto c_pTypeDir = &QvConfigSystem::VertSpinnerTypeDir;
    static constexpr auto c_pTypeExt = &QvConfigSystem::VertSpinnerTypeExt;
    static constexpr auto c_pInstDir = &QvConfigSystem::VertSpinnerInstDir;
    static constexpr auto c_pInstExt = &QvConfigSystem::VertSpinnerInstExt;
    static constexpr int32_t c_iDefaultLength = 32;
    static const QvGUISpinnerAxis c_Axis;
    using Base = QvKindSystem;

    // With its edit box Type (its label of editLength characters, 1 to
    // 16384) and its arrow Types.
    bool CreateType(QvVertSpinnerType*& out, const char* name, int32_t editLength) {
        return QvGUICreateSpinnerType(*this, out, name, editLength);
    }
    bool LoadType(QvVertSpinnerType*& out, const char* name) {
        return QvGUILoadType(*this, out, name, c_iDefaultLength);
    }
};
