/*
 * Shows the boot camp's dialog, its tip and its certificate, taking what to show from shared
 * records that it only reads. For the dialog and the tip, Update copies the record through Follow,
 * lays the box out again only if the text or its place changed, and then positions the widgets;
 * Render draws them while visible. Both share the widgets and the measuring of CBootCampDialogBase
 * and differ in layout, colours and screen edge. The certificate is a single sprite with the
 * user's name drawn over it. Init has to come first, since the drawing methods do nothing without
 * their dialog or sprite.
 */
#include "Overlay/BootCampOverlays/BootCampOverlays.h"

#include <cstdio>

#include "Control/BootCamp/BootCampStandIns.h"
#include "FrontEnd/UICommon/UIGlyphFont.h"
#include "Network/LogIn/LogIn.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvStaticText.h"
#include "QvSystem/QvGUI/QvTextBox.h"
#include "QvSystem/QvSprite/QvSprite.h"

CBootCampOverlay BootCampOverlay;
CBootCampTipOverlay BootCampTipOverlay;
CBootCampCertificate BootCampCertificate;

namespace {

constexpr uint32_t c_uYellow = 0xFFFFFF00, c_uWhite = 0xFFFFFFFF, c_uGrey = 0xFF808080;
// White with an alpha of 0x7F, about half, so the match stays visible through the box.
constexpr uint32_t c_uDialogBase = 0x7FFFFFFF;

float ScreenHeight() { return (float)QvConfig.VirtualScreenHeight; }

bool MakeStaticText(QvStaticTextType*& type, QvStaticTextInst*& inst, const char* name, float size, uint32_t colour) {
    // Returning early leaves the type in the caller's pointer, from where the owner's Release
    // frees it.
    if (!QvStaticText.CreateType(type, name, 64)) return false;
    type->SetFont(size, size, size, colour, colour, colour, c_uGrey);
    if (!type->CreateInst(inst, name)) return false;
    inst->m_iStyle = QvFontStyle_Bordered;
    return true;
}

template <class T>
void ReleaseRecord(T*& record) {
    // The pointer is nulled afterwards, so releasing twice or after a partial Init does no harm.
    if (record) record->Release();
    record = nullptr;
}

} // namespace

bool CBootCampDialogBase::InitBase(const char* dialogName, const char* texture, uint32_t headingColour,
                                   uint32_t textColour, int32_t capacity) {
    // Each step needs the one before it: an instance comes from its type, and the type gets its
    // frame and textures first. A failure leaves the parts made so far in the members for Release.
    if (!QvDialogBox.CreateType(m_pDialogType, dialogName)) return false;
    m_pDialogType->SetHorizFrame(0, 32, 32, 0);
    m_pDialogType->SetVertFrame(0, 64, 32, 0);
    if (!m_pDialogType->LoadTextureTypes(texture, texture, texture, texture)) return false;
    if (!m_pDialogType->CreateInst(m_pDialog, dialogName)) return false;
    m_pDialog->BaseCol = c_uDialogBase;
    if (!MakeStaticText(m_pHeadingType, m_pHeading, "Boot Camp Overlay Heading", 20.0f, headingColour)) return false;
    if (!QvTextBox.CreateType(m_pTextType, "Boot Camp Overlay")) return false;
    m_pTextType->SetFont(15.0f, 15.0f, c_fLineHeight, textColour, textColour, textColour, c_uGrey);
    if (!m_pTextType->CreateInst(m_pText, "Boot Camp Overlay", capacity)) return false;
    m_pText->m_iStyle = QvFontStyle_Bordered;
    m_pText->HasFrame = false;
    return true;
}

void CBootCampDialogBase::Release() {
    // Instances are released before the types they were created from.
    ReleaseRecord(m_pText);
    ReleaseRecord(m_pTextType);
    ReleaseRecord(m_pHeading);
    ReleaseRecord(m_pHeadingType);
    ReleaseRecord(m_pDialog);
    ReleaseRecord(m_pDialogType);
    m_sLaidText.clear();
    // Forgetting the laid place makes the next Follow report a change. Even an empty text at x 0
    // differs from -1 and is laid out again.
    m_fLaidX = m_fLaidWidth = -1.0f;
}

void CBootCampDialogBase::PutText(const std::u16string& text) {
    if (m_pText) m_pText->SetText(text.c_str());
}

float CBootCampDialogBase::LayOutText(float x, float width) {
    // Kept as the unshifted position from which UpdateWidgets starts in each frame.
    m_fDialogX = x;
    if (!m_pText) return 0.0f;
    m_pText->SetRect(c_fMargin, c_fTextTop, width - 2.0f * c_fMargin, 0.0f);
    const bool shown = m_pText->TextIsVisible;
    // The box is updated and rendered while hidden just to obtain its line count, which depends on
    // the width set above. The former visibility is put back afterwards. A text that wraps to
    // three lines returns three line heights.
    m_pText->TextIsVisible = false;
    m_pText->Update();
    m_pText->Render();
    m_pText->TextIsVisible = shown;
    return c_fLineHeight * (float)m_pText->m_iLineCount;
}

