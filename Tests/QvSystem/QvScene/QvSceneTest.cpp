// Scenes on the null device: the Inst lists, the light slots, view culling,
// the walks and the frame order, the planar shadows, the reflection view, and
// the sound kind following the current scene and camera.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "QvSystem/QvCamera/QvCamera.h"
#include "QvSystem/QvEffect/EffectTexts.h"
#include "QvSystem/QvGraph9/GraphicsFixture.h"
#include "QvSystem/QvLight/QvLight.h"
#include "QvSystem/QvRender/QvRender.h"
#include "QvSystem/QvScene/QvScene.h"
#include "QvSystem/QvScene/QvSceneView.h"
#include "QvSystem/QvScene/SceneKinds.h"
#include "QvSystem/QvSound/NullSound.h"
#include "QvSystem/QvSound/WaveFixture.h"

using namespace Platform::Graphics;

namespace {

// Shared by the walkers and the test bodies. The walkers registered here are functions or lambdas
// without captures, so they have no object to write into and need a log at file scope. SetUp
// clears it before a test runs.
std::vector<std::string> g_Log;

// Zero-padded to eight upper-case digits, so 0xFF303030 gives exactly that text and the logged
// colours compare as strings. Ten characters and the terminator fit in the buffer.
std::string Hex(uint32_t v) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", v);
    return text;
}

// One walker per kind that logs the kind's name.
const char* const c_aKindNames[QvSceneKind_Count] = {"Light", "LightGlare", "LightBeam", "DynMesh",  "DynModel",
                                                     "Mesh",  "Model",      "SkinMesh",  "Skin",     "Line",
                                                     "Fragment", "Particle", "BillBoard"};
// The kind is a template argument because a plain function pointer carries no data: each
// instantiation has its own index built in.
template <int K>
void LogKind() {
    g_Log.push_back(c_aKindNames[K]);
}
// Expands the sequence 0, 1, 2, ... into one pointer per kind, so element k logs c_aKindNames[k].
// The name table must therefore stay in the order of the QvSceneKind values.
template <int... K>
std::array<void (*)(), sizeof...(K)> KindLoggers(std::integer_sequence<int, K...>) {
    return {&LogKind<K>...};
}

// Gives a test the null device, emptied scene kinds and one new scene, which is not yet the
// current one. A test that needs a current scene or camera sets it itself, and several rely on the
// state before that.
class QvSceneTest : public GraphicsFixture {
protected:
    void SetUp() override {
        GraphicsFixture::SetUp();
        ASSERT_TRUE(Init());
        ResetSceneKinds();
        g_Log.clear();
        ASSERT_TRUE(QvScene.CreateType(m_pScene, "Scene"));
        // Cleared last, so that the message checks in a test see nothing that the set-up reported.
        m_Messages.clear();
    }
    // The scene kinds, effects and vertex buffers are released while the base fixture still
    // stands. GraphicsFixture::TearDown has to come last.
    void TearDown() override {
        ResetSceneKinds();
        QvEffect.ReleaseAllTypes();
        QvVertBuf.ReleaseAllInsts();
        GraphicsFixture::TearDown();
    }
    // Creates a point light and appends it to the fixture's scene, so the order of the calls is
    // the list order that SetLights follows. The two switches differ: an enabled light gets a
    // slot, and on decides whether the device light in that slot shines.
    QvLightInst* AddLight(const char* name, bool enabled = true, bool on = true) {
        QvLightInst* l = nullptr;
        EXPECT_TRUE(QvLight.CreateInst(l, name));
        l->m_Light.Type = LIGHT_POINT;
        l->m_Light.Range = 1000.0f;
        l->m_bEnabled = enabled;
        l->m_bOn = on;
        // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and so
        // cannot stand in a function that returns a pointer.
        EXPECT_TRUE(m_pScene->AddLightInst(l));
        return l;
    }
    QvCameraInst* MakeCurrentCamera() {
        QvCameraInst* c = MakeCurrentFreeCamera();
        EXPECT_NE(c, nullptr);
        return c;
    }
    // Asks the device itself and not the light Insts. The 32 indices go well past the 16 slots
    // handed out below, so a light switched on beyond them would show up too.
    std::vector<int> DeviceLightsOn() {
        std::vector<int> on;
        for (int i = 0; i < 32; ++i)
            if (QvGraph9.GetLightEnable((uint32_t)i)) on.push_back(i);
        return on;
    }
    QvSceneType* m_pScene = nullptr;
};

// ------------------------------------------------------------------ lists

TEST_F(QvSceneTest, AnInstAddedTwiceIsListedTwiceAndOneRemovalTakesTheFirst) {
    // The test compares addresses and never uses a model, so two ints are enough. ForEach<int>
    // below takes the stored pointers back as what they really are.
    int a = 0, b = 0;
    QvModelInst* A = reinterpret_cast<QvModelInst*>(&a);
    QvModelInst* B = reinterpret_cast<QvModelInst*>(&b);
    EXPECT_TRUE(m_pScene->AddModelInst(A));
    EXPECT_TRUE(m_pScene->AddModelInst(B));
    EXPECT_TRUE(m_pScene->AddModelInst(A));
    EXPECT_TRUE(m_pScene->RemoveModelInst(A));
    std::vector<void*> listed;
    m_pScene->List(QvSceneKind_Model).ForEach<int>([&](int& i) { listed.push_back(&i); });
    // The list held a, b, a. Removing A took the first entry and left b, a; had the last one gone,
    // it would read a, b.
    EXPECT_EQ(listed, (std::vector<void*>{&b, &a}));
    EXPECT_EQ(m_pScene->List(QvSceneKind_Model).m_iCount, 2);
    EXPECT_EQ(m_pScene->List(QvSceneKind_Mesh).m_iCount, 0) << "one list per kind";

    EXPECT_TRUE(m_pScene->RemoveModelInst(A));
    EXPECT_TRUE(m_pScene->RemoveModelInst(B));
    // B is already gone, so this removal returns false and reports a message, and the count stays
    // at 0.
    EXPECT_FALSE(m_pScene->RemoveModelInst(B));
    EXPECT_TRUE(HasMessage("[QvScene] (Type RemoveModelInst) failed!")) << AllMessages();
    EXPECT_EQ(m_pScene->List(QvSceneKind_Model).m_iCount, 0);
    EXPECT_TRUE(m_pScene->AddModelInst(B)) << "the emptied list appends again";
    // The head must be the new node: emptying the list may not leave a link to a freed one behind.
    EXPECT_EQ(m_pScene->List(QvSceneKind_Model).m_pHead->m_pInst, &b);
}

