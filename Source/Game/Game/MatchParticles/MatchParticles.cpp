/*
 * Runs four fading particle systems on one set of template helpers. Init makes a ring of records
 * and, when drawing, the engine type that shows them; Emit fills a local record from random draws
 * and copies it into the slot that Take hands out. Update moves the living records and lowers
 * their alpha, and Render packs the living ones into the engine type's own array without changing
 * any record. Alpha is the one sign of life, so Update, Render and the counting must all test it
 * the same way. Dust has its own Update and Render because its boards turn and grow.
 */
#include "Game/Game/MatchParticles/MatchParticles.h"

#include <new>

#include "QvSystem/QvBillBoard/QvBillBoard.h"
#include "QvSystem/QvConfig/QvDebug/QvDebug.h"
#include "QvSystem/QvMaths/QvRandom.h"
#include "QvSystem/QvParticle/QvParticle.h"

// Before Init each has a null type and an empty ring, so Update, Render and Reset do nothing and
// Emit only makes its random draws.
CBlobParticles BlobParticles;
CDustParticles DustParticles;
CFireParticles FireParticles;
CGoldenGlitterParticles GoldenGlitterParticles;

namespace {

constexpr float c_fDegreesToRadians = 0.017453292f;
constexpr const char* c_szPointEffect = "SM2_3D_VertCol_Emis_DiffTex";
constexpr const char* c_szBoardEffect = "SM2_3D_VertCol_Amb_DiffTex";
constexpr const char* c_szGenPartTexture = "Game/Particle/GenPart";

// The alpha byte of a vertex colour: a fading alpha never leaves 0..255 in
// the colour, whatever its float holds.
uint32_t AlphaByte(float alpha) {
    // The negated test also sends a NaN to 0; casting a NaN or a value of -1 or below to an
    // unsigned integer would be undefined.
    if (!(alpha > 0.0f)) return 0;
    if (alpha >= 255.0f) return 255;
    return (uint32_t)alpha;
}

// The type is passed by reference so that one created before a later step fails stays in the
// caller's pointer, where the system's Release finds it.
bool CreatePointType(QvParticleType*& type, const char* name, int32_t capacity, const char* texture, float pointSize,
                     float minPointSize) {
    if (!QvParticle.CreateType(type, name, capacity)) return false;
    if (!type->LoadEffectType(c_szPointEffect)) return false;
    if (!type->LoadTextureType(texture)) return false;
    type->m_fPointSize = pointSize;
    type->m_fMinPointSize = minPointSize;
    type->m_uDestBlend = c_uQvBlendOne; // additive
    return true;
}

void ReleasePointType(QvParticleType*& type) {
    if (type) type->Release();
    type = nullptr;
}

// The living records, in record order, as points of the colour alpha << 24 | rgb.
template <class TRecord, class FColour>
void RenderPoints(QvParticleType* type, const CParticleRing<TRecord>& ring, FColour rgbOf) {
    // Without drawing there is no type, while the ring still lives and moves.
    if (!type) return;
    int32_t n = 0;
    const TRecord* r = ring.Records();
    // Two bounds: i walks the ring and n the type's array, which dead records leave without gaps.
    for (int32_t i = 0; i < ring.Capacity() && n < type->m_iCapacity; ++i) {
        if (!(r[i].fAlpha > 0.0f)) continue;
        type->m_pParticles[n].m_vPos = r[i].vPos;
        // Alpha 127.5 with the colour 0xFF4010 gives 0x7FFF4010; the mask keeps stray high bits of
        // the colour out of the alpha byte.
        type->m_pParticles[n].m_uColour = AlphaByte(r[i].fAlpha) << 24 | (rgbOf(r[i]) & 0xFFFFFFu);
        ++n;
    }
    type->m_iActive = n;
    type->UpdateVertBuf();
    type->Render(c_QvBatchIdentity);
}

template <class TRecord>
int32_t CountAlive(const CParticleRing<TRecord>& ring) {
    int32_t n = 0;
    for (int32_t i = 0; i < ring.Capacity(); ++i)
        if (ring.Records()[i].fAlpha > 0.0f) ++n;
    return n;
}

// Fade, colour, angle and spin stay as they were: a record with alpha 0 is skipped everywhere, and
// the next emission overwrites it whole.
template <class TRecord>
void ClearMotion(CParticleRing<TRecord>& ring) {
    for (int32_t i = 0; i < ring.Capacity(); ++i) {
        TRecord& r = ring.Records()[i];
        r.vPos = {0.0f, 0.0f, 0.0f};
        r.vVel = {0.0f, 0.0f, 0.0f};
        r.fAlpha = 0.0f;
    }
}

// Velocity is a distance per update, not per second. Alpha may end below 0, which counts as dead:
// from 255 with a fade of 4 it reaches -1 on the 64th update.
template <class TRecord>
void Move(CParticleRing<TRecord>& ring) {
    for (int32_t i = 0; i < ring.Capacity(); ++i) {
        TRecord& r = ring.Records()[i];
        if (!(r.fAlpha > 0.0f)) continue;
        r.vPos += r.vVel;
        r.fAlpha -= r.fFade;
    }
}

// The fire and glitter emission: velocity x, y, z, then fade.
void EmitPoints(CParticleRing<SPointParticle>& ring, const QvVec3& pos, int32_t count, float horizontal, float zMin,
                float zMax, float fadeMin, float fadeMax) {
    for (int32_t i = 0; i < count; ++i) {
        SPointParticle p;
        p.vPos = pos;
        p.vVel.x = QvRndFloatRange(-horizontal, horizontal);
        p.vVel.y = QvRndFloatRange(-horizontal, horizontal);
        p.vVel.z = QvRndFloatRange(zMin, zMax);
        p.fAlpha = 255.0f;
        p.fFade = QvRndFloatRange(fadeMin, fadeMax);
        if (SPointParticle* r = ring.Take()) *r = p;
    }
}

} // namespace