bool CBootCampDialogBase::Follow(const CBootCampText& record) {
    // Visibility and heading are copied on each call, even when the result is false. A new heading
    // alone causes no layout, as its box has a fixed height.
    m_bVisible = record.m_bVisible;
    if (m_pHeading) m_pHeading->SetText(record.m_sHeading.c_str());
    if (record.m_sText == m_sLaidText && record.m_fLayoutX == m_fLaidX && record.m_fLayoutWidth == m_fLaidWidth)
        return false;
    m_sLaidText = record.m_sText;
    m_fLaidX = record.m_fLayoutX;
    m_fLaidWidth = record.m_fLayoutWidth;
    // The text must be in the box before the caller lays it out, because the layout counts the
    // lines of what the box holds.
    PutText(record.m_sText);
    return true;
}

void CBootCampDialogBase::UpdateWidgets(float xOffset, QvStaticTextInst* continueLine) {
    if (!m_pDialog) return;
    // Computed from the laid position and not from the current one, so the offset does not add up
    // over the frames. A laid x of 40 with an offset of -30 gives 10 each time.
    m_pDialog->m_Position.x = m_fDialogX + xOffset;
    m_pDialog->Update();
    // The heading, text and continue line have rectangles relative to the dialog, so its position
    // is published while they update. It is set back to zero at the end, or widgets updated later
    // would be shifted too.
    QvGUI.DialogPos = m_pDialog->m_Position;
    QvGUI.DialogBaseCol = c_uWhite;
    m_pHeading->Update();
    if (continueLine) continueLine->Update();
    m_pText->Update();
    QvGUI.DialogPos = {0.0f, 0.0f};
}

void CBootCampDialogBase::RenderWidgets(QvStaticTextInst* continueLine) {
    if (!m_pDialog) return;
    // The box is drawn first so that the text lies on top of it.
    m_pDialog->Render();
    m_pHeading->Render();
    if (continueLine) continueLine->Render();
    m_pText->Render();
}

bool CBootCampOverlay::Init() {
    // Frees the widgets of an earlier Init, which makes a repeated call possible without losing
    // them.
    Release();
    if (!InitBase("Boot Camp Overlay", "Game/Overlay/BootCamp/DialogBox", c_uYellow, c_uWhite, 1536)) return false;
    return MakeStaticText(m_pContinueType, m_pContinue, "Boot Camp Overlay Continue", 15.0f, c_uYellow);
}

void CBootCampOverlay::Release() {
    ReleaseRecord(m_pContinue);
    ReleaseRecord(m_pContinueType);
    // The base's method is named in full because this class has its own Release, which would
    // otherwise call itself.
    CBootCampDialogBase::Release();
}

void CBootCampOverlay::Reset() {
    // Hides the dialog only until the next Update, which takes the visibility from the record
    // again. The widgets are kept, but the text will be laid out anew.
    m_bVisible = false;
    m_sLaidText.clear();
    m_fLaidX = m_fLaidWidth = -1.0f;
}

void CBootCampOverlay::Layout(float x, float width) {
    const float t = LayOutText(x, width);
    if (!m_pDialog) return;
    // Adds up the space above the text, the text, a gap of 4, the continue line of 15 and the
    // edge. The top below subtracts the same amounts from the screen height, so the bottom stays
    // fixed and a longer text makes the box grow upwards.
    const float height = t + c_fTextTop + 4.0f + 15.0f + c_fEdge;
    m_pDialog->SetRect(x, ScreenHeight() - c_fBottomGap - c_fEdge - 15.0f - 4.0f - t - c_fTextTop, width, height);
    m_pHeading->SetRect(c_fMargin, c_fEdge, width - 2.0f * c_fMargin, 20.0f);
    m_pContinue->SetRect(c_fMargin, height - c_fEdge - 15.0f, width - 2.0f * c_fMargin, 15.0f);
}

void CBootCampOverlay::Update() {
    const CBootCampDialogText& record = BootCampDialogText;
    if (Follow(record)) Layout(record.m_fLayoutX, record.m_fLayoutWidth);
    if (!m_bVisible || !m_pDialog) return;
    const uint32_t c = record.m_uiHeadingColour;
    // The loop ends before Inactive, so that state keeps the colour it was given at creation.
    for (int32_t s = QvGUIFontSettings::Normal; s < QvGUIFontSettings::Inactive; ++s)
        m_pHeading->m_Settings.m_auTextCol[s] = c;
    // Set in each visible frame and not compared by Follow; its line has a fixed height, so no new
    // layout is needed.
    m_pContinue->SetText(record.m_sContinueText.c_str());
    // On a wide screen the dialog keeps to the left edge.
    UpdateWidgets(-QvConfig.VirtualScreenOffsetX, m_pContinue);
}

