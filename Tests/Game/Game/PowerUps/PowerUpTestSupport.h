#pragma once
// What the power-up, effect, particle and sound-cue tests share: counting the
// engine generator's draws, and a headless match with power-ups on whose
// footballers stand where a test puts them.
#include <gtest/gtest.h>

#include <cstdint>

#include "Control/HumanControl/HumanControl.h"
#include "Game/Game/Message/Replay.h"
#include "Game/Game/PowerUps/PowerUpServices.h"
#include "Game/MatchTestSupport/MatchFixture.h"
#include "Player/Player.h"
#include "Player/PlayerAnim.h"
#include "Player/PlayerAttribs.h"
#include "QvSystem/QvMaths/QvRandom.h"
#include "TestSupport/RandomDraws.h"

namespace PowerUpTest {

using RandomDraws::DrawsBetween;
using RandomDraws::SeedAfterDraws;

// Everybody far away from everything, nothing unlocked, power-ups on; the
// local user plays team 0 player 4.
class PowerUpMatchFixture : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        StartMatch();
        GameRules.IPU = 1;
        ParkEverybody();
        for (int32_t t = 0; t < 2; ++t)
            for (int32_t p = 0; p < 5; ++p) SetUnlocked(t, p, false);
    }
    int32_t Plays(const char* soundName) { return sounds->Plays(soundName); }
    void TearDown() override {
        PowerUpServices = DefaultPowerUpServices();
        Replay.SetResimulating(false);
        MatchFixture::TearDown();
    }
    static void SetUnlocked(int32_t team, int32_t player, bool on, int32_t onlyKind = -1) {
        // The record's flags themselves: the setter unlocks the four kinds
        // whatever it is given.
        SPlayerAttribsRecord* r = PlayerAttribs.Record(team, player);
        for (int32_t k = 0; k < CPlayerAttribs::c_iNumPowerUps; ++k)
            *r->PowerUpFlag(k) = (onlyKind < 0 ? on : (k == onlyKind) == on) ? 1 : 0;
    }
    // In a row far beyond the pitch, standing.
    static void ParkEverybody() {
        for (int32_t t = 0; t < 2; ++t)
            for (int32_t p = 0; p < 5; ++p) {
                Players[t][p].IsActive = true;
                PlaceAt(t, p, {-20000.0f + 1000.0f * (float)(t * 5 + p), 20000.0f, 0.0f});
            }
    }
    static void PlaceAt(int32_t team, int32_t player, const QvVec3& pos) {
        CPlayerAnim::SInst& inst = PlayerAnim.Inst(team, player);
        inst.Pos() = pos;
        inst.TargetPos = pos;
        inst.State = CPlayerAnim::eState_TargetPosReached;
    }
};

} // namespace PowerUpTest
