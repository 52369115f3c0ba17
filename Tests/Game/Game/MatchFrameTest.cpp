#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Ball/Ball/Ball.h"
#include "Control/PitchMarkers/ShootAimer.h"
#include "Game/Game/AdvertisingServices.h"
#include "Game/Game/MatchParticles/MatchParticles.h"
#include "Game/Game/MatchPresentationServices.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "MatchCore/MatchState/GameState.h"
#include "MatchRunner.h"
#include "NullDrawing.h"
#include "Platform/Graphics/Null/NullDevice.h"
#include "QvSystem/QvDynMesh/QvDynMesh.h"
#include "QvSystem/QvMaterial/QvMaterial.h"
#include "QvSystem/QvMesh/QvModel.h"
#include "QvSystem/QvScene/QvScene.h"
#include "QvSystem/QvTexture/QvTexture.h"

namespace {

bool IsFrameToTake() { return GameState.State == eGameState_FirstHalf && GamePlayState.State() == eGamePlay_InPlay; }

// What a draw drew, told by its texture; "" for the rest (bodies, hair,
// glows, aids).
enum class EWhat { Other, Pitch, Ball, Aimer, Glitter, Stadium, PitchAdvert };

// A step the frame reaches through the presentation services: where it came
// among the draws and the depth states it found.
struct SMark {
    size_t uAtDraw = 0;
    bool bDepthWrite = false, bDepthTest = false;
    int32_t iCalls = 0;
};

// What one drawn frame of a match in play sent to the null device.
struct SFrame {
    bool bTaken = false;
    std::vector<std::string> calls;
    std::vector<bool> depthWrites; // each draw's depth-write state
    std::vector<bool> depthTests;
    std::vector<EWhat> what;
    std::vector<bool> grass; // each draw's: its texture is the pitch's
    uint32_t uFogColour = 0;
    uint32_t uDepthWriteAtEnd = 0, uDepthTestAtEnd = 0;
    SMark worldLines, screenLines, pointer, viewSelector;
};
SFrame s_Frame;
// The "Pitch" surface's advert the run's advertising offers, loaded when the
// match asks for it.
QvTextureType* s_pPitchAdvert = nullptr;

const Platform::Graphics::Texture* TextureOf(const QvMaterialInst* material) {
    return material && material->m_pTextures[0] ? material->m_pTextures[0]->m_pTex : nullptr;
}

EWhat WhatDrew(const Platform::Graphics::NullDrawRecord& d) {
    const Platform::Graphics::Texture* t = d.pTextures[0];
    if (!t) return EWhat::Other;
    const QvTextureType* pitch = QvTexture.FindType("Game/Pitch");
    const QvTextureType* glitter = QvTexture.FindType("Game/Particle/GoldenGlitterStar");
    if (pitch && t == pitch->m_pTex) return EWhat::Pitch;
    if (s_pPitchAdvert && t == s_pPitchAdvert->m_pTex) return EWhat::PitchAdvert;
    for (const char* name : {"Game/Stadium/Ground", "Game/Stadium1/Stands"})
        if (const QvTextureType* stadium = QvTexture.FindType(name))
            if (t == stadium->m_pTex) return EWhat::Stadium;
    if (glitter && t == glitter->m_pTex) return EWhat::Glitter;
    if (ShootAimer.m_pDynMeshType && t == TextureOf(ShootAimer.m_pDynMeshType->m_pMaterial)) return EWhat::Aimer;
    if (Ball.m_pModelInst)
        for (int32_t i = 0; i < Ball.m_pModelInst->m_iNumMeshInsts; ++i)
            if (const QvMeshInst* m = Ball.m_pModelInst->MeshInst(i))
                if (t == TextureOf(m->m_pMaterial)) return EWhat::Ball;
    return EWhat::Other;
}

template <SMark SFrame::*Member>
void Mark() {
    Platform::Graphics::NullDevice* device = Platform::Graphics::NullDevice::Current();
    if (!device || s_Frame.bTaken || !IsFrameToTake()) return;
    SMark& m = s_Frame.*Member;
    uint32_t write = 0, test = 0;
    device->GetRenderState(Platform::Graphics::RS_ZWRITEENABLE, &write);
    device->GetRenderState(Platform::Graphics::RS_ZENABLE, &test);
    m = {device->Draws().size(), write != 0, test != 0, m.iCalls + 1};
}

// The world lines' step also puts the aimer up and some glitter out, so
// that the frame's see-through draws have something to show.
void MarkWorldLines() {
    if (!s_Frame.bTaken && IsFrameToTake()) {
        ShootAimer.Place(Ball.GetPos(), 60.0f);
        ShootAimer.m_bVisible = true;
        GoldenGlitterParticles.Emit(Ball.GetPos(), 8);
    }
    Mark<&SFrame::worldLines>();
}

void TakeFrame(void*) {
    Platform::Graphics::NullDevice* device = Platform::Graphics::NullDevice::Current();
    if (!device) return;
    if (!s_Frame.bTaken && IsFrameToTake()) {
        s_Frame.bTaken = true;
        s_Frame.calls = device->Calls();
        const QvTextureType* pitch = QvTexture.FindType("Game/Pitch");
        for (const Platform::Graphics::NullDrawRecord& d : device->Draws()) {
            s_Frame.depthWrites.push_back(d.RenderStates[Platform::Graphics::RS_ZWRITEENABLE] != 0);
            s_Frame.depthTests.push_back(d.RenderStates[Platform::Graphics::RS_ZENABLE] != 0);
            s_Frame.grass.push_back(pitch && pitch->m_pTex && d.pTextures[0] == pitch->m_pTex);
            s_Frame.what.push_back(WhatDrew(d));
        }
        if (QvScene.m_pCurrentType) s_Frame.uFogColour = QvScene.m_pCurrentType->m_uFogCol;
        device->GetRenderState(Platform::Graphics::RS_ZWRITEENABLE, &s_Frame.uDepthWriteAtEnd);
        device->GetRenderState(Platform::Graphics::RS_ZENABLE, &s_Frame.uDepthTestAtEnd);
    }
    device->ClearDraws();
    device->ClearCalls();
}

class MatchFrameTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_Frame = SFrame();
        std::string error;
        ASSERT_TRUE(NullDrawing::Open(error)) << error;
        SAdvertisingServices& adverts = AdvertisingServices;
        adverts.LoadAdContent = [](const char* slot) { return std::string(slot) == "Pitch"; };
        // A picture of the tree that nothing else in a match draws.
        adverts.SurfaceTexture = [](const char*) {
            if (!s_pPitchAdvert) QvTexture.LoadType(s_pPitchAdvert, "Localised/English/Certificate", true);
            return s_pPitchAdvert;
        };
        SMatchOptions options;
        options.uSeed = 3;
        options.fGameLengthMinutes = 0.5f;
        options.iMaxFrames = 1500;
        options.bDrawing = true;
        options.pfnAfterPresent = TakeFrame;
        SMatchPresentationServices& services = MatchPresentationServices;
        services.RenderDebugLines3D = MarkWorldLines;
        services.RenderDebugLines2D = Mark<&SFrame::screenLines>;
        services.RenderMousePointer = Mark<&SFrame::pointer>;
        services.RenderViewSelector = Mark<&SFrame::viewSelector>;
        const bool ran = RunMatches(options, nullptr, nullptr, nullptr);
        services.RenderDebugLines3D = nullptr;
        services.RenderDebugLines2D = nullptr;
        services.RenderMousePointer = nullptr;
        services.RenderViewSelector = nullptr;
        adverts.LoadAdContent = nullptr;
        adverts.SurfaceTexture = nullptr;
        if (s_pPitchAdvert) s_pPitchAdvert->Release();
        s_pPitchAdvert = nullptr;
        NullDrawing::Close();
        ASSERT_TRUE(ran);
    }
    // The draws of one kind: their places in the frame.
    static std::vector<size_t> DrawsOf(EWhat what) {
        std::vector<size_t> at;
        for (size_t i = 0; i < s_Frame.what.size(); ++i)
            if (s_Frame.what[i] == what) at.push_back(i);
        return at;
    }
};

