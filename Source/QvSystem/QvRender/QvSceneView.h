#pragma once
// STAND-IN: fixed scene defaults until the scene, camera and light kinds fill
// this view.
// What the drawing code of materials, render pipelines and render-target
// textures reads of the scene: the global wireframe switch, the cull mode, the
// current scene's ambient colour, fog and planes, the current camera, the
// device lights and the shadow lights' matrices, and the per-kind scene walkers
// the render-target passes run. The scene kinds fill it; until they exist it
// holds the defaults below and walks nothing.
//
// Main thread only.
#include <cstdint>

#include "Platform/Graphics/Device/GraphicsTypes.h"
#include "QvSystem/QvMaths/QvMaths.h"

// The walks of the current scene's Insts that the render-target passes make,
// each over the kinds the comment names.
enum QvSceneWalk : int {
    QvSceneWalk_GlareVisibility,       // light glares: visibility
    QvSceneWalk_GlareFirstQuery,       // light glares: first occlusion query
    QvSceneWalk_BeamVisibility,        // light beams: visibility
    QvSceneWalk_Solids,                // meshes, models, skins, dynamic meshes, dynamic models: visibility, LOD, drawing
    QvSceneWalk_Lines,                 // lines: visibility and drawing
    QvSceneWalk_GlareSecondQuery,      // light glares: second occlusion query
    QvSceneWalk_Translucents,          // fragments, particles, billboards: visibility and drawing
    QvSceneWalk_Glares,                // light glares: the glare images
    QvSceneWalk_Beams,                 // light beams: drawing
    QvSceneWalk_BlackSolids,           // the black pass of the five solid kinds
    QvSceneWalk_UnlitSolids,           // the unlit pass
    QvSceneWalk_ShadowSolids,          // the shadow pass
    QvSceneWalk_ProjectionSolids,      // the projection pass
    QvSceneWalk_ReflectionSolids,      // the reflection pass of the solid kinds and lines
    QvSceneWalk_ReflectionTranslucents, // the reflection pass of fragments, particles, billboards
    QvSceneWalk_RefractionSolids,      // the refraction pass of the solid kinds and lines
    QvSceneWalk_RefractionTranslucents,
    QvSceneWalk_Count
};

struct QvSceneViewSystem {
    static constexpr int c_iShadowLights = 4;
    static constexpr int c_iMaxLights = 8;

    bool m_bWireframe = false;
    uint32_t m_uCullMode = Platform::Graphics::CULL_CW; // the reflection view reverses it
    QvVec4 m_AmbientCol = {0, 0, 0, 0};
    // The current scene's fog: SetFogStates puts it on the device.
    bool m_bFog = false;
    uint32_t m_uFogColour = 0;
    float m_fFogStart = 0.0f, m_fFogEnd = 1.0f;
    QvVec3 m_UpVector = {0, 0, 1};
    QvVec4 m_ReflectionPlane = {0, 0, 0, 0}, m_RefractionPlane = {0, 0, 0, 0}, m_MurkyCol = {0, 0, 0, 0};
    // The current camera.
    QvVec3 m_CameraWorldPos = {0, 0, 0};
    QvMat4 m_CameraView = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
    float m_fCameraFovY = 0.785398f, m_fCameraAspect = 4.0f / 3.0f, m_fCameraNear = 1.0f, m_fCameraFar = 10000.0f;
    // The scene's lights by device slot (null: the slot holds none).
    int32_t m_iLightCount = 0;
    const Platform::Graphics::Light* m_pLights[c_iMaxLights] = {};
    // The shadow lights' matrices and the slot the current one is in.
    QvMat4 m_LightViews[c_iShadowLights] = {};
    QvMat4 m_LightProjs[c_iShadowLights] = {};
    int32_t m_iLightSlot = 0;
    // The per-kind scene walkers, one per walk; null walks nothing.
    void (*m_pfnWalk[QvSceneWalk_Count])() = {};

    void Walk(QvSceneWalk walk) const {
        if (walk >= 0 && walk < QvSceneWalk_Count && m_pfnWalk[walk]) m_pfnWalk[walk]();
    }
    // The current scene's fog on the device, and fog off again (colour 0, end 1.0).
    void SetFogStates() const;
    void ClearFogStates() const;
    // The view mirrored about the reflection plane with a projection from the
    // camera, and the culling order reversed; EndReflection puts it back.
    void BeginReflection();
    void EndReflection();
    // The current shadow light's view x projection.
    QvMat4 ShadowLightViewProj(int slot) const;
};

extern QvSceneViewSystem QvSceneView;
