#pragma once
// A framed button without a label (also the arrows of spinners and scroll
// bars), and what it shares with the text button: the look of the Type and
// the state and update of the Inst.
//
// A click is a fresh left press over the button; the button that acts on it
// consumes it, so of two overlapping buttons only the first updated takes
// it. By mode: Transient is selected for the frame of the press; AutoRepeat
// and Held while the left button stays down (AutoRepeat counting down to its
// repeats); Toggled flips on each click; Fixed and Radio stay selected until
// their owner or a group deselection clears them. A hot key selects the
// button while it is shown and active, wherever the mouse is.
//
// Type files "GUI/<name>.gbt": first repeat delay, repeat interval, the
// horizontal and vertical frames, five texture names (normal, mouse-over,
// pressed, inactive, inactive pressed), three sound names (mouse-over,
// press, release). Inst files ".gbti": visible, active, enabled, selected,
// radio group, position and size, colour, the two hot keys, the mode word.
//
// Main thread only.
#include <cstdint>

#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvGUISlot.h"
#include "QvSystem/QvTypeInst/QvTypeInst.h"

enum QvButtonMode : int32_t {
    QvButtonMode_None = 0, // an unknown word: no texture, hot keys only
    QvButtonMode_Transient = 1,
    QvButtonMode_AutoRepeat = 2,
    QvButtonMode_Held = 3,
    QvButtonMode_Toggled = 4,
    QvButtonMode_Fixed = 5,
    QvButtonMode_Radio = 6,
};

struct QvGUIButtonLook {
    enum Texture { Normal, MouseOver, Pressed, Inactive, InactivePressed, c_iTextures };
    enum Sound { MouseOverSound, PressSound, ReleaseSound, c_iSounds };

    int32_t m_iFirstRepeatDelay = 12; // frames
    int32_t m_iRepeatInterval = 3;
    QvGUIFrame m_HorizFrame, m_VertFrame;
    QvGUITexture m_aTextures[c_iTextures];
    QvGUISound m_aSounds[c_iSounds];

    void SetHorizFrame(int32_t a, int32_t b, int32_t c, int32_t d) { m_HorizFrame.Set(a, b, c, d); }
    void SetVertFrame(int32_t a, int32_t b, int32_t c, int32_t d) { m_VertFrame.Set(a, b, c, d); }
    // Each name optional.
    bool LoadTextureTypes(const char* normal, const char* mouseOver, const char* pressed, const char* inactive,
                          const char* inactivePressed);
    bool LoadSoundTypes(const char* mouseOver, const char* press, const char* release);

    bool ReadDelays();
    bool WriteDelays() const;
    // Frames, textures, sounds.
    bool ReadLook();
    bool WriteLook() const;
};

struct QvGUIButtonState : QvGUIWidgetState {
    bool IsEnabled = true;
    bool IsMouseOver = false;
    bool IsSelected = false; // pressed, or on
    bool IsRepeating = false;
    int32_t m_iRepeatCountdown = -1; // AutoRepeat: 0 in the frames it fires
    int32_t m_iRadioGroup = 0;
    int32_t m_iMode = QvButtonMode_None;
    uint32_t m_uColour = 0xFFFFFFFF, m_uScreenColour = 0xFFFFFFFF;
    QvSpriteType* m_pSprite = nullptr; // 9 quads
    int32_t m_iHotKey1 = -1, m_iHotKey2 = -1;

    // Whether an owner acts on the button this frame: an AutoRepeat one when
    // its countdown is 0, any other while it is selected.
    bool Fires() const { return m_iMode == QvButtonMode_AutoRepeat ? m_iRepeatCountdown == 0 : IsSelected; }
    // deselectGroup(group) clears the button's kind's radio group before a
    // Radio button takes a press.
    void UpdateButton(const QvGUIButtonLook* look, void (*deselectGroup)(int32_t));
    void RenderButton(const QvGUIButtonLook* look);
    bool ReadButton();
    bool WriteButton() const;
};

struct QvGraphButtonSystem;
extern QvGraphButtonSystem QvGraphButton;
struct QvGraphButtonInst;

struct QvGraphButtonType : QvTypeRecord<QvGraphButtonType, QvGraphButtonInst, QvGraphButtonSystem, QvGraphButton>,
                           QvGUIButtonLook {
    bool Load();
    bool Save() const;
    // The fields alone, inside a file another kind has open (a scroll bar's).
    bool Read() { return ReadDelays() && ReadLook(); }
    bool Write() const { return WriteDelays() && WriteLook(); }
};

struct QvGraphButtonInst : QvInstRecord<QvGraphButtonInst, QvGraphButtonType, QvGraphButtonSystem, QvGraphButton>,
                           QvGUIButtonState {
    ~QvGraphButtonInst();
    bool Init();
    bool Load();
    bool Save() const;
    bool Read() { return ReadButton(); }
    bool Write() const { return WriteButton(); }

    void Update();
    void Render() { RenderButton(m_pType); }
};

struct QvGraphButtonSystem : QvKindSystem<QvGraphButtonSystem, QvGraphButtonType, QvGraphButtonInst> {
    static constexpr const char* c_szKind = "QvGraphButton";
    static constexpr bool c_bReleaseTestsInsts = false;
    static constexpr auto c_pTypeDir = &QvConfigSystem::GraphButtonTypeDir;
    static constexpr auto c_pTypeExt = &QvConfigSystem::GraphButtonTypeExt;
    static constexpr auto c_pInstDir = &QvConfigSystem::GraphButtonInstDir;
    static constexpr auto c_pInstExt = &QvConfigSystem::GraphButtonInstExt;

    // IsSelected false on every graph button of the group.
    static void DeselectRadioGroup(int32_t group);
};
