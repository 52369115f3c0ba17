#pragma once
// Every player's aim: a facing angle and a distance, hence a target on the
// pitch, shoot mode past a goal line, the selected receiver and the random
// scatter of passes and shots. Humans aim with the agreed mouse input; the
// AI, the restarts, the shoot-out and the boot camp set the target. All of it
// is simulation state, drawn on every peer in the same order.
#include <cstdint>

#include "MatchCore/SnapShot/ISnapshotObject.h"
#include "QvSystem/QvMaths/QvMaths.h"

class CAimWidget : public ISnapshotObject {
public:
    enum EStatus : int32_t { eStatus_Free = 0, eStatus_LockedOntoBall = 1 };

    class SInst : public ISnapshotObject {
    public:
        void Reset() override;
        void Write(CRobustSnapshot& snapshot) override;
        void Read(CRobustSnapshot& snapshot) override;
        bool Compare(CRobustSnapshot& snapshot, const char* prefix) override;

        bool m_bIsActive = false;
        int32_t m_eStatus = eStatus_Free;
        float m_fFacingAngle = 0.0f;
        float m_fDistToTarget = 0.0f;
        QvVec3 m_vTargetPos = {0.0f, 0.0f, 0.0f};
        bool m_bIsTargetLocked = false;
        float m_fTargetHeight = 0.0f;
        bool m_bHasLockedOntoBall = false;
        int32_t m_iSelectedPlayer = -1;
        int32_t m_iSelectedTeam = -1;
        bool m_bIsInShootMode = false;
        QvVec3 m_vCurrentAccuracyOffset = {0.0f, 0.0f, 0.0f};
        float m_fMinDistWidget = 4000.0f; // not in the record
        float m_fMaxDistWidget = 4000.0f;
        float m_fCurrentPassAccuracyRadius = 0.0f;

        // The members in their store order, for the store's walks.
        template <class Op>
        void Walk(Op& op);
    };

    CAimWidget();

    void Reset() override;
    void Write(CRobustSnapshot& snapshot) override;
    void Read(CRobustSnapshot& snapshot) override;
    bool Compare(CRobustSnapshot& snapshot, const char* prefix) override;

    void Update(int32_t team, int32_t player);
    void SetTargetPos(int32_t team, int32_t player, const QvVec3& target);
    void LockOntoBall(int32_t team, int32_t player);
    void Unlock(int32_t team, int32_t player);
    void LockTarget(int32_t team, int32_t player);
    void UnlockTarget(int32_t team, int32_t player);
    void Deactivate(int32_t team, int32_t player);
    void SetDistToTarget(int32_t team, int32_t player, float distance);
    void SetFacingAngle(int32_t team, int32_t player, float angle);

    float FacingAngle(int32_t team, int32_t player) const;
    float DistToTarget(int32_t team, int32_t player) const;
    float TargetHeight(int32_t team, int32_t player) const;
    float MaxDistWidget(int32_t team, int32_t player) const;
    float PassAccuracyRadius(int32_t team, int32_t player) const;
    void TargetPos(int32_t team, int32_t player, QvVec3& out) const;
    int32_t SelectedPlayer(int32_t team, int32_t player) const;
    int32_t SelectedTeam(int32_t team, int32_t player) const;
    bool HasSelection(int32_t team, int32_t player) const;
    bool IsInShootMode(int32_t team, int32_t player) const;
    void FacingDirection(int32_t team, int32_t player, QvVec3& out) const;
    float PassAccuracyMarkerScale(int32_t team, int32_t player) const;

    // The target with the pass scatter (two Gaussian draws); receiver is not written.
    void GetPassTarget(int32_t team, int32_t player, int32_t& receiver, QvVec3& target) const;
    QvVec3 AimPoint(int32_t team, int32_t player, QvVec3& out) const;
    float DistToAimPoint(int32_t team, int32_t player) const;
    float KickFacingFactor(int32_t team, int32_t player) const;
    float ShotScatterRadius(int32_t team, int32_t player) const;
    void SelectNearestReceiver(int32_t team, int32_t player);
    QvVec3 CalcLeadingPassPos(QvVec3& out, int32_t team, int32_t passer, int32_t receiver) const;
    void PublishLocalSelection();

    // The aim-accuracy switch: on except inside the AI test harness.
    void SetAccuracyOffsetEnabled(bool enabled) { m_bIsAccuracyOffsetEnabled = enabled; }

    const SInst& Inst(int32_t team, int32_t player) const;

private:
    void RefreshRadii(int32_t team, int32_t player);
    void FacingFromInput(int32_t team, int32_t player);
    void FreeAim(int32_t team, int32_t player);
    void PlaceShootAimer(int32_t team, int32_t player);
    SInst& At(int32_t team, int32_t player);

    SInst m_Inst[2][5];
    float m_fPassAccuracyAtBest = 100.0f;
    float m_fPassAccuracyAtWorst = 200.0f;
    bool m_bIsAccuracyOffsetEnabled = true;
};

extern CAimWidget AimWidget;
