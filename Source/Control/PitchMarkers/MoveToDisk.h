#pragma once
// Where a human-assisted move of each footballer is heading, drawn as a disk
// with a line to the footballer for the local user's team only. Every peer
// keeps the targets (the assists set them in every step) but nothing in the
// match reads them, so they stay out of the state record; the snapshot
// operations are kept for the record comparisons of a debug session.
#include <cstdint>

#include "MatchCore/SnapShot/ISnapshotObject.h"
#include "QvSystem/QvMaths/QvMaths.h"

struct QvModelType;
struct QvModelInst;

class CMoveToDisk : public ISnapshotObject {
public:
    static constexpr float c_fFarAway = -99999.0f;
    static constexpr uint32_t c_uLineColour = 0x4F00FF00u;

    struct STarget {
        QvModelInst* pModelInst = nullptr; // "MoveToDisk"
        bool m_bEnabled = false;
        QvVec3 m_vPos = {c_fFarAway, c_fFarAway, 0.0f}; // z always 0
    };

    // The model and one Inst per footballer; false when any cannot be made.
    bool Init();
    void Release();

    void SetTarget(int32_t team, int32_t player, const QvVec3& pos);
    void ClearTarget(int32_t team, int32_t player);
    // Once per simulation step: the local team's disks shown, their lines queued.
    void Update();
    void Render();

    const STarget& Target(int32_t team, int32_t player) const;

    void Reset() override;
    void Write(CRobustSnapshot& snapshot) override;
    void Read(CRobustSnapshot& snapshot) override;
    bool Compare(CRobustSnapshot& snapshot, const char* prefix) override;

    QvModelType* m_pModelType = nullptr;
    STarget m_Targets[2][5];
};

extern CMoveToDisk MoveToDisk;
