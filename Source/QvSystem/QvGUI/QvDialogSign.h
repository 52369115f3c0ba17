#pragma once
// The sign picture of message windows: a static graph showing one of four
// textures chosen by the Inst's index (the front end loads information,
// question, exclamation and error pictures); any other index shows none.
// The Insts of one Type share its static graph Type, but each graph Inst's
// sprite takes the texture at its own update, so signs with different
// indices each keep their picture.
//
// Type files "GUI/<name>.sgn": the four texture names ("NULL" for none).
// Inst files ".sgni": position, size, colour, then the static graph Inst's
// fields. The owner places and colours the graph Inst.
//
// Main thread only.
#include <cstdint>

#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvGUISlot.h"
#include "QvSystem/QvTypeInst/QvTypeInst.h"

struct QvDialogSignSystem;
extern QvDialogSignSystem QvDialogSign;
struct QvDialogSignInst;
struct QvStaticGraphType;
struct QvStaticGraphInst;

struct QvDialogSignType : QvTypeRecord<QvDialogSignType, QvDialogSignInst, QvDialogSignSystem, QvDialogSign> {
    static constexpr int32_t c_iSigns = 4;

    QvGUITexture m_aSigns[c_iSigns];
    QvStaticGraphType* m_pGraphType = nullptr; // owned

    ~QvDialogSignType();
    bool Load();
    bool Save() const;
    // The fields alone, inside a file another kind has open (an alert box's).
    bool Read();
    bool Write() const;

    // Each name optional.
    bool LoadTextureTypes(const char* sign0, const char* sign1, const char* sign2, const char* sign3);
    // Per slot (0 to 3; any other does nothing and answers false or null).
    bool CreateSignTextureType(int32_t slot, const char* name);
    bool LoadSignTextureType(int32_t slot, const char* name);
    QvTextureType* SetSignTextureType(int32_t slot, QvTextureType* type);
    QvTextureType* SetSign0TextureType(QvTextureType* type) { return SetSignTextureType(0, type); }
    QvTextureType* SetSign1TextureType(QvTextureType* type) { return SetSignTextureType(1, type); }
    QvTextureType* SetSign2TextureType(QvTextureType* type) { return SetSignTextureType(2, type); }
    QvTextureType* SetSign3TextureType(QvTextureType* type) { return SetSignTextureType(3, type); }
};

struct QvDialogSignInst : QvInstRecord<QvDialogSignInst, QvDialogSignType, QvDialogSignSystem, QvDialogSign> {
    int32_t m_iSignIndex = 0;
    QvVec2 m_Position = {0.0f, 0.0f};
    QvVec2 m_Size = {0.0f, 0.0f};
    uint32_t m_uColour = 0xFFFFFFFF;
    QvSpriteType* m_pSprite = nullptr; // 1 quad, the whole picture
    QvStaticGraphInst* m_pGraph = nullptr; // owned, of the Type's graph Type

    ~QvDialogSignInst();
    bool Init();
    bool Load();
    bool Save() const;
    bool Read();
    bool Write() const;

    void Update();
    void Render();
};

struct QvDialogSignSystem : QvKindSystem<QvDialogSignSystem, QvDialogSignType, QvDialogSignInst> {
    static constexpr const char* c_szKind = "QvDialogSign";
    static constexpr bool c_bReleaseTestsInsts = false;
    static constexpr auto c_pTypeDir = &QvConfigSystem::DialogSignTypeDir;
    static constexpr auto c_pTypeExt = &QvConfigSystem::DialogSignTypeExt;
    static constexpr auto c_pInstDir = &QvConfigSystem::DialogSignInstDir;
    static constexpr auto c_pInstExt = &QvConfigSystem::DialogSignInstExt;

    // With its static graph Type; none at all when that cannot be made.
    bool CreateType(QvDialogSignType*& out, const char* name);
    bool LoadType(QvDialogSignType*& out, const char* name) { return QvGUILoadType(*this, out, name); }
};
