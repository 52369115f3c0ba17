#pragma once
// A started local match with the ball in play: team 0's player 4 is the
// local user's, everybody else the AI's. Players are placed by hand.
#include <cstring>
#include <string>
#include <vector>

#include "Game/MatchTestSupport/MatchFixture.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"
#include "Player/Player.h"
#include "Player/PlayerAnim.h"

class GameControlFixture : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        StartMatch();
        GameState.SetState_FirstHalf();
        GamePlayState.SetState(eGamePlay_InPlay);
        // Everybody far off, out of every case's way.
        for (int32_t t = 0; t < 2; ++t)
            for (int32_t p = 0; p < 5; ++p) Place(t, p, -4000.0f + 200.0f * p, t == 0 ? 2500.0f : -2500.0f);
        SetSnapShotCompareSink([](const char* line, void* out) { static_cast<std::vector<std::string>*>(out)->push_back(line); },
                               &lines);
    }
    void TearDown() override {
        SetSnapShotCompareSink(nullptr, nullptr);
        MatchFixture::TearDown();
    }
    static void Place(int32_t t, int32_t p, float x, float y) {
        CPlayerAnim::SInst& inst = PlayerAnim.Inst(t, p);
        inst.Pos() = inst.TargetPos = {x, y, 0.0f};
    }
    // The int at the index of a written store replaced.
    static void SpoilInt(CRobustSnapshot& store, int32_t index, int32_t value) {
        std::memcpy(reinterpret_cast<uint8_t*>(&store) + 4 * index, &value, 4);
    }

    std::vector<std::string> lines; // compare lines posted
};
