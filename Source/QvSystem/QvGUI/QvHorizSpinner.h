#pragma once
// The horizontal spinner, and what it shares with its vertical twin: an
// integer or a float value shown in an embedded edit box, stepped by two
// AutoRepeat arrow buttons, or typed and taken on Enter. Each frame the
// value is limited (clamped into [minimum, maximum], or wrapped into
// [minimum, maximum)) and shown, while the edit box has no focus; a step
// takes the focus away, so a stepped value shows at once. The owner places
// the edit box and the arrows, and reads and writes the value fields.
//
// A typed value is read from the edit text alone, in the C locale: blanks,
// one decimal or hexadecimal integer or one float, blanks. Anything else is
// 0, which the limit then clamps or wraps.
//
// Type files "GUI/<name>.hsp": the change sound's name, the edit box's Type
// fields, the two arrows' graph button Type fields. Inst files ".hspi": the
// value, radix and limit mode words; the integer value, minimum, maximum,
// step and digits; the float value, minimum, maximum and step; float width
// and precision; the edit box's Inst fields; the two arrows' graph button
// Inst fields.
//
// Main thread only.
#include <cstdint>

#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvGUIInput.h"
#include "QvSystem/QvGUI/QvGUISlot.h"
#include "QvSystem/QvTypeInst/QvTypeInst.h"

struct QvEditBoxType;
struct QvEditBoxInst;
struct QvGraphButtonType;
struct QvGraphButtonInst;

enum QvSpinnerValueMode : int32_t { QvSpinnerValueMode_Int = 1, QvSpinnerValueMode_Float = 2 };
enum QvSpinnerRadixMode : int32_t { QvSpinnerRadixMode_Dec = 1, QvSpinnerRadixMode_Hex = 2 };
enum QvSpinnerLimitMode : int32_t { QvSpinnerLimitMode_Clamp = 1, QvSpinnerLimitMode_Wrap = 2 };

// What tells the twins apart.
struct QvGUISpinnerAxis {
    const char* m_szKind;
    const char* m_szFirstArrow; // "LeftArrow" or "UpArrow"
    const char* m_szSecondArrow;
    int32_t m_iFirstStep; // what the first arrow does to the value: -1 or +1 step
};

struct QvGUISpinnerLook : QvGUIArrowTypes {
    QvEditBoxType* m_pEditBoxType = nullptr; // owned
    QvGUISound m_ChangeSound;
    int32_t m_iEditLength = 0;

    // Nothing for a null name.
    bool LoadSoundType(const char* change) { return m_ChangeSound.Load(change); }

    bool CreateParts(const QvGUISpinnerAxis& axis, const char* name, int32_t editLength);
    void ReleaseParts();
    bool ReadLook();
    bool WriteLook() const;
};

struct QvGUISpinnerState : QvGUIArrows {
    static constexpr int32_t c_iTextSize = 32; // the shown value, terminator included
    static constexpr int32_t c_iMaxDigits = 31;

    int32_t m_iValueMode = QvSpinnerValueMode_Int;
    int32_t m_iRadixMode = QvSpinnerRadixMode_Dec;
    int32_t m_iLimitMode = QvSpinnerLimitMode_Clamp;
    int32_t m_iValue = 0, m_iMinimum = 0, m_iMaximum = 0, m_iStep = 1;
    int32_t m_iDigits = 1; // the shown integer's width, zero-padded
    float m_fValue = 0.0f, m_fMinimum = 0.0f, m_fMaximum = 0.0f, m_fStep = 1.0f;
    int32_t m_iFloatWidth = 1, m_iFloatPrecision = 1;
    int32_t m_iEditLength = 0; // 0 when loaded from a file
    QvEditBoxInst* m_pEditBox = nullptr; // owned

    bool InitSpinner(const QvGUISpinnerAxis& axis, const char* name, const QvGUISpinnerLook* look);
    // The edit box's buffer of editLength characters (0 to 16384).
    bool AllocateEdit(int32_t editLength);
    void ReleaseSpinner();
    void UpdateSpinner(const QvGUISpinnerAxis& axis, const QvGUISpinnerLook* look);
    void RenderSpinner();
    bool ReadSpinner();
    bool WriteSpinner() const;

