#pragma once
// The engine kind for programmable shading: each Type is one effect file
// (Effect.h gives the text form), loaded once by name and shared through its
// reference count. At load the Type looks up, once, the handles of the fixed
// vocabulary of parameters below, so drawing code sets them without looking
// names up; a parameter the effect does not declare has handle 0 and setting
// it does nothing.
//
// Main thread only.
#include <cstdint>

#include "Platform/Graphics/Device/Effect.h"
#include "QvSystem/QvMaths/QvMaths.h"
#include "QvSystem/QvTypeInst/QvTypeInst.h"

struct QvEffectSystem;
extern QvEffectSystem QvEffect;

struct QvEffectType : QvTypeRecord<QvEffectType, QvNoInst, QvEffectSystem, QvEffect> {
    static constexpr int c_iMaxLights = 2;
    static constexpr int c_iMaxTextures = 8;
    using Handle = Platform::Graphics::EffectHandle;

    Platform::Graphics::Effect* m_pEffect = nullptr;
    Handle m_hWorldAmbientCol = 0;
    Handle m_hLightViewProj[c_iMaxLights] = {};
    Handle m_hLightWorldPos[c_iMaxLights] = {};
    Handle m_hLightWorldDir[c_iMaxLights] = {};
    Handle m_hLightCol[c_iMaxLights] = {};
    Handle m_hLightCosTheta[c_iMaxLights] = {};
    Handle m_hLightRange[c_iMaxLights] = {};
    Handle m_hCameraWorldPos = 0, m_hCameraViewProj = 0, m_hObjectWorld = 0;
    Handle m_hMaterialEmissiveCol = 0, m_hMaterialAmbientCol = 0, m_hMaterialDiffuseCol = 0, m_hMaterialSpecularCol = 0;
    Handle m_hMaterialSpecularPower = 0, m_hMaterialAlphaValue = 0;
    Handle m_hReflectionPlaneConst = 0, m_hRefractionPlaneConst = 0, m_hMurkyCol = 0, m_hDataValues = 0;
    // (width, height, left, top) of the viewport, for effects whose vertices
    // come in screen pixels (the 2-D kinds set it).
    Handle m_hScreenSize = 0;
    Handle m_hTexture[c_iMaxTextures] = {};

    ~QvEffectType();
    bool Load();
    bool Invalidate(); // the effect's lost-device step, with its message on failure
    bool Restore();

    void SetWorldAmbientCol(const QvVec4& colour);
    void SetLightViewProj(int light, const QvMat4& matrix);
    void SetLightWorldPos(int light, const QvVec4& position);
    void SetLightWorldDir(int light, const QvVec4& direction);
    void SetLightCol(int light, const QvVec4& colour);
    void SetLightCosTheta(int light, float cosTheta);
    void SetLightRange(int light, float range);
    void SetCameraWorldPos(const QvVec4& position);
    void SetCameraViewProj(const QvMat4& matrix);
    void SetObjectWorld(const QvMat4& matrix);
    void SetMaterialEmissiveCol(const QvVec4& colour);
    void SetMaterialAmbientCol(const QvVec4& colour);
    void SetMaterialDiffuseCol(const QvVec4& colour);
    void SetMaterialSpecularCol(const QvVec4& colour);
    void SetMaterialSpecularPower(float power);
    void SetMaterialAlphaValue(float alpha);
    void SetReflectionPlaneConst(const QvVec4& plane);
    void SetRefractionPlaneConst(const QvVec4& plane);
    void SetMurkyCol(const QvVec4& colour);
    void SetDataValues(const QvVec4& values);
    void SetScreenSize(const QvVec4& size);
    void SetTexture(int index, Platform::Graphics::Texture* texture);
};

struct QvEffectSystem : QvKindSystem<QvEffectSystem, QvEffectType> {
    static constexpr const char* c_szKind = "QvEffect";
    static constexpr auto c_pTypeDir = &QvConfigSystem::EffectTypeDir;
    static constexpr auto c_pTypeExt = &QvConfigSystem::EffectTypeExt;

    // The Type of that name (Refs + 1), or a new one loaded from its file; the
    // answer is whether it is loaded.
    bool LoadType(QvEffectType*& out, const char* name);
};

// The device-reset walkers QvGraph9 calls for this kind.
bool QvEffect_InvalidateTypes();
bool QvEffect_RestoreTypes();
