#pragma once
// The state record: one fixed image of 17484 bytes of the whole deterministic
// match state at one point of one simulation frame. It is a stored and sent
// format (history, late join, replays, integrity files): every offset below is
// part of it, little-endian, and the record is copied as raw bytes.
//
// The first 13160 bytes are fields copied from the match modules in a fixed
// order; the last 4324 are the snapshot store that 24 modules write into, in
// the order of c_aszStoreLabels.
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "QvSystem/QvMaths/QvMaths.h"

// Per player: pending kick of CPlayerAction.
struct SRecordKick {
    uint8_t m_bAreKickParamsSpecified;
    uint8_t m_bIsKickTargetPos;
    uint8_t m_aPad[2];
    QvVec3 m_vKickDir; // direction, or the target position
    float m_fKickMag;
    float m_fKickLift;
    float m_fKickCurve;
};

// Per player: the body's animation state, its animation Inst and its slot.
struct SRecordPlayerAnim {
    int32_t m_iState;
    int32_t m_iDeferredState;
    float m_fCurrentFacingAngle;
    float m_fDesiredFacingAngle;
    float m_fSpeedFactor;
    QvVec3 m_vTargetPos;
    QvVec3 m_vPos;
    QvVec3 m_vVel;
    QvVec3 m_vScale;
    QvQuat m_qRot;
    int32_t m_iAnimType; // row of the 142-entry table, -1 none
    int32_t m_iAnimNextType; // same encoding
    float m_fAnimSpeed;
    float m_fAnimFrame;
    int32_t m_iAnimBlendCounter;
    QvVec3 m_vAnimBlendPrevTrans;
    float m_fSecondaryAnimFrame;
    uint8_t m_bIsActive; // the slot's
    uint8_t m_bIsWavingLeftArm;
    uint8_t m_bIsWavingRightArm;
    uint8_t m_bIsLooking;
    QvVec3 m_vLookAtPos;
    int32_t m_iHBTBlendCounter;
    int32_t m_iObservedTeam;
    int32_t m_iObservedPlayer;
    int32_t m_iObservingFrameCounter;
    QvVec3 m_avBoneTrans[23]; // stored, never compared
    QvQuat m_aqBoneRot[23];
    QvMat4 m_WorldTransfMat;
};

struct SRecordAttribs {
    int32_t m_iPlayerID; // -1 for a bot
    char16_t m_szName[16]; // not terminated when all 16 are used
    uint8_t m_abUnlocked[5]; // cannon ball, goal shield, shock wave, speed boots, golden boots
    uint8_t m_aPad[3];
    uint16_t m_auAvatarItemIDs[31];
    uint8_t m_aPad2[2];
};

struct SRecordAbilities {
    float m_fUnnamed; // index 0, read by nothing
    float m_afValues[12]; // Speed .. Kick Power
};

struct SRecordStats {
    float m_fStaminaLevel;
    float m_fPowerLevel;
    float m_fInterceptLevel;
    int32_t m_iGoalsScored;
    int32_t m_iFoulsCommitted;
    int32_t m_iYellowCardsShown;
    uint8_t m_bIsSentOff;
    uint8_t m_aPad[3];
    int32_t m_iShotsTaken;
    int32_t m_iShotsOnTarget;
    int32_t m_iShotsSaved;
    uint8_t m_aReserved[16]; // always zero
};

// Per player: CMultiHumanControl's input.
struct SRecordInput {
    uint8_t m_bIsControlled;
    uint8_t m_Pad;
    int16_t m_iMouseXMovement;
    int16_t m_iMouseYMovement;
    int8_t m_iMouseWheelNotches;
    int8_t m_iControllerXPos; // eighths
    int8_t m_iControllerYPos;
    uint8_t m_bIsAction1Pressed;
    uint8_t m_bIsAction2Pressed;
    uint8_t m_bIsAction3Pressed;
    uint8_t m_bIsMoveToPressed;
    uint8_t m_bIsSprintPressed;
    uint8_t m_bIsRequestPassPressed;
    uint8_t m_Pad2;
};

