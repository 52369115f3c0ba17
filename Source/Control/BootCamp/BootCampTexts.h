#pragma once
// What the course says to the trainee: the texts, layout and shown flags of
// its dialog and its tip, written by the lessons and drawn by the match
// overlays, which read these records every frame.
#include <cstdint>
#include <initializer_list>
#include <string>

// The text of a dialog, formatted printf-style: each "%s" takes the
// next argument, "%%" is a percent sign. A "%s" without an argument left
// gives nothing, so a text with more placeholders than the caller passes
// never reads past them.
std::u16string FormatBootCampText(const std::u16string& format, std::initializer_list<std::u16string> args);

// What the dialog and the tip share: heading, text box, layout, shown flag.
class CBootCampText {
public:
    template <class... A>
    void SetText(const std::u16string& format, const A&... args) {
        m_sText = FormatBootCampText(format, {std::u16string(args)...});
    }
    void Layout(float x, float width) {
        m_fLayoutX = x;
        m_fLayoutWidth = width;
    }

    std::u16string m_sHeading;
    std::u16string m_sText;
    float m_fLayoutX = 0.0f;
    float m_fLayoutWidth = 0.0f;
    bool m_bVisible = false;
};

// The boot-camp dialog: besides the text box, a heading colour and the
// continue text.
class CBootCampDialogText : public CBootCampText {
public:
    uint32_t m_uiHeadingColour = 0xFFFFFFFFu;
    std::u16string m_sContinueText;
};
extern CBootCampDialogText BootCampDialogText;

// The tip beside the dialog.
class CBootCampTipText : public CBootCampText {};
extern CBootCampTipText BootCampTipText;
