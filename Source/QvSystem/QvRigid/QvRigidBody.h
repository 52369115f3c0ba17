#pragma once
// What the rigid body and the sphere kinds share: a Type's coefficients and
// sounds, an Inst's motion, sleep, gathered forces, impulses and impact
// sounds. The kinds differ in their shapes and contacts and in the axes a
// torque turns in: a body of any shape through its pose into body space and
// back, a sphere directly in world axes.
//
// Everything here runs inside the lock-step match: fixed walk orders, QvMaths
// roots, no clock. Main thread only.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"
#include "QvSystem/QvPhysics/QvPhysicsScene.h"

struct QvSoundType;

struct QvRigidForce {
    QvVec3 m_vPoint; // world
    QvVec3 m_vForce;
};

enum class QvTorqueAxes : uint8_t { Body, World };

struct QvBodyCoefficients {
    static constexpr int32_t c_iNumSounds = 6;
    static constexpr int32_t c_iRollingSound = 5; // Sounds 1 to 3 are the impact sounds

    QvVec3 m_vInverseInertia = {0.0f, 0.0f, 0.0f}; // 1 / Ixx, 1 / Iyy, 1 / Izz
    float m_fMass = 0.0f;
    float m_fPenetrationCorrection = 0.0f;
    float m_fRestitution = 0.0f;
    float m_fDamping = 1.0f;
    float m_fMaxSpeed = 0.0f; // units per step
    float m_fMaxAngularSpeed = 0.0f; // radians per step
    float m_fSleepSpeed = 0.0f;
    float m_fSleepAngularSpeed = 0.0f; // radians
    QvSoundType* m_apSounds[c_iNumSounds] = {};
    QvTorqueAxes m_eTorqueAxes;

    explicit QvBodyCoefficients(QvTorqueAxes axes) : m_eTorqueAxes(axes) {}
    QvBodyCoefficients(const QvBodyCoefficients&) = delete;
    QvBodyCoefficients& operator=(const QvBodyCoefficients&) = delete;
    ~QvBodyCoefficients();

    // A new sound Type of that name into slot 0 to 5 (the slot's old one released).
    bool CreateSoundType(int32_t slot, const char* name);

    // The six sound names; a sound that fails to load fails the read.
    bool ReadSounds();
    // The inertias, then the eight coefficients (angles in degrees). A mass
    // or an inertia that is not above zero fails it: their reciprocals drive
    // every response and would turn every contact into infinities.
    bool ReadCoefficients();
    // The six names, one a line, and a blank line.
    bool WriteSounds() const;
    // The inertias on one line, one coefficient a line, and a blank line.
    bool WriteCoefficients() const;
};

struct QvBodyMotion {
    static constexpr int32_t c_iMaxAppliedForces = 128;

    bool m_bFlag = true; // stored in the Inst file only
    int32_t m_iAwake = 1; // steps left before the body sleeps; asleep below 1
    QvVec3 m_vPos = {0.0f, 0.0f, 0.0f};
    QvVec3 m_vVel = {0.0f, 0.0f, 0.0f}; // units per step
    QvVec3 m_vAngVel = {0.0f, 0.0f, 0.0f}; // world axes, radians per step
    QvVec3 m_vRotAxis = {0.0f, 0.0f, 1.0f};
    float m_fRotAngle = 0.0f; // about the axis since the last re-base
    float m_fRotSpeed = 0.0f; // |angular velocity| after the last Integrate
    float m_fSpeed = 0.0f; // |velocity| after the last Integrate
    QvQuat m_qBaseRot = {0.0f, 0.0f, 0.0f, 1.0f};
    QvQuat m_qRot = {0.0f, 0.0f, 0.0f, 1.0f};
    // The body's pose, owned here: rotation rows and translation. The owner
    // reads it; a body of any shape turns torques into body space through it.
    QvMat4 m_WorldMatrix = Identity();
    QvSoundType* m_pPendingSound = nullptr;
    float m_fPendingVolume = 0.0f; // hundredths of a decibel
    int32_t m_iSoundCooldown = 0;
    int32_t m_iNumAppliedForces1 = 0;
    QvRigidForce* m_pAppliedForces1 = nullptr;
    int32_t m_iNumAppliedForces2 = 0;
    QvRigidForce* m_pAppliedForces2 = nullptr;

    QvBodyMotion() = default;
    QvBodyMotion(const QvBodyMotion&) = delete;
    QvBodyMotion& operator=(const QvBodyMotion&) = delete;
    ~QvBodyMotion();

    bool AllocateAppliedForces();

    // The matrix from the orientation and the position (Integrate keeps it so).
    void UpdateWorldMatrix();
    // At rest at the origin, unturned, awake for one step, no sound pending.
    void Reset();
    bool IsAwake() const { return m_iAwake >= 1; }

    // The Inst file's fields; reading also sets the pose they describe, for
    // a body that starts asleep.
    bool ReadFields();
    bool WriteFields() const;

