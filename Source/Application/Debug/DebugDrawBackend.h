#pragma once
// What the debug collectors draw through: the debug font and two line
// lists (screen lines and world lines). The lines go onto the engine's 2D
// and 3D line kinds, the texts onto the bitmap font "Game/ArialBold".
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
    // The lists apart, for a match frame that draws the world's among the
    // bodies and the screen's over the scene; a backend that cannot part
    // them draws both with the world's.
    virtual void RenderWorldLines() { RenderLines(); }
    virtual void RenderScreenLines() {}
    // A text at a point of the 1024 x 768 virtual screen; centred on it or
    // starting there.
    virtual void DrawText(float x, float y, float size, uint32_t colour, const std::string& text, bool centred) = 0;
};

struct QvLineType;
struct QvLine2DType;
struct QvFontType;
struct QvFontInst;

// The two line lists on line Types; the texts are the deriving class's.
class CDebugLineBackend : public IDebugDrawBackend {
public:
    CDebugLineBackend() = default;
    CDebugLineBackend(const CDebugLineBackend&) = delete;
    CDebugLineBackend& operator=(const CDebugLineBackend&) = delete;
    ~CDebugLineBackend() override;

    bool CreateLineTypes(int32_t max2DLines, int32_t max3DLines) override;
    void ReleaseAssets() override;
    void UpdateLines(const SDebugLine2D* lines2D, int32_t count2D, const SDebugLine3D* lines3D,
                     int32_t count3D) override;
    void RenderLines() override;
    void RenderWorldLines() override;
    void RenderScreenLines() override;

    bool m_bFailLineTypes = false;
    bool m_bHasLineTypes = false;
    QvLine2DType* m_pLines2D = nullptr; // the screen lines, while the line Types exist
    QvLineType* m_pLines3D = nullptr;   // the world lines, likewise
    int32_t m_iUpdates = 0;
    int32_t m_iRenders = 0;
};

// The client's backend: the texts of a frame go into the font's batch and
// are drawn after the lines.
class CDebugDrawBackend : public CDebugLineBackend {
public:
    ~CDebugDrawBackend() override;

    // "Game/ArialBold" and its Inst "Arial" of 10240 characters.
    bool CreateFont() override;
    void ReleaseAssets() override;
    void RenderLines() override;
    void RenderScreenLines() override;
    // Bordered, size pixels high (and one em wide); centred on the point or starting there.
    void DrawText(float x, float y, float size, uint32_t colour, const std::string& text, bool centred) override;
    // Bordered at cw x ch, from x, or centred in the box from x of boxWidth (above 0).
    void DrawBorderedText(float x, float y, float boxWidth, float cw, float ch, uint32_t colour, const char* text);

    QvFontType* m_pFontType = nullptr;
    QvFontInst* m_pFont = nullptr;
    bool m_bFontTried = false; // the seams try to make the font once

private:
    // The frame's texts go with the screen lines.
    void RenderTexts();
};

// The debug display's backend: the one the client draws through.
CDebugDrawBackend& DebugDrawBackend();

// Fills the debug-text seams of the match modules (snapshot history, replay
// integrity, keeper actions, game control) with the backend's font, and
// makes it the debug display's backend when it has none.
void InstallDebugTextSeams();
