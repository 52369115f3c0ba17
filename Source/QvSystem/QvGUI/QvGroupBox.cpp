/*
 * Keeps a framed box and its text label in step. Init creates the sprite and then the label, which
 * the Inst owns until its destructor releases it. Update hands the box's enabled and mouse-over
 * state down to the label, measures the text and places it; Render then opens the top edge by the
 * label width found there, so Update has to come first. Load and Save pass the fields in one
 * shared order, with the label's own fields last.
 */
#include "QvSystem/QvGUI/QvGroupBox.h"

#include "QvSystem/QvFont/QvGlyphFont.h"
#include "QvSystem/QvGUI/QvGUIInput.h"
#include "QvSystem/QvGUI/QvStaticText.h"
#include "QvSystem/QvSprite/QvSprite.h"

QvGroupBoxSystem QvGroupBox;
QV_REGISTER_LEAK_DUMP(QvGroupBox, QvLeakOrder_GUI + 52);

// ---------------------------------------------------------------- Type

bool QvGroupBoxType::Load() {
    return QvGroupBox.LoadTypeFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        return a.ReadFloat(m_LabelOffset.x) && a.ReadFloat(m_LabelOffset.y) && m_HorizFrame.Read() &&
               m_VertFrame.Read() && ReadFrameSlots() && ReadLabel();
    });
}

bool QvGroupBoxType::Save() const {
    return QvGroupBox.SaveTypeFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        return a.WriteFloat(m_LabelOffset.x) && a.WriteSpace() && a.WriteFloat(m_LabelOffset.y) && a.WriteNewLine() &&
               m_HorizFrame.Write() && m_VertFrame.Write() && WriteFrameSlots() && WriteLabel();
    });
}

void QvGroupBoxType::ReleaseTextureType(Texture slot) {
    m_aTextures[slot].Release(QvGUISpritesOf(QvGroupBox, this, &QvGroupBoxInst::m_pSprite));
}

// ---------------------------------------------------------------- Inst

QvGroupBoxInst::~QvGroupBoxInst() {
    if (m_pLabel) m_pLabel->Release();
    QvGUIReleaseSprite(m_pSprite);
}

bool QvGroupBoxInst::Init() {
    if (!QvGUICreateSprite(m_pSprite, "", "QvGroupBox Inst", m_szName, 8)) return false;
    char part[c_iQvNameSize + 64];
    std::snprintf(part, sizeof part, "Label QvStaticText Inst (for QvGroupBox Inst \"%s\")", m_szName);
    return QvStaticText.CreateInst(m_pType ? m_pType->m_pLabelType : nullptr, m_pLabel, part);
}

bool QvGroupBoxInst::Load() {
    return QvGroupBox.LoadInstFile(*this, [this] { return ReadFrameState() && m_pLabel->Read(); });
}

bool QvGroupBoxInst::Save() const {
    return QvGroupBox.SaveInstFile(*this, [this] { return WriteFrameState() && m_pLabel->Write(); });
}

void QvGroupBoxInst::Update() {
    UpdateFrame(m_pType);
    m_pLabel->IsActive = IsEnabled;
    m_pLabel->IsMouseOver = IsMouseOver;
    const QvGUIFontSettings& s =
        m_pType && m_pType->m_pLabelType ? m_pType->m_pLabelType->m_Settings : m_pLabel->m_Settings;
    float width = 0.0f;
    if (QvGlyphFontInst* font = QvGUI.m_pFontInst) {
        // The font Inst is shared, so its character size has to be set before the text is
        // measured. With no font the width stays 0 and the opening is just twice the label offset.
        font->m_fCharacterWidth = s.m_fCharWidth;
        font->m_fCharacterHeight = s.m_fCharHeight;
        font->m_uColour = s.m_auTextCol[QvGUIFontSettings::Normal];
        width = font->GetTextWidth(m_pLabel->m_pText);
    }
    // Half a character height upwards centres the text on the top edge: a box at y 100 with
    // 16-high characters and no offset puts the label from 92 to 108.
    const float border = m_pType ? (float)m_pType->m_HorizFrame.m_iStartBorder : 0.0f;
    const QvVec2 offset = m_pType ? m_pType->m_LabelOffset : QvVec2{0.0f, 0.0f};
    // Dialog-relative: the label adds the dialog's place itself.
    m_pLabel->SetRect(m_Position.x + border + offset.x, m_Position.y - s.m_fCharHeight * 0.5f + offset.y, width,
                      s.m_fCharHeight);
    // Comes last so that the label works from the state and rectangle set above.
    m_pLabel->Update();
}

void QvGroupBoxInst::Render() {
    if (!m_bShown) return;
    // Without a Type only the label is drawn. With a label offset of 4 and a label 50 wide the
    // opening is 58.
    if (const QvGroupBoxType* t = m_pType)
        QvGUI.RenderHollowFrame(m_pSprite, t->m_aTextures[QvGroupBoxType::Normal].m_pType, t->m_HorizFrame,
                                t->m_VertFrame, m_ScreenPos.x, m_ScreenPos.y, m_Size.x, m_Size.y,
                                2.0f * t->m_LabelOffset.x + m_pLabel->m_Size.x, m_uScreenColour);
    m_pLabel->Render();
}
