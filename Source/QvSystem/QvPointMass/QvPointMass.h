#pragma once
// Point mass kind: one particle with mass, radius and a collision material,
// moved by a force gathered over a step. Against the current physics scene's
// volumes it answers only through that force (friction, the surface carrying
// the pressing part, the bounce), so it takes effect in the Integrate that
// follows and the position itself is never corrected: a point that has sunk
// into a volume rests at the depth it reached.
//
// Velocities are per step, forces in mass x units per step. A caller steps
// the points with ApplyGravityAll, its own AddForce calls, then StepAll.
//
// Runs inside the lock-step match: fixed walk orders, engine maths only.
// Main thread only.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"
#include "QvSystem/QvTypeInst/QvTypeInst.h"

struct QvPointMassSystem;
extern QvPointMassSystem QvPointMass;

struct QvPointMassInst;

struct QvPointMassType : QvTypeRecord<QvPointMassType, QvPointMassInst, QvPointMassSystem, QvPointMass> {
    float m_fMass = 0.0f;
    float m_fRadius = 0.0f; // against the volumes
    int32_t m_iMaterial = 0; // into the collision material table
    float m_fDamping = 1.0f; // velocity factor after every Integrate
    int32_t m_iReserved = 0;

    // The ".ptm" file. A zero mass fails the load (every step would divide
    // by it), the Type keeping what it had.
    bool Load();
    bool Save() const;
};

struct QvPointMassInst : QvInstRecord<QvPointMassInst, QvPointMassType, QvPointMassSystem, QvPointMass> {
    QvVec3 m_vPos = {0.0f, 0.0f, 0.0f};
    QvVec3 m_vVel = {0.0f, 0.0f, 0.0f}; // units per step
    QvVec3 m_vForce = {0.0f, 0.0f, 0.0f}; // gathered for the next Integrate
    bool m_bPinned = false; // never moved, its velocity kept
    bool m_bCollideWithVolumes = false;
    int32_t m_iReserved = 0;

    // The ".ptmi" file: position, velocity, pinned, CollideWithVolumes; a
    // failed read leaves the Inst as it was.
    bool Load();
    bool Save() const;

    void AddForce(const QvVec3& force) { m_vForce += force; }
    void ClearForce() { m_vForce = {0.0f, 0.0f, 0.0f}; }
    // The weight of one step.
    void AddGravity();
    // The response to the first volume of the current physics scene the
    // point touches; nothing without a Type.
    void CollideWithVolumes();
    // Unless pinned: velocity += force / mass, position += velocity,
    // velocity x= damping. The force stays for the caller to clear.
    void Integrate();

private:
    // The response to a contact of that unit normal, surface velocity and
    // face material.
    void RespondToContact(const QvVec3& normal, const QvVec3& surfaceVel, int32_t faceMaterial);
};

struct QvPointMassSystem : QvKindSystem<QvPointMassSystem, QvPointMassType, QvPointMassInst> {
    static constexpr const char* c_szKind = "QvPointMass";
    static constexpr auto c_pTypeDir = &QvConfigSystem::PointMassTypeDir;
    static constexpr auto c_pTypeExt = &QvConfigSystem::PointMassTypeExt;
    static constexpr auto c_pInstDir = &QvConfigSystem::PointMassInstDir;
    static constexpr auto c_pInstExt = &QvConfigSystem::PointMassInstExt;

    // The current physics scene's points in list order: ClearForce, then
    // AddGravity. Nothing without a current scene.
    void ApplyGravityAll();
    // The same walk: CollideWithVolumes where the point asks for it, then
    // Integrate.
    void StepAll();
};
