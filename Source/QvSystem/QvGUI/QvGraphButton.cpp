/*
 * Runs the state of a clickable button: each update turns the mouse, the hot keys and the mode
 * into the selected flag, a texture for the sprite and at most one sound. Textures, sounds, frames
 * and repeat delays come from the Type's look, while the state and the sprite belong to the Inst.
 * UpdateButton has to run before RenderButton, as it sets the shown flag, screen place, colour and
 * texture that drawing uses. The Read and Write pairs walk the same fields in the same order, so a
 * change to one needs the same change in the other.
 */
#include "QvSystem/QvGUI/QvGraphButton.h"

#include "QvSystem/QvGUI/QvGUIInput.h"
#include "QvSystem/QvGUI/QvMouse.h"
#include "QvSystem/QvSprite/QvSprite.h"

QvGraphButtonSystem QvGraphButton;
QV_REGISTER_LEAK_DUMP(QvGraphButton, QvLeakOrder_GUI + 20);

// ---------------------------------------------------------------- look

bool QvGUIButtonLook::LoadTextureTypes(const char* normal, const char* mouseOver, const char* pressed,
                                       const char* inactive, const char* inactivePressed) {
    // Names and slots are paired by position, so this order must match the constants that index
    // m_aTextures.
    return QvGUILoadSlots(m_aTextures, {normal, mouseOver, pressed, inactive, inactivePressed});
}

bool QvGUIButtonLook::LoadSoundTypes(const char* mouseOver, const char* press, const char* release) {
    return QvGUILoadSlots(m_aSounds, {mouseOver, press, release});
}

bool QvGUIButtonLook::ReadDelays() {
    return QvAssetData.ReadInt(m_iFirstRepeatDelay) && QvAssetData.ReadInt(m_iRepeatInterval);
}

bool QvGUIButtonLook::WriteDelays() const {
    QvAssetDataSystem& a = QvAssetData;
    return a.WriteInt(m_iFirstRepeatDelay) && a.WriteSpace() && a.WriteInt(m_iRepeatInterval) && a.WriteNewLine();
}

bool QvGUIButtonLook::ReadLook() {
    return m_HorizFrame.Read() && m_VertFrame.Read() && QvGUIReadSlots(m_aTextures) && QvGUIReadSlots(m_aSounds);
}

bool QvGUIButtonLook::WriteLook() const {
    return m_HorizFrame.Write() && m_VertFrame.Write() && QvGUIWriteSlots(m_aTextures) && QvGUIWriteSlots(m_aSounds);
}

// ---------------------------------------------------------------- state

void QvGUIButtonState::UpdateButton(const QvGUIButtonLook* look, void (*deselectGroup)(int32_t)) {
    using L = QvGUIButtonLook;
    // Comes first because the mouse test and the hot keys below depend on the shown flag and
    // screen place it sets.
    const bool active = QvGUIBeginInput(*this);
    // Last update's values, kept so that the sounds at the end can tell a change from a lasting
    // state.
    const bool wasOver = IsMouseOver, wasSelected = IsSelected;
    IsMouseOver = false;
    m_uScreenColour = QvGUI.ModulateCol(QvGUI.DialogBaseCol, m_uColour);
    QvMouseType* mouse = QvGUI.m_pMouse;
    int texture = -1; // none

    if (!IsEnabled) {
        texture = IsSelected ? L::InactivePressed : L::Inactive;
        m_iRepeatCountdown = -1;
        // The selection is lost while disabled, and without a release sound, since the sounds
        // below need IsEnabled.
        IsSelected = false;
    } else {
        IsMouseOver = QvGUIMouseInside(*this, active);
        const bool clicked = IsMouseOver && mouse->IsClicked(0);
        const bool held = mouse && mouse->m_abHeld[0];
        const int rest = IsMouseOver ? L::MouseOver : L::Normal;
        // Normal, mouse-over, or pressed and selected by a click it consumes.
        auto pressPath = [&] {
            texture = rest;
            if (!clicked) return false;
            // Has to come before IsSelected is set, because the group loop clears this button too.
            if (m_iMode == QvButtonMode_Radio && deselectGroup) deselectGroup(m_iRadioGroup);
            texture = L::Pressed;
            IsSelected = true;
            mouse->ConsumeClick(0);
            return true;
        };
        switch (m_iMode) {
        case QvButtonMode_Transient:
            // Selected for the one update that takes the click: press sound then, release sound on
            // the next update if no new click follows.
            IsSelected = false;
            pressPath();
            break;
        case QvButtonMode_AutoRepeat:
            if (!IsSelected) {
                // A countdown of 0 makes the very next update drop below zero and load the first
                // delay.
                if (pressPath()) m_iRepeatCountdown = 0, IsRepeating = false;
                break;
            }
            texture = L::Pressed;
            // The reload happens below zero, so a delay of 12 lasts 13 updates and an interval of
            // 3 lasts 4. The numbers 12 and 3 stand in when there is no look.
            if (--m_iRepeatCountdown < 0) {
                m_iRepeatCountdown = IsRepeating ? (look ? look->m_iRepeatInterval : 3)
                                                 : (look ? look->m_iFirstRepeatDelay : 12);
                IsRepeating = true;
            }
            if (!held) texture = rest, m_iRepeatCountdown = -1, IsSelected = false;
            break;
        case QvButtonMode_Held:
            // Only the mouse button is tested once selected, so the press lasts even when the
            // pointer leaves the widget.
            if (!IsSelected) pressPath();
            else if (!held) texture = rest, IsSelected = false;
            else texture = L::Pressed;
            break;
        case QvButtonMode_Toggled:
            if (!IsSelected) {
                pressPath();
            } else if (clicked) {
                // A click implies the mouse is over the button, so the resting texture is the
                // mouse-over one.
                texture = L::MouseOver;
                IsSelected = false;
                mouse->ConsumeClick(0);
            } else {
                texture = L::Pressed;
            }
            break;
        case QvButtonMode_Fixed:
        case QvButtonMode_Radio:
            if (!IsSelected) {
                pressPath();
            } else {
                texture = L::Pressed;
                if (clicked) mouse->ConsumeClick(0); // stays selected
            }
            break;
        // Other modes ignore the mouse and leave the texture at none, unless a hot key picks the
        // pressed one below.
        default:
            break;
        }
        const int64_t key = QvGUI.LastKey;
        // The test for a nonzero key keeps an unset hot key of 0 from matching when no key was
        // pressed. Clearing LastKey lets one key press serve a single button.
        if (m_bShown && active && key && (key == m_iHotKey1 || key == m_iHotKey2)) {
            QvGUI.LastKey = 0;
            texture = L::Pressed;
            IsSelected = true;
        }
    }

    // Without a look the sprite loses its texture, though the selection above still works.
    if (m_pSprite) m_pSprite->SetTextureType(look && texture >= 0 ? look->m_aTextures[texture].m_pType : nullptr);

    if (IsEnabled && look) {
        // A press takes precedence over mouse-over, so entering and clicking in the same update
        // plays just the press sound.
        if (!wasSelected) {
            if (IsSelected) look->m_aSounds[L::PressSound].Play(QvGUI.SoundVolume);
            else if (IsMouseOver && !wasOver) look->m_aSounds[L::MouseOverSound].Play(QvGUI.SoundVolume);
        } else if (!IsSelected) {
            look->m_aSounds[L::ReleaseSound].Play(QvGUI.SoundVolume);
        }
    }
}