TEST_F(MatchFrameTest, TheFrameIsBegunAndClearedInTheFogColourBeforeAnythingIsDrawnAndEndsPresented) {
    ASSERT_TRUE(s_Frame.bTaken) << "no frame in play was drawn";
    const std::vector<std::string>& calls = s_Frame.calls;
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls.front(), "BeginScene");
    char clear[64];
    std::snprintf(clear, sizeof clear, "Clear %u 0x%08X",
                  Platform::Graphics::CLEAR_TARGET | Platform::Graphics::CLEAR_ZBUFFER, s_Frame.uFogColour);
    EXPECT_EQ(calls[1], clear);
    EXPECT_EQ(calls.back(), "Present");
    // The aids, power-ups and glows come after the clear too.
    for (size_t i = 0; i < 2; ++i) EXPECT_EQ(calls[i].rfind("Draw", 0), std::string::npos) << calls[i];
    size_t draws = 0;
    for (const std::string& c : calls) draws += c.rfind("Draw", 0) == 0;
    EXPECT_EQ(draws, s_Frame.depthWrites.size());
    EXPECT_GT(draws, 10u) << "the ball, the bodies and the hair at least";
}

// The depth writes in the frame's order: the ball on; the pitch aids off;
// glows, bodies, hair and the goal shield on; ghosts and the trail off; on
// again at present.
TEST_F(MatchFrameTest, DepthWritesFollowTheFramesOrder) {
    ASSERT_TRUE(s_Frame.bTaken);
    std::vector<bool> runs;
    for (bool on : s_Frame.depthWrites)
        if (runs.empty() || runs.back() != on) runs.push_back(on);
    ASSERT_FALSE(runs.empty());
    EXPECT_TRUE(runs.front()) << "the ball first, writing depth";
    EXPECT_LE(runs.size(), 4u) << "on, off, on, off at most";
    EXPECT_GE(runs.size(), 4u) << "the aimer and the glitter close the frame without depth writes";
    EXPECT_TRUE(runs.size() < 2 || runs[1] == false);
    size_t bodies = 0;
    for (size_t i = 0, run = 0; i < s_Frame.depthWrites.size(); ++i) {
        if (i > 0 && s_Frame.depthWrites[i] != s_Frame.depthWrites[i - 1]) ++run;
        bodies += run == 2;
    }
    EXPECT_GE(bodies, 10u) << "every body and its hair write depth";
    EXPECT_EQ(s_Frame.uDepthWriteAtEnd, 1u);
    EXPECT_EQ(s_Frame.uDepthTestAtEnd, 1u);
}