TEST_F(QvSceneTest, ReleasingASceneFreesOnlyItsNodes) {
    QvLightInst* l = AddLight("Sun");
    EXPECT_EQ(QvLight.m_iInstCount, 1);
    QvScene.SetCurrentType(m_pScene);
    QvSceneType* again = nullptr;
    // Although LoadType returns false, it finds the existing Type by name, hands it out and adds a
    // reference. A caller that ignores the result still holds a reference to give back.
    EXPECT_TRUE(QvScene.LoadType(again, "Scene") == false) << "no file: the found Type is not loaded";
    EXPECT_EQ(again, m_pScene);
    EXPECT_EQ(m_pScene->m_iRefs, 2);
    // Two references exist, one from CreateType in SetUp and one from LoadType. The first Release
    // brings the count to 1 and the scene stays current; the second one frees it.
    EXPECT_TRUE(m_pScene->Release());
    EXPECT_EQ(QvScene.m_pCurrentType, m_pScene);
    EXPECT_TRUE(m_pScene->Release());
    EXPECT_EQ(QvScene.m_iTypeCount, 0);
    EXPECT_EQ(QvScene.m_pCurrentType, nullptr) << "a freed scene is not left current";
    // The scene's list refers to its lights without owning them, so the light outlives the scene.
    // Its slot is -1 because SetLights never ran.
    EXPECT_EQ(QvLight.m_iInstCount, 1);
    EXPECT_EQ(l->m_iSlot, -1);
    // The scene is freed, so the fixture's pointer must not be used again.
    m_pScene = nullptr;
}

TEST_F(QvSceneTest, SceneFilesCarryNoFields) {
    std::filesystem::create_directories("Assets/Scene");
    ASSERT_TRUE(m_pScene->Save());
    // The saved file exists but has no bytes. That differs from a missing file: the missing "Menu"
    // fails to load, while the empty "Menu2" loads.
    EXPECT_EQ(TestSupport::ReadFileBytes("Assets/Scene/Scene.scn"), "");
    QvSceneType* loaded = nullptr;
    ASSERT_TRUE(QvScene.LoadType(loaded, "Menu") == false);
    EXPECT_TRUE(HasMessage("[QvScene] (Type Load) Type \"Menu\" load failed!")) << AllMessages();
    std::filesystem::copy_file("Assets/Scene/Scene.scn", "Assets/Scene/Menu2.scn");
    ASSERT_TRUE(QvScene.LoadType(loaded, "Menu2"));
    EXPECT_TRUE(loaded->m_bLoaded);
    // Nothing was read from the file, so these are the values a Type starts with: full ambient,
    // and z as the up axis.
    EXPECT_EQ(loaded->m_AmbientCol.x, 1.0f);
    EXPECT_EQ(loaded->m_vUpVector.z, 1.0f);
}

// ------------------------------------------------------------------ light slots

// Every case first runs a frame with all its lights enabled and on, then one
// with the case's switches: the second assignment is what counts.
TEST_F(QvSceneTest, EnabledLightsTakeTheSlotsInListOrder) {
    struct Case {
        const char* szWhat;
        std::string strEnabled, strOn; // one letter per light: 1 set
        std::vector<int> slots;        // per light after the second frame
        std::vector<int> deviceOn;
    };
    // Twenty lights compete for 16 slots: lights 0 to 15 get slots 0 to 15 and the last four keep
    // -1. Only the first eight shine, because the device refuses slots from 8 up.
    std::vector<int> twenty(20, -1), first8;
    for (int i = 0; i < 16; ++i) twenty[i] = i;
    for (int i = 0; i < 8; ++i) first8.push_back(i);
    // With "101" enabled, the third light moves up from slot 2 to slot 1, leaving no gap. With
    // "101" on, the middle light keeps slot 1 but its device light is dark, so lights 0 and 2
    // shine.
    const Case cases[] = {
        {"twenty enabled lights", std::string(20, '1'), std::string(20, '1'), twenty, first8},
        {"no enabled light", "000", "111", {-1, -1, -1}, {}},
        {"a disabled light", "101", "111", {0, -1, 1}, {0, 1}},
        {"an enabled light that is off", "111", "101", {0, 1, 2}, {0, 2}},
    };
    for (const Case& k : cases) {
        // Drops the scene and lights of the previous case, so the names L0, L1, ... and the slots
        // start afresh. The old m_pScene is void after this and is replaced on the next line.
        ResetSceneKinds();
        ASSERT_TRUE(QvScene.CreateType(m_pScene, "Scene"));
        std::vector<QvLightInst*> lights;
        for (size_t i = 0; i < k.strEnabled.size(); ++i) lights.push_back(AddLight(("L" + std::to_string(i)).c_str()));
        // The first frame fills slots and switches device lights on, so the second one must also
        // take back what no longer applies, not just assign anew.
        m_pScene->SetLights();
        for (size_t i = 0; i < lights.size(); ++i) {
            lights[i]->m_bEnabled = k.strEnabled[i] == '1';
            lights[i]->m_bOn = k.strOn[i] == '1';
        }
        m_pScene->SetLights();
        std::vector<int> slots;
        for (QvLightInst* l : lights) slots.push_back(l->m_iSlot);
        EXPECT_EQ(slots, k.slots) << k.szWhat;
        EXPECT_EQ(DeviceLightsOn(), k.deviceOn) << k.szWhat;
        // Checks the opposite direction: SlotLight must lead from a slot to the light whose
        // m_iSlot names it, and to null for a slot without a light. Stale entries of the first
        // frame would be caught here.
        for (int s = 0; s < QvLightSystem::c_iMaxSlots; ++s) {
            const QvLightInst* expected = nullptr;
            for (size_t i = 0; i < lights.size(); ++i)
                if (k.slots[i] == s) expected = lights[i];
            EXPECT_EQ(QvLight.SlotLight(s), expected) << k.szWhat << " slot " << s;
        }
    }
}