void QvGUIButtonState::RenderButton(const QvGUIButtonLook* look) {
    if (!m_bShown || !look) return;
    // The state's texture is already on the sprite; the Normal one is passed here whatever the
    // state.
    QvGUI.RenderFrame(m_pSprite, look->m_aTextures[QvGUIButtonLook::Normal].m_pType, look->m_HorizFrame,
                      look->m_VertFrame, m_ScreenPos.x, m_ScreenPos.y, m_Size.x, m_Size.y, m_uScreenColour);
}

bool QvGUIButtonState::ReadButton() {
    QvAssetDataSystem& a = QvAssetData;
    bool ok = a.ReadBool(IsVisible) && a.ReadBool(IsActive) && a.ReadBool(IsEnabled) && a.ReadBool(IsSelected);
    ok = ok && a.ReadInt(m_iRadioGroup) && a.ReadVec2(m_Position) && a.ReadVec2(m_Size) && a.ReadCol(m_uColour);
    ok = ok && a.ReadInt(m_iHotKey1) && a.ReadInt(m_iHotKey2);
    // An unknown word leaves the mode 0 (hot keys only).
    return ok && a.ReadButtonModeLabel(m_iMode);
}

bool QvGUIButtonState::WriteButton() const {
    QvAssetDataSystem& a = QvAssetData;
    bool ok = true;
    // Once a write fails, ok short-circuits every later one, so nothing more is written.
    for (bool b : {IsVisible, IsActive, IsEnabled, IsSelected}) ok = ok && a.WriteBool(b) && a.WriteNewLine();
    ok = ok && a.WriteInt(m_iRadioGroup) && a.WriteNewLine();
    ok = ok && a.WriteVec2(m_Position, 0, 1) && a.WriteSpace() && a.WriteVec2(m_Size, 0, 1) && a.WriteNewLine();
    ok = ok && a.WriteCol(m_uColour) && a.WriteNewLine();
    ok = ok && a.WriteInt(m_iHotKey1) && a.WriteSpace() && a.WriteInt(m_iHotKey2) && a.WriteNewLine();
    return ok && a.WriteButtonModeLabel(m_iMode) && a.WriteNewLine();
}

// ---------------------------------------------------------------- graph button

bool QvGraphButtonType::Load() {
    return QvGraphButton.LoadTypeFile(*this, [this] { return Read(); });
}

bool QvGraphButtonType::Save() const {
    return QvGraphButton.SaveTypeFile(*this, [this] { return Write(); });
}

QvGraphButtonInst::~QvGraphButtonInst() { QvGUIReleaseSprite(m_pSprite); }

bool QvGraphButtonInst::Init() { return QvGUICreateSprite(m_pSprite, "", "QvGraphButton Inst", m_szName, 9); }

bool QvGraphButtonInst::Load() {
    return QvGraphButton.LoadInstFile(*this, [this] { return Read(); });
}

bool QvGraphButtonInst::Save() const {
    return QvGraphButton.SaveInstFile(*this, [this] { return Write(); });
}

// The shared update knows no Inst list, so the group search is handed in as a function.
void QvGraphButtonInst::Update() { UpdateButton(m_pType, &QvGraphButtonSystem::DeselectRadioGroup); }

void QvGraphButtonSystem::DeselectRadioGroup(int32_t group) {
    // Clears every graph button of the group, whatever its mode. A button cleared here starts its
    // next update with wasSelected false, so it plays no release sound, and its sprite keeps the
    // old texture until that update.
    for (QvGraphButtonInst* i = QvGraphButton.m_pInstHead; i; i = i->m_pNext)
        if (i->m_iRadioGroup == group) i->IsSelected = false;
}
