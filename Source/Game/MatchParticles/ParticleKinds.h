#pragma once
// STAND-IN: the least particle and board kinds, until the engine's particle and
// billboard kinds exist.
// The engine's point-sprite particle kind (QvParticle) and camera-facing board
// kind (QvBillBoard), as far as the match particles use them. They belong
// with the other scene kinds; until the device draws them, refreshing a
// vertex buffer, turning boards to the camera and drawing only count, so
// callers can be checked. Main thread only.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"
#include "QvSystem/QvSceneSeam/QvSeamList.h"

// The device's blend factors the particles choose from.
enum QvBlend : int32_t {
    QvBlend_One = 2,
    QvBlend_InvSrcAlpha = 6,
};

struct QvParticleVertex {
    QvVec3 m_vPos;
    uint32_t m_uColour; // ARGB
};

struct QvParticleType {
    char m_szName[c_iQvSeamNameSize] = {};
    bool m_bLoaded = false;
    int32_t m_iRefs = 1;
    int32_t m_iMaxParticles = 0;
    int32_t m_iNumParticles = 0;
    QvParticleVertex* m_pVerts = nullptr; // m_iMaxParticles
    char m_szEffect[c_iQvSeamNameSize] = {};
    char m_szTexture[c_iQvSeamNameSize] = {};
    float m_fPointSize = 1.0f;
    float m_fMinPointSize = 0.0f;
    int32_t m_iDestBlend = QvBlend_InvSrcAlpha;
    int32_t m_iVertBufUpdates = 0;
    int32_t m_iRenders = 0;
    QvMat4 m_LastRenderMatrix;
    QvParticleType* m_pNext = nullptr;

    bool LoadEffectType(const char* name);
    bool LoadTextureType(const char* name);
    void UpdateVertBuf() { ++m_iVertBufUpdates; }
    void Render(const QvMat4& world) {
        m_LastRenderMatrix = world;
        ++m_iRenders;
    }
    bool Release();
};

struct QvParticleSystem {
    QvSeamList<QvParticleType> m_Types;
    // A loaded Type with room for that many particles.
    bool CreateType(QvParticleType*& out, const char* name, int32_t maxParticles);
};

extern QvParticleSystem QvParticle;

// One board: four corners in world space, filled by the owner around a
// centre; FaceCamera turns them towards the current camera.
struct QvBillBoardVertex {
    QvVec3 m_vPos;
    uint32_t m_uColour; // ARGB
    float m_fU, m_fV;
};

struct QvBillBoardType {
    static constexpr int32_t c_iVertsPerBoard = 4;

    char m_szName[c_iQvSeamNameSize] = {};
    bool m_bLoaded = false;
    int32_t m_iRefs = 1;
    int32_t m_iMaxBoards = 0;
    int32_t m_iNumBoards = 0;
    QvBillBoardVertex* m_pVerts = nullptr; // 4 per board
    QvVec3* m_pCentres = nullptr;          // one per board, the point the board turns about
    char m_szEffect[c_iQvSeamNameSize] = {};
    char m_szTexture[c_iQvSeamNameSize] = {};
    int32_t m_iFaceCameraCalls = 0;
    int32_t m_iVertBufUpdates = 0;
    int32_t m_iRenders = 0;
    QvMat4 m_LastRenderMatrix;
    QvBillBoardType* m_pNext = nullptr;

    bool LoadEffectType(const char* name);
    bool LoadTextureType(const char* name);
    void FaceCamera() { ++m_iFaceCameraCalls; }
    void UpdateVertBuf() { ++m_iVertBufUpdates; }
    void Render(const QvMat4& world) {
        m_LastRenderMatrix = world;
        ++m_iRenders;
    }
    bool Release();
};

struct QvBillBoardSystem {
    QvSeamList<QvBillBoardType> m_Types;
    bool CreateType(QvBillBoardType*& out, const char* name, int32_t maxBoards);
};

extern QvBillBoardSystem QvBillBoard;
