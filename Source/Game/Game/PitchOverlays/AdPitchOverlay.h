#pragma once
// The translucent advert square on the centre spot, showing the "Pitch"
// surface's advert. Drawn matches only; without advert content it is made but
// never drawn.
#include <cstdint>

struct QvDynMeshType;

class CAdPitchOverlay {
public:
    static constexpr float c_fHalfSize = 500.0f;
    static constexpr float c_fHeight = 5.0f;
    static constexpr float c_fAlpha = 0.375f;
    static constexpr const char* c_szSlot = "Pitch";

    // The mesh and its material, then the surface's content and its texture
    // when the advertising has one; false only when the mesh, material or
    // effect fails.
    bool Init();
    void Release();
    void Render();
    bool HasAdvert() const { return m_bHasContent; }

    QvDynMeshType* m_pMesh = nullptr;
    int32_t m_iActiveAdID = 0;
    bool m_bHasContent = false;
};

extern CAdPitchOverlay AdPitchOverlay;
