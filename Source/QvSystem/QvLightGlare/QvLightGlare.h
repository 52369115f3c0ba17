#pragma once
// A glare board over a light source (a floodlight, the sun) whose strength
// follows how much of the source the viewer sees. Each frame the source's mesh
// is drawn twice inside an occlusion query: once before the scene's geometry,
// into nothing but the depth buffer (every pixel it covers), and once after
// the opaque geometry (the pixels still seen). The board's alpha is the
// maximum alpha scaled by the share seen, and the board is turned so that
// its top points along the line from the light to the screen centre.
//
// The Type names the source's mesh and the board's texture and effect; an
// Inst owns its query, the mesh Inst it draws (the owner places it through
// its world matrix) and a billboard Type of one board. The counts hold the
// last measurement; UpdateGlare, called by the owner once per frame, turns
// them into the board.
//
// Main thread only; reading a query waits for the device.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"
#include "QvSystem/QvParticle/QvBatchKind.h"
#include "QvSystem/QvTypeInst/QvPartsKind.h"

struct QvLightGlareSystem;
extern QvLightGlareSystem QvLightGlare;

struct QvLightGlareInst;
struct QvMeshType;
struct QvMeshInst;
struct QvQueryType;
struct QvBillBoardType;

// The texture and effect slots are the board's.
struct QvLightGlareType : QvTypeRecord<QvLightGlareType, QvLightGlareInst, QvLightGlareSystem, QvLightGlare>,
                          QvTextureEffectSlots {
    QvMeshType* m_pMeshType = nullptr; // the light source, one reference

    QvLightGlareType() = default;
    QvLightGlareType(const QvLightGlareType&) = delete;
    QvLightGlareType& operator=(const QvLightGlareType&) = delete;
    ~QvLightGlareType();

    bool Load();
    bool Save() const;

    // Insts made afterwards take the new references; those made before keep
    // what they were made with.
    void SetMeshType(QvMeshType* type);
    // The slot takes the loaded Type (even one whose load failed) in place of its own.
    bool LoadMeshType(const char* name);
};

struct QvLightGlareInst : QvInstRecord<QvLightGlareInst, QvLightGlareType, QvLightGlareSystem, QvLightGlare> {
    bool m_bShown = true;
    bool m_bVisible = true; // rewritten by Cull
    QvQueryType* m_pQuery = nullptr;       // owned
    QvMeshInst* m_pLightSource = nullptr;  // owned; of the Type's mesh Type
    QvBillBoardType* m_pBoard = nullptr;   // owned; one board
    QvVec3 m_vPosition = {0, 0, 0};        // the board's world position
    float m_fSize = 0.0f;                  // half the board's side
    float m_fMaxAlpha = 0.0f;              // 0 to 255, at full visibility
    uint32_t m_uColour = 0;                // RGB; the measurement supplies the alpha
    uint32_t m_uUnoccludedCount = 0;       // pixels of the first query
    uint32_t m_uVisibleCount = 0;          // pixels of the second

    QvLightGlareInst() = default;
    QvLightGlareInst(const QvLightGlareInst&) = delete;
    QvLightGlareInst& operator=(const QvLightGlareInst&) = delete;
    ~QvLightGlareInst();

    bool Load();
    bool Save() const;

    // Moves the Inst to another Type with parts made anew from it; false
    // when a part could not be made.
    bool SetLightGlareType(QvLightGlareType* type);

    // Visible := shown and the source's bounding sphere at its world matrix
    // is in view (never without a mesh Type).
    void Cull();
    // Before the scene's geometry: the source drawn into the depth buffer only.
    void MeasureUnoccluded();
    // After the opaque geometry: the source drawn normally.
    void MeasureVisible();
    // The board at the position, turned towards the screen centre, with the
    // alpha of the last measurement, faced to the current camera.
    void UpdateGlare();
    void Render();

    // The query, the source's mesh Inst and the board, from the Type.
    bool CreateParts();
    void ReleaseParts();
};

struct QvLightGlareSystem : QvPartsKindSystem<QvLightGlareSystem, QvLightGlareType, QvLightGlareInst> {
    static constexpr const char* c_szKind = "QvLightGlare";
    static constexpr auto c_pTypeDir = &QvConfigSystem::LightGlareTypeDir;
    static constexpr auto c_pTypeExt = &QvConfigSystem::LightGlareTypeExt;
    static constexpr auto c_pInstDir = &QvConfigSystem::LightGlareInstDir;
    static constexpr auto c_pInstExt = &QvConfigSystem::LightGlareInstExt;

    // The scene's walks of glares: visibility, the two measurements and the boards.
    static void RegisterWalkers();
    static void CullSceneInsts();
    static void MeasureSceneInstsUnoccluded();
    static void MeasureSceneInstsVisible();
    static void RenderSceneInsts();
};
