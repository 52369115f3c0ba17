#include "QvSystem/QvGUI/QvGUIInput.h"

#include "QvSystem/QvFont/QvGlyphFont.h"
#include "QvSystem/QvGUI/QvMouse.h"
#include "QvSystem/QvSprite/QvSprite.h"

bool QvGUIBeginInput(QvGUIWidgetState& widget) {
    widget.m_bShown = QvGUI.DialogIsVisible && widget.IsVisible;
    widget.m_ScreenPos = {widget.m_Position.x + QvGUI.DialogPos.x, widget.m_Position.y + QvGUI.DialogPos.y};
    return QvGUI.DialogIsActive && widget.IsActive;
}

bool QvGUIMouseInside(const QvGUIWidgetState& widget, bool input) {
    const QvMouseType* mouse = QvGUI.m_pMouse;
    if (!widget.m_bShown || !input || !mouse || !QvGUISystem::WindowHasFocus()) return false;
    const QvVec2 at = mouse->m_Position, p = widget.m_ScreenPos, s = widget.m_Size;
    return at.x >= p.x && at.x < p.x + s.x && at.y >= p.y && at.y < p.y + s.y;
}

QvGlyphFontInst* QvGUIFontFor(const QvGUIFontSettings& settings, uint32_t textColour, uint32_t shadowColour) {
    QvGlyphFontInst* font = QvGUI.m_pFontInst;
    if (!font || !font->m_pSprite) return nullptr;
    font->m_pSprite->m_iCount = 0;
    font->m_fCharacterWidth = settings.m_fCharWidth;
    font->m_fCharacterHeight = settings.m_fCharHeight;
    font->m_uColour = textColour;
    font->m_fShadowOffsetX = settings.m_fShadowOffsetX;
    font->m_fShadowOffsetY = settings.m_fShadowOffsetY;
    font->m_uShadowColour = shadowColour;
    return font;
}

void QvGUIFlushFont(QvGlyphFontInst* font) {
    font->m_pSprite->UpdateVertBuf();
    font->m_pSprite->Render(c_QvBatch2DIdentity);
}