struct SRecordGoalShield {
    int32_t m_iState;
    int32_t m_iUpFrameCounter;
    QvVec3 m_vPos;
};

struct SRecordWoodenKeeper {
    int32_t m_iActiveFrameCounter;
    QvMat4 m_WorldTransfMat;
    int32_t m_iActiveIterations;
    QvVec3 m_vPos;
    QvVec3 m_vVel;
    QvVec3 m_vAngVel;
    QvVec3 m_vRotAxis;
    float m_fRotAngle;
    float m_fRotSpeed;
    float m_fSpeed;
    QvQuat m_qBaseRot;
    QvQuat m_qRot;
};

struct SSnapShot {
    static constexpr int32_t c_iNumPlayers = 10; // team x 5 + player
    static constexpr int32_t c_iNumStoreModules = 24;

    // Zero everywhere, frame -1 (an empty record), the store's fill values.
    SSnapShot();

    int32_t m_iFrameNumber;
    uint32_t m_uRandomNumber;
    float m_fGameStateSeconds;
    float m_fGameStateEndSeconds;
    float m_fGameStateSecondsInc;
    int32_t m_iGameState;
    int32_t m_iGamePlayState;
    uint8_t m_aReserved[56]; // never written or read
    QvVec3 m_vGameEventPos;
    uint8_t m_bGameEventIsPenalty;
    uint8_t m_bGameEventIsOwnGoal;
    uint8_t m_aPad98[2];
    int32_t m_iGameEventTimer;
    int32_t m_iKickOffReceivingPlayer;
    uint8_t m_aTeamStats[2][16];
    uint8_t m_aTrackingData[780];
    int32_t m_iPrevGameState;
    int32_t m_iGameStateFrameCount;
    int32_t m_iPrevGamePlayState;
    int32_t m_iGamePlayStateFrameCount;
    int32_t m_iEventPanelSprite;
    int32_t m_iEventPanelFrameCount;
    int32_t m_aiPenaltiesOverlayState[c_iNumPlayers];
    int32_t m_iBallAnimType; // row of the 64-entry table, -1 none
    int32_t m_iBallAnimNextType;
    float m_fBallAnimSpeed;
    float m_fBallAnimFrame;
    QvVec3 m_vBallAnimPos;
    QvVec3 m_vBallAnimVel;
    QvQuat m_qBallAnimRot;
    int32_t m_iBallAnimBlendCounter;
    QvVec3 m_vBallAnimBlendPrevTrans;
    uint8_t m_bBallIsAnimated;
    uint8_t m_aPad1057[3];
    QvVec3 m_vBallPrevPos;
    QvVec3 m_vBallVel;
    QvVec3 m_vBallRotAxis;
    QvQuat m_qBallBaseRot;
    QvQuat m_qBallRot;
    float m_fBallRotAngle;
    float m_fBallRotSpeed;
    float m_fBallSpeed;
    float m_fBallCurve;
    QvVec3 m_vBallAnimOffsetDelta;
    QvVec3 m_vBallAnimTotalOffset;
    int32_t m_iTeamBeforeTouchingKeeper;
    int32_t m_iPlayerBeforeTouchingKeeper;
    int32_t m_iActionTeam;
    int32_t m_iActionPlayer;
    int32_t m_iPlayerWithBall;
    uint8_t m_bIsPlayerHoldingBall;
    uint8_t m_abIsReadyStance[2];
    uint8_t m_Pad1191;
    SRecordKick m_aKicks[c_iNumPlayers];
    SRecordPlayerAnim m_aPlayerAnims[c_iNumPlayers];
    int32_t m_aiIncarnation[c_iNumPlayers];
    SRecordAttribs m_aAttribs[c_iNumPlayers];
    SRecordAbilities m_aAbilities[c_iNumPlayers];
    SRecordStats m_aStats[c_iNumPlayers];
    SRecordInput m_aInputs[c_iNumPlayers];
    int32_t m_iCameraCurrentInst; // 0 main, 1 game event, 2 near rail, 3 far rail, 4 other
    QvVec3 m_vMainGameCameraPos;
    QvVec3 m_vMainGameCameraLookAtPos;
    QvVec3 m_vMainGameCameraDesiredPos;
    QvVec3 m_vGameEventCameraPos;
    QvVec3 m_vGameEventCameraTargetPos;
    QvVec3 m_vNearRailCameraPos;
    QvVec3 m_vFarRailCameraPos;
    uint8_t m_aPowerUpInsts[5][48];
    int32_t m_iPowerUpFrameCounter;
    SRecordGoalShield m_aGoalShields[2];
    uint8_t m_bShockWaveIsActive;
    uint8_t m_aPad12805[3];
    int32_t m_iShockWaveOpponentTeam;
    QvVec3 m_vShockWaveBasePos;
    float m_fShockWaveSize;
    SRecordWoodenKeeper m_aWoodenKeepers[2];
    int32_t m_iNumFramesLeftTilAnimHitsTheGround;
    CRobustSnapshot m_Store;