template <class TRecord>
bool CParticleRing<TRecord>::Allocate(int32_t capacity) {
    Free();
    if (capacity <= 0) return false;
    // The trailing parentheses zero the records, so all start dead; without them alpha would be
    // indeterminate.
    m_pRecords = new (std::nothrow) TRecord[(size_t)capacity]();
    if (!m_pRecords) return false;
    m_iCapacity = capacity;
    m_iNext = 0;
    return true;
}

template <class TRecord>
void CParticleRing<TRecord>::Free() {
    delete[] m_pRecords;
    m_pRecords = nullptr;
    m_iCapacity = 0;
    m_iNext = 0;
}

template <class TRecord>
void CParticleRing<TRecord>::Clear() {
    for (int32_t i = 0; i < Capacity(); ++i) m_pRecords[i] = TRecord();
    m_iNext = 0;
}

// Hands out the slot whether or not its particle still lives. With 256 records, slot 255 is
// followed by slot 0. The index is always in range because Allocate refuses a capacity below 1.
template <class TRecord>
TRecord* CParticleRing<TRecord>::Take() {
    if (!m_pRecords) return nullptr;
    TRecord* r = &m_pRecords[m_iNext];
    m_iNext = m_iNext + 1 < m_iCapacity ? m_iNext + 1 : 0;
    return r;
}

// The ring's larger methods are defined in this source file, so a ring of another record type
// needs its own line here or its users will not link.
template class CParticleRing<CBlobParticles::SParticle>;
template class CParticleRing<CDustParticles::SParticle>;
template class CParticleRing<SPointParticle>;

// Blobs.

bool CBlobParticles::Init(bool drawing) {
    // Releasing first lets Init run again without leaking the earlier type or ring.
    Release();
    if (drawing && !CreatePointType(m_pType, "Blob", c_iCapacity, c_szGenPartTexture, c_fPointSize, c_fMinPointSize))
        return false;
    if (!m_Ring.Allocate(c_iCapacity)) {
        QvDebug.Message("[CBlobParticles::Init] Particle array allocation failed!");
        return false;
    }
    return true;
}

void CBlobParticles::Release() {
    ReleasePointType(m_pType);
    m_Ring.Free();
}

