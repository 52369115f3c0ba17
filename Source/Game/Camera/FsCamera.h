#pragma once
// The match cameras: the shoulder camera and seven camera Insts, which of
// them is current, the main camera after the ball, the rail and event
// cameras, the free camera a spectator or a replay viewer flies, and the
// screen-world conversions of the overlays. Cameras need no device: every
// match has them, headless too.
#include <cstdint>

#include "Control/GameControl/ShoulderCamera/CameraLerp.h"
#include "Control/GameControl/ShoulderCamera/ShoulderCamera.h"
#include "MatchCore/SnapShot/ISnapshotObject.h"
#include "QvSystem/QvMaths/QvMaths.h"
#include "Shared/Seams/Seam.h"

struct QvCameraInst;

// What the cameras ask of the match and of the overlays not built yet.
// Unfilled: not paused, not spectating, chat and menu closed.
struct SFsCameraNeighbours {
    ZENTRO_SEAM_TABLE(FsCameraNeighbours);
    ZENTRO_SEAM(bool(), IsPaused);
    ZENTRO_SEAM(bool(), IsNetworkSpectating);
    ZENTRO_SEAM(bool(), IsLocalUserSpectating);
    ZENTRO_SEAM(bool(), IsChatInputOpen);
    ZENTRO_SEAM(bool(), IsGameMenuOpen);
};
extern SFsCameraNeighbours FsCameraNeighbours;

class CFsCamera : public ISnapshotObject {
public:
    enum EIndex : int32_t { eIndex_MainGame, eIndex_GameEvent, eIndex_NearRail, eIndex_FarRail, eIndex_Other };
    static constexpr float c_fFieldOfView = 1.0471976f;
    static constexpr float c_fMainCameraOffset = 2000.0f;
    static constexpr float c_fGoalMargin = 1000.0f;
    static constexpr float c_fMainCameraRate = 0.1f;

    CFsCamera();

    void Reset() override;
    void Write(CRobustSnapshot& snapshot) override { m_ShoulderCamera.Write(snapshot); }
    void Read(CRobustSnapshot& snapshot) override { m_ShoulderCamera.Read(snapshot); }
    bool Compare(CRobustSnapshot& snapshot, const char* prefix) override {
        return m_ShoulderCamera.Compare(snapshot, prefix);
    }

    bool Init();
    void Release();
    void SetAspectRatio();
    void Update();
    void SelectGameEventCamera();
    void SelectMainGameCamera();
    // The view of the shoulder camera at once; its angles stay as they are.
    void SelectShoulderCamera();
    // The phases' view: the game event camera 500 before the far goal line at
    // height 1000, looking at (0, 1000, 0), selected.
    void PlaceGameEventCamera();
    int32_t GetCurrentCameraIndex(const QvCameraInst* camera) const;
    // 0 to 3 the tabled cameras; any other value the shoulder camera.
    QvCameraInst* GetCameraByIndex(int32_t index) const;
    float GetShoulderFacingAngle(int32_t team, int32_t player) const {
        return m_ShoulderCamera.FacingAngle(team, player);
    }
    bool IsShoulderCameraCurrent() const;
    // Makes the camera current (null leaves none).
    void SetCurrentCamera(QvCameraInst* camera);

    CShoulderCamera& Shoulder() { return m_ShoulderCamera; }
    QvCameraInst* MainGameCamera() const { return m_pMainGameCamera; }
    QvCameraInst* GameEventCamera() const { return m_pGameEventCamera; }
    QvCameraInst* NearRailCamera() const { return m_pNearRailCamera; }
    QvCameraInst* FarRailCamera() const { return m_pFarRailCamera; }
    QvCameraInst* PlayerCamera() const { return m_pPlayerCamera; }
    QvCameraInst* OverheadCamera() const { return m_pOverheadCamera; }
    QvCameraInst* FreeCamera() const { return m_pFreeCamera; }

    QvVec3 m_vMainCameraGoal = {0.0f, 0.0f, 0.0f};
    QvVec3 m_vGameEventTarget = {0.0f, 0.0f, 0.0f};
    float m_fMainCameraOffset = 0.0f;
    uint8_t m_ucFollowBall = 0;
    int32_t m_iFollowTeam = 0;
    int32_t m_iFollowPlayer = -1;

private:
    bool IsOverheadOrFreeCurrent() const;
    void UpdateFreeCamera();

    // The simulation's: the aim widget and the player switch reach it below
    // the match.
    CShoulderCamera& m_ShoulderCamera;
    QvCameraInst* m_pMainGameCamera = nullptr;
    QvCameraInst* m_pGameEventCamera = nullptr;
    QvCameraInst* m_pNearRailCamera = nullptr;
    QvCameraInst* m_pFarRailCamera = nullptr;
    QvCameraInst* m_pPlayerCamera = nullptr;
    QvCameraInst* m_pOverheadCamera = nullptr;
    QvCameraInst* m_pFreeCamera = nullptr;
    QvVec3 m_vFollowPos = {0.0f, 0.0f, 0.0f};
};

extern CFsCamera FsCamera;

// Through the current camera, on a 1024-wide virtual screen whatever width is
// configured; depth is the camera-space z (positive in front). Without a
// current camera the point is 0.
QvVec3 WorldPointToScreen(const QvVec3& world);
QvVec3 ScreenPointToWorld(const QvVec3& screen);