    QvVec3 AngularResponse(const QvBodyCoefficients& c, const QvVec3& torque) const;
    // Spin axis and base orientation from the current spin.
    void Rebase();
    // Immediate velocity and spin change; does not wake the body.
    void ApplyImpulse(const QvBodyCoefficients& c, const QvVec3& point, const QvVec3& impulse);
    // Gathered for the next Collide; a full array drops the force with a line
    // naming the kind and the operation.
    void AddAppliedForce(int32_t array, const QvVec3& point, const QvVec3& force, const char* kind);

    QvVec3 GetPointVelocity(const QvVec3& point) const;
    QvVec3 CalcImpulseResponse(const QvBodyCoefficients& c, const QvVec3& point, const QvVec3& impulse) const;
    float GetLinearEnergy(const QvBodyCoefficients& c) const;
    float GetRotationalEnergy(const QvBodyCoefficients& c) const;

    // Gravity, speed limits, motion, damping, spin, orientation and matrix.
    void Move(const QvBodyCoefficients& c);
    // The first array weighted so that simultaneous contacts do not add up,
    // then both applied to the velocities, then the re-base.
    void ApplyGatheredForces(const QvBodyCoefficients& c);
    // The bounce of a contact at `point` with normal n against the body
    // `other` (the static world when null): n j, with j kept from pulling
    // when `clamp`. Gives the contact's relative velocity and its part along n.
    QvVec3 Bounce(const QvBodyCoefficients& c, const QvBodyMotion* other, const QvBodyCoefficients* oc,
                  const QvVec3& point, const QvVec3& n, bool clamp, QvVec3& vrel, float& vn) const;
    // `nextChoice`(3) picks one of the impact sounds.
    template <class FChoice>
    void ChooseImpactSound(const QvBodyCoefficients& c, const QvVec3& n, const QvVec3& v, FChoice&& nextChoice) {
        const float s = ImpactStrength(n, v);
        if (!(s > 0.0f)) return;
        const int32_t slot = IsRolling() ? QvBodyCoefficients::c_iRollingSound : 1 + nextChoice(3);
        SetPendingSound(c.m_apSounds[slot], s);
    }
    // Plays and clears the pending sound; counts the cooldown down.
    void PlayPendingSound();
    // After the step's collisions: one quiet step fewer, or awake afresh.
    void UpdateSleep(const QvBodyCoefficients& c, int32_t awakeSteps);

private:
    static QvMat4 Identity() {
        QvMat4 m;
        QvMat4Identity(m);
        return m;
    }
    // Above 0 when a sound may be chosen for that impact.
    float ImpactStrength(const QvVec3& n, const QvVec3& v) const;
    bool IsRolling() const;
    void SetPendingSound(QvSoundType* sound, float strength);
};

// Against the sliding part of the contact velocity v (vn = v . n), as large
// as the weight of one step of that mass allows, by the pair's dynamic
// friction.
QvVec3 QvBodyFriction(const QvVec3& v, const QvVec3& n, float vn, float mass, int32_t faceMaterial,
                      int32_t contactMaterial);

// The scene-level steps of a body kind over its list of the current physics
// scene, in list order; nothing without a current scene. `list` picks the
// kind's list from a scene, `radius`(body) gives a body's reach.
template <class TInst, class FList, class F>
void QvForEachSceneBody(const FList& list, F&& visit) {
    if (const QvPhysicsSceneType* scene = QvPhysicsScene.m_pCurrentType)
        list(*scene).ForEach([&](TInst* b) {
            if (b && b->m_pType) visit(*b);
        });
}

// The sleeping bodies near `a`, and the sleeping ones near those, wake for a
// step.
template <class TInst, class FList, class FRadius>
void QvWakeNeighbours(const TInst& a, const FList& list, const FRadius& radius) {
    QvForEachSceneBody<TInst>(list, [&](TInst& b) {
        if (&b == &a || b.IsAwake() || !(QvVec3Distance(a.m_vPos, b.m_vPos) < radius(a) + radius(b))) return;
        b.m_iAwake = 1;
        QvWakeNeighbours(b, list, radius);
    });
}

// Wake propagation, then Integrate for every body.
template <class TInst, class FList, class FRadius>
void QvIntegrateSceneBodies(const FList& list, const FRadius& radius) {
    QvForEachSceneBody<TInst>(list, [&](TInst& a) {
        if (a.IsAwake()) QvWakeNeighbours(a, list, radius);
    });
    QvForEachSceneBody<TInst>(list, [](TInst& b) { b.Integrate(); });
}

// Collide for every body, then the sleep update for every one.
template <class TInst, class FList>
void QvCollideSceneBodies(const FList& list, int32_t awakeSteps) {
    QvForEachSceneBody<TInst>(list, [](TInst& b) { b.Collide(); });
    QvForEachSceneBody<TInst>(list, [&](TInst& b) { b.UpdateSleep(*b.m_pType, awakeSteps); });
}

template <class TInst, class FList>
void QvPlaySceneBodySounds(const FList& list) {
    QvForEachSceneBody<TInst>(list, [](TInst& b) { b.PlayPendingSound(); });
}

// Presentation's generator for impact sound choices, apart from the shared
// one: a choice, which the state record does not keep, never moves it.
struct QvSoundChoices {
    uint32_t m_uSoundSeed = 0;
    int32_t NextSoundChoice(int32_t count);
};