    // The record's bytes as they are stored and sent.
    const uint8_t* Bytes() const { return reinterpret_cast<const uint8_t*>(this); }
    uint8_t* Bytes() { return reinterpret_cast<uint8_t*>(this); }

    static constexpr bool CheckLayout();
};

// The labels under which a comparison names each store module, in store order.
extern const char* const c_aszStoreLabels[SSnapShot::c_iNumStoreModules];

// The offsets of the presentation fields (cameras, overlays): zeroed for the
// comparison digest.
constexpr int32_t StateRecord_c_iOverlaysBegin = 920, StateRecord_c_iOverlaysEnd = 984;
constexpr int32_t StateRecord_c_iCamerasBegin = 12432, StateRecord_c_iCamerasEnd = 12520;
constexpr int32_t StateRecord_c_iPowerUpsBegin = 12520, StateRecord_c_iPowerUpsEnd = 13156;

// Fills the record from the live match; outside an entered match the record
// is left as it is.
void TakeSnapShot(SSnapShot& record);
// Puts a record taken by this program back into the live match, the frame
// counter included; outside an entered match nothing happens. False when the
// store does not read back whole (the record must not be used then).
bool RestoreSnapShot(const SSnapShot& record);
// For a record from outside (late join, replay, integrity file): checks it
// whole before anything is restored; a refused record (false, with the reason
// in the engine log) leaves the live match untouched.
bool RestoreSnapShotFromOutside(const SSnapShot& record);
// Why a record from outside would be refused; null when it is sound. The
// power-up stretch is looked at in a match with power-ups: by the live rules,
// or by those a replay file brings with its record.
const char* CheckSnapShotFromOutside(const SSnapShot& record);
const char* CheckSnapShotFromOutside(const SSnapShot& record, bool powerUps);
// The integrity checksum peers exchange: the wrapping sum of the raw x, y, z
// words of every active player's position.
uint32_t GetSnapShotCheckSum(const SSnapShot& record);
// For tests and tools: CRC-32 of the whole record with the presentation
// fields (cameras, overlays and their store blocks) zeroed.
uint32_t GetSnapShotDigest(const SSnapShot& record);

