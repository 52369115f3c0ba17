#pragma once
// A soft beam of light: a quad from a start point along a vector, as wide as
// twice its half width, turned about its axis to face the camera and drawn
// additively without depth writes. It fades out as the view comes to look
// along the beam (factor 1 - q^4, q the cosine between the beam and the line
// to the camera), from a start alpha to an end alpha along its length.
//
// The Type holds the texture and the effect; an Inst owns a dynamic mesh of
// four world-space vertices and two faces with an emissive, two-sided,
// blended material. The owner sets the beam and calls UpdateBeam once per
// frame; the scene's walkers cull and draw it.
//
// Main thread only.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"
#include "QvSystem/QvParticle/QvBatchKind.h"
#include "QvSystem/QvTypeInst/QvPartsKind.h"

struct QvLightBeamSystem;
extern QvLightBeamSystem QvLightBeam;

struct QvLightBeamInst;
struct QvDynMeshType;

// The texture and effect slots are the beam material's; beams built after a
// change take the new references.
struct QvLightBeamType : QvTypeRecord<QvLightBeamType, QvLightBeamInst, QvLightBeamSystem, QvLightBeam>,
                         QvTextureEffectSlots {
    bool Load();
    bool Save() const;
};

struct QvLightBeamInst : QvInstRecord<QvLightBeamInst, QvLightBeamType, QvLightBeamSystem, QvLightBeam> {
    bool m_bShown = true;
    bool m_bVisible = true;          // rewritten by Cull
    QvDynMeshType* m_pMesh = nullptr; // owned; four vertices, two faces
    QvVec3 m_vStart = {0, 0, 0};
    QvVec3 m_vVector = {0, 0, 0};    // from the start to the end
    float m_fHalfWidth = 0.0f;
    float m_fStartAlpha = 0.0f;      // 0 to 255
    float m_fEndAlpha = 0.0f;
    uint32_t m_uColour = 0;          // RGB; the fade supplies the alpha

    QvLightBeamInst() = default;
    QvLightBeamInst(const QvLightBeamInst&) = delete;
    QvLightBeamInst& operator=(const QvLightBeamInst&) = delete;
    ~QvLightBeamInst();

    bool Load();
    bool Save() const;

    // Moves the Inst to another Type with the mesh built anew from it; false
    // when it could not be built.
    bool SetLightBeamType(QvLightBeamType* type);

    // The quad facing the current camera, with the alphas faded by the view.
    void UpdateBeam();
    // Visible := shown and the sphere about the beam's midpoint (radius half
    // its length plus its half width) is in view.
    void Cull();
    void Render();

    // The mesh: texture pairs, faces, and the material from the Type.
    bool CreateParts();
    void ReleaseParts();
};

struct QvLightBeamSystem : QvPartsKindSystem<QvLightBeamSystem, QvLightBeamType, QvLightBeamInst> {
    static constexpr const char* c_szKind = "QvLightBeam";
    static constexpr auto c_pTypeDir = &QvConfigSystem::LightBeamTypeDir;
    static constexpr auto c_pTypeExt = &QvConfigSystem::LightBeamTypeExt;
    static constexpr auto c_pInstDir = &QvConfigSystem::LightBeamInstDir;
    static constexpr auto c_pInstExt = &QvConfigSystem::LightBeamInstExt;

    // The scene's walks of beams: visibility and drawing.
    static void RegisterWalkers();
    static void CullSceneInsts();
    static void RenderSceneInsts();
};