TEST_F(QvSceneTest, WhatTheDeviceRefusesIsReportedOncePerScene) {
    // L8 and L9 land in slots 8 and 9, which the device refuses. Two frames make four refusals,
    // yet one message is expected, and it names the first refused light, L8.
    for (int i = 0; i < 10; ++i) AddLight(("L" + std::to_string(i)).c_str());
    m_pScene->SetLights();
    m_pScene->SetLights();
    EXPECT_EQ(CountMessagesWith("[QvScene] (Type SetLights) The device refused light"), 1) << AllMessages();
    EXPECT_TRUE(HasMessage("[QvScene] (Type SetLights) The device refused light \"L8\" in slot 8 (for QvScene Type "
                           "\"Scene\")!"))
        << AllMessages();
    QvSceneType* other = nullptr;
    ASSERT_TRUE(QvScene.CreateType(other, "Other"));
    // The same light Insts go into a second scene's list. The report is remembered per scene and
    // not per light, so the count rises from 1 to 2.
    m_pScene->List(QvSceneKind_Light).ForEach<QvLightInst>([&](QvLightInst& l) { other->AddLightInst(&l); });
    other->SetLights();
    EXPECT_EQ(CountMessagesWith("[QvScene] (Type SetLights) The device refused light"), 2) << AllMessages();
}

TEST_F(QvSceneTest, TheAmbientFromLightsSumsTheEnabledDiffuseColours) {
    AddLight("A")->m_Light.Diffuse = {0.5f, 0.25f, 1.0f, 1.0f};
    // Enabled but off, and still part of the sum: only m_bEnabled counts here. Red gives 0.5 +
    // 0.75 = 1.25, while the disabled C adds nothing.
    AddLight("B", true, false)->m_Light.Diffuse = {0.75f, 0.5f, 0.5f, 1.0f};
    AddLight("C", false)->m_Light.Diffuse = {1, 1, 1, 1};
    m_pScene->CalcAmbientFromLights();
    // The colours are sums of binary fractions such as 0.25 and 0.5, which floats hold exactly, so
    // EXPECT_EQ is no risk here.
    EXPECT_EQ(m_pScene->m_AmbientCol.x, 1.25f);
    EXPECT_EQ(m_pScene->m_AmbientCol.y, 0.75f);
    EXPECT_EQ(m_pScene->m_AmbientCol.z, 1.5f) << "not limited";
    EXPECT_EQ(m_pScene->m_AmbientCol.w, 2.0f);
}

TEST_F(QvSceneTest, TheEffectsReadTheLightsOfSlotsZeroAndOne) {
    QvLightInst* a = AddLight("A", false);
    QvLightInst* b = AddLight("B");
    QvLightInst* c = AddLight("C");
    AddLight("D");
    m_pScene->SetLights();
    // A is disabled, so B, C and D take slots 0, 1 and 2. Index 2 gives null even though D holds
    // that slot, because the effects see two lights at most.
    EXPECT_EQ(QvSceneView.EffectLight(0), &b->m_Light);
    EXPECT_EQ(QvSceneView.EffectLight(1), &c->m_Light);
    EXPECT_EQ(QvSceneView.EffectLight(2), nullptr);
    // A comes first in the list, so once enabled it takes slot 0 at the next SetLights and pushes
    // B to slot 1.
    a->m_bEnabled = true;
    m_pScene->SetLights();
    EXPECT_EQ(QvSceneView.EffectLight(0), &a->m_Light);
    // Taken off the scene's list before its release, since the list would otherwise keep a pointer
    // to a freed light. B does not move up into slot 0 until SetLights runs again.
    ASSERT_TRUE(m_pScene->RemoveLightInst(a));
    ASSERT_TRUE(a->Release());
    EXPECT_EQ(QvSceneView.EffectLight(0), nullptr) << "a released light leaves its slot entry empty";
}

// ------------------------------------------------------------------ culling

TEST_F(QvSceneTest, SpheresAreInViewByDistanceAndTheViewCone) {
    m_pScene->m_fViewDistance = 1000.0f;
    QvScene.SetCurrentType(m_pScene);
    MakeCurrentCamera();
    // The limit is view distance plus radius: 1000 + 10 keeps a centre at 1010 and drops one at
    // 1011. The angles follow from the centres: atan(100 / 100) is 0.785 and atan(173.2 / 100) is
    // 1.047. The last sphere is 200 away, so its radius of 60 covers about 0.305 to either side
    // and reaches in to about 0.742.
    struct Case {
        const char* szWhat;
        QvVec3 centre;
        float fRadius;
        bool bInView;
    } const cases[] = {
        {"ahead at exactly view distance + radius", {0, 0, 1010}, 10, true},
        {"ahead just beyond it", {0, 0, 1011}, 10, false},
        {"containing the camera, behind it", {0, 0, -5}, 10, true},
        {"small, straight behind", {0, 0, -100}, 1, false},
        {"tiny, 0.785 from the axis (inside 0.8 fov)", {100, 0, 100}, 0.001f, true},
        {"tiny, 1.047 from the axis", {173.20508f, 0, 100}, 0.001f, false},
        {"large enough to reach into the cone", {173.20508f, 0, 100}, 60, true},
    };
    for (const Case& k : cases) {
        QvMat4 m;
        // IsSphereInView takes the centre from the translation of a world matrix, so a plain
        // translation is enough to place the sphere.
        QvMat4Translation(m, k.centre.x, k.centre.y, k.centre.z);
        EXPECT_EQ(QvScene.IsSphereInView(m, k.fRadius), k.bInView) << k.szWhat;
    }
}

