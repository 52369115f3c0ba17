#pragma once
// Rigid body kind: a Type is a body's mass, diagonal inertia, coefficients,
// six sounds, contact points (body space, each with a collision material)
// and a collision mesh; an Inst is one moving body with its own copy of that
// mesh and a collision volume holding it.
//
// Contacts are point against face: a body's contact points against the faces
// of the current physics scene's volumes and of the other awake bodies in the
// scene. Responses are impulses gathered per step in bounded arrays and
// applied together. "Forces" are impulses in mass x units per step.
//
// Per step the owner runs IntegrateAll, then CollideAll. Everything here runs
// inside the lock-step match: fixed walk orders, QvMaths roots, no clock.
// Main thread only.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"
#include "QvSystem/QvRigid/QvRigidBody.h"
#include "QvSystem/QvTypeInst/QvTypeInst.h"

struct QvRigidSystem;
extern QvRigidSystem QvRigid;
struct QvRigidType;
struct QvRigidInst;
struct QvSoundType;
struct QvCollMeshType;
struct QvCollMeshInst;
struct QvCollVolInst;

struct QvRigidContact {
    QvVec3 m_vPoint; // body space
    int32_t m_iMaterial; // index into the collision material table
};

struct QvRigidType : QvTypeRecord<QvRigidType, QvRigidInst, QvRigidSystem, QvRigid>, QvBodyCoefficients {
    int32_t m_iContactCount = 0;
    QvRigidContact* m_pContacts = nullptr;
    float m_fBoundingRadius = 0.0f; // largest distance of a contact point from the origin
    QvCollMeshType* m_pCollMeshType = nullptr; // held through its Refs
    int32_t m_iReserved = 0;

    QvRigidType() : QvBodyCoefficients(QvTorqueAxes::Body) {}
    ~QvRigidType();

    // The ".rgd" file. A sound or the mesh that fails to load fails it, and
    // so does a mass or an inertia that is not above zero (their reciprocals
    // would be infinite).
    bool Load();
    bool Save() const;

    // Room for that many contact points, zeroed (the old ones are dropped).
    bool AllocateContacts(int32_t count);
    // From the contact points in use.
    void ComputeBoundingRadius();
    // A collision mesh Type into CollMeshType (the old one released): empty
    // but for that room, or loaded from its own file.
    bool CreateCollMeshType(const char* name, int32_t numVerts, int32_t numFaces);
    bool LoadCollMeshType(const char* name);

private:
    bool ReadFields();
    bool WriteFields() const;
    void SetCollMeshType(QvCollMeshType* type);
};

struct QvRigidInst : QvInstRecord<QvRigidInst, QvRigidType, QvRigidSystem, QvRigid>, QvBodyMotion {
    QvVec3* m_pContactPoints = nullptr; // the Type's contact points in the world
    QvCollMeshInst* m_pCollMeshInst = nullptr; // of the Type's mesh, owned
    QvCollVolInst* m_pCollVolInst = nullptr; // holds only that mesh; in no scene by this kind
    int32_t m_iReserved = 0;

    QvRigidInst() = default;
    QvRigidInst(const QvRigidInst&) = delete;
    QvRigidInst& operator=(const QvRigidInst&) = delete;
    ~QvRigidInst();

    // Arrays and the collision mesh and volume (from CreateInst).
    bool Init();
    // The ".rgdi" file.
    bool Load();
    bool Save() const;

    // Another Type: the Insts counts move, the contact array and the mesh
    // follow the new Type (false, nothing changed, when they cannot).
    bool SetType(QvRigidType* type);

    // Immediate velocity and spin change; does not wake the body.
    void ApplyImpulse(const QvVec3& point, const QvVec3& impulse);
    // Away from the centre, falling off with distance; draws three offsets
    // from the shared random generator, so only inside the simulation step.
    void ApplyExplosion(const QvVec3& centre, float range, float strength);
    // Gathered for the next Collide; a full array drops the force with a line.
    void AddAppliedForce1ToObject(const QvVec3& point, const QvVec3& force);
    void AddAppliedForce2ToObject(const QvVec3& point, const QvVec3& force);

    // The velocity change the impulse would give the point; changes nothing.
    QvVec3 CalcImpulseResponse(const QvVec3& point, const QvVec3& impulse) const;
    float GetLinearEnergy() const;
    float GetRotationalEnergy() const;

    // One step of motion; a sleeping body only clears its applied forces.
    void Integrate();
    // One step of collision against the current scene; nothing while asleep.
    void Collide();

private:
    bool AllocateContactPoints(int32_t count);
    // Every valid face of the mesh; `other` is the body that owns it, if any.
    void FaceTests(const QvCollMeshInst& mesh, QvRigidInst* other);
    void FaceTest(const QvCollMeshInst& mesh, int32_t face, QvRigidInst* other);
    void StaticResponse(const QvVec3& p, const QvVec3& n, float pen, int32_t faceMaterial, int32_t contactMaterial);
    void BodyResponse(QvRigidInst& b, const QvVec3& p, const QvVec3& n, float pen, int32_t faceMaterial,
                      int32_t contactMaterial);
    void ChooseImpactSound(const QvVec3& n, const QvVec3& v);
};

struct QvRigidSystem : QvKindSystem<QvRigidSystem, QvRigidType, QvRigidInst>, QvSoundChoices {
    static constexpr const char* c_szKind = "QvRigid";
    static constexpr auto c_pTypeDir = &QvConfigSystem::RigidTypeDir;
    static constexpr auto c_pTypeExt = &QvConfigSystem::RigidTypeExt;
    static constexpr auto c_pInstDir = &QvConfigSystem::RigidInstDir;
    static constexpr auto c_pInstExt = &QvConfigSystem::RigidInstExt;
    static constexpr bool c_bLoadWaitsForInsts = true;

    static constexpr int32_t AwakeSteps = 500; // quiet steps before a body sleeps

    // Over the current physics scene's Rigid list in list order; nothing
    // without a current scene.
    // Wake propagation, then Integrate for every body.
    void IntegrateAll();
    // Collide for every body, then the sleep update for every one.
    void CollideAll();
    void PlaySoundsAll();
};
