#pragma once
// STAND-IN: a recording backend in place of the engine's fonts.
// What the debug collectors draw through: the debug font and two line
// lists (screen lines and world lines). The lines go onto the engine's 2D
// and 3D line kinds; the texts are recorded until the fonts exist (the
// records serve the tests).
#include "QvSystem/QvMaths/QvMaths.h"

#include <cstdint>
#include <string>
#include <vector>

struct SDebugLine2D {
    QvVec2 m_vFrom;
    uint32_t m_uFromColour;
    QvVec2 m_vTo;
    uint32_t m_uToColour;
};

struct SDebugLine3D {
    QvVec3 m_vFrom;
    uint32_t m_uFromColour;
    QvVec3 m_vTo;
    uint32_t m_uToColour;
};

class IDebugDrawBackend {
public:
    virtual ~IDebugDrawBackend() = default;
    // The font Type "Game/ArialBold" with its Inst "Arial".
    virtual bool CreateFont() = 0;
    // The line lists "FsDebug": 2D with the effect "SM2_2D_VertCol", 3D with
    // "SM2_3D_VertCol".
    virtual bool CreateLineTypes(int32_t max2DLines, int32_t max3DLines) = 0;
    virtual void ReleaseAssets() = 0;
    // This frame's lines, drawn by the next RenderLines.
    virtual void UpdateLines(const SDebugLine2D* lines2D, int32_t count2D, const SDebugLine3D* lines3D,
                             int32_t count3D) = 0;
    // Both lists with the identity world transform.
    virtual void RenderLines() = 0;
    // A text at a point of the 1024 x 768 virtual screen; centred on it or
    // starting there.
    virtual void DrawText(float x, float y, float size, uint32_t colour, const std::string& text, bool centred) = 0;
};

struct QvLineType;
struct QvLine2DType;

// Draws both lists through line Types; keeps the texts it is given.
class CRecordingDebugDrawBackend : public IDebugDrawBackend {
public:
    CRecordingDebugDrawBackend() = default;
    CRecordingDebugDrawBackend(const CRecordingDebugDrawBackend&) = delete;
    CRecordingDebugDrawBackend& operator=(const CRecordingDebugDrawBackend&) = delete;
    ~CRecordingDebugDrawBackend() override;

    struct SText {
        float x, y, size;
        uint32_t colour;
        std::string text;
        bool centred;
    };

    bool CreateFont() override;
    bool CreateLineTypes(int32_t max2DLines, int32_t max3DLines) override;
    void ReleaseAssets() override;
    void UpdateLines(const SDebugLine2D* lines2D, int32_t count2D, const SDebugLine3D* lines3D,
                     int32_t count3D) override;
    void RenderLines() override;
    void DrawText(float x, float y, float size, uint32_t colour, const std::string& text, bool centred) override;

    // Drops what was recorded (not the assets).
    void Clear();

    bool m_bFailFont = false;
    bool m_bFailLineTypes = false;
    bool m_bHasFont = false;
    bool m_bHasLineTypes = false;
    QvLine2DType* m_pLines2D = nullptr; // the screen lines, while the line Types exist
    QvLineType* m_pLines3D = nullptr;   // the world lines, likewise
    int32_t m_iUpdates = 0;
    int32_t m_iRenders = 0;
    std::vector<SText> m_Texts;
};