TEST_F(QvSceneTest, WithoutACurrentSceneOrCameraNothingIsInViewAndNothingIsWalked) {
    QvMat4 ahead;
    QvMat4Translation(ahead, 0, 0, 10);
    m_pScene->m_fViewDistance = 1000.0f;
    QvScene.SetWalker(QvSceneWalk_Solids, QvSceneKind_Mesh, [] { g_Log.push_back("mesh"); });
    MakeCurrentCamera();
    EXPECT_FALSE(QvScene.IsSphereInView(ahead, 1)) << "no scene";
    // Without a current scene the walk calls no walker, although one is registered for this walk
    // and kind.
    QvScene.Walk(QvSceneWalk_Solids);
    EXPECT_TRUE(g_Log.empty());
    QvScene.SetCurrentType(m_pScene);
    EXPECT_TRUE(QvScene.IsSphereInView(ahead, 1));
    QvCamera.SetCurrentInst(nullptr);
    EXPECT_FALSE(QvScene.IsSphereInView(ahead, 1)) << "no camera";
    QvScene.Walk(QvSceneWalk_Solids);
    // A missing camera does not stop a walk, it only makes the sphere test fail. The single entry
    // comes from this second walk, as the first one logged nothing.
    EXPECT_EQ(g_Log, (std::vector<std::string>{"mesh"}));
    EXPECT_EQ(QvSceneView.CameraWorldPos().z, 0.0f);
}

// ------------------------------------------------------------------ walks

TEST_F(QvSceneTest, TheFullRenderCallsTheKindsInOrderWithFogAroundThem) {
    QvScene.SetCurrentType(m_pScene);
    m_pScene->m_bFogEnable = true;
    m_pScene->m_uFogCol = 0xFF112233;
    m_pScene->m_fFogEnd = 800.0f;
// Each walker logs its walk and kind, then the device states that differ from the usual: depth
// writes off, depth test off, and fog on. A macro is used because the names are turned into text
// and the lambda may not capture anything.
#define QV_LOG_WALK(walk, kind)                                                                                      \
    QvScene.SetWalker(QvSceneWalk_##walk, QvSceneKind_##kind, [] {                                                   \
        g_Log.push_back(std::string(#walk " " #kind) + (QvGraph9.GetZWriteEnable() ? "" : " nowrite") +            \
                        (QvGraph9.GetZEnable() ? "" : " notest") + (QvGraph9.GetFogEnable() ? " fog" : ""));        \
    })
    // Registered out of order: the walk decides the order.
    QV_LOG_WALK(Solids, DynModel);
    QV_LOG_WALK(Solids, Skin);
    QV_LOG_WALK(Solids, Mesh);
    QV_LOG_WALK(Solids, Model);
    QV_LOG_WALK(Solids, DynMesh);
    QV_LOG_WALK(GlareVisibility, LightGlare);
    QV_LOG_WALK(GlareFirstQuery, LightGlare);
    QV_LOG_WALK(BeamVisibility, LightBeam);
    QV_LOG_WALK(Lines, Line);
    QV_LOG_WALK(GlareSecondQuery, LightGlare);
    QV_LOG_WALK(Translucents, BillBoard);
    QV_LOG_WALK(Translucents, Fragment);
    QV_LOG_WALK(Translucents, Particle);
    QV_LOG_WALK(Glares, LightGlare);
    QV_LOG_WALK(Beams, LightBeam);
    QV_LOG_WALK(Solids, Light); // no part of the walk: never called
    m_pScene->Render();
    // Shows where Render changes states: the translucents are drawn without depth writes, the
    // glares also without the depth test but still fogged, and the beams come after the fog is
    // cleared, with the depth test back on.
    const std::vector<std::string> expected = {
        "GlareVisibility LightGlare fog", "GlareFirstQuery LightGlare fog", "BeamVisibility LightBeam fog",
        "Solids Mesh fog",                "Solids Model fog",               "Solids Skin fog",
        "Solids DynMesh fog",             "Solids DynModel fog",            "Lines Line fog",
        "GlareSecondQuery LightGlare fog", "Translucents Fragment nowrite fog", "Translucents Particle nowrite fog",
        "Translucents BillBoard nowrite fog", "Glares LightGlare notest fog", "Beams LightBeam",
    };
    EXPECT_EQ(g_Log, expected);
    // Render must leave the fog off and its colour and end at these values, or the next drawing
    // would inherit the scene's fog.
    EXPECT_FALSE(QvGraph9.GetFogEnable());
    EXPECT_EQ(QvGraph9.GetFogColor(), 0u);
    EXPECT_EQ(QvGraph9.GetFogEnd(), 1.0f);
}

