/*
 * Puts the match, pitch, zone and set-play globals into one known state before each case and
 * offers short helpers on top of them. A case usually places players, sets the restart, starts the
 * play and reads the outcome from PosFor or the key-position lists. The assert sink is installed
 * first and its list emptied last, so a case sees just the asserts raised after set-up.
 */
#pragma once
// A first-half match with every player parked in the middle of his own half,
// the set plays cleared and the set-play skills stubbed; each case moves the
// players it needs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AI/zones/CExclusionZones.h"
#include "AI/zones/ZoneNeighbours.h"
#include "Game/MatchTestSupport/MatchFixture.h"
#include "MatchCore/Pitch/Pitch.h"
#include "Player/Player.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAnim.h"
#include "RestartPlays/RestartPlays.h"
#include "RestartPlays/SetPlays/KeyPositions.h"
#include "AI/SetPlays/SetPlayManager.h"
#include "AI/SetPlays/SetPlayStubSkills.h"
#include "RestartPlays/SetPlays/SetPlayNeighbours.h"

class RestartPlaysFixture : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        // The sink is a plain function with a user pointer, so the fixture travels as self.
        SetGameAssertSink(
            [](const char* text, void* self) { static_cast<RestartPlaysFixture*>(self)->asserts.push_back(text); },
            this);
        StartMatch();
        GameState.State = eGameState_FirstHalf;
        Pitch.SetUpEnds();
        ExclusionZones.SetUp();
        SetPlaySeam.Reset();
        RegisterSetPlayStubSkills();
        SetPlayManager.ClearAllSetPlays();
        RestartPlays.Reset();
        for (int32_t t = 0; t < 2; ++t)
            for (int32_t p = 0; p < 5; ++p) Place(t, p, t == 0 ? -1500.0f : 1500.0f, -1000.0f + 500.0f * p);
        asserts.clear();
    }

    // Position and target are set together with the reached state; otherwise the player would walk
    // off to his old target at the next update.
    static void Place(int32_t t, int32_t p, float x, float y) {
        CPlayerAnim::SInst& inst = PlayerAnim.Inst(t, p);
        inst.Pos() = inst.TargetPos = {x, y, 0.0f};
        inst.State = CPlayerAnim::eState_TargetPosReached;
    }
    // The restart as the restart-state machine sets it before the play.
    static void SetRestart(int32_t state, const QvVec3& pos, int32_t team, int32_t taker) {
        GamePlayState.SetState(state);
        GamePlayState.m_vRestartPos = pos;
        PlayerAction.m_iTeamWithBall = team;
        PlayerAction.SetActionPlayer(taker);
    }
    static QvVec3 PosFor(int32_t t, int32_t p) {
        QvVec3 out;
        RestartPlays.GetPosForPlayer(out, t, p);
        return out;
    }
    // Null when the player has no entry; the pointer is good until the list changes.
    static const SKeyPosition* EntryOf(const CKeyPositionList& list, int32_t player) {
        for (const SKeyPosition& e : list)
            if (e.m_iPlayer == player) return &e;
        return nullptr;
    }
    // Everyone is switched off first, so players not named are absent.
    static void SetOnly(int32_t team, std::initializer_list<int32_t> present) {
        for (int32_t p = 0; p < 5; ++p) PlayerSlot(team, p).IsActive = false;
        for (int32_t p : present) PlayerSlot(team, p).IsActive = true;
    }

    std::vector<std::string> asserts;
};