    // The edit text as the value of the value mode (0 unless it is one number).
    void ParseText();
    // The value of the value mode printed as it is shown; at most 31 characters.
    void FormatValue(char (&out)[c_iTextSize]) const;

private:
    void Step(int32_t direction);
    void Limit();
};

// CreateType of the twins: the Type with its edit box and arrow Types, or
// none at all.
template <class TSystem, class TType>
bool QvGUICreateSpinnerType(TSystem& system, TType*& out, const char* name, int32_t editLength) {
    out = nullptr;
    TType* type = nullptr;
    if (!static_cast<typename TSystem::Base&>(system).CreateType(type, name)) return false;
    if (!type->CreateParts(TSystem::c_Axis, type->m_szName, editLength)) {
        system.ReleaseType(type);
        QvDebug.Message("[%s] (CreateType) Type \"%s\" creation failed!", TSystem::c_szKind, name);
        return false;
    }
    out = type;
    return true;
}

// Type CreateInst of the twins: the Inst with an edit box of editLength
// characters, or none at all.
template <class TSystem, class TType, class TInst>
bool QvGUICreateSpinnerInst(TSystem& system, TType* type, TInst*& out, const char* name, int32_t editLength);

struct QvHorizSpinnerSystem;
extern QvHorizSpinnerSystem QvHorizSpinner;
struct QvHorizSpinnerInst;

struct QvHorizSpinnerType : QvTypeRecord<QvHorizSpinnerType, QvHorizSpinnerInst, QvHorizSpinnerSystem, QvHorizSpinner>,
                            QvGUISpinnerLook {
    ~QvHorizSpinnerType() { ReleaseParts(); }
    bool CreateInst(QvHorizSpinnerInst*& out, const char* name, int32_t editLength);
    using QvTypeRecord::CreateInst;
    bool Load();
    bool Save() const;
};

struct QvHorizSpinnerInst : QvInstRecord<QvHorizSpinnerInst, QvHorizSpinnerType, QvHorizSpinnerSystem, QvHorizSpinner>,
                            QvGUISpinnerState {
    ~QvHorizSpinnerInst() { ReleaseSpinner(); }
    bool Init();
    bool Load();
    bool Save() const;

    void Update();
    void Render() { RenderSpinner(); }
};

struct QvHorizSpinnerSystem : QvKindSystem<QvHorizSpinnerSystem, QvHorizSpinnerType, QvHorizSpinnerInst> {
    static constexpr const char* c_szKind = "QvHorizSpinner";
    static constexpr bool c_bReleaseTestsInsts = false;
    static constexpr auto c_pTypeDir = &QvConfigSystem::HorizSpinnerTypeDir;
    static constexpr auto c_pTypeExt = &QvConfigSystem::HorizSpinnerTypeExt;
    static constexpr auto c_pInstDir = &QvConfigSystem::HorizSpinnerInstDir;
    static constexpr auto c_pInstExt = &QvConfigSystem::HorizSpinnerInstExt;
    static constexpr int32_t c_iDefaultLength = 32;
    static const QvGUISpinnerAxis c_Axis;
    using Base = QvKindSystem;

    // With its edit box Type (its label of editLength characters, 1 to
    // 16384) and its arrow Types.
    bool CreateType(QvHorizSpinnerType*& out, const char* name, int32_t editLength) {
        return QvGUICreateSpinnerType(*this, out, name, editLength);
    }
    bool LoadType(QvHorizSpinnerType*& out, const char* name) {
        return QvGUILoadType(*this, out, name, c_iDefaultLength);
    }
};

// ---------------------------------------------------------------- templates

template <class TSystem, class TType, class TInst>
bool QvGUICreateSpinnerInst(TSystem& system, TType* type, TInst*& out, const char* name, int32_t editLength) {
    if (!static_cast<typename TSystem::Base&>(system).CreateInst(type, out, name)) return false;
    if (out->AllocateEdit(editLength)) return true;
    QvDebug.Message("[%s] (Type CreateInst) Inst \"%s\" (of Type \"%s\") creation failed!", TSystem::c_szKind, name,
                    type ? type->m_szName : "");
    out->Release();
    out = nullptr;
    return false;
}
