#pragma once
// The disk on the pitch where the local user's footballer should go to meet
// the ball: it eases towards the point the intercept aids show, and sits
// under the ball when they show none. Drawing state only: no part of the
// match reads it.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"

struct QvModelType;
struct QvModelInst;

class CInterceptDisk {
public:
    static constexpr float c_fFarAway = -99999.0f;
    static constexpr float c_fGlide = 0.2f;

    // The model and its Inst; false when either cannot be made.
    bool Init();
    void Release();
    // Not shown, enabled, both positions far away.
    void Reset();

    // Only for the footballer this machine controls.
    void ShowAt(int32_t team, int32_t player, const QvVec3& pos);
    void Hide(int32_t team, int32_t player);
    // Once per simulation step, after the other markers.
    void Update();
    void Render();

    QvModelType* m_pModelType = nullptr;
    QvModelInst* m_pModelInst = nullptr;
    bool m_bShown = false;
    QvVec3 m_vCurrentPos = {c_fFarAway, c_fFarAway, c_fFarAway};
    QvVec3 m_vTargetPos = {c_fFarAway, c_fFarAway, c_fFarAway};
    // The boot camp's switch.
    bool m_bEnabled = true;
};

extern CInterceptDisk InterceptDisk;