constexpr bool SSnapShot::CheckLayout() {
    static_assert(std::is_standard_layout_v<SSnapShot> && std::is_trivially_copyable_v<SSnapShot>);
    static_assert(sizeof(SRecordKick) == 28 && sizeof(SRecordPlayerAnim) == 860 && sizeof(SRecordAttribs) == 108);
    static_assert(sizeof(SRecordAbilities) == 52 && sizeof(SRecordStats) == 56 && sizeof(SRecordInput) == 16);
    static_assert(sizeof(SRecordGoalShield) == 20 && sizeof(SRecordWoodenKeeper) == 164);
    static_assert(offsetof(SRecordKick, m_vKickDir) == 4 && offsetof(SRecordKick, m_fKickCurve) == 24);
    static_assert(offsetof(SRecordPlayerAnim, m_fSpeedFactor) == 16 && offsetof(SRecordPlayerAnim, m_vTargetPos) == 20);
    static_assert(offsetof(SRecordPlayerAnim, m_vPos) == 32 && offsetof(SRecordPlayerAnim, m_vVel) == 44);
    static_assert(offsetof(SRecordPlayerAnim, m_vScale) == 56 && offsetof(SRecordPlayerAnim, m_qRot) == 68);
    static_assert(offsetof(SRecordPlayerAnim, m_iAnimType) == 84 && offsetof(SRecordPlayerAnim, m_iAnimNextType) == 88);
    static_assert(offsetof(SRecordPlayerAnim, m_fAnimSpeed) == 92 && offsetof(SRecordPlayerAnim, m_fAnimFrame) == 96);
    static_assert(offsetof(SRecordPlayerAnim, m_iAnimBlendCounter) == 100);
    static_assert(offsetof(SRecordPlayerAnim, m_vAnimBlendPrevTrans) == 104);
    static_assert(offsetof(SRecordPlayerAnim, m_fSecondaryAnimFrame) == 116);
    static_assert(offsetof(SRecordPlayerAnim, m_bIsActive) == 120 && offsetof(SRecordPlayerAnim, m_bIsLooking) == 123);
    static_assert(offsetof(SRecordPlayerAnim, m_vLookAtPos) == 124);
    static_assert(offsetof(SRecordPlayerAnim, m_iHBTBlendCounter) == 136);
    static_assert(offsetof(SRecordPlayerAnim, m_iObservedTeam) == 140);
    static_assert(offsetof(SRecordPlayerAnim, m_iObservedPlayer) == 144);
    static_assert(offsetof(SRecordPlayerAnim, m_iObservingFrameCounter) == 148);
    static_assert(offsetof(SRecordPlayerAnim, m_avBoneTrans) == 152 && offsetof(SRecordPlayerAnim, m_aqBoneRot) == 428);
    static_assert(offsetof(SRecordPlayerAnim, m_WorldTransfMat) == 796);
    static_assert(offsetof(SRecordAttribs, m_szName) == 4 && offsetof(SRecordAttribs, m_abUnlocked) == 36);
    static_assert(offsetof(SRecordAttribs, m_auAvatarItemIDs) == 44);
    static_assert(offsetof(SRecordAbilities, m_afValues) == 4);
    static_assert(offsetof(SRecordStats, m_iGoalsScored) == 12 && offsetof(SRecordStats, m_iYellowCardsShown) == 20);
    static_assert(offsetof(SRecordStats, m_bIsSentOff) == 24 && offsetof(SRecordStats, m_iShotsTaken) == 28);
    static_assert(offsetof(SRecordStats, m_iShotsSaved) == 36 && offsetof(SRecordStats, m_aReserved) == 40);
    static_assert(offsetof(SRecordInput, m_iMouseXMovement) == 2 && offsetof(SRecordInput, m_iMouseWheelNotches) == 6);
    static_assert(offsetof(SRecordInput, m_iControllerXPos) == 7 && offsetof(SRecordInput, m_bIsAction1Pressed) == 9);
    static_assert(offsetof(SRecordInput, m_bIsRequestPassPressed) == 14);
    static_assert(offsetof(SRecordGoalShield, m_vPos) == 8);
    static_assert(offsetof(SRecordWoodenKeeper, m_WorldTransfMat) == 4);
    static_assert(offsetof(SRecordWoodenKeeper, m_iActiveIterations) == 68);
    static_assert(offsetof(SRecordWoodenKeeper, m_vPos) == 72 && offsetof(SRecordWoodenKeeper, m_vRotAxis) == 108);
    static_assert(offsetof(SRecordWoodenKeeper, m_fRotAngle) == 120 && offsetof(SRecordWoodenKeeper, m_fSpeed) == 128);
    static_assert(offsetof(SRecordWoodenKeeper, m_qBaseRot) == 132 && offsetof(SRecordWoodenKeeper, m_qRot) == 148);

    static_assert(offsetof(SSnapShot, m_iFrameNumber) == 0);
    static_assert(offsetof(SSnapShot, m_uRandomNumber) == 4);
    static_assert(offsetof(SSnapShot, m_fGameStateSeconds) == 8);
    static_assert(offsetof(SSnapShot, m_fGameStateEndSeconds) == 12);
    static_assert(offsetof(SSnapShot, m_fGameStateSecondsInc) == 16);
    static_assert(offsetof(SSnapShot, m_iGameState) == 20);
    static_assert(offsetof(SSnapShot, m_iGamePlayState) == 24);
    static_assert(offsetof(SSnapShot, m_aReserved) == 28);
    static_assert(offsetof(SSnapShot, m_vGameEventPos) == 84);
    static_assert(offsetof(SSnapShot, m_bGameEventIsPenalty) == 96);
    static_assert(offsetof(SSnapShot, m_bGameEventIsOwnGoal) == 97);
    static_assert(offsetof(SSnapShot, m_iGameEventTimer) == 100);
    static_assert(offsetof(SSnapShot, m_iKickOffReceivingPlayer) == 104);
    static_assert(offsetof(SSnapShot, m_aTeamStats) == 108);
    static_assert(offsetof(SSnapShot, m_aTrackingData) == 140);
    static_assert(offsetof(SSnapShot, m_iPrevGameState) == StateRecord_c_iOverlaysBegin);
    static_assert(offsetof(SSnapShot, m_iGameStateFrameCount) == 924);
    static_assert(offsetof(SSnapShot, m_iPrevGamePlayState) == 928);
    static_assert(offsetof(SSnapShot, m_iGamePlayStateFrameCount) == 932);
    static_assert(offsetof(SSnapShot, m_iEventPanelSprite) == 936);
    static_assert(offsetof(SSnapShot, m_iEventPanelFrameCount) == 940);
    static_assert(offsetof(SSnapShot, m_aiPenaltiesOverlayState) == 944);
    static_assert(offsetof(SSnapShot, m_iBallAnimType) == StateRecord_c_iOverlaysEnd);
    static_assert(offsetof(SSnapShot, m_iBallAnimNextType) == 988);
    static_assert(offsetof(SSnapShot, m_fBallAnimSpeed) == 992);
    static_assert(offsetof(SSnapShot, m_fBallAnimFrame) == 996);
    static_assert(offsetof(SSnapShot, m_vBallAnimPos) == 1000);
    static_assert(offsetof(SSnapShot, m_vBallAnimVel) == 1012);
    static_assert(offsetof(SSnapShot, m_qBallAnimRot) == 1024);
    static_assert(offsetof(SSnapShot, m_iBallAnimBlendCounter) == 1040);
    static_assert(offsetof(SSnapShot, m_vBallAnimBlendPrevTrans) == 1044);
    static_assert(offsetof(SSnapShot, m_bBallIsAnimated) == 1056);
    static_assert(offsetof(SSnapShot, m_vBallPrevPos) == 1060);
    static_assert(offsetof(SSnapShot, m_vBallVel) == 1072);
    static_assert(offsetof(SSnapShot, m_vBallRotAxis) == 1084);
    static_assert(offsetof(SSnapShot, m_qBallBaseRot) == 1096);
    static_assert(offsetof(SSnapShot, m_qBallRot) == 1112);
    static_assert(offsetof(SSnapShot, m_fBallRotAngle) == 1128);
    static_assert(offsetof(SSnapShot, m_fBallRotSpeed) == 1132);
    static_assert(offsetof(SSnapShot, m_fBallSpeed) == 1136);
    static_assert(offsetof(SSnapShot, m_fBallCurve) == 1140);
    static_assert(offsetof(SSnapShot, m_vBallAnimOffsetDelta) == 1144);
    static_assert(offsetof(SSnapShot, m_vBallAnimTotalOffset) == 1156);
    static_assert(offsetof(SSnapShot, m_iTeamBeforeTouchingKeeper) == 1168);
    static_assert(offsetof(SSnapShot, m_iPlayerBeforeTouchingKeeper) == 1172);
    static_assert(offsetof(SSnapShot, m_iActionTeam) == 1176);
    static_assert(offsetof(SSnapShot, m_iActionPlayer) == 1180);
    static_assert(offsetof(SSnapShot, m_iPlayerWithBall) == 1184);
    static_assert(offsetof(SSnapShot, m_bIsPlayerHoldingBall) == 1188);
    static_assert(offsetof(SSnapShot, m_abIsReadyStance) == 1189);
    static_assert(offsetof(SSnapShot, m_aKicks) == 1192);
    static_assert(offsetof(SSnapShot, m_aPlayerAnims) == 1472);
    static_assert(offsetof(SSnapShot, m_aiIncarnation) == 10072);
    static_assert(offsetof(SSnapShot, m_aAttribs) == 10112);
    static_assert(offsetof(SSnapShot, m_aAbilities) == 11192);
    static_assert(offsetof(SSnapShot, m_aStats) == 11712);
    static_assert(offsetof(SSnapShot, m_aInputs) == 12272);
    static_assert(offsetof(SSnapShot, m_iCameraCurrentInst) == StateRecord_c_iCamerasBegin);
    static_assert(offsetof(SSnapShot, m_vMainGameCameraPos) == 12436);
    static_assert(offsetof(SSnapShot, m_vMainGameCameraLookAtPos) == 12448);
    static_assert(offsetof(SSnapShot, m_vMainGameCameraDesiredPos) == 12460);
    static_assert(offsetof(SSnapShot, m_vGameEventCameraPos) == 12472);
    static_assert(offsetof(SSnapShot, m_vGameEventCameraTargetPos) == 12484);
    static_assert(offsetof(SSnapShot, m_vNearRailCameraPos) == 12496);
    static_assert(offsetof(SSnapShot, m_vFarRailCameraPos) == 12508);
    static_assert(offsetof(SSnapShot, m_aPowerUpInsts) == StateRecord_c_iCamerasEnd);
    static_assert(offsetof(SSnapShot, m_aPowerUpInsts) == StateRecord_c_iPowerUpsBegin);
    static_assert(offsetof(SSnapShot, m_iPowerUpFrameCounter) == 12760);
    static_assert(offsetof(SSnapShot, m_aGoalShields) == 12764);
    static_assert(offsetof(SSnapShot, m_bShockWaveIsActive) == 12804);
    static_assert(offsetof(SSnapShot, m_iShockWaveOpponentTeam) == 12808);
    static_assert(offsetof(SSnapShot, m_vShockWaveBasePos) == 12812);
    static_assert(offsetof(SSnapShot, m_fShockWaveSize) == 12824);
    static_assert(offsetof(SSnapShot, m_aWoodenKeepers) == 12828);
    static_assert(offsetof(SSnapShot, m_iNumFramesLeftTilAnimHitsTheGround) == StateRecord_c_iPowerUpsEnd);
    static_assert(offsetof(SSnapShot, m_Store) == 13160);
    static_assert(sizeof(SSnapShot) == 17484);
    return true;
}
static_assert(SSnapShot::CheckLayout());
