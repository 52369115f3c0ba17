// The bodies are rebuilt only when a query comes near them. Every contact the
// ball's queries find in a whole match, re-simulated frames included, must be
// the one the bodies rebuilt every frame give, bit for bit.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Ball/Ball/Ball.h"
#include "Ball/Ball/BallNeighbours.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchRunner.h"
#include "Player/Player.h"
#include "QvSystem/QvCollVol/QvCollVol.h"
#include "QvSystem/QvConfig/QvConfig.h"

namespace {

struct SQuery {
    int32_t iFrame, iTeam, iPlayer;
    QvVec3 vCentre;
    std::string strMesh; // empty: no contact
    QvCollMeshContact Contact;
};

std::vector<SQuery>* s_pLog = nullptr;
QvCollVolInst* (*s_pfnPlayerCollVol)(int32_t, int32_t) = nullptr;

// What the ball asks of each body, answered once more here and written down.
QvCollVolInst* LoggedPlayerCollVol(int32_t team, int32_t player) {
    QvCollVolInst* v = s_pfnPlayerCollVol(team, player);
    if (v && s_pLog) {
        SQuery q{FrameNumber, team, player, Ball.GetPos(), "", QvCollMeshNoContact()};
        if (QvCollMeshInst* m = v->TouchSphere(q.Contact, q.vCentre, Ball_c_fRadius)) {
            q.strMesh = m->m_szName;
            q.Contact.m_pInst = nullptr;
        }
        s_pLog->push_back(q);
    }
    return v;
}

// The match fills the seams as it starts: the entry is put in place again.
void BeforeFrame(void*) {
    if (BallNeighbours.PlayerCollVol.Get() == &LoggedPlayerCollVol) return;
    s_pfnPlayerCollVol = BallNeighbours.PlayerCollVol.Get();
    BallNeighbours.PlayerCollVol = &LoggedPlayerCollVol;
}

std::vector<SQuery> PlayLogged(bool eager) {
    std::vector<SQuery> log;
    s_pLog = &log;
    CPlayer::s_bEagerCollision = eager;
    SMatchOptions options;
    options.uSeed = 4;
    options.fGameLengthMinutes = 2.0f;
    options.iRollbackEvery = 7;
    options.pfnBeforeFrame = BeforeFrame;
    const SMatchResult r = RunMatch(options, nullptr);
    EXPECT_TRUE(r.bReachedEnd);
    EXPECT_GT(r.iRollbacks, 0);
    CPlayer::s_bEagerCollision = false;
    s_pLog = nullptr;
    return log;
}

TEST(PlayerBodyMatchTest, EveryContactOfAMatchIsTheOneOfTheBodiesRebuiltEveryFrame) {
    QvConfig.DebugOutput = QvConfig.DebugMessage = false;
    const std::vector<SQuery> eager = PlayLogged(true);
    const std::vector<SQuery> lazy = PlayLogged(false);
    ASSERT_EQ(lazy.size(), eager.size());
    int32_t contacts = 0;
    for (size_t i = 0; i < eager.size(); ++i) {
        const SQuery &a = eager[i], &b = lazy[i];
        SCOPED_TRACE("query " + std::to_string(i) + " at frame " + std::to_string(a.iFrame));
        ASSERT_EQ(b.iFrame, a.iFrame);
        ASSERT_EQ(b.iTeam * 5 + b.iPlayer, a.iTeam * 5 + a.iPlayer);
        ASSERT_EQ(std::memcmp(&b.vCentre, &a.vCentre, sizeof a.vCentre), 0);
        ASSERT_EQ(b.strMesh, a.strMesh);
        ASSERT_EQ(std::memcmp(&b.Contact, &a.Contact, sizeof a.Contact), 0);
        if (!a.strMesh.empty()) ++contacts;
    }
    // The match must have put the ball against the bodies, not only near them.
    EXPECT_GT(contacts, 10);
}

} // namespace
