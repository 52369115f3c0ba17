#include "QvSystem/QvGUI/QvStaticText.h"

#include <new>

#include "QvSystem/QvFont/QvGlyphFont.h"
#include "QvSystem/QvGUI/QvGUIInput.h"
#include "QvSystem/QvGraph9/QvGraph9.h"

QvStaticTextSystem QvStaticText;
QV_REGISTER_LEAK_DUMP(QvStaticText, QvLeakOrder_GUI + 10);

bool QvStaticTextSystem::CreateType(QvStaticTextType*& out, const char* name, int32_t maximumLength) {
    out = nullptr;
    if (maximumLength < 1 || maximumLength > QvStaticTextType::c_iMaxLength) {
        QvDebug.Message("[QvStaticText] (CreateType) Type \"%s\" creation failed!", name);
        return false;
    }
    if (!QvKindSystem::CreateType(out, name)) return false;
    out->m_iMaxLength = maximumLength;
    return true;
}

bool QvStaticTextType::Read() {
    int32_t length = 0;
    if (!m_Settings.Load() || !QvAssetData.ReadInt(length)) return false;
    if (length < 1 || length > c_iMaxLength) {
        QvDebug.Message("[QvStaticText] (Type Load) Type \"%s\" has a maximum length of %d, outside 1 to %d!", m_szName,
                        length, c_iMaxLength);
        return false;
    }
    m_iMaxLength = length;
    return true;
}

bool QvStaticTextType::Write() const {
    return m_Settings.Save() && QvAssetData.WriteInt(m_iMaxLength) && QvAssetData.WriteNewLine();
}

bool QvStaticTextType::Load() {
    return QvStaticText.LoadTypeFile(*this, [this] { return Read(); });
}

bool QvStaticTextType::Save() const {
    return QvStaticText.SaveTypeFile(*this, [this] { return Write(); });
}

QvStaticTextInst::~QvStaticTextInst() { delete[] m_pText; }

bool QvStaticTextInst::Init() {
    m_iCapacity = m_pType ? m_pType->m_iMaxLength : QvStaticTextType::c_iDefaultLength;
    m_pText = new (std::nothrow) char16_t[(size_t)m_iCapacity]();
    if (m_pType) m_Settings.Copy(m_pType->m_Settings);
    return m_pText != nullptr;
}

bool QvStaticTextInst::Read() {
    QvAssetDataSystem& a = QvAssetData;
    bool ok = a.ReadBool(IsVisible) && a.ReadBool(FitToBox) && a.ReadFontFormatModeLabel(m_iFormat) &&
              a.ReadFontStyleModeLabel(m_iStyle) && a.ReadVec2(m_Position) && a.ReadVec2(m_Size);
    ok = ok && a.ReadQuotedStringX(m_pText, m_iCapacity);
    m_pText[m_iCapacity - 1] = 0;
    return ok;
}

bool QvStaticTextInst::Write() const {
    QvAssetDataSystem& a = QvAssetData;
    return a.WriteBool(IsVisible) && a.WriteNewLine() && a.WriteBool(FitToBox) && a.WriteNewLine() &&
           a.WriteFontFormatModeLabel(m_iFormat) && a.WriteNewLine() && a.WriteFontStyleModeLabel(m_iStyle) &&
           a.WriteNewLine() && a.WriteVec2(m_Position, 0, 1) && a.WriteSpace() && a.WriteVec2(m_Size, 0, 1) &&
           a.WriteNewLine() && a.WriteQuotedStringX(m_pText, m_iCapacity) && a.WriteNewLine();
}

bool QvStaticTextInst::Load() {
    return QvStaticText.LoadInstFile(*this, [this] { return Read(); });
}

bool QvStaticTextInst::Save() const {
    return QvStaticText.SaveInstFile(*this, [this] { return Write(); });
}

void QvStaticTextInst::SetText(const char16_t* text) {
    int32_t n = 0;
    for (; text && text[n] && n < m_iCapacity - 1; ++n) m_pText[n] = text[n];
    m_pText[n] = 0;
}

void QvStaticTextInst::Update() {
    if (!UpdateShown()) return;
    const QvGUIFontSettings::State state = QvGUIFontSettings::Pick(IsActive, IsSelected, IsMouseOver);
    m_uScreenTextColour = QvGUI.ModulateCol(QvGUI.DialogBaseCol, m_Settings.m_auTextCol[state]);
    m_uScreenShadowColour = QvGUI.ModulateCol(QvGUI.DialogBaseCol, m_Settings.m_auShadowCol[state]);
}

void QvStaticTextInst::Render() {
    if (!m_bShown) return;
    QvGlyphFontInst* font = QvGUIFontFor(m_Settings, m_uScreenTextColour, m_uScreenShadowColour);
    if (!font) return;
    QvGraph9.SetScissorRect(m_ScreenPos.x, m_ScreenPos.y, m_ScreenPos.x + m_Size.x, m_ScreenPos.y + m_Size.y);
    QvGraph9.EnableScissorTest();
    font->RenderText(m_ScreenPos.x, m_ScreenPos.y, m_Size.x, m_pText, m_iFormat, m_iStyle, FitToBox);
    QvGUIFlushFont(font);
    QvGraph9.DisableScissorTest();
}
