#pragma once
// A goal net as the match builds one and a scripted ball hit into it: an
// 11 x 7 grid 10 units apart hanging in the plane y = 100 (columns along x,
// rows downward from z = 60), every edge node pinned, links from the rest
// shape with lower factor 0, the match's gravity. The ball is a collision
// volume round an icosahedron of radius 12 that flies along +y at 3 units a
// frame from y = 60 into the net, stops at y = 120 and leaves the scene at
// frame 40, as the nodes' push-out sees a ball.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <utility>

#include "QvSystem/QvCloth/QvCloth.h"
#include "QvSystem/QvCollMesh/QvCollMesh.h"
#include "QvSystem/QvCollVol/QvCollVol.h"
#include "QvSystem/QvPhysics/QvPhysics.h"
#include "QvSystem/QvPhysics/QvPhysicsScene.h"

class GoalNet {
public:
    static constexpr int32_t c_iWidth = 11, c_iHeight = 7;
    static constexpr float c_fSpacing = 10.0f, c_fPlaneY = 100.0f, c_fTop = 60.0f;
    static constexpr float c_fBallRadius = 12.0f, c_fBallX = 52.0f, c_fBallZ = 31.0f;
    static constexpr int c_iBallLeaves = 40;
    static constexpr float c_fMatchGravityPerIteration = 784.532f / (50.0f * 50.0f);

    // Builds the net, the ball and the current physics scene.
    void Build() {
        QvPhysics.m_fGravityPerIteration = c_fMatchGravityPerIteration;
        ASSERT_TRUE(QvCloth.CreateType(m_pType, "GoalNet", c_iWidth * c_iHeight));
        m_pType->m_iWidth = c_iWidth;
        m_pType->m_iHeight = c_iHeight;
        m_pType->m_iNumNodes = c_iWidth * c_iHeight;
        m_pType->m_fStiffness = 0.1f;
        m_pType->m_fDamping = 0.85f;
        m_pType->m_fCollisionRadius = 5.0f;
        m_pType->m_bDiagonal = true;
        m_pType->m_bCollideWithVolumes = true;
        for (int32_t r = 0; r < c_iHeight; ++r)
            for (int32_t c = 0; c < c_iWidth; ++c)
                m_pType->m_pNodes[r * c_iWidth + c].m_vRestPos = {c * c_fSpacing, c_fPlaneY, c_fTop - r * c_fSpacing};
        m_pType->SetConstraintLengths(0.0f, 1.05f);
        ASSERT_TRUE(m_pType->CreateInst(m_pNet, "GoalNet"));
        QvMat4 identity;
        QvMat4Identity(identity);
        m_pNet->PlaceNodes(identity);
        for (int32_t r = 0; r < c_iHeight; ++r)
            for (int32_t c = 0; c < c_iWidth; ++c)
                Node(r, c).m_bPinned = r == 0 || c == 0 || r == c_iHeight - 1 || c == c_iWidth - 1;

        MakeBall();
        ASSERT_TRUE(QvPhysicsScene.CreateType(m_pScene, "Stadium"));
        ASSERT_TRUE(m_pScene->AddCollVolInst(m_pBallVol));
        ASSERT_TRUE(m_pScene->AddClothInst(m_pNet));
        QvPhysicsScene.m_pCurrentType = m_pScene;
        MoveBall(0);
    }

    // The ball to its place of this frame (or out of the scene), then the
    // frame's constraint pass and integration.
    void Step() {
        if (m_iFrame == c_iBallLeaves) EXPECT_TRUE(m_pScene->RemoveCollVolInst(m_pBallVol));
        else if (m_iFrame < c_iBallLeaves) MoveBall(m_iFrame);
        QvCloth.StepAll();
        ++m_iFrame;
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) Step();
    }

    static float BallY(int frame) {
        const float y = 60.0f + 3.0f * (float)frame;
        return y < 120.0f ? y : 120.0f;
    }
    // Where the last step had the ball.
    QvVec3 BallCentre() const { return {c_fBallX, BallY(m_iFrame - 1), c_fBallZ}; }

    QvClothNode& Node(int32_t r, int32_t c) { return m_pNet->m_pNodes[r * c_iWidth + c]; }
    QvClothTypeNode& Rest(int32_t r, int32_t c) { return m_pType->m_pNodes[r * c_iWidth + c]; }
    int Frame() const { return m_iFrame; }

    // FNV-1a over the bits of every node's position and velocity.
    uint32_t Digest() const {
        uint32_t h = 2166136261u;
        for (int32_t i = 0; i < c_iWidth * c_iHeight; ++i) {
            const QvClothNode& n = m_pNet->m_pNodes[i];
            const float f[6] = {n.m_vPos.x, n.m_vPos.y, n.m_vPos.z, n.m_vVel.x, n.m_vVel.y, n.m_vVel.z};
            for (float v : f) {
                uint32_t bits;
                std::memcpy(&bits, &v, 4);
                for (int b = 0; b < 4; ++b) h = (h ^ ((bits >> (8 * b)) & 0xFFu)) * 16777619u;
            }
        }
        return h;
    }

    QvClothType* m_pType = nullptr;
    QvClothInst* m_pNet = nullptr;
    QvPhysicsSceneType* m_pScene = nullptr;

private:
    // An icosahedron round the origin, every face wound to face outward.
    void MakeBall() {
        const float p = 1.6180339887f;
        const QvVec3 corners[12] = {{-1, p, 0}, {1, p, 0},  {-1, -p, 0}, {1, -p, 0}, {0, -1, p}, {0, 1, p},
                                    {0, -1, -p}, {0, 1, -p}, {p, 0, -1},  {p, 0, 1},  {-p, 0, -1}, {-p, 0, 1}};
        const uint16_t faces[20][3] = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                       {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                       {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                       {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
        ASSERT_TRUE(QvCollMesh.CreateType(m_pBallType, "Ball", 12, 20));
        for (int i = 0; i < 12; ++i) {
            QvVec3 v;
            QvVec3Normalize(v, corners[i]);
            m_pBallType->m_pVerts[i] = v * c_fBallRadius;
        }
        for (int f = 0; f < 20; ++f) {
            QvCollMeshFace& face = m_pBallType->m_pFaces[f];
            face = {3, {faces[f][0], faces[f][1], faces[f][2], 0}, 0};
            if (QvVec3Dot(m_pBallType->FaceNormal(f), m_pBallType->m_pVerts[faces[f][0]]) < 0.0f)
                std::swap(face.m_auIndices[1], face.m_auIndices[2]);
        }
        ASSERT_TRUE(m_pBallType->CreateInst(m_pBall, "Ball"));
        ASSERT_TRUE(QvCollVol.CreateInst(m_pBallVol, "Ball"));
        ASSERT_TRUE(m_pBallVol->AddCollMeshInst(m_pBall));
    }
    void MoveBall(int frame) {
        QvMat4Translation(m_pBall->m_Matrix, c_fBallX, BallY(frame), c_fBallZ);
        m_pBall->UpdateVertices();
        m_pBall->UpdateFacePlanes();
        m_pBallVol->UpdateBounds();
    }

    QvCollMeshType* m_pBallType = nullptr;
    QvCollMeshInst* m_pBall = nullptr;
    QvCollVolInst* m_pBallVol = nullptr;
    int m_iFrame = 0;
};
