#pragma once
// A match in play for the skills: the kick-off is taken, then the AI's own
// frame runs the skills the test gives, and no rules hand out others.
#include "AI/TeamAI/TeamAI.h"
#include "AI/TeamAI/ZentroAI.h"
#include "Game/MatchTestSupport/MatchFixture.h"

class SkillMatchFixture : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        StartMatch();
        PlayToFirstHalfInPlay();
        for (int32_t t = 0; t < 2; ++t) ZentroAI.GetTeam(t).SetRuleBase(nullptr);
    }
};
