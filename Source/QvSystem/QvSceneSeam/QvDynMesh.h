#pragma once
// Dynamic meshes: vertex and face arrays the owner rewrites, drawn with one
// material Inst of the engine's material kind. Buffer refreshes and drawing
// only count until the graphics device backs them.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"
#include "QvSystem/QvSceneSeam/QvSeamList.h"

struct QvMaterialInst;

struct QvDynMeshVertex {
    QvVec3 m_vPos;
    uint32_t m_uColour; // ARGB
};

struct QvDynMeshFace {
    uint16_t m_auIndices[3];
};

struct QvDynMeshType {
    char m_szName[c_iQvSeamNameSize] = {};
    bool m_bLoaded = false;
    int32_t m_iRefs = 1;
    int32_t m_iMaxVerts = 0, m_iMaxFaces = 0;
    int32_t m_iNumVerts = 0, m_iNumFaces = 0;
    QvDynMeshVertex* m_pVerts = nullptr;
    QvDynMeshFace* m_pFaces = nullptr;
    QvMaterialInst* m_pMaterial = nullptr; // owned by whoever created it
    int32_t m_iVertBufUpdates = 0;
    int32_t m_iIndBufUpdates = 0;
    int32_t m_iRenders = 0;
    QvDynMeshType* m_pNext = nullptr;

    void UpdateVertBuf() { ++m_iVertBufUpdates; }
    void UpdateIndBuf() { ++m_iIndBufUpdates; }
    void Render(const QvMat4&) { ++m_iRenders; }
    bool Release();
};

struct QvDynMeshSystem {
    QvSeamList<QvDynMeshType> m_Types;
    bool CreateType(QvDynMeshType*& out, const char* name, int32_t maxVerts, int32_t maxFaces);
};

extern QvDynMeshSystem QvDynMesh;
