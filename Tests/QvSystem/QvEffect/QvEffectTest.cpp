// Effects on the null device: parsing without compiling, the parameter
// handles, sharing, failures and the device-reset walkers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "Platform/Graphics/Device/Effect.h"
#include "QvSystem/QvEffect/EffectTexts.h"
#include "QvSystem/QvEffect/QvEffect.h"
#include "QvSystem/QvGraph9/GraphicsFixture.h"

using namespace Platform::Graphics;

namespace {

// Loads effects through QvEffect on a null device that is already initialised. Each test writes
// its own effect files first and may leave its Types to TearDown.
class QvEffectTest : public GraphicsFixture {
protected:
    void SetUp() override {
        GraphicsFixture::SetUp();
        ASSERT_TRUE(Init());
        // Drops what the start-up logged, so that tests can demand an empty log.
        m_Messages.clear();
    }
    void TearDown() override {
        // The effects were created on the device, so they are released before the base class tears
        // it down.
        QvEffect.ReleaseAllTypes();
        GraphicsFixture::TearDown();
    }
    // Reads a parameter back from the effect itself, not from the Type. A failed read is recorded
    // as a test failure and yields zeros.
    static QvVec4 Vector(const QvEffectType* t, EffectHandle h) {
        float f[4] = {};
        EXPECT_EQ(t->m_pEffect->GetVector(h, f), GFX_OK);
        return QvVec4{f[0], f[1], f[2], f[3]};
    }
};

TEST_F(QvEffectTest, AnEffectWithoutEngineParametersLoadsAndEverySetterIsHarmless) {
    EffectTexts::Write("Plain", EffectTexts::c_szPlain);
    QvEffectType* t = nullptr;
    ASSERT_TRUE(QvEffect.LoadType(t, "Plain")) << AllMessages();
    EXPECT_TRUE(t->m_bLoaded);
    ASSERT_NE(t->m_pEffect, nullptr);
    // A handle of 0 means that the effect does not declare the parameter. c_szPlain declares only
    // g_vTint, which is no engine parameter, so all the handles checked here stay 0.
    EXPECT_EQ(t->m_hWorldAmbientCol, 0u);
    EXPECT_EQ(t->m_hCameraViewProj, 0u);
    for (EffectHandle h : t->m_hTexture) EXPECT_EQ(h, 0u);
    QvMat4 m;
    QvMat4Identity(m);
    // None of these calls has a parameter to write to, and some also pass an index outside the
    // array, below it (-1) or above it (7 and 9). Each must return without a message.
    t->SetWorldAmbientCol({1, 2, 3, 4});
    t->SetObjectWorld(m);
    t->SetLightViewProj(1, m);
    t->SetLightViewProj(7, m); // outside the two lights
    t->SetLightRange(-1, 5.0f);
    t->SetMaterialSpecularPower(3.0f);
    t->SetTexture(0, nullptr);
    t->SetTexture(9, nullptr);
    // The one parameter that exists is still at its initial 0, so no setter wrote into it by way
    // of a zero handle.
    EXPECT_EQ(Vector(t, t->m_pEffect->GetParameterByName(0, "g_vTint")).x, 0.0f);
    EXPECT_TRUE(m_Messages.empty()) << AllMessages();
}

TEST_F(QvEffectTest, TheEngineParametersAreFoundOnceAndSetThroughTheirHandles) {
    EffectTexts::Write("TwoPass", EffectTexts::c_szTwoPass);
    QvEffectType* t = nullptr;
    ASSERT_TRUE(QvEffect.LoadType(t, "TwoPass")) << AllMessages();
    EXPECT_NE(t->m_hObjectWorld, 0u);
    EXPECT_NE(t->m_hCameraViewProj, 0u);
    EXPECT_NE(t->m_hTexture[0], 0u);
    EXPECT_NE(t->m_hTexture[1], 0u);
    // The text declares g_Texture0 and g_Texture1 only, and no light colours, so these handles are
    // 0 within an effect whose others are set.
    EXPECT_EQ(t->m_hTexture[2], 0u);
    EXPECT_EQ(t->m_hLightCol[0], 0u);
    t->SetMaterialDiffuseCol({0.25f, 0.5f, 0.75f, 1.0f});
    QvVec4 v = Vector(t, t->m_hMaterialDiffuseCol);
    EXPECT_EQ(v.y, 0.5f);
    EXPECT_EQ(v.w, 1.0f);
    t->SetMaterialAlphaValue(0.5f);
    float alpha = 0;
    ASSERT_EQ(t->m_pEffect->GetFloat(t->m_hMaterialAlphaValue, &alpha), GFX_OK);
    EXPECT_EQ(alpha, 0.5f);
    QvMat4 m;
    QvMat4Translation(m, 1, 2, 3);
    t->SetObjectWorld(m);
    Matrix back;
    ASSERT_EQ(t->m_pEffect->GetMatrix(t->m_hObjectWorld, &back), GFX_OK);
    // The translation (1, 2, 3) lies in row 3, so z is read at [3][2]. The matrix comes back in
    // the layout it was set in.
    EXPECT_EQ(back.m[3][2], 3.0f);
    // A value of the wrong kind is refused by the parameter.
    EXPECT_NE(t->m_pEffect->SetFloat(t->m_hObjectWorld, 1.0f), GFX_OK);
}

TEST_F(QvEffectTest, TwoUsersOfOneNameShareTheType) {
    EffectTexts::Write("Shared", EffectTexts::c_szPlain);
    QvEffectType *a = nullptr, *b = nullptr;
    ASSERT_TRUE(QvEffect.LoadType(a, "Shared"));
    // The names differ in case only and still find the same Type, which then carries one reference
    // for each LoadType.
    ASSERT_TRUE(QvEffect.LoadType(b, "shared"));
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->m_iRefs, 2);
    EXPECT_EQ(QvEffect.m_iTypeCount, 1);
    // The first release only lowers the count from 2 to 1. The second takes the Type off the list.
    EXPECT_TRUE(b->Release());
    EXPECT_TRUE(a->Release());
    EXPECT_EQ(QvEffect.m_iTypeCount, 0);
    EXPECT_FALSE(QvEffect.m_pTypeHead ? QvEffect.m_pTypeHead->Release() : false);
}