TEST_F(QvSceneTest, EveryWalkCallsItsKindsInItsOrder) {
    QvScene.SetCurrentType(m_pScene);
    const auto loggers = KindLoggers(std::make_integer_sequence<int, QvSceneKind_Count>());
    // A walker is set for every pair of walk and kind, even pairs a walk does not use. A walk that
    // called one kind too many would therefore show it in the log.
    for (int w = 0; w < QvSceneWalk_Count; ++w)
        for (int k = 0; k < QvSceneKind_Count; ++k) QvScene.SetWalker((QvSceneWalk)w, (QvSceneKind)k, loggers[k]);
    using Kinds = std::vector<std::string>;
    const Kinds solids = {"Mesh", "Model", "Skin", "DynMesh", "DynModel"};
    const Kinds solidsAndLines = {"Mesh", "Model", "Skin", "DynMesh", "DynModel", "Line"};
    const Kinds translucents = {"Fragment", "Particle", "BillBoard"};
    // Indexed by the QvSceneWalk value, so a walk added in the middle of the enum needs its row at
    // the same place.
    const Kinds expected[QvSceneWalk_Count] = {
        {"LightGlare"}, {"LightGlare"},  {"LightBeam"},   solids, {"Line"}, {"LightGlare"},   translucents,
        {"LightGlare"}, {"LightBeam"},   solids,          solids, solids,   solids,           solidsAndLines,
        translucents,   solidsAndLines,  translucents,
        {"Model", "Skin", "DynModel", "DynMesh", "Mesh", "Line", "Fragment", "Particle", "BillBoard"},
    };
    for (int w = 0; w < QvSceneWalk_Count; ++w) {
        g_Log.clear();
        QvScene.Walk((QvSceneWalk)w);
        EXPECT_EQ(g_Log, expected[w]) << "walk " << w;
    }
    g_Log.clear();
    QvScene.Walk(QvSceneWalk_Count);
    QvScene.SetWalker(QvSceneWalk_Count, QvSceneKind_Mesh, loggers[0]); // refused, not written past the table
    EXPECT_TRUE(g_Log.empty());
}

// The frame as the match draws it, each step logging what the device holds
// when the next one begins.
TEST_F(QvSceneTest, TheMatchFrameOrderPutsTheSceneOnTheDeviceBeforeItsWalks) {
    QvLightInst* sun = AddLight("Sun");
    sun->m_bCastsShadow = false;
    m_pScene->m_uFixedFunctionAmbient = 0xFF303030;
    m_pScene->m_bFogEnable = true;
    m_pScene->m_uFogCol = 0xFF8090A0;
    m_pScene->m_fFogEnd = 5000.0f;
    QvCameraInst* camera = MakeCurrentCamera();
    camera->m_vPos = {0, -100, 50};
    camera->Update();
    // The walkers cannot capture locals, so the camera reaches them through a static. It is
    // assigned in a separate statement because a static's initialiser would run only the first
    // time.
    static QvCameraInst* s_pCamera;
    s_pCamera = camera;
    // Names a state only when it is set, so a step's effect shows as one more word in the line.
    // The view matrix is compared bit for bit with the camera's own, which expects SetTransforms
    // to pass it on unchanged.
    auto state = [] {
        QvMat4 view;
        QvGraph9.GetViewTransform(view);
        const bool cameraView = std::memcmp(&view, &s_pCamera->m_ViewMatrix, sizeof view) == 0;
        return std::string(" ambient ") + Hex(QvGraph9.GetAmbient()) +
               (QvGraph9.GetLightEnable(0) ? " light0" : "") + (cameraView ? " view" : "") +
               (QvGraph9.GetFogEnable() ? " fog " + Hex(QvGraph9.GetFogColor()) : "") +
               (QvGraph9.GetZEnable() ? "" : " notest") + (QvGraph9.GetZWriteEnable() ? "" : " nowrite");
    };
    static decltype(state)* s_pState;
    // Points at a local lambda, so the walkers that go through it may run only while this test
    // body is active.
    s_pState = &state;
    QvScene.SetWalker(QvSceneWalk_Solids, QvSceneKind_Model, [] { g_Log.push_back("models" + (*s_pState)()); });
    QvScene.SetWalker(QvSceneWalk_Solids, QvSceneKind_DynMesh, [] { g_Log.push_back("dynamic meshes" + (*s_pState)()); });
    QvScene.SetWalker(QvSceneWalk_Solids, QvSceneKind_Skin, [] { g_Log.push_back("skins" + (*s_pState)()); });
    QvScene.SetWalker(QvSceneWalk_Glares, QvSceneKind_LightGlare, [] { g_Log.push_back("lens flare" + (*s_pState)()); });
    // From here the device's call list starts empty, so the calls copied into the log below are
    // those of this frame.
    Null()->ClearCalls();

    QvScene.SetCurrentType(m_pScene);
    QvGraph9.SetAmbient(m_pScene->m_uFixedFunctionAmbient);
    g_Log.push_back("ambient" + state());
    m_pScene->SetLights();
    g_Log.push_back("SetLights" + state());
    QvCamera.SetTransforms();
    g_Log.push_back("SetTransforms" + state());
    QvGraph9.BeginScene();
    QvGraph9.Clear(CLEAR_TARGET | CLEAR_ZBUFFER, m_pScene->m_uFogCol);
    // Copied at this point to put the calls into their place among the steps. That just BeginScene
    // and Clear appear shows that the steps before them set states but draw nothing.
    for (const std::string& call : Null()->Calls()) g_Log.push_back(call);
    QvScene.SetFogStates();
    g_Log.push_back("fog on" + state());
    // Skins are logged before dynamic meshes although they were registered after them: the walk
    // sets the order, not SetWalker.
    QvScene.Walk(QvSceneWalk_Solids); // models, dynamic meshes and skins of the frame
    QvScene.ClearFogStates();
    g_Log.push_back("fog cleared" + state());
    // The caller switches the depth test off and on again around this walk. The fog is already
    // cleared, so the flare is drawn without it, unlike the glares in Render.
    QvGraph9.SetZEnable(false);
    QvScene.Walk(QvSceneWalk_Glares);
    QvGraph9.SetZEnable(true);
    QvGraph9.EndScene();

    const std::vector<std::string> expected = {
        "ambient ambient 0xFF303030",
        "SetLights ambient 0xFF303030 light0",
        "SetTransforms ambient 0xFF303030 light0 view",
        "BeginScene",
        "Clear 3 0xFF8090A0",
        "fog on ambient 0xFF303030 light0 view fog 0xFF8090A0",
        "models ambient 0xFF303030 light0 view fog 0xFF8090A0",
        "skins ambient 0xFF303030 light0 view fog 0xFF8090A0",
        "dynamic meshes ambient 0xFF303030 light0 view fog 0xFF8090A0",
        "fog cleared ambient 0xFF303030 light0 view",
        "lens flare ambient 0xFF303030 light0 view notest",
    };
    EXPECT_EQ(g_Log, expected);
    EXPECT_EQ(QvGraph9.GetFogEnd(), 1.0f);
}

