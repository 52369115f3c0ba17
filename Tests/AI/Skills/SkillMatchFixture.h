#pragma once
// A match in play for the skills: the stand-in players take the kick-off,
// then the AI's own frame runs the skills the test gives, and no rules hand
// out others.
#include "AI/TeamAI/TeamAI.h"
#include "AI/ZentroAI.h"
#include "Game/MatchTestSupport/MatchFixture.h"
#include "StandInPlayers.h"

class SkillMatchFixture : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        ZentroAI.SetDecisionStep(StandInPlayers::Decide, nullptr);
        StartMatch();
        PlayToFirstHalfInPlay();
        ZentroAI.SetDecisionStep(nullptr, nullptr);
        for (int32_t t = 0; t < 2; ++t) ZentroAI.GetTeam(t).SetRuleBase(nullptr);
    }
};
