#pragma once
// What the debug tools read and move of the match, the camera, the network
// and the advertising (subsystems that come up later), as one table of entry
// points those subsystems fill in. An entry left null answers as if there
// were no match: no player on the pitch, no model shown, positions at the
// origin, no top-down debug camera, nothing projects onto the screen.
#include "Shared/Seams/Seam.h"
#include "QvSystem/QvMaths/QvMaths.h"

#include <cstdint>
#include <string>
#include <vector>

struct SDebugGameInfo {
    int32_t iTargetFrameNumber = 0;
    int32_t iStartFrameNumber = 0;
    int32_t iAccurateFrameNumber = 0;
    int32_t iGameFrameNumber = 0;
    std::string strGameState;
    std::string strGamePlayState;
    int32_t iPlayerBeforeKeeperTeam = 0, iPlayerBeforeKeeper = -1;
    int32_t iActionPlayerTeam = 0, iActionPlayer = -1;
    int32_t iPlayerWithBallTeam = 0, iPlayerWithBall = -1;
    bool bIsAnyPlayerHoldingBall = false;
    int32_t iLocalHumanTeam = -1, iLocalHumanPlayer = -1; // team -1: none
    uint32_t uiNumPlayersOnField = 0;
    bool bIsExiting = false;
    uint32_t uiNetOpPResponseListSize = 0;
    std::string strClientStatus;
    std::string strHostStatus;
    bool bIsHost = false;
};

struct SDebugBallInfo {
    QvVec3 vPrevPos = {0, 0, 0};
    QvVec3 vPos = {0, 0, 0};
    float fSpeed = 0.0f;
    bool bAnimated = false;
    std::string strModelText;
    float fAnimFrame = 0.0f;
};

struct SDebugPlayerInfo {
    int32_t iIsControlled = 0;
    float fAnimFrame = 0.0f;
};

struct SDebugMessageInfo {
    enum ELateResult { Late_TooLate, Late_CannotRestore, Late_Processed, Late_Restored };
    struct SLate {
        int32_t a, b, c;
        ELateResult eResult;
    };
    struct SRecord {
        int32_t a, b;
        std::string strText;
    };
    bool bIsHost = false;
    int32_t iMessageDelay = 0, iMessageDelayMs = 0;
    int32_t iMessageCount = 0, iMessagesLate = 0;
    int32_t iActiveInsts = 0, iImmediateInsts = 0, iInGameInsts = 0;
    std::vector<SLate> aLate;
    int32_t iSnapShotInst = 0;
    std::vector<int32_t> aSnapShotInstants;
    int32_t iReplayRecordInst = 0, iReplayPlayBackInst = 0;
    std::vector<SRecord> aRecords; // the last 16 are shown
    bool bAdjustingFrameSync = false;
    int32_t iFrameDiff = 0;
    bool bReplayIntegrityMode = false;
    int32_t iIntegrityCompareA = 0, iIntegrityCompareB = 0;
    bool bIntegritySwapped = false;
    int32_t iIntegrityRecordInst = 0, iIntegrityPlayBackInst = 0;
    enum EIntegrity { Integrity_Waiting, Integrity_OutOfSync, Integrity_AllOk } eIntegrity = Integrity_Waiting;
    uint32_t uiHostCheckSum = 0, uiLocalCheckSum = 0;
};

// The camera keys of the controls help, as scan codes.
enum EDebugCameraKey {
    DebugKey_ShoulderCamera,
    DebugKey_MainGameCamera,
    DebugKey_NearRailCamera,
    DebugKey_FarRailCamera,
    DebugKey_PlayerCamera,
    DebugKey_Select,
    DebugKey_Deselect,
    DebugKey_CameraHeightUp,
    DebugKey_CameraHeightDown,
    DebugKey_FreeCameraForward,
    DebugKey_FreeCameraBackward,
    DebugKey_FreeCameraLeft,
    DebugKey_FreeCameraRight,
    DebugKey_FreeCameraUp,
    DebugKey_FreeCameraDown,
    DebugKey_Count
};

