/*
 * Counts how long one outfield player holds the ball and penalises him past the limit. Update
 * compares the current holder with the tracked one, restarts the count on a change and calls
 * Penalise when it runs over. Penalise takes the ball away, so the next Update sees a new holder
 * and starts again from 0. The time as hog then runs down and blocks another penalty while it is
 * above 0.
 */
#include "Control/GameControl/ControlModules/BallHog.h"

#include "Ball/Ball/Ball.h"
#include "Control/GameControl/GameControlNeighbours.h"
#include "Game/Fouls/Foul.h"
#include "MatchCore/MatchState/GameAssert.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "MatchCore/SnapShot/SnapShotWalk.h"
#include "Player/PlayerAction.h"
#include "QvSystem/QvConfig/QvConfig.h"

CBallHog BallHog;

namespace {

constexpr const char* c_szFile = "Source\\Control\\ControlModules\\BallHog";
constexpr int32_t c_iDefaultFramesPerSecond = 50;

constexpr const char* c_aszTimeAsHogLabels[2][5] = {
    {"<BallHog> m_iTimeAsHog[0][0] ", "<BallHog> m_iTimeAsHog[0][1] ", "<BallHog> m_iTimeAsHog[0][2] ",
     "<BallHog> m_iTimeAsHog[0][3] ", "<BallHog> m_iTimeAsHog[0][4] "},
    {"<BallHog> m_iTimeAsHog[1][0] ", "<BallHog> m_iTimeAsHog[1][1] ", "<BallHog> m_iTimeAsHog[1][2] ",
     "<BallHog> m_iTimeAsHog[1][3] ", "<BallHog> m_iTimeAsHog[1][4] "},
};

} // namespace

void CBallHog::Reset() {
    m_iNumFramesWithBall = 0;
    m_iTeamWithBall = -1;
    m_iPlayerWithBall = -1;
    for (auto& team : m_aiTimeAsHog)
        for (int32_t& frames : team) frames = 0;
}

template <class Op>
void CBallHog::Walk(Op& op) {
    // The enabled flag is part of the record although Reset leaves it alone, so a restored
    // snapshot can switch the rule.
    op.Bool(m_bIsEnabled, "<BallHog> m_bIsEnabled ");
    op.Int(m_iNumFramesWithBall, "<BallHog> m_iNumFramesWithBall ");
    op.Index(m_iTeamWithBall, -1, 1, "<BallHog> m_iTeamWithBall ");
    op.Index(m_iPlayerWithBall, -1, 4, "<BallHog> m_iPlayerWithBall ");
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) op.Int(m_aiTimeAsHog[t][p], c_aszTimeAsHogLabels[t][p]);
}

void CBallHog::Write(CRobustSnapshot& snapshot) { WalkWrite(*this, snapshot); }

void CBallHog::Read(CRobustSnapshot& snapshot) { WalkRead(*this, snapshot); }

bool CBallHog::Compare(CRobustSnapshot& snapshot, const char* prefix) { return WalkCompare(*this, snapshot, prefix); }

void CBallHog::Update() {
    if (!m_bIsEnabled) return;
    // A frame out of play clears the times as hog as well as the count, so the protection after a
    // penalty does not outlast a stoppage.
    if (GamePlayState.State() != eGamePlay_InPlay) {
        Reset();
        return;
    }
    const int32_t team = PlayerAction.m_iTeamWithBall;
    const int32_t player = PlayerAction.m_iPlayerWithBall;
    // A keeper (or nobody) is never a hog.
    if (!Ball.IsAnimated() || player != m_iPlayerWithBall || team != m_iTeamWithBall || player < 1) {
        m_iTeamWithBall = team;
        m_iPlayerWithBall = player;
        m_iNumFramesWithBall = 0;
    } else if (++m_iNumFramesWithBall > c_iHogLimitFrames) {
        Penalise(team, player);
    }
    // Runs after the tracking, so it spares the holder of this frame. A player just penalised
    // therefore keeps his full 250 until the next step.
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 1; p < 5; ++p)
            if (t != m_iTeamWithBall || p != m_iPlayerWithBall) --m_aiTimeAsHog[t][p];
}

// The tracked holder is a slot: the tracking above only follows players 1..4
// of the team with the ball.
void CBallHog::Penalise(int32_t team, int32_t player) {
    if (team < 0 || team > 1 || player < 1 || player > 4) return;
    // A protected holder is passed over but his count keeps growing, so Update tries again every
    // frame. His protection does not run down while he is the tracked holder.
    if (m_aiTimeAsHog[team][player] > 0) return;
    m_aiTimeAsHog[team][player] = c_iTimeAsHogFrames;
    Foul.RegisterFoul(team, player);
    Ball.SetAnimated(false);
    PlayerAction.SetPlayerWithBall(-1);
    GameControlNeighbours.PlayHogSound(team, player);
}

int32_t CBallHog::SecondsLeft() const {
    const int32_t fps = QvConfig.DesiredFPS > 0 ? QvConfig.DesiredFPS : c_iDefaultFramesPerSecond;
    // Division drops the fraction: at 50 frames per second, 120 frames held leave 380, which gives
    // 7. Well past the limit the result turns negative.
    return (c_iHogLimitFrames - m_iNumFramesWithBall) / fps;
}

int32_t CBallHog::TimeAsHog(int32_t team, int32_t player) const {
    const bool teamOk = team >= 0 && team < 2;
    const bool playerOk = player >= 0 && player < 5;
    GAME_ASSERT(teamOk, c_szFile, "[CBallHog::TimeAsHog] iTeam = %d out of range!", team);
    GAME_ASSERT(playerOk, c_szFile, "[CBallHog::TimeAsHog] iPlayer = %d out of range!", player);
    return teamOk && playerOk ? m_aiTimeAsHog[team][player] : 0;
}