// ------------------------------------------------------------------ shadows

TEST_F(QvSceneTest, EachShadowCastingLightStencilsItsShadowAndDarkensItOnce) {
    EffectTexts::Write("SM2_2D_VertCol", EffectTexts::c_szPlain);
    // Set before CreateShadowRect, because the rectangle's corners are written into its vertex
    // buffer from this size.
    QvConfig.ScreenWidth = 640;
    QvConfig.ScreenHeight = 480;
    QvScene.SetCurrentType(m_pScene);
    // The plane is 2z - 10 = 0. Its normal has length 2, so a shadow matrix that took the normal
    // for a unit vector would put the points in the wrong place.
    QvScene.m_ShadowPlane = {0, 0, 2, -10}; // z = 5, not normalised
    m_pScene->m_uShadowCol = 0x80000000;
    ASSERT_TRUE(m_pScene->CreateShadowRect()) << AllMessages();
    AddLight("First")->m_Light.Position = {0, 0, 1005};
    AddLight("No shadow")->m_bCastsShadow = false;
    AddLight("Disabled", false);
    AddLight("Second")->m_Light.Position = {300, 0, 505};
    QvScene.SetWalker(QvSceneWalk_StencilShadow, QvSceneKind_Model, [] {
        // Where a point 100 above the plane falls.
        QvVec3 p;
        QvVec3TransformPoint(p, {100, 0, 105}, QvScene.m_ShadowMatrix);
        // The fourth component of the point times the matrix, needed to finish the perspective
        // divide. The term for y is left out because the point's y is 0.
        const float w = 100 * QvScene.m_ShadowMatrix.m[0][3] + 105 * QvScene.m_ShadowMatrix.m[2][3] +
                        QvScene.m_ShadowMatrix.m[3][3];
        char at[64];
        std::snprintf(at, sizeof at, " at %.2f %.2f %.2f", p.x / w, p.y / w, p.z / w);
        // The source factor zero and destination factor one leave the colour on the target as it
        // was, so the models mark the stencil and nothing else is seen.
        g_Log.push_back(std::string("model") + (QvGraph9.GetZWriteEnable() ? "" : " nowrite") +
                        (QvGraph9.GetStencilEnable() ? " stencil" : "") +
                        (QvGraph9.GetStencilPass() == STENCILOP_REPLACE ? " replace" : "") +
                        (QvGraph9.GetAlphaBlendEnable() && QvGraph9.GetSrcBlend() == BLEND_ZERO &&
                                 QvGraph9.GetDestBlend() == BLEND_ONE
                             ? " invisible"
                             : "") +
                        at);
    });
    QvScene.SetWalker(QvSceneWalk_StencilShadow, QvSceneKind_Skin, [] { g_Log.push_back("skin"); });
    QvScene.SetWalker(QvSceneWalk_StencilShadow, QvSceneKind_BillBoard, [] { g_Log.push_back("billboard"); });
    QvScene.SetWalker(QvSceneWalk_StencilShadow, QvSceneKind_Line, [] { g_Log.push_back("line"); });
    QvGraph9.BeginScene();
    // Cleared after BeginScene, so the list starts with the first stencil clear. The walkers here
    // only log, so a "Draw" in it is a shadow rectangle.
    Null()->ClearCalls();
    const size_t drawsBefore = Null()->Draws().size();
    m_pScene->RenderShadows();
    QvGraph9.EndScene();

    // The first light is 1000 above the plane and the point 100 above it, so x is 100 * 1000 / 900
    // = 111.11. The second is 500 above at x = 300, which gives 300 - 200 * 500 / 400 = 50. The
    // lights without a shadow or disabled add no entries.
    EXPECT_EQ(g_Log, (std::vector<std::string>{
                         "model nowrite stencil replace invisible at 111.11 0.00 5.00", "skin", "line", "billboard",
                         "model nowrite stencil replace invisible at 50.00 0.00 5.00", "skin", "line", "billboard"}));
    // The stencil is cleared before each light's models and the rectangle drawn after them, so one
    // light's marks do not carry over to the next.
    EXPECT_EQ(Null()->Calls(),
              (std::vector<std::string>{"Clear 4 0x00000000", "Draw", "Clear 4 0x00000000", "Draw", "EndScene"}));
    ASSERT_EQ(Null()->Draws().size(), drawsBefore + 2);
    for (size_t d = drawsBefore; d < Null()->Draws().size(); ++d) {
        const NullDrawRecord& r = Null()->Draws()[d];
        EXPECT_EQ(r.Call.eType, PT_TRIANGLESTRIP);
        EXPECT_EQ(r.Call.uPrimitiveCount, 2u);
        EXPECT_EQ(r.uFVF, c_uQvFVF_PosRHWCol);
        EXPECT_EQ(r.RenderStates[RS_ZENABLE], 0u);
        EXPECT_EQ(r.RenderStates[RS_ZWRITEENABLE], 1u);
        EXPECT_EQ(r.RenderStates[RS_STENCILENABLE], 1u);
        // The test passes where the reference 1 is at most the stored value, so pixels still at
        // the cleared 0 are left alone. KEEP leaves the marks unchanged.
        EXPECT_EQ(r.RenderStates[RS_STENCILFUNC], (uint32_t)CMP_LESSEQUAL);
        EXPECT_EQ(r.RenderStates[RS_STENCILREF], 1u);
        EXPECT_EQ(r.RenderStates[RS_STENCILPASS], (uint32_t)STENCILOP_KEEP);
        EXPECT_EQ(r.RenderStates[RS_SRCBLEND], (uint32_t)BLEND_SRCALPHA);
        EXPECT_EQ(r.RenderStates[RS_DESTBLEND], (uint32_t)BLEND_INVSRCALPHA);
        EXPECT_EQ(r.RenderStates[RS_ALPHATESTENABLE], 0u);
        EXPECT_EQ(r.RenderStates[RS_CULLMODE], (uint32_t)CULL_NONE);
    }
    // The rectangle: the configured screen's corners as a strip, in the shadow colour.
    const Device::StreamBinding& s = Null()->Draws().back().Streams[0];
    ASSERT_NE(s.pBuffer, nullptr);
    float corner[5];
    // Four vertices of 20 bytes: four floats for the position and a 32-bit colour. The fifth float
    // of corner receives the colour's bits and is not used as a number; the colour is copied again
    // as an integer below.
    ASSERT_EQ(s.pBuffer->Size(), 80u);
    const uint8_t* bytes = s.pBuffer->m_Data.data();
    const float expected[4][2] = {{640, 0}, {0, 0}, {640, 480}, {0, 480}};
    for (int v = 0; v < 4; ++v) {
        std::memcpy(corner, bytes + v * 20, 20);
        EXPECT_EQ(corner[0], expected[v][0]) << v;
        EXPECT_EQ(corner[1], expected[v][1]) << v;
        EXPECT_EQ(corner[2], 1.0f);
        EXPECT_EQ(corner[3], 1.0f);
        uint32_t colour;
        std::memcpy(&colour, bytes + v * 20 + 16, 4);
        EXPECT_EQ(colour, 0x80000000u);
    }
    // RenderShadows must hand the device back with the stencil off and the depth test on, or later
    // drawing would be masked by the last shadow.
    EXPECT_FALSE(QvGraph9.GetStencilEnable());
    EXPECT_TRUE(QvGraph9.GetZEnable());
    EXPECT_EQ(QvGraph9.GetStencilFunc(), (uint32_t)CMP_ALWAYS);
    m_pScene->ReleaseShadowRect();
    EXPECT_EQ(QvVertBuf.m_iInstCount, 0);
}

