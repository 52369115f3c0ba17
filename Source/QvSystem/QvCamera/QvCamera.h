#pragma once
// View cameras. Each Inst has a mode that decides how its view is made every
// update (placed from outside, free-flying, looking at a target, riding a
// rail, chasing a target, attached to a parent, animated), a perspective
// projection, and the conversions between virtual-screen points and world
// points. One Inst is current: the scene's culling, the frame's transforms,
// the effects and the sound listener follow it. Cameras have no Types.
//
// The camera asks two things of the scene kind above it through its scene
// link: the current scene's up vector (the up of every look-at), and who
// follows the current camera when it moves (the sound listener). The scene
// kind fills the link when it is part of the program.
//
// Main thread only.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"
#include "QvSystem/QvTypeInst/QvTypeInst.h"

struct QvCameraSystem;
extern QvCameraSystem QvCamera;

enum QvCameraMode : int32_t {
    QvCameraMode_Generic = 1,
    QvCameraMode_Free = 2,
    QvCameraMode_Targeted = 3,
    QvCameraMode_Rail = 4,
    QvCameraMode_Chase = 5,
    QvCameraMode_Parented = 6,
    QvCameraMode_Animated = 7,
};

struct QvCameraInst : QvInstRecord<QvCameraInst, QvNoType, QvCameraSystem, QvCamera> {
    static constexpr int c_iKeys = 6; // forward, back, left, right, up, down
    static constexpr QvMat4 c_Identity = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

    bool m_bActive = true;
    int32_t m_iMode = 0; // QvCameraMode; 0 and others update nothing
    float m_fFOV = 0.0f; // vertical, radians
    float m_fAspect = 0.0f;
    float m_fNear = 0.0f;
    float m_fFar = 0.0f;
    QvVec3 m_vPos = {0, 0, 0};
    QvVec3 m_vAngles = {0, 0, 0}; // radians about x (pitch), y and z (heading)
    QvVec3 m_vRailStart = {0, 0, 0};
    QvVec3 m_vRailEnd = {0, 0, 0};
    float m_fMaxSpeed = 0.0f;    // largest move per update; the free keys' move
    float m_fTurnRate = 0.0f;    // radians per mouse count
    float m_fSpeedFactor = 0.0f; // share of the remaining way covered per update
    float m_fLookLag = 0.0f;     // share by which the look-at point closes on the target
    float m_fFollowDist = 0.0f;
    float m_fMinHeight = 0.0f;
    QvVec3 m_vLookAt = {0, 0, 0};
    const QvVec3* m_pTarget = nullptr; // set by the owner; Targeted, Rail and Chase follow it
    QvMat4 m_LocalMatrix = c_Identity;
    QvMat4 m_CameraMatrix = c_Identity; // the inverse of the view
    QvMat4 m_ViewMatrix = c_Identity;
    float m_fFocalLength = 0.0f; // virtual-screen pixels
    uint8_t m_auKeys[c_iKeys] = {17, 31, 30, 32, 16, 18}; // scan codes W S A D Q E

    bool Load();
    bool Save() const;

    // The mode's update while active.
    void Update();
    void UpdateFreeView();
    void UpdateTargetedView();
    // A rail whose ends coincide puts the camera at its start.
    void UpdateRailView();
    void UpdateChaseView();
    // The owner has written the parent's world matrix into the camera matrix.
    void UpdateParentedView();
    void UpdateFromCameraMatrix();
    // The six keys move, the mouse turns (angles kept in [-pi, pi)).
    void UpdateFreeControls();
    // Moves by a vector given in the camera's own axes.
    void MoveRelative(const QvVec3& v);

    void CalcFocalLength();
    // The projection of a camera-space point onto the virtual screen.
    float ScreenX(float x, float z) const;
    float ScreenY(float y, float z) const;

private:
    void LookAtTarget();
    void Moved() const;
};

// What the camera kind asks of the scene kind (see the file comment).
struct QvCameraSceneLink {
    const QvVec3* (*pfnUpVector)();                 // null answer: no current scene
    void (*pfnCurrentMoved)(const QvCameraInst* inst); // null: no current camera any more
};

struct QvCameraSystem : QvKindSystem<QvCameraSystem, QvNoType, QvCameraInst> {
    static constexpr const char* c_szKind = "QvCamera";
    static constexpr auto c_pInstDir = &QvConfigSystem::CameraInstDir;
    static constexpr auto c_pInstExt = &QvConfigSystem::CameraInstExt;

    QvCameraInst* m_pCurrentInst = nullptr;
    QvCameraSceneLink m_SceneLink = {nullptr, nullptr};
    bool m_bReportedNoSceneLink = false;

    bool HasCurrentInst() const { return m_pCurrentInst != nullptr; }
    // The current camera; those who follow it hear of the change.
    void SetCurrentInst(QvCameraInst* inst);
    bool LoadInst(QvCameraInst*& out, const char* name);
    // Releasing the current camera leaves none current.
    bool ReleaseInst(QvCameraInst* inst);
    void ReleaseAllInsts();

    // Device view and projection from the current camera.
    void SetTransforms();
    // Virtual-screen point and depth to world, and back (third component the
    // depth, not above 0 behind the camera). False without a current camera.
    bool ScreenToWorld(QvVec3& out, float x, float y, float depth);
    bool WorldToScreen(QvVec3& out, const QvVec3& world);

    void SetSceneLink(const QvCameraSceneLink& link) { m_SceneLink = link; }
    // The current scene's up vector; (0, 0, 1) without one.
    QvVec3 UpVector();
    void CurrentMoved(const QvCameraInst* inst);

private:
    void ReportNoSceneLink();
};
