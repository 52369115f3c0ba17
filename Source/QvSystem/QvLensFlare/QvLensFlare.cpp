/*
 * Lays out and draws the flare of one light as a single sprite batch. Allocate builds the batch
 * and gives its quads their fixed texture coordinates; Load calls it once the flare list is read,
 * then reads the effect and texture into the new batch. Update rewrites corner positions and
 * colours for the light's current place on the screen, and Render draws the result twice. The
 * batch's quad count carries the outcome between them: Update leaves it at 0 when there is nothing
 * to show.
 */
#include "QvSystem/QvLensFlare/QvLensFlare.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <vector>

#include "QvSystem/QvSprite/QvSprite.h"

QvLensFlareSystem QvLensFlare;
QV_REGISTER_LEAK_DUMP(QvLensFlare, QvLeakOrder_Scene + 30);

namespace {

constexpr uint32_t c_uMirror = 2;
constexpr uint32_t c_uInvSrcAlpha = 6, c_uOne = 2;
// The largest fade that survives the widest shift in Update: 63 << 2 is 252, which still fits the
// alpha byte, where 64 << 2 would spill out of it.
constexpr int32_t c_iFullFade = 63;
// Update writes corners that are already in virtual-screen units, so Render has no transform to
// add.
constexpr QvMat4 c_Identity = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

struct Square {
    float u0, v0, u1, v1;
};
// The quarters each quad shows: the flares the bottom-right one; A the
// top-left and B the top-right one, each mirrored four ways about its
// centre; C the bottom-left one.
constexpr Square c_FlareTex = {0.5f, 0.5f, 1.0f, 1.0f};
// With mirror addressing -0.5 reads the same texel as 0.5, so the texture's corner (0, 0) falls on
// the quad's centre and the quarter repeats outwards from it. B does the same about the corner (1,
// 0): u = 1.5 reads as 0.5.
constexpr Square c_ATex = {-0.5f, -0.5f, 0.5f, 0.5f};
constexpr Square c_BTex = {0.5f, -0.5f, 1.5f, 0.5f};
constexpr Square c_CTex = {0.0f, 0.5f, 0.5f, 1.0f};

// Corners run in the same clockwise order as in SetSquare; the two must agree or the picture comes
// out turned or flipped.
void SetTex(QvSpriteQuad& quad, const Square& s) {
    const float u[4] = {s.u0, s.u1, s.u1, s.u0}, v[4] = {s.v0, s.v0, s.v1, s.v1};
    for (int k = 0; k < 4; ++k) {
        quad.m_aCorners[k].u = u[k];
        quad.m_aCorners[k].v = v[k];
    }
}

void SetCorner(QvSpriteCorner& c, float x, float y, uint32_t colour) {
    c.x = x;
    c.y = y;
    c.colour = colour;
}

// The square of that half-size about (x, y), corners clockwise from the top left.
void SetSquare(QvSpriteQuad& quad, float x, float y, float s, uint32_t colour) {
    SetCorner(quad.m_aCorners[0], x - s, y - s, colour);
    SetCorner(quad.m_aCorners[1], x + s, y - s, colour);
    SetCorner(quad.m_aCorners[2], x + s, y + s, colour);
    SetCorner(quad.m_aCorners[3], x - s, y + s, colour);
}

using LongName = char[c_iQvNameSize + 64];

} // namespace

QvLensFlareType::~QvLensFlareType() {
    if (m_pSprite) m_pSprite->Release();
    delete[] m_pFlares;
}

