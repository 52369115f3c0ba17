#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "MatchCore/MatchState/GamePlay.h"
#include "MatchCore/MatchState/GameState.h"
#include "MatchRunner.h"
#include "NullDrawing.h"
#include "Platform/Graphics/Null/NullDevice.h"
#include "QvSystem/QvScene/QvScene.h"
#include "QvSystem/QvTexture/QvTexture.h"

namespace {

// What one drawn frame of a match in play sent to the null device.
struct SFrame {
    bool bTaken = false;
    std::vector<std::string> calls;
    std::vector<bool> depthWrites; // each draw's depth-write state
    std::vector<bool> grass; // each draw's: its texture is the pitch's
    uint32_t uFogColour = 0;
    uint32_t uDepthWriteAtEnd = 0, uDepthTestAtEnd = 0;
};
SFrame s_Frame;

void TakeFrame(void*) {
    Platform::Graphics::NullDevice* device = Platform::Graphics::NullDevice::Current();
    if (!device) return;
    if (!s_Frame.bTaken && GameState.State == eGameState_FirstHalf && GamePlayState.State() == eGamePlay_InPlay) {
        s_Frame.bTaken = true;
        s_Frame.calls = device->Calls();
        const QvTextureType* pitch = QvTexture.FindType("Game/Pitch");
        for (const Platform::Graphics::NullDrawRecord& d : device->Draws()) {
            s_Frame.depthWrites.push_back(d.RenderStates[Platform::Graphics::RS_ZWRITEENABLE] != 0);
            s_Frame.grass.push_back(pitch && pitch->m_pTex && d.pTextures[0] == pitch->m_pTex);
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
        SMatchOptions options;
        options.uSeed = 3;
        options.fGameLengthMinutes = 0.5f;
        options.iMaxFrames = 1500;
        options.bDrawing = true;
        options.pfnAfterPresent = TakeFrame;
        ASSERT_TRUE(RunMatches(options, nullptr, nullptr, nullptr));
        NullDrawing::Close();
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

} // namespace