struct SDebugServices {
    ZENTRO_SEAM_TABLE(DebugServices);
    // Players (team 0 or 1, player 0 to 4) and the ball's models.
    ZENTRO_SEAM(bool(int32_t team, int32_t player), IsPlayerOnPitch);
    ZENTRO_SEAM(bool(int32_t team, int32_t player), IsPlayerModelShown);
    ZENTRO_SEAM(QvVec3(int32_t team, int32_t player), PlayerPosition);
    ZENTRO_SEAM(void(int32_t team, int32_t player, const QvVec3& position), PlacePlayer);
    ZENTRO_SEAM(bool(), IsBallModelShown);
    ZENTRO_SEAM(QvVec3(), BallPosition);
    ZENTRO_SEAM(bool(), IsBallAnimModelShown);
    ZENTRO_SEAM(QvVec3(), BallAnimPosition);
    ZENTRO_SEAM(bool(int32_t index), IsObjectModelShown);
    ZENTRO_SEAM(QvVec3(int32_t index), ObjectPosition);
    // Clears the players' pending kick, puts the ball into physics at rest,
    // places its model and copies that model's transform to the second one.
    ZENTRO_SEAM(void(const QvVec3& position), PlaceBall);

    // The current camera. Project answers false for a point behind it.
    ZENTRO_SEAM(bool(), IsTopDownDebugCamera);
    ZENTRO_SEAM(float(), CameraHeight);
    ZENTRO_SEAM(void(float height), SetCameraHeight);
    ZENTRO_SEAM(QvVec2(), CameraPosition);
    ZENTRO_SEAM(float(), ProjectionScale);
    ZENTRO_SEAM(bool(const QvVec3& world, QvVec2& screen, float& depth), Project);
    ZENTRO_SEAM(void(), FollowBall);
    ZENTRO_SEAM(void(int32_t team, int32_t player), FollowPlayer);
    ZENTRO_SEAM(void(), StopFollowing);

    // The cursor in virtual-screen units and the screen's size.
    ZENTRO_SEAM(QvVec2(), CursorPosition);
    ZENTRO_SEAM(QvVec2(), ScreenSize);
    ZENTRO_SEAM(uint8_t(EDebugCameraKey key), CameraKey);

    // Pages.
    ZENTRO_SEAM(void(SDebugGameInfo& info), GameInfo);
    ZENTRO_SEAM(void(SDebugBallInfo& info), BallInfo);
    ZENTRO_SEAM(void(int32_t team, int32_t player, SDebugPlayerInfo& info), PlayerInfo);
    ZENTRO_SEAM(void(SDebugMessageInfo& info), MessageInfo);
    // The advert surfaces' overlays: the scoreboard's, the boards', the pitch's.
    ZENTRO_SEAM(void(), RenderAdvertInfo);
    ZENTRO_SEAM(void(), StartGameTrackingReport);
};

// The table in use; starts empty.
extern SDebugServices DebugServices;

// The entries with their fallbacks.
namespace Debug {
bool IsPlayerOnPitch(int32_t team, int32_t player);
bool IsPlayerModelShown(int32_t team, int32_t player);
QvVec3 PlayerPosition(int32_t team, int32_t player);
void PlacePlayer(int32_t team, int32_t player, const QvVec3& position);
bool IsBallModelShown();
QvVec3 BallPosition();
bool IsBallAnimModelShown();
QvVec3 BallAnimPosition();
bool IsObjectModelShown(int32_t index);
QvVec3 ObjectPosition(int32_t index);
void PlaceBall(const QvVec3& position);
bool IsTopDownDebugCamera();
float CameraHeight();
void SetCameraHeight(float height);
QvVec2 CameraPosition();
// 1 when unknown.
float ProjectionScale();
bool Project(const QvVec3& world, QvVec2& screen, float& depth);
void FollowBall();
void FollowPlayer(int32_t team, int32_t player);
void StopFollowing();
QvVec2 CursorPosition();
// 1024 x 768 when unknown.
QvVec2 ScreenSize();
uint8_t CameraKey(EDebugCameraKey key);
} // namespace Debug