// The range is checked before anything is released, so a refused count leaves the Type as it was.
// A later failure does not bring the old contents back.
bool QvLensFlareType::Allocate(int32_t flareCount) {
    if (flareCount < 0 || flareCount > c_iMaxFlares) {
        QvDebug.Message("[QvLensFlare] (Type Allocate) Type \"%s\" flare count %d is not 0 to %d!", m_szName,
                        flareCount, c_iMaxFlares);
        return false;
    }
    if (m_pSprite) m_pSprite->Release();
    m_pSprite = nullptr;
    delete[] m_pFlares;
    m_pFlares = nullptr;
    // Zero until the new array exists: a failed allocation must not leave a count that Save or
    // Update would follow into a null array.
    m_iFlareCount = 0;
    if (flareCount > 0) {
        m_pFlares = new (std::nothrow) QvLensFlareElement[(size_t)flareCount]();
        if (!m_pFlares) return false;
    }
    m_iFlareCount = flareCount;
    LongName name;
    std::snprintf(name, sizeof name, "QvSprite Type (for QvLensFlare Type \"%s\")", m_szName);
    // The three extra quads are A, B and C; the largest flare count gives 16381 + 3 = 16384 quads.
    if (!QvSprite.CreateType(m_pSprite, name, flareCount + 3)) return false;
    m_pSprite->m_uAddressU = m_pSprite->m_uAddressV = c_uMirror;
    // Set once here, since Update touches only positions and colours.
    for (int32_t i = 0; i < flareCount; ++i) SetTex(m_pSprite->m_pQuads[i], c_FlareTex);
    SetTex(m_pSprite->m_pQuads[flareCount], c_ATex);
    SetTex(m_pSprite->m_pQuads[flareCount + 1], c_BTex);
    SetTex(m_pSprite->m_pQuads[flareCount + 2], c_CTex);
    return true;
}

bool QvLensFlareType::Load() {
    return QvLensFlare.LoadTypeFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        bool ok = a.ReadFloat(m_fSizeA);
        // The read stands before "&& ok" so that it is still attempted after an earlier one has
        // failed.
        ok = a.ReadCol(m_uColA) && ok;
        ok = a.ReadFloat(m_fSizeB) && ok;
        ok = a.ReadCol(m_uColB) && ok;
        ok = a.ReadFloat(m_fSizeC) && ok;
        ok = a.ReadCol(m_uColC) && ok;
        int32_t count = 0;
        ok = a.ReadInt(count) && ok;
        if (!ok) return false;
        if (count < 0 || count > c_iMaxFlares) {
            QvDebug.Message("[QvLensFlare] (Type Load) Type \"%s\" flare count %d is not 0 to %d!", m_szName, count,
                            c_iMaxFlares);
            return false;
        }
        // Read before they are given room, so a count the file cannot back costs nothing.
        std::vector<QvLensFlareElement> flares;
        for (int32_t i = 0; i < count; ++i) {
            QvLensFlareElement f{};
            ok = a.ReadFloat(f.m_fPosition) && a.ReadFloat(f.m_fHalfSize) && a.ReadCol(f.m_uColour);
            if (!ok) return false;
            flares.push_back(f);
        }
        // Must come before the effect and texture are read: it releases the old batch and makes
        // the one they are read into.
        if (!Allocate(count)) return false;
        for (int32_t i = 0; i < count; ++i) m_pFlares[i] = flares[(size_t)i];
        const bool effect = a.ReadSpriteEffectType(m_pSprite);
        return a.ReadSpriteTextureType(m_pSprite) && effect;
    });
}

// Writes the fields in the order Load reads them, so a change to one needs the same change in the
// other.
bool QvLensFlareType::Save() const {
    return QvLensFlare.SaveTypeFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        bool ok = true;
        const float sizes[3] = {m_fSizeA, m_fSizeB, m_fSizeC};
        const uint32_t colours[3] = {m_uColA, m_uColB, m_uColC};
        for (int k = 0; k < 3; ++k)
            ok = a.WriteFloat(sizes[k], 12, 4) && a.WriteSpace() && a.WriteCol(colours[k], 8) && a.WriteNewLine() && ok;
        ok = a.WriteNewLine() && ok;
        ok = a.WriteInt(m_iFlareCount, 1) && a.WriteNewLine() && ok;
        for (int32_t i = 0; i < m_iFlareCount; ++i) {
            const QvLensFlareElement& f = m_pFlares[i];
            ok = a.WriteFloat(f.m_fPosition, 12, 4) && a.WriteSpace() && a.WriteFloat(f.m_fHalfSize, 12, 4) &&
                 a.WriteSpace() && a.WriteCol(f.m_uColour, 8) && a.WriteNewLine() && ok;
        }
        ok = a.WriteNewLine() && ok;
        ok = a.WriteSpriteEffectType(m_pSprite) && a.WriteNewLine() && ok;
        return a.WriteSpriteTextureType(m_pSprite) && a.WriteNewLine() && ok;
    });
}