TEST_F(QvEffectTest, ABrokenEffectLogsTheParsersTextAndAMissingOneTheLoadMessage) {
    // The misspelt directive is on the third line, the number the message must carry.
    EffectTexts::Write("Broken", "ZentroEffect 1\nparameter vec4 g_vTint\nparamter vec4 g_vOther\n");
    QvEffectType* t = nullptr;
    EXPECT_FALSE(QvEffect.LoadType(t, "Broken"));
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->m_bLoaded);
    EXPECT_EQ(t->m_pEffect, nullptr);
    EXPECT_TRUE(HasMessage("Effect(3): error: unknown directive \"paramter\"")) << AllMessages();
    // The parser's text stands in place of the general load message, which is logged when the file
    // is missing, as below.
    EXPECT_EQ(CountMessagesWith("load failed"), 0);
    // The Type stays listed unloaded and answers false to a later user too.
    QvEffectType* again = nullptr;
    EXPECT_FALSE(QvEffect.LoadType(again, "Broken"));
    EXPECT_EQ(again, t);

    QvEffectType* missing = nullptr;
    EXPECT_FALSE(QvEffect.LoadType(missing, "Missing"));
    EXPECT_TRUE(HasMessage("[QvEffect] (Type Load) Type \"Missing\" load failed!")) << AllMessages();
}