void CBootCampOverlay::Render() {
    if (m_bVisible) RenderWidgets(m_pContinue);
}

bool CBootCampTipOverlay::Init() {
    Release();
    // The colours are the reverse of the dialog's, with a white heading over yellow text, and no
    // continue line is made.
    return InitBase("Boot Camp Tip Overlay", "Game/Overlay/BootCamp/TipDialogBox", c_uWhite, c_uYellow, 1024);
}

void CBootCampTipOverlay::Reset() {
    m_bVisible = false;
    m_sLaidText.clear();
    m_fLaidX = m_fLaidWidth = -1.0f;
}

void CBootCampTipOverlay::Layout(float x, float width) {
    const float t = LayOutText(x, width);
    if (!m_pDialog) return;
    // The same bottom-anchored sum as the dialog's, without the 19 units for the gap and the
    // continue line.
    m_pDialog->SetRect(x, ScreenHeight() - c_fBottomGap - c_fEdge - t - c_fTextTop, width, t + c_fTextTop + c_fEdge);
    m_pHeading->SetRect(c_fMargin, c_fEdge, width - 2.0f * c_fMargin, 20.0f);
}

void CBootCampTipOverlay::Update() {
    const CBootCampTipText& record = BootCampTipText;
    if (Follow(record)) Layout(record.m_fLayoutX, record.m_fLayoutWidth);
    // The tip keeps to the right edge.
    if (m_bVisible) UpdateWidgets(QvConfig.VirtualScreenOffsetX, nullptr);
}

void CBootCampTipOverlay::Render() {
    if (m_bVisible) RenderWidgets(nullptr);
}

bool CBootCampCertificate::Init() {
    Release();
    if (!QvSprite.CreateType(m_pSprite, "BootCampCertificate", 1)) return false;
    if (!m_pSprite->LoadEffectType("SM2_2D_VertCol_BaseTex")) return false;
    char texture[96];
    // The language is read here only, so a change of language needs another Init to show.
    std::snprintf(texture, sizeof texture, "Localised/%s/Certificate", QvConfig.LocalLanguage);
    if (!m_pSprite->LoadTextureType(texture)) return false;
    // Needs the sprite, so it comes last; it gives the quad its corners.
    Reset();
    return true;
}

void CBootCampCertificate::Release() { ReleaseRecord(m_pSprite); }

void CBootCampCertificate::Reset() {
    if (!m_pSprite) return;
    // 720 by 540 units, centred at x = 512, the same x the name is centred on.
    QvGUISetQuad(m_pSprite->m_pQuads[0], 152.0f, 36.0f, 872.0f, 576.0f, 0.0f, 0.0f, 1.0f, 1.0f, c_uWhite);
}

void CBootCampCertificate::Render() {
    if (!m_pSprite || !BootCampPresentation.m_bCertificateVisible) return;
    QvGUIDrawSprite(m_pSprite, 1);
    QvGlyphFontInst* font = QvGUI.m_pFontInst;
    // Without a font the certificate still appears, only without the name.
    if (!font) return;
    SetUIGlyphFontStyle(32.0f, 32.0f, c_uNameColour);
    font->m_fShadowOffsetX = font->m_fShadowOffsetY = 1.0f;
    font->m_uShadowColour = 0xFF000000;
    // A peer's or the server's name: drawn as text, never as a format.
    const char16_t* name = LogIn.GetUserName();
    // A null name is drawn as an empty text.
    font->RenderText_PointCentred_Shadowed(512.0f, 338.0f, name ? name : u"");
    RenderUIFontText();
}

void SetBootCampOverlayJustification(bool rightToLeft) {
    const int32_t format = rightToLeft ? QvFontFormat_RightJustified : QvFontFormat_LeftJustified;
    // The base pointers let one loop serve both dialogs; the continue line is handled apart
    // because only the main dialog has one. Widgets that do not exist are skipped and the choice
    // is not remembered, so this has to be called after Init, which makes new instances.
    for (CBootCampDialogBase* d : {(CBootCampDialogBase*)&BootCampOverlay, (CBootCampDialogBase*)&BootCampTipOverlay}) {
        if (d->Heading()) d->Heading()->m_iFormat = format;
        if (d->TextBox()) d->TextBox()->m_iFormat = format;
    }
    if (BootCampOverlay.ContinueLine()) BootCampOverlay.ContinueLine()->m_iFormat = format;
}
