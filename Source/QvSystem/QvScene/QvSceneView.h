#pragma once
// What the drawing code of materials, render pipelines and render-target
// textures reads of the scene, the camera and the lights, in one place: the
// wireframe switch and cull mode, the current scene's ambient colour, fog and
// up vector, the pass planes, the current camera's position, the lights in
// device slots 0 and 1, and the light matrices. Without a current scene or
// camera it answers neutral values (no fog, black ambient, up z, the origin)
// and the walks draw nothing.
//
// Main thread only.
#include <cstdint>

#include "Platform/Graphics/Device/GraphicsTypes.h"
#include "QvSystem/QvMaths/QvMaths.h"
#include "QvSystem/QvScene/QvScene.h"

struct QvSceneViewSystem {
    bool Wireframe() const;
    uint32_t CullMode() const;
    QvVec4 AmbientCol() const;
    bool FogEnabled() const;
    QvVec3 UpVector() const;
    const QvVec4& ReflectionPlane() const;
    const QvVec4& RefractionPlane() const;
    const QvVec4& MurkyCol() const;
    QvVec3 CameraWorldPos() const;
    // The light record in a device slot the effects read (0 or 1); null when none.
    const Platform::Graphics::Light* EffectLight(int slot) const;
    // The selected light matrices (CurrentLightIndex) and a light's view x projection.
    int32_t LightIndex() const;
    void StoreLightMatrices(const QvMat4& view, const QvMat4& projection);
    QvMat4 ShadowLightViewProj(int index) const;

    void Walk(QvSceneWalk walk) const;
    void SetFogStates() const;
    void ClearFogStates() const;
    // The reflection pass about the plane, and back to the camera's view.
    void BeginReflection(const QvVec4& plane);
    void EndReflection();
    void SetRefractionPlane(const QvVec4& plane);
};

extern QvSceneViewSystem QvSceneView;
