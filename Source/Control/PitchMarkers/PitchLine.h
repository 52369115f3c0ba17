#pragma once
// Flat coloured lines on the grass, queued afresh every simulation step (the
// ball's path, an assisted player's way to the ball, a move-to target) and
// drawn as quads 10 units wide, 5 above the grass. Drawing state only: no
// part of the match reads it.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"

struct QvDynMeshType;

class CPitchLine {
public:
    static constexpr int32_t c_iMaxLines = 10;
    static constexpr float c_fHeight = 5.0f;
    static constexpr float c_fHalfWidth = 5.0f;

    struct SLine {
        QvVec3 vFrom;
        QvVec3 vTo;
        uint32_t uColour; // ARGB
    };

    // The mesh with its faces, its material "PitchLine" and the effect;
    // false when any of them cannot be made.
    bool Init();
    void Release();
    // The queue emptied (the start of every simulation step, every reset).
    void Reset() { m_iNumLines = 0; }
    // Queued while fewer than ten are; both ends lifted to the line height.
    void AddLine(const QvVec3& from, const QvVec3& to, uint32_t colour);
    // The queued lines' quads into the mesh, then drawn.
    void Render();
    // After a graphics reset.
    void RestoreIndexBuffer();

    int32_t NumLines() const { return m_iNumLines; }
    const SLine& Line(int32_t i) const { return m_aLines[i < 0 ? 0 : i < c_iMaxLines ? i : c_iMaxLines - 1]; }

    QvDynMeshType* m_pDynMeshType = nullptr;

private:
    void BuildFaces();

    SLine m_aLines[c_iMaxLines] = {};
    int32_t m_iNumLines = 0;
};

extern CPitchLine PitchLine;
