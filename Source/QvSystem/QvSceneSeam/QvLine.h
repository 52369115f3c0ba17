#pragma once
// 3D line lists: two world vertices (position and ARGB colour) per line.
// The vertex buffer and the drawing arrive with the graphics device; until
// then refreshing and drawing only count, so callers can be checked.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"
#include "QvSystem/QvSceneSeam/QvSeamList.h"

struct QvLineVertex {
    QvVec3 m_vPos;
    uint32_t m_uColour;
};

struct QvLineType {
    char m_szName[c_iQvSeamNameSize] = {};
    bool m_bLoaded = false;
    int32_t m_iRefs = 1;
    int32_t m_iMaxLines = 0;
    int32_t m_iNumLines = 0;
    QvLineVertex* m_pVerts = nullptr; // 2 per line
    int32_t m_iVertBufUpdates = 0;
    int32_t m_iRenders = 0;
    QvMat4 m_LastRenderMatrix;
    QvLineType* m_pNext = nullptr;

    void UpdateVertBuf() { ++m_iVertBufUpdates; }
    void Render(const QvMat4& matrix) {
        m_LastRenderMatrix = matrix;
        ++m_iRenders;
    }
    bool Release();
};

struct QvLineSystem {
    QvSeamList<QvLineType> m_Types;
    bool CreateType(QvLineType*& out, const char* name, int32_t maxLines);
};

extern QvLineSystem QvLine;
