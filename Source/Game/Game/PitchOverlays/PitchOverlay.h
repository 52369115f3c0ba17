#pragma once
// The zone a zone asks to show, drawn flat on the grass as a circle's or a
// rectangle's picture; kept within the pitch. Drawn matches only.
#include <cstdint>

struct QvDynMeshType;
struct QvTextureType;
struct QvVec2;
struct QvVec3;

class CPitchOverlay {
public:
    static constexpr float c_fHeight = 5.0f;
    static constexpr float c_fAlpha = 0.25f;

    // The mesh, its material and both pictures; false at the first failure.
    bool Init();
    // The mesh alone, as Init makes it before its material (for tests).
    bool CreateMesh();
    void Release();

    void ShowCircle(const QvVec3& centre, float radius);
    void ShowRectangle(const QvVec2& min, const QvVec2& max);
    void SetShown(bool shown) { m_bShown = shown ? 1 : 0; }
    void Render();
    void Reset() { m_bShown = 0; }

    QvDynMeshType* m_pMesh = nullptr;
    QvTextureType* m_pCircleTexture = nullptr;
    QvTextureType* m_pRectangleTexture = nullptr;
    uint8_t m_bShown = 0;

private:
    void SetRectangle(const QvVec2& a, const QvVec2& b, QvTextureType* texture);
};

extern CPitchOverlay PitchOverlay;
