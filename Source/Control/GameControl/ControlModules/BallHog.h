#pragma once
// The ball-hog rule: an outfield player who keeps the ball in play for more
// than 500 frames is penalised with a foul and loses it, and for the next 250
// frames he spends without the ball he cannot be penalised again. The HUD's
// warning reads the getters for the local user.
#include <cstdint>

#include "MatchCore/SnapShot/ISnapshotObject.h"

class CBallHog : public ISnapshotObject {
public:
    static constexpr int32_t c_iHogLimitFrames = 500;
    static constexpr int32_t c_iHogWarningFrames = 350;
    static constexpr int32_t c_iTimeAsHogFrames = 250;

    // Consecutive frames the tracked holder has had the ball in play.
    int32_t m_iNumFramesWithBall = 0;
    // The tracked holder, -1 for none.
    int32_t m_iTeamWithBall = -1;
    int32_t m_iPlayerWithBall = -1;
    // The rule applies in this match: decided at the match start, kept by
    // Reset, restored from a replay's header, cleared by the shoot-out.
    bool m_bIsEnabled = false;
    // Set by a penalty; every frame in play it falls by one for each outfield
    // player but the tracked holder (below 0 too).
    int32_t m_aiTimeAsHog[2][5] = {};

    // Counters and the tracked holder cleared; the enabled flag stays.
    void Reset() override;
    // bool enabled, then the frames, the holder's team and player and the
    // ten times as hog team-major.
    void Write(CRobustSnapshot& snapshot) override;
    void Read(CRobustSnapshot& snapshot) override;
    bool Compare(CRobustSnapshot& snapshot, const char* prefix) override;
    template <class Op>
    void Walk(Op& op);

    // Nothing to load, release or draw.
    bool Init() { return true; }
    void Release() {}
    void Render() {}

    // Once per simulation step, after the blackboard and before the game
    // controller.
    void Update();

    bool IsHogWarning() const { return m_iNumFramesWithBall > c_iHogWarningFrames; }
    bool IsHogLimitReached() const { return m_iNumFramesWithBall > c_iHogLimitFrames; }
    // Whole seconds to the limit at the configured simulation rate (50 when
    // the rate is not positive).
    int32_t SecondsLeft() const;
    // The slot's time as hog; 0 (reported) outside the slots.
    int32_t TimeAsHog(int32_t team, int32_t player) const;

private:
    void Penalise(int32_t team, int32_t player);
};

extern CBallHog BallHog;
