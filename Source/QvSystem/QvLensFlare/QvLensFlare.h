#pragma once
// The screen-space flare of a bright light: flare elements along the line
// from the light's screen position through the screen centre (factor 0 at the
// light, 1 at the centre, 2 at the mirror point), and three larger sprites
// around the light, A, B (turned along that line) and C. Everything fades
// out as the light comes within 63 pixels of the circle of half the virtual
// screen's width about the centre, and is gone beyond it. The quads live in a
// sprite batch of flare count + 3 quads, flares first, then A, B and C; one
// texture holds four quarters that the quads address with mirroring.
//
// Types only. Main thread only.
#include <cstdint>

#include "QvSystem/QvTypeInst/QvTypeInst.h"

struct QvLensFlareSystem;
extern QvLensFlareSystem QvLensFlare;

struct QvSpriteType;

struct QvLensFlareElement {
    float m_fPosition; // along the line from the light through the centre
    float m_fHalfSize; // pixels
    uint32_t m_uColour; // RGB; the fade supplies the alpha
};
static_assert(sizeof(QvLensFlareElement) == 12);

struct QvLensFlareType : QvTypeRecord<QvLensFlareType, QvNoInst, QvLensFlareSystem, QvLensFlare> {
    // The sprite batch's capacity less the three sprites.
    static constexpr int32_t c_iMaxFlares = 16381;

    QvSpriteType* m_pSprite = nullptr; // owned
    float m_fSizeA = 0.0f;
    uint32_t m_uColA = 0;
    float m_fSizeB = 0.0f;
    uint32_t m_uColB = 0;
    float m_fSizeC = 0.0f;
    uint32_t m_uColC = 0;
    int32_t m_iFlareCount = 0;
    QvLensFlareElement* m_pFlares = nullptr;

    QvLensFlareType() = default;
    QvLensFlareType(const QvLensFlareType&) = delete;
    QvLensFlareType& operator=(const QvLensFlareType&) = delete;
    ~QvLensFlareType();

    // Room for this many flares (zeroed) and a sprite batch of count + 3 quads
    // with the quarters' texture coordinates and mirror addressing, in place
    // of what the Type had. False when the count is outside 0 to c_iMaxFlares
    // or the batch cannot be made.
    bool Allocate(int32_t flareCount);

    bool Load();
    bool Save() const;

    // Places the quads for a light at that virtual-screen position; nothing
    // is drawn for a depth not above 0 or a light outside the circle.
    void Update(float x, float y, float depth);
    // Blended once normally and once additively.
    void Render();
};

struct QvLensFlareSystem : QvKindSystem<QvLensFlareSystem, QvLensFlareType> {
    static constexpr const char* c_szKind = "QvLensFlare";
    static constexpr auto c_pTypeDir = &QvConfigSystem::LensFlareTypeDir;
    static constexpr auto c_pTypeExt = &QvConfigSystem::LensFlareTypeExt;
};