// The pitch is drawn once, where the depth writes first go off: before the
// aids that lie on it.
TEST_F(MatchFrameTest, ThePitchIsDrawnOnceWithoutDepthWritesBeforeTheAids) {
    ASSERT_TRUE(s_Frame.bTaken);
    const std::vector<bool>& writes = s_Frame.depthWrites;
    size_t pitchDraws = 0, pitchAt = writes.size();
    for (size_t i = 0; i < s_Frame.grass.size(); ++i)
        if (s_Frame.grass[i]) {
            ++pitchDraws;
            pitchAt = i;
        }
    ASSERT_EQ(pitchDraws, 1u);
    EXPECT_FALSE(writes[pitchAt]);
    size_t firstOff = 0;
    while (firstOff < writes.size() && writes[firstOff]) ++firstOff;
    EXPECT_EQ(pitchAt, firstOff) << "the pitch opens the draws that write no depth";
}

// Each kind of draw where the frame's steps put it: its depth states, and
// the kinds it follows.
TEST_F(MatchFrameTest, EachKindOfDrawComesWithItsDepthStatesInItsPlace) {
    ASSERT_TRUE(s_Frame.bTaken);
    const struct {
        const char* szName;
        EWhat what;
        bool bDepthWrite, bDepthTest;
        EWhat after; // every draw of this kind comes after every one of that kind (Other: none)
    } rows[] = {
        {"the ball, by the model walker", EWhat::Ball, true, true, EWhat::Other},
        {"the stadium's ground and stands, by the model walker", EWhat::Stadium, true, true, EWhat::Other},
        {"the pitch", EWhat::Pitch, false, true, EWhat::Ball},
        {"the pitch over the ground", EWhat::Pitch, false, true, EWhat::Stadium},
        {"the pitch advert on the grass", EWhat::PitchAdvert, false, true, EWhat::Pitch},
        {"the shoot aimer", EWhat::Aimer, false, true, EWhat::Pitch},
        {"the golden glitter", EWhat::Glitter, false, true, EWhat::Aimer},
    };
    for (const auto& r : rows) {
        const std::vector<size_t> at = DrawsOf(r.what);
        ASSERT_FALSE(at.empty()) << r.szName << " is not drawn";
        for (size_t i : at) {
            EXPECT_EQ(s_Frame.depthWrites[i], r.bDepthWrite) << r.szName << ", draw " << i;
            EXPECT_EQ(s_Frame.depthTests[i], r.bDepthTest) << r.szName << ", draw " << i;
        }
        if (r.after == EWhat::Other) continue;
        const std::vector<size_t> before = DrawsOf(r.after);
        ASSERT_FALSE(before.empty()) << r.szName;
        EXPECT_GT(at.front(), before.back()) << r.szName;
    }
}

// The steps the frame hands to the layers above: the world lines among the
// bodies, before the see-through draws; the screen lines over the scene;
// neither the view selector nor the pointer while the user plays.
TEST_F(MatchFrameTest, TheDebugLinesComeInTheirDepthStatesAndAPlayersFrameShowsNoPointerOrViewSelector) {
    ASSERT_TRUE(s_Frame.bTaken);
    const SMark& world = s_Frame.worldLines;
    const SMark& screen = s_Frame.screenLines;
    ASSERT_EQ(world.iCalls, 1);
    EXPECT_TRUE(world.bDepthWrite);
    EXPECT_TRUE(world.bDepthTest);
    const std::vector<size_t> pitch = DrawsOf(EWhat::Pitch), aimer = DrawsOf(EWhat::Aimer),
                              glitter = DrawsOf(EWhat::Glitter);
    ASSERT_FALSE(pitch.empty() || aimer.empty() || glitter.empty());
    EXPECT_GT(world.uAtDraw, pitch.back());
    EXPECT_LE(world.uAtDraw, aimer.front()) << "the world lines before the aimer";
    size_t bodies = 0;
    for (size_t i = pitch.back() + 1; i < world.uAtDraw; ++i) bodies += s_Frame.what[i] == EWhat::Other;
    EXPECT_GE(bodies, 10u) << "the bodies come before the world lines";
    ASSERT_EQ(screen.iCalls, 1);
    EXPECT_FALSE(screen.bDepthTest);
    EXPECT_GT(screen.uAtDraw, glitter.back());
    EXPECT_EQ(s_Frame.viewSelector.iCalls, 0);
    EXPECT_EQ(s_Frame.pointer.iCalls, 0);
}

} // namespace
