#pragma once
// The AI's memory of where the ball has been (a ring of the last ten samples,
// one every 15 frames, and how long it has lingered within five yards), and
// the position judgements several payoffs share: how far up the pitch, how
// free of opponents, how good the pass options from there.
#include <cstdint>

#include "MatchCore/SnapShot/ISnapshotObject.h"
#include "QvSystem/QvMaths/QvMaths.h"

class CSoccerAnalyser : public ISnapshotObject {
public:
    static constexpr int32_t c_iNumSamples = 10;
    static constexpr int32_t c_iSampleFrames = 15;
    // The samples before the newest that the lingering test looks back on.
    static constexpr int32_t c_iLingerSamples = 6;
    static constexpr float c_fLingerDistance = 457.2f; // 5 yards
    // Beyond this share of the length a position counts less forward again.
    static constexpr float c_fForwardnessFold = 0.85f;

    // A ground pass from the position to the team-mate is clear.
    using PassClearTest = bool (*)(const QvVec3& from, int32_t team, int32_t player);

    CSoccerAnalyser();
    static CSoccerAnalyser& GetInstance();

    void Reset() override;
    // The ring index, the ten samples, the lingering count. A stored index
    // outside the ring refuses the record.
    void Write(CRobustSnapshot& snapshot) override;
    void Read(CRobustSnapshot& snapshot) override;
    bool Compare(CRobustSnapshot& snapshot, const char* prefix) override;

    // The AI root's strategy step: a sample on every 15th frame, then the
    // lingering count.
    void Update();
    void RecordBallPosition();
    void UpdateBallLingering();

    // 0 on the team's own goal line, rising to 0.85 at 85 % of the length,
    // falling again to 0.7 at the other goal line.
    float GetForwardness(int32_t team, const QvVec3& pos) const;
    // 0 with an opponent at the inner distance, 1 with all beyond the outer
    // ones; in front of the player counts farther than behind.
    float GetFreeSpaceFactor(int32_t team, int32_t player, const QvVec3& pos) const;
    // The forwardness of each linked team-mate a ground pass reaches, over
    // four.
    float GetPassOptionsValue(int32_t team, int32_t player, const QvVec3& pos) const;

    // The pass solver's test unless a test installs another; null restores it.
    void SetPassClearTest(PassClearTest test);

    const QvVec3& BallHistory(int32_t index) const { return m_BallHistory[index]; }
    int32_t CurIndex() const { return m_iCurIndex; }

    const float m_fFrontInnerDistance = 91.44f; // 1 yard
    const float m_fFrontOuterDistance = 731.52f; // 8 yards
    const float m_fRearInnerDistance = 91.44f; // 1 yard
    const float m_fRearOuterDistance = 274.32f; // 3 yards
    int32_t m_iNumFramesBallIsLingering = 0;

private:
    QvVec3 m_BallHistory[c_iNumSamples];
    int32_t m_iCurIndex = 0;
    PassClearTest m_pfnPassClear;
};
