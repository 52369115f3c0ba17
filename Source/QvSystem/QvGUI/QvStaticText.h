#pragma once
// A box of text drawn with the GUI's glyph font, clipped to the box. Its
// colours are picked by state (inactive over selected over mouse-over over
// normal); the owner sets the state flags, the text never does.
//
// Type files "GUI/<name>.stt": the text settings, then the text capacity.
// Inst files ".stti": visible, fit to box, format and style words, position
// and box size, the text quoted.
//
// Texts come from users, servers and language tables: they are copied
// within the Inst's buffer and always terminated, never used as formats.
//
// Main thread only.
#include <cstdint>

#include "QvSystem/QvFont/QvFontDrawing.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvTypeInst/QvTypeInst.h"

struct QvStaticTextSystem;
extern QvStaticTextSystem QvStaticText;
struct QvStaticTextInst;

struct QvStaticTextType : QvTypeRecord<QvStaticTextType, QvStaticTextInst, QvStaticTextSystem, QvStaticText> {
    static constexpr int32_t c_iDefaultLength = 64;
    static constexpr int32_t c_iMaxLength = 16384; // the font Insts' limit

    QvGUIFontSettings m_Settings;
    int32_t m_iMaxLength = c_iDefaultLength; // characters of each Inst's buffer, terminator included

    bool Load();
    bool Save() const;
    // The fields alone, inside a file another kind has open (an icon text's).
    bool Read();
    bool Write() const;

    void SetFont(float charWidth, float charHeight, float lineSpacing, uint32_t normal, uint32_t mouseOver,
                 uint32_t selected, uint32_t inactive) {
        m_Settings.SetFont(charWidth, charHeight, lineSpacing, normal, mouseOver, selected, inactive);
    }
    void SetShadow(float offsetX, float offsetY, uint32_t normal, uint32_t mouseOver, uint32_t selected,
                   uint32_t inactive) {
        m_Settings.SetShadow(offsetX, offsetY, normal, mouseOver, selected, inactive);
    }
};

struct QvStaticTextInst : QvInstRecord<QvStaticTextInst, QvStaticTextType, QvStaticTextSystem, QvStaticText>,
                          QvGUIWidgetState {
    bool IsMouseOver = false;
    bool IsSelected = false;
    bool FitToBox = true;
    QvGUIFontSettings m_Settings; // copied from the Type
    int32_t m_iFormat = QvFontFormat_LeftJustified;
    int32_t m_iStyle = QvFontStyle_Plain;
    uint32_t m_uScreenTextColour = 0, m_uScreenShadowColour = 0;
    char16_t* m_pText = nullptr; // m_iCapacity characters, terminator included
    int32_t m_iCapacity = 0;

    ~QvStaticTextInst();
    bool Init();
    bool Load();
    bool Save() const;
    bool Read();
    bool Write() const;

    // Cut to the buffer and terminated; null is empty.
    void SetText(const char16_t* text);
    void Update();
    void Render();
};

struct QvStaticTextSystem : QvKindSystem<QvStaticTextSystem, QvStaticTextType, QvStaticTextInst> {
    static constexpr const char* c_szKind = "QvStaticText";
    static constexpr bool c_bReleaseTestsInsts = false;
    static constexpr auto c_pTypeDir = &QvConfigSystem::StaticTextTypeDir;
    static constexpr auto c_pTypeExt = &QvConfigSystem::StaticTextTypeExt;
    static constexpr auto c_pInstDir = &QvConfigSystem::StaticTextInstDir;
    static constexpr auto c_pInstExt = &QvConfigSystem::StaticTextInstExt;
    static constexpr int32_t c_iDefaultLength = QvStaticTextType::c_iDefaultLength;

    // Insts of the Type hold maximumLength characters (1 to 16384),
    // terminator included.
    bool CreateType(QvStaticTextType*& out, const char* name, int32_t maximumLength);
    // A new Type has room for 64 characters until its file says otherwise.
    bool LoadType(QvStaticTextType*& out, const char* name) {
        return QvGUILoadType(*this, out, name, c_iDefaultLength);
    }
};
