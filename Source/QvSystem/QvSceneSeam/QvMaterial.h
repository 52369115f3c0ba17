#pragma once
// Material Insts as the match's own dynamic meshes set them up: sidedness,
// vertex colour as the emissive source, alpha blending and the effect name.
// The device states and effects behind them arrive with the full kind.
#include <cstdint>

#include "QvSystem/QvSceneSeam/QvSeamList.h"

struct QvMaterialInst {
    char m_szName[c_iQvSeamNameSize] = {};
    bool m_bTwoSided = false;
    bool m_bVertexColour = false;
    bool m_bAlphaBlend = false;
    char m_szEffect[c_iQvSeamNameSize] = {};
    QvMaterialInst* m_pNext = nullptr;

    bool LoadEffectType(const char* name) {
        QvSeamCopyName(m_szEffect, name);
        return true;
    }
    bool Release();
};

struct QvMaterialSystem {
    QvSeamList<QvMaterialInst> m_Insts;
    bool CreateInst(QvMaterialInst*& out, const char* name);
};

extern QvMaterialSystem QvMaterial;