void QvLensFlareType::Update(float x, float y, float depth) {
    if (!m_pSprite) return;
    // Cleared first, so that each early return below leaves an empty batch instead of last frame's
    // flare.
    m_pSprite->m_iCount = 0;
    if (!(depth > 0.0f)) return;
    const float halfWidth = (float)QvConfig.VirtualScreenWidth * 0.5f;
    // From the light to the screen centre. On a 640 x 480 screen a light at (420, 240) gives d =
    // (-100, 0), and a flare with factor 2 lands on (220, 240), the mirror point.
    const QvVec2 d = {halfWidth - x, (float)QvConfig.VirtualScreenHeight * 0.5f - y};
    const float len = QvVec2Length(d);
    // Compared as a float first: a light far off (or not a number) must not
    // reach the conversion.
    const float inside = halfWidth - len;
    // Less than one pixel inside would truncate to alpha 0, so nothing is lost by stopping here.
    // With a half width of 320, a light 300 pixels from the centre gives a = 20, and one within
    // 257 pixels gets the full 63.
    if (!(inside >= 1.0f)) return;
    const uint32_t a = (uint32_t)std::min((int32_t)inside, c_iFullFade);

    QvSpriteQuad* quads = m_pSprite->m_pQuads;
    for (int32_t i = 0; i < m_iFlareCount; ++i) {
        const QvLensFlareElement& f = m_pFlares[i];
        // The alpha is ORed in, so the stored colour must have an empty top byte. Flares reach 63
        // of 255 at most; the larger shifts below take A to 126 and B and C to 252.
        SetSquare(quads[i], x + f.m_fPosition * d.x, y + f.m_fPosition * d.y, f.m_fHalfSize, f.m_uColour | (a << 24));
    }
    const int32_t n = m_iFlareCount;
    SetSquare(quads[n], x, y, m_fSizeA, m_uColA | (a << 25));
    // At the centre the axis has no direction: B shrinks to the light's point.
    const float scale = len > 0.0f ? m_fSizeB / len : 0.0f;
    // q points along the axis with length m_fSizeB, and p is q turned by a quarter. For d = (100,
    // 0) and size 50, q is (50, 0) and p is (0, -50), which gives the same corners as SetSquare
    // would.
    const QvVec2 q = {d.x * scale, d.y * scale};
    const QvVec2 p = {q.y, -q.x};
    const uint32_t colB = m_uColB | (a << 26);
    QvSpriteCorner* b = quads[n + 1].m_aCorners;
    SetCorner(b[0], x - q.x + p.x, y - q.y + p.y, colB);
    SetCorner(b[1], x + q.x + p.x, y + q.y + p.y, colB);
    SetCorner(b[2], x + q.x - p.x, y + q.y - p.y, colB);
    SetCorner(b[3], x - q.x - p.x, y - q.y - p.y, colB);
    SetSquare(quads[n + 2], x, y, m_fSizeC, m_uColC | (a << 26));
    // Raised only now that every quad is placed, and before the buffer update.
    m_pSprite->m_iCount = n + 3;
    m_pSprite->UpdateVertBuf();
}

void QvLensFlareType::Render() {
    if (!m_pSprite) return;
    // Set on every call, because the second pass leaves the batch on additive blending.
    m_pSprite->m_uDestBlend = c_uInvSrcAlpha;
    m_pSprite->Render(c_Identity);
    m_pSprite->m_uDestBlend = c_uOne;
    m_pSprite->Render(c_Identity);
}
