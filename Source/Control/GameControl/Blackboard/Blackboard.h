#pragma once
// The match's memory of the last kick: who kicked, what kind, where to, for
// whom and since when; it ends when another player touches the ball, the
// ball passes the target's distance or a new kick starts. Also which player
// marks which opponent.
#include <cstdint>

#include "MatchCore/SnapShot/ISnapshotObject.h"
#include "QvSystem/QvMaths/QvMaths.h"

class CBlackboard : public ISnapshotObject {
public:
    static constexpr int32_t eUnassigned = -1;

    static CBlackboard& GetInstance();

    CBlackboard() { Reset(); }

    void Reset() override;
    void Write(CRobustSnapshot& snapshot) override;
    void Read(CRobustSnapshot& snapshot) override;
    bool Compare(CRobustSnapshot& snapshot, const char* prefix) override;

    void SetKickStarted(int32_t team, int32_t player, int32_t receiver, const QvVec3& target, int32_t kickType,
                        int32_t framesToTarget);
    void ClearKick();
    // Another player's touch ends the kick; a keeper's first touch of the
    // other team's shot is a shot he saved.
    void NotifyBallTouched(int32_t team, int32_t player);
    // The kick, when it is the other team's shot, counts as saved by this
    // team's keeper.
    void CountShotSavedBy(int32_t keeperTeam) const;
    void Update();
    void SetPlayerIsMarked(int32_t team, int32_t player, int32_t marker);
    // Unassigned, whoever had claimed him.
    void ClearPlayerMarker(int32_t team, int32_t player);

    // The two shooting kick types: the shot and the header at goal.
    static bool IsShotKick(int32_t kickType) { return kickType == 3 || kickType == 13; }

    // Told of each kick once it is recorded (a tool's trace); null: nobody.
    // Not part of the match: it must change nothing the match reads.
    using KickObserver = void (*)(const CBlackboard& board, void* context);
    static void SetKickObserver(KickObserver observer, void* context);

    bool IsPassInPlay() const { return m_bIsPassInPlay; }
    int32_t GetReceiver() const { return m_iReceiver; }
    int32_t GetKickingPlayer() const { return m_iKickingPlayer; }
    int32_t GetKickingTeam() const { return m_iKickingTeam; }
    const QvVec3& GetKickTarget() const { return m_vKickTarget; }
    bool IsKickTargetValid() const { return m_bIsKickTargetValid; }
    int32_t GetKickType() const { return m_iKickType; }
    int32_t GetKickID() const { return m_iKickID; }
    int32_t GetPlayerMarker(int32_t team, int32_t player) const;
    bool IsKicker(int32_t team, int32_t player) const;
    bool IsActionPlayerTheKicker() const;
    bool IsIntendedReceiver(int32_t team, int32_t player) const;
    bool IsCurveKick() const;
    int32_t GetFramesToTarget() const;
    // Twice the kick's start frame less the current frame.
    int32_t GetKickReferenceFrame() const;
    // Where the AI's pass skills aim, set just before they kick. Not in the
    // record: nothing in the match may decide by it.
    void SetPassTarget(const QvVec3& target) { m_vPassTarget = target; }
    const QvVec3& GetPassTarget() const { return m_vPassTarget; }

    // The members in their store order, for the store's walks.
    template <class Op>
    void Walk(Op& op);

private:
    int32_t m_PlayerMarkers[2][5];
    int32_t m_iKickType = -1;
    int32_t m_iFrameKickStarted = 0;
    int32_t m_iTimeToTarget = 0;
    int32_t m_iKickingTeam = -1;
    int32_t m_iKickingPlayer = -1;
    int32_t m_iReceiver = -1;
    QvVec3 m_vKickTarget = {0.0f, 0.0f, 0.0f};
    QvVec3 m_vKickStartPos = {0.0f, 0.0f, 0.0f};
    bool m_bIsPassInPlay = false;
    int32_t m_iKickID = 0;
    bool m_bIsKickTargetValid = false;
    QvVec3 m_vPassTarget = {0.0f, 0.0f, 0.0f};
};
