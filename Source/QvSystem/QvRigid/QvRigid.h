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

struct QvRigidForce {
    QvVec3 m_vPoint; // world
    QvVec3 m_vForce;
};

struct QvRigidType : QvTypeRecord<QvRigidType, QvRigidInst, QvRigidSystem, QvRigid> {
    static constexpr int32_t c_iNumSounds = 6;
    static constexpr int32_t c_iRollingSound = 5; // Sounds 1 to 3 are the impact sounds

    int32_t m_iContactCount = 0;
    QvRigidContact* m_pContacts = nullptr;
    float m_fBoundingRadius = 0.0f; // largest distance of a contact point from the origin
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
    QvCollMeshType* m_pCollMeshType = nullptr; // held through its Refs
    int32_t m_iReserved = 0;

    QvRigidType() = default;
    QvRigidType(const QvRigidType&) = delete;
    QvRigidType& operator=(const QvRigidType&) = delete;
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
    // A new sound Type of that name into slot 0 to 5 (the slot's old one released).
    bool CreateSoundType(int32_t slot, const char* name);
    // A collision mesh Type into CollMeshType (the old one released): empty
    // but for that room, or loaded from its own file.
    bool CreateCollMeshType(const char* name, int32_t numVerts, int32_t numFaces);
    bool LoadCollMeshType(const char* name);

private:
    bool ReadFields();
    bool WriteFields() const;
    void SetCollMeshType(QvCollMeshType* type);
};

struct QvRigidInst : QvInstRecord<QvRigidInst, QvRigidType, QvRigidSystem, QvRigid> {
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
    // reads it; torques turn into body space through it.
    QvMat4 m_WorldMatrix = Identity();
    QvSoundType* m_pPendingSound = nullptr;
    float m_fPendingVolume = 0.0f; // hundredths of a decibel
    int32_t m_iSoundCooldown = 0;
    QvVec3* m_pContactPoints = nullptr; // the Type's contact points in the world
    int32_t m_iNumAppliedForces1 = 0;
    QvRigidForce* m_pAppliedForces1 = nullptr;
    int32_t m_iNumAppliedForces2 = 0;
    QvRigidForce* m_pAppliedForces2 = nullptr;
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

    // The matrix from the orientation and the position (Integrate keeps it so).
    void UpdateWorldMatrix();
    // At rest at the origin, unturned, awake for one step, no sound pending.
    void Reset();
    bool IsAwake() const { return m_iAwake >= 1; }

    // Immediate velocity and spin change; does not wake the body.
    void ApplyImpulse(const QvVec3& point, const QvVec3& impulse);
    // Away from the centre, falling off with distance; draws three offsets
    // from the shared random generator, so only inside the simulation step.
    void ApplyExplosion(const QvVec3& centre, float range, float strength);
    // Gathered for the next Collide; a full array drops the force with a line.
    void AddAppliedForce1ToObject(const QvVec3& point, const QvVec3& force);
    void AddAppliedForce2ToObject(const QvVec3& point, const QvVec3& force);

    QvVec3 GetPointVelocity(const QvVec3& point) const;
    // The velocity change the impulse would give the point; changes nothing.
    QvVec3 CalcImpulseResponse(const QvVec3& point, const QvVec3& impulse) const;
    float GetLinearEnergy() const;
    float GetRotationalEnergy() const;

    // One step of motion; a sleeping body only clears its applied forces.
    void Integrate();
    // One step of collision against the current scene; nothing while asleep.
    void Collide();
    // Plays and clears the pending sound; counts the cooldown down.
    void PlayPendingSound();

private:
    static QvMat4 Identity() {
        QvMat4 m;
        QvMat4Identity(m);
        return m;
    }
    bool AllocateContactPoints(int32_t count);
    void AddAppliedForce(int32_t& count, QvRigidForce* forces, const QvVec3& point, const QvVec3& force,
                         const char* operation);
    // to world (I^-1 (.) to body space (torque))
    QvVec3 AngularResponse(const QvVec3& torque) const;
    void Rebase();
    // Every valid face of the mesh; `other` is the body that owns it, if any.
    void FaceTests(const QvCollMeshInst& mesh, QvRigidInst* other);
    void FaceTest(const QvCollMeshInst& mesh, int32_t face, QvRigidInst* other);
    void StaticResponse(const QvVec3& p, const QvVec3& n, float pen, int32_t faceMaterial, int32_t contactMaterial);
    void BodyResponse(QvRigidInst& b, const QvVec3& p, const QvVec3& n, float pen, int32_t faceMaterial,
                      int32_t contactMaterial);
    void ChooseImpactSound(const QvVec3& n, const QvVec3& v);
    void ApplyGatheredForces();
};

struct QvRigidSystem : QvKindSystem<QvRigidSystem, QvRigidType, QvRigidInst> {
    static constexpr const char* c_szKind = "QvRigid";
    static constexpr auto c_pTypeDir = &QvConfigSystem::RigidTypeDir;
    static constexpr auto c_pTypeExt = &QvConfigSystem::RigidTypeExt;
    static constexpr auto c_pInstDir = &QvConfigSystem::RigidInstDir;
    static constexpr auto c_pInstExt = &QvConfigSystem::RigidInstExt;

    static constexpr int32_t AwakeSteps = 500; // quiet steps before a body sleeps

    // Which impact sound to play is presentation: it has a generator of its
    // own, so that a choice, which the state record does not keep, never
    // moves the shared one.
    uint32_t m_uSoundSeed = 0;

    // Over the current physics scene's Rigid list in list order; nothing
    // without a current scene.
    // Wake propagation, then Integrate for every body.
    void IntegrateAll();
    // Collide for every body, then the sleep update for every one.
    void CollideAll();
    void PlaySoundsAll();

    int32_t NextSoundChoice(int32_t count);
};