void CBlobParticles::Reset() {
    ClearMotion(m_Ring);
    m_Ring.RestartAt0();
}

void CBlobParticles::Update() { Move(m_Ring); }

void CBlobParticles::Render() {
    RenderPoints(m_pType, m_Ring, [](const SParticle& p) { return p.uColour; });
}

void CBlobParticles::Emit(const QvVec3& pos) {
    SParticle p;
    // Each draw has its own statement because C++ leaves the order of operands of | open; drawing
    // inside the one expression could swap the channels between compilers.
    const uint32_t red = (uint32_t)QvRndInt(256);
    const uint32_t green = (uint32_t)QvRndInt(256);
    const uint32_t blue = (uint32_t)QvRndInt(256);
    p.uColour = red << 16 | green << 8 | blue;
    p.vPos = pos;
    p.vVel.x = QvRndFloatRange(-0.75f, 0.75f);
    p.vVel.y = QvRndFloatRange(-0.75f, 0.75f);
    p.vVel.z = QvRndFloatRange(-0.75f, 0.75f);
    p.fAlpha = 255.0f;
    // From alpha 255 these fades give a life of about 85 to 128 updates.
    p.fFade = QvRndFloatRange(2.0f, 3.0f);
    if (SParticle* r = m_Ring.Take()) *r = p;
}

int32_t CBlobParticles::NumAlive() const { return CountAlive(m_Ring); }

// Dust.

bool CDustParticles::Init(bool drawing) {
    Release();
    if (drawing && !CreateBoardType()) return false;
    if (!m_Ring.Allocate(c_iCapacity)) {
        QvDebug.Message("[CDustParticles::Init] Particle array allocation failed!");
        return false;
    }
    return true;
}

bool CDustParticles::CreateBoardType() {
    if (!QvBillBoard.CreateType(m_pType, "Dust", c_iCapacity)) return false;
    if (!m_pType->LoadEffectType(c_szBoardEffect)) return false;
    if (!m_pType->LoadTextureType("Game/Particle/Dust")) return false;
    // Texture corners are set once for every board, since Render rewrites only offsets and
    // colours. Their order must match the corner order in Render.
    static const QvVec2 texture[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int32_t b = 0; b < m_pType->m_iCapacity; ++b)
        for (int32_t k = 0; k < 4; ++k) m_pType->m_pBoards[b].m_aCorners[k].m_vTex = texture[k];
    return true;
}

void CDustParticles::Release() {
    if (m_pType) m_pType->Release();
    m_pType = nullptr;
    m_Ring.Free();
}

void CDustParticles::Reset() {
    ClearMotion(m_Ring);
    m_Ring.RestartAt0();
}

void CDustParticles::Update() {
    for (int32_t i = 0; i < m_Ring.Capacity(); ++i) {
        SParticle& r = m_Ring.Records()[i];
        if (!(r.fAlpha > 0.0f)) continue;
        r.vPos += r.vVel;
        r.fAngle += r.fSpin;
        r.fAlpha -= r.fFade;
    }
}

// A square board of half-size 192 - alpha about the particle, turned by its
// angle in the plane facing the camera.
void CDustParticles::Render() {
    if (!m_pType) return;
    static const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    int32_t n = 0;
    const SParticle* r = m_Ring.Records();
    for (int32_t i = 0; i < m_Ring.Capacity() && n < m_pType->m_iCapacity; ++i) {
        if (!(r[i].fAlpha > 0.0f)) continue;
        // Emit starts alpha at 160, so a board begins with half-size 32, has 92 at alpha 100 and
        // nears 192 as it vanishes.
        const float h = c_fMaxHalfSize - r[i].fAlpha;
        const uint32_t colour = AlphaByte(r[i].fAlpha) << 24 | 0xFFFFFFu;
        QvBoard& board = m_pType->m_pBoards[n];
        board.m_vCentre = r[i].vPos;
        board.m_fAngle = r[i].fAngle;
        for (int32_t k = 0; k < 4; ++k) {
            board.m_aCorners[k].m_vOffset = {corners[k][0] * h, corners[k][1] * h, 0.0f};
            board.m_aCorners[k].m_uColour = colour;
        }
        ++n;
    }
    m_pType->m_iActive = n;
    // The boards and the active count must be filled in before this call, and the drawing follows
    // it.
    m_pType->FaceCamera();
    m_pType->Render(c_QvBatchIdentity);
}