TEST_F(QvSceneTest, TheEffectPipelineDrawsTheShadowRectangleThroughItsTechnique) {
    QvConfig.ProgrammablePipeline = true;
    EffectTexts::Write("SM2_2D_VertCol", EffectTexts::c_szPlain);
    ASSERT_TRUE(m_pScene->CreateShadowRect()) << AllMessages();
    QvGraph9.BeginScene();
    Null()->ClearDraws();
    m_pScene->RenderStencilShadowRect();
    ASSERT_EQ(Null()->Draws().size(), 1u);
    EXPECT_EQ(Null()->Draws()[0].pEffect, m_pScene->m_pShadowRectEffect->m_pEffect);
    // Without its effect the draw fails under its own label.
    m_pScene->m_pShadowRectEffect->Release();
    // Release alone would leave a dangling pointer in the scene. Null makes the next call take the
    // failing path: the draw count stays at 1 and a message names the caller's label.
    m_pScene->m_pShadowRectEffect = nullptr;
    m_pScene->RenderStencilShadowRect();
    QvGraph9.EndScene();
    EXPECT_EQ(Null()->Draws().size(), 1u);
    EXPECT_TRUE(HasMessage("[QvRender] (Effect9_RenderTriangleStrip) Technique \"EffectTechnique\" 'SetTechnique' (for "
                           "\"RenderStencilShadowRect\") failed!"))
        << AllMessages();
    m_pScene->ReleaseShadowRect();
}

TEST_F(QvSceneTest, TheReflectionViewMirrorsTheCurrentCameraAndReversesTheCulling) {
    QvScene.SetCurrentType(m_pScene);
    QvCameraInst* c = MakeCurrentCamera();
    c->m_vPos = {0, 0, 100};
    c->Update();
    QvScene.m_ReflectionPlane = {0, 0, 1, 0};
    QvScene.SetReflectionView();
    // Mirroring turns the winding of the triangles around, so the faces to be culled are now the
    // counter-clockwise ones.
    EXPECT_EQ(QvScene.m_uCullMode, (uint32_t)CULL_CCW);
    QvMat4 view;
    QvGraph9.GetViewTransform(view);
    QvVec3 p;
    // The plane is z = 0, so the camera at z = 100 has its image at z = -100. A view matrix takes
    // its own eye point to the origin, which makes this one point enough to check the position.
    QvVec3TransformPoint(p, {0, 0, -100}, view); // the camera's mirror image is at the view's origin
    EXPECT_NEAR(p.x, 0.0f, 1e-4f);
    EXPECT_NEAR(p.y, 0.0f, 1e-4f);
    EXPECT_NEAR(p.z, 0.0f, 1e-4f);
    // CheckDefaults reports under the label it is given while the culling is reversed, and must
    // stay silent after ResetCullMode. The messages are cleared in between so the second check
    // stands alone.
    QvScene.CheckDefaults("Reflecting");
    EXPECT_TRUE(HasMessage("[Reflecting] QvScene.CullMode is not Cull_CW!")) << AllMessages();
    QvScene.ResetCullMode();
    m_Messages.clear();
    QvScene.CheckDefaults("After");
    EXPECT_TRUE(m_Messages.empty()) << AllMessages();
}