TEST_F(QvEffectTest, TheParserRefusesMalformedTextsWithTheLineItStoppedAt) {
    struct Case {
        const char* szWhat;
        std::string strText;
        std::string strError;
    };
    const std::string shaders = "ZentroEffect 1\nvertexshader V\nvoid main() {}\nend\nfragmentshader F\nvoid main() {}\nend\n";
    std::string tooManyTextures = "ZentroEffect 1\n";
    for (int i = 0; i < 9; ++i) tooManyTextures += "parameter texture t" + std::to_string(i) + "\n";
    const Case cases[] = {
        {"no header", "parameter vec4 x\n", "Effect(1): error: the first line is not \"ZentroEffect 1\""},
        {"an empty text", "", "Effect(0): error: the first line is not \"ZentroEffect 1\""},
        {"a shader without end", "ZentroEffect 1\nvertexshader V\nvoid main() {}\n",
         "Effect(2): error: vertexshader \"V\" has no end"},
        {"a pass missing its fragment shader", shaders + "technique T\npass P\nvertexshader V\nend\nend\n",
         "Effect(11): error: pass \"P\" needs a vertex and a fragment shader"},
        {"a pass naming an unknown shader", shaders + "technique T\npass P\nvertexshader V\nfragmentshader G\nend\nend\n",
         "Effect(9): error: no fragment shader \"G\""},
        {"a technique without end", shaders + "technique T\npass P\nvertexshader V\nfragmentshader F\nend\n",
         "Effect(8): error: technique \"T\" has no end"},
        {"a pass without end", shaders + "technique T\npass P\nvertexshader V\n", "Effect(9): error: pass \"P\" has no end"},
        {"a technique without passes", shaders + "technique T\nend\n", "Effect(9): error: technique \"T\" has no pass"},
        {"a parameter declared twice", "ZentroEffect 1\nparameter float a\nparameter vec4 a\n",
         "Effect(3): error: parameter \"a\" is declared twice"},
        {"an unknown parameter type", "ZentroEffect 1\nparameter double a\n",
         "Effect(2): error: unknown parameter type \"double\""},
        {"a name that is no identifier", "ZentroEffect 1\nparameter vec4 9lives\n",
         "Effect(2): error: \"9lives\" is not a name"},
        {"a name too long", "ZentroEffect 1\nparameter vec4 " + std::string(64, 'a') + "\n",
         "Effect(2): error: \"" + std::string(64, 'a') + "\" is not a name"},
        {"nine textures", tooManyTextures, "Effect(10): error: too many textures"},
        {"an unknown state",
         shaders + "technique T\npass P\nvertexshader V\nfragmentshader F\nstate Sparkle 1\nend\nend\n",
         "Effect(12): error: unknown state \"Sparkle\""},
        {"a state value too large",
         shaders + "technique T\npass P\nvertexshader V\nfragmentshader F\nstate ZEnable 4294967296\nend\nend\n",
         "Effect(12): error: \"4294967296\" is not a number"},
        {"a zero byte", std::string("ZentroEffect 1\n\0\n", 17), "Effect(0): error: the effect holds a zero byte"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szWhat);
        EffectDesc desc;
        std::string errors;
        EXPECT_FALSE(ParseEffect(c.strText.data(), c.strText.size(), &desc, &errors));
        // The whole text is compared, so parsing must stop at the first error and add no others.
        EXPECT_EQ(errors, c.strError + "\n");
        EXPECT_TRUE(desc.Techniques.empty());
    }
    // The well-formed ones keep what they say.
    EffectDesc desc;
    std::string errors;
    ASSERT_TRUE(ParseEffect(EffectTexts::c_szTwoPass, std::strlen(EffectTexts::c_szTwoPass), &desc, &errors)) << errors;
    ASSERT_EQ(desc.Techniques.size(), 2u);
    ASSERT_EQ(desc.Techniques[0].Passes.size(), 2u);
    const EffectPassDesc& glow = desc.Techniques[0].Passes[1];
    // iFragmentShader is an index into one list that holds both kinds of shader. The name Base
    // appears there twice, once for each kind.
    EXPECT_EQ(desc.Shaders[(size_t)glow.iFragmentShader].strName, "Glow");
    ASSERT_EQ(glow.States.size(), 3u);
    EXPECT_EQ(glow.States[1].eState, RS_SRCBLEND);
    EXPECT_EQ(glow.States[1].uValue, 2u);
    // Texture units count the textures alone: g_Texture1 is the seventh parameter but the second
    // texture, so it gets unit 1.
    EXPECT_EQ(desc.Parameters[6].iTextureUnit, 1);
    EXPECT_EQ(desc.Shaders[0].uFirstLine, 10u);
}

TEST_F(QvEffectTest, AFailingLostDeviceStepStopsTheWalkAndReportsTheType) {
    EffectTexts::Write("First", EffectTexts::c_szPlain);
    EffectTexts::Write("Second", EffectTexts::c_szPlain);
    QvEffectType *a = nullptr, *b = nullptr;
    ASSERT_TRUE(QvEffect.LoadType(a, "First"));
    ASSERT_TRUE(QvEffect.LoadType(b, "Second"));
    Null()->ClearCalls();
    // A countdown of 1 makes the very next EffectLostDevice call fail, which is the one for First.
    NullSettings().FailCountdown[(int)NullFailure::EffectLostDevice] = 1;
    EXPECT_FALSE(QvEffect_InvalidateTypes());
    EXPECT_TRUE(HasMessage("[QvEffect] (Type Invalidate) OnLostDevice \"First\" failed!")) << AllMessages();
    // Looks at the call list anew each time, so it stays right after ClearCalls.
    auto count = [&](const char* call) { return std::count(Null()->Calls().begin(), Null()->Calls().end(), call); };
    // One call only: the walk ended at First and never reached Second.
    EXPECT_EQ(count("EffectLostDevice"), 1);
    // The device reset calls the walkers in its order; both effects come back.
    Null()->ClearCalls();
    Null()->LoseDevice(true);
    ASSERT_TRUE(QvGraph9.ResetSystem());
    // Both effects take part, First included, although its step failed before.
    EXPECT_EQ(count("EffectLostDevice"), 2);
    EXPECT_EQ(count("EffectResetDevice"), 2);
    const auto& calls = Null()->Calls();
    // The effects must let go of the device before Reset and may take it up again only after it,
    // so the positions in the call list are compared as well as the counts.
    EXPECT_LT(std::find(calls.begin(), calls.end(), "EffectLostDevice"), std::find(calls.begin(), calls.end(), "Reset"));
    EXPECT_GT(std::find(calls.begin(), calls.end(), "EffectResetDevice"), std::find(calls.begin(), calls.end(), "Reset"));
}

TEST_F(QvEffectTest, TheDeviceReportsShaderModelTwo) {
    // The version values grow with the major and minor number, so a plain comparison accepts every
    // later model too.
    EXPECT_GE(QvGraph9.m_D3DCaps.VertexShaderVersion, VertexShaderVersion(2, 0));
    EXPECT_GE(QvGraph9.m_D3DCaps.PixelShaderVersion, PixelShaderVersion(2, 0));
}

} // namespace
