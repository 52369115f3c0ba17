#pragma once
// The training course's dialog, its tip and its certificate. The course
// writes what they say and whether they show (BootCampDialogText,
// BootCampTipText, the presentation record); these draw it, laying a dialog
// out again whenever its text or place changes.
#include <cstdint>
#include <string>

struct QvDialogBoxType;
struct QvDialogBoxInst;
struct QvStaticTextType;
struct QvStaticTextInst;
struct QvTextBoxType;
struct QvTextBoxInst;
struct QvSpriteType;
class CBootCampText;

// What the dialog and the tip share.
class CBootCampDialogBase {
public:
    static constexpr float c_fMargin = 15.0f, c_fTextTop = 51.0f, c_fLineHeight = 14.0f;
    static constexpr float c_fBottomGap = 8.0f, c_fEdge = 12.0f;

    // Formatted as the course formats (a "%s" with no argument gives
    // nothing), cut to the text box's capacity.
    template <class... A>
    void SetText(const std::u16string& format, const A&... args);
    void Release();
    bool IsVisible() const { return m_bVisible; }

    QvDialogBoxInst* Dialog() const { return m_pDialog; }
    QvStaticTextInst* Heading() const { return m_pHeading; }
    QvTextBoxInst* TextBox() const { return m_pText; }
    float DialogX() const { return m_fDialogX; }

protected:
    bool InitBase(const char* dialogName, const char* texture, uint32_t headingColour, uint32_t textColour,
                  int32_t capacity);
    void PutText(const std::u16string& text);
    // Steps 1 and 2 of a layout: the text box's lines counted without drawing.
    float LayOutText(float x, float width);
    // Copies the course's record in; true when it asks for a new layout.
    bool Follow(const CBootCampText& record);
    void UpdateWidgets(float xOffset, QvStaticTextInst* continueLine);
    void RenderWidgets(QvStaticTextInst* continueLine);

    QvDialogBoxType* m_pDialogType = nullptr;
    QvDialogBoxInst* m_pDialog = nullptr;
    QvStaticTextType* m_pHeadingType = nullptr;
    QvStaticTextInst* m_pHeading = nullptr;
    QvTextBoxType* m_pTextType = nullptr;
    QvTextBoxInst* m_pText = nullptr;
    float m_fDialogX = 0.0f;
    bool m_bVisible = false;
    // The record as last laid out.
    std::u16string m_sLaidText;
    float m_fLaidX = -1.0f, m_fLaidWidth = -1.0f;
};

class CBootCampOverlay : public CBootCampDialogBase {
public:
    bool Init();
    void Release();
    void Reset();
    // x and width in virtual-screen units; the bottom edge 8 above the screen's.
    void Layout(float x, float width);
    void Update();
    void Render();
    QvStaticTextInst* ContinueLine() const { return m_pContinue; }

private:
    QvStaticTextType* m_pContinueType = nullptr;
    QvStaticTextInst* m_pContinue = nullptr;
};

class CBootCampTipOverlay : public CBootCampDialogBase {
public:
    bool Init();
    void Release() { CBootCampDialogBase::Release(); }
    void Reset();
    void Layout(float x, float width);
    void Update();
    void Render();
};

class CBootCampCertificate {
public:
    static constexpr uint32_t c_uNameColour = 0xFF28166F;

    bool Init();
    void Release();
    // Rewrites the picture's quad.
    void Reset();
    // The picture, then the logged-in user's name on it.
    void Render();
    const QvSpriteType* Sprite() const { return m_pSprite; }

private:
    QvSpriteType* m_pSprite = nullptr;
};

extern CBootCampOverlay BootCampOverlay;
extern CBootCampTipOverlay BootCampTipOverlay;
extern CBootCampCertificate BootCampCertificate;

// Right justified for the right-to-left language, else left justified: the
// headings, the continue line and both text boxes.
void SetBootCampOverlayJustification(bool rightToLeft);

#include "Control/BootCamp/BootCampTexts.h"

template <class... A>
void CBootCampDialogBase::SetText(const std::u16string& format, const A&... args) {
    PutText(FormatBootCampText(format, {std::u16string(args)...}));
}
