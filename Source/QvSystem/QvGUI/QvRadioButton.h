#pragma once
// A box that a click checks, unchecking the other radio buttons of its
// group; a checked one ignores clicks and leaves them for other widgets.
//
// Type files "GUI/<name>.rbt": the check box's six texture names, two sound
// names (mouse-over, select), the label's static text Type fields. Inst
// files ".rbti": as the check box's with the radio group after checked.
//
// Main thread only.
#include <cstdint>

#include "QvSystem/QvGUI/QvCheckBox.h"

struct QvRadioButtonSystem;
extern QvRadioButtonSystem QvRadioButton;
struct QvRadioButtonInst;

struct QvRadioButtonType : QvTypeRecord<QvRadioButtonType, QvRadioButtonInst, QvRadioButtonSystem, QvRadioButton>,
                           QvGUICheckLook {
    enum Sound { MouseOverSound, SelectSound, c_iSounds };
    QvGUISound m_aSounds[c_iSounds];

    ~QvRadioButtonType() { ReleaseLabel(); }
    bool Load();
    bool Save() const;
    bool LoadSoundTypes(const char* mouseOver, const char* select);
};

struct QvRadioButtonInst : QvInstRecord<QvRadioButtonInst, QvRadioButtonType, QvRadioButtonSystem, QvRadioButton>,
                           QvGUICheckState {
    int32_t m_iRadioGroup = 0;

    ~QvRadioButtonInst() { ReleaseCheck(); }
    bool Init();
    bool Load();
    bool Save() const;

    void Update();
    void Render() { RenderCheck(); }
};

struct QvRadioButtonSystem : QvKindSystem<QvRadioButtonSystem, QvRadioButtonType, QvRadioButtonInst> {
    static constexpr const char* c_szKind = "QvRadioButton";
    static constexpr bool c_bReleaseTestsInsts = false;
    static constexpr auto c_pTypeDir = &QvConfigSystem::RadioButtonTypeDir;
    static constexpr auto c_pTypeExt = &QvConfigSystem::RadioButtonTypeExt;
    static constexpr auto c_pInstDir = &QvConfigSystem::RadioButtonInstDir;
    static constexpr auto c_pInstExt = &QvConfigSystem::RadioButtonInstExt;
    static constexpr int32_t c_iDefaultLength = 64;
    using Inst = QvRadioButtonInst;

    bool CreateType(QvRadioButtonType*& out, const char* name, int32_t labelMaximumLength) {
        return QvGUICreateLabelledType(*this, out, name, labelMaximumLength);
    }
    bool LoadType(QvRadioButtonType*& out, const char* name) {
        return QvGUILoadType(*this, out, name, c_iDefaultLength);
    }
    // IsChecked false on every radio button of the group.
    static void DeselectGroup(int32_t group);
};
