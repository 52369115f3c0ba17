/*
 * Simulates fading sparkles in a fixed ring and hands the live ones to a particle type. Create
 * comes first; then Emit fills slots, Update moves the stars and uploads them, and Render draws
 * what the last Update counted. Without a particle type the stars still move and fade, but nothing
 * is drawn.
 */
#include "FrontEnd/Backgrounds/GoldenStars.h"

#include <new>

#include "QvSystem/QvConfig/QvDebug/QvDebug.h"
#include "QvSystem/QvMaths/QvMaths.h"
#include "QvSystem/QvParticle2D/QvParticle2D.h"

CGoldenStars GoldenStars;

namespace {
constexpr uint32_t c_uAdditiveBlend = 2;
constexpr QvMat4 c_Identity = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
} // namespace

bool CGoldenStars::Create(bool drawing) {
    // Frees what an earlier Create left, so a repeated call does not leak.
    Release();
    m_pRecords = new (std::nothrow) SStar[c_iCapacity]();
    if (!m_pRecords) {
        QvDebug.Message("[GoldenStars] (Create) Particle array allocation failed!");
        return false;
    }
    m_iNext = 0;
    if (!drawing) return true;
    if (!QvParticle2D.CreateType(m_pType, "GoldenStars", c_iCapacity)) return false;
    if (!m_pType->LoadEffectType("SM2_2D_VertCol_BaseTex") ||
        !m_pType->LoadTextureType("Game/Particle/GoldenGlitterStar"))
        return false;
    m_pType->m_fPointSize = c_fPointSize;
    m_pType->m_uDestBlend = c_uAdditiveBlend;
    m_pType->m_iCount = 0;
    return true;
}

void CGoldenStars::Release() {
    if (m_pType) m_pType->Release();
    m_pType = nullptr;
    delete[] m_pRecords;
    m_pRecords = nullptr;
    m_iNext = 0;
}

void CGoldenStars::Clear() {
    if (!m_pRecords) return;
    // m_iNext stays where it was: with every record free, any slot will do to start from.
    for (int32_t i = 0; i < c_iCapacity; ++i) m_pRecords[i] = SStar{};
}

float CGoldenStars::Draw(float low, float high) {
    // The distribution needs its lower bound first, so the pair is put in order: (3, 1) draws
    // between 1 and 3.
    return std::uniform_real_distribution<float>(low < high ? low : high, low < high ? high : low)(m_Random);
}

void CGoldenStars::Emit(float x, float y, int32_t count, float vyLow, float vyHigh, float fadeLow, float fadeHigh) {
    if (!m_pRecords) return;
    for (int32_t i = 0; i < count; ++i) {
        SStar& s = m_pRecords[m_iNext];
        // After slot 1023 comes 0, so a full ring loses its oldest star.
        m_iNext = (m_iNext + 1) % c_iCapacity;
        s.fX = x;
        s.fY = y;
        s.fVX = 0.0f;
        s.fVY = Draw(vyLow, vyHigh);
        s.fAlpha = 255.0f;
        s.fFade = Draw(fadeLow, fadeHigh);
    }
}

void CGoldenStars::Update() {
    if (!m_pRecords) return;
    int32_t n = 0;
    for (int32_t i = 0; i < c_iCapacity; ++i) {
        SStar& s = m_pRecords[i];
        if (s.fAlpha <= 0.0f) continue;
        s.fX += s.fVX;
        s.fY += s.fVY;
        // Live stars are packed from index 0, whatever their slot, so n ends as the count to draw.
        if (m_pType && m_pType->m_pParticles)
            m_pType->m_pParticles[n++] = {s.fX, s.fY, (uint32_t)s.fAlpha << 24 | 0xFFFFFFu};
        // Faded after it is written: with a fade of 100 a star shows at alpha 255, 155 and 55,
        // then falls to -45 and its slot is free.
        s.fAlpha -= s.fFade;
    }
    if (!m_pType) return;
    m_pType->m_iCount = n;
    m_pType->UpdateVertBuf();
}

void CGoldenStars::Render() {
    if (m_pType && m_pType->m_iCount > 0) m_pType->Render(c_Identity);
}

int32_t CGoldenStars::NumAlive() const {
    int32_t n = 0;
    for (int32_t i = 0; m_pRecords && i < c_iCapacity; ++i) n += m_pRecords[i].fAlpha > 0.0f;
    return n;
}
