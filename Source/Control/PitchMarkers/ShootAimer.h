#pragma once
// The ring with a square at the local user's shot target while his aim is in
// shoot mode: it stands upright across the pitch at the target, the ring at
// least as wide as the shot's scatter. Drawing state only, rebuilt each step.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"

struct QvDynMeshType;

class CShootAimer {
public:
    static constexpr int32_t c_iSegments = 32;
    static constexpr int32_t c_iNumVerts = 4 + 2 * c_iSegments;
    static constexpr int32_t c_iNumFaces = 2 + 2 * c_iSegments;
    static constexpr float c_fSquareHalfSize = 35.0f;
    static constexpr float c_fMinInnerRadius = 35.0f;
    static constexpr float c_fRingWidth = 15.0f;
    static constexpr float c_fInnerTexScale = 0.85f;

    // The mesh, its faces and texture coordinates, the material "ShootAimer";
    // false when any of them cannot be made.
    bool Init();
    void Release();
    void Reset() { m_bVisible = false; }
    // The square and ring around the centre in the plane x = centre.x.
    void Place(const QvVec3& centre, float radius);
    void Render();

    bool m_bVisible = false;
    QvDynMeshType* m_pDynMeshType = nullptr;
};

extern CShootAimer ShootAimer;
