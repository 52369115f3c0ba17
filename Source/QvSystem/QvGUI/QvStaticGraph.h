#pragma once
// A framed picture: the Type's active or inactive texture drawn as a
// 9-slice frame over the Inst's rectangle.
//
// Type files "GUI/<name>.stg": horizontal frame, vertical frame, active and
// inactive texture names ("NULL" for none). Inst files ".stgi": visible,
// active, position and size, colour.
//
// Main thread only.
#include <cstdint>

#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvTypeInst/QvTypeInst.h"

struct QvStaticGraphSystem;
extern QvStaticGraphSystem QvStaticGraph;
struct QvStaticGraphInst;

struct QvStaticGraphType : QvTypeRecord<QvStaticGraphType, QvStaticGraphInst, QvStaticGraphSystem, QvStaticGraph> {
    QvGUIFrame m_HorizFrame, m_VertFrame;
    QvGUITextureSlot m_ActiveTexture, m_InactiveTexture;

    bool Load();
    bool Save() const;
    // The fields alone, inside a file another kind has open (an icon text's).
    bool Read();
    bool Write() const;

    void SetHorizFrame(int32_t a, int32_t b, int32_t c, int32_t d) { m_HorizFrame.Set(a, b, c, d); }
    void SetVertFrame(int32_t a, int32_t b, int32_t c, int32_t d) { m_VertFrame.Set(a, b, c, d); }
    // Either name may be null (that slot stays as it is).
    bool LoadTextureTypes(const char* active, const char* inactive);
    void SetActiveTextureType(QvTextureType* texture) { m_ActiveTexture.Set(texture); }
    void SetInactiveTextureType(QvTextureType* texture) { m_InactiveTexture.Set(texture); }
    // Insts showing the texture lose it first.
    void ReleaseActiveTextureType();
    void ReleaseInactiveTextureType();
    bool HasIcon() const { return m_ActiveTexture.m_pType != nullptr; }
};

struct QvStaticGraphInst : QvInstRecord<QvStaticGraphInst, QvStaticGraphType, QvStaticGraphSystem, QvStaticGraph>,
                           QvGUIWidgetState {
    uint32_t m_uColour = 0xFFFFFFFF;
    uint32_t m_uScreenColour = 0xFFFFFFFF;
    QvSpriteType* m_pSprite = nullptr; // 9 quads

    ~QvStaticGraphInst();
    bool Init();
    bool Load();
    bool Save() const;
    bool Read();
    bool Write() const;

    void Update();
    void Render();
};

struct QvStaticGraphSystem : QvKindSystem<QvStaticGraphSystem, QvStaticGraphType, QvStaticGraphInst> {
    static constexpr const char* c_szKind = "QvStaticGraph";
    static constexpr bool c_bReleaseTestsInsts = false;
    static constexpr auto c_pTypeDir = &QvConfigSystem::StaticGraphTypeDir;
    static constexpr auto c_pTypeExt = &QvConfigSystem::StaticGraphTypeExt;
    static constexpr auto c_pInstDir = &QvConfigSystem::StaticGraphInstDir;
    static constexpr auto c_pInstExt = &QvConfigSystem::StaticGraphInstExt;
};
