/*
 * Supplies the compile-time interface through which one templated test body can drive four batch
 * systems. Each traits struct names its type, instance and system, gives the expected primitive
 * and vertex counts, and wraps the calls in the order a test needs: Create, Fill for each record,
 * SetCount, then Upload. The fixture opens a scene, puts the effect and texture on disk, and
 * empties the shared systems afterwards. Differences between kinds are either hidden in a wrapper
 * or exposed as a flag such as c_bAddressing.
 */
#pragma once
// The null device with a plain effect and a 32 x 32 texture on file, and one
// traits struct per 2D batch kind (sprites, lines, particles, meshes) so that
// what they share is tested once over all four.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "QvSystem/QvBatch2D/ScreenVertices.h"
#include "QvSystem/QvDynMesh2D/QvDynMesh2D.h"
#include "QvSystem/QvEffect/EffectTexts.h"
#include "QvSystem/QvEffect/QvEffect.h"
#include "QvSystem/QvGraph9/GraphicsFixture.h"
#include "QvSystem/QvIndBuf/QvIndBuf.h"
#include "QvSystem/QvLine2D/QvLine2D.h"
#include "QvSystem/QvParticle2D/QvParticle2D.h"
#include "QvSystem/QvSprite/QvSprite.h"
#include "QvSystem/QvTexture/QvTexture.h"
#include "QvSystem/QvTexture/TextureFiles.h"
#include "QvSystem/QvVertBuf/QvVertBuf.h"
#include "TestSupport/ScratchDir.h"

