/*
 * Lets one test body run on three batch systems by hiding their differences behind equal names. A
 * test creates a Type through System, sets records with Place, copies them to the vertex buffer
 * with Refill, then checks the bytes by stride or the null device's draws by Primitives.
 * BatchFixture supplies the open frame, scene and camera around it. A new kind has to offer every
 * name the other traits have, or the typed tests do not compile.
 */
#pragma once
// The null device with a scene, a camera and an effect of the two techniques
// the batch kinds draw through, and one traits struct per kind (particles,
// lines, billboards) so the behaviour they share is tested once over all three.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "QvSystem/QvBillBoard/QvBillBoard.h"
#include "QvSystem/QvEffect/QvEffect.h"
#include "QvSystem/QvGraph9/GraphicsFixture.h"
#include "QvSystem/QvIndBuf/QvIndBuf.h"
#include "QvSystem/QvLine/QvLine.h"
#include "QvSystem/QvParticle/QvParticle.h"
#include "QvSystem/QvRender/QvRender.h"
#include "QvSystem/QvScene/SceneKinds.h"
#include "QvSystem/QvTexture/QvTexture.h"
#include "QvSystem/QvVertBuf/QvVertBuf.h"

namespace BatchTest {

// "EffectTechnique" is technique 0, "EffectReflectionTechnique" 1.
inline std::string TwoTechniqueEffect() {
    // Both techniques share one vertex and one fragment shader, so they differ only by name and
    // position.
    std::string text = "ZentroEffect 1\nvertexshader Plain\nin vec3 iPosition;\n"
                       "void main() { gl_Position = vec4(iPosition, 1.0); }\nend\n"
                       "fragmentshader Plain\nout vec4 oColor;\nvoid main() { oColor = vec4(1.0); }\nend\n";
    // The order of this list fixes the technique numbers.
    for (const char* t : {"EffectTechnique", "EffectReflectionTechnique"})
        text += std::string("technique ") + t + "\npass Only\nvertexshader Plain\nfragmentshader Plain\nend\nend\n";
    return text;
}

// The offset is in bytes and is not checked, so offset + 4 must lie within the buffer. The copy
// avoids reading a float through a byte pointer.
inline float FloatAt(const QvVertBufInst* buffer, size_t offset) {
    float f = 0;
    std::memcpy(&f, buffer->m_pVertBuf->m_Data.data() + offset, 4);
    return f;
}

// One vertex and one primitive per record, so record i starts at byte 16 * i.
struct ParticleKind {
    using Type = QvParticleType;
    using Inst = QvParticleInst;
    static constexpr uint32_t c_uStride = 16, c_uVertsPerRecord = 1;
    static QvParticleSystem& System() { return QvParticle; }
    // Record i at x (its first vertex's x).
    static void Place(Type* t, int32_t i, float x) { t->m_pParticles[i].m_vPos = {x, 0, 0}; }
    static bool Refill(Type* t) { return t->UpdateVertBuf(); }
    static uint32_t Primitives(uint32_t records) { return records; }
    static bool Add(QvSceneType* s, Inst* i) { return s->AddParticleInst(i); }
    static constexpr QvSceneWalk c_eNormalWalk = QvSceneWalk_Translucents;
    static constexpr QvSceneWalk c_eReflectionWalk = QvSceneWalk_ReflectionTranslucents;
    static constexpr QvSceneWalk c_eRefractionWalk = QvSceneWalk_RefractionTranslucents;
};

// Two vertices and one primitive per record: record 1 starts at byte 48.
struct LineKind {
    using Type = QvLineType;
    using Inst = QvLineInst;
    static constexpr uint32_t c_uStride = 24, c_uVertsPerRecord = 2;
    static QvLineSystem& System() { return QvLine; }
    static void Place(Type* t, int32_t i, float x) {
        t->m_pLines[i].m_A.m_vPos = {x, 0, 0};
        // The second end shares x, but y = 1 gives the line some length.
        t->m_pLines[i].m_B.m_vPos = {x, 1, 0};
    }
    static bool Refill(Type* t) { return t->UpdateVertBuf(); }
    static uint32_t Primitives(uint32_t records) { return records; }
    static bool Add(QvSceneType* s, Inst* i) { return s->AddLineInst(i); }
    static constexpr QvSceneWalk c_eNormalWalk = QvSceneWalk_Lines;
    // Lines have a walk of their own in the normal pass but go with the solids in reflection and
    // refraction, unlike the other two kinds.
    static constexpr QvSceneWalk c_eReflectionWalk = QvSceneWalk_ReflectionSolids;
    static constexpr QvSceneWalk c_eRefractionWalk = QvSceneWalk_RefractionSolids;
};

// Four corners drawn as two triangles: record 1 starts at byte 96, and 3 records make 6
// primitives.
struct BillBoardKind {
    using Type = QvBillBoardType;
    using Inst = QvBillBoardInst;
    static constexpr uint32_t c_uStride = 24, c_uVertsPerRecord = 4;
    static QvBillBoardSystem& System() { return QvBillBoard; }
    // Sets only the centre. The shared tests expect the first corner's x to equal it, so changing
    // the size a new board starts with can break them.
    static void Place(Type* t, int32_t i, float x) { t->m_pBoards[i].m_vCentre = {x, 0, 0}; }
    // Boards are refilled by turning them to a matrix; identity leaves them unturned.
    static bool Refill(Type* t) { return t->FaceMatrix(c_QvBatchIdentity); }
    static uint32_t Primitives(uint32_t records) { return 2 * records; }
    static bool Add(QvSceneType* s, Inst* i) { return s->AddBillBoardInst(i); }
    static constexpr QvSceneWalk c_eNormalWalk = QvSceneWalk_Translucents;
    static constexpr QvSceneWalk c_eReflectionWalk = QvSceneWalk_ReflectionTranslucents;
    static constexpr QvSceneWalk c_eRefractionWalk = QvSceneWalk_RefractionTranslucents;
};

// Keeps one frame open from SetUp to TearDown, so tests can draw straight away.
class BatchFixture : public GraphicsFixture {
protected:
    void SetUp() override {
        GraphicsFixture::SetUp();
        ASSERT_TRUE(Init());
        QvGraph9.BeginScene();
        ResetSceneKinds();
        for (const char* dir : {"Assets/Effect", "Assets/Particle", "Assets/Line", "Assets/BillBoard"})
            std::filesystem::create_directories(dir);
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a test loads it.
        std::ofstream("Assets/Effect/TwoTechniques.fx", std::ios::binary) << TwoTechniqueEffect();
        ASSERT_TRUE(QvScene.CreateType(m_pScene, "Scene"));
        m_pScene->m_fViewDistance = 1000.0f;
        m_pScene->m_uFogCol = c_uSceneFog;
        QvScene.SetCurrentType(m_pScene);
        ASSERT_NE(MakeCurrentFreeCamera(), nullptr);
        // Some tests expect an empty log, so messages from the setup are dropped.
        m_Messages.clear();
    }
    void TearDown() override {
        // These flags are global and would otherwise carry binary mode into the next test.
        QvConfig.WriteBinaryAssetData = QvConfig.ReadBinaryAssetData = false;
        // Insts go before their Types, because a Type refuses release while an Inst remains.
        // Effects, textures and buffers follow once the Types that use them are gone.
        QvParticle.ReleaseAllInsts();
        QvParticle.ReleaseAllTypes();
        QvLine.ReleaseAllInsts();
        QvLine.ReleaseAllTypes();
        QvBillBoard.ReleaseAllInsts();
        QvBillBoard.ReleaseAllTypes();
        QvEffect.ReleaseAllTypes();
        QvTexture.ReleaseAllTypes();
        QvVertBuf.ReleaseAllInsts();
        QvIndBuf.ReleaseAllInsts();
        ResetSceneKinds();
        QvGraph9.EndScene();
        GraphicsFixture::TearDown();
    }

    // Each colour channel differs, so this cannot be mistaken for black or for swapped channels.
    static constexpr uint32_t c_uSceneFog = 0xFF336699u;
    QvSceneType* m_pScene = nullptr;
};

} // namespace BatchTest
