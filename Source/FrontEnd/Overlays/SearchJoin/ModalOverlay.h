#pragma once
// What the search, join and invitation overlays share: a faded modal dialog
// with its heading, acting only above the near-transparent alpha and taking
// input only while the screen manager names it the open overlay. The
// password boxes' mask follows the language. Main thread only.
#include <cstdint>

#include "QvSystem/QvGUI/QvGUITransition.h"

struct QvDialogBoxInst;
struct QvEditBoxInst;
struct QvIconTextInst;
struct QvTextButtonInst;
struct QvGlyphFontInst;

class CModalOverlay {
public:
    enum EDialog : int32_t { eDialog_DarkGreenOpaque, eDialog_DarkGreenTransparent, eDialog_DarkBlueTransparent };
    struct SLook {
        int32_t iOverlay;
        EDialog eDialog;
        float fX, fY, fWidth, fHeight;
        int32_t iHeadingIcon;
        const char16_t* pszHeading;
        // FadeIn fades to 0 over the usual steps instead of at once.
        bool bFadeInSlowly;
    };
    explicit CModalOverlay(const SLook& look) : m_Look(look) {}

    bool CreateDialog();
    void DestroyDialog();
    void FadeIn();
    void FadeShow();
    void FadeHide();
    void LocaliseHeading();
    void Animate();
    bool IsVisible() const;
    // Its own id is the open overlay and no modal dialog is up.
    bool IsActive() const;
    int32_t Alpha() const;
    // The dialog's input state and widgets for the frame.
    void UpdateDialog();
    // The same while visible: the role of an overlay with nothing more to update.
    void UpdateWidgets() {
        if (IsVisible()) UpdateDialog();
    }
    // The dialog inside the screen manager's overlay bracket; the caller's
    // drawing follows before EndRender.
    void BeginRender();
    void EndRender();
    // The UI glyph font at that size and colour (at the overlay's alpha), or null.
    QvGlyphFontInst* Font(float size, uint32_t colour) const;
    float X() const { return m_Transition.m_fX; }
    float Y() const { return m_Transition.m_fY; }

    const SLook m_Look;
    QvGUITransition m_Transition;
    QvDialogBoxInst* m_pDialog = nullptr;
    QvIconTextInst* m_pHeading = nullptr;
};

namespace ModalOverlayParts {
// The menu icons the overlays' buttons and headings show.
enum EIcon : int32_t {
    eIcon_ChatRoom = 5,
    eIcon_PrivateChatRoom = 6,
    eIcon_LogIn = 7,
    eIcon_AddBuddy = 21,
    eIcon_LocateBuddy = 25,
    eIcon_Accept = 58,
    eIcon_Cancel = 59,
    eIcon_InvitePlayer = 70,
    eIcon_PrivateGame = 84,
};
// U+066D with 32-unit characters in the right-to-left language, '*' with 36 otherwise.
void ApplyPasswordMask(QvEditBoxInst* box);
// The edit box's label.
void SetBoxLabel(QvEditBoxInst* box, const char16_t* key);
// Pressed this frame (visible, enabled and firing), reported under the object's name.
bool Pressed(QvTextButtonInst* button, const char* object, const char* name);
// The widget is shown and under the mouse.
template <class T>
bool Over(const T* w) {
    return w && w->IsVisible && w->IsMouseOver;
}
// The widget's tool tip while the mouse is over it.
void SetTip(const void* widget, const char16_t* text);
template <class T>
void Tip(const T* w, const char16_t* text) {
    if (Over(w)) SetTip(w, text);
}
// At most `units - 1` units of the text, terminated.
template <int32_t N>
void CopyText(char16_t (&out)[N], const char16_t* text) {
    int32_t n = 0;
    for (; text && n < N - 1 && text[n]; ++n) out[n] = text[n];
    out[n] = 0;
}
} // namespace ModalOverlayParts
