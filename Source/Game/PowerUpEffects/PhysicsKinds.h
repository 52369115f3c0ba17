#pragma once
// STAND-IN: the least rigid body, until the engine's rigid-body kind exists.
// The engine's rigid bodies, as far as the bowled keeper uses them: a rigid
// body is a mass with a box's inertia that touches the current physics
// scene's collision volumes as one sphere about its centre.
//
// Everything here runs inside the lock-step match: fixed order, roots and
// trigonometry in double rounded to float. Main thread only.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"
#include "Game/PowerUpEffects/QvSeamList.h"

struct QvCollVolInst;
struct QvRigidBodyInst;

struct QvRigidBodyType {
    char m_szName[c_iQvSeamNameSize] = {};
    bool m_bLoaded = false;
    int32_t m_iRefs = 1;
    float m_fMass = 1.0f;
    QvVec3 m_vInertia = {1.0f, 1.0f, 1.0f}; // about the body's own axes
    float m_fContactRadius = 1.0f;
    float m_fRestitution = 0.0f; // of the velocity into a surface
    float m_fFriction = 0.0f;    // share of the velocity along a surface lost per contact
    float m_fSpinDamping = 1.0f; // the angular velocity kept per contact
    int32_t m_iInsts = 0;
    QvRigidBodyType* m_pNext = nullptr;

    bool CreateInst(QvRigidBodyInst*& out, const char* name);
    bool Release();
};

struct QvRigidBodyInst {
    char m_szName[c_iQvSeamNameSize] = {};
    bool m_bLoaded = false;
    QvRigidBodyType* m_pType = nullptr;
    // State (the match's state record keeps all of it).
    int32_t m_iActiveIterations = 0; // steps since activation; 0 while inactive
    QvVec3 m_vPos = {0.0f, 0.0f, 0.0f};
    QvVec3 m_vVel = {0.0f, 0.0f, 0.0f};    // units per step
    QvVec3 m_vAngVel = {0.0f, 0.0f, 0.0f}; // radians per step about the world axes
    QvVec3 m_vRotAxis = {0.0f, 0.0f, 1.0f};
    float m_fRotAngle = 0.0f; // turned about the axis since BaseRot
    float m_fRotSpeed = 0.0f;
    float m_fSpeed = 0.0f;
    QvQuat m_qBaseRot = {0.0f, 0.0f, 0.0f, 1.0f};
    QvQuat m_qRot = {0.0f, 0.0f, 0.0f, 1.0f};
    QvMat4* m_pWorldTransform = nullptr; // written each step; not owned
    QvRigidBodyInst* m_pNext = nullptr;

    // At rest, unturned, inactive; the position stays.
    void Reset();
    void Activate() {
        if (m_iActiveIterations == 0) m_iActiveIterations = 1;
    }
    void Deactivate() { m_iActiveIterations = 0; }
    bool IsActive() const { return m_iActiveIterations > 0; }
    // An impulse (mass times velocity) applied at a world point.
    void ApplyImpulse(const QvVec3& impulse, const QvVec3& point);
    // Rotation and position into the world transform.
    void UpdateWorldTransform();
    // Gravity, motion and turning of one step.
    void Integrate(float gravityPerStep);
    // Out of the volume's surfaces, bouncing off them.
    void Collide(QvCollVolInst* volume);
    bool Release();
};

struct QvRigidBodySystem {
    QvSeamList<QvRigidBodyType> m_Types;
    QvSeamList<QvRigidBodyInst> m_Insts;
    bool CreateType(QvRigidBodyType*& out, const char* name);
    // Every active body of the list integrated under the physics settings'
    // gravity per iteration, then each against the current physics scene's
    // volumes in scene order. Nothing without a current scene.
    void StepInCurrentScene(QvRigidBodyInst* const* bodies, int32_t count);
};

extern QvRigidBodySystem QvRigidBody;