// ------------------------------------------------------------------ the camera's scene

TEST_F(QvSceneTest, LookAtCamerasUseTheCurrentScenesUpVector) {
    const QvVec3 target = {100, 0, 0};
    QvCameraInst* c = MakeCurrentCamera();
    c->m_iMode = QvCameraMode_Targeted;
    c->m_fLookLag = 1.0f;
    // The camera is given the address, so target must live on through the Update call below.
    c->m_pTarget = &target;
    // A new scene has z as its up axis, so choosing y shows that Update takes the vector from the
    // current scene.
    m_pScene->m_vUpVector = {0, 1, 0};
    QvScene.SetCurrentType(m_pScene);
    c->Update();
    EXPECT_NEAR(c->m_CameraMatrix.m[1][1], 1.0f, 1e-6f);
    EXPECT_TRUE(m_Messages.empty()) << AllMessages();
}

// ------------------------------------------------------------------ sound

class QvSceneSoundTest : public QvSceneTest {
protected:
    // The null sound is started before InitSystem, and the wave file is written before LoadType
    // reads it. TearDown stops the sound before the base fixture releases the scene and camera
    // kinds.
    void SetUp() override {
        QvSceneTest::SetUp();
        StartNullSound(m_Clock);
        QvConfig.DynamicBuffers = 4;
        ASSERT_TRUE(QvSound.InitSystem());
        std::filesystem::create_directories("Assets/Sound");
        TestSupport::WriteFileBytes("Assets/Sound/Shot.wav",
                                    WaveFixture::Wave(WaveFixture::Format{}, WaveFixture::Ramp16Stereo(5000, 3)));
        ASSERT_TRUE(QvSound.LoadType(m_pSound, "Shot"));
    }
    void TearDown() override {
        StopNullSound();
        QvSceneTest::TearDown();
    }
    static int32_t Volume(const QvSoundPlaySlot* slot) {
        // No volume expected in these tests is above 0, so 1 marks a sound that did not start: the
        // comparison fails instead of the test crashing on a null slot.
        int32_t v = 1;
        if (slot) slot->m_pBuffer->GetVolume(&v);
        return v;
    }
    Platform::ManualClock m_Clock;
    QvSoundType* m_pSound = nullptr;
};

TEST_F(QvSceneSoundTest, APositionalSoundFallsWithDistanceFromTheCurrentCameraOverTheScenesRange) {
    m_pScene->SetSoundRange(10000.0f);
    QvScene.SetCurrentType(m_pScene);
    QvCameraInst* c = MakeCurrentCamera();
    c->m_vPos = {1000, 0, 0};
    c->Update();
    QvSoundPlaySlot* near = m_pSound->Play3D({1000, 0, 0}, -200, 0, false);
    // The camera is at x = 1000, so this sound is 5000 away, measured from the camera and not from
    // the origin. Half of the 10000 range costs 1500, and -200 - 1500 = -1700.
    QvSoundPlaySlot* half = m_pSound->Play3D({1000, 5000, 0}, -200, 0, false);
    ASSERT_TRUE(near && half);
    EXPECT_EQ(Volume(near), -200);
    EXPECT_EQ(Volume(half), -1700) << "1500 quieter at half the range";
    EXPECT_EQ(m_pSound->Play3D({1000, 10000, 0}, 0, 0, false), nullptr) << "at the range: not started";

    m_pScene->SetSoundRange(20000.0f); // the current scene's range follows at once
    // The same position that was refused is now at half of the 20000 range, so it starts with
    // -1500. The scene was not made current again after the change.
    EXPECT_EQ(Volume(m_pSound->Play3D({1000, 10000, 0}, 0, 0, false)), -1500);

    QvCamera.SetCurrentInst(nullptr);
    EXPECT_EQ(m_pSound->Play3D({1000, 0, 0}, 0, 0, false), nullptr) << "no current camera: no listener";
    m_pSound->PlayFromStart3D({1000, 0, 0}, 0, 0, false);
    EXPECT_FALSE(m_pSound->IsPlaying());
}

TEST_F(QvSceneSoundTest, TheListenerFollowsTheCameraAndTheRangeTheCurrentScene) {
    m_pScene->SetSoundRange(10000.0f);
    QvCameraInst* c = MakeCurrentCamera();
    // A camera alone is not enough: the range comes from the current scene, so even a sound at the
    // origin is not started.
    EXPECT_EQ(m_pSound->Play3D({0, 0, 0}, 0, 0, false), nullptr) << "no current scene: no range";
    QvScene.SetCurrentType(m_pScene);
    EXPECT_NE(m_pSound->Play3D({0, 0, 0}, 0, 0, false), nullptr);
    c->m_vPos = {0, 0, 8000};
    c->Update();
    EXPECT_EQ(QvSound.m_vListenerPosition.z, 8000.0f);
    // The sound is 1000 from the camera, a tenth of the range, so it loses a tenth of 3000.
    EXPECT_EQ(Volume(m_pSound->Play3D({0, 0, 9000}, 0, 0, false)), -300);
    // A quarter turn about z takes the x axis fully off world x. Its y is compared with the camera
    // matrix and not with a fixed number, so the direction of the turn follows the camera's own
    // convention.
    c->m_vAngles = {0, 0, QvHalfPi};
    c->Update();
    EXPECT_NEAR(QvSound.m_vListenerXAxis.x, 0.0f, 1e-6f) << "the camera's x axis, turned";
    EXPECT_EQ(QvSound.m_vListenerXAxis.y, c->m_CameraMatrix.m[0][1]);
    // The sound is placed exactly at the camera, so distance cannot be what stops it: without a
    // current scene there is no range again.
    QvScene.SetCurrentType(nullptr);
    EXPECT_EQ(m_pSound->Play3D({0, 0, 8000}, 0, 0, false), nullptr);
}

} // namespace
