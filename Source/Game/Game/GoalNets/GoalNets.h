#pragma once
// The two goal nets: cloth grids folded into roof, back and sides, simulated
// only for a while after the ball touches them. Contact pushes the ball back
// and slows it, inside the simulation step and the same on every peer, so a
// net's moving state can be copied out and put back with the match's records.
//
// A drawn match draws each net as a dynamic mesh of one textured quad per
// grid cell; a headless one keeps only the cloth.
//
// Main thread only.
#include <cstdint>
#include <vector>

#include "QvSystem/QvMaths/QvMaths.h"

struct QvClothType;
struct QvClothInst;
struct QvDynMeshType;
struct QvDynMeshInst;

// What a net touches of the ball: its position, velocity (per frame) and speed.
struct SGoalNetBall {
    QvVec3 m_vPos;
    QvVec3 m_vVel;
    float m_fSpeed;
};

class CGoalNets {
public:
    static constexpr int32_t c_iNumNets = 2;

    struct SNet {
        int32_t m_iStepsLeft = 0; // 0: at rest
        QvVec3 m_vGoalPos{0.0f, 0.0f, 0.0f};
        float m_fFacing = 0.0f;
        QvVec3 m_avBounds[2]{};
        std::vector<QvVec3> m_vCaptured; // the frame lines' shape before settling
        std::vector<QvVec3> m_vSettled;
        QvClothType* m_pCloth = nullptr;
        QvClothInst* m_pClothInst = nullptr;
        QvDynMeshType* m_pMesh = nullptr; // drawn only
        QvDynMeshInst* m_pMeshInst = nullptr;
    };

    static constexpr int32_t c_iNumTextures = 3;
    static const char* const c_aszTextures[c_iNumTextures];

    // The moving state of both nets, as a rollback puts it back: the points
    // are held only for a net that moves.
    struct SMotion {
        float m_fContactRadius = 0.0f;
        int32_t m_aiStepsLeft[c_iNumNets] = {};
        std::vector<QvVec3> m_avPos[c_iNumNets];
        std::vector<QvVec3> m_avVel[c_iNumNets];
    };

    void SetGoalPlacement(int32_t net, float x, float y, float z, float facing);
    void SetGrid(int32_t widthCells, int32_t heightCells, int32_t depthCells, float slope, float cellSize,
                 float groundHeight);
    void SetClothParameters(float stretch, float edgePull, float stiffness, float ballPush, float ballDamping,
                            float clothDamping, float threshold);
    void SetContactParameters(float radius, float speedRadiusFactor, float decay, float restitution);

    // The shape arrays, cloth Types and Insts of both nets, and when drawn
    // their meshes (with the material and net texture `texture`) and mesh
    // Insts; false at the first failure (Release undoes what was made).
    bool Init(int32_t texture, bool drawn = false);
    bool Build(int32_t style);
    // Once per simulation step; true when the ball touched a free net point
    // (its spin axis then wants recomputing from its new velocity).
    bool Update(SGoalNetBall& ball);
    void Reset();
    void Release();
    bool IsBuilt() const { return m_aNets[0].m_pClothInst != nullptr; }

    void SaveMotion(SMotion& out) const;
    void RestoreMotion(const SMotion& in);

    int32_t Columns() const { return m_iColumns; }
    int32_t Rows() const { return m_iRows; }
    int32_t SettleSteps() const { return m_iSettleSteps; }
    float ContactRadius() const { return m_fContactRadius; }
    int32_t Texture() const { return m_iTexture; }
    const SNet& Net(int32_t i) const { return m_aNets[i]; }
    SNet& Net(int32_t i) { return m_aNets[i]; }

private:
    void BuildNet(SNet& net);
    void Step(SNet& net);
    bool Contact(SNet& net, SGoalNetBall& ball);
    void ToSettled(SNet& net);
    void FixPoints(SNet& net);
    bool InitMesh(SNet& net);
    void RefreshMesh(SNet& net);
    int32_t Index(int32_t r, int32_t c) const { return r * m_iColumns + c; }

    int32_t m_iStyle = 1;
    SNet m_aNets[c_iNumNets];
    int32_t m_iColumns = 0;
    int32_t m_iRows = 0;
    int32_t m_iDepthCells = 0;
    int32_t m_iBackEndColumn = 0;
    float m_fSlope = 0.0f;
    float m_fCellSize = 0.0f;
    float m_fGroundHeight = 0.0f;
    float m_fStretch = 0.0f;
    float m_fEdgePull = 0.0f;
    float m_fStiffness = 0.0f;
    float m_fBallPush = 0.0f;
    float m_fBallDamping = 0.0f;
    float m_fClothDamping = 0.0f;
    int32_t m_iSettleSteps = 0;
    float m_fContactRadius = 0.0f;
    float m_fMinContactRadius = 0.0f;
    float m_fSpeedRadiusFactor = 0.0f;
    float m_fContactRadiusDecay = 0.0f;
    float m_fFrameRestitution = 0.0f;
    int32_t m_iTexture = 0;
};

extern CGoalNets GoalNets;
