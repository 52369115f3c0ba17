#pragma once
// A box that a click checks or unchecks, with a static-text label, and what
// it shares with the radio button: six state textures, the label Type, and
// the Inst's state, update and drawing (the whole texture stretched over
// the box, then the label).
//
// Type files "GUI/<name>.cbx": six texture names (unchecked, checked,
// unchecked mouse-over, checked mouse-over, unchecked inactive, checked
// inactive), three sound names (mouse-over, check, uncheck), the label's
// static text Type fields. Inst files ".cbxi": visible, active, enabled,
// checked, position and size, colour, the label's static text Inst fields.
//
// Main thread only.
#include <cstdint>

#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvGUISlot.h"
#include "QvSystem/QvTypeInst/QvTypeInst.h"

struct QvStaticTextType;
struct QvStaticTextInst;

// A widget Type's label static text Type, made with the Type.
struct QvGUILabelType {
    int32_t m_iLabelMaxLength = 64;
    QvStaticTextType* m_pLabelType = nullptr; // owned

    // "Label QvStaticText Type (for <kind> Type "<name>")".
    bool CreateLabel(const char* kind, const char* name, int32_t labelMaximumLength);
    // The label Type's fields, whose capacity becomes the label's.
    bool ReadLabel();
    bool WriteLabel() const;
    void ReleaseLabel();
};

struct QvGUICheckLook : QvGUILabelType {
    enum Texture { Unchecked, Checked, UncheckedMouseOver, CheckedMouseOver, UncheckedInactive, CheckedInactive, c_iTextures };

    QvGUITexture m_aTextures[c_iTextures];

    // Each name optional.
    bool LoadTextureTypes(const char* unchecked, const char* checked, const char* uncheckedMouseOver,
                          const char* checkedMouseOver, const char* uncheckedInactive, const char* checkedInactive);
    void SetFont(float charWidth, float charHeight, float lineSpacing, uint32_t normal, uint32_t mouseOver,
                 uint32_t selected, uint32_t inactive);
    void SetShadow(float offsetX, float offsetY, uint32_t normal, uint32_t mouseOver, uint32_t selected,
                   uint32_t inactive);
};

struct QvGUICheckState : QvGUIWidgetState {
    bool IsEnabled = true;
    bool IsMouseOver = false;
    bool IsChecked = false;
    uint32_t m_uColour = 0xFFFFFFFF, m_uScreenColour = 0xFFFFFFFF;
    QvSpriteType* m_pSprite = nullptr;    // 1 quad, the whole texture
    QvStaticTextInst* m_pLabel = nullptr; // owned

    // Without a radio group a check box: a click toggles. With one a radio
    // button: a click on an unchecked one deselects the group, then checks
    // it; a checked one leaves the click alone. Answers whether the box
    // changed.
    bool UpdateCheck(const QvGUICheckLook* look, const int32_t* radioGroup, void (*deselectGroup)(int32_t));
    void RenderCheck();
    bool InitCheck(const char* kind, const char* name, QvStaticTextType* labelType);
    void ReleaseCheck();
    // Visible, active, enabled, checked; then after (the radio group), then
    // position and size and colour.
    template <class FAfter>
    bool ReadCheck(FAfter&& after);
    template <class FAfter>
    bool WriteCheck(FAfter&& after) const;
};

// CreateType of the kinds with a label Type: the Type with its label, or
// none at all.
template <class TSystem, class TType>
bool QvGUICreateLabelledType(TSystem& system, TType*& out, const char* name, int32_t labelMaximumLength) {
    out = nullptr;
    TType* type = nullptr;
    if (!static_cast<QvKindSystem<TSystem, TType, typename TSystem::Inst>&>(system).CreateType(type, name))
        return false;
    if (!type->CreateLabel(TSystem::c_szKind, type->m_szName, labelMaximumLength)) {
        system.ReleaseType(type);
        QvDebug.Message("[%s] (CreateType) Type \"%s\" creation failed!", TSystem::c_szKind, name);
        return false;
    }
    out = type;
    return true;
}

struct QvCheckBoxSystem;
extern QvCheckBoxSystem QvCheckBox;
struct QvCheckBoxInst;

struct QvCheckBoxType : QvTypeRecord<QvCheckBoxType, QvCheckBoxInst, QvCheckBoxSystem, QvCheckBox>, QvGUICheckLook {
    enum Sound { MouseOverSound, CheckSound, UncheckSound, c_iSounds };
    QvGUISound m_aSounds[c_iSounds];

    ~QvCheckBoxType() { ReleaseLabel(); }
    bool Load();
    bool Save() const;
    bool LoadSoundTypes(const char* mouseOver, const char* check, const char* uncheck);
};

struct QvCheckBoxInst : QvInstRecord<QvCheckBoxInst, QvCheckBoxType, QvCheckBoxSystem, QvCheckBox>, QvGUICheckState {
    ~QvCheckBoxInst() { ReleaseCheck(); }
    bool Init();
    bool Load();
    bool Save() const;

    void Update();
    void Render() { RenderCheck(); }
};

struct QvCheckBoxSystem : QvKindSystem<QvCheckBoxSystem, QvCheckBoxType, QvCheckBoxInst> {
    static constexpr const char* c_szKind = "QvCheckBox";
    static constexpr bool c_bReleaseTestsInsts = false;
    static constexpr auto c_pTypeDir = &QvConfigSystem::CheckBoxTypeDir;
    static constexpr auto c_pTypeExt = &QvConfigSystem::CheckBoxTypeExt;
    static constexpr auto c_pInstDir = &QvConfigSystem::CheckBoxInstDir;
    static constexpr auto c_pInstExt = &QvConfigSystem::CheckBoxInstExt;
    static constexpr int32_t c_iDefaultLength = 64;
    using Inst = QvCheckBoxInst;

    // With its label static text Type of that capacity (1 to 16384).
    bool CreateType(QvCheckBoxType*& out, const char* name, int32_t labelMaximumLength) {
        return QvGUICreateLabelledType(*this, out, name, labelMaximumLength);
    }
    bool LoadType(QvCheckBoxType*& out, const char* name) {
        return QvGUILoadType(*this, out, name, c_iDefaultLength);
    }
};

// ---------------------------------------------------------------- templates

template <class FAfter>
bool QvGUICheckState::ReadCheck(FAfter&& after) {
    QvAssetDataSystem& a = QvAssetData;
    return a.ReadBool(IsVisible) && a.ReadBool(IsActive) && a.ReadBool(IsEnabled) && a.ReadBool(IsChecked) &&
           after() && a.ReadVec2(m_Position) && a.ReadVec2(m_Size) && a.ReadCol(m_uColour);
}

template <class FAfter>
bool QvGUICheckState::WriteCheck(FAfter&& after) const {
    QvAssetDataSystem& a = QvAssetData;
    bool ok = true;
    for (bool b : {IsVisible, IsActive, IsEnabled, IsChecked}) ok = ok && a.WriteBool(b) && a.WriteNewLine();
    ok = ok && after();
    ok = ok && a.WriteVec2(m_Position, 0, 1) && a.WriteSpace() && a.WriteVec2(m_Size, 0, 1) && a.WriteNewLine();
    return ok && a.WriteCol(m_uColour) && a.WriteNewLine();
}
