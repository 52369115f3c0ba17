#pragma once
// The seven ready-made render-to-texture kinds. Each Type owns one render-target
// texture (with its own depth-stencil surface) and draws the current scene
// into it with one of the scene passes: the full scene, a black silhouette, an
// unlit pass, a shadow-depth pass, a projection pass, and the scene mirrored
// about or cut by a water plane. Types are created in code (no files), named
// by the caller, reference-counted; a Type whose texture cannot be made is not
// listed. Every Render begins with the texture's BeginScene and a clear and
// ends with its EndScene, so the back buffer is current again afterwards; the
// camera, lights and other states are those the caller has set.
//
// Main thread only.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"
#include "QvSystem/QvTexture/QvTexture.h"
#include "QvSystem/QvTypeInst/QvTypeInst.h"

// The fields and release every kind's Type shares.
template <class TType, class TSystem, TSystem& System>
struct QvRenderTextureRecord : QvTypeRecord<TType, QvNoInst, TSystem, System> {
    uint32_t m_uWidth = 0, m_uHeight = 0;
    QvTextureType* m_pTexture = nullptr; // null for the kinds' no-texture Types

    ~QvRenderTextureRecord() {
        if (m_pTexture) m_pTexture->Release();
    }
    // The texture "QvTexture Type (for <kind> Type "<name>")" of the Type's size.
    bool CreateTexture(Platform::Graphics::Format format);
    // BeginScene on the texture and a clear of target and depth; false without texture.
    bool BeginTarget(uint32_t colour);
    void EndTarget();
};

#define QV_RENDER_TEXTURE_KIND(Kind)                                                                              \
    struct Kind##System;                                                                                          \
    extern Kind##System Kind;                                                                                     \
    struct Kind##Type;
QV_RENDER_TEXTURE_KIND(QvSceneTexture)
QV_RENDER_TEXTURE_KIND(QvBlackTexture)
QV_RENDER_TEXTURE_KIND(QvUnlitTexture)
QV_RENDER_TEXTURE_KIND(QvShadowTexture)
QV_RENDER_TEXTURE_KIND(QvProjectionTexture)
QV_RENDER_TEXTURE_KIND(QvReflectionTexture)
QV_RENDER_TEXTURE_KIND(QvRefractionTexture)
#undef QV_RENDER_TEXTURE_KIND

// A view and a projection matrix (identity at creation) set from a light.
struct QvLightViewMatrices {
    QvMat4 m_View = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
    QvMat4 m_Projection = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
    void SetProjection(float fovY, float aspect, float zNear, float zFar);
    // Looking from eye at the point, with the current scene's up vector.
    void SetView(const QvVec3& eye, const QvVec3& at);
};

struct QvSceneTextureType : QvRenderTextureRecord<QvSceneTextureType, QvSceneTextureSystem, QvSceneTexture> {
    bool m_bHighPrecision = false;
    bool Create();
    void Render(uint32_t clearColour);
};
struct QvBlackTextureType : QvRenderTextureRecord<QvBlackTextureType, QvBlackTextureSystem, QvBlackTexture> {
    bool m_bHighPrecision = false;
    bool Create();
    void Render();
};
struct QvUnlitTextureType : QvRenderTextureRecord<QvUnlitTextureType, QvUnlitTextureSystem, QvUnlitTexture> {
    bool Create();
    void Render();
};
struct QvShadowTextureType : QvRenderTextureRecord<QvShadowTextureType, QvShadowTextureSystem, QvShadowTexture>,
                             QvLightViewMatrices {
    bool m_bNoTexture = false;
    bool Create();
    void Render();
};
struct QvProjectionTextureType
    : QvRenderTextureRecord<QvProjectionTextureType, QvProjectionTextureSystem, QvProjectionTexture>,
      QvLightViewMatrices {
    bool m_bHighPrecision = false;
    bool Create();
    void Render();
};
struct QvReflectionTextureType
    : QvRenderTextureRecord<QvReflectionTextureType, QvReflectionTextureSystem, QvReflectionTexture> {
    bool m_bHighPrecision = false;
    bool m_bNoTexture = false;
    QvVec4 m_Plane = {0, 0, 0, 0};
    bool Create();
    void Render(uint32_t clearColour);
};
struct QvRefractionTextureType
    : QvRenderTextureRecord<QvRefractionTextureType, QvRefractionTextureSystem, QvRefractionTexture> {
    bool m_bHighPrecision = false;
    QvVec4 m_Plane = {0, 0, 0, 0};
    bool Create();
    void Render(uint32_t clearColour);
};

// Allocates and fills a Type, makes its texture and lists it only when that succeeds.
template <class TSystem, class TType, class FFill>
bool QvCreateRenderTextureType(TSystem& system, TType*& out, const char* name, FFill&& fill) {
    out = nullptr;
    TType* type = new (std::nothrow) TType();
    if (!type) {
        QvDebug.Message("[%s] (CreateType) Type \"%s\" creation failed!", TSystem::c_szKind, name);
        return false;
    }
    QvCopyName(type->m_szName, name);
    fill(*type);
    if (!type->Create()) {
        delete type;
        return false;
    }
    QvRecordList<TType>::Append(system.m_pTypeHead, system.m_pTypeTail, type);
    ++system.m_iTypeCount;
    out = type;
    return true;
}

struct QvSceneTextureSystem : QvKindSystem<QvSceneTextureSystem, QvSceneTextureType> {
    static constexpr const char* c_szKind = "QvSceneTexture";
    bool CreateType(QvSceneTextureType*& out, const char* name, uint32_t width, uint32_t height, bool highPrecision);
};
struct QvBlackTextureSystem : QvKindSystem<QvBlackTextureSystem, QvBlackTextureType> {
    static constexpr const char* c_szKind = "QvBlackTexture";
    bool CreateType(QvBlackTextureType*& out, const char* name, uint32_t width, uint32_t height, bool highPrecision);
};
struct QvUnlitTextureSystem : QvKindSystem<QvUnlitTextureSystem, QvUnlitTextureType> {
    static constexpr const char* c_szKind = "QvUnlitTexture";
    bool CreateType(QvUnlitTextureType*& out, const char* name, uint32_t width, uint32_t height);
};
struct QvShadowTextureSystem : QvKindSystem<QvShadowTextureSystem, QvShadowTextureType> {
    static constexpr const char* c_szKind = "QvShadowTexture";
    bool CreateType(QvShadowTextureType*& out, const char* name, uint32_t width, uint32_t height, bool noTexture);
};
struct QvProjectionTextureSystem : QvKindSystem<QvProjectionTextureSystem, QvProjectionTextureType> {
    static constexpr const char* c_szKind = "QvProjectionTexture";
    bool CreateType(QvProjectionTextureType*& out, const char* name, uint32_t width, uint32_t height,
                    bool highPrecision);
};
struct QvReflectionTextureSystem : QvKindSystem<QvReflectionTextureSystem, QvReflectionTextureType> {
    static constexpr const char* c_szKind = "QvReflectionTexture";
    bool CreateType(QvReflectionTextureType*& out, const char* name, uint32_t width, uint32_t height,
                    bool highPrecision, bool noTexture);
};
struct QvRefractionTextureSystem : QvKindSystem<QvRefractionTextureSystem, QvRefractionTextureType> {
    static constexpr const char* c_szKind = "QvRefractionTexture";
    bool CreateType(QvRefractionTextureType*& out, const char* name, uint32_t width, uint32_t height,
                    bool highPrecision);
};
