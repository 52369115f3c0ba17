#pragma once
// Sphere bodies: the rigid body specialised to a ball of one radius and one
// collision material. Motion, sleep, gathered forces, impulses and impact
// sounds are the rigid body's (QvRigidBody.h); torques turn in world axes.
// A sphere collides with the current physics scene's volumes through their
// collected sphere contacts (at most 16 a volume, vertices first) and with
// the other awake spheres of the scene by centre distance; penetration moves
// the position at once instead of pushing through an impulse.
//
// Per step the owner runs IntegrateAll, then CollideAll. Main thread only.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"
#include "QvSystem/QvRigid/QvRigidBody.h"
#include "QvSystem/QvTypeInst/QvTypeInst.h"

struct QvSphereSystem;
extern QvSphereSystem QvSphere;
struct QvSphereType;
struct QvSphereInst;
struct QvCollMeshContact;

struct QvSphereType : QvTypeRecord<QvSphereType, QvSphereInst, QvSphereSystem, QvSphere>, QvBodyCoefficients {
    float m_fRadius = 0.0f;
    int32_t m_iMaterial = 0; // index into the collision material table
    int32_t m_iReserved = 0;

    QvSphereType() : QvBodyCoefficients(QvTorqueAxes::World) {}

    // The ".sph" file. A sound that fails to load fails it, and so does a
    // mass or an inertia that is not above zero.
    bool Load();
    bool Save() const;
};

struct QvSphereInst : QvInstRecord<QvSphereInst, QvSphereType, QvSphereSystem, QvSphere>, QvBodyMotion {
    static constexpr int32_t c_iMaxContacts = 16; // gathered per volume and step

    int32_t m_iReserved = 0;

    // The applied-force arrays (from CreateInst).
    bool Init() { return AllocateAppliedForces(); }
    // The ".sphi" file: the rigid body Inst's fields.
    bool Load();
    bool Save() const;

    void ApplyImpulse(const QvVec3& point, const QvVec3& impulse);
    // Gathered for the next Collide; a full array drops the force with a line.
    void AddAppliedForce1ToObject(const QvVec3& point, const QvVec3& force);
    void AddAppliedForce2ToObject(const QvVec3& point, const QvVec3& force);

    // The velocity change the impulse would give the point; changes nothing.
    QvVec3 CalcImpulseResponse(const QvVec3& point, const QvVec3& impulse) const;
    float GetLinearEnergy() const;
    float GetRotationalEnergy() const;

    // One step of motion; a sleeping sphere only clears its applied forces.
    void Integrate();
    // One step of collision against the current scene; nothing while asleep.
    void Collide();

private:
    void StaticResponse(const QvCollMeshContact& contact);
    void SphereResponse(QvSphereInst& b, float dist);
    void ChooseImpactSound(const QvVec3& n, const QvVec3& v);
};

struct QvSphereSystem : QvKindSystem<QvSphereSystem, QvSphereType, QvSphereInst>, QvSoundChoices {
    static constexpr const char* c_szKind = "QvSphere";
    static constexpr auto c_pTypeDir = &QvConfigSystem::SphereTypeDir;
    static constexpr auto c_pTypeExt = &QvConfigSystem::SphereTypeExt;
    static constexpr auto c_pInstDir = &QvConfigSystem::SphereInstDir;
    static constexpr auto c_pInstExt = &QvConfigSystem::SphereInstExt;

    static constexpr int32_t AwakeSteps = 500; // quiet steps before a sphere sleeps

    // Over the current physics scene's Sphere list in list order; nothing
    // without a current scene.
    // Wake propagation, then Integrate for every sphere.
    void IntegrateAll();
    // Collide for every sphere, then the sleep update for every one.
    void CollideAll();
    void PlaySoundsAll();
};
