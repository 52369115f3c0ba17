#pragma once
// An icon beside a static text: the label of text buttons and headings. The
// icon is there when the Inst's icon Type has an active texture (front-end
// code puts one on by setting it); a centred label is then centred in the
// space beside its icon, with the icon just left of the text.
//
// Type files "GUI/<name>.ict": the static text Type's fields, then the text
// capacity, the gap between icon and text and the icon's y offset. Inst
// files ".icti": the icon's static graph Type and Inst fields, then the
// static text Inst's.
//
// Main thread only.
#include <cstdint>

#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvTypeInst/QvTypeInst.h"

struct QvIconTextSystem;
extern QvIconTextSystem QvIconText;
struct QvIconTextInst;
struct QvStaticTextType;
struct QvStaticTextInst;
struct QvStaticGraphType;
struct QvStaticGraphInst;

struct QvIconTextType : QvTypeRecord<QvIconTextType, QvIconTextInst, QvIconTextSystem, QvIconText> {
    QvStaticTextType* m_pTextType = nullptr; // owned
    int32_t m_iMaxLength = 64;
    float m_fIconGap = 0.0f;
    float m_fIconYOffset = 0.0f;

    ~QvIconTextType();
    bool Load();
    bool Save() const;
    // The fields alone, inside a file another kind has open (a text button's).
    bool Read();
    bool Write() const;
};

struct QvIconTextInst : QvInstRecord<QvIconTextInst, QvIconTextType, QvIconTextSystem, QvIconText> {
    QvStaticGraphType* m_pIconType = nullptr; // all three owned
    QvStaticGraphInst* m_pIcon = nullptr;
    QvStaticTextInst* m_pText = nullptr;

    ~QvIconTextInst();
    bool Init();
    bool Load();
    bool Save() const;
    bool Read();
    bool Write() const;

    bool HasIcon() const;
    void Update();
    void Render();
};

struct QvIconTextSystem : QvKindSystem<QvIconTextSystem, QvIconTextType, QvIconTextInst> {
    static constexpr const char* c_szKind = "QvIconText";
    static constexpr bool c_bReleaseTestsInsts = false;
    static constexpr auto c_pTypeDir = &QvConfigSystem::IconTextTypeDir;
    static constexpr auto c_pTypeExt = &QvConfigSystem::IconTextTypeExt;
    static constexpr auto c_pInstDir = &QvConfigSystem::IconTextInstDir;
    static constexpr auto c_pInstExt = &QvConfigSystem::IconTextInstExt;
    static constexpr int32_t c_iDefaultLength = 64;

    // With its static text Type of that capacity (1 to 16384).
    bool CreateType(QvIconTextType*& out, const char* name, int32_t maximumLength);
    // A new Type has room for 64 characters until its file says otherwise.
    bool LoadType(QvIconTextType*& out, const char* name) {
        return QvGUILoadType(*this, out, name, c_iDefaultLength);
    }
};