void CDustParticles::Emit(const QvVec3& pos, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        SParticle p;
        p.vPos = pos;
        p.vVel.x = QvRndFloatRange(-1.0f, 1.0f);
        p.vVel.y = QvRndFloatRange(-1.0f, 1.0f);
        p.vVel.z = QvRndFloat(4.0f);
        p.fAngle = 0.0f;
        // At most 2 degrees, about 0.035 radians, each update in either direction.
        p.fSpin = QvRndFloatRange(-2.0f, 2.0f) * c_fDegreesToRadians;
        p.fAlpha = 160.0f;
        // Life is about 160 to 320 updates, so more than 128 emissions within that time cut the
        // oldest puffs short.
        p.fFade = QvRndFloatRange(0.5f, 1.0f);
        if (SParticle* r = m_Ring.Take()) *r = p;
    }
}

int32_t CDustParticles::NumAlive() const { return CountAlive(m_Ring); }

// Fire.

bool CFireParticles::Init(bool drawing) {
    Release();
    if (drawing && !CreatePointType(m_pType, "Fire", c_iCapacity, c_szGenPartTexture, c_fPointSize, c_fMinPointSize))
        return false;
    if (!m_Ring.Allocate(c_iCapacity)) {
        QvDebug.Message("[CFireParticles::Init] Particle array allocation failed!");
        return false;
    }
    return true;
}

void CFireParticles::Release() {
    ReleasePointType(m_pType);
    m_Ring.Free();
}

void CFireParticles::Reset() {
    ClearMotion(m_Ring);
    m_Ring.RestartAt0();
}

void CFireParticles::Update() { Move(m_Ring); }

void CFireParticles::Render() {
    RenderPoints(m_pType, m_Ring, [](const SPointParticle&) { return c_uColour; });
}

// Sideways speed is within 1 either way and z runs from -1 to 3, so the trail leans towards
// positive z. The fades give about 43 to 85 updates of life.
void CFireParticles::Emit(const QvVec3& pos, int32_t count) {
    EmitPoints(m_Ring, pos, count, 1.0f, -1.0f, 3.0f, 3.0f, 6.0f);
}

int32_t CFireParticles::NumAlive() const { return CountAlive(m_Ring); }

// Golden glitter.

bool CGoldenGlitterParticles::Init(bool drawing, const char* name, int32_t capacity, float pointSize) {
    Release();
    if (drawing &&
        !CreatePointType(m_pType, name, capacity, "Game/Particle/GoldenGlitterStar", pointSize, c_fMinPointSize))
        return false;
    // The ring and the type get the same capacity, so Render has room for every living record.
    if (!m_Ring.Allocate(capacity)) {
        QvDebug.Message("[CGoldenGlitterParticles::Init] Particle array allocation failed!");
        return false;
    }
    return true;
}

void CGoldenGlitterParticles::Release() {
    ReleasePointType(m_pType);
    m_Ring.Free();
}

// Unlike the other three systems, the ring is not restarted, so the next emission takes the slot
// after the last one used.
void CGoldenGlitterParticles::Reset() { ClearMotion(m_Ring); }

void CGoldenGlitterParticles::Update() { Move(m_Ring); }

void CGoldenGlitterParticles::Render() {
    RenderPoints(m_pType, m_Ring, [](const SPointParticle&) { return 0xFFFFFFu; });
}

// Slower and more even than fire: z runs from -0.25 to 0.75, and each glitter lives about 51 to 64
// updates.
void CGoldenGlitterParticles::Emit(const QvVec3& pos, int32_t count) {
    EmitPoints(m_Ring, pos, count, 0.25f, -0.25f, 0.75f, 4.0f, 5.0f);
}

int32_t CGoldenGlitterParticles::NumAlive() const { return CountAlive(m_Ring); }
