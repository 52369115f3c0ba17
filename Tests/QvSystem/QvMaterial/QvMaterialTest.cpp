// Materials on the null device: the file in both forms, refused counts, the
// fixed-function states and stages, the effect parameters, copies and resets.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "QvSystem/QvEffect/EffectTexts.h"
#include "QvSystem/QvGraph9/GraphicsFixture.h"
#include "QvSystem/QvMaterial/QvMaterial.h"
#include "QvSystem/QvScene/QvScene.h"
#include "QvSystem/QvScene/SceneKinds.h"
#include "QvSystem/QvTexture/TextureFiles.h"

using namespace Platform::Graphics;

namespace {

// SetUp leaves real texture and effect files on disk, so the tests load by name as a program
// would. Null() gives access to what the null device was told, and m_Messages gathers the log.
class QvMaterialTest : public GraphicsFixture {
protected:
    void SetUp() override {
        GraphicsFixture::SetUp();
        ASSERT_TRUE(Init());
        ResetSceneKinds();
        // The stage number lives in the QvMaterial manager and not in an inst, so a value left by
        // one test would reach the next; -1 means no environment map is set.
        QvMaterial.m_iEnvironmentMapStage = -1;
        for (const char* name : {"Grass", "Lines", "Sky", "Dirt"})
            TextureFiles::WriteTGA(std::string("Assets/Texture/") + name + ".tga", 8, 8);
        EffectTexts::Write("TwoPass", EffectTexts::c_szTwoPass);
        // Several tests expect no message at all, so whatever the setup logged is dropped last.
        m_Messages.clear();
    }
    void TearDown() override {
        // Insts go before the effects and textures they hold references to.
        QvMaterial.ReleaseAllInsts();
        QvEffect.ReleaseAllTypes();
        QvTexture.ReleaseAllTypes();
        ResetSceneKinds();
        GraphicsFixture::TearDown();
    }
    // Binary mode keeps the line ends as given, so the cases can use bare newlines where the
    // writer uses CR LF.
    static void WriteMaterial(const char* name, const std::string& text) {
        std::filesystem::create_directories("Assets/Material");
        std::ofstream(std::string("Assets/Material/") + name + ".mtl", std::ios::binary) << text;
    }
    // A file that cannot be opened gives an empty string, which then fails the comparison in the
    // caller.
    static std::string ReadMaterial(const char* name) {
        std::ifstream in(std::string("Assets/Material/") + name + ".mtl", std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // A material of every kind of field.
    static QvMaterialInst* MakeFull(const char* name) {
        QvMaterialInst* m = nullptr;
        EXPECT_TRUE(QvMaterial.CreateInst(m, name));
        m->m_bTwoSided = true;
        m->m_bSpecular = true;
        m->m_bAlphaTest = true;
        m->m_uAlphaRef = 128;
        m->m_Material.Emissive = {0.1f, 0.2f, 0.3f, 1.0f};
        m->m_Material.Ambient = {0.5f, 0.5f, 0.5f, 0.25f};
        m->m_Material.Diffuse = {1.0f, 0.75f, 0.5f, 1.0f};
        m->m_Material.Specular = {0.125f, 0.0f, 1.0f, 0.5f};
        m->m_Material.Power = 12.5f;
        EXPECT_TRUE(m->LoadTextureType(0, "Grass"));
        // Slot 1 stays empty on purpose: the texture count becomes 3, the highest filled slot plus
        // one, and the file has to carry a NULL for the gap.
        EXPECT_TRUE(m->LoadTextureType(2, "Sky"));
        m->m_iDataCount = 3;
        m->m_fDataValues[0] = 1.5f;
        m->m_fDataValues[1] = -2.25f;
        m->m_fDataValues[2] = 1000.0f;
        EXPECT_TRUE(m->LoadEffectType("TwoPass"));
        return m;
    }
    static void ExpectSameFields(const QvMaterialInst* a, const QvMaterialInst* b) {
        EXPECT_EQ(a->m_bTwoSided, b->m_bTwoSided);
        EXPECT_EQ(a->m_bEmissiveFromVertexColour, b->m_bEmissiveFromVertexColour);
        EXPECT_EQ(a->m_bSpecular, b->m_bSpecular);
        EXPECT_EQ(a->m_bAlphaBlend, b->m_bAlphaBlend);
        EXPECT_EQ(a->m_bAlphaTest, b->m_bAlphaTest);
        EXPECT_EQ(a->m_uAlphaRef, b->m_uAlphaRef);
        // Bytes are compared, so the floats must match exactly and not just closely.
        EXPECT_EQ(0, std::memcmp(&a->m_Material, &b->m_Material, sizeof a->m_Material));
        EXPECT_EQ(a->m_iTextureCount, b->m_iTextureCount);
        // Equal pointers are expected because a type loaded twice by name is shared and counted.
        // The loop covers empty slots too, not just those below the count.
        for (int i = 0; i < QvMaterialInst::c_iMaxTextures; ++i) EXPECT_EQ(a->m_pTextures[i], b->m_pTextures[i]) << i;
        EXPECT_EQ(a->m_iDataCount, b->m_iDataCount);
        // The whole array is compared, so values beyond m_iDataCount must agree as well.
        EXPECT_EQ(0, std::memcmp(a->m_fDataValues, b->m_fDataValues, sizeof a->m_fDataValues));
        EXPECT_EQ(a->m_pEffect, b->m_pEffect);
    }
};

TEST_F(QvMaterialTest, TheTextWritersOutputReadsBackIntoIdenticalFields) {
    std::filesystem::create_directories("Assets/Material");
    QvMaterialInst* full = MakeFull("Pitch");
    ASSERT_TRUE(full->Save());
    // Colours are written alpha first: the ambient {0.5, 0.5, 0.5, 0.25} becomes 0.2500 0.5000
    // 0.5000 0.5000. The specular line ends with the power, and the data values are padded to
    // twelve characters.
    EXPECT_EQ(ReadMaterial("Pitch"),
              "True\r\n"
              "False True\r\n"
              "False True 128\r\n\r\n"
              "1.0000 0.1000 0.2000 0.3000\r\n"
              "0.2500 0.5000 0.5000 0.5000\r\n"
              "1.0000 1.0000 0.7500 0.5000\r\n"
              "0.5000 0.1250 0.0000 1.0000 12.50\r\n\r\n"
              "3\r\nGrass\r\nNULL\r\nSky\r\n\r\n"
              "3\r\n      1.5000\r\n     -2.2500\r\n   1000.0000\r\n\r\n"
              "TwoPass\r\n");
    QvMaterialInst* back = nullptr;
    ASSERT_TRUE(QvMaterial.LoadInst(back, "Pitch")) << AllMessages();
    EXPECT_TRUE(back->m_bLoaded);
    ExpectSameFields(full, back);
    // One reference comes from MakeFull and one from the load.
    EXPECT_EQ(full->m_pTextures[0]->m_iRefs, 2); // both materials hold it
    EXPECT_EQ(full->m_pEffect->m_iRefs, 2);
    EXPECT_TRUE(m_Messages.empty()) << AllMessages();
}

TEST_F(QvMaterialTest, ThePackedFormReadsBackToo) {
    // With both flags on, Save writes the packed form and LoadInst reads it; the fields must come
    // out as they do from text.
    QvConfig.WriteBinaryAssetData = QvConfig.ReadBinaryAssetData = true;
    std::filesystem::create_directories("Assets/Material");
    QvMaterialInst* full = MakeFull("Packed");
    ASSERT_TRUE(full->Save());
    QvMaterialInst* back = nullptr;
    ASSERT_TRUE(QvMaterial.LoadInst(back, "Packed")) << AllMessages();
    ExpectSameFields(full, back);
    // The configuration is global and outlives the test, so the flags are put back.
    QvConfig.WriteBinaryAssetData = QvConfig.ReadBinaryAssetData = false;
}

TEST_F(QvMaterialTest, CountsOutsideTheirLimitsAndMissingReferencesFailTheLoad) {
    // A valid beginning: the flags with alpha reference 0, four colours and a power of 0. A case
    // that uses it continues at the texture count, so only the part under test is wrong. The alpha
    // reference sits inside this part, so its case writes its own beginning.
    const std::string head = "False\nFalse False\nTrue False 0\n\n1 1 1 1\n1 1 1 1\n1 1 1 1\n1 1 1 1 0\n\n";
    struct Case {
        const char* szWhat;
        std::string strText;
        const char* szMessage;
    };
    const Case cases[] = {
        {"nine textures", head + "9\nGrass\nGrass\nGrass\nGrass\nGrass\nGrass\nGrass\nGrass\nGrass\n0\nNULL\n",
         "[QvMaterial] (Inst LoadData) Inst \"Bad\" texture count 9 is not 0 to 8!"},
        {"a negative texture count", head + "-1\n0\nNULL\n",
         "[QvMaterial] (Inst LoadData) Inst \"Bad\" texture count -1 is not 0 to 8!"},
        {"five data values", head + "0\n5\n1\n2\n3\n4\n5\nNULL\n",
         "[QvMaterial] (Inst LoadData) Inst \"Bad\" data-value count 5 is not 0 to 4!"},
        {"a negative data count", head + "0\n-3\nNULL\n",
         "[QvMaterial] (Inst LoadData) Inst \"Bad\" data-value count -3 is not 0 to 4!"},
        {"an alpha reference beyond a byte", "False\nFalse False\nTrue False 300\n",
         "[QvMaterial] (Inst LoadData) Inst \"Bad\" alpha reference 300 is not 0 to 255!"},
        {"a texture that does not load", head + "1\nNoSuchTexture\n0\nNULL\n",
         "[QvTexture] (Type Load) Type \"NoSuchTexture\" load failed!"},
        {"an effect that does not load", head + "0\n0\nNoSuchEffect\n",
         "[QvEffect] (Type Load) Type \"NoSuchEffect\" load failed!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szWhat);
        // Without this a message from an earlier case could satisfy the check of a later one.
        m_Messages.clear();
        WriteMaterial("Bad", c.strText);
        QvMaterialInst* m = nullptr;
        EXPECT_FALSE(QvMaterial.LoadInst(m, "Bad"));
        // A refused load still hands back an inst, marked as not loaded, which the caller has to
        // release.
        ASSERT_NE(m, nullptr);
        EXPECT_FALSE(m->m_bLoaded);
        EXPECT_TRUE(HasMessage(c.szMessage)) << AllMessages();
        // The refused number must not remain in the inst: code that loops up to a count of 9 would
        // run past the eight texture slots, and the same holds for the four data values.
        EXPECT_LE(m->m_iTextureCount, 8);
        EXPECT_GE(m->m_iTextureCount, 0);
        EXPECT_LE(m->m_iDataCount, 4);
        EXPECT_GE(m->m_iDataCount, 0);
        // The cases share the name "Bad", so the inst is released before the next one loads.
        EXPECT_TRUE(m->Release());
    }
    QvMaterialInst* missing = nullptr;
    EXPECT_FALSE(QvMaterial.LoadInst(missing, "NotThere"));
    EXPECT_TRUE(HasMessage("[QvMaterial] (Inst Load) Inst \"NotThere\" load failed!"));
}

// Filled slots are packed into consecutive stages, so an empty slot takes none: the environment
// map in slot 2 lands on stage 0 when alone and on stage 2 behind a base and a bump texture.
TEST_F(QvMaterialTest, TheFixedFunctionStagesFollowTheFilledSlots) {
    QvTextureType *grass = nullptr, *lines = nullptr, *sky = nullptr, *dirt = nullptr;
    ASSERT_TRUE(QvTexture.LoadType(grass, "Grass", true));
    ASSERT_TRUE(QvTexture.LoadType(lines, "Lines", true));
    ASSERT_TRUE(QvTexture.LoadType(sky, "Sky", true));
    ASSERT_TRUE(QvTexture.LoadType(dirt, "Dirt", true));
    struct Case {
        const char* szWhat;
        // Slots not listed in a case are null.
        QvTextureType* Slots[8];
        // Per stage: the texture and its colour operation; the stage after the last is disabled.
        std::vector<std::pair<QvTextureType*, uint32_t>> Stages;
        int iEnvironmentStage;
    };
    const Case cases[] = {
        {"no textures", {}, {}, -1},
        {"only the environment map", {nullptr, nullptr, sky}, {{sky, TOP_MODULATE}}, 0},
        {"base, bump and environment", {grass, lines, sky}, {{grass, TOP_MODULATE}, {lines, TOP_BUMPENVMAP}, {sky, TOP_MODULATE}}, 2},
        {"slots 4 and 7 reach no stage", {nullptr, nullptr, nullptr, nullptr, dirt, grass, nullptr, dirt}, {{grass, TOP_MODULATE}}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szWhat);
        // Starts the case from neutral stages, so a binding left by the previous one cannot pass
        // for this one's.
        QvGraph9.ResetTextureStageStates();
        QvMaterialInst* m = nullptr;
        ASSERT_TRUE(QvMaterial.CreateInst(m, "Stages"));
        // Null slots are set as well, which leaves them empty.
        for (int i = 0; i < 8; ++i) m->SetTextureType(i, c.Slots[i]);
        m->SetFixedFunctionStates();
        EXPECT_TRUE(QvGraph9.GetLighting());
        for (size_t s = 0; s < c.Stages.size(); ++s) {
            EXPECT_EQ(Null()->BoundTexture((uint32_t)s), c.Stages[s].first->m_pTex) << s;
            EXPECT_EQ(QvGraph9.GetColorOp((uint32_t)s), c.Stages[s].second) << s;
            EXPECT_EQ(QvGraph9.GetColorArg2((uint32_t)s), (uint32_t)TA_CURRENT) << s;
        }
        // This stage ends the chain; with no textures it is stage 0 itself.
        EXPECT_EQ(QvGraph9.GetColorOp((uint32_t)c.Stages.size()), (uint32_t)TOP_DISABLE);
        EXPECT_EQ(QvMaterial.m_iEnvironmentMapStage, c.iEnvironmentStage);
        if (c.iEnvironmentStage >= 0) {
            uint32_t stage = (uint32_t)c.iEnvironmentStage;
            // The generated-coordinate mode sits in the high bits and the coordinate index in the
            // low ones, hence the OR with the stage.
            EXPECT_EQ(QvGraph9.GetTexCoordIndex(stage), TSS_TCI_CAMERASPACEREFLECTIONVECTOR | stage);
            EXPECT_TRUE(QvGraph9.GetNormalizeNormals());
        }
        for (uint32_t s = 0; s < c.Stages.size(); ++s) {
            if (c.Stages[s].second == TOP_BUMPENVMAP) {
                // Stage states are integers, so a float is passed as its bit pattern and compared
                // in that form.
                EXPECT_EQ(Null()->TextureStageValue(s, TSS_BUMPENVMAT00), FloatBits(0.05f));
                EXPECT_EQ(Null()->TextureStageValue(s, TSS_BUMPENVMAT01), FloatBits(0.0f));
                EXPECT_EQ(Null()->TextureStageValue(s, TSS_BUMPENVMAT11), FloatBits(0.05f));
            }
        }
        QvMaterial.ResetFixedFunctionStates();
        EXPECT_FALSE(QvGraph9.GetLighting());
        EXPECT_TRUE(QvGraph9.GetAlphaBlendEnable());
        // The neutral state after a reset is one modulating stage followed by a disabled one,
        // whatever the material used.
        EXPECT_EQ(QvGraph9.GetColorOp(0), (uint32_t)TOP_MODULATE);
        EXPECT_EQ(QvGraph9.GetColorOp(1), (uint32_t)TOP_DISABLE);
        if (c.iEnvironmentStage >= 0) {
            // The reflection mode must be gone: the stage reads the texture coordinates of its own
            // number again.
            EXPECT_EQ(QvGraph9.GetTexCoordIndex((uint32_t)c.iEnvironmentStage), (uint32_t)c.iEnvironmentStage);
        }
        EXPECT_EQ(QvMaterial.m_iEnvironmentMapStage, -1);
        EXPECT_FALSE(QvGraph9.GetNormalizeNormals());
        EXPECT_TRUE(m->Release());
    }
    // What remains is the one reference from LoadType above; a higher count would mean that a
    // released material had kept its texture.
    for (QvTextureType* t : {grass, lines, sky, dirt}) EXPECT_EQ(t->m_iRefs, 1);
}

TEST_F(QvMaterialTest, TheRenderStatesComeFromTheFlagsAndTheScene) {
    QvMaterialInst* m = MakeFull("States");
    QvScene.m_uCullMode = CULL_CCW;
    m->SetFixedFunctionStates();
    // The two-sided flag wins over the scene's cull mode, which returns below once the flag is
    // off.
    EXPECT_EQ(QvGraph9.GetCullMode(), (uint32_t)CULL_NONE); // two-sided
    EXPECT_EQ(QvGraph9.GetFillMode(), (uint32_t)FILL_SOLID);
    EXPECT_TRUE(QvGraph9.GetSpecularEnable());
    EXPECT_FALSE(QvGraph9.GetAlphaBlendEnable());
    EXPECT_TRUE(QvGraph9.GetAlphaTestEnable());
    EXPECT_EQ(QvGraph9.GetAlphaRef(), 128u);
    EXPECT_EQ(Null()->MaterialValue().Power, 12.5f);
    // Resetting between the two draws means the second set of checks sees states set by its own
    // call.
    QvMaterial.ResetFixedFunctionStates();
    m->m_bTwoSided = false;
    m->m_bEmissiveFromVertexColour = true;
    m->m_uAlphaRef = 0; // the neutral state leaves the reference as the last draw set it
    QvScene.m_bWireframe = true;
    m->SetFixedFunctionStates();
    EXPECT_EQ(QvGraph9.GetCullMode(), (uint32_t)CULL_CCW);
    EXPECT_EQ(QvGraph9.GetFillMode(), (uint32_t)FILL_WIREFRAME);
    EXPECT_EQ(QvGraph9.GetEmissiveMaterialSource(), (uint32_t)MCS_COLOR1);
    QvMaterial.ResetFixedFunctionStates();
    // Logs a message with the given label for a state that is not at its default, so a count of 0
    // shows that the reset put back what the draw changed.
    QvGraph9.CheckSystemDefaults("After");
    EXPECT_EQ(CountMessagesWith("[After]"), 0) << AllMessages();
}

TEST_F(QvMaterialTest, TheEffectParametersComeFromTheInstTheDeviceAndTheScene) {
    QvMaterialInst* m = MakeFull("Effect");
    QvEffectType* e = m->m_pEffect;
    QvSceneType* scene = nullptr;
    ASSERT_TRUE(QvScene.CreateType(scene, "Scene"));
    scene->m_AmbientCol = {0.2f, 0.3f, 0.4f, 1.0f};
    QvScene.SetCurrentType(scene);
    // The three transforms differ so that a mix-up shows in the results. They are set before
    // SetEffectParameters, which reads them from the device at the time of the call.
    QvMat4 world, view, projection;
    QvMat4Translation(world, 1, 2, 3);
    QvMat4Scaling(view, 2, 2, 2);
    QvMat4Scaling(projection, 1, 3, 1);
    QvGraph9.SetWorldTransform(world);
    QvGraph9.SetViewTransform(view);
    QvGraph9.SetProjectionTransform(projection);
    m->SetEffectParameters();
    float v[4];
    ASSERT_EQ(e->m_pEffect->GetVector(e->m_hWorldAmbientCol, v), GFX_OK);
    EXPECT_EQ(v[1], 0.3f);
    ASSERT_EQ(e->m_pEffect->GetVector(e->m_hMaterialDiffuseCol, v), GFX_OK);
    EXPECT_EQ(v[0], 1.0f);
    EXPECT_EQ(v[1], 0.75f);
    float alpha = 0;
    e->m_pEffect->GetFloat(e->m_hMaterialAlphaValue, &alpha);
    // The byte reference is passed on as a fraction, 128 / 255 = 0.502, the range a shader's alpha
    // uses.
    EXPECT_EQ(alpha, 128.0f / 255.0f);
    Matrix vp;
    e->m_pEffect->GetMatrix(e->m_hCameraViewProj, &vp);
    // View times projection: x scales by 2 x 1 = 2 and y by 2 x 3 = 6.
    EXPECT_EQ(vp.m[0][0], 2.0f);
    EXPECT_EQ(vp.m[1][1], 6.0f);
    Matrix objectWorld;
    e->m_pEffect->GetMatrix(e->m_hObjectWorld, &objectWorld);
    // Vectors are rows here, so the translation is in the fourth row and its y of 2 is element
    // [3][1].
    EXPECT_EQ(objectWorld.m[3][1], 2.0f);
    Texture* t0 = nullptr;
    e->m_pEffect->GetTexture(e->m_hTexture[0], &t0);
    EXPECT_EQ(t0, m->m_pTextures[0]->m_pTex);
    EXPECT_TRUE(QvGraph9.GetAlphaTestEnable());
    QvMaterial.ResetEffectStates();
    EXPECT_FALSE(QvGraph9.GetAlphaTestEnable());
    EXPECT_TRUE(QvGraph9.GetAlphaBlendEnable());
    // The basic states put only slot 0 on the device.
    m->SetBasicStates();
    EXPECT_EQ(Null()->BoundTexture(0), m->m_pTextures[0]->m_pTex);
    EXPECT_EQ(QvGraph9.GetAlphaRef(), 128u);
}

TEST_F(QvMaterialTest, ACopyHoldsItsOwnReferencesAndReleasingDropsThem) {
    QvMaterialInst* source = MakeFull("Source");
    QvMaterialInst* copy = nullptr;
    ASSERT_TRUE(QvMaterial.CreateInst(copy, "Copy"));
    // The copy shares the texture and effect types but counts its own references, so either
    // material can be released first.
    QvMaterial.CopyInst(copy, source);
    ExpectSameFields(source, copy);
    QvTextureType* grass = source->m_pTextures[0];
    QvEffectType* effect = source->m_pEffect;
    EXPECT_EQ(grass->m_iRefs, 2);
    EXPECT_EQ(effect->m_iRefs, 2);
    // Copying over a filled inst has to give up the references it held as it takes the new ones;
    // otherwise the count would climb to 3.
    QvMaterial.CopyInst(copy, source); // again: nothing more is counted
    EXPECT_EQ(grass->m_iRefs, 2);
    // Emptying the slot gives back only the copy's reference; the source still holds its own.
    copy->SetTextureType(0, nullptr);
    EXPECT_EQ(grass->m_iRefs, 1);
    EXPECT_TRUE(copy->Release());
    EXPECT_EQ(effect->m_iRefs, 1);
    EXPECT_TRUE(source->Release());
    // With the last holder gone the types themselves are removed, not merely left at zero
    // references.
    EXPECT_EQ(QvTexture.m_iTypeCount, 0);
    EXPECT_EQ(QvEffect.m_iTypeCount, 0);
    // A second release of the same inst must answer false and log exactly one failure.
    EXPECT_FALSE(source == copy ? true : QvMaterial.ReleaseInst(source));
    EXPECT_EQ(CountMessagesWith("[QvMaterial] (Inst Release) Release failed"), 1);
}

} // namespace