namespace Batch2DTest {

// Record i of every kind lies at x = 10 i + 1 (its first vertex), y = 20,
// colour 0x80000000 + i.
inline float RecordX(int32_t i) { return 10.0f * (float)i + 1.0f; }
// The low digits give the record away in a buffer dump: record 5 is 0x80000005.
inline uint32_t RecordColour(int32_t i) { return 0x80000000u + (uint32_t)i; }

// One record is a quad of four corners drawn as two triangles, so 3 records give 12 vertices and 6
// primitives.
struct SpriteKind {
    using Type = QvSpriteType;
    using Inst = QvSpriteInst;
    static constexpr const char* c_szKind = "QvSprite";
    static constexpr uint32_t c_uVertsPerRecord = 4;
    static constexpr bool c_bAddressing = true, c_bIndexed = true;
    static constexpr Platform::Graphics::PrimitiveType c_ePrimitive = Platform::Graphics::PT_TRIANGLELIST;
    static QvSpriteSystem& System() { return QvSprite; }
    static bool Create(Type*& t, const char* name, int32_t n) { return QvSprite.CreateType(t, name, n); }
    static void Fill(Type* t, int32_t i) {
        // The corners run round the outline. Record 2 has x = 21 and gives (21,20), (26,20),
        // (26,30), (21,30). Quads are 5 wide on a step of 10, so neighbours never touch.
        const float x = RecordX(i), xs[4] = {x, x + 5, x + 5, x}, ys[4] = {20, 20, 30, 30};
        for (int k = 0; k < 4; ++k) t->m_pQuads[i].m_aCorners[k] = {xs[k], ys[k], RecordColour(i), 0.25f * (float)k, 1};
    }
    static void SetCount(Type* t, int32_t n) { t->m_iCount = n; }
    // Moves corner 0 alone, the one RecordX describes; the other three keep their places.
    static void SetX(Type* t, int32_t i, float x) { t->m_pQuads[i].m_aCorners[0].x = x; }
    static void SetAddressing(Type* t, uint32_t u, uint32_t v) { t->m_uAddressU = u, t->m_uAddressV = v; }
    static bool Upload(Type* t) { return t->UpdateVertBuf(); }
    static uint32_t Primitives(uint32_t n) { return 2 * n; }
    static uint32_t Vertices(uint32_t n) { return 4 * n; }
};

// Each record is two free-standing end points, so primitives equal records and vertices are twice
// that.
struct LineKind {
    using Type = QvLine2DType;
    using Inst = QvLine2DInst;
    static constexpr const char* c_szKind = "QvLine2D";
    static constexpr uint32_t c_uVertsPerRecord = 2;
    static constexpr bool c_bAddressing = false, c_bIndexed = false;
    static constexpr Platform::Graphics::PrimitiveType c_ePrimitive = Platform::Graphics::PT_LINELIST;
    static QvLine2DSystem& System() { return QvLine2D; }
    static bool Create(Type*& t, const char* name, int32_t n) { return QvLine2D.CreateType(t, name, n); }
    static void Fill(Type* t, int32_t i) {
        // Only the first end carries the record's colour; the second is 0xFFFFFFFF, so the two
        // ends can be told apart. Record 1 runs from (11,20) to (16,30).
        t->m_pLines[i] = {{{RecordX(i), 20, RecordColour(i), 0, 0}, {RecordX(i) + 5, 30, 0xFFFFFFFFu, 1, 1}}};
    }
    static void SetCount(Type* t, int32_t n) { t->m_iCount = n; }
    static void SetX(Type* t, int32_t i, float x) { t->m_pLines[i].m_aEnds[0].x = x; }
    // Does nothing, so that shared tests compile for this kind too; c_bAddressing is false to tell
    // them that no effect can be expected.
    static void SetAddressing(Type*, uint32_t, uint32_t) {}
    static bool Upload(Type* t) { return t->UpdateVertBuf(); }
    static uint32_t Primitives(uint32_t n) { return n; }
    static uint32_t Vertices(uint32_t n) { return 2 * n; }
};

struct ParticleKind {
    using Type = QvParticle2DType;
    using Inst = QvParticle2DInst;
    static constexpr const char* c_szKind = "QvParticle2D";
    static constexpr uint32_t c_uVertsPerRecord = 1;
    static constexpr bool c_bAddressing = false, c_bIndexed = false;
    static constexpr Platform::Graphics::PrimitiveType c_ePrimitive = Platform::Graphics::PT_POINTLIST;
    static QvParticle2DSystem& System() { return QvParticle2D; }
    static bool Create(Type*& t, const char* name, int32_t n) { return QvParticle2D.CreateType(t, name, n); }
    static void Fill(Type* t, int32_t i) {
        t->m_pParticles[i] = {RecordX(i), 20, RecordColour(i)};
        // The size belongs to the whole type, not to a particle, so every Fill stores the same
        // value again.
        t->m_fPointSize = 4.0f;
    }
    static void SetCount(Type* t, int32_t n) { t->m_iCount = n; }
    static void SetX(Type* t, int32_t i, float x) { t->m_pParticles[i].x = x; }
    static void SetAddressing(Type*, uint32_t, uint32_t) {}
    static bool Upload(Type* t) { return t->UpdateVertBuf(); }
    static uint32_t Primitives(uint32_t n) { return n; }
    static uint32_t Vertices(uint32_t n) { return n; }
};

// One vertex and one face per record: face i is (i, i + 1, i + 2) wrapped
// round the vertices in use.
struct MeshKind {
    using Type = QvDynMesh2DType;
    using Inst = QvDynMesh2DInst;
    static constexpr const char* c_szKind = "QvDynMesh2D";
    static constexpr uint32_t c_uVertsPerRecord = 1;
    static constexpr bool c_bAddressing = true, c_bIndexed = true;
    static constexpr Platform::Graphics::PrimitiveType c_ePrimitive = Platform::Graphics::PT_TRIANGLELIST;
    static QvDynMesh2DSystem& System() { return QvDynMesh2D; }
    // The one count serves as both capacities, vertices and faces, which keeps one face available
    // per vertex.
    static bool Create(Type*& t, const char* name, int32_t n) { return QvDynMesh2D.CreateType(t, name, n, n); }
    static void Fill(Type* t, int32_t i) {
        // Here y grows with the record, unlike the other kinds: record 3 lies at (31, 23), and
        // only record 0 is at y = 20.
        t->m_pVerts[i] = {RecordX(i), 20.0f + (float)i, RecordColour(i), 0.5f, 0.25f * (float)i};
        const int32_t n = t->m_iMaxVerts;
        t->m_pFaces[i] = {{(uint16_t)i, (uint16_t)((i + 1) % n), (uint16_t)((i + 2) % n)}};
    }
    // Both counts move together, because Primitives and Vertices each report n for this kind.
    static void SetCount(Type* t, int32_t n) { t->m_iNumVerts = t->m_iNumFaces = n; }
    static void SetX(Type* t, int32_t i, float x) { t->m_pVerts[i].x = x; }
    static void SetAddressing(Type* t, uint32_t u, uint32_t v) { t->m_uAddressU = u, t->m_uAddressV = v; }
    // Indices are filled by a separate call, made only if the vertex update succeeded; false means
    // that either step failed.
    static bool Upload(Type* t) { return t->UpdateVertBuf() && t->FillIndBuf(); }
    static uint32_t Primitives(uint32_t n) { return n; }
    static uint32_t Vertices(uint32_t n) { return n; }
};

// Tests share systems reached by global names, so whatever a test creates has to be released here
// before the next one starts.
class Batch2DFixture : public GraphicsFixture {
protected:
    void SetUp() override {
        GraphicsFixture::SetUp();
        // A failure leaves SetUp at once, and the test body is then not run.
        ASSERT_TRUE(Init());
        QvGraph9.BeginScene();
        EffectTexts::Write("Plain", EffectTexts::c_szPlain);
        TextureFiles::WriteTGA("Assets/Texture/Glow.tga", 32, 32);
        for (const char* dir : {"Assets/Sprite", "Assets/Line2D", "Assets/Particle2D", "Assets/DynMesh2D"})
            std::filesystem::create_directories(dir);
        // Comes last so that messages logged during the preparation cannot satisfy HasMessageWith
        // in a test.
        m_Messages.clear();
    }
    void TearDown() override {
        // Both switches are global settings; clearing them keeps a test that turned them on from
        // affecting later ones.
        QvConfig.WriteBinaryAssetData = QvConfig.ReadBinaryAssetData = false;
        // Release goes from instances to their types, then to effects and textures, and last to
        // the vertex and index buffers, all before the scene ends and the base fixture shuts down.
        // Keep new kinds ahead of the effects.
        QvSprite.ReleaseAllInsts();
        QvSprite.ReleaseAllTypes();
        QvLine2D.ReleaseAllInsts();
        QvLine2D.ReleaseAllTypes();
        QvParticle2D.ReleaseAllInsts();
        QvParticle2D.ReleaseAllTypes();
        QvDynMesh2D.ReleaseAllInsts();
        QvDynMesh2D.ReleaseAllTypes();
        QvEffect.ReleaseAllTypes();
        QvTexture.ReleaseAllTypes();
        QvVertBuf.ReleaseAllInsts();
        QvIndBuf.ReleaseAllInsts();
        QvGraph9.EndScene();
        GraphicsFixture::TearDown();
    }
    // True when some message holds every part.
    bool HasMessageWith(std::initializer_list<std::string> parts) const {
        for (const auto& m : m_Messages) {
            // Starts afresh for each message, so parts spread over two messages do not count.
            // Order within the message is irrelevant, and an empty list matches as soon as any
            // message exists.
            bool all = true;
            for (const std::string& p : parts) all = all && m.find(p) != std::string::npos;
            if (all) return true;
        }
        return false;
    }
};

} // namespace Batch2DTest
