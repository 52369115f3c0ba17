#pragma once
// Model kind: a Type is an ordered set of meshes, an Inst places it in the
// world with one mesh Inst per mesh (each with its render flags) and one
// matrix. Types are made in code and found by name; mesh data, drawing and
// the scene walkers arrive with the full kind.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"
#include "QvSystem/QvSceneSeam/QvSeamList.h"

struct QvModelInst;

// Render-flag bytes the scene passes test.
enum QvRenderFlag : int32_t {
    QvRenderFlag_Visible = 0,
    QvRenderFlag_Shadow = 1,
    QvRenderFlag_ShadowMapUnlit = 5,
    QvRenderFlag_Projection = 7,
    QvRenderFlag_Reflection = 9,
    QvRenderFlag_Refraction = 11,
    QvRenderFlag_Count = 13,
};

struct QvMeshInst {
    char m_szName[c_iQvSeamNameSize] = {};
    QvMat4 m_WorldMatrix;
    uint8_t m_aRenderFlags[QvRenderFlag_Count] = {1};
};

struct QvModelType {
    char m_szName[c_iQvSeamNameSize] = {};
    bool m_bLoaded = false;
    int32_t m_iRefs = 1;
    int32_t m_iNumMeshes = 0;
    int32_t m_iInsts = 0;
    QvModelType* m_pNext = nullptr;

    bool CreateInst(QvModelInst*& out, const char* name);
    bool Release();
};

struct QvModelInst {
    char m_szName[c_iQvSeamNameSize] = {};
    bool m_bLoaded = false;
    QvModelType* m_pType = nullptr;
    QvMeshInst* m_pMeshInsts = nullptr; // one per mesh of the Type
    QvMat4 m_Matrix;                    // world matrix, identity at creation
    bool m_bShown = true;
    QvModelInst* m_pNext = nullptr;

    bool Release();
};

struct QvModelSystem {
    QvSeamList<QvModelType> m_Types;
    QvSeamList<QvModelInst> m_Insts;

    // The Type of that name with Refs + 1; true when it is loaded.
    bool LoadType(QvModelType*& out, const char* name);
    // A loaded Type of that many meshes.
    bool CreateType(QvModelType*& out, const char* name, int32_t numMeshes);
};

extern QvModelSystem QvModel;
